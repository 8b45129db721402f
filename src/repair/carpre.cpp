/*
 * Checks, saves and reads back a vehicle pre-order, and supplies its default texts and total.
 * CheckCarPre comes first, because it rewrites the dates and amounts in the draft to the forms the
 * save converts. SaveCarPre then resolves the buyer to a client and calls P_bCarPre, which takes
 * the same argument list on both back-ends and returns the order number. Only the form of that
 * call differs between them.
 */
#include "repair/carpre.h"

#include "core/operator.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/setup.h"
#include "core/statement.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "shared/launchers/openedwindow.h"

namespace repair {

const char* const kCarPreContent = "送头盔，车锁各一个。";

QString DefaultCarPreStatement()
{
    // The line break falls inside 交通事故, so the two lines read on as one sentence.
    return QStringLiteral("办理牌照所需身份证件，应由购车人自己提供，如借用他人身份证件，上牌照后出现欠税、费或交通")
           + QStringLiteral("\r\n") + QStringLiteral("事故等问题由购车者本人承担，我公司概不负责。");
}

QString CarPreStatementFile() { return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("Statement.emd")); }

QString CarPreTotalText(const QString& num, const QString& unitPrice, const QString& plateFee)
{
    // Quantity times price plus a single plate fee: 2 at 3500 with a fee of 200 gives 7200. The
    // fee is not multiplied, and the prepayment is not taken off.
    const double total = TMVarsFormat::SafeStrToFloat(num) * TMVarsFormat::SafeStrToFloat(unitPrice)
                         + TMVarsFormat::SafeStrToFloat(plateFee);
    return TMVarsFormat::FormatAmtPlain(total);
}

