// The front desk's receipt, style samples and hand-over note: layouts as one table against golden
// files (tests/sales/golden/*.txt, each line ended by "|" so that trailing blanks show), and the
// routines over sales saved on the embedded database, written to a port file as GBK.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "core/gbk.h"
#include "core/hooks/sales.h"
#include "core/setup.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "sales/posport.h"
#include "sales/posreceipt.h"
#include "sales/salesoutsaver.h"
#include "salesfixture.h"
#include "support/globalsguard.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/recordingoutside.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;
using namespace sales::posreceipt;

namespace {

// For literals with Chinese text: fromLatin1 would turn each UTF-8 byte into a character of its
// own and spoil every width.
QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// A text that changes on purpose is written anew with SALES_WRITE_GOLDEN=1 and reviewed.
void expectGolden(const QString& name, const QStringList& lines)
{
    QString shown;
    for (const QString& line : lines)
        shown += line + QStringLiteral("|\n");
    // The path starts at the source tree, not the working folder, so a rewrite changes the golden
    // files kept with the tests.
    const QString path = QStringLiteral(PRADOMI_SOURCE_DIR "/tests/sales/golden/") + name + QStringLiteral(".txt");
    QFile f(path);
    // Only the variable's presence counts, so even SALES_WRITE_GOLDEN=0 rewrites the files. In
    // this mode nothing is compared and the test passes whatever the layout has become.
    if (qEnvironmentVariableIsSet("SALES_WRITE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(shown.toUtf8());
        return;
    }
    // An ASSERT here leaves only this helper; the calling test runs on to its next check.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), shown.toStdString()) << name.toStdString();
}

// The clock's and today's texts, which change from run to run.
QStringList masked(QStringList lines)
{
    static const QRegularExpression time(QStringLiteral("\\d\\d:\\d\\d:\\d\\d"));
    // Only today's date is masked. Any other date in the text stays and is compared with the
    // golden file.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    for (QString& line : lines)
        line.replace(time, QStringLiteral("hh:mm:ss")).replace(today, QStringLiteral("YYYY-MM-DD"));
    return lines;
}

// Seven bytes in all. Going through hex keeps the zero byte, at which a plain C string would end.
const QByteArray kDrawer = QByteArray::fromHex("1b70001216") + "\r\n";

// Quantity, price and amount are ready texts that nobody multiplies here, so the caller has to
// make them agree, as 2 x 12.50 = 25.00. The other fields are the same for each item; only the
// generic name is built from the name.
Item item(const QString& name, const QString& qty, const QString& price, const QString& amount)
{
    Item i;
    i.code = QStringLiteral("01010001");
    i.name = name;
    i.generic = S("通用") + name;
    i.spec = QStringLiteral("10ml");
    i.unit = S("盒");
    i.origin = S("杭州");
    i.batch = QStringLiteral("080301");
    i.approval = QStringLiteral("Z33020001");
    i.qty = qty;
    i.price = price;
    i.amount = amount;
    return i;
}

// The figures fit together by hand: 30.00 paid less 25.00 due leaves 5.00 change. The totals are
// not worked out from the items, so a test that adds an item still prints the old numSum and
// realAmt.
Receipt sample()
{
    Receipt r;
    r.unitName = S("本店");
    r.casher = S("李四");
    r.number = QStringLiteral("XS080310-001");
    r.date = QStringLiteral("2008-03-10");
    r.time = QStringLiteral("14:05:09");
    r.clientName = S("张三");
    r.score = QStringLiteral("12.00");
    r.items = {item(S("名称"), QStringLiteral("2"), QStringLiteral("12.50"), QStringLiteral("25.00"))};
    r.amtModeName = S("现金");
    r.numSum = QStringLiteral("2");
    r.realAmt = QStringLiteral("25.00");
    r.cashAmt = QStringLiteral("30.00");
    r.change = QStringLiteral("5.00");
    r.fitPrice = QStringLiteral("1.00");
    return r;
}

TEST(PosReceiptLayout, StylesAsATable)
{
    struct Case {
        const char* golden;
        bool wide;
        const char* style;
        bool amtMode;
        // Adjusts the settings or the receipt for one case; null when the samples serve as they
        // are.
        std::function<void(Settings&, Receipt&)> change;
    };
    // The golden names give the paper width and then the style. Styles 1 and 15 appear on both
    // widths, since the same number has a different layout on each.
    const QList<Case> cases = {
        {"receipt_55_1", false, "1", false, nullptr},
        {"receipt_55_1_longname", false, "1", false,
         [](Settings&, Receipt& r) { r.items << item(S("复方甘草口服溶液大瓶"), "10", "123.50", "1235.00"); }},
        {"receipt_55_1_amtmode_nochange", false, "1", true, [](Settings&, Receipt& r) { r.change.clear(); }},
        {"receipt_55_5", false, "5", false, nullptr},
        {"receipt_55_14_flags", false, "14", true,
         [](Settings& s, Receipt& r) {
             s.noCasher = s.noScore = s.tel = true;
             s.title1 = S("欢迎光临");
             s.tails = {S("谢谢惠顾"), QString(), QString(), S("请保留小票")};
             s.nullNums = 3;
             r.phone = QStringLiteral("13900000001");
         }},
        {"receipt_55_15", false, "15", false, nullptr},
        {"receipt_76_1", true, "1", true, nullptr},
        {"receipt_76_7", true, "7", false, nullptr},
        {"receipt_76_15", true, "15", true, nullptr},
    };
    for (const Case& c : cases) {
        // Settings and receipt are made anew for each case, so what one change function sets
        // cannot leak into the next golden text.
        Settings s;
        s.wide = c.wide;
        s.style = QString::fromLatin1(c.style);
        s.amtMode = c.amtMode;
        Receipt r = sample();
        // Calling an empty std::function throws, so the null entries of the table have to be
        // skipped.
        if (c.change)
            c.change(s, r);
        SCOPED_TRACE(c.golden);
        expectGolden(QString::fromLatin1(c.golden), ReceiptLines(s, r));
    }
}

TEST(PosReceiptLayout, WidthsCountGbkBytes)
{
    Settings s;
    Receipt r = sample();
    QStringList lines = ReceiptLines(s, r);
    // Name L12, Qty R4, Price R6, Amount R7: 32 columns.
    const QString itemLine = S("名称") + QString(8, ' ') + QStringLiteral(" ") + QStringLiteral("   2") + QStringLiteral(" ")
                             + QStringLiteral(" 12.50") + QStringLiteral(" ") + QStringLiteral("  25.00");
    // The two characters of the name take 4 bytes in GBK and so get 8 blanks to fill 12. The whole
    // line is then 12 + 1 + 4 + 1 + 6 + 1 + 7 = 32 bytes, though the QString holds only 30
    // characters.
    ASSERT_TRUE(lines.contains(itemLine)) << lines.join('\n').toStdString();
    EXPECT_EQ(gbk::byteLength(itemLine), 32);
    // A centred unit name: half the missing blanks in front, an exact half to the even number.
    r.unitName = S("四个字符五");  // 10 bytes
    // (32 - 10) / 2 = 11 blanks in front, and none behind, since the whole line is compared.
    EXPECT_EQ(ReceiptLines(s, r).at(0), QString(11, ' ') + r.unitName);
    r.unitName = S("四个字符a");  // 9 bytes
    // (32 - 9) / 2 = 11.5, which becomes 12.
    EXPECT_EQ(ReceiptLines(s, r).at(0), QString(12, ' ') + r.unitName);
    // A long name is printed whole and pushes the rest of its line.
    r.items = {item(S("复方甘草口服溶液大瓶"), "2", "12.50", "25.00")};
    // The name takes 20 bytes, 8 more than its column. Nothing is cut and the other columns keep
    // their own widths, so this line is 40 bytes long instead of 32.
    EXPECT_TRUE(ReceiptLines(s, r).contains(S("复方甘草口服溶液大瓶    2  12.50   25.00")));
    // The payment block without change has no "找零".
    s.amtMode = true;
    // Change is left out when its text is empty, so clearing it is enough.
    r.change.clear();
    lines = ReceiptLines(s, r);
    // The amount shown is the cash handed over, 30.00, and not the 25.00 due.
    EXPECT_TRUE(lines.contains(S("金额：    30.00"))) << lines.join('\n').toStdString();
    // 76 mm "15": the style-14 layout between 42 dashes; 55 mm "15": no item block.
    s = Settings();
    s.wide = true;
    s.style = QStringLiteral("15");
    lines = ReceiptLines(s, r);
    // On a string list, count takes whole lines only, so a longer or shorter row of dashes would
    // not be counted.
    EXPECT_EQ(lines.count(QString(42, '-')), 3);
    EXPECT_TRUE(lines.contains(S("    通用名      规格    单位 批准文号    ")));
    s.wide = false;
    lines = ReceiptLines(s, r);
    EXPECT_EQ(lines.count(QString(32, '-')), 1);
    // Joined into one text because contains on the list would look for a line that is exactly this
    // word.
    EXPECT_FALSE(lines.join(QString()).contains(S("名称")));
}

TEST(PosReceiptLayout, StylePreviewAndHandOverNote)
{
    // Both previews use the same input object, so the second one keeps the texts of the first and
    // differs only by the flags and the edition.
    PreviewInput in;
    in.unitName = S("本店");
    in.date = QStringLiteral("2008-03-12");
    in.time = QStringLiteral("09:05:00");
    in.title2 = S("药房");
    in.tails = {S("谢谢"), QString(), QString(), QString()};
    expectGolden(QStringLiteral("posstyles_plain"), PreviewLines(in));
    in.amtMode = in.tel = in.noSaleNo = true;
    in.edition = '4';
    expectGolden(QStringLiteral("posstyles_amtmode_car"), PreviewLines(in));

    // The note's figures are all handed in and agree by hand: 500.00 less 450.00 leaves 50.00, and
    // 80.00 + 9.00 = 89.00 matches both the type sum and the takings. No rows by payment mode are
    // given, hence the sum of 0.00.
    HandOver h;
    h.date = QStringLiteral("2008-03-12");
    h.time = QStringLiteral("18:00:01");
    h.unitName = S("本店");
    h.operatorName = QStringLiteral("ADMIN");
    h.sellerTitle = S("营业员");
    h.takings = QStringLiteral("89.00");
    h.before = QStringLiteral("500.00");
    h.handled = QStringLiteral("450.00");
    h.after = QStringLiteral("50.00");
    h.byType = {{S("西药"), QStringLiteral("80.00")}, {S("中成药"), QStringLiteral("9.00")}};
    h.typeSum = QStringLiteral("89.00");
    h.bySeller = {{S("王五"), QStringLiteral("89.00")}};
    h.sellerSum = QStringLiteral("89.00");
    h.modeSum = QStringLiteral("0.00");
    expectGolden(QStringLiteral("handover_note"), HandOverLines(h));
}

// ---- the routines on saved sales ----

class PosReceipt : public SalesDb {
protected:
    // Builds goods, printer settings and a file in place of the port. The base set-up runs first,
    // so the settings made here are the ones in force.
    void SetUp() override
    {
        SalesDb::SetUp();
        // The port file and the hand-over note are both written into this folder; without it each
        // later failure would mislead.
        ASSERT_TRUE(folder.isValid());
        // G1 belongs to type 02, G2 and G3 to type 01, so a sale can be grouped by type. FW01 has
        // neither type nor unit and stands for a service. The mobile number given to C1 is there
        // for receipts printed with PosTel.
        ASSERT_EQ(write({"insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
                         "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('02', '瓶')",
                         "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '西药')",
                         "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('02', '中成药')",
                         "insert into aMaterial (Material_ID, Material_Name, Gen_Name, Material_Pattern, Material_Unit, "
                         "Material_BigType, Create_Addr, Authorize_No, Use_Flag) values ('G1', '板蓝根', '板蓝根颗粒', '10g*20', "
                         "'01', '02', '广州', 'Z44020001', 'Y')",
                         "insert into aMaterial (Material_ID, Material_Name, Gen_Name, Material_Pattern, Material_Unit, "
                         "Material_BigType, Create_Addr, Authorize_No, Use_Flag) values ('G2', '阿司匹林肠溶片', '阿司匹林', "
                         "'25mg*100', '02', '01', '沈阳', 'H21022001', 'Y')",
                         "insert into aMaterial (Material_ID, Material_Name, Gen_Name, Material_Pattern, Material_Unit, "
                         "Material_BigType, Create_Addr, Authorize_No, Use_Flag) values ('G3', '维C', '维生素C', '0.1g*100', "
                         "'02', '01', '石家庄', 'H13020001', 'Y')",
                         "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('FW01', '上门服务', 'Y')",
                         "update aClient set Mobile = '13900000001' where Client_ID = 'C1'"}),
                  QString());
        TDBVarUnit::CurComUnit_Name = S("本店");
        // Narrow paper, style 1 and a single copy are the starting point; tests override single
        // values after this.
        SysPara.PosPageWidth = QStringLiteral("55mm");
        SysPara.PosSelStyle = QStringLiteral("1");
        SysPara.PosCopys = QStringLiteral("1");
        SysPara.PosNullNums = QStringLiteral("1");
        SysPara.LPTPort = QStringLiteral("LPT1");
        SysPara.SellerTitle = S("营业员");
        // The file is not created here, so its existence later shows that something was sent to
        // the port.
        port = folder.filePath(QStringLiteral("lp0"));
        TDBVarSetup::WriteAPara(QStringLiteral("Ports"), QStringLiteral("LPT1"), port);
        ::Setup.BakPath = folder.path();
    }

    // A saved sale today by ADMIN: its number.
    QString saveSale(sales::SalesOutDraft d)
    {
        // The draft is taken by value: the saver fills in the document number on this copy, and
        // the caller's draft stays reusable. EXPECT is used because an ASSERT cannot stand in a
        // function that returns a value.
        SalesOutSaver saver;
        EXPECT_TRUE(saver.save(d).ok()) << msgs.texts().join('|').toStdString();
        return d.outBaseNo;
    }

    // Prints with one fixed payment, 100.00 given for 92.00 and so 8.00 back, whatever the sale's
    // own total is. Returns false when the print was refused or failed.
    bool print(const QString& target, const QString& no)
    {
        return PrintReceipt(target, no, S("现金"), QStringLiteral("10"), QStringLiteral("92.00"), QStringLiteral("100.00"),
                            QStringLiteral("8.00"), QString());
    }

    QByteArray portBytes() const
    {
        QFile f(port);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QString port;
    // Counts the openings, so a test can tell one opening per print from one per copy.
    int drawers = 0;
    // The drawer as the real one does it: its command after the receipt on the same port.
    HookStub<void()> drawer{hooks::sales::OpenCashDrawer, [this] {
                                ++drawers;
                                // The path is looked up at each call, so the drawer follows a port
                                // that a test has changed.
                                QFile f(posport::DevicePath(SysPara.LPTPort));
                                // Append is needed: the receipt is already in the file, and a
                                // truncating open would wipe it.
                                if (f.open(QIODevice::Append))
                                    f.write(kDrawer);
                            }};
};

TEST_F(PosReceipt, ASavedSaleGoesToThePortAsGbkThenTheDrawerOpensOnce)
{
    sales::SalesOutDraft d = sale();
    d.lines.first().set(sales::LineRole::GoodsName, S("板蓝根"));
    const QString no = saveSale(d);
    // A service line on the same document never prints.
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, PerOut_Num, Out_UnitPrice, "
                     "PerOut_Date, Client_ID2) values ('01', 999, '" + no + "', 9, 'FW01', 1, 5, '2008-03-10', 'C1')"}),
              QString());
    // Two copies, so that the single drawer opening expected below is a real check.
    SysPara.PosCopys = QStringLiteral("2");
    SysPara.PosTel = QStringLiteral("Y");
    ASSERT_TRUE(print(QStringLiteral("LPT1"), no)) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(drawers, 1);
    const QByteArray bytes = portBytes();
    ASSERT_TRUE(bytes.endsWith(kDrawer));
    // Takes the drawer's 7 bytes off the end; what stays is the two copies alone.
    const QByteArray receipt = bytes.left(bytes.size() - kDrawer.size());
    // An odd size could not be two equal copies, and the halves below would be cut in the wrong
    // place.
    ASSERT_EQ(receipt.size() % 2, 0);
    const QByteArray copy = receipt.left(receipt.size() / 2);
    // Compared as bytes, so both copies must also carry the same printed time.
    EXPECT_EQ(receipt, copy + copy);
    EXPECT_TRUE(copy.contains(gbk::encode(S("本店"))));
    QStringList lines = gbk::decode(copy).split(QStringLiteral("\r\n"));
    // The text ends with \r\n, so the split leaves an empty last entry. The check also removes it,
    // and without that the golden text would have one line too many.
    ASSERT_EQ(lines.takeLast(), QString());
    expectGolden(QStringLiteral("receipt_saved_sale"), masked(lines));
    // The golden file would show the service line too, but this names the rule even after the file
    // has been rewritten.
    EXPECT_FALSE(gbk::decode(copy).contains(S("上门服务")));
}

