#pragma once
// TRecipeQry_F "验方查询": the register of dispensed prescriptions on the query family, with a
// filter panel in place of the condition panel (处方日期 and four names, each with a pick button
// listing the register's values). The upper grid lists the entries; the lower grid the goods lines
// of the focused entry's sales-out document of the current unit, or with 显示所有验方明细 the lines
// of every such document of the unit. From an entry: 修改处方 (X1) through EditRecipe and 删除处方
// (X2). The statements are reciperegister.h.

#include <QDate>

#include "clinic/reciperegister.h"
#include "shared/query/tdoclinesqueryform.h"

class QDateEdit;
class QLineEdit;
class QToolButton;

namespace clinic {

class TRecipeQry_F : public shared::TDocLinesQueryForm {
    Q_OBJECT
public:
    explicit TRecipeQry_F(QWidget* parent = nullptr);
    static shared::QueryDeclaration declaration();

    // true = refused ("起始日期不能大于截至日期！", the cursor on the end date).
    bool CheckDates();
    RecipeFilter BuildFilter() const;
    // 'C' (查询&Q) with the filters, 'A' (全部验方&T) every entry; false when refused or failed.
    bool RunQuery(QChar variant);
    // 显示所有验方明细&M.
    void btnViewAllMemoClick();
    void NModiRecipeClick() { runCommand(QStringLiteral("NModiRecipe")); }
    void NDelRecipeClick() { runCommand(QStringLiteral("NDelRecipe")); }
    void UpdateLineMenu();
    void UpdateCommandStates() override;
    // "处方日期：" start " 至 " end: the exports' second title line.
    QString DateRangeText() const;
    void SaveExcel();

    QWidget* pFilter = nullptr;
    QDateEdit* eStartDate = nullptr;  // the end date is the base's eEndDate, moved onto the panel
    QLineEdit* eDr_Man = nullptr;
    QLineEdit* eSick_Name = nullptr;
    QLineEdit* eAudit_Man = nullptr;
    QLineEdit* eSend_Man = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnTotalRecipe = nullptr;
    QPushButton* btnViewAllMemo = nullptr;
    QPushButton* btnSave = nullptr;

protected:
    shared::SqlTerm DocumentsSql() const override;
    void DocumentSaved() override;
    void LinesShown() override;
    void LinesClosed() override;

private:
    void buildFilterPanel();
    void buildLines();
    bool deleteEntry();

    RecipeFilter m_filter;
};

} // namespace clinic
