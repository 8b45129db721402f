#pragma once
// TPaperQry: the query windows over supplier papers with lines (purchase orders, supplier
// receipts): one row per paper above, the lines of the current paper below, the same line
// columns, column rules and goods commands; the last paper current after every query.

#include "shared/query/tqueryform.h"

class QAction;

namespace purchasing {

// What differs between the papers' line grids.
struct PaperLines {
    QString lineView;     // the view of the lines (V_aInDent, V_aReceipt)
    QString numberField;  // the paper's number (InDent_No, Receipt_No)
    QString numCaption;   // the caption of In_Num
    QString table;        // the paper's table (aIndent, aReceipt)
    QString modifyRight;  // the right to modify and delete a paper
    QString usedMessage;  // the refusal to delete a paper that a stock-in line names
};

class TPaperQry : public shared::TQueryForm {
    Q_OBJECT
public:
    // The member's constructor adds its commands, then calls FormCreate() and finishCreate().
    TPaperQry(const shared::QueryDeclaration& declaration, const PaperLines& lines, QWidget* parent);

    // The family's query, then the last paper current with its lines (hides the base's).
    bool RunQuery();
    void ApplyColumnVisibility() override;
    void ShowDocumentLines() override { RefreshLines(); }
    // The current paper's lines, then the commands its state allows.
    virtual void RefreshLines();

    TDataGrid* dxDBGrid2 = nullptr;

protected:
    void ApplyFieldVisibility() override;
    // Footers, sort and the hidden grid-menu items, after FormCreate.
    void finishCreate(const QString& countField);
    // The commands after the lines were read (lines: the paper has lines).
    virtual void PaperCommands(bool lines) = 0;

    // After a change: the list run again with its last statement, the paper located and its lines.
    void reloadAt(const QString& number);

    // The paper's reopener ('E' modify, '0' browse) and its direct stock-in.
    virtual void ReopenPaper(QChar mode) = 0;
    virtual void PaperToStock() = 0;
    // The commands on the current paper: modify (only while the button is shown and enabled, with
    // the modify right; the lines again after a save), browse, delete (own data, not named by a
    // stock-in line, asked; every line in one statement) and direct stock-in (right BC, own data;
    // the paper located again after a save).
    void modifyPaper(QPushButton* button);
    void viewPaper();
    void deletePaper(QPushButton* button);
    void paperToStock(QPushButton* button);

private:
    void setUpLines();
    PaperLines m_lines;
    bool m_hideTax = false;
};

} // namespace purchasing
