/*
 * Runs the entry window for a vehicle repair order, with a two-page header, a grid of service
 * lines and printing. The constructor builds the boxes and then calls FormCreate; the
 * TDocEntryForm overrides below prepare a new order, load one, check it and save it. Draft copies
 * the whole window into a CarFixDraft, which the checks, the totals and the save work on, and the
 * values they complete are written back to the boxes and, through ShowLines, to the grid. Mode
 * decides what may be changed: 'A' is a new order, 'E' an edited one, and anything else counts as
 * browsing. Reopened decides which order number is printed.
 */
#include "repair/tcarfix_f.h"
#include "repair/repairdeclaration.h"
#include "repair/repairkeys.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include "core/form/fault.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/hooks/reports.h"
#include "core/linegrid.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "core/tsyspara.h"
#include "repair/carfixchecks.h"
#include "repair/carfixsave.h"
#include "shared/docentry/headerfields.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/histories.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/pickers/valuelists.h"

namespace repair {

using shared::CellAlign;
using shared::LineColumn;
using shared::LineRole;

namespace {

const QColor kFixNavy(0, 0, 128);
const QColor kFixGreen(0, 128, 0);

// The accessory checks in flag order.
const char* const kCheckCaptions[kCheckItemCount] = {
    "大灯", "转向灯", "刹车灯", "示宽灯", "牌照灯", "车内灯", "收音机", "天线", "点烟器", "烟缸", "电扇", "摇把",
    "空调器", "反光镜", "室内镜", "门窗玻璃", "雨刷器", "喇叭", "车内拉手", "靠垫座椅", "脚垫", "遮阳板", "轴头亮盖",
    "千斤顶", "备胎", "手工具", "前车牌号", "后车牌号", "运营牌", "徽标", "前商标", "左右商标", "中后商标", "右后商标"};

// The grid's columns and the draft line's fields.
const std::pair<LineRole, QString CarFixLine::*> kLineFields[] = {
    {LineRole::GoodsId, &CarFixLine::Material_ID},     {LineRole::GoodsName, &CarFixLine::Material_Name},
    {LineRole::WorkItem, &CarFixLine::Work_Item},      {LineRole::FixMan, &CarFixLine::Fix_Man},
    {LineRole::WorkFee, &CarFixLine::Work_Fee},        {LineRole::KeepFixPeriod, &CarFixLine::KeepFix_Period},
    {LineRole::RowRemark, &CarFixLine::Remark},        {LineRole::IsConSign, &CarFixLine::IsConSign}};

} // namespace

// The boxes and extra buttons are created before FormCreate runs; the starting dates, the hidden
// state label and the disabled print buttons are set after it.
TCarFix_F::TCarFix_F(QWidget* parent)
    : TDocEntryForm(RepairDocDeclaration(QStringLiteral("TCarFix_F"), QStringLiteral("CarFix_F"), QStringLiteral("CarFix")), parent)
{
    setWindowTitle(QStringLiteral("报修单"));
    GridRows = 5;
    buildHeader();
    eWork_Fee = AddTotalBox("eWork_Fee", "lWork_Fee", QStringLiteral("维修费/工时费"), 0);
    bottomGrid()->setColumnStretch(2, 1);

    // The tool bar: the two print buttons after the line query; no calculator, locate or help.
    auto* bar = static_cast<QHBoxLayout*>(Panel1->layout());
    btnPrintFix = MakeBarButton(Panel1, "btnPrintFix", QStringLiteral("打印报修单&P"));
    btnQuickPrint = MakeBarButton(Panel1, "btnQuickPrint", QStringLiteral("直接打印&K"));
    // The second insert looks up the position of the first button, so the order of these two lines
    // gives line query, print, direct print.
    bar->insertWidget(bar->indexOf(btnQry) + 1, btnPrintFix);
    bar->insertWidget(bar->indexOf(btnPrintFix) + 1, btnQuickPrint);
    // These buttons belong to the base form, so they are hidden here and not deleted.
    for (QPushButton* b : {btnCacu, btnLoc, btnHelp})
        b->setVisible(false);
    // The letter is the print mode, which btnPrintFixClick passes on unchanged to the print
    // dialog.
    connect(btnPrintFix, &QPushButton::clicked, this, [this] { btnPrintFixClick(QLatin1Char('V')); });
    connect(btnQuickPrint, &QPushButton::clicked, this, [this] { btnPrintFixClick(QLatin1Char('P')); });

    // The grid menu: rows, 委托施工 and the column widths.
    for (QAction* a : PopupMenu1->actions()) {
        // An entry that opens a submenu carries its name on the menu, a plain one on the action.
        // The loop runs over a copy of the action list, so removing entries while it runs does not
        // disturb it.
        const QString n = a->menu() ? a->menu()->objectName() : a->objectName();
        if (n != QLatin1String("NInsert") && n != QLatin1String("NDelete") && n != QLatin1String("NSetColWidth"))
            PopupMenu1->removeAction(a);
    }
    NConSign = new QAction(QStringLiteral("委托施工"), this);
    NConSign->setObjectName(QStringLiteral("NConSign"));
    NConSign->setCheckable(true);
    // With the three kept entries in place, index 2 is the third, so the new entry lands just
    // before it. If fewer were left, value(2) would be null and Qt would append the entry at the
    // end.
    PopupMenu1->insertAction(PopupMenu1->actions().value(2), NConSign);
    connect(NConSign, &QAction::triggered, this, [this] { NConSignClick(); });
    // One action serves all rows, so its tick is set from the current row each time the menu
    // opens; otherwise it would still show the row toggled last. With no line selected it is
    // unticked.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        const int r = StringGrid1->currentRow();
        NConSign->setChecked(r >= 1 && cell(LineRole::IsConSign, r) == QLatin1String("Y"));
    });

    FormCreate();
    StringGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    // Collection is proposed two days after the log-on date, so 10 March gives 12 March. Arrival,
    // return and report dates start on the log-on date itself.
    eGetCar_Date->setDate(TMVarsFormat::LogDateValue.addDays(2));
    for (QDateEdit* d : {eGoCar_Date, eReturn_Date, eUpCar_Date})
        d->setDate(TMVarsFormat::LogDateValue);
    PageControl1->setCurrentIndex(0);
    eCurState->setVisible(false);
    // Printing stays off until NewSaved receives an order number.
    setPrintButtons(false);
    SetOprHint(QString());
}

