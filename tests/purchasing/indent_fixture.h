/*
 * Sets up a purchasing database and supplies the papers that order and receiving tests work on.
 * SetUp fills the shared login, operator and company values and writes the basic records; the
 * builders then turn a line count or stored rows into drafts for saving, modifying or receiving,
 * and a check compares received quantities with the stock-in lines. A second fixture adds an order
 * query and a modal runner that hands each order window to a callback, so openers can be tested
 * without blocking. Its openCaller has to be called before an opener is started, and its TearDown
 * puts the runner back.
 */
#pragma once
// A full-schema database with unit "U1" current (order prefix "CG"), a login on 2026-12-14, an
// operator with the purchase-price right, two warehouses (or one), supplier "0300001" and three
// goods "01010001" .. "01010003", with scripted message boxes.

#include <gtest/gtest.h>

#include <QDate>
#include <QPushButton>

#include "core/companyinfor.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "purchasing/indentsave.h"
#include "purchasing/paperreceive.h"
#include "purchasing/tindent_f.h"
#include "shared/docentry/tdocentryform.h"
#include "shared/launchers/querylauncher.h"
#include "support/programfolder.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

class InDentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        // These values are shared by the whole program and outlive a test, so they are set again
        // for each one. The unit must be the U1 used in the records below.
        TDBVarUnit::CurComUnit_ID = QStringLiteral("U1");
        TMVarsFormat::LogDate = QStringLiteral("2026-12-14");
        TMVarsFormat::LogDateValue = QDate(2026, 12, 14);
        TMVarsFormat::SysDate = QStringLiteral("2026-12-14");
        CurOperator.Operator_Name = QStringLiteral("张三");
        CurOperator.Power_P1 = true;
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.OriginTitle = QStringLiteral("产地");
        CompanyInfor.InDentPre = QStringLiteral("CG");
        CompanyInfor.InDentFmt = QStringLiteral("YYMMDD001");
        // write returns an empty string when all statements went through, otherwise a text that
        // shows up in the failure.
        ASSERT_EQ(sqlrows::write(db, {
            "insert into cComUnit (ComUnit_ID, ComUnit_Name, InDent_Fmt) values ('U1', '总店', 'CG;YYMMDD001')",
            "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', 1, '一号库')",
            "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('U1', 2, '二号库')",
            "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, Supplier_Level, Code_Status) values ('U1', '0300001', '华康医药', '03', '使用')",
            "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')",
            "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) values ('01', '-', '01', '西药')",
            "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
            "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, "
            "Material_Pattern, Use_Flag, Cost_Price, Bar_No, SelfDef_No, M_Abbr) values ('01010001', '阿莫西林', '01', '-', '01', '01', '0.25g', 'Y', 12.5, '6901', 'S1', 'AMXL')",
            "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, "
            "Material_Pattern, Use_Flag, Cost_Price, Bar_No, SelfDef_No, M_Abbr) values ('01010002', '布洛芬', '01', '-', '01', '01', '0.3g', 'Y', 8, '6902', 'S2', 'BLF')",
            "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, "
            "Material_Pattern, Use_Flag, Cost_Price, Bar_No, SelfDef_No, M_Abbr) values ('01010003', '维生素C', '01', '-', '01', '01', '0.1g', 'Y', 3, '6903', 'S3', 'WSSC')",
        }), QString());
        // Tests compare the messages shown, so they start from an empty list.
        msgs.clear();
    }

    // An order of n lines on the three goods in turn, warehouse 1, quantity and price by line.
    purchasing::InDentDraft order(int n, const QString& remark = QStringLiteral("说明"))
    {
        // The draft is only built, not saved. Supplier, unit, goods and warehouse all name records
        // written in SetUp.
        purchasing::InDentDraft d;
        d.unit = QStringLiteral("U1");
        d.deliverDate = QDate(2026, 12, 20);
        d.docDate = QDate(2026, 12, 14);
        d.deliverAddr = QStringLiteral("仓库门口");
        d.supplierId = QStringLiteral("0300001");
        d.handler = QStringLiteral("李四");
        d.inputMan = QStringLiteral("张三");
        d.inputDate = QDate(2026, 12, 14);
        d.remark = remark;
        d.selfNo = QStringLiteral("CG");
        for (int i = 1; i <= n; ++i) {
            purchasing::InDentLine l;
            l.row = i;
            l.goodsId = QStringLiteral("0101000%1").arg((i - 1) % 3 + 1);
            l.num = i;
            l.price = 2;
            l.tax = 0.13;
            l.storeId = QStringLiteral("1");
            d.lines.append(l);
            // The total is quantity times price without the tax: three lines give 1 × 2 + 2 × 2 +
            // 3 × 2 = 12.
            d.total += l.num * l.price;
        }
        return d;
    }

    // The stored lines of a paper table as a modification takes them (key, goods, quantity, price), warehouse 1.
    QList<purchasing::InDentLine> storedLines(const QString& table = QStringLiteral("aIndent"))
    {
        QList<purchasing::InDentLine> lines;
        for (const QVariantMap& r :
             sqlrows::rows(db, "select List_No, Material_ID, In_Num, Unit_Price from " + table + " order by RowNo")) {
            // Row and tax are not filled, so they keep the line's defaults. The result follows
            // RowNo, so the first entry is the paper's first line.
            purchasing::InDentLine l;
            // The column names come back in capitals, however the select spells them.
            l.goodsId = r.value("MATERIAL_ID").toString();
            // The stored List_No becomes the line's key, which ties a modified line to its stored
            // row.
            l.lineKey = r.value("LIST_NO").toString();
            l.num = r.value("IN_NUM").toDouble();
            l.price = r.value("UNIT_PRICE").toDouble();
            l.storeId = QStringLiteral("1");
            lines.append(l);
        }
        return lines;
    }

    // A paper's lines (aIndent or aReceipt, numbered in key) as a receiving on 2026-12-14 with the
    // given this-time quantity per line (-1: what remains), batch "B" + line, valid until 2028-12-31.
    purchasing::PaperReceiving receiving(const QString& table, const QString& key, const QString& no,
                                         const QList<double>& thisNums)
    {
        purchasing::PaperReceiving r;
        r.unit = "U1";
        r.number = no;
        r.supplierId = "0300001";
        r.handler = "李四";
        r.inputMan = "张三";
        r.paperDate = r.logDate = r.sysDate = QDate(2026, 12, 14);
        r.hour = 9;
        // table and key are put in as names, key being the column that holds the paper's number;
        // no is the value looked for.
        const auto rows = sqlrows::rows(db, QStringLiteral("select Material_ID, StorePos_ID, Unit_Price, Tax_Rate, In_Num, InI_Num "
                                                           "from %1 where %2='%3' order by RowNo")
                                                .arg(table, key, no));
        for (int i = 0; i < rows.size(); ++i) {
            purchasing::PaperReceiveLine l;
            l.goodsId = rows[i].value("MATERIAL_ID").toString();
            l.storeId = rows[i].value("STOREPOS_ID").toString();
            l.price = rows[i].value("UNIT_PRICE").toDouble();
            l.tax = rows[i].value("TAX_RATE").toDouble();
            // A list shorter than the paper gives 0 for the lines left over, and those lines are
            // still added. On a paper of three lines, {-1, 2} means all that remains, then 2, then
            // 0.
            const double q = thisNums.value(i, 0);
            // What remains is the ordered quantity less what has been received: 5 ordered with 2
            // received gives 3.
            l.thisNum = q < 0 ? rows[i].value("IN_NUM").toDouble() - rows[i].value("INI_NUM").toDouble() : q;
            // Batches are numbered by position from 1, so two lines of the same goods still get
            // different batches.
            l.batchNo = QStringLiteral("B%1").arg(i + 1);
            l.validDate = "20281231";
            l.createDate = "2026-11-01";
            r.lines.append(l);
        }
        return r;
    }

    // Per goods and warehouse of the paper: received quantity against the stock-in lines naming it
    // (the lot column has the paper's key name).
    void expectReceivedMatchesLots(const QString& table, const QString& key, const QString& no)
    {
        // Sums are compared by goods and warehouse because a paper can name the same goods on
        // several lines. A row reads like 01010001/1:5=5, received on the left and stocked in on
        // the right. coalesce turns the missing sum of goods with no stock-in line into 0, and the
        // casts make both sides whole numbers that compare as text.
        const QString sql = QStringLiteral(
            "select p.Material_ID || '/' || p.StorePos_ID || ':' || cast(sum(p.InI_Num) as integer) || '=' || "
            "cast(coalesce((select sum(a.In_Num) from aAuditor a where a.ComUnit_ID=p.ComUnit_ID and a.%2=p.%2 "
            "and a.Material_ID=p.Material_ID and a.StorePos_ID=p.StorePos_ID), 0) as integer) "
            "from %1 p where p.%2='%3' group by p.ComUnit_ID, p.%2, p.Material_ID, p.StorePos_ID");
        const QStringList rows = texts(sql.arg(table, key, no));
        // Without this a wrong paper number would give no rows, and the loop would pass without
        // comparing anything.
        EXPECT_FALSE(rows.isEmpty());
        for (const QString& row : rows) {
            // Takes the part after the colon and splits it at the equals sign, so 01010001/1:5=5
            // gives 5 and 5.
            const QStringList sides = row.section(':', 1).split('=');
            EXPECT_EQ(sides.value(0), sides.value(1)) << qPrintable(row);
        }
    }

    QString text(const QString& sql) { return sqlrows::text(db, sql); }
    QStringList texts(const QString& sql) { return sqlrows::texts(db, sql); }

    ScriptedMessages msgs;
    SchemaDatabase db;
};

