// The stock-in window's spreadsheet import: a 3,000-row workbook (goods matched by their
// self-defined number among 20,000 goods, with 50,000 lots behind them) read into the line grid,
// the lowest-price column shown. Prints the median of five imports (goal: under 3 s).
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "purchasing/inimport.h"
#include "purchasing/inlinelookup.h"
#include "purchasing/register.h"
#include "purchasing/tinmemo_f.h"
#include "shared/register.h"
#include "shared/tools/xlsxbook.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kGoods = 20000;
constexpr int kRows = 3000;

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 14)))
        return 1;
    shared::registerShared();
    purchasing::registerPurchasing();
    if (!SetTestOperator(QStringLiteral("ADMIN")))
        return 1;
    CurOperator.Power_P1 = true;
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.LowestBuyPrice = QStringLiteral("Y");
    if (!bench.fill(QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', 1, '一号库')"),
                    "the store")
        || !bench.fill(QStringLiteral(
                           "execute block as declare i integer = 0; begin while (i < %1) do begin "
                           "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
                           "Material_Unit, Use_Flag, Cost_Price, First_Price, SelfDef_No) values ('0101' || lpad(:i, 5, '0'), "
                           "'商品' || :i, '01', '-', '01', '01', 'Y', 2, 1.5, 'S' || :i); i = i + 1; end end")
                           .arg(kGoods),
                       "20,000 goods")
        || !bench.fill(QStringLiteral(
                           "execute block as declare i integer = 0; begin while (i < 50000) do begin "
                           "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, "
                           "Out_Num, Unit_Price, StorePos_ID, Supplier_Com, iBillType_ID, Audit_State) values ('U1', :i + 1, "
                           "'RK2601' || lpad(:i / 100 + 1, 5, '0'), mod(:i, 100) + 1, dateadd(:i / 200 day to date "
                           "'2026-01-01'), '0101' || lpad(mod(:i, %1), 5, '0'), 5, 0, 1 + mod(:i, 7), 1, '0300001', 1, 'Y'); "
                           "i = i + 1; end end")
                           .arg(kGoods),
                       "50,000 lots"))
        return 1;

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("in.xlsx"));
    {
        XlsxBook book(file, true);
        book.text(1, 1, QStringLiteral("商品自设编号"));
        for (int r = 0; r < kRows; ++r) {
            book.text(r + 2, 1, QStringLiteral("S%1").arg((r * 7) % kGoods));
            book.number(r + 2, 2, r % 9 + 1);
            book.number(r + 2, 3, 2.5);
        }
        QString error;
        if (!book.save(error)) {
            std::fprintf(stderr, "cannot write the workbook: %s\n", qPrintable(error));
            return 1;
        }
    }

    // The parts apart: the sheet, the goods of its numbers, the price facts of those goods.
    {
        QElapsedTimer t;
        t.start();
        const purchasing::InImportSheet sheet = purchasing::ReadInImportSheet(file);
        const double read = t.nsecsElapsed() / 1e9;
        QStringList numbers;
        for (const purchasing::InImportRow& r : sheet.rows)
            numbers << r.selfDef;
        t.restart();
        const auto goods = purchasing::InImportGoods(numbers);
        const double match = t.nsecsElapsed() / 1e9;
        QStringList ids;
        for (const QVariantMap& g : goods)
            ids << g.value(QStringLiteral("MATERIAL_ID")).toString();
        t.restart();
        const auto facts = purchasing::ReadInPriceFacts(ids, QStringLiteral("0300001"));
        std::printf("sheet read %.2f s (%lld rows), goods matched %.2f s (%lld), price facts %.2f s (%lld)\n", read,
                    qlonglong(sheet.rows.size()), match, qlonglong(goods.size()), t.nsecsElapsed() / 1e9,
                    qlonglong(facts.size()));
    }

    TMVarsForms::NewFormTitle = QStringLiteral("入库");
    TDBVarUnit::InKind = QLatin1Char('N');
    purchasing::TInMemo_F w;
    w.show();
    w.btnAdd->click();
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        bench.msgs.clear();
        bench.msgs.answer(IDYES);
        QElapsedTimer t;
        t.start();
        w.ImportInMemoFile(file);
        runs.push_back(t.nsecsElapsed() / 1e9);
        std::printf("import %d: %.2f s, %d grid rows, should amount %s\n", i + 1, runs.back(), w.StringGrid1->rowCount() - 1,
                    qPrintable(w.eShould_Amt->text()));
    }
    bench.printMessages();
    std::printf("3,000-row import into the stock-in grid: median %.2f s (goal under 3 s)\n", median(runs));
    w.btnOK->setEnabled(false);
    return 0;
}
