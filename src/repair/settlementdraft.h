#pragma once
// A repair settlement as plain data: what the settlement window shows, the loader fills and the
// recomputation updates, and what the posting takes. Line cells are kept as the grid shows them
// (texts), so that the window only copies them; the totals are the texts of the totals panel.

#include <QDate>
#include <QList>
#include <QString>

namespace repair {

// One row of the labour grid (columns 1..10).
struct SettleLabourLine {
    QString Order_ID;       // 1 序号: the line's row in the sales-out document; empty until posted
    QString Material_ID;    // 2 项目编号: the 'FW' service item
    QString Material_Name;  // 3 维修项目名称
    QString Work_Time;      // 4 工 时
    QString Retail_Price;   // 5 工时费(优惠前), or 工时费(税前) in plain mode under tax
    QString Out_Agio;       // 6 折扣
    QString Work_Fee;       // 7 工时费
    QString Fix_Man;        // 8 维修人
    QString Fix_Per;        // 9 提 成%
    QString Remark;         // 10 备　注

    bool named() const { return !Material_Name.trimmed().isEmpty(); }
    // The customer rebate line (never selectable).
    bool isRebate() const;
};

// One row of the parts grid (columns 1..10).
struct SettlePartLine {
    QString Order_ID;       // 1 序号: the issued part's row in the sales-out; empty for a settlement-only part
    QString Material_ID;    // 2 配件编号
    QString Material_Name;  // 3 配件名称
    QString Num;            // 4 数量
    QString Retail_Price;   // 5 税前单价
    QString UnitPrice;      // 6 单价
    QString Amt;            // 7 金额
    QString Fix_Man;        // 8 维修人
    QString Fix_Per;        // 9 提成%
    QString Remark;         // 10 备　注

    bool named() const { return !Material_Name.trimmed().isEmpty(); }
};

// One open document of the customer in the debt panel.
struct ClientOweRow {
    QString ClientType_Name;
    QString Client_ID2;
    QString Client_Name;
    QString Client_Property;
    QString OutBase_No;
    QDate Settle_Date;
    double Owe_Amt = 0;     // below 0: a prepayment
    QString Work_Man;
};

struct SettlementDraft {
    // 'A' new, 'E' modify, '0' idle; any other letter browse.
    QChar EditMode = QLatin1Char('0');
    bool DirectSettle = false;     // the order has no parts issue: the posting creates the sales-out
    QString StorePos_ID;           // warehouse of the settlement's sales-out lines
    QString Car_KM;                // the order's mileage, "0" when empty
    bool WorkHourMode = false;     // Work_Price "Y" and the category's ClientType_IsDE "Y"

    // The order (header panel).
    QString Fix_No;
    QString Fix_ID;
    QString CurStateWord;          // "已领料" or "直接结算"
    QString Car_No;
    QString Client_ID;             // bCarFix.Client_IDF
    QString SendCar_Man;           // customer name
    QString ClientType_ID;
    QString ClientType_Name;
    QString Car_Type;
    QString Car_Color;
    QString Tel;

    // The settlement.
    QString OutBase_No;            // 结算单号: the sales-out number (a preview for a direct settlement)
    QString Work_Man;              // 主修工
    QDate Settle_Date;
    QString Settle_SignMan;
    QString OutFac_ChkMan;
    QString Work_Price;            // 工时定额 (work-hour mode)
    QString Out_Tax;               // 税率(%) as typed
    QString Client_Prize;          // 客户返利 as typed
    QString AmtMode_ID;
    QString Settle_CashMan;
    QString Settle_Remark;

    QList<SettleLabourLine> Labour;
    QList<SettlePartLine> Parts;

    // The totals panel, as shown.
    QString SumWorkTime;           // 总工时
    QString SumRetail_Price;       // 总工时费(优惠前)
    QString SumFee;                // 工时费 total
    QString NumSum;                // 配件总数
    QString Amt;                   // 配件总金额
    QString OPreShould_Amt;        // 返利前应收
    QString OShould_Amt;           // 应收合计 / 返利后应收
    QString OReal_Amt;             // 实收合计
    QString Owe_Amt;               // 欠款

    // How the grids show the tax: the pre-tax columns and the labour column's title.
    bool LabourPreTaxShown = false;   // 工时费(优惠前) shown in plain mode (titled "工时费(税前)")
    bool PartsPreTaxShown = false;    // 税前单价 shown

    QList<ClientOweRow> Debts;

    double tax() const;
    double prize() const;
};

// The customer rebate's service item name.
inline const QString kClientPrizeName = QStringLiteral("客户返利");

} // namespace repair
