/*
 * Builds the data clearing dialog and runs what its buttons start. The constructor lays out two
 * date-range groups on one page and, on the other, a button for each entry that ClearCommands
 * returns. Both kinds of action share one pattern: a warning question, the work of an executor
 * function, the end of the busy display, then a message. Date groups go through runCleanUp with a
 * CleanRange, command buttons through runClear. Clearing everything also resets the current unit
 * and leads on to the form for a new one.
 */
#include "admin/tcleardb_f.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/msghost.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "shared/launchers/openedwindow.h"

namespace admin {

namespace {

QDateEdit* clearDateBox(const char* name, const QDate& date, QWidget* parent)
{
    auto* e = new QDateEdit(date, parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return e;
}

QPushButton* clearButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

QString dayText(const QDateEdit* e) { return e->date().toString(QStringLiteral("yyyy-MM-dd")); }

// Reads both date boxes at the moment of the call, so the range holds what the user last entered
// rather than the defaults. The values fill CleanRange by position: unit ID, first day, last day,
// and whether SysPara.NeedAudit is exactly "Y".
CleanRange rangeOf(const QDateEdit* from, const QDateEdit* to)
{
    return {TDBVarUnit::CurComUnit_ID, from->date(), to->date(), SysPara.NeedAudit == QLatin1String("Y")};
}

} // namespace

TClearDB_F::TClearDB_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TClearDB_F"));
    auto* top = new QVBoxLayout(this);
    auto* warn = new QLabel(QStringLiteral("严重警告，清除的数据将彻底丢失，无法恢复！"), this);
    warn->setObjectName(QStringLiteral("lWarn"));
    warn->setStyleSheet(QStringLiteral("color: red"));
    top->addWidget(warn);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    top->addWidget(PageControl1);

    // ---- " 数据清理 " ----
    const QDate today = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    // The default range spans three whole calendar years and leaves out last year and the current
    // one: with a date in 2024 it runs from 2020-01-01 to 2022-12-31.
    const QDate first(today.year() - 4, 1, 1), last(today.year() - 2, 12, 31);
    tsCleanInfor = new QWidget(PageControl1);
    tsCleanInfor->setObjectName(QStringLiteral("tsCleanInfor"));
    PageControl1->addTab(tsCleanInfor, QStringLiteral(" 数据清理 "));
    auto* clean = new QVBoxLayout(tsCleanInfor);
    clean->addWidget(new QLabel(QStringLiteral("注：清理后商品原库存不变，无欠款指付款方式不等于欠款也不等于未付款"), tsCleanInfor));
    // Builds one clean-up group and hands back its grid and button. The date boxes come back
    // through the two reference parameters, which are bound to the window's member pointers.
    const auto group = [&](const QString& title, const QStringList& notes, QDateEdit*& from, QDateEdit*& to,
                           const char* fromName, const char* toName, const char* button, const QString& caption) {
        auto* box = new QGroupBox(title, tsCleanInfor);
        auto* g = new QGridLayout(box);
        int row = 0;
        for (const QString& n : notes)
            g->addWidget(new QLabel(n, box), row++, 0, 1, 5);
        from = clearDateBox(fromName, first, box);
        to = clearDateBox(toName, last, box);
        g->addWidget(new QLabel(QStringLiteral("日期范围 从"), box), row, 0);
        g->addWidget(from, row, 1);
        g->addWidget(new QLabel(QStringLiteral("至"), box), row, 2);
        g->addWidget(to, row, 3);
        QPushButton* b = clearButton(QString::fromLatin1(button), caption, box);
        g->addWidget(b, row + 1, 4);
        clean->addWidget(box);
        return std::make_pair(g, b);
    };
    auto [outGrid, btnCleanOut] = group(QStringLiteral("清理出库表，加快出库保存速度"),
                                        {QStringLiteral("此操作将删除指定日前范围内，所有无欠款的出库单，删除的数据永久丢失。"),
                                         QStringLiteral("强烈建议：请先备份数据库后再执行此操作")},
                                        eStartDate, eEndDate, "eStartDate", "eEndDate", "btnCleanOut", QStringLiteral("清理出库表"));
    cbSaveScore = new QCheckBox(QStringLiteral("保留客户积分"), tsCleanInfor);
    cbSaveScore->setObjectName(QStringLiteral("cbSaveScore"));
    // The last grid row is the button's, so the check box lands to the left of btnCleanOut: two
    // notes take rows 0 and 1, the dates row 2, the button row 3. A row added to the group before
    // this line would move it.
    outGrid->addWidget(cbSaveScore, outGrid->rowCount() - 1, 0);
    connect(btnCleanOut, &QPushButton::clicked, this, &TClearDB_F::btnCleanOutClick);
    auto [inGrid, btnCleanIn] = group(QStringLiteral("清理入库表，加快弹出商品速度"),
                                      {QStringLiteral("此操作将删除指定日前范围内，所有无欠款且商品已售完的入库单，  "),
                                       QStringLiteral("删除的数据永久丢失。强烈建议：请先备份数据库后再执行此操作")},
                                      eStartDateIn, eEndDateIn, "eStartDateIn", "eEndDateIn", "btnCleanIn", QStringLiteral("清理入库表"));
    Q_UNUSED(inGrid);
    connect(btnCleanIn, &QPushButton::clicked, this, &TClearDB_F::btnCleanInClick);

