#include "support/globalsguard.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace {

// Puts the listed value fields of a service object back, as long as that object is still the
// global one (a fixture that made its own is left alone). The object itself belongs to whoever
// created it; its connection and queries stay as they are.
template <typename Obj>
class FieldKeeper {
public:
    template <typename... T>
    FieldKeeper(Obj* const& global, T Obj::*... fields) : m_global(global), m_obj(global)
    {
        if (m_obj)
            (keep(fields), ...);
    }
    void restore() const
    {
        if (m_obj && m_global == m_obj)
            for (const auto& put : m_puts)
                put();
    }

private:
    template <typename T>
    void keep(T Obj::*field)
    {
        m_puts.push_back([obj = m_obj, field, value = m_obj->*field] { obj->*field = value; });
    }

    Obj* const& m_global;
    Obj* m_obj;
    std::vector<std::function<void()>> m_puts;
};

FieldKeeper<TDBVar> keepDBVar()
{
    return {DBVar, &TDBVar::CurComUnit_ID, &TDBVar::DocSaved, &TDBVar::InKind, &TDBVar::OutKind, &TDBVar::BadMateMsg,
            &TDBVar::LoginHintOn, &TDBVar::CurComUnit_Name, &TDBVar::DefBatch_No, &TDBVar::CurClientType_ID,
            &TDBVar::LeaguerCard_Pre, &TDBVar::AutoInFlag, &TDBVar::DirectPrint, &TDBVar::UseFlagSql};
}

// Lists and flags of TMVars (its formats and dates are static: the snapshot keeps them).
FieldKeeper<TMVars> keepMVars()
{
    return {MVars, &TMVars::NewFormTitle, &TMVars::UseFlagList, &TMVars::YesNoList, &TMVars::OpenForms,
            &TMVars::OpLogLines, &TMVars::CurFuncCaption, &TMVars::RptMaker, &TMVars::RptDate,
            &TMVars::QuitRequested, &TMVars::DatabaseCreated};
}

// The number and date settings, and the row of the last GetSqlValues.
struct FormatFields {
    QString amtFmt = TMVarsFormat::AmtFmt, amtFmtPlain = TMVarsFormat::AmtFmtPlain, numFmt = TMVarsFormat::NumFmt;
    QChar dateOrder = TMVarsFormat::DateOrder, dateSep = TMVarsFormat::DateSep;
    QString logDate = TMVarsFormat::LogDate, sysDate = TMVarsFormat::SysDate;
    QDate logDateValue = TMVarsFormat::LogDateValue;
    QString dateFmt = TMVarsFormat::DateFmt, dateErrMsg = TMVarsFormat::DateErrMsg, dateKeys = TMVarsFormat::DateKeys;
    QChar thousandSep = TMVarsFormat::ThousandSep, decimalSep = TMVarsFormat::DecimalSep;
    QString shortDateFormat = TMVarsFormat::ShortDateFormat, longDateFormat = TMVarsFormat::LongDateFormat;
    QChar dateSeparator = TMVarsFormat::DateSeparator;
    QStringList rowValues = TMVarsSql::RowValues;

    void restore() const
    {
        TMVarsFormat::AmtFmt = amtFmt;
        TMVarsFormat::AmtFmtPlain = amtFmtPlain;
        TMVarsFormat::NumFmt = numFmt;
        TMVarsFormat::DateOrder = dateOrder;
        TMVarsFormat::DateSep = dateSep;
        TMVarsFormat::LogDate = logDate;
        TMVarsFormat::SysDate = sysDate;
        TMVarsFormat::LogDateValue = logDateValue;
        TMVarsFormat::DateFmt = dateFmt;
        TMVarsFormat::DateErrMsg = dateErrMsg;
        TMVarsFormat::DateKeys = dateKeys;
        TMVarsFormat::ThousandSep = thousandSep;
        TMVarsFormat::DecimalSep = decimalSep;
        TMVarsFormat::ShortDateFormat = shortDateFormat;
        TMVarsFormat::LongDateFormat = longDateFormat;
        TMVarsFormat::DateSeparator = dateSeparator;
        TMVarsSql::RowValues = rowValues;
    }
};

} // namespace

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
    FormatFields formats;
    FieldKeeper<TDBVar> dbVar = keepDBVar();
    FieldKeeper<TMVars> mVars = keepMVars();
};

GlobalsGuard::GlobalsGuard() : m_saved(std::make_unique<Snapshot>()) {}

GlobalsGuard::~GlobalsGuard() { restore(); }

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
    s.formats.restore();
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

testing::TestEventListener* GlobalsGuard::newListener() { return new GlobalsListener; }
