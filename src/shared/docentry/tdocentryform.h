#pragma once
// TDocEntryForm: the window in which a business document with lines is entered, modified, browsed
// or received. The base owns the mode, the tool bar and its enabling, the line grid laid out from
// the member's column-role table (DocLineGrid: cells by role, the key filters and the Enter chain,
// the goods and warehouse look-ups, the column widths), the totals, the row commands, the check
// skeleton and the save flow. A member declares its columns and its header, and supplies what is
// truly its own (numbering preview, header checks, the save itself):
//
//     class TInDent_F : public shared::TDocEntryForm {
//     public:
//         explicit TInDent_F(QWidget* parent = nullptr);   // builds its header, then FormCreate()
//     protected:
//         QList<shared::LineColumn> LineColumns() const override;   // grid order, roles
//         void PresetNew() override;                                // number preview, self number
//         std::optional<Fault> HeaderChecks() override;             // its own refusals
//         bool SaveNew(QString& newNo) override;                    // one save, false when it failed
//         bool SaveModified() override;
//         bool DeleteSavedLine(int row) override;                   // the line's statement
//     };
//
// Modes (Mode): 'A' new, 'E' modify a saved document, '0' idle and browse (the caption holds
// "浏览"), '1' receive into stock; other members add 'V' audit, 'F', 'C', 'Q'. Header controls,
// the grid and the bottom inputs carry tag 0 and follow the mode (TMVars::EnableControls /
// DisableControls); the tool bar and row buttons carry tag -1.
//
// A saved document is reopened through the reopener helper (shared/reopen/reopener.h): it makes
// the member by class name, sets it up for the mode (SetupReopened), and the member declaration's
// fill calls LoadHeader, LoadLines (false: the query failed, nothing is shown) and FinishLoad.
// With CloseAfterSave a successful save in 'E' closes the window (DocSaved set).

#include <QChar>
#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/form/fault.h"
#include "core/form/modifiedwatch.h"
#include "shared/docentry/doclinegrid.h"

class PickedRow;
class QAction;
class QComboBox;
class QDateEdit;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace shared {

// What a member declares about itself.
struct DocEntryDeclaration {
    QString formClass;     // "TInDent_F": objectName
    QString openKey;       // single-instance key removed from TMVars::OpenForms at close ("InDent_F")
    QString iniSection;    // "ACol.ini" section ("InDent")
    QString printCaption;  // the print button's caption ("打印订单&P"); empty: no print button
    // Where a member's line entry differs from the reference member's:
    bool copyPreviousLine = true;  // NextLineRow repeats the goods above on a new row (several warehouses)
    bool remainPicker = true;      // the goods picker lists remaining order quantities under PopIndentRemain
    bool pasteItem = true;         // the grid menu's "粘贴" on the remark column
    bool enterPicksGoods = false;  // Enter on a filled goods ID opens the picker again
};

class TDocEntryForm : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString OpenMode READ openMode WRITE setOpenMode)
    Q_PROPERTY(bool CloseAfterSave MEMBER CloseAfterSave)
    Q_PROPERTY(bool Reopened MEMBER Reopened)
    Q_PROPERTY(QString LoadedNo MEMBER LoadedNo)
