#pragma once
// Windows this library opens over another (the print dialog, the preview) are top-level windows of
// their own with an owner: they stack over the window the user works in and take input while that
// window runs modally (a modal window blocks every window but those it owns).

class QWidget;

namespace printing {

// Makes w a top-level window owned by owner. When the owner closes, w passes to the owner's own
// owner (or stands alone), so that a preview outlives the print dialog it was opened from.
void OwnWindow(QWidget* w, QWidget* owner);

// Shows w filling the available area of its owner's screen, raised and active.
void ShowScreenFilling(QWidget* w);

} // namespace printing
