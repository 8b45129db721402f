/*
 * Builds the statements for the history and document lists and opens them in the record picker.
 * Each builder joins a select, its fixed conditions, the caller's filter and often an order into
 * one string, and pairs it with field and caption arrays through make. The filter is pasted in as
 * it stands, so it must continue a where clause. The rights p1 and p2 in PickEnv decide whether
 * purchase or sales price columns appear. The openers at the end take the current PickEnv, call
 * the builder and give the result to ShowPicker.
 */
#include "shared/pickers/histories.h"

#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace shared {

namespace {

// Begins with and, so it can only follow an existing where clause. Purchase and sales lists both
// use it.
const QString kInAudit = QStringLiteral(" and Audit_State='通过' ");

// " where ComUnit_ID='unit' " with the unit quoted.
QString unitWhere(const PickEnv& c)
{
    // The quoting comes from the active back-end's language object, so quotes inside the unit
    // value follow that back-end's rules. The closing blank separates whatever is appended next.
    return QStringLiteral(" where ComUnit_ID=") + TSQLLang::forBackEnd(c.firebird).Quote(c.unit) +
           QStringLiteral(" ");
}

// Empty when purchase documents need no approval, so callers can append the result without testing
// the setting.
QString inAudit(const PickEnv& c)
{
    return c.needInAudit ? kInAudit : QString();
}

// The same condition as inAudit, switched by the separate setting for outgoing documents.
QString outAudit(const PickEnv& c)
{
    return c.needAudit ? kInAudit : QString();
}

// Caption i heads field i, and nothing here checks that the arrays have equal length, so a column
// must be added to both at the same position. kind is not set here; lists that need one set it on
// the result.
PickerSql make(const QString& sql, const QStringList& fields, const QStringList& captions, int searchCol)
{
    PickerSql p;
    p.sql = sql;
    p.fields = fields;
    p.captions = captions;
    p.searchCol = searchCol;
    return p;
}

} // namespace

// The statement selects every column, so p1 changes only the two arrays. Tax rate and handler are
// appended after the optional price pair to keep them last.
PickerSql ListInDentHisSql(const QString& filter, const PickEnv& c)
{
    QStringList f{"Material_Name", "Deliver_Date", "SupplierCom_Name", "InDent_No", "In_Num"};
    QStringList t{c.goodsTitle + "名称", "交货日期", "供应商", "订单号", "采购数量"};
    if (c.p1) {
        f << "Unit_Price" << "In_Amt";
        t << "单 价" << "金   额";
    }
    f << "Tax_Rate" << "In_Name";
    t << "税率" << "经手人";
    return make(QStringLiteral(" select * from V_aInDent") + unitWhere(c) + filter, f, t, 4);
}

// Lists purchase lines of the unit. The select list is written out, so a new column goes into both
// variants of head as well as into the arrays.
PickerSql ListInHisSql(const QString& filter, const PickEnv& c)
{
    const QString head = c.p1
        ? QStringLiteral(" select Material_Name,M_Abbr,In_Date,InWare_No,iBillType_Name,Invoice_No,SupplierCom_Name,StorePos_Name,In_Num,Unit_Price,In_Amt,Batch_No,Valid_Date,In_Name,Tax_Rate from V_aAuditor")
        : QStringLiteral(" select Material_Name,M_Abbr,In_Date,InWare_No,iBillType_Name,Invoice_No,SupplierCom_Name,StorePos_Name,In_Num,Batch_No,Valid_Date,In_Name,Tax_Rate from V_aAuditor");
    QStringList f{"Material_Name", "M_Abbr", "In_Date", "InWare_No", "iBillType_Name", "Invoice_No",
                  "SupplierCom_Name", "StorePos_Name", "In_Num"};
    QStringList t{c.goodsTitle + "名称", "简码", "入库日期", "入库单号", "单据种类", "票据号", "供应商", "仓库", "数量"};
    if (c.p1) {
        f << "Unit_Price" << "In_Amt";
        t << "单 价" << "金   额";
    }
    f << "Batch_No" << "Valid_Date" << "In_Name" << "Tax_Rate";
    t << "批 号" << "有效期" << "经手人" << "税率";
    // The test on In_Num drops zero quantities and also nulls, since a comparison with null is not
    // true in SQL.
    PickerSql p = make(head + unitWhere(c) + inAudit(c) + QStringLiteral(" and In_Num<>0 ") + filter +
                           QStringLiteral(" order by StorePos_ID "),
                       f, t, 2);
    // With a store chosen the picker can widen the list to all stores.
    if (filter.contains(QLatin1String(" and StorePos_ID=")))
        p.kind = QStringLiteral("InHis");
    // Without that exact text in the filter, including its blanks and case, kind stays unset.
    return p;
}

