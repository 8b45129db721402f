/*
 * Shows a query model as a flat table or, when a group field is set, as a tree of groups, with a
 * summary strip below. The list m_columns holds the layout in display order: applyColumns() pushes
 * it into the header, and captureHeader() reads the operator's dragging back. A list index is not
 * a model column; modelColumn() and columnIndex() translate between them by field name. The tree
 * is a copy whose cells remember their flat row and column, so its selection and clicks are passed
 * to the table, which holds the focused cell in both views.
 */
#include "core/grid/tdatagrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/grid/tquerymodel.h"
#include "core/tmvars_format.h"

// The strip under the rows: each footer summary drawn under its column, following the header's
// section positions as the view scrolls or columns move.
class TGridFooter : public QWidget {
public:
    explicit TGridFooter(TDataGrid* grid) : QWidget(grid), m_grid(grid)
    {
        setObjectName(QStringLiteral("footer"));
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().window());
        QHeaderView* h = m_grid->view()->horizontalHeader();
        // Where the rows' viewport begins, in the strip's own coordinates; section positions are
        // counted from there.
        const int offset = m_grid->view()->viewport()->mapTo(m_grid, QPoint(0, 0)).x() - x();
        for (int i = 0; i < m_grid->columnCount(); ++i) {
            const int mc = m_grid->modelColumn(i);
            if (mc < 0 || h->isSectionHidden(mc) || m_grid->column(i).footer == TDataGrid::NoSummary)
                continue;
            const QRect r(offset + h->sectionViewportPosition(mc), 2, h->sectionSize(mc), height() - 4);
            p.setPen(palette().mid().color());
            p.drawRect(r.adjusted(0, 0, -1, -1));
            p.setPen(palette().text().color());
            p.drawText(r.adjusted(2, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, m_grid->footerText(i));
        }
    }

private:
    TDataGrid* m_grid;
};

namespace {

// Column colours (locked columns, the operator's grid colour) painted behind the cell text.
class ColumnColorDelegate : public QStyledItemDelegate {
public:
    ColumnColorDelegate(TDataGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const TQueryModel* m = m_grid->model();
        // The index carries a model column, while colours are kept per list column, so the field
        // name links the two.
        const int c = m_grid->columnIndex(m->fieldName(index.column()));
        if (c < 0)
            return;
        const QColor color = m_grid->column(c).color;
        if (color.isValid())
            option->backgroundBrush = color;
        const QColor text = m_grid->cellTextColor(index.row(), index.column());
        if (text.isValid())
            option->palette.setColor(QPalette::Text, text);
    }

private:
    TDataGrid* m_grid;
};

// Where a grouped row's cell comes from: its row and column in the query.
constexpr int kFlatRowRole = Qt::UserRole + 1;
constexpr int kFlatColumnRole = Qt::UserRole + 2;

}  // namespace

TDataGrid::TDataGrid(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
    setToolTip(QString());
    m_ownModel = new TQueryModel(this);
    m_ownModel->setObjectName(name + QStringLiteral("_Query"));

    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("view"));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setWordWrap(false);
    m_view->setCornerButtonEnabled(false);
    // Every row has the same height and nothing measures the contents: a paint touches only the
    // rows in sight, however many rows are loaded.
    QHeaderView* vh = m_view->verticalHeader();
    vh->setSectionResizeMode(QHeaderView::Fixed);
    vh->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    vh->setMinimumSectionSize(8);
    vh->hide();
    QHeaderView* hh = m_view->horizontalHeader();
    hh->setSectionResizeMode(QHeaderView::Interactive);
    hh->setSectionsMovable(true);
    hh->setHighlightSections(false);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setItemDelegate(new ColumnColorDelegate(this));

    m_groupModel = new QStandardItemModel(this);
    m_groupView = new QTreeView(this);
    m_groupView->setObjectName(QStringLiteral("groupView"));
    m_groupView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_groupView->setUniformRowHeights(true);
    m_groupView->setModel(m_groupModel);
    // Follows setModel(), which gives the tree the selection model these connections attach to.
    forwardGroupView();

    m_stack = new QStackedWidget(this);
    m_stack->addWidget(m_view);
    m_stack->addWidget(m_groupView);

    m_footer = new TGridFooter(this);
    m_footer->hide();

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(m_stack, 1);
    lay->addWidget(m_footer);

    // Sizes set by applyColumns() come from the list already and are passed over. Hiding a section
    // reports size 0, which must not replace the width the column needs when shown again.
    connect(hh, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        if (m_applying)
            return;
        const int c = columnIndex(m_model->fieldName(logical));
        if (c >= 0 && size > 0)
            m_columns[c].width = size;
        m_footer->update();
    });
    connect(hh, &QHeaderView::sectionMoved, this, [this](int, int, int) {
        if (m_applying)
            return;
        captureHeader();
        m_footer->update();
    });
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer,
            qOverload<>(&QWidget::update));

    m_bands.append(Band{});
    setQueryModel(m_ownModel);
}

