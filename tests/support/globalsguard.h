#pragma once
// The program's global records put back after a test: SysPara, Setup, CurOperator, CodeResult,
// CompanyInfor, PrnInfor, SQLLang, the plain fields of DBVar and MVars, and the run-time date
// formats. Every test executable installs it for every test (test_main.cpp); a test can also hold
// one for a part of its own.
//
//     {
//         GlobalsGuard keep;
//         SysPara.ViewHold = QStringLiteral("Y");
//         ...
//     }  // SysPara as it was
//
// DBVar and MVars are objects that a fixture may create and delete during the test: only their
// value fields are restored; a member field only when the same object is still the global one, a
// static one (of their light bases, shared by every object) always.

#include <memory>

namespace testing {
class TestEventListener;
}

class GlobalsGuard {
public:
    GlobalsGuard();
    ~GlobalsGuard();
    GlobalsGuard(const GlobalsGuard&) = delete;
    GlobalsGuard& operator=(const GlobalsGuard&) = delete;

    // Puts the snapshot back now (the destructor does it again).
    void restore() const;

    // A GoogleTest listener that takes a snapshot when each test starts and restores it when the
    // test ends (after its fixture is gone).
    static testing::TestEventListener* newListener();

private:
    struct Snapshot;
    std::unique_ptr<Snapshot> m_saved;
};
