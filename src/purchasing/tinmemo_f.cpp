/*
 * Builds the document entry window and carries a document from the screen to the save. The
 * constructor lays out header, bottom and function menu, hands its controls to the base form
 * through ctl, then hides what the system parameters and the operator's rights switch off.
 * PresetNew fills in a new document, and Draft reads the window into a StockInDraft. CheckInput
 * keeps that draft in m_saving, runs the checks on it and shows their completions through
 * ShowDraft. SaveNew and SaveModified write m_saving and do not read the controls again, so
 * CheckInput has to run before them.
 */
#include "purchasing/tinmemo_f.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

#include "core/coderesult.h"
#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/linegrid.h"
#include "core/operator.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/stockinsaver.h"
#include "purchasing/stockinvalidate.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/partnerpickers.h"

namespace purchasing {

using shared::CellAlign;
using shared::LineColumn;
using shared::LineRole;

namespace {

// An exact match on the capital letter: an empty value, "y" or "Y " with a space all count as no.
bool inMemoYes(const QString& v) { return v == QLatin1String("Y"); }

// The open-forms key of a menu-opened window, by its caption; a reopened window has none.
const std::pair<const char*, const char*> kInMemoKeys[] = {
    {"入库", "InMemoNew_F"}, {"采购退货", "InMemoDel_F"}, {"期初库存", "InMemoQICHU_F"}};

} // namespace

// The widgets are created first, then ctl and the signal connections, and the set-up calls come
// last because they work on those widgets. Object names matter here: ApplyHeaderVisibility finds
// controls and labels by name, so renaming one means changing its rule there too.
TInMemo_F::TInMemo_F(QWidget* parent)
    : TDocEntryForm({QStringLiteral("TInMemo_F"), QString(), QStringLiteral("In"), QStringLiteral("预览打印&P")}, parent)
{
    btnPrint->setObjectName(QStringLiteral("btnPrintIn"));
    // The cast is unchecked, so the base form must keep giving Panel1 a QHBoxLayout.
    auto* bar = static_cast<QHBoxLayout*>(Panel1->layout());
    const auto toolButton = [this, bar](const char* name, const QString& caption, int at) {
        auto* b = new QPushButton(caption, Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::TabFocus);
        SetControlTag(b, -1);
        bar->insertWidget(at, b);
        return b;
    };
    // Inserted at 2 and then at 3, so the second button lands directly after the first. Both start
    // hidden.
    btnAllIni = toolButton("btnAllIni", QStringLiteral("全部&T"), 2);
    btnBigIni = toolButton("btnBigIni", QStringLiteral("按类别&B"), 3);
    btnAllIni->setVisible(false);
    btnBigIni->setVisible(false);
    // The position is looked up after the two inserts above, which may have moved btnPrint; a
    // fixed index would depend on how many buttons the base put before it. The next button finds
    // its place from this one in the same way.
    btnQuickPrint = toolButton("btnQuickPrint", QStringLiteral("直接打印&K"), bar->indexOf(btnPrint) + 1);
    // From here on eventFilter keeps this button's enabled state equal to btnPrint's.
    btnQuickPrint->setEnabled(false);
    btnFunc = toolButton("btnFunc", QStringLiteral("功能&L"), bar->indexOf(btnQuickPrint) + 1);
    auto* funcMenu = new QMenu(btnFunc);
    funcMenu->setObjectName(QStringLiteral("pmFunc"));
    const auto funcAction = [funcMenu](const char* name, const QString& caption) {
        QAction* a = funcMenu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        // Each action starts disabled; EditStateChanged switches the order and receipt actions on
        // while a document is being edited.
        a->setEnabled(false);
        return a;
    };
    NIndent = funcAction("NIndent", QStringLiteral("采购订单"));
    NReceipt = funcAction("NReceipt", QStringLiteral("供应商回执单"));
    NPrintLabel = funcAction("NPrintLabel", QStringLiteral("打印价签"));
    btnFunc->setMenu(funcMenu);

    // ---- header ----
    FormBuilder h(pHead);
    QGridLayout* hg = headGrid();
    // A field takes two grid columns, its label in col and the control in col + 1: the store,
    // placed at column 4, has its label in 4 and its box in 5, which leaves 6 for the name. With
    // an empty caption no label is made and col stays free.
    const auto place = [&h, hg](QWidget* w, const QString& caption, const char* labelName, int row, int col) {
        if (!caption.isEmpty())
            hg->addWidget(h.label(labelName, caption), row, col);
        hg->addWidget(w, row, col + 1);
    };
    // Puts a box and its button into one grid cell. Adding them to the layout makes the host their
    // parent, but a recursive findChild from the window still reaches them. Visibility rules name
    // the box and the button, not the host.
    const auto withButton = [](QLineEdit* e, QToolButton* b) {
        auto* host = new QWidget(e->parentWidget());
        auto* row = new QHBoxLayout(host);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(e);
        row->addWidget(b);
        return host;
    };
    // A maxLength of 0 leaves Qt's default limit in place.
    const auto edit = [&h](const char* name, int maxLength) {
        auto* e = h.make<QLineEdit>(name);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        return e;
    };
    // Without a focus policy a click leaves the focus in the box beside the button, and Tab passes
    // the button by.
    const auto pickButton = [](const char* name, QWidget* parent) {
        auto* b = new QToolButton(parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QStringLiteral("..."));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    eIn_Date = h.make<QDateEdit>("eIn_Date");
    eIn_Date->setCalendarPopup(true);
    eIn_Date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    place(eIn_Date, QStringLiteral("入库日期"), "lIn_Date", 0, 0);
    eInWare_No = edit("eInWare_No", 15);
    // The user can't type a number: it is filled in by ShowNextInNo, PresetNew or ShowDraft.
    eInWare_No->setReadOnly(true);
    eInWare_No->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    place(eInWare_No, QStringLiteral("入库单号"), "lInWare_No", 0, 2);
    eStorePos_ID = edit("eStorePos_ID", 0);
    QToolButton* storeBtn = pickButton("eStorePos_IDBtn", pHead);
    place(withButton(eStorePos_ID, storeBtn), QStringLiteral("仓  库"), "lStorePos_ID", 0, 4);
    eStorePos_Name = edit("eStorePos_Name", 0);
    eStorePos_Name->setReadOnly(true);
    hg->addWidget(eStorePos_Name, 0, 6);
    lRetireHint = h.label("lRetireHint", QStringLiteral("退货时数量请输入负数"));
    lRetireHint->setStyleSheet(QStringLiteral("color: red"));
    lRetireHint->setVisible(false);  // the return command shows it
    SetControlTag(lRetireHint, -1);
    hg->addWidget(lRetireHint, 0, 7);

    eSupplier_Com = edit("eSupplier_Com", 12);
    eSupplier_ComBtn = pickButton("eSupplier_ComBtn", pHead);
    mSupplier_Com = edit("mSupplier_Com", 60);
    auto* supplierHost = withButton(eSupplier_Com, eSupplier_ComBtn);
    // Index 1 puts the free-text supplier between the code box and its button, and moves it from
    // the header panel into the host.
    static_cast<QHBoxLayout*>(supplierHost->layout())->insertWidget(1, mSupplier_Com);
    place(supplierHost, QStringLiteral("供应商"), "lSupplier_Com", 1, 0);
    eSupplierCom_Name = edit("eSupplierCom_Name", 0);
    eSupplierCom_Name->setReadOnly(true);
    hg->addWidget(eSupplierCom_Name, 1, 2, 1, 2);
    eInvoice_No = edit("eInvoice_No", 80);
    place(eInvoice_No, QStringLiteral("票据号"), "lInvoice_No", 1, 4);
    eAmtMode_ID = edit("eAmtMode_ID", 5);
    QToolButton* amtBtn = pickButton("eAmtMode_IDBtn", pHead);
    place(withButton(eAmtMode_ID, amtBtn), QStringLiteral("付款方式"), "lAmtMode_ID", 2, 0);
    eAmtMode_Name = edit("eAmtMode_Name", 0);
    eAmtMode_Name->setReadOnly(true);
    hg->addWidget(eAmtMode_Name, 2, 2, 1, 2);

    pPaperAudit = h.make<QWidget>("pPaperAudit", -1);
    auto* pa = new QHBoxLayout(pPaperAudit);
    pa->setContentsMargins(0, 0, 0, 0);
    FormBuilder pb(pPaperAudit);
    pPaper = pb.make<QWidget>("pPaper", -1);
    auto* paperRow = new QHBoxLayout(pPaper);
    paperRow->setContentsMargins(0, 0, 0, 0);
    FormBuilder pp(pPaper);
    lPaper_No = pp.label("lPaper_No", QStringLiteral("采购订单"));
    ePaper_No = pp.make<QLineEdit>("ePaper_No");
    ePaper_No->setReadOnly(true);
    paperRow->addWidget(lPaper_No);
    paperRow->addWidget(ePaper_No);
    // EditStateChanged hides the paper box again each time the window goes idle.
    pPaper->setVisible(false);
    pa->addWidget(pPaper);
    pAudit = pb.make<QWidget>("pAudit", -1);
    auto* auditRow = new QHBoxLayout(pAudit);
    auditRow->setContentsMargins(0, 0, 0, 0);
    FormBuilder ab(pAudit);
    eAudit_State = ab.make<QComboBox>("eAudit_State");
    eAudit_State->addItems({QStringLiteral("通过"), QStringLiteral("不通过"), QStringLiteral("未审核")});
    eAudit_Man = ab.make<QLineEdit>("eAudit_Man");
    eAudit_Date = ab.make<QLineEdit>("eAudit_Date");
    // The casts give the three tuples one type; with a combo box and two line edits left as they
    // are, the braced list could not be deduced.
    for (auto [caption, name, w] : {std::tuple{"审核状态", "lAudit_State", static_cast<QWidget*>(eAudit_State)},
                                    std::tuple{"审核人", "lAudit_Man", static_cast<QWidget*>(eAudit_Man)},
                                    std::tuple{"审核日期", "lAudit_Date", static_cast<QWidget*>(eAudit_Date)}}) {
        auditRow->addWidget(ab.label(name, QString::fromUtf8(caption)));
        auditRow->addWidget(w);
    }
    pa->addWidget(pAudit);
    pa->addStretch();
    hg->addWidget(pPaperAudit, 2, 4, 1, 4);

    // ---- bottom ----
    FormBuilder b(pBottom);
    QGridLayout* bg = bottomGrid();
    const auto placeB = [&b, bg](QWidget* w, const QString& caption, const char* labelName, int row, int col) {
        bg->addWidget(b.label(labelName, caption), row, col);
        bg->addWidget(w, row, col + 1);
    };
    const auto editB = [&b](const char* name, int maxLength, bool readOnly = false) {
        auto* e = b.make<QLineEdit>(name);
        if (maxLength > 0)
            e->setMaxLength(maxLength);
        e->setReadOnly(readOnly);
        return e;
    };
    eIn_Name = editB("eIn_Name", 20);
    QToolButton* nameBtn = pickButton("eIn_NameBtn", pBottom);
    placeB(withButton(eIn_Name, nameBtn), QStringLiteral("经手人"), "lIn_Name", 0, 0);
    eShould_Amt = editB("eShould_Amt", 0, true);
    placeB(eShould_Amt, QStringLiteral("应付金额"), "lShould_Amt", 0, 2);
    eReal_Amt = editB("eReal_Amt", 0);
    placeB(eReal_Amt, QStringLiteral("实付金额"), "lReal_Amt", 0, 4);
    KeepMoneyFormat(eReal_Amt);
    eOwe_Amt = editB("eOwe_Amt", 0, true);
    placeB(eOwe_Amt, QStringLiteral("欠款"), "lOwe_Amt", 0, 6);
    eNumSum = editB("eNumSum", 0, true);
    placeB(eNumSum, QStringLiteral("数量合计"), "lNumSum", 0, 8);
    esPay_EndDays = editB("esPay_EndDays", 0);
    placeB(esPay_EndDays, QStringLiteral("付款期限"), "lsPay_EndDays", 1, 0);
    eShouldPay_Date = editB("eShouldPay_Date", 10);
    eShouldPay_Date->setToolTip(QStringLiteral("＝入库日期＋付款期限"));
    placeB(eShouldPay_Date, QStringLiteral("(天)应付款日期"), "lShouldPay_Date", 1, 2);
    eTax_Rate = b.make<QComboBox>("eTax_Rate");
    eTax_Rate->setEditable(true);
    // The blank first entry lets the user choose no rate, and since the box is editable, rates
    // outside the list can be typed.
    eTax_Rate->addItems({QString(), QStringLiteral("0.17"), QStringLiteral("0.13"), QStringLiteral("0.04"), QStringLiteral("0.06")});
    placeB(eTax_Rate, QStringLiteral("税率"), "lTax_Rate", 1, 4);
    btnTax = b.button("btnTax", QStringLiteral("设置&3"));
    SetControlTag(btnTax, -1);
    bg->addWidget(btnTax, 1, 6);
    gbCharge = b.make<QWidget>("gbCharge", -1);
    auto* charge = new QHBoxLayout(gbCharge);
    charge->setContentsMargins(0, 0, 0, 0);
    FormBuilder cb(gbCharge);
    eAmt = cb.make<QLineEdit>("eAmt");
    eChange = cb.make<QLineEdit>("eChange");
    eChange->setReadOnly(true);
    eChange->setToolTip(QStringLiteral("＝收款－实付金额"));
    charge->addWidget(cb.label("lCharge", QStringLiteral("找零计算")));
    for (auto [caption, name, e] : {std::tuple{"收款", "lAmt", eAmt}, std::tuple{"找零", "lChange", eChange}}) {
        charge->addWidget(cb.label(name, QString::fromUtf8(caption)));
        charge->addWidget(e);
    }
    bg->addWidget(gbCharge, 1, 7, 1, 3);
    eInRemark = editB("eInRemark", 200);
    bg->addWidget(b.label("lRemark", QStringLiteral("说明")), 2, 0);
    bg->addWidget(eInRemark, 2, 1, 1, 9);
    pLow = b.make<QWidget>("pLow", -1);
    auto* low = new QHBoxLayout(pLow);
    low->setContentsMargins(0, 0, 0, 0);
    FormBuilder lb(pLow);
    // Each tuple carries the address of a member pointer, so the loop both creates the box and
    // stores it in its field.
    for (auto [field, name, caption] : {std::tuple{&eChk_Man, "eChk_Man", "质检员"}, std::tuple{&eKeep_Man, "eKeep_Man", "库管员"},
                                        std::tuple{&eAcc_Man, "eAcc_Man", "会计"}, std::tuple{&eBuy_Man, "eBuy_Man", "采购员"}}) {
        QLineEdit* e = lb.make<QLineEdit>(name);
        e->setMaxLength(20);
        *field = e;
        // Skipping the first letter turns the box's name into the label's: "eChk_Man" gives
        // "lChk_Man", the name the visibility rules look for.
        low->addWidget(lb.label((QByteArray("l") + (name + 1)).constData(), QString::fromUtf8(caption)));
        low->addWidget(e);
    }
    bg->addWidget(pLow, 3, 0, 1, 10);

    // Tells the base form which of this window's controls play the common parts of a document. It
    // is filled before FormCreate runs.
    ctl.number = eInWare_No;
    ctl.numberLabel = QStringLiteral("入库单号");
    ctl.docDate = eIn_Date;
    ctl.partnerId = eSupplier_Com;
    ctl.partnerLabel = QStringLiteral("供应商");
    ctl.partnerName = eSupplierCom_Name;
    ctl.typedPartner = mSupplier_Com;
    ctl.handler = eIn_Name;
    ctl.tax = eTax_Rate;
    ctl.amtSum = eShould_Amt;
    ctl.numSum = eNumSum;

    connect(eSupplier_ComBtn, &QToolButton::clicked, this, &TInMemo_F::eSupplier_ComBtnClick);
    connect(btnTax, &QPushButton::clicked, this, &TInMemo_F::ApplyTaxToAll);
    // A new date proposes a new number in mode 'A' alone; in other modes the document keeps the
    // number it has. Code that sets the date without wanting a new proposal must block the signal,
    // as PresetNew and ShowDraft do.
    connect(eIn_Date, &QDateEdit::dateChanged, this, [this] {
        if (Mode == u'A')
            ShowNextInNo();
    });
    // textChanged also fires for setText, so the name follows a code put in by PresetNew or
    // ShowDraft as well as one typed. A blank code clears the name without a query, and the
    // look-up is limited to the current unit's stores.
    connect(eStorePos_ID, &QLineEdit::textChanged, this, [this](const QString& id) {
        eStorePos_Name->setText(id.trimmed().isEmpty()
                                    ? QString()
                                    : TMVarsSql::SqlText(QStringLiteral("select StorePos_Name from aStorePos where StorePos_ID=? and ComUnit_ID=?"),
                                                         {id.trimmed(), TDBVarUnit::CurComUnit_ID}));
    });
    // Works like the store name above, but payment modes are looked up without regard to the unit.
    connect(eAmtMode_ID, &QLineEdit::textChanged, this, [this](const QString& id) {
        eAmtMode_Name->setText(id.trimmed().isEmpty()
                                   ? QString()
                                   : TMVarsSql::SqlText(QStringLiteral("select AmtMode_Name from cAmtMode where AmtMode_ID=?"),
                                                        {id.trimmed()}));
    });
    // Lets eventFilter see the button's EnabledChange events; without it the quick print button
    // would stay disabled.
    btnPrint->installEventFilter(this);

    // Run from this constructor, after the controls exist: virtual calls made now reach this
    // class's overrides, which they would not during the base constructor. SetIdleButtons comes
    // near the end, once visibility is settled, because the idle state depends on whether the
    // audit panel is hidden.
    FormCreate();
    SetupLineEntry();
    ApplyHeaderVisibility();
    SetupHeaderFields();
    SetIdleButtons(true);
    SetOprHint(QString());
}

// ---- columns and visibility ----

QList<LineColumn> TInMemo_F::LineColumns() const
{
    const QString goods = SysPara.GoodsTitle;
    // Returns a condition, not a value: the parameter is read when the condition is called, so
    // para(&TSysPara::ViewTax) follows a later change of ViewTax. Captions, by contrast, are fixed
    // when this list is built.
    const auto para = [](const QString TSysPara::*field) { return [field] { return inMemoYes(SysPara.*field); }; };
    // The column needs both the parameter and the operator's right; with the parameter at "Y" but
    // the right missing it stays hidden.
    const auto paraAnd = [](const QString TSysPara::*field, bool TsOperator::*right) {
        return [field, right] { return inMemoYes(SysPara.*field) && CurOperator.*right; };
    };
    const auto p1 = [] { return CurOperator.Power_P1; };
    // For columns that carry data of a line without being displayed: store id, price and quantity
    // before the change, and the line's list number.
    const auto never = [] { return false; };
    const QColor green(0, 128, 0);
    const QColor blue(Qt::blue);
    const QColor black(Qt::black);
    // The bar code column: hidden after 全部/按类别 filled the grid, and on a return with batches.
    const auto barShown = [this] {
        // Read anew at each call through the captured this, so the conditions must not outlive the
        // window. With ScanBar at "Y", a return (InKind 'Y') hides the column if ViewBatch_No is
        // "Y" and shows it if not, provided ListFilled is not 'Y'.
        return inMemoYes(SysPara.ScanBar) && ListFilled != u'Y'
               && !(inMemoYes(SysPara.ViewBatch_No) && TDBVarUnit::InKind == u'Y');
    };
    const auto c = [](const char* caption) { return QString::fromUtf8(caption); };
    const CellAlign L = CellAlign::Left, R = CellAlign::Right, C = CellAlign::Centre;
    // One row per column in grid order: role, caption, "ACol.ini" key, line field, look, shown.
    const struct {
        // Empty entries are handed to LineColumn as they are: no field where the line data has no
        // member for the column, such as the amount, no key where no width is kept under a name,
        // and no condition where neither a parameter nor a right decides.
        LineRole role;
        QString caption;
        const char* key;
        const char* field;
        CellAlign align;
        QColor color;
        std::function<bool()> shown;
    } table[] = {
        {LineRole::BarNo, inMemoYes(SysPara.SelfNoOnScan) ? c("自设编号") : c("条码号"), "iBar_No", "", L, blue, barShown},
        {LineRole::GoodsId, goods + c("编号"), "iID", "Material_ID", L, black, {}},
        {LineRole::GoodsName, c("  ") + goods + c("名称  "), "iName", "Material_Name", L, green, {}},
        {LineRole::Pattern, c("规格型号"), "iPattern", "Material_Pattern", L, green, {}},
        {LineRole::Unit, c("单位"), "iUnit", "MaterialUnit_Name", C, green, {}},
        {LineRole::Color, c("颜色"), "iColor", "Color_Name", C, green, [] { return !inMemoYes(SysPara.HideColor); }},
        {LineRole::Num, c(" 数量 "), "iNum", "In_Num", R, black, {}},
        {LineRole::FirstPrice, c("首批进价"), "iFirst_Price", "", R, green, paraAnd(&TSysPara::ViewFirstPrice, &TsOperator::Power_P1)},
        {LineRole::UnitPrice, c(" 单价 "), "iUnitPrice", "Unit_Price", R, black, p1},
        {LineRole::Amt, c("  金额  "), "iAmt", "", R, green, p1},
        {LineRole::BatchNo, c("   批号   "), "iBatch_No", "Batch_No", L, blue, para(&TSysPara::ViewBatch_No)},
        {LineRole::CreateDate, c(" 生产日期 "), "iCreate_Date", "Create_Date", L, black, para(&TSysPara::ViewCreate_Date)},
        {LineRole::ValidDate, c("有效期至"), "iValid_Date", "Valid_Date", L, black, para(&TSysPara::ViewValid_Date)},
        {LineRole::Origin, c("产 地"), "iCreate_Addr", "Create_Addr", L, green, para(&TSysPara::ViewCreate_Addr)},
        {LineRole::AuthorizeNo, c("批准文号"), "iAuthorize_No", "", L, green, para(&TSysPara::AuthorNoOfIn)},
        {LineRole::StoreName, c("仓 库"), "iStorePos_Name", "StorePos_Name", L, blue, para(&TSysPara::MutiStoreIn)},
        {LineRole::RemainNum, c("已有库存"), "iHaveNum", "", R, Qt::red, para(&TSysPara::ViewHaveNum)},
        {LineRole::PreRetailPrice, c("预定零售价"), "iPre_RetailPrice", "Pre_RetailPrice", R, black,
         paraAnd(&TSysPara::ViewPreRetailPrice, &TsOperator::Power_P2)},
        {LineRole::PreJobPrice, c("预定批发价"), "iPre_JobPrice", "Pre_JobPrice", R, black, paraAnd(&TSysPara::ViewPreJobPrice, &TsOperator::Power_P3)},
        {LineRole::FaceQuali, c("外观质量"), "iFace_Quali", "Face_Quali", L, black, para(&TSysPara::ViewFace_Quali)},
        {LineRole::ChkConclu, c("验收结论"), "iChk_Conclu", "Chk_Conclu", L, black, para(&TSysPara::ViewChk_Conclu)},
        {LineRole::TaxRate, c("税率"), "iTax_Rate", "Tax_Rate", L, black, para(&TSysPara::ViewTax)},
        {LineRole::RowRemark, c("备 注"), "iRow_Remark", "Row_Remark", L, black, para(&TSysPara::ViewRow_Remark)},
        {LineRole::StoreId, c("仓库编号"), "", "StorePos_ID", L, black, never},
        {LineRole::LowestPrice, c("历史最低进价"), "iLowest_BuyPrice", "", R, black, paraAnd(&TSysPara::LowestBuyPrice, &TsOperator::Power_P1)},
        {LineRole::OldPrice, c("修改前单价"), "", "", R, black, never},
        {LineRole::OldNum, c("修改前数量"), "", "", R, black, never},
        {LineRole::LineKey, c("入库序号"), "", "List_No", L, black, never},
    };
    QList<LineColumn> cols;
    for (size_t i = 0; i < std::size(table); ++i)
        cols.append(LineColumn(table[i].role, table[i].caption, QString::fromLatin1(table[i].key),
                               QString::fromLatin1(table[i].field), table[i].align, table[i].color, table[i].shown));
    return cols;
}

// Each rule is a space-separated list of object names with one answer for them all. A name that
// finds no widget is skipped silently, so a typing error here leaves the control as it was. The
// flags set here are read again later: Draft and PresetNew ask whether store, audit and paid
// amount are hidden. The store box is the counterpart of the grid's store column: MutiStoreIn at
// "Y" shows the column and hides the box.
void TInMemo_F::ApplyHeaderVisibility()
{
    const bool p1 = CurOperator.Power_P1;
    // Read once here because the values are used twice: one per staff box, and together for pLow,
    // which shows if at least one box does.
    const bool low[] = {inMemoYes(SysPara.ViewChkMan), inMemoYes(SysPara.ViewKeepMan), inMemoYes(SysPara.ViewAccMan),
                        inMemoYes(SysPara.ViewBuyMan)};
    // Controls by name and whether they are shown, from the parameters and the purchase-price right.
    const std::pair<const char*, bool> rules[] = {
        {"eStorePos_ID eStorePos_IDBtn eStorePos_Name lStorePos_ID", !inMemoYes(SysPara.MutiStoreIn)},
        {"eTax_Rate lTax_Rate", !inMemoYes(SysPara.HideInTax)},
        {"btnTax", !inMemoYes(SysPara.HideInTax) && inMemoYes(SysPara.ViewTax)},
        {"eAmtMode_ID eAmtMode_IDBtn eAmtMode_Name lAmtMode_ID", !inMemoYes(SysPara.HideAmtMode)},
        {"pAudit pPaperAudit", inMemoYes(SysPara.Need_InAudit)},
        {"eInvoice_No lInvoice_No", SysPara.ViewInvoice_No == 'Y'},
        {"eChk_Man lChk_Man", low[0]},
        {"eKeep_Man lKeep_Man", low[1]},
        {"eAcc_Man lAcc_Man", low[2]},
        {"eBuy_Man lBuy_Man", low[3]},
        {"pLow", low[0] || low[1] || low[2] || low[3]},
        {"gbCharge", !inMemoYes(SysPara.HideChargeIn) && p1},
        {"eShould_Amt lShould_Amt eReal_Amt lReal_Amt eOwe_Amt lOwe_Amt", p1},
    };
    for (const auto& [names, shown] : rules)
        for (const QString& n : QString::fromLatin1(names).split(QLatin1Char(' ')))
            if (QWidget* w = findChild<QWidget*>(n))
                w->setVisible(shown);
    // Menu actions are not widgets, so the name search above can't reach them and they are set
    // directly.
    NReceipt->setVisible(inMemoYes(SysPara.ViewReceipt));
    NPrintLabel->setVisible(p1);
    // The paid amount can then no longer be typed, but code can still set it, as ShowDraft does.
    if (inMemoYes(SysPara.AccDefAmt)) {
        eReal_Amt->setReadOnly(true);
        eReal_Amt->setStyleSheet(QStringLiteral("background-color: #DBDBDB"));
    }
}

void TInMemo_F::SetupGrid() { SetupLineGrid(); }

// ---- idle and new ----

void TInMemo_F::SetIdleButtons(bool idle) { SetEditState(!idle); }

// The two fill buttons work while the window is idle, the order and receipt actions while a
// document is being edited. Going idle also takes the source paper off the header.
void TInMemo_F::EditStateChanged(bool editing)
{
    btnAllIni->setEnabled(!editing);
    btnBigIni->setEnabled(!editing);
    NIndent->setEnabled(editing);
    NReceipt->setEnabled(editing);
    if (!editing) {
        pPaper->setVisible(false);
        // isHidden asks for the audit panel's own flag. isVisible would also be false because the
        // surrounding panel is hidden, and then the panel could not come back once it was gone.
        pPaperAudit->setVisible(!pAudit->isHidden());
    }
}

// Shows the number proposed for the date in the box. After a new save the number that counts is
// the one the saver returns, which SaveNew passes on.
void TInMemo_F::ShowNextInNo()
{
    QString no;
    TMVarsSql::GetSqlValue(TDBVarNumbering::NewInNoSql(TDBVarUnit::CurComUnit_ID, true, eIn_Date->date()), no);
    eInWare_No->setText(no.trimmed());
}

// Takes its starting values from NewDraft and copies them into the controls. Opening stock (InKind
// 'I') additionally gets a fixed supplier that can't be changed.
void TInMemo_F::PresetNew()
{
    const bool opening = TDBVarUnit::InKind == u'I';
    SetOprHint(opening ? QStringLiteral("单个录入期初库存") : QStringLiteral("新建"));
    // isVisibleTo ignores whether the window itself is on screen yet, so the answer is right even
    // when a new document is prepared before the window is shown.
    const bool auditShown = pAudit->isVisibleTo(this);
    // LastDocDate and LastStore go in here, which is how the previous document influences the next
    // one's proposals.
    const StockInDraft d = NewDraft(StockInNewContextNow(DocTypeCode, LastDocDate, LastStore, auditShown));
    {
        const QSignalBlocker quiet(eIn_Date);  // the proposal below is the one for this date
        eIn_Date->setDate(d.inDate);
    }
    // Holding the WA right takes something away here: its holder can't change the date. The ADMIN
    // operator is exempt.
    if (CurOperator.Operator_ID != QLatin1String("ADMIN") && TDBVarUnit::HasRight(QStringLiteral("WA")))
        eIn_Date->setEnabled(false);
    eInWare_No->setText(d.inWareNo);
    // With no proposed store the box keeps what it holds instead of being cleared.
    if (!d.storeId.isEmpty())
        eStorePos_ID->setText(d.storeId);
    eAmtMode_ID->setText(d.amtModeId);
    esPay_EndDays->setText(d.payEndDays);
    // EnsureOpeningSupplier is called before the supplier's code goes into the box. Box and pick
    // button are then closed to the user, and with SysModel 1 the free-text name is filled and
    // locked too.
    if (opening) {
        TDBVarOnDemand::EnsureOpeningSupplier(TDBVarUnit::CurComUnit_ID);
        eSupplier_Com->setText(d.supplierId);
        eSupplier_Com->setEnabled(false);
        eSupplier_ComBtn->setVisible(false);
        if (SysPara.SysModel == 1) {
            mSupplier_Com->setText(d.freeSupplier);
            mSupplier_Com->setEnabled(false);
        }
    }
    // The state is preset and locked in the new document, so the combo box only displays it.
    if (auditShown) {
        eAudit_State->setCurrentText(d.auditState);
        eAudit_State->setEnabled(false);
    }
    if (inMemoYes(SysPara.AutoRemarkIn))
        eInRemark->setText(d.inRemark);
    // Both flags belong to one document: resetting them lets the bar code column appear again and
    // turns the row warning back on.
    ListFilled = QLatin1Char('N');
    NoRowWarning = false;
    // With a store per line the header box is hidden, and the focus then stays where it is.
    if (isVisible() && eStorePos_ID->isVisible())
        eStorePos_ID->setFocus();
}

// Proposes the staff names from the unit's aAuditor row with the highest List_No. Boxes that are
// hidden are left alone, and if there is no row or the query fails, nothing is changed.
void TInMemo_F::PresetPersons()
{
    // The order must match the columns of the select below, since box i takes column i: eKeep_Man,
    // at index 2, receives a.Keep_Man.
    QLineEdit* persons[] = {eIn_Name, eChk_Man, eKeep_Man, eAcc_Man, eBuy_Man};
    bool any = false;
    for (QLineEdit* e : persons)
        any = any || e->isVisibleTo(this);
    // With no staff box shown the query is spared.
    if (!any)
        return;
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select ") + SQLLang.TopWord
                                   + QStringLiteral(" 1 a.In_Name,a.Chk_Man,a.Keep_Man,a.Acc_Man,a.Buy_Man from aAuditor a"
                                                    " where a.ComUnit_ID=? order by a.List_No DESC "),
                            {TDBVarUnit::CurComUnit_ID}))
        return;
    if (q.next())
        for (int i = 0; i < 5; ++i)
            if (persons[i]->isVisibleTo(this))
                persons[i]->setText(q.value(i).toString().trimmed());
    // Releases the result after the single row that was read, so that it does not stay active on
    // the connection.
    q.finish();
}

