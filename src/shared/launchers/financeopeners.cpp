/*
 * Opens the finance windows, invoice dialogs and tool windows from rows declared under an opener's
 * name. A public opener passes its name on, the matching row supplies right, caption, form class
 * and control names, and a name without a row ends in a message instead of a window. Payment entry
 * and the income and expense queries go through OpenQueryForm, which calls back while the window
 * is being made; the invoice, points and parameter dialogs are made, filled and run modally here.
 * The calculators stay open beside the other windows and are tracked in toolWindows and
 * TMVarsForms::OpenForms. The rows must be declared before an opener is called.
 */
#include "shared/launchers/financeopeners.h"

#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTableWidget>
#include <QWidget>

#include "core/globals.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/admin.h"
#include "core/hooks/finance.h"
#include "core/hooks/shared.h"
#include "core/linegrid.h"
#include "core/placeholderform.h"
#include "core/tdbvar_unit.h"
#include "core/shell.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "shared/declarations.h"
#include "shared/launchers/openedwindow.h"
#include "shared/launchers/querylauncher.h"
#include "shared/query/tqueryform.h"

namespace shared {

namespace {

// The window's main query opened with its base text, the unit and the condition: a query window
// of the family runs it on its grid (with ownRecords, under the operator's own-records
// restrictions too), a stand-in records it.
void openWithTerm(QWidget* window, const SqlTerm& term, bool ownRecords = false)
{
    if (auto* form = qobject_cast<TQueryForm*>(window)) {
        // Works on a copy of the base text, so a second call starts again from the plain base and
        // does not pile one condition on another.
        SqlTerm s = form->baseSql();
        s += term;
        if (ownRecords)
            s += form->OwnRecordsFilters();
        form->query()->open(s.sql, s.values);
        return;
    }
    QStringList values;
    for (const QVariant& v : term.values)
        values << v.toString();
    OpenedWindow(window).call("OpenQuery", {term.sql, values.join(QLatin1Char('|'))});
}

// Built anew on each call, so it carries the unit that is current at that moment. The spaces at
// both ends let it be appended to other SQL text.
SqlTerm unitTerm() { return {QStringLiteral(" and ComUnit_ID=? "), {TDBVarUnit::CurComUnit_ID}}; }

// ---- payment entry ----

void openPaymentEntry(const char* name, QWidget* caller)
{
    const PaymentEntryOpen* row = Declarations<PaymentEntryOpen>::find(QString::fromLatin1(name));
    if (!row) {
        ShowLauncherMissing(QString::fromLatin1(name));
        return;
    }
    QueryLaunch launch;
    launch.key = row->key;
    launch.right = row->right;
    launch.caption = row->caption;
    launch.formClass = row->formClass;
    launch.grids.clear();
    bool created = false;
    // The callback holds references to local variables, so it may run only while OpenQueryForm is
    // at work. It acts at the Created stage alone: a window that was open already does not get
    // btnAdd pressed again, which would start another entry.
    launch.extras = [&](QWidget* w, LaunchStage stage) {
        if (stage != LaunchStage::Created)
            return;
        created = true;
        OpenedWindow(w).press(QStringLiteral("btnAdd"), row->newCaption);
    };
    QWidget* w = OpenQueryForm(launch, caller);
    // The focus moves to the partner box only for a window made by this call. An open window keeps
    // the focus where the operator left it, and a null result from OpenQueryForm is skipped.
    if (w && created)
        TMVarsForms::FocusControl(OpenedWindow(w).widgetControl(row->partnerBox), true, false);
}

// ---- the income and expense queries ----

void openPayQuery(const char* name, const SqlTerm& condition, QWidget* caller)
{
    const PayQueryOpen* row = Declarations<PayQueryOpen>::find(QString::fromLatin1(name));
    if (!row) {
        ShowLauncherMissing(QString::fromLatin1(name));
        return;
    }
    const PayQueryKind kind = row->kind;
    QueryLaunch launch;
    launch.key = row->key;
    launch.right = row->right;
    launch.caption = row->caption;
    launch.formClass = row->formClass;
    launch.columnVisibility = row->columnVisibility;
    // The unit comes first and the caller's condition second, so the bound values stand in that
    // order too. A condition cannot replace the unit restriction, only narrow it.
    SqlTerm term = unitTerm();
    term += condition;
    // A condition of blanks counts as none: the window then opens without a query from here,
    // although term still holds the unit part.
    const bool hasCondition = !condition.sql.trimmed().isEmpty();
    launch.extras = [&](QWidget* w, LaunchStage stage) {
        if (stage != LaunchStage::Created)
            return;
        OpenedWindow ow(w);
        ow.setField("OpenMode", kind == PayQueryKind::Other ? QStringLiteral("B") : QStringLiteral("A"));
        // Link is left out here because it is queried after OpenQueryForm returns; otherwise a new
        // Link window would run its query twice.
        if (hasCondition && kind != PayQueryKind::Link)
            openWithTerm(w, term, true);
        for (const QString& control : row->hidden)
            ow.hide(control);
    };
    QWidget* w = OpenQueryForm(launch, caller);
    // A link window shows the caller's current payment each time.
    if (w && hasCondition && kind == PayQueryKind::Link)
        openWithTerm(w, term, true);
}

// ---- invoice dialogs ----

using InvoiceDialog = InvoiceDialogOpen;

// The titles by column, 0 to 9, column 0 being the untitled row number. With the money word 回款
// column 5 becomes 回款日期, column 7 回款金额 and column 8 未回款金额; only the first character goes into the
// date title because 款日期 is fixed. The column numbers that openInvoice fills must follow this
// order.
QStringList invoiceTitles(const InvoiceDialog& d)
{
    const QString money = d.moneyWord;
    return {QString(), QStringLiteral("开票日期"), QStringLiteral("开票数量"), QStringLiteral("发票号"),
            QStringLiteral("开票人"), money.left(1) + QStringLiteral("款日期"), QStringLiteral("备注"),
            money + QStringLiteral("金额"), QStringLiteral("未") + money + QStringLiteral("金额"), QStringLiteral("开票类型")};
}

// Barred clients may only see their invoices; true when the dialog may still take rows.
bool clientMayInvoice(const QString& docNo)
{
    // The client is not passed in but read from the document, within the current unit. Only a
    // Un_Invoice of "Y", blanks trimmed, bars the client; other values leave the dialog open for
    // new rows.
    QString client;
    TMVarsSql::GetSqlValue(QStringLiteral("select ") + SQLLang.TopWord
                               + QStringLiteral(" 1 Client_ID2 from aOutMemo where OutBase_No=? and ComUnit_ID=? "),
                           {docNo, TDBVarUnit::CurComUnit_ID}, client);
    const QVariantMap c = ReadRecord(QStringLiteral("select Client_Name,Un_Invoice from aClient where Client_ID=? and ComUnit_ID=? "),
                                     {client, TDBVarUnit::CurComUnit_ID});
    if (RecordText(c, QStringLiteral("Un_Invoice")).trimmed() != QLatin1String("Y"))
        return true;
    TMVarsMsg::ShowWarning(RecordText(c, QStringLiteral("Client_Name")) + QLatin1Char('[') + client
                           + QStringLiteral("] 已被禁止开发票，只能浏览开票信息！"));
    return false;
}

// A missing or unreadable date gives an empty text, so the grid cell stays blank.
QString dateText(const QVariant& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? TMVarsFormat::DateToText(d) : QString();
}

// Checks the right and the line's keys, makes the dialog, fills its header from lineSql and its
// grid from rowsSql, then runs it modally. The checks come before the window is made, so a refusal
// leaves nothing to free. The row d supplies the control names and SQL that differ between the
// sales and the purchase side.
void openInvoice(const InvoiceDialog& d, const QString& caption, const QString& goodsId, const QString& key,
                 const QString& docNo, const QString& unitPrice, bool editable)
{
    if (!TDBVarUnit::HasRight(d.right))
        return;
    if (goodsId.trimmed().isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("请选择") + SysPara.GoodsTitle + QStringLiteral("已存在的行！"));
        return;
    }
    if (key.trimmed().isEmpty()) {
        TMVarsMsg::ShowWarning(QStringLiteral("请选择已保存过的行！"));
        return;
    }
    if (docNo.trimmed().isEmpty()) {
        TMVarsMsg::ShowWarning(d.emptyDocText);
        return;
    }
    // The key must be a number because it is bound as one in both queries. A key with other text
    // ends the call without a message.
    qlonglong lineKey = 0;
    if (!NumericKey(key, lineKey))
        return;

