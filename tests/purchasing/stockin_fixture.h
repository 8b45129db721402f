/*
 * Adds a stock-in number format to the purchase database and supplies tests with lines, drafts,
 * raw lots and reopened documents. A test builds a draft from line(), hands it to save(), and gets
 * the stored document back through reopen(), which starts from draft() and replaces its lines and
 * money with what aAuditor holds. lot() goes past the saver with a direct insert. The number
 * format sits both in the database and in global settings, so SetUp fills both before each test.
 */
#pragma once
// The purchase database of InDentTest (unit "U1", warehouses 1 and 2, supplier "0300001", goods
// "01010001" .. "01010003") with stock-in numbers "RK" + YYMMDD + 3 digits, and stock-in drafts as
// the window fills them.

#include "indent_fixture.h"

#include "core/savebatch.h"
#include "core/tmvars_format.h"
#include "purchasing/stockindraft.h"
#include "purchasing/stockinsaver.h"
#include "purchasing/stockinsql.h"
#include "purchasing/stockinvalidate.h"

class StockInTest : public InDentTest {
protected:
    // The base SetUp has to run first, because the update below works on its database and unit.
    void SetUp() override
    {
        InDentTest::SetUp();
        // The database holds prefix and pattern in one text split by a semicolon, the globals hold
        // them apart; change all of them together. An empty text from write() means it succeeded.
        ASSERT_EQ(sqlrows::write(db, {"update cComUnit set InWare_Fmt='RK;YYMMDD001'"}), QString());
        CompanyInfor.InWarePre = QStringLiteral("RK");
        CompanyInfor.InWareFmt = QStringLiteral("YYMMDD001");
        TMVarsFormat::DateErrMsg = QStringLiteral("日期格式不正确");
    }

    // A line of goods "0101000<n>" (the fixture's names and patterns), quantity and price.
    static shared::DocLine line(int goods, const QString& num, const QString& price,
                                        const QString& store = QStringLiteral("1"))
    {
        // Both tables are indexed with goods - 1, so goods must be 1, 2 or 3.
        static const char* const names[] = {"阿莫西林", "布洛芬", "维生素C"};
        static const char* const patterns[] = {"0.25g", "0.3g", "0.1g"};
        shared::DocLine l;
        l.set(shared::LineRole::GoodsId, QStringLiteral("0101000%1").arg(goods));
        l.set(shared::LineRole::GoodsName, QString::fromUtf8(names[goods - 1]));
        l.set(shared::LineRole::Pattern, QString::fromUtf8(patterns[goods - 1]));
        l.set(shared::LineRole::Unit, QStringLiteral("盒"));
        l.set(shared::LineRole::Num, num);
        l.set(shared::LineRole::UnitPrice, price);
        l.set(shared::LineRole::TaxRate, QStringLiteral("0.13"));
        l.set(shared::LineRole::StoreId, store);
        return l;
    }

    // A new stock-in in warehouse 1 from supplier "0300001", paid in full, with these lines.
    static purchasing::StockInDraft draft(const QList<shared::DocLine>& lines)
    {
        // Field values here are the defaults of each test; a test changes only what it is about.
        purchasing::StockInDraft d;
        d.unit = QStringLiteral("U1");
        d.inputMan = QStringLiteral("张三");
        d.sysDate = QDate(2026, 12, 14);
        d.hour = 9;
        d.inDate = QDate(2026, 12, 14);
        d.inWareNo = QStringLiteral("RK261214001");
        d.storeId = QStringLiteral("1");
        d.storeName = QStringLiteral("一号库");
        d.supplierId = QStringLiteral("0300001");
        d.supplierName = QStringLiteral("华康医药");
        d.amtModeId = QStringLiteral("1");
        d.amtModeName = QStringLiteral("现金");
        d.inName = QStringLiteral("李四");
        d.payEndDays = QStringLiteral("7");
        d.taxRate = QStringLiteral("0.13");
        d.paperLabel = QStringLiteral("采购订单");
        // Batch, production date and valid-until are not in this list of shown columns.
        for (shared::LineRole r : {shared::LineRole::BarNo, shared::LineRole::GoodsId, shared::LineRole::GoodsName,
                                   shared::LineRole::Pattern, shared::LineRole::Unit, shared::LineRole::Color,
                                   shared::LineRole::Num, shared::LineRole::FirstPrice, shared::LineRole::UnitPrice,
                                   shared::LineRole::Amt})
            d.setShown(r, true);
        d.lines = lines;
        // Blank lines fill the draft up to 15; a longer list keeps its own length.
        while (d.lines.size() < 15)
            d.lines.append(shared::DocLine());
        double sum = 0;
        // Lines of 10 at 2 and 5 at 3 give 35. QString::number writes six significant digits, so
        // keep test sums within that.
        for (const shared::DocLine& l : d.lines)
            sum += l.num(shared::LineRole::Num) * l.num(shared::LineRole::UnitPrice);
        // The paid amount equals the amount due, which is why nothing is owed.
        d.shouldAmt = d.realAmt = QString::number(sum);
        d.oweAmt = QStringLiteral("0");
        return d;
    }

