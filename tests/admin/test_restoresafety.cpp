// A restore never loses what was reported saved and never takes a file it cannot read whole:
// workstations are shut out through a server, damaged copies and cut backups are refused with the
// database as it was, and a cut backup never waits on a terminal.

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <fcntl.h>
#include <sched.h>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

#include "admin/backup.h"
#include "admin/fbservice.h"
#include "admin_fixture.h"

namespace PRADOMI_TEST_FILE {

namespace {

// Opens a new attachment, runs sql (when given) and commits; false with the engine's text.
bool attachAndRun(const ConnectionParams& p, const QString& name, const QString& sql, QString& error)
{
    bool ok = false;
    {
        QSqlDatabase c = p.add(name);
        if (c.open()) {
            ok = true;
            if (!sql.isEmpty()) {
                QSqlQuery q(c);
                ok = c.transaction() && q.exec(sql);
                q.finish();
                ok = ok && c.commit();
                if (!ok)
                    error = q.lastError().text() + c.lastError().text();
            }
            c.close();
        } else {
            error = c.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// A workstation that, from its own thread, keeps connecting, saving one row and leaving.
class BusyWorkstation {
public:
    explicit BusyWorkstation(ConnectionParams p) : m_params(std::move(p)) {}
    ~BusyWorkstation() { stop(); }

    void start()
    {
        m_thread = std::thread([this] {
            for (int id = 1000; !m_stop; ++id) {
                QString error;
                if (attachAndRun(m_params, QStringLiteral("busy_ws"),
                                 QStringLiteral("insert into TDoc (ID, Note) values (%1, 'workstation')").arg(id), error)) {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_saved << id;
                } else {
                    ++m_refused;
                }
                QThread::msleep(10);
            }
        });
    }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    QList<int> saved()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_saved;
    }
    int refused() const { return m_refused; }

private:
    ConnectionParams m_params;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_refused{0};
    std::mutex m_mutex;
    QList<int> m_saved;
};

struct HookGuard {
    ~HookGuard() { admin::SetRestoreHook({}); }
};

// The working database as a plain file nobody has open: a copy of the template.
QString plainCopy(const QString& name)
{
    QString error;
    const QString file = ::Setup.BakPath + QLatin1Char('/') + name;
    QFile::remove(file);
    if (!QFile::copy(TestDatabase::templateFile(schemaDatabaseOptions(), error), file))
        return {};
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return file;
}

// The bytes of a database file no one has open with a pointer page of a user table zeroed (the
// copy still opens); empty when no such page is found.
QByteArray withAZeroedPointerPage(const QString& file)
{
    const QByteArray database = readAll(file);
    const ConnectionParams params = ConnectionParams::of(MVars->Connection()).forFile(file);
    const long long pageNo = numberIn(params, QStringLiteral("select first 1 p.rdb$page_number from rdb$pages p join rdb$relations r "
                                                             "on r.rdb$relation_id = p.rdb$relation_id where r.rdb$system_flag = 0 "
                                                             "and p.rdb$page_type = 4 order by p.rdb$page_number desc"));
    const long long pageSize = numberIn(params, QStringLiteral("select mon$page_size from mon$database"));
    if (pageNo <= 0 || pageSize <= 0 || (pageNo + 1) * pageSize > database.size())
        return {};
    QByteArray zeroed = database;
    zeroed.replace(qsizetype(pageNo * pageSize), qsizetype(pageSize), QByteArray(qsizetype(pageSize), '\0'));
    return zeroed;
}

// Every thread of a process on one processor (the first this program may use) while it lives.
class OneProcessor {
public:
    explicit OneProcessor(long pid) : m_pid(pid)
    {
        CPU_ZERO(&m_was);
        sched_getaffinity(pid_t(pid), sizeof m_was, &m_was);
        cpu_set_t one;
        CPU_ZERO(&one);
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &m_was)) {
                CPU_SET(cpu, &one);
                break;
            }
        m_one = one;
        m_bound = setAll(one);
    }
    ~OneProcessor() { setAll(m_was); }
    bool bound() const { return m_bound; }
    // Binds the calling thread to the same processor.
    bool join() const { return sched_setaffinity(0, sizeof m_one, &m_one) == 0; }

private:
    bool setAll(const cpu_set_t& set) const
    {
        bool all = true;
        const QDir tasks(QStringLiteral("/proc/%1/task").arg(m_pid));
        for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            all = sched_setaffinity(pid_t(tid.toLong()), sizeof set, &set) == 0 && all;
        return all;
    }

    long m_pid;
    cpu_set_t m_was;
    cpu_set_t m_one;
    bool m_bound = false;
};

class RefusedFiles : public ::testing::TestWithParam<bool> {};

}  // namespace

TEST(RestoreThroughServer, WorkstationsAreShutOutUntilTheNewFileIsInPlace)
{
    AdminDb a(true);
    ASSERT_TRUE(a.ok()) << a.error;
    HookGuard unhook;
    ASSERT_TRUE(docTableWithRow(QStringLiteral("backed up")));
    const QString bak = ::Setup.BakPath + QStringLiteral("/x.datf");
    ASSERT_TRUE(admin::BackupDatabase(bak, false));
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("insert into TDoc (ID, Note) values (2, 'replaced by the restore')")));

    const ConnectionParams params = ConnectionParams::of(MVars->Connection());
    BusyWorkstation busy(params);
    bool hookRan = false;
    bool secondRefused = false;
    QString refusal;
    admin::SetRestoreHook([&] {
        hookRan = true;
        // A second attachment while the restore runs.
        secondRefused = !attachAndRun(params, QStringLiteral("second_ws"),
                                      QStringLiteral("insert into TDoc (ID, Note) values (3, 'during the restore')"), refusal);
        busy.start();
    });
    EXPECT_FALSE(admin::RestoreDatabase(bak, true));
    busy.stop();
    EXPECT_TRUE(hookRan);
    EXPECT_TRUE(secondRefused);
    EXPECT_TRUE(refusal.contains(QLatin1String("shutdown"))) << refusal.toStdString();
    EXPECT_GT(busy.refused(), 0);
    EXPECT_EQ(a.outside.restarts, 1);
    EXPECT_EQ(a.msgs.last(), QStringLiteral("恢复成功，需要重新登录，请点击确定"));

    // Every row a workstation was told was saved is in the database now in place.
    ASSERT_TRUE(a.reconnect());
    const QList<int> saved = busy.saved();
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TDoc")), 1 + saved.size());
    for (int id : saved)
        EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TDoc where ID = %1").arg(id)), 1) << id;
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TDoc where ID in (2, 3)")), 0);
    // The started-again program saves into the new file, and it stays.
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("insert into TDoc (ID, Note) values (4, 'after the restart')")));
    MVars->Connection().close();
    EXPECT_EQ(numberIn(params, QStringLiteral("select count(*) from TDoc where ID in (1, 4)")), 2);
    EXPECT_EQ(besideDatabase(a), QStringList());
}

