/*
 * Runs a modal dialog with two grids: the goods that a filter finds, and below them the print list
 * kept in the database. The constructor builds the controls, connects the handlers and only then
 * fills the class boxes and opens both queries. Search() reads the filter from the controls at
 * each openSearch, so only the stock switch m_stock is kept between searches. Handlers that change
 * the list save through the labellist functions and then call RefreshLabelList, which re-reads it
 * and focuses the last row; one that wants another row calls goToListRow afterwards.
 */
#include "printing/labels/tprintlblsel_f.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/reports.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/classboxes.h"
#include "shared/pickers/goodspickers.h"

namespace printing {

namespace {

bool lblSelYes(const QString& v) { return v == QLatin1String("Y"); }
bool lblSelFourDir() { return lblSelYes(SysPara.FourDir); }
bool lblSelGenShown() { return SysPara.EditionNo == '1' || SysPara.EditionNo == '3' || SysPara.EditionNo == '5'; }

struct LblSelColumn {
    const char* field;
    const char* caption;  // nullptr: set from the parameters
};

// Both grids' goods columns, in order.
const LblSelColumn kLblSelColumns[] = {
    {"Material_ID", nullptr},       {"Material_Name", nullptr},        {"Gen_Name", "通用名"},
    {"SelfDef_No", "自设编号"},     {"Material_Pattern", "规格型号"},  {"MaterialUnit_Name", "单位"},
    {"Create_Addr", "产地"},        {"M_Abbr", "简码"},                {"Retail_Price", "零售价"},
    {"Bar_No", "条形码"},           {"Ware_No", "柜组/货位"},          {"MaterialBigType_Name", "大类"},
    {"MidType_Name", "中类"},       {"MaterialTinyType_Name", "小类"}, {"Gen_Abbr", "通用名简码"},
};

// Adds the columns in table order, so a caller places its own around them: RowNo goes before them
// in the print list, mRemain_Num after them in the search. The two null captions are built here
// because GoodsTitle is known only at run time.
void lblSelColumns(TDataGrid* grid)
{
    for (const LblSelColumn& c : kLblSelColumns) {
        const QString field = QString::fromLatin1(c.field);
        QString caption = c.caption ? QString::fromUtf8(c.caption) : QString();
        if (field == QLatin1String("Material_ID"))
            caption = SysPara.GoodsTitle + QStringLiteral("编号");
        else if (field == QLatin1String("Material_Name"))
            caption = SysPara.GoodsTitle + QStringLiteral("名称");
        grid->addColumn(field, caption, field == QLatin1String("Material_Name") ? 160 : 80);
    }
}

// The first row whose field reads the text (trimmed); -1 when none.
int lblSelRowOf(const TQueryModel* model, const char* field, const QString& text)
{
    // A field the model lacks gives -1, which fails the loop condition at once, so the function
    // returns -1 without reading a cell.
    const int col = model->fieldIndex(QString::fromLatin1(field));
    for (int r = 0; col >= 0 && r < model->rowCount(); ++r)
        if (model->value(r, col).toString().trimmed() == text)
            return r;
    return -1;
}

// Works on the columns of an open result, so openSearch and RefreshLabelList both call it after
// each open. The price format is set after the general ones.
void lblSelFormats(TQueryModel* model)
{
    TMVarsGrid::SetFieldFormats(model);
    const int price = model->fieldIndex(QStringLiteral("Retail_Price"));
    if (price >= 0)
        model->setDisplayFormat(price, TMVarsFormat::AmtFmtPlain);
}

} // namespace

TPrintLblSel_F::TPrintLblSel_F(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("PrintLblSel_F"));
    setWindowTitle(QStringLiteral("选择打印价签"));
    QSearch = new TQueryModel(this);
    QSearch->setObjectName(QStringLiteral("QSearch"));
    QDest = new TQueryModel(this);
    QDest->setObjectName(QStringLiteral("QDest"));
    const QString goods = SysPara.GoodsTitle;

