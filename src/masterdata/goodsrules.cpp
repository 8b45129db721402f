/*
 * The rules for goods records below their windows: proposing a new ID, checking and completing a
 * draft, saving it, deciding which fields are shown, and the bulk commands. A draft goes through
 * CheckGoodsDraft first, which may fill in or normalise fields, and then through SaveGoodsDraft,
 * which turns it into a single insert or update. The save does not repeat those checks; it tests
 * only that a new ID is free. Read failures are kept apart from "not found" where an ID or a
 * deletion depends on the answer. The bulk deletions go through DeleteFreeGoods, which leaves out
 * items still in use.
 */
#include "masterdata/goodsrules.h"

#include <QDate>
#include <QSqlQuery>
#include <QVariantList>
#include <cmath>
#include <functional>
#include <optional>

#include "core/globals.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace masterdata {

QString GoodsWord() { return SysPara.GoodsTitle; }
// Exactly a capital "Y" is on; an empty or other value is off.
bool OptionOn(const QString& option) { return option == QLatin1String("Y"); }

namespace {

// The greatest numeric serial (as text) from position start of the IDs the condition selects;
// nothing when the read failed.
std::optional<QString> greatestSerial(const QString& where, const QVariantList& values, int start)
{
    // The serial is cut out by position, up to nine characters from start, and the dialect's own
    // argument form is used for the substring.
    const QString sub = QStringLiteral("substring(")
                        + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QString::number(start), QStringLiteral("9"))
                        + QLatin1Char(')');
    const QString digits = core::Statement(QStringLiteral("GoodsSerialDigits"), {sub});
    QString value;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select max(") + sub + QStringLiteral(") from aMaterial where ") + where
                                    + QStringLiteral(" and ") + digits,
                                values, value))
        return std::nullopt;
    // What comes back is already the serial after the greatest one: a greatest "0015" gives
    // "0016". An empty string means there was no number to step from, which callers must tell
    // apart from nothing, a failed read.
    QString next;
    return TMVarsFormat::NextNumberText(value, next) ? next : QString();
}

// Nothing when the read failed.
std::optional<bool> goodsExists(const QString& id)
{
    // The count is kept as text and compared with "0"; a failed read stays a third answer, so that
    // callers do not take it for a free ID.
    QString n;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aMaterial where Material_ID=?"), {id}, n))
        return std::nullopt;
    return n.trimmed() != QLatin1String("0");
}

} // namespace

QString ProposeMaterialID(const QString& big, const QString& mid, const QString& small, bool fourDir)
{
    // The middle category counts only in the four-level catalogue; otherwise it is dropped
    // whatever was passed.
    const QString b = big.trimmed(), m = fourDir ? mid.trimmed() : QString(), s = small.trimmed();
    if (b.isEmpty() || s.isEmpty() || (fourDir && m.isEmpty()))
        return QString();
    const QString prefix = b + m + s;
    // SQL positions start at 1: after the prefix "0102", four characters long, the serial begins
    // at position 5.
    const int start = int(prefix.size()) + 1;
    QString where = QStringLiteral("Material_BigType=? and Material_TinyType=?");
    QVariantList values{big, small};
    if (fourDir) {
        where += QStringLiteral(" and MidType_ID=?");
        values << mid;
    }
    // A serial that could not be read proposes nothing rather than a first one.
    const std::optional<QString> byCategory = greatestSerial(where, values, start);
    // A failed read ends the proposal, while an empty result goes on, since the search by prefix
    // may still find a serial.
    if (!byCategory)
        return QString();
    QString serial = *byCategory;
    // An item moved to another category keeps its ID: the prefix counts too.
    const std::optional<QString> byPrefix = greatestSerial(QStringLiteral("Material_ID starting with ?"), {prefix}, start);
    if (!byPrefix)
        return QString();
    // The later of the two candidates wins, so "0016" from the prefix search replaces "0012" from
    // the category search.
    if (!byPrefix->isEmpty() && *byPrefix > serial)
        serial = *byPrefix;
    if (serial.isEmpty())
        serial = QStringLiteral("0001");
    // Serials compare as text ("999" beats "1000"): step past an ID that is taken.
    for (int guard = 0; guard < 1000; ++guard) {
        // Each step asks the database about one full ID, and the guard bounds the number of these
        // queries at 1000. A read that fails partway proposes nothing.
        const std::optional<bool> taken = goodsExists(prefix + serial);
        if (!taken)
            return QString();
        if (!*taken)
            break;
        TMVarsFormat::NextNumberText(serial, serial);
    }
    return prefix + serial;
}

