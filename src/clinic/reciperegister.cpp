/*
 * Turns prescription entries into bound statements and rows of V_gRecipe back into entries. A save
 * runs from SaveRecipe through BuildRecipeBatch, which picks one of two dialect builders over the
 * same value list, to a batch executed inside SaveScope::run; a load queries the connection
 * directly. The list and line functions only build SQL with its values in placeholder order and
 * run nothing. Wherever a unit is bound, an empty one becomes the current unit.
 */
#include "clinic/reciperegister.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "shared/query/likepattern.h"

namespace clinic {

namespace {

// Read at call time, so an empty unit follows a later change of the current unit.
QString recipeUnit(const QString& unit) { return unit.isEmpty() ? TDBVarUnit::CurComUnit_ID : unit; }

// An empty text stays empty text, never NULL.
QString recipeText(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// A date box left without a date stores no date.
QVariant recipeDate(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// The values are positional: their order is the parameter order of P_gRecipe in both dialects, and
// their count must match kRecipeArgs. A new column has to be added in both places.
QVariantList recipeValues(QChar mode, const RecipeEntry& e)
{
    bool numbered = false;
    // A blank number, as a new entry carries, goes out as 0.
    const int listNo = e.List_No.trimmed().toInt(&numbered);
    return {QString(mode),
            recipeUnit(e.ComUnit_ID),
            numbered ? listNo : 0,
            e.Recipe_No.trimmed(),
            recipeDate(e.Recipe_Date),
            recipeText(e.OutBase_No.trimmed()),
            recipeDate(e.PerOut_Date),
            recipeText(e.Recipe_Sour),
            recipeText(e.Fee_Type),
            recipeText(e.Sick_Name),
            recipeText(e.Sick_Sex),
            e.Sick_Age.trimmed().toInt(),  // digits only; empty is 0
            recipeText(e.Sick_Addr),
            recipeText(e.Sick_Tel),
            recipeText(e.Ill_Content),
            recipeText(e.Diag_Rlt),
            recipeText(e.Sensi_His),
            recipeText(e.Dr_Man),
            recipeText(e.Audit_Man),
            recipeText(e.Audit_Rlt),
            recipeText(e.Create_Man),
            recipeText(e.Check_Man),
            recipeText(e.Send_Man),
            recipeText(e.Recipe_Content),
            recipeText(e.Remark)};
}

// One mark per value of recipeValues: the mode and the 24 columns.
const QString kRecipeArgs = QStringLiteral("?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?");

// Here the procedure is selected from like a table, so the number comes back as column CUR_NO;
// addNumber instead of add marks the statement whose result is wanted.
SaveBatch recipeBatchFb(QChar mode, const RecipeEntry& e)
{
    SaveBatch b;
    b.addNumber(QStringLiteral("select CUR_NO from P_gRecipe(") + kRecipeArgs + QLatin1Char(')'), recipeValues(mode, e));
    return b;
}

// The procedure commits its own work and ends with "select @List_No": the first row is the number.
SaveBatch recipeBatchMs(QChar mode, const RecipeEntry& e)
{
    SaveBatch b;
    b.addNumber(QStringLiteral(" exec P_gRecipe ") + kRecipeArgs + QLatin1Char(' '), recipeValues(mode, e));
    return b;
}

// NULL becomes a null text, which recipeText turns into an empty one on the next save. Blanks at
// both ends are cut.
QString recordText(const QSqlRecord& r, const char* field)
{
    const QVariant v = r.value(QLatin1String(field));
    return v.isNull() ? QString() : v.toString().trimmed();
}

// NULL becomes an invalid date, which recipeDate stores as no date again, so an empty date
// survives load and save.
QDate recordDate(const QSqlRecord& r, const char* field)
{
    const QVariant v = r.value(QLatin1String(field));
    return v.isNull() ? QDate() : v.toDate();
}

} // namespace

// SaveRecipe does not call this; the caller checks first.
std::optional<Fault> CheckRecipe(const RecipeEntry& e)
{
    if (e.Recipe_Content.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("处方内容") + QStringLiteral("不能为空！"),
                            QStringLiteral("eRecipe_Content"));
    return std::nullopt;
}

// ForDialect chooses between the two functions, and only the chosen one is then called to build a
// batch.
SaveBatch BuildRecipeBatch(QChar mode, const RecipeEntry& e)
{
    return core::ForDialect(&recipeBatchFb, &recipeBatchMs)(mode, e);
}

RecipeSaveResult SaveRecipe(QChar mode, const RecipeEntry& e)
{
    RecipeSaveResult r;
    // Any mode but 'A' works on an existing entry, so without a number it ends here, before a
    // statement is built.
    if (mode != u'A' && e.List_No.trimmed().isEmpty())
        return r;
    const SaveBatch batch = BuildRecipeBatch(mode, e);
    QString no;
    // The lambda fills no by reference, so it holds the drawn number once run returns.
    const SaveOutcome out = SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(batch, &no); });
    if (!out.ok)
        return r;
    r.ok = true;
    // The entry is const and does not receive its new number; the caller must take it from the
    // result.
    r.listNo = mode == u'A' ? no.trimmed() : e.List_No.trimmed();
    return r;
}

// Fills a local entry and copies it to e only after the last field is read, so each early return
// leaves e as it was.
bool LoadRecipe(const QString& listNo, const QString& unit, RecipeEntry& e)
{
    bool numbered = false;
    const int no = listNo.trimmed().toInt(&numbered);
    // Text that is no whole number, such as "12a", ends here without a query.
    if (!numbered)
        return false;
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select * from V_gRecipe where List_No=? and ComUnit_ID=? "),
                            {no, recipeUnit(unit)})
        || !q.next()) {
        // The result set is released on this path as well as after a successful read.
        q.finish();
        return false;
    }
    const QSqlRecord r = q.record();
    RecipeEntry out;
    out.ComUnit_ID = recordText(r, "ComUnit_ID");
    out.List_No = recordText(r, "List_No");
    out.Recipe_No = recordText(r, "Recipe_No");
    out.Recipe_Date = recordDate(r, "Recipe_Date");
    out.OutBase_No = recordText(r, "OutBase_No");
    out.PerOut_Date = recordDate(r, "PerOut_Date");
    out.Recipe_Sour = recordText(r, "Recipe_Sour");
    out.Fee_Type = recordText(r, "Fee_Type");
    out.Sick_Name = recordText(r, "Sick_Name");
    out.Sick_Sex = recordText(r, "Sick_Sex");
    out.Sick_Age = recordText(r, "Sick_Age");
    out.Sick_Addr = recordText(r, "Sick_Addr");
    out.Sick_Tel = recordText(r, "Sick_Tel");
    out.Ill_Content = recordText(r, "Ill_Content");
    out.Diag_Rlt = recordText(r, "Diag_Rlt");
    out.Sensi_His = recordText(r, "Sensi_His");
    out.Dr_Man = recordText(r, "Dr_Man");
    out.Audit_Man = recordText(r, "Audit_Man");
    out.Audit_Rlt = recordText(r, "Audit_Rlt");
    out.Create_Man = recordText(r, "Create_Man");
    out.Check_Man = recordText(r, "Check_Man");
    out.Send_Man = recordText(r, "Send_Man");
    out.Recipe_Content = recordText(r, "Recipe_Content");
    out.Remark = recordText(r, "Remark");
    q.finish();
    e = out;
    return true;
}

