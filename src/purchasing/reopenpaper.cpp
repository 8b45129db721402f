/*
 * Fills an already created entry window from a supplier paper, driven by a PaperReopen that names
 * the table, view and columns. FillPaperReopened and FillPaperToStock first set up the controls
 * for their mode, and both then hand over to LoadPaper. LoadPaper works in a fixed order: header,
 * average tax rate, loaded number, lines, closing step. The window's own methods are reached by
 * name through Qt's meta-object system, so they must be invokable under exactly these names and
 * argument types. A false result goes back to the caller with the window partly filled.
 */
#include "purchasing/reopenpaper.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>

#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "shared/launchers/openedwindow.h"

namespace purchasing {

namespace {

// A method of the document-entry base, called by name so that shared needs no member's class.
bool callPaperBool(QWidget* form, const char* method, QGenericArgument a = QGenericArgument(),
                   QGenericArgument b = QGenericArgument())
{
    bool result = false;
    // The direct connection runs the method before this returns, so result is already set. A name
    // or signature that does not match counts as false, just like a method that reports failure.
    if (!QMetaObject::invokeMethod(form, method, Qt::DirectConnection, Q_RETURN_ARG(bool, result), a, b))
        return false;
    return result;
}

} // namespace

bool LoadPaper(const PaperReopen& paper, shared::OpenedWindow& form, const shared::ReopenSource& source)
{
    QWidget* w = form.widget();
    const QString unit = TDBVarUnit::CurComUnit_ID;
    const QString number = source.text(paper.numberField);
    // The database may hand the caller's column names back upper case.
    QVariantMap header;
    for (const QString& field : paper.header)
        header.insert(field, shared::RecordValue(source.row(), field));
    QMetaObject::invokeMethod(w, "LoadHeader", Qt::DirectConnection, Q_ARG(QVariantMap, header));
    QString tax;
    // Table and column names cannot be bound, so they come from the descriptor, while unit and
    // number are bound in the order of the question marks.
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select avg(Tax_Rate) from ") + paper.table + QStringLiteral(" where ComUnit_ID = ? and ")
                                    + paper.numberField + QStringLiteral("=?"),
                                {unit, number}, tax))
        return false;
    if (auto* combo = w->findChild<QComboBox*>(QStringLiteral("eTax_Rate")))
        combo->setCurrentText(TMVarsFormat::FormatNum(tax));
    form.setField("LoadedNo", number);
    // The Q_ARG temporaries live only until the end of this full expression, so they are built
    // inside the call.
    if (!callPaperBool(w, "LoadLines",
                       Q_ARG(QString, QStringLiteral("select * from ") + paper.view + QStringLiteral(" where ComUnit_ID = ? and ")
                                          + paper.numberField + QStringLiteral("=?")),
                       Q_ARG(QVariantList, QVariantList({unit, number}))))
        return false;
    // Reached only once the lines are in; a failed tax query or line load returns earlier and
    // skips it.
    QMetaObject::invokeMethod(w, "FinishLoad", Qt::DirectConnection);
    return true;
}

bool FillPaperReopened(const PaperReopen& paper, shared::OpenedWindow& form, const shared::ReopenSource& source, QChar mode)
{
    QWidget* w = form.widget();
    form.setField("Reopened", true);
    // Any other state word, even an empty one, locks the supplier and leaves the number as it was.
    if (mode == u'E') {
        // Once something was received the supplier stays; before that the number may change too.
        if (source.text(paper.stateField) != QStringLiteral("未入库"))
            form.disable(QStringLiteral("eSupplierCom_ID"));
        else if (auto* e = w->findChild<QLineEdit*>(paper.numberControl))
            e->setReadOnly(false);
    }
    return LoadPaper(paper, form, source);
}

bool FillPaperToStock(const PaperReopen& paper, shared::OpenedWindow& form, const shared::ReopenSource& source)
{
    form.setText(QStringLiteral("btnOK"), QStringLiteral("入库&S"));
    for (const char* name : {"eSumThis", "lSumThis", "cbAllIn"})
        form.show(QLatin1String(name));
    form.setField("Reopened", true);
    form.widget()->setWindowTitle(paper.toStockCaption);
    for (const char* name : {"btnOK", "btnTax", "btnLoc", "StringGrid1", "cbAllIn"})
        form.enable(QLatin1String(name));
    if (!LoadPaper(paper, form, source))
        return false;
    // The receive columns are set up only after the load has succeeded.
    QMetaObject::invokeMethod(form.widget(), "SetupReceiveColumns", Qt::DirectConnection);
    return true;
}

} // namespace purchasing
