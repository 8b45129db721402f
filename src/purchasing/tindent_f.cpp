#include "purchasing/tindent_f.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

#include "core/globals.h"
#include "core/hooks/reports.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsyspara.h"
#include "purchasing/indentreceive.h"
#include "purchasing/papersave.h"
#include "shared/launchers/querylauncher.h"

namespace purchasing {

using shared::LineRole;

namespace {

SupplierPaperNames inDentNames()
{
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
                         InDentTable(), inDentNames(), parent)
{
    eInDent_No = eNumber;
    eInDent_Date = eDocDate;
    eInDent_State = eState;
    FormCreate();
}

void TInDent_F::PresetNew()
{
    QString no;
    MVars->GetSqlValue(DBVar->NewInDentNoSql(MVars->LogDateValue), no);
    eInDent_No->setText(no.trimmed());
    eSelf_No->setText(CompanyInfor.InDentPre);
}

InDentReceipt TInDent_F::ReceiptDraft() const
{
    InDentReceipt d;
    d.unit = DBVar->CurComUnit_ID;
    d.number = eInDent_No->text().trimmed();
    d.supplierId = eSupplierCom_ID->text().trimmed();
    d.handler = eHandle_Man->text();
    d.inputMan = CurOperator.Operator_Name;
    d.orderDate = eInDent_Date->date();
    d.logDate = MVars->LogDateValue;
    d.sysDate = MVars->SysDate.isEmpty() ? QDate::currentDate() : QDate::fromString(MVars->SysDate, Qt::ISODate);
    d.hour = TMVars::HourNowText().toInt();
    for (int r = 1; r < StringGrid1->rowCount(); ++r) {
        if (cell(LineRole::GoodsId, r).trimmed().isEmpty() || cell(LineRole::GoodsName, r).trimmed().isEmpty())
            continue;
        InDentReceiveLine l;
        l.goodsId = cell(LineRole::GoodsId, r).trimmed();
        l.storeId = cell(LineRole::StoreId, r).trimmed();
        l.price = TMVars::SafeStrToFloat(cell(LineRole::UnitPrice, r));
        l.tax = TMVars::SafeStrToFloat(cell(LineRole::TaxRate, r));
        l.thisNum = TMVars::SafeStrToFloat(cell(LineRole::ThisNum, r));
        l.batchNo = cell(LineRole::BatchNo, r).trimmed();
        l.validDate = cell(LineRole::ValidDate, r).trimmed();
        l.createDate = cell(LineRole::CreateDate, r).trimmed();
        d.lines.append(l);
    }
    return d;
}

QStringList TInDent_F::ReceivePaper() { return ReceiveInDent(ReceiptDraft()); }

void TInDent_F::Print(const QString& number)
{
    hooks::reports::PrintPurchaseOrder(QStringLiteral(" select * from V_aIndent where 1=1 "), number);
}

void TInDent_F::OpenDocumentQuery() { shared::OpenInDentQry(); }

void TInDent_F::OpenLineQuery() { shared::OpenInDentMemoQry(); }

} // namespace purchasing
