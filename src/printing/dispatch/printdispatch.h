#pragma once
// From the print dialog's choices to the builder of the document type and style: one table over
// every style of every type. Builders that are not written yet record their call and say so.

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/dialog/printchoices.h"

namespace printing {

class TBeginPrint_F;

// A builder by its name and the arguments it is called with.
struct TBuilderCall {
    QString Builder;  // empty: the style calls nothing
    QStringList Args;
    bool operator==(const TBuilderCall&) const = default;
};

// The builder and its arguments for the type and style of the choices.
TBuilderCall DispatchCall(const PrintChoices& choices);

// Runs the builder of the choices ("智能样式" checks right B2 first). The dialog serves the custom
// formats; without it they print nothing.
void DispatchPrint(const PrintChoices& choices, TBeginPrint_F* dialog = nullptr);

// The calls of builders that are not written yet, oldest first.
QList<TBuilderCall>& StubbedBuilderCalls();

// While set, every builder call goes here instead of to the builder (returns the previous one).
using TBuilderRecorder = std::function<void(const TBuilderCall&, const PrintChoices&)>;
TBuilderRecorder SetBuilderRecorder(TBuilderRecorder recorder);

} // namespace printing
