// The GSP records of the report centre's second mode on a small book: the fourteen kinds as one
// table (source, period, audit, document, category, unit), their labels by the parameters, the
// layout road with its [Hold] keys and question, and the three viewers.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/shared.h"
#include "core/msghost.h"
#include "core/tdbvar_setup.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "gspfixture.h"
#include "salesfixture.h"
#include "printing/builders/builderframe.h"
#include "printing/engine/preparedpages.h"
#include "reports/gsprecords.h"
#include "reports/gspviewers.h"
#include "shared/launchers/querylauncher.h"
#include "shared/tools/excelexport.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/recordingoutside.h"

namespace PRADOMI_TEST_FILE {

using gspfixture::GspBook;
using gspfixture::Request;
using hooks::reports::GspRecordRequest;
using reports::GspLayout;

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

// Starts from the system parameters and then sets both audit switches, so the audit condition of a
// test depends on its argument and not on what the parameters hold.
reports::GspSettings settings(bool audit = false)
{
    reports::GspSettings g = reports::GspSettings::FromSysPara(TSQLLang::forBackEnd(true));
    g.needAudit = g.needInAudit = audit;
    return g;
}

// The default settings are built anew at each call, as C++ evaluates default arguments per call,
// so a change to the system parameters between two calls is picked up.
reports::GspPlan plan(const GspRecordRequest& r, const reports::GspSettings& g = settings())
{
    return reports::BuildGspPlan(r, g);
}

// The rows as salesfixture::Rows gives them, sorted when asked (statements without an order).
QStringList rowsOf(const reports::SqlPiece& statement, const QStringList& fields, bool sorted = false)
{
    QStringList out = salesfixture::Rows(statement, fields);
    // Sorting goes by character code, and the expected lists must follow that: for the same day
    // 维生素 comes before 阿莫西林. The unsorted lists below have them the other way round, as the
    // statement orders them.
    if (sorted)
        out.sort();
    return out;
}

// Runs the statement with its bound values and returns the rows with their field names, which the
// column checks and ResolveGspLabels need; rowsOf gives just joined texts.
printing::TDataRows dataOf(const reports::SqlPiece& statement)
{
    printing::TDataRows rows;
    printing::ReadRows(statement.text, statement.values, rows);
    return rows;
}

const QStringList kInFields = {"In_Date", "Material_Name", "In_Num"};
const QStringList kOutFields = {"PerOut_Date", "Material_Name", "PerOut_Num"};

// The unit's May stock-in lines of positive quantity (I1, I2, I4, I7), audited (I1, I4, I7).
const QStringList kInAll = {"2024-05-03|阿莫西林|10", "2024-05-03|维生素|5", "2024-05-12|代煎|1", "2024-05-31|维生素|4"};
// I2, the line of 5 维生素, is the one not audited, so it is what a missing audit condition would let
// through.
const QStringList kInAudited = {"2024-05-03|阿莫西林|10", "2024-05-12|代煎|1", "2024-05-31|维生素|4"};
const QStringList kInReturn = {"2024-05-10|阿莫西林|-2"};
// The order record: seven days earlier, without the service.
const QStringList kOrderAll = {"2024-04-26|维生素|5", "2024-04-26|阿莫西林|10", "2024-05-24|维生素|4"};
// The dates show that the period applies to the stock-in date and not to the order date:
// 2024-05-03 becomes 2024-04-26, which lies outside May and is still listed. 2024-05-31 becomes
// 2024-05-24.
const QStringList kOrderAudited = {"2024-04-26|阿莫西林|10", "2024-05-24|维生素|4"};
const QStringList kOutAll = {"2024-05-04|阿莫西林|2", "2024-05-05|维生素|1"};
const QStringList kOutAudited = {"2024-05-04|阿莫西林|2"};
const QStringList kOutReturn = {"2024-05-06|阿莫西林|-1"};

} // namespace

