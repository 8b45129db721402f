/*
 * Implements the operator editor: entry boxes above, the list of operators below. A row chosen by
 * mouse or key goes through LoadFocused, ReadRecord and LoadRecord into the boxes, as long as no
 * record is being edited. A change passes through the steps PickRecord, Checks, Write and Written:
 * the focused row supplies the record, input() gathers the texts for the check and the save, and
 * the list is reopened on the saved operator. The password boxes are not filled from the database.
 */
#include "admin/toperator_f.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/operatorsave.h"
#include "admin/tsgrouppower_f.h"
#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/formlook.h"
#include "core/grid/gridmenu.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "shared/launchers/openedwindow.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/query/querycommands.h"
#include "shared/query/tqueryform.h"

namespace admin {

// The boxes and the list must exist before setKeyEdit, FormCreate and RefreshList are reached, so
// the build calls come first.
TOperator_F::TOperator_F(QWidget* parent)
    : TAdminEditor({QStringLiteral("TOperator_F"), QStringLiteral("sOperator"), QStringLiteral("Operator_ID")}, parent)
{
    btnQry->hide();
    btnGroup = new QPushButton(QStringLiteral("操作员组权限&G"), pTop);
    btnGroup->setObjectName(QStringLiteral("btnGroup"));
    SetControlTag(btnGroup, -1);
    if (auto* bar = qobject_cast<QHBoxLayout*>(pTop->layout()))
        bar->insertWidget(bar->indexOf(btnExit), btnGroup);
    // The button shows for the operator ADMIN alone; btnGroupClick tests the same condition again
    // before it opens anything.
    btnGroup->setVisible(CurOperator.Operator_ID == QLatin1String("ADMIN"));
    connect(btnGroup, &QPushButton::clicked, this, &TOperator_F::btnGroupClick);
    buildBoxes();
    buildList();
    buildMenu();
    setNameEdit(eOperator_Name);
    setKeyEdit(eOperator_ID);
    setFirstEdit(eOperator_ID);
    setLastEdit(eGroup_ID);
    FormCreate();
    SetOprHint(QString());
    RefreshList();
}

void TOperator_F::buildBoxes()
{
    FormBuilder b(pBack, backGrid());
    eOperator_ID = b.lineEdit("eOperator_ID", QStringLiteral("操作员编号"), 0, 6);
    connect(b.pickButton(eOperator_ID), &QToolButton::clicked, this, &TOperator_F::PickStaffClick);
    eOperator_Name = b.lineEdit("eOperator_Name", QStringLiteral("操作员名称"), 0, 10);
    epassword1 = b.lineEdit("epassword1", QStringLiteral("密码"), 0, 12);
    epassword2 = b.lineEdit("epassword2", QStringLiteral("确认密码"), 0, 12);
    for (QLineEdit* e : {epassword1, epassword2})
        e->setEchoMode(QLineEdit::Password);
    // Group IDs are five characters long: a shorter box would cut a picked one.
    eGroup_ID = b.lineEdit("eGroup_ID", QStringLiteral("操作员组"), 0, 5);
    connect(b.pickButton(eGroup_ID), &QToolButton::clicked, this, &TOperator_F::PickGroupClick);
    eGroup_Name = b.make<QLineEdit>("eGroup_Name");
    eGroup_Name->setReadOnly(true);
    eGroup_Name->setFocusPolicy(Qt::NoFocus);
    // row() has already moved past the group row, so row() - 1 puts the name beside the group ID
    // instead of on a line of its own.
    backGrid()->addWidget(eGroup_Name, b.row() - 1, 2);
    backGrid()->setColumnStretch(2, 1);
    // Fires for typing, picking and loading alike, so the name follows the ID shown; input()
    // passes both on to the check and the save.
    connect(eGroup_ID, &QLineEdit::textChanged, this,
            [this](const QString& id) { eGroup_Name->setText(OperatorGroupName(id)); });
}

void TOperator_F::buildList()
{
    dxDBGrid1 = new TDataGrid(QStringLiteral("dxDBGrid1"), this);
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    dxDBGrid1->addColumn(QStringLiteral("Operator_ID"), QStringLiteral("操作员编号"), 6 * 8);
    dxDBGrid1->addColumn(QStringLiteral("Operator_Name"), QStringLiteral("操作员名称"), 16 * 8);
    dxDBGrid1->addColumn(QStringLiteral("Group_ID"), QStringLiteral("操作员组编号"), 5 * 8);
    dxDBGrid1->addColumn(QStringLiteral("Group_Name"), QStringLiteral("操作员组名称"), 50 * 8);
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout())) {
        outer->setStretchFactor(pBack, 0);
        outer->addWidget(dxDBGrid1, 1);
    }
    connect(dxDBGrid1->view(), &QTableView::pressed, this, [this] { LoadFocused(); });
}

