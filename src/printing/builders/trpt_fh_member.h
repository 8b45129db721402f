#pragma once
// The sales-out members of the delivery layout form TRpt_FH_F (styles 21 to 29): hand-fed printed
// forms for pharmaceutical wholesale on custom paper. One builder runs every member: a member is a
// row (its grouped column list, title rule, salesman rule, own telephone, page-count label, report
// key, page lengths) and a column table whose edges are pixels from the band's left. The rows are
// fed by hand with blank filler rows; a cell is a label or a wrapping rich text, name-like cells
// may shrink by their GBK length; the footer prints the page subtotals, the totals and the amount
// in capital words.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

#include "printing/builders/trpt_fh_f.h"

namespace printing {

// A detail cell: one line that clips, or a rich text that wraps inside its height.
enum class TMemberCell { Label, RichText };
// The salesman label: by SysPara.ViewSeller and cbHideRptSeller; always; none.
enum class TSellerRule { ByOption, Always, None };
// The own unit's telephone in the footer: none; "公司电话：" + Tel; the same + " 传真：" + Fax.
enum class TOwnPhone { None, Tel, TelFax };
// The footer figure printed under a column: none, quantity, amount, pieces.
enum class TMemberFigure { None, Num, Amt, Pieces };

// The text of a cell on a line (row counts from 0).
using TMemberValue = std::function<QString(const TLayoutPrint&, int row)>;

struct TMemberColumn {
    QString HeadingName;  // the heading label; empty: "lHead_" + the cell's name
    QString Heading;      // fixed heading text
    QString GoodsWord;    // else SysPara.GoodsTitle + this, set as the report starts
    QString Cell;         // the cell's name
    double Edge = 0;      // right edge, pixels; the left one is the previous column's
    TMemberValue Value;
    TMemberCell Kind = TMemberCell::Label;
    Qt::Alignment Align = Qt::AlignLeft;
    double FontSize = 0;  // a label's own size (0: the design 9 pt); rich texts are Arial Narrow 9 pt
    int ShrinkLimit = 0;  // 9 pt below this many GBK bytes with the trailing CR-LF, else 7 pt (0: none)
    TMemberFigure Figure = TMemberFigure::None;
};

// A label of the header or footer at its place: a caption from the first line (TCaptionSpec of
// the member with the same name), a fixed text, or a label the builder fills.
struct TMemberPlace {
    QString Name;
    double Left = 0, Top = 0, Width = 100;
    QString Text;
    double Size = 0;  // 0: the report's 9 pt
    Qt::Alignment Align = Qt::AlignLeft;
};

struct TMemberStyle {
    int Style = 0;              // 21 ... 29: report QuickRepOut_NN, builder TZlVar.PrintOutStyleNN, key "NN"
    QStringList Columns;        // the grouped column list (sums apart)
    double WidthMm = 241, LengthMm = 92;
    double HeadPx = 87, DetailPx = 24, FootPx = 122;
    QMap<int, int> Lengths;     // page length (mm) by rows per page; others keep the design length
    TTitleRule Title = TTitleRule::T1;
    TSellerRule Seller = TSellerRule::ByOption;
    QString SellerCaption = QStringLiteral("业 务 员：");  // on lCo_Seller_NN
    TOwnPhone OwnPhone = TOwnPhone::None;                   // on lComTel_NN
    bool PageCount = true;      // "/ 共 n 页" on lOutPageCount_NN
    QList<TCaptionSpec> Captions;
    QList<TMemberPlace> Head, Foot;  // captions, fixed texts and builder labels at their places
    double HeadingHeight = 24;  // the column headings at the header band's foot
    double RichHeight = 0;      // rich cells' height (0: the row's less 2)
    double FigureSize = 0;      // subtotals and totals (0: 9 pt)
    double TailTop = 80;        // the tail note lTailSHD_NN in the footer
    QList<TMemberColumn> Cols;
    // The member's own rules after the shared ones (false stops the print), and its headings as
    // the report starts beyond the goods-word ones.
    std::function<bool(TLayoutPrint&, TRpt_FH_F&)> Special;
    std::function<void(TReport&)> BeforePrint;
    // The member's own touches to its layout after the shared ones (a footer of its own shape).
    std::function<void(TReportDef&)> Layout;

    QString name(const char* base) const;  // base + "_" + style
    // The paper (mm) and the band heights (px); rich cells of richPx in a row (0: the row's less 2).
    void setPaper(double widthMm, double lengthMm, double headPx, double detailPx, double footPx, double richPx = 0);
    const TMemberColumn* column(const QString& cell) const;
};

// The labels every member has, by name ("lSumNumOut_NN" ...).
QString MemberName(const char* base, int style);

// The layout of a member: QuickRepOut_NN with its three bands, captions, headings, cells, rules
// (named "lRuleH<edge>_NN" in the header and "lRuleD<edge>_NN" in the row) and footer figures.
TReportDef MemberLayout(const TMemberStyle& s);
// The member's builder; the print made (nullptr when nothing was).
TLayoutPrint* PrintMember(const TMemberStyle& s, const PrintChoices& choices, const QString& docNo);
// The member's column list with the two sums: what the builder reads.
TBuilderRow MemberBuilderRow(const TMemberStyle& s);

// Cell values the members share.
TMemberValue MemberText(const char* field, bool trimmed = true);
TMemberValue MemberLineNo();                   // 1 for the first line
TMemberValue MemberQuantity();                 // PerOut_Num by FormatNum
TMemberValue MemberPrice(const char* field);   // FormatAmtPlain, empty without prices
TMemberValue MemberPieces();                   // whole pieces of |PerOut_Num| / Pack_Num; empty at Pack_Num 0
TMemberValue MemberFixed(const QString& text); // the same text on every goods row
// Declaring a member: a label at its place (base + "_NN"), a caption from the first line, and a
// column headed by the goods word (SysPara.GoodsTitle + word on the named heading label).
TMemberPlace MemberPlaceAt(const char* base, int style, double left, double top, double width, const QString& text = QString());
TCaptionSpec MemberCaption(const char* base, int style, const char* caption, const char* field);
TMemberColumn MemberGoods(TMemberColumn column, const QString& heading, const char* word);
// Whole pieces of a quantity for a pack (0 unless the pack is above 0).
double MemberPieceCount(double num, double pack);

// The column lists: A (style 21), B (22, 23, 24), C (29).
QStringList MemberListA();
QStringList MemberListB();
QStringList MemberListC();

// Styles 21 to 24 and 29 (trpt_fh_style21.cpp).
TMemberStyle OutMember21();
TMemberStyle OutMember22();
TMemberStyle OutMember23();
TMemberStyle OutMember24();
TMemberStyle OutMember29();
void PrintOutStyle21(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle22(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle23(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle24(const PrintChoices& choices, const QString& baseSql, const QString& docNo);
void PrintOutStyle29(const PrintChoices& choices, const QString& baseSql, const QString& docNo);

} // namespace printing
