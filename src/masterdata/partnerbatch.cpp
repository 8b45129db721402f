/*
 * Lets many customers or suppliers be entered in one grid and saved row by row. For both partners
 * the path is the same: options from SysPara shape a column list, a check specification is built
 * over it, names of codes are resolved into numbers in hidden cells, and each row becomes a form
 * whose insert returns the new record number. shared::SaveBatchRows drives the save with the
 * resolver and the row function given here. Columns are addressed by their literal position in the
 * lists, so adding or moving one means changing the check orders, the resolvers and the row
 * functions too.
 */
#include "masterdata/partnerbatch.h"

#include "core/savebatch.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "masterdata/clientsave.h"
#include "masterdata/suppliersave.h"

namespace masterdata {

using shared::BatchCheckSpec;
using shared::BatchCodeResolver;
using shared::BatchCodeTable;
using shared::BatchColumn;
using shared::BatchRole;
using shared::BatchTable;

namespace {

// Both grids use this colour for column 2, the partner's name, and the next one for the block of
// code columns.
const QColor kBatchKeyColour = QColor(0, 128, 0);   // green
const QColor kBatchCodeColour = QColor(0, 0, 128);  // navy

// One column: title, saved into, role, limit and the name its length warning gives.
BatchColumn batchCol(const QString& title, const char* db, BatchRole role = BatchRole::Plain, int limit = 0,
                     const QString& limitName = QString())
{
    BatchColumn c;
    c.title = title;
    c.dbColumn = QString::fromLatin1(db);
    c.role = role;
    c.limit = limit;
    c.limitName = limitName;
    // Record numbers and code numbers are filled by the program, so their columns start hidden.
    // They are still part of the row and are read when it is saved.
    if (role == BatchRole::Record || role == BatchRole::CodeId)
        c.visible = false;
    return c;
}

// The column has no database field: the name is what the user sees and picks, while the code is
// saved from the number column directly before it.
BatchColumn codeNameCol(const QString& title, int limit, const QString& limitName, const QString& picker)
{
    BatchColumn c = batchCol(title, "", BatchRole::CodeName, limit, limitName);
    c.picker = picker;
    return c;
}

BatchCodeTable batchCodeTable(const char* table, const char* id, const char* name,
                              BatchCodeTable::Numbering n = BatchCodeTable::TwoDigits, const char* abbr = "")
{
    BatchCodeTable t;
    t.table = QString::fromLatin1(table);
    t.idCol = QString::fromLatin1(id);
    t.nameCol = QString::fromLatin1(name);
    t.numbering = n;
    t.abbrCol = QString::fromLatin1(abbr);
    // The key is treated as an integer exactly when the table numbers by PlusOne; the other
    // numberings keep text codes.
    t.intKey = n == BatchCodeTable::PlusOne;
    return t;
}

// One table description serves customers and suppliers. It is built on the first call and lives
// until the program ends, so the returned reference stays valid.
const BatchCodeTable& provinceCodes()
{
    static const BatchCodeTable t = batchCodeTable("cProvince", "Province_ID", "Province_Name", BatchCodeTable::TwoDigits,
                                                   "Province_Abbr");
    return t;
}

// A code-name column's code written into its number column; an empty name clears it.
bool resolveBatchCode(BatchTable& t, BatchCodeResolver& codes, int row, int nameCol, int idCol, const BatchCodeTable& table,
                      const QString& province = QString())
{
    // An empty name skips the lookup and leaves code empty, so the set below clears a number left
    // from an earlier entry. When the lookup fails the number cell is not touched and the caller
    // gets false.
    const QString name = t.at(row, nameCol).trimmed();
    QString code;
    if (!name.isEmpty() && !codes.resolve(table, name, code, province))
        return false;
    t.set(row, idCol, code);
    return true;
}

// The grid's cells of a row by the columns they are saved into.
PartnerValues batchRowValues(const BatchTable& t, int row, const QVector<BatchColumn>& cols)
{
    PartnerValues v;
    // Starts at 1 because column 0 has no field. Code names have none either and drop out, while
    // hidden number columns are included: visibility plays no part in what is saved.
    for (int c = 1; c < cols.size(); ++c)
        if (!cols.at(c).dbColumn.isEmpty())
            v.insert(cols.at(c).dbColumn, t.at(row, c));
    return v;
}

} // namespace

// ---- customers ----

ClientBatchOptions ClientBatchOptions::current()
{
    ClientBatchOptions o;
    o.hideScore = SysPara.HideScore == QLatin1String("Y");
    o.traffic = SysPara.ViewTraffic == QLatin1String("Y");
    // Needs both settings; one of them alone leaves the contract prefix hidden.
    o.pact = SysPara.ViewPact == QLatin1String("Y") && SysPara.PactFmtClient == QLatin1String("Y");
    // Without an edition number the grid behaves as edition '1', which for example shows column
    // 60.
    o.edition = SysPara.EditionNo ? SysPara.EditionNo : '1';
    // A blank title keeps the word the options start with, so the column is not left without a
    // heading.
    if (!SysPara.SellerTitle.trimmed().isEmpty())
        o.sellerWord = SysPara.SellerTitle.trimmed();
    return o;
}

// The list has a fixed length and order whatever the options are: they change only the seller
// title and which columns are visible. Each code is a pair, the hidden number at n - 1 and the
// visible name at n, for example 17 and 18 for the province. ResolveClientCodes and the indexes
// below depend on this pairing.
QVector<BatchColumn> ClientBatchColumns(const ClientBatchOptions& o)
{
    using R = BatchRole;
    QVector<BatchColumn> c{
        batchCol(QString(), ""),
        batchCol(QStringLiteral("客户编号"), "Client_ID", R::Record),
        batchCol(QStringLiteral(" 客户名称 "), "Client_Name", R::Key, 80, QStringLiteral("客户名称")),
        batchCol(QStringLiteral(" 客户属性 "), "Client_Property", R::Plain, 100, QStringLiteral("客户属性")),
        batchCol(QStringLiteral(" 会员卡号 "), "Leaguer_Card", R::Plain, 20, QStringLiteral("会员卡号")),
        batchCol(QStringLiteral("   通讯地址   "), "Post_Addr", R::Plain, 100, QStringLiteral("通讯地址")),
        batchCol(QStringLiteral(" 邮编 "), "PostNo", R::Plain, 6, QStringLiteral("邮编")),
        batchCol(QStringLiteral("    电话    "), "Tel", R::Plain, 60, QStringLiteral("电话")),
        batchCol(QStringLiteral("  手机号  "), "Mobile", R::Plain, 40, QStringLiteral("手机号")),
        batchCol(QStringLiteral("    传真   "), "Fax", R::Plain, 20, QStringLiteral("传真")),
        batchCol(QStringLiteral("   Email   "), "E_Mail", R::Plain, 60, QStringLiteral("Email")),
        batchCol(QStringLiteral("    身份证号    "), "IDcard"),
        batchCol(QStringLiteral("性别"), "Sex", R::Choice),
        batchCol(QStringLiteral("   生日   "), "BirthDay", R::Date),
        batchCol(QStringLiteral("入/续会起始日期"), "EnrollmentBeg_Date", R::Date),
        batchCol(QStringLiteral("入/续会终止日期"), "EnrollmentEnd_Date", R::Date),
        batchCol(QStringLiteral("开始合作日期"), "StartCo_Date", R::Date),
        batchCol(QStringLiteral("省份编号"), "Province_ID", R::CodeId),
        codeNameCol(QStringLiteral("省份名称"), 40, QStringLiteral("省份"), QStringLiteral("cProvince")),
        batchCol(QStringLiteral("城市编号"), "City_ID", R::CodeId),
        codeNameCol(QStringLiteral("城市名称"), 40, QStringLiteral("城市"), QStringLiteral("PickCity")),
        batchCol(QStringLiteral("入会情况编号"), "Enrollment_ID", R::CodeId),
        codeNameCol(QStringLiteral("入会情况"), 20, QStringLiteral("入会情况"), QStringLiteral("cEnrollment")),
        batchCol(QStringLiteral("教育程度编号"), "EduDegree_ID", R::CodeId),
        codeNameCol(QStringLiteral("教育程度"), 30, QStringLiteral("教育程度"), QStringLiteral("cEduDegree")),
        batchCol(QStringLiteral("职业编号"), "Metier_ID", R::CodeId),
        codeNameCol(QStringLiteral(" 职业 "), 40, QStringLiteral("职业"), QStringLiteral("cMetier")),
        batchCol(QStringLiteral("家庭结构编号"), "FamilyStructrue_ID", R::CodeId),
        codeNameCol(QStringLiteral("家庭结构"), 30, QStringLiteral("家庭结构"), QStringLiteral("cFamilyStructrue")),
        batchCol(QStringLiteral("家庭月收入编号"), "FamilyMInclude_ID", R::CodeId),
        codeNameCol(QStringLiteral("家庭月收入"), 30, QStringLiteral("家庭月收入"), QStringLiteral("cFamilyMInclude")),
        batchCol(QStringLiteral("卡别编号"), "CardType_ID", R::CodeId),
        codeNameCol(QStringLiteral(" 卡别 "), 20, QStringLiteral("卡别"), QStringLiteral("PickCardType")),
        batchCol(QStringLiteral("结算方式编号"), "BalanceMode_ID", R::CodeId),
        codeNameCol(QStringLiteral("结算方式"), 20, QStringLiteral("结算方式"), QStringLiteral("PickBalanceMode")),
        batchCol(o.sellerWord, "C_Seller", R::Plain, 10, o.sellerWord),
        batchCol(QStringLiteral("开户行"), "Client_Bank", R::Plain, 40, QStringLiteral("开户行")),
        batchCol(QStringLiteral("银行帐号"), "Bank_AccNo", R::Plain, 40, QStringLiteral("银行帐号")),
        batchCol(QStringLiteral("信用等级"), "Tick_Level", R::Plain, 10, QStringLiteral("信用等级")),
        batchCol(QStringLiteral("营业执照号"), "License_No", R::Plain, 30, QStringLiteral("营业执照号")),
        batchCol(QStringLiteral("常用折扣率"), "Agio_Rate", R::Decimal),
        batchCol(QStringLiteral("负责人"), "linkMan_Name", R::Plain, 30, QStringLiteral("联系人")),
        batchCol(QStringLiteral("  网址  "), "Web_Addr", R::Plain, 40, QStringLiteral("网址")),
        batchCol(QStringLiteral("收货目的地"), "Aim_Addr", R::Plain, 80, QStringLiteral("目的地")),
        batchCol(QStringLiteral("收货人"), "Receive_Man", R::Plain, 20, QStringLiteral("收货人")),
        batchCol(QStringLiteral("合同前缀"), "Pact_Prefix", R::Plain, 5, QStringLiteral("合同前缀")),
        batchCol(QStringLiteral("   备注   "), "Remark", R::Plain, 100, QStringLiteral("备注")),
        batchCol(QStringLiteral(" 车型 "), "Car_Type", R::Plain, 20, QStringLiteral("车型")),
        batchCol(QStringLiteral(" 车牌号 "), "Car_No", R::Plain, 15, QStringLiteral("车牌号")),
        batchCol(QStringLiteral("证件类型编号"), "CertifiType_ID", R::CodeId),
        codeNameCol(QStringLiteral("证件类型"), 0, QString(), QStringLiteral("cCertifiType")),
        batchCol(QStringLiteral("GSP/GMP有效期至"), "GSPEnd_Date", R::Date),
        batchCol(QStringLiteral("许可证号"), "Permit_No", R::Plain, 30, QStringLiteral("许可证号")),
        batchCol(QStringLiteral("许可证有效期至"), "PermitEnd_Date", R::Date),
        batchCol(QStringLiteral("营业执照有效期至"), "LicenseEnd_Date", R::Date),
        batchCol(QStringLiteral("GSP/GMP证号"), "GSP_No", R::Plain, 20, QStringLiteral("GSP/GMP证号")),
        batchCol(QStringLiteral("生日历法"), "Birth_Cal", R::Plain, 4, QStringLiteral("生日历法")),
        batchCol(QStringLiteral("(阴历)对应阳历生日"), "Cn_Birth", R::Date),
        batchCol(QStringLiteral("所在单位"), "Client_Com", R::Plain, 100, QStringLiteral("所在单位")),
        batchCol(QStringLiteral("职位"), "Client_Duty", R::Plain, 40, QStringLiteral("职位")),
        batchCol(QStringLiteral("病史资料"), "Ill_His", R::Plain, 500, QStringLiteral("病史资料")),
        batchCol(QStringLiteral("法人代表"), "Law_Man", R::Plain, 80, QStringLiteral("法人代表")),
        batchCol(QStringLiteral("经营范围"), "Biz_Range", R::Plain, 500, QStringLiteral("经营范围")),
    };
    // The member card number and the card type go together: hiding the score hides both.
    c[4].visible = c[32].visible = !o.hideScore;
    c[43].visible = c[44].visible = o.traffic;
    c[45].visible = o.pact;
    c[47].visible = o.edition == '4';
    c[60].visible = o.edition == '1' || o.edition == '3';
    c[2].colour = kBatchKeyColour;
    // Columns 17 to 34 are nine pairs of number and name, from the province to the settlement
    // mode. The certificate type pair at 49 and 50 stands apart and keeps the default colour.
    for (int i = 17; i <= 34; ++i)
        c[i].colour = kBatchCodeColour;
    c[40].align = 1;
    c[12].align = 2;
    // 31 and 33 are the card type and settlement numbers. They are normalised with the discount in
    // 40 because ResolveClientCodes leaves them as they are when no name is given.
    for (int i : {31, 33, 40})
        c[i].normalise = true;
    // The step from 16 goes to 18, past the hidden province number in 17.
    c[16].enterTo = 18;
    c[34].enterTo = 35;
    return c;
}

// Gathers the columns, the order of the checks and the two row checks for the shared batch check.
// The lambdas capture nothing, so the specification can outlive the options it was made from.
BatchCheckSpec ClientBatchCheck(const ClientBatchOptions& o)
{
    BatchCheckSpec s;
    s.columns = ClientBatchColumns(o);
    s.firstRowMessage = QStringLiteral("第一行必须输入客户！");
    // These are the eight date columns. 57, the solar date of a lunar birthday, is listed directly
    // after the birthday in 13 although it stands far to the right in the grid.
    s.dateOrder = {13, 57, 14, 15, 16, 51, 53, 54};
    // The length checks do not follow the grid: phone, mobile and fax (7, 8, 9) come before
    // postcode 6 and address 5, and 52 comes after 60. A new column with a limit has to be added
    // here as well. Column 50 has the limit 0 and is left out.
    s.limitOrder = {2,  3,  4,  7,  8,  9,  6,  5,  10, 18, 20, 22, 24, 26, 28, 30, 32, 34, 35, 36,
                    37, 38, 39, 41, 42, 43, 44, 45, 46, 47, 48, 55, 56, 58, 59, 60, 52, 61, 62};
    s.numberCheck = [](BatchTable& t, int row) {
        return shared::CheckBatchNumber(t, row, 40, QStringLiteral("默认折扣率录入错误！"));
    };
    // An empty identity number passes. Otherwise the trimmed text must have 15 or 18 characters;
    // 17 characters are refused with the fault on column 11.
    s.memberCheck = [](BatchTable& t, int row) -> std::optional<Fault> {
        const QString id = t.at(row, 11).trimmed();
        if (!id.isEmpty() && id.size() != 15 && id.size() != 18)
            return CellFault(MsgKind::Warning, QStringLiteral("身份证号只能15位或18位！"), row, 11);
        return std::nullopt;
    };
    return s;
}

// Fills the number cells of the rows that have a customer name and stops at the first name that
// cannot be resolved. Cells written before that point keep their new codes, since nothing is
// rolled back in the table.
bool ResolveClientCodes(BatchTable& t, BatchCodeResolver& codes)
{
    static const BatchCodeTable city = batchCodeTable("cCity", "City_ID", "City_Name", BatchCodeTable::City, "City_Abbr");
    static const BatchCodeTable certificate =
        batchCodeTable("cCertifiType", "CertifiType_ID", "CertifiType_Name", BatchCodeTable::PlusOne);
    // The order has to match the name columns 22, 24, 26, 28, 30, 32 and 34, because the loop
    // below pairs table and column by position. Swapping two entries would put codes into the
    // wrong fields.
    static const BatchCodeTable others[] = {
        batchCodeTable("cEnrollment", "Enrollment_ID", "Enrollment_Name"),
        batchCodeTable("cEduDegree", "EduDegree_ID", "EduDegree_Name"),
        batchCodeTable("cMetier", "Metier_ID", "Metier_Name"),
        batchCodeTable("cFamilyStructrue", "FamilyStructrue_ID", "FamilyStructrue_Name"),
        batchCodeTable("cFamilyMInclude", "FamilyMInclude_ID", "FamilyMInclude_Name"),
        batchCodeTable("cCardType", "CardType_ID", "CardType_Name", BatchCodeTable::PlusOne),
        batchCodeTable("cBalanceMode", "BalanceMode_ID", "BalanceMode_Name", BatchCodeTable::PlusOne),
    };
    for (int r = 1; r < t.rowCount(); ++r) {
        if (t.at(r, 2).trimmed().isEmpty())
            continue;
        // The province comes before the city, because the city lookup is given the province code
        // that the first call has just written into column 17. In the other order it would get the
        // old or an empty code.
        if (!resolveBatchCode(t, codes, r, 18, 17, provinceCodes())
            || !resolveBatchCode(t, codes, r, 20, 19, city, t.at(r, 17))
            || !resolveBatchCode(t, codes, r, 50, 49, certificate))
            return false;
        int nameCol = 22;
        for (const BatchCodeTable& table : others) {
            // A card or settlement type not named keeps the number the check normalised.
            if ((nameCol == 32 || nameCol == 34) && t.at(r, nameCol).trimmed().isEmpty()) {
                // The column has to move on even for a skipped table. Otherwise an empty card type
                // in 32 would make the settlement table look at 32 instead of 34.
                nameCol += 2;
                continue;
            }
            // The number belongs one column to the left of the name: for the education level the
            // name is read from 24 and the code goes into 23.
            if (!resolveBatchCode(t, codes, r, nameCol, nameCol - 1, table))
                return false;
            nameCol += 2;
        }
    }
    return true;
}

// Saves the rows through the shared loop, which is given column 2 as the key column, the resolver
// and the function that stores one row. All rows get the same customer type, taken from the
// argument and not from the grid.
bool SaveClientBatch(BatchTable& table, const QString& clientType, const std::function<void(int, int)>& progress)
{
    const QVector<BatchColumn> cols = ClientBatchColumns(ClientBatchOptions::current());
    return shared::SaveBatchRows(
        table, 2, &ResolveClientCodes,
        [&](BatchTable& t, int r) {
            // The form starts as a copy of the cells, then some entries are replaced: the name by
            // its trimmed text, the abbreviation by one derived from that name, and the
            // certificate number by its normalised text. The order matters, as a later copy would
            // bring the raw cells back.
            ClientForm f;
            f.v = batchRowValues(t, r, cols);
            const QString name = t.at(r, 2).trimmed();
            f.v[QStringLiteral("ClientType_ID")] = clientType;
            f.v[QStringLiteral("Client_Name")] = name;
            f.v[QStringLiteral("C_Abbr")] = TMVarsPinyin::PinyinCode8(name);
            f.v[QStringLiteral("CertifiType_ID")] = TMVarsFormat::CheckNumText(t.at(r, 49));
            // The insert and the update for the lunar birthday form one batch. The new customer
            // number is not known while the batch is built, so SaveBatch::number() takes its place
            // in the update, which therefore has to follow the insert.
            SaveBatch b = ClientInsertBatch(f, t.at(r, 4));
            // The birthday by the lunar calendar is no argument of the numbering procedure.
            b.add(QStringLiteral("update aClient set Cn_Birth=? where ComUnit_ID=? and Client_ID=?"),
                  {PartnerBound(QStringLiteral("BirthDay"), t.at(r, 57)), TDBVarUnit::CurComUnit_ID, SaveBatch::number()});
            QString no;
            if (!TMVarsSql::ExecSaveBatch(b, &no))
                return false;
            // Reached only after the batch succeeded, so a filled cell in hidden column 1 means
            // this row has been stored.
            t.set(r, 1, no);
            return true;
        },
        progress);
}

// ---- suppliers ----

SupplierBatchOptions SupplierBatchOptions::current()
{
    SupplierBatchOptions o;
    o.supplyType = SysPara.UseSupplyType == QLatin1String("Y");
    // A missing edition number counts as '1', as for customers.
    o.edition = SysPara.EditionNo ? SysPara.EditionNo : '1';
    return o;
}

// As with customers, the positions are fixed and the options decide only visibility. Columns 4 and
// 6 are the names of type and province, with their numbers at 3 and 5; the number in 7 has no name
// column and is filled after the save.
QVector<BatchColumn> SupplierBatchColumns(const SupplierBatchOptions& o)
{
    using R = BatchRole;
    QVector<BatchColumn> c{
        batchCol(QString(), ""),
        batchCol(QStringLiteral("供应商编号"), "SupplierCom_ID", R::Record),
        batchCol(QStringLiteral("供应商名称"), "SupplierCom_Name", R::Key, 60, QStringLiteral("供应商名称")),
        batchCol(QStringLiteral("供应商类别编号"), "SupplyType_ID", R::CodeId),
        codeNameCol(QStringLiteral("供应商类别"), 20, QStringLiteral("供应商类别"), QStringLiteral("PickSupplyType")),
        batchCol(QStringLiteral("省份编号"), "Province_ID", R::CodeId),
        codeNameCol(QStringLiteral("省份名称"), 40, QStringLiteral("省份"), QStringLiteral("cProvince")),
        batchCol(QStringLiteral("供应商编号(按类别)"), "SupplySelf_ID", R::CodeId),
        batchCol(QStringLiteral("付款期限(天)"), "csPay_EndDays", R::Integer),
        batchCol(QStringLiteral("负责人"), "linkMan_Name", R::Plain, 30, QStringLiteral("负责人")),
        batchCol(QStringLiteral("  联系电话  "), "Tel", R::Plain, 40, QStringLiteral("联系电话")),
        batchCol(QStringLiteral("  手机号  "), "Mobile", R::Plain, 40, QStringLiteral("手机号")),
        batchCol(QStringLiteral("    通讯地址    "), "Post_Addr", R::Plain, 100, QStringLiteral("通讯地址")),
        batchCol(QStringLiteral(" 邮编 "), "PostNo", R::Plain, 6, QStringLiteral("邮编")),
        batchCol(QStringLiteral("   电子邮箱   "), "E_Mail", R::Plain, 60, QStringLiteral("电子邮箱")),
        batchCol(QStringLiteral("    传真    "), "Fax", R::Plain, 20, QStringLiteral("传真")),
        batchCol(QStringLiteral("法人代表"), "Chair_Man", R::Plain, 10, QStringLiteral("法人代表")),
        batchCol(QStringLiteral("   开户行   "), "Provider_Bank", R::Plain, 40, QStringLiteral("开户行")),
        batchCol(QStringLiteral("   银行帐号   "), "Bank_AccNo", R::Plain, 40, QStringLiteral("银行帐号")),
        batchCol(QStringLiteral("    税号    "), "Fax_No", R::Plain, 30, QStringLiteral("税号")),
        batchCol(QStringLiteral("    网址    "), "WebAddr", R::Plain, 30, QStringLiteral("网址")),
        batchCol(QStringLiteral("注册资金(万)"), "Reg_Amt", R::Decimal),
        batchCol(QStringLiteral("  营业执照号  "), "License_No", R::Plain, 30, QStringLiteral("营业执照号")),
        batchCol(QStringLiteral("    经营品种    "), "Deal_Item", R::Plain, 200, QStringLiteral("经营品种")),
        batchCol(QStringLiteral("开始合作日期"), "StartCo_Date", R::Date),
        batchCol(QStringLiteral("采购员"), "S_Seller", R::Plain, 10, QStringLiteral("采购员")),
        batchCol(QStringLiteral("   许可证号   "), "Permit_No", R::Plain, 30, QStringLiteral("许可证号")),
        batchCol(QStringLiteral("   GSP/GMP证号   "), "GSP_No", R::Plain, 20, QStringLiteral("GSP/GMP证号")),
        batchCol(QStringLiteral("GSP/GMP有效期至"), "GSPEnd_Date", R::Date),
        batchCol(QStringLiteral("许可证有效期至"), "PermitEnd_Date", R::Date),
        batchCol(QStringLiteral("营业执照有效期至"), "LicenseEnd_Date", R::Date),
        batchCol(QStringLiteral("授权委托书人"), "ImPower_Man"),
        batchCol(QStringLiteral("授权书有效期至"), "ImPower_Date", R::Date),
        batchCol(QStringLiteral("     备注     "), "Remark", R::Plain, 100, QStringLiteral("备注")),
    };
    c[4].visible = c[6].visible = o.supplyType;
    // The certificate number and its expiry date in 27 and 28 are shown in editions 1, 3 and 5.
    // The permit and licence dates in 29 and 30 do not depend on the edition.
    const bool gsp = o.edition == '1' || o.edition == '3' || o.edition == '5';
    c[27].visible = c[28].visible = gsp;
    c[2].colour = kBatchKeyColour;
    for (int i = 3; i <= 7; ++i)
        c[i].colour = kBatchCodeColour;
    c[8].align = c[21].align = 1;
    c[8].normalise = c[21].normalise = true;
    // The expiry dates have the date keys switched off, while the start of cooperation in 24 keeps
    // the default.
    for (int i : {28, 29, 30, 32})
        c[i].dateKeys = false;
    return c;
}

BatchCheckSpec SupplierBatchCheck(const SupplierBatchOptions& o)
{
    BatchCheckSpec s;
    s.columns = SupplierBatchColumns(o);
    s.firstRowMessage = QStringLiteral("第一行必须输入！");
    s.dateOrder = {24, 28, 29, 30, 32};
    // Left out are the payment term in 8 and the amount in 21, which are numbers, the dates, and
    // column 31, which has no limit.
    s.limitOrder = {2, 4, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 22, 23, 25, 26, 27, 33};
    s.numberCheck = [](BatchTable& t, int row) {
        // The result is held back until the dates are cleaned, so a "0" in a date column becomes
        // empty even in a row whose amount is refused.
        const std::optional<Fault> f = shared::CheckBatchNumber(t, row, 21, QStringLiteral("注册资金(万)录入错误！"));
        // A date of "0" is an empty date, as an empty cell.
        for (int c : {24, 28, 29, 30, 32})
            if (t.at(row, c).trimmed() == QLatin1String("0"))
                t.set(row, c, QString());
        return f;
    };
    // The flag is copied because the lambda lives on in the returned specification, where a
    // reference to o could point to options that are gone.
    const bool typed = o.supplyType;
    s.memberCheck = [typed](BatchTable& t, int row) -> std::optional<Fault> {
        // Type and province are required only when supplier types are in use, since their columns
        // are hidden otherwise. The type is asked for first.
        if (typed && t.at(row, 4).trimmed().isEmpty())
            return CellFault(MsgKind::Warning, QStringLiteral("供应商类别不能为空！"), row, 4);
        if (typed && t.at(row, 6).trimmed().isEmpty())
            return CellFault(MsgKind::Warning, QStringLiteral("省份不能为空！"), row, 6);
        return std::nullopt;
    };
    return s;
}

// Rows without a supplier name are passed over. Unlike the city of a customer, the type and the
// province are looked up independently of each other.
bool ResolveSupplierCodes(BatchTable& t, BatchCodeResolver& codes)
{
    static const BatchCodeTable types = batchCodeTable("cSupplyType", "SupplyType_ID", "SupplyType_Name");
    for (int r = 1; r < t.rowCount(); ++r)
        if (!t.at(r, 2).trimmed().isEmpty()
            && (!resolveBatchCode(t, codes, r, 4, 3, types) || !resolveBatchCode(t, codes, r, 6, 5, provinceCodes())))
            return false;
    return true;
}

bool SaveSupplierBatch(BatchTable& table, const SupplierBatchOptions& o, const std::function<void(int, int)>& progress)
{
    const QVector<BatchColumn> cols = SupplierBatchColumns(o);
    return shared::SaveBatchRows(
        table, 2, o.supplyType ? &ResolveSupplierCodes : std::function<bool(BatchTable&, BatchCodeResolver&)>(),
        [&](BatchTable& t, int r) {
            SupplierForm f;
            f.typeBoxes = o.supplyType;
            f.v = batchRowValues(t, r, cols);
            const QString name = t.at(r, 2).trimmed();
            f.v[QStringLiteral("SupplierCom_Name")] = name;
            f.v[QStringLiteral("S_Abbr")] = TMVarsPinyin::PinyinCode8(name);
            // Clears both codes in the form when types are not in use, so a number still standing
            // in a hidden cell does not reach the insert. The table itself is left unchanged.
            if (!o.supplyType) {
                f.v[QStringLiteral("SupplyType_ID")].clear();
                f.v[QStringLiteral("Province_ID")].clear();
            }
            QString no;
            QString own;
            // The insert has to come first: it fills no, which the second call uses to read the
            // number by type that belongs to the new supplier. If the insert fails, || skips the
            // read. A failure of either makes the row fail, with cells 1 and 7 untouched.
            if (!TMVarsSql::ExecSaveBatch(SupplierInsertBatch(f), &no)
                || !shared::BatchReadInSave(QStringLiteral("SupplySelf_ID"),
                                            QStringLiteral("cSupplierCom where ComUnit_ID=? and SupplierCom_ID=?"),
                                            {TDBVarUnit::CurComUnit_ID, no}, own))
                return false;
            t.set(r, 1, no);
            t.set(r, 7, own);
            return true;
        },
        progress);
}

} // namespace masterdata
