#pragma once
// The first layout of a new template: the field chooser "选择打印数据" (TQRSMdata_F) and the list
// builder that lays the chosen fields out as a table of a document ('R') or a price label ('D').

#include <QDialog>
#include <QStringList>

#include "printing/engine/report.h"

class QListWidget;
class QPushButton;

namespace printing::designer {

// The height a band takes when it is switched on.
constexpr double DefaultBandHeight = 40;

// A new, empty layout with the designer's defaults (A4 portrait, 宋体 9, no bands yet).
TReportDef NewReportDef();

// The band of the kind (the first one); nullptr when the layout has none.
TReportBand* BandOfKind(TReportDef& def, BandKind kind);
// Switches the band of the kind on at its place in print order (DefaultBandHeight); true when it
// was off. Off removes every band of the kind.
bool SwitchBandOn(TReportDef& def, BandKind kind);
void SwitchBandOff(TReportDef& def, BandKind kind);

// A field of the rows that holds pictures or other bytes (no column of a table).
bool IsBlobField(const TDataRows& data, const QString& field);

class TQRSMdata_F : public QDialog {
    Q_OBJECT
public:
    explicit TQRSMdata_F(QWidget* parent = nullptr);
    ~TQRSMdata_F() override;
    void SetDataSet(const TDataRows& data);
    // The chosen field names in the order of "选中字段", after "确定".
    QStringList ChosenFields;

    QListWidget* AvailableFields;
    QListWidget* SelectedFields;
    QPushButton* AddOne;
    QPushButton* RemoveOne;
    QPushButton* AddAll;
    QPushButton* RemoveAll;
    QPushButton* ContinueBtn;
    QPushButton* CancelBtn;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fillAvailable();
    void moveEntries(QListWidget* from, QListWidget* to, bool all);
    void updateButtons();
    void continueClick();

    TDataRows m_data;
};

class TSMQRListBuilder {
public:
    TSMQRListBuilder(TReportDef& report, const TDataRows& data, QChar kind, const QString& title);
    QStringList Fields;
    void Build();
    // One field's column ('R') or caption and value ('D'); nothing for a blob field or a name with
    // a blank, "/", "\", "&", "%" or "-".
    void AddField(const QString& field);
    bool Landscape() const { return m_landscape; }

private:
    TReportItem& place(BandKind band, ItemKind kind, double top);
    TReportItem& add(BandKind band, const TReportItem& item);
    void autoSize(BandKind band, TReportItem& item);
    void sysDataSize(BandKind band, TReportItem& item, const QString& caption);
    void titleLabel(BandKind band);
    void columnLine(BandKind band, double top, double shorter);

    TReportDef& m_report;
    const TDataRows& m_data;
    QChar m_kind;
    QString m_title;
    bool m_landscape = false;
};

// Builds into report: the layout of the chosen fields for the kind, with the title.
void BuildFirstLayout(TReportDef& report, const TDataRows& data, const QStringList& fields, QChar kind,
                      const QString& title);

} // namespace printing::designer
