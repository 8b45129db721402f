/*
 * Builds the shared frame of the card dialogs and routes the keys of its boxes. A derived dialog
 * calls addBox row by row, then finish with the card and name boxes; Prepare and the holder lookup
 * use those two pointers unchecked, so finish has to run before them. addBox records the meaning
 * of Enter in m_keys, which eventFilter reads, and the row order in m_boxes, which finish turns
 * into the tab order. A confirming Enter clicks btnOK, so keyboard and mouse both end in the
 * derived btnOKClick.
 */
#include "sales/carddialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/formlook.h"
#include "core/tmvars_forms.h"
#include "sales/cardtopup.h"

namespace sales {

CardDialog::CardDialog(const QString& objectName, QWidget* owner) : QDialog(owner)
{
    setObjectName(objectName);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* top = new QVBoxLayout(this);
    m_form = new QFormLayout;
    top->addLayout(m_form);
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("确定&O"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消&C"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Enter belongs to the boxes (it moves on); only the remark's Enter confirms.
    for (QPushButton* b : {btnOK, btnCancel}) {
        // A push button inside a QDialog is auto-default unless told otherwise, so clearing the
        // default flag alone would not be enough.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    top->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* CardDialog::addBox(const char* objectName, const QString& label, int maxLength, Enter enter, bool numberKeys,
                              bool readOnly)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(objectName));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    auto* l = new QLabel(label, this);
    l->setBuddy(e);
    m_form->addRow(l, e);
    m_keys.insert(e, enter);
    m_boxes.append(e);
    if (numberKeys)
        NumberKeys::install(e);
    // Installed after NumberKeys: Qt runs the filter installed last first, so Enter reaches this
    // dialog before any filter set there.
    e->installEventFilter(this);
    return e;
}

void CardDialog::finish(QLineEdit* card, QLineEdit* clientName)
{
    m_card = card;
    m_clientName = clientName;
    // The boxes in order, then the buttons; the cursor starts in the first box the user types in.
    QList<QWidget*> order(m_boxes.cbegin(), m_boxes.cend());
    order << btnOK << btnCancel;
    QWidget* previous = nullptr;
    for (QWidget* w : order) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    // Read-only boxes are passed over; when no box takes typing, the focus is left as it was.
    for (QLineEdit* e : m_boxes)
        if (!e->isReadOnly()) {
            e->setFocus();
            break;
        }
}

void CardDialog::Prepare(const QString& caption, const QString& card, const QString& clientName)
{
    setWindowTitle(caption);
    m_card->setText(card);
    m_clientName->setText(clientName);
}

bool CardDialog::eventFilter(QObject* watched, QEvent* event)
{
    // m_keys holds just the boxes that addBox made, so a hit here is what makes the cast to
    // QLineEdit below valid.
    const auto keys = m_keys.constFind(watched);
    if (keys == m_keys.constEnd() || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* edit = static_cast<QLineEdit*>(watched);
    const auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        switch (*keys) {
        case Enter::Confirms:
            btnOK->click();
            break;
        case Enter::LooksUpCard:
            // The name is written before the hook runs, so an override of CardLookedUp already
            // finds the new holder in the box.
            m_clientName->setText(CardHolderName(m_card->text()));
            CardLookedUp();
            TMVarsForms::FocusNext(edit);
            break;
        case Enter::MovesOn:
            TMVarsForms::FocusNext(edit);
            break;
        }
        // Consumed, so the line edit emits no returnPressed and the key does not travel on to
        // QDialog.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace sales
