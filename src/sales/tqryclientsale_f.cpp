#include "sales/tqryclientsale_f.h"

#include <QAction>
#include <QCheckBox>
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
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/pickers/codepickers.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/pickers/valuelists.h"
#include "shared/query/querycommands.h"
#include "shared/tools/excelexport.h"

using shared::FieldKind;
using shared::QueryField;
using shared::SqlTerm;

namespace sales {

namespace {

QString sellerWord() { return SysPara.SellerTitle.isEmpty() ? QStringLiteral("业务员") : SysPara.SellerTitle; }

QString unitCondition() { return QStringLiteral("  and ComUnit_ID=") + SQLLang.Quote(TDBVarUnit::CurComUnit_ID) + QLatin1Char(' '); }

template <class W>
W* made(QWidget* parent, const char* name)
{
    auto* w = new W(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QToolButton* pickButton(QWidget* parent, const char* name)
{
    auto* b = made<QToolButton>(parent, name);
    b->setText(QStringLiteral("..."));
    return b;
}

} // namespace

shared::QueryDeclaration TQryClientSale_F::declaration()
{
    shared::QueryDeclaration d;
    d.formName = QStringLiteral("TQryClientSale_F");
    d.baseSql = ClientSaleBaseSql();
    d.groupBy = ClientSaleGroupBy();
    d.unitFilter = false;  // the unit is one of the panel's filters
    d.ownRecords = {};
    d.field("ClientType_Name", "客户类别", FieldKind::Code);
    d.field("Client_Property", "客户属性", FieldKind::Code);
    d.field("Client_ID2", "客户编号", FieldKind::Code);
    d.field("Client_Name", "客户", FieldKind::Code, true, QueryField::Count);
    d.fields.append(QueryField{QStringLiteral("Co_Seller"), sellerWord(), FieldKind::Code});
    d.field("OShould_Amt", "销售金额", FieldKind::Real, true, QueryField::Sum);
    return d;
}

TQryClientSale_F::TQryClientSale_F(QWidget* parent) : TQueryForm(declaration(), parent)
{
    pFilter = made<QWidget>(this, "pFilter");
    auto* row = new QHBoxLayout(pFilter);
    eStartDate = made<QDateEdit>(pFilter, "eStartDate");
    eStopDate = made<QDateEdit>(pFilter, "eStopDate");
    const QDate today = TMVarsFormat::LogDateValue.isValid() ? TMVarsFormat::LogDateValue : QDate::currentDate();
    const QDate back = today.addDays(-30);
    eStartDate->setDate(QDate(back.year(), back.month(), 1));
    eStopDate->setDate(today);
    for (QDateEdit* e : {eStartDate, eStopDate}) {
        e->setCalendarPopup(true);
        e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    lCo_Seller = made<QLabel>(pFilter, "lCo_Seller");
    lCo_Seller->setText(sellerWord());
    eCo_Seller = made<QLineEdit>(pFilter, "eCo_Seller");
    eCo_SellerBtn = pickButton(pFilter, "eCo_SellerBtn");
    eClient_Property = made<QLineEdit>(pFilter, "eClient_Property");
    eClient_PropertyBtn = pickButton(pFilter, "eClient_PropertyBtn");
    eClientType_ID = made<QLineEdit>(pFilter, "eClientType_ID");
    eClientType_IDBtn = pickButton(pFilter, "eClientType_IDBtn");
    pClientType_Name = made<QLabel>(pFilter, "pClientType_Name");
    eClient_ID = made<QLineEdit>(pFilter, "eClient_ID");
    eClient_IDBtn = pickButton(pFilter, "eClient_IDBtn");
    pClient_Name = made<QLabel>(pFilter, "pClient_Name");
    cbNoMove = made<QCheckBox>(pFilter, "cbNoMove");
    cbNoMove->setText(QStringLiteral("不包含库间调拨"));
    btnOK = made<QPushButton>(pFilter, "btnOK");
    btnOK->setText(QStringLiteral("统计&Q"));
    btnSave = made<QPushButton>(pFilter, "btnSave");
    btnSave->setText(QStringLiteral("存成EXCEL &A"));
    btnSave->setEnabled(false);

    row->addWidget(new QLabel(QStringLiteral("统计日期"), pFilter));
    row->addWidget(eStartDate);
    row->addWidget(new QLabel(QStringLiteral("至"), pFilter));
    row->addWidget(eStopDate);
    row->addWidget(lCo_Seller);
    row->addWidget(eCo_Seller);
    row->addWidget(eCo_SellerBtn);
    row->addWidget(new QLabel(QStringLiteral("客户属性"), pFilter));
    row->addWidget(eClient_Property);
    row->addWidget(eClient_PropertyBtn);
    row->addWidget(new QLabel(QStringLiteral("客户类别"), pFilter));
    row->addWidget(eClientType_ID);
    row->addWidget(eClientType_IDBtn);
    row->addWidget(pClientType_Name);
    row->addWidget(new QLabel(QStringLiteral("客户"), pFilter));
    row->addWidget(eClient_ID);
    row->addWidget(eClient_IDBtn);
    row->addWidget(pClient_Name);
    row->addWidget(cbNoMove);
    row->addStretch(1);
    row->addWidget(btnOK);
    row->addWidget(btnSave);

    FormCreate();
    setWindowTitle(TMVarsForms::NewFormTitle.isEmpty() ? QStringLiteral("客户销售汇总表") : TMVarsForms::NewFormTitle);
    // The filter panel replaces the condition panel; its "返回&X" moves along.
    row->addWidget(btnExit);
    Panel1->hide();
    if (auto* outer = qobject_cast<QVBoxLayout*>(layout()))
        outer->insertWidget(0, pFilter);
    dxDBGrid1->setToolTip(QStringLiteral("点击右键可弹出菜单"));
    if (QAction* excel = item(QStringLiteral("NSaveExcel")).action()) {
        disconnect(excel, &QAction::triggered, nullptr, nullptr);
        connect(excel, &QAction::triggered, this, [this] { SaveExcel(); });
    }
    // The printout carries the period and the seller as the export does.
    if (QAction* print = item(QStringLiteral("NPrint")).action()) {
        disconnect(print, &QAction::triggered, nullptr, nullptr);
        connect(print, &QAction::triggered, this, [this] { shared::PrintGridFile(dxDBGrid1, ExportInfo()); });
    }
    item(QStringLiteral("NSaveExcel")).setEnabled(false);
    item(QStringLiteral("NPrint")).setEnabled(false);

    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveExcel(); });
    connect(eCo_SellerBtn, &QToolButton::clicked, this, [this] { PickSeller(); });
    connect(eClient_PropertyBtn, &QToolButton::clicked, this, [this] { PickProperty(); });
    connect(eClientType_IDBtn, &QToolButton::clicked, this, [this] { PickType(); });
    connect(eClient_IDBtn, &QToolButton::clicked, this, [this] { PickCustomer(); });
    connect(eClientType_ID, &QLineEdit::textChanged, this, [this](const QString& id) { typeChanged(id); });
    connect(eClient_ID, &QLineEdit::textChanged, this, [this](const QString& id) { clientChanged(id); });
    LoadLayouts({QStringLiteral("dxDBGrid1")});
}

void TQryClientSale_F::ApplyColumnVisibility()
{
    if (SysPara.ViewSeller.trimmed() != QLatin1String("Y"))
        hideColumn(QStringLiteral("Co_Seller"));
}

ClientSaleFilter TQryClientSale_F::filter() const
{
    ClientSaleFilter f;
    f.unit = TDBVarUnit::CurComUnit_ID;
    f.start = eStartDate->date();
    f.end = eStopDate->date();
    f.seller = eCo_Seller->text().trimmed();
    f.property = eClient_Property->text().trimmed();
    // A code counts only when it names a type or customer.
    if (!pClientType_Name->text().trimmed().isEmpty())
        f.clientType = eClientType_ID->text().trimmed();
    if (!pClient_Name->text().trimmed().isEmpty())
        f.clientId = eClient_ID->text().trimmed();
    f.noTransfers = cbNoMove->isChecked();
    return f;
}

shared::SqlTerm TQryClientSale_F::FixedFilters() const
{
    if (!m_ready)
        return {QStringLiteral(" and 1=0 "), {}};
    return ClientSaleFilterSql(filter());
}

bool TQryClientSale_F::btnOKClick()
{
    if (!btnOK->isEnabled())
        return false;
    if (eStartDate->date() > eStopDate->date()) {
        eStopDate->setFocus();
        TMVarsMsg::ShowInfo(QStringLiteral("起始日期不能大于截至日期！"));
        return false;
    }
    btnOK->setEnabled(false);
    TDBVarProgress::StepBusy(10);
    m_ready = true;
    TDBVarProgress::StepBusy(20);
    const bool ok = RunQuery();
    const bool rows = ok && query()->isOpen() && !query()->isEmpty();
    btnSave->setEnabled(rows);
    item(QStringLiteral("NSaveExcel")).setEnabled(rows);
    item(QStringLiteral("NPrint")).setEnabled(rows);
    TDBVarProgress::EndBusy();
    btnOK->setEnabled(true);
    return ok;
}

QString TQryClientSale_F::ExportInfo() const
{
    const QString seller = eCo_Seller->text().trimmed();
    QString info = QStringLiteral("统计日期：") + eStartDate->date().toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral(" 至 ") + eStopDate->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (!seller.isEmpty())
        info += QStringLiteral("  ") + sellerWord() + QStringLiteral("：") + seller;
    return info;
}

void TQryClientSale_F::SaveExcel()
{
    const QString file = shared::AskExcelFile(windowTitle() + eStopDate->date().toString(QStringLiteral("yyyy-MM-dd"))
                                              + eCo_Seller->text().trimmed());
    if (file.isEmpty())
        return;
    hooks::shared::GridToExcel(dxDBGrid1, file, windowTitle(), QString(), ExportInfo(), QStringLiteral("    表格结束"));
}

void TQryClientSale_F::PickSeller()
{
    if (const PickedRow picked = shared::PickCoSeller(eCo_Seller->text(), unitCondition()))
        eCo_Seller->setText(picked.text(QStringLiteral("Co_Seller")));
}

void TQryClientSale_F::PickProperty()
{
    if (const PickedRow picked = shared::PickClientProperty(eClient_Property->text(), unitCondition()))
        eClient_Property->setText(picked.text(QStringLiteral("Client_Property")));
}

void TQryClientSale_F::PickType()
{
    const PickedRow picked = shared::PickClientType(
        eClientType_ID->text(), QStringLiteral(" and ClientType_ID<>'00' and ClientType_ID<>'02' and ClientType_ID<>'04' "));
    if (!picked)
        return;
    eClientType_ID->setText(picked.text(QStringLiteral("ClientType_ID")));
    pClientType_Name->setText(picked.text(QStringLiteral("ClientType_Name")));
}

void TQryClientSale_F::PickCustomer()
{
    QString condition = unitCondition();
    if (!pClientType_Name->text().trimmed().isEmpty())
        condition += QStringLiteral(" and ClientType_ID=") + SQLLang.Quote(eClientType_ID->text().trimmed()) + QLatin1Char(' ');
    const PickedRow picked = shared::PickClient(eClient_ID->text(), condition);
    if (!picked)
        return;
    eClient_ID->setText(picked.text(QStringLiteral("Client_ID")));
    pClient_Name->setText(picked.text(QStringLiteral("Client_Name")));
}

void TQryClientSale_F::typeChanged(const QString& id)
{
    QString name;
    if (!id.trimmed().isEmpty())
        TMVarsSql::LookupName(QStringLiteral("ClientType_ID"), QStringLiteral("ClientType_Name"), QStringLiteral("cClientType"),
                              id.trimmed(), name);
    pClientType_Name->setText(name);
    eClient_ID->clear();
}

void TQryClientSale_F::clientChanged(const QString& id)
{
    pClient_Name->setText(id.trimmed().isEmpty()
                              ? QString()
                              : TMVarsSql::SqlText(QStringLiteral(" select Client_Name from aClient where Client_ID=? and ComUnit_ID=? "),
                                                   {id.trimmed(), TDBVarUnit::CurComUnit_ID})
                                    .trimmed());
}

} // namespace sales
