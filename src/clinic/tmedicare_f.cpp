/*
 * Lets a user record the care inspection of stored goods, one grid line per batch. A list starts
 * from a whole store, a chosen kind of goods, a stock-in document or lines picked one by one, and
 * BeginList puts the form into entry for all of them. Mode is 'A' for a new document, 'E' for
 * changing a saved one and '0' for idle; ListFlag is 'Y' for a ready-made list and 'N' for
 * line-by-line entry. Together they decide which cells can be reached. Checking and saving both
 * work on Draft(), a snapshot of the controls and grid, while LoadCare fills the same grid from a
 * saved document.
 */
#include "clinic/tmedicare_f.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <algorithm>
#include <iterator>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar.h"
#include "core/coderesult.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_setup.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/fieldchoices.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/histories.h"

namespace clinic {

using shared::CellAlign;
using shared::DocLine;
using shared::LineColumn;
using shared::LineRole;

namespace {

// The test is exact: a lower-case "y", a padded "Y " or an empty setting all count as no.
bool careYes(const QString& v) { return v == QLatin1String("Y"); }

// The fragment begins with " and " and ends with a blank, so it can only follow an existing
// condition, and further fragments can be appended to it directly.
QString careUnitCondition()
{
    return QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(DBVar->CurComUnit_ID) + QLatin1Char(' ');
}

// Keeps goods whose code starts with FW out of the batch picker: "FW001" is dropped, "F1W02"
// stays. btnAddBigClick applies the same exclusion to the big types.
QString careNoServiceItems()
{
    return QStringLiteral(" and substring(") + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")<>'FW' ");
}

// PickBatchForRow presets this in all three result cells, so only a deviation needs typing.
const QString kPassed = QStringLiteral("合格");

// The cells of the inspection, typed freely.
bool inspectionCell(LineRole r)
{
    // CellSelectable and KeyAccepted both rely on this list, so a role added here becomes
    // reachable and typable at once.
    return r == LineRole::FaceQuali || r == LineRole::OtherQuali || r == LineRole::DoDesc || r == LineRole::CareMan
           || r == LineRole::CheckMan || r == LineRole::RowRemark;
}

} // namespace

// The head and bottom controls are made first because ctl and the connections further down take
// their pointers. The enabled states are set after FormCreate, so that they have the last word
// when the window opens.
TMediCare_F::TMediCare_F(QWidget* parent)
    : TDocEntryForm(
          [] {
              shared::DocEntryDeclaration d;
              d.formClass = QStringLiteral("TMediCare_F");
              d.openKey = QStringLiteral("MediCare_F");
              d.iniSection = QStringLiteral("MediCare");
              d.copyPreviousLine = false;
              d.remainPicker = false;
              d.pasteItem = false;
              return d;
          }(),
          parent)
{
    setWindowTitle(QStringLiteral("药品养护"));
    FormBuilder h(pHead, headGrid());
    eCare_Date = h.dateEdit("eCare_Date", QStringLiteral("检查日期"), -1);
    eCare_Date->setEnabled(false);
    eCare_No = h.lineEdit("eCare_No", QStringLiteral("养护单号"), 0, 15);
    eCare_No->setReadOnly(true);
    eCare_No->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    eStorePos_ID = h.lineEdit("eStorePos_ID", QStringLiteral("仓 库"), 0, 8);
    eStorePos_Name = h.make<QLineEdit>("eStorePos_Name", -1);
    eStorePos_Name->setReadOnly(true);
    headGrid()->addWidget(eStorePos_Name, h.row(), 1);
    cbOprToCareMan = h.checkBox("cbOprToCareMan", QStringLiteral("养护员默认为登录人"), -1);
    lBigType = new QLabel(pHead);
    lBigType->setObjectName(QStringLiteral("lBigType"));
    lBigType->setStyleSheet(QStringLiteral("color: blue"));
    SetControlTag(lBigType, -1);
    lBigType->setVisible(false);
    headGrid()->addWidget(lBigType, h.row() + 1, 1);

    FormBuilder b(pBottom, bottomGrid());
    eRemark = b.make<QLineEdit>("eRemark");
    eRemark->setMaxLength(200);
    bottomGrid()->addWidget(b.label("lRemark", QStringLiteral("说    明")), 1, 0);
    bottomGrid()->addWidget(eRemark, 1, 1, 1, 3);
    eSumCare_Num = AddTotalBox("eSumCare_Num", "lSumCare_Num", QStringLiteral("库存数合计"), 0);
    SetControlTag(eSumCare_Num, -1);

    ctl.number = eCare_No;
    ctl.numberLabel = QStringLiteral("养护单号");
    ctl.docDate = eCare_Date;
    buildCommands();
    FormCreate();

    StringGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    eCare_Date->setEnabled(false);
    // A workstation that has never stored the choice starts unticked, through the default "N".
    // SaveCareManOption writes the same key back.
    cbOprToCareMan->setChecked(careYes(TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("OprToCareMan"),
                                                              QStringLiteral("N"))));
    // The window opens idle: grid and store stay shut until a list command has picked a store, and
    // EnableListChoice(true) also switches off OK, insert and delete.
    btnPrintChk->setEnabled(false);
    StringGrid1->setEnabled(false);
    eStorePos_ID->setEnabled(false);
    EnableListChoice(true);
    // The name follows every change of the code, whether typed or set by BeginList or LoadCare, so
    // those never set the name themselves. Each change costs one query.
    connect(eStorePos_ID, &QLineEdit::textChanged, this, [this](const QString& code) {
        eStorePos_Name->setText(TMVarsSql::SqlText(
            QStringLiteral("select StorePos_Name from aStorePos where StorePos_ID=? and ComUnit_ID=?"),
            {code.trimmed(), DBVar->CurComUnit_ID}).trimmed());
    });
    // The number depends on the date, but only a new document may be renumbered; one opened for
    // change keeps its own. LoadCare sets the date before the number, so the saved number is what
    // remains on show.
    connect(eCare_Date, &QDateEdit::dateChanged, this, [this] {
        if (Mode == u'A')
            ShowNextNumber();
    });
    // BeginList disables the store box, and a disabled box cannot take the focus, so while a list
    // is open the focus goes to the number box instead.
    connect(eCare_Date, &QDateEdit::editingFinished, this, [this] {
        if (eStorePos_ID->isEnabled())
            eStorePos_ID->setFocus();
        else
            eCare_No->setFocus();
    });
    // After a mouse button the bar-code column shows only with the scanner.
    connect(StringGrid1, &QTableWidget::cellClicked, this, [this] {
        if (col(LineRole::BarNo) >= 0)
            StringGrid1->setColumnHidden(col(LineRole::BarNo), !careYes(SysPara.ScanBar));
    });
}

