#pragma once
// The start every database bench shares: an offscreen application, message boxes answered
// without blocking, and a fresh embedded test database (a TestDatabase, or the full schema with
// BenchDatabase<SchemaDatabase>; further arguments go to the database's constructor).
#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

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
