/*
 * Runs what stands in the editor and reports the outcome on two pages, a grid and a text page.
 * sbOpenClick resets the last result and closes the grid's model, then sends a query to showRows
 * and other statements to sqlfix::Execute. The model's open state then tells the page handler
 * whether there are rows to turn into text. The record count label is shared state: closingLine
 * reads it for the text page, the spreadsheet and the printout, so it has to be set before they
 * are built.
 */
#include "admin/tsqlfix_f.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "admin/commands.h"
#include "admin/sqlfix.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/outside.h"
#include "core/setup.h"
#include "core/tmvars_files.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_msg.h"
#include "shared/tools/excelexport.h"

namespace admin {

namespace {

// The tool button's hint serves as both caption and tooltip. Clicks are left to the caller to
// connect, which is why the button is returned.
QToolButton* sqlTool(const char* name, const QString& hint, QWidget* parent, QHBoxLayout* row)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(hint);
    b->setToolTip(hint);
    row->addWidget(b);
    return b;
}

// Replaces the whole file, so a shorter text leaves no tail of the old one. False means the file
// could not be opened or the write reported an error; an empty text writes 0 bytes and still
// counts as success.
bool writeUtf8(const QString& file, const QString& text)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(text.toUtf8()) >= 0;
}

const QString kSqlFilter = QStringLiteral("Sql脚本文件(*.sql)|*.sql|文本文件(*.Txt)|*.Txt|所有文件(*.*)|*.*");

} // namespace

