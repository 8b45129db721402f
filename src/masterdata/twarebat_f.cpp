/*
 * Enters many goods or service items of one category in a grid and saves them together. The caller
 * sets the open mode and the category codes before exec, which refuses to open without a full
 * category. m_options is the shared state behind the columns, the checks, the texts and the
 * buttons shown. Price work follows one path: the grid is copied to a table, the goods rules
 * change the table, and the table goes back to the grid. Bulk buttons and key releases in the grid
 * both end in RecalcPrices.
 */
#include "masterdata/twarebat_f.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "core/coderesult.h"
#include "core/gbk.h"
#include "core/linegrid.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "masterdata/goodsrules.h"
#include "masterdata/tpartnerbat_f.h"
#include "shared/launchers/financeopeners.h"
#include "shared/pickers/codepickers.h"

namespace masterdata {

namespace C = WareCol;

namespace {

// The box is read only and disabled because the category comes from the caller through the
// setters, not from typing. The length limit also applies to setText, so longer codes are cut to
// two characters.
QLineEdit* wareCategoryEdit(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(2);
    e->setReadOnly(true);
    e->setEnabled(false);
    return e;
}

QLabel* wareLabel(QWidget* parent, const char* name, const QString& text, bool panel = false)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    if (panel)
        l->setFrameShape(QFrame::Panel);
    return l;
}

QPushButton* wareButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press one
    // while the user is filling cells.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TWareBat_F::TWareBat_F(QWidget* parent) : TBatchEntryForm(parent), m_options(WareBatchOptions::current(false))
{
    setObjectName(QStringLiteral("WareBat_F"));
    pHintType = new QWidget(this);
    pHintType->setObjectName(QStringLiteral("pHintType"));
    auto* h = new QHBoxLayout(pHintType);
    h->setContentsMargins(0, 0, 0, 0);
    eMaterial_BigType = wareCategoryEdit(pHintType, "eMaterial_BigType");
    eMidType_ID = wareCategoryEdit(pHintType, "eMidType_ID");
    eMaterial_TinyType = wareCategoryEdit(pHintType, "eMaterial_TinyType");
    eMaterialBigType_Name = wareLabel(pHintType, "eMaterialBigType_Name", QString(), true);
    eMidType_Name = wareLabel(pHintType, "eMidType_Name", QString(), true);
    eMaterialTinyType_Name = wareLabel(pHintType, "eMaterialTinyType_Name", QString(), true);
    lMidType = wareLabel(pHintType, "lMidType", QStringLiteral("中类"));
    btnAutoLowestAmt = wareButton(pHintType, "btnAutoLowestAmt", QStringLiteral("最低售价=进货价"));
    h->addWidget(new QLabel(QStringLiteral("大类"), pHintType));
    h->addWidget(eMaterial_BigType);
    h->addWidget(eMaterialBigType_Name);
    h->addWidget(lMidType);
    h->addWidget(eMidType_ID);
    h->addWidget(eMidType_Name);
    h->addWidget(new QLabel(QStringLiteral("小类"), pHintType));
    h->addWidget(eMaterial_TinyType);
    h->addWidget(eMaterialTinyType_Name);
    h->addWidget(btnAutoLowestAmt);
    h->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(lMidType), static_cast<QWidget*>(eMidType_ID), static_cast<QWidget*>(eMidType_Name)})
        w->setVisible(m_options.fourDir);

    lTotal_Agio = wareLabel(this, "lTotal_Agio", QStringLiteral("总折扣"));
    eTotal_Agio = new QLineEdit(this);
    eTotal_Agio->setObjectName(QStringLiteral("eTotal_Agio"));
    btnAgio = wareButton(this, "btnAgio", QStringLiteral("设置"));
    lPerRetail = wareLabel(this, "lPerRetail", QStringLiteral("零售百分比"));
    ePerRetail = new QLineEdit(this);
    ePerRetail->setObjectName(QStringLiteral("ePerRetail"));
    btnPerRetail = wareButton(this, "btnPerRetail", QStringLiteral("设置"));
    btnAutoCostPrice = wareButton(this, "btnAutoCostPrice", QStringLiteral("进货价=折后进货价"));
    lHint = wareLabel(this, "lHint", QString());
    lHint->setStyleSheet(QStringLiteral("color: red"));
    btnCacu = wareButton(this, "btnCacu", QStringLiteral("计算器&V"));
    for (QLineEdit* e : {eTotal_Agio, ePerRetail}) {
        e->setMaxLength(6);
        // The filter lets eventFilter refuse bad number keys in these two boxes as they are typed.
        e->installEventFilter(this);
    }
    for (QWidget* w : {static_cast<QWidget*>(lTotal_Agio), static_cast<QWidget*>(eTotal_Agio), static_cast<QWidget*>(btnAgio),
                       static_cast<QWidget*>(lPerRetail), static_cast<QWidget*>(ePerRetail),
                       static_cast<QWidget*>(btnPerRetail), static_cast<QWidget*>(btnAutoCostPrice),
                       static_cast<QWidget*>(lHint), static_cast<QWidget*>(btnCacu)})
        contextPanel()->addWidget(w);
    contextPanel()->addStretch();
    if (auto* root = qobject_cast<QBoxLayout*>(layout()))
        root->insertWidget(0, pHintType);

    const bool agio = m_options.viewInAgio || m_options.inIsJobAgio;
    for (QWidget* w : {static_cast<QWidget*>(lTotal_Agio), static_cast<QWidget*>(eTotal_Agio), static_cast<QWidget*>(btnAgio),
                       static_cast<QWidget*>(btnAutoCostPrice)})
        w->setVisible(agio);
    for (QWidget* w : {static_cast<QWidget*>(lPerRetail), static_cast<QWidget*>(ePerRetail), static_cast<QWidget*>(btnPerRetail)})
        w->setVisible(m_options.perRetail);
    btnAutoLowestAmt->setVisible(m_options.lowestPrice);
    // The first option that is on decides the hint: with both perRetail and viewInAgio set, only
    // the retail formula is shown.
    lHint->setText(m_options.perRetail      ? QStringLiteral("零售价＝进货价×(1+百分比)")
                   : m_options.viewInAgio   ? QStringLiteral("折后进货价＝零售价×折扣")
                   : m_options.inIsJobAgio  ? QStringLiteral("折后进货价＝批发价×折扣")
                                            : QString());

    connect(btnAgio, &QPushButton::clicked, this, &TWareBat_F::btnAgioClick);
    connect(btnPerRetail, &QPushButton::clicked, this, &TWareBat_F::btnPerRetailClick);
    connect(btnAutoCostPrice, &QPushButton::clicked, this, &TWareBat_F::btnAutoCostPriceClick);
    connect(btnAutoLowestAmt, &QPushButton::clicked, this, &TWareBat_F::btnAutoLowestAmtClick);
    connect(btnCacu, &QPushButton::clicked, this, [] { shared::ShowCalculator(); });
    // The setters change these boxes from code, and textChanged fires for that too, so the names
    // follow without a separate call.
    for (QLineEdit* e : {eMaterial_BigType, eMidType_ID, eMaterial_TinyType})
        connect(e, &QLineEdit::textChanged, this, [this] { fillNames(); });
    FormCreate();
    // Hidden rather than left out of the grid: btnAutoCostPriceClick copies the discounted cost
    // from this column.
    StringGrid1->setColumnHidden(C::Work, !Columns().at(C::Work).visible);
}

