// Setting files and the local settings of a workstation.

#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/gbk.h"
#include "core/globals.h"
#include "core/inifile.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsyspara.h"
#include "support/programfolder.h"
#include "support/qtprint.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

namespace {

// A file that cannot be opened reads as empty, so a comparison with expected content fails instead
// of stopping the test. No text mode is used, which leaves the line ends as they are on disk.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the whole file, byte for byte. A failed ASSERT here leaves only this function; the
// calling test runs on with the failure recorded.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The service objects as the data module creates them, without its connection steps.
struct SettingsContext {
    TMVars mvars;
    TDBVar dbvar;
    // The two members are already constructed when the global pointers are set. The TMVars
    // constructor fills ::Setup from the program folder, so a test must create its
    // TempProgramFolder and write the files into it before this object.
    SettingsContext()
    {
        MVars = &mvars;
        DBVar = &dbvar;
    }
    // Clears the pointers before the members are destroyed, so no later test finds a pointer to a
    // dead object.
    ~SettingsContext()
    {
        MVars = nullptr;
        DBVar = nullptr;
    }
};

} // namespace

// Starts from a file with comments, a blank line, loose spacing, quotes and a Chinese section
// name, then compares the saved bytes in full. Anything the class reformats without being asked
// shows up.
TEST(IniFile, ReadsGbkAndKeepsWhatItDoesNotChange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("APara.ini"));
    const QByteArray original = gbk::encode(QStringLiteral(
        "; 本机设置\r\n"
        "[Hold]\r\n"
        "Hd1 = 2 \r\n"
        "Hd4=D:\\备份\r\n"
        "Quoted=\" 两头有空格 \"\r\n"
        "\r\n"
        "; 以下为打印\r\n"
        "[Prn]\r\n"
        "Printer=前台打印机\r\n"
        "[未知节]\r\n"
        "Other=值\r\n"));
    writeFile(path, original);

    IniFile ini(path);
    ASSERT_TRUE(ini.exists());
    // Section and key are found whatever their case, and the blanks around "2" are dropped.
    EXPECT_EQ(ini.readString(QStringLiteral("hold"), QStringLiteral("HD1")), QStringLiteral("2"));
    EXPECT_EQ(ini.readString(QStringLiteral("Hold"), QStringLiteral("Hd4")), QStringLiteral("D:\\备份"));
    // The quotes are removed but the blanks inside them stay; without quotes they would be trimmed
    // away.
    EXPECT_EQ(ini.readString(QStringLiteral("Hold"), QStringLiteral("Quoted")), QStringLiteral(" 两头有空格 "));
    EXPECT_EQ(ini.readString(QStringLiteral("Prn"), QStringLiteral("Printer")), QStringLiteral("前台打印机"));
    EXPECT_EQ(ini.readString(QStringLiteral("未知节"), QStringLiteral("Other")), QStringLiteral("值"));
    EXPECT_EQ(ini.readString(QStringLiteral("Hold"), QStringLiteral("Missing"), QStringLiteral("默认")),
              QStringLiteral("默认"));
    // Sections come back in file order and with the spelling used in the file.
    EXPECT_EQ(ini.sections(), (QStringList{QStringLiteral("Hold"), QStringLiteral("Prn"), QStringLiteral("未知节")}));

    // Nothing changed: nothing is written.
    ini.writeString(QStringLiteral("Hold"), QStringLiteral("Hd1"), QStringLiteral("2"));
    // The stored line is "Hd1 = 2 ", but the value it gives is already "2". The values are
    // compared, not the text of the line, so the loose spacing does not count as a change.
    EXPECT_FALSE(ini.isModified());

    // A changed value rewrites its line as "Hd1=3", without the old blanks around the equals sign.
    ini.writeString(QStringLiteral("Hold"), QStringLiteral("Hd1"), QStringLiteral("3"));
    // A new key goes after the last key of its section, ahead of the blank line and the comment
    // that introduces [Prn].
    ini.writeString(QStringLiteral("Hold"), QStringLiteral("Hd7"), QStringLiteral("E:\\自动备份"));
    // A section that does not exist yet is added at the end of the file.
    ini.writeString(QStringLiteral("新节"), QStringLiteral("键"), QStringLiteral("新值"));
    ASSERT_TRUE(ini.save());

    const QByteArray written = readFile(path);
    // Compared as GBK bytes, so a change of encoding or line ends fails as surely as a wrong
    // value.
    EXPECT_EQ(written, gbk::encode(QStringLiteral(
                           "; 本机设置\r\n"
                           "[Hold]\r\n"
                           "Hd1=3\r\n"
                           "Hd4=D:\\备份\r\n"
                           "Quoted=\" 两头有空格 \"\r\n"
                           "Hd7=E:\\自动备份\r\n"
                           "\r\n"
                           "; 以下为打印\r\n"
                           "[Prn]\r\n"
                           "Printer=前台打印机\r\n"
                           "[未知节]\r\n"
                           "Other=值\r\n"
                           "[新节]\r\n"
                           "键=新值\r\n")));
}