// ---- checks ----

namespace {

// Columns normalised as numbers after the checks passed.
const QStringList kNumberColumns{
    "Cost_Price", "Retail_Price", "Job_Price", "Lowest_Num", "Top_Num", "M_Weight", "First_Price", "Lowest_Amt",
    "Def_Num", "Valid_Year", "MidPack_Num", "Pack_Num", "In_Agio", "Work_Price", "RetailPrice_Per", "mFix_Per",
    "Color_ID", "ReagentType_ID", "SelfPay_Rate", "Mid_RetailPrice", "Tiny_RetailPrice", "Mate_ScoreRate",
    "Mate_ScoreFix", "Mate_PrizeFix", "SellerLow_Price"};

// Blank text counts as not given, so a field holding only spaces is treated as empty.
bool given(const GoodsDraft& d, const char* column) { return !d.v(QLatin1String(column)).trimmed().isEmpty(); }

// The name of the goods' unit (the small unit's default); false when it could not be read.
bool readUnitName(const GoodsDraft& d, QString& name)
{
    return TMVarsSql::GetSqlValue(QStringLiteral("select MaterialUnit_Name from cMaterialUnit where MaterialUnit_ID=?"),
                                  {d.v("Material_Unit").trimmed()}, name);
}
double num(const GoodsDraft& d, const char* column) { return TMVarsFormat::SafeStrToFloat(d.v(QLatin1String(column))); }

// A code that must exist in its table: refused only when the count is "0".
bool codeMissing(const GoodsDraft& d, const char* column, const char* table, const char* key)
{
    // An empty code passes, which lets the optional classification fields stay blank; a field that
    // must be filled needs a check of its own.
    const QString code = d.v(QLatin1String(column)).trimmed();
    if (code.isEmpty())
        return false;
    // Compared as text: a typed code that is no number is simply not found.
    return TMVarsSql::SqlText(QStringLiteral("select count(*) from ") + QLatin1String(table) + QStringLiteral(" where cast(")
                           + QLatin1String(key) + QStringLiteral(" as varchar(20))=?"),
                       {code})
           == QLatin1String("0");
}

// Another goods item holds the value (in mode 'E' other than the record itself). A failed count
// counts as held.
bool valueTaken(const GoodsDraft& d, const char* column)
{
    // A column name cannot be a bound value, so it is joined into the text; callers pass fixed
    // names. The value itself is bound.
    QString sql = QStringLiteral("select count(*) from aMaterial where ") + QLatin1String(column) + QStringLiteral("=?");
    QVariantList values{d.v(QLatin1String(column)).trimmed()};
    // A record being edited already holds its own value and would otherwise be reported as its own
    // duplicate.
    if (d.mode == QLatin1Char('E')) {
        sql += QStringLiteral(" and Material_ID<>?");
        values << d.v(QStringLiteral("Material_ID"));
    }
    return TMVarsSql::SqlText(sql, values) != QLatin1String("0");
}

// Shown: the failure of a read has been shown already; refused without another box.
enum class Say { Info, Error, Warning, Ask, Shown };

// One row of the check table. A true result from fails means the draft is refused or questioned,
// and the function may also change the draft on the way. The message is a function so that its
// text is built only when the check has failed, and control names the box the caller should go to.
struct GoodsCheck {
    const char* control;
    Say say;
    std::function<bool(GoodsDraft&)> fails;
    std::function<QString()> message;
};


// The rows run from top to bottom and some rely on earlier ones, so their order is part of the
// rules. The table is built once, on the first call, and everything that varies is read from the
// draft or the settings when a row runs.
const QList<GoodsCheck>& goodsChecks()
{
    auto text = [](const char* t) { return [t] { return QString::fromUtf8(t); }; };
    static const QList<GoodsCheck> checks{
        {"eMaterial_ID", Say::Info, [](GoodsDraft& d) { return d.v("Material_ID").isEmpty(); }, text("编号不能为空！")},
        {"eMaterial_Name", Say::Info, [](GoodsDraft& d) { return !given(d, "Material_Name"); }, text("名称不能为空！")},
        {"eMaterial_BigType", Say::Info, [](GoodsDraft& d) { return d.mode == 'E' && !given(d, "Material_BigType"); },
         text("大类不能为空！")},
        {"eMidType_ID", Say::Info,
         [](GoodsDraft& d) { return d.mode == 'E' && d.fourDir && !given(d, "MidType_ID"); }, text("中类不能为空！")},
        {"eMaterial_TinyType", Say::Info,
         [](GoodsDraft& d) {
             // The category is checked only for an existing record; in other modes this row
             // neither refuses nor changes anything.
             if (d.mode != 'E')
                 return false;
             // In the three-level catalogue the middle category is stored as "-", set as soon as
             // the small category is known to be filled.
             if (given(d, "Material_TinyType") && !d.fourDir)
                 d.f["MidType_ID"] = QStringLiteral("-");
             return !given(d, "Material_TinyType");
         },
         text("小类不能为空！")},
        {"eMaterial_BigType", Say::Error, [](GoodsDraft& d) { return d.mode == 'E' && d.bigName.trimmed().isEmpty(); },
         text("大类输入错误！")},
        {"eMaterial_TinyType", Say::Error, [](GoodsDraft& d) { return d.mode == 'E' && d.tinyName.trimmed().isEmpty(); },
         text("小类输入错误！")},
        {"eIsAgentSale", Say::Info,
         [](GoodsDraft& d) {
             // This row does not refuse: it turns anything other than "是", an empty value
             // included, into "否", so that the saved column holds one of the two.
             if (d.v("IsAgentSale") != QStringLiteral("是"))
                 d.f["IsAgentSale"] = QStringLiteral("否");
             return false;
         },
         text("")},
        {"eMaterial_Unit", Say::Error,
         [](GoodsDraft& d) { return codeMissing(d, "Material_Unit", "cMaterialUnit", "MaterialUnit_ID"); },
         text("单位输入错误！")},
        {"eReagentType_ID", Say::Error,
         [](GoodsDraft& d) {
             // The name in the draft shows whether the typed code was recognised: a code without a
             // name is refused. Layouts that do not show the field skip the check.
             return !d.serviceLayout && d.reagentShown && given(d, "ReagentType_ID") && d.reagentName.trimmed().isEmpty();
         },
         text("剂型输入错误！")},
        {"eMateKind_ID", Say::Error, [](GoodsDraft& d) { return codeMissing(d, "MateKind_ID", "cMateKind", "MateKind_ID"); },
         text("商品分类输入错误！")},
        {"eSelfDefKind_ID", Say::Error,
         [](GoodsDraft& d) { return codeMissing(d, "SelfDefKind_ID", "cSelfDefKind", "SelfDefKind_ID"); },
         text("自设分类输入错误！")},
        {"eMediKind_ID", Say::Error,
         [](GoodsDraft& d) { return d.mediKindShown && codeMissing(d, "MediKind_ID", "cMediKind", "MediKind_ID"); },
         text("药品分类输入错误！")},
        {"eRetail_Price", Say::Ask,
         [](GoodsDraft& d) {
             // Both prices must be filled in before they are compared, so a blank retail price is
             // not taken as zero. With a cost of 10 and a retail price of 8 the question is asked;
             // with equal prices it is not.
             return given(d, "Cost_Price") && given(d, "Retail_Price") && num(d, "Retail_Price") < num(d, "Cost_Price");
         },
         text("零售价小于进货价，确实要保存吗？")},
        {"eJob_Price", Say::Ask,
         [](GoodsDraft& d) {
             return given(d, "Cost_Price") && given(d, "Job_Price") && num(d, "Job_Price") < num(d, "Cost_Price");
         },
         text("批发价小于进货价，确实要保存吗？")},
        {"eLowest_Amt", Say::Ask,
         [](GoodsDraft& d) {
             // A hidden field is not questioned, because the user could not see or correct it.
             return d.lowestShown && given(d, "Cost_Price") && given(d, "Lowest_Amt")
                    && num(d, "Lowest_Amt") < num(d, "Cost_Price");
         },
         text("最低售价小于进货价，确实要保存吗？")},
        {"eIn_Agio", Say::Ask, [](GoodsDraft& d) { return d.agioShown && num(d, "In_Agio") > 1; },
         text("折扣值越界，示例：0.88表示打八八折，确实要保存吗？")},
        {"eMaterial_Name", Say::Ask,
         [](GoodsDraft& d) {
             // Asked for new items only. Since anything but "0" counts, a count that failed raises
             // the question too.
             return d.mode == 'A'
                    && TMVarsSql::SqlText(QStringLiteral("select count(*) from aMaterial where Material_Name=? and Material_Pattern=? "
                                                  "and Create_Addr=?"),
                                   {d.v("Material_Name").trimmed(), d.v("Material_Pattern"), d.v("Create_Addr")})
                           != QLatin1String("0");
         },
         [] {
             // Built when the check fails, so it uses the titles set at that time.
             return QStringLiteral("同规格、同") + SysPara.OriginTitle + QStringLiteral("的") + GoodsWord()
                    + QStringLiteral("已存在，确实要保存吗？");
         }},
        {"eBar_No", Say::Warning, [](GoodsDraft& d) { return d.barShown && given(d, "Bar_No") && valueTaken(d, "Bar_No"); },
         text("此条码号已存在！")},
        {"eSelfDef_No", Say::Ask,
         [](GoodsDraft& d) { return d.selfDefShown && given(d, "SelfDef_No") && valueTaken(d, "SelfDef_No"); },
         text("此自设编号已存在！确实要保存吗？")},
        {"eTiny_Unit", Say::Warning,
         [](GoodsDraft& d) { return given(d, "Mid_Unit") && d.v("Mid_Unit").trimmed() == d.v("Tiny_Unit").trimmed(); },
         text("小单位不能与中单位一样！")},
        // The unit's name becomes the small unit; a name that could not be read is not saved as one.
        {"eTiny_Unit", Say::Shown,
         [](GoodsDraft& d) {
             // Runs only when a middle unit is given without a small one.
             if (given(d, "Tiny_Unit") || !given(d, "Mid_Unit"))
                 return false;
             QString unitName;
             if (!readUnitName(d, unitName))
                 return true;
             // With the unit "片" and the middle unit "板", the small unit becomes "片". When the two
             // names are equal the field is left blank on purpose, and the next row then asks for
             // it.
             if (unitName.trimmed() != d.v("Mid_Unit").trimmed())
                 d.f["Tiny_Unit"] = unitName.trimmed();
             return false;
         },
         text("")},
        {"eTiny_Unit", Say::Warning,
         [](GoodsDraft& d) {
             // If the row before has filled the small unit, this one passes at once. It refuses
             // when the goods' unit and the middle unit have the same name, as with "盒" for both,
             // because no small unit can be derived from that.
             if (given(d, "Tiny_Unit") || !given(d, "Mid_Unit"))
                 return false;
             QString unitName;
             if (!readUnitName(d, unitName))
                 return true;
             if (unitName.trimmed() == d.v("Mid_Unit").trimmed())
                 return true;
             d.f["Tiny_Unit"] = unitName.trimmed();
             return false;
         },
         text("请输入小单位！")},
        {"ePack_Num", Say::Warning, [](GoodsDraft& d) { return given(d, "Mid_Unit") && num(d, "Pack_Num") == 0; },
         text("填写了中单位，必须填写小包装数，以便于进行拆零转换！")},
    };
    return checks;
}

} // namespace

