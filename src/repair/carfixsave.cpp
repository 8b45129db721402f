/*
 * Turns a repair-order draft into one batch of statements and runs it together with the look-ups
 * it depends on. SaveCarFix ensures the service category, then opens the save scope, resolves the
 * customer and service items into the draft, and only then builds the batch, because the
 * statements copy the IDs from the draft. New orders have one builder per back-end, modified
 * orders share one, and all three write their lines through addLines. The previews run the
 * numbering statements too, but roll them back.
 */
#include "repair/carfixsave.h"

#include "core/dbtransaction.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/savescope.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "repair/carfixchecks.h"

namespace repair {

namespace {

// The draft's own unit wins and the current one stands in for a blank. The builders take the unit
// from here, so header, lines and linked rows agree on it.
QString unitOf(const CarFixDraft& d) { return d.ComUnit_ID.isEmpty() ? TDBVarUnit::CurComUnit_ID : d.ComUnit_ID; }

// Texts are stored as typed; an empty one as empty text rather than NULL.
QString txt(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

// Falls back to the login date, not to the clock of the machine.
QDate logDateOf(const CarFixDraft& d) { return d.LogDate.isValid() ? d.LogDate : TMVarsFormat::LogDateValue; }

QString inputManOf(const CarFixDraft& d) { return d.Input_Man.isEmpty() ? CurOperator.Operator_Name : d.Input_Man; }

// The creation time to the second, as the order shows it.
QDateTime inputDateOf(const CarFixDraft& d)
{
    // Rebuilding the time from hour, minute and second drops the milliseconds: 14:05:09.730
    // becomes 14:05:09.
    const QDateTime t = d.Input_Date.isValid() ? d.Input_Date : QDateTime::currentDateTime();
    return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

// An invalid date becomes an empty QVariant, which is bound as NULL.
QVariant dateOf(const QDate& date) { return date.isValid() ? QVariant(date) : QVariant(); }

// Thousands separators are taken out before the conversion, so "1,250.50" is read as 1250.50.
double num(const QString& text) { return TMVarsFormat::SafeStrToFloat(QString(text).remove(QLatin1Char(','))); }

// Grid rows that are written: an item and a name.
bool written(const CarFixLine& l) { return !l.Material_ID.trimmed().isEmpty() && l.named(); }

// The order's lines, deleted and inserted again under its key (an expression or a bound value).
void addLines(SaveBatch& b, const CarFixDraft& d, const QString& keySql, const QVariantList& keyValues)
{
    // keySql stands directly after the unit in both statements, so keyValues must follow the unit
    // in the bound list and hold one value per mark in keySql: two for the Firebird subselect,
    // none for @List_No, one for a modified order.
    const QString unit = unitOf(d);
    // Also needed for a new order: a key taken as max + 1 can repeat that of a deleted order, and
    // lines left under it would otherwise join the new one.
    b.add(QStringLiteral(" delete from bCarSubFix where ComUnit_ID=? and Fix_ID=") + keySql + QLatin1Char(' '),
          QVariantList{unit} + keyValues);
    for (const CarFixLine& l : d.Lines) {
        if (!written(l))
            continue;
        // The row number comes from the grid line and not from a counter, so skipped rows leave
        // gaps: with row 2 blank, rows 1 and 3 are stored as 1 and 3.
        b.add(QStringLiteral(" insert into bCarSubFix(ComUnit_ID,Fix_ID,RowNo,Material_ID,Work_Item,Fix_Man,Remark,"
                             "IsConSign,Work_Fee,KeepFix_Period) values(?,")
                  + keySql + QStringLiteral(",?,?,?,?,?,?,?,?)"),
              QVariantList{unit} + keyValues
                  + QVariantList{l.row, l.Material_ID.trimmed(), txt(l.Work_Item), txt(l.Fix_Man), txt(l.Remark),
                                 txt(l.IsConSign), num(l.Work_Fee), txt(l.KeepFix_Period)});
    }
}

// Firebird: P_BCARFIX numbers the order by 进厂日期 and its client type and stores the header; the
// lines find it as the unit's newest order of that number.
SaveBatch newBatchFb(const CarFixDraft& d)
{
    SaveBatch b;
    const QString unit = unitOf(d);
    // The values are bound by position to the procedure's parameters, an order that differs from
    // the SQL Server insert, so the two lists can't be copied from one another. The quoted
    // literals and the 0 are fixed arguments without a bound value. GoCar_Date goes in as text and
    // takes the login date when it is not set.
    b.addNumber(QStringLiteral("select CUR_NO from P_BCARFIX('A', ?, 0, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, 'I', ?, ?, ?, ?, ?, ?, ?, ?, ?, '', '', ?)"),
                {unit, txt(d.Client_IDF), d.SendCar_Man.trimmed(), d.CarCom_Name.trimmed(), d.CarCom_Abbr.trimmed(),
                 txt(d.GetCar_Man), txt(d.Car_Type), txt(d.Car_No), txt(d.Tel), txt(d.Mobile), txt(d.Post_Addr),
                 txt(d.Car_Color), dateOf(d.GetCar_Date), txt(d.Recept_Man), txt(d.Check_Man), dateOf(d.UpCar_Date),
                 inputManOf(d), inputDateOf(d), txt(d.Remark), num(d.Car_KM), txt(d.Send_Man), txt(d.Work_Man),
                 TMVarsFormat::SafeStrToInt(d.FixMode_ID), d.ClientType_ID.trimmed(), txt(d.Engine_No), txt(d.VIN_No),
                 txt(d.Live_Oil), TMVarsFormat::DateToText(d.GoCar_Date.isValid() ? d.GoCar_Date : logDateOf(d)),
                 dateOf(d.Return_Date), d.GetCheckItems(),
                 txt(d.InnerFace), d.IsCareWarn ? QStringLiteral("Y") : QStringLiteral("N")});
    // The procedure hands back the number but not the key, so each line statement looks the key up
    // again. It finds the same header each time, as nothing later in the batch adds another.
    addLines(b,
             d,
             QStringLiteral("(select first 1 f.Fix_ID from bCarFix f where f.ComUnit_ID=? and f.Fix_No=? order by f.Fix_ID desc)"),
             {unit, SaveBatch::number()});
    return b;
}

// SQL Server: the number by the business date, the yearly number by 报修日期, the key max + 1.
SaveBatch newBatchMs(const CarFixDraft& d)
{
    SaveBatch b;
    const QString unit = unitOf(d);
    // The insert below uses @YearNo and @List_No. T-SQL variables live only within one batch, so
    // these statements have to reach the server together and in this order.
    b.addNumber(TDBVarNumbering::NewFixNoSql(d.ClientType_Name.trimmed(), logDateOf(d)));
    b.add(TDBVarNumbering::NewFixYearNoSql(d.UpCar_Date));
    // max is NULL while the unit has no orders, which makes the first key 1; after key 41 comes
    // 42. Keys are counted per unit, so Fix_ID identifies an order only together with ComUnit_ID.
    b.add(QStringLiteral("declare @List_No int select @List_No=max(Fix_ID)+1 from bCarFix where ComUnit_ID=? "
                         " if (@List_No is NULL) select @List_No=1 "),
          {unit});
    // @List_No, @YearNo, the empty Fix_Item and the state 'I' stand in the text and have no entry
    // in the bound list. A new column needs its place in the column list, the marks and the values
    // alike.
    b.add(QStringLiteral(" insert into bCarFix(ComUnit_ID,Fix_ID,Fix_No,FixYear_No,Client_IDF,SendCar_Man,FixMode_ID,"
                         "CarCom_Name,CarCom_Abbr,Car_Type,Car_No,Tel,Mobile,Car_Color,Post_Addr,"
                         "GetCar_Date,Recept_Man,Check_Man,UpCar_Date,Remark,Fix_Item,Input_Date,"
                         "Input_Man,Car_KM,Send_Man,Work_Man,CurState,ClientType_ID,GetCar_Man,InnerFace,"
                         "Engine_No,VIN_No,Live_Oil,GoCar_Date,Return_Date,FollowSlave,IsCareWarn) "
                         " values(?,@List_No,?,@YearNo,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,'',?,?,?,?,?,'I',?,?,?,?,?,?,?,?,?,?)"),
          {unit, SaveBatch::number(), txt(d.Client_IDF), d.SendCar_Man.trimmed(), TMVarsFormat::SafeStrToInt(d.FixMode_ID),
           d.CarCom_Name.trimmed(), d.CarCom_Abbr.trimmed(), txt(d.Car_Type), txt(d.Car_No), txt(d.Tel), txt(d.Mobile),
           txt(d.Car_Color), txt(d.Post_Addr), dateOf(d.GetCar_Date), txt(d.Recept_Man), txt(d.Check_Man),
           dateOf(d.UpCar_Date), txt(d.Remark), inputDateOf(d), inputManOf(d), num(d.Car_KM), txt(d.Send_Man),
           txt(d.Work_Man), d.ClientType_ID.trimmed(), txt(d.GetCar_Man), txt(d.InnerFace), txt(d.Engine_No),
           txt(d.VIN_No), txt(d.Live_Oil), dateOf(d.GoCar_Date), dateOf(d.Return_Date), d.GetCheckItems(),
           d.IsCareWarn ? QStringLiteral("Y") : QStringLiteral("N")});
    addLines(b, d, QStringLiteral("@List_No"), {});
    return b;
}

// A modified order: the header but its number, yearly number, state, creator, creation time and
// Fix_Item; its lines written again; car and customer carried to its sales-out and settlement.
SaveBatch modifyBatch(const CarFixDraft& d)
{
    SaveBatch b;
    const QString unit = unitOf(d);
    // The key is the one the order was loaded with; the number is not used to find the header.
    const int fixId = TMVarsFormat::SafeStrToInt(d.OrigFix_ID);
    // The last two values belong to the where clause, so further columns have to be bound before
    // fixId.
    b.add(QStringLiteral(" update bCarFix set SendCar_Man=?,CarCom_Name=?,Client_IDF=?,CarCom_Abbr=?,GetCar_Man=?,"
                         "Car_Type=?,Car_No=?,Tel=?,Mobile=?,Car_Color=?,Post_Addr=?,GetCar_Date=?,Recept_Man=?,"
                         "Check_Man=?,Car_KM=?,Send_Man=?,Work_Man=?,UpCar_Date=?,FixMode_ID=?,Engine_No=?,VIN_No=?,"
                         "Live_Oil=?,GoCar_Date=?,Return_Date=?,InnerFace=?,ClientType_ID=?,Remark=?,FollowSlave=?,"
                         "IsCareWarn=? where Fix_ID=? and ComUnit_ID=? "),
          {d.SendCar_Man.trimmed(), d.CarCom_Name.trimmed(), d.Client_IDF.trimmed(), d.CarCom_Abbr.trimmed(),
           d.GetCar_Man.trimmed(), txt(d.Car_Type), txt(d.Car_No), txt(d.Tel), txt(d.Mobile), txt(d.Car_Color),
           txt(d.Post_Addr), dateOf(d.GetCar_Date), txt(d.Recept_Man), txt(d.Check_Man), num(d.Car_KM), txt(d.Send_Man),
           txt(d.Work_Man), dateOf(d.UpCar_Date), TMVarsFormat::SafeStrToInt(d.FixMode_ID), txt(d.Engine_No),
           txt(d.VIN_No), txt(d.Live_Oil), dateOf(d.GoCar_Date), dateOf(d.Return_Date), txt(d.InnerFace),
           d.ClientType_ID.trimmed(), txt(d.Remark), d.GetCheckItems(), d.IsCareWarn ? QStringLiteral("Y") : QStringLiteral("N"),
           fixId, unit});
    addLines(b, d, QStringLiteral("?"), {fixId});
    // Sales-out and settlement rows refer to the order by its number, not its key, so the updates
    // below go by Fix_No.
    const QString fixNo = d.Fix_No.trimmed();
    // Runs for every modified order; one without a sales-out simply matches no row.
    b.add(QStringLiteral(" update aOutMemo set Car_Type=?,Car_No=?,Car_KM=? where Fix_No=? and ComUnit_ID=? "),
          {txt(d.Car_Type), txt(d.Car_No), num(d.Car_KM), fixNo, unit});
    // A changed customer follows the order once parts were drawn or it was settled.
    if (!d.Client_IDF.trimmed().isEmpty() && d.SendCar_Man.trimmed() != d.OrigSendCar_Man.trimmed()
        && d.CurStateWord.trimmed() != QStringLiteral("报修")) {
        // Reached only when the sender's name differs from the loaded one, a client ID is present
        // and the state word is not 报修. Changing the name on a drawn order, for example, moves its
        // sales-out to the new client.
        b.add(QStringLiteral(" update aOutMemo set ClientType_ID=?,Client_ID2=? where ComUnit_ID=? and Fix_No=? "),
              {d.ClientType_ID.trimmed(), d.Client_IDF.trimmed(), unit, fixNo});
        b.add(QStringLiteral(" update bSettle set Client_ID=? where ComUnit_ID=? and Fix_No=? "),
              {d.Client_IDF.trimmed(), unit, fixNo});
    }
    return b;
}

} // namespace

namespace {

// A number statement's value read in a transaction that is rolled back: the numbering lock and
// anything the statement wrote are given back at once.
QString previewOf(const QString& numberSql)
{
    QString no;
    // The transaction has to be open before the number is read, or the rollback would not cover
    // what the statement does.
    DbTransaction tx(TMVarsSql::Connection());
    TMVarsSql::GetSqlValue(numberSql, no);
    tx.rollback();
    return no.trimmed();
}

} // namespace

// Nothing is reserved: two windows opened one after the other can show the same number, and the
// saved one may differ from both.
QString PreviewFixNo(const QString& clientTypeName, const QDate& date)
{
    return previewOf(TDBVarNumbering::NewFixNoSql(clientTypeName, date));
}

QString PreviewFixYearNo(const QDate& date) { return previewOf(TDBVarNumbering::NewFixYearNoSql(date)); }

bool ResolveCarFixCustomer(CarFixDraft& d)
{
    // Overwrites an ID already in the draft, so that a changed name, plate or type is looked up
    // afresh. After a failure the ID is left empty.
    d.Client_IDF = TDBVarOnDemand::FindOrAddCarClient(d.ClientType_ID.trimmed(), d.SendCar_Man, d.Tel, d.Car_Type,
                                                      d.Car_No, d.Post_Addr, d.Recept_Man);
    return !d.Client_IDF.isEmpty();
}

bool ResolveServiceItems(CarFixDraft& d)
{
    for (CarFixLine& l : d.Lines) {
        // Unnamed lines keep whatever ID they have; written() leaves them out of the batch later.
        if (!l.named())
            continue;
        // The ID follows the typed name even when the line already had one. The first item that
        // can't be resolved ends the loop, with the earlier lines already changed.
        l.Material_ID = TDBVarOnDemand::FindOrAddServiceItem(l.Material_Name.trimmed());
        if (l.Material_ID.isEmpty())
            return false;
    }
    return true;
}

SaveBatch BuildCarFixBatch(const CarFixDraft& d)
{
    // Only 'E' modifies; any other mode builds a new order for the active back-end.
    if (d.EditMode == QLatin1Char('E'))
        return modifyBatch(d);
    return core::ForDialect(&newBatchFb, &newBatchMs)(d);
}

QString SaveCarFix(CarFixDraft& d)
{
    const bool modify = d.EditMode == QLatin1Char('E');
    // The service category is a fixed row stored on its own: the look-ups inside the save read
    // committed rows only.
    if (!TDBVarOnDemand::EnsureCategory(QStringLiteral("FW")))
        return {};
    QString no;
    const SaveOutcome r = SaveScope::run([&] {
        // Returning false makes the whole save fail, so a customer added here does not outlast an
        // item that could not be resolved.
        if (!ResolveCarFixCustomer(d) || !ResolveServiceItems(d))
            return false;
        return TMVarsSql::ExecSaveBatch(BuildCarFixBatch(d), &no);
    });
    if (!r.ok)
        return {};
    // A modify batch has no number statement, so the order's number is taken from the draft; only
    // a new order gets it from the batch.
    return modify ? d.Fix_No.trimmed() : no.trimmed();
}

std::optional<Fault> CarFixSaver::check(CarFixDraft& draft) { return CheckCarFix(draft); }

shared::SaveResult CarFixSaver::save(CarFixDraft& draft)
{
    shared::SaveResult r;
    // The returned number doubles as the success flag: when it is empty, the status keeps its
    // default.
    r.number = SaveCarFix(draft);
    if (!r.number.isEmpty())
        r.status = shared::SaveStatus::Saved;
    return r;
}

} // namespace repair