    TMVarsForms::NewFormTitle = caption;
    OpenedWindow w = OpenedWindow::create(d.formClass, QString(), shell()->hostWindow());
    w.widget()->setWindowTitle(caption);
    // The client is looked up only when the caller allows editing, so a dialog that is read-only
    // anyway shows no warning about a barred client. A barred client turns the dialog read-only
    // but does not keep it from opening.
    bool canEdit = editable;
    if (canEdit && d.checkClient)
        canEdit = clientMayInvoice(docNo);
    w.setField("CanEdit", canEdit);
    w.setText(d.docBox, docNo);
    w.setText(QStringLiteral("eMaterial_ID"), goodsId);
    w.setText(d.keyBox, key.trimmed());
    w.setText(d.priceBox, unitPrice);

    // Both lineSql and rowsSql are run with these three values, so a declared row must have its
    // placeholders in the order line key, document number, unit.
    const QVariantList keys{lineKey, docNo, TDBVarUnit::CurComUnit_ID};
    QStringList titles = invoiceTitles(d);
    const QVariantMap line = ReadRecord(d.lineSql, keys);
    QString kind = RecordText(line, d.kindField);
    // A line without a kind is treated as kind "1", both for BillType and for the comparison with
    // returnKind.
    if (kind.isEmpty())
        kind = QStringLiteral("1");
    w.setField("BillType", kind);
    const QString kindLabel = d.kindLabel;
    // A return line uses the same dialog with other wording: the labels speak of returned goods
    // and invoices, the kind label turns blue, and title 2 is changed in the local list for the
    // grid below.
    if (kind == d.returnKind) {
        if (QWidget* label = w.widgetControl(kindLabel))
            label->setStyleSheet(QStringLiteral("color: blue;"));
        w.setText(d.docLabel, QStringLiteral("退货单号"));
        w.setText(d.numLabel, QStringLiteral("退货数量"));
        w.setText(QStringLiteral("lSumNum"), QStringLiteral("退票总数"));
        w.setText(QStringLiteral("lSumUnNum"), QStringLiteral("未退票总数"));
        titles[2] = QStringLiteral("退票数量");
    }
    w.setText(QStringLiteral("eInvoiceState"), RecordText(line, QStringLiteral("InvoiceState")));
    w.setText(kindLabel, RecordText(line, d.kindNameField) + QStringLiteral("开票"));
    w.setText(QStringLiteral("eMaterial_Name"), RecordText(line, QStringLiteral("Material_Name")));
    w.setText(QStringLiteral("eMaterial_Pattern"), RecordText(line, QStringLiteral("Material_Pattern")));
    // The unformatted quantity is kept for the product, since the text from FormatNum is meant for
    // display. A quantity of 12 at a unit price of 2.5 gives the amount 30.
    const QString num = RecordText(line, d.numField);
    w.setText(d.numBox, TMVarsFormat::FormatNum(num));
    w.setText(d.amountBox,
              TMVarsFormat::FormatAmtPlain(TMVarsFormat::SafeStrToFloat(num) * TMVarsFormat::SafeStrToFloat(unitPrice)));

