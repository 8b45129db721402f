#pragma once
// A repair settlement on a keltrix database: repair order WX0001 (大众帕萨特 浙A12345), settlement
// JS0001 written line by line through P_bSettle (3 labour lines with hours: 350.50 in all; 5 parts
// lines: 13 pieces, 812.00) and, under the same number, its sales-out (the same 8 lines, Fix_No,
// Work_Man, Settle_Date, OShould_Amt 1162.50, OReal_Amt 1100.00 and Out_Tax 13 on every row).

#include <QDateTime>
#include <QSqlQuery>

#include "builders_fixture.h"

class SettleTest : public BuilderTest {
protected:
    SettleTest() : BuilderTest(QStringLiteral("keltrix")) {}

    void SetUp() override
    {
        BuilderTest::SetUp();
        ASSERT_TRUE(installSettleProcs());
        write({"insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('FW101', '更换机油', '01', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('FW102', '刹车检修', '01', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('FW103', '四轮定位', '01', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('FW109', '客户返利', '01', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('PJ01', '机油滤清器', '01', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('PJ02', '全合成机油', '01', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('PJ03', '刹车片', '01', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('PJ04', '雨刮片', '01', 'Y')",
               "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('PJ05', '火花塞', '01', 'Y')",
               "update cComUnit set Fax='0571-7777', Web_Addr='www.keltrix.cn', E_Mail='fix@keltrix.cn' where ComUnit_ID='01'",
               "insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, GetCar_Man, Car_Type, Car_No, Tel, Car_Color, GetCar_Date, "
               "GoCar_Date, Car_KM, FixYear_No, Work_Man) values ('01', 1, 'WX0001', '赵先生', '大众帕萨特', '浙A12345', "
               "'13900001111', '黑色', '2026-12-15', '2026-12-14', 12000, 'N2026-018', '李师傅')"});
    }

    struct SettleLine {
        const char* goods;
        double num;
        double price;
        double hours = 0;  // a labour line has hours
    };
    static QList<SettleLine> labourLines() { return {{"FW101", 1, 80, 2}, {"FW102", 1, 120.5, 1.5}, {"FW103", 1, 150, 1}}; }
    static QList<SettleLine> partsLines()
    {
        return {{"PJ01", 2, 35}, {"PJ02", 4, 68}, {"PJ03", 1, 260}, {"PJ04", 2, 45}, {"PJ05", 4, 30}};
    }

    // The settlement's procedures (and the receivable's, which it calls), once per database.
    static bool installSettleProcs() { return salesouts::installProcs({QStringLiteral("P_aShouldGet"), QStringLiteral("P_bSettle")}); }

    // Settlement lines through P_bSettle (the first carrying signer, time and remark; remark also on
    // the last labour line), then the sales-out rows of the same lines (none when outLines is false).
    void settleDoc(const QString& no, const QList<SettleLine>& lines, const QString& remark = QString(), bool outLines = true,
                   double tax = 13, double should = 1162.5, double real = 1100)
    {
        int row = 1;
        for (const SettleLine& l : lines) {
            QSqlQuery q(TMVarsSql::Connection());
            q.prepare(QStringLiteral("execute procedure P_bSettle('A', '01', ?, ?, ?, ?, ?, '', 'ADMIN', ?, 0, ?, 0, 100, ?, "
                                     "'李师傅', 100, 'C1', 1, ?, ?, '', '', 'WX0001', '大众帕萨特', '浙A12345', 12000, '李师傅', "
                                     "'2026-12-15', 1, ?, ?)"));
            for (const QVariant& v : QVariantList{no, row, QString::fromLatin1(l.goods), l.num, l.price,
                                                  QDateTime(QDate(2026, 12, 15), QTime(14, 30)), 500 + row, l.hours,
                                                  row == 1 ? QStringLiteral("王会计") : QString(), remark, should, real})
                q.addBindValue(v);
            EXPECT_TRUE(q.exec()) << qPrintable(q.lastError().text());
            ++row;
        }
        if (outLines)
            outDoc(no, lines, tax, should, real);
    }
    void outDoc(const QString& no, const QList<SettleLine>& lines, double tax = 13, double should = 1162.5, double real = 1100,
                const QString& remark = QString())
    {
        QStringList sql;
        int row = 1;
        for (const SettleLine& l : lines)
            sql << QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                                  "PerOut_Num, Out_UnitPrice, Retail_Price, oBillType_ID, oBizType_ID, OStorePos_ID, Client_ID2, "
                                  "Client_Name, Car_Type, Car_No, Car_KM, Fix_No, Work_Man, Settle_Date, OShould_Amt, OReal_Amt, "
                                  "Out_Tax, OutRemark) values ('01', %1, '%2', %3, '2026-12-15', '%4', %5, %6, %6, 1, 2, 1, 'C1', "
                                  "' 仁和车队 ', '大众帕萨特', '浙A12345', 12000, 'WX0001', '李师傅', '2026-12-15', %7, %8, %9, '%10')")
                       .arg(800 + row).arg(no).arg(row).arg(QLatin1String(l.goods)).arg(l.num).arg(l.price).arg(should).arg(real)
                       .arg(tax).arg(remark),
                ++row;
        write(sql);
    }
    // The main road's settlement JS0001: labour, parts, a remark on every line.
    void mainSettlement(const QString& remark = QStringLiteral("下次保养：15000KM"))
    {
        settleDoc(QStringLiteral("JS0001"), labourLines() + partsLines(), remark);
    }

    static printing::PrintChoices settleChoices(const QString& style)
    {
        printing::PrintChoices c = choices(QStringLiteral("结算单"));
        c.Style = style;
        c.eTitleSettle = QStringLiteral("结算单");
        c.eTail = QStringLiteral("谢谢惠顾");
        return c;
    }
};
