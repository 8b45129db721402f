#include "sales/clientvisit.h"

#include <QSqlQuery>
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

namespace sales {

namespace {

QString visitUnit() { return TDBVarUnit::CurComUnit_ID; }

// A date argument: a blank date is the back-end's empty-date literal.
QString visitDateArg(const QString& text) { return TMVarsFormat::DateOrEmptyDate(text.trimmed()); }

} // namespace

const QStringList& ClientVisitDueFields()
{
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
    QVariantList values{QString(mode), visitUnit(), mode == QLatin1Char('A') ? 0 : v.listNo, v.clientId.trimmed(), v.visitMode};
    const bool keep = ClientVisitKeepsDueDates();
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

bool OpenClientVisitWarn(QSqlQuery& query, const QDate& today, int days)
{
    const QString from = TMVarsFormat::DateToText(today);
    const QString to = TMVarsFormat::DateToText(today.addDays(days));
    QStringList ranges = ClientVisitDueFields();
    ranges << QStringLiteral("ReVisit_Date");
    QString sql = QStringLiteral("select * from V_aClientVisit where ComUnit_ID=? and (");
    QVariantList values{visitUnit()};
    for (int i = 0; i < ranges.size(); ++i) {
        sql += (i ? QStringLiteral(" or (") : QStringLiteral("(")) + ranges[i] + QStringLiteral(" between ? and ?)");
        values << from << to;
    }
    sql += QStringLiteral(") order by List_No");
    return TMVarsSql::OpenSql(query, sql, values);
}

QString ReVisitWarnDaysFile() { return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("ReVisitWarnDays.emd")); }

int ReadReVisitWarnDays()
{
    bool ok = false;
    const int days = TMVarsFiles::ReadFirstLine(ReVisitWarnDaysFile()).trimmed().toInt(&ok);
    return ok && days >= 0 && days <= 10000 ? days : 5;
}

void WriteReVisitWarnDays(int days) { TMVarsFiles::WriteTextFile(QString::number(days), ReVisitWarnDaysFile()); }

QString MatterAdviceFile() { return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("Matter_Advice.emd")); }

} // namespace sales
