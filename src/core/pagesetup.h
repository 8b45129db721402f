#pragma once
// The page a printable layout is laid out on, and the preview request built from it. The print
// engine of the printing library takes TPageSetup as its page model and implements TPrintEngine;
// the core adapts the page to the paper the caller asks for and hands it to the preview window.

#include <QString>

// Paper sizes by their numbers in the layouts' files (1 Letter ... 27 Custom).
namespace paper {
constexpr int A3 = 8;
constexpr int A4 = 9;
constexpr int A5 = 11;
constexpr int B5 = 13;
constexpr int Custom = 27;
} // namespace paper

struct TPageSetup {
    int PaperSize = paper::A4;
    double WidthMm = 210;   // the page as it prints: with landscape, the long side
    double LengthMm = 297;
    bool Landscape = false;
    double LeftMarginMm = 10;
    double TopMarginMm = 10;
    double RightMarginMm = 10;
    double BottomMarginMm = 10;
    double Scale = 1.0;     // of the whole layout

    // A new paper of the standard sizes, keeping the orientation.
    void SetPaper(int size);
    bool operator==(const TPageSetup&) const = default;
};

// Adapts a page to the paper code a layout is previewed with ("C22" a 220 x 140 mm sheet, "A4",
// "A3", "B5"): a layout designed for another of these sizes moves to the new paper and is scaled;
// any other code, or a layout designed for another size, is left as it is.
void AdaptPaper(TPageSetup& page, const QString& paperCode);

class TPrintEngine {
public:
    virtual ~TPrintEngine() = default;
    virtual QString Title() const = 0;
    virtual TPageSetup& Page() = 0;
};

// What the preview window shows besides the pages.
struct TPreviewRequest {
    QString Caption;          // window caption: the engine's title
    QString ReportTitle;      // TPreview_F.ReportTitle (plain window only)
    QString PaperSizeText;    // lPaperSize
    QString PaperText;        // lPaper
    bool ShowA4 = false;      // btnA4
    bool ShowHelp = false;    // btnHelp
    bool Mdi = false;         // maximised MDI child; else a modeless window filling its parent
    TPageSetup Page;          // the page after adaptation
};
