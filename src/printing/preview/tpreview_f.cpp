/*
 * Shows the prepared pages of one report and lets the user page, zoom, print a range, save or
 * export them, or load a saved page file in their place. Painting, printing and export read
 * m_pages; Open and the F2 command replace it and then call QRPreview1PageAvailable, which resets
 * the preview, the page range and the zoom. Two printers are kept apart: m_previewPrinter serves
 * the preview widget, while F4 prints on m_printer and F5 sets it up. Sheets are laid out for the
 * whole report, but only a range around the current page is drawn, and that range moves by a
 * redraw queued on the event loop. An application-wide event filter turns keys into commands
 * before the window's controls see them.
 */
#include "printing/preview/tpreview_f.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/prninfor.h"
#include "core/setup.h"
#include "printing/builders/trpt_c_invoice.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "printing/builders/reprintmemory.h"
#include "printing/engine/outputs.h"
#include "printing/preview/printtarget.h"

namespace printing {

namespace {

std::function<void()>& a4Reprint()
{
    // One function for the whole program, shared by the preview windows. As a local static it is
    // built on the first call, so it exists however early setA4Reprint runs.
    static std::function<void()> reprint;
    return reprint;
}

// Both limits are percentages.
constexpr int kMinZoom = 2;
constexpr int kMaxZoom = 2000;
constexpr int kDrawnPages = 24;  // pages of a long report drawn at a time, around the current one

const char kPaperWarning[] = "报表显示不完整，请安装一个宽行打印机的驱动（如Epson LQ－1600K），\r\n"
                             "并将该宽行打印机设为默认打印机，然后重新启动本程序。";
// Help text only; nothing here calculates from it. By its rules a real price of 94 gives a
// wholesale price of 94 / 0.94 = 100 and a retail price of 100 × 1.15 = 115.
const char kPriceRulesHelp[] = "实价＝出库单价＝折后单价\r\n批价＝实价/0.94\r\n零售价＝批价×1.15\r\n金额＝数量×实价\r\n"
                               "批价金额＝数量×批价\r\n零售金额＝数量×零售价\r\n无税单价＝实价/1.17\r\n税额＝金额×0.17\r\n"
                               "无税金额＝无税单价 ×数量\r\n";

QString marginText(double mm) { return QString::number(mm); }

} // namespace

// Open reads this when it enables the A4 button, so it has to be set before the window is opened.
// A window already open keeps the button state it got then.
void setA4Reprint(std::function<void()> reprint) { a4Reprint() = std::move(reprint); }

TPreview_F::TPreview_F(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Preview_F"));
    setWindowTitle(QStringLiteral("预览"));
    // The window frees itself when closed, so it must be created with new, and a pointer to it is
    // not to be used after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_previewPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // With the PDF format the preview can be laid out without an installed printer, and the
    // choices made with F5 on m_printer do not disturb it.
    m_previewPrinter->setOutputFormat(QPrinter::PdfFormat);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(4, 2, 4, 2);
    // Creates a button, stores it in the member passed by reference, connects it and appends it to
    // the bar. The order of the calls below is therefore the order on the screen.
    auto tool = [&](QToolButton*& b, const char* name, const char* text, const char* hint, void (TPreview_F::*fn)()) {
        b = new QToolButton(Panel1);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromUtf8(text));
        b->setToolTip(QString::fromUtf8(hint));
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, fn);
        bar->addWidget(b);
    };
    tool(SpeedButtonSub, "SpeedButtonSub", "-", "-  缩小", &TPreview_F::SpeedButtonSubClick);
    tool(SpeedButtonAdd, "SpeedButtonAdd", "+", "+  放大", &TPreview_F::SpeedButtonAddClick);
    tool(SpeedButtonF9, "SpeedButtonF9", "1:1", "F9  原始大小", &TPreview_F::SpeedButtonF9Click);
    tool(btnPageWidth, "btnPageWidth", "页宽", "F8  按页宽显示", &TPreview_F::btnPageWidthClick);
    tool(SpeedButtonF10, "SpeedButtonF10", "满屏", "F10  满屏显示", &TPreview_F::SpeedButtonF10Click);
    tool(btnFirst, "btnFirst", "|<", "第一页", &TPreview_F::btnFirstClick);
    tool(SpeedButton6, "SpeedButton6", "<", "上一页", &TPreview_F::SpeedButton6Click);
    tool(SpeedButton7, "SpeedButton7", ">", "下一页", &TPreview_F::SpeedButton7Click);
    tool(SpeedButton5, "SpeedButton5", ">|", "最后一页", &TPreview_F::SpeedButton5Click);
    bar->addWidget(new QLabel(QStringLiteral("转到"), Panel1));
    ePageNo = new QLineEdit(Panel1);
    ePageNo->setObjectName(QStringLiteral("ePageNo"));
    ePageNo->setMaxLength(4);
    ePageNo->setMaximumWidth(48);
    // Lets 0 and numbers beyond the last page through; gotoPage drops those.
    ePageNo->setValidator(new QIntValidator(0, 9999, ePageNo));
    ePageNo->setToolTip(QStringLiteral("输入数字后回车，就会转到相应的页。"));
    connect(ePageNo, &QLineEdit::returnPressed, this, &TPreview_F::ePageNoEnter);
    bar->addWidget(ePageNo);
    bar->addWidget(new QLabel(QStringLiteral("页"), Panel1));
    bar->addWidget(new QLabel(QStringLiteral("页码范围"), Panel1));
    auto spin = [&](QSpinBox*& s, const char* name) {
        s = new QSpinBox(Panel1);
        s->setObjectName(QString::fromLatin1(name));
        // A wide range until the pages are known; QRPreview1PageAvailable then lowers the maximum
        // to the page count.
        s->setRange(1, 10000);
        bar->addWidget(s);
    };
    spin(eFirstPage, "eFirstPage");
    bar->addWidget(new QLabel(QStringLiteral("-"), Panel1));
    spin(eLastPage, "eLastPage");
    tool(SpeedButtonF4, "SpeedButtonF4", "打印", "F4  打印", &TPreview_F::SpeedButtonF4Click);
    tool(SpeedButtonF5, "SpeedButtonF5", "设置", "F5  打印机设置", &TPreview_F::SpeedButtonF5Click);
    tool(SpeedButtonF2, "SpeedButtonF2", "打开", "F2  打开", &TPreview_F::SpeedButtonF2Click);
    tool(sbSave, "sbSave", "保存", "F3  保存", &TPreview_F::sbSaveClick);
    tool(btnHelp, "btnHelp", "帮助", "帮助", &TPreview_F::btnHelpClick);
    lPaperSize = new QLabel(QStringLiteral("A4"), Panel1);
    lPaperSize->setObjectName(QStringLiteral("lPaperSize"));
    lPaper = new QLabel(QStringLiteral("纸宽"), Panel1);
    lPaper->setObjectName(QStringLiteral("lPaper"));
    bar->addWidget(lPaperSize);
    bar->addWidget(lPaper);
    btnA4 = new QPushButton(QStringLiteral("A4打印&A"), Panel1);
    btnA4->setObjectName(QStringLiteral("btnA4"));
    btnA4->setVisible(false);
    connect(btnA4, &QPushButton::clicked, this, &TPreview_F::btnA4Click);
    bar->addWidget(btnA4);
    bar->addStretch();
    ButtonExit = new QPushButton(QStringLiteral("返回&X"), Panel1);
    ButtonExit->setObjectName(QStringLiteral("ButtonExit"));
    ButtonExit->setToolTip(QStringLiteral("ESC 返回"));
    connect(ButtonExit, &QPushButton::clicked, this, &QWidget::close);
    bar->addWidget(ButtonExit);
    root->addWidget(Panel1);

    QRPreview1 = new QPrintPreviewWidget(m_previewPrinter.get(), this);
    QRPreview1->setObjectName(QStringLiteral("QRPreview1"));
    connect(QRPreview1, &QPrintPreviewWidget::paintRequested, this, &TPreview_F::paintRequested);
    // Scrolling changes the current page without going through gotoPage. This signal lets the
    // drawn range follow it.
    connect(QRPreview1, &QPrintPreviewWidget::previewChanged, this, &TPreview_F::drawAroundCurrentPage);
    root->addWidget(QRPreview1, 1);
    if (auto* view = QRPreview1->findChild<QGraphicsView*>())
        view->viewport()->installEventFilter(this);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    const int widths[] = {90, 140, 280, 300};
    // The position in m_panels is the panel number used elsewhere: 1 shows the page number, 2 the
    // margins and 3 the key hints.
    for (int i = 0; i < 4; ++i) {
        auto* l = new QLabel(StatusBar1);
        l->setMinimumWidth(widths[i]);
        if (i == 1 || i == 2)
            l->setAlignment(Qt::AlignCenter);
        StatusBar1->addWidget(l);
        m_panels << l;
    }
    m_panels[2]->setText(QStringLiteral("边距"));
    m_panels[3]->setText(QStringLiteral("Page Up:向前 Page Down:向后 Home:最前 End:最后"));
    root->addWidget(StatusBar1);
    btnHelp->setVisible(false);
    // The window sees the keys before its controls.
    qApp->installEventFilter(this);
    TMVarsForms::SetupFormLook(this);
}