    auto* root = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    auto* topRow = new QHBoxLayout(top);
    FormBuilder b(top);
    btnAddAll = b.button("btnAddAll", QStringLiteral("全部加入打印列表&A"));
    btnAdd = b.button("btnAdd", QStringLiteral("加入打印列表&I"));
    btnDelAll = b.button("btnDelAll", QStringLiteral("清空打印列表&K"));
    btnDel = b.button("btnDel", QStringLiteral("从列表删除&D"));
    btnSearch = b.button("btnSearch", QStringLiteral("查找&F"));
    btnChangePrice = b.button("btnChangePrice", QStringLiteral("调整价格&C"));
    btnViewRemain = b.button("btnViewRemain", QStringLiteral("显示库存&R"));
    btnPrintPrice = b.button("btnPrintPrice", QStringLiteral("打印价签&P"));
    btnExit = b.button("btnExit", QStringLiteral("返回&X"));
    for (QPushButton* p : {btnAddAll, btnAdd, btnDelAll, btnDel, btnSearch, btnChangePrice, btnViewRemain, btnPrintPrice})
        topRow->addWidget(p);
    topRow->addStretch(1);
    topRow->addWidget(btnExit);
    root->addWidget(top);

    auto* find = new QWidget(this);
    auto* grid = new QGridLayout(find);
    FormBuilder f(find);
    const shared::ClassBoxes classes =
        shared::ClassBoxes::make(f, grid, 0, "eMaterialBigType_Name", "eMidType_Name", "eMaterialTinyType_Name");
    eMaterial_BigType = classes.big;
    eMaterialBigType_Name = classes.bigName;
    eMidType_ID = classes.mid;
    eMidType_Name = classes.midName;
    lMidType_ID = classes.midLabel;
    eMaterial_TinyType = classes.tiny;
    eMaterialTinyType_Name = classes.tinyName;
    grid->addWidget(f.label("lM_Abbr", QStringLiteral("简码")), 1, 0);
    eM_Abbr = f.make<QLineEdit>("eM_Abbr");
    grid->addWidget(eM_Abbr, 1, 1, 1, 3);
    cbNotInList = f.make<QCheckBox>("cbNotInList");
    cbNotInList->setText(QStringLiteral("不显示已在打印列表的") + goods);
    grid->addWidget(cbNotInList, 1, 4, 1, 4);
    cbRemainLarge0 = f.make<QCheckBox>("cbRemainLarge0");
    cbRemainLarge0->setText(QStringLiteral("库存大于0"));
    grid->addWidget(cbRemainLarge0, 1, 8, 1, 2);
    bAppend = f.button("bAppend", QStringLiteral("查询&Q"));
    grid->addWidget(bAppend, 1, 10);
    root->addWidget(find);

    auto* searchTitle = new QLabel(QStringLiteral("待选择列表"), this);
    searchTitle->setObjectName(QStringLiteral("lSearchTitle"));
    root->addWidget(searchTitle);
    dxDBGrid1 = new TDataGrid(QStringLiteral("dxDBGrid1"), this);
    dxDBGrid1->setQueryModel(QSearch);
    lblSelColumns(dxDBGrid1);
    // Hidden at first, because a search without stock carries the catalogue's stored figure in
    // this field. openSearch shows the column only with the computed stock.
    dxDBGrid1->setColumnVisible(dxDBGrid1->addColumn(QStringLiteral("mRemain_Num"), QStringLiteral("库存数"), 77), false);
    // A goods item out of stock stands out once the stock shows.
    dxDBGrid1->setCellTextColor([](int, const QString& field, const QVariant& value) {
        // A null converts to 0.0, so without the isNull test a row with no figure would turn red
        // like one whose stock is 0.
        return field.compare(QLatin1String("mRemain_Num"), Qt::CaseInsensitive) == 0 && !value.isNull()
                       && value.toDouble() == 0
                   ? QColor(Qt::red)
                   : QColor();
    });
    root->addWidget(dxDBGrid1, 1);

