/*
 * Builds the queries and column lists behind the client, supplier, staff, operator, operator group
 * and company unit pickers, and opens the window on them. A builder only puts together a PickSpec;
 * the matching Pick function calls it and passes the result to ShowPick. Where a caller's
 * condition is accepted, it is pasted in after "where 1=1", so an empty condition still leaves
 * valid SQL. The client and supplier lists also depend on a PickEnv, which is read from the
 * globals first, for clients with the restriction codes that the chosen list tests.
 */
#include "shared/pickers/partnerpickers.h"

#include "shared/pickers/codepickers.h"

namespace shared {

namespace {

// Returns the and-terms that follow the caller's condition in a client query. The terms add up: an
// operator named A who holds XC and XE gets a Normal list of clients with Input_Man1='A' and
// C_Seller='A', while one who holds only XE is limited by C_Seller alone. AND binds tighter than
// OR in SQL, so a condition containing an OR has to come in parentheses, or these terms would
// cover only its last branch.
QString clientFilters(const PickEnv& env, ClientList list)
{
    QString f = QStringLiteral(" and Code_Status='使用' ");
    const bool simple = list == ClientList::Simple;
    // The simple list chooses the client to modify, so the modify restrictions apply to it.
    if (env.restricted(simple ? QStringLiteral("XB") : QStringLiteral("XC")))
        f += QStringLiteral(" and Input_Man1=") + env.quote(env.operatorName) + QLatin1Char(' ');
    if (env.restricted(simple ? QStringLiteral("XD") : QStringLiteral("XE")))
        f += QStringLiteral(" and C_Seller=") + env.quote(env.operatorName) + QLatin1Char(' ');
    // Only the exact value "Y" adds the audit term; with an empty setting unaudited clients are
    // listed too.
    if (env.clientMustAudit == QLatin1String("Y"))
        f += QStringLiteral(" and Audit_CState='通过' ");
    return f;
}

} // namespace

// The select, the fields and the captions run in parallel, so a new column goes into all three at
// the same place.
PickSpec ClientPickSpec(const PickEnv& env, ClientList list, const QString& condition)
{
    PickSpec s;
    s.fields = QStringList{"Client_ID", "Client_Name", "Leaguer_Card", "C_Abbr", "ClientType_Name", "ClientType_ID",
                           "C_Seller"};
    s.captions = QStringList{"客户编号", "     客 户     ", "会员卡号", "简码", "客户类别", "类别编号", env.sellerTitle};
    // Counted from 1 this is C_Abbr, which stays fourth in each list because the extra columns are
    // appended after C_Seller.
    s.searchCol = 4;
    const QString head = QStringLiteral(
        " select Client_ID, Client_Name,Leaguer_Card,C_Abbr,ClientType_Name,ClientType_ID,C_Seller");
    const QString from = QStringLiteral(" from V_aClient where 1=1 ");
    switch (list) {
    case ClientList::Normal:
        s.ex = true;
        s.kind = QStringLiteral("aClient");
        // Edition '4' puts two car columns before Tel, giving 12 columns instead of 10. The select
        // below repeats this test, and the two must stay alike.
        if (env.edition == '4') {
            s.fields << "Car_No" << "Car_Type";
            s.captions << "车牌号" << "车型";
        }
        s.fields << "Tel" << "Post_Addr" << "Mobile";
        s.captions << "  电话  " << "   地 址   " << "  手机  ";
        s.sql = head + (env.edition == '4' ? QStringLiteral(",Car_No,Car_Type") : QString())
                + QStringLiteral(",Tel,Post_Addr,Mobile") + from + condition + clientFilters(env, list)
                + QStringLiteral(" order by Client_ID");
        break;
    // The edition is not looked at here: this list has the same 17 columns in each of them.
    case ClientList::Full:
        s.ex = true;
        s.kind = QStringLiteral("aClient");
        s.fields << "Tel" << "Post_Addr" << "PostNo" << "Mobile" << "Sex" << "CertifiType_ID" << "IDcard"
                 << "Client_Com" << "Metier_ID" << "EduDegree_ID";
        s.captions << "  电话  " << "   地 址   " << "邮编" << "  手机  " << "性别" << "证件类别" << "证件号码"
                   << "工作单位" << "职业" << "学历";
        s.sql = head + QStringLiteral(",Tel,Post_Addr,PostNo,Mobile,Sex,CertifiType_ID,IDcard,Client_Com,Metier_ID,EduDegree_ID")
                + from + condition + clientFilters(env, list) + QStringLiteral(" order by Client_ID");
        break;
    // Leaves ex and kind at their defaults, so ShowPick opens the window without the maintenance
    // panel and sets an empty crKind.
    case ClientList::Simple:
        s.sql = head + from + condition + clientFilters(env, list) + QStringLiteral("  order by Client_ID");
        break;
    }
    return s;
}

PickSpec SupplierPickSpec(const PickEnv& env, SupplierList list, const QString& condition)
{
    PickSpec s;
    // The two supplier lists differ only in this block; the query and the columns are the same for
    // both.
    if (list == SupplierList::Normal) {
        s.ex = true;
        s.kind = QStringLiteral("cSupplierCom");
    }
    s.searchCol = 4;
    // Both layouts begin with the same four columns, which keeps search column 4 on S_Abbr.
    const bool byType = env.useSupplyType == QLatin1String("Y");
    if (byType) {
        // Nine columns are selected but seven are named: ClientType_Name and Supplier_Level get no
        // field or caption in this layout.
        s.sql = QStringLiteral(" select SupplierCom_ID,SupplierCom_Name,csPay_EndDays,S_Abbr,SupplyType_Name,"
                               "Province_Name,SupplySelf_ID,ClientType_Name,Supplier_Level from V_cSupplierCom where 1=1 ");
        s.fields = QStringList{"SupplierCom_ID", "SupplierCom_Name", "csPay_EndDays", "S_Abbr", "SupplyType_Name",
                               "Province_Name", "SupplySelf_ID"};
        s.captions = QStringList{"序号", "供应商", "付款期限(天)", "简码", "供应商类别", "省份", "供应商编号"};
    } else {
        s.sql = QStringLiteral(" select SupplierCom_ID,SupplierCom_Name,csPay_EndDays,S_Abbr,ClientType_Name,"
                               "Supplier_Level from V_cSupplierCom where 1=1 ");
        s.fields = QStringList{"SupplierCom_ID", "SupplierCom_Name", "csPay_EndDays", "S_Abbr", "ClientType_Name",
                               "Supplier_Level"};
        s.captions = QStringList{"编号", "供应商", "付款期限(天)", "简码", "供应商级别", "类别编号"};
    }
    s.sql += condition + QStringLiteral(" and Code_Status='使用' ");
    if (env.supplierMustAudit == QLatin1String("Y"))
        s.sql += QStringLiteral(" and Audit_SState='通过' ");
    s.sql += QStringLiteral(" order by SupplierCom_ID");
    return s;
}

// Adds no status or audit term of its own, so the caller's condition alone decides which staff
// rows are listed.
PickSpec StaffPickSpec(const QString& condition)
{
    PickSpec s;
    s.ex = true;
    s.kind = QStringLiteral("aStuff");
    s.sql = QStringLiteral(" select Stuff_ID,Stuff_Name,Stuff_Abbr,Stuff_No,Duty from aStuff where 1=1 ") + condition
            + QStringLiteral(" order by Stuff_ID");
    s.fields = QStringList{"Stuff_ID", "Stuff_Name", "Stuff_Abbr", "Stuff_No", "Duty"};
    s.captions = QStringList{"序号", "员工姓名", "简码", "员工工号", "职务"};
    s.searchCol = 4;
    return s;
}

// The operator lists name only the columns they show: sOperator also holds the password.
PickSpec OperatorWithGroupPickSpec(const QString& text, const QString& condition)
{
    return IdName3PickSpec(QStringLiteral(" select Operator_ID,Operator_Name,Group_Name from V_sOperator where 1=1 ")
                               + condition + QStringLiteral(" order by Operator_ID"),
                           {"Operator_ID", "Operator_Name", "Group_Name"}, {"操作员编号", "操作员", "操作员组"}, text);
}

// Takes no condition: the query is fixed and reads the whole operator table.
PickSpec OperatorPickSpec(const QString& text)
{
    return IdNamePickSpec(QStringLiteral(" select Operator_ID,Operator_Name from sOperator where 1=1  order by Operator_ID"),
                          QStringLiteral("Operator_ID"), QStringLiteral("Operator_Name"), QStringLiteral("操作员编号"),
                          QStringLiteral("操作员"), text);
}

PickSpec OperatorGroupPickSpec(const QString& text)
{
    return IdNamePickSpec(QStringLiteral(" select * from sGroup  where 1=1  order by Group_ID"), QStringLiteral("Group_ID"),
                          QStringLiteral("Group_Name"), QStringLiteral("操作员组编号"), QStringLiteral("操作员组"), text);
}

PickSpec ComUnitPickSpec(const QString& condition)
{
    PickSpec s;
    s.sql = QStringLiteral(" select * from cComUnit where 1=1 ") + condition + QStringLiteral(" order by ComUnit_ID");
    s.fields = QStringList{"ComUnit_ID", "ComUnit_Name", "Com_Abbr"};
    s.captions = QStringList{"单位编号", "单位名称", "简码"};
    // The third field, Com_Abbr; this list has one column fewer before the short code than the
    // client and supplier lists.
    s.searchCol = 3;
    return s;
}

PickedRow PickClient(const QString&, const QString& condition)
{
    // These must be the codes clientFilters tests for this list. CurrentPickEnv records only the
    // codes it is given, so one left out here reads as not restricted and its filter silently
    // drops out.
    const PickEnv env = CurrentPickEnv({QStringLiteral("XC"), QStringLiteral("XE")});
    return ShowPick(ClientPickSpec(env, ClientList::Normal, condition));
}

PickedRow PickClientFull(const QString&, const QString& condition)
{
    const PickEnv env = CurrentPickEnv({QStringLiteral("XC"), QStringLiteral("XE")});
    return ShowPick(ClientPickSpec(env, ClientList::Full, condition));
}

PickedRow PickClientSimple(const QString&, const QString& condition)
{
    // clientFilters tests the other pair for the Simple list; asking for XC and XE here would turn
    // both of its filters off.
    const PickEnv env = CurrentPickEnv({QStringLiteral("XB"), QStringLiteral("XD")});
    return ShowPick(ClientPickSpec(env, ClientList::Simple, condition));
}

PickedRow PickSupplier(const QString&, const QString& condition)
{
    // No codes are passed because SupplierPickSpec tests no restrictions, only the supply type and
    // audit settings.
    return ShowPick(SupplierPickSpec(CurrentPickEnv(), SupplierList::Normal, condition));
}

PickedRow PickSupplierSimple(const QString&, const QString& condition)
{
    return ShowPick(SupplierPickSpec(CurrentPickEnv(), SupplierList::Simple, condition));
}

PickedRow PickStaff(const QString&, const QString& condition) { return ShowPick(StaffPickSpec(condition)); }

PickedRow PickOperatorWithGroup(const QString& text, const QString& condition)
{
    return ShowPick(OperatorWithGroupPickSpec(text, condition));
}

PickedRow PickOperator(const QString& text) { return ShowPick(OperatorPickSpec(text)); }

PickedRow PickOperatorGroup(const QString& text) { return ShowPick(OperatorGroupPickSpec(text)); }

PickedRow PickComUnit(const QString&, const QString& condition) { return ShowPick(ComUnitPickSpec(condition)); }

} // namespace shared
