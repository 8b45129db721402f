/*
 * Turns question texts into query windows and SQL conditions. QuestionTree builds the texts with
 * the goods word inserted; a chosen text then goes to QuestionDatesOf for the date fields it needs
 * and to AnswerOf for its table row, and QuestionCondition makes the bound condition from that row
 * and the dates. The text itself is the key between these steps, so rewording a question in the
 * tree means checking the match texts in QuestionAnswers and the words for today and this month.
 * The answer table is built once and shared.
 */
#include "finance/leaderquestions.h"

#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/launchers/querylauncher.h"
#include "shared/launchers/warninglaunchers.h"

namespace finance {

namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }

// Used by both QuestionDatesOf and QuestionCondition, so that the dates asked for and the
// condition built follow the same test.
bool isToday(const QString& question) { return question.contains(QStringLiteral("今天")); }

} // namespace

// Holds neither date word and fits no answer text, so a separator node asks for no dates and
// AnswerOf gives nullptr for it.
QString QuestionSeparator() { return QStringLiteral("------------------"); }

QuestionTreeInput QuestionTreeInput::current()
{
    // Exactly "Y" switches a flag on; an empty value or a lower-case "y" leaves the questions
    // visible.
    const auto on = [](const QString& flag) { return flag == QLatin1String("Y"); };
    QuestionTreeInput in;
    in.edition = SysPara.EditionNo;
    in.goodsWord = SysPara.GoodsTitle;
    in.hideCharge = on(SysPara.HideCharge);
    in.hideClient = on(SysPara.HideClient);
    in.hideScore = on(SysPara.HideScore);
    return in;
}

QList<QuestionRoot> QuestionTree(const QuestionTreeInput& input)
{
    const QString g = input.goodsWord;
    const QString sep = QuestionSeparator();
    // The today and month variants share a fragment such as "进了哪些", which lets one answer row
    // serve both. The goods word follows that fragment, so it does not disturb the match.
    QuestionRoot business{u8("1.业务"),
                          {u8("今天进了哪些") + g + u8("？"), u8("本月总共进了哪些") + g + u8("？"), sep,
                           u8("今天销售了哪些") + g + u8("？"), u8("本月总共销售了哪些") + g + u8("？"), sep,
                           u8("销售利润表"), u8("营业额查询")}};
    if (!input.hideCharge)
        business.questions << u8("现金流水查询");
    if (input.edition == '4')
        business.questions << sep << u8("今天还有多少辆车未结算？") << u8("本月总共还有多少辆车未结算？") << sep
                           << u8("今天结算了多少辆车？") << u8("本月总共结算了多少辆车？");
    const QuestionRoot money{u8("2.财务"),
                             {u8("今天应收多少钱？"), u8("本月总共应收多少钱？"), sep, u8("今天实际收了多少钱？"),
                              u8("本月总共实际收了多少钱？"), sep, u8("今天支出多少钱？"), u8("本月总共支出多少钱？")}};
    QuestionRoot other{u8("3.其它"), {u8("哪些") + g + u8("要没货了？"), u8("仓库里还有哪些") + g + u8("？"), sep}};
    if (!input.hideClient)
        other.questions << u8("哪些客户近期过生日？");
    // The member question needs both flags off, while the birthday question above depends on
    // hideClient alone.
    if (!input.hideClient && !input.hideScore)
        other.questions << u8("哪些会员将要到期？");
    return {business, money, other};
}

QuestionDates QuestionDatesOf(const QString& text)
{
    const bool month = text.contains(QStringLiteral("本月"));
    if (!isToday(text) && !month)
        return {};
    // A today question yields end without start, a month question yields both.
    return {!text.contains(QStringLiteral("-----")), month};
}

// With start 20 May and end 10 March of the same year the result is 1 March. Equal dates are kept,
// and if either date is invalid the start comes back unchanged.
QDate QuestionStart(const QDate& start, const QDate& end)
{
    if (end.isValid() && start.isValid() && end < start)
        return QDate(end.year(), end.month(), 1);
    return start;
}

