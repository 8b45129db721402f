// Records created on demand: a name typed where a code is expected is looked up and, when
// missing, stored with the next code; and the fixed rows the program relies on.
//
// A new record takes its number and writes its row in one save (TMVarsSql::ExecSqlGetNo): on
// Firebird the numbering procedure's lock is held until the row is stored, and a save that meets
// another workstation's lock runs again whole. A routine whose save failed returns no key.

#include <QDate>
#include <QSqlQuery>

#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_unit.h"
#include "core/coderesult.h"
#include "core/operator.h"
#include "core/tmvars_format.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "core/tdbvar_quote.h"

namespace {


QString today()
{
    return TMVarsFormat::SysDate.isEmpty() ? TMVarsFormat::DateToText(QDate::currentDate()) : TMVarsFormat::SysDate;
}

// Whether a count query finds rows; nothing when it failed (the failure has been shown), so that
// a failed look-up neither adds a second row nor passes for one that is there.
std::optional<bool> anyRows(const QString& sql, const QVariantList& values)
{
    QString n;
    if (!TMVarsSql::GetSqlValue(sql, values, n))
        return std::nullopt;
    return n.trimmed() != QLatin1String("0");
}

// Runs a numbering save and returns the number it produced, or empty when it was not stored: the
// batch's RltNo or selected @NewNo, else the @MateID a SQL Server batch selected.
QString saveWithNumber(const QString& batch)
{
    CodeResult.crNewNo.clear();
    CodeResult.crNewMateID.clear();
    if (!TMVarsSql::ExecSqlGetNo(batch)) {
        CodeResult.crNewNo.clear();
        CodeResult.crNewMateID.clear();
        return {};
    }
    return (CodeResult.crNewNo.isEmpty() ? CodeResult.crNewMateID : CodeResult.crNewNo).trimmed();
}

// The insert of a new customer. id and card are SQL expressions; extraColumns / extraValues are
// already quoted.
QString clientInsert(const QString& unit, const QString& type, const QString& name, const QString& id,
                     const QString& card, const QString& extraColumns, const QString& extraValues)
{
    QString columns = QStringLiteral(
        ",Sex,Enrollment_ID,EduDegree_ID,Metier_ID,FamilyStructrue_ID,FamilyMInclude_ID");
    QString values = QStringLiteral(",'男','01','04','15','05','04'");
    if (type != QLatin1String("01")) {
        columns.clear();
        values.clear();
    }
    return QStringLiteral(" insert into aClient(ComUnit_ID,Client_ID,ClientType_ID,Client_Name,C_Abbr,Input_Date,"
                          "Input_Man1,Tick_Level,Agio_Rate,Province_ID,City_ID")
           + columns + QStringLiteral(",Leaguer_Card") + extraColumns + QStringLiteral(",Code_Status)  values(")
           + lit(unit) + QLatin1Char(',') + id + QLatin1Char(',') + lit(type) + QLatin1Char(',') + lit(name)
           + QLatin1Char(',') + lit(TMVarsPinyin::PinyinCode8(name)) + QLatin1Char(',') + lit(today()) + QLatin1Char(',')
           + lit(CurOperator.Operator_Name) + QStringLiteral(",'好','1.0','01','01001'") + values + QLatin1Char(',')
           + card + extraValues + QStringLiteral(",'使用')");
}

}  // namespace

namespace {

// Numbers and stores a new customer of the current unit; its ID, or empty when not stored.
QString addClient(const QString& type, const QString& name, const QString& extraColumns,
                  const QString& extraValues)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // The card number is taken in the same save.
    return saveWithNumber(SQLLang.NumberedInsertSql(
        TDBVarNumbering::NewClientNoSql(type, true), TDBVarNumbering::NewCardNoSql(QString(), QString()), QStringLiteral("@CardNo"),
        [&](const QString& id, const QString& card) {
            return clientInsert(unit, type, name, id, card, extraColumns, extraValues);
        }));
}

}  // namespace

QString TDBVarOnDemand::FindOrAddClient(const QString& clientType, const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return {};
    QString id;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select Client_ID from aClient where ClientType_ID=? and Client_Name=? and ComUnit_ID=?"),
                                {clientType, n, TDBVarUnit::CurComUnit_ID}, id))
        return {};
    if (!id.isEmpty())
        return id;
    return addClient(clientType, n, QString(), QString());
}

