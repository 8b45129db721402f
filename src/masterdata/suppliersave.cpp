/*
 * Checks the supplier form and turns it into save batches for cSupplierCom. CheckSupplierInput()
 * also rewrites the date and number values in the form, so it has to run before a batch is built
 * from them. Three column lists drive the statements: each column gets its text from
 * supplierText() and its bound form from PartnerBound(). Firebird and SQL Server take different
 * paths for the insert and for a new own number, chosen through core::ForDialect. The current unit
 * and operator come from shared program state, not from the form.
 */
#include "masterdata/suppliersave.h"

#include "core/operator.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace masterdata {

namespace {

// P_CSUPPLIERCOM's arguments after the action and the unit.
const QStringList& supplierProcArgs()
{
    // The procedure call passes bare marks without names, so this order is the parameter order
    // itself; moving a name here sends values to the wrong parameters.
    static const QStringList c = QStringLiteral(
        "SupplierCom_ID,SupplierCom_Name,csPay_EndDays,S_Abbr,linkMan_Name,Tel,Mobile,Post_Addr,PostNo,E_Mail,Fax,"
        "Chair_Man,Provider_Bank,Bank_AccNo,Fax_No,WebAddr,Reg_Amt,License_No,Deal_Item,StartCo_Date,S_Seller,Input_Man,"
        "Input_Date,Remark,ShouldPay_Amt,Supplier_Level,Permit_No,GSP_No,SupplyType_ID,Province_ID,SupplySelf_ID,"
        "GSPEnd_Date,PermitEnd_Date,LicenseEnd_Date,ImPower_Man,ImPower_Date").split(QLatin1Char(','));
    return c;
}

// The SQL Server insert's columns after ComUnit_ID.
const QStringList& supplierInsertColumns()
{
    // The insert names its columns and builds its marks from this same list, so the order is free,
    // unlike that of supplierProcArgs().
    static const QStringList c = QStringLiteral(
        "SupplierCom_ID,SupplierCom_Name,csPay_EndDays,S_Abbr,linkMan_Name,Tel,Mobile,Post_Addr,PostNo,E_Mail,Fax,"
        "Chair_Man,Provider_Bank,Bank_AccNo,Fax_No,WebAddr,Reg_Amt,License_No,Deal_Item,StartCo_Date,Input_Man,Input_Date,"
        "Remark,S_Seller,Supplier_Level,Permit_No,GSP_No,SupplyType_ID,Province_ID,SupplySelf_ID,GSPEnd_Date,"
        "PermitEnd_Date,LicenseEnd_Date,Code_Status,ImPower_Man,ImPower_Date").split(QLatin1Char(','));
    return c;
}

// The ID and the unit are missing because they form the where clause. Input_Man, Input_Date and
// Supplier_Level are missing too, so a modification leaves them as first stored.
const QStringList& supplierUpdateColumns()
{
    static const QStringList c = QStringLiteral(
        "SupplierCom_Name,csPay_EndDays,S_Abbr,linkMan_Name,Tel,Mobile,Post_Addr,PostNo,E_Mail,Fax,Chair_Man,"
        "Provider_Bank,Bank_AccNo,Fax_No,WebAddr,Reg_Amt,License_No,Deal_Item,Permit_No,GSP_No,StartCo_Date,Remark,"
        "S_Seller,Audit_SState,GSPEnd_Date,PermitEnd_Date,LicenseEnd_Date,SupplyType_ID,Province_ID,SupplySelf_ID,"
        "ImPower_Man,ImPower_Date,Code_Status").split(QLatin1Char(','));
    return c;
}

// Gives a column's text: some columns have a value set by the program whatever the form holds, the
// name, abbreviation and ID are trimmed, and the rest pass as they stand.
QString supplierText(const SupplierForm& f, const QString& column)
{
    if (column == QLatin1String("Input_Man"))
        return CurOperator.Operator_Name;
    if (column == QLatin1String("Input_Date"))
        return TMVarsFormat::SysDate;
    if (column == QLatin1String("ShouldPay_Amt"))
        return QStringLiteral("0");
    // The Firebird insert finds its new row by this same level '03', so the two must change
    // together.
    if (column == QLatin1String("Supplier_Level"))
        return QStringLiteral("03");
    // A new supplier gets this status outright; a modification writes back the one held in the
    // form.
    if (column == QLatin1String("Code_Status") && f.mode == QLatin1Char('A'))
        return QStringLiteral("使用");
    if (column == QLatin1String("SupplierCom_Name") || column == QLatin1String("S_Abbr")
        || column == QLatin1String("SupplierCom_ID"))
        return f.v.value(column).trimmed();
    return f.v.value(column);
}

} // namespace

