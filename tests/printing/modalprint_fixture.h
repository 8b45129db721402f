#pragma once
// The builders' fixture with the program's own modal runner (not the tests' one): the print
// dialog runs modally as it does for a user, and the test acts from inside its loop with input as
// the window system delivers it.

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "builders_fixture.h"
#include "core/setup.h"
#include "core/tmvars_format.h"

namespace printing_modal {

using namespace printing;

inline const QString kAuditorSql = QStringLiteral(" select * from V_aAuditor where 1=1 ");

// A click as the window system delivers it: to the window under the control, which a modal window
// blocks unless it owns that window.
inline void userClick(QWidget* control)
{
    QWidget* top = control->window();
    ASSERT_TRUE(top->windowHandle());
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, control->mapTo(top, control->rect().center()));
}
inline void userKey(QWidget* window, Qt::Key key) { QTest::keyClick(window->windowHandle(), key); }

class ModalPrintTest : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        testRunner = FormRegistry::setModalRunner({});
        ::Setup.BakPath = tmp.path() + QLatin1Char('/');
        TMVarsFormat::LogDateValue = QDate(2026, 12, 14);
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(testRunner);
        BuilderTest::TearDown();
    }

    // Opens the stock-in's print dialog modally and runs fn on it; whatever fn leaves open is
    // closed afterwards, and a watchdog ends every modal loop should a step never return.
    void whileDialogUp(const QString& no, std::function<void(TBeginPrint_F*)> fn)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<TBeginPrint_F*>(QApplication::activeModalWidget());
            ran = true;
            if (!dlg) {
                ADD_FAILURE() << "the print dialog does not run modally";
                if (QWidget* w = QApplication::activeModalWidget())
                    w->close();
                return;
            }
            fn(dlg);
            if (QApplication::activeModalWidget() == dlg)
                dlg->reject();
        });
        QTimer watchdog;
        watchdog.setInterval(20000);
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            ADD_FAILURE() << "a modal window was left open";
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        watchdog.start();
        printing::OpenPrintDlg(QStringLiteral("入库单"), kAuditorSql, no, QString(), QLatin1Char('V'));
        EXPECT_TRUE(ran);
    }

    // "样式一" at 5 rows a page, "预览/打印&P" pressed: the one preview shown, or nullptr.
    TPreview_F* previewOf(TBeginPrint_F* dlg)
    {
        ChooseStockInPrint(dlg, QStringLiteral("样式一"), QStringLiteral("进货清单"), QStringLiteral("张三"), QString(),
                           QStringLiteral("5"));
        userClick(dlg->btnOK);
        const QList<TPreview_F*> shown = previews();
        return shown.size() == 1 ? shown.first() : nullptr;
    }

    FormRegistry::ModalRunner testRunner;
};

} // namespace printing_modal
