/*
 * Checks one hand-entered expense row and saves it as a single batch. The caller puts the date
 * question and runs CheckExpense first, because SaveExpense repeats neither; it tests only the
 * stock-in rule, the row lock and the cheque number before it runs the batch. ExpenseOfRecord
 * fills the loaded values of a draft from a stored row, and the lock test later compares the typed
 * amounts with them. BuildExpenseBatch chooses the statement by the draft's mode and adds what
 * must follow in the same transaction.
 */
#include "finance/expense.h"

#include <QSqlQuery>
#include <cmath>

#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "finance/ledgerrules.h"
#include "finance/settlement.h"
#include "finance/paymentreads.h"
#include "shared/launchers/openedwindow.h"

namespace finance {

const char* const kChequeUsed = "已给此供应商用此支票号付过款！";
const char* const kStockInNoDelete = "此记录来自入库单，不能在此删除！";

namespace {


// Only an empty unit falls back to the current one, which is read at the moment of the call.
QString expenseUnit(const QString& unit) { return unit.isEmpty() ? TDBVarUnit::CurComUnit_ID : unit; }

// The ok flag keeps text that is no number from matching by way of the 0 that toInt returns. For
// code 4, " 4 " matches and "4a" does not.
bool expenseTypeIs(const QString& payType, int code)
{
    bool ok = false;
    return payType.trimmed().toInt(&ok) == code && ok;
}

// Takes the first ten characters as an ISO date, so a time behind them does no harm; without a
// readable date the row gets today's.
QVariant expenseInputDate(const ExpenseDraft& d)
{
    const QDate t = QDate::fromString(d.inputDate.left(10), Qt::ISODate);
    return t.isValid() ? t : QDate::currentDate();
}

} // namespace

// Both an empty number and "-1" mean that no document stands behind the row.
bool ExpenseDraft::fromStockIn() const
{
    const QString doc = inListNo.trimmed();
    return !doc.isEmpty() && doc != QLatin1String("-1");
}

// A hidden box may still hold text typed under another type, so types 2 and 4 give 0 without
// reading it. Text that is no number, or is beyond the limit, also gives 0 here; CheckExpense is
// what refuses it beforehand.
double ExpenseDraft::owed() const { return ExpenseTypeHidesOwed(payType) ? 0 : TMVarsFormat::NumWithinLimit(owedText).value_or(0); }

double ExpenseDraft::real() const { return TMVarsFormat::NumWithinLimit(realText).value_or(0); }

bool ExpenseTypeHidesOwed(const QString& payType) { return expenseTypeIs(payType, 2) || expenseTypeIs(payType, 4); }

bool ExpenseTypeLends(const QString& payType) { return expenseTypeIs(payType, 4); }

QString ExpenseDateQuestion(const QDate& payDate, const QDate& logDate)
{
    // Equal dates raise no question, and neither does a missing date on either side.
    if (!payDate.isValid() || !logDate.isValid() || payDate <= logDate)
        return QString();
    return SideOf(Side::Payment).futureDateQuestion(TMVarsFormat::DateToText(logDate));
}

// Returns the first refusal only, so the order of the tests decides which message appears: with a
// bad paid amount and an unknown type, the amount is reported.
std::optional<ExpenseRefusal> CheckExpense(const ExpenseDraft& d)
{
    using F = ExpenseRefusal::Field;
    if (d.payType.trimmed().isEmpty())
        return ExpenseRefusal{F::Type, QStringLiteral("支出类型不能为空！"), false};
    // The amount due is not tested for types that hide its box, as the user could not see or
    // correct it.
    if (!ExpenseTypeHidesOwed(d.payType) && !TMVarsFormat::NumWithinLimit(d.owedText))
        return ExpenseRefusal{F::Owed, QStringLiteral("应付金额输入错误！"), true};
    if (!TMVarsFormat::NumWithinLimit(d.realText))
        return ExpenseRefusal{F::Real, QStringLiteral("实付金额输入错误！"), true};
    if (d.payTypeName.trimmed().isEmpty())
        return ExpenseRefusal{F::Type, QStringLiteral("支出类型输入错误！"), true};
    // The supplier is optional; only one that was entered but has no name is refused.
    if (!d.supplier.trimmed().isEmpty() && d.supplierName.trimmed().isEmpty())
        return ExpenseRefusal{F::Supplier, QStringLiteral("供应商输入错误！"), true};
    return std::nullopt;
}

namespace {

// A new row has no stored state to guard. For the others the lock comes from the values as loaded,
// never from the boxes, so typing cannot change it.
RowLock expenseRowLock(const ExpenseDraft& d)
{
    if (d.mode == QLatin1Char('A'))
        return RowLock::Free;
    return RowLockOf({d.listNo, d.loadedGoNo, d.loadedOffset});
}

bool expenseSameAmount(double a, double b) { return std::fabs(a - b) < 0.005; }

} // namespace

bool ExpenseAmountsLocked(const ExpenseDraft& d) { return expenseRowLock(d) != RowLock::Free; }

// A locked row may still be saved when its amounts stand. With 120 loaded as paid, a new remark
// passes, while 130 in the box or a delete gives the lock's message.
QString ExpenseLockRefusal(const ExpenseDraft& d)
{
    const RowLock lock = expenseRowLock(d);
    if (lock == RowLock::Free)
        return QString();
    // A stock-in document's payment keeps its amount due whatever the box holds.
    const bool changed = d.mode == QLatin1Char('D') || !expenseSameAmount(d.real(), d.loadedReal)
                         || (!d.fromStockIn() && !expenseSameAmount(d.owed(), d.loadedOwed));
    return changed ? RowLockMessage(Side::Payment, lock) : QString();
}

// ---- Reads

std::optional<ExpenseDraft> ExpenseOfRecord(const QVariantMap& r)
{
    if (r.isEmpty())
        return std::nullopt;
    const auto text = [&](const char* field) { return shared::RecordValue(r, QLatin1String(field)).toString(); };
    const auto num = [&](const char* field) { return shared::RecordValue(r, QLatin1String(field)).toDouble(); };
    ExpenseDraft d;
    d.mode = QLatin1Char('E');
    d.unit = text("ComUnit_ID").trimmed();
    d.listNo = text("ListNo").toInt();
    d.inListNo = text("InListNo").trimmed();
    d.payDate = shared::RecordValue(r, QStringLiteral("sPay_Date")).toDate();
    d.payType = text("PayType_ID").trimmed();
    d.payTypeName = ReadLedgerTypeName(Side::Payment, d.payType);
    d.supplier = text("Supplier_Com").trimmed();
    d.supplierName = ReadPartnerName(Side::Payment, d.supplier, d.unit);
    d.loadedOwed = num("sPay_Amt");
    d.loadedReal = num("pReal_Amt");
    d.loadedOffset = num("Rid_Amt2");
    const QVariant goNo = shared::RecordValue(r, QStringLiteral("GoNo"));
    // A null GoNo becomes -1, the draft's own default, and not the 0 that toInt would make of it.
    d.loadedGoNo = goNo.isNull() ? -1 : goNo.toInt();
    // The boxes are filled from the loaded values, so a draft nobody edited compares as unchanged
    // in ExpenseLockRefusal.
    d.owedText = TMVarsFormat::FormatAmtPlain(d.loadedOwed);
    d.realText = TMVarsFormat::FormatAmtPlain(d.loadedReal);
    d.cheque = text("CheQue_No");
    d.handler = text("HandleMan");
    d.remark = text("SupRemark");
    return d;
}

QVariantMap ReadExpenseRecord(int listNo, const QString& unit)
{
    return shared::ReadRecord(QStringLiteral("select * from aSupplierPay where ComUnit_ID=? and ListNo=?"),
                              {expenseUnit(unit), listNo});
}

QDate ReadStockInDate(const QString& docNo, const QString& unit)
{
    QString date;
    // The result of the read is not tested: after a failure the text stays empty and the business
    // date is returned, as for an unknown document.
    TMVarsSql::GetSqlValue(QStringLiteral("select first 1 cast(In_Date as date) from aAuditor where ComUnit_ID=? and InWare_No=? "
                                          "order by aOrder_ID"),
                           {expenseUnit(unit), docNo.trimmed()}, date);
    const QDate d = QDate::fromString(date.left(10), Qt::ISODate);
    return d.isValid() ? d : TMVarsFormat::LogDateValue;
}

// The cheque number is compared trimmed, the way BuildExpenseBatch stores it. A failed read is
// kept apart from "not used", so that SaveExpense can stop instead of saving unchecked.
std::optional<bool> ChequeUsed(const QString& supplier, const QString& cheque)
{
    QString found;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aSupplierPay where Supplier_Com=? and CheQue_No=?"),
                                {supplier.trimmed(), cheque.trimmed()}, found))
        return std::nullopt;
    return found.toInt() > 0;
}