TEST(IniFile, WhatIsWrittenReadsBackIdentically)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    writeFile(path, "[A]\r\n");
    // Values that a plain key=value line would spoil: blanks or tabs at the ends, quotes that
    // belong to the text, half a pair of quotes, the characters that mark comments and sections,
    // and the full-width blank.
    const QStringList values = {
        QString(), QStringLiteral("普通文字"), QStringLiteral("  前后空格  "), QStringLiteral("\"带引号\""),
        QStringLiteral("'单引号'"), QStringLiteral("a=b;c#d[e]"), QStringLiteral("\"半个"), QStringLiteral("\t制表"),
        QStringLiteral("全角　空格　"),
    };
    {
        IniFile ini(path);
        for (int i = 0; i < values.size(); ++i)
            ini.writeString(QStringLiteral("A"), QStringLiteral("K%1").arg(i), values.at(i));
        ASSERT_TRUE(ini.save());
    }
    // Opened from the disk after the writing object is gone, so the values come from the file and
    // not from memory.
    const IniFile back(path);
    // The default "?" keeps an empty value apart from a missing key: K0 was written as an empty
    // string and must not read as "?".
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(back.readString(QStringLiteral("A"), QStringLiteral("K%1").arg(i), QStringLiteral("?")), values.at(i))
            << i;

    // A line break cannot start a key of its own.
    IniFile ini(path);
    // Written unchanged, this value would open a [Hold] section and set Hd5 from within an
    // ordinary text.
    ini.writeString(QStringLiteral("A"), QStringLiteral("Multi"), QStringLiteral("x\r\n[Hold]\nHd5=FB"));
    ASSERT_TRUE(ini.save());
    const IniFile again(path);
    // Each line break, whether CR LF or a lone LF, becomes one blank, so the text stays on a
    // single line.
    EXPECT_EQ(again.readString(QStringLiteral("A"), QStringLiteral("Multi")), QStringLiteral("x [Hold] Hd5=FB"));
    EXPECT_FALSE(again.hasSection(QStringLiteral("Hold")));
}

