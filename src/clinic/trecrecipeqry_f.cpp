/*
 * Lists the case records found by a query and shows the focused record's Chinese lines, Western
 * lines and fees in three grids beneath it. The constructor builds the grids, search panel,
 * commands and detail menu in that order, since the menu needs the finished grids. The base loads
 * the Chinese lines, and LinesShown adds the other two under their own document numbers. The
 * detail grids share one menu, which acts on whichever grid m_menuGrid points at. PickRecRecipeHis
 * runs the same window modally as a picker: HandBack stores the chosen number and action, closes
 * the window, and the caller reads both before the window is destroyed.
 */
#include "clinic/trecrecipeqry_f.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <memory>

#include "clinic/recrecipereopen.h"
#include "clinic/recrecipesave.h"
#include "core/coderesult.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/msghost.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "shared/launchers/goodslinemenu.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/querylauncher.h"
#include "shared/query/querycommands.h"

namespace clinic {

namespace {

struct DetailColumn {
    const char* field;
    const char* caption;
};

// Do_Num is the total dose here and Unit_Num the single one, whereas in kWestColumns Do_Num is the
// single dose and Sum_Num the total. Don't copy dose columns between the two tables by field name.
const DetailColumn kCnColumns[] = {
    {"RowNo", "行号"},          {"Material_ID", "药品编号"},  {"Material_Name", "药品名称"},   {"Unit_Num", "单剂量"},
    {"Ji_Num", "剂(服)数"},     {"Do_Num", "总剂量"},         {"Unit_Price", "单价"},          {"Do_Amt", "金额"},
    {"Usage", "用法/用量"},     {"MaterialUnit_Name", "单位"}, {"Material_Pattern", "规格型号"}, {"Create_Addr", "产地"},
    {"Recipe_No", "中医处方号"}, {"Remark", "备注"},           {"List_No", "序号"},
};
const DetailColumn kWestColumns[] = {
    {"RowNo", "行号"},       {"Material_ID", "药品编号"},  {"Material_Name", "药品名称"},   {"Do_Num", "单剂量"},
    {"DoNum_Unit", "单剂量单位"}, {"Sum_Num", "总剂量"},   {"Unit_Price", "单价"},          {"Do_Amt", "金额"},
    {"Usage", "服法(用法)"}, {"MaterialUnit_Name", "单位"}, {"Material_Pattern", "规格型号"}, {"Create_Addr", "产地"},
    {"wRecipe_No", "西医处方号"}, {"Remark", "备注"},      {"List_No", "序号"},
};
// The fee's number and name come under Material_ID and Material_Name, as in the two goods tables.
// That is why the shared detail menu can read the same two fields whichever grid it acts on.
const DetailColumn kFeeColumns[] = {
    {"RowNo", "行号"},      {"Material_Name", "费用名称"}, {"Fee_Amt", "金额"}, {"Material_ID", "费用编号"},
    {"Fee_No", "费用单号"}, {"Remark", "备注"},           {"List_No", "序号"},
};

// A detail grid in its titled panel: its columns, their captions as the fields' labels with the
// number formats those give, and the statement's fields learnt without reading a row.
// grid: the base's line grid, moved into the panel; nullptr: a new grid of that name.
template <std::size_t N>
TDataGrid* makeDetailGrid(QWidget* panel, TDataGrid* grid, const char* name, const char* title,
                      const DetailColumn (&columns)[N], RecDetail which)
{
    // From here to the return the order matters: columns first, then an open that supplies the
    // field list, then labels, then the formats derived from those labels.
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* caption = new QLabel(QString::fromUtf8(title), panel);
    caption->setAlignment(Qt::AlignCenter);
    box->addWidget(caption);
    // A grid passed in keeps its own name, and name goes unused; the layout has already moved it
    // into the panel's ownership only once addWidget below has run.
    if (!grid)
        grid = new TDataGrid(QString::fromLatin1(name), panel);
    grid->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    box->addWidget(grid, 1);
    for (const DetailColumn& c : columns)
        grid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.caption));
    TQueryModel* q = grid->model();
    // Both parameters are bound as null because only the field list is wanted, which fieldIndex
    // needs below. The real document number and unit are bound when a record gets the focus.
    q->open(RecDetailSql(which), {QVariant(), QVariant()});
    for (const DetailColumn& c : columns) {
        const int f = q->fieldIndex(QString::fromLatin1(c.field));
        // A column whose field the statement does not return gives a negative index and is passed
        // over, so it gets no label in the model.
        if (f >= 0)
            q->setDisplayLabel(f, QString::fromUtf8(c.caption));
    }
    TMVarsGrid::SetFieldFormats(q);
    q->close();
    TMVarsGrid::SetGridNumFormats(grid);
    return grid;
}