// Every kind: its source and sign, the period and unit, the audit condition, the columns its
// layout reads, its layout on A3 and on A4, and its title.
TEST_F(GspBook, FourteenKinds)
{
    // One expected result per kind. The first lists are compared as date, name and quantity;
    // columns names further fields, separated by commas, that only have to exist in the result.
    // sorted marks a kind whose statement gives no order to rely on.
    struct Kind {
        const char* name;
        bool sales;
        QStringList all, audited;
        const char* columns;  // besides the compared ones
        GspLayout a3, a4;
        const char* title;    // empty: the designed one
        bool sorted = false;
    };
    // The order of this list matters: each entry is compared with the kind at the same index in
    // GspKinds(). In the return kinds the full and the audited lists are equal, so the audit
    // switch must not remove those rows.
    const QList<Kind> kinds = {
        {"药品购进记录", false, kInAll, kInAudited,
         "ComUnit_ID,Material_ID,ReagentType_Name,Material_Pattern,MaterialUnit_Name,Unit_Price,In_Amt,Create_Addr,Reg_Mark,"
         "Authorize_No,Batch_No,Valid_Date,SupplierCom_Name,S_Seller,Row_Remark",
         GspLayout::BuyRec, GspLayout::BuyRec, ""},
        {"药品购进验收记录", false, kInAll, kInAudited,
         "InWare_No,ReagentType_Name,MaterialUnit_Name,Unit_Price,Create_Addr,Reg_Mark,Authorize_No,Batch_No,Valid_Date,"
         "SupplierCom_Name,S_Seller,Chk_Man",
         GspLayout::BuyChkWide, GspLayout::BuyChkWrapped, "药品购进验收记录"},
        {"医疗器械进货验收记录", false, kInAll, kInAudited,
         "InWare_No,Material_Pattern,MaterialUnit_Name,Unit_Price,Authorize_No,Valid_Date,Create_Date,Batch_No,Chk_Man,"
         "SupplierCom_Name",
         GspLayout::DeviceChk, GspLayout::DeviceChk, ""},
        {"保健食品购进验收记录", false, kInAll, kInAudited,
         "InWare_No,ReagentType_Name,Authorize_No,Valid_Date,Batch_No,Chk_Man,SupplierCom_Name", GspLayout::FoodChk,
         GspLayout::FoodChk, ""},
        {"药品入库记录", false, kInAll, kInAudited,
         "Unit_Price,Chk_Conclu,InWare_No,In_Amt,Create_Addr,Reg_Mark,Authorize_No,Batch_No,Chk_Man,Valid_Date,"
         "SupplierCom_Name,S_Seller,Row_Remark",
         GspLayout::InRec, GspLayout::InRec, ""},
        {"药品入库验收记录", false, kInAll, kInAudited,
         "ReagentType_Name,Chk_Conclu,Face_Quali,In_Amt,Create_Addr,Batch_No,Valid_Date,SupplierCom_Name,S_Seller,Chk_Man",
         GspLayout::InChkWide, GspLayout::InChkWrapped, ""},
        {"购进药品退回记录", false, kInReturn, kInReturn,
         "In_Amt,Create_Addr,Reg_Mark,Authorize_No,Batch_No,Valid_Date,SupplierCom_Name,S_Seller,In_Name,InWare_No",
         GspLayout::BuyBack, GspLayout::BuyBack, ""},
        {"订货计划", false, kInAll, kInAudited, "ReagentType_Name,Chk_Conclu,Face_Quali,In_Amt,SupplierCom_Name,S_Seller",
         GspLayout::OrderPlan, GspLayout::OrderPlan, ""},
        {"订货记录", false, kOrderAll, kOrderAudited, "SupplierCom_Name,Material_Pattern,Create_Addr", GspLayout::OrderRec,
         GspLayout::OrderRec, "本店订货记录", true},
        {"药品销售记录", true, kOutAll, kOutAudited,
         "Material_ID,ReagentType_Name,Material_Pattern,Valid_Date,Create_Addr,MaterialUnit_Name,Out_UnitPrice,Sell_Amt,"
         "Client_Name,Batch_No",
         GspLayout::OutRec, GspLayout::OutRec, ""},
        {"药品出库复核记录", true, kOutAll, kOutAudited,
         "ReagentType_Name,Create_Addr,Batch_No,Valid_Date,MaterialUnit_Name,Out_UnitPrice,Sell_Amt,Client_Name,Face_Quali,"
         "Audit_Man,Check_Man",
         GspLayout::OutReview, GspLayout::OutReview, ""},
        {"售后药品退回记录", true, kOutReturn, kOutReturn,
         "Material_ID,Reg_Mark,Authorize_No,Valid_Date,Batch_No,MaterialUnit_Name,Client_Name,OutBase_No,Face_Quali,"
         "Row_Remark,Keep_Man",
         GspLayout::SaleBack, GspLayout::SaleBack, ""},
        {"售后退回药品检查验收记录", true, kOutReturn, kOutReturn,
         "Material_ID,Reg_Mark,Authorize_No,Valid_Date,Batch_No,MaterialUnit_Name,Client_Name,Face_Quali,Audit_Date,Chk_Man",
         GspLayout::SaleBackChk, GspLayout::SaleBackChk, ""},
        {"购货单位订货记录", true, kOutAll, kOutAudited, "Client_Name,Material_Pattern,Create_Addr", GspLayout::ClientOrder,
         GspLayout::ClientOrder, "本店购货单位订货记录"},
    };
    // This has to stop the test when it fails, because the loop reads GspKinds() with the indexes
    // of the expected list.
    ASSERT_EQ(reports::GspKinds().size(), kinds.size());
    for (int i = 0; i < kinds.size(); ++i) {
        const Kind& k = kinds[i];
        SCOPED_TRACE(k.name);
        EXPECT_EQ(reports::GspKindName(reports::GspKinds()[i], u("药品")), u(k.name));
        const QStringList& fields = k.sales ? kOutFields : kInFields;
        GspRecordRequest r = Request(u(k.name));
        const reports::GspPlan p = plan(r);
        // An unknown kind leaves this pointer null, as the last line of the test shows, so it is
        // checked before the statement is run.
        ASSERT_TRUE(p.kind);
        EXPECT_EQ(rowsOf(p.statement, fields, k.sorted), k.all);
        EXPECT_EQ(rowsOf(plan(r, settings(true)).statement, fields, k.sorted), k.audited);
        const printing::TDataRows data = dataOf(p.statement);
        for (const QString& column : u(k.columns).split(QLatin1Char(',')))
            EXPECT_TRUE(data.Fields.contains(column, Qt::CaseInsensitive)) << qPrintable(column);
        // p was built before the paper size is changed below, so it holds the layout for the
        // request's first size, A3. The plan has to be built again for A4. Two kinds differ
        // between the sizes: the purchase acceptance and the stock-in acceptance, each with a wide
        // and a wrapped layout.
        EXPECT_EQ(p.layout, k.a3);
        r.paperSize = QStringLiteral("A4");
        EXPECT_EQ(plan(r).layout, k.a4);
        EXPECT_EQ(p.labels.title, u(k.title));
        EXPECT_EQ(p.labels.period, u("统计日期：2024-05-01 至 2024-05-31"));
        // No value of the panel enters the statement's text.
        EXPECT_FALSE(p.statement.text.contains(QStringLiteral("2024"))) << qPrintable(p.statement.text);
        EXPECT_FALSE(p.statement.text.contains(QStringLiteral("'01'")));
    }
    EXPECT_FALSE(plan(Request(u("药品盘点记录"))).kind);
}

