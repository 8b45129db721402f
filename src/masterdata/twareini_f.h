#pragma once
// TWareIni_F: the goods catalogue browser, opened modally by TDBVar.OpenWareIni in mode 'M'
// (goods) or 'F' (service items): the category tree, the goods list and the commands on it. The
// goods record editor (TWareHouseIn_F) edits one goods item.

#include <QDialog>
#include <QVariantList>
#include <functional>

class QAction;
class QKeySequence;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TDataGrid;
class TQueryModel;

namespace masterdata {

class TWareHouseIn_F;

class TWareIni_F : public QDialog {
    Q_OBJECT
    Q_PROPERTY(QString OpenMode READ openMode WRITE setOpenMode)
public:
    explicit TWareIni_F(QWidget* parent = nullptr);

    QString openMode() const { return QString(m_mode); }
    void setOpenMode(const QString& mode);
    bool serviceMode() const { return m_mode == QLatin1Char('F'); }

    QString BaseSql;
    QString KindFilter;
    QString NewBigType, NewMidType, NewTinyType;

    void BuildTree();
    void ReloadList();
    // Opens the list on the grid's columns of BaseSql's view + condition (values bound).
    void OpenList(const QString& condition, const QVariantList& values = {});
    // The list's statement over BaseSql's full rows, as the label prints take it.
    QString PrintSql() const;
    bool PrepareNewCategory();
    void ApplyOptions();
    void ShowServiceColumns();
    void UpdateMenuState();
    void SetUseFlagAll(QChar flag);
    void TreeView1Click(QTreeWidgetItem* item);

    void btnAddClick();
    void btnModifyClick();
    void btnDelClick();
    void btnViewRemainClick();
    void btnRefreshClick();
    void dxDBGrid1DblClick();
    void eCodeToolClick();

    QTreeWidget* TreeView1 = nullptr;
    TDataGrid* dxDBGrid1 = nullptr;
    TQueryModel* QV_aMaterial = nullptr;
    QCheckBox* cbNotFresh = nullptr;
    QCheckBox* cbBigFont = nullptr;
    QComboBox* ePrnPriceLabel = nullptr;
    QComboBox* eCodeTool = nullptr;
    QLineEdit* eM_Abbr = nullptr;
    QLineEdit* eGen_Abbr = nullptr;
    QLineEdit* eSelfDef_No = nullptr;
    QLineEdit* eMaterial_Pattern = nullptr;
    QLineEdit* eFactory_Code = nullptr;
    QLineEdit* eTypeName = nullptr;
    QWidget* pFind = nullptr;
    QMenu* pmdxGrid = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void buildMenu();
    QPushButton* button(const char* name, const QString& caption, void (TWareIni_F::*slot)());
    QAction* action(QMenu* menu, const char* name, const QString& caption, const std::function<void()>& fn);
    QAction* windowKey(QAction* a, const QKeySequence& key);
    bool hasRows() const;
    int currentRow() const;
    QString current(const QString& field) const;
    QStringList listedIds() const;
    void requeryAt(const QString& id, bool exact);
    void search(QLineEdit* box, const QString& condition);
    void categoryMaintenance(char level);
    void priceCondition(const QString& condition);
    void printLabel(const QString& entry);
    TWareHouseIn_F* newEditor(const QString& caption);
    void setStockColumnVisible(bool shown);

    QChar m_mode = QLatin1Char('M');
    bool m_shown = false;
    bool m_lockedOnly = false;  // a column was locked: "仅显示锁定列" can be used
    QString m_listBase;         // BaseSql with the grid's columns for "*"
    QString m_unfilteredSql;    // the list before "筛选..." was ticked
    QVariantList m_unfilteredValues;
};

} // namespace masterdata
