/*
 * Writes the receiving side of a sales-out: the aAuditor stock-in rows and the supplier payable
 * for goods sent to another store or to a branch. TargetParties, settled by PrepareTargetSide for
 * a new document or ChangedTargetParties for a changed one, says which unit and store receive, who
 * stands as supplier and which bill type applies. Two parallel routes use it: the Save functions
 * run bound statements through a SaveBatch, while the Build functions return Transact-SQL text
 * whose pieces share script variables such as @NewNoI and @InWare_No. On both routes
 * HeadOutBase_No ties the stock-in to its sales-out, and lines that do not count are skipped.
 */
#include "sales/outtarget.h"

#include <QDateTime>

#include "core/operator.h"
#include "core/savebatch.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace sales {

namespace {

bool targetIsY(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

// Called through a select because the procedure hands back the stock-in number as CUR_NO, which a
// new stock-in needs for its later rows. The parameters are positional, so a change here must be
// matched in targetRowValues.
const QString kTargetRowCall = QStringLiteral(
    "select CUR_NO from P_aAuditor_I(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");

// One target lot: the line's quantity at its price after discount, 'I' until audited.
QVariantList targetRowValues(const SalesOutDraft& d, const DocLine& l, const TargetParties& p, const QVariant& inWareNo,
                             const QString& no)
{
    const QString date = TMVarsFormat::DateToText(d.outDate);
    const QString price = l.text(LineRole::UnitPrice);
    // inWareNo has three forms: empty for the first row of a new stock-in, the batch's number
    // placeholder for its later rows, and the existing number when a line is added to a saved
    // stock-in.
    return {p.unit, date, inWareNo, l.text(LineRole::GoodsId), d.invoiceNo, l.text(LineRole::Num), 0, price, 0, price, 0, date, QString(),
            p.supplier, QString(), d.outName, p.store, l.text(LineRole::BatchNo), QString(), CurOperator.Operator_Name,
            TMVarsFormat::SysDate, QDateTime::currentDateTime().time().hour(), d.amtModeId, SQLLang.EmptyDate, QString(), QString(),
            no, p.billType, 1, l.text(LineRole::RowRemark), d.chkMan, d.keepMan, d.accMan, d.coSeller, QString(), SQLLang.EmptyDate,
            QStringLiteral("I"), QString(), QString(), QString(), QString(), price, price, 0};
}

// The closing amounts and payable; none while the document waits for its audit.
void addTargetSum(const SalesOutDraft& d, const TargetParties& p, const QVariant& inWareNo, SaveBatch& b)
{
    // All three conditions must hold to hold the amounts back. With NeedAudit 'Y' and the auditor
    // shown, index 1 adds nothing here, while index 0 adds the statement. targetWaitsForAudit
    // applies the same test to the script text, so the two must change together.
    if (targetIsY(SysPara.NeedAudit) && d.auditManVisible && d.auditStateIndex != 0)
        return;
    b.add(QStringLiteral("execute procedure P_AAUDITOR_SUM(?,?,?,?,?,?,?,?,?)"),
          {p.unit, TMVarsFormat::DateToText(d.outDate), inWareNo, p.supplier, d.outName, d.oShouldAmt, d.oRealAmt,
           CurOperator.Operator_Name, TMVarsFormat::SysDate});
}

QString storeName(const QString& unit, const QString& store)
{
    return TMVarsSql::SqlText(QStringLiteral("select StorePos_Name from aStorePos where ComUnit_ID=? and StorePos_ID=?"),
                              {unit, store});
}

// The return value tells whether the read worked and zero carries the answer, so a failed read is
// not mistaken for a missing record. On failure zero keeps the caller's value; an empty result
// counts as zero.
bool countIsZero(const QString& sql, const QVariantList& values, bool& zero)
{
    QString v;
    if (!TMVarsSql::GetSqlValue(sql, values, v))
        return false;
    zero = v.trimmed().isEmpty() || v.trimmed() == QLatin1String("0");
    return true;
}

bool addSupplier(const QString& unit, const QString& id, const QString& name, const QString& level)
{
    bool zero = false;
    if (!countIsZero(QStringLiteral("select count(*) from cSupplierCom where SupplierCom_ID=? and ComUnit_ID=?"), {id, unit}, zero))
        return false;
    // A supplier already on file is left as it is, even when its name differs from the one passed
    // in.
    if (!zero)
        return true;
    return TMVarsSql::ExecSql(QStringLiteral("insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,SupplierCom_Name,Supplier_Level,"
                                             "S_Abbr,SupplySelf_ID,Code_Status) values(?,?,?,?,?,'0101001','使用')"),
                              {unit, id, name, level, TMVarsPinyin::PinyinCode8(name)});
}

// Works like addSupplier for the client table: the insert happens only after a successful count of
// zero, and an existing client is not updated.
bool addClient(const QString& unit, const QString& id, const QString& name, const QString& type)
{
    bool zero = false;
    if (!countIsZero(QStringLiteral("select count(*) from aClient where ComUnit_ID=? and Client_ID=?"), {unit, id}, zero))
        return false;
    if (!zero)
        return true;
    return TMVarsSql::ExecSql(QStringLiteral("insert into aClient(ComUnit_ID,Client_ID,ClientType_ID,Client_Name,C_Abbr,Input_Date,"
                                             "Input_Man1,Code_Status) values(?,?,?,?,?,?,?,'使用')"),
                              {unit, id, type, name, TMVarsPinyin::PinyinCode8(name), TMVarsFormat::SysDate, CurOperator.Operator_Name});
}

// A transfer's audit decision goes onto its target lots.
bool carriesAuditState(const SalesOutDraft& d, QChar state)
{
    // The auditor field need not be visible when the state is 'V'; for other states it must be.
    // With NeedAudit other than 'Y' no state is carried over.
    return targetIsY(SysPara.NeedAudit) && (d.auditManVisible || state == QLatin1Char('V'));
}

// The script builders have no bound parameters, so document values pass through here before they
// are joined into the text. Script variables such as @NewNoI must not, or they would become plain
// strings.
QString targetQ(const QString& v) { return quoteSqlLiteral(v, false); }

bool isBranchClient(const SalesOutDraft& d)
{
    const QString t = d.clientTypeId.trimmed();
    return t == QLatin1String("02") || t == QLatin1String("04");
}

}  // namespace

// A transfer stays inside one unit, so the two stores play the trading partners: the source store
// is registered as a supplier and the target store as a client, each under its own store ID and
// name. The target rows later carry the source store's ID as their supplier. The client step is
// reached only if the supplier step succeeded.
bool EnsureTransferPartners(const SalesOutDraft& d)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QString source = d.storePosId.trimmed();
    const QString target = d.storePosId2.trimmed();
    return addSupplier(unit, source, storeName(unit, source), QStringLiteral("00"))
           && addClient(unit, target, storeName(unit, target), QStringLiteral("00"));
}

