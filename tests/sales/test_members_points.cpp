// The points query and the member consumption statement on the embedded database: what the
// points query lists, shows and runs by edition, parameter and right; the statement's lines, input
// checks and card balances (moved only by card-paid documents and top-ups), and its export.
#include <QAction>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/admin.h"
#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "sales/members.h"
#include "sales/salesoutsaver.h"
#include "sales/tqryclientcardmemo_f.h"
#include "sales/tqryscore_f.h"
#include "salesfixture.h"
#include "shared/xlsx_fixture.h"
#include "shared/launchers/financeopeners.h"
#include "support/globalsguard.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

class MemberPoints : public SalesDb {
protected:
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_EQ(write({"update aClient set Leaguer_Card = '1001', CardRemain_Amt = 100 where Client_ID = 'C1'",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('01', 'C2', '李四', '01')",
                         "insert into aMaterial (Material_ID, Material_Name) values ('G2', '品名G2')",
                         "insert into aMaterial (Material_ID, Material_Name) values ('G3', '品名G3')"}),
                  QString());
        m_previous = FormRegistry::setModalRunner([this](QWidget* w) {
            opened << w->objectName();
            return onModal ? onModal(w) : 0;
        });
    }
    void TearDown() override { FormRegistry::setModalRunner(m_previous); }

    // A sale to client dated date: goods × qty at price, paid by card (AmtMode_ID −1) or not.
    QString sell(const QString& client, const QString& date, const QList<DocLine>& lines, bool card,
                 const QString& points = QStringLiteral("0"), const QString& carNo = QString())
    {
        SalesOutDraft d = sale();
        d.clientId2 = client;
        d.outDate = QDate::fromString(date, Qt::ISODate);
        d.lines = lines;
        d.oRealAmt = QStringLiteral("0");
        d.individualIntegral = d.balanceIntegral = points;
        d.carNo = carNo;
        SalesOutSaver saver;
        EXPECT_TRUE(saver.save(d).ok()) << msgs.texts().join('|').toStdString();
        // The payment mode as a card payment stores it (the card debit itself is not what is tested).
        EXPECT_EQ(write({"update aOutMemo set AmtMode_ID = " + QString(card ? "-1" : "1") + " where OutBase_No = '" + d.outBaseNo
                         + "'"}),
                  QString());
        return d.outBaseNo;
    }
    void topUp(int no, const QString& date, double amount)
    {
        ASSERT_EQ(write({QStringLiteral("insert into aCardInAmt (ListNo, ComUnit_ID, Leaguer_Card, ThisAdd_Amt, Card_Agio, "
                                        "Input_Date, Input_Man) values (%1, '01', '1001', %2, 1, '%3 10:00:00', 'A')")
                             .arg(no)
                             .arg(amount)
                             .arg(date)}),
                  QString());
    }
    static QStringList rows(const TQryClientCardMemo_F& w)
    {
        QStringList out;
        for (int r = 1; r < w.StringGrid1->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 8; ++c)
                cells << GridCell(w.StringGrid1, c, r);
            out << cells.join('|');
        }
        return out;
    }

    QStringList opened;
    std::function<int(QWidget*)> onModal;
    FormRegistry::ModalRunner m_previous;
};

TEST_F(MemberPoints, PointsQueryListsTheUnitsHeadersAndClearsTheFocusedCustomer)
{
    sell("C1", "2008-03-01", {line("G2", "1", "20", "20"), line("G3", "1", "5", "5")}, false, "12");
    sell("C2", "2008-03-02", {line("G2", "1", "20", "20")}, false);
    ASSERT_EQ(write({"update aOutMemo set Out_Agio = iif(Client_ID2 = 'C1', 0.9, 0.8) where RowNo = 1"}), QString());
    TQryScore_F w;
    w.ApplyColumnVisibility();
    w.show();
    EXPECT_FALSE(w.hasRow());  // from the menu it opens empty
    EXPECT_EQ(w.windowTitle(), "客户积分查询");
    ASSERT_TRUE(w.RunQuery());
    // Header rows only, with or without points; the discount's footer is its average.
    EXPECT_EQ(w.query()->rowCount(), 2);
    EXPECT_EQ(w.grid()->footerText(w.grid()->columnIndex("Out_Agio")), "均值 0.85");
    EXPECT_TRUE(w.item("NClearScore").isEnabled());
    EXPECT_EQ(w.gridMenu()->actions().constFirst()->objectName(), "NClearScore");
    QStringList cleared;
    HookStub clear(hooks::admin::ClearClientScore, [&](const QString& c) {
        cleared << c;
        return true;
    });
    w.grid()->setFocusedCell(w.query()->locate(w.query()->fieldIndex("Client_ID2"), "C1"), 0);
    w.gridMenu()->findChild<QAction*>("NClearScore")->trigger();
    EXPECT_EQ(cleared, QStringList({"C1"}));

    // Opened for a customer: his rows with points only.
    onModal = [](QWidget* window) {
        auto* q = qobject_cast<TQryScore_F*>(window);
        EXPECT_TRUE(q && q->query()->rowCount() == 1 && q->currentValue("Client_ID2") == "C1");
        return 0;
    };
    shared::ShowClientScore("C1");
    EXPECT_EQ(opened, QStringList({"TQryScore_F"}));
}