// Fits the inherited button bar to this document. Positions are looked up from the neighbouring
// button rather than fixed, so the order holds if the bar gains other buttons. The cast relies on
// Panel1 having a horizontal box layout.
void TMediCare_F::buildCommands()
{
    btnAdd->setText(QStringLiteral("单个养护&A"));
    btnQry->setText(QStringLiteral("查询/修改&Q"));
    for (QWidget* gone : std::initializer_list<QWidget*>{btnBill, btnPrint, btnCacu})
        gone->setVisible(false);
    auto* bar = static_cast<QHBoxLayout*>(Panel1->layout());
    int at = bar->indexOf(btnAdd);
    // Inserting at btnAdd's own position pushes btnAdd to the right. With btnAdd at 2, the two
    // buttons and the kind box take 2, 3 and 4 and btnAdd ends at 5; the next lookup then gives 6,
    // just behind it.
    const auto place = [&](QPushButton*& b, const char* name, const QString& caption) {
        b = MakeBarButton(Panel1, name, caption);
        bar->insertWidget(at++, b);
    };
    place(btnAddBat, "btnAddBat", QStringLiteral("整库选择&B"));
    place(btnAddBig, "btnAddBig", QStringLiteral("大类选择&D"));
    eSelKind = new QComboBox(Panel1);
    eSelKind->setObjectName(QStringLiteral("eSelKind"));
    SetControlTag(eSelKind, -1);
    // The order matters: eSelKindChosen works by these positions, 0 being the prompt and 2 the
    // yes/no question.
    eSelKind->addItems({QStringLiteral("按分类选择..."), QStringLiteral("药品分类"), QStringLiteral("是否OTC"),
                        QStringLiteral("商品分类"), QStringLiteral("自设分类")});
    bar->insertWidget(at++, eSelKind);
    at = bar->indexOf(btnAdd) + 1;
    place(btnLoadFromIn, "btnLoadFromIn", QStringLiteral("从入库单导入&1"));
    at = bar->indexOf(btnQry) + 1;
    place(btnPrintChk, "btnPrintChk", QStringLiteral("打印清单"));

    // Passing null for receiver and slot drops every connection of the signal, so this must run
    // before the connects below or it would remove those too. Without it one click would run the
    // inherited handler as well as the one here.
    disconnect(btnAdd, &QPushButton::clicked, nullptr, nullptr);
    disconnect(btnCancel, &QPushButton::clicked, nullptr, nullptr);
    disconnect(btnDelete, &QPushButton::clicked, nullptr, nullptr);
    connect(btnAdd, &QPushButton::clicked, this, &TMediCare_F::btnAddCareClick);
    connect(btnAddBat, &QPushButton::clicked, this, &TMediCare_F::btnAddBatClick);
    connect(btnAddBig, &QPushButton::clicked, this, &TMediCare_F::btnAddBigClick);
    // activated fires only on a choice by the user, so putting the box back to its prompt in code
    // does not call the handler again.
    connect(eSelKind, &QComboBox::activated, this, &TMediCare_F::eSelKindChosen);
    connect(btnLoadFromIn, &QPushButton::clicked, this, &TMediCare_F::btnLoadFromInClick);
    connect(btnCancel, &QPushButton::clicked, this, &TMediCare_F::cancelClick);
    connect(btnDelete, &QPushButton::clicked, this, &TMediCare_F::btnDeleteClick);
    connect(btnPrintChk, &QPushButton::clicked, this, &TMediCare_F::btnPrintChkClick);

    // The grid menu: stock, the four histories, locate, insert, delete.
    PopupMenu1->removeAction(NSelByType);
    // The entries are found by object name, and one that does not exist is passed over.
    for (const char* gone : {"NPaste", "NCopyToBoard", "NSetColWidth"})
        if (auto* a = PopupMenu1->findChild<QAction*>(QLatin1String(gone)))
            PopupMenu1->removeAction(a);
    UseStockCountHistory();
}

