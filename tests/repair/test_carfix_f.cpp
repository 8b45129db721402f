// The repair-order window offscreen: the menu's main road from 新建 to 保存 and the next order, the
// look-ups of leaving 客户 and of the plate picker, the service-line grid, the column widths, and
// the refusals of bad input.
#include "carfixwindow_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QTextStream>

#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/setup.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using repair::TCarFix_F;
using shared::LineRole;

namespace {

void writeList(const QString& file, const QString& firstLine)
{
    QFile f(Setup.AppPath + file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(gbk::encode(firstLine + QStringLiteral("\r\n旧的\r\n")));
}

} // namespace

class CarFixWindow : public CarFixWindowDb {};

TEST_F(CarFixWindow, MainRoadFromTheMenuToTheNextOrder)
{
    const QList<std::pair<QString, QString>> lists{{"Recept_Man.emd", "王接待"}, {"Check_Man.emd", "钱检验"},
                                                   {"Send_Man.emd", "孙派工"},   {"Work_Man.emd", "周施工"},
                                                   {"Car_Type.emd", "轿车"},     {"Car_Color.emd", "白色"}};
    for (const auto& [file, line] : lists)
        writeList(file, line);
    ASSERT_NE(open(), nullptr);
    w->show();
    // A second 报修单 brings the same window forward.
    main->RunCommand(QStringLiteral("NBX"));
    EXPECT_EQ(main->FindOpenForm(QStringLiteral("CarFix_F")), w.data());

    // 新建 as the menu pressed it.
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(QStringList({w->eClientType_ID->text(), w->eClientType_Name->text(), w->eCar_No->text()}),
              QStringList({"01", "个人客户", "京"}));
    EXPECT_EQ(QStringList({w->eRecept_Man->text(), w->eCheck_Man->text(), w->eSend_Man->text(), w->eWork_Man->text(),
                           w->eCar_Type->text(), w->eCar_Color->text()}),
              QStringList({"王接待", "钱检验", "孙派工", "周施工", "轿车", "白色"}));
    for (QDateEdit* d : {w->eUpCar_Date, w->eGoCar_Date, w->eReturn_Date})
        EXPECT_EQ(d->date(), QDate(2026, 11, 30)) << d->objectName().toStdString();
    EXPECT_EQ(w->eGetCar_Date->date(), QDate(2026, 12, 2));
    EXPECT_EQ(w->eFix_No->text(), "WX261130-001");
    EXPECT_EQ(w->eFixYear_No->text(), "26-000001");
    EXPECT_FALSE(w->btnOK->isEnabled());
    EXPECT_FALSE(w->btnPrintFix->isEnabled());

    // Client type 03, a new customer, the plate after the prefix, the mobile only, boxes 1 and 34.
    ChoosingInPicker("ClientType_ID", "03", [&] { w->eClientType_IDBtnClick(); });
    EXPECT_EQ(w->eClientType_Name->text(), "单位客户");
    w->eSendCar_Man->setText(QStringLiteral("新客户甲"));
    w->eSendCar_ManExit();
    EXPECT_EQ(w->eCarCom_Name->text(), "新客户甲");
    EXPECT_EQ(w->eCarCom_Abbr->text(), "XKHJ");
    EXPECT_EQ(w->eCar_No->text(), "京");
    QTest::keyClicks(w->eCar_No, "A12345");
    EXPECT_EQ(w->eCar_No->text(), "京A12345");
    w->eCar_Type->setText(QStringLiteral("轿车"));
    w->ePost_Addr->setText(QStringLiteral("东大街1号"));
    w->eRecept_Man->setText(QStringLiteral("王接待"));
    w->eMobile->setText(QStringLiteral("13800000001"));
    w->CheckBoxes[0]->setChecked(true);
    w->CheckBoxes[33]->setChecked(true);

    // One line from the service picker, one typed name the catalogue lacks.
    w->StringGrid1->setCurrentCell(1, w->col(LineRole::GoodsName));
    ChoosingInPicker("Material_ID", "FW000001", [&] { w->PickServiceForRow(); });
    EXPECT_EQ(w->cell(LineRole::WorkFee, 1), "1,200.00");
    EXPECT_EQ(w->cell(LineRole::WorkItem, 1), "更换机油");
    EXPECT_EQ(w->cell(LineRole::FixMan, 1), "周施工");
    EXPECT_EQ(w->eWork_Fee->text(), "1,200.00");
    EXPECT_TRUE(w->btnOK->isEnabled());
    w->StringGrid1->setCurrentCell(2, w->col(LineRole::GoodsName));
    w->setCell(LineRole::GoodsName, 2, QStringLiteral("漆面抛光"));
    QTest::keyClick(w->StringGrid1, Qt::Key_Return);
    EXPECT_EQ(w->cell(LineRole::WorkItem, 2), "漆面抛光");
    EXPECT_EQ(w->eWork_Fee->text(), "1,200.00");
    EXPECT_EQ(w->lSelID->text(), "共计：2 项");

    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    ASSERT_EQ(one("select count(*) from bCarFix"), "1") << msgs.texts().join('|').toStdString();
    EXPECT_EQ(column("select CurState || '|' || FollowSlave || '|' || IsCareWarn || '|' || Tel || '|' || Mobile || '|' "
                     "|| Fix_No || '|' || FixYear_No || '|' || ClientType_ID || '|' || CarCom_Name from bCarFix"),
              QStringList({"I|1" + QString(32, '0') + "1|N|13800000001|13800000001|WX261130-001|26-000001|03|新客户甲"}));
    const QString client = one("select Client_IDF from bCarFix");
    EXPECT_EQ(column("select ClientType_ID || '|' || Tel || '|' || Car_Type || '|' || Car_No || '|' || Post_Addr || '|' "
                     "|| C_Seller from aClient where Client_ID = '" + client + "'"),
              QStringList({"03|13800000001|轿车|京A12345|东大街1号|王接待"}));
    EXPECT_EQ(one("select count(*) from aMaterial where Material_Name = '漆面抛光' and Material_ID starting with 'FW'"), "1");
    EXPECT_EQ(column("select RowNo || '|' || Work_Item || '|' || cast(Work_Fee as integer) from bCarSubFix order by RowNo"),
              QStringList({"1|更换机油|1200", "2|漆面抛光|0"}));

    // The next order starts at once, with the client type of the last.
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eClientType_ID->text(), "03");
    EXPECT_EQ(w->eSendCar_Man->text(), "");
    EXPECT_EQ(w->eFix_No->text(), "WX261130-002");
    EXPECT_TRUE(w->btnPrintFix->isEnabled());
    QTest::mouseClick(w->btnPrintFix, Qt::LeftButton);
    QTest::mouseClick(w->btnQuickPrint, Qt::LeftButton);
    const QString sql = QStringLiteral(" select * from V_bCarFix where 1=1 ");
    EXPECT_EQ(prints, (QList<PrintCall>{{"报修单", sql, "WX261130-001", "", "V"}, {"报修单", sql, "WX261130-001", "", "P"}}));
}

