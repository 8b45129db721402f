// Saving a 200-line purchase order (P_AINDENT, one save in one transaction: line 1 numbers the
// order, the others carry the number) into a database of 100,000 order lines of one unit, on the
// embedded database. Prints each of several saves and their median (goal: under 1 s).
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "benchsupport.h"
#include "core/savebatch.h"
#include "purchasing/indentsave.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

constexpr int kStoredLines = 100000;
constexpr int kOrderLines = 200;
constexpr int kSaves = 5;

purchasing::InDentDraft orderOf(int lines)
{
    purchasing::InDentDraft d;
    d.unit = QStringLiteral("U1");
    d.deliverDate = d.docDate = d.inputDate = QDate(2026, 12, 14);
    d.supplierId = QStringLiteral("0300001");
    d.handler = d.inputMan = QStringLiteral("张三");
    d.remark = QStringLiteral("基准");
    d.selfNo = QStringLiteral("CG");
    for (int i = 1; i <= lines; ++i) {
        purchasing::InDentLine l;
        l.row = i;
        l.goodsId = QStringLiteral("0101%1").arg(i % 500, 4, 10, QLatin1Char('0'));
        l.num = i;
        l.price = 1.5;
        l.tax = 0.13;
        l.storeId = QStringLiteral("1");
        d.lines.append(l);
        d.total += l.num * l.price;
    }
    return d;
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 14)))
        return 1;
    if (!sqlrows::write(bench.db, {"insert into cComUnit (ComUnit_ID, ComUnit_Name, InDent_Fmt) values ('U1', '总店', 'CG;YYMMDD001')"})
             .isEmpty())
        return 1;
    // 100,000 stored lines: 500 orders of 200 lines over earlier days, inserted directly.
    if (!bench.fill(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < %1) do begin "
            "insert into aIndent (ComUnit_ID, List_No, InDent_No, RowNo, Material_ID, In_Num, Unit_Price, Indent_State, "
            "InI_Num, StorePos_ID, InDent_Date, SupplierCom_ID) values ('U1', :i + 1, 'CG2601' || lpad(:i / 200 + 1, 5, '0'), "
            "mod(:i, 200) + 1, '0101' || lpad(mod(:i, 500), 4, '0'), 1, 1, 'N', 0, 1, '2026-01-01', '0300001'); i = i + 1; end end")
                            .arg(kStoredLines),
                        "100,000 order lines"))
        return 1;

    std::vector<double> times;
    for (int i = 0; i < kSaves; ++i) {
        QElapsedTimer t;
        t.start();
        const QString no = purchasing::SaveNewInDent(orderOf(kOrderLines));
        const double ms = t.nsecsElapsed() / 1e6;
        if (no.isEmpty()) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(bench.msgs.last()));
            return 1;
        }
        times.push_back(ms);
        std::printf("save %d: %s, %d lines, %.1f ms\n", i + 1, qPrintable(no), kOrderLines, ms);
    }
    std::printf("median %.1f ms per %d-line order over %d stored lines (goal: under 1000 ms)\n", median(times),
                kOrderLines, kStoredLines);
    return 0;
}