// Makes sure the branch exists as a unit, then enters the own unit as both supplier and client in
// the branch's records. The partner rows are therefore keyed by the branch's ID, not the current
// unit's.
bool EnsureBranchRecords(const SalesOutDraft& d)
{
    const QString own = TDBVarUnit::CurComUnit_ID;
    const QString branch = d.clientId2.trimmed();
    const QString branchName = d.clientName.trimmed();
    bool zero = false;
    if (!countIsZero(QStringLiteral("select count(*) from cComUnit where ComUnit_ID=? and ComUnit_Name=?"), {branch, branchName}, zero))
        return false;
    if (zero && !TMVarsSql::ExecSql(QStringLiteral("insert into cComUnit(ComUnit_ID,ComUnit_Name,ComUnit_Level,Com_Abbr) values(?,?,'02',?)"),
                                    {branch, branchName, TMVarsPinyin::PinyinCode8(branchName)}))
        return false;
    const QString ownName =
        TMVarsSql::SqlText(QStringLiteral("select ComUnit_Name from cComUnit where ComUnit_ID=?"), {own});
    return addSupplier(branch, own, ownName, QStringLiteral("04")) && addClient(branch, own, ownName, QStringLiteral("04"));
}

// Returns the branch's store with the lowest ID, or creates store 1 if it has none. An empty
// result means that the read or the insert failed, which PrepareTargetSide turns into its own
// failure.
QString EnsureBranchStore(const QString& branch)
{
    QString store;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select first 1 StorePos_ID from aStorePos where ComUnit_ID=? order by StorePos_ID"),
                                {branch}, store))
        return QString();
    store = store.trimmed();
    if (!store.isEmpty())
        return store;
    if (!TMVarsSql::ExecSql(QStringLiteral("insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name,StorePos_Abbr) "
                                           "values(?,1,'主仓库','ZCK')"),
                            {branch}))
        return QString();
    return QStringLiteral("1");
}

