#pragma once
// TaHold_F: the reservation ("预留单"), a member of the pre-sales entry family: the server's date
// (never editable), a warehouse whose stock the stock column shows ("库存数", "总库存数" while none is
// chosen), the days it holds the goods (1 to MaxHold_Days), 负责人, the held-out and remaining
// columns, goods picked from stock without service items, its checks against the free stock
// (holdsave.h, holdstock.h) and no print.

#include "presales/holdsave.h"
#include "presales/tpresalesform.h"

class QSpinBox;
class QAction;

namespace presales {

class TaHold_F : public TPresalesForm {
    Q_OBJECT
public:
    explicit TaHold_F(QWidget* parent = nullptr);

    PresalesDraft Draft() const override;
    Q_INVOKABLE bool RecalcTotals() override;
    bool CellSelectable(int col, int row) const override;
    const QStringList& WidthKeyOrder() const override;
    // The lines of a reopened reservation, then its days and date from the stored rows and the
    // stock column of its warehouse.
    bool LoadLines(const QString& sql, const QVariantList& values = {}) override;

    // Column 7 titled by the warehouse and re-read for every line with goods (each line carries
    // the warehouse the stock is read for).
    void RefreshStockColumn();
    void eStorePos_IDBtnClick();
    void NHoldNumClick();

    // ---- fields ----
    QString LastStorePos_ID;

    // ---- controls ----
    QLineEdit* eHold_No = nullptr;
    QDateEdit* eHold_Date = nullptr;
    QLabel* eHold_State = nullptr;
    QLineEdit* eDuty_Name = nullptr;
    QLineEdit* eStorePos_ID = nullptr;
    QLineEdit* eStorePos_Name = nullptr;
    QSpinBox* eHold_Days = nullptr;
    QLineEdit* eOutH_Sum = nullptr;
    QLineEdit* eOdd_Sum = nullptr;
    QAction* NHoldNum = nullptr;

protected:
    void PresetNew() override;
    void StartNewLines() override;
    void RememberForNext() override;
    void LineFilled(int row) override;
    void EditStateChanged(bool editing) override;
    void Closing() override {}  // the discount choice is the quotation's
    // The history of the reservation's warehouse.
    QString HistoryStore(LineHistory kind, int row) const override;
    QList<PresalesCheck> Checks() const override { return HoldChecks(); }
    QString GoodsPickCondition() const override;
    QChar GoodsPickMode() const override;
    void OpenDocumentQuery() override;

private:
    void StoreChanged();
};

}  // namespace presales
