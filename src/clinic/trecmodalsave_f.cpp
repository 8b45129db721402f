/*
 * Fills and reads the two-level template tree used by the template window and the case record, and
 * files the texts of a record as a new template. Departments stand at the top with their templates
 * below, and RecModalNodeOf() turns a node back into its pair of names. SaveTextsToRecModal()
 * hands the texts to the dialog before running it and has to read Saved before deleting it.
 */
#include "clinic/trecmodalsave_f.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "clinic/recmodal.h"
#include "clinic/recmodaltree.h"
#include "core/form/fault.h"
#include "core/formregistry.h"
#include "core/tmvars_grid.h"

namespace clinic {

namespace {

QTreeWidgetItem* modalNode(const QString& text, int image)
{
    auto* item = new QTreeWidgetItem(QStringList{text});
    // The image number is only kept as data under Qt::UserRole; departments carry 0 and templates
    // 2.
    item->setData(0, Qt::UserRole, image);
    return item;
}

} // namespace

void FillRecModalTree(QTreeWidget* tree, const QString& unit)
{
    // clear() deletes the old items, so no item pointer may be kept across a refill.
    tree->clear();
    for (const RecModalBranch& branch : LoadRecModalTree(unit)) {
        QTreeWidgetItem* top = modalNode(branch.Obj_Type, 0);
        for (const QString& name : branch.names)
            top->addChild(modalNode(name, 2));
        tree->addTopLevelItem(top);
    }
    TMVarsGrid::ExpandTopNodes(tree);
}

// Only a node with a parent is a template. For null or a department the answer is false and both
// strings stay unchanged.
bool RecModalNodeOf(const QTreeWidgetItem* item, QString& objType, QString& modalName)
{
    if (!item || !item->parent())
        return false;
    objType = item->parent()->text(0);
    modalName = item->text(0);
    return true;
}

bool SaveTextsToRecModal(const RecTexts& texts, QWidget* owner)
{
    auto* dialog = new TRecModalSave_F(owner);
    dialog->setWindowTitle(QStringLiteral("病历保存到模板"));
    dialog->Texts = texts;
    FormRegistry::runModal(dialog);
    const bool saved = dialog->Saved;
    delete dialog;
    return saved;
}

TRecModalSave_F::TRecModalSave_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TRecModalSave_F"));
    auto* grid = new QGridLayout(this);
    eObj_Type = new QComboBox(this);
    eObj_Type->setObjectName(QStringLiteral("eObj_Type"));
    eObj_Type->setEditable(true);
    eModal_Name = new QLineEdit(this);
    eModal_Name->setObjectName(QStringLiteral("eModal_Name"));
    eModal_Name->setMaxLength(40);
    grid->addWidget(new QLabel(QStringLiteral("科别"), this), 0, 0);
    grid->addWidget(eObj_Type, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("模板名称"), this), 1, 0);
    grid->addWidget(eModal_Name, 1, 1);
    auto* bar = new QHBoxLayout;
    btnOK = new QPushButton(QStringLiteral("保存&S"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(QStringLiteral("取消&C"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    for (QPushButton* b : {btnOK, btnCancel}) {
        // Push buttons in a QDialog are auto-default, so without this Enter in a box would press
        // one of them.
        b->setAutoDefault(false);
        bar->addWidget(b);
    }
    grid->addLayout(bar, 2, 0, 1, 2);
    connect(btnOK, &QPushButton::clicked, this, &TRecModalSave_F::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Enter in the department list moves on to the name.
    connect(eObj_Type->lineEdit(), &QLineEdit::returnPressed, eModal_Name, [this] { eModal_Name->setFocus(); });
}

void TRecModalSave_F::showEvent(QShowEvent* event)
{
    // The unit's departments, read when the dialog shows.
    if (!m_listed) {
        // The list is not cleared before it is filled, so the flag keeps a second show from adding
        // the departments twice.
        m_listed = true;
        const QString typed = eObj_Type->currentText();
        eObj_Type->addItems(RecModalDepartments(true));
        eObj_Type->setCurrentText(typed);
    }
    QDialog::showEvent(event);
}

// A fault or a failed save leaves the dialog open with its entries, so they can be corrected;
// Saved and accept() come only after a store. The mode is fixed to 'A' because the dialog only
// adds.
void TRecModalSave_F::btnOKClick()
{
    RecModal m;
    m.Obj_Type = eObj_Type->currentText().trimmed();
    m.Modal_Name = eModal_Name->text().trimmed();
    m.texts = Texts;
    if (const std::optional<Fault> f = CheckRecModal(m, u'A')) {
        ReportFault(this, *f);
        return;
    }
    if (!SaveRecModal(m, u'A'))
        return;
    Saved = true;
    accept();
}

} // namespace clinic
