/*
 * Builds and opens three order records on A4. gsp3Spec takes the common page of GspSpec and drops
 * its unit, maker and report date labels; gsp3Record then adds the columns the two landscape
 * records share, while the order plan brings its own columns, a second title line and signature
 * captions. Each opener builds its spec afresh and passes it with the rows to GspShow, which sets
 * the label texts. Spec and opener meet only through label names, so a label renamed in one must
 * be renamed in the other.
 */
#include "printing/builders/trpt_gsp3_f.h"

#include "printing/builders/trpt_gsp_common.h"
#include "printing/builders/trpt_gsp_f.h"

namespace printing {

namespace {

// An A4 order record: title and range, the footer's page text and count only.
TStatLayoutSpec gsp3Spec(const char* name, const char* title, bool landscape, const char* titleLabel, const char* range,
                         const char* tolPage, const char* prefix)
{
    TStatLayoutSpec s = GspSpec(name, title, false, titleLabel, "", range, "", prefix);
    // GspSpec describes a landscape page; the order plan is the one caller that passes false to
    // turn it upright.
    s.Landscape = landscape;
    s.Labels.RptMan.clear();
    s.Labels.RptDate.clear();
    // GspSpec was given an empty footer suffix, which yields the plain name lTolPage, so the
    // record's own name has to be put in here, such as lTolPage1 for QuickRepdhjl.
    s.Labels.TolPage = QString::fromLatin1(tolPage);
    return s;
}

TStatColumn gsp3Fit(const QString& heading, const char* field, double width, const TStatFit& fit)
{
    return StatCol(heading, field, width, TStatRule::Text, fit);
}

// The two order records on A4 landscape: titled by the opener, no totals; the date, the partner,
// goods name, specification and producer with their fits, the quantity, then two columns left
// empty, "供货方式及联系电话" and "记录人".
struct TGspOrderRecord {
    // Filled by position from brace lists: two neighbouring strings swapped by mistake still
    // compile and bind the wrong label, heading or field.
    const char *name, *title, *titleLabel, *range, *tolPage, *prefix;
    const char *dateHeading, *date, *partnerHeading, *partner;
    // Held by reference, so a fit passed in must outlive the record; the statfit objects do.
    const TStatFit &partnerFit, &nameFit;
    TStatColumn quantity;
    const char *supply, *recorder;
};

TStatLayoutSpec gsp3Record(const TGspOrderRecord& r)
{
    TStatLayoutSpec s = gsp3Spec(r.name, r.title, true, r.titleLabel, r.range, r.tolPage, r.prefix);
    // GspSpec leaves this off. With it on, the heading's Title is printed in place of the spec's
    // own title.
    s.TitleFromOpener = true;
    s.HasSummary = false;
    s.Columns = {GspDate(QString::fromUtf8(r.dateHeading), r.date, 90),
                 gsp3Fit(QString::fromUtf8(r.partnerHeading), r.partner, 170, r.partnerFit),
                 gsp3Fit(QStringLiteral("药品名称"), "Material_Name", 170, r.nameFit),
                 gsp3Fit(QStringLiteral("规格"), "Material_Pattern", 110, statfit::GspP),
                 gsp3Fit(QStringLiteral("生产厂家"), "Create_Addr", 170, statfit::GspA),
                 r.quantity,
                 StatLabelCol(QStringLiteral("供货方式及联系电话"), r.supply, 150),
                 StatLabelCol(QStringLiteral("记录人"), r.recorder, 80)};
    return s;
}

} // namespace

TStatLayoutSpec TRpt_GSP3_F::QuickRepOutSpec()
{
    // The quantity's sum flag is false to agree with gsp3Record, which gives these records no
    // summary.
    return gsp3Record({"QuickRepOut", "购货单位订货记录", "lTitle", "lDateOut", "lTolPage", "Out", "日期", "PerOut_Date", "购货单位",
                       "Client_Name", statfit::GspC, statfit::GspM,
                       GspQty(QStringLiteral("数 量"), "PerOut_Num", 80, TStatRule::Qty0, false), "lSupplyOut", "lRecorderOut"});
}

TStatLayoutSpec TRpt_GSP3_F::QuickRepdhjlSpec()
{
    return gsp3Record({"QuickRepdhjl", "订货记录", "lTitle1", "lDateIn", "lTolPage1", "dhjl", "订货日期", "In_Date", "供货单位",
                       "SupplierCom_Name", statfit::GspA, statfit::GspA, StatNum(QStringLiteral("数 量"), "In_Num", 80, TStatRule::Text),
                       "lSupplydhjl", "lRecorderdhjl"});
}

TStatLayoutSpec TRpt_GSP3_F::QuickRepdhjhSpec()
{
    // TitleFromOpener stays false here, so the fixed title prints and the unit name needs a label
    // of its own.
    TStatLayoutSpec s = gsp3Spec("QuickRepdhjh", "订货计划", false, "lTitle2", "lIn_Date", "lTolPage2", "dhjh");
    s.Columns = {gsp3Fit(QStringLiteral("药品名称"), "Material_Name", 170, statfit::GspA),
                 gsp3Fit(QStringLiteral("规格"), "Material_Pattern", 110, statfit::GspP),
                 StatUnit(50),
                 StatNum(QStringLiteral("数 量"), "In_Num", 80, TStatRule::Text),
                 gsp3Fit(QStringLiteral("生产厂家"), "Create_Addr", 170, statfit::GspD),
                 StatLabelCol(QStringLiteral("备注"), "lRemarkdhjh", 130)};
    s.Summary = {{QStringLiteral("lBuySign"), QStringLiteral("采购意见："), {}},
                 {QStringLiteral("lQualitySign"), QStringLiteral("质量负责人意见："), {}},
                 {QStringLiteral("lManagerSign"), QStringLiteral("业务负责人意见："), {}}};
    s.JobTitleLabels = {QStringLiteral("lComName"), QStringLiteral("lTitle2")};
    // The unit name over the title, both 黑体 16 pt bold; the range below them.
    s.Extra = [](TReportDef& def) {
        // A4 upright less 8 mm on either side, 194 mm, turned into pixels. A change of the margins
        // must be repeated here or the unit name is no longer centred over the table.
        const double width = (210 - 16) * def.PixelsPerMm;
        // Created without text; OpenQuickRepdhjh fills it by this name.
        TReportItem& unit = AddTitle(def, QStringLiteral("QuickRepdhjhHead"), QStringLiteral("lComName"), 0, width, QString());
        unit.Font.Name = QStringLiteral("黑体");
        // Moves the title below the unit name, which starts at 0. The label must already be in def
        // when this runs, because the result of item() is used directly.
        def.item(QStringLiteral("lTitle2"))->Top = 24;
    };
    return s;
}

TLayoutPrint* TRpt_GSP3_F::OpenQuickRepOut(TDataRows rows, const TStatHeading& heading)
{
    return GspShow(QuickRepOutSpec(), std::move(rows), heading);
}

TLayoutPrint* TRpt_GSP3_F::OpenQuickRepdhjl(TDataRows rows, const TStatHeading& heading)
{
    return GspShow(QuickRepdhjlSpec(), std::move(rows), heading);
}

TLayoutPrint* TRpt_GSP3_F::OpenQuickRepdhjh(TDataRows rows, const TStatHeading& heading)
{
    return GspShow(QuickRepdhjhSpec(), std::move(rows), heading, {{QStringLiteral("lComName"), heading.UnitName}});
}

} // namespace printing
