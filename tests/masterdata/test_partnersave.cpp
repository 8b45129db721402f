/*
 * Checks how suppliers and customers are validated, numbered and stored, without any window: a
 * form structure is filled by hand, passed through the input check and then saved. Most tests run
 * on the Firebird database and read the stored row back. The tests of the SQL Server batches only
 * build the text and look into it. The order is the same throughout: the check comes first,
 * because it also normalises values in the form, then missing codes are filled in, then the save
 * takes the final number. The last test lets a second connection save at the same moment.
 */
#include "partners_fixture.h"

#include "core/tmvars_format.h"
#include "masterdata/clientsave.h"
#include "masterdata/partnernumbers.h"
#include "masterdata/suppliersave.h"
#include "support/otherworkstation.h"

namespace PRADOMI_TEST_FILE {

using namespace masterdata;

// A new supplier that passes the check as it stands, so a test can spoil or replace single values.
// The number is only a proposal read at this moment; the save decides the final one.
SupplierForm newSupplier(const QString& name)
{
    SupplierForm f;
    f.v[QStringLiteral("SupplierCom_ID")] = ProposeSupplierNo();
    f.v[QStringLiteral("SupplierCom_Name")] = name;
    f.v[QStringLiteral("csPay_EndDays")] = QStringLiteral("15");
    f.v[QStringLiteral("Code_Status")] = QStringLiteral("使用");
    for (const char* d : {"GSPEnd_Date", "PermitEnd_Date", "LicenseEnd_Date", "ImPower_Date"})
        f.v[QString::fromLatin1(d)] = QStringLiteral("2027-12-14");
    return f;
}

// The form is taken by value because the check and the defaults write into it; the caller's copy
// stays as it was. An input fault gives an empty string, so comparing with a number also proves
// that the check passed.
QString saveSupplier(SupplierForm f)
{
    if (CheckSupplierInput(f))
        return {};
    // Has to come before the save, whose own number is built from category and province. Left
    // empty, both become "01".
    DefaultSupplierCodes(f);
    return SaveNewSupplier(f);
}

// The type goes in as its ID and, separately, as the name shown beside it, since the check refuses
// an ID without a name. The card boxes are off, which leaves the card number to the save.
ClientForm newClient(const QString& type, const QString& name)
{
    ClientForm f;
    f.v[QStringLiteral("ClientType_ID")] = type;
    f.v[QStringLiteral("Client_ID")] = ProposeClientNo(type);
    f.v[QStringLiteral("Client_Name")] = name;
    f.typeName = type == QLatin1String("03") ? QStringLiteral("单位") : QStringLiteral("个人");
    f.cardBoxes = false;
    for (const char* d : {"GSPEnd_Date", "PermitEnd_Date", "LicenseEnd_Date"})
        f.v[QString::fromLatin1(d)] = QStringLiteral("2027-12-14");
    return f;
}

// Tells three results apart: "refused" when the check finds a fault, an empty string when the save
// fails, otherwise the number under which the customer was stored.
QString saveClient(ClientForm f)
{
    if (CheckClientInput(f))
        return QStringLiteral("refused");
    const ClientSaved s = SaveNewClient(f);
    return s.ok ? s.id : QString();
}

using SupplierSave = PartnerTest;

// The ID counts only the unit's own suppliers: mirrored company units (levels 00/02/04) and other
// units never do; the own number is category + province + three digits, "01"/"01" when unset.
TEST_F(SupplierSave, NumbersOnFirebird)
{
    // The numbers start with 0300 like real ones and are higher than the first free one. If the
    // level did not exclude them, the proposal below could not be 0300001. The row of unit U2
    // tests the unit condition in the same way.
    for (const char* level : {"00", "02", "04"})
        ASSERT_TRUE(exec(QStringLiteral("insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, Supplier_Level, SupplierCom_Name) "
                                        "values ('U1', '030009%1', '%1', '单位%1')").arg(QLatin1String(level))));
    ASSERT_TRUE(exec("insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, Supplier_Level) values ('U2', '0300007', '03')"));
    EXPECT_EQ(ProposeSupplierNo(), "0300001");
    EXPECT_EQ(saveSupplier(newSupplier(QStringLiteral("甲供应商"))), "0300001");
    // The proposal moves on only because the supplier was stored in between; proposing a number
    // does not reserve it.
    EXPECT_EQ(ProposeSupplierNo(), "0300002");
    // The unset category and province are stored as 01 and 01, so the own number is 01 + 01 + 001
    // = 0101001.
    EXPECT_EQ(value("select SupplyType_ID || '/' || Province_ID || '/' || SupplySelf_ID || '/' || Supplier_Level || '/' "
                    "|| trim(Code_Status) from cSupplierCom where SupplierCom_ID='0300001' and ComUnit_ID='U1'"),
              "01/01/0101001/03/使用");

    SupplierForm typed = newSupplier(QStringLiteral("O'Neil 乙"));
    // With the category boxes in use, the names must be filled beside the IDs, otherwise the check
    // refuses the form.
    typed.typeBoxes = true;
    typed.typeName = QStringLiteral("类别二");
    typed.provinceName = QStringLiteral("北京");
    typed.v[QStringLiteral("SupplyType_ID")] = QStringLiteral("02");
    typed.v[QStringLiteral("Province_ID")] = QStringLiteral("11");
    // Each pair of category and province counts for itself: 02 + 11 starts at 001, although
    // 0101001 is already taken. After the save the same call gives 0211002.
    EXPECT_EQ(ProposeSelfSupplyNo("02", "11"), "0211001");
    EXPECT_EQ(saveSupplier(typed), "0300002");
    EXPECT_EQ(value("select SupplySelf_ID from cSupplierCom where SupplierCom_Name=?", {QStringLiteral("O'Neil 乙")}),
              "0211001");
    EXPECT_EQ(ProposeSelfSupplyNo("02", "11"), "0211002");
    // An empty cooperation date is stored as the empty date.
    EXPECT_EQ(value("select cast(StartCo_Date as date) from cSupplierCom where SupplierCom_ID='0300002'"), "1900-01-01");
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

// A modification that changes category or province takes a new own number in its save; a supplier
// of borrowed money keeps its own; without audit the stored state stays.
TEST_F(SupplierSave, ModificationRenumbersUnlessBorrowed)
{
    // The supplier to be modified: category 02, province 11, own number 0211001 and already
    // approved.
    ASSERT_TRUE(exec("insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, Supplier_Level, SupplyType_ID, "
                     "Province_ID, SupplySelf_ID, Audit_SState) values ('U1', '0300001', '甲', '03', '02', '11', '0211001', '通过')"));
    // Occupies 0311004, so the next own number in category 03 and province 11 is 0311005. A number
    // ending in 001 would mean that existing rows were not counted.
    ASSERT_TRUE(exec("insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplySelf_ID, SupplyType_ID, Province_ID) "
                     "values ('U1', '0300009', '0311004', '03', '11')"));
    struct Case {
        bool borrowed;
        const char* self;
    } cases[] = {{false, "0311005"}, {true, "0211001"}};
    for (const Case& c : cases) {
        SupplierForm f = newSupplier(QStringLiteral("甲"));
        f.mode = QLatin1Char('E');
        f.typeBoxes = true;
        f.typeName = QStringLiteral("类别三");
        f.provinceName = QStringLiteral("北京");
        // Marks the supplier of borrowed money. The category changes in both cases, but with this
        // flag the old own number must survive.
        f.ownNoFixed = c.borrowed;
        // The codes as they were when the form was loaded. Only the category differs from the new
        // values, 02 against 03, so one change of the two is enough for a new number.
        f.loadedType = QStringLiteral("02");
        f.loadedProvince = QStringLiteral("11");
        f.v[QStringLiteral("SupplierCom_ID")] = QStringLiteral("0300001");
        f.v[QStringLiteral("SupplySelf_ID")] = QStringLiteral("0211001");
        f.v[QStringLiteral("SupplyType_ID")] = QStringLiteral("03");
        f.v[QStringLiteral("Province_ID")] = QStringLiteral("11");
        // Text that is not a number is no fault. The check reports it in a message and lets the
        // form pass, and the column is stored as 0.
        f.v[QStringLiteral("csPay_EndDays")] = QStringLiteral("三十");
        // The check returns an optional fault, so false here means that the input was accepted.
        ASSERT_FALSE(CheckSupplierInput(f));
        EXPECT_EQ(msgs.last(), "录入错误： 三十 不是有效的数字格式，该值将以0进行保存");
        ASSERT_TRUE(SaveSupplierChanges(f));
        EXPECT_EQ(value("select SupplySelf_ID || '/' || csPay_EndDays || '/' || Audit_SState from cSupplierCom "
                        "where SupplierCom_ID='0300001'"),
                  QStringLiteral("%1/0/通过").arg(QLatin1String(c.self)));
        // Puts back the two columns the first case changed, so that the second case starts from
        // the same row.
        ASSERT_TRUE(exec("update cSupplierCom set SupplyType_ID='02', SupplySelf_ID='0211001' where SupplierCom_ID='0300001'"));
    }
}

// The SQL Server batch numbers both and pastes every value through the quoting routine.
TEST_F(SupplierSave, SqlServerBatchText)
{
    SupplierForm f = newSupplier(QStringLiteral("O'Neil"));
    DefaultSupplierCodes(f);
    // The language object is global. It stands for SQL Server only while the text is built and is
    // set back before the expectations, so that nothing after this uses the wrong dialect.
    SQLLang = TSQLLang::forBackEnd(false);
    const QString text = SupplierInsertBatch(f).text(false);
    SQLLang = TSQLLang::forBackEnd(true);
    EXPECT_TRUE(text.contains("declare @SelfNo")) << qPrintable(text);
    EXPECT_TRUE(text.contains("SupplyType_ID='01'")) << qPrintable(text);
    // The number is found inside the batch: the insert uses @NewNo and @SelfNo where the form has
    // its proposed number, so what the form showed is not what gets stored.
    EXPECT_TRUE(text.contains("declare @NewNo")) << qPrintable(text);
    EXPECT_TRUE(text.contains("insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,")) << qPrintable(text);
    EXPECT_TRUE(text.contains("'U1',@NewNo,'O''Neil'")) << qPrintable(text);
    EXPECT_TRUE(text.contains(",@SelfNo,")) << qPrintable(text);
}

TEST_F(SupplierSave, InputChecks)
{
    // edit spoils one thing in a form that would pass, and box names the control the fault must
    // point to. A null message stands for the common date error text.
    struct Case {
        std::function<void(SupplierForm&)> edit;
        const char* box;
        const char* message;
    } cases[] = {
        {[](SupplierForm& f) { f.v[QStringLiteral("SupplierCom_ID")].clear(); }, "eSupplierCom_ID", "供应商编号不能为空！"},
        {[](SupplierForm& f) { f.v[QStringLiteral("SupplierCom_Name")] = QStringLiteral(" "); }, "eSupplierCom_Name",
         "供应商名称不能为空！"},
        {[](SupplierForm& f) { f.v[QStringLiteral("PostNo")] = QStringLiteral("10001"); }, "ePostNo", "邮编长度为6位！"},
        {[](SupplierForm& f) { f.typeBoxes = true; }, "eSupplyType_ID", "供应商类别不能为空！"},
        {[](SupplierForm& f) {
             // The category has an ID but no name beside it, which is how the check sees an
             // unknown code. With the ID empty as well, the message is the one for an empty
             // category.
             f.typeBoxes = true;
             f.v[QStringLiteral("SupplyType_ID")] = QStringLiteral("77");
         },
         "eSupplyType_ID", "供应商类别输入错误！"},
        {[](SupplierForm& f) {
             // The category is complete here, so the check goes on to the province and finds that
             // missing.
             f.typeBoxes = true;
             f.typeName = QStringLiteral("类");
             f.v[QStringLiteral("SupplyType_ID")] = QStringLiteral("02");
         },
         "eProvince_ID", "省份不能为空！"},
        {[](SupplierForm& f) { f.v[QStringLiteral("StartCo_Date")] = QStringLiteral("20261340"); }, "eStartCo_Date", nullptr},
    };
    for (const Case& c : cases) {
        SupplierForm f = newSupplier(QStringLiteral("甲"));
        c.edit(f);
        const std::optional<Fault> fault = CheckSupplierInput(f);
        // Must be an ASSERT, because the lines after it read through the optional.
        ASSERT_TRUE(fault) << c.box;
        EXPECT_EQ(fault->target.control, c.box);
        EXPECT_EQ(fault->text, c.message ? QString::fromUtf8(c.message) : TMVarsFormat::DateErrMsg);
    }
}

using ClientSave = PartnerTest;

// Type + six digits, the walk-in and bad-goods customers never counted; on Firebird an unchosen
// sex is stored as "女" and empty dates as the empty date; a quote is stored as typed.
TEST_F(ClientSave, NumbersOnFirebird)
{
    // Three customers of type 01 that must not count: two with special numbers in this unit and
    // one with a higher number in unit U2. Counting the last would give 01000042 instead of
    // 01000001.
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID, ClientType_ID) values ('U1', 'gr001', '01')"));
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID, ClientType_ID) values ('U1', 'matebad001', '01')"));
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID, ClientType_ID) values ('U2', '01000041', '01')"));
    EXPECT_EQ(ProposeClientNo("01"), "01000001");
    EXPECT_EQ(saveClient(newClient("01", "O'Brien 王")), "01000001");
    EXPECT_EQ(ProposeClientNo("01"), "01000002");
    EXPECT_EQ(saveClient(newClient("01", "李四")), "01000002");
    // Each customer type has its own series, so the first of type 03 gets 000001 although two of
    // type 01 are stored.
    EXPECT_EQ(saveClient(newClient("03", "某公司")), "03000001");
    // Only type, number and name were filled in apart from the paper dates; the sex, birthday,
    // card status, code status and operator read here come from the save. trim() removes the
    // padding of fixed-length columns.
    EXPECT_EQ(value("select Client_Name || '/' || trim(Sex) || '/' || cast(BirthDay as date) || '/' || Card_Status || '/' || "
                    "trim(Code_Status) || '/' || Input_Man1 from aClient where Client_ID='01000001' and ComUnit_ID='U1'"),
              "O'Brien 王/女/1900-01-01/Y/使用/张三");
    // With the card boxes hidden the save numbers the card as well.
    EXPECT_EQ(value("select Leaguer_Card from aClient where Client_ID='01000002' and ComUnit_ID='U1'"), "VIP000002");
    for (const char* type : {"02", "04"}) {
        ClientForm f = newClient(QString::fromLatin1(type), QStringLiteral("下属"));
        // Filled by hand so that the fault for an empty number cannot come first and hide the one
        // for the type.
        f.v[QStringLiteral("Client_ID")] = QStringLiteral("x");
        const std::optional<Fault> fault = CheckClientInput(f);
        ASSERT_TRUE(fault);
        EXPECT_EQ(fault->text, "客户类别输入错误！");
        EXPECT_EQ(fault->box, MsgKind::Error);
    }
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(ClientSave, SqlServerBatchText)
{
    ClientForm f = newClient("01", "O'Brien");
    SQLLang = TSQLLang::forBackEnd(false);
    // With the card boxes off and no card number given, the batch must number the card itself,
    // next to the customer number.
    const QString hidden = ClientInsertBatch(f, QString()).text(false);
    f.cardBoxes = true;
    // With a typed card the number is put in as a quoted value, and @CardNo must not occur
    // anywhere in the batch.
    const QString typed = ClientInsertBatch(f, QStringLiteral("VIP000123")).text(false);
    SQLLang = TSQLLang::forBackEnd(true);
    EXPECT_TRUE(hidden.contains("declare @CardNo")) << qPrintable(hidden);
    EXPECT_TRUE(hidden.contains("declare @NewNo")) << qPrintable(hidden);
    EXPECT_TRUE(hidden.contains("'U1',@NewNo,'01','O''Brien'")) << qPrintable(hidden);
    EXPECT_TRUE(hidden.contains(",@CardNo,")) << qPrintable(hidden);
    EXPECT_FALSE(typed.contains("@CardNo")) << qPrintable(typed);
    EXPECT_TRUE(typed.contains("'VIP000123'")) << qPrintable(typed);
}