// Stops at the first broken rule and returns its message with the name of the box concerned. The
// order of the checks is thus the order in which the operator meets them. An empty result means
// the form passed and its values have been normalised.
std::optional<Fault> CheckSupplierInput(SupplierForm& f)
{
    auto info = [](const char* box, const QString& message) {
        return ControlFault(MsgKind::Info, message, QString::fromLatin1(box));
    };
    PartnerValues& v = f.v;
    if (v.value(QStringLiteral("SupplierCom_ID")).trimmed().isEmpty())
        return info("eSupplierCom_ID", QStringLiteral("供应商编号不能为空！"));
    if (v.value(QStringLiteral("SupplierCom_Name")).trimmed().isEmpty())
        return info("eSupplierCom_Name", QStringLiteral("供应商名称不能为空！"));
    // An empty postcode passes; otherwise the trimmed text must have exactly 6 characters, so
    // "20000" is refused.
    const QString postNo = v.value(QStringLiteral("PostNo")).trimmed();
    if (!postNo.isEmpty() && postNo.size() != 6)
        return info("ePostNo", QStringLiteral("邮编长度为6位！"));
    // Each code is checked twice: empty gives one message, while a code whose name is empty counts
    // as a wrong entry. Without the boxes neither check applies.
    if (f.typeBoxes) {
        if (v.value(QStringLiteral("SupplyType_ID")).trimmed().isEmpty())
            return info("eSupplyType_ID", QStringLiteral("供应商类别不能为空！"));
        if (f.typeName.trimmed().isEmpty())
            return ControlFault(MsgKind::Error, QStringLiteral("供应商类别输入错误！"), QStringLiteral("eSupplyType_ID"));
        if (v.value(QStringLiteral("Province_ID")).trimmed().isEmpty())
            return info("eProvince_ID", QStringLiteral("省份不能为空！"));
        if (f.provinceName.trimmed().isEmpty())
            return ControlFault(MsgKind::Error, QStringLiteral("省份输入错误！"), QStringLiteral("eProvince_ID"));
    }
    // A reference into the form, so the assignments below change what is saved. The expansion
    // works on the copy t, which leaves the typed text in place when the date is refused.
    QString& start = v[QStringLiteral("StartCo_Date")];
    if (!start.trimmed().isEmpty()) {
        QString t = start.trimmed();
        if (!TMVarsFormat::ExpandDateText(t))
            return ControlFault(MsgKind::Error, TMVarsFormat::DateErrMsg, QStringLiteral("eStartCo_Date"));
        start = t;
    } else if (!SQLLang.EmptyDate.isEmpty()) {
        // A blank date becomes the back-end's own empty date where one is set, and otherwise stays
        // blank.
        start = SQLLang.EmptyDate;
    }
    for (const char* c : {"csPay_EndDays", "Reg_Amt", "SupplyType_ID", "Province_ID"})
        v[QString::fromLatin1(c)] = TMVarsFormat::CheckNumText(v.value(QString::fromLatin1(c)));
    return std::nullopt;
}

