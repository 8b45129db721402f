/*
 * Reopens a stock-in document from a query row in TInMemo_F, to modify, audit, change special
 * items, adjust prices or browse. InMemoReopenMember describes window, checks and captions,
 * inMemoAllowed decides whether the row may be opened, and fillInMemo loads it. The filling calls
 * the window's own LoadHeader, LoadLines and FinishLoad by name and sets controls around them. Its
 * order matters, since several controls are first enabled by mode and then disabled again by a
 * later, stricter rule.
 */
#include "purchasing/reopeninmemo.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QHash>
#include <QLineEdit>
#include <QTableWidget>
#include <QVariantMap>
#include <QWidget>

#include "core/linegrid.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "shared/launchers/openedwindow.h"

namespace purchasing {

namespace {

// Only an exact capital Y counts as yes; an empty parameter is a no.
bool inMemoReopenYes(const QString& v) { return v == QLatin1String("Y"); }

// Rows with this supplier need the right VK to be opened, and fillInMemo locks their supplier and
// hides printing.
const char kOpeningSupplier[] = "qch001";

// The line grid's column of a title (titles in row 0, compared trimmed); -1 when none.
int inMemoColumn(const QTableWidget* grid, const QString& title)
{
    // The first match wins if a title occurs twice. GridCell takes the column before the row.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (GridCell(grid, c, 0).trimmed() == title)
            return c;
    return -1;
}

bool inMemoAllowed(const shared::ReopenSource& source, QChar mode)
{
    // Tested before the mode, so without the right the document cannot even be browsed.
    if (source.text(QStringLiteral("Supplier_Com")) == QLatin1String(kOpeningSupplier)
        && !TDBVarUnit::HasRight(QStringLiteral("VK")))
        return false;
    // The two refusals below concern mode 'E' only; audit, special items, price adjustment and
    // browsing pass here.
    if (mode != u'E')
        return true;
    const QString kind = source.text(QStringLiteral("iBillType_Name"));
    if (kind == QStringLiteral("调拨入库单")) {
        TMVarsMsg::ShowInfo(QStringLiteral("此单据是库间调拨时自动生成的，不能修改，只能浏览，如需修改请修改出库的库间调拨单"));
        return false;
    }
    if (kind == QStringLiteral("配货入库单")) {
        TMVarsMsg::ShowInfo(QStringLiteral("此单据是分店配货时自动生成的，不能修改，只能浏览，如需修改请修改出库的分店配货单"));
        return false;
    }
    return true;
}

// The mode's own set-up beyond the common one (modify and browse are the helper's).
void setUpInMemoMode(shared::OpenedWindow& form, const shared::ReopenSource& source, QChar mode)
{
    const QString kind = source.text(QStringLiteral("iBillType_Name"));
    // Used by 'F' and 'C'. Audit mode only enables btnOK.
    const auto showOk = [&form] {
        form.show(QStringLiteral("btnCancel"));
        form.show(QStringLiteral("btnOK"));
        form.enable(QStringLiteral("btnOK"));
    };
    // Runs after fillInMemo has disabled NChangeStore, so that 'E' can enable it again.
    switch (mode.unicode()) {
    case 'E':
        form.disable(QStringLiteral("eAudit_State"));
        form.enable(QStringLiteral("NChangeStore"));
        if (inMemoReopenYes(SysPara.SaleInvoiceNum))
            form.show(QStringLiteral("NInvoiceNum"));
        break;
    case 'V':
        form.widget()->setWindowTitle(QStringLiteral("审核") + kind);
        for (const char* name : {"btnOK", "StringGrid1", "eInRemark", "eAudit_State"})
            form.enable(QLatin1String(name));
        for (const char* name : {"btnLoc", "NPosition", "NHelp", "NSplitNum"})
            form.hide(QLatin1String(name));
        break;
    // Special items open a fixed set of header fields. The stock-in date is among them, but the
    // rules at the end of fillInMemo can still close it.
    case 'F':
        form.widget()->setWindowTitle(QStringLiteral("修改") + kind + QStringLiteral(" 特殊项(付款方式、入库日期...)"));
        form.enable(QStringLiteral("StringGrid1"));
        showOk();
        for (const char* name : {"eAmtMode_ID", "eIn_Date", "eInvoice_No", "eInRemark", "eAmt", "eChange"})
            form.enable(QLatin1String(name));
        for (const char* name : {"NHelp", "NSplitNum", "NExcelIn", "NZero"})
            form.hide(QLatin1String(name));
        break;
    case 'C':
        form.widget()->setWindowTitle(QStringLiteral("入库调价"));
        form.enable(QStringLiteral("StringGrid1"));
        showOk();
        for (const char* name : {"NHelp", "NSplitNum", "NExcelIn", "NZero"})
            form.hide(QLatin1String(name));
        break;
    // Browsing lands here, as does a letter without a case of its own.
    default:
        for (const char* name : {"NHelp", "NPosition", "NSplitNum"})
            form.hide(QLatin1String(name));
        break;
    }
}

// The audit boxes from the row; in audit mode the auditor and the date may be edited where the
// parameters allow it.
void fillInMemoAudit(shared::OpenedWindow& form, const shared::ReopenSource& source, QChar mode)
{
    // Without the audit parameter the labels and boxes are hidden and nothing is filled.
    const bool audit = inMemoReopenYes(SysPara.Need_InAudit);
    for (const char* name : {"lAudit_Man", "eAudit_Man", "lAudit_Date", "eAudit_Date"})
        form.setVisible(QLatin1String(name), audit);
    if (!audit)
        return;
    form.setText(QStringLiteral("eAudit_Man"), source.text(QStringLiteral("Audit_Man")));
    // A missing or unreadable date shows as empty text.
    const QDate date = shared::RecordValue(source.row(), QStringLiteral("Audit_Date")).toDate();
    form.setText(QStringLiteral("eAudit_Date"), date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString());
    const QString state = source.text(QStringLiteral("Audit_State"));
    // The index relies on the order of the combo's entries: 0 for passed, 1 for not passed, and 2
    // for any other state, an empty one included.
    const int item = state == QStringLiteral("通过") ? 0 : state == QStringLiteral("不通过") ? 1 : 2;
    if (auto* combo = qobject_cast<QComboBox*>(form.control(QStringLiteral("eAudit_State"))))
        combo->setCurrentIndex(item);
    // Auditor and date can be edited only while auditing a document that already has a result. One
    // still undecided (index 2) keeps both boxes disabled, whatever the parameters say.
    const bool decided = mode == u'V' && item < 2;
    form.enable(QStringLiteral("eAudit_Man"), decided && inMemoReopenYes(SysPara.AuditManEdit));
    form.enable(QStringLiteral("eAudit_Date"), decided && inMemoReopenYes(SysPara.AuditDateEdit));
}

// The columns the line view does not fill: the goods' first price and approval number, the
// quantity and price as loaded (a price-adjusted line keeps its price before the first
// adjustment). The first issued lot fixes the warehouse.
void fillInMemoLots(shared::OpenedWindow& form, QTableWidget* grid, const QString& unit, const QString& number)
{
    const QVariantList lots = shared::ReadRecords(
        QStringLiteral("select a.List_No, a.StorePos_ID, a.AmtMode_ID, a.iBillType_ID, a.Out_Num, a.Head_No, a.OldIn_Price, "
                       "m.First_Price, m.Authorize_No from aAuditor a left outer join aMaterial m on m.Material_ID = a.Material_ID "
                       "where a.ComUnit_ID=? and a.InWare_No=?"),
        {unit, number});
    // The lots are keyed by trimmed List_No, the value the grid shows under 入库序号, so each grid
    // line finds its lot without relying on row order.
    QHash<QString, QVariantMap> byList;
    for (const QVariant& v : lots)
        byList.insert(shared::RecordText(v.toMap(), QStringLiteral("List_No")).trimmed(), v.toMap());
    // Columns are found by title, so their position may change but their titles may not. A missing
    // column gives -1 and is skipped below, while without the key column no line can be matched
    // and the function ends.
    const int listCol = inMemoColumn(grid, QStringLiteral("入库序号"));
    const int numCol = inMemoColumn(grid, QStringLiteral("数量"));
    const int priceCol = inMemoColumn(grid, QStringLiteral("单价"));
    const int oldNumCol = inMemoColumn(grid, QStringLiteral("修改前数量"));
    const int oldPriceCol = inMemoColumn(grid, QStringLiteral("修改前单价"));
    const int firstCol = inMemoColumn(grid, QStringLiteral("首批进价"));
    const int authCol = inMemoColumn(grid, QStringLiteral("批准文号"));
    if (listCol < 0)
        return;
    auto* store = qobject_cast<QWidget*>(form.control(QStringLiteral("eStorePos_ID")));
    // Row 0 holds the titles, so the lines start at 1.
    for (int r = 1; r < grid->rowCount(); ++r) {
        const QString listNo = GridCell(grid, listCol, r).trimmed();
        if (listNo.isEmpty())
            continue;
        const QVariantMap lot = byList.value(listNo);
        const auto text = [&lot](const char* f) { return shared::RecordText(lot, QString::fromLatin1(f)).trimmed(); };
        // Warehouse, payment mode and stock-in type belong to the whole document and are taken
        // from its first line.
        if (r == 1) {
            // A line saved without a warehouse has 0 there, which is shown as an empty box.
            form.setText(QStringLiteral("eStorePos_ID"), TMVarsFormat::ZeroToEmpty(text("StorePos_ID")));
            form.setText(QStringLiteral("eAmtMode_ID"), text("AmtMode_ID"));
            if (!text("iBillType_ID").isEmpty())
                form.setField("InMode", text("iBillType_ID"));
        }
        // Keeps the loaded quantity beside the editable one. This needs the lines already in the
        // grid, so the function must run after LoadLines.
        if (oldNumCol >= 0 && numCol >= 0)
            SetGridCell(grid, oldNumCol, r, GridCell(grid, numCol, r));
        // A Head_No starting with TJ marks a price-adjusted line, which shows OldIn_Price; other
        // lines copy the price just loaded.
        if (oldPriceCol >= 0 && priceCol >= 0)
            SetGridCell(grid, oldPriceCol, r,
                        text("Head_No").startsWith(QStringLiteral("TJ")) ? TMVarsFormat::FormatAmtPlain(text("OldIn_Price"))
                                                                         : GridCell(grid, priceCol, r));
        if (firstCol >= 0)
            SetGridCell(grid, firstCol, r, TMVarsFormat::FormatAmtPlain(text("First_Price")));
        if (authCol >= 0)
            SetGridCell(grid, authCol, r, text("Authorize_No"));
        // Stock already issued from the lot: the warehouse stays.
        if (store && store->isEnabled() && TMVarsFormat::SafeStrToFloat(text("Out_Num")) != 0)
            store->setEnabled(false);
    }
}

// Returns false as soon as the header, tax rate, lines or paid amount cannot be loaded, leaving
// the remaining steps undone. The controls set up to that point keep their new state.
bool fillInMemo(shared::OpenedWindow& form, const shared::ReopenSource& source, QChar mode)
{
    QWidget* w = form.widget();
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QString number = source.text(QStringLiteral("InWare_No"));
    // Set before the window's load methods are invoked, so that they run with it in place.
    form.setField("Reopened", true);
    form.setVisible(QStringLiteral("NChangeStore"), inMemoReopenYes(SysPara.MutiStoreIn));
    // Disabled for every mode first; setUpInMemoMode then enables it for 'E' alone.
    form.disable(QStringLiteral("NChangeStore"));
    form.enable(QStringLiteral("ePaper_No"));
    setUpInMemoMode(form, source, mode);

    // The paper the document took over.
    for (const auto& [field, label] : {std::pair{"Indent_No", "采购订单"}, std::pair{"Receipt_No", "供应商回执单"}}) {
        // The receipt comes second in the list, so when a row names both an order and a receipt,
        // the receipt's label and number are the ones that stay.
        const QString paper = source.text(QLatin1String(field));
        if (paper.isEmpty())
            continue;
        // The labels are narrow literals with Chinese text, hence fromUtf8, while the ASCII field
        // names can go through QLatin1String.
        form.setText(QStringLiteral("lPaper_No"), QString::fromUtf8(label));
        form.setText(QStringLiteral("ePaper_No"), paper);
        form.show(QStringLiteral("pPaper"));
        form.show(QStringLiteral("pPaperAudit"));
    }
    const QString outBase = source.text(QStringLiteral("HeadOutBase_No"));
    // Appended to the title, so it has to come after setUpInMemoMode, which replaces the title in
    // some modes.
    if (!outBase.isEmpty())
        w->setWindowTitle(w->windowTitle() + QStringLiteral("       注：此单据是供应商出库时自动生成的，供应商出库单号为：")
                          + outBase);
    fillInMemoAudit(form, source, mode);

    QVariantMap header;
    for (const char* field : {"In_Date", "InWare_No", "Supplier_Com", "SupplierCom_Name", "Invoice_No", "In_Name", "Chk_Man",
                              "Keep_Man", "Acc_Man", "Buy_Man", "sPay_EndDays", "ShouldPay_Date", "InRemark"})
        header.insert(QLatin1String(field), shared::RecordValue(source.row(), QLatin1String(field)));
    // A text box shows the payment date as a date.
    if (const QDate due = header.value(QStringLiteral("ShouldPay_Date")).toDate(); due.isValid())
        header.insert(QStringLiteral("ShouldPay_Date"), due.toString(QStringLiteral("yyyy-MM-dd")));
    // The call goes by name, so a renamed method or a changed parameter type shows up only at run
    // time, as false. DirectConnection runs it at once, and the steps below can rely on the header
    // being filled.
    if (!QMetaObject::invokeMethod(w, "LoadHeader", Qt::DirectConnection, Q_ARG(QVariantMap, header)))
        return false;
    // The supplier (and the warehouse with it) changes only on a plain document being modified.
    const bool supplierFree = outBase.isEmpty() && source.text(QStringLiteral("Head_No")).isEmpty() && mode == u'E';
    // This is the last place that enables these three; the later steps only disable them, for
    // issued stock, for the supplier of kOpeningSupplier or for a paper taken over. Moved further
    // down, it would undo those locks.
    for (const char* name : {"eSupplier_Com", "mSupplier_Com", "eStorePos_ID"})
        form.enable(QLatin1String(name), supplierFree);
    // isHidden tells whether the box itself was hidden, so unlike isVisible it also works while
    // the window is not yet on screen.
    if (auto* tax = qobject_cast<QComboBox*>(form.control(QStringLiteral("eTax_Rate"))); tax && !tax->isHidden()) {
        // The header has one rate for lines that may differ, so the average is shown: two lines
        // with 0.13 and 0.09 give 0.11.
        QString avg;
        if (!TMVarsSql::GetSqlValue(QStringLiteral("select avg(Tax_Rate) from aAuditor where ComUnit_ID = ? and InWare_No=?"),
                                    {unit, number}, avg))
            return false;
        tax->setCurrentText(TMVarsFormat::FormatNum(avg));
    }

    auto* grid = qobject_cast<QTableWidget*>(form.control(QStringLiteral("StringGrid1")));
    // A reopened document shows no stock on hand (hidden before the lines, which then read none).
    if (const int c = grid ? inMemoColumn(grid, QStringLiteral("已有库存")) : -1; c >= 0)
        grid->setColumnHidden(c, true);
    // Two things can go wrong: the method cannot be invoked, or it runs and reports false. Either
    // ends the filling.
    bool loaded = false;
    if (!QMetaObject::invokeMethod(w, "LoadLines", Qt::DirectConnection, Q_RETURN_ARG(bool, loaded),
                                   Q_ARG(QString, QStringLiteral("select * from V_aAuditor where ComUnit_ID = ? and InWare_No=?")),
                                   Q_ARG(QVariantList, QVariantList({unit, number})))
        || !loaded)
        return false;
    // The lot columns need the loaded lines, so this follows LoadLines.
    if (grid) {
        fillInMemoLots(form, grid, unit, number);
        if (const int c = inMemoColumn(grid, QStringLiteral("修改前单价")); c >= 0 && mode == u'C') {
            // The old price beside the new one.
            grid->setColumnHidden(c, false);
            grid->setColumnWidth(c, 90);
        }
    }
    // Called once header, lines and lot columns are in place. Its outcome is not looked at.
    QMetaObject::invokeMethod(w, "FinishLoad", Qt::DirectConnection);
    QString paid;
    // A paid amount that could not be read is not shown (and saved back) as 0.
    if (!TMVarsSql::GetSqlValue(QStringLiteral(" select sum(Real_Amt) from aAuditor where InWare_No=? and ComUnit_ID=? and aOrder_ID=1 "),
                                {number, unit}, paid))
        return false;
    form.setText(QStringLiteral("eReal_Amt"), TMVarsFormat::FormatAmtPlain(paid));
    // Keeps the date the document was opened with, taken from the edit that LoadHeader has filled.
    if (auto* date = qobject_cast<QDateEdit*>(form.control(QStringLiteral("eIn_Date"))))
        form.setField("LoadedInDate", date->date().toString(QStringLiteral("yyyy-MM-dd")));

    const bool notAdmin = CurOperator.Operator_ID != QLatin1String("ADMIN");
    // Applies in every mode, after the mode's own set-up.
    if (source.text(QStringLiteral("Supplier_Com")) == QLatin1String(kOpeningSupplier)) {
        for (const char* name : {"btnPrintIn", "btnQuickPrint", "eSupplier_ComBtn"})
            form.hide(QLatin1String(name));
        form.setReadOnly(QStringLiteral("eSupplier_Com"));
        form.disable(QStringLiteral("eSupplier_Com"));
        form.disable(QStringLiteral("mSupplier_Com"));
    }
    // Overrides mode 'F', which enabled the date earlier. ADMIN keeps it.
    if (inMemoReopenYes(SysPara.AccDefAmt) && notAdmin)
        form.disable(QStringLiteral("eIn_Date"));
    // Reads the box and not the row, so it covers whichever paper was filled in above. Such a
    // document keeps its supplier and warehouse even in mode 'E'.
    if (!form.text(QStringLiteral("ePaper_No")).trimmed().isEmpty())
        for (const char* name : {"eStorePos_ID", "eSupplier_Com", "mSupplier_Com"})
            form.disable(QLatin1String(name));
    // This right restricts: an operator who holds WA cannot change the stock-in date, while ADMIN
    // is exempt.
    if (notAdmin && TDBVarUnit::HasRight(QStringLiteral("WA")))
        form.disable(QStringLiteral("eIn_Date"));
    return true;
}

} // namespace

// Needs the row because the captions contain its document kind; the rest of the member is the same
// for each row.
shared::ReopenMember InMemoReopenMember(const shared::ReopenSource& source)
{
    const QString kind = source.text(QStringLiteral("iBillType_Name"));
    shared::ReopenMember m;
    m.formClass = QStringLiteral("TInMemo_F");
    m.keyField = QStringLiteral("InWare_No");
    m.modes = QStringLiteral("EVFC");
    m.ownDataModes = QStringLiteral("*");
    m.allowed = &inMemoAllowed;
    // This text and settledSql both take the unit first and the document number second; keep that
    // order when changing either.
    m.financeSql = QStringLiteral(" select sum(pReal_Amt) from aSupplierPay where ComUnit_ID=? and InListNo=? ");
    m.settledRight = QStringLiteral("Y0");
    // Gives what is still open on the document's first line: 500 due with 200 paid gives 300, and
    // a fully paid one gives 0. If nothing is due, no row comes back.
    m.settledSql = QStringLiteral("select Should_Amt-Real_Amt from aAuditor where aOrder_ID=1 and ComUnit_ID=? "
                                  "and Should_Amt>0 and InWare_No=? ");
    // The stock-in window tells audit, special items and price adjustment by its caption; each saves
    // as a modification.
    m.asModifyModes = QStringLiteral("VFC");
    m.hidden = QStringList{"btnAdd", "btnInsert", "btnDelete", "btnBill", "btnQry", "pOprHint", "NIndent", "NReceipt"};
    m.printButtons = QStringList{"btnPrintIn", "btnQuickPrint"};
    m.modifyCaption = QStringLiteral("修改") + kind;
    m.modifyEnabled = QStringList{"btnTax", "btnLoc", "btnHisPrice"};
    m.browseCaption = QStringLiteral("浏览") + kind;
    // The same title fillInMemoLots uses to match the lines, so both change together.
    m.lineKeyTitle = QStringLiteral("入库序号");
    m.remark = QStringLiteral("eInRemark");
    m.numberControl = QStringLiteral("eInWare_No");
    m.fill = &fillInMemo;
    m.size = shared::ReopenMember::Size::ScreenWidth;
    return m;
}

// The member is built anew for each call, as its captions depend on the row.
void ReopenInMemo(const shared::ReopenSource& source, QChar mode) { shared::Reopen(InMemoReopenMember(source), source, mode); }

void ReopenInMemo(TDataGrid* query, QChar mode) { ReopenInMemo(shared::ReopenSource::fromGrid(query), mode); }

} // namespace purchasing
