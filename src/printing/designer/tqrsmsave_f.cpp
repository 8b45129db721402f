/*
 * Builds a form for a template's descriptive data and turns the current state of its widgets into
 * a header record. The constructor leaves a complete state, public and modifiable, so the header
 * can be read without showing the dialog. Showing it replaces the date text, and clicks on the
 * sharing pair drive the access pair, so the header depends on what happened to the widgets before
 * it was read. Accept and reject just close the dialog; nothing is written to a file here.
 */
#include "printing/designer/tqrsmsave_f.h"

#include <QButtonGroup>
#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/tmvars_forms.h"

namespace printing {

TQRSMSave_F::TQRSMSave_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("QRSMSave_F"));
    setWindowTitle(QStringLiteral("保存信息"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    LAuthor = new QLabel(this);
    LAuthor->setObjectName(QStringLiteral("LAuthor"));
    QRMemo = new QLineEdit(QStringLiteral("QRMemo"), this);
    QRMemo->setObjectName(QStringLiteral("QRMemo"));
    LDate = new QLabel(QStringLiteral("2001-02-08"), this);
    LDate->setObjectName(QStringLiteral("LDate"));
    form->addRow(QStringLiteral("创 建 者："), LAuthor);
    form->addRow(QStringLiteral("报表描述："), QRMemo);

    auto radio = [this](QRadioButton*& b, const char* name, const char* text) {
        b = new QRadioButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
    };
    auto* sharing = new QHBoxLayout;
    radio(RBPublic, "RBPublic", "公用");
    radio(RBPrivate, "RBPrivate", "私用");
    sharing->addWidget(RBPublic);
    sharing->addWidget(RBPrivate);
    form->addRow(QString(), sharing);
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* access = new QHBoxLayout(panel);
    radio(RBRead, "RBRead", "只读");
    radio(RBWrite, "RBWrite", "可修改");
    access->addWidget(RBRead);
    access->addWidget(RBWrite);
    form->addRow(QString(), panel);
    form->addRow(QStringLiteral("创建时间："), LDate);
    root->addLayout(form);
    // Each pair is a group of its own; "私用" leaves both of the second pair unchecked.
    auto* sharingGroup = new QButtonGroup(this);
    sharingGroup->addButton(RBPublic);
    sharingGroup->addButton(RBPrivate);
    auto* accessGroup = new QButtonGroup(this);
    accessGroup->addButton(RBRead);
    accessGroup->addButton(RBWrite);
    RBPublic->setChecked(true);
    RBWrite->setChecked(true);
    // The clicked signal follows a click, not setChecked, so the two checks above run no handler.
    // Code that selects "私用" through setChecked has to disable and clear the access pair itself.
    connect(RBPublic, &QRadioButton::clicked, this, &TQRSMSave_F::RBPublicClick);
    connect(RBPrivate, &QRadioButton::clicked, this, &TQRSMSave_F::RBPrivateClick);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* save = buttons->addButton(QStringLiteral("保存(&S)"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("btnSave"));
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消(&C)"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    root->addWidget(buttons);
    TMVarsForms::SetupFormLook(this);
}

// IsReadOnly comes from RBRead alone: with "私用" clicked both access buttons are unchecked, which
// gives IsPublic false and IsReadOnly false, the same flag value as "可修改".
ReportTemplateHeader TQRSMSave_F::Header(const QString& kind) const
{
    ReportTemplateHeader h;
    h.Creator = LAuthor->text();
    h.Memo = QRMemo->text();
    h.CreateDate = LDate->text();
    h.Kind = kind;
    h.IsPublic = RBPublic->isChecked();
    h.IsReadOnly = RBRead->isChecked();
    return h;
}

void TQRSMSave_F::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    LDate->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

// A click on "公用" while it is already checked also lands here, so an earlier choice of "只读" falls
// back to "可修改".
void TQRSMSave_F::RBPublicClick()
{
    RBRead->setEnabled(true);
    RBWrite->setEnabled(true);
    RBWrite->setChecked(true);
}

void TQRSMSave_F::RBPrivateClick()
{
    RBRead->setEnabled(false);
    RBWrite->setEnabled(false);
    // Unchecking both needs the group's exclusivity lifted for a moment.
    auto* group = RBRead->group();
    if (group)
        group->setExclusive(false);
    RBRead->setChecked(false);
    RBWrite->setChecked(false);
    // Turned back on so that, after a return to "公用", checking one access button clears the other
    // again.
    if (group)
        group->setExclusive(true);
}

} // namespace printing
