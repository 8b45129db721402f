/*
 * Carries the entry form shared by supplier papers: it builds the head, line and total controls,
 * checks the supplier, and saves, trims or receives the paper into stock. A derived form supplies
 * the table, the receiving description and the captions, so the code here names no particular
 * paper. For saving, Draft() copies the screen into a plain structure that PaperSaver writes; for
 * stock-in, ReceivingDraft() does the same for ReceivePaperIntoStock(). HeaderChecks() has to run
 * before Draft(), because it can fill in supplier and goods ids that Draft() reads.
 */
#include "purchasing/tsupplierpaperform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/form/formbuilder.h"
#include "core/formlook.h"
#include "core/globals.h"
#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/papersave.h"
#include "core/listedgoods.h"
#include "core/formregistry.h"
#include "core/coderesult.h"
#include "core/operator.h"
#include "shared/docentry/docbottom.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/partnerpickers.h"

namespace purchasing {

using shared::CellAlign;
using shared::LineColumn;
using shared::LineRole;

namespace {

// Exactly "Y" means yes; an empty value or a small "y" means no.
bool paperYes(const QString& v) { return v == QLatin1String("Y"); }

} // namespace

// The order matters: controls are created first, then entered in ctl, then connected. Object names
// for the number, date and state come from names, so each derived paper keeps its own.
TSupplierPaperForm::TSupplierPaperForm(const shared::DocEntryDeclaration& declaration, const PaperTable& table,
                                       ReceivePaper receiving, const SupplierPaperNames& names, QWidget* parent)
    : TDocEntryForm(declaration, parent), m_table(table), m_receiving(receiving), m_names(names)
{
    FormBuilder h(pHead, headGrid());
    eNumber = h.lineEdit(names.number, names.numberCaption, 0, 15);
    eNumber->setReadOnly(true);
    eNumber->setStyleSheet(QStringLiteral("color: blue; font-weight: bold"));
    eDeliver_Date = h.dateEdit("eDeliver_Date", QStringLiteral("交货日期"));
    eDocDate = h.dateEdit(names.date, QStringLiteral("开单日期"));
    eDeliver_Addr = h.lineEdit("eDeliver_Addr", QStringLiteral("交货地点"), 0, 20);
    shared::RecentInputButton(h, eDeliver_Addr);
    eSelf_No = h.lineEdit("eSelf_No", QStringLiteral("自设单号"), 0, 15);
    eSupplierCom_ID = h.lineEdit("eSupplierCom_ID", QStringLiteral("供应商"), 0, 12);
    eSupplierCom_ID->setReadOnly(true);
    QToolButton* supBtn = h.pickButton(eSupplierCom_ID);
    eSupplierCom_Name = h.make<QLineEdit>("eSupplierCom_Name", -1);
    eSupplierCom_Name->setReadOnly(true);
    headGrid()->addWidget(eSupplierCom_Name, h.row(), 1);
    btnSupHis = new QPushButton(QStringLiteral("供货历史"), pHead);
    btnSupHis->setObjectName(QStringLiteral("btnSupHis"));
    SetControlTag(btnSupHis, -1);
    btnSupHis->setVisible(false);
    headGrid()->addWidget(btnSupHis, h.row(), 2);
    // Both supplier boxes are built whatever the model. With SysModel 1 this one takes a typed
    // name and is the target of picks and messages; otherwise the id box is.
    mSupplier_Com = h.lineEdit("mSupplier_Com", QStringLiteral("供应商"), 0, 60);
    QToolButton* typedBtn = h.pickButton(mSupplier_Com);
    eState = new QLabel(QStringLiteral("未入库"), pHead);
    eState->setObjectName(QString::fromLatin1(names.state));
    eState->setStyleSheet(QStringLiteral("color: red"));
    SetControlTag(eState, -1);
    headGrid()->addWidget(eState, h.row() + 1, 1);
    cbAllIn = new QCheckBox(QStringLiteral("全部入库"), pHead);
    cbAllIn->setObjectName(QStringLiteral("cbAllIn"));
    // Starts hidden, like eSumThis and the ThisNum column: all three concern the quantity received
    // this time, not the entry of a paper.
    cbAllIn->setVisible(false);
    headGrid()->addWidget(cbAllIn, h.row() + 1, 2);

    FormBuilder b(pBottom, bottomGrid());
    eHandle_Man = b.lineEdit("eHandle_Man", QStringLiteral("经手人"), 0, 20);
    shared::RecentInputButton(b, eHandle_Man);
    eTax_Rate = b.make<QComboBox>("eTax_Rate");
    // Editable, so a rate missing from the list can be typed. Rates are fractions: 0.17 stands for
    // 17 percent.
    eTax_Rate->setEditable(true);
    eTax_Rate->addItems({QString(), QStringLiteral("0.17"), QStringLiteral("0.13"), QStringLiteral("0.04"), QStringLiteral("0.06")});
    auto* taxLabel = b.label("lTax_Rate", QStringLiteral("税率"));
    bottomGrid()->addWidget(taxLabel, b.row(), 0);
    bottomGrid()->addWidget(eTax_Rate, b.row(), 1);
    btnTax = b.button("btnTax", QStringLiteral("设置"));
    SetControlTag(btnTax, -1);
    bottomGrid()->addWidget(btnTax, b.row(), 2);
    shared::DocBottomRows rows(b);
    eRemark = rows.remark();
    eNumSum = rows.total("eNumSum", QStringLiteral("数量合计"));
    eInI_Sum = rows.total("eInI_Sum", QStringLiteral("已入库总数"));
    eOdd_Sum = rows.total("eOdd_Sum", QStringLiteral("总剩余数"));
    eShould_Amt = rows.total("eShould_Amt", QStringLiteral("金额合计"));
    eInTax_Amt = rows.total("eInTax_Amt", QStringLiteral("含税总金额"));
    eSumThis = rows.total("eSumThis", QStringLiteral("本次入库总数"));
    eSumThis->setVisible(false);
    // The label is found by object name and used at once, so this must stay after the rows.total()
    // call for eSumThis.
    findChild<QLabel*>(QStringLiteral("lSumThis"))->setVisible(false);

    // ctl holds pointers to the controls made above, not copies. A control that is replaced or
    // added there must be entered here too, or code working through ctl will miss it.
    ctl.number = eNumber;
    ctl.numberLabel = names.numberCaption;
    ctl.docDate = eDocDate;
    ctl.deliverDate = eDeliver_Date;
    ctl.partnerId = eSupplierCom_ID;
    ctl.partnerLabel = QStringLiteral("供应商");
    ctl.partnerName = eSupplierCom_Name;
    ctl.typedPartner = mSupplier_Com;
    ctl.handler = eHandle_Man;
    ctl.place = eDeliver_Addr;
    ctl.selfNo = eSelf_No;
    ctl.tax = eTax_Rate;
    ctl.remark = eRemark;
    ctl.amtSum = eShould_Amt;
    ctl.numSum = eNumSum;
    ctl.inISum = eInI_Sum;
    ctl.oddSum = eOdd_Sum;
    ctl.inTaxSum = eInTax_Amt;
    ctl.thisSum = eSumThis;

    connect(supBtn, &QToolButton::clicked, this, &TSupplierPaperForm::eSupplierCom_IDBtnClick);
    connect(typedBtn, &QToolButton::clicked, this, &TSupplierPaperForm::eSupplierCom_IDBtnClick);
    connect(btnSupHis, &QPushButton::clicked, this,
            [this] { shared::ShowSupplierHis(eSupplierCom_ID->text().trimmed(), eSupplierCom_Name->text()); });
    connect(btnTax, &QPushButton::clicked, this, &TSupplierPaperForm::btnTaxClick);
    // Connected to clicked rather than toggled: a setChecked() from code does not refill the
    // quantities, a user's click does.
    connect(cbAllIn, &QCheckBox::clicked, this, &TSupplierPaperForm::FillThisNum);
}

// Each entry gives role, caption, column name, database field, alignment, colour and a visibility
// test. An empty database field marks a value that is not read straight from the paper's rows,
// such as the amount or the remaining quantity. Captions are fixed when the list is built, while
// the visibility tests are functions that read the settings when called.
QList<LineColumn> TSupplierPaperForm::LineColumns() const
{
    const QString goods = SysPara.GoodsTitle;
    // Turns a SysPara member into a visibility test: para(&TSysPara::ViewTax) shows the column
    // while SysPara.ViewTax is "Y".
    const auto para = [](const QString TSysPara::*field) { return [field] { return paperYes(SysPara.*field); }; };
    // Unit price and amount depend on this right of the current operator; the lowest price needs
    // it as well as its own parameter.
    const auto p1 = [] { return CurOperator.Power_P1; };
    // Columns that start hidden are still needed as storage: Draft() reads the store id and line
    // key from them, ReceivingDraft() the batch, the dates and the quantity of this receipt.
    const auto never = [] { return false; };
    const QColor green(0, 128, 0);
    QList<LineColumn> cols{
        {LineRole::BarNo, paperYes(SysPara.SelfNoOnScan) ? QStringLiteral("自设编号") : QStringLiteral("条码号"),
         QStringLiteral("iBar_No"), {}, CellAlign::Left, Qt::blue, para(&TSysPara::ScanBar)},
        {LineRole::GoodsId, goods + QStringLiteral("编号"), QStringLiteral("iID"), QStringLiteral("Material_ID")},
        {LineRole::GoodsName, m_names.nameCaption, QStringLiteral("iName"), QStringLiteral("Material_Name"), CellAlign::Left,
         green},
        {LineRole::Pattern, QStringLiteral("规格型号"), QStringLiteral("iPattern"), QStringLiteral("Material_Pattern"),
         CellAlign::Left, green},
        {LineRole::Unit, QStringLiteral("单位"), QStringLiteral("iUnit"), QStringLiteral("MaterialUnit_Name"),
         CellAlign::Centre, green},
        {LineRole::Color, QStringLiteral("颜色"), QStringLiteral("iColor"), QStringLiteral("Color_Name"), CellAlign::Centre,
         green, [] { return !paperYes(SysPara.HideColor); }},
        {LineRole::Origin, QLatin1Char(' ') + SysPara.OriginTitle + QLatin1Char(' '), QStringLiteral("iCreate_Addr"),
         QStringLiteral("Create_Addr"), CellAlign::Left, green, para(&TSysPara::ViewCreate_Addr)},
        {LineRole::StoreName, QStringLiteral(" 仓库 "), QStringLiteral("iStorePos_Name"), QStringLiteral("StorePos_Name"),
         CellAlign::Left, Qt::blue},
        {LineRole::Num, m_names.numCaption, QStringLiteral("iNum"), QStringLiteral("In_Num"), CellAlign::Right},
        {LineRole::UnitPrice, QStringLiteral(" 单价 "), QStringLiteral("iUnitPrice"), QStringLiteral("Unit_Price"),
         CellAlign::Right, Qt::black, p1},
        {LineRole::Amt, m_names.amtCaption, QStringLiteral("iAmt"), {}, CellAlign::Right, green, p1},
        {LineRole::TaxRate, QStringLiteral("税率"), QStringLiteral("iTax_Rate"), QStringLiteral("Tax_Rate"), CellAlign::Left,
         Qt::black, para(&TSysPara::ViewTax)},
        {LineRole::InINum, QStringLiteral("已入库数"), QStringLiteral("iInI_Num"), QStringLiteral("InI_Num"), CellAlign::Right,
         Qt::red},
        {LineRole::OddNum, QStringLiteral("剩余数量"), QStringLiteral("iOdd_Num"), {}, CellAlign::Right},
        {LineRole::StoreId, QStringLiteral("仓库编号"), {}, QStringLiteral("StorePos_ID"), CellAlign::Left, Qt::black, never},
        {LineRole::LowestPrice, QStringLiteral("历史最低进价"), QStringLiteral("iLowest_BuyPrice"), {}, CellAlign::Right,
         Qt::black, [] { return paperYes(SysPara.LowestBuyPrice) && CurOperator.Power_P1; }},
        {LineRole::BatchNo, QStringLiteral(" 批号 "), QStringLiteral("iBatch_No"), {}, CellAlign::Left, Qt::blue, never},
        {LineRole::CreateDate, QStringLiteral("生产日期"), QStringLiteral("iCreate_Date"), {}, CellAlign::Left, green, never},
        {LineRole::ValidDate, QStringLiteral("有效期至"), QStringLiteral("iValid_Date"), {}, CellAlign::Left, Qt::black, never},
        {LineRole::LineKey, QStringLiteral("序号"), {}, QStringLiteral("List_No"), CellAlign::Left, Qt::black, never},
        {LineRole::ThisNum, QStringLiteral("本次入库"), {}, {}, CellAlign::Left, Qt::black, never},
    };
    // Appended before the remark, so that the remark stays the last column whether or not the
    // stock column is present.
    if (m_names.stockColumn)
        cols.append({LineRole::RemainNum, QStringLiteral("库存数"), QStringLiteral("iRemain_Num"), {}, CellAlign::Right, Qt::red});
    cols.append({LineRole::RowRemark, QStringLiteral(" 备注 "), QStringLiteral("iRow_Remark"), QStringLiteral("Row_Remark"),
                 CellAlign::Left, Qt::black, para(&TSysPara::ViewRow_Remark)});
    return cols;
}

QString TSupplierPaperForm::PartnerName(const QString& id) { return SupplierName(id); }

// Sorting by price and taking the first row gives the minimum: from 12, 9.5 and 10 it returns 9.5.
// The three values are bound in order, so the SupplierIdContains fragment must hold exactly one
// placeholder, between those for goods and unit. Without a matching line the result is an empty
// string, not zero.
QString TSupplierPaperForm::LowestPrice(const QString& goodsId)
{
    const QString contains = core::Statement(QStringLiteral("SupplierIdContains"));
    const QString v = TMVarsSql::SqlText(QStringLiteral("select ") + SQLLang.TopWord + QStringLiteral(" 1 Unit_Price from ")
                                             + m_table.table + QStringLiteral(" where Material_ID=? and ") + contains
                                             + QStringLiteral(" and ComUnit_ID=? order by Unit_Price"),
                                         {goodsId, eSupplierCom_ID->text().trimmed(), DBVar->CurComUnit_ID});
    return v.isEmpty() ? QString() : TMVarsFormat::FormatAmtPlain(v);
}

void TSupplierPaperForm::eSupplierCom_IDBtnClick()
{
    QLineEdit* box = SysPara.SysModel == 1 ? mSupplier_Com : eSupplierCom_ID;
    CodeResult.crFields.clear();
    // A cancelled pick is false here and leaves both boxes and the prices unchanged.
    if (const PickedRow picked = shared::PickSupplier(eSupplierCom_ID->text(), SupplierPickFilter())) {
        eSupplierCom_ID->setText(picked.text("SupplierCom_ID"));
        if (box == mSupplier_Com)
            mSupplier_Com->setText(picked.text("SupplierCom_Name"));
        // Has to follow the new id, since LowestPrice() reads the supplier from eSupplierCom_ID.
        RefreshLowestPrices();
        // setText() does not send returnPressed, so it is emitted by hand; a picked supplier then
        // goes on exactly as one confirmed with Enter.
        emit box->returnPressed();
    }
    DBVar->SetFuncCaption(windowTitle());
}

// Returns the first fault, or nothing when the head is in order. With SysModel 1 this is more than
// a check: typed suppliers and goods may be added to the master data, and those additions come
// before the paper itself is saved.
std::optional<Fault> TSupplierPaperForm::HeaderChecks()
{
    const QString id = eSupplierCom_ID->text().trimmed();
    if (!id.isEmpty()) {
        // The unit belongs to the key, so a supplier known under the same id in another unit is
        // not accepted.
        const QString n = TMVarsSql::SqlText(QStringLiteral("select count(*) from cSupplierCom where SupplierCom_ID=? and ComUnit_ID=?"),
                                             {id, DBVar->CurComUnit_ID});
        if (n == QLatin1String("0"))
            return ControlFault(MsgKind::Error, QStringLiteral("供应商输入错误！"), eSupplierCom_ID->objectName());
    }
    if (SysPara.SysModel == 1) {
        // A typed name wins over an id already in the box; an empty name leaves that id in place.
        if (!mSupplier_Com->text().trimmed().isEmpty())
            eSupplierCom_ID->setText(DBVar->FindOrAddSupplier(mSupplier_Com->text().trimmed()));
        // Starts at 1 because row 0 holds the captions. The id found or added is written back to
        // the cell, as Draft() skips a line without one and the typed goods would otherwise be
        // missing from the saved paper.
        for (int r = 1; r < StringGrid1->rowCount(); ++r) {
            const QString name = cell(LineRole::GoodsName, r).trimmed();
            if (name.isEmpty())
                continue;
            const std::optional<QString> goodsId = core::FindOrAddTypedGoods(
                {cell(LineRole::GoodsId, r), name, cell(LineRole::Pattern, r), cell(LineRole::Origin, r),
                 cell(LineRole::Color, r), cell(LineRole::Unit, r), cell(LineRole::UnitPrice, r)},
                core::TypedPrice::Cost);
            // An empty answered fault stops the save without a second message. Rows handled before
            // the failure keep their ids.
            if (!goodsId)
                return AnsweredFault({});  // the failure was shown
            setCell(LineRole::GoodsId, r, *goodsId);
        }
    }
    // Tested last because with SysModel 1 the id may have been set just above from the typed name.
    // The fault names the box in use for the model.
    if (eSupplierCom_ID->text().trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("供应商不能为空！"),
                            (SysPara.SysModel == 1 ? mSupplier_Com : eSupplierCom_ID)->objectName());
    return std::nullopt;
}

// Lines without a goods id or name are skipped, but each line keeps its grid row: with rows 1 and
// 3 filled, the list has two entries with row 1 and row 3, so a message can still point to the
// right row.
PaperDraft TSupplierPaperForm::Draft() const
{
    PaperDraft d;
    d.unit = DBVar->CurComUnit_ID;
    d.number = eNumber->text().trimmed();
    // The number the paper was loaded under travels beside the one in the box, so the two can be
    // told apart when saving.
    d.loadedNo = LoadedNo;
    d.deliverDate = eDeliver_Date->date();
    d.docDate = eDocDate->date();
    d.deliverAddr = eDeliver_Addr->text();
    d.supplierId = eSupplierCom_ID->text().trimmed();
    d.handler = eHandle_Man->text();
    d.inputMan = CurOperator.Operator_Name;
    // The system date is used when known, read as ISO text; otherwise the computer's date stands
    // in.
    d.inputDate = TMVarsFormat::SysDate.isEmpty() ? QDate::currentDate() : QDate::fromString(TMVarsFormat::SysDate, Qt::ISODate);
    d.remark = eRemark->toPlainText();
    d.selfNo = eSelf_No->text();
    // Taken from the displayed total and not added up from the lines, so the totals must be up to
    // date before a draft is made.
    d.total = TMVarsFormat::SafeStrToFloat(eShould_Amt->text());
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(LineRole::GoodsId, r).trimmed().isEmpty() || cell(LineRole::GoodsName, r).trimmed().isEmpty())
            continue;
        PaperLine l;
        l.row = r;
        l.goodsId = cell(LineRole::GoodsId, r).trimmed();
        l.num = TMVarsFormat::SafeStrToFloat(cell(LineRole::Num, r));
        l.price = TMVarsFormat::SafeStrToFloat(cell(LineRole::UnitPrice, r));
        l.tax = TMVarsFormat::SafeStrToFloat(cell(LineRole::TaxRate, r));
        l.rowRemark = cell(LineRole::RowRemark, r);
        l.storeId = cell(LineRole::StoreId, r).trimmed();
        l.lineKey = cell(LineRole::LineKey, r).trimmed();
        d.lines.append(l);
    }
    return d;
}

