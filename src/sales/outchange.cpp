/*
 * Saves changes to an existing sales-out document, moving stock by what differs from the stored
 * rows. OutChange::save normalises the draft, has AuditTransition turn the stored and chosen audit
 * states into an AuditStep, then inside one SaveScope locks the lots, collects the statements
 * through buildBatch and runs them. addLines reads the step to decide between issuing a line's
 * growth and its whole quantity. Steps that differ between Firebird and SQL Server are pairs of
 * functions with one signature, ending in Fb and Ms, from which core::ForDialect picks. The cash
 * box follows once the scope has succeeded.
 */
#include "sales/outchange.h"

#include <QHash>
#include <QSqlQuery>
#include <cmath>
#include <memory>

#include "core/dbtransaction.h"
#include "core/lotlock.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/setup.h"
#include "core/statement.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/cashbox.h"
#include "sales/outinvoicerows.h"
#include "sales/outsourcepaper.h"
#include "sales/outtarget.h"
#include "sales/pointsclearing.h"
#include "sales/tzlvar_alloc.h"
#include "shared/docentry/docline.h"

namespace sales {

namespace {

bool changeIsY(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

QVariant intOrNull(const QString& text)
{
    const QString t = text.trimmed();
    // A typed null, so that a blank box reaches an integer parameter as NULL and not as empty
    // text.
    return t.isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(t);
}

const QString kPassText = QStringLiteral(
    "确认要审核通过吗？\r\n提示：审核通过后的单据将不能再审核和修改！\r\n如需更正审核通过后的单据，可新建一个相反数量的单据进行冲回！");

QString goneText(int row)
{
    return QStringLiteral("第") + QString::number(row) + QStringLiteral("行的原出库记录已不存在，请重新打开单据后再修改！");
}

// The saved rows' quantities by Order_ID; nothing when the read failed.
std::optional<QHash<QString, double>> storedQuantities(const QString& no)
{
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select Order_ID, PerOut_Num from aOutMemo where ComUnit_ID=? and OutBase_No=?"),
                            {TDBVarUnit::CurComUnit_ID, no}))
        return std::nullopt;
    QHash<QString, double> out;
    // A null quantity is kept as 0 and not skipped, because addLines takes a missing key for a row
    // that is gone and refuses the save.
    while (q.next())
        out.insert(sqlFieldText(q.value(0)).trimmed(), q.value(1).isNull() ? 0 : q.value(1).toDouble());
    q.finish();
    return out;
}

QVariantList settleValues(const SalesOutDraft& d, const DocLine& l, bool added, const QString& no, const QString& modTime)
{
    // These 32 values go by position to the marks of settleCall. An added line is sent as A with
    // key -1, a stored one as E with its own key.
    return {added ? QStringLiteral("A") : QStringLiteral("E"), TDBVarUnit::CurComUnit_ID, no, -1, l.text(LineRole::GoodsId), l.text(LineRole::Num),
            l.text(LineRole::UnitPrice), l.text(LineRole::RowRemark), CurOperator.Operator_Name, modTime, 0,
            added ? QVariant(-1) : QVariant(l.text(LineRole::LineKey).trimmed()), l.text(LineRole::PriceBefore), l.text(LineRole::Agio), 0,
            QString(), 0, d.clientId2, intOrNull(l.text(LineRole::StoreId)), d.outName, QString(), QString(), QString(),
            d.fixNo.trimmed(), d.carType, d.carNo, d.carKm, d.drawMateMan, TMVarsFormat::DateToText(d.outDate), d.amtModeId, 0, 0};
}

QString settleCall()
{
    QStringList marks;
    // The count must equal the number of values in settleValues; a value added there needs a mark
    // here.
    for (int i = 0; i < 32; ++i)
        marks << QStringLiteral("?");
    return SQLLang.ExecWord + QStringLiteral(" P_bSettle") + SQLLang.LParen + marks.join(QLatin1Char(',')) + SQLLang.RParen
           + QLatin1Char(' ');
}

// What a line grows by, issued. Firebird: P_AOUTMEMO_E takes it from the line's lot and writes the
// row; SQL Server: TZlVar's text for the change. False after a message.
bool addGrowthFb(SalesOutSaver&, const SalesOutDraft& d, const DocLine& l, const AuditStep& step, double diff, int hour,
                 SaveBatch& b)
{
    const bool byBatch = SysPara.OutArith.trimmed() == QLatin1String("B");
    // The growth goes in as diff, not as the line's new quantity: a line raised from 10 to 13
    // passes 3. A blank create date is replaced by the dialect's empty date.
    b.add(core::Statement(QStringLiteral("SalesOutChangeGrowth")),
          {byBatch ? QStringLiteral("B") : QStringLiteral("F"), TDBVarUnit::CurComUnit_ID, intOrNull(l.text(LineRole::ListNo)),
           l.text(LineRole::InWareNo).trimmed(), l.text(LineRole::LineKey).trimmed(), QString(step.allocState),
           l.text(LineRole::GoodsId), d.invoiceNo, d.outBaseNo.trimmed(), diff, TMVarsFormat::DateToText(d.outDate),
           l.text(LineRole::UnitPrice), d.clientTypeId, d.outRemark, l.text(LineRole::PriceBefore), l.text(LineRole::Agio),
           CurOperator.Operator_Name, d.outName, d.clientId2, intOrNull(l.text(LineRole::StoreId)), TMVarsFormat::SysDate, hour,
           l.text(LineRole::RowRemark), l.text(LineRole::OBatNo), l.text(LineRole::TaxRate), l.text(LineRole::BatchNo),
           l.text(LineRole::CreateDate).isEmpty() ? SQLLang.EmptyDate : l.text(LineRole::CreateDate), l.text(LineRole::ProtectMonth),
           l.text(LineRole::Score)});
    return true;
}

bool addGrowthMs(SalesOutSaver& saver, const SalesOutDraft& d, const DocLine& l, const AuditStep& step, double diff, int hour,
                 SaveBatch& b)
{
    const bool byBatch = SysPara.OutArith.trimmed() == QLatin1String("B");
    // Starts from the allocation a new line would get, then replaces the quantity with the growth
    // and fills in the lot's keys and the saved row's key.
    AllocLine a = saver.allocLine(d, l, hour);
    a.qty = diff;
    a.listNo = l.text(LineRole::ListNo).trimmed();
    a.inWareNo = l.text(LineRole::InWareNo).trimmed();
    a.orderId = l.text(LineRole::LineKey).trimmed();
    // AuditTransition gives D when audit is off and for a document already passed, so growth on a
    // passed document is not marked as needing audit again.
    a.needAudit = changeIsY(SysPara.NeedAudit) && step.allocState != QLatin1Char('D');
    a.auditState = step.allocState;
    LotProbes& probes = saver.probes();
    QString text, why;
    const bool ok = byBatch ? AllocateBatchOutChange(a, probes, text, why) : AllocateStockOutChange(a, probes, text, why);
    // The batch has gained nothing from this line yet. When why is empty, the save stops without a
    // message from here.
    if (!ok) {
        if (!why.isEmpty())
            TMVarsMsg::ShowError(why);
        return false;
    }
    b.add(text);
    return true;
}

// Before the lot slots, Firebird reads the target side of a transfer or distribution (its unit's
// slots are taken too) and the goods of the stored rows (the lines the change drops give back).
bool changeLockScopeFb(const SalesOutDraft& d, const QString& no, std::optional<TargetParties>& target, QStringList& units,
                       QStringList& goods)
{
    if (!ChangedTargetParties(d, no, target))
        return false;
    // An empty target after a successful read means no second unit is involved, and the current
    // unit's slots are enough.
    if (target)
        units << target->unit;
    goods += TMVarsSql::SqlText(core::Statement(QStringLiteral("SalesOutStoredGoods")), {TDBVarUnit::CurComUnit_ID, no})
                 .split(QLatin1Char(','), Qt::SkipEmptyParts);
    return true;
}

// SQL Server reads and writes the target side inside the batch.
bool changeLockScopeMs(const SalesOutDraft&, const QString&, std::optional<TargetParties>&, QStringList&, QStringList&)
{
    return true;
}

// Firebird, after the batch: the target's stock-in follows the change, then its lot details.
bool changeTargetAfterFb(const SalesOutDraft& d, const QString& no, QChar state, const std::optional<TargetParties>& target)
{
    // The stock-in has to be there before its lot details can be filled, so the details go in a
    // second batch of their own.
    if (!SaveChangedTargetStockIn(d, no, state))
        return false;
    SaveBatch details;
    if (target)
        AddFillTargetLotDetails(no, target->unit, details);
    return TMVarsSql::ExecSaveBatch(details);
}

bool changeTargetAfterMs(const SalesOutDraft&, const QString&, QChar, const std::optional<TargetParties>&) { return true; }

// The batch's opening: the document's number, then the source paper's write-back (its old
// quantities are read from the rows before they change); SQL Server declares the allocation's
// variables between them.
void openChangeBatchFb(const SalesOutDraft& d, QChar paper, const QString& no, const StoredPaper& stored, SaveBatch& b)
{
    b.addNumber(core::Statement(QStringLiteral("SalesOutChangeNumber")), {no});
    AddPaperWriteBack(d, paper, no, stored, b);
}

void openChangeBatchMs(const SalesOutDraft& d, QChar paper, const QString& no, const StoredPaper& stored, SaveBatch& b)
{
    b.addNumber(core::Statement(QStringLiteral("SalesOutChangeNumber")), {no});
    // These must stand ahead of the allocation texts that addGrowthMs appends to the same batch.
    b.add(allocationDeclarations());
    if (const QString t = PaperWriteBackMs(d, paper, stored); !t.isEmpty())
        b.add(t);
}

// SQL Server: the target's stock-in change as the batch's last pieces (Firebird writes it after the batch).
bool closeChangeBatchFb(const SalesOutDraft&, const QString&, QChar, const std::function<QDateTime()>&, SaveBatch&)
{
    return true;
}

bool closeChangeBatchMs(const SalesOutDraft& d, const QString& no, QChar state, const std::function<QDateTime()>& clock,
                        SaveBatch& b)
{
    // changeLockScopeMs leaves the target unread on this dialect, so it is read here while the
    // batch is being closed.
    std::optional<TargetParties> target;
    if (!ChangedTargetParties(d, no, target))
        return false;
    if (target) {
        b.add(BuildTargetStockInChangeSql(d, *target, state, clock().time().hour()));
        // The batch's own number stands in for the document number because this piece runs inside
        // the batch; changeTargetAfterFb runs later and passes the number itself.
        AddFillTargetLotDetails(SaveBatch::number(), target->unit, b);
    }
    return true;
}

}  // namespace

