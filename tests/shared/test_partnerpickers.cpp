// Pickers of clients, suppliers, staff, operators and company units: the texts they build from the
// parameters and the operator's restrictions, and the lists they show on a real database.
#include <gtest/gtest.h>

#include "core/coderesult.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/tmvars_sql.h"
#include "shared/pickers/partnerpickers.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "pickers_fixture.h"

namespace PRADOMI_TEST_FILE {

namespace {

using namespace shared;
using namespace pickfix;

// The assertion needs a function returning void and leaves only this helper. A failed statement
// marks the test as failed, but the caller goes on.
void exec(const QString& sql) { ASSERT_TRUE(TMVarsSql::ExecSqlTran(sql)) << qPrintable(sql); }

// Builds the picker settings by hand, so the texts can be tested without SysPara or a logged-in
// operator. The defaults give an unrestricted operator in edition '1'; mustAudit serves clients
// and suppliers alike.
PickEnv env(bool firebird, QSet<QString> restrictions = {}, char edition = '1', const QString& mustAudit = {},
            const QString& useSupplyType = {})
{
    PickEnv e;
    e.firebird = firebird;
    e.edition = edition;
    e.sellerTitle = QStringLiteral("业务员");
    // The apostrophe is there to show that names are escaped: it must arrive in the SQL as
    // 'O''Neil'.
    e.operatorName = QStringLiteral("O'Neil");
    e.restrictions = restrictions;
    e.clientMustAudit = mustAudit;
    e.supplierMustAudit = mustAudit;
    e.useSupplyType = useSupplyType;
    return e;
}

// Expected properties of one PickSpec. searchCol counts from 1, so 4 means fields[3]. columns
// counts the fields shown, which can be fewer than those selected.
struct Case {
    const char* name;
    PickSpec spec;
    QString sql;
    int columns;
    QString lastCaption;
    int searchCol;
    bool ex;
    QString kind;
    QString initText;
};

// The blanks at both ends are part of the expected text: the SQL is compared character by
// character, so double blanks in the table matter.
const QString kUnit = QStringLiteral(" and ComUnit_ID='01' ");
// The seven columns shared by all client lists. The normal list adds three and shows 10, edition
// '4' adds two car columns for 12, and the full list adds ten for 17, without car columns even in
// edition '4'.
const QString kClientHead =
    QStringLiteral(" select Client_ID, Client_Name,Leaguer_Card,C_Abbr,ClientType_Name,ClientType_ID,C_Seller");

} // namespace

TEST(PartnerPickers, TextsColumnsAndKinds)
{
    // Restrictions act by list: XC limits the normal client list by Input_Man1 and XE by C_Seller,
    // while the simple list obeys XB and XD instead. The second row passes all four and still gets
    // each condition once; the simple row with only XC and XE gets none. The supplier list by type
    // selects nine columns but shows seven.
    const QList<Case> cases{
        {"client", ClientPickSpec(env(true), ClientList::Normal, kUnit),
         kClientHead + ",Tel,Post_Addr,Mobile from V_aClient where 1=1  and ComUnit_ID='01'  and Code_Status='使用'  order by Client_ID",
         10, "  手机  ", 4, true, "aClient", ""},
        {"client XC XE, quote doubled, audited",
         ClientPickSpec(env(true, {"XC", "XE", "XB", "XD"}, '1', "Y"), ClientList::Normal, kUnit),
         kClientHead + ",Tel,Post_Addr,Mobile from V_aClient where 1=1  and ComUnit_ID='01'  and Code_Status='使用'  and "
                       "Input_Man1='O''Neil'  and C_Seller='O''Neil'  and Audit_CState='通过'  order by Client_ID",
         10, "  手机  ", 4, true, "aClient", ""},
        {"client SQL Server", ClientPickSpec(env(false, {"XC"}), ClientList::Normal, {}),
         kClientHead + ",Tel,Post_Addr,Mobile from V_aClient where 1=1  and Code_Status='使用'  and Input_Man1='O''Neil'  order by Client_ID",
         10, "  手机  ", 4, true, "aClient", ""},
        {"client edition 4", ClientPickSpec(env(true, {}, '4'), ClientList::Normal, {}),
         kClientHead + ",Car_No,Car_Type,Tel,Post_Addr,Mobile from V_aClient where 1=1  and Code_Status='使用'  order by Client_ID",
         12, "  手机  ", 4, true, "aClient", ""},
        {"client full", ClientPickSpec(env(true, {}, '4'), ClientList::Full, {}),
         kClientHead + ",Tel,Post_Addr,PostNo,Mobile,Sex,CertifiType_ID,IDcard,Client_Com,Metier_ID,EduDegree_ID from "
                       "V_aClient where 1=1  and Code_Status='使用'  order by Client_ID",
         17, "学历", 4, true, "aClient", ""},
        {"client simple: XB and XD only", ClientPickSpec(env(true, {"XC", "XE"}), ClientList::Simple, {}),
         kClientHead + " from V_aClient where 1=1  and Code_Status='使用'   order by Client_ID", 7, "业务员", 4, false, "", ""},
        {"client simple XB XD", ClientPickSpec(env(true, {"XB", "XD"}), ClientList::Simple, {}),
         kClientHead + " from V_aClient where 1=1  and Code_Status='使用'  and Input_Man1='O''Neil'  and C_Seller='O''Neil'   order by Client_ID",
         7, "业务员", 4, false, "", ""},
        {"supplier by type, audited", SupplierPickSpec(env(true, {}, '1', "Y", "Y"), SupplierList::Normal, kUnit),
         " select SupplierCom_ID,SupplierCom_Name,csPay_EndDays,S_Abbr,SupplyType_Name,Province_Name,SupplySelf_ID,"
         "ClientType_Name,Supplier_Level from V_cSupplierCom where 1=1  and ComUnit_ID='01'  and Code_Status='使用'  "
         "and Audit_SState='通过'  order by SupplierCom_ID",
         7, "供应商编号", 4, true, "cSupplierCom", ""},
        {"supplier", SupplierPickSpec(env(false), SupplierList::Normal, {}),
         " select SupplierCom_ID,SupplierCom_Name,csPay_EndDays,S_Abbr,ClientType_Name,Supplier_Level from "
         "V_cSupplierCom where 1=1  and Code_Status='使用'  order by SupplierCom_ID",
         6, "类别编号", 4, true, "cSupplierCom", ""},
        {"supplier simple", SupplierPickSpec(env(true), SupplierList::Simple, {}),
         " select SupplierCom_ID,SupplierCom_Name,csPay_EndDays,S_Abbr,ClientType_Name,Supplier_Level from "
         "V_cSupplierCom where 1=1  and Code_Status='使用'  order by SupplierCom_ID",
         6, "类别编号", 4, false, "", ""},
        {"staff", StaffPickSpec(" and Duty='店长' "),
         " select Stuff_ID,Stuff_Name,Stuff_Abbr,Stuff_No,Duty from aStuff where 1=1  and Duty='店长'  order by Stuff_ID",
         5, "职务", 4, true, "aStuff", ""},
        {"operator with group", OperatorWithGroupPickSpec("ad", ""),
         " select Operator_ID,Operator_Name,Group_Name from V_sOperator where 1=1  order by Operator_ID", 3, "操作员组", 1,
         false, "", "ad"},
        {"operator", OperatorPickSpec("ad"),
         " select Operator_ID,Operator_Name from sOperator where 1=1  order by Operator_ID", 2, "操作员", 1, false, "", "ad"},
        {"operator group", OperatorGroupPickSpec("g"), " select * from sGroup  where 1=1  order by Group_ID", 2, "操作员组",
         1, false, "", "g"},
        {"company unit", ComUnitPickSpec(""), " select * from cComUnit where 1=1  order by ComUnit_ID", 3, "简码", 3, false,
         "", ""},
    };
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ScriptedMessages msgs;
    for (const Case& c : cases) {
        const PickSpec& s = c.spec;
        EXPECT_EQ(s.sql, c.sql) << c.name;
        EXPECT_EQ(s.fields.size(), c.columns) << c.name;
        // Captions are matched to fields by position, so both lists must have the same length.
        EXPECT_EQ(s.captions.size(), c.columns) << c.name;
        EXPECT_EQ(s.captions.last(), c.lastCaption) << c.name;
        EXPECT_EQ(s.searchCol, c.searchCol) << c.name;
        EXPECT_EQ(s.ex, c.ex) << c.name;
        EXPECT_EQ(s.kind, c.kind) << c.name;
        EXPECT_EQ(s.initText, c.initText) << c.name;
        // No picker may name the password column, whatever its letter case; the operator lists
        // therefore spell out their columns.
        EXPECT_FALSE(s.sql.contains(QStringLiteral("Pwd"), Qt::CaseInsensitive)) << c.name;
        // Rows marked this way in their name are only compared as text. The plain supplier row
        // also has firebird off, but its name lacks the mark, so it is run as well.
        if (QString(c.name).contains(QStringLiteral("SQL Server")))
            continue;
        EXPECT_TRUE(runs(s.sql)) << c.name << " " << qPrintable(msgs.last());
    }
    // The search column of the client lists is the abbreviation, of the staff list the staff number.
    EXPECT_EQ(cases[0].spec.fields[3], QStringLiteral("C_Abbr"));
    // The index is the position of the staff row in the table; a row inserted before it shifts
    // this.
    EXPECT_EQ(cases[10].spec.fields[3], QStringLiteral("Stuff_No"));
}

// Runs the real pickers on a small set of clients, with an operator whose restriction comes from
// the rights of his group in the database.
class PartnerPickersDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a
        // database that did not open.
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        // C1 and C3 were entered by 小王, C2 by 小李; only C1 has passed the audit. C4 is also 小王's
        // but disabled, so it must be missing from every list. Group G1 holds XC and nothing else.
        exec(QStringLiteral(
            "delete from aClient;"
            "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Abbr,ClientType_ID,Code_Status,Input_Man1,Audit_CState,Car_No,Car_Type,Tel)"
            " values('01','C1','张三','ZS','01','使用','小王','通过','京A1','轿车','111');"
            "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Abbr,ClientType_ID,Code_Status,Input_Man1,Audit_CState,Tel)"
            " values('01','C2','李四','LS','01','使用','小李','未审核','222');"
            "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Abbr,ClientType_ID,Code_Status,Input_Man1,Audit_CState)"
            " values('01','C3','王五','WW','01','使用','小王','不通过');"
            "insert into aClient(ComUnit_ID,Client_ID,Client_Name,C_Abbr,ClientType_ID,Code_Status,Input_Man1)"
            " values('01','C4','停用户','TY','01','禁用','小王');"
            "insert into sGroup(Group_ID,Group_Name) values('G1','柜台');"
            "insert into sGroupPower(Group_ID,Function_ID) values('G1','XC');"));
        // The operator is replaced as a whole, so no field set by an earlier test survives. The
        // name has to equal Input_Man1 of the rows above, and the group has to be the one holding
        // XC.
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("W1");
        CurOperator.Operator_Name = QStringLiteral("小王");
        CurOperator.Group_ID = QStringLiteral("G1");
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        CodeResult = TCodeResult();
    }

    // Opens the picker, reads the identifiers in the order shown and cancels, so that nothing is
    // chosen. simple selects the shorter list.
    QStringList listedClients(bool simple)
    {
        QStringList ids;
        // The first function acts on the picker while it is open, the second opens it. The
        // identifiers have to be copied before reject, while the window still has its rows.
        withPicker([&](TPopCode_F* w) { ids = column(w, "Client_ID"); w->reject(); },
                   [&] { return simple ? PickClientSimple({}, {}) : PickClient({}, {}); });
        return ids;
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
};