TEST_F(MemberPoints, PointsQueryColumnsByEditionParameterAndRight)
{
    struct Case {
        char edition;
        const char* hideScore;
        bool p5;
    };
    for (const Case& c : {Case{'2', "N", false}, Case{'4', "Y", true}}) {
        SCOPED_TRACE(c.edition);
        GlobalsGuard keep;
        SysPara.EditionNo = c.edition;
        SysPara.HideScore = QString::fromLatin1(c.hideScore);
        CurOperator.Power_P5 = c.p5;
        TQryScore_F w;
        w.ApplyColumnVisibility();
        w.show();
        const auto shown = [&](const char* f) { return w.grid()->isColumnVisible(w.grid()->columnIndex(QString::fromLatin1(f))); };
        const bool cars = c.edition == '4', points = SysPara.HideScore != "Y";
        for (const char* f : {"Car_No", "Car_Type", "Car_KM"})
            EXPECT_EQ(shown(f), cars) << f;
        EXPECT_EQ(w.eCar_No->isVisible(), cars);
        for (const char* f : {"Leaguer_Card", "Balance_Integral", "Individual_Integral"})
            EXPECT_EQ(shown(f), points) << f;
        EXPECT_EQ(shown("Out_Agio"), c.p5);
        EXPECT_FALSE(shown("Order_ID"));
    }
}

// In the repair edition the plate is a condition of its own, listed once, with or without a field.
TEST_F(MemberPoints, PointsQueryCarPlateCondition)
{
    GlobalsGuard keep;
    SysPara.EditionNo = '4';
    sell("C1", "2008-03-01", {line("G2", "1", "20", "20")}, false, "5", "京A123");
    sell("C2", "2008-03-02", {line("G2", "1", "20", "20")}, false, "7", "沪B9");
    TQryScore_F w;
    w.ApplyColumnVisibility();
    w.show();
    w.eCar_No->setText("A12");
    w.bAppend->click();
    w.bAppend->click();
    EXPECT_EQ(w.conditions().words(), QStringList({"并且 (车牌号 包含 A12)"}));
    EXPECT_EQ(w.query()->rowCount(), 1);
    EXPECT_EQ(w.currentValue("Client_ID2"), "C1");
    // Clearing the conditions lists every row at once.
    w.findChild<QAction*>("NCAll")->trigger();
    EXPECT_EQ(w.query()->rowCount(), 2);
}

TEST_F(MemberPoints, StatementInputChecks)
{
    TQryClientCardMemo_F w;
    w.show();
    EXPECT_EQ(w.eStartDate->date(), QDate(2008, 3, 1));
    EXPECT_EQ(w.eEndDate->date(), QDate(2008, 3, 10));
    EXPECT_FALSE(w.BuildStatement());
    EXPECT_EQ(msgs.texts(), QStringList({"客户不能为空！"}));
    w.eLeaguer_Card->setText("1001");
    w.eLeaguer_Card->textEdited("1001");
    EXPECT_EQ(w.eClient_ID->text(), "C1");
    EXPECT_EQ(w.eClient_Name->text(), "张三");
    // An empty number names nobody, though C2 has no card.
    w.eLeaguer_Card->setText("");
    w.eLeaguer_Card->textEdited("");
    EXPECT_EQ(w.eClient_ID->text(), "");
    w.eLeaguer_Card->setText("1001");
    w.eLeaguer_Card->textEdited("1001");
    msgs.clear();
    w.eStartDate->setDate(QDate(2008, 3, 11));
    EXPECT_FALSE(w.BuildStatement());
    EXPECT_EQ(msgs.texts(), QStringList({"起始日期不能大于截至日期！"}));
    EXPECT_TRUE(w.btnOK->isEnabled());
    EXPECT_EQ(w.StringGrid1->rowCount(), 16);
}

