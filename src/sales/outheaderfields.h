#pragma once
// OutHeaderFields: the sales-out header's fields, owned by the window. It makes the header's
// further controls (print buttons, transport name, pickers, 从入库单导入, 单据清零/作废) and holds
// what the fields do on their own: Enter along the header, the pickers, the names looked up on a
// change, the client by member card, the business type's price title and its repricing, the total
// discount, the audit state, printing and zeroing.

#include <QChar>
#include <QList>
#include <QString>

class QWidget;

namespace sales {

class TOutMemo_F;

class OutHeaderFields {
public:
    explicit OutHeaderFields(TOutMemo_F& form) : f(form) {}

    // Makes the further controls and connects the fields; the window's constructor calls it last.
    void Setup();
    // The business type and total discount commands (with the line commands, earlier).
    void SetupPricing();

    // ---- Enter along the header ----
    QList<QWidget*> EnterFields() const;
    // The field Enter moves to from `from`: nullptr passes it on as Tab, `from` itself stays;
    // toGrid: the grid's first entry column.
    QWidget* EnterTarget(QWidget* from, bool& toGrid) const;
    bool Enter(QWidget* from);

    // ---- pickers and look-ups ----
    void PickTargetStore();
    // On a transfer 从入库单导入 is enabled exactly when both stores show their names.
    void EnableLoadFromIn();
    void CardChanged();
    void MakeClientInvoiceNo();
    void PickTrafficMode();
    void PickSeller();

    // ---- business type and discount ----
    // Column 11's title for the business type (and the reference price's width by the rights).
    void ShowPriceTitle(const QString& id, const QString& name);
    void BizTypeChanged();
    void ChooseBizType();
    void RepriceByBizType(const QString& bizId);
    void ApplyTotalAgio();

private:
    void SellerChanged();
    void AuditStateChanged();
    // mode 'V' previews (预览打印&P), 'P' prints at once (直接打印&K).
    void PrintOut(QChar mode);
    void Zero();
    void Activate();
    TOutMemo_F& f;
};

}  // namespace sales
