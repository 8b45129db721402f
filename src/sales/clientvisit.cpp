/*
 * Builds the SQL for customer follow-up visits: the save, the delete and the read behind the
 * due-date warning, plus the column list that presents them. ClientVisitDueFields fixes one order
 * of six date columns; the save relies on its length and the warning walks its names to make date
 * ranges. The statements are bound to the current unit, and each write is a SaveBatch of one
 * statement whose result goes straight back to the caller.
 */
#include "sales/clientvisit.h"

#include <QVariantList>

#include "core/operator.h"
#include "core/savebatch.h"
#include "core/setup.h"
#include "core/statement.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "shared/query/tqueryform.h"

namespace sales {

namespace {

QString visitUnit() { return TDBVarUnit::CurComUnit_ID; }

// A date argument: a blank date is the back-end's empty-date literal.
QString visitDateArg(const QString& text) { return TMVarsFormat::DateOrEmptyDate(text.trimmed()); }

} // namespace

const QStringList& ClientVisitDueFields()
{
    // SaveClientVisit takes the length of this list and binds dueDates by index, so adding or
    // removing a name shifts the values that follow in ClientVisitSave.
    static const QStringList fields{QStringLiteral("DriveCard_Date"), QStringLiteral("YearChk_Date"),
                                    QStringLiteral("RoadFee_Date"),   QStringLiteral("SecondFix_Date"),
                                    QStringLiteral("Insure_Date"),    QStringLiteral("Maintain_Date")};
    return fields;
}

bool ClientVisitKeepsDueDates() { return SysPara.EditionNo == '4'; }

bool SaveClientVisit(QChar mode, const ClientVisit& v)
{
    if (mode != QLatin1Char('A') && mode != QLatin1Char('E'))
        return false;
    // A new visit is sent with number 0 whatever listNo holds; an edit sends the number it was
    // given.
    QVariantList values{QString(mode), visitUnit(), mode == QLatin1Char('A') ? 0 : v.listNo, v.clientId.trimmed(), v.visitMode};
    const bool keep = ClientVisitKeepsDueDates();
    // value(i) yields an empty string past the end of dueDates, so a short list still fills six
    // places and the later arguments keep their positions.
    for (int i = 0; i < ClientVisitDueFields().size(); ++i)
        values << visitDateArg(keep ? v.dueDates.value(i) : QString());
    values << v.clientSatis << v.visitMan << v.matterAdvice << visitDateArg(v.reVisitDate)
           << (v.isReVisit.trimmed().isEmpty() ? QStringLiteral("否") : v.isReVisit) << v.remark << visitDateArg(v.visitDate)
           << CurOperator.Operator_Name << TMVarsFormat::SysDate;
    SaveBatch batch;
    batch.add(core::Statement(QStringLiteral("ClientVisitSave")), values);
    return TMVarsSql::ExecSaveBatch(batch);
}

bool DeleteClientVisit(int listNo)
{
    SaveBatch batch;
    batch.add(QStringLiteral("delete from aClientVisit where List_No=? and ComUnit_ID=?"), {listNo, visitUnit()});
    return TMVarsSql::ExecSaveBatch(batch);
}

QList<shared::QueryField> ClientVisitFields()
{
    using shared::FieldKind;
    using shared::QueryField;
    const FieldKind date = FieldKind::Date, text = FieldKind::Text;
    auto f = [](const char* field, const char* caption, FieldKind kind = FieldKind::Text,
                QueryField::Footer footer = QueryField::NoFooter) {
        return QueryField{QString::fromLatin1(field), QString::fromUtf8(caption), kind, true, footer};
    };
    return {
        f("List_No", "序号", text, QueryField::Count),
        f("Client_ID", "客户编号"),
        f("Client_Name", "客户名称", FieldKind::Code),
        f("Tel", "客户电话"),
        f("Car_No", "车牌号"),
        f("BirthDay", "客户生日", date),
        f("Visit_Mode", "回访方式"),
        f("Visit_Date", "回访日期", date),
        f("Visit_Man", "回访人"),
        f("DriveCard_Date", "驾驶证到期日", date),
        f("YearChk_Date", "车辆年检到期日", date),
        f("RoadFee_Date", "养路费到期日", date),
        f("SecondFix_Date", "二级维护到期日", date),
        f("Insure_Date", "保险到期日", date),
        f("Maintain_Date", "定时保养到期日", date),
        f("Client_Satis", "客户满意程度"),
        f("Matter_Advice", "存在问题和处理建议"),
        f("Is_ReVisit", "需要再回访"),
        f("ReVisit_Date", "下次回访日期", date),
        f("Remark", "备注"),
        f("Input_Man", "录入人"),
        f("Input_Date", "录入日期", date),
    };
}

shared::SqlTerm ClientVisitWarnSql(const QDate& today, int days)
{
    const QString from = TMVarsFormat::DateToText(today);
    // between includes both ends: from 2024-03-01 with days 7, dates up to and including
    // 2024-03-08 match.
    const QString to = TMVarsFormat::DateToText(today.addDays(days));
    QStringList ranges = ClientVisitDueFields();
    ranges << QStringLiteral("ReVisit_Date");
    // The outer bracket keeps the unit condition in force for the whole group of or-ed ranges.
    // Seven columns make 15 values: the unit, then a from and to pair per column, in the order of
    // the marks.
    shared::SqlTerm term{QStringLiteral("select * from V_aClientVisit where ComUnit_ID=? and ("), {visitUnit()}};
    for (int i = 0; i < ranges.size(); ++i) {
        term.sql += (i ? QStringLiteral(" or (") : QStringLiteral("(")) + ranges[i] + QStringLiteral(" between ? and ?)");
        term.values << from << to;
    }
    term.sql += QStringLiteral(") order by List_No");
    return term;
}

QString MatterAdviceFile() { return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("Matter_Advice.emd")); }

} // namespace sales