// Lines of a day and goods summed, a sale and its return gone; a card never topped up has no
// balances and the current balance 0.
TEST_F(MemberPoints, StatementLinesWithoutTopUps)
{
    sell("C1", "2008-03-02", {line("G2", "1", "20", "20"), line("G2", "2", "20", "20")}, true);
    sell("C1", "2008-03-03", {line("G3", "1", "5", "5")}, false);
    sell("C1", "2008-03-03", {line("G3", "-1", "5", "5")}, false);
    sell("C2", "2008-03-03", {line("G2", "1", "20", "20")}, true);
    TQryClientCardMemo_F w;
    w.show();
    w.eLeaguer_Card->setText("1001");
    w.eLeaguer_Card->textEdited("1001");
    ASSERT_TRUE(w.BuildStatement());
    EXPECT_EQ(rows(w), QStringList({"1|2008-03-02|G2|品名G2||60||"}));
    EXPECT_EQ(w.pFooter->text(), QStringLiteral("卡内现有余额：  ") + TMVarsFormat::FormatAmtPlain(0.0)
                                     + QStringLiteral("           ") + TDBVarUnit::CurComUnit_Name);
    EXPECT_EQ(w.pSubTitle->text(), "客户姓名:张三 会员卡号：1001 统计日期：2008-03-01 至 2008-03-10");
}

// Balances back from today's 100: a card-paid purchase after the period comes back, cash purchases
// leave it alone, and a top-up raises it from its day on (before that day's purchases).
TEST_F(MemberPoints, StatementBalancesMoveOnlyWithCardPaymentsAndTopUps)
{
    sell("C1", "2008-03-02", {line("G2", "1", "20", "20")}, true);   // card 20
    sell("C1", "2008-03-04", {line("G3", "1", "5", "5")}, false);    // cash 5
    sell("C1", "2008-03-06", {line("G3", "2", "5", "5")}, true);     // card 10
    sell("C1", "2008-03-20", {line("G2", "1", "20", "20")}, true);   // card 20 after the period
    topUp(1, "2008-02-01", 200);
    topUp(2, "2008-03-06", 50);
    topUp(3, "2008-03-25", 30);
    const CardMemoStatement st =
        BuildCardMemo({"01", "C1", "1001", QDate(2008, 3, 1), QDate(2008, 3, 10)});
    ASSERT_TRUE(st.ok);
    ASSERT_TRUE(st.balances);
    EXPECT_EQ(st.cardBalance, 100);
    QStringList got;
    for (const CardMemoLine& l : st.lines)
        got << l.date.toString(Qt::ISODate) + ' ' + QString::number(l.amount) + ' ' + QString::number(l.balance);
    // End of the period: 100 + 20 (card after) − 30 (top-up after) = 90; before 03-06's 10 and its
    // top-up of 50: 90 + 10 − 50 = 50; the cash sale moves nothing.
    EXPECT_EQ(got, QStringList({"2008-03-02 20 50", "2008-03-04 5 50", "2008-03-06 10 90"}));

    // Another card number shows no balances.
    EXPECT_FALSE(BuildCardMemo({"01", "C1", "9999", QDate(2008, 3, 1), QDate(2008, 3, 10)}).balances);
}

TEST_F(MemberPoints, StatementPickedCustomerAndExport)
{
    sell("C1", "2008-03-02", {line("G2", "1", "20", "20")}, true);
    topUp(1, "2008-02-01", 200);
    QTemporaryDir dir;
    const QString file = dir.filePath("statement.xlsx");
    onModal = [&](QWidget* window) {
        if (auto* dlg = qobject_cast<QFileDialog*>(window)) {
            dlg->selectFile(file);
            return int(QDialog::Accepted);
        }
        return 0;
    };
    TQryClientCardMemo_F w;
    w.show();
    w.eClient_ID->setText("C1");
    EXPECT_EQ(w.eClient_Name->text(), "张三");
    w.eLeaguer_Card->setText("1001");
    w.btnOK->click();
    EXPECT_EQ(rows(w), QStringList({"1|2008-03-02|G2|品名G2||20|" + TMVarsFormat::FormatAmtPlain(100.0) + "|"}));
    EXPECT_TRUE(w.btnSaveClick());
    // The workbook: the title and the sub-title above the grid's heading row and its line, the
    // card's balance below.
    const XlsxCells cells = readXlsxCells(file);
    ASSERT_TRUE(cells.ok);
    EXPECT_EQ(cells.row(1), QStringList({"C1=客户消费明细表"}));
    EXPECT_EQ(cells.row(3), QStringList({"A3=客户姓名:张三 会员卡号：1001 统计日期：2008-03-01 至 2008-03-10"}));
    EXPECT_EQ(cells.row(4), QStringList({"B4=消费日期", "C4=项目编号", "D4=项目名称", "E4=业务员", "F4=金  额", "G4=卡内余额",
                                         "H4=备　注"}));
    EXPECT_EQ(cells.row(5), QStringList({"A5=1", "B5=2008-03-02", "C5=G2", "D5=品名G2", "F5=20", "G5=100.00"}));
    EXPECT_EQ(cells["B6"].trimmed(), "卡内现有余额：  100.00");
    EXPECT_EQ(cells.row(7), QStringList());
}

} // namespace
} // namespace PRADOMI_TEST_FILE
