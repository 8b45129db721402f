// The pickers and prescription histories that read the clinic and repair views, run end to end on
// the medicine and repair editions' databases.
#include <gtest/gtest.h>

#include <functional>

#include "shared/launchers/historypopups.h"
#include "shared/pickers/histories.h"
#include "shared/pickers/valuelists.h"
#include "pickers_fixture.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

using namespace shared;

namespace {

// One picker to open and what one column of its list must then hold.
struct Case {
    const char* name;
    // The wrapped call takes no arguments and its result is dropped, so pickers and history
    // windows fit the same table.
    std::function<void()> call;
    const char* field;
    QStringList values;  // of the field over the listed rows
};

// Opens each picker, notes the column and closes it.
void runCases(const QList<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so a message raised by one picker is not charged to the
        // next.
        ScriptedMessages msgs;
        QStringList seen;
        pickfix::withPicker(
            [&](TPopCode_F* w) {
                // The column is read before reject closes the window. If no picker opens, seen
                // stays empty and the comparison below fails, since each case expects at least one
                // value.
                seen = pickfix::column(w, c.field);
                w->reject();
            },
            [&] {
                // The wrapped call returns nothing, while the opener is expected to give a bool.
                // The value is not used here.
                c.call();
                return true;
            });
        // Values are compared as a whole list, so a wrong order or an extra row fails too.
        EXPECT_EQ(seen, c.values);
        EXPECT_EQ(msgs.texts(), QStringList());
    }
}

// The rows hang together by their numbers: the gRecHis row carries the three document numbers that
// the detail rows of gReciCn, gReciWest and gReciFee repeat. Names are stored once, in aMaterial,
// aStorePos and gRecHis, so a name in a list shows that the view joined its tables. Changing a
// number in one place empties the matching list.
const QStringList kClinicRows = {
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag) values ('G1', '甘草', 'GC', 'Y')",
    "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '阴凉库')",
    "insert into gRecHis (ComUnit_ID, RecMedi_No, See_Date, Client_Name, Recipe_No, wRecipe_No, Fee_No) values "
    "('01', '20240305001', '2024-03-05', '王五', 'ZC20240305001', 'XC20240305001', 'FY20240305001')",
    "insert into gReciCn (ComUnit_ID, List_No, Recipe_No, Material_ID) values ('01', 1, 'ZC20240305001', 'G1')",
    "insert into gReciWest (ComUnit_ID, List_No, wRecipe_No, Material_ID) values ('01', 1, 'XC20240305001', 'G1')",
    "insert into gReciFee (ComUnit_ID, List_No, Fee_No, Material_ID) values ('01', 1, 'FY20240305001', 'G1')",
    "insert into gNotQuaMedi (ComUnit_ID, ListNo, Material_ID, Chk_Date) values ('01', 1, 'G1', '2024-03-05')",
    "insert into gStoreRec (ComUnit_ID, ListNo, StorePos_ID, Mark_Date) values ('01', 1, 1, '2024-03-05')",
};

// The first order stores CurState S, which the list shows as 已结算; the second leaves CurState out
// and is listed as 报修. Both use client type Z3, which is inserted first.
const QStringList kRepairRows = {
    "insert into cClientType (ClientType_ID, ClientType_Name) values ('Z3', '散客')",
    "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, Car_No, CurState, ClientType_ID, UpCar_Date) "
    "values ('01', 1, 'F1', '京A1', 'S', 'Z3', '2024-03-05')",
    "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, Car_No, ClientType_ID) values ('01', 2, 'F2', '京B2', 'Z3')",
};

class ClinicPickers : public PickerDatabaseTest {
protected:
    ClinicPickers() : PickerDatabaseTest(kClinicRows) {}
};

// The second argument selects the database that has the repair tables; ClinicPickers above relies
// on the fixture's default.
class RepairPickers : public PickerDatabaseTest {
protected:
    RepairPickers() : PickerDatabaseTest(kRepairRows, QStringLiteral("keltrix")) {}
};

} // namespace

TEST_F(ClinicPickers, CaseRecordsGspRecordsAndPrescriptionHistories)
{
    // G1 and 甘草 are the seeded goods, and each history must find the one document that contains
    // them.
    runCases({
        {"medical record", [] { PickMedicalRecord(QString(), QString()); }, "Client_Name", {"王五"}},
        {"non-conforming goods", [] { PickGspNotQuaMedi(QString(), QString()); }, "Material_Name", {"甘草"}},
        {"storage record", [] { PickGspStoreRec(QString(), QString()); }, "StorePos_Name", {"阴凉库"}},
        {"chinese prescriptions", [] { ShowCnRecipeHis(QStringLiteral("G1"), QStringLiteral("甘草")); }, "Client_Name",
         {"王五"}},
        {"western prescriptions", [] { ShowWestRecipeHis(QStringLiteral("G1"), QStringLiteral("甘草")); }, "wRecipe_No",
         {"XC20240305001"}},
        {"fees", [] { ShowRecipeFeeHis(QStringLiteral("G1"), QStringLiteral("甘草")); }, "Fee_No", {"FY20240305001"}},
    });
}

TEST_F(RepairPickers, RepairOrdersAndPlates)
{
    runCases({
        {"repair orders", [] { PickCarFix(QString(), QString(), 3); }, "CurState", {"已结算", "报修"}},
        {"plates", [] { PickCarNo(QString(), QString()); }, "Car_No", {"京A1", "京B2"}},
    });
}

} // namespace PRADOMI_TEST_FILE
