/*
 * Describes the sales-out document to the shared reopen routine, which gets the member, the row's
 * source and the mode letter. The member holds the form's class name, the mode letters, the check
 * queries, the captions and a pointer to fillOutMemo. That function talks to the window only by
 * method and property name, so this code needs no header of the window class.
 */
#include "sales/reopenoutmemo.h"

#include <QVariant>
#include <QWidget>

#include "shared/launchers/openedwindow.h"

namespace sales {

namespace {

bool fillOutMemo(shared::OpenedWindow& form, const shared::ReopenSource& source, QChar mode)
{
    // The mode goes over as a one-letter string. Loaded is read only after this call, as it
    // reports the outcome of the load.
    form.call("LoadSaved", {source.row(), QString(mode)});
    // A window that cannot say (the placeholder of a missing module) is shown as it is.
    const QVariant loaded = form.widget()->property("Loaded");
    // An absent property gives an invalid QVariant, which counts as success; only a Loaded that
    // converts to false makes the fill fail.
    return !loaded.isValid() || loaded.toBool();
}

} // namespace

shared::ReopenMember OutMemoReopenMember(const shared::ReopenSource& source)
{
    const QString kind = source.text(QStringLiteral("oBillType_Name"));
    shared::ReopenMember m;
    m.formClass = QStringLiteral("TOutMemo_F");
    m.keyField = QStringLiteral("OutBase_No");
    m.modes = QStringLiteral("EVFQ");
    m.ownDataModes = QStringLiteral("*");
    m.settledSaleField = QStringLiteral("CurState");
    // Both queries bind the unit first and the document number second; keep that order when
    // editing them.
    m.financeSql = QStringLiteral(" select sum(sReal_Amt) from aShouldGet where ComUnit_ID=? and OutListNo=? ");
    m.settledRight = QStringLiteral("XZ");
    // Yields the amount still owed: 100 due and 60 paid gives 40, fully paid gives 0, and a
    // document with nothing due gives no row.
    m.settledSql = QStringLiteral("select OShould_Amt-OReal_Amt from aOutMemo where RowNo=1 and ComUnit_ID=? "
                                  "and OShould_Amt>0 and OutBase_No=? ");
    m.asModifyModes = QStringLiteral("FQ");
    m.hidden = QStringList{"NLoadFromIn", "btnCarFixQry", "cbFix", "btnAdd", "btnInsert", "btnDelete", "btnBill",
                           "btnQry", "btnLoadRecHis", "pOprHint", "lRetireHint"};
    m.printButtons = QStringList{"btnPrintOut", "btnQuickPrint", "btnPrintBan", "btnPrnPos"};
    m.modifyCaption = QStringLiteral("修改") + kind;
    m.modifyEnabled = QStringList{"btnAgio", "btnLoc", "btnHisPrice", "btnSetTax"};
    m.browseCaption = QStringLiteral("浏览") + kind;
    m.lineKeyTitle = QStringLiteral("出库序号");
    m.remark = QStringLiteral("eOutRemark");
    m.numberControl = QStringLiteral("eOutBase_No");
    m.fill = &fillOutMemo;
    m.size = shared::ReopenMember::Size::ScreenWidth;
    return m;
}

void ReopenOutMemo(const shared::ReopenSource& source, QChar mode) { shared::Reopen(OutMemoReopenMember(source), source, mode); }

void ReopenOutMemo(TDataGrid* query, QChar mode) { ReopenOutMemo(shared::ReopenSource::fromGrid(query), mode); }

} // namespace sales
