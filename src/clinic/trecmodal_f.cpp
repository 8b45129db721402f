/*
 * Builds the window that keeps the case templates and supplies the steps its record editor base
 * runs through: what a new template starts with, which one a command picks, how it is written and
 * what follows. The tree drives it: a click on a template fills the boxes and sets CurList_No, and
 * changing and deleting act on that number, so the click has to come first. The eleven memos are
 * handled by index in RecTexts::columns() order, which the captions, the slots in the constructor
 * and Memos() share. A successful write reads the tree again.
 */
#include "clinic/trecmodal_f.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "clinic/recipegrid.h"
#include "clinic/recmemotools.h"
#include "clinic/recmodal.h"
#include "clinic/recmodaltree.h"
#include "core/form/fault.h"
#include "core/formlook.h"

namespace clinic {

namespace {

// The captions of the eleven texts, in RecTexts::columns() order.
const char* const kRecModalCaptions[RecTexts::kCount] = {"主诉",   "现病史", "既往史", "药物过敏史", "个人史", "婚育史",
                                                         "月经史", "家庭史", "体格检查", "辅助检查", "治疗意见"};

} // namespace

TRecModal_F::TRecModal_F(QWidget* parent)
    : TRecordEditor({QStringLiteral("TRecModal_F"), QStringLiteral("gRecModal"), QStringLiteral("List_No")}, parent)
{
    setWindowTitle(QStringLiteral("病历模板"));
    TreeView1 = new QTreeWidget(pBack);
    TreeView1->setObjectName(QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setMinimumWidth(160);
    SetControlTag(TreeView1, -1);
    backGrid()->addWidget(TreeView1, 0, 0);
    auto* edits = new QWidget(pBack);
    edits->setObjectName(QStringLiteral("pEdit"));
    SetControlTag(edits, -1);
    backGrid()->addWidget(edits, 0, 1);
    backGrid()->setColumnStretch(1, 1);
    auto* g = new QGridLayout(edits);
    eObj_Type = new QComboBox(edits);
    eObj_Type->setObjectName(QStringLiteral("eObj_Type"));
    eObj_Type->setEditable(true);
    eModal_Name = new QLineEdit(edits);
    eModal_Name->setObjectName(QStringLiteral("eModal_Name"));
    eModal_Name->setMaxLength(40);
    g->addWidget(new QLabel(QStringLiteral("科别"), edits), 0, 0);
    g->addWidget(eObj_Type, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("名称"), edits), 0, 2);
    g->addWidget(eModal_Name, 0, 3);
    // Index i picks the slot, the object name, the caption and the place on the grid together, so
    // a slot out of RecTexts::columns() order would show one text under the caption of another.
    QPlainTextEdit** memos[RecTexts::kCount] = {&eMain_Info, &eNow_His,    &eOld_His,   &eDrug_His,
                                                &ePerson_His, &eWed_His,   &eMonth_His, &eFamily_His,
                                                &eBody_Chk,  &eAssis_Chk, &eCure_View};
    for (int i = 0; i < RecTexts::kCount; ++i) {
        auto* memo = new QPlainTextEdit(edits);
        memo->setObjectName(QLatin1Char('e') + RecTexts::columns().at(i));
        *memos[i] = memo;
        // Two columns of label and memo; 治疗意见 across the foot.
        const int row = 1 + i / 2;
        // Row 0 holds the department and the name. Index 3 gives row 2 and column 2, the
        // right-hand pair; index 10, the last, gives row 6 and column 0, where the memo spans
        // three columns.
        const int col = (i % 2) * 2;
        auto* label = new QLabel(QString::fromUtf8(kRecModalCaptions[i]), edits);
        label->setObjectName(QLatin1Char('l') + RecTexts::columns().at(i));
        // 体格检查, 药物过敏史 and 治疗意见 have their phrase buttons under the caption.
        QMenu* menu = nullptr;
        // The comparison works because the slot was filled a few lines above, so the member
        // already points to this memo. Members of later rounds are still null and cannot match.
        if (memo == eBody_Chk)
            menu = PopBodyChk = MakePhraseButton(edits, QStringLiteral("btnBodyChk"), QStringLiteral("选择体格检查项目"),
                                                 BodyCheckPhrases(), [this] { return eBody_Chk; });
        else if (memo == eDrug_His)
            menu = PopDrugHis = MakePhraseButton(edits, QStringLiteral("btnDrugHis"), QStringLiteral("选择有无"),
                                                 DrugHisPhrases(), [this] { return eDrug_His; });
        else if (memo == eCure_View)
            menu = PopCureView = MakePhraseButton(edits, QStringLiteral("btnCureView"), QStringLiteral("选择治疗意见"),
                                                  CureViewPhrases(), [this] { return eCure_View; });
        QWidget* phrases = menu ? menu->parentWidget() : nullptr;
        auto* cap = new QVBoxLayout;
        cap->addWidget(label);
        if (phrases)
            cap->addWidget(phrases);
        cap->addStretch();
        g->addLayout(cap, row, col);
        if (i == RecTexts::kCount - 1)
            g->addWidget(memo, row, 1, 1, 3);
        else
            g->addWidget(memo, row, col + 1);
    }
    // A double-clicked memo takes its column's height; 治疗意见 across the foot stays as it is.
    new MemoEnlarger(this, {{eMain_Info, eOld_His, ePerson_His, eMonth_His, eBody_Chk},
                            {eNow_His, eDrug_His, eWed_His, eFamily_His, eAssis_Chk}});
    setNameEdit(eModal_Name);
    setFirstEdit(eObj_Type);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { TreeClick(item); });
    // Idled() follows FormCreate() so that changing and deleting start disabled: no template has
    // been clicked yet.
    FormCreate();
    Idled();
}