// Returns the name of the control to focus, or an empty string when the draft may be saved.
// Changes made by earlier rows stay in the draft even if a later row stops it, so the caller
// should show the draft again from its fields.
QString CheckGoodsDraft(GoodsDraft& d)
{
    for (const GoodsCheck& c : goodsChecks()) {
        if (!c.fails(d))
            continue;
        const QString message = c.message();
        switch (c.say) {
        case Say::Info: TMVarsMsg::ShowInfo(message); break;
        case Say::Error: TMVarsMsg::ShowError(message); break;
        case Say::Warning: TMVarsMsg::ShowWarning(message); break;
        case Say::Shown: break;
        case Say::Ask:
            // A Yes moves on to the next check in the table; any other answer leaves the switch
            // and stops at this control, like a refusal.
            if (TMVarsMsg::AskWarning(message) == IDYES)
                continue;
            break;
        }
        return QString::fromLatin1(c.control);
    }
    // Number texts are normalised only after the last check has passed, so a refused draft keeps
    // these fields as they were typed.
    for (const QString& column : kNumberColumns)
        d.f[column] = TMVarsFormat::CheckNumText(d.v(column));
    return QString();
}

// ---- save ----

namespace {

// Values and placeholders are generated from this list in one loop, so a new column needs just its
// name here, plus a branch in columnValue if it is not plain text.
const QStringList kInsertColumns{
    "Material_ID", "Material_Name", "Material_BigType", "Material_TinyType", "Material_Unit", "Material_Pattern",
    "Use_Flag", "mRemark", "Cost_Price", "Retail_Price", "Job_Price", "Lowest_Amt", "M_Abbr", "Lowest_Num", "Top_Num",
    "Color_ID", "Bar_No", "Create_Addr", "Ware_No", "Gen_Name", "Authorize_No", "ReagentType_ID", "M_Weight",
    "MidType_ID", "Def_Num", "IsAgentSale", "Valid_Year", "Reg_Mark", "Pack_Num", "MidPack_Num", "First_Price",
    "SelfDef_No", "Gen_Abbr", "In_Agio", "Work_Price", "RetailPrice_Per", "IsODC", "mFix_Per", "Mid_Unit", "Tiny_Unit",
    "MateKind_Name", "SelfDefKind_Name", "MediKind_Name", "mtInput_Date", "Factory_Code", "MediInsure_No",
    "CertValidDate", "SelfPay_Type", "SelfPay_Rate", "Mid_RetailPrice", "Tiny_RetailPrice", "Mate_ScoreRate",
    "Pattern_Same", "Mate_ScoreFix", "Mate_PrizeFix", "SellerLow_Price"};

// Leaves out Material_ID, Use_Flag and mtInput_Date: saving an edit does not change an item's
// code, its use flag or its input date. A column added to the insert list has to be added here as
// well if it should be editable.
const QStringList kUpdateColumns{
    "Material_Name", "M_Abbr", "Material_Unit", "Material_Pattern", "Material_BigType", "MidType_ID",
    "Material_TinyType", "mRemark", "Cost_Price", "Retail_Price", "Job_Price", "Lowest_Num", "Lowest_Amt", "Top_Num",
    "M_Weight", "mFix_Per", "Def_Num", "Color_ID", "Bar_No", "Create_Addr", "Ware_No", "Gen_Name", "Gen_Abbr",
    "Authorize_No", "ReagentType_ID", "IsAgentSale", "SelfDef_No", "Valid_Year", "Reg_Mark", "Pack_Num",
    "MidPack_Num", "First_Price", "In_Agio", "Work_Price", "RetailPrice_Per", "IsODC", "Mid_Unit", "Tiny_Unit",
    "MateKind_Name", "SelfDefKind_Name", "MediKind_Name", "Factory_Code", "MediInsure_No", "CertValidDate",
    "SelfPay_Type", "SelfPay_Rate", "Mid_RetailPrice", "Tiny_RetailPrice", "Mate_ScoreRate", "Mate_ScoreFix",
    "SellerLow_Price", "Mate_PrizeFix", "Pattern_Same"};

// Gives the value bound for one column. The special cases come first, and a column without one is
// stored as the text in the draft.
QVariant columnValue(const GoodsDraft& d, const QString& column, const QString& inputDate)
{
    // A new item starts in use. The update list does not contain this column, so an edit does not
    // set it back.
    if (column == QLatin1String("Use_Flag"))
        return QStringLiteral("Y");
    // The first ten characters are the date part, so a time behind it does not spoil the parsing.
    if (column == QLatin1String("mtInput_Date"))
        return QDate::fromString(inputDate.left(10), QStringLiteral("yyyy-MM-dd"));
    if (column == QLatin1String("IsODC"))
        return d.odc ? QStringLiteral("Y") : QString();
    // Both columns are also in kNumberColumns, so this test has to stand before that one;
    // otherwise they would be bound as floating-point numbers instead of whole ones.
    if (column == QLatin1String("Color_ID") || column == QLatin1String("ReagentType_ID"))
        return int(TMVarsFormat::SafeStrToFloat(d.v(column)));
    if (kNumberColumns.contains(column))
        return TMVarsFormat::SafeStrToFloat(d.v(column));
    if (column == QLatin1String("Material_Name") || column == QLatin1String("M_Abbr"))
        return d.v(column).trimmed();
    return d.v(column);
}

} // namespace

