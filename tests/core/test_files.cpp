/*
 * Checks the program's helpers for small text files, staged file replacement, paths, machine facts
 * and text clean-up, and the listing of a folder in a modal file dialog. The file tests work in a
 * temporary folder: they call a helper and then look at the raw bytes on disk, or plant bytes and
 * call the reader, so that writer and reader can be judged apart. Much of the rest is tables of
 * input and expected result run in a loop. Setup and the program path are shared by the whole
 * process, so tests that change them first set the state they need.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTimer>

#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/setup.h"
#include "core/stagedfile.h"
#include "core/tmvars.h"
#include "support/programfolder.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// A missing or unreadable file gives the same empty result as an empty one, so tests that need the
// difference look for the file itself.
QByteArray fileBytes(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Truncates, so nothing of an earlier case remains. The folder must exist. A failed ASSERT_TRUE
// returns from this helper, not from the calling test; the bytes are flushed at the latest when f
// is destroyed on return.
void putBytes(const QString& name, const QByteArray& bytes)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

TEST(OneValueFiles, WriteReplacesTheWholeFileWithOneGbkLine)
{
    TempProgramFolder folder;
    const QString f = folder.file(QStringLiteral("LastBakDate.emd"));
    ASSERT_TRUE(TMVars::WriteTextFile(QStringLiteral("2008-01-31"), f));
    ASSERT_TRUE(TMVars::WriteTextFile(QStringLiteral("2008-02-01"), f));
    // The second value alone must stand there, ended by CR LF: an append would leave two lines.
    EXPECT_EQ(fileBytes(f), QByteArray("2008-02-01\r\n"));
    EXPECT_EQ(TMVars::ReadFirstLine(f), QStringLiteral("2008-02-01"));

    // Chinese text is GBK on disk and reads back identically.
    const QString name = QStringLiteral("张三 收银员");
    ASSERT_TRUE(TMVars::WriteTextFile(name, f));
    EXPECT_EQ(fileBytes(f), gbk::encode(name) + "\r\n");
    QString back = QStringLiteral("old");
    TMVars::ReadFirstLine(f, back);
    EXPECT_EQ(back, name);
}

TEST(OneValueFiles, ReadingTable)
{
    TempProgramFolder folder;
    const QString f = folder.file(QStringLiteral("x.emd"));
    struct Case { QByteArray bytes; QString first; };
    // What the damaged rows come to: reading stops at a byte that does not fit, at a NUL, or at a
    // lead byte without its second half, and what stood before is kept. The NUL row gives its
    // length, 5, because the literal would otherwise end at ab. The last row splits its literal
    // after the byte-order mark, since a and b are hex digits and would be taken into the escape.
    const Case cases[] = {
        {"", QString()},
        {"abc", QStringLiteral("abc")},
        {"abc\r\ndef\r\n", QStringLiteral("abc")},
        {"abc\ndef", QStringLiteral("abc")},
        {"\r\nsecond", QString()},
        {gbk::encode(QStringLiteral("药品")) + "\r\n", QStringLiteral("药品")},
        // Damaged: read as far as well formed.
        {gbk::encode(QStringLiteral("药品")) + "\xFF\x01zz", QStringLiteral("药品")},
        {QByteArray("ab\0cd", 5), QStringLiteral("ab")},
        {gbk::encode(QStringLiteral("药")) + "\xD2", QStringLiteral("药")},
        // Text outside GBK is kept as UTF-8 with a byte-order mark.
        {QByteArray("\xEF\xBB\xBF") + QStringLiteral("a😀b").toUtf8() + "\r\n", QStringLiteral("a😀b")},
        {QByteArray("\xEF\xBB\xBF" "ab\xC3"), QStringLiteral("ab")},
    };
    for (const Case& c : cases) {
        putBytes(f, c.bytes);
        EXPECT_EQ(TMVars::ReadFirstLine(f), c.first) << c.bytes.toHex().constData();
    }
    // A missing file reads like an empty one, so a caller cannot tell the two apart from the
    // value.
    EXPECT_EQ(TMVars::ReadFirstLine(folder.file(QStringLiteral("missing.emd"))), QString());
}

TEST(OneValueFiles, TextGbkCannotHoldReadsBackIdentically)
{
    TempProgramFolder folder;
    const QString f = folder.file(QStringLiteral("note.emd"));
    const QString v = QStringLiteral("备注😀€");
    ASSERT_TRUE(TMVars::WriteTextFile(v, f));
    EXPECT_EQ(TMVars::ReadFirstLine(f), v);
}

// A file that already holds the value is left as it is (no rewrite, no sync); any other value,
// also one of the same length or the same text in another form, is written.
TEST(OneValueFiles, AFileHoldingTheValueIsLeftAlone)
{
    TempProgramFolder folder;
    const QString f = folder.file(QStringLiteral("ClientType_ID.emd"));
    // The modification time is the witness: set far in the past, it survives when nothing is
    // written and moves to now when something is.
    const QDateTime old(QDate(2008, 1, 1), QTime(8, 0));
    struct Case {
        QByteArray before;
        QString value;
        bool rewritten;
    };
    // All four end as 01 CR LF; the difference is whether a write took place. 01 LF CR has the
    // right length and the row with the byte-order mark the right text, so neither a size check
    // nor a comparison of the decoded text would be enough; the bytes themselves decide.
    const Case cases[] = {
        {"01\r\n", QStringLiteral("01"), false},
        {"02\r\n", QStringLiteral("01"), true},
        {"01\n\r", QStringLiteral("01"), true},
        {"\xEF\xBB\xBF" "01\r\n", QStringLiteral("01"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        {
            QFile w(f);
            ASSERT_TRUE(w.open(QIODevice::WriteOnly | QIODevice::Truncate));
            w.write(c.before);
            // Flushed before the time is set, since bytes written out later would move the
            // modification time to now again.
            w.flush();
            ASSERT_TRUE(w.setFileTime(old, QFileDevice::FileModificationTime));
        }
        ASSERT_TRUE(TMVars::WriteTextFile(c.value, f));
        EXPECT_EQ(QFileInfo(f).lastModified() != old, c.rewritten);
        QFile r(f);
        ASSERT_TRUE(r.open(QIODevice::ReadOnly));
        EXPECT_EQ(r.readAll(), QByteArray("01\r\n"));
    }
}

TEST(OneValueFiles, WriteFailureIsReported)
{
    TempProgramFolder folder;
    EXPECT_FALSE(TMVars::WriteTextFile(QStringLiteral("x"), folder.file(QStringLiteral("no/such/dir/x.emd"))));
}

// A staged file keeps the old contents until it is placed; placed, the new contents stand whole
// with the file's permissions; dropped, the old file stays. Either way no copy is left behind.
TEST(StagedFiles, PlacedWholeOrNotAtAll)
{
    TempProgramFolder folder;
    const QString dir = folder.file(QStringLiteral("staged"));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString f = dir + QStringLiteral("/APara.ini");
    // Lists hidden files too, so that a temporary copy left behind under a dot name would show up.
    const auto entries = [&] { return QDir(dir).entryList(QDir::Files | QDir::Hidden).join(u','); };
    const QByteArray old("[Prn]\r\nLastOutBase_No=XS1\r\n");
    const QByteArray next("[Prn]\r\nLastOutBase_No=XS2\r\n");
    struct Case {
        const char* what;
        bool exists;
        bool place;
    };
    for (const Case& c : {Case{"placed", true, true}, Case{"dropped", true, false}, Case{"a new file placed", false, true},
                          Case{"a new file dropped", false, false}}) {
        SCOPED_TRACE(c.what);
        QFile::remove(f);
        if (c.exists) {
            putBytes(f, old);
            // Set by hand so that the expectation does not depend on the umask; it is 0644 here,
            // and a replacement file with other permissions would fail the comparison below.
            ASSERT_TRUE(QFile::setPermissions(f, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                                     | QFileDevice::ReadOther));
        }
        const QFileDevice::Permissions before = QFileInfo(f).permissions();
        {
            // The object lives for this block alone: the target must be unchanged right after
            // construction, and in the dropped cases nothing staged may be left once the block has
            // ended.
            StagedFile staged(f, next);
            EXPECT_EQ(fileBytes(f), c.exists ? old : QByteArray());
            if (c.place) {
                EXPECT_TRUE(staged.place());
                EXPECT_TRUE(staged.place());  // once placed, placed
                EXPECT_EQ(fileBytes(f), next);
            }
        }
        EXPECT_EQ(fileBytes(f), c.place ? next : c.exists ? old : QByteArray());
        EXPECT_EQ(entries(), c.place || c.exists ? QStringLiteral("APara.ini") : QString());
        if (c.exists)
            EXPECT_EQ(QFileInfo(f).permissions(), before);
    }
    // A link to a file elsewhere stays a link; the file it names gets the contents.
    QFile::remove(f);
    const QString real = folder.file(QStringLiteral("real.ini"));
    putBytes(real, old);
    ASSERT_TRUE(QFile::link(real, f));
    {
        StagedFile staged(f, next);
        EXPECT_TRUE(staged.place());
    }
    // Renaming a new file over the link would have replaced the link with a plain file, so the
    // contents have to go to the file behind it.
    EXPECT_TRUE(QFileInfo(f).isSymLink());
    EXPECT_EQ(fileBytes(real), next);
    // A folder that is gone by the time of placing: nothing is written, and it says so.
    QFile::remove(f);
    {
        StagedFile staged(dir + QStringLiteral("/no/such/APara.ini"), next);
        EXPECT_FALSE(staged.place());
    }
    EXPECT_EQ(entries(), QString());
}

TEST(TextFiles, ReadTextFileWholeTextOrUntouched)
{
    TempProgramFolder folder;
    const QString f = folder.file(QStringLiteral("IntelliTail_Out.emd"));
    ASSERT_TRUE(TMVars::WriteTextFile(QStringLiteral("第一行\n第二行"), f));
    // The helper turns LF into CR LF and adds an end to the last line, so the text read back has
    // one LF more than the text written: two lines without a final LF come back with one.
    EXPECT_EQ(fileBytes(f), gbk::encode(QStringLiteral("第一行\r\n第二行\r\n")));
    QString text;
    EXPECT_TRUE(TMVars::ReadTextFile(f, text));
    EXPECT_EQ(text, QStringLiteral("第一行\n第二行\n"));
    EXPECT_EQ(TMVars::ReadFirstLine(f), QStringLiteral("第一行"));

    QString kept = QStringLiteral("kept");
    EXPECT_FALSE(TMVars::ReadTextFile(folder.file(QStringLiteral("missing.txt")), kept));
    EXPECT_EQ(kept, QStringLiteral("kept"));
}

TEST(TextFiles, AppendLine)
{
    TempProgramFolder folder;
    const QString f = folder.file(QStringLiteral("out.txt"));
    // The header is written when the call creates the file; the second call finds the file there
    // and adds just its line.
    ASSERT_TRUE(TMVars::AppendLine(QStringLiteral("编号,名称"), QStringLiteral("01,药"), f));
    ASSERT_TRUE(TMVars::AppendLine(QStringLiteral("编号,名称"), QStringLiteral("02,品"), f));
    ASSERT_TRUE(TMVars::AppendLine(QStringLiteral("编号,名称"), QString(), f));  // empty: nothing
    EXPECT_EQ(fileBytes(f), gbk::encode(QStringLiteral("编号,名称\r\n01,药\r\n02,品\r\n")));

    const QString g = folder.file(QStringLiteral("noheader.txt"));
    ASSERT_TRUE(TMVars::AppendLine(QString(), QStringLiteral("a"), g));
    EXPECT_EQ(fileBytes(g), QByteArray("a\r\n"));

    const QString h = folder.file(QStringLiteral("never.txt"));
    ASSERT_TRUE(TMVars::AppendLine(QStringLiteral("header"), QString(), h));
    // An empty line counts as success and does not even create the file, so no file with a bare
    // header arises this way.
    EXPECT_FALSE(QFileInfo::exists(h));
}

TEST(TextFiles, LoadRichTextPlainRtfAndMissing)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    const QString plain = folder.file(QStringLiteral("a.eptf"));
    putBytes(plain, gbk::encode(QStringLiteral("/*1*/ insert into t values('药');\r\n")));
    QString text;
    ASSERT_TRUE(TMVars::LoadRichText(nullptr, plain, text));
    EXPECT_EQ(text, QStringLiteral("/*1*/ insert into t values('药');\n"));

    const QString rtf = folder.file(QStringLiteral("b.rtf"));
    // In RTF, \'d2\'a9 and \'c6\'b7 are the GBK bytes of 药 and 品, \par ends a line and \{ is a
    // literal brace. The font name in the table also holds such bytes and must not appear in the
    // text.
    putBytes(rtf, "{\\rtf1\\ansi\\ansicpg936{\\fonttbl{\\f0\\fnil \\'cb\\'ce\\'cc\\'e5;}}"
                  "\\f0\\fs18 \\'d2\\'a9\\'c6\\'b7 ok\\par next\\{x\\}\\par}");
    ASSERT_TRUE(TMVars::LoadRichText(nullptr, rtf, text));
    EXPECT_EQ(text, QStringLiteral("药品 ok\nnext{x}\n"));
    EXPECT_TRUE(msgs.shown.isEmpty());

    QString untouched = QStringLiteral("u");
    const QString missing = folder.file(QStringLiteral("none.eptf"));
    EXPECT_FALSE(TMVars::LoadRichText(nullptr, missing, untouched));
    EXPECT_EQ(untouched, QStringLiteral("u"));
    EXPECT_EQ(msgs.last(), QStringLiteral("文件") + missing + QStringLiteral("丢失！"));
    EXPECT_EQ(msgs.shown.last().caption, QStringLiteral("提示"));
}

