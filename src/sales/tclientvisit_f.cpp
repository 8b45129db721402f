/*
 * Edits customer visit records on top of TRecordEditor, which supplies the record handling while
 * the overrides here supply the visit's own parts. ReadRecord and LoadRecord bring a stored visit
 * into the controls, Checks tests the input, and Write gathers it with visit() and saves or
 * deletes it. The reminder dates are handled by position: the captions, the dueDates edits and
 * ClientVisitDueFields() must keep the same order. After a new visit is saved, Written sets a flag
 * that makes Idled start the next one.
 */
#include "sales/tclientvisit_f.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolButton>

#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/globals.h"
#include "core/recentinput.h"
#include "core/tdbvar.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "sales/clientvisit.h"
#include "shared/launchers/openedwindow.h"
#include "shared/pickers/fieldchoices.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/pickers/valuelists.h"

namespace sales {

namespace {

// Caption i belongs to ClientVisitDueFields().at(i). The constructor indexes this array by that
// list's size, so a field added there needs a caption here at the same place.
const char* const kVisitDueLabels[] = {"驾驶证到期日", "车辆年检到期日", "养路费到期日", "二级维护到期日", "保险到期日", "定时保养到期日"};

QString visitDateText(const QDateEdit* e) { return TMVarsFormat::DateToText(e->date()); }

// A stored date as the date edit takes it; a blank (null or the empty-date literal) as the business date.
QDate visitStoredDate(const QVariant& v)
{
    // 1900-01-01 is a valid QDate but fails the year test, so it counts as blank just like a null.
    const QDate d = v.toDate();
    return d.isValid() && d.year() > 1900 ? d : TMVarsFormat::LogDateValue;
}

// A control of another kind in a labelled row of the builder's grid.
void addLabelled(FormBuilder& b, QWidget* control, const QString& label)
{
    // The builder only lays out line edits, so one is added to get the row and its label, then
    // swapped for the real control.
    QLineEdit* slot = b.lineEdit("visitRowSlot", label);
    // replaceWidget hands back the old layout item, which the caller must delete; the line edit
    // itself is freed separately below.
    if (b.grid())
        delete b.grid()->replaceWidget(slot, control);
    // The label takes the control's name with its first letter changed to l: eIs_ReVisit gives
    // lIs_ReVisit.
    b.lastLabel()->setObjectName(QLatin1Char('l') + control->objectName().mid(1));
    b.lastLabel()->setBuddy(control);
    delete slot;
}

} // namespace

TClientVisit_F::TClientVisit_F(QWidget* parent)
    : TRecordEditor({QStringLiteral("TClientVisit_F"), QStringLiteral("aClientVisit"), QStringLiteral("List_No")}, parent)
{
    FormBuilder b(pBack, backGrid());
    eClient_ID = b.lineEdit("eClient_ID", QStringLiteral("客户"), 0, 12);
    eClient_IDBtn = b.pickButton(eClient_ID);
    pClient_Name = b.make<QLabel>("pClient_Name", -1);
    addLabelled(b, pClient_Name, QStringLiteral("客户名称"));
    eVisit_Date = b.dateEdit("eVisit_Date", QStringLiteral("回访日期"));
    eVisit_Mode = b.lineEdit("eVisit_Mode", QStringLiteral("回访方式"), 0, 20);
    eClient_Satis = b.lineEdit("eClient_Satis", QStringLiteral("客户满意程度"), 0, 30);
    eVisit_Man = b.lineEdit("eVisit_Man", QStringLiteral("回访人"), 0, 20);
    eReVisit_Date = b.lineEdit("eReVisit_Date", QStringLiteral("下次回访日期"), 0, 10);
    eReVisit_DateBtn = b.pickButton(eReVisit_Date);
    eIs_ReVisit = b.make<QComboBox>("eIs_ReVisit");
    eIs_ReVisit->addItems({QStringLiteral("否"), QStringLiteral("是")});
    addLabelled(b, eIs_ReVisit, QStringLiteral("需要再回访"));
    gbDueDates = b.make<QGroupBox>("gbDueDates", -1);
    gbDueDates->setTitle(QStringLiteral("日期提醒"));
    FormBuilder g(gbDueDates, new QGridLayout(gbDueDates));
    // Appending in field order is what lets visit() and LoadRecord match each edit to its field by
    // index.
    for (int i = 0; i < ClientVisitDueFields().size(); ++i) {
        const QByteArray name = "e" + ClientVisitDueFields().at(i).toLatin1();
        dueDates << g.dateEdit(name.constData(), QString::fromUtf8(kVisitDueLabels[i]));
    }
    addLabelled(b, gbDueDates, QString());
    // Hiding the box and its label does not remove the edits: they still hold dates, and visit()
    // still passes them on.
    gbDueDates->setVisible(ClientVisitKeepsDueDates());
    b.lastLabel()->setVisible(ClientVisitKeepsDueDates());
    eMatter_Advice = b.make<QPlainTextEdit>("eMatter_Advice");
    addLabelled(b, eMatter_Advice, QStringLiteral("存在问题和处理意见"));
    eRemark = b.lineEdit("eRemark", QStringLiteral("备注"), 0, 200);

    for (QLineEdit* e : {eVisit_Mode, eClient_Satis, eVisit_Man}) {
        // The edit is captured by value, as the loop variable is gone when the button is clicked.
        // The current text is saved to the history before the list is offered.
        connect(b.pickButton(e), &QToolButton::clicked, this, [e] {
            DBVar->SaveInputHis(e);
            DBVar->PickInputHis(e);
        });
    }
    connect(eClient_IDBtn, &QToolButton::clicked, this, &TClientVisit_F::eClient_IDButtonClick);
    connect(eReVisit_DateBtn, &QToolButton::clicked, this, &TClientVisit_F::eReVisit_DateButtonClick);
    // Follows every change of the code, whether typed, picked or loaded, so the name shown belongs
    // to the code in the field.
    connect(eClient_ID, &QLineEdit::textChanged, this, [this] { ShowClientName(); });

    setNameEdit(eClient_ID);
    setNameNext(eVisit_Date);
    setLastEdit(eRemark);
    FormCreate();
    eVisit_Date->setDate(TMVarsFormat::LogDateValue);
    for (QDateEdit* d : dueDates)
        d->setDate(TMVarsFormat::LogDateValue);
}

// Collects the controls into the structure SaveClientVisit takes. The next visit date is passed as
// text because it may be blank; the date edits always hold a date.
ClientVisit TClientVisit_F::visit() const
{
    ClientVisit v;
    v.listNo = key.toInt();
    v.clientId = eClient_ID->text().trimmed();
    v.visitMode = eVisit_Mode->text();
    for (const QDateEdit* d : dueDates)
        v.dueDates << visitDateText(d);
    v.clientSatis = eClient_Satis->text();
    v.visitMan = eVisit_Man->text();
    v.matterAdvice = eMatter_Advice->toPlainText();
    v.reVisitDate = eReVisit_Date->text().trimmed();
    v.isReVisit = eIs_ReVisit->currentText();
    v.remark = eRemark->text();
    v.visitDate = visitDateText(eVisit_Date);
    return v;
}

QStringList TClientVisit_F::TrimmedFields() const
{
    return {QStringLiteral("Client_ID"), QStringLiteral("Visit_Mode")};
}

QVariantMap TClientVisit_F::ReadRecord(const QString& recordKey) const
{
    // The unit is part of the condition, so a number belonging to another unit finds nothing.
    return shared::ReadRecord(QStringLiteral(" select * from V_aClientVisit where List_No=? and ComUnit_ID=? "),
                              {recordKey.toInt(), TDBVarUnit::CurComUnit_ID});
}

void TClientVisit_F::LoadRecord(const QVariantMap& record)
{
    // An empty record leaves the controls as they are.
    if (record.isEmpty())
        return;
    TRecordEditor::LoadRecord(record);
    // Column names are put in upper case so that the lookups below do not depend on the case the
    // database returns.
    const QVariantMap r = [&] {
        QVariantMap upper;
        for (auto it = record.begin(); it != record.end(); ++it)
            upper.insert(it.key().toUpper(), it.value());
        return upper;
    }();
    eVisit_Date->setDate(visitStoredDate(r.value(QStringLiteral("VISIT_DATE"))));
    for (int i = 0; i < dueDates.size(); ++i)
        dueDates[i]->setDate(visitStoredDate(r.value(ClientVisitDueFields().at(i).toUpper())));
    const QDate revisit = r.value(QStringLiteral("REVISIT_DATE")).toDate();
    // Unlike the other dates, a missing next visit date stays blank instead of becoming the
    // business date.
    eReVisit_Date->setText(revisit.isValid() && revisit.year() > 1900 ? TMVarsFormat::DateToText(revisit) : QString());
    // Comes last, because filling the controls must not count as an edit by the user.
    setModified(false);
}

void TClientVisit_F::ShowClientName()
{
    // Starts empty, so a blank code clears the name of the previous customer.
    QString name;
    const QString code = eClient_ID->text().trimmed();
    if (!code.isEmpty())
        TMVarsSql::GetSqlValue(QStringLiteral(" select Client_Name from aClient where Client_ID=? and ComUnit_ID=? "),
                               {code, TDBVarUnit::CurComUnit_ID}, name);
    pClient_Name->setText(name);
}

bool TClientVisit_F::CheckReVisitDate()
{
    // Blank is allowed and never reaches ExpandDateEdit; any other text must pass it.
    return eReVisit_Date->text().trimmed().isEmpty() || TMVarsFormat::ExpandDateEdit(eReVisit_Date);
}

void TClientVisit_F::Checks(InputCheck& check)
{
    check.required(eClient_ID, QStringLiteral("客户"));
    // Stops at a missing customer, so only one problem is reported at a time.
    if (check.failed())
        return;
    // Without a selection currentText() would be empty and visit() would pass that on; the first
    // entry, "否", is taken instead.
    if (eIs_ReVisit->currentIndex() < 0)
        eIs_ReVisit->setCurrentIndex(0);
    check.rule(eReVisit_Date, !CheckReVisitDate(), inputcheck::dateFormatMessage(), MsgKind::Error);
}

// Fills a new visit with the latest remembered inputs, the last advice text and the business date
// for each date edit.
void TClientVisit_F::PresetNew()
{
    for (QLineEdit* e : {eVisit_Mode, eClient_Satis, eVisit_Man})
        e->setText(TMVarsFiles::ReadFirstLine(TDBVar::InputHisFile(e)));
    QString advice;
    if (TMVarsFiles::ReadTextFile(MatterAdviceFile(), advice)) {
        // Removes one line end only: "abc\r\n" loses two characters and "abc\n" one, both giving
        // "abc".
        if (advice.endsWith(QLatin1Char('\n')))
            advice.chop(advice.endsWith(QLatin1String("\r\n")) ? 2 : 1);
        eMatter_Advice->setPlainText(advice);
    }
    eIs_ReVisit->setCurrentIndex(0);
    eVisit_Date->setDate(TMVarsFormat::LogDateValue);
    for (QDateEdit* d : dueDates)
        d->setDate(TMVarsFormat::LogDateValue);
}

bool TClientVisit_F::PickRecord(QChar, QString& recordKey)
{
    const PickedRow picked = shared::PickClientVisit(QString(), QStringLiteral(" and ComUnit_ID='")
                                                                    + TDBVarUnit::CurComUnit_ID + QStringLiteral("' "));
    if (!picked)
        return false;
    // recordKey is left alone on a cancelled pick, and an empty number counts as nothing picked.
    recordKey = picked.text("List_No").trimmed();
    return !recordKey.isEmpty();
}

bool TClientVisit_F::Write(QChar mode)
{
    // Deleting needs only the key and leaves the remembered inputs untouched.
    if (mode == QLatin1Char('D'))
        return DeleteClientVisit(key.toInt());
    // The inputs are remembered before the save, so they are kept even when it fails.
    for (QLineEdit* e : {eVisit_Mode, eClient_Satis, eVisit_Man})
        DBVar->SaveInputHis(e);
    // A blank advice does not overwrite the remembered one.
    if (!eMatter_Advice->toPlainText().trimmed().isEmpty())
        TMVarsFiles::WriteTextFile(eMatter_Advice->toPlainText(), MatterAdviceFile());
    return SaveClientVisit(mode, visit());
}

// Any failed write, change or deletion clears the flag, so only a saved new visit leads on to
// another.
void TClientVisit_F::Written(QChar mode, bool ok) { m_newAgain = ok && mode == QLatin1Char('A'); }

void TClientVisit_F::Idled()
{
    pClient_Name->clear();
    // A new visit saved starts the next one at once.
    if (m_newAgain) {
        // Cleared before btnAddClick so that one saved visit starts just one new one.
        m_newAgain = false;
        btnAddClick();
    }
}

void TClientVisit_F::eClient_IDButtonClick()
{
    // The picker starts from the name now shown and lists only this unit's customers.
    const PickedRow picked = shared::PickClient(pClient_Name->text(), QStringLiteral(" and ComUnit_ID='")
                                                                          + TDBVarUnit::CurComUnit_ID + QStringLiteral("' "));
    if (picked)
        PutPicked(eClient_ID, picked.text("Client_ID").trimmed());
}

void TClientVisit_F::eReVisit_DateButtonClick()
{
    const QString chosen = shared::PickDate(eReVisit_Date->text());
    if (!chosen.isEmpty())
        eReVisit_Date->setText(chosen);
}

// Checks the next visit date when Enter is pressed in its field. On a wrong date the key is
// consumed, so the base class never sees it and the focus stays; every other event goes on to the
// base.
bool TClientVisit_F::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eReVisit_Date && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !CheckReVisitDate()) {
            TMVarsMsg::ShowError(inputcheck::dateFormatMessage());
            eReVisit_Date->setFocus();
            return true;
        }
    }
    return TRecordEditor::eventFilter(watched, event);
}

void TClientVisit_F::btnQryClick() { shared::OpenClientVisitQry(this); }

} // namespace sales
