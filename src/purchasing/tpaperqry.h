#pragma once
// TPaperQry: the query windows over supplier papers with lines (purchase orders, supplier
// receipts), on the document/lines query: one row per paper above, the lines of the current paper
// below, the same line columns, column rules and goods commands. The commands on a paper (modify,
// browse, delete, direct stock-in) are rows of the command table that both papers share; a member
// adds its own rows and says what the paper's state allows.

#include "shared/query/tdoclinesqueryform.h"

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

class TPaperQry : public shared::TDocLinesQueryForm {
    Q_OBJECT
public:
    // The member's constructor adds its commands (paperCommands() and its own rows), then calls
    // FormCreate() and finishCreate().
    TPaperQry(const shared::QueryDeclaration& declaration, const PaperLines& lines, QWidget* parent);

    void ApplyColumnVisibility() override;

    // The command table's rows, as their controls run them.
    void BtnInmemoClick() { runCommand(QStringLiteral("BtnInmemo")); }
    void NinViewClick() { runCommand(QStringLiteral("NinView")); }
    void btnDelClick() { runCommand(QStringLiteral("btnDel")); }
    void btnAutoInClick() { runCommand(QStringLiteral("btnAutoIn")); }

    // The paper's commands: every one with rows, then what the current paper allows.
    void UpdateCommandStates() override;

    QPushButton* BtnInmemo = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnAutoIn = nullptr;

protected:
    void ApplyFieldVisibility() override;
    void LinesShown() override;
    void LinesClosed() override { UpdateCommandStates(); }
    // Footers, sort and the hidden grid-menu items, after FormCreate.
    void finishCreate(const QString& countField);
    // The commands the current paper's state allows (lines: the paper has lines).
    virtual void PaperCommands(bool lines) = 0;
    // Each command enabled with rows (the buttons and items named).
    virtual void RowCommands(bool rows);

    // The paper's reopener ('E' modify, '0' browse) and its direct stock-in.
    virtual void ReopenPaper(QChar mode) = 0;
    virtual void PaperToStock() = 0;

    // The rows both papers run (the member makes the buttons in its order): modify (BtnInmemo shown
    // and enabled, with the modify right; the lines again after a save), browse, delete (btnDel: the
    // modify right, own data, not named by a stock-in line, asked; every line in one statement) and
    // direct stock-in (btnAutoIn: right BC, own data; the paper located again after a save).
    QList<shared::QueryCommand> paperCommands();

private:
    bool deletePaper();
    void paperToStock();
    // After a direct stock-in: the list read again, the paper located, its lines.
    void reloadAt(const QString& number);

    PaperLines m_lines;
    bool m_hideTax = false;
};

} // namespace purchasing
