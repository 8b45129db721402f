/*
 * Builds the select statements over bSettle and carries out the two kinds of delete. The three
 * list statements go through settleSelect, which turns output names into SQL by way of one column
 * table and one join table; two of them then add their own conditions. A delete is first put
 * together as a batch of bound statements and then handed to runSettleDelete, which runs it and
 * writes the operation log inside one save scope. The finance lock is a separate question that the
 * delete functions do not ask themselves.
 */
#include "repair/settleqry.h"

#include <vector>

#include "core/savescope.h"
#include "core/tdbvar_oplog.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "shared/query/leanselect.h"

namespace repair {

namespace {

// V_bSettleMemo over bSettle a: the settlement's header is carried on every row, so that the
// lists read the lines' own table, by unit and date (IDX_BSETTLE_DATE) or by number (the key);
// only the names shown come from their lookups.
const shared::LeanColumn kSettleColumns[] = {
    {"ComUnit_ID", "a.ComUnit_ID", ""},
    {"Settle_No", "a.Settle_No", ""},
    {"OutBase_No", "a.Settle_No", ""},
    {"RowNo", "a.RowNo", ""},
    {"Material_ID", "a.Material_ID", ""},
    {"Settle_Num", "a.Settle_Num", ""},
    {"UnitPrice", "a.UnitPrice", ""},
    {"Row_Remark", "a.Row_Remark", ""},
    {"Fix_Man", "a.Fix_Man", ""},
    {"Fix_Per", "a.Fix_Per", ""},
    {"Work_Time", "a.Work_Time", ""},
    {"Work_Price", "a.Work_Price", ""},
    {"Order_ID", "a.Order_ID", ""},
    {"Retail_Price", "a.Retail_Price", ""},
    {"Out_Agio", "a.Out_Agio", ""},
    {"Input_Man", "a.Input_Man", ""},
    {"Client_ID", "a.Client_ID", ""},
    {"Client_Name", "a.Client_Name", ""},
    {"ClientType_Name", "a.ClientType_Name", ""},
    {"Fix_No", "a.Fix_No", ""},
    {"Car_No", "a.Car_No", ""},
    {"Car_Type", "a.Car_Type", ""},
    {"Car_KM", "a.Car_KM", ""},
    {"Work_Man", "a.Work_Man", ""},
    {"Settle_SignMan", "a.Settle_SignMan", ""},
    {"Settle_Date", "a.Settle_Date", ""},
    {"PerOut_Date", "a.Settle_Date", ""},
    {"Leaguer_Card", "a.Leaguer_Card", ""},
    {"OShould_Amt", "a.OShould_Amt", ""},
    {"OReal_Amt", "a.OReal_Amt", ""},
    {"Owe_Amt", "(a.OShould_Amt - a.OReal_Amt)", ""},
    {"Settle_Remark", "a.Settle_Remark", ""},
    {"Settle_CashMan", "a.Settle_CashMan", ""},
    {"OutFac_ChkMan", "a.OutFac_ChkMan", ""},
    {"Input_Date", "case when a.Input_Date = '1900-01-01' then null else a.Input_Date end", ""},
    {"Fix_Prize", "cast(a.Settle_Num * a.UnitPrice * a.Fix_Per / 100 as numeric(15,2))", ""},
    {"Settle_Amt", "(a.Settle_Num * a.UnitPrice)", ""},
    {"Material_Name", "m.Material_Name", "m"},
    {"Material_Pattern", "m.Material_Pattern", "m"},
    {"Create_Addr", "m.Create_Addr", "m"},
    {"MaterialUnit_Name", "u.MaterialUnit_Name", "u"},
    {"MaterialBigType_Name", "b.MaterialBigType_Name", "b"},
    {"MaterialTinyType_Name", "t.MaterialTinyType_Name", "t"},
    {"MidType_Name", "md.MidType_Name", "md"},
    {"StorePos_Name", "sp.StorePos_Name", "sp"},
    {"AmtMode_Name", "am.AmtMode_Name", "am"},
};
// Outer joins keep a line whose lookup row is missing. The store position is matched by unit as
// well, since a position number used in two units would otherwise repeat the line.
const std::vector<shared::LeanJoin> kSettleJoins = shared::GoodsLookupsAnd({
    {"sp", " left outer join aStorePos sp on sp.StorePos_ID = a.StorePos_ID and sp.ComUnit_ID = a.ComUnit_ID ", ""},
    {"am", " left outer join cAmtMode am on am.AmtMode_ID = a.AmtMode_ID ", ""},
});
// Stands after both tables because objects at namespace scope are initialised in the order they
// are defined, and the view is built from the joins.
const shared::LeanView kSettleView{"V_bSettleMemo", " from bSettle a ", kSettleColumns, kSettleJoins};

// The names must be first members of kSettleColumns entries. Callers append conditions that begin
// with "and", so the statement has to end where a further condition can follow.
QString settleSelect(std::initializer_list<const char*> columns)
{
    QStringList names;
    for (const char* c : columns)
        names << QString::fromLatin1(c);
    return shared::LeanSelect(kSettleView, names);
}

// The four values are bound by position: action letter, unit, row, settlement number. Both batches
// must keep that order.
QString procCall()
{
    return SQLLang.ExecWord + QStringLiteral(" P_bSettle_D ") + SQLLang.LParen + QStringLiteral("?,?,?,?") + SQLLang.RParen;
}

// One save: the batch, then the operation log's line under the action.
bool runSettleDelete(const SaveBatch& batch, const QString& logLine, const QString& action)
{
    // A failed batch leaves the lambda before the log is touched, so a log line exists only for a
    // delete that was carried out.
    const SaveOutcome r = SaveScope::run([&] {
        if (!TMVarsSql::ExecSaveBatch(batch))
            return false;
        TMVarsForms::OpLogLines = {logLine};
        TDBVarOpLog::WriteOpLog(action);
        return true;
    });
    // Cleared after success and failure alike, so that this detail cannot turn up under a later
    // action.
    TMVarsForms::OpLogLines.clear();
    return r.ok;
}

} // namespace

// Every line repeats the header, so without the row condition a settlement of five lines would be
// listed five times. Owe_Amt is worked out in the statement: 500 due and 300 received give 200.
QString SettleDocumentListSql()
{
    return settleSelect({"Settle_Date", "OutBase_No", "ClientType_Name", "Client_Name", "Fix_No", "OShould_Amt",
                         "OReal_Amt", "Owe_Amt", "Input_Date", "Work_Man", "Settle_SignMan", "Car_Type", "Car_No",
                         "Car_KM", "Input_Man", "AmtMode_Name", "Leaguer_Card", "StorePos_Name", "OutFac_ChkMan",
                         "Settle_CashMan"})
        + QStringLiteral(" and RowNo=1 ");
}

// The amounts are computed per line: quantity 2, price 150 and Fix_Per 10 give Settle_Amt 300 and
// Fix_Prize 30.00. An Input_Date of 1900-01-01 comes out as null.
QString SettleMemoListSql()
{
    return settleSelect({"OutBase_No", "Settle_Date", "Settle_SignMan", "ClientType_Name", "Client_ID", "Client_Name",
                         "Car_No", "RowNo", "Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern",
                         "Settle_Num", "Work_Price", "Work_Time", "Retail_Price", "Out_Agio", "Settle_Amt", "UnitPrice",
                         "Fix_Man", "Fix_Per", "Fix_Prize", "Row_Remark", "Input_Date", "Input_Man", "Settle_Remark",
                         "Create_Addr", "MaterialBigType_Name", "MidType_Name", "MaterialTinyType_Name", "Fix_No",
                         "Car_Type", "Car_KM", "AmtMode_Name", "OutFac_ChkMan", "Settle_CashMan", "StorePos_Name",
                         "Work_Man", "PerOut_Date", "Leaguer_Card"});
}

// The number is bound first and the unit second, the reverse of SettleReceived and of the update
// in SettleLineDeleteBatch.
QString SettleLinesSql()
{
    return settleSelect({"RowNo", "Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Settle_Num",
                         "Work_Price", "Work_Time", "Retail_Price", "Out_Agio", "Settle_Amt", "UnitPrice", "Row_Remark",
                         "Fix_Man", "Fix_Per", "Fix_Prize", "Settle_Remark", "Create_Addr", "MaterialBigType_Name",
                         "MidType_Name", "MaterialTinyType_Name", "Input_Man", "Input_Date", "Order_ID", "Settle_No",
                         "ComUnit_ID"})
        + QStringLiteral(" and Settle_No=? and ComUnit_ID=? ");
}

// Both conditions are needed. With "Y", 0 received leaves the delete open, while any other amount
// locks it, a negative one such as -50 included.
bool SettleDeleteLocked(const QString& accDefAmt, double received)
{
    return accDefAmt == QLatin1String("Y") && received != 0;
}

// Text that is empty or not a number becomes 0, which SettleDeleteLocked takes as nothing
// received.
double SettleReceived(const QString& unit, const QString& outBaseNo)
{
    return TMVarsSql::SqlText(QStringLiteral("select OReal_Amt from bSettle where ComUnit_ID=? and Settle_No=? and RowNo=1"),
                              {unit, outBaseNo})
        .toDouble();
}

// Action A concerns the whole settlement, so the row parameter is filled with 0.
SaveBatch SettleDeleteBatch(const QString& unit, const QString& outBaseNo)
{
    SaveBatch b;
    b.add(procCall(), {QStringLiteral("A"), unit, 0, outBaseNo});
    return b;
}

// The call must come before the update, because the sum has to run over the lines that remain:
// with 2 x 100 and 1 x 50, deleting the second leaves 200 due. When aOutMemo has no row 1,
// coalesce keeps the received amount already there; when no line is left, the update matches
// nothing.
SaveBatch SettleLineDeleteBatch(const QString& unit, const QString& outBaseNo, int rowNo)
{
    SaveBatch b;
    b.add(procCall(), {QStringLiteral("L"), unit, rowNo, outBaseNo});
    // The list shows the settlement by its row 1: after the call it carries the recomputed amounts,
    // also when it was another line until row 1 went.
    b.add(QStringLiteral("update bSettle set OShould_Amt = (select sum(s.Settle_Num * s.UnitPrice) from bSettle s "
                         "where s.ComUnit_ID = bSettle.ComUnit_ID and s.Settle_No = bSettle.Settle_No), "
                         "OReal_Amt = coalesce((select o.OReal_Amt from aOutMemo o where o.ComUnit_ID = bSettle.ComUnit_ID "
                         "and o.OutBase_No = bSettle.Settle_No and o.RowNo = 1), OReal_Amt) "
                         "where ComUnit_ID = ? and Settle_No = ? and RowNo = 1"),
          {unit, outBaseNo});
    return b;
}

// The two amounts are display texts that go into the log detail and have no effect on what is
// deleted.
bool DeleteSettlement(const QString& unit, const QString& outBaseNo, const QString& should, const QString& real)
{
    return runSettleDelete(SettleDeleteBatch(unit, outBaseNo),
                           QStringLiteral("应收金额") + should + QStringLiteral(" 实收金额") + real,
                           QStringLiteral("删除单据 结算单号:") + outBaseNo);
}

// rowNo selects the line; quantity and price merely describe it in the log.
bool DeleteSettleLine(const QString& unit, const QString& outBaseNo, int rowNo, const QString& quantity,
                      const QString& price)
{
    return runSettleDelete(SettleLineDeleteBatch(unit, outBaseNo, rowNo),
                           QStringLiteral("数量：") + quantity + QStringLiteral(" 单价：") + price,
                           QStringLiteral("删除行 结算单号:") + outBaseNo);
}

} // namespace repair
