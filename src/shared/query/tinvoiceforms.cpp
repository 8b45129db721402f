/*
 * Runs two windows: a list of invoice lines that opens the focused one for change, and a
 * statistics window that runs a calculation and then lists its table. In the first,
 * ModifyInvoiceClick opens the dialog, and a saved change reloads the list and finds the row again
 * by its key. In the second, request() gathers unit, conditions and dates, RunInvoiceStat reports
 * through a callback that shows progress and handles events, and RunQuery lists the result.
 * closeEvent and the callback share m_stop, and m_running bars a second run.
 */
#include "shared/query/tinvoiceforms.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"

namespace shared {

namespace {

bool invoiceSellerShown() { return SysPara.ViewSeller == QLatin1String("Y"); }

} // namespace

// ---- the invoice query ----

TInvoiceQryForm::TInvoiceQryForm(const QueryDeclaration& declaration, const InvoiceQryWindow& window, QWidget* parent)
    : TQueryForm(declaration, parent), m_window(window)
{
    btnStat = addCommand(QStringLiteral("btnStat"), QStringLiteral("开票信息统计表"), [this] { btnStatClick(); });
    // The line's command heads the grid menu.
    QMenu* menu = gridMenu();
    m_modify = new QAction(m_window.modifyCaption, menu);
    m_modify->setObjectName(m_window.modifyName);
    // value(0) gives a null action for an empty menu, and insertAction then appends.
    menu->insertAction(menu->actions().value(0), m_modify);
    m_modify->setEnabled(false);
    connect(m_modify, &QAction::triggered, this, [this] { ModifyInvoiceClick(); });
    // A double click arrives whatever the action's state, so ModifyInvoiceClick checks that state
    // itself.
    connect(dxDBGrid1->view(), &QTableView::doubleClicked, this, [this] { ModifyInvoiceClick(); });
}

void TInvoiceQryForm::ApplyFieldVisibility()
{
    if (!m_window.sellerField.isEmpty() && !invoiceSellerShown())
        hideField(m_window.sellerField);
}

void TInvoiceQryForm::ApplyColumnVisibility()
{
    if (!m_window.sellerField.isEmpty() && !invoiceSellerShown())
        hideColumn(m_window.sellerField);
}

void TInvoiceQryForm::UpdateCommandStates()
{
    if (query()->isOpen())
        m_modify->setEnabled(!query()->isEmpty());
}

void TInvoiceQryForm::ModifyInvoiceClick()
{
    if (!m_modify->isEnabled() || !hasRow())
        return;
    // Read before the dialog opens, as the reload may move the row or drop it.
    const QString key = currentValue(m_window.keyField);
    // DocSaved is shared state, so it is cleared first; a value left from an earlier save would
    // otherwise reload the list for nothing.
    TDBVarUnit::DocSaved = false;
    m_window.openInvoice(m_window.dialogCaption, currentValue(QStringLiteral("Material_ID")), key,
                         currentValue(m_window.docField), currentValue(m_window.priceField), true);
    TDBVarOpLog::SetFuncCaption(windowTitle());
    if (!TDBVarUnit::DocSaved)
        return;
    query()->reload();
    // The first row with the key gets the focus, in the column that had it; if no row has the key
    // any more, the loop moves nothing.
    for (int r = 0; r < query()->rowCount(); ++r)
        if (query()->value(r, m_window.keyField).toString().trimmed() == key) {
            dxDBGrid1->setFocusedCell(r, qMax(0, dxDBGrid1->focusedColumn()));
            break;
        }
    UpdateCommandStates();
}

void TInvoiceQryForm::btnStatClick()
{
    if (m_window.openStat)
        m_window.openStat(this);
}

// ---- the statistics ----

QueryDeclaration InvoiceStatDeclaration(const QString& formName, const QList<QueryField>& partnerFields,
                                        const QString& deliveredCaption)
{
    // The partner's fields come first, then the goods fields, two of whose captions start with the
    // goods word: "商品" gives "商品号" and "商品名称". The four quantities are real fields with a sum.
    QueryDeclaration d;
    d.formName = formName;
    d.baseSql = QStringLiteral(" select * from rInvoiceNum where 1=1 ");
    d.variant = QueryVariant::NoDateRange;
    d.unitFilter = false;  // the run keeps to the unit
    d.ownRecords = {};
    d.fields = partnerFields;
    const QString goods = SysPara.GoodsTitle;
    d.fields.append(QueryField{QStringLiteral("Material_ID"), goods + QStringLiteral("号")});
    d.fields.append(QueryField{QStringLiteral("Material_Name"), goods + QStringLiteral("名称")});
    d.fields.append(QueryField{QStringLiteral("Material_Pattern"), QStringLiteral("规格型号")});
    const QList<QPair<const char*, QString>> sums{{"PerOut_Num", deliveredCaption},
                                                  {"InVoice_Num", QStringLiteral("开票数量")},
                                                  {"InVoice_UnNum", QStringLiteral("未开票数量")},
                                                  {"InVoice_BackNum", QStringLiteral("退票数量")}};
    for (const auto& [field, caption] : sums)
        d.fields.append(QueryField{QString::fromLatin1(field), caption, FieldKind::Real, true, QueryField::Sum});
    return d;
}

TInvoiceStatForm::TInvoiceStatForm(const QueryDeclaration& declaration, const InvoiceStatWindow& window, QWidget* parent)
    : TQueryForm(declaration, parent), m_window(window)
{
    // The label is found by its shown text, so another caption in the base would leave it
    // unchanged.
    for (QLabel* l : Panel1->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("我想查询"))
            l->setText(QStringLiteral("我想统计"));
    lValue->setText(QStringLiteral("统计值"));
    bAppend->setText(QStringLiteral("统计&Q"));
    // The query family's own (hidden) range gives its names to the statistics' ranges.
    const QStringList names{window.lineRadio, window.lineBegin, window.lineEnd, window.invoiceBegin, window.invoiceEnd};
    for (QWidget* w : {static_cast<QWidget*>(cbDate), static_cast<QWidget*>(eBeginDate), static_cast<QWidget*>(eEndDate)})
        if (names.contains(w->objectName()))
            w->setObjectName(QString());

    // The two ranges, the invoice range chosen; a changed date chooses its range.
    const QDate today = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    // With QryDateToday "Y" both ranges start today; otherwise they start on the first of the
    // month, so 2024-03-15 gives 2024-03-01.
    const QDate first = SysPara.QryDateToday == QLatin1String("Y") ? today : QDate(today.year(), today.month(), 1);
    auto* ranges = new QHBoxLayout;
    // Makes one radio button with its two date boxes and hands them back through the reference
    // parameters. The buttons share Panel1 as parent, which makes them exclude each other.
    auto range = [this, ranges, today, first](const QString& radio, const QString& caption, const QString& begin,
                                              const QString& end, QRadioButton*& rb, QDateEdit*& b, QDateEdit*& e) {
        rb = new QRadioButton(caption, Panel1);
        rb->setObjectName(radio);
        b = new QDateEdit(first, Panel1);
        b->setObjectName(begin);
        e = new QDateEdit(today, Panel1);
        e->setObjectName(end);
        for (QDateEdit* d : {b, e}) {
            d->setCalendarPopup(true);
            d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            // Connected after the dates are set, so only a later change chooses the range.
            connect(d, &QDateEdit::dateChanged, rb, [rb] { rb->setChecked(true); });
        }
        ranges->addWidget(rb);
        ranges->addWidget(b);
        ranges->addWidget(new QLabel(QStringLiteral("到"), Panel1));
        ranges->addWidget(e);
    };
    range(window.lineRadio, window.lineCaption, window.lineBegin, window.lineEnd, rbLineDate, eLineBegin, eLineEnd);
    range(QStringLiteral("rbInvoiceDate"), QStringLiteral("开票日期 从"), window.invoiceBegin, window.invoiceEnd,
          rbInvoiceDate, eInvoiceBegin, eInvoiceEnd);
    rbInvoiceDate->setChecked(true);
    lStat = new QLabel(QStringLiteral("正在统计..."), Panel1);
    lStat->setObjectName(window.statusLabel);
    lStat->hide();
    ranges->addWidget(lStat);
    ranges->addStretch();
    commandRow()->insertLayout(0, ranges);

    disconnect(bAppend, &QPushButton::clicked, this, nullptr);
    // AddCondition comes first because RunStat takes the conditions through request().
    connect(bAppend, &QPushButton::clicked, this, [this] {
        AddCondition();
        RunStat();
    });
}

void TInvoiceStatForm::ApplyFieldVisibility()
{
    if (!m_window.sellerField.isEmpty() && !invoiceSellerShown())
        hideField(m_window.sellerField);
    offerOnly(m_window.offered);
}

void TInvoiceStatForm::ApplyColumnVisibility()
{
    if (!m_window.sellerField.isEmpty() && !invoiceSellerShown())
        hideColumn(m_window.sellerField);
}

// Rows whose delivered quantity is zero or less stay out of the list.
SqlTerm TInvoiceStatForm::FixedFilters() const { return {QStringLiteral(" and PerOut_Num>0 "), {}}; }

InvoiceStatRequest TInvoiceStatForm::request() const
{
    InvoiceStatRequest r;
    r.unit = TDBVarUnit::CurComUnit_ID;
    r.conditions = conditions();
    r.byLineDate = rbLineDate->isChecked();
    // Only the dates of the chosen range go into the request; those of the other range are
    // ignored.
    r.begin = r.byLineDate ? eLineBegin->date() : eInvoiceBegin->date();
    r.end = r.byLineDate ? eLineEnd->date() : eInvoiceEnd->date();
    return r;
}

// processEvents inside the callback lets clicks, and even the window's deletion, happen during the
// run. m_running therefore refuses a nested start, which returns false without disturbing the
// first run.
bool TInvoiceStatForm::RunStat()
{
    if (m_running)
        return false;
    m_running = true;
    m_stop = false;
    bAppend->setEnabled(false);
    const QString word = SysPara.GoodsTitle;
    // Becomes null when the form is destroyed, which the callback and the code after the run test
    // before they use a member.
    QPointer<TInvoiceStatForm> self(this);
    const InvoiceStatResult result = RunInvoiceStat(m_window.side, request(), [self, word](int percent, const QString& goods) {
        if (!self || self->m_stop)
            return false;
        TDBVarProgress::SetBusyPos(percent);
        if (!goods.isEmpty()) {
            self->lStat->setText(QStringLiteral("正在统计") + word + goods);
            self->lStat->show();
        }
        // The window may be closed meanwhile: the run then ends at the next row.
        QApplication::processEvents();
        // Tested again because the events just handled may have closed or destroyed the window.
        return self && !self->m_stop;
    });
    // No member may be touched here; the progress display does not belong to the form, so it still
    // has to be ended.
    if (!self) {
        TDBVarProgress::EndBusy();
        return false;
    }
    bool ok = false;
    if (result == InvoiceStatResult::Done && !m_stop) {
        ok = RunQuery();
        if (ok)
            TMVarsGrid::SetFieldFormats(query());
    } else if (result == InvoiceStatResult::Failed) {
        // Nothing of an earlier run stands as if it were this one's.
        query()->close();
    }
    TDBVarProgress::EndBusy();
    bAppend->setEnabled(true);
    lStat->hide();
    m_running = false;
    return ok;
}

void TInvoiceStatForm::closeEvent(QCloseEvent* event)
{
    // The flag goes up before the base handles the close, so a run in progress is told to end at
    // its next callback.
    m_stop = true;
    TQueryForm::closeEvent(event);
}

} // namespace shared
