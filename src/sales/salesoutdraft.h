#pragma once
// A sales-out document as plain data: what the document window shows, filled by the window (or a
// test) and saved by SalesOutSaver. Texts as the window holds them; the saver normalises them.

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace sales {

// Columns of the line grid (StringGrid1); column 0 is the row number.
enum OutCol : int {
    colBarNo = 1,
    colGoods = 2,
    colName = 3,
    colPattern = 4,
    colUnit = 5,
    colColor = 6,
    colStock = 7,
    colNum = 8,
    colLowestPrice = 9,
    colRefPrice = 10,
    colRetailPrice = 11,
    colAgio = 12,
    colTax = 13,
    colPrice = 14,
    colAmt = 15,
    colScore = 16,
    colFitPrice = 17,
    colOrigin = 18,
    colBatch = 19,
    colCreateDate = 20,
    colHoldNum = 21,
    colInvoiceNum = 22,
    colStoreName = 23,
    colOBatNo = 24,
    colRowRemark = 25,
    colStore = 26,
    colPriorPrice = 27,
    colCostPrice = 28,
    colProfit = 29,
    colProtectMonth = 30,
    colInWareNo = 31,
    colOldPrice = 32,
    colListNo = 33,
    colOldNum = 34,
    colOrderId = 35,
    outColCount = 36,
};

// One grid row: 36 text cells.
struct SalesOutLine {
    QStringList cells = QStringList(QList<QString>(outColCount));

    QString cell(int col) const { return cells.value(col); }
    SalesOutLine& set(int col, const QString& text)
    {
        if (col >= 0 && col < outColCount)
            cells[col] = text;
        return *this;
    }
    // A row takes part in a save when its goods code and name are both filled in.
    bool isLine() const { return !cell(colGoods).trimmed().isEmpty() && !cell(colName).trimmed().isEmpty(); }
};

// One row of the split-payment grid (StringGridAmtMode).
struct PaymentRow {
    QString name;
    QString id;
    QString amount;
    QString remark;
};

struct SalesOutDraft {
    // Kind and mode: oBillType_ID ("1" sale, "2" transfer, "3" damage, "4" return, "5"
    // distribution), the opener's kind letter, 'A' for a new document.
    QString docTypeCode = QStringLiteral("1");
    QChar outKind = QLatin1Char('N');
    QChar mode = QLatin1Char('A');
    bool isPos = false;

    // Header.
    QDate outDate;
    QString outBaseNo;  // the preview shown before saving; the saved number after
    QString invoiceNo;
    QString clientTypeId;
    QString clientId2;
    QString clientName;
    QString leaguerCard;  // member card (stored-value card payments)
    QString storePosId;
    QString storePosId2;  // target store of a transfer
    QString amtModeId;
    QString amtModeName;
    QString oBizTypeId;
    QString outRemark;
    QString outName;
    QString coSeller;
    QString chkMan;
    QString keepMan;
    QString accMan;
    QString checkMan2;
    QString receiveMan;
    QString drawMateMan;
    QString invoiceType;
    QString mediFlowCode;
    QString getDays;
    QString trafficModeId;
    QString trafficFee;
    QString totalOutAgio;
    QString outTax;  // 税率(%), the default of a line's tax
    QString clientPrize;
    int auditStateIndex = 2;  // 0 通过, 1 不通过, 2 未审核
    QString auditMan;
    QString auditDate;
    QString fixNo;
    QString carType;
    QString carNo;
    QString carKm;
    QString paperLabel;  // "报价单号", "合同编号" or "预留单号"
    QString paperNo;

    // Money and points.
    QString oShouldAmt;
    QString oRealAmt;
    QString amt;  // cash received (front desk)
    QString change;
    QString numSum;
    QString fitPrice;
    QString individualIntegral;
    QString productAddCent;
    QString enlistAddCent;
    QString halveEnjoyment;
    QString otherAddCent;
    QString integralConsume;
    QString balanceIntegral;

    // Boxes.
    bool trafficToAmt = false;  // 算应收
    bool isInvoice = false;     // 开票
    bool cacuAgio = false;      // 自动算折扣
    bool otherAmtMode = false;  // 其它

    // What the window shows.
    bool auditManVisible = false;
    bool paperPanelVisible = false;
    bool trafficModeVisible = false;
    bool totalOutAgioVisible = false;
    bool receiveManVisible = false;
    bool drawMateManVisible = false;
    bool chargeVisible = false;  // the front desk's charge panel

    // Numbers written after the save.
    QString returnSourceNo;
    QString caseRecordNo;

    // Change-log lines (date, quantities, prices) of a modified document: computed by the
    // stock checks in mode 'E', written by the saver inside the save's own transaction.
    QStringList changeLogLines;

    QList<SalesOutLine> lines;  // grid rows 1, 2, ...
    QList<PaymentRow> payments;  // payment grid rows 1, 2, ...

    // Grid row r (from 1), added when missing.
    SalesOutLine& row(int r)
    {
        while (lines.size() < r)
            lines.append(SalesOutLine());
        return lines[r - 1];
    }
};

}  // namespace sales