TEST(RestoreThroughServer, TheShutdownWaitsForNoOneAndKeepsOthersOut)
{
    AdminDb a(true);
    ASSERT_TRUE(a.ok()) << a.error;
    const ConnectionParams params = ConnectionParams::of(MVars->Connection());
    const QString file = admin::FbDatabaseFile();
    admin::fbservice::Target t;
    t.server = ::Setup.ServerName;
    t.password = MVars->FbPassword();
    QString error;

    // An attachment still open after the wait: refused, and the database stays online.
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(admin::fbservice::shutDown(t, file, 1, error));
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(attachAndRun(params, QStringLiteral("still_online"), QString(), error)) << error.toStdString();

    MVars->Connection().close();
    ASSERT_TRUE(admin::fbservice::shutDown(t, file, 1, error)) << error.toStdString();
    EXPECT_FALSE(attachAndRun(params, QStringLiteral("shut_out"), QString(), error));
    EXPECT_TRUE(error.contains(QLatin1String("shutdown"))) << error.toStdString();
    ASSERT_TRUE(admin::fbservice::bringOnline(t, file, error)) << error.toStdString();
    // Once more on a database that is online: nothing to do.
    EXPECT_TRUE(admin::fbservice::bringOnline(t, file, error)) << error.toStdString();
    EXPECT_TRUE(a.reconnect());
}

TEST_P(RefusedFiles, ADamagedCopyOrACutBackupLeavesTheDatabaseAsItWas)
{
    AdminDb a(GetParam());
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(docTableWithRow(QStringLiteral("kept")));
    const QByteArray backup = backupBytes(QStringLiteral("whole.datf"));
    ASSERT_FALSE(backup.isEmpty());

    const QString whole = plainCopy(QStringLiteral("plain.datf"));
    ASSERT_FALSE(whole.isEmpty());
    const QByteArray database = readAll(whole);
    const QByteArray zeroed = withAZeroedPointerPage(whole);
    ASSERT_FALSE(zeroed.isEmpty());
    const ConnectionParams params = ConnectionParams::of(MVars->Connection());

    const QString cutBackup = QStringLiteral("操作失败！备份文件不完整或已损坏，无法恢复。\n当前数据库未作改动。");
    const QString damagedCopy = QStringLiteral("操作失败！所选数据库文件不完整或已损坏，未通过校验。\n当前数据库未作改动。");
    const QList<RefusedFile> cases = {
        {"backup cut at 99 %", backup.left(backup.size() * 99 / 100), cutBackup},
        {"copy cut at 90 %", database.left(database.size() * 9 / 10), damagedCopy},
        {"copy with a zeroed page", zeroed, damagedCopy},
    };
    for (const RefusedFile& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(expectRefused(a, c));
        // Open to other workstations again.
        QString error;
        EXPECT_TRUE(attachAndRun(params, QStringLiteral("after_refusal"), QString(), error)) << error.toStdString();
        EXPECT_EQ(besideDatabase(a), QStringList());
    }
    // The same copy whole is taken.
    a.msgs.clear();
    EXPECT_FALSE(admin::RestoreDatabase(whole, true));
    EXPECT_EQ(a.outside.restarts, 1);
    EXPECT_EQ(a.msgs.last(), QStringLiteral("恢复成功，需要重新登录，请点击确定"));
}

