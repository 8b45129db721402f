/*
 * Asks the user for one line of text or one number in a modal window and hands back which button
 * closed it. Prepare fills the window first; while it is open, the event filter on the edit turns
 * Enter into OK and, for kind 'D', drops characters that cannot belong to a number. OK closes the
 * window only after its own check of the whole text. Choice carries the outcome out, and the
 * caller's string changes only when it is 1.
 */
#include "core/tmyinputquery_f.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include "core/formlook.h"
#include "core/msghost.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"

namespace {

// Accepts an optional sign, digits with an optional point, and an optional exponent, with blanks
// around them: "-1.5e3", "5." and ".5" pass, while ".", "1,5" and an empty text fail.
bool isDecimalNumber(const QString& text)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return re.match(text).hasMatch();
}

} // namespace

TmyInputQuery_F::TmyInputQuery_F(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(songFont());
    setFixedSize(389, 114);

    pCaption = new QLabel(this);
    pCaption->setObjectName(QStringLiteral("pCaption"));
    pCaption->setGeometry(0, 0, 389, 37);
    pCaption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    pCaption->setFont(songFont(15));

    eInput = new QLineEdit(this);
    eInput->setObjectName(QStringLiteral("eInput"));
    eInput->setGeometry(35, 40, 310, 23);
    eInput->setFont(songFont(15));
    QPalette pal = eInput->palette();
    pal.setColor(QPalette::Base, Qt::white);
    eInput->setPalette(pal);
    eInput->installEventFilter(this);

    btnOK = new QPushButton(QStringLiteral("确定&Y"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(104, 80, 66, 25);
    btnCancel = new QPushButton(QStringLiteral("取消&N"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(216, 80, 66, 25);
    connect(btnOK, &QPushButton::clicked, this, &TmyInputQuery_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TmyInputQuery_F::btnCancelClick);

    setTabOrder(eInput, btnOK);
    setTabOrder(btnOK, btnCancel);
    setWindowTitle(QStringLiteral("数据输入框"));
}

void TmyInputQuery_F::Prepare(const QString& prompt, const QString& value, QChar kind, int maxLength)
{
    InputKind = kind;
    pCaption->setText(QLatin1Char(' ') + prompt);
    eInput->setText(value);
    // Set after the text, so a starting value that is too long is cut to the limit as well.
    if (maxLength > 0)
        eInput->setMaxLength(maxLength);
    eInput->end(false);
    // Number input takes no composed (input-method) text.
    eInput->setAttribute(Qt::WA_InputMethodEnabled, kind != QLatin1Char('D'));
    eInput->setFocus();
}

bool TmyInputQuery_F::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eInput && event->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            // The click runs the same checks as the mouse would. The key is then consumed, so that
            // the dialog's own default-button handling does not see the same Enter.
            btnOK->click();
            return true;
        }
        if (InputKind == QLatin1Char('D')) {
            // Control keys (Backspace, shortcuts such as paste) pass; OK checks the result.
            QString text = eInput->text();
            for (const QChar c : ke->text()) {
                if (c.unicode() < 0x20)
                    continue;
                if (TMVarsFormat::IsBadNumKey(c, text))
                    return true;
                // One key event can carry several characters; each accepted one joins the local
                // copy, so the next is judged with it in place.
                text += c;
            }
        }
    } else if (watched == eInput && event->type() == QEvent::FocusIn) {
        // No auto-select: the edit selects all only when entered by Tab, so it is told of a plain
        // focus change instead and the caret stays where it is.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
            || reason == Qt::ShortcutFocusReason) {
            QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
            // The replacement event passes through this filter again, but its reason is
            // OtherFocusReason, so it goes on to the edit and does not loop.
            QCoreApplication::sendEvent(eInput, &plain);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TmyInputQuery_F::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Cancel is clicked so that Choice becomes 2; QDialog's own Escape handling would leave it
        // at 0.
        btnCancel->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TmyInputQuery_F::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    eInput->setFocus();
}

void TmyInputQuery_F::btnOKClick()
{
    const QString text = eInput->text();
    if (text.trimmed().isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("不能为空"));
        eInput->setFocus();
        return;
    }
    // Needed besides the key filter because pasted text never passes through it character by
    // character.
    if (InputKind == QLatin1Char('D') && !isDecimalNumber(text)) {
        TMVarsMsg::ShowWarning(QStringLiteral("数字格式不正确！"));
        eInput->setFocus();
        return;
    }
    Choice = 1;
    accept();
}

void TmyInputQuery_F::btnCancelClick()
{
    Choice = 2;
    reject();
}

// Returns 1 for OK, 2 for cancel or Escape, and 0 when the title bar closed the window. On 1,
// value receives the text as typed, with surrounding blanks kept.
int showInputBoxWindow(const QString& prompt, QString& value, QChar kind, int maxLength)
{
    TmyInputQuery_F w(QApplication::activeWindow());
    w.Prepare(prompt, value, kind, maxLength);
    w.exec();
    if (w.Choice == 1)
        value = w.eInput->text();
    return w.Choice;
}