// The order here is the order on screen: entry i sits in grid column i + 1, as column 0 carries
// the row number. Columns marked never are hidden but still hold data, and LineKey must stay,
// because an empty one is how a line not yet saved is told from a saved one.
QList<LineColumn> TMediCare_F::LineColumns() const
{
    const auto t = [](const char* s) { return QString::fromUtf8(s); };
    const auto never = [] { return false; };
    return {
        {LineRole::BarNo, t("条码号"), QStringLiteral("iBar_No"), QStringLiteral("Bar_No"), CellAlign::Left, Qt::blue, never},
        {LineRole::GoodsId, SysPara.GoodsTitle + t("编号"), QStringLiteral("iID"), QStringLiteral("Material_ID"), CellAlign::Left,
         Qt::darkGreen},
        {LineRole::GenName, t("通用名称"), QStringLiteral("iGen_Name"), QStringLiteral("Gen_Name"), CellAlign::Left, Qt::darkGreen},
        {LineRole::GoodsName, t("商品名称"), QStringLiteral("iName"), QStringLiteral("Material_Name"), CellAlign::Left, Qt::darkGreen},
        {LineRole::Pattern, t("规格型号"), QStringLiteral("iPattern"), QStringLiteral("Material_Pattern"), CellAlign::Left,
         Qt::darkGreen},
        {LineRole::Unit, t("单位"), QStringLiteral("iUnit"), QStringLiteral("MaterialUnit_Name"), CellAlign::Centre, Qt::darkGreen},
        {LineRole::Origin, SysPara.OriginTitle, QStringLiteral("iCreate_Addr"), QStringLiteral("Create_Addr"), CellAlign::Left,
         Qt::darkGreen, [] { return careYes(SysPara.ViewCreate_Addr); }},
        {LineRole::BatchNo, t("批号"), QStringLiteral("iBatch_No"), QStringLiteral("Batch_No"), CellAlign::Left, Qt::blue},
        {LineRole::ValidDate, t("有效期至"), QStringLiteral("iValid_Date"), QStringLiteral("Valid_Date")},
        {LineRole::RemainNum, t("本期库存数"), QStringLiteral("iCare_Num"), QStringLiteral("Care_Num"), CellAlign::Right, Qt::red},
        {LineRole::FaceQuali, t("外观质量"), QStringLiteral("iFace_Quali"), QStringLiteral("Face_Quali")},
        {LineRole::OtherQuali, t("其他质量问题"), QStringLiteral("iOther_Quali"), QStringLiteral("Other_Quali")},
        {LineRole::DoDesc, t("处理结果"), QStringLiteral("iDo_Desc"), QStringLiteral("Do_Desc")},
        {LineRole::CareMan, t("养护员"), QStringLiteral("iCare_Man"), QStringLiteral("Care_Man")},
        {LineRole::CheckMan, t("检查人"), QStringLiteral("iCheck_Man"), QStringLiteral("Check_Man")},
        {LineRole::RowRemark, t("备　注"), QStringLiteral("iRow_Remark"), QStringLiteral("Row_Remark")},
        {LineRole::LineKey, t("序号"), QString(), QStringLiteral("ListNo"), CellAlign::Left, Qt::black, never},
    };
}

// ---- the document as data ----

MediCareDraft TMediCare_F::Draft() const
{
    // Everything the check and the save need is copied here, so neither has to touch a control.
    // inputDate is the system date, separate from the inspection date in the head.
    MediCareDraft d;
    d.mode = Mode;
    d.unit = DBVar->CurComUnit_ID;
    d.careNo = eCare_No->text().trimmed();
    d.careDate = eCare_Date->date();
    d.store = eStorePos_ID->text().trimmed();
    d.storeName = eStorePos_Name->text().trimmed();
    d.remark = eRemark->text();
    d.inputDate = TMVarsFormat::SysDate;
    d.goodsWord = SysPara.GoodsTitle;
    const int remarkCol = col(LineRole::RowRemark);
    // A column dragged to zero width is not flagged as hidden, so the width is tested as well; the
    // remark counts as shown only if the user can see it.
    d.remarkShown = remarkCol >= 0 && !StringGrid1->isColumnHidden(remarkCol) && StringGrid1->columnWidth(remarkCol) >= 1;
    d.lines = ReadLines();
    return d;
}

void TMediCare_F::ShowLines(const shared::DocLines& lines)
{
    // Keeps the grid's own signals quiet while the rows are torn down and rebuilt, so no handler
    // reads a half-filled grid.
    const QSignalBlocker quiet(StringGrid1);
    StringGrid1->setRowCount(1);  // a long list goes at once, not cell by cell
    TMVarsGrid::ClearGrid(StringGrid1);
    // Row 0 holds no document line, and at least one blank line is kept below it: no lines give 2
    // rows, three lines give 4.
    const int rows = qMax(2, int(lines.size()) + 1);
    StringGrid1->setRowCount(rows);
    // Each cell's item is made whole before it enters the grid, and the grid hears of them once:
    // item by item, a list of 25,000 lines sent the view a million changes.
    QAbstractItemModel* model = StringGrid1->model();
    {
        const QSignalBlocker still(model);
        const QList<LineColumn>& columns = lineGrid().columns();
        const QColor back = CurOperator.GridColor;
        for (int r = 1; r < rows; ++r) {
            // A null line stands for the blank row of an empty list; it still gets coloured,
            // aligned items like the others.
            const DocLine* l = r - 1 < lines.size() ? &lines[r - 1] : nullptr;
            StringGrid1->setItem(r, 0, new QTableWidgetItem(QString::number(r)));
            for (int i = 0; i < columns.size(); ++i) {
                const LineColumn& c = columns[i];
                auto* it = new QTableWidgetItem(l ? l->text(c.role) : QString());
                it->setForeground(c.color);
                it->setTextAlignment(c.align == CellAlign::Right    ? Qt::AlignRight | Qt::AlignVCenter
                                     : c.align == CellAlign::Centre ? Qt::AlignCenter
                                                                    : Qt::AlignLeft | Qt::AlignVCenter);
                // An operator without a grid colour of their own leaves the default background in
                // place.
                if (back.isValid())
                    it->setBackground(back);
                StringGrid1->setItem(r, i + 1, it);
            }
        }
    }
    // This has to stay outside the block above: while the model's signals are blocked the
    // announcement would be lost and the view would not learn of the new cells.
    emit model->dataChanged(model->index(1, 0), model->index(rows - 1, model->columnCount() - 1));
}

