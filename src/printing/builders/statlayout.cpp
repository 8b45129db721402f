#include "printing/builders/statlayout.h"

#include <QDateTime>

#include "core/operator.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

constexpr double kStatHeadPx = 96, kStatHeadingTop = 70, kStatRowPx = 22, kStatSumPx = 24, kStatFootPx = 26;
constexpr double kStatTableLeft = 2, kStatNoWidth = 40;

double statPageWidth(const TStatLayoutSpec& s)
{
    return ((s.Landscape ? 297 : 210) - s.LeftMm - s.RightMm) * 3.77;
}

QString headingName(const TStatColumn& c)
{
    return c.HeadingName.isEmpty() ? QStringLiteral("l") + c.Field + QStringLiteral("Title") : c.HeadingName;
}

QString cellName(const TStatLayoutSpec& s, const TStatColumn& c) { return s.Prefix + c.Field; }
QString sumName(const TStatLayoutSpec& s, const TStatColumn& c) { return QStringLiteral("lSum") + c.Field + s.Prefix; }
// The rules at the column's right edge, in the header and the detail band.
QString ruleName(const TStatColumn& c, bool heading)
{
    return (heading ? QStringLiteral("hsd") : QStringLiteral("sd")) + c.Field;
}

bool jobPrice() { return SysPara.JobPriceSale == QLatin1String("Y"); }

// The text of a value by the rule (a sum prints by the same rule).
QString ruleText(TStatRule rule, const QString& text)
{
    switch (rule) {
    case TStatRule::Num: return TMVarsFormat::FormatNum(text);
    case TStatRule::Qty0: return TMVarsFormat::ZeroToEmpty(text);
    case TStatRule::Amt: return TMVarsFormat::FormatAmt(TMVarsFormat::SafeStrToFloat(text));
    case TStatRule::P1:
        return CurOperator.Power_P1 ? TMVarsFormat::FormatAmt(TMVarsFormat::SafeStrToFloat(text)) : QStringLiteral("*");
    case TStatRule::P2:
        return CurOperator.Power_P2 ? TMVarsFormat::FormatAmt(TMVarsFormat::SafeStrToFloat(text)) : QStringLiteral("*");
    case TStatRule::Date: {
        const QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
        return at.isValid() ? TMVarsFormat::DateToText(at.date()) : text;
    }
    case TStatRule::Text:
    case TStatRule::Own: break;
    }
    return text;
}

TItemHandler cellPrint(const TStatColumn& c)
{
    const TStatRule rule = c.Rule;
    const TItemHandler own = c.Print;
    const TStatFit fit = c.Fit;
    return [rule, own, fit](TReport& r, TReportItem& item, QString& text) {
        if (rule == TStatRule::Own && own)
            own(r, item, text);
        else
            text = ruleText(rule, text);
        if (!fit.isEmpty()) {
            TShrinkRule shrink(fit);
            ShrinkFont(r, item, text.trimmed(), shrink);
        }
    };
}

} // namespace

TStatLabels StatLabels(const char* title, const char* comName, const char* storePos, const char* n, const char* tolPage)
{
    const QString suffix = QString::fromLatin1(n);
    return {QString::fromLatin1(title),
            QString::fromLatin1(comName),
            QString::fromLatin1(storePos),
            QStringLiteral("lRptMan") + suffix,
            QStringLiteral("lRptDate") + suffix,
            tolPage ? QString::fromLatin1(tolPage) : QStringLiteral("lTolPage") + suffix};
}

TStatLayoutSpec StatSpec(const char* name, const char* title, bool landscape, const TStatLabels& labels, const char* prefix,
                         const char* head)
{
    TStatLayoutSpec s;
    s.Name = QString::fromLatin1(name);
    s.Title = QString::fromUtf8(title);
    s.Landscape = landscape;
    s.Labels = labels;
    s.Prefix = QString::fromLatin1(prefix);
    if (head)
        s.Head = {{QString::fromLatin1(head), QString()}};
    return s;
}

TStatColumn StatCol(const QString& heading, const char* field, double width, TStatRule rule, const TStatFit& fit,
                    Qt::Alignment align)
{
    TStatColumn c;
    c.Heading = heading;
    c.Field = QString::fromLatin1(field);
    c.Width = width;
    c.Rule = rule;
    c.Fit = fit;
    c.Align = align;
    return c;
}

TStatColumn StatNum(const QString& heading, const char* field, double width, TStatRule rule, bool sum)
{
    TStatColumn c = StatCol(heading, field, width, rule, {}, Qt::AlignRight);
    c.Sum = sum;
    return c;
}