// ---- the header ----

void TCarFix_F::buildHeader()
{
    PageControl1 = new QTabWidget(pHead);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    headGrid()->addWidget(PageControl1, 0, 0);
    auto* basic = new QWidget(PageControl1);
    basic->setObjectName(QStringLiteral("TabSheet1"));
    auto* accessories = new QWidget(PageControl1);
    accessories->setObjectName(QStringLiteral("TabSheet2"));
    PageControl1->addTab(basic, QStringLiteral(" 基本信息 "));
    PageControl1->addTab(accessories, QStringLiteral(" 随车附件 "));

    auto* grid = new QGridLayout(basic);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setVerticalSpacing(2);
    // Local to this method. The short lambdas below capture it by reference, so they must not be
    // stored or connected to a signal.
    shared::HeaderFields h(basic, grid, 3);  // three label-box pairs a row
    FormBuilder& b = h.builder();
    const auto place = [&h](const char* labelName, const QString& caption, QWidget* box, QWidget* extra = nullptr,
                            QWidget* extra2 = nullptr) { h.place(labelName, caption, box, extra, extra2); };
    const auto edit = [&h](const char* name, int maxLength, bool readOnly = false) { return h.edit(name, maxLength, readOnly); };
    const auto pick = [&h](QLineEdit* e) { return h.pick(e); };
    const auto date = [&h](const char* name) { return h.date(name); };
    const auto history = [&h](QLineEdit* e) { return h.history(e); };

    eFix_No = edit("eFix_No", 15, true);
    place("lFix_No", QStringLiteral("报修单号"), eFix_No);
    eFixYear_No = edit("eFixYear_No", 15, true);
    place("lFixYear_No", QStringLiteral("年累计号"), eFixYear_No);
    eFixMode_ID = edit("eFixMode_ID", 2, true);
    eFixMode_Name = edit("eFixMode_Name", 0, true);
    QToolButton* fixModeBtn = pick(eFixMode_ID);
    place("lFixMode_ID", QStringLiteral("维修方式"), eFixMode_ID, fixModeBtn, eFixMode_Name);
    eGetCar_Date = date("eGetCar_Date");
    place("lGetCar_Date", QStringLiteral("取车日期"), eGetCar_Date);
    eClientType_ID = edit("eClientType_ID", 2, true);
    eClientType_Name = edit("eClientType_Name", 0, true);
    // Kept as a member, unlike the other picker buttons, because FinishLoad shows or hides it.
    eClientType_IDBtn = pick(eClientType_ID);
    place("lClientType_ID", QStringLiteral("客户类别"), eClientType_ID, eClientType_IDBtn, eClientType_Name);
    eCar_Type = edit("eCar_Type", 20);
    place("lCar_Type", QStringLiteral("车型"), eCar_Type, history(eCar_Type));
    eGoCar_Date = date("eGoCar_Date");
    place("lGoCar_Date", QStringLiteral("进厂日期"), eGoCar_Date);
    eSendCar_Man = edit("eSendCar_Man", 80);
    QToolButton* clientBtn = pick(eSendCar_Man);
    eClient_ID = edit("eClient_ID", 12, true);
    place("lSendCar_Man", QStringLiteral("客户"), eSendCar_Man, clientBtn, eClient_ID);
    eCar_No = edit("eCar_No", 15);
    QToolButton* plateBtn = pick(eCar_No);
    place("lCar_No", QStringLiteral("车牌号"), eCar_No, plateBtn);
    eReturn_Date = date("eReturn_Date");
    cbIsCareWarn = b.checkBox("cbIsCareWarn", QStringLiteral("保养预警"));
    place("lReturn_Date", QStringLiteral("回厂日期"), eReturn_Date, cbIsCareWarn);
    eCarCom_Name = edit("eCarCom_Name", 80);
    place("lCarCom_Name", QStringLiteral("所在单位"), eCarCom_Name);
    eCar_KM = edit("eCar_KM", 0);
    eCar_KM->setAlignment(Qt::AlignRight);
    eCar_KM->setStyleSheet(QStringLiteral("color: red"));
    place("lCar_KM", QStringLiteral("行驶里程"), eCar_KM, b.label("lKM", QStringLiteral("KM")));
    eEngine_No = edit("eEngine_No", 20);
    place("lEngine_No", QStringLiteral("发动机号"), eEngine_No);
    eCarCom_Abbr = edit("eCarCom_Abbr", 10, true);
    place("lCarCom_Abbr", QStringLiteral("简码"), eCarCom_Abbr);
    eCar_Color = edit("eCar_Color", 10);
    place("lCar_Color", QStringLiteral("车颜色"), eCar_Color, history(eCar_Color));
    eVIN_No = edit("eVIN_No", 20);
    place("lVIN_No", QStringLiteral("VIN号"), eVIN_No);
    ePost_Addr = edit("ePost_Addr", 100);
    place("lPost_Addr", QStringLiteral("通讯地址"), ePost_Addr);
    eRecept_Man = edit("eRecept_Man", 20);
    place("lRecept_Man", QStringLiteral("接待员"), eRecept_Man, history(eRecept_Man));
    eLive_Oil = edit("eLive_Oil", 20);
    place("lLive_Oil", QStringLiteral("存油"), eLive_Oil);
    eMobile = edit("eMobile", 40);
    place("lMobile", QStringLiteral("手机"), eMobile);
    eCheck_Man = edit("eCheck_Man", 20);
    place("lCheck_Man", QStringLiteral("检验员"), eCheck_Man, history(eCheck_Man));
    eTel = edit("eTel", 60);
    place("lTel", QStringLiteral("联系电话"), eTel);
    eSend_Man = edit("eSend_Man", 20);
    place("lSend_Man", QStringLiteral("车间派工"), eSend_Man, history(eSend_Man));
    eGetCar_Man = edit("eGetCar_Man", 20);
    place("lGetCar_Man", QStringLiteral("联系人"), eGetCar_Man);
    eWork_Man = edit("eWork_Man", 20);
    place("lWork_Man", QStringLiteral("施工人员"), eWork_Man, history(eWork_Man));
    eUpCar_Date = date("eUpCar_Date");
    place("lUpCar_Date", QStringLiteral("报修日期"), eUpCar_Date);
    eRemark = edit("eRemark", 100);
    eCurState = b.label("eCurState", QString());
    eCurState->setStyleSheet(QStringLiteral("color: red"));
    SetControlTag(eCurState, -1);
    place("lRemark", QStringLiteral("说明"), eRemark, eCurState);
    // With three label and box pairs a row, the boxes stand in columns 1, 3 and 5. Those take the
    // spare width and the labels keep theirs.
    for (int c = 1; c < 6; c += 2)
        grid->setColumnStretch(c, 1);

    buildAccessories(accessories);

    connect(fixModeBtn, &QToolButton::clicked, this, &TCarFix_F::eFixMode_IDBtnClick);
    connect(eClientType_IDBtn, &QToolButton::clicked, this, &TCarFix_F::eClientType_IDBtnClick);
    // textChanged also fires when code sets the box, so picking a type or a plate refreshes the
    // type name without a further call. PresetNew blocks the signal for this reason.
    connect(eClientType_ID, &QLineEdit::textChanged, this, &TCarFix_F::eClientType_IDChange);
    connect(clientBtn, &QToolButton::clicked, this, &TCarFix_F::eSendCar_ManBtnClick);
    connect(plateBtn, &QToolButton::clicked, this, &TCarFix_F::eCar_NoBtnClick);
    connect(cbIsCareWarn, &QCheckBox::clicked, this, &TCarFix_F::cbIsCareWarnClick);
    // The abbreviation is a read-only box derived from the company name. It follows typing as well
    // as names written by showContact or the plate picker.
    connect(eCarCom_Name, &QLineEdit::textChanged, this,
            [this](const QString& t) { eCarCom_Abbr->setText(TMVarsPinyin::PinyinCode8(t)); });
    // Must come after all the boxes of the first page exist, since it finds them as children. The
    // filter supplies the Enter order, the number check on the mileage and the focus handling of
    // customer and plate; boxes of the accessories page do not get it here.
    for (QLineEdit* e : basic->findChildren<QLineEdit*>())
        e->installEventFilter(this);
    for (QDateEdit* d : basic->findChildren<QDateEdit*>())
        d->installEventFilter(this);
}

