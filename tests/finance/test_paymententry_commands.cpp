// The payment-entry windows' other commands: the offset of open prepayments, the query buttons,
// the document list's menu, the history button and the close question.
#include "paymententry_fixture.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "core/hooks/sales.h"
#include "finance/tsaleinvoiceqry_f.h"
#include "shared/launchers/openedwindow.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using finance::Side;

class PaymentCommands : public PaymentEntryTest {};

// Open prepayments of 200 and 100 offset against D2 (250): the question, the offset caption and
// columns, the row marked 'Y', the remainder of 50 asked about and kept as prepayment.
TEST_F(PaymentCommands, OffsetOfOpenPrepayments)
{
    for (const PaymentSide& s : PaymentSides()) {
        SCOPED_TRACE(s.key);
        const finance::SettlementSide& words = side(s.side);
        addPrepayment(s.side, s.partner, 200);
        addPrepayment(s.side, s.partner, 100);
        addDocument(s.side, "D2", s.partner, 250);
        W* w = openFromMenu(s);
        ASSERT_NE(w, nullptr);
        messages.clear();
        messages.answer(IDYES);
        choosePartner(w, s, QString());
        EXPECT_EQ(messages.texts().value(0), words.offsetQuestion(300));
        EXPECT_EQ(w->lThisSum->text(), words.prepaymentWord);
        EXPECT_EQ(w->eThisSum->text(), "300.00");
        EXPECT_TRUE(w->pComeInfor->isHidden());
        EXPECT_FALSE(w->StringGrid1->isColumnHidden(W::ColOffset));
        EXPECT_FALSE(w->StringGrid1->isColumnHidden(W::ColOffsetMark));
        mark(w, "D2");
        EXPECT_EQ(w->cell(W::ColReal, 1), "250.00");
        EXPECT_EQ(w->cell(W::ColOffset, 1), "250.00");
        EXPECT_EQ(w->cell(W::ColOffsetMark, 1), "Y");
        messages.clear();
        messages.answer(IDYES);
        FormDriver(w).click(QStringLiteral("btnOK"));
        EXPECT_EQ(messages.texts().value(0), words.remainderQuestion("50.00"));
        ASSERT_EQ(headers(s.side).size(), 1);
        EXPECT_TRUE(headers(s.side).first().endsWith(" B"));
        EXPECT_EQ(docState(s.side, "D2"), "250.00 250.00 1");
        delete w;
    }
}

// The query buttons open their windows; the calculator too.
TEST_F(PaymentCommands, QueryButtonsOpenTheirWindows)
{
    struct Case {
        int side;
        const char* button;
        const char* key;
        const char* caption;  // of a window whose module may not be installed here
    };
    for (const Case& c : {Case{0, "btnComeQry", "QryCome_F", ""}, Case{0, "btnBill", "QryShouldGet_F", ""},
                          Case{0, "btnQry", "QrySupplierGetMemo_F", "实收明细查询"},
                          Case{0, "btnOther", "QrySupplierGetOther_F", "其它款项查询"},
                          Case{1, "btnGoQry", "QryGoAmt_F", ""}, Case{1, "btnBill", "QryNeedPay_F", ""},
                          Case{1, "btnQry", "QrySupplierPayMemo_F", "实付明细查询"},
                          Case{1, "btnOther", "QrySupplierPayOther_F", "其它支出款项查询"},
                          Case{0, "btnCacu", "Caculator_F", ""}}) {
        SCOPED_TRACE(c.button);
        const PaymentSide s = PaymentSides().at(c.side);
        W* w = openFromMenu(s);
        ASSERT_NE(w, nullptr);
        messages.clear();
        EXPECT_TRUE(FormDriver(w).click(QString::fromLatin1(c.button)));
        const bool missing = *c.caption && messages.last() == QString::fromUtf8(c.caption) + "：此窗口所属的模块尚未安装。";
        EXPECT_TRUE(TMVarsForms::OpenForms.contains(QLatin1String(c.key)) || missing) << qPrintable(messages.last());
        QList<QPointer<QWidget>> opened;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != w && t->property("openKey").toString() == QLatin1String(c.key))
                opened << t;
        qDeleteAll(opened);
        delete w;
        TMVarsForms::OpenForms.clear();
    }
}