// A new name is looked up across the whole table. A modified one is looked up within the current
// unit and without its own ID, otherwise an unchanged name would count as taken.
bool SupplierNameTaken(const SupplierForm& f)
{
    const QString name = f.v.value(QStringLiteral("SupplierCom_Name")).trimmed();
    if (f.mode == QLatin1Char('A'))
        return PartnerCountAbove0(QStringLiteral("select count(*) from cSupplierCom where SupplierCom_Name=?"), {name});
    return PartnerCountAbove0(
        QStringLiteral("select count(*) from cSupplierCom where SupplierCom_ID<>? and ComUnit_ID=? and SupplierCom_Name=?"),
        {f.v.value(QStringLiteral("SupplierCom_ID")).trimmed(), TDBVarUnit::CurComUnit_ID, name});
}

// The mode is not looked at, so the caller decides when this applies. Example: " 0 " becomes "01",
// while "05" stays.
void DefaultSupplierCodes(SupplierForm& f)
{
    for (const char* c : {"SupplyType_ID", "Province_ID"}) {
        QString& code = f.v[QString::fromLatin1(c)];
        if (code.trimmed().isEmpty() || code.trimmed() == QLatin1String("0"))
            code = QStringLiteral("01");
    }
}

// Compares the trimmed codes with those loaded, so added spaces are no change. Example: loaded
// "01" and "02", now "01" and "03", gives true, unless the number is fixed or the boxes are not
// shown.
bool RenumbersOwnNo(const SupplierForm& f)
{
    return f.mode != QLatin1Char('A') && f.typeBoxes && !f.ownNoFixed
           && (f.v.value(QStringLiteral("SupplyType_ID")).trimmed() != f.loadedType.trimmed()
               || f.v.value(QStringLiteral("Province_ID")).trimmed() != f.loadedProvince.trimmed());
}

namespace {

// Firebird: P_CSUPPLIERCOM numbers and stores the row under its lock.
SaveBatch supplierInsertFb(const SupplierForm& f)
{
    SaveBatch b;
    const QString unit = TDBVarUnit::CurComUnit_ID;
    QVariantList values{QStringLiteral("A"), unit};
    // The ID and the own number go in blank because the procedure assigns them. With the action
    // and the unit in front, the 36 names make 38 values.
    for (const QString& c : supplierProcArgs()) {
        const bool numbered = c == QLatin1String("SupplierCom_ID") || c == QLatin1String("SupplySelf_ID");
        values << PartnerBound(c, numbered ? QString() : supplierText(f, c));
    }
    // Must come before the number query: run the other way round, that query would find the
    // previous supplier's ID.
    b.add(QStringLiteral("execute procedure P_CSUPPLIERCOM(") + PartnerMarks(values.size()) + QLatin1Char(')'), values);
    // The row just stored holds the unit's largest ID, read under the lock the procedure took.
    b.addNumber(QStringLiteral("select ") + SQLLang.TopWord
                    + QStringLiteral(" 1 SupplierCom_ID from cSupplierCom where ComUnit_ID=? and Supplier_Level='03' "
                                     "and SupplierCom_ID starting with '03' and char_length(SupplierCom_ID)=7 "
                                     "order by ComUnit_ID desc, SupplierCom_ID desc"),
                {unit});
    return b;
}

// SQL Server: the numbering batch (own code into @SelfNo, the key selected), then the insert.
SaveBatch supplierInsertMs(const SupplierForm& f)
{
    SaveBatch b;
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QString type = f.v.value(QStringLiteral("SupplyType_ID")).trimmed();
    const QString province = f.v.value(QStringLiteral("Province_ID")).trimmed();
    // Comes before the insert, which refers to @SelfNo. A T-SQL variable lives only within its
    // batch, so these statements have to be sent together.
    b.add(TDBVarNumbering::NewSelfSupplyNoSql(type, province, false));
    b.addNumber(TDBVarNumbering::NewSupplierNoSql(true));
    QStringList marks{QStringLiteral("?")};
    QVariantList values{unit};
    for (const QString& c : supplierInsertColumns()) {
        // This column takes a variable instead of a mark with a value: 37 entries in the values
        // list, but 36 bound values.
        if (c == QLatin1String("SupplySelf_ID")) {
            marks << QStringLiteral("@SelfNo");
            continue;
        }
        marks << QStringLiteral("?");
        // SaveBatch::number() stands in for the key that the addNumber() statement above selects.
        values << (c == QLatin1String("SupplierCom_ID") ? SaveBatch::number() : PartnerBound(c, supplierText(f, c)));
    }
    b.add(QStringLiteral("insert into cSupplierCom(ComUnit_ID,") + PartnerColumns(supplierInsertColumns())
              + QStringLiteral(") values(") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
          values);
    return b;
}

// A changed type or province renumbers the own code: Firebird selects the number and binds it,
// SQL Server fills @SelfNo in the batch.
void takeSelfNoFb(SaveBatch& b, const QString& type, const QString& province)
{
    b.addNumber(QStringLiteral("select NEWNO from P_GETMAXNO_SELFSUPPLY(?, ?, ?)"), {TDBVarUnit::CurComUnit_ID, type, province});
}

void takeSelfNoMs(SaveBatch& b, const QString& type, const QString& province)
{
    b.add(TDBVarNumbering::NewSelfSupplyNoSql(type, province, false));
}

void setSelfNoFb(const QString& column, QStringList& sets, QVariantList& values)
{
    sets << column + QStringLiteral("=?");
    values << SaveBatch::number();
}

void setSelfNoMs(const QString& column, QStringList& sets, QVariantList&) { sets << column + QStringLiteral("=@SelfNo"); }

} // namespace

