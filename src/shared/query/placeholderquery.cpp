/*
 * Builds working query windows from table rows for classes that have no factory. The constructor
 * probes the database for the row's first readable source, adds the row's grids and controls, runs
 * FormCreate and then moves everything under a cover. The overrides, the event filter and the
 * query button append to one record, m_calls, which callers read through calls().
 * registerPlaceholderQueries hands the listed rows to the form registry as factories.
 */
#include "shared/query/placeholderquery.h"

#include <QAction>
#include <QComboBox>
#include <QDynamicPropertyChangeEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QSplitter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/grid/tdatagrid.h"
#include "core/placeholderform.h"
#include "core/tmvars_sql.h"

namespace shared {

namespace {

// The first source of the row that the database holds, read through a statement that returns no
// rows; the unit filter applies when it has a ComUnit_ID column.
QueryDeclaration placeholderDeclaration(const PlaceholderQuery& row)
{
    QueryDeclaration d;
    d.formName = row.formClass;
    d.ownRecords = {};
    d.unitFilter = false;
    // The fallback yields no rows, and conditions appended with "and" cannot bring any back. It
    // stays in force when MVars is null or no source can be read.
    d.baseSql = QStringLiteral(" select ComUnit_ID from cComUnit where 1=0 ");
    if (!MVars)
        return d;
    const QSqlDatabase db = TMVarsSql::Connection();
    // Sources are tried in order and the first whose probe runs wins: for TQryFixPrize_F the table
    // bCarSubFix is read only when V_bCarSubFix fails.
    for (const QString& source : row.sources) {
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("select * from ") + source + QStringLiteral(" where 1=0"))) {
            probe.finish();
            continue;
        }
        // The record is read before finish() releases the statement. QSqlRecord::indexOf ignores
        // case, so a database that reports names in upper case matches too.
        d.unitFilter = probe.record().indexOf(QStringLiteral("ComUnit_ID")) >= 0;
        probe.finish();
        // "where 1=1" lets every later filter be appended as " and ...", without asking whether it
        // is the first.
        d.baseSql = QStringLiteral(" select * from ") + source + QStringLiteral(" where 1=1 ");
        break;
    }
    return d;
}

} // namespace

// The order matters: controls exist before FormCreate runs, the event filter goes on the grids
// that exist after it, and the cover comes last because it takes whatever the layout holds by
// then.
TQueryPlaceholder::TQueryPlaceholder(const PlaceholderQuery& row, QWidget* parent)
    : TQueryForm(placeholderDeclaration(row), parent), m_row(row)
{
    setProperty("formClass", row.formClass);
    if (row.warnPanel) {
        auto* pWarn = new QFrame(this);
        pWarn->setObjectName(QStringLiteral("pWarn"));
        auto* box = new QHBoxLayout(pWarn);
        auto* days = new QSpinBox(pWarn);
        days->setObjectName(QStringLiteral("eMaxDays"));
        days->setRange(0, 99999);
        auto* calendarLabel = new QLabel(QStringLiteral("生日历法"), pWarn);
        calendarLabel->setObjectName(QStringLiteral("lBirth_Cal"));
        auto* calendar = new QComboBox(pWarn);
        calendar->setObjectName(QStringLiteral("eBirth_Cal"));
        calendar->addItems({QStringLiteral("阳历"), QStringLiteral("阴历")});
        auto* ok = new QPushButton(QStringLiteral("查询&Q"), pWarn);
        ok->setObjectName(QStringLiteral("btnOK"));
        connect(ok, &QPushButton::clicked, this, &TQueryPlaceholder::clickQuery);
        box->addWidget(days);
        box->addWidget(calendarLabel);
        box->addWidget(calendar);
        box->addWidget(ok);
        box->addStretch(1);
        // Label and calendar are hidden on their own as well as with the panel, so showing pWarn
        // reveals only the day count and the button.
        calendarLabel->hide();
        calendar->hide();
        // The cast relies on the base having set a QVBoxLayout; index 0 puts the panel above the
        // base's controls.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, pWarn);
        pWarn->hide();
    }
    // Starts at 2, so a row with one grid adds nothing. With grids = 3, EnableDocumentLines
    // receives dxDBGrid2, and dxDBGrid3 joins the splitter named splitGrids; without that splitter
    // it is skipped silently.
    for (int g = 2; g <= row.grids; ++g) {
        const QString name = QStringLiteral("dxDBGrid") + QString::number(g);
        if (g == 2) {
            EnableDocumentLines(name);
        } else if (auto* split = findChild<QSplitter*>(QStringLiteral("splitGrids"))) {
            split->addWidget(new TDataGrid(name, this));
        }
    }
    for (const QString& name : row.controls)
        addControl(name);
    if (!row.handBack.button.isEmpty())
        EnableBringBack(row.handBack.caption, row.handBack.keyField, row.handBack.button, QStringLiteral("Input_Man"))
            ->hide();  // shown by the document window that picks a paper
    FormCreate();
    for (TDataGrid* grid : findChildren<TDataGrid*>())
        grid->installEventFilter(this);
    coverControls();
}