QString TMediCare_F::careManDefault() const
{
    return cbOprToCareMan->isChecked() ? CurOperator.Operator_Name : QString();
}

// If the query fails, the number already on show stays. It is for display while entering; after a
// save, SaveNew takes the number that the save itself reports.
void TMediCare_F::ShowNextNumber()
{
    QString no;
    if (TMVarsSql::GetSqlValue(TDBVarNumbering::NewMediCareNoSql(eCare_Date->date()), no))
        eCare_No->setText(no.trimmed());
}

// ---- starting a list ----

bool TMediCare_F::StartList(const QString& hint, QChar listFlag)
{
    // The store is picked before anything changes, so backing out of the picker leaves the form
    // exactly as it was, and the caller must stop on false.
    const PickedRow store = shared::PickStore(eStorePos_ID->text(), careUnitCondition());
    if (!store)
        return false;
    BeginList(store.text(QStringLiteral("StorePos_ID")), hint, listFlag);
    return true;
}

// Switches the form to entering a new document. Setting the store code first also brings in its
// name. The individual enabled states come after EnableControls so that they override whatever it
// set for the form as a whole; callers then load lines and switch on the buttons they need.
void TMediCare_F::BeginList(const QString& store, const QString& hint, QChar listFlag)
{
    eStorePos_ID->setText(store);
    Mode = QLatin1Char('A');
    SetOprHint(hint);
    TMVarsForms::EnableControls(this, false, 0);
    ShowNextNumber();
    ListFlag = listFlag;
    EnableListChoice(false);
    eStorePos_ID->setEnabled(false);
    StringGrid1->setEnabled(true);
    StringGrid1->verticalHeader()->setSectionsMovable(true);
}

// Needs BeginList to have run, since the store is read from the head. Only the Listed outcome
// reaches ShowLines; the others clear the grid, open the list commands again and return, so OK
// stays off for them. A ready-made list takes no extra lines, hence the hidden insert button.
void TMediCare_F::LoadBatchList(CareListKind kind, const QString& value)
{
    btnInsert->setVisible(false);
    CareListRequest r;
    r.unit = DBVar->CurComUnit_ID;
    r.store = eStorePos_ID->text().trimmed();
    r.kind = kind;
    r.value = value;
    r.inAudit = careYes(SysPara.Need_InAudit);
    r.careMan = careManDefault();
    DBVar->StepBusy(10);
    const CareList list = ListInStockBatches(r);
    DBVar->EndBusy();
    TMVarsGrid::ClearGrid(StringGrid1);
    applyCellLook(1);
    switch (list.result) {
    case CareListResult::Failed:
        // The executor has told why; the list commands stay available.
        EnableListChoice(true);
        return;
    case CareListResult::NoStock:
        TMVarsMsg::ShowInfo(QStringLiteral("没有库存！"));
        EnableListChoice(true);
        StringGrid1->setEnabled(false);
        return;
    // Puts the form back to idle: Mode returns to '0' and the big-type caption from btnAddBigClick
    // is taken away, since there is nothing to enter.
    case CareListResult::AllZero:
        TMVarsForms::DisableControls(this, true, 0);
        EnableListChoice(true);
        Mode = QLatin1Char('0');
        DBVar->DocSaved = false;
        lBigType->setVisible(false);
        btnPrintChk->setEnabled(false);
        TMVarsMsg::ShowWarning(QStringLiteral("没有库存记录"));
        return;
    case CareListResult::Listed:
        break;
    }
    ShowLines(list.lines);
    RecalcTotals();
    btnOK->setEnabled(true);
    btnLoc->setEnabled(true);
    btnDelete->setEnabled(true);
    // In a ready-made list the goods cells cannot be selected, so the cursor starts at the first
    // cell that can be typed.
    setCurrent(LineRole::FaceQuali, 1);
    setModified(true);
}

void TMediCare_F::btnAddBatClick()
{
    if (!StartList(QStringLiteral("整库检查"), QLatin1Char('Y')))
        return;
    LoadBatchList(CareListKind::Store, QString());
}

// Does not use StartList, because that would open the new document as soon as the store is chosen.
// Here both pickers must be answered first, so cancelling the second one still leaves the form
// untouched.
void TMediCare_F::btnAddBigClick()
{
    const QString typed = eStorePos_ID->text();
    const PickedRow store = shared::PickStore(typed, careUnitCondition());
    if (!store)
        return;
    const PickedRow big = shared::PickBigType(QString(), QStringLiteral(" and MaterialBigType_ID<>'FW' "));
    if (!big)
        return;
    BeginList(store.text(QStringLiteral("StorePos_ID")), QStringLiteral("按大类检查"), QLatin1Char('Y'));
    lBigType->setText(QStringLiteral("大类名称：") + big.text(QStringLiteral("MaterialBigType_Name")));
    lBigType->setVisible(true);
    LoadBatchList(CareListKind::BigType, big.text(QStringLiteral("MaterialBigType_ID")));
}

