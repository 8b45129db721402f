// A query window not built yet shows its caption, that its module is missing and 返回; its query
// controls and grids lie underneath for its callers.
#include "querylaunch_fixture.h"

#include <QLabel>
#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

class PlaceholderQueryCover : public LauncherTest {};

TEST_F(PlaceholderQueryCover, ShowsCaptionNoteAndBackOverItsGrids)
{
    QPointer<QWidget> w = FormRegistry::create(QStringLiteral("TQryBillIn_F"), nullptr);
    auto* q = qobject_cast<shared::TQueryPlaceholder*>(w.data());
    ASSERT_NE(q, nullptr);
    q->setWindowTitle(QStringLiteral("进货单据查询"));
    q->setAttribute(Qt::WA_DeleteOnClose);
    q->resize(900, 600);
    q->show();
    QApplication::processEvents();

    // Everywhere the user looks is the cover: the caption, the note and 返回, no grid or name.
    QStringList seen;
    for (int y = 2; y < q->height(); y += 8)
        for (int x = 2; x < q->width(); x += 8) {
            QWidget* at = q->childAt(x, y);
            const QWidget* cover = q->findChild<QWidget*>(QStringLiteral("pPlaceholder"));
            ASSERT_TRUE(at == nullptr || at == cover || cover->isAncestorOf(at))
                << x << "," << y << " " << qPrintable(at->objectName());
            if (auto* l = qobject_cast<QLabel*>(at); l && !seen.contains(l->text()))
                seen << l->text();
        }
    EXPECT_EQ(seen, QStringList({QStringLiteral("进货单据查询"), QStringLiteral("此功能所属的模块尚未安装。")}));

    // The query under it still answers its callers.
    EXPECT_TRUE(q->grid()->isVisibleTo(q));
    EXPECT_NE(q->findChild<QWidget*>(QStringLiteral("dxDBGrid2")), nullptr);
    q->bAppend->click();
    EXPECT_TRUE(calls(q).contains(QStringLiteral("query:进货单据查询")));

    FormDriver d(q);
    EXPECT_TRUE(d.click(QStringLiteral("btnPlaceholderBack")));
    FormDriver::flushDeletes();
    EXPECT_TRUE(w.isNull());
    delete w.data();
}

} // namespace PRADOMI_TEST_FILE