SaveBatch SupplierInsertBatch(const SupplierForm& f) { return core::ForDialect(&supplierInsertFb, &supplierInsertMs)(f); }

SaveBatch SupplierUpdateBatch(const SupplierForm& f)
{
    SaveBatch b;
    const bool renumber = RenumbersOwnNo(f);
    const QString type = f.v.value(QStringLiteral("SupplyType_ID")).trimmed();
    const QString province = f.v.value(QStringLiteral("Province_ID")).trimmed();
    // The new own number has to be taken before the update that stores it.
    if (renumber)
        core::ForDialect(&takeSelfNoFb, &takeSelfNoMs)(b, type, province);
    QStringList sets;
    QVariantList values;
    for (const QString& c : supplierUpdateColumns()) {
        // When the audit state was not loaded, the form has no true value for it, and writing it
        // would overwrite the stored one.
        if (!f.writeAudit && c == QLatin1String("Audit_SState"))
            continue;
        // Without renumbering, this column is written from the form like the others.
        if (renumber && c == QLatin1String("SupplySelf_ID")) {
            core::ForDialect(&setSelfNoFb, &setSelfNoMs)(c, sets, values);
            continue;
        }
        sets << c + QStringLiteral("=?");
        values << PartnerBound(c, supplierText(f, c));
    }
    // Bound after the set values because the where clause holds the last two marks.
    values << f.v.value(QStringLiteral("SupplierCom_ID")).trimmed() << TDBVarUnit::CurComUnit_ID;
    b.add(QStringLiteral("update cSupplierCom set ") + sets.join(QLatin1Char(','))
              + QStringLiteral(" where SupplierCom_ID=? and ComUnit_ID=?"),
          values);
    return b;
}

QString SaveNewSupplier(const SupplierForm& f)
{
    QString id;
    return TMVarsSql::ExecSaveBatch(SupplierInsertBatch(f), &id) ? id : QString();
}

bool SaveSupplierChanges(const SupplierForm& f) { return TMVarsSql::ExecSaveBatch(SupplierUpdateBatch(f)); }

} // namespace masterdata
