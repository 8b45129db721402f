#pragma once
// Templates of the report designer over rows read into memory: a document layout whose data items
// take the rows' Chinese field names, and the designer's preview caught when the template component
// opens it (inspected, then closed).

#include <gtest/gtest.h>

#include <QDate>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>

#include "core/formregistry.h"
#include "core/setup.h"
#include "core/tmvars_format.h"
#include "printing/designer/tqrsmprerpt_f.h"
#include "printing/engine/report.h"
#include "printing_fixture.h"
#include "support/formdriver.h"
#include "support/scriptedmessages.h"

namespace designer_fixture {

inline printing::TDataRows documentRows(int n)
{
    printing::TDataRows rows;
    rows.Fields = {"出库单号", "商品名称", "出库数量", "出库单价"};
    for (int i = 1; i <= n; ++i)
        rows.Rows.append({QStringLiteral("XS%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("阿莫西林胶囊%1").arg(i),
                          double(i), 12.5});
    return rows;
}

// Title and column headings, one data item a field, the quantity summed, the page number below.
inline printing::TReportDef documentLayout()
{
    using namespace printing;
    TReportDef def;
    def.Name = QStringLiteral("QRSMReport");
    def.Title = QStringLiteral("出库单");
    TReportBand& head = def.addBand(BandKind::PageHeader, QStringLiteral("QRBand1"), 80);
    head.Items << labelItem(QStringLiteral("QRLabel1"), 250, 10, 200, QStringLiteral("出库单"), Qt::AlignHCenter);
    TReportBand& detail = def.addBand(BandKind::Detail, QStringLiteral("QRBand2"), 25);
    double x = 10;
    int n = 1;
    for (const QString& field : documentRows(0).Fields) {
        TReportItem item = makeItem(ItemKind::DBText, QStringLiteral("QRDBText%1").arg(n++), x, 4, 150, 17);
        item.Field = field;
        item.Text = field;
        detail.Items << item;
        x += 160;
    }
    TReportBand& summary = def.addBand(BandKind::Summary, QStringLiteral("QRBand3"), 30);
    TReportItem sum = makeItem(ItemKind::Expr, QStringLiteral("QRExpr1"), 330, 5, 150, 17);
    sum.Expression = QStringLiteral("sum([出库数量])");
    summary.Items << sum;
    TReportBand& foot = def.addBand(BandKind::PageFooter, QStringLiteral("QRBand4"), 30);
    TReportItem page = makeItem(ItemKind::SysData, QStringLiteral("QRSysData1"), 600, 5, 60, 17);
    page.SysData = SysDataKind::PageNumber;
    foot.Items << page;
    return def;
}

inline printing::TPreparedPages preparedPages(const printing::TReportDef& def, const printing::TDataRows& rows)
{
    printing::TReport report(def);
    report.Data = &rows;
    report.Prepare();
    return report.Pages();
}

// A test that catches the designer's preview: shown, given to inspect, closed.
struct DesignerTest : ::testing::Test {
    void SetUp() override
    {
        ::Setup.BakPath = dir.path() + QLatin1Char('/');
        TMVarsFormat::LogDateValue = QDate(2024, 3, 5);
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            auto* preview = qobject_cast<printing::TQRSMPreRpt_F*>(w);
            if (!preview)
                return others(w);
            ++previews;
            preview->show();
            shownPages = preview->Pages();
            if (inspect)
                inspect(preview);
            preview->close();
            return 0;
        });
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        FormDriver::flushDeletes();
    }
    // Other modal windows (the file dialogs) run as the program runs them.
    int others(QWidget* w)
    {
        if (previous)
            return previous(w);
        FormRegistry::ModalRunner mine = FormRegistry::setModalRunner({});
        const int result = FormRegistry::runModal(w);
        FormRegistry::setModalRunner(mine);
        return result;
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    ScratchServices services;
    ScriptedMessages msgs;
    PdfTestFont font;
    QTemporaryDir dir;
    FormRegistry::ModalRunner previous;
    std::function<void(printing::TQRSMPreRpt_F*)> inspect;
    printing::TPreparedPages shownPages;
    int previews = 0;
};

} // namespace designer_fixture
