#include "support/globalsguard.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace {

// The value fields of TDBVar (the object itself belongs to whoever created it).
struct DBVarFields {
    QString CurComUnit_ID;
    bool DocSaved;
    QChar InKind;
    QChar OutKind;
    QString BadMateMsg;
    bool LoginHintOn;
    QString CurComUnit_Name;
    QString DefBatch_No;
    QString CurClientType_ID;
    QString LeaguerCard_Pre;
    bool AutoInFlag;
    bool DirectPrint;
    QString UseFlagSql;

    static DBVarFields of(const TDBVar& v)
    {
        return {v.CurComUnit_ID,   v.DocSaved,         v.InKind,          v.OutKind,     v.BadMateMsg,
                v.LoginHintOn,     v.CurComUnit_Name,  v.DefBatch_No,     v.CurClientType_ID,
                v.LeaguerCard_Pre, v.AutoInFlag,       v.DirectPrint,     v.UseFlagSql};
    }
    void applyTo(TDBVar& v) const
    {
        v.CurComUnit_ID = CurComUnit_ID;
        v.DocSaved = DocSaved;
        v.InKind = InKind;
        v.OutKind = OutKind;
        v.BadMateMsg = BadMateMsg;
        v.LoginHintOn = LoginHintOn;
        v.CurComUnit_Name = CurComUnit_Name;
        v.DefBatch_No = DefBatch_No;
        v.CurClientType_ID = CurClientType_ID;
        v.LeaguerCard_Pre = LeaguerCard_Pre;
        v.AutoInFlag = AutoInFlag;
        v.DirectPrint = DirectPrint;
        v.UseFlagSql = UseFlagSql;
    }
};

// The value fields of TMVars: formats, dates, lists and flags; the connection and its shared
// queries stay as they are.
struct MVarsFields {
    QString AmtFmt, AmtFmtPlain, NumFmt;
    QChar DateOrder, DateSep;
    QString LogDate, SysDate;
    QDate LogDateValue;
    QString DateFmt, DateErrMsg, DateKeys;
    QChar ThousandSep, DecimalSep;
    QString NewFormTitle;
    QStringList UseFlagList, YesNoList, OpenForms, RowValues, OpLogLines;
    QString CurFuncCaption, RptMaker, RptDate;
    bool QuitRequested;
    bool DatabaseCreated;

    static MVarsFields of(const TMVars& m)
    {
        return {m.AmtFmt,     m.AmtFmtPlain,  m.NumFmt,       m.DateOrder,      m.DateSep,
                m.LogDate,    m.SysDate,      m.LogDateValue, m.DateFmt,        m.DateErrMsg,
                m.DateKeys,   m.ThousandSep,  m.DecimalSep,   m.NewFormTitle,   m.UseFlagList,
                m.YesNoList,  m.OpenForms,    m.RowValues,    m.OpLogLines,     m.CurFuncCaption,
                m.RptMaker,   m.RptDate,      m.QuitRequested, m.DatabaseCreated};
    }
    void applyTo(TMVars& m) const
    {
        m.AmtFmt = AmtFmt;
        m.AmtFmtPlain = AmtFmtPlain;
        m.NumFmt = NumFmt;
        m.DateOrder = DateOrder;
        m.DateSep = DateSep;
        m.LogDate = LogDate;
        m.SysDate = SysDate;
        m.LogDateValue = LogDateValue;
        m.DateFmt = DateFmt;
        m.DateErrMsg = DateErrMsg;
        m.DateKeys = DateKeys;
        m.ThousandSep = ThousandSep;
        m.DecimalSep = DecimalSep;
        m.NewFormTitle = NewFormTitle;
        m.UseFlagList = UseFlagList;
        m.YesNoList = YesNoList;
        m.OpenForms = OpenForms;
        m.RowValues = RowValues;
        m.OpLogLines = OpLogLines;
        m.CurFuncCaption = CurFuncCaption;
        m.RptMaker = RptMaker;
        m.RptDate = RptDate;
        m.QuitRequested = QuitRequested;
        m.DatabaseCreated = DatabaseCreated;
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
    QString shortDateFormat = TMVars::ShortDateFormat;
    QString longDateFormat = TMVars::LongDateFormat;
    QChar dateSeparator = TMVars::DateSeparator;
    TDBVar* dbVar = DBVar;
    std::optional<DBVarFields> dbVarFields = DBVar ? std::optional(DBVarFields::of(*DBVar)) : std::nullopt;
    TMVars* mVars = MVars;
    std::optional<MVarsFields> mVarsFields = MVars ? std::optional(MVarsFields::of(*MVars)) : std::nullopt;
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
    TMVars::ShortDateFormat = s.shortDateFormat;
    TMVars::LongDateFormat = s.longDateFormat;
    TMVars::DateSeparator = s.dateSeparator;
    if (DBVar && DBVar == s.dbVar && s.dbVarFields)
        s.dbVarFields->applyTo(*DBVar);
    if (MVars && MVars == s.mVars && s.mVarsFields)
        s.mVarsFields->applyTo(*MVars);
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