TStatColumn StatUnit(double width)
{
    return StatCol(QStringLiteral("单位"), "MaterialUnit_Name", width, TStatRule::Text, {}, Qt::AlignHCenter);
}

TReportDef StatLayout(const TStatLayoutSpec& s)
{
    const TStatLabels& l = s.Labels;
    TReportDef def = s.Landscape ? A4LandscapePage(s.Name, s.Title, s.TopMm, s.BottomMm, s.LeftMm, s.RightMm)
                                 : A4PortraitPage(s.Name, s.Title, s.TopMm, s.BottomMm, s.LeftMm, s.RightMm);
    def.Font.Name = QStringLiteral("宋体");
    const QString head = s.Name + QStringLiteral("Head"), detail = s.Name + QStringLiteral("Detail");
    const QString sum = s.Name + QStringLiteral("Sum"), foot = s.Name + QStringLiteral("Foot");
    def.addBand(BandKind::PageHeader, head, kStatHeadPx);
    def.addBand(BandKind::Detail, detail, kStatRowPx);
    def.addBand(BandKind::Summary, sum, kStatSumPx);
    def.addBand(BandKind::PageFooter, foot, kStatFootPx);
    const double width = statPageWidth(s);
    TReportItem& title = AddTitle(def, head, l.Title, 4, width, s.Title);
    title.Font.Name = QStringLiteral("黑体");

    // The header line: the unit, the layout's own labels, the store; side by side over the width.
    QList<TStatHeadLabel> line{{l.ComName, QString()}};
    line += s.Head;
    if (!l.StorePos.isEmpty())
        line << TStatHeadLabel{l.StorePos, QStringLiteral("仓库：")};
    const double slot = (width - 8) / line.size();
    for (int i = 0; i < line.size(); ++i)
        AddLabel(def, head, line[i].Name, 4 + i * slot, 46, slot - 6, line[i].Text);

    QList<TColumnSpec> columns{{QStringLiteral("lxhTitle"), QStringLiteral("序号"), s.Prefix + QStringLiteral("xh"), QString(),
                                kStatNoWidth, Qt::AlignHCenter, QString(), QString()}};
    for (const TStatColumn& c : s.Columns)
        columns << TColumnSpec{headingName(c), c.Heading,        cellName(s, c),          c.Field, c.Width, c.Align,
                               ruleName(c, true), ruleName(c, false)};
    AddColumns(def, head, kStatHeadingTop, detail, kStatTableLeft, columns);

    AddLabel(def, sum, QStringLiteral("lTotal") + s.Prefix, 4, 3, 200, s.SumCaption);
    double left = kStatTableLeft + kStatNoWidth;
    for (const TStatColumn& c : s.Columns) {
        if (c.Sum)
            AddLabel(def, sum, sumName(s, c), left + 2, 3, c.Width - 4, QString(), Qt::AlignRight);
        left += c.Width;
    }
    AddLabel(def, foot, QStringLiteral("lPage") + s.Prefix, 4, 4, 90);
    AddLabel(def, foot, l.TolPage, 94, 4, 120, QStringLiteral("11"));
    AddLabel(def, foot, l.RptMan, width * 0.4, 4, width * 0.28, QStringLiteral("制 表 人："));
    AddLabel(def, foot, l.RptDate, width * 0.7, 4, width * 0.28, QStringLiteral("制表日期："));
    return def;
}

double StatColumnRight(const TStatLayoutSpec& spec, const QString& field)
{
    double right = kStatTableLeft + kStatNoWidth;
    for (const TStatColumn& c : spec.Columns) {
        right += c.Width;
        if (c.Field == field)
            return right;
    }
    return 0;
}

void SetStatHeading(TLayoutPrint& p, const TStatLabels& labels, const TStatHeading& heading)
{
    p.setText(labels.ComName, QStringLiteral("单位名称：") + heading.UnitName);
    if (!labels.StorePos.isEmpty())
        p.setText(labels.StorePos,
                  heading.StoreName.trimmed().isEmpty() ? QStringLiteral("所有仓库") : QStringLiteral("仓库：") + heading.StoreName);
    p.setText(labels.RptMan, QStringLiteral("制表人：") + heading.Maker);
    p.setText(labels.RptDate, QStringLiteral("制表日期：") + heading.ReportDate);
}

