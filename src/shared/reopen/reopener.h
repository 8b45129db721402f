#pragma once
// Reopening a saved document in its entry window: the steps every reopener shares, driven by a
// member declaration. The caller's dataset (a query grid positioned on a row of the document, or
// a single row) gives the document; the member's refusals run before any window exists; the window
// is made by class name through the form registry, set up for the mode, filled by the member,
// sized, shown modally and freed; after a save the caller's query is read again and positioned on
// the document.
//
// Each library declares its reopeners (DeclareReopener) in its registerX(); shared keeps only the
// steps and the facts' shape.
//
// Mode letters: '0' browse, 'E' modify, 'V' audit, 'F' special items, 'C' price adjustment,
// 'Q' collect debt, '1' take into stock. A letter the member does not handle browses.

#include <QChar>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "shared/launchers/openedwindow.h"

class TDataGrid;

namespace shared {

// The caller's dataset: its current row, and the query read again after a save.
class ReopenSource {
public:
    // The focused row of a query grid.
    static ReopenSource fromGrid(TDataGrid* grid);
    // One row that no query stands behind (nothing to refresh).
    static ReopenSource fromRow(const QVariantMap& row);

    bool hasRow() const { return !m_row.isEmpty(); }
    const QVariantMap& row() const { return m_row; }
    // A field of the row as text (name compared without case), trimmed; several fields
    // ("Flow_Year;Flow_Month") give their texts joined by ';'.
    QString text(const QString& field) const;
    // Reads the query again and focuses the first row whose field equals key (several fields: each
    // equals its part of the key).
    void refresh(const QString& field, const QString& key) const;

private:
    QPointer<TDataGrid> m_grid;
    QVariantMap m_row;
};

struct ReopenMember {
    QString formClass;   // "TInDent_F"
    QString keyField;    // the document number in the caller's rows ("InDent_No"; "Flow_Year;Flow_Month")
    QString modes;       // the letters handled besides browse ("E", "EVFC")
    QString ownDataModes;  // modes under the own-data rule; "*" every mode

    // ---- refusals before any window (step 3), each only in its modes ----
    // Repair edition, modify: a settled document ("已结算" in settledSaleField) is asked about
    // and then needs right W2.
    QString settledSaleField;
    // Finance-settled test (AccDefAmt "Y"): the sum finance booked; values bound: unit, number.
    QString financeSql;
    QString financeModes = QStringLiteral("EF");
    // Settled-account test while the operator holds the restriction code: the outstanding amount
    // of the first row (bound: unit, number); 0 or no row refuses.
    QString settledRight;
    QString settledSql;
    QString settledModes = QStringLiteral("EF");
    // The member's further refusals (after the ones above); false stops with its own message.
    std::function<bool(const ReopenSource& source, QChar mode)> allowed;

    // ---- the window ----
    QString modeField = QStringLiteral("OpenMode");
    // Modes set up by the member and then saved as a modification (OpenMode becomes 'E').
    QString asModifyModes = QStringLiteral("FCQ");
    QStringList hidden;      // hidden whatever the mode (btnAdd, btnInsert, btnDelete, query buttons, pOprHint, ...)
    QStringList printButtons;  // enabled whatever the mode
    QString modifyCaption;   // "修改订单"
    QStringList modifyEnabled;  // besides btnOK (btnLoc, btnTax, ...)
    QString browseCaption;   // "浏览订单"
    // Shown and enabled in modify; hidden in browse (a window without row commands or help names none).
    QStringList rowButtons{QStringLiteral("btnInsert"), QStringLiteral("btnDelete")};
    QStringList browseHidden{QStringLiteral("btnOK"), QStringLiteral("btnCancel"), QStringLiteral("btnHelp"),
                             QStringLiteral("btnLoc")};
    QString grid = QStringLiteral("StringGrid1");
    // The title of the grid's line-key column, made the grid's current column (column 0 when the
    // grid has no such column).
    QString lineKeyTitle = QStringLiteral("序号");
    QString remark = QStringLiteral("eRemark");  // empty: the window has none
    // The edit holding the document number: a modification may renumber the document, and the
    // caller is then found again on the number saved.
    QString numberControl;
    // The rest of the set-up and the filling (header, lines, rights, totals), with the mode as
    // handled ('0' for browse). False: the line query failed, nothing is shown.
    std::function<bool(OpenedWindow& form, const ReopenSource& source, QChar mode)> fill;

    enum class Size { ScreenWidth, ScreenWidthLess1, WidthOnly, None };
    Size size = Size::ScreenWidthLess1;
    bool clearDocSaved = false;  // DocSaved cleared before the window is made
};

// A reopener's facts for the caller's row (the captions may name the row's document kind).
using ReopenDeclaration = std::function<ReopenMember(const ReopenSource& source)>;
// Declared under the reopener's routine name ("ReopenOutMemo") by the member's library.
void DeclareReopener(const QString& name, ReopenDeclaration member);

// The mode a member handles for a letter: the letter itself, or '0' (browse).
QChar ReopenModeOf(const ReopenMember& member, QChar mode);

// The refusals of the member for the mode (messages shown); true: the window may be made.
bool ReopenAllowed(const ReopenMember& member, const ReopenSource& source, QChar mode);

// The window's set-up for the mode as handled (ReopenModeOf), before the member's fill: mode field,
// hidden and print buttons, CloseAfterSave, the line-key column current, then modify ('E': caption, Save and the member's
// buttons, row buttons, tag-0 inputs) or browse ('0': caption, grid for scrolling, Save, Cancel,
// Help and Loc hidden, remark disabled).
void SetupReopened(const ReopenMember& member, OpenedWindow& form, QChar mode);

// The common steps; returns once the modal window is closed (or nothing was opened).
void Reopen(const ReopenMember& member, const ReopenSource& source, QChar mode);

// The window size of the size rule on the current screen (height 604 on a 1024 wide screen, else
// 490); a dimension the rule leaves alone is the window's own.
QSize ReopenSize(ReopenMember::Size rule, const QSize& own);

} // namespace shared
