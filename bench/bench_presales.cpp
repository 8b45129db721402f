// Saving a 200-line quotation (P_AOUTPRICE, one save in one transaction: line 1 numbers the
// quotation, the others carry the number) into a database of 100,000 quotation lines of one unit,
// on the embedded database. Prints each of several saves and their median (goal: under 0.5 s).
// Then a key release in the quotation window over 300 lines, recomputing them all (goal: under 10 ms).
// Then a 200-line contract saved (P_APACT) and modified with its state recomputed (P_APACT_STATE)
// among 100,000 contract lines (goal: each under 0.5 s).
// Then the three pre-sales queries over 100,000 documents of 5 lines each per kind, dated across a
// year: a month into the upper grid (goal: under 1 s) and the lines on a focus move (under 30 ms).
#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QKeyEvent>
#include <QPushButton>
#include <QLineEdit>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>

#include "benchsupport.h"
#include "core/operator.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "presales/holdsave.h"
#include "presales/holdstock.h"
#include "presales/pactsave.h"
#include "presales/presalessave.h"
#include "presales/toutprice_f.h"
#include "presales/tpresalesqry_f.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

namespace {

// Seeds both the quotation and the contract table. Their fill blocks put 200 lines in a document,
// so this gives 500 documents each. The labels passed to fill spell out 100,000 as text and don't
// follow a change here.
constexpr int kStoredLines = 100000;
constexpr int kQuotationLines = 200;
constexpr int kSaves = 5;
constexpr int kKeyLines = 300;

// Builds a complete draft in memory without touching the database. The quotation saves, the
// contract saves and the 300-line key test all start from it, so a change to a field here shifts
// all three figures.
presales::PresalesDraft quotationOf(int lines)
{
    presales::PresalesDraft d;
    d.unit = QStringLiteral("U1");
    d.date = d.inputDate = QDate(2026, 12, 14);
    d.number = QStringLiteral("BJ261214001");
    d.clientTypeId = QStringLiteral("01");
    d.clientId2 = QStringLiteral("0100001");
    d.bizTypeId = QStringLiteral("2");
    d.dutyName = d.inputMan = QStringLiteral("张三");
    d.remark = QStringLiteral("基准");
    double sum = 0;
    for (int i = 1; i <= lines; ++i) {
        presales::DocLine& l = d.row(i);
        l.set(presales::LineRole::GoodsId, QStringLiteral("0101%1").arg(i % 500, 4, 10, QLatin1Char('0')));
        l.set(presales::LineRole::GoodsName, QStringLiteral("商品"));
        l.setNum(presales::LineRole::Num, i);
        l.set(presales::LineRole::RefPrice, QStringLiteral("10"));
        l.set(presales::LineRole::Agio, QStringLiteral("0.9"));
        l.set(presales::LineRole::UnitPrice, QStringLiteral("9"));
        // 9.0 repeats the unit price set above, the list price 10 times the discount 0.9. A
        // 200-line draft adds up to 9 * 20100, so sumAmt becomes 180900.00. Change the prices and
        // this factor together.
        sum += i * 9.0;
    }
    d.sumAmt = QString::number(sum, 'f', 2);
    return d;
}

// A 200-line contract saved and then modified (every line updated, the state recomputed), each
// timed, among 100,000 stored contract lines.
bool benchContracts(BenchDatabase<SchemaDatabase>& bench)
{
    // Updates the unit's row that main inserted, so it has to run after that insert. An empty
    // result from write means success.
    if (!sqlrows::write(bench.db, {"update cComUnit set Pact_Fmt='HT;YYMMDD001' where ComUnit_ID='U1'"}).isEmpty())
        return false;
    // The counter alone yields key, number and row: i = 0 to 199 become rows 1 to 200 of
    // HT260100001, and i = 200 starts HT260100002.
    if (!bench.fill(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < %1) do begin "
            "insert into aPact (ComUnit_ID, List_No, Pact_No, RowNo, Pact_Date, oBizType_ID, ClientType_ID, Client_ID2, "
            "SupplierCom_ID, Material_ID, Pact_Num, Deliver_Num, Retail_Price, Out_Agio, UnitPrice, Sum_Amt, Input_Man, "
            "Input_Date, Pact_State) values ('U1', :i + 1, 'HT2601' || lpad(:i / 200 + 1, 5, '0'), mod(:i, 200) + 1, "
            "'2026-01-01', 2, '01', '0100001', 'U1', '0101' || lpad(mod(:i, 500), 4, '0'), 1, 0, 10, 0.9, 9, 0, '张三', "
            "'2026-01-01', 'N'); i = i + 1; end end")
                            .arg(kStoredLines),
                        "100,000 contract lines"))
        return false;
    std::vector<double> saves, modifies;
    for (int i = 0; i < kSaves; ++i) {
        const presales::PresalesDraft q = quotationOf(kQuotationLines);
        presales::PresalesDraft d = presales::NewPactDraft();
        // The assignment on the next line replaces the whole draft, including the extra columns
        // NewPactDraft supplied. They are set aside here and put back afterwards, together with
        // the contract member. The supplier is set after that, since the assignment would have
        // overwritten it too.
        const auto extras = d.extraCols;
        d = q;
        d.member = &presales::PactMember();
        d.extraCols = extras;
        presales::SetPactText(d, QStringLiteral("SupplierCom_ID"), QStringLiteral("U1"));
        for (presales::DocLine& l : d.lines)  // as the checks leave a blank delivery date on Firebird
            l.set(presales::LineRole::ValidDate, QString::fromLatin1(presales::kPactEmptyDate));
        // Started once the draft is ready, so building its 200 lines is not part of the measured
        // save.
        QElapsedTimer t;
        t.start();
        // Returns the number the contract was saved under, empty when the save failed. The
        // modification below needs this number to find the stored lines.
        const QString no = presales::SaveNewPresales(d);
        saves.push_back(t.nsecsElapsed() / 1e6);
        if (no.isEmpty()) {
            std::fprintf(stderr, "contract save failed: %s\n", qPrintable(bench.msgs.last()));
            return false;
        }
        // The saved draft is reused as a modification: mode 'E', the number just given, and on
        // each row the key of its stored line.
        d.mode = QLatin1Char('E');
        d.number = no;
        QSqlQuery keys(TMVarsSql::Connection());
        // The order by RowNo pairs the keys with the draft: the first key read goes to row 1, the
        // second to row 2. Another order would attach keys to the wrong lines.
        keys.prepare(QStringLiteral("select List_No from aPact where ComUnit_ID='U1' and Pact_No=? order by RowNo"));
        keys.addBindValue(no);
        keys.exec();
        // Rows count from 1 here, while the lines container starts at 0. The loop stops at the
        // shorter of the two, so a surplus key never addresses a row beyond the draft.
        for (int r = 1; keys.next() && r <= d.lines.size(); ++r)
            d.row(r).set(presales::LineRole::LineKey, keys.value(0).toString());
        // Restarted after the key lookup, which leaves that query out of the modification's time.
        t.restart();
        const bool ok = presales::SaveModifiedPresales(d);
        modifies.push_back(t.nsecsElapsed() / 1e6);
        if (!ok) {
            std::fprintf(stderr, "contract modification failed: %s\n", qPrintable(bench.msgs.last()));
            return false;
        }
        std::printf("contract %d: %s, %d lines, saved %.1f ms, modified %.1f ms\n", i + 1, qPrintable(no), kQuotationLines,
                    saves.back(), modifies.back());
    }
    std::printf("median %.1f ms per %d-line contract saved, %.1f ms modified with its state, over %d stored lines "
                "(goal: under 500 ms each)\n",
                median(saves), kQuotationLines, median(modifies), kStoredLines);
    return true;
}

