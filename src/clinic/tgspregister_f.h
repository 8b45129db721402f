#pragma once
// TGspRegister_F: the one window of the four GSP registers (TgStoreRec_F, TgTrainRec_F,
// TgEquipment_F, TgNotQuaMedi_F), a record editor built from its register's declaration
// (gspregisters.h): the boxes above, every stored record of all units in the grid dxDBGrid1 below.
// The registry makes it under each register's class name.

#include "shared/editor/trecordeditor.h"

class QDateTimeEdit;
class QMenu;
class QToolButton;
class TDataGrid;

namespace clinic {

struct GspRegister;

// A grid column that the menu's steps show or hide by name (grid name + field).
class GridColumnSwitch : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)
public:
    GridColumnSwitch(TDataGrid* grid, const QString& field);
    bool isVisible() const;
    void setVisible(bool visible);

private:
    TDataGrid* m_grid;
    QString m_field;
};

class TGspRegister_F : public shared::TRecordEditor {
    Q_OBJECT
public:
    TGspRegister_F(const GspRegister& reg, QWidget* parent = nullptr);

    const GspRegister& gsp() const { return m_reg; }
    // The box of a column ("e" + column), its pick button and its name panel.
    QWidget* box(const QString& column) const;
    QToolButton* pickButton(const QString& column) const;
    QLineEdit* namePanel(const QString& column) const;

    // The check times take the record date with the current time of day.
    void SetCheckTimes();
    // Closes and reopens the grid's query.
    Q_INVOKABLE void RefreshGrid();
    // The boxes as the save takes them, by column.
    QVariantMap values() const;

    void LoadRecord(const QVariantMap& record) override;
    QVariantMap ReadRecord(const QString& recordKey) const override;
    // A box's pick button: the store or goods picker, or the recent-input list.
    void BoxButtonClick(const QString& column);

    TDataGrid* dxDBGrid1 = nullptr;
    QMenu* pmdxGrid = nullptr;

protected:
    void Checks(InputCheck& check) override;
    void PresetNew() override;
    bool PickRecord(QChar mode, QString& recordKey) override;
    void Loaded(QChar mode) override;
    bool Write(QChar mode) override;
    void Idled() override;
    QStringList TrimmedFields() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildBoxes();
    void buildGrid();
    void buildMenu();
    void hideAlwaysHidden();
    void lookUpName(const QString& column);
    void rememberChecker();

    const GspRegister& m_reg;
    bool m_gridOpened = false;
};

} // namespace clinic
