/*
 * Edits the commission settings kept in SysPara and stores them by two routes. The constructor
 * fills the controls from SysPara before connecting their signals. OK copies the percentages and
 * the dictionary choice back and saves them in one batch, while done() writes the sheet style and
 * the hide-zero choice to the local settings on every way out, Cancel included. A caller can tell
 * a completed save by the saved flag.
 */
#include "finance/tsetpercent_f.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/formlook.h"
#include "core/savebatch.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_setup.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "finance/commission.h"

namespace finance {

namespace {

// Creates a control owned by parent, with the object name given by the caller; the calls below
// pass the member's own name, so a lookup by name finds the same widget.
template <class W>
W* prizeControl(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The name is optional: captions that are never touched again stay unnamed.
QLabel* prizeLabel(QWidget* parent, const QString& text, const char* name = nullptr)
{
    auto* l = new QLabel(text, parent);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TSetPercent_F::TSetPercent_F(bool showAward, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetPercent_F"));
    setWindowTitle(QStringLiteral("提成百分比设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    ePrizeSheetStyle = prizeControl<QComboBox>(this, "ePrizeSheetStyle");
    // The list must be filled before the stored style is looked up further down.
    ePrizeSheetStyle->addItems(PrizeSheetStyles());
    ePercentTax = prizeControl<QLineEdit>(this, "ePercentTax");
    ePercentAward = prizeControl<QLineEdit>(this, "ePercentAward");
    ePercentPrize = prizeControl<QLineEdit>(this, "ePercentPrize");
    ePercentForfeit = prizeControl<QLineEdit>(this, "ePercentForfeit");
    // Never placed in the grid below, so it is hidden to keep it from showing at the dialog's
    // corner. It still carries the stored value: loaded here and written back unchanged by OK.
    ePercentForfeit->hide();
    // With an empty goods title the check box reads "从商品字典读取提成百分比".
    const QString goodsWord = SysPara.GoodsTitle.isEmpty() ? QStringLiteral("商品") : SysPara.GoodsTitle;
    cbPrizeFromDic = prizeControl<QCheckBox>(this, "cbPrizeFromDic");
    cbPrizeFromDic->setText(QStringLiteral("从") + goodsWord + QStringLiteral("字典读取提成百分比"));
    cbPrizeNoneZero = prizeControl<QCheckBox>(this, "cbPrizeNoneZero");
    cbPrizeNoneZero->setText(QStringLiteral("字典提成＝0的不显示"));
    btnOK = prizeControl<QPushButton>(this, "btnOK");
    btnOK->setText(QStringLiteral("确定&S"));
    btnCancel = prizeControl<QPushButton>(this, "btnCancel");
    btnCancel->setText(QStringLiteral("取消&C"));

    lPercentAward = prizeLabel(this, QStringLiteral("奖励"), "lPercentAward");
    lPercentAward2 = prizeLabel(this, QStringLiteral("％"), "lPercentAward2");
    auto* grid = new QGridLayout;
    grid->addWidget(prizeLabel(this, QStringLiteral("显示样式")), 0, 0);
    grid->addWidget(ePrizeSheetStyle, 0, 1, 1, 2);
    grid->addWidget(prizeLabel(this, QStringLiteral("税率")), 1, 0);
    grid->addWidget(ePercentTax, 1, 1);
    grid->addWidget(prizeLabel(this, QStringLiteral("％")), 1, 2);
    grid->addWidget(lPercentAward, 2, 0);
    grid->addWidget(ePercentAward, 2, 1);
    grid->addWidget(lPercentAward2, 2, 2);
    grid->addWidget(prizeLabel(this, QStringLiteral("提成比例")), 3, 0);
    grid->addWidget(ePercentPrize, 3, 1);
    grid->addWidget(prizeLabel(this, QStringLiteral("％")), 3, 2);
    grid->addWidget(cbPrizeFromDic, 4, 0, 1, 3);
    grid->addWidget(cbPrizeNoneZero, 5, 0, 1, 3);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* root = new QVBoxLayout(this);
    root->addLayout(grid);
    root->addLayout(buttons);

    // Hides the whole award row, label and percent sign included. The edit is still loaded and
    // saved, so OK in this mode keeps the stored award percentage. The casts give the braced list
    // one element type, which the loop needs.
    for (QWidget* w : {static_cast<QWidget*>(ePercentAward), static_cast<QWidget*>(lPercentAward),
                       static_cast<QWidget*>(lPercentAward2)})
        w->setVisible(showAward);
    for (QLineEdit* e : {ePercentTax, ePercentAward, ePercentPrize, ePercentForfeit}) {
        NumberKeys::install(e);
        EnterMovesFocus::watch(e);
    }

    ePercentTax->setText(SysPara.PercentTax);
    ePercentPrize->setText(SysPara.PercentPrize);
    ePercentAward->setText(SysPara.PercentAward);
    ePercentForfeit->setText(SysPara.PercentForfeit);
    // Only an exact "Y" ticks the box; an empty value or any other text counts as no.
    cbPrizeFromDic->setChecked(SysPara.PrizeFromDic == QLatin1String("Y"));
    cbPrizeNoneZero->setChecked(SysPara.PrizeNoneZero == QLatin1String("Y"));
    // findText gives -1 for an empty or unknown style, and qMax turns that into 0, the first
    // style. Closing the dialog then stores that first style.
    ePrizeSheetStyle->setCurrentIndex(qMax(0, ePrizeSheetStyle->findText(SysPara.PrizeSheetStyle)));
    // Called by hand because setChecked does not emit clicked, which answers only to the user;
    // without it the percentage would start enabled even with the dictionary chosen.
    prizeFromDicClick();

    connect(cbPrizeFromDic, &QCheckBox::clicked, this, [this] { prizeFromDicClick(); });
    connect(cbPrizeNoneZero, &QCheckBox::clicked, this, [this] { prizeFromDicClick(); });
    // The style takes effect in SysPara as soon as it is picked, and Cancel does not take it back.
    // Connected after the loading above, so filling the box does not trigger it.
    connect(ePrizeSheetStyle, &QComboBox::currentTextChanged, this,
            [](const QString& text) { SysPara.PrizeSheetStyle = text; });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    // reject() also ends in done(), so the local choices are stored here too, while the
    // percentages are left as they were.
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    TMVarsForms::SetupFormLook(this);
}

// The fixed percentage and the dictionary exclude each other. Disabling the edit keeps its text,
// so OK saves the old figure and it is there again when the box is unticked.
void TSetPercent_F::prizeFromDicClick() { ePercentPrize->setEnabled(!cbPrizeFromDic->isChecked()); }

bool TSetPercent_F::btnOKClick()
{
    btnOK->setEnabled(false);
    // SysPara is updated first because the batch below takes its values from it. The percentages
    // are passed on as typed text, with no conversion to a number.
    SysPara.PercentTax = ePercentTax->text();
    SysPara.PercentPrize = ePercentPrize->text();
    SysPara.PercentAward = ePercentAward->text();
    SysPara.PercentForfeit = ePercentForfeit->text();
    SysPara.PrizeFromDic = cbPrizeFromDic->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    // The five values go out together in one batch. The hide-zero choice and the style are left
    // out, as done() keeps them locally.
    SaveBatch b;
    TDBVarPara::AddParaUpsert(b, QStringLiteral("PrizeFromDic"), SysPara.PrizeFromDic);
    TDBVarPara::AddParaUpsert(b, QStringLiteral("PercentTax"), SysPara.PercentTax);
    TDBVarPara::AddParaUpsert(b, QStringLiteral("PercentPrize"), SysPara.PercentPrize);
    TDBVarPara::AddParaUpsert(b, QStringLiteral("PercentAward"), SysPara.PercentAward);
    TDBVarPara::AddParaUpsert(b, QStringLiteral("PercentForfeit"), SysPara.PercentForfeit);
    if (!TMVarsSql::ExecSaveBatch(b))
        return false;
    // Set only after the batch has succeeded, and before accept(), which closes the dialog and
    // hands control back to the caller.
    saved = true;
    accept();
    return true;
}

// However the dialog closes, the style and the hide-zero choice are kept locally.
void TSetPercent_F::done(int result)
{
    // Read from the controls rather than from SysPara, since a click on the hide-zero box does not
    // write there by itself.
    SysPara.PrizeNoneZero = cbPrizeNoneZero->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    SysPara.PrizeSheetStyle = ePrizeSheetStyle->currentText();
    const QString section = QStringLiteral("LocalPara");
    TDBVarSetup::WriteAPara({{section, QStringLiteral("PrizeNoneZero"), SysPara.PrizeNoneZero},
                             {section, QStringLiteral("PrizeSheetStyle"), SysPara.PrizeSheetStyle}});
    // Comes last because the base call hides the dialog and emits its finishing signals; whoever
    // reacts to them finds SysPara and the local settings already up to date.
    QDialog::done(result);
}

} // namespace finance
