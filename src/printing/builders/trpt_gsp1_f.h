#pragma once
// The GSP record layout form TRpt_GSP1_F: the three acceptance records that a stock-in document
// may limit, the purchase acceptance record wide (QuickRepys, A3) and wrapped (QuickRepys_Wrap, A4
// landscape, fed by hand, no page count), the medical device acceptance record (QuickRepylqx) and
// the health food acceptance record (QuickRepbj, its lines numbered from 1). None prints amounts.

#include <QString>

#include "printing/builders/statlayout.h"

namespace printing {

// What the GSP record window gives these layouts beside the standard labels.
struct TGspAcceptTexts {
    QString Title;      // 标题: the purchase acceptance's title
    QString FitCert;    // 合格证: its certificate column
    QString InWareNo;   // 入库单号: "入库单号：" + number, a single blank when empty
    QString AcceptMan;  // 验收员 entry
    bool ViewChkMan = false;  // the stored inspector in place of the entry
    QString Inspector;  // the device and health food records' inspector, one text for every line
};

class TRpt_GSP1_F {
public:
    static TStatLayoutSpec QuickRepysSpec();        // purchase acceptance, wide
    static TStatLayoutSpec QuickRepys_WrapSpec();   // purchase acceptance, wrapped
    static TStatLayoutSpec QuickRepylqxSpec();      // "医疗器械进货验收记录"
    static TStatLayoutSpec QuickRepbjSpec();        // "保健食品购进验收记录"

    // The document label's text.
    static QString DocumentText(const QString& inWareNo);

    // The openers over the rows the builder read (no rows: "没有满足条件的记录！" and nullptr).
    // Wide: title and certificate as typed, the document label, the 验收员 entry under "采购员" on
    // every line, the inspector column by ViewChkMan.
    static TLayoutPrint* OpenQuickRepys(TDataRows rows, const TStatHeading& heading, const TGspAcceptTexts& texts);
    // Wrapped: title and certificate as typed, the unit label empty, the inspector per row by
    // ViewChkMan; previewed without preparing first (no page count).
    static TLayoutPrint* OpenQuickRepys_Wrap(TDataRows rows, const TStatHeading& heading, const TGspAcceptTexts& texts);
    static TLayoutPrint* OpenQuickRepylqx(TDataRows rows, const TStatHeading& heading, const TGspAcceptTexts& texts);
    static TLayoutPrint* OpenQuickRepbj(TDataRows rows, const TStatHeading& heading, const TGspAcceptTexts& texts);
};

} // namespace printing
