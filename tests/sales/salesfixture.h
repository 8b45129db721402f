/*
 * Each test runs on its own fixture object, so the database member is built anew; SetUp then sets
 * the login globals and inserts the unit, client and lots. Drafts come from the static builders,
 * which touch no database, and what the engine stored is read back through the small query
 * helpers. A derived fixture has to run this SetUp before it adds rows of its own, because its
 * rows build on the unit and lots put here.
 */
#pragma once
// A sales database for the save engine's tests: unit "01" numbering sales-outs "XS;YYMMDD-001",
// client C1, goods G1-G3 with lots, the operator and dates set as at login.

#include <QDir>
#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

#include "core/operator.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "sales/salesoutdraft.h"
#include "support/qtprint.h"
#include "support/salesdraft.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

class SalesDb : public ::testing::Test {
protected:
    // The database is built in the constructor, before SetUp runs, so a derived fixture has to
    // choose its edition here.
    explicit SalesDb(const QString& edition = QStringLiteral("pradomi")) : db(edition) {}

    void SetUp() override
    {
        // A fatal failure in SetUp makes googletest skip the test body, so a missing database is
        // reported once.
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        // System and login date lie two days apart, so a stored date shows which one was used;
        // LogDate and LogDateValue must name the same day.
        TMVarsFormat::SysDate = QStringLiteral("2008-03-12");
        TMVarsFormat::LogDate = QStringLiteral("2008-03-10");
        TMVarsFormat::LogDateValue = QDate(2008, 3, 10);
        ASSERT_EQ(write({"insert into cComUnit (ComUnit_ID, ComUnit_Name, OutBase_Fmt) values ('01', '本店', 'XS;YYMMDD-001')",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID, Tel, CardRemain_Amt) "
                         "values ('01', 'C1', '张三', '01', '010-1', 500)"}),
                  QString());
        // Lots A (5 left, older) and B (4 left) of G1; one lot each of G2 and G3.
        addLot(1, "RK1", "G1", 5, "2008-01-01", "PA", 3.5);
        // The two lots of G1 hold 5 + 4 = 9, so the 7 that sale() asks for is more than either has
        // and needs both.
        addLot(2, "RK2", "G1", 4, "2008-02-01", "PB", 4);
        addLot(3, "RK3", "G2", 10, "2008-01-05", "P2", 6);
        addLot(4, "RK4", "G3", 10, "2008-01-05", "P3", 8);
    }

    void addLot(int listNo, const QString& inWare, const QString& goods, double in, const QString& date,
                const QString& batch, double cost, const QString& state = QStringLiteral("V"), int store = 1,
                double out = 0)
    {
        // arg fills the lowest marker left, so the chain follows the marker numbers and not the
        // columns: out is %9 although it stands right after in, which is %5.
        ASSERT_EQ(write({QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, "
                                        "In_Num, Out_Num, Back_Num, Unit_Price, StorePos_ID, Batch_No, Valid_Date, iBillType_ID, "
                                        "Audit_State, Should_Amt, Real_Amt) values ('01', %1, '%2', 1, '%3', '%4', %5, %9, 0, %6, "
                                        "%8, '%7', '2010-12-31', 1, '%10', 0, 0)")
                             .arg(listNo)
                             .arg(inWare, date, goods)
                             .arg(in)
                             .arg(cost)
                             .arg(batch)
                             .arg(store)
                             .arg(out)
                             .arg(state)}),
                  QString());
    }

public:
    // A line of the grid: goods, quantity, price before and after discount.
    static sales::DocLine line(const QString& goods, const QString& num, const QString& retail = QStringLiteral("10"),
                                    const QString& price = QStringLiteral("9"))
    {
        return salesdraft::line(goods, num, retail, QStringLiteral("0.9"), price);
    }

    // A sale to C1 from store 1 dated 2008-03-10: G1 × 7, G2 × 1, G3 × 2.
    static sales::SalesOutDraft sale()
    {
        sales::SalesOutDraft d = salesdraft::header();
        d.outRemark = QStringLiteral("备注");
        d.oRealAmt = QStringLiteral("60");
        // The lines come to 70 + 20 + 10 = 100 at retail and to 63 + 20 + 9 = 92 after discount.
        d.amt = QStringLiteral("100");
        d.lines = {line("G1", "7"), line("G2", "1", "20", "20"), line("G3", "2", "5", "4.5")};
        return d;
    }

protected:
    void setPara(const QString& name, const QString& value) { ASSERT_TRUE(TDBVarPara::StoreSysPara(name, value)) << name; }

    QString write(const QStringList& statements) { return sqlrows::write(db, statements); }
    QString one(const QString& sql) { return sqlrows::text(db, sql); }
    QStringList column(const QString& sql) { return sqlrows::texts(db, sql); }
    long long count(const QString& sql) { return db.number(sql); }

    // Declared ahead of db, so it exists before the database is built and outlives it.
    ScriptedMessages msgs;
    SchemaDatabase db;
};
