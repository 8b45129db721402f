#include "sales/outtarget.h"

#include <QDateTime>

#include "core/globals.h"
#include "core/savebatch.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace sales {

namespace {

bool targetIsY(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

const QString kTargetRowCall = QStringLiteral(
    "select CUR_NO from P_aAuditor_I(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

// One target lot: the line's quantity at its price after discount, 'I' until audited.
QVariantList targetRowValues(const SalesOutDraft& d, const SalesOutLine& l, const TargetParties& p, const QVariant& inWareNo,
                             const QString& no)
{
    const QString date = TMVars::DateToText(d.outDate);
    const QString price = l.cell(colPrice);
    return {p.unit, date, inWareNo, l.cell(colGoods), d.invoiceNo, l.cell(colNum), 0, price, 0, price, 0, date, QString(),
            p.supplier, QString(), d.outName, p.store, l.cell(colBatch), QString(), CurOperator.Operator_Name,
            MVars->SysDate, QDateTime::currentDateTime().time().hour(), d.amtModeId, SQLLang.EmptyDate, QString(), QString(),
            no, p.billType, 1, l.cell(colRowRemark), d.chkMan, d.keepMan, d.accMan, d.coSeller, QString(), SQLLang.EmptyDate,
            QStringLiteral("I"), QString(), QString(), QString(), QString(), price, price, 0};
}

// The closing amounts and payable; none while the document waits for its audit.
void addTargetSum(const SalesOutDraft& d, const TargetParties& p, const QVariant& inWareNo, SaveBatch& b)
{
    if (targetIsY(SysPara.NeedAudit) && d.auditManVisible && d.auditStateIndex != 0)
        return;
    b.add(QStringLiteral("execute procedure P_AAUDITOR_SUM(?,?,?,?,?,?,?,?,?)"),
          {p.unit, TMVars::DateToText(d.outDate), inWareNo, p.supplier, d.outName, d.oShouldAmt, d.oRealAmt,
           CurOperator.Operator_Name, MVars->SysDate});
}

QString storeName(const QString& unit, const QString& store)
{
    return MVars->SqlText(QStringLiteral("select StorePos_Name from aStorePos where ComUnit_ID=? and StorePos_ID=?"),
                          {unit, store});
}

bool countIsZero(const QString& sql, const QVariantList& values, bool& zero)
{
    QString v;
    if (!MVars->GetSqlValue(sql, values, v))
        return false;
    zero = v.trimmed().isEmpty() || v.trimmed() == QLatin1String("0");
    return true;
}

bool addSupplier(const QString& unit, const QString& id, const QString& name, const QString& level)
{
    bool zero = false;
    if (!countIsZero(QStringLiteral("select count(*) from cSupplierCom where SupplierCom_ID=? and ComUnit_ID=?"), {id, unit}, zero))
        return false;
    if (!zero)
        return true;
    return MVars->ExecSql(QStringLiteral("insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,SupplierCom_Name,Supplier_Level,"
                                         "S_Abbr,SupplySelf_ID,Code_Status) values(?,?,?,?,?,'0101001','使用')"),
                          {unit, id, name, level, TMVars::PinyinCode8(name)});
}

bool addClient(const QString& unit, const QString& id, const QString& name, const QString& type)
{
    bool zero = false;
    if (!countIsZero(QStringLiteral("select count(*) from aClient where ComUnit_ID=? and Client_ID=?"), {unit, id}, zero))
        return false;
    if (!zero)
        return true;
    return MVars->ExecSql(QStringLiteral("insert into aClient(ComUnit_ID,Client_ID,ClientType_ID,Client_Name,C_Abbr,Input_Date,"
                                         "Input_Man1,Code_Status) values(?,?,?,?,?,?,?,'使用')"),
                          {unit, id, type, name, TMVars::PinyinCode8(name), MVars->SysDate, CurOperator.Operator_Name});
}

bool isBranchClient(const SalesOutDraft& d)
{
    const QString t = d.clientTypeId.trimmed();
    return t == QLatin1String("02") || t == QLatin1String("04");
}

}  // namespace

bool EnsureTransferPartners(const SalesOutDraft& d)
{
    const QString unit = DBVar->CurComUnit_ID;
    const QString source = d.storePosId.trimmed();
    const QString target = d.storePosId2.trimmed();
    return addSupplier(unit, source, storeName(unit, source), QStringLiteral("00"))
           && addClient(unit, target, storeName(unit, target), QStringLiteral("00"));
}

bool EnsureBranchRecords(const SalesOutDraft& d)
{
    const QString own = DBVar->CurComUnit_ID;
    const QString branch = d.clientId2.trimmed();
    const QString branchName = d.clientName.trimmed();
    bool zero = false;
    if (!countIsZero(QStringLiteral("select count(*) from cComUnit where ComUnit_ID=? and ComUnit_Name=?"), {branch, branchName}, zero))
        return false;
    if (zero && !MVars->ExecSql(QStringLiteral("insert into cComUnit(ComUnit_ID,ComUnit_Name,ComUnit_Level,Com_Abbr) values(?,?,'02',?)"),
                                {branch, branchName, TMVars::PinyinCode8(branchName)}))
        return false;
    const QString ownName =
        MVars->SqlText(QStringLiteral("select ComUnit_Name from cComUnit where ComUnit_ID=?"), {own});
    return addSupplier(branch, own, ownName, QStringLiteral("04")) && addClient(branch, own, ownName, QStringLiteral("04"));
}

QString EnsureBranchStore(const QString& branch)
{
    QString store;
    if (!MVars->GetSqlValue(QStringLiteral("select first 1 StorePos_ID from aStorePos where ComUnit_ID=? order by StorePos_ID"),
                            {branch}, store))
        return QString();
    store = store.trimmed();
    if (!store.isEmpty())
        return store;
    if (!MVars->ExecSql(QStringLiteral("insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name,StorePos_Abbr) "
                                       "values(?,1,'主仓库','ZCK')"),
                        {branch}))
        return QString();
    return QStringLiteral("1");
}

bool PrepareTargetSide(const SalesOutDraft& d, std::optional<TargetParties>& out)
{
    out.reset();
    if (d.outKind == QLatin1Char('K')) {
        if (!EnsureTransferPartners(d))
            return false;
        out = TargetParties{DBVar->CurComUnit_ID, d.storePosId.trimmed(), d.storePosId2.trimmed(), QStringLiteral("3")};
        return true;
    }
    if (d.outKind == QLatin1Char('D')) {
        if (!EnsureBranchRecords(d))
            return false;
        const QString branch = d.clientId2.trimmed();
        const QString store = EnsureBranchStore(branch);
        if (store.isEmpty())
            return false;
        out = TargetParties{branch, DBVar->CurComUnit_ID, store, QStringLiteral("4")};
    }
    return true;
}

bool SaveNewTargetStockIn(const SalesOutDraft& d, const TargetParties& p, const QString& no, QChar)
{
    SaveBatch b;
    bool first = true;
    for (const SalesOutLine& l : d.lines) {
        if (!l.isLine())
            continue;
        if (first)
            b.addNumber(kTargetRowCall, targetRowValues(d, l, p, QString(), no));
        else
            b.add(kTargetRowCall, targetRowValues(d, l, p, SaveBatch::number(), no));
        first = false;
    }
    if (first)
        return true;
    addTargetSum(d, p, SaveBatch::number(), b);
    QString inNo;
    return MVars->ExecSaveBatch(b, &inNo) && !inNo.trimmed().isEmpty();
}

bool SaveChangedTargetStockIn(const SalesOutDraft& d, const QString& no, QChar state)
{
    const bool transfer = d.docTypeCode == QLatin1String("2");
    const bool branch = d.docTypeCode == QLatin1String("5");
    if (!transfer && !(branch && isBranchClient(d)))
        return true;
    const QString own = DBVar->CurComUnit_ID;
    TargetParties p;
    if (transfer) {
        p = TargetParties{own, d.storePosId.trimmed(), d.storePosId2.trimmed(), QStringLiteral("3")};
    } else {
        p.unit = d.clientId2.trimmed();
        p.supplier = own;
        p.billType = QStringLiteral("4");
        if (!MVars->GetSqlValue(QStringLiteral("select first 1 StorePos_ID from aAuditor where ComUnit_ID=? and HeadOutBase_No=?"),
                                {p.unit, no}, p.store))
            return false;
        p.store = p.store.trimmed();
    }
    QString existing;
    if (!MVars->GetSqlValue(QStringLiteral("select first 1 InWare_No from aAuditor where ComUnit_ID=? and HeadOutBase_No=?"),
                            {p.unit, no}, existing))
        return false;
    existing = existing.trimmed();
    // The target stock-in was deleted: the target side is left alone.
    if (existing.isEmpty())
        return true;
    const QString date = TMVars::DateToText(d.outDate);
    SaveBatch b;
    SaveBatch added;
    for (int r = 0; r < d.lines.size(); ++r) {
        const SalesOutLine& l = d.lines.at(r);
        if (!l.isLine())
            continue;
        if (l.cell(colOrderId).trimmed().isEmpty()) {
            added.add(kTargetRowCall, targetRowValues(d, l, p, existing, no));
            continue;
        }
        b.add(QStringLiteral("execute procedure P_UPDATE_SUB_IN(?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
              {r + 1, own, p.unit, existing, no, date, l.cell(colGoods), l.cell(colPrice), d.amtModeId, p.supplier,
               d.oShouldAmt, d.oRealAmt, l.cell(colBatch), d.outName});
    }
    for (const SaveBatch::Statement& s : added.statements())
        b.add(s.sql, s.values);
    if (transfer && targetIsY(SysPara.NeedAudit) && (d.auditManVisible || state == QLatin1Char('V')))
        b.add(QStringLiteral("update aAuditor set Audit_State=? where InWare_No=? and ComUnit_ID=?"),
              {QString(state), existing, p.unit});
    addTargetSum(d, p, existing, b);
    return b.isEmpty() || MVars->ExecSaveBatch(b);
}

}  // namespace sales
