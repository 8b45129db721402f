// The batch-entry grid takes Alt+Delete and Alt+Insert; the other Alt keys pass the grid and its
// cell editor on to the window (button mnemonics) and never reach a cell.
#include "partners_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/linegrid.h"
#include "masterdata/register.h"
#include "masterdata/tpartnerbat_f.h"

namespace PRADOMI_TEST_FILE {

class BatchGridKeys : public PartnerTest {
protected:
    void SetUp() override
    {
        PartnerTest::SetUp();
        SysPara.HideScore = QStringLiteral("N");
        SysPara.UseSupplyType = QStringLiteral("N");
        SysPara.EditionNo = '1';
        masterdata::registerMasterData();
    }
    // An Alt key sent to the widget; whether anyone on the way took it.
    static bool altTaken(QWidget* to, Qt::Key k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::AltModifier, QString(QChar(char(k)).toLower()));
        QApplication::sendEvent(to, &press);
        return press.isAccepted();
    }
};

TEST_F(BatchGridKeys, AltKeysPassTheGridAndItsEditor)
{
    masterdata::TClientBat_F w;
    w.eClientType_ID->setText(QStringLiteral("01"));
    w.eClientType_Name->setText(QStringLiteral("个人"));
    w.show();
    QTableWidget* g = w.StringGrid1;
    g->setCurrentCell(1, 3);
    for (const Qt::Key k : {Qt::Key_S, Qt::Key_X, Qt::Key_A})
        EXPECT_FALSE(altTaken(g, k)) << k;
    EXPECT_EQ(GridCell(g, 3, 1), QString());
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        if (e->isVisible())
            editor = e;
    EXPECT_EQ(editor, nullptr) << "no editor opened by an Alt key";

    // A key typed opens the cell's editor; an Alt key sent to the editor leaves its text alone.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QApplication::sendEvent(g, &typed);
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
        if (e->isVisible())
            editor = e;
    ASSERT_NE(editor, nullptr);
    const QString before = editor->text();
    EXPECT_FALSE(altTaken(editor, Qt::Key_S));
    EXPECT_EQ(editor->text(), before);
    w.btnOK->setEnabled(false);  // no close question
}

} // namespace PRADOMI_TEST_FILE