// Creates the records a new stock-in refers to and then names its parties. True with out empty
// means that this kind of document has no target side; false means a step failed, and out is empty
// then too, so the return value has to be checked first. Kind 'K' gives bill type 3 with the
// source store as supplier; kind 'D' gives bill type 4 with the own unit as supplier.
bool PrepareTargetSide(const SalesOutDraft& d, std::optional<TargetParties>& out)
{
    out.reset();
    if (d.outKind == QLatin1Char('K')) {
        if (!EnsureTransferPartners(d))
            return false;
        out = TargetParties{TDBVarUnit::CurComUnit_ID, d.storePosId.trimmed(), d.storePosId2.trimmed(), QStringLiteral("3")};
        return true;
    }
    if (d.outKind == QLatin1Char('D')) {
        if (!EnsureBranchRecords(d))
            return false;
        const QString branch = d.clientId2.trimmed();
        const QString store = EnsureBranchStore(branch);
        if (store.isEmpty())
            return false;
        out = TargetParties{branch, TDBVarUnit::CurComUnit_ID, store, QStringLiteral("4")};
    }
    return true;
}

// Puts the whole stock-in into one batch, with the closing amounts after the rows. Succeeds
// without touching the database when no line counts; otherwise it also requires that a non-empty
// stock-in number came back.
bool SaveNewTargetStockIn(const SalesOutDraft& d, const TargetParties& p, const QString& no, QChar)
{
    SaveBatch b;
    bool first = true;
    for (const DocLine& l : d.lines) {
        if (!l.counts())
            continue;
        // The first line that counts obtains the number and the later ones refer to it by
        // placeholder. With four lines of which the first does not count, line two goes through
        // addNumber and lines three and four through add.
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
    return TMVarsSql::ExecSaveBatch(b, &inNo) && !inNo.trimmed().isEmpty();
}

// Goes by docTypeCode, where PrepareTargetSide goes by outKind, and creates no records. Code 2 is
// a transfer; code 5 has a target side only when the client is of type 02 or 04. As there, true
// with out empty means there is nothing to update.
bool ChangedTargetParties(const SalesOutDraft& d, const QString& no, std::optional<TargetParties>& out)
{
    out.reset();
    const QString own = TDBVarUnit::CurComUnit_ID;
    if (d.docTypeCode == QLatin1String("2")) {
        out = TargetParties{own, d.storePosId.trimmed(), d.storePosId2.trimmed(), QStringLiteral("3")};
        return true;
    }
    if (d.docTypeCode != QLatin1String("5") || !isBranchClient(d))
        return true;
    TargetParties p{d.clientId2.trimmed(), own, QString(), QStringLiteral("4")};
    // The store is read back from the saved stock-in instead of being chosen again, so a changed
    // document stays with the store it was first booked into even if the branch has since gained a
    // store with a lower ID.
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select StorePos_ID from aAuditor where ComUnit_ID=? and HeadOutBase_No=?"),
                                {p.unit, no}, p.store))
        return false;
    p.store = p.store.trimmed();
    out = p;
    return true;
}

