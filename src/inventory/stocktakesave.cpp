/*
 * Turns a stocktake sheet into one batch of inserts and updates and runs it inside a SaveScope.
 * The number is either drawn by the batch itself or supplied in the header; a supplied number for
 * a new sheet is first claimed in the same scope, so that the lock covers both the check and the
 * inserts. AppendSheetSave just collects statements, which lets a caller combine them with others
 * in a larger save.
 */
#include "inventory/stocktakesave.h"

#include "core/operator.h"
#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"

namespace inventory {

namespace {

QVariant bookNumber(const QString& text) { return TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(text)); }

// Text that is no whole number, including an empty store, is bound as an integer null: "12 " gives
// 12 and "A1" gives null.
QVariant sheetStoreValue(const QString& store)
{
    bool ok = false;
    const int id = store.trimmed().toInt(&ok);
    return ok ? QVariant(id) : QVariant(QMetaType::fromType<int>());
}

// The entry date is the date part of SysDate; the computer's own date is used when that does not
// parse.
QVariant inputDate()
{
    const QDate d = QDate::fromString(TMVarsFormat::SysDate.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d : QDate::currentDate();
}

// A line lacking goods or name is passed over silently and uses up no line number.
bool sheetLineCounts(const StocktakeLine& l) { return !l.goods.trimmed().isEmpty() && !l.name.trimmed().isEmpty(); }

} // namespace

QString SheetNumberTakenText(const QString& no)
{
    return QStringLiteral("盘点单号") + no + QStringLiteral("已被其他盘点单使用，本盘点单不能以此单号保存！");
}

bool AppendSheetSave(SaveBatch& batch, const StocktakeHeader& h, const QList<StocktakeLine>& lines, bool numberGiven)
{
    const bool modify = h.mode == u'E';
    // A number is drawn just for a new sheet without a given one. Both refusals below come before
    // the batch is touched, so a false return leaves it unchanged.
    const bool drawNumber = !modify && !numberGiven;
    if (!drawNumber && h.no.trimmed().isEmpty())
        return false;
    if (drawNumber) {
        const QString numberSql = TDBVarNumbering::NewChkNoSql(h.date);
        if (numberSql.isEmpty())
            return false;
        batch.addNumber(numberSql);
    }
    // A drawn number is unknown until the batch runs, so the lines refer to the batch's number
    // result instead of a text.
    const QVariant no = drawNumber ? SaveBatch::number() : QVariant(h.no.trimmed());
    const QString unit = h.unit;
    const QVariant store = sheetStoreValue(h.store);
    const QString handler = h.handler.trimmed();
    const QString newLine = core::Statement(QStringLiteral("ChkLineInsertNew"));
    const QString moreLine = core::Statement(QStringLiteral("ChkLineInsertMore"));
    const QString update = QStringLiteral(
        "update aCheck set Chk_Date=?, StorePos_ID=?, Chk_Man=?, Remark=?, Remain_Num=?, Chk_Num=?, Row_Remark=?, "
        "Batch_No=?, Valid_Date=? where List_No=? and ComUnit_ID=?");
    // Counts kept lines, not grid rows: with the second of three rows blank, the others are saved
    // as 1 and 2.
    int rowNo = 0;
    for (const StocktakeLine& l : lines) {
        if (!sheetLineCounts(l))
            continue;
        // A saved line is found by its List_No within the unit. Its goods code and line number are
        // not among the updated columns, so both stay as first saved.
        if (modify && !l.listNo.trimmed().isEmpty()) {
            batch.add(update, {h.date, store, handler, h.remark, bookNumber(l.book), bookNumber(l.counted), l.remark,
                               l.batch.trimmed(), l.validDate.trimmed(), l.listNo.trimmed().toInt(), unit});
            continue;
        }
        if (modify) {
            // Where a new sheet binds its counted line number, this insert binds unit and sheet
            // number, because the lines already saved must be taken into account.
            batch.add(moreLine, {unit, unit, no, h.date, store, handler, CurOperator.Operator_Name, inputDate(), h.remark,
                                 unit, no, l.goods.trimmed(), bookNumber(l.book), bookNumber(l.counted), l.remark,
                                 l.batch.trimmed(), l.validDate.trimmed()});
            continue;
        }
        // A new sheet's lines are its only ones: numbered here, 1 … in sheet order.
        batch.add(newLine, {unit, unit, no, h.date, store, handler, CurOperator.Operator_Name, inputDate(), h.remark,
                            ++rowNo, l.goods.trimmed(), bookNumber(l.book), bookNumber(l.counted), l.remark, l.batch.trimmed(),
                            l.validDate.trimmed()});
    }
    return true;
}

// The lock statement must precede the count; otherwise two users could both find the number free
// and save under it. It has to run inside the scope of the save that follows, or the lock would
// end too early.
bool ClaimSheetNumber(const StocktakeHeader& h)
{
    SaveBatch check;
    check.add(core::Statement(QStringLiteral("ChkNumberLock")), {h.unit});
    check.addNumber(QStringLiteral("select count(*) from aCheck where ComUnit_ID=? and Chk_No=?"), {h.unit, h.no.trimmed()});
    QString n;
    if (!TMVarsSql::ExecSaveBatch(check, &n))
        return false;
    if (TMVarsFormat::SafeStrToFloat(n) != 0.0) {
        TMVarsMsg::ShowWarning(SheetNumberTakenText(h.no.trimmed()));
        return false;
    }
    return true;
}

SaveOutcome SaveSheet(const StocktakeHeader& h, const QList<StocktakeLine>& lines, bool numberGiven)
{
    SaveOutcome r = SaveScope::run([&] {
        // A modified sheet skips the claim, since its own saved rows would make its number look
        // taken.
        if (numberGiven && h.mode != u'E' && !ClaimSheetNumber(h))
            return false;
        SaveBatch batch;
        if (!AppendSheetSave(batch, h, lines, numberGiven)) {
            TMVarsMsg::ShowWarning(QStringLiteral("盘点单号") + QStringLiteral("不能为空！"));
            return false;
        }
        return TMVarsSql::ExecSaveBatch(batch);
    });
    // With a known number the outcome gets it from the header; a drawn number is left as the scope
    // reported it.
    if (r.ok && (numberGiven || h.mode == u'E'))
        r.no = h.no.trimmed();
    return r;
}

} // namespace inventory