TEST_F(PosReceipt, LotsOfOneBatchPrintAsOneItemOfTwoBatchesAsTwo)
{
    addLot(5, "RK5", "G2", 10, "2008-02-05", "P2", 6);
    sales::SalesOutDraft d = sale();
    // G2's 12 pieces are drawn from two lots of the same batch, so the receipt has to add them up
    // again, while G1's 7 come from two different batches and stay two items.
    d.lines = {line("G1", "7"), line("G2", "12", "20", "20")};
    const QString no = saveSale(d);
    // Makes sure the save really split G2 into two rows; otherwise the single printed item would
    // prove nothing.
    ASSERT_EQ(count("select count(*) from aOutMemo where OutBase_No = '" + no + "' and Material_ID = 'G2'"), 2);
    SysPara.PosSelStyle = QStringLiteral("5");
    // With this option a receipt on the port leaves the drawer shut, which the count of 0 below
    // confirms.
    SysPara.PrnPOSNotCashBox = QStringLiteral("Y");
    ASSERT_TRUE(print(QStringLiteral("LPT1"), no));
    EXPECT_EQ(drawers, 0);
    QStringList lines = gbk::decode(portBytes()).split(QStringLiteral("\r\n"));
    lines.removeLast();
    expectGolden(QStringLiteral("receipt_saved_batches"), masked(lines));
    // filter keeps each line that contains the code, so the result is the number of items printed
    // for it.
    EXPECT_EQ(lines.filter(QStringLiteral("G1")).size(), 2);
    EXPECT_EQ(lines.filter(QStringLiteral("G2")).size(), 1);
    // The merged item: 12 pieces at 20.00 make 240.00, with batch P2 named once.
    EXPECT_TRUE(lines.contains(S("沈阳      P2       12 20.00 240.00")));
}

