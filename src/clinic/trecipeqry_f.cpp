/*
 * Shows the prescription register as a list with the goods lines of the matching sales-out below
 * it, and lets the user filter, change, delete and export entries. The constructor hands the
 * fields and the lines' SQL to the base form and puts its own filter panel in place of the base's.
 * RunQuery copies the boxes into m_filter and then starts the base query; DocumentsSql builds the
 * statement from m_filter, so the filter has to be set first. Changing an entry goes through
 * EditRecipe, deleting through deleteEntry, which reloads the list and places the cursor. Menu
 * items and the export button are switched according to whether the upper and lower queries hold
 * rows.
 */
#include "clinic/trecipeqry_f.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "clinic/trecipe_f.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "shared/launchers/goodslinemenu.h"
#include "shared/pickers/valuelists.h"
#include "shared/query/querycommands.h"
#include "shared/tools/excelexport.h"
#include "core/hooks/shared.h"

using shared::FieldKind;
using shared::QueryField;

namespace clinic {

namespace {

// Declares how the lower grid finds its lines: by the sales-out number of the entry, not by the
// entry's own number.
shared::DocLinesDeclaration recipeLines()
{
    shared::DocLinesDeclaration d;
    d.keyField = QStringLiteral("OutBase_No");
    // The added text begins with "and", so RecipeLinesBase has to end inside a WHERE clause. The
    // key value belongs to the first placeholder and the unit to the second.
    d.lineSql = RecipeLinesBase() + QStringLiteral(" and OutBase_No=? and ComUnit_ID=? ");
    return d;
}

template <class W>
W* recipeQryControl(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The word used in the line captions, for example 商品 + 编号 = 商品编号 when the system settings give no
// title of their own.
QString recipeGoodsWord() { return SysPara.GoodsTitle.isEmpty() ? QStringLiteral("商品") : SysPara.GoodsTitle; }

} // namespace

// Called in the constructor's initializer list, before the base form exists, so it must not touch
// any member of the window.
shared::QueryDeclaration TRecipeQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TRecipeQry_F");
    d.baseSql = RecipeListBase();
    d.dateField = QStringLiteral("Recipe_Date");
    d.dateWord = QStringLiteral("处方日期");
    d.variant = shared::QueryVariant::DateRange;
    d.unitFilter = false;  // the filter carries the unit; 全部验方 lists every unit
    d.ownRecords = {};
    const FieldKind date = FieldKind::Date, num = FieldKind::Number, text = FieldKind::Text;
    d.field("List_No", "序号", num);
    d.field("OutBase_No", "销售单号", text, true, QueryField::Count);
    d.field("PerOut_Date", "销售日期", date);
    d.field("Recipe_No", "处方单号");
    d.field("Recipe_Date", "开方日期", date);
    d.field("Recipe_Sour", "处方来源");
    d.field("Fee_Type", "费别");
    d.field("Sick_Name", "病人姓名");
    d.field("Sick_Sex", "病人性别");
    d.field("Sick_Age", "病人年龄", num);
    d.field("Sick_Addr", "病人住址");
    d.field("Sick_Tel", "病人电话");
    d.field("Ill_Content", "病情主述");
    d.field("Diag_Rlt", "诊断结果");
    d.field("Sensi_His", "过敏史");
    d.field("Dr_Man", "医生姓名");
    d.field("Audit_Man", "审方人");
    d.field("Audit_Rlt", "审方结果");
    d.field("Create_Man", "调剂员");
    d.field("Check_Man", "复核人");
    d.field("Send_Man", "发药员");
    d.field("Recipe_Content", "处方内容");
    d.field("Remark", "说明");
    return d;
}

// The order of the steps matters: the panel and the lines are built on the finished base form,
// FormCreate follows once commands and columns are in place, and only then are the grid's sort,
// footers and item states adjusted.
TRecipeQry_F::TRecipeQry_F(QWidget* parent) : TDocLinesQueryForm(declaration(), recipeLines(), parent)
{
    buildFilterPanel();
    QMenu* menu = gridMenu();
    // value(0) gives null for an empty menu; inserting before null simply appends, so the code
    // below works in that case too.
    QAction* first = menu->actions().value(0);
    QAction* modify = shared::AddQueryItem(this, menu, "NModiRecipe", QStringLiteral("修改处方"), {}, {});
    QAction* remove = shared::AddQueryItem(this, menu, "NDelRecipe", QStringLiteral("删除处方"), {}, {});
    // AddQueryItem has already put the items into the menu, so each is taken out and inserted
    // before the former first one. Going through them in this order yields 修改处方, 删除处方, the
    // separator, then the old items.
    for (QAction* a : {modify, remove}) {
        menu->removeAction(a);
        menu->insertAction(first, a);
    }
    menu->insertSeparator(first);
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { NModiRecipeClick(); });