// Tells the base how to fill its own line grid: by the record's Recipe_No, not its RecMedi_No. The
// Western and fee grids are outside this declaration and are filled in LinesShown.
shared::DocLinesDeclaration recLines()
{
    shared::DocLinesDeclaration d;
    d.keyField = QStringLiteral("Recipe_No");
    d.lineSql = RecDetailSql(RecDetail::Chinese);
    return d;
}

// The keys the name box passes on to the record list. Left and Right are not among them and still
// move the caret, while Home and End move the list instead of the caret.
bool isNavigationKey(int key)
{
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_End || key == Qt::Key_Home || key == Qt::Key_Up
        || key == Qt::Key_Down;
}

} // namespace

// Called in the constructor's initializer list, before this form's own members exist, so it must
// not use them. In the field list the first entry spells out std::pair to give the bare braces
// after it their element type; keep that when reordering.
shared::QueryDeclaration TRecRecipeQry_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TRecRecipeQry_F");
    d.baseSql = RecHisListSql();
    d.dateField = QStringLiteral("See_Date");
    d.dateWord = QStringLiteral("就诊日期");
    d.variant = shared::QueryVariant::OrMergeInWords;
    d.ownRecords = {shared::OwnRecordsRule::VT()};
    // Every field is entered as text.
    for (const auto& [name, caption] :
         {std::pair{"RecMedi_No", "病历号"}, {"See_Date", "就诊日期"}, {"IsFirst", "出/复诊"}, {"Client_Name", "姓名"},
          {"Client_Abbr", "简码"}, {"Sex", "性别"}, {"Age", "年龄"}, {"Recipe_No", "中医处方号"},
          {"wRecipe_No", "西医处方号"}, {"Fee_No", "费用单号"}, {"Tel", "电话"}, {"Post_Addr", "住址"},
          {"Cure_View", "治疗意见"}, {"Doctor_Name", "医师"}, {"Init_Diag", "中医初步诊断"}, {"DocSaid", "中医医嘱"},
          {"wInit_Diag", "西医初步诊断"}, {"wDocSaid", "西医医嘱"}, {"Client_ID", "客户编号"}, {"Leaguer_Card", "会员卡号"},
          {"Work_Unit", "工作单位"}, {"EduDegree_Name", "学历"}, {"Metier_Name", "职业"}, {"Folk_Name", "民族"},
          {"Wed_State", "婚姻状况"}, {"Main_Info", "主诉"}, {"Now_His", "现病史"}, {"Old_His", "既往史"},
          {"Drug_His", "药物过敏史"}, {"Person_His", "个人史"}, {"Wed_His", "婚育史"}, {"Month_His", "月经史"},
          {"Family_His", "家庭史"}, {"Body_Chk", "体格检查"}, {"Assis_Chk", "辅助检查"}, {"IDcard", "证件号码"},
          {"CertifiType_Name", "证件类型"}, {"PostNo", "邮编"}, {"Input_Man", "录入人"}, {"Input_Date", "录入日期"},
          {"See_Time", "就诊时间"}})
        d.field(name, caption);
    return d;
}