TEST(Paths, JoinPath)
{
    struct Case { QString folder, name, path; };
    // The folder's own style picks the separator: a backslash after a drive letter, a slash for
    // /x/Data and for a relative name. Slashes at the joint shrink to one, so /x/Data// with
    // /a.txt gives /x/Data/a.txt, while the root keeps its single slash.
    const Case cases[] = {
        {QStringLiteral("C:\\Data"), QStringLiteral("a.txt"), QStringLiteral("C:\\Data\\a.txt")},
        {QStringLiteral("C:\\Data\\"), QStringLiteral("a.txt"), QStringLiteral("C:\\Data\\a.txt")},
        {QStringLiteral("/x/Data"), QStringLiteral("a.txt"), QStringLiteral("/x/Data/a.txt")},
        {QStringLiteral("/x/Data/"), QStringLiteral("a.txt"), QStringLiteral("/x/Data/a.txt")},
        {QStringLiteral("/x/Data//"), QStringLiteral("/a.txt"), QStringLiteral("/x/Data/a.txt")},
        {QStringLiteral("/"), QStringLiteral("a.txt"), QStringLiteral("/a.txt")},
        {QStringLiteral("D:"), QStringLiteral("a.txt"), QStringLiteral("D:\\a.txt")},
        {QStringLiteral("Data"), QStringLiteral("pradomiHelp.htm"), QStringLiteral("Data/pradomiHelp.htm")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMVars::JoinPath(c.folder, c.name), c.path) << qPrintable(c.folder);
    QString untouched = QStringLiteral("keep");
    TMVars::JoinPath(QString(), QStringLiteral("a.txt"), untouched);
    EXPECT_EQ(untouched, QStringLiteral("keep"));
}

TEST(Paths, ShellCopyFilesAndFolders)
{
    QTemporaryDir tmp;
    const QString root = tmp.path();
    QDir(root).mkpath(QStringLiteral("src/sub"));
    putBytes(root + QStringLiteral("/src/a.txt"), "A");
    putBytes(root + QStringLiteral("/src/sub/b.txt"), "B");

    // A folder into a new target: the target becomes the copy; created with its parents.
    EXPECT_TRUE(TMVars::ShellCopy(root + QStringLiteral("/src"), root + QStringLiteral("/new/deep")));
    // new/deep did not exist, so sub lies directly under it and no src level comes between; bak
    // below exists and gets bak/src.
    EXPECT_EQ(fileBytes(root + QStringLiteral("/new/deep/sub/b.txt")), QByteArray("B"));
    // A folder into an existing folder goes under its own name; a second copy overwrites.
    QDir(root).mkpath(QStringLiteral("bak"));
    EXPECT_TRUE(TMVars::ShellCopy(root + QStringLiteral("/src"), root + QStringLiteral("/bak")));
    putBytes(root + QStringLiteral("/src/a.txt"), "A2");
    EXPECT_TRUE(TMVars::ShellCopy(root + QStringLiteral("/src"), root + QStringLiteral("/bak")));
    EXPECT_EQ(fileBytes(root + QStringLiteral("/bak/src/a.txt")), QByteArray("A2"));
    // A file onto a file name, and by wildcard.
    EXPECT_TRUE(TMVars::ShellCopy(root + QStringLiteral("/src/a.txt"), root + QStringLiteral("/c.txt")));
    EXPECT_EQ(fileBytes(root + QStringLiteral("/c.txt")), QByteArray("A2"));
    EXPECT_TRUE(TMVars::ShellCopy(root + QStringLiteral("/src/*.txt"), root + QStringLiteral("/w")));
    EXPECT_EQ(fileBytes(root + QStringLiteral("/w/a.txt")), QByteArray("A2"));
    // Failures: a missing source, a folder into itself.
    EXPECT_FALSE(TMVars::ShellCopy(root + QStringLiteral("/none"), root + QStringLiteral("/x")));
    // Copying src into its own sub would feed the copy with its own output, so it has to be
    // refused.
    EXPECT_FALSE(TMVars::ShellCopy(root + QStringLiteral("/src"), root + QStringLiteral("/src/sub")));
}

TEST(SystemFacts, FoldersEditionAndFlags)
{
    TempProgramFolder folder;
    EXPECT_EQ(TMVars::GetExeBaseName(), QStringLiteral("pradomi"));
    const QString sys = TMVars::GetSysDir();
    EXPECT_EQ(sys, folder.file(QStringLiteral("Data/sys")));
    EXPECT_TRUE(QFileInfo(sys).isDir());
    EXPECT_TRUE(QFileInfo(TMVars::GetWinDir()).isDir());
    TMVars mv;
    ::Setup.OSFlag = QLatin1Char('W');
    mv.SetOSFlag();
    EXPECT_EQ(::Setup.OSFlag, QLatin1Char('N'));
    EXPECT_FALSE(mv.GetLocalIP().isEmpty());
    EXPECT_EQ(mv.PickDataDrive(), QLatin1Char('C'));
    EXPECT_FALSE(TMVars::DeleteSqlServerReg());
}

TEST(SystemFacts, ExeBaseNameUpToFirstDot)
{
    // The program path holds for the whole process and is put back at the end. Pradomi.v8.exe must
    // give Pradomi, where cutting at the last dot would give Pradomi.v8.
    const QString before = TMVars::ProgramPath();
    TMVars::SetProgramPath(QStringLiteral("/opt/zlq/FB_Pradomi/Pradomi.v8.exe"));
    EXPECT_EQ(TMVars::GetExeBaseName(), QStringLiteral("Pradomi"));
    TMVars::SetProgramPath(before);
}

TEST(SystemFacts, PickDataDriveRule)
{
    // Turns a string of letters into the drive test passed to PickDataDrive, so the rule runs
    // without real drives. The inner lambda captures letters by value because the parameter is
    // gone when it is called.
    auto fixed = [](QString letters) { return [letters](QChar d) { return letters.contains(d); }; };
    struct Case { QChar sys; QString fixedDrives; QChar result; };
    // With C as system drive the search reaches Z, and with C as the one fixed drive C itself is
    // returned. O has P fixed behind it and still gives O.
    const Case cases[] = {
        {QLatin1Char('C'), QStringLiteral("CE"), QLatin1Char('E')},
        {QLatin1Char('C'), QStringLiteral("C"), QLatin1Char('C')},
        {QLatin1Char('C'), QStringLiteral("Z"), QLatin1Char('Z')},
        {QLatin1Char('D'), QStringLiteral("Z"), QLatin1Char('D')},   // D tries E..Y only
        {QLatin1Char('D'), QStringLiteral("Y"), QLatin1Char('Y')},
        {QLatin1Char('O'), QStringLiteral("P"), QLatin1Char('O')},   // past the middle: the system drive
        {QChar(), QStringLiteral("D"), QLatin1Char('D')},            // unreadable: counts as C
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMVars::PickDataDrive(c.sys, fixed(c.fixedDrives)), c.result) << qPrintable(c.fixedDrives);
}

TEST(SystemFacts, IsLocalServer)
{
    struct Case { QString server; bool local; };
    // The instance after a backslash and the port after a slash do not count, and neither does
    // case. OTHERPC\MYPC is therefore remote: MYPC is the instance there, not the host.
    const Case cases[] = {
        {QStringLiteral("(local)"), true},
        {QStringLiteral("MYPC"), true},
        {QStringLiteral("mypc"), true},
        {QStringLiteral("MYPC\\SQLEXPRESS"), true},
        {QStringLiteral("127.0.0.1"), true},
        {QStringLiteral("localhost"), true},
        {QStringLiteral("192.168.1.20"), true},
        {QStringLiteral("localhost/3050"), true},
        {QStringLiteral("OTHERPC"), false},
        {QStringLiteral("OTHERPC\\MYPC"), false},
        {QStringLiteral("192.168.1.21"), false},
        {QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMVars::IsLocalServerName(c.server, QStringLiteral("MYPC"), QStringLiteral("192.168.1.20")), c.local)
            << qPrintable(c.server);
    // An empty address never matches.
    EXPECT_FALSE(TMVars::IsLocalServerName(QStringLiteral("x"), QStringLiteral("MYPC"), QString()));

    TempProgramFolder folder;
    TMVars mv;
    ::Setup.ServerName = QStringLiteral("localhost");
    EXPECT_TRUE(mv.IsLocalServer());
    ::Setup.ServerName = QStringLiteral("some-other-host-name");
    EXPECT_FALSE(mv.IsLocalServer());
    ::Setup.ServerName.clear();
}

TEST(SystemFacts, IsProcessRunning)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The test program is the one process sure to be running. Its name is found in other case and
    // behind a made-up folder, so the folder part plays no role.
    EXPECT_TRUE(TMVars::IsProcessRunning(self.toUpper()));
    EXPECT_TRUE(TMVars::IsProcessRunning(QStringLiteral("/some/folder/") + self));
    EXPECT_FALSE(TMVars::IsProcessRunning(QStringLiteral("no-such-program.exe")));
}

TEST(SystemFacts, FirebirdAliasOfThisEdition)
{
    QTemporaryDir dir;
    // The file holds what a parser could trip over: the alias name inside a comment, another alias
    // first, CR LF ends, and a blank after the path that must not become part of it. Pradomi is
    // asked for and pradomi stands there, so case is ignored.
    putBytes(dir.filePath(QStringLiteral("databases.conf")),
             "# pradomi in a comment\r\nemployee = $(dir_sampleDb)/employee.fdb\r\n"
             "pradomi = /opt/zlq/FB_pradomi/Data/pradomi.fdb \r\n");
    EXPECT_EQ(TMVars::FbAliasPathIn(dir.path() + QLatin1Char('/'), QStringLiteral("Pradomi")),
              QStringLiteral("/opt/zlq/FB_pradomi/Data/pradomi.fdb"));
    EXPECT_EQ(TMVars::FbAliasPathIn(dir.path(), QStringLiteral("other")), QString());
    EXPECT_EQ(TMVars::FbAliasPathIn(dir.path(), QString()), QString());
    EXPECT_EQ(TMVars::FbAliasPathIn(dir.path() + QStringLiteral("/none"), QStringLiteral("pradomi")), QString());
}

TEST(Texts, CleanUpsTable)
{
    EXPECT_EQ(TMVars::RemoveSpaces(QStringLiteral(" a b  c ")), QStringLiteral("abc"));
    EXPECT_EQ(TMVars::RemoveChar(QStringLiteral("1,234,5"), QLatin1Char(',')), QStringLiteral("12345"));
    EXPECT_EQ(TMVars::RemoveSqlChars(QStringLiteral("a'(b),c药")), QStringLiteral("abc药"));
    // Matching minds case: the x in the middle stays while both X become yy.
    EXPECT_EQ(TMVars::ReplaceAllStr(QStringLiteral("aXbxX"), QStringLiteral("X"), QStringLiteral("yy")),
              QStringLiteral("ayybxyy"));
    EXPECT_EQ(TMVars::ReplaceAllStr(QStringLiteral("ab"), QString(), QStringLiteral("z")), QStringLiteral("ab"));
}

TEST(Texts, ToSqlInList)
{
    struct Case { QString in, out; };
    // Empty items drop out and a quote inside an item is doubled. With no item left the result is
    // empty text, not a pair of quotes, and an SQL in () with nothing between the brackets is not
    // valid, so a caller has to deal with that case.
    const Case cases[] = {
        {QStringLiteral("01,02,3"), QStringLiteral("'01','02','3'")},
        {QStringLiteral("a,,b,"), QStringLiteral("'a','b'")},
        {QStringLiteral("x"), QStringLiteral("'x'")},
        {QString(), QString()},
        {QStringLiteral(",,,"), QString()},
        {QStringLiteral("O'Neil,b"), QStringLiteral("'O''Neil','b'")},
        // A NUL would end the statement text where it stands: dropped, as the quoting routine does.
        {QStringLiteral("a") + QChar(0) + QStringLiteral("') or 1=1 --,b"), QStringLiteral("'a'') or 1=1 --','b'")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TMVars::ToSqlInList(c.in), c.out) << qPrintable(c.in);
}

TEST(Other, OpenFormsConfirmAndClipboard)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    TMVars mv;
    mv.OpenForms = {QStringLiteral("TQryClient_F"), QStringLiteral("TaStock_F")};
    mv.RemoveOpenForm(QStringLiteral("TQryClient_F"));
    mv.RemoveOpenForm(QStringLiteral("NotOpen"));
    EXPECT_EQ(mv.OpenForms, QStringList{QStringLiteral("TaStock_F")});

    // One answer is queued: the first call uses it, and the second falls to the default.
    msgs.answer(IDYES);
    EXPECT_TRUE(TMVars::ConfirmOthersClosed());
    EXPECT_FALSE(TMVars::ConfirmOthersClosed());  // default No
    EXPECT_EQ(msgs.shown.last().kind, MsgKind::AskWarning);
    EXPECT_EQ(msgs.last(), QStringLiteral("请先关闭其他计算机中使用的本软件，否则会出现数据错误！继续吗？"));

    TMVars::CopyToClipboard(nullptr, QStringLiteral("复制的文字"));
    EXPECT_EQ(TMVars::PasteFromClipboard(nullptr), QStringLiteral("复制的文字"));
}

// A folder holding a file whose reading never returns (/proc/kmsg when readable): the program's
// file dialogs list it and close again; guessing its type from its contents blocked for ever.
TEST(FileDialogs, FolderWithABlockingFileIsListed)
{
    const QString proc = QStringLiteral("/proc"), kmsg = QStringLiteral("/proc/kmsg");
    // Reading the kernel log usually needs privileges; without them the file could not block and
    // the test would show nothing.
    if (!QFileInfo(kmsg).isReadable())
        GTEST_SKIP() << "no readable /proc/kmsg here";
    QFileDialog dlg(nullptr, QString(), proc);
    // Qt's own dialog is needed, since the QFileSystemModel looked up next is a child of it.
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dlg.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    bool listed = false;
    // The signal may come for other folders as well, hence the test of the path. reject() then
    // ends the modal loop started below.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &dlg, [&](const QString& path) {
        if (path != proc)
            return;
        // The rows' types come from the icon provider once the rows are known.
        QTimer::singleShot(100, &dlg, [&] {
            listed = model->index(kmsg).isValid();
            dlg.reject();
        });
    });
    // If the folder is not loaded within 10 seconds the dialog closes anyway. Both ways end in
    // Rejected, so listed is what tells success from the time limit.
    QTimer::singleShot(10000, &dlg, &QDialog::reject);
    EXPECT_EQ(FormRegistry::runModal(&dlg), int(QDialog::Rejected));
    EXPECT_TRUE(listed);
}

}  // namespace PRADOMI_TEST_FILE
