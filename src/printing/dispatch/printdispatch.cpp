/*
 * Turns the choices made in the print dialog into one call of a report builder. DispatchCall is a
 * plain lookup: the document type picks a helper, which maps the style text or list position to a
 * builder name and its arguments. DispatchPrint then carries the call out, by handing it to a
 * recorder if one is set, to the dialog for custom formats, or to the function registered under
 * that name. A name that is not registered is noted and reported to the operator. The names tie
 * the lookup and the register together, so both sides must spell them alike.
 */
#include "printing/dispatch/printdispatch.h"

#include <QHash>
#include <QLineEdit>

#include "core/hook.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "printing/builders/tqrout_f.h"
#include "printing/builders/tqrout3_f.h"
#include "printing/builders/trpt_c_f.h"
#include "printing/builders/trpt_fh1_f.h"
#include "printing/builders/tqrpact_f.h"
#include "printing/builders/trpt_fh2_f.h"
#include "printing/builders/trpt_fh_f.h"
#include "printing/builders/trpt_fh_member.h"
#include "printing/builders/trpt_fh_permit.h"
#include "printing/builders/reprintmemory.h"
#include "printing/builders/trpt_fh_stockin.h"
#include "printing/builders/trpt_c_stockin.h"
#include "printing/builders/trpt_fh_style25.h"
#include "printing/builders/trpt_outnew_f.h"
#include "printing/builders/trpt_c_invoice.h"
#include "printing/builders/trptpos_f.h"
#include "printing/builders/trptstat6_f.h"
#include "printing/configurable/intellibuild.h"
#include "printing/builders/tqrcarfix_js.h"
#include "printing/builders/trptpos_overlays.h"
#include "printing/builders/tqrcarfix_f.h"
#include "printing/builders/tqrcarfix1_f.h"
#include "printing/builders/trptstat7_f.h"
#include "printing/builders/trptstatretire_f.h"
#include "printing/dialog/tbeginprint_f.h"