// Each case reads Hd5, adds a key, saves and reads again. The default "-" marks the files in which
// Hd5 must not be found.
TEST(IniFile, DamagedFilesReadAsFarAsTheyAreWellFormed)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString hd5;  // expected [Hold] Hd5
    };
    QByteArray junk;
    // A repeatable byte pattern. 131 is odd, so each run of 256 steps produces all byte values
    // once; it starts 7, 138, 13. NULs, line ends and brackets therefore all occur, and 4096 bytes
    // hold the pattern 16 times.
    for (int i = 0; i < 4096; ++i)
        junk.append(static_cast<char>((i * 131 + 7) % 256));
    // Static because fromRawData refers to the array without copying it. The length is passed as
    // sizeof minus the closing NUL, since a QByteArray made from the bare pointer would end at the
    // NUL inside the text.
    static const char nulBytes[] = "[Hold]\r\nHd6=a\0b\r\nHd5=FB\r\n";
    // A header without its closing bracket opens no section, so the key after it is not found. A
    // key ahead of the first header belongs to none and does not hide the one in [Hold]. A GBK
    // lead byte directly before the line end must not swallow the CR and join two lines.
    const Case cases[] = {
        {"empty", QByteArray(), QStringLiteral("-")},
        {"binary junk", junk, QStringLiteral("-")},
        {"junk then keys", junk + "\n[Hold]\r\nHd5=FB\r\n", QStringLiteral("FB")},
        {"no line end", QByteArray("[Hold]\r\nHd5=FB"), QStringLiteral("FB")},
        {"unix line ends", QByteArray("[Hold]\nHd5=FB\n"), QStringLiteral("FB")},
        {"unclosed header", QByteArray("[Hold\r\nHd5=FB\r\n"), QStringLiteral("-")},
        {"broken GBK lead byte", QByteArray("[Hold]\r\nHd4=\xD2\r\nHd5=FB\r\n"), QStringLiteral("FB")},
        {"NUL bytes", QByteArray::fromRawData(nulBytes, sizeof(nulBytes) - 1), QStringLiteral("FB")},
        {"keys before a section", QByteArray("Hd5=XX\r\n[Hold]\r\nHd5=FB\r\n"), QStringLiteral("FB")},
        {"lines without =", QByteArray("[Hold]\r\njust text\r\n=novalue\r\nHd5=FB\r\n"), QStringLiteral("FB")},
        {"only CR", QByteArray("[Hold]\rHd5=FB\r"), QStringLiteral("FB")},
        {"mixed line ends", QByteArray("[Hold]\nHd4=x\r\nHd5=FB\r"), QStringLiteral("FB")},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.ini"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(path, c.bytes);
        IniFile ini(path);
        // An empty file still counts as existing; only its keys are missing.
        EXPECT_TRUE(ini.exists());
        EXPECT_EQ(ini.readString(QStringLiteral("Hold"), QStringLiteral("Hd5"), QStringLiteral("-")), c.hd5);
        // Writing keeps every byte it does not own and reads back.
        ini.writeString(QStringLiteral("Hold"), QStringLiteral("Hd1"), QStringLiteral("单位"));
        ASSERT_TRUE(ini.save());
        const QByteArray after = readFile(path);
        // The new key lands behind the old text in all these cases, so the old bytes must remain
        // as an exact prefix. Decoding and encoding the whole file again would alter the junk and
        // the broken lead byte.
        EXPECT_TRUE(after.startsWith(c.bytes));
        EXPECT_EQ(IniFile(path).readString(QStringLiteral("Hold"), QStringLiteral("Hd1")), QStringLiteral("单位"));
    }
}

TEST(IniFile, Utf8FilesStayUtf8AndGbkLookalikesStayGbk)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("u.ini"));
    // UTF-8 with its mark, as a modern editor saves it.
    writeFile(path, QByteArray("\xEF\xBB\xBF") + QStringLiteral("[Hold]\r\nHd6=背景.jpg\r\n").toUtf8());
    {
        // The inner block ends the object before the file is read back.
        IniFile ini(path);
        EXPECT_EQ(ini.readString(QStringLiteral("Hold"), QStringLiteral("Hd6")), QStringLiteral("背景.jpg"));
        ini.writeString(QStringLiteral("Hold"), QStringLiteral("Hd4"), QStringLiteral("备份"));
        ASSERT_TRUE(ini.save());
    }
    // The byte order mark is kept and the added line is written in UTF-8 too, so the file never
    // holds two encodings.
    EXPECT_EQ(readFile(path),
              QByteArray("\xEF\xBB\xBF") + QStringLiteral("[Hold]\r\nHd6=背景.jpg\r\nHd4=备份\r\n").toUtf8());

    // "药品" in GBK (D2 A9 C6 B7) is also valid UTF-8 by accident: it must still read as GBK.
    writeFile(path, QByteArray("[Hold]\r\nName=\xD2\xA9\xC6\xB7\r\n"));
    // Read as UTF-8, the four bytes would give the two unrelated characters U+04A9 and U+01B7.
    EXPECT_EQ(IniFile(path).readString(QStringLiteral("Hold"), QStringLiteral("Name")), QStringLiteral("药品"));
}

