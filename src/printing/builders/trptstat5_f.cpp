/*
 * Prints the stock on hand per warehouse and goods item, from the query to the preview.
 * PrintStockQuantityReport reads the rows, keeps a print object alive, gives it the fixed layout
 * and attaches a form to it. The form then plans the pages, sums the quantity and registers the
 * functions that fill the cells. This order matters: the sum uses the planned page counts, and the
 * row function takes a copy of the goods number choice. Layout, feed and heading find their items
 * by name, so a name has to change everywhere at once.
 */
#include "printing/builders/trptstat5_f.h"

#include <algorithm>

#include "core/msghost.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "printing/dialog/printentry.h"

namespace printing {

namespace {

const QString kStat5Head = QStringLiteral("QuickRepSaveMemoNumHead");
const QString kStat5Detail = QStringLiteral("QuickRepSaveMemoNumDetail");
const QString kStat5Sum = QStringLiteral("QuickRepSaveMemoNumSum");
const QString kStat5Foot = QStringLiteral("QuickRepSaveMemoNumFoot");

// The row's text cells by their field; the number, the goods number, the two rich texts and the
// quantity are filled apart.
const QList<QPair<const char*, const char*>> kStat5Texts{{"lStorePos_NameM", "StorePos_Name"},
                                                         {"lMaterialBigType_Name", "MaterialBigType_Name"},
                                                         {"lMaterial_NameM", "Material_Name"},
                                                         {"lMaterialUnit_Name", "MaterialUnit_Name"}};
// The layout turns these cells into rich texts and the feed fills them from the same list, so a
// cell added here must also exist among the columns.
const QList<QPair<const char*, const char*>> kStat5Rich{{"lMaterial_Pattern", "Material_Pattern"},
                                                        {"lCreate_Addr", "Create_Addr"}};

TColumnSpec stat5Col(const char* heading, const QString& headingText, const char* cell, double width,
                     Qt::Alignment align = Qt::AlignLeft)
{
    // The fourth value, the bound field, stays empty because FeedRows writes the cell texts
    // itself.
    return {QString::fromLatin1(heading), headingText, QString::fromLatin1(cell), QString(), width, align, QString(), QString()};
}

// A cell at its own size, keeping the face it has.
void stat5Size(TReport& r, TReportItem& item, double size)
{
    // An item without its own font first takes the whole report font. Later calls change the size
    // alone, so the Arial Narrow of the rich cells survives.
    if (!item.OwnFont) {
        item.OwnFont = true;
        item.Font = r.Def.Font;
    }
    item.Font.Size = size;
}

} // namespace

const TStatLabels& QuickRepSaveMemoNumLabels()
{
    static const TStatLabels l{QStringLiteral("lTitle2"), QStringLiteral("lComName2"), QStringLiteral("lStorePos_Name"),
                               QStringLiteral("lRptMan2"), QStringLiteral("lRptDate2"), QStringLiteral("lTolPage1")};
    return l;
}

TReportDef QuickRepSaveMemoNumLayout()
{
    const TStatLabels& l = QuickRepSaveMemoNumLabels();
    TReportDef def = A4PortraitPage(QStringLiteral("QuickRepSaveMemoNum"), QStringLiteral("库存数量表"), 10, 10, 8, 8);
    def.Font.Name = QStringLiteral("宋体");
    def.Font.Size = 9.75;  // 13 pixels
    def.addBand(BandKind::PageHeader, kStat5Head, 139);
    def.addBand(BandKind::Detail, kStat5Detail, 29);
    def.addBand(BandKind::Summary, kStat5Sum, 29);
    def.addBand(BandKind::PageFooter, kStat5Foot, 38);
    // A4 is 210 mm wide and the side margins take 8 mm each, which leaves 194 mm. At 96 dpi that
    // is about 733 pixels, and the columns below add up to 731, so widening one means narrowing
    // another.
    const double width = (210 - 16) * def.PixelsPerMm;

    TReportItem& title = AddTitle(def, kStat5Head, l.Title, 6, width, def.Title);
    title.Font.Name = QStringLiteral("黑体");
    title.Height = 30;
    for (const double top : {40.0, 43.0}) {  // the double rule under the title
        TReportItem rule = makeItem(ItemKind::Shape, QString(), width / 2 - 90, top, 180, 2);
        rule.Shape = ShapeKind::HorzLine;
        def.band(kStat5Head)->Items << rule;
    }
    AddLabel(def, kStat5Head, l.ComName, 4, 74, 420);
    AddLabel(def, kStat5Head, l.StorePos, 460, 74, 260, QStringLiteral("仓库："));
    AddColumns(def, kStat5Head, 110, kStat5Detail, 0,
               {stat5Col("lNoTitle", QStringLiteral("序号"), "lNo", 36, Qt::AlignHCenter),
                stat5Col("lStorePosTitle", QStringLiteral("仓库"), "lStorePos_NameM", 70),
                stat5Col("lBigTypeTitle", QStringLiteral("大 类"), "lMaterialBigType_Name", 70),
                stat5Col("lMaterial_ID", GoodsNoHeading(), "lMaterial_IDM", 90),
                stat5Col("lMaterial_Name", GoodsNameHeading(), "lMaterial_NameM", 150),
                stat5Col("lUnitTitle", QStringLiteral("单位"), "lMaterialUnit_Name", 40, Qt::AlignHCenter),
                stat5Col("lPatternTitle", QStringLiteral("规格"), "lMaterial_Pattern", 95),
                stat5Col("lCreateAddrTitle", QStringLiteral("产   地"), "lCreate_Addr", 95),
                stat5Col("lRemainTitle", QStringLiteral("库存数量"), "lRemain_Num", 85, Qt::AlignRight)});
    for (const auto& [cell, field] : kStat5Rich) {
        TReportItem* rich = def.item(QString::fromLatin1(cell));
        rich->Kind = ItemKind::RichText;
        rich->WordWrap = true;
        rich->OwnFont = true;
        rich->Font = def.Font;
        rich->Font.Name = QStringLiteral("Arial Narrow");
        rich->Font.Size = 9;
    }
    TReportItem* remain = def.item(QStringLiteral("lRemain_Num"));
    remain->OwnFont = true;
    remain->Font = def.Font;
    remain->Font.Size = 11;

    AddLabel(def, kStat5Sum, QStringLiteral("lSumCaption2"), 4, 6, 200, QStringLiteral("合      计"));
    // 85 is the width of the quantity column; an inset of 2 pixels on each side leaves 81. The
    // text stays empty until ComputePageTotals writes the total.
    AddLabel(def, kStat5Sum, QStringLiteral("lSumRemainNum"), width - 85 + 2, 6, 81, QString(), Qt::AlignRight);
    TReportItem sumRule = makeItem(ItemKind::Shape, QString(), 0, 28, width, 2);
    sumRule.Shape = ShapeKind::HorzLine;
    def.band(kStat5Sum)->Items << sumRule;

    AddLabel(def, kStat5Foot, QStringLiteral("lPage2"), 4, 10, 96, QString(), Qt::AlignRight);
    AddLabel(def, kStat5Foot, l.TolPage, 100, 10, 120);
    AddLabel(def, kStat5Foot, l.RptMan, 300, 10, 200, QStringLiteral("制表人："));
    AddLabel(def, kStat5Foot, l.RptDate, 520, 10, 200, QStringLiteral("制表日期："));
    return def;
}

TRptStat5_F& TRptStat5_F::Create(TLayoutPrint& print) { return MakeForm<TRptStat5_F>(print); }

TRptStat5_F* TRptStat5_F::Of(const TLayoutPrint* print) { return FormOf<TRptStat5_F>(print); }

// The plan lands in the print's State, and the three counts are copied to the form only when it
// succeeds. On false they keep their former values, zero on a new form, and the caller stops
// before the preview.
bool TRptStat5_F::PlanPages()
{
    TLayoutPrint& p = Print;
    if (!handPageState(p.Rows.count(), fitPlanRows(p.Report, kRowsPerPage), p.State))
        return false;
    RowsPerPage = p.State.RowsPerPage;
    PageCount = p.State.PageCount;
    BlankRows = p.State.BlankRows;
    return true;
}

// Covers the rows of at most 2000 pages: with 17 rows a page, 40 rows on 3 pages give min(40, 51)
// = 40 lines. Before PlanPages has run RowsPerPage is 0, so no line is summed.
double TRptStat5_F::ComputePageTotals()
{
    const TDataRows& rows = Print.Rows;
    const int pages = std::min(PageCount, kMaxSumPages);
    const int lines = RowsPerPage > 0 ? std::min(rows.count(), pages * RowsPerPage) : 0;
    PageSums.clear();
    sumPages(PageSums, lines, RowsPerPage,
             {{QStringLiteral("num"), [&rows](int row) { return rows.number(row, QStringLiteral("Remain_Num")); }}});
    const double total = PageSums.total(QStringLiteral("num"));
    Print.setText(QStringLiteral("lSumRemainNum"), TMVarsFormat::FormatNum(total));
    return total;
}

void TRptStat5_F::FeedRows()
{
    TReport& r = Print.Report;
    BindPrint(r, {QStringLiteral("lPage2")},
              [](TReport& rep, TReportItem&, QString& text) { text = pageNumberText(1, rep.PageNumber(), 0); });
    // A step applies once the text is longer than its byte count: a warehouse name of four Chinese
    // characters, 8 bytes in GBK, keeps 9 pt and one of five gets 8 pt. The shared pointers are
    // copied into the row function, so the rules outlive this method.
    auto store = std::make_shared<TShrinkRule>(QList<QPair<int, double>>{{8, 8}});
    auto name = std::make_shared<TShrinkRule>(QList<QPair<int, double>>{{20, 8}});
    // A rich text keeps 9 pt while its line with the line break stays under 19 bytes.
    auto rich = std::make_shared<TShrinkRule>(QList<QPair<int, double>>{{16, 7}});
    // Copied here, so SelfDefNo must be settled before FeedRows is called.
    const bool selfDef = SelfDefNo;
    FeedByHand(
        Print,
        [store, name, rich, selfDef](TLayoutPrint& p, int row) {
            TReport& rep = p.Report;
            auto set = [&](const QString& cell, const QString& text) {
                if (TReportItem* i = rep.item(cell))
                    i->Text = text;
            };
            set(QStringLiteral("lNo"), QString::number(row + 1));
            set(QStringLiteral("lMaterial_IDM"),
                FieldText(p.Rows, row, selfDef ? QStringLiteral("SelfDef_No") : QStringLiteral("Material_ID")));
            for (const auto& [cell, field] : kStat5Texts)
                set(QString::fromLatin1(cell), FieldText(p.Rows, row, QString::fromLatin1(field)));
            for (const auto& [cell, field] : kStat5Rich)
                if (TReportItem* i = rep.item(QString::fromLatin1(cell))) {
                    // The item still holds the previous row's text, so it is emptied before the
                    // new line is added.
                    i->Text.clear();
                    AddRichTextLine(*i, FieldText(p.Rows, row, QString::fromLatin1(field)));
                    // Sized anew for each row from 9 pt, so a short text after a long one returns
                    // to full size.
                    stat5Size(rep, *i, rich->size(i->Text, 9));
                }
            set(QStringLiteral("lRemain_Num"), TMVarsFormat::FormatNum(p.Rows.number(row, QStringLiteral("Remain_Num"))));
            // These two read the cell's text, so they come after the loop that sets it.
            if (TReportItem* i = rep.item(QStringLiteral("lStorePos_NameM")))
                stat5Size(rep, *i, store->size(i->Text, 9));
            if (TReportItem* i = rep.item(QStringLiteral("lMaterial_NameM")))
                stat5Size(rep, *i, name->size(i->Text, 9));
        },
        [](TLayoutPrint& p) {
            TReport& rep = p.Report;
            // The nine cells of a row: three named here, four text cells and two rich ones. A cell
            // missing from the list would repeat the last record on the blank rows.
            QStringList cells{QStringLiteral("lNo"), QStringLiteral("lMaterial_IDM"), QStringLiteral("lRemain_Num")};
            for (const auto& [cell, field] : kStat5Texts + kStat5Rich)
                cells << QString::fromLatin1(cell);
            for (const QString& c : cells)
                if (TReportItem* i = rep.item(c))
                    i->Text.clear();
        });
}

// Stock is the sum of In_Num less Out_Num over the rows that pass: 10 in and 3 out plus 5 in and
// none out give 12. The condition follows "where 1=1", so it must begin with "and" or be empty,
// and groupTail falls between the group by list and the order by, where a having clause fits. The
// left joins keep stock whose goods, type, unit or warehouse record is absent.
QString StockQuantitySql(const QString& condition, const QString& groupTail, bool auditedOnly)
{
    return QStringLiteral(
               "select a.ComUnit_ID,a.StorePos_ID,f.StorePos_Name,a.Material_ID,b.SelfDef_No,b.Material_Name, "
               "b.Material_BigType,c.MaterialBigType_Name,  e.MaterialUnit_Name,b.Material_Pattern, "
               "b.Create_Addr,sum(a.In_Num-a.Out_Num) as Remain_Num from aAuditor a   "
               "left join aMaterial b on a.Material_ID=b.Material_ID  "
               "left join cMaterialBigType c on b.Material_BigType = c.MaterialBigType_ID  "
               "left join cMaterialUnit e on e.MaterialUnit_ID = b.Material_Unit  "
               "left join aStorePos f on f.StorePos_ID = a.StorePos_ID and a.ComUnit_ID=f.ComUnit_ID  where 1=1 ")
           + condition + (auditedOnly ? QStringLiteral(" and a.Audit_State='V' ") : QString())
           + QStringLiteral(" and substring(")
           + SQLLang.SubstrArgs(QStringLiteral("a.Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
           + QStringLiteral(")<>'FW' "
                            " group by a.ComUnit_ID,a.StorePos_ID,f.StorePos_Name,a.Material_ID,b.SelfDef_No"
                            ",b.Material_Name, b.Material_BigType,c.MaterialBigType_Name,"
                            " e.MaterialUnit_Name,Material_Pattern,b.Create_Addr")
           + groupTail + QStringLiteral(" order by a.ComUnit_ID,a.StorePos_ID,a.Material_ID");
}

void PrintStockQuantityReport(const QString& storeName, const QString& maker, bool ownNumbers, bool emptyMessage,
                              const QString& groupTail, const QString& condition, const QVariantList& values,
                              const QString& reportDate)
{
    // Without the right the report ends with no message, but the busy display is still closed;
    // each way out of this function does so.
    if (!TDBVarUnit::HasRight(QStringLiteral("EC"))) {
        TDBVarProgress::EndBusy();
        return;
    }
    TDBVarProgress::StepBusy(20);
    TDataRows rows;
    const bool read = ReadRows(StockQuantitySql(condition, groupTail, SysPara.Need_InAudit == QLatin1String("Y")), values, rows);
    if (read)
        TDBVarProgress::StepBusy(30);
    // A failed read ends here without the empty message, which is only for a read that worked and
    // found nothing.
    if (!read || rows.count() == 0) {
        TDBVarProgress::EndBusy();
        if (read && emptyMessage)
            TMVarsMsg::ShowInfo(QStringLiteral("没有满足条件的记录！"));
        return;
    }

    // KeptLayouts shares ownership of the print, so it lives on after this function returns; the
    // form holds a reference to it.
    auto kept = std::make_shared<TLayoutPrint>();
    KeptLayouts() << kept;
    TLayoutPrint& p = *kept;
    const TStatLabels& labels = QuickRepSaveMemoNumLabels();
    p.Builder = QStringLiteral("TDBVar.PrintStockQuantityReport");
    p.TitleLabel = labels.Title;
    p.Report.Def = QuickRepSaveMemoNumLayout();
    p.Rows = std::move(rows);
    SetStatHeading(p, labels, {TDBVarUnit::CurComUnit_Name, storeName, maker, reportDate});
    TRptStat5_F& form = TRptStat5_F::Create(p);

    form.SelfDefNo = ownNumbers;
    // The question appears only when self-defined numbers are switched on and the caller has not
    // already chosen them. It comes before FeedRows, which copies the answer.
    if (SysPara.SelfDef == QLatin1String("Y") && !form.SelfDefNo)
        form.SelfDefNo = TMVarsMsg::AskYesNo(SysPara.GoodsTitle + QStringLiteral("编号显示为自设编号吗？")) == IDYES;
    if (form.SelfDefNo)
        p.setText(QStringLiteral("lMaterial_ID"), QStringLiteral("编  号"));
    if (!form.PlanPages()) {
        TDBVarProgress::EndBusy();
        return;
    }
    form.ComputePageTotals();
    form.FeedRows();
    TDBVarProgress::EndBusy();
    PreviewStatLayout(p, labels);
}

} // namespace printing
