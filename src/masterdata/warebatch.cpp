/*
 * Describes, checks, recalculates and saves a table of new goods or service items held as text,
 * one item per row from row 1 on. A snapshot of the system options and operator powers decides
 * which columns show, and the check takes its limits, headings and questions from that same column
 * list. The caller's table is replaced only after a successful save. Within the save, codes are
 * assigned first, then unit, colour and dosage form names become ids, and one batch of inserts
 * runs last. The WareCol numbers tie these steps together: column list, checks and insert values
 * all address cells by them.
 */
#include "masterdata/warebatch.h"

#include <QHash>
#include <memory>

#include "core/gbk.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_ondemand.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "masterdata/goodsrules.h"

namespace masterdata {

using shared::BatchCheckSpec;
using shared::BatchColumn;
using shared::BatchRole;
using shared::BatchTable;
namespace C = WareCol;

namespace {

// limit counts GBK bytes, not characters, and limitName is the word the too-long message uses. The
// length check reads both only for columns in kWareLimitOrder, so the 0 given to other columns
// does not mean that they must be empty.
BatchColumn wareColumn(const QString& title, const char* db, BatchRole role, int limit, const QString& limitName, bool visible)
{
    BatchColumn c;
    c.title = title, c.dbColumn = QString::fromLatin1(db), c.role = role;
    c.limit = limit, c.limitName = limitName, c.visible = visible;
    return c;
}

// The test for a row in use: a name of nothing but spaces counts as none. Recalculation, column
// filling, numbering and saving all skip rows that fail it, so they must keep using the same test.
bool wareNamed(const BatchTable& t, int row) { return !t.at(row, C::Name).trimmed().isEmpty(); }

// The number cells in the order the check reads them, with their messages.
struct WareNumberCell {
    int col;
    const char* message;
};
// The first entry that fails is the one reported, so the order here decides which message the user
// sees when several cells of a row are wrong.
const WareNumberCell kWareNumberCells[] = {
    {C::Cost, "进货价录入错误！"},        {C::Retail, "零售价录入错误！"},       {C::Job, "批发价录入错误！"},
    {C::LowestNum, "库存报警下限录入错误！"}, {C::TopNum, "库存报警上限录入错误！"}, {C::Weight, "重量录入错误！"},
    {C::FixPer, "提成%录入错误！"},         {C::PrizeFix, "固定提成录入错误！"},   {C::ScoreRate, "积分比率录入错误！"},
    {C::ScoreFix, "固定积分录入错误！"},     {C::SellerLow, "提成底价录入错误！"},  {C::FirstPrice, "首批进价录入错误！"},
    {C::Lowest, "最低售价录入错误！"},       {C::Valid, "有效期(月)录入错误！"},  {C::MidPack, "中包装数量录入错误！"},
    {C::Pack, "小包装数量录入错误！"},       {C::DefNum, "默认出库数量录入错误！"}, {C::SelfPayRate, "自付百分比录入错误！"},
};

// The columns whose length is checked, in the order their faults are reported. A column added here
// needs a limit and a limitName in WareBatchColumns, since a limit of 0 would reject any text in
// it.
const int kWareLimitOrder[] = {C::Name,   C::Unit,     C::Color,  C::Reagent, C::Pattern, C::Origin,
                               C::WareNo, C::Bar,      C::GenName, C::AuthorNo, C::RegMark, C::SelfDef,
                               C::MediNo, C::CertDate, C::SelfPayType, C::Remark};

double wareNum(const BatchTable& t, int row, int col) { return TMVarsFormat::SafeStrToFloat(t.at(row, col)); }

// One of the three questions: 1 "是", 2 "全是", anything else "否".
int askWareQuestion(const BatchTable& t, int row, const QString& what)
{
    return TMVarsMsg::ShowMsgBox3(QStringLiteral("警告"),
                                  t.at(row, C::Name).trimmed() + QLatin1Char(' ') + t.at(row, C::Pattern) + what,
                                  QStringLiteral("是&Y"), QStringLiteral("全是&A"), QStringLiteral("否&N"));
}

} // namespace

// Takes a copy of the settings, so columns, checks and save agree with each other as long as they
// are handed the same object, even if an option changes in between. The goods and origin words
// keep their defaults when the setting is blank.
WareBatchOptions WareBatchOptions::current(bool service)
{
    WareBatchOptions o;
    const TSysPara& p = SysPara;
    if (!p.GoodsTitle.trimmed().isEmpty())
        o.goodsWord = p.GoodsTitle.trimmed();
    if (!p.OriginTitle.trimmed().isEmpty())
        o.originWord = p.OriginTitle;
    o.service = service;
    o.fourDir = OptionOn(p.FourDir);
    o.createAddr = OptionOn(p.ViewCreate_Addr);
    o.hideColor = OptionOn(p.HideColor);
    o.scanBar = OptionOn(p.ScanBar);
    o.medicine = IsMedicineEdition(p.EditionNo);
    o.authorNo = OptionOn(p.ViewAuthorNo);
    o.firstPrice = OptionOn(p.ViewFirstPrice);
    o.lowestPrice = OptionOn(p.ViewLowestPrice);
    o.hideWeight = OptionOn(p.HideWeight);
    o.breakToTiny = OptionOn(p.BreakToTiny);
    o.pack = OptionOn(p.ViewPack);
    o.validDate = OptionOn(p.ViewValid_Date);
    o.hideDefOut = OptionOn(p.HideDefOutNum);
    o.viewInAgio = OptionOn(p.ViewInAgio);
    o.inIsJobAgio = OptionOn(p.InIsJobAgio);
    o.perRetail = OptionOn(p.PerRetailPrice);
    o.selfDef = OptionOn(p.SelfDef);
    o.hideSellorRate = OptionOn(p.HideSellorRate);
    o.hideSellorFix = OptionOn(p.HideSellorFix);
    o.everySRate = OptionOn(p.EverySRate);
    o.sellerLowPrice = OptionOn(p.SellerLowPrice);
    o.p1 = CurOperator.Power_P1;
    o.p2 = CurOperator.Power_P2;
    o.p3 = CurOperator.Power_P3;
    o.p4 = CurOperator.Power_P4;
    return o;
}

// Price columns depend on the operator as well as on options: p1 opens the cost prices, p2 the
// retail price, p3 the wholesale price and p4 the lowest price. Hidden columns stay in the list,
// so a column's index does not change with the options.
QVector<BatchColumn> WareBatchColumns(const WareBatchOptions& o)
{
    using R = BatchRole;
    const QString g = o.goodsWord;
    // Either discount option shows both the discount and the discounted price; which price the
    // discount applies to is settled in RecalcWarePrices.
    const bool agio = o.viewInAgio || o.inIsJobAgio;
    // The position in this list is the WareCol index, so an entry can't be inserted or moved
    // without changing those constants and the bare numbers in the service branch below. Units,
    // colours and dosage forms take two entries each: a hidden id that has the database column,
    // then the visible name, which has none because only the id is stored.
    QVector<BatchColumn> c{
        wareColumn(QString(), "", R::Plain, 0, QString(), true),
        wareColumn(g + QStringLiteral("编号"), "Material_ID", R::Record, 0, QString(), false),
        wareColumn(g + QStringLiteral("名称"), "Material_Name", R::Key, 120, g + QStringLiteral("名称"), true),
        wareColumn(QStringLiteral("规格型号"), "Material_Pattern", R::Plain, 60, QStringLiteral("规格型号"), true),
        wareColumn(QStringLiteral("单位编号"), "Material_Unit", R::CodeId, 0, QString(), false),
        wareColumn(QStringLiteral("单位"), "", R::CodeName, 12, QStringLiteral("单位"), true),
        wareColumn(o.originWord, "Create_Addr", R::Plain, 60, QStringLiteral("产地"), o.createAddr),
        wareColumn(QStringLiteral("颜色编号"), "Color_ID", R::CodeId, 0, QString(), false),
        wareColumn(QStringLiteral("颜色"), "", R::CodeName, 10, QStringLiteral("颜色"), !o.hideColor),
        wareColumn(QStringLiteral("条码号"), "Bar_No", R::Plain, 30, QStringLiteral("条码号"), o.scanBar),
        wareColumn(QStringLiteral("通用名称"), "Gen_Name", R::Plain, 60, QStringLiteral("通用名称"), o.medicine),
        wareColumn(QStringLiteral("批准文号"), "Authorize_No", R::Plain, 300, QStringLiteral("批准文号"), o.medicine || o.authorNo),
        wareColumn(QStringLiteral("剂型编号"), "ReagentType_ID", R::CodeId, 0, QString(), false),
        wareColumn(QStringLiteral("剂型"), "", R::CodeName, 20, QStringLiteral("剂型"), o.medicine),
        wareColumn(QStringLiteral("注册商标"), "Reg_Mark", R::Plain, 50, QStringLiteral("注册商标"), true),
        wareColumn(QStringLiteral("柜组/货位"), "Ware_No", R::Plain, 20, QStringLiteral("货位"), true),
        wareColumn(QStringLiteral("首批进价"), "First_Price", R::Decimal, 0, QString(), o.firstPrice && o.p1),
        wareColumn(QStringLiteral("进货价"), "Cost_Price", R::Decimal, 0, QString(), o.p1),
        wareColumn(o.service ? QStringLiteral("服务费") : QStringLiteral("零售价"), "Retail_Price", R::Decimal, 0, QString(), o.p2),
        wareColumn(QStringLiteral("批发价"), "Job_Price", R::Decimal, 0, QString(), o.p3),
        wareColumn(QStringLiteral("最低售价"), "Lowest_Amt", R::Decimal, 0, QString(), o.lowestPrice && o.p4),
        wareColumn(QStringLiteral("库存报警下限"), "Lowest_Num", R::Decimal, 0, QString(), true),
        wareColumn(QStringLiteral("库存报警上限"), "Top_Num", R::Decimal, 0, QString(), true),
        wareColumn(QStringLiteral("重量(kg)"), "M_Weight", R::Decimal, 0, QString(), !o.hideWeight),
        wareColumn(QStringLiteral("小包装数"), "Pack_Num", R::Decimal, 0, QString(), o.breakToTiny),
        wareColumn(QStringLiteral("中包装数"), "MidPack_Num", R::Decimal, 0, QString(), o.pack),
        wareColumn(QStringLiteral("有效期(月)"), "Valid_Year", R::Integer, 0, QString(), o.validDate),
        wareColumn(QStringLiteral("默认出库数"), "Def_Num", R::Decimal, 0, QString(), !o.hideDefOut),
        wareColumn(QStringLiteral("折扣"), "In_Agio", R::Decimal, 0, QString(), agio),
        wareColumn(QStringLiteral("折后进货价"), "Work_Price", R::Decimal, 0, QString(), agio),
        wareColumn(QStringLiteral("零售百分比"), "RetailPrice_Per", R::Decimal, 0, QString(), o.perRetail),
        wareColumn(QStringLiteral("自设编号"), "SelfDef_No", R::Plain, 15, QStringLiteral("自设编号"), o.selfDef),
        wareColumn(QStringLiteral("医保药品编号"), "MediInsure_No", R::Plain, 40, QStringLiteral("医保药品编号"), o.medicine),
        wareColumn(QStringLiteral("医保自付类别"), "SelfPay_Type", R::Plain, 6, QStringLiteral("医保自付类别"), o.medicine),
        wareColumn(QStringLiteral("自付百分比"), "SelfPay_Rate", R::Plain, 0, QString(), o.medicine),
        wareColumn(QStringLiteral("提成%"), "mFix_Per", R::Decimal, 0, QString(), !o.hideSellorRate),
        wareColumn(QStringLiteral("固定提成"), "Mate_PrizeFix", R::Decimal, 0, QString(), !o.hideSellorFix),
        wareColumn(QStringLiteral("积分比率"), "Mate_ScoreRate", R::Decimal, 0, QString(), o.everySRate),
        wareColumn(QStringLiteral("固定积分"), "Mate_ScoreFix", R::Decimal, 0, QString(), o.everySRate),
        wareColumn(QStringLiteral("提成底价"), "SellerLow_Price", R::Decimal, 0, QString(), o.sellerLowPrice),
        wareColumn(QStringLiteral("注册证效期"), "CertValidDate", R::Plain, 10, QStringLiteral("注册证效期"), true),
        wareColumn(QStringLiteral(" 备注 "), "mRemark", R::Plain, 100, QStringLiteral("备注"), true),
    };
    c[C::Unit].picker = QStringLiteral("cMaterialUnit");
    c[C::Color].picker = QStringLiteral("PickColor");
    c[C::Reagent].picker = QStringLiteral("PickReagentType");
    for (int i : {C::Unit, C::Color, C::Reagent})
        c[i].colour = QColor(0, 0, 128);
    c[C::Lowest].colour = QColor(0, 128, 0);
    c[C::Work].selectable = false;  // computed from the discount
    for (int i : {C::FirstPrice, C::Cost, C::Retail, C::Job, C::Lowest})
        c[i].align = 1;
    for (int i : {C::Unit, C::Color, C::RetailPer})
        c[i].align = 2;
    // Within this range the flag goes to the colour id and to everything from the first purchase
    // price on; the text columns between them get false. The commission percentage lies beyond the
    // range and is set separately.
    for (int i = C::ColorId; i <= C::RetailPer; ++i)
        c[i].normalise = i == C::ColorId || i >= C::FirstPrice;
    c[C::FixPer].normalise = true;
    if (o.service) {
        // Bare column indices: 3 is the pattern, 5 the unit, 17 the cost price, 30 the retail
        // percentage. Index 18, the retail price, is left out because it serves as the service
        // fee. This runs after the options were applied, so it overrides them.
        for (int i : {3, 5, 6, 8, 15, 14, 16, 17, 19, 20, 21, 22, 23, 26, 25, 24, 27, 28, 29, 30})
            c[i].visible = false;
        c[C::Name].title = QStringLiteral("服务项目名称");
        // The too-long message uses limitName, so it has to change along with the heading.
        c[C::Name].limitName = QStringLiteral("服务项目名称");
        c[C::Retail].title = QStringLiteral("服务费");
    }
    return c;
}

// Returns the fault of the first bad number cell in the row, or nothing when all listed cells
// pass. Both the full check and RecalcWarePrices go through here, so they report the same
// messages.
std::optional<Fault> CheckWareNumbers(const BatchTable& t, int row)
{
    for (const WareNumberCell& n : kWareNumberCells)
        if (std::optional<Fault> f = shared::CheckBatchNumber(t, row, n.col, QString::fromUtf8(n.message)))
            return f;
    return std::nullopt;
}

// Builds the rules for one run of the check. The length limits and the discount question follow
// column visibility, so the options must be the ones the table's columns were built from.
BatchCheckSpec WareBatchCheck(const WareBatchOptions& o)
{
    BatchCheckSpec s;
    s.columns = WareBatchColumns(o);
    s.firstRowMessage = QStringLiteral("第一行必须输入") + (o.service ? QStringLiteral("服务项目") : o.goodsWord) + QStringLiteral("！");
    s.numberCheck = [](BatchTable& t, int row) { return CheckWareNumbers(t, row); };
    // "全是" to a question holds for the rest of this check only: each check takes a fresh spec.
    struct AllYes {
        bool agio = false, retail = false, job = false;
    };
    // Held by shared pointer because the row check outlives this function and may be copied; all
    // copies then see the same answers. The flags carry from row to row, which is what makes one
    // "全是" cover the rows that follow.
    auto all = std::make_shared<AllYes>();
    // A copy for the lambda to keep, as the local spec it comes from is gone once this function
    // returns.
    const QVector<BatchColumn> cols = s.columns;
    s.memberCheck = [all, cols](BatchTable& t, int row) -> std::optional<Fault> {
        for (int c : kWareLimitOrder) {
            const BatchColumn& col = cols.at(c);
            // Hidden columns are not measured, since the user could not see the cell to correct
            // it. The length is in GBK bytes: a unit of seven Chinese characters is 14 bytes and
            // exceeds its limit of 12, while six just fit.
            if (col.visible && gbk::byteLength(t.at(row, c)) > col.limit)
                return CellFault(MsgKind::Warning, shared::BatchLimitMessage(col.limitName, col.limit), row, c);
        }
        struct Question {
            bool* allYes;
            bool asked;
            int col;
            const char* text;
        };
        const double cost = wareNum(t, row, C::Cost);
        // All three conditions are worked out before the first box appears, and the boxes come in
        // this order. A discount of 1.2 asks, 0.88 or exactly 1 does not; with a cost of 10, a
        // retail price of 8 asks and one of 10 does not. The discount question also needs its
        // column to be visible.
        const Question questions[] = {
            {&all->agio, cols.at(C::Agio).visible && wareNum(t, row, C::Agio) > 1, C::Agio,
             " 折扣值越界，示例：0.88表示打八八折，保存吗？"},
            {&all->retail, wareNum(t, row, C::Retail) < cost, C::Retail, " 零售价小于进货价，保存吗？"},
            {&all->job, wareNum(t, row, C::Job) < cost, C::Job, " 批发价小于进货价，保存吗？"},
        };
        for (const Question& q : questions) {
            // An earlier "全是" silences only its own question; the other two are still asked.
            if (*q.allYes || !q.asked)
                continue;
            const int answer = askWareQuestion(t, row, QString::fromUtf8(q.text));
            // Both kinds of yes move on to the next question. Any other answer stops the check at
            // the cell in question, as a fault the user has already answered rather than one with
            // a message of its own.
            if (answer == 2)
                *q.allYes = true;
            else if (answer != 1)
                return AnsweredFault(FaultTarget{{}, row, q.col});
        }
        // A cost of 0 is filled from the discounted price, but only when that column is shown.
        // This changes the table during the check, and comes last so that a row refused above is
        // left as it was.
        if (cols.at(C::Work).visible && cost == 0)
            t.set(row, C::Cost, t.at(row, C::Work));
        return std::nullopt;
    };
    return s;
}

// Works through the named rows in order and stops at the first one with a bad number. Rows before
// it keep their new prices, so a returned fault does not mean that the table is unchanged.
std::optional<Fault> RecalcWarePrices(BatchTable& t, const WareBatchOptions& o)
{
    for (int r = 1; r < t.rowCount(); ++r) {
        if (!wareNamed(t, r))
            continue;
        if (std::optional<Fault> f = CheckWareNumbers(t, r))
            return f;
        // The retail-based discount wins when both options are on. With a discount of 0.88, a
        // retail price of 50 gives 44 here; under the other option a wholesale price of 100 gives
        // 88.
        if (o.viewInAgio)
            t.set(r, C::Work, TMVarsFormat::FormatAmtPlain(wareNum(t, r, C::Retail) * wareNum(t, r, C::Agio)));
        else if (o.inIsJobAgio)
            t.set(r, C::Work, TMVarsFormat::FormatAmtPlain(wareNum(t, r, C::Job) * wareNum(t, r, C::Agio)));
        if (o.perRetail)
            t.set(r, C::Retail, TMVarsFormat::FormatAmtPlain(RetailByPercent(wareNum(t, r, C::Cost), wareNum(t, r, C::RetailPer))));
    }
    return std::nullopt;
}

// Fills one column with the same text in the named rows only, so empty rows at the bottom stay
// empty.
void SetWareColumn(BatchTable& t, int col, const QString& text)
{
    for (int r = 1; r < t.rowCount(); ++r)
        if (wareNamed(t, r))
            t.set(r, col, text);
}

// Here from is a row and col a column: the cell of that row is copied to every row from 1 on,
// named or not, unlike SetWareColumn.
void CopyWareColumn(BatchTable& t, int from, int col)
{
    for (int r = 1; r < t.rowCount(); ++r)
        t.set(r, col, t.at(r, from));
}

// Gives each named row the category prefix plus a serial. It must run inside the save, and it
// returns false when the lock or a read fails; rows numbered before that keep their codes, which
// is why SaveWareBatch hands it a working copy.
bool AssignWareCodes(BatchTable& t, const WareCategory& c)
{
    // The lock is executed as a batch of its own, before any number is read. Reading the largest
    // serial first would let two savers start from the same one.
    SaveBatch lock;
    lock.add(QStringLiteral("execute procedure P_NOLOCK('', 'MATERIAL')"));
    if (!TMVarsSql::ExecSaveBatch(lock))
        return false;
    // The serial part of a code of the prefix: its last four characters, when they are digits.
    const QString serial = core::Statement(QStringLiteral("WareSerial"));
    const QString digits = core::Statement(QStringLiteral("WareSerialDigits"), {serial});
    QString where = QStringLiteral("aMaterial where Material_BigType=? and ");
    QVariantList values{c.big};
    // The values are bound by position, so the middle category has to be added between the big and
    // the small one, in the text and in the list alike.
    if (c.fourDir) {
        where += QStringLiteral("MidType_ID=? and ");
        values << c.mid;
    }
    where += QStringLiteral("Material_TinyType=? and ") + digits;
    values << c.small;
    QString largest;
    if (!shared::BatchReadInSave(QStringLiteral("max(cast(") + serial + QStringLiteral(" as int))"), where, values, largest))
        return false;
    // The largest code of the prefix with four more characters: a code above it is free.
    const QString prefix = c.prefix();
    QString prefixMax;
    if (!shared::BatchReadInSave(QStringLiteral("max(Material_ID)"),
                                 QStringLiteral("aMaterial where Material_ID starting with ? and char_length(Material_ID)=?"),
                                 {prefix, int(prefix.size()) + 4}, prefixMax))
        return false;
    // No usable code in the category starts the serials at 0001. Otherwise counting goes on from
    // the largest: the cast to int drops leading zeros, and the width of 4 is there to put them
    // back, so 12 leads to 0013.
    QString next = largest.isEmpty() ? QStringLiteral("0001") : TMVarsFormat::NextNumberTextW(largest, 4);
    for (int r = 1; r < t.rowCount(); ++r) {
        if (!wareNamed(t, r))
            continue;
        // Tries serials until one is free. A collision is possible because the largest serial was
        // sought by the category fields, while the code itself may belong to an item filed under
        // another category.
        for (;;) {
            const QString code = prefix + next;
            bool taken = false;
            // The database is asked only when the code might exist. With a largest code of
            // 01020040, 01020013 is looked up, while 01020041 is above it and free without a
            // query. Text comparison is only valid for equal lengths, so a different length,
            // including an empty prefixMax when no such code exists, also goes to the query.
            if (code.size() != prefixMax.size() || code <= prefixMax) {
                QString n;
                if (!shared::BatchReadInSave(QStringLiteral("count(*)"), QStringLiteral("aMaterial where Material_ID=?"), {code}, n))
                    return false;
                taken = n != QLatin1String("0");
            }
            if (!taken)
                break;
            next = TMVarsFormat::NextNumberTextW(next, 4);
        }
        t.set(r, C::Id, prefix + next);
        // Steps past the code just given. The new rows are not in the database yet, so the query
        // above could not tell that this code is already used by the batch.
        next = TMVarsFormat::NextNumberTextW(next, 4);
    }
    return true;
}

namespace {

// Units, colours and dosage forms of the rows, found by name or created inside the save; a name
// met twice is created once.
class WareCodeNames {
public:
    // Keeps a reference to the options, so they must outlive this object.
    explicit WareCodeNames(const WareBatchOptions& o) : m_o(o) {}

