// The income entry window "收入管理" driven offscreen as the operator does: the menu row's steps,
// the main road against a sale with the prepayment panel, the layout by type, the row guard, the
// restrictions W8 and WV, a failed save that keeps the entry.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "core/formregistry.h"
#include "core/linegrid.h"
#include "core/menu/commandtable.h"
#include "core/menu/formsteps.h"
#include "core/picker/tpopcode_f.h"
#include "finance/tsupplierget_f.h"
#include "finance_fixture.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using finance::TSupplierGet_F;
using finance::Side;

class SupplierGet : public FinanceDb {
protected:
    void SetUp() override
    {
        FinanceDb::SetUp();
        ASSERT_EQ(write({"update aClient set Code_Status = '使用'"}), QString());
    }
    void TearDown() override
    {
        for (auto& w : windows) {
            w->btnOK->setEnabled(false);
            w.reset();
        }
        FormDriver::flushDeletes();
        FinanceDb::TearDown();
    }

    // The window as the menu row "收入管理" makes it: created by class name, then its steps.
    TSupplierGet_F* open()
    {
        const menu::Command* c = menu::findCommand(QStringLiteral("NBF"));
        EXPECT_NE(c, nullptr);
        auto* w = qobject_cast<TSupplierGet_F*>(FormRegistry::create(c->formClass, nullptr));
        EXPECT_NE(w, nullptr);
        if (!w)
            return nullptr;
        windows.emplace_back(w);
        for (const menu::Step& s : c->steps)
            menu::applyStep(w, s, QStringLiteral("商品"));
        return w;
    }
    static QString cell(TSupplierGet_F* w, int col, int row) { return GridCell(w->StringGrid1, col, row); }
    QStringList ledgerRows() { return ledger(Side::Receipt); }

    std::vector<std::unique_ptr<TSupplierGet_F>> windows;
};

// Type 1, a client (never the unit itself), the owing sale picked: its zero-received receivable row
// listed with the default date; 60 received and saved updates that row, the document's mirror and
// state in one transaction; the prepayments shown; the next entry keeps the type and client.
TEST_F(SupplierGet, MainRoadAgainstASale)
{
    addDocument(Side::Receipt, QStringLiteral("D1"), QStringLiteral("C1"), 100);
    addPrepayment(Side::Receipt, QStringLiteral("C1"), 200, 50);
    addPrepayment(Side::Receipt, QStringLiteral("C1"), 100);
    TSupplierGet_F* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Mode, u'A');
    EXPECT_EQ(w->btnAdd->text(), "收款&A");
    EXPECT_FALSE(w->btnAdd->isEnabled());
    EXPECT_EQ(w->pOprHint->text(), "收款记录");
    EXPECT_EQ(w->eEarnType_ID->text(), "1");
    EXPECT_EQ(w->eEarnType_Name->text(), "经营收入");

    bool unitListed = true;
    {
        FormDriver p;
        p.whenModal<TPopCode_F>([&](TPopCode_F* pick) {
            unitListed = pick->LocateRow(QStringLiteral("Client_ID"), QStringLiteral("01"));
            pick->reject();
        });
        w->PickPartner();
    }
    EXPECT_FALSE(unitListed);

    ChoosingInPickers({{"Client_ID", QStringLiteral("C1")}, {"OutBase_No", QStringLiteral("D1")}}, [&] { w->PickPartner(); });
    EXPECT_EQ(w->eClient_Name->text(), "张三");
    EXPECT_EQ(w->eOutListNo->text(), "D1");
    EXPECT_EQ(w->esGet_Amt->text(), "100.00");
    EXPECT_EQ(w->eOut_Date->text(), "2008-03-01");
    EXPECT_EQ(w->eCo_Seller->text(), "业务甲");
    EXPECT_FALSE(w->pBiz->isHidden());
    EXPECT_EQ(w->StringGrid1->rowCount(), 3);
    EXPECT_EQ(cell(w, finance::IcLedger, 1), "1");
    EXPECT_EQ(cell(w, finance::IcDate, 1), "2008-03-10");
    EXPECT_EQ(cell(w, finance::IcReal, 1), "0.00");
    EXPECT_TRUE(w->btnOK->isEnabled());

    // The prepayment panel, information only.
    EXPECT_FALSE(w->pPreAmt->isHidden());
    EXPECT_EQ(w->StringGridPreAmt->rowCount(), 3);
    EXPECT_EQ(w->ePreAmt->text(), "300.00");
    EXPECT_EQ(w->eRidAmt->text(), "50.00");
    EXPECT_EQ(w->eOddAmt->text(), "250.00");

    SetGridCell(w->StringGrid1, finance::IcReal, 1, QStringLiteral("60"));
    ASSERT_TRUE(w->RecalcTotals());
    EXPECT_EQ(w->eReal_Amt->text(), "60.00");
    EXPECT_EQ(w->eRemain_Amt->text(), "40.00");
    w->btnOK->click();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(ledgerRows().first().toStdString(), "1 D1 1 100.00 60.00 0.00  0");
    EXPECT_EQ(docState(Side::Receipt, QStringLiteral("D1")).toStdString(), "100.00 60.00 0");
    EXPECT_EQ(lineStates(Side::Receipt, QStringLiteral("D1")).join(QLatin1Char(' ')).toStdString(), "0 0");

    // The next entry: same type and client, the document to be picked again.
    EXPECT_EQ(w->Mode, u'A');
    EXPECT_FALSE(w->btnAdd->isEnabled());
    EXPECT_EQ(w->eEarnType_ID->text(), "1");
    EXPECT_EQ(w->eClient_ID->text(), "C1");
    EXPECT_TRUE(w->eOutListNo->text().isEmpty());

    // The row just saved has something received: it stays.
    ChoosingInPicker("OutBase_No", QStringLiteral("D1"), [&] { w->OpenEntry(); });
    w->StringGrid1->setCurrentCell(1, finance::IcInvoice);
    w->btnDeleteClick();
    EXPECT_EQ(messages.last(), "当前行已结算过，不能删除！");
    EXPECT_EQ(cell(w, finance::IcLedger, 1), "1");
}