const QList<QuestionAnswer>& QuestionAnswers()
{
    const auto embed = [](QuestionAnswer::Match match, const char* text, const char* formClass, const char* dateField) {
        QuestionAnswer a;
        a.match = match;
        a.text = u8(text);
        a.formClass = QString::fromLatin1(formClass);
        a.dateField = QString::fromLatin1(dateField);
        return a;
    };
    const auto open = [](QuestionAnswer::Match match, const char* text, void (*opener)(QWidget*)) {
        QuestionAnswer a;
        a.match = match;
        a.text = u8(text);
        a.kind = QuestionAnswer::Open;
        a.open = opener;
        return a;
    };
    const QStringList lowerGrid{QStringLiteral("dxDBGrid2"), QStringLiteral("SplitterVertical")};
    // The lambda runs once, during the first call, so its reference captures are used while they
    // still exist. The finished list lives until the program ends, which keeps the pointers handed
    // out by AnswerOf valid.
    static const QList<QuestionAnswer> rows = [&] {
        using M = QuestionAnswer::Match;
        QList<QuestionAnswer> r;
        QuestionAnswer in = embed(M::Contains, "进了哪些", "TQryAuditor_F", "In_Date");
        in.inKind = QLatin1Char('A');
        r << in;
        QuestionAnswer out = embed(M::Contains, "销售了哪些", "TQryOutMemo_F", "PerOut_Date");
        out.outKind = QLatin1Char('A');
        r << out;
        r << open(M::Contains, "销售利润表", &shared::OpenQryProfit);
        r << open(M::Contains, "营业额查询", &shared::OpenBizAmtQry);
        r << open(M::Contains, "现金流水查询", &shared::OpenCashFlow);
        QuestionAnswer received = embed(M::Contains, "实际收了多少钱", "TQrySupplierGet_F", "sGet_Date");
        received.ledgerMode = QStringLiteral("A");
        r << received;
        QuestionAnswer due = embed(M::Contains, "应收多少钱", "TQryShouldGet_F", "PerOut_Date");
        due.hidden = lowerGrid;
        r << due;
        QuestionAnswer paid = embed(M::Contains, "支出多少钱", "TQrySupplierPay_F", "sPay_Date");
        paid.ledgerMode = QStringLiteral("A");
        r << paid;
        QuestionAnswer warning;
        warning.match = M::Equals;
        // The placeholder stays in the table because the goods word is a parameter; AnswerOf fills
        // it in at each lookup.
        warning.text = u8("哪些{goods}要没货了？");
        warning.kind = QuestionAnswer::StockWarning;
        r << warning;
        // The empty date field makes QuestionCondition leave out the date part, so the stock
        // condition stands alone.
        QuestionAnswer stock = embed(M::Equals, "仓库里还有哪些{goods}？", "TQryHaveNum_F", "");
        stock.extra = {QStringLiteral(" and Remain_Num >0 "), {}};
        stock.hidden = QStringList{QStringLiteral("tsMemo"), QStringLiteral("tsInRec"), QStringLiteral("tsHaveSupply")};
        r << stock;
        r << open(M::Equals, "哪些客户近期过生日？", &shared::OpenQryClientBirth);
        r << open(M::Equals, "哪些会员将要到期？", &shared::OpenQryClientEnd);
        QuestionAnswer settled = embed(M::Contains, "结算了多少辆车", "TQrybSettle_F", "PerOut_Date");
        settled.hidden = lowerGrid;
        r << settled;
        QuestionAnswer unsettled = embed(M::Contains, "多少辆车未结算", "TCarFixQry_F", "UpCar_Date");
        // The state is a bound value and comes after the dates: a month question binds start, end
        // and then this text, in the order of the question marks.
        unsettled.extra = {QStringLiteral(" and CurState<>? "), {u8("已结算")}};
        unsettled.hidden = lowerGrid;
        r << unsettled;
        return r;
    }();
    return rows;
}

const QuestionAnswer* AnswerOf(const QString& question, const QString& goodsWord)
{
    for (const QuestionAnswer& a : QuestionAnswers()) {
        // The replacement works on a copy, as the table is shared. With goods word "配件" the stock
        // row becomes "仓库里还有哪些配件？", which has to equal the question in full.
        const QString text = QString(a.text).replace(QLatin1String("{goods}"), goodsWord);
        if (a.match == QuestionAnswer::Equals ? question == text : question.contains(text))
            return &a;
    }
    return nullptr;
}

shared::SqlTerm QuestionCondition(const QuestionAnswer& answer, const QString& question, const QDate& start,
                                  const QDate& end)
{
    shared::SqlTerm term;
    if (!answer.dateField.isEmpty()) {
        // A today question compares with the end date and ignores start. Any other text takes the
        // range, with both ends included as SQL's between does.
        if (isToday(question))
            term = {QStringLiteral(" and ") + answer.dateField + QStringLiteral("=? "), {end}};
        else
            term = {QStringLiteral(" and ") + answer.dateField + QStringLiteral(" between ? and ? "), {start, end}};
    }
    term += answer.extra;
    return term;
}

shared::SqlTerm StockWarningFilter(const QString& unit)
{
    // The column is qualified with a, so the statement this is appended to must use that alias for
    // the table or view holding the unit.
    return {QStringLiteral(" and a.ComUnit_ID = ? "), {unit}};
}

} // namespace finance