TSqlFix_F::TSqlFix_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSqlFix_F"));
    setWindowTitle(QStringLiteral("分析器 V1.01"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* top = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    top->addLayout(tools);
    QToolButton* sbExit = sqlTool("sbExit", QStringLiteral("返回主界面"), this, tools);
    sbOpen = sqlTool("sbOpen", QStringLiteral("执行Sql语句 F4"), this, tools);
    QToolButton* sbOpenFile = sqlTool("sbOpenFile", QStringLiteral("打开Sql文件"), this, tools);
    QToolButton* sbSaveFile = sqlTool("sbSaveFile", QStringLiteral("保存Sql文件"), this, tools);
    QToolButton* sbClearAll = sqlTool("sbClearAll", QStringLiteral("清除所有内容"), this, tools);
    QToolButton* sbPaste = sqlTool("sbPaste", QStringLiteral("粘贴"), this, tools);
    QToolButton* sbSelectAll = sqlTool("sbSelectAll", QStringLiteral("全选"), this, tools);
    QToolButton* sbUndo = sqlTool("sbUndo", QStringLiteral("撤消"), this, tools);
    tools->addStretch();
    pRecordCount = new QLabel(this);
    pRecordCount->setObjectName(QStringLiteral("pRecordCount"));
    tools->addWidget(pRecordCount);

    auto* split = new QSplitter(Qt::Vertical, this);
    top->addWidget(split);
    // A widget created with a splitter as parent becomes one of its panes without an addWidget
    // call, so the order of creation is the order from top to bottom.
    mSql = new QPlainTextEdit(split);
    mSql->setObjectName(QStringLiteral("mSql"));
    PageControl1 = new QTabWidget(split);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheetGrid = new QWidget(PageControl1);
    TabSheetGrid->setObjectName(QStringLiteral("TabSheetGrid"));
    PageControl1->addTab(TabSheetGrid, QStringLiteral(" 单元格 "));
    dxDBGrid1 = new TDataGrid(QStringLiteral("dxDBGrid1"), TabSheetGrid);
    (new QVBoxLayout(TabSheetGrid))->addWidget(dxDBGrid1);
    TabSheetText = new QWidget(PageControl1);
    TabSheetText->setObjectName(QStringLiteral("TabSheetText"));
    PageControl1->addTab(TabSheetText, QStringLiteral(" 文本 "));
    auto* textSplit = new QSplitter(Qt::Vertical, TabSheetText);
    (new QVBoxLayout(TabSheetText))->addWidget(textSplit);
    mResultText = new QPlainTextEdit(textSplit);
    mResultText->setObjectName(QStringLiteral("mResultText"));
    mResultText->setReadOnly(true);
    eSqlHint = new QPlainTextEdit(textSplit);
    eSqlHint->setObjectName(QStringLiteral("eSqlHint"));
    eSqlHint->setReadOnly(true);
    // By now each splitter holds its two panes, so the loop reaches all four. It has to run after
    // they are created, because count() covers just the panes present.
    for (QSplitter* s : {split, textSplit})
        for (int i = 0; i < s->count(); ++i)
            s->widget(i)->setMinimumHeight(50);

    pmdxGrid = new QMenu(this);
    pmdxGrid->setObjectName(QStringLiteral("pmdxGrid"));
    // Adds one entry to the grid's menu. A null slot leaves the action unconnected, for entries
    // whose handler needs arguments and is connected by the caller, as N3 does with its search.
    const auto item = [this](const char* name, const QString& caption, void (TSqlFix_F::*slot)()) {
        QAction* a = pmdxGrid->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        if (slot)
            connect(a, &QAction::triggered, this, slot);
        return a;
    };
    item("N_EXCEL", QStringLiteral("存成 EXCEL 文件"), &TSqlFix_F::N_EXCELClick);
    item("N_TXT", QStringLiteral("存成 TXT 文件"), &TSqlFix_F::N_TXTClick);
    item("N_HTML", QStringLiteral("存成 HTML 文件"), &TSqlFix_F::N_HTMLClick);
    QAction* n3 = item("N3", QStringLiteral("按所选内容查找"), nullptr);
    connect(n3, &QAction::triggered, this,
            [this] { TMVarsGrid::SearchBySelected(dxDBGrid1, dxDBGrid1->model(), QLatin1Char('=')); });
    item("NPrint", QStringLiteral("打印"), &TSqlFix_F::NPrintClick);
    // The view emits customContextMenuRequested only under this policy. The point arrives in
    // viewport coordinates, so it is mapped through the viewport; mapping through the view itself
    // would shift the menu by the headers.
    dxDBGrid1->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(dxDBGrid1->view(), &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmdxGrid->popup(dxDBGrid1->view()->viewport()->mapToGlobal(p)); });

    // The editor starts empty and textChanged has not fired yet, so the button is disabled by
    // hand. From then on it follows whether the text holds more than white space.
    sbOpen->setEnabled(false);
    connect(mSql, &QPlainTextEdit::textChanged, this, [this] { sbOpen->setEnabled(!mSql->toPlainText().trimmed().isEmpty()); });
    connect(sbOpen, &QToolButton::clicked, this, &TSqlFix_F::sbOpenClick);
    // The shortcuts call the slot directly and do not look at the button's enabled state, so
    // sbOpenClick has to check for an empty statement itself.
    for (const QKeySequence& k : {QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_E)})
        connect(new QShortcut(k, this), &QShortcut::activated, this, &TSqlFix_F::sbOpenClick);
    connect(sbExit, &QToolButton::clicked, this, &QDialog::reject);
    connect(sbClearAll, &QToolButton::clicked, mSql, &QPlainTextEdit::clear);
    connect(sbPaste, &QToolButton::clicked, mSql, &QPlainTextEdit::paste);
    connect(sbSelectAll, &QToolButton::clicked, mSql, &QPlainTextEdit::selectAll);
    connect(sbUndo, &QToolButton::clicked, mSql, &QPlainTextEdit::undo);
    connect(sbOpenFile, &QToolButton::clicked, this, [this] {
        const QString file = ChooseFile(false, kSqlFilter, Setup.BakPath);
        // With no file chosen the name is empty and the test below stops before open, so the
        // editor keeps its text. A file that cannot be opened also leaves it unchanged.
        QFile f(file);
        if (!file.isEmpty() && f.open(QIODevice::ReadOnly))
            mSql->setPlainText(QString::fromUtf8(f.readAll()));
    });
    connect(sbSaveFile, &QToolButton::clicked, this, [this] {
        const QString file = ChooseFile(true, kSqlFilter, Setup.BakPath);
        if (!file.isEmpty())
            writeUtf8(file, mSql->toPlainText());
    });
    // Entering the text page rebuilds it from the grid as it stands at that moment. After an
    // executed statement the model is closed, so the handler does nothing and the hint set by
    // sbOpenClick stays alone on the page.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) {
        if (PageControl1->currentWidget() == TabSheetText && dxDBGrid1->model()->isOpen())
            refreshText();
    });
}

void TSqlFix_F::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    mSql->setFocus();
}

QString TSqlFix_F::closingLine() const { return pRecordCount->text(); }

// Takes the text through the work file: the grid's text is written there and read back for
// display. If the file cannot be opened for reading, the page shows just the blank lines and the
// closing line.
void TSqlFix_F::refreshText()
{
    writeUtf8(sqlfix::WorkFile(), sqlfix::GridText(dxDBGrid1));
    QFile f(sqlfix::WorkFile());
    const QString text = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    mResultText->setPlainText(text + QStringLiteral("\r\n\r\n") + closingLine());
}