// ---- Save

SaveBatch BuildExpenseBatch(const ExpenseDraft& d)
{
    const QString unit = expenseUnit(d.unit);
    SaveBatch b;
    const QString supplier = d.supplier.trimmed();
    if (d.mode == QLatin1Char('A')) {
        // The values follow the placeholder order of the statement ExpenseNewRow; a change there
        // has to be made here too.
        b.add(core::Statement(QStringLiteral("ExpenseNewRow")),
              {unit, supplier, d.cheque.trimmed(), d.payDate, d.owed(), d.remark, d.payType.trimmed().toInt(), d.handler,
               d.real(), d.operatorName, expenseInputDate(d)});
    } else if (d.mode == QLatin1Char('D')) {
        b.add(QStringLiteral("delete from aSupplierPay where ListNo=? and ComUnit_ID=?"), {d.listNo, unit});
    } else if (d.fromStockIn()) {
        // A stock-in document's payment keeps its document's amount due, type and supplier.
        b.add(QStringLiteral("update aSupplierPay set sPay_Date=?, pReal_Amt=?, SupRemark=?, CheQue_No=?, HandleMan=? "
                             "where ListNo=? and ComUnit_ID=?"),
              {d.payDate, d.real(), d.remark, d.cheque.trimmed(), d.handler, d.listNo, unit});
    } else {
        b.add(QStringLiteral("update aSupplierPay set sPay_Date=?, sPay_Amt=?, pReal_Amt=?, SupRemark=?, PayType_ID=?, "
                             "CheQue_No=?, Supplier_Com=?, HandleMan=? where ListNo=? and ComUnit_ID=?"),
              {d.payDate, d.owed(), d.real(), d.remark, d.payType.trimmed().toInt(), d.cheque.trimmed(), supplier,
               d.handler, d.listNo, unit});
    }
    if (ExpenseTypeLends(d.payType) && !d.supplierName.trimmed().isEmpty())
        AddCounterpart(b, Side::Payment, {unit, supplier, d.supplierName.trimmed(), d.inputDate.left(10)});
    // Must come after the update, so that the document is worked out from the new paid amount. A
    // new row is bound to no document here, and SaveExpense refuses to delete a document's row.
    if (d.mode == QLatin1Char('E') && d.fromStockIn())
        RestoreDocuments(b, Side::Payment, unit, {d.inListNo.trimmed()});
    return b;
}

