#include "purchasing/indentsave.h"

#include <QVariant>

#include "core/globals.h"
#include "core/savebatch.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"

namespace purchasing {

namespace {

// P_AINDENT's arguments after ACT, COMUNIT_ID and LIST_NO: the line as the procedure stores it.
const QString kInDentCall = QStringLiteral(
    "P_AINDENT('A', ?, 0, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 0, ?, ?, ?)");

// Texts are stored as typed, an empty one as empty text rather than NULL.
QString inDentText(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }

QVariantList inDentCallValues(const InDentDraft& d, const InDentLine& l, const QVariant& number, double total)
{
    return {d.unit, d.deliverDate, inDentText(d.deliverAddr), number, d.supplierId, l.goodsId, l.num, l.price,
            inDentText(l.rowRemark), l.tax, InDentUnitPriceTax(l.price, l.tax), total, inDentText(d.handler), d.inputMan,
            d.inputDate, inDentText(d.remark), l.storeId.toInt(), d.docDate, inDentText(d.selfNo)};
}

// SQL Server: one line insert; rowNo is an expression (the grid row, or @RowNo).
QString msInDentInsert(const QString& rowNo)
{
    return QStringLiteral(" select @List_No=max(List_No)+1 from aIndent where ComUnit_ID=? "
                          " if (@List_No is NULL) select @List_No=1 "
                          " insert into aIndent(ComUnit_ID,List_No,Deliver_Date,Material_ID,RowNo,InDent_No,In_Num,"
                          "Unit_Price,Tax_Rate,UnitPrice_Tax,SupplierCom_ID,Deliver_Addr,Remark,Input_Man,Handle_Man,"
                          "Should_Amt,Input_Date,Row_Remark,Indent_State,InI_Num,StorePos_ID,InDent_Date,Self_No) "
                          " values(?,@List_No,?,?,")
           + rowNo + QStringLiteral(",?,?,?,?,?,?,?,?,?,?,?,?,?,'N',0,?,?,?)");
}

QVariantList msInDentValues(const InDentDraft& d, const InDentLine& l, const QVariant& number, double total)
{
    return {d.unit, d.unit, d.deliverDate, l.goodsId, number, l.num, l.price, l.tax, InDentUnitPriceTax(l.price, l.tax),
            d.supplierId, inDentText(d.deliverAddr), inDentText(d.remark), d.inputMan, inDentText(d.handler), total,
            d.inputDate, inDentText(l.rowRemark), l.storeId.toInt(), d.docDate, inDentText(d.selfNo)};
}

} // namespace

double InDentUnitPriceTax(double price, double tax)
{
    return TMVars::SafeStrToFloat(MVars->FormatAmtPlain(price * (1 + tax)));
}

SaveBatch InDentNewBatch(const InDentDraft& d)
{
    SaveBatch b;
    if (!SQLLang.firebird) {
        b.addNumber(DBVar->NewInDentNoSql(d.docDate));
        b.add(QStringLiteral(" declare @List_No int "));
    }
    bool first = true;
    for (const InDentLine& l : d.lines) {
        const double total = first ? d.total : 0.0;
        if (SQLLang.firebird) {
            if (first)
                b.addNumber(QStringLiteral("select RLTNO from ") + kInDentCall, inDentCallValues(d, l, QString(), total));
            else
                b.add(QStringLiteral("execute procedure ") + kInDentCall, inDentCallValues(d, l, SaveBatch::number(), total));
        } else {
            b.add(msInDentInsert(QString::number(l.row)), msInDentValues(d, l, SaveBatch::number(), total));
        }
        first = false;
    }
    return b;
}

void AddInDentState(SaveBatch& b, const QString& unit, const QString& number, double total)
{
    if (SQLLang.firebird) {
        b.add(QStringLiteral("execute procedure P_AINDENT_STATE('E', ?, ?, ?)"), {unit, number, total});
        return;
    }
    const QString c = QStringLiteral(" and ComUnit_ID=? and Indent_No=? ");
    const auto set = [&](const char* st) { return QStringLiteral("  update aIndent set Indent_State='") + QLatin1String(st)
                                                  + QStringLiteral("' where 1=1") + c; };
    b.add(QStringLiteral(" if not exists (select * from aAuditor where 1=1 ") + c + QStringLiteral(")") + set("N")
              + QStringLiteral(" else if exists (select * from aIndent where InI_Num<In_Num") + c + QStringLiteral(")") + set("G")
              + QStringLiteral(" else if exists (select * from aIndent where InI_Num>In_Num") + c + QStringLiteral(")") + set("L")
              + QStringLiteral(" else") + set("E"),
          {unit, number, unit, number, unit, number, unit, number, unit, number, unit, number, unit, number});
    b.add(QStringLiteral(" if (select sum(InI_Num) from aIndent where 1=1 ") + c + QStringLiteral(")=0") + set("N"),
          {unit, number, unit, number});
    b.add(QStringLiteral(" update aIndent set Should_Amt=? where RowNo=1 ") + c, {total, unit, number});
}

SaveBatch InDentModifyBatch(const InDentDraft& d)
{
    SaveBatch b;
    const bool newLines = std::any_of(d.lines.begin(), d.lines.end(), [](const InDentLine& l) { return l.lineKey.isEmpty(); });
    if (!SQLLang.firebird && newLines)
        b.add(QStringLiteral(" declare @RowNo int,@List_No int "));
    // Saved lines first: they carry a changed number, so that new lines count after them.
    for (const InDentLine& l : d.lines) {
        if (l.lineKey.isEmpty())
            continue;
        b.add(QStringLiteral(" update aIndent set Indent_No=?,Deliver_Date=?,Deliver_Addr=?,In_Num=?,Unit_Price=?,Row_Remark=?,"
                             "StorePos_ID=?,Tax_Rate=?,UnitPrice_Tax=?,SupplierCom_ID=?,Handle_Man=?,Remark=?,InDent_Date=?,"
                             "Self_No=? where List_No = ? and ComUnit_ID=? "),
              {d.number, d.deliverDate, inDentText(d.deliverAddr), l.num, l.price, inDentText(l.rowRemark), l.storeId.toInt(),
               l.tax, InDentUnitPriceTax(l.price, l.tax), d.supplierId, inDentText(d.handler), inDentText(d.remark),
               d.docDate, inDentText(d.selfNo),
               l.lineKey.toInt(), d.unit});
    }
    for (const InDentLine& l : d.lines) {
        if (!l.lineKey.isEmpty())
            continue;
        if (SQLLang.firebird) {
            b.add(QStringLiteral("execute procedure ") + kInDentCall, inDentCallValues(d, l, d.number, 0.0));
        } else {
            b.add(QStringLiteral(" select @RowNo=max(RowNo)+1 from aIndent where ComUnit_ID=? and Indent_No=? "
                                 " if (@RowNo is NULL) select @RowNo=1 "),
                  {d.unit, d.number});
            b.add(msInDentInsert(QStringLiteral("@RowNo")), msInDentValues(d, l, d.number, 0.0));
        }
    }
    AddInDentState(b, d.unit, d.number, d.total);
    return b;
}

SaveBatch InDentLineDeleteBatch(const QString& unit, const QString& number, const QString& lineKey, double total)
{
    SaveBatch b;
    b.add(QStringLiteral("delete from aIndent where List_No = ? and ComUnit_ID=? "), {lineKey.toInt(), unit});
    AddInDentState(b, unit, number, total);
    return b;
}

QString InDentNumberRefusal(const InDentDraft& d)
{
    if (d.number.size() > d.loadedNo.size())
        return QStringLiteral("采购订单号不能大于") + QString::number(d.loadedNo.size()) + QStringLiteral("位！");
    if (d.number != d.loadedNo) {
        QString n;
        if (!MVars->GetSqlValue(QStringLiteral("select count(*) from aIndent where ComUnit_ID =? and Indent_No=?"),
                                {d.unit, d.number}, n))
            return QStringLiteral("此采购订单号已存在！");
        if (n.toInt() > 0)
            return QStringLiteral("此采购订单号已存在！");
    }
    return {};
}

QString SaveNewInDent(const InDentDraft& draft)
{
    QString no;
    if (draft.lines.isEmpty() || !MVars->ExecSaveBatch(InDentNewBatch(draft), &no))
        return {};
    return no.trimmed();
}

bool SaveModifiedInDent(const InDentDraft& draft) { return MVars->ExecSaveBatch(InDentModifyBatch(draft)); }

} // namespace purchasing