// A mode starting with 'F' selects service items, and any other mode selects goods. The switch
// goes one way: a later mode without 'F' resets ItemKind but not the service columns.
void TWareBat_F::setOpenMode(const QString& mode)
{
    const bool service = mode.startsWith(QLatin1Char('F'));
    ItemKind = service ? QLatin1Char('F') : QLatin1Char('M');
    if (service)
        SetupServiceColumns();
}

QString TWareBat_F::bigType() const { return eMaterial_BigType->text(); }
void TWareBat_F::setBigType(const QString& id) { eMaterial_BigType->setText(id); }
QString TWareBat_F::midType() const { return eMidType_ID->text(); }
// A blank middle category is stored as "-", the same mark that saveRows uses and CategoryRefused
// treats as not chosen.
void TWareBat_F::setMidType(const QString& id) { eMidType_ID->setText(id.trimmed().isEmpty() ? QStringLiteral("-") : id); }
QString TWareBat_F::tinyType() const { return eMaterial_TinyType->text(); }
void TWareBat_F::setTinyType(const QString& id) { eMaterial_TinyType->setText(id); }

// Warns about the first missing level only. The middle one counts just with fourDir: with big type
// "01" and middle "-", the middle category is asked for when fourDir is on, otherwise the check
// goes on to the small type.
bool TWareBat_F::CategoryRefused()
{
    QString message;
    if (bigType().trimmed().isEmpty())
        message = QStringLiteral("请选择大类！");
    else if (m_options.fourDir && (midType().trimmed().isEmpty() || midType() == QLatin1String("-")))
        message = QStringLiteral("请选择中类！");
    else if (tinyType().trimmed().isEmpty())
        message = QStringLiteral("请选择小类！");
    if (message.isEmpty())
        return false;
    TMVarsMsg::ShowWarning(message);
    return true;
}

