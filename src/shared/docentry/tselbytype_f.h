#pragma once
// The goods picker by category: a modal window listing catalogue goods of one category, of a typed
// search or of a goods group, and handing back one goods, every listed goods (page 1) or the
// ticked goods (page 2). The document windows open it from their grid menu ("按类别选择") and put
// the goods into their lines; SelectGoodsByType runs the whole caller protocol.

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariantMap>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class TDataGrid;
class TQueryModel;

namespace shared {

class TSelByType_F : public QDialog {
    Q_OBJECT
    // Windows that make the picker by class name set and read these.
    Q_PROPERTY(QString BigTypeFilter MEMBER BigTypeFilter)
    Q_PROPERTY(int ResultKind MEMBER ResultKind)
public:
    // What the taking buttons hand back.
    enum { NoResult = -1, AllListed = 0, OneGoods = 1, Ticked = 3 };

    explicit TSelByType_F(QWidget* owner = nullptr);
    ~TSelByType_F() override;

    int ResultKind = NoResult;
    QString BaseSql;
    QString BigTypeFilter;  // the caller's extra condition for the big-category picker
    int FocusedNode = -1;
    TQueryModel* QSearch = nullptr;  // the list; stays open after a taking button

    // ---- controls ----
    QWidget* pnlTop = nullptr;
    QLabel* lHint = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnSingle = nullptr;
    QLineEdit* eMaterial_BigType = nullptr;
    QLabel* pMaterial_BigType_Name = nullptr;
    QLabel* lMidType_ID = nullptr;
    QLineEdit* eMidType_ID = nullptr;
    QLabel* pMidType_Name = nullptr;
    QLineEdit* eMaterial_TinyType = nullptr;
    QLabel* pMaterial_TinyType_Name = nullptr;
    QLineEdit* eM_Abbr = nullptr;
    QPushButton* btnSelAll = nullptr;
    QPushButton* btnSelNone = nullptr;
    QLineEdit* eMateGroup_Name = nullptr;
    QPushButton* btnViewRemain = nullptr;
    QPushButton* btnMaterial = nullptr;
    QWidget* pOtherFind = nullptr;
    QLineEdit* eMaterial_Pattern = nullptr;
    QLineEdit* eFactory_Code = nullptr;
    QLineEdit* eSelfDef_No = nullptr;
    QLineEdit* eGen_Abbr = nullptr;
    QTabWidget* PageControlMode = nullptr;
    TDataGrid* dxDBGrid1 = nullptr;
    QTreeWidget* dxTreeList1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NPatternNum = nullptr;
    QAction* NQry = nullptr;
    QAction* NMaterial = nullptr;

    // ---- list ----
    QString CategoryFilter() const;
    void Requery();
    void FillTree();
    void SyncCurrentRow();
    void ShowModeHint();
    bool ListHasRows() const;
    // The list's current record (-1 when the list is closed or empty).
    int CurrentRow() const;
    // Ticks a node of page 2 (tests and select-all).
    void SetNodeChecked(int node, bool checked);
    bool NodeChecked(int node) const;

    // ---- commands ----
    void eMaterial_BigTypeBtnClick();
    void eMidType_IDBtnClick();
    void eMaterial_TinyTypeBtnClick();
    void eMateGroup_NameBtnClick();
    void PageControlModeChange();
    void btnSelAllClick();
    void btnSelNoneClick();
    void btnOKClick();
    void btnSingleClick();
    void btnCancelClick();
    void btnViewRemainClick();
    void NPatternNumClick();
    void btnMaterialClick();

    // The records handed back, in list order: the current one (kind 1), all (kind 0) or the
    // ticked ones (kind 3); none for kind -1.
    QList<int> ResultRows() const;
    QVariantMap Record(int row) const;
    // The same records as a list of QVariantMap (field name -> value).
    Q_INVOKABLE QVariantList ResultRecords() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void openList(const QString& sql);
    void searchChanged(const QString& field, QLineEdit* edit);
    void categoryNames();
    void takeResult(int kind);
    bool stockShown() const;
};

// The caller protocol, kept by any window registered as "TSelByType_F": the property BigTypeFilter
// set before it is shown modally; the property ResultKind (-1 nothing, 1 one goods, 0 every listed
// goods, 3 the ticked goods) and the invokable ResultRecords() (V_aMaterial fields) read after.
// SelectGoodsByType: the window with owner, its big-category filter and caption, shown modally;
// the chosen records (field name -> value) in list order; the group name the window handed back
// (CodeResult.crGroupName). kind -1 and no records when nothing was taken.
struct SelByTypeResult {
    int kind = TSelByType_F::NoResult;
    QList<QVariantMap> records;
};
SelByTypeResult SelectGoodsByType(QWidget* owner, const QString& caption, const QString& bigTypeFilter);

void registerSelByType();

} // namespace shared
