// The payment-entry windows driven as the operator does, on both sides: the main road from the
// menu row to the saved entry and the next one, the amount dialog, the checks in their order, the
// grid's keys, colours and the panel height.
#include "paymententry_fixture.h"

#include <QDateEdit>
#include <QKeyEvent>
#include <QTest>

#include "core/tsyspara.h"

namespace PRADOMI_TEST_FILE {

using finance::Side;

class PaymentEntry : public PaymentEntryTest {
protected:
    void SetUp() override
    {
        PaymentEntryTest::SetUp();
        // The unit itself and the opening-stock supplier, never offered.
        ASSERT_EQ(write({"insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', '01', '本店')",
                         "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'qch001', '期初')",
                         "update cSupplierCom set Code_Status = '使用'"}),
                  QString());
    }

    // The side's window with a new entry, the partner chosen and the amount given, the documents
    // D1 (100) and D2 (250) listed.
    W* started(const PaymentSide& s, const QString& amount = QStringLiteral("300"))
    {
        addDocument(s.side, "D1", s.partner, 100);
        addDocument(s.side, "D2", s.partner, 250);
        W* w = openFromMenu(s);
        if (w)
            choosePartner(w, s, amount);
        return w;
    }
};

// From the menu row to the saved entry: a new entry at once, the partner (the unit itself never
// offered), 300 over D1 and D2 marked in that order as 100 and 200, saved, and the next entry.
TEST_F(PaymentEntry, MainRoadSavesAndStartsTheNextEntry)
{
    for (const PaymentSide& s : PaymentSides()) {
        SCOPED_TRACE(s.key);
        const finance::SettlementSide& words = side(s.side);
        addDocument(s.side, "D1", s.partner, 100);
        addDocument(s.side, "D2", s.partner, 250);
        W* w = openFromMenu(s);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), words.caption);
        EXPECT_EQ(w->Mode, u'A');
        EXPECT_FALSE(w->btnAdd->isEnabled());
        EXPECT_FALSE(w->btnOK->isEnabled());
        EXPECT_EQ(w->pOprHint->text(), words.actionWord + "记录");

        bool unitListed = true;
        choosePartner(w, s, "300", 1, &unitListed);
        EXPECT_FALSE(unitListed);
        EXPECT_EQ(messages.shown.last().text, words.amountPrompt());
        EXPECT_EQ(w->ePartner->text(), s.partner);
        EXPECT_EQ(w->ePartnerName->text(), s.partnerName);
        EXPECT_EQ(w->lThisSum->text(), words.amountWord);
        EXPECT_EQ(w->eThisSum->text(), "300.00");
        EXPECT_EQ(w->NodeCount(), 2);
        EXPECT_TRUE(w->btnOK->isEnabled());

        mark(w, "D1");
        mark(w, "D2");
        EXPECT_EQ(rows(w), (QStringList{"D1 100.00", "D2 200.00"}));
        EXPECT_EQ(w->eHaveSum->text(), "300.00");
        EXPECT_EQ(w->eRemainSum->text(), "0.00");

        messages.clear();
        FormDriver(w).click(QStringLiteral("btnOK"));
        EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.last());
        EXPECT_EQ(headers(s.side), QStringList{QStringLiteral("1 %1 300.00 A").arg(s.partner)});
        EXPECT_EQ(docState(s.side, "D1"), "100.00 100.00 1");
        EXPECT_EQ(docState(s.side, "D2"), "250.00 200.00 0");
        // The next entry has begun.
        EXPECT_EQ(w->Mode, u'A');
        EXPECT_FALSE(w->btnAdd->isEnabled());
        EXPECT_TRUE(w->ePartner->text().isEmpty());
        EXPECT_EQ(w->NodeCount(), 0);
        EXPECT_TRUE(rows(w).isEmpty());
        EXPECT_TRUE(w->eThisSum->text().isEmpty());
        delete w;
    }
}

// The amount dialog: Cancel changes nothing; a text with separators, an empty answer are refused.
TEST_F(PaymentEntry, AmountDialogRefusesAndCancelChangesNothing)
{
    for (const PaymentSide& s : PaymentSides()) {
        SCOPED_TRACE(s.key);
        const finance::SettlementSide& words = side(s.side);
        W* w = started(s);
        ASSERT_NE(w, nullptr);
        mark(w, "D1");
        struct Case {
            int choice;
            const char* typed;
            QString message;  // empty: none
        };
        for (const Case& c : {Case{2, "", QString()}, Case{1, "1,000", QString::fromUtf8(finance::kAmountTypedWrong)},
                              Case{1, "", words.amountMissing()}}) {
            SCOPED_TRACE(c.typed);
            messages.clear();
            choosePartner(w, s, QString::fromUtf8(c.typed), c.choice);
            EXPECT_EQ(messages.texts().value(1), c.message);
            EXPECT_EQ(w->eThisSum->text(), "300.00");
            EXPECT_EQ(rows(w), QStringList{"D1 100.00"});
            EXPECT_TRUE(w->btnOK->isEnabled());
        }
        EXPECT_TRUE(headers(s.side).isEmpty());
        delete w;
    }
}