void TMediCare_F::eSelKindChosen(int index)
{
    // The text has to be taken before the box goes back to its prompt; it later serves as the
    // operation hint.
    const QString hint = eSelKind->itemText(index);
    eSelKind->setCurrentIndex(0);
    // The kind pickers: the kinds are compared by name.
    struct KindPick {
        int index;
        PickedRow (*pick)(const QString&, const QString&);
        const char* nameField;
        CareListKind kind;
    };
    // The numbers are the positions of the entries in eSelKind. Choosing 自设分类 gives 4, which opens
    // PickSelfDefKind and passes its SelfDefKind_Name on as the value. Position 0, the prompt, is
    // not in the table and ends the method.
    static const KindPick picks[] = {
        {1, &shared::PickMediKind, "MediKind_Name", CareListKind::MediKind},
        {3, &shared::PickMateKind, "MateKind_Name", CareListKind::MateKind},
        {4, &shared::PickSelfDefKind, "SelfDefKind_Name", CareListKind::SelfDefKind},
    };
    CareListKind kind = CareListKind::Store;
    QString value;
    if (index == 2) {
        // The answer comes back through the shared CodeResult, so an earlier picker's leftovers
        // are cleared first; otherwise closing the choice without an answer would look like one.
        CodeResult.crFields.clear();
        shared::ShowListChoice(QStringLiteral("是 or 否"), {QStringLiteral("是"), QStringLiteral("否")}, QString());
        const QString yn = CodeResult.crFields.value(0);
        if (yn.isEmpty())
            return;
        kind = yn == QStringLiteral("是") ? CareListKind::OtcYes : CareListKind::OtcNo;
    } else {
        const KindPick* p = std::find_if(std::begin(picks), std::end(picks), [index](const KindPick& k) { return k.index == index; });
        if (p == std::end(picks))
            return;
        const PickedRow k = p->pick(QString(), QString());
        if (!k)
            return;
        kind = p->kind;
        value = k.text(QLatin1String(p->nameField));
    }
    if (!StartList(hint, QLatin1Char('Y')))
        return;
    SetupLineGrid();
    LoadBatchList(kind, value);
}

// Starts with one blank line and ListFlag 'N', which lets the goods cell be selected. Enter there
// opens the batch picker, and NextRow adds lines as they are needed.
void TMediCare_F::btnAddCareClick()
{
    if (!StartList(QStringLiteral("单个养护"), QLatin1Char('N')))
        return;
    TMVarsGrid::ClearGrid(StringGrid1);
    applyCellLook(1);
    btnInsert->setVisible(true);
    btnOK->setEnabled(true);
    btnInsert->setEnabled(true);
    btnDelete->setEnabled(true);
    btnLoc->setEnabled(true);
    StringGrid1->setFocus();
    setCurrent(LineRole::GoodsId, 1);
}

void TMediCare_F::btnLoadFromInClick()
{
    // The bill types listed are left out of the choice. If the head already shows a store, only
    // that store's documents are offered.
    QString filter = QStringLiteral(" and iBillType_ID<>2 and iBillType_ID<>7 and iBillType_ID<>8 ") + careUnitCondition();
    if (!eStorePos_ID->text().trimmed().isEmpty())
        filter += QStringLiteral(" and StorePos_ID=") + SQLLang.Quote(eStorePos_ID->text().trimmed()) + QLatin1Char(' ');
    const PickedRow doc = shared::PickInWareDoc(QString(), filter);
    if (!doc)
        return;
    const QString no = doc.text(QStringLiteral("InWare_No"));
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要将入库单 ") + no + QStringLiteral(" 的数据直接导入吗？")) != IDYES)
        return;
    BeginList(eStorePos_ID->text().trimmed(), QStringLiteral("从入库单导入"), QLatin1Char('Y'));
    const std::optional<StockInLines> in =
        LinesOfStockIn(DBVar->CurComUnit_ID, no, careManDefault(), CurOperator.Operator_Name);
    if (!in)
        return;
    // Only a head without a store takes the one from the document; otherwise the picker's filter
    // has already made the two agree.
    if (eStorePos_ID->text().trimmed().isEmpty())
        eStorePos_ID->setText(in->store);
    ShowLines(in->lines);
    RecalcTotals();
    btnOK->setEnabled(true);
    btnLoc->setEnabled(true);
    btnDelete->setEnabled(true);
    setCurrent(LineRole::FaceQuali, 1);
    setModified(true);
}

// ---- lines ----