SaveBatch GoodsSaveBatch(const GoodsDraft& d, const QString& inputDate)
{
    SaveBatch batch;
    QVariantList values;
    // Mode 'A' inserts; any other mode updates the record named by the draft's Material_ID.
    if (d.mode == QLatin1Char('A')) {
        QStringList marks;
        for (const QString& c : kInsertColumns) {
            values << columnValue(d, c, inputDate);
            marks << QStringLiteral("?");
        }
        batch.add(QStringLiteral("insert into aMaterial(") + kInsertColumns.join(QLatin1Char(',')) + QStringLiteral(") values(")
                      + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                  values);
    } else {
        QStringList sets;
        for (const QString& c : kUpdateColumns) {
            values << columnValue(d, c, inputDate);
            sets << c + QStringLiteral("=?");
        }
        // Added after the column values because its placeholder is the last one, in the where
        // clause; bound values are matched by position.
        values << d.v(QStringLiteral("Material_ID"));
        batch.add(QStringLiteral("update aMaterial set ") + sets.join(QLatin1Char(',')) + QStringLiteral(" where Material_ID=?"),
                  values);
    }
    return batch;
}

// Three kinds of answer: an empty string for saved, the name of a control to focus, and "!" when a
// read or the write failed and there is no control to go to.
QString SaveGoodsDraft(const GoodsDraft& d)
{
    // The ID is tested again just before the insert, since another user may have taken it after it
    // was proposed.
    if (d.mode == QLatin1Char('A')) {
        const std::optional<bool> taken = goodsExists(d.v(QStringLiteral("Material_ID")));
        if (!taken)
            return QStringLiteral("!");
        if (*taken) {
            TMVarsMsg::ShowError(QStringLiteral("此") + GoodsWord() + QStringLiteral("编号已存在！"));
            return QStringLiteral("eMaterial_ID");
        }
    }
    if (!TMVarsSql::ExecSaveBatch(GoodsSaveBatch(d, TMVarsFormat::SysDate)))
        return QStringLiteral("!");
    // Done after the item has been stored, so a failed save does not get this far. The category is
    // compared without regard to case or surrounding spaces.
    if (d.v(QStringLiteral("Material_BigType")).trimmed().toUpper() == QLatin1String("FW"))
        DBVar->EnsureServiceCategory();
    return QString();
}

