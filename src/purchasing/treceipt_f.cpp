/*
 * Lets the user enter a supplier's receipt, by hand or filled from a purchase order. The supplier
 * paper base does the general work of entry, and this class adds the order button, the panel that
 * names the order and the copying of its lines. PresetNew starts a receipt without an order,
 * btnGetInDentClick may attach one, and Draft hands its number on with the rest of the paper. The
 * order chooser answers through the globals CodeResult and TDBVarUnit::AutoInFlag, which must be
 * reset before it opens.
 */
#include "purchasing/treceipt_f.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QToolButton>

#include "core/coderesult.h"
#include "core/companyinfor.h"
#include "core/formlook.h"
#include "core/formregistry.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "purchasing/papersave.h"
#include "purchasing/reopenindent.h"
#include "purchasing/tindentqry_f.h"
#include "shared/launchers/querylauncher.h"

namespace purchasing {

using shared::LineRole;

namespace {

// More than a caption: Draft and ePaper_NoBtnClick compare the label's text with it to decide
// whether the number beside it is an order.
const QString kOrderWord = QStringLiteral("采购订单");

// Gives the shared supplier paper form the names and captions it wears as a receipt. It runs while
// the base is being constructed, so SysPara must already hold the goods word.
SupplierPaperNames receiptNames()
{
    SupplierPaperNames n;
    n.number = "eReceipt_No";
    n.numberCaption = QStringLiteral("回执单号");
    n.date = "eReceipt_Date";
    n.state = "eReceipt_State";
    n.numCaption = QStringLiteral("供货数量");
    n.nameCaption = SysPara.GoodsTitle + QStringLiteral("名称");
    n.amtCaption = QStringLiteral("  金额  ");
    n.stockColumn = false;
    n.paperWord = QStringLiteral("回执单");
    n.storesWord = QStringLiteral("回执单");
    return n;
}

shared::DocEntryDeclaration receiptDeclaration()
{
    shared::DocEntryDeclaration d{QStringLiteral("TReceipt_F"), QStringLiteral("Receipt_F"), QStringLiteral("Receipt"),
                                  QString()};
    d.copyPreviousLine = false;
    d.remainPicker = false;
    d.pasteItem = false;
    d.enterPicksGoods = true;
    return d;
}

// One row of a statement as field -> value, under the names the caller spells.
QVariantMap receiptRow(const QString& sql, const QVariantList& values, const QStringList& fields)
{
    // An empty map stands both for a statement that failed and for one that found nothing, and the
    // caller tests just that. Later rows are ignored. Qt finds fields without regard to case, so
    // the keys can follow the spelling the receiver expects even where the statement spells them
    // differently.
    QSqlQuery q(TMVarsSql::Connection());
    QVariantMap row;
    if (TMVarsSql::OpenSql(q, sql, values) && q.next())
        for (const QString& f : fields)
            row.insert(f, q.value(f));
    q.finish();
    return row;
}

} // namespace

TReceipt_F::TReceipt_F(QWidget* parent)
    : TSupplierPaperForm(receiptDeclaration(), ReceiptTable(), ReceivePaper::Receipt, receiptNames(), parent)
{
    // These are second names for editors the base has made, not new widgets. A change through
    // either name shows in both.
    eReceipt_No = eNumber;
    eReceipt_Date = eDocDate;
    eReceipt_State = eState;

    btnGetInDent = new QPushButton(QStringLiteral("采购订单&J"), Panel1);
    btnGetInDent->setObjectName(QStringLiteral("btnGetInDent"));
    btnGetInDent->setFocusPolicy(Qt::TabFocus);
    SetControlTag(btnGetInDent, -1);
    // The cast is not checked at run time, so it relies on the base giving Panel1 a horizontal box
    // layout. The button is placed directly after btnQry.
    auto* bar = static_cast<QHBoxLayout*>(Panel1->layout());
    bar->insertWidget(bar->indexOf(btnQry) + 1, btnGetInDent);

    pPaperAudit = new QWidget(pHead);
    pPaperAudit->setObjectName(QStringLiteral("pPaperAudit"));
    auto* audit = new QHBoxLayout(pPaperAudit);
    audit->setContentsMargins(0, 0, 0, 0);
    // The order row is a panel inside a panel. Both must be made visible to show it, since a child
    // of a hidden widget stays hidden.
    pPaper = new QWidget(pPaperAudit);
    pPaper->setObjectName(QStringLiteral("pPaper"));
    auto* paper = new QHBoxLayout(pPaper);
    paper->setContentsMargins(0, 0, 0, 0);
    lPaper_No = new QLabel(kOrderWord, pPaper);
    lPaper_No->setObjectName(QStringLiteral("lPaper_No"));
    ePaper_No = new QLineEdit(pPaper);
    ePaper_No->setObjectName(QStringLiteral("ePaper_No"));
    // The number can be set by the program but not typed, so it comes from an order that was
    // really chosen.
    ePaper_No->setReadOnly(true);
    auto* paperBtn = new QToolButton(pPaper);
    paperBtn->setObjectName(QStringLiteral("ePaper_NoBtn"));
    paperBtn->setText(QStringLiteral("…"));
    paperBtn->setToolTip(QStringLiteral("点击浏览采购订单详情"));
    SetControlTag(paperBtn, -1);
    paper->addWidget(lPaper_No);
    paper->addWidget(ePaper_No);
    paper->addWidget(paperBtn);
    audit->addWidget(pPaper);
    // The row index is taken from the grid's current row count, which puts the panel below the
    // head fields the base has laid out.
    headGrid()->addWidget(pPaperAudit, headGrid()->rowCount(), 0, 1, 3);

    if (auto* copy = findChild<QAction*>(QStringLiteral("NCopyToBoard")))
        copy->setText(QStringLiteral("复制到剪贴板"));
    connect(btnGetInDent, &QPushButton::clicked, this, &TReceipt_F::btnGetInDentClick);
    connect(paperBtn, &QToolButton::clicked, this, &TReceipt_F::ePaper_NoBtnClick);
    // Connected after the base's cancel: only a cancel that went through leaves the window idle.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (Mode == u'0') {
            hidePaper();
            btnGetInDent->setEnabled(false);
        }
    });
    FormCreate();
    // The window opens idle: no order is shown and none can be fetched until PresetNew begins a
    // receipt.
    hidePaper();
    btnGetInDent->setEnabled(false);
}

