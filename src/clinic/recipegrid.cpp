/*
 * Holds the keyboard rules and fixed texts of the case record's grids, without touching a window
 * or the database. A typed key is accepted or refused by column and cell text, while Enter is
 * answered with an EnterStep that the caller has to carry out: stay, go to a column, go to the
 * next row, look up a scan, or pick goods or a batch. The phrase lists supply captions,
 * AppendPhrase joins a caption to a memo text without repeating it, and ScanLookupSql gives the
 * text of the goods query.
 */
#include "clinic/recipegrid.h"

#include "core/tmvars_format.h"

namespace clinic {

bool RecipeNumericColumn(RecGrid grid, int col)
{
    switch (grid) {
    case RecGrid::Chinese:
        return col == cncol::UnitNum || col == cncol::DoNum;
    case RecGrid::Western:
        return col == westcol::SumNum || col == westcol::DoNum || col == westcol::Price;
    case RecGrid::Fee:
        return col == feecol::Amount;
    }
    return false;
}

// The checks run from general to special: nothing is typed into the row number column, the goods
// number of a named row is locked, and numeric columns pass the key together with the cell's
// present text to the number check. Other columns take any key.
bool RecipeKeyAccepted(RecGrid grid, int col, QChar key, const QString& text, bool rowNamed)
{
    if (col < 1)
        return false;
    if (col == kGoodsCol && rowNamed)
        return false;
    if (RecipeNumericColumn(grid, col))
        return !TMVarsFormat::IsBadNumKey(key, text);
    return true;
}

// The scan and goods number columns behave alike in the three grids, so they are answered before
// the switch on the grid. An empty quantity or fee amount holds the cursor, so the user cannot
// leave it with Enter until something is entered.
EnterStep RecipeEnterStep(RecGrid grid, int col, const EnterState& s)
{
    const auto to = [](int c) { return EnterStep{EnterAction::Column, c}; };
    const EnterStep stay{EnterAction::Stay, 0};
    const EnterStep next{EnterAction::NextRow, 0};
    // A look-up starts only when the cell holds text and the scan column does not show
    // self-defined numbers; in the other cases the cursor stays.
    if (col == kScanCol)
        return !s.selfNoOnScan && !s.cellEmpty ? EnterStep{EnterAction::ScanLookup, 0} : stay;
    if (col == kGoodsCol)
        return {EnterAction::PickGoods, 0};
    switch (grid) {
    case RecGrid::Chinese:
        switch (col) {
        case cncol::UnitNum:
        case cncol::DoNum:
            // Goes from the dose straight to the usage, passing over the goods total, which is
            // computed and which CellSelectable closes to the user.
            return s.cellEmpty ? stay : to(cncol::Usage);
        case cncol::Usage:
            return to(cncol::Price);
        case cncol::Price:
            // With preRePrice an empty price asks for a batch and a filled one leads to the
            // remark. Without it a filled price ends the row, so Enter passes the remark by, and
            // an empty one holds the cursor.
            if (s.preRePrice)
                return s.cellEmpty ? EnterStep{EnterAction::PickBatch, 0} : to(cncol::Remark);
            return s.cellEmpty ? stay : next;
        case cncol::Remark:
            return next;
        default:
            return to(col + 1);
        }
    case RecGrid::Western:
        switch (col) {
        case westcol::Price:
            // Unlike the Chinese grid, an empty price here leads to picking a batch whatever
            // preRePrice says.
            return s.cellEmpty ? EnterStep{EnterAction::PickBatch, 0} : to(westcol::Remark);
        case westcol::SumNum:
            return s.cellEmpty ? stay : to(westcol::DoNum);
        case westcol::Remark:
            return next;
        default:
            // Columns without a rule of their own step one to the right: from the single dose (6)
            // to its unit (7), then the usage (8) and the price (9), where the rule above takes
            // over.
            return to(col + 1);
        }
    case RecGrid::Fee:
        switch (col) {
        case feecol::Amount:
            return s.cellEmpty ? stay : next;
        case feecol::Remark:
            return next;
        default:
            return to(col + 1);
        }
    }
    return stay;
}

// Gives the first cell left to the user once the goods are known: the dose, the total quantity or
// the fee amount.
int RecipeColumnAfterPick(RecGrid grid)
{
    switch (grid) {
    case RecGrid::Chinese:
        return cncol::UnitNum;
    case RecGrid::Western:
        return westcol::SumNum;
    case RecGrid::Fee:
        return feecol::Amount;
    }
    return kGoodsCol;
}

QString AppendPhrase(const QString& memo, const QString& caption, bool abbreviation)
{
    if (abbreviation) {
        // Keeps the part before the first space, so "B.i.d. 每日2次" adds "B.i.d. " to the memo. The
        // space is part of the search as well as the separator, so picking the same caption twice
        // adds it once.
        const QString abbr = caption.section(QLatin1Char(' '), 0, 0);
        if (memo.contains(abbr + QLatin1Char(' ')))
            return memo;
        return memo + abbr + QLatin1Char(' ');
    }
    if (memo.contains(caption))
        return memo;
    return memo + caption + QLatin1Char(' ');
}

const QStringList& BodyCheckPhrases()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid;
    // the other phrase lists work the same way. The gaps inside the brackets belong to the phrase
    // and leave room for the measured value.
    static const QStringList l{"体温(   ℃)",      "血压(  /  mmHg)", "血糖(   mmol/L)", "心率(  次/分)",
                               "呼吸(  次/分)",   "脉搏(  次/分)",   "体温(   ℃),血压(  /  mmHg),(  次/分)"};
    return l;
}

