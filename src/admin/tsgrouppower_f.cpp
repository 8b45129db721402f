/*
 * Edits an operator group together with the rights it holds, shown as tick boxes on tabbed pages.
 * The link between code and widget is the object name, "c" plus the code: loading finds a box by
 * that name, while saving walks the catalogue and collects the codes of the ticked boxes. The base
 * editor drives the form through the overridden methods, and Write() hands ID, name and codes to
 * SaveGroup() in one piece. Pages and boxes that don't apply to the current parameters are hidden
 * rather than left out, so their ticks still take part in loading and saving.
 */
#include "admin/tsgrouppower_f.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "admin/groupsave.h"
#include "admin/rightscatalogue.h"
#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/formlook.h"
#include "core/picker/pickedrow.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "shared/pickers/partnerpickers.h"

namespace admin {

namespace {

// Boxes per grid row: the sixth box of a page (n = 5) stands at row 5 / 4 = 1, column 5 % 4 = 1.
const int kBoxColumns = 4;

} // namespace

TsGroupPower_F::TsGroupPower_F(QWidget* parent)
    : TAdminEditor({QStringLiteral("TsGroupPower_F"), QStringLiteral("sGroup"), QStringLiteral("Group_ID")}, parent)
{
    btnQry->hide();
    QGridLayout* grid = backGrid();
    FormBuilder b(pBack);
    grid->addWidget(b.label("lGroup_ID", QStringLiteral("操作员组编号")), 0, 0);
    eGroup_ID = b.make<QLineEdit>("eGroup_ID");
    eGroup_ID->setMaxLength(5);
    grid->addWidget(eGroup_ID, 0, 1);
    grid->addWidget(b.label("lGroup_Name", QStringLiteral("操作员组名称")), 0, 2);
    eGroup_Name = b.make<QLineEdit>("eGroup_Name");
    eGroup_Name->setMaxLength(50);
    grid->addWidget(eGroup_Name, 0, 3);
    auto* bar = new QHBoxLayout;
    bar->addWidget(b.label("lHint", QStringLiteral("划√时表示有此权限，没有√时表示无此权限！")));
    bar->addStretch();
    btnSelectAll = b.button("btnSelectAll", QStringLiteral("全选&A"));
    btnSelectNone = b.button("btnSelectNone", QStringLiteral("全不选&N"));
    for (QPushButton* button : {btnSelectAll, btnSelectNone}) {
        SetControlTag(button, -1);
        bar->addWidget(button);
    }
    grid->addLayout(bar, 1, 0, 1, 4);
    pcRights = b.make<QTabWidget>("pcRights", -1);
    grid->addWidget(pcRights, 2, 0, 1, 4);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(3, 1);
    // Has to run before the connections below, since box() finds cWF and cW6 only once they exist.
    buildBoxes();

    connect(btnSelectAll, &QPushButton::clicked, this, [this] { tickAll(true); });
    connect(btnSelectNone, &QPushButton::clicked, this, [this] { tickAll(false); });
    // Changing the amount received is a special item of the stock-out document.
    connect(box(QStringLiteral("cWF")), &QCheckBox::toggled, this, [this](bool on) {
        // Works on ticking only: unticking cWF leaves cW6 as it is.
        if (on)
            box(QStringLiteral("cW6"))->setChecked(true);
    });
    setNameEdit(eGroup_Name);
    setKeyEdit(eGroup_ID);
    setFirstEdit(eGroup_ID);
    setNameNext(btnOK);
    FormCreate();
    SetOprHint(QString());
}

// Makes the pages first and then the boxes, because each box names its page by number. That number
// serves as tab index and as index into pages and counts, so tabs have to be added in the order of
// rights::Pages().
void TsGroupPower_F::buildBoxes()
{
    const QString goods = SysPara.GoodsTitle;
    QList<QGridLayout*> pages;
    QList<int> counts;
    for (const rights::RightPage& p : rights::Pages()) {
        auto* page = new QWidget(pcRights);
        page->setObjectName(QLatin1String(p.name));
        SetControlTag(page, -1);
        pages << new QGridLayout(page);
        counts << 0;
        const int at = pcRights->addTab(page, QString::fromUtf8(p.caption));
        // The tab is hidden, not skipped: skipping it would shift the index of the pages that
        // follow.
        pcRights->setTabVisible(at, p.rule.shown(SysPara));
    }
    for (const rights::RightBox& r : rights::Boxes()) {
        QWidget* page = pcRights->widget(r.page);
        auto* c = new QCheckBox(r.captionFor(goods), page);
        c->setObjectName(QLatin1String(r.box));
        c->setVisible(r.rule.shown(SysPara));
        // Hidden boxes are counted too and keep their cell, so a gap can show between visible
        // ones.
        const int n = counts[r.page]++;
        pages[r.page]->addWidget(c, n / kBoxColumns, n % kBoxColumns);
    }
    // The row after the last box takes the spare height and keeps the boxes together at the top.
    for (QGridLayout* g : pages)
        g->setRowStretch(g->rowCount(), 1);
    pcRights->setCurrentIndex(0);
}

QCheckBox* TsGroupPower_F::box(const QString& name) const { return pcRights->findChild<QCheckBox*>(name); }

void TsGroupPower_F::tickAll(bool tick) { TMVarsForms::SetCheckBoxes(pcRights, true, tick); }

QStringList TsGroupPower_F::TickedCodes() const
{
    QStringList codes;
    for (const rights::RightBox& r : rights::Boxes()) {
        const QString code = r.code();
        // A catalogue row without a code has nothing to save and is passed over. For the others
        // the box must exist, as the pointer is used untested.
        if (!code.isEmpty() && box(QLatin1String(r.box))->isChecked())
            codes << code;
    }
    return codes;
}

void TsGroupPower_F::LoadGroupRights(const QString& groupId)
{
    // Clearing comes first, or the ticks of the group shown before would mix with those of this
    // one.
    for (QCheckBox* c : pcRights->findChildren<QCheckBox*>())
        c->setChecked(false);
    // A code without a box of its name is skipped.
    for (const QString& code : GroupCodes(groupId))
        if (QCheckBox* c = box(QLatin1Char('c') + code))
            c->setChecked(true);
}

void TsGroupPower_F::LoadRecord(const QVariantMap& record)
{
    // The base goes first, because the rights are looked up by the ID then standing in eGroup_ID.
    TAdminEditor::LoadRecord(record);
    // An empty record leaves the ticks untouched.
    if (!record.isEmpty())
        LoadGroupRights(eGroup_ID->text());
    // Comes last, after the ticks have changed, so a freshly loaded group ends up unmodified.
    setModified(false);
}

void TsGroupPower_F::Checks(InputCheck& check)
{
    check.required(eGroup_ID, QStringLiteral("操作员组编号")).required(eGroup_Name, QStringLiteral("操作员组名称"));
}

void TsGroupPower_F::PresetNew()
{
    // A new group starts with every code, the restrictions too.
    TMVarsForms::SetCheckBoxes(pcRights, true, true);
}

bool TsGroupPower_F::PickRecord(QChar /*mode*/, QString& recordKey)
{
    const PickedRow picked = shared::PickOperatorGroup(eGroup_ID->text());
    // Nothing picked leaves recordKey as it was; a picked row with an empty ID is refused as well.
    if (!picked)
        return false;
    recordKey = picked.text(QStringLiteral("Group_ID"));
    return !recordKey.isEmpty();
}

bool TsGroupPower_F::Write(QChar mode)
{
    const GroupInput group{eGroup_ID->text(), eGroup_Name->text(), TickedCodes()};
    const GroupSaveOutcome outcome = SaveGroup(mode, group);
    // Only a taken ID is answered here, with the ID selected for retyping. Any other outcome but
    // Saved returns false without a message from this method.
    if (outcome == GroupSaveOutcome::IdTaken) {
        TMVarsMsg::ShowInfo(GroupIdTakenMessage());
        TMVarsForms::SetFocusSelect(eGroup_ID, true);
    }
    return outcome == GroupSaveOutcome::Saved;
}

} // namespace admin