    // The grid is made with the usual titles and two rows, the title row and one blank row. Cell 2
    // of the title row is then written from the local list, which holds the return wording if the
    // line is a return.
    QTableWidget* grid = w.lineGrid(QStringLiteral("StringGrid1"), invoiceTitles(d), 2);
    if (grid) {
        SetGridCell(grid, 2, 0, titles[2]);
        const QVariantList rows = ReadRecords(d.rowsSql, keys);
        const int n = int(rows.size());
        // With 3 saved invoices the grid has 5 rows: the titles in row 0, the invoices in rows 1
        // to 3 and the blank one in row 4. Without invoices the two rows it was made with already
        // suffice.
        if (n > 0)
            grid->setRowCount(n + 2);  // a free row for a new invoice
        for (int i = 0; i < n; ++i) {
            const QVariantMap r = rows[i].toMap();
            const int row = i + 1;
            SetGridCell(grid, 0, row, QString::number(row));
            SetGridCell(grid, 1, row, dateText(RecordValue(r, QStringLiteral("InVoice_Date"))));
            SetGridCell(grid, 2, row, TMVarsFormat::FormatNum(RecordText(r, QStringLiteral("InVoice_Num"))));
            SetGridCell(grid, 3, row, RecordText(r, QStringLiteral("Sale_InVoiceNo")));
            SetGridCell(grid, 4, row, RecordText(r, QStringLiteral("InVoice_Man")));
            SetGridCell(grid, 5, row, RecordText(r, QStringLiteral("Back_AmtDates")));
            SetGridCell(grid, 6, row, RecordText(r, QStringLiteral("Remark")));
            SetGridCell(grid, 9, row, RecordText(r, QStringLiteral("InVoice_Type")));
        }
        // Read-only: the buttons for changes are hidden, the cancel button becomes a return button
        // and the free row goes, so 3 invoices leave 4 rows.
        if (!canEdit) {
            grid->setCurrentCell(qMax(0, grid->currentRow()), 0);
            w.hide(QStringLiteral("pBtn"));
            w.hide(QStringLiteral("btnOK"));
            w.setText(QStringLiteral("btnCancel"), QStringLiteral("返回&C"));
            grid->setProperty("TabOrder", 3);
            grid->setProperty("FixedCols", 0);
            grid->setRowCount(n + 1);
        }
        // Selects the last saved invoice, which is in row n because row 0 holds the titles.
        // RecalcTotals is called after the cells are filled, as it can only work from what is
        // there.
        if (n > 0) {
            grid->setCurrentCell(n, qMax(0, grid->currentColumn()));
            w.call("RecalcTotals");
        }
        // A read-only dialog without invoices was just cut to the title row; it gets one blank row
        // back.
        if (grid->rowCount() == 1)
            grid->setRowCount(2);
    }
    w.widget()->resize(LauncherScreenWidth(), w.widget()->height());
    w.execAndFree();
}

// ---- calculators ----

QHash<QString, QPointer<QWidget>>& toolWindows()
{
    static QHash<QString, QPointer<QWidget>> windows;
    return windows;
}

// The tool window of the key, made on the first call; nullptr when it is open already.
QWidget* toolWindow(const QString& key, const QString& formClass, Qt::WindowFlags icons, bool& created)
{
    QPointer<QWidget>& window = toolWindows()[key];
    created = false;
    // An open window is handed back as it is, with created still false, so that callers do their
    // first-time setup once. Both the pointer and the key in OpenForms must be there for it to
    // count as open.
    if (window && TMVarsForms::OpenForms.contains(key))
        return window;
    // The old window must go before the new key is appended: its destroyed handler removes the
    // same key from OpenForms and would otherwise strike out the new window's entry. Deleting a
    // null pointer does nothing.
    delete window.data();
    TMVarsForms::RemoveOpenForm(key);
    OpenedWindow w = OpenedWindow::create(formClass, key, shell()->hostWindow());
    window = w.widget();
    // Qt hides a widget when its window flags change, so they are set here, before frontTool shows
    // it.
    window->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | icons);
    window->setAttribute(Qt::WA_DeleteOnClose);
    TMVarsForms::SetupFormLook(window);
    TMVarsForms::OpenForms.append(key);
    // Keeps OpenForms in step when the operator closes the window, which WA_DeleteOnClose turns
    // into a deletion. The key is captured by value since the handler runs long after this call,
    // and the list is touched only while MVars is set.
    QObject::connect(window, &QObject::destroyed, [key] {
        if (MVars)
            TMVarsForms::RemoveOpenForm(key);
    });
    created = true;
    return window;
}

