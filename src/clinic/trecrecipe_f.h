#pragma once
// TRecRecipe_F: the case record window ("病历处方"). A document-entry member whose header and eleven
// texts stand on the 病历 tab and whose lines are three grids on their own tabs: the Chinese
// prescription (the family's StringGrid1), the Western prescription (StringGrid2) and the fees
// (StringGrid3). The grids' rules are recipegrid.h, the arithmetic recipecalc.h, the record as data
// recrecipedraft.h and its save recrecipesave.h; the window only fills and shows the draft.

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "clinic/recipegrid.h"
#include "clinic/recrecipedraft.h"
#include "shared/docentry/tdocentryform.h"

class PickedRow;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace clinic {

class MemoEnlarger;

class TRecRecipe_F : public shared::TDocEntryForm {
    Q_OBJECT
    Q_PROPERTY(QString SavedRecMedi_No MEMBER SavedRecMedi_No)
public:
    explicit TRecRecipe_F(QWidget* parent = nullptr);

    // ---- state ----
    QString SavedRecMedi_No;  // the last record saved in new mode (print and direct sale act on it)
    RecRecipeDraft Remembered;  // the header of the last save, the next new record's carry-over
    bool HasRemembered = false;

    // ---- 病历 tab ----
    QTabWidget* PageControl1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QPushButton* btnRecModal = nullptr;      // 病历模板&R
    QPushButton* btnSaveToModal = nullptr;   // 病历保存到模板&M
    QLineEdit* eClient_Name = nullptr;
    QToolButton* eClient_NameBtn = nullptr;  // the patient history
    QComboBox* eIsFirst = nullptr;
    QComboBox* eSex = nullptr;
    QLineEdit* eAge = nullptr;
    QComboBox* eFolk_Name = nullptr;
    QComboBox* eWed_State = nullptr;
    QLineEdit* eWork_Unit = nullptr;
    QCheckBox* cbTelCnIme = nullptr;
    QLineEdit* eTel = nullptr;
    QLineEdit* ePost_Addr = nullptr;
    QLineEdit* ePostNo = nullptr;
    QLineEdit* eCertifiType_ID = nullptr;
    QLineEdit* eCertifiType_Name = nullptr;
    QLineEdit* eIDcard = nullptr;
    QLineEdit* eMetier_ID = nullptr;
    QLineEdit* eMetier_Name = nullptr;
    QLineEdit* eEduDegree_ID = nullptr;
    QLineEdit* eEduDegree_Name = nullptr;
    QLineEdit* eRecMedi_No = nullptr;
    QLineEdit* eClient_Abbr = nullptr;
    QLineEdit* eLeaguer_Card = nullptr;
    QPushButton* btnFromClient = nullptr;  // "√"
    QDateEdit* eSee_Date = nullptr;
    QLineEdit* eDoctor_Name = nullptr;
    // The eleven texts in the order of RecTexts::columns().
    QList<QPlainTextEdit*> Texts;
    QPlainTextEdit* eMain_Info = nullptr;
    QPlainTextEdit* eNow_His = nullptr;
    QPlainTextEdit* eOld_His = nullptr;
    QPlainTextEdit* eDrug_His = nullptr;
    QPlainTextEdit* ePerson_His = nullptr;
    QPlainTextEdit* eWed_His = nullptr;
    QPlainTextEdit* eMonth_His = nullptr;
    QPlainTextEdit* eFamily_His = nullptr;
    QPlainTextEdit* eBody_Chk = nullptr;
    QPlainTextEdit* eAssis_Chk = nullptr;
    QPlainTextEdit* eCure_View = nullptr;
    QLineEdit* eDrugHisEx = nullptr;
    QToolButton* btnDrugHisEx = nullptr;

