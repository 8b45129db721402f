#pragma once
// The two money windows on the result-grid family: the daily money report over the report
// centre's work table (one row a day, the day's detail printed), and the cash-drawer flow (the
// till's journal for a period and operator, and the manual adjustment of the cash held).

#include "reports/tresultgrid_f.h"

class QComboBox;
class QDateEdit;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace finance {

class TQryMoneyDay_F : public reports::TResultGrid_F {
    Q_OBJECT
public:
    explicit TQryMoneyDay_F(QWidget* parent = nullptr);
    static reports::ResultGridDeclaration Declaration();

    QPushButton* btnPrint = nullptr;  // 日报明细&R
    // The report centre's choices for the printout; the operator and the login date until it says.
    QString maker;
    QString reportDate;

    // "日报明细&R": the focused day's rows and texts to the day layout; false when nothing printed.
    bool PrintDayDetail();

protected:
    void LinkClick() override { PrintDayDetail(); }
};

class TCashFlow_F : public reports::TResultGrid_F {
    Q_OBJECT
public:
    explicit TCashFlow_F(QWidget* parent = nullptr);
    static reports::ResultGridDeclaration Declaration();

    QTabWidget* pcMain = nullptr;
    QLineEdit* eOperator_Name = nullptr;
    QToolButton* btnOperator = nullptr;
    QDateEdit* eStartDate = nullptr;
    QDateEdit* eEndDate = nullptr;
    QPushButton* btnOK = nullptr;
    QLineEdit* eChange_Amt = nullptr;
    QRadioButton* rbRidAmt = nullptr;
    QRadioButton* rbAddAmt = nullptr;
    QComboBox* eRemark = nullptr;
    QLabel* lOperator = nullptr;
    QPushButton* btnAdjust = nullptr;  // 确认调整&Q

    // "查询&Q"; false when refused or failed.
    bool RunQuery();
    // "确认调整&Q"; true when the row was written.
    bool ConfirmAdjust();

protected:
    QString ExportFileName() const override;
    QString ExportSubTitle() const override;
};

// "存成EXCEL &A" and the grid menu's export and print follow whether the result has rows.
void FollowResultRows(reports::TResultGrid_F* window);

void declareMoneyWindows();

} // namespace finance
