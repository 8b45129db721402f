// A saved sales-out reopened for modification: printed only, it closes without the unsaved-data
// question; with a changed quantity it asks.
#include "outlinefixture.h"

#include <QPushButton>

#include "core/formregistry.h"
#include "core/hooks/reports.h"
#include "sales/reopenoutmemo.h"
#include "sales/toutmemo_f.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class DirtyReopen : public ShownOutMemoDb {};

TEST_F(DirtyReopen, PrintedOnlyClosesWithoutTheQuestion)
{
    const QString no = saveLine("G1", "5");
    const QVariantMap row = rowOf(no);
    QStringList printed;
    // Replaces the print dialog, which would otherwise wait for input, and notes the kind and
    // number of each document.
    HookStub print(hooks::reports::OpenPrintDlg,
                   [&printed](const QString& kind, const QString&, const QString& number, const QString&, QChar) {
                       printed << kind + QLatin1Char('/') + number;
                   });
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        QStringList asked;
        bool shown = false;
        // The window is worked on inside this callback, while the reopening has it at hand. The
        // shown flag proves that the callback ran, as its checks would otherwise be skipped
        // unnoticed.
        onShow = [&](TOutMemo_F* f) {
            shown = true;
            f->show();
            ASSERT_TRUE(f->btnOK->isEnabled());
            ASSERT_TRUE(f->btnPrint->isEnabled() && f->btnPrint->isVisible());
            f->btnPrint->click();
            // The line was saved with 5, so 3 is a real change. The unchanged pass runs first.
            if (changed)
                f->setCell(sales::LineRole::Num, 1, QStringLiteral("3"));
            // A message script of its own, created just before closing, keeps anything shown
            // earlier out of the comparison. No discards the change.
            ScriptedMessages closing;
            closing.answer(IDNO);
            f->close();
            asked = closing.texts();
            EXPECT_FALSE(f->isVisible());
        };
        sales::ReopenOutMemo(shared::ReopenSource::fromRow(row), QLatin1Char('E'));
        ASSERT_TRUE(shown);
        EXPECT_EQ(asked, changed ? QStringList{QStringLiteral("数据尚未保存，要保存吗？")} : QStringList());
    }
    EXPECT_EQ(printed, QStringList({"出库单/" + no, "出库单/" + no}));
}

} // namespace PRADOMI_TEST_FILE
