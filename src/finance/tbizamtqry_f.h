#pragma once
// 营业额查询: the outgoing documents entered within a date-and-time range (every kind), narrowed by
// operator, seller and payment mode, with the lines of the focused document, or of all of them, in
// a second grid. A result grid with its own filter panel; the reads live in finance/turnover.

#include "finance/turnover.h"
#include "reports/tresultgrid_f.h"

class QDateEdit;
class QLineEdit;
class QTimeEdit;
class QToolButton;

namespace finance {

class TBizAmtQry_F : public reports::TResultGrid_F {
    Q_OBJECT
public:
    explicit TBizAmtQry_F(QWidget* parent = nullptr);
    static reports::ResultGridDeclaration Declaration();

    TDataGrid* dxDBGrid2 = nullptr;  // the lines
    QMenu* PopupMenu1 = nullptr;
    QLineEdit* eOperator_Name = nullptr;
    QLineEdit* eCo_Seller = nullptr;
    QLabel* lC_Seller = nullptr;
    QLineEdit* eAmtMode_ID = nullptr;
    QLabel* eAmtMode_Name = nullptr;
    QDateEdit* eStartDate = nullptr;
    QTimeEdit* eStartTime = nullptr;
    QDateEdit* eEndDate = nullptr;
    QTimeEdit* eEndTime = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnAllLines = nullptr;  // 显示所有销售明细&M

    Q_INVOKABLE void ApplyColumnVisibility() override;
    TurnoverFilter Filter() const;
    // "查询&Q": false when refused or failed.
    bool RunQuery();
    // The lines of the focused document.
    void LoadLines();
    // "显示所有销售明细&M".
    void LoadAllLines();

protected:
    QString ExportFileName() const override;
    QString ExportSubTitle() const override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool m_saved = false;
};

void declareTurnoverQuery();

} // namespace finance