// A box's place in CheckBoxes is its flag index, which Draft and SetCheckItems rely on. The layout
// has nine boxes a row: index 10 becomes CheckBox11 at row 1, column 1.
void TCarFix_F::buildAccessories(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    FormBuilder b(page);
    for (int i = 0; i < kCheckItemCount; ++i) {
        const QByteArray name = "CheckBox" + QByteArray::number(i + 1);
        QCheckBox* box = b.checkBox(name.constData(), QString::fromUtf8(kCheckCaptions[i]));
        CheckBoxes << box;
        grid->addWidget(box, i / 9, i % 9);
    }
    eInnerFace = b.make<QLineEdit>("eInnerFace");
    eInnerFace->setMaxLength(100);
    // Row 4 is free as long as there are at most 36 check boxes, which fill rows 0 to 3.
    grid->addWidget(b.label("lInnerFace", QStringLiteral("内外观")), 4, 0);
    grid->addWidget(eInnerFace, 4, 1, 1, 8);
}

// The roles tie the grid to the code: cells are reached by role and not by column number, so
// columns can be moved here. The item number is filled by code alone, and eventFilter hides its
// column again after a mouse release.
QList<LineColumn> TCarFix_F::LineColumns() const
{
    const auto never = [] { return false; };
    return {
        {LineRole::GoodsId, QStringLiteral("项目编号"), QStringLiteral("iID"), QStringLiteral("Material_ID"), CellAlign::Left,
         Qt::black, never},
        {LineRole::GoodsName, QStringLiteral("     维修项目     "), QStringLiteral("iName"), QStringLiteral("Material_Name"),
         CellAlign::Left, kFixGreen},
        {LineRole::WorkItem, QStringLiteral("     施工内容     "), QStringLiteral("iWork_Item"), QStringLiteral("Work_Item")},
        {LineRole::FixMan, QStringLiteral("   维修人   "), QStringLiteral("iFix_Man"), QStringLiteral("Fix_Man"), CellAlign::Left,
         kFixNavy},
        {LineRole::WorkFee, QStringLiteral("维修费/工时费"), QStringLiteral("iWork_Fee"), QStringLiteral("Work_Fee"),
         CellAlign::Right},
        {LineRole::KeepFixPeriod, QStringLiteral("  保修期  "), QStringLiteral("iKeepFix_Period"),
         QStringLiteral("KeepFix_Period")},
        {LineRole::RowRemark, QStringLiteral("    备　注    "), QStringLiteral("iRemark"), QStringLiteral("Remark")},
        {LineRole::IsConSign, QStringLiteral("是否委托施工"), QStringLiteral("iIsConSign"), QStringLiteral("IsConSign"),
         CellAlign::Centre},
    };
}