// Clearing the number matters as much as hiding it. The label keeps its text, so Draft would
// otherwise go on reporting the old order.
void TReceipt_F::hidePaper()
{
    pPaper->setVisible(false);
    pPaperAudit->setVisible(false);
    ePaper_No->clear();
}

// Proposes the next number for LogDateValue and the company's prefix for its own number. Dropping
// the order panel keeps a new receipt from inheriting the order of the one before, and only then
// does the order button become usable.
void TReceipt_F::PresetNew()
{
    QString no;
    TMVarsSql::GetSqlValue(TDBVarNumbering::NewReceiptNoSql(TMVarsFormat::LogDateValue), no);
    eReceipt_No->setText(no.trimmed());
    eSelf_No->setText(CompanyInfor.InDentPre);
    hidePaper();
    btnGetInDent->setEnabled(true);
}

// Adds the order number to what the base has gathered. After hidePaper the field is empty, and so
// is the order number of a receipt entered by hand.
PaperDraft TReceipt_F::Draft() const
{
    PaperDraft d = TSupplierPaperForm::Draft();
    if (lPaper_No->text() == kOrderWord)
        d.orderNo = ePaper_No->text().trimmed();
    return d;
}

void TReceipt_F::btnGetInDentClick()
{
    // Tested here as well as on the widget, because the method is public to other callers and
    // could run while no receipt is being entered.
    if (!btnGetInDent->isEnabled() || !TDBVarUnit::HasRight(QStringLiteral("CM")))
        return;
    // The chooser's answer is expected in element 0. The list needs at least one element before it
    // can be cleared by index, and the old answer and flag must go, or closing the chooser without
    // a choice would bring in the previous order again.
    if (CodeResult.crFields.isEmpty())
        CodeResult.crFields.append(QString());
    CodeResult.crFields[0].clear();
    TDBVarUnit::AutoInFlag = false;
    auto* chooser = new TInDentQry_F(nullptr);
    // The window is deleted by hand after the modal run. If it also deleted itself on closing,
    // that delete would hit a window already gone.
    chooser->setAttribute(Qt::WA_DeleteOnClose, false);
    chooser->setWindowTitle(QStringLiteral("订货单查询"));
    chooser->btnGetInfor->setVisible(true);
    chooser->btnAutoIn->setVisible(false);
    FormRegistry::runModal(chooser);
    delete chooser;
    TDBVarOpLog::SetFuncCaption(windowTitle());

    // Two signs are needed to go on, the flag and a number. Anything else counts as no choice and
    // leaves the entry untouched.
    const QString number = CodeResult.crFields.value(0).trimmed();
    if (!TDBVarUnit::AutoInFlag || number.isEmpty())
        return;
    const QString unit = TDBVarUnit::CurComUnit_ID;
    QSqlQuery q(TMVarsSql::Connection());
    const bool open = TMVarsSql::OpenSql(q, QStringLiteral("select * from V_aInDent where ComUnit_ID = ? and InDent_No=? order by List_No"),
                                         {unit, number});
    // The records are copied out first, so the query is finished before the next statement runs
    // and the number of lines is known when the grid is sized.
    QList<QSqlRecord> lines;
    while (open && q.next())
        lines.append(q.record());
    q.finish();
    // A tax rate that could not be read brings nothing in, as the lines would not.
    QString tax;
    // The head has room for one rate, so it gets the average over the order's lines: rates of 13
    // and 17 show as 15, while each line keeps its own rate in its cell.
    if (open && !lines.isEmpty()
        && !TMVarsSql::GetSqlValue(QStringLiteral("select avg(Tax_Rate) from aInDent where ComUnit_ID = ? and InDent_No=?"),
                                   {unit, number}, tax))
        return;
    // From here the typed lines are being replaced. The returns above leave them as they were.
    TMVarsGrid::ClearGridRows(StringGrid1, 16);
    if (!open)
        return;
    if (!lines.isEmpty()) {
        // Row 0 holds the headings, so three order lines need four grid rows, and line i goes into
        // row i + 1.
        StringGrid1->setRowCount(lines.size() + 1);
        btnInsert->setEnabled(true);
        btnDelete->setEnabled(true);
        // The head values repeat on the order's lines in this view, so the first line is enough to
        // fill the head.
        const QSqlRecord& h = lines.first();
        const auto text = [](const QSqlRecord& r, const char* f) { return r.value(QString::fromLatin1(f)).toString().trimmed(); };
        ePaper_No->setText(text(h, "Indent_No"));
        eSupplierCom_ID->setText(text(h, "SupplierCom_ID"));
        if (SysPara.SysModel == 1)
            mSupplier_Com->setText(text(h, "SupplierCom_Name"));
        eHandle_Man->setText(h.value(QStringLiteral("Handle_Man")).toString());
        if (SysPara.HandleManIsOpr == QLatin1String("Y"))
            eHandle_Man->setEnabled(false);
        eDeliver_Date->setDate(h.value(QStringLiteral("Deliver_Date")).toDate());
        eDeliver_Addr->setText(h.value(QStringLiteral("Deliver_Addr")).toString());
        eTax_Rate->setCurrentText(TMVarsFormat::FormatNum(tax));
        for (int i = 0; i < lines.size(); ++i) {
            const QSqlRecord& l = lines[i];
            const int row = i + 1;
            setCell(LineRole::GoodsId, row, text(l, "Material_ID"));
            setCell(LineRole::GoodsName, row, text(l, "Material_Name"));
            setCell(LineRole::Unit, row, text(l, "MaterialUnit_Name"));
            setCell(LineRole::Pattern, row, text(l, "Material_Pattern"));
            setCell(LineRole::StoreId, row, text(l, "StorePos_ID"));
            setCell(LineRole::StoreName, row, text(l, "StorePos_Name"));
            setCell(LineRole::RowRemark, row, text(l, "Row_Remark"));
            // The ordered quantity, not what is still to come.
            setCell(LineRole::Num, row, TMVarsFormat::FormatNum(text(l, "In_Num")));
            setCell(LineRole::TaxRate, row, TMVarsFormat::FormatNumNoZero(text(l, "Tax_Rate")));
            setCell(LineRole::UnitPrice, row, TMVarsFormat::FormatAmtPlain(text(l, "Unit_Price")));
        }
        // Numbered once, after all rows are filled.
        TMVarsGrid::NumberGridRows(StringGrid1);
    }
    // The label, not just the field, marks the number as an order for Draft and the browse button.
    // The totals are worked out after that, from cells that are complete, before OK is enabled.
    lPaper_No->setText(kOrderWord);
    pPaper->setVisible(true);
    pPaperAudit->setVisible(true);
    RecalcTotals();
    btnOK->setEnabled(true);
}

