// An exchange file cut at any point is refused whole: nothing of it runs, the receiver's rows stay.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>

#include "admin/exchange.h"
#include "admin_fixture.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

namespace {

// What the receiver holds, both tables the file writes.
QStringList snapshot(const TestDatabase& db)
{
    // Lists both tables as "key|name" lines. A null name is turned into empty text, because
    // joining with a null would make the whole line null, and the sorting makes two snapshots
    // comparable.
    return sqlrows::texts(db, QStringLiteral("select MaterialBigType_ID || '|' || coalesce(MaterialBigType_Name, '') "
                                             "from cMaterialBigType order by 1"))
           + sqlrows::texts(db, QStringLiteral("select MaterialBigType_ID || '|' || MaterialTinyType_ID || '|' || "
                                               "coalesce(MaterialTinyType_Name, '') from cMaterialTinyType order by 1"));
}

}  // namespace

// Imports every proper prefix of a good file, from no bytes up to all but the last, then the whole
// file, then one with a changed byte.
TEST(ExchangeEnds, EveryCutOfAFileIsRefusedWhole)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    // B7 is also in the file and must be replaced by it. R1 is not and must survive.
    ASSERT_EQ(sqlrows::write(*a.db, {QStringLiteral("insert into cMaterialBigType(MaterialBigType_ID, MaterialBigType_Name) values('R1', '本店')"),
                                     QStringLiteral("insert into cMaterialBigType(MaterialBigType_ID, MaterialBigType_Name) values('B7', '旧名')")}),
              QString());

    // Laid out as the exporter writes it: the unit marker, then one line per table of delete/insert pairs.
    const QString file = ::Setup.BakPath + QStringLiteral("/cut.") + PrnInfor.DistFileExt;
    // The lines below are appended, so a leftover file would end up in front of them.
    QFile::remove(file);
    const QString big = QStringLiteral(
        " delete from cMaterialBigType where 1=1  and MaterialBigType_ID='B7'; "
        " insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name) Values('B7','饮料'); "
        " delete from cMaterialBigType where 1=1  and MaterialBigType_ID='B8'; "
        " insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name) Values('B8','食品'); ");
    const QString tiny = QStringLiteral(
        " delete from cMaterialTinyType where 1=1  and MaterialBigType_ID='B7' and MaterialTinyType_ID='T7'; "
        " insert into cMaterialTinyType(MaterialBigType_ID,MaterialTinyType_ID,MaterialTinyType_Name) Values('B7','T7','果汁'); ");
    ASSERT_TRUE(TMVarsFiles::AppendLine(QStringLiteral("/*01*/ "), big, file));
    ASSERT_TRUE(TMVarsFiles::AppendLine(QString(), tiny, file));
    ASSERT_TRUE(admin::FinishExchangeFile(file));
    const QByteArray whole = readAll(file);
    const qsizetype markEnd = whole.lastIndexOf("*/") + 2;
    ASSERT_GT(markEnd, 2);

    const QStringList before = snapshot(*a.db);
    const QString cutFile = ::Setup.BakPath + QStringLiteral("/part.") + PrnInfor.DistFileExt;
    int refused = 0;
    // The cuts grow, so all refused lengths come before the first one that imports, and the
    // snapshot taken above stays valid for each of them.
    for (qsizetype n = 0; n < whole.size(); ++n) {
        QFile f(cutFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(whole.left(n));
        f.close();
        // Cleared for each cut, so that the message read below belongs to this import.
        a.msgs.clear();
        admin::ImportExchangeFile(true, PrnInfor.DistFileExt, cutFile);
        ASSERT_FALSE(a.msgs.shown.isEmpty()) << n;
        if (n < markEnd) {
            // Cut anywhere up to the last byte of the mark: refused before anything runs.
            ASSERT_EQ(a.msgs.last(), admin::ExchangeFileCutMessage()) << "cut at " << n;
            ASSERT_EQ(snapshot(*a.db), before) << "cut at " << n;
            ++refused;
        } else {
            // Only the line break after the mark is missing: the file is whole.
            ASSERT_EQ(a.msgs.last(), QStringLiteral("数据导入成功！")) << n;
        }
    }
    // The lengths 0 to markEnd - 1 are refused, which makes exactly markEnd of them.
    EXPECT_EQ(refused, markEnd);

    a.msgs.clear();
    admin::ImportExchangeFile(true, PrnInfor.DistFileExt, file);
    EXPECT_EQ(a.msgs.last(), QStringLiteral("数据导入成功！"));
    const QStringList after = snapshot(*a.db);
    // The file's rows replace or join the receiver's; its own other rows stay.
    for (const char* row : {"B7|饮料", "B8|食品", "R1|本店", "B7|T7|果汁"})
        EXPECT_TRUE(after.contains(QString::fromUtf8(row))) << row;
    EXPECT_FALSE(after.contains(QStringLiteral("B7|旧名")));
    // B8 and the T7 row are new, while B7 only changes its name, so the total grows by two.
    EXPECT_EQ(after.size(), before.size() + 2);

    // A byte changed inside the file fails the check as a cut does.
    QByteArray damaged = whole;
    // B8 becomes X8 with the length unchanged, so the byte count in the mark still agrees and only
    // the hash can tell.
    damaged[damaged.indexOf("B8")] = 'X';
    QFile f(cutFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(damaged);
    f.close();
    a.msgs.clear();
    admin::ImportExchangeFile(true, PrnInfor.DistFileExt, cutFile);
    EXPECT_EQ(a.msgs.last(), admin::ExchangeFileCutMessage());
    EXPECT_EQ(snapshot(*a.db), after);
}

// Checks the end mark on bytes alone, without a database: which texts count as whole, and which
// body is handed back.
TEST(ExchangeEnds, TheMarkClosesWhatPrecedesIt)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool whole;
    };
    const QByteArray body = "/*01*/ \r\n delete from T where 1=1 and A='1';  insert into T(A) Values('1'); \r\n";
    // Builds the mark independently of the exporter: the number of bytes before it, a blank, and
    // their SHA-256 in hex.
    const auto mark = [](const QByteArray& b) {
        return "/*END " + QByteArray::number(b.size()) + ' '
               + QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex() + "*/";
    };
    // The mark made from the first 20 bytes states 20 although the whole body precedes it. The
    // next case drops three bytes and keeps the full count, so the mark asks for more than is
    // there. Blanks and line breaks may follow a mark, but a statement may not.
    const QList<Case> cases = {
        {"closed", body + mark(body) + "\r\n", true},
        {"closed, blanks after", body + mark(body) + " \r\n\r\n", true},
        {"no mark", body, false},
        {"the mark of another text", body + mark(body.left(20)) + "\r\n", false},
        {"a mark that counts more", body.left(body.size() - 3) + mark(body) + "\r\n", false},
        {"text after the mark", body + mark(body) + "\r\n delete from T; ", false},
        {"empty", QByteArray(), false},
    };
    for (const Case& c : cases) {
        QByteArray got;
        // The body is compared only for whole files and must come back without its mark, but with
        // its own final line break.
        EXPECT_EQ(admin::ExchangeFileBody(c.bytes, got), c.whole) << c.name;
        if (c.whole)
            EXPECT_EQ(got, body) << c.name;
    }
}

}  // namespace PRADOMI_TEST_FILE
