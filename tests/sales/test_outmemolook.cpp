// The sales-out window as a user sees it: at 1280×800 the line grid shows its captions and at least
// ten lines, new and reopened; the front desk's key caption stays off other sales-outs; after a save
// the next document's sums are empty; a typed quantity or price shows as the loaded one does.
#include "outlinefixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTableWidget>

#include "core/formregistry.h"
#include "core/hooks/sales.h"
#include "core/tdbvar_unit.h"
#include "sales/reopenoutmemo.h"
#include "sales/toutmemo_f.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "support/gridlook.h"
#include "support/hookstub.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;

// Works with windows that are really shown, as layout can only be measured then. New sales are
// kept in w, while reopened documents are seen through the onShow callback and hidden again there.
class OutMemoLook : public ShownOutMemoDb {
public:
    void SetUp() override
    {
        ShownOutMemoDb::SetUp();
        // Both rights are set before any window exists, so that each one is built with them in
        // place.
        CurOperator.Power_P3 = CurOperator.Power_P4 = true;
        ASSERT_EQ(write({"update aMaterial set Use_Flag = 'Y', Cost_Price = 3.5",
                         "update aClient set Code_Status = '使用'"}),
                  QString());
        // Takes the place of the customer display and does nothing. It is held by pointer so that
        // TearDown can end it after the window, which may still call it until then.
        display = std::make_unique<HookStub<void(const QString&, const QString&)>>(hooks::sales::ShowCustomerDisplay,
                                                                                   [](const QString&, const QString&) {});
    }
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        w.reset();
        display.reset();
        ShownOutMemoDb::TearDown();
    }

    // A new sale as the menu's 销售出库 opens it.
    TOutMemo_F* openSale()
    {
        // The kind is a program-wide value, so it is set before the window is created.
        TDBVarUnit::OutKind = QLatin1Char('N');
        w.reset(qobject_cast<TOutMemo_F*>(FormRegistry::create(QStringLiteral("TOutMemo_F"), nullptr)));
        // The cast gives null when the registry doesn't return this class; the tests check for
        // that before going on.
        if (!w)
            return nullptr;
        w->setWindowTitle(QStringLiteral("销售出库"));
        w->SetupOutMemoGrid();
        w->setProperty("OutMode", QStringLiteral("1"));
        w->btnAdd->click();
        return w.get();
    }
    // Line 1: goods from the picker, then the quantity and price as typed; the cursor leaves the cell.
    void enterLine(const char* goods, const QString& num, const QString& price)
    {
        // The current cell moves ahead of each value, as it would for a user, because leaving a
        // cell is part of the entry. The last move, to the remark, leaves the price cell.
        w->StringGrid1->setCurrentCell(1, w->col(sales::LineRole::GoodsId));
        ChoosingInPicker("Material_ID", QString::fromLatin1(goods), [&] { w->PickGoodsForRow(); });
        w->StringGrid1->setCurrentCell(1, w->col(sales::LineRole::Num));
        w->setCell(sales::LineRole::Num, 1, num);
        w->StringGrid1->setCurrentCell(1, w->col(sales::LineRole::PriceBefore));
        w->setCell(sales::LineRole::PriceBefore, 1, price);
        w->StringGrid1->setCurrentCell(1, w->col(sales::LineRole::RowRemark));
        w->RecalcTotals(true);
    }

    std::unique_ptr<TOutMemo_F> w;
    std::unique_ptr<HookStub<void(const QString&, const QString&)>> display;
};

