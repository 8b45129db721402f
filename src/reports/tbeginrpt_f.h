#pragma once
// TBeginRpt_F: the report centre. A tree of report names (statistics, mode 'A', under
// "BeginRptA_F"; GSP records, mode 'B', under "BeginRptB_F"), and a panel that shows only the
// filters of the chosen report, the report information and "预览/打印&P", which reads the panel
// into a snapshot and runs the report through the dispatch table (rptrun.h). The tree and the
// filter layout are data (rpttree.h, rptfilterlayout.h); the local settings live in rptsettings.h.

#include <QChar>
#include <QString>
#include <QWidget>

#include "reports/rptpieces.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace reports {

class TBeginRpt_F : public QWidget {
    Q_OBJECT
    // 'A' statistics, 'B' GSP records: set by the menu right after creation.
    Q_PROPERTY(QString RptMode READ rptMode WRITE setRptMode)
public:
    explicit TBeginRpt_F(QWidget* parent = nullptr);

    QString rptMode() const { return QString(m_mode); }
    void setRptMode(const QString& mode);
    // The single-instance key of the mode.
    QString FormKey() const;

    Q_INVOKABLE void BuildReportTree();
    Q_INVOKABLE void ShowReportFilters();
    // True means stop: the start date lies after the end date (told, the focus on the end date).
    bool CheckDateRange();
    void SaveSettings();
    QTreeWidgetItem* AddTreeNode(QTreeWidgetItem* parent, const QString& text, int selectedIndex, int imageIndex);
    // The panel as the run reads it (a big class "FW" first unticks cbNotFW).
    RptSnapshot ReadSnapshot();

    // Event handlers.
    void TreeView1Click(QTreeWidgetItem* item);
    void btnOKClick();
    void btnClearClick();
    void eRptManBtnClick(QLineEdit* box);
    void eMaterial_BigTypeBtnClick();
    void eMaterial_BigTypeChange();
    void eMidType_IDBtnClick();
    void eMidType_IDChange();
    void eMaterial_TinyTypeBtnClick();
    void eMaterial_TinyTypeChange();
    void eMaterial_IDBtnClick();
    void eMaterial_IDChange();
    void eStorePos_IDBtnClick();
    void eStorePos_IDChange();
    void eClient_IDBtnClick();
    void eClient_IDChange();
    void eCo_SellerBtnClick();
    void cbWorkTimeClick();

    bool Closing = false;
    bool TreeToggled = false;

    QSplitter* Splitter1 = nullptr;
    QTreeWidget* TreeView1 = nullptr;
    QFrame* pStat = nullptr;
    QComboBox* cbRptName = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnExit = nullptr;
    QLabel* lAmtPower = nullptr;
    QGroupBox* gbRptInfo = nullptr;
    QDateEdit* eRptDate = nullptr;
    QLineEdit* eRptMan = nullptr;
    QLineEdit* eAcceptMan = nullptr;
    QLineEdit* eRptTitle = nullptr;
    QLineEdit* eFitCert = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QWidget* tsStat = nullptr;
    QWidget* tsArrange = nullptr;
    QLabel* lStatHInt = nullptr;
    QPushButton* btnClear = nullptr;
    QLineEdit* eMaterial_BigType = nullptr;
    QLabel* eMaterialBigType_Name = nullptr;
    QLineEdit* eMidType_ID = nullptr;
    QLabel* eMidType_Name = nullptr;
    QLineEdit* eMaterial_TinyType = nullptr;
    QLabel* eMaterialTinyType_Name = nullptr;
    QLineEdit* eMaterial_ID = nullptr;
    QLabel* eMaterial_Name = nullptr;
    QLineEdit* eStorePos_ID = nullptr;
    QLabel* eStorePos_Name = nullptr;
    QLineEdit* eClient_ID = nullptr;
    QLabel* eClient_Name = nullptr;
    QLineEdit* eCo_Seller = nullptr;
    QLabel* lStartDate = nullptr;
    QDateEdit* eStartDate = nullptr;
    QDateEdit* eEndDate = nullptr;
    QCheckBox* cbWorkTime = nullptr;
    QSpinBox* eBeginHour = nullptr;
    QSpinBox* eEndHour = nullptr;
    QCheckBox* cbPrintZero = nullptr;
    QCheckBox* cbNotPrnLessZero = nullptr;
    QCheckBox* cbNotFW = nullptr;
    QCheckBox* cbKuNone = nullptr;
    QCheckBox* cbAgentSale = nullptr;
    QCheckBox* cbCostPriceFrom = nullptr;
    QCheckBox* cbViewCurKC = nullptr;
    QCheckBox* cbSelfDefNo = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QRadioButton* RadioButtonNum = nullptr;
    QRadioButton* RadioButtonAmt = nullptr;
    QGroupBox* gbSortDate = nullptr;
    QRadioButton* rbSortDate = nullptr;
    QRadioButton* rbSortPaperNo = nullptr;
    QDateEdit* eValidWarnMonths = nullptr;
    QSpinBox* eInDateWarnMonth = nullptr;
    QSpinBox* eBeginDay = nullptr;
    QSpinBox* eMonthNum = nullptr;
    QLineEdit* eInWare_No = nullptr;
    QComboBox* ePaperSize = nullptr;
    QSpinBox* eYear = nullptr;
    QCheckBox* cbNotFW2 = nullptr;
    QCheckBox* cbKuNone2 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;  // Escape: btnExit, the Cancel button
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    void buildPanel();
    void runReport();
    QString goodsWord() const;
    QString sellerWord() const;

    QChar m_mode = QLatin1Char('A');
    bool m_running = false;
};

void declareReportCentre();

} // namespace reports