TRecRecipeQry_F::TRecRecipeQry_F(QWidget* parent) : TDocLinesQueryForm(declaration(), recLines(), parent)
{
    // The base's query panel under this form's own name; ShowAsHistoryPick hides it and shows the
    // search panel in its place.
    pQry = Panel1;
    pQry->setObjectName(QStringLiteral("pQry"));
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单 双击可修改选中的记录"));
    eSql->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    buildDetails();
    buildSearchPanel();
    addRecordCommands();
    buildDetailMenu();
    // The record list's menu keeps its column set-up and "显示所有列" but neither hides nor locks columns.
    for (const char* name : {"NHideField", "NFixCol", "NViewFixCol"})
        item(QString::fromLatin1(name)).setVisible(false);
    // Connected once for both uses of the window. RecordDoubleClicked looks at OpenMode at the
    // moment of the click, so switching to pick mode later needs no rewiring.
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { RecordDoubleClicked(); });
    // A click reads the focused record's lines again (a key that moves the focus does so anyway).
    connect(dxDBGrid1->view(), &QTableView::clicked, this, [this] { ShowDocumentLines(); });
    FormCreate();
}

// Rearranges the base's single line grid into three titled panels side by side. The base's grid
// must lose its own menu before the shared one is attached in buildDetailMenu; if that menu is not
// found, the delete acts on null and does nothing.
void TRecRecipeQry_F::buildDetails()
{
    // The base's line grid becomes the Chinese one, beside the Western and the fee grids.
    auto* details = new QSplitter(Qt::Horizontal, this);
    details->setObjectName(QStringLiteral("splitDetails"));
    pCn = new QWidget(details);
    pCn->setObjectName(QStringLiteral("pCn"));
    pWest = new QWidget(details);
    pWest->setObjectName(QStringLiteral("pWest"));
    pFee = new QWidget(details);
    pFee->setObjectName(QStringLiteral("pFee"));
    // PickRecRecipeHis subtracts this width when it shares out the window, so the two prescription
    // panels follow any change made here.
    pFee->setFixedWidth(260);
    for (QWidget* w : {pCn, pWest, pFee})
        details->addWidget(w);
    // The three grids share one menu of their own.
    delete dxDBGrid2->findChild<QMenu*>(QStringLiteral("pmdxGrid2"));
    makeDetailGrid(pCn, dxDBGrid2, "dxDBGrid2", "中医处方", kCnColumns, RecDetail::Chinese);
    dxDBGrid3 = makeDetailGrid(pWest, nullptr, "dxDBGrid3", "西医处方", kWestColumns, RecDetail::Western);
    dxDBGrid4 = makeDetailGrid(pFee, nullptr, "dxDBGrid4", "费用合计", kFeeColumns, RecDetail::Fee);
    if (auto* split = findChild<QSplitter*>(QStringLiteral("splitGrids")))
        split->addWidget(details);
    pCn->resize(300, pCn->height());
}