    // ---- prescription tabs ----
    QLineEdit* eRecipe_No = nullptr;
    QLineEdit* ewRecipe_No = nullptr;
    QLineEdit* eFee_No = nullptr;
    QLineEdit* eJi_Num = nullptr;
    QPlainTextEdit* eInit_Diag = nullptr;
    QPlainTextEdit* eDocSaid = nullptr;
    QPlainTextEdit* ewInit_Diag = nullptr;
    QPlainTextEdit* ewDocSaid = nullptr;
    QLineEdit* eSumDo_Amt1 = nullptr;
    QLineEdit* eSumDo_Num1 = nullptr;
    QLineEdit* eSum_Num2 = nullptr;
    QLineEdit* eSumDo_Amt2 = nullptr;
    QLineEdit* eSumFee_Amt3 = nullptr;
    QComboBox* eUsage1 = nullptr;
    QComboBox* eUsage2 = nullptr;
    // The row buttons of each grid tab (btnLoc1/btnInsert1/btnDelete1 on the Chinese tab, 2 on the
    // Western, 3 on the fees), each set acting on its own grid; the family's single set is hidden.
    struct RowButtons {
        QPushButton* loc = nullptr;
        QPushButton* insert = nullptr;
        QPushButton* del = nullptr;
        QMenu* insertMenu = nullptr;  // 前插一行 / 后插一行
    };
    RowButtons RowBtns[3];
    const RowButtons& RowButtonsOf(RecGrid which) const { return RowBtns[int(which)]; }
    // The row commands of one grid (the tab's buttons; the family's overrides pass the tab showing).
    void LocateRow(RecGrid which);
    void InsertRow(RecGrid which, bool before);
    void DeleteRow(RecGrid which);
    QTableWidget* StringGrid2 = nullptr;
    QTableWidget* StringGrid3 = nullptr;
    // The phrase menus, by the memo they append to.
    QMenu* PopBodyChk = nullptr;
    QMenu* PopDrugHis = nullptr;
    QMenu* PopCureView = nullptr;
    QMenu* PopCnDocSaid = nullptr;
    QMenu* PopCnUsage = nullptr;
    QMenu* PopWestDocSaid = nullptr;
    QMenu* PopWestUsage = nullptr;

    // ---- tool bar ----
    QPushButton* btnQuickPrint = nullptr;  // 直接打印&K
    QPushButton* btnDireOut = nullptr;     // 直接出库&M
    QAction* NService = nullptr;           // 选择服务项目

    // ---- the record as data ----
    RecRecipeDraft Draft() const;
    // Shows a stored record (the reopener's fill): header, texts and the three line lists.
    void ShowDraft(const RecRecipeDraft& draft);
    // The saved record of the current unit read and shown in the window's mode; false (nothing
    // shown) when it is missing or a read failed.
    Q_INVOKABLE bool LoadRecRecipe(const QString& number);
    QList<RecCnLine> CnLines() const;
    QList<RecWestLine> WestLines() const;
    QList<RecFeeLine> FeeLines() const;
    void ShowCnLines(const QList<RecCnLine>& lines);
    void ShowWestLines(const QList<RecWestLine>& lines);
    void ShowFeeLines(const QList<RecFeeLine>& lines);

    // ---- grids ----
    QTableWidget* Grid(RecGrid which) const;
    RecGrid GridOf(const QTableWidget* grid) const;
    // The grid of the tab showing (the Chinese one on the 病历 tab).
    RecGrid CurrentGrid() const;
    bool RecipeSelectable(RecGrid which, int col, int row) const;
    void RecipeEnter(RecGrid which, int col, int row);
    void RecipeKeyUp(RecGrid which, int key);
    void RecalcChineseTotals();
    void RecalcWesternTotals();
    void RecalcFeeTotal();
    void FillFixedFeeRows();
    // The goods picker (Chinese, Western: 'M') or the fee picker ('F') for the current row.
    void PickGoodsFor(RecGrid which);
    void PickBatchPrice(RecGrid which);
    // 选择服务项目 on the tab showing.
    void NServiceClick();
    // The scan look-up of the current row.
    void ScanLookup(RecGrid which, int row);

    // A double-clicked history memo takes its column's height (its label red); again: back.
    void ToggleEnlarged(QPlainTextEdit* memo);
    MemoEnlarger* m_enlarger = nullptr;

