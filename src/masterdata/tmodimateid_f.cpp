/*
 * Moves one goods item to a new code built from a big category, a middle category when
 * SysPara.FourDir is "Y", a small category and a serial. The category fields are read-only and
 * filled through pickers; a pick refreshes the category names, asks masterdata::NextGoodsSerial
 * for a serial and moves the focus on. The preview of the new code, the serial proposal and the
 * final step take their input through change(), so they agree on what was entered. OK checks that
 * input, asks for confirmation, runs the change and sets Saved before closing.
 */
#include "masterdata/tmodimateid_f.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/pickers/codepickers.h"

namespace {

// The limit also cuts text set from code: setText with a three-character code on a two-character
// field keeps the first two.
QLineEdit* modiMateEdit(QWidget* parent, const char* name, int maxLength, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(maxLength);
    e->setReadOnly(readOnly);
    return e;
}

QToolButton* modiMateButton(QWidget* parent, const char* name)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    return b;
}

// 32767 is QLineEdit's default limit, so names are not cut to the width of a code. NoFocus keeps
// the panel out of the tab chain and stops a click from taking the focus.
QLineEdit* modiMateNamePanel(QWidget* parent, const char* name)
{
    QLineEdit* e = modiMateEdit(parent, name, 32767, true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

bool modiMateEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

// The middle category widgets are created in both modes and merely hidden when FourDir is off, so
// the other methods can read them without null checks. Signals are connected after the fields
// exist, because the slots read several of them at once.
TModiMateID_F::TModiMateID_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TModiMateID_F"));
    setWindowTitle(QStringLiteral("修改编号"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Captures row by reference: after the seven calls below (rows 0 to 6) it holds 7, the row
    // that takes the button bar.
    auto line = [&](QLabel* label, QWidget* edit, QWidget* button, QWidget* name) {
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        if (button)
            grid->addWidget(button, row, 2);
        if (name)
            grid->addWidget(name, row, 3);
        ++row;
    };
    eMaterial_BigType = modiMateEdit(this, "eMaterial_BigType", 2, true);
    eMaterial_BigTypeBtn = modiMateButton(this, "eMaterial_BigTypeBtn");
    eMaterialBigType_Name = modiMateNamePanel(this, "eMaterialBigType_Name");
    line(new QLabel(QStringLiteral("新大类"), this), eMaterial_BigType, eMaterial_BigTypeBtn, eMaterialBigType_Name);
    lMidType = new QLabel(QStringLiteral("新中类"), this);
    lMidType->setObjectName(QStringLiteral("lMidType"));
    eMidType_ID = modiMateEdit(this, "eMidType_ID", 2, true);
    eMidType_IDBtn = modiMateButton(this, "eMidType_IDBtn");
    eMidType_Name = modiMateNamePanel(this, "eMidType_Name");
    line(lMidType, eMidType_ID, eMidType_IDBtn, eMidType_Name);
    eMaterial_TinyType = modiMateEdit(this, "eMaterial_TinyType", 2, true);
    eMaterial_TinyTypeBtn = modiMateButton(this, "eMaterial_TinyTypeBtn");
    eMaterialTinyType_Name = modiMateNamePanel(this, "eMaterialTinyType_Name");
    line(new QLabel(QStringLiteral("新小类"), this), eMaterial_TinyType, eMaterial_TinyTypeBtn, eMaterialTinyType_Name);
    eOrderID_N = modiMateEdit(this, "eOrderID_N", 4, false);
    line(new QLabel(QStringLiteral("新顺序号"), this), eOrderID_N, nullptr, nullptr);
    lName = new QLabel(SysPara.GoodsTitle + QStringLiteral("名称"), this);
    lName->setObjectName(QStringLiteral("lName"));
    eMaterial_Name = modiMateNamePanel(this, "eMaterial_Name");
    line(lName, eMaterial_Name, nullptr, nullptr);
    eMaterial_ID = modiMateEdit(this, "eMaterial_ID", 15, true);
    eMaterial_ID->setEnabled(false);
    line(new QLabel(QStringLiteral("旧编号"), this), eMaterial_ID, nullptr, nullptr);
    eMaterial_ID_N = modiMateEdit(this, "eMaterial_ID_N", 15, true);
    eMaterial_ID_N->setEnabled(false);
    line(new QLabel(QStringLiteral("新编号"), this), eMaterial_ID_N, nullptr, nullptr);
    btnOK = new QPushButton(QStringLiteral("确定&O"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消&C"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, row, 0, 1, 4);
    // Each call puts its second widget directly behind its first, so the calls must run in this
    // order. The result is fields, OK, Cancel, with the "..." buttons left behind them.
    setTabOrder(eMaterial_BigType, eMidType_ID);
    setTabOrder(eMidType_ID, eMaterial_TinyType);
    setTabOrder(eMaterial_TinyType, eOrderID_N);
    setTabOrder(eOrderID_N, btnOK);
    setTabOrder(btnOK, btnCancel);

    const bool four = fourDir();
    lMidType->setVisible(four);
    eMidType_ID->setVisible(four);
    eMidType_IDBtn->setVisible(four);
    eMidType_Name->setVisible(four);

    connect(eMaterial_BigTypeBtn, &QToolButton::clicked, this, &TModiMateID_F::eMaterial_BigTypeBtnClick);
    connect(eMidType_IDBtn, &QToolButton::clicked, this, &TModiMateID_F::eMidType_IDBtnClick);
    connect(eMaterial_TinyTypeBtn, &QToolButton::clicked, this, &TModiMateID_F::eMaterial_TinyTypeBtnClick);
    // One slot serves the three fields because a lower name depends on the codes above it.
    for (QLineEdit* e : {eMaterial_BigType, eMidType_ID, eMaterial_TinyType}) {
        connect(e, &QLineEdit::textChanged, this, &TModiMateID_F::namesChanged);
        e->installEventFilter(this);
    }
    connect(eOrderID_N, &QLineEdit::textChanged, this, &TModiMateID_F::eOrderID_NChange);
    eOrderID_N->installEventFilter(this);
    connect(btnOK, &QPushButton::clicked, this, &TModiMateID_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // QDialog would otherwise make an auto-default button the default one, and Return could click
    // it. Return is handled in eventFilter instead.
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    TMVarsForms::SetupFormLook(this);
}

// The comparison is exact: "y" or an empty setting selects the scheme without a middle category.
bool TModiMateID_F::fourDir() const { return SysPara.FourDir == QLatin1String("Y"); }

// The middle code is copied in both modes; fourDir travels with it so that the receiver can tell
// whether it counts.
masterdata::GoodsIdChange TModiMateID_F::change() const
{
    masterdata::GoodsIdChange c;
    c.oldId = eMaterial_ID->text();
    c.big = eMaterial_BigType->text();
    c.mid = eMidType_ID->text();
    c.tiny = eMaterial_TinyType->text();
    c.serial = eOrderID_N->text();
    c.fourDir = fourDir();
    return c;
}

// Looks the names up again by the full parent path, since the same small code may stand under
// several big categories. Codes already chosen stay in their fields when a parent changes; their
// names are then read under the new parent.
void TModiMateID_F::namesChanged()
{
    const QString big = eMaterial_BigType->text();
    const QString mid = eMidType_ID->text();
    const QString tiny = eMaterial_TinyType->text();
    eMaterialBigType_Name->setText(
        TMVarsSql::SqlText(QStringLiteral("select MaterialBigType_Name from cMaterialBigType where MaterialBigType_ID=?"), {big}));
    if (fourDir()) {
        eMidType_Name->setText(TMVarsSql::SqlText(
            QStringLiteral("select MidType_Name from cMidType where MaterialBigType_ID=? and MidType_ID=?"), {big, mid}));
        eMaterialTinyType_Name->setText(
            TMVarsSql::SqlText(QStringLiteral("select MaterialTinyType_Name from cMaterialTinyType where MaterialBigType_ID=? "
                                              "and MidType_ID=? and MaterialTinyType_ID=?"),
                               {big, mid, tiny}));
    } else {
        eMaterialTinyType_Name->setText(
            TMVarsSql::SqlText(QStringLiteral("select MaterialTinyType_Name from cMaterialTinyType where MaterialBigType_ID=? "
                                              "and MaterialTinyType_ID=?"),
                               {big, tiny}));
    }
}

// Rebuilds the whole code from the current fields, so categories picked since the last preview are
// included.
void TModiMateID_F::eOrderID_NChange() { eMaterial_ID_N->setText(change().newId()); }

// Returns early while a needed category is empty, leaving the serial and preview as they were.
// Once the categories are complete, a further pick replaces a serial typed by hand.
void TModiMateID_F::ProposeSerial()
{
    const masterdata::GoodsIdChange c = change();
    if (c.big.isEmpty() || c.tiny.isEmpty() || (c.fourDir && c.mid.isEmpty()))
        return;
    eOrderID_N->setText(masterdata::NextGoodsSerial(c.prefix()));
    // setText emits textChanged only when the text differs. If the field holds 0001 and the new
    // categories also yield 0001, no signal comes, and without this call the preview would keep
    // the old categories.
    eOrderID_NChange();
}

// The code must be in the field before ProposeSerial reads it through change(). The focus is set
// on the edit first so that moving on starts there, whichever widget had it.
void TModiMateID_F::picked(QLineEdit* edit, const QString& code)
{
    edit->setText(code);
    ProposeSerial();
    edit->setFocus();
    TMVarsForms::FocusNext(edit);
}

void TModiMateID_F::eMaterial_BigTypeBtnClick()
{
    // A pick that tests false changes nothing: code, names and serial stay.
    if (const PickedRow p = shared::PickBigType(eMaterial_BigType->text(), QString()))
        picked(eMaterial_BigType, p.text("MaterialBigType_ID"));
}

void TModiMateID_F::eMidType_IDBtnClick()
{
    if (eMaterial_BigType->text().isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("请先选择大类"));
        eMaterial_BigType->setFocus();
        return;
    }
    if (const PickedRow p = shared::PickMidTypeOf(eMaterial_BigType->text(), eMidType_ID->text()))
        picked(eMidType_ID, p.text("MidType_ID"));
}

void TModiMateID_F::eMaterial_TinyTypeBtnClick()
{
    const QString big = eMaterial_BigType->text();
    if (big.isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("请先选择大类"));
        eMaterial_BigType->setFocus();
        return;
    }
    // The picker takes its filter as SQL text, not as bound values, so the codes are quoted here.
    // The leading "and" makes the fragment an addition to an existing condition.
    QString condition = QStringLiteral(" and MaterialBigType_ID = ") + SQLLang.Quote(big) + QLatin1Char(' ');
    if (fourDir()) {
        if (eMidType_ID->text().isEmpty()) {
            TMVarsMsg::ShowWarning(QStringLiteral("请先选择中类"));
            eMidType_ID->setFocus();
            return;
        }
        condition += QStringLiteral(" and MidType_ID like ") + SQLLang.Quote(QLatin1Char('%') + eMidType_ID->text() + QLatin1Char('%'))
            + QLatin1Char(' ');
    }
    if (const PickedRow p = shared::PickTinyType(eMaterial_TinyType->text(), condition))
        picked(eMaterial_TinyType, p.text("MaterialTinyType_ID"));
}

// The input is read once, so the change that runs is the one that was checked. A fault, an answer
// other than yes, or a failed run leaves the dialog open with its input intact and Saved still
// false.
void TModiMateID_F::btnOKClick()
{
    const masterdata::GoodsIdChange c = change();
    if (const std::optional<Fault> fault = masterdata::CheckGoodsIdChange(c)) {
        ReportFault(this, *fault);
        return;
    }
    const QString question = QStringLiteral("您确实要修改[") + eMaterial_Name->text()
        + QStringLiteral("]的编号吗？请慎重考虑！\n如果您的其它库房/分部/历史数据/已打印数据也使用了该编号\n，请务必同时修改其编号，否则会造成数据的不一致！");
    if (TMVarsMsg::AskWarning(question) != IDYES)
        return;
    if (!masterdata::RunGoodsIdChange(c)) {
        TMVarsMsg::ShowError(QStringLiteral("编号修改失败，请重试！"));
        return;
    }
    TMVarsMsg::ShowInfo(QStringLiteral("编号修改成功！"));
    // Must be set before accept(), because the opener reads it once the modal dialog has returned.
    Saved = true;
    accept();
}

// Returning true swallows the key, returning false hands it to the field. The filter is installed
// on the serial and the three category fields.
bool TModiMateID_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto* k = static_cast<QKeyEvent*>(event);
    if (watched == eOrderID_N) {
        if (modiMateEnter(k)) {
            // Return confirms only when a new code is shown, but is swallowed either way so that
            // it does not travel on to the dialog.
            if (!eMaterial_ID_N->text().isEmpty())
                btnOK->click();
            return true;
        }
        // Keys that produce no text, such as the arrows, must pass or the cursor could not be
        // moved.
        if (k->key() == Qt::Key_Backspace || k->text().isEmpty())
            return false;
        const QChar ch = k->text().at(0);
        // Digits and the capitals F and W may be typed; a lower-case f is swallowed, not
        // converted.
        const bool allowed = (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) || ch == QLatin1Char('F') || ch == QLatin1Char('W');
        return !allowed;
    }
    if (modiMateEnter(k)) {
        // The cast holds because the filter is installed on line edits only.
        TMVarsForms::FocusNext(static_cast<QWidget*>(watched));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
