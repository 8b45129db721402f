// The front desk's cash drawer and customer display: the bytes a drawer port receives, the drawer
// password (hashed, an older plain value rewritten), the display program's start, and a sale that
// goes on without the display program. Ports are real files; the shell records.
#include "outmemowindow_fixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "core/hooks/sales.h"
#include "core/password.h"
#include "core/setup.h"
#include "core/tdbvar_setup.h"
#include "core/tinputpwd_f.h"
#include "core/tmvars_sql.h"
#include "sales/posdevices.h"
#include "support/formdriver.h"
#include "support/pickerchoice.h"
#include "support/recordingoutside.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

// The length 7 is given because the third byte is zero: built from the bare literal, the array
// would end after 0x1B 0x70. The pulse carries its own \r\n, so an extra line sent after it starts
// on a fresh line.
const QByteArray Pulse("\x1B\x70\x00\x12\x16\r\n", 7);

class PosDevices : public SalesDb {
protected:
    // The base set-up runs first, so the values set here are the ones that stand when a test
    // starts. They describe a drawer with a port, no password and no extra command, and a customer
    // display that is switched on but does not open the drawer. Each test then changes only what
    // it is about.
    void SetUp() override
    {
        SalesDb::SetUp();
        // The drawer hangs on LPT1, here a file.
        port = db.folder().file(QStringLiteral("lpt1.bin"));
        // The drawer code is given the name LPT1 and finds the path under "Ports", so a test can
        // send a port elsewhere by rewriting this entry.
        TDBVarSetup::WriteAPara(QStringLiteral("Ports"), QStringLiteral("LPT1"), port);
        SysPara.CashBoxPort = QStringLiteral("LPT1");
        SysPara.CashBoxCMD.clear();
        SysPara.CashBoxNotNullLine.clear();
        SysPara.NPForBox = QStringLiteral("N");
        SysPara.UseClientScreen = QStringLiteral("Y");
        SysPara.OpenCashOnCS = QStringLiteral("N");
    }

    // A missing file and an empty one both give an empty array, so tests that must prove nothing
    // was sent ask QFile::exists instead.
    QByteArray portBytes() const
    {
        QFile f(port);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Only the file's presence matters to these tests: starts go to a recording shell, so the
    // content is not run.
    void installDisplayProgram() { db.folder().writeBytes(QStringLiteral("doscreen.exe"), "#!/bin/true\n"); }

    // The drawer password dialog answered with the typed passwords in turn (Enter after each), the
    // last one OK or cancelled; what it showed comes back.
    struct Asked {
        QString caption, prompt;
        // Counted before any cancel, so it tells how many refusals came while the dialog stayed
        // open for another try.
        int errorsWhileOpen = 0;
    };
    // Call this before the code that opens the dialog: it only registers the answer and returns.
    // Without cancelAtEnd the last typed password has to be the right one, since nothing else here
    // closes the dialog.
    void answerPassword(FormDriver& d, const QStringList& typed, bool cancelAtEnd)
    {
        // Shared between the handler, which runs later, and lastAsked, so the test can read what
        // the dialog showed after it has closed.
        auto asked = std::make_shared<Asked>();
        d.whenModal<TInputPwd_F>([this, asked, typed, cancelAtEnd](TInputPwd_F* dlg) {
            asked->caption = dlg->windowTitle();
            asked->prompt = dlg->lPrompt->text();
            FormDriver in(dlg);
            for (const QString& t : typed)
                in.type(QStringLiteral("ePwd"), t + QLatin1Char('\n'));
            // Counts over the whole message log, not just this dialog, so a test with earlier
            // refusals has to clear msgs first.
            asked->errorsWhileOpen = int(msgs.texts().count(QStringLiteral("密码错误")));
            if (cancelAtEnd)
                in.click(QStringLiteral("btnCancel"));
        });
        // Replaced by each call and still blank until the dialog has run; read it after the drawer
        // routine returns.
        lastAsked = asked;
    }

    QString port;
    std::shared_ptr<Asked> lastAsked;
};

TEST_F(PosDevices, TheDrawerPortReceivesThePulseAndTheExtraLine)
{
    struct Case {
        const char* cmd;
        const char* notNullLine;
        QByteArray expected;
    };
    // The extra line follows the pulse unless it is blank and notNullLine is "Y". So "" with "N"
    // gives 7 + 2 = 9 bytes, three blanks with "Y" give the bare 7, and " ABC " keeps its outer
    // blanks: 7 + 5 + 2 = 14.
    const QList<Case> cases = {
        {"", "N", Pulse + "\r\n"},
        {"", "", Pulse + "\r\n"},
        {"", "Y", Pulse},
        {"   ", "Y", Pulse},
        // The extra line goes out as its characters stand; nothing in it is interpreted.
        {"chr(27)+chr(112)", "Y", Pulse + "chr(27)+chr(112)\r\n"},
        {" ABC ", "N", Pulse + " ABC \r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cmd);
        SCOPED_TRACE(c.notNullLine);
        // Ports are appended to, so without this each case would also read the bytes of the cases
        // before it.
        QFile::remove(port);
        SysPara.CashBoxCMD = QString::fromLatin1(c.cmd);
        SysPara.CashBoxNotNullLine = QString::fromLatin1(c.notNullLine);
        // The table goes through the hook and the later calls go to the routine directly, so both
        // ways in are covered.
        hooks::sales::OpenCashDrawer();
        EXPECT_EQ(portBytes(), c.expected);
    }
    EXPECT_EQ(msgs.texts(), QStringList());
    // The port keeps what it received before (a receipt ahead of the pulse).
    OpenCashDrawer();
    // The last case's settings and its 14 bytes are still in place, so one more call makes 28.
    EXPECT_EQ(portBytes(), cases.last().expected + cases.last().expected);
    // A port named as a ".txt" file is that file, replaced.
    const QString txt = db.folder().file(QStringLiteral("drawer.txt"));
    SysPara.CashBoxPort = txt;
    SysPara.CashBoxCMD.clear();
    SysPara.CashBoxNotNullLine = QStringLiteral("N");
    OpenCashDrawer();
    // The second call is the point: appending would leave 18 bytes, replacing leaves 9.
    OpenCashDrawer();
    QFile f(txt);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), Pulse + "\r\n");
}

