#pragma once
// The report designer shown offscreen over a small layout of its own: a page header and a detail
// band with two labels and a line, driven with mouse and key events on the design surface.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QUndoStack>
#include <memory>

#include "printing/designer/designsurface.h"
#include "printing/designer/tqrsmeditor_f.h"
#include "printing/designer/tsmreport.h"
#include "support/formdriver.h"
#include "support/scriptedmessages.h"

namespace designertest {

using namespace printing;
using namespace printing::designer;

// Page header "QRBand1" (60 px): label "QRLabel1" at (10, 5) 80 x 17 and line "QRShape1";
// detail "QRBand2" (40 px): label "QRLabel2" at (100, 10) 60 x 17.
inline TReportDef smallLayout()
{
    TReportDef def;
    TReportBand& header = def.addBand(BandKind::PageHeader, QStringLiteral("QRBand1"), 60);
    header.Items << makeItem(ItemKind::Label, QStringLiteral("QRLabel1"), 10, 5, 80, 17);
    header.Items.last().Text = QStringLiteral("出库单");
    header.Items << makeItem(ItemKind::Shape, QStringLiteral("QRShape1"), 10, 40, 200, 4);
    header.Items.last().Shape = ShapeKind::HorzLine;
    TReportBand& detail = def.addBand(BandKind::Detail, QStringLiteral("QRBand2"), 40);
    detail.Items << makeItem(ItemKind::Label, QStringLiteral("QRLabel2"), 100, 10, 60, 17);
    detail.Items.last().Text = QStringLiteral("商品名称");
    return def;
}

struct DesignerWindowTest : ::testing::Test {
    void SetUp() override
    {
        SMStruct = TSMStruct();
        report = std::make_unique<TSMReport>();
        window = new TQRSMEditor_F(report.get());
        window->resize(1000, 700);
        window->show();
        QTest::qWaitForWindowExposed(window);
        window->LoadLayout(smallLayout());
        doc()->SetModified(false);
        msgs.clear();
    }
    void TearDown() override
    {
        doc()->SetModified(false);
        delete window;
        report.reset();
        SMStruct = TSMStruct();
        FormDriver::flushDeletes();
    }

    DesignDoc* doc() const { return window->Doc(); }
    DesignSurface* surface() const { return window->Surface(); }
    QStringList selection() const { return doc()->Selection(); }
    const TReportItem& item(const QString& name) const { return *doc()->Item(name); }

    // A point of an item or band, in surface pixels: its top left moved by (dx, dy).
    QPoint at(const QString& name, double dx = 3, double dy = 3) const
    {
        QRectF r = surface()->ItemRect(name);
        if (r.isNull())
            for (int b = 0; b < doc()->Def().Bands.size(); ++b)
                if (doc()->Def().Bands[b].Name == name)
                    r = surface()->BandRect(b);
        return (r.topLeft() + QPointF(dx, dy)).toPoint();
    }
    void click(const QPoint& p, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(surface(), Qt::LeftButton, mods, p);
    }
    // Press, several moves, release.
    void drag(const QPoint& from, const QPoint& to, int steps = 4)
    {
        QTest::mousePress(surface(), Qt::LeftButton, Qt::NoModifier, from);
        for (int i = 1; i <= steps; ++i) {
            const QPoint p = from + (to - from) * i / steps;
            QMouseEvent move(QEvent::MouseMove, p, surface()->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(surface(), &move);
        }
        QTest::mouseRelease(surface(), Qt::LeftButton, Qt::NoModifier, to);
    }
    void key(int k, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        QTest::keyClick(surface(), Qt::Key(k), mods);  // passes up to the window
    }
    bool press(const QString& button)
    {
        FormDriver driver(window);
        return driver.click(button);
    }

    ScriptedMessages msgs;
    std::unique_ptr<TSMReport> report;
    TQRSMEditor_F* window = nullptr;
};

} // namespace designertest
