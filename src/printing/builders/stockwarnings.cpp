/*
 * Runs the two stock warnings from request to preview. Both entry points first settle whether they
 * may run, then open a WarnRun that holds the caption and busy bar, read their rows and pass them
 * with a heading to a layout, which WarnRun previews. Once it is open, an early return leaves the
 * cleanup to its destructor. The expiry warning has one more stage: it fills a work table and then
 * reads its rows from there.
 */
#include "printing/builders/stockwarnings.h"

#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "printing/builders/stockwarnsql.h"
#include "printing/builders/trptstat_f.h"

namespace printing {

namespace {

bool warnOn(const QString& flag) { return flag == QLatin1String("Y"); }

// A warning run shows its caption and the busy bar; however it ends (nothing found, a failed read,
// a refused step) the bar ends and the caption comes back. A preview shown takes the caption over:
// it shows its own title and brings the caption back when it closes.
class WarnRun {
public:
    explicit WarnRun(const QString& caption) { TDBVarOpLog::ShowFuncCaption(caption); }
    ~WarnRun()
    {
        // Also reached after preview() or an empty result has ended the bar, so EndBusy has to
        // bear a second call.
        TDBVarProgress::EndBusy();
        if (!m_previewed)
            TDBVarOpLog::RestoreFuncCaption(TMVarsForms::CurFuncCaption);
    }
    void preview(TLayoutPrint& p, const TStatLabels& labels)
    {
        TDBVarProgress::EndBusy();
        // Set before the preview opens, so the destructor cannot bring the old caption back over
        // the preview's title.
        m_previewed = true;
        PreviewStatLayout(p, labels);
    }
    // A copy would end the bar and restore the caption a second time.
    WarnRun(const WarnRun&) = delete;
    WarnRun& operator=(const WarnRun&) = delete;

private:
    bool m_previewed = false;
};

TStatHeading heading(const QString& storeName, const QString& maker, const QString& reportDate)
{
    return {TDBVarUnit::CurComUnit_Name, storeName, maker, reportDate};
}

} // namespace

void PrintStockWarning(const QString& storeName, const QString& maker, QChar mode, const QString& condition,
                       const QVariantList& values, const QString& reportDate)
{
    // The setting holds back mode 'N' alone; another mode goes on to the check of the right
    // whatever the setting says.
    if (mode == QLatin1Char('N') && !warnOn(SysPara.AutoWarn))
        return;
    if (!TDBVarUnit::HasRight(QStringLiteral("D1")))
        return;
    const bool shown = mode == QLatin1Char('Y');
    // Opened after the refusals above, so a run that may not start leaves the caption untouched.
    WarnRun run(QStringLiteral("正在计算库存预警信息..."));
    if (shown)
        TDBVarProgress::StepBusy(20);
    TDataRows rows;
    if (!ReadStockShortage({condition, values}, !storeName.trimmed().isEmpty(), warnOn(SysPara.Need_InAudit), rows))
        return;
    if (shown) {
        TDBVarProgress::StepBusy(30);
        if (rows.count() > 0)
            TDBVarProgress::StepBusy(30);
    }
    if (rows.count() == 0) {
        // The bar ends before the message opens instead of waiting for the destructor, which runs
        // after the user has answered.
        TDBVarProgress::EndBusy();
        if (shown)
            TMVarsMsg::ShowInfo(QStringLiteral("当前没有库存预警信息！"));
        return;
    }
    TLayoutPrint& p = OpenStatLayout(QuickRepOweSpec(), std::move(rows), heading(storeName, maker, reportDate));
    run.preview(p, QuickRepOweLabels());
}

void PrintExpiryWarning(const QString& storeId, const QString& storeName, QChar mode, const QString& limitDate,
                        const QString& condition, const QVariantList& values, const QString& reportDate,
                        const QString& maker)
{
    if (mode == QLatin1Char('N') && !warnOn(SysPara.AutoValidDateWarn))
        return;
    if (!TDBVarUnit::HasRight(QStringLiteral("T0")))
        return;
    const QDate cutOff = TMVarsFormat::StrToDateDef(limitDate);
    // An invalid date would become an empty text both in the query's cut-off and in the label
    // below.
    if (!cutOff.isValid()) {
        TMVarsMsg::ShowWarning(QStringLiteral("有效期预警日期不正确！"));
        return;
    }
    WarnRun run(QStringLiteral("正在计算有效期预警信息..."));
    if (mode == QLatin1Char('Y'))
        TDBVarProgress::StepBusy(20);
    TExpiryQuery q;
    q.Condition = {condition, values};
    q.CutOff = cutOff;
    q.StoreId = storeId;
    q.UnitId = TDBVarUnit::CurComUnit_ID;
    q.NeedInAudit = warnOn(SysPara.Need_InAudit);
    // The fill must succeed first: ReadPeriodWarn takes its rows from the work table that this
    // call empties and refills.
    if (!FillPeriodWarn(q))
        return;
    if (mode == QLatin1Char('Y'))
        TDBVarProgress::StepBusy(8);
    TDBVarProgress::StepBusy(2);
    TDataRows rows;
    if (!ReadPeriodWarn(warnOn(SysPara.HideDic_ValidWarn), rows))
        return;
    if (rows.count() == 0) {
        TDBVarProgress::EndBusy();
        if (mode != QLatin1Char('N'))
            TMVarsMsg::ShowInfo(QStringLiteral("当前没有有效期预警信息！"));
        return;
    }
    TLayoutPrint& p = OpenStatLayout(QuickRepPeriodWarnSpec(), std::move(rows),
                                     heading(storeName, maker, reportDate));
    p.setText(QStringLiteral("lValid_Date"),
              QStringLiteral("有效期在") + cutOff.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("之前"));
    if (warnOn(SysPara.HideCrt_ValidWarn)) {
        TReport& r = p.Report;
        // Both positions are noted before the production date items move out, because the valid
        // date then takes over that column. With a production heading at 400, the valid date
        // heading goes to 430, while the cell takes the old cell's place exactly.
        const double headingLeft = r.item(QStringLiteral("lCreate_DateTitle"))->Left;
        const double cellLeft = r.item(QStringLiteral("PwCreate_Date"))->Left;
        for (const char* item : {"lCreate_DateTitle", "PwCreate_Date", "hsdCreate_Date", "sdCreate_Date"})
            p.moveOut(QString::fromLatin1(item));
        r.item(QStringLiteral("lValid_DateTitle"))->Left = headingLeft + 30;
        r.item(QStringLiteral("PwValid_Date"))->Left = cellLeft;
    }
    run.preview(p, QuickRepPeriodWarnLabels());
}

} // namespace printing