    auto* listTitle = new QLabel(QStringLiteral("待打印列表"), this);
    listTitle->setObjectName(QStringLiteral("lListTitle"));
    root->addWidget(listTitle);
    dxDBGrid2 = new TDataGrid(QStringLiteral("dxDBGrid2"), this);
    dxDBGrid2->setQueryModel(QDest);
    dxDBGrid2->addColumn(QStringLiteral("RowNo"), QStringLiteral("行号"), 50);
    lblSelColumns(dxDBGrid2);
    root->addWidget(dxDBGrid2, 1);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    root->addWidget(ProgressBar1);

    // ---- handlers ----
    connect(btnExit, &QPushButton::clicked, this, &TPrintLblSel_F::btnExitClick);
    connect(bAppend, &QPushButton::clicked, this, &TPrintLblSel_F::bAppendClick);
    connect(btnAddAll, &QPushButton::clicked, this, &TPrintLblSel_F::btnAddAllClick);
    connect(btnAdd, &QPushButton::clicked, this, &TPrintLblSel_F::btnAddClick);
    connect(btnDelAll, &QPushButton::clicked, this, &TPrintLblSel_F::btnDelAllClick);
    connect(btnDel, &QPushButton::clicked, this, &TPrintLblSel_F::btnDelClick);
    connect(btnSearch, &QPushButton::clicked, this, &TPrintLblSel_F::btnSearchClick);
    connect(btnChangePrice, &QPushButton::clicked, this, &TPrintLblSel_F::btnChangePriceClick);
    connect(btnViewRemain, &QPushButton::clicked, this, &TPrintLblSel_F::btnViewRemainClick);
    connect(btnPrintPrice, &QPushButton::clicked, this, &TPrintLblSel_F::btnPrintPriceClick);
    // The clicked signal comes from the user and not from setChecked, so code that sets a tick
    // does not start a search.
    connect(cbNotInList, &QCheckBox::clicked, this, &TPrintLblSel_F::cbNotInListClick);
    connect(cbRemainLarge0, &QCheckBox::clicked, this, &TPrintLblSel_F::cbRemainLarge0Click);
    // The buttons are found by object name, which must match what ClassBoxes::make gives them. For
    // a name not found, findChild returns null and connect merely warns, leaving the button dead.
    connect(find->findChild<QToolButton*>(QStringLiteral("eMaterial_BigTypeBtn")), &QToolButton::clicked, this,
            &TPrintLblSel_F::eMaterial_BigTypeBtnClick);
    connect(find->findChild<QToolButton*>(QStringLiteral("eMidType_IDBtn")), &QToolButton::clicked, this,
            &TPrintLblSel_F::eMidType_IDBtnClick);
    connect(find->findChild<QToolButton*>(QStringLiteral("eMaterial_TinyTypeBtn")), &QToolButton::clicked, this,
            &TPrintLblSel_F::eMaterial_TinyTypeBtnClick);
    // textChanged is also raised by setText, not only by typing. pickedClass, the start below and
    // the resetting of lower classes all count on that to keep the name labels in step with the
    // codes.
    connect(eMaterial_BigType, &QLineEdit::textChanged, this, &TPrintLblSel_F::eMaterial_BigTypeChange);
    connect(eMidType_ID, &QLineEdit::textChanged, this, &TPrintLblSel_F::eMidType_IDChange);
    connect(eMaterial_TinyType, &QLineEdit::textChanged, this, &TPrintLblSel_F::eMaterial_TinyTypeChange);
    connect(eM_Abbr, &QLineEdit::textChanged, this, &TPrintLblSel_F::eM_AbbrChange);
    // The handlers take no index from the signal; they act on the grid's focused row, as the
    // buttons do.
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, &TPrintLblSel_F::btnAddClick);
    connect(dxDBGrid2->view(), &QTableView::doubleClicked, this, &TPrintLblSel_F::btnDelClick);

    // ---- start: the first big class of goods that are no service items ----
    const bool fourDir = lblSelFourDir();
    // Has to follow the connections: the text change runs eMaterial_BigTypeChange, which looks up
    // the class name and resets the lower boxes. It has to precede RunSearch, so that the first
    // search is already limited to this class.
    eMaterial_BigType->setText(FirstLabelBigType());
    classes.showMiddle(fourDir);
    ApplyColumnOptions();
    BaseSearchSql = LabelSearchSql(LabelSearch{}).sql;
    RunSearch();
    RefreshLabelList();
    resize(shared::LauncherScreenWidth() - 1, 640);
}

