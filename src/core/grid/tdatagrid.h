#pragma once
// The program's data grid: a read-only table view over a TQueryModel with columns of its own
// (caption, width, visibility, order, marks, colour, footer summary), an optional footer strip,
// grouping by one column with group summaries, and the layout that the ".Fld" files keep.
// Columns are kept by field name, so they survive every reopen of the query.

#include <QColor>
#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class QTableView;
class QTreeView;
class QStackedWidget;
class QStandardItemModel;
class QModelIndex;
class TQueryModel;
class TGridFooter;

class TDataGrid : public QWidget {
    Q_OBJECT
public:
    // AverageSummary: the mean over the non-empty values (0 when there are none).
    enum SummaryKind { NoSummary, SumSummary, CountSummary, AverageSummary };

    struct Column {
        QString name;       // the column's own name (layout sections use it)
        QString fieldName;  // the query field it shows
        QString caption;    // empty: the field's display label
        int width = 80;
        bool visible = true;
        int tag = 0;        // 6 locked, 7 lock taken off, 8 hidden through the menu
        int minWidth = 0;   // 16: hidden for good (rights or options)
        bool byRight = false;  // a price column the operator may see: no layout file hides it
        QColor color;       // invalid: the grid's colour
        SummaryKind footer = NoSummary;
        QString footerFormat;
        int bandIndex = 0;
        bool sorted = false;
        bool sortDescending = false;
    };

    // A summary shown on every group row (the grid's summary group).
    struct GroupSummary {
        QString fieldName;
        SummaryKind kind = SumSummary;
        QString format;  // empty: plain number
    };

    struct Band {
        QString caption;
        bool visible = true;
        int width = 0;
    };

    // name becomes the objectName (layouts and tests find the grid by it).
    explicit TDataGrid(const QString& name, QWidget* parent = nullptr);
    ~TDataGrid() override;

    QTableView* view() const { return m_view; }
    // The grid's own model unless setQueryModel gave another (which the grid then does not own).
    TQueryModel* model() const { return m_model; }
    void setQueryModel(TQueryModel* model);

    // Columns in their display order (index = position).
    int columnCount() const { return int(m_columns.size()); }
    const Column& column(int index) const { return m_columns[index]; }
    // For changes made in bulk (layouts): applyColumns() puts them onto the view.
    Column& editColumn(int index) { return m_columns[index]; }
    int columnIndex(const QString& fieldName) const;         // by field, case ignored; -1 when none
    int columnIndexByName(const QString& columnName) const;  // by column name
    // Adds (or updates) a column for a field; the grid adds plain columns for fields it meets.
    int addColumn(const QString& fieldName, const QString& caption = {}, int width = 80);
    QString columnCaption(int index) const;  // caption or the field's display label
    void setColumnCaption(int index, const QString& caption);
    void setColumnWidth(int index, int width);
    void setColumnVisible(int index, bool visible);
    bool isColumnVisible(int index) const { return m_columns[index].visible; }
    void setColumnTag(int index, int tag) { m_columns[index].tag = tag; }
    void setColumnMinWidth(int index, int minWidth) { m_columns[index].minWidth = minWidth; }
    void setColumnColor(int index, const QColor& color);
    void setColumnFooter(int index, SummaryKind kind, const QString& format = {});
    void setColumnFooterFormat(int index, const QString& format);
    // Moves a column to another display position.
    void moveColumn(int from, int to);
    void setColumnBand(int index, int band) { m_columns[index].bandIndex = band; }
    void setColumnSort(int index, bool sorted, bool descending);
    int visibleColumnCount() const;
    // The model column of a grid column (-1 when the query has no such field now).
    int modelColumn(int index) const;

    QList<Band>& bands() { return m_bands; }
    const QList<Band>& bands() const { return m_bands; }

    // Layout values of the grid itself.
    bool showGrid() const;
    void setShowGrid(bool on);
    int defaultRowHeight() const;
    void setDefaultRowHeight(int height);
    int headerPanelRowCount() const { return 1; }

    // The focused cell: grid column index and row, -1 when none.
    int focusedColumn() const;
    int focusedRow() const;
    void setFocusedCell(int row, int column);
    // The focused row's text in a grid column.
    QString focusedText(int column) const;

    // Footer strip under the rows (visible when any column has a footer summary).
    QString footerText(int column) const;
    void updateFooter();

    // Grouping by one column: groups in the order first met, each with a row count and the group
    // summaries over its rows. Empty fieldName: the flat list again. The grouped rows act as the
    // flat list's: choosing one focuses its row there, and clicks, double clicks and the context
    // menu reach the flat view's handlers.
    void setGroupField(const QString& fieldName);
    QString groupField() const { return m_groupField; }
    QList<GroupSummary>& groupSummaries() { return m_groupSummaries; }
    void addGroupSummary(const QString& fieldName, SummaryKind kind = SumSummary, const QString& format = {});
    struct GroupRow {
        QString key;
        QList<int> rows;
        QStringList summaries;  // text per group summary, in order
    };
    QList<GroupRow> groups() const;
    QTreeView* groupView() const { return m_groupView; }
    // Background of the group rows (invalid: the view's own).
    void setGroupRowColor(const QColor& color);
    // A strip shown above the rows inside the grid (the group panel).
    void addTopStrip(QWidget* strip);
    // The text of a group row: "<caption>: <key>  (<n>)  <summary caption>: <value> ...".
    QString groupRowText(const GroupRow& g) const;

    // Text colour of single cells (a window's marks, e.g. a zero stock in red): the rule gets the
    // row and the query field with its value; an invalid colour keeps the grid's.
    using CellTextColor = std::function<QColor(int row, const QString& fieldName, const QVariant& value)>;
    void setCellTextColor(CellTextColor rule) { m_cellTextColor = std::move(rule); }
    QColor cellTextColor(int row, int modelColumn) const;

    // Colour for shown columns that have no colour of their own.
    QColor gridColor() const { return m_gridColor; }
    void setGridColor(const QColor& color) { m_gridColor = color; }

    // Puts the columns onto the view (after a change made through column()/bands()).
    void applyColumns();

signals:
    void layoutChanged();
    void groupFieldChanged(const QString& fieldName);

private:
    void onModelAboutToReset();
    void onModelLoaded();
    void captureHeader();
    void syncColumnsWithModel();
    void rebuildGroups();
    void forwardGroupView();
    // The flat view's index of a grouped row's cell (invalid for a group row).
    QModelIndex flatIndex(const QModelIndex& groupIndex) const;
    QString summaryText(int modelCol, const QList<int>* rows, SummaryKind kind, const QString& format) const;

    QTableView* m_view = nullptr;
    QTreeView* m_groupView = nullptr;
    QStandardItemModel* m_groupModel = nullptr;
    QStackedWidget* m_stack = nullptr;
    TGridFooter* m_footer = nullptr;
    TQueryModel* m_model = nullptr;
    TQueryModel* m_ownModel = nullptr;
    QList<Column> m_columns;
    QList<Band> m_bands;
    QList<GroupSummary> m_groupSummaries;
    QString m_groupField;
    QString m_focusField;  // field of the focused column, kept across a reopen
    QColor m_gridColor;
    QColor m_groupRowColor;
    CellTextColor m_cellTextColor;
    bool m_applying = false;
    friend class TGridFooter;
};
