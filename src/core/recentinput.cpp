// Recent-input lists of the free-text boxes.
#include "core/recentinput.h"

#include <QComboBox>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "core/coderesult.h"
#include "core/formlook.h"
#include "core/inifile.h"
#include "core/listchooser.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmvars_msg.h"

namespace {

const QString kPickCaption = QStringLiteral("请选择...");
// The section that holds the keyed lists, one value per key.
const QString kSection = QStringLiteral("ini");

void reportWriteFailure(const QString& fileName)
{
    TMVarsMsg::ShowError(QStringLiteral("文件“%1”无法写入，请检查文件是否只读或程序目录是否可写。")
                             .arg(QDir::toNativeSeparators(fileName)));
}

// An entry is one line of its file: the lines of a memo box are remembered as one entry.
QString entryText(const QWidget* box)
{
    QString text = InputBoxText(box);
    // The pair is replaced first so that it yields one blank: "a\r\nb\nc" becomes "a b c".
    text.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

QString firstChoice()
{
    // The chooser hands its result back through the shared CodeResult. Empty means nothing was
    // chosen.
    return CodeResult.crFields.isEmpty() ? QString() : CodeResult.crFields.first();
}

} // namespace

QString InputBoxText(const QWidget* box)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(box))
        return e->text();
    if (const auto* c = qobject_cast<const QComboBox*>(box))
        return c->currentText();
    if (const auto* m = qobject_cast<const QPlainTextEdit*>(box))
        return m->toPlainText();
    if (const auto* t = qobject_cast<const QTextEdit*>(box))
        return t->toPlainText();
    // A null box or another widget type reads as empty text.
    return {};
}

void SetInputBoxText(QWidget* box, const QString& text)
{
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->setText(text);
    else if (auto* c = qobject_cast<QComboBox*>(box)) {
        if (c->isEditable())
            c->setEditText(text);
        else
            c->setCurrentIndex(c->findText(text));
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(box))
        m->setPlainText(text);
    else if (auto* t = qobject_cast<QTextEdit*>(box))
        t->setPlainText(text);
}

QString TDBVar::InputHisFile(const QWidget* box)
{
    // The first letter of the object name is dropped, so "eRemark" uses "Remark.emd" in the
    // program directory. Boxes whose names differ only in that letter share one history.
    return Setup.AppPath + box->objectName().mid(1) + QStringLiteral(".emd");
}

bool TDBVar::SaveInputHis(QWidget* box)
{
    // A name shorter than two letters would leave no file name, and a hidden box is not
    // remembered. True here means that nothing failed, not that something was stored.
    if (!box || box->objectName().size() < 2 || !box->isVisible())
        return true;
    const QString text = entryText(box);
    if (text.trimmed().isEmpty())
        return true;
    const QString fileName = InputHisFile(box);
    QStringList entries = ReadListFile(fileName);
    // The newest entry stands first and appears once: saving "ABC" over "abc", "x" leaves "ABC",
    // "x", so the latest spelling wins.
    entries.removeIf([&text](const QString& e) { return e.compare(text, Qt::CaseInsensitive) == 0; });
    entries.prepend(text);
    if (WriteListFile(entries, fileName))
        return true;
    reportWriteFailure(fileName);
    return false;
}

void TDBVar::PickInputHis(QWidget* box)
{
    if (!box)
        return;
    const QString fileName = InputHisFile(box);
    ShowInputHisList(kPickCaption, ReadListFile(fileName), fileName, InputBoxText(box));
    const QString choice = firstChoice();
    // Closing the chooser without a choice leaves the box as it was.
    if (!choice.isEmpty())
        SetInputBoxText(box, choice.trimmed());
}

bool TDBVar::SaveKeyedInputHis(QWidget* box, const QString& key)
{
    if (!box || key.trimmed().isEmpty())
        return true;
    const QString text = entryText(box);
    if (text.trimmed().isEmpty())
        return true;
    const QString fileName = InputHisFile(box);
    IniFile ini(fileName);
    QString value = ini.readString(kSection, key);
    // The added semicolon lets the first entry match like the rest and keeps parts of entries from
    // matching. In "ab;cd;" the text "cd" is found but "b" is not. Unlike the plain history, case
    // counts here.
    if ((QLatin1Char(';') + value).contains(QLatin1Char(';') + text + QLatin1Char(';')))
        return true;
    // New entries go to the end, so a keyed list runs from oldest to newest.
    value += text + QLatin1Char(';');
    ini.writeString(kSection, key, value);
    if (ini.save())
        return true;
    reportWriteFailure(fileName);
    return false;
}

void TDBVar::PickKeyedInputHis(QWidget* box, const QString& key)
{
    if (!box || key.trimmed().isEmpty())
        return;
    // The box is emptied before the list opens, so it stays empty when nothing is chosen.
    SetInputBoxText(box, QString());
    const QString fileName = InputHisFile(box);
    const QString value = IniFile(fileName).readString(kSection, key);
    QStringList entries = value.split(QLatin1Char(';'));
    // Splitting always yields at least one piece, even for a key with no value yet, so there is
    // something to remove.
    entries.removeLast();  // the piece after the last ";" (empty when the value ends with one)
    ShowInputHisList(kPickCaption, entries, fileName, InputBoxText(box));
    const QString choice = firstChoice();
    if (!choice.isEmpty())
        SetInputBoxText(box, choice.trimmed());
}

void TDBVar::ShowInputHisList(const QString& caption, const QStringList& items,
                              const QString& fileName, const QString& currentText)
{
    // One chooser at a time: a second request while one shows gets no choice.
    static QPointer<TcListEdit_F> showing;
    // The pointer becomes null by itself once the chooser is deleted, so a finished chooser does
    // not block the next one.
    if (showing && showing->isVisible())
        return;
    auto* chooser = new TcListEdit_F;  // deletes itself when closed
    showing = chooser;
    // The first field must exist and be empty before the chooser opens, or an earlier result would
    // be taken for a new choice.
    if (CodeResult.crFields.isEmpty())
        CodeResult.crFields.append(QString());
    else
        CodeResult.crFields[0].clear();
    chooser->ListFile = fileName;
    QFont font = chooser->font();
    font.setPointSize(10);
    chooser->setFont(font);
    chooser->setWindowTitle(caption);
    CenterOnScreen(chooser);
    chooser->ListBox1->addItems(items);
    for (int i = 0; i < chooser->ListBox1->count(); ++i)
        if (chooser->ListBox1->item(i)->text().compare(currentText, Qt::CaseInsensitive) == 0) {
            chooser->ListBox1->setCurrentRow(i);
            break;
        }
    // When no entry equals the current text, the first row is selected.
    if (!chooser->ListBox1->currentItem() && chooser->ListBox1->count() > 0)
        chooser->ListBox1->setCurrentRow(0);
    // Blocks until the chooser closes, which is why the callers can read CodeResult straight
    // afterwards. The chooser must not be used after this call.
    chooser->exec();
}
