#pragma once
// A sales-out document as plain data: what the document window shows, filled by the window (or a
// test) and saved by SalesOutSaver. Texts as the window holds them; the saver normalises them.
// Lines are keyed by role; no one reads a cell by its grid column.

#include <QChar>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "shared/docentry/docline.h"

namespace sales {

using shared::DocLine;
using shared::DocLines;
using shared::LineRole;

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

    DocLines lines;  // grid rows 1, 2, ...
    QList<PaymentRow> payments;  // payment grid rows 1, 2, ...

    // Grid row r (from 1), added when missing.
    DocLine& row(int r)
    {
        while (lines.size() < r) {
            lines.append(DocLine());
            lines.last().row = int(lines.size());
        }
        return lines[r - 1];
    }
};

}  // namespace sales