// ---- visibility ----

bool IsMedicineEdition(char edition) { return edition == '1' || edition == '3' || edition == '5'; }

// Maps control names to whether they are shown, from the edition, the options and the operator's
// price rights. The map covers only the controls listed here; a caller must decide itself what to
// do with a name that is not in it.
QMap<QString, bool> GoodsFieldVisibility(const TSysPara& p, const TsOperator& op)
{
    const bool medicine = IsMedicineEdition(p.EditionNo);
    const bool breakToTiny = OptionOn(p.BreakToTiny);
    struct Row {
        QStringList controls;
        bool shown;
    };
    // The options starting with Hide are negated, so their fields appear unless the option is "Y",
    // while the others appear only when it is. Cost, first, retail, wholesale and lowest price
    // also depend on the operator's rights; the first and lowest price need both the right and the
    // option.
    const QList<Row> rows{
        {{"ePattern_Same", "lPattern_Same_Note", "btnPatternSameHave"}, OptionOn(p.ViewPatternSame)},
        {{"eFactory_Code"}, OptionOn(p.ViewFactory_Code)},
        {{"eRetailPrice_Per"}, OptionOn(p.PerRetailPrice)},
        {{"eIn_Agio", "eWork_Price"}, OptionOn(p.ViewInAgio) || OptionOn(p.InIsJobAgio)},
        {{"eDef_Num"}, !OptionOn(p.HideDefOutNum)},
        {{"eMidPack_Num"}, OptionOn(p.ViewPack)},
        {{"ePack_Num", "eMid_Unit", "eMid_RetailPrice", "eTiny_Unit", "eTiny_RetailPrice", "btnHelp"}, breakToTiny},
        {{"eSellerLow_Price"}, OptionOn(p.SellerLowPrice)},
        {{"eMate_ScoreRate", "eMate_ScoreFix"}, OptionOn(p.EverySRate)},
        {{"eMate_PrizeFix"}, !OptionOn(p.HideSellorFix)},
        {{"emFix_Per"}, !OptionOn(p.HideSellorRate)},
        {{"eValid_Year"}, OptionOn(p.ViewValid_Date)},
        {{"eSelfDef_No"}, OptionOn(p.SelfDef)},
        {{"eIsAgentSale"}, OptionOn(p.AgentSale)},
        {{"eGen_Name", "eGen_Abbr", "eReagentType_ID", "eReagentType_Name"}, medicine},
        {{"eAuthorize_No"}, medicine || OptionOn(p.ViewAuthorNo)},
        {{"eMediInsure_No", "eSelfPay_Type", "eSelfPay_Rate", "cbIsODC", "eMediKind_ID", "eMediKind_Name"}, medicine},
        {{"eColor_ID", "eColor_Name"}, !OptionOn(p.HideColor)},
        {{"eM_Weight"}, !OptionOn(p.HideWeight)},
        {{"eBar_No"}, OptionOn(p.ScanBar)},
        {{"eCost_Price"}, op.Power_P1},
        {{"eFirst_Price"}, op.Power_P1 && OptionOn(p.ViewFirstPrice)},
        {{"eRetail_Price"}, op.Power_P2},
        {{"eJob_Price"}, op.Power_P3},
        {{"eLowest_Amt"}, op.Power_P4 && OptionOn(p.ViewLowestPrice)},
        {{"eMidType_ID", "eMidType_Name", "btnMidType", "eMidType_IDBtn"}, OptionOn(p.FourDir)},
    };
    // The groups are flattened to one entry per control. No control stands in two rows, so the row
    // order does not affect the result; a control listed twice would take the value of its last
    // row.
    QMap<QString, bool> shown;
    for (const Row& r : rows)
        for (const QString& c : r.controls)
            shown[c] = r.shown;
    return shown;
}

