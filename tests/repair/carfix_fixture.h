/*
 * Puts the process-wide login state and a seeded database in place before a test runs, then hands
 * out order drafts that a test varies one field at a time. SetUp writes the unit row first and
 * loads the number formats from it afterwards. setPara and setFormat change the database and the
 * matching in-memory state together, so the two do not drift apart within a test. The globals
 * outlive the fixture object, which is why SetUp assigns them anew for every test.
 */
#pragma once
// A repair-shop database (keltrix) for the repair-order checks and save: unit "01" with its
// repair-order format, the operator and dates as at login (business date 2026-12-12), the seeded
// client types plus a leasing and a large-vehicle type, and a complete draft to vary.

#include <QDate>
#include <gtest/gtest.h>

#include "core/coderesult.h"
#include "core/operator.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "repair/carfixdraft.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

class CarFixDb : public ::testing::Test {
protected:
    CarFixDb() = default;
    // Naming db here replaces its default member initializer, so a fixture that brings its own
    // server builds one database, not two.
    explicit CarFixDb(FirebirdServer* server) : db(QStringLiteral("keltrix"), server) {}

    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, but TearDown still runs,
        // so TearDown must not rely on anything set after this line.
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        CurOperator.Operator_Name = QStringLiteral("收银甲");
        TMVarsFormat::SysDate = QStringLiteral("2026-12-12");
        TMVarsFormat::LogDate = QStringLiteral("2026-12-12");
        TMVarsFormat::LogDateValue = QDate(2026, 12, 12);
        SysPara.GoodsTitle = QStringLiteral("配件");
        // Both switches start as "N" in memory only; no sPaEx row is written for them until a test
        // calls setPara.
        SysPara.BigFixNo = QStringLiteral("N");
        SysPara.ClientFixNo = QStringLiteral("N");
        ASSERT_EQ(write({"insert into cComUnit (ComUnit_ID, ComUnit_Name, Fix_Fmt) values ('01', '本店', 'WX;YYMM00001')",
                         "insert into cClientType (ClientType_ID, ClientType_Name, ClientType_CAbbr) values ('05', '汽车租赁', 'ZL')",
                         "insert into cClientType (ClientType_ID, ClientType_Name, ClientType_CAbbr) values ('06', '大车客户', 'DC')"}),
                  QString());
        // Has to follow the insert above, because the format to load is the Fix_Fmt of unit '01'.
        ASSERT_TRUE(TDBVarNumbering::LoadNumberFormats());
    }

    void TearDown() override
    {
        SysPara.BigFixNo.clear();
        SysPara.ClientFixNo.clear();
    }

    // A system switch as the numbering procedure reads it, and in SysPara.
    void setPara(const char* key, const char* value)
    {
        // Deleting before inserting leaves one row per key however often a test changes the
        // switch. QLatin1String limits key and value to Latin-1 text.
        ASSERT_EQ(write({QStringLiteral("delete from sPaEx where Para_ID='%1'").arg(QLatin1String(key)),
                         QStringLiteral("insert into sPaEx (Para_ID, Para_Name) values ('%1', '%2')")
                             .arg(QLatin1String(key), QLatin1String(value))}),
                  QString());
        // Any key other than BigFixNo ends in ClientFixNo, so pass only these two names.
        if (QLatin1String(key) == QLatin1String("BigFixNo"))
            SysPara.BigFixNo = QLatin1String(value);
        else
            SysPara.ClientFixNo = QLatin1String(value);
    }

    void setFormat(const char* fmt)
    {
        ASSERT_EQ(write({QStringLiteral("update cComUnit set Fix_Fmt='%1' where ComUnit_ID='01'").arg(QLatin1String(fmt))}),
                  QString());
        // The formats loaded in SetUp predate the update, so they are loaded again.
        ASSERT_TRUE(TDBVarNumbering::LoadNumberFormats());
    }

public:
    // A new order of a new customer ready to save: two lines, one of them a fee with separators.
    static repair::CarFixDraft draft(const QString& customer = QStringLiteral("王小明"),
                                     const QString& type = QStringLiteral("01"))
    {
        repair::CarFixDraft d;
        d.EditMode = QLatin1Char('A');
        d.ClientType_ID = type;
        d.SendCar_Man = customer;
        d.CarCom_Name = customer;
        d.CarCom_Abbr = QStringLiteral("WXM");
        d.Car_Type = QStringLiteral("桑塔纳");
        d.Car_No = QStringLiteral("京A12345");
        d.Mobile = QStringLiteral("13900000001");
        d.Post_Addr = QStringLiteral("北京路1号");
        d.Recept_Man = QStringLiteral("接待甲");
        d.Work_Man = QStringLiteral("施工乙");
        d.Car_Color = QStringLiteral("白");
        const QDate day(2026, 12, 12);
        d.UpCar_Date = day;
        d.GoCar_Date = day;
        d.Return_Date = day;
        d.GetCar_Date = day.addDays(2);
        // Indexes count from 0: these are boxes 1 and 34, the two ends of the check list, so a
        // shift by one shows up at either end.
        d.CheckItems[0] = true;
        d.CheckItems[33] = true;
        // Fees are text as typed in the grid. The comma in "1,200.00" makes the reader handle
        // separators; the two lines come to 1,280.
        d.Lines = {line(1, QStringLiteral("换机油"), QStringLiteral("1,200.00")), line(2, QStringLiteral("四轮定位"), QStringLiteral("80"))};
        return d;
    }

    // Without an id the line carries only its name, like an item typed by hand; the name also
    // serves as Work_Item.
    static repair::CarFixLine line(int row, const QString& name, const QString& fee, const QString& id = QString())
    {
        repair::CarFixLine l;
        l.row = row;
        l.Material_ID = id;
        l.Material_Name = name;
        l.Work_Item = name;
        l.Fix_Man = QStringLiteral("师傅");
        l.Work_Fee = fee;
        return l;
    }

protected:
    QString write(const QStringList& statements) { return sqlrows::write(db, statements); }
    QString text(const QString& sql) { return sqlrows::text(db, sql); }
    QStringList column(const QString& sql) { return sqlrows::texts(db, sql); }

    ScriptedMessages msgs;
    SchemaDatabase db{QStringLiteral("keltrix")};
};
