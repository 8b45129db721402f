/*
 * Builds the data that reservation tests start from, on top of the quotation fixture, and offers
 * two ways to get a reservation. A draft made here still has to go through a save, while otherHold
 * writes its row straight into aHold and so can store states and delivered quantities that a new
 * save would not give. The system parameters are a global that the tests change freely, so they
 * are copied during set-up and put back at the end.
 */
#pragma once
// The pre-sales database with reservations numbered "YL" + YYMMDD + 3 digits, two warehouses of
// U1 (1 主仓库, 2 二号库), the service item "FW001", and stock: 阿莫西林 (01010001) 10 in
// warehouse 1 (two lots) and 5 in warehouse 2, 布洛芬 (01010002) none, 维生素C (01010003) 20 in
// warehouse 1. ViewHold "Y".

#include "presales_fixture.h"

#include "core/tsyspara.h"
#include "presales/holdsave.h"

class HoldTest : public PresalesTest {
protected:
    void SetUp() override
    {
        // The base comes first because it inserts unit U1, which the update below changes, and the
        // goods that the stock rows refer to.
        PresalesTest::SetUp();
        // Copied after the base has set its column titles, so the restore keeps those titles and
        // undoes what is set from here on, including the values a derived fixture or a test sets
        // later.
        savedPara = SysPara;
        SysPara.ViewHold = QStringLiteral("Y");
        SysPara.Need_InAudit = QStringLiteral("N");
        CompanyInfor.HoldPre = QStringLiteral("YL");
        CompanyInfor.HoldFmt = QStringLiteral("YYMMDD001");
        // Stock comes out as In_Num less Out_Num over the lots: 8 + (3 - 1) = 10 of 01010001 in
        // warehouse 1 and 5 in warehouse 2, so 15 in all.
        const QStringList setup{
            "update cComUnit set Hold_Fmt='YL;YYMMDD001' where ComUnit_ID='U1'",
            "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', 1, '主仓库')",
            "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', 2, '二号库')",
            "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, "
            "Material_Pattern, Use_Flag, Retail_Price, M_Abbr) values ('FW001', '安装', 'FW', '-', '01', '01', '次', 'Y', 50, 'AZ')",
            "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, "
            "Audit_State) values ('U1', 1, 'RK1', '01010001', 1, 8, 0, 0, 5, 'V')",
            "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, "
            "Audit_State) values ('U1', 2, 'RK1', '01010001', 1, 3, 1, 0, 5, 'V')",
            "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, "
            "Audit_State) values ('U1', 3, 'RK2', '01010001', 2, 5, 0, 0, 5, 'V')",
            "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, Unit_Price, "
            "Audit_State) values ('U1', 4, 'RK2', '01010003', 1, 20, 0, 0, 2, 'V')",
        };
        // Written one statement at a time so that a failure prints the statement that caused it.
        for (const QString& sql : setup)
            ASSERT_EQ(sqlrows::write(db, {sql}).toStdString(), "") << sql.toStdString();
    }
    void TearDown() override
    {
        SysPara = savedPara;
        PresalesTest::TearDown();
    }

    // A new reservation in warehouse store of the quotation fixture's n lines (quantity i of the
    // three goods in turn), held 3 days.
    presales::PresalesDraft hold(int n, const QString& store = QStringLiteral("1"))
    {
        presales::PresalesDraft d = quotation(n);
        // Only the member and its extra columns are taken from the empty reservation; the
        // customer, date, lines and totals stay those of the quotation. The number is then
        // replaced to fit 2026-12-14: YL, 261214, 001.
        const presales::PresalesDraft shape = presales::NewHoldDraft(store, QStringLiteral("3"));
        d.member = shape.member;
        d.extraCols = shape.extraCols;
        d.number = QStringLiteral("YL261214001");
        return d;
    }

    // Another reservation's line, stored as a sales-out leaves it.
    void otherHold(const QString& no, const QString& goods, double num, double out, const QString& state, int store = 1)
    {
        // Static, so it runs on through the whole process: the first row gets 1001 and no two
        // calls share a List_No, even across tests.
        static int listNo = 1000;
        ++listNo;
        // Each arg call fills the lowest markers still open, so the chain has to follow the column
        // order; no and goods go in together as %2 and %3. A failed assertion leaves this helper,
        // not the calling test.
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral("insert into aHold (ComUnit_ID, List_No, Hold_No, Hold_Date, RowNo, Material_ID, "
                                                     "Hold_Num, OutH_Num, Hold_State, Hold_Days, StorePos_ID) values ('U1', %1, '%2', "
                                                     "'2026-12-14', 1, '%3', %4, %5, '%6', 3, %7)")
                                          .arg(listNo)
                                          .arg(no, goods)
                                          .arg(num)
                                          .arg(out)
                                          .arg(state)
                                          .arg(store)}),
                  QString());
    }

    TSysPara savedPara;
};
