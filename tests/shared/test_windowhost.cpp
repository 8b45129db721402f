// The shared windows open in whatever frame the shell hosts: a keyed window once as its child and
// fronted again on the next call, each its own window when the shell has no frame.
#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "core/tmvars_forms.h"
#include "shared/tools/keyedchild.h"
#include "support/recordingshell.h"
#include "support/scratchservices.h"

namespace PRADOMI_TEST_FILE {

TEST(WindowHost, KeyedWindowOpensOnceInTheShellsFrame)
{
    ScratchServices services;
    QMdiArea frame;
    RecordingShell shell;
    shell.frame = &frame;
    int made = 0;
    const auto make = [&made] {
        ++made;
        return new QWidget;
    };
    QWidget* first = shared::ShowKeyedChild(QStringLiteral("Keyed_F"), make);
    ASSERT_NE(first, nullptr);
    auto* sub = qobject_cast<QMdiSubWindow*>(first->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->mdiArea(), &frame);
    EXPECT_EQ(frame.activeSubWindow(), first->parentWidget());
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("Keyed_F")));
    EXPECT_EQ(shared::ShowKeyedChild(QStringLiteral("Keyed_F"), make), first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(frame.subWindowList().size(), 1);
    TMVarsForms::RemoveOpenForm(QStringLiteral("Keyed_F"));
}

TEST(WindowHost, WithoutAFrameEachWindowIsItsOwn)
{
    ScratchServices services;
    RecordingShell shell;
    QWidget* w = shared::ShowKeyedChild(QStringLiteral("Keyed_F"), [] { return new QWidget; });
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(qobject_cast<QMdiSubWindow*>(w->parentWidget()), nullptr);
    EXPECT_TRUE(w->isVisible());
    delete w;
    TMVarsForms::RemoveOpenForm(QStringLiteral("Keyed_F"));
}

} // namespace PRADOMI_TEST_FILE