// Moves the items of the window's layout into a new content widget, keeping order, margins and
// spacing, and hands that widget to the cover. addControl puts panels into layout(), so it has to
// run before this.
void TQueryPlaceholder::coverControls()
{
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("pPlaceholderControls"));
    auto* rows = new QVBoxLayout(content);
    QLayout* built = layout();
    rows->setContentsMargins(built->contentsMargins());
    rows->setSpacing(built->spacing());
    auto* box = qobject_cast<QBoxLayout*>(built);
    while (built->count() > 0) {
        // Read before takeAt, which removes item 0 and shifts the next item, with its own stretch,
        // into that place.
        const int stretch = box ? box->stretch(0) : 0;
        QLayoutItem* item = built->takeAt(0);
        if (QWidget* w = item->widget()) {
            // addWidget reparents the widget and wraps it in an item of its own, so the item taken
            // from the old layout has no owner left and is deleted.
            rows->addWidget(w, stretch);
            delete item;
        } else {
            rows->addItem(item);
        }
    }
    // A widget holds one layout at a time, so the emptied one must go before another can be set on
    // the window.
    delete built;
    TPlaceholderForm::Cover(this, content);
}

// Chooses the kind of control by the name's prefix; a name that fits no branch adds nothing.
void TQueryPlaceholder::addControl(const QString& name)
{
    // A name already present is left alone, such as btnOK when the warning panel has created it.
    if (findChild<QObject*>(name))
        return;
    // "N12" is a separator, while "N12a" or "NPrint" becomes a menu entry with its name as
    // caption.
    static const QRegularExpression separator(QStringLiteral("^N\\d+$"));
    if (name.startsWith(QLatin1String("btn"), Qt::CaseInsensitive)) {
        if (name == QLatin1String("btnOK"))
            addCommand(name, QStringLiteral("查询&Q"), [this] { clickQuery(); });
        else
            addCommand(name, name, [this] { TPlaceholderForm::ShowNotInstalled(windowTitle()); });
    } else if (name.startsWith(QLatin1Char('N'))) {
        const bool isSeparator = separator.match(name).hasMatch();
        QAction* a = isSeparator ? gridMenu()->addSeparator() : gridMenu()->addAction(name);
        a->setObjectName(name);
        // Its routine is the missing window's: it says so.
        if (!isSeparator)
            connect(a, &QAction::triggered, this, [this] { TPlaceholderForm::ShowNotInstalled(windowTitle()); });
    } else if (name.startsWith(QLatin1Char('p')) || name.startsWith(QLatin1String("Panel"))) {
        auto* panel = new QFrame(this);
        panel->setObjectName(name);
        layout()->addWidget(panel);
    }
}

void TQueryPlaceholder::clickQuery()
{
    // Recorded before RunQuery, so "btnOK" precedes the entries that the query itself adds.
    m_calls << QStringLiteral("btnOK");
    RunQuery();
}

void TQueryPlaceholder::ApplyColumnVisibility() { m_calls << QStringLiteral("ApplyColumnVisibility"); }

// Adds no filter; the override serves as a hook that notes the caption at the moment of the call.
// It is const, which is why m_calls is mutable.
SqlTerm TQueryPlaceholder::FixedFilters() const
{
    m_calls << QStringLiteral("query:") + windowTitle();
    return {};
}

// Qt sends this event when a dynamic property is set. It is only noted and still goes on to the
// base, so nothing is swallowed.
bool TQueryPlaceholder::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::DynamicPropertyChange && qobject_cast<TDataGrid*>(watched)
        && static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() == "layoutFile")
        m_calls << QStringLiteral("layout:") + watched->objectName();
    return TQueryForm::eventFilter(watched, event);
}

PlaceholderQuery PlaceholderRow(const char* formClass, QStringList sources, int grids, QStringList controls)
{
    PlaceholderQuery r;
    r.formClass = QString::fromLatin1(formClass);
    r.sources = std::move(sources);
    r.grids = grids;
    r.controls = std::move(controls);
    return r;
}

PlaceholderQuery WithWarnPanel(PlaceholderQuery row)
{
    row.warnPanel = true;
    return row;
}

// A non-empty button name is what makes the constructor create the hand-back button.
PlaceholderQuery WithHandBack(PlaceholderQuery row, const char* button, const QString& caption, const char* keyField)
{
    row.handBack = {QString::fromLatin1(button), caption, QString::fromLatin1(keyField)};
    return row;
}

const QList<PlaceholderQuery>& PlaceholderQueries()
{
    const auto p = [](const char* cls, QStringList sources, int grids = 1, QStringList controls = {}) {
        return PlaceholderRow(cls, std::move(sources), grids, std::move(controls));
    };
    // The windows whose library is not built yet; a library that builds one registers its factory and
    // takes its row out of this list.
    static const QList<PlaceholderQuery> rows{
        p("TQryFixPrize_F", {"V_bCarSubFix", "bCarSubFix"}),
    };
    return rows;
}

void registerPlaceholderQueries()
{
    // A class that already has a factory keeps it. The lambda copies the row, so the factory does
    // not depend on the list.
    for (const PlaceholderQuery& row : PlaceholderQueries())
        if (!FormRegistry::hasForm(row.formClass))
            FormRegistry::registerForm(row.formClass, [row](QWidget* owner) { return new TQueryPlaceholder(row, owner); });
}

} // namespace shared
