/*
 * Declares how a saved order is opened again in its entry window, for modifying or browsing or for
 * taking it straight into stock, and hands each declaration to the shared Reopen steps. The stock
 * declaration is a copy of the order's with the differing facts replaced. Both fill functions load
 * through loadInDent: the header comes from the caller's row, the tax average and the lines from
 * the database. The window's methods are called by name, so a wrong name or argument type shows
 * only at run time.
 */
#include "shared/reopen/reopenindent.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QWidget>

#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsyspara.h"
#include "shared/launchers/openedwindow.h"

namespace shared {

namespace {

// A method of the document-entry base, called by name so that shared needs no member's class.
bool callBool(QWidget* form, const char* method, QGenericArgument a = QGenericArgument(),
              QGenericArgument b = QGenericArgument())
{
    // Stays false when the call cannot be made, so a missing method and a method that reports
    // failure look the same to the caller.
    bool result = false;
    if (!QMetaObject::invokeMethod(form, method, Qt::DirectConnection, Q_RETURN_ARG(bool, result), a, b))
        return false;
    return result;
}

// The header columns of the caller's row (the database may hand their names back upper case).
const char* const kInDentHeader[] = {"InDent_No", "InDent_State", "Deliver_Date", "Deliver_Addr", "InDent_Date", "Self_No",
                                     "SupplierCom_ID", "SupplierCom_Name", "Handle_Man", "Remark"};

// The order's header, tax average and lines into the window; false when the lines failed.
bool loadInDent(OpenedWindow& form, const ReopenSource& source)
{
    QWidget* w = form.widget();
    const QString unit = DBVar->CurComUnit_ID;
    const QString number = source.text(QStringLiteral("InDent_No"));
    QVariantMap header;
    for (const char* field : kInDentHeader)
        header.insert(QString::fromLatin1(field), RecordValue(source.row(), QString::fromLatin1(field)));
    // A direct call, so the header is filled before the tax, the lines and FinishLoad follow.
    QMetaObject::invokeMethod(w, "LoadHeader", Qt::DirectConnection, Q_ARG(QVariantMap, header));
    QString tax;
    // One rate stands for the whole order: lines at 10 and 20 show 15.
    MVars->GetSqlValue(QStringLiteral("select avg(Tax_Rate) from aInDent where ComUnit_ID = ? and InDent_No=?"),
                       {unit, number}, tax);
    if (auto* combo = w->findChild<QComboBox*>(QStringLiteral("eTax_Rate")))
        combo->setCurrentText(MVars->FormatNum(tax));
    form.setField("LoadedNo", number);
    // The values are bound in the order of the question marks, unit first; a failed query leaves
    // before FinishLoad.
    if (!callBool(w, "LoadLines", Q_ARG(QString, QStringLiteral("select * from V_aInDent where ComUnit_ID = ? and InDent_No=?")),
                  Q_ARG(QVariantList, QVariantList({unit, number}))))
        return false;
    QMetaObject::invokeMethod(w, "FinishLoad", Qt::DirectConnection);
    return true;
}

bool fillInDent(OpenedWindow& form, const ReopenSource& source, QChar mode)
{
    QWidget* w = form.widget();
    form.setField("Reopened", true);
    // Any state text other than 未入库, an empty one included, disables the supplier and leaves the
    // number control as it was.
    if (mode == u'E') {
        // Once something was received the supplier stays; before that the number may change too.
        if (source.text(QStringLiteral("InDent_State")) != QStringLiteral("未入库"))
            form.disable(QStringLiteral("eSupplierCom_ID"));
        else if (auto* e = w->findChild<QLineEdit*>(QStringLiteral("eInDent_No")))
            e->setReadOnly(false);
    }
    return loadInDent(form, source);
}

bool fillInDentToStock(OpenedWindow& form, const ReopenSource& source, QChar /*mode*/)
{
    form.setText(QStringLiteral("btnOK"), QStringLiteral("入库&S"));
    for (const char* name : {"eSumThis", "lSumThis", "cbAllIn"})
        form.show(QLatin1String(name));
    form.setField("Reopened", true);
    form.widget()->setWindowTitle(QStringLiteral("订单直接入库"));
    for (const char* name : {"btnOK", "btnTax", "btnLoc", "StringGrid1", "cbAllIn"})
        form.enable(QLatin1String(name));
    if (!loadInDent(form, source))
        return false;
    // Runs after loadInDent has succeeded, so the lines are loaded by then.
    QMetaObject::invokeMethod(form.widget(), "SetupReceiveColumns", Qt::DirectConnection);
    return true;
}

} // namespace

ReopenMember InDentReopenMember()
{
    ReopenMember m;
    m.formClass = QStringLiteral("TInDent_F");
    m.keyField = QStringLiteral("InDent_No");
    m.modes = QStringLiteral("E");
    m.ownDataModes = QStringLiteral("E");
    // The row buttons are hidden here for every mode; rowButtons keeps its default, which brings
    // them back when modifying.
    m.hidden = QStringList{"btnAdd", "btnInsert", "btnDelete", "btnBill", "btnQry", "pOprHint"};
    m.printButtons = QStringList{"btnPrint"};
    m.modifyCaption = QStringLiteral("修改订单");
    m.modifyEnabled = QStringList{"btnLoc", "btnTax"};
    m.browseCaption = QStringLiteral("浏览订单");
    m.numberControl = QStringLiteral("eInDent_No");
    m.fill = &fillInDent;
    m.size = ReopenMember::Size::ScreenWidthLess1;
    return m;
}

ReopenMember InDentToStockMember()
{
    ReopenMember m = InDentReopenMember();
    m.modes = QStringLiteral("1");
    m.ownDataModes = QStringLiteral("*");
    m.hidden.append(QStringLiteral("btnPrint"));
    // btnPrint is now hidden, so it must also leave the list of buttons enabled in every mode.
    m.printButtons.clear();
    m.numberControl.clear();
    m.fill = &fillInDentToStock;
    m.clearDocSaved = true;
    return m;
}

// The letter must be one listed in modes, else the window would open for browsing.
void InDentToStock(const ReopenSource& source) { Reopen(InDentToStockMember(), source, QLatin1Char('1')); }

void InDentToStock(TDataGrid* query) { InDentToStock(ReopenSource::fromGrid(query)); }

void ReopenInDent(const ReopenSource& source, QChar mode) { Reopen(InDentReopenMember(), source, mode); }

void ReopenInDent(TDataGrid* query, QChar mode) { ReopenInDent(ReopenSource::fromGrid(query), mode); }

} // namespace shared