// A validation through a server reports its summary in parts: the service counts as started on
// its first message, the summary's head, and the counts follow. With the server's threads on one
// processor that a thread of this program keeps busy, the start often returns before them, as on
// a loaded machine; the damaged copy is still refused, with the counts.
TEST(RestoreThroughServer, AValidationIsReadToItsEnd)
{
    AdminDb a(true);
    ASSERT_TRUE(a.ok()) << a.error;
    const QString whole = plainCopy(QStringLiteral("plain.datf"));
    ASSERT_FALSE(whole.isEmpty());
    const QByteArray zeroed = withAZeroedPointerPage(whole);
    ASSERT_FALSE(zeroed.isEmpty());
    admin::fbservice::Target t;
    t.server = ::Setup.ServerName;
    t.password = MVars->FbPassword();

    const OneProcessor one(FirebirdServer::shared()->pid());
    ASSERT_TRUE(one.bound());
    std::atomic<bool> done{false};
    std::thread busy([&] {
        if (one.join())
            while (!done)
                ;
    });
    struct Stop {
        std::atomic<bool>& done;
        std::thread& busy;
        ~Stop()
        {
            done = true;
            busy.join();
        }
    } stop{done, busy};
    // Four at once: while one reports, the others keep the processor in demand.
    const int kAtOnce = 4;
    for (int round = 0; round < 3; ++round) {
        std::vector<QString> files(kAtOnce), errors(kAtOnce);
        for (int k = 0; k < kAtOnce; ++k) {
            files[k] = ::Setup.BakPath + QStringLiteral("/damaged%1.datf").arg(k);
            ASSERT_TRUE(writeAll(files[k], zeroed));
        }
        bool passed[kAtOnce] = {};
        std::vector<std::thread> validations;
        for (int k = 0; k < kAtOnce; ++k)
            validations.emplace_back([&, k] { passed[k] = admin::fbservice::validate(t, files[k], errors[k]); });
        for (std::thread& v : validations)
            v.join();
        for (int k = 0; k < kAtOnce; ++k) {
            EXPECT_FALSE(passed[k]) << round << '/' << k;
            EXPECT_TRUE(errors[k].contains(QLatin1String("Number of pointer page errors"))) << errors[k].toStdString();
            QFile::remove(files[k]);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EmbeddedAndServer, RefusedFiles, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Server" : "Embedded"; });

TEST(RestoreOnATerminal, ACutBackupEndsAtOnceWithItsMessage)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(docTableWithRow(QStringLiteral("kept")));
    const QByteArray backup = backupBytes(QStringLiteral("whole.datf"));
    ASSERT_FALSE(backup.isEmpty());
    const QString cut = ::Setup.BakPath + QStringLiteral("/cut.datf");
    ASSERT_TRUE(writeAll(cut, backup.left(backup.size() * 7 / 10)));

    // This program's standard input becomes a terminal that nobody types into.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);
    const int savedStdin = dup(0);
    ASSERT_GE(savedStdin, 0);
    ASSERT_EQ(dup2(slave, 0), 0);
    ASSERT_EQ(isatty(0), 1);
    // Should anything read it, the terminal goes away after a while and the wait ends.
    std::atomic<bool> done{false};
    std::thread hangUp([&] {
        for (int i = 0; i < 400 && !done; ++i)
            QThread::msleep(50);
        close(master);
    });

    QElapsedTimer clock;
    clock.start();
    const bool restored = admin::RestoreDatabase(cut, true);
    const qint64 ms = clock.elapsed();
    done = true;
    hangUp.join();
    dup2(savedStdin, 0);
    close(savedStdin);
    close(slave);
    clearerr(stdin);

    EXPECT_FALSE(restored);
    EXPECT_LT(ms, 15000) << "the restore waited on the terminal";
    EXPECT_EQ(a.msgs.last(), QStringLiteral("操作失败！备份文件不完整或已损坏，无法恢复。\n当前数据库未作改动。"));
    EXPECT_EQ(a.outside.restarts, 0);
    ASSERT_TRUE(MVars->Connection().isOpen());
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TDoc")), 1);
    EXPECT_EQ(besideDatabase(a), QStringList());
}

TEST(Validation, OnlyErrorsRefuse)
{
    struct Case {
        bool ran;
        const char* report;
        bool passed;
    };
    const QList<Case> cases = {
        {true, "", true},
        {false, "I/O error during \"read\" operation for file \"x.fdb\" - File size is less than expected", false},
        {false, "Summary of validation errors\n\tNumber of pointer page errors\t: 1\n\tNumber of database page warnings\t: 2", false},
        {true, "Summary of validation errors\n\tNumber of record level errors\t: 12", false},
        {false, "Summary of validation errors\n\tNumber of database page warnings\t: 3", true},
        {false, "file x.fdb is not a valid database", false},
        // The head of the summary without its counts: what it found is not known.
        {false, "Summary of validation errors", false},
        {true, "Summary of validation errors", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(admin::fbservice::validationPassed(c.ran, QString::fromUtf8(c.report)), c.passed) << c.report;
}

}  // namespace PRADOMI_TEST_FILE
