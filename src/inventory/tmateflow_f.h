#pragma once
// TMateFlow_F: the monthly goods-flow sheet ("商品流向"). A document-entry member whose sheet is
// started from a goods group (one row per member, with its flow template) and saved as the
// unit's whole month; rows are neither inserted nor deleted by hand. The arithmetic, checks,
// reads and saves are in mateflow.*.

#include <QList>
#include <QString>

#include "inventory/mateflow.h"
#include "shared/docentry/tdocentryform.h"

class QSpinBox;

namespace inventory {

class TMateFlow_F : public shared::TDocEntryForm {
    Q_OBJECT
    Q_PROPERTY(QString FlowMonth MEMBER FlowMonth)
public:
    explicit TMateFlow_F(QWidget* parent = nullptr);

    QSpinBox* eYear = nullptr;
    QSpinBox* eMonth = nullptr;  // shows two digits
    QLineEdit* eNumSum = nullptr;
    QLineEdit* eSum_Amt = nullptr;
    QPushButton* btnUpdate = nullptr;  // "更新状态&U"

    QString FlowMonth;           // the period a reopened sheet was opened with ("2024-03")
    bool StatusUpdated = false;  // "更新状态&U" ran: the caller is refreshed however the window closes

    // The sheet's unit and period as the header shows them, and its rows (grid rows 1 …).
    inventory::FlowMonth Month() const;
    QList<FlowRow> Rows() const;
    // The rows into the grid (rows + 1 grid rows), numbered.
    void ShowRows(const QList<FlowRow>& rows);

    // "新建&A": a goods group chosen, then its rows; nothing happens without a choice.
    void btnAddClickFlow();
    bool FillFromGroup(const QString& groupName);
    // "更新状态&U".
    void btnUpdateClick();
    // The month's rows from the database: "A" every column, anything else the status only.
    Q_INVOKABLE bool LoadMonth(const QString& kind);
    // A saved month reopened (mode "E" modify, anything else browse).
    Q_INVOKABLE bool LoadReopened(const QString& year, const QString& month, const QString& mode);

    bool RecalcTotals() override;
    bool CheckInput() override;
    void btnHelpClick() override;
    bool CellSelectable(int col, int row) const override;
    void GridKeyUp(QKeyEvent* event) override;
    void GridDoubleClick() override {}

protected:
    QList<shared::LineColumn> LineColumns() const override;
    bool SaveNew(QString& newNo) override;
    bool SaveModified() override;
    bool RestartAfterSave() const override { return false; }
    void StartNewLines() override;
    bool KeyAccepted(int col, int row, QChar key, const QString& text) const override;
    void CellEnter(int col, int row) override;
    void OpenLineQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool saveMonth();
    shared::LineRole roleOfField(FlowField field) const;
    QString m_group;  // the group a new sheet starts from
};

} // namespace inventory