// The application object outlives this window and would otherwise go on offering it events while
// it is being torn down.
TPreview_F::~TPreview_F() { qApp->removeEventFilter(this); }

void TPreview_F::Open(const TPreparedPages& pages, const QString& reportName, const TPreviewRequest& request)
{
    m_pages = pages;
    m_reportName = reportName;
    // The caption does more than name the window: PrintRange picks its way of printing by it, and
    // the print job and the proposed file names are taken from it.
    setWindowTitle(request.Caption);
    ReportTitle = request.ReportTitle;
    btnHelp->setVisible(request.ShowHelp);
    lPaperSize->setText(request.PaperSizeText);
    lPaper->setText(request.PaperText);
    btnA4->setVisible(request.ShowA4);
    btnA4->setEnabled(bool(a4Reprint()));
    // Comes last because it lays out and paints from m_pages.
    QRPreview1PageAvailable();
}

void TPreview_F::paintRequested(QPrinter* printer)
{
    // The paper has to be set before the painter starts on the printer; a later change would miss
    // the first page.
    fitPrinterToPages(m_pages, *printer);
    QPainter painter(printer);
    // An inch is 25.4 mm, so a 1200 dpi printer has 1200 / 25.4, about 47.2 dots to the
    // millimetre.
    const double dotsPerMm = printer->resolution() / 25.4;
    for (int i = 0; i < m_pages.count(); ++i) {
        // The painter starts on a sheet of its own, so a report of n pages needs n - 1 new ones.
        if (i > 0)
            printer->newPage();
        // i counts from 0 and the drawn range from 1. A page outside the range still gets its
        // blank sheet, which keeps the page count and the scroll length right.
        if (i + 1 >= m_drawnFrom && i + 1 <= m_drawnTo)
            paintPage(painter, m_pages.Pages[i], dotsPerMm);
    }
}