// The member-card rules over CardTypePre: prefix, serial length, and what a typed serial becomes.
TEST(ClientCardRules, Table)
{
    struct Case {
        const char* pre;
        const char* cardType;
        const char* prefix;
        bool direct;
        bool everyUnit;
    } cases[] = {
        {"Y", "1", "VIP1", false, false},  {"Y", "12", "VI12", false, true}, {"C", "1", "VIP03", false, false},
        {"I", "1", "", true, false},       {"N", "1", "VIP", false, false},  {"", "12", "VIP", false, false},
    };
    for (const Case& c : cases) {
        const CardRule r = CardRuleFor(QString::fromLatin1(c.pre), QStringLiteral("VIP"), QString::fromLatin1(c.cardType),
                                       QStringLiteral("03"));
        EXPECT_EQ(r.prefix, c.prefix) << c.pre << c.cardType;
        EXPECT_EQ(r.direct, c.direct) << c.pre;
        EXPECT_EQ(r.everyUnit, c.everyUnit) << c.pre << c.cardType;
    }
    struct Serial {
        const char* pre;
        const char* typed;
        bool ok;
        const char* saved;
    } serials[] = {
        {"Y", "000012", true, "000012"},  {"Y", "00012", false, "00012"}, {"N", "1000012", true, "000012"},
        {"I", "ABC123456789012", true, "ABC123456789012"}, {"I", "", true, ""}, {"I", "ABC1234567890123", false, ""},
    };
    for (const Serial& s : serials) {
        const CardRule r = CardRuleFor(QString::fromLatin1(s.pre), QStringLiteral("VIP"), QStringLiteral("1"), QString());
        QString serial = QString::fromLatin1(s.typed);
        // CardSerial() changes the serial in place, so the typed text goes into a variable first.
        // The result is compared only for accepted serials.
        EXPECT_EQ(CardSerial(r, serial), s.ok) << s.typed;
        if (s.ok)
            EXPECT_EQ(serial, s.saved) << s.typed;
    }
}