TPrintLblSel_F::~TPrintLblSel_F() = default;

void TPrintLblSel_F::showEvent(QShowEvent* event)
{
    TMVarsForms::SetupFormLook(this);
    QDialog::showEvent(event);
}

// ---- search ----

LabelSearch TPrintLblSel_F::Search() const
{
    LabelSearch s;
    s.big = eMaterial_BigType->text().trimmed();
    s.mid = eMidType_ID->text().trimmed();
    s.tiny = eMaterial_TinyType->text().trimmed();
    // A class counts as named when its label holds text, that is, when the change handler's lookup
    // returned a name for the code. A half-typed code therefore normally leaves the flag false.
    s.bigNamed = !eMaterialBigType_Name->text().isEmpty();
    s.midNamed = !eMidType_Name->text().isEmpty();
    s.tinyNamed = !eMaterialTinyType_Name->text().isEmpty();
    s.abbr = eM_Abbr->text();
    s.stockShown = m_stock;
    // The box keeps its tick while it is hidden. Ticked with the stock shown, it filters; after
    // RunSearch switches the stock off, the same tick is ignored, and it counts again at the next
    // btnViewRemainClick.
    s.remainAbove0 = m_stock && cbRemainLarge0->isChecked();
    s.notInList = cbNotInList->isChecked();
    return s;
}

QString TPrintLblSel_F::SearchFilterSql() const { return LabelSearchFilter(Search()).sql; }

bool TPrintLblSel_F::StockShown() const { return m_stock; }

// The one place that opens the search. m_stock must be set first, because Search() reads it to
// decide whether stock is computed and whether cbRemainLarge0 applies; the column and the box then
// follow the same switch.
void TPrintLblSel_F::openSearch(bool stock)
{
    m_stock = stock;
    OpenLabelSearch(QSearch, Search());
    lblSelFormats(QSearch);
    // Success is judged by the model's state, so a search that did not open and one that found
    // nothing both disable adding and the stock button.
    const bool rows = QSearch->isOpen() && !QSearch->isEmpty();
    for (QPushButton* p : {btnAddAll, btnAdd, btnViewRemain})
        p->setEnabled(rows);
    dxDBGrid1->setColumnVisible(dxDBGrid1->columnIndex(QStringLiteral("mRemain_Num")), stock);
    cbRemainLarge0->setVisible(stock);
}

// Switches the stock off again. A new abbreviation, a picked class, bAppend or cbNotInList
// therefore all return to the search without stock, and btnViewRemain has to be pressed again to
// see it.
void TPrintLblSel_F::RunSearch() { openSearch(false); }

// Finds columns by name, so it must run after both grids have theirs. It reads the parameters and
// the operator's rights at that moment; the constructor calls it once.
void TPrintLblSel_F::ApplyColumnOptions()
{
    const bool gen = lblSelGenShown(), selfDef = lblSelYes(SysPara.SelfDef);
    for (TDataGrid* g : {dxDBGrid1, dxDBGrid2}) {
        for (const char* f : {"Gen_Name", "Gen_Abbr"})
            g->setColumnVisible(g->columnIndex(QString::fromLatin1(f)), gen);
        g->setColumnVisible(g->columnIndex(QStringLiteral("SelfDef_No")), selfDef);
        g->setColumnVisible(g->columnIndex(QStringLiteral("MidType_Name")), lblSelFourDir());
        g->setColumnVisible(g->columnIndex(QStringLiteral("Retail_Price")), CurOperator.Power_P2);
    }
}

// With rows present there is a current row even if the grid has no focus: with 5 rows, a focused
// row of -1 gives 0 and one of 7 gives 4. The check for an empty model keeps the upper bound from
// falling below 0.
int TPrintLblSel_F::SearchRow() const
{
    if (!QSearch->isOpen() || QSearch->isEmpty())
        return -1;
    return qBound(0, dxDBGrid1->focusedRow(), QSearch->rowCount() - 1);
}