void TMediCare_F::PickBatchForRow()
{
    const int row = StringGrid1->currentRow();
    const LineRole r = roleOf(StringGrid1->currentColumn());
    // Goods are chosen only in line-by-line entry, on a real line, and not in a window whose title
    // marks it as browsing. The title is part of the logic, so changing that word changes what can
    // be edited.
    if (ListFlag == u'Y' || row < 1 || windowTitle().contains(QStringLiteral("浏览")))
        return;
    if (r != LineRole::GoodsId && r != LineRole::GoodsName && r != LineRole::Pattern && r != LineRole::Unit
        && r != LineRole::Origin)
        return;
    // A line already saved keeps its goods and batch; only lines added since, whose LineKey is
    // still empty, can be picked again.
    if (Mode == u'E' && !cell(LineRole::LineKey, row).trimmed().isEmpty())
        return;
    const PickedRow p = shared::PickGoodsByBatch(cell(LineRole::GoodsId, row), careNoServiceItems());
    if (!p)
        return;
    const QString goods = p.text(QStringLiteral("Material_ID"));
    const QString batch = p.text(QStringLiteral("Batch_No"));
    // A dozen cells are written in a row; the block keeps cell handlers from reacting to a line
    // that is only partly replaced. The totals are therefore recalculated explicitly at the end.
    const QSignalBlocker quiet(StringGrid1);
    setCell(LineRole::BarNo, row, p.text(QStringLiteral("Bar_No")));
    setCell(LineRole::GoodsId, row, goods);
    setCell(LineRole::GoodsName, row, p.text(QStringLiteral("Material_Name")));
    setCell(LineRole::GenName, row, p.text(QStringLiteral("Gen_Name")));
    setCell(LineRole::Unit, row, p.text(QStringLiteral("MaterialUnit_Name")));
    setCell(LineRole::Pattern, row, p.text(QStringLiteral("Material_Pattern")));
    setCell(LineRole::Origin, row, p.text(QStringLiteral("Create_Addr")));
    setCell(LineRole::BatchNo, row, batch);
    setCell(LineRole::ValidDate, row, p.text(QStringLiteral("Valid_Date")));
    setCell(LineRole::FaceQuali, row, kPassed);
    // The stock comes from a fresh lookup for this goods, store and batch rather than from the
    // picked row; no result is formatted from an empty text.
    setCell(LineRole::RemainNum, row,
            TMVarsFormat::FormatNum(TDBVarStock::GetBatchStockNum(goods, eStorePos_ID->text().trimmed(), batch).value_or(QString())));
    setCell(LineRole::OtherQuali, row, kPassed);
    setCell(LineRole::DoDesc, row, kPassed);
    setCurrent(LineRole::FaceQuali, row);
    RecalcTotals();
    setModified(true);
}

// Line-by-line entry grows at the end: on row 3 of 4 rows, the count becomes 5 and the cursor
// moves to row 4. A ready-made list never grows, so there the same step gives min(4, 3) and stays
// on row 3.
void TMediCare_F::NextRow()
{
    const int row = StringGrid1->currentRow();
    if (ListFlag != u'Y' && row == StringGrid1->rowCount() - 1) {
        StringGrid1->setRowCount(row + 2);
        applyCellLook(row + 1);
    }
    const int next = qMin(row + 1, StringGrid1->rowCount() - 1);
    TMVarsGrid::NumberGridRows(StringGrid1);
    setCurrent(ListFlag == u'Y' ? LineRole::FaceQuali : LineRole::GoodsId, next);
    FillDefaults(next);
}

void TMediCare_F::FillDefaults(int row)
{
    if (row < 1)
        return;
    const QSignalBlocker quiet(StringGrid1);
    if (row == 1) {
        if (cbOprToCareMan->isChecked() && cell(LineRole::CareMan, 1).trimmed().isEmpty())
            setCell(LineRole::CareMan, 1, CurOperator.Operator_Name);
        if (cell(LineRole::CheckMan, 1).trimmed().isEmpty())
            setCell(LineRole::CheckMan, 1, CurOperator.Operator_Name);
        return;
    }
    for (LineRole r : {LineRole::CareMan, LineRole::CheckMan})
        if (cell(r, row).trimmed().isEmpty() && !cell(r, row - 1).trimmed().isEmpty())
            setCell(r, row, cell(r, row - 1));
}

// Enter walks along the line. From the care man it goes to the checker, and from the checker
// straight to the next line, so the remark is reached only by going there on purpose. Every branch
// returns true, meaning the key has been dealt with.
bool TMediCare_F::LineEnter(LineRole role, int row)
{
    switch (role) {
    case LineRole::GoodsId:
        PickBatchForRow();
        return true;
    case LineRole::CareMan:
        setCurrent(LineRole::CheckMan, row);
        FillDefaults(row);
        return true;
    case LineRole::CheckMan:
    case LineRole::RowRemark:
        // The line left gets its defaults too (line 1's checker), then the next one.
        FillDefaults(row);
        NextRow();
        return true;
    default:
        moveRight();
        FillDefaults(row);
        return true;
    }
}

// Bar code and goods code can be entered only in line-by-line entry and, when changing a document,
// only on lines not yet saved. Apart from the inspection cells every other column is closed, since
// its content comes with the picked batch.
bool TMediCare_F::CellSelectable(int column, int row) const
{
    if (column < 1 || row < 1 || windowTitle().contains(QStringLiteral("浏览")))
        return false;
    switch (roleOf(column)) {
    case LineRole::BarNo:
    case LineRole::GoodsId:
        if (ListFlag == u'Y')
            return false;
        return !(Mode == u'E' && !cell(LineRole::LineKey, row).trimmed().isEmpty());
    default:
        return inspectionCell(roleOf(column));
    }
}

bool TMediCare_F::KeyAccepted(int column, int row, QChar key, const QString& text) const
{
    switch (roleOf(column)) {
    case LineRole::GoodsId:
        // A line holding goods takes Enter only; an empty one is picked, not typed.
        return false;
    default:
        return inspectionCell(roleOf(column)) || TDocEntryForm::KeyAccepted(column, row, key, text);
    }
}

void TMediCare_F::GridKeyUp(QKeyEvent*)
{
    if (SysPara.SysModel != 0)
        TMVarsGrid::ClearBadKeyRow(StringGrid1, col(LineRole::GoodsName), QLatin1Char('A'));
    else
        TMVarsGrid::ClearBadKeyRow(StringGrid1, col(LineRole::GoodsId), QLatin1Char('M'));
    // Comes after the call above, which works on the grid's rows, so the totals reflect what it
    // leaves.
    RecalcTotals();
}

