#pragma once
// TMateGroup_F: a goods group typed into a string grid, created or modified, opened modally by
// TDBVar.EditMateGroup. The rules are in masterdata/mategroup.h.

#include <QDialog>

#include "core/form/modifiedwatch.h"
#include "masterdata/mategroup.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace masterdata {

class TMateGroup_F : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString OpenMode READ openMode WRITE setOpenMode)
public:
    explicit TMateGroup_F(QWidget* parent = nullptr);

    QPushButton* btnAdd = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnExit = nullptr;
    QLabel* pOprHint = nullptr;
    QLineEdit* eMateGroup_Name = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnLoc = nullptr;
    QLabel* lSelID = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NSelFW = nullptr;
    QAction* NLoc = nullptr;
    QAction* NInsBefore = nullptr;
    QAction* NInsAfter = nullptr;
    QAction* NDelete = nullptr;
    QTableWidget* StringGrid1 = nullptr;

    QChar ch = QLatin1Char('0');

    QString openMode() const { return QString(ch); }
    void setOpenMode(const QString& mode) { ch = mode.isEmpty() ? QLatin1Char('0') : mode.at(0); }

    Q_INVOKABLE void SetOprHint(const QString& word);
    Q_INVOKABLE void LoadGroup(const QVariantList& records);
    void SetEditButtons(bool flag);
    void StartNew();
    bool CheckInput();  // true: refused
    void PickGoodsForRow();
    void PickServiceForRow();
    void PickClientForRow();

    void btnAddClick();
    void btnOKClick();
    void btnCancelClick();
    void btnHelpClick();
    void btnLocClick();
    void btnInsertClick();
    void btnDeleteClick();
    // Enter in the grid as the keyboard gives it.
    void GridEnter();

protected:
    // The pickers (tests answer them): true with the chosen row's ID and name.
    virtual bool pickGoods(QChar mode, const QString& text, const QString& condition, QString& id, QString& name);
    virtual bool pickClient(QString& id, QString& name);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void selectCell(int row, int col);
    void appendRowIfLast(int row);
    void gridEntered();

    MateGroupOptions m_options;
    QVector<shared::BatchColumn> m_columns;
    ModifiedWatch m_watch{this};  // cancel and close ask only after the group changed
};

} // namespace masterdata
