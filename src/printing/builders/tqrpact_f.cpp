/*
 * Prints two documents, a goods contract and a delivery list, each on its own page layout. A
 * builder fills a TBuilderRow with query, captions and callbacks and hands it to RunBuilder; the
 * Layout callback draws the page, and the Special callback fills the labels, plans the pages and
 * hooks up the line rows. The page plan has to stand in the print's State, with a copy in the
 * form, before the rows are prepared. Layouts and rules meet only through the string names of
 * bands, labels and column rules, so a renamed item must be renamed on both sides. PrnInfor is
 * shared state that both builders read while setting up.
 */
#include "printing/builders/tqrpact_f.h"

#include "core/gbk.h"
#include "core/operator.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "printing/builders/reprintmemory.h"
#include "printing/engine/layoutrules.h"
#include "printing/preview/tpreview_f.h"

namespace printing {

namespace {

const QString kPactHead = QStringLiteral("PageHeaderBand2");
const QString kPactDetail = QStringLiteral("DetailBandPact");
const QString kPactFoot = QStringLiteral("PageFooterBand1");
// With twelve rows of 24 px the three bands take 141 + 288 + 594 = 1023 px of a page. The width is
// one pixel more than the last column rule at 700.
constexpr double kPactHeadPx = 141, kPactDetailPx = 24, kPactFootPx = 594, kPactWidthPx = 701;

// Three places use this name: the layout that adds the band, the A4 branch that changes its
// height, and the builder's logo foot band.
const QString kOutFoot = QStringLiteral("PageFooterBandOut");
// The delivery list's page footer: as designed, on the A4 reprint (30 rows and it fill the page).
constexpr double kOutFootPx = 186, kOutA4FootPx = 188;

// The contract's column rules and their x (pixels), left to right.
const QList<std::pair<const char*, double>>& pactRules()
{
    // Nine rules bound eight columns: column k lies between entries k and k + 1, and the last
    // entry only closes the right edge. PactLayout picks the quantity and amount columns by index
    // (3 and 5), so a rule inserted before them shifts the totals into the wrong column.
    static const QList<std::pair<const char*, double>> rules = {
        {"QRShape32", 0},   {"QRShape35", 170}, {"QRShape36", 280}, {"QRShape37", 325}, {"QRShape38", 390},
        {"QRShape39", 455}, {"QRShape40", 535}, {"QRShape41", 615}, {"QRShape42", 700}};
    return rules;
}

// The font rules of the party labels: the first label's text decides the size of every label named.
struct PartyFont {
    // The first entry is the label whose text is measured, so the list must not be empty.
    QStringList Labels;
    // Passed to TShrinkRule as they stand. In each table here the first number rises while the
    // font size falls.
    QList<QPair<int, double>> Steps;
};
const QList<PartyFont>& partyFonts()
{
    // In the first three groups the supplier's label also sets the size of the fixed captions on
    // both the supplier's and the buyer's side. The buyer's own values are measured separately, so
    // a long supplier name shrinks the buyer's caption but not the buyer's name.
    static const QList<PartyFont> fonts = {
        {{QStringLiteral("lComUnit_Name1"), QStringLiteral("QRLabel20"), QStringLiteral("QRLabel22")}, {{32, 10}, {36, 9}, {40, 8}}},
        {{QStringLiteral("lPost_Addr1"), QStringLiteral("QRLabel3"), QStringLiteral("QRLabel24")}, {{36, 10}, {40, 9}, {44, 8}}},
        {{QStringLiteral("lClient_Bank1"), QStringLiteral("QRLabel21"), QStringLiteral("QRLabel33")}, {{36, 10}, {40, 9}, {44, 8}}},
        {{QStringLiteral("lClient_Name2")}, {{24, 10}, {28, 9}, {32, 8}}},
        {{QStringLiteral("lPost_Addr2")}, {{26, 10}, {30, 9}, {34, 8}}},
        {{QStringLiteral("lClient_Bank2")}, {{26, 10}, {30, 9}, {34, 8}}},
    };
    return fonts;
}
// The delivery list's destination and fax cells.
const PartyFont& aimFont()
{
    // Only the length of lAim_Addr counts; the fax cell follows it however long the fax text is.
    static const PartyFont font = {{QStringLiteral("lAim_Addr"), QStringLiteral("lClientFax")}, {{28, 10}, {32, 9}, {36, 8}}};
    return font;
}

void bindPartyFont(TReport& report, const PartyFont& f)
{
    // The name and the steps are copied into the callback because it runs at print time, after
    // this function has returned.
    const QString source = f.Labels.first();
    BindPrint(report, f.Labels, [source, steps = f.Steps](TReport& r, TReportItem& item, QString&) {
        // The source label is looked up at print time, so it is measured with the text it holds
        // then. If the report has no such label, the rule works on an empty string.
        const TReportItem* s = r.item(source);
        TShrinkRule rule(steps);
        ShrinkFont(r, item, s ? s->Text.trimmed() : QString(), rule);
    });
}

void bindPageNumber(TReport& report, const QString& label)
{
    // The number has to be asked for at print time, because the current page is known only while
    // the report runs.
    BindPrint(report, {label}, [](TReport& rep, TReportItem&, QString& text) { text = pageNumberText(1, rep.PageNumber(), 0); });
}

// ---- The contract ----

bool pactRules_(TLayoutPrint& p, const QString& number)
{
    TQRPact_F& form = TQRPact_F::Create(p);
    // All three look-ups below are narrowed to this unit: the totals, the supplier and the buyer.
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // Header and clauses from the first row.
    p.setText(QStringLiteral("lPact_Name"), p.text(QStringLiteral("Pact_Name")));
    // The caption is put in front again because setting the text replaces the one the layout gave
    // the label. Captions need fromUtf8 for their Chinese characters; label and field names are
    // plain ASCII.
    for (const TPactClause& c : PactClauses())
        p.setText(QString::fromLatin1(c.Label), QString::fromUtf8(c.Caption) + p.text(QString::fromLatin1(c.Field)));
    // Must follow the setting of lPact_Name above, since the title is copied from the label. The
    // pointer is used directly, so PactLayout has to keep that label.
    p.PrinterTitle = p.Report.item(QStringLiteral("lPact_Name"))->Text;

    // Totals without the service lines.
    const QStringList sums = SideLookup(QStringLiteral("select sum(Pact_Num) as Num_Sum,sum(UnitPrice*Pact_Num) as Amt_Sum from aPact where Pact_No=? "
                                                       "and ComUnit_ID=? and substring(") +
                                            SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2")) +
                                            QStringLiteral(")<>'FW' and Pact_Num<>0 "),
                                        {number, unit});
    // The tail set in PrintContract drops only zero quantities, so a line whose Material_ID starts
    // with FW can be printed as a row and still not count here. Ten pieces at 5 plus one FW line
    // at 20 give a quantity of 10 and an amount of 50. If the look-up brings no columns, value()
    // yields an empty string instead of failing.
    const double qty = TMVarsFormat::SafeStrToFloat(sums.value(0)), amount = TMVarsFormat::SafeStrToFloat(sums.value(1));
    p.setText(QStringLiteral("lTotalSumNumPact"), TMVarsFormat::FormatNum(qty));
    // Without the price right the amount stays empty here, and the line in capitals below keeps
    // only its caption. The quantity is shown either way.
    p.setText(QStringLiteral("lTotalSumAmtPact"), PrnInfor.NonePrice ? QString() : TMVarsFormat::FormatAmt(amount));
    p.setText(QStringLiteral("lPactBigAmt"), QStringLiteral("合计人民币金额（大写）：") +
                                                 (PrnInfor.NonePrice ? QString() : TMVarsFormat::MoneyInCapitals(amount)));

    // The parties: supplier the current unit, buyer the contract's client.
    // Both look-ups answer in one column order: name, Tel, Post_Addr, PostNo, Fax, linkMan_Name, Client_Bank, Bank_AccNo.
    const QStringList own = SideLookup(QStringLiteral("select ComUnit_Name,Tel,Post_Addr,PostNo,Fax,linkMan_Name,Client_Bank,"
                                                      "Bank_AccNo from cComUnit where ComUnit_ID=? "),
                                       {unit});
    // The client is found by unit and client number together, with the number taken from the
    // contract's own row.
    const QStringList buyer = SideLookup(QStringLiteral("select Client_Name,Tel,Post_Addr,PostNo,Fax,linkMan_Name,Client_Bank,"
                                                        "Bank_AccNo from aClient where ComUnit_ID=? and Client_ID=?"),
                                         {unit, p.text(QStringLiteral("Client_ID2"))});
    struct PartyText {
        const char* Caption;
        // Index into both answers, so a change to the column order of either select must be made
        // in the other one and in the table below. For example, 4 is Fax.
        int Column;
        const char* Own;
        const char* Buyer;
    };
    // An empty caption means that the layout already prints a fixed one beside the value. The
    // other captions become part of the value's text.
    static const PartyText texts[] = {{"", 0, "lComUnit_Name1", "lClient_Name2"},      {"", 2, "lPost_Addr1", "lPost_Addr2"},
                                      {"法定代表人：", 5, "llinkMan_Name", "llinkMan_Name2"}, {"电话：", 1, "lTel1", "lTel2"},
                                      {"传真：", 4, "lFax11", "lClientFax2"},           {"", 6, "lClient_Bank1", "lClient_Bank2"},
                                      {"银行帐号： ", 7, "lBank_AccNo1", "lBank_AccNo2"}, {"邮编： ", 3, "lPostNo1", "lPostNo2"}};
    for (const PartyText& t : texts) {
        // If a party is not found, value() gives an empty string and the label shows just its
        // caption.
        p.setText(QString::fromLatin1(t.Own), QString::fromUtf8(t.Caption) + own.value(t.Column));
        p.setText(QString::fromLatin1(t.Buyer), QString::fromUtf8(t.Caption) + buyer.value(t.Column));
    }
    p.setText(QStringLiteral("lComUnit_Name2"), QStringLiteral("供方：") + own.value(0));
    for (const PartyFont& f : partyFonts())
        bindPartyFont(p.Report, f);

    // Twelve rows a page, the last page filled with blank rows, so that the clauses stand in one place.
    if (!handPageState(p.Rows.count(), fitPlanRows(p.Report, TQRPact_F::kPactRowsPerPage), p.State))
        return false;
    // The form keeps its own copy of the plan. A refused plan has already returned false above,
    // before any row cells were made.
    form.RowsPerPage = p.State.RowsPerPage;
    form.PageCount = p.State.PageCount;
    form.BlankRows = p.State.BlankRows;
    // Set when printing starts because PactLayout leaves both labels empty: their wording depends
    // on settings such as SysPara.GoodsTitle.
    p.Report.BeforePrint = [](TReport& rep) {
        rep.item(QStringLiteral("QRLabel25"))->Text = GoodsNameHeading();
        rep.item(QStringLiteral("QRLabel23"))->Text =
            QStringLiteral("一、") + SysPara.GoodsTitle + QStringLiteral("名称、规格型号、单位、单价、总金额");
    };
    form.PreparePactRows();
    return true;
}

// ---- The delivery list ----

// The A4 reprint's plan: 30 rows a page; up to 30 lines on one page, more on pages of 30.
THandPageState a4State(int lines)
{
    constexpr int n = TQRPact_F::kA4Rows;
    THandPageState s;
    // Ten lines give 10 rows per page, one page and 20 blanks; 45 lines give 30 rows per page, two
    // pages and 15 blanks. No lines at all still give one page of 30 blanks.
    if (lines <= n) {
        // Six lines or fewer keep 30 rows per page, while 7 to 30 lines use their own count. The
        // blanks fill the sheet to 30 in both cases.
        s.RowsPerPage = lines <= 6 ? n : lines;
        s.PageCount = 1;
        s.BlankRows = n - lines;
    } else {
        s.RowsPerPage = n;
        // Integer division rounded up: 31 lines give 60 / 30 = 2 pages, and 60 lines give 89 / 30
        // = 2.
        s.PageCount = (lines + n - 1) / n;
        // An exact multiple is tested separately because n - lines % n would then be 30 and add a
        // whole blank page.
        s.BlankRows = lines % n == 0 ? 0 : n - lines % n;
    }
    return s;
}

bool outRules(TLayoutPrint& p)
{
    TQRPact_F& form = TQRPact_F::Create(p);
    TReport& r = p.Report;
    // When the seller is not wanted, the label is pushed off the left edge of the page rather than
    // removed, and a layout without that label is accepted.
    if (SysPara.ViewSeller == QLatin1String("Y"))
        p.setText(QStringLiteral("lCo_Seller"), SysPara.SellerTitle + QStringLiteral("：") + p.text(QStringLiteral("Co_Seller")));
    else if (TReportItem* seller = r.item(QStringLiteral("lCo_Seller")))
        seller->Left = -1000;
    FillDeliveryParties(p, true);
    bindPartyFont(r, aimFont());

    // Page modes: the A4 reprint, continuous paper, else six rows a page on 140 mm.
    const bool a4 = PrnInfor.A4Printing;
    if (a4) {
        // Both heights are set before fitPlanRows is asked, since it judges the report as it
        // stands at that moment.
        r.band(QStringLiteral("DetailBandOut"))->Height = 24;
        r.band(kOutFoot)->Height = kOutA4FootPx;
        // The page holds its 30 rows: the fit rule leaves them as they are.
        const int fit = fitPlanRows(r, TQRPact_F::kA4Rows);
        p.State = a4State(p.Rows.count());
        Q_ASSERT(fit == TQRPact_F::kA4Rows);
        // Q_ASSERT drops its expression in builds with QT_NO_DEBUG, which would leave fit as an
        // unused variable there.
        Q_UNUSED(fit);
    } else if (p.Choices.cbLinkPage) {
        PlanContinuousDelivery(p, false);
    } else if (!PlanSixRowDelivery(p)) {
        // Of the three page modes only this one can refuse; the caller then gets false before any
        // rows are prepared.
        return false;
    }
    // Keeps the printed page count at 1 or more even if the plan came out with no page.
    p.State.PageCount = std::max(p.State.PageCount, 1);
    form.RowsPerPage = p.State.RowsPerPage;
    form.PageCount = p.State.PageCount;
    form.BlankRows = p.State.BlankRows;
    // Needs the finished plan, because the page sums are grouped by its rows per page. The
    // report's own page break is overridden only after this call, so that the sums keep their
    // grouping.
    form.PrepareOutRows();
    // The A4 page breaks after its 30 rows whatever the rows per page that groups the page sums.
    if (a4)
        r.RowsPerPage = TQRPact_F::kA4Rows;
    p.setText(QStringLiteral("lOutPageCount"), pageCountText(form.PageCount));
    bindPageNumber(r, QStringLiteral("QRSysData2"));
    return true;
}

} // namespace

// ---- The form ----

TQRPact_F& TQRPact_F::Create(TLayoutPrint& print) { return MakeForm<TQRPact_F>(print); }

// Finds the form belonging to a print, where Create makes one for it.
TQRPact_F* TQRPact_F::Of(const TLayoutPrint* print) { return FormOf<TQRPact_F>(print); }

// Builds the cells of the contract's detail band and then hooks up the feed that fills them line
// by line. BuildWith calls back into AddPactRowLine and AddPactRowCell, so rules and cells are
// made through the form's own methods.
void TQRPact_F::PreparePactRows()
{
    QStringList rules;
    for (const auto& r : pactRules())
        rules << QString::fromLatin1(r.first);
    // The x positions are looked up by rule name in the report's definition, so the cells follow
    // the rules as drawn, and every name in pactRules must exist in the layout.
    PactRow.BuildWith({kPactDetail, QStringLiteral("Pact"), RuleXOf(Print.Report.Def, rules), -1, kPactDetailPx, 7, ContractCells()},
                      [this](int k, double x) { AddPactRowLine(k, x); },
                      [this](int k, double l, double r) { AddPactRowCell(k, l, r); });
    // Copied only after BuildWith, so that the copy describes the finished row. The feed callbacks
    // hold this copy and do not need the form's member.
    const TDeliveryRow row = PactRow;
    // The first callback writes line i into the cells; the second empties them.
    FeedByHand(
        Print, [row](TLayoutPrint& lp, int i) { row.Fill(lp.Report, lp.Rows, i); },
        [row](TLayoutPrint& lp) { row.Clear(lp.Report); });
}

// Called through BuildWith in PreparePactRows; k is the column index, and the result is kept track
// of by PactRow, so it should not be called on a row that is not being built.
TReportItem& TQRPact_F::AddPactRowLine(int k, double x) { return PactRow.AddRowLine(Print.Report, k, x); }

TReportItem& TQRPact_F::AddPactRowCell(int k, double leftRule, double rightRule)
{
    return PactRow.AddRowCell(Print.Report, k, leftRule, rightRule);
}

// Refills PageSums from the print, so the lines and the page plan must be in place first.
void TQRPact_F::ComputePageSums() { DeliveryTotals(Print, PageSums); }

// Computes the sums first, then builds the row and starts the feed, in the same pattern as
// PreparePactRows but with the column rules and cells of the shared delivery sheet.
void TQRPact_F::PrepareOutRows()
{
    ComputePageSums();
    OutRow.BuildWith({QStringLiteral("DetailBandOut"), QStringLiteral("Out"), RuleXOf(Print.Report.Def, DeliveryColumnRules()), -2,
                      kDeliveryRowPx, 6, SalesOutDeliveryCells()},
                     [this](int k, double x) { AddOutRowLine(k, x); },
                     [this](int k, double l, double r) { AddOutRowCell(k, l, r); });
    FeedDeliveryRows(Print, OutRow);
}

TReportItem& TQRPact_F::AddOutRowLine(int k, double x) { return OutRow.AddRowLine(Print.Report, k, x); }

TReportItem& TQRPact_F::AddOutRowCell(int k, double leftRule, double rightRule)
{
    return OutRow.AddRowCell(Print.Report, k, leftRule, rightRule);
}

// ---- Layouts ----

const QList<TPactClause>& PactClauses()
{
    // Order matters: PactLayout prints the clauses from top to bottom in this order, and
    // lTraffic_Fee must directly follow lTrafficMode_ID because the two share a line. Each entry
    // holds the label, the caption and the query field; lTrafficMode_ID shows the mode's name.
    static const QList<TPactClause> clauses = {
        {"lQuali_Term", "二、质量要求、技术标准、供方对质量负责的条件和期限：", "Quali_Term"},
        {"lDeliver_Addr", "三、交（提）货地点：", "Deliver_Addr"},
        {"lTrafficMode_ID", "运输方式：", "TrafficMode_Name"},
        {"lTraffic_Fee", "运费：", "Traffic_Fee"},
        {"lTraffic_Desc", "四、运输方式及到达站港和费用负担：", "Traffic_Desc"},
        {"lBad_Cacu", "五、合理损耗及计算方法：", "Bad_Cacu"},
        {"lPack_Recy", "六、包装标准、包装物的供应与回收：", "Pack_Recy"},
        {"lCheck_Doubt", "七、验收标准、方法及提出疑议期限：", "Check_Doubt"},
        {"lBak_Serve", "八、随机备品、备件工具数量及供应方法：", "Bak_Serve"},
        {"lSettle_Term", "九、结算方式及期限：", "Settle_Term"},
        {"lPact_Affix", "十、如需提供担保，另立合同担保书，作为合同附件：", "Pact_Affix"},
        {"lFell_Duty", "十一、违约责任：", "Fell_Duty"},
        {"lBother_Solve", "十二、解决合同纠纷方式：", "Bother_Solve"},
        {"lOther_Matter", "十三、其他约定事项：", "Other_Matter"},
    };
    return clauses;
}

// Draws the contract page: heading rules and captions in the header, an almost empty detail band
// whose cells are added later, and a footer with totals, clauses and parties. Footer positions are
// added up from the top, so another clause or party line moves everything below it.
TReportDef PactLayout()
{
    TReportDef def = A4PortraitPage(QStringLiteral("QuickRepaPact"), QStringLiteral("工矿产品购销合同"), 15, 8, 12, 12);
    def.Font.Size = 11;
    def.addBand(BandKind::PageHeader, kPactHead, kPactHeadPx);
    def.addBand(BandKind::Detail, kPactDetail, kPactDetailPx);
    def.addBand(BandKind::PageFooter, kPactFoot, kPactFootPx);
    const double w = kPactWidthPx;
    const QString& h = kPactHead;

    AddTitle(def, h, QStringLiteral("lPact_Name"), 0, w, QStringLiteral("工矿产品购销合同"), 18).Height = 28;
    AddLabel(def, h, QStringLiteral("lComUnit_Name2"), 2, 34, 420);
    AddLabel(def, h, QStringLiteral("lPact_No"), 430, 34, 270);
    AddLabel(def, h, QStringLiteral("lClientName"), 2, 54, 420);
    AddLabel(def, h, QStringLiteral("lPact_Date"), 430, 54, 270);
    AddLabel(def, h, QStringLiteral("lPact_Addr"), 430, 74, 270);
    AddLabel(def, h, QStringLiteral("QRLabel23"), 2, 94, w - 4);
    const double headTop = 113;
    // Must have one entry fewer than pactRules, as each heading reads the rule after it. The first
    // is empty because its text is set before printing.
    const QStringList headings = {QString(), QStringLiteral("规格型号"), QStringLiteral("单位"), QStringLiteral("数量"),
                                  QStringLiteral("单价"), QStringLiteral("总金额"), QStringLiteral("交货时间"), QStringLiteral("备注")};
    for (int k = 0; k < headings.size(); ++k) {
        const double x0 = pactRules()[k].second, x1 = pactRules()[k + 1].second;
        // Leaves 2 px free on each side of the column: between 170 and 280 the label starts at 172
        // and is 106 wide.
        AddLabel(def, h, k == 0 ? QStringLiteral("QRLabel25") : QStringLiteral("QRLabelPactHead%1").arg(k + 1), x0 + 2, headTop + 6,
                 x1 - x0 - 4, headings[k], Qt::AlignHCenter);
    }
    for (const auto& [n, x] : pactRules())
        AddRule(def, h, QString::fromLatin1(n), ShapeKind::VertLine, x, headTop, kPactHeadPx - headTop);
    AddRule(def, h, QStringLiteral("QRShapePactHeadTop"), ShapeKind::HorzLine, 0, headTop, w + 1);
    AddRule(def, h, QStringLiteral("QRShapePactHeadBottom"), ShapeKind::HorzLine, 0, kPactHeadPx - 1, w + 1);
    AddRule(def, kPactDetail, QStringLiteral("QRShapePactRowBottom"), ShapeKind::HorzLine, 0, kPactDetailPx - 1, w + 1);

    // Footer: the total row, the capital money, the clauses, the two parties.
    const QString& f = kPactFoot;
    AddLabel(def, f, QStringLiteral("QRLabelPactTotal"), 2, 4, 166, QStringLiteral("合    计"), Qt::AlignHCenter);
    // The literal widths are the column widths less 4: 390 - 325 - 4 = 61 here and 535 - 455 - 4 =
    // 76 below. They have to be changed by hand if those rules move.
    AddLabel(def, f, QStringLiteral("lTotalSumNumPact"), pactRules()[3].second + 2, 4, 61, QString(), Qt::AlignRight);
    AddLabel(def, f, QStringLiteral("lTotalSumAmtPact"), pactRules()[5].second + 2, 4, 76, QString(), Qt::AlignRight);
    // Cutting the first 7 characters turns QRShape32 into QRShapePactTotal32, so the footer rules
    // do not share names with the header's. Starting at -1 joins them to the rule at the bottom of
    // the last row.
    for (const auto& [n, x] : pactRules())
        AddRule(def, f, QStringLiteral("QRShapePactTotal") + QString::fromLatin1(n).mid(7), ShapeKind::VertLine, x, -1, 25);
    AddRule(def, f, QStringLiteral("QRShapePactTotalBottom"), ShapeKind::HorzLine, 0, 23, w + 1);
    AddLabel(def, f, QStringLiteral("lPactBigAmt"), 2, 28, w - 4, QStringLiteral("合计人民币金额（大写）："));
    // The 14 clauses take 13 lines of 22 px, which brings y to 336; the party box starts at 344
    // and its nine lines of 24 px end at 582. Of the band's 594 px only 12 remain, so one more
    // clause needs a taller band.
    double y = 50;
    for (const TPactClause& c : PactClauses()) {
        const QString label = QString::fromLatin1(c.Label);
        // Mode and fee stand side by side: the mode ends at 302, the fee runs from 310 to 460 and
        // the unit follows at 462.
        const bool traffic = label == QLatin1String("lTrafficMode_ID"), fee = label == QLatin1String("lTraffic_Fee");
        TReportItem& item = fee ? AddLabel(def, f, label, 310, y, 150, QString::fromUtf8(c.Caption))
                                : AddLabel(def, f, label, 2, y, traffic ? 300 : w - 4, QString::fromUtf8(c.Caption));
        // Gives the clause its own font at size 10; the page font it is copied from is 11.
        item.OwnFont = true;
        item.Font = def.Font;
        item.Font.Size = 10;
        if (fee)
            AddLabel(def, f, QStringLiteral("QRLabelYuan"), 462, y, 30, QStringLiteral("元"));
        // y stays put after the mode so that the fee lands on the same line.
        if (!traffic)
            y += 22;
    }
    const double partyTop = y + 8, half = w / 2;
    AddRule(def, f, QStringLiteral("QRShapePartyTop"), ShapeKind::HorzLine, 0, partyTop - 2, w + 1);
    AddLabel(def, f, QStringLiteral("QRLabelSupplier"), 2, partyTop, half - 4, QStringLiteral("供    方"), Qt::AlignHCenter);
    AddLabel(def, f, QStringLiteral("QRLabelBuyer"), half + 2, partyTop, half - 4, QStringLiteral("需    方"), Qt::AlignHCenter);
    struct PartyLine {
        const char* Caption;  // a fixed caption left of the value, or empty
        const char* OwnCaption;
        const char* Own;
        const char* BuyerCaption;
        const char* Buyer;
    };
    // Lines without a fixed caption hold values whose text already carries one, put there by
    // pactRules_. The agent line is the reverse: captions with no value. Unused names must be
    // empty strings, not null, because they are tested by their first character.
    const QList<PartyLine> lines = {{"单位名称(章)：", "QRLabel20", "lComUnit_Name1", "QRLabel22", "lClient_Name2"},
                                    {"单位地址：", "QRLabel3", "lPost_Addr1", "QRLabel24", "lPost_Addr2"},
                                    {"", "", "llinkMan_Name", "", "llinkMan_Name2"},
                                    {"委托代理人：", "QRLabelAgent1", "", "QRLabelAgent2", ""},
                                    {"", "", "lTel1", "", "lTel2"},
                                    {"", "", "lFax11", "", "lClientFax2"},
                                    {"开户银行：", "QRLabel21", "lClient_Bank1", "QRLabel33", "lClient_Bank2"},
                                    {"", "", "lBank_AccNo1", "", "lBank_AccNo2"},
                                    {"", "", "lPostNo1", "", "lPostNo2"}};
    y = partyTop + 22;
    for (const PartyLine& l : lines) {
        const QString caption = QString::fromUtf8(l.Caption);
        // A value after a caption starts at 118 and is 350.5 - 118 - 4 = 228.5 px wide; without a
        // caption it starts at 2 and is 344.5 wide.
        const double valueOffset = caption.isEmpty() ? 2 : 118;
        for (int side = 0; side < 2; ++side) {
            const double x = side == 0 ? 0 : half;
            const char* capName = side == 0 ? l.OwnCaption : l.BuyerCaption;
            const char* valName = side == 0 ? l.Own : l.Buyer;
            if (!caption.isEmpty())
                AddLabel(def, f, QString::fromLatin1(capName), x + 2, y, 114, caption);
            if (*valName)
                AddLabel(def, f, QString::fromLatin1(valName), x + valueOffset, y, half - valueOffset - 4);
        }
        y += 24;
    }
    AddRule(def, f, QStringLiteral("QRShapePartyBottom"), ShapeKind::HorzLine, 0, y, w + 1);
    // The verticals begin at the top rule, 2 px above partyTop, and end at y, so the box closes
    // whatever the number of lines.
    for (const auto& [n, x] : QList<std::pair<const char*, double>>{{"QRShapePartyLeft", 0}, {"QRShapePartyMid", half}, {"QRShapePartyRight", w}})
        AddRule(def, f, QString::fromLatin1(n), ShapeKind::VertLine, x, partyTop - 2, y - partyTop + 2);
    return def;
}

// Takes the common delivery sheet and adds this list's footer. For A4 only the paper and side
// margins change here; the taller A4 footer band is set later, in outRules.
TReportDef DeliveryListLayout(bool a4)
{
    TReportDef def = DeliverySheetLayout(QStringLiteral("QuickRepHYFS"), QStringLiteral("发货清单"), false, kOutFootPx);
    if (a4) {
        def.Page.PaperSize = paper::A4;
        def.Page.WidthMm = 210;
        def.Page.LengthMm = 297;
        def.Page.LeftMarginMm = 1;
        def.Page.RightMarginMm = 2;
    }
    const QString& f = kOutFoot;
    const QStringList rules = DeliveryColumnRules();
    // The footer's totals are placed by the sheet's own column rules, so they follow the columns.
    // Indexes up to 6 are used, which needs at least seven rules.
    const QList<double> x = RuleXOf(def, rules);
    const double right = x.last();
    auto rule = [&](const char* name, ShapeKind kind, double left, double top, double length) {
        AddRule(def, f, QString::fromLatin1(name), kind, left, top, length);
    };
    // Every item stands within the 166 px that the six-row page leaves the footer.
    AddLabel(def, f, QStringLiteral("QRLabelOutTotal"), 2, 3, x[1] - 4, QStringLiteral("合    计"), Qt::AlignHCenter);
    AddLabel(def, f, QStringLiteral("lTotalSumNumOut"), x[3] + 2, 3, x[4] - x[3] - 4, QString(), Qt::AlignRight);
    AddLabel(def, f, QStringLiteral("lTotalSumAmtOut"), x[5] + 2, 3, x[6] - x[5] - 4, QString(), Qt::AlignRight);
    AddLabel(def, f, QStringLiteral("QRLabelTaxTotal"), 2, 25, 108, QStringLiteral("价税合计"), Qt::AlignHCenter);
    AddLabel(def, f, QStringLiteral("lOutBigAmt"), 114, 25, 334);
    AddLabel(def, f, QStringLiteral("QRLabelPactNo"), 452, 25, 70, QStringLiteral("合同号"));
    AddLabel(def, f, QStringLiteral("lPact_No1"), 526, 25, right - 528);
    AddLabel(def, f, QStringLiteral("QRLabelOutRemark"), 2, 47, 108, QStringLiteral("备注"), Qt::AlignHCenter);
    AddLabel(def, f, QStringLiteral("lOutRemark"), 114, 47, 334);
    AddLabel(def, f, QStringLiteral("QRLabelFaxSent"), 452, 47, right - 454, QStringLiteral("传真是否发送： 是   否"));
    AddLabel(def, f, QStringLiteral("QRLabelSell1"), 2, 69, 36, QStringLiteral("销货"), Qt::AlignHCenter);
    AddLabel(def, f, QStringLiteral("QRLabelSell2"), 2, 93, 36, QStringLiteral("单位"), Qt::AlignHCenter);
    AddLabel(def, f, QStringLiteral("QRLabelSellName"), 42, 69, 68, QStringLiteral("名 称"));
    AddLabel(def, f, QStringLiteral("lComUnit_Name"), 114, 69, 334);
    AddLabel(def, f, QStringLiteral("QRLabelSellAddr"), 42, 93, 68, QStringLiteral("地址/ 电话"));
    AddLabel(def, f, QStringLiteral("lPost_Addr"), 114, 93, 134);
    AddLabel(def, f, QStringLiteral("lTelOut2"), 250, 93, 198);
    AddLabel(def, f, QStringLiteral("QRLabelArrive"), 452, 69, 70, QStringLiteral("到货日期"));
    AddLabel(def, f, QStringLiteral("QRLabelConfirm"), 452, 93, right - 454, QStringLiteral("收货后客户确认 无异议签字回传"));
    AddLabel(def, f, QStringLiteral("lRptManOut2"), 2, 120, 150);
    AddLabel(def, f, QStringLiteral("QRLabelAudit"), 160, 120, 110, QStringLiteral("审核人："));
    AddLabel(def, f, QStringLiteral("QRLabelTraffic"), 280, 120, 80, QStringLiteral("货运方式："));
    AddLabel(def, f, QStringLiteral("lTrafficMode_Name"), 362, 120, 130);
    AddLabel(def, f, QStringLiteral("QRLabelSender"), 500, 120, 110, QStringLiteral("发货人："));
    TReportItem& page = AddLabel(def, f, QStringLiteral("QRSysData2"), 2, 143, 70);
    // Added as a label for its place and size, then turned into a system item; outRules binds its
    // text to the current page number.
    page.Kind = ItemKind::SysData;
    AddLabel(def, f, QStringLiteral("lOutPageCount"), 74, 143, 90);
    AddLabel(def, f, QStringLiteral("lWWW1"), 450, 143, right - 452, QString(), Qt::AlignRight);
    rule("QRShapeFoot1", ShapeKind::HorzLine, 0, 22, right + 1);
    rule("QRShapeFoot2", ShapeKind::HorzLine, 0, 44, right + 1);
    rule("QRShapeFoot3", ShapeKind::HorzLine, 0, 66, right + 1);
    // Runs from 40 to 450, dividing the seller's name from the address without crossing the
    // captions on the left or the box on the right.
    rule("QRShapeFoot4", ShapeKind::HorzLine, 40, 90, 410);
    rule("QRShapeFoot5", ShapeKind::HorzLine, 0, 114, right + 1);
    rule("QRShapeFootL", ShapeKind::VertLine, 0, -1, 115);
    rule("QRShapeFootR", ShapeKind::VertLine, right, -1, 115);
    // These end at 22, on the first horizontal rule, so only the total line is split into columns.
    // All four share one name and cannot be told apart by it.
    for (int k = 3; k <= 6; ++k)
        rule("QRShapeFootCol", ShapeKind::VertLine, x[k], -1, 23);
    // This rule and the two after it end at 114, on the lowest horizontal rule: 22 + 92 here and
    // 66 + 48 for the seller's box.
    rule("QRShapeFootCaption", ShapeKind::VertLine, 112, 22, 92);
    rule("QRShapeFootSellBox", ShapeKind::VertLine, 40, 66, 48);
    rule("QRShapeFootRight", ShapeKind::VertLine, 450, 22, 92);
    return def;
}

// ---- Builders ----

void PrintContract(const QString& baseSql, const QString& number)
{
    TBuilderRow row;
    row.Builder = QStringLiteral("TZlVar.PrintContract");
    row.Right = QStringLiteral("VH");
    row.Layout = [] { return PactLayout(); };
    row.Query = TQueryForm::A;
    row.NumberColumn = QStringLiteral("Pact_No");
    row.Tail = QStringLiteral(" and Pact_Num<>0 ");
    row.Empty = TEmptyRule::E0;
    // Each entry names the label, the text put in front and the query column.
    row.Captions = {{QStringLiteral("lClientName"), QStringLiteral("需方："), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPact_No"), QStringLiteral("合同编号："), QStringLiteral("Pact_No")},
                    {QStringLiteral("lPact_Date"), QStringLiteral("签订日期："), QStringLiteral("Pact_Date")},
                    {QStringLiteral("lPact_Addr"), QStringLiteral("签订地点："), QStringLiteral("Pact_Addr")}};
    // The number is captured by value because pactRules_ needs it again for the totals query.
    row.Special = [number](TLayoutPrint& p) { return pactRules_(p, number); };
    row.PreviewOnly = true;
    row.PaperCode = QStringLiteral("A4");
    // Prices only for an operator with the retail-price right.
    PrnInfor.NonePrice = !CurOperator.Power_P2;
    // NonePrice has to be set before this call, since pactRules_ reads it to blank the amounts. It
    // is shared state and keeps its value after the contract is done.
    RunBuilder(row, PrintChoices(), baseSql, number);
}

void PrintOutStyle7(const PrintChoices& c, const QString&, const QString& docNo)
{
    // Read once and captured for the layout and the paper code, while outRules reads the flag
    // again. It must not change in between, or the page plan would not match the paper.
    const bool a4 = PrnInfor.A4Printing;
    TBuilderRow row;
    row.Builder = QStringLiteral("TZlVar.PrintOutStyle7");
    row.Right = QStringLiteral("B2");
    row.Query = TQueryForm::B;
    // The captions below, and the seller label in outRules, take their values from these columns,
    // so removing one here empties its label.
    row.Columns = QStringList{"Material_ID", "Material_Name", "MaterialUnit_Name", "Material_Pattern", "Out_UnitPrice",
                              "Client_ID2", "Client_Name", "PerOut_Date", "StorePos_Name", "OutBase_No", "OutRemark",
                              "TrafficMode_Name", "Co_Seller", "Invoice_No", "Pact_No", "Row_Remark"};
    row.SumColumns = {QStringLiteral("sum(PerOut_Num) as PerOut_Num"), QStringLiteral("sum(CurOut_Amt) as CurOut_Amt")};
    // Built ahead of the run so that the reprint memory can hold the statement. It reflects the
    // row as filled so far, so settings that shape the query belong above this line.
    const QString sql = BuilderSql(row, c, QString(), docNo).Sql;
    // The layout is made after the reprint memory is kept; the reprint's own layout empties it.
    row.Layout = [a4, sql, docNo] {
        TReprintMemory memory = ProgramReprintMemory();
        memory.Remember(sql, docNo);
        if (a4)
            memory.ReprintLayoutMade();
        return DeliveryListLayout(a4);
    };
    row.Empty = TEmptyRule::E0;
    // An empty prefix leaves the bare value, as for lPact_No1 and lOutRemark, which stand beside
    // fixed captions in the footer.
    row.Captions = {{QStringLiteral("lClient_NameOut2"), QString(), QStringLiteral("Client_Name")},
                    {QStringLiteral("lPerOut_DateOut2"), QStringLiteral("出库日期："), QStringLiteral("PerOut_Date")},
                    {QStringLiteral("lOStorePos_Name"), QStringLiteral("仓库："), QStringLiteral("StorePos_Name")},
                    {QStringLiteral("lOutBase_NoOut2"), QStringLiteral("出库单号："), QStringLiteral("OutBase_No")},
                    {QStringLiteral("lOutRemark"), QString(), QStringLiteral("OutRemark")},
                    {QStringLiteral("lTrafficMode_Name"), QString(), QStringLiteral("TrafficMode_Name")},
                    {QStringLiteral("lInvoice_No"), QString(), QStringLiteral("Invoice_No")},
                    {QStringLiteral("lPact_No1"), QString(), QStringLiteral("Pact_No")}};
    row.RptManLabel = QStringLiteral("lRptManOut2");
    row.TitleLabel = QStringLiteral("lTitleOut2");
    row.StockInTitle = false;
    row.Title = TTitleRule::T0;
    row.LogoHeadBand = QStringLiteral("QRBand11");
    row.LogoFootBand = kOutFoot;
    row.BrandLabel = QStringLiteral("lWWW1");
    row.Special = [](TLayoutPrint& p) { return outRules(p); };
    row.Output = TOutputRule::O1;
    row.PaperCode = a4 ? QStringLiteral("A4") : QStringLiteral("C22");
    // "A4打印&A" of this print's preview prints it again on A4 with these choices.
    if (!a4)
        setA4Reprint([c] {
            const TReprintMemory memory = ProgramReprintMemory();
            PrintOutStyle7(c, memory.Sql(), memory.Number());
        });
    RunBuilder(row, c, QString(), docNo);
}

} // namespace printing
