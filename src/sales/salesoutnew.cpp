/*
 * Works out the defaults of a new sales-out and looks after the fixed clients a draft can name.
 * Reading and deciding are kept apart: ReadSalesOutContext fills a SalesOutContext from the
 * database, the held keys and a file, and NewDraft computes the draft from that context alone.
 * TakeSalesOutSettings supplies the parameters from memory and has to come before whatever tests
 * them. KeepSalesOutReads moves the results of an earlier read into a context that already holds
 * the window's own values.
 */
#include "sales/salesoutnew.h"

#include <QSqlQuery>
#include <QStringList>

#include "core/dbtransaction.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace sales {

namespace {

bool newYes(const QString& v) { return v == QLatin1String("Y"); }

const QString kWalkIn = QStringLiteral("gr001");
const QString kDamage = QStringLiteral("matebad001");

}  // namespace

QString DamageClientName(const QString& goodsTitle) { return goodsTitle + QStringLiteral("报损"); }

bool EnsureFixedClient(const QString& clientId, const QString& goodsTitle)
{
    if (clientId == kWalkIn)
        return TDBVarOnDemand::EnsureWalkInClient();
    if (clientId == kDamage)
        return EnsureDamageClient(goodsTitle);
    return true;
}

bool EnsureDamageClient(const QString& goodsTitle)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    QString n;
    // A failed count returns false before the insert, so a client is not added on an unknown
    // state. A later call finds the row and leaves its name as it is, even when goodsTitle has
    // changed.
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aClient where Client_ID='matebad001' and ComUnit_ID=?"),
                                {unit}, n))
        return false;
    if (n.trimmed() != QLatin1String("0"))
        return true;
    return TMVarsSql::ExecSql(QStringLiteral("insert into aClient(ComUnit_ID,Client_ID,Client_Name,ClientType_ID,C_Abbr,"
                                             "Code_Status) values(?,'matebad001',?,'00','SPBS','使用')"),
                              {unit, DamageClientName(goodsTitle)});
}

QString PreviewOutNo(const QDate& date)
{
    QString no;
    // Rolled back even after a successful read, so a preview stores nothing and the same number
    // can still be drawn by the save.
    DbTransaction tx(TMVarsSql::Connection());
    TMVarsSql::GetSqlValue(TDBVarNumbering::NewOutNoSql(date), no);
    tx.rollback();
    return no.trimmed();
}

void KeepCacuAgio(bool checked)
{
    // ADMIN passes unchecked. Others need an AB row for their group; without one neither the table
    // nor SysPara changes.
    if (CurOperator.Operator_ID != QLatin1String("ADMIN")) {
        QString count;
        TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from sGroupPower where Group_ID=? and Function_ID='AB'"),
                               {CurOperator.Group_ID}, count);
        if (TMVarsFormat::SafeStrToInt(count) == 0)
            return;
    }
    const QString value = checked ? QStringLiteral("Y") : QStringLiteral("N");
    TMVarsSql::ExecSqlTran(TDBVarPara::ParaUpsertSql(QStringLiteral("CacuAgio"), value));
    SysPara.CacuAgio = value;
}

void TakeSalesOutSettings(SalesOutContext& c)
{
    c.storeNull = newYes(SysPara.StoreNull);
    c.jobPriceSale = newYes(SysPara.JobPriceSale);
    c.noOutNoIni = newYes(SysPara.NoOutNoIni);
    c.hideClient = newYes(SysPara.HideClient);
    c.viewSeller = newYes(SysPara.ViewSeller);
    c.handleManIsOpr = newYes(SysPara.HandleManIsOpr);
    c.autoRemarkOut = newYes(SysPara.AutoRemarkOut);
    c.simple = SysPara.SysModel == 1;
    c.goodsTitle = SysPara.GoodsTitle;
    c.logDate = TMVarsFormat::LogDateValue;
    c.today = QDate::currentDate();
    c.operatorName = CurOperator.Operator_Name;
}

namespace {

// Code -> name of a small code table.
QHash<QString, QString> readNames(const QString& sql, const QVariantList& values = {})
{
    QHash<QString, QString> names;
    QSqlQuery q(TMVarsSql::Connection());
    // A failed query gives an empty hash, so callers see missing names, not an error. If a code
    // occurs twice, the later row wins.
    if (!TMVarsSql::OpenSql(q, sql, values))
        return names;
    while (q.next())
        names.insert(q.value(0).toString().trimmed(), q.value(1).toString().trimmed());
    q.finish();
    return names;
}

}  // namespace