TEST_F(ClientSave, InputChecks)
{
    // Under Y the card consists of a prefix with the card type and a six-character serial, which
    // is what the card values below are made for.
    SysPara.CardTypePre = QStringLiteral("Y");
    struct Case {
        std::function<void(ClientForm&)> edit;
        const char* box;
        const char* message;
    } cases[] = {
        {[](ClientForm& f) { f.v[QStringLiteral("Client_ID")].clear(); }, "eClient_ID", "客户编号不能为空！"},
        {[](ClientForm& f) { f.v[QStringLiteral("ClientType_ID")].clear(); }, "eClientType_ID", "客户类别不能为空！"},
        {[](ClientForm& f) { f.v[QStringLiteral("CardType_ID")].clear(); }, "eCardType_ID", "卡别不能为空！"},
        {[](ClientForm& f) { f.typeName.clear(); }, "eClientType_ID", "客户类别输入错误！"},
        {[](ClientForm& f) { f.v[QStringLiteral("Client_Name")].clear(); }, "eClient_Name", "客户名称不能为空！"},
        {[](ClientForm& f) { f.pactBox = true; }, "ePact_Prefix", "合同前缀不能为空！"},
        {[](ClientForm& f) { f.cardSerial = QStringLiteral("00012"); }, "eLeaguer_Card", "会员卡后缀必须为6位！"},
        {[](ClientForm& f) {
             // The length is checked for this kind of document. 16 characters lie between the two
             // permitted lengths, so a mere check on the limits would let them through.
             f.v[QStringLiteral("CertifiType_ID")] = QStringLiteral("3");
             f.v[QStringLiteral("IDcard")] = QStringLiteral("1234567890123456");
         },
         "eIDcard", "身份证号只能15位或18位！"},
        {[](ClientForm& f) { f.v[QStringLiteral("PostNo")] = QStringLiteral("10001"); }, "ePostNo", "邮编长度为6位！"},
        {[](ClientForm& f) { f.v[QStringLiteral("EnrollmentEnd_Date")] = QStringLiteral("2026-02-30"); },
         "eEnrollmentEnd_Date", ""},
    };
    for (const Case& c : cases) {
        ClientForm f = newClient("01", "王五");
        // Turns the card boxes on and fills all card values, so that the fault found is the one
        // made by c.edit() and not an empty card field.
        f.cardBoxes = true;
        f.v[QStringLiteral("CardType_ID")] = QStringLiteral("1");
        f.cardPrefix = QStringLiteral("VIP1");
        f.cardSerial = QStringLiteral("000001");
        c.edit(f);
        const std::optional<Fault> fault = CheckClientInput(f);
        ASSERT_TRUE(fault) << c.box;
        EXPECT_EQ(fault->target.control, c.box);
        // The impossible date gives a fault with an empty text here, whereas the supplier check
        // returns TMVarsFormat::DateErrMsg.
        EXPECT_EQ(fault->text, QString::fromUtf8(c.message));
    }
    // Passing: the whole card, a seven-character serial cut, the short date expanded.
    ClientForm f = newClient("01", "王五");
    f.cardBoxes = true;
    f.v[QStringLiteral("CardType_ID")] = QStringLiteral("1");
    f.v[QStringLiteral("IDcard")] = QStringLiteral("110101199001011234");
    f.v[QStringLiteral("CertifiType_ID")] = QStringLiteral("3");
    f.v[QStringLiteral("BirthDay")] = QStringLiteral("19900101");
    f.cardPrefix = QStringLiteral("VIP1");
    f.cardSerial = QStringLiteral("9000077");
    ASSERT_FALSE(CheckClientInput(f));
    // The seven characters 9000077 lose their first, and the prefix goes in front: VIP1 + 000077.
    // The check writes the whole card into the form, from where the save takes it.
    EXPECT_EQ(f.v.value("Leaguer_Card"), "VIP1000077");
    EXPECT_EQ(f.v.value("BirthDay"), "1990-01-01");
}