QString TDBVarOnDemand::FindOrAddCarClient(const QString& clientType, const QString& name, const QString& tel,
                                   const QString& carType, const QString& carNo, const QString& postAddr,
                                   const QString& seller)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return {};
    const QString car = carNo.trimmed();
    // One customer row per car: the row of this car, else a row with no car yet.
    QString firstId, sameCarId, noCarId;
    {
        QSqlQuery q(TMVarsSql::Connection());
        q.setForwardOnly(true);
        if (TMVarsSql::OpenSql(q, QStringLiteral("select Client_ID,Car_No from aClient where ClientType_ID=? and "
                                                 "Client_Name=? and ComUnit_ID=? order by Client_ID"),
                               {clientType, n, TDBVarUnit::CurComUnit_ID})) {
            while (q.next()) {
                const QString id = q.value(0).toString().trimmed();
                const QString rowCar = q.value(1).toString().trimmed();
                if (firstId.isEmpty())
                    firstId = id;
                if (!car.isEmpty() && rowCar == car && sameCarId.isEmpty())
                    sameCarId = id;
                if (rowCar.isEmpty() && noCarId.isEmpty())
                    noCarId = id;
            }
        }
        q.finish();
    }
    if (!firstId.isEmpty() && car.isEmpty())
        return firstId;
    if (!sameCarId.isEmpty())
        return sameCarId;
    if (!noCarId.isEmpty()) {
        const bool ok = TMVarsSql::ExecSqlTran(QStringLiteral(" update aClient set Car_No=") + lit(car)
                                               + QStringLiteral(" where ClientType_ID=") + lit(clientType)
                                               + QStringLiteral(" and Client_ID=") + lit(noCarId)
                                               + QStringLiteral(" and ComUnit_ID=") + lit(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' '));
        return ok ? noCarId : QString();
    }
    const QString values = QLatin1Char(',') + lit(tel) + QLatin1Char(',') + lit(carType) + QLatin1Char(',') + lit(car)
                           + QLatin1Char(',') + lit(postAddr) + QLatin1Char(',') + lit(seller);
    return addClient(clientType, n, QStringLiteral(",Tel,Car_Type,Car_No,Post_Addr,C_Seller"), values);
}

QString TDBVarOnDemand::FindOrAddSupplier(const QString& name)
{
    if (SysPara.SysModel != 1)
        return {};
    const QString n = name.trimmed();
    if (n.isEmpty())
        return {};
    QString id;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select SupplierCom_ID from cSupplierCom where SupplierCom_Name=? and ComUnit_ID=?"),
                                {n, TDBVarUnit::CurComUnit_ID}, id))
        return {};
    if (!id.isEmpty())
        return id;
    const auto insert = [&](const QString& idExpr) {
        return QStringLiteral(" insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,Supplier_Level,SupplierCom_Name,S_Abbr,"
                              "Input_Man,Input_Date,SupplySelf_ID,Code_Status)  values(")
               + lit(TDBVarUnit::CurComUnit_ID) + QLatin1Char(',') + idExpr + QStringLiteral(",'03',") + lit(n) + QLatin1Char(',')
               + lit(TMVarsPinyin::PinyinCode8(n)) + QLatin1Char(',') + lit(CurOperator.Operator_Name) + QLatin1Char(',')
               + lit(today()) + QStringLiteral(",'0101001','使用')");
    };
    return saveWithNumber(SQLLang.NumberedInsertSql(TDBVarNumbering::NewSupplierNoSql(true), insert));
}

QString TDBVarOnDemand::FindOrAddServiceItem(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return {};
    EnsureServiceCategory();
    QString id;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select Material_ID from aMaterial where Material_Name = ? and substring(")
                                    + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
                                    + QStringLiteral(")='FW' "),
                                {n}, id))
        return {};
    if (!id.isEmpty())
        return id;
    return saveWithNumber(SQLLang.NewServiceItemSql(n, TMVarsPinyin::PinyinCode8(n), TDBVarNumbering::NewMateIDSql(QStringLiteral("FW"))));
}

QString TDBVarOnDemand::FindOrAddColor(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty() || SysPara.HideColor == QLatin1String("Y"))
        return QStringLiteral("0");
    QString id;
    if (!SQLLang.NamedAddFinds()) {
        if (!TMVarsSql::GetSqlValue(QStringLiteral("select Color_ID from cColor where Color_Name=?"), {n}, id))
            return {};
        if (!id.isEmpty())
            return id;
    }
    return saveWithNumber(SQLLang.NewColorSql(n, TDBVarNumbering::NewColorIDSql()));
}