TDataGrid::~TDataGrid() = default;

// Null puts the grid back on its own model. The former model's signals to the grid are cut first,
// or its next load would still rework the columns. onModelLoaded() is called at once because a
// model that is loaded already sends no signal for it.
void TDataGrid::setQueryModel(TQueryModel* model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model ? model : m_ownModel;
    m_view->setModel(m_model);
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &TDataGrid::onModelAboutToReset);
    connect(m_model, &TQueryModel::loaded, this, &TDataGrid::onModelLoaded);
    connect(m_model, &QAbstractItemModel::dataChanged, m_footer, qOverload<>(&QWidget::update));
    onModelLoaded();
}

// Runs while the header and the current cell still describe the old fields. The focus is
// remembered by field name since column numbers can differ after the reset; with no cell focused,
// as in an empty list, the earlier name is kept.
void TDataGrid::onModelAboutToReset()
{
    captureHeader();
    // Asked after captureHeader(), which can reorder m_columns and so change the index.
    const int c = focusedColumn();
    if (c >= 0)
        m_focusField = m_columns[c].fieldName;
}

// New fields get columns first, then the layout goes to the header, and only then is a cell
// picked, because visibility and order decide which one. The group tree comes last as it copies
// the order and captions just applied.
void TDataGrid::onModelLoaded()
{
    syncColumnsWithModel();
    applyColumns();
    // Like a reopened data set, the list stands on its first row, in the column focused before.
    if (m_model->rowCount() > 0 && !m_view->currentIndex().isValid()) {
        int c = columnIndex(m_focusField);
        if (c < 0 || !m_columns[c].visible || modelColumn(c) < 0) {
            c = -1;
            for (int i = 0; i < m_columns.size() && c < 0; ++i)
                if (m_columns[i].visible && modelColumn(i) >= 0)
                    c = i;
        }
        if (c >= 0)
            m_view->setCurrentIndex(m_model->index(0, modelColumn(c)));
    }
    if (!m_groupField.isEmpty())
        rebuildGroups();
}

// The header's order is the truth while the operator drags columns; read it back into the list.
void TDataGrid::captureHeader()
{
    if (m_applying || !m_model)
        return;
    QHeaderView* h = m_view->horizontalHeader();
    // A header with another number of sections does not show this model's fields, so its order
    // says nothing.
    if (h->count() != m_model->fieldCount())
        return;
    QList<Column> shown;
    QList<Column> rest;
    QList<int> visual;
    for (int i = 0; i < m_columns.size(); ++i) {
        const int mc = modelColumn(i);
        if (mc < 0)
            rest.append(m_columns[i]);
        else
            visual.append(i);
    }
    // Sorts list indexes, not columns: with A, B, C and C dragged to the front, 0, 1, 2 becomes 2,
    // 0, 1 and the list C, A, B.
    std::stable_sort(visual.begin(), visual.end(), [&](int a, int b) {
        return h->visualIndex(modelColumn(a)) < h->visualIndex(modelColumn(b));
    });
    for (int i : visual)
        shown.append(m_columns[i]);
    // Columns without a field now keep their places relative to the end.
    m_columns = shown + rest;
}

// Only adds. A column whose field is missing from the new query stays with its width and caption
// and is used again when the field returns.
void TDataGrid::syncColumnsWithModel()
{
    for (int f = 0; f < m_model->fieldCount(); ++f)
        if (columnIndex(m_model->fieldName(f)) < 0)
            addColumn(m_model->fieldName(f));
}