// Sales counterpart of ListInHisSql: prices depend on p2, approval on needAudit, and the store
// column is OStorePos_ID instead of StorePos_ID.
PickerSql ListOutHisSql(const QString& filter, const PickEnv& c)
{
    const QString head = c.p2
        ? QStringLiteral(" select Material_Name,M_Abbr,Create_Addr,PerOut_Date,OutBase_No ,oBillType_Name,Invoice_No,Client_Name,StorePos_Name,PerOut_Num,Out_UnitPrice,CurOut_Amt,Batch_No,Out_Name from V_aOutMemo")
        : QStringLiteral(" select Material_Name,M_Abbr,Create_Addr,PerOut_Date,OutBase_No ,oBillType_Name,Invoice_No,Client_Name,StorePos_Name,PerOut_Num,Batch_No,Out_Name from V_aOutMemo");
    QStringList f{"Material_Name", "M_Abbr", "Create_Addr", "PerOut_Date", "OutBase_No", "oBillType_Name",
                  "Invoice_No", "Client_Name", "StorePos_Name", "PerOut_Num"};
    QStringList t{c.goodsTitle + "名称", "简码", c.originTitle, "出库日期", "出库单号", "单据种类", "票据号",
                  " 客 户 ", "仓　库", "数量"};
    if (c.p2) {
        f << "Out_UnitPrice" << "CurOut_Amt";
        t << "单 价" << "金   额";
    }
    f << "Batch_No" << "Out_Name";
    t << "批 号" << "经手人";
    PickerSql p = make(head + unitWhere(c) + outAudit(c) + QStringLiteral(" and PerOut_Num<>0 ") + filter +
                           QStringLiteral(" order by OStorePos_ID "),
                       f, t, 2);
    // The name differs from the one in ListInHisSql; a filter on plain StorePos_ID does not set
    // the kind here.
    if (filter.contains(QLatin1String(" and OStorePos_ID=")))
        p.kind = QStringLiteral("OutHis");
    return p;
}

// Past sales for comparing prices, latest date first. The goods name is not a column, so the
// filter has to narrow the list to one item. Distinct works on the selected columns only: two
// lines of 5 pieces on one document, at 10 and at 12, give two rows with p2 but a single row
// without it.
PickerSql ListSellPriceHisSql(const QString& filter, const PickEnv& c)
{
    const QString head = c.p2
        ? QStringLiteral(" select distinct oBillType_Name,PerOut_Date,OutBase_No ,Client_Name,StorePos_Name,PerOut_Num,Retail_Price, Out_Agio,Out_UnitPrice,CurOut_Amt,Out_Name from V_aOutMemo")
        : QStringLiteral(" select distinct oBillType_Name,PerOut_Date,OutBase_No ,Client_Name,StorePos_Name,PerOut_Num,Out_Name from V_aOutMemo");
    QStringList f{"oBillType_Name", "PerOut_Date", "OutBase_No", "Client_Name", "StorePos_Name", "PerOut_Num"};
    QStringList t{"单据种类", "出库日期", "出库单号", " 客 户 ", "仓　库", "数量"};
    if (c.p2) {
        f << "Retail_Price" << "Out_Agio" << "Out_UnitPrice" << "CurOut_Amt";
        t << "销售价" << "折扣" << "折后单价" << "金   额";
    }
    f << "Out_Name";
    t << "经手人";
    // Two approval marks are accepted here, unlike in outAudit. The brackets are needed because
    // and binds tighter than or; without them, rows marked 通过 would escape the unit condition.
    PickerSql p = make(head + unitWhere(c) +
                           (c.needAudit ? QStringLiteral(" and (Audit_State='V' or Audit_State='通过') ") : QString()) +
                           QStringLiteral(" and PerOut_Num<>0 ") + filter + QStringLiteral(" order by PerOut_Date DESC "),
                       f, t, 4);
    // Set on every call, while ListOutHisSql sets its kind only for a filter on one store.
    p.kind = QStringLiteral("SellPriceHis");
    return p;
}

