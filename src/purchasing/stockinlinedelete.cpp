/*
 * Removes stock-in lines, singly or as a whole document, and undoes what they had done to lots and
 * papers. The two Ask functions read the stored lines, run the guards, ask the user and hand the
 * same lines to a delete function. That function opens a save scope, takes the unit's lot lock,
 * runs the batches of delete and give-back statements and writes the operation log inside the
 * scope. The lines must be read before the delete, because the give-backs are computed from them.
 * SQL that differs between Firebird and SQL Server is chosen through core::ForDialect.
 */
#include "purchasing/stockinlinedelete.h"

#include <QVariantMap>

#include "core/lotlock.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "shared/launchers/openedwindow.h"

namespace purchasing {

namespace {

// Exact match: a flag stored with spaces around the Y counts as off here, unlike sqlYes in
// stockinsql.cpp, which trims.
bool stockInDeleteOn(const QString& value) { return value == QLatin1String("Y"); }

// The paper a stock-in line was received against: its table, number and state columns.
struct ReceivedPaper {
    // These names are pasted into SQL text, since identifiers cannot be bound; they must stay
    // constants and never carry input.
    const char* table;
    const char* numberColumn;
    const char* stateColumn;
    const char* stateProc;
};

const ReceivedPaper kReceiptPaper{"aReceipt", "Receipt_No", "Receipt_State", "P_ARECEIPT_STATE"};
const ReceivedPaper kOrderPaper{"aIndent", "InDent_No", "Indent_State", "P_AINDENT_STATE"};

// The paper's state after a give-back. Firebird: its state procedure.
void givenBackStateFb(SaveBatch& b, const QString& unit, const ReceivedPaper& p, const QString& number)
{
    b.add(QStringLiteral("execute procedure ") + QLatin1String(p.stateProc) + QStringLiteral("('I', ?, ?, 0)"),
          {unit, number});
}

// SQL Server: from its quantities.
void givenBackStateMs(SaveBatch& b, const QString& unit, const ReceivedPaper& p, const QString& number)
{
    const QString table = QLatin1String(p.table);
    const QString no = QLatin1String(p.numberColumn);
    const QString c = QStringLiteral(" and ") + no + QStringLiteral("=? and ComUnit_ID=? ");
    // Builds one update whose condition c holds two placeholders, so each use of set needs one
    // more number and unit pair in the bound list.
    const auto set = [&](const char* st) {
        return QStringLiteral(" update ") + table + QStringLiteral(" set ") + QLatin1String(p.stateColumn)
            + QStringLiteral("='") + QLatin1String(st) + QStringLiteral("' where 1=1") + c;
    };
    // Number first, then unit: the order of the placeholders in c.
    const QVariantList on{number, unit};
    // One line short of its quantity makes the whole paper G, even if another line is over; with
    // none short, a line over makes it L, otherwise E. With 10 on the paper and 7 received the
    // state is G. The text holds c five times, two tests and three updates, hence five pairs of
    // values.
    b.add(QStringLiteral(" if exists (select * from ") + table + QStringLiteral(" where InI_Num<In_Num") + c
              + QStringLiteral(")") + set("G") + QStringLiteral(" else if exists (select * from ") + table
              + QStringLiteral(" where InI_Num>In_Num") + c + QStringLiteral(")") + set("L") + QStringLiteral(" else")
              + set("E"),
          on + on + on + on + on);
    // Must follow the statement above, because it overrides it: a paper whose received total has
    // dropped to 0 was just set to G as short and now becomes N.
    b.add(QStringLiteral(" if (select sum(InI_Num) from ") + table + QStringLiteral(" where 1=1 ") + c
              + QStringLiteral(")=0") + set("N"),
          on + on);
}

// The paper's received quantity loses the line's: on one paper line of the goods, that of the
// line's warehouse and price first, so that the paper's received total stays the sum of the
// stock-in lines naming it.
void giveBackToPaper(SaveBatch& b, const QString& unit, const StoredStockInLine& l, const ReceivedPaper& p,
                     const QString& number)
{
    // Table and number column are filled into the statement's text, the seven values are bound in
    // its order; the unit appears twice on purpose.
    b.add(core::Statement(QStringLiteral("PaperGiveBack"), {QLatin1String(p.table), QLatin1String(p.numberColumn)}),
          {l.inNum, unit, unit, number, l.goodsId, l.storeId, l.unitPrice});
    // The state comes after the quantity, since on SQL Server it is worked out from the quantities
    // just changed.
    core::ForDialect(&givenBackStateFb, &givenBackStateMs)(b, unit, p, number);
}

// Returns false so that a guard can show its reason and refuse in a single return statement.
bool refuseLine(const QString& text)
{
    TMVarsMsg::ShowWarning(text);
    return false;
}

} // namespace

QList<StoredStockInLine> ReadStockInLines(const QString& unit, const QList<StockInLineKey>& keys)
{
    QList<StoredStockInLine> out;
    for (const StockInLineKey& k : keys) {
        // The outer join keeps a line whose kind is not in ciBillType. Its kindName is then empty,
        // and StockInLinesDeletable refuses it.
        const QVariantMap r = shared::ReadRecord(
            QStringLiteral("select a.List_No, a.InWare_No, ib.iBillType_Name, a.Material_ID, a.StorePos_ID, a.Batch_No, "
                           "a.In_Num, a.Out_Num, a.Back_Num, a.Unit_Price, a.Indent_No, a.Receipt_No from aAuditor a "
                           "left outer join ciBillType ib on ib.iBillType_ID = a.iBillType_ID "
                           "where a.ComUnit_ID=? and a.List_No=? and a.InWare_No=?"),
            {unit, k.listNo, k.inWareNo});
        // A line deleted in the meantime is skipped, so the result can be shorter than keys and
        // must not be matched to them by position.
        if (r.isEmpty())
            continue;
        // Trimmed because kind names, goods and paper numbers are later compared or tested for
        // being empty, where padding would give a wrong answer.
        auto text = [&r](const char* f) { return shared::RecordText(r, QString::fromLatin1(f)).trimmed(); };
        auto number = [&r](const char* f) { return shared::RecordValue(r, QString::fromLatin1(f)).toDouble(); };
        StoredStockInLine l;
        l.listNo = k.listNo;
        l.inWareNo = text("InWare_No");
        l.kindName = text("iBillType_Name");
        l.goodsId = text("Material_ID");
        l.storeId = shared::RecordValue(r, QStringLiteral("StorePos_ID")).toInt();
        l.batchNo = text("Batch_No");
        l.inNum = number("In_Num");
        l.outNum = number("Out_Num");
        l.backNum = number("Back_Num");
        l.unitPrice = number("Unit_Price");
        l.indentNo = text("Indent_No");
        l.receiptNo = text("Receipt_No");
        out.append(l);
    }
    return out;
}

bool StockInLinesDeletable(const QString& unit, const QList<StoredStockInLine>& lines)
{
    // An operator other than ADMIN is stopped only when ViewHold is Y and PermitOut is not Y; with
    // any other pair of settings the decision falls to the right asked for below.
    if (CurOperator.Operator_ID != QLatin1String("ADMIN") && stockInDeleteOn(SysPara.ViewHold)
        && !stockInDeleteOn(SysPara.PermitOut)) {
        TMVarsMsg::ShowInfo(QStringLiteral("只有超级管理员才能执行此功能"));
        return false;
    }
    if (!TDBVarUnit::HasRight(QStringLiteral("W0")))
        return false;
    for (const StoredStockInLine& l : lines) {
        // The kind is compared by its displayed name, so renaming one of these three in ciBillType
        // would make its lines undeletable.
        if (l.kindName != QStringLiteral("入库单") && l.kindName != QStringLiteral("采购退货单")
            && l.kindName != QStringLiteral("盘点自动找平"))
            return refuseLine(QStringLiteral("单据种类为[") + l.kindName + QStringLiteral("]的不能删除"));
        // A lot that a return drew on is as bound as an issued one: deleting it would leave the return
        // on a lot that is gone.
        if (l.outNum > 0 || l.backNum > 0)
            return refuseLine(QStringLiteral("此") + SysPara.GoodsTitle + QStringLiteral("已出库，不能删除入库信息！")
                              + QStringLiteral("\r\n") + QStringLiteral("提示：清除其相关出库信息后方可删除"));
        // Asked only with AccDefAmt on. The document's paid amount is kept on its line with
        // aOrder_ID 1, so whichever line is being deleted, that first line is the one read.
        if (stockInDeleteOn(SysPara.AccDefAmt)
            && TMVarsSql::SqlText(QStringLiteral(" select Real_Amt from aAuditor where ComUnit_ID=? and InWare_No=? "
                                                 "and aOrder_ID=1 "),
                                  {unit, l.inWareNo})
                   != QLatin1String("0"))
            return refuseLine(QStringLiteral("此单据已被财务结算，不能删除"));
    }
    return true;
}

void AddStockInGiveBacks(SaveBatch& b, const QString& unit, const StoredStockInLine& l)
{
    // A purchase return of 5 is stored with In_Num -5 and raised the return counter by 5 when
    // saved; passing -5 takes that off again. A balancing line with a positive quantity drew on no
    // lot and skips this step.
    const bool returned = l.kindName == QStringLiteral("采购退货单") || l.kindName == QStringLiteral("盘点自动找平");
    if (returned && l.inNum < 0)
        b.add(core::Statement(QStringLiteral("BackNumUpdate")),
              {unit, l.goodsId, l.storeId, l.batchNo, l.inNum});
    // A receipt's direct stock-in was counted on the receipt, not on the order it took over.
    if (!l.receiptNo.isEmpty())
        giveBackToPaper(b, unit, l, kReceiptPaper, l.receiptNo);
    else if (!l.indentNo.isEmpty())
        giveBackToPaper(b, unit, l, kOrderPaper, l.indentNo);
}

SaveBatch StockInLineDeleteBatch(const QString& unit, const StoredStockInLine& l)
{
    SaveBatch b;
    // The delete goes first; the give-backs need nothing from the stored row, because l already
    // holds its quantity, price and paper numbers.
    b.add(core::Statement(QStringLiteral("StockInLineDelete")),
          {unit, l.listNo, l.inWareNo});
    AddStockInGiveBacks(b, unit, l);
    return b;
}

bool DeleteStockInLines(const QString& unit, const QList<StoredStockInLine>& lines)
{
    // An empty list is reported as not deleted, without opening a transaction or writing a log.
    if (lines.isEmpty())
        return false;
    const SaveOutcome r = SaveScope::run([&] {
        // Taken inside the scope and before the first statement, so the lots and their return
        // counters are changed under the lock.
        if (!LockUnitLots(unit))
            return false;
        // One batch per line, but all within the same scope: a failure on the third line also
        // undoes the first two.
        for (const StoredStockInLine& l : lines) {
            if (!TMVarsSql::ExecSaveBatch(StockInLineDeleteBatch(unit, l)))
                return false;
            // WriteOpLog takes no detail argument; the detail lines are handed over through this
            // shared list, which therefore has to be set before the call.
            TMVarsForms::OpLogLines = {QStringLiteral("数量：") + QString::number(l.inNum) + QStringLiteral(" 单价：")
                                 + QString::number(l.unitPrice)};
            TDBVarOpLog::WriteOpLog(QStringLiteral("删除行 入库单号:") + l.inWareNo);
        }
        return true;
    });
    // Cleared on success and failure alike, so that a later log entry does not pick up this
    // delete's details.
    TMVarsForms::OpLogLines.clear();
    return r.ok;
}

} // namespace purchasing