void TPreview_F::drawAroundCurrentPage()
{
    const int current = QRPreview1->currentPage();
    // One queued redraw is enough for a fast scroll, since it reads the current page only when it
    // runs. A page already drawn needs none.
    if (m_redrawQueued || (current >= m_drawnFrom && current <= m_drawnTo))
        return;
    // After the view's own update: the preview is laid out again from the event loop.
    m_redrawQueued = true;
    // Passing this as the context drops the call if the window is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the work, so that a page change from here on can queue the next redraw.
        m_redrawQueued = false;
        const int page = QRPreview1->currentPage();
        // Page 100 gives 100 - 12 = 88 to 111. Page 5 would start at -7 and is held at 1, giving 1
        // to 24.
        m_drawnFrom = std::max(1, page - kDrawnPages / 2);
        m_drawnTo = m_drawnFrom + kDrawnPages - 1;
        QRPreview1->updatePreview();
        // Returns the view to the page it was on before the preview was rebuilt.
        QRPreview1->setCurrentPage(page);
    });
}

// Puts the window into its starting state for the pages now in m_pages.
void TPreview_F::QRPreview1PageAvailable()
{
    fitPrinterToPages(m_pages, *m_previewPrinter);
    // The range starts out as 1 to 0, which draws nothing, so it must be set before the preview is
    // updated.
    m_drawnFrom = 1;
    m_drawnTo = kDrawnPages;
    QRPreview1->updatePreview();
    // An empty report still gives the spin boxes the valid range 1 to 1.
    const int count = std::max(1, m_pages.count());
    m_panels[0]->setText(QStringLiteral("100%"));
    eFirstPage->setMaximum(count);
    eLastPage->setMaximum(count);
    // Must follow setMaximum, because a spin box cuts a value to its maximum: going from a 3-page
    // report to one of 10 pages, it would stay at 3.
    eLastPage->setValue(count);
    setZoom(100);
    if (OpenAtPageWidth)
        btnPageWidthClick();
    // Also writes the page number to the status bar and sets the first page to print to 1. With no
    // pages gotoPage returns at once and neither happens.
    btnFirstClick();
    // Done once for the window, so a page file opened later with F2 brings no second paper
    // warning. A caller that sets the flag before Open gets neither the margins nor the check.
    if (!MarginsShown) {
        MarginsShown = true;
        // MarginsMm holds top, bottom, left and right, in that order.
        m_panels[2]->setText(QStringLiteral("边距 上:") + marginText(m_pages.MarginsMm[0]) + QStringLiteral("mm 下:") +
                             marginText(m_pages.MarginsMm[1]) + QStringLiteral("mm 左:") +
                             marginText(m_pages.MarginsMm[2]) + QStringLiteral("mm 右:") +
                             marginText(m_pages.MarginsMm[3]) + QStringLiteral("mm"));
        fitPrinterToPages(m_pages, *m_printer);
        // Reads back the paper the printer really has after the fit. Up to 1 mm of difference
        // passes as rounding: 210.2 against 210 is accepted, while 297 against 381 brings the
        // warning.
        const QSizeF printerPaper = m_printer->pageLayout().fullRect(QPageLayout::Millimeter).size();
        if (m_pages.count() > 0 && (qAbs(printerPaper.width() - m_pages.PageMm.width()) > 1 ||
                                    qAbs(printerPaper.height() - m_pages.PageMm.height()) > 1))
            TMVarsMsg::ShowInfo(QString::fromUtf8(kPaperWarning));
    }
}