// The list's menu: the sale browsed through its reopener; the invoice query says its module is
// missing until it is installed. The history button follows the partner.
TEST_F(PaymentCommands, DocumentMenuAndHistoryButton)
{
    const PaymentSide s = PaymentSides().first();
    addDocument(s.side, "D1", s.partner, 100);
    W* w = openFromMenu(s);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->btnHistory->isVisibleTo(w));
    choosePartner(w, s, "300");
    EXPECT_TRUE(w->btnHistory->isVisibleTo(w));
    EXPECT_EQ(w->btnHistory->objectName(), "btnBuyHis");
    w->dxTreeList1->setCurrentItem(w->dxTreeList1->topLevelItem(0));

    QVariantMap browsed;
    QChar browseMode;
    {
        HookStub stub(hooks::sales::ReopenOutMemo, [&](const QVariantMap& row, QChar mode) {
            browsed = row;
            browseMode = mode;
        });
        emit w->PopupMenu1->aboutToShow();
        EXPECT_TRUE(w->NViewOut->isEnabled());
        w->NViewOut->trigger();
    }
    EXPECT_EQ(shared::RecordText(browsed, "OutBase_No"), "D1");
    EXPECT_EQ(browseMode, u'0');
    // The document's invoices, modal, without the statistics button.
    messages.clear();
    {
        FormDriver d;
        QString title;
        bool statShown = true;
        d.whenModal<finance::TSaleInvoiceQry_F>([&](finance::TSaleInvoiceQry_F* q) {
            title = q->windowTitle();
            statShown = !q->btnStat->isHidden();
            q->close();
        });
        w->NInvoice->trigger();
        EXPECT_EQ(d.pendingModals(), 0);
        EXPECT_EQ(title, "销售开票信息查询 出库单号：D1");
        EXPECT_FALSE(statShown);
    }

    // The payment side has no such menu; its history button leaves out the opening-stock supplier.
    const PaymentSide p = PaymentSides().at(1);
    W* g = openFromMenu(p);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->PopupMenu1, nullptr);
    g->ePartner->setText("S1");
    EXPECT_TRUE(g->btnHistory->isVisibleTo(g));
    g->ePartner->setText("qch001");
    EXPECT_FALSE(g->btnHistory->isVisibleTo(g));
    delete g;
    delete w;
}

// Closing an unsaved entry asks: Cancel keeps the window, No closes it unsaved.
TEST_F(PaymentCommands, CloseAsksAboutAnUnsavedEntry)
{
    const PaymentSide s = PaymentSides().at(1);
    addDocument(s.side, "D1", s.partner, 100);
    W* w = openFromMenu(s);
    ASSERT_NE(w, nullptr);
    choosePartner(w, s, "300");
    mark(w, "D1");
    messages.clear();
    messages.answer(IDCANCEL);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(messages.last(), "数据尚未保存，要保存吗？");
    TDBVarUnit::DocSaved = true;
    messages.answer(IDNO);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(TDBVarUnit::DocSaved);
    EXPECT_TRUE(headers(s.side).isEmpty());
    FormDriver::flushDeletes();
    EXPECT_FALSE(TMVarsForms::OpenForms.contains("GoAmt_F"));
}

// A batch the database refuses is reported; nothing is written and the entry stays, ready to be
// saved again.
TEST_F(PaymentCommands, FailedSaveKeepsTheEntry)
{
    ASSERT_EQ(write({"create exception E_TEST_FAIL 'refused by the test'"}), QString());
    for (const PaymentSide& s : PaymentSides()) {
        SCOPED_TRACE(s.key);
        const finance::SettlementSide& words = side(s.side);
        ASSERT_EQ(write({QStringLiteral("create trigger T_TEST_FAIL for %1 before update as begin exception E_TEST_FAIL; end")
                             .arg(words.docTable)}),
                  QString());
        addDocument(s.side, "D1", s.partner, 100);
        W* w = openFromMenu(s);
        ASSERT_NE(w, nullptr);
        choosePartner(w, s, "100");
        mark(w, "D1");
        messages.clear();
        FormDriver(w).click(QStringLiteral("btnOK"));
        EXPECT_FALSE(messages.shown.isEmpty());
        EXPECT_TRUE(headers(s.side).isEmpty());
        EXPECT_EQ(docState(s.side, "D1"), "100.00 0.00 5");
        EXPECT_EQ(w->Mode, u'A');
        EXPECT_EQ(w->ePartner->text(), s.partner);
        EXPECT_EQ(rows(w), QStringList{"D1 100.00"});
        EXPECT_TRUE(w->btnOK->isEnabled());
        ASSERT_EQ(write({"drop trigger T_TEST_FAIL"}), QString());
        messages.clear();
        FormDriver(w).click(QStringLiteral("btnOK"));
        EXPECT_TRUE(messages.shown.isEmpty()) << qPrintable(messages.last());
        EXPECT_EQ(headers(s.side).size(), 1);
        delete w;
    }
}

} // namespace PRADOMI_TEST_FILE
