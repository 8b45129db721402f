/*
 * Runs one window over many code tables: the definition found for CodeTable decides which controls
 * show, how the list is queried and which rules apply. An opener's call goes through
 * SetupCodeTable(), which must come first because it sets m_def, and then clicks an editing button
 * before the modal loop starts. The record editor's hooks take over from there: a list row is
 * copied into the controls, entry() gathers the controls into a CodeEntry, and the free functions
 * of masterdata check, save or delete that entry. After a successful change the table is set up
 * again, so the list is queried anew and focused on the code still standing in the edit.
 */
#include "masterdata/tcodein_f.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "core/form/formbuilder.h"
#include "core/form/inputcheck.h"
#include "core/formlook.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/msghost.h"
#include "core/tdbvar_guards.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "shared/launchers/openedwindow.h"
#include "shared/pickers/codepickers.h"

using namespace masterdata;

namespace {

// A panel that shows a looked-up name (tag -1: the mode leaves it alone).
QLabel* namePanel(FormBuilder& b, const char* name)
{
    auto* p = b.make<QLabel>(name, -1);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    p->setMinimumWidth(160);
    return p;
}

void placeRight(QGridLayout* grid, QWidget* w, int row)
{
    grid->addWidget(w, row, 2);
}

// Copies the row into a map keyed by field name, so the values stay usable after the list's query
// is closed or reopened.
QVariantMap rowRecord(const TQueryModel* q, int row)
{
    QVariantMap r;
    for (int c = 0; c < q->fieldCount(); ++c)
        r.insert(q->fieldName(c), q->value(row, c));
    return r;
}

// Trimming both here and on the edits' texts lets blank-padded column values compare equal in
// locate().
QString fieldText(const QVariantMap& row, const QString& field)
{
    return shared::RecordText(row, field).trimmed();
}

} // namespace

