/*
 * Drives the real repair-order window through the main window's menu command, so that tests can
 * work its widgets and then read the saved rows back with one() and column(). SetUp has to finish
 * before open(), because the window starts a new order at once and shows the date, plate prefix
 * and next number. Print requests go through the hook into prints instead of opening a dialog.
 */
#pragma once
// The repair-order window on a keltrix database: unit "01" numbering its orders "WX;YYMMDD-001",
// the business date 2026-11-30, the service items 更换机油 (1,200.00) and 四轮定位, an operator
// with every right, and the print dialog as a stub that records its calls.

#include <QDate>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "repair/tcarfix_f.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

class CarFixWindowDb : public ::testing::Test {
protected:
    using PrintCall = QStringList;  // kind, sql, number, extra, mode

    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        SysPara.EditionNo = '4';
        // A test may leave a prefix such as 沪 in this global; with it empty, a new order's plate
        // box starts with 京.
        SysPara.CarNoPre.clear();
        SysPara.BigFixNo = QStringLiteral("N");
        SysPara.ClientFixNo = QStringLiteral("N");
        SysPara.GoodsTitle = QStringLiteral("配件");
        // The two texts and the QDate must name the same day. Tests derive from it: the first
        // number is WX261130-001, and three months on is clipped to 2027-02-28, as February has no
        // 30th.
        TMVarsFormat::SysDate = QStringLiteral("2026-11-30");
        TMVarsFormat::LogDate = QStringLiteral("2026-11-30");
        TMVarsFormat::LogDateValue = QDate(2026, 11, 30);
        // Only one of the two names contains 机油, so a search by part of a name has a single
        // possible hit. The price 1200 appears in the grid as 1,200.00.
        ASSERT_EQ(write({"insert into cComUnit (ComUnit_ID, ComUnit_Name, Fix_Fmt) values ('01', '本店', 'WX;YYMMDD-001')",
                         "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag, Material_BigType, "
                         "Retail_Price) values ('FW000001', '更换机油', 'GHJY', 'Y', 'FW', 1200)",
                         "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Use_Flag, Material_BigType, "
                         "Retail_Price) values ('FW000002', '四轮定位', 'SLDW', 'Y', 'FW', 80)"}),
                  QString());
        ASSERT_TRUE(TDBVarNumbering::LoadNumberFormats());
        print = std::make_unique<HookStub<void(const QString&, const QString&, const QString&, const QString&, QChar)>>(
            hooks::reports::OpenPrintDlg,
            [this](const QString& kind, const QString& sql, const QString& no, const QString& extra, QChar mode) {
                // The mode character becomes a one-letter string so that a whole call fits one
                // QStringList and compares in a single step, for example with "V" or "P" last.
                prints << PrintCall{kind, sql, no, extra, QString(mode)};
            });
    }
    void TearDown() override
    {
        // w is null when a test never opened the window or it has already been destroyed.
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        // The window goes first, while the print stub and the database are still there for it.
        main.reset();
        print.reset();
    }

    // The window as the menu's 报修单 opens it.
    repair::TCarFix_F* open()
    {
        main = std::make_unique<TMain_F>();
        main->RunCommand(QStringLiteral("NBX"));
        // Gives null if the form is not open or is of another class, so callers assert on the
        // result before using w.
        w = qobject_cast<repair::TCarFix_F*>(main->FindOpenForm(QStringLiteral("CarFix_F")));
        return w.data();
    }

    QString write(const QStringList& statements) { return sqlrows::write(db, statements); }
    QString one(const QString& sql) { return sqlrows::text(db, sql); }
    QStringList column(const QString& sql) { return sqlrows::texts(db, sql); }
    // A saved order: Fix_ID, number, customer, plate, order date and the lines' repairer.
    void addOrder(int id, const QString& no, const QString& man, const QString& plate, const QString& date,
                  const QString& fields = QString(), const QString& values = QString())
    {
        // Writes the header only; a test that needs service lines inserts them into bCarSubFix
        // itself. fields and values extend the column and value lists, so they must match in
        // number and order, and values brings its own quotes: "Tel" goes with "'010-1'". The last
        // arg call fills %3 to %7 in one pass, so a percent sign in a name is not taken for a
        // placeholder.
        ASSERT_EQ(write({QStringLiteral("insert into bCarFix (ComUnit_ID, Fix_ID, Fix_No, SendCar_Man, Car_No, UpCar_Date, "
                                        "CurState%1) values ('01', %2, '%3', '%4', '%5', '%6', 'I'%7)")
                             .arg(fields.isEmpty() ? QString() : QStringLiteral(", ") + fields)
                             .arg(id)
                             .arg(no, man, plate, date, values.isEmpty() ? QString() : QStringLiteral(", ") + values)}),
                  QString());
    }

    SchemaDatabase db{QStringLiteral("keltrix")};
    ScriptedMessages msgs;
    std::unique_ptr<TMain_F> main;
    QPointer<repair::TCarFix_F> w;
    QList<PrintCall> prints;
    // Declared after prints, so it is destroyed before the list its callback writes to.
    std::unique_ptr<HookStub<void(const QString&, const QString&, const QString&, const QString&, QChar)>> print;
};