int TDataGrid::columnIndex(const QString& fieldName) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TDataGrid::columnIndexByName(const QString& columnName) const
{
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name.compare(columnName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An existing field keeps its place: its width is overwritten, its caption only by a text that is
// not empty. The name joins grid and field, so field "Sum" in grid "G" becomes "GSum". The
// returned index holds, since applyColumns() does not reorder the list.
int TDataGrid::addColumn(const QString& fieldName, const QString& caption, int width)
{
    int i = columnIndex(fieldName);
    if (i < 0) {
        Column c;
        c.fieldName = fieldName;
        c.name = objectName() + fieldName;
        m_columns.append(c);
        i = int(m_columns.size()) - 1;
    }
    if (!caption.isEmpty())
        m_columns[i].caption = caption;
    m_columns[i].width = width;
    if (!m_applying)
        applyColumns();
    return i;
}

int TDataGrid::modelColumn(int index) const
{
    if (index < 0 || index >= m_columns.size() || !m_model)
        return -1;
    return m_model->fieldIndex(m_columns[index].fieldName);
}

QString TDataGrid::columnCaption(int index) const
{
    if (index < 0 || index >= m_columns.size())
        return {};
    if (!m_columns[index].caption.isEmpty())
        return m_columns[index].caption;
    const int mc = modelColumn(index);
    return mc >= 0 ? m_model->displayLabel(mc) : m_columns[index].fieldName;
}

// The index must lie in the list, as it is used unchecked. The model gets the caption too if it
// has the field, so both agree.
void TDataGrid::setColumnCaption(int index, const QString& caption)
{
    m_columns[index].caption = caption;
    const int mc = modelColumn(index);
    if (mc >= 0)
        m_model->setDisplayLabel(mc, caption);
}

void TDataGrid::setColumnWidth(int index, int width)
{
    m_columns[index].width = width;
    applyColumns();
}

void TDataGrid::setColumnVisible(int index, bool visible)
{
    m_columns[index].visible = visible;
    applyColumns();
}

void TDataGrid::setColumnColor(int index, const QColor& color)
{
    m_columns[index].color = color;
    m_view->viewport()->update();
}

void TDataGrid::setColumnFooter(int index, SummaryKind kind, const QString& format)
{
    m_columns[index].footer = kind;
    m_columns[index].footerFormat = format;
    updateFooter();
}

void TDataGrid::setColumnFooterFormat(int index, const QString& format)
{
    m_columns[index].footerFormat = format;
    m_footer->update();
}

void TDataGrid::moveColumn(int from, int to)
{
    if (from < 0 || from >= m_columns.size() || to < 0 || to >= m_columns.size() || from == to)
        return;
    m_columns.move(from, to);
    applyColumns();
}

// Records the sort mark alone and moves no rows. At most one column carries it: every mark is
// cleared first, so an index of -1 removes it altogether.
void TDataGrid::setColumnSort(int index, bool sorted, bool descending)
{
    for (Column& c : m_columns)
        c.sorted = false;
    if (index >= 0 && index < m_columns.size()) {
        m_columns[index].sorted = sorted;
        m_columns[index].sortDescending = descending;
    }
}

int TDataGrid::visibleColumnCount() const
{
    int n = 0;
    for (const Column& c : m_columns)
        if (c.visible)
            ++n;
    return n;
}

// Fills the header from left to right. Sections left of visual are settled, so a move from further
// right does not disturb them: for list C, A, B over model order A, B, C only C moves, from 2 to
// 0, and A and B are then in place.
void TDataGrid::applyColumns()
{
    if (!m_model)
        return;
    // Keeps the header's own signals from writing back into m_columns, which is being read in this
    // loop.
    m_applying = true;
    QHeaderView* h = m_view->horizontalHeader();
    int visual = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        const int mc = modelColumn(i);
        // A column without a field takes no position; a hidden one does, so it returns to its
        // place when shown.
        if (mc < 0 || mc >= h->count())
            continue;
        const Column& c = m_columns[i];
        if (!c.caption.isEmpty() && m_model->displayLabel(mc) != c.caption)
            m_model->setDisplayLabel(mc, c.caption);
        const int from = h->visualIndex(mc);
        if (from != visual)
            h->moveSection(from, visual);
        ++visual;
        h->setSectionHidden(mc, !c.visible);
        // A hidden section reports size 0, so its width is set only when it is visible again.
        if (c.width > 0 && h->sectionSize(mc) != c.width && c.visible)
            h->resizeSection(mc, c.width);
    }
    // Lowered before the signal, so a slot of layoutChanged that moves or resizes sections has its
    // change recorded.
    m_applying = false;
    updateFooter();
    emit layoutChanged();
}

bool TDataGrid::showGrid() const { return m_view->showGrid(); }
void TDataGrid::setShowGrid(bool on) { m_view->setShowGrid(on); }
int TDataGrid::defaultRowHeight() const { return m_view->verticalHeader()->defaultSectionSize(); }
void TDataGrid::setDefaultRowHeight(int height)
{
    if (height > 0)
        m_view->verticalHeader()->setDefaultSectionSize(height);
}

int TDataGrid::focusedColumn() const
{
    const QModelIndex i = m_view->currentIndex();
    if (!i.isValid())
        return -1;
    return columnIndex(m_model->fieldName(i.column()));
}

int TDataGrid::focusedRow() const
{
    const QModelIndex i = m_view->currentIndex();
    return i.isValid() ? i.row() : -1;
}

void TDataGrid::setFocusedCell(int row, int column)
{
    const int mc = modelColumn(column);
    if (row < 0 || row >= m_model->rowCount() || mc < 0)
        return;
    m_view->setCurrentIndex(m_model->index(row, mc));
}

QString TDataGrid::focusedText(int column) const
{
    const int row = focusedRow();
    const int mc = modelColumn(column);
    return row >= 0 && mc >= 0 ? m_model->text(row, mc) : QString();
}

// A null rows means the whole query, else just the listed rows, as for a group. For listed rows an
// average divides by the values that are not null: with a sum of 6 and 2 such values among 3 rows
// it is 3.
QString TDataGrid::summaryText(int modelCol, const QList<int>* rows, SummaryKind kind,
                               const QString& format) const
{
    if (modelCol < 0 || kind == NoSummary)
        return {};
    int n = 0;
    if (kind == CountSummary || kind == AverageSummary) {
        if (!rows) {
            n = m_model->count(modelCol);
        } else {
            for (int r : *rows)
                if (!m_model->value(r, modelCol).isNull())
                    ++n;
        }
    }
    if (kind == CountSummary) {
        // A count's picture carries its own words ("记录数：0").
        return format.isEmpty() ? QString::number(n) : TMVarsFormat::FormatFloat(format, n);
    }
    double s = rows ? m_model->sum(modelCol, *rows) : m_model->sum(modelCol);
    // With nothing to count the average is 0 and no division by zero takes place.
    if (kind == AverageSummary)
        s = n > 0 ? s / n : 0;
    // Fifteen digits hide binary rounding: 0.1 + 0.2 prints as 0.3.
    return format.isEmpty() ? QString::number(s, 'g', 15) : TMVarsFormat::FormatFloat(format, s);
}

QString TDataGrid::footerText(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return {};
    const Column& c = m_columns[column];
    return summaryText(modelColumn(column), nullptr, c.footer, c.footerFormat);
}

void TDataGrid::updateFooter()
{
    bool any = false;
    for (const Column& c : m_columns)
        any = any || (c.footer != NoSummary && c.visible);
    m_footer->setVisible(any);
    m_footer->update();
}

QColor TDataGrid::cellTextColor(int row, int modelColumn) const
{
    if (!m_cellTextColor || !m_model || modelColumn < 0 || modelColumn >= m_model->fieldCount())
        return {};
    return m_cellTextColor(row, m_model->fieldName(modelColumn), m_model->value(row, modelColumn));
}

// The tree is filled before it is brought to the front; an empty name empties it and returns to
// the table. A field the query lacks gives a tree without groups.
void TDataGrid::setGroupField(const QString& fieldName)
{
    m_groupField = fieldName;
    if (m_groupField.isEmpty()) {
        m_groupModel->clear();
        m_stack->setCurrentWidget(m_view);
    } else {
        rebuildGroups();
        m_stack->setCurrentWidget(m_groupView);
    }
    emit groupFieldChanged(m_groupField);
}

void TDataGrid::setGroupRowColor(const QColor& color)
{
    m_groupRowColor = color;
    if (!m_groupField.isEmpty())
        rebuildGroups();
}

void TDataGrid::addTopStrip(QWidget* strip)
{
    strip->setParent(this);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, strip);
}