TCodeIn_F::TCodeIn_F(QWidget* parent)
    : TRecordEditor({QStringLiteral("TCodeIn_F"), QString(), QString()}, parent)
{
    setWindowTitle(QStringLiteral("代码设置"));
    QGridLayout* grid = backGrid();
    FormBuilder b(pBack, grid);
    // The object names given here matter: SetupCodeTable() shows and hides controls by name, and
    // Checks() and Write() find the control to focus the same way.
    eMaterial_BigType = b.lineEdit("eMaterial_BigType", QStringLiteral("大类"), -1, 3);
    btnBigType = b.pickButton(eMaterial_BigType);
    eMaterialBigType_Name = namePanel(b, "eMaterialBigType_Name");
    // Column 2 of the row before the builder's current one, which puts the name beside the edit
    // just added.
    placeRight(grid, eMaterialBigType_Name, b.row() - 1);
    eMidType_ID = b.lineEdit("eMidType_ID", QStringLiteral("中类"), -1, 2);
    eMidType_ID->setReadOnly(true);
    btnMidType = b.pickButton(eMidType_ID);
    eMidType_Name = namePanel(b, "eMidType_Name");
    placeRight(grid, eMidType_Name, b.row() - 1);
    eCode_ID = b.lineEdit("eCode_ID", QStringLiteral("编号"));
    eCode_Name = b.lineEdit("eCode_Name", QStringLiteral("名称"));
    eCom_Abbr = b.lineEdit("eCom_Abbr", QStringLiteral("简码"), 0, 10);
    eCom_Abbr->setReadOnly(true);
    eCAbbr = b.lineEdit("eCAbbr", QStringLiteral("中文简称"), 0, 4);
    eClientType_IsDE = b.make<QComboBox>("eClientType_IsDE");
    eClientType_IsDE->addItems({QStringLiteral("Y"), QStringLiteral("N")});
    eClientType_IsDE->setEditable(false);
    auto* isDELabel = b.label("lClientType_IsDE", QStringLiteral("是否定额(Y=是)"));
    grid->addWidget(isDELabel, b.row(), 0);
    grid->addWidget(eClientType_IsDE, b.row(), 1);
    cbNo_Agio = b.checkBox("cbNo_Agio", QStringLiteral("禁止打折"));
    cbNo_Agio->hide();
    btnUpdateAbbr = b.button("btnUpdateAbbr", QStringLiteral("更新简码"));
    SetControlTag(btnUpdateAbbr, -1);
    grid->addWidget(cbNo_Agio, b.row() + 1, 1);
    grid->addWidget(btnUpdateAbbr, b.row() + 1, 2);
    btnUpdateAbbr->hide();

    DBGrid1 = new TDataGrid(QStringLiteral("DBGrid1"), pBack);
    SetControlTag(DBGrid1, -1);
    grid->addWidget(DBGrid1, b.row() + 2, 0, 1, 3);
    grid->setRowStretch(b.row() + 2, 1);
    DBGrid1->model()->setObjectName(QStringLiteral("QCode"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NShowAllCol = PopupMenu1->addAction(QStringLiteral("显示所有列"));
    NShowAllCol->setObjectName(QStringLiteral("NShowAllCol"));
    NChangeCodeID = PopupMenu1->addAction(QStringLiteral("修改编号"));
    NChangeCodeID->setObjectName(QStringLiteral("NChangeCodeID"));
    NChangeCodeID->setVisible(false);
    DBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports this position in viewport coordinates, so the viewport has to do the
    // mapping; mapping from the view would shift the menu by the header's size.
    connect(DBGrid1->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->view()->viewport()->mapToGlobal(at)); });
    connect(NShowAllCol, &QAction::triggered, this, [this] { showAllColumns(); });
    connect(NChangeCodeID, &QAction::triggered, this, [this] { changeCode(); });
    connect(btnUpdateAbbr, &QPushButton::clicked, this, [this] { updateAbbreviations(); });
    connect(DBGrid1->view(), &QTableView::clicked, this, [this] {
        // While a new entry is being typed a click loads nothing, since it would overwrite the
        // input.
        if (ch != QLatin1Char('A') && !DBGrid1->model()->isEmpty())
            LoadRecord(currentRow());
    });

    eCode_ID->setValidator(nullptr);
    // setText() moves the cursor to the end, so the position is saved and restored: typing b
    // inside "AC" gives "AbC" with the cursor at 2, and it stays at 2 in "ABC". textEdited does
    // not fire for setText(), so the handler does not call itself.
    connect(eCode_ID, &QLineEdit::textEdited, eCode_ID, [this](const QString& t) {
        const int at = eCode_ID->cursorPosition();
        eCode_ID->setText(t.toUpper());
        eCode_ID->setCursorPosition(at);
    });
    connect(btnBigType, &QToolButton::clicked, this, [this] {
        // One edit serves as parent for two kinds of table: it holds a province for cities and a
        // big type otherwise, so both the picker and the result field depend on the kind.
        const bool city = m_def && m_def->kind == CodeKind::City;
        const PickedRow picked = city ? shared::PickCodeTable(eMaterial_BigType->text(), QStringLiteral("cProvince"))
                                      : shared::PickBigType(eMaterial_BigType->text(), QString());
        const QString code = picked.text(city ? "Province_ID" : "MaterialBigType_ID");
        if (picked && !code.isEmpty())
            PutPicked(eMaterial_BigType, code);
    });
    connect(btnMidType, &QToolButton::clicked, this, [this] {
        // Middle types are picked within a big type, so without one there is nothing to list.
        const QString big = eMaterial_BigType->text().trimmed();
        if (big.isEmpty()) {
            TMVarsMsg::ShowWarning(QStringLiteral("请先选择大类"));
            TMVarsForms::SetFocusSelect(eMaterial_BigType, true);
            return;
        }
        const PickedRow picked = shared::PickMidTypeOf(big, eMidType_ID->text());
        if (picked && !picked.text("MidType_ID").isEmpty())
            PutPicked(eMidType_ID, picked.text("MidType_ID"));
    });
    // textChanged also fires when code sets the text, so picked and loaded parents get their name
    // looked up just like typed ones.
    connect(eMaterial_BigType, &QLineEdit::textChanged, this, [this](const QString& code) {
        const bool city = m_def && m_def->kind == CodeKind::City;
        QString name;
        TMVarsSql::GetSqlValue(city ? QStringLiteral("select Province_Name from cProvince where Province_ID=?")
                                    : QStringLiteral("select MaterialBigType_Name from cMaterialBigType where MaterialBigType_ID=?"),
                               {code.trimmed()}, name);
        eMaterialBigType_Name->setText(name);
        // The proposal is made from entry(), which includes the province, so a new city needs a
        // fresh one after each change of province.
        if (city && ch == QLatin1Char('A'))
            SuggestNextCode();
    });
    connect(eMidType_ID, &QLineEdit::textChanged, this, [this](const QString& mid) {
        QString name;
        // The middle type is looked up together with its big type, so the big type's edit must be
        // filled before this one.
        TMVarsSql::GetSqlValue(QStringLiteral("select MidType_Name from cMidType where MaterialBigType_ID=? and MidType_ID=?"),
                               {eMaterial_BigType->text().trimmed(), mid.trimmed()}, name);
        eMidType_Name->setText(name);
    });

    setKeyEdit(eCode_ID);
    setNameEdit(eCode_Name, eCom_Abbr);
    FormCreate();
    // Parents start locked, the state Idled() returns to; PresetNew() opens the first one for new
    // cities only.
    for (QWidget* w : {static_cast<QWidget*>(eMaterial_BigType), static_cast<QWidget*>(eMidType_ID)})
        w->setEnabled(false);
}