// Builds the panel used in pick mode: three filter boxes and the hand-back buttons. It stays
// hidden until ShowAsHistoryPick, and sits directly below the query panel so that one can replace
// the other.
void TRecRecipeQry_F::buildSearchPanel()
{
    pClientSel = new QFrame(this);
    pClientSel->setObjectName(QStringLiteral("pClientSel"));
    auto* row = new QHBoxLayout(pClientSel);
    const auto box = [this, row](const char* name, const char* caption) {
        row->addWidget(new QLabel(QString::fromUtf8(caption), pClientSel));
        auto* e = new QLineEdit(pClientSel);
        e->setObjectName(QString::fromLatin1(name));
        // Lets eventFilter turn Enter into a move to the next control and, for the name box, send
        // the list's movement keys on.
        e->installEventFilter(this);
        row->addWidget(e);
        return e;
    };
    eLeaguer_Card = box("eLeaguer_Card", "会员卡号");
    eClient_Name = box("eClient_Name", "病人姓名");
    eClient_Abbr = box("eClient_Abbr", "姓名简码");
    row->addStretch(1);
    const auto button = [this, row](const char* name, const char* caption, std::function<void()> run) {
        auto* b = new QPushButton(QString::fromUtf8(caption), pClientSel);
        b->setObjectName(QString::fromLatin1(name));
        connect(b, &QPushButton::clicked, this, std::move(run));
        row->addWidget(b);
        return b;
    };
    btnAllRec = button("btnAllRec", "全部显示&A", [this] { btnAllRecClick(); });
    btnGetRecipe = button("btnGetRecipe", "回带处方&B", [this] { HandBack(QLatin1Char('A')); });
    btnGetRec = button("btnGetRec", "回带病历&H", [this] { HandBack(QLatin1Char('H')); });
    btnReturn = button("btnReturn", "返回&X", [this] { close(); });
    // The filters do not combine: typing in one box queries by that box's text alone, whatever
    // still stands in the other two.
    const std::pair<QLineEdit*, RecHisPick> filters[] = {
        {eClient_Name, RecHisPick::Name}, {eClient_Abbr, RecHisPick::Abbr}, {eLeaguer_Card, RecHisPick::Card}};
    for (const auto& [edit, which] : filters)
        connect(edit, &QLineEdit::textChanged, this, [this, which](const QString& text) {
            // Until PickRecRecipeHis sets this flag, a text change runs no query.
            if (NameFilterOn)
                FilterRecords(which, text);
        });
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        outer->insertWidget(outer->indexOf(pQry) + 1, pClientSel);
    pClientSel->hide();
}

// First creates the buttons and menu items with empty handlers, then describes what they do in
// QueryCommand entries that refer to them by object name. A name changed in one place must be
// changed in the other, and also in UpdateCommandStates and ShowAsHistoryPick where it appears.
void TRecRecipeQry_F::addRecordCommands()
{
    // Modify and browse both end here and differ only in the mode character handed to
    // ReopenRecRecipe: 'E' for modify, '0' for browse.
    setReopener({QStringLiteral("RecMedi_No"), [](const QVariantMap& row, QChar mode) {
                     ReopenRecRecipe(shared::ReopenSource::fromRow(row), mode);
                 }});
    btnUpdate = addCommand(QStringLiteral("btnUpdate"), QStringLiteral("修改&E"), {});
    btnPrint = addCommand(QStringLiteral("btnPrint"), QStringLiteral("打印处方&P"), {});
    shared::AddQueryItem(this, pmdxGrid, "NViewRec", QStringLiteral("浏览病历处方"), QKeySequence(Qt::Key_F5), {});
    shared::AddQueryItem(this, pmdxGrid, "NDel", QStringLiteral("删除当前病历处方"), {}, {});

    using C = shared::QueryCommand;
    C modify;
    modify.kind = C::Reopen;
    modify.control = QStringLiteral("btnUpdate");
    modify.caption = QStringLiteral("修改&E");
    modify.right = QStringLiteral("XR");
    modify.mode = QLatin1Char('E');
    modify.gate = C::ShownEnabled;
    C browse;
    browse.kind = C::Reopen;
    browse.control = QStringLiteral("NViewRec");
    browse.caption = QStringLiteral("浏览病历处方");
    browse.mode = QLatin1Char('0');
    C print;
    print.control = QStringLiteral("btnPrint");
    print.caption = QStringLiteral("打印处方&P");
    print.run = [this] {
        hooks::reports::OpenPrintDlg(QStringLiteral("处方"), QString(), currentValue(QStringLiteral("RecMedi_No")), QString(),
                                     QLatin1Char('V'));
        return true;
    };
    C del;
    del.kind = C::Delete;
    del.control = QStringLiteral("NDel");
    del.caption = QStringLiteral("删除当前病历处方");
    del.right = QStringLiteral("XS");
    // Asks less than the modify command's gate: UpdateCommandStates switches btnUpdate on and off
    // with the rows but leaves NDel alone, and pick mode hides NDel.
    del.gate = C::Shown;
    del.run = [this] { return deleteRecord(); };
    addCommands({modify, browse, print, del});
}

