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
