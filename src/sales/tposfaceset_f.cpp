/*
 * Edits the front desk's screen options as check boxes and a choice of cursor position. The
 * constructor loads them from SysPara, and followHidden keeps the cursor choices in step with the
 * fields that are hidden. btnOKClick writes everything back to SysPara first, then to the
 * parameter file in one call, and sets Confirmed last. Cancelling touches neither, as nothing is
 * stored before 确定.
 */
#include "sales/tposfaceset_f.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/tdbvar_setup.h"
#include "core/tsyspara.h"

namespace sales {

namespace {

QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }

}  // namespace

TPosFaceSet_F::TPosFaceSet_F(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("TPosFaceSet_F"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("Pos界面参数设置"));
    auto* top = new QVBoxLayout(this);
    // Only an exact Y ticks the box; an empty or any other stored value leaves it clear.
    const auto check = [&](QCheckBox*& c, const char* name, const QString& caption, const QString& value) {
        c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(value == QLatin1String("Y"));
        top->addWidget(c);
    };
    check(cbPopCashPos, "cbPopCashPos", QStringLiteral("保存时弹出找零窗口"), SysPara.PopCashPos);
    check(cbPopAmtPos, "cbPopAmtPos", QStringLiteral("找零窗口关闭后弹出金额窗口"), SysPara.PopAmtPos);
    check(cbHidePosSeller, "cbHidePosSeller", QStringLiteral("隐含业务员"), SysPara.HidePosSeller);
    check(cbHidePosClient, "cbHidePosClient", QStringLiteral("隐含客户"), SysPara.HidePosClient);
    check(cbHidePosAmtMode, "cbHidePosAmtMode", QStringLiteral("隐含付款方式"), SysPara.HidePosAmtMode);
    check(cbHidePosBarNo, "cbHidePosBarNo", QStringLiteral("隐含商品条码号"), SysPara.HidePosBarNo);
    rgCursorIndex = new QGroupBox(QStringLiteral("默认光标位置"), this);
    rgCursorIndex->setObjectName(QStringLiteral("rgCursorIndex"));
    auto* radios = new QVBoxLayout(rgCursorIndex);
    const auto radio = [&](QRadioButton*& r, const char* name, const QString& caption) {
        r = new QRadioButton(caption, rgCursorIndex);
        r->setObjectName(QString::fromLatin1(name));
        radios->addWidget(r);
    };
    radio(rbClient, "rbClient", QStringLiteral("客户处"));
    radio(rbBarNo, "rbBarNo", QStringLiteral("商品条码号处"));
    radio(rbGoodsId, "rbGoodsId", QStringLiteral("商品编号处"));
    radio(rbCard, "rbCard", QStringLiteral("会员卡号处"));
    top->addWidget(rgCursorIndex);
    // Stored values 1, 2 and 3 pick the first three radios after trimming. Anything else, an empty
    // value included, falls to the card, which CursorIndex stores as 0.
    const QString index = SysPara.PosCursorIndex.trimmed();
    (index == QLatin1String("1")   ? rbClient
     : index == QLatin1String("2") ? rbBarNo
     : index == QLatin1String("3") ? rbGoodsId
                                   : rbCard)
        ->setChecked(true);
    auto* note = new QLabel(QStringLiteral("注：此处的设置仅对POS前台销售界面有效"), this);
    note->setObjectName(QStringLiteral("lNote"));
    note->setStyleSheet(QStringLiteral("color: red"));
    top->addWidget(note);
    auto* buttons = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("确定&O"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消&C"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    top->addLayout(buttons);

    // Hiding the client takes away both the client and the card position, so the cursor moves to
    // the goods number, even when the bar code was chosen. The boxes were ticked before this
    // connection exists, so loading a stored Y does not move the cursor.
    connect(cbHidePosClient, &QCheckBox::toggled, this, [this](bool hidden) {
        followHidden();
        if (hidden)
            rbGoodsId->setChecked(true);
    });
    connect(cbHidePosBarNo, &QCheckBox::toggled, this, &TPosFaceSet_F::followHidden);
    connect(btnOK, &QPushButton::clicked, this, &TPosFaceSet_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Loading the boxes sent no signal to followHidden, so it is run once by hand to match the
    // radios to the stored options.
    followHidden();
}

void TPosFaceSet_F::followHidden()
{
    // The card choice hides together with the client, as both depend on the same option.
    const bool noClient = cbHidePosClient->isChecked();
    rbClient->setVisible(!noClient);
    rbCard->setVisible(!noClient);
    rbBarNo->setVisible(!cbHidePosBarNo->isChecked());
}

QString TPosFaceSet_F::CursorIndex() const
{
    if (rbClient->isChecked())
        return QStringLiteral("1");
    if (rbBarNo->isChecked())
        return QStringLiteral("2");
    if (rbGoodsId->isChecked())
        return QStringLiteral("3");
    // Covers rbCard, and would also be the answer if no radio were checked.
    return QStringLiteral("0");
}

void TPosFaceSet_F::btnOKClick()
{
    // Each option is paired with its box through a pointer to the SysPara member, so one loop
    // updates the memory and collects the file's values.
    const std::pair<QString TSysPara::*, const QCheckBox*> boxes[] = {
        {&TSysPara::PopCashPos, cbPopCashPos},         {&TSysPara::PopAmtPos, cbPopAmtPos},
        {&TSysPara::HidePosSeller, cbHidePosSeller},   {&TSysPara::HidePosClient, cbHidePosClient},
        {&TSysPara::HidePosAmtMode, cbHidePosAmtMode}, {&TSysPara::HidePosBarNo, cbHidePosBarNo}};
    QList<TDBVarSetup::AParaValue> values;
    for (const auto& [field, box] : boxes) {
        SysPara.*field = yn(box->isChecked());
        // The key in the file is the box's object name without its cb: cbPopCashPos is stored as
        // PopCashPos. Renaming a box would therefore change the key that is written.
        values.append({QStringLiteral("Pos"), box->objectName().mid(2), SysPara.*field});
    }
    // The cursor has no check box, so it is stored apart from the loop, in memory and in the same
    // batch of values.
    SysPara.PosCursorIndex = CursorIndex();
    values.append({QStringLiteral("Pos"), QStringLiteral("PosCursorIndex"), SysPara.PosCursorIndex});
    TDBVarSetup::WriteAPara(values);
    Confirmed = true;
    accept();
}

}  // namespace sales