TLayoutPrint& OpenStatLayout(const TStatLayoutSpec& spec, TDataRows rows, const TStatHeading& heading)
{
    auto kept = std::make_shared<TLayoutPrint>();
    KeptLayouts() << kept;
    TLayoutPrint& p = *kept;
    p.Builder = spec.Name;
    p.TitleLabel = spec.Labels.Title;
    p.Report.Def = StatLayout(spec);
    p.Rows = std::move(rows);
    QStringList fields;
    for (const TStatColumn& c : spec.Columns)
        fields << c.Field << c.JobField;
    fields.removeAll(QString());
    SpellFields(p.Rows, fields);
    TReport& r = p.Report;
    r.Data = &p.Rows;
    BindPrint(r, {spec.Prefix + QStringLiteral("xh")}, RecordNumberPrint);
    BindPrint(r, {QStringLiteral("lPage") + spec.Prefix},
              [](TReport& report, TReportItem&, QString& text) { text = pageNumberText(1, report.PageNumber(), 0); });
    for (const TStatColumn& c : spec.Columns) {
        if (c.Rule != TStatRule::Text || !c.Fit.isEmpty())
            BindPrint(r, {cellName(spec, c)}, cellPrint(c));
        if (c.JobPrice && jobPrice()) {
            p.setText(headingName(c), QStringLiteral("批发价"));
            if (!c.JobField.isEmpty())
                r.item(cellName(spec, c))->Field = c.JobField;
        }
        if (c.Sum) {
            const QString field = c.JobPrice && jobPrice() && !c.JobField.isEmpty() ? c.JobField : c.Field;
            p.setText(sumName(spec, c), QString::number(SumOf(p.Rows, field), 'f', 6));
            const TStatRule rule = c.Rule == TStatRule::Own ? TStatRule::Num : c.Rule;
            BindPrint(r, {sumName(spec, c)}, [rule](TReport&, TReportItem&, QString& text) { text = ruleText(rule, text); });
        }
    }
    SetStatHeading(p, spec.Labels, heading);
    return p;
}

void PreviewStatLayout(TLayoutPrint& p, const TStatLabels& labels)
{
    TStatLayoutSpec spec;
    spec.Labels = labels;
    PreviewStatLayout(p, spec);
}

void PreviewStatLayout(TLayoutPrint& p, const TStatLayoutSpec& spec)
{
    TReport& r = p.Report;
    // Custom paper of the designed size; the size itself makes the landscape page.
    r.Page().PaperSize = paper::Custom;
    r.Page().Landscape = false;
    // Rendered once: the page count label keeps its place whatever it reads.
    r.Prepare();
    r.SetPreparedText(spec.Labels.TolPage, QStringLiteral(" ") + pageCountText(r.Pages().count()));
    if (!spec.JobTitle.isEmpty())
        r.Def.Title = spec.JobTitle;
    else if (const TReportItem* t = r.item(spec.Labels.Title))
        r.Def.Title = t->Text;
    if (spec.Mdi)
        TMVarsForms::ShowPreviewMdi(r, spec.PaperCode);
    else
        TMVarsForms::ShowPreview(r, spec.PaperCode);
}

TLayoutPrint* ShowStatLayout(const TStatLayoutSpec& spec, TDataRows rows, const TStatHeading& heading,
                             const std::function<void(TLayoutPrint&)>& before)
{
    if (rows.count() == 0) {
        TMVarsMsg::ShowInfo(QStringLiteral("没有满足条件的记录！"));
        return nullptr;
    }
    TLayoutPrint& p = OpenStatLayout(spec, std::move(rows), heading);
    if (before)
        before(p);
    PreviewStatLayout(p, spec);
    return &p;
}

void MoveStatColumnOut(TLayoutPrint& p, const TStatLayoutSpec& spec, const QString& field)
{
    const TStatColumn* before = nullptr;
    for (const TStatColumn& c : spec.Columns) {
        if (c.Field == field) {
            for (const QString& item : {headingName(c), cellName(spec, c), sumName(spec, c)})
                p.moveOut(item);
            if (before) {
                p.moveOut(ruleName(*before, true));
                p.moveOut(ruleName(*before, false));
            }
            return;
        }
        before = &c;
    }
}

void ReplaceStatColumn(TLayoutPrint& p, const TStatLayoutSpec& spec, const QString& field, const QString& neighbour,
                       double headingLeft, double cellLeft, double sumLeft)
{
    MoveStatColumnOut(p, spec, field);
    for (const TStatColumn& c : spec.Columns)
        if (c.Field == neighbour) {
            p.Report.item(headingName(c))->Left = headingLeft;
            p.Report.item(cellName(spec, c))->Left = cellLeft;
            if (TReportItem* sum = p.Report.item(sumName(spec, c)))
                sum->Left = sumLeft;
        }
}

} // namespace printing