const QString kPassedWarning =
    QStringLiteral("警告！此单据已被审核，确实要修改吗？\r\n注：当前情况下不能修改数量，否则库存会出错！");

AuditStep AuditTransition(bool needAudit, QChar stored, QChar chosen, bool auditWindow)
{
    AuditStep s;
    if (!needAudit) {
        s.state = s.allocState = QLatin1Char('D');
        s.giveBack = true;
        return s;
    }
    if (stored == QLatin1Char('V')) {
        s.state = QLatin1Char('V');
        s.allocState = QLatin1Char('D');
        s.giveBack = true;
        return s;
    }
    if (chosen == QLatin1Char('V')) {
        s.state = s.allocState = QLatin1Char('V');
        // Passing issues the whole quantity instead of the difference: a line stored as 5 and
        // still 5 gives diff 5 in addLines, where the other branches give 0.
        s.wholeQuantity = true;
        s.giveBack = true;
        s.confirm = kPassText;
        return s;
    }
    // A chosen letter other than U becomes I. giveBack is not set on this path, so lowering a
    // quantity leaves aAuditor alone.
    s.state = s.allocState = chosen == QLatin1Char('U') ? QLatin1Char('U') : QLatin1Char('I');
    s.chooseFirst = auditWindow && s.state == QLatin1Char('I');
    return s;
}

