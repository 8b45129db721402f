/*
 * Builds the warning panel of a partner query and carries out the commands on its focused row,
 * taking table, field and right names from m_kind so that one body of code serves both partner
 * kinds. The commands that change a partner read its key from the focused row, change the
 * database, then refresh the list and look the partner up again by key, because a row index need
 * not mean the same partner after a refresh. btnOKClick leaves its date condition in
 * m_warningFilter, which FixedFilters returns to the query form. Statements aimed at one partner
 * carry unitCondition, since its number counts only within its unit.
 */
#include "masterdata/partnerquery.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/msghost.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_pinyin.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "shared/tools/expiryrules.h"

namespace masterdata {

// The kind and the warnings are copied into the form, so the caller may pass temporaries. The
// panel and the two birthday calendar controls start hidden, which leaves a plain query looking as
// the base form built it.
TPartnerQuery::TPartnerQuery(const shared::QueryDeclaration& declaration, const PartnerQueryKind& kind,
                             const QList<PartnerWarning>& warnings, QWidget* parent)
    : shared::TQueryForm(declaration, parent), m_kind(kind), m_warnings(warnings)
{
    pWarn = new QFrame(this);
    pWarn->setObjectName(QStringLiteral("pWarn"));
    auto* box = new QHBoxLayout(pWarn);
    box->addWidget(new QLabel(QStringLiteral("提前"), pWarn));
    eMaxDays = new QSpinBox(pWarn);
    eMaxDays->setObjectName(QStringLiteral("eMaxDays"));
    eMaxDays->setRange(0, 10000);
    eMaxDays->setValue(15);
    box->addWidget(eMaxDays);
    box->addWidget(new QLabel(QStringLiteral("天提醒"), pWarn));
    lBirth_Cal = new QLabel(QStringLiteral("生日历法"), pWarn);
    lBirth_Cal->setObjectName(QStringLiteral("lBirth_Cal"));
    eBirth_Cal = new QComboBox(pWarn);
    eBirth_Cal->setObjectName(QStringLiteral("eBirth_Cal"));
    eBirth_Cal->addItems({QStringLiteral("阳历"), QStringLiteral("阴历")});
    lBirth_Cal->hide();
    eBirth_Cal->hide();
    box->addWidget(lBirth_Cal);
    box->addWidget(eBirth_Cal);
    btnOK = new QPushButton(QStringLiteral("查询&Q"), pWarn);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnSave = new QPushButton(QStringLiteral("存成EXCEL &A"), pWarn);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    BitBtn1 = new QPushButton(QStringLiteral("返回&X"), pWarn);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    for (QPushButton* b : {btnOK, btnSave, BitBtn1})
        box->addWidget(b);
    box->addStretch(1);
    // The cast is unchecked: the base form's top layout has to be a QVBoxLayout. Index 0 puts the
    // panel above everything the base form has placed there.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, pWarn);
    pWarn->hide();
    connect(btnOK, &QPushButton::clicked, this, &TPartnerQuery::btnOKClick);
    connect(btnSave, &QPushButton::clicked, this, [this] {
        // The menu item is looked up by name at the click, so a menu without it makes the button
        // do nothing.
        if (QAction* a = gridMenu()->findChild<QAction*>(QStringLiteral("NSaveExcel")))
            a->trigger();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &QWidget::close);
    // At this point the menu holds only what the base form put there. Its first item is remembered
    // as the place to insert before; nullptr, for an empty menu, makes insertAction append.
    const QList<QAction*> family = gridMenu()->actions();
    m_firstFamilyItem = family.isEmpty() ? nullptr : family.first();
}

// Every item goes in front of the same remembered one, so items appear in the order of the calls:
// adding A, then B gives A, B, family items. The object name is what enableOnRows searches for.
QAction* TPartnerQuery::addMenuItem(const char* name, const QString& caption, std::function<void()> run)
{
    auto* a = new QAction(caption, gridMenu());
    a->setObjectName(QString::fromLatin1(name));
    gridMenu()->insertAction(m_firstFamilyItem, a);
    connect(a, &QAction::triggered, this, std::move(run));
    return a;
}

void TPartnerQuery::addPartnerCommands()
{
    addCommand(QStringLiteral("btnEdit"), QStringLiteral("修改&E"), [this] { btnEditClick(); });
    addCommand(QStringLiteral("btnAudit"), QStringLiteral("审核&U"), [this] { btnAuditClick(); });
    addCommand(QStringLiteral("btnDel"), QStringLiteral("删除&D"), [this] { btnDelClick(); });
    addCommand(QStringLiteral("btnSetAuditState"), QStringLiteral("刷新审核状态"), [this] { btnSetAuditStateClick(); });
}

void TPartnerQuery::FinishPartnerSetUp(bool mustAudit, const QString& auditField)
{
    // A column missing from the grid has a negative index, and its sort or footer is then left
    // alone.
    if (const int c = grid()->columnIndex(m_kind.keyField); c >= 0)
        grid()->setColumnSort(c, true, false);
    if (const int c = grid()->columnIndex(m_kind.nameField); c >= 0)
        grid()->setColumnFooterFormat(c, QStringLiteral("记录数：0"));
    // Only NULL is replaced, so states already given survive and a second opening changes nothing.
    // The field name is pasted into the statement, so it has to be a column name fixed in code.
    if (mustAudit)
        TMVarsSql::ExecSqlTran(QStringLiteral("update ") + m_kind.table + QStringLiteral(" set ") + auditField
                               + QStringLiteral("='未审核' where ") + auditField + QStringLiteral(" is NULL"));
    TMVarsSql::ExecSqlTran(QStringLiteral("  update ") + m_kind.table + QStringLiteral(" set Code_Status='使用' where Code_Status is NULL "));
    UpdateCommandStates();
}

// A name is tried as a button of the form first and as a grid menu item second; one found in
// neither is passed over. Rights play no part here, the commands test them when they run.
void TPartnerQuery::enableOnRows(std::initializer_list<const char*> names)
{
    const bool rows = query()->isOpen() && !query()->isEmpty();
    for (const char* name : names) {
        const QString n = QString::fromLatin1(name);
        if (auto* b = findChild<QPushButton*>(n))
            b->setEnabled(rows);
        else if (QAction* a = gridMenu()->findChild<QAction*>(n))
            a->setEnabled(rows);
    }
}

// The title is compared as it stands at the call, and must match exactly. The pointer leads into
// m_warnings and stays valid as long as that list is unchanged.
const PartnerWarning* TPartnerQuery::warning() const
{
    for (const PartnerWarning& w : m_warnings)
        if (w.caption == windowTitle())
            return &w;
    return nullptr;
}

// Begins with "and", so the statement it is appended to must already have a where clause.
QString TPartnerQuery::unitCondition() const
{
    return QStringLiteral(" and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' ');
}

shared::SqlTerm TPartnerQuery::FixedFilters() const { return {m_warningFilter, {}}; }

void TPartnerQuery::btnOKClick()
{
    const PartnerWarning* w = warning();
    if (!w)
        return;
    const QString days = QString::number(eMaxDays->value());
    // w->days is a pointer to member, so one line serves every warning. It updates the running
    // value, while WriteAPara keeps the same number for later.
    SysPara.*(w->days) = days;
    TDBVarSetup::WriteAPara(QStringLiteral("LocalPara"), w->paraKey, days);
    BeforeWarningQuery();
    QString field = w->field;
    // "BirthDay" stands for two fields: the solar choice reads BirthDay1, the lunar one BirthDay2.
    if (field == QLatin1String("BirthDay"))
        field = eBirth_Cal->currentText() == QStringLiteral("阳历") ? QStringLiteral("BirthDay1") : QStringLiteral("BirthDay2");
    m_warningFilter = shared::WarnDateFilterSql(field, eMaxDays->value());
    if (RunQuery())
        AfterWarningQuery();
}

// Clamps the focus into the result: with 5 rows, a focus of -1 gives row 0 and a focus of 9 gives
// row 4.
int TPartnerQuery::currentRow() const
{
    TQueryModel* q = query();
    if (!q->isOpen() || q->isEmpty())
        return -1;
    return qBound(0, grid()->focusedRow(), q->rowCount() - 1);
}

QString TPartnerQuery::currentText(const QString& field) const
{
    const int row = currentRow();
    return row < 0 ? QString() : query()->value(row, field).toString().trimmed();
}

// Only the row's side is trimmed, so id must come in trimmed. If the key has no grid column, the
// focus falls on column 0 of the row found.
bool TPartnerQuery::locatePartner(const QString& id)
{
    TQueryModel* q = query();
    const int col = grid()->columnIndex(m_kind.keyField);
    for (int r = 0; r < q->rowCount(); ++r)
        if (q->value(r, m_kind.keyField).toString().trimmed() == id) {
            grid()->setFocusedCell(r, qMax(0, col));
            return true;
        }
    return false;
}

void TPartnerQuery::reopenOn(const QString& id)
{
    query()->reload();
    UpdateCommandStates();
    locatePartner(id);
}

// DocSaved is cleared first and read as soon as OpenEditor returns, so that call has to last until
// the editor is closed. If the flag is still false, the list is not reloaded.
void TPartnerQuery::editAs(QChar mode, const QString& right)
{
    const QString id = currentText(m_kind.keyField);
    if (id.isEmpty() || !TDBVarUnit::HasRight(right))
        return;
    TDBVarUnit::DocSaved = false;
    OpenEditor(mode, id, QStringLiteral(" and ") + m_kind.keyField + QLatin1Char('=') + SQLLang.Quote(id) + unitCondition());
    if (TDBVarUnit::DocSaved)
        reopenOn(id);
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TPartnerQuery::btnEditClick() { editAs(QLatin1Char('E'), m_kind.editRight); }
void TPartnerQuery::btnAuditClick() { editAs(QLatin1Char('V'), m_kind.auditRight); }

void TPartnerQuery::btnDelClick()
{
    // The tests stop at the first that fails, so DeleteRefused is asked only about an existing row
    // and an operator holding the edit right.
    const int row = currentRow();
    if (row < 0 || !TDBVarUnit::HasRight(m_kind.editRight) || DeleteRefused(row))
        return;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要删除这条记录吗？")) != IDYES)
        return;
    const QString id = currentText(m_kind.keyField);
    if (!TMVarsSql::ExecSqlTran(QStringLiteral(" delete from ") + m_kind.table + QStringLiteral("  where ") + m_kind.keyField
                                + QStringLiteral(" =") + SQLLang.Quote(id) + unitCondition()))
        return;
    // The next row's partner is found again; after the last row the list starts at its first.
    const QString next = row + 1 < query()->rowCount() ? query()->value(row + 1, m_kind.keyField).toString().trimmed() : id;
    // With rows A, B, C, deleting B moves to C. Deleting C searches for C itself, which is gone,
    // so the focus goes to A.
    reopenOn(next);
    if (!locatePartner(next) && !query()->isEmpty())
        grid()->setFocusedCell(0, 0);
}

void TPartnerQuery::NSetCodeStatusClick()
{
    const QString id = currentText(m_kind.keyField);
    if (id.isEmpty() || !TDBVarUnit::HasRight(m_kind.editRight))
        return;
    // Any state other than 使用, a blank one included, counts as not in use and is switched to 使用.
    const bool inUse = currentText(QStringLiteral("Code_Status")) == QStringLiteral("使用");
    const QString to = inUse ? QStringLiteral("暂停") : QStringLiteral("使用");
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要将") + id + QStringLiteral("( ") + currentText(m_kind.nameField)
                            + QStringLiteral(" )设置为") + to + QStringLiteral("状态吗？"))
        != IDYES)
        return;
    // Numbers are kept per unit: the same number in another unit is another partner.
    if (!TMVarsSql::ExecSqlTran(QStringLiteral(" update ") + m_kind.table + QStringLiteral(" set Code_Status = ")
                                + SQLLang.Quote(to) + QStringLiteral(" where ") + m_kind.keyField + QLatin1Char('=')
                                + SQLLang.Quote(id) + unitCondition()))
        return;
    RunQuery();
    locatePartner(id);
    TDBVarUnit::DocSaved = true;
}

void TPartnerQuery::UpdateAbbreviations()
{
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要更新") + m_kind.partnerWord + QStringLiteral("简码吗？")) != IDYES)
        return;
    QSqlQuery q(TMVarsSql::Connection());
    if (!TMVarsSql::OpenSql(q, QStringLiteral("select ") + m_kind.keyField + QLatin1Char(',') + m_kind.nameField
                                   + QStringLiteral(" from ") + m_kind.table + QStringLiteral(" where ComUnit_ID=?"),
                            {TDBVarUnit::CurComUnit_ID}))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString unit = unitCondition();
    QString batch;
    while (q.next())
        batch += QStringLiteral(" update ") + m_kind.table + QStringLiteral(" set ") + m_kind.abbrField + QLatin1Char('=')
            + SQLLang.Quote(TMVarsPinyin::PinyinCode8(q.value(1).toString())) + QStringLiteral(" where ") + m_kind.keyField
            + QLatin1Char('=') + SQLLang.Quote(q.value(0).toString().trimmed()) + unit + SQLLang.StmtSep;
    // Releases the result set before the batch of updates runs.
    q.finish();
    // One transaction: every abbreviation changes, or none does.
    const bool ok = TMVarsSql::ExecSqlTran(batch);
    QApplication::restoreOverrideCursor();
    if (ok)
        TMVarsMsg::ShowInfo(QStringLiteral("更新完毕！"));
}

void TPartnerQuery::btnSetAuditStateClick()
{
    if (TMVarsMsg::AskYesNo(QStringLiteral("证照过期的自动刷新为未审核，继续吗？")) != IDYES)
        return;
    // aClient passes 2; any other table is taken as the suppliers' and passes 1.
    shared::RefreshAuditStates(m_kind.table == QLatin1String("aClient") ? 2 : 1);
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

} // namespace masterdata
