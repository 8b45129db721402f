#pragma once
// TRecRecipeQry_F: the saved case records ("病历处方单据查询"), one row per record, with the focused
// record's Chinese, Western and fee lines side by side below. From a record: modify or browse it
// in the case record window, print its prescription, delete it whole. The same window is the
// patient history of the case record window (OpenMode 'C', PickRecRecipeHis): a search panel in
// place of the conditions lists the unit's records of a name, abbreviation or card while typing,
// and the focused record is handed back with its prescriptions ('A') or as history only ('H').

#include <QChar>
#include <QString>

#include "clinic/recrecipeqry.h"
#include "shared/query/tdoclinesqueryform.h"

class QFrame;
class QLineEdit;
class QMenu;
class QPushButton;

namespace clinic {

class TRecRecipeQry_F : public shared::TDocLinesQueryForm {
    Q_OBJECT
    // 'Q' the query, 'C' the history pick.
    Q_PROPERTY(QString OpenMode READ openModeText WRITE setOpenModeText)
    // Every change of a search box lists the records at once.
    Q_PROPERTY(bool NameFilterOn MEMBER NameFilterOn)
public:
    explicit TRecRecipeQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    QChar OpenMode = QLatin1Char('Q');
    QString openModeText() const { return QString(OpenMode); }
    void setOpenModeText(const QString& mode) { OpenMode = mode.isEmpty() ? QLatin1Char('Q') : mode.at(0); }
    bool NameFilterOn = false;
    // The history pick's answer: the record handed back (empty: none) and 'A' or 'H'.
    QString ChosenNo;
    QChar ChosenAction;

    void UpdateCommandStates() override;

    // The history pick: the search panel in place of the conditions, no delete.
    void ShowAsHistoryPick();
    // The search boxes' filters and 全部显示&A; the list keeps its rows when the statement fails.
    void FilterRecords(RecHisPick which, const QString& text);
    void btnAllRecClick() { FilterRecords(RecHisPick::All, QString()); }
    // 回带处方&B ('A') and 回带病历&H ('H').
    void HandBack(QChar action);
    // A double click: the hand-back question in the history pick, 修改&E in the query.
    void RecordDoubleClicked();

    // The detail grids' menu acts on this grid (the one it popped up over).
    TDataGrid* detailGrid() const { return m_menuGrid; }
    void setDetailGrid(TDataGrid* grid) { m_menuGrid = grid; }

    QFrame* pQry = nullptr;  // the condition panel
    QFrame* pClientSel = nullptr;
    QWidget* pCn = nullptr;
    QWidget* pWest = nullptr;
    QWidget* pFee = nullptr;
    QLineEdit* eLeaguer_Card = nullptr;
    QLineEdit* eClient_Name = nullptr;
    QLineEdit* eClient_Abbr = nullptr;
    QPushButton* btnAllRec = nullptr;
    QPushButton* btnGetRecipe = nullptr;
    QPushButton* btnGetRec = nullptr;
    QPushButton* btnReturn = nullptr;
    QPushButton* btnUpdate = nullptr;
    QPushButton* btnPrint = nullptr;
    TDataGrid* dxDBGrid3 = nullptr;
    TDataGrid* dxDBGrid4 = nullptr;
    QMenu* pmDetail = nullptr;

protected:
    void LinesShown() override;
    void LinesClosed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildDetails();
    void buildSearchPanel();
    void buildDetailMenu();
    void addRecordCommands();
    bool deleteRecord();

    TDataGrid* m_menuGrid = nullptr;
};

// The case record window's patient history for the typed name: the unit's records of that name
// listed at once in a modal TRecRecipeQry_F. Returns the number handed back (empty: none) and
// its action letter; also left in CodeResult.crFields[0] and crAction.
QString PickRecRecipeHis(const QString& name, QChar& action);

} // namespace clinic