void TReceipt_F::ePaper_NoBtnClick()
{
    const QString number = ePaper_No->text().trimmed();
    if (number.isEmpty() || lPaper_No->text() != kOrderWord || !TDBVarUnit::HasRight(QStringLiteral("BR")))
        return;
    // The view gives one row per order line, and receiptRow takes the first, which carries the
    // head values. If nothing is read, the map is empty and no window opens.
    const QVariantMap row = receiptRow(
        QStringLiteral("select * from V_aIndent where ComUnit_ID = ? and Indent_No=?"), {TDBVarUnit::CurComUnit_ID, number},
        {QStringLiteral("InDent_No"), QStringLiteral("InDent_State"), QStringLiteral("Deliver_Date"),
         QStringLiteral("Deliver_Addr"), QStringLiteral("InDent_Date"), QStringLiteral("Self_No"),
         QStringLiteral("SupplierCom_ID"), QStringLiteral("SupplierCom_Name"), QStringLiteral("Handle_Man"),
         QStringLiteral("Remark"), QStringLiteral("Input_Man")});
    if (!row.isEmpty())
        purchasing::ReopenInDent(shared::ReopenSource::fromRow(row), QLatin1Char('0'));
    TDBVarOpLog::SetFuncCaption(windowTitle());
}

void TReceipt_F::OpenDocumentQuery() { shared::OpenReceiptQry(); }

void TReceipt_F::OpenLineQuery() { shared::OpenReceiptMemoQry(); }

// The right is checked before the window is built, so a refusal creates nothing. The order button
// is handed over together with the add and bill buttons.
void RunNewReceipt()
{
    if (!TDBVarUnit::HasRight(QStringLiteral("VL")))
        return;
    auto* receipt = new TReceipt_F(nullptr);
    RunNewPaper(receipt, QStringLiteral("新建回执单"), {receipt->btnAdd, receipt->btnBill, receipt->btnGetInDent});
}

} // namespace purchasing
