// A front-desk sale from "Pos前台收银" over 200 lots of 50 goods with forced writes on: ten bar
// codes scanned, F5, the charge dialog answered (cash on the total), the committed save with the
// cash box and the receipt written to a port file, and the next 新建. Prints the median of a scan,
// of F5 to the committed save (dialog, save, cash box, receipt, next document) and of the whole
// sale. Goals: a scan under 20 ms, F5 to commit under 10 ms, the sale under 0.25 s. Beside the
// wall time of F5 to the commit, the process's CPU time and the database's page writes (each a
// synchronous write at commit with forced writes on).
#include "benchsupport.h"
#include "salesoutbench.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "core/formregistry.h"
#include "core/hooks/sales.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "sales/cashbox.h"
#include "sales/posport.h"
#include "sales/register.h"
#include "sales/toutmemo_f.h"
#include "sales/tpopcharge_f.h"
#include "shared/register.h"
#include "support/operatorrights.h"
#include "support/salesouts.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kGoods = 50;
constexpr int kLines = 10;
constexpr int kSales = 40;

QString barCode(int g) { return QStringLiteral("69%1").arg(g, 5, 10, QLatin1Char('0')); }

bool addGoods()
{
    for (int g = 0; g < kGoods; ++g)
        if (!TMVarsSql::ExecSql(QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, "
                                               "Cost_Price, Retail_Price, Bar_No) values (?, ?, '01', 'Y', 3.5, ?, ?)"),
                                {salesouts::goodsCode(g), QStringLiteral("商品%1").arg(g), 5 + g, barCode(g)}))
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.ready())
        return 1;
    ScriptedMessages& msgs = bench.msgs;
    if (!prepareSalesOutWindow(kGoods)
        || !TMVarsSql::ExecSql(QStringLiteral("insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')"))
        || !addGoods()) {
        std::fprintf(stderr, "cannot prepare: %s\n", qPrintable(msgs.last()));
        return 1;
    }
    if (!setForcedWrites(bench.db.dbFile(), true)) {
        std::fprintf(stderr, "cannot switch forced writes on\n");
        return 1;
    }
    if (!SetTestOperator(QStringLiteral("ADMIN")))
        return 1;
    CurOperator.Power_P2 = CurOperator.Power_P3 = CurOperator.Power_P4 = CurOperator.Power_P5 = CurOperator.Power_P6 = true;
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.ScanBar = QStringLiteral("Y");
    SysPara.PermitOut = QStringLiteral("N");
    SysPara.PopCashPos = QStringLiteral("Y");
    SysPara.PopAmtPos = QStringLiteral("N");
    SysPara.PrintPOSAfterSave = QStringLiteral("Y");
    QTemporaryDir ports;
    SysPara.LPTPort = ports.filePath(QStringLiteral("lpt1.txt"));
    // The receipt library's writer when it is built in, else a receipt of the same size written
    // to the port the same way.
    if (!hooks::sales::PrintReceipt.isSet())
        hooks::sales::PrintReceipt.set([](const QString& target, const QString& no, const QString& mode,
                                          const QString& num, const QString& real, const QString& cash,
                                          const QString& change, const QString&) {
            QByteArray text;
            for (int i = 0; i < 24; ++i)
                text += QStringLiteral("%1 %2 %3 %4 %5 %6\r\n").arg(no, mode, num, real, cash, change).toLocal8Bit();
            sales::posport::Write(target, text);
        });
    // The phases of F5: to the charge dialog (the checks), to the receipt (the save and the cash
    // box), the receipt itself, and the rest (the next 新建).
    QElapsedTimer f5;
    double atDialog = 0, dialogDone = 0, atReceipt = 0, afterReceipt = 0;
    // CPU time of the process and the database's page writes at F5 and at the receipt.
    double cpuAtF5 = 0, cpuAtReceipt = 0;
    long long writesAtF5 = 0, writesAtReceipt = 0;
    std::vector<double> made, listed, checks, dialogs, saves, receipts, rests, commits, undialled;
    std::vector<double> commitCpu, undialledCpu, commitWrites;
    const auto receiptHook = hooks::sales::PrintReceipt.set(nullptr);
    hooks::sales::PrintReceipt.set([&](const QString& target, const QString& no, const QString& mode, const QString& num,
                                       const QString& real, const QString& cash, const QString& change,
                                       const QString& fit) {
        atReceipt = f5.nsecsElapsed() / 1e6;
        cpuAtReceipt = processCpuMs();
        writesAtReceipt = pageWrites();
        receiptHook(target, no, mode, num, real, cash, change, fit);
        afterReceipt = f5.nsecsElapsed() / 1e6;
    });
    hooks::sales::OpenCashDrawer.set([] {});
    hooks::sales::ShowCustomerDisplay.set([](const QString&, const QString&) {});

    std::vector<double> scans, charges, sales;
    int saved = 0;
    QString failure;
    FormRegistry::setModalRunner([&](QWidget* window) {
        if (auto* d = qobject_cast<sales::TPopCharge_F*>(window)) {
            atDialog = f5.nsecsElapsed() / 1e6;
            d->eAmt->setText(d->eAmtSum->text());
            d->btnOK->click();
            dialogDone = f5.nsecsElapsed() / 1e6;
            return 1;
        }
        auto* w = qobject_cast<sales::TOutMemo_F*>(window);
        if (!w)
            return 0;
        QTableWidget* grid = w->StringGrid1;
        QElapsedTimer sale, t;
        for (int s = 0; s < kSales + kSales / 2 && failure.isEmpty(); ++s) {
            // The last runs without the charge dialog: what the dialog itself costs.
            const bool withDialog = s < kSales;
            SysPara.PopCashPos = withDialog ? QStringLiteral("Y") : QStringLiteral("N");
            sale.start();
            for (int l = 1; l <= kLines; ++l) {
                t.start();
                grid->setCurrentCell(l, w->col(sales::LineRole::BarNo));
                QTest::keyClicks(grid, barCode((s * 7 + l * 3) % kGoods));
                QTest::keyClick(grid, Qt::Key_Return);
                scans.push_back(t.nsecsElapsed() / 1e6);
            }
            const QString before = w->LastSavedNo;
            if (!withDialog)
                w->eAmt->setText(w->eAmtSum->text());
            writesAtF5 = pageWrites();
            cpuAtF5 = processCpuMs();
            t.start();
            f5.start();
            QTest::keyClick(w, Qt::Key_F5);
            if (withDialog) {
                charges.push_back(t.nsecsElapsed() / 1e6);
                checks.push_back(atDialog);
                dialogs.push_back(dialogDone - atDialog);
                saves.push_back(atReceipt - dialogDone);
                commits.push_back(atReceipt);
                commitCpu.push_back(cpuAtReceipt - cpuAtF5);
                commitWrites.push_back(double(writesAtReceipt - writesAtF5));
                receipts.push_back(afterReceipt - atReceipt);
                rests.push_back(charges.back() - afterReceipt);
                sales.push_back(sale.nsecsElapsed() / 1e6);
            } else {
                undialled.push_back(atReceipt);
                undialledCpu.push_back(cpuAtReceipt - cpuAtF5);
            }
            if (w->LastSavedNo.isEmpty() || w->LastSavedNo == before)
                failure = msgs.last();
            else
                ++saved;
        }
        // The dialog's own parts: made, and its method lists read.
        for (int run = 0; run < 21; ++run) {
            t.start();
            {
                sales::TPopCharge_F d(w);
                made.push_back(t.nsecsElapsed() / 1e6);
            }
            t.start();
            QString none;
            TMVarsSql::GetSqlValue(QStringLiteral("select AmtMode_ID,AmtMode_Name from cAmtMode  where 1=1 order by AmtMode_ID"), none);
            listed.push_back(t.nsecsElapsed() / 1e6);
        }
        w->btnOK->setEnabled(false);
        return 0;
    });
    const double cashBefore = sales::cashbox::Amount();
    TMain_F main;
    main.RunCommand(QStringLiteral("NPosOut"));
    if (!failure.isEmpty() || saved == 0) {
        std::fprintf(stderr, "a sale was not saved: %s\n", qPrintable(failure));
        return 1;
    }
    std::printf("%d front-desk sales of %d lines (the last %d without the charge dialog), forced writes; cash box +%.2f, receipt file %lld bytes\n", saved, kLines, kSales / 2,
                sales::cashbox::Amount() - cashBefore, QFileInfo(SysPara.LPTPort).size());
    std::printf("a scan (bar code to the filled line and totals): median %.2f ms (goal < 20 ms)\n", median(scans));
    std::printf("F5 to the committed save (checks, charge dialog, save, cash box): median %.2f ms (goal < 10 ms); "
                "CPU %.2f ms, %.1f page writes\n",
                median(commits), median(commitCpu), median(commitWrites));
    std::printf("  checks %.2f, charge dialog %.2f, save and cash box %.2f ms; then receipt %.2f, next 新建 %.2f ms; "
                "F5 to the next document %.2f ms\n",
                median(checks), median(dialogs), median(saves), median(receipts), median(rests), median(charges));
    std::printf("F5 to the committed save without the charge dialog (PopCashPos N): median %.2f ms, CPU %.2f ms\n",
                median(undialled), median(undialledCpu));
    std::printf("the charge dialog made %.2f ms, its method list read %.2f ms\n", median(made), median(listed));
    std::printf("the whole sale, first scan to the next document: median %.1f ms (goal < 250 ms)\n", median(sales));
    bench.printMessages();
    return 0;
}
