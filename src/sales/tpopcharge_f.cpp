/*
 * Asks the cashier for the cash received and the payment method, and shows the change while the
 * cash is typed. Keys reach eventFilter before the boxes see them; the function keys are passed on
 * to keyPressEvent, and Enter in the cash box clicks btnOK. btnOKClick lets DecideCharge judge the
 * entry, may ask a question, and ends in confirm(). A cancelled dialog ends in reject(). Both ends
 * set Confirmed and the shared TDBVarUnit::DocSaved to the same value, so the two agree once the
 * dialog has closed.
 */
#include "sales/tpopcharge_f.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "sales/chargedecision.h"

namespace sales {

namespace {

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter; both have to count.
bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

}  // namespace

TPopCharge_F::TPopCharge_F(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TPopCharge_F"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* top = new QVBoxLayout(this);
    lHint = new QLabel(this);
    lHint->setObjectName(QStringLiteral("lHint"));
    top->addWidget(lHint);
    auto* grid = new QGridLayout;
    QFont big = font();
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    // Sets one caption and box per grid row. The label's name is the box's with its first letter
    // replaced by l: eAmtSum gets lAmtSum.
    const auto row = [&](QWidget* box, const char* name, const QString& caption, int r) {
        box->setObjectName(QString::fromLatin1(name));
        box->setFont(big);
        auto* l = new QLabel(caption, this);
        l->setObjectName(QLatin1Char('l') + QString::fromLatin1(name).mid(1));
        l->setFont(big);
        grid->addWidget(l, r, 0);
        grid->addWidget(box, r, 1);
    };
    eAmtMode_Name = new QComboBox(this);
    eAmtMode_ID = new QComboBox(this);
    eAmtMode_ID->setObjectName(QStringLiteral("eAmtMode_ID"));
    eAmtMode_ID->setVisible(false);
    eAmtSum = new QLineEdit(this);
    eAmt = new QLineEdit(this);
    eChange = new QLineEdit(this);
    row(eAmtMode_Name, "eAmtMode_Name", QStringLiteral("付款方式"), 0);
    row(eAmtSum, "eAmtSum", QStringLiteral("合计"), 1);
    row(eAmt, "eAmt", QStringLiteral("收现"), 2);
    row(eChange, "eChange", QStringLiteral("找零"), 3);
    eAmtSum->setReadOnly(true);
    eChange->setReadOnly(true);
    top->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("确定&S"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消&C"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // QDialog makes its push buttons auto-default, and Enter would then press one of them. With
    // that off, Enter does only what eventFilter gives it.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    top->addLayout(buttons);

    // Only a change of the cash recomputes the change. Setting eAmtSum later leaves eChange as it
    // stands until the cash is edited again.
    connect(eAmt, &QLineEdit::textChanged, this,
            [this](const QString& t) { eChange->setText(ChargeChange(t, eAmtSum->text())); });
    // The link runs one way, from names to codes; moving the code list alone does not move the
    // names.
    connect(eAmtMode_Name, &QComboBox::currentIndexChanged, this, [this](int i) { eAmtMode_ID->setCurrentIndex(i); });
    connect(btnOK, &QPushButton::clicked, this, &TPopCharge_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TPopCharge_F::btnCancelClick);
    for (QWidget* w : {static_cast<QWidget*>(eAmt), static_cast<QWidget*>(eAmtMode_Name), static_cast<QWidget*>(eAmtSum),
                       static_cast<QWidget*>(eChange)})
        w->installEventFilter(this);
}

void TPopCharge_F::SetModes(const QStringList& ids, const QStringList& names)
{
    eAmtMode_ID->clear();
    eAmtMode_Name->clear();
    eAmtMode_ID->addItems(ids);
    eAmtMode_Name->addItems(names);
    // The drop-down is as long as the list, so no method needs scrolling. qMax keeps the limit at
    // 1 when the list is empty.
    eAmtMode_Name->setMaxVisibleItems(qMax(1, int(names.size())));
}

void TPopCharge_F::SelectMode(const QString& modeId)
{
    QStringList ids;
    for (int i = 0; i < eAmtMode_ID->count(); ++i)
        ids << eAmtMode_ID->itemText(i);
    const int i = ChargeModeIndex(ids, modeId);
    // Both lists are set here because the names emit no signal when their index stays the same,
    // and the codes would then not follow.
    eAmtMode_ID->setCurrentIndex(i);
    eAmtMode_Name->setCurrentIndex(i);
}

QString TPopCharge_F::ModeId() const { return eAmtMode_ID->currentIndex() < 0 ? QString() : eAmtMode_ID->currentText(); }

QString TPopCharge_F::ModeName() const { return eAmtMode_Name->currentIndex() < 0 ? QString() : eAmtMode_Name->currentText(); }

void TPopCharge_F::btnOKClick()
{
    const ChargeDecision d = DecideCharge(eAmt->text(), eAmtSum->text());
    if (d.confirmed) {
        confirm();
        return;
    }
    // Any answer but Yes keeps the dialog open with the method and cash unchanged, and puts the
    // cursor back in the cash box.
    if (TMVarsMsg::AskWarning(d.question) != IDYES) {
        eAmt->setFocus();
        return;
    }
    QStringList ids;
    for (int i = 0; i < eAmtMode_ID->count(); ++i)
        ids << eAmtMode_ID->itemText(i);
    // A method table without that entry leaves the lists with no selection.
    const int i = ChargeExactModeIndex(ids, d.modeOnYes);
    eAmtMode_ID->setCurrentIndex(i);
    eAmtMode_Name->setCurrentIndex(i);
    // setText fires textChanged, so the change shown is already recomputed for the new cash when
    // confirm() runs. An empty receivedOnYes keeps what the cashier typed.
    if (!d.receivedOnYes.isEmpty())
        eAmt->setText(d.receivedOnYes);
    confirm();
}

void TPopCharge_F::confirm()
{
    // The flags are set before accept(), so they are in place when the opener's exec() returns.
    Confirmed = true;
    TDBVarUnit::DocSaved = true;
    accept();
}

void TPopCharge_F::btnCancelClick() { reject(); }

// Escape and the window's close button also end here through QDialog, so every way of cancelling
// clears both flags.
void TPopCharge_F::reject()
{
    Confirmed = false;
    TDBVarUnit::DocSaved = false;
    QDialog::reject();
}

bool TPopCharge_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    // These keys are handed straight to the dialog and consumed, so they act the same whichever of
    // the four boxes has the focus.
    if (k->key() == Qt::Key_F5 || k->key() == Qt::Key_F1 || k->key() == Qt::Key_Escape) {
        keyPressEvent(k);
        return true;
    }
    if (watched == eAmt) {
        if (isEnter(k)) {
            btnOK->click();
            return true;
        }
        const QString text = k->text();
        // Only a single printable character is tested. Backspace, the arrows and control shortcuts
        // carry no printable text and go on to the box.
        if (text.size() == 1 && text.at(0).isPrint()) {
            const QChar key = text.at(0);
            // The text as it would stand once the selection is replaced.
            QString rest = eAmt->text();
            // A typed key replaces the selection, so the selected part must not count. With 12.5
            // in the box and 2.5 selected, the key is judged against 1.
            if (eAmt->hasSelectedText())
                rest.remove(eAmt->selectionStart(), eAmt->selectedText().size());
            const bool bad = ChargeTakesSign(eAmtSum->text()) ? TMVarsFormat::IsBadSignedNumKey(key, rest)
                                                              : TMVarsFormat::IsBadNumKey(key, rest);
            return bad;
        }
        return false;
    }
    if (isEnter(k) && watched == eAmtMode_Name) {
        // The cash is selected whole, so the next digit replaces it. F1 in keyPressEvent also goes
        // to the cash box but drops the selection, so typing there adds to the amount.
        eAmt->setFocus();
        eAmt->selectAll();
        return true;
    }
    if (isEnter(k) && (watched == eAmtSum || watched == eChange)) {
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TPopCharge_F::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        btnOK->click();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        eAmt->setFocus();
        eAmt->deselect();
        return;
    }
    if (isEnter(event))
        return;  // no default button: Enter belongs to the boxes
    QDialog::keyPressEvent(event);
}

}  // namespace sales
