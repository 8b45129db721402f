#pragma once
// One test file of each executable whose libraries register windows includes this: every form the
// registry knows, made over the main window and shown as a form opened over another is shown, comes
// up as a window of its own, whole and inside the screen it was tried on (1280×800); and every
// command it shows answers a click.

#include "querylaunch_fixture.h"
#include "support/shownwindows.h"

namespace PRADOMI_TEST_FILE {

class FormWindowTest : public LauncherTest {};

TEST_F(FormWindowTest, EveryRegisteredFormOpensWholeOnTheScreen)
{
    if (!onTriedScreen())
        return;
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([](QWidget*) { return 0; });
    EXPECT_TRUE(noProblems(registeredFormProblems(main.get())));
    FormRegistry::setModalRunner(previous);
}

TEST_F(FormWindowTest, EveryCommandOfARegisteredFormAnswers)
{
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([](QWidget*) { return 0; });
    EXPECT_TRUE(noProblems(registeredFormSilentCommands(main.get())));
    FormRegistry::setModalRunner(previous);
}

} // namespace PRADOMI_TEST_FILE