// newNo is filled before the outcome is judged, so callers must go by the return value and not by
// whether a number came back.
bool TSupplierPaperForm::SaveNew(QString& newNo)
{
    PaperDraft d = Draft();
    const shared::SaveResult r = PaperSaver(m_table, false).save(d);
    newNo = r.number;
    return r.ok();
}

// Unlike SaveNew(), this runs the saver's check first. A fault is shown at the number box or
// wherever it belongs, and nothing is written.
bool TSupplierPaperForm::SaveModified()
{
    PaperDraft d = Draft();
    PaperSaver saver(m_table, true, eNumber->objectName());
    if (const std::optional<Fault> f = saver.check(d)) {
        ReportFault(this, *f);
        return false;
    }
    return saver.save(d).ok();
}

// Call this while the line is still in the grid and still in the total: the key and amount are
// read from the row, and the new paper total is the old one less that amount, for example 500 -
// 120 = 380. The number it was loaded under is preferred, as that is what the stored lines carry.
bool TSupplierPaperForm::DeleteSavedLine(int row)
{
    const double total = TMVarsFormat::SafeStrToFloat(eShould_Amt->text()) - TMVarsFormat::SafeStrToFloat(cell(LineRole::Amt, row));
    const QString number = LoadedNo.isEmpty() ? eNumber->text().trimmed() : LoadedNo;
    return TMVarsSql::ExecSaveBatch(PaperLineDeleteBatch(m_table, DBVar->CurComUnit_ID, number, cell(LineRole::LineKey, row), total));
}