// The order query that the order's openers are started from, and a modal runner that shows each
// order window to onShow (counted in shown) instead of blocking.
class InDentCallerTest : public InDentTest {
protected:
    // Opens the query on the unit's orders and installs the runner.
    void openCaller()
    {
        ASSERT_TRUE(caller.model()->open(QStringLiteral(
            "select distinct InDent_No, InDent_State, SupplierCom_ID, SupplierCom_Name, Deliver_Date, Deliver_Addr, "
            "InDent_Date, Self_No, Handle_Man, Input_Man, Remark from V_aInDent where ComUnit_ID='U1' order by InDent_No")));
        // The runner captures this fixture, so it must not stay installed after the test; the one
        // it replaces is kept for TearDown.
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            auto* order = qobject_cast<purchasing::TInDent_F*>(w);
            EXPECT_NE(order, nullptr);
            // Counts the call even if the window is not an order, so a test can also tell that
            // nothing was opened.
            ++shown;
            // onShow may be left empty; the order is then counted but not shown.
            if (order && onShow) {
                order->show();
                onShow(order);
            }
            // Done after onShow, which may still need to click OK.
            if (order)
                order->btnOK->setEnabled(false);  // no close question when freed
            return 0;
        });
        // A fixed width keeps the launchers independent of the screen the tests run on; TearDown
        // sets it back to 0.
        shared::SetLauncherScreenWidth(1280);
        // The flag is shared, so it is cleared in case an earlier test left it set.
        TDBVarUnit::DocSaved = false;
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        shared::SetLauncherScreenWidth(0);
    }

    TDataGrid caller{QStringLiteral("dxDBGrid1")};
    // Has to be set before the opener is started, since the runner calls it while the opener is
    // still waiting for the window.
    std::function<void(purchasing::TInDent_F*)> onShow;
    int shown = 0;
    FormRegistry::ModalRunner previous;
};

// One line of a purchase document window (order, receipt): goods, warehouse, quantity and price
// typed into their cells.
template <class Window>
void setPaperLine(Window* w, int row, const char* id, const char* name, const char* store, const char* storeName,
                  const char* num, const char* price)
{
    using shared::LineRole;
    // Works for any window class with a setCell taking role, row and text. The texts are read as
    // UTF-8 because the names are Chinese. Quantity and price are entered last, when the goods and
    // the warehouse are already in the row.
    w->setCell(LineRole::GoodsId, row, QString::fromUtf8(id));
    w->setCell(LineRole::GoodsName, row, QString::fromUtf8(name));
    w->setCell(LineRole::StoreId, row, QString::fromUtf8(store));
    w->setCell(LineRole::StoreName, row, QString::fromUtf8(storeName));
    w->setCell(LineRole::Num, row, QString::fromUtf8(num));
    w->setCell(LineRole::UnitPrice, row, QString::fromUtf8(price));
}