// Clears both the minimized and the maximized state, so a window called again comes back at its
// normal size, in front and active.
void frontTool(QWidget* window)
{
    window->show();
    window->setWindowState(window->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    window->raise();
    window->activateWindow();
}

// Returns null after telling the operator that the opener has no row; callers must test the result
// and leave quietly.
const OpenerWindow* openerWindow(const char* name)
{
    const OpenerWindow* row = Declarations<OpenerWindow>::find(QString::fromLatin1(name));
    if (!row)
        ShowLauncherMissing(QString::fromLatin1(name));
    return row;
}

void openInvoiceNamed(const char* name, const QString& caption, const QString& goodsId, const QString& key,
                      const QString& docNo, const QString& unitPrice, bool editable)
{
    if (const InvoiceDialog* d = Declarations<InvoiceDialog>::find(QString::fromLatin1(name)))
        openInvoice(*d, caption, goodsId, key, docNo, unitPrice, editable);
    else
        ShowLauncherMissing(QString::fromLatin1(name), caption);
}

// The rows of the finance windows not built yet (the points query); their library takes them over.
void declarePendingOpeners()
{
    DeclareOpenerWindow(QStringLiteral("ShowClientScore"),
                        {QString(), "FA", QStringLiteral("客户积分查询"), "TQryScore_F", {}, {"ApplyColumnVisibility", "OpenQuery"}});
}

// Shared's own tool windows.
void declareToolOpeners()
{
    // The key serves as the entry in toolWindows and in OpenForms, and its spelling has to stay
    // the same in both. The right is empty because ShowCalculator and ShowTaxFeeCal check none.
    DeclareOpenerWindow(QStringLiteral("ShowCalculator"),
                        {"Caculator_F", QString(), QString(), "TCaculator_F", {"eFigure", "eInput"}, {}});
    DeclareOpenerWindow(QStringLiteral("ShowTaxFeeCal"), {"TaxFeeCal_F", QString(), QString(), "TTaxFeeCal_F", {}, {}});
}

} // namespace

