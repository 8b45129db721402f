/*
 * Builds and shows the pick lists for code tables. Functions ending in PickSpec put together the
 * query, columns and search settings without showing anything; those starting with Pick pass such
 * a spec to ShowPick and return the chosen row. Plain lists come from the rows of codeDefs, found
 * by name in CodePickSpec; stores, small classes and cities also depend on a PickEnv.
 * CodeTablePickSpec is the way in by database table name and reuses the same builders. Conditions
 * are spliced into the SQL as text, so callers pass complete fragments with their values already
 * quoted.
 */
#include "shared/pickers/codepickers.h"

#include "shared/pickers/partnerpickers.h"
#include "core/tsqllang.h"

namespace shared {

namespace {

// One row of the picker table. The rows below are filled in by position, so a new member must not
// shift the others.
struct CodeDef {
    const char* name;
    // Goes into the spec together with kind; the rows with false leave kind empty.
    bool ex;
    const char* kind;
    // Ends in "where 1=1 " when an order part follows, so that a condition starting with " and"
    // can be added, or none at all.
    const char* table;  // table part
    // Empty text differs from nullptr: PickMateGroupName has "" and still takes a condition, while
    // PickColor has nullptr and drops it.
    const char* order;  // order part; nullptr when the table part is the whole text (no condition)
    // Paired with captions by position, so both lists need the same length.
    QStringList fields;
    QStringList captions;
    // Counted from 1 through fields: 3 in PickStore is StorePos_Abbr, 2 in PickMidType is
    // MidType_Name.
    int searchCol;
    // Whether the caller's text becomes the picker's initial text; when false the text is dropped.
    bool textStarts;
};

const QList<CodeDef>& codeDefs()
{
    // Built once, on the first call, so the returned reference stays good for later callers.
    static const QList<CodeDef> defs{
        {"PickAmtMode", true, "cAmtMode", " select * from cAmtMode where 1=1 ", " order by AmtMode_ID",
         {"AmtMode_ID", "AmtMode_Name"}, {"编号", "付款方式"}, 1, false},
        {"PickBizType", true, "coBizType", " select * from coBizType where 1=1 ", " order by oBizType_ID",
         {"oBizType_ID", "oBizType_Name"}, {"编号", "业务类型"}, 1, false},
        {"PickOutBillType", false, "", " select * from coBillType where 1=1 ", " order by oBillType_ID",
         {"oBillType_ID", "oBillType_Name"}, {"编号", "单据种类"}, 1, false},
        {"PickInBillType", false, "", " select * from ciBillType where 1=1 ", " order by iBillType_ID",
         {"iBillType_ID", "iBillType_Name"}, {"编号", "单据种类"}, 1, false},
        {"PickTrafficMode", true, "cTrafficMode", " select * from cTrafficMode where 1=1 ", " order by TrafficMode_ID",
         {"TrafficMode_ID", "TrafficMode_Name"}, {"编号", "运输方式"}, 1, false},
        {"PickCardType", true, "cCardType", " select * from cCardType where 1=1 ", " order by CardType_ID",
         {"CardType_ID", "CardType_Name"}, {"编号", "卡 别"}, 1, true},
        {"PickReagentType", true, "cReagentType", " select * from cReagentType where 1=1 ", " order by ReagentType_ID",
         {"ReagentType_ID", "ReagentType_Name"}, {"编号", "剂 型"}, 1, false},
        {"PickStore", true, "aStorePos", " select * from V_aStorePos  where 1=1 ", " order by StorePos_ID",
         {"StorePos_ID", "StorePos_Name", "StorePos_Abbr"}, {"仓库编号", "仓 库", "简码"}, 3, false},
        {"PickColor", true, "cColor", " select * from cColor where 1=1  order by Color_ID", nullptr,
         {"Color_ID", "Color_Name"}, {"编号", "颜 色"}, 1, true},
        {"PickMateKind", true, "cMateKind", " select * from cMateKind where 1=1 ", " order by MateKind_ID ",
         {"MateKind_ID", "MateKind_Name"}, {"编号", "商品分类"}, 1, true},
        {"PickSelfDefKind", true, "cSelfDefKind", " select * from cSelfDefKind where 1=1 ", " order by SelfDefKind_ID ",
         {"SelfDefKind_ID", "SelfDefKind_Name"}, {"编号", "自设分类"}, 1, true},
        {"PickMediKind", true, "cMediKind", " select * from cMediKind where 1=1 ", " order by MediKind_ID ",
         {"MediKind_ID", "MediKind_Name"}, {"编号", "药品分类"}, 1, true},
        {"PickMateGroupName", true, "aMateGroup", " select distinct MateGroup_Name from aMateGroup where 1=1 ", "",
         {"MateGroup_Name"}, {" 组名称 "}, 1, true},
        {"PickClientType", true, "cClientType", " select ClientType_ID,ClientType_Name from cClientType where 1=1 ",
         " order by ClientType_ID", {"ClientType_ID", "ClientType_Name"}, {"客户类别编号", "客户类别"}, 1, true},
        {"PickCertifiType", false, "", " select CertifiType_ID,CertifiType_Name from cCertifiType where 1=1 ",
         " order by CertifiType_ID", {"CertifiType_ID", "CertifiType_Name"}, {"编号", "证件类型"}, 1, true},
        {"PickSupplyType", true, "cSupplyType", " select * from cSupplyType where 1=1 ", " order by SupplyType_ID",
         {"SupplyType_ID", "SupplyType_Name"}, {"供应商类别编号", "供应商类别"}, 1, true},
        {"PickMaterialUnit", true, "cMaterialUnit", " select * from cMaterialUnit where 1=1 ", " order by MaterialUnit_ID",
         {"MaterialUnit_ID", "MaterialUnit_Name"}, {"编号", "单位"}, 1, true},
        {"PickPayType", true, "cPayType", " select * from cPayType where 1=1 ", " order by PayType_ID ",
         {"PayType_ID", "PayType_Name"}, {"支出类型编号", "支出类型"}, 1, true},
        {"PickEarnType", true, "cEarnType", " select * from cEarnType where 1=1 order by EarnType_ID ", nullptr,
         {"EarnType_ID", "EarnType_Name"}, {"收入类型编号", "收入类型"}, 1, true},
        {"PickBigType", false, "",
         " select MaterialBigType_ID,MaterialBigType_Name from cMaterialBigType where 1=1 ", " order by MaterialBigType_ID ",
         {"MaterialBigType_ID", "MaterialBigType_Name"}, {"大类编号", "大类"}, 1, true},
        {"PickMidType", false, "", " select * from V_cMidType where 1=1 ", " order by MidType_ID ",
         {"MidType_ID", "MidType_Name", "MaterialBigType_ID", "MaterialBigType_Name"},
         {"中类编号", "中　类", "大类编号", "大　类"}, 2, true},
    };
    return defs;
}

// A name without a row opens no window and gives a default PickedRow.
PickedRow showCode(const char* name, const QString& text, const QString& condition)
{
    const std::optional<PickSpec> s = CodePickSpec(QLatin1String(name), text, condition);
    return s ? ShowPick(*s) : PickedRow();
}

} // namespace

// The sql is used whole, so it must already hold its where and order parts. ex, kind and searchCol
// keep the PickSpec defaults, as they do in the next two builders.
PickSpec IdNamePickSpec(const QString& sql, const QString& keyField, const QString& nameField,
                        const QString& keyCaption, const QString& nameCaption, const QString& text)
{
    PickSpec s;
    s.sql = sql;
    s.fields = QStringList{keyField, nameField};
    s.captions = QStringList{keyCaption, nameCaption};
    s.initText = text;
    return s;
}

// Extra fields and captions are cut off after the third; a shorter list is taken as it is.
PickSpec IdName3PickSpec(const QString& sql, const QStringList& fields, const QStringList& captions,
                         const QString& text)
{
    PickSpec s;
    s.sql = sql;
    s.fields = fields.mid(0, 3);
    s.captions = captions.mid(0, 3);
    s.initText = text;
    return s;
}

PickSpec By4ColsPickSpec(const QString& sql, const QString& text, const QStringList& captions,
                         const QStringList& fields)
{
    PickSpec s;
    s.sql = sql;
    s.fields = fields.mid(0, 4);
    s.captions = captions.mid(0, 4);
    s.initText = text;
    return s;
}

PickedRow PickIdName(const QString& sql, const QString& keyField, const QString& nameField, const QString& keyCaption,
                const QString& nameCaption, const QString& text)
{
    return ShowPick(IdNamePickSpec(sql, keyField, nameField, keyCaption, nameCaption, text));
}

PickedRow PickIdName3(const QString& sql, const QString& field1, const QString& field2, const QString& field3,
                 const QString& caption1, const QString& caption2, const QString& caption3, const QString& text)
{
    return ShowPick(IdName3PickSpec(sql, {field1, field2, field3}, {caption1, caption2, caption3}, text));
}

// The key field names the first column, which is also the one searched.
PickedRow PickBy4Cols(const QString& sql, const QString&, const QString& text, const QStringList& captions,
                 const QStringList& fields)
{
    return ShowPick(By4ColsPickSpec(sql, text, captions, fields));
}

// Finds the row by a linear, case-sensitive search and copies it into a fresh spec; nullopt means
// the name is unknown.
std::optional<PickSpec> CodePickSpec(const QString& picker, const QString& text, const QString& condition)
{
    for (const CodeDef& d : codeDefs()) {
        if (picker != QLatin1String(d.name))
            continue;
        PickSpec s;
        s.ex = d.ex;
        s.kind = QString::fromUtf8(d.kind);
        // For PickAmtMode, the condition " and AmtMode_ID<>'9'" gives " select * from cAmtMode
        // where 1=1  and AmtMode_ID<>'9' order by AmtMode_ID". A row without an order part has its
        // order by inside table, where an appended condition would land after it and break the
        // SQL, so the condition is left out.
        s.sql = d.order ? QString::fromUtf8(d.table) + condition + QString::fromUtf8(d.order) : QString::fromUtf8(d.table);
        s.fields = d.fields;
        s.captions = d.captions;
        s.searchCol = d.searchCol;
        // With the text 01, PickColor gets it as initText while PickBizType leaves initText at its
        // default.
        if (d.textStarts)
            s.initText = text;
        return s;
    }
    return std::nullopt;
}

// Lists the rows in table order. Pickers with builders of their own, such as PickCity and
// PickTinyType, aren't among them, whereas PickStore is.
QStringList CodePickerNames()
{
    QStringList names;
    for (const CodeDef& d : codeDefs())
        names << QLatin1String(d.name);
    return names;
}

PickSpec StorePickSpec(const PickEnv& env, const QString& condition)
{
    QString cond = condition;
    // Keeps the store with the ID -1 out of the list.
    if (env.hideFWItem == QLatin1String("Y"))
        cond += QStringLiteral(" and StorePos_ID<>'-1' ");
    // The dereference relies on the PickStore row being in codeDefs; renaming that row would leave
    // the optional empty here. The text is passed empty since that row has textStarts false.
    return *CodePickSpec(QStringLiteral("PickStore"), QString(), cond);
}

// Whether the middle class appears is settled by env.fourDir. The condition goes in ahead of the
// order by in both layouts, so it applies to either.
PickSpec TinyTypePickSpec(const PickEnv& env, const QString& text, const QString& condition)
{
    const QString head = QStringLiteral(" select * from V_cMaterialTinyType where 1=1 ") + condition;
    // With four levels a small code is told apart by its middle class too, so that class is shown
    // and takes part in the sort between the big and small codes; otherwise four columns and a
    // two-part sort do.
    if (env.fourDir == QLatin1String("Y")) {
        PickSpec s;
        s.sql = head + QStringLiteral(" order by MaterialBigType_ID,MidType_ID,MaterialTinyType_ID ");
        s.fields = QStringList{"MaterialTinyType_ID", "MaterialTinyType_Name", "MaterialBigType_ID",
                               "MaterialBigType_Name", "MidType_ID", "MidType_Name"};
        s.captions = QStringList{"小类编号", "小 类", "大类编号", "大 类", "中类编号", "中 类"};
        s.initText = text;
        return s;
    }
    return By4ColsPickSpec(head + QStringLiteral(" order by MaterialBigType_ID,MaterialTinyType_ID "), text,
                           {"小类编号", "小类", "大类编号", "大类"},
                           {"MaterialTinyType_ID", "MaterialTinyType_Name", "MaterialBigType_ID", "MaterialBigType_Name"});
}

// A blank provinceId leaves the clause out and lists the cities of all provinces.
PickSpec CityPickSpec(const PickEnv& env, const QString& provinceId)
{
    PickSpec s;
    s.sql = QStringLiteral(" select * from V_cCity where 1=1 ");
    if (!provinceId.trimmed().isEmpty())
        s.sql += QStringLiteral(" and Province_ID = ") + env.quote(provinceId) + QStringLiteral("  ");
    s.sql += QStringLiteral(" order by City_ID ");
    s.fields = QStringList{"City_ID", "City_Name", "Province_ID", "Province_Name", "City_Abbr"};
    s.captions = QStringList{"城市编号", "城 市", "省份编号", "省 份", "城市简码"};
    // The fifth entry of fields, City_Abbr.
    s.searchCol = 5;
    return s;
}

// Chooses a builder by exact table name, case included. The supplier, client, city, cComUnit,
// cProvince and store branches make no use of text; the others start the picker from it.
std::optional<PickSpec> CodeTablePickSpec(const PickEnv& env, const QString& text, const QString& tableName)
{
    const QString& t = tableName;
    // For tables that need two columns and no condition. cMetier, for instance, becomes " select *
    // from cMetier  where 1=1  order by Metier_ID". text can be captured by reference because the
    // lambda doesn't outlive this call.
    auto idName = [&text](const char* table, const char* key, const char* name, const char* keyCap,
                          const char* nameCap, const char* order) {
        return IdNamePickSpec(QStringLiteral(" select * from ") + QLatin1String(table) + QStringLiteral("  where 1=1 ")
                                  + QLatin1String(order),
                              QLatin1String(key), QLatin1String(name), QString::fromUtf8(keyCap),
                              QString::fromUtf8(nameCap), text);
    };
    // unitCondition comes from the environment, so the supplier, client and store lists are
    // narrowed by it rather than by anything the caller passes.
    if (t == QLatin1String("cSupplierCom"))
        return SupplierPickSpec(env, SupplierList::Normal, env.unitCondition());
    if (t == QLatin1String("aClient"))
        return ClientPickSpec(env, ClientList::Normal, env.unitCondition());
    if (t == QLatin1String("cProductType"))
        return idName("cProductType", "ProductType_ID", "ProductType_Name", "产品型号", "产品型号",
                      " order by ProductType_ID ");
    // The condition is empty: no big class limits the list here, unlike in ClassBoxes::pickTiny.
    if (t == QLatin1String("cMaterialTinyType"))
        return TinyTypePickSpec(env, text, QString());
    if (t == QLatin1String("cCity"))
        return CityPickSpec(env, QString());
    if (t == QLatin1String("cMaterialUnit"))
        return CodePickSpec(QStringLiteral("PickMaterialUnit"), text, QString());
    if (t == QLatin1String("cComUnit"))
        return ComUnitPickSpec(QString());
    if (t == QLatin1String("cProvince")) {
        PickSpec s;
        s.sql = QStringLiteral(" select Province_ID,Province_Abbr,Province_Name from cProvince  where 1=1  order by Province_ID");
        s.fields = QStringList{"Province_ID", "Province_Name", "Province_Abbr"};
        s.captions = QStringList{"省份编号", "省份名称", "简码"};
        // Counts through fields, where Province_Abbr is third, though the select list has it
        // second.
        s.searchCol = 3;
        return s;
    }
    // Both names lead to the PickStore row, which reads V_aStorePos even when aStorePos is asked
    // for.
    if (t == QLatin1String("V_aStorePos") || t == QLatin1String("aStorePos"))
        return StorePickSpec(env, env.unitCondition());
    if (t == QLatin1String("cEnrollment"))
        return idName("cEnrollment", "Enrollment_ID", "Enrollment_Name", "入会情况编号", "入会情况", " order by Enrollment_ID");
    if (t == QLatin1String("cEduDegree"))
        return idName("cEduDegree", "EduDegree_ID", "EduDegree_Name", "教育程度编号", "教育程度", " order by EduDegree_ID");
    if (t == QLatin1String("cMetier"))
        return idName("cMetier", "Metier_ID", "Metier_Name", "职业编号", "职业名称", " order by Metier_ID");
    if (t == QLatin1String("cFamilyStructrue"))
        return idName("cFamilyStructrue", "FamilyStructrue_ID", "FamilyStructrue_Name", "家庭结构编号", "家庭结构",
                      " order by FamilyStructrue_ID");
    if (t == QLatin1String("cFamilyMInclude"))
        return idName("cFamilyMInclude", "FamilyMInclude_ID", "FamilyMInclude_Name", "家庭月收入编号", "家庭月收入",
                      " order by FamilyMInclude_ID");
    if (t == QLatin1String("cClientType"))
        return CodePickSpec(QStringLiteral("PickClientType"), text, QString());
    if (t == QLatin1String("cCertifiType"))
        return CodePickSpec(QStringLiteral("PickCertifiType"), text, QString());
    // An unknown table name isn't treated as an error: PickCodeTable then returns a default row
    // without opening a window.
    return std::nullopt;
}

// Thin openers over showCode. The literal must match a row name in codeDefs exactly; a slip
// compiles and then opens nothing.
PickedRow PickAmtMode(const QString& text, const QString& condition) { return showCode("PickAmtMode", text, condition); }
PickedRow PickBizType(const QString& text, const QString& condition) { return showCode("PickBizType", text, condition); }
PickedRow PickOutBillType(const QString& text, const QString& condition) { return showCode("PickOutBillType", text, condition); }
PickedRow PickInBillType(const QString& text, const QString& condition) { return showCode("PickInBillType", text, condition); }
PickedRow PickTrafficMode(const QString& text, const QString& condition) { return showCode("PickTrafficMode", text, condition); }
PickedRow PickCardType(const QString& text, const QString& condition) { return showCode("PickCardType", text, condition); }
PickedRow PickReagentType(const QString& text, const QString& condition) { return showCode("PickReagentType", text, condition); }
// Takes no condition, because its row has no order part and CodePickSpec would ignore one;
// PickEarnType is the same.
PickedRow PickColor(const QString& text) { return showCode("PickColor", text, QString()); }
PickedRow PickMateKind(const QString& text, const QString& condition) { return showCode("PickMateKind", text, condition); }
PickedRow PickSelfDefKind(const QString& text, const QString& condition) { return showCode("PickSelfDefKind", text, condition); }
PickedRow PickMediKind(const QString& text, const QString& condition) { return showCode("PickMediKind", text, condition); }
PickedRow PickMateGroupName(const QString& text, const QString& condition) { return showCode("PickMateGroupName", text, condition); }
PickedRow PickClientType(const QString& text, const QString& condition) { return showCode("PickClientType", text, condition); }
PickedRow PickCertifiType(const QString& text, const QString& condition) { return showCode("PickCertifiType", text, condition); }
PickedRow PickSupplyType(const QString& text, const QString& condition) { return showCode("PickSupplyType", text, condition); }
PickedRow PickMaterialUnit(const QString& text, const QString& condition) { return showCode("PickMaterialUnit", text, condition); }
PickedRow PickPayType(const QString& text, const QString& condition) { return showCode("PickPayType", text, condition); }
PickedRow PickEarnType(const QString& text) { return showCode("PickEarnType", text, QString()); }
PickedRow PickBigType(const QString& text, const QString& condition) { return showCode("PickBigType", text, condition); }
PickedRow PickMidType(const QString& text, const QString& condition) { return showCode("PickMidType", text, condition); }
PickedRow PickMidTypeOf(const QString& bigType, const QString& text)
{
    // The clause is added whatever bigType holds, so an empty code doesn't mean all big classes,
    // as a blank province does in PickCity.
    return PickMidType(text, QStringLiteral(" and MaterialBigType_ID=") + SQLLang.Quote(bigType) + QLatin1Char(' '));
}

// The text is left unnamed, as the store list doesn't start from one.
PickedRow PickStore(const QString&, const QString& condition) { return ShowPick(StorePickSpec(CurrentPickEnv(), condition)); }

PickedRow PickTinyType(const QString& text, const QString& condition)
{
    // The environment is fetched at each opening, so the layout follows the fourDir that
    // CurrentPickEnv reports then.
    return ShowPick(TinyTypePickSpec(CurrentPickEnv(), text, condition));
}

// The second argument is ignored; the province is what narrows the list.
PickedRow PickCity(const QString& provinceId, const QString&) { return ShowPick(CityPickSpec(CurrentPickEnv(), provinceId)); }

PickedRow PickCodeTable(const QString& text, const QString& tableName)
{
    // The client list applies the operator's browse restrictions.
    const PickEnv env = CurrentPickEnv(tableName == QLatin1String("aClient")
                                           ? QStringList{QStringLiteral("XC"), QStringLiteral("XE")}
                                           : QStringList{});
    const std::optional<PickSpec> s = CodeTablePickSpec(env, text, tableName);
    return s ? ShowPick(*s) : PickedRow();
}

} // namespace shared