// Counted per kind of document. With five lines each, one fill inserts 500,000 rows.
constexpr int kQueryDocuments = 100000;

// 100,000 documents of 5 lines of the member, dated evenly over 2026, straight into its table.
bool fillQueryDocuments(BenchDatabase<SchemaDatabase>& bench, const presales::PresalesQryMember& m)
{
    // The column list and the value list below are matched by position alone, so an insertion in
    // one needs the same place in the other. The four markers take the member's own names for
    // number, date, state and quantity.
    QString cols = QStringLiteral("ComUnit_ID, List_No, %1, RowNo, %2, %3, %4, oBizType_ID, ClientType_ID, Client_ID2, "
                                  "Material_ID, Retail_Price, Out_Agio, UnitPrice, Sum_Amt, Input_Man, Input_Date, Remark")
                       .arg(QLatin1String(m.numberField), QLatin1String(m.dateField), QLatin1String(m.stateField),
                            QLatin1String(m.numField));
    // List_No starts at 1,000,000, clear of the earlier fills, whose keys run from 1 to at most
    // 100,000. The date multiplies before its integer division: document 0 falls on 1 January, and
    // document 99,999 gives 364 days, 31 December. That makes about 274 documents a day.
    QString vals = QStringLiteral("'U1', 1000000 + :i, 'Q' || lpad(:i / 5 + 1, 7, '0'), mod(:i, 5) + 1, "
                                  "dateadd((:i / 5) * 365 / %1 day to date '2026-01-01'), 'N', mod(:i, 7) + 1, 2, '01', "
                                  "'0100001', '0101' || lpad(mod(:i, 500), 4, '0'), 10, 0.9, 9, 45, '张三', '2026-01-01', '基准'")
                       .arg(kQueryDocuments);
    // Each branch appends its columns and values in step, again paired by position. The last
    // branch takes the remaining kind, the quotation.
    if (m.kind == presales::PresalesKind::Contract) {
        cols += QStringLiteral(", Duty_Name, Pact_Name, Deliver_Num, SupplierCom_ID, TrafficMode_ID");
        vals += QStringLiteral(", '李四', '购销合同', 0, 'U1', 1");
    } else if (m.kind == presales::PresalesKind::Reservation) {
        cols += QStringLiteral(", Duty_Name, Hold_Days, StorePos_ID, OutH_Num");
        vals += QStringLiteral(", '李四', 3, 1, 0");
    } else {
        cols += QStringLiteral(", Price_Name");
        vals += QStringLiteral(", '李四'");
    }
    // The first arg fills in the row count. The second replaces the table, columns and values in
    // one pass, so percent signs inside those texts are not taken for markers.
    return bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                     "insert into %2 (%3) values (%4); i = i + 1; end end")
                          .arg(kQueryDocuments * 5)
                          .arg(QLatin1String(m.table), cols, vals),
                      "100,000 documents of 5 lines");
}