int TPreview_F::CurrentPage() const { return QRPreview1->currentPage(); }

void TPreview_F::SetStatusText(int panel, const QString& text)
{
    // Panels run from 0 to 3. Another number is ignored here and reads as an empty text in
    // StatusText.
    if (panel >= 0 && panel < m_panels.size())
        m_panels[panel]->setText(text);
}

QString TPreview_F::StatusText(int panel) const
{
    return panel >= 0 && panel < m_panels.size() ? m_panels[panel]->text() : QString();
}

void TPreview_F::ShowPageNo(int panel, int pageNo)
{
    Q_UNUSED(panel);
    // The text goes to panel 1 whatever panel is passed.
    m_panels[1]->setText(QStringLiteral("第 ") + QString::number(pageNo) + QStringLiteral(" 页 / 共 ") +
                         QString::number(m_pages.count()) + QStringLiteral(" 页"));
    // Paging also moves the start of the print range. With 1-10 set, going to page 7 gives 7-10;
    // had the last page been 3, it would be raised to 7. Paging back does not lower the last page.
    eFirstPage->setValue(pageNo);
    if (eLastPage->value() < eFirstPage->value())
        eLastPage->setValue(eFirstPage->value());
}

// The common way for the buttons, the keys and the page field to change the page, so the view, the
// status text, the print range and the drawn range stay in step.
void TPreview_F::gotoPage(int page)
{
    if (page < 1 || page > m_pages.count())
        return;  // the preview ignores a page out of range
    QRPreview1->setCurrentPage(page);
    ShowPageNo(1, page);
    drawAroundCurrentPage();  // the view does not tell a page it was sent to
}

void TPreview_F::btnFirstClick() { gotoPage(1); }
void TPreview_F::SpeedButton5Click() { gotoPage(m_pages.count()); }
// On the first page this asks for page 0, which gotoPage refuses.
void TPreview_F::SpeedButton6Click() { gotoPage(CurrentPage() - 1); }
void TPreview_F::SpeedButton7Click()
{
    if (CurrentPage() < m_pages.count())
        gotoPage(CurrentPage() + 1);
}

void TPreview_F::ePageNoEnter()
{
    const QString text = ePageNo->text().trimmed();
    bool ok = false;
    const int page = text.toInt(&ok);
    if (ok)
        gotoPage(page);
}

void TPreview_F::setZoom(int zoom)
{
    // A zoom out of range is refused, not cut to the limit: from 10 a step down asks for 0, and
    // the zoom stays at 10.
    if (zoom < kMinZoom || zoom > kMaxZoom)
        return;
    m_zoom = zoom;
    // Leaves the page-width or full-page mode, so the factor below holds when the window is
    // resized.
    QRPreview1->setZoomMode(QPrintPreviewWidget::CustomZoom);
    QRPreview1->setZoomFactor(zoom / 100.0);
}

