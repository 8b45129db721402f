/*
 * Opens a document from a list row in a second, modal window and brings the list up to date after
 * a save. A ReopenSource carries the row and, when made from a grid, the grid itself; a
 * ReopenMember describes the window and its rules. Reopen runs the steps in a fixed order:
 * ReopenAllowed, creation, SetupReopened, the member's fill, sizing, the modal run and finally
 * ReopenSource::refresh. The global TDBVarUnit::DocSaved tells it whether something was saved.
 */
#include "shared/reopen/reopener.h"

#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QWidget>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "shared/declarations.h"
#include "shared/launchers/querylauncher.h"

namespace shared {

ReopenSource ReopenSource::fromGrid(TDataGrid* grid)
{
    ReopenSource s;
    s.m_grid = grid;
    TQueryModel* query = grid ? grid->model() : nullptr;
    // Without an open list that has rows, the source keeps its grid but its row map stays empty.
    if (!query || !query->isOpen() || query->isEmpty())
        return s;
    // The focused row may lie outside the list: -1 becomes 0, and 7 in a list of 5 rows becomes 4.
    const int row = qBound(0, grid->focusedRow(), query->rowCount() - 1);
    for (int c = 0; c < query->fieldCount(); ++c)
        s.m_row.insert(query->fieldName(c), query->value(row, c));
    return s;
}

ReopenSource ReopenSource::fromRow(const QVariantMap& row)
{
    ReopenSource s;
    s.m_row = row;
    return s;
}

// A field list gives its values joined in the same order: "Flow_Year;Flow_Month" with 2024 and 3
// gives "2024;3", the form that refresh splits again.
QString ReopenSource::text(const QString& field) const
{
    if (!field.contains(QLatin1Char(';')))
        return RecordText(m_row, field).trimmed();
    QStringList parts;
    for (const QString& f : field.split(QLatin1Char(';')))
        parts << RecordText(m_row, f).trimmed();
    return parts.join(QLatin1Char(';'));
}

void ReopenSource::refresh(const QString& field, const QString& key) const
{
    // A source made by fromRow has no grid, so there is nothing to refresh.
    TQueryModel* query = m_grid ? m_grid->model() : nullptr;
    if (!query)
        return;
    query->close();
    if (!query->reload())
        return;
    // Several fields ("Flow_Year;Flow_Month") take as many keys, each matched.
    const QStringList fields = field.split(QLatin1Char(';'));
    const QStringList keys = key.split(QLatin1Char(';'));
    QList<int> cols;
    for (const QString& f : fields)
        cols << query->fieldIndex(f);
    // The list has been reloaded by now; only the move to the row is given up, for instance when
    // two fields come with the single key "2024".
    if (cols.contains(-1) || keys.size() != cols.size())
        return;
    for (int r = 0; r < query->rowCount(); ++r) {
        bool all = true;
        for (int i = 0; all && i < cols.size(); ++i)
            all = query->value(r, cols[i]).toString().trimmed() == keys[i];
        if (all) {
            m_grid->setFocusedCell(r, qMax(0, m_grid->focusedColumn()));
            return;
        }
    }
}

void DeclareReopener(const QString& name, ReopenDeclaration member)
{
    Declarations<ReopenDeclaration>::declare(name, std::move(member));
}

// Modes the member does not list fall back to '0', the browse mode of SetupReopened.
QChar ReopenModeOf(const ReopenMember& member, QChar mode)
{
    return member.modes.contains(mode) ? mode : QLatin1Char('0');
}

bool ReopenAllowed(const ReopenMember& member, const ReopenSource& source, QChar mode)
{
    if (!source.hasRow())
        return false;
    const QChar m = ReopenModeOf(member, mode);
    // "*" applies the own-data check in every mode, browsing included; otherwise only the listed
    // letters need it.
    if ((member.ownDataModes == QLatin1String("*") || member.ownDataModes.contains(m))
        && !TDBVarUnit::CheckOwnData(source.text(QStringLiteral("Input_Man"))))
        return false;
    if (!member.settledSaleField.isEmpty() && m == u'E' && SysPara.EditionNo == '4'
        && source.text(member.settledSaleField) == QStringLiteral("已结算")) {
        if (TMVarsMsg::AskWarning(QStringLiteral("警告！此单据已结算，确实要修改吗？")) != IDYES)
            return false;
        if (!TDBVarUnit::HasRight(QStringLiteral("W2")))
            return false;
    }
    if (member.allowed && !member.allowed(source, m))
        return false;
    // Both queries below take their values in this order, the current unit first and then the
    // document key.
    const QVariantList key = {TDBVarUnit::CurComUnit_ID, source.text(member.keyField)};
    if (!member.financeSql.isEmpty() && member.financeModes.contains(m) && SysPara.AccDefAmt == QLatin1String("Y")) {
        QString booked;
        // A state that could not be read opens nothing (the failure has been shown).
        if (!TMVarsSql::GetSqlValue(member.financeSql, key, booked))
            return false;
        // A nonzero amount refuses here, whereas the settled check below refuses on zero.
        if (TMVarsFormat::SafeStrToFloat(booked) != 0) {
            TMVarsMsg::ShowInfo(QStringLiteral("此单据已被财务结算，不能修改！"));
            return false;
        }
    }
    // Restriction codes are held silently: HasRight answers without a message.
    if (!member.settledSql.isEmpty() && member.settledModes.contains(m) && TDBVarUnit::HasRight(member.settledRight)) {
        QString owed;
        if (!TMVarsSql::GetSqlValue(member.settledSql, key, owed))
            return false;
        if (TMVarsFormat::SafeStrToFloat(owed) == 0) {
            TMVarsMsg::ShowWarning(QStringLiteral("帐已结清，不能修改！"));
            return false;
        }
    }
    return true;
}

// On a screen 1024 wide, ScreenWidthLess1 gives 1023 by 604; on other widths the fixed height is
// 490. WidthOnly keeps the window's own height, and None keeps its whole size.
QSize ReopenSize(ReopenMember::Size rule, const QSize& own)
{
    const int screen = LauncherScreenWidth();
    const int height = screen == 1024 ? 604 : 490;
    switch (rule) {
    case ReopenMember::Size::ScreenWidth:
        return {screen, height};
    case ReopenMember::Size::ScreenWidthLess1:
        return {screen - 1, height};
    case ReopenMember::Size::WidthOnly:
        return {screen - 1, own.height()};
    case ReopenMember::Size::None:
        break;
    }
    return own;
}

namespace {

// The window may refuse the column as a cell to stand on (browse refuses every cell); the column is
// made current without asking it.
void MakeLineKeyCurrent(QTableWidget* grid, const QString& title)
{
    // Line grids carry their titles in row 0.
    int column = 0;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (GridCell(grid, c, 0).trimmed() == title) {
            column = c;
            break;
        }
    // Row 0 holds titles, so with no current row the first line, row 1, is taken; a grid with
    // titles only stays at row 0.
    const int row = qMax(grid->currentRow(), grid->rowCount() > 1 ? 1 : 0);
    // With its signals blocked, the selection model moves the current index without the window's
    // handlers running.
    const QSignalBlocker quiet(grid->selectionModel());
    grid->selectionModel()->setCurrentIndex(grid->model()->index(row, column), QItemSelectionModel::NoUpdate);
}

} // namespace

// Common settings come first, so the mode branches can override them, as when rowButtons shows a
// button that hidden has just hidden. A listed mode other than 'E' and '0' gets the common
// settings alone.
void SetupReopened(const ReopenMember& member, OpenedWindow& form, QChar m)
{
    form.setField(member.modeField.toLatin1().constData(), QVariant::fromValue(m));
    for (const QString& name : member.hidden)
        form.hide(name);
    for (const QString& name : member.printButtons)
        form.enable(name);
    form.setField("CloseAfterSave", true);
    if (auto* grid = qobject_cast<QTableWidget*>(form.control(member.grid)))
        MakeLineKeyCurrent(grid, member.lineKeyTitle);
    if (m == u'E') {
        form.widget()->setWindowTitle(member.modifyCaption);
        form.enable(QStringLiteral("btnOK"));
        for (const QString& name : member.modifyEnabled)
            form.enable(name);
        for (const QString& name : member.rowButtons) {
            form.show(name);
            form.enable(name);
        }
        TMVarsForms::EnableControls(form.widget(), false, 0);
    } else if (m == u'0') {
        form.widget()->setWindowTitle(member.browseCaption);
        form.enable(member.grid);
        for (const QString& name : member.browseHidden)
            form.hide(name);
        if (!member.remark.isEmpty())
            form.disable(member.remark);
    }
}

void Reopen(const ReopenMember& member, const ReopenSource& source, QChar mode)
{
    // Cleared before the checks, so a flag left over from an earlier save cannot cause a refresh
    // after this window.
    if (member.clearDocSaved)
        TDBVarUnit::DocSaved = false;
    if (!ReopenAllowed(member, source, mode))
        return;
    const QChar m = ReopenModeOf(member, mode);
    QString number = source.text(member.keyField);

    OpenedWindow form = OpenedWindow::create(member.formClass, QString(), nullptr);
    if (!form)
        return;
    SetupReopened(member, form, m);

    if (member.fill && !member.fill(form, source, m)) {
        form.free();
        return;
    }
    // Done after the fill, so SetupReopened and fill still work with the original letter while the
    // shown window runs as 'E'.
    if (member.asModifyModes.contains(m))
        form.setField(member.modeField.toLatin1().constData(), QVariant::fromValue(QChar(u'E')));
    form.widget()->resize(ReopenSize(member.size, form.widget()->size()));
    // The window clears its inputs once it has saved; the number it saved is the last one it held.
    QMetaObject::Connection tracking;
    // Tracking starts after the fill, with the row's own number as the starting value. Blank texts
    // are skipped, so clearing the input does not lose the number.
    if (auto* edit = qobject_cast<QLineEdit*>(member.numberControl.isEmpty() ? nullptr : form.control(member.numberControl)))
        tracking = QObject::connect(edit, &QLineEdit::textChanged, [&number](const QString& t) {
            if (!t.trimmed().isEmpty())
                number = t.trimmed();
        });
    form.showModal();
    // The handler holds a reference to the local number, so it is disconnected before the window
    // is freed.
    QObject::disconnect(tracking);
    form.free();
    // The tracked number, not the row's old one, finds the row, because the document may have been
    // saved under a new number.
    if (TDBVarUnit::DocSaved)
        source.refresh(member.keyField, number);
}

} // namespace shared
