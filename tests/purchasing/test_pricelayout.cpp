// The stock-in query opened as the menu opens it, under a saved grid layout: the operator's price
// rights decide whether a price column shows, the layout file only its order and width.

#include "stockin_fixture.h"

#include <QApplication>
#include <QFile>

#include "core/grid/tdatagrid.h"
#include "core/hooks/shared.h"
#include "core/operator.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "purchasing/tqrybillin_f.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace purchasing;

class PriceLayout : public StockInTest {
protected:
    void SetUp() override
    {
        StockInTest::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Power_P1 = CurOperator.Power_P2 = true;
        SysPara.CheckedQryDate = QStringLiteral("N");
        TDBVarUnit::InKind = QLatin1Char('A');
        shared::SetLauncherScreenWidth(1280);
    }
    void TearDown() override
    {
        for (const QString& f : files)
            QFile::remove(f);
        shared::SetLauncherScreenWidth(0);
        FormDriver::flushDeletes();
    }

    // "进货单据查询" as the menu opens it: layouts of both grids, then the column rules.
    TQryBillIn_F* open()
    {
        QList<QWidget*> before = QApplication::topLevelWidgets();
        hooks::shared::OpenQryBillIn();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<TQryBillIn_F*>(top); w && w->isVisible() && !before.contains(top)) {
                for (TDataGrid* g : {w->grid(), w->dxDBGrid2})
                    if (!files.contains(TMVarsGrid::GridLayoutFile(g)))
                        files << TMVarsGrid::GridLayoutFile(g);
                return w;
            }
        return nullptr;
    }
    static bool shown(TDataGrid* g, const char* field)
    {
        const int c = g->columnIndex(QString::fromLatin1(field));
        return c >= 0 && g->isColumnVisible(c);
    }
    static int position(TDataGrid* g, const char* field) { return g->columnIndex(QString::fromLatin1(field)); }
    static int width(TDataGrid* g, const char* field)
    {
        const int c = position(g, field);
        return c >= 0 ? g->column(c).width : -1;
    }

    QStringList files;
};

enum class Saved { None, Shown, HiddenByHand, ByRefused };

// Right granted or refused × the layout file saved with the price columns shown, hidden by the
// operator, written by an operator without the right, or no file at all.
TEST_F(PriceLayout, RightsDecideThePriceColumnsTheFileTheirPlace)
{
    struct Case {
        const char* name;
        Saved saved;
        bool granted;
    };
    const Case cases[] = {
        {"no_file_granted", Saved::None, true},           {"no_file_refused", Saved::None, false},
        {"shown_granted", Saved::Shown, true},            {"shown_refused", Saved::Shown, false},
        {"hidden_granted", Saved::HiddenByHand, true},    {"hidden_refused", Saved::HiddenByHand, false},
        {"by_refused_granted", Saved::ByRefused, true},   {"by_refused_refused", Saved::ByRefused, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& f : files)
            QFile::remove(f);
        if (c.saved != Saved::None) {
            CurOperator.Power_P1 = c.saved != Saved::ByRefused;
            TQryBillIn_F* w = open();
            ASSERT_NE(w, nullptr);
            TDataGrid* lines = w->dxDBGrid2;
            EXPECT_EQ(shown(lines, "Unit_Price"), CurOperator.Power_P1);
            if (c.saved != Saved::ByRefused) {
                lines->moveColumn(position(lines, "Unit_Price"), 0);
                lines->setColumnWidth(position(lines, "Unit_Price"), 123);
                w->grid()->setColumnWidth(position(w->grid(), "Should_Amt"), 131);
            }
            if (c.saved == Saved::HiddenByHand) {
                for (const char* f : {"Unit_Price", "InTax_Amt", "Material_Pattern"})
                    lines->setColumnVisible(position(lines, f), false);
                w->grid()->setColumnVisible(position(w->grid(), "Should_Amt"), false);
            }
            w->close();
            for (const QString& f : files)
                EXPECT_TRUE(QFile::exists(f)) << qPrintable(f);
        }

        CurOperator.Power_P1 = c.granted;
        TQryBillIn_F* w = open();
        ASSERT_NE(w, nullptr);
        TDataGrid* lines = w->dxDBGrid2;
        for (const char* f : {"Unit_Price", "In_Amt", "InTax_Amt", "Remain_Amt"})
            EXPECT_EQ(shown(lines, f), c.granted) << f;
        EXPECT_EQ(shown(w->grid(), "Should_Amt"), c.granted);
        // The file still places and sizes them; a column no right governs keeps the file's flag.
        if (c.saved == Saved::Shown || c.saved == Saved::HiddenByHand) {
            EXPECT_EQ(position(lines, "Unit_Price"), 0);
            EXPECT_EQ(width(lines, "Unit_Price"), 123);
            EXPECT_EQ(width(w->grid(), "Should_Amt"), 131);
        }
        EXPECT_EQ(shown(lines, "Material_Pattern"), c.saved != Saved::HiddenByHand);
        // Nothing the menu offers brings back what the right hides.
        TMVarsGrid::ViewAllField(lines);
        EXPECT_EQ(shown(lines, "Unit_Price"), c.granted);
        w->close();
        FormDriver::flushDeletes();
    }
}

// A window that takes its column rules before its layout (a linked list) ends the same way.
TEST_F(PriceLayout, RulesBeforeTheLayoutEndTheSame)
{
    TQryBillIn_F* w = open();
    ASSERT_NE(w, nullptr);
    w->dxDBGrid2->setColumnVisible(position(w->dxDBGrid2, "Unit_Price"), false);
    w->close();
    FormDriver::flushDeletes();
    for (const bool granted : {true, false}) {
        SCOPED_TRACE(granted);
        CurOperator.Power_P1 = granted;
        TMVarsForms::NewFormTitle = QStringLiteral("进货单据查询");
        TQryBillIn_F linked;
        linked.setWindowTitle(QStringLiteral("进货单据查询"));
        TDBVarOpLog::SetFuncCaption(linked.windowTitle());
        linked.ApplyColumnVisibility();
        linked.LoadLayouts({QStringLiteral("dxDBGrid1"), QStringLiteral("dxDBGrid2")});
        EXPECT_EQ(shown(linked.dxDBGrid2, "Unit_Price"), granted);
        EXPECT_EQ(shown(linked.grid(), "Should_Amt"), granted);
    }
}

} // namespace PRADOMI_TEST_FILE