// Holds the same keys as LineColumns but in a different order: remark and consignment stand before
// fee and warranty. Match widths by key, not by position.
const QStringList& TCarFix_F::WidthKeyOrder() const
{
    // Static because the method returns a reference, which has to stay valid after the call.
    static const QStringList keys{"iID", "iName", "iWork_Item", "iFix_Man", "iRemark", "iIsConSign", "iWork_Fee",
                                  "iKeepFix_Period"};
    return keys;
}

// ---- the order as data ----

CarFixContact TCarFix_F::contact() const
{
    // The values go in by position and are all strings, so two swapped entries would still compile
    // and put, say, the telephone into the mobile field.
    return {eMobile->text(),  eCar_Color->text(), eTel->text(),         eCar_No->text(),
            eCar_Type->text(), ePost_Addr->text(), eRecept_Man->text(), eCarCom_Name->text()};
}

// Overwrites all eight boxes, so the argument should start out from contact(); a field left empty
// in it blanks its box. Setting the company name also renews its abbreviation.
void TCarFix_F::showContact(const CarFixContact& c)
{
    eMobile->setText(c.mobile);
    eCar_Color->setText(c.carColor);
    eTel->setText(c.tel);
    eCar_No->setText(c.carNo);
    eCar_Type->setText(c.carType);
    ePost_Addr->setText(c.postAddr);
    eRecept_Man->setText(c.receptMan);
    eCarCom_Name->setText(c.carComName);
}

QString TCarFix_F::GetCheckItems() const { return Draft().GetCheckItems(); }

// The draft is loaded with the present ticks before the flag text is applied, so a flag the text
// leaves alone keeps its box as it is and does not fall back to the draft's default.
void TCarFix_F::SetCheckItems(const QString& flags)
{
    CarFixDraft d;
    for (int i = 0; i < kCheckItemCount; ++i)
        d.CheckItems[size_t(i)] = CheckBoxes[i]->isChecked();
    d.SetCheckItems(flags);
    for (int i = 0; i < kCheckItemCount; ++i)
        CheckBoxes[i]->setChecked(d.CheckItems[size_t(i)]);
}

// Takes a snapshot; later changes to the boxes do not reach a draft already made. Keys, type and
// order numbers are trimmed, while most free text is copied as typed.
CarFixDraft TCarFix_F::Draft() const
{
    CarFixDraft d;
    d.EditMode = Mode;
    d.Reopened = Reopened;
    d.OrigFix_ID = OrigFix_ID;
    d.OrigSendCar_Man = OrigSendCar_Man;
    d.CurStateWord = eCurState->text().trimmed();
    d.ComUnit_ID = TDBVarUnit::CurComUnit_ID;
    d.Fix_No = eFix_No->text().trimmed();
    d.FixYear_No = eFixYear_No->text().trimmed();
    d.Client_IDF = eClient_ID->text().trimmed();
    d.SendCar_Man = eSendCar_Man->text();
    d.FixMode_ID = eFixMode_ID->text();
    d.FixMode_Name = eFixMode_Name->text();
    d.ClientType_ID = eClientType_ID->text().trimmed();
    d.ClientType_Name = eClientType_Name->text().trimmed();
    d.CarCom_Name = eCarCom_Name->text();
    d.CarCom_Abbr = eCarCom_Abbr->text();
    d.Car_Type = eCar_Type->text();
    d.Car_No = eCar_No->text();
    d.Tel = eTel->text();
    d.Mobile = eMobile->text();
    d.Car_Color = eCar_Color->text();
    d.Post_Addr = ePost_Addr->text();
    d.GetCar_Man = eGetCar_Man->text();
    d.GetCar_Date = eGetCar_Date->date();
    d.UpCar_Date = eUpCar_Date->date();
    d.GoCar_Date = eGoCar_Date->date();
    d.Return_Date = eReturn_Date->date();
    d.Recept_Man = eRecept_Man->text();
    d.Check_Man = eCheck_Man->text();
    d.Send_Man = eSend_Man->text();
    d.Work_Man = eWork_Man->text();
    d.Car_KM = eCar_KM->text();
    d.Engine_No = eEngine_No->text();
    d.VIN_No = eVIN_No->text();
    d.Live_Oil = eLive_Oil->text();
    d.Remark = eRemark->text();
    d.InnerFace = eInnerFace->text();
    d.IsCareWarn = cbIsCareWarn->isChecked();
    for (int i = 0; i < kCheckItemCount; ++i)
        d.CheckItems[size_t(i)] = CheckBoxes[i]->isChecked();
    d.LogDate = TMVarsFormat::LogDateValue;
    // Starts at 1 because row 0 is not a line. Blank rows are copied too, and the row number is
    // stored so that ShowLines can put a changed line back where it came from.
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        CarFixLine l;
        l.row = r;
        // Draft and ShowLines share this table of roles and members, so a new line field added
        // there is both read and written.
        for (const auto& [role, field] : kLineFields)
            l.*field = cell(role, r);
        d.Lines << l;
    }
    return d;
}

// The way back from a draft's lines to the grid, used after checking and after saving.
void TCarFix_F::ShowLines(const QList<CarFixLine>& lines)
{
    // Keeps the grid from announcing each written cell as if the user had changed it.
    const QSignalBlocker quiet(StringGrid1);
    for (const CarFixLine& l : lines) {
        // Lines whose row lies outside the grid are skipped: with a row count of 6, rows 1 to 5
        // are written and row 6 is not.
        if (l.row < 1 || l.row >= StringGrid1->rowCount())
            continue;
        for (const auto& [role, field] : kLineFields)
            setCell(role, l.row, l.*field);
    }
}