double WorkPrice(double retail, double wholesale, double agio, bool viewInAgio)
{
    // With retail 100, wholesale 80 and a discount of 0.9 the result is 90 when viewInAgio is set
    // and 72 when it is not.
    return (viewInAgio ? retail : wholesale) * agio;
}

// The percentage is a markup on the cost: a cost of 50 and 20 percent give 60.
double RetailByPercent(double cost, double percent) { return cost * (1 + percent / 100); }

// ---- bulk commands ----

namespace {

// Tells whether an item may be deleted. In doubt the answer is no, so the item is kept.
bool goodsFree(const QString& id)
{
    // In edition '1' the items whose code begins with "FW00" are kept whether they are used or
    // not.
    if (SysPara.EditionNo == '1' && id.left(4) == QLatin1String("FW00"))
        return false;
    // Each check is a count that must be "0". A check that cannot be read counts as use, so a
    // database error cannot lead to a deletion.
    for (const TDBVar::InUseCheck& c : DBVar->GoodsInUseChecks(id, QString())) {
        QString n;
        if (!TMVarsSql::GetSqlValue(c.sql, n) || n.trimmed() != QLatin1String("0"))
            return false;
    }
    return true;
}

} // namespace

// where is a whole clause including its keyword, and an empty one selects all goods. Returns the
// number of items put up for deletion, or -1 when the read or the deletion failed.
int DeleteFreeGoods(const QString& where, const QVariantList& values, int* kept)
{
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select Material_ID from aMaterial ") + where, values))
        return -1;
    // The IDs are collected and the query is closed before the in-use checks run their own queries
    // on the database.
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString();
    q.finish();
    SaveBatch batch;
    int inUse = 0;
    for (const QString& id : ids) {
        if (goodsFree(id))
            batch.add(QStringLiteral("delete from aMaterial where Material_ID=?"), {id});
        else
            ++inUse;
    }
    // Set before the deletion runs, so the caller has the number even if the deletion then fails.
    // A null pointer means it is not wanted.
    if (kept)
        *kept = inUse;
    // With nothing free to delete no save is started and the result is 0, which callers treat as
    // success.
    if (!batch.isEmpty() && !TMVarsSql::ExecSaveBatch(batch))
        return -1;
    // The batch holds one statement per item, so its size is the number of items.
    return int(batch.statements().size());
}

