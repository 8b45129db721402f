#pragma once
// TPresalesForm: the pre-sales document-entry family on the document-entry form: the header of
// customer, member card, business type, document discount and responsible person, the line grid
// of goods, stock, quantity, reference price, discount, unit price, amount and discount amount,
// the totals, the price and discount arithmetic (presalescalc.h), the goods entry (picker, bar
// code, name, category picker), the repricing by business type, and the family's checks and save
// over the plain draft (presalescheck.h, presalessave.h). A member (the quotation, the contract,
// the reservation) declares its table, controls' names and words, and adds its own header.

#include "presales/presalescheck.h"
#include "presales/presalesdraft.h"
#include "shared/docentry/tdocentryform.h"

class QCheckBox;

namespace presales {

// What a member declares about itself.
struct PresalesFormNames {
    shared::DocEntryDeclaration decl;  // class, open key, "ACol.ini" section, print caption
    const PresalesMember* member = nullptr;
    const char* number = nullptr;      // "ePrice_No"
    const char* date = nullptr;        // "ePrice_Date"
    const char* state = nullptr;       // "ePrice_State"
    const char* duty = nullptr;        // "ePrice_Name"
    const char* printButton = nullptr; // "btnOutPrice"
    QString dutyCaption;               // "负责人"
    QString kindWord;                  // "报价单"
    // What stock permits ("进行报价"): the hint without PermitOut reads "有库存的" + goods word +
    // "才能" + this + "！双击光标所在行选择" + goods word.
    QString stockPermits;
    // The member's own line columns, placed before the remark column (the contract's delivery
    // date, delivered and remaining quantities).
    QList<shared::LineColumn> extraColumns;
    // Columns after the line key (the reservation's hidden warehouse of each line).
    QList<shared::LineColumn> trailingColumns;
};

class TPresalesForm : public shared::TDocEntryForm {
    Q_OBJECT
public:
    TPresalesForm(const PresalesFormNames& names, QWidget* parent = nullptr);

    // The window's document as plain data (header, lines by role, mode).
    virtual PresalesDraft Draft() const;
    // What the checks need to know of the window.
    PresalesCheckView CheckView() const;

    // ---- fields ----
    bool CardLookup = false;
    QString LastoBizType_ID;

    // ---- controls ----
    QLineEdit* eNumber = nullptr;
    QDateEdit* eDocDate = nullptr;
    QLabel* eState = nullptr;
    QLineEdit* eClientType_ID = nullptr;
    QLineEdit* eClientType_Name = nullptr;
    QLineEdit* eClient_ID2 = nullptr;
    QLineEdit* eClient_Name = nullptr;
    QPushButton* btnBuyHis = nullptr;
    QLineEdit* mClient_Name = nullptr;
    QLineEdit* eLeaguer_Card = nullptr;
    QLineEdit* eoBizType_ID = nullptr;
    QLineEdit* eoBizType_Name = nullptr;
    QLineEdit* eTotalOut_Agio = nullptr;
    QPushButton* btnAgio = nullptr;
    QCheckBox* cbCacuAgio = nullptr;
    QPushButton* btnHisPrice = nullptr;
    QLineEdit* eDuty = nullptr;
    QPlainTextEdit* eRemark = nullptr;
    QLineEdit* eSum_Amt = nullptr;
    QLineEdit* eFitPrice = nullptr;
    QLineEdit* eNumSum = nullptr;

    // ---- commands ----
    void eClientType_IDBtnClick();
    void eClient_ID2BtnClick();
    void eoBizType_IDBtnClick();
    void btnHisPriceClick();
    void btnDeleteClick() override;
    // The family's key help with the discount's range.
    void btnHelpClick() override;
    // 设置: the document discount on every line.
    void ApplyTotalAgio();
    // The reference prices of the named lines reloaded for a new business type (asked first).
    void RepriceForBizType(const QString& newId);
    void SaveCacuAgio();

    Q_INVOKABLE bool RecalcTotals() override;
    // The widths' keys in the order the family writes them.
    const QStringList& WidthKeyOrder() const override;
    bool CellSelectable(int col, int row) const override;
    void PickGoodsForRow() override;
    void GoNextRow();
    // A line's discount from the document's when empty; its unit price from it (CacuAgio).
    void ApplyDefaultAgio(int row);
    void ApplyAgioToUnitPrice(int row);

protected:
    QList<shared::LineColumn> LineColumns() const override;
    void PresetNew() override;
    void StartNewLines() override;
    // Which header fields the parameters show.
    void ApplyHeaderView();
    void RememberForNext() override;
    void NewSaved(const QString& no) override;
    bool CheckInput() override;
    bool SaveNew(QString& newNo) override;
    bool SaveModified() override;
    bool LineEnter(shared::LineRole role, int row) override;
    void LineFilled(int row) override;
    bool KeyAccepted(int col, int row, QChar key, const QString& text) const override;
    QString PartnerName(const QString& id) override;
    QList<QLineEdit*> HistoryBoxes() const override { return {eDuty}; }
    void Closing() override;
    void EditStateChanged(bool editing) override;
    // Enter in the document discount: the quotation and the reservation go on to their number.
    virtual void AgioEntered();
    // Enter in the number: the business type when shown, else the first cell; Enter in the
    // business type: the first cell.
    void NumberEntered();
    void FocusFirstCell();
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The member's check list (the family's by default).
    virtual QList<PresalesCheck> Checks() const { return PresalesChecks(); }
    // The goods picker's extra condition and mode (the whole goods dictionary by default).
    virtual QString GoodsPickCondition() const { return QString(); }
    virtual QChar GoodsPickMode() const { return QLatin1Char('M'); }
    // A member's delivered (or held-out) and remaining columns: remaining = quantity - delivered
    // on every named line, and their totals into the two boxes.
    void RecalcRemaining(QLineEdit* doneSum, QLineEdit* oddSum);

    const PresalesFormNames m_names;

private:
    void ClientChanged();
    void CardChanged();
    void BizTypeChanged();
    void ClientTypeChanged();
    QString RefPriceOf(const QString& goodsId) const;
    void DefaultQuantity(int row, const QString& defNum);
    PresalesDraft m_checked;  // the draft as the checks completed it
};

}  // namespace presales
