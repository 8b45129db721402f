#pragma once
// TIniAmt_F "期初建帐": the opening receivables of the customers and the opening payables of the
// suppliers, on two tab sheets. Each sheet (TIniAmtSheet) is a document-entry member of its own
// with the grid, buttons, handler box and totals of its side: "所有客户&B" / "所有供应商&B" list
// every partner of the unit, "按类别&D" one category; the save rewrites the stored opening rows
// and adds the missing ones. The rows, checks and save batch are in openingbalances.*; the
// supplier sheet's controls carry the suffix "2" (StringGrid2, btnOK2, eChk_Man2 ...).

#include <QList>
#include <QString>
#include <functional>

#include "finance/openingbalances.h"
#include "shared/docentry/tdocentryform.h"

class QLabel;
class QTabWidget;

namespace finance {

class TIniAmtSheet : public shared::TDocEntryForm {
    Q_OBJECT
public:
    TIniAmtSheet(Side side, QWidget* parent = nullptr);

    // The grid's columns by role.
    static constexpr shared::LineRole ColCode = shared::LineRole::ClientId;    // customer / supplier code
    static constexpr shared::LineRole ColName = shared::LineRole::ClientName;
    static constexpr shared::LineRole ColShould = shared::LineRole::Amt;       // 应收款 / 应付款
    static constexpr shared::LineRole ColReal = shared::LineRole::OddAmt;      // 实收款 / 实付款
    static constexpr shared::LineRole ColOwed = shared::LineRole::Profit;      // 欠  款
    static constexpr shared::LineRole ColRemark = shared::LineRole::RowRemark;
    static constexpr shared::LineRole ColKey = shared::LineRole::LineKey;      // the stored row's number

    Side side() const { return m_side; }

    QPushButton* btnAddBat = nullptr;  // "所有客户&B" / "所有供应商&B"
    QPushButton* btnAddBig = nullptr;  // "按类别&D"
    QLineEdit* eChk_Man = nullptr;
    QLineEdit* eSShould_Amt = nullptr;
    QLineEdit* eSReal_Amt = nullptr;
    QLineEdit* eSOwe_Amt = nullptr;
    QLabel* lBigType = nullptr;

    // The start buttons: every partner, or the category chosen in the picker.
    void btnAddBatClick();
    void btnAddBigClick();
    // Loads the partners (of the category) into the grid and starts entry; false when the read
    // failed or found none (said, the sheet stays idle).
    bool StartLoading(const QString& category, const QString& categoryName);

    QList<OpeningRow> Rows() const;
    void ShowRows(const QList<OpeningRow>& rows);

    bool RecalcTotals() override;
    bool CheckInput() override;
    bool CellSelectable(int col, int row) const override;
    void GridKeyUp(QKeyEvent* event) override;
    void GridDoubleClick() override {}
    void PickGoodsForRow() override {}
    void btnLocClick() override;
    const QStringList& WidthKeyOrder() const override;
    using shared::TDocEntryForm::AskSaveColumnWidths;
    // "设置列宽" of either sheet stores both grids' widths: the window sets it.
    std::function<void()> SaveAllWidths;
    void SaveColumnWidths() { lineGrid().SaveColumnWidths(); }

protected:
    QList<shared::LineColumn> LineColumns() const override;
    void PresetPersons() override;
    void StartNewLines() override;
    bool RestartAfterSave() const override { return false; }
    void RememberForNext() override {}
    bool SaveNew(QString& newNo) override;
    bool SaveModified() override { return false; }
    void ClearedToIdle() override;
    void EditStateChanged(bool editing) override;
    void ArrangePanels() override {}
    QList<QLineEdit*> HistoryBoxes() const override { return {eChk_Man}; }
    QString CloseKey() const override { return QString(); }
    bool KeyAccepted(int col, int row, QChar key, const QString& text) const override;
    void CellEnter(int col, int row) override;
    void OpenLineQuery() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void start(const QString& category, const QString& categoryName);
    void setIdleButtons();
    void showTotals(const OpeningTotals& t);

    Side m_side;
    QList<OpeningRow> m_loaded;  // the rows a start read, shown by StartNewLines
    QString m_hint;
};

class TIniAmt_F : public QWidget {
    Q_OBJECT
public:
    explicit TIniAmt_F(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    TIniAmtSheet* tsGet = nullptr;  // " 应收款 "
    TIniAmtSheet* tsPay = nullptr;  // " 应付款 "

    TIniAmtSheet* ActiveSheet() const;
    // "设置列宽": both grids' widths into "ACol.ini" [InAmt], after the family's question.
    void NSetColWidthClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

} // namespace finance
