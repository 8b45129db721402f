// The sales-out window's lines by role: the grid read into the draft's lines and written back
// give the same cells, whatever column each role has; a line made without a window shows in the
// columns of its roles.
#include "salesfixture.h"

#include <QPushButton>
#include <QTableWidget>

#include "sales/outmemorules.h"
#include "sales/toutmemo_f.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using sales::LineRole;
using sales::TOutMemo_F;

class OutLineRoles : public SalesDb {
public:
    void SetUp() override
    {
        SalesDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        w = std::make_unique<TOutMemo_F>();
        w->setWindowTitle(QStringLiteral("销售出库"));
        w->SetupOutMemoGrid();
        w->btnAddClick();
        msgs.clear();
    }
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);
        w.reset();
    }
    // Every column's text in row r, in column order.
    QStringList rowTexts(int r) const
    {
        QStringList t;
        for (int c = 1; c < w->StringGrid1->columnCount(); ++c)
            t << (w->StringGrid1->item(r, c) ? w->StringGrid1->item(r, c)->text() : QString());
        return t;
    }
    std::unique_ptr<TOutMemo_F> w;
};

TEST_F(OutLineRoles, GridToDraftToGridByRole)
{
    const QList<sales::OutColumnRule>& cols = sales::OutColumns();
    ASSERT_EQ(w->StringGrid1->columnCount(), cols.size() + 1);
    // Each role's cell holds the role's own text, in rows 1 and 3 (row 2 blank).
    for (int r : {1, 3})
        for (const sales::OutColumnRule& c : cols)
            w->setCell(c.role, r, QStringLiteral("r%1-%2").arg(r).arg(int(c.role)));
    const QStringList row1 = rowTexts(1), row3 = rowTexts(3);

    const sales::SalesOutDraft d = w->Draft();
    ASSERT_GE(d.lines.size(), 3);
    for (const sales::OutColumnRule& c : cols) {
        SCOPED_TRACE(int(c.role));
        EXPECT_EQ(d.lines[0].text(c.role), w->cell(c.role, 1));
        EXPECT_EQ(d.lines[0].text(c.role), row1.at(sales::OutColumnOf(c.role) - 1)) << "the role's column";
        EXPECT_TRUE(d.lines[1].text(c.role).isEmpty());
    }
    EXPECT_EQ(d.lines[0].row, 1);
    EXPECT_EQ(d.lines[2].row, 3);
    EXPECT_TRUE(d.lines[0].counts());
    EXPECT_FALSE(d.lines[1].counts());

    // Cleared and written back: the same grid.
    w->WriteLines(shared::DocLines(w->StringGrid1->rowCount() - 1));
    EXPECT_EQ(rowTexts(1), QStringList(QList<QString>(cols.size())));
    w->WriteLines(d.lines);
    EXPECT_EQ(rowTexts(1), row1);
    EXPECT_EQ(rowTexts(3), row3);
    EXPECT_EQ(w->Draft().lines, d.lines);

    // The window's own line access goes by role too.
    EXPECT_EQ(w->LineAt(3), d.lines[2]);
    shared::DocLine moved = d.lines[0];
    w->SetLine(2, moved);
    EXPECT_EQ(rowTexts(2), row1);
}

TEST_F(OutLineRoles, ALineMadeWithoutAWindowShowsByRole)
{
    sales::SalesOutDraft d;
    d.row(2)
        .set(LineRole::GoodsId, QStringLiteral("G1"))
        .set(LineRole::GoodsName, QStringLiteral("阿莫西林"))
        .setNum(LineRole::Num, 3)
        .set(LineRole::PriceBefore, QStringLiteral("10.00"))
        .set(LineRole::LineKey, QStringLiteral("7"));
    w->WriteLines(d.lines);
    const auto at = [&](int col) { return w->StringGrid1->item(2, col) ? w->StringGrid1->item(2, col)->text() : QString(); };
    // The columns the user sees: 2 goods code, 3 name, 8 quantity, 11 price, 35 the line's key.
    EXPECT_EQ(at(2), "G1");
    EXPECT_EQ(at(3), "阿莫西林");
    EXPECT_EQ(at(8), "3");
    EXPECT_EQ(at(11), "10.00");
    EXPECT_EQ(at(35), "7");
    EXPECT_EQ(w->Draft().lines[1], d.lines[1]);
}

}  // namespace PRADOMI_TEST_FILE
