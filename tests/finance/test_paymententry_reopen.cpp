// A saved receipt or payment reopened from its query through ReopenSupplyIn / ReopenGoAmt: browse
// and modify, the own-data rule of modify, the rows and marked nodes as stored, the panel height,
// and the caller found again on the entry after a save.
#include "paymententry_fixture.h"

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "shared/launchers/querylauncher.h"
#include "shared/reopen/reopenpayment.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using finance::Side;

class PaymentReopen : public ReopenedEntryTest {
protected:
    bool openCaller(const PaymentSide& s)
    {
        const finance::SettlementSide& w = side(s.side);
        const bool ok = caller.model()->open(
            QStringLiteral("select %1, %2, %3, CheQue_No, Invoice_No, %4, Remark, Input_Man from %5 where ComUnit_ID='01' "
                           "order by %1")
                .arg(w.headerNo, w.headerDate, w.headerAmt, w.headerPartner, w.headerTable));
        caller.setFocusedCell(0, 0);
        return ok;
    }
    void reopen(const PaymentSide& s, QChar mode)
    {
        if (s.side == Side::Receipt)
            shared::ReopenSupplyIn(&caller, mode);
        else
            shared::ReopenGoAmt(&caller, mode);
    }

    TDataGrid caller{QStringLiteral("dxDBGrid1")};
};

// Browse and modify on both sides: caption, hidden commands, the rows and nodes as stored, the
// panel of three rows with a prepayment row, the partner fixed.
TEST_F(PaymentReopen, ShowsTheEntryAsStored)
{
    struct Case {
        int side;
        QChar mode;
        const char* caption;
        const char* queryButton;
    };
    for (const Case& c : {Case{0, '0', "浏览来款录入明细", "btnComeQry"}, Case{0, 'E', "修改来款录入明细", "btnComeQry"},
                          Case{1, '0', "浏览付款录入明细", "btnGoQry"}, Case{1, 'E', "修改付款录入明细", "btnGoQry"}}) {
        const PaymentSide s = PaymentSides().at(c.side);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(s.key), QString(c.mode)).toStdString());
        const finance::SettlementSide& words = side(s.side);
        const int number = saved(s);
        ASSERT_GT(number, 0);
        ASSERT_TRUE(openCaller(s));
        bool seen = false;
        onShow = [&](W* w) {
            seen = true;
            EXPECT_EQ(w->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(w->objectName(), QString::fromLatin1(s.key) + "_1");
            EXPECT_EQ(w->PaymentNo, QString::number(number));
            for (const QString& name : {QStringLiteral("btnAdd"), QString::fromLatin1(c.queryButton), QStringLiteral("btnOther"),
                                        QStringLiteral("btnBill"), QStringLiteral("btnQry"), QStringLiteral("pOprHint")})
                EXPECT_TRUE(w->findChild<QWidget*>(name)->isHidden()) << qPrintable(name);
            EXPECT_EQ(w->btnOK->isHidden(), c.mode == u'0');
            EXPECT_EQ(w->btnCancel->isHidden(), c.mode == u'0');
            EXPECT_EQ(w->btnOK->isEnabled(), c.mode == u'E');
            EXPECT_EQ(w->ePartner->text(), s.partner);
            EXPECT_FALSE(w->ePartner->isEnabled());
            EXPECT_EQ(w->eThisSum->text(), "500.00");
            EXPECT_EQ(w->eHaveSum->text(), "500.00");
            EXPECT_EQ(w->eRemark->text(), "首付");
            EXPECT_EQ(rows(w), (QStringList{"D1 100", "D2 250", words.prepaymentWord + " 150"}));
            ASSERT_EQ(w->NodeCount(), 3);
            for (int i = 0; i < 3; ++i)
                EXPECT_TRUE(w->NodeMarked(i)) << i;
            EXPECT_EQ(w->NodeText(2, "业务单号"), words.prepaymentWord);
            EXPECT_EQ(w->NodeText(0, "业务日期"), "2008-03-01");
            EXPECT_EQ(w->NodeText(0, "录入人"), "录入员");
            EXPECT_EQ(w->pOut->height(), 258);
            EXPECT_EQ(w->width(), 1023);
            // Modifying may take a document out of the entry; browsing leaves the marks alone.
            const bool checkable = w->dxTreeList1->topLevelItem(1)->flags() & Qt::ItemIsUserCheckable;
            EXPECT_EQ(checkable, c.mode == u'E');
            if (c.mode == u'E') {
                mark(w, "D2", false);
                EXPECT_EQ(rows(w), (QStringList{"D1 100", words.prepaymentWord + " 150"}));
                EXPECT_EQ(w->eHaveSum->text(), "250.00");
            }
        };
        reopen(s, c.mode);
        EXPECT_TRUE(seen);
        EXPECT_FALSE(TDBVarUnit::DocSaved);
        ASSERT_EQ(write({"delete from aOutMemo", "delete from aAuditor", "delete from aShouldGet", "delete from aSupplierPay",
                         "delete from aComeAmt", "delete from aGoAmt"}),
                  QString());
    }
}

// Modify is under the own-data rule; browse is not.
TEST_F(PaymentReopen, ModifyKeepsToOwnData)
{
    for (const PaymentSide& s : PaymentSides()) {
        SCOPED_TRACE(s.key);
        ASSERT_GT(saved(s), 0);
        ASSERT_TRUE(openCaller(s));
        ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK1"), {QStringLiteral("VI")}));
        shownCount = 0;
        messages.clear();
        reopen(s, QLatin1Char('E'));
        EXPECT_EQ(shownCount, 0);
        EXPECT_EQ(messages.last(), "对不起，权限不够，您只能操作以您身份录入的数据！");
        reopen(s, QLatin1Char('0'));
        EXPECT_EQ(shownCount, 1);
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
    }
}

// A modification saved from the reopened window replaces the entry; the caller is read again and
// stands on the entry saved.
TEST_F(PaymentReopen, ModifiedEntryIsFoundAgain)
{
    for (const PaymentSide& s : PaymentSides()) {
        SCOPED_TRACE(s.key);
        const int number = saved(s);
        ASSERT_GT(number, 0);
        ASSERT_TRUE(openCaller(s));
        onShow = [&](W* w) {
            w->eRemark->setText(QStringLiteral("改过"));
            messages.answer(IDYES);  // the remainder of 150 stays a prepayment
            FormDriver(w).click(QStringLiteral("btnOK"));
        };
        reopen(s, QLatin1Char('E'));
        EXPECT_TRUE(TDBVarUnit::DocSaved);
        const finance::SettlementSide& words = side(s.side);
        const QStringList after = headers(s.side);
        ASSERT_EQ(after.size(), 1);
        const QString savedNo = after.first().section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(text(QStringLiteral("select Remark from %1 where ComUnit_ID='01'").arg(words.headerTable)), "改过");
        const int col = caller.model()->fieldIndex(words.headerNo);
        EXPECT_EQ(caller.model()->value(caller.focusedRow(), col).toString(), savedNo);
        // The documents as after the first save: given back, then settled again.
        EXPECT_EQ(docState(s.side, "D1"), "100.00 100.00 1");
        EXPECT_EQ(docState(s.side, "D2"), "250.00 250.00 1");
        TDBVarUnit::DocSaved = false;
        onShow = nullptr;
    }
}

} // namespace PRADOMI_TEST_FILE
