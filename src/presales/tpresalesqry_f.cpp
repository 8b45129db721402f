/*
 * Declares and runs one list window for quotations, contracts and reservations, with everything
 * that differs between them read from a PresalesQryMember. The constructor turns that data into
 * the list query, the lines query, buttons, menus and a command table, and the base form runs
 * commands from the table by name. Moving through the documents loads their lines and calls
 * LinesShown(), which sets the modify, delete and hand-over buttons from the document's state
 * word. Deleting and printing work on the focused document, while a new document is entered in a
 * separate modal window.
 */
#include "presales/tpresalesqry_f.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "shared/query/querycommands.h"
#include "shared/reopen/reopenpresales.h"

using shared::FieldKind;
using shared::QueryField;

namespace presales {

namespace {

// A parameter counts as on only when it is exactly a capital Y after trimming; "y", "1" and an
// empty value are all off.
bool presalesQryOn(const QString& value) { return value.trimmed() == QLatin1String("Y"); }

// Letters other than c, d and n fall to Text. That includes '-', which declaration() also tests
// for itself.
FieldKind presalesKindOf(char kind)
{
    switch (kind) {
    case 'c': return FieldKind::Code;
    case 'd': return FieldKind::Date;
    case 'n': return FieldKind::Number;
    default: return FieldKind::Text;
    }
}

shared::DocLinesDeclaration presalesLines(const PresalesQryMember& m)
{
    shared::DocLinesDeclaration d;
    // The number field ties the two grids together: the list shows it for each document, and the
    // lines are looked up by it.
    d.keyField = QString::fromLatin1(m.numberField);
    d.lineSql = PresalesLineSql(m);
    d.linesHeight = 214;
    return d;
}

// The lower grid's captions that follow the parameters.
QString presalesLineCaption(const PresalesQryColumn& c)
{
    // The captions are worked out while buildLines() runs in the constructor, so a parameter
    // changed later shows only in a window opened after that. Fields without a rule here keep the
    // caption of the member's table.
    const QString field = QString::fromLatin1(c.field);
    const bool job = presalesQryOn(SysPara.JobPriceSale);
    if (field == QLatin1String("Material_ID"))
        return SysPara.GoodsTitle + QStringLiteral("号");
    if (field == QLatin1String("Material_Name"))
        return SysPara.GoodsTitle + QStringLiteral("名称");
    // With JobPriceSale on, the price and amount columns read as wholesale, otherwise as retail.
    // The fields behind them stay the same.
    if (field == QLatin1String("Retail_Price"))
        return job ? QStringLiteral("批发价") : QStringLiteral("零售价");
    if (field == QLatin1String("Sell_Amt"))
        return job ? QStringLiteral("批发金额") : QStringLiteral("零售金额");
    if (field == QLatin1String("Out_Agio"))
        return SysPara.AgioTitle;
    if (field == QLatin1String("Create_Addr"))
        return SysPara.OriginTitle;
    return QString::fromUtf8(c.caption);
}

// Whether a lower column carries a sum in the footer.
bool presalesLineSummed(const QString& field)
{
    // Built once and compared by exact field name, case included. Material_Name is not in it
    // because buildLines() gives that column the line count.
    static const QStringList summed{"Price_Num", "Pact_Num", "Hold_Num", "Deliver_Num", "OutH_Num",
                                    "Odd_Num",   "Sell_Amt", "CurOut_Amt", "FitPrice"};
    return summed.contains(field);
}

// The row is turned into a ReopenSource first, so the three kinds differ only in the call that
// opens them. The switch has no default: a kind added to PresalesKind opens nothing until it gets
// a case here.
void openPresalesDocument(PresalesKind kind, const QVariantMap& row, QChar mode)
{
    const shared::ReopenSource source = shared::ReopenSource::fromRow(row);
    switch (kind) {
    case PresalesKind::Quotation: shared::ReopenOutPrice(source, mode); break;
    case PresalesKind::Contract: shared::ReopenPact(source, mode); break;
    case PresalesKind::Reservation: shared::ReopenHold(source, mode); break;
    }
}

} // namespace

// Static because its result is an argument of the base constructor, which runs before m_member is
// set. It must therefore work from its parameter alone.
shared::QueryDeclaration TPresalesQry_F::declaration(const PresalesQryMember& m)
{
    shared::QueryDeclaration d;
    d.formName = QString::fromLatin1(m.formClass);
    d.baseSql = PresalesListSql(m);
    d.dateField = QString::fromLatin1(m.dateField);
    d.dateWord = QString::fromUtf8(m.dateWord);
    // Reservations use their own query variant; the other two kinds share the plain date range.
    d.variant = m.kind == PresalesKind::Reservation ? shared::QueryVariant::OrMergeInWords : shared::QueryVariant::DateRange;
    d.ownRecords = {shared::OwnRecordsRule::VT()};
    for (const PresalesQryColumn& c : m.upper) {
        // The last value is false for columns of kind '-' and true for the others. Sum_Amt is the
        // one upper column that gets a sum in the footer.
        QueryField f{QString::fromLatin1(c.field), QString::fromUtf8(c.caption), presalesKindOf(c.kind), c.kind != '-'};
        if (f.fieldName == QLatin1String("Sum_Amt"))
            f.footer = QueryField::Sum;
        d.fields.append(f);
    }
    return d;
}

// Only a reference to the member is kept, so the member data must outlive the window. The order of
// the body matters: buttons and menu items are made before the command table that names them is
// added, and the column settings come after the grids are set up.
TPresalesQry_F::TPresalesQry_F(const PresalesQryMember& member, QWidget* parent)
    : TDocLinesQueryForm(declaration(member), presalesLines(member), parent), m_member(member)
{
    // Reservations saved without days read as held for none (every unit's).
    if (member.kind == PresalesKind::Reservation)
        FillEmptyHoldDays();

    btnUpdate = addCommand(QStringLiteral("btnUpdate"), QStringLiteral("修改&E"), {});
    btnDel = addCommand(QStringLiteral("btnDel"), QStringLiteral("删除&D"), {});
    // A null printCaption means the kind has no print command. btnOutPrice then stays null, and
    // commandTable() leaves its row out by the same test.
    if (member.printCaption)
        btnOutPrice = addCommand(QStringLiteral("btnOutPrice"), QString::fromUtf8(member.printCaption), {});
    btnNewOutPrice = addCommand(QStringLiteral("btnNewOutPrice"), QStringLiteral("新建&A"), {});
    btnGetInfor = EnableBringBack(QStringLiteral("信息回带&G"), QString::fromLatin1(member.numberField),
                                  QStringLiteral("btnGetInfor"), QStringLiteral("Input_Man"));
    btnGetInfor->setVisible(false);  // the sales-out window's pick shows it
    // These start disabled because no document is focused yet. btnOutPrice may be null, hence the
    // test, and btnNewOutPrice is left out since a new document needs no row.
    for (QPushButton* b : {btnUpdate, btnDel, btnOutPrice, btnGetInfor})
        if (b)
            b->setEnabled(false);

    buildLines();
    buildMenus();
    // The kind is captured by value, so the reopener does not depend on the constructor's
    // parameter once it returns.
    setReopener({QString::fromLatin1(member.numberField),
                 [kind = member.kind](const QVariantMap& row, QChar mode) { openPresalesDocument(kind, row, mode); }});
    // The table refers to its controls by the names given to them above; a name changed in one
    // place has to be changed in the other.
    addCommands(commandTable());
    FormCreate();

    TDataGrid* g = dxDBGrid1;
    const QString number = QString::fromLatin1(member.numberField);
    const QString count = QString::fromUtf8(member.upperCount);
    g->setColumnFooter(g->columnIndex(number), TDataGrid::CountSummary, count);
    g->addGroupSummary(number, TDataGrid::CountSummary, count);
    g->addGroupSummary(QStringLiteral("Sum_Amt"));
    g->setColumnSort(g->columnIndex(QString::fromLatin1(member.stateField)), true, false);
    // The quotation offers 负责人 before 金额合计 but shows the sum first.
    if (member.kind == PresalesKind::Quotation)
        g->moveColumn(g->columnIndex(QStringLiteral("Sum_Amt")), g->columnIndex(QStringLiteral("Price_Name")));
    g->setToolTip(QStringLiteral("点击右键可弹出菜单 双击可修改选中的记录"));
    eSql->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    // A double click runs the btnUpdate command, so it passes the same right check and
    // delivered-contract warning as the button.
    connect(g->view(), &QTableView::doubleClicked, this, [this] { btnUpdateClick(); });
    // A QTableView receives mouse presses through its viewport, not on itself, so the filter has
    // to sit there for eventFilter() to see them.
    g->view()->viewport()->installEventFilter(this);
    SelectRowsUntilMenuOpens();
    resize(792, 534);

    // Contracts of the unit that no sales-out names are open again.
    if (member.kind == PresalesKind::Contract)
        ResetUnnamedPactStates(TDBVarUnit::CurComUnit_ID);
}

// Adds the member's lower columns in table order. The name column carries the line count and the
// quantity and amount columns a sum; the rest have no footer.
void TPresalesQry_F::buildLines()
{
    TDataGrid* g = dxDBGrid2;
    for (const PresalesQryColumn& c : m_member.lower) {
        const QString field = QString::fromLatin1(c.field);
        const int col = g->addColumn(field, presalesLineCaption(c));
        if (field == QLatin1String("Material_Name"))
            g->setColumnFooter(col, TDataGrid::CountSummary, QString::fromUtf8(m_member.lowerCount));
        else if (presalesLineSummed(field))
            g->setColumnFooter(col, TDataGrid::SumSummary);
    }
    // Needs the RowNo column to exist already, so it follows the loop.
    g->setColumnSort(g->columnIndex(QStringLiteral("RowNo")), true, false);
}

void TPresalesQry_F::buildMenus()
{
    // The browse item heads the document menu.
    QMenu* upper = gridMenu();
    // value(0) gives null for an empty menu, and insertAction() with a null position appends, so
    // both cases work without a test.
    QAction* first = upper->actions().value(0);
    QAction* browse = shared::AddQueryItem(this, upper, "NOutView", QString::fromUtf8(m_member.browseCaption),
                                           QKeySequence(Qt::Key_F5), {});
    // New items are added at the end. Taking the action out does not delete it, so the same action
    // with its F5 key can go back in at the top.
    upper->removeAction(browse);
    upper->insertAction(first, browse);

    const auto add = [this](QMenu* to, const char* name, const QString& caption, const QKeySequence& key,
                            std::function<void()> run) { return shared::AddQueryItem(this, to, name, caption, key, std::move(run)); };
    buildLinesMenu([&](QMenu* menu) {
        // Asks for the goods when an item is chosen, not when the menu is built, so the item acts
        // on the line focused at that moment.
        const shared::GoodsLineFn line = [this] { return goodsLine(); };
        shared::AddGoodsLineMenu(this, menu, {"NRemainNum", "NMaterial", SysPara.GoodsTitle + QStringLiteral("字典"), "NHis"},
                                 line, [&](QMenu* history) {
                                     // The callback keeps its own copy of line because it runs
                                     // long after this function and its locals are gone.
                                     add(history, "NOutPriceHis", QStringLiteral("报价历史"), {}, [line] {
                                         if (const auto l = line())
                                             shared::ShowGoodsQuoteHis(l->id, l->name);
                                     });
                                 });
        if (m_member.kind == PresalesKind::Reservation)
            add(menu, "NHoldNum", QStringLiteral("预留数量"), {}, [line] {
                // Without a focused line there is no value and the item does nothing.
                if (const auto l = line())
                    shared::ShowHoldNum(l->id, l->name + l->pattern);
            });
    });
}

// Each row gives the command type, control name, caption, required right and row need, then
// optional closures: one that may stop the command beforehand and one that does the work. They are
// called later and capture this, so they read the focused document as it is then.
QList<shared::QueryCommand> TPresalesQry_F::commandTable()
{
    using C = shared::QueryCommand;
    // One right covers both modifying and deleting; a new document is governed by newRight.
    const QString modify = QString::fromLatin1(m_member.modifyRight);
    QList<C> rows{
        {C::Reopen, "btnUpdate", "修改&E", modify, 'E', C::Row, C::ShownEnabled,
         [this](const shared::TQueryForm& w) {
             if (m_member.kind != PresalesKind::Contract)
                 return true;
             // A delivered contract is modified only after the warning (only ADMIN gets here).
             const QString state = w.currentValue(QString::fromLatin1(m_member.stateField));
             // The three words are matched as whole texts against the state column. Any other
             // state, an empty one included, goes on without a question.
             if (state != QStringLiteral("全部出库") && state != QStringLiteral("超额出库") && state != QStringLiteral("部分出库"))
                 return true;
             return TMVarsMsg::AskWarning(QStringLiteral("警告！此合同已出过库，如修改务必也修改相应的出库单，\n"
                                                         "否则会造成数据的不一致！修改吗？"))
                    == IDYES;
         }},
        {C::Reopen, "NOutView", QString::fromUtf8(m_member.browseCaption), {}, '0', C::Row, C::Enabled},
        {C::Delete, "btnDel", "删除&D", modify, {}, C::Row, C::ShownEnabled, {}, [this] { return deleteFocused(); }},
        {C::Run, "btnNewOutPrice", "新建&A", QString::fromLatin1(m_member.newRight), {}, C::NoRow, C::Shown, {},
         [this] {
             newDocument();
             return true;
         }},
    };
    // Must stay the same test as in the constructor, otherwise the table would name a button that
    // was never made.
    if (m_member.printCaption)
        rows.append({C::Run, "btnOutPrice", QString::fromUtf8(m_member.printCaption), {}, {}, C::Row, C::Always, {},
                     [this] {
                         printFocused();
                         return true;
                     }});
    return rows;
}

void TPresalesQry_F::ApplyFieldVisibility()
{
    if (!presalesQryOn(SysPara.ViewBizType))
        hideField(QStringLiteral("oBizType_Name"));
}

// Columns are only ever hidden here, never shown again. Where two rules touch one column, either
// of them is enough to hide it.
void TPresalesQry_F::ApplyColumnVisibility()
{
    const bool p2 = CurOperator.Power_P2;
    const auto lower = [this](const char* field, bool shown) {
        if (!shown)
            TMVarsGrid::SetColVisible(dxDBGrid2, dxDBGrid2->columnIndex(QString::fromLatin1(field)), false);
    };
    lower("MidType_Name", presalesQryOn(SysPara.FourDir));
    lower("Color_Name", !presalesQryOn(SysPara.HideColor));
    lower("Row_Remark", presalesQryOn(SysPara.ViewRow_Remark));
    if (!presalesQryOn(SysPara.ViewBizType))
        hideColumn(QStringLiteral("oBizType_Name"));
    hideColumn(QStringLiteral("oBizType_ID"));
    if (!p2)
        hideColumn(QStringLiteral("Sum_Amt"));
    lower("FitPrice", presalesQryOn(SysPara.CacuFitPrice));
    // Without P2 all price and amount columns of the lines go. Out_Agio must pass the P5 test
    // below as well: with P2 true and P5 false it is hidden while UnitPrice stays.
    for (const char* price : {"Retail_Price", "Out_Agio", "UnitPrice", "CurOut_Amt", "Sell_Amt"})
        lower(price, p2);
    lower("Out_Agio", CurOperator.Power_P5);
    hideColumn(QStringLiteral("ClientType_ID"));
    if (m_member.kind == PresalesKind::Reservation)
        hideColumn(QStringLiteral("StorePos_ID"));
}

// Uses the three buttons without a null test, so it may run only once the constructor has made
// them. Menu items are looked up by name and skipped when absent, as NHoldNum is outside
// reservations.
void TPresalesQry_F::setRowCommands(bool rows)
{
    for (QPushButton* b : {btnUpdate, btnDel, btnGetInfor})
        b->setEnabled(rows);
    for (const char* name : {"NOutView", "NRemainNum", "NMaterial", "NOutPriceHis", "NOutHis", "NInHis", "NInOutHis", "NHoldNum"})
        if (QAction* a = shared::NamedItem(this, name))
            a->setEnabled(rows);
}

void TPresalesQry_F::UpdateCommandStates()
{
    // btnUpdate is null until the constructor has added it, so a call that comes earlier ends
    // here.
    if (!btnUpdate || !query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    // Printing stays offered once there were documents.
    if (rows && btnOutPrice)
        btnOutPrice->setEnabled(true);
    // Has to come before LinesShown(). It enables all three buttons for any row, and the state
    // rules then switch some off; the other way round it would undo them.
    setRowCommands(rows);
    // The focused document's state narrows them (also after a click, which comes after its press).
    if (rows && hasDocument())
        LinesShown();
}

// Sets each button outright from the state word, the kind and whether the operator is ADMIN. It
// does not check that a document exists; UpdateCommandStates() does that before calling it.
void TPresalesQry_F::LinesShown()
{
    const PresalesCommandStates s = PresalesStatesFor(m_member.kind, currentDocument(QString::fromLatin1(m_member.stateField)),
                                                      CurOperator.Operator_ID == QLatin1String("ADMIN"));
    btnUpdate->setEnabled(s.modify);
    btnGetInfor->setEnabled(s.handOver);
    btnDel->setEnabled(s.del);
}

void TPresalesQry_F::LinesClosed()
{
    // Lines can also close while the list still has documents; the commands then stay as they are.
    if (query()->isOpen() && query()->isEmpty())
        setRowCommands(false);
}

bool TPresalesQry_F::eventFilter(QObject* watched, QEvent* event)
{
    // The base filter goes first and its answer is returned unchanged, so loading the lines never
    // swallows an event. A key is followed on its release because the press has by then moved the
    // current row.
    const bool handled = TDocLinesQueryForm::eventFilter(watched, event);
    if ((event->type() == QEvent::KeyRelease && watched == dxDBGrid1->view())
        || (event->type() == QEvent::MouseButtonPress && watched == dxDBGrid1->view()->viewport()))
        ShowDocumentLines();
    return handled;
}

bool TPresalesQry_F::deleteFocused()
{
    // The checks run from ownership to use by a sale to the question, so the user is asked only
    // about a document that could be deleted so far.
    if (!TDBVarUnit::CheckOwnData(currentDocument(QStringLiteral("Input_Man"))))
        return false;
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // Read once, before any message is shown, so the check and the delete are sure to name the
    // same document.
    const QString number = currentDocument(QString::fromLatin1(m_member.numberField));
    const QString refusal = QString::fromUtf8(m_member.refusal);
    if (PresalesDocumentNamed(m_member, unit, number)) {
        TMVarsMsg::ShowWarning(refusal);
        return false;
    }
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除这条记录吗？")) != IDYES)
        return false;
    // The delete reports a sale naming the document as its own result, because that can happen
    // while the question is open.
    switch (DeletePresalesDocument(m_member, unit, number)) {
    case PresalesDeleteResult::Deleted: return true;
    case PresalesDeleteResult::Named:
        // A sale named it meanwhile: the document stays; the list shows it as it stands now.
        TMVarsMsg::ShowWarning(refusal);
        return true;
    case PresalesDeleteResult::Failed: break;
    }
    return false;
}

// The entry window is prepared before it is shown: caption, hidden bill button, then btnAdd
// pressed so that it opens on a new document. showModal() returns when the user closes it, and
// only then is it freed.
void TPresalesQry_F::newDocument()
{
    shared::OpenedWindow form = shared::OpenedWindow::create(QString::fromLatin1(m_member.entryClass), QString(), this);
    if (form) {
        form.widget()->setWindowTitle(QString::fromUtf8(m_member.newCaption));
        form.hide(QStringLiteral("btnBill"));
        form.press(QStringLiteral("btnAdd"));
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a primary screen the launcher's width stands in. An available width of 1920
        // gives a window 1910 wide; its height is 604 when the launcher's width is 1024, otherwise
        // 490.
        const int desktop = screen ? screen->availableGeometry().width() : shared::LauncherScreenWidth();
        form.widget()->resize(desktop - 10, shared::LauncherScreenWidth() == 1024 ? 604 : 490);
        form.showModal();
        form.free();
    }
    // Runs even if the entry window could not be made, and the log caption is then set to this
    // window's title.
    bAppend->click();
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TPresalesQry_F::printFocused()
{
    if (!hasDocument())
        return;
    const QString number = currentDocument(QString::fromLatin1(m_member.numberField));
    // The where 1=1 lets further conditions simply be added with "and". Only the contract has its
    // own report; the other branch is the price list.
    if (m_member.kind == PresalesKind::Contract)
        hooks::reports::PrintContract(QStringLiteral(" select * from V_aPact where 1=1 "), number);
    else
        hooks::reports::PrintPriceList(QStringLiteral(" select * from V_aOutPrice where 1=1 "), number);
}

void TPresalesQry_F::btnGetInforClick()
{
    // isHidden() tells whether the button itself was hidden, whatever its parent's state. Until a
    // sales-out window shows it, as the constructor leaves it hidden, this does nothing.
    if (!btnGetInfor->isHidden())
        btnGetInfor->click();
}

std::optional<shared::GoodsLine> TPresalesQry_F::goodsLine() const
{
    if (!hasLine())
        return std::nullopt;
    return shared::GoodsLine{currentLine(QStringLiteral("Material_ID")), currentLine(QStringLiteral("Material_Name")),
                             currentLine(QStringLiteral("Material_Pattern"))};
}

} // namespace presales
