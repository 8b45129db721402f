/*
 * Turns a settlement draft into stored rows in two steps on one object: check, then save. The
 * order matters, because buildBatch relies on the item IDs check wrote into the draft and on the
 * reallySettle answer it left in the poster. Inside SaveScope::run, save locks the lots, lets
 * lockAndRead collect a SettleFacts, has buildBatch turn draft and facts into a SaveBatch, and
 * executes that batch in one go. Firebird and SQL Server part ways over the number, the new labour
 * lines and the header; the bSettle rows and the settled state use shared code.
 */
#include "repair/settlementposter.h"

#include <QSqlQuery>
#include <QStringList>
#include <cmath>

#include "core/coderesult.h"
#include "core/listedgoods.h"
#include "core/lotlock.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/saveread.h"
#include "core/savescope.h"
#include "core/stagedfile.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "repair/settlementcalc.h"
#include "sales/tzlvar_alloc.h"

namespace repair {

namespace {

using Fmt = TMVarsFormat;

bool spYes(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

// A grid or box number as the save stores it (separators gone, blank 0).
double spNum(const QString& text) { return Fmt::SafeStrToFloat(Fmt::CheckNumText(text)); }

// Goes through spNum, so a blank becomes "0", and a fraction is rounded to the nearest whole
// number: "2.6" gives "3".
QString spIntText(const QString& text) { return QString::number(qint64(std::llround(spNum(text)))); }

// Rounds to two decimals, halves away from zero: 12.346 becomes 1234.6, then 1235, then 12.35.
double spFen(double v) { return std::round(v * 100.0) / 100.0; }

// Decides which grid lines are stored at all: ShouldAmt, the bSettle rows and the sales-out lines
// use this same test, so the total and the rows cover the same lines. A line with a name but no ID
// is left out, which is why check fills the IDs first.
bool spWritten(const QString& id, const QString& name) { return !id.trimmed().isEmpty() && !name.trimmed().isEmpty(); }

// The discount a labour line is stored with: "1" while the column is hidden (plain mode).
double spAgio(const SettlementDraft& d, const SettleLabourLine& l) { return d.WorkHourMode ? spNum(l.Out_Agio) : 1.0; }

// The values are bound by position in the row helper of buildBatch, so a column added here needs
// its value at the same place there. OShould_Amt and OReal_Amt go in as 0 on each row; the last
// statement of the batch fills them on row 1.
const QString kSettleRowInsert = QStringLiteral(
    " insert into bSettle(ComUnit_ID,Order_ID,Settle_No,RowNo,Material_ID,Settle_Num,UnitPrice,Row_Remark,Input_Man,"
    "Input_Date,Work_Price,Work_Time,Retail_Price,Out_Agio,Fix_Per,Fix_Man,Client_ID,StorePos_ID,Settle_SignMan,"
    "Settle_Remark,OutFac_ChkMan,Settle_CashMan,Fix_No,Car_Type,Car_No,Car_KM,Work_Man,Settle_Date,AmtMode_ID,"
    "OShould_Amt,OReal_Amt,Client_Name,Leaguer_Card,ClientType_Name)"
    " values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,0,0,?,?,?) ");

// Everything the posting writes, read once from the draft.
struct SettleRun {
    QString unit;
    QString date;       // settlement date "YYYY-MM-DD"
    QString now;        // "YYYY-MM-DD HH:MM:SS"
    int hour = 0;
    double tax = 0;
    // Recomputed from the lines by ShouldAmt, not taken from the draft's OShould_Amt text.
    double should = 0;
    double real = 0;
    double rebate = 0;
    // A whole number as text; the statements bind it through toInt().
    QString amtMode;
};

} // namespace

// Only a "Y" (spaces aside) switches an option on; any other value, blank included, leaves it off.
// OutArith works the same way with "B".
SettlePostOptions SettlePostOptions::fromSysPara()
{
    SettlePostOptions o;
    o.realSettle = spYes(SysPara.RealSettle);
    o.accDefAmt = spYes(SysPara.AccDefAmt);
    o.byBatch = SysPara.OutArith.trimmed() == QLatin1String("B");
    return o;
}

// A given probes object is borrowed: the caller keeps ownership and must keep it alive as long as
// the poster. Without one the poster makes its own and m_probes points into m_ownProbes, so
// buildBatch can dereference m_probes without a test.
SettlementPoster::SettlementPoster(QString unit, sales::LotProbes* probes) : m_unit(std::move(unit))
{
    if (!probes) {
        m_ownProbes = std::make_unique<sales::DbLotProbes>();
        probes = m_ownProbes.get();
    }
    m_probes = probes;
}

// Defined here because the header only forward-declares LotProbes and StagedFile, and the
// unique_ptr members need the complete types to delete them.
SettlementPoster::~SettlementPoster() = default;

double SettlementPoster::ShouldAmt(const SettlementDraft& d)
{
    double sum = 0;
    for (const SettleLabourLine& l : d.Labour)
        if (spWritten(l.Material_ID, l.Material_Name))
            sum += spNum(l.Work_Fee);
    for (const SettlePartLine& p : d.Parts)
        if (spWritten(p.Material_ID, p.Material_Name))
            sum += spNum(p.Num) * spNum(p.UnitPrice);
    return spFen(sum);
}

// ---- checks ------------------------------------------------------------------------------------

std::optional<Fault> SettlementPoster::check(SettlementDraft& d)
{
    // The prompt text of an unfilled box, cleared so that it is not taken for an order or car
    // number. The first refusal ends the method, and what was written into the draft up to then
    // stays there.
    const QString choose = QStringLiteral("请选择...");
    if (d.Fix_No.trimmed() == choose)
        d.Fix_No.clear();
    if (d.Car_No.trimmed() == choose)
        d.Car_No.clear();
    const QString fixNo = d.Fix_No.trimmed();
    // The dates are compared as texts, which is right because year, month and day stand in that
    // order: "2024-03-02" > "2024-03-01". An invalid date skips the question; buildBatch then uses
    // the login date.
    if (d.Settle_Date.isValid() && Fmt::DateToText(d.Settle_Date) > Fmt::LogDate
        && TMVarsMsg::AskWarning(QStringLiteral("结算日期 大于 系统日期") + Fmt::LogDate + QStringLiteral("，保存吗？")) != IDYES)
        return AnsweredFault({QStringLiteral("eSettle_Date")});
    // Eight characters or fewer count as no order chosen, so the state below is read only for a
    // number of nine or more.
    if (fixNo.size() <= 8)
        return ControlFault(MsgKind::Warning, QStringLiteral("请选择要结算的报修单！"), QStringLiteral("eFix_No"));
    // The order's state, "<none>" when there is no such order.
    const QString state = TMVarsSql::SqlText(QStringLiteral("select coalesce(max(CurState), '') || case when count(*)=0 then "
                                                            "'<none>' else '' end from bCarFix where ComUnit_ID=? and Fix_No=?"),
                                             {m_unit, fixNo})
                              .trimmed();
    if (state == QLatin1String("<none>"))
        return ControlFault(MsgKind::Warning, QStringLiteral("报修单号输入错误！"), QStringLiteral("eFix_No"));
    // Only a new settlement is refused here; changing the settlement of a settled order is
    // allowed. The state was read without a lock and can change before the write, so save tests it
    // again after locking the order.
    if (d.EditMode == u'A' && state == QLatin1String("S"))
        return ControlFault(MsgKind::Warning, QStringLiteral("报修单") + fixNo + QStringLiteral("已被结算，不能重复结算！"),
                            QStringLiteral("eFix_No"));
    if (d.WorkHourMode && d.Work_Price.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("工时定额不能为空！"), QStringLiteral("eWork_Price"));
    // The split gives one piece more than there are line breaks, so four lines closed by a final
    // line break count as five and are refused.
    if (d.Settle_Remark.split(QLatin1Char('\n')).size() > 4)
        return ControlFault(MsgKind::Warning, QStringLiteral("说明最多只能输入4行！"), QStringLiteral("eSettle_Remark"));
    // The payment method follows the money: a debt is 欠款 ("0"), nothing received is 未付款.
    if (spNum(d.Owe_Amt) != 0)
        d.AmtMode_ID = QStringLiteral("0");
    // Runs after the debt rule and overrides it: with an amount owed and nothing received, the
    // method ends as unpaid, not as "0".
    if (spNum(d.OReal_Amt) == 0) {
        d.AmtMode_ID = QStringLiteral("5");
        // ID 5 is kept only if the table really calls it 未付款. Otherwise the ID is looked up by
        // that name, so a table with 未付款 under 7 gives "7", and "1" is the last resort when the
        // name does not exist.
        const QString name = TMVarsSql::SqlText(QStringLiteral("select AmtMode_Name from cAmtMode where AmtMode_ID=?"), {5}).trimmed();
        if (name != QStringLiteral("未付款")) {
            const QString unpaid =
                TMVarsSql::SqlText(QStringLiteral("select AmtMode_ID from cAmtMode where AmtMode_Name=?"), {QStringLiteral("未付款")})
                    .trimmed();
            d.AmtMode_ID = unpaid.isEmpty() ? QStringLiteral("1") : unpaid;
        }
    }
    // Outside work-hour mode a leftover rate must not reach the rows; the cleared text is stored
    // as 0.
    if (!d.WorkHourMode)
        d.Work_Price.clear();
    // Service items by name (made in category 'FW', the category with them, when missing; they
    // stay whatever follows).
    // The items of the named lines in one read; a name not found is made.
    QHash<QString, QString> items;
    // Distinct trimmed names, so that each takes one placeholder in the IN list below.
    QStringList names;
    for (const SettleLabourLine& l : d.Labour)
        if (l.named() && !names.contains(l.Material_Name.trimmed()))
            names << l.Material_Name.trimmed();
    // Without names the IN list would be empty, which is not valid SQL.
    if (!names.isEmpty()) {
        QVariantList values;
        for (const QString& n : names)
            values << n;
        QSqlQuery q(TMVarsSql::Connection());
        // Where several service items share a name, min() picks the lowest ID, so the same name
        // gives the same item on each save. If the read fails the map stays empty and each name
        // goes through FindOrAddServiceItem below.
        if (TMVarsSql::OpenSql(q, QStringLiteral("select Material_Name, min(Material_ID) from aMaterial where Material_ID starting with "
                                                 "'FW' and Material_Name in (") + QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(','))
                                      + QStringLiteral(") group by Material_Name"),
                               values))
            while (q.next())
                items.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
        // Releases the result before the further statements that may follow on this connection.
        q.finish();
    }
    for (int i = 0; i < d.Labour.size(); ++i) {
        SettleLabourLine& l = d.Labour[i];
        if (!l.named())
            continue;
        // The ID follows the name: whatever ID the line held is replaced, so a renamed line cannot
        // keep the item of its old name.
        QString id = items.value(l.Material_Name.trimmed());
        if (id.isEmpty())
            id = TDBVarOnDemand::FindOrAddServiceItem(l.Material_Name.trimmed());
        // Fault rows count from 1, the list from 0, hence i + 1.
        if (id.isEmpty())
            return AnsweredFault({QStringLiteral("StringGrid1"), i + 1, kLabourName});
        l.Material_ID = id;
    }
    // Stands after the ID loop because spWritten needs the ID as well as the name; any earlier, a
    // freshly typed first line would be refused.
    if (d.DirectSettle && (d.Labour.isEmpty() || !spWritten(d.Labour.first().Material_ID, d.Labour.first().Material_Name)))
        return CellFault(MsgKind::Warning, QStringLiteral("维修项目第一行必须录入！"), 1, kLabourName, QStringLiteral("StringGrid1"));
    // Simple mode: parts typed by name are found or made in category '50' / '01'.
    if (SysPara.SysModel == 1) {
        for (int i = 0; i < d.Parts.size(); ++i) {
            SettlePartLine& p = d.Parts[i];
            if (!p.named())
                continue;
            // Service items are excluded, so a part sharing a name with a labour item does not
            // pick up its ID. Only goods without a pattern (blank, '0' or null) match, since the
            // name alone cannot tell patterns apart.
            QString id = TMVarsSql::SqlText(QStringLiteral("select Material_ID from aMaterial where Material_Name=? and "
                                                           "coalesce(Material_BigType,'')<>'FW' and ((Material_Pattern='') or "
                                                           "(Material_Pattern='0') or (Material_Pattern is null))"),
                                            {p.Material_Name.trimmed()})
                             .trimmed();
            if (id.isEmpty()) {
                // The line's unit price goes along as the new item's cost price.
                const std::optional<QString> made = core::FindOrAddTypedGoods(
                    {QString(), p.Material_Name.trimmed(), QString(), QString(), QString(), QString(), p.UnitPrice},
                    core::TypedPrice::Cost);
                if (!made || made->isEmpty())
                    return AnsweredFault({QStringLiteral("StringGrid2"), i + 1, kPartName});
                id = *made;
            }
            p.Material_ID = id;
        }
    }
    // Rewrites the header numbers in the draft in the form the save parses.
    for (QString* n : {&d.Work_Price, &d.Client_Prize, &d.OShould_Amt, &d.OReal_Amt, &d.Out_Tax})
        *n = Fmt::CheckNumText(*n);
    // A sum of zero is allowed once confirmed. Any answer but yes returns to the fee cell of row
    // 1.
    double fees = 0;
    for (const SettleLabourLine& l : d.Labour)
        if (l.named())
            fees += spNum(l.Work_Fee);
    if (fees == 0 && TMVarsMsg::AskYesNo(QStringLiteral("工时费为零，确实要保存吗？")) != IDYES)
        return AnsweredFault({QStringLiteral("StringGrid1"), 1, kLabourFee});
    // Skipped when the received amount is entered later by finance, as a difference is then
    // expected. The values are compared, not the texts, so "100" and "100.00" raise no question.
    if (!options.accDefAmt && spNum(d.OShould_Amt) != spNum(d.OReal_Amt)) {
        if (TMVarsMsg::AskYesNo(ShouldAmtLabel(d) + QStringLiteral("与实收合计不相等，确实要保存吗？")) != IDYES)
            return AnsweredFault({QStringLiteral("eOReal_Amt")});
    }
    // Without tax and outside work-hour mode, the retail price of a labour line is simply its fee
    // and is overwritten below; in the other cases the entered retail price stays and is checked
    // on its own.
    const bool taxed = spNum(d.Out_Tax) != 0;
    const QString labourGrid = QStringLiteral("StringGrid1");
    for (int i = 0; i < d.Labour.size(); ++i) {
        SettleLabourLine& l = d.Labour[i];
        if (!l.named())
            continue;
        const int row = i + 1;
        if (!taxed && !d.WorkHourMode)
            l.Retail_Price = l.Work_Fee;
        // The limits are tested on the text as entered, before the loop below rewrites it through
        // CheckNumText.
        if (!Fmt::NumWithinLimit(l.Work_Fee))
            return CellFault(MsgKind::Warning, QStringLiteral("工时费录入错误！"), row, kLabourFee, labourGrid);
        if (!Fmt::NumWithinLimit(l.Work_Time))
            return CellFault(MsgKind::Warning, QStringLiteral("工时录入错误！"), row, kLabourWorkTime, labourGrid);
        if (!Fmt::NumWithinLimit(l.Retail_Price))
            return CellFault(MsgKind::Warning, QStringLiteral("工时费录入错误！"), row, kLabourRetail, labourGrid);
        if (d.WorkHourMode && !l.Out_Agio.trimmed().isEmpty() && spNum(l.Out_Agio) <= 0)
            return CellFault(MsgKind::Warning, SysPara.AgioTitle + QStringLiteral("值必须>0！示例：0.88表示打八八折。"), row,
                             kLabourAgio, labourGrid);
        // Exactly 100 passes, 100.5 is refused, and a blank share is not checked.
        if (!l.Fix_Per.trimmed().isEmpty() && spNum(l.Fix_Per) > 100)
            return CellFault(MsgKind::Warning, QStringLiteral("提成比例不能大于100％！"), row, kLabourFixPer, labourGrid);
        for (QString* n : {&l.Work_Time, &l.Retail_Price, &l.Out_Agio, &l.Work_Fee, &l.Fix_Per})
            *n = Fmt::CheckNumText(*n);
        // Equal names resolve to the same service item, and buildBatch finds posted labour by item
        // ID. Two such lines could therefore end up updating one sales-out line, so names must be
        // unique within the settlement.
        for (int j = i + 1; j < d.Labour.size(); ++j) {
            if (d.Labour.at(j).Material_Name.trimmed() != l.Material_Name.trimmed())
                continue;
            // The message names both rows, but the focus differs: with rows 2 and 5 equal, a new
            // settlement goes to row 5 and a modification to row 2.
            return CellFault(MsgKind::Info,
                             QStringLiteral("第%1行和%2行的维修项目名称重复，\r\n均为").arg(row).arg(j + 1) + l.Material_Name.trimmed(),
                             d.EditMode == u'A' ? j + 1 : row, kLabourName, labourGrid);
        }
    }
    // Parts may repeat a name, unlike labour: issued parts are matched by their Order_ID.
    for (int i = 0; i < d.Parts.size(); ++i) {
        SettlePartLine& p = d.Parts[i];
        if (!p.named())
            continue;
        if (!Fmt::NumWithinLimit(p.Num))
            return CellFault(MsgKind::Warning, QStringLiteral("数量录入错误！"), i + 1, kPartNum, QStringLiteral("StringGrid2"));
        if (!Fmt::NumWithinLimit(p.UnitPrice))
            return CellFault(MsgKind::Warning, QStringLiteral("单价录入错误！"), i + 1, kPartPrice, QStringLiteral("StringGrid2"));
        for (QString* n : {&p.Num, &p.Retail_Price, &p.UnitPrice, &p.Amt, &p.Fix_Per})
            *n = Fmt::CheckNumText(*n);
    }
    // Whether the order is marked settled: an order settled before stays so.
    reallySettle = true;
    // False here only skips the question; it does not reopen the order, because buildBatch also
    // counts a locked state of "S" as settled.
    if (state == QLatin1String("S"))
        reallySettle = false;
    else if (options.realSettle)
        reallySettle = TMVarsMsg::AskYesNo(QStringLiteral("是否真的结算？\r\n注：选择否时，还可通过相关的报修单号来修改该结算单")) == IDYES;
    return std::nullopt;
}

// ---- the save ----------------------------------------------------------------------------------

bool SettlementPoster::lockAndRead(const SettlementDraft& d, SettleFacts& f) const
{
    // Reads in a fixed order, each inside the caller's transaction: order state, sales-out, its
    // service items, customer. The sales-out number must be known before its items can be read.
    const QString fixNo = d.Fix_No.trimmed();
    // The order's row first: a second save of the same order waits here, and meets the first's
    // settled state once that has landed.
    if (!TMVarsSql::ExecSql(QStringLiteral("update bCarFix set CurState=CurState where ComUnit_ID=? and Fix_No=?"), {m_unit, fixNo}))
        return false;
    // The save can run again after a conflict, so nothing from the previous round may remain,
    // above all not an old existingNo or posted entry.
    f = SettleFacts{};
    if (!SaveRead(QStringLiteral("select CurState from bCarFix where ComUnit_ID=? and Fix_No=?"), {m_unit, fixNo},
                  [&](const SaveReadValue& v) { f.state = v(0).toString().trimmed(); }))
        return false;
    // The sales-out that names the order: its parts issue, or an earlier settlement that left the
    // order open. One order has one settlement number.
    if (!SaveRead(QStringLiteral("select") + SQLLang.TopWord
                      + QStringLiteral("1 OutBase_No, OStorePos_ID from aOutMemo where ComUnit_ID=? and Fix_No=? order by OutBase_No"),
                  {m_unit, fixNo}, [&](const SaveReadValue& v) {
                      // The query is ordered by number and takes one row, so the lowest number
                      // wins if several sales-outs name the order. The warehouse comes from that
                      // same row.
                      f.existingNo = v(0).toString().trimmed();
                      f.store = v(1).toString().trimmed();
                  }))
        return false;
    // The warehouse falls back in steps: that of the sales-out, then the draft's, then "1". New
    // labour thus joins the warehouse of the lines already there.
    if (f.store.isEmpty())
        f.store = d.StorePos_ID.trimmed();
    if (f.store.isEmpty())
        f.store = QStringLiteral("1");
    // A direct settlement has nothing posted, so the map stays empty. An item that stands on
    // several lines is represented by its lowest Order_ID.
    if (!f.existingNo.isEmpty()
        && !SaveRead(QStringLiteral("select Material_ID, min(Order_ID) from aOutMemo where ComUnit_ID=? and OutBase_No=? "
                                    "and Material_ID starting with 'FW' group by Material_ID"),
                     {m_unit, f.existingNo},
                     [&](const SaveReadValue& v) { f.posted.insert(v(0).toString().trimmed(), v(1).toString().trimmed()); }))
        return false;
    return SaveRead(QStringLiteral("select a.Leaguer_Card,a.Client_Name,a.Client_Property,a.Post_Addr,a.IDcard,a.Sex,a.Tel,a.Mobile,"
                                   "a.linkMan_Name,gc.City_Name from aClient a left join cCity gc on a.City_ID=gc.City_ID "
                                   "where a.Client_ID=? and a.ComUnit_ID=?"),
                    {d.Client_ID.trimmed(), m_unit}, [&](const SaveReadValue& v) {
                        f.leaguerCard = v(0).toString();
                        // The order is that of the SQL Server header update, not of the query:
                        // name first, then card, then columns 2 to 9 as read. Those ten values are
                        // bound by position, so query, list and update must be changed together.
                        QStringList c{v(1).toString(), v(0).toString()};
                        for (int i = 2; i < 10; ++i)
                            c << v(i).toString();
                        f.client = c;
                    });
}

// Only collects statements; nothing is written until save executes the batch, so returning false
// halfway leaves no rows behind. The sequence counts: later statements rely on the number, the
// lines and the row-1 amounts of the earlier ones.
bool SettlementPoster::buildBatch(const SettlementDraft& d, const SettleFacts& f, SaveBatch& b)
{
    const bool fb = core::ActiveIsFirebird();
    // Stands for the sales-out number in the bound values. A direct settlement does not know its
    // number yet while the batch is being built.
    const QVariant no = SaveBatch::number();
    const QString unit = m_unit;
    const QString fixNo = d.Fix_No.trimmed();
    const QString client = d.Client_ID.trimmed();
    // Taken once, so that the timestamp and the hour of one posting agree even if the clock passes
    // a full hour meanwhile.
    const QDateTime at = clock();
    SettleRun r;
    r.date = Fmt::DateToText(d.Settle_Date.isValid() ? d.Settle_Date : Fmt::LogDateValue);
    r.now = at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    r.hour = at.time().hour();
    r.tax = spNum(d.Out_Tax);
    r.should = ShouldAmt(d);
    r.real = spNum(d.OReal_Amt);
    r.rebate = spNum(d.Client_Prize);
    r.amtMode = spIntText(d.AmtMode_ID);
    // Decided by what was found under the lock, not by the draft's DirectSettle: an order that a
    // sales-out already names is posted onto it.
    const bool direct = f.existingNo.isEmpty();

    // The number: drawn by the first new labour line of a direct settlement (on SQL Server by the
    // numbering text at the head), else the sales-out's own.
    if (!fb)
        b.addNumber(direct ? TDBVarNumbering::NewOutNoSql(d.Settle_Date.isValid() ? d.Settle_Date : Fmt::LogDateValue)
                           : core::Statement(QStringLiteral("SalesOutChangeNumber")),
                    direct ? QVariantList{} : QVariantList{f.existingNo});
    else if (!direct)
        b.addNumber(core::Statement(QStringLiteral("SalesOutChangeNumber")), {f.existingNo});
    // Goes in once, ahead of the allocation texts of the single lines.
    if (!fb)
        b.add(sales::allocationDeclarations());

    // Labour: a line on the sales-out takes its prices by Order_ID, any other becomes a new line.
    QList<const SettleLabourLine*> fresh;
    for (const SettleLabourLine& l : d.Labour) {
        if (!spWritten(l.Material_ID, l.Material_Name))
            continue;
        QString order = direct ? QString() : l.Order_ID.trimmed();
        if (order.isEmpty() && !direct)
            order = f.posted.value(l.Material_ID.trimmed());
        if (order.isEmpty() || order == QLatin1String("0")) {
            fresh << &l;
            continue;
        }
        // OutBase_No and ComUnit_ID stand beside Order_ID so that an ID from another sales-out or
        // unit matches no row.
        b.add(QStringLiteral(" update aOutMemo set Out_UnitPrice=?,Retail_Price=?,Out_Agio=?,Out_Tax=? where Order_ID=? and "
                             "OutBase_No=? and ComUnit_ID=? "),
              {spNum(l.Work_Fee), spNum(l.Retail_Price), spAgio(d, l), r.tax, order.toInt(), no, unit});
    }
    // True just for the first new line of a direct settlement; on an existing sales-out it starts
    // false, since the number is already there.
    bool first = direct;
    for (const SettleLabourLine* l : fresh) {
        if (fb) {
            // The arguments go by position. The number is passed blank on the line that draws it
            // and as the placeholder on the others; the quantity is 1.
            const QVariantList v{options.byBatch ? QStringLiteral("B") : QStringLiteral("F"), unit, l->Material_ID.trimmed(), QString(),
                                 first ? QVariant(QString()) : no, 1.0, r.date, spNum(l->Work_Fee), d.ClientType_ID.trimmed(),
                                 QString(), spNum(l->Retail_Price), spAgio(d, *l), CurOperator.Operator_Name, d.Work_Man, client,
                                 f.store, Fmt::SysDate, r.hour, l->Remark, QString(), r.tax, TDBVarUnit::DefBatch_No,
                                 SQLLang.EmptyDate, 0.0, 0.0};
            // Added with addNumber, the first call supplies the number that the placeholder in the
            // later statements stands for. A plain add there would leave them without one.
            const QString call = core::Statement(QStringLiteral("SalesOutLine"));
            if (first)
                b.addNumber(call, v);
            else
                b.add(call, v);
        } else {
            sales::AllocLine a;
            a.unit = unit;
            a.goods = l->Material_ID.trimmed();
            a.date = r.date;
            a.clientTypeId = d.ClientType_ID.trimmed();
            a.clientId2 = client;
            a.outName = d.Work_Man;
            a.inputMan = CurOperator.Operator_Name;
            a.store = f.store;
            // Labour counts as one unit, so the price is the whole fee.
            a.qty = 1;
            a.price = spNum(l->Work_Fee);
            a.retailPrice = spNum(l->Retail_Price);
            a.agio = spAgio(d, *l);
            a.tax = r.tax;
            a.rowRemark = l->Remark;
            a.inputDate = Fmt::SysDate;
            a.inputTime = r.hour;
            a.logDate = Fmt::LogDate;
            a.defBatchNo = TDBVarUnit::DefBatch_No;
            a.needAudit = spYes(SysPara.NeedAudit);
            a.needInAudit = spYes(SysPara.Need_InAudit);
            QString text, why;
            // Produces SQL text for the batch rather than writing. A line that cannot be allocated
            // ends the whole posting, and the reason is shown if there is one.
            if (!sales::AllocateStockOut(a, *m_probes, text, why)) {
                if (!why.isEmpty())
                    TMVarsMsg::ShowError(why);
                return false;
            }
            b.add(text);
        }
        first = false;
    }

    // Issued parts take the settlement's prices.
    for (const SettlePartLine& p : d.Parts) {
        // Only parts already issued on an existing sales-out are repriced, with the discount set
        // to 1. A part without an Order_ID adds no sales-out line here; it still gets its bSettle
        // row below.
        const QString order = p.Order_ID.trimmed();
        if (direct || order.isEmpty() || order == QLatin1String("0") || !spWritten(p.Material_ID, p.Material_Name))
            continue;
        b.add(QStringLiteral(" update aOutMemo set Out_UnitPrice=?,Retail_Price=?,Out_Agio=1,Out_Tax=? where Order_ID=? and "
                             "OutBase_No=? and ComUnit_ID=? "),
              {spNum(p.UnitPrice), spNum(p.Retail_Price), r.tax, order.toInt(), no, unit});
    }

    // The settlement's lines, written again: parts 1..p, labour after them, without gaps.
    b.add(QStringLiteral(" delete from bSettle where ComUnit_ID=? and Settle_No=? "), {unit, no});
    // Adds one bSettle row. The parameters are what differs between parts and labour; customer,
    // car, signatures and dates are the same on all rows and come from the draft and the run.
    const auto row = [&](int rowNo, const QString& order, const QString& goods, double num, double price, const QString& remark,
                         const QVariant& workPrice, double workTime, double retail, double agio, const QString& per,
                         const QString& man) {
        // A blank Order_ID is stored as 0.
        const QString ord = order.trimmed();
        b.add(kSettleRowInsert,
              {unit, ord.isEmpty() ? 0 : ord.toInt(), no, rowNo, goods.trimmed(), num, price, remark, CurOperator.Operator_Name,
               r.now, workPrice, workTime, retail, agio, spNum(per), man, client, f.store.toInt(), d.Settle_SignMan,
               d.Settle_Remark, d.OutFac_ChkMan, d.Settle_CashMan, fixNo, d.Car_Type, d.Car_No, spNum(d.Car_KM), d.Work_Man, r.date,
               r.amtMode.toInt(), d.SendCar_Man, f.leaguerCard, d.ClientType_Name});
    };
    // One counter runs through both loops and moves only for written lines: two parts and three
    // labour lines give rows 1-2 and 3-5. Row 1 must exist for the closing update to have a row
    // for the amounts, whether it is a part or labour.
    int rowNo = 0;
    for (const SettlePartLine& p : d.Parts)
        if (spWritten(p.Material_ID, p.Material_Name))
            row(++rowNo, p.Order_ID, p.Material_ID, spNum(p.Num), spNum(p.UnitPrice), p.Remark, 0.0, 0, spNum(p.Retail_Price), 1,
                p.Fix_Per, p.Fix_Man);
    for (const SettleLabourLine& l : d.Labour) {
        if (!spWritten(l.Material_ID, l.Material_Name))
            continue;
        // Labour of a direct settlement is stored with Order_ID 0, because its sales-out lines are
        // created in this same batch and the draft does not know their IDs.
        row(++rowNo, direct ? QString() : l.Order_ID, l.Material_ID, 1, spNum(l.Work_Fee), l.Remark, spNum(d.Work_Price),
            spNum(l.Work_Time), spNum(l.Retail_Price), spAgio(d, l), l.Fix_Per, l.Fix_Man);
        // The labour goes back onto the repair order; the rebate is no work done.
        if (l.Material_Name.trimmed() != kClientPrizeName)
            b.add(SQLLang.ExecWord + QStringLiteral("P_bCarSubFix") + SQLLang.LParen + QStringLiteral(" ?,?,-1,?,?,?,?,'N',?,'' ")
                      + SQLLang.RParen + QLatin1Char(' '),
                  {unit, fixNo, l.Material_ID.trimmed(), l.Material_Name.trimmed(), l.Fix_Man, l.Remark, spNum(l.Work_Fee)});
    }

    // Settled: the order and every sales-out of it (an order settled before stays settled).
    const bool settled = !options.realSettle || reallySettle || f.state == QLatin1String("S");
    // The sales-out header on every line, the amounts on row 1, the receivable (on Firebird the
    // header call writes the settled state with the rest, so that its lines are rewritten once).
    if (fb) {
        // The arguments go by position. The state is "S" or "O" according to settled, and the
        // amount due is passed twice, in third place and again before the amount received.
        b.add(core::Statement(QStringLiteral("SalesOutSum")),
              {unit, client, r.should, 0, 0, 0, 0, 0, 0, no, d.Car_Type, d.Car_No, spNum(d.Car_KM), r.amtMode.toInt(), QString(),
               settled ? QStringLiteral("S") : QStringLiteral("O"), fixNo, d.Work_Man, r.date, QString(), QString(), QString(), QString(), 0, 0, 1, 2, QString(),
               QString(), QString(), QString(), QString(), SQLLang.EmptyDate, QStringLiteral("D"), QString(), QStringLiteral("N"),
               r.rebate, QString(), QString(), r.date, r.should, r.real, d.Work_Man, CurOperator.Operator_Name, Fmt::SysDate, r.now,
               QString(), QString(), QString(), 0});
    } else {
        // Sets the state to 'O' and the points and rebate to 0 on all lines of the sales-out. The
        // row-1 amounts and the settled state must therefore come after it, or they would be
        // wiped.
        b.add(QStringLiteral(" update aOutMemo set Car_Type=?,Car_No=?,Car_KM=?,oBizType_ID='2',Chk_Man='',Keep_Man='',Acc_Man='',"
                             "Check_Man='',Work_Man=?,oBillType_ID='1',Fix_No=?,CurState='O',Input_Datetime=?,DrawMate_Man='',"
                             "Individual_Integral=0,Settle_Date=?,Client_Prize=0,AmtMode_ID=? where ComUnit_ID=? and OutBase_No=? "),
              {d.Car_Type, d.Car_No, spNum(d.Car_KM), d.Work_Man, fixNo, r.now, r.date, r.amtMode.toInt(), unit, no});
        // Empty when the customer was not found; the customer columns of the sales-out are then
        // left as they are.
        if (f.client) {
            QVariantList v;
            for (const QString& s : *f.client)
                v << s;
            v << unit << no;
            b.add(QStringLiteral(" update aOutMemo set Client_Name=?,Leaguer_Card=?,Client_Property=?,Post_Addr=?,IDcard=?,Sex=?,"
                                 "Tel=?,Mobile=?,linkMan_Name=?,City_Name=? where ComUnit_ID=? and OutBase_No=? "),
                  v);
        }
        // Rebate and amounts belong to the sales-out as a whole, so they stand on one line only;
        // repeated on each line, a sum over the lines would multiply them.
        b.add(QStringLiteral(" update aOutMemo set Individual_Integral=?,Client_Prize=?,OShould_Amt=?,OReal_Amt=? where "
                             "ComUnit_ID=? and OutBase_No=? and RowNo=1 "),
              {r.should, r.rebate, r.should, r.real, unit, no});
        // Each use of this fragment takes two values, unit and number. Followed by firstGet, which
        // contains it again, it takes four; the value list below depends on that count.
        const QString get = QStringLiteral(" where EarnType_ID=1 and ComUnit_ID=? and OutListNo=?");
        const QString firstGet = QStringLiteral(" and GetOrder_ID=(select min(GetOrder_ID) from aShouldGet") + get + QLatin1Char(')');
        // An existing receivable is brought to the new total on its lowest GetOrder_ID. With
        // several rows all are cleared first: rows of 300 and 200 and a new total of 520 end as
        // 520 and 0.
        QString t = QStringLiteral(" if (select count(*) from aShouldGet where ComUnit_ID=? and OutListNo=? and EarnType_ID=1)<>0 begin")
                    + QStringLiteral(" if (select count(*) from aShouldGet") + get + QStringLiteral(")>1 ")
                    + QStringLiteral(" begin update aShouldGet set sGet_Amt=0") + get + QStringLiteral(" end ")
                    + QStringLiteral(" update aShouldGet set sGet_Amt=?") + get + firstGet;
        QVariantList v{unit, no, unit, no, unit, no, r.should, unit, no, unit, no};
        // With accDefAmt on, the text stops after the amount due: the received amounts stay
        // untouched and no receivable is inserted.
        if (!options.accDefAmt) {
            // The received sum is rewritten only when it differs, so a split that already adds up
            // survives: 100 + 50 stays for 150 received, while 180 received gives 180 on the first
            // row and 0 on the other. The else part inserts a row with the next GetOrder_ID, or 1
            // in an empty table.
            t += QStringLiteral(" update aShouldGet set Get_ComName=?,Cs_Seller=?") + get + QStringLiteral(" if (select sum(sReal_Amt) from aShouldGet")
                 + get + QStringLiteral(")<>? begin  update aShouldGet set sReal_Amt=0") + get
                 + QStringLiteral("  update aShouldGet set sReal_Amt=?") + get + firstGet + QStringLiteral(" end ")
                 + QStringLiteral(" end else begin ")
                 + QStringLiteral(" select @List_No2=max(GetOrder_ID)+1 from aShouldGet where ComUnit_ID=? ")
                 + QStringLiteral(" if (@List_No2 is NULL) select @List_No2=1 ")
                 + QStringLiteral(" insert into aShouldGet(ComUnit_ID,GetOrder_ID,Get_ComName,GetCheQue_No,sGet_Date,sGet_Amt,GetRemark,"
                                  "EarnType_ID,sReal_Amt,HandleMan,Input_Man,Input_Date,OutListNo,RidMark,Rid_Amt,Cs_Seller) "
                                  " values(?,@List_No2,?,'',?,?,'','1',?,?,?,?,?,'',0,?) ");
            // The values follow the question marks of the text from left to right, across both
            // branches of the IF, though only one branch runs.
            v << client << CurOperator.Operator_Name << unit << no        // the customer and seller
              << unit << no << r.real                                       // the sum received differs
              << unit << no                                                 // cleared
              << r.real << unit << no << unit << no                         // on the first row
              << unit                                                       // the next GetOrder_ID
              << unit << client << r.date << r.should << r.real << d.Work_Man << CurOperator.Operator_Name << Fmt::SysDate
              << no << CurOperator.Operator_Name;
        }
        // This end closes whichever block is still open: the update block when accDefAmt is on,
        // otherwise the insert block.
        b.add(t + QStringLiteral(" end"), v);
    }

    // Kept open, the order stays unsettled and its sales-out in state 'O', so a later settlement
    // finds that sales-out by Fix_No and continues on it.
    if (settled) {
        b.add(QStringLiteral(" update bCarFix set CurState='S' where Fix_No=? and ComUnit_ID=? "), {fixNo, unit});
        // Goes by Fix_No, not by number, so it reaches all the order's sales-outs. Null is tested
        // separately because null <> 'S' is not true in SQL; lines already settled are not written
        // again.
        b.add(QStringLiteral(" update aOutMemo set CurState='S' where Fix_No=? and ComUnit_ID=? and (CurState is null or CurState<>'S') "),
              {fixNo, unit});
    }
    // The settlement's first line carries the sales-out's amounts.
    const QString firstRow = QStringLiteral(" from aOutMemo h where h.OutBase_No=? and h.RowNo=1 and h.ComUnit_ID=?)");
    // Must stay last: it copies the amounts that the header statements put on row 1 of the
    // sales-out. Mind the values: the two subqueries take number before unit, the outer condition
    // unit before number.
    b.add(QStringLiteral(" update bSettle set OShould_Amt=(select") + SQLLang.TopWord + QStringLiteral("1 OShould_Amt") + firstRow
              + QStringLiteral(",OReal_Amt=(select") + SQLLang.TopWord + QStringLiteral("1 OReal_Amt") + firstRow
              + QStringLiteral(" where ComUnit_ID=? and Settle_No=? and RowNo=1 "),
          {no, unit, no, unit, unit, no});
    return true;
}

shared::SaveResult SettlementPoster::save(SettlementDraft& d)
{
    const shared::SaveResult failed{shared::SaveStatus::Failed, {}};
    // The items of all written labour lines, including those already on the sales-out, since which
    // ones are new is known only after the facts are read.
    QStringList goods;
    for (const SettleLabourLine& l : d.Labour)
        if (spWritten(l.Material_ID, l.Material_Name))
            goods << l.Material_ID.trimmed();
    // Lives outside the transaction body so that a refusal can be told from a database failure
    // once the body has returned false for either.
    bool refused = false;
    QString no;
    std::unique_ptr<StagedFile> para;
    const SaveOutcome out = SaveScope::run([&] {
        // The body can run more than once, so what an earlier round left in the outer variables is
        // reset.
        refused = false;
        // The lot slots of the labour items first, then the order's row (the number comes last).
        if (!LockGoodsLots(m_unit, goods))
            return false;
        SettleFacts facts;
        if (!lockAndRead(d, facts))
            return false;
        // Repeats the test of check, now on the state read under the lock. It catches an order
        // settled by another workstation between the check and this point.
        if (d.EditMode == u'A' && facts.state == QLatin1String("S")) {
            refused = true;
            TMVarsMsg::ShowWarning(QStringLiteral("报修单") + d.Fix_No.trimmed() + QStringLiteral("已被结算，不能重复结算！"));
            return false;
        }
        SaveBatch batch;
        if (!buildBatch(d, facts, batch))
            return false;
        no.clear();
        // A batch that ran but returned no number counts as failed, because without it the
        // settlement could not be found again.
        if (!TMVarsSql::ExecSaveBatch(batch, &no) || no.trimmed().isEmpty())
            return false;
        // Only a new settlement becomes the last number for printing; a modification leaves that
        // entry alone. The file is just staged here, so a failed transaction does not put it in
        // place.
        if (d.EditMode == u'A')
            para = TDBVarSetup::StageAPara({{QStringLiteral("Prn"), QStringLiteral("LastSettle_No"), no.trimmed()}});
        return true;
    });
    if (!out.ok || no.trimmed().isEmpty())
        return refused ? shared::SaveResult{shared::SaveStatus::Declined, {}} : failed;
    // APara.ini, written beside the commit, is put in place now that the settlement has landed.
    if (para)
        para->place();
    m_para = std::move(para);
    // The draft and the shared result are touched only after success, so after a failure the draft
    // still holds the number it came with.
    d.OutBase_No = no.trimmed();
    CodeResult.crNewNo = d.OutBase_No;
    // Set for a modification only; a new settlement hands its number over through CodeResult and
    // the returned result.
    if (d.EditMode != u'A')
        TDBVarUnit::DocSaved = true;
    return {shared::SaveStatus::Saved, d.OutBase_No};
}

} // namespace repair
