// A window whose module is not installed shows the user its caption, that the module is missing and
// 返回; the controls its openers touch lie under that, made and driven as before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "core/placeholderform.h"
#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

// The texts a user can see: those of the widgets found at the window's points.
QStringList seenTexts(QWidget* w)
{
    QStringList out;
    for (int y = 2; y < w->height(); y += 6)
        for (int x = 2; x < w->width(); x += 6) {
            QWidget* at = w->childAt(x, y);
            if (auto* l = qobject_cast<QLabel*>(at); l && !out.contains(l->text()))
                out << l->text();
            else if (auto* b = qobject_cast<QPushButton*>(at); b && !out.contains(b->text()))
                out << b->text();
            else if (qobject_cast<QTableView*>(at) && !out.contains(QStringLiteral("<grid>")))
                out << QStringLiteral("<grid>");
        }
    return out;
}

TEST(PlaceholderCover, ShowsCaptionNoteAndBackOverTheControlsItsOpenerTouched)
{
    auto* w = new TPlaceholderForm(QStringLiteral("TQryBillIn_F"), QStringLiteral("QryBillIn_F"));
    const QPointer<TPlaceholderForm> alive(w);
    w->setWindowTitle(QStringLiteral("进货单据查询"));
    for (const char* name : {"dxDBGrid1", "dxDBGrid2", "btnAdd", "eClient_ID", "lTotal", "cbAll"})
        ASSERT_NE(w->ensureControl(QString::fromLatin1(name)), nullptr) << name;
    w->recordCall(QStringLiteral("SetupGrid"), 2);
    w->resize(640, 480);
    w->show();
    QApplication::processEvents();

    EXPECT_EQ(seenTexts(w), QStringList({QStringLiteral("进货单据查询"), QStringLiteral("此功能所属的模块尚未安装。"),
                                         QStringLiteral("返回&X")}));
    // Under the cover the controls are there and shown, as the openers and tests expect.
    auto* grid = w->findChild<QTableView*>(QStringLiteral("dxDBGrid2"));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisibleTo(w));
    EXPECT_EQ(w->calls(), QStringList{QStringLiteral("SetupGrid(2)")});
    // The caption follows a title set later.
    w->setWindowTitle(QStringLiteral("进货查询"));
    EXPECT_TRUE(seenTexts(w).contains(QStringLiteral("进货查询")));

    FormDriver d(w);
    EXPECT_TRUE(d.click(QStringLiteral("btnPlaceholderBack")));
    FormDriver::flushDeletes();
    EXPECT_TRUE(alive.isNull()) << "返回 closes (and frees) the window";
    delete alive.data();
}

} // namespace PRADOMI_TEST_FILE