void ReadSalesOutContext(SalesOutContext& c)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // Comes first because the steps below test noOutNoIni, viewSeller and goodsTitle, and
    // draftDate() may need logDate.
    TakeSalesOutSettings(c);
    // This right restricts its holder: having WB locks the date, and ADMIN is exempt.
    c.dateLocked = CurOperator.Operator_ID != QLatin1String("ADMIN") && TDBVarUnit::HasRight(QStringLiteral("WB"));
    c.heldTotalAgio = TDBVarSetup::ReadHoldIni(QStringLiteral("TotalOut_Agio"), QStringLiteral("1.0"));
    c.heldTrafficMode = TDBVarSetup::ReadHoldIni(QStringLiteral("TrafficMode_ID"), QString());
    c.savedClientType = TMVarsFiles::ReadFirstLine(TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("ClientType_ID.emd")));
    c.nextOutNo = c.noOutNoIni ? QString() : PreviewOutNo(c.draftDate());
    const QString last = TMVarsSql::SqlText(QStringLiteral("select max(Order_ID) from aOutMemo where ComUnit_ID=?"), {unit});
    // max() over no rows gives an empty text, so a unit without sales skips this second query.
    c.lastOutName = last.isEmpty() ? QString()
                                   : TMVarsSql::SqlText(QStringLiteral("select a.Out_Name from aOutMemo a where a.ComUnit_ID=? and Order_ID=?"),
                                                        {unit, last});
    c.lastRemark = TMVarsSql::SqlText(QStringLiteral("select ") + SQLLang.TopWord
                                          + QStringLiteral(" 1 OutRemark from aOutMemo where ComUnit_ID=? order by Order_ID DESC "),
                                      {unit});
    QStringList ids{kWalkIn, kDamage};
    // Adds the window's clients once each: with lastClient and client both C7 the list is gr001,
    // matebad001, C7, and three names are looked up.
    for (const QString& id : {c.lastClient, c.client})
        if (!id.isEmpty() && !ids.contains(id))
            ids << id;
    c.clientNames.clear();
    for (const QString& id : ids)
        c.clientNames.insert(id, TMVarsSql::SqlText(QStringLiteral("select Client_Name from aClient where Client_ID=? and ComUnit_ID=?"),
                                                    {id, unit}));
    // The fixed clients are made by the save that first names them; until then their names are
    // the ones it gives them.
    if (c.clientNames.value(kWalkIn).isEmpty())
        c.clientNames.insert(kWalkIn, QStringLiteral("普通个人客户"));
    if (c.clientNames.value(kDamage).isEmpty())
        c.clientNames.insert(kDamage, DamageClientName(c.goodsTitle));
    c.storeNames = readNames(QStringLiteral("select StorePos_ID,StorePos_Name from aStorePos where ComUnit_ID=?"), {unit});
    c.clientTypeNames = readNames(QStringLiteral("select ClientType_ID,ClientType_Name from cClientType"));
    c.amtModeNames = readNames(QStringLiteral("select AmtMode_ID,AmtMode_Name from cAmtMode"));
    c.bizTypeNames = readNames(QStringLiteral("select oBizType_ID,oBizType_Name from coBizType"));
    c.trafficModeNames = readNames(QStringLiteral("select TrafficMode_ID,TrafficMode_Name from cTrafficMode"));
    // The panels are read only when NewDraft could propose the remembered client. Otherwise they
    // are emptied, so a reused context does not show the debts of an earlier client.
    if (!c.lastClient.isEmpty() && !c.viewSeller)
        c.lastClientPanels = ReadClientPanels(c.lastClient, unit);
    else
        c.lastClientPanels = ClientPanels{};
}

// Copies field by field because c already holds the window's kind, its last values and fresh
// parameters, which a whole assignment would overwrite. A field newly read in ReadSalesOutContext
// has to be added here too, or NewDraft sees its default.
void KeepSalesOutReads(SalesOutContext& c, const SalesOutContext& read)
{
    c.dateLocked = read.dateLocked;
    c.heldTotalAgio = read.heldTotalAgio;
    c.heldTrafficMode = read.heldTrafficMode;
    c.savedClientType = read.savedClientType;
    c.nextOutNo = read.nextOutNo;
    c.lastOutName = read.lastOutName;
    c.lastRemark = read.lastRemark;
    c.clientNames = read.clientNames;
    c.storeNames = read.storeNames;
    c.clientTypeNames = read.clientTypeNames;
    c.amtModeNames = read.amtModeNames;
    c.bizTypeNames = read.bizTypeNames;
    c.trafficModeNames = read.trafficModeNames;
    c.lastClientPanels = read.lastClientPanels;
}

