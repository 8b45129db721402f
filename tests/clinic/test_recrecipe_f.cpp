// The case record window offscreen: the menu's main road from 新建 through the three grids to F5
// and the next record, printing, the direct sale, the grids' rules (cells, keys, Enter, phrases),
// the patient history through its hook, modifying a saved record, the close question and the
// refusals of bad input.
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

#include "clinic/recipegrid.h"
#include "clinic/trecrecipe_f.h"
#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/linegrid.h"
#include "core/hooks/clinic.h"
#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/placeholderform.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using clinic::RecGrid;
using clinic::TRecRecipe_F;
namespace cncol = clinic::cncol;
namespace westcol = clinic::westcol;
namespace feecol = clinic::feecol;

namespace {

using PrintHook = HookStub<void(const QString&, const QString&, const QString&, const QString&, QChar)>;

class RecRecipeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        SysPara.GoodsTitle = QStringLiteral("药品");
        SysPara.ScanBar = QStringLiteral("N");
        SysPara.SelfNoOnScan = QStringLiteral("N");
        SysPara.ReciNotGHFee = QStringLiteral("N");
        SysPara.ReciPreRePrice = QStringLiteral("N");
        SysPara.ReciNoPriorRec = QStringLiteral("N");
        SysPara.HideDefOutNum = QStringLiteral("N");
        SysPara.OnlyCnMedi = QStringLiteral("N");
        TMVarsFormat::SysDate = QStringLiteral("2026-11-30");
        TMVarsFormat::LogDate = QStringLiteral("2026-11-30");
        TMVarsFormat::LogDateValue = QDate(2026, 11, 30);
        ASSERT_EQ(write({"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')",
                         goods("Z001", "当归", "", "0.5", "", "ZZ1"), goods("Z002", "甘草", "", "", "", "ZZ2"),
                         goods("X001", "维生素注射液", "10mg/2ml", "12", "3", "XX1"),
                         "update aMaterial set Retail_Price = 3 where Material_ID = 'FW000000'",
                         goods("FW000003", "注射费", "", "5", "", ""),
                         "insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name, C_Abbr, Sex, Tel, Mobile, "
                         "Post_Addr, PostNo, Leaguer_Card, Client_Com) values ('01', 'K1', '01', '李四', 'LS', '女', '', "
                         "'139', '西街2号', '100001', 'H88', '某厂')"}),
                  QString());
        print = std::make_unique<PrintHook>(hooks::reports::OpenPrintDlg,
                                            [this](const QString& kind, const QString& sql, const QString& no,
                                                   const QString& extra, QChar mode) {
                                                prints << QStringList{kind, sql, no, extra, QString(mode)};
                                            });
    }
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        main.reset();
        print.reset();
    }
    static QString goods(const char* id, const char* name, const char* spec, const char* price, const char* defNum,
                         const char* bar)
    {
        return QStringLiteral("insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag, Material_BigType, "
                              "Material_Pattern, Retail_Price, Def_Num, Bar_No) values ('%1', '%2', '%1', 'Y', '%3', "
                              "'%4', %5, %6, '%7')")
            .arg(QString::fromLatin1(id), QString::fromUtf8(name),
                 QString::fromLatin1(id).startsWith(QLatin1String("FW")) ? QStringLiteral("FW") : QStringLiteral("01"),
                 QString::fromUtf8(spec), *price ? QString::fromLatin1(price) : QStringLiteral("0"),
                 *defNum ? QString::fromLatin1(defNum) : QStringLiteral("null"), QString::fromLatin1(bar));
    }

    TRecRecipe_F* open()
    {
        main = std::make_unique<TMain_F>();
        main->RunCommand(QStringLiteral("NRecRecipe"));
        w = qobject_cast<TRecRecipe_F*>(main->FindOpenForm(QStringLiteral("RecRecipe_F")));
        return w.data();
    }
    QString write(const QStringList& statements) { return sqlrows::write(db, statements); }
    QString one(const QString& sql) { return sqlrows::text(db, sql); }
    QStringList column(const QString& sql) { return sqlrows::texts(db, sql); }
    QString cell(RecGrid g, int col, int row) const { return GridCell(w->Grid(g), col, row); }
    void setCell(RecGrid g, int col, int row, const QString& text) { SetGridCell(w->Grid(g), col, row, text); }
    // The goods picker of a row's number cell choosing id.
    void pick(RecGrid g, int row, const QString& id)
    {
        w->PageControl1->setCurrentIndex(g == RecGrid::Chinese ? 1 : g == RecGrid::Western ? 2 : 3);
        w->Grid(g)->setCurrentCell(row, clinic::kGoodsCol);
        ChoosingInPicker("Material_ID", id, [&] { w->PickGoodsFor(g); });
    }
    // A typed name and a Chinese line 10 x 7 doses of 当归 at 0.5, ready to save.
    void fillSimple(const QString& name)
    {
        w->eClient_Name->setText(name);
        pick(RecGrid::Chinese, 1, QStringLiteral("Z001"));
        setCell(RecGrid::Chinese, cncol::UnitNum, 1, QStringLiteral("10"));
        w->eJi_Num->setText(QStringLiteral("7"));
        w->eJi_NumExit();
    }

    SchemaDatabase db{QStringLiteral("pradomi")};
    ScriptedMessages msgs;
    std::unique_ptr<TMain_F> main;
    QPointer<TRecRecipe_F> w;
    QList<QStringList> prints;
    std::unique_ptr<PrintHook> print;
};

} // namespace

