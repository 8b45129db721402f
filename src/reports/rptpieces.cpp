/*
 * Turns the panel snapshot of a run into SQL conditions with their bound values, plus the
 * captions. BuildPieces starts from empty pieces and appends each condition that applies, so a
 * piece left empty means no restriction. The operators join fragments while keeping texts and
 * values in step, which lets a report concatenate pieces freely. Statements using the pieces must
 * supply the aliases a and b wherever a piece names them.
 */
#include "reports/rptpieces.h"

#include "core/tsyspara.h"

namespace reports {

SqlPiece& SqlPiece::operator+=(const SqlPiece& other)
{
    // Text and values must both grow at the end: " and x=? " with {1} plus " and y=? " with {2}
    // binds {1, 2}, matching the marks from left to right.
    text += other.text;
    values += other.values;
    return *this;
}

SqlPiece& SqlPiece::operator+=(const QString& fixedText)
{
    // No value is added here, so a "?" in this text would shift every later value onto the wrong
    // mark.
    text += fixedText;
    return *this;
}

SqlPiece operator+(SqlPiece left, const SqlPiece& right)
{
    left += right;
    return left;
}

SqlPiece operator+(SqlPiece left, const QString& fixedText)
{
    left += fixedText;
    return left;
}

SqlPiece operator+(const QString& fixedText, const SqlPiece& right)
{
    SqlPiece p{fixedText, {}};
    p += right;
    return p;
}

namespace {

SqlPiece bound(const QString& text, const QVariantList& values)
{
    return SqlPiece{text, values};
}

bool isYes(const QString& v)
{
    return v.trimmed() == QLatin1String("Y");
}

// The shift limits "入库明细表", "客户购物明细表" and "销售明细表" only while its box is shown: a
// tick left over from another report's panel no longer narrows a report that does not show it.
bool shiftApplies(const RptSnapshot& s)
{
    static const QStringList names{QStringLiteral("入库明细表"), QStringLiteral("客户购物明细表"),
                                   QStringLiteral("销售明细表")};
    return s.workTime.on() && names.contains(s.reportName);
}

} // namespace

bool ReportSkipsUnit(const QString& reportName)
{
    return reportName == QStringLiteral("库存余额明细表") || reportName == QStringLiteral("库存历史表")
        || reportName == QStringLiteral("月份库存表");
}

QString DateCaptionText(const QDate& start, const QDate& end)
{
    const QString a = start.toString(QStringLiteral("yyyy-MM-dd"));
    const QString b = end.toString(QStringLiteral("yyyy-MM-dd"));
    if (a == b)
        return QStringLiteral("统计日期：") + a;
    return QStringLiteral("统计日期：") + a + QStringLiteral(" 至 ") + b;
}

SqlPiece TransferFilter(const RptOption& box)
{
    return box.on() ? SqlPiece{QStringLiteral(" and a.oBillType_ID<>2 "), {}} : SqlPiece{};
}

RptPieces BuildPieces(const RptSnapshot& s)
{
    RptPieces p;
    // Mode B takes the unit condition even when the report name is one that skips it.
    if (s.mode == QLatin1Char('B') || !ReportSkipsUnit(s.reportName))
        p.unitFilter = bound(QStringLiteral(" and a.ComUnit_ID = ? "), {s.unitId});
    p.dateCaption = DateCaptionText(s.start, s.end);
    // In mode B the remaining pieces stay empty, whatever the panel's boxes hold.
    if (s.mode == QLatin1Char('B'))
        return p;

    const QString audited = QStringLiteral(" and a.Audit_State='V' ");
    if (isYes(SysPara.NeedAudit))
        p.outAuditFilter.text = audited;
    else if (isYes(SysPara.Need_InAudit))
        p.inAuditFilter.text = audited;

    // The middle and tiny classes count only beneath a filled big class; without one their codes
    // are ignored.
    if (s.big.filled()) {
        p.unitFilter += bound(QStringLiteral(" and b.Material_BigType = ? "), {s.big.code});
        if (s.mid.filled())
            p.unitFilter += bound(QStringLiteral(" and b.MidType_ID = ? "), {s.mid.code});
        if (!s.tiny.code.isEmpty())
            p.unitFilter += bound(QStringLiteral(" and b.Material_TinyType = ? "), {s.tiny.code});
    }
    // With class FW chosen, excluding FW as well would contradict the class condition and return
    // no rows.
    const bool serviceClass = s.big.code == QLatin1String("FW");
    if (s.notFW.on() && !serviceClass && s.reportName != QStringLiteral("客户购物排行榜"))
        p.noServiceFilter.text = QStringLiteral(" and b.Material_BigType<>'FW' ");
    if (s.agentSale.on())
        p.unitFilter += QStringLiteral(" and b.IsAgentSale = '是' ");
    if (s.store.filled()) {
        // One store code serves two columns, so a statement must take the piece whose column its
        // table has.
        p.inStoreFilter = bound(QStringLiteral(" and a.StorePos_ID = ? "), {s.store.code});
        p.outStoreFilter = bound(QStringLiteral(" and a.OStorePos_ID = ? "), {s.store.code});
    }
    if (s.client.filled())
        p.unitFilter += bound(QStringLiteral(" and Client_ID2 = ? "), {s.client.code});
    // Both end days are included; with the dates hidden, the ranges stay empty and rows of any
    // date pass.
    if (s.datesShown) {
        p.deliverRange = bound(QStringLiteral(" and Deliver_Date between ? and ? "), {s.start, s.end});
        p.outRange = bound(QStringLiteral(" and PerOut_Date between ? and ? "), {s.start, s.end});
        p.inRange = bound(QStringLiteral(" and In_Date between ? and ? "), {s.start, s.end});
    }
    // Hours 8 and 20 bind as 8 and 20, both included, and the caption reads "从 8 时 至 20 时"; its
    // leading blanks let it follow dateCaption directly.
    if (shiftApplies(s)) {
        p.unitFilter += bound(QStringLiteral(" and Input_Time between ? and ? "), {s.beginHour, s.endHour});
        p.shiftCaption = QStringLiteral("  班次：从 %1 时 至 %2 时").arg(s.beginHour).arg(s.endHour);
    }
    // This needs a grouped statement over alias a: a group with 10 in and 10 out sums to 0 and is
    // dropped.
    if (s.printZero.on())
        p.nonZeroHaving = QStringLiteral(" having sum(a.In_Num-a.Out_Num)<>0 ");
    return p;
}

} // namespace reports