namespace purchasing {

QList<StoredStockInLine> ReadStockInDocument(const QString& unit, const QString& inWareNo)
{
    QList<StockInLineKey> keys;
    // Only the keys are collected here; ReadStockInLines then fetches each line, so both delete
    // paths work on lines read in the same way.
    for (const QVariant& v : shared::ReadRecords(
             QStringLiteral("select List_No from aAuditor where ComUnit_ID=? and InWare_No=? order by aOrder_ID"),
             {unit, inWareNo}))
        keys.append({shared::RecordValue(v.toMap(), QStringLiteral("List_No")).toLongLong(), inWareNo});
    return ReadStockInLines(unit, keys);
}

SaveBatch StockInDocumentDeleteBatch(const QString& unit, const QString& inWareNo, const QList<StoredStockInLine>& lines)
{
    SaveBatch b;
    // One statement removes the document's rows, while the give-backs still run per line, since
    // each line may have its own goods, store, lot and paper.
    b.add(core::Statement(QStringLiteral("StockInDocumentDelete")),
          {unit, inWareNo});
    for (const StoredStockInLine& l : lines)
        AddStockInGiveBacks(b, unit, l);
    return b;
}

bool DeleteStockInDocument(const QString& unit, const QString& inWareNo, const QList<StoredStockInLine>& lines)
{
    if (lines.isEmpty())
        return false;
    // Read before the delete, because the log needs the payable and paid amounts and they vanish
    // with the first line.
    const QVariantMap head = shared::ReadRecord(
        QStringLiteral("select Should_Amt, Real_Amt from aAuditor where ComUnit_ID=? and InWare_No=? and aOrder_ID=1"),
        {unit, inWareNo});
    const SaveOutcome r = SaveScope::run([&] {
        if (!LockUnitLots(unit))
            return false;
        if (!TMVarsSql::ExecSaveBatch(StockInDocumentDeleteBatch(unit, inWareNo, lines)))
            return false;
        TMVarsForms::OpLogLines = {QStringLiteral("应付金额") + shared::RecordText(head, QStringLiteral("Should_Amt")).trimmed()
                             + QStringLiteral(" 实付金额") + shared::RecordText(head, QStringLiteral("Real_Amt")).trimmed()};
        TDBVarOpLog::WriteOpLog(QStringLiteral("删除单据 入库单号:") + inWareNo);
        return true;
    });
    TMVarsForms::OpLogLines.clear();
    return r.ok;
}

bool AskDeleteStockInLine(const QString& unit, qlonglong listNo, const QString& inWareNo)
{
    const QList<StoredStockInLine> lines = ReadStockInLines(unit, {{listNo, inWareNo}});
    // The guards run before the question, so the user is not asked to confirm something that would
    // then be refused.
    if (lines.isEmpty() || !StockInLinesDeletable(unit, lines))
        return false;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除当前行吗？警告！删除的数据将永久丢失！")) != IDYES)
        return false;
    return DeleteStockInLines(unit, lines);
}

bool AskDeleteStockInDocument(const QString& unit, const QString& inWareNo)
{
    const QList<StoredStockInLine> lines = ReadStockInDocument(unit, inWareNo);
    // A single refused line keeps the whole document: deleting part of it is not offered here.
    if (lines.isEmpty() || !StockInLinesDeletable(unit, lines))
        return false;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除本单据吗？严重警告！删除的数据将永久丢失，不能恢复！")) != IDYES)
        return false;
    return DeleteStockInDocument(unit, inWareNo, lines);
}

} // namespace purchasing