OutChange::OutChange(LotProbes* probes) : m_saver(probes)
{
    // The saver calls back into this object, so a clock replaced later is used by both. The lambda
    // holds this, so the object must stay in place while the saver is in use.
    m_saver.clock = [this] { return clock(); };
}

QString OutChange::storedAuditState(const QString& no)
{
    return TMVarsSql::SqlText(QStringLiteral("select first 1 Audit_State from aOutMemo where OutBase_No=? and ComUnit_ID=?"),
                              {no, TDBVarUnit::CurComUnit_ID});
}

// Lines take one of three routes: without a LineKey a fresh allocation, with a growth the
// dialect's allocation, otherwise a plain update of the row. It returns false at the first line
// that fails, which leaves the batch partly filled; such a batch must not be run, and buildBatch
// passes the false on.
bool OutChange::addLines(const SalesOutDraft& d, const AuditStep& step, bool settlement, const QString& modTime, SaveBatch& b)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QString no = d.outBaseNo.trimmed();
    const QString date = TMVarsFormat::DateToText(d.outDate);
    const int hour = clock().time().hour();
    std::optional<QHash<QString, double>> stored;
    // With the whole quantity to issue there is nothing to compare against, so the stored rows are
    // not read.
    if (!step.wholeQuantity)
        stored = storedQuantities(no);
    for (int r = 0; r < d.lines.size(); ++r) {
        const DocLine& l = d.lines.at(r);
        if (!l.counts())
            continue;
        const QString orderId = l.text(LineRole::LineKey).trimmed();
        if (orderId.isEmpty()) {
            // Added during the modification: allocated as a line of a new document.
            if (!m_saver.addLineAllocation(d, l, false, b, hour))
                return false;
            if (settlement)
                b.add(settleCall(), settleValues(d, l, true, no, modTime));
            m_saver.addCarSubFix(d, l, b);
            continue;
        }
        const double qty = shared::CellNumber(l.text(LineRole::Num));
        double diff = qty;
        if (!step.wholeQuantity) {
            // The stored quantity is the measure: one that cannot be read stops the save rather
            // than issuing the whole quantity again.
            if (!stored || !stored->contains(orderId)) {
                // The position in the draft is reported, counting from 1 and including the lines
                // skipped above.
                TMVarsMsg::ShowWarning(goneText(r + 1));
                return false;
            }
            // Against a stored 10, a new 13 gives 3 and takes the growth route, 7 gives -3 and is
            // a reduction, and 10 gives 0, which still updates price, date and the other fields.
            diff = qty - stored->value(orderId);
        }
        if (diff > 0) {
            if (!core::ForDialect(&addGrowthFb, &addGrowthMs)(m_saver, d, l, step, diff, hour, b))
                return false;
        } else {
            // Sets the new quantity outright, together with the header values that are repeated on
            // the row. Key, document number and unit together pin the update to this one row.
            b.add(QStringLiteral(" update aOutMemo set PerOut_Num=?,PerOut_Date=?,Out_UnitPrice=?,ClientType_ID=?,Client_ID2=?,"
                                 "Out_Name=?,Invoice_No=?,OutRemark=?,Out_Tax=?,Retail_Price=?,Out_Agio=?,OBat_No=?,Row_Remark=?,"
                                 "Protect_Month=?,Score_Amt=? where Order_ID=? and OutBase_No=? and ComUnit_ID=? ")
                      + SQLLang.StmtSep,
                  {l.text(LineRole::Num), date, l.text(LineRole::UnitPrice), d.clientTypeId, d.clientId2, d.outName, d.invoiceNo, d.outRemark,
                   l.text(LineRole::TaxRate), l.text(LineRole::PriceBefore), l.text(LineRole::Agio), l.text(LineRole::OBatNo), l.text(LineRole::RowRemark),
                   l.text(LineRole::ProtectMonth), l.text(LineRole::Score), orderId, no, unit});
            // Lowering 10 to 7 takes 3 off Out_Num of the lot named by list number and stock-in
            // number. An unchanged quantity needs no correction.
            if (step.giveBack && diff != 0)
                b.add(QStringLiteral(" update aAuditor set Out_Num=Out_Num-? where List_No=? and InWare_No=? and ComUnit_ID=? ")
                          + SQLLang.StmtSep,
                      {std::fabs(diff), intOrNull(l.text(LineRole::ListNo)), l.text(LineRole::InWareNo).trimmed(), unit});
        }
        if (settlement)
            b.add(settleCall(), settleValues(d, l, false, no, modTime));
    }
    return true;
}