// Leaving 客户 on a new order: the newest order of the name, then the client record into the
// boxes still empty, then the plate prefix.
TEST_F(CarFixWindow, LeavingTheCustomerFillsTheBoxesAsOneTable)
{
    addOrder(1, "F1", "张三", "京A1", "2026-10-01", "Mobile, Car_Color, Tel, Car_Type, Post_Addr, Recept_Man",
             "'139', '红', '010-1', '货车', '旧址', '老接待'");
    addOrder(2, "F2", "张三", "京A2", "2026-11-01", "Mobile, Car_Color, Tel, Car_Type, Post_Addr, Recept_Man",
             "'137', '黑', '', '轿车', '新址', ''");
    ASSERT_EQ(write({"insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Tel, Car_Type, Car_No, "
                     "Post_Addr, C_Seller, Mobile) values ('01', 'C1', '张三', '01', '010-9', '客车', '京Z9', '档案址', '李销售', '136')",
                     "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Tel, Car_Type, Car_No, "
                     "Post_Addr, C_Seller, Mobile) values ('01', 'C2', '王五', '01', '020-5', '', '', '', '', '135')"}),
              QString());
    ASSERT_NE(open(), nullptr);
    struct Case {
        const char* name;
        const char* carNoPre;
        // mobile, colour, telephone, plate, car type, address, receptionist, company
        QStringList shown;
    };
    const Case cases[] = {
        {"张三", "", {"137", "黑", "010-9", "京A2", "轿车", "新址", "李销售", "张三"}},
        {"王五", "", {"135", "", "020-5", "京", "", "", "", "王五"}},
        {"赵六", "沪", {"", "", "", "沪", "", "", "", "赵六"}},
    };
    for (const Case& c : cases) {
        SysPara.CarNoPre = QString::fromUtf8(c.carNoPre);
        for (QLineEdit* e : {w->eMobile, w->eCar_Color, w->eTel, w->eCar_No, w->eCar_Type, w->ePost_Addr, w->eRecept_Man})
            e->setText(QStringLiteral("已填"));
        w->eSendCar_Man->setText(QString::fromUtf8(c.name));
        w->eSendCar_ManExit();
        EXPECT_EQ(QStringList({w->eMobile->text(), w->eCar_Color->text(), w->eTel->text(), w->eCar_No->text(),
                               w->eCar_Type->text(), w->ePost_Addr->text(), w->eRecept_Man->text(), w->eCarCom_Name->text()}),
                  c.shown)
            << c.name;
    }
    // A loaded order is left alone.
    w->Mode = QLatin1Char('E');
    w->eSendCar_Man->setText(QStringLiteral("张三"));
    w->eMobile->setText(QStringLiteral("已填"));
    w->eSendCar_ManExit();
    EXPECT_EQ(w->eMobile->text(), "已填");
}