// A purchase return's quantities and amounts are negative; one day of period is a "between" of
// the same date twice.
TEST_F(GspBook, ReturnsAndOneDay)
{
    EXPECT_EQ(rowsOf(plan(Request(u("购进药品退回记录"))).statement, {"In_Num", "In_Amt"}), QStringList{"-2|-4"});
    GspRecordRequest day = Request(u("药品销售记录"));
    day.startDate = day.endDate = QStringLiteral("2024-05-05");
    EXPECT_EQ(rowsOf(plan(day).statement, kOutFields), QStringList{"2024-05-05|维生素|1"});
    // With equal ends the caption names the day once; two different days are joined with 至, as in
    // the period label checked for each kind.
    EXPECT_EQ(reports::DateCaptionText(QDate(2024, 5, 5), QDate(2024, 5, 5)), u("统计日期：2024-05-05"));
}

// The document condition of the three acceptance kinds by document, and the category conditions:
// codes on the stock side, names on the sales side and in the order record; a middle or small
// class without the big class adds none.
TEST_F(GspBook, DocumentAndCategory)
{
    // A filter left empty adds no condition. The names keep their duplicates, so 维生素 appears twice
    // where two of its lines match.
    struct Case {
        const char* kind;
        const char* doc;
        const char* big;
        const char* mid;
        const char* tiny;
        QStringList names;  // Material_Name, sorted
    };
    // The stock-in record with RK5 still returns all four lines, since that kind ignores the
    // document, while the acceptance kinds narrow to one. XY drops the service 代煎 and leaves three
    // lines, and P1 added to it leaves one. P1 and S1 without a big class return all four again.
    const QList<Case> cases = {
        {"药品购进验收记录", "RK5", "", "", "", {"维生素"}},
        {"医疗器械进货验收记录", "RK5", "", "", "", {"维生素"}},
        {"保健食品购进验收记录", "RK1", "", "", "", {"维生素", "阿莫西林"}},
        {"药品入库记录", "RK5", "", "", "", {"代煎", "维生素", "维生素", "阿莫西林"}},
        {"药品购进记录", "", "XY", "", "", {"维生素", "维生素", "阿莫西林"}},
        {"药品购进记录", "", "XY", "P1", "", {"阿莫西林"}},
        {"药品购进记录", "", "XY", "", "S1", {"阿莫西林"}},
        {"药品购进记录", "", "", "P1", "S1", {"代煎", "维生素", "维生素", "阿莫西林"}},
        {"药品购进记录", "", "FW", "", "", {"代煎"}},
        {"药品销售记录", "", "西药", "", "", {"维生素", "阿莫西林"}},
        {"药品销售记录", "", "西药", "片剂", "", {"阿莫西林"}},
        {"药品销售记录", "", "西药", "", "素片", {"阿莫西林"}},
        {"药品销售记录", "", "", "", "素片", {"维生素", "阿莫西林"}},
        {"药品销售记录", "", "中药", "", "", {}},
        {"订货记录", "", "西药", "片剂", "", {"阿莫西林"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5").arg(u(c.kind), u(c.doc), u(c.big), u(c.mid), u(c.tiny)).toStdString());
        GspRecordRequest r = Request(u(c.kind));
        r.inWareNo = u(c.doc);
        // byNames tells whether the kind filters by class names or by class codes, and the request
        // has a separate field for each. The value goes into the matching one and the other is
        // left as Request set it. Both branches of the conditionals below are fields of r, so
        // their result can be assigned to.
        const bool names = reports::FindGspKind(u(c.kind), u("药品"))->byNames;
        (names ? r.bigTypeName : r.bigType) = u(c.big);
        (names ? r.midTypeName : r.midType) = u(c.mid);
        (names ? r.tinyTypeName : r.tinyType) = u(c.tiny);
        EXPECT_EQ(rowsOf(plan(r).statement, {"Material_Name"}, true), c.names);
    }
}

// The labels each kind sets, by ViewChkMan, ViewKeepMan and OutReCheckMan; the first row's
// stored name where the parameter asks for it.
TEST_F(GspBook, LabelsByParameters)
{
    // The expected label texts of one kind with all three switches off or on. inspectorColumn
    // means that the name is shown per row instead of as one label, and reviewer holds the name of
    // a field, not of a person.
    struct Case {
        const char* kind;
        bool on;
        const char* paper;
        const char* inspector;
        bool inspectorColumn;
        const char* keeper;
        const char* reviewer;
        const char* unit;
        const char* doc;
        const char* purchaser;
        const char* certificate;
    };
    // The switch chooses where the inspector comes from. Off gives 孙验. On gives 李验 from the first
    // row for the stock-in record, but an empty label and a column of its own for the purchase
    // acceptance. On A4 that kind has no unit and no purchaser label. The order plan shows the
    // unit without the prefix.
    const QList<Case> cases = {
        {"药品购进验收记录", false, "A3", "孙验", false, "", "", "单位名称：本店", "入库单号： ", "孙验", "零头"},
        {"药品购进验收记录", true, "A3", "", true, "", "", "单位名称：本店", "入库单号： ", "孙验", "零头"},
        {"药品购进验收记录", false, "A4", "孙验", false, "", "", "", "入库单号： ", "", "零头"},
        {"药品入库验收记录", false, "A3", "孙验", false, "", "", "单位名称：本店", "", "", ""},
        {"药品入库验收记录", true, "A3", "", true, "", "", "单位名称：本店", "", "", ""},
        {"药品入库记录", false, "A3", "孙验", false, "", "", "单位名称：本店", "", "", ""},
        {"药品入库记录", true, "A3", "李验", false, "", "", "单位名称：本店", "", "", ""},
        {"医疗器械进货验收记录", true, "A3", "李验", false, "", "", "单位名称：本店", "入库单号： ", "", ""},
        {"保健食品购进验收记录", false, "A3", "孙验", false, "", "", "单位名称：本店", "入库单号： ", "", ""},
        {"售后药品退回记录", false, "A3", "", false, "", "", "单位名称：本店", "", "", ""},
        {"售后药品退回记录", true, "A3", "", false, "保管丙", "", "单位名称：本店", "", "", ""},
        {"售后退回药品检查验收记录", false, "A3", "", false, "", "", "单位名称：本店", "", "", ""},
        {"售后退回药品检查验收记录", true, "A3", "验丁", false, "", "", "单位名称：本店", "", "", ""},
        {"药品出库复核记录", false, "A3", "", false, "", "Audit_Man", "单位名称：本店", "", "", ""},
        {"药品出库复核记录", true, "A3", "", false, "", "Check_Man", "单位名称：本店", "", "", ""},
        {"订货计划", true, "A3", "", false, "", "", "本店", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(u(c.kind)).arg(c.on).arg(u(c.paper)).toStdString());
        reports::GspSettings g = settings();
        // The three switches are set together; a kind reacts to the ones it uses, as the sale
        // return does with its keeper and the review record with its reviewer field.
        g.viewChkMan = g.viewKeepMan = g.outReCheckMan = c.on;
        GspRecordRequest r = Request(u(c.kind));
        r.paperSize = u(c.paper);
        reports::GspPlan p = plan(r, g);
        // The stored names are known only once the rows are read, so this step completes the
        // labels inside p. It must run before they are compared, and p can't be const.
        reports::ResolveGspLabels(p, dataOf(p.statement));
        const reports::GspLabels& l = p.labels;
        EXPECT_EQ(l.inspector, u(c.inspector));
        EXPECT_EQ(l.inspectorColumn, c.inspectorColumn);
        EXPECT_EQ(l.keeper, u(c.keeper));
        EXPECT_EQ(l.reviewerField, u(c.reviewer));
        EXPECT_EQ(l.unit, u(c.unit));
        EXPECT_EQ(l.docNo, u(c.doc));
        EXPECT_EQ(l.purchaser, u(c.purchaser));
        EXPECT_EQ(l.certificate, u(c.certificate));
        EXPECT_EQ(l.maker, u("制表人：张三"));
        EXPECT_EQ(l.reportDate, u("制表日期：2024-06-01"));
    }
    GspRecordRequest numbered = Request(u("医疗器械进货验收记录"));
    // The blanks around the number must be trimmed: the label ends in RK5 directly after the
    // colon. Without a number, as in the table above, a single blank follows the colon.
    numbered.inWareNo = QStringLiteral(" RK5 ");
    EXPECT_EQ(plan(numbered).labels.docNo, u("入库单号：RK5"));
}

// The road of the report centre's OK: [Hold] keys, the question, the layout shown over its rows
// with the labels, the no-rows message; without the printing module the layout says so.
TEST_F(GspBook, LayoutRoad)
{
    // Keeps what the layout road handed over, copied, because the plan and the rows arrive as
    // references and are looked at only after the call.
    struct Shown {
        GspLayout layout;
        int rows;
        reports::GspLabels labels;
    };
    QList<Shown> shown;
    // Replaces the function that shows a layout, so nothing is drawn. The lambda refers to the
    // local list, which is why the previous function is put back at the end of the test. Returning
    // true reports the layout as shown.
    const reports::GspLayoutShow previous =
        reports::SetGspLayoutShow([&shown](const reports::GspPlan& p, const printing::TDataRows& rows, const GspRecordRequest&) {
            shown.append({p.layout, rows.count(), p.labels});
            return true;
        });

    GspRecordRequest r = Request(u("药品购进验收记录"));
    r.title = u("本店验收");
    r.fitCert = u("有合格证");
    // No leads to the printed layout, and Yes would open a viewer, which is the way the viewer
    // tests below take. The answer must be waiting before the call asks.
    msgs.answer(IDNO);
    reports::BuildGspRecordReport(r);
    EXPECT_EQ(msgs.texts(), QStringList{u("以Excel格式进行预览和打印吗？")});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].layout, GspLayout::BuyChkWide);
    EXPECT_EQ(shown[0].rows, 4);
    EXPECT_EQ(shown[0].labels.title, u("本店验收"));
    EXPECT_EQ(shown[0].labels.certificate, u("有合格证"));
    // The title and the certificate typed into the request are stored under keys of this kind. The
    // default passed here is empty, so the text can come only from the store.
    EXPECT_EQ(TDBVarSetup::ReadHoldIni(QStringLiteral("RptTitleGJYS"), {}), u("本店验收"));
    EXPECT_EQ(TDBVarSetup::ReadHoldIni(QStringLiteral("FitCertGJYS"), {}), u("有合格证"));

    // A kind without a viewer asks nothing; no rows: the message and nothing shown.
    msgs.clear();
    GspRecordRequest none = Request(u("药品销售记录"));
    // No sale falls on this day, so the statement runs but returns nothing. The list of shown
    // layouts then still has the one entry from the first request.
    none.startDate = none.endDate = QStringLiteral("2024-07-01");
    reports::BuildGspRecordReport(none);
    EXPECT_EQ(msgs.texts(), QStringList{u("没有满足条件的记录！")});
    EXPECT_EQ(shown.size(), 1);

    reports::SetGspLayoutShow(previous);
    EXPECT_TRUE(hooks::reports::BuildGspRecordReport.isSet());
}