// ---- new order ----

void TCarFix_F::PresetNew()
{
    SetOprHint(QStringLiteral("新建记录"));
    {
        // The number preview follows below, once.
        const QSignalBlocker quiet(eClientType_ID);
        // The type of the order before is offered again, and "01" when none has been remembered
        // yet.
        eClientType_ID->setText(LastClientType_ID.isEmpty() ? QStringLiteral("01") : LastClientType_ID);
    }
    // Called by hand because the signal was blocked above. It fills in the type's name, which
    // previewNumbers reads further down.
    eClientType_IDChange();
    // Starts these boxes with the first line of their input history file.
    for (QLineEdit* e : HistoryBoxes())
        e->setText(TMVarsFiles::ReadFirstLine(TDBVar::InputHisFile(e)));
    eCar_No->setText(CarNoPrefix());
    previewNumbers();
    eCurState->setVisible(false);
    // Focus is moved only once the window is on screen.
    if (isVisible()) {
        eClientType_ID->setFocus();
        eClientType_ID->selectAll();
    }
}

// These numbers are a preview for the user. The order number depends on the type's name and the
// report date, the yearly number on the date alone; the number that counts for a new order is the
// one SaveNew hands back.
void TCarFix_F::previewNumbers()
{
    eFix_No->setText(PreviewFixNo(eClientType_Name->text().trimmed(), eUpCar_Date->date()));
    eFixYear_No->setText(PreviewFixYearNo(eUpCar_Date->date()));
}

void TCarFix_F::StartNewLines()
{
    // 保存 waits for the grid (or a picked service item).
    SetupLineGrid();
    // PickServiceForRow enables saving again once a service item has been chosen.
    btnOK->setEnabled(false);
    btnInsert->setEnabled(false);
    btnDelete->setEnabled(false);
    lSelID->setVisible(false);
    eWork_Fee->clear();
}

// PresetNew offers this type for the next new order.
void TCarFix_F::RememberForNext() { LastClientType_ID = eClientType_ID->text().trimmed(); }

// The number is kept for btnPrintFixClick, which prints it when the window was not reopened on an
// existing order. An empty number leaves printing switched off.
void TCarFix_F::NewSaved(const QString& no)
{
    SavedFix_No = no;
    setPrintButtons(!no.isEmpty());
}

// SavedFix_No and the print buttons are left alone, so the order just saved can still be printed
// from the emptied window.
void TCarFix_F::ClearedToIdle()
{
    eCurState->setVisible(false);
    lSelID->setVisible(false);
    eWork_Fee->clear();
    TDBVarUnit::DocSaved = false;
}

// PresetNew fills these boxes from their history and SaveModified writes them to it, so a box
// added here takes part in both.
QList<QLineEdit*> TCarFix_F::HistoryBoxes() const
{
    return {eRecept_Man, eCar_Type, eCheck_Man, eSend_Man, eWork_Man, eCar_Color};
}

void TCarFix_F::setPrintButtons(bool enabled)
{
    btnPrintFix->setEnabled(enabled);
    btnQuickPrint->setEnabled(enabled);
}

// True for any mode other than new and edit. The grid commands use it to refuse changes.
bool TCarFix_F::browsing() const { return Mode != u'A' && Mode != u'E'; }

// ---- header commands ----

void TCarFix_F::eClientType_IDBtnClick()
{
    // With ClientFixNo at "Y" an order being edited keeps its client type; a new order can still
    // choose one.
    if (SysPara.ClientFixNo == QLatin1String("Y") && Mode == u'E')
        return;
    const PickedRow r = shared::PickClientType(eClientType_ID->text(), ClientTypePickFilter(Mode));
    const QString id = r.text(QStringLiteral("ClientType_ID"));
    if (id.isEmpty())
        return;
    // The customer picker filters by client type, so a customer chosen under another type no
    // longer fits and is cleared. Picking the same type again keeps the customer. The comparison
    // has to come before the box is overwritten.
    if (id != eClientType_ID->text().trimmed()) {
        eSendCar_Man->clear();
        eClient_ID->clear();
    }
    eClientType_ID->setText(id);
    eClientType_Name->setText(r.text(QStringLiteral("ClientType_Name")));
    DBVar->SaveInputHis(eClientType_ID);
    eSendCar_Man->setFocus();
}

// Runs on each change of the type box. For a new order a type with a name also renews the order
// number preview; when the name is empty the number stays as it was. In edit mode the order number
// is not touched.
void TCarFix_F::eClientType_IDChange()
{
    const QString id = eClientType_ID->text().trimmed();
    const QString name = ClientTypeName(id);
    eClientType_Name->setText(name);
    if (Mode == u'A' && !name.isEmpty())
        eFix_No->setText(PreviewFixNo(name, eUpCar_Date->date()));
    TDBVarUnit::CurClientType_ID = eClientType_ID->text();
}

void TCarFix_F::eSendCar_ManBtnClick()
{
    const QString type = eClientType_ID->text().trimmed();
    // The customer list is filtered by unit and type, so a type without a resolved name is refused
    // before the picker opens.
    if (type.isEmpty() || eClientType_Name->text().trimmed().isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("请先选择客户类别"));
        eClientType_ID->setFocus();
        return;
    }
    const PickedRow r = shared::PickClient(QString(), CustomerPickFilter(TDBVarUnit::CurComUnit_ID, type));
    const QString name = r.text(QStringLiteral("Client_Name"));
    // An empty name means nothing was chosen, and both customer boxes keep their contents.
    if (!name.isEmpty()) {
        eClient_ID->setText(r.text(QStringLiteral("Client_ID")));
        eSendCar_Man->setText(name);
        ePost_Addr->setFocus();
    }
    // Reached with or without a choice, so the operation log's caption is this window's title
    // after the picker has closed.
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TCarFix_F::eSendCar_ManExit()
{
    // Contact details are completed for new orders only; leaving the box while editing does not
    // alter those already on the order.
    if (Mode != u'A')
        return;
    const QString name = eSendCar_Man->text();
    // LeaveCustomer works on a copy of the contact boxes, which are rewritten only when it returns
    // true.
    CarFixContact c = contact();
    if (LeaveCustomer(TDBVarUnit::CurComUnit_ID, name, c))
        showContact(c);
}

