/*
 * Shows a tree of questions beside a panel for their answers. Clicking a question first arranges
 * the date pickers for it and then runs it, while F2 and the query button run the selected one
 * again on the dates as they stand. A run looks the question text up in the answer table and opens
 * a separate window, prints the stock warning, or creates a query form by class name and embeds
 * it. The tree's current item is the state these steps share, so the tree must be built before
 * dates or answers can follow. An embedded form is replaced when the next one is embedded.
 */
#include "finance/tleaderqry_f.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/hooks/reports.h"
#include "core/operator.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tsyspara.h"
#include "finance/leaderquestions.h"
#include "finance/tledgerquery.h"
#include "shared/launchers/querylauncher.h"
#include "shared/tools/treepanel.h"

namespace finance {

namespace {

// The values from 0 up index the icon array in leaderImage, so both must keep the same order.
// NoImage is negative so that it is caught before the lookup and gives an empty icon.
enum LeaderImage { RootImage = 0, QuestionImage = 1, SelectedQuestionImage = 2, NoImage = -1 };

// ImgList1: the root, a question, a selected question.
QIcon leaderImage(int index)
{
    if (index < 0)
        return {};
    const QStyle::StandardPixmap pixmaps[] = {QStyle::SP_DirIcon, QStyle::SP_FileIcon, QStyle::SP_ArrowRight};
    return QApplication::style()->standardIcon(pixmaps[index]);
}

constexpr int kDateLeft = 66;    // the start picker, or the end picker alone
constexpr int kEndBeside = 191;  // the end picker beside the start picker

} // namespace

TLeaderQry_F::TLeaderQry_F(QWidget* parent) : QWidget(parent)
{
    // RunQuestion writes this same global before it creates or opens a window, so a form
    // constructor that reads it, as this one does, gets the question as its caption.
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? QStringLiteral("领导查询") : TMVarsForms::NewFormTitle);

    const shared::TreePanel split = shared::MakeTreePanel(this);
    Splitter1 = split.splitter;
    TreeView1 = split.tree;
    // A key press goes to the focused child first. The tree and, through place, the bar's controls
    // therefore share this window's filter, so that F2 works while one of them has the focus.
    TreeView1->installEventFilter(this);

    Panel1 = new QFrame(Splitter1);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* column = new QVBoxLayout(Panel1);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(34);
    // The bar's controls stand where the date fields put them (ShowDateFields moves the end picker).
    const auto place = [this]<typename W>(W* w, const char* name, int x, int width) {
        w->setObjectName(QString::fromLatin1(name));
        // With 6 above and a height of 22, another 6 remain below in the bar of 34, which centres
        // the controls.
        w->setGeometry(x, 6, width, 22);
        w->installEventFilter(this);
        return w;
    };
    const auto date = [this, place](const char* name, int x) {
        auto* edit = place(new QDateEdit(Panel2), name, x, 104);
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        return edit;
    };
    lLeadStartDate = place(new QLabel(QStringLiteral("查询日期"), Panel2), "lLeadStartDate", 8, 56);
    eLeadStartDate = date("eLeadStartDate", kDateLeft);
    // In a range the start picker ends at 66 + 104 = 170, this label fills 174 to 190, and the end
    // picker runs from 191 to 295, clear of the button at 310.
    lLeadEndDate = place(new QLabel(QStringLiteral("至"), Panel2), "lLeadEndDate", 174, 16);
    eLeadEndDate = date("eLeadEndDate", kEndBeside);
    btnStat = place(new QPushButton(QStringLiteral("查询 F2"), Panel2), "btnStat", 310, 80);
    btnExit = place(new QPushButton(QStringLiteral("返回&X"), Panel2), "btnExit", 396, 80);
    column->addWidget(Panel2);