// Past purchases for comparing prices, reduced by distinct like the sales list. The tax rate is
// shown only together with the prices, so the column tail is written separately for each case.
PickerSql ListInPriceHisSql(const QString& filter, const PickEnv& c)
{
    const QString head = c.p1
        ? QStringLiteral(" select distinct iBillType_Name,In_Date,InWare_No ,SupplierCom_Name,StorePos_Name,In_Num,Unit_Price,In_Amt,In_Name,Tax_Rate from V_aAuditor")
        : QStringLiteral(" select distinct iBillType_Name,In_Date,InWare_No ,SupplierCom_Name,StorePos_Name,In_Num,In_Name from V_aAuditor");
    QStringList f{"iBillType_Name", "In_Date", "InWare_No", "SupplierCom_Name", "StorePos_Name", "In_Num"};
    QStringList t{"单据种类", "入库日期", "入库单号", " 供应商 ", "仓库", "数量"};
    if (c.p1) {
        f << "Unit_Price" << "In_Amt" << "In_Name" << "Tax_Rate";
        t << "单 价" << "金   额" << "经手人" << "税率";
    } else {
        f << "In_Name";
        t << "经手人";
    }
    // A distinct query generally may sort only by columns it selects. Unit_Price is absent without
    // p1, so the order falls back to In_Num; with p1 the lowest price comes first.
    return make(head + unitWhere(c) + inAudit(c) + QStringLiteral(" and In_Num<>0 ") + filter +
                    (c.p1 ? QStringLiteral(" order by Unit_Price ") : QStringLiteral(" order by In_Num ")),
                f, t, 4);
}

// Reads the same view as the sales history but adds no approval, quantity or order condition, so
// services with a zero quantity are kept and choosing services is left to the filter.
PickerSql ListServiceHisSql(const QString& filter, const PickEnv& c)
{
    const QString head = c.p2
        ? QStringLiteral(" select Material_Name,PerOut_Date,OutBase_No,Invoice_No,CurOut_Amt from V_aOutMemo")
        : QStringLiteral(" select Material_Name,PerOut_Date,OutBase_No,Invoice_No from V_aOutMemo");
    QStringList f{"Material_Name", "PerOut_Date", "OutBase_No", "Invoice_No"};
    QStringList t{"服务名称", "服务日期", "业务单号", "票据号"};
    if (c.p2) {
        f << "CurOut_Amt";
        t << "金   额";
    }
    return make(head + unitWhere(c) + filter, f, t, 3);
}

// Every column is selected, and p2 only decides whether unit price and amount are listed. The
// discount caption comes from the settings, as does the goods part of the first one.
PickerSql ListQuoteHisSql(const QString& filter, const PickEnv& c)
{
    QStringList f{"Material_Name", "Client_Name", "Price_Date", "Price_No", "Out_Agio", "Price_Num"};
    QStringList t{c.goodsTitle + "名称", "客  户", "报价日期", "报价单号", c.agioTitle, "数量"};
    if (c.p2) {
        f << "UnitPrice" << "Sum_Amt";
        t << "单 价" << "金   额";
    }
    f << "Price_Name" << "oBizType_Name" << "ClientType_Name";
    t << "负责人" << "业务类型" << "客户类别";
    return make(QStringLiteral(" select * from V_aOutPrice") + unitWhere(c) + filter, f, t, 4);
}

// PickEnv is not used: no unit, right or approval setting applies, and only the filter narrows the
// list. The condition 1=1 gives the filter's leading and something to attach to.
PickerSql ListRepairHisSql(const QString& filter, const PickEnv&)
{
    return make(QStringLiteral(" select * from bCarSubFix where 1=1 ") + filter + QStringLiteral(" order by Fix_ID "),
                {"Fix_ID", "Fix_No", "CarCom_Name", "CarCom_Abbr", "Client_IDF", "SendCar_Man", "UpCar_Date",
                 "Car_Type", "Car_No", "Tel"},
                {"编号", "报修单号", "所在单位", "简码", "客户编号", "客 户", "报修日期", "车型", "车牌号", "联系电话"}, 4);
}