// December into the upper grid, then the lines of other documents on focus moves.
bool benchQuery(const presales::PresalesQryMember& m, const ScriptedMessages& msgs)
{
    // The dates are set before AddCondition and that call comes before the first RunQuery. The
    // three timed runs then repeat the same query for December, about 8,500 of the filled
    // documents.
    presales::TPresalesQry_F list(m);
    list.cbDate->setChecked(true);
    list.eBeginDate->setDate(QDate(2026, 12, 1));
    list.eEndDate->setDate(QDate(2026, 12, 31));
    list.AddCondition();
    std::vector<double> months;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        if (!list.RunQuery()) {
            std::fprintf(stderr, "query failed: %s\n", qPrintable(msgs.last()));
            return false;
        }
        months.push_back(t.nsecsElapsed() / 1e6);
    }
    const int rows = list.query()->rowCount();
    std::vector<double> moves;
    // An empty result skips the moves, which also keeps the remainder below from dividing by zero.
    for (int i = 0; i < 20 && rows > 0; ++i) {
        QElapsedTimer t;
        t.start();
        // Steps of 397 rows land on documents far apart, rows 0, 397, 794 and so on up to 7543 for
        // a December of about 8,500, so neighbouring rows are not read one after another.
        list.grid()->setFocusedCell((i * 397) % rows, 0);
        list.ShowDocumentLines();
        moves.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("%s: a month of %d documents into the grid: median %.1f ms (goal: under 1000 ms); %d lines on a focus "
                "move: median %.2f ms (goal: under 30 ms)\n",
                m.formClass, rows, median(months), list.lowerQuery()->rowCount(), median(moves));
    return true;
}