TEST(LocalSettings, AParaRoutinesWithoutTheFile)
{
    TempProgramFolder::Options o;
    o.withAPara = false;
    TempProgramFolder folder(o);
    ScriptedMessages msgs;
    SettingsContext ctx;
    // Drops whatever was shown during the set-up, so the last check speaks for the four calls
    // below only.
    msgs.clear();
    // Without the file the result is empty and the default passed in is ignored. With the file
    // present a missing key does give the default, as the next test shows.
    EXPECT_EQ(DBVar->ReadHoldIni(QStringLiteral("Hd5"), QStringLiteral("默认")), QString());
    EXPECT_EQ(DBVar->ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("AppTitle"), QStringLiteral("默认")),
              QString());
    // Writing does nothing when the file is missing: no file is created and no message appears.
    DBVar->WriteHoldIni(QStringLiteral("Hd1"), QStringLiteral("5"));
    DBVar->WriteAPara(QStringLiteral("Para"), QStringLiteral("ImeName"), QStringLiteral("五笔"));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("APara.ini"))));
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST(LocalSettings, AParaRoutinesReadAndWriteGbk)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    // Replaces the APara.ini that the folder came with. It has no [Para] section, so the write of
    // ImeName further down has to create one.
    folder.writeBytes(QStringLiteral("APara.ini"),
                      gbk::encode(QStringLiteral("[Hold]\r\nHd5=FB\r\nHd1=1\r\n[LocalPara]\r\nAppTitle=门诊系统\r\n")));
    SettingsContext ctx;
    EXPECT_EQ(DBVar->ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("AppTitle"), QString()),
              QStringLiteral("门诊系统"));
    // The file exists but the key does not, and here the default is returned.
    EXPECT_EQ(DBVar->ReadHoldIni(QStringLiteral("Nope"), QStringLiteral("默认")), QStringLiteral("默认"));
    DBVar->WriteAPara(QStringLiteral("Para"), QStringLiteral("ImeName"), QStringLiteral("微软拼音"));
    DBVar->WriteHoldIni(QStringLiteral("Hd6"), QStringLiteral("背景.jpg"));
    // Read straight from the disk, which shows that each write is saved at once and in GBK.
    const QByteArray bytes = folder.readBytes(QStringLiteral("APara.ini"));
    EXPECT_TRUE(bytes.contains(gbk::encode(QStringLiteral("ImeName=微软拼音"))));
    EXPECT_TRUE(bytes.contains(gbk::encode(QStringLiteral("Hd6=背景.jpg"))));
    EXPECT_EQ(DBVar->ReadHoldIni(QStringLiteral("Hd6"), QString()), QStringLiteral("背景.jpg"));
}

