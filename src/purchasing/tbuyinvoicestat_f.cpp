#include "purchasing/tbuyinvoicestat_f.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tsyspara.h"
#include "purchasing/buyinvoicestat.h"

using shared::FieldKind;
using shared::QueryField;

namespace purchasing {

shared::QueryDeclaration TBuyInvoiceStat_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TBuyInvoiceStat_F");
    d.baseSql = QStringLiteral(" select * from rInvoiceNum where 1=1 ");
    d.variant = shared::QueryVariant::NoDateRange;
    d.unitFilter = false;  // the run keeps to the unit
    d.ownRecords = {};
    const QString goods = SysPara.GoodsTitle;
    auto f = [&d](const char* field, const QString& caption, FieldKind kind = FieldKind::Text,
                  QueryField::Footer footer = QueryField::NoFooter) {
        d.fields.append(QueryField{QString::fromLatin1(field), caption, kind, true, footer});
    };
    auto s = [](const char* text) { return QString::fromUtf8(text); };
    f("Client_ID", s("供应商编号"));
    f("Client_Name", s("供应商名称"), FieldKind::Text, QueryField::Count);
    f("Material_ID", goods + s("号"));
    f("Material_Name", goods + s("名称"));
    f("Material_Pattern", s("规格型号"));
    f("PerOut_Num", s("入库数量"), FieldKind::Real, QueryField::Sum);
    f("InVoice_Num", s("开票数量"), FieldKind::Real, QueryField::Sum);
    f("InVoice_UnNum", s("未开票数量"), FieldKind::Real, QueryField::Sum);
    f("InVoice_BackNum", s("退票数量"), FieldKind::Real, QueryField::Sum);
    return d;
}

TBuyInvoiceStat_F::TBuyInvoiceStat_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    for (QLabel* l : Panel1->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("我想查询"))
            l->setText(QStringLiteral("我想统计"));
    lValue->setText(QStringLiteral("统计值"));
    bAppend->setText(QStringLiteral("统计&Q"));

    // The two ranges, the invoice range chosen; a changed date chooses its range.
    const QDate today = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    const QDate first = SysPara.QryDateToday == QLatin1String("Y") ? today : QDate(today.year(), today.month(), 1);
    auto* ranges = new QHBoxLayout;
    auto range = [this, ranges, today, first](const char* radio, const QString& caption, const char* begin,
                                              const char* end, QRadioButton*& rb, QDateEdit*& b, QDateEdit*& e) {
        rb = new QRadioButton(caption, Panel1);
        rb->setObjectName(QString::fromLatin1(radio));
        b = new QDateEdit(first, Panel1);
        b->setObjectName(QString::fromLatin1(begin));
        e = new QDateEdit(today, Panel1);
        e->setObjectName(QString::fromLatin1(end));
        for (QDateEdit* d : {b, e}) {
            d->setCalendarPopup(true);
            d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
            connect(d, &QDateEdit::dateChanged, rb, [rb] { rb->setChecked(true); });
        }
        ranges->addWidget(rb);
        ranges->addWidget(b);
        ranges->addWidget(new QLabel(QStringLiteral("到"), Panel1));
        ranges->addWidget(e);
    };
    range("rbInDate", QStringLiteral("入库日期 从"), "eInBeginDate", "eInEndDate", rbInDate, eInBeginDate, eInEndDate);
    range("rbInvoiceDate", QStringLiteral("开票日期 从"), "eInvBeginDate", "eInvEndDate", rbInvoiceDate, eInvBeginDate,
          eInvEndDate);
    rbInvoiceDate->setChecked(true);
    lStat = new QLabel(Panel1);
    lStat->setObjectName(QStringLiteral("lStat"));
    lStat->hide();
    ranges->addWidget(lStat);
    ranges->addStretch();
    commandRow()->insertLayout(0, ranges);

    disconnect(bAppend, &QPushButton::clicked, this, nullptr);
    connect(bAppend, &QPushButton::clicked, this, [this] {
        AddCondition();
        RunStat();
    });
    FormCreate();
}

shared::SqlTerm TBuyInvoiceStat_F::FixedFilters() const { return {QStringLiteral(" and PerOut_Num>0 "), {}}; }

bool TBuyInvoiceStat_F::RunStat()
{
    if (m_running)
        return false;
    m_running = true;
    m_stop = false;
    bAppend->setEnabled(false);
    BuyInvoiceStatRequest r;
    r.unit = TDBVarUnit::CurComUnit_ID;
    r.conditions = conditions();
    r.byInDate = rbInDate->isChecked();
    r.begin = r.byInDate ? eInBeginDate->date() : eInvBeginDate->date();
    r.end = r.byInDate ? eInEndDate->date() : eInvEndDate->date();
    const QString word = SysPara.GoodsTitle;
    QPointer<TBuyInvoiceStat_F> self(this);
    const BuyInvoiceStatResult result = RunBuyInvoiceStat(r, [self, word](int percent, const QString& goods) {
        if (!self || self->m_stop)
            return false;
        TDBVarProgress::SetBusyPos(percent);
        if (!goods.isEmpty()) {
            self->lStat->setText(QStringLiteral("正在统计") + word + goods);
            self->lStat->show();
        }
        // The window may be closed meanwhile: the run then ends at the next row.
        QApplication::processEvents();
        return self && !self->m_stop;
    });
    if (!self)
        return false;
    bool ok = false;
    if (result == BuyInvoiceStatResult::Done && !m_stop) {
        ok = RunQuery();
        if (ok)
            TMVarsGrid::SetFieldFormats(query());
    }
    TDBVarProgress::EndBusy();
    bAppend->setEnabled(true);
    lStat->hide();
    m_running = false;
    return ok;
}

void TBuyInvoiceStat_F::closeEvent(QCloseEvent* event)
{
    m_stop = true;
    TQueryForm::closeEvent(event);
}

} // namespace purchasing
