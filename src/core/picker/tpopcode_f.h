#pragma once
// The record picker: a modal window that lists the rows of a SQL text, narrows them as the user
// types and hands the chosen row back in CodeResult. ShowPopCode serves plain pickers, lists and
// histories; ShowPopCodeEx adds the maintenance panel (add, modify, delete of the listed table)
// and the extra search boxes of goods pickers. The rules without a window are in popcoderules.h.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "core/grid/tquerymodel.h"
#include "core/picker/pickedrow.h"
#include "core/picker/popcoderules.h"

#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStatusBar;
class TDataGrid;

// The chosen row, read by field name (accepted when a row was chosen): the listed fieldNames and
// the list's other columns. CodeResult.crFields[0..count-1] hold the same row's values of
// fieldNames, trimmed, for code that reads them by position; otherwise those slots are empty.
// searchCol is 1-based. join, when given, is a faster read of sql's rows (TQueryModel::openJoined):
// the window reads sql that way whenever it shows sql as given; its searches and filters run their
// own texts.
PickedRow ShowPopCode(const QString& sql, const QStringList& fieldNames, const QStringList& captions, int count,
                      int searchCol, const QString& initText, const TQueryModel::KeyedJoin* join = nullptr);
PickedRow ShowPopCodeEx(const QString& sql, const QStringList& fieldNames, const QStringList& captions, int count,
                        int searchCol, const QString& initText, const TQueryModel::KeyedJoin* join = nullptr);

class TPopCode_F : public QDialog {
    Q_OBJECT
public:
    // ex: the window of ShowPopCodeEx (maintenance panel, its own column rules).
    explicit TPopCode_F(bool ex, QWidget* parent = nullptr);
    ~TPopCode_F() override;

    // ---- fields set by the entry routines ----
    bool IsEx = false;
    int MinWidth = 0;
    QString BaseSql;
    QString CurSql;
    std::optional<TQueryModel::KeyedJoin> BaseJoin;  // a faster read of BaseSql, if any
    TQueryModel* Query = nullptr;  // the grid's model: rows loaded at once, no cursor kept open
    QString SearchField;
    bool Chosen = false;
    int RemainColIndex = -1;
    QStringList FieldNames;  // the picker's field list (the grid shows only these)
    // Sort-mark state.
    int ClickCol = -1;
    int ClickRow = -1;
    bool GridClicked = false;
    bool SortAsc = false;
    bool SortMarkPending = false;

    // ---- controls ----
    QWidget* pEdit;
    QLabel* pEditCaption;
    QPushButton* btnDel;
    QPushButton* btnModify;
    QPushButton* btnAdd;
    QCheckBox* cbSelfDef_No;
    QLineEdit* eSelfDef_No;
    QLabel* lGen_Abbr;
    QLineEdit* eGen_Abbr;
    QWidget* pnlTop;
    QLabel* Label_Code;
    QLineEdit* Edit_Code;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnViewRemain;
    QLabel* lViewSum;
    QWidget* pOtherFind;
    QLabel* lMaterial_Pattern;
    QLineEdit* eMaterial_Pattern;
    QLabel* lFactory_Code;
    QLineEdit* eFactory_Code;
    QWidget* pViewAll;
    QCheckBox* cbViewAll;
    QCheckBox* cbYear;
    QSpinBox* eYear;
    TDataGrid* DBGrid_Code;
    QWidget* pSum;
    QLineEdit* eSum;
    QWidget* pGroupSum;
    QPlainTextEdit* eGroupSum;
    QStatusBar* StatusBar1;
    QLabel* StatusPanel0;
    QLabel* StatusPanel1;
    QMenu* pDxGrid;
    QAction* NPatternNum;
    QAction* NPatternSameHave;
    QAction* NRemain_Num;
    QAction* NViewSour;
    QAction* NStoreSum;
    QAction* NViewSum;
    QAction* Excel1;
    QAction* NTitleOrder;

    // ---- commands ----
    // Opens the list with a statement; on success the first row is current.
    bool OpenList(const QString& sql, const QVariantList& values = {});
    void Edit_codeChange();
    void ExtraBoxChange(popcode::ExtraBox box, QLineEdit* edit);
    void UpdateRecordCount();
    void SetNumberFormats();
    void ShowColumnTotals();
    void HideRemainColumn();
    void ShowStoreSum();
    void MaintainCode(QChar mode);
    void btnOKClick();
    void btnViewRemainClick();
    void cbViewAllClick();
    void cbYearClick();
    void NRemain_NumClick();
    void NPatternNumClick();
    void NPatternSameHaveClick();
    void NViewSourClick();
    void Excel1Click();
    void NTitleOrderClick();
    void TitleClick(int gridColumn);
    // The popup menu's item states (also when the window opens).
    void UpdateMenuItems();

    // Current row (-1 when none) and its values.
    int CurrentRow() const;
    QString CurrentValue(const QString& field) const;
    QVariantMap CurrentRowMap() const;
    // Moves to the first row whose field begins with text; false when none.
    bool LocateRow(const QString& field, const QString& text);
    int RowCount() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The search of a capped goods list (Prior30) finds its rows through the goods' search list,
    // read when the window is shown (or at the first keystroke) and again after any maintenance.
    popcode::SearchInput searchInput(const QString& text) const;
    bool narrowsByGoodsList(const popcode::SearchInput& in) const;
    void readGoodsSearchList();
    popcode::BoundSql goodsSearchSql(const popcode::SearchInput& in);
    popcode::GoodsSearchList m_goodsSearchList;
    bool m_goodsSearchListRead = false;

    void afterLoad();
    void refreshTotals();
    void redirectKey(QKeyEvent* event);
    QLineEdit* makeBox(const char* name);
};
