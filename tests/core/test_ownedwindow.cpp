// A form opened over another through the program's own modal runner: a window of its own above its
// owner, shown, at least as big as its contents and inside the screen; closing it by the title bar
// ends the run and leaves the owner as it was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/formregistry.h"
#include "support/shownwindows.h"

namespace PRADOMI_TEST_FILE {

// A form of rows boxes, made as a child of owner, sized and placed in code as its design had it.
QWidget* rowsForm(QWidget* owner, int rows, int boxWidth, QSize size, QPoint at)
{
    auto* w = new QWidget(owner);
    auto* form = new QFormLayout(w);
    for (int i = 0; i < rows; ++i) {
        auto* box = new QLineEdit(w);
        box->setMinimumWidth(boxWidth);
        form->addRow(QStringLiteral("第%1行").arg(i + 1), box);
    }
    w->resize(size);
    w->move(at);
    return w;
}

class OwnedWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = FormRegistry::setModalRunner({});  // the program's own runner
        owner.resize(400, 300);
        owner.show();
        QApplication::processEvents();
    }
    void TearDown() override { FormRegistry::setModalRunner(m_previous); }

    QWidget owner;

private:
    FormRegistry::ModalRunner m_previous;
};

TEST_F(OwnedWindow, RunnerShowsEachFormWholeOverItsOwnerAndTheCloseEndsIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const struct {
        const char* what;
        int rows;
        int boxWidth;
        QSize size;
        QPoint at;
    } cases[] = {
        {"thirteen rows in a 100×10 child", 13, 80, {100, 10}, {0, 0}},
        {"placed past the screen's corner", 3, 80, {300, 200}, {area.right() - 50, area.bottom() - 50}},
        {"wider than the screen", 2, area.width() + 300, {area.width() + 400, 200}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<QWidget> form = rowsForm(&owner, c.rows, c.boxWidth, c.size, c.at);
        QStringList problems;
        bool ran = false;
        QTimer::singleShot(0, form, [&] {
            ran = true;
            problems = shownWindowProblems(form);
            if (c.boxWidth < area.width()) {
                EXPECT_GE(form->height(), form->sizeHint().height());
            } else {
                // It gives up the width it cannot have, and nothing else.
                EXPECT_EQ(form->frameGeometry().width(), area.width());
                problems.removeIf([](const QString& p) { return p.contains(QStringLiteral("smaller than its contents")); });
            }
            EXPECT_EQ(QApplication::activeModalWidget(), form.data());
            form->close();  // as the title bar's close button does
        });
        FormRegistry::runModal(form);
        EXPECT_TRUE(ran);
        EXPECT_EQ(problems, QStringList());
        ASSERT_FALSE(form.isNull()) << "the runner's caller frees it";
        EXPECT_EQ(form->parentWidget(), &owner);
        EXPECT_TRUE(form->isWindow());
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        delete form.data();
    }
    EXPECT_TRUE(owner.isVisible());
}

// A dialog with nothing to size it by (no layout, no size set) still comes up as the modal window:
// sized to nothing, Qt would keep it off the screen and out of the modal windows.
TEST_F(OwnedWindow, DialogWithoutLayoutOrSizeIsTheModalWindow)
{
    QDialog dialog;
    bool ran = false;
    QTimer::singleShot(0, &dialog, [&] {
        ran = true;
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        EXPECT_FALSE(dialog.size().isEmpty());
        dialog.reject();
    });
    QTimer guard;  // ends a run that never met the dialog
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &dialog, &QDialog::reject);
    guard.start(5000);
    FormRegistry::runModal(&dialog);
    EXPECT_TRUE(ran);
}

// A form shown without waiting goes through the same placing; one already up stays where it is.
TEST_F(OwnedWindow, ShowWindowPlacesOnceAndLeavesAMovedWindowAlone)
{
    QWidget* form = rowsForm(&owner, 13, 80, {100, 10}, {0, 0});
    FormRegistry::showWindow(form);
    QApplication::processEvents();
    EXPECT_TRUE(noProblems(shownWindowProblems(form)));
    const QPoint moved = form->pos() + QPoint(5, 5);
    form->move(moved);
    FormRegistry::showWindow(form);
    EXPECT_EQ(form->pos(), moved);
    delete form;
}

} // namespace PRADOMI_TEST_FILE
