// The row a picker hands back, read by field name: for each picker family the names give the
// values the positional slots of CodeResult give, a wrong name is reported, and a cancelled
// picker answers nothing but still checks its names.
#include <gtest/gtest.h>

#include <functional>

#include "core/coderesult.h"
#include "core/missingname.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_unit.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/histories.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/pickers/valuelists.h"
#include "support/scriptedmessages.h"
#include "pickers_fixture.h"

namespace PRADOMI_TEST_FILE {

namespace {

using namespace shared;

// Handed to the fixture as one list, in this order. Most tables are emptied before they are
// filled; cComUnit, cMaterialUnit, aStorePos and aAuditor are only added to, so their new rows
// join whatever those tables already hold. The aAuditor row repeats the keys G1, 01 and 1 of the
// goods, unit and store position rows, and its 10 in, 4 out and 0 back lead to the 6 expected of
// Remain_Num below. A value changed here has to be changed in the expectations too.
const QStringList kRows = {
    "delete from aClient",
    "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Abbr,ClientType_ID,Code_Status,Leaguer_Card,C_Seller,Tel)"
    " values('01','C1','张三','ZS','01','使用','K001','小王','111')",
    "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Abbr,ClientType_ID,Code_Status,C_Seller)"
    " values('01','C2','李四','LS','01','使用','小李')",
    "delete from cSupplierCom",
    "insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,SupplierCom_Name,S_Abbr,Code_Status,csPay_EndDays)"
    " values('01','S1','一号供应','YH','使用',30)",
    "delete from aStuff",
    "insert into aStuff(Stuff_ID,Stuff_Name,Stuff_Abbr,Stuff_No,Duty) values(1,'小张','XZ','007','店长')",
    "delete from sOperator",
    "insert into sOperator(Operator_ID,Operator_Name,Pwd,Group_ID) values('A1','甲','secret','G1')",
    "insert into cComUnit(ComUnit_ID,ComUnit_Name,Com_Abbr) values('09','测试单位','CSDW')",
    "delete from cAmtMode",
    "insert into cAmtMode(AmtMode_ID,AmtMode_Name) values(7,'支票')",
    "delete from cMaterialBigType",
    "insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name) values('01','西药')",
    "delete from cMidType",
    "insert into cMidType(MaterialBigType_ID,MidType_ID,MidType_Name) values('01','0101','抗生素')",
    "delete from cCity",
    "delete from cProvince",
    "insert into cProvince(Province_ID,Province_Name,Province_Abbr) values('11','北京','BJ')",
    "insert into cCity(City_ID,City_Name,City_Abbr,Province_ID) values('1101','朝阳','CY','11')",
    "delete from cColor",
    "insert into cColor(Color_ID,Color_Name) values(3,'红')",
    "delete from cBalanceMode",
    "insert into cBalanceMode(BalanceMode_ID,BalanceMode_Name) values(2,'月结')",
    "delete from aMaterial",
    "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('001', '盒')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_Unit, Retail_Price, Cost_Price, Use_Flag) "
    "values ('G1', '阿司匹林', 'ASPL', '001', 12, 5.5, 'Y')",
    "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, Back_Num, "
    "Unit_Price, Audit_State, Batch_No, Valid_Date, In_Date) values ('01', 1, 'RK1', 'G1', 1, 10, 4, 0, 5, 'V', 'B1', "
    "'2027-01-01', '2020-02-01')",
};

class PickedRows : public PickerDatabaseTest {
protected:
    PickedRows() : PickerDatabaseTest(kRows) {}
    void SetUp() override
    {
        // The base set-up goes first, so that the two settings below have the last word for the
        // test.
        PickerDatabaseTest::SetUp();
        // OutKind and SysPara live outside the fixture, so both are set before each test and not
        // taken as an earlier test left them.
        TDBVarUnit::OutKind = QChar(u'X');
        SysPara.UseSupplyType = QStringLiteral("N");
    }
    // A member, not a local of one test, so it is in place before the test body opens its first
    // picker.
    ScriptedMessages msgs;
};

// Opens the picker through call, chooses the row whose field holds value; the picker's field list
// comes back in listed.
PickedRow chooseIn(const std::function<PickedRow()>& call, const char* field, const QString& value, QStringList* listed)
{
    // Filled inside the second lambda and returned at the end; it stays a default row, which
    // converts to false, if the call never delivers one.
    PickedRow picked;
    // The work is split in two: the first lambda acts on the picker window, the second makes the
    // call that opens it. The field list is copied before the choice is made, while the window is
    // certain to exist.
    pickfix::withPicker(
        [&](TPopCode_F* w) {
            *listed = w->FieldNames;
            pickfix::choose(w, field, value);
        },
        [&] {
            picked = call();
            // Tells withPicker whether the call ended with a chosen row, using the row's own
            // conversion to bool.
            return bool(picked);
        });
    return picked;
}

} // namespace

TEST_F(PickedRows, EachPickerReadsByNameWhatItsSlotsHold)
{
    // One picker call and what to expect of it: locate and value find the row to choose, and named
    // holds values that are known from the inserted rows and so do not depend on CodeResult.
    struct Case {
        const char* name;
        std::function<PickedRow()> pick;
        const char* locate;
        const char* value;
        QList<std::pair<const char*, const char*>> named;  // a few values by name
    };
    // Captured by reference in the PickSupplier and PickStore lambdas, so it has to outlive the
    // loop that calls them.
    const QString unit = QStringLiteral(" and ComUnit_ID='01' ");
    // PickMidTypeOf and PickCity also name a column of the parent table: the row for 0101 must
    // answer 西药, and the row for 1101 must answer 北京.
    const QList<Case> cases{
        {"PickClient", [] { return PickClient({}, {}); }, "Client_ID", "C1",
         {{"Client_ID", "C1"}, {"Client_Name", "张三"}, {"Leaguer_Card", "K001"}, {"C_Seller", "小王"}, {"Tel", "111"}}},
        {"PickSupplier", [&] { return PickSupplier({}, unit); }, "SupplierCom_ID", "S1",
         {{"SupplierCom_ID", "S1"}, {"SupplierCom_Name", "一号供应"}, {"csPay_EndDays", "30"}}},
        {"PickStaff", [] { return PickStaff({}, {}); }, "Stuff_ID", "1", {{"Stuff_ID", "1"}, {"Stuff_Name", "小张"}}},
        {"PickOperator", [] { return PickOperator({}); }, "Operator_ID", "A1", {{"Operator_ID", "A1"}, {"Operator_Name", "甲"}}},
        {"PickComUnit", [] { return PickComUnit({}, {}); }, "ComUnit_ID", "09",
         {{"ComUnit_ID", "09"}, {"ComUnit_Name", "测试单位"}, {"Com_Abbr", "CSDW"}}},
        {"PickAmtMode", [] { return PickAmtMode({}, {}); }, "AmtMode_ID", "7", {{"AmtMode_ID", "7"}, {"AmtMode_Name", "支票"}}},
        {"PickStore", [&] { return PickStore({}, unit); }, "StorePos_ID", "1",
         {{"StorePos_ID", "1"}, {"StorePos_Name", "主仓库"}}},
        {"PickBigType", [] { return PickBigType({}, {}); }, "MaterialBigType_ID", "01",
         {{"MaterialBigType_ID", "01"}, {"MaterialBigType_Name", "西药"}}},
        {"PickMidTypeOf", [] { return PickMidTypeOf(QStringLiteral("01"), {}); }, "MidType_ID", "0101",
         {{"MidType_ID", "0101"}, {"MidType_Name", "抗生素"}, {"MaterialBigType_Name", "西药"}}},
        {"PickCity", [] { return PickCity(QStringLiteral("11"), {}); }, "City_ID", "1101",
         {{"City_ID", "1101"}, {"City_Name", "朝阳"}, {"Province_Name", "北京"}}},
        {"PickCodeTable cProvince", [] { return PickCodeTable({}, QStringLiteral("cProvince")); }, "Province_ID", "11",
         {{"Province_ID", "11"}, {"Province_Name", "北京"}, {"Province_Abbr", "BJ"}}},
        {"PickColor", [] { return PickColor({}); }, "Color_ID", "3", {{"Color_ID", "3"}, {"Color_Name", "红"}}},
        {"PickClientSeller", [] { return PickClientSeller({}, {}); }, "C_Seller", "小王", {{"C_Seller", "小王"}}},
        {"PickBalanceMode", [] { return PickBalanceMode({}); }, "BalanceMode_ID", "2",
         {{"BalanceMode_ID", "2"}, {"BalanceMode_Name", "月结"}}},
        {"PickGoods M", [] { return PickGoods({}, {}, u'M'); }, "Material_ID", "G1",
         {{"Material_ID", "G1"}, {"Material_Name", "阿司匹林"}, {"MaterialUnit_Name", "盒"}, {"M_Abbr", "ASPL"}}},
        {"PickGoodsByBatch", [] { return PickGoodsByBatch({}, {}); }, "Batch_No", "B1",
         {{"Material_ID", "G1"}, {"Batch_No", "B1"}, {"StorePos_ID", "1"}, {"StorePos_Name", "主仓库"}}},
    };
    // Empties the record of missing names, so that the check after the loop sees only what these
    // cases add.
    TakeMissingNames();
    for (const Case& c : cases) {
        // The slots are global and each picker writes to them. Without the reset, values left by
        // the case before could pass for this picker's own.
        CodeResult = TCodeResult();
        QStringList listed;
        const PickedRow picked = chooseIn(c.pick, c.locate, QString::fromUtf8(c.value), &listed);
        // Stops the test here, since a row that was not accepted would make every comparison below
        // meaningless.
        ASSERT_TRUE(picked.accepted()) << c.name;
        // An empty field list would let the next loop pass without comparing anything.
        ASSERT_FALSE(listed.isEmpty()) << c.name;
        // Slot i belongs to the i-th listed field, so reading by name and by position must agree.
        // value(i) gives an empty string past the end, so a slot list that is too short fails
        // wherever the named value is not empty.
        for (int i = 0; i < listed.size(); ++i)
            EXPECT_EQ(picked.text(listed[i]), CodeResult.crFields.value(i)) << c.name << " " << qPrintable(listed[i]);
        // Checks against the inserted data as well, because the loop above would also pass if name
        // and slot were wrong in the same way. Values go through fromUtf8 for their Chinese text;
        // field names are plain ASCII.
        for (const auto& [field, value] : c.named)
            EXPECT_EQ(picked.text(QLatin1String(field)), QString::fromUtf8(value)) << c.name << " " << field;
    }
    // Each listed and each expected name must be known to its picker; a misspelt one would turn up
    // here even if its value happened to be empty.
    EXPECT_EQ(TakeMissingNames(), QStringList());
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// Numbers and dates come back as the list read them; names match regardless of case, and the
// list's columns beyond the listed ones answer too.
TEST_F(PickedRows, NumbersDatesAndUnlistedColumns)
{
    QStringList listed;
    const PickedRow lot = chooseIn([] { return PickGoodsByBatch({}, {}); }, "Batch_No", QStringLiteral("B1"), &listed);
    ASSERT_TRUE(lot);
    // The inserted lot has 10 in, 4 out and 0 back, which leaves 6.
    EXPECT_DOUBLE_EQ(lot.num("Remain_Num"), 6.0);
    EXPECT_DOUBLE_EQ(lot.num("Unit_Price"), 5.0);
    EXPECT_EQ(lot.date("In_Date"), QDate(2020, 2, 1));
    EXPECT_EQ(lot.date("Valid_Date"), QDate(2027, 1, 1));
    // Asking a text column for a date gives a null date, not an error.
    EXPECT_EQ(lot.date("Material_Name"), QDate());
    EXPECT_EQ(lot.text("batch_no"), QStringLiteral("B1"));

    // Reuses listed, which chooseIn overwrites with the fields of the store picker.
    const PickedRow store = chooseIn([] { return PickStore({}, QStringLiteral(" and ComUnit_ID='01' ")); }, "StorePos_ID",
                                     QStringLiteral("1"), &listed);
    ASSERT_TRUE(store);
    // Shows that ComUnit_ID is not among the listed fields, so the two checks after it really read
    // a column beyond them.
    EXPECT_FALSE(listed.contains(QStringLiteral("ComUnit_ID"), Qt::CaseInsensitive));
    EXPECT_TRUE(store.has("ComUnit_ID"));
    EXPECT_EQ(store.text("ComUnit_ID"), QStringLiteral("01"));
}

// A wrong name reads empty and is reported, chosen or cancelled; a cancelled picker answers no
// row and leaves its slots empty as before.
TEST_F(PickedRows, WrongNamesAreReportedAndCancelledPickersAnswerNothing)
{
    QStringList reports;
    // The call returns the watcher it replaces, which is kept to be put back at the end.
    const MissingNameWatcher previous = SetMissingNameWatcher([&](const QString& r) { reports << r; });
    TakeMissingNames();

    QStringList listed;
    const PickedRow chosen = chooseIn([] { return PickClient({}, {}); }, "Client_ID", QStringLiteral("C1"), &listed);
    ASSERT_TRUE(chosen);
    // The letters are swapped on purpose: the read gives an empty string and adds the first
    // expected report.
    EXPECT_EQ(chosen.text("Client_Nmae"), QString());

    // Stale values, so that the empty slots checked below can only come from the picker clearing
    // them.
    CodeResult.crFields = QStringList{"x", "y"};
    PickedRow cancelled;
    pickfix::withPicker([](TPopCode_F* w) { w->reject(); }, [&] {
        cancelled = PickAmtMode({}, {});
        return bool(cancelled);
    });
    EXPECT_FALSE(cancelled);
    EXPECT_TRUE(cancelled.isEmpty());
    // A name the picker does know: empty because there is no row, and therefore absent from the
    // expected reports.
    EXPECT_EQ(cancelled.text("AmtMode_ID"), QString());
    EXPECT_EQ(CodeResult.crFields.mid(0, 2), QStringList({"", ""}));
    // Not a field of this picker, so it is reported although no row was chosen; this is the second
    // expected report.
    EXPECT_EQ(cancelled.text("AmtMode_Code"), QString());

    // A picker that never opened knows no names and has nothing to check.
    EXPECT_EQ(PickedRow().text("Anything"), QString());

    SetMissingNameWatcher(previous);
    // In the order of the reads above. The watcher and TakeMissingNames must both give exactly
    // these two, so a report for AmtMode_ID or for the default row would fail the test.
    const QStringList expected{QStringLiteral("TPopCode_F: no field Client_Nmae"),
                               QStringLiteral("TPopCode_F: no field AmtMode_Code")};
    EXPECT_EQ(reports, expected);
    EXPECT_EQ(TakeMissingNames(), expected);
}

} // namespace PRADOMI_TEST_FILE