    // Writes the ids into the row's hidden id cells, where wareInsertValues picks them up, so it
    // has to run before the row is queued. False means that a lookup or creation failed and the
    // save must be given up.
    bool resolve(BatchTable& t, int r)
    {
        const QString unit = t.at(r, C::Unit).trimmed();
        QString id;
        if (!unit.isEmpty() && !cached(m_units, unit, id, [](const QString& n) { return TDBVarOnDemand::FindOrAddUnit(n); }))
            return false;
        t.set(r, C::UnitId, id);
        // With colours hidden or for service items the id cell is left as it stands; it is not
        // reset.
        if (!m_o.hideColor && !m_o.service) {
            const QString colour = t.at(r, C::Color).trimmed();
            // A row without a colour gets id 0, whereas a missing unit or dosage form gets an
            // empty id.
            id = QStringLiteral("0");
            if (!colour.isEmpty() && !cached(m_colours, colour, id, [](const QString& n) { return TDBVarOnDemand::FindOrAddColor(n); }))
                return false;
            t.set(r, C::ColorId, id);
        }
        if (m_o.medicine) {
            const QString reagent = t.at(r, C::Reagent).trimmed();
            id.clear();
            if (!reagent.isEmpty() && !reagentId(reagent, id))
                return false;
            t.set(r, C::ReagentId, id);
        }
        return true;
    }

private:
    // Returns a known id or calls findOrAdd and remembers the result. An empty id means failure
    // and is not remembered.
    static bool cached(QHash<QString, QString>& known, const QString& name, QString& id,
                       const std::function<QString(const QString&)>& findOrAdd)
    {
        const auto it = known.constFind(name);
        if (it != known.constEnd()) {
            id = *it;
            return true;
        }
        id = findOrAdd(name);
        if (id.isEmpty())
            return false;
        known.insert(name, id);
        return true;
    }