// Returns false when the user declines, otherwise whatever DeleteRecRecipe reports.
bool TRecRecipeQry_F::deleteRecord()
{
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除本病历处方单据吗？严重警告！删除的数据将永久丢失，不能恢复！")) != IDYES)
        return false;
    // Only the unit, the four document numbers, the client's name and the address are filled in.
    // Texts and lines keep the draft's defaults, so the delete cannot take them from this draft.
    RecRecipeDraft d;
    d.ComUnit_ID = TDBVarUnit::CurComUnit_ID;
    d.RecMedi_No = currentValue(QStringLiteral("RecMedi_No"));
    d.Recipe_No = currentValue(QStringLiteral("Recipe_No"));
    d.wRecipe_No = currentValue(QStringLiteral("wRecipe_No"));
    d.Fee_No = currentValue(QStringLiteral("Fee_No"));
    d.Client_Name = currentValue(QStringLiteral("Client_Name"));
    d.Post_Addr = currentValue(QStringLiteral("Post_Addr"));
    return DeleteRecRecipe(d);
}

// One menu serves three grids, so its handlers read m_menuGrid when they run, not when they are
// built. Capturing a grid here instead would tie the entry to that grid for good.
void TRecRecipeQry_F::buildDetailMenu()
{
    pmDetail = new QMenu(this);
    pmDetail->setObjectName(QStringLiteral("pmDetail"));
    const auto line = [this](const char* field) { return shared::FocusedText(m_menuGrid, field); };
    // Wraps a handler so that it does nothing when the current detail grid has no focused line,
    // for example when the record has no Western prescription.
    const auto onLine = [this](std::function<void()> run) {
        return [this, run] {
            if (shared::HasFocusedRow(m_menuGrid))
                run();
        };
    };
    const auto add = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& key,
                            std::function<void()> run) { return shared::AddQueryItem(this, menu, name, caption, key, std::move(run)); };
    // Assigned by reference inside the callback below, then copied by value into the aboutToShow
    // handler. The callback therefore has to run during AddGoodsLineMenu, before that connect.
    QAction* recipeHis = nullptr;
    const shared::GoodsLineMenu goodsMenu = shared::AddGoodsLineMenu(
        this, pmDetail, {"NStock", "NGoods", QString(), "NHis"},
        [this, line]() -> std::optional<shared::GoodsLine> {
            if (!shared::HasFocusedRow(m_menuGrid))
                return std::nullopt;
            // A fee line is named without its pattern.
            return shared::GoodsLine{line("Material_ID"), line("Material_Name"),
                                     m_menuGrid == dxDBGrid4 ? QString() : line("Material_Pattern")};
        },
        [&](QMenu* his) {
            recipeHis = add(his, "NRecipeHis", QStringLiteral("处方历史"), {}, onLine([this, line] {
                                const QString id = line("Material_ID"), name = line("Material_Name");
                                if (m_menuGrid == dxDBGrid2)
                                    shared::ShowCnRecipeHis(id, name);
                                else if (m_menuGrid == dxDBGrid4)
                                    shared::ShowRecipeFeeHis(id, name);
                                else
                                    shared::ShowWestRecipeHis(id, name);
                            }));
        });
    pmDetail->addSeparator();
    add(pmDetail, "NViewAllField2", QStringLiteral("显示所有列"), {}, [this] { TMVarsGrid::ViewAllField(m_menuGrid); });
    add(pmDetail, "NSaveExcel2", QStringLiteral("存成 EXCEL 文件"), {}, [this] {
        const QString name = m_menuGrid == dxDBGrid2   ? QStringLiteral("中医处方列表")
                             : m_menuGrid == dxDBGrid4 ? QStringLiteral("处方费用列表")
                                                       : QStringLiteral("西医处方列表");
        shared::SaveGridToExcel(this, m_menuGrid, name, name);
    });
    // Captions are set afresh at each opening because the previous one may have been for another
    // grid: a fee line offers service items where a medicine line offers the goods dictionary.
    connect(pmDetail, &QMenu::aboutToShow, this, [this, goods = goodsMenu.goods, recipeHis] {
        const bool fee = m_menuGrid == dxDBGrid4;
        goods->setText(fee ? QStringLiteral("服务项目") : SysPara.GoodsTitle + QStringLiteral("字典"));
        recipeHis->setText(m_menuGrid == dxDBGrid2 ? QStringLiteral("中医处方历史")
                           : fee                   ? QStringLiteral("处方费用历史")
                                                   : QStringLiteral("西医处方历史"));
    });
    // Gives the menu's shortcuts a valid grid before any detail grid has had the focus.
    m_menuGrid = dxDBGrid2;
    for (TDataGrid* grid : {dxDBGrid2, dxDBGrid3, dxDBGrid4}) {
        QTableView* view = grid->view();
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this, [this, grid, view](const QPoint& at) {
            // Must come before popup, which emits aboutToShow, where the captions are chosen from
            // m_menuGrid.
            m_menuGrid = grid;
            pmDetail->popup(view->viewport()->mapToGlobal(at));
        });
        view->installEventFilter(this);
    }
}