    // The unit's case templates by department; a template clicked fills the eleven texts.
    void LoadTemplateTree();
    // 病历保存到模板: the eleven texts handed to TRecModalSave_F, the tree reloaded after its save.
    void btnSaveToModalClick();

    // ---- header commands ----
    void eClient_NameBtnClick();
    void btnFromClientClick();
    void eLeaguer_CardExit();
    void eJi_NumExit();
    void btnPrintClick(QChar mode);
    void btnDireOutClick();
    // A phrase entry chosen from the menu: appended to the memo of its button.
    void ApplyPhrase(QPlainTextEdit* memo, const QString& caption, bool abbreviation);
    // The menu whose entries append to memo (the advice menus append to the advice of the tab showing).
    void AddPhraseButton(QWidget* host, const char* name, const QString& hint, const QStringList& phrases,
                         const std::function<QPlainTextEdit*()>& memo, bool abbreviation);

    // ---- the family's steps ----
    bool CellSelectable(int col, int row) const override;
    bool CheckInput() override;
    bool RecalcTotals() override;
    void PickGoodsForRow() override { PickGoodsFor(RecGrid::Chinese); }
    void GridKeyUp(QKeyEvent* event) override;
    void GridDoubleClick() override;
    void btnLocClick() override;
    void NSelByTypeClick() override;
    // The usage drop-down over a clicked usage cell (hidden elsewhere).
    void showUsageBox(RecGrid which, int row, int col);
    void btnDeleteClick() override;
    void NInsertBeforeClick() override { InsertRow(CurrentGrid(), true); }
    void NInsertAfterClick() override { InsertRow(CurrentGrid(), false); }
    Q_INVOKABLE void FinishLoad() override;

protected:
    QList<shared::LineColumn> LineColumns() const override;
    void PresetNew() override;
    void PresetPersons() override {}
    void StartNewLines() override;
    void BeforeSave() override;
    void RememberForNext() override;
    void NewSaved(const QString& no) override;
    void ClearedToIdle() override;
    QList<QLineEdit*> HistoryBoxes() const override { return {eDoctor_Name}; }
    bool SaveNew(QString& newNo) override;
    bool SaveModified() override;
    void OpenDocumentQuery() override;
    bool KeyAccepted(int col, int row, QChar key, const QString& text) const override;
    void CellEnter(int col, int row) override { RecipeEnter(RecGrid::Chinese, col, row); }
    void ArrangePanels() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildRecordPage(QWidget* page);
    void buildGridMenu();
    void addRowButtons(RecGrid which, QWidget* page, QHBoxLayout* row);
    void popupInsertMenu(RecGrid which);
    // Shows a refusal of the fee grid's fixed rows; false when there is none.
    static bool refused(const QString& refusal);
    QWidget* buildPrescriptionPage(RecGrid which);
    QTableWidget* makeGrid(RecGrid which, const char* name);
    void setupGrid(RecGrid which);
    // A grid's own keys before the family's typing: Ctrl+Delete and Ctrl+Insert its row commands,
    // F2 in the goods column its picker; true when handled.
    bool gridOwnKey(QTableWidget* grid, QKeyEvent* event);
    bool keyTaken(RecGrid which, int col, int row, QChar key, const QString& text) const;
    void nextRow(RecGrid which, int row);
    // A picked or scanned goods item into the row (fixedDose: the dose is "1"), the totals after.
    void fillGoodsRow(RecGrid which, int row, const PickedGoods& goods, bool fixedDose);
    static PickedGoods goodsOf(const PickedRow& picked, bool withBar);
    void showTotals(const RecRecipeDraft& d, bool cn, bool west);
    void carryOver();
    void showHeaderFrom(const RecRecipeDraft& d, bool withName);
    void showPatient(const QVariantMap& row, bool card);
    void loadTemplate(QTreeWidgetItem* item);
    void copyHistory(const QString& no, QChar action);
    void setOutputButtons(bool enabled);
    bool browsing() const;
    QString cellText(RecGrid which, int col, int row) const;
    void setCellText(RecGrid which, int col, int row, const QString& text);
};

} // namespace clinic
