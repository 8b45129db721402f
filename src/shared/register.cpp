#include "shared/register.h"

#include "core/hooks/sales.h"
#include "core/hooks/purchasing.h"
#include "core/hooks/shared.h"
#include "shared/docentry/tselbytype_f.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/financeopeners.h"
#include "shared/launchers/historypopups.h"
#include "shared/launchers/querylauncher.h"
#include "shared/launchers/warninglaunchers.h"
#include "shared/pickers/fieldchoices.h"
#include "shared/pickers/goodspickers.h"
#include "shared/pickers/partnerpickers.h"
#include "shared/query/placeholderquery.h"
#include "shared/reopen/reopenindent.h"
#include "shared/reopen/reopenoutmemo.h"
#include "shared/reopen/reopeninmemo.h"
#include "shared/reopen/reopenreceipt.h"
#include "shared/tools/excelexport.h"
#include "shared/tools/toolsregister.h"

namespace shared {

void registerShared()
{
    registerLaunchers();
    registerHistoryPopups();
    registerEditorLaunchers();
    registerFinanceOpeners();
    registerToolWindows();
    registerWarningLaunchers();
    registerPlaceholderQueries();
    hooks::shared::PickComUnit.set([] {
        const PickedRow r = PickComUnit(QString(), QString());
        return r ? QStringList{r.text("ComUnit_ID"), r.text("ComUnit_Name"), r.text("Com_Abbr")} : QStringList();
    });
    hooks::shared::PickOperator.set([](const QString& typed) {
        const PickedRow r = PickOperator(typed);
        return r ? QStringList{r.text("Operator_ID"), r.text("Operator_Name")} : QStringList();
    });
    hooks::shared::PickFieldValue.set(&PickFieldValue);
    hooks::shared::PickGoods.set(&PickGoods);
    registerExcelExport();
    registerSelByType();
    hooks::shared::ReopenInDent.set([](TDataGrid* query, QChar mode) { ReopenInDent(query, mode); });
    hooks::shared::InDentToStock.set([](TDataGrid* query) { InDentToStock(query); });
    hooks::shared::ReopenReceipt.set([](TDataGrid* query, QChar mode) { ReopenReceipt(query, mode); });
    hooks::shared::ReceiptToStock.set([](TDataGrid* query) { ReceiptToStock(query); });
    hooks::sales::ReopenOutMemo.set([](const QVariantMap& row, QChar mode) {
        ReopenOutMemo(ReopenSource::fromRow(row), mode);
    });
    hooks::purchasing::ReopenInMemo.set(
        [](const QVariantMap& row, QChar mode) { ReopenInMemo(ReopenSource::fromRow(row), mode); });
}

} // namespace shared