CodeContext TCodeIn_F::context() const { return CodeContext::current(); }

CodeEntry TCodeIn_F::entry() const
{
    CodeEntry e;
    e.code = eCode_ID->text().trimmed();
    e.name = eCode_Name->text();
    if (!m_def)
        return e;
    // Only one of province and big is filled: "11" in the shared edit gives a city province "11"
    // and an empty big, and any other table the reverse.
    if (m_def->kind == CodeKind::City)
        e.province = eMaterial_BigType->text().trimmed();
    else
        e.big = eMaterial_BigType->text().trimmed();
    e.mid = eMidType_ID->text().trimmed();
    // Client types keep their abbreviation in an edit of their own; the other tables use the
    // read-only one.
    e.abbr = m_def->kind == CodeKind::ClientType ? eCAbbr->text().trimmed() : eCom_Abbr->text().trimmed();
    e.isDE = eClientType_IsDE->currentText();
    e.noAgio = cbNo_Agio->isChecked();
    return e;
}

// ---- opening ----

void TCodeIn_F::showModally()
{
    setWindowTitle(CodeTitle + QStringLiteral("维护"));
    // Makes the form a top-level window even when it has a parent. Changing the flag hides a
    // visible widget, so it is done before the modal run shows it.
    setWindowFlag(Qt::Window, true);
    FormRegistry::runModal(this);
    DBGrid1->model()->close();
}

void TCodeIn_F::ShowCodeTable(const QString& table, const QString& title)
{
    CodeTable = table;
    CodeTitle = title;
    // Must precede the click, because PresetNew() does nothing while m_def is null.
    SetupCodeTable();
    btnAdd->click();
    showModally();
}

void TCodeIn_F::ShowCodeTableMode(const QString& mode, const QString& code, const QString& title, const QString& table)
{
    CodeTable = table;
    CodeTitle = title;
    // An empty mode becomes a blank, which matches neither letter below and so means browsing.
    const QChar m = mode.isEmpty() ? QLatin1Char(' ') : mode.at(0);
    // The opener has fixed the operation, so the user gets no button to start another. Hidden
    // buttons still react to click() below.
    if (m == QLatin1Char('A') || m == QLatin1Char('E')) {
        btnAdd->hide();
        btnModify->hide();
        btnDel->hide();
    }
    // Has to be in the edit before the setup: locate() reads it there and focuses the matching
    // row, and that focused row is what the modify click then picks up.
    if (m == QLatin1Char('E'))
        eCode_ID->setText(code);
    SetupCodeTable();
    if (m == QLatin1Char('A'))
        btnAdd->click();
    else if (m == QLatin1Char('E'))
        btnModify->click();
    showModally();
}