// A modification rewrites the customer data copied onto the unit's sales rows and keeps what it
// did not show: the car number outside the repair edition and the audit state without audit.
TEST_F(ClientSave, ModificationCopiesOntoSalesRows)
{
    ASSERT_TRUE(exec("insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name, Car_No, Audit_CState) "
                     "values ('U1', '01000001', '01', '旧名', '京A12345', '通过')"));
    // The same sales document and customer number in U1 and U2. Only the copy in the unit of the
    // saved customer may get the new name.
    ASSERT_TRUE(exec("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Client_ID2, Client_Name) "
                     "values ('U1', 1, 'X1', '01000001', '旧名')"));
    ASSERT_TRUE(exec("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Client_ID2, Client_Name) "
                     "values ('U2', 1, 'X1', '01000001', '旧名')"));
    ClientForm f = newClient("01", "新名");
    f.mode = QLatin1Char('E');
    // Replaces the number proposed by newClient() with that of the stored customer. Car_No and the
    // audit state are not put into the form at all, so keeping them is up to the save.
    f.v[QStringLiteral("Client_ID")] = QStringLiteral("01000001");
    f.v[QStringLiteral("Tel")] = QStringLiteral("123");
    f.cityName = QStringLiteral("北京");
    ASSERT_FALSE(CheckClientInput(f));
    ASSERT_TRUE(SaveClientChanges(f));
    EXPECT_EQ(value("select Client_Name || '/' || Car_No || '/' || Audit_CState from aClient where Client_ID='01000001'"),
              "新名/京A12345/通过");
    EXPECT_EQ(value("select Client_Name || '/' || Tel || '/' || City_Name from aOutMemo where ComUnit_ID='U1'"), "新名/123/北京");
    EXPECT_EQ(value("select Client_Name from aOutMemo where ComUnit_ID='U2'"), "旧名");
}

