#pragma once
// The vehicle purchase order (bCarPre) as plain data: the draft the window reads from its boxes,
// its checks, the total, and the save, one P_bCarPre call with its values bound that numbers a new
// order under the numbering lock, keeps the order's receivable and returns the order's number on
// both back-ends. Orders are read and written within the current unit only.
//
//   repair::CarPreDraft d = window->draft();
//   if (auto f = repair::CheckCarPre(d)) { ReportFault(window, *f); return; }
//   const QString no = repair::SaveCarPre(d);  // empty: nothing stored (the failure was shown)

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/form/fault.h"

class SaveBatch;

namespace repair {

struct CarPreDraft {
    QChar EditMode = QLatin1Char('A');  // 'A' new, 'E' modify, 'D' delete
    QString ComUnit_ID;                 // empty: the current unit
    QString CarPre_No;                  // empty for a new order
    QDate CarPre_Date;
    QString Client_ID;                  // the buyer's client (filled by the save)
    QString Buy_Name;
    QString PrePay_Amt;
    QString Pre_Num;
    QString UnitPrice;
    QString Car_Type;
    QString Car_Status;
    QString Plate_Name;
    QString Plate_Fee;
    QString All_Amt;
    QString Tel;
    QString IDNo;
    QString Pick_Date;  // "YYYY-MM-DD" or blank
    QString Addr;
    QString Content;
    QString Statement;
    QString BuySign_Name;
    QString BuySign_Date;
    QString Com_Name;
    QString ComSign_Date;
    QString Input_Man;   // empty: the operator's name
    QString Input_Date;  // empty: the system date
};

// Built-in texts of a new order.
extern const char* const kCarPreContent;    // "送头盔，车锁各一个。"
QString DefaultCarPreStatement();           // the two-line statement, joined by CR LF
// The remembered statement's file in the program folder ("Statement.emd").
QString CarPreStatementFile();

// 数量 × 单车价格 + 办理牌照费用 (each blank or invalid text is 0) as the total box shows it.
QString CarPreTotalText(const QString& num, const QString& unitPrice, const QString& plateFee);

// The checks in order; the future-date question is asked here and a No refuses without a further
// box. Accepted drafts are completed: the three dates expanded to "YYYY-MM-DD", the amounts
// normalised (blank becomes "0").
std::optional<Fault> CheckCarPre(CarPreDraft& draft);

// The P_bCarPre call of the draft for the active back-end, values bound; its one row is the order's
// number (Firebird: the procedure's CUR_NO; SQL Server: the procedure's closing select).
SaveBatch BuildCarPreBatch(const CarPreDraft& draft);

// Saves the draft as one transaction (a new or modified order's buyer found or added as a client of
// type "01" first); the order's number, empty when nothing was stored.
QString SaveCarPre(CarPreDraft& draft);

// The order of the current unit by number, as V_bCarPre reads it (empty when there is none).
QVariantMap ReadCarPre(const QString& number);

// The picker's condition that keeps it to the current unit's orders.
QString CarPreUnitCondition();

} // namespace repair