// Opens the statement in the grid's model, which sbOpenClick has closed before. On failure the
// model's error text goes to the hint box and the count label stays cleared.
void TSqlFix_F::showRows(const QString& statement)
{
    TQueryModel* m = dxDBGrid1->model();
    // The model's own error report is switched off because the failure is shown here, as text in
    // the hint box and one short message.
    m->setReportErrors(false);
    if (!m->open(statement)) {
        eSqlHint->setPlainText(m->errorText());
        PageControl1->setCurrentWidget(TabSheetText);
        TMVarsMsg::ShowError(QStringLiteral("Sql出错！"));
        return;
    }
    // Must come before refreshText, which appends this label's text through closingLine. Three
    // rows give " 记录数：3" as the last line.
    pRecordCount->setText(QStringLiteral(" 记录数：") + QString::number(m->rowCount()));
    eSqlHint->setPlainText(QStringLiteral("影响行数：") + QString::number(m->rowCount()));
    for (int i = 0; i < m->fieldCount(); ++i) {
        // Visibility is set by the index addColumn returns, not by the field number, so it holds
        // even if the two differ.
        const int c = dxDBGrid1->addColumn(m->fieldName(i));
        dxDBGrid1->setColumnVisible(c, !sqlfix::HiddenColumn(m->fieldName(i)));
    }
    // The first successful query caps the editor's height to leave room for the result. Nothing
    // here lifts the cap again, so it lasts as long as the dialog.
    mSql->setMaximumHeight(200);
    PageControl1->setCurrentWidget(TabSheetText);
    refreshText();
    TMVarsMsg::ShowInfo(QStringLiteral("命令成功！"));
}

void TSqlFix_F::sbOpenClick()
{
    const QString s = mSql->toPlainText();
    if (s.trimmed().isEmpty())
        return;
    pRecordCount->clear();
    // Going to the grid page first means that the later switch to the text page is a real page
    // change. The page handler ignores the grid page, so no text is built from the old rows here.
    PageControl1->setCurrentWidget(TabSheetGrid);
    mResultText->clear();
    eSqlHint->clear();
    dxDBGrid1->model()->close();
    // OpensRows alone cannot decide, since it also accepts a statement that merely contains a
    // select. The first word settles it: "  SELECT a from t" gives "select" and opens rows, while
    // "update t set a=(select 1)" gives "update" and is executed.
    const QString first = s.trimmed().section(QRegularExpression(QStringLiteral("\\s+")), 0, 0).toLower();
    if (sqlfix::OpensRows(s) && (first == QLatin1String("select") || first == QLatin1String("with"))) {
        showRows(s);
        return;
    }
    int affected = 0;
    QString error;
    const bool ok = sqlfix::Execute(sqlfix::ExecutedText(s, Setup.isFirebird()), affected, error);
    PageControl1->setCurrentWidget(TabSheetText);
    if (!ok) {
        eSqlHint->setPlainText(error);
        TMVarsMsg::ShowError(QStringLiteral("Sql出错！"));
        return;
    }
    eSqlHint->setPlainText(QStringLiteral("影响行数：") + QString::number(affected));
    // A statement that holds a select without giving rows (an update with a sub-query) says so.
    if (sqlfix::OpensRows(s))
        TMVarsMsg::ShowInfo(QStringLiteral("执行完毕！"));
}

void TSqlFix_F::N_EXCELClick()
{
    const QString file = ChooseFile(true, QStringLiteral("Excel文件(*.xlsx)|*.xlsx"), TMVarsFiles::GetWinDir());
    // The closing line doubles as the table's footer: with three records it reads " 记录数：3   表格结束".
    // After a statement without rows the label is empty and just the end mark remains.
    if (!file.isEmpty())
        shared::GridToExcel(dxDBGrid1, file, windowTitle(), QString(), QString(), closingLine() + QStringLiteral("   表格结束"));
}

void TSqlFix_F::N_TXTClick()
{
    const QString file = ChooseFile(true, QStringLiteral("文本文件(*.Txt)|*.Txt"), TMVarsFiles::GetWinDir());
    if (!file.isEmpty())
        writeUtf8(file, sqlfix::GridText(dxDBGrid1));
}

void TSqlFix_F::N_HTMLClick()
{
    const QString file = ChooseFile(true, QStringLiteral("HTML文件(*.Html)|*.Html|(*.Htm)|*.Htm"), TMVarsFiles::GetWinDir());
    if (!file.isEmpty())
        writeUtf8(file, sqlfix::GridHtml(dxDBGrid1, windowTitle()));
}

void TSqlFix_F::NPrintClick()
{
    const QString file = sqlfix::PrintFile();
    // Printing goes through a spreadsheet at a set path. It is sent to the printer only if the
    // export reports success and the file is really there.
    if (shared::GridToExcel(dxDBGrid1, file, windowTitle(), QString(), QString(), closingLine() + QStringLiteral("   表格结束"))
        && QFile::exists(file))
        outside()->printFile(file);
}

} // namespace admin