void TOperator_F::buildMenu()
{
    pmdxGrid = new QMenu(this);
    pmdxGrid->setObjectName(QStringLiteral("pmdxGrid"));
    const QList<QAction*> columns =
        AddGridMenuItems(dxDBGrid1, pmdxGrid, {QStringLiteral("NColumnSet"), QStringLiteral("NHideField"), QStringLiteral("NViewAllField"),
                                               QStringLiteral("NFixCol"), QStringLiteral("NUnfixCol"), QStringLiteral("NViewFixCol")});
    // The positions follow the name list above: 2 is NViewAllField, 3 NFixCol, 4 NUnfixCol and 5
    // NViewFixCol. A change to that list has to be made here too. NViewFixCol becomes available
    // through 3 and is switched off again by 2, 4 or its own use.
    QAction* viewFixed = columns.at(5);
    viewFixed->setEnabled(false);
    connect(columns.at(3), &QAction::triggered, viewFixed, [viewFixed] { viewFixed->setEnabled(true); });
    for (QAction* off : {columns.at(2), columns.at(4), viewFixed})
        connect(off, &QAction::triggered, viewFixed, [viewFixed] { viewFixed->setEnabled(false); });
    pmdxGrid->addSeparator();
    AddGridMenuItems(dxDBGrid1, pmdxGrid, {QStringLiteral("NHideRec")});
    shared::AddQueryItem(this, pmdxGrid, "NShowAll", QStringLiteral("显示所有记录"), QKeySequence(), [this] { RefreshList(); });
    pmdxGrid->addSeparator();
    shared::AddQueryItem(this, pmdxGrid, "NSaveExcel", QStringLiteral("存成 EXCEL 文件"), QKeySequence(), [this] { SaveExcel(); });
    shared::AddQueryItem(this, pmdxGrid, "NPrint", QStringLiteral("列表格式打印"), QKeySequence(), [this] { PrintList(); });
    QTableView* view = dxDBGrid1->view();
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives in viewport coordinates, so the viewport and not the view maps it;
    // otherwise the menu would be shifted by the size of the headers.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this, view](const QPoint& at) { pmdxGrid->popup(view->viewport()->mapToGlobal(at)); });
}

// Reopening the query picks up what was saved. The rows are read anew, so the focus is set again
// by operator ID when one is given.
void TOperator_F::RefreshList(const QString& focusId)
{
    dxDBGrid1->model()->close();
    dxDBGrid1->model()->open(OperatorListSql());
    if (!focusId.isEmpty())
        shared::FocusRowOf(dxDBGrid1, QStringLiteral("Operator_ID"), focusId);
}

void TOperator_F::LoadFocused()
{
    // Only while browsing: a click in the list must not replace a record being changed.
    if (ch != QLatin1Char('0') || !shared::HasFocusedRow(dxDBGrid1))
        return;
    LoadRecord(ReadRecord(shared::FocusedText(dxDBGrid1, "Operator_ID")));
}

QVariantMap TOperator_F::ReadRecord(const QString& recordKey) const
{
    return shared::ReadRecord(QStringLiteral("select Operator_ID, Operator_Name, Group_ID from sOperator where Operator_ID=?"),
                              {recordKey});
}

// ReadRecord brings no password, so the boxes would still hold what was typed for the previous
// operator; they are cleared here. The modified mark is reset last, after the boxes have changed.
void TOperator_F::LoadRecord(const QVariantMap& record)
{
    TAdminEditor::LoadRecord(record);
    epassword1->clear();
    epassword2->clear();
    setModified(false);
}

OperatorInput TOperator_F::input() const
{
    return {eOperator_ID->text(), eOperator_Name->text(), epassword1->text(), epassword2->text(), eGroup_ID->text(),
            eGroup_Name->text()};
}