// Brings a saved stock-in into line with the changed sales-out. The batch order is: updates of
// existing lines, rows for added lines, the audit state of a transfer, and last the closing
// amounts. Having no target side, or no stock-in left, counts as success.
bool SaveChangedTargetStockIn(const SalesOutDraft& d, const QString& no, QChar state)
{
    std::optional<TargetParties> target;
    if (!ChangedTargetParties(d, no, target))
        return false;
    if (!target)
        return true;
    const bool transfer = d.docTypeCode == QLatin1String("2");
    const QString own = TDBVarUnit::CurComUnit_ID;
    const TargetParties& p = *target;
    QString existing;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select first 1 InWare_No from aAuditor where ComUnit_ID=? and HeadOutBase_No=?"),
                                {p.unit, no}, existing))
        return false;
    existing = existing.trimmed();
    // The target stock-in was deleted: the target side is left alone.
    if (existing.isEmpty())
        return true;
    const QString date = TMVarsFormat::DateToText(d.outDate);
    SaveBatch b;
    SaveBatch added;
    for (int r = 0; r < d.lines.size(); ++r) {
        const DocLine& l = d.lines.at(r);
        if (!l.counts())
            continue;
        // An empty LineKey marks a line added since the document was saved. Its row is kept in a
        // separate batch so that it follows all the updates, wherever the line stands in the
        // document.
        if (l.text(LineRole::LineKey).trimmed().isEmpty()) {
            added.add(kTargetRowCall, targetRowValues(d, l, p, existing, no));
            continue;
        }
        // The row number passed is the position in d.lines, including skipped lines: if the second
        // of three lines does not count, the procedure gets 1 and 3.
        b.add(QStringLiteral("execute procedure P_UPDATE_SUB_IN(?,?,?,?,?,?,?,?,?,?,?,?,?,?)"),
              {r + 1, own, p.unit, existing, no, date, l.text(LineRole::GoodsId), l.text(LineRole::UnitPrice), d.amtModeId, p.supplier,
               d.oShouldAmt, d.oRealAmt, l.text(LineRole::BatchNo), d.outName});
    }
    for (const SaveBatch::Statement& s : added.statements())
        b.add(s.sql, s.values);
    if (transfer && carriesAuditState(d, state))
        b.add(QStringLiteral("update aAuditor set Audit_State=? where InWare_No=? and ComUnit_ID=?"),
              {QString(state), existing, p.unit});
    addTargetSum(d, p, existing, b);
    // The batch can end up empty, for instance when no line counts and the amounts wait for the
    // audit; that is a success, not a failed save.
    return b.isEmpty() || TMVarsSql::ExecSaveBatch(b);
}

