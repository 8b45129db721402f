#include "support/pickerchoice.h"

#include <gtest/gtest.h>

#include "core/picker/tpopcode_f.h"
#include "support/formdriver.h"

void ChoosingInPicker(const char* field, const QString& value, const std::function<void()>& call)
{
    FormDriver p;
    p.whenModal<TPopCode_F>([=](TPopCode_F* pick) {
        if (!pick->LocateRow(QString::fromLatin1(field), value)) {
            ADD_FAILURE() << field << " " << qPrintable(value);
            pick->reject();
            return;
        }
        pick->btnOKClick();
    });
    call();
    EXPECT_EQ(p.pendingModals(), 0);
}