TEST_F(PartnerPickersDb, ClientPickerUnderXcAndAudit)
{
    // XC: only his own clients; the editor's list is limited by XB, which he does not hold.
    EXPECT_EQ(listedClients(false), QStringList({"C1", "C3"}));
    // C2 belongs to another operator and appears only here, because XC does not apply to the
    // simple list.
    EXPECT_EQ(listedClients(true), QStringList({"C1", "C2", "C3"}));
    // The parameter is read again when a picker opens, so no reset is needed between the calls. C3
    // is his own but failed the audit, which leaves C1.
    SysPara.ClientMustAudit = QStringLiteral("Y");
    EXPECT_EQ(listedClients(false), QStringList({"C1"}));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(PartnerPickersDb, CarColumnsOnlyInEditionFour)
{
    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    for (char edition : {'4', '1'}) {
        SysPara.EditionNo = edition;
        // Cleared for each edition, so that a value left by the first pass cannot satisfy the
        // checks of the second.
        CodeResult = TCodeResult();
        const bool chosen = withPicker([](TPopCode_F* w) { choose(w, "Client_ID", QStringLiteral("C1")); },
                                       [] { return PickClient(QString(), QString()); });
        ASSERT_TRUE(chosen);
        EXPECT_EQ(cr(0), QStringLiteral("C1"));
        EXPECT_EQ(cr(1), QStringLiteral("张三"));
        if (edition == '4') {
            // Results follow the column order. The seven common columns take positions 0 to 6, so
            // in edition '4' the car number and type come at 7 and 8 and push the telephone to 9.
            EXPECT_EQ(cr(7), QStringLiteral("京A1"));
            EXPECT_EQ(cr(8), QStringLiteral("轿车"));
            EXPECT_EQ(cr(9), QStringLiteral("111"));
        } else {
            // Without the car columns the telephone follows the common ones directly.
            EXPECT_EQ(cr(7), QStringLiteral("111"));
        }
    }
}

TEST_F(PartnerPickersDb, SupplierColumnsBySupplyType)
{
    // A single known supplier replaces the existing rows, so the choice below does not depend on
    // what the schema brings along.
    exec(QStringLiteral("delete from cSupplierCom;"
                        "insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,SupplierCom_Name,S_Abbr,Code_Status)"
                        " values('01','S1','一号供应','YH','使用');"));
    for (const char* use : {"Y", "N"}) {
        SysPara.UseSupplyType = QString::fromLatin1(use);
        QStringList shown;
        const bool chosen = withPicker(
            [&](TPopCode_F* w) {
                // The columns are collected from the open window, not from the specification, to
                // show that the parameter reaches the real picker.
                for (int c = 0; c < w->FieldNames.size(); ++c)
                    shown << w->FieldNames[c];
                choose(w, "SupplierCom_ID", QStringLiteral("S1"));
            },
            [] { return PickSupplier(QString(), QStringLiteral(" and ComUnit_ID='01' ")); });
        ASSERT_TRUE(chosen) << use;
        // With supply types in use the list has 7 columns, otherwise 6. The name keeps position 1
        // in both, as the next check relies on.
        EXPECT_EQ(shown.size(), *use == 'Y' ? 7 : 6) << use;
        EXPECT_EQ(cr(1), QStringLiteral("一号供应"));
    }
}

TEST_F(PartnerPickersDb, OperatorPickerNeverReadsThePassword)
{
    // The rows do carry a password, and A1 sorts before B2, so accepting the first row by mistake
    // would be noticed.
    exec(QStringLiteral("delete from sOperator;"
                        "insert into sOperator(Operator_ID,Operator_Name,Pwd,Group_ID) values('A1','甲','secret','G1');"
                        "insert into sOperator(Operator_ID,Operator_Name,Pwd,Group_ID) values('B2','乙','secret','G1');"));
    const bool chosen = withPicker(
        [](TPopCode_F* w) {
            EXPECT_EQ(w->height(), 300);
            EXPECT_EQ(w->Edit_Code->text(), QStringLiteral("B"));  // the text starts the search
            // An index of -1 means that the query itself has no such column; hiding it in the grid
            // would not be enough.
            EXPECT_EQ(w->Query->fieldIndex(QStringLiteral("Pwd")), -1);
            // No row is selected by hand: the search started by the initial text "B" must already
            // have moved to B2 when OK is pressed.
            w->btnOKClick();
        },
        [] { return PickOperator(QStringLiteral("B")); });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(cr(0), QStringLiteral("B2"));
    EXPECT_EQ(cr(1), QStringLiteral("乙"));
}

} // namespace PRADOMI_TEST_FILE