// The two figures have different conditions: a line counts with a goods name alone, but its stock
// is summed only if the code is there too. Lines of 10 and 5 with both, and one of 7 with only a
// name, give 3 lines and a sum of 15.
bool TMediCare_F::RecalcTotals()
{
    double sum = 0;
    int lines = 0;
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (!cell(LineRole::GoodsName, r).trimmed().isEmpty())
            ++lines;
        if (cell(LineRole::GoodsId, r).trimmed().isEmpty() || cell(LineRole::GoodsName, r).trimmed().isEmpty())
            continue;
        sum += TMVarsFormat::SafeStrToFloat(cell(LineRole::RemainNum, r));
    }
    eSumCare_Num->setText(TMVarsFormat::FormatNum(sum));
    lSelID->setText(QStringLiteral("共计：") + QString::number(lines) + QStringLiteral(" 行"));
    lSelID->setVisible(true);
    return true;
}

// Opening the choice also closes OK, insert and delete, as no list is being entered. Closing it
// leaves those three alone, so the starters switch them on afterwards. The line count is emptied
// either way, so RecalcTotals must run after this, and btnLoc follows OK as it stands at this
// moment.
void TMediCare_F::EnableListChoice(bool flag)
{
    for (QWidget* w : std::initializer_list<QWidget*>{btnAdd, btnAddBat, btnAddBig, eSelKind, btnLoadFromIn})
        w->setEnabled(flag);
    lSelID->setVisible(true);
    lSelID->clear();
    if (flag) {
        btnOK->setEnabled(false);
        btnInsert->setEnabled(false);
        btnDelete->setEnabled(false);
    }
    btnLoc->setEnabled(btnOK->isEnabled());
}

void TMediCare_F::EditStateChanged(bool editing)
{
    // The null test passes over buttons that have not been made yet. btnAdd is not in this list,
    // unlike in EnableListChoice.
    for (QWidget* w : std::initializer_list<QWidget*>{btnAddBat, btnAddBig, eSelKind, btnLoadFromIn})
        if (w)
            w->setEnabled(!editing);
}

// ---- checks and save ----

bool TMediCare_F::CheckInput()
{
    // Returns true when there is a fault, which means the document must not be saved. The column
    // numbers go along so that a fault can name the cell to put the cursor in.
    MediCareDraft d = Draft();
    CareColumns c;
    c.goods = col(LineRole::GoodsId);
    c.faceQuali = col(LineRole::FaceQuali);
    c.otherQuali = col(LineRole::OtherQuali);
    c.doDesc = col(LineRole::DoDesc);
    c.careMan = col(LineRole::CareMan);
    c.checkMan = col(LineRole::CheckMan);
    c.rowRemark = col(LineRole::RowRemark);
    const std::optional<Fault> f = CheckMediCare(d, c);
    {
        // The stock figures in the draft go back to the grid even when a fault was found. This is
        // needed because the save builds a new Draft() from the grid and would otherwise not see
        // them.
        const QSignalBlocker quiet(StringGrid1);
        for (const DocLine& l : d.lines)
            if (l.row >= 1 && l.has(LineRole::GoodsName))
                setCell(LineRole::RemainNum, l.row, l.text(LineRole::RemainNum));
    }
    if (f)
        ReportFault(this, *f, [this](int row, int column) { focusFaultCell(row, column); });
    return f.has_value();
}

// newNo is touched only on success. New and changed documents go through the same SaveMediCare,
// which can tell them apart by the mode inside the draft.
bool TMediCare_F::SaveNew(QString& newNo)
{
    const SaveOutcome r = SaveMediCare(Draft());
    if (!r.ok)
        return false;
    newNo = r.no.trimmed();
    return true;
}

bool TMediCare_F::SaveModified() { return SaveMediCare(Draft()).ok; }

void TMediCare_F::NewSaved(const QString& no) { btnPrintChk->setEnabled(!no.isEmpty()); }

// EnableListChoice comes before the focus call because a disabled button cannot take the focus.
void TMediCare_F::ClearedToIdle()
{
    EnableListChoice(true);
    lBigType->setVisible(false);
    ListFlag = QLatin1Char('N');
    StringGrid1->setEnabled(false);
    eCare_No->clear();
    btnAddBat->setFocus();
}

void TMediCare_F::cancelClick()
{
    // The inherited cancel can end with the document still open. An unchanged Mode with OK still
    // enabled is the sign of that, and then the print button is left as it is.
    const QChar before = Mode;
    TDocEntryForm::btnCancelClick();
    if (Mode == before && btnOK->isEnabled())
        return;  // kept editing
    btnPrintChk->setEnabled(false);
}

void TMediCare_F::btnDeleteClick()
{
    // A click cannot come from a hidden or disabled button, so this guards calls that arrive by
    // another way.
    if (!btnDelete->isVisible() || !btnDelete->isEnabled())
        return;
    const int row = StringGrid1->currentRow();
    // When changing a document, a line with a LineKey is already stored and stays; lines added in
    // this session can still go.
    if (Mode == u'E' && row >= 1 && !cell(LineRole::LineKey, row).trimmed().isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("已保存过，不能删除！"));
        return;
    }
    if (row >= 1 && TMVarsGrid::AskDeleteGridRow(StringGrid1))
        RecalcTotals();
}

void TMediCare_F::btnPrintChkClick()
{
    // ClearedToIdle empties the number box, so after a save the remembered number is the one to
    // print. A reopened document with nothing saved since falls back on the number in the head.
    const QString no = LastSavedNo.isEmpty() ? eCare_No->text().trimmed() : LastSavedNo;
    if (no.isEmpty())
        return;
    hooks::reports::OpenPrintDlg(QStringLiteral("养护单"), QStringLiteral(" select * from V_gMediCare where 1=1 "), no, QString(),
                                 QLatin1Char('V'));
}