TEST_F(PosDevices, NoPortOrAPortThatCannotBeOpenedIsToldAndNothingElse)
{
    // Blanks alone count as no port.
    SysPara.CashBoxPort = QStringLiteral("   ");
    OpenCashDrawer();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("请在参数设置->本机中设置开钱箱端口")});
    EXPECT_FALSE(QFile::exists(port));

    msgs.clear();
    SysPara.CashBoxPort = QStringLiteral("LPT2");
    // The parent folders do not exist and opening a file does not create them, so the open fails
    // on any system.
    TDBVarSetup::WriteAPara(QStringLiteral("Ports"), QStringLiteral("LPT2"), db.folder().file(QStringLiteral("no/such/lpt2")));
    OpenCashDrawer();
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_TRUE(msgs.last().startsWith(QStringLiteral("开钱箱时出错，请检查钱箱连接是否正常？\r\n错误: "))) << qPrintable(msgs.last());
    // The system's own error text follows the fixed start. Its wording varies, so only its
    // presence is checked.
    EXPECT_GT(msgs.last().size(), QStringLiteral("开钱箱时出错，请检查钱箱连接是否正常？\r\n错误: ").size());
}

TEST_F(PosDevices, TheDrawerPassword)
{
    // The stored parameter is the hash; the dialog is still answered with the plain digits.
    setPara(QStringLiteral("PosB_DWP"), password::hash(QStringLiteral("8888")));
    SysPara.NPForBox = QStringLiteral("Y");
    {
        SCOPED_TRACE("wrong twice, then right");
        FormDriver d;
        // "88888" contains the right password with one digit more, so a comparison of beginnings
        // would wrongly let it through.
        answerPassword(d, {QStringLiteral("1234"), QStringLiteral("88888"), QStringLiteral("8888")}, false);
        OpenCashDrawer();
        // Zero pending answers proves that the dialog really opened and used the registered one.
        EXPECT_EQ(d.pendingModals(), 0);
        EXPECT_EQ(lastAsked->caption, QStringLiteral("钱箱密码"));
        EXPECT_EQ(lastAsked->prompt, QStringLiteral("请输入开钱箱密码"));
        EXPECT_EQ(lastAsked->errorsWhileOpen, 2);
        EXPECT_EQ(msgs.texts(), (QStringList{QStringLiteral("密码错误"), QStringLiteral("密码错误")}));
        EXPECT_EQ(msgs.shown.first().kind, MsgKind::Error);
        EXPECT_EQ(portBytes(), Pulse + "\r\n");
    }
    {
        SCOPED_TRACE("cancel");
        QFile::remove(port);
        // Clears the two refusals of the block above, which the checks here would otherwise count.
        msgs.clear();
        FormDriver d;
        answerPassword(d, {QStringLiteral("1")}, true);
        // True means the drawer must stay shut, false means go on. Callers have to read it as
        // "refused", not as "password accepted".
        EXPECT_TRUE(AskDrawerPassword());
        // Cancelled without typing: this adds no message, so the single refusal expected below
        // comes from the "1" typed before.
        answerPassword(d, {}, true);
        OpenCashDrawer();
        EXPECT_EQ(d.pendingModals(), 0);
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("密码错误")});
        EXPECT_FALSE(QFile::exists(port));
    }
    // Without the option no dialog is shown.
    SysPara.NPForBox = QStringLiteral("N");
    // No answer is registered here, as the routine must return false without asking.
    EXPECT_FALSE(AskDrawerPassword());
}