    pTitle = new QLabel(Panel1);
    pTitle->setObjectName(QStringLiteral("pTitle"));
    pTitle->setAlignment(Qt::AlignCenter);
    pTitle->setVisible(false);
    column->addWidget(pTitle);
    pContent = new QFrame(Panel1);
    pContent->setObjectName(QStringLiteral("pContent"));
    auto* content = new QVBoxLayout(pContent);
    content->setContentsMargins(0, 0, 0, 0);
    pContent->setVisible(false);
    column->addWidget(pContent, 1);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({220, 780});

    // The end date is the business date, the start the first day of its month.
    const QDate business = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    eLeadEndDate->setDate(business);
    eLeadStartDate->setDate(QDate(business.year(), business.month(), 1));

    connect(TreeView1, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { nodeClicked(item); });
    connect(btnStat, &QPushButton::clicked, this, &TLeaderQry_F::RunQuestion);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
}

QTreeWidgetItem* TLeaderQry_F::AddQuestion(QTreeWidgetItem* parent, const QString& text, int selectedImage, int image)
{
    // The parameters take the selected image first, but the helper is handed the plain icon first.
    // Both are plain integers, so a swapped pair would still compile.
    return shared::AddTreeNode(TreeView1, parent, text, leaderImage(image), leaderImage(selectedImage), 16);
}

void TLeaderQry_F::BuildQuestionTree()
{
    // Clearing deletes the old items, so no item pointer may be kept across a rebuild.
    TreeView1->clear();
    QTreeWidgetItem* first = nullptr;
    for (const QuestionRoot& root : QuestionTree(QuestionTreeInput::current())) {
        QTreeWidgetItem* node = AddQuestion(nullptr, root.text, RootImage, RootImage);
        for (const QString& q : root.questions) {
            const bool separator = q == QuestionSeparator();
            QTreeWidgetItem* child = AddQuestion(node, q, separator ? NoImage : SelectedQuestionImage,
                                                 separator ? NoImage : QuestionImage);
            // A separator is passed over, so the preselected item is a real question even when a
            // root begins with a separator.
            if (!first && !separator)
                first = child;
        }
    }
    TreeView1->expandAll();
    // setCurrentItem does not emit itemClicked, so this only selects the question; the pickers and
    // the answer follow when ShowDateFields and RunQuestion are called.
    if (first)
        TreeView1->setCurrentItem(first);
}

void TLeaderQry_F::ShowDateFields()
{
    const QTreeWidgetItem* item = TreeView1->currentItem();
    const QuestionDates dates = QuestionDatesOf(item ? item->text(0) : QString());
    // This caption follows the end date because a one-date question uses the end picker alone,
    // moved to 66 right behind the caption. A range also shows the start picker and the joining
    // label, and the end picker goes to 191.
    lLeadStartDate->setVisible(dates.end);
    eLeadEndDate->setVisible(dates.end);
    eLeadStartDate->setVisible(dates.start);
    lLeadEndDate->setVisible(dates.start);
    eLeadEndDate->move(dates.start ? kEndBeside : kDateLeft, eLeadEndDate->y());
    eLeadStartDate->setDate(QuestionStart(eLeadStartDate->date(), eLeadEndDate->date()));
}

void TLeaderQry_F::nodeClicked(QTreeWidgetItem* item)
{
    if (!item || !item->parent())
        return;
    // The pickers come first because the run takes its dates from them and does not rearrange them
    // itself.
    ShowDateFields();
    RunQuestion();
}

