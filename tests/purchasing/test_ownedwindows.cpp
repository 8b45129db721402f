// The purchasing windows a user opens over another, shown by the program's own modal runner (not
// the answering runner the other tests install): a new order over the order query, and the order
// query as chooser over the stock-in (入库 → 功能 → 采购订单). Each comes up as a window of its own
// over its owner, whole and on the screen; what it hands back reaches the window below.
#include "inmemoentry_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "purchasing/tindent_f.h"
#include "purchasing/tindentqry_f.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/shownwindows.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TInDent_F;
using purchasing::TInDentQry_F;

class OwnedPurchaseWindows : public InMemoHeader {
public:
    void SetUp() override
    {
        InMemoHeader::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Power_P1 = true;
        SysPara.CheckedQryDate = QStringLiteral("N");
        previous = FormRegistry::setModalRunner({});
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        InMemoHeader::TearDown();
    }
    FormRegistry::ModalRunner previous;
};

// 新建 in the order query: the new order, a document-entry window, over the query.
TEST_F(OwnedPurchaseWindows, NewOrderOverTheQueryIsAWindow)
{
    if (!onTriedScreen())
        return;
    std::unique_ptr<TInDentQry_F> query(
        qobject_cast<TInDentQry_F*>(FormRegistry::create(QStringLiteral("TInDentQry_F"), nullptr)));
    ASSERT_NE(query, nullptr);
    query->show();
    FormDriver d;
    bool seen = false;
    d.whenModal<TInDent_F>([&](TInDent_F* order) {
        seen = true;
        EXPECT_TRUE(noProblems(shownWindowProblems(order)));
        EXPECT_EQ(order->parentWidget(), query.get());
        order->btnOK->setEnabled(false);  // nothing to save
        order->close();
    });
    query->btnNewInDentClick();
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(query->isVisible());
}

// 入库 → 功能 → 采购订单: the order query comes up as a window over the stock-in (it was a child
// of 100×10 pixels); its bring-back hands the order to the stock-in, whose header typed before stays
// where the order does not set it.
TEST_F(OwnedPurchaseWindows, OrderChooserOverTheStockInHandsBackTheOrder)
{
    if (!onTriedScreen())
        return;
    const QString no = purchasing::SaveNewInDent(order(2));
    ASSERT_FALSE(no.isEmpty());
    open();
    w->eInvoice_No->setText(QStringLiteral("FP-7"));
    FormDriver d;
    bool seen = false;
    d.whenModal([&](QWidget* chooser) {
        seen = true;
        EXPECT_TRUE(noProblems(shownWindowProblems(chooser)));
        EXPECT_EQ(chooser->parentWidget(), w.get());
        auto* q = qobject_cast<TInDentQry_F*>(chooser);
        ASSERT_NE(q, nullptr);
        q->bAppend->click();
        ASSERT_GT(q->query()->rowCount(), 0);
        q->grid()->setFocusedCell(0, 0);
        FormDriver c(chooser);
        msgs.answer(IDYES);  // "… 将被回带到回执单中，继续吗？"
        EXPECT_TRUE(c.click(QStringLiteral("btnGetInfor")));
        EXPECT_FALSE(chooser->isVisible()) << msgs.texts().join(QLatin1Char('\n')).toStdString();
        if (chooser->isVisible())
            chooser->close();
    });
    w->NIndent->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(w->ePaper_No->text(), no);
    EXPECT_EQ(w->StringGrid1->rowCount(), 3);
    EXPECT_EQ(w->eInvoice_No->text(), QStringLiteral("FP-7"));
}

} // namespace PRADOMI_TEST_FILE