TEST_F(PosDevices, AnOlderPlainDrawerPasswordServesOnceAndIsStoredHashed)
{
    // The blanks around the old value are deliberate: typing 8888 without them must still match.
    setPara(QStringLiteral("PosB_DWP"), QStringLiteral(" 8888 "));
    SysPara.NPForBox = QStringLiteral("Y");
    FormDriver d;
    answerPassword(d, {QStringLiteral("8888")}, false);
    EXPECT_FALSE(AskDrawerPassword());
    const QString stored = one(QStringLiteral("select Para_Name from sPaEx where Para_ID = 'PosB_DWP'"));
    EXPECT_TRUE(password::isHashed(stored)) << qPrintable(stored);
    EXPECT_TRUE(password::verify(QStringLiteral("8888"), stored));
    // The value in memory has to change along with the table row, or the two would disagree until
    // the parameters are read again.
    EXPECT_EQ(SysPara.PosB_DWP, stored);
    // The hashed value answers from now on; the plain text is nowhere.
    answerPassword(d, {QStringLiteral("8888")}, false);
    EXPECT_FALSE(AskDrawerPassword());
    // A second right answer leaves the row as it is: only a plain value is rewritten.
    EXPECT_EQ(one(QStringLiteral("select Para_Name from sPaEx where Para_ID = 'PosB_DWP'")), stored);
    EXPECT_EQ(msgs.texts(), QStringList());
}

TEST_F(PosDevices, TheDisplayProgramIsStartedWithTheCodeAndTheMoney)
{
    struct Case {
        const char* code;
        const char* amount;
        const char* text;
    };
    // The code picks the first argument: ZJ and CS give 2, SX 3, ZL 4, and QL as well as an
    // unknown code such as XX give 0. The amount always gets two decimals and no thousands
    // separator, so 1234.5 becomes 1234.50.
    const QList<Case> cases = {
        {"ZJ", "61.85", " 2 61.85"}, {"SX", "62", " 3 62.00"}, {"ZL", "0.15", " 4 0.15"},
        {"QL", "0", " 0 0.00"},      {"CS", "123.00", " 2 123.00"}, {"XX", "1234.5", " 0 1234.50"},
    };
    installDisplayProgram();
    RecordingOutside shell;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Emptied for each case, so that a size of 1 means one start per call.
        shell.started.clear();
        EXPECT_EQ(ShowCustomerDisplay(QString::fromLatin1(c.code), QString::fromLatin1(c.amount)), 1);
        ASSERT_EQ(shell.started.size(), 1);
        EXPECT_EQ(shell.started[0].program, ::Setup.AppPath + QStringLiteral("doscreen.exe"));
        EXPECT_EQ(QLatin1Char(' ') + shell.started[0].arguments.join(QLatin1Char(' ')), QString::fromLatin1(c.text));
        // DisplayArgumentText is handed an amount that is already formatted, so FormatAmtPlain has
        // to run first.
        EXPECT_EQ(posdevices::DisplayArgumentText(QString::fromLatin1(c.code), TMVarsFormat::FormatAmtPlain(QString::fromLatin1(c.amount))),
                  QString::fromLatin1(c.text));
    }
    // Switched off, only the parameter dialog's test reaches the display.
    SysPara.UseClientScreen = QStringLiteral("N");
    shell.started.clear();
    // The result is 1 although nothing starts: a display switched off is no failure, unlike the 0
    // for a missing program.
    for (const char* code : {"ZJ", "SX", "ZL", "QL"})
        EXPECT_EQ(ShowCustomerDisplay(QString::fromLatin1(code), QStringLiteral("5")), 1);
    EXPECT_TRUE(shell.started.isEmpty());
    hooks::sales::ShowCustomerDisplay(QStringLiteral("CS"), QStringLiteral("5"));
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].arguments, (QStringList{QStringLiteral("2"), QStringLiteral("5.00")}));
    EXPECT_EQ(msgs.texts(), QStringList());
    // SX was among the codes shown, yet OpenCashOnCS is "N", so the drawer stays untouched.
    EXPECT_FALSE(QFile::exists(port));
}

// The shell that notes whether the drawer had opened when the display program started.
class OrderedShell : public RecordingOutside {
public:
    explicit OrderedShell(QString port) : m_port(std::move(port)) {}
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        // Looked up before the start is recorded, and overwritten at each start, so it speaks for
        // the latest one. It means something only if the port file was absent beforehand.
        drawerOpenedFirst = QFile::exists(m_port);
        return RecordingOutside::startProgram(program, arguments);
    }
    bool drawerOpenedFirst = false;

private:
    QString m_port;
};

