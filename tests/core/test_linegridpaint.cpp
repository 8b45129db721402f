// A line grid paints a cell's text once, in the cell's colour: the grid grabbed as the user sees
// it holds the same ink in the cell as the text drawn alone, and no ink of another colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QTableWidget>

#include "core/linegrid.h"
#include "core/tmvars_grid.h"

namespace PRADOMI_TEST_FILE {

namespace {

struct Ink {
    int red = 0;    // reddish ink: the cell's colour
    int other = 0;  // dark ink of any other colour
};

Ink inkIn(const QImage& img, const QRect& r)
{
    Ink ink;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 200 && c.green() < c.red() - 40 && c.blue() < c.red() - 40)
                ++ink.red;
            else if (c.red() < 128 && c.green() < 128 && c.blue() < 128)
                ++ink.other;
        }
    return ink;
}

} // namespace

TEST(LineGridPaint, CellTextIsPaintedOnceInItsColour)
{
    struct Case {
        const char* text;
        Qt::Alignment align;
        int mode;  // DrawGridCellAligned's alignment
    };
    for (const Case& k : {Case{"G0001", Qt::AlignLeft | Qt::AlignVCenter, 0},
                          Case{"975.00", Qt::AlignRight | Qt::AlignVCenter, 1},
                          Case{"阿莫西林", Qt::AlignCenter, 2}}) {
        std::unique_ptr<QTableWidget> g(MakeLineGrid(nullptr, QStringLiteral("sgPaint"), 4, 3,
                                                     {QString(), QStringLiteral("编号"), QStringLiteral("名称")}));
        g->setColumnWidth(1, 160);
        g->resize(400, 200);
        g->show();
        SetGridCell(g.get(), 1, 2, QString::fromUtf8(k.text));
        QTableWidgetItem* it = g->item(2, 1);
        it->setForeground(Qt::red);
        it->setBackground(Qt::white);
        it->setTextAlignment(int(k.align));
        g->setCurrentCell(3, 2);
        g->clearSelection();
        QApplication::processEvents();

        const QImage shot = g->viewport()->grab().toImage();
        const QRect cell = g->visualItemRect(it).adjusted(0, 0, -1, -1);  // less the grid line
        const Ink seen = inkIn(shot, cell);

        // The text drawn alone, in the same font and rectangle.
        QImage alone(cell.size() + QSize(1, 1), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter p(&alone);
            p.setFont(g->font());
            p.setPen(Qt::red);
            TMVarsGrid::DrawGridCellAligned(&p, g.get(), 1, 2, QRect(QPoint(0, 0), g->visualItemRect(it).size()), k.mode);
        }
        const Ink once = inkIn(alone, alone.rect().adjusted(0, 0, -1, -1));

        ASSERT_GT(once.red, 0) << k.text;
        EXPECT_EQ(seen.other, 0) << k.text << ": text in a second colour";
        EXPECT_NEAR(seen.red, once.red, once.red / 5) << k.text << ": the text drawn more than once";
    }
}

} // namespace PRADOMI_TEST_FILE