// What each kind of type shows: a receivable type only the amount due and "应收合计", type 4 the
// offset and balance, type 1 the debt.
TEST_F(SupplierGet, TheLayoutFollowsTheType)
{
    TSupplierGet_F* w = open();
    ASSERT_NE(w, nullptr);
    struct Case {
        const char* type;
        bool owed, real, offset;
        QList<QLineEdit*> shown;
    };
    const QList<Case> cases = {
        {"0", true, false, false, {w->esGet_Sum}},
        {"5", true, false, false, {w->esGet_Sum}},
        {"1", false, true, false, {w->eReal_Amt, w->eRemain_Amt}},
        {"4", false, true, true, {w->eReal_Amt, w->eRid_Amt2, w->eOdd_Amt2}},
        {"3", false, true, false, {w->eReal_Amt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        w->eEarnType_ID->setText(QString::fromLatin1(c.type));
        EXPECT_EQ(!w->StringGrid1->isColumnHidden(finance::IcOwed), c.owed);
        EXPECT_EQ(!w->StringGrid1->isColumnHidden(finance::IcReal), c.real);
        EXPECT_EQ(!w->StringGrid1->isColumnHidden(finance::IcOffset), c.offset);
        EXPECT_EQ(!w->StringGrid1->isColumnHidden(finance::IcBalance), c.offset);
        for (QLineEdit* box : {w->eReal_Amt, w->eRemain_Amt, w->eRid_Amt2, w->eOdd_Amt2, w->esGet_Sum})
            EXPECT_EQ(!box->isHidden(), c.shown.contains(box)) << box->objectName().toStdString();
    }
}

// Under W8 and WV an operator other than ADMIN gets today as the default date and cannot reach the
// date or the received amount of a saved row with something received, nor type a date; ADMIN can.
TEST_F(SupplierGet, RestrictionsW8AndWV)
{
    addDocument(Side::Receipt, QStringLiteral("D1"), QStringLiteral("C1"), 100, 40);
    addDocument(Side::Receipt, QStringLiteral("D2"), QStringLiteral("C1"), 100);
    for (const bool admin : {false, true}) {
        SCOPED_TRACE(admin ? "ADMIN" : "restricted");
        ASSERT_TRUE(admin ? SetTestOperator(QStringLiteral("ADMIN"))
                          : SetTestOperator(QStringLiteral("OPR01"), {QStringLiteral("W8"), QStringLiteral("WV")}));
        TSupplierGet_F* w = open();
        ASSERT_NE(w, nullptr);
        ChoosingInPickers({{"Client_ID", QStringLiteral("C1")}, {"OutBase_No", QStringLiteral("D2")}}, [&] { w->PickPartner(); });
        const QString today = admin ? QStringLiteral("2008-03-10") : QDate::currentDate().toString(Qt::ISODate);
        EXPECT_EQ(cell(w, finance::IcDate, 1), today);

        ChoosingInPicker("OutBase_No", QStringLiteral("D1"), [&] { w->OpenEntry(); });
        ASSERT_EQ(cell(w, finance::IcReal, 1), "40.00");
        for (const int col : {int(finance::IcDate), int(finance::IcReal)}) {
            w->StringGrid1->setCurrentCell(1, finance::IcInvoice);
            w->StringGrid1->setCurrentCell(1, col);
            EXPECT_EQ(w->StringGrid1->currentColumn() == col, admin) << col;
        }
        if (!admin) {
            // No date is typed: Enter gives the new row the business date.
            w->StringGrid1->setCurrentCell(2, finance::IcDate);
            QTest::keyClick(w->StringGrid1, Qt::Key_2);
            QTest::keyClick(w->StringGrid1, Qt::Key_Return);
            EXPECT_EQ(cell(w, finance::IcDate, 2), "2008-03-10");
        }
    }
}

// A batch that fails (an invoice number the column cannot hold) writes nothing and keeps the
// entry for another try; corrected, it saves.
TEST_F(SupplierGet, AFailedSaveKeepsTheEntry)
{
    TSupplierGet_F* w = open();
    ASSERT_NE(w, nullptr);
    w->eEarnType_ID->setText(QStringLiteral("3"));
    ChoosingInPicker("Client_ID", QStringLiteral("C1"), [&] { w->PickPartner(); });
    ASSERT_EQ(w->StringGrid1->rowCount(), 2);
    SetGridCell(w->StringGrid1, finance::IcDate, 1, QStringLiteral("2008-03-10"));
    SetGridCell(w->StringGrid1, finance::IcReal, 1, QStringLiteral("1,050"));
    SetGridCell(w->StringGrid1, finance::IcInvoice, 1, QStringLiteral("一张号码太长以至于发票号一栏放不下的发票号码"));
    w->btnOK->click();
    EXPECT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(ledgerRows().isEmpty());
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(cell(w, finance::IcReal, 1), "1050");
    EXPECT_EQ(w->eClient_ID->text(), "C1");

    SetGridCell(w->StringGrid1, finance::IcInvoice, 1, QStringLiteral("F001"));
    messages.clear();
    w->btnOK->click();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.last().toStdString();
    EXPECT_EQ(ledgerRows().join(QLatin1Char('|')).toStdString(), "1 -1 3 0.00 1050.00 0.00  -1");
}

} // namespace PRADOMI_TEST_FILE