// The checks in their order, each refusing with its message and keeping the entry.
TEST_F(PaymentEntry, ChecksInOrderKeepTheEntry)
{
    for (const PaymentSide& s : PaymentSides()) {
        SCOPED_TRACE(s.key);
        const finance::SettlementSide& words = side(s.side);
        struct Case {
            const char* what;
            std::function<void(W*)> make;
            QString message;
        };
        const QList<Case> cases{
            {"future date", [](W* w) { w->eDate->setDate(QDate(2008, 3, 11)); }, words.futureDateQuestion("2008-03-10")},
            {"no partner", [](W* w) { w->ePartner->clear(); }, words.partnerWord + "不能为空！"},
            {"unknown partner", [](W* w) { w->ePartner->setText("ZZ"); }, words.partnerWord + "输入错误！"},
            {"remainder below 0", [](W* w) { w->eThisSum->setText("-50"); }, QString::fromUtf8(finance::kRemainderShort)},
            {"amount above the limit", [](W* w) { w->eThisSum->setText("99999999999999"); },
             QString::fromUtf8(finance::kAmountWrong)},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            W* w = started(s);
            ASSERT_NE(w, nullptr);
            mark(w, "D1");
            c.make(w);
            const QString partner = w->ePartner->text();
            messages.clear();
            messages.answer(IDNO);
            FormDriver(w).click(QStringLiteral("btnOK"));
            ASSERT_FALSE(messages.shown.isEmpty());
            EXPECT_EQ(messages.shown.last().text, c.message);
            EXPECT_TRUE(headers(s.side).isEmpty());
            EXPECT_TRUE(w->btnOK->isEnabled());
            EXPECT_EQ(w->ePartner->text(), partner);
            EXPECT_EQ(rows(w), QStringList{"D1 100.00"});
            delete w;
            ASSERT_EQ(write({"delete from aOutMemo", "delete from aAuditor", "delete from aShouldGet",
                             "delete from aSupplierPay"}),
                      QString());
        }
    }
}

// More than the documents owe: the remainder question; No keeps the entry, Yes saves the rest as
// a prepayment row.
TEST_F(PaymentEntry, RemainderIsAskedBeforeItBecomesAPrepayment)
{
    for (const PaymentSide& s : PaymentSides()) {
        SCOPED_TRACE(s.key);
        const finance::SettlementSide& words = side(s.side);
        W* w = started(s, "500");
        ASSERT_NE(w, nullptr);
        mark(w, "D1");
        messages.clear();
        messages.answer(IDNO);
        FormDriver(w).click(QStringLiteral("btnOK"));
        EXPECT_EQ(messages.last(), words.remainderQuestion("400.00"));
        EXPECT_TRUE(headers(s.side).isEmpty());
        EXPECT_TRUE(w->btnOK->isEnabled());
        messages.answer(IDYES);
        FormDriver(w).click(QStringLiteral("btnOK"));
        EXPECT_EQ(headers(s.side), QStringList{QStringLiteral("1 %1 500.00 A").arg(s.partner)});
        EXPECT_EQ(column(QStringLiteral("select cast(%1 as numeric(12,2)) || ' ' || %2 from %3 where %4 = %5")
                             .arg(words.ledgerReal, words.ledgerRidMark, words.ledgerTable, words.ledgerType)
                             .arg(words.prepaymentType)),
                  QStringList{"400.00 N"});
        delete w;
    }
}

// Cancel asks before it drops an entry; No keeps it.
TEST_F(PaymentEntry, CancelAsksBeforeDroppingTheEntry)
{
    const PaymentSide s = PaymentSides().first();
    W* w = started(s);
    ASSERT_NE(w, nullptr);
    mark(w, "D1");
    messages.answer(IDNO);
    FormDriver(w).click(QStringLiteral("btnCancel"));
    EXPECT_EQ(messages.last(), "确实要放弃当前录入的数据吗？");
    EXPECT_EQ(rows(w), QStringList{"D1 100.00"});
    messages.answer(IDYES);
    FormDriver(w).click(QStringLiteral("btnCancel"));
    EXPECT_EQ(w->Mode, u'0');
    EXPECT_TRUE(rows(w).isEmpty());
    EXPECT_TRUE(w->btnAdd->isEnabled());
    EXPECT_FALSE(w->btnOK->isEnabled());
    EXPECT_EQ(w->pOprHint->text(), "录入请点击收款按钮");
}