void DeclarePaymentEntry(const QString& name, const PaymentEntryOpen& row)
{
    Declarations<PaymentEntryOpen>::declare(name, row);
}

void DeclarePayQuery(const QString& name, const PayQueryOpen& row) { Declarations<PayQueryOpen>::declare(name, row); }

void DeclareInvoiceDialog(const QString& name, const InvoiceDialogOpen& row)
{
    Declarations<InvoiceDialogOpen>::declare(name, row);
}

void DeclareOpenerWindow(const QString& name, const OpenerWindow& row) { Declarations<OpenerWindow>::declare(name, row); }

// Collects from the four kinds of rows what the openers look for on each window. The fixed names
// repeat those written in the opener functions, so a control, property or method added to
// openInvoice, for example, has to be added here too.
QList<OpenerNames> FinanceOpenerNames()
{
    QList<OpenerNames> rows;
    for (const auto& [name, r] : Declarations<PaymentEntryOpen>::all())
        rows.append({name, r.formClass, {QStringLiteral("btnAdd"), r.partnerBox}, {}, {}});
    for (const auto& [name, r] : Declarations<PayQueryOpen>::all())
        rows.append({name, r.formClass, r.hidden, {QStringLiteral("OpenMode")},
                     {QStringLiteral("OpenQuery"), QStringLiteral("ApplyColumnVisibility")}});
    for (const auto& [name, d] : Declarations<InvoiceDialogOpen>::all())
        rows.append({name, d.formClass,
                     {d.docBox, d.keyBox, d.priceBox, d.kindLabel, d.docLabel, d.numLabel, d.numBox, d.amountBox,
                      QStringLiteral("eMaterial_ID"), QStringLiteral("eInvoiceState"), QStringLiteral("eMaterial_Name"),
                      QStringLiteral("eMaterial_Pattern"), QStringLiteral("lSumNum"), QStringLiteral("lSumUnNum"),
                      QStringLiteral("StringGrid1"), QStringLiteral("pBtn"), QStringLiteral("btnOK"),
                      QStringLiteral("btnCancel")},
                     {QStringLiteral("CanEdit"), QStringLiteral("BillType")},
                     {QStringLiteral("RecalcTotals")}});
    for (const auto& [name, r] : Declarations<OpenerWindow>::all())
        rows.append({name, r.formClass, r.controls, {}, r.methods});
    return rows;
}

void OpenSupplyIn(QWidget* caller) { openPaymentEntry("OpenSupplyIn", caller); }

void OpenGoAmt(QWidget* caller) { openPaymentEntry("OpenGoAmt", caller); }

void OpenQrySupplierGetOther(const SqlTerm& condition, QWidget* caller)
{
    openPayQuery("OpenQrySupplierGetOther", condition, caller);
}

void OpenQrySupplierPayOther(const SqlTerm& condition, QWidget* caller)
{
    openPayQuery("OpenQrySupplierPayOther", condition, caller);
}

void OpenQrySupplierGetMemo(const SqlTerm& condition, QWidget* caller)
{
    openPayQuery("OpenQrySupplierGetMemo", condition, caller);
}

void OpenQrySupplierPayMemo(const SqlTerm& condition, QWidget* caller)
{
    openPayQuery("OpenQrySupplierPayMemo", condition, caller);
}

void OpenQrySupplierGetLink(const SqlTerm& condition, QWidget* caller)
{
    openPayQuery("OpenQrySupplierGetLink", condition, caller);
}

void OpenQrySupplierPayLink(const SqlTerm& condition, QWidget* caller)
{
    openPayQuery("OpenQrySupplierPayLink", condition, caller);
}

void OpenSaleInvoice(const QString& caption, const QString& goodsId, const QString& orderId, const QString& outBaseNo,
                     const QString& unitPrice, bool editable)
{
    openInvoiceNamed("OpenSaleInvoice", caption, goodsId, orderId, outBaseNo, unitPrice, editable);
}

