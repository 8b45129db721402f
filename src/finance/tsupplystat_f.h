#pragma once
// 客户欠款表: the customer debt table, a result grid with two tabs over rStatTmp: " 明细表 " (sales and
// debts of three consecutive periods and of the year so far) and " 汇总表 " (receivable, received and
// owing of a date range). The period mode lives in "dSupplyStat.emd" of the program folder.

#include "finance/debtstatements.h"
#include "reports/tresultgrid_f.h"

class QCheckBox;
class QDateEdit;
class QMenu;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace finance {

class PartnerBox;

class TSupplyStat_F : public reports::TResultGrid_F {
    Q_OBJECT
public:
    explicit TSupplyStat_F(QWidget* parent = nullptr);
    static reports::ResultGridDeclaration Declaration();
    static QString SettingsFile();

    QTabWidget* pcStat = nullptr;
    TDataGrid* dxDBGrid2 = nullptr;  // the summary
    QMenu* pDxGrid2 = nullptr;
    PartnerBox* client = nullptr;    // eClient_ID
    QDateEdit* eStatDate = nullptr;  // 截止日期 (detail)
    QRadioButton* rbDayMode = nullptr;
    QRadioButton* rbMonthMode = nullptr;
    QSpinBox* seBeginDay = nullptr;
    QSpinBox* seEndDay = nullptr;
    QDateEdit* eBeginDate = nullptr;  // summary range
    QDateEdit* eEndDate = nullptr;
    QCheckBox* cbNoZero = nullptr;     // 欠款为0的不显示
    QCheckBox* cbUseIniAmt = nullptr;  // 包含其它收入
    QPushButton* btnOK = nullptr;

    Q_INVOKABLE void ApplyColumnVisibility() override;
    DebtPeriodSetting Setting() const;
    void LoadSettings();
    void SaveSettings() const;
    // "统计&Q" on the active tab; false when it failed (the grid keeps its earlier result).
    bool RunStat();
    bool summaryActive() const;

protected:
    QString ExportFileName() const override;
    QString ExportTitle() const override;
    QString ExportSubTitle() const override;
    TDataGrid* ExportGrid() const override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool runDetail();
    bool runSummary();
    void finishRun(TDataGrid* grid, const QString& sql);
    void updateExport();
    bool m_saved = false;
};

} // namespace finance
