#pragma once
// Runs call while the next picker window (TPopCode_F) chooses the row whose field holds value; a
// missing row or a picker that never opened fails the test.

#include <QList>
#include <QString>
#include <functional>
#include <utility>

void ChoosingInPicker(const char* field, const QString& value, const std::function<void()>& call);
// The pickers that open while call runs choose, in turn, the row whose field holds the value; an
// empty value cancels its picker.
void ChoosingInPickers(const QList<std::pair<const char*, QString>>& picks, const std::function<void()>& call);

// The caption of the list window (TPopCode_F) that call opens, closed unchosen; empty when none
// opened (a failure of the test).
QString CaptionOfListOpenedBy(const std::function<void()>& call);