int TPrintLblSel_F::ListRow() const
{
    if (!QDest->isOpen() || QDest->isEmpty())
        return -1;
    return qBound(0, dxDBGrid2->focusedRow(), QDest->rowCount() - 1);
}

QString TPrintLblSel_F::ListValue(const char* field) const
{
    const int r = ListRow();
    return r < 0 ? QString() : QDest->value(r, QString::fromLatin1(field)).toString().trimmed();
}

// Goods not found leave the focus where it is, unlike goToListRow, which falls back to the first
// row. The focused column is kept, or column 0 used when there is none.
void TPrintLblSel_F::goToSearchGoods(const QString& goodsId)
{
    if (goodsId.isEmpty() || QSearch->isEmpty())
        return;
    const int r = lblSelRowOf(QSearch, "Material_ID", goodsId);
    if (r >= 0)
        dxDBGrid1->setFocusedCell(r, qMax(0, dxDBGrid1->focusedColumn()));
}

void TPrintLblSel_F::goToListRow(int rowNo)
{
    if (QDest->isEmpty())
        return;
    // A row no longer there: the first.
    dxDBGrid2->setFocusedCell(qMax(0, lblSelRowOf(QDest, "RowNo", QString::number(rowNo))),
                              qMax(0, dxDBGrid2->focusedColumn()));
}

// Focuses the last row, since the list is ordered by RowNo and new rows are numbered on from the
// largest. The buttons are set here too, so emptying or filling the list needs no extra step.
void TPrintLblSel_F::RefreshLabelList()
{
    QDest->open(LabelListSql());
    lblSelFormats(QDest);
    if (!QDest->isEmpty())
        dxDBGrid2->setFocusedCell(QDest->rowCount() - 1, qMax(0, dxDBGrid2->focusedColumn()));
    setListButtons();
}

void TPrintLblSel_F::setListButtons()
{
    const bool rows = QDest->isOpen() && !QDest->isEmpty();
    for (QPushButton* p : {btnDelAll, btnDel, btnSearch, btnPrintPrice, btnChangePrice})
        p->setEnabled(rows);
}

// ---- handlers ----

void TPrintLblSel_F::btnExitClick() { close(); }

void TPrintLblSel_F::bAppendClick() { RunSearch(); }

void TPrintLblSel_F::eMaterial_BigTypeChange()
{
    // Only the labels and the lower boxes change here. A code typed by hand does not search by
    // itself; it takes effect at bAppend or whatever search runs next.
    eMaterialBigType_Name->setText(shared::BigTypeName(eMaterial_BigType->text().trimmed()));
    // A new big class starts its lower levels over; "-" is the middle class of goods without one.
    eMidType_ID->setText(lblSelFourDir() ? QString() : QStringLiteral("-"));
    eMaterial_TinyType->clear();
}

void TPrintLblSel_F::eMidType_IDChange()
{
    eMidType_Name->setText(shared::MidTypeName(eMaterial_BigType->text().trimmed(), eMidType_ID->text().trimmed()));
}

void TPrintLblSel_F::eMaterial_TinyTypeChange()
{
    // Looks the small class up with the codes above it as they stand in the boxes, so code that
    // fills several boxes must set the higher levels first.
    eMaterialTinyType_Name->setText(shared::TinyTypeName(eMaterial_BigType->text().trimmed(), eMidType_ID->text().trimmed(),
                                                      eMaterial_TinyType->text().trimmed(), lblSelFourDir()));
}

// Searches again at each change of the text, and so drops the stock column too. It does nothing
// while no search is open.
void TPrintLblSel_F::eM_AbbrChange()
{
    if (QSearch->isOpen())
        RunSearch();
}

// Shared end of the three class pickers; an empty code changes nothing. setText runs the box's
// change handler before it returns, so names and lower classes are up to date when RunSearch reads
// them. Picking the code already there raises no change but still searches.
void TPrintLblSel_F::pickedClass(QLineEdit* box, const QString& code)
{
    if (code.isEmpty())
        return;
    box->setText(code);
    RunSearch();
    box->setFocus();
}

