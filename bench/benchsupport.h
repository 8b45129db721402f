#pragma once
// The start every database bench shares: an offscreen application, message boxes answered
// without blocking, and a fresh embedded test database (a TestDatabase, or the full schema with
// BenchDatabase<SchemaDatabase>; further arguments go to the database's constructor).
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <ibase.h>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "core/tmvars.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

// Switches forced writes (each dirty page written synchronously at commit) of a database file that
// a second attachment of this process (the embedded engine allows it).
inline bool setForcedWrites(const QString& file, bool on)
{
    const QByteArray name = file.toUtf8();
    const char user[] = "SYSDBA";
    QByteArray dpb;
    dpb.append(char(isc_dpb_version1));
    dpb.append(char(isc_dpb_user_name)).append(char(sizeof user - 1)).append(user, sizeof user - 1);
    dpb.append(char(isc_dpb_force_write)).append(char(1)).append(char(on ? 1 : 0));
    ISC_STATUS_ARRAY status = {};
    isc_db_handle db = 0;
    if (isc_attach_database(status, 0, name.constData(), &db, short(dpb.size()), dpb.constData()))
        return false;
    isc_detach_database(status, &db);
    return true;
}

template <class Db = TestDatabase>
struct BenchDatabase {
    template <class... Args>
    BenchDatabase(int& argc, char** argv, Args&&... dbArgs)
        : app(offscreen(argc), argv), db(std::forward<Args>(dbArgs)...)
    {
    }

    // False, with the reason printed, when the database could not be made.
    bool ready() const
    {
        if (db.ok())
            return true;
        std::fprintf(stderr, "no database: %s\n", qPrintable(db.error()));
        return false;
    }

    QApplication app;
    ScriptedMessages msgs;
    Db db;

private:
    static int& offscreen(int& argc)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

// The middle figure of the runs.
inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Stock-in lots of unit U1 as documents of 100 lines ("RK2601" + 5 digits), in one statement:
// lotsPerDay lots a day from 2026-01-01, goods "0101" + 4 digits over `goods` items, warehouses
// 1 .. 5 in turn, quantity 5 at price 1, supplier "0300001", kind 1, audited. False when it failed.
inline bool fillBenchLots(int lots, int lotsPerDay, int goods = 500)
{
    return MVars->ExecSql(QStringLiteral(
        "execute block as declare i integer = 0; begin while (i < %1) do begin "
        "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, Out_Num, "
        "Unit_Price, StorePos_ID, Supplier_Com, iBillType_ID, Audit_State) values ('U1', :i + 1, "
        "'RK2601' || lpad(:i / 100 + 1, 5, '0'), mod(:i, 100) + 1, dateadd(:i / %2 day to date '2026-01-01'), "
        "'0101' || lpad(mod(:i, %3), 4, '0'), 5, 0, 1, mod(:i, 5) + 1, '0300001', 1, 'Y'); i = i + 1; end end")
                              .arg(lots)
                              .arg(lotsPerDay)
                              .arg(goods));
}