    // ---- " 清库 " ----
    tsClearDB = new QWidget(PageControl1);
    tsClearDB->setObjectName(QStringLiteral("tsClearDB"));
    PageControl1->addTab(tsClearDB, QStringLiteral(" 清库 "));
    auto* grid = new QGridLayout(tsClearDB);
    const QHash<QString, QString> notes{
        {QStringLiteral("btnBiz"), QStringLiteral("清除入库、出库、财务等所有业务信息，库存数也全部清0")},
        {QStringLiteral("btnComUnit"), QStringLiteral("清除除代码表之外的所有数据")},
        {QStringLiteral("btnCashFlow"), QStringLiteral("清除收银时钱箱金额的历史变动记录")}};
    int row = 0;
    for (const ClearCommand& c : ClearCommands(SysPara.EditionNo, SysPara.HideCharge == QLatin1String("Y"))) {
        QPushButton* b = clearButton(c.button, c.caption, tsClearDB);
        grid->addWidget(b, row, 0);
        if (notes.contains(c.button)) {
            auto* l = new QLabel(notes.value(c.button), tsClearDB);
            if (c.button == QLatin1String("btnCashFlow"))
                l->setObjectName(QStringLiteral("lCashFlow"));
            grid->addWidget(l, row, 1);
        }
        ++row;
        // The command is captured by value because c refers into a list that is gone once the loop
        // ends, while the click comes later.
        connect(b, &QPushButton::clicked, this, [this, c] { runClear(c); });
    }

    QPushButton* btnExit = clearButton(QStringLiteral("btnExit"), QStringLiteral("返回&X"), this);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
    top->addWidget(btnExit, 0, Qt::AlignRight);
    PageControl1->setCurrentWidget(tsCleanInfor);
}

void TClearDB_F::runClear(const ClearCommand& command)
{
    if (TMVarsMsg::AskWarning(command.question) != IDYES)
        return;
    TDBVarProgress::StepBusy(30);
    const bool ok = RunClearCommand(command);
    // Ended on success and failure alike, and before the message box, so that no busy display
    // stays up while the user reads.
    TDBVarProgress::EndBusy();
    if (ok)
        TMVarsMsg::ShowInfo(command.okText);
    else
        TMVarsMsg::ShowWarning(command.failText);
    // A failed clearing of everything keeps the unit: nothing was cleared.
    if (ok && command.button == QLatin1String("btnComUnit"))
        afterAllCleared();
}

// Brings the program's idea of the current unit in line with the emptied database, then offers a
// new unit. The order matters: ID and name are cleared before LoadCompanyInfor and ShowComUnitName
// run.
void TClearDB_F::afterAllCleared()
{
    if (Main_F)
        Main_F->eCurComUnit_ID->clear();
    TDBVarUnit::CurComUnit_ID.clear();
    TDBVarUnit::CurComUnit_Name.clear();
    TDBVarUnit::LoadCompanyInfor();
    TDBVarOpLog::ShowComUnitName();
    // The dialog closes first, so the message and the unit form don't open on top of it; the form
    // gets its owner from FormRegistry instead of this window.
    accept();
    TMVarsMsg::ShowInfo(QStringLiteral("数据清除完毕，请先新建单位！"));
    if (!TDBVarUnit::HasRight(QStringLiteral("AA")))
        return;
    TMVarsForms::NewFormTitle = QStringLiteral("新建单位信息");
    shared::OpenedWindow w = shared::OpenedWindow::create(QStringLiteral("TcComUnitIn_F"), QString(), FormRegistry::ownerWindow());
    w.widget()->setWindowTitle(QStringLiteral("新建单位信息"));
    w.setField("UnitType", QStringLiteral("00"));
    w.hide(QStringLiteral("btnDel"));
    w.hide(QStringLiteral("btnAdd"));
    // btnAdd is hidden and pressed all the same: the form starts with its add action, and the user
    // has no button to start it again.
    w.press(QStringLiteral("btnAdd"));
    w.execAndFree();
}

void TClearDB_F::btnCleanOutClick()
{
    runCleanUp(eStartDate, eEndDate, QStringLiteral(" 无欠款的出库单，\r\n请关闭客户端电脑中运行的Zelquin软件，然后再执行此操作！\r\n继续吗？"),
               QStringLiteral("出库表清理完毕"), [this](const CleanRange& r) {
                   // The business date is worked out when the clean-up runs, not when the window
                   // opens; today's date stands in while LogDateValue is invalid.
                   const QDate business = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
                   return CleanOutDocuments(r, cbSaveScore->isChecked(), business);
               });
}

void TClearDB_F::btnCleanInClick()
{
    runCleanUp(eStartDateIn, eEndDateIn, QStringLiteral(" ,无欠款且商品已售完的入库单，继续吗？"), QStringLiteral("入库表清理完毕"),
               &CleanInDocuments);
}

// Shared path of both clean-up buttons. The dates go into the question, which then opens like
// "严重警告！此操作将删除 2020-01-01 至 2022-12-31"; the caller's text follows directly and so brings its own
// leading space.
void TClearDB_F::runCleanUp(const QDateEdit* from, const QDateEdit* to, const QString& question, const QString& doneText,
                            const std::function<bool(const CleanRange&)>& cleanUp)
{
    if (TMVarsMsg::AskWarning(QStringLiteral("严重警告！此操作将删除 ") + dayText(from) + QStringLiteral(" 至 ") + dayText(to) + question)
        != IDYES)
        return;
    const bool ok = cleanUp(rangeOf(from, to));
    TDBVarProgress::EndBusy();
    // A failure has been reported by the executor.
    if (ok)
        TMVarsMsg::ShowInfo(doneText);
}

} // namespace admin