const QStringList& DrugHisPhrases()
{
    static const QStringList l{"无", "有"};
    return l;
}

const QStringList& CureViewPhrases()
{
    static const QStringList l{"留院观察", "到上级医院治疗"};
    return l;
}

const QStringList& AdvicePhrases()
{
    static const QStringList l{"忌食硬固,油煎,生冷等食物", "忌食用醋和生冷食物", "忌食用茶叶、萝卜",
                               "忌食用辛辣香燥油炸食物",   "忌食辣",             "忌食牛羊鱼蟹等食物",
                               "忌食胡椒辛辣酒等",         "忌食油腻厚味",       "忌食生冷食物",
                               "忌食发物",                 "忌食粘滑,油腻等食物", "忌食苋菜,有荆芥时忌食水产动物,有蜂蜜忌",
                               "禁止房事",                 "多喝开水",           "低盐饮食"};
    return l;
}

const QStringList& CnUsagePhrases()
{
    static const QStringList l{"水煎服",   "不宜久煎,温服", "水煎冲服牛黄丸", "须久煎微温服", "煎数沸微温服",
                               "煎服",     "作丸内服",      "加地骨煎服",     "作汤或丸内服", "水冲服"};
    return l;
}

const QStringList& WestUsagePhrases()
{
    // Each entry is an abbreviation, one space and its meaning. AppendPhrase cuts at the first
    // space when asked for the abbreviation, so a new entry must not have a space inside the
    // abbreviation.
    static const QStringList l{"B.i.d. 每日2次",   "T.i.d. 每日3次",      "Q.d. 每日1次",         "Q.i.d. 每日4次",
                               "h.s. 睡时",        "q.o.d. 隔日一次",     "q.2d. 每2日一次",      "q.h. 每小时一次",
                               "q.m.(o.m.) 每晨",  "q.n.(o.n.) 每晚",     "a.c. 饭前",            "p.c. 饭后",
                               "a.m. 上午",        "p.m. 下午",           "p.r.n. 必要时(重复数次)", "s.o.s. 需用时(1次)",
                               "stst. 立即",       "cito. 急速地",        "q.4.h. 每四小时一次",  "i.d. 皮内注射",
                               "i.h. 皮下注射",    "i.v.gtt. 静脉滴注",   "i.m. 肌内注射",        "i.v. 静脉注射",
                               "p.o. 口服",        "us.int 内服",         "us.ext 外用",          "pro.o. 眼用"};
    return l;
}

const QStringList& FolkNames()
{
    static const QStringList l{
        "汉族",   "蒙古族", "回族",     "藏族",   "维吾尔族", "苗族",   "彝族",   "壮族",     "布依族",   "朝鲜族",
        "满族",   "侗族",   "瑶族",     "白族",   "土家族",   "哈尼族", "哈萨克族", "傣族",   "黎族",     "傈僳族",
        "佤族",   "畲族",   "高山族",   "拉祜族", "水族",     "东乡族", "纳西族", "景颇族",   "柯尔克孜族", "土族",
        "达斡尔族", "仫佬族", "羌族",   "布朗族", "撒拉族",   "毛难族", "仡佬族", "锡伯族",   "阿昌族",   "普米族",
        "塔吉克族", "怒族", "乌孜别克族", "俄罗斯族", "鄂温克族", "崩龙族", "保安族", "裕固族", "京族",   "塔塔尔族",
        "独龙族", "鄂伦春族", "赫哲族", "门巴族", "珞巴族",   "基诺族", "其他",   "外国血统"};
    return l;
}

QString ScanLookupSql(bool selfNoOnScan)
{
    // Only the column name varies, and it comes from two fixed texts; the scanned number stays a
    // placeholder that the caller has to bind.
    return QStringLiteral("select Material_ID,Material_Name,MaterialUnit_Name,Material_Pattern,Color_Name,Create_Addr,"
                          "Retail_Price,Job_Price from V_aMaterial where ")
           + (selfNoOnScan ? QStringLiteral("SelfDef_No") : QStringLiteral("Bar_No")) + QStringLiteral(" = ?");
}

} // namespace clinic