void TCodeIn_F::SetupCodeTable()
{
    // Runs at opening and again after each change to the table. An unknown table leaves m_def null
    // and the controls as they were; the other methods test for that.
    m_def = FindCodeTable(CodeTable);
    if (!m_def)
        return;
    const CodeContext ctx = context();
    const CodeKind kind = m_def->kind;
    IDField = m_def->key();
    NameField = m_def->name();
    const bool parent = kind == CodeKind::MidType || kind == CodeKind::TinyType || kind == CodeKind::City;
    const bool abbr = kind == CodeKind::Province || kind == CodeKind::City || kind == CodeKind::Store;
    // Looks the control up by name and passes over names that do not exist, so labels and pick
    // buttons need no members of their own.
    auto show = [this](const char* name, bool on) {
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name)))
            w->setVisible(on);
    };
    for (const char* n : {"lMaterial_BigType", "eMaterial_BigType", "eMaterial_BigTypeBtn", "eMaterialBigType_Name"})
        show(n, parent);
    // Whether there is a middle level depends on the context as well as on the table.
    for (const char* n : {"lMidType_ID", "eMidType_ID", "eMidType_IDBtn", "eMidType_Name"})
        show(n, ctx.midLevel(*m_def));
    for (const char* n : {"lCom_Abbr", "eCom_Abbr", "btnUpdateAbbr"})
        show(n, abbr);
    for (const char* n : {"lCAbbr", "eCAbbr"})
        show(n, kind == CodeKind::ClientType);
    for (const char* n : {"lClientType_IsDE", "eClientType_IsDE"})
        show(n, kind == CodeKind::ClientType && ctx.repairEdition);
    if (auto* l = findChild<QLabel*>(QStringLiteral("lMaterial_BigType")))
        l->setText(kind == CodeKind::City ? QStringLiteral("省份") : QStringLiteral("大类"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("lCode_ID")))
        l->setText(QStringLiteral("编号"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("lCode_Name")))
        l->setText(CodeTitle);
    // Where the focus goes after the name: to the abbreviation edit the table shows, or straight
    // to OK if it has none.
    setNameNext(abbr ? static_cast<QWidget*>(eCom_Abbr)
                     : kind == CodeKind::ClientType ? static_cast<QWidget*>(eCAbbr) : static_cast<QWidget*>(btnOK));
    setLastEdit(kind == CodeKind::ClientType ? static_cast<QWidget*>(eCAbbr) : static_cast<QWidget*>(eCom_Abbr));

    const BoundSql list = CodeListSql(*m_def, ctx, ParentFilter);
    DBGrid1->model()->open(list.sql, list.values);
    for (const CodeListColumn& c : CodeListColumns(*m_def, ctx)) {
        const int i = DBGrid1->addColumn(c.field, c.caption);
        // Widths are given in units of 8, so 10 becomes 80; zero keeps the grid's own width.
        if (c.width > 0)
            DBGrid1->setColumnWidth(i, c.width * 8);
        DBGrid1->setColumnVisible(i, c.visible);
    }
    DBGrid1->applyColumns();
    // Reopening the query loses the position, so the list is put back on the entry held in the
    // edits.
    locate();
}

// The list on the entry of the code edit (and its parents).
void TCodeIn_F::locate()
{
    const QString code = eCode_ID->text().trimmed();
    TQueryModel* q = DBGrid1->model();
    if (code.isEmpty() || !m_def || q->isEmpty())
        return;
    // The same code can occur under different parents, so the code alone does not settle the row.
    // With code "01" and big type "02" in the edits, a row "01" under big type "01" is passed
    // over. The first full match wins; without one the focus is left alone.
    const CodeEntry e = entry();
    for (int r = 0; r < q->rowCount(); ++r) {
        const QVariantMap row = rowRecord(q, r);
        if (fieldText(row, IDField) != code)
            continue;
        if ((m_def->kind == CodeKind::MidType || m_def->kind == CodeKind::TinyType)
            && fieldText(row, QStringLiteral("MaterialBigType_ID")) != e.big)
            continue;
        if (context().midLevel(*m_def) && fieldText(row, QStringLiteral("MidType_ID")) != e.mid)
            continue;
        if (m_def->kind == CodeKind::City && fieldText(row, QStringLiteral("Province_ID")) != e.province)
            continue;
        DBGrid1->setFocusedCell(r, qMax(0, DBGrid1->focusedColumn()));
        return;
    }
}

// ---- numbering ----

void TCodeIn_F::SuggestNextCode()
{
    if (!m_def || !masterdata::SuggestsCode(*m_def, context()))
        return;
    // A proposed code is locked against typing; AllowTypedCode() or the supply type branch of
    // PresetNew() unlocks it where typing is allowed.
    eCode_ID->setEnabled(false);
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function.
    eCode_ID->setText(masterdata::SuggestNextCode(*m_def, entry(), context()));
}

void TCodeIn_F::AllowTypedCode()
{
    if (!m_def || !TypesCode(*m_def, context()))
        return;
    eCode_ID->setEnabled(true);
    eCode_ID->setReadOnly(false);
    eCode_ID->setMaxLength(2);
    setFirstEdit(eCode_ID);
}

