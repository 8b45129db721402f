// The document lines' checks at save, as tables over lines built without a window.
#include <gtest/gtest.h>

#include "support/scriptedmessages.h"
#include "shared/docentry/doclinechecks.h"

namespace PRADOMI_TEST_FILE {

using shared::DocLine;
using shared::DocLineRules;
using shared::LineRefusal;
using shared::LineRole;

// A line that passes the checks as it stands, which the "whole line" case proves. The tables below
// change one or two of its fields, so a refusal can come only from that change. Keep the quantity
// at 10: the received-quantity cases use 12 and 10 against it.
DocLine goodsLine(int row = 1)
{
    DocLine l;
    l.row = row;
    l.set(LineRole::GoodsId, QStringLiteral("M001")).set(LineRole::GoodsName, QStringLiteral("阿莫西林"));
    l.set(LineRole::StoreId, QStringLiteral("01")).set(LineRole::StoreName, QStringLiteral("总库"));
    l.set(LineRole::Num, QStringLiteral("10")).set(LineRole::UnitPrice, QStringLiteral("2.5"));
    return l;
}

TEST(DocLineChecks, RefusedLines)
{
    ScriptedMessages msgs;
    // Mode A, not simple, with a warehouse column and a shown remark. The three titles are quoted
    // in the refusal texts: 订货数量 opens the received-quantity message, 商品 the name message and 产地
    // the origin message.
    const DocLineRules plain{QLatin1Char('A'), false, true, true, QStringLiteral("订货数量"), QStringLiteral("商品"),
                             QStringLiteral("产地")};
    // Both helpers change a copy and return it, so one case cannot leak into another and plain
    // stays as it was set up.
    const auto rules = [&](auto change) { DocLineRules r = plain; change(r); return r; };
    const auto line = [](auto change) { DocLine l = goodsLine(); change(l); return l; };
    const DocLineRules simple = rules([](DocLineRules& r) { r.simple = true; });
    const DocLineRules modify = rules([](DocLineRules& r) { r.mode = QLatin1Char('E'); });
    struct Case {
        const char* name;
        DocLine line;
        DocLineRules rules;
        // An empty optional means that the line may be saved.
        std::optional<LineRefusal> refusal;
    };
    const auto refused = [](MsgKind box, const QString& text, LineRole role) { return LineRefusal{box, text, role}; };
    // The length limits count two bytes for a Chinese character and one for an ASCII one. A name
    // of 60 times U+836F is 120 bytes and passes, while 61 make 122 and are refused; 31 characters
    // of origin make 62 against a limit of 60. Goods that are received in full, 10 of 10, still
    // pass in mode E, since only a quantity below the received one is refused.
    const Case cases[] = {
        {"whole line", goodsLine(), plain, std::nullopt},
        {"no warehouse", line([](DocLine& l) { l.set(LineRole::StoreName, QStringLiteral("  ")); }), plain,
         refused(MsgKind::Info, QStringLiteral("仓库不能为空！"), LineRole::StoreName)},
        {"no warehouse column", line([](DocLine& l) { l.set(LineRole::StoreName, {}); }),
         rules([](DocLineRules& r) { r.hasStore = false; }), std::nullopt},
        {"received above quantity in E", line([](DocLine& l) { l.set(LineRole::InINum, QStringLiteral("12")); }), modify,
         refused(MsgKind::Warning, QStringLiteral("订货数量不能小于已入库数量！"), LineRole::Num)},
        {"received above quantity in A", line([](DocLine& l) { l.set(LineRole::InINum, QStringLiteral("12")); }), plain,
         std::nullopt},
        {"received all in E", line([](DocLine& l) { l.set(LineRole::InINum, QStringLiteral("10")); }), modify, std::nullopt},
        {"simple: name of 61 characters", line([](DocLine& l) { l.set(LineRole::GoodsName, QString(61, QChar(0x836F))); }),
         simple, refused(MsgKind::Warning, QStringLiteral("商品名称超长，最长120位！"), LineRole::GoodsName)},
        {"simple: name of 60 characters", line([](DocLine& l) { l.set(LineRole::GoodsName, QString(60, QChar(0x836F))); }),
         simple, std::nullopt},
        {"standard: long name is the catalogue's",
         line([](DocLine& l) { l.set(LineRole::GoodsName, QString(61, QChar(0x836F))); }), plain, std::nullopt},
        {"simple: unit of 13 bytes", line([](DocLine& l) { l.set(LineRole::Unit, QString(13, QLatin1Char('x'))); }), simple,
         refused(MsgKind::Warning, QStringLiteral("单位超长，最长12位！"), LineRole::Unit)},
        {"simple: pattern of 61 bytes", line([](DocLine& l) { l.set(LineRole::Pattern, QString(61, QLatin1Char('x'))); }),
         simple, refused(MsgKind::Warning, QStringLiteral("规格超长，最长60位！"), LineRole::Pattern)},
        {"simple: origin named by its title",
         line([](DocLine& l) { l.set(LineRole::Origin, QString(31, QChar(0x4EA7))); }), simple,
         refused(MsgKind::Warning, QStringLiteral("产地超长，最长60位！"), LineRole::Origin)},
        {"remark of 101 bytes", line([](DocLine& l) { l.set(LineRole::RowRemark, QString(101, QLatin1Char('r'))); }), plain,
         refused(MsgKind::Warning, QStringLiteral("备注超长，最长100位！"), LineRole::RowRemark)},
        {"remark hidden", line([](DocLine& l) { l.set(LineRole::RowRemark, QString(101, QLatin1Char('r'))); }),
         rules([](DocLineRules& r) { r.remarkShown = false; }), std::nullopt},
        {"warehouse before lengths", line([](DocLine& l) {
             // This line has two faults, an empty warehouse name and a unit of 13 bytes. Just one
             // refusal comes back, so this case pins the order of the checks.
             l.set(LineRole::StoreName, {}).set(LineRole::Unit, QString(13, QLatin1Char('x')));
         }),
         simple, refused(MsgKind::Info, QStringLiteral("仓库不能为空！"), LineRole::StoreName)},
    };
    // The comparison covers the box kind, the text and the role together, so a right text on the
    // wrong field fails too.
    for (const Case& c : cases)
        EXPECT_EQ(shared::LineRefusalOf(c.line, c.rules), c.refusal) << c.name;
    // LineRefusalOf hands its refusal back and shows no box itself; showing it is left to the
    // caller.
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST(DocLineChecks, NumbersBeyondTheLimit)
{
    ScriptedMessages msgs;
    struct Case {
        LineRole role;
        const char* text;
        const char* refusal;  // nullptr: taken
    };
    // A thousands separator and an empty text are both taken. 1e14 is read as a number in exponent
    // form and is refused for its size, being above 9999999999999, while abc and 0.1.7 are refused
    // because they are not numbers.
    const Case cases[] = {
        {LineRole::Num, "1,000", nullptr},          {LineRole::Num, "", nullptr},
        {LineRole::Num, "abc", "数量录入错误！"},  {LineRole::UnitPrice, "1e14", "价格录入错误！"},
        {LineRole::TaxRate, "0.1.7", "税率录入错误！"},
    };
    for (const Case& c : cases) {
        DocLine l = goodsLine();
        l.set(c.role, QString::fromUtf8(c.text));
        const std::optional<LineRefusal> r = shared::LineNumberRefusal(l);
        if (!c.refusal) {
            EXPECT_FALSE(r) << c.text;
            // An accepted text has no refusal to look into, and the assertion below would end the
            // whole test.
            continue;
        }
        // Must be fatal, because the next lines dereference the optional.
        ASSERT_TRUE(r) << c.text;
        EXPECT_EQ(r->role, c.role) << c.text;
        EXPECT_EQ(r->text, QString::fromUtf8(c.refusal)) << c.text;
    }
    // The overflow names the limit in its own box before the refusal.
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown[0].text, QStringLiteral("数字越界，数字不能大于9999999999999"));
}

TEST(DocLineChecks, RepeatedLines)
{
    const auto with = [](int row, auto change) { DocLine l = goodsLine(row); change(l); return l; };
    const auto same = [](DocLine&) {};
    // Another goods ID, placed between two equal lines to show that the search goes on past a line
    // that does not match.
    const DocLine other = with(0, [](DocLine& l) { l.set(LineRole::GoodsId, QStringLiteral("M002")); });
    struct Case {
        const char* name;
        shared::DocLines lines;
        int index;
        // A position in the list, counted from 0, and not the row number of the line: the match
        // with row 3 is expected as 2. No repeat is -1.
        int repeat;
    };
    // Lines repeat each other when goods ID, warehouse and price agree. The price is compared as
    // text, so 2.5 and 2.50 differ. The search runs only forward from the index, which reports a
    // pair once, from its earlier line. Two empty goods IDs are equal as text but still count as
    // no repeat.
    const Case cases[] = {
        {"same goods, warehouse, price", {with(1, same), with(2, same)}, 0, 1},
        {"past other lines", {with(1, same), other, with(3, same)}, 0, 2},
        {"the later line asks no more", {with(1, same), with(2, same)}, 1, -1},
        {"another warehouse", {with(1, same), with(2, [](DocLine& l) { l.set(LineRole::StoreId, QStringLiteral("02")); })}, 0, -1},
        {"another price as typed", {with(1, same), with(2, [](DocLine& l) { l.set(LineRole::UnitPrice, QStringLiteral("2.50")); })}, 0, -1},
        {"a line without name is passed over", {with(1, same), with(2, [](DocLine& l) { l.set(LineRole::GoodsName, {}); })}, 0, -1},
        {"no goods ID repeats nothing",
         {with(1, [](DocLine& l) { l.set(LineRole::GoodsId, {}); }), with(2, [](DocLine& l) { l.set(LineRole::GoodsId, {}); })}, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shared::RepeatedLine(c.lines, c.index), c.repeat) << c.name;
    // The message quotes the row numbers of the lines, 2 and 5 here, not their positions in a
    // list.
    EXPECT_EQ(shared::RepeatedLineText(with(2, same), with(5, same), QStringLiteral("商品")),
              QStringLiteral("第2行和5行的商品重复，\r\n均为 总库 阿莫西林 单价：2.5，请手工合并为一行"));
}

} // namespace PRADOMI_TEST_FILE
