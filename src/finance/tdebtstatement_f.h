#pragma once
// The receivables and payables statements: result grids over their work tables with a condition
// panel (partner, date, "包含其它收入/支出", "统计&Q"), one base for both sides (the side's columns
// and words in finance/debtstatements.h). PartnerBox is the partner code box with its picker, name
// panel and history button, shared with the debt table.

#include <QObject>
#include <functional>

#include "finance/debtstatements.h"
#include "reports/tresultgrid_f.h"

class QCheckBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace finance {

// Runs action when Enter is pressed in the control.
void OnEnterKey(QWidget* control, std::function<void()> action);

// A partner code box of the unit: picker button, the name found for the code, the history button
// (shown while the code is not blank). Enter in the box moves on through `next`.
class PartnerBox : public QObject {
    Q_OBJECT
public:
    PartnerBox(Side side, QWidget* parent, QHBoxLayout* row, const QString& boxName, const QString& nameName,
               const QString& historyName, int maxLength);

    QLineEdit* edit = nullptr;
    QToolButton* pick = nullptr;
    QLabel* name = nullptr;
    QPushButton* history = nullptr;
    std::function<void()> next;  // Enter in the box

    QString code() const;
    void Pick();
    void ShowHistory();

private:
    void codeChanged();
    Side m_side;
};

class TDebtStatement_F : public reports::TResultGrid_F {
    Q_OBJECT
public:
    TDebtStatement_F(Side side, QWidget* parent = nullptr);
    static reports::ResultGridDeclaration Declaration(Side side);

    QWidget* pCondition = nullptr;
    PartnerBox* partner = nullptr;
    QDateEdit* eDate = nullptr;  // named as the side's date box
    QCheckBox* cbUseIniAmt = nullptr;
    QPushButton* btnOK = nullptr;

    const StatementSide& side() const { return m_side; }
    // "统计&Q": false when refused or failed (the grid then shows nothing).
    bool RunStatement();

protected:
    QString ExportFileName() const override;
    QString ExportSubTitle() const override;

private:
    void showRows(bool shown);
    const StatementSide& m_side;
};

// 收款提示表 over r_ShouldGet.
class TSupplierGetRpt_F : public TDebtStatement_F {
    Q_OBJECT
public:
    explicit TSupplierGetRpt_F(QWidget* parent = nullptr) : TDebtStatement_F(Side::Receipt, parent) {}
};

// 付款提示表 over r_SupplierPay.
class TSupplierRpt_F : public TDebtStatement_F {
    Q_OBJECT
public:
    explicit TSupplierRpt_F(QWidget* parent = nullptr) : TDebtStatement_F(Side::Payment, parent) {}
};

// Registers the statements and the debt table.
void declareDebtStatements();

} // namespace finance