bool DeleteRecipe(const QString& listNo, const QString& unit)
{
    bool numbered = false;
    const int no = listNo.trimmed().toInt(&numbered);
    if (!numbered)
        return false;
    SaveBatch b;
    b.add(QStringLiteral("delete from gRecipe where List_No=? and ComUnit_ID=? "), {no, recipeUnit(unit)});
    return SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(b); }).ok;
}

// The constant condition lets each further one be appended with a plain "and".
QString RecipeListBase() { return QStringLiteral("select *\n from V_gRecipe where 1=1 "); }

// Text and values grow together: each "?" added to the SQL needs its value appended in the same
// order. With f.all set, the unit, dates and names are all ignored.
shared::SqlTerm RecipeListSql(const RecipeFilter& f)
{
    shared::SqlTerm s{RecipeListBase(), {}};
    if (!f.all) {
        // The range is half open: an end of 31 March binds 1 April with "<", so an entry with a
        // time of day on the 31st is still found.
        s.sql += QStringLiteral(" and ComUnit_ID=? and Recipe_Date>=? and Recipe_Date<? ");
        s.values << recipeUnit(f.unit) << f.start << f.end.addDays(1);
        // Column names go into the SQL text itself, so they come from this fixed table; the typed
        // text is only ever bound.
        const std::pair<const char*, const QString*> names[] = {
            {"Dr_Man", &f.doctor}, {"Sick_Name", &f.patient}, {"Audit_Man", &f.auditor}, {"Send_Man", &f.sender}};
        for (const auto& [column, text] : names) {
            // A filter of blanks alone adds no condition; otherwise the text is passed on
            // untrimmed.
            if (text->trimmed().isEmpty())
                continue;
            // The cast gives the pattern its own type and length. The C++ literal yields a single
            // backslash in the SQL, the escape character for "%" and "_" typed by the user.
            s.sql += QStringLiteral(" and %1 like cast(? as varchar(200)) escape '\\' ").arg(QLatin1String(column));
            s.values << shared::LikeContains(*text);
        }
    }
    // Added outside the branch, as it must follow the last condition in both cases.
    s.sql += QStringLiteral(" order by List_No ");
    return s;
}

// Equal dates pass and make a list of one day.
QString RecipeDateRefusal(const QDate& start, const QDate& end)
{
    return start > end ? QStringLiteral("起始日期不能大于截至日期！") : QString();
}

QString RecipeLinesBase()
{
    return QStringLiteral(
        " select Order_ID,RowNo,Material_ID,Material_Name,MaterialUnit_Name,In_Date,PerOut_Num,Out_UnitPrice,Retail_Price,"
        "In_Amt,CurOut_Amt,Profit_Amt,Out_Agio,StorePos_Name"
        ",Sell_Amt,Batch_No,Valid_Date,Create_Date"
        ",Material_Pattern,Color_Name,Create_Addr,OBat_No,Row_Remark,Bar_No,Out_Tax,"
        "MaterialBigType_Name,MaterialTinyType_Name,FitPrice,MidType_Name"
        ",ReagentType_Name,IsAgentSale,outList_No,Protect_Month"
        " from V_aOutMemo where 1=1 ");
}

shared::SqlTerm RecipeLinesSql(const QString& outBaseNo, const QString& unit)
{
    return {RecipeLinesBase() + QStringLiteral(" and OutBase_No=? and ComUnit_ID=? order by RowNo "),
            {outBaseNo.trimmed(), recipeUnit(unit)}};
}

shared::SqlTerm AllRecipeLinesSql(const QString& unit)
{
    // Resolved once and bound twice, for the subquery over gRecipe and for the lines themselves,
    // so both sides keep to the same unit.
    const QString u = recipeUnit(unit);
    return {RecipeLinesBase()
                + QStringLiteral(" and OutBase_No in (select OutBase_No from gRecipe where ComUnit_ID=?) and ComUnit_ID=? "
                                 "order by OutBase_No, RowNo "),
            {u, u}};
}

} // namespace clinic