// Text for one aAuditor row. The enclosing script must already have declared @NewNoI, @NewNo,
// @RowNoI and @List_NoI; @NewNo ends up in HeadOutBase_No. The values follow the column list by
// position, so a column added to one must be added at the same place in the other. The line's
// price fills both Unit_Price and UnitPrice_Tax, with Tax_Rate 0.
QString BuildTargetStockInRowSql(const SalesOutDraft& d, const DocLine& l, const TargetParties& p,
                                 const QString& should, const QString& real, int hour)
{
    const QString u = targetQ(p.unit);
    const QString date = targetQ(TMVarsFormat::DateToText(d.outDate));
    const QString price = targetQ(l.text(LineRole::UnitPrice));
    // Both numbers are worked out afresh for each row: aOrder_ID counts within the stock-in,
    // List_No within the unit. If the stock-in holds rows 1 and 2, max gives 2 and the new row
    // becomes 3. With no rows max gives NULL, which also overwrites the value left by an earlier
    // row, and the NULL test then starts at 1.
    return QStringLiteral(" select @RowNoI=max(aOrder_ID)+1 from aAuditor where ComUnit_ID=") + u
           + QStringLiteral(" and InWare_No=@NewNoI if (@RowNoI is NULL) select @RowNoI=1 "
                            " select @List_NoI=max(List_No)+1 from aAuditor where ComUnit_ID=")
           + u
           + QStringLiteral(" if (@List_NoI is NULL) select @List_NoI=1 "
                            " insert into aAuditor(ComUnit_ID,List_No,In_Date,Material_ID,Invoice_No,aOrder_ID,"
                            "InWare_No,In_Num,Unit_Price,Tax_Rate,UnitPrice_Tax,sPay_EndDays,ShouldPay_Date,"
                            "ChangePrice_No,Supplier_Com,Out_Num,InRemark,Input_Man,In_Name,StorePos_ID,Should_Amt,"
                            "Real_Amt,Batch_No,Valid_Date,Input_Date,Input_Time,AmtMode_ID,Out_Date,HeadOutBase_No,"
                            "Create_Date,Face_Quali,Chk_Conclu,Row_Remark,Chk_Man,Keep_Man,Acc_Man,iBillType_ID,"
                            "Audit_State,Indent_No,Receipt_No,Pre_RetailPrice,Pre_JobPrice,Back_Num,Buy_Man) values(")
           + u + QStringLiteral(",@List_NoI,") + date + QLatin1Char(',') + targetQ(l.text(LineRole::GoodsId)) + QLatin1Char(',')
           + targetQ(d.invoiceNo) + QStringLiteral(",@RowNoI,@NewNoI,") + targetQ(l.text(LineRole::Num)) + QLatin1Char(',') + price
           + QStringLiteral(",0,") + price + QStringLiteral(",0,") + date + QStringLiteral(",'',") + targetQ(p.supplier)
           + QStringLiteral(",'0','',") + targetQ(CurOperator.Operator_Name) + QLatin1Char(',') + targetQ(d.outName) + QLatin1Char(',')
           + targetQ(p.store) + QLatin1Char(',') + targetQ(should) + QLatin1Char(',') + targetQ(real) + QLatin1Char(',')
           + targetQ(l.text(LineRole::BatchNo)) + QStringLiteral(",'',") + targetQ(TMVarsFormat::SysDate) + QLatin1Char(',') + targetQ(QString::number(hour))
           + QLatin1Char(',') + targetQ(d.amtModeId) + QStringLiteral(",'',@NewNo,'','','',") + targetQ(l.text(LineRole::RowRemark))
           + QLatin1Char(',') + targetQ(d.chkMan) + QLatin1Char(',') + targetQ(d.keepMan) + QLatin1Char(',') + targetQ(d.accMan)
           + QLatin1Char(',') + targetQ(p.billType) + QStringLiteral(",'I','','',") + price + QLatin1Char(',') + price
           + QStringLiteral(",0,") + targetQ(d.coSeller) + QStringLiteral(") ");
}