// Uses the same rule as Draft() for which rows count. Lines with nothing to receive are included
// with thisNum 0, so the receiving code has to expect them.
PaperReceiving TSupplierPaperForm::ReceivingDraft() const
{
    PaperReceiving d;
    d.unit = DBVar->CurComUnit_ID;
    d.number = eNumber->text().trimmed();
    d.supplierId = eSupplierCom_ID->text().trimmed();
    d.handler = eHandle_Man->text();
    d.inputMan = CurOperator.Operator_Name;
    d.paperDate = eDocDate->date();
    d.logDate = TMVarsFormat::LogDateValue;
    d.sysDate = TMVarsFormat::SysDate.isEmpty() ? QDate::currentDate() : QDate::fromString(TMVarsFormat::SysDate, Qt::ISODate);
    // Hour text such as "09" becomes 9; text that is not a number would become 0.
    d.hour = TMVarsFormat::HourNowText().toInt();
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(LineRole::GoodsId, r).trimmed().isEmpty() || cell(LineRole::GoodsName, r).trimmed().isEmpty())
            continue;
        PaperReceiveLine l;
        l.goodsId = cell(LineRole::GoodsId, r).trimmed();
        l.storeId = cell(LineRole::StoreId, r).trimmed();
        l.price = TMVarsFormat::SafeStrToFloat(cell(LineRole::UnitPrice, r));
        l.tax = TMVarsFormat::SafeStrToFloat(cell(LineRole::TaxRate, r));
        l.thisNum = TMVarsFormat::SafeStrToFloat(cell(LineRole::ThisNum, r));
        l.batchNo = cell(LineRole::BatchNo, r).trimmed();
        l.validDate = cell(LineRole::ValidDate, r).trimmed();
        l.createDate = cell(LineRole::CreateDate, r).trimmed();
        d.lines.append(l);
    }
    return d;
}

