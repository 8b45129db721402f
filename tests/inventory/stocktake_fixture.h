/*
 * Gives each stocktake test a filled database, a fixed session and one stocktake window. SetUp
 * writes the globals and the rows, a test calls open() and then works on the grid through line
 * roles instead of column numbers, and TearDown frees the window while the database still exists.
 * The helpers that touch the grid need open() first. Quantities in the rows depend on one another,
 * so a changed lot also changes what tests read back.
 */
#pragma once
// The stocktake database: unit "01", stores 1 and 2; G1 in store 1 with lot L1 (In 10, Out 3 sold on
// day 3, day 1, price 5, batch B1) and L2 (In 10, day 2, price 6, batch B2); G2 with 4 (agent sale,
// not audited); G3 used up in store 2; G4 out of use; the service item FW1. Business date
// 2026-12-14, days 1-3 are 2026-12-01 .. 03.

#include <gtest/gtest.h>

#include <QDate>
#include <QPushButton>
#include <QTableWidget>
#include <functional>
#include <memory>

#include "core/companyinfor.h"
#include "core/operator.h"
#include "core/picker/tpopcode_f.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "inventory/tchkin_f.h"
#include "support/formdriver.h"
#include "support/pickerchoice.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

class StocktakeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a database
        // that did not open.
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        // The business date is held as text and as a QDate, and both must name the same day;
        // fixing them keeps results independent of the clock.
        TMVarsFormat::LogDate = QStringLiteral("2026-12-14");
        TMVarsFormat::LogDateValue = QDate(2026, 12, 14);
        TMVarsFormat::SysDate = QStringLiteral("2026-12-14");
        // Starts from a blank operator so that no right given by an earlier test remains.
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        CurOperator.Operator_Name = QStringLiteral("张三");
        CurOperator.Power_P1 = true;
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.OriginTitle = QStringLiteral("产地");
        CompanyInfor.ChkPre = QStringLiteral("PD");
        // Prefix and number format repeat the unit's 'PD;YYMMDD001' in the rows below; change them
        // together.
        CompanyInfor.ChkFmt = QStringLiteral("YYMMDD001");
        // write() returns an empty text on success, so a refused row shows its error here. The
        // sums must fit: G1's first lot has 10 in and 3 out, matched by the aOutMemo row of 3,
        // which leaves 7; with the 10 of the second lot store 1 holds 17. G3 has 5 in and 5 out,
        // so 0.
        ASSERT_EQ(sqlrows::write(db, {
            "insert into cComUnit (ComUnit_ID, ComUnit_Name, Chk_Fmt) values ('01', '总店', 'PD;YYMMDD001')",
            "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '主仓库')",
            "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')",
            "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')",
            "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('02', '器械')",
            "insert into cMidType (MaterialBigType_ID, MidType_ID, MidType_Name) values ('01', 'M1', '西药')",
            "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) values ('01', 'M1', 'T1', '片剂')",
            "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
            "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Material_BigType, MidType_ID, Material_TinyType, "
            "Material_Unit, Use_Flag, Cost_Price, Retail_Price, IsAgentSale, Create_Addr, Ware_No, Bar_No) values "
            "('G1', '阿司匹林', '100mg', '01', 'M1', 'T1', '01', 'Y', 5, 8, '否', '北京', 'A1', '6901')",
            "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Material_BigType, MidType_ID, Material_TinyType, "
            "Material_Unit, Use_Flag, Cost_Price, Retail_Price, IsAgentSale, Create_Addr, Ware_No, Bar_No) values "
            "('G2', '布洛芬', '0.3g', '02', '-', '-', '01', 'Y', 4, 6, '是', '上海', 'B1', '6902')",
            "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Use_Flag, Cost_Price, IsAgentSale) values "
            "('G3', '维生素C', '01', 'Y', 3, '否')",
            "insert into aMaterial (Material_ID, Material_Name, Material_BigType, Use_Flag, Cost_Price) values ('G4', '停用药', '01', 'N', 1)",
            "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('FW1', '洗车', 'Y')",
            lot(1, "RK1", "G1", 1, "B1", "2026-12-01", 10, 3, 5, "V", "2027-06-30"),
            lot(2, "RK2", "G1", 1, "B2", "2026-12-02", 10, 0, 6, "V", "2027-08-31"),
            lot(3, "RK2", "G2", 1, "", "2026-12-02", 4, 0, 3, "I", ""),
            lot(4, "RK3", "G3", 2, "", "2026-11-20", 5, 5, 2, "V", ""),
            lot(5, "RK3", "G4", 1, "", "2026-11-20", 2, 0, 1, "V", ""),
            lot(6, "RK3", "FW1", 1, "", "2026-11-20", 1, 0, 1, "V", ""),
            "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, Material_ID, OStorePos_ID, PerOut_Num, Unit_Price, "
            "Batch_No, Audit_State, PerOut_Date) values ('01', 1, 'CK1', 'G1', 1, 3, 5, 'B1', 'V', '2026-12-03')",
        }), QString());
        // Tests compare the messages shown, so each must start with an empty list.
        msgs.clear();
    }
    void TearDown() override
    {
        // A test that never called open() has no window to prepare.
        if (w) {
            w->RowEqualised = false;
            w->btnOK->setEnabled(false);  // no close question
        }
        w.reset();
        // Objects queued for deletion are destroyed now, while the database and the message script
        // are still alive.
        FormDriver::flushDeletes();
    }

    // Builds the insert for one stock lot of unit "01" with nothing sent back. An empty batch or
    // valid date is stored as '', not as null.
    static QString lot(int listNo, const char* doc, const char* goods, int store, const char* batch, const char* date,
                       double in, double out, double price, const char* audit, const char* valid)
    {
        // Each arg() call fills the lowest numbers still open, so the calls must keep the order of
        // the placeholders: the valid date is %6 and the in date %7, though the parameters come
        // the other way round. The texts are read as Latin-1, so Chinese text cannot be passed
        // here.
        return QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, aOrder_ID, InWare_No, Material_ID, StorePos_ID, "
                              "Batch_No, Valid_Date, In_Date, In_Num, Out_Num, Back_Num, Unit_Price, Audit_State, iBillType_ID) "
                              "values ('01', %1, 1, '%2', '%3', %4, '%5', '%6', '%7', %8, %9, 0, %10, '%11', 1)")
            .arg(listNo).arg(QLatin1String(doc), QLatin1String(goods)).arg(store)
            .arg(QLatin1String(batch), QLatin1String(valid), QLatin1String(date)).arg(in).arg(out).arg(price)
            .arg(QLatin1String(audit));
    }

    // The fixture owns the window; the returned pointer holds until the next open() or TearDown.
    inventory::TChkIn_F* open()
    {
        w.reset(new inventory::TChkIn_F);
        w->show();
        return w.get();
    }
    QTableWidget* grid() const { return w->StringGrid1; }
    // A role without a column gives a negative index, which is ruled out before the grid is asked
    // about it.
    bool shownCol(shared::LineRole r) const { return w->col(r) >= 0 && !grid()->isColumnHidden(w->col(r)); }
    // The grid's lines: "goods book counted" of every row holding a goods number.
    QStringList sheet() const
    {
        QStringList out;
        // Row 0 is the heading, so lines start at 1.
        for (int r = 1; r < grid()->rowCount(); ++r) {
            const QString g = w->cell(shared::LineRole::GoodsId, r);
            // Blank lines are left out. A line with book 17 and no count reads "G1 17", as the
            // trailing blank is trimmed.
            if (!g.isEmpty())
                out << (g + QLatin1Char(' ') + w->cell(shared::LineRole::RemainNum, r) + QLatin1Char(' ')
                        + w->cell(shared::LineRole::Num, r)).trimmed();
        }
        return out;
    }
    static void choosing(const QList<std::pair<const char*, QString>>& picks, const std::function<void()>& call)
    {
        ChoosingInPickers(picks, call);
    }
    // Moves focus and the current cell to the line before writing, as a user would stand there;
    // the text goes in through setCell() and no key events are sent.
    void typeCell(shared::LineRole role, int row, const QString& text)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, w->col(role));
        w->setCell(role, row, text);
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
    // Null until open(). Declared last, so it is destroyed before the messages and the database it
    // may still use.
    std::unique_ptr<inventory::TChkIn_F> w;
};