void TCodeIn_F::PresetNew()
{
    if (!m_def)
        return;
    const CodeKind kind = m_def->kind;
    // The name is the default starting point; the branches below and AllowTypedCode() may replace
    // it, so this has to come first.
    setFirstEdit(eCode_Name);
    if (kind == CodeKind::TinyType || kind == CodeKind::City) {
        if (kind == CodeKind::City)
            eMaterial_BigType->setEnabled(true);
        if (eMaterial_BigType->text().trimmed().isEmpty())
            setFirstEdit(eMaterial_BigType);
    }
    if (kind == CodeKind::SupplyType) {
        SuggestNextCode();
        eCode_ID->setMaxLength(2);
        // The add click of an opener comes before the window is shown, so a code proposed then
        // stays locked; a later click on the visible window lets the user overtype it.
        if (isVisible()) {
            eCode_ID->setEnabled(true);
            setFirstEdit(eCode_ID);
        }
        return;
    }
    // Keeps the previous code out of entry(), from which the next one is proposed.
    if (kind == CodeKind::BigType)
        eCode_ID->clear();
    // The order matters: the proposal disables the code edit and AllowTypedCode() enables it
    // again, so a table that allows both ends with a proposal that can be overtyped.
    SuggestNextCode();
    eMidType_ID->setEnabled(false);
    AllowTypedCode();
}

// ---- modify and delete ----

QVariantMap TCodeIn_F::currentRow() const
{
    TQueryModel* q = DBGrid1->model();
    if (q->isEmpty())
        return {};
    // With no focused row the first one counts as current; an empty map is returned only for an
    // empty list.
    return rowRecord(q, qMax(0, DBGrid1->focusedRow()));
}

bool TCodeIn_F::PickRecord(QChar mode, QString& recordKey)
{
    if (!m_def)
        return false;
    // Deletion is carried out completely here, so false is returned: there is no record left to
    // open for editing.
    if (mode == QLatin1Char('D')) {
        deleteCurrent();
        return false;
    }
    if (TDBVarUnit::RestrictedBy(QStringLiteral("XV")))
        return false;
    // Kept for ReadRecord(), which returns this row whatever key it is given, as a code may not be
    // unique without its parents.
    m_row = currentRow();
    if (m_row.isEmpty())
        return false;
    recordKey = fieldText(m_row, IDField);
    // Client types skip this test; LoadRecord() locks the name of certain ones instead.
    if (m_def->kind != CodeKind::ClientType && !TDBVarGuards::CanEditCode(CodeTable, recordKey))
        return false;
    return true;
}

QVariantMap TCodeIn_F::ReadRecord(const QString&) const { return m_row; }

void TCodeIn_F::LoadRecord(const QVariantMap& record)
{
    if (record.isEmpty() || !m_def)
        return;
    eCode_ID->setText(fieldText(record, IDField));
    eCode_Name->setText(fieldText(record, NameField));
    const bool city = m_def->kind == CodeKind::City;
    if (m_def->kind == CodeKind::MidType || m_def->kind == CodeKind::TinyType || city) {
        // Setting the code triggers the name lookup when the text changes; the name from the row
        // is written afterwards and stands. The parent is set before the middle type because the
        // middle type's lookup reads it.
        eMaterial_BigType->setText(fieldText(record, city ? QStringLiteral("Province_ID") : QStringLiteral("MaterialBigType_ID")));
        eMaterialBigType_Name->setText(fieldText(record, city ? QStringLiteral("Province_Name") : QStringLiteral("MaterialBigType_Name")));
    }
    if (context().midLevel(*m_def)) {
        eMidType_ID->setText(fieldText(record, QStringLiteral("MidType_ID")));
        eMidType_Name->setText(fieldText(record, QStringLiteral("MidType_Name")));
    }
    cbNo_Agio->setChecked(fieldText(record, QStringLiteral("No_Agio")) == QLatin1String("Y"));
    if (!m_def->abbr().isEmpty() && m_def->kind != CodeKind::ClientType)
        eCom_Abbr->setText(fieldText(record, m_def->abbr()));
    if (m_def->kind == CodeKind::ClientType) {
        eCAbbr->setText(fieldText(record, QStringLiteral("ClientType_CAbbr")));
        // A value other than Y or N gives index -1, which leaves the box blank and makes entry()
        // return an empty isDE.
        eClientType_IsDE->setCurrentIndex(eClientType_IsDE->findText(fieldText(record, QStringLiteral("ClientType_IsDE"))));
        // A system type keeps its name.
        static const QStringList system{"00", "01", "02", "03", "04"};
        // Set in both directions, so going from type 03 to 05 unlocks the name again.
        eCode_Name->setReadOnly(system.contains(eCode_ID->text()));
    }
}