// The plate picker fills plate, type, client type, company, ID and name; the empty boxes then take
// that plate's newest order.
TEST_F(CarFixWindow, ThePlatePickerFillsThePlatesCustomerAndItsNewestOrder)
{
    ASSERT_EQ(write({"insert into cClientType (ClientType_ID, ClientType_Name) values ('05', '维修客户')"}), QString());
    addOrder(1, "F1", "李四", "京B2", "2026-10-01",
             "Car_Type, CarCom_Name, Client_IDF, ClientType_ID, Tel, Post_Addr, Recept_Man, Mobile",
             "'面包车', '运输队', 'C7', '05', '010-1', '老址', '老接待', '131'");
    addOrder(2, "F2", "李四", "京B2", "2026-09-01",
             "Car_Type, CarCom_Name, Client_IDF, ClientType_ID, Tel, Post_Addr, Recept_Man, Mobile",
             "'面包车', '运输队', 'C7', '05', '010-2', '新址', '新接待', '132'");
    ASSERT_NE(open(), nullptr);
    w->eClientType_ID->clear();
    w->eTel->setText(QStringLiteral("自填"));
    w->eMobile->clear();
    w->ePost_Addr->clear();
    w->eRecept_Man->clear();
    ChoosingInPicker("Car_No", "京B2", [&] { w->eCar_NoBtnClick(); });
    EXPECT_EQ(QStringList({w->eCar_No->text(), w->eCar_Type->text(), w->eClientType_ID->text(), w->eClientType_Name->text(),
                           w->eCarCom_Name->text(), w->eClient_ID->text(), w->eSendCar_Man->text()}),
              QStringList({"京B2", "面包车", "05", "维修客户", "运输队", "C7", "李四"}));
    // Fix_ID 2 is the newest; the typed telephone stays.
    EXPECT_EQ(QStringList({w->eTel->text(), w->ePost_Addr->text(), w->eRecept_Man->text(), w->eMobile->text()}),
              QStringList({"自填", "新址", "新接待", "132"}));
    // A cancelled picker changes nothing.
    w->eCar_No->setText(QStringLiteral("京C3"));
    ChoosingInPicker("Car_No", "", [&] { w->eCar_NoBtnClick(); });
    EXPECT_EQ(w->eCar_No->text(), "京C3");
}