// The layouts of the printing library on the road: the wide purchase acceptance on A3 with the
// title, certificate, document label, the 验收员 entry and the page count; the wrapped one on A4; a
// sales record.
TEST_F(GspBook, LayoutsPreviewed)
{
    QList<QStringList> pages;  // the texts drawn on each preview's first page
    // Takes the place of the preview window and notes the texts of the first page. One entry is
    // added per preview even if the engine is no TReport or has no page yet, so the number of
    // entries is the number of previews.
    HookStub preview(hooks::reports::ShowPreviewWindow, [&pages](TPrintEngine* engine, const TPreviewRequest&) {
        QStringList texts;
        if (auto* report = dynamic_cast<printing::TReport*>(engine); report && report->Pages().count() > 0)
            for (const printing::TDrawOp& o : report->Pages().Pages.first().Ops)
                if (o.Drawn && !o.Text.isEmpty())
                    texts << o.Text;
        pages << texts;
    });
    struct Case {
        const char* kind;
        const char* paper;
        QStringList texts;
    };
    const QList<Case> cases = {
        {"药品购进验收记录", "A3", {"本店验收", "有合格证", "入库单号：RK1", "孙验", "包装无破损，同意入库", "阿莫西林", " / 共 1 页"}},
        // Fed by hand when previewed: no page is prepared before.
        {"药品购进验收记录", "A4", {}},
        {"药品销售记录", "A3", {"阿莫西林", "维生素", "统计日期：2024-05-01 至 2024-05-31"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.paper);
        pages.clear();
        GspRecordRequest r = Request(u(c.kind));
        r.paperSize = u(c.paper);
        r.title = u("本店验收");
        r.fitCert = u("有合格证");
        r.inWareNo = QStringLiteral("RK1");
        msgs.answer(IDNO);
        reports::BuildGspRecordReport(r);
        // The list is cleared at the start of each round, so exactly one entry means one preview
        // for this request. The check has to stop the test, as pages[0] is read next; for A4 it is
        // the whole check, its text list being empty.
        ASSERT_EQ(pages.size(), 1) << qPrintable(msgs.texts().join(QLatin1Char('|')));
        for (const QString& text : c.texts)
            EXPECT_TRUE(std::any_of(pages[0].begin(), pages[0].end(), [&text](const QString& t) { return t.contains(text); }))
                << qPrintable(text + QStringLiteral(" in ") + pages[0].join(QLatin1Char('|')));
    }
    // Drops the layouts kept in the shared store after the previews, so that they don't stay
    // behind for the tests that follow.
    printing::KeptLayouts().clear();
}

// The viewers: opened once and refilled, caption, bars, columns, footers, the acceptance viewer's
// certificate of its first opening, save and print by rows, export and print.
class GspViewers : public GspBook {
protected:
    // The base fixture comes first, as it provides the book; then the screen width is fixed at
    // 1280 so that the viewers don't depend on the machine's display. TearDown sets it back to 0.
    void SetUp() override
    {
        GspBook::SetUp();
        shared::SetLauncherScreenWidth(1280);
    }
    void TearDown() override
    {
        // Viewers are top-level windows that no test variable owns, so they are found by their
        // common base class and closed here. One left open would be found by the next test, since
        // open() searches all widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::TResultGrid_F*>(w))
                w->close();
        FormDriver::flushDeletes();
        shared::SetLauncherScreenWidth(0);
    }
    // The request answered Yes; the viewer of the class, when open.
    template <class W>
    W* open(const GspRecordRequest& r)
    {
        // The call doesn't return the window, so it is looked up by class afterwards. The first
        // match is taken, which is enough while a class has at most one window open; nullptr means
        // that no viewer of the class exists.
        msgs.answer(IDYES);
        reports::BuildGspRecordReport(r);
        for (QWidget* w : QApplication::allWidgets())
            if (auto* viewer = qobject_cast<W*>(w))
                return viewer;
        return nullptr;
    }
    static QStringList column(reports::TResultGrid_F* w, const char* field)
    {
        QStringList out;
        TQueryModel* m = w->QStat();
        // A model that is not open gives an empty list, the same as one without rows, so callers
        // need no case of their own for it. The texts are trimmed, so padding in the stored values
        // does not matter.
        for (int r = 0; m->isOpen() && r < m->rowCount(); ++r)
            out << m->text(r, m->fieldIndex(QString::fromLatin1(field))).trimmed();
        return out;
    }
    static QString footer(reports::TResultGrid_F* w, const char* field)
    {
        return w->dxDBGrid1->footerText(w->dxDBGrid1->columnIndex(QString::fromLatin1(field)));
    }
};

TEST_F(GspViewers, AcceptanceOpenedOnceAndRefilled)
{
    GspRecordRequest r = Request(u("药品购进验收记录"));
    auto* w = open<reports::TGspBuyChkRec_F>(r);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u("药品购进验收记录"));
    EXPECT_EQ(w->pSubTitle->text(), u("统计日期：2024-05-01 至 2024-05-31"));
    EXPECT_EQ(w->pFooter->text(), u("  制表人：张三   制表日期：2024-06-01"));
    EXPECT_EQ(column(w, "Material_Name").size(), 4);
    // The request brings no certificate, so the default text 零头 fills the column in each of the
    // four rows. The columns checked next are likewise the same fixed text repeated per row.
    EXPECT_EQ(column(w, "Fit_Cert"), QStringList(4, u("零头")));
    EXPECT_EQ(column(w, "Trade_Mark"), QStringList(4, u("有")));
    EXPECT_EQ(column(w, "Pack_Check"), QStringList(4, u("包装外观检查质量合格")));
    EXPECT_EQ(column(w, "Opinion"), QStringList(4, u("入库")));
    EXPECT_EQ(footer(w, "Material_Name"), u("记录数 4"));
    // The sum of the four lines: 10 + 5 + 1 + 4 = 20.
    EXPECT_EQ(footer(w, "In_Num"), QStringLiteral("20"));
    EXPECT_TRUE(w->btnSave->isEnabled());
    EXPECT_TRUE(w->btnPrint->isEnabled());
    EXPECT_TRUE(w->menuItem(QStringLiteral("N_EXCEL"))->isEnabled());

    // Again with another title, certificate and period: the same window, its certificate kept.
    w->showMinimized();
    r.title = u("验收二");
    r.fitCert = u("另一证");
    // The dates and their caption are separate fields of the request, so both are changed; the
    // viewer's subtitle is compared with the caption.
    r.startDate = r.endDate = QStringLiteral("2024-07-01");
    r.dateCaption = u("统计日期：2024-07-01");
    // Comparing the pointers shows that no second window was made. The new title and subtitle
    // checked below then prove that the old one was refilled.
    EXPECT_EQ(open<reports::TGspBuyChkRec_F>(r), w);
    EXPECT_FALSE(w->isMinimized());
    EXPECT_EQ(w->windowTitle(), u("验收二"));
    EXPECT_EQ(w->pSubTitle->text(), u("统计日期：2024-07-01"));
    EXPECT_TRUE(column(w, "Material_Name").isEmpty());
    EXPECT_EQ(footer(w, "Material_Name"), u("记录数 0"));
    EXPECT_FALSE(w->btnSave->isEnabled());
    EXPECT_FALSE(w->btnPrint->isEnabled());
    EXPECT_FALSE(w->menuItem(QStringLiteral("N_EXCEL"))->isEnabled());
    EXPECT_FALSE(w->menuItem(QStringLiteral("NPrint"))->isEnabled());
    // The July request had no rows, so it could not show which certificate is in use. With May's
    // four rows back, the column reads 零头 and not the text of the second request.
    r = Request(u("药品购进验收记录"));
    open<reports::TGspBuyChkRec_F>(r);
    EXPECT_EQ(column(w, "Fit_Cert"), QStringList(4, u("零头")));
    EXPECT_EQ(TMVarsForms::OpenForms.count(QStringLiteral("GspBuyChkRec_F")), 1);
}