// Runs the whole start-up reading once for each case, with a new program folder and new service
// objects, and checks both the values in ::Setup and what was written back to the connection file.
TEST(LocalSettings, LoadLocalSetupCases)
{
    struct Case {
        const char* name;
        QString dbType;
        QString apara;      // body after [Hold] Hd5
        QString server;     // DS in the connection file
        QString unit;       // expected current unit
        QString backBmp;    // expected, "<app>" stands for the program folder
        QString serverName; // expected
        QString storedDs;   // DS in the file afterwards
        bool warnsBlank;
    };
    const Case cases[] = {
        {"Hd1 blank", QStringLiteral("FB"), QStringLiteral("Hd1=  \r\n"), QStringLiteral("127.0.0.1"),
         QStringLiteral("1"), QString(), QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"), false},
        {"Hd1 missing", QStringLiteral("FB"), QString(), QStringLiteral("127.0.0.1"), QStringLiteral("1"), QString(),
         QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"), false},
        {"Hd6 * on Firebird", QStringLiteral("FB"), QStringLiteral("Hd1=7\r\nHd6=*\r\n"), QStringLiteral("srv"),
         QStringLiteral("7"), QStringLiteral("<app>back.jpg"), QStringLiteral("srv"), QStringLiteral("srv"), false},
        {"Hd6 * on SQL Server", QStringLiteral("MS"), QStringLiteral("Hd6=*\r\n"), QStringLiteral("srv"),
         QStringLiteral("1"), QStringLiteral("*"), QStringLiteral("srv"), QStringLiteral("srv"), false},
        {"127.0.0.1 on SQL Server", QString(), QString(), QStringLiteral("127.0.0.1"), QStringLiteral("1"), QString(),
         QStringLiteral("(local)"), QStringLiteral("(local)"), false},
        {"(local) on Firebird", QStringLiteral("FB"), QString(), QStringLiteral("(local)"), QStringLiteral("1"),
         QString(), QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"), false},
        {"blank DS on Firebird", QStringLiteral("FB"), QString(), QString(), QStringLiteral("1"), QString(),
         QStringLiteral("127.0.0.1"), QString(), true},
        {"blank DS on SQL Server", QString(), QString(), QStringLiteral("  "), QStringLiteral("1"), QString(),
         QStringLiteral("(local)"), QString(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempProgramFolder::Options o;
        o.server = c.server;
        TempProgramFolder folder(o);
        // Must be written before SettingsContext is created and the settings are loaded, as both
        // steps read from the program folder.
        folder.writeBytes(QStringLiteral("APara.ini"),
                          gbk::encode(QStringLiteral("[Hold]\r\nHd5=") + c.dbType + QStringLiteral("\r\n") + c.apara));
        ScriptedMessages msgs;
        SettingsContext ctx;
        // A blank server name is not an error: loading succeeds in these cases too, after the
        // warning.
        EXPECT_TRUE(DBVar->LoadLocalSetup());
        EXPECT_EQ(DBVar->CurComUnit_ID, c.unit);
        // The folder differs on each run, so its path is put into a copy of the expectation here.
        // "<app>back.jpg" has no separator because the path already ends with one.
        QString bmp = c.backBmp;
        bmp.replace(QStringLiteral("<app>"), folder.path());
        EXPECT_EQ(::Setup.BackBmp, bmp);
        EXPECT_EQ(::Setup.ServerName, c.serverName);
        // The default "-" tells a DS line that was removed from one that is merely empty, which
        // the two blank cases expect.
        EXPECT_EQ(IniFile(folder.file(QStringLiteral("pradomi.ini"))).readString(QStringLiteral("Connect"),
                                                                                  QStringLiteral("DS"), QStringLiteral("-")),
                  c.storedDs);
        EXPECT_EQ(::Setup.DBName, QStringLiteral("pradomi"));
        const QString blank = QStringLiteral("配置文件的服务器名称为空，默认以本机运行！");
        // Checked in both directions, so the warning must also stay away when a server name is
        // given.
        EXPECT_EQ(msgs.texts().contains(blank), c.warnsBlank);
        if (c.warnsBlank)
            EXPECT_EQ(msgs.shown.first().kind, MsgKind::Warning);
        const bool fb = c.dbType == QLatin1String("FB");
        // Anything other than FB, a blank type included, takes the SQL Server user name; Firebird
        // leaves it empty.
        EXPECT_EQ(::Setup.DBUser, fb ? QString() : QStringLiteral("sa"));
        EXPECT_EQ(::Setup.DBPwd, QString());
        // Default folders lie in the data folder; the backup folder is created.
        EXPECT_EQ(::Setup.BakPath, folder.file(QStringLiteral("Data/1-zlq")));
        // No case sets Hd7, so the folder for automatic backups falls back to the ordinary backup
        // folder.
        EXPECT_EQ(::Setup.AutoBakPath, ::Setup.BakPath);
        EXPECT_TRUE(QFileInfo(::Setup.BakPath).isDir());
    }
}

TEST(LocalSettings, FoldersAndImeFromTheFile)
{
    TempProgramFolder folder;
    // Lies outside the program folder, and the subfolder named in Hd4 does not exist yet.
    // LoadLocalSetup has to create it, Chinese name included.
    QTemporaryDir bak;
    folder.writeBytes(QStringLiteral("APara.ini"),
                      gbk::encode(QStringLiteral("[Para]\r\nImeName=五笔\r\n[Hold]\r\nHd5=FB\r\nHd1=3\r\nHd4=") +
                                  bak.filePath(QStringLiteral("备份")) +
                                  QStringLiteral("\r\nBackBmpLink=http://example.org/\r\n")));
    ScriptedMessages msgs;
    SettingsContext ctx;
    ASSERT_TRUE(DBVar->LoadLocalSetup());
    EXPECT_EQ(CurOperator.ImeName, QStringLiteral("五笔"));
    EXPECT_EQ(::Setup.BakPath, bak.filePath(QStringLiteral("备份")));
    // Hd7 is missing here as well, so the automatic folder follows the one read from Hd4 and not
    // the default in the data folder.
    EXPECT_EQ(::Setup.AutoBakPath, ::Setup.BakPath);
    EXPECT_TRUE(QFileInfo(::Setup.BakPath).isDir());
    EXPECT_EQ(::Setup.BackBmpLink, QStringLiteral("http://example.org/"));
    EXPECT_TRUE(msgs.shown.isEmpty());
}

// A missing APara.ini is reported but does not stop the start; only a missing connection file does
// that.
TEST(LocalSettings, MissingAParaLeavesTheFieldsEmpty)
{
    TempProgramFolder::Options o;
    o.withAPara = false;
    o.server = QStringLiteral("127.0.0.1");
    TempProgramFolder folder(o);
    ScriptedMessages msgs;
    {
        // The block ends this object before the messages are compared, so anything shown while it
        // is destroyed would be counted as well.
        SettingsContext ctx;
        EXPECT_TRUE(DBVar->LoadLocalSetup());
        ASSERT_FALSE(msgs.shown.isEmpty());
        EXPECT_EQ(msgs.shown.first().kind, MsgKind::Info);
        EXPECT_EQ(msgs.shown.first().text,
                  QStringLiteral("初始化文件") + folder.file(QStringLiteral("APara.ini")) + QStringLiteral("不存在"));
        // Stays empty, whereas an existing file without Hd1 gives "1". The defaults for single
        // keys apply only when the file is there.
        EXPECT_EQ(DBVar->CurComUnit_ID, QString());
        EXPECT_EQ(::Setup.DBType, QString());
        EXPECT_EQ(::Setup.BakPath, QString());
        EXPECT_EQ(::Setup.AutoBakPath, QString());
        // SQL Server then: the local address becomes "(local)".
        EXPECT_EQ(::Setup.ServerName, QStringLiteral("(local)"));
        // Removes the message from loading, so the list compared below holds only what saving
        // reports.
        msgs.clear();
        DBVar->SaveLocalSetup();
    }
    // Once more at exit, and nothing is created.
    EXPECT_EQ(msgs.texts(),
              QStringList{QStringLiteral("初始化文件") + folder.file(QStringLiteral("APara.ini")) + QStringLiteral("不存在")});
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("APara.ini"))));
}

TEST(LocalSettings, MissingConnectionFileEndsTheProgram)
{
    // The database type changes nothing about the failure except the folder prefix in the message:
    // FB_ for Firebird, SM_ for SQL Server.
    for (const QString dbType : {QStringLiteral("FB"), QStringLiteral("MS")}) {
        SCOPED_TRACE(dbType.toStdString());
        TempProgramFolder::Options o;
        o.edition = QStringLiteral("QUINTEX");
        o.withConnectionFile = false;
        o.dbType = dbType;
        TempProgramFolder folder(o);
        // A connection file in another case does not count.
        folder.writeBytes(QStringLiteral("quintex.ini"), "[Connect]\r\nDS=x\r\n");
        ScriptedMessages msgs;
        SettingsContext ctx;
        // Returns false because the connection file is missing, and the server name checked at the
        // end stays empty.
        EXPECT_FALSE(DBVar->LoadLocalSetup());
        const QString prefix = dbType == QLatin1String("FB") ? QStringLiteral("FB_") : QStringLiteral("SM_");
        // The edition name appears in the message exactly as the program file spells it, in the
        // file name, the folder and the .exe.
        EXPECT_EQ(msgs.last(),
                  QStringLiteral("配置文件") + folder.file(QStringLiteral("QUINTEX.ini")) +
                      QStringLiteral("不存在，请检查程序运行位置是否正确？\n正确位置应该在 安装盘符:\\ZlqSoft\\") +
                      prefix + QStringLiteral("QUINTEX下\n如不正确，请将QUINTEX.exe复制到正确位置下"));
        EXPECT_EQ(msgs.shown.last().kind, MsgKind::Info);
        EXPECT_EQ(::Setup.ServerName, QString());
    }
}

TEST(LocalSettings, EditionConnectionFileTakesTheNameAsFound)
{
    TempProgramFolder::Options o;
    o.edition = QStringLiteral("QUINTEX");
    o.server = QStringLiteral("db-host");
    o.dbName = QStringLiteral("quintex");
    TempProgramFolder folder(o);
    ScriptedMessages msgs;
    SettingsContext ctx;
    EXPECT_TRUE(DBVar->LoadLocalSetup());
    // The capitals are kept, and the same spelling is used to find QUINTEX.ini. The database name
    // comes from the file and has its own case.
    EXPECT_EQ(::Setup.ExeName, QStringLiteral("QUINTEX"));
    EXPECT_EQ(::Setup.ServerName, QStringLiteral("db-host"));
    EXPECT_EQ(::Setup.DBName, QStringLiteral("quintex"));
}

TEST(LocalSettings, SaveLocalSetupWritesTheWorkstationSettings)
{
    TempProgramFolder folder;
    folder.writeBytes(QStringLiteral("APara.ini"),
                      gbk::encode(QStringLiteral("; 安装程序写入\r\n[Hold]\r\nHd5=FB\r\nHd1=1\r\nSoftSkinStyle=1\r\n"
                                                 "[LocalPara]\r\nAppTitle=门诊\r\n")));
    ScriptedMessages msgs;
    {
        SettingsContext ctx;
        ASSERT_TRUE(DBVar->LoadLocalSetup());
        // Changes the values in memory only; the file must stay as it is until SaveLocalSetup.
        DBVar->CurComUnit_ID = QStringLiteral("12");
        CurOperator.ImeName = QStringLiteral("搜狗拼音");
        ::Setup.BakPath = QStringLiteral("/srv/备份");
        ::Setup.AutoBakPath = QStringLiteral("/srv/自动");
        ::Setup.BackBmp = QStringLiteral("背景.jpg");
        ::Setup.BackBmpLink = QStringLiteral("http://example.org/首页");
        // Runs inside the block, as DBVar is null once the context is gone.
        DBVar->SaveLocalSetup();
    }
    // Hd1 is replaced where it stands, and keys the routine does not own, such as SoftSkinStyle
    // and AppTitle, are left alone. New keys join the end of [Hold] in the order they are written,
    // and [Para] is added at the end of the file.
    EXPECT_EQ(folder.readBytes(QStringLiteral("APara.ini")),
              gbk::encode(QStringLiteral("; 安装程序写入\r\n[Hold]\r\nHd5=FB\r\nHd1=12\r\nSoftSkinStyle=1\r\n"
                                         "Hd4=/srv/备份\r\nHd6=背景.jpg\r\nBackBmpLink=http://example.org/首页\r\n"
                                         "Hd7=/srv/自动\r\n[LocalPara]\r\nAppTitle=门诊\r\n[Para]\r\nImeName=搜狗拼音\r\n")));
    EXPECT_TRUE(msgs.shown.isEmpty());
}

TEST(LocalSettings, SaveServerName)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    SettingsContext ctx;
    ASSERT_TRUE(DBVar->LoadLocalSetup());
    ::Setup.ServerName = QStringLiteral("服务器");
    // Stores the current ::Setup.ServerName as DS; the DN line beside it must not change.
    EXPECT_TRUE(DBVar->SaveServerName());
    EXPECT_EQ(folder.readBytes(QStringLiteral("pradomi.ini")),
              gbk::encode(QStringLiteral("[Connect]\r\nDS=服务器\r\nDN=pradomi\r\n")));
    QFile::remove(folder.file(QStringLiteral("pradomi.ini")));
    msgs.clear();
    // Without the file nothing is saved: the call returns false, shows a message and does not
    // create a new file holding DS alone.
    EXPECT_FALSE(DBVar->SaveServerName());
    EXPECT_EQ(msgs.last(), QStringLiteral("初始化文件") + folder.file(QStringLiteral("pradomi.ini")) + QStringLiteral("不存在"));
    EXPECT_FALSE(QFileInfo::exists(folder.file(QStringLiteral("pradomi.ini"))));
}

TEST(LocalSettings, TMVarsDefaults)
{
    TempProgramFolder folder;
    ScriptedMessages msgs;
    SettingsContext ctx;
    // Set while the context was constructed; LoadLocalSetup is not called in this test.
    EXPECT_EQ(::Setup.AppPath, folder.path());
    EXPECT_EQ(::Setup.RootPath, TMVars::ParentDir(folder.path()));
    EXPECT_TRUE(::Setup.SysPath.startsWith(folder.file(QStringLiteral("Data/"))));
    // The folder must exist on disk and not only be named, since other code may write to it
    // straight away.
    EXPECT_TRUE(QFileInfo(::Setup.SysPath).isDir());
    EXPECT_EQ(::Setup.OSFlag, QLatin1Char('N'));
    // No skin file has been put into the system folder, so skins are off; SkinStyleValues covers
    // the other case.
    EXPECT_FALSE(::Setup.SkinFlag);
    // The order is part of the expectation, as a list box or an index into the list depends on it.
    EXPECT_EQ(MVars->UseFlagList, (QStringList{QStringLiteral("使用"), QStringLiteral("禁用"), QStringLiteral("作废")}));
    EXPECT_EQ(MVars->YesNoList, (QStringList{QStringLiteral("是"), QStringLiteral("否")}));
    EXPECT_EQ(MVars->AmtFmt, QStringLiteral("###,##0.00"));
    EXPECT_EQ(MVars->AmtFmtPlain, QStringLiteral("#####0.00"));
    EXPECT_EQ(MVars->NumFmt, QStringLiteral("0.##"));
    EXPECT_EQ(CurOperator.GridColor, QColor(232, 232, 232));
}

TEST(LocalSettings, SkinStyleValues)
{
    // Only "1" switches the style on. "0", an unknown number such as "2" and a blank all read as
    // "0".
    const struct {
        QString stored;
        QString expected;
    } cases[] = {{QStringLiteral("1"), QStringLiteral("1")}, {QStringLiteral("0"), QStringLiteral("0")},
                 {QStringLiteral("2"), QStringLiteral("0")}, {QString(), QStringLiteral("0")}};
    for (const auto& c : cases) {
        TempProgramFolder folder;
        // Asked for after the program folder exists, because the system folder lies below it. The
        // directory is created first, as opening a file does not create its folder.
        QDir().mkpath(TMVars::GetSysDir());
        // An empty file is enough: its presence alone turns SkinFlag on.
        QFile skin(TMVars::GetSysDir() + QStringLiteral("/winsetacw1_.dll"));
        ASSERT_TRUE(skin.open(QIODevice::WriteOnly));
        skin.close();
        folder.writeBytes(QStringLiteral("APara.ini"),
                          QByteArray("[Hold]\r\nHd5=FB\r\nSoftSkinStyle=") + c.stored.toLatin1() + "\r\n");
        ScriptedMessages msgs;
        // Constructing the context looks for the skin file and reads the style, so both files must
        // be in place before this line.
        SettingsContext ctx;
        EXPECT_TRUE(::Setup.SkinFlag);
        EXPECT_EQ(SysPara.SoftSkinStyle, c.expected) << c.stored.toStdString();
    }
}

TEST(LocalSettings, SqlServerPasswordFromTheProgramFolder)
{
    TempProgramFolder::Options o;
    o.dbType = QStringLiteral("MS");
    o.server = QStringLiteral("(local)");
    TempProgramFolder folder(o);
    ScriptedMessages msgs;
    SettingsContext ctx;
    // Must come before LoadLocalSetup, which reads the stored password into ::Setup.DBPwd. The
    // Chinese characters show that storing and reading back keep more than ASCII.
    MVars->SaveDbPassword(QStringLiteral("秘密pw"));
    ASSERT_TRUE(DBVar->LoadLocalSetup());
    EXPECT_EQ(::Setup.DBUser, QStringLiteral("sa"));
    EXPECT_EQ(::Setup.DBPwd, QStringLiteral("秘密pw"));
}

}  // namespace PRADOMI_TEST_FILE
