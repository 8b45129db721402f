// The report designer, offscreen, over a detail band of 100 labels and 40 table lines: all 100
// labels selected and dragged with 300 mouse moves. Prints the time of one drag step (the mouse
// move handled, the visible surface repainted) as the median and the slowest of the steps, the
// release that makes the drag one step of the layout's history, and the same without the repaint
// (goal: a step under 16 ms).
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScrollArea>
#include <QUndoStack>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "printing/designer/designsurface.h"
#include "printing/designer/tqrsmeditor_f.h"
#include "printing/designer/tsmreport.h"

namespace {

using namespace printing;
using namespace printing::designer;

// Builds a one-page-header, one-detail layout and appends the label names to the caller's list,
// which main selects by; the shapes stay out of it, so they are drawn but not dragged.
TReportDef benchLayout(QStringList& labels)
{
    TReportDef def;
    def.addBand(BandKind::PageHeader, QStringLiteral("QRBand1"), 60);
    TReportBand& detail = def.addBand(BandKind::Detail, QStringLiteral("QRBand2"), 700);
    for (int i = 0; i < 100; ++i) {
        const QString name = QStringLiteral("QRLabel%1").arg(i + 1);
        // Five labels a row, 120 apart across and 30 down: i = 99 lands at x 500, y 590 and ends
        // at 607, inside the 700-high band.
        detail.Items << makeItem(ItemKind::Label, name, 20 + (i % 5) * 120, 20 + (i / 5) * 30, 100, 17);
        detail.Items.last().Text = QStringLiteral("商品名称 %1").arg(i + 1);
        labels << name;
    }
    for (int i = 0; i < 40; ++i) {
        detail.Items << makeItem(ItemKind::Shape, QStringLiteral("QRShape%1").arg(i + 1), 10, 15 + i * 15, 650, 4);
        detail.Items.last().Shape = ShapeKind::HorzLine;
    }
    return def;
}

// All three are milliseconds; the release is kept apart from the steps and enters neither their
// median nor their slowest.
struct Figures {
    double median = 0, slowest = 0, release = 0;
};

// Plays one press, 300 moves and a release through sendEvent, which returns only after the handler
// has run, so each timer covers the whole handling.
Figures dragSteps(TQRSMEditor_F& window, bool repaint)
{
    DesignSurface* s = window.Surface();
    // The rectangle is looked up on each call, so a second drag grabs the label wherever the first
    // left it; 5 pixels inward puts the press on the label, not its edge.
    const QPoint from = s->ItemRect(QStringLiteral("QRLabel1")).topLeft().toPoint() + QPoint(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, from, s->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &press);
    std::vector<double> ms;
    QPoint p = from;
    for (int i = 1; i <= 300; ++i) {
        // The x offset cycles through 1 to 60 and differs at each step, so no move repeats the
        // last position; at i = 300 the offset is (1, 0), the drag's net shift.
        p = from + QPoint(i % 60 + 1, (i / 3) % 20);
        QElapsedTimer t;
        t.start();
        // Qt reports a move with no causing button and the held ones in the buttons argument;
        // without LeftButton there it would be a hover, not a drag.
        QMouseEvent move(QEvent::MouseMove, p, s->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(s, &move);
        // repaint() paints before it returns, whereas update() would leave the painting to the
        // event loop, outside the timer.
        if (repaint)
            s->repaint();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    QElapsedTimer t;
    t.start();
    QMouseEvent release(QEvent::MouseButtonRelease, p, s->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(s, &release);
    if (repaint)
        s->repaint();
    const double released = t.nsecsElapsed() / 1e6;
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back(), released};
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede QApplication, which loads the platform plugin; a platform already set by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared before the window that takes its address, so it is destroyed after it.
    TSMReport report;
    TQRSMEditor_F window(&report);
    window.resize(1280, 900);
    window.show();
    QApplication::processEvents();
    QStringList labels;
    window.LoadLayout(benchLayout(labels));
    window.Doc()->Select(labels);
    // Paints the loaded layout and selection once, keeping that first paint out of the first timed
    // step.
    window.Surface()->repaint();

    const Figures painted = dragSteps(window, true);
    const Figures handled = dragSteps(window, false);
    std::printf("designer drag of 100 selected items (of 140), 300 mouse moves a drag\n");
    std::printf("  step with repaint:  median %.3f ms, slowest %.3f ms; release (the one layout step) %.3f ms\n",
                painted.median, painted.slowest, painted.release);
    std::printf("  step without paint: median %.3f ms, slowest %.3f ms; release %.3f ms\n", handled.median,
                handled.slowest, handled.release);
    std::printf("  undo steps after two drags: %d (goal: a step under 16 ms; %s)\n",
                int(window.Doc()->UndoStack()->count()), painted.median < 16 ? "met" : "MISSED");
    window.Doc()->SetModified(false);
    return 0;
}