ExpenseOutcome SaveExpense(const ExpenseDraft& d)
{
    ExpenseOutcome out;
    // Tested before the lock, so a stock-in row gets this message even when it is locked as well.
    if (d.mode == QLatin1Char('D') && d.fromStockIn()) {
        out.message = QString::fromUtf8(kStockInNoDelete);
        return out;
    }
    out.message = ExpenseLockRefusal(d);
    if (!out.message.isEmpty())
        return out;
    const SaveBatch batch = BuildExpenseBatch(d);
    const SaveOutcome r = SaveScope::run([&] {
        // The cheque test runs inside the scope, together with the insert it guards. A blank
        // cheque number is not tested, so any number of payments may go without one.
        if (d.mode == QLatin1Char('A') && !d.cheque.trimmed().isEmpty()) {
            const std::optional<bool> used = ChequeUsed(d.supplier, d.cheque);
            // Returning false ends the save with ok false and no message, which tells a failed
            // read or batch from a refusal.
            if (!used)
                return false;
            if (*used) {
                out.chequeUsed = true;
                out.message = QString::fromUtf8(kChequeUsed);
                return false;
            }
        }
        return TMVarsSql::ExecSaveBatch(batch);
    });
    out.ok = r.ok;
    return out;
}

} // namespace finance