public:
    // The history-price button "btnHisPrice" right of the locate button, disabled until a
    // document is entered.
    static QPushButton* AddHistoryPriceButton(QPushButton* btnLoc, const QString& caption);
    // A tool-bar button as the family makes them: named, reached by Tab only, tag -1 (the mode
    // leaves it alone); the caller places it.
    static QPushButton* MakeBarButton(QWidget* parent, const char* name, const QString& caption);
    explicit TDocEntryForm(const DocEntryDeclaration& declaration, QWidget* parent = nullptr);
    ~TDocEntryForm() override;

    const DocEntryDeclaration& declaration() const { return m_decl; }

    // ---- fields ----
    QChar Mode = QLatin1Char('0');
    bool Reopened = false;
    bool CloseAfterSave = false;
    QString LoadedNo;      // the number as reopened
    QString LastSavedNo;   // number of the last new save (printed in 'A')
    QString LastPartner;   // partner and dates of the last new save, put back by StartNew
    QDate LastDeliverDate;
    QDate LastDocDate;
    int StoreCount = 0;
    int GridRows = 16;     // rows of a freshly set-up line grid

    QString openMode() const { return QString(Mode); }
    void setOpenMode(const QString& mode) { Mode = mode.isEmpty() ? QLatin1Char('0') : mode.at(0); }
    void setOpenMode(QChar mode) { Mode = mode; }

    // ---- driven by openers ----
    // The header from a row of the caller (field name -> value): each control "e" + field gets the
    // value (dates into date edits, "0" codes as empty); the member adds its own fields.
    Q_INVOKABLE virtual void LoadHeader(const QVariantMap& row);
    // The lines by role from the member's columns' fields; false when the query failed (logged,
    // nothing shown). Row count = lines + 1; stock per line when the member shows it.
    Q_INVOKABLE virtual bool LoadLines(const QString& sql, const QVariantList& values = {});
    // After loading: price columns follow the operator's rights, totals recalculated.
    Q_INVOKABLE virtual void FinishLoad();
    // Receive mode's columns: this-time quantity shown, batch, production date and valid-until as
    // the parameters say (width 60 each), bar code and lowest price hidden; cursor on row 1's
    // this-time quantity.
    Q_INVOKABLE void SetupReceiveColumns() { m_lines->SetupReceiveColumns(); }
    // Locks by control name (header edits, buttons).
    Q_INVOKABLE void setControlEnabled(const QString& name, bool enabled);
    Q_INVOKABLE void setControlReadOnly(const QString& name, bool readOnly);
    Q_INVOKABLE void setControlVisible(const QString& name, bool visible);

    // ---- the family's operations ----
    // New, Save and Cancel are the family's one flow (docentryflow.cpp); a member adds its steps
    // through the hooks below, never by replacing them.
    void btnAddClick();
    void btnOKClick();
    void btnCancelClick();
    void btnExitClick();
    void btnPrintClick();
    virtual void btnHelpClick();
    virtual void btnLocClick();
    virtual void btnDeleteClick();
    void btnTaxClick();
    virtual void NInsertBeforeClick();
    virtual void NInsertAfterClick();
    virtual void NSelByTypeClick();
    void NCopyToBoardClick();
    void NPasteClick();
    void NSetColWidthClick();

    // Column index of a role; -1 when the member has no such column.
    int col(LineRole role) const { return m_lines->col(role); }
    QString cell(LineRole role, int row) const { return m_lines->cell(role, row); }
    void setCell(LineRole role, int row, const QString& text) { m_lines->setCell(role, row, text); }
    // The grid's rows 1 … RowCount-1 as lines keyed by role (roles without a column stay blank),
    // and back: each line's cells written to its row (line.row, or its place in the list when 0),
    // rows added when missing; roles without a column are passed over.
    DocLines ReadLines() const { return m_lines->ReadLines(); }
    void WriteLines(const DocLines& lines) { m_lines->WriteLines(lines); }
    // Whether the user may enter the cell (the read-only rules).
    virtual bool CellSelectable(int col, int row) const;
    void SetupLineGrid();
    void StartNew();
    void SetEditState(bool editing);
    void SetOprHint(const QString& text);
    void GoFirstCell() { m_lines->GoFirstCell(); }
    // Whether the document changed since it was loaded, saved or started new; Cancel and the close
    // question ask only then. setModified(false) takes the document as it is now as unchanged.
    bool isModified() const { return m_watch.isModified(); }
    void setModified(bool modified);
    // 审核状态 chosen in an audit window (a caption with "审核"): 通过 or 不通过 (items 0, 1) fill the
    // auditor and the business date, 未审核 clears them; their picker buttons by AuditManEdit and
    // AuditDateEdit, each field enabled with its button.
    void ApplyAuditStateChoice(QComboBox* state, QLineEdit* man, QLineEdit* date, QWidget* manBtn, QWidget* dateBtn);
    // True when the document is refused: the refusal reported (ReportFault: message shown, focus on
    // the offending control or cell). A member whose checks run over its draft replaces them whole.
    virtual bool CheckInput();
    // The document's checks in order (asking on the way); nothing when it may be saved. In receive
    // mode the checks of batch, valid-until and production date on every line with a this-time
    // quantity come after the member's (cells completed on the way).
    std::optional<Fault> DocumentFault();
    // "全部入库": every line's this-time quantity becomes its remaining quantity, or all are cleared.
    void FillThisNum(bool all) { m_lines->FillThisNum(all); }
    // False when a quantity was refused (warning shown).
    virtual bool RecalcTotals();
    void ApplyTaxToAll();
    QString ColumnWidthFile() const { return m_lines->ColumnWidthFile(); }
    // The "ACol.ini" keys in writing order (a member may keep its own).
    virtual const QStringList& WidthKeyOrder() const;
    // The Enter chain and key filters of the grid. Typing into a cell replaces its text, and the
    // keys after the first go after it; F2 (where the member's F2 picks nothing) and a double click
    // edit the cell in place, the keys going after its text. Alt+Delete and Alt+Insert delete and
    // insert a line; other Alt keys go on to the window.
    bool GridKeyPress(QKeyEvent* event) { return m_lines->KeyPress(event); }
    // Whether the current cell is being edited (typed keys go after its text).
    bool CellEditing() const { return m_lines->CellEditing(); }
    virtual void GridKeyUp(QKeyEvent* event) { m_lines->KeyUp(event); }
    virtual void GridDoubleClick() { m_lines->DoubleClick(); }
    virtual void PickGoodsForRow() { m_lines->PickGoodsForRow(); }
    // F2 outside the goods columns: a member's date picker for its production-date column.
    virtual void PickCreateDate() {}
    // The lowest earlier price of the goods (member's statement); empty when none.
    virtual QString LowestPrice(const QString& /*goodsId*/) { return QString(); }
    void RefreshLowestPrices() { m_lines->RefreshLowestPrices(); }

    // ---- controls ----
    QFrame* Panel1 = nullptr;        // tool bar
    QLabel* pOprHint = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnExit = nullptr;
    QPushButton* btnBill = nullptr;
    QPushButton* btnQry = nullptr;
    QPushButton* btnCacu = nullptr;
    QPushButton* btnPrint = nullptr;
    QWidget* pHead = nullptr;        // the member's header (grid layout headGrid())
    QPushButton* btnLoc = nullptr;
    QPushButton* btnInsert = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnHelp = nullptr;
    QLabel* lSelID = nullptr;
    QTableWidget* StringGrid1 = nullptr;
    QWidget* pBottom = nullptr;      // the member's bottom inputs and totals (bottomGrid())
    QMenu* PopupMenu1 = nullptr;
    QMenu* SMPopupMenuBtn = nullptr;
    QAction* NSelByType = nullptr;

