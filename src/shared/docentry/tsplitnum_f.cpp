/*
 * Builds a small modal dialog that turns a quantity in one unit into another by a package factor.
 * RunSplitNum creates it, Prepare fills it, and a change in the quantity or the factor runs
 * Recalc, which writes the read-only result field. eventFilter guards what can be typed into the
 * two input fields, and the OK button sets Confirmed, which RunSplitNum tests before it copies the
 * result text to its caller. Direction must be set before the factor, because changing the
 * factor's text already starts a calculation.
 */
#include "shared/docentry/tsplitnum_f.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"

namespace shared {

TSplitNum_F::TSplitNum_F(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TSplitNum_F"));
    resize(311, 243);
    auto* top = new QVBoxLayout(this);
    const auto label = [this](const char* name, const QString& text, const QString& style = {}) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        if (!style.isEmpty())
            l->setStyleSheet(style);
        return l;
    };
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    Label2 = label("Label2", QStringLiteral("请输入转换前的数量："), QStringLiteral("color: blue"));
    top->addWidget(Label2);
    auto* grid = new QGridLayout;
    Label3 = label("Label3", QStringLiteral("转换前数量"));
    eNum1 = edit("eNum1");
    lUnit1 = label("lUnit1", QString());
    lPack_Num = label("lPack_Num", QStringLiteral("转换系数"), QStringLiteral("font-weight: bold"));
    ePack_Num = edit("ePack_Num");
    ePack_Num->setAlignment(Qt::AlignCenter);
    ePack_Num->setStyleSheet(QStringLiteral("font-weight: bold"));
    Label1 = label("Label1", QStringLiteral("=包装数量"), QStringLiteral("color: red"));
    lPercentAward = label("lPercentAward", QStringLiteral("转换后数量"));
    eNum2 = edit("eNum2");
    eNum2->setReadOnly(true);
    eNum2->setStyleSheet(QStringLiteral("color: green"));
    lUnit2 = label("lUnit2", QString());
    // The loops below are fixed at three rows and three columns, so another row here needs the row
    // bound raised as well.
    QWidget* const rows[][3] = {{Label3, eNum1, lUnit1}, {lPack_Num, ePack_Num, Label1}, {lPercentAward, eNum2, lUnit2}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid->addWidget(rows[r][c], r, c);
    top->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("确定&S"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消&C"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    top->addLayout(buttons);
    eMemoHint = new QPlainTextEdit(this);
    eMemoHint->setObjectName(QStringLiteral("eMemoHint"));
    eMemoHint->setReadOnly(true);
    eMemoHint->setStyleSheet(QStringLiteral("color: navy"));
    top->addWidget(eMemoHint);
    setTabOrder(eNum1, ePack_Num);
    setTabOrder(ePack_Num, btnOK);
    setTabOrder(btnOK, btnCancel);

    // textChanged is emitted for setText as well as for typing, so the factor put in by Prepare is
    // calculated too. Recalc writes only eNum2, which is not connected, so it cannot call itself.
    connect(eNum1, &QLineEdit::textChanged, this, &TSplitNum_F::Recalc);
    connect(ePack_Num, &QLineEdit::textChanged, this, &TSplitNum_F::Recalc);
    connect(btnOK, &QPushButton::clicked, this, &TSplitNum_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TSplitNum_F::btnCancelClick);
    eNum1->installEventFilter(this);
    ePack_Num->installEventFilter(this);
}

void TSplitNum_F::Prepare(const QString& caption, QChar direction, const QString& unitBefore, const QString& unitAfter,
                          const QString& factor, const QStringList& hints)
{
    setWindowTitle(caption);
    Direction = direction;
    lUnit1->setText(unitBefore);
    lUnit2->setText(unitAfter);
    ePack_Num->setText(factor);
    eMemoHint->setPlainText(hints.join(QLatin1Char('\n')));
}

void TSplitNum_F::Recalc()
{
    const double before = TMVarsFormat::SafeStrToFloat(eNum1->text());
    const double factor = TMVarsFormat::SafeStrToFloat(ePack_Num->text());
    // Leaves before the division below can meet a zero; the test applies to both directions.
    if (factor == 0)
        return;
    // With a factor of 12, 'I' turns 5 into 5 * 12 = 60, and 'O' turns 60 into 60 / 12 = 5. Any
    // direction other than 'I' divides.
    eNum2->setText(TMVarsFormat::FormatNum(Direction == u'I' ? before * factor : before / factor));
}

void TSplitNum_F::btnOKClick()
{
    // Set before accept() ends the modal run; cancelling leaves the flag at its initial false.
    Confirmed = true;
    accept();
}

void TSplitNum_F::btnCancelClick() { reject(); }

bool TSplitNum_F::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Enter is consumed here, since QDialog would otherwise press its default button from
        // inside an input field.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            TMVarsForms::FocusNext(e);
            return true;
        }
        const QString typed = k->text();
        // Backspace and other control keys give text that is not printable, so they pass on to the
        // field. A printable character is judged together with the text already there.
        if (!typed.isEmpty() && typed.at(0).isPrint() && TMVarsFormat::IsBadNumKey(typed.at(0), e->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// result is written only on confirmation, so a cancelled dialog leaves the caller's value as it
// was.
bool RunSplitNum(QWidget* owner, const QString& caption, QChar direction, const QString& unitBefore,
                 const QString& unitAfter, const QString& factor, const QStringList& hints, QString& result)
{
    TSplitNum_F dlg(owner);
    dlg.Prepare(caption, direction, unitBefore, unitAfter, factor, hints);
    FormRegistry::runModal(&dlg);
    if (!dlg.Confirmed)
        return false;
    result = dlg.eNum2->text();
    return true;
}

} // namespace shared
