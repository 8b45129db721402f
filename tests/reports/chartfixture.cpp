/*
 * Loads a small, fixed set of branch, goods, stock, sales, cash and client rows into the database,
 * so that tests of reports can compare totals with known figures. One function holds the SQL as an
 * ordered list and hands the statements one by one to TMVarsSql::ExecSql, stopping at the first
 * that fails. The database behind TMVarsSql must therefore be ready, with these tables in place,
 * before the call.
 */
#include "chartfixture.h"

#include <QStringList>

#include "core/tmvars_sql.h"

namespace chartfixture {

// Returns an empty string when the whole list ran, otherwise the text of the statement that
// failed, so a test can check for emptiness and print the result as its message. Only the two
// cComUnit rows are deleted beforehand; rows already in the other tables stay and would add to the
// totals.
QString Fill()
{
    // Values differ on purpose-relevant points: unit 011 starts with 01, so a prefix match on the
    // unit takes in both, while an equality test does not. Dates fall in 2023 and 2024, and
    // Audit_State is V or N. For unit 01 in 2024, OShould_Amt adds up to 10 + 8 + 18 = 36, or 18
    // with V lines only; the 2023 line would add 20. In the sales rows OShould_Amt equals
    // PerOut_Num times Out_UnitPrice, as in 3 * 6 = 18, so change them together.
    const QStringList rows = {
        "delete from cComUnit where ComUnit_ID in ('01', '011')",
        "insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '总店')",
        "insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('011', '分店')",
        "insert into aMaterial (Material_ID, Material_Name, Cost_Price, Use_Flag) values ('G1', '阿司匹林', 1.5, 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Cost_Price, Use_Flag) values ('G2', '维生素C', 2, 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Cost_Price, Use_Flag) values ('FW900001', '挂号费', 3, 'Y')",
        // Stock-in lines: unit, lot, document, goods, day, in, out, price, audit.
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Date, In_Num, Out_Num, Unit_Price, Audit_State)"
        " values ('01', 1, 'IN1', 'G1', '2024-01-10', 10, 4, 2, 'V')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Date, In_Num, Out_Num, Unit_Price, Audit_State)"
        " values ('01', 2, 'IN1', 'FW900001', '2024-01-10', 5, 0, 1, 'V')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Date, In_Num, Out_Num, Unit_Price, Audit_State)"
        " values ('01', 3, 'IN2', 'G2', '2024-03-05', 20, 0, 3, 'N')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Date, In_Num, Out_Num, Unit_Price, Audit_State)"
        " values ('011', 4, 'IN3', 'G1', '2024-03-06', 7, 0, 1, 'V')",
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, In_Date, In_Num, Out_Num, Unit_Price, Audit_State)"
        " values ('01', 5, 'IN4', 'G1', '2023-03-06', 100, 0, 1, 'V')",
        // Sales lines: unit, line, document, goods, day, quantity, price, cost, fees, audit, seller, amount due.
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, PerOut_Date, PerOut_Num, Out_UnitPrice,"
        " Unit_Price, CardFee, InvoiceFee, Audit_State, Co_Seller, OShould_Amt)"
        " values ('01', 1, 'XS1', 'G1', '2024-01-10', 2, 5, 2, 0, 0, 'V', '张三', 10)",
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, PerOut_Date, PerOut_Num, Out_UnitPrice,"
        " Unit_Price, CardFee, InvoiceFee, Audit_State, Co_Seller, OShould_Amt)"
        " values ('01', 2, 'XS1', 'FW900001', '2024-01-10', 1, 8, 0, 0, 0, 'V', '张三', 8)",
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, PerOut_Date, PerOut_Num, Out_UnitPrice,"
        " Unit_Price, CardFee, InvoiceFee, Audit_State, Co_Seller, OShould_Amt)"
        " values ('01', 3, 'XS2', 'G1', '2024-02-20', 3, 6, 2, 0, 0, 'N', '李四', 18)",
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, PerOut_Date, PerOut_Num, Out_UnitPrice,"
        " Unit_Price, CardFee, InvoiceFee, Audit_State, Co_Seller, OShould_Amt)"
        " values ('011', 4, 'XS3', 'G1', '2024-02-21', 1, 5, 2, 0, 0, 'V', '李四', 5)",
        "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, PerOut_Date, PerOut_Num, Out_UnitPrice,"
        " Unit_Price, CardFee, InvoiceFee, Audit_State, Co_Seller, OShould_Amt)"
        " values ('01', 5, 'XS4', 'G1', '2023-05-01', 4, 5, 2, 0, 0, 'V', '王五', 20)",
        // Receipts (the second one written off) and payments (the second an everyday expense).
        "insert into aShouldGet (ComUnit_ID, GetOrder_ID, sGet_Date, sReal_Amt, RidMark) values ('01', 1, '2024-01-15', 100, 'N')",
        "insert into aShouldGet (ComUnit_ID, GetOrder_ID, sGet_Date, sReal_Amt, RidMark) values ('01', 2, '2024-02-15', 50, 'Y')",
        "insert into aSupplierPay (ComUnit_ID, ListNo, sPay_Date, pReal_Amt, PayType_ID) values ('01', 1, '2024-01-20', 30, 1)",
        "insert into aSupplierPay (ComUnit_ID, ListNo, sPay_Date, pReal_Amt, PayType_ID) values ('01', 2, '2024-03-20', 40, 3)",
        // Clients: C2 has no sex recorded, C3 an empty one.
        "insert into cEduDegree (EduDegree_ID, EduDegree_Name) values ('1', '本科')",
        "insert into cEduDegree (EduDegree_ID, EduDegree_Name) values ('2', '高中')",
        "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Sex, EduDegree_ID, Client_Property, Tick_Level)"
        " values ('01', 'C1', '甲', '男', '1', '零售', 'A')",
        "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Sex, EduDegree_ID, Client_Property, Tick_Level)"
        " values ('01', 'C2', '乙', null, '1', '批发', null)",
        "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Sex, EduDegree_ID, Client_Property, Tick_Level)"
        " values ('01', 'C3', '丙', '', '2', null, 'A')",
        "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Sex, EduDegree_ID, Client_Property, Tick_Level)"
        " values ('011', 'C4', '丁', '女', '2', '零售', 'B')",
    };
    // List order matters: the delete has to come before the inserts of the same two units.
    // Statements run before a failure are not undone here, so a non-empty result can leave the
    // data partly loaded.
    for (const QString& sql : rows)
        if (!TMVarsSql::ExecSql(sql))
            return sql;
    // No statement in the list is empty, so an empty result can only mean success.
    return QString();
}

} // namespace chartfixture