void TPreview_F::SpeedButtonAddClick()
{
    setZoom(m_zoom + 10);
    // Toward the point last pressed.
    if (auto* view = QRPreview1->findChild<QGraphicsView*>()) {
        // The press position, in viewport pixels, is used directly as a scroll position: a press
        // at (200, 150) asks for 200 across and 450 down. The scroll bars cut it to their own
        // range.
        view->horizontalScrollBar()->setValue(DragX);
        view->verticalScrollBar()->setValue(3 * DragY);
    }
}
void TPreview_F::SpeedButtonSubClick() { setZoom(m_zoom - 10); }
void TPreview_F::SpeedButtonF9Click() { setZoom(100); }
void TPreview_F::btnPageWidthClick()
{
    QRPreview1->fitToWidth();
    // Takes over the factor the widget worked out, so the next step starts from what is on the
    // screen: 1.374 becomes 137, and zooming in then gives 147.
    m_zoom = qRound(QRPreview1->zoomFactor() * 100);
}
void TPreview_F::SpeedButtonF10Click()
{
    QRPreview1->fitInView();
    m_zoom = qRound(QRPreview1->zoomFactor() * 100);
}

// Goes by the exact window caption. A page file opened with F2 changes the caption to one that
// starts with 打印：, so an invoice list loaded that way prints through printPages.
bool TPreview_F::PrintRange(int from, int to, QString& error)
{
    // An invoice list takes its print number as its pages print.
    if (windowTitle() == QStringLiteral("发票清单"))
        return PrintInvoiceListPages(m_pages, *m_printer, from, to, error);
    return printPages(m_pages, *m_printer, from, to, error);
}

void TPreview_F::SpeedButtonF4Click()
{
    // The two boxes are edited independently, so the first page can be set above the last.
    if (eLastPage->value() < eFirstPage->value()) {
        TMVarsMsg::ShowWarning(QStringLiteral("起始页码不能大于截至页码！"));
        eLastPage->setFocus();
        return;
    }
    // Asked before a print target is chosen, so a refusal ends here without a file prompt. An
    // empty question asks nothing.
    if (!PrintQuestion.isEmpty() && TMVarsMsg::AskYesNo(PrintQuestion) != IDYES)
        return;
    // Without a printer the pages go to a PDF file the user names; cancelled, nothing is printed.
    const TPrintTarget target(*m_printer, this, windowTitle());
    if (!target.ready())
        return;
    m_printer->setDocName(windowTitle());
    m_printer->setFromTo(eFirstPage->value(), eLastPage->value());
    m_printer->setPrintRange(QPrinter::PageRange);
    QString error;
    // A failure that leaves error empty ends without a message.
    if (PrintRange(eFirstPage->value(), eLastPage->value(), error)) {
        if (!PrintedMessage.isEmpty())
            TMVarsMsg::ShowInfo(PrintedMessage);
    } else if (!error.isEmpty()) {
        TMVarsMsg::ShowError(error);
    }
}

void TPreview_F::SpeedButtonF5Click()
{
    // The F5 key calls this directly, so hiding the button turns off the key as well.
    if (!SpeedButtonF5->isVisible())
        return;
    // The dialog works on a printer of its own; cancelling leaves m_printer as it was.
    QPrinter chosen(QPrinter::HighResolution);
    if (NoSystemPrinter() || m_printer->outputFormat() == QPrinter::PdfFormat) {
        // Qt's PDF printer stands in for the missing printer: the dialog offers it with its file.
        chosen.setOutputFormat(QPrinter::PdfFormat);
        // Offers the PDF file chosen earlier, or else one in the backup folder named after the
        // caption, such as 发票清单.pdf.
        chosen.setOutputFileName(m_printer->outputFileName().isEmpty()
                                     ? QDir(Setup.BakPath).absoluteFilePath(windowTitle() + QStringLiteral(".pdf"))
                                     : m_printer->outputFileName());
    } else {
        chosen.setPrinterName(m_printer->printerName());
    }
    QPrintDialog dlg(&chosen, this);
    dlg.setObjectName(QStringLiteral("PrinterSetupDialog1"));
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted)
        return;
    if (chosen.outputFormat() == QPrinter::PdfFormat && !chosen.outputFileName().isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(chosen.outputFileName());
    } else if (chosen.outputFormat() == QPrinter::NativeFormat) {
        // The PDF file name from an earlier choice has to go, or the native printer would still
        // write to that file.
        m_printer->setOutputFileName(QString());
        m_printer->setOutputFormat(QPrinter::NativeFormat);
        m_printer->setPrinterName(chosen.printerName());
    } else {
        // A PDF printer left without a file has nowhere to print.
        TMVarsMsg::ShowInfo(QStringLiteral("请先设置默认打印机"));
        return;
    }
    // Besides the target, only the copies and the orientation are taken over. A page range chosen
    // in the dialog is not; F4 prints the range of the spin boxes.
    m_printer->setCopyCount(chosen.copyCount());
    m_printer->setPageOrientation(chosen.pageLayout().orientation());
}

