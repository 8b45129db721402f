/*
 * Runs the editor for a company unit (cComUnit) on top of TRecordEditor: the base class drives
 * adding, modifying and deleting, and the methods here supply what is special to units. The
 * constructor builds the boxes and hides groups by edition and parameters; that hidden state later
 * decides which options are loaded and stored. LoadRecord() spreads a row over the boxes, record()
 * gathers it again, and Write() turns it into a batch for the mode. Written() then stores the
 * numbering options and refreshes the current unit shown in the shell. FormCloseQuery() keeps the
 * window open as long as the table has no unit.
 */
#include "masterdata/tccomunitin_f.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/formlook.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/savebatch.h"
#include "core/shell.h"
#include "core/tdbvar_guards.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "masterdata/comunitsave.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "shared/pickers/partnerpickers.h"

namespace masterdata {

namespace {

// One text box: its object name, its label in UTF-8 and its length limit. The object name is "e"
// plus the column name, which is how record() finds the box for a column.
struct UnitField {
    const char* edit;
    const char* label;
    int limit;
};

// The one-line fields in screen order (the name and ID first, the licence last: Enter there saves).
const UnitField kUnitFields[] = {
    {"eComUnit_ID", "单位编号", 5},     {"eComUnit_Name", "单位名称", 60}, {"eCom_Short", "单位简称", 20},
    {"eCom_Abbr", "简码", 10},          {"elinkMan_Name", "负责人", 30},   {"eTel", "联系电话", 60},
    {"eMobile", "手机", 40},            {"ePost_Addr", "通讯地址", 100},   {"ePostNo", "邮编", 6},
    {"eE_Mail", "电子邮箱", 60},        {"eFax", "传真", 20},              {"eClient_Bank", "开户行", 40},
    {"eBank_AccNo", "银行帐号", 40},    {"eWeb_Addr", "网址", 60},         {"eRemark", "备注", 100},
    {"eLicense_No", "营业执照号", 30},
};

QString text(const QWidget* control) { return InputCheck::valueOf(control); }

} // namespace

// The base class receives the form name, the table and the key column. The order in the body
// matters: boxes first, then the lookups by name, then the visibility, and FormCreate() last, when
// the controls and their roles are in place.
TcComUnitIn_F::TcComUnitIn_F(QWidget* parent)
    : TRecordEditor({QStringLiteral("TcComUnitIn_F"), QStringLiteral("cComUnit"), QStringLiteral("ComUnit_ID")}, parent)
{
    FormBuilder b(pBack, backGrid());
    for (const UnitField& f : kUnitFields)
        b.lineEdit(f.edit, QString::fromUtf8(f.label), 0, f.limit);
    // Found by object name, so a name changed in kUnitFields must be changed here too, or the
    // pointer is null.
    eComUnit_ID = pBack->findChild<QLineEdit*>(QStringLiteral("eComUnit_ID"));
    eComUnit_Name = pBack->findChild<QLineEdit*>(QStringLiteral("eComUnit_Name"));
    eCom_Short = pBack->findChild<QLineEdit*>(QStringLiteral("eCom_Short"));
    eCom_Abbr = pBack->findChild<QLineEdit*>(QStringLiteral("eCom_Abbr"));
    eLicense_No = pBack->findChild<QLineEdit*>(QStringLiteral("eLicense_No"));
    eOther_AccNo = b.make<QPlainTextEdit>("eOther_AccNo");
    eOther_AccNo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    eOther_AccNo->setMaximumHeight(60);
    backGrid()->addWidget(new QLabel(QStringLiteral("其它账号"), pBack), b.row(), 0);
    backGrid()->addWidget(eOther_AccNo, b.row(), 1);

    // Document-number formats: a prefix and one of the four formats per kind.
    auto* formats = new QGroupBox(QStringLiteral("单据号格式"), pBack);
    formats->setObjectName(QStringLiteral("gFormats"));
    auto* fg = new QGridLayout(formats);
    fg->addWidget(new QLabel(QStringLiteral("前缀"), formats), 0, 1);
    fg->addWidget(new QLabel(QStringLiteral("排序方式"), formats), 0, 2);
    gPact = new QGroupBox(QStringLiteral("合同号"), pBack);
    gPact->setObjectName(QStringLiteral("gPact"));
    auto* pg = new QGridLayout(gPact);
    int row = 1;
    // Builds a prefix box and a format box for each kind. The contract number goes into its own
    // group with two radio buttons; the others fill one row each of the common grid.
    for (const UnitFormatKind& k : UnitFormatKinds()) {
        const bool pact = QLatin1String(k.column) == QLatin1String("Pact_Fmt");
        QWidget* owner = pact ? static_cast<QWidget*>(gPact) : formats;
        FormBuilder fb(owner);
        auto* label = new QLabel(QString::fromUtf8(k.label), owner);
        label->setObjectName(QStringLiteral("l") + QLatin1String(k.column));
        auto* prefix = fb.make<QLineEdit>(k.prefixEdit);
        prefix->setMaxLength(4);
        // setText() fires textChanged again, and the comparison ends the loop: "ab" is replaced by
        // "AB", which equals its own upper case, so the second call does nothing.
        connect(prefix, &QLineEdit::textChanged, prefix, [prefix](const QString& t) {
            if (t != t.toUpper())
                prefix->setText(t.toUpper());
        });
        auto* box = fb.make<QComboBox>(k.formatBox);
        box->addItems(UnitFormatChoices());
        // The two contract radio buttons are created in this branch alone, so UnitFormatKinds()
        // has to contain Pact_Fmt; the connections after the loop use both.
        if (pact) {
            rbPactFmtClient = fb.make<QRadioButton>("rbPactFmtClient");
            rbPactFmtClient->setText(QStringLiteral("合同前缀+YY0001"));
            rbPactFmt1 = fb.make<QRadioButton>("rbPactFmt1");
            pg->addWidget(rbPactFmtClient, 0, 0, 1, 2);
            pg->addWidget(rbPactFmt1, 1, 0);
            pg->addWidget(prefix, 1, 1);
            pg->addWidget(box, 1, 2);
        } else {
            fg->addWidget(label, row, 0);
            fg->addWidget(prefix, row, 1);
            fg->addWidget(box, row, 2);
            ++row;
        }
    }
    connect(rbPactFmtClient, &QRadioButton::clicked, this, &TcComUnitIn_F::pactChoiceChanged);
    connect(rbPactFmt1, &QRadioButton::clicked, this, &TcComUnitIn_F::pactChoiceChanged);
    backGrid()->addWidget(formats, 0, 2, 10, 1);
    backGrid()->addWidget(gPact, 10, 2, 3, 1);

    // Member-card numbers.
    gLeaguerCard = new QGroupBox(QStringLiteral("会员卡号"), pBack);
    gLeaguerCard->setObjectName(QStringLiteral("gLeaguerCard"));
    auto* cg = new QGridLayout(gLeaguerCard);
    FormBuilder cb(gLeaguerCard);
    eLeaguerCard_Pre = cb.make<QLineEdit>("eLeaguerCard_Pre");
    eLeaguerCard_Pre->setMaxLength(9);
    rbCardTypePre = cb.make<QRadioButton>("rbCardTypePre");
    rbCardTypePre->setText(QStringLiteral("卡别为前缀"));
    rbClientTypePre = cb.make<QRadioButton>("rbClientTypePre");
    rbClientTypePre->setText(QStringLiteral("客户类别为前缀"));
    rbInput = cb.make<QRadioButton>("rbInput");
    rbInput->setText(QStringLiteral("直接输入"));
    rbSelfSet = cb.make<QRadioButton>("rbSelfSet");
    rbSelfSet->setText(QStringLiteral("固定值为前缀"));
    cg->addWidget(rbCardTypePre, 0, 0);
    cg->addWidget(rbClientTypePre, 0, 1);
    cg->addWidget(rbInput, 1, 0);
    cg->addWidget(rbSelfSet, 1, 1);
    cg->addWidget(eLeaguerCard_Pre, 2, 0, 1, 2);
    backGrid()->addWidget(gLeaguerCard, 13, 2, 4, 1);

    // What the edition and the parameters show.
    const auto showKind = [this](const char* column, bool shown) {
        // Finds the kind's label, prefix box and format box by name and shows or hides them
        // together. Hidden boxes still exist, so loading and gathering a record go on using them.
        for (const UnitFormatKind& k : UnitFormatKinds()) {
            if (QLatin1String(k.column) != QLatin1String(column))
                continue;
            for (const QString& name : {QStringLiteral("l") + QLatin1String(column), QString::fromLatin1(k.prefixEdit),
                                        QString::fromLatin1(k.formatBox)})
                if (QWidget* w = findChild<QWidget*>(name))
                    w->setVisible(shown);
        }
    };
    showKind("Fix_Fmt", SysPara.EditionNo == '4');
    // Hides just the prefix box and leaves the format box as set above; Checks() clears the hidden
    // prefix before a save.
    if (SysPara.ClientFixNo == QLatin1String("Y"))
        prefixEdit("eFixPre")->setVisible(false);
    showKind("Hold_Fmt", SysPara.ViewHold == QLatin1String("Y"));
    // The hidden state of the two groups is read again by loadOptions() and Written(), so a group
    // hidden here is neither preset nor evaluated later.
    gPact->setVisible(SysPara.ViewPact == QLatin1String("Y"));
    rbPactFmtClient->setVisible(SysPara.SysModel == 0);
    gLeaguerCard->setVisible(SysPara.HideScore != QLatin1String("Y"));

    // Typing a name enables the OK button, but just while adding or modifying, so a name that is
    // set for display leaves it alone.
    connect(eComUnit_Name, &QLineEdit::textChanged, this, [this] {
        if (ch == QLatin1Char('A') || ch == QLatin1Char('E'))
            btnOK->setEnabled(true);
    });
    setNameEdit(eComUnit_Name, eCom_Abbr);
    setKeyEdit(eComUnit_ID);
    setFirstEdit(eComUnit_Name);
    setNameNext(eCom_Short);
    setLastEdit(eLicense_No);
    FormCreate();
}

QLineEdit* TcComUnitIn_F::prefixEdit(const char* name) const
{
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

// Gives null for an unknown name, and the callers use the result unchecked, so they must pass
// names built from UnitFormatKinds().
QComboBox* TcComUnitIn_F::formatBox(const char* name) const
{
    return findChild<QComboBox*>(QString::fromLatin1(name));
}

// The prefix and format of the contract number can be edited only under rbPactFmt1. The slot hangs
// on clicked, which setChecked() does not emit, so PresetNew() and Loaded() call it themselves
// after the choice is set in code.
void TcComUnitIn_F::pactChoiceChanged()
{
    const bool own = rbPactFmt1->isChecked();
    prefixEdit("ePactPre")->setEnabled(own);
    formatBox("ePact_Fmt")->setEnabled(own);
}

// The installation's options as stored.
void TcComUnitIn_F::loadOptions()
{
    // isHidden() tells whether the group was hidden on purpose; isVisible() would also be false
    // while the window itself is not yet shown.
    if (!gPact->isHidden()) {
        // The stored choice counts only where its radio button is offered; otherwise the other
        // button is set, so that no hidden choice is active.
        const bool client = SysPara.PactFmtClient == QLatin1String("Y") && !rbPactFmtClient->isHidden();
        (client ? rbPactFmtClient : rbPactFmt1)->setChecked(true);
    }
    if (!gLeaguerCard->isHidden()) {
        // "Y", "C" and "I" select their buttons; any other value, also an empty one, selects the
        // fixed prefix.
        const QString v = SysPara.CardTypePre;
        QRadioButton* r = v == QLatin1String("Y")   ? rbCardTypePre
                          : v == QLatin1String("C") ? rbClientTypePre
                          : v == QLatin1String("I") ? rbInput
                                                    : rbSelfSet;
        r->setChecked(true);
    }
}

// An empty record changes nothing: the boxes keep what they show.
void TcComUnitIn_F::LoadRecord(const QVariantMap& record)
{
    if (record.isEmpty())
        return;
    TRecordEditor::LoadRecord(record);
    for (const UnitFormatKind& k : UnitFormatKinds()) {
        const UnitFormat f = SplitUnitFormat(shared::RecordText(record, QLatin1String(k.column)),
                                             QLatin1String(k.defaultFormat));
        // The one stored text is split into prefix and format. A format missing from the choices
        // gives index -1, which leaves the box without a selection.
        prefixEdit(k.prefixEdit)->setText(f.prefix);
        formatBox(k.formatBox)->setCurrentIndex(int(UnitFormatChoices().indexOf(f.format)));
    }
    loadOptions();
}

ComUnitRecord TcComUnitIn_F::record() const
{
    ComUnitRecord r;
    r.id = eComUnit_ID->text().trimmed();
    r.name = eComUnit_Name->text().trimmed();
    r.abbr = eCom_Abbr->text().trimmed();
    r.level = UnitLevel;
    // Combo boxes are skipped because a format box can bear the same "e" plus column name, as
    // ePact_Fmt does for Pact_Fmt; its text alone would lack the prefix. The loop below stores
    // those columns with both parts joined.
    for (const QString& column : ComUnitEditedColumns()) {
        if (const QWidget* c = findChild<QWidget*>(QStringLiteral("e") + column); c && !qobject_cast<const QComboBox*>(c))
            r.columns.insert(column, text(c));
    }
    for (const UnitFormatKind& k : UnitFormatKinds())
        r.columns.insert(QLatin1String(k.column),
                         JoinUnitFormat({prefixEdit(k.prefixEdit)->text().trimmed(), formatBox(k.formatBox)->currentText()}));
    return r;
}

// The namespace is needed: the bare name would find this method instead of the free function.
void TcComUnitIn_F::SuggestNextUnitID() { eComUnit_ID->setText(masterdata::SuggestNextUnitID()); }

void TcComUnitIn_F::Checks(InputCheck& check)
{
    // A prefix that the operator cannot see must not be saved with the unit.
    if (prefixEdit("eFixPre")->isHidden())
        prefixEdit("eFixPre")->clear();
    check.required(eComUnit_Name, QStringLiteral("单位名称")).required(eComUnit_ID, QStringLiteral("单位编号"));
    // A taken ID matters for a new unit only, since a modification keeps its own. The table is
    // asked once the two required boxes have passed, so never for an empty ID.
    if (ch == QLatin1Char('A') && !check.failed())
        check.rule(eComUnit_ID, ComUnitExists(eComUnit_ID->text().trimmed()), QStringLiteral("此单位编号已存在！"), MsgKind::Error);
}

void TcComUnitIn_F::PresetNew()
{
    // The ID comes first because the card prefix is copied from it.
    SuggestNextUnitID();
    eLeaguerCard_Pre->setText(eComUnit_ID->text());
    for (const UnitFormatKind& k : UnitFormatKinds())
        formatBox(k.formatBox)->setCurrentText(QLatin1String(k.defaultFormat));
    loadOptions();
    pactChoiceChanged();
}

// The own unit is opened directly by its current ID, without a list. In both cases false means
// that there is no key to go on with.
bool TcComUnitIn_F::PickRecord(QChar, QString& recordKey)
{
    if (ownUnit()) {
        recordKey = TDBVarUnit::CurComUnit_ID;
        return !recordKey.isEmpty();
    }
    // The list is limited to units of this window's level; the level becomes part of the SQL text
    // and is therefore quoted.
    const PickedRow picked =
        shared::PickComUnit(QString(), QStringLiteral(" and ComUnit_Level=") + SQLLang.Quote(UnitLevel) + QLatin1Char(' '));
    if (!picked)
        return false;
    recordKey = picked.text("ComUnit_ID");
    return !recordKey.isEmpty();
}

QString TcComUnitIn_F::ModifyHint() const { return ownUnit() ? QStringLiteral("编辑") : QStringLiteral("修改"); }

void TcComUnitIn_F::Loaded(QChar mode)
{
    if (mode == QLatin1Char('E'))
        pactChoiceChanged();
}

bool TcComUnitIn_F::DeleteRefused() { return TDBVarGuards::ComUnitInUse(key); }

bool TcComUnitIn_F::Write(QChar mode)
{
    SaveBatch batch;
    if (mode == QLatin1Char('A')) {
        // The insert needs a date: the program's date where it reads as an ISO date, otherwise the
        // computer's.
        QDate date = QDate::fromString(TMVarsFormat::SysDate, Qt::ISODate);
        if (!date.isValid())
            date = QDate::currentDate();
        batch = ComUnitInsertBatch(record(), TDBVarUnit::CurComUnit_ID, CurOperator.Operator_Name, date);
    } else if (mode == QLatin1Char('E')) {
        batch = ComUnitUpdateBatch(record());
    } else {
        // Any mode other than 'A' and 'E' ends here and deletes, so a new mode needs its own
        // branch above.
        batch = ComUnitDeleteBatch(key);
    }
    return TMVarsSql::ExecSaveBatch(batch);
}

void TcComUnitIn_F::Written(QChar mode, bool ok)
{
    if (mode == QLatin1Char('D'))
        return;
    // Empty text stands for a group that is not shown, which keeps it apart from "N", the answer
    // of a group that is shown.
    const QString pact = gPact->isHidden() ? QString()
                         : (rbPactFmtClient->isChecked() && !rbPactFmtClient->isHidden()) ? QStringLiteral("Y")
                                                                                         : QStringLiteral("N");
    QString card;
    if (!gLeaguerCard->isHidden())
        card = rbCardTypePre->isChecked()     ? QStringLiteral("Y")
               : rbClientTypePre->isChecked() ? QStringLiteral("C")
               : rbInput->isChecked()         ? QStringLiteral("I")
                                              : QStringLiteral("N");
    SaveNumberingOptions(pact, card);
    if (ownUnit())
        TDBVarUnit::LoadCurComUnit();
    const QString id = eComUnit_ID->text().trimmed();
    // The name in memory and in the shell follows only a successful save of the very unit the
    // program works in; other units leave them untouched.
    if (ok && !id.isEmpty() && id == TDBVarUnit::CurComUnit_ID) {
        TDBVarUnit::CurComUnit_Name = eComUnit_Name->text().trimmed();
        shell()->showCurrentUnit(TDBVarUnit::CurComUnit_ID, TDBVarUnit::CurComUnit_Name);
        TDBVarUnit::LoadCompanyInfor();
        TDBVarOpLog::ShowComUnitName();
    }
    // Remembered for Idled(), which acts on it and clears it.
    m_savedOwn = ownUnit();
}

void TcComUnitIn_F::Idled()
{
    if (!m_savedOwn)
        return;
    // Cleared at once, so the buttons are switched once per save. The modify button is shown
    // before it gets the focus, since a hidden widget cannot take it.
    m_savedOwn = false;
    btnAdd->hide();
    btnModify->show();
    TMVarsForms::SetFocusSelect(btnModify, false);
}

// With an empty table, closing becomes the entry of the first unit: the window switches to adding,
// requires a name and saves. Only the exact text "0" starts this; any other result closes
// normally.
bool TcComUnitIn_F::FormCloseQuery()
{
    QString count;
    TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from cComUnit "), count);
    if (count == QLatin1String("0")) {
        if (ch != QLatin1Char('A')) {
            // The typed name is kept across btnAddClick(), which starts a new record, and is then
            // put back.
            const QString typed = eComUnit_Name->text();
            btnAddClick();
            eComUnit_Name->setText(typed);
        }
        if (eComUnit_Name->text().trimmed().isEmpty()) {
            TMVarsMsg::ShowWarning(QStringLiteral("请先填写单位名称！"));
            return false;
        }
        btnOKClick();
        QString after;
        // The table is counted again to learn whether the save worked. Empty text or "0" keeps the
        // window open.
        TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from cComUnit "), after);
        return !after.isEmpty() && after != QLatin1String("0");
    }
    if (ownUnit())
        TDBVarUnit::LoadCurComUnit();
    return true;
}

void TcComUnitIn_F::btnQryClick() { shared::OpenQrycComUnit(this); }

} // namespace masterdata