// The category is tested before the window opens, so the setters have to be called first. The
// caller gets the same Rejected result as for a cancelled dialog.
int TWareBat_F::exec()
{
    if (CategoryRefused())
        return QDialog::Rejected;
    return TBatchEntryForm::exec();
}

// Looks up all three names whenever one code changes, since the lower levels depend on those
// above. Setting three new codes one after another therefore runs nine queries, and the last three
// see the full category.
void TWareBat_F::fillNames()
{
    const QString big = bigType(), mid = midType(), small = tinyType();
    QString name;
    TMVarsSql::GetSqlValue(QStringLiteral("select MaterialBigType_Name from cMaterialBigType where MaterialBigType_ID=?"), {big}, name);
    eMaterialBigType_Name->setText(name);
    // Cleared between lookups so that the name of one level cannot appear under the next when
    // nothing is found.
    name.clear();
    TMVarsSql::GetSqlValue(QStringLiteral("select MidType_Name from cMidType where MaterialBigType_ID=? and MidType_ID=?"), {big, mid}, name);
    eMidType_Name->setText(name);
    name.clear();
    // With fourDir a small type is identified by all three codes; without it, the big type and its
    // own code are enough.
    if (m_options.fourDir)
        TMVarsSql::GetSqlValue(QStringLiteral("select MaterialTinyType_Name from cMaterialTinyType where MaterialBigType_ID=? "
                                              "and MidType_ID=? and MaterialTinyType_ID=?"),
                               {big, mid, small}, name);
    else
        TMVarsSql::GetSqlValue(QStringLiteral("select MaterialTinyType_Name from cMaterialTinyType where MaterialBigType_ID=? "
                                              "and MaterialTinyType_ID=?"),
                               {big, small}, name);
    eMaterialTinyType_Name->setText(name);
}

void TWareBat_F::SetupServiceColumns()
{
    // Must be set before ResetColumns, because memberColumns builds the list from m_options.
    m_options.service = true;
    ResetColumns();
    const QString title = Columns().at(C::Name).title;
    // Allows 8 pixels for each GBK byte of the title. A Chinese character takes two bytes, so a
    // title of four gives 8 × 8 = 64 pixels.
    StringGrid1->setColumnWidth(C::Name, 8 * gbk::byteLength(title));
    btnAutoLowestAmt->hide();
}

QVector<shared::BatchColumn> TWareBat_F::memberColumns() const { return WareBatchColumns(m_options); }

shared::BatchCheckSpec TWareBat_F::checkSpec() const { return WareBatchCheck(m_options); }

QString TWareBat_F::itemWord() const { return m_options.goodsWord; }

QString TWareBat_F::categoryPath() const
{
    return eMaterialBigType_Name->text() + QStringLiteral("的 ") + eMidType_Name->text() + QLatin1Char(' ')
           + eMaterialTinyType_Name->text() + QStringLiteral("小类");
}

// The strings are returned by position, so their order must match the members of BatchTexts. The
// import and save questions name the category, so texts() has to be called after the category is
// set.
shared::BatchTexts TWareBat_F::texts() const
{
    const QString g = itemWord();
    QString tail = QStringLiteral("单位列可通过F2键进行代码选择") + QStringLiteral("\r\n");
    if (!m_options.hideColor)
        tail += QStringLiteral("颜色列可通过F2键进行代码选择") + QStringLiteral("\r\n");
    // isVisibleTo tells whether the box would show along with the window, so it gives the right
    // answer even before the window is on screen; isVisible would be false then.
    if (eTotal_Agio->isVisibleTo(this))
        tail += QStringLiteral("折扣值必须>0！示例：0.88表示打八八折") + QStringLiteral("\r\n") + QStringLiteral("折后进货价＝零售价×进货折扣");
    if (m_options.perRetail)
        tail += QStringLiteral("零售价＝进货价×（1+零售百分比）");
    tail += QStringLiteral("\r\n") + QStringLiteral("警告：录入的数据里不能包含引号，否则会报英文错误！");
    return {
        QStringLiteral("两种录入方式：\r\n方式一：1.按行直接录入一个小类的") + g + QStringLiteral("，2.保存。") + QStringLiteral("\r\n")
            + QStringLiteral("方式二：1.导出Excel模板，2.在模板中录入一小类的") + g + QStringLiteral("，3.从录入好的Excel文件中导入，4.保存。")
            + QStringLiteral("\r\n") + QStringLiteral("注：一次只能处理一个小类的") + g + QStringLiteral("\r\n")
            + QStringLiteral("F2：              弹出代码选择框") + QStringLiteral("\r\n"),
        tail,
        QStringLiteral("确实要导出模板吗？\r\n如果您有Excel格式的") + g + QStringLiteral("字典，") + QStringLiteral("\r\n")
            + QStringLiteral("可将其按小类复制到本系统导出的模板文件中，") + QStringLiteral("\r\n") + QStringLiteral("然后再导入到本系统中，省去大量录入")
            + g + QStringLiteral("！") + QStringLiteral("\r\n") + QStringLiteral("注：一次只能处理一个小类的") + g,
        m_options.service ? QStringLiteral("服务项目字典Excel模板") : g + QStringLiteral("字典Excel模板"),
        QStringLiteral("确实要导入吗？一次最多只能导入4000行，多出的记录请分配到别的大类或小类中\r\n注：一次只能导入一个小类的数据，当前要导入的是：")
            + categoryPath() + QStringLiteral("。") + QStringLiteral("\r\n") + QStringLiteral("Excel文件的格式必须为：第一行标题，第二行数据。")
            + QStringLiteral("\r\n") + QStringLiteral("标题的顺序为："),
        QStringLiteral("当前所有信息都将保存在：") + categoryPath() + QStringLiteral("中，继续吗？"),
    };
}