void TCarFix_F::eCar_NoBtnClick()
{
    const PickedRow r = shared::PickCarNo(QString(), PlatePickFilter(eCarCom_Name->text(), eClientType_ID->text().trimmed()));
    // A row without a customer name is taken as no choice.
    if (r.text(QStringLiteral("SendCar_Man")).isEmpty())
        return;
    eCar_No->setText(r.text(QStringLiteral("Car_No")));
    // When the picked row has no car type, what was typed in the box is kept.
    if (const QString type = r.text(QStringLiteral("Car_Type")); !type.isEmpty())
        eCar_Type->setText(type);
    // Setting the ID fires eClientType_IDChange, which brings in the type's name and, for a new
    // order, a fresh number preview.
    eClientType_ID->setText(r.text(QStringLiteral("ClientType_ID")));
    eCarCom_Name->setText(r.text(QStringLiteral("CarCom_Name")));
    eClient_ID->setText(r.text(QStringLiteral("Client_IDF")));
    eSendCar_Man->setText(r.text(QStringLiteral("SendCar_Man")));
    // Taken after the picked values are in the boxes. showContact writes all eight back, so an
    // earlier copy would restore the old plate, car type and company.
    CarFixContact c = contact();
    if (FillFromPlate(TDBVarUnit::CurComUnit_ID, eCar_No->text(), c))
        showContact(c);
    ePost_Addr->setFocus();
}

void TCarFix_F::eFixMode_IDBtnClick()
{
    const PickedRow r = shared::PickFixMode(eFixMode_ID->text());
    const QString id = r.text(QStringLiteral("FixMode_ID"));
    if (id.isEmpty())
        return;
    eFixMode_ID->setText(id);
    eFixMode_Name->setText(r.text(QStringLiteral("FixMode_Name")));
    DBVar->SaveInputHis(eFixMode_ID);
    eCar_Type->setFocus();
}

void TCarFix_F::cbIsCareWarnClick()
{
    // Ticking the box on a new order proposes a return date counted from the log-on date.
    // Unticking leaves the date as it stands.
    if (Mode == u'A' && cbIsCareWarn->isChecked())
        eReturn_Date->setDate(CareWarnDate(TMVarsFormat::LogDateValue));
}

// ---- header keys ----

bool TCarFix_F::headerEnter(QObject* watched)
{
    // The tab reason matters: eventFilter ignores focus lost to popups and other windows, so Enter
    // in the customer box still runs eSendCar_ManExit. The true result tells the filter that the
    // key is used up.
    const auto go = [](QWidget* next) {
        next->setFocus(Qt::TabFocusReason);
        if (auto* e = qobject_cast<QLineEdit*>(next))
            e->selectAll();
        return true;
    };
    // Lists the boxes whose Enter target differs from the plain focus order, for example from the
    // customer straight to the company, past the picker button. Boxes not handled here or below go
    // on through FocusNext.
    const QList<std::pair<QObject*, QWidget*>> chain{
        {eClientType_ID, eSendCar_Man}, {eSendCar_Man, eCarCom_Name}, {eCarCom_Name, ePost_Addr},
        {eFixMode_ID, eCar_Type},       {eCar_Color, eRecept_Man},    {eRecept_Man, eCheck_Man},
        {eCheck_Man, eSend_Man},        {eSend_Man, eWork_Man},       {eWork_Man, eGetCar_Date},
        {eLive_Oil, eRemark}};
    for (const auto& [from, to] : chain)
        if (watched == from)
            return go(to);
    // The plate box holds a prefix, so the cursor goes to its end. Selecting the text, as the
    // chain does, would let the first key erase the prefix.
    if (watched == eCar_Type) {
        eCar_No->setFocus(Qt::TabFocusReason);
        eCar_No->deselect();
        eCar_No->end(false);
        return true;
    }
    // The remark ends the header, so Enter goes on to the item name of the first line.
    if (watched == eRemark) {
        StringGrid1->setFocus();
        setCurrent(LineRole::GoodsName, 1);
        return true;
    }
    // An empty telephone takes over the mobile number. There is no return here, so the focus still
    // moves on below.
    if (watched == eMobile && eTel->text().trimmed().isEmpty())
        eTel->setText(eMobile->text());
    if (auto* w = qobject_cast<QWidget*>(watched))
        TMVarsForms::FocusNext(w);
    return true;
}

bool TCarFix_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == StringGrid1) {
            // F5 saves from the grid under the same conditions as the button. The key is used up
            // even when saving is not possible.
            if (k->key() == Qt::Key_F5) {
                if (btnOK->isEnabled() && btnOK->isVisible())
                    btnOKClick();
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                eGetCar_Date->setFocus();
                eGetCar_Date->selectAll();
                return true;
            }
        } else if (isEnterKey(k) && (qobject_cast<QLineEdit*>(watched) || qobject_cast<QDateEdit*>(watched))) {
            return headerEnter(watched);
        } else if (watched == eCar_KM && !k->text().isEmpty() && k->text().at(0).isPrint()) {
            // True swallows a key that would spoil the number. Control keys such as backspace are
            // not printable and do not come this way.
            return TMVarsFormat::IsBadNumKey(k->text().at(0), eCar_KM->text());
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched == StringGrid1->viewport()) {
        // Sizing by mouse must not uncover the item's ID.
        StringGrid1->setColumnHidden(col(LineRole::GoodsId), true);
    } else if (event->type() == QEvent::FocusOut && watched == eSendCar_Man) {
        // Leaving the box for another of the window's controls, not for a picker or another window.
        const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason)
            eSendCar_ManExit();
    } else if (event->type() == QEvent::FocusIn && watched == eCar_No) {
        // The prefix stands in the box: typing goes on after it.
        static_cast<QObject*>(eCar_No)->event(event);
        // The box has just handled the focus event itself, and that may select its text, so the
        // selection is removed afterwards. Returning true keeps the event from being delivered a
        // second time.
        eCar_No->deselect();
        eCar_No->end(false);
        return true;
    }
    return TDocEntryForm::eventFilter(watched, event);
}

