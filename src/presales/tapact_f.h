#pragma once
// TaPact_F: the sales contract ("合同"), a member of the pre-sales entry family: the supplier side
// (the own unit unless another supplier is picked), signing place and name, transport mode and
// fee, the twelve clauses, the delivery date, delivered and remaining columns, the fifteen texts
// remembered from one contract to the next, numbering by the unit's format or the customer's
// contract prefix, and its own checks (pactsave.h).

#include "presales/pactsave.h"
#include "presales/tpresalesform.h"

namespace presales {

class TaPact_F : public TPresalesForm {
    Q_OBJECT
public:
    explicit TaPact_F(QWidget* parent = nullptr);

    PresalesDraft Draft() const override;
    Q_INVOKABLE bool RecalcTotals() override;
    bool CellSelectable(int col, int row) const override;
    const QStringList& WidthKeyOrder() const override;
    // The lines as reopened, a delivery date shown as the date it is ("YYYY-MM-DD").
    Q_INVOKABLE bool LoadLines(const QString& sql, const QVariantList& values = {}) override;

    // The unit as a supplier of itself (made once, on the first opening).
    void EnsureOwnSupplier();
    // The fifteen remembered boxes from their ".emd" files (the responsible person is the
    // operator with HandleManIsOpr).
    void LoadTextDefaults();
    // The number a new contract shows: by the customer's prefix (PactFmtClient) or the unit's format.
    QString NumberPreview() const;
    void eSupplier_ComBtnClick();
    void eTrafficMode_IDBtnClick();

    QLineEdit* ePact_No = nullptr;
    QDateEdit* ePact_Date = nullptr;
    QLabel* ePact_State = nullptr;
    QLineEdit* eDuty_Name = nullptr;
    QPushButton* btnOutPrice = nullptr;
    QLineEdit* ePact_Addr = nullptr;
    QLineEdit* ePact_Name = nullptr;
    QLineEdit* eSupplier_Com = nullptr;
    QLineEdit* eSupplierCom_Name = nullptr;
    QLineEdit* mSupplier_Com = nullptr;
    QPushButton* btnSupHis = nullptr;
    QLineEdit* eTrafficMode_ID = nullptr;
    QLineEdit* eTrafficMode_Name = nullptr;
    QLineEdit* eTraffic_Fee = nullptr;
    QLineEdit* eDeliver_Sum = nullptr;
    QLineEdit* eOdd_Sum = nullptr;
    // The twelve clause boxes ("e" + column), in their column order.
    QList<QLineEdit*> clauseBoxes;

protected:
    void PresetNew() override;
    bool LineEnter(shared::LineRole role, int row) override;
    bool KeyAccepted(int col, int row, QChar key, const QString& text) const override;
    QList<QLineEdit*> HistoryBoxes() const override;
    QList<PresalesCheck> Checks() const override { return PactChecks(); }
    void Print(const QString& number) override;
    // Enter in the document discount goes straight to the first cell.
    void AgioEntered() override;
    void OpenDocumentQuery() override;

private:
    QLineEdit* box(const QString& column) const;
    // 供货历史 for a supplier other than the opening-stock one.
    void ShowSupplierHistoryButton();
};

}  // namespace presales