TEST_F(CarFixWindow, TheGridLooksUpPicksTogglesAndKeepsColumnOneOut)
{
    addOrder(1, "F1", "张三", "京A1", "2026-10-01");
    ASSERT_EQ(write({"insert into bCarSubFix (ComUnit_ID, Fix_ID, RowNo, Material_ID, Fix_Man) values ('01', 1, 1, 'FW000002', '老王')"}),
              QString());
    ASSERT_NE(open(), nullptr);
    w->show();
    w->eWork_Man->setText(QStringLiteral("周施工"));
    QTableWidget* g = w->StringGrid1;
    g->setFocus();

    // Enter on part of a name takes the first service item containing it.
    g->setCurrentCell(1, w->col(LineRole::GoodsName));
    w->setCell(LineRole::GoodsName, 1, QStringLiteral("机油"));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(QStringList({w->cell(LineRole::GoodsId, 1), w->cell(LineRole::GoodsName, 1), w->cell(LineRole::WorkItem, 1),
                           w->cell(LineRole::FixMan, 1)}),
              QStringList({"FW000001", "更换机油", "更换机油", "周施工"}));
    EXPECT_EQ(g->currentColumn(), w->col(LineRole::WorkItem));

    // Enter on an empty repairer opens the repairer picker; the cursor goes on to the remark.
    w->setCell(LineRole::FixMan, 1, QString());
    g->setCurrentCell(1, w->col(LineRole::FixMan));
    ChoosingInPicker("Fix_Man", "老王", [&] { QTest::keyClick(g, Qt::Key_Return); });
    EXPECT_EQ(w->cell(LineRole::FixMan, 1), "老王");
    EXPECT_EQ(g->currentColumn(), w->col(LineRole::RowRemark));

    // 委托施工 toggles "Y"; its cell takes no typed key.
    g->setCurrentCell(1, w->col(LineRole::IsConSign));
    w->NConSignClick();
    EXPECT_EQ(w->cell(LineRole::IsConSign, 1), "Y");
    QTest::keyClicks(g, "N");
    EXPECT_EQ(w->cell(LineRole::IsConSign, 1), "Y");
    w->NConSignClick();
    EXPECT_EQ(w->cell(LineRole::IsConSign, 1), "");

    // Enter in the last column of the last row adds a row.
    const int rows = g->rowCount();
    g->setCurrentCell(rows - 1, w->col(LineRole::IsConSign));
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->rowCount(), rows + 1);
    EXPECT_EQ(g->currentRow(), rows);
    EXPECT_EQ(g->currentColumn(), w->col(LineRole::GoodsName));

    // Column 1 (hidden) and column 0 are never selected.
    EXPECT_TRUE(g->isColumnHidden(1));
    g->setCurrentCell(1, 1);
    EXPECT_NE(g->currentColumn(), 1);
    EXPECT_FALSE(w->CellSelectable(1, 1));
    EXPECT_FALSE(w->CellSelectable(0, 1));

    // 保养预警 on a new order: three months after the business date, clipped to February's end.
    QTest::mouseClick(w->cbIsCareWarn, Qt::LeftButton);
    EXPECT_EQ(w->eReturn_Date->date(), QDate(2027, 2, 28));

    // A fee beyond the limit keeps the totals.
    w->setCell(LineRole::WorkFee, 1, QStringLiteral("1200"));
    ASSERT_TRUE(w->RecalcTotals());
    w->setCell(LineRole::WorkFee, 1, QStringLiteral("99999999999999"));
    msgs.clear();
    EXPECT_FALSE(w->RecalcTotals());
    EXPECT_TRUE(msgs.texts().contains("费用录入错误！")) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(w->eWork_Fee->text(), "1,200.00");
}

// Enter moves on in the header's own order; 手机 first fills an empty 联系电话.
TEST_F(CarFixWindow, EnterMovesOnThroughTheHeader)
{
    ASSERT_NE(open(), nullptr);
    w->show();
    const struct {
        QWidget* from;
        QWidget* to;
    } steps[] = {{w->eClientType_ID, w->eSendCar_Man}, {w->eFixMode_ID, w->eCar_Type}, {w->eCar_Type, w->eCar_No},
                 {w->eCar_Color, w->eRecept_Man},     {w->eWork_Man, w->eGetCar_Date}, {w->eLive_Oil, w->eRemark}};
    for (const auto& s : steps) {
        s.from->setFocus();
        QTest::keyClick(s.from, Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), s.to) << s.from->objectName().toStdString();
    }
    w->eTel->clear();
    w->eMobile->setText(QStringLiteral("13900000009"));
    QTest::keyClick(w->eMobile, Qt::Key_Return);
    EXPECT_EQ(w->eTel->text(), "13900000009");
    w->eRemark->setFocus();
    QTest::keyClick(w->eRemark, Qt::Key_Return);
    EXPECT_EQ(w->focusWidget(), w->StringGrid1);
    EXPECT_EQ(w->StringGrid1->currentColumn(), w->col(LineRole::GoodsName));
}

