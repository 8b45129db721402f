// A custom format made from nothing and printed: a saved sales-out, the print dialog's "设计自定义格式"
// with no template yet, the first layout of five chosen fields, saved in place, and the document
// previewed through the saved file with the style "自定义格式".
#include "printdialog_fixture.h"

#include <QAction>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

#include "printing/designer/designgeometry.h"
#include "printing/designer/firstlayout.h"
#include "printing/designer/templatefile.h"
#include "printing/designer/tqrsmeditor_f.h"
#include "printing/designer/tqrsmprerpt_f.h"
#include "printing/designer/tsmreport.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

namespace {

// Returns the first band of the kind, or null when the layout has none. The pointer leads into
// def.Bands, so it holds only while that layout lives unchanged.
const TReportBand* bandOf(const TReportDef& def, BandKind kind)
{
    for (const TReportBand& b : def.Bands)
        if (b.Kind == kind)
            return &b;
    return nullptr;
}

// The text must match exactly, blanks included: a column heading stored as " 出库单号 " is not found
// by "出库单号".
const TReportItem* labelOf(const TReportBand& band, const QString& text)
{
    for (const TReportItem& i : band.Items)
        if (i.Kind == ItemKind::Label && i.Text == text)
            return &i;
    return nullptr;
}

const TReportItem* sysDataOf(const TReportBand& band, SysDataKind kind)
{
    for (const TReportItem& i : band.Items)
        if (i.Kind == ItemKind::SysData && i.SysData == kind)
            return &i;
    return nullptr;
}

// Finds the button by object name at any depth under the window. A missing or disabled button
// gives false, because click() on a disabled button would do nothing and the step would seem to
// have passed.
bool press(QWidget* window, const char* name)
{
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

} // namespace

class DesignerRoad : public PrintDialogTest {};

// Runs the road in one nested pass: the dialog's action leads to the designer, the designer's new
// button to the chooser, and OK to the preview. The handler below plays the user in each window
// and copies out what is checked after the dialog is done.
TEST_F(DesignerRoad, SalesOutTemplateFromTheDialogToItsPreview)
{
    const QString templateFile = file("RptOut/出库单.er");
    // The designer must start without a layout, so a file already there would spoil the test's
    // starting point.
    ASSERT_FALSE(QFile::exists(templateFile));
    const QStringList chosen{"出库日期", "出库单号", "商品编号", "出库数量", "出库单价"};
    QStringList opened, offered;
    TReportDef built;
    TPreparedPages previewed;
    QString previewTitle, previewStatus;
    // Tells the windows apart by type. An unexpected one is recorded by its class name, which
    // makes the comparison of the opened list fail and names the window.
    other = [&](QWidget* w) -> int {
        if (auto* chooser = qobject_cast<designer::TQRSMdata_F*>(w)) {
            opened << QStringLiteral("chooser");
            chooser->show();
            EXPECT_EQ(chooser->windowTitle(), QStringLiteral("选择打印数据"));
            for (int i = 0; i < chooser->AvailableFields->count(); ++i)
                offered << chooser->AvailableFields->item(i)->text();
            for (const QString& field : chosen) {
                const auto found = chooser->AvailableFields->findItems(field, Qt::MatchExactly);
                // EXPECT instead of ASSERT, since ASSERT returns without a value and this lambda
                // returns int. The test goes on after a failure, so first() needs the check for an
                // empty list.
                EXPECT_EQ(found.size(), 1) << qPrintable(field);
                if (!found.isEmpty())
                    found.first()->setSelected(true);
            }
            chooser->AddOne->click();
            chooser->ContinueBtn->click();
            return chooser->result();
        }
        if (auto* designer = qobject_cast<TQRSMEditor_F*>(w)) {
            opened << QStringLiteral("designer");
            EXPECT_TRUE(designer->windowState().testFlag(Qt::WindowMaximized));
            designer->show();
            EXPECT_FALSE(designer->Doc()->HasLayout());
            // The chooser's branch of this same handler runs inside this press, so the fields are
            // already chosen when the status text is read.
            EXPECT_TRUE(press(designer, "BtnNew"));
            EXPECT_EQ(designer->StatusText(), QStringLiteral("新建报表：") + templateFile);
            // A copy taken before saving, to be compared later with what is read back from the
            // file.
            built = designer->Doc()->Def();
            // Saved in place: no dialog (the runner would have recorded it), the file written.
            EXPECT_TRUE(press(designer, "BtnSave"));
            EXPECT_TRUE(QFile::exists(templateFile));
            EXPECT_FALSE(designer->Doc()->Modified());
            EXPECT_TRUE(press(designer, "btnExit"));
            return 0;
        }
        if (auto* preview = qobject_cast<TQRSMPreRpt_F*>(w)) {
            opened << QStringLiteral("preview");
            previewed = preview->Pages();
            previewTitle = preview->windowTitle();
            previewStatus = preview->StatusText(3);
            return 0;
        }
        opened << QString::fromLatin1(w->metaObject()->className());
        return 0;
    };
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        FormDriver drive(d);
        // The designer is opened, used and left within this call, so the template exists before
        // the style is chosen and OK clicked.
        d->NSelfRpt->trigger();
        // OK with the style "自定义格式" prints through the template just saved.
        printing::SetBuilderRecorder(nullptr);
        choose(d->eStyleOut, QStringLiteral("自定义格式"));
        d->btnOK->click();
    });
    // The designer comes before the chooser because it is noted on entry, before its new button is
    // pressed.
    EXPECT_EQ(opened, (QStringList{"designer", "chooser", "preview"}));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());

    // The chooser offered the query's Chinese captions.
    for (const char* caption : {"出库日期", "出库单号", "商品编号", "出库数量", "出库单价"})
        EXPECT_TRUE(offered.contains(QString::fromUtf8(caption))) << caption;

    // Layout 'R': title, print time, headings with their lines, data items under them, page number.
    const TReportBand* header = bandOf(built, BandKind::PageHeader);
    const TReportBand* columns = bandOf(built, BandKind::ColumnHeader);
    const TReportBand* detail = bandOf(built, BandKind::Detail);
    const TReportBand* footer = bandOf(built, BandKind::PageFooter);
    // Stops here if a band is missing, as all four pointers are dereferenced below.
    ASSERT_TRUE(header && columns && detail && footer);
    const TReportItem* title = labelOf(*header, QStringLiteral("出库单"));
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->OwnFont && title->Font.Bold);
    EXPECT_EQ(title->Font.Size, 18);
    EXPECT_TRUE(title->Alignment & Qt::AlignHCenter);
    EXPECT_EQ(title->Left, designer::RoundEven((designer::BandWidthPx(built) - title->Width) / 2));
    ASSERT_TRUE(labelOf(*header, QStringLiteral("打印时间：")));
    ASSERT_TRUE(sysDataOf(*header, SysDataKind::DateTime));
    ASSERT_TRUE(labelOf(*footer, QStringLiteral("页号：")));
    ASSERT_TRUE(sysDataOf(*footer, SysDataKind::PageNumber));

    double right = 1 - 10;  // the first heading starts at 1
    int verticals = 0;
    // Walks the headings from left to right, with right holding the furthest edge so far. It
    // starts at -9, so the first heading is expected at -9 + 10 = 1; if that one is 60 wide, right
    // becomes 61 and a heading directly after it belongs at 71. A vertical line between them moves
    // the edge on.
    for (const TReportItem& i : columns->Items) {
        if (i.Kind == ItemKind::Label) {
            // The heading carries one blank on each side, so it is trimmed for the lookup. A text
            // outside the chosen fields gives -1 and must stop the test before chosen[n] is used.
            const int n = chosen.indexOf(i.Text.trimmed());
            ASSERT_GE(n, 0) << qPrintable(i.Text);
            EXPECT_EQ(i.Text, QLatin1Char(' ') + chosen[n] + QLatin1Char(' '));
            EXPECT_EQ(i.Left, right + 10) << qPrintable(i.Text);
            const TReportItem* data = nullptr;
            for (const TReportItem& d : detail->Items)
                if (d.Kind == ItemKind::DBText && d.Field == chosen[n])
                    data = &d;
            ASSERT_TRUE(data) << qPrintable(chosen[n]);
            EXPECT_EQ(data->Left, i.Left);
        }
        if (i.Kind == ItemKind::Shape && i.Shape == ShapeKind::VertLine)
            ++verticals;
        // Shapes other than vertical lines are left out, since a line running under several
        // headings would push the edge past the next one.
        if (i.Kind != ItemKind::Shape || i.Shape == ShapeKind::VertLine)
            right = std::max(right, i.Left + i.Width);
    }
    EXPECT_GE(verticals, int(chosen.size()));

    // The file as saved is the layout as built, and the preview printed the document's row from it.
    ReportTemplateHeader head;
    TReportDef saved;
    // Nothing below can be compared unless the read succeeded, hence ASSERT.
    ASSERT_EQ(readTemplateFile(templateFile, TemplateAccess(), head, saved), TemplateRead::Ok);
    EXPECT_EQ(saved, built);
    EXPECT_EQ(head.Memo, QStringLiteral("QRMemo"));
    EXPECT_EQ(previewTitle, QStringLiteral("报表预览"));
    EXPECT_EQ(previewStatus, QStringLiteral("  ") + templateFile);
    // first() needs at least one page.
    ASSERT_GE(previewed.count(), 1);
    QStringList printed;
    for (const TDrawOp& op : previewed.Pages.first().Ops)
        printed << op.Text;
    // "XS001" is the number the dialog was opened with, so finding it shows that data reached the
    // page along with the layout's fixed texts. The heading is looked up with its blanks, as it is
    // drawn.
    for (const char* text : {"出库单", "打印时间：", "页号：", "XS001", "G1", " 出库单号 "})
        EXPECT_TRUE(printed.contains(QString::fromUtf8(text))) << text << qPrintable(printed.join('|'));
}

} // namespace PRADOMI_TEST_FILE