void TPrintLblSel_F::eMaterial_BigTypeBtnClick()
{
    pickedClass(eMaterial_BigType,
                shared::ClassBoxes{eMaterial_BigType}.pickBig(QStringLiteral(" and MaterialBigType_ID<>'FW' ")));
}

void TPrintLblSel_F::eMidType_IDBtnClick() { pickedClass(eMidType_ID, shared::ClassBoxes{eMaterial_BigType, eMidType_ID}.pickMid()); }

void TPrintLblSel_F::eMaterial_TinyTypeBtnClick()
{
    pickedClass(eMaterial_TinyType,
                shared::ClassBoxes{eMaterial_BigType, eMidType_ID, eMaterial_TinyType}.pickTiny(lblSelFourDir()));
}

void TPrintLblSel_F::btnAddClick()
{
    const int row = SearchRow();
    if (row < 0)
        return;
    const QString id = QSearch->value(row, QStringLiteral("Material_ID")).toString().trimmed();
    bool listed = false;
    // listed has a meaning only when the read succeeded, so a failure ends here rather than being
    // taken for "not in the list". Goods already listed may be added a second time, after a
    // question.
    if (!LabelListed(id, listed))
        return;
    if (listed
        && TMVarsMsg::AskYesNo(QStringLiteral("此") + SysPara.GoodsTitle + QStringLiteral("已在打印列表了，还要加入吗？")) != IDYES)
        return;
    int rowNo = 0;
    if (!AddLabels({id}, rowNo))
        return;
    RefreshLabelList();
    // The list is shared, so its last row may by now be another workstation's. The row is found by
    // the number that AddLabels returned.
    goToListRow(rowNo);
    if (cbNotInList->isChecked()) {
        // The added goods item leaves the search: stand on the one that followed it.
        const int next = row + 1 < QSearch->rowCount() ? row + 1 : row - 1;
        // The number is read from the old result, because RunSearch replaces the rows. With 10
        // rows and row 4 added, the goods of row 5 are remembered and found again wherever they
        // then stand; for row 9 it is row 8. A sole row gives next = -1 and an empty number, which
        // goToSearchGoods ignores.
        const QString nextId = next >= 0 ? QSearch->value(next, QStringLiteral("Material_ID")).toString().trimmed() : QString();
        RunSearch();
        goToSearchGoods(nextId);
    }
}

// Takes the goods from the rows the search has loaded, without querying again, so a change in the
// boxes that has not been searched yet does not count. Goods already in the list are left to
// AddUnlistedLabels to skip.
void TPrintLblSel_F::btnAddAllClick()
{
    if (SearchRow() < 0 || TMVarsMsg::AskYesNo(QStringLiteral("确实要全部加入打印列表吗？")) != IDYES)
        return;
    QStringList goods;
    goods.reserve(QSearch->rowCount());
    const int idCol = QSearch->fieldIndex(QStringLiteral("Material_ID"));
    for (int r = 0; r < QSearch->rowCount(); ++r)
        goods << QSearch->value(r, idCol).toString().trimmed();
    // Override cursors stack, so this call needs exactly one restore; no return may be placed
    // between the two.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ProgressBar1->setValue(0);
    ProgressBar1->setVisible(true);
    int added = 0, last = 0;
    const bool ok = AddUnlistedLabels(goods, added, last);
    ProgressBar1->setValue(100);
    ProgressBar1->setVisible(false);
    QApplication::restoreOverrideCursor();
    // A failed save adds nothing, so the grid still matches what it showed and keeps its focus.
    if (ok)
        RefreshLabelList();
}

void TPrintLblSel_F::btnDelClick()
{
    const int row = ListRow();
    if (row < 0)
        return;
    if (TMVarsMsg::AskWarning(QStringLiteral("确实要将当前") + SysPara.GoodsTitle + QStringLiteral("从打印列表中删除吗？")) != IDYES)
        return;
    if (!RemoveLabel(QDest->value(row, QStringLiteral("RowNo")).toInt()))
        return;
    // QDest still holds the rows from before the removal, so the following row can be read from it
    // until RefreshLabelList. With rows 3, 4 and 5 and row 4 removed, next is 5; after removing
    // the last row it is -1, and goToListRow goes to the first.
    const int next = row + 1 < QDest->rowCount() ? QDest->value(row + 1, QStringLiteral("RowNo")).toInt() : -1;
    RefreshLabelList();
    goToListRow(next);
    setListButtons();
}

