#pragma once
// TDocLinesQueryForm: the query window over documents with their lines, the shape of every
// document query (stock-in, sales-out and the kinds after them). The upper grid lists one row per
// document; the lower grid (dxDBGrid2) shows the lines of the focused document, read again on every
// focus change, query, search and reload. A member declares, besides its query, the document's key
// field, the statement of one document's lines and the price columns "隐含价格" hides; the base
// runs the query (the last document focused), reads the lines, reads the list again after a
// delete or a saved reopen, and toggles the prices.
//
//     class TStuffBillQry_F : public shared::TDocLinesQueryForm {
//     public:
//         TStuffBillQry_F(QWidget* parent = nullptr) : TDocLinesQueryForm(declaration(), lines(), parent)
//         { addCommands(...); FormCreate(); }
//     };

#include "shared/query/tqueryform.h"

namespace shared {

struct DocLinesDeclaration {
    QString keyField;  // the document number, which the lines' statement takes first
    // The lines of one document, with two values: the number and the unit (may be set later by
    // setLineSql, when the shown columns decide it).
    QString lineSql;
    int linesHeight = 0;  // the lower grid's height (0: the splitter decides)
    QStringList priceDocuments;  // "隐含价格": columns of the documents
    QStringList priceLines;      // and of the lines
};

class TDocLinesQueryForm : public TQueryForm {
    Q_OBJECT
public:
    TDocLinesQueryForm(const QueryDeclaration& declaration, const DocLinesDeclaration& lines, QWidget* parent = nullptr);

    // The documents (DocumentsSql), the last one focused with its lines; "查询&Q" runs it (hides the
    // base's).
    bool RunQuery();
    void ShowDocumentLines() override;

    // The focused document (the upper grid's row) and line.
    bool hasDocument() const { return hasRow(); }
    QString currentDocument(const QString& field) const { return currentValue(field); }
    bool hasLine() const;
    QString currentLine(const QString& field) const;

    // "隐含价格": the declared price columns shown or hidden by the item's tick.
    void NIsPriceClick();

    TDataGrid* dxDBGrid2 = nullptr;

protected:
    // The statement of the documents (by default the query's: conditions, own records, filters).
    virtual SqlTerm DocumentsSql() const { return QuerySql(); }
    // After the lines of the focused document were read: the commands that depend on them.
    virtual void LinesShown() {}
    // After the lines were closed for want of a focused document.
    virtual void LinesClosed() {}
    // Filters of the member after the line statement's two values (restrictions read at the time).
    virtual SqlTerm LineFilters() const { return {}; }
    void DocumentSaved() override;
    void RowsDeleted(QueryCommand::Needs needs) override;
    // The list read again with its last statement, then the lines.
    void reloadDocuments();
    void setLineSql(const QString& sql) { m_lines.lineSql = sql; }
    // The line menu: the member's items (own) before the base's "显示所有列" and export.
    QMenu* buildLinesMenu(const std::function<void(QMenu*)>& own);

private:
    DocLinesDeclaration m_lines;
    bool m_querying = false;  // the lines are read once, for the document focused at the end
};

} // namespace shared
