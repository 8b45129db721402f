/*
 * Fills the sale's grid from a stock-in document or a case record, and registers the sale's own
 * lines as a prescription. Both loads read a list of OutSourceRow and end in fillGrid, which
 * replaces the grid and works out store and stock line by line. Registration goes the other way:
 * it reads the grid, opens the clinic's editor, then clicks the window's OK button and compares
 * LastSavedNo before and after. All of them act on the one window that owns this object.
 */
#include "sales/outdocloaders.h"

#include <QAction>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>

#include "core/hooks/clinic.h"
#include "core/msghost.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/outsourcelines.h"
#include "sales/toutmemo_f.h"
#include "shared/pickers/histories.h"

namespace sales {

namespace {

bool ldYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

}  // namespace

// The clinic reaches the loader through the window, by class name.
void TOutMemo_F::LoadPrescription(const QString& recMediNo, const QString& recipeNo, const QString& wRecipeNo)
{
    // The constructor makes the loaders a direct child of the window, so the search need not go
    // deeper. Without such a child the call does nothing.
    if (auto* loaders = findChild<OutDocLoaders*>(QString(), Qt::FindDirectChildrenOnly))
        loaders->LoadPrescription(recMediNo, recipeNo, wRecipeNo);
}

// The controls connected here are used at once, so the window must have created them before it
// makes this object.
OutDocLoaders::OutDocLoaders(TOutMemo_F* window) : QObject(window), w(window)
{
    setObjectName(QStringLiteral("OutDocLoaders"));
    connect(w->NLoadFromIn, &QAction::triggered, this, &OutDocLoaders::NLoadFromInClick);
    connect(w->btnLoadRecHis, &QPushButton::clicked, this, &OutDocLoaders::btnLoadRecHisClick);
    connect(w->NRegRecipe, &QAction::triggered, this, &OutDocLoaders::NInforRecipeClick);
}

void OutDocLoaders::NLoadFromInClick()
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const PickedRow picked = shared::PickInWareDoc(QString(), OutInDocPickFilter(unit, w->eStorePos_ID->text()));
    if (!picked || picked.text("InWare_No").isEmpty())
        return;
    LoadInDoc(picked.text("InWare_No"));
}

void OutDocLoaders::LoadInDoc(const QString& inWareNo)
{
    QList<OutSourceRow> rows;
    ReadInDocRows(TDBVarUnit::CurComUnit_ID, inWareNo, rows);  // unread: the cleared grid stays empty
    fillGrid(rows);
}

void OutDocLoaders::btnLoadRecHisClick()
{
    const PickedRow picked = shared::PickMedicalRecord(QString(), QString());
    if (!picked || picked.text("RecMedi_No").isEmpty())
        return;
    LoadPrescription(picked.text("RecMedi_No"), picked.text("Recipe_No"), picked.text("wRecipe_No"));
}

void OutDocLoaders::LoadPrescription(const QString& recMediNo, const QString& recipeNo, const QString& wRecipeNo)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select Client_ID,Client_Name,Doctor_Name from gRecHis where ComUnit_ID = ? and RecMedi_No = ?"),
                            {unit, recMediNo.trimmed()}))
        return;
    // A case record that is not there is no source: the sale stays as it was.
    if (!q.next())
        return;
    const QString client = q.value(0).toString().trimmed();
    const QString name = q.value(1).toString().trimmed();
    const QString doctor = q.value(2).toString().trimmed();
    q.finish();
    // From here on the header is overwritten, even with empty values: a record without a client
    // clears the client code and hides NBuyHis.
    w->CaseRecordNo = recMediNo.trimmed();
    w->eClient_ID2->setText(client);
    w->NBuyHis->setVisible(!client.isEmpty());
    w->mClient_Name->setText(name);
    w->eCo_Seller->setText(doctor);
    QList<OutSourceRow> rows;
    ReadRecipeRows(unit, recMediNo, recipeNo, wRecipeNo, ldYes(SysPara.OutReciPrice), rows);
    fillGrid(rows);
}