// Only the invoice, handler, remark (and a shown seller) columns take the cursor; Enter walks them
// and fills an empty handler; the cells wear their column's colour and alignment.
TEST_F(PaymentEntry, GridKeysEnterChainAndColours)
{
    SysPara.ViewSeller = "Y";
    CurOperator.GridColor = QColor(255, 255, 224);
    for (const PaymentSide& s : PaymentSides()) {
        SCOPED_TRACE(s.key);
        W* w = started(s);
        ASSERT_NE(w, nullptr);
        w->show();
        mark(w, "D1");
        mark(w, "D2");
        const bool seller = w->declaration().sellerColumn;
        for (int c = 0; c < w->StringGrid1->columnCount(); ++c)
            EXPECT_EQ(w->CellSelectable(c), c == W::ColInvoice || c == W::ColHandler || c == W::ColRemark
                                                 || (seller && c == W::ColSeller))
                << c;

        QTableWidget* g = w->StringGrid1;
        g->setFocus();
        const auto enter = [g] { QTest::keyClick(g, Qt::Key_Return); };
        g->setCurrentCell(1, W::ColInvoice);
        enter();
        EXPECT_EQ(g->currentColumn(), int(W::ColHandler));
        w->setCell(W::ColHandler, 1, QString());
        enter();
        EXPECT_EQ(w->cell(W::ColHandler, 1), CurOperator.Operator_Name);
        EXPECT_EQ(g->currentColumn(), int(W::ColHandler));
        enter();
        EXPECT_EQ(g->currentColumn(), int(W::ColRemark));
        enter();
        EXPECT_EQ(g->currentRow(), 2);
        EXPECT_EQ(g->currentColumn(), int(W::ColInvoice));
        g->setCurrentCell(2, W::ColRemark);
        enter();
        EXPECT_EQ(g->currentRow(), 2);  // the last row stays
        // A column the operator may not stand on hands the cursor back.
        g->setCurrentCell(1, W::ColReal);
        EXPECT_TRUE(w->CellSelectable(g->currentColumn()));

        struct Look {
            int col;
            QColor colour;
            Qt::Alignment align;
        };
        for (const Look& l : {Look{W::ColNo, Qt::black, Qt::AlignHCenter}, Look{W::ColDoc, Qt::black, Qt::AlignLeft},
                              Look{W::ColDate, QColor(0, 128, 0), Qt::AlignLeft},
                              Look{W::ColOwed, QColor(0, 128, 0), Qt::AlignRight},
                              Look{W::ColReal, QColor(0, 0, 128), Qt::AlignRight},
                              Look{W::ColOffset, Qt::red, Qt::AlignRight},
                              Look{W::ColInvoice, Qt::black, Qt::AlignLeft},
                              Look{W::ColOffsetMark, Qt::red, Qt::AlignHCenter}}) {
            SCOPED_TRACE(l.col);
            const QTableWidgetItem* it = g->item(1, l.col);
            ASSERT_NE(it, nullptr);
            if (l.col != W::ColNo)
                EXPECT_EQ(it->foreground().color(), l.colour);
            EXPECT_TRUE(Qt::Alignment(it->textAlignment()) & l.align);
            EXPECT_EQ(it->background().color(), CurOperator.GridColor);
        }
        EXPECT_TRUE(Qt::Alignment(g->item(0, W::ColReal)->textAlignment()) & Qt::AlignHCenter);
        delete w;
        ASSERT_EQ(write({"delete from aOutMemo", "delete from aAuditor", "delete from aShouldGet", "delete from aSupplierPay"}),
                  QString());
    }
    SysPara.ViewSeller.clear();
    CurOperator.GridColor = QColor();
}

// The panel above the grid: rows × 18 + 98 over 2 rows, + 106 with a prepayment row, 188..300.
TEST(PaymentEntryPanel, HeightRule)
{
    struct Case {
        int rows;
        bool prepayment;
        int height;
    };
    for (const Case& c : {Case{0, false, 188}, Case{2, false, 188}, Case{3, false, 188}, Case{5, false, 188},
                          Case{6, false, 206}, Case{3, true, 258}, Case{12, false, 300}, Case{0, true, 294}})
        EXPECT_EQ(finance::TPaymentEntry_F::PanelHeight(c.rows, c.prepayment, 188), c.height) << c.rows << c.prepayment;
}

} // namespace PRADOMI_TEST_FILE