namespace {

bool deleteFreeAndTell(const QString& where, const QVariantList& values)
{
    // Only a negative result is a failure. Deleting nothing because everything is in use still
    // returns true, and the message then tells how many items were kept.
    int kept = 0;
    if (DeleteFreeGoods(where, values, &kept) < 0)
        return false;
    if (kept > 0)
        TMVarsMsg::ShowInfo(QStringLiteral("有 ") + QString::number(kept) + QStringLiteral(" 个") + GoodsWord()
                            + QStringLiteral("已被使用，没有删除。"));
    return true;
}

bool askTwice(const QString& question, const QString& warning)
{
    // The second box appears only after a Yes to the first, and both must be confirmed.
    return TMVarsMsg::AskYesNo(question) == IDYES && TMVarsMsg::AskWarning(warning) == IDYES;
}

const char* const kLost = "\r\n注：删除的";

} // namespace

bool DeleteGoodsOfCategory(const QString& big, const QString& mid, const QString& tiny, const QString& path,
                           bool fourDir)
{
    // A false result covers both a declined question and a failed deletion, so the caller cannot
    // tell them apart by it.
    const QString g = GoodsWord();
    if (!askTwice(QStringLiteral("确实要删除 ") + path + QStringLiteral(" 中所有") + g + QStringLiteral("吗？"),
                  QStringLiteral("严重警告！") + path + QStringLiteral(" 下的所有") + g + QStringLiteral("都将被删除，继续吗？")
                      + QString::fromUtf8(kLost) + g + QStringLiteral("信息将永久丢失，不能修复！")))
        return false;
    // Without the four-level catalogue mid is ignored and the big and small category alone select
    // the goods.
    if (fourDir)
        return deleteFreeAndTell(QStringLiteral(" where Material_BigType=? and MidType_ID=? and Material_TinyType=? "),
                                 {big, mid, tiny});
    return deleteFreeAndTell(QStringLiteral(" where Material_BigType=? and Material_TinyType=? "), {big, tiny});
}

