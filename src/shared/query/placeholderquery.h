#pragma once
// A query window whose subsystem has not built it yet: a member of the query base over the
// window's view (or its table, or no rows where neither exists), registered under the real class
// name, with the grids and controls its openers and callers touch. Each window is one row of a
// table (PlaceholderQueries); a subsystem that builds the window registers its own factory, which
// replaces the placeholder's.
//
// It shows the user its menu caption, that its module is not installed and 返回, over the query
// controls and grids, which stay for its callers.
//
// It keeps a record of what was done to it (calls()): "layout:<grid>" when a grid's layout was
// loaded, "query:<caption>" for each query with the caption it ran under, "btnOK" for each click
// of its query button and "ApplyColumnVisibility".

#include <QString>
#include <QStringList>

#include "shared/query/tqueryform.h"

namespace shared {

// The hand-back button of a window that document windows bring papers in through.
struct PlaceholderHandBack {
    QString button;     // btnGetInfor, btnGetCarInfor
    QString caption;    // "信息回带&G"
    QString keyField;   // the paper's number column
};

struct PlaceholderQuery {
    QString formClass;        // "TInDentQry_F"
    QStringList sources;      // the view, then fall-backs (a table); the first that exists is read
    int grids = 1;            // dxDBGrid1 ... dxDBGridN
    QStringList controls;     // buttons (btn…/Btn…), menu items (N…; N<digits> a separator), panels (p…)
    bool warnPanel = false;   // pWarn with eMaxDays, btnOK, lBirth_Cal and eBirth_Cal
    PlaceholderHandBack handBack;
};

class TQueryPlaceholder : public TQueryForm {
    Q_OBJECT
public:
    TQueryPlaceholder(const PlaceholderQuery& row, QWidget* parent = nullptr);

    const PlaceholderQuery& row() const { return m_row; }
    QStringList calls() const { return m_calls; }
    void ApplyColumnVisibility() override;

protected:
    SqlTerm FixedFilters() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addControl(const QString& name);
    void clickQuery();
    // The user sees the caption, the note and 返回; the query's controls lie under them.
    void coverControls();

    PlaceholderQuery m_row;
    mutable QStringList m_calls;
};

// A row: grids dxDBGrid1 .. N and the controls named.
PlaceholderQuery PlaceholderRow(const char* formClass, QStringList sources, int grids = 1, QStringList controls = {});
PlaceholderQuery WithWarnPanel(PlaceholderQuery row);
PlaceholderQuery WithHandBack(PlaceholderQuery row, const char* button, const QString& caption, const char* keyField);

// The windows stood in for, by class name: those whose library is not built yet.
const QList<PlaceholderQuery>& PlaceholderQueries();
// Registers a placeholder for every listed class that has no factory yet.
void registerPlaceholderQueries();

} // namespace shared
