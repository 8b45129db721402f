// The order window as a user sees it at 1280×800: the line grid takes the height the header and
// the bottom leave, with its captions and at least ten lines in view, for a new order and for an
// order received straight into stock; the header's fields stand in columns.
#include "indent_fixture.h"
#include "inmemowindow_fixture.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

#include "core/formregistry.h"
#include "core/hooks/purchasing.h"
#include "purchasing/tindent_f.h"
#include "shared/launchers/querylauncher.h"
#include "support/gridlook.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TInDent_F;

// Row and column of a control in the header's grid.
QPair<int, int> headCell(TInDent_F* w, const char* name)
{
    auto* grid = qobject_cast<QGridLayout*>(w->pHead->layout());
    QWidget* c = w->findChild<QWidget*>(QString::fromLatin1(name));
    for (int i = 0; grid && c && i < grid->count(); ++i) {
        QLayoutItem* it = grid->itemAt(i);
        const bool holds = it->widget() == c || (it->layout() && it->layout()->indexOf(c) >= 0);
        if (holds) {
            int r = 0, col = 0, rs = 0, cs = 0;
            grid->getItemPosition(i, &r, &col, &rs, &cs);
            return {r, col};
        }
    }
    return {-1, -1};
}

class DocLayout : public InDentCallerTest {};

TEST_F(DocLayout, ANewOrderShowsTenLinesAndItsCaptions)
{
    std::unique_ptr<TInDent_F> w(qobject_cast<TInDent_F*>(FormRegistry::create(QStringLiteral("TInDent_F"), nullptr)));
    ASSERT_NE(w, nullptr);
    w->btnAdd->click();
    const GridLook look = LookAtLineGrid(w.get(), w->StringGrid1);
    EXPECT_EQ(look.window, QSize(1280, 800)) << "the window fits its contents at this size";
    EXPECT_TRUE(look.captionsShown);
    EXPECT_GE(look.rowsVisible, 10) << "lines in view";
    // Fields side by side: the supplier beside the order number, not seven rows below it.
    EXPECT_LT(headCell(w.get(), "eSupplierCom_ID").first, 4);
    EXPECT_GT(headCell(w.get(), "eSupplierCom_ID").second, headCell(w.get(), "eInDent_No").second);
    EXPECT_LE(w->eRemark->height(), w->eRemark->fontMetrics().lineSpacing() * 3 + 8);
    w->btnOK->setEnabled(false);
}

TEST_F(DocLayout, AnOrderReceivedIntoStockShowsTenLinesAndItsCaptions)
{
    ASSERT_FALSE(purchasing::SaveNewInDent(order(3)).isEmpty());
    openCaller();
    GridLook look;
    onShow = [&look](TInDent_F* w) { look = LookAtLineGrid(w, w->StringGrid1); };
    caller.setFocusedCell(0, 0);
    hooks::purchasing::InDentToStock(&caller);
    ASSERT_EQ(shown, 1);
    EXPECT_TRUE(look.captionsShown);
    EXPECT_GE(look.rowsVisible, 10) << "lines in view";
}

// A paid amount typed whole shows with its cents, as the reopened document shows it.
class InMemoLook : public InMemoWindowTest {};

TEST_F(InMemoLook, ATypedPaidAmountShowsAsALoadedOne)
{
    open();
    QApplication::setActiveWindow(w.get());
    w->eReal_Amt->setFocus();
    QTest::keyClicks(w->eReal_Amt, QStringLiteral("2540"));
    QTest::keyClick(w->eReal_Amt, Qt::Key_Return);  // Enter moves on
    EXPECT_FALSE(w->eReal_Amt->hasFocus());
    EXPECT_EQ(w->eReal_Amt->text(), "2540.00");
}

} // namespace PRADOMI_TEST_FILE