// The questions and checks come before SaveScope, so no lot slots are held while a dialog waits
// for the user. Declined and Closed are returned before any statement is run; Failed means that a
// step inside the scope returned false.
OutChange::Outcome OutChange::save(SalesOutDraft& draft)
{
    refusal.reset();
    SalesOutDraft d;
    // All further work is on the normalised copy. It is handed back through draft in two cases:
    // after a refused check, and after a successful save.
    if (!m_saver.normalise(draft, d))
        return Outcome::Declined;
    const QString no = d.outBaseNo.trimmed();
    const bool needAudit = changeIsY(SysPara.NeedAudit);
    QChar stored = QLatin1Char('D');
    if (needAudit) {
        const QString s = storedAuditState(no);
        // With audit on, a document without a stored state is treated as I.
        stored = s.isEmpty() ? QLatin1Char('I') : s.at(0);
        if (stored == QLatin1Char('V') && TMVarsMsg::AskWarning(kPassedWarning) != IDYES) {
            TDBVarUnit::DocSaved = true;
            return Outcome::Closed;
        }
    }
    const AuditStep step = AuditTransition(needAudit, stored, SalesOutSaver::auditStateLetter(d).at(0), auditWindow);
    if (step.chooseFirst) {
        TMVarsMsg::ShowInfo(QStringLiteral("请选择审核状态！"));
        return Outcome::Declined;
    }
    if (!step.confirm.isEmpty() && TMVarsMsg::AskYesNo(step.confirm) != IDYES)
        return Outcome::Declined;
    if (checks) {
        refusal = ValidateOutMemo(d, view);
        if (refusal) {
            draft = d;
            return Outcome::Declined;
        }
    }
    // The draft as the header and the target side write it: the state of the transition.
    if (needAudit) {
        d.auditManVisible = step.state != QLatin1Char('I');
        // Index 0 is V, 1 is U and 2 is I. A document already passed keeps index 0 whatever was
        // chosen, because step.state stays V.
        d.auditStateIndex = step.state == QLatin1Char('V') ? 0 : step.state == QLatin1Char('U') ? 1 : 2;
    }
    bool settlement = false;
    if (SysPara.EditionNo == '4' && changeIsY(SysPara.Store_Fix)) {
        const QString n =
            TMVarsSql::SqlText(QStringLiteral("select count(*) from bSettle where ComUnit_ID=? and Settle_No=?"), {TDBVarUnit::CurComUnit_ID, no});
        // Settlement rows follow the change when the document already has some in bSettle; with
        // none, no settlement calls are added.
        settlement = !n.isEmpty() && n != QLatin1String("0");
    }
    // Taken once, so the settlement calls of one save carry the same time.
    const QString modTime = clock().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    const QChar paper = paperAction(d.mode, needAudit, stored, step.state);
    const SaveOutcome out = SaveScope::run([&] {
        // The lot slots of its goods before anything else (those of the lines it keeps or adds and
        // of those it drops, which give back): the stored quantities are read after them, and
        // the change takes lots only once no other save of those goods holds any. The lines it
        // adds take their keys from the sequence, without the sales-out numbering lock.
        // A distribution's branch lots are rewritten too: the same slots of its unit as well.
        QStringList units{TDBVarUnit::CurComUnit_ID};
        std::optional<TargetParties> target;
        QStringList goods = SalesOutSaver::lineGoods(d);
        if (!core::ForDialect(&changeLockScopeFb, &changeLockScopeMs)(d, no, target, units, goods))
            return false;
        if (!LockGoodsLots(units, goods))
            return false;
        SaveBatch b;
        if (!buildBatch(d, step, settlement, modTime, paper, b))
            return false;
        if (!TMVarsSql::ExecSaveBatch(b))
            return false;
        if (!core::ForDialect(&changeTargetAfterFb, &changeTargetAfterMs)(d, no, step.state, target))
            return false;
        if (!SalesOutSaver::saveLinks(d, no))
            return false;
        // The change log lands with the change, or not at all.
        if (!d.changeLogLines.isEmpty()) {
            // OpLogLines is shared state: it is filled for this one call and cleared afterwards,
            // so these lines cannot turn up in a later log entry.
            TMVarsForms::OpLogLines = d.changeLogLines;
            TDBVarOpLog::WriteOpLog(QStringLiteral("出库单号:") + no);
            TMVarsForms::OpLogLines.clear();
        }
        return true;
    });
    if (!out.ok)
        return Outcome::Failed;
    // The cash box is not part of the batch, so it is adjusted after success; a failed save leaves
    // it as it was.
    AdjustCashBoxAmount(d);
    if (d.totalOutAgioVisible)
        TDBVarSetup::WriteHoldIni(QStringLiteral("TotalOut_Agio"), d.totalOutAgio);
    TDBVarUnit::DocSaved = true;
    draft = d;
    return Outcome::Saved;
}