TEST_F(PosReceipt, RefusedAndFailedPrintsWriteNothing)
{
    const QString no = saveSale(sale());
    // A text file target: written, the drawer stays shut.
    const QString file = folder.filePath(QStringLiteral("mytinypage.txt"));
    // A target given as a .txt path needs no entry under "Ports" and counts as a successful print.
    ASSERT_TRUE(print(file, no));
    EXPECT_EQ(drawers, 0);
    EXPECT_TRUE(QFile(file).size() > 0);

    struct Case {
        const char* what;
        // Breaks one condition just before the print; everything else is as SetUp left it.
        std::function<void()> set;
        const char* message;  // the start of the warning
    };
    // Blanks alone count as no port, and the last entry points into folders that do not exist, so
    // opening fails. Keep that entry last: the check after the loop reads its message.
    const QList<Case> cases = {
        {"no port set", [] { SysPara.LPTPort = QStringLiteral("  "); }, "请在参数设置->本机中设置Pos机打印端口"},
        {"no right B2", [] { ASSERT_TRUE(SetTestOperator(QStringLiteral("G0002A"), {QStringLiteral("AB")})); }, "权限不够"},
        {"port not openable",
         [this] { TDBVarSetup::WriteAPara(QStringLiteral("Ports"), QStringLiteral("LPT1"), folder.filePath("no/such/lp0")); },
         "打印小票时出错，请检查小票打印机连接是否正常？\r\n错误: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before c.set() so that it holds the state from before the change and gives it back
        // at the end of the pass. Otherwise a blank port would also make the next cases fail for
        // the wrong reason.
        GlobalsGuard keep;
        msgs.clear();
        c.set();
        EXPECT_FALSE(print(QStringLiteral("LPT1"), no));
        EXPECT_TRUE(msgs.last().startsWith(S(c.message))) << msgs.last().toStdString();
        // The port has not been written since SetUp, as the print above went to the text file, so
        // its absence covers all cases so far.
        EXPECT_FALSE(QFile::exists(port));
        EXPECT_EQ(drawers, 0);
    }
    // msgs is cleared only at the start of a pass, so this is still the message of the port that
    // could not be opened. Its start names the error and its end tells how to turn the automatic
    // print off.
    EXPECT_TRUE(msgs.last().endsWith(S("如果保存销售单时不自动打印小票，请去除参数设置->设备：保存销售单后自动打印小票 的对勾")));
}

TEST_F(PosReceipt, HooksReachTheRoutines)
{
    const QString no = saveSale(sale());
    // The same payment as in print(), but through the hook, which shows that the hook is connected
    // to the real routine.
    hooks::sales::PrintReceipt(QStringLiteral("LPT1"), no, S("现金"), "10", "92.00", "100.00", "8.00", "");
    EXPECT_EQ(drawers, 1);
    EXPECT_TRUE(gbk::decode(portBytes()).contains(S("收银员：ADMIN      单号：") + no));

    // Removes an older preview, so that the text read below can only come from this call.
    QFile::remove(PreviewFile());
    hooks::sales::PreviewReceiptStyles("N", "N", "N", "Y", "Y", "N", S("页首"), "", "", "", "", S("页尾"));
    QFile preview(PreviewFile());
    ASSERT_TRUE(preview.open(QIODevice::ReadOnly));
    // The preview is read as UTF-8, whereas the receipt on the port and the hand-over note are
    // GBK.
    const QString text = QString::fromUtf8(preview.readAll());
    EXPECT_TRUE(text.contains(S("=== 样式十四(占两行/批准文号) ===")));
    EXPECT_TRUE(text.contains(S("支付：现金")));
    // The foot text is passed once and must come back 14 times in the one file.
    EXPECT_EQ(text.count(S("页尾")), 14);
}

TEST_F(PosReceipt, TheHandOverNoteGroupsTodaysTakings)
{
    // Catches the request to open the note, so no editor starts during the test.
    RecordingOutside outside;
    // The sales are stamped with the login's server date; the note counts the computer's today.
    TMVarsFormat::SysDate = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    // The three drafts differ in seller, payment mode and goods type, so that a mix-up between the
    // groupings would show in the note.
    sales::SalesOutDraft a = sale();
    a.coSeller = S("王五");
    a.oRealAmt = QStringLiteral("60");
    sales::SalesOutDraft b = sale();
    b.coSeller = S("赵六");
    b.amtModeId = QStringLiteral("2");
    b.oRealAmt = QStringLiteral("9");
    // Two pieces at 4.5 make the 9 entered as the amount received.
    b.lines = {line("G3", "2", "5", "4.5")};
    sales::SalesOutDraft c = sale();
    c.coSeller = S("王五");
    c.oRealAmt = QStringLiteral("20");
    c.lines = {line("G2", "1", "20", "20")};
    // Saved in this order, so c has the highest number and is the sale given to OTHER below. That
    // leaves a with 60 and b with 9 for ADMIN's note.
    for (const auto& d : {a, b, c})
        saveSale(d);
    // Another operator's sale is not this hand-over's.
    ASSERT_EQ(write({"update aOutMemo set Input_Man = 'OTHER' where OutBase_No = (select max(OutBase_No) from aOutMemo)"}), QString());

    ASSERT_TRUE(PrintHandOverNote(QStringLiteral("500.00"), QStringLiteral("450.00"), QStringLiteral("50.00")));
    // Exactly one file is opened, and it is the note itself.
    ASSERT_EQ(outside.opened, QStringList({HandOverNoteFile()}));
    EXPECT_EQ(HandOverNoteFile(), folder.path() + S("/交班条.txt"));
    QFile note(HandOverNoteFile());
    ASSERT_TRUE(note.open(QIODevice::ReadOnly));
    // The note is written as GBK, like the receipts, and ends with \r\n, which is why the empty
    // last entry is dropped next.
    QStringList lines = gbk::decode(note.readAll()).split(QStringLiteral("\r\n"));
    lines.removeLast();
    expectGolden(QStringLiteral("handover_saved"), masked(lines));

    // A backup folder that cannot take the note: a warning naming it, nothing opened.
    ::Setup.BakPath = folder.filePath(QStringLiteral("no/such"));
    // Forgets the first note's opening, so that an empty list below speaks for the failed call
    // alone.
    outside.opened.clear();
    EXPECT_FALSE(PrintHandOverNote(QStringLiteral("50.00"), QStringLiteral("0"), QStringLiteral("50.00")));
    EXPECT_TRUE(outside.opened.isEmpty());
    // HandOverNoteFile follows the changed BakPath, so the warning has to name the new path and
    // not that of the first note.
    EXPECT_TRUE(msgs.last().startsWith(HandOverNoteFile())) << msgs.last().toStdString();
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
