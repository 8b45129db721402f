#pragma once
// DocLineGrid: the line grid of a document window, owned by TDocEntryForm. It holds the member's
// columns by role and does what the grid does on its own: cells by role, the cell cursor and the
// in-place edit, the key filter and the Enter chain per role, the goods and warehouse look-ups of
// a row, the loaded lines, the column widths ("ACol.ini") and the receive-mode columns.
//
// Where a member may change a step, the step stays a virtual of the form (CellSelectable,
// KeyAccepted, CellEnter, LineEnter, PickGoodsForRow, GridKeyUp, GridDoubleClick, RecalcTotals,
// LowestPrice, LineFilled ...): the grid calls the form's, and the form's default calls back here.

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "core/form/fault.h"
#include "shared/docentry/docline.h"
#include "shared/docentry/gridtyping.h"

class PickedRow;
class QKeyEvent;
class QTableWidget;
class QWidget;

namespace shared {

class TDocEntryForm;

enum class CellAlign { Left, Right, Centre };

// One grid column of a member, in grid order (column 0, the row numbers, is the grid's).
struct LineColumn {
    LineColumn(LineRole role, const QString& caption, const QString& iniKey, const QString& field,
               CellAlign align = CellAlign::Left, const QColor& color = Qt::black, std::function<bool()> shown = {})
        : role(role), caption(caption), iniKey(iniKey), field(field), align(align), color(color), shown(std::move(shown))
    {
    }
    LineRole role;
    QString caption;
    QString iniKey;                      // "ACol.ini" key ("iNum"); empty: width never stored
    QString field;                       // the column of the member's line view that fills it
    CellAlign align = CellAlign::Left;
    QColor color = Qt::black;
    std::function<bool()> shown;         // empty: always shown; otherwise at set-up
};

// A typed number in a quantity or price cell, in the format the loaded lines and the totals show
// (quantities as TMVarsFormat::FormatNum, prices as money without separators); the text as typed
// when it is no number or zero (a zero's blank form would change what the checks see).
QString TypedNumberText(LineRole role, const QString& text);

class DocLineGrid {
public:
    explicit DocLineGrid(TDocEntryForm& form) : f(form) {}

    // The grid "StringGrid1" of rows rows over the columns, on the form: key events go to the
    // form's filter, the cursor passes over cells the form's CellSelectable refuses, a number
    // typed into a cell takes its column's format once left.
    QTableWidget* create(const QList<LineColumn>& columns, int rows);
    const QList<LineColumn>& columns() const { return m_columns; }

    // ---- cells by role ----
    // Column index of a role; -1 when the member has no such column.
    int col(LineRole role) const { return m_colOf.value(static_cast<int>(role), -1); }
    QString cell(LineRole role, int row) const;
    void setCell(LineRole role, int row, const QString& text);
    LineRole roleOf(int column) const;
    bool isShown(LineRole role) const;
    DocLine lineAt(int row) const;
    DocLines ReadLines() const;
    void WriteLines(const DocLines& lines);
    // The lines of the member's line query; false when it failed (nothing shown).
    bool Load(const QString& sql, const QVariantList& values);

    // ---- layout ----
    // Cleared to rows rows; each column hidden, sized and aligned as declared.
    void SetupColumns(int rows);
    // Rows numbered, cells coloured, the stored widths, the cursor on the first cell.
    void FinishSetup();
    void applyCellLook(int fromRow);
    QString ColumnWidthFile() const;
    void SaveColumnWidths();
    void LoadColumnWidths();
    void SetupReceiveColumns();

    // ---- cursor ----
    void setCurrent(LineRole role, int row);
    void moveRight();
    void GoFirstCell();
    bool CellEditing() const;
    // The current cell is edited in place: the keys typed go after its text.
    void editCellInPlace();
    // The current cell and its text, to tell whether a command acted on it.
    QVariantList cellSnapshot() const;

    // ---- keys and Enter (the form's defaults) ----
    bool KeyPress(QKeyEvent* event);
    bool KeyAccepted(int col, int row, QChar key, const QString& text) const;
    void KeyUp(QKeyEvent* event);
    void DoubleClick();
    void Enter(LineRole role, int row);
    void NextLineRow();

    // ---- goods and warehouses of a row ----
    void PickGoodsForRow();
    void FillFromGoodsPicker(const PickedRow& picked, LineRole next);
    // Goods fields (V_aMaterial names) into a line: codes, names, header tax, price when empty.
    void FillGoods(int row, const QVariantMap& goods);
    static QVariantMap ReadGoods(const QString& where, const QVariantList& values);
    void FillDefaultStore();
    void PickStoreForRow();
    void LookupByCode();
    void updateStock(int row);
    void RefreshLowestPrices();

    // ---- receive mode ----
    void FillThisNum(bool all);
    std::optional<Fault> ReceiveFault();

private:
    void ReceiveEnter(LineRole role, int row);
    void fillValidFromCreate(int row);
    void connectCursor();

    TDocEntryForm& f;
    QTableWidget* g = nullptr;
    QList<LineColumn> m_columns;
    QHash<int, int> m_colOf;  // role -> grid column
    bool m_guard = false;     // a cell change made by the grid itself
    int m_lastRow = 1;
    int m_lastCol = 1;
    // The family's typed-cell editing, on the form's CellSelectable, KeyAccepted and CellEnter.
    std::unique_ptr<GridTyping> m_typing;
};

} // namespace shared
