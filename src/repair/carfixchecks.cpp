/*
 * Decides whether a repair order may be saved and sums up its service lines. CheckCarFix walks the
 * draft from header to lines and returns at the first fault, so the order of its steps decides
 * which message the operator sees. It also writes into the draft as it goes, and a later refusal
 * does not undo those changes. RecalcTotals only reads the lines it is handed and shares nothing
 * with the checks but the line type.
 */
#include "repair/carfixchecks.h"

#include "core/gbk.h"
#include "core/msghost.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"

namespace repair {

// The extern declarations in the header give these two constants external linkage; without them a
// const at namespace scope would stay private to this translation unit.
const char* const kNameColTitle = "     维修项目     ";
const char* const kFeeWrong = "费用录入错误！";

namespace {

const QString kGrid = QStringLiteral("StringGrid1");

bool blank(const QString& s) { return s.trimmed().isEmpty(); }

QString notEmpty(const QString& label) { return label + QStringLiteral("不能为空！"); }

// The line lengths in GBK bytes, in the order they are checked; the first too long refuses.
struct LengthRule {
    // The column only serves to place the fault in the grid; the text itself is reached through
    // the member pointer, so the two must name the same field.
    int col;
    int max;
    QString CarFixLine::*field;
    const char* message;  // after the goods word for the name
};

// The limits count bytes, and a Chinese character takes two in GBK: 120 leaves room for 60 of
// them.
const LengthRule kLengthRules[] = {
    {kColName, 120, &CarFixLine::Material_Name, "名称超长，最长120位！"},
    {kColWork, 100, &CarFixLine::Work_Item, "维修项目超长，最长100位！"},
    {kColFixMan, 20, &CarFixLine::Fix_Man, "维修人超长，最长20位！"},
    {kColRemark, 100, &CarFixLine::Remark, "备注超长，最长100位！"},
    {kColKeep, 60, &CarFixLine::KeepFix_Period, "保修期超长，最长60位！"},
};

// The result of the read is not looked at here; the caller takes an empty name to mean that the
// type does not exist.
QString clientTypeName(const QString& id)
{
    QString name;
    TMVarsSql::GetSqlValue(QStringLiteral("select ClientType_Name from cClientType where ClientType_ID=?"), {id.trimmed()},
                           name);
    return name.trimmed();
}

} // namespace

std::optional<Fault> CheckCarFix(CarFixDraft& d)
{
    // The dates are compared as text, which follows the calendar only while both are written year
    // first with padded months and days, as 2024-03-09 sorts before 2024-03-10.
    const QString logDate = TMVarsFormat::LogDate.isEmpty() ? TMVarsFormat::DateToText(d.LogDate) : TMVarsFormat::LogDate;
    if (TMVarsFormat::DateToText(d.UpCar_Date) > logDate
        && TMVarsMsg::AskWarning(QStringLiteral("报修日期 大于 系统日期") + logDate + QStringLiteral("，保存吗？")) != IDYES)
        return AnsweredFault(FaultTarget{QStringLiteral("eUpCar_Date")});

    if (blank(d.ClientType_ID))
        return ControlFault(MsgKind::Info, notEmpty(QStringLiteral("客户类别")), QStringLiteral("eClientType_ID"));
    // Only a missing name is looked up; one that is already in the draft is kept without a read.
    if (blank(d.ClientType_Name))
        d.ClientType_Name = clientTypeName(d.ClientType_ID);
    if (blank(d.ClientType_Name))
        return ControlFault(MsgKind::Error, QStringLiteral("客户类别输入错误！"), QStringLiteral("eClientType_ID"));

    const struct {
        QString CarFixDraft::*field;
        const char* label;
        const char* control;
    } required[] = {
        {&CarFixDraft::SendCar_Man, "客户", "eSendCar_Man"},
        {&CarFixDraft::CarCom_Name, "所在单位", "eCarCom_Name"},
        {&CarFixDraft::Car_Type, "车型", "eCar_Type"},
        {&CarFixDraft::Car_No, "车牌号", "eCar_No"},
    };
    for (const auto& r : required)
        if (blank(d.*r.field))
            return ControlFault(MsgKind::Info, notEmpty(QString::fromUtf8(r.label)), QLatin1String(r.control));
    // One of the two numbers is enough.
    if (blank(d.Tel) && blank(d.Mobile))
        return ControlFault(MsgKind::Info, notEmpty(QStringLiteral("电话/手机")), QStringLiteral("eTel"));

    d.Car_KM = TMVarsFormat::CheckNumText(d.Car_KM);
    d.FixMode_ID = TMVarsFormat::CheckNumText(d.FixMode_ID);
    // Has to follow the check above: an empty Tel means that Mobile is filled, so Tel is never
    // blank from here on.
    if (blank(d.Tel))
        d.Tel = d.Mobile;

    for (CarFixLine& l : d.Lines) {
        if (!l.named())
            continue;
        l.Work_Fee = TMVarsFormat::CheckNumText(l.Work_Fee);
        // One line passes all its rules before the next is looked at, so a long remark in row 1 is
        // reported before a long name in row 2.
        for (const LengthRule& r : kLengthRules) {
            if (gbk::byteLength(l.*r.field) <= r.max)
                continue;
            const QString text = (r.col == kColName ? SysPara.GoodsTitle : QString()) + QString::fromUtf8(r.message);
            return CellFault(MsgKind::Warning, text, l.row, r.col, kGrid);
        }
    }

    // Each pair is compared once, with b the later row. Names A, B, A in rows 1 to 3 report rows 1
    // and 3.
    for (qsizetype i = 0; i < d.Lines.size(); ++i) {
        const CarFixLine& a = d.Lines.at(i);
        if (!a.named())
            continue;
        for (qsizetype j = i + 1; j < d.Lines.size(); ++j) {
            const CarFixLine& b = d.Lines.at(j);
            if (!b.named() || b.Material_Name.trimmed() != a.Material_Name.trimmed())
                continue;
            const QString text = QStringLiteral("第") + QString::number(a.row) + QStringLiteral("行和") + QString::number(b.row)
                                 + QStringLiteral("行的") + QString::fromUtf8(kNameColTitle) + QStringLiteral("重复，\r\n均为")
                                 + b.Material_Name;
            // A new order gets the fault on the later row's name cell, other modes on the grid as
            // a whole.
            if (d.EditMode == QLatin1Char('A'))
                return CellFault(MsgKind::Info, text, b.row, kColName, kGrid);
            return ControlFault(MsgKind::Info, text, kGrid);
        }
    }
    return std::nullopt;
}

// The two figures count different lines: with a fee of 100 on a line with ID and name, and 50 on a
// line with a name only, fee is 100 and items is 2. One unreadable fee among the summed lines
// gives up the whole result, so no partial sum gets out.
std::optional<CarFixTotals> RecalcTotals(const QList<CarFixLine>& lines)
{
    CarFixTotals t;
    for (const CarFixLine& l : lines) {
        if (blank(l.Material_ID) || blank(l.Material_Name))
            continue;
        const std::optional<double> fee = TMVarsFormat::NumWithinLimit(l.Work_Fee);
        if (!fee)
            return std::nullopt;
        t.fee += *fee;
    }
    for (const CarFixLine& l : lines)
        if (l.named())
            ++t.items;
    return t;
}

} // namespace repair