bool benchQueries(BenchDatabase<SchemaDatabase>& bench)
{
    // Supplies the client and the warehouse whose IDs the filled documents carry: client 0100001
    // of type 01 and warehouse 1.
    if (!sqlrows::write(bench.db, {"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', 1, '主仓')",
                                   "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values "
                                   "('U1', '0100001', '王五', '01')"})
             .isEmpty())
        return false;
    CurOperator.Operator_ID = QStringLiteral("ADMIN");
    SysPara.CheckedQryDate = QStringLiteral("N");
    // Each kind is filled immediately before it is queried, and the first failure ends the whole
    // series.
    for (const presales::PresalesQryMember* m : {&presales::QuotationQry(), &presales::ContractQry(), &presales::ReservationQry()})
        if (!fillQueryDocuments(bench, *m) || !benchQuery(*m, bench.msgs))
            return false;
    return true;
}

// The free-stock check of a 50-line reservation (its stock per goods in the warehouse, less the
// other open reservations) over 50,000 lots and 20,000 reservation lines of 5,000 goods.
bool benchHoldStock(BenchDatabase<SchemaDatabase>& bench)
{
    // Gives each goods item 10 lots and 4 reservation lines. As kGoods is even, a goods number
    // keeps the parity of the counter, so even goods lie wholly in warehouse 1 and odd ones in
    // warehouse 2. An odd kGoods would spread them over both.
    constexpr int kLots = 50000, kHeld = 20000, kGoods = 5000, kLines = 50;
    if (!bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                   "insert into aAuditor (ComUnit_ID, List_No, InWare_No, Material_ID, StorePos_ID, In_Num, Out_Num, "
                                   "Back_Num, Unit_Price, Audit_State) values ('U1', :i + 1, 'RK' || (:i / 50), "
                                   "'0102' || lpad(mod(:i, %2), 4, '0'), mod(:i, 2) + 1, 10, 1, 0, 5, 'V'); i = i + 1; end end")
                        .arg(kLots)
                        .arg(kGoods),
                    "50,000 lots")
        || !bench.fill(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                      "insert into aHold (ComUnit_ID, List_No, Hold_No, RowNo, Hold_Date, Material_ID, Hold_Num, "
                                      "OutH_Num, Hold_State, Hold_Days, StorePos_ID) values ('U1', :i + 1, 'YL2612' || lpad(:i / 20 + 1, 5, "
                                      "'0'), mod(:i, 20) + 1, '2026-12-14', '0102' || lpad(mod(:i * 7, %2), 4, '0'), 1, 0, "
                                      "substring('NGCEL' from mod(:i, 5) + 1 for 1), 3, mod(:i, 2) + 1); i = i + 1; end end")
                           .arg(kHeld)
                           .arg(kGoods),
                       "20,000 reservation lines"))
        return false;
    SysPara.ViewHold = QStringLiteral("Y");
    presales::PresalesDraft d = presales::NewHoldDraft(QStringLiteral("1"));
    // 194 is even, so all 50 goods belong to warehouse 1, and none repeats. Each has 10 lots of 10
    // in and 1 out, 90 in stock, against at most 4 reserved. A quantity of 1 is therefore always
    // covered.
    for (int i = 1; i <= kLines; ++i)
        d.row(i)
            .set(presales::LineRole::GoodsId, QStringLiteral("0102%1").arg(i * 194 % kGoods, 4, 10, QLatin1Char('0')))
            .set(presales::LineRole::GoodsName, QStringLiteral("商品"))
            .set(presales::LineRole::Num, QStringLiteral("1"));
    std::vector<double> times;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer t;
        t.start();
        const auto refused = presales::CheckHoldStock(d);
        times.push_back(t.nsecsElapsed() / 1e6);
        // A set result carries the text of the refusal. With the stock filled above none is
        // expected, so one means that the data or the check has changed, and the timing is given
        // up.
        if (refused) {
            std::fprintf(stderr, "free-stock check refused: %s\n", qPrintable(refused->text));
            return false;
        }
    }
    std::printf("free-stock check of a %d-line reservation over %d lots and %d reservation lines: median %.1f ms, "
                "line 1 stock %s (goal: under 100 ms)\n",
                kLines, kLots, kHeld, median(times), qPrintable(d.lines[0].text(presales::LineRole::RemainNum)));
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> bench(argc, argv);
    // Unit and date agree with those quotationOf puts into its drafts, so change them in both
    // places.
    if (!bench.start(QStringLiteral("U1"), QDate(2026, 12, 14)))
        return 1;
    // Inserted before anything else because the unit's row is needed later: benchContracts adds
    // the contract number format to it by an update.
    if (!sqlrows::write(bench.db, {"insert into cComUnit (ComUnit_ID, ComUnit_Name, Price_Fmt) values ('U1', '总店', 'BJ;YYMMDD001')"})
             .isEmpty())
        return 1;
    // 100,000 stored lines: 500 quotations of 200 lines over earlier days, inserted directly.
    if (!bench.fill(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < %1) do begin "
            "insert into aOutPrice (ComUnit_ID, List_No, Price_No, RowNo, Price_Date, oBizType_ID, ClientType_ID, Client_ID2, "
            "Material_ID, Price_Num, Retail_Price, Out_Agio, UnitPrice, Sum_Amt, Input_Man, Input_Date) values ('U1', :i + 1, "
            "'BJ2601' || lpad(:i / 200 + 1, 5, '0'), mod(:i, 200) + 1, '2026-01-01', 2, '01', '0100001', "
            "'0101' || lpad(mod(:i, 500), 4, '0'), 1, 10, 0.9, 9, 0, '张三', '2026-01-01'); i = i + 1; end end")
                            .arg(kStoredLines),
                        "100,000 quotation lines"))
        return 1;

    std::vector<double> times;
    // Each round leaves its 200 lines in the table, so the fifth save runs over 100,800 lines. The
    // draft is built before the timer starts.
    for (int i = 0; i < kSaves; ++i) {
        const presales::PresalesDraft d = quotationOf(kQuotationLines);
        QElapsedTimer t;
        t.start();
        const QString no = presales::SaveNewPresales(d);
        const double ms = t.nsecsElapsed() / 1e6;
        if (no.isEmpty()) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(bench.msgs.last()));
            return 1;
        }
        times.push_back(ms);
        std::printf("save %d: %s, %d lines, %.1f ms\n", i + 1, qPrintable(no), kQuotationLines, ms);
    }
    std::printf("median %.1f ms per %d-line quotation over %d stored lines (goal: under 500 ms)\n", median(times),
                kQuotationLines, kStoredLines);

    // A key release in the quotation window's grid of 300 lines: every line's unit price,
    // amount and discount amount, and the totals, computed again.
    SysPara.CacuFitPrice = QStringLiteral("Y");
    CurOperator.Power_P2 = CurOperator.Power_P5 = true;
    presales::TOutPrice_F w;
    w.show();
    w.btnAddClick();
    presales::PresalesDraft lines = quotationOf(kKeyLines);
    w.WriteLines(lines.lines);
    // Puts the cursor in the quantity cell of the last of the 300 lines, with col translating the
    // line's role into the grid column.
    w.StringGrid1->setCurrentCell(kKeyLines, w.col(presales::LineRole::Num));
    std::vector<double> keyTimes;
    for (int i = 0; i < 20; ++i) {
        // The event is made by hand and given straight to the handler, so no event queue, key
        // press or text entry is timed, just the recomputation.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QElapsedTimer t;
        t.start();
        w.GridKeyUp(&release);
        keyTimes.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("key release over %d lines: median %.2f ms, total %s (goal: under 10 ms)\n", kKeyLines, median(keyTimes),
                qPrintable(w.eSum_Amt->text()));
    w.btnOK->setEnabled(false);
    // Both run before benchQueries, whose fills add half a million rows per kind and would enlarge
    // the tables these two are measured on.
    if (!benchContracts(bench) || !benchHoldStock(bench))
        return 1;
    // The exit code reports whether the steps ran, not whether they were fast: a missed goal shows
    // in the printed figures and still returns 0.
    return benchQueries(bench) ? 0 : 1;
}