TEST_F(CarFixWindow, ColumnWidthsRoundTripWithoutTheHiddenColumn)
{
    ASSERT_NE(open(), nullptr);
    QTableWidget* g = w->StringGrid1;
    for (int c = 2; c <= 8; ++c)
        g->setColumnWidth(c, 40 + c);
    msgs.answer(IDYES);
    w->NSetColWidthClick();
    EXPECT_EQ(msgs.last(), "列宽保存完毕！");
    QSettings ini(::Setup.AppPath + QStringLiteral("ACol.ini"), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("CarFix"));
    QStringList keys = ini.childKeys();
    keys.sort();
    EXPECT_EQ(keys, QStringList({"iFix_Man", "iIsConSign", "iKeepFix_Period", "iName", "iRemark", "iWork_Fee", "iWork_Item"}));
    EXPECT_EQ(ini.value(QStringLiteral("iWork_Fee")).toString(), "45");

    std::unique_ptr<QWidget> again(FormRegistry::create(QStringLiteral("TCarFix_F"), nullptr));
    auto* second = qobject_cast<TCarFix_F*>(again.get());
    ASSERT_NE(second, nullptr);
    for (int c = 2; c <= 8; ++c)
        EXPECT_EQ(second->StringGrid1->columnWidth(c), 40 + c) << c;
    EXPECT_TRUE(second->StringGrid1->isColumnHidden(1));
}

TEST_F(CarFixWindow, BadInputIsRefusedWhereItStands)
{
    ASSERT_NE(open(), nullptr);
    w->show();
    // The customer picker wants a client type with a name.
    w->eClientType_ID->clear();
    w->eSendCar_ManBtnClick();
    EXPECT_EQ(msgs.last(), "请先选择客户类别");
    EXPECT_EQ(w->focusWidget(), w->eClientType_ID);
    // A cancelled picker changes nothing.
    w->eClientType_ID->setText(QStringLiteral("01"));
    w->eSendCar_Man->setText(QStringLiteral("某人"));
    ChoosingInPicker("ClientType_ID", "", [&] { w->eClientType_IDBtnClick(); });
    EXPECT_EQ(w->eSendCar_Man->text(), "某人");

    // A refused save writes nothing, focuses the box and enables 保存 again.
    w->StringGrid1->setCurrentCell(1, w->col(LineRole::GoodsName));
    ChoosingInPicker("Material_ID", "FW000002", [&] { w->PickServiceForRow(); });
    w->eCarCom_Name->setText(QStringLiteral("某单位"));
    w->eCar_Type->clear();
    w->eCar_No->setText(QStringLiteral("京A9"));
    w->eMobile->setText(QStringLiteral("139"));
    msgs.clear();
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    EXPECT_EQ(msgs.last(), "车型不能为空！");
    EXPECT_EQ(w->focusWidget(), w->eCar_Type);
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(one("select count(*) from bCarFix"), "0");

    // A duplicate line is refused on the later row.
    w->eCar_Type->setText(QStringLiteral("轿车"));
    w->setCell(LineRole::GoodsName, 3, QStringLiteral("四轮定位"));
    msgs.clear();
    QTest::mouseClick(w->btnOK, Qt::LeftButton);
    EXPECT_EQ(msgs.last(), "第1行和3行的     维修项目     重复，\r\n均为四轮定位");
    EXPECT_EQ(w->StringGrid1->currentRow(), 3);
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(one("select count(*) from bCarFix"), "0");

    // 取消 on a new order asks about the entry; No keeps it.
    msgs.clear();
    msgs.answer(IDNO);
    QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    EXPECT_EQ(msgs.last(), "确实要放弃当前录入的数据吗？");
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    msgs.answer(IDYES);
    QTest::mouseClick(w->btnCancel, Qt::LeftButton);
    EXPECT_EQ(w->Mode, QLatin1Char('0'));
    EXPECT_EQ(w->eSendCar_Man->text(), "");
    EXPECT_TRUE(w->btnAdd->isEnabled());
}

} // namespace PRADOMI_TEST_FILE
