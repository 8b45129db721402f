#pragma once
// Runs call while the next picker window (TPopCode_F) chooses the row whose field holds value; a
// missing row or a picker that never opened fails the test.

#include <QString>
#include <functional>

void ChoosingInPicker(const char* field, const QString& value, const std::function<void()>& call);
