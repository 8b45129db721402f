/*
 * Builds the batches that insert, update and delete a unit, each of which also keeps the client
 * and supplier rows that stand for the unit in step. The batch builders only collect statements
 * and values; the caller runs them. Number formats are kept in one column as "prefix;format",
 * split and joined here, and the list of format kinds also feeds the list of columns an update
 * writes. The functions that suggest an id, test for one or store the numbering options go to the
 * database themselves.
 */
#include "masterdata/comunitsave.h"

#include "core/savebatch.h"
#include "core/tdbvar_para.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"

namespace masterdata {

const QList<UnitFormatKind>& UnitFormatKinds()
{
    // The first text of each row is the column of cComUnit, and ComUnitEditedColumns picks it up
    // from here. A row added to this list is thus written by updates, but the insert names its
    // format columns itself and has to be extended separately.
    static const QList<UnitFormatKind> kinds{
        {"Fix_Fmt", "eFixPre", "eFix_Fmt", "报修单", "YYMMDD001"},
        {"OutBase_Fmt", "eOutBasePre", "eOutBase_Fmt", "出库单", "YYMM00001"},
        {"InWare_Fmt", "eInWarePre", "eInWare_Fmt", "入库单", "YYMMDD001"},
        {"InDent_Fmt", "eInDentPre", "eInDent_Fmt", "订货单", "YYMMDD001"},
        {"Chk_Fmt", "eChkPre", "eChk_Fmt", "盘点单", "YYMMDD001"},
        {"Price_Fmt", "ePricePre", "ePrice_Fmt", "报价单", "YYMM00001"},
        {"Hold_Fmt", "eHoldPre", "eHold_Fmt", "预留单", "YYMM00001"},
        {"Pact_Fmt", "ePactPre", "ePact_Fmt", "合同号", "YYMM00001"},
    };
    return kinds;
}

const QStringList& UnitFormatChoices()
{
    static const QStringList choices{QStringLiteral("YYMMDD001"), QStringLiteral("YYMMDD-001"),
                                     QStringLiteral("YYMM00001"), QStringLiteral("YYMM-00001")};
    return choices;
}

// Splits at the first semicolon: "AB;YYMM00001" gives the prefix AB and the format YYMM00001. A
// text without one is a format with no prefix. The default steps in when the format part is blank,
// so "AB;" keeps its prefix.
UnitFormat SplitUnitFormat(const QString& stored, const QString& defaultFormat)
{
    UnitFormat f;
    const qsizetype sep = stored.indexOf(QLatin1Char(';'));
    if (sep < 0) {
        f.format = stored.trimmed();
    } else {
        f.prefix = stored.left(sep).trimmed();
        f.format = stored.mid(sep + 1).trimmed();
    }
    if (f.format.isEmpty())
        f.format = defaultFormat;
    return f;
}

// The semicolon is written even when the prefix is empty, so SplitUnitFormat reads ";YYMM00001"
// back as the same two parts. A prefix must not contain a semicolon itself, as the split would cut
// it there.
QString JoinUnitFormat(const UnitFormat& f) { return f.prefix + QLatin1Char(';') + f.format; }

const QStringList& ComUnitEditedColumns()
{
    // Built once, on first use: fifteen fixed columns followed by the format columns. The names go
    // into the SQL text of the update as they are, so the list must hold column names of cComUnit
    // and no user input.
    static const QStringList columns = [] {
        QStringList c{QStringLiteral("LeaguerCard_Pre"), QStringLiteral("linkMan_Name"), QStringLiteral("Tel"),
                      QStringLiteral("Mobile"), QStringLiteral("Post_Addr"), QStringLiteral("PostNo"),
                      QStringLiteral("E_Mail"), QStringLiteral("Fax"), QStringLiteral("Remark"),
                      QStringLiteral("Other_AccNo"), QStringLiteral("Web_Addr"), QStringLiteral("Com_Short"),
                      QStringLiteral("Client_Bank"), QStringLiteral("Bank_AccNo"), QStringLiteral("License_No")};
        for (const UnitFormatKind& k : UnitFormatKinds())
            c << QString::fromLatin1(k.column);
        return c;
    }();
    return columns;
}

// The cast makes the ids compare as numbers. As text "9" would be larger than "10", and the next
// id would come out as 10 again.
QString NextUnitIdSql() { return QStringLiteral("select max(cast(ComUnit_ID as int))+1 from cComUnit"); }

QString SuggestNextUnitID()
{
    QString next;
    if (!TMVarsSql::GetSqlValue(NextUnitIdSql(), next))
        return QString();
    // An empty table has no maximum, so the result is blank and numbering starts at 1. A failed
    // read returns an empty text instead, which lets the caller tell the two apart.
    return next.trimmed().isEmpty() ? QStringLiteral("1") : next.trimmed();
}

bool ComUnitExists(const QString& id)
{
    QString found;
    // A failed read is reported as "exists", so that an id which could not be checked is not taken
    // as free.
    if (!TMVarsSql::GetSqlValue(QStringLiteral(" select ComUnit_ID from cComUnit where ComUnit_ID=? "), {id}, found))
        return true;
    return !found.isEmpty();
}

namespace {

// Supplier names are cut to 60 characters. The insert and the update both go through here, so the
// supplier row gets the same text either way, while the client row gets the full name.
QString supplierName(const QString& name) { return name.left(60); }

// Old rows with the same id in this unit are deleted first, so the inserts replace them and do not
// collide with them. The unit's level serves as both the client type and the supplier level.
void addMirrorRows(SaveBatch& b, const ComUnitRecord& r, const QString& unit, const QString& inputMan, const QDate& date)
{
    b.add(QStringLiteral(" delete from aClient where Client_ID=? and ComUnit_ID=? "), {r.id, unit});
    b.add(QStringLiteral(" delete from cSupplierCom where SupplierCom_ID=? and ComUnit_ID=? "), {r.id, unit});
    b.add(QStringLiteral(" insert into aClient(ComUnit_ID,Client_ID,ClientType_ID,Client_Name,C_Abbr,Input_Date,"
                         "Input_Man1,Audit_CState,Code_Status)  values(?,?,?,?,?,?,?,?,?)"),
          {unit, r.id, r.level, r.name, r.abbr, date, inputMan, QStringLiteral("通过"), QStringLiteral("使用")});
    b.add(QStringLiteral(" insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,Supplier_Level,SupplierCom_Name,S_Abbr,"
                         "Input_Man,Input_Date,SupplySelf_ID,Audit_SState,Code_Status)  values(?,?,?,?,?,?,?,?,?,?)"),
          {unit, r.id, r.level, supplierName(r.name), r.abbr, inputMan, date, QStringLiteral("0101001"),
           QStringLiteral("通过"), QStringLiteral("使用")});
}

} // namespace

SaveBatch ComUnitInsertBatch(const ComUnitRecord& r, const QString& mirrorUnit, const QString& inputMan, const QDate& date)
{
    const auto c = [&r](const char* column) -> QVariant { return r.columns.value(QLatin1String(column)); };
    const QString empty;
    // The values have to stand in exactly the order of the column list in the statement below,
    // since they are matched by position. A new column needs its entry at the same place in both.
    QVariantList values{r.id, r.name, r.level, empty, empty, c("LeaguerCard_Pre"), c("linkMan_Name"), c("Tel"),
                        c("Mobile"), c("Post_Addr"), c("PostNo"), c("E_Mail"), c("Fax"), c("Remark"), date, inputMan,
                        r.abbr, c("Client_Bank"), c("Bank_AccNo"), c("License_No"), empty, empty, 6, 6,
                        c("Other_AccNo"), c("Web_Addr")};
    // This order follows the insert's column list and differs from that of UnitFormatKinds, so the
    // loop cannot simply be replaced by one over that list.
    for (const char* f : {"Fix_Fmt", "InWare_Fmt", "OutBase_Fmt", "InDent_Fmt", "Price_Fmt", "Hold_Fmt", "Pact_Fmt", "Chk_Fmt"})
        values << c(f);
    values << c("Com_Short");
    QString marks = QStringLiteral("?");
    // One mark for each value, so the number of marks follows the list: 35 values give 35 marks.
    // It must still equal the number of columns named.
    for (int i = 1; i < values.size(); ++i)
        marks += QStringLiteral(",?");
    SaveBatch b;
    b.add(QStringLiteral(" insert into cComUnit(ComUnit_ID,ComUnit_Name,ComUnit_Level,Report_Head,Service_Tel,"
                         "LeaguerCard_Pre,linkMan_Name,Tel,Mobile,Post_Addr,PostNo,E_Mail,Fax,Remark,Input_Date,"
                         "Input_Man,Com_Abbr,Client_Bank,Bank_AccNo,License_No,Title_In,Title_Out,RowCount_In,"
                         "RowCount_Out,Other_AccNo,Web_Addr,Fix_Fmt,InWare_Fmt,OutBase_Fmt,InDent_Fmt,Price_Fmt,"
                         "Hold_Fmt,Pact_Fmt,Chk_Fmt,Com_Short)  values(")
              + marks + QLatin1Char(')'),
          values);
    // Without a mirror unit the rows are filed under the new unit itself.
    addMirrorRows(b, r, mirrorUnit.isEmpty() ? r.id : mirrorUnit, inputMan, date);
    return b;
}

SaveBatch ComUnitUpdateBatch(const ComUnitRecord& r)
{
    QString sets = QStringLiteral(" update cComUnit set ComUnit_Name=?,Com_Abbr=?");
    QVariantList values{r.name, r.abbr};
    for (const QString& column : ComUnitEditedColumns()) {
        // Column text and value are added in the same step, which keeps placeholders and values
        // aligned however long the list is. The id comes last, for the where clause.
        sets += QLatin1Char(',') + column + QStringLiteral("=?");
        values << r.columns.value(column);
    }
    values << r.id;
    SaveBatch b;
    b.add(sets + QStringLiteral(" where ComUnit_ID=? "), values);
    // There is no condition on ComUnit_ID here, so the rows with this id are renamed in whichever
    // unit they are filed. ComUnitDeleteBatch removes them in the same breadth, while an insert
    // touches one unit's rows.
    b.add(QStringLiteral(" update aClient set Client_Name=?,C_Abbr=? where Client_ID=? "), {r.name, r.abbr, r.id});
    b.add(QStringLiteral(" update cSupplierCom set SupplierCom_Name=?,S_Abbr=? where SupplierCom_ID=? "),
          {supplierName(r.name), r.abbr, r.id});
    return b;
}

SaveBatch ComUnitDeleteBatch(const QString& id)
{
    SaveBatch b;
    b.add(QStringLiteral(" delete from cComUnit where ComUnit_ID=? "), {id});
    b.add(QStringLiteral(" delete from aClient where Client_ID=? "), {id});
    b.add(QStringLiteral(" delete from cSupplierCom where SupplierCom_ID=? "), {id});
    return b;
}

bool SaveNumberingOptions(const QString& pactFmtClient, const QString& cardTypePre)
{
    QString batch;
    // An empty argument means "leave as it is": neither the parameter in memory nor the stored one
    // is touched. With both empty there is nothing to run and the result is true.
    if (!pactFmtClient.isEmpty()) {
        SysPara.PactFmtClient = pactFmtClient;
        batch += TDBVarPara::ParaUpsertSql(QStringLiteral("PactFmtClient"), pactFmtClient);
    }
    if (!cardTypePre.isEmpty()) {
        SysPara.CardTypePre = cardTypePre;
        batch += TDBVarPara::ParaUpsertSql(QStringLiteral("CardTypePre"), cardTypePre);
    }
    return batch.isEmpty() || TMVarsSql::ExecSqlTran(batch);
}

} // namespace masterdata
