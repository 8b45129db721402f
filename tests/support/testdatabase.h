#pragma once
// A fresh Firebird database for one test, connected through MVars as the program connects.
// Each kind of database is built once per test run into a template file and copied per test, so a
// test pays only a file copy. The default kind is an empty database (UTF8); a fuller kind is made
// by registering a builder that runs once on the connected template (see Options::build).
//
//     TestDatabase db;                        // empty embedded database in a temporary program folder
//     ASSERT_TRUE(db.ok()) << db.error();
//     MVars->ExecSqlTran(...);

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "support/programfolder.h"

class FirebirdServer;

class TestDatabase {
public:
    struct Options {
        // Name of the template this kind of database is copied from ("empty": a new database).
        QString kind = QStringLiteral("empty");
        // Fills the template once per run: called with MVars connected to a copy of the "empty"
        // template; returns false with a reason to fail every test that asks for this kind.
        std::function<bool(QString& error)> build;
        // The builder is the core's and the test support's alone (not a test file's), so every
        // test program of the build may use one template of this kind (see templateFile).
        bool everyProgram = false;
        // Run through this private server instead of the embedded engine.
        FirebirdServer* server = nullptr;
        // Connect to a database file that a server already serves (another workstation of a
        // test's database) instead of to a copy of the template.
        struct Join {
            QString serverName;  // "localhost/<port>"
            QString password;    // of SYSDBA on that server
            QString file;
        };
        std::optional<Join> join;
        TempProgramFolder::Options folder;
    };

    // Options of a kind whose template is filled by one script (SET TERM allowed), run quietly
    // through the program's script executor; its last message is the failure reason.
    static Options scriptOptions(const QString& kind, const QString& script);
    // Options of a kind whose template is filled by statements run one by one through the
    // program's executor; the first failing statement is the failure reason.
    static Options statementsOptions(const QString& kind, std::function<QStringList()> statements);

    TestDatabase();
    explicit TestDatabase(const Options& options);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    TempProgramFolder& folder() { return *m_folder; }
    QString dbFile() const { return m_dbFile; }
    QSqlDatabase db() const;
    // A single number read back (counts in assertions); -1 on failure.
    long long number(const QString& sql) const;

    // The template file of a kind (tests that open files themselves copy it), built on first use.
    // Under CTest (PRADOMI_TEMPLATE_DIR set) a template is built once for all the test processes of
    // the run: the first process that asks builds it while the others wait on its lock, and the file
    // is named after the programs that built it, so a rebuilt program never takes an older one.
    static QString templateFile(const Options& options, QString& error);

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    QString m_dbFile;
    QString m_error;
    bool m_ownsServices = false;
};
