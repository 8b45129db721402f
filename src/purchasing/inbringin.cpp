/*
 * Lets the user choose a purchase order or supplier receipt and copies it into the stock-in
 * window. One table of names per paper kind drives both cases, so choosing, reading and reopening
 * share their code. The choice comes back through two globals, the first CodeResult field and
 * AutoInFlag; the paper is then read into plain lines, the header fields are set, and a draft
 * built from that header fills the grid. The label beside the paper number later tells which kind
 * of paper to reopen.
 */
#include "purchasing/inbringin.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/coderesult.h"
#include "core/grid/tdatagrid.h"
#include "core/linegrid.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "purchasing/inlinelookup.h"
#include "purchasing/reopenreceipt.h"
#include "purchasing/tinmemo_f.h"
#include "purchasing/reopenindent.h"
#include "shared/launchers/openedwindow.h"

namespace purchasing {

const InPaperSource& InPaperSourceOf(InPaperKind kind)
{
    // The entries are positional and must follow the member order of InPaperSource. Both are
    // static, so callers may keep the returned reference.
    static const InPaperSource indent{QStringLiteral("CM"),       QStringLiteral("TInDentQry_F"),
                                      QStringLiteral("订货单查询"), QStringLiteral("V_aInDent"),
                                      QStringLiteral("aInDent"),  QStringLiteral("InDent_No"),
                                      QStringLiteral("采购订单"),   QStringLiteral("点击浏览采购订单详情")};
    static const InPaperSource receipt{QStringLiteral("VM"),            QStringLiteral("TReceiptQry_F"),
                                       QStringLiteral("供应商回执单查询"), QStringLiteral("V_aReceipt"),
                                       QStringLiteral("aReceipt"),      QStringLiteral("Receipt_No"),
                                       QStringLiteral("供应商回执单"),     QStringLiteral("点击浏览供应商回执单详情")};
    return kind == InPaperKind::Indent ? indent : receipt;
}

bool InPaperKindOfLabel(const QString& label, InPaperKind& kind)
{
    // The comparison is exact, so the label shown in the window must be the very text of the
    // table. On false the caller's kind is left unchanged.
    for (InPaperKind k : {InPaperKind::Indent, InPaperKind::Receipt})
        if (InPaperSourceOf(k).label == label) {
            kind = k;
            return true;
        }
    return false;
}

InPaperBringIn ReadInPaper(InPaperKind kind, const QString& unit, const QString& number)
{
    const InPaperSource& src = InPaperSourceOf(kind);
    InPaperBringIn b;
    b.number = number.trimmed();
    // Only the view and field names from the fixed table are joined into the statement; unit and
    // number are bound as values. The order by List_No also decides which line supplies the header
    // below.
    const QVariantList rows = shared::ReadRecords(
        QStringLiteral("select * from ") + src.view + QStringLiteral(" where ComUnit_ID=? and ") + src.keyField
            + QStringLiteral("=? order by List_No"),
        {unit, b.number});
    if (rows.isEmpty())
        return b;
    const auto text = [](const QVariantMap& r, const char* f) { return shared::RecordText(r, QString::fromLatin1(f)).trimmed(); };
    const auto number_ = [](const QVariantMap& r, const char* f) {
        return shared::RecordValue(r, QString::fromLatin1(f)).toDouble();
    };
    // The header is taken from the first line alone. Lines may name different stores, and each
    // keeps its own store further down.
    const QVariantMap first = rows.first().toMap();
    b.supplierId = text(first, "SupplierCom_ID");
    b.supplierName = text(first, "SupplierCom_Name");
    b.handleMan = text(first, "Handle_Man");
    b.storeId = text(first, "StorePos_ID");
    // This is the plain average of the line rates, not weighted by quantity or amount: two lines
    // at 13 and 9 give 11 even if one is far larger. It serves the header only; each line carries
    // its own rate.
    QString tax;
    // A tax rate that could not be read brings nothing in (as a paper without lines).
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select avg(Tax_Rate) from ") + src.table + QStringLiteral(" where ComUnit_ID=? and ")
                                    + src.keyField + QStringLiteral("=?"),
                                {unit, b.number}, tax))
        return b;
    b.taxRate = TMVarsFormat::FormatNum(TMVarsFormat::SafeStrToFloat(tax));
    for (const QVariant& v : rows) {
        const QVariantMap r = v.toMap();
        shared::DocLine l;
        l.set(LineRole::GoodsId, text(r, "Material_ID"));
        l.set(LineRole::GoodsName, text(r, "Material_Name"));
        l.set(LineRole::Unit, text(r, "MaterialUnit_Name"));
        l.set(LineRole::Pattern, text(r, "Material_Pattern"));
        l.set(LineRole::RowRemark, text(r, "Row_Remark"));
        // What is still to come; a line received in full comes with an empty quantity.
        const double ordered = number_(r, "In_Num"), received = number_(r, "InI_Num");
        // Ordered 10 and received 4 sets 6. Received 10 or 12 sets no quantity, so a negative one
        // cannot arise, while the line itself stays in the list.
        if (received < ordered)
            l.set(LineRole::Num, TMVarsFormat::FormatNum(ordered - received));
        l.set(LineRole::TaxRate, TMVarsFormat::FormatNumNoZero(number_(r, "Tax_Rate")));
        l.set(LineRole::FirstPrice, TMVarsFormat::FormatAmtPlain(number_(r, "First_Price")));
        l.set(LineRole::UnitPrice, TMVarsFormat::FormatAmtPlain(number_(r, "Unit_Price")));
        l.set(LineRole::StoreName, text(r, "StorePos_Name"));
        l.set(LineRole::StoreId, text(r, "StorePos_ID"));
        b.lines.append(l);
    }
    return b;
}

