/*
 * Declares how a saved receipt or payment entry is opened again, and passes the declaration to the
 * shared Reopen steps. The two kinds differ only in window class, key field, query button and
 * captions, so one builder makes both declarations from a PaymentWords. The window does its own
 * loading from the number, the caller's row and the mode.
 */
#include "shared/reopen/reopenpayment.h"

#include <QWidget>

#include "shared/launchers/openedwindow.h"

namespace shared {

namespace {

struct PaymentWords {
    const char* formClass;
    const char* keyField;
    const char* queryButton;
    QString modifyCaption;
    QString browseCaption;
};

ReopenMember paymentMember(const PaymentWords& w)
{
    ReopenMember m;
    m.formClass = QString::fromLatin1(w.formClass);
    m.keyField = QString::fromLatin1(w.keyField);
    m.modes = QStringLiteral("E");
    m.ownDataModes = QStringLiteral("E");
    m.hidden = QStringList{"btnAdd", QString::fromLatin1(w.queryButton), "btnOther", "btnBill", "btnQry", "pOprHint"};
    m.modifyCaption = w.modifyCaption;
    m.browseCaption = w.browseCaption;
    m.lineKeyTitle = QString();  // the number column
    // No row buttons, so set-up has none to show when modifying or to hide when browsing.
    m.rowButtons = {};
    m.browseHidden = QStringList{"btnOK", "btnCancel"};
    m.numberControl = QStringLiteral("ePaymentNo");
    m.clearDocSaved = true;
    // Captured by value: the fill runs after this function has returned, when m and w are gone.
    const QString key = m.keyField;
    m.fill = [key](OpenedWindow& form, const ReopenSource& source, QChar mode) {
        return form.call("LoadPayment", {source.text(key), source.row(), QString(mode)});
    };
    return m;
}

} // namespace

ReopenMember SupplyInReopenMember()
{
    return paymentMember({"TSupplyIn_F", "ComeNo", "btnComeQry", QStringLiteral("修改来款录入明细"),
                          QStringLiteral("浏览来款录入明细")});
}

ReopenMember GoAmtReopenMember()
{
    return paymentMember({"TGoAmt_F", "GoNo", "btnGoQry", QStringLiteral("修改付款录入明细"),
                          QStringLiteral("浏览付款录入明细")});
}

void ReopenSupplyIn(const ReopenSource& source, QChar mode) { Reopen(SupplyInReopenMember(), source, mode); }
void ReopenSupplyIn(TDataGrid* query, QChar mode) { ReopenSupplyIn(ReopenSource::fromGrid(query), mode); }
void ReopenGoAmt(const ReopenSource& source, QChar mode) { Reopen(GoAmtReopenMember(), source, mode); }
void ReopenGoAmt(TDataGrid* query, QChar mode) { ReopenGoAmt(ReopenSource::fromGrid(query), mode); }

} // namespace shared