// The order of the steps is their priority, since a later assignment replaces an earlier one. For
// the client that means the window's value, the remembered client, the walk-in client, and last
// the damage client: a front-desk context with docTypeCode 3 passes through gr001 and ends with
// matebad001.
SalesOutDraft NewDraft(const SalesOutContext& c)
{
    SalesOutDraft d;
    d.docTypeCode = c.docTypeCode;
    d.outKind = c.outKind;
    d.isPos = c.isPos;
    d.mode = QLatin1Char('A');
    d.clientTypeId = c.clientType;
    d.clientId2 = c.client;
    d.getDays = c.getDaysShown && c.getDays.isEmpty() ? QStringLiteral("90") : c.getDays;
    if (c.totalAgioShown)
        d.totalOutAgio = c.heldTotalAgio;
    if (!c.storeNull)
        d.storePosId = c.lastStore.isEmpty() ? QStringLiteral("1") : c.lastStore;
    d.amtModeId = QStringLiteral("1");
    d.outTax = c.lastTax;
    QString biz = c.lastBizType;
    // Without a remembered type, kind D or K with the field shown gives 1 and the rest give 2.
    // jobPriceSale then forces 1, and kind Y forces 5 over both.
    if (biz.isEmpty())
        biz = c.bizTypeShown && (c.outKind == u'D' || c.outKind == u'K') ? QStringLiteral("1") : QStringLiteral("2");
    if (c.jobPriceSale)
        biz = QStringLiteral("1");
    if (c.outKind == u'Y')
        biz = QStringLiteral("5");
    d.oBizTypeId = biz;
    d.outDate = c.dateLocked ? c.today : c.draftDate();
    if (!c.noOutNoIni)
        d.outBaseNo = c.nextOutNo;
    if (c.outKind == u'D') {
        d.clientTypeId = QStringLiteral("02");
    } else if (c.clientTypeShown && c.docTypeCode == QLatin1String("1")) {
        QString type = c.savedClientType.trimmed();
        // Kind N does not take over a saved type 02 or 04: 04 becomes 01, while 03 is kept.
        if (c.outKind == u'N' && (type == QLatin1String("02") || type == QLatin1String("04")))
            type = QStringLiteral("01");
        d.clientTypeId = type;
    }
    if (!c.lastClient.isEmpty() && !c.viewSeller && !c.isPos) {
        d.clientId2 = c.lastClient;
        // Simple mode is named here because the general lookup further down skips it.
        if (c.simple)
            d.clientName = c.clientNames.value(c.lastClient);
    }
    // The front desk starts every sale with the walk-in client, never the last member.
    if (c.isPos) {
        d.clientTypeId = QStringLiteral("01");
        d.clientId2 = kWalkIn;
    }
    // Kind K is left out because normalise in the saver replaces its client by the target store
    // anyway.
    if (c.hideClient && c.outKind != u'K') {
        d.clientTypeId = QStringLiteral("01");
        d.clientId2 = kWalkIn;
    }
    if (c.docTypeCode == QLatin1String("3")) {
        d.clientId2 = kDamage;
        d.clientName = DamageClientName(c.goodsTitle);
    }
    if (c.clientTypeShown && d.clientTypeId.trimmed().isEmpty())
        d.clientTypeId = QStringLiteral("01");
    if (!d.clientId2.isEmpty() && !c.simple && c.docTypeCode != QLatin1String("3"))
        d.clientName = c.clientNames.value(d.clientId2);
    if (c.outNameShown && !c.handleManIsOpr)
        d.outName = c.lastOutName;
    if (c.handleManIsOpr)
        d.outName = c.operatorName;
    if (c.autoRemarkOut && c.remarkShown)
        d.outRemark = c.lastRemark;
    if (c.trafficModeShown)
        d.trafficModeId = c.heldTrafficMode;
    return d;
}

}  // namespace sales