// Leaves the states as they are while no query is open. The detail menu's items depend here on the
// record list having rows, not on the detail grids; a missing detail line is caught when the item
// runs.
void TRecRecipeQry_F::UpdateCommandStates()
{
    if (!query()->isOpen())
        return;
    const bool rows = !query()->isEmpty();
    btnUpdate->setEnabled(rows);
    btnPrint->setEnabled(rows);
    for (const char* name : {"NViewRec", "NOutHis", "NStock", "NGoods", "NInHis", "NInOutHis", "NRecipeHis"})
        item(QString::fromLatin1(name)).setEnabled(rows);
}

// Completes the lines of the focused record after the base has handled the Chinese ones. Each grid
// has its own key: a record with wRecipe_No W5 and Fee_No F8 opens the Western grid with W5 and
// the fee grid with F8, both within the current unit.
void TRecRecipeQry_F::LinesShown()
{
    const std::pair<TDataGrid*, const char*> others[] = {{dxDBGrid3, "wRecipe_No"}, {dxDBGrid4, "Fee_No"}};
    for (const auto& [grid, key] : others)
        grid->model()->open(RecDetailSql(grid == dxDBGrid3 ? RecDetail::Western : RecDetail::Fee),
                            {currentDocument(QString::fromLatin1(key)), TDBVarUnit::CurComUnit_ID});
}

// The counterpart of LinesShown: a grid opened there must be closed here, or it would go on
// showing the previous record's lines.
void TRecRecipeQry_F::LinesClosed()
{
    dxDBGrid3->model()->close();
    dxDBGrid4->model()->close();
}

bool TRecRecipeQry_F::eventFilter(QObject* watched, QEvent* event)
{
    // A click or key on a detail grid points its menu (and F3) at that grid.
    for (TDataGrid* grid : {dxDBGrid2, dxDBGrid3, dxDBGrid4})
        if (grid && watched == grid->view() && event->type() == QEvent::FocusIn)
            m_menuGrid = grid;
    if (event->type() == QEvent::KeyPress
        && (watched == eLeaguer_Card || watched == eClient_Name || watched == eClient_Abbr)) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            TMVarsForms::FocusNext(static_cast<QWidget*>(watched));
            // Consumes Enter, so the key does not also reach the edit box.
            return true;
        }
        // The name box moves through the list.
        if (watched == eClient_Name && isNavigationKey(k->key())) {
            // A fresh event is sent to the list while the focus stays in the name box, so the user
            // can move through the records and go on typing. sendEvent delivers at once and takes
            // no ownership, so a local event is enough.
            QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers());
            QApplication::sendEvent(dxDBGrid1->view(), &copy);
            return true;
        }
    }
    return TDocLinesQueryForm::eventFilter(watched, event);
}

