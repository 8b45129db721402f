// The named statements of both back-ends: every name in both files (or marked one-dialect), every
// text there, the pieces filled in one pass, and a missing name reported.
#include <gtest/gtest.h>

#include <QSet>

#include "core/missingname.h"
#include "core/statement.h"
#include "core/tsqllang.h"

namespace PRADOMI_TEST_FILE {

namespace {

QSet<QString> names(const core::StatementSet& s)
{
    QSet<QString> out;
    for (auto it = s.texts.cbegin(); it != s.texts.cend(); ++it)
        out.insert(it.key());
    return out;
}

}  // namespace

// Names are compared as sets in both directions. A name found on one side only is accepted just
// when that side's own file marks it as one-dialect.
TEST(Statements, EveryNameInBothDialectsWithText)
{
    const core::StatementSet& fb = core::Statements(true);
    const core::StatementSet& ms = core::Statements(false);
    EXPECT_TRUE(fb.errors.isEmpty()) << fb.errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(ms.errors.isEmpty()) << ms.errors.join(QLatin1Char('\n')).toStdString();
    // Two empty sets would pass the comparisons below, so an empty file has to stop the test here.
    ASSERT_FALSE(fb.texts.isEmpty());
    const QSet<QString> f = names(fb), m = names(ms);
    for (const QString& n : f - m)
        EXPECT_TRUE(fb.oneDialect.contains(n)) << "only on Firebird, unmarked: " << n.toStdString();
    for (const QString& n : m - f)
        EXPECT_TRUE(ms.oneDialect.contains(n)) << "only on SQL Server, unmarked: " << n.toStdString();
    for (const core::StatementSet* s : {&fb, &ms})
        for (auto it = s->texts.cbegin(); it != s->texts.cend(); ++it)
            EXPECT_FALSE(it.value().trimmed().isEmpty()) << it.key().toStdString();
}

// Windows and Unix line ends are mixed on purpose. Blank lines around a text are dropped while
// spaces inside its lines stay. A second A is reported and does not replace the first, and a name
// followed by nothing but blank lines is an error.
TEST(Statements, FileShape)
{
    core::StatementSet s;
    core::ParseStatements(QStringLiteral("-- name: A\r\n select 1 \r\n\r\n-- name: B [one dialect]\nline 1\nline 2\n\n"
                                         "-- name: A\nagain\n-- name: C\n\n"),
                          QStringLiteral("t.sql"), s);
    EXPECT_EQ(s.texts.value(QStringLiteral("A")), QStringLiteral(" select 1 "));  // the first A, spaces kept
    EXPECT_EQ(s.texts.value(QStringLiteral("B")), QStringLiteral("line 1\nline 2"));
    EXPECT_EQ(s.oneDialect, QStringList{QStringLiteral("B")});
    EXPECT_EQ(s.errors, (QStringList{QStringLiteral("t.sql: A given twice"), QStringLiteral("t.sql: C has no text")}));
}

// A filled-in piece is not searched again, so a piece that itself reads '%2' survives. A mark
// without a piece stays as it is: %12 means piece twelve, not %1 followed by 2, and a % with no
// number after it is plain text.
TEST(Statements, PiecesFilledInOnePass)
{
    struct Case {
        const char* text;
        QStringList args;
        const char* want;
    } cases[] = {
        {"%1 not like '%[^0-9]%' and %1<>''", {QStringLiteral("x")}, "x not like '%[^0-9]%' and x<>''"},
        {"select %1 from %2", {QStringLiteral("'%2'"), QStringLiteral("T")}, "select '%2' from T"},
        {"a%3b%12", {QStringLiteral("1"), QStringLiteral("2")}, "a%3b%12"},
        {"100%", {}, "100%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(core::FillStatement(QString::fromUtf8(c.text), c.args), QString::fromUtf8(c.want)) << c.text;
}

TEST(Statements, ActiveDialectPicksTheText)
{
    // SQLLang is global, so it is put back at the end for the tests that follow. EXPECT_EQ does
    // not leave the function, so a failed check still reaches that line.
    const TSQLLang saved = SQLLang;
    SQLLang = TSQLLang::forBackEnd(false);
    EXPECT_EQ(core::Statement(QStringLiteral("WareSerial")), QStringLiteral("right(Material_ID,4)"));
    SQLLang = TSQLLang::forBackEnd(true);
    EXPECT_EQ(core::Statement(QStringLiteral("WareSerial")),
              QStringLiteral("substring(Material_ID from char_length(Material_ID)-3 for 4)"));
    SQLLang = saved;
}

TEST(Statements, MissingNameIsReportedAndEmpty)
{
    const MissingNameWatcher before = SetMissingNameWatcher({});
    // Names noted by earlier lookups are taken off first, so that the count of one below belongs
    // to this lookup alone.
    TakeMissingNames();
    EXPECT_TRUE(core::Statement(QStringLiteral("NoSuchStatement")).isEmpty());
    const QStringList got = TakeMissingNames();
    SetMissingNameWatcher(before);
    ASSERT_EQ(got.size(), 1);
    EXPECT_TRUE(got.first().contains(QStringLiteral("NoSuchStatement")));
}

}  // namespace PRADOMI_TEST_FILE
