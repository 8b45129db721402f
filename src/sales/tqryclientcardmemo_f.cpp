/*
 * Shows one customer's card spending between two dates as a grid and exports it to Excel. The
 * customer is set by typing a card number or through the picker, and both end up in the read-only
 * customer box, whose change looks the name up. Building a statement reads that box, the card
 * number and the dates, passes them to BuildCardMemo and writes the returned lines into the grid,
 * with the card balance in the footer. Row 0 of the grid holds the titles as ordinary cells, so
 * clearing the grid means writing them again. The export reuses the grid, subtitle and footer as
 * they stand on screen.
 */
#include "sales/tqryclientcardmemo_f.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "core/linegrid.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "sales/members.h"
#include "shared/batchentry/tbatchentryform.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/tools/excelexport.h"
#include "shared/tools/gridroutines.h"

namespace sales {

namespace {

QLabel* panel(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// W must be constructible from a parent widget alone; the parent then owns the new widget.
template <class W>
W* named(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Counts the title row too, so an empty statement shows 15 blank lines.
constexpr int kEmptyRows = 16;

} // namespace

// Builds the widgets, sets the default period and connects the signals last, so nothing set during
// construction starts a lookup or a statement.
TQryClientCardMemo_F::TQryClientCardMemo_F(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TQryClientCardMemo_F"));
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? QStringLiteral("客户消费明细表") : TMVarsForms::NewFormTitle);

    pTitle = named<QWidget>(this, "pTitle");
    auto* title = new QHBoxLayout(pTitle);
    eClient_ID = named<QLineEdit>(pTitle, "eClient_ID");
    // Read-only stops typing, but setText still emits textChanged, so a customer set from the card
    // number or the picker still reaches clientChanged.
    eClient_ID->setReadOnly(true);
    eClient_IDBtn = named<QToolButton>(pTitle, "eClient_IDBtn");
    eClient_IDBtn->setText(QStringLiteral("..."));
    eClient_Name = named<QLineEdit>(pTitle, "eClient_Name");
    eLeaguer_Card = named<QLineEdit>(pTitle, "eLeaguer_Card");
    btnOK = button(pTitle, "btnOK", QStringLiteral("统计&Q"));
    btnSave = button(pTitle, "btnSave", QStringLiteral("存成EXCEL &S"));
    btnExit = button(pTitle, "btnExit", QStringLiteral("返回&X"));
    title->addWidget(new QLabel(QStringLiteral("客户"), pTitle));
    title->addWidget(eClient_ID);
    title->addWidget(eClient_IDBtn);
    title->addWidget(eClient_Name, 1);
    title->addWidget(new QLabel(QStringLiteral("会员卡号"), pTitle));
    title->addWidget(eLeaguer_Card);
    for (QWidget* w : {btnOK, btnSave, btnExit})
        title->addWidget(w);

    pCaption = named<QWidget>(this, "pCaption");
    auto* dates = new QHBoxLayout(pCaption);
    eStartDate = named<QDateEdit>(pCaption, "eStartDate");
    eEndDate = named<QDateEdit>(pCaption, "eEndDate");
    for (QDateEdit* e : {eStartDate, eEndDate}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    // The period runs from the first of the month to the log date, or to the system date when no
    // valid log date is set: a log date of 2024-03-15 gives 2024-03-01 to 2024-03-15.
    const QDate today = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    eStartDate->setDate(QDate(today.year(), today.month(), 1));
    eEndDate->setDate(today);
    dates->addWidget(new QLabel(QStringLiteral("统计日期"), pCaption));
    dates->addWidget(eStartDate);
    dates->addWidget(new QLabel(QStringLiteral("至"), pCaption));
    dates->addWidget(eEndDate);
    dates->addStretch(1);

    pSubTitle = panel(this, "pSubTitle");
    // These titles are repeated in clearGrid; change both together and keep their order in step
    // with the Col constants used to fill the rows.
    StringGrid1 = MakeLineGrid(this, QStringLiteral("StringGrid1"), kEmptyRows, 8,
                               {QString(), QStringLiteral("消费日期"), QStringLiteral("项目编号"), QStringLiteral("项目名称"),
                                SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle,
                                QStringLiteral("金  额"), QStringLiteral("卡内余额"), QStringLiteral("备　注")});
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Date and goods code navy, goods name blue, amount red; the seller centred, the amounts and
    // the remark to the right; titles and row numbers centred, all on the operator's grid colour.
    static const QVector<shared::BatchColumn> look = [] {
        QVector<shared::BatchColumn> c(8);
        const int align[8] = {2, 0, 0, 0, 2, 1, 1, 1};
        const QColor ink[8] = {Qt::black, QColor(0, 0, 128), QColor(0, 0, 128), Qt::blue, Qt::black, Qt::red, Qt::black, Qt::black};
        for (int i = 0; i < 8; ++i) {
            c[i].align = align[i];
            c[i].colour = ink[i];
        }
        return c;
    }();
    // The grid is handed a pointer to the column table, which is static and so outlives any one
    // form.
    shared::SetBatchCellLook(StringGrid1, &look, nullptr);
    shared::AutoSizeGrid(StringGrid1);
    // Set after the automatic sizing, so that the fixed width is the one that stays.
    if (SysPara.FourDir.trimmed() == QLatin1String("Y"))
        StringGrid1->setColumnWidth(ColGoodsId, 75);
    pFooter = panel(this, "pFooter");

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(pTitle);
    root->addWidget(pCaption);
    root->addWidget(pSubTitle);
    root->addWidget(StringGrid1, 1);
    root->addWidget(pFooter);

    connect(btnOK, &QPushButton::clicked, this, [this] { BuildStatement(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { btnSaveClick(); });
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
    connect(eClient_IDBtn, &QToolButton::clicked, this, [this] { PickCustomer(); });
    connect(eClient_ID, &QLineEdit::textChanged, this, [this](const QString& id) { clientChanged(id); });
    // textEdited fires for typing but not for setText, so the card number written by PickCustomer
    // does not start a second customer lookup.
    connect(eLeaguer_Card, &QLineEdit::textEdited, this, [this](const QString& card) { cardChanged(card); });
    connect(eLeaguer_Card, &QLineEdit::returnPressed, this, [this] { BuildStatement(); });
}

// Empties the grid and leaves it with the given number of rows, title row included. clearContents
// wipes row 0 as well, hence the titles are written back here.
void TQryClientCardMemo_F::clearGrid(int rows)
{
    StringGrid1->clearContents();
    StringGrid1->setRowCount(rows);
    SetGridCell(StringGrid1, 0, 0, QString());
    const QStringList titles{QString(), QStringLiteral("消费日期"), QStringLiteral("项目编号"), QStringLiteral("项目名称"),
                             SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle,
                             QStringLiteral("金  额"), QStringLiteral("卡内余额"), QStringLiteral("备　注")};
    for (int c = 1; c < titles.size(); ++c)
        SetGridCell(StringGrid1, c, 0, titles[c]);
}

// Runs whenever the customer number changes, whether from the card lookup or the picker. The
// number is matched within the current unit.
void TQryClientCardMemo_F::clientChanged(const QString& id)
{
    eClient_Name->setText(TMVarsSql::SqlText(QStringLiteral(" select Client_Name from aClient where Client_ID=? and ComUnit_ID=? "),
                                             {id.trimmed(), TDBVarUnit::CurComUnit_ID})
                              .trimmed());
}

// Runs on each edit of the card number. While the number matches no customer, as when half typed,
// both the customer number and the name are blanked, so a statement cannot be built for the
// customer found before.
void TQryClientCardMemo_F::cardChanged(const QString& card)
{
    QString id, name;
    // Every customer without a card shares the empty number: it names nobody.
    if (!card.trimmed().isEmpty()
        && TMVarsSql::GetSqlValues(QStringLiteral("select Client_ID,Client_Name from aClient where ComUnit_ID=")
                                + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QStringLiteral(" and Leaguer_Card=")
                                + SQLLang.Quote(card.trimmed()))
        && TMVarsSql::RowValues.size() >= 2) {
        // RowValues is shared between queries, so both values are copied out before setText below,
        // which can trigger the query in clientChanged.
        id = TMVarsSql::RowValues.value(0).trimmed();
        name = TMVarsSql::RowValues.value(1).trimmed();
    }
    eClient_ID->setText(id);
    eClient_Name->setText(name);
}

// Offers the customers of the current unit, starting from the name typed so far, and builds the
// statement at once when the chosen one has a number. A cancelled pick leaves the fields as they
// are.
void TQryClientCardMemo_F::PickCustomer()
{
    const PickedRow picked = shared::PickClient(eClient_Name->text(),
                                                QStringLiteral("  and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID)
                                                    + QLatin1Char(' '));
    if (picked) {
        eLeaguer_Card->setText(picked.text(QStringLiteral("Leaguer_Card")));
        eClient_ID->setText(picked.text(QStringLiteral("Client_ID")));
        // Set after the number, because changing the number makes clientChanged write its own
        // lookup result into the name.
        eClient_Name->setText(picked.text(QStringLiteral("Client_Name")));
        if (!eClient_ID->text().trimmed().isEmpty())
            BuildStatement();
        eClient_ID->setFocus();
    }
    // Puts this form's title back as the function caption, also after a cancelled pick.
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

// Checks the input, fetches the statement and fills the grid. Returns true also for a statement
// without lines, which keeps the blank rows; false means a run was in progress, the input was
// refused or the fetch failed.
bool TQryClientCardMemo_F::BuildStatement()
{
    // The disabled button marks a run in progress and also holds off calls that bypass it, from
    // Return in the card box or from the picker. Each later exit must enable it again, or no
    // further statement can be built.
    if (!btnOK->isEnabled())
        return false;
    clearGrid(kEmptyRows);
    btnOK->setEnabled(false);
    const QString start = eStartDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString end = eEndDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString id = eClient_ID->text().trimmed();
    // Comparing as text works because year-month-day with leading zeros sorts in date order. Equal
    // dates pass and give a one-day statement.
    if (start > end) {
        eEndDate->setFocus();
        TMVarsMsg::ShowInfo(QStringLiteral("起始日期不能大于截至日期！"));
        btnOK->setEnabled(true);
        return false;
    }
    if (id.isEmpty()) {
        eClient_ID->setFocus();
        TMVarsMsg::ShowInfo(QStringLiteral("客户") + QStringLiteral("不能为空！"));
        btnOK->setEnabled(true);
        return false;
    }
    TDBVarProgress::StepBusy(10);
    const CardMemoStatement st = BuildCardMemo(
        {TDBVarUnit::CurComUnit_ID, id, eLeaguer_Card->text().trimmed(), eStartDate->date(), eEndDate->date()});
    TDBVarProgress::StepBusy(10);
    if (!st.ok) {
        TDBVarProgress::EndBusy();
        btnOK->setEnabled(true);
        return false;
    }
    const int n = int(st.lines.size());
    // One row more than the lines, for the titles: 3 lines make 4 rows, with data in rows 1 to 3.
    if (n > 0)
        clearGrid(n + 1);
    for (int i = 0; i < n; ++i) {
        const CardMemoLine& l = st.lines[i];
        const int r = i + 1;
        SetGridCell(StringGrid1, 0, r, QString::number(r));
        SetGridCell(StringGrid1, ColDate, r, l.date.toString(QStringLiteral("yyyy-MM-dd")));
        SetGridCell(StringGrid1, ColGoodsId, r, l.goodsId);
        SetGridCell(StringGrid1, ColGoodsName, r, l.goodsName);
        SetGridCell(StringGrid1, ColSeller, r, l.seller);
        // Up to 15 significant digits without trailing zeros, so 12.50 shows as 12.5.
        SetGridCell(StringGrid1, ColAmount, r, QString::number(l.amount, 'g', 15));
        // Without running balances the column stays blank rather than showing a figure.
        if (st.balances)
            SetGridCell(StringGrid1, ColBalance, r, TMVarsFormat::FormatAmtPlain(l.balance));
        SetGridCell(StringGrid1, ColRemark, r, l.remark);
        // Filling the rows moves the progress from 20 to 80: with 3 lines it goes 40, 60, 80. The
        // division is safe because the loop does not run when n is 0.
        TDBVarProgress::SetBusyPos(int(std::lround(double(r) * 60 / n + 20)));
    }
    pSubTitle->setText(QStringLiteral("客户姓名:") + eClient_Name->text() + QStringLiteral(" 会员卡号：") + eLeaguer_Card->text()
                       + QStringLiteral(" 统计日期：") + start + QStringLiteral(" 至 ") + end);
    pFooter->setText(QStringLiteral("卡内现有余额：  ") + TMVarsFormat::FormatAmtPlain(st.cardBalance)
                     + QStringLiteral("           ") + TDBVarUnit::CurComUnit_Name);
    TDBVarProgress::EndBusy();
    btnOK->setEnabled(true);
    return true;
}

// Passes on the result of the export. The name is the window title with the customer in brackets,
// and the subtitle and footer go along as the text last shown.
bool TQryClientCardMemo_F::btnSaveClick()
{
    return shared::StringGridToExcelFile(StringGrid1, windowTitle() + QLatin1Char('(') + eClient_Name->text() + QLatin1Char(')'),
                                         windowTitle(), QString(), pSubTitle->text(), pFooter->text());
}

// Clears the function caption, so that it does not go on naming this form after it closes.
void TQryClientCardMemo_F::closeEvent(QCloseEvent* event)
{
    TDBVarOpLog::SetFuncCaption(QString());
    QWidget::closeEvent(event);
}

} // namespace sales
