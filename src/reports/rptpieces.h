#pragma once
// What a report-centre run works from: the filter panel read once into a plain snapshot, and the
// filter pieces built from it once per run — SQL fragments over the aliases "a" (the business
// table: aAuditor, aOutMemo, aReceipt) and "b" (aMaterial), each with the values it binds, in the
// order of its "?" marks. A typed value never enters the SQL text.

#include <QChar>
#include <QDate>
#include <QString>
#include <QVariantList>

struct TSQLLang;

namespace reports {

// A fragment starting with a blank (empty: no condition) and the values of its "?" marks.
struct SqlPiece {
    QString text;
    QVariantList values;

    bool isEmpty() const { return text.isEmpty(); }
    SqlPiece& operator+=(const SqlPiece& other);
    SqlPiece& operator+=(const QString& fixedText);  // a fragment without values
};
SqlPiece operator+(SqlPiece left, const SqlPiece& right);
SqlPiece operator+(SqlPiece left, const QString& fixedText);
SqlPiece operator+(const QString& fixedText, const SqlPiece& right);

// A code box of the panel: whether it is shown, its trimmed text and its name panel.
struct RptCode {
    bool shown = false;
    QString code;
    QString name;
    bool filled() const { return shown && !code.isEmpty(); }
};
// A check box of the panel: shown (its own visible flag, a hidden sheet aside) and ticked.
struct RptOption {
    bool shown = false;
    bool ticked = false;
    bool on() const { return shown && ticked; }
};

// The filter panel of TBeginRpt_F at the moment of a run.
struct RptSnapshot {
    QChar mode = QLatin1Char('A');  // 'A' statistics, 'B' GSP records
    QString reportName;             // cbRptName
    QString unitId, unitName;       // the current company unit
    QString maker;                  // eRptMan
    QString reportDate;             // eRptDate, "YYYY-MM-DD"
    bool datesShown = false;        // eStartDate visible
    QDate start, end;
    RptCode big, mid, tiny, goods, store, client;
    RptCode seller;                 // eCo_Seller (no name panel)
    RptOption printZero, notPrnLessZero, notFW, kuNone, agentSale, costPriceFrom, viewCurKC, selfDefNo;
    RptOption workTime;             // cbWorkTime "班次"
    int beginHour = 1, endHour = 24;
    RptOption notFW2, kuNone2;      // sheet "日期范围"
    int year = 0;                   // eYear
    bool sortByAmount = false;      // RadioButtonAmt (else RadioButtonNum)
    bool sortByPaperNo = false;     // rbSortPaperNo (else rbSortDate)
    QDate validWarnDate;            // eValidWarnMonths
    int inDateWarnMonths = 3;       // eInDateWarnMonth
    int beginDay = 1, monthNum = 3; // eBeginDay, eMonthNum
    // GSP record mode
    QString acceptMan, inWareNo, rptTitle, fitCert, paperSize;
};

// The pieces of a run, built in one go by BuildPieces.
struct RptPieces {
    SqlPiece unitFilter;        // unit, classes, agent sale, client, shift
    QString dateCaption;        // "统计日期：" start [" 至 " end]
    SqlPiece inAuditFilter;     // " and a.Audit_State='V' " or empty
    SqlPiece outAuditFilter;
    SqlPiece noServiceFilter;   // " and b.Material_BigType<>'FW' "
    SqlPiece inStoreFilter;     // a.StorePos_ID
    SqlPiece outStoreFilter;    // a.OStorePos_ID
    SqlPiece deliverRange, outRange, inRange;
    QString shiftCaption;       // "  班次：从 h 时 至 h 时"
    QString nonZeroHaving;      // " having sum(a.In_Num-a.Out_Num)<>0 "
    SqlPiece noTransferFilter;  // empty: a report sets it from its own box (TransferFilter)
};

// The reports that start without the unit condition (their ledgers take the unit themselves).
bool ReportSkipsUnit(const QString& reportName);
// The period caption: "统计日期：2024-05-01 至 2024-05-31", one date when both are equal.
QString DateCaptionText(const QDate& start, const QDate& end);
// Every piece of a run from the panel and the system parameters (SysPara: Need_InAudit,
// NeedAudit). A big class "FW" counts as an unticked cbNotFW (the window also clears the tick).
RptPieces BuildPieces(const RptSnapshot& s);
// " and a.oBillType_ID<>2 " when the box is on, else empty.
SqlPiece TransferFilter(const RptOption& box);

} // namespace reports