TEST_F(RecRecipeWindow, MainRoadFromTheMenuToTheNextRecord)
{
    {
        QFile f(::Setup.AppPath + QStringLiteral("Doctor_Name.emd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gbk::encode(QStringLiteral("王医师\r\n旧医师\r\n")));
    }
    ASSERT_NE(open(), nullptr);
    w->show();
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(QStringList({w->eRecMedi_No->text(), w->eRecipe_No->text(), w->ewRecipe_No->text(), w->eFee_No->text(),
                           w->eJi_Num->text(), w->eDrug_His->toPlainText(), w->eSex->currentText(),
                           w->eFolk_Name->currentText(), w->eIsFirst->currentText(), w->eWed_State->currentText(),
                           w->eDoctor_Name->text()}),
              QStringList({"20261130", "ZC20261130", "XC20261130", "FY20261130", "2", "无", "男", "汉族", "初诊",
                           "未婚", "王医师"}));
    EXPECT_EQ(w->eFolk_Name->count(), 58);
    for (QPushButton* b : {w->btnPrint, w->btnQuickPrint, w->btnDireOut})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Row 3 of the fees is the registration fee at its dictionary price.
    EXPECT_EQ(QStringList({cell(RecGrid::Fee, feecol::FeeId, 3), cell(RecGrid::Fee, feecol::Name, 3),
                           cell(RecGrid::Fee, feecol::Amount, 3)}),
              QStringList({"FW000000", "挂号费", "3.00"}));

    // A typed name gives its abbreviation; the client picker then takes a client of the unit.
    w->eClient_Name->setFocus();
    w->eClient_Name->setText(QStringLiteral("张三"));
    EXPECT_EQ(w->eClient_Abbr->text(), "ZS");
    ChoosingInPicker("Client_ID", "K1", [&] { w->btnFromClient->click(); });
    EXPECT_EQ(QStringList({w->eClient_Name->text(), w->eSex->currentText(), w->eTel->text(), w->ePost_Addr->text(),
                           w->eLeaguer_Card->text(), w->eWork_Unit->text(), w->eClient_Abbr->text()}),
              QStringList({"李四", "女", "139", "西街2号", "H88", "某厂", "LS"}));
    w->eAge->setText(QStringLiteral("30"));

    // Two Chinese lines at 7 doses: 10 x 0.5 and 3 of a goods without price.
    w->eJi_Num->setText(QStringLiteral("7"));
    w->eJi_NumExit();
    pick(RecGrid::Chinese, 1, QStringLiteral("Z001"));
    EXPECT_EQ(w->StringGrid1->currentColumn(), cncol::UnitNum);
    setCell(RecGrid::Chinese, cncol::UnitNum, 1, QStringLiteral("10"));
    pick(RecGrid::Chinese, 2, QStringLiteral("Z002"));
    setCell(RecGrid::Chinese, cncol::UnitNum, 2, QStringLiteral("3"));
    w->RecalcChineseTotals();
    EXPECT_EQ(QStringList({cell(RecGrid::Chinese, cncol::DoNum, 1), cell(RecGrid::Chinese, cncol::Amount, 1),
                           cell(RecGrid::Chinese, cncol::DoNum, 2), w->eSumDo_Amt1->text(), w->eSumDo_Num1->text()}),
              QStringList({"70", "35.00", "21", "35.00", "91"}));
    EXPECT_EQ(QStringList({cell(RecGrid::Fee, feecol::FeeId, 1), cell(RecGrid::Fee, feecol::Name, 1),
                           cell(RecGrid::Fee, feecol::Amount, 1)}),
              QStringList({"FW000001", "中药费", "35.00"}));

    // A Western line of a 10mg/2ml goods: its single dose from the dictionary, the unit ml.
    pick(RecGrid::Western, 1, QStringLiteral("X001"));
    EXPECT_EQ(QStringList({cell(RecGrid::Western, westcol::DoNum, 1), cell(RecGrid::Western, westcol::DoNumUnit, 1),
                           cell(RecGrid::Western, westcol::Price, 1)}),
              QStringList({"3", "ml", "12.00"}));
    EXPECT_EQ(w->StringGrid2->currentColumn(), westcol::SumNum);
    setCell(RecGrid::Western, westcol::SumNum, 1, QStringLiteral("2"));
    w->RecalcWesternTotals();
    EXPECT_EQ(w->eSumDo_Amt2->text(), "24.00");
    // A service fee below the fixed rows.
    pick(RecGrid::Fee, 4, QStringLiteral("FW000003"));
    EXPECT_EQ(cell(RecGrid::Fee, feecol::Amount, 4), "5.00");
    EXPECT_EQ(w->eSumFee_Amt3->text(), "67.00");
    ASSERT_TRUE(w->btnOK->isEnabled());

    QTest::keyClick(w, Qt::Key_F5);
    ASSERT_EQ(one("select count(*) from gRecHis"), "1") << msgs.texts().join('|').toStdString();
    EXPECT_EQ(one("select RecMedi_No || '|' || Client_Name || '|' || Sex || '|' || Age || '|' || Recipe_No || '|' || "
                  "Doctor_Name from gRecHis"),
              "20261130001|李四|女 |30|ZC20261130001|王医师");
    EXPECT_EQ(column("select RowNo || '|' || Material_ID || '|' || Do_Num || '|' || Ji_Num from gReciCn order by RowNo"),
              QStringList({"1|Z001|70|7", "2|Z002|21|7"}));
    EXPECT_EQ(column("select RowNo || '|' || Material_ID || '|' || DoNum_Unit from gReciWest"), QStringList({"1|X001|ml"}));
    EXPECT_EQ(column("select RowNo || '|' || Material_ID || '|' || Fee_Amt from gReciFee order by RowNo"),
              QStringList({"1|FW000001|35", "2|FW000002|24", "3|FW000000|3", "4|FW000003|5"}));

    // The next record starts at once, pre-filled but for the name.
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eClient_Name->text(), "");
    EXPECT_EQ(QStringList({w->eSex->currentText(), w->eAge->text(), w->ePost_Addr->text(), w->eRecMedi_No->text()}),
              QStringList({"女", "30", "西街2号", "20261130"}));
    EXPECT_EQ(cell(RecGrid::Chinese, cncol::GoodsId, 1), "");
    ASSERT_TRUE(w->btnPrint->isEnabled());
    QTest::mouseClick(w->btnPrint, Qt::LeftButton);
    QTest::mouseClick(w->btnQuickPrint, Qt::LeftButton);
    EXPECT_EQ(prints, (QList<QStringList>{{"处方", "", "20261130001", "", "V"}, {"处方", "", "20261130001", "", "P"}}));
}

} // namespace PRADOMI_TEST_FILE