// Empties the whole list in the database, so rows added by other workstations since the last
// refresh go as well, although they were not on screen.
void TPrintLblSel_F::btnDelAllClick()
{
    if (TMVarsMsg::AskWarning(QStringLiteral("确实要清空打印列表吗？")) != IDYES)
        return;
    if (!ClearLabels())
        return;
    RefreshLabelList();
}

// Looks in the print list, not in the search grid: the user picks goods, and the focus moves to
// their first row there. Goods that are not listed leave the focus unchanged. The picker's
// condition drops numbers whose first two characters are FW, so FW0012 is not offered.
void TPrintLblSel_F::btnSearchClick()
{
    const PickedRow picked = shared::PickGoods(
        QString(), QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
                       + QStringLiteral(")<>'FW' "),
        QLatin1Char('M'));
    const QString id = picked ? picked.text(QStringLiteral("Material_ID")) : QString();
    if (id.isEmpty() || QDest->isEmpty())
        return;
    const int r = lblSelRowOf(QDest, "Material_ID", id);
    if (r >= 0)
        dxDBGrid2->setFocusedCell(r, qMax(0, dxDBGrid2->focusedColumn()));
}

void TPrintLblSel_F::btnChangePriceClick()
{
    const int row = ListRow();
    if (row < 0)
        return;
    const QString id = ListValue("Material_ID");
    const int rowNo = QDest->value(row, QStringLiteral("RowNo")).toInt();
    // DocSaved is shared and may still be true from an earlier save, so it is cleared before the
    // editor opens and read after it returns. Without this, a cancelled edit could pass for a
    // saved one.
    TDBVarUnit::DocSaved = false;
    hooks::masterdata::EditGoods(QLatin1Char('J'), QStringLiteral(" and Material_ID=") + SQLLang.Quote(id) + QLatin1Char(' '),
                                 QLatin1Char('M'));
    if (!TDBVarUnit::DocSaved)
        return;
    // Re-reading moves the focus to the last row; the row number taken before the edit brings it
    // back to the same label, even when the goods stand in the list twice.
    RefreshLabelList();
    goToListRow(rowNo);
}

void TPrintLblSel_F::btnViewRemainClick()
{
    if (SearchRow() < 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    openSearch(true);
    QApplication::restoreOverrideCursor();
}

void TPrintLblSel_F::btnPrintPriceClick()
{
    if (ListRow() < 0)
        return;
    // Hands over the list's statement rather than the rows in QDest, together with the goods
    // number of the current row.
    hooks::reports::OpenPrintDlg(QStringLiteral("价签"), LabelListSql(), ListValue("Material_ID"), QString(), QLatin1Char('V'));
}

void TPrintLblSel_F::cbNotInListClick() { RunSearch(); }

// Stays with the stock search: RunSearch would switch the stock off, ignore the tick just set and
// hide this very box.
void TPrintLblSel_F::cbRemainLarge0Click() { openSearch(true); }

// Creates the window by its registered name, so registerPrintLblSel must have run before; without
// a window it returns quietly. The window is deleted here, after the modal run ends, and must not
// delete itself on close.
void ShowPriceLabelList(const QString&)
{
    QWidget* w = FormRegistry::create(QStringLiteral("TPrintLblSel_F"), FormRegistry::ownerWindow());
    if (!w)
        return;
    w->setWindowTitle(QStringLiteral("选择打印价签"));
    FormRegistry::runModal(w);
    delete w;
}

// Makes the window available both by form name and through the reports hook, so callers can open
// it without including its header.
void registerPrintLblSel()
{
    FormRegistry::registerForm(QStringLiteral("TPrintLblSel_F"), [](QWidget* owner) { return new TPrintLblSel_F(owner); });
    hooks::reports::ShowPriceLabelList.set(&ShowPriceLabelList);
}

} // namespace printing