void OpenBuyInvoice(const QString& caption, const QString& goodsId, const QString& listNo, const QString& inWareNo,
                    const QString& unitPrice, bool editable)
{
    openInvoiceNamed("OpenBuyInvoice", caption, goodsId, listNo, inWareNo, unitPrice, editable);
}

void ShowClientScore(const QString& clientId)
{
    const OpenerWindow* row = openerWindow("ShowClientScore");
    if (!row || !TDBVarUnit::HasRight(row->right))
        return;
    TMVarsForms::NewFormTitle = row->caption;
    OpenedWindow w = OpenedWindow::create(row->formClass, QString(), shell()->hostWindow());
    w.widget()->setWindowTitle(row->caption);
    const QString client = clientId.trimmed();
    // Without a client the window opens with no query run. With one, the values are bound in the
    // order client, unit, and rows with zero points are left out.
    if (!client.isEmpty())
        openWithTerm(w.widget(), {QStringLiteral(" and Client_ID2 = ? and ComUnit_ID=? and Individual_Integral<>0 "),
                                  {client, TDBVarUnit::CurComUnit_ID}});
    w.call("ApplyColumnVisibility");
    w.widget()->resize(LauncherScreenWidth() - 10, w.widget()->height());
    w.execAndFree();
}

void EditSysParams()
{
    const OpenerWindow* row = openerWindow("EditSysParams");
    if (!row || !TDBVarUnit::HasRight(row->right))
        return;
    TMVarsForms::NewFormTitle = row->caption;
    OpenedWindow w = OpenedWindow::create(row->formClass, QString(), shell()->hostWindow());
    QWidget* window = w.widget();
    // A title that the form brings along wins over the caption of the row.
    if (window->windowTitle().isEmpty())
        window->setWindowTitle(TMVarsForms::NewFormTitle);
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Subtracting the window's own centre puts the two centres together: on a 1920 by 1080 screen
    // a 600 by 400 window goes to 660, 340.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->geometry().center() - window->rect().center());
    w.execAndFree();
    // The navigator follows the parameters just saved.
    hooks::shared::ApplyEdition();
    hooks::shared::ApplyParas();
}

void ShowCalculator()
{
    const OpenerWindow* row = openerWindow("ShowCalculator");
    if (!row)
        return;
    bool created = false;
    QWidget* w = toolWindow(row->key, row->formClass,
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint, created);
    OpenedWindow ow(w);
    // The blank figure and the place at the left edge are set only on a new window; called again,
    // the calculator keeps its figure and position. The input box gets the focus on each call.
    if (created) {
        if (auto* figure = qobject_cast<QLineEdit*>(ow.control(QStringLiteral("eFigure")))) {
            figure->setText(QStringLiteral(" "));
            figure->setCursorPosition(1);
        }
        w->move(0, 88);
    }
    frontTool(w);
    if (QWidget* input = ow.widgetControl(QStringLiteral("eInput")))
        input->setFocus(Qt::OtherFocusReason);
}

void ShowTaxFeeCal()
{
    const OpenerWindow* row = openerWindow("ShowTaxFeeCal");
    if (!row)
        return;
    bool created = false;
    QWidget* w = toolWindow(row->key, row->formClass, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint, created);
    // Must come before the placing below, which needs the shown height. On a screen 1080 high a
    // window of 300 gets the top position 390; without a screen a height of 768 is assumed.
    frontTool(w);
    if (created) {
        // Centred by the height the window takes once shown.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const int screenHeight = screen ? screen->geometry().height() : 768;
        w->move(0, qRound((screenHeight - w->height()) / 2.0));
    }
}

void registerFinanceOpeners()
{
    // The rows come before the hooks, so a hook that is called finds its row. Openers with default
    // arguments are wrapped in lambdas, because a function pointer does not carry defaults; the
    // others are set by address. The hook of OpenQrySupplierPayMemo passes an empty condition and
    // so opens the window unqueried.
    declarePendingOpeners();
    declareToolOpeners();
    hooks::finance::OpenSupplyIn.set([] { OpenSupplyIn(); });
    hooks::finance::OpenGoAmt.set([] { OpenGoAmt(); });
    hooks::shared::OpenQrySupplierPayMemo.set([] { OpenQrySupplierPayMemo({}); });
    hooks::shared::ShowClientScore.set([] { ShowClientScore(); });
    hooks::shared::ShowCalculator.set(&ShowCalculator);
    hooks::shared::ShowTaxFeeCal.set(&ShowTaxFeeCal);
    hooks::admin::EditSysParams.set(&EditSysParams);
}

} // namespace shared
