/*
 * Shows what customers owe, as a detail table over four periods and as a summary over a date
 * range, each on its own tab. RunStat works on the active tab: it has the data filled for the
 * chosen customer and dates, and finishRun then opens the grid's query on it. The active tab also
 * decides which grid, title and date an export uses, so updateExport runs after a tab change as
 * well as after a query. The period choice is read from a settings file when the window is built
 * and written back when it closes.
 */
#include "finance/tsupplystat_f.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/grid/tquerymodel.h"
#include "core/setup.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "finance/tdebtstatement_f.h"

namespace finance {

using reports::ResultColumn;

namespace {

constexpr auto kSum = TDataGrid::SumSummary;
// Order matters: four sales fields, then four debt fields, both in the same period order.
// Declaration pairs them with its labels by index, and runDetail finds the period as i % 4.
const char* const kDetailFields[] = {"GetAmtF", "GetAmtP", "GetAmt", "GetAmtY", "OwnAmtF", "OwnAmtP", "OwnAmt", "OwnAmtY"};

QList<ResultColumn> summaryColumns()
{
    return {{QStringLiteral("ClientType_Name"), QStringLiteral("客户类别")},
            {QStringLiteral("Client_Property"), QStringLiteral("客户属性")},
            {QStringLiteral("Client_ID2"), QStringLiteral("客户编号"), TDataGrid::CountSummary},
            {QStringLiteral("Client_Name"), QStringLiteral("客户名称")},
            {QStringLiteral("C_Seller"), QStringLiteral("默认业务员")},
            {QStringLiteral("GetAmt"), QStringLiteral("应收款"), kSum},
            {QStringLiteral("RealAmt"), QStringLiteral("实收款"), kSum},
            {QStringLiteral("OwnAmt"), QStringLiteral("欠款额"), kSum}};
}

} // namespace

reports::ResultGridDeclaration TSupplyStat_F::Declaration()
{
    QList<ResultColumn> columns = {{QStringLiteral("ClientType_Name"), QStringLiteral("客户类别"), TDataGrid::CountSummary},
                                   {QStringLiteral("Client_Property"), QStringLiteral("客户属性")},
                                   {QStringLiteral("Client_ID2"), QStringLiteral("客户编号")},
                                   {QStringLiteral("Client_Name"), QStringLiteral("客户")},
                                   {QStringLiteral("C_Seller"), QStringLiteral("默认业务员")}};
    // Starting captions, one for each entry of kDetailFields in the same order; a detail run
    // replaces them with the real periods.
    const QStringList labels = {QStringLiteral("上上期收入"), QStringLiteral("上期收入"), QStringLiteral("本期收入"),
                                QStringLiteral("本年累计收入"), QStringLiteral("上上期欠款"), QStringLiteral("上期欠款"),
                                QStringLiteral("本期欠款"), QStringLiteral("本年累计欠款")};
    for (int i = 0; i < 8; ++i)
        columns.append({QString::fromLatin1(kDetailFields[i]), labels.at(i), kSum});
    return {QStringLiteral("SupplyStat_F"), QStringLiteral("CH"), QString(), DebtDetailGridSql(true), columns,
            true, false, false, true, {}};
}

QString TSupplyStat_F::SettingsFile() { return TMVarsFiles::JoinPath(Setup.AppPath, QStringLiteral("dSupplyStat.emd")); }

TSupplyStat_F::TSupplyStat_F(QWidget* parent) : TResultGrid_F(Declaration(), parent)
{
    lTitle->hide();
    pSubTitle->hide();
    pFooter->hide();
    auto* outer = qobject_cast<QVBoxLayout*>(layout());

    // The condition panel: customer, the detail's end date and period mode, the summary's range.
    auto* pCondition = new QWidget(this);
    pCondition->setObjectName(QStringLiteral("pCondition"));
    auto* rows = new QVBoxLayout(pCondition);
    auto* first = new QHBoxLayout;
    auto* second = new QHBoxLayout;
    rows->addLayout(first);
    rows->addLayout(second);
    client = new PartnerBox(Side::Receipt, pCondition, first, QStringLiteral("eClient_ID"), QStringLiteral("eClient_Name"),
                            QStringLiteral("btnClientHis"), 12);
    FormBuilder b(pCondition);
    eStatDate = b.dateEdit("eStatDate", QStringLiteral("截止日期"));
    // The builder makes label and box, but the rows are laid out by hand, so each label is taken
    // before the next box replaces it as the last one.
    first->addWidget(b.lastLabel());
    first->addWidget(eStatDate);
    cbNoZero = b.checkBox("cbNoZero", QStringLiteral("欠款为0的不显示"));
    cbNoZero->setChecked(true);
    first->addWidget(cbNoZero);
    cbUseIniAmt = b.checkBox("cbUseIniAmt", QStringLiteral("包含其它收入"));
    cbUseIniAmt->setChecked(true);
    first->addWidget(cbUseIniAmt);
    btnOK = b.button("btnOK", QStringLiteral("统计&Q"));
    first->addWidget(btnOK);
    first->addStretch(1);

    rbDayMode = b.make<QRadioButton>("rbDayMode");
    rbDayMode->setText(QStringLiteral("上月"));
    rbDayMode->setChecked(true);
    seBeginDay = b.make<QSpinBox>("seBeginDay");
    seEndDay = b.make<QSpinBox>("seEndDay");
    for (QSpinBox* day : {seBeginDay, seEndDay})
        day->setRange(1, 31);
    // Defaults for a period that crosses the month end: from the 26th of last month to the 25th of
    // this one. LoadSettings overwrites them at the end of the constructor.
    seBeginDay->setValue(26);
    seEndDay->setValue(25);
    rbMonthMode = b.make<QRadioButton>("rbMonthMode");
    rbMonthMode->setText(QStringLiteral("本月  01  日 至 月末"));
    second->addWidget(rbDayMode);
    second->addWidget(seBeginDay);
    second->addWidget(b.label("lDayTo", QStringLiteral("日 至 本月")));
    second->addWidget(seEndDay);
    second->addWidget(b.label("lDayEnd", QStringLiteral("日")));
    second->addWidget(rbMonthMode);
    eBeginDate = b.dateEdit("eBeginDate", QStringLiteral("汇总日期 从"));
    second->addWidget(b.lastLabel());
    second->addWidget(eBeginDate);
    eEndDate = b.dateEdit("eEndDate", QStringLiteral("至"));
    second->addWidget(b.lastLabel());
    second->addWidget(eEndDate);
    second->addStretch(1);
    outer->insertWidget(1, pCondition);

    const QDate logDate = TMVarsFormat::LogDateValue;
    eStatDate->setDate(logDate);
    // The summary range starts as the year to date: 1 January of the log date's year up to the log
    // date.
    eBeginDate->setDate(QDate(logDate.year(), 1, 1));
    eEndDate->setDate(logDate);

    // The two tabs: the detail grid of the family and the summary grid.
    pcStat = new QTabWidget(this);
    pcStat->setObjectName(QStringLiteral("pcStat"));
    // The grid's position is noted before it is taken out, so the tabs can go into the same slot.
    // It is read after the condition panel is inserted, which shifts the items below it.
    const int at = outer->indexOf(dxDBGrid1);
    outer->removeWidget(dxDBGrid1);
    auto* detail = new QWidget(pcStat);
    detail->setObjectName(QStringLiteral("tsDetail"));
    (new QVBoxLayout(detail))->addWidget(dxDBGrid1);
    auto* sum = new QWidget(pcStat);
    sum->setObjectName(QStringLiteral("tsSum"));
    dxDBGrid2 = new TDataGrid(QStringLiteral("dxDBGrid2"), sum);
    SetUpColumns(dxDBGrid2, summaryColumns());
    (new QVBoxLayout(sum))->addWidget(dxDBGrid2);
    // The order is relied on: summaryActive() takes index 1 to be the summary.
    pcStat->addTab(detail, QStringLiteral(" 明细表 "));
    pcStat->addTab(sum, QStringLiteral(" 汇总表 "));
    outer->insertWidget(at, pcStat, 1);
    // Has to exist before the first updateExport, which goes through the actions of both menus.
    pDxGrid2 = BuildGridMenu(dxDBGrid2, QStringLiteral("pDxGrid2"), false);

    OnEnterKey(eStatDate, [this] { RunStat(); });
    client->next = [this] { eStatDate->setFocus(); };
    connect(btnOK, &QPushButton::clicked, this, [this] { RunStat(); });
    connect(pcStat, &QTabWidget::currentChanged, this, [this] { updateExport(); });
    // Comes after the controls are built, since it writes straight into the radio buttons and day
    // boxes.
    LoadSettings();
    updateExport();
}

// The salesperson column appears in both grids when ViewSeller is exactly "Y"; another value, or
// an empty one, hides it.
void TSupplyStat_F::ApplyColumnVisibility()
{
    const bool seller = SysPara.ViewSeller == QLatin1String("Y");
    for (TDataGrid* grid : {dxDBGrid1, dxDBGrid2})
        TMVarsGrid::SetColVisible(grid, grid->columnIndex(QStringLiteral("C_Seller")), seller);
}

DebtPeriodSetting TSupplyStat_F::Setting() const
{
    return {rbDayMode->isChecked(), seBeginDay->value(), seEndDay->value()};
}

void TSupplyStat_F::LoadSettings()
{
    QString text;
    // Whether the file could be read is handed on with the lines, so DebtSettingFromLines can tell
    // a missing file from an empty one.
    const bool exists = TMVarsFiles::ReadTextFile(SettingsFile(), text);
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Trimming removes the carriage return of Windows line ends. It can also turn a line of blanks
    // into an empty one, which the split did not drop, hence the removal after it.
    for (QString& line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    const DebtPeriodSetting s = DebtSettingFromLines(lines, exists);
    rbDayMode->setChecked(s.dayToDay);
    rbMonthMode->setChecked(!s.dayToDay);
    seBeginDay->setValue(s.startDay);
    seEndDay->setValue(s.endDay);
}

// Writes one setting line per text line, the form LoadSettings splits again.
void TSupplyStat_F::SaveSettings() const
{
    TMVarsFiles::WriteTextFile(DebtSettingLines(Setting()).join(QLatin1Char('\n')), SettingsFile());
}

bool TSupplyStat_F::summaryActive() const { return pcStat->currentIndex() == 1; }

bool TSupplyStat_F::RunStat()
{
    // The button's state doubles as the lock against a second run. It is tested here because Enter
    // in the date box calls RunStat without going through the button.
    if (!btnOK->isEnabled())
        return false;
    btnOK->setEnabled(false);
    TDBVarProgress::StepBusy(10);
    const bool ok = summaryActive() ? runSummary() : runDetail();
    // A successful run has already ended the busy display in finishRun; a failed fill returns
    // before that, so it is ended here.
    if (!ok)
        TDBVarProgress::EndBusy();
    btnOK->setEnabled(true);
    return ok;
}

bool TSupplyStat_F::runDetail()
{
    const QList<DebtPeriod> periods = DebtTablePeriods(eStatDate->date(), Setting());
    // On failure the captions and the rows of the previous run stay together, as neither has been
    // touched yet.
    if (!FillDebtDetail(TDBVarUnit::CurComUnit_ID, client->code(), periods))
        return false;
    TDBVarProgress::StepBusy(20);
    for (int i = 0; i < 8; ++i) {
        const int c = dxDBGrid1->columnIndex(QString::fromLatin1(kDetailFields[i]));
        // Sales and debt columns share the four periods: i = 1 and i = 5 both use periods.at(1),
        // the first captioned as sales, the second as debt. The list must hold at least four
        // periods.
        dxDBGrid1->setColumnCaption(c, DebtPeriodLabel(periods.at(i % 4)) +
                                           (i < 4 ? QStringLiteral("销售") : QStringLiteral("欠款")));
    }
    TDBVarProgress::StepBusy(10);
    // Hiding zero debts is a matter of the grid's query, not of the fill.
    finishRun(dxDBGrid1, DebtDetailGridSql(cbNoZero->isChecked()));
    return true;
}

bool TSupplyStat_F::runSummary()
{
    TDBVarProgress::StepBusy(20);
    // The other-income choice goes into the fill and counts for the summary alone; the detail run
    // does not read it.
    if (!FillDebtSummary(TDBVarUnit::CurComUnit_ID, client->code(), eBeginDate->date(), eEndDate->date(),
                         cbUseIniAmt->isChecked()))
        return false;
    finishRun(dxDBGrid2, DebtSummaryGridSql(cbNoZero->isChecked()));
    return true;
}

void TSupplyStat_F::finishRun(TDataGrid* grid, const QString& sql)
{
    // Formats are set when the query opened. If it did not, the export state is still refreshed
    // and the busy display still ended, and the run counts as done.
    if (grid->model()->open(sql))
        TMVarsGrid::SetFieldFormats(grid->model());
    updateExport();
    TDBVarProgress::EndBusy();
}

void TSupplyStat_F::updateExport()
{
    const TQueryModel* model = ExportGrid()->model();
    // A grid that has not been queried or came back empty has nothing to export. Both menus get
    // the state of the active grid.
    const bool rows = model->isOpen() && !model->isEmpty();
    btnSave->setEnabled(rows);
    for (QMenu* menu : {pDxGrid, pDxGrid2})
        for (const char* item : {"N_EXCEL", "NPrint"})
            menu->findChild<QAction*>(QString::fromLatin1(item))->setEnabled(rows);
}

QString TSupplyStat_F::ExportTitle() const
{
    return summaryActive() ? QStringLiteral("客户欠款汇总表") : QStringLiteral("客户欠款明细表");
}

QString TSupplyStat_F::ExportFileName() const
{
    // The summary is named by the end of its range, the detail by its cut-off date; the summary's
    // start date does not appear.
    return ExportTitle() + TMVarsFormat::DateToText(summaryActive() ? eEndDate->date() : eStatDate->date());
}

QString TSupplyStat_F::ExportSubTitle() const
{
    return QStringLiteral("截止日期：") + TMVarsFormat::DateToText(summaryActive() ? eEndDate->date() : eStatDate->date());
}

TDataGrid* TSupplyStat_F::ExportGrid() const { return summaryActive() ? dxDBGrid2 : dxDBGrid1; }

void TSupplyStat_F::closeEvent(QCloseEvent* event)
{
    // The flag keeps settings and layout from being written twice if another close event arrives.
    // The summary grid is this window's own addition, so its layout and query are dealt with here
    // before the base class handles the event.
    if (!m_saved) {
        m_saved = true;
        SaveSettings();
        TMVarsGrid::SaveGridLayout(dxDBGrid2);
        dxDBGrid2->model()->close();
    }
    TResultGrid_F::closeEvent(event);
}

} // namespace finance
