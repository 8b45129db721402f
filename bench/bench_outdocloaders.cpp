// 从入库单导入 on a sales-out window: a 200-line stock-in document loaded into the grid (catalogue
// prices, the sale price rule with the client's last sale price, the line's store, its stock and
// held quantity), over 800 lots of 200 goods and 200,000 sales lines. Goal: under 1 s.
#include "benchsupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/operator.h"
#include "core/tmain_f.h"
#include "core/tsyspara.h"
#include "sales/outdocloaders.h"
#include "sales/register.h"
#include "sales/toutmemo_f.h"
#include "shared/register.h"
#include "support/operatorrights.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"

namespace {

// Prepares the stores, the client, a stock-in document and a long sales history, opens the
// sales-out window by its menu command as a user would, and times its loader on that document.
// Store, client and visible columns are set before the first load, since they belong to the work
// being measured. The loader is fetched from the window as a child object and called directly, so
// no dialog or button click is part of the time.
constexpr int kGoods = 200;
constexpr int kSalesLines = 200000;

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.start(QStringLiteral("01"), QDate(2008, 3, 10)))
        return 1;
    // Both registrations come before the command that opens the window.
    shared::registerShared();
    sales::registerSales();
    // The chain stops at the first failure. Sales line i goes to client i mod 50 and goods i mod
    // 300, so C1 has 4,000 lines, all on goods 1, 51, 101, 151, 201 and 251. Only the first four
    // are among the 200 loaded goods; the others have no earlier sale to C1. Goods 200 to 299
    // occur in the history alone. The sales dates run from 2006-01-01 over 700 days and so end
    // before the working date.
    if (!salesouts::installProcs() || !salesouts::fillLots(kGoods, 4, 100)
        || !bench.fill(QStringLiteral("insert into cComUnit (ComUnit_ID, ComUnit_Name, OutBase_Fmt) values ('01', '本店', 'XS;YYMMDD-001')"),
                       "the unit")
        || !bench.fill(QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')"),
                       "store 1")
        || !bench.fill(QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')"),
                       "store 2")
        || !bench.fill(QStringLiteral("insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Code_Status) "
                                      "values ('01', 'C1', '张三', '01', '使用')"),
                       "the client")
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                      "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Create_Addr, Use_Flag, "
                                      "Cost_Price, Retail_Price, Job_Price, Lowest_Amt, Bar_No) values ('G' || lpad(:i, 5, '0'), "
                                      "'商品' || :i, '10片', '石家庄', 'Y', 5, 10, 8, 7, '69' || lpad(:i, 6, '0')); "
                                      "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, "
                                      "Out_Num, Back_Num, Unit_Price, StorePos_ID, Batch_No, Create_Date, iBillType_ID, Audit_State, "
                                      "Should_Amt, Real_Amt) values ('01', 10000 + :i, 'RKBENCH', :i + 1, '2008-03-01', "
                                      "'G' || lpad(:i, 5, '0'), 5, 0, 0, 4, 1, 'PB', '2008-02-01', 1, 'V', 20, 20); "
                                      "i = i + 1; end end")
                           .arg(kGoods),
                       "200 goods and the 200-line stock-in document")
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                      "insert into aOutMemo (ComUnit_ID, OutBase_No, Order_ID, RowNo, Material_ID, PerOut_Num, "
                                      "Out_UnitPrice, PerOut_Date, Client_ID2, ClientType_ID, oBillType_ID, OStorePos_ID, Input_Man) "
                                      "values ('01', 'XS' || lpad(:i / 10, 8, '0'), :i + 1, mod(:i, 10) + 1, "
                                      "'G' || lpad(mod(:i, 300), 5, '0'), 1, 9.5, dateadd(mod(:i, 700) day to date '2006-01-01'), "
                                      "'C' || mod(:i, 50), '01', '1', 1, 'ADMIN'); i = i + 1; end end")
                           .arg(kSalesLines),
                       "200,000 sales lines")) {
        std::fprintf(stderr, "cannot prepare: %s\n", qPrintable(bench.msgs.last()));
        return 1;
    }
    // The operator must be in place before the main window and its commands are used.
    if (!SetTestOperator(QStringLiteral("ADMIN")))
        return 1;
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.PermitOut = QStringLiteral("Y");  // each line looks for the stores holding its goods
    // Asks for the client's last price, so the loads include the search through the sales lines.
    SysPara.PriorPriceGet = QStringLiteral("Y");

    TMain_F main;
    main.RunCommand(QStringLiteral("NBD"));
    // The cast gives null both when no such window is open and when it is of another class. The
    // next line passes that null on, so the single check of loaders covers the window too.
    auto* w = qobject_cast<sales::TOutMemo_F*>(main.FindOpenForm(QStringLiteral("OutMemoNew_F")));
    auto* loaders = w ? w->findChild<sales::OutDocLoaders*>() : nullptr;
    if (!loaders) {
        std::fprintf(stderr, "the window did not open: %s\n", qPrintable(bench.msgs.last()));
        return 1;
    }
    // The client decides whose last price is looked up, so he is entered before the first load.
    w->eStorePos_ID->setText(QStringLiteral("1"));
    w->eClient_ID2->setText(QStringLiteral("C1"));
    // These three columns are made visible so that the last price, the held quantity and the store
    // name take part in the loads.
    w->StringGrid1->setColumnHidden(w->col(sales::LineRole::PriorPrice), false);
    w->StringGrid1->setColumnHidden(w->col(sales::LineRole::HoldNum), false);
    w->StringGrid1->setColumnHidden(w->col(sales::LineRole::StoreName), false);
    std::vector<double> load;
    QElapsedTimer t;
    // All runs use the same window, so the first one loads into a fresh grid and the later ones
    // into a grid that has been loaded before.
    for (int run = 0; run < 7; ++run) {
        t.start();
        loaders->LoadInDoc(QStringLiteral("RKBENCH"));
        load.push_back(t.nsecsElapsed() / 1e6);
    }
    bench.printMessages();
    std::printf("200-line stock-in document into the grid: median %.0f ms, slowest %.0f ms (goal < 1000 ms); %d rows, "
                "应收金额 %s, line 1 stock %s, last price %s\n",
                median(load), *std::max_element(load.begin(), load.end()), w->StringGrid1->rowCount() - 1,
                qPrintable(w->eOShould_Amt->text()), qPrintable(w->cell(sales::LineRole::RemainNum, 1)),
                qPrintable(w->cell(sales::LineRole::PriorPrice, 1)));
    w->btnOK->setEnabled(false);
    return 0;
}