// ---- the window's commands ----

void TInMemo_F::BringInIndent() { BringInPaper(false); }
void TInMemo_F::BringInReceipt() { BringInPaper(true); }

// Runs the chooser as a dialog, then reads its result from the globals. Without the right for the
// paper kind nothing is touched.
void TInMemo_F::BringInPaper(bool receipt)
{
    const InPaperKind kind = receipt ? InPaperKind::Receipt : InPaperKind::Indent;
    const InPaperSource& src = InPaperSourceOf(kind);
    if (!TDBVarUnit::HasRight(src.right))
        return;
    // Index 0 must exist before it is cleared. The field and the flag are both reset because they
    // are tested after the dialog; values left from an earlier choice would otherwise bring in
    // that paper when this dialog is cancelled.
    if (CodeResult.crFields.isEmpty())
        CodeResult.crFields.append(QString());
    CodeResult.crFields[0].clear();
    TDBVarUnit::AutoInFlag = false;
    {
        shared::OpenedWindow chooser = shared::OpenedWindow::create(src.formClass, QString(), this);
        // If the window could not be created, the block is passed over and the cleared number
        // below means nothing is brought in.
        if (QWidget* w = chooser.widget()) {
            w->setWindowTitle(src.caption);
            for (TDataGrid* g : w->findChildren<TDataGrid*>())
                TMVarsGrid::LoadGridLayout(g);
            TMVarsForms::SetupFormLook(w);
            chooser.call("ApplyColumnVisibility");
            chooser.show(QStringLiteral("btnGetInfor"));
            if (!receipt)
                chooser.hide(QStringLiteral("btnAutoIn"));
            chooser.execAndFree();
        }
    }
    const QString number = CodeResult.crFields.value(0).trimmed();
    if (TDBVarUnit::AutoInFlag && !number.isEmpty()) {
        const InPaperBringIn b = ReadInPaper(kind, TDBVarUnit::CurComUnit_ID, number);
        // The old lines go as soon as a paper has been chosen, even if reading it yields no lines.
        TMVarsGrid::ClearGrid(StringGrid1);
        if (!b.lines.isEmpty()) {
            // One row more than there are lines, because row 0 is the heading; three lines need
            // four rows and fill rows 1 to 3.
            StringGrid1->setRowCount(b.lines.size() + 1);
            btnInsert->setEnabled(true);
            btnDelete->setEnabled(true);
            ePaper_No->setText(b.number);
            ePaper_NoBtn->setToolTip(src.hint);
            eSupplier_Com->setText(b.supplierId);
            if (SysPara.SysModel == 1)
                mSupplier_Com->setText(b.supplierName);
            eIn_Name->setText(b.handleMan);
            if (SysPara.HandleManIsOpr == QLatin1String("Y"))
                eIn_Name->setEnabled(false);
            eStorePos_ID->setText(b.storeId);
            eTax_Rate->setCurrentText(b.taxRate);
            // The draft has to be taken after the header fields are set, since its supplier is
            // used for the price facts. Its lines are then replaced by those of the paper.
            StockInDraft d = Draft();  // the header just set, the shown columns
            d.lines = b.lines;
            QStringList ids;
            for (const shared::DocLine& l : b.lines)
                ids << l.text(LineRole::GoodsId);
            // The facts are read once for all goods, and only when a preset price column is shown;
            // otherwise the map stays empty and the read is saved.
            const InPriceFactsMap facts = d.shown(LineRole::PreRetailPrice) || d.shown(LineRole::PreJobPrice)
                                              ? ReadInPriceFacts(ids, d.supplierId)
                                              : InPriceFactsMap();
            for (int row = 1; row <= d.lines.size(); ++row) {
                // Goods missing from the map, or an empty map, give default facts, so the row is
                // still filled and shown. The pointer passed on refers to a copy that lives for
                // this row only.
                const InPriceFacts f = facts.value(d.row(row).text(LineRole::GoodsId));
                FillPresetPrices(d, row, &f);
                SetGridCell(StringGrid1, 0, row, QString::number(row));
                ShowDraftLine(d, row);
            }
            applyCellLook(1);
        }
        lPaper_No->setText(src.label);
        pPaper->setVisible(true);
        pPaperAudit->setVisible(true);
        // Outside the test for lines, so the totals also follow a grid that was just emptied.
        RecalcTotals();
        btnOK->setEnabled(true);
    }
    // Runs after a cancelled choice as well, since the chooser may have left its own caption
    // behind.
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

// Opens the paper named in the header. The kind is not stored anywhere else in this path: it is
// found again from the label that BringInPaper set.
void TInMemo_F::ePaper_NoBtnClick()
{
    const QString number = ePaper_No->text().trimmed();
    InPaperKind kind = InPaperKind::Indent;
    // The tests run from left to right, so the right is asked for only when there is a number and
    // the label is known. The starting value of kind is never used, as a failed match leaves here.
    if (number.isEmpty() || !InPaperKindOfLabel(lPaper_No->text(), kind) || !TDBVarUnit::HasRight(QStringLiteral("BR")))
        return;
    const InPaperSource& src = InPaperSourceOf(kind);
    // The view holds a row per line of the paper; one of them is enough to describe the paper to
    // the reopen routine.
    const QVariantMap row = shared::ReadRecord(QStringLiteral("select * from ") + src.view
                                                   + QStringLiteral(" where ComUnit_ID = ? and ") + src.keyField
                                                   + QStringLiteral("=? "),
                                               {TDBVarUnit::CurComUnit_ID, number});
    if (!row.isEmpty()) {
        const shared::ReopenSource source = shared::ReopenSource::fromRow(row);
        if (kind == InPaperKind::Indent)
            purchasing::ReopenInDent(source, QLatin1Char('0'));
        else
            purchasing::ReopenReceipt(source, QLatin1Char('0'));
    }
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

} // namespace purchasing
