/*
 * Lists the stock and the reserved quantities of the current company unit, summed per goods name,
 * pattern and store position. Each list function takes a fresh PickEnv, has its builder compose
 * the grouped query and shows the result, in a picker or, for stock with viewHold on, in a grid
 * popup. The rights p1 and p2 decide whether an amount column is read at all.
 */
#include "shared/pickers/stocklists.h"

#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/pickers/gridpopup.h"

namespace shared {

// Picks one of four select and group pairs by viewHold and byBatch. With viewHold the grouping
// also uses StorePos_ID and Material_ID, which can change the rows: two goods of the same name and
// pattern in one position, with 5 and -5 remaining, add up to 0 and vanish without viewHold, but
// show as two rows with it.
PickerSql ListStockSql(const QString& filter, const PickEnv& c)
{
    QString head;
    QString group;
    const QString from = QStringLiteral(" from V_aAuditor  where 1=1  and ComUnit_ID=");
    if (!c.viewHold) {
        head = c.byBatch ? QStringLiteral(" select Batch_No,Create_Date,Valid_Date,Material_Name,Material_Pattern,StorePos_Name,sum(Remain_Num) as Remain_Num")
                         : QStringLiteral(" select Material_Name,Material_Pattern,StorePos_Name,sum(Remain_Num) as Remain_Num");
        if (c.p1)
            head += QStringLiteral(", sum(Remain_Amt) as Remain_Amt");
        // The parenthesis after having stays open here; the final ")<>0" of the statement closes
        // it.
        group = c.byBatch ? QStringLiteral(" group by Batch_No,Create_Date,Valid_Date,Material_Name,Material_Pattern,StorePos_Name having(")
                          : QStringLiteral(" group by Material_Name,Material_Pattern,StorePos_Name having(");
    } else if (c.byBatch) {
        // HoldNum is a constant 0 in this query, and the two ID columns are selected without being
        // named in p.fields.
        head = c.p1 ? QStringLiteral(" select Material_Name,Material_Pattern,StorePos_Name,sum(Remain_Num) as Remain_Num,sum(Remain_Amt) as Remain_Amt,Batch_No,Create_Date,Valid_Date, 0 as HoldNum,StorePos_ID,Material_ID")
                    : QStringLiteral(" select Material_Name,Material_Pattern,StorePos_Name,sum(Remain_Num) as Remain_Num,Batch_No,Create_Date,Valid_Date ,0 as HoldNum,StorePos_ID,Material_ID");
        group = QStringLiteral(" group by StorePos_ID,Material_ID,Batch_No,Create_Date,Valid_Date,Material_Name,Material_Pattern,StorePos_Name having(");
    } else {
        head = c.p1 ? QStringLiteral(" select Material_Name,Material_Pattern,StorePos_Name,sum(Remain_Num) as Remain_Num, sum(Remain_Amt) as Remain_Amt,0 as HoldNum,StorePos_ID,Material_ID")
                    : QStringLiteral(" select Material_Name,Material_Pattern,StorePos_Name,sum(Remain_Num) as Remain_Num ,0 as HoldNum,StorePos_ID,Material_ID");
        group = QStringLiteral(" group by StorePos_ID,Material_ID,Material_Name,Material_Pattern,StorePos_Name having(");
    }
    const TSQLLang lang = TSQLLang::forBackEnd(c.firebird);
    PickerSql p;
    // The filter and the audit term stand before the group by, so they choose single lots before
    // summing. The test is <>0, so negative stock is listed as well.
    p.sql = head + from + lang.Quote(c.unit) + QStringLiteral(" ") + filter +
            (c.needInAudit ? QStringLiteral(" and Audit_State='通过' ") : QString()) + group +
            lang.CastNumSql(QStringLiteral("sum(Remain_Num)")) + QStringLiteral(")<>0 ");
    p.fields = QStringList{"Material_Name", "Material_Pattern", "StorePos_Name", "Remain_Num"};
    p.captions = QStringList{c.goodsTitle + "名称", "规格型号", "仓　库", "库存数量"};
    // Has to follow the same p1 test as the select, or a field would be named that the query does
    // not return.
    if (c.p1) {
        p.fields << "Remain_Amt";
        p.captions << "库存金额";
    }
    if (c.byBatch) {
        p.fields << "Batch_No" << "Create_Date" << "Valid_Date";
        p.captions << "批 号" << "生产日期" << "有效期";
    }
    if (c.viewHold) {
        p.fields << "HoldNum";
        p.captions << "预留数量";
    }
    p.searchCol = 3;
    return p;
}

PickerSql ListHoldNumSql(const QString& filter, const PickEnv& c)
{
    const TSQLLang lang = TSQLLang::forBackEnd(c.firebird);
    PickerSql p;
    // What is still reserved is Hold_Num less OutH_Num: 10 held and 4 issued leave 6, worth 12 at
    // a retail price of 2. The parentheses around the two states keep the unit and filter terms in
    // force for both.
    p.sql = QStringLiteral(" select Material_Name,Material_Pattern,StorePos_Name,sum(Hold_Num-OutH_Num) as Hold_Num") +
            (c.p2 ? QStringLiteral(", sum((Hold_Num-OutH_Num)*Retail_Price) as Hold_Amt") : QString()) +
            QStringLiteral(" from V_aHold  where 1=1  and ComUnit_ID=") + lang.Quote(c.unit) +
            QStringLiteral(" ") + filter + QStringLiteral(" and ((Hold_State='未出库') or (Hold_State='部分出库'))  ") +
            QStringLiteral(" group by Material_Name,Material_Pattern,StorePos_Name having(") +
            lang.CastNumSql(QStringLiteral("sum(Hold_Num-OutH_Num)")) + QStringLiteral(")<>0 ");
    p.fields = QStringList{"Material_Name", "Material_Pattern", "StorePos_Name", "Hold_Num"};
    p.captions = QStringList{c.goodsTitle + "名称", "规格型号", "仓　库", "预留数量"};
    if (c.p2) {
        p.fields << "Hold_Amt";
        p.captions << "预留金额";
    }
    p.searchCol = 3;
    return p;
}

PickedRow ListStock(const QString& text, const QString& filter)
{
    // One PickEnv serves both the query and the choice of window, so the two agree on viewHold.
    const auto c = CurrentPickEnv();
    const PickerSql p = ListStockSql(filter, c);
    // The grid popup chooses nothing.
    if (c.viewHold) {
        ShowPopGrid(p.sql, p.fields, p.captions, int(p.fields.size()), p.searchCol, text);
        return PickedRow();
    }
    return ShowPicker(p, text);
}

PickedRow ListHoldNum(const QString& text, const QString& filter)
{
    return ShowPicker(ListHoldNumSql(filter, CurrentPickEnv()), text);
}

} // namespace shared
