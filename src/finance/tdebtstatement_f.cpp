/*
 * Puts a condition row above a result grid and runs one statement, for receivables or payables,
 * from it. The side's table, column and caption names come from one StatementSide record, so the
 * same code serves both. Enter leads from the partner box to the date and then to the button,
 * which starts RunStatement. That call checks the partner code, has the work table filled and lets
 * the base grid show it. Saving, Excel export and printing stay disabled until a run has produced
 * rows.
 */
#include "finance/tdebtstatement_f.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/form/formbuilder.h"
#include "core/formregistry.h"
#include "core/grid/tquerymodel.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "shared/launchers/historypopups.h"
#include "finance/tsupplystat_f.h"
#include "shared/pickers/partnerpickers.h"

namespace finance {

namespace {

// Runs `action` when Enter is pressed in the watched control.
class EnterKey : public QObject {
public:
    // The filter is a child of the watched control, so it is destroyed with it and needs no other
    // owner.
    EnterKey(QWidget* watched, std::function<void()> action) : QObject(watched), m_action(std::move(action))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Key_Return is the main key and Key_Enter the keypad one. Returning true swallows the
            // press, so the control and its parents do not act on it as well.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_action();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_action;
};

} // namespace

void OnEnterKey(QWidget* control, std::function<void()> action) { new EnterKey(control, std::move(action)); }

// ---- PartnerBox

PartnerBox::PartnerBox(Side side, QWidget* parent, QHBoxLayout* row, const QString& boxName, const QString& nameName,
                       const QString& historyName, int maxLength)
    : QObject(parent), m_side(side)
{
    const StatementSide& s = StatementSideOf(side);
    FormBuilder b(parent);
    edit = b.lineEdit(boxName.toLatin1().constData(), s.partnerWord, 0, maxLength);
    row->addWidget(b.lastLabel());
    pick = b.pickButton(edit);
    name = b.label(nameName.toLatin1().constData(), QString());
    name->setMinimumWidth(120);
    history = b.button(historyName.toLatin1().constData(), s.historyCaption);
    // codeChanged runs on a change of text, so the state for the empty box has to be set here by
    // hand.
    history->hide();
    row->addWidget(edit);
    row->addWidget(pick);
    row->addWidget(name);
    row->addWidget(history);
    // textChanged also fires for setText, so a code put in by Pick refreshes the name and the
    // history button just as typing does.
    connect(edit, &QLineEdit::textChanged, this, [this] { codeChanged(); });
    connect(pick, &QToolButton::clicked, this, [this] { Pick(); });
    connect(history, &QPushButton::clicked, this, [this] { ShowHistory(); });
    // `next` is tested when the key is pressed, not here, because the host assigns it after the
    // box is built.
    OnEnterKey(edit, [this] {
        if (next)
            next();
    });
}

QString PartnerBox::code() const { return edit->text().trimmed(); }

void PartnerBox::codeChanged()
{
    const StatementSide& s = StatementSideOf(m_side);
    const QString c = code();
    // Table and column names come from the side's record and are put into the text; the code and
    // the unit are bound as values. A blank code clears the name without a query.
    name->setText(c.isEmpty() ? QString()
                              : TMVarsSql::SqlText(QStringLiteral("select %1 from %2 where %3 = ? and ComUnit_ID = ?")
                                                       .arg(s.partnerName, s.partnerTable, s.partnerId),
                                                   {c, TDBVarUnit::CurComUnit_ID}));
    history->setVisible(!c.isEmpty());
}

// Opens the side's picker with the current text, limited to the current unit. A cancelled pick
// leaves text and focus alone; a picked code goes through setText, which looks up its name, and
// then moves on as Enter would.
void PartnerBox::Pick()
{
    const StatementSide& s = StatementSideOf(m_side);
    const QString condition = QStringLiteral("  and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' ');
    const PickedRow picked = m_side == Side::Receipt ? shared::PickClient(edit->text(), condition)
                                                     : shared::PickSupplier(edit->text(), condition);
    if (!picked)
        return;
    edit->setText(picked.text(s.partnerId));
    if (next)
        next();
}

void PartnerBox::ShowHistory()
{
    if (m_side == Side::Receipt)
        shared::ShowClientHis(code(), name->text());
    else
        shared::ShowSupplierHis(code(), name->text());
}

// ---- the statement window

reports::ResultGridDeclaration TDebtStatement_F::Declaration(Side side)
{
    // Static because the constructor passes the result to the base class before this object
    // exists. The name column carries the row count, the three amount columns their sums.
    const StatementSide& s = StatementSideOf(side);
    constexpr auto Sum = TDataGrid::SumSummary;
    return {s.formName, s.right, QString(), StatementGridSql(side),
            {{s.workId, s.idCaption, TDataGrid::NoSummary, false, true},
             {s.workName, s.nameCaption, TDataGrid::CountSummary},
             {s.workShould, s.shouldCaption, Sum},
             {s.workReal, s.realCaption, Sum},
             {s.workOwed, s.owedCaption, Sum}},
            true, false, false, false, {}};
}

// m_side is a reference, so the record that StatementSideOf returns must outlive the window.
TDebtStatement_F::TDebtStatement_F(Side side, QWidget* parent)
    : TResultGrid_F(Declaration(side), parent), m_side(StatementSideOf(side))
{
    lTitle->hide();
    pSubTitle->hide();
    pFooter->hide();
    pCondition = new QWidget(this);
    pCondition->setObjectName(QStringLiteral("pCondition"));
    auto* row = new QHBoxLayout(pCondition);
    partner = new PartnerBox(side, pCondition, row, m_side.partnerBox, m_side.nameBox, m_side.historyButton,
                             m_side.partnerMaxLength);
    FormBuilder b(pCondition);
    eDate = b.dateEdit(m_side.dateBox.toLatin1().constData(), m_side.dateCaption);
    // An offset of 0 proposes the log date itself, -1 the day before it.
    eDate->setDate(TMVarsFormat::LogDateValue.addDays(m_side.dateOffset));
    row->addWidget(b.lastLabel());
    row->addWidget(eDate);
    cbUseIniAmt = b.checkBox("cbUseIniAmt", m_side.otherCaption);
    cbUseIniAmt->setChecked(side == Side::Receipt);
    row->addWidget(cbUseIniAmt);
    btnOK = b.button("btnOK", QStringLiteral("统计&Q"));
    row->addWidget(btnOK);
    row->addStretch(1);
    // Index 1 makes the row the second item of the base window's layout, which has to stay a
    // QVBoxLayout for this cast.
    qobject_cast<QVBoxLayout*>(layout())->insertWidget(1, pCondition);
    // The payables box takes codes in upper case.
    if (side == Side::Payment)
        connect(partner->edit, &QLineEdit::textEdited, partner->edit, [e = partner->edit](const QString& t) {
            // textEdited does not fire for setText, so this handler cannot call itself. setText
            // moves the cursor to the end, hence the test that a letter really changes.
            if (t != t.toUpper())
                e->setText(t.toUpper());
        });
    // Also runs after a pick, so the focus reaches the date either way.
    partner->next = [this] { eDate->setFocus(); };
    OnEnterKey(eDate, [this] { btnOK->setFocus(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { RunStatement(); });
    showRows(false);
}

void TDebtStatement_F::showRows(bool shown)
{
    btnSave->setEnabled(shown);
    menuItem(QStringLiteral("N_EXCEL"))->setEnabled(shown);
    menuItem(QStringLiteral("NPrint"))->setEnabled(shown);
}

bool TDebtStatement_F::RunStatement()
{
    // The button's enabled state doubles as the running flag: it goes off before the fill and on
    // again afterwards, and a call in between is refused.
    if (!btnOK->isEnabled())
        return false;
    const QString code = partner->code();
    const QString unit = TDBVarUnit::CurComUnit_ID;
    // A blank code skips this check and reaches FillStatement as it is.
    if (!code.isEmpty() && !StatementPartnerExists(m_side.side, unit, code)) {
        TMVarsMsg::ShowError(m_side.partnerWord + QStringLiteral("输入错误！"));
        partner->edit->setFocus();
        partner->edit->selectAll();
        return false;
    }
    btnOK->setEnabled(false);
    TDBVarProgress::StepBusy(20);
    // Read once, so the message below names the same date the statement was filled for.
    const QDate upTo = eDate->date();
    const bool filled = FillStatement(m_side.side, {unit, code, upTo, cbUseIniAmt->isChecked()});
    bool shown = false;
    if (filled) {
        TDBVarProgress::StepBusy(50);
        shown = ShowResult();
    } else {
        // A failed run shows nothing rather than an earlier result.
        QStat()->close();
        TDBVarProgress::EndBusy();
    }
    btnOK->setEnabled(true);
    // Three outcomes: rows shown, a result without rows, or a failure. The commands are enabled
    // for the first alone, and the message appears for the second alone.
    const bool rows = shown && hasRows();
    showRows(rows);
    if (shown && !rows)
        TMVarsMsg::ShowInfo(QStringLiteral("截至到 ") + TMVarsFormat::DateToText(upTo) + QLatin1Char(' ') +
                            m_side.nothingText);
    // A result without rows still returns true; false means refused or failed.
    return shown;
}

// The function caption is the window's own while it is active.
QString TDebtStatement_F::ExportFileName() const { return windowTitle(); }

QString TDebtStatement_F::ExportSubTitle() const { return QString(); }

void declareDebtStatements()
{
    // The registry gets factories, so a window is built when its factory is called, with `owner`
    // as its parent.
    FormRegistry::registerForm(QStringLiteral("TSupplierGetRpt_F"), [](QWidget* owner) { return new TSupplierGetRpt_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TSupplierRpt_F"), [](QWidget* owner) { return new TSupplierRpt_F(owner); });
    FormRegistry::registerForm(QStringLiteral("TSupplyStat_F"), [](QWidget* owner) { return new TSupplyStat_F(owner); });
}

} // namespace finance