// True for a fresh stock-in or return; a reopened document and opening stock give false.
bool TInMemo_F::RestartAfterSave() const { return !Reopened && TDBVarUnit::InKind != u'I'; }

// ---- supplier ----

QString TInMemo_F::PartnerName(const QString& id) { return SupplierName(id); }

// If the pick is cancelled or has no code, the header stays as it was. Otherwise code, name and
// payment term are taken from the chosen row; SysModel 1 also copies the name into the free-text
// box.
void TInMemo_F::eSupplier_ComBtnClick()
{
    // Cleared before the picker opens, so no fields of an earlier pick remain.
    CodeResult.crFields.clear();
    const PickedRow picked = shared::PickSupplier(eSupplier_Com->text(), SupplierPickFilter());
    if (picked && !picked.text("SupplierCom_ID").isEmpty()) {
        eSupplier_Com->setText(picked.text("SupplierCom_ID"));
        eSupplierCom_Name->setText(picked.text("SupplierCom_Name"));
        if (SysPara.SysModel == 1)
            mSupplier_Com->setText(picked.text("SupplierCom_Name"));
        esPay_EndDays->setText(picked.text("csPay_EndDays"));
        // Must follow the new supplier code, because the lowest past prices are those of the
        // header's supplier.
        RefreshLowestPrices();
        // Acts as if the user had pressed Enter in the supplier box, so whatever is connected to
        // that key runs after a pick as well.
        emit (SysPara.SysModel == 1 ? mSupplier_Com : eSupplier_Com)->returnPressed();
    }
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

// ---- draft ----

StockInDraft TInMemo_F::Draft() const
{
    // Reads the window without changing it. The context is filled in first and the controls'
    // values are set on top of it. Text boxes are trimmed, with the remark as an exception: it
    // keeps its outer spaces.
    StockInDraft d;
    StockInDraftContext(d);
    d.mode = Mode;
    d.caption = windowTitle();
    d.docTypeCode = DocTypeCode;
    d.reopened = Reopened;
    d.windowVisible = isVisible();
    // Decided by the window's title, so rewording that caption would change how the draft is
    // treated.
    d.priceAdjust = windowTitle().contains(QStringLiteral("入库调价"));
    d.inDate = eIn_Date->date();
    d.loadedInDate = LoadedInDate;
    d.inWareNo = eInWare_No->text().trimmed();
    // isHidden tests the box's own flag, so it means "switched off by a rule" even while the
    // window is not on screen. The audit and paid amount flags below are taken the same way.
    d.storeShown = !eStorePos_ID->isHidden();
    d.storeId = eStorePos_ID->text().trimmed();
    d.storeName = eStorePos_Name->text().trimmed();
    d.supplierId = eSupplier_Com->text().trimmed();
    d.supplierName = eSupplierCom_Name->text().trimmed();
    d.freeSupplier = mSupplier_Com->text().trimmed();
    d.invoiceNo = eInvoice_No->text().trimmed();
    d.amtModeId = eAmtMode_ID->text().trimmed();
    d.amtModeName = eAmtMode_Name->text().trimmed();
    d.paperLabel = lPaper_No->text();
    d.paperNo = ePaper_No->text().trimmed();
    d.auditShown = !pAudit->isHidden();
    d.auditState = eAudit_State->currentText();
    d.auditMan = eAudit_Man->text().trimmed();
    d.auditDate = eAudit_Date->text().trimmed();
    d.inName = eIn_Name->text().trimmed();
    d.shouldAmt = eShould_Amt->text().trimmed();
    d.realAmtShown = !eReal_Amt->isHidden();
    d.realAmt = eReal_Amt->text().trimmed();
    d.oweAmt = eOwe_Amt->text().trimmed();
    d.payEndDays = esPay_EndDays->text().trimmed();
    d.shouldPayDate = eShouldPay_Date->text().trimmed();
    d.taxRate = eTax_Rate->currentText().trimmed();
    d.inRemark = eInRemark->text();
    d.chkMan = eChk_Man->text().trimmed();
    d.keepMan = eKeep_Man->text().trimmed();
    d.accMan = eAcc_Man->text().trimmed();
    d.buyMan = eBuy_Man->text().trimmed();
    // Records for each line role whether its column is shown, so code working on the draft can
    // tell without access to the grid.
    for (int r = 0; r < shared::LineRoleCount; ++r)
        d.setShown(static_cast<LineRole>(r), isShown(static_cast<LineRole>(r)));
    d.lines = ReadLines();
    return d;
}

// Writes back part of the draft: the audit boxes, the owed amount and the staff names other than
// eIn_Name keep what the window shows. A check that starts completing one of those needs a line
// here as well.
void TInMemo_F::ShowDraft(const StockInDraft& d)
{
    // In mode 'A' a changed date would otherwise fetch a new number. Only the date box is
    // silenced: a changed store or payment code still refreshes the name beside it.
    const QSignalBlocker quiet(eIn_Date);
    eIn_Date->setDate(d.inDate);
    eInWare_No->setText(d.inWareNo);
    eStorePos_ID->setText(d.storeId);
    eSupplier_Com->setText(d.supplierId);
    mSupplier_Com->setText(d.freeSupplier);
    eInvoice_No->setText(d.invoiceNo);
    eAmtMode_ID->setText(d.amtModeId);
    eIn_Name->setText(d.inName);
    eShould_Amt->setText(d.shouldAmt);
    eReal_Amt->setText(d.realAmt);
    esPay_EndDays->setText(d.payEndDays);
    eShouldPay_Date->setText(d.shouldPayDate);
    eTax_Rate->setCurrentText(d.taxRate);
    eInRemark->setText(d.inRemark);
    ShowDraftLines(d.lines);
}

// Lines are paired by position, and line i belongs to grid row i + 1. If the second of three lines
// was completed, changed holds that one line with row 2, and the other rows are not touched. Lines
// beyond the grid's own are ignored.
void TInMemo_F::ShowDraftLines(const shared::DocLines& lines)
{
    // Only the lines the draft changed are written back, and only onto the grid's rows.
    const shared::DocLines shown = ReadLines();
    shared::DocLines changed;
    for (int i = 0; i < lines.size() && i < shown.size(); ++i)
        if (!(lines[i] == shown[i])) {
            changed.append(lines[i]);
            changed.last().row = i + 1;
        }
    WriteLines(changed);
}

// ---- checks and save ----

bool TInMemo_F::CheckInput()
{
    // The snapshot that RunSave will write. The check receives it by reference and may complete
    // it, so what is saved is the checked and completed draft.
    m_saving = Draft();
    const std::optional<Fault> fault = StockInSaver().check(m_saving);
    ShowDraft(m_saving);  // the completions made on the way stay, refused or not
    // Mind the sense of the result: false means the input passed, true that a fault was found and
    // reported.
    if (!fault)
        return false;
    ReportInFault(*fault);
    return true;
}

// The column number handed to the callback is ignored; the role is turned into a column at the
// time of the report, so the focus lands correctly whatever this window's column order is.
void TInMemo_F::ReportInFault(const Fault& fault)
{
    // A line's refusal names its role; the cell is where the window shows that role.
    ReportFault(this, fault, [this, &fault](int row, int) { focusFaultCell(row, col(FaultRole(fault))); });
}

// Saves m_saving as the last CheckInput left it. False covers both a failed save and one that had
// nothing to write; newNo is set on success alone and may be null when the caller does not need
// the number.
bool TInMemo_F::RunSave(QString* newNo)
{
    // Marks the time spent inside the saver for code that runs meanwhile.
    Saving = true;
    const shared::SaveResult r = StockInSaver().save(m_saving);
    Saving = false;
    // The close is queued and so runs from the event loop, after the save's callers have finished
    // with this window. With this as the context object the call is dropped if the window is
    // destroyed first. Returning false tells the callers that no document was written.
    if (r.status == shared::SaveStatus::ClosedUnwritten) {
        // Nothing to save: the window goes without asking.
        QMetaObject::invokeMethod(
            this,
            [this] {
                btnOK->setEnabled(false);
                close();
            },
            Qt::QueuedConnection);
        return false;
    }
    if (!r.ok())
        return false;
    if (newNo)
        *newNo = r.number;
    return true;
}

// A save that returns no number counts as failed too. The store is remembered after a success, so
// a refused document does not affect the next proposal.
bool TInMemo_F::SaveNew(QString& newNo)
{
    if (!RunSave(&newNo) || newNo.isEmpty())
        return false;
    LastStore = m_saving.storeId;
    return true;
}

// The number isn't asked for, since the caller of a modification has no use for a new one.
bool TInMemo_F::SaveModified() { return RunSave(nullptr); }

// ---- closing and keys ----

QString TInMemo_F::CloseKey() const
{
    // The whole title must match, so a window whose caption has anything added gets an empty key.
    for (const auto& [caption, key] : kInMemoKeys)
        if (windowTitle() == QString::fromUtf8(caption))
            return QString::fromLatin1(key);
    return QString();
}

void TInMemo_F::keyPressEvent(QKeyEvent* event)
{
    // Jumps to the cash box of the change calculation. The key stops here and does not reach the
    // base form.
    if (event->key() == Qt::Key_F1) {
        eAmt->setFocus();
        return;
    }
    TDocEntryForm::keyPressEvent(event);
}

bool TInMemo_F::eventFilter(QObject* watched, QEvent* event)
{
    // EnabledChange arrives after the state has changed, so isEnabled already gives the new value.
    // The event itself goes on to the base.
    if (watched == btnPrint && event->type() == QEvent::EnabledChange)
        btnQuickPrint->setEnabled(btnPrint->isEnabled());
    // A key the header has used must not be handled a second time by the base form.
    if (event->type() == QEvent::KeyPress && HeaderKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    // The price history button follows btnOK. The null test is needed because events can arrive
    // before that button has been created.
    if (watched == btnOK && event->type() == QEvent::EnabledChange && btnHisPrice)
        btnHisPrice->setEnabled(btnOK->isEnabled());
    return TDocEntryForm::eventFilter(watched, event);
}

} // namespace purchasing