void TRecModal_F::showEvent(QShowEvent* event)
{
    // The tree is read when the window first shows (a window made only to be looked at reads nothing).
    if (!m_treeLoaded) {
        // Set before the reading, so later show events keep the tree as it stands.
        m_treeLoaded = true;
        ReloadTree();
    }
    TRecordEditor::showEvent(event);
}

QList<QPlainTextEdit*> TRecModal_F::Memos() const
{
    return {eMain_Info, eNow_His,    eOld_His,  eDrug_His,  ePerson_His, eWed_His,
            eMonth_His, eFamily_His, eBody_Chk, eAssis_Chk, eCure_View};
}

RecTexts TRecModal_F::Texts() const
{
    RecTexts t;
    const QList<QPlainTextEdit*> memos = Memos();
    for (int i = 0; i < RecTexts::kCount; ++i)
        t.at(i) = memos.at(i)->toPlainText();
    return t;
}

void TRecModal_F::ShowTexts(const RecTexts& texts)
{
    const QList<QPlainTextEdit*> memos = Memos();
    for (int i = 0; i < RecTexts::kCount; ++i)
        memos.at(i)->setPlainText(texts.at(i));
}

void TRecModal_F::ReloadTree()
{
    // Set here as well, so that a direct call before the first show spares that show a second
    // reading.
    m_treeLoaded = true;
    FillRecModalTree(TreeView1);
}

// A click on a department does nothing, because RecModalNodeOf() refuses a node without a parent.
// In mode A only the department and the name are taken over: the texts being typed stay, and
// CurList_No does not move. Otherwise the stored template is fetched, shown and made current; if
// it is no longer found, only the two boxes have changed.
void TRecModal_F::TreeClick(QTreeWidgetItem* item)
{
    QString dept, name;
    if (!RecModalNodeOf(item, dept, name))
        return;
    eObj_Type->setCurrentText(dept);
    eModal_Name->setText(name);
    if (ch == u'A')
        return;
    const std::optional<RecModal> m = FindRecModal(dept, name);
    if (!m)
        return;
    CurList_No = m->List_No;
    ShowTexts(m->texts);
    btnModify->setEnabled(ch == u'0');
    btnDel->setEnabled(ch == u'0');
    // Showing a stored template is not an edit, so the mark is cleared after the boxes are filled.
    setModified(false);
}

void TRecModal_F::refillDepartments()
{
    // clear() also empties the edit line of an editable box, and addItems() on an empty box
    // selects the first entry. The text is therefore kept aside and put back at the end.
    const QString typed = eObj_Type->currentText();
    eObj_Type->clear();
    eObj_Type->addItems(RecModalDepartments(false));
    eObj_Type->setCurrentText(typed);
}

// Nothing is registered with the base; Write() does the checking through CheckRecModal() before it
// stores.
void TRecModal_F::Checks(InputCheck&) {}

void TRecModal_F::PresetNew()
{
    refillDepartments();
    // The refill keeps the text that was in the box, so the department can only be emptied after
    // it.
    eObj_Type->setCurrentText(QString());
    eDrug_His->setPlainText(QStringLiteral("无"));
    btnModify->setEnabled(false);
    btnDel->setEnabled(false);
}

// Refuses as long as CurList_No is 0, which is so before the first click and after a deletion. The
// department list is read again only for a change, and the department shown survives that.
bool TRecModal_F::PickRecord(QChar mode, QString& recordKey)
{
    if (CurList_No <= 0)
        return false;
    if (mode == u'E')
        refillDepartments();
    recordKey = QString::number(CurList_No);
    return true;
}

QVariantMap TRecModal_F::ReadRecord(const QString&) const
{
    // The template stays as the tree click showed it.
    return {};
}

void TRecModal_F::LoadRecord(const QVariantMap&) {}

void TRecModal_F::Loaded(QChar mode)
{
    // 删除 asks at once.
    if (mode == u'D')
        btnOKClick();
}

bool TRecModal_F::Write(QChar mode)
{
    if (mode == u'D')
        return DeleteRecModal(CurList_No);
    RecModal m;
    // A new template goes in with number 0; a change carries the number of the clicked template.
    m.List_No = mode == u'E' ? CurList_No : 0;
    m.Obj_Type = eObj_Type->currentText().trimmed();
    m.Modal_Name = eModal_Name->text().trimmed();
    m.texts = Texts();
    // A fault is reported and ends the write here, so nothing reaches SaveRecModal().
    if (const std::optional<Fault> f = CheckRecModal(m, mode)) {
        ReportFault(this, *f);
        return false;
    }
    return SaveRecModal(m, mode);
}

void TRecModal_F::Written(QChar mode, bool ok)
{
    if (!ok)
        return;
    // The number of a deleted template must not stay current, or the next command could pick it
    // again; PickRecord() refuses 0.
    if (mode == u'D')
        CurList_No = 0;
    ReloadTree();
}

void TRecModal_F::SetOprHint(const QString& word)
{
    // " 当前操作：[新建]" while a command runs; cleared when it ends (the design text until the first).
    const bool commanded = pOprHint->text().startsWith(QStringLiteral(" 当前操作："));
    // The old hint has to be examined before this call, since the base may change the label.
    TRecordEditor::SetOprHint(word);
    if (!word.isEmpty())
        pOprHint->setText(QStringLiteral(" 当前操作：[") + word + QLatin1Char(']'));
    else if (commanded)
        pOprHint->clear();
}

// Both buttons stay off after a command until the next tree click finds a template.
void TRecModal_F::Idled()
{
    btnModify->setEnabled(false);
    btnDel->setEnabled(false);
}

} // namespace clinic
