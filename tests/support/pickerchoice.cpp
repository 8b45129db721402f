/*
 * Queues answers for modal picker windows on a FormDriver, runs the caller's code, which blocks in
 * those windows, and then checks that no answer is left over.
 */
#include "support/pickerchoice.h"

#include <gtest/gtest.h>

#include "core/picker/tpopcode_f.h"
#include "support/formdriver.h"

void ChoosingInPicker(const char* field, const QString& value, const std::function<void()>& call)
{
    ChoosingInPickers({{field, value}}, call);
}

void ChoosingInPickers(const QList<std::pair<const char*, QString>>& picks, const std::function<void()>& call)
{
    FormDriver p;
    for (const auto& [field, value] : picks)
        p.whenModal<TPopCode_F>([field = field, value = value](TPopCode_F* pick) {
            // An empty value skips the search and cancels quietly; a row not found records a
            // failure and still rejects, or the modal window would keep call from returning.
            if (value.isEmpty() || !pick->LocateRow(QString::fromLatin1(field), value)) {
                if (!value.isEmpty())
                    ADD_FAILURE() << field << " " << qPrintable(value);
                pick->reject();
                return;
            }
            pick->btnOKClick();
        });
    call();
    // A remaining handler means that fewer pickers opened than were expected.
    EXPECT_EQ(p.pendingModals(), 0);
}

QString CaptionOfListOpenedBy(const std::function<void()>& call)
{
    QString seen;
    FormDriver p;
    p.whenModal<TPopCode_F>(
        [&](TPopCode_F* list) {
            seen = list->windowTitle();
            list->reject();
        },
        3000);
    call();
    EXPECT_EQ(p.pendingModals(), 0);
    return seen;
}
