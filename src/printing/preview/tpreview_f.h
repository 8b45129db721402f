#pragma once
// The print preview window: the prepared pages of one report, paged, zoomed, printed by range,
// saved as a page file or exported, or a saved page file opened again.

#include <QWidget>
#include <functional>
#include <memory>

#include "core/pagesetup.h"
#include "printing/engine/preparedpages.h"

class QLabel;
class QLineEdit;
class QPrintPreviewWidget;
class QPrinter;
class QPushButton;
class QSpinBox;
class QStatusBar;
class QToolButton;
class QFrame;

namespace printing {

// The A4 reprint of the last sales-out print, with the print choices that print kept; none
// (an empty function) disables "A4打印&A".
void setA4Reprint(std::function<void()> reprint);

class TPreview_F : public QWidget {
    Q_OBJECT
public:
    explicit TPreview_F(QWidget* parent = nullptr);
    ~TPreview_F() override;

    // Shows the pages of the report (its name decides the save choices) as the request says.
    void Open(const TPreparedPages& pages, const QString& reportName, const TPreviewRequest& request);
    const TPreparedPages& Pages() const { return m_pages; }
    // The printer that F4 prints on (tests point it at a PDF file).
    QPrinter* Printer() const { return m_printer.get(); }
    int CurrentPage() const;
    int Zoom() const { return m_zoom; }

    void ShowPageNo(int panel, int pageNo);
    // Prints the page range (an invoice list taking its print number); error: the printer's failure.
    bool PrintRange(int from, int to, QString& error);

    int DragX = 0, DragY = 0;
    bool Dragging = false;
    bool MarginsShown = false;
    QString ReportTitle;

    // What a preview of its own sets before Open: the name its exports propose before the
    // "(YYYY-MM-DD)" (empty: the caption); the question asked (default No) before printing and the
    // message after it (empty: none); the pages first shown at the page width instead of 100 %.
    QString ExportName;
    QString PrintQuestion;
    QString PrintedMessage;
    bool OpenAtPageWidth = false;
    void SetStatusText(int panel, const QString& text);

    QFrame* Panel1 = nullptr;
    QToolButton* SpeedButtonSub = nullptr;
    QToolButton* SpeedButtonAdd = nullptr;
    QToolButton* SpeedButtonF9 = nullptr;
    QToolButton* btnPageWidth = nullptr;
    QToolButton* SpeedButtonF10 = nullptr;
    QToolButton* btnFirst = nullptr;
    QToolButton* SpeedButton6 = nullptr;
    QToolButton* SpeedButton7 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QToolButton* SpeedButtonF4 = nullptr;
    QToolButton* SpeedButtonF5 = nullptr;
    QToolButton* SpeedButtonF2 = nullptr;
    QToolButton* sbSave = nullptr;
    QToolButton* btnHelp = nullptr;
    QLineEdit* ePageNo = nullptr;
    QSpinBox* eFirstPage = nullptr;
    QSpinBox* eLastPage = nullptr;
    QLabel* lPaperSize = nullptr;
    QLabel* lPaper = nullptr;
    QPushButton* btnA4 = nullptr;
    QPushButton* ButtonExit = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QPrintPreviewWidget* QRPreview1 = nullptr;

    void btnFirstClick();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void SpeedButton7Click();
    void SpeedButtonAddClick();
    void SpeedButtonSubClick();
    void SpeedButtonF9Click();
    void btnPageWidthClick();
    void SpeedButtonF10Click();
    void SpeedButtonF4Click();
    void SpeedButtonF5Click();
    void SpeedButtonF2Click();
    void sbSaveClick();
    void btnA4Click();
    void btnHelpClick();
    QString StatusText(int panel) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
    void ePageNoEnter();
    void QRPreview1PageAvailable();
    void setZoom(int zoom);
    void gotoPage(int page);
    void paintRequested(QPrinter* printer);
    // A long report draws the pages near the current one; the others are laid out blank until the
    // view reaches them.
    void drawAroundCurrentPage();

    TPreparedPages m_pages;
    int m_drawnFrom = 1, m_drawnTo = 0;
    bool m_redrawQueued = false;
    QString m_reportName;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPrinter> m_previewPrinter;
    int m_zoom = 100;
    QList<QLabel*> m_panels;
};

} // namespace printing
