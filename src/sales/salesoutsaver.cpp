/*
 * Turns a sales-out draft into stored rows, in one of two SQL dialects. save() normalises a copy,
 * completes goods codes, prices and target, and then inside SaveScope locks the lots, builds a
 * SaveBatch and runs it, followed by the target stock-in and the links. With Firebird the first
 * line's procedure draws the document number; with SQL Server a statement at the head of the batch
 * does, and later texts use it as @NewNo. Files for the next document are staged in the scope and
 * placed by afterSave once it has succeeded. The caller's draft changes only on success.
 */
#include "sales/salesoutsaver.h"

#include <QElapsedTimer>
#include <cmath>
#include <memory>
#include <optional>

#include "core/coderesult.h"
#include "core/globals.h"
#include "core/listedgoods.h"
#include "core/lotlock.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/setup.h"
#include "core/stagedfile.h"
#include "core/statement.h"
#include "core/tdbvar.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/cashbox.h"
#include "sales/outinvoicerows.h"
#include "sales/outpricing.h"
#include "sales/outsourcepaper.h"
#include "sales/outtarget.h"
#include "sales/salesoutnew.h"
#include "sales/tzlvar_alloc.h"
#include "shared/docentry/docline.h"

namespace sales {

namespace {

// Largest quantity normalise accepts; the test is >, so exactly this value still passes.
constexpr double kNumLimit = 9999999999999.0;

bool isY(const QString& v) { return v.trimmed() == QLatin1String("Y"); }

QString saverQ(const QString& v) { return quoteSqlLiteral(v, false); }

// The number as SQL text.
QString numText(const QString& text) { return sqlNumber(shared::CellNumber(text)); }

// The number as numText writes it into the SQL.
double numValue(const QString& text) { return sqlNumberValue(shared::CellNumber(text)); }

// A whole number ("" and bad text give "0").
QString intText(const QString& text) { return QString::number(qint64(std::llround(numValue(text)))); }

// A date typed as "YYYY-MM-DD" (or "YYYYMMDD"), else the dialect's empty date.
QString dateText(const QString& text)
{
    const QString t = text.trimmed();
    // The ISO form is tried first, then eight digits without separators. Text that fits neither, a
    // blank included, becomes the empty date and raises no error.
    QDate d = QDate::fromString(t, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? TMVarsFormat::DateToText(d) : SQLLang.EmptyDate;
}

// A null that still carries the string type, so a line without a store is bound as NULL and not as
// an empty text.
QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }

// The quotation, contract and reservation numbers the header names (the paper panel's number goes
// to the one its label names; the others are empty).
struct PaperNumbers {
    QString price, pact, hold;
};

PaperNumbers paperNumbers(const SalesOutDraft& d)
{
    if (!d.paperPanelVisible || d.paperNo.trimmed().isEmpty())
        return {};
    PaperNumbers p;
    // The label's exact text decides which number this is; a label that matches none of the three
    // leaves all of them empty. Rewording a label in the window needs the same change here.
    if (d.paperLabel == QStringLiteral("报价单号"))
        p.price = d.paperNo;
    else if (d.paperLabel == QStringLiteral("合同编号"))
        p.pact = d.paperNo;
    else if (d.paperLabel == QStringLiteral("预留单号"))
        p.hold = d.paperNo;
    return p;
}

// In simple mode lines are typed by name; their codes come when the goods are found or made.
bool takesPart(const DocLine& l)
{
    // normalise has to accept a simple-mode line before it has a code. addLines tests counts()
    // alone, and runs after CreateTypedGoods has filled the codes.
    return l.counts() || (SysPara.SysModel == 1 && !l.text(LineRole::GoodsName).trimmed().isEmpty());
}

QString noStoreText(const QString& goods)
{
    return QStringLiteral("出库找不到库存批次，也无法生成系统批次（商品：") + goods + QStringLiteral("，未指定仓库），单据未保存");
}

// Firebird: the target's stock-in after the sales rows of number no, in the save's transaction.
bool saveTargetStockInFb(const SalesOutDraft& d, const TargetParties& target, const QString& no, QChar state)
{
    // The target's stock-in is stored before its lot details are filled. A false from either step
    // fails the scope, and the sales rows go with it.
    if (!SaveNewTargetStockIn(d, target, no, state))
        return false;
    SaveBatch details;
    AddFillTargetLotDetails(no, target.unit, details);
    return TMVarsSql::ExecSaveBatch(details);
}

// SQL Server: the target's stock-in is the batch's last piece (addTargetSideMs); nothing after it.
bool saveTargetStockInMs(const SalesOutDraft&, const TargetParties&, const QString&, QChar) { return true; }

}  // namespace

// A LotProbes from the caller is borrowed and has to outlive the saver; with null the saver makes
// and owns a DbLotProbes.
SalesOutSaver::SalesOutSaver(LotProbes* probes)
{
    if (!probes) {
        m_ownProbes = std::make_unique<DbLotProbes>();
        probes = m_ownProbes.get();
    }
    m_probes = probes;
}

void SalesOutSaver::addSourcePapers(const SalesOutDraft& d, SaveBatch& b) const
{
    const QChar action = paperAction(QLatin1Char('A'), isY(SysPara.NeedAudit), QLatin1Char('I'), auditStateLetter(d).at(0));
    AddSourcePaperWriteBack(d, action, QString(), StoredPaper{}, b);
}

// Fills m_target, which both the batch building and saveTargetSide read, so it has to run before
// the scope.
bool SalesOutSaver::prepareTarget(const SalesOutDraft& d) { return PrepareTargetSide(d, m_target); }

bool SalesOutSaver::saveTargetSide(const SalesOutDraft& d, const QString& no) const
{
    // No target counts as success. With SQL Server the chosen function does nothing, since
    // addTargetSideMs has already put the stock-in in the batch.
    return !m_target
           || core::ForDialect(&saveTargetStockInFb, &saveTargetStockInMs)(d, *m_target, no, auditStateLetter(d).at(0));
}

void SalesOutSaver::addTargetSideMs(const SalesOutDraft& d, SaveBatch& b) const
{
    if (!m_target)
        return;
    if (const QString t = BuildTargetStockInSql(d, *m_target, clock().time().hour()); !t.isEmpty())
        b.add(t);
    AddFillTargetLotDetails(SaveBatch::number(), m_target->unit, b);
}

bool SalesOutSaver::saveLinks(const SalesOutDraft& d, const QString& no)
{
    // The update runs for kind Y with a source number, or for whatever kind with a case record. So
    // kind N without a case record returns true with nothing written, while kind N with one writes
    // both columns.
    if ((d.outKind != QLatin1Char('Y') || d.returnSourceNo.isEmpty()) && d.caseRecordNo.isEmpty())
        return true;
    return TMVarsSql::ExecSql(QStringLiteral("update aOutMemo set Head_No=?,RecMedi_No=? where OutBase_No=? and ComUnit_ID=?"),
                              {d.returnSourceNo, d.caseRecordNo, no, DBVar->CurComUnit_ID});
}

std::optional<Fault> SalesOutSaver::check(SalesOutDraft& draft) { return ValidateOutMemo(draft, view); }

SalesOutSaver::~SalesOutSaver() = default;

// Adds quantity times price over the lines with a goods name, so 3 at 12.5 and 2 at 4 give 45.5.
// Each factor passes through numValue, the value the SQL text will hold, so the total agrees with
// the stored lines.
double SalesOutSaver::RecalcShouldAmt(const SalesOutDraft& d)
{
    double sum = 0;
    for (const DocLine& l : d.lines) {
        if (!l.text(LineRole::GoodsName).trimmed().isEmpty())
            sum += numValue(l.text(LineRole::Num)) * numValue(l.text(LineRole::UnitPrice));
    }
    return sum;
}

// Without auditing the state is D. With it, an invisible auditor field gives I, and otherwise
// index 0 gives V, 1 gives U and any other I. The state matters beyond its column: headerSqlMs
// writes the receivable only for D and V, and addSourcePapers derives its action from it.
QString SalesOutSaver::auditStateLetter(const SalesOutDraft& d)
{
    if (!isY(SysPara.NeedAudit))
        return QStringLiteral("D");
    if (!d.auditManVisible)
        return QStringLiteral("I");
    if (d.auditStateIndex == 0)
        return QStringLiteral("V");
    if (d.auditStateIndex == 1)
        return QStringLiteral("U");
    return QStringLiteral("I");
}

// Works on a copy, so a refused draft keeps what the user typed. The builders after it bind or
// quote the texts as they stand, so numbers, dates and codes have to reach their SQL form here. On
// false, out is only partly done and must not be used.
bool SalesOutSaver::normalise(const SalesOutDraft& in, SalesOutDraft& out) const
{
    out = in;
    // A transfer's target store is its client.
    if (out.outKind == QLatin1Char('K')) {
        out.clientTypeId = QStringLiteral("00");
        out.clientId2 = out.storePosId2;
    }
    if (out.lines.isEmpty() || !takesPart(out.lines.first())) {
        // Grid row 1 numbers the document.
        TMVarsMsg::ShowWarning(SysPara.SysModel == 1
                                   ? QStringLiteral("第一行必须输入") + SysPara.GoodsTitle + QStringLiteral("！")
                                   : QStringLiteral("请双击光标所在处选择") + SysPara.GoodsTitle + QStringLiteral("！"));
        return false;
    }
    for (DocLine& l : out.lines) {
        if (!takesPart(l))
            continue;
        QString q = l.text(LineRole::Num).trimmed();
        q.remove(QLatin1Char(','));
        if (TMVarsFormat::SafeStrToFloat(q) > kNumLimit) {
            TMVarsMsg::ShowError(QStringLiteral("数字越界，数字不能大于9999999999999"));
            return false;
        }
        // The columns are rewritten as SQL number text; a blank or unreadable cell becomes 0.
        for (LineRole c : {LineRole::Num, LineRole::PriceBefore, LineRole::Agio, LineRole::TaxRate, LineRole::UnitPrice, LineRole::Score, LineRole::ProtectMonth})
            l.set(c, numText(l.text(c)));
        for (LineRole c : {LineRole::GoodsId, LineRole::GoodsName, LineRole::StoreId, LineRole::BatchNo, LineRole::OBatNo})
            l.set(c, l.text(c).trimmed());
        // The header's store fills a blank line store. If that is blank too, Firebird gets NULL
        // for it and SQL Server refuses the line in addLineAllocationMs.
        if (l.text(LineRole::StoreId).isEmpty())
            l.set(LineRole::StoreId, out.storePosId.trimmed());
        if (!l.text(LineRole::CreateDate).trimmed().isEmpty())
            l.set(LineRole::CreateDate, dateText(l.text(LineRole::CreateDate)));
    }
    if (!out.outDate.isValid())
        out.outDate = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    out.clientId2 = out.clientId2.trimmed();
    for (QString* n : {&out.oRealAmt, &out.amt, &out.trafficFee, &out.clientPrize, &out.carKm, &out.individualIntegral,
                       &out.productAddCent, &out.enlistAddCent, &out.halveEnjoyment, &out.otherAddCent,
                       &out.integralConsume, &out.balanceIntegral})
        *n = numText(*n);
    for (QString* n : {&out.amtModeId, &out.oBizTypeId, &out.trafficModeId, &out.getDays})
        *n = intText(*n);
    for (PaymentRow& p : out.payments)
        p.amount = numText(p.amount);
    // Last, because the sum reads the quantities and prices rewritten above. It replaces whatever
    // total the draft came with.
    out.oShouldAmt = sqlNumber(RecalcShouldAmt(out));
    return true;
}

bool SalesOutSaver::buildBatch(const SalesOutDraft& d, SaveBatch& batch)
{
    return (this->*core::ForDialect(&SalesOutSaver::buildBatchFb, &SalesOutSaver::buildBatchMs))(d, batch);
}

bool SalesOutSaver::buildBatchFb(const SalesOutDraft& d, SaveBatch& batch)
{
    addSourcePapers(d, batch);
    const QVariantList sumValues = headerValues(d);
    if (!addLines(d, &sumValues, batch))
        return false;
    addRepairOrderState(d, batch);
    addFeeSql(d, batch);
    addOtherAmtModeSql(d, batch);
    addCardDebit(d, batch);
    // The invoice states came with the rows (P_AOUTMEMO_I).
    return true;
}

bool SalesOutSaver::buildBatchMs(const SalesOutDraft& d, SaveBatch& batch)
{
    const QString head = DBVar->NewOutNoSql(d.outDate);
    if (head.isEmpty())
        return false;
    batch.addNumber(head);
    // T-SQL wants a variable declared once and before its use in a batch, so the declarations go
    // in ahead of every line.
    batch.add(allocationDeclarations());
    addSourcePapers(d, batch);
    if (!addLines(d, nullptr, batch))
        return false;
    // After the lines, because it updates the rows they insert. The nullptr above keeps addLines
    // from adding the Firebird header call as well.
    addHeaderMs(d, batch);
    addFeeSql(d, batch);
    addOtherAmtModeSql(d, batch);
    addCardDebit(d, batch);
    if (WritesSaleInvoiceRows())
        AddUpdateInvoiceStates(SaveBatch::number(), batch);
    addTargetSideMs(d, batch);
    return true;
}

bool SalesOutSaver::addLines(const SalesOutDraft& d, const QVariantList* sumValues, SaveBatch& batch)
{
    // Read once, so the lines of a document saved across a full hour carry the same hour.
    const int hour = clock().time().hour();
    const bool invoices = WritesSaleInvoiceRows();
    bool first = true;
    for (int i = 0; i < d.lines.size(); ++i) {
        const DocLine& l = d.lines.at(i);
        if (!l.counts())
            continue;
        // first marks the first line that counts, not index 0. The invoice row is the line's own
        // row number or else its position: row 0 at index 2 gives 3, and 0 means no invoice rows
        // are written.
        if (!addLineAllocation(d, l, first, batch, hour, invoices ? (l.row > 0 ? l.row : i + 1) : 0))
            return false;
        // The header, totals and receivable at once after line 1: the later lines take the
        // header from row 1 as they are inserted, so nothing is left to rewrite after them and
        // the call is not repeated.
        if (sumValues && first)
            batch.add(core::Statement(QStringLiteral("SalesOutSum")), *sumValues);
        first = false;
        addCarSubFix(d, l, batch);
    }
    return true;
}

bool SalesOutSaver::addLineAllocation(const SalesOutDraft& d, const DocLine& l, bool drawsNumber, SaveBatch& batch,
                                      int hour, int invoiceRow)
{
    return (this->*core::ForDialect(&SalesOutSaver::addLineAllocationFb, &SalesOutSaver::addLineAllocationMs))(
        d, l, drawsNumber, batch, hour, invoiceRow);
}

bool SalesOutSaver::addLineAllocationFb(const SalesOutDraft& d, const DocLine& l, bool drawsNumber, SaveBatch& batch,
                                        int hour, int invoiceRow)
{
    const bool byBatch = SysPara.OutArith.trimmed() == QLatin1String("B");
    const QString store = l.text(LineRole::StoreId);
    // Values are bound by position, in the order the procedure takes them. The fifth is the
    // document number: empty for the line that draws it, the batch's placeholder for later ones.
    QVariantList v{byBatch ? QStringLiteral("B") : QStringLiteral("F"), DBVar->CurComUnit_ID, l.text(LineRole::GoodsId),
                   d.invoiceNo, drawsNumber ? QVariant(QString()) : SaveBatch::number(), l.text(LineRole::Num),
                   TMVarsFormat::DateToText(d.outDate), l.text(LineRole::UnitPrice), d.clientTypeId, d.outRemark,
                   l.text(LineRole::PriceBefore), l.text(LineRole::Agio), CurOperator.Operator_Name, d.outName, d.clientId2,
                   store.isEmpty() ? nullText() : QVariant(store), TMVarsFormat::SysDate, hour,
                   l.text(LineRole::RowRemark), l.text(LineRole::OBatNo), l.text(LineRole::TaxRate), l.text(LineRole::BatchNo),
                   l.text(LineRole::CreateDate).isEmpty() ? SQLLang.EmptyDate : l.text(LineRole::CreateDate),
                   l.text(LineRole::ProtectMonth), l.text(LineRole::Score)};
    // The three statements extend one list: 25 values for a plain later line, 30 with the header
    // values for the numbering line, and 33 with the invoice values. A later invoiced line also
    // carries the five header values, which keep the positions right.
    if (!drawsNumber && invoiceRow <= 0) {
        batch.add(core::Statement(QStringLiteral("SalesOutLine")), v);
        return true;
    }
    // The numbering line has no row 1 to take the header from: it is given the header values that
    // the indexes hold, as the header call after it writes them (a later line takes them from
    // row 1 and ignores these).
    const PaperNumbers paper = paperNumbers(d);
    v << d.fixNo.trimmed() << paper.price << paper.pact << paper.hold << d.coSeller;
    if (invoiceRow <= 0) {
        batch.addNumber(core::Statement(QStringLiteral("SalesOutFirstLine")), v);
        return true;
    }
    // The invoiced quantity: the procedure writes each row's invoice row and state with the row.
    v << sqlNumberValue(l.num(LineRole::InvoiceNum)) << invoiceRow << d.invoiceType;
    const QString call = core::Statement(QStringLiteral("SalesOutInvoicedLine"));
    if (drawsNumber)
        batch.addNumber(call, v);
    else
        batch.add(call, v);
    return true;
}

bool SalesOutSaver::addLineAllocationMs(const SalesOutDraft& d, const DocLine& l, bool, SaveBatch& batch, int hour,
                                        int invoiceRow)
{
    const bool byBatch = SysPara.OutArith.trimmed() == QLatin1String("B");
    const QString goods = l.text(LineRole::GoodsId);
    // normalise has already offered the header's store, so a blank here means neither was given.
    if (l.text(LineRole::StoreId).isEmpty()) {
        TMVarsMsg::ShowError(noStoreText(goods));
        return false;
    }
    AllocLine a = allocLine(d, l, hour);
    QString text, why;
    const bool ok = byBatch ? AllocateBatchOut(a, *m_probes, text, why) : AllocateStockOut(a, *m_probes, text, why);
    // An allocator can refuse without a reason in why; then no message is shown here and the save
    // still fails.
    if (!ok) {
        if (!why.isEmpty())
            TMVarsMsg::ShowError(why);
        return false;
    }
    batch.add(text);
    // Its invoice rows while the line's own sales rows are the only ones of its goods without one.
    if (invoiceRow > 0)
        AddSaleInvoiceRows(d, l, invoiceRow, batch);
    return true;
}

// Gathers what the allocators need from the draft, the line and the globals. Numbers pass through
// numValue, so the quantity taken from stock is the one normalise wrote as text.
AllocLine SalesOutSaver::allocLine(const SalesOutDraft& d, const DocLine& l, int hour) const
{
    AllocLine a;
    a.unit = DBVar->CurComUnit_ID;
    a.goods = l.text(LineRole::GoodsId);
    a.date = TMVarsFormat::DateToText(d.outDate);
    a.outRemark = d.outRemark;
    a.clientTypeId = d.clientTypeId;
    a.clientId2 = d.clientId2;
    a.outName = d.outName;
    a.invoiceNo = d.invoiceNo;
    a.inputMan = CurOperator.Operator_Name;
    a.store = l.text(LineRole::StoreId);
    a.qty = numValue(l.text(LineRole::Num));
    a.price = numValue(l.text(LineRole::UnitPrice));
    a.retailPrice = numValue(l.text(LineRole::PriceBefore));
    a.agio = numValue(l.text(LineRole::Agio));
    a.tax = numValue(l.text(LineRole::TaxRate));
    a.rowRemark = l.text(LineRole::RowRemark);
    a.protectMonth = numValue(l.text(LineRole::ProtectMonth));
    a.scoreAmt = numValue(l.text(LineRole::Score));
    a.oBatNo = l.text(LineRole::OBatNo);
    a.batchNo = l.text(LineRole::BatchNo);
    a.createDate = l.text(LineRole::CreateDate);
    a.inputDate = TMVarsFormat::SysDate;
    a.inputTime = hour;
    a.logDate = TMVarsFormat::LogDate;
    a.defBatchNo = DBVar->DefBatch_No;
    a.needAudit = isY(SysPara.NeedAudit);
    a.needInAudit = isY(SysPara.Need_InAudit);
    return a;
}

void SalesOutSaver::addCarSubFix(const SalesOutDraft& d, const DocLine& l, SaveBatch& batch) const
{
    // The repair order's service item for a service line.
    const QString goods = l.text(LineRole::GoodsId);
    // Four conditions have to hold together: edition 4, Store_Fix off, a goods code starting with
    // FW and a repair number. So FW012 on a linked repair order adds the call, and A012 does not.
    if (SysPara.EditionNo == '4' && !isY(SysPara.Store_Fix) && goods.startsWith(QLatin1String("FW"))
        && !d.fixNo.trimmed().isEmpty()) {
        // ExecWord and the parentheses come from SQLLang, so one text serves both dialects. The
        // six question marks take the values in order; the literals between them are fixed
        // arguments.
        batch.add(SQLLang.ExecWord + QStringLiteral(" P_bCarSubFix") + SQLLang.LParen
                      + QStringLiteral(" ?,?,-1,?,?,'',?,'N',?,'' ") + SQLLang.RParen + QLatin1Char(' '),
                  {DBVar->CurComUnit_ID, d.fixNo.trimmed(), goods, l.text(LineRole::GoodsName), l.text(LineRole::RowRemark), l.text(LineRole::UnitPrice)});
    }
}

QVariantList SalesOutSaver::headerValues(const SalesOutDraft& d)
{
    const QString unit = DBVar->CurComUnit_ID;
    const QString fix = d.fixNo.trimmed();
    const PaperNumbers paper = paperNumbers(d);
    // Auditor and date are passed only while auditing is on and the field is visible; otherwise an
    // old entry in the draft would be stored with state D or I.
    const QString auditMan = isY(SysPara.NeedAudit) && d.auditManVisible ? d.auditMan : QString();
    const QString auditDate = isY(SysPara.NeedAudit) && d.auditManVisible ? dateText(d.auditDate) : SQLLang.EmptyDate;
    const QDateTime now = clock();
    return {unit, d.clientId2, d.individualIntegral, d.productAddCent, d.enlistAddCent, d.halveEnjoyment,
               d.otherAddCent, d.integralConsume, d.balanceIntegral, SaveBatch::number(), d.carType, d.carNo, d.carKm,
               d.amtModeId, d.coSeller, fix.isEmpty() ? QStringLiteral("L") : QStringLiteral("I"), fix, QString(),
               SQLLang.EmptyDate, d.chkMan, d.keepMan, d.accMan, d.checkMan2, d.trafficModeId, d.trafficFee,
               d.docTypeCode, d.oBizTypeId, paper.price, paper.pact, paper.hold,
               d.cacuAgio ? QStringLiteral("Y") : QStringLiteral("N"), auditMan, auditDate, auditStateLetter(d),
               d.trafficToAmt ? QStringLiteral("Y") : QString(), d.isInvoice ? QStringLiteral("Y") : QString(),
               d.clientPrize, QString(), QString(), TMVarsFormat::DateToText(d.outDate), d.oShouldAmt, d.oRealAmt, d.outName,
               CurOperator.Operator_Name, TMVarsFormat::SysDate, now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
               d.drawMateMan, d.mediFlowCode, d.receiveMan, d.getDays};
}

void SalesOutSaver::addHeader(const SalesOutDraft& d, SaveBatch& batch)
{
    (this->*core::ForDialect(&SalesOutSaver::addHeaderFb, &SalesOutSaver::addHeaderMs))(d, batch);
}

void SalesOutSaver::addHeaderFb(const SalesOutDraft& d, SaveBatch& batch)
{
    batch.add(core::Statement(QStringLiteral("SalesOutSum")), headerValues(d));
    addRepairOrderState(d, batch);
}

// One text holds the whole header here, repair order included, so addRepairOrderState is not
// called.
void SalesOutSaver::addHeaderMs(const SalesOutDraft& d, SaveBatch& batch) { batch.add(headerSqlMs(d)); }

void SalesOutSaver::addRepairOrderState(const SalesOutDraft& d, SaveBatch& batch) const
{
    const QString unit = DBVar->CurComUnit_ID;
    const QString fix = d.fixNo.trimmed();
    if (SysPara.EditionNo == '4' && !fix.isEmpty()) {
        // The linked repair order and its sales rows move on.
        if (isY(SysPara.Store_Fix)) {
            batch.add(QStringLiteral("update bCarFix set CurState='O' where Fix_No=? and ComUnit_ID=? and CurState='I'"), {fix, unit});
            batch.add(QStringLiteral("update aOutMemo set CurState='O' where Fix_No=? and ComUnit_ID=? and CurState='I'"), {fix, unit});
        } else {
            batch.add(QStringLiteral("update bCarFix set CurState='S' where Fix_No=? and ComUnit_ID=?"), {fix, unit});
            batch.add(QStringLiteral("update aOutMemo set CurState='S' where Fix_No=? and ComUnit_ID=?"), {fix, unit});
        }
    }
}

// Builds the header as one T-SQL text in five steps, with values quoted in place and the number as
// @NewNo. Totals are first set to 0 on every row and then written on row 1 only, so a sum over the
// rows counts them once: a traffic fee of 15 on three rows is stored as 15, 0, 0. The order
// matters, since zeroing after the totals would wipe them.
QString SalesOutSaver::headerSqlMs(const SalesOutDraft& d)
{
    const QString u = saverQ(DBVar->CurComUnit_ID);
    const QString fix = d.fixNo.trimmed();
    const QString state = auditStateLetter(d);
    const bool audit = isY(SysPara.NeedAudit) && d.auditManVisible;
    const PaperNumbers paper = paperNumbers(d);
    const QString date = TMVarsFormat::DateToText(d.outDate);
    const QString doc = QStringLiteral(" where ComUnit_ID=") + u + QStringLiteral(" and OutBase_No=@NewNo ");
    const QString get = QStringLiteral(" where EarnType_ID=1 and ComUnit_ID=") + u + QStringLiteral(" and OutListNo=@NewNo");
    const QString firstGet = QStringLiteral(" and GetOrder_ID=(select min(GetOrder_ID) from aShouldGet") + get + QLatin1Char(')');
    const QString should = saverQ(d.oShouldAmt);
    const QString real = saverQ(d.oRealAmt);
    const QString client = saverQ(d.clientId2.trimmed());
    // H: the header on every row, the totals zeroed.
    QString t = QStringLiteral(" update aOutMemo set Car_Type=") + saverQ(d.carType) + QStringLiteral(",Car_No=") + saverQ(d.carNo)
                + QStringLiteral(",Car_KM=") + saverQ(d.carKm) + QStringLiteral(",Fix_No=") + saverQ(d.fixNo)
                + QStringLiteral(",CurState=") + saverQ(fix.isEmpty() ? QStringLiteral("L") : QStringLiteral("I"))
                + QStringLiteral(",Price_No=") + saverQ(paper.price) + QStringLiteral(",Pact_No=") + saverQ(paper.pact)
                + QStringLiteral(",Hold_No=") + saverQ(paper.hold)
                + QStringLiteral(",Input_Datetime=") + saverQ(clock().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                + QStringLiteral(",AmtMode_ID=") + saverQ(d.amtModeId) + QStringLiteral(",oBizType_ID=") + saverQ(d.oBizTypeId)
                + QStringLiteral(",TrafficMode_ID=") + saverQ(d.trafficModeId) + QStringLiteral(",Chk_Man=") + saverQ(d.chkMan)
                + QStringLiteral(",Keep_Man=") + saverQ(d.keepMan) + QStringLiteral(",Acc_Man=") + saverQ(d.accMan)
                + QStringLiteral(",Check_Man=") + saverQ(d.checkMan2) + QStringLiteral(",oBillType_ID=") + saverQ(d.docTypeCode)
                + QStringLiteral(",Co_Seller=") + saverQ(d.coSeller) + QStringLiteral(",Audit_State=") + saverQ(state)
                + QStringLiteral(",Audit_Man=") + saverQ(audit ? d.auditMan : QString()) + QStringLiteral(",Audit_Date=")
                + saverQ(audit ? d.auditDate : QString()) + QStringLiteral(",AutoAgio_State=")
                + saverQ(d.cacuAgio ? QStringLiteral("Y") : QStringLiteral("N")) + QStringLiteral(",IS_InVoice=")
                + saverQ(d.isInvoice ? QStringLiteral("Y") : QString()) + QStringLiteral(",DrawMate_Man=") + saverQ(d.drawMateMan)
                + QStringLiteral(",MediFlow_Code=") + saverQ(d.mediFlowCode) + QStringLiteral(",Receive_Man=") + saverQ(d.receiveMan)
                + QStringLiteral(",Get_Days=") + saverQ(d.getDays)
                + QStringLiteral(",Client_Prize=0,Individual_Integral=0,Product_AddCent=0,Enlist_AddCent=0,Halve_Enjoyment=0,"
                                 "Other_AddCent=0,Integral_Consume=0,Balance_Integral=0,Traffic_Fee=0,Traffic_ToAmt=")
                + saverQ(d.trafficToAmt ? QStringLiteral("Y") : QString())
                + QStringLiteral(",OShould_Amt=0,OReal_Amt=0,CardFee=0,InvoiceFee=0 ") + doc;
    // S: the client's snapshot.
    if (const std::optional<QStringList> c = m_probes->clientSnapshot(DBVar->CurComUnit_ID, d.clientId2)) {
        // The names have to stand in the order of clientSnapshot's values, which are paired with
        // them by index; the loop's 10 is their count. Without a snapshot this update is left out.
        static const char* const cols[] = {"Client_Name", "Leaguer_Card", "Client_Property", "Post_Addr", "IDcard",
                                           "Sex", "Tel", "Mobile", "linkMan_Name", "City_Name"};
        QStringList sets;
        for (int i = 0; i < 10; ++i)
            sets << QString::fromLatin1(cols[i]) + QLatin1Char('=') + saverQ(c->value(i));
        t += QStringLiteral(" update aOutMemo set ") + sets.join(QLatin1Char(',')) + QLatin1Char(' ') + doc;
    }
    // T: the totals on row 1.
    t += QStringLiteral(" update aOutMemo set Client_Prize=") + saverQ(d.clientPrize) + QStringLiteral(",Individual_Integral=")
         + saverQ(d.individualIntegral) + QStringLiteral(",Product_AddCent=") + saverQ(d.productAddCent)
         + QStringLiteral(",Enlist_AddCent=") + saverQ(d.enlistAddCent) + QStringLiteral(",Halve_Enjoyment=")
         + saverQ(d.halveEnjoyment) + QStringLiteral(",Other_AddCent=") + saverQ(d.otherAddCent)
         + QStringLiteral(",Integral_Consume=") + saverQ(d.integralConsume) + QStringLiteral(",Balance_Integral=")
         + saverQ(d.balanceIntegral) + QStringLiteral(",Traffic_Fee=") + saverQ(d.trafficFee) + QStringLiteral(",OShould_Amt=")
         + should + (isY(SysPara.AccDefAmt) ? QString() : QStringLiteral(",OReal_Amt=") + real + QLatin1Char(' ')) + doc
         + QStringLiteral("and RowNo=1 ");
    // O: the repair order.
    if (SysPara.EditionNo == '4' && !fix.isEmpty()) {
        const QString where = QStringLiteral(" where Fix_No =") + saverQ(fix) + QStringLiteral(" and ComUnit_ID=") + u;
        if (isY(SysPara.Store_Fix))
            t += QStringLiteral(" update bCarFix set CurState='O'") + where + QStringLiteral(" and CurState='I' ") + SQLLang.StmtSep
                 + QStringLiteral(" update aOutMemo set CurState='O'") + where + QStringLiteral(" and CurState='I' ") + SQLLang.StmtSep;
        else
            t += QStringLiteral(" update bCarFix set CurState='S'") + where + QLatin1Char(' ') + SQLLang.StmtSep
                 + QStringLiteral(" update aOutMemo set CurState='S'") + where + QLatin1Char(' ') + SQLLang.StmtSep;
    }
    // R: the receivable; a document waiting for its audit has none yet.
    if (isY(SysPara.NeedAudit) && state != QLatin1String("V"))
        return t;
    // If the document already has receivables, the amount goes on the lowest-numbered one and the
    // others are set to 0: rows of 30 and 15.5 with a total of 45.5 become 45.5 and 0.
    t += QStringLiteral(" if (select count(*) from aShouldGet where ComUnit_ID=") + u
         + QStringLiteral(" and OutListNo=@NewNo and EarnType_ID=1)<>0 begin ")
         + QStringLiteral(" if (select count(*) from aShouldGet") + get + QStringLiteral(")>1 ")
         + QStringLiteral(" begin update aShouldGet set sGet_Amt=0") + get + QStringLiteral(" end ")
         + QStringLiteral(" update aShouldGet set sGet_Amt=") + should + get + firstGet;
    // The received amount is rewritten only when the rows' sum differs from it, so an existing
    // split that adds up is kept.
    if (!isY(SysPara.AccDefAmt))
        t += QStringLiteral(" update aShouldGet set Get_ComName=") + client + QStringLiteral(",Cs_Seller=") + saverQ(d.coSeller) + get
             + QStringLiteral(" if (select sum(sReal_Amt) from aShouldGet") + get + QStringLiteral(")<>") + real
             + QStringLiteral(" begin  update aShouldGet set sReal_Amt=0") + get + QStringLiteral("  update aShouldGet set sReal_Amt=")
             + real + get + firstGet + QStringLiteral(" end ");
    // No receivable yet: with AccDefAmt off, one is inserted under the unit's highest number plus
    // 1. max() over no rows is NULL, and NULL plus 1 stays NULL, so the first one of a unit gets
    // 1.
    t += QStringLiteral(" end else begin ");
    if (!isY(SysPara.AccDefAmt))
        t += QStringLiteral(" select @List_No2=max(GetOrder_ID)+1 from aShouldGet where ComUnit_ID=") + u
             + QStringLiteral("  if (@List_No2 is NULL) select @List_No2=1 ")
             + QStringLiteral(" insert into aShouldGet(ComUnit_ID,GetOrder_ID,Get_ComName,GetCheQue_No,sGet_Date,sGet_Amt,GetRemark,"
                              "EarnType_ID,sReal_Amt,HandleMan,Input_Man,Input_Date,OutListNo,RidMark,Rid_Amt,Cs_Seller) "
                              " values(")
             + u + QStringLiteral(",@List_No2,") + client + QLatin1Char(',') + saverQ(d.invoiceNo) + QLatin1Char(',') + saverQ(date)
             + QLatin1Char(',') + should + QLatin1Char(',') + saverQ(d.outRemark) + QStringLiteral(",'1',") + real + QLatin1Char(',')
             + saverQ(d.outName) + QLatin1Char(',') + saverQ(CurOperator.Operator_Name) + QLatin1Char(',') + saverQ(TMVarsFormat::SysDate)
             + QStringLiteral(",@NewNo,'',0,") + saverQ(d.coSeller) + QStringLiteral(") ");
    t += QStringLiteral(" end ");
    return t;
}

void SalesOutSaver::addFeeSql(const SalesOutDraft& d, SaveBatch& batch) const
{
    const QString cardAgio = TMVarsFormat::CheckNumLimit(SysPara.CardAgio) ? numText(SysPara.CardAgio) : QStringLiteral("0");
    const QString invoiceRate = TMVarsFormat::CheckNumLimit(SysPara.InvoiceRate) ? numText(SysPara.InvoiceRate) : QStringLiteral("0");
    // The card fee applies only to payment mode 2; the invoice fee does not depend on the mode but
    // needs isInvoice.
    const bool card = isY(SysPara.ProfitRidCard) && cardAgio != QLatin1String("0") && d.amtModeId.trimmed() == QLatin1String("2");
    const bool invoice = isY(SysPara.ProfitRidInvoice) && invoiceRate != QLatin1String("0") && d.isInvoice;
    if (!card && !invoice)
        return;
    QStringList sets;
    // The server computes the fee for each row from its own quantity and price: 10 at 20 with a
    // rate of 2 gives 10*20*2/100 = 4.
    if (card)
        sets << QStringLiteral("CardFee=PerOut_Num*Out_UnitPrice*") + cardAgio + QStringLiteral("/100");
    if (invoice)
        sets << QStringLiteral("InvoiceFee=PerOut_Num*Out_UnitPrice*") + invoiceRate + QStringLiteral("/100");
    batch.add(QStringLiteral(" update aOutMemo set ") + sets.join(QStringLiteral(", "))
                  + QStringLiteral(" where OutBase_No=? and ComUnit_ID=?"),
              {SaveBatch::number(), DBVar->CurComUnit_ID});
}

void SalesOutSaver::addOtherAmtModeSql(const SalesOutDraft& d, SaveBatch& batch) const
{
    // A new document has no payment rows to replace.
    if (!d.otherAmtMode && d.mode == QLatin1Char('A'))
        return;
    const QString unit = DBVar->CurComUnit_ID;
    // Old payment rows go first, so the inserts replace them rather than add to them. For a
    // document that no longer uses other payments, the delete is all that remains to do.
    batch.add(QStringLiteral(" delete from aOtherAmtMode where OutBase_No=? and ComUnit_ID=?"), {SaveBatch::number(), unit});
    if (!d.otherAmtMode)
        return;
    for (int p = 0; p < d.payments.size(); ++p) {
        const PaymentRow& r = d.payments.at(p);
        if (r.id.trimmed().isEmpty() || r.name.trimmed().isEmpty())
            continue;
        // RowNo is the grid position, not a running count: with row 2 blank, rows 1 and 3 are
        // stored as 1 and 3.
        batch.add(QStringLiteral(" insert into aOtherAmtMode(ComUnit_ID,OutBase_No,RowNo,AmtMode_ID,Real_Amt,Remark) "
                                 "values(?,?,?,?,?,?)"),
                  {unit, SaveBatch::number(), p + 1, r.id.trimmed(), numText(r.amount), r.remark});
    }
}

void SalesOutSaver::addCardDebit(const SalesOutDraft& d, SaveBatch& batch) const
{
    // Only payment mode -1 draws on the client's card balance, and without a client there is no
    // card to debit.
    if (d.amtModeId.trimmed() != QLatin1String("-1") || d.clientId2.trimmed().isEmpty())
        return;
    // The subtraction is done in SQL on the current balance, so two saves for one client both
    // count. A negative amount raises it: -(-50) adds 50.
    batch.add(QStringLiteral(" update aClient set CardRemain_Amt=CardRemain_Amt-(?) where ComUnit_ID=? and Client_ID=?"),
              {numText(d.oRealAmt), DBVar->CurComUnit_ID, d.clientId2.trimmed()});
}

bool SalesOutSaver::SaveClientSeller(const SalesOutDraft& d)
{
    const QString seller = d.coSeller.trimmed();
    // No seller to note is a success. The update touches only a client whose C_Seller is empty, so
    // a seller already assigned stays.
    if (seller.isEmpty())
        return true;
    return TMVarsSql::ExecSql(QStringLiteral(" update aClient set C_Seller = ? where Client_ID=? and ComUnit_ID =? "
                                             "and (C_Seller is NULL or C_Seller='')"),
                              {d.coSeller, d.clientId2.trimmed(), DBVar->CurComUnit_ID});
}

bool SalesOutSaver::CreateTypedGoods(SalesOutDraft& d)
{
    for (DocLine& l : d.lines) {
        if (l.text(LineRole::GoodsName).trimmed().isEmpty())
            continue;
        // Finds the goods by what was typed or adds them, and sends PriceBefore as the retail
        // price. The code goes back into the line, because lot locks and allocation work by code.
        const std::optional<QString> id = core::FindOrAddTypedGoods(
            {l.text(LineRole::GoodsId), l.text(LineRole::GoodsName), l.text(LineRole::Pattern), l.text(LineRole::Origin), l.text(LineRole::Color), l.text(LineRole::Unit),
             l.text(LineRole::PriceBefore)},
            core::TypedPrice::Retail);
        if (!id)
            return false;
        l.set(LineRole::GoodsId, *id);
    }
    return true;
}

QStringList SalesOutSaver::lineGoods(const SalesOutDraft& d)
{
    QStringList goods;
    for (const DocLine& l : d.lines)
        goods << l.text(LineRole::GoodsId).trimmed();
    return goods;
}

shared::SaveResult SalesOutSaver::save(SalesOutDraft& draft)
{
    m_ownStepsMs = 0;
    const shared::SaveResult failed{shared::SaveStatus::Failed, {}};
    SalesOutDraft d;
    if (!normalise(draft, d))
        return failed;
    QElapsedTimer own;
    own.start();
    // Before the prices and the scope, because a line typed by name has no code until then.
    if (SysPara.SysModel == 1 && !CreateTypedGoods(d))
        return failed;
    if (catalogPriceTitle)
        FillCatalogPrices(d, *catalogPriceTitle);
    SaveClientSeller(d);
    m_ownStepsMs = own.nsecsElapsed() / 1e6;
    if (!prepareTarget(d))
        return failed;
    // The sales rows and what goes with them (the target stock-in draws its own number, the return's
    // source document is noted) land together or not at all; the scope runs the whole again after
    // an update conflict.
    QString no;
    // Declared outside the lambda because afterSave needs them once the scope is over. If the
    // scope runs again, the assignments replace the files staged by the run before.
    std::unique_ptr<StagedFile> para, cash;
    const SaveOutcome out = SaveScope::run([&] {
        // The lot slots of its goods first, before the paper rows and the lots; line 1 then draws
        // the number under its own lock, so new sales queue only for that last part.
        if (!LockGoodsLots(DBVar->CurComUnit_ID, lineGoods(d)))
            return false;
        // The walk-in or damage client the header names lands with the document.
        if (!EnsureFixedClient(d.clientId2.trimmed(), SysPara.GoodsTitle))
            return false;
        // A fresh batch for each run, so a repeat does not send the statements twice.
        SaveBatch batch;
        if (!buildBatch(d, batch))
            return false;
        // Cleared so that a number from an earlier run cannot pass for this one's.
        no.clear();
        // A batch that runs but returns no number also fails, since the links and the target need
        // it.
        if (!TMVarsSql::ExecSaveBatch(batch, &no) || no.trimmed().isEmpty())
            return false;
        if (!saveTargetSide(d, no.trimmed()) || !saveLinks(d, no.trimmed()))
            return false;
        // The keys for the next document go to disk while the save commits (two waits for the
        // disk at once); they are put in place only once it has.
        para = DBVar->StageAPara(paraValues(d, no.trimmed()));
        // The cash box likewise.
        cash = d.chargeVisible ? cashbox::StageAdd(cashbox::CashOf(d.amtModeId, d.oRealAmt)) : nullptr;
        return true;
    });
    if (!out.ok || no.trimmed().isEmpty())
        return failed;
    const QString saved = no.trimmed();
    CodeResult.crNewNo = saved;
    d.outBaseNo = saved;
    // afterSave gets plain pointers; the objects move into the members only afterwards and stay
    // alive there until a later save replaces them or the saver ends.
    afterSave(d, para.get(), cash.get());
    m_para = std::move(para);
    m_cash = std::move(cash);
    draft = d;
    return {shared::SaveStatus::Saved, saved};
}

// The Prn keys describe the document just saved. The Hold keys are the ones ReadSalesOutContext
// reads back as defaults of the next document, so they are written only when their field is
// visible, and a hidden field does not overwrite the held value.
QList<TDBVar::AParaValue> SalesOutSaver::paraValues(const SalesOutDraft& d, const QString& savedNo)
{
    QList<TDBVar::AParaValue> para{{QStringLiteral("Prn"), QStringLiteral("LastOutBase_No"), savedNo},
                                   {QStringLiteral("Prn"), QStringLiteral("LastOReal_Amt"), d.oRealAmt},
                                   {QStringLiteral("Prn"), QStringLiteral("LastOutAmt"), d.amt}};
    if (d.trafficModeVisible)
        para.append({QStringLiteral("Hold"), QStringLiteral("TrafficMode_ID"), d.trafficModeId});
    if (d.totalOutAgioVisible)
        para.append({QStringLiteral("Hold"), QStringLiteral("TotalOut_Agio"), d.totalOutAgio});
    return para;
}

// Called only after the scope has succeeded, so the held keys, cash box and client type do not
// record a sale that was not stored.
void SalesOutSaver::afterSave(const SalesOutDraft& d, StagedFile* para, StagedFile* cash)
{
    // APara.ini, staged during the commit (null: the file does not exist or holds the keys).
    if (para)
        para->place();
    // The cash box: staged during the commit, else written now (a failed placing included).
    if (d.chargeVisible && !(cash && cash->place()))
        cashbox::Add(cashbox::CashOf(d.amtModeId, d.oRealAmt));
    // NewDraft starts from this file's type for document type 1, so other documents leave it
    // alone.
    if (d.docTypeCode == QLatin1String("1"))
        TMVarsFiles::WriteTextFile(d.clientTypeId, TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("ClientType_ID.emd")));
    DBVar->DocSaved = true;
}

}  // namespace sales