// Saves all rows under one category. DocSaved is set only after SaveWareBatch succeeds, so a
// failed save leaves it unchanged.
bool TWareBat_F::saveRows(shared::BatchTable& table)
{
    WareCategory c;
    c.big = bigType().trimmed();
    // The box is empty if setMidType was never called, so the "-" mark is applied here as well.
    c.mid = midType().trimmed().isEmpty() ? QStringLiteral("-") : midType().trimmed();
    c.small = tinyType().trimmed();
    c.fourDir = m_options.fourDir;
    if (!SaveWareBatch(table, c, m_options))
        return false;
    TDBVarUnit::DocSaved = true;
    return true;
}

// Opens the picker named by the column and returns true only with a name. Colours and reagent
// types are handled here; other pickers go to the helper shared with the partner batch form.
bool TWareBat_F::pickName(int col, const QString& text, QString& name)
{
    const QString picker = Columns().at(col).picker;
    if (picker == QLatin1String("PickColor") || picker == QLatin1String("PickReagentType")) {
        // The result object is shared between pickers, so it is emptied to keep fields of an
        // earlier pick out of this one.
        CodeResult.crFields.clear();
        const bool color = picker == QLatin1String("PickColor");
        const PickedRow picked = color ? shared::PickColor(text) : shared::PickReagentType(text, QString());
        name = picked.text(color ? "Color_Name" : "ReagentType_Name");
        return !name.isEmpty();
    }
    return PickPartnerBatchName(picker, text, name);
}

void TWareBat_F::importedRows(shared::BatchTable& table)
{
    if (!Columns().at(C::MediNo).visible)
        return;
    // Row 0 is the heading. A row without a MediNo becomes fully self-paid at rate 100, replacing
    // whatever the file held in those two columns; rows with a number keep their values.
    for (int r = 1; r < table.rowCount(); ++r)
        if (table.at(r, C::MediNo).trimmed().isEmpty()) {
            table.set(r, C::SelfPayType, QStringLiteral("全自付"));
            table.set(r, C::SelfPayRate, QStringLiteral("100"));
        }
}

// Enter in a picker column picks (and moves on only when something was chosen); in the discount and
// retail-percentage columns it goes one row down, as these are filled column-wise.
bool TWareBat_F::memberEnter(int row, int col)
{
    if (col == C::Unit || col == C::Color || col == C::Reagent) {
        QString name;
        // A blank result leaves the cell as it was and the cursor in place. The key still counts
        // as handled.
        if (pickName(col, GridCell(StringGrid1, col, row), name) && !name.trimmed().isEmpty()) {
            SetGridCell(StringGrid1, col, row, name);
            GotoNextColumn();
        }
        return true;
    }
    if (col == C::Agio || col == C::RetailPer) {
        // In the last row the cursor stays where it is, and Enter is still consumed.
        if (row < StringGrid1->rowCount() - 1)
            selectCell(row + 1, col);
        return true;
    }
    return false;
}

// The caption is cleared only while it is still this window's (the browser's stays).
void TWareBat_F::closeCaption() { TDBVarOpLog::ClearFuncCaption(windowTitle()); }

