// The valid-until cell's one rule, as every document window takes it: the keys it takes, and the
// check at save with the completed value and a refusal naming the row.
#include <gtest/gtest.h>

#include "shared/docentry/docentryrules.h"
#include "shared/docentry/tdocentryform.h"
#include "support/scratchservices.h"

namespace PRADOMI_TEST_FILE {

using shared::LineRole;

TEST(ValidUntilRule, KeysAreDigitsUpToNine)
{
    struct Case {
        const char* text;
        char key;
        bool taken;
    };
    // The text is what the cell already holds and the key is the next one typed. "20281031" has
    // eight digits and still takes a ninth, while "202810311" has nine and refuses a tenth. The
    // key filter is thus looser than the check at save, which wants six or eight digits.
    const Case cases[] = {
        {"", '2', true},       {"2028", '-', false}, {"2028", '.', false},     {"2028", '/', false},
        {"2028", 'a', false},  {"20281", '0', true},  {"20281031", '1', true}, {"202810311", '1', false},
    };
    const shared::DocKeyContext k{QLatin1Char('1'), true};
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(shared::ValidDateKeyAccepted(QLatin1Char(c.key), text), c.taken) << c.text << ' ' << c.key;
        // The document windows' own filter by role is the same rule.
        EXPECT_EQ(shared::DocKeyAccepted(LineRole::ValidDate, QLatin1Char(c.key), text, k), c.taken) << c.text << ' ' << c.key;
    }
}

TEST(ValidUntilRule, CheckCompletesAndNamesTheRow)
{
    ScratchServices services;
    const QString sixOrEight =
        QStringLiteral("有效期至必须6位或8位，4位年2位月，如：200506，或4位年2位月2位日，如：20050611\r\n");
    const QString day1 = QStringLiteral(" 不输入日默认为1日，如：200506默认为20050601");
    const QString notADate = QStringLiteral("有效期至的日期格式不正确，不是有效的日期范围");
    struct Case {
        const char* text;
        int row;
        bool not01;
        const char* value;
        QString message;
    };
    // " 202810 " is trimmed and completed to 20281001, but with not01 set "202810" stays as typed,
    // and a refusal for length leaves out the hint about day 1. "2028103S" has eight characters
    // and still gets the length message, as one is no digit. "20281340" and "202813" have a valid
    // length and fail as dates, month 13 in both. A refused text comes back unchanged in value.
    const Case cases[] = {
        {"", 1, false, "", {}},
        {"  ", 1, false, "", {}},
        {"20281031", 1, false, "20281031", {}},
        {" 202810 ", 2, false, "20281001", {}},
        {"202810", 2, true, "202810", {}},
        {"2028103", 3, false, "2028103", QStringLiteral("第3行：") + sixOrEight + day1},
        {"2028103", 3, true, "2028103", QStringLiteral("第3行：") + sixOrEight},
        {"2028-10-31", 4, false, "2028-10-31", QStringLiteral("第4行：") + sixOrEight + day1},
        {"2028103S", 5, false, "2028103S", QStringLiteral("第5行：") + sixOrEight + day1},
        {"20281340", 12, false, "20281340", QStringLiteral("第12行：") + notADate},
        {"202813", 6, true, "202813", QStringLiteral("第6行：") + notADate},
    };
    for (const Case& c : cases) {
        const shared::ValidUntilCheck v = shared::CheckValidUntil(QString::fromLatin1(c.text), c.row, c.not01);
        EXPECT_EQ(v.value, QString::fromLatin1(c.value)) << c.text;
        EXPECT_EQ(v.message, c.message) << c.text;
        // A blank cell counts as accepted: its value is empty and so is its message.
        EXPECT_EQ(v.accepted(), c.message.isEmpty()) << c.text;
    }
}

} // namespace PRADOMI_TEST_FILE
