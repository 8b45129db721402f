/*
 * Builds a filter panel above a query window's grid, turns its boxes into values for a member's
 * statement, and exports or prints the resulting rows. The constructor makes the controls;
 * finishPanel, called once the base form is complete, swaps the panels and takes over two menu
 * items. btnOKClick checks the dates, lets the member run its statement, then enables export and
 * print by whether rows came back. The code boxes drive the name labels through textChanged, and
 * panel() counts a code only while its label holds a name, so those labels are state the
 * statistics depend on.
 */
#include "shared/query/tclientsumform.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/shared.h"
#include "core/picker/pickedrow.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/pickers/valuelists.h"
#include "shared/query/querycommands.h"
#include "shared/tools/excelexport.h"

namespace shared {

namespace {

QString clientSumSellerWord() { return SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle; }
bool clientSumSellerShown() { return SysPara.ViewSeller.trimmed() == QLatin1String("Y"); }
// Starts and ends with blanks so that further conditions can be appended directly; built at each
// call, so it follows the current unit.
QString clientSumUnit() { return QStringLiteral("  and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' '); }

template <class W>
W* clientSumControl(QWidget* parent, const QString& name)
{
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

QToolButton* clientSumPickButton(QWidget* parent, const char* name)
{
    auto* b = clientSumControl<QToolButton>(parent, QString::fromLatin1(name));
    b->setText(QStringLiteral("..."));
    return b;
}

} // namespace

TClientSumForm::TClientSumForm(const QueryDeclaration& declaration, const ClientSumLayout& layout, QWidget* parent)
    : TQueryForm(declaration, parent), m_layout(layout)
{
    pFilter = clientSumControl<QWidget>(this, QStringLiteral("pFilter"));
    m_row = new QHBoxLayout(pFilter);
    eClient_ID = clientSumControl<QLineEdit>(pFilter, QStringLiteral("eClient_ID"));
    if (layout.clientCodeLength > 0)
        eClient_ID->setMaxLength(layout.clientCodeLength);
    eClient_IDBtn = clientSumPickButton(pFilter, "eClient_IDBtn");
    m_clientName = clientSumControl<QLabel>(pFilter, layout.clientNameBox);
    m_clientName->setMinimumWidth(80);
    lCo_Seller = clientSumControl<QLabel>(pFilter, QStringLiteral("lCo_Seller"));
    lCo_Seller->setText(clientSumSellerWord());
    eCo_Seller = clientSumControl<QLineEdit>(pFilter, QStringLiteral("eCo_Seller"));
    eCo_SellerBtn = clientSumPickButton(pFilter, "eCo_SellerBtn");
    eStartDate = clientSumControl<QDateEdit>(pFilter, QStringLiteral("eStartDate"));
    m_end = clientSumControl<QDateEdit>(pFilter, layout.endDateBox);
    // The business date wins over the machine's clock when it is valid. The start is the first day
    // of the month that holds the date 30 days earlier: 2024-03-15 goes back to 2024-02-14 and
    // gives 2024-02-01, while 2024-03-31 goes back to 2024-03-01 and stays there.
    const QDate today = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    const QDate back = today.addDays(-30);
    eStartDate->setDate(QDate(back.year(), back.month(), 1));
    m_end->setDate(today);
    for (QDateEdit* e : {eStartDate, m_end}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    eClient_Property = clientSumControl<QLineEdit>(pFilter, QStringLiteral("eClient_Property"));
    eClient_PropertyBtn = clientSumPickButton(pFilter, "eClient_PropertyBtn");
    eClientType_ID = clientSumControl<QLineEdit>(pFilter, QStringLiteral("eClientType_ID"));
    if (layout.categoryReadOnly) {
        eClientType_ID->setReadOnly(true);
        eClientType_ID->setMaxLength(2);
    }
    eClientType_IDBtn = clientSumPickButton(pFilter, "eClientType_IDBtn");
    m_typeName = clientSumControl<QLabel>(pFilter, layout.typeNameBox);
    btnOK = clientSumControl<QPushButton>(pFilter, QStringLiteral("btnOK"));
    btnOK->setText(QStringLiteral("统计&Q"));
    btnSave = clientSumControl<QPushButton>(pFilter, QStringLiteral("btnSave"));
    btnSave->setText(QStringLiteral("存成EXCEL &A"));
    btnSave->setEnabled(false);

    m_row->addWidget(new QLabel(QStringLiteral("客户"), pFilter));
    for (QWidget* w : {static_cast<QWidget*>(eClient_ID), static_cast<QWidget*>(eClient_IDBtn),
                       static_cast<QWidget*>(m_clientName), static_cast<QWidget*>(lCo_Seller),
                       static_cast<QWidget*>(eCo_Seller), static_cast<QWidget*>(eCo_SellerBtn)})
        m_row->addWidget(w);
    m_row->addWidget(new QLabel(QStringLiteral("统计日期"), pFilter));
    m_row->addWidget(eStartDate);
    m_row->addWidget(new QLabel(QStringLiteral("至"), pFilter));
    m_row->addWidget(m_end);
    m_row->addWidget(new QLabel(QStringLiteral("客户属性"), pFilter));
    m_row->addWidget(eClient_Property);
    m_row->addWidget(eClient_PropertyBtn);
    m_row->addWidget(new QLabel(QStringLiteral("客户类别"), pFilter));
    m_row->addWidget(eClientType_ID);
    m_row->addWidget(eClientType_IDBtn);
    m_row->addWidget(m_typeName);
    // Taken before the stretch and the buttons are added: 18 widgets stand in the row by now, so
    // the first member control goes in at index 18 and the next at 19.
    m_beforeButtons = m_row->count();
    m_row->addStretch(1);
    m_row->addWidget(btnOK);
    m_row->addWidget(btnSave);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveExcel(); });
    connect(eCo_SellerBtn, &QToolButton::clicked, this, [this] { PickSeller(); });
    connect(eClient_PropertyBtn, &QToolButton::clicked, this, [this] { PickProperty(); });
    connect(eClientType_IDBtn, &QToolButton::clicked, this, [this] { PickType(); });
    connect(eClient_IDBtn, &QToolButton::clicked, this, [this] { PickCustomer(); });
    connect(eClientType_ID, &QLineEdit::textChanged, this, [this](const QString& id) { typeChanged(id); });
    connect(eClient_ID, &QLineEdit::textChanged, this, [this](const QString& id) { clientChanged(id); });
}

// The index moves on with each insert, so controls appear in the order of the calls and stay left
// of the stretch.
void TClientSumForm::addFilterControl(QWidget* control) { m_row->insertWidget(m_beforeButtons++, control); }

void TClientSumForm::addPanelButton(QPushButton* button) { m_row->addWidget(button); }

// Needs btnExit, Panel1, the grid and the menu items in place. It ends with everything that
// depends on rows switched off, as no statistics have run yet.
void TClientSumForm::finishPanel()
{
    // The filter panel replaces the condition panel; its "返回&X" moves along.
    m_row->addWidget(btnExit);
    Panel1->hide();
    // Only a vertical outer layout gets the panel at its top; with another kind of layout the
    // insert is skipped.
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        outer->insertWidget(0, pFilter);
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    if (QAction* excel = item(QStringLiteral("NSaveExcel")).action()) {
        // Null receiver and method drop every slot on the signal, so that a handler connected
        // earlier does not run beside SaveExcel.
        disconnect(excel, &QAction::triggered, nullptr, nullptr);
        connect(excel, &QAction::triggered, this, [this] { SaveExcel(); });
    }
    // The printout carries the period and the seller as the export does.
    if (QAction* print = item(QStringLiteral("NPrint")).action()) {
        disconnect(print, &QAction::triggered, nullptr, nullptr);
        connect(print, &QAction::triggered, this, [this] { PrintGridFile(dxDBGrid1, ExportInfo()); });
    }
    if (m_layout.sellerBoxByParam)
        for (QWidget* w : {static_cast<QWidget*>(lCo_Seller), static_cast<QWidget*>(eCo_Seller),
                           static_cast<QWidget*>(eCo_SellerBtn)})
            w->setVisible(clientSumSellerShown());
    item(QStringLiteral("NSaveExcel")).setEnabled(false);
    item(QStringLiteral("NPrint")).setEnabled(false);
    followRows(false);
}

void TClientSumForm::ApplyColumnVisibility()
{
    if (!clientSumSellerShown())
        hideColumn(m_layout.sellerField);
}

// Reads the boxes at the moment of the call, trimmed. A code whose name label is blank is left
// out: a category typed as "07" for which no name was found gives an empty typeId and typeName.
ClientSumPanel TClientSumForm::panel() const
{
    ClientSumPanel p;
    p.start = eStartDate->date();
    p.end = m_end->date();
    // isHidden looks at the box's own hidden state, so the seller still counts while the window
    // itself is not yet shown; isVisible would drop it then.
    if (!eCo_Seller->isHidden())
        p.seller = eCo_Seller->text().trimmed();
    p.property = eClient_Property->text().trimmed();
    p.typeName = m_typeName->text().trimmed();
    if (!p.typeName.isEmpty())
        p.typeId = eClientType_ID->text().trimmed();
    if (!m_clientName->text().trimmed().isEmpty())
        p.clientId = eClient_ID->text().trimmed();
    return p;
}

// Returns what runStatistics returned, so a run that worked but found no rows gives true and still
// leaves the export off.
bool TClientSumForm::btnOKClick()
{
    if (!btnOK->isEnabled())
        return false;
    if (eStartDate->date() > m_end->date()) {
        m_end->setFocus();
        TMVarsMsg::ShowInfo(QStringLiteral("起始日期不能大于截至日期！"));
        return false;
    }
    // Disabled for the whole run, which makes a second call return at the first check until this
    // one ends.
    btnOK->setEnabled(false);
    TDBVarProgress::StepBusy(10);
    TDBVarProgress::StepBusy(20);
    const bool ok = runStatistics();
    // ok is tested first, so a failed statement switches the export off even if the query still
    // holds rows.
    const bool rows = ok && query()->isOpen() && !query()->isEmpty();
    btnSave->setEnabled(rows);
    item(QStringLiteral("NSaveExcel")).setEnabled(rows);
    item(QStringLiteral("NPrint")).setEnabled(rows);
    followRows(rows);
    TDBVarProgress::EndBusy();
    btnOK->setEnabled(true);
    return ok;
}

QString TClientSumForm::ExportInfo() const
{
    const QString seller = eCo_Seller->text().trimmed();
    QString info = QStringLiteral("统计日期：") + eStartDate->date().toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(" 至 ") + m_end->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (!seller.isEmpty())
        info += QStringLiteral("  ") + clientSumSellerWord() + QStringLiteral("：") + seller;
    return info;
}

void TClientSumForm::SaveExcel()
{
    const QString file = AskExcelFile(windowTitle() + m_end->date().toString(QStringLiteral("yyyy-MM-dd"))
                                      + eCo_Seller->text().trimmed());
    if (file.isEmpty())
        return;
    hooks::shared::GridToExcel(dxDBGrid1, file, windowTitle(), QString(), ExportInfo(), QStringLiteral("    表格结束"));
}

void TClientSumForm::PickSeller()
{
    if (const PickedRow picked = PickCoSeller(eCo_Seller->text(), clientSumUnit()))
        eCo_Seller->setText(picked.text(QStringLiteral("Co_Seller")));
}

void TClientSumForm::PickProperty()
{
    if (const PickedRow picked = PickClientProperty(eClient_Property->text(), clientSumUnit()))
        eClient_Property->setText(picked.text(QStringLiteral("Client_Property")));
}

void TClientSumForm::PickType()
{
    // These three category codes are kept out of the picker; one that is typed is still looked up
    // by typeChanged.
    const PickedRow picked = PickClientType(
        eClientType_ID->text(), QStringLiteral(" and ClientType_ID<>'00' and ClientType_ID<>'02' and ClientType_ID<>'04' "));
    if (!picked)
        return;
    // The code goes in first: its textChanged looks up the name and empties the customer, then the
    // picked row's name replaces the one looked up. Picking the code already shown emits no signal
    // and so keeps the customer.
    eClientType_ID->setText(picked.text(QStringLiteral("ClientType_ID")));
    m_typeName->setText(picked.text(QStringLiteral("ClientType_Name")));
}

void TClientSumForm::PickCustomer()
{
    QString condition = clientSumUnit();
    if (!m_typeName->text().trimmed().isEmpty())
        condition += QStringLiteral(" and ClientType_ID=") + SQLLang.Quote(eClientType_ID->text().trimmed()) + QLatin1Char(' ');
    const PickedRow picked = PickClient(m_layout.pickClientByName ? m_clientName->text() : eClient_ID->text(), condition);
    if (!picked)
        return;
    // Code before name here too, since clientChanged rewrites the label as soon as the code
    // changes.
    eClient_ID->setText(picked.text(QStringLiteral("Client_ID")));
    m_clientName->setText(picked.text(QStringLiteral("Client_Name")));
}

// Runs at each change of the code, so typing two characters costs two lookups. A blank code skips
// the lookup and leaves the name empty. Clearing the customer in turn runs clientChanged, which
// blanks the customer's name, so no customer of an earlier category stays in the filter.
void TClientSumForm::typeChanged(const QString& id)
{
    QString name;
    if (!id.trimmed().isEmpty())
        TMVarsSql::LookupName(QStringLiteral("ClientType_ID"), QStringLiteral("ClientType_Name"), QStringLiteral("cClientType"),
                              id.trimmed(), name);
    m_typeName->setText(name);
    eClient_ID->clear();
}

// The code and the unit are bound in the order of the two placeholders; a blank code empties the
// label without a query.
void TClientSumForm::clientChanged(const QString& id)
{
    m_clientName->setText(id.trimmed().isEmpty()
                              ? QString()
                              : TMVarsSql::SqlText(QStringLiteral(" select Client_Name from aClient where Client_ID=? and ComUnit_ID=? "),
                                                   {id.trimmed(), TDBVarUnit::CurComUnit_ID})
                                    .trimmed());
}

} // namespace shared
