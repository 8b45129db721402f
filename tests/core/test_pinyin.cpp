/*
 * Checks how GBK text becomes pinyin initials, whole readings and upper-case codes. Chinese
 * literals are written in UTF-8 and turned into GBK bytes by g before they reach PinyinInitials,
 * CharToPinyin and PinyinInitial, which work on raw bytes. The code functions take a QString
 * instead, and their tests look at upper case and at the cut to a length. The last test covers
 * characters that GBK cannot encode.
 */
#include <gtest/gtest.h>

#include "core/gbk.h"
#include "core/tmvars_pinyin.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

namespace {

// The text is held as bytes because some rows carry broken sequences, such as a lone lead byte,
// that a QString could not express.
struct PinyinCase {
    const char* what;
    QByteArray gbkText;
    const char* initials;
};

QByteArray g(const char* utf8)
{
    return gbk::encode(QString::fromUtf8(utf8));
}

} // namespace

TEST(Pinyin, InitialsOfGbkText)
{
    // Some byte literals are written in two pieces because a hex escape takes in all hex digits
    // after it: "\x811a" would be read as one oversized escape, and the b after \xFF would be
    // swallowed too.
    const PinyinCase cases[] = {
        {"two Chinese characters", g("张三"), "zs"},
        {"a longer name", g("药品管理系统"), "ypglxt"},
        {"digits and letters stay", g("AB12"), "AB12"},
        {"blanks, commas, slashes, quotes dropped", g("a b,c/d'e;f=g\\h_i`j{k|l}m~n"), "abcdefghijklmn"},
        {"brackets, dots and dashes stay", g("(x)[y].-"), "(x)[y].-"},
        {"full-width letter and digit", g("Ａ１"), "A1"},
        {"full-width punctuation dropped", g("，。！"), ""},
        {"circled ten", g("⑩"), "1"},
        {"circled three, numbered 20, bracketed 5", g("③⒛⑸"), "325"},
        {"small Roman ten and three", g("ⅹⅲ"), "13"},
        {"capital Roman twelve", g("Ⅻ"), "1"},
        {"Greek capital theta", g("Θ"), "t"},
        {"Greek small letters", g("αβψ"), "abp"},
        {"mixed", g("北京Ａ店2号"), "bjAd2h"},
        {"lead byte at the very end", g("张") + QByteArray("\xD5"), "z"},
        {"only a lead byte", QByteArray("\x81"), ""},
        {"a lead byte before a byte below 0x40 swallows it", QByteArray("\x81" "1a"), "a"},
        {"0xFF lead byte", QByteArray("\xFF\xFF" "b"), "b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TMVarsPinyin::PinyinInitials(c.gbkText), QString::fromLatin1(c.initials)) << c.what;
}

TEST(Pinyin, CharToPinyinGivesWholeReadings)
{
    const QByteArray zhong = g("中");
    EXPECT_EQ(TMVarsPinyin::CharToPinyin(zhong.constData(), 2), QStringLiteral("zhong"));
    const QByteArray theta = g("θ");
    EXPECT_EQ(TMVarsPinyin::CharToPinyin(theta.constData(), 2), QStringLiteral("th"));
    const QByteArray twenty = g("⒇");
    EXPECT_EQ(TMVarsPinyin::CharToPinyin(twenty.constData(), 2), QStringLiteral("20"));
    // The initial is the first character of the reading, so 20 gives 2; the numbered 20 in the
    // table above likewise adds one digit.
    EXPECT_EQ(TMVarsPinyin::PinyinInitial(twenty.constData(), 2), QStringLiteral("2"));
    EXPECT_EQ(TMVarsPinyin::CharToPinyin("Q", 1), QStringLiteral("Q"));
    EXPECT_EQ(TMVarsPinyin::CharToPinyin(" ", 1), QString());
    EXPECT_EQ(TMVarsPinyin::CharToPinyin(nullptr, 2), QString());
}

TEST(Pinyin, CodesAreUpperCaseAndCut)
{
    EXPECT_EQ(TMVarsPinyin::PinyinCode8(QStringLiteral("张三")), QStringLiteral("ZS"));
    EXPECT_EQ(TMVarsPinyin::PinyinCode8(QStringLiteral("中华人民共和国国务院办公厅")), QStringLiteral("ZHRMGHGG"));
    EXPECT_EQ(TMVarsPinyin::PinyinCode30(QStringLiteral("阿莫西林胶囊 0.25g*24粒")), QStringLiteral("AMXLJN0.25G*24L"));
    EXPECT_EQ(TMVarsPinyin::PinyinCodeN(QStringLiteral("上海医药有限公司"), 4), QStringLiteral("SHYY"));
    EXPECT_EQ(TMVarsPinyin::PinyinCodeN2(QStringLiteral("上海医药有限公司"), 20), QStringLiteral("SHYYYXGS"));
    // A negative length gives an empty code, unlike QString::left, which returns the whole string
    // for a negative count.
    EXPECT_EQ(TMVarsPinyin::PinyinCodeN(QStringLiteral("上海"), -1), QString());
}

TEST(Pinyin, CharactersOutsideGbkAreLeftOut)
{
    // An emoji and a Korean syllable have no GBK code: they add nothing, a real '?' stays.
    EXPECT_EQ(TMVarsPinyin::PinyinInitials(QStringLiteral("药😀品한?")), QStringLiteral("yp?"));
}

}  // namespace PRADOMI_TEST_FILE