// Checks the quantities, asks, then creates the stock-in documents. Each early exit enables btnOK
// again so the user can correct and retry; after success it stays disabled and the window closes.
void TSupplierPaperForm::ReceiveIntoStock()
{
    const QString no = eNumber->text().trimmed();
    // Moves to the cell before showing the message, so the cursor is already at the quantity to
    // correct when the box is closed.
    const auto refuse = [this](int row, const QString& msg) {
        focusCell(LineRole::ThisNum, row);
        TMVarsMsg::ShowInfo(msg);
        btnOK->setEnabled(true);
    };
    if (no.isEmpty()) {
        btnOK->setEnabled(true);
        return;
    }
    RecalcTotals();
    double sum = 0;
    for (int r = 1; r < StringGrid1->rowCount(); ++r)
        sum += TMVarsFormat::SafeStrToFloat(cell(LineRole::ThisNum, r));
    // The sum is tested, not each line: quantities 0, 0 and 5 pass, so part of a paper can be
    // received while the other lines wait.
    if (sum <= 0)
        return refuse(1, QStringLiteral("请输入本次入库数量！"));
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(LineRole::GoodsName, r).trimmed().isEmpty() || cell(LineRole::GoodsId, r).trimmed().isEmpty())
            continue;
        // Equal is allowed: with 6 remaining, 6 passes and 7 is refused at its own row.
        if (TMVarsFormat::SafeStrToFloat(cell(LineRole::ThisNum, r)) > TMVarsFormat::SafeStrToFloat(cell(LineRole::OddNum, r)))
            return refuse(r, QStringLiteral("入库数量不能大于剩余数量！"));
    }
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要将") + m_names.paperWord + QLatin1Char(' ') + no
                            + QStringLiteral(" 入库吗？\n提示：将按") + m_names.storesWord
                            + QStringLiteral("中仓库的个数生成多张入库单！"))
        != IDYES) {
        btnOK->setEnabled(true);
        return;
    }
    DBVar->StepBusy(10);
    const QStringList docs = ReceivePaperIntoStock(m_receiving, ReceivingDraft(), [](int position) { DBVar->SetBusyPos(position); });
    // Ends the progress display before the result is examined, so it disappears on failure as
    // well.
    DBVar->EndBusy();
    // An empty list means that no document was made; the window stays open with its quantities.
    if (docs.isEmpty()) {
        btnOK->setEnabled(true);
        return;
    }
    TMVarsMsg::ShowInfo(QStringLiteral("直接入库成功！"));
    // Set before close(), so that code run by the closing already finds the paper marked as saved.
    DBVar->DocSaved = true;
    btnOK->setEnabled(false);
    close();
}

// Takes over the form: it must come from new and may not be used afterwards, because it is deleted
// once the modal run ends. btnAdd is clicked before the window is shown, so it opens on a new
// paper; the click works even if that button is among the hidden ones.
void RunNewPaper(TSupplierPaperForm* form, const QString& caption, const QList<QWidget*>& hidden)
{
    form->setWindowTitle(caption);
    for (QWidget* w : hidden)
        w->setVisible(false);
    const int width = shared::LauncherScreenWidth();
    // A screen width of 1024 gives 1014 by 604; another width, say 1280, gives 1270 by 490.
    form->resize(width - 10, width == 1024 ? 604 : 490);
    form->btnAdd->click();
    FormRegistry::runModal(form);
    delete form;
}

} // namespace purchasing