bool DeleteAllGoods()
{
    const QString g = GoodsWord();
    if (!askTwice(QStringLiteral("确实要删除字典中所有") + g + QStringLiteral("吗？"),
                  QStringLiteral("严重警告！字典中的所有") + g + QStringLiteral("都将被删除，只保留类代码，继续吗？")
                      + QString::fromUtf8(kLost) + g + QStringLiteral("信息将永久丢失，不能修复！")))
        return false;
    // The empty condition selects the whole goods table; items in use are still kept by
    // DeleteFreeGoods.
    return deleteFreeAndTell(QString(), {});
}

// Each item is updated by a statement of its own, so one failure does not stop the rest. The
// result counts the statements that succeeded, and a number below the size of ids means that some
// failed.
int SetUseFlagFor(const QStringList& ids, QChar flag)
{
    int changed = 0;
    for (int i = 0; i < ids.size(); ++i) {
        if (TMVarsSql::ExecSql(QStringLiteral("update aMaterial set Use_Flag=? where Material_ID=?"), {QString(flag), ids[i]}))
            ++changed;
        // Progress runs from just above 10 up to 100: with three items it shows 40, 70 and 100.
        // The division is not reached for an empty list.
        DBVar->SetBusyPos(int(std::lround(double(i + 1) * 90 / ids.size())) + 10);
    }
    DBVar->EndBusy();
    return changed;
}

// kindFilter is appended behind "where 1=1", so it must be empty or begin with "and".
bool UpdateGoodsAbbreviations(const QString& kindFilter)
{
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select Material_ID,Material_Name,Gen_Name from aMaterial where 1=1 ") + kindFilter))
        return false;
    SaveBatch batch;
    while (q.next()) {
        const QString id = q.value(0).toString();
        // Both abbreviations are computed afresh from the names, so ones typed by hand are
        // overwritten for the selected goods.
        batch.add(QStringLiteral("update aMaterial set M_Abbr=?, Gen_Abbr=? where Material_ID=?"),
                  {TMVarsPinyin::PinyinCode30(q.value(1).toString()), TMVarsPinyin::PinyinCode8(q.value(2).toString()), id});
    }
    q.finish();
    // No matching goods also gives false, the same answer as a failed read or save.
    if (batch.isEmpty())
        return false;
    return TMVarsSql::ExecSaveBatch(batch);
}

} // namespace masterdata
