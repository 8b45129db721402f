/*
 * Opens a saved quotation, contract or reservation again in its entry window through the shared
 * Reopen steps. A PresalesPaper holds as data what differs between the three; presalesMember
 * builds the declaration from it and fillPresales fills the window from it. The header comes from
 * the caller's row, the average discount and the lines from the paper's view. The few rules that
 * belong to one paper are picked by comparing the address of the PresalesPaper, so each paper must
 * stay a single object.
 */
#include "shared/reopen/reopenpresales.h"

#include <QStringList>

#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "shared/launchers/openedwindow.h"

namespace shared {

namespace {

// What the three papers differ in.
struct PresalesPaper {
    QString view;          // "V_aOutPrice": lines and average discount
    QString numberField;   // "Price_No"
    QString handler;       // "Price_Name" / "Duty_Name"
    QStringList header;    // the caller's columns filled as they stand into "e" + column
    QStringList trimmed;   // ... trimmed
};

// Made once on the first call and handed out by reference. fillPresales tells the papers apart by
// address, so returning a copy would switch off the rules for one paper without any error.
const PresalesPaper& outPricePaper()
{
    static const PresalesPaper p{QStringLiteral("V_aOutPrice"), QStringLiteral("Price_No"), QStringLiteral("Price_Name"),
                                 QStringList{"Price_Date", "Price_No", "Price_State", "Remark"}, QStringList{}};
    return p;
}

const PresalesPaper& pactPaper()
{
    static const PresalesPaper p{QStringLiteral("V_aPact"), QStringLiteral("Pact_No"), QStringLiteral("Duty_Name"),
                                 QStringList{"Pact_Date", "Pact_No", "Pact_Addr", "Pact_State", "Pact_Name", "Remark"},
                                 QStringList{"Quali_Term", "Deliver_Addr", "TrafficMode_Name", "Traffic_Desc", "Bad_Cacu",
                                             "Pack_Recy", "Check_Doubt", "Bak_Serve", "Settle_Term", "Pact_Affix", "Fell_Duty",
                                             "Bother_Solve", "Other_Matter"}};
    return p;
}

const PresalesPaper& holdPaper()
{
    static const PresalesPaper p{QStringLiteral("V_aHold"), QStringLiteral("Hold_No"), QStringLiteral("Duty_Name"),
                                 QStringList{"Hold_Date", "Hold_No", "Hold_State", "Hold_Days", "Remark"},
                                 QStringList{"StorePos_ID"}};
    return p;
}

// Fills controls by a naming rule: column Price_No goes to ePrice_No. The header and its locks
// come first, then discount, lines and totals. False stops the opening before the window is shown.
bool fillPresales(const PresalesPaper& paper, OpenedWindow& form, const ReopenSource& source, QChar mode)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QString number = source.text(paper.numberField);
    form.setField("Reopened", true);
    form.hide(QStringLiteral("pOprHint"));
    for (const QString& f : paper.header)
        form.setText(QStringLiteral("e") + f, RecordText(source.row(), f));
    for (const QString& f : paper.trimmed)
        form.setText(QStringLiteral("e") + f, source.text(f));
    form.setText(QStringLiteral("eClientType_ID"), source.text(QStringLiteral("ClientType_ID")));
    form.setText(QStringLiteral("eClient_ID2"), source.text(QStringLiteral("Client_ID2")));
    if (SysPara.SysModel == 1)
        form.setText(QStringLiteral("mClient_Name"), RecordText(source.row(), QStringLiteral("Client_Name")));
    form.setText(QStringLiteral("e") + paper.handler, RecordText(source.row(), paper.handler));
    if (SysPara.HandleManIsOpr == QLatin1String("Y"))
        form.disable(QStringLiteral("e") + paper.handler);
    const QString bizType = TMVarsFormat::ZeroToEmpty(source.text(QStringLiteral("oBizType_ID")));
    form.setText(QStringLiteral("eoBizType_ID"), bizType);
    // The test does not look at the mode, so type 5 is locked when modifying as well as when
    // browsing.
    if (bizType == QLatin1String("5"))
        form.disable(QStringLiteral("eoBizType_ID"));
    // An address comparison: only the one object that pactPaper returns gets the contract's extra
    // fields.
    if (&paper == &pactPaper()) {
        form.setText(QStringLiteral("eSupplier_Com"), source.text(QStringLiteral("SupplierCom_ID")));
        if (SysPara.SysModel == 1)
            form.setText(QStringLiteral("mSupplier_Com"), RecordText(source.row(), QStringLiteral("SupplierCom_Name")));
        form.setText(QStringLiteral("eTrafficMode_ID"), TMVarsFormat::ZeroToEmpty(source.text(QStringLiteral("TrafficMode_ID"))));
        form.setText(QStringLiteral("eTraffic_Fee"), TMVarsFormat::FormatAmtPlain(source.text(QStringLiteral("Traffic_Fee"))));
        // Contract numbers that carry the client's prefix keep their client.
        if (mode == u'E' && SysPara.PactFmtClient == QLatin1String("Y") && CurOperator.Operator_ID != QLatin1String("ADMIN"))
            for (const char* name : {"eClientType_ID", "eClient_ID2", "mClient_Name"})
                form.disable(QLatin1String(name));
    }
    // A reservation keeps its date in either mode: its days count from it.
    if (&paper == &holdPaper())
        form.disable(QStringLiteral("eHold_Date"));
    // The mode arrives as handled, so everything but 'E' is browsing here.
    if (mode != u'E') {
        form.hide(QStringLiteral("btnAgio"));
        if (&paper == &outPricePaper())
            form.disable(QStringLiteral("eLeaguer_Card"));
    }
    // Only names fixed in the code are joined into the text; unit and number stay bound values.
    // For a quotation it reads "where ComUnit_ID = ? and Price_No=?", and both queries below use
    // it, so both bind unit before number.
    const QString byNumber = QStringLiteral(" where ComUnit_ID = ? and ") + paper.numberField + QStringLiteral("=?");
    QString agio;
    // A failed read of the average stops the fill just as a failed line query does, so no
    // half-filled window is shown.
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select avg(Out_Agio) from ") + paper.view + byNumber, {unit, number}, agio))
        return false;
    form.setText(QStringLiteral("eTotalOut_Agio"), TMVarsFormat::FormatNum(agio));
    if (!form.call("LoadLines", {QStringLiteral("select * from ") + paper.view + byNumber + QStringLiteral(" order by RowNo"),
                                 QVariantList{unit, number}}))
        return false;
    // Totals depend on the lines, so this comes after LoadLines has succeeded.
    form.call("RecalcTotals");
    return true;
}

// fill is a plain function pointer with the signature the member expects, so it cannot carry a
// paper along; the three small functions below bind one paper each to fillPresales.
ReopenMember presalesMember(const QString& formClass, const PresalesPaper& paper, const QString& what,
                            bool (*fill)(OpenedWindow&, const ReopenSource&, QChar))
{
    ReopenMember m;
    m.formClass = formClass;
    m.keyField = paper.numberField;
    m.modes = QStringLiteral("E");
    m.ownDataModes = QStringLiteral("E");
    // The row buttons are first hidden for every mode; the default rowButtons shows them again
    // when modifying.
    m.hidden = QStringList{"btnAdd", "btnInsert", "btnDelete", "btnBill"};
    m.modifyCaption = QStringLiteral("修改") + what;
    m.modifyEnabled = QStringList{"btnAgio", "btnLoc"};
    m.browseCaption = QStringLiteral("浏览") + what;
    // For a quotation this is ePrice_No; the number saved there lets a renumbered paper be found
    // again in the caller.
    m.numberControl = QStringLiteral("e") + paper.numberField;
    m.fill = fill;
    return m;
}

bool fillOutPrice(OpenedWindow& form, const ReopenSource& source, QChar mode) { return fillPresales(outPricePaper(), form, source, mode); }
bool fillPact(OpenedWindow& form, const ReopenSource& source, QChar mode) { return fillPresales(pactPaper(), form, source, mode); }
bool fillHold(OpenedWindow& form, const ReopenSource& source, QChar mode) { return fillPresales(holdPaper(), form, source, mode); }

} // namespace