// ---- lines ----

bool TCarFix_F::CellSelectable(int column, int row) const
{
    // Selection starts at column 2, row 1, and hidden columns are refused.
    if (column < 2 || row < 1 || column >= StringGrid1->columnCount() || StringGrid1->isColumnHidden(column))
        return false;
    // Read-only state is recognised here by the word in the window title, not by Mode, so a change
    // to the title text would open or close the grid.
    return !windowTitle().contains(QStringLiteral("浏览"));
}

bool TCarFix_F::KeyAccepted(int column, int /*row*/, QChar key, const QString& text) const
{
    // The fee accepts only keys that keep it a number. Consignment is set by double click or menu
    // and the item number by code, so typing is refused in both.
    switch (roleOf(column)) {
    case LineRole::WorkFee:
        return !TMVarsFormat::IsBadNumKey(key, text);
    case LineRole::IsConSign:
    case LineRole::GoodsId:
        return false;
    default:
        return true;
    }
}

void TCarFix_F::CellEnter(int column, int row)
{
    switch (roleOf(column)) {
    case LineRole::GoodsName: {
        // Enter on an empty name opens the picker. Typed text is looked up instead, and text that
        // is not found stays as typed.
        if (cell(LineRole::GoodsName, row).trimmed().isEmpty()) {
            PickServiceForRow();
            return;
        }
        QString id, name;
        if (FindServiceItem(cell(LineRole::GoodsName, row), id, name)) {
            setCell(LineRole::GoodsId, row, id);
            setCell(LineRole::GoodsName, row, name);
        }
        // Comes after the lookup so that the work description receives the resolved name and not
        // the typed fragment. The repairer is filled from the header only when the cell is empty.
        setCell(LineRole::WorkItem, row, cell(LineRole::GoodsName, row));
        if (cell(LineRole::FixMan, row).trimmed().isEmpty())
            setCell(LineRole::FixMan, row, eWork_Man->text());
        moveRight();
        return;
    }
    case LineRole::FixMan:
        // An empty repairer opens the picker, which moves on to the remark itself; a filled one
        // goes there directly, past fee and warranty.
        if (cell(LineRole::FixMan, row).trimmed().isEmpty())
            PickServiceForRow();
        else
            setCurrent(LineRole::RowRemark, row);
        return;
    case LineRole::IsConSign:
        // Enter in the last column of the last row adds a line first, so the target row exists:
        // with a row count of 6, leaving row 5 makes it 7 and the cursor goes to row 6.
        if (row == StringGrid1->rowCount() - 1) {
            StringGrid1->setRowCount(StringGrid1->rowCount() + 1);
            applyCellLook(row + 1);
            TMVarsGrid::NumberGridRows(StringGrid1);
        }
        setCurrent(LineRole::GoodsName, row + 1);
        return;
    default:
        moveRight();
        return;
    }
}

// Acts on the current cell, so callers must have it on the wanted row. It opens the service picker
// on the item name and the repairer picker on the repairer; in other columns nothing happens.
void TCarFix_F::PickServiceForRow()
{
    const int row = StringGrid1->currentRow();
    if (row < 1 || browsing())
        return;
    const LineRole role = roleOf(StringGrid1->currentColumn());
    if (role == LineRole::GoodsName) {
        const PickedRow r = shared::PickGoods(cell(LineRole::GoodsName, row), ServiceItemFilter(), QLatin1Char('F'));
        const QString id = r.text(QStringLiteral("Material_ID"));
        // Closing the picker without a choice leaves the line as it was.
        if (id.isEmpty())
            return;
        const QString name = r.text(QStringLiteral("Material_Name"));
        setCell(LineRole::GoodsId, row, id);
        setCell(LineRole::GoodsName, row, name);
        setCell(LineRole::WorkItem, row, name);
        // The retail price of the item is the starting fee, which can then be typed over.
        setCell(LineRole::WorkFee, row, TMVarsFormat::FormatAmt(r.text(QStringLiteral("Retail_Price"))));
        setCurrent(LineRole::WorkItem, row);
        if (cell(LineRole::FixMan, row).trimmed().isEmpty())
            setCell(LineRole::FixMan, row, eWork_Man->text());
        // Ends the wait begun in StartNewLines: with one item chosen, the order can be saved.
        if (!cell(LineRole::GoodsId, row).trimmed().isEmpty())
            btnOK->setEnabled(true);
        // Needed here because a fee set by code produces no key release, which is what otherwise
        // renews the totals.
        RecalcTotals();
    } else if (role == LineRole::FixMan) {
        const PickedRow r = shared::PickFixMan(cell(LineRole::FixMan, row), QString());
        const QString man = r.text(QStringLiteral("Fix_Man"));
        if (man.isEmpty())
            return;
        setCell(LineRole::FixMan, row, man);
        setCurrent(LineRole::RowRemark, row);
    }
}

