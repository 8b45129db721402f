/*
 * Extends the repair-shop fixture with rows whose amounts can be checked by hand, so a settlement
 * can be compared with known sums. The orders differ in state, client category and issued parts,
 * which gives a test both a full case and a nearly empty one. Sales rows are tied to an order by
 * Fix_No and to a customer by Client_ID2, so the parts of an order and the customer's wider
 * balance can be told apart.
 */
#pragma once
// A repair shop with two orders to settle: WX2612001 in 已领料 (its sales-out XS001 issued two
// parts from warehouse 3; the customer C001 also owes on XS001 and has a prepayment on XS000) and
// WX2612002 in 报修 (no parts issued). Service items FW0001 换机油, FW0002 四轮定位, FW0009 客户返利;
// parts P00001, P00002. The category '07' prices labour by work hours.

#include "carfix_fixture.h"
#include "repair/settlementcalc.h"

class SettleDb : public CarFixDb {
protected:
    void SetUp() override
    {
        // This override replaces the base SetUp, so it must call it: the base adds unit '01', sets
        // the business date 2026-12-12 and loads the formats.
        CarFixDb::SetUp();
        // Order 1 has labour of 100 + 80 = 180. Its parts are 2 x 30 + 1 x 200 = 260, the
        // OShould_Amt of XS001; with 200 received, 60 is still owed. XS000 has 150 received
        // against 100, so 50 is prepaid, and it carries no Fix_No. The amounts of XS001 stand on
        // row 1 only, so summing its rows counts them once. Change a price or quantity and the 260
        // must change with it.
        ASSERT_EQ(write({
                      "insert into cClientType (ClientType_ID, ClientType_Name, ClientType_IsDE) values ('07', '定额客户', 'Y')",
                      "insert into aMaterial (Material_ID, Material_Name, mFix_Per) values ('FW0001', '换机油', 3)",
                      "insert into aMaterial (Material_ID, Material_Name) values ('FW0002', '四轮定位')",
                      "insert into aMaterial (Material_ID, Material_Name) values ('FW0009', '客户返利')",
                      "insert into aMaterial (Material_ID, Material_Name, mFix_Per) values ('P00001', '机油滤清器', 1)",
                      "insert into aMaterial (Material_ID, Material_Name) values ('P00002', '刹车片')",
                      "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, SendCar_Man, Car_Type, Car_No, Tel, Car_Color, Work_Man, "
                      "CurState, ClientType_ID, Car_KM, Client_IDF) values ('01', 1, 'WX2612001', '王小明', '桑塔纳', '京A12345', "
                      "'8801', '白', '施工乙', 'O', '01', 12000, 'C001')",
                      "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, SendCar_Man, Car_No, CurState, ClientType_ID, Client_IDF) "
                      "values ('01', 2, 'WX2612002', '李四', '京B00001', 'I', '07', 'C002')",
                      "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Fix_Man, Remark, Work_Fee) "
                      "values ('01', 1, 1, 'FW0001', '师傅甲', '全合成', 100)",
                      "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Fix_Man, Work_Fee) "
                      "values ('01', 1, 2, 'FW0002', '师傅乙', 80)",
                      "insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Work_Fee) values ('01', 2, 1, 'FW0002', 0)",
                      "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, OStorePos_ID, PerOut_Num, "
                      "Retail_Price, Out_UnitPrice, Fix_No, ClientType_ID, Client_ID2, Client_Name, OShould_Amt, OReal_Amt, "
                      "Settle_Date, Work_Man, AmtMode_ID) values ('01', 11, 'XS001', 1, 'P00001', 3, 2, 32, 30, 'WX2612001', '01', "
                      "'C001', '王小明', 260, 200, '2026-12-10', '施工乙', 2)",
                      "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, OStorePos_ID, PerOut_Num, "
                      "Retail_Price, Out_UnitPrice, Fix_No, ClientType_ID, Row_Remark) values ('01', 12, 'XS001', 2, 'P00002', 3, 1, "
                      "210, 200, 'WX2612001', '01', '前轮')",
                      "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, OStorePos_ID, PerOut_Num, "
                      "Out_UnitPrice, Client_ID2, ClientType_ID, Client_Name, OShould_Amt, OReal_Amt, Settle_Date) values ('01', 5, "
                      "'XS000', 1, 'P00001', 3, 1, 100, 'C001', '01', '王小明', 100, 150, '2026-11-01')",
                  }),
                  QString());
    }
};