QLineEdit* TOperator_F::boxOf(int box) const
{
    switch (static_cast<OperatorBox>(box)) {
    case OperatorBox::Id: return eOperator_ID;
    case OperatorBox::Name: return eOperator_Name;
    case OperatorBox::Password: return epassword1;
    case OperatorBox::Confirm: return epassword2;
    case OperatorBox::Group: return eGroup_ID;
    case OperatorBox::None: break;
    }
    return nullptr;
}

void TOperator_F::Checks(InputCheck& check)
{
    // CheckOperator yields at most one refusal, which converts to false when there is nothing to
    // object to; boxOf ties the message to the box to be corrected.
    if (const OperatorRefusal r = CheckOperator(input()))
        check.add(boxOf(int(r.box)), {r.message, MsgKind::Info});
}

// The record is loaded and recordKey filled before the administrator is turned away, so a refused
// one is still shown in the boxes. Modes other than 'E' get the message about deleting.
bool TOperator_F::PickRecord(QChar mode, QString& recordKey)
{
    if (!shared::HasFocusedRow(dxDBGrid1))
        return false;
    recordKey = shared::FocusedText(dxDBGrid1, "Operator_ID");
    LoadRecord(ReadRecord(recordKey));
    if (!IsAdminId(recordKey))
        return true;
    TMVarsMsg::ShowInfo(mode == QLatin1Char('E') ? QStringLiteral("不能修改超级管理员！") : QStringLiteral("不能删除超级管理员！"));
    return false;
}

bool TOperator_F::Write(QChar mode)
{
    const OperatorSave save = SaveOperator(mode, input());
    if (save.refusal) {
        TMVarsMsg::ShowInfo(save.refusal.message);
        TMVarsForms::SetFocusSelect(boxOf(int(save.refusal.box)), true);
    }
    // Remembered for Written, which focuses this operator after reopening the list. It is set
    // after a refusal too, but Written uses it only when ok.
    m_savedId = eOperator_ID->text();
    return save.saved;
}

void TOperator_F::Written(QChar /*mode*/, bool ok)
{
    if (ok)
        RefreshList(m_savedId);
}

void TOperator_F::btnGroupClick()
{
    if (CurOperator.Operator_ID != QLatin1String("ADMIN")) {
        TMVarsMsg::ShowWarning(QStringLiteral("权限不够！"));
        return;
    }
    auto* groups = new TsGroupPower_F(this);
    groups->setWindowTitle(QStringLiteral("操作员组"));
    // execAndFree disposes of the window, so groups must not be used after it. The caption is then
    // set back to this window's.
    shared::OpenedWindow(groups).execAndFree();
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TOperator_F::PickStaffClick()
{
    const PickedRow picked = shared::PickStaff(eOperator_ID->text(), QString());
    // Comes before the test for a cancelled pick, so both outcomes restore the caption.
    TDBVarOpLog::SetFuncCaption(windowTitle());
    if (!picked)
        return;
    eOperator_Name->setText(picked.text(QStringLiteral("Stuff_Name")));
    PutPicked(eOperator_ID, picked.text(QStringLiteral("Stuff_ID")));
}

void TOperator_F::PickGroupClick()
{
    const PickedRow picked = shared::PickOperatorGroup(eGroup_ID->text());
    if (picked)
        PutPicked(eGroup_ID, picked.text(QStringLiteral("Group_ID")));
}

void TOperator_F::SaveExcel()
{
    if (!TDBVarUnit::HasRight(QStringLiteral("C3")))
        return;
    shared::SaveGridToExcel(this, dxDBGrid1, TMVarsForms::CurFuncCaption, TMVarsForms::CurFuncCaption);
}

void TOperator_F::PrintList()
{
    if (!TDBVarUnit::HasRight(QStringLiteral("C1")))
        return;
    // Ten visible columns print at once, eleven bring up the question first.
    if (dxDBGrid1->visibleColumnCount() > 10
        && TMVarsMsg::AskYesNo(QStringLiteral("打印的列过多，需要分多页打印，继续吗？")) != IDYES)
        return;
    shared::PrintGridFile(dxDBGrid1, QString());
}

bool TOperator_F::eventFilter(QObject* watched, QEvent* event)
{
    // Waits for the key's release, when the list has already moved its focus; a press would load
    // the row being left. The null test covers events that arrive before buildList has created the
    // grid.
    if (event->type() == QEvent::KeyRelease && dxDBGrid1 && watched == dxDBGrid1->view())
        LoadFocused();
    return TAdminEditor::eventFilter(watched, event);
}

} // namespace admin