// Recalculates a copy of the grid and writes it back before reporting a fault, so the message and
// the selected cell refer to a grid that already shows the results.
void TWareBat_F::RecalcPrices()
{
    shared::BatchTable t = GridTable();
    const std::optional<Fault> fault = RecalcWarePrices(t, m_options);
    SetGridTable(t);
    if (fault)
        ReportFault(this, *fault, [this](int row, int col) { selectCell(row, col); });
}

// Fills only empty price cells, so typed prices survive. With cost 12.5, an empty FirstPrice and
// Lowest at 11, the row ends with 12.5 and 11. The heading row and rows without a name are
// skipped, as is a current row of -1.
void TWareBat_F::FillDefaultPrices(int row)
{
    if (row < 1 || GridCell(StringGrid1, C::Name, row).trimmed().isEmpty())
        return;
    const QString cost = GridCell(StringGrid1, C::Cost, row);
    for (int c : {C::FirstPrice, C::Lowest})
        if (GridCell(StringGrid1, c, row).isEmpty())
            SetGridCell(StringGrid1, c, row, cost);
}

// Sets one value in a whole column after asking. An empty box does nothing, without a message. The
// number format is tested before the sign, so only text that passed as a number is converted.
// Prices are recalculated at the end because they depend on the new values.
void TWareBat_F::bulkSet(QLineEdit* edit, int col, const QString& what, bool refuseNegative)
{
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return;
    if (!TMVarsFormat::CheckNumLimit(text)) {
        TMVarsMsg::ShowWarning(QStringLiteral("数字格式输入错误！"));
        edit->setFocus();
        return;
    }
    if (refuseNegative && TMVarsFormat::SafeStrToFloat(text) < 0) {
        TMVarsMsg::ShowWarning(QStringLiteral("折扣值必须>=0！示例：0.88表示打八八折。"));
        edit->setFocus();
        return;
    }
    if (TMVarsMsg::AskWarning(QStringLiteral("所有") + itemWord() + what + text + QStringLiteral("，继续吗？")) != IDYES)
        return;
    shared::BatchTable t = GridTable();
    SetWareColumn(t, col, text);
    SetGridTable(t);
    RecalcPrices();
}

// Copies column from into column col after a yes. The source column is left as it is until the
// recalculation that follows.
void TWareBat_F::bulkCopy(const QString& question, int from, int col)
{
    if (TMVarsMsg::AskWarning(question) != IDYES)
        return;
    shared::BatchTable t = GridTable();
    CopyWareColumn(t, from, col);
    SetGridTable(t);
    RecalcPrices();
}

void TWareBat_F::btnAgioClick() { bulkSet(eTotal_Agio, C::Agio, QStringLiteral("的折扣都将被设置为"), true); }

// Negative values are let through here, unlike for the discount, so a retail price below cost can
// be set.
void TWareBat_F::btnPerRetailClick() { bulkSet(ePerRetail, C::RetailPer, QStringLiteral("的零售百分比都将被设置为"), false); }

void TWareBat_F::btnAutoCostPriceClick() { bulkCopy(QStringLiteral("确实要使所有的进货价 = 折后进货价吗？"), C::Work, C::Cost); }

void TWareBat_F::btnAutoLowestAmtClick() { bulkCopy(QStringLiteral("确实要使所有的最低售价=进货价吗？"), C::Cost, C::Lowest); }

// Handles two kinds of box: the discount and percentage boxes, where bad keys are blocked, and the
// grid with its cell editors. Any other watched line edit is taken for a cell editor, so the two
// boxes must be dealt with first.
bool TWareBat_F::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == eTotal_Agio || watched == ePerRetail) && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        const bool backspace = k->key() == Qt::Key_Backspace;
        // Only printable characters and Backspace are tested; true swallows the key. Control keys
        // such as Ctrl+C, whose text is below 32, pass through.
        if (!k->text().isEmpty() && (backspace || k->text().at(0).unicode() >= 32))
            return TMVarsFormat::IsBadNumKey(backspace ? QChar(8) : k->text().at(0), static_cast<QLineEdit*>(watched)->text());
        return false;
    }
    const bool grid = StringGrid1 && (watched == StringGrid1 || qobject_cast<QLineEdit*>(watched));
    if (grid && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Runs before the base filter gets Enter and may move the cursor, so the defaults go to
        // the row being left.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            FillDefaultPrices(StringGrid1->currentRow());
    }
    const bool done = TBatchEntryForm::eventFilter(watched, event);
    // Done on release and after the base filter has seen the event; the base filter's answer is
    // returned unchanged.
    if (grid && event->type() == QEvent::KeyRelease)
        RecalcPrices();
    return done;
}

} // namespace masterdata