// Shows stock before counting, counted quantity and difference. There is no price among the
// columns, so no right is consulted.
PickerSql ListChkHisSql(const QString& filter, const PickEnv& c)
{
    return make(QStringLiteral(" select * from V_aCheck") + unitWhere(c) + filter + QStringLiteral(" order by StorePos_ID "),
                {"Material_Name", "StorePos_Name", "Chk_Date", "Chk_No", "Remain_Num", "Chk_Num", "Odd_Num", "Chk_Name"},
                {c.goodsTitle + "名称", "仓　库", "盘点日期", "盘点单号", "盘时库存", "盘点数量", "盈亏数量", "经手人"}, 4);
}

// One row for each document instead of each goods line: the view holds lines, and distinct folds
// those with equal header values. The store is one of these values, so a document with two lines
// in one store and one in another gives two rows. No unit condition is added, so the filter must
// supply one if it is wanted.
PickerSql PickInWareDocSql(const QString& filter, const PickEnv& c)
{
    return make(QStringLiteral(" select distinct iBillType_Name,In_Date,InWare_No,Invoice_No,SupplierCom_Name,In_Name,Chk_Man,Keep_Man,Acc_Man,Audit_Man,S_Seller,StorePos_Name,AmtMode_Name,InRemark from V_aAuditor where 1=1 ") +
                    filter + inAudit(c) + QStringLiteral(" order by InWare_No DESC "),
                {"iBillType_Name", "In_Date", "InWare_No", "Invoice_No", "SupplierCom_Name", "In_Name", "Chk_Man",
                 "Keep_Man", "Acc_Man", "Audit_Man", "S_Seller", "StorePos_Name", "AmtMode_Name", "InRemark"},
                {"单据种类", "入库日期", "入库单号", "票据号", "   供应商   ", "经手人", "质检员", "保管员", " 会计 ",
                 "审核人", "采购员", "仓库", "付款方式", " 备注 "},
                3);
}

// Writes the unit condition itself after 1=1 instead of calling unitWhere; the quoting is the
// same.
PickerSql PickMedicalRecordSql(const QString& filter, const PickEnv& c)
{
    return make(QStringLiteral(" select RecMedi_No,Recipe_No,wRecipe_No,IsFirst,Client_Name,Client_Abbr,Sex,Age,Post_Addr,Doctor_Name,See_Date from V_gRecHis where 1=1   and ComUnit_ID=") +
                    TSQLLang::forBackEnd(c.firebird).Quote(c.unit) + QStringLiteral(" ") + filter +
                    QStringLiteral(" order by RecMedi_No DESC "),
                {"RecMedi_No", "Recipe_No", "wRecipe_No", "IsFirst", "Client_Name", "Client_Abbr", "Sex", "Age",
                 "Post_Addr", "Doctor_Name", "See_Date"},
                {" 病历号 ", "中医处方号", "西医处方号", "初/复诊", " 姓名 ", "简码", "性别", "年龄", " 住址 ", " 医师 ",
                 "就诊日期"},
                6);
}

// searchCol counts from one: 4 is Car_No, the fourth field, and the rows are then sorted by plate.
// Other values sort by order number, so the sort suits the column being searched.
PickerSql PickCarFixSql(const QString& filter, int searchCol, const PickEnv&)
{
    return make(QStringLiteral(" select CurState,ClientType_Name,Fix_No,Car_No,Client_IDF,SendCar_Man,CarCom_Name,Tel,UpCar_Date,Work_Man,Car_Type,Car_Color from V_bCarFix where 1=1 ") +
                    filter + (searchCol == 4 ? QStringLiteral(" order by Car_No ") : QStringLiteral(" order by Fix_No ")),
                {"CurState", "ClientType_Name", "Fix_No", "Car_No", "Client_IDF", "SendCar_Man", "CarCom_Name", "Tel",
                 "UpCar_Date", "Work_Man", "Car_Type", "Car_Color"},
                {"状 态", "客户类别", "报修单号", "车牌号", "客户编号", "客  户", "所在单位", "联系电话", "报修日期",
                 "施工人员", "车型", "车颜色"},
                searchCol);
}