// In the consignment column a double click switches between "Y" and empty, and the picker call
// after it then does nothing. In the item and repairer columns it opens their picker.
void TCarFix_F::GridDoubleClick()
{
    const int row = StringGrid1->currentRow();
    if (row >= 1 && !browsing() && roleOf(StringGrid1->currentColumn()) == LineRole::IsConSign)
        setCell(LineRole::IsConSign, row, cell(LineRole::IsConSign, row) == QLatin1String("Y") ? QString() : QStringLiteral("Y"));
    PickServiceForRow();
}

void TCarFix_F::NConSignClick()
{
    const int row = StringGrid1->currentRow();
    if (row < 1 || browsing())
        return;
    // The new state comes from the cell, since Qt has already flipped the action's own tick by the
    // time this runs. Off is stored as empty text, not as "N".
    const bool on = cell(LineRole::IsConSign, row) != QLatin1String("Y");
    NConSign->setChecked(on);
    setCell(LineRole::IsConSign, row, on ? QStringLiteral("Y") : QString());
}

// Recomputed at each key release, so the total follows the fee while it is typed.
void TCarFix_F::GridKeyUp(QKeyEvent* /*event*/) { RecalcTotals(); }

bool TCarFix_F::RecalcTotals()
{
    // The namespace is written out because the member of the same name would hide the free
    // function. No result means a fee could not be used: the user is warned and the totals shown
    // before stay.
    const std::optional<CarFixTotals> t = repair::RecalcTotals(Draft().Lines);
    if (!t) {
        TMVarsMsg::ShowWarning(QString::fromUtf8(kFeeWrong));
        return false;
    }
    eWork_Fee->setText(TMVarsFormat::FormatAmt(t->fee));
    lSelID->setText(QStringLiteral("共计：") + QString::number(t->items) + QStringLiteral(" 项"));
    lSelID->setVisible(true);
    return true;
}

bool TCarFix_F::LoadLines(const QString& sql, const QVariantList& values)
{
    // The base form fills the grid first; if that fails, the formatting is skipped and the failure
    // passed on.
    if (!TDocEntryForm::LoadLines(sql, values))
        return false;
    const QSignalBlocker quiet(StringGrid1);
    // Fees are reformatted only on rows with an item name, so blank rows stay blank.
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        if (!cell(LineRole::GoodsName, r).trimmed().isEmpty())
            setCell(LineRole::WorkFee, r, TMVarsFormat::FormatAmtPlain(cell(LineRole::WorkFee, r)));
    return true;
}

// setChecked does not send the clicked signal, so cbIsCareWarnClick does not run and the return
// date stays as loaded. Anything but "Y" leaves the box unticked.
void TCarFix_F::LoadHeader(const QVariantMap& row)
{
    TDocEntryForm::LoadHeader(row);
    cbIsCareWarn->setChecked(shared::RecordText(row, QStringLiteral("IsCareWarn")).trimmed() == QLatin1String("Y"));
}

// Reads the type's name from its box, so the header must be loaded by then. The button is set both
// ways, so a locked order does not leave it hidden for the next one.
void TCarFix_F::FinishLoad()
{
    eClientType_IDBtn->setVisible(!ClientTypeLocked(eClientType_Name->text().trimmed()));
    TDocEntryForm::FinishLoad();
}

// ---- checks and save ----

bool TCarFix_F::CheckInput()
{
    // True means a fault was found and reported, the opposite of the save methods, where true is
    // success. The check may also complete the draft. SaveNew and SaveModified build a new draft
    // from the window, so the completed values have to be written back to it here or they would be
    // lost.
    CarFixDraft d = Draft();
    CarFixSaver saver;
    if (const std::optional<Fault> f = saver.check(d)) {
        ReportFault(this, *f, [this](int row, int c) { focusFaultCell(row, c); });
        return true;
    }
    // What the checks completed shows as it will be saved.
    eCar_KM->setText(d.Car_KM);
    eFixMode_ID->setText(d.FixMode_ID);
    eTel->setText(d.Tel);
    ShowLines(d.Lines);
    return false;
}

// The customer number and lines are shown again from the draft because saving may complete them;
// this happens before the result is looked at. newNo receives the final number, which can differ
// from the preview.
bool TCarFix_F::SaveNew(QString& newNo)
{
    CarFixDraft d = Draft();
    CarFixSaver saver;
    const shared::SaveResult r = saver.save(d);
    eClient_ID->setText(d.Client_IDF);
    ShowLines(d.Lines);
    newNo = r.number;
    return r.ok();
}

bool TCarFix_F::SaveModified()
{
    // The histories are written before the save, so what was entered is remembered whatever the
    // result.
    for (QLineEdit* box : HistoryBoxes())
        DBVar->SaveInputHis(box);
    CarFixDraft d = Draft();
    CarFixSaver saver;
    // No number is handed back, as an edited order already has one.
    const shared::SaveResult r = saver.save(d);
    eClient_ID->setText(d.Client_IDF);
    ShowLines(d.Lines);
    return r.ok();
}

// ---- commands ----

void TCarFix_F::btnPrintFixClick(QChar mode)
{
    // The menu's window prints the order it saved last; a reopened one the order it shows.
    const QString no = Reopened ? eFix_No->text().trimmed() : SavedFix_No;
    // Without a number, as before the first save, the print command ends without a message.
    if (no.trimmed().isEmpty())
        return;
    // The number travels as a separate argument and is not part of the statement, whose "where
    // 1=1" leaves room for further conditions.
    hooks::reports::OpenPrintDlg(QStringLiteral("报修单"), QStringLiteral(" select * from V_bCarFix where 1=1 "), no, QString(), mode);
}

void TCarFix_F::OpenDocumentQuery() { shared::OpenCarFixQry(this); }

void TCarFix_F::OpenLineQuery() { shared::OpenCarMemoQry(this); }

} // namespace repair