    // Opens the focused entry in the dialog. listNo is a local variable because EditRecipe writes
    // the number back into it. The goods lines stay empty, since the dialog reads them only for a
    // new entry.
    setReopener({QStringLiteral("List_No"), [this](const QVariantMap&, QChar mode) {
                     QString listNo = currentValue(QStringLiteral("List_No"));
                     TDBVarUnit::DocSaved = EditRecipe(mode, currentValue(QStringLiteral("OutBase_No")), {}, listNo,
                                                       currentValue(QStringLiteral("PerOut_Date")));
                 }});
    using C = shared::QueryCommand;
    addCommands({{C::Reopen, "NModiRecipe", "修改处方", "X1", 'E', C::Row, C::Enabled},
                 {C::Run, "NDelRecipe", "删除处方", "X2", {}, C::Row, C::Enabled, {}, [this] { return deleteEntry(); }}});
    buildLines();
    // The fields are learnt quietly: only the medicine editions' databases hold the register, and a
    // window made on another reads nothing until asked.
    query()->setReportErrors(false);
    FormCreate();
    query()->setReportErrors(true);

    // The filter panel replaces the condition panel; its dates start on the first of the month.
    Panel1->hide();
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        outer->insertWidget(0, pFilter);
    // The login date is preferred to the computer's clock. With the 18th as today the range runs
    // from the 1st to the 18th of the same month.
    const QDate today = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    eStartDate->setDate(QDate(today.year(), today.month(), 1));
    eEndDate->setDate(today);
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    dxDBGrid1->setColumnSort(dxDBGrid1->columnIndex(QStringLiteral("List_No")), true, false);
    dxDBGrid1->setColumnFooter(dxDBGrid1->columnIndex(QStringLiteral("OutBase_No")), TDataGrid::CountSummary,
                               QStringLiteral("记录数 0"));
    // Export and print carry the date range under the title.
    if (QAction* excel = item(QStringLiteral("NSaveExcel")).action()) {
        // Removes every receiver of the action first; otherwise the export connected before would
        // run in addition to SaveExcel.
        disconnect(excel, &QAction::triggered, nullptr, nullptr);
        connect(excel, &QAction::triggered, this, [this] { SaveExcel(); });
    }
    item(QStringLiteral("NAllRec")).setVisible(false);
    // Off until a query has brought rows; UpdateCommandStates switches them on.
    for (const char* name : {"NModiRecipe", "NDelRecipe"})
        item(QString::fromLatin1(name)).setEnabled(false);
    UpdateLineMenu();
}

