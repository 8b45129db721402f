#pragma once
// A test database holding the program's full schema at its structure version: the base schema laid
// as on a newly created database, then the whole upgrade chain. Built once per test run and edition,
// copied per test.
//
//     SchemaDatabase db;                      // "pradomi" edition
//     ASSERT_TRUE(db.ok()) << db.error();

#include "support/testdatabase.h"

// Options of a full-schema test database for the edition (lower-case edition code).
TestDatabase::Options schemaDatabaseOptions(const QString& edition = QStringLiteral("pradomi"));

// Lays the base schema and runs the upgrade on the connected database; false with a reason.
bool buildFullSchema(const QString& edition, QString& error);

class SchemaDatabase : public TestDatabase {
public:
    explicit SchemaDatabase(const QString& edition = QStringLiteral("pradomi"))
        : TestDatabase(schemaDatabaseOptions(edition))
    {
    }
    // The same, run through the private server (for two-connection tests).
    SchemaDatabase(const QString& edition, FirebirdServer* server) : TestDatabase(serverOptions(edition, server)) {}

private:
    static Options serverOptions(const QString& edition, FirebirdServer* server)
    {
        Options o = schemaDatabaseOptions(edition);
        o.server = server;
        return o;
    }
};