namespace {

// The payable's amounts kept on its first row (var: the stock-in's number variable).
QString targetPayableAmounts(const SalesOutDraft& d, const TargetParties& p, const QString& var)
{
    // var is joined in unquoted because it names a script variable. first narrows pay to the row
    // with the lowest ListNo.
    const QString u = targetQ(p.unit);
    const QString pay = QStringLiteral(" where PayType_ID=1 and ComUnit_ID=") + u + QStringLiteral(" and InListNo=") + var;
    const QString first = pay + QStringLiteral(" and ListNo=(select min(ListNo) from aSupplierPay") + pay + QStringLiteral(")");
    // Several payable rows are zeroed before the first one takes the full amount, so that the
    // total is not counted twice. Rows 7 and 9 holding 60 and 40, with a new amount of 120, become
    // 120 and 0. A single row is simply overwritten.
    QString t = QStringLiteral(" if (select count(*) from aSupplierPay") + pay + QStringLiteral(")>1 ")
                + QStringLiteral(" begin update aSupplierPay set sPay_Amt=0") + pay + QStringLiteral(" end ")
                + QStringLiteral(" update aSupplierPay set sPay_Amt=") + targetQ(d.oShouldAmt) + first;
    // With AccDefAmt 'Y' the supplier and the paid amounts stay untouched. Otherwise pReal_Amt is
    // rewritten only if its sum differs from the document's: 30 and 20 against 50 stay split,
    // while against 70 they become 70 and 0.
    if (!targetIsY(SysPara.AccDefAmt))
        t += QStringLiteral(" update aSupplierPay set Supplier_Com=") + targetQ(p.supplier) + pay
             + QStringLiteral(" if (select sum(pReal_Amt) from aSupplierPay") + pay + QStringLiteral(")<>") + targetQ(d.oRealAmt)
             + QStringLiteral(" begin  update aSupplierPay set pReal_Amt=0") + pay
             + QStringLiteral("  update aSupplierPay set pReal_Amt=") + targetQ(d.oRealAmt) + first + QStringLiteral(" end ");
    return t;
}

bool targetWaitsForAudit(const SalesOutDraft& d)
{
    return targetIsY(SysPara.NeedAudit) && d.auditManVisible && d.auditStateIndex != 0;
}

}  // namespace

// Script counterpart of addTargetSum; it gives an empty text while the document waits for its
// audit. It reads @NewNoI, so it has to follow the text that sets the number. A payable already
// filed under that number is adjusted rather than joined by a second one.
QString BuildTargetStockInSumSql(const SalesOutDraft& d, const TargetParties& p)
{
    if (targetWaitsForAudit(d))
        return QString();
    const QString u = targetQ(p.unit);
    QString t = QStringLiteral(" if (select count(*) from aSupplierPay where ComUnit_ID=") + u
                + QStringLiteral(" and InListNo=@NewNoI and PayType_ID=1)<>0 begin") + targetPayableAmounts(d, p, QStringLiteral("@NewNoI"))
                + QStringLiteral(" end else begin ");
    if (!targetIsY(SysPara.AccDefAmt))
        t += QStringLiteral(" select @List_No2=max(ListNo)+1 from aSupplierPay where ComUnit_ID=") + u
             + QStringLiteral("  if (@List_No2 is NULL) select @List_No2=1 "
                              " insert into aSupplierPay(ComUnit_ID,ListNo,Supplier_Com,CheQue_No,sPay_Date,"
                              "sPay_Amt,SupRemark,PayType_ID,HandleMan,pReal_Amt,Input_Man,Input_Date,InListNo)  values(")
             + u + QStringLiteral(",@List_No2,") + targetQ(p.supplier) + QLatin1Char(',') + targetQ(d.invoiceNo) + QLatin1Char(',')
             + targetQ(TMVarsFormat::DateToText(d.outDate)) + QLatin1Char(',') + targetQ(d.oShouldAmt) + QLatin1Char(',') + targetQ(d.outRemark)
             + QStringLiteral(",'1',") + targetQ(d.outName) + QLatin1Char(',') + targetQ(d.oRealAmt) + QLatin1Char(',')
             + targetQ(CurOperator.Operator_Name) + QLatin1Char(',') + targetQ(TMVarsFormat::SysDate) + QStringLiteral(",@NewNoI) ");
    return t + QStringLiteral(" end ");
}

// Joins the script for a new stock-in: the numbering first, because the rows and the payable refer
// to @NewNoI, then the declarations the row text needs, the rows, and the payable. It returns an
// empty text when no line counts, so no number is drawn for nothing.
QString BuildTargetStockInSql(const SalesOutDraft& d, const TargetParties& p, int hour)
{
    QString rows;
    bool first = true;
    for (const DocLine& l : d.lines) {
        if (!l.counts())
            continue;
        // Only the first row carries the document's amounts, so that summing the rows gives them
        // once: three lines on a document of 300 get 300, 0 and 0.
        rows += first ? BuildTargetStockInRowSql(d, l, p, d.oShouldAmt, d.oRealAmt, hour)
                      : BuildTargetStockInRowSql(d, l, p, QStringLiteral("0"), QStringLiteral("0"), hour);
        first = false;
    }
    if (first)
        return QString();
    return TDBVarNumbering::NewInNo2Sql(p.unit, d.outDate) + QStringLiteral(" declare @RowNoI int,@List_NoI int ") + rows
           + BuildTargetStockInSumSql(d, p);
}

