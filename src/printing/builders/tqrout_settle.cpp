// Settlement 样式一: the grouped settlement lines (or the sales-out lines when the settlement has
// none) on QuickRepBan, the repair fee shown apart and counted in the grand total.
#include <QDateTime>
#include <QStringList>

#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "printing/builders/settlesums.h"
#include "printing/builders/tqrout_f.h"
#include "printing/engine/layoutrules.h"

namespace printing {

namespace {

// Bound as the third value of both list queries, where it keeps these lines out by exact name. The
// heading of lFixFee is a separate literal, so changing this text does not change the printed
// label.
const QString kRepairFee = QStringLiteral("维修费");

// The list of one source: grouped so that lines of the same goods, price, unit, pattern and remark
// print once, in the order of their first line; repair-fee lines and zero quantities left out.
QString settleListSql(bool fromSettlement, const QString& rebate)
{
    // Both branches return the same column names and take the same three values in the same order:
    // number, company, repair-fee name. That lets the layout print either source unchanged. Two
    // lines of 2 and 3 pieces at 10.00, alike in all grouped columns, become one row with quantity
    // 5 and amount 50.00. A differing remark or price keeps them apart.
    if (fromSettlement)
        return QStringLiteral(" select min(RowNo) as RowNo,Material_ID,Material_Name,sum(Settle_Num) as PerOut_Num,"
                              "UnitPrice as Out_UnitPrice,MaterialUnit_Name,Material_Pattern,"
                              "sum(Settle_Num*UnitPrice) as CurOut_Amt,Row_Remark as OutRemark,Settle_No as OutBase_No "
                              "from V_bSettle where 1=1 and Settle_No=? and ComUnit_ID=? and Material_Name<>? "
                              "and Settle_Num<>0 ") +
               rebate +
               QStringLiteral(" group by Material_ID,Material_Name,UnitPrice,MaterialUnit_Name,Material_Pattern,"
                              "Row_Remark,Settle_No order by min(RowNo) ");
    return QStringLiteral(" select min(RowNo) as RowNo,Material_ID,Material_Name,sum(PerOut_Num) as PerOut_Num,"
                          "Out_UnitPrice,MaterialUnit_Name,Material_Pattern,sum(PerOut_Num*Out_UnitPrice) as CurOut_Amt,"
                          "OutRemark,OutBase_No from V_aOutMemo where 1=1 and OutBase_No=? and ComUnit_ID=? "
                          "and Material_Name<>? and PerOut_Num<>0 ") +
           rebate +
           QStringLiteral(" group by Material_ID,Material_Name,Out_UnitPrice,MaterialUnit_Name,Material_Pattern,"
                          "OutRemark,OutBase_No order by min(RowNo) ");
}

// A sum of the source the list came from (the repair fee or the grand total), 0 when NULL.
double settleSum(bool fromSettlement, const QString& no, const QString& condition)
{
    // The condition is appended as text after two placeholders, so it must start with its own
    // "and" and contain no placeholder, since only the number and the company are bound.
    const QString head = fromSettlement
                             ? QStringLiteral("select sum(Settle_Num*UnitPrice) from V_bSettle where Settle_No=? and ComUnit_ID=? ")
                             : QStringLiteral("select sum(PerOut_Num*Out_UnitPrice) from V_aOutMemo where OutBase_No=? and ComUnit_ID=? ");
    return TMVarsFormat::SafeStrToFloat(SideLookup(head + condition, {no, TDBVarUnit::CurComUnit_ID}).value(0));
}

// The first row of a side statement as rows (dates kept as dates); empty on none.
TDataRows sideRows(const QString& sql, const QVariantList& values)
{
    TDataRows rows;
    // The result of ReadRows is not passed on, so callers test count() before they read row 0.
    ReadRows(sql, values, rows);
    return rows;
}

QString dateText(const QVariant& v, const char* format)
{
    // An invalid or null date gives an empty text, which the caller uses to choose its fallback.
    const QDateTime t = v.toDateTime();
    return t.isValid() ? t.toString(QString::fromLatin1(format)) : QString();
}

} // namespace

void PrintSettleStyle1(const PrintChoices& c, const QString&, const QString& no)
{
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // Worked out once and appended to the list, its fallback, the repair fee and the grand total,
    // so that all four cover the same lines. Leaving it out of one would make the printed figures
    // disagree.
    const QString rebate = SettleRebateFilter(c);
    TBuilderRow row;
    row.Builder = QStringLiteral("TDBVar.PrintSettleStyle1");
    row.Right = QStringLiteral("B5");
    row.Layout = &QuickRepBanLayout;
    row.OwnSql = settleListSql(true, rebate);
    row.OwnValues = {no, unit, kRepairFee};
    // The fallback to the sales-out lines sits in Special, so the rule chosen here has to let an
    // empty settlement list get that far.
    row.Empty = TEmptyRule::E0;
    row.TitleLabel = QStringLiteral("lTitle2");
    row.BrandLabel = QStringLiteral("lWWW1");
    row.Prepare = true;
    row.Output = TOutputRule::O1;
    row.PaperCode = QStringLiteral("A4");
    // Runs on rows already read by OwnSql, since its first decision is their count. The captures
    // are copies, so the function does not depend on the locals of PrintSettleStyle1.
    row.Special = [rebate, no, unit](TLayoutPrint& p) {
        TQROut_F& form = TQROut_F::Create(p);
        // The settlement's lines, or the sales-out's when it has none.
        bool fromSettlement = p.Rows.count() > 0;
        // A settlement whose lines are all filtered out also counts as having none. The flag stays
        // false after the refill, so both sums below read the same view as the printed lines. If
        // the read returns false, the builder stops before any label is set.
        if (!fromSettlement) {
            if (!ReadRows(settleListSql(false, rebate), {no, unit, kRepairFee}, p.Rows))
                return false;
        }
        p.setText(QStringLiteral("lFixFee"),
                  QStringLiteral("维修费：") + TMVarsFormat::FormatAmt(settleSum(fromSettlement, no, SettleServiceTest(true) + rebate)));
        // Only the rebate filter applies here, so the repair fee is included although the list
        // omits it. With goods of 300 and a fee of 80, the rows add up to 300, lFixFee shows 80
        // and this total is 380.
        form.BanTotalAmt = settleSum(fromSettlement, no, rebate);

        // The settlement number is looked up as OutBase_No, so both documents share one number.
        // The view can return several lines; only row 0 is used, and without a row the labels
        // print with their heading alone.
        const TDataRows head = sideRows(QStringLiteral("select Client_Name,Tel,ClientType_ID,Settle_Date as PerOut_Date,Out_Tax,Fix_No "
                                                       "from V_aOutMemo where OutBase_No=? and ComUnit_ID=?"),
                                        {no, unit});
        auto headText = [&head](const char* f) { return head.count() ? FieldText(head, 0, QString::fromLatin1(f)) : QString(); };
        p.setText(QStringLiteral("lClient_Name2"), QStringLiteral("客户名称：") + headText("Client_Name"));
        const double tax = head.count() ? head.number(0, QStringLiteral("Out_Tax")) : 0;
        // Without a positive rate the label is not touched and keeps the text the layout gave it.
        if (tax > 0)
            p.setText(QStringLiteral("lOut_Tax"), QStringLiteral("税率：") + TMVarsFormat::FormatNum(tax) + QStringLiteral("%"));
        // The client's own number comes first, then the one in bCarFix under the Fix_No of the
        // same row. With cbNoneClientTel set neither is used and only the heading prints.
        QString tel;
        if (!p.Choices.cbNoneClientTel) {
            tel = headText("Tel");
            if (tel.isEmpty())
                tel = SideLookup(QStringLiteral("select Tel from bCarFix where ComUnit_ID=? and Fix_No=?"), {unit, headText("Fix_No")})
                          .value(0)
                          .trimmed();
        }
        p.setText(QStringLiteral("lTel2"), QStringLiteral("联系电话：") + tel);
        // The value is Settle_Date, renamed PerOut_Date in the head query.
        p.setText(QStringLiteral("lPerOut_Date2"), QStringLiteral("维修日期：") + headText("PerOut_Date"));
        // Read from the list itself, where both queries supply OutBase_No, so this has to come
        // after the fallback has refilled the rows.
        p.setText(QStringLiteral("lOutBase_No2"), QStringLiteral("结算单号：") + p.text(QStringLiteral("OutBase_No")));

        // The company is bound before the number here, the reverse of the head query; the values
        // must follow the placeholders of each statement.
        const TDataRows car = sideRows(
            QStringLiteral("select Car_Type,Car_No,Car_KM,Settle_Date from aOutMemo where ComUnit_ID=? and OutBase_No=?"), {unit, no});
        auto carText = [&car](const char* f) { return car.count() ? FieldText(car, 0, QString::fromLatin1(f)) : QString(); };
        p.setText(QStringLiteral("lCar_Type"), QStringLiteral("车    型：") + carText("Car_Type"));
        p.setText(QStringLiteral("lCar_No"), QStringLiteral("车牌照号：") + carText("Car_No"));
        p.setText(QStringLiteral("lCar_KM"), QStringLiteral("行驶里程：") +
                                                 TMVarsFormat::FormatNum(car.count() ? car.number(0, QStringLiteral("Car_KM")) : 0) +
                                                 QStringLiteral("KM"));
        const QString day = car.count() ? dateText(car.value(0, QStringLiteral("Settle_Date")), "yyyy-MM-dd") : QString();

        const TDataRows sign = sideRows(QStringLiteral("select Settle_SignMan,Input_Date,Settle_Remark from bSettle "
                                                       "where ComUnit_ID=? and Settle_No=? and RowNo=1"),
                                        {unit, no});
        auto signText = [&sign](const char* f) { return sign.count() ? FieldText(sign, 0, QString::fromLatin1(f)) : QString(); };
        p.setText(QStringLiteral("lSettle_SignMan"), QStringLiteral("制单：") + signText("Settle_SignMan"));
        // Issue and settlement kept apart: the settlement's own remark; else the list's first remark.
        const QString remark = SysPara.Store_Fix == QLatin1String("Y") ? signText("Settle_Remark") : p.text(QStringLiteral("OutRemark"));
        p.setText(QStringLiteral("lSettle_Remark"), QStringLiteral("说明：") + remark);
        const QString time = sign.count() ? dateText(sign.value(0, QStringLiteral("Input_Date")), "HH:mm") : QString();
        // Date and time come from different tables: the day from aOutMemo.Settle_Date, the time
        // from bSettle.Input_Date. For example, 2024-03-05 and an input at 14:30 print as
        // "2024-03-05 14:30"; without a valid input time the day is followed by 00:00.
        p.setText(QStringLiteral("lSettle_Date"), QStringLiteral("结算时间：") + day + QStringLiteral(" ") +
                                                       (time.isEmpty() ? QStringLiteral("00:00") : time));

        // The values are read by position: 0 is the address, 1 the mobile and 2 the telephone.
        // Reordering the columns would swap the labels below.
        const QStringList own = SideLookup(QStringLiteral("select Post_Addr,Mobile,Tel from cComUnit where ComUnit_ID=?"), {unit});
        p.setText(QStringLiteral("lPost_Addr"), QStringLiteral("地址：") + own.value(0));
        p.setText(QStringLiteral("lService_Tel2"), QStringLiteral("电话：") + own.value(2));
        p.setText(QStringLiteral("lMobile"), QStringLiteral("手机：") + own.value(1));

        p.setText(QStringLiteral("lTitle2"), TDBVarUnit::CurComUnit_Name + QStringLiteral("结算清单"));
        if (TReportItem* tail = p.Report.item(QStringLiteral("lTail")))
            tail->Text = p.Choices.eTail;
        // Called last, once the rows are final and BanTotalAmt is set, because the handlers print
        // that total.
        form.BindQuickRepBan();
        return true;
    };
    row.Length = [](TLayoutPrint& p) {
        TReport& r = p.Report;
        // Only linked pages get their length from the bands, and only then does QRBand10 become a
        // summary band. Otherwise the length and the band kinds stay as the layout defines them.
        if (p.Choices.cbLinkPage) {
            BandDrivenLength(p, QStringLiteral("QRBand9"), {QStringLiteral("QRBand6"), QStringLiteral("QRBand10")}, [](int) { return 0; });
            if (TReportBand* foot = r.band(QStringLiteral("QRBand10")))
                foot->Kind = BandKind::Summary;
        }
        // Custom paper keeps the page's length and width (the A4 page stays 210 x 297 mm).
        r.Page().PaperSize = paper::Custom;
        return true;
    };
    // The base query is passed empty because the row brings its own statement and values.
    RunBuilder(row, c, QString(), no);
}

} // namespace printing
