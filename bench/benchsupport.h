#pragma once
// The start every database bench shares: an offscreen application, message boxes answered
// without blocking, and a fresh embedded test database.
#include <QApplication>
#include <cstdio>

#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

struct BenchDatabase {
    BenchDatabase(int& argc, char** argv) : app(offscreen(argc), argv) {}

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
    TestDatabase db;

private:
    static int& offscreen(int& argc)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};
