/*
 * Moves a case record between its draft and the database: saving, loading, prefilling a new record
 * and deleting. A save normalises the numbers in a copy of the draft, turns it into one batch and
 * runs that within a save scope. The header goes first in the batch, because the lines of a new
 * record build their prescription numbers from the number the header statement yields. Loading
 * reads the header first as well, since it holds the numbers that select the three line lists.
 * Firebird and SQL Server differ in how the new number reaches the lines, so those parts exist
 * twice and are chosen by dialect.
 */
#include "clinic/recrecipesave.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "core/operator.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace clinic {

namespace {

// The unit held by the draft wins; the current unit only fills in when the draft has none.
QString recUnitOf(const RecRecipeDraft& d) { return d.ComUnit_ID.isEmpty() ? TDBVarUnit::CurComUnit_ID : d.ComUnit_ID; }

// Texts are stored as typed; an empty one as empty text rather than NULL.
QString recTxt(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

double recNum(const QString& checked) { return TMVarsFormat::SafeStrToFloat(checked); }
// The fraction is cut off, not rounded: 7.9 becomes 7.
int recInt(const QString& checked) { return int(TMVarsFormat::SafeStrToFloat(checked)); }

// Any mode other than 'E' is handled as a new record.
bool isModify(const RecRecipeDraft& d) { return d.mode == QLatin1Char('E'); }

// A valid date in the draft is kept, so modifying a loaded record does not move its input date.
// Otherwise the program's system date is taken at midnight, and the computer's date if that text
// cannot be read as a date.
QDateTime recInputDate(const RecRecipeDraft& d)
{
    if (d.Input_Date.isValid())
        return d.Input_Date;
    const QDate sys = TMVarsFormat::StrToDateDef(TMVarsFormat::SysDate);
    return QDateTime(sys.isValid() ? sys : QDate::currentDate(), QTime(0, 0));
}

QTime recSeeTime(const RecRecipeDraft& d)
{
    const QTime t = d.See_Time.isValid() ? d.See_Time : QTime::currentTime();
    // Rebuilt from its parts to drop the milliseconds: 14:05:09.730 is stored as 14:05:09.
    return QTime(t.hour(), t.minute(), t.second());
}

QDate recSeeDate(const RecRecipeDraft& d) { return d.See_Date.isValid() ? d.See_Date : TMVarsFormat::LogDateValue; }

// The header's values after FAction: unit, number, day text and time, then the 36 columns of the
// procedure in its order.
QVariantList headerValues(const RecRecipeDraft& d)
{
    // Taken once, so that the day text and the date part of the time value agree.
    const QDate day = recSeeDate(d);
    const RecTexts& t = d.texts;
    // The order is that of the procedure's parameters, as the values are bound by position. A new
    // record passes a null record number and a null fee number; in modify mode both are sent
    // trimmed. An empty Input_Man is replaced by the current operator.
    return {recUnitOf(d), isModify(d) ? d.RecMedi_No.trimmed() : QString(), TMVarsFormat::DateToText(day),
            QDateTime(day, recSeeTime(d)), recTxt(d.IsFirst), recTxt(d.Client_Name), recTxt(d.Client_Abbr),
            recTxt(d.Sex), recTxt(d.Age), recTxt(d.Folk_Name), recTxt(d.Wed_State), recTxt(d.Metier_ID),
            recTxt(d.EduDegree_ID), recTxt(d.Work_Unit), recTxt(d.Tel), recTxt(d.Post_Addr), recTxt(d.PostNo),
            recInt(d.CertifiType_ID), recTxt(d.IDcard), recTxt(t.Main_Info), recTxt(t.Now_His), recTxt(t.Old_His),
            recTxt(t.Drug_His), recTxt(t.Person_His), recTxt(t.Wed_His), recTxt(t.Month_His), recTxt(t.Family_His),
            recTxt(t.Body_Chk), recTxt(t.Assis_Chk), recTxt(t.Cure_View), recTxt(d.Doctor_Name),
            d.Input_Man.isEmpty() ? CurOperator.Operator_Name : d.Input_Man, recInputDate(d), recTxt(d.Leaguer_Card),
            recTxt(d.Init_Diag), recTxt(d.DocSaid), recTxt(d.wInit_Diag), recTxt(d.wDocSaid),
            isModify(d) ? d.Fee_No.trimmed() : QString()};
}

// marks(3) gives "?,?,?", and zero gives an empty text.
QString marks(int n)
{
    QStringList q;
    for (int i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QLatin1Char(','));
}

// A prescription number of the record: the stored one in modify mode, else the prefix and the
// number the header statement returns.
struct RecNoRef {
    // Holds as many question marks as there are entries in values; callers insert both at the same
    // position.
    QString sql;
    QVariantList values;
};

RecNoRef newNoRefFb(const char* prefix)
{
    // The prefix is joined to the number inside the database, for example 'ZC' || ?, because the
    // number is not yet known while the batch is built. The bound value is the batch's placeholder
    // for it.
    return {QStringLiteral("'%1' || ?").arg(QLatin1String(prefix)), {SaveBatch::number()}};
}

// Refers to a variable such as @ZC and binds nothing. A T-SQL variable lives only within its own
// batch, so this works only together with the declare that addHeaderMs writes for a new record.
RecNoRef newNoRefMs(const char* prefix) { return {QStringLiteral("@%1").arg(QLatin1String(prefix)), {}}; }

RecNoRef noRef(const RecRecipeDraft& d, const char* prefix)
{
    // The number exists already, so it is put together here and bound as plain text: ZC and record
    // 12345678001 give ZC12345678001.
    if (isModify(d))
        return {QStringLiteral("?"), {QLatin1String(prefix) + d.RecMedi_No.trimmed()}};
    return core::ForDialect(&newNoRefFb, &newNoRefMs)(prefix);
}

void addHeaderFb(SaveBatch& b, const RecRecipeDraft& d)
{
    // 40 marks in all: one for the mode and 39 for headerValues. A value added there needs a mark
    // here, in addHeaderMs and in the procedure.
    const QString call = QStringLiteral("P_gRecHis(?,") + marks(40 - 1) + QStringLiteral(")");
    const QVariantList v = QVariantList{QString(d.mode)} + headerValues(d);
    // Modifying needs no result. A new record selects from the procedure, and addNumber keeps the
    // returned RltNo for the lines.
    if (isModify(d))
        b.add(QStringLiteral("execute procedure ") + call, v);
    else
        b.addNumber(QStringLiteral("select RltNo from ") + call, v);
}

// SQL Server: the procedure's own result carries the new number; @NewNo and the three prescription
// numbers are read back from the row it stored for the lines that follow.
void addHeaderMs(SaveBatch& b, const RecRecipeDraft& d)
{
    const QString call = QStringLiteral("exec dbo.P_gRecHis ?,") + marks(40 - 1) + QLatin1Char(' ');
    const QVariantList v = QVariantList{QString(d.mode)} + headerValues(d);
    // No variables are declared in this branch; noRef binds the finished numbers in modify mode
    // and so does not need them.
    if (isModify(d)) {
        b.add(call, v);
        return;
    }
    // The number is read back as the highest one of the unit that starts with the day. Limiting
    // the length to 11 makes text order equal number order: of endings 001 and 002 the descending
    // sort returns 002. The unit and the day are bound after the 40 values of the call, as their
    // marks follow it, and the day comes from recSeeDate just as in the header.
    b.addNumber(QStringLiteral("declare @NewNo varchar(12), @ZC varchar(20), @XC varchar(20), @FY varchar(20) ") + call
                    + QStringLiteral(" select top 1 @NewNo = RecMedi_No from gRecHis where ComUnit_ID = ? and "
                                     "left(RecMedi_No, 8) = ? and len(RecMedi_No) = 11 order by RecMedi_No desc "
                                     " select @ZC = 'ZC' + @NewNo, @XC = 'XC' + @NewNo, @FY = 'FY' + @NewNo "
                                     " select @NewNo "),
                v + QVariantList{recUnitOf(d), recSeeDate(d).toString(QStringLiteral("yyyyMMdd"))});
}

// Places the prescription number between two runs of marks. With P_gReciCn, 3, @ZC and 8 the SQL
// Server text is "exec dbo.P_gReciCn", three marks, @ZC and eight marks, all separated by commas.
// Both counts must be at least 1, or a stray comma is left.
QString procCall(const QString& proc, int valuesBeforeNo, const QString& noSql, int valuesAfterNo)
{
    const QString head = core::ForDialect(QStringLiteral("execute procedure %1("), QStringLiteral("exec dbo.%1 "))
                             .arg(proc);
    const QString tail = core::ForDialect(QStringLiteral(")"), QStringLiteral(" "));
    return head + marks(valuesBeforeNo) + QLatin1Char(',') + noSql + QLatin1Char(',') + marks(valuesAfterNo) + tail;
}

// 'E' changes the line found by its List_No, 'A' adds one.
QString action(bool stored) { return stored ? QStringLiteral("E") : QStringLiteral("A"); }

// A row number set on the line is kept; without one the position counts from 1, so index 0 becomes
// row 1.
int rowOf(int row, qsizetype index) { return row > 0 ? row : int(index) + 1; }

// Adds one procedure call for each line worth saving, in the order Chinese, Western, fee. There
// are no deletes in the batch: a stored line that was merely dropped from the draft stays in the
// database, and removing it is the job of the DeleteStored functions.
void addLines(SaveBatch& b, const RecRecipeDraft& d)
{
    const QString unit = recUnitOf(d);
    const bool modify = isModify(d);
    const RecNoRef zc = noRef(d, "ZC");
    const RecNoRef xc = noRef(d, "XC");
    const RecNoRef fy = noRef(d, "FY");
    // The counts must match the values bound below: action, unit and List_No before the number,
    // then eight values for a goods line and four for a fee line.
    const QString cnSql = procCall(QStringLiteral("P_gReciCn"), 3, zc.sql, 8);
    const QString westSql = procCall(QStringLiteral("P_gReciWest"), 3, xc.sql, 8);
    const QString feeSql = procCall(QStringLiteral("P_gReciFee"), 3, fy.sql, 4);
    // The number of doses belongs to the whole Chinese prescription but is stored on each of its
    // lines; LoadRecRecipe takes it back from the first one.
    const int doses = recInt(d.Ji_Num);
    for (qsizetype i = 0; i < d.cn.size(); ++i) {
        const RecCnLine& l = d.cn[i];
        // A skipped line still counts in the index, so of three lines without row numbers, with
        // the second skipped, the others are stored as rows 1 and 3.
        if (!l.saved())
            continue;
        // Both conditions are needed: in a new record even a line that carries a stored number is
        // added, with List_No 0, and cannot overwrite the line it came from.
        const bool stored = modify && l.stored();
        b.add(cnSql, QVariantList{action(stored), unit, stored ? recInt(l.List_No) : 0} + zc.values
                         + QVariantList{rowOf(l.row, i), l.Material_ID.trimmed(), recNum(l.Do_Num), recTxt(l.Usage),
                                        recTxt(l.Remark), recNum(l.Unit_Price), doses, recNum(l.Unit_Num)});
    }
    for (qsizetype i = 0; i < d.west.size(); ++i) {
        const RecWestLine& l = d.west[i];
        if (!l.saved())
            continue;
        const bool stored = modify && l.stored();
        // Do_Num travels as text here while Sum_Num is a number. The order after Sum_Num also
        // differs from the Chinese call: usage, price, remark, then the unit of the dose.
        b.add(westSql, QVariantList{action(stored), unit, stored ? recInt(l.List_No) : 0} + xc.values
                           + QVariantList{rowOf(l.row, i), l.Material_ID.trimmed(), recTxt(l.Do_Num), recNum(l.Sum_Num),
                                          recTxt(l.Usage), recNum(l.Unit_Price), recTxt(l.Remark), recTxt(l.DoNum_Unit)});
    }
    for (qsizetype i = 0; i < d.fee.size(); ++i) {
        const RecFeeLine& l = d.fee[i];
        if (!l.saved())
            continue;
        const bool stored = modify && l.stored();
        b.add(feeSql, QVariantList{action(stored), unit, stored ? recInt(l.List_No) : 0} + fy.values
                          + QVariantList{rowOf(l.row, i), l.Material_ID.trimmed(), recNum(l.Fee_Amt), recTxt(l.Remark)});
    }
}

QString checkedNum(const QString& text) { return TMVarsFormat::CheckNumText(text); }

// A stored line number checked; a new line keeps its empty one (it stays a new line).
QString checkedListNo(const QString& text) { return text.trimmed().isEmpty() ? QString() : checkedNum(text); }

} // namespace

// A name made only of blanks counts as empty. The fault names the control concerned, and no value
// means the draft may be saved. SaveRecRecipe does not call this, so the check has to come before
// it.
std::optional<Fault> CheckRecRecipe(const RecRecipeDraft& d)
{
    if (d.Client_Name.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("姓名不能为空！"), QStringLiteral("eClient_Name"));
    return std::nullopt;
}

// Works on a copy, so the caller's draft keeps the texts as typed. recNum and recInt convert these
// fields later and count on their having passed through here. Lines that will not be saved are
// left alone, by the same saved() test as in addLines.
RecRecipeDraft CheckedNumbers(const RecRecipeDraft& src)
{
    RecRecipeDraft d = src;
    d.CertifiType_ID = checkedNum(d.CertifiType_ID);
    d.Ji_Num = checkedNum(d.Ji_Num);
    for (RecCnLine& l : d.cn) {
        if (!l.saved())
            continue;
        l.List_No = checkedListNo(l.List_No);
        l.Do_Num = checkedNum(l.Do_Num);
        l.Unit_Price = checkedNum(l.Unit_Price);
        l.Unit_Num = checkedNum(l.Unit_Num);
    }
    for (RecWestLine& l : d.west) {
        if (!l.saved())
            continue;
        l.List_No = checkedListNo(l.List_No);
        l.Do_Num = checkedNum(l.Do_Num);
        l.Sum_Num = checkedNum(l.Sum_Num);
        l.Unit_Price = checkedNum(l.Unit_Price);
    }
    for (RecFeeLine& l : d.fee) {
        if (!l.saved())
            continue;
        l.List_No = checkedListNo(l.List_No);
        l.Fee_Amt = checkedNum(l.Fee_Amt);
    }
    return d;
}

SaveBatch BuildRecRecipeBatch(const RecRecipeDraft& d)
{
    SaveBatch b;
    // The header has to precede the lines: its statement produces the number, or declares the
    // variables, that they refer to.
    core::ForDialect(&addHeaderFb, &addHeaderMs)(b, d);
    addLines(b, d);
    return b;
}

RecRecipeSaveResult SaveRecRecipe(const RecRecipeDraft& src)
{
    RecRecipeSaveResult r;
    // Modifying without a record number is turned down before any statement is built; the result
    // is returned as it was created.
    if (isModify(src) && src.RecMedi_No.trimmed().isEmpty())
        return r;
    const SaveBatch batch = BuildRecRecipeBatch(CheckedNumbers(src));
    QString no;
    // The number of a new record is written to no while the batch runs.
    const SaveOutcome out = SaveScope::run([&] { return TMVarsSql::ExecSaveBatch(batch, &no); });
    if (!out.ok)
        return r;
    r.ok = true;
    // A modify batch asks for no number, so the draft's own is reported; only a new record uses
    // the one that came back.
    r.number = isModify(src) ? src.RecMedi_No.trimmed() : no.trimmed();
    return r;
}

namespace {

QString fieldText(const QSqlQuery& q, const char* name) { return q.value(QLatin1String(name)).toString().trimmed(); }

QString fieldNum(const QSqlQuery& q, const char* name) { return TMVarsFormat::FormatNum(q.value(QLatin1String(name)).toDouble()); }

QString fieldAmt(const QSqlQuery& q, const char* name)
{
    return TMVarsFormat::FormatAmtPlain(q.value(QLatin1String(name)).toDouble());
}

// Wraps the shared open call, with the values bound in the order of the marks.
bool openRec(QSqlQuery& q, const QString& sql, const QVariantList& values) { return TMVarsSql::OpenSql(q, sql, values); }

// The pattern (规格) and unit of a goods line.
template <class Line>
void readGoodsLook(const QSqlQuery& q, Line& l)
{
    l.Material_Pattern = fieldText(q, "Material_Pattern");
    l.MaterialUnit_Name = fieldText(q, "MaterialUnit_Name");
}

// The stored lines of one list in grid order: key, scan column, number, name and remark, then what
// the kind reads itself. False when the read failed.
template <class Line, class Own>
bool readRecLines(QSqlQuery& q, const QString& sql, const QVariantList& values, QList<Line>& out, Own own)
{
    if (!openRec(q, sql, values))
        return false;
    while (q.next()) {
        Line l;
        // Rows are renumbered from 1 by position; the stored RowNo only decides the order of
        // reading.
        l.row = int(out.size()) + 1;
        l.List_No = fieldText(q, "List_No");
        l.ScanNo = fieldText(q, "Bar_No");
        l.Material_ID = fieldText(q, "Material_ID");
        l.Material_Name = fieldText(q, "Material_Name");
        l.Remark = q.value(QStringLiteral("Remark")).toString();
        // The kind's own reader runs before the line is appended, so during the first line the
        // list is still empty. The reader of Chinese lines depends on that.
        own(q, l);
        out.append(l);
    }
    // Releases the result so that the same query object can serve the next list.
    q.finish();
    return true;
}

void readTexts(const QSqlQuery& q, RecTexts& t)
{
    // Texts and column names share one index, so the order of RecTexts::columns() must match that
    // of at().
    for (int i = 0; i < RecTexts::kCount; ++i)
        t.at(i) = q.value(RecTexts::columns().at(i)).toString().trimmed();
}

} // namespace

// Fills a local draft and copies it to out only at the very end, so a failed read leaves the
// caller's draft untouched. Only the mode is carried over from out. A record that is not found
// gives false, just as a failed read does.
bool LoadRecRecipe(const QString& number, RecRecipeDraft& out, const RecipeCalcOptions& opt, const QString& unitIn)
{
    const QString unit = unitIn.isEmpty() ? TDBVarUnit::CurComUnit_ID : unitIn;
    RecRecipeDraft d;
    d.mode = out.mode;
    // Keeps the unit as passed, even when empty; recUnitOf then falls back to the current unit
    // whenever the draft is used.
    d.ComUnit_ID = unitIn;
    QSqlQuery q(TMVarsSql::Connection());
    if (!openRec(q, QStringLiteral("select * from V_gRecHis where ComUnit_ID=? and RecMedi_No=?"), {unit, number.trimmed()})
        || !q.next())
        return false;
    d.RecMedi_No = fieldText(q, "RecMedi_No");
    d.See_Date = q.value(QStringLiteral("See_Date")).toDate();
    // The column holds a date with the time, as headerValues wrote it; only the time part is
    // wanted.
    d.See_Time = q.value(QStringLiteral("See_Time")).toDateTime().time();
    d.IsFirst = fieldText(q, "IsFirst");
    d.Client_ID = fieldText(q, "Client_ID");
    d.Client_Name = fieldText(q, "Client_Name");
    d.Client_Abbr = fieldText(q, "Client_Abbr");
    d.Sex = fieldText(q, "Sex");
    d.Age = TMVarsFormat::ZeroToEmpty(fieldText(q, "Age"));
    d.Folk_Name = fieldText(q, "Folk_Name");
    d.Wed_State = fieldText(q, "Wed_State");
    d.Metier_ID = fieldText(q, "Metier_ID");
    d.EduDegree_ID = fieldText(q, "EduDegree_ID");
    d.Work_Unit = fieldText(q, "Work_Unit");
    d.Tel = fieldText(q, "Tel");
    d.Post_Addr = fieldText(q, "Post_Addr");
    d.PostNo = fieldText(q, "PostNo");
    d.CertifiType_ID = fieldText(q, "CertifiType_ID");
    d.IDcard = fieldText(q, "IDcard");
    readTexts(q, d.texts);
    d.Doctor_Name = fieldText(q, "Doctor_Name");
    d.Input_Man = fieldText(q, "Input_Man");
    d.Input_Date = q.value(QStringLiteral("Input_Date")).toDateTime();
    d.Leaguer_Card = fieldText(q, "Leaguer_Card");
    d.Recipe_No = fieldText(q, "Recipe_No");
    d.wRecipe_No = fieldText(q, "wRecipe_No");
    d.Fee_No = fieldText(q, "Fee_No");
    d.Init_Diag = fieldText(q, "Init_Diag");
    d.DocSaid = fieldText(q, "DocSaid");
    d.wInit_Diag = fieldText(q, "wInit_Diag");
    d.wDocSaid = fieldText(q, "wDocSaid");
    q.finish();

    // Each list is selected by a number read from the header above, so the order of the two parts
    // matters. The chain stops at the first list that cannot be read. An empty list is no failure.
    const bool read =
        readRecLines<RecCnLine>(q, QStringLiteral("select * from V_gReciCn where ComUnit_ID=? and Recipe_No=? order by RowNo"),
                                {unit, d.Recipe_No}, d.cn,
                                [&](const QSqlQuery& r, RecCnLine& l) {
                                    readGoodsLook(r, l);
                                    l.Do_Num = fieldNum(r, "Do_Num");
                                    l.Unit_Num = fieldNum(r, "Unit_Num");
                                    l.Usage = r.value(QStringLiteral("Usage")).toString();
                                    l.Unit_Price = fieldAmt(r, "Unit_Price");
                                    // True only while the first line is being read, so the number
                                    // of doses comes from that line and later ones do not change
                                    // it.
                                    if (d.cn.isEmpty())
                                        d.Ji_Num = fieldText(r, "Ji_Num");
                                })
        && readRecLines<RecWestLine>(q,
                                     QStringLiteral("select * from V_gReciWest where ComUnit_ID=? and wRecipe_No=? order by RowNo"),
                                     {unit, d.wRecipe_No}, d.west,
                                     [](const QSqlQuery& r, RecWestLine& l) {
                                         readGoodsLook(r, l);
                                         // Formatted from text, since the Western dose is saved as
                                         // text and not as a number.
                                         l.Do_Num = TMVarsFormat::FormatNum(fieldText(r, "Do_Num"));
                                         l.DoNum_Unit = fieldText(r, "DoNum_Unit");
                                         l.Usage = r.value(QStringLiteral("Usage")).toString();
                                         l.Sum_Num = fieldNum(r, "Sum_Num");
                                         l.Unit_Price = fieldAmt(r, "Unit_Price");
                                     })
        && readRecLines<RecFeeLine>(q, QStringLiteral("select * from V_gReciFee where ComUnit_ID=? and Fee_No=? order by RowNo"),
                                    {unit, d.Fee_No}, d.fee,
                                    [](const QSqlQuery& r, RecFeeLine& l) { l.Fee_Amt = fieldAmt(r, "Fee_Amt"); });
    if (!read)
        return false;
    // The totals are worked out from the lines, so this waits until all the lists are in.
    RecalcWesternTotals(d, opt);
    RecalcChineseTotals(d, opt);
    out = d;
    return true;
}

// Prefills a draft from the unit's record with the highest number: personal details and medical
// texts, but not the name, the card or any prescription. The unit is the one passed, else the
// draft's, else the current one. Without such a record the fields are emptied and the result is
// false.
bool LoadCarryOver(RecRecipeDraft& d, const QString& unitIn)
{
    const QString unit = unitIn.isEmpty() ? recUnitOf(d) : unitIn;
    QSqlQuery q(TMVarsSql::Connection());
    const bool found = openRec(q,
                               QStringLiteral("select") + SQLLang.TopWord
                                   + QStringLiteral("1 * from gRecHis where ComUnit_ID=? order by RecMedi_No desc"),
                               {unit})
                       && q.next();
    // Returns an empty text when there is no earlier record, which is what clears the fields
    // below.
    const auto text = [&](const char* name) { return found ? fieldText(q, name) : QString(); };
    d.Sex = text("Sex");
    d.Age = text("Age");
    d.Folk_Name = text("Folk_Name");
    d.Wed_State = text("Wed_State");
    d.Work_Unit = text("Work_Unit");
    d.Post_Addr = text("Post_Addr");
    d.PostNo = text("PostNo");
    d.IDcard = text("IDcard");
    d.CertifiType_ID = text("CertifiType_ID");
    d.Metier_ID = text("Metier_ID");
    d.EduDegree_ID = text("EduDegree_ID");
    for (int i = 0; i < RecTexts::kCount; ++i) {
        const QString col = RecTexts::columns().at(i);
        const QString v = found ? q.value(col).toString().trimmed() : QString();
        // An empty drug history leaves the new record's "无".
        if (col == QLatin1String("Drug_His") && v.isEmpty())
            continue;
        d.texts.at(i) = v;
    }
    return found;
}

namespace {

// The deletes and their log line in one transaction.
bool deleteStored(const SaveBatch& b, const QString& detail, const QString& action)
{
    // A failed batch ends the scope's work with false before anything is logged.
    const SaveOutcome r = SaveScope::run([&] {
        if (!TMVarsSql::ExecSaveBatch(b))
            return false;
        // WriteOpLog is given only the action, so the detail is placed in the shared list before
        // the call.
        TMVarsForms::OpLogLines = {detail};
        TDBVarOpLog::WriteOpLog(action);
        return true;
    });
    // Emptied after success and failure alike, so that the detail cannot end up under a later log
    // entry.
    TMVarsForms::OpLogLines.clear();
    return r.ok;
}

// Wraps a single statement into a batch for the function above.
bool deleteStored(const QString& sql, const QVariantList& values, const QString& detail, const QString& action)
{
    SaveBatch b;
    b.add(sql, values);
    return deleteStored(b, detail, action);
}

// The number stored with the record has priority. If it is blank, it is derived the way noRef does
// it: FY and record 12345678001 give FY12345678001.
QString prescriptionNo(const QString& stored, const char* prefix, const RecRecipeDraft& d)
{
    return stored.trimmed().isEmpty() ? QLatin1String(prefix) + d.RecMedi_No.trimmed() : stored.trimmed();
}

} // namespace

// Deletes one line by prescription number, unit and List_No, and logs its name and quantity. The
// draft is passed as const and keeps the line; AskDeleteStoredLine removes it there.
bool DeleteStoredCnLine(const RecRecipeDraft& d, const RecCnLine& l)
{
    return deleteStored(QStringLiteral(" delete from gReciCn where Recipe_No=? and ComUnit_ID=? and List_No=? "),
                        {prescriptionNo(d.Recipe_No, "ZC", d), recUnitOf(d), recInt(l.List_No)},
                        QStringLiteral("药品:") + l.Material_Name + QStringLiteral(" 总剂量:") + l.Do_Num,
                        QStringLiteral("删除中医处方行 药品编号:") + l.Material_ID.trimmed());
}

bool DeleteStoredWestLine(const RecRecipeDraft& d, const RecWestLine& l)
{
    return deleteStored(QStringLiteral(" delete from gReciWest where wRecipe_No=? and ComUnit_ID=? and List_No=? "),
                        {prescriptionNo(d.wRecipe_No, "XC", d), recUnitOf(d), recInt(l.List_No)},
                        QStringLiteral("药品:") + l.Material_Name + QStringLiteral(" 数量:") + l.Do_Num,
                        QStringLiteral("删除西医处方行 药品编号:") + l.Material_ID.trimmed());
}

// A fee line has no quantity, so the log detail is the name alone.
bool DeleteStoredFeeLine(const RecRecipeDraft& d, const RecFeeLine& l)
{
    return deleteStored(QStringLiteral(" delete from gReciFee where Fee_No=? and ComUnit_ID=? and List_No=? "),
                        {prescriptionNo(d.Fee_No, "FY", d), recUnitOf(d), recInt(l.List_No)},
                        QStringLiteral("费用名称:") + l.Material_Name,
                        QStringLiteral("删除收费项目行 费用编号:") + l.Material_ID.trimmed());
}

// Checks in order the index, the right and the user's answer, and returns false at the first that
// fails, with nothing changed. The line leaves the draft only after the database delete succeeded,
// so the two stay in step.
bool AskDeleteStoredLine(RecRecipeDraft& d, RecGrid grid, int index)
{
    // The index counts within the list of the chosen grid, and the bounds are tested before that
    // list is accessed below.
    const qsizetype size = grid == RecGrid::Chinese ? d.cn.size() : grid == RecGrid::Western ? d.west.size() : d.fee.size();
    if (index < 0 || index >= size)
        return false;
    if (!TDBVarUnit::HasRight(QStringLiteral("XS")))
        return false;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除当前行吗？严重警告！删除的数据将永久丢失，不能恢复！")) != IDYES)
        return false;
    bool ok = false;
    switch (grid) {
    case RecGrid::Chinese:
        ok = DeleteStoredCnLine(d, d.cn[index]);
        if (ok)
            d.cn.removeAt(index);
        break;
    case RecGrid::Western:
        ok = DeleteStoredWestLine(d, d.west[index]);
        if (ok)
            d.west.removeAt(index);
        break;
    case RecGrid::Fee:
        ok = DeleteStoredFeeLine(d, d.fee[index]);
        if (ok)
            d.fee.removeAt(index);
        break;
    }
    // Set only once a line is really gone; a refusal or a failed delete leaves the flag as it was.
    if (ok)
        TDBVarUnit::DocSaved = true;
    return ok;
}

// Removes the lines of all three kinds and then the header, in one batch, so a failure part way is
// reported as a failure of the whole. The right and the question asked in AskDeleteStoredLine are
// not repeated here.
bool DeleteRecRecipe(const RecRecipeDraft& d)
{
    const QString unit = recUnitOf(d);
    SaveBatch b;
    // A kind without lines simply matches no rows, so the three deletes are added without looking
    // at the lists of the draft.
    b.add(QStringLiteral(" delete from gReciCn where Recipe_No=? and ComUnit_ID=? "), {prescriptionNo(d.Recipe_No, "ZC", d), unit});
    b.add(QStringLiteral(" delete from gReciWest where wRecipe_No=? and ComUnit_ID=? "),
          {prescriptionNo(d.wRecipe_No, "XC", d), unit});
    b.add(QStringLiteral(" delete from gReciFee where Fee_No=? and ComUnit_ID=? "), {prescriptionNo(d.Fee_No, "FY", d), unit});
    b.add(QStringLiteral(" delete from gRecHis where RecMedi_No=? and ComUnit_ID=? "), {d.RecMedi_No.trimmed(), unit});
    return deleteStored(b, QStringLiteral("姓名:") + d.Client_Name + QStringLiteral(" 住址:") + d.Post_Addr,
                        QStringLiteral("删除病历处方 病历号:") + d.RecMedi_No.trimmed());
}

} // namespace clinic