// Builds the panel from new boxes and from two controls of the base, eEndDate and btnExit. Adding
// those to this layout makes pFilter their parent, so hiding Panel1 later in the constructor does
// not hide them.
void TRecipeQry_F::buildFilterPanel()
{
    pFilter = recipeQryControl<QWidget>(this, "pFilter");
    auto* box = new QVBoxLayout(pFilter);
    auto* row = new QHBoxLayout;
    auto* names = new QHBoxLayout;
    box->addLayout(row);
    box->addLayout(names);
    eStartDate = recipeQryControl<QDateEdit>(pFilter, "eStartDate");
    for (QDateEdit* e : {eStartDate, eEndDate}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    row->addWidget(new QLabel(QStringLiteral("处方日期"), pFilter));
    row->addWidget(eStartDate);
    row->addWidget(new QLabel(QStringLiteral("至"), pFilter));
    row->addWidget(eEndDate);  // the base's box, now on this panel
    auto* note = recipeQryControl<QLabel>(pFilter, "lNote");
    note->setText(QStringLiteral("注：在销售出库的下拉框中可登记新处方"));
    row->addWidget(note);
    row->addStretch(1);

    // One row for each name filter: box points to the member that receives the new line edit, pick
    // is the list to choose from, and field is the column of the chosen row that goes into the
    // box.
    struct NameBox {
        const char* name;
        const char* label;
        int length;
        QLineEdit** box;
        PickedRow (*pick)(const QString&, const QString&);
        const char* field;
    };
    const NameBox boxes[] = {{"eDr_Man", "医生姓名", 20, &eDr_Man, &shared::PickRecipeDoctor, "Dr_Man"},
                             {"eSick_Name", "病人姓名", 10, &eSick_Name, &shared::PickRecipePatient, "Sick_Name"},
                             {"eAudit_Man", "审方人", 10, &eAudit_Man, &shared::PickRecipeAuditMan, "Audit_Man"},
                             {"eSend_Man", "发药员", 20, &eSend_Man, &shared::PickRecipeSendMan, "Send_Man"}};
    for (const NameBox& n : boxes) {
        QLineEdit* e = recipeQryControl<QLineEdit>(pFilter, n.name);
        e->setMaxLength(n.length);
        *n.box = e;
        auto* pick = recipeQryControl<QToolButton>(pFilter, (QByteArray(n.name) + "Btn").constData());
        pick->setText(QStringLiteral("..."));
        names->addWidget(new QLabel(QString::fromUtf8(n.label), pFilter));
        names->addWidget(e);
        names->addWidget(pick);
        // The click handler outlives this loop, so the picker and the field name are copied for it
        // to capture by value.
        const auto picker = n.pick;
        const QString field = QString::fromLatin1(n.field);
        connect(pick, &QToolButton::clicked, this, [this, e, picker, field] {
            const PickedRow chosen = picker(e->text(), QString());
            // A cancelled choice, or a row without a name, leaves the typed text as it is.
            if (chosen && !chosen.text(field).isEmpty())
                e->setText(chosen.text(field));
            // Set again after every pick, whether or not a name was chosen, so that the caption is
            // this window's once the list is closed.
            TDBVarOpLog::SetFuncCaption(windowTitle());
        });
    }

    btnOK = recipeQryControl<QPushButton>(pFilter, "btnOK");
    btnOK->setText(QStringLiteral("查询&Q"));
    btnTotalRecipe = recipeQryControl<QPushButton>(pFilter, "btnTotalRecipe");
    btnTotalRecipe->setText(QStringLiteral("全部验方&T"));
    btnViewAllMemo = recipeQryControl<QPushButton>(pFilter, "btnViewAllMemo");
    btnViewAllMemo->setText(QStringLiteral("显示所有验方明细&M"));
    btnSave = recipeQryControl<QPushButton>(pFilter, "btnSave");
    btnSave->setText(QStringLiteral("存成EXCEL &A"));
    // There is nothing to export before the first query; UpdateCommandStates enables the button
    // when the list has rows.
    btnSave->setEnabled(false);
    names->addStretch(1);
    for (QPushButton* b : {btnOK, btnTotalRecipe, btnViewAllMemo, btnSave, btnExit})
        names->addWidget(b);  // 返回&X is the base's, moved along
    // Both buttons run the same query: 'C' applies the filter boxes, and 'A' sets the filter's all
    // flag.
    connect(btnOK, &QPushButton::clicked, this, [this] { RunQuery(u'C'); });
    connect(btnTotalRecipe, &QPushButton::clicked, this, [this] { RunQuery(u'A'); });
    connect(btnViewAllMemo, &QPushButton::clicked, this, [this] { btnViewAllMemoClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveExcel(); });
}

// Sets up the lower grid and its menu. The order of the table is the order of the columns, and the
// field names are the keys by which columns are looked up afterwards.
void TRecipeQry_F::buildLines()
{
    struct Col {
        const char* field;
        QString caption;
    };
    const QString goods = recipeGoodsWord();
    const Col cols[] = {{"RowNo", QStringLiteral("行号")},
                        {"StorePos_Name", QStringLiteral("仓库")},
                        {"Material_ID", goods + QStringLiteral("编号")},
                        {"Material_Name", goods + QStringLiteral("名称")},
                        {"In_Date", QStringLiteral("入库日期")},
                        {"Material_Pattern", QStringLiteral("规格型号")},
                        {"MaterialUnit_Name", QStringLiteral("单位")},
                        {"PerOut_Num", QStringLiteral("出库数量")},
                        {"Retail_Price", QStringLiteral("零售单价")},
                        {"Sell_Amt", QStringLiteral("零售金额")},
                        {"Out_UnitPrice", QStringLiteral("出库单价")},
                        {"Out_Agio", QStringLiteral("折扣")},
                        {"FitPrice", QStringLiteral("优惠额")},
                        {"In_Amt", QStringLiteral("成本额")},
                        {"CurOut_Amt", QStringLiteral("销售金额")},
                        {"Out_Tax", QStringLiteral("税率%")},
                        {"Batch_No", QStringLiteral("批号")},
                        {"Create_Date", QStringLiteral("生产日期")},
                        {"Valid_Date", QStringLiteral("有效期至")},
                        {"Create_Addr", QStringLiteral("产地")},
                        {"IsAgentSale", QStringLiteral("是否代销")},
                        {"OBat_No", QStringLiteral("出库批号")},
                        {"Row_Remark", QStringLiteral("备注")},
                        {"Protect_Month", QStringLiteral("保质期(月)")},
                        {"MaterialBigType_Name", QStringLiteral("大类")},
                        {"MidType_Name", QStringLiteral("中类")},
                        {"MaterialTinyType_Name", QStringLiteral("小类")},
                        {"ReagentType_Name", QStringLiteral("剂型")},
                        {"Color_Name", QStringLiteral("颜色")},
                        {"Order_ID", QStringLiteral("序号")},
                        {"Profit_Amt", QString()},
                        {"Bar_No", QString()},
                        {"outList_No", QString()}};
    TDataGrid* l = dxDBGrid2;
    for (const Col& c : cols)
        l->addColumn(QString::fromLatin1(c.field), c.caption);
    // Hidden columns stay part of the grid. Three of them have no caption at all; Order_ID has one
    // but is not shown either.
    for (const char* hidden : {"Order_ID", "Profit_Amt", "Bar_No", "outList_No"})
        l->setColumnVisible(l->columnIndex(QString::fromLatin1(hidden)), false);
    l->setColumnSort(l->columnIndex(QStringLiteral("Material_Name")), true, false);
    l->setColumnFooter(l->columnIndex(QStringLiteral("Material_ID")), TDataGrid::CountSummary, QStringLiteral("记录数 0"));
    // Only quantities and amounts get a total; adding up unit prices, discounts or tax rates would
    // give a meaningless figure.
    for (const char* f : {"PerOut_Num", "Sell_Amt", "FitPrice", "In_Amt", "CurOut_Amt"})
        l->setColumnFooter(l->columnIndex(QString::fromLatin1(f)), TDataGrid::SumSummary);

    QMenu* menu = buildLinesMenu([this](QMenu* menu) {
        // The menu gets a function instead of fixed values, so the goods are read from the current
        // line when they are asked for.
        shared::AddGoodsLineMenu(this, menu, {"NRemainNum", "NMaterial", QStringLiteral("商品信息"), "NHistory"},
                                 [this]() -> std::optional<shared::GoodsLine> {
                                     // Without a current line there are no goods to hand over, and
                                     // the empty result says so.
                                     if (!hasLine())
                                         return std::nullopt;
                                     const auto line = [this](const char* field) { return currentLine(QString::fromLatin1(field)); };
                                     return shared::GoodsLine{line("Material_ID"), line("Material_Name"), line("Material_Pattern")};
                                 });
        menu->addSeparator();
    });
    menu->setObjectName(QStringLiteral("PopupMenu1"));
}

// True means refused, as with CheckInput in the prescription dialog. An empty refusal text stands
// for an acceptable range.
bool TRecipeQry_F::CheckDates()
{
    const QString refusal = RecipeDateRefusal(eStartDate->date(), eEndDate->date());
    if (refusal.isEmpty())
        return false;
    // The cursor is placed before the message is shown, so that the user is at the end date after
    // closing it.
    eEndDate->setFocus();
    TMVarsMsg::ShowInfo(refusal);
    return true;
}

// Takes the boxes as they are now. The all flag is not set here; RunQuery sets it afterwards from
// the button pressed.
RecipeFilter TRecipeQry_F::BuildFilter() const
{
    RecipeFilter f;
    f.unit = TDBVarUnit::CurComUnit_ID;
    f.start = eStartDate->date();
    f.end = eEndDate->date();
    f.doctor = eDr_Man->text();
    f.patient = eSick_Name->text();
    f.auditor = eAudit_Man->text();
    f.sender = eSend_Man->text();
    return f;
}

// Reads m_filter and not the boxes, so dates or names typed since the last query have no effect
// until RunQuery takes them over.
shared::SqlTerm TRecipeQry_F::DocumentsSql() const { return RecipeListSql(m_filter); }

// Returns true when the list was read; false after refused dates, a failed query or a call while
// another is running.
bool TRecipeQry_F::RunQuery(QChar variant)
{
    // btnOK serves as the lock for both query buttons: while it is disabled, 全部验方 is turned away
    // here as well.
    if (!btnOK->isEnabled())
        return false;
    btnOK->setEnabled(false);
    bool ok = false;
    // The dates are checked for both variants, so 全部验方 is refused for a wrong range too.
    if (!CheckDates()) {
        TDBVarProgress::StepBusy(10);
        // Kept for the case of failure: the old filter is then put back, and m_filter goes on
        // describing the last query that succeeded.
        const RecipeFilter previous = m_filter;
        m_filter = BuildFilter();
        m_filter.all = variant == u'A';
        TDBVarProgress::StepBusy(20);
        ok = TDocLinesQueryForm::RunQuery();
        if (!ok)
            m_filter = previous;
        // Reached after success and failure alike, so the progress display begun above is ended in
        // both cases.
        TDBVarProgress::EndBusy();
    }
    btnOK->setEnabled(true);
    return ok;
}

void TRecipeQry_F::UpdateCommandStates()
{
    // While no list has been opened, the states set by the constructor are left alone.
    if (!query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    btnSave->setEnabled(rows);
    for (const char* name : {"NSaveExcel", "NPrint", "NModiRecipe", "NDelRecipe"})
        item(QString::fromLatin1(name)).setEnabled(rows);
}

// Unlike UpdateCommandStates, this also switches the items off when the query is closed, since
// LinesClosed relies on it.
void TRecipeQry_F::UpdateLineMenu()
{
    const bool rows = lowerQuery()->isOpen() && !lowerQuery()->isEmpty();
    for (const char* name : {"NRemainNum", "NMaterial", "NInHis", "NInOutHis", "NOutHis", "NSaveExcel2"})
        item(QString::fromLatin1(name)).setEnabled(rows);
}

void TRecipeQry_F::LinesShown() { UpdateLineMenu(); }

void TRecipeQry_F::LinesClosed() { UpdateLineMenu(); }

// A modified entry keeps the lines shown: they belong to its sales-out, which did not change.
void TRecipeQry_F::DocumentSaved() { UpdateCommandStates(); }

// Fills the lower grid with prescription lines for the whole current unit. Only the unit is
// passed, so neither the filter boxes nor the focused entry narrows them.
void TRecipeQry_F::btnViewAllMemoClick()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const shared::SqlTerm s = AllRecipeLinesSql(TDBVarUnit::CurComUnit_ID);
    lowerQuery()->open(s.sql, s.values);
    // The result of the open is not looked at here; the menu follows the state the query is in
    // afterwards.
    UpdateLineMenu();
    // Qt stacks override cursors, so the wait cursor set above needs exactly one restore.
    QApplication::restoreOverrideCursor();
    TDBVarProgress::EndBusy();
}

// Returns false when the user declines or the deletion fails; the list and the cursor then stay as
// they are.
bool TRecipeQry_F::deleteEntry()
{
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除当前处方吗？")) != IDYES)
        return false;
    const QString listNo = currentValue(QStringLiteral("List_No"));
    if (!DeleteRecipe(listNo, TDBVarUnit::CurComUnit_ID))
        return false;
    // The cursor goes to the entry after it (the last entry: the list's first after the reload).
    const int at = dxDBGrid1->focusedRow();
    // Must be read before the reload, while the deleted row still marks the place. With the
    // numbers 11, 12 and 13, deleting 12 remembers 13; deleting 13 remembers 13 itself, which the
    // reloaded list no longer holds.
    const QString next = at + 1 < query()->rowCount() ? query()->text(at + 1, query()->fieldIndex(QStringLiteral("List_No"))).trimmed()
                                                        : listNo;
    reloadDocuments();
    const int found = query()->locate(query()->fieldIndex(QStringLiteral("List_No")), next);
    // A row found by locate counts only if its number equals the wanted one in full.
    bool exact = found >= 0 && query()->text(found, query()->fieldIndex(QStringLiteral("List_No"))).trimmed() == next;
    // Without an exact match the cursor goes to row 0, or to -1 when the list is empty. The column
    // is kept, but raised to 0 if none was focused.
    dxDBGrid1->setFocusedCell(exact ? found : (query()->isEmpty() ? -1 : 0), qMax(0, dxDBGrid1->focusedColumn()));
    // The focused entry is now a different one, so the lines below are fetched for it.
    ShowDocumentLines();
    return true;
}

QString TRecipeQry_F::DateRangeText() const
{
    return QStringLiteral("处方日期：") + TMVarsFormat::DateToText(eStartDate->date()) + QStringLiteral(" 至 ")
           + TMVarsFormat::DateToText(eEndDate->date());
}

// Exports the upper list only, with the window's caption as title and the date range beneath it.
// The proposed file name is the caption followed by the login date.
void TRecipeQry_F::SaveExcel()
{
    // An empty name means that no file was chosen, and nothing is written.
    const QString file = shared::AskExcelFile(TMVarsForms::CurFuncCaption + TMVarsFormat::LogDate);
    if (file.isEmpty())
        return;
    hooks::shared::GridToExcel(dxDBGrid1, file, TMVarsForms::CurFuncCaption, DateRangeText(), QString(),
                               QStringLiteral("    表格结束"));
}

} // namespace clinic