TEST_F(GspViewers, PurchaseAndOrderColumns)
{
    // What one viewer must show. headings lists all columns including the hidden ones, hidden
    // those not shown, and firstColumn the dates in sorted order.
    struct Case {
        const char* kind;
        const char* caption;
        QStringList headings;
        QStringList hidden;
        bool printButton;
        QStringList firstColumn;
    };
    const QList<Case> cases = {
        {"药品购进记录", "本店药品购进记录",
         {"购进日期", "品名", "规格", "剂型", "批准文号", "生产企业", "数量", "批号", "供应商名称", "采购员", "有效期", "零售价",
          "批发价", "经手人"},
         {"批发价", "经手人"}, true, {"2024-05-03", "2024-05-03", "2024-05-12", "2024-05-31"}},
        {"订货记录", "本店订货记录",
         {"订货日期", "供货单位", "品名", "规格", "生产厂家", "数量", "供货方式及联系电话", "记录人"}, {}, false,
         {"2024-04-26", "2024-04-26", "2024-05-24"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        msgs.answer(IDYES);
        reports::BuildGspRecordReport(Request(u(c.kind)));
        // The viewer of the first case is still open in the second round, and both share this base
        // class, so the window is chosen by its caption as well. That is why open() doesn't serve
        // here.
        reports::TGspRecordViewer_F* w = nullptr;
        for (QWidget* each : QApplication::allWidgets())
            if (auto* v = qobject_cast<reports::TGspRecordViewer_F*>(each); v && v->windowTitle() == u(c.caption))
                w = v;
        ASSERT_TRUE(w);
        EXPECT_EQ(w->windowTitle(), u(c.caption));
        QStringList headings, hidden;
        for (int i = 0; i < w->dxDBGrid1->columnCount(); ++i) {
            headings << w->dxDBGrid1->column(i).caption;
            if (!w->dxDBGrid1->isColumnVisible(i))
                hidden << w->dxDBGrid1->column(i).caption;
        }
        EXPECT_EQ(headings, c.headings);
        EXPECT_EQ(hidden, c.hidden);
        // The order viewer has no print button at all: the pointer itself is null, so it must be
        // tested before it is used.
        EXPECT_EQ(w->btnPrint != nullptr, c.printButton);
        QStringList dates = column(w, "In_Date");
        for (QString& d : dates)
            d = d.left(10);
        // The order record's statement promises no order, so the dates are sorted before
        // comparing. Equal dates stay, one per row.
        std::sort(dates.begin(), dates.end());
        EXPECT_EQ(dates, c.firstColumn);
    }
}

// Empty: the order viewer's menu still offers the export; save dialog cancelled writes nothing;
// save and print write the four texts; print goes through the seam.
TEST_F(GspViewers, SaveAndPrint)
{
    // An empty result on the order viewer differs from the acceptance viewer above: the save
    // button is off in both, but here the export and print menu items stay enabled.
    GspRecordRequest empty = Request(u("订货记录"));
    empty.startDate = empty.endDate = QStringLiteral("2024-07-01");
    auto* order = open<reports::TGspInRec_F>(empty);
    ASSERT_TRUE(order);
    EXPECT_FALSE(order->btnSave->isEnabled());
    EXPECT_TRUE(order->menuItem(QStringLiteral("N_EXCEL"))->isEnabled());
    EXPECT_TRUE(order->menuItem(QStringLiteral("NPrint"))->isEnabled());

    auto* w = open<reports::TGspBuyRec_F>(Request(u("药品购进记录")));
    ASSERT_TRUE(w);
    RecordingOutside outside;
    QStringList written;
    // Replaces the workbook export. It notes the file name and the four texts, joined with "|",
    // and writes one byte, so the chosen file really exists and the caller is told of success.
    HookStub excel(hooks::shared::GridToExcel, [&](TDataGrid*, const QString& file, const QString& title,
                                                   const QString& subTitle, const QString& info, const QString& end) {
        written << QStringList{QFileInfo(file).fileName(), title, subTitle, info, end}.join(QLatin1Char('|'));
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
    });
    QString proposed;
    // The save dialog answered once: cancelled, or the file chosen.
    auto save = [&](bool accept) {
        // The driver lives for one call, so each save gets its own answer. It has to be set before
        // the click, because the click doesn't return until the dialog is closed.
        FormDriver d;
        d.whenModal<QFileDialog>([&](QFileDialog* dlg) {
            // Reads the name the dialog proposes from the line edit inside Qt's own file dialog.
            // completeBaseName cuts off the last suffix only; the guard covers a dialog without
            // that edit.
            auto* name = dlg->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            proposed = name ? QFileInfo(name->text()).completeBaseName() : QString();
            if (accept)
                dlg->selectFile(db.folder().file(QStringLiteral("gsp.xlsx")));
            // QFileDialog::accept is protected and can't be called from here, but as a slot it can
            // be invoked by name; reject takes the same way.
            QMetaObject::invokeMethod(dlg, accept ? "accept" : "reject");
        });
        w->btnSave->click();
    };
    save(false);
    EXPECT_EQ(proposed, u("本店药品购进记录(2024-06-01)"));
    // The cancelled dialog must end before the export is reached, so the stub has noted nothing
    // yet and the next check can expect exactly one entry.
    EXPECT_TRUE(written.isEmpty());
    save(true);
    const QString info = u("统计日期：2024-05-01 至 2024-05-31");
    const QString foot = u("  制表人：张三   制表日期：2024-06-01");
    // Saving passes the date with the prefix 打印日期, while printing below passes the bare date; the
    // title, the period and the foot line are the same in both.
    EXPECT_EQ(written, QStringList{u("gsp.xlsx|本店药品购进记录|打印日期：2024-06-01|") + info + u("|") + foot});
    w->btnPrint->click();
    ASSERT_EQ(written.size(), 2);
    EXPECT_EQ(written[1], QFileInfo(shared::FreeExcelFile()).fileName() + u("|本店药品购进记录|2024-06-01|") + info + u("|") + foot);
    // Printing exports to the file named by FreeExcelFile() and hands that same file on to be
    // printed. The recorder notes the path, so no printer is needed.
    EXPECT_EQ(outside.printed, QStringList{shared::FreeExcelFile()});
}

} // namespace PRADOMI_TEST_FILE
