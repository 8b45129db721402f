#pragma once
// The single-instance child windows of the tools (the manual, the first-use guide).

#include <functional>

#include <QString>

class QWidget;
class TMain_F;

namespace shared {

// The open child of the key, or a new one from make (shown as an MDI child of main, or as a window
// of its own without one, and its key added); either way in normal size and in front.
QWidget* ShowKeyedChild(TMain_F* main, const QString& key, const std::function<QWidget*()>& make);

} // namespace shared