namespace printing {

namespace {

// Holds the recorder that takes calls in place of the builders. It starts out empty, which means
// printing goes ahead.
TBuilderRecorder& builderRecorder()
{
    static TBuilderRecorder r;
    return r;
}

// This name is not in writtenBuilders: DispatchPrint recognises it and calls the dialog, which has
// the document and its lists.
const QString kCustomFormat = QStringLiteral("TBeginPrint_F.PrintCustomFormat");
// Used as the register's key and in the check of the right in DispatchPrint, so both follow a
// change made here.
const QString kIntelli = QStringLiteral("TIntelliRptOut_F.BuildIntelliReport");

using DispatchBuilder = std::function<void(const PrintChoices&, const QStringList&)>;

// The builders written so far, by name; (base query, number) are the first two arguments.
const QHash<QString, DispatchBuilder>& writtenBuilders()
{
    // Built on first use and kept for the whole run; DispatchPrint looks calls up here by name.
    static const QHash<QString, DispatchBuilder> builders = [] {
        QHash<QString, DispatchBuilder> b;
        // Wraps a builder that takes two texts. QStringList::value gives an empty string for a
        // position that does not exist, so a call with too few arguments reaches the builder with
        // empty text instead of failing.
        auto two = [&b](const char* name, void (*fn)(const PrintChoices&, const QString&, const QString&)) {
            b.insert(QString::fromLatin1(name),
                     [fn](const PrintChoices& c, const QStringList& a) { fn(c, a.value(0), a.value(1)); });
        };
        two("TDBVar.PrintInStyle1", &PrintInStyle1);
        two("TDBVar.PrintInStyle2", &PrintInStyle2);
        two("TDBVar.PrintOutStyle1", &PrintOutStyle1);
        two("TDBVar.PrintOutStyle2", &PrintOutStyle2);
        two("TDBVar.PrintInStyle5", &PrintInStyle5);
        two("TDBVar.PrintInStyle6", &PrintInStyle6);
        two("TDBVar.PrintInStyle7", &PrintInStyle7);
        two("TDBVar.PrintOutStyle12", &PrintOutStyle12);
        two("TDBVar.PrintSupplierSales", &PrintSupplierSales);
        two("TZlVar.PrintOutTaxBill", &PrintOutTaxBill);
        two("TZlVar.PrintOutVoucher", &PrintOutVoucher);
        // (base query, number, style letter)
        auto three = [&b](const char* name, void (*fn)(const PrintChoices&, const QString&, const QString&, const QString&)) {
            // The third argument lets one builder serve several styles, as with "3" and "8" for
            // PrintInStyle3.
            b.insert(QString::fromLatin1(name),
                     [fn](const PrintChoices& c, const QStringList& a) { fn(c, a.value(0), a.value(1), a.value(2)); });
        };
        three("TZlVar.PrintOutStyle6", &PrintOutStyle6);
        two("TZlVar.PrintOutStyle8", &PrintOutStyle8);
        two("TZlVar.PrintOutStyle11", &PrintOutStyle11);
        three("TZlVar.PrintInStyle3", &PrintInStyle3);
        three("TZlVar.PrintRecipeStyle1", &PrintRecipeStyle1);
        two("TZlVar.PrintRecipeStyle3", &PrintRecipeStyle3);
        two("TZlVar.PrintRecipeStyle4", &PrintRecipeStyle4);
        two("TZlVar.PrintRecipeStyle5", &PrintRecipeStyle5);
        two("TZlVar.PrintRecipeStyle6", &PrintRecipeStyle6);
        two("TZlVar.PrintInStyle9", &PrintInStyle9);
        two("TZlVar.PrintInStyle10", &PrintInStyle10);
        two("TZlVar.PrintInStyle11", &PrintInStyle11);
        two("TZlVar.PrintInPriceAdjust", &PrintInPriceAdjust);
        two("TZlVar.PrintOutStyle9", &PrintOutStyle9);
        two("TZlVar.PrintOutStyle10", &PrintOutStyle10);
        three("TZlVar.PrintCareRecord", &PrintCareRecord);
        two("TZlVar.PrintOutStyle21", &PrintOutStyle21);
        two("TZlVar.PrintOutStyle22", &PrintOutStyle22);
        two("TZlVar.PrintOutStyle23", &PrintOutStyle23);
        two("TZlVar.PrintOutStyle24", &PrintOutStyle24);
        two("TZlVar.PrintOutStyle29", &PrintOutStyle29);
        two("TZlVar.PrintOutStyle25", &PrintOutStyle25);
        two("TZlVar.PrintOutStyle26", &PrintOutStyle26);
        two("TZlVar.PrintOutStyle27", &PrintOutStyle27);
        two("TZlVar.PrintOutStyle28", &PrintOutStyle28);
        two("TZlVar.PrintOutStyle7", &PrintOutStyle7);
        three("TDBVar.PrintOutStyle2Blank", &PrintOutStyle2Blank);
        // This builder takes four texts: subtitle, base query, number and the other account text,
        // in the order salesOutCall lists them.
        b.insert(QStringLiteral("TDBVar.PrintOutStyle3"), [](const PrintChoices& c, const QStringList& a) {
            PrintOutStyle3(c, a.value(0), a.value(1), a.value(2), a.value(3));
        });
        two("TZlVar.PrintOutStyle13", &PrintOutStyle13);
        two("TDBVar.PrintOutStyle14", &PrintOutStyle14);
        two("TDBVar.PrintOutStyle19", &PrintOutStyle19);
        two("TDBVar.PrintOutStyle20", &PrintOutStyle20);
        two("TZlVar.PrintInvoiceList", &PrintInvoiceList);
        two("TDBVar.PrintOutSummary", &PrintOutSummary);
        two("TDBVar.PrintOutStyle18", &PrintOutStyle18);
        three("TDBVar.PrintPriceLabels", &PrintPriceLabels);
        // The configurable report needs the document number alone, so here the number is the first
        // argument and not the second.
        b.insert(kIntelli, [](const PrintChoices& c, const QStringList& a) { PrintIntelliReport(c, a.value(0)); });
        two("TDBVar.PrintSettleStyle1", &PrintSettleStyle1);
        two("TDBVar.PrintSettleStyle2", &PrintSettleStyle2);
        two("TDBVar.PrintSettleStyle3", &PrintSettleStyle3);
        two("TDBVar.PrintSettleStyle4", &PrintSettleStyle4);
        two("TDBVar.PrintVatInvoiceList", &PrintVatInvoiceList);
        two("TDBVar.PrintOutpatientReceipt", &PrintOutpatientReceipt);
        two("TDBVar.PrintFixStyle1", &PrintFixStyle1);
        two("TDBVar.PrintFixStyle2", &PrintFixStyle2);
        two("TDBVar.PrintFixStyle3", &PrintFixStyle3);
        two("TDBVar.PrintFixStyle4", &PrintFixStyle4);
        two("TDBVar.PrintInStyle4", &PrintInStyle4);
        two("TDBVar.PrintOutStyle4", &PrintOutStyle4);
        two("TDBVar.PrintOutStyle17", &PrintOutStyle17);
        two("TDBVar.PrintOutStyle5", &PrintOutStyle5);
        two("TDBVar.PrintOutStyle15", &PrintOutStyle15);
        return b;
    }();
    return builders;
}

// Finds the stock-in builder by the exact style text. An unknown text gives a call with an empty
// name, which DispatchPrint takes as nothing to print.
TBuilderCall stockInCall(const PrintChoices& c)
{
    const QStringList plain = {c.BaseSql, c.DocNo};
    // Adds the style letter as third argument for builders that serve more than one style.
    auto with = [&](const char* letter) { return QStringList{c.BaseSql, c.DocNo, QString::fromLatin1(letter)}; };
    // The name of style two contains the configurable title for the origin: with "产地" it reads
    // "样式二(含产地)". It is put together at each call, so it follows the parameter, and it has to
    // equal the text in the dialog's list.
    const QString origin = QStringLiteral("样式二(含") + SysPara.OriginTitle + QStringLiteral(")");
    // The table holds this document's query and number, so it is built for each call and cannot be
    // static.
    const QList<std::pair<QString, TBuilderCall>> table = {
        {QStringLiteral("样式一"), {QStringLiteral("TDBVar.PrintInStyle1"), plain}},
        {origin, {QStringLiteral("TDBVar.PrintInStyle2"), plain}},
        {QStringLiteral("样式三(入库通知单)"), {QStringLiteral("TZlVar.PrintInStyle3"), with("3")}},
        {QStringLiteral("样式四"), {QStringLiteral("TDBVar.PrintInStyle4"), plain}},
        {QStringLiteral("样式五(页小计)"), {QStringLiteral("TDBVar.PrintInStyle5"), plain}},
        {QStringLiteral("样式六(零售价)"), {QStringLiteral("TDBVar.PrintInStyle6"), plain}},
        {QStringLiteral("样式七(预定售价)"), {QStringLiteral("TDBVar.PrintInStyle7"), plain}},
        {QStringLiteral("样式八(验收)"), {QStringLiteral("TZlVar.PrintInStyle3"), with("8")}},
        {QStringLiteral("样式九(存储)"), {QStringLiteral("TZlVar.PrintInStyle9"), plain}},
        {QStringLiteral("样式十(进货单)"), {QStringLiteral("TZlVar.PrintInStyle10"), plain}},
        {QStringLiteral("样式十一(零散数)"), {QStringLiteral("TZlVar.PrintInStyle11"), plain}},
        {QStringLiteral("入库调价单"), {QStringLiteral("TZlVar.PrintInPriceAdjust"), plain}},
        {QStringLiteral("供应商销售单"), {QStringLiteral("TDBVar.PrintSupplierSales"), plain}},
        {QStringLiteral("自定义格式"), {kCustomFormat, {QStringLiteral("P")}}},
    };
    // The text must match in full, brackets included; a style renamed in the dialog's list needs
    // the same change here.
    for (const auto& [style, call] : table)
        if (style == c.Style)
            return call;
    return {};
}

// Finds the sales-out builder by the exact style text, in the same way as stockInCall.
TBuilderCall salesOutCall(const PrintChoices& c)
{
    // The sales-out builders build their own query: the base query text is not passed.
    const QStringList plain = {QString(), c.DocNo};
    // Three styles, seventeen to nineteen, do receive the base query.
    const QStringList base = {c.BaseSql, c.DocNo};
    auto db = [](const char* n) { return QStringLiteral("TDBVar.") + QString::fromLatin1(n); };
    auto zl = [](const char* n) { return QStringLiteral("TZlVar.") + QString::fromLatin1(n); };
    const QString origin = QStringLiteral("样式二(含") + SysPara.OriginTitle + QStringLiteral(")");
    // Styles six and sixteen share one builder and differ in the letter, "X" or "C". Style three
    // has its own argument order, with the subtitle first and the number third.
    const QList<std::pair<QString, TBuilderCall>> table = {
        {QStringLiteral("样式一"), {db("PrintOutStyle1"), plain}},
        {origin, {db("PrintOutStyle2"), plain}},
        {QStringLiteral("样式二(含空白线)"), {db("PrintOutStyle2Blank"), {QString(), c.DocNo, QStringLiteral("2")}}},
        {QStringLiteral("样式三(含大类)"), {db("PrintOutStyle3"), {c.eSubTitle, QString(), c.DocNo, c.eOther_AccNo}}},
        {QStringLiteral("样式四(出库小票)"), {db("PrintOutStyle4"), plain}},
        {QStringLiteral("样式五(含欠款)"), {db("PrintOutStyle5"), plain}},
        {QStringLiteral("样式六(销售出库单)"), {zl("PrintOutStyle6"), {QString(), c.DocNo, QStringLiteral("X")}}},
        {QStringLiteral("样式七(货运方式)"), {zl("PrintOutStyle7"), plain}},
        {QStringLiteral("样式八(含批号)"), {zl("PrintOutStyle8"), plain}},
        {QStringLiteral("样式九(含有效期)"), {zl("PrintOutStyle9"), plain}},
        {QStringLiteral("样式十(含批号、零售价)"), {zl("PrintOutStyle10"), plain}},
        {QStringLiteral("样式十一(OTC)"), {zl("PrintOutStyle11"), plain}},
        {QStringLiteral("样式十二(页小计)"), {db("PrintOutStyle12"), plain}},
        {QStringLiteral("样式十三(销售送货单)"), {zl("PrintOutStyle13"), plain}},
        {QStringLiteral("样式十四(价目表)"), {db("PrintOutStyle14"), plain}},
        {QStringLiteral("样式十五(销售单)"), {db("PrintOutStyle15"), plain}},
        {QStringLiteral("样式十六(财务)"), {zl("PrintOutStyle6"), {QString(), c.DocNo, QStringLiteral("C")}}},
        {QStringLiteral("样式十七(消费单)"), {db("PrintOutStyle17"), base}},
        {QStringLiteral("样式十八(同二)"), {db("PrintOutStyle18"), base}},
        {QStringLiteral("样式十九(件数)"), {db("PrintOutStyle19"), base}},
        {QStringLiteral("样式二十(有效期)"), {db("PrintOutStyle20"), plain}},
        {QStringLiteral("样式二十一(提货人)"), {zl("PrintOutStyle21"), plain}},
        {QStringLiteral("样式二十二(审核人)"), {zl("PrintOutStyle22"), plain}},
        {QStringLiteral("样式二十三(换行)"), {zl("PrintOutStyle23"), plain}},
        {QStringLiteral("样式二十四(合格)"), {zl("PrintOutStyle24"), plain}},
        {QStringLiteral("样式二十五(件数)"), {zl("PrintOutStyle25"), plain}},
        {QStringLiteral("样式二十六(发货仓库)"), {zl("PrintOutStyle26"), plain}},
        {QStringLiteral("样式二十七(配送)"), {zl("PrintOutStyle27"), plain}},
        {QStringLiteral("样式二十八(含税)"), {zl("PrintOutStyle28"), plain}},
        {QStringLiteral("样式二十九(注册证)"), {zl("PrintOutStyle29"), plain}},
        {QStringLiteral("智能样式"), {kIntelli, {c.DocNo}}},
        {QStringLiteral("发货凭证"), {zl("PrintOutVoucher"), plain}},
        {QStringLiteral("发货单(含税)"), {zl("PrintOutTaxBill"), plain}},
        {QStringLiteral("发票清单"), {zl("PrintInvoiceList"), plain}},
        {QStringLiteral("销售汇总单"), {db("PrintOutSummary"), plain}},
        {QStringLiteral("自定义格式"), {kCustomFormat, {QStringLiteral("P")}}},
        {QStringLiteral("增值税发票清单(套打)"), {db("PrintVatInvoiceList"), plain}},
        {QStringLiteral("门诊收费专用收据(套打)"), {db("PrintOutpatientReceipt"), plain}},
    };
    for (const auto& [style, call] : table)
        if (style == c.Style)
            return call;
    return {};
}

// Repair orders and settlements go by the position in the style list instead of its text, so the
// order of that list decides which builder runs.
TBuilderCall byPosition(const PrintChoices& c, const char* prefix)
{
    // Position -1 means no style is selected. Positions above 3 have no builder, and both cases
    // give an empty call.
    if (c.StyleIndex < 0 || c.StyleIndex > 3)
        return {};
    // Positions count from 0 and builders from 1: prefix "PrintFixStyle" at position 2 gives
    // "TDBVar.PrintFixStyle3".
    return {QStringLiteral("TDBVar.") + QString::fromLatin1(prefix) + QString::number(c.StyleIndex + 1), {c.BaseSql, c.DocNo}};
}

// Price labels pass the style name first, then the base query and the number, unlike the usual
// order of query and number.
TBuilderCall priceLabelCall(const PrintChoices& c)
{
    const QString builder = QStringLiteral("TDBVar.PrintPriceLabels");
    // The custom format is recognised by its text before positions are looked at, so it may stand
    // anywhere in the list.
    if (c.Style == QStringLiteral("自定义格式"))
        return {kCustomFormat, {QStringLiteral("P")}};
    switch (c.StyleIndex) {
    // The first style gets an empty base query, while the two colour styles get the dialog's.
    case 0: return {builder, {QStringLiteral("样式一"), QString(), c.DocNo}};
    case 1: return {builder, {QStringLiteral("成批彩打"), c.BaseSql, c.DocNo}};
    case 2: return {builder, {QStringLiteral("彩打(含通用名)"), c.BaseSql, c.DocNo}};
    default: return {};
    }
}

// Finds the prescription builder by the style text. The base query is left empty throughout, which
// keeps the number in second place.
TBuilderCall recipeCall(const PrintChoices& c)
{
    // Styles one and two share a builder and are told apart by the third argument.
    const QList<std::pair<QString, TBuilderCall>> table = {
        {QStringLiteral("样式一"), {QStringLiteral("TZlVar.PrintRecipeStyle1"), {QString(), c.DocNo, QStringLiteral("1")}}},
        {QStringLiteral("样式二(临床诊断)"), {QStringLiteral("TZlVar.PrintRecipeStyle1"), {QString(), c.DocNo, QStringLiteral("2")}}},
        {QStringLiteral("样式三(门诊病历)"), {QStringLiteral("TZlVar.PrintRecipeStyle3"), {QString(), c.DocNo}}},
        {QStringLiteral("样式四(处方笺)"), {QStringLiteral("TZlVar.PrintRecipeStyle4"), {QString(), c.DocNo}}},
        {QStringLiteral("样式五(注射单)"), {QStringLiteral("TZlVar.PrintRecipeStyle5"), {QString(), c.DocNo}}},
        {QStringLiteral("样式六(调配者)"), {QStringLiteral("TZlVar.PrintRecipeStyle6"), {QString(), c.DocNo}}},
    };
    for (const auto& [style, call] : table)
        if (style == c.Style)
            return call;
    return {};
}

TBuilderCall careCall(const PrintChoices& c)
{
    // The order matters: the position plus one is the style number passed on, so "样式二(库存数量)" at
    // position 1 is sent as "2". New styles belong at the end.
    const QStringList styles = {QStringLiteral("样式一"), QStringLiteral("样式二(库存数量)"), QStringLiteral("样式三(自动换行)")};
    const int i = int(styles.indexOf(c.Style));
    if (i < 0)
        return {};
    return {QStringLiteral("TZlVar.PrintCareRecord"), {c.BaseSql, c.DocNo, QString::number(i + 1)}};
}

} // namespace

// Chooses the builder without printing or changing anything, so it can also be used just to learn
// what a set of choices leads to. An unknown document type gives an empty call.
TBuilderCall DispatchCall(const PrintChoices& c)
{
    if (c.eType == QStringLiteral("入库单"))
        return stockInCall(c);
    if (c.eType == QStringLiteral("出库单"))
        return salesOutCall(c);
    if (c.eType == QStringLiteral("报修单"))
        return byPosition(c, "PrintFixStyle");
    if (c.eType == QStringLiteral("结算单"))
        return byPosition(c, "PrintSettleStyle");
    if (c.eType == QStringLiteral("价签"))
        return priceLabelCall(c);
    if (c.eType == QStringLiteral("处方"))
        return recipeCall(c);
    if (c.eType == QStringLiteral("养护单"))
        return careCall(c);
    return {};
}

// Calls whose builder is not registered, in the order they came. The list lasts as long as the
// program and is not cleared here.
QList<TBuilderCall>& StubbedBuilderCalls()
{
    static QList<TBuilderCall> calls;
    return calls;
}

// Installs a recorder and returns the one before it, so the caller can put that back afterwards.
// An empty recorder switches real printing on again.
TBuilderRecorder SetBuilderRecorder(TBuilderRecorder recorder)
{
    // The old recorder is moved out before the new one is assigned, otherwise it would be lost.
    TBuilderRecorder previous = std::move(builderRecorder());
    builderRecorder() = std::move(recorder);
    return previous;
}

// Carries out one print. The checks at the top apply to recorded calls too; after them exactly one
// way is taken: recorder, custom format, registered builder or the message. The dialog may be
// null.
void DispatchPrint(const PrintChoices& choices, TBeginPrint_F* dialog)
{
    const TBuilderCall call = DispatchCall(choices);
    if (call.Builder.isEmpty())
        return;
    // Without the right B2 the configurable layout ends here silently, so such a call is not
    // recorded either.
    if (call.Builder == kIntelli && !TDBVarUnit::HasRight(QStringLiteral("B2")))
        return;
    // Style seven offers its reprint memory before the builder runs, and also when a recorder
    // takes the call.
    if (choices.eType == QStringLiteral("出库单") && choices.Style == QStringLiteral("样式七(货运方式)"))
        ProgramReprintMemory().Offer();
    // A recorder replaces the print completely: neither the dialog nor a builder is called
    // afterwards.
    if (builderRecorder()) {
        builderRecorder()(call, choices);
        return;
    }
    // This has to come before the lookup, since the name is not registered and would end in the
    // message below. Without a dialog nothing is printed.
    if (call.Builder == kCustomFormat) {
        if (dialog)
            dialog->PrintCustomFormat(QLatin1Char('P'));
        return;
    }
    const auto written = writtenBuilders().constFind(call.Builder);
    if (written != writtenBuilders().constEnd()) {
        (*written)(choices, call.Args);
        // The receipt number a receipt print took shows in the dialog's box for the next one.
        if (dialog && call.Builder == QLatin1String("TDBVar.PrintOutpatientReceipt") && !LastReceiptNumber().isEmpty())
            dialog->eMediBarNo->setText(LastReceiptNumber());
        return;
    }
    // Reached when the lookup gave a name that has no registered function; the call is kept and
    // the operator is told which style is not installed.
    StubbedBuilderCalls() << call;
    TMVarsMsg::ShowInfo(HookBase::NotInstalledText(QStringLiteral("打印") + choices.Style));
}

} // namespace printing