// The surrounding script must have declared and filled @InWare_No, as BuildTargetStockInChangeSql
// does.
QString BuildTargetPayableSql(const SalesOutDraft& d, const TargetParties& p)
{
    return targetPayableAmounts(d, p, QStringLiteral("@InWare_No"));
}

// Script for a changed document. It sums the quantities from aOutMemo, so the sales-out's own rows
// must already be saved in their new state when it runs.
QString BuildTargetStockInChangeSql(const SalesOutDraft& d, const TargetParties& p, QChar state, int hour)
{
    const QString u = targetQ(p.unit);
    const QString no = targetQ(d.outBaseNo.trimmed());
    const QString date = targetQ(TMVarsFormat::DateToText(d.outDate));
    // If no stock-in is found, @InWare_No stays NULL; the comparison with '' is then not true, and
    // everything up to the closing end is skipped.
    QString t = QStringLiteral(" declare @AllOutNum float,@InWare_No varchar(15) ")
                + QStringLiteral(" select @InWare_No=InWare_No from aAuditor where ComUnit_ID=") + u
                + QStringLiteral(" and HeadOutBase_No=") + no + QStringLiteral(" if (@InWare_No<>'') begin");
    QString added;
    for (const DocLine& l : d.lines) {
        if (!l.counts())
            continue;
        if (l.text(LineRole::LineKey).trimmed().isEmpty()) {
            added += BuildTargetStockInRowSql(d, l, p, QStringLiteral("0"), QStringLiteral("0"), hour);
            continue;
        }
        const QString goods = targetQ(l.text(LineRole::GoodsId));
        const QString batch = targetQ(l.text(LineRole::BatchNo));
        // The sum is read under the current unit, which owns the sales-out, while the update
        // addresses the target unit's rows. For a branch these are two different units.
        t += QStringLiteral(" select @AllOutNum=sum(PerOut_Num) from aOutMemo where ComUnit_ID=") + targetQ(TDBVarUnit::CurComUnit_ID)
             + QStringLiteral(" and Material_ID = ") + goods + QStringLiteral(" and Batch_No=") + batch
             + QStringLiteral(" and OutBase_No=") + no + QStringLiteral(" update aAuditor set In_Date=") + date
             + QStringLiteral(",In_Num=@AllOutNum,Unit_Price=") + targetQ(l.text(LineRole::UnitPrice)) + QStringLiteral(",AmtMode_ID=")
             + targetQ(d.amtModeId) + QStringLiteral(" where Supplier_Com=") + targetQ(p.supplier) + QStringLiteral(" and Material_ID = ")
             + goods + QStringLiteral(" and Batch_No=") + batch + QStringLiteral(" and InWare_No=@InWare_No and ComUnit_ID=")
             + u + QLatin1Char(' ');
    }
    // The row text was written for a new stock-in, so @NewNoI is given the existing number here.
    // aOrder_ID then carries on from the rows already there: after 1 to 3 the next row is 4.
    if (!added.isEmpty())
        t += QStringLiteral(" declare @NewNoI varchar(15) select @NewNoI=@InWare_No declare @RowNoI int,@List_NoI int ") + added;
    // The amounts go to aOrder_ID 1, the row that received them when the stock-in was first
    // written. Real_Amt is left out when AccDefAmt is 'Y', the same rule the payable text follows.
    t += QStringLiteral(" update aAuditor set Should_Amt=") + targetQ(d.oShouldAmt)
         + (targetIsY(SysPara.AccDefAmt) ? QString() : QStringLiteral(",Real_Amt=") + targetQ(d.oRealAmt) + QLatin1Char(' '))
         + QStringLiteral(" where Supplier_Com=") + targetQ(p.supplier) + QStringLiteral(" and InWare_No=@InWare_No and ComUnit_ID=")
         + u + QStringLiteral(" and aOrder_ID=1 ") + BuildTargetPayableSql(d, p);
    // Only bill type 3, a transfer, takes over the audit state, and it does so on every row of the
    // stock-in; a branch's stock-in keeps its own.
    if (p.billType == QLatin1String("3") && carriesAuditState(d, state))
        t += QStringLiteral(" update aAuditor set Audit_State=") + targetQ(QString(state))
             + QStringLiteral("  where InWare_No=@InWare_No  and ComUnit_ID=") + u + QStringLiteral("; ");
    return t + QStringLiteral(" end ");
}