namespace {

QString carPreUnit(const CarPreDraft& d) { return d.ComUnit_ID.isEmpty() ? TDBVarUnit::CurComUnit_ID : d.ComUnit_ID; }

// Texts go in as typed; an empty one as empty text rather than NULL.
QString carPreText(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

double carPreNum(const QString& s) { return TMVarsFormat::SafeStrToFloat(s); }

// A date box's value: blank is the back-end's empty date (Firebird "1900-01-01"; SQL Server an
// empty text, which it reads as that same day).
QVariant carPreDate(const QString& text)
{
    const QString t = text.trimmed();
    // A typed 1900-01-01 is treated as blank, so both end up as the same stored value.
    if (t.isEmpty() || t == QLatin1String("1900-01-01"))
        return SQLLang.EmptyDate.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(TMVarsFormat::StrToDateDef(SQLLang.EmptyDate));
    return QVariant(TMVarsFormat::StrToDateDef(t));
}

QVariantList carPreValues(const CarPreDraft& d)
{
    // A draft without a creation date gets the system date, not the login date.
    const QString inputDate = d.Input_Date.isEmpty() ? TMVarsFormat::SysDate : d.Input_Date;
    // The order of this list is the procedure's parameter order. The edit mode goes first, so one
    // call serves every mode, deletion included.
    return {QString(d.EditMode),
            carPreUnit(d),
            d.CarPre_No.trimmed(),
            TMVarsFormat::DateToText(d.CarPre_Date),
            carPreText(d.Client_ID),
            carPreText(d.Buy_Name),
            TMVarsPinyin::PinyinCode8(d.Buy_Name),
            carPreNum(d.PrePay_Amt),
            carPreNum(d.Pre_Num),
            carPreNum(d.UnitPrice),
            carPreText(d.Car_Type),
            carPreText(d.Car_Status),
            carPreText(d.Plate_Name),
            carPreNum(d.Plate_Fee),
            carPreNum(d.All_Amt),
            carPreText(d.Tel),
            carPreText(d.IDNo),
            carPreDate(d.Pick_Date),
            carPreText(d.Addr),
            carPreText(d.Content),
            carPreText(d.Statement),
            carPreText(d.BuySign_Name),
            carPreDate(d.BuySign_Date),
            carPreText(d.Com_Name),
            carPreDate(d.ComSign_Date),
            d.Input_Man.isEmpty() ? CurOperator.Operator_Name : d.Input_Man,
            QVariant(TMVarsFormat::StrToDateDef(inputDate))};
}

// One mark for each value of carPreValues; the two must change together.
const QString kCarPreArgs = QStringLiteral("?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?");

SaveBatch carPreBatchFb(const CarPreDraft& d)
{
    SaveBatch b;
    b.addNumber(QStringLiteral("select CUR_NO from P_bCarPre(") + kCarPreArgs + QLatin1Char(')'), carPreValues(d));
    return b;
}

// The procedure ends with "select @CarPre_No": the batch's first row is the number.
SaveBatch carPreBatchMs(const CarPreDraft& d)
{
    SaveBatch b;
    b.addNumber(QStringLiteral(" exec P_bCarPre ") + kCarPreArgs + QLatin1Char(' '), carPreValues(d));
    return b;
}

// A blank date box passes; a filled one must expand to a date (the draft then holds "YYYY-MM-DD").
bool carPreDateOk(QString& text)
{
    if (text.trimmed().isEmpty()) {
        // A box holding only spaces is emptied in the draft too.
        text.clear();
        return true;
    }
    // The expansion works on a copy, so a text that is refused stays in the draft as it was typed.
    QString t = text.trimmed();
    if (!TMVarsFormat::ExpandDateText(t))
        return false;
    text = t;
    return true;
}

} // namespace

std::optional<Fault> CheckCarPre(CarPreDraft& d)
{
    const QString date = TMVarsFormat::DateToText(d.CarPre_Date);
    // The dates are compared as text, which orders them properly only while both have the same
    // zero-padded, year-first form: "2024-10-01" comes after "2024-09-30". The question is asked
    // only for a later date, and any answer but yes stops the save.
    if (date > TMVarsFormat::LogDate
        && TMVarsMsg::AskWarning(QStringLiteral("订购日期 大于 系统日期") + TMVarsFormat::LogDate + QStringLiteral("，保存吗？"))
               != IDYES)
        return AnsweredFault({QStringLiteral("eCarPre_Date")});
    if (d.Buy_Name.isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("付款人") + QStringLiteral("不能为空！"), QStringLiteral("eBuy_Name"));
    // An empty ID number passes; for a filled one only the length is tested.
    if (!d.IDNo.isEmpty() && d.IDNo.size() != 15 && d.IDNo.size() != 18)
        return ControlFault(MsgKind::Info, QStringLiteral("身份证号只能15位或18位！"), QStringLiteral("eIDNo"));
    // The pairs point into the draft, so each accepted date is replaced by its expanded form. The
    // first bad one ends the check and names its own box.
    for (auto [text, control] : {std::pair{&d.Pick_Date, "ePick_Date"}, std::pair{&d.BuySign_Date, "eBuySign_Date"},
                                 std::pair{&d.ComSign_Date, "eComSign_Date"}}) {
        if (!carPreDateOk(*text))
            return ControlFault(MsgKind::Error, TMVarsFormat::DateErrMsg, QLatin1String(control));
    }
    // Comes after the last check that can refuse, so a refused draft keeps its amounts as typed.
    for (QString* amount : {&d.PrePay_Amt, &d.Pre_Num, &d.UnitPrice, &d.Plate_Fee, &d.All_Amt})
        *amount = TMVarsFormat::CheckNumText(*amount);
    return std::nullopt;
}

SaveBatch BuildCarPreBatch(const CarPreDraft& d) { return core::ForDialect(&carPreBatchFb, &carPreBatchMs)(d); }

QString SaveCarPre(CarPreDraft& d)
{
    QString no;
    const SaveOutcome r = SaveScope::run([&] {
        if (d.EditMode == QLatin1Char('D')) {
            // Deleting must not look up the buyer, as that would add a client when the name is
            // unknown.
            d.Client_ID.clear();
        } else {
            // Done inside the scope, so that a client added here is undone when the pre-order
            // itself fails to save.
            d.Client_ID = TDBVarOnDemand::FindOrAddClient(QStringLiteral("01"), d.Buy_Name);
            if (d.Client_ID.isEmpty())
                return false;
        }
        return TMVarsSql::ExecSaveBatch(BuildCarPreBatch(d), &no);
    });
    return r.ok ? no.trimmed() : QString();
}

QVariantMap ReadCarPre(const QString& number)
{
    // Reads within the current unit, whereas the save uses the draft's unit when it has one.
    return shared::ReadRecord(QStringLiteral(" select * from V_bCarPre where CarPre_No=? and ComUnit_ID=? "),
                              {number.trimmed(), TDBVarUnit::CurComUnit_ID});
}

QString CarPreUnitCondition()
{
    // The unit is quoted into the text because this is returned as a bare condition with no values
    // beside it; the leading "and" lets it follow another condition.
    return QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' ');
}

} // namespace repair
