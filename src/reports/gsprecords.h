#pragma once
// The GSP records of the report centre's second mode: fourteen record kinds read at report time
// from the stock-in lines (aAuditor) or the sales-out lines (aOutMemo) with the goods, unit,
// dosage-form and supplier joins they need. One table of kinds drives the statement, the labels,
// the printed layout (and its A3/A4 variant) and the viewer three kinds may be shown in instead.
// Every kind lists the current unit's lines only; every value is bound.

#include <QList>
#include <QString>
#include <functional>

#include "core/hooks/reports.h"
#include "reports/rptpieces.h"

struct TSQLLang;

namespace printing {
struct TDataRows;
}

namespace reports {

enum class GspSide { Stock, Sales };

// The sixteen printed layouts.
enum class GspLayout {
    BuyRec,         // purchase record
    InChkWide,      // stock-in acceptance, A3
    InChkWrapped,   // stock-in acceptance, A4
    InRec,          // stock-in record
    BuyBack,        // purchase return
    BuyChkWide,     // purchase acceptance, A3
    BuyChkWrapped,  // purchase acceptance, A4
    DeviceChk,      // medical device acceptance
    FoodChk,        // health food acceptance
    OutRec,         // sales record
    OutReview,      // outbound review
    SaleBack,       // after-sales return
    SaleBackChk,    // after-sales return acceptance
    ClientOrder,    // customer order record
    OrderPlan,      // order plan
    OrderRec,       // order record
};

enum class GspViewer { None, BuyRec, BuyChkRec, InRec };

// Who a person label names.
enum class GspPerson {
    None,
    Entry,            // the 验收员 entry
    ColumnOrEntry,    // the stored Chk_Man column when ViewChkMan is "Y", else a label with the entry
    FirstRowOrEntry,  // the first row's stored name when the parameter is "Y", else the entry
    FirstRowOrNone,   // the first row's stored name when the parameter is "Y", else nothing
};

enum class GspTitle { Designed, Entry, UnitAndKind };

// One record kind. Names hold "{G}" for the goods word.
struct GspKind {
    const char* name;
    GspSide side;
    bool returns;          // the lines of negative quantity
    const char* select;    // the select list over a (line), b (goods), e (unit), c (supplier), h (dosage form)
    const char* groupBy;   // empty: the lines as they stand
    const char* orderBy;
    bool reagentJoin;      // joins the dosage form h
    bool byDocument;       // restricted to the 入库单号 entry when given
    bool byNames;          // category by the names panels (else by the codes)
    GspLayout layout;      // the layout, on "A3" for the kinds with two
    GspLayout wrapped;     // the layout on any other paper
    GspTitle title;
    bool unitPrefix;       // the unit heading "单位名称：" + name (else the name alone)
    bool docLabel;         // "入库单号：" + number
    GspPerson inspector;   // by ViewChkMan over Chk_Man
    GspPerson keeper;      // by ViewKeepMan over Keep_Man
    GspViewer viewer;
};

// The kinds in the tree's order: the first eight under "1.采购", the rest under "2.销售".
const QList<GspKind>& GspKinds();
QString GspKindName(const GspKind& kind, const QString& goodsWord);
const GspKind* FindGspKind(const QString& name, const QString& goodsWord);

// What the records read of the system parameters and the dialect.
struct GspSettings {
    QString goodsWord;     // SysPara.GoodsTitle, default "商品"
    bool needInAudit = false, needAudit = false;
    bool viewChkMan = false, viewKeepMan = false, outReCheckMan = false;
    QString emptyDate;     // the dialect's blank date
    static GspSettings FromSysPara(const TSQLLang& lang);
};

// The texts a layout is labelled with (empty member: the label keeps its design).
struct GspLabels {
    QString title;
    QString unit;          // the unit heading as printed
    QString maker;         // "制表人：" + maker
    QString reportDate;    // "制表日期：" + date
    QString period;        // the date caption
    QString docNo;         // "入库单号：" + number, a single blank when empty (kinds with the label)
    QString purchaser;     // the 验收员 entry printed under "采购员" (wide purchase acceptance)
    QString certificate;   // 合格证 (purchase acceptance)
    bool inspectorColumn = false;  // the stored Chk_Man column prints (else the inspector label)
    QString inspector;
    QString keeper;
    QString reviewerField; // the outbound review's reviewer column: Check_Man or Audit_Man
};

// One run of a kind: its statement, layout and labels; the viewer's statement when it has one.
struct GspPlan {
    const GspKind* kind = nullptr;
    QString name;          // the kind's name with the goods word
    SqlPiece statement;
    GspLayout layout = GspLayout::BuyRec;
    GspLabels labels;
    QString inspectorField;  // taken from the first row when set
    QString keeperField;
    SqlPiece viewerStatement;  // empty: no viewer
    QString viewerCaption;
};

// The plan of the request's kind; kind nullptr when the name is none of the fourteen.
GspPlan BuildGspPlan(const hooks::reports::GspRecordRequest& request, const GspSettings& settings);
// The labels taken from the first row (inspector, keeper) filled in.
void ResolveGspLabels(GspPlan& plan, const printing::TDataRows& rows);

// The report centre's OK in mode 'B': the [Hold] keys of the purchase acceptance written, the
// question for the three kinds with a viewer, then the viewer filled or the layout previewed
// ("没有满足条件的记录！" when there are no rows).
void BuildGspRecordReport(const hooks::reports::GspRecordRequest& request);

// Shows the plan's layout over its rows with its labels (the request for the panel's own texts);
// false when it was not shown.
using GspLayoutShow = std::function<bool(const GspPlan& plan, const printing::TDataRows& rows,
                                         const hooks::reports::GspRecordRequest& request)>;
// The layouts of the printing library: the plan's layout opened over the rows, labelled, previewed.
bool ShowGspLayout(const GspPlan& plan, const printing::TDataRows& rows, const hooks::reports::GspRecordRequest& request);
// The routine that shows the layouts (ShowGspLayout unless a test puts its own); the previous one
// is returned.
GspLayoutShow SetGspLayoutShow(GspLayoutShow show);

} // namespace reports