    // Under a numbering lock of their own, as units are numbered.
    bool reagentId(const QString& name, QString& id)
    {
        // The lock is taken at the first dosage form that needs resolving and not again for later
        // rows. The flag is set only after success, so a batch without dosage forms never takes
        // this lock.
        if (!m_reagentLocked) {
            SaveBatch lock;
            lock.add(QStringLiteral("execute procedure P_NOLOCK('', 'REAGENTTYPE')"));
            if (!TMVarsSql::ExecSaveBatch(lock))
                return false;
            m_reagentLocked = true;
        }
        static const shared::BatchCodeTable reagents{QStringLiteral("cReagentType"), QStringLiteral("ReagentType_ID"),
                                                     QStringLiteral("ReagentType_Name"), shared::BatchCodeTable::PlusOne,
                                                     QString(), true};
        return m_reagents.resolve(reagents, name, id);
    }

    const WareBatchOptions& m_o;
    QHash<QString, QString> m_units, m_colours;
    shared::BatchCodeResolver m_reagents;
    bool m_reagentLocked = false;
};

// wareInsertValues must supply its values in exactly this order, 49 on each side. Nothing ties a
// value to its column by name, so a column added or moved here has to be added or moved there too.
const char* const kWareInsertColumns[] = {
    "Material_ID",  "Material_Name", "Material_BigType", "Material_TinyType", "Material_Unit",  "Material_Pattern",
    "Use_Flag",     "Cost_Price",    "Retail_Price",     "Job_Price",         "Lowest_Amt",     "M_Abbr",
    "Lowest_Num",   "Top_Num",       "Color_ID",         "Bar_No",            "Create_Addr",    "Ware_No",
    "Gen_Name",     "Authorize_No",  "ReagentType_ID",   "M_Weight",          "MidType_ID",     "Def_Num",
    "IsAgentSale",  "Valid_Year",    "Reg_Mark",         "Pack_Num",          "MidPack_Num",    "First_Price",
    "SelfDef_No",   "Gen_Abbr",      "In_Agio",          "Work_Price",        "RetailPrice_Per", "IsODC",
    "mFix_Per",     "Mid_Unit",      "Tiny_Unit",        "mtInput_Date",      "MediInsure_No",  "CertValidDate",
    "SelfPay_Type", "SelfPay_Rate",  "Mate_ScoreRate",   "Mate_ScoreFix",     "Mate_PrizeFix",  "SellerLow_Price",
    "mRemark"};

QString wareInsertSql()
{
    QStringList cols, marks;
    for (const char* c : kWareInsertColumns) {
        cols << QString::fromLatin1(c);
        // The cast makes the date parameter a string of up to 30 characters, whatever the type of
        // the column.
        marks << (qstrcmp(c, "mtInput_Date") == 0 ? QStringLiteral("cast(? as varchar(30))") : QStringLiteral("?"));
    }
    return QStringLiteral("insert into aMaterial(") + cols.join(QLatin1Char(',')) + QStringLiteral(") values(")
           + marks.join(QLatin1Char(',')) + QLatin1Char(')');
}

// Values for one row, in the order of kWareInsertColumns. Codes, unit, colour and dosage form ids
// must already be in the row. Besides the cells it fills in the category, the use flag "Y", search
// abbreviations derived from the two names and the system date; columns the table has no cell for
// get an empty string.
QVariantList wareInsertValues(const BatchTable& t, int r, const WareCategory& c)
{
    auto s = [&](int col) { return QVariant(t.at(r, col)); };
    auto n = [&](int col) { return QVariant(TMVarsFormat::SafeStrToFloat(t.at(r, col))); };
    // Ids that go in as whole numbers: the text passes through CheckNumText and the fraction is
    // cut off, not rounded.
    auto i = [&](int col) { return QVariant(qlonglong(TMVarsFormat::SafeStrToFloat(TMVarsFormat::CheckNumText(t.at(r, col))))); };
    const QString name = t.at(r, C::Name).trimmed();
    return {s(C::Id), name, c.big, c.small, s(C::UnitId), s(C::Pattern), QStringLiteral("Y"), n(C::Cost), n(C::Retail),
            n(C::Job), n(C::Lowest), TMVarsPinyin::PinyinCodeN(name, 30), n(C::LowestNum), n(C::TopNum), i(C::ColorId), s(C::Bar),
            s(C::Origin), s(C::WareNo), s(C::GenName), s(C::AuthorNo), i(C::ReagentId), n(C::Weight), c.mid, n(C::DefNum),
            QString(), n(C::Valid), s(C::RegMark), n(C::Pack), n(C::MidPack), n(C::FirstPrice), s(C::SelfDef),
            TMVarsPinyin::PinyinCode8(t.at(r, C::GenName)), n(C::Agio), n(C::Work), n(C::RetailPer), QString(), n(C::FixPer),
            QString(), QString(), TMVarsFormat::SysDate, s(C::MediNo), s(C::CertDate), s(C::SelfPayType), n(C::SelfPayRate),
            n(C::ScoreRate), n(C::ScoreFix), n(C::PrizeFix), n(C::SellerLow), s(C::Remark)};
}

} // namespace

// Saves the named rows as new items and returns whether that succeeded. On success the table comes
// back with its codes and ids filled in; on failure it is exactly as the caller passed it.
bool SaveWareBatch(BatchTable& table, const WareCategory& c, const WareBatchOptions& o,
                   const std::function<void(int, int)>& progress)
{
    BatchTable work;
    const SaveOutcome out = SaveScope::run([&] {
        // Each attempt starts again from the rows as they were handed over.
        work = table;
        if (!AssignWareCodes(work, c))
            return false;
        // Created anew for each attempt, because ids remembered from an attempt that was undone
        // might point to units or colours that no longer exist.
        WareCodeNames names(o);
        // The inserts are only collected in the loop and executed together at the end, while
        // missing units, colours and dosage forms are created during the loop. An item is
        // therefore never written before the entries it refers to.
        SaveBatch rows;
        const QString sql = wareInsertSql();
        const int count = work.rowCount();
        for (int r = 1; r < count; ++r) {
            if (!wareNamed(work, r) || work.at(r, C::Id).trimmed().isEmpty())
                continue;
            if (!names.resolve(work, r))
                return false;
            rows.add(sql, wareInsertValues(work, r, c));
            // Reports rows queued, not rows written, and starts over if the save is attempted
            // again. The total includes row 0: ten items give a count of 11, and the last call is
            // (10, 11). Skipped rows are not reported.
            if (progress)
                progress(r, count);
        }
        return TMVarsSql::ExecSaveBatch(rows);
    });
    // Copied back only now, so codes from a failed attempt, which another save may take meanwhile,
    // don't stay in the caller's table.
    if (out.ok)
        table = work;
    return out.ok;
}

} // namespace masterdata
