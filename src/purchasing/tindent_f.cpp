/*
 * Turns the supplier paper form into the purchase order window. The constructor hands the base the
 * order's table, names and captions and then points the order's own members at the base's
 * controls; presetting a new order, printing and opening the two queries are filled in here.
 */
#include "purchasing/tindent_f.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "core/savebatch.h"
#include "core/hooks/reports.h"
#include "core/companyinfor.h"
#include "core/tdbvar_numbering.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "purchasing/papersave.h"
#include "shared/launchers/querylauncher.h"

namespace purchasing {

using shared::LineRole;

namespace {

SupplierPaperNames inDentNames()
{
    // Built afresh on each call, since the goods caption takes in SysPara.GoodsTitle as it stands
    // at that moment.
    SupplierPaperNames n;
    n.number = "eInDent_No";
    n.numberCaption = QStringLiteral("订单号");
    n.date = "eInDent_Date";
    n.state = "eInDent_State";
    n.numCaption = QStringLiteral("采购数量");
    n.nameCaption = QStringLiteral("   ") + SysPara.GoodsTitle + QStringLiteral("名称   ");
    n.amtCaption = QStringLiteral(" 金额 ");
    n.stockColumn = true;
    n.paperWord = QStringLiteral("采购订单");
    n.storesWord = QStringLiteral("订单");
    return n;
}

} // namespace

TInDent_F::TInDent_F(QWidget* parent)
    : TSupplierPaperForm({QStringLiteral("TInDent_F"), QStringLiteral("InDent_F"), QStringLiteral("InDent"),
                          QStringLiteral("打印订单&P")},
                         InDentTable(), ReceivePaper::InDent, inDentNames(), parent)
{
    // Must come before FormCreate: these members start as null, and PresetNew writes through
    // eInDent_No.
    eInDent_No = eNumber;
    eInDent_Date = eDocDate;
    eInDent_State = eState;
    FormCreate();
}

void TInDent_F::PresetNew()
{
    QString no;
    // The number is asked for by SQL built from the log date; it is trimmed below so that padding
    // does not get into the field.
    TMVarsSql::GetSqlValue(TDBVarNumbering::NewInDentNoSql(TMVarsFormat::LogDateValue), no);
    eInDent_No->setText(no.trimmed());
    eSelf_No->setText(CompanyInfor.InDentPre);
}

void TInDent_F::Print(const QString& number)
{
    hooks::reports::PrintPurchaseOrder(QStringLiteral(" select * from V_aIndent where 1=1 "), number);
}

void TInDent_F::OpenDocumentQuery() { shared::OpenInDentQry(); }

void TInDent_F::OpenLineQuery() { shared::OpenInDentMemoQry(); }

} // namespace purchasing