QString TDBVarOnDemand::FindOrAddUnit(const QString& name)
{
    const QString n = name.trimmed();
    if (n.isEmpty())
        return {};
    if (!SQLLang.NamedAddFinds()) {
        QString id;
        if (!TMVarsSql::GetSqlValue(QStringLiteral("select MaterialUnit_ID from cMaterialUnit where MaterialUnit_Name=?"), {n}, id))
            return {};
        if (!id.isEmpty())
            return id;
    }
    return saveWithNumber(SQLLang.NewMaterialUnitSql(n, TDBVarNumbering::NewMaterialUnitIDSql()));
}

bool TDBVarOnDemand::EnsureOpeningSupplier(const QString& unit)
{
    const auto there = anyRows(
        QStringLiteral(" select count(*) from cSupplierCom where SupplierCom_ID='qch001' and ComUnit_ID=? "), {unit});
    if (!there)
        return false;
    if (*there)
        return true;
    return TMVarsSql::ExecSqlTran(QStringLiteral("insert into cSupplierCom(ComUnit_ID,SupplierCom_ID,SupplierCom_Name,"
                                                 "Supplier_Level,S_Abbr,SupplySelf_ID,Code_Status) values(")
                                  + lit(unit) + QStringLiteral(",'qch001','期初库存','00','QCKC','0101001','使用')"));
}

bool TDBVarOnDemand::EnsureWalkInClient()
{
    // The look-up and the insert as one bound statement in the caller's transaction (a save's,
    // when one is open): a read of its own would start and commit a transaction of its own, on
    // Firebird a synchronous write of the header and transaction pages with forced writes on.
    const QString unit = TDBVarUnit::CurComUnit_ID;
    SaveBatch b;
    b.add(QStringLiteral("insert into aClient(ComUnit_ID,Client_ID,Client_Name,ClientType_ID,C_Abbr,Code_Status) "
                         "select cast(? as varchar(15)),'gr001','普通个人客户','01','PTGRKH','使用'")
              + core::ForDialect(QStringLiteral(" from rdb$database"), QString())
              + QStringLiteral(" where not exists (select 1 from aClient where Client_ID='gr001' and ComUnit_ID=?)"),
          {unit, unit});
    return TMVarsSql::ExecSaveBatch(b);
}

bool TDBVarOnDemand::EnsureMainStore(const QString& unit)
{
    QString store;
    if (!TMVarsSql::GetSqlValue(QStringLiteral(" select StorePos_ID from aStorePos where ComUnit_ID=? "), {unit}, store))
        return false;
    if (!store.isEmpty())
        return true;
    return TMVarsSql::ExecSqlTran(QStringLiteral("insert into aStorePos(ComUnit_ID,StorePos_ID,StorePos_Name,StorePos_Abbr) values(")
                                  + lit(unit) + QStringLiteral(",1,'主仓库','ZCK')"));
}

namespace {

// A big category and its small category "01" under the middle category "-".
bool ensureCategoryRows(const QString& bigId, const QString& bigName, const QString& tinyName)
{
    const auto big = anyRows(QStringLiteral("select count(*) from cMaterialBigType where MaterialBigType_ID=? "), {bigId});
    if (!big)
        return false;
    if (!*big
        && !TMVarsSql::ExecSqlTran(QStringLiteral(" insert into cMaterialBigType(MaterialBigType_ID,MaterialBigType_Name)  values(")
                                   + lit(bigId) + QLatin1Char(',') + lit(bigName) + QStringLiteral(" )")))
        return false;
    const auto tiny = anyRows(
        QStringLiteral("select count(*) from cMaterialTinyType where MaterialBigType_ID=? and MaterialTinyType_ID='01' "),
        {bigId});
    if (!tiny)
        return false;
    if (*tiny)
        return true;
    return TMVarsSql::ExecSqlTran(QStringLiteral(" insert into cMaterialTinyType(MaterialBigType_ID,MidType_ID,MaterialTinyType_ID,"
                                                 "MaterialTinyType_Name)  values(")
                                  + lit(bigId) + QStringLiteral(",'-','01',") + lit(tinyName) + QStringLiteral(" )"));
}

}  // namespace

bool TDBVarOnDemand::EnsureServiceCategory()
{
    return ensureCategoryRows(QStringLiteral("FW"), QStringLiteral("服务"), QStringLiteral("专业服务"));
}

bool TDBVarOnDemand::EnsureCategory(const QString& bigTypeId)
{
    if (bigTypeId == QLatin1String("50"))
        return ensureCategoryRows(QStringLiteral("50"), QStringLiteral("简明大类"), QStringLiteral("简明小类"));
    return EnsureServiceCategory();
}