// The order of the pieces counts: number and paper write-back come before the lines, then header,
// fees and payments, and on SQL Server the target's stock-in last. A false return means the batch
// is incomplete.
bool OutChange::buildBatch(const SalesOutDraft& d, const AuditStep& step, bool settlement, const QString& modTime, QChar paper,
                           SaveBatch& b)
{
    const QString no = d.outBaseNo.trimmed();
    const StoredPaper storedPaper = ReadStoredPaper(no);
    core::ForDialect(&openChangeBatchFb, &openChangeBatchMs)(d, paper, no, storedPaper, b);
    if (!addLines(d, step, settlement, modTime, b))
        return false;
    // A points clearing stored on this header stays with it.
    SalesOutDraft header = d;
    // Set on a copy, so the kept points value reaches the header statement while the later pieces
    // still work from d.
    header.balanceIntegral = KeptPointsBalance(d, TDBVarUnit::CurComUnit_ID);
    m_saver.addHeader(header, b);
    m_saver.addFeeSql(d, b);
    m_saver.addOtherAmtModeSql(d, b);
    // For a document loaded as paid by card, the difference alone is charged: from 100 to 120
    // takes 20 off the card balance, from 100 to 80 puts 20 back.
    if (loadedAmtModeId.trimmed() == QLatin1String("-1") && !d.clientId2.isEmpty())
        b.add(QStringLiteral(" update aClient set CardRemain_Amt=CardRemain_Amt-(?) where ComUnit_ID=? and Client_ID=?"),
              {sqlNumber(shared::CellNumber(d.oRealAmt) - shared::CellNumber(loadedRealAmt)), TDBVarUnit::CurComUnit_ID, d.clientId2});
    if (changeIsY(SysPara.SaleInvoiceNum))
        AddUpdateInvoiceStates(no, b);
    return core::ForDialect(&closeChangeBatchFb, &closeChangeBatchMs)(d, no, step.state, clock, b);
}

void OutChange::AdjustCashBoxAmount(const SalesOutDraft& d) const
{
    if (!d.chargeVisible)
        return;
    // CashOf is applied to the new and the loaded payment separately, each with its own mode, so a
    // change of mode counts as well as a change of amount.
    cashbox::Add(cashbox::CashOf(d.amtModeId, d.oRealAmt) - cashbox::CashOf(loadedAmtModeId, loadedRealAmt));
}

}  // namespace sales
