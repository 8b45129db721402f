/*
 * Builds two stay-on-top tool windows that turn typed text into result text, leaving the
 * arithmetic to free functions such as RunningTotal, EvalArithmetic and BusinessTaxTexts. In the
 * calculator, eventFilter catches Enter and calls eInputEnter or eFigureEnter; both write to
 * eResult, which also holds the running total between entries. Switching pages therefore clears
 * that shared box through clearAll. The tax window has no Enter step: a change in an input
 * recomputes its outputs through textChanged, while its eventFilter blocks unsuitable keys
 * beforehand.
 */
#include "shared/tools/tcaculator_f.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/outside.h"
#include "core/setup.h"
#include "core/statement.h"
#include "core/tdbvar_setup.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "shared/launchers/financeopeners.h"
#include "shared/tools/calculator.h"

namespace shared {

namespace {

// The 15-character limit is for input boxes. QLineEdit also cuts text set from code to maxLength,
// so a limit on a read-only box would chop long results.
QLineEdit* calcEdit(QWidget* parent, const char* name, bool readOnly)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    if (!readOnly)
        e->setMaxLength(15);
    return e;
}

QPushButton* calcButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// Qt reports the main Enter key as Key_Return and the keypad's as Key_Enter, so both are tested.
bool isEnterKey(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

// ---- TCaculator_F ----

TCaculator_F::TCaculator_F(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Caculator_F"));
    setWindowTitle(QStringLiteral("计算器"));

    eResult = calcEdit(this, "eResult", true);
    eResult->setAlignment(Qt::AlignRight);
    btnSubject = calcButton(this, "btnSubject", QStringLiteral("税费计算器&T"));
    btnWinCal = calcButton(this, "btnWinCal", QStringLiteral("标准计算器&W"));
    btnExit = calcButton(this, "btnExit", QStringLiteral("返回&X"));
    auto* top = new QHBoxLayout;
    top->addWidget(btnSubject);
    top->addWidget(btnWinCal);
    top->addStretch();
    top->addWidget(btnExit);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    tsAdd = new QWidget;
    tsAdd->setObjectName(QStringLiteral("tsAdd"));
    eExpression = new QPlainTextEdit(tsAdd);
    eExpression->setObjectName(QStringLiteral("eExpression"));
    eExpression->setReadOnly(true);
    eInput = new QLineEdit(tsAdd);
    eInput->setObjectName(QStringLiteral("eInput"));
    auto* addRows = new QVBoxLayout(tsAdd);
    addRows->addWidget(eExpression, 1);
    addRows->addWidget(eInput);
    PageControl1->addTab(tsAdd, QStringLiteral(" 普通 "));

    tsSQL = new QWidget;
    tsSQL->setObjectName(QStringLiteral("tsSQL"));
    eFigure = new QLineEdit(tsSQL);
    eFigure->setObjectName(QStringLiteral("eFigure"));
    Button1 = calcButton(tsSQL, "Button1", QStringLiteral("计算"));
    auto* figureRows = new QVBoxLayout(tsSQL);
    figureRows->addWidget(eFigure);
    auto* figureHint = new QHBoxLayout;
    figureHint->addWidget(new QLabel(QStringLiteral("输入运算式然后回车"), tsSQL));
    figureHint->addStretch();
    figureHint->addWidget(Button1);
    figureRows->addLayout(figureHint);
    figureRows->addStretch();
    // The expression page is a SQL Server feature of this window; Firebird keeps the plain one.
    // Unshown, the page stays the window's own (its expression box is still set by the opener).
    if (core::ForEngine(false, true)) {
        PageControl1->addTab(tsSQL, QStringLiteral(" 运算式 "));
    } else {
        PageControl1->setTabText(0, QString());
        // tsSQL was made without a parent, so it gets one here: the window then owns it, and it
        // cannot surface as a window of its own. eFigure stays valid, which clearAll and
        // eventFilter depend on.
        tsSQL->setParent(this);
        tsSQL->hide();
    }

    StatusBar1 = new QLabel(QStringLiteral("累加时输入数字然后回车"), this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(eResult);
    column->addLayout(top);
    column->addWidget(PageControl1, 1);
    column->addWidget(StatusBar1);
    resize(360, 320);

    eInput->installEventFilter(this);
    eFigure->installEventFilter(this);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    // A plain QWidget does not close on Escape as a QDialog does, so it needs its own shortcut.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &QWidget::close);
    connect(btnSubject, &QPushButton::clicked, this, [] { ShowTaxFeeCal(); });
    connect(btnWinCal, &QPushButton::clicked, this, &TCaculator_F::btnWinCalClick);
    connect(Button1, &QPushButton::clicked, this, &TCaculator_F::Button1Click);
    // Emptying the expression also drops its result, so no answer is left beside an empty box.
    connect(eFigure, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            eResult->clear();
    });
    // Connected after the pages are built. The first addTab already emits currentChanged, and at
    // that moment eFigure does not exist yet, so clearAll would use a null pointer.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { clearAll(); });
}

// Resets what the pages show. With eResult empty, the next eInputEnter starts from no total, since
// the total is read back from that box. eInput keeps its text.
void TCaculator_F::clearAll()
{
    eResult->clear();
    eExpression->clear();
    eFigure->clear();
}

bool TCaculator_F::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eInput && event->type() == QEvent::FocusIn) {
        // Puts one space in front of the input on focus, so "12" becomes " 12". The startsWith
        // test stops spaces from piling up when the focus returns.
        if (!eInput->text().startsWith(QLatin1Char(' ')))
            eInput->setText(QLatin1Char(' ') + eInput->text());
    } else if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (watched == eInput) {
            if (isEnterKey(k)) {
                eInputEnter();
                return true;
            }
            const QString t = k->text();
            // Swallows a printable character outside this list, such as 'a'. Keys without text,
            // such as the arrows, and control characters, such as Backspace, go on to the line
            // edit.
            static const QString allowed = QStringLiteral("0123456789.+-*/%() \b");
            if (!t.isEmpty() && t[0].isPrint() && !allowed.contains(t[0]))
                return true;
        } else if (watched == eFigure && isEnterKey(k)) {
            eFigureEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Performs one step of the running total. The old total and the typed entry go to RunningTotal as
// text, and the kind it returns decides what changes: Calculated replaces the total and adds a
// history line, Cleared empties both.
void TCaculator_F::eInputEnter()
{
    const RunningTotalStep step = RunningTotal(eResult->text(), eInput->text());
    switch (step.kind) {
    case RunningTotalStep::Cleared:
        eResult->clear();
        eExpression->clear();
        break;
    case RunningTotalStep::Calculated:
        eResult->setText(step.result);
        eExpression->appendPlainText(step.history);
        break;
    default:
        break;
    }
    if (step.kind != RunningTotalStep::Ignored)
        StatusBar1->setText(step.status);
    // A Hint keeps the entry in the box so that the operator can correct it; the other kinds go on
    // to reset the input.
    if (step.kind == RunningTotalStep::Hint)
        return;
    // Focus stays in the box after Enter, so no FocusIn comes to restore the leading space; it is
    // set here, with the cursor behind it.
    eInput->setText(QStringLiteral(" "));
    eInput->setCursorPosition(1);
}

void TCaculator_F::eFigureEnter()
{
    const QString text = eFigure->text().trimmed();
    if (text.isEmpty())
        return;
    double value = 0;
    // Fifteen significant digits hide binary rounding: the double sum 0.1 + 0.2 is
    // 0.30000000000000004 and shows as 0.3. With 'g', values from 1e15 up appear with an exponent.
    // When EvalArithmetic returns false, the message takes the result's place.
    if (EvalArithmetic(text, value))
        eResult->setText(QString::number(value, 'g', 15));
    else
        eResult->setText(QStringLiteral("表达式输入错误或值越界，请检查！"));
}

// Does the same as Enter in eFigure, except that a blank expression brings a message and puts the
// focus back in the box, where eFigureEnter would return silently.
void TCaculator_F::Button1Click()
{
    if (eFigure->text().trimmed().isEmpty()) {
        TMVarsMsg::ShowInfo(QStringLiteral("请输入表达式！"));
        eFigure->setFocus();
        return;
    }
    eFigureEnter();
}

// The desktop calculator: the configured program, or one the operator looks for.
void TCaculator_F::btnWinCalClick()
{
    // The CalcProgram setting comes first; when it is empty, calc.exe under Setup.SysPath is
    // tried. A configured path that does not exist gets no such fallback and leads to the question
    // below.
    QString program = TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("CalcProgram"), QString());
    if (program.isEmpty())
        program = TMVarsFiles::JoinPath(Setup.SysPath, QStringLiteral("calc.exe"));
    if (QFile::exists(program)) {
        outside()->startProgram(program, {});
        return;
    }
    if (TMVarsMsg::AskYesNo(program + QStringLiteral(" 文件丢失，要自己查找吗？")) != IDYES)
        return;
    // The dialog lives on the stack, so it is gone on return. The chosen program is started but
    // not written to CalcProgram here.
    QFileDialog dlg(this, QString(), TMVarsFiles::GetWinDir(), QStringLiteral("exe文件(*.exe);;所有文件(*)"));
    dlg.setObjectName(QStringLiteral("OpenDialog1"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setFileMode(QFileDialog::ExistingFile);
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return;
    outside()->startProgram(dlg.selectedFiles().first(), {});
}

// ---- TTaxFeeCal_F ----

TTaxFeeCal_F::TTaxFeeCal_F(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TaxFeeCal_F"));
    setWindowTitle(QStringLiteral("税费计算器"));

    // The boxes are created on the window and move into their group here, so the group box owns
    // them afterwards. The order of the pairs is the order of the rows.
    auto group = [this](const QString& caption, std::initializer_list<std::pair<QString, QWidget*>> rows) {
        auto* g = new QGroupBox(caption, this);
        auto* form = new QFormLayout(g);
        for (const auto& [label, w] : rows) {
            w->setParent(g);
            form->addRow(label, w);
        }
        return g;
    };
    eFixAmt = calcEdit(this, "eFixAmt", false);
    eDepreciaAmt = calcEdit(this, "eDepreciaAmt", true);
    eEarnAmt = calcEdit(this, "eEarnAmt", false);
    ecess = new QComboBox(this);
    ecess->setObjectName(QStringLiteral("ecess"));
    ecess->addItems({QStringLiteral("3"), QStringLiteral("5")});
    // Selects "5" before the signals are connected, so the starting rate is set without a
    // calculation.
    ecess->setCurrentIndex(1);
    eSaleTax = calcEdit(this, "eSaleTax", true);
    eCityTax = calcEdit(this, "eCityTax", true);
    eEduFee = calcEdit(this, "eEduFee", true);
    eEarnTaxSun = calcEdit(this, "eEarnTaxSun", true);
    eWageAmt = calcEdit(this, "eWageAmt", false);
    eSingleTax = calcEdit(this, "eSingleTax", true);
    eTotalWage = calcEdit(this, "eTotalWage", false);
    eWealFee = calcEdit(this, "eWealFee", true);
    eTeachFee = calcEdit(this, "eTeachFee", true);
    eWageFeeSum = calcEdit(this, "eWageFeeSum", true);
    btnExit = calcButton(this, "btnExit", QStringLiteral("返回&X"));

    auto* column = new QVBoxLayout(this);
    column->addWidget(group(QStringLiteral("固定资产折旧"),
                            {{QStringLiteral("固定资产"), eFixAmt}, {QStringLiteral("折旧"), eDepreciaAmt}}));
    column->addWidget(group(QStringLiteral("营业税"), {{QStringLiteral("营业收入"), eEarnAmt},
                                                     {QStringLiteral("适用税率"), ecess},
                                                     {QStringLiteral("营业税"), eSaleTax},
                                                     {QStringLiteral("城建税"), eCityTax},
                                                     {QStringLiteral("教育费附加"), eEduFee},
                                                     {QStringLiteral("税费合计"), eEarnTaxSun}}));
    column->addWidget(group(QStringLiteral("个人所得税"),
                            {{QStringLiteral("工资"), eWageAmt}, {QStringLiteral("个税"), eSingleTax}}));
    column->addWidget(group(QStringLiteral("福利费"), {{QStringLiteral("工资总额"), eTotalWage},
                                                     {QStringLiteral("应付福利费"), eWealFee},
                                                     {QStringLiteral("教育经费"), eTeachFee},
                                                     {QStringLiteral("费用合计"), eWageFeeSum}}));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnExit);
    column->addLayout(buttons);

    // These four are the line edits the operator types in; the others are read-only and need no
    // key check.
    for (QLineEdit* e : {eFixAmt, eEarnAmt, eWageAmt, eTotalWage})
        e->installEventFilter(this);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(eFixAmt, &QLineEdit::textChanged, this, [this](const QString& t) { eDepreciaAmt->setText(DepreciationText(t)); });
    // Income and rate feed the same figures. The slot takes no argument and reads both boxes
    // itself, so either signal can call it.
    connect(eEarnAmt, &QLineEdit::textChanged, this, &TTaxFeeCal_F::recalcBusinessTax);
    connect(ecess, &QComboBox::currentTextChanged, this, &TTaxFeeCal_F::recalcBusinessTax);
    connect(eWageAmt, &QLineEdit::textChanged, this, [this](const QString& t) { eSingleTax->setText(IncomeTaxText(t)); });
    connect(eTotalWage, &QLineEdit::textChanged, this, [this](const QString& t) {
        // One call supplies the three texts, so the parts and the total come from the same input.
        const WageFees f = WageFeeTexts(t);
        eWealFee->setText(f.weal);
        eTeachFee->setText(f.teach);
        eWageFeeSum->setText(f.total);
    });
}

void TTaxFeeCal_F::recalcBusinessTax()
{
    const BusinessTax t = BusinessTaxTexts(eEarnAmt->text(), ecess->currentText());
    eSaleTax->setText(t.saleTax);
    eCityTax->setText(t.cityTax);
    eEduFee->setText(t.eduFee);
    eEarnTaxSun->setText(t.total);
}

// Inputs take digits, one '.', Backspace and Enter; editing keys without text pass.
bool TTaxFeeCal_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QLineEdit*>(watched);
        const QString t = k->text();
        // Reduces the event to one character: Enter becomes 13 and Backspace 8 whatever text the
        // event carries, and a key without text becomes null and passes. The text already in the
        // box goes along, because a '.' can be judged only against it: after "1.5" a second one is
        // refused.
        const QChar key = isEnterKey(k) ? QChar(13) : k->key() == Qt::Key_Backspace ? QChar(8) : t.isEmpty() ? QChar() : t[0];
        if (edit && !key.isNull() && TMVarsFormat::IsBadNumKey(key, edit->text()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace shared