TEST_F(OutMemoLook, TheLineGridKeepsTheWindowsHeight)
{
    ASSERT_NE(openSale(), nullptr);
    const GridLook look = LookAtLineGrid(w.get(), w->StringGrid1);
    EXPECT_EQ(look.window, QSize(1280, 800)) << "the window fits its contents at this size";
    EXPECT_TRUE(look.captionsShown);
    EXPECT_GE(look.rowsVisible, 10) << "lines in view";
    EXPECT_TRUE(w->pCharge->title().isEmpty()) << "the key caption is the front desk's";

    const QString no = saveLine("G2", "1");
    GridLook reopened;
    // The starting text makes the final comparison fail if the window never shows, since an empty
    // start would pass.
    QString title = QStringLiteral("(not shown)");
    onShow = [&](TOutMemo_F* f) {
        // Measured inside the callback because the window is on screen just then; it is hidden
        // again straight afterwards.
        reopened = LookAtLineGrid(f, f->StringGrid1);
        title = f->pCharge->title();
        f->hide();
    };
    sales::ReopenOutMemo(shared::ReopenSource::fromRow(rowOf(no)), QLatin1Char('0'));
    EXPECT_TRUE(reopened.captionsShown);
    EXPECT_GE(reopened.rowsVisible, 10) << "lines in view";
    EXPECT_EQ(title, QString());
}

TEST_F(OutMemoLook, AfterASaveTheNextDocumentsSumsAreEmpty)
{
    ASSERT_NE(openSale(), nullptr);
    ChoosingInPicker("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
    enterLine("G1", "3", "10");
    ASSERT_EQ(w->eNumSum->text(), "3");
    // 3 × 10 gives 30.00. The sums are checked before the save, so that finding them empty later
    // means they were cleared.
    ASSERT_EQ(w->eOShould_Amt->text(), "30.00");
    w->btnOK->click();
    ASSERT_EQ(msgs.texts(), QStringList());
    ASSERT_EQ(count("select count(*) from aOutMemo"), 1);
    // Mode A after the save shows that the window has moved on to the next new document.
    ASSERT_EQ(w->Mode, QLatin1Char('A'));
    for (QLineEdit* e : {w->eNumSum, w->eOShould_Amt, w->eOReal_Amt, w->eAmtSum, w->eChange, w->eIndividual_Integral,
                         w->eFitPrice, w->eProfitSum, w->eOwe_Amt})
        EXPECT_EQ(e->text(), QString()) << qPrintable(e->objectName());
}

TEST_F(OutMemoLook, TypedNumbersShowAsLoadedOnes)
{
    ASSERT_NE(openSale(), nullptr);
    ChoosingInPicker("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
    // Typed on purpose in another form than the grid shows: 3.0 becomes 3, 7.5 becomes 7.50, and
    // the amount is 3 × 7.5 = 22.50.
    enterLine("G1", "3.0", "7.5");
    const QList<sales::LineRole> cols{sales::LineRole::Num, sales::LineRole::PriceBefore, sales::LineRole::UnitPrice, sales::LineRole::Amt};
    QStringList typed;
    for (sales::LineRole c : cols)
        typed << w->cell(c, 1);
    EXPECT_EQ(typed, (QStringList{"3", "7.50", "7.50", "22.50"}));
    w->eOReal_Amt->setText(QStringLiteral("22.5"));
    // setText doesn't send editingFinished, so the signal is sent by hand to have the amount
    // formatted as after real typing.
    emit w->eOReal_Amt->editingFinished();
    EXPECT_EQ(w->eOReal_Amt->text(), "22.50");
    w->btnOK->click();
    ASSERT_EQ(msgs.texts(), QStringList());
    const QString no = one("select max(OutBase_No) from aOutMemo");
    QStringList loaded;
    QString real;
    onShow = [&](TOutMemo_F* f) {
        for (sales::LineRole c : cols)
            loaded << f->cell(c, 1);
        real = f->eOReal_Amt->text();
        f->hide();
    };
    sales::ReopenOutMemo(shared::ReopenSource::fromRow(rowOf(no)), QLatin1Char('0'));
    // If the window never showed, loaded would be empty and differ from the four typed texts.
    EXPECT_EQ(loaded, typed);
    EXPECT_EQ(real, "22.50");
}

} // namespace PRADOMI_TEST_FILE