// Queues three updates that fill gaps in the target lots from the sales-out's rows, and does
// nothing unless ViewBatch_No is 'Y'. The target rows must exist by the time these run. Values
// already present are kept, since each update selects only lots where its column is blank.
void AddFillTargetLotDetails(const QVariant& no, const QString& targetUnit, SaveBatch& b)
{
    if (!targetIsY(SysPara.ViewBatch_No))
        return;
    // The document's rows carry the batch and dates of the lots they were drawn from; first row first.
    const auto source = [](const QString& col, const QString& cond) {
        // A subquery tied to the aAuditor row by goods, yielding the first match by RowNo. If rows
        // 1 to 3 of a product have batches blank, B7 and B9, the batch condition skips row 1 and
        // picks B7. The text on either side of TopWord has no spaces, so TopWord must bring its
        // own.
        return QStringLiteral("(select") + SQLLang.TopWord + QStringLiteral("1 o.") + col
               + QStringLiteral(" from aOutMemo o where o.ComUnit_ID=? and o.OutBase_No=? and o.Material_ID=aAuditor.Material_ID and ")
               + cond + QStringLiteral(" order by o.RowNo)");
    };
    const QString sameBatch = QStringLiteral("coalesce(o.Batch_No,'')=coalesce(aAuditor.Batch_No,'') and ");
    const QString own = TDBVarUnit::CurComUnit_ID;
    const QString lots = QStringLiteral(" where ComUnit_ID=? and HeadOutBase_No=? and ");
    // Batches are filled first because the two date updates match on the batch: a lot still blank
    // would not find the rows of its batch. The values follow the placeholders, with the
    // subquery's unit and number before those of the outer condition.
    b.add(QStringLiteral("update aAuditor set Batch_No=coalesce(") + source(QStringLiteral("Batch_No"), QStringLiteral("coalesce(o.Batch_No,'')<>''"))
              + QStringLiteral(",'')") + lots + QStringLiteral("coalesce(Batch_No,'')=''"),
          {own, no, targetUnit, no});
    // Dates before 1900-01-02 are treated as unset, both in the lot to be filled and in the source
    // row. The outer coalesce leaves Create_Date unchanged when no source row has a usable date.
    b.add(QStringLiteral("update aAuditor set Create_Date=coalesce(")
              + source(QStringLiteral("Create_Date"), sameBatch + QStringLiteral("o.Create_Date>'1900-01-02'"))
              + QStringLiteral(",Create_Date)") + lots + QStringLiteral("(Create_Date is null or Create_Date<'1900-01-02')"),
          {own, no, targetUnit, no});
    b.add(QStringLiteral("update aAuditor set Valid_Date=coalesce(")
              + source(QStringLiteral("Valid_Date"), sameBatch + QStringLiteral("coalesce(o.Valid_Date,'')<>''"))
              + QStringLiteral(",Valid_Date)") + lots + QStringLiteral("coalesce(Valid_Date,'')=''"),
          {own, no, targetUnit, no});
}

}  // namespace sales
