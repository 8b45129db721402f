/*
 * Builds the starting values of a new stock-in document in two stages. StockInNewContextNow
 * gathers everything that depends on the session, the parameters and the database; NewDraft then
 * turns that context into a draft without touching any of them. Both take the date from
 * StockInNewDate, so the proposed number is requested for the same date the draft shows.
 */
#include "purchasing/stockindraft.h"

#include "core/operator.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace purchasing {

void StockInDraftContext(StockInDraft& d)
{
    d.unit = TDBVarUnit::CurComUnit_ID;
    d.inputMan = CurOperator.Operator_Name;
    d.sysDate = QDate::fromString(TMVarsFormat::SysDate, Qt::ISODate);
    d.hour = TMVarsFormat::HourNowText().toInt();
}

// A fixed date wins over everything: with today 5 March and a last document of 3 March it gives 5
// March, otherwise 3 March. The login's business date serves only when there is no valid last
// date.
QDate StockInNewDate(const StockInNewContext& c)
{
    if (c.dateFixed)
        return c.today;
    return c.lastDocDate.isValid() ? c.lastDocDate : c.logDate;
}

StockInDraft NewDraft(const StockInNewContext& c)
{
    StockInDraft d = c.session;
    d.mode = QLatin1Char('A');
    d.docTypeCode = c.docTypeCode;
    d.inDate = StockInNewDate(c);
    d.inWareNo = c.numberProposal;
    // With storeNull set the store stays empty, even if a last store is remembered.
    if (!c.storeNull)
        d.storeId = c.lastStore.isEmpty() ? QStringLiteral("1") : c.lastStore;
    d.amtModeId = QStringLiteral("1");
    d.payEndDays = QStringLiteral("7");
    if (c.inKind == QLatin1Char('I')) {
        d.supplierId = QStringLiteral("qch001");
        if (c.simple)
            d.freeSupplier = QStringLiteral("期初库存");
    }
    d.auditShown = c.auditShown;
    if (c.auditShown)
        d.auditState = QStringLiteral("未审核");
    d.inRemark = c.lastRemark;
    return d;
}

StockInNewContext StockInNewContextNow(const QString& docTypeCode, const QDate& lastDocDate, const QString& lastStore,
                                       bool auditShown)
{
    StockInNewContext c;
    StockInDraftContext(c.session);
    c.inKind = TDBVarUnit::InKind;
    c.docTypeCode = docTypeCode;
    c.logDate = TMVarsFormat::LogDateValue;
    c.today = QDate::currentDate();
    c.dateFixed = CurOperator.Operator_ID != QLatin1String("ADMIN") && TDBVarUnit::HasRight(QStringLiteral("WA"));
    c.lastDocDate = lastDocDate;
    c.lastStore = lastStore;
    c.storeNull = SysPara.StoreNull == QLatin1String("Y");
    c.simple = SysPara.SysModel == 1;
    c.auditShown = auditShown;
    QString no;
    // StockInNewDate reads dateFixed, today, lastDocDate and logDate, and the query needs the
    // session's unit, so all of these must be set before this line.
    TMVarsSql::GetSqlValue(TDBVarNumbering::NewInNoSql(c.session.unit, true, StockInNewDate(c)), no);
    c.numberProposal = no.trimmed();
    // Takes the remark of the row with the highest List_No in the unit; with the parameter off, it
    // stays empty.
    if (SysPara.AutoRemarkIn == QLatin1String("Y"))
        c.lastRemark = TMVarsSql::SqlText(QStringLiteral("select ") + SQLLang.TopWord
                                              + QStringLiteral(" 1 InRemark from aAuditor where ComUnit_ID=? order by List_No DESC "),
                                          {c.session.unit});
    return c;
}

} // namespace purchasing
