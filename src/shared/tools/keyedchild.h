#pragma once
// The single-instance child windows of the tools (the manual, the first-use guide).

#include <functional>

#include <QString>

class QWidget;

namespace shared {

// The open child of the key, or a new one from make (shown as an MDI child in the shell's frame, or
// as a window of its own without one, and its key added); either way in normal size and in front.
QWidget* ShowKeyedChild(const QString& key, const std::function<QWidget*()>& make);

} // namespace shared