void TMediCare_F::OpenLineQuery() { shared::OpenMediCareQry(this); }

void TMediCare_F::SaveCareManOption()
{
    TDBVarSetup::WriteAPara(QStringLiteral("LocalPara"), QStringLiteral("OprToCareMan"),
                            cbOprToCareMan->isChecked() ? QStringLiteral("Y") : QStringLiteral("N"));
}

void TMediCare_F::Closing()
{
    // The reopened window leaves the workstation's setting to the menu's.
    if (objectName() != QStringLiteral("MediCare_F_1"))
        SaveCareManOption();
}

// Escape in the grid opens the date box, which the constructor leaves disabled, and moves there.
// While a cell is being edited the key is passed on, so it can still end the edit; otherwise
// returning true stops it here.
bool TMediCare_F::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == StringGrid1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !CellEditing()) {
        eCare_Date->setEnabled(true);
        eCare_Date->setFocus();
        return true;
    }
    return TDocEntryForm::eventFilter(watched, event);
}

// ---- reopening ----

bool TMediCare_F::LoadCare(const QString& careNo, const QVariantMap& row, const QString& mode)
{
    // The head comes from the row handed in, the lines and the remark from the database. On a
    // failed query the method returns false with the head already filled, so the caller must not
    // show the window as loaded.
    Reopened = true;
    const auto field = [&row](const char* name) { return shared::RecordValue(row, QString::fromLatin1(name)); };
    const QVariant date = field("Care_Date");
    // The field may arrive as a plain date or with a time; if it does not convert to a date
    // directly, the date part of the date-time is used.
    eCare_Date->setDate(date.toDate().isValid() ? date.toDate() : date.toDateTime().date());
    eStorePos_ID->setText(TMVarsFormat::ZeroToEmpty(field("StorePos_ID").toString().trimmed()));
    eCare_No->setText(careNo);
    QSqlQuery q(TMVarsSql::Connection());
    q.setForwardOnly(true);
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select * from V_gMediCare where ComUnit_ID = ? and Care_No = ? order by RowNo, ListNo"),
                            {DBVar->CurComUnit_ID, careNo}))
        return false;
    shared::DocLines lines;
    QString remark;
    const auto t = [&q](const char* f) { return q.value(QLatin1String(f)).toString().trimmed(); };
    while (q.next()) {
        // The remark belongs to the whole document but is read along with the lines, so the first
        // row is enough; a document without rows gets an empty one.
        if (lines.isEmpty())
            remark = q.value(QStringLiteral("Remark")).toString();
        DocLine l;
        l.row = int(lines.size()) + 1;
        // Setting LineKey from ListNo marks the line as saved, which is what later stops its goods
        // from being changed and the line from being deleted.
        l.set(LineRole::GoodsId, t("Material_ID"))
            .set(LineRole::GoodsName, t("Material_Name"))
            .set(LineRole::Unit, t("MaterialUnit_Name"))
            .set(LineRole::Pattern, t("Material_Pattern"))
            .set(LineRole::Origin, t("Create_Addr"))
            .set(LineRole::BatchNo, t("Batch_No"))
            .set(LineRole::ValidDate, t("Valid_Date"))
            .set(LineRole::FaceQuali, t("Face_Quali"))
            .set(LineRole::RemainNum, TMVarsFormat::FormatNum(q.value(QStringLiteral("Care_Num")).toDouble()))
            .set(LineRole::OtherQuali, t("Other_Quali"))
            .set(LineRole::DoDesc, t("Do_Desc"))
            .set(LineRole::CareMan, t("Care_Man"))
            .set(LineRole::CheckMan, t("Check_Man"))
            .set(LineRole::RowRemark, t("Row_Remark"))
            .set(LineRole::LineKey, t("ListNo"));
        lines << l;
    }
    q.finish();
    ShowLines(lines);
    eRemark->setText(remark);
    if (col(LineRole::BarNo) >= 0)
        StringGrid1->setColumnHidden(col(LineRole::BarNo), true);
    for (QWidget* w : std::initializer_list<QWidget*>{btnAdd, eSelKind, btnAddBat, btnAddBig, btnQry, btnLoadFromIn, pOprHint})
        w->setVisible(false);
    btnPrintChk->setEnabled(true);
    StringGrid1->setEnabled(true);
    // Only "E" allows changes; any other mode leaves Mode at '0' with insert and delete hidden.
    if (mode == QLatin1String("E")) {
        Mode = QLatin1Char('E');
        btnInsert->setVisible(true);
        btnInsert->setEnabled(true);
        btnDelete->setVisible(true);
        btnDelete->setEnabled(true);
    } else {
        Mode = QLatin1Char('0');
        btnInsert->setVisible(false);
        btnDelete->setVisible(false);
    }
    // Lets lines be added one by one to the saved document; the saved ones are protected by their
    // LineKey, not by this flag.
    ListFlag = QLatin1Char('N');
    RecalcTotals();
    eStorePos_ID->setEnabled(false);
    // Comes after all the filling, so that loading does not count as a change by the user.
    setModified(false);
    return true;
}

QString TMediCare_F::HistoryStore(LineHistory kind, int /*row*/) const
{
    // The in/out history is asked for without a store; the other kinds are tied to the store in
    // the head.
    return kind == LineHistory::InOut ? QString() : eStorePos_ID->text().trimmed();
}

} // namespace clinic