void OutDocLoaders::fillGrid(const QList<OutSourceRow>& rows)
{
    QTableWidget* g = w->StringGrid1;
    TMVarsGrid::ClearGrid(g);
    // Row 0 is the heading, so three source rows need a row count of 4. The look is applied from
    // the old row count on, the index of the first row added.
    if (!rows.isEmpty()) {
        const int cleared = g->rowCount();
        g->setRowCount(rows.size() + 1);
        w->applyCellLook(cleared);
    }
    const OutRouteEnv env = w->RouteEnv();
    const bool barShown = w->colShown(LineRole::BarNo);
    int row = 1;
    for (const OutSourceRow& s : rows) {
        DocLine l = OutSourceLine(s, env, barShown);
        w->SetLine(row, l);
        // FillLineStore works on the grid and may add rows, so the line must be written before it,
        // and the change in the row count tells how many copies it made. If the line at row 1
        // takes the count from 4 to 6, there are two copies and the next source row goes to row 4.
        const int before = g->rowCount();
        w->FillLineStore(row);
        const int copies = g->rowCount() - before;
        // The store was chosen in the grid, not in l. It has to be read back before the stock
        // lookup, which works on l.
        l.set(LineRole::StoreId, w->cell(LineRole::StoreId, row));
        OutStockAndHeld(l, env.heldShown, env.paperLabel, env.paperNo);
        w->setCell(LineRole::RemainNum, row, l.text(LineRole::RemainNum));
        if (env.heldShown)
            w->setCell(LineRole::HoldNum, row, l.text(LineRole::HoldNum));
        // The copies for further stores stay right below their line.
        row += 1 + copies;
    }
    TMVarsGrid::NumberGridRows(g);
    w->RecalcTotals(true);
    w->btnOK->setEnabled(true);
}

void OutDocLoaders::NInforRecipeClick()
{
    RegisterRecipe();
    TDBVarOpLog::SetFuncCaption(w->windowTitle());
}

bool OutDocLoaders::RegisterRecipe()
{
    if (!TDBVarUnit::HasRight(QStringLiteral("X0")))
        return false;
    // The OK button's state serves as the test for lines to save; fillGrid enables it after a
    // load.
    if (!w->btnOK->isEnabled()) {
        TMVarsMsg::ShowWarning(QStringLiteral("请先录入") + SysPara.GoodsTitle + QStringLiteral("，然后登记验方"));
        return false;
    }
    if (TMVarsMsg::AskYesNo(QStringLiteral("处方登记后，当前销售单就不能再加入药品，确实要登记吗？")) != IDYES)
        return false;
    const QStringList lines = RecipeTextLines(w->ReadLines(), w->colShown(LineRole::BatchNo));
    const QString shownNo = w->eOutBase_No->text().trimmed();
    const bool newDoc = w->Mode == u'A';
    QString listNo;
    // The editor hands back its list number in listNo. When it returns false, the sale is not
    // saved either.
    if (!hooks::clinic::EditRecipe(QLatin1Char('A'), shownNo, lines, listNo,
                                   w->eOut_Date->date().toString(QStringLiteral("yyyy-MM-dd"))))
        return false;
    // Taken before the click, because the click runs the save: only a changed LastSavedNo shows
    // that a new number was given.
    const QString before = w->LastSavedNo;
    w->btnOK->click();
    const QString saved = w->LastSavedNo.trimmed();
    bool numbered = false;
    const int list = listNo.trimmed().toInt(&numbered);
    // The number shown was a preview: the prescription follows the number the save took.
    if (newDoc && numbered && w->LastSavedNo != before && !saved.isEmpty() && saved != shownNo)
        TMVarsSql::ExecSql(QStringLiteral("update gRecipe set OutBase_No=? where List_No=? and ComUnit_ID=?"),
                           {saved, list, TDBVarUnit::CurComUnit_ID});
    return true;
}

}  // namespace sales
