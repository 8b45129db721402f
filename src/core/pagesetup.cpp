/*
 * Moves a page to another paper: AdaptPaper looks for a rule that matches the requested code and
 * the current paper, then SetPaper changes the size and the rule's factor changes the scale.
 */
#include "core/pagesetup.h"

#include <utility>

namespace {

struct PaperDims {
    int size;
    double width, length;  // portrait
};
const PaperDims kPaperDims[] = {
    {paper::A3, 297, 420}, {paper::A4, 210, 297}, {paper::A5, 148, 210}, {paper::B5, 182, 257}, {paper::Custom, 220, 140}};

struct PaperRule {
    const char* code;
    int designed;
    int target;
    double scaleBy;
};
// Tried in this order, each against the paper as it is at that moment.
const PaperRule kPaperRules[] = {
    {"C22", paper::A3, paper::Custom, 220.0 / 140.0}, {"C22", paper::A4, paper::Custom, 220.0 / 140.0},
    {"C22", paper::B5, paper::Custom, 257.0 / 220.0}, {"A4", paper::A3, paper::A4, 210.0 / 297.0},
    {"A4", paper::B5, paper::A4, 257.0 / 220.0},      {"A3", paper::A4, paper::A3, 297.0 / 210.0},
    {"A3", paper::B5, paper::A3, 257.0 / 156.0},      {"B5", paper::A4, paper::B5, 220.0 / 257.0},
    {"B5", paper::A3, paper::B5, 156.0 / 257.0},
};

} // namespace

void TPageSetup::SetPaper(int size)
{
    PaperSize = size;
    for (const PaperDims& d : kPaperDims) {
        if (d.size == size) {
            WidthMm = d.width;
            LengthMm = d.length;
            // The table gives A4 as 210 x 297, so in landscape it becomes 297 x 210.
            if (Landscape)
                std::swap(WidthMm, LengthMm);
            return;
        }
    }
}

void AdaptPaper(TPageSetup& page, const QString& paperCode)
{
    for (const PaperRule& r : kPaperRules) {
        // No rule's target is a designed paper of the same code, so at most one rule applies per
        // call. An A3 page with code "A4" and scale 1.0 ends at 210 / 297, about 0.71.
        if (paperCode == QLatin1String(r.code) && page.PaperSize == r.designed) {
            page.SetPaper(r.target);
            page.Scale *= r.scaleBy;
        }
    }
}