protected:
    QGridLayout* headGrid() const { return m_headGrid; }
    QGridLayout* bottomGrid() const { return m_bottomGrid; }
    // Set-up after the member made its header and bottom controls; its constructor calls it last.
    void FormCreate();
    // Once, when first shown (the parameters have shown or hidden the fields by then): the header
    // and bottom panels laid out a few rows high, so that the line grid takes the rest of the
    // window. By default both are folded as FormBuilder stacks (label, control, name) into bands
    // of HeadRows and BottomRows rows; a member with panels of its own shape folds them itself.
    virtual void ArrangePanels();
    int HeadRows = 4;
    int BottomRows = 3;

    // The controls the base's steps use; a member names them in its constructor.
    struct DocControls {
        QLineEdit* number = nullptr;        QString numberLabel;   // eInDent_No, "订单号"
        QDateEdit* docDate = nullptr;                              // eInDent_Date
        QDateEdit* deliverDate = nullptr;                          // eDeliver_Date
        QLineEdit* partnerId = nullptr;     QString partnerLabel;  // eSupplierCom_ID, "供应商"
        QLineEdit* partnerName = nullptr;                          // panel of the name
        QLineEdit* typedPartner = nullptr;                         // simple mode
        QLineEdit* handler = nullptr;                              // eHandle_Man
        QLineEdit* place = nullptr;                                // eDeliver_Addr
        QLineEdit* selfNo = nullptr;                               // eSelf_No
        QComboBox* tax = nullptr;                                  // eTax_Rate
        QPlainTextEdit* remark = nullptr;                          // eRemark
        QLineEdit* amtSum = nullptr;                               // eShould_Amt
        QLineEdit* numSum = nullptr, * inISum = nullptr, * oddSum = nullptr, * inTaxSum = nullptr,
                 * thisSum = nullptr;
    } ctl;

    // ---- the member's part ----
    virtual QList<LineColumn> LineColumns() const = 0;
    // Defaults of a new document after the base's (number preview, self number).
    virtual void PresetNew() {}
    // The persons a new document proposes; by default the handler's newest recent input. The
    // handler as operator (HandleManIsOpr) is applied after it.
    virtual void PresetPersons();
    // Whether a saved new document is followed at once by the next one.
    virtual bool RestartAfterSave() const { return !Reopened; }
    // New, after the header's defaults: the lines' grid set up and entered (a member whose 保存
    // waits for its first line does its own).
    virtual void StartNewLines();
    // Save: the member's steps before the checks (always followed by SaveEnded).
    virtual void BeforeSave() {}
    // What a new document passes on to the next one, once its checks passed (partner and dates).
    virtual void RememberForNext();
    // A new document was saved as no (LastSavedNo set, 打印 enabled); the window goes idle next.
    virtual void NewSaved(const QString& /*no*/) {}
    // Whether 保存 saves the changes of a saved document in this mode ('E' by default).
    virtual bool SavesChangesIn(QChar mode) const { return mode == u'E'; }
    // Whether the window stays open, the document on screen, after its changes were saved.
    virtual bool StayOpenAfterChangeSave() const { return false; }
    // The window went idle (after Cancel or a new document's save): the member's own clearing.
    virtual void ClearedToIdle() {}
    // The last step of every 保存, saved or not.
    virtual void SaveEnded() {}
    // The boxes whose recent-input lists a cancel or save updates (handler and place by default).
    virtual QList<QLineEdit*> HistoryBoxes() const { return {ctl.handler, ctl.place}; }
    // Whether a quantity may be typed negative.
    virtual bool SignedQuantities() const { return false; }
    // A line's amount as RecalcTotals writes it (money by default).
    virtual QString FormatLineAmt(double amt) const;
    // After the tool bar followed the editing state (SetEditState).
    virtual void EditStateChanged(bool /*editing*/) {}
    // The single-instance key removed from TMVars::OpenForms at close; empty: none.
    virtual QString CloseKey() const;
    // Enter on a line's cell, before the family's chain; true when the member handled it.
    virtual bool LineEnter(LineRole /*role*/, int /*row*/) { return false; }
    // The member's refusals after the base's number and row-1 checks (partner first).
    virtual std::optional<Fault> HeaderChecks() { return std::nullopt; }
    // The member's refusal of one line after the base's line checks.
    virtual std::optional<Fault> RowChecks(int /*row*/) { return std::nullopt; }
    // A refusal focusing the cell of role in row, and one whose question was answered No there.
    Fault cellFault(MsgKind box, const QString& text, LineRole role, int row) const;
    Fault answeredAt(LineRole role, int row) const;
    // The cell focus of a refusal (ReportFault): the grid, and its cell when the column is there.
    void focusFaultCell(int row, int column);
    // Saves the document as one save; false after the failure was shown.
    virtual bool SaveNew(QString& newNo) = 0;
    virtual bool SaveModified() = 0;
    // The saved line's delete with the document's state statement, one save; false after failure.
    virtual bool DeleteSavedLine(int /*row*/) { return false; }
    virtual void Print(const QString& /*number*/) {}
    // The member's document query (btnBill) and line query (btnQry, "明细查询&Q").
    virtual void OpenDocumentQuery() {}
    virtual void OpenLineQuery() {}
    // Receive mode's save, after CheckInput accepted.
    virtual void ReceiveIntoStock() {}
    // After the goods picker chose a row; the member's bookkeeping.
    virtual void LineFilled(int /*row*/) {}
    // The partner's name for the name panel.
    virtual QString PartnerName(const QString& /*id*/) { return QString(); }
    // Whether a printable key typed into the cell is taken (default: the family's rules by role).
    virtual bool KeyAccepted(int col, int row, QChar key, const QString& text) const
    {
        return m_lines->KeyAccepted(col, row, key, text);
    }
    // Enter in a shown data cell (default: the family's chain by role).
    virtual void CellEnter(int col, int row) { m_lines->Enter(roleOf(col), row); }
    // Last words of a window that closes (after the unsaved-data question let it go).
    virtual void Closing() {}
    // The goods histories of the grid menu's 历史 and the store each shows for a line (default:
    // 出/入库历史 and 入库历史 the line's own store, 出库历史 every store).
    enum class LineHistory { InOut, In, Out };
    virtual QString HistoryStore(LineHistory kind, int row) const;

    // Helpers for members.
    // The stock documents' 历史: 盘点历史 (NChkHis) first, 采购历史 left out.
    void UseStockCountHistory();
    // A read-only total box, right-aligned, with its label, in row 0 of the bottom panel at column at.
    QLineEdit* AddTotalBox(const char* name, const char* label, const QString& caption, int at);
    // The family's question before "设置列宽" stores the widths.
    static bool AskSaveColumnWidths();
    // A money box the user types into shows, once left, the money format its loaded value has.
    static void KeepMoneyFormat(QLineEdit* box);
    // The supplier picker's condition: the unit's suppliers, never the unit itself nor the
    // opening-stock supplier 'qch001'.
    static QString SupplierPickFilter();
    static QString SupplierName(const QString& id);
    LineRole roleOf(int column) const { return m_lines->roleOf(column); }
    bool isShown(LineRole role) const { return m_lines->isShown(role); }
    bool ReceiveMode() const;
    void setCurrent(LineRole role, int row) { m_lines->setCurrent(role, row); }
    void focusCell(LineRole role, int row);
    // The line grid's own part: look-ups, key handling, widths.
    DocLineGrid& lineGrid() { return *m_lines; }
    // A further line grid of the member takes its keys as StringGrid1 does (GridTyping), on its own
    // description; the member's eventFilter handles the grid's own keys (F2, Escape, row commands)
    // before passing the rest to this base's.
    void AddLineGrid(QTableWidget* grid, LineGridKeys keys);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    ModifiedWatch& modifiedWatch() { return m_watch; }

    void moveRight() { m_lines->moveRight(); }
    void applyCellLook(int fromRow) { m_lines->applyCellLook(fromRow); }

private:
    friend class DocLineGrid;  // calls the member's steps (virtuals) and reads the header controls
    void enterGrid();
    void clearToIdle();
    void PartnerChanged();
    // Header edits: Enter moves on (the delivery date to the place), the number takes digits only,
    // the tax and totals an unsigned decimal; true: the key is consumed.
    bool HeaderKeyPress(QObject* watched, QKeyEvent* event);

    std::unique_ptr<DocLineGrid> m_lines;
    std::vector<std::unique_ptr<GridTyping>> m_extraGrids;
    DocEntryDeclaration m_decl;
    QGridLayout* m_headGrid = nullptr;
    QGridLayout* m_bottomGrid = nullptr;
    ModifiedWatch m_watch{this};
    bool m_shownOnce = false;
};

} // namespace shared