void TRecRecipeQry_F::ShowAsHistoryPick()
{
    // This mode makes a double click offer to hand the record back instead of opening it for
    // modification.
    OpenMode = QLatin1Char('C');
    pQry->hide();
    item(QStringLiteral("NDel")).setVisible(false);
    pClientSel->show();
}

// Replaces the list's statement with one for a single criterion in the current unit. It runs at
// each text change while the filter is on; if the open fails, the command states stay as they
// were.
void TRecRecipeQry_F::FilterRecords(RecHisPick which, const QString& text)
{
    const shared::SqlTerm s = RecHisPickSql(which, text, TDBVarUnit::CurComUnit_ID);
    if (query()->open(s.sql, s.values))
        UpdateCommandStates();
}

// Shared by both hand-back buttons and the double click. The state of btnGetRecipe decides for
// either action, so disabling that button also blocks handing back with 'H'.
void TRecRecipeQry_F::HandBack(QChar action)
{
    if (btnGetRecipe->isHidden() || !btnGetRecipe->isEnabled())
        return;
    if (!hasRow()) {
        TMVarsMsg::ShowWarning(QStringLiteral("请查询出记录后再回带!"));
        return;
    }
    // Store the choice before closing: the close ends the modal run in PickRecRecipeHis, which
    // then reads these two members.
    ChosenNo = currentValue(QStringLiteral("RecMedi_No"));
    ChosenAction = action;
    close();
}

void TRecRecipeQry_F::RecordDoubleClicked()
{
    if (OpenMode == u'C') {
        if (TMVarsMsg::AskYesNo(QStringLiteral("确实要回带当前处方吗？")) == IDYES)
            HandBack(QLatin1Char('A'));
        return;
    }
    // Goes through the command, not straight to the reopener, so that a double click is subject to
    // the same right and gate as the button.
    runCommand(QStringLiteral("btnUpdate"));
}

// Returns the chosen record number, or an empty one when the window is closed without handing
// back. The action parameter is overwritten in both cases, so test the number first.
QString PickRecRecipeHis(const QString& name, QChar& action)
{
    TMVarsForms::NewFormTitle = QStringLiteral("病历处方历史查询");
    // The window also has a parent, but the pointer destroys it on return, and Qt then removes it
    // from that parent. Read the results before leaving the function.
    std::unique_ptr<TRecRecipeQry_F> w(new TRecRecipeQry_F(FormRegistry::ownerWindow()));
    w->setWindowFlag(Qt::Window);
    w->LoadLayouts({QStringLiteral("dxDBGrid1"), QStringLiteral("dxDBGrid2"), QStringLiteral("dxDBGrid3"),
                    QStringLiteral("dxDBGrid4")});
    TMVarsForms::SetupFormLook(w.get());
    const int width = shared::LauncherScreenWidth();
    w->resize(width, w->height());
    // Halves what the fee panel leaves and takes off 10. With a width of 1280 and a fee panel of
    // 260 this gives 1020 / 2 - 10 = 500. Halves round to the even number in the default rounding
    // mode: a width of 1025 gives 372.5 and so 372.
    w->pCn->setFixedWidth(int(std::nearbyint((width - w->pFee->width()) / 2.0 - 10)));
    w->ApplyColumnVisibility();
    w->ShowAsHistoryPick();
    // Must precede setText below, whose textChanged signal then runs the first query. An empty
    // name changes nothing in the still empty box, so no signal comes and no query is run by it.
    w->NameFilterOn = true;
    w->eClient_Name->setText(name);
    FormRegistry::runModal(w.get());
    // Makes sure index 0 exists before it is assigned below; entries after the first are left
    // untouched.
    if (CodeResult.crFields.isEmpty())
        CodeResult.crFields.append(QString());
    CodeResult.crFields[0] = w->ChosenNo;
    CodeResult.crAction = w->ChosenAction;
    action = w->ChosenAction;
    return w->ChosenNo;
}

} // namespace clinic