void TPreview_F::SpeedButtonF2Click()
{
    // isHidden looks at the button's own state, so this holds even before the window is on the
    // screen. It turns off the F2 key together with the button.
    if (SpeedButtonF2->isHidden())
        return;
    QFileDialog dlg(this, QString(), Setup.BakPath, QStringLiteral("QuickReport文件(*.QRP)"));
    dlg.setObjectName(QStringLiteral("OpenDialog1"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    const QString file = dlg.selectedFiles().first();
    TPreparedPages pages;
    QString error;
    // Loaded into a local first, so a file that cannot be read leaves the present report in place.
    if (!loadPageFile(pages, file, error)) {
        TMVarsMsg::ShowError(file + QStringLiteral("\r\n") + error);
        return;
    }
    m_pages = pages;
    QRPreview1PageAvailable();
    setWindowTitle(QStringLiteral("打印：") + QFileInfo(file).absoluteFilePath());
}

void TPreview_F::sbSaveClick()
{
    // Hand-fed reports are kept as page files only.
    const bool pageFileOnly = m_reportName == QStringLiteral("QuickRepys_Wrap") || m_reportName == QStringLiteral("QuickRepCheck");
    const QString xlsx = QStringLiteral("Excel文件(*.xlsx)"), qrp = QStringLiteral("QRP文件(*.QRP)"),
                  txt = QStringLiteral("文本文件(*.Txt)"), htm = QStringLiteral("网页文件(*.htm)");
    QFileDialog dlg(this, QString(), Setup.BakPath);
    dlg.setObjectName(QStringLiteral("SaveDialog1"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setOption(QFileDialog::DontConfirmOverwrite);
    dlg.setNameFilters(pageFileOnly ? QStringList{qrp} : QStringList{xlsx, qrp, txt, htm});
    dlg.setDefaultSuffix(pageFileOnly ? QStringLiteral("QRP") : QStringLiteral("xlsx"));
    // Proposes, for example, 发票清单(2024-05-01). The date is LogDateValue and not the computer's
    // clock.
    dlg.selectFile((ExportName.isEmpty() ? windowTitle() : ExportName) + QLatin1Char('(') + TMVarsFormat::DateToText(TMVarsFormat::LogDateValue) + QLatin1Char(')'));
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    QString file = dlg.selectedFiles().first();
    const QString filter = dlg.selectedNameFilter();
    QString error;
    bool ok = false;
    auto withSuffix = [&file](const char* suffix) {
        if (QFileInfo(file).suffix().isEmpty())
            file += QLatin1Char('.') + QLatin1String(suffix);
    };
    // The chosen filter decides the format, not the ending of the name: a name ending in .txt
    // under the Excel filter is written by writeXlsx.
    if (pageFileOnly || filter == qrp) {
        withSuffix("QRP");
        ok = savePageFile(m_pages, file, error);
    } else if (filter == txt) {
        withSuffix("Txt");
        ok = writeTxt(m_pages, file, error);
    } else if (filter == htm) {
        withSuffix("Htm");
        ok = writeHtml(m_pages, file, error);
    } else {
        withSuffix("xlsx");
        ok = writeXlsx(m_pages, file, error);
    }
    if (ok)
        TMVarsMsg::ShowInfo(QStringLiteral("文件保存完毕！"));
    else
        TMVarsMsg::ShowError(error);
}

void TPreview_F::btnA4Click()
{
    if (!btnA4->isVisible() || !a4Reprint())
        return;
    // Keeps a second click from starting another reprint while this one is running.
    btnA4->setEnabled(false);
    TReprintMemory memory = ProgramReprintMemory();
    memory.BeginReprint();
    // A copy is run, because the reprint may itself call setA4Reprint, and that would replace the
    // function while it is executing.
    const std::function<void()> reprint = a4Reprint();
    reprint();
    memory.EndReprint();
    btnA4->setEnabled(true);
}

void TPreview_F::btnHelpClick()
{
    // The price rules belong to one report only, whose title is the unit's name followed by 发货单.
    // For other titles the click does nothing.
    if (ReportTitle == TDBVarUnit::CurComUnit_Name + QStringLiteral("发货单"))
        TMVarsMsg::ShowHelp(QString::fromUtf8(kPriceRulesHelp));
}

// True means the key was used and eventFilter swallows it. Home and End are taken even while a
// field is being edited, so there they change the page and do not move the cursor.
bool TPreview_F::FormKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Plus and minus zoom only from the number pad; on the main keyboard they pass on to the
    // control.
    const bool keypad = modifiers & Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_PageUp: SpeedButton6Click(); return true;
    case Qt::Key_PageDown: SpeedButton7Click(); return true;
    case Qt::Key_Home: btnFirstClick(); return true;
    case Qt::Key_End: SpeedButton5Click(); return true;
    case Qt::Key_Plus:
        if (!keypad) return false;
        SpeedButtonAddClick();
        return true;
    case Qt::Key_Minus:
        if (!keypad) return false;
        SpeedButtonSubClick();
        return true;
    case Qt::Key_F2: SpeedButtonF2Click(); return true;
    case Qt::Key_F3: sbSaveClick(); return true;
    case Qt::Key_F4: SpeedButtonF4Click(); return true;
    case Qt::Key_F5: SpeedButtonF5Click(); return true;
    case Qt::Key_F8: btnPageWidthClick(); return true;
    case Qt::Key_F9: SpeedButtonF9Click(); return true;
    case Qt::Key_F10: SpeedButtonF10Click(); return true;
    // Deletion on close is deferred to the event loop, so the window still exists while this call
    // returns through eventFilter.
    case Qt::Key_Escape: close(); return true;
    default: return false;
    }
}

bool TPreview_F::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees events of the whole application, and objects that are not widgets give null
    // here.
    auto* w = qobject_cast<QWidget*>(watched);
    // Keys of this window's own controls, not of a dialog it opened.
    if (event->type() == QEvent::KeyPress && w && w->window() == this) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (FormKeyDown(k->key(), k->modifiers()))
            return true;
    }
    QWidget* viewport = nullptr;
    if (auto* view = QRPreview1 ? QRPreview1->findChild<QGraphicsView*>() : nullptr)
        viewport = view->viewport();
    if (w && w == viewport) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            // Kept for two uses: the starting point of a drag and the point SpeedButtonAddClick
            // scrolls to.
            DragX = int(m->position().x());
            DragY = int(m->position().y());
            Dragging = true;
            if (m->button() == Qt::RightButton)
                SpeedButtonSubClick();
            break;
        }
        case QEvent::MouseMove:
            if (Dragging) {
                auto* m = static_cast<QMouseEvent*>(event);
                auto* view = QRPreview1->findChild<QGraphicsView*>();
                // The page follows the hand: moving from 100 to 110 lowers a scroll value of 300
                // to 290.
                view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->value() - (int(m->position().x()) - DragX));
                view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() - (int(m->position().y()) - DragY));
                // The next move is measured from here; against the first press the distances would
                // add up.
                DragX = int(m->position().x());
                DragY = int(m->position().y());
            }
            break;
        case QEvent::MouseButtonRelease: Dragging = false; break;
        // The first press of the double click has already set DragX and DragY, so the zoom goes
        // toward that point.
        case QEvent::MouseButtonDblClick: SpeedButtonAddClick(); break;
        default: break;
        }
    }
    // The mouse events handled above are not swallowed and still reach the view.
    return QWidget::eventFilter(watched, event);
}

void TPreview_F::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (DBVar)
        TDBVarOpLog::ShowFuncCaption(windowTitle());
}

void TPreview_F::closeEvent(QCloseEvent* event)
{
    if (DBVar) {
        // Ends the caption announced in showEvent, then puts back that of the function the user
        // returns to. The spaced 出    库 is written as 出库.
        TDBVarOpLog::CloseFuncCaption();
        if (MVars)
            TDBVarOpLog::ShowFuncCaption(TMVarsForms::CurFuncCaption == QStringLiteral("出    库") ? QStringLiteral("出库")
                                                                                         : TMVarsForms::CurFuncCaption);
    }
    QWidget::closeEvent(event);
}

} // namespace printing