void TLeaderQry_F::RunQuestion()
{
    const QTreeWidgetItem* item = TreeView1->currentItem();
    // A root has no parent and no answer, so F2 or the button does nothing there.
    if (!item || !item->parent())
        return;
    const QString question = item->text(0);
    // The dates may have been edited since the question was clicked, so the start is fitted to the
    // end again before they are used.
    eLeadStartDate->setDate(QuestionStart(eLeadStartDate->date(), eLeadEndDate->date()));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The panel starts hidden and only a successful embed shows it again, so an earlier answer
    // never stands under a new question.
    pContent->setVisible(false);
    pTitle->setText(question);
    TMVarsForms::NewFormTitle = question;
    TDBVarOpLog::SetFuncCaption(question);
    // A text without an entry in the table skips the switch and leaves both panel and title
    // hidden.
    if (const QuestionAnswer* answer = AnswerOf(question, SysPara.GoodsTitle)) {
        switch (answer->kind) {
        case QuestionAnswer::Open:
            // Override cursors stack, so each set needs exactly one restore. This branch restores
            // before opening the other window and returns, which keeps it from reaching the
            // restore at the end.
            QApplication::restoreOverrideCursor();
            pTitle->setVisible(false);
            answer->open(this);
            return;
        case QuestionAnswer::StockWarning: {
            const shared::SqlTerm filter = StockWarningFilter(TDBVarUnit::CurComUnit_ID);
            hooks::reports::PrintStockWarning(QString(), CurOperator.Operator_Name, QLatin1Char('Y'), filter.sql,
                                              filter.values, TMVarsFormat::LogDate);
            break;
        }
        case QuestionAnswer::Embed:
            embed(*answer, question);
            break;
        }
    }
    // isHidden reads the panel's own flag, whereas isVisible would also be false while this window
    // itself is not yet shown.
    pTitle->setVisible(!pContent->isHidden());
    QApplication::restoreOverrideCursor();
}

void TLeaderQry_F::embed(const QuestionAnswer& answer, const QString& question)
{
    // The window of the question before goes: each question shows its own answer alone.
    if (m_embedded) {
        // deleteLater leaves the destruction to the event loop, so a form that is still handling
        // an event is not deleted beneath it.
        m_embedded->close();
        m_embedded->deleteLater();
    }
    // The kinds are globals and are set before the form is constructed. A null kind leaves the
    // global as it was, possibly from an earlier question.
    if (!answer.inKind.isNull())
        TDBVarUnit::InKind = answer.inKind;
    if (!answer.outKind.isNull())
        TDBVarUnit::OutKind = answer.outKind;
    QWidget* made = FormRegistry::create(answer.formClass, this);
    auto* query = qobject_cast<shared::TQueryForm*>(made);
    // The cast gives null both when nothing was created and when the form is no query form;
    // deleting a null pointer does nothing, so one branch serves both.
    if (!query) {
        delete made;
        TMVarsMsg::ShowInfo(question + QStringLiteral("：此窗口所属的模块尚未安装。"));
        return;
    }
    // The mode has to be set before EmbedIn because the ledger's fixed filter is built from it.
    if (auto* ledger = qobject_cast<TLedgerQuery*>(query); ledger && !answer.ledgerMode.isEmpty())
        ledger->setOpenMode(answer.ledgerMode);
    query->EmbedIn(pContent, QuestionCondition(answer, question, eLeadStartDate->date(), eLeadEndDate->date()));
    for (const QString& name : answer.hidden)
        if (query->findChild<QObject*>(name))  // an unbuilt module's stand-in lacks some
            shared::SetControlShown(query, name, false);
    TMVarsForms::SetupFormLook(query);
    // The column rules run once the mode is known; a ledger hides its balance column here unless
    // the mode is B.
    query->ApplyColumnVisibility();
    query->show();
    pContent->setVisible(true);
    m_embedded = query;
}

bool TLeaderQry_F::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        RunQuestion();
        // Returning true consumes the key, so it does not travel on to keyPressEvent and run the
        // question twice.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TLeaderQry_F::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        RunQuestion();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TLeaderQry_F::closeEvent(QCloseEvent* event)
{
    TMVarsForms::RemoveOpenForm(QStringLiteral("LeaderQry_F"));
    TDBVarOpLog::CloseFuncCaption();
    QWidget::closeEvent(event);
}

void declareLeaderQuery()
{
    // The name given here is the key for FormRegistry::create, so this must run before the window
    // is requested by name.
    FormRegistry::registerForm(QStringLiteral("TLeaderQry_F"), [](QWidget* owner) { return new TLeaderQry_F(owner); });
}

} // namespace finance