// The filter lands inside the inner select, so it may name columns of bCarFix but not
// ClientType_Name. Distinct covers all six inner columns: a plate brought in by two different
// people appears twice. The left join keeps plates whose type has no entry and leaves the type
// name null.
PickerSql PickCarNoSql(const QString& filter, const PickEnv& c)
{
    // The plates are made distinct on the order table alone and only then given their type's name
    // (the view joins three tables to every order: seconds over 100,000 orders).
    return make(QStringLiteral(" select v.Car_No,v.Car_Type,t.ClientType_Name,v.Client_IDF,v.SendCar_Man,v.CarCom_Name,"
                               "v.ClientType_ID from (select distinct Car_No,Car_Type,Client_IDF,SendCar_Man,CarCom_Name,"
                               "ClientType_ID from bCarFix") +
                    unitWhere(c) + QStringLiteral(" and Car_No<>'' ") + filter +
                    QStringLiteral(") v left join cClientType t on t.ClientType_ID=v.ClientType_ID order by v.Car_No "),
                {"Car_No", "Car_Type", "ClientType_Name", "Client_IDF", "SendCar_Man", "CarCom_Name", "ClientType_ID"},
                {"车牌号", "车 型", "客户类别", "客户编号", "客  户", "所在单位", "类别编号"}, 1);
}

// A fixed code table with no filter and no PickEnv, so the list is the same for each unit and
// operator.
PickerSql PickFixModeSql()
{
    PickerSql p = make(QStringLiteral(" select * from cFixMode where 1=1 order by FixMode_ID "),
                       {"FixMode_ID", "FixMode_Name"}, {"编号", "维修方式"}, 1);
    p.kind = QStringLiteral("cFixMode");
    // Besides this list, only the balance modes set ex in these builders.
    p.ex = true;
    return p;
}

// Built like PickFixModeSql on another table; the kind again equals the table name.
PickerSql PickBalanceModeSql()
{
    PickerSql p = make(QStringLiteral(" select * from cBalanceMode where 1=1 order by BalanceMode_ID "),
                       {"BalanceMode_ID", "BalanceMode_Name"}, {"编号", "结算方式"}, 1);
    p.kind = QStringLiteral("cBalanceMode");
    p.ex = true;
    return p;
}

// In this and the following openers, the filter becomes part of the statement while text goes only
// to ShowPicker. The environment is read anew on each call, so changed rights or settings take
// effect at the next opening.
PickedRow ListInDentHis(const QString& text, const QString& filter) { return ShowPicker(ListInDentHisSql(filter, CurrentPickEnv()), text); }
PickedRow ListInHis(const QString& text, const QString& filter) { return ShowPicker(ListInHisSql(filter, CurrentPickEnv()), text); }
PickedRow ListOutHis(const QString& text, const QString& filter) { return ShowPicker(ListOutHisSql(filter, CurrentPickEnv()), text); }
PickedRow ListSellPriceHis(const QString& text, const QString& filter) { return ShowPicker(ListSellPriceHisSql(filter, CurrentPickEnv()), text); }
PickedRow ListInPriceHis(const QString& text, const QString& filter) { return ShowPicker(ListInPriceHisSql(filter, CurrentPickEnv()), text); }
PickedRow ListServiceHis(const QString& text, const QString& filter) { return ShowPicker(ListServiceHisSql(filter, CurrentPickEnv()), text); }
PickedRow ListQuoteHis(const QString& text, const QString& filter) { return ShowPicker(ListQuoteHisSql(filter, CurrentPickEnv()), text); }
PickedRow ListRepairHis(const QString& text, const QString& filter) { return ShowPicker(ListRepairHisSql(filter, CurrentPickEnv()), text); }
PickedRow ListChkHis(const QString& text, const QString& filter) { return ShowPicker(ListChkHisSql(filter, CurrentPickEnv()), text); }
PickedRow PickInWareDoc(const QString& text, const QString& filter) { return ShowPicker(PickInWareDocSql(filter, CurrentPickEnv()), text); }
PickedRow PickMedicalRecord(const QString& text, const QString& filter) { return ShowPicker(PickMedicalRecordSql(filter, CurrentPickEnv()), text); }
// searchCol is passed to the builder, which uses it for the sort order and also stores it as the
// picker's search column.
PickedRow PickCarFix(const QString& text, const QString& filter, int searchCol) { return ShowPicker(PickCarFixSql(filter, searchCol, CurrentPickEnv()), text); }
PickedRow PickCarNo(const QString& text, const QString& filter) { return ShowPicker(PickCarNoSql(filter, CurrentPickEnv()), text); }
// This and the next opener take no filter, because their builders have no place for one.
PickedRow PickFixMode(const QString& text) { return ShowPicker(PickFixModeSql(), text); }
PickedRow PickBalanceMode(const QString& text) { return ShowPicker(PickBalanceModeSql(), text); }

} // namespace shared
