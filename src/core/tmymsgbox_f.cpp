/*
 * Shows a text with three freely captioned buttons and returns the number of the one pressed.
 * Prepare must run before the window is shown: it sets the texts, has MemoLineCount measure the
 * wrapped text, and enlarges the window when three lines are not enough. Each button stores its
 * number in Choice and closes the dialog, and showMsgBox3Window returns that number.
 */
#include "core/tmymsgbox_f.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include "core/formlook.h"
#include "core/msghost.h"

TmyMsgBox_F::TmyMsgBox_F(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFont(songFont());
    setFixedSize(389, 106);

    eTitle = new QTextEdit(this);
    eTitle->setObjectName(QStringLiteral("eTitle"));
    eTitle->setReadOnly(true);
    eTitle->setAcceptRichText(false);
    eTitle->setGeometry(8, 8, 371, 49);
    eTitle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette pal = eTitle->palette();
    pal.setColor(QPalette::Base, QColor(227, 227, 227));  // the light 3-D grey
    pal.setColor(QPalette::Text, Qt::black);
    eTitle->setPalette(pal);
    QFont memoFont = font();
    memoFont.setPixelSize(15);
    eTitle->setFont(memoFont);
    // Lines 15 pixels apart whatever font stands in for 宋体, so that three lines fit the designed
    // memo and every further line fits the 20 pixels the window grows by.
    eTitle->document()->setDocumentMargin(1);

    const int lefts[3] = {56, 160, 264};
    // Addresses of the member pointers, so the loop can store each new button in its own member.
    QPushButton** buttons[3] = {&Button1, &Button2, &Button3};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        b->setGeometry(lefts[i], 64, 75, 25);
        b->setAutoDefault(true);  // Enter presses the focused button
        *buttons[i] = b;
    }
    connect(Button1, &QPushButton::clicked, this, &TmyMsgBox_F::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TmyMsgBox_F::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TmyMsgBox_F::Button3Click);

    // Tab runs from the rightmost button to the left and reaches the memo last.
    setTabOrder(Button3, Button2);
    setTabOrder(Button2, Button1);
    setTabOrder(Button1, eTitle);
    Button3->setFocus();
}

void TmyMsgBox_F::Prepare(const QString& caption, const QString& text, const QString& b1,
                          const QString& b2, const QString& b3)
{
    setWindowTitle(caption);
    eTitle->setPlainText(text);
    // The line height belongs to the text blocks, so it can be merged only after setPlainText has
    // created them.
    QTextCursor all(eTitle->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat spacing;
    spacing.setLineHeight(15, QTextBlockFormat::FixedHeight);
    all.mergeBlockFormat(spacing);
    Button1->setText(b1);
    Button2->setText(b2);
    Button3->setText(b3);

    const int lines = MemoLineCount();
    if (lines >= 4) {
        // Five lines give (5 - 3) * 20 = 40: the window grows from 106 to 146, the memo from 49 to
        // 89, and the buttons move from 64 to 104. The growth is added to the current sizes, so
        // Prepare is meant to run once per window.
        const int extra = (lines - 3) * 20;
        setFixedSize(width(), height() + extra);
        eTitle->resize(eTitle->width(), eTitle->height() + extra);
        Button1->move(Button1->x(), Button1->y() + extra);
        // Button1 has already moved, so its new position is copied here and extra is not added
        // again.
        Button2->move(Button2->x(), Button1->y());
        Button3->move(Button3->x(), Button1->y());
    }
}

int TmyMsgBox_F::MemoLineCount() const
{
    // Lay the text out as the memo shows it (its font and inner width) and count the lines.
    QTextDocument doc;
    doc.setDefaultFont(eTitle->font());
    doc.setDocumentMargin(eTitle->document()->documentMargin());
    doc.setPlainText(eTitle->toPlainText());
    doc.setTextWidth(eTitle->width() - 2 * eTitle->frameWidth());
    // Asking for the size forces the layout to be computed; the line counts below depend on it.
    doc.documentLayout()->documentSize();
    int lines = 0;
    // A block is one paragraph, and its layout holds one line per wrapped row. A block counts as
    // one line at least, so blank lines take their space too.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines += qMax(1, b.layout() ? b.layout()->lineCount() : 1);
    return lines;
}

void TmyMsgBox_F::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    Button3->setFocus();
}

// All three buttons end in accept(), so the dialog's result code does not tell them apart; Choice
// does. Escape and the title bar leave Choice at its starting value, 3, which reads the same as
// pressing Button3.
void TmyMsgBox_F::Button1Click() { Choice = 1; accept(); }
void TmyMsgBox_F::Button2Click() { Choice = 2; accept(); }
void TmyMsgBox_F::Button3Click() { Choice = 3; accept(); }

int showMsgBox3Window(const QString& caption, const QString& text, const QString& b1,
                      const QString& b2, const QString& b3)
{
    TmyMsgBox_F w(QApplication::activeWindow());
    w.Prepare(caption, text, b1, b2, b3);
    w.exec();
    return w.Choice;
}
