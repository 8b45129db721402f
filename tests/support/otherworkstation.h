#pragma once
// A second workstation saving at the same moment: on a clone of the test connection it takes a
// number, stores a row with it and holds its transaction open until this workstation's statement
// containing a given text is seen waiting (or about four seconds pass), then commits.

#include <QString>
#include <atomic>
#include <thread>

class OtherWorkstation {
public:
    // numberSql returns the number in its first column; insertSql takes it as %1.
    OtherWorkstation(const QString& numberSql, const QString& insertSql, const QString& waitingText);
    ~OtherWorkstation();
    OtherWorkstation(const OtherWorkstation&) = delete;
    OtherWorkstation& operator=(const OtherWorkstation&) = delete;

    // Waits until the row is stored and the transaction held; false (error() says why) otherwise.
    bool holding();
    // Waits for the commit.
    void join();

    QString number() const { return m_number; }
    QString error() const { return m_error; }
    bool sawWaiting() const { return m_sawWaiting; }

private:
    void run(const QString& connName, const QString& numberSql, const QString& insertSql, const QString& waitingText);

    std::atomic<int> m_stage{0}; // 1 holding, 2 committed, 3 failed
    std::atomic<bool> m_sawWaiting{false};
    QString m_number;
    QString m_error;
    std::thread m_thread;
};