QModelIndex TDataGrid::flatIndex(const QModelIndex& groupIndex) const
{
    // A group's head has no parent and stands for no single row, so it maps to nothing and clicks
    // on it are not passed on.
    if (!groupIndex.isValid() || !groupIndex.parent().isValid())
        return {};
    const QVariant row = groupIndex.data(kFlatRowRole);
    const QVariant column = groupIndex.data(kFlatColumnRole);
    return row.isValid() && column.isValid() ? m_model->index(row.toInt(), column.toInt()) : QModelIndex();
}

// Sends the table's own signals, so code connected to the table works unchanged while the tree is
// in front. Moving the table's current cell keeps focusedRow() and focusedText() in step with the
// tree.
void TDataGrid::forwardGroupView()
{
    connect(m_groupView->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& now) {
                const QModelIndex flat = flatIndex(now);
                if (flat.isValid())
                    m_view->setCurrentIndex(flat);
            });
    connect(m_groupView, &QAbstractItemView::clicked, this, [this](const QModelIndex& at) {
        const QModelIndex flat = flatIndex(at);
        if (flat.isValid())
            emit m_view->clicked(flat);
    });
    connect(m_groupView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& at) {
        const QModelIndex flat = flatIndex(at);
        if (flat.isValid())
            emit m_view->doubleClicked(flat);
    });
    m_groupView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_groupView, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // Each viewport has its own origin, so the point goes through screen coordinates. Nothing
        // is sent unless the table itself is set to custom menus.
        if (m_view->contextMenuPolicy() == Qt::CustomContextMenu)
            emit m_view->customContextMenuRequested(
                m_view->viewport()->mapFromGlobal(m_groupView->viewport()->mapToGlobal(at)));
    });
}