ReopenMember OutPriceReopenMember()
{
    ReopenMember m = presalesMember(QStringLiteral("TOutPrice_F"), outPricePaper(), QStringLiteral("报价单"), &fillOutPrice);
    m.printButtons = QStringList{"btnOutPrice"};
    return m;
}

ReopenMember PactReopenMember()
{
    ReopenMember m = presalesMember(QStringLiteral("TaPact_F"), pactPaper(), QStringLiteral("合同"), &fillPact);
    m.printButtons = QStringList{"btnOutPrice"};
    return m;
}

// Unlike the other two, it names no print button to keep enabled.
ReopenMember HoldReopenMember() { return presalesMember(QStringLiteral("TaHold_F"), holdPaper(), QStringLiteral("预留单"), &fillHold); }

void ReopenOutPrice(const ReopenSource& source, QChar mode) { Reopen(OutPriceReopenMember(), source, mode); }
void ReopenOutPrice(TDataGrid* query, QChar mode) { ReopenOutPrice(ReopenSource::fromGrid(query), mode); }
void ReopenPact(const ReopenSource& source, QChar mode) { Reopen(PactReopenMember(), source, mode); }
void ReopenPact(TDataGrid* query, QChar mode) { ReopenPact(ReopenSource::fromGrid(query), mode); }
void ReopenHold(const ReopenSource& source, QChar mode) { Reopen(HoldReopenMember(), source, mode); }
void ReopenHold(TDataGrid* query, QChar mode) { ReopenHold(ReopenSource::fromGrid(query), mode); }

} // namespace shared
