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
    s.Landscape = landscape;
    s.Labels.RptMan.clear();
    s.Labels.RptDate.clear();
    s.Labels.TolPage = QString::fromLatin1(tolPage);
    return s;
}

TStatColumn gsp3Fit(const QString& heading, const char* field, double width, const TStatFit& fit)
{
    return StatCol(heading, field, width, TStatRule::Text, fit);
}

QList<TStatColumn> gsp3Blanks(const char* supply, const char* recorder)
{
    return {StatLabelCol(QStringLiteral("供货方式及联系电话"), supply, 150), StatLabelCol(QStringLiteral("记录人"), recorder, 80)};
}

} // namespace

TStatLayoutSpec TRpt_GSP3_F::QuickRepOutSpec()
{
    TStatLayoutSpec s = gsp3Spec("QuickRepOut", "购货单位订货记录", true, "lTitle", "lDateOut", "lTolPage", "Out");
    s.TitleFromOpener = true;
    s.HasSummary = false;
    s.Columns = {StatCol(QStringLiteral("日期"), "PerOut_Date", 90, TStatRule::Date, {}, Qt::AlignHCenter),
                 gsp3Fit(QStringLiteral("购货单位"), "Client_Name", 170, statfit::GspC),
                 gsp3Fit(QStringLiteral("药品名称"), "Material_Name", 170, statfit::GspM),
                 gsp3Fit(QStringLiteral("规格"), "Material_Pattern", 110, statfit::GspP),
                 gsp3Fit(QStringLiteral("生产厂家"), "Create_Addr", 170, statfit::GspA),
                 GspQty(QStringLiteral("数 量"), "PerOut_Num", 80, TStatRule::Qty0, false)};
    s.Columns += gsp3Blanks("lSupplyOut", "lRecorderOut");
    return s;
}

TStatLayoutSpec TRpt_GSP3_F::QuickRepdhjlSpec()
{
    TStatLayoutSpec s = gsp3Spec("QuickRepdhjl", "订货记录", true, "lTitle1", "lDateIn", "lTolPage1", "dhjl");
    s.TitleFromOpener = true;
    s.HasSummary = false;
    s.Columns = {StatCol(QStringLiteral("订货日期"), "In_Date", 90, TStatRule::Date, {}, Qt::AlignHCenter),
                 gsp3Fit(QStringLiteral("供货单位"), "SupplierCom_Name", 170, statfit::GspA),
                 gsp3Fit(QStringLiteral("药品名称"), "Material_Name", 170, statfit::GspA),
                 gsp3Fit(QStringLiteral("规格"), "Material_Pattern", 110, statfit::GspP),
                 gsp3Fit(QStringLiteral("生产厂家"), "Create_Addr", 170, statfit::GspA),
                 StatNum(QStringLiteral("数 量"), "In_Num", 80, TStatRule::Text)};
    s.Columns += gsp3Blanks("lSupplydhjl", "lRecorderdhjl");
    return s;
}

TStatLayoutSpec TRpt_GSP3_F::QuickRepdhjhSpec()
{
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
        const double width = (210 - 16) * def.PixelsPerMm;
        TReportItem& unit = AddTitle(def, QStringLiteral("QuickRepdhjhHead"), QStringLiteral("lComName"), 0, width, QString());
        unit.Font.Name = QStringLiteral("黑体");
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
