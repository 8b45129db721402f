/*
 * Copies the program's global records into a Snapshot when a guard is built and writes them back
 * when it goes. Plain records are copied whole; for the objects behind DBVar and MVars a
 * FieldKeeper stores one small closure per listed field, which puts the old value back. The
 * listener holds one guard from the start of a test to its end, so a guard inside a test restores
 * first and the listener's restores last.
 */
#include "support/globalsguard.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/coderesult.h"
#include "core/companyinfor.h"
#include "core/globals.h"
#include "core/operator.h"
#include "core/prninfor.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace {

// Puts the listed value fields of a service object back. A member field only as long as that
// object is still the global one (a fixture that made its own is left alone); a static field (a
// base's, shared by every object of the class) always, as it is the program's, like SysPara. The
// object itself belongs to whoever created it; its connection and queries stay as they are.
template <typename Obj>
class FieldKeeper {
public:
    // The form of each argument picks the keep() overload: the address of a non-static member is a
    // pointer to member and needs an object, that of a static member is an ordinary pointer and
    // needs none. The global is taken by reference, so that restore() sees which object it points
    // to by then, while m_obj remembers the one it pointed to here.
    template <typename... F>
    FieldKeeper(Obj* const& global, F... fields) : m_global(global), m_obj(global)
    {
        (keep(fields), ...);
    }
    void restore() const
    {
        for (const auto& put : m_statics)
            put();
        // The pointers are compared before any member is written, so an object that the global no
        // longer points to is not touched.
        if (m_obj && m_global == m_obj)
            for (const auto& put : m_puts)
                put();
    }

private:
    template <typename T>
    void keep(T Obj::*field)
    {
        // With no object at snapshot time there is no member value to save, and one created later
        // keeps its own values; static fields are saved all the same.
        if (m_obj)
            m_puts.push_back([obj = m_obj, field, value = m_obj->*field] { obj->*field = value; });
    }
    template <typename T>
    void keep(T* field)
    {
        m_statics.push_back([field, value = *field] { *field = value; });
    }

    Obj* const& m_global;
    Obj* m_obj;
    std::vector<std::function<void()>> m_puts;
    std::vector<std::function<void()>> m_statics;
};

// A field missing from this list keeps whatever a test wrote to it, so a new value field has to be
// added here to be restored.
FieldKeeper<TDBVar> keepDBVar()
{
    return {DBVar, &TDBVar::CurComUnit_ID, &TDBVar::DocSaved, &TDBVar::InKind, &TDBVar::OutKind, &TDBVar::BadMateMsg,
            &TDBVar::LoginHintOn, &TDBVar::CurComUnit_Name, &TDBVar::DefBatch_No, &TDBVar::CurClientType_ID,
            &TDBVar::LeaguerCard_Pre, &TDBVar::AutoInFlag, &TDBVar::DirectPrint, &TDBVar::UseFlagSql};
}

// Formats, dates, lists and flags of TMVars.
FieldKeeper<TMVars> keepMVars()
{
    return {MVars, &TMVars::AmtFmt, &TMVars::AmtFmtPlain, &TMVars::NumFmt, &TMVars::DateOrder, &TMVars::DateSep,
            &TMVars::LogDate, &TMVars::SysDate, &TMVars::LogDateValue, &TMVars::DateFmt, &TMVars::DateErrMsg,
            &TMVars::DateKeys, &TMVars::ThousandSep, &TMVars::DecimalSep, &TMVars::NewFormTitle,
            &TMVars::UseFlagList, &TMVars::YesNoList, &TMVars::OpenForms, &TMVars::RowValues, &TMVars::OpLogLines,
            &TMVars::CurFuncCaption, &TMVars::RptMaker, &TMVars::RptDate, &TMVars::QuitRequested,
            &TMVars::DatabaseCreated};
}

} // namespace

// The default initialisers take the snapshot: merely constructing the struct copies the globals as
// they are at that moment. A record added here also needs its line in restore().
struct GlobalsGuard::Snapshot {
    TSysPara sysPara = SysPara;
    QString prnBrandText = PrnBrandText;
    TrSetup setup = Setup;
    TsOperator curOperator = CurOperator;
    TPrnInfor prnInfor = PrnInfor;
    TCodeResult codeResult = CodeResult;
    TCompanyInfor companyInfor = CompanyInfor;
    TSQLLang sqlLang = SQLLang;
    QString appTitle = AppTitle();
    QString programPath = TMVars::ProgramPath();
    QString shortDateFormat = TMVars::ShortDateFormat;
    QString longDateFormat = TMVars::LongDateFormat;
    QChar dateSeparator = TMVars::DateSeparator;
    FieldKeeper<TDBVar> dbVar = keepDBVar();
    FieldKeeper<TMVars> mVars = keepMVars();
};

GlobalsGuard::GlobalsGuard() : m_saved(std::make_unique<Snapshot>()) {}

// Defined here, where Snapshot is complete, as the unique_ptr in the header could not delete it
// otherwise.
GlobalsGuard::~GlobalsGuard() { restore(); }

// The snapshot is only read, so it can be put back any number of times.
void GlobalsGuard::restore() const
{
    const Snapshot& s = *m_saved;
    SysPara = s.sysPara;
    PrnBrandText = s.prnBrandText;
    Setup = s.setup;
    CurOperator = s.curOperator;
    PrnInfor = s.prnInfor;
    CodeResult = s.codeResult;
    CompanyInfor = s.companyInfor;
    SQLLang = s.sqlLang;
    if (AppTitle() != s.appTitle)
        SetAppTitle(s.appTitle);
    TMVars::SetProgramPath(s.programPath);
    TMVars::ShortDateFormat = s.shortDateFormat;
    TMVars::LongDateFormat = s.longDateFormat;
    TMVars::DateSeparator = s.dateSeparator;
    s.dbVar.restore();
    s.mVars.restore();
}

namespace {

class GlobalsListener : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { m_guard = std::make_unique<GlobalsGuard>(); }
    void OnTestEnd(const testing::TestInfo&) override { m_guard.reset(); }

private:
    std::unique_ptr<GlobalsGuard> m_guard;
};

} // namespace

// The caller owns the new listener until it is appended to GoogleTest's list, which then deletes
// it.
testing::TestEventListener* GlobalsGuard::newListener() { return new GlobalsListener; }
