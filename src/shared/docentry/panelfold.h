#pragma once
// Folding a tall stack of labelled fields into side-by-side bands, so that a document's header and
// bottom panels stay a few rows high and the line grid keeps the window's height.
//
// A stack is the columns [firstCol, firstCol + width) of a grid layout in which every row is one
// field (label, control, its name or button), as FormBuilder lays them out. Folding places the
// rows in bands of `rows` rows, band after band to the right; the rows whose controls are shown
// come first, so that fields hidden by the parameters leave no gaps. Items right of the stack move
// right by the bands added; an item that reaches across the stack's right edge (or a book of pages
// as wide as the stack) goes below the bands, over the full width; items left of the stack stay.

class QGridLayout;

namespace shared {

// Returns the number of bands (1: nothing moved).
int FoldFieldRows(QGridLayout* grid, int firstCol, int width, int rows);

// The number of the stack's rows that show a control.
int ShownFieldRows(QGridLayout* grid, int firstCol, int width);

} // namespace shared