// Another workstation saving at the same moment: two customers of one type get two numbers; one
// typed card is stored once (the second save waits on the card lock, then finds the card taken).
TEST_F(ClientSave, TwoWorkstationsAtOnce)
{
    // The lock rows for both kinds exist before either side starts, so that the two savers meet on
    // the same row.
    ASSERT_TRUE(exec("insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values ('U1', 'CLIENT', 0)"));
    ASSERT_TRUE(exec("insert into sNoLock (ComUnit_ID, Doc_Kind, Lock_Count) values ('U1', 'CARD', 0)"));
    {
        // The other side takes its number, inserts the customer with it and keeps its transaction
        // open. The block makes sure that it is gone before the second contest begins.
        OtherWorkstation other("select NEWNO from P_GetMaxNo_Client('U1','01')",
                               "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name) values ('U1', '%1', '01', '钱七')",
                               "P_aClient");
        // The other side must already hold its lock when the save below starts; otherwise the two
        // would not meet at all.
        ASSERT_TRUE(other.holding()) << other.error().toStdString();
        const QString mine = saveClient(newClient("01", "孙八"));
        other.join();
        // Proves that the save really had to wait. Without this, 01000002 could also come from the
        // other side having finished earlier.
        EXPECT_TRUE(other.sawWaiting());
        EXPECT_EQ(other.number(), "01000001");
        EXPECT_EQ(mine, "01000002") << qPrintable(msgs.last());
    }
    {
        // The other customer has type 09 and a number of its own, so the customer numbers cannot
        // clash and only the card is contested.
        OtherWorkstation other("select NEWNO from P_GETMAXNO_CARD('U1', '')",
                               "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name, Leaguer_Card) "
                               "values ('U1', '09000001', '09', '%1', 'VIP777777')",
                               "P_NOLOCK");
        ASSERT_TRUE(other.holding()) << other.error().toStdString();
        ClientForm f = newClient("01", "周九");
        f.cardBoxes = true;
        f.cardPrefix = QStringLiteral("VIP");
        f.cardSerial = QStringLiteral("777777");
        ASSERT_FALSE(CheckClientInput(f));
        ASSERT_FALSE(ClientInUseFault(f));  // not yet committed there
        // Both checks before this have passed, since the other row was not yet visible. The save
        // therefore has to look for the card again once it has the lock.
        const ClientSaved s = SaveNewClient(f);
        other.join();
        EXPECT_TRUE(other.sawWaiting());
        EXPECT_FALSE(s.ok);
        // refused separates a card that is taken from a save that failed for another reason, where
        // ok would be false as well.
        ASSERT_TRUE(s.refused);
        EXPECT_EQ(s.refused->text, "此会员卡号已存在，请输入其它卡号！");
        EXPECT_EQ(value("select count(*) from aClient where Leaguer_Card='VIP777777'"), "1");
    }
}

} // namespace PRADOMI_TEST_FILE