void TCodeIn_F::Loaded(QChar mode)
{
    if (mode == QLatin1Char('E'))
        eCode_Name->setCursorPosition(eCode_Name->text().size());
}

void TCodeIn_F::deleteCurrent()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    // The delete works on entry(), which reads the controls, so the row has to be loaded first.
    // m_def is used unchecked below; PickRecord() has tested it before calling.
    LoadRecord(row);
    SetOprHint(QStringLiteral("删除"));
    const CodeDeleteResult r = DeleteCodeEntry(*m_def, entry(), context());
    // On failure the entry stays in the controls and the form is not reset; any other result ends
    // in the idle state, but only a real deletion reloads the list.
    if (r == CodeDeleteResult::Failed)
        return;
    if (r == CodeDeleteResult::Deleted) {
        TDBVarUnit::DocSaved = true;
        SetupCodeTable();
    }
    ResetToIdle(true);
}

// ---- save ----

void TCodeIn_F::Checks(InputCheck& check)
{
    if (!m_def)
        return;
    // Passes on one fault at most. Its target is an object name, resolved to the control here, and
    // its box is dereferenced, so a fault must carry one.
    if (const std::optional<Fault> f = CheckCodeEntry(*m_def, entry(), context()))
        check.add(findChild<QWidget*>(f->target.control), {f->text, *f->box});
}

bool TCodeIn_F::Write(QChar mode)
{
    QString focus;
    const CodeSaveResult r = SaveCodeEntry(*m_def, entry(), mode, context(), &focus);
    // A refusal may name the control to correct, which then gets the focus. Only Saved counts as
    // success.
    if (r == CodeSaveResult::Refused && !focus.isEmpty())
        TMVarsForms::SetFocusSelect(findChild<QWidget*>(focus), true);
    return r == CodeSaveResult::Saved;
}

void TCodeIn_F::Written(QChar, bool ok)
{
    // The saved code is still in the edit, so the reloaded list lands on the new or changed row.
    if (ok)
        SetupCodeTable();
}

void TCodeIn_F::Idled()
{
    // Undoes what PresetNew() and LoadRecord() leave behind: an open province edit or a locked
    // name would otherwise carry over into the next operation.
    eMaterial_BigType->setEnabled(false);
    eMidType_ID->setEnabled(false);
    eCode_Name->setReadOnly(false);
}

// ---- the list's menu and 更新简码 ----

void TCodeIn_F::showAllColumns()
{
    for (int i = 0; i < DBGrid1->columnCount(); ++i) {
        // This column stays hidden without the repair edition, matching its edit in
        // SetupCodeTable(). The field name is compared without regard to case.
        const bool isDE = DBGrid1->column(i).fieldName.compare(QLatin1String("ClientType_IsDE"), Qt::CaseInsensitive) == 0;
        DBGrid1->setColumnVisible(i, !isDE || context().repairEdition);
    }
}

void TCodeIn_F::changeCode()
{
    const QVariantMap row = currentRow();
    if (!m_def || row.isEmpty())
        return;
    CodeEntry current;
    current.code = fieldText(row, IDField);
    current.name = fieldText(row, NameField);
    QString code;
    if (!ChangeCardTypeCode(*m_def, current, &code))
        return;
    // The new code goes in before the setup so that locate() finds the renumbered row; loading the
    // current row then refreshes the other controls.
    eCode_ID->setText(code);
    SetupCodeTable();
    LoadRecord(currentRow());
}

void TCodeIn_F::updateAbbreviations()
{
    // The list is reloaded only when the update reports success.
    if (m_def && UpdateCodeAbbreviations(*m_def))
        SetupCodeTable();
}

// ---- keys ----

bool TCodeIn_F::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == eCode_ID) {
        if (event->type() == QEvent::FocusIn && eCode_ID->isEnabled())
            btnOK->setEnabled(true);
        // Swallows the space key where codes are typed by hand, so it never reaches the edit.
        // Blanks arriving another way, such as by pasting, are trimmed at both ends by entry().
        if (event->type() == QEvent::KeyPress && m_def && TypesCode(*m_def, context())
            && static_cast<QKeyEvent*>(event)->text() == QLatin1String(" "))
            return true;
    }
    return TRecordEditor::eventFilter(watched, event);
}
