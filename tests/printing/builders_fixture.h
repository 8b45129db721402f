#pragma once
// The print builders over a full-schema database (the print dialog's fixture, builders run for
// real): supplier "S1" 华东医药, goods G1..G9 with unit "盒", client "C1", stock-in and sales-out
// documents written line by line, stocktakes; the "直接打印 F4" printer writes a PDF file.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>

#include "core/coderesult.h"
#include "core/prninfor.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "printdialog_fixture.h"
#include "printing/builders/builderframe.h"
#include "printing/builders/tqrout_f.h"
#include "printing/builders/trpt_fh2_f.h"
#include "printing/builders/trpt_fh_f.h"
#include "printing/engine/outputs.h"
#include "printing/preview/tpreview_f.h"
#include "support/printwindows.h"
#include "support/salesouts.h"

class BuilderTest : public PrintDialogTest {
protected:
    explicit BuilderTest(const QString& edition = QStringLiteral("pradomi")) : PrintDialogTest(edition) {}

    void SetUp() override
    {
        PrintDialogTest::SetUp();
        printing::SetBuilderRecorder(nullptr);
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.PrnSelfDefNo = QStringLiteral("N");
        SysPara.ChkListHideCN0 = QStringLiteral("N");
        SysPara.ListByBatNo = QStringLiteral("Y");
        SysPara.ChkValidDate = QStringLiteral("Y");
        SysPara.ChkCostPrice = QStringLiteral("Y");
        SysPara.ChkRetailPrice = QStringLiteral("Y");
        SysPara.ViewPreRetailPrice = QStringLiteral("N");
        SysPara.ViewSeller = QStringLiteral("N");
        PrnInfor = TPrnInfor();
        TDBVarUnit::DirectPrint = false;
        write({"insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
               "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, linkMan_Name, Tel, Post_Addr) "
               "values ('01', 'S1', '华东医药', '王五', '0571-1234', '杭州文三路')",
               "insert into aClient (ComUnit_ID, Client_ID, Client_Name, Tel, Receive_Man) values ('01', 'C1', '仁和药房', "
               "'0571-5555', '李四')",
               "update cComUnit set Tel='0571-9999', Post_Addr='杭州延安路' where ComUnit_ID='01'"});
        QStringList goods;
        for (int i = 1; i <= 9; ++i)
            goods << QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Retail_Price, "
                                    "Cost_Price, SelfDef_No, Material_Pattern, Create_Addr) values ('M%1', '商品%1', '01', 'Y', "
                                    "%2, 2, 'ZD%1', '规格%1', '产地%1')")
                         .arg(i).arg(10 + i);
        write(goods);
        printing::DirectPrinter().setOutputFormat(QPrinter::PdfFormat);
        printing::DirectPrinter().setOutputFileName(pdfFile());
    }

    void TearDown() override
    {
        closePreviews();
        TDBVarUnit::DirectPrint = false;
        PrnInfor = TPrnInfor();
        PrintDialogTest::TearDown();
    }

    QString pdfFile() const { return tmp.filePath(QStringLiteral("direct.pdf")); }

    // Stock-in lines of a document, List_No descending by goods so the order shows.
    void stockInDoc(const QString& no, int lines, int firstListNo = 100, double price = 2.5)
    {
        QStringList sql;
        for (int i = 0; i < lines; ++i)
            sql << QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, In_Num, Out_Num, "
                                  "Unit_Price, StorePos_ID, iBillType_ID, Audit_State, Supplier_Com, Row_Remark, Pre_JobPrice, "
                                  "Pre_RetailPrice, Batch_No, Valid_Date) values ('01', %1, '%2', '2026-12-14', 'M%3', %4, 0, "
                                  "%5, 1, 1, 'V', 'S1', '备注%4', 8, 9, 'B%4', '2028-01-01')")
                       .arg(firstListNo + i).arg(QString(no).replace(QLatin1Char('\''), QStringLiteral("''"))).arg(i % 9 + 1).arg(i + 1).arg(price);
        write(sql);
    }

    // Sales-out lines: goods, quantity, price, business type.
    struct OutLine {
        const char* goods;
        double num;
        double price;
        int biz = 2;
    };
    void salesOutDoc(const QString& no, const QList<OutLine>& lines, int firstOrder = 500)
    {
        QStringList sql;
        int row = 1;
        for (const OutLine& l : lines)
            sql << QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                                  "PerOut_Num, Out_UnitPrice, Retail_Price, oBillType_ID, oBizType_ID, OStorePos_ID, "
                                  "Client_ID2, Client_Name, Invoice_No, Car_Type, Car_No, Fix_No) values ('01', %1, '%2', %3, "
                                  "'2026-12-14', '%4', %5, %6, 15, 1, %7, 1, 'C1', '仁和药房', 'FP01', '轿车', '浙A1', 'WX1')")
                       .arg(firstOrder + row).arg(no).arg(row).arg(QLatin1String(l.goods)).arg(l.num).arg(l.price).arg(l.biz),
                ++row;
        write(sql);
    }

    static printing::PrintChoices choices(const QString& type = QStringLiteral("入库单"))
    {
        printing::PrintChoices c;
        c.eType = type;
        c.eTitleIn = QStringLiteral("入库清单");
        c.eTitleOut = QStringLiteral("销售清单");
        c.eRptMan = QStringLiteral("张三");
        c.eReport_Head = QStringLiteral("本店总部");
        c.eService_Tel = QStringLiteral("0571-8888");
        c.cbMaxPrnRow = true;
        c.eRowCount_Max = QStringLiteral("17");
        return c;
    }

    // A sales-out print in rows-per-page mode, or in paper-saving mode.
    static printing::PrintChoices pagedBill(int rows = 17, bool lessPaper = false)
    {
        printing::PrintChoices c = choices(QStringLiteral("出库单"));
        c.eRowCount_Max = QString::number(rows);
        c.cbMaxPrnRow = !lessPaper;
        c.cbLessPaper = lessPaper;
        return c;
    }

    static QList<printing::TPreview_F*> previews() { return ShownPreviews(); }
    static void closePreviews() { CloseShownPreviews(); }
    // The pages of the last print's layout.
    static const printing::TPreparedPages& pages() { return printing::LastLayout()->Report.Pages(); }
    static double lengthMm() { return printing::LastLayout()->Report.Def.Page.LengthMm; }
    // Texts of an item on every page, pages joined by "|".
    static QString onPages(const QString& item)
    {
        QStringList all;
        for (int i = 1; i <= pages().count(); ++i)
            all << pages().texts(i, item).join(QLatin1Char(','));
        return all.join(QLatin1Char('|'));
    }
    static const printing::TDrawOp* op(int page, const QString& name)
    {
        for (const printing::TDrawOp& o : pages().Pages.at(page - 1).Ops)
            if (o.Name == name)
                return &o;
        return nullptr;
    }

    // Page 1 of the last layout as a 96 dpi picture, in a folder kept after the run (to be looked
    // at): <temp>/pradomi-printouts/<name>.png. The file written.
    static QString writePng(const QString& name)
    {
        const QString dir = QDir::temp().filePath(QStringLiteral("pradomi-printouts"));
        QDir().mkpath(dir);
        const QString file = QDir(dir).filePath(name + QStringLiteral(".png"));
        QString error;
        EXPECT_TRUE(printing::writePng(pages(), 1, file, error, 96)) << qPrintable(error);
        return file;
    }

    // Sales-out lines on goods M1.. (quantity i, price 2), each with its own batch P<row>.
    void outDoc(const QString& no, int lines)
    {
        QList<OutLine> l;
        static const char* goods[] = {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9"};
        for (int i = 0; i < lines; ++i)
            l.append({goods[i % 9], double(i + 1), 2.0});
        salesOutDoc(no, l);
        QStringList sql;
        for (int row = 1; row <= lines; ++row)
            sql << QStringLiteral("update aOutMemo set Batch_No='P%1' where OutBase_No='%2' and RowNo=%1").arg(row).arg(no);
        write(sql);
    }
    // The font size of an item's line-th drawing on a page (0: none).
    static double fontOf(int page, const QString& name, int line)
    {
        int i = 0;
        for (const printing::TDrawOp& o : pages().Pages.at(page - 1).Ops)
            if (o.Name == name && i++ == line)
                return o.Size;
        return 0;
    }

    // The text of a page of the "直接打印 F4" PDF as pdftotext reads it, blanks removed.
    QString pdfPageText(int page) const
    {
        QProcess text;
        const QString n = QString::number(page);
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdfFile(), QStringLiteral("-")});
        EXPECT_TRUE(text.waitForFinished(30000));
        return QString::fromUtf8(text.readAllStandardOutput()).remove(QLatin1Char(' '));
    }

    // The main road's sales-out, saved through the sales-out procedure: 35 goods (药品0..34, 0.25g,
    // 白云山制药, 国药准字H2000000n, Pack_Num 12 on every third), a second line of the first goods
    // (one goods, price and batch: merged) and a service line: 35 printable rows. Its number, or
    // empty when a save failed.
    QString savedSalesOut()
    {
        if (!salesouts::installProcs())
            return {};
        QStringList sql;
        for (int g = 0; g < 35; ++g)
            sql << QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Gen_Name, "
                                  "Material_Pattern, Create_Addr, Authorize_No, Pack_Num) values ('%1', '药品%2', '01', 'Y', "
                                  "'通用%2', '0.25g', '白云山制药', '国药准字H%3', %4)")
                       .arg(salesouts::goodsCode(g)).arg(g).arg(20000000 + g).arg(g % 3 == 0 ? 12 : 0);
        sql << QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag) values ('FW001', "
                              "'送货服务', '01', 'Y')");
        write(sql);
        if (!salesouts::fillLots(35, 1, 1000))
            return {};
        write({"update aAuditor set Valid_Date='2028-06-30' where InWare_No='RK0000'",
               "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, Out_Num, Back_Num, "
               "Unit_Price, StorePos_ID, Batch_No, iBillType_ID, Audit_State, Out_Date, Should_Amt, Real_Amt) values ('01', 900, "
               "'RK0900', 900, '2008-01-01', 'FW001', 100, 0, 0, 3.5, 1, 'F1', 1, 'V', '1900-01-01', 0, 0)"});
        QStringList goods;
        QList<double> qtys;
        for (int g = 0; g < 35; ++g) {
            goods << salesouts::goodsCode(g);
            qtys << (g == 0 ? 30 : g % 4 + 1);
        }
        goods << salesouts::goodsCode(0) << QStringLiteral("FW001");  // the pair (one goods, price and batch), a service
        qtys << 6 << 1;
        if (!TMVarsSql::ExecSqlGetNo(salesouts::documentBatch(goods, qtys)))
            return {};
        return CodeResult.crNewNo;
    }

    // The repair print's order on a keltrix database, saved through the repair-order procedures:
    // number `no` of client type K1 "轿车客户" (K2 "大车客户" with truck), accessories "1010", car
    // 浙A12345 (轿车), 12,000 km, received 2026-12-14 09:05; three service lines (FW101 更换机油 300,
    // FW102 四轮定位 450.5, FW103 钣金喷漆 500 consigned): fees 1,250.5 in all. False when a save
    // failed.
    bool savedRepairOrder(const QString& no = QStringLiteral("WX0001"), bool truck = false)
    {
        const QString error = sqlrows::write(db, {
            "update or insert into cClientType (ClientType_ID, ClientType_Name) values ('K1', '轿车客户') matching (ClientType_ID)",
            "update or insert into cClientType (ClientType_ID, ClientType_Name) values ('K2', '大车客户') matching (ClientType_ID)",
            "update or insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('FW101', '更换机油', 'Y') matching (Material_ID)",
            "update or insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('FW102', '四轮定位', 'Y') matching (Material_ID)",
            "update or insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('FW103', '钣金喷漆', 'Y') matching (Material_ID)",
            "update cComUnit set Fax='0571-7777', Web_Addr='www.keltrix.cn', E_Mail='fix@keltrix.cn' where ComUnit_ID='01'"});
        EXPECT_EQ(error, QString());
        if (!error.isEmpty())
            return false;
        QStringList sql = {QStringLiteral(
            "execute procedure P_BCARFIX('A', '01', 0, '%1', 'C1', '张车主', '顺达运输公司', 'SD', '王师傅', '轿车', '浙A12345', "
            "'0571-6666', '13900001111', '杭州文一路', '白', '2026-12-20', '更换机油、四轮定位、钣金喷漆', '小李', '老赵', "
            "'2026-12-14', 'ADMIN', '2026-12-14 09:05:00', '下午取车', 12000, '刘派工', '陈师傅', 'R', 1, '%2', 'EN001', "
            "'VIN0001', '半箱', '2026-12-14', '2026-12-28', '1010', '左前门划痕', 'N', 'N2026001', 'N')")
                               .arg(no, truck ? QStringLiteral("K2") : QStringLiteral("K1"))};
        const QString line = QStringLiteral("execute procedure P_bCarSubFix('01', '%1', -1, %2, '3个月')");
        sql << line.arg(no, QStringLiteral("'FW101', '放油换滤芯', '陈师傅', '当天', 'N', 300"))
            << line.arg(no, QStringLiteral("'FW102', '调整前束', '刘师傅', '', 'N', 450.5"))
            << line.arg(no, QStringLiteral("'FW103', '左前门补漆', '外协厂', '三天', 'Y', 500"));
        const QString saved = sqlrows::write(db, sql);
        EXPECT_EQ(saved, QString());
        return saved.isEmpty();
    }

    QTemporaryDir tmp;
};