    // A lot written straight into aAuditor (List_No, document, goods 0101000<n>, store, batch, date,
    // quantity, issued).
    QString lot(int listNo, const QString& doc, int goods, int store, const QString& batch, const QString& date,
                double in, double out = 0)
    {
        // The price is fixed at 2, the state at 'I' and the supplier at "0300001". Batch and date
        // go into one arg() call, so a percent sign in the batch is not taken for a placeholder of
        // the date. Returns the error text, empty on success.
        return sqlrows::write(db, {QStringLiteral(
            "insert into aAuditor (ComUnit_ID, List_No, aOrder_ID, InWare_No, Material_ID, StorePos_ID, Batch_No, In_Date, "
            "In_Num, Out_Num, Back_Num, Unit_Price, Audit_State, iBillType_ID, Supplier_Com) values ('U1', %1, 1, '%2', "
            "'0101000%3', %4, '%5', '%6', %7, %8, 0, 2, 'I', 1, '0300001')")
            .arg(listNo).arg(doc).arg(goods).arg(store).arg(batch, date).arg(in).arg(out)});
    }

    // Saves the draft; the result (failed when the save did not land).
    purchasing::StockInSaveResult save(purchasing::StockInDraft& d) { return purchasing::StockInSaver().saveWithLots(d); }

    // A saved document reopened in mode 'E' as the reopener fills the draft: its lots with their
    // List_No, quantity and price as loaded.
    purchasing::StockInDraft reopen(const QString& no, QChar mode = QLatin1Char('E'))
    {
        // Takes only the header defaults from draft(); its 15 blank lines are dropped, and the
        // loaded lines are not padded again.
        purchasing::StockInDraft d = draft({});
        d.lines.clear();
        d.mode = mode;
        d.reopened = true;
        d.caption = mode == QLatin1Char('V') ? QStringLiteral("审核入库单") : QStringLiteral("修改入库单");
        d.inWareNo = no;
        d.loadedInDate = QStringLiteral("2026-12-14");
        // The query orders by aOrder_ID to keep the document's line order, and the row maps are
        // read by upper-case column names.
        const auto rows = sqlrows::rows(db, QStringLiteral(
            "select List_No, Material_ID, In_Num, Unit_Price, StorePos_ID, Batch_No, iBillType_ID, Supplier_Com, "
            "InDent_No, Receipt_No, Real_Amt from aAuditor where ComUnit_ID='U1' and InWare_No='%1' order by aOrder_ID").arg(no));
        double sum = 0, paid = 0;
        for (const QVariantMap& r : rows) {
            // The last digit of the goods number picks the name and pattern in line(): "01010003"
            // gives 3.
            const int goods = r.value("MATERIAL_ID").toString().right(1).toInt();
            shared::DocLine l = line(goods, TMVarsFormat::FormatNum(r.value("IN_NUM").toDouble()),
                                             TMVarsFormat::FormatNum(r.value("UNIT_PRICE").toDouble()),
                                             r.value("STOREPOS_ID").toString());
            l.set(shared::LineRole::BatchNo, r.value("BATCH_NO").toString().trimmed());
            // Quantity and price are kept a second time as loaded, so a test can change the
            // current ones and still leave the old ones to compare with. LineKey ties the line to
            // its lot.
            l.set(shared::LineRole::OldNum, l.text(shared::LineRole::Num));
            l.set(shared::LineRole::OldPrice, l.text(shared::LineRole::UnitPrice));
            l.set(shared::LineRole::LineKey, r.value("LIST_NO").toString());
            // These header fields are set again for each lot, so the last one decides. A document
            // without lots keeps the values from draft().
            d.docTypeCode = r.value("IBILLTYPE_ID").toString();
            d.supplierId = r.value("SUPPLIER_COM").toString().trimmed();
            const QString order = r.value("INDENT_NO").toString().trimmed();
            const QString receipt = r.value("RECEIPT_NO").toString().trimmed();
            // An order number wins over a receipt number; the receipt label is used only when
            // there is a receipt and no order.
            d.paperNo = order.isEmpty() ? receipt : order;
            d.paperLabel = order.isEmpty() && !receipt.isEmpty() ? QStringLiteral("供应商回执单") : QStringLiteral("采购订单");
            sum += r.value("IN_NUM").toDouble() * r.value("UNIT_PRICE").toDouble();
            paid += r.value("REAL_AMT").toDouble();
            d.lines.append(l);
        }
        // Both sums come from the lots, while oweAmt stays "0" from draft().
        d.shouldAmt = QString::number(sum);
        d.realAmt = QString::number(paid);
        return d;
    }
};
