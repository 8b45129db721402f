#pragma once
// TResultGrid_F: the result-grid window family. One prepared result (a work table the report centre
// filled) in the program's data grid, with a bar (title, 返回, 存成EXCEL, optional link, progress),
// the sub-title, hint and footer lines the opener writes, a group panel that takes a dragged column
// header, the grid menu, export and print. A member is a declaration: its query, columns with
// captions and sums, layout file, menu items and bar texts, plus its own column rules or commands.

#include <QColor>
#include <QLabel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include "core/grid/tdatagrid.h"
#include "core/grid/tgrouppanel.h"

class QAction;
class QMenu;
class QPushButton;
class TQueryModel;

namespace reports {

struct ResultColumn {
    ResultColumn(QString f, QString c, TDataGrid::SummaryKind sum = TDataGrid::NoSummary, bool hide = false,
                 bool sort = false, QColor colour = {})
        : field(std::move(f)), caption(std::move(c)), footer(sum), hidden(hide), sorted(sort), color(colour)
    {
    }
    QString field;
    QString caption;
    TDataGrid::SummaryKind footer = TDataGrid::NoSummary;
    bool hidden = false;  // hidden for good ("显示所有列" never shows it)
    bool sorted = false;  // shown sorted ascending
    QColor color;         // invalid: the grid's colour
};

struct ResultGridDeclaration {
    QString formName;  // the key in TMVars::OpenForms ("JXCMemo_F")
    QString right;     // the report centre's right for it
    QString title;     // the bar's title label
    QString sql;       // the result the viewer shows
    QList<ResultColumn> columns;  // in grid order
    bool layoutFile = false;      // the grid layout is loaded on first opening and saved on close
    bool hint = false;            // carries the hint panel pHInt
    bool link = false;            // carries the button btnLink
    bool columnRules = false;     // the opener runs ApplyColumnVisibility
    QStringList menuHidden;       // grid menu items (and separators) not shown
};

class TResultGrid_F : public QWidget {
    Q_OBJECT
public:
    TResultGrid_F(const ResultGridDeclaration& declaration, QWidget* parent = nullptr);
    ~TResultGrid_F() override;

    QWidget* Panel1 = nullptr;
    QLabel* lTitle = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnLink = nullptr;  // only members with linked documents
    QLabel* lStating = nullptr;
    QLabel* pSubTitle = nullptr;
    QLabel* pHInt = nullptr;  // only members with a hint line
    QLabel* pFooter = nullptr;
    TGroupPanel* pGroupPanel = nullptr;
    TDataGrid* dxDBGrid1 = nullptr;
    QMenu* pDxGrid = nullptr;

    const ResultGridDeclaration& declaration() const { return m_decl; }
    TQueryModel* QStat() const;
    QAction* menuItem(const QString& name) const;

    // The opener's column rules (members that have them).
    Q_INVOKABLE virtual void ApplyColumnVisibility() {}

    // Progress of the filling: "正在统计：" + text, shown.
    void SetProgress(const QString& text);
    // Opens the result and sets the bar after it; false when the query failed (grid empty, the
    // window usable).
    bool ShowResult();
    // The statement ShowResult opens from now on, its values bound in order (the member's own
    // declared statement until then).
    void SetStatement(const QString& sql, const QVariantList& values);
    // Grouping by a field (empty: the flat list again), as a header dropped on the group panel.
    void GroupBy(const QString& fieldName);

    // The export's proposed file name: caption + "(" + login date + ")" unless a member says otherwise.
    virtual QString ExportFileName() const;
    // "存成EXCEL": asks where, then writes the grid with the four texts; false when nothing written.
    bool SaveToExcel();
    // "打印": the same workbook into the data folder, handed to the print action when written.
    void PrintResult();

protected:
    // The export's subtitle: the login date unless a member says otherwise.
    virtual QString ExportSubTitle() const;
    // The export's title: the caption unless a member says otherwise.
    virtual QString ExportTitle() const { return windowTitle(); }
    // The grid exported and printed (members with several grids: the one shown).
    virtual TDataGrid* ExportGrid() const { return dxDBGrid1; }
    // The grid menu of a grid: the column commands on it, export and print; shortcuts: the
    // window's keys run them (one menu a window).
    QMenu* BuildGridMenu(TDataGrid* grid, const QString& name, bool shortcuts);
    // The declared columns on a grid: captions, footers (the first counted text column counts the
    // records), group sums, hidden and sorted columns, colours, number formats.
    static void SetUpColumns(TDataGrid* grid, const QList<ResultColumn>& columns);
    // The link command (btnLink, double click) of members that have one.
    virtual void LinkClick() {}
    // After each result shown: a member's own commands follow the rows (hasRows()).
    virtual void ResultShown() {}
    // A column header pulled up out of the header row: dragged towards the group panel.
    virtual void StartFieldDrag(const QString& fieldName) { pGroupPanel->DragField(fieldName); }
    bool hasRows() const;
    // Whether the workbook being written is the one "打印" prints.
    bool isPrinting() const { return m_printing; }

    void closeEvent(QCloseEvent* event) override;

private:
    void buildBar();
    void buildGrid();
    bool writeWorkbook(const QString& file);

    ResultGridDeclaration m_decl;
    QVariantList m_values;
    bool m_printing = false;
    bool m_closed = false;
};

// The opener's lines: "  单位名称：" + unit + "   " + period ("统计日期：" start " 至 " end, or
// start alone on one day; none when withPeriod is false) + "   " + warehouse ("仓库：" name, or
// "所有仓库"); and "  制表人：" + maker + "   制表日期：" + date.
QString ResultSubTitle(const QString& unitName, const QString& start, const QString& end, const QString& storeName,
                       bool withPeriod = true);
QString ResultFooter(const QString& maker, const QString& reportDate);

} // namespace reports