TEST_F(PosDevices, CashTakenOpensTheDrawerFirstWhenAsked)
{
    installDisplayProgram();
    SysPara.OpenCashOnCS = QStringLiteral("Y");
    OrderedShell shell(port);
    // SetUp left the password option off, so the drawer opens here without a dialog.
    hooks::sales::ShowCustomerDisplay(QStringLiteral("SX"), QStringLiteral("62"));
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_TRUE(shell.drawerOpenedFirst);
    EXPECT_EQ(QLatin1Char(' ') + shell.started[0].arguments.join(QLatin1Char(' ')), QStringLiteral(" 3 62.00"));
    EXPECT_EQ(portBytes(), Pulse + "\r\n");
    // The other codes leave the drawer shut.
    QFile::remove(port);
    for (const char* code : {"ZJ", "ZL", "QL", "CS"})
        hooks::sales::ShowCustomerDisplay(QString::fromLatin1(code), QStringLiteral("62"));
    EXPECT_FALSE(QFile::exists(port));
    // One start from SX and four from the loop: the display runs for each code, whether or not the
    // drawer opens.
    EXPECT_EQ(shell.started.size(), 5);
}

TEST_F(PosDevices, AMissingDisplayProgramIsToldAndStartsNothing)
{
    RecordingOutside shell;
    // 0 reports the failure to the caller; the user gets a warning, not an error.
    EXPECT_EQ(ShowCustomerDisplay(QStringLiteral("ZJ"), QStringLiteral("10")), 0);
    EXPECT_TRUE(shell.started.isEmpty());
    EXPECT_EQ(msgs.texts(), QStringList{::Setup.AppPath + QStringLiteral("doscreen.exe文件不存在,请将该文件拷贝到相应路径下")});
    EXPECT_EQ(msgs.shown.first().kind, MsgKind::Warning);
}

// The sales-out window with the real display routine and no display program: each code warns,
// the sale is saved all the same.
class DisplayInTheWindow : public OutMemoWindowDb {
protected:
    void SetUp() override
    {
        OutMemoWindowDb::SetUp();
        // Drops what the base fixture holds in display before the window is opened, so that the
        // calls reach the real routine.
        display.reset();
        // write returns the error text, so an empty string means every statement went through. G1
        // refers to the type and unit rows by their ids, so these are inserted with it.
        ASSERT_EQ(write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')",
                         "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, "
                         "MaterialTinyType_Name) values ('01', '-', '01', '西药')",
                         "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
                         "Material_Unit, Material_Pattern, Use_Flag, Cost_Price, Retail_Price, Bar_No, M_Abbr) values "
                         "('G1', '阿莫西林', '01', '-', '01', '01', '0.25g', 'Y', 3.5, 10, '6901', 'AMXL')",
                         "update aClient set Code_Status = '使用' where Client_ID = 'C1'"}),
                  QString());
    }
};

TEST_F(DisplayInTheWindow, AMissingDisplayProgramNeverStopsTheSale)
{
    RecordingOutside shell;
    main = std::make_unique<TMain_F>();
    main->RunCommand(QStringLiteral("NBD"));
    // The cast gives null if the form is not open or is of another class, and the check below then
    // stops the test before w is used.
    w = qobject_cast<sales::TOutMemo_F*>(main->FindOpenForm(QStringLiteral("OutMemoNew_F")));
    ASSERT_NE(w, nullptr);
    QTableWidget* grid = w->StringGrid1;
    // The action passed in opens the picker, and the row whose Client_ID is C1 is chosen there.
    ChoosingInPicker("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
    grid->setCurrentCell(1, w->col(sales::LineRole::GoodsId));
    QTest::keyClicks(grid, "G1");
    ChoosingInPicker("Material_ID", "G1", [&] { QTest::keyClick(grid, Qt::Key_Return); });
    QTest::keyClick(grid, Qt::Key_Backspace);
    QTest::keyClicks(grid, "3");
    // From here on only messages of the save count; those raised while the line was typed are
    // dropped.
    msgs.clear();
    QTest::keyClick(w, Qt::Key_F5);
    // aOutMemo keeps one row for each line of a sale, and this sale has one line.
    EXPECT_EQ(count("select count(*) from aOutMemo where OutBase_No = 'XS080310-001'"), 1);
    EXPECT_EQ(w->LastSavedNo, QStringLiteral("XS080310-001"));
    const QString missing = ::Setup.AppPath + QStringLiteral("doscreen.exe文件不存在,请将该文件拷贝到相应路径下");
    // Without this the loop below would pass on an empty list, proving nothing about the warning.
    ASSERT_FALSE(msgs.texts().isEmpty());
    for (const QString& text : msgs.texts())
        EXPECT_EQ(text, missing);
    EXPECT_TRUE(shell.started.isEmpty());
}

}  // namespace PRADOMI_TEST_FILE