void TDataGrid::addGroupSummary(const QString& fieldName, SummaryKind kind, const QString& format)
{
    // groupRowText() pairs summaries with results by position, so the order of adding is the order
    // shown.
    m_groupSummaries.append(GroupSummary{fieldName, kind, format});
    if (!m_groupField.isEmpty())
        rebuildGroups();
}

// Groups stand in order of first appearance and their rows need not be adjacent: keys B, A, B give
// B with rows 0 and 2, then A with row 1. Without the group field in the query the result is
// empty.
QList<TDataGrid::GroupRow> TDataGrid::groups() const
{
    QList<GroupRow> out;
    const int gc = m_model->fieldIndex(m_groupField);
    if (gc < 0)
        return out;
    // Maps a key to its position in out and not to an element, because appending can move the
    // elements.
    QHash<QString, int> at;
    for (int r = 0; r < m_model->rowCount(); ++r) {
        const QString key = m_model->text(r, gc);
        auto it = at.find(key);
        if (it == at.end()) {
            it = at.insert(key, int(out.size()));
            out.append(GroupRow{key, {}, {}});
        }
        out[*it].rows.append(r);
    }
    for (GroupRow& g : out)
        for (const GroupSummary& s : m_groupSummaries)
            g.summaries.append(summaryText(m_model->fieldIndex(s.fieldName), &g.rows, s.kind, s.format));
    return out;
}

// For caption Dept, key A, three rows and an Amount summary of 12 the text is "Dept: A  (3)
// Amount: 12".
QString TDataGrid::groupRowText(const GroupRow& g) const
{
    const int gcol = columnIndex(m_groupField);
    QString t = (gcol >= 0 ? columnCaption(gcol) : m_groupField) + QStringLiteral(": ") + g.key
        + QStringLiteral("  (%1)").arg(g.rows.size());
    for (int i = 0; i < m_groupSummaries.size() && i < g.summaries.size(); ++i) {
        const int c = columnIndex(m_groupSummaries[i].fieldName);
        const QString cap = c >= 0 ? columnCaption(c) : m_groupSummaries[i].fieldName;
        t += QStringLiteral("  ") + cap + QStringLiteral(": ") + g.summaries[i];
    }
    return t;
}

// Builds the tree anew from the visible columns in list order; clearing the model also closes the
// branches the operator had opened.
void TDataGrid::rebuildGroups()
{
    m_groupModel->clear();
    QList<int> shown;  // model columns in display order
    QStringList heads;
    for (int i = 0; i < m_columns.size(); ++i) {
        const int mc = modelColumn(i);
        if (mc >= 0 && m_columns[i].visible) {
            shown.append(mc);
            heads.append(columnCaption(i));
        }
    }
    m_groupModel->setColumnCount(qMax(1, int(shown.size())));
    m_groupModel->setHorizontalHeaderLabels(heads);
    for (const GroupRow& g : groups()) {
        auto* head = new QStandardItem(groupRowText(g));
        if (m_groupRowColor.isValid())
            head->setBackground(m_groupRowColor);
        for (int r : g.rows) {
            QList<QStandardItem*> cells;
            for (int mc : shown) {
                auto* cell = new QStandardItem(m_model->text(r, mc));
                cell->setData(r, kFlatRowRole);
                cell->setData(mc, kFlatColumnRole);
                cells.append(cell);
            }
            head->appendRow(cells);
        }
        m_groupModel->appendRow(head);
        // The span is set by row number, so the head must be in the model already.
        m_groupView->setFirstColumnSpanned(m_groupModel->rowCount() - 1, QModelIndex(), true);
    }
}
