// The goods catalogue under a saved grid layout: the operator's price rights decide whether its
// price columns show, the layout file only their order and width.
#include "goods_fixture.h"

#include <QFile>

#include "core/grid/tdatagrid.h"
#include "core/tmvars_grid.h"
#include "masterdata/twareini_f.h"

namespace PRADOMI_TEST_FILE {

using namespace masterdata;

namespace {

bool shown(TDataGrid* g, const char* field)
{
    const int c = g->columnIndex(QString::fromLatin1(field));
    return c >= 0 && g->isColumnVisible(c);
}

} // namespace

using CataloguePriceLayout = GoodsTest;

TEST_F(CataloguePriceLayout, RightsDecideThePriceColumnsTheFileTheirPlace)
{
    struct Case {
        const char* name;
        bool savedShown;  // the purchase price as the layout was saved
        bool granted;     // the purchase-price right of the operator who opens it next
    };
    const Case cases[] = {
        {"shown_granted", true, true},
        {"shown_refused", true, false},
        {"hidden_granted", false, true},
        {"hidden_refused", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString file;
        {
            CurOperator.Power_P1 = true;
            TWareIni_F w;
            w.show();
            TDataGrid* g = w.dxDBGrid1;
            file = TMVarsGrid::GridLayoutFile(g);
            QFile::remove(file);
            g->moveColumn(g->columnIndex(QStringLiteral("Cost_Price")), 1);
            g->setColumnWidth(1, 97);
            for (const char* f : {"Cost_Price", "Reg_Mark"})
                g->setColumnVisible(g->columnIndex(QString::fromLatin1(f)), c.savedShown);
            w.close();
        }
        ASSERT_TRUE(QFile::exists(file));
        CurOperator.Power_P1 = c.granted;
        TWareIni_F w;
        w.show();
        TDataGrid* g = w.dxDBGrid1;
        EXPECT_EQ(shown(g, "Cost_Price"), c.granted);
        EXPECT_EQ(g->columnIndex(QStringLiteral("Cost_Price")), 1);
        EXPECT_EQ(g->column(1).width, 97);
        // The retail price (right held) shows; a column no right governs keeps the file's flag.
        EXPECT_TRUE(shown(g, "Retail_Price"));
        EXPECT_EQ(shown(g, "Reg_Mark"), c.savedShown);
        w.hide();
        QFile::remove(file);
    }
}

} // namespace PRADOMI_TEST_FILE
