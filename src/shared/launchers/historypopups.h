#pragma once
// The history commands that document, query and picker windows offer for their current goods line
// (or client or supplier): each checks its right and that a line is chosen, puts the record picker
// into browse mode captioned with the item and the history, and opens the list. The in/out history
// opens the inventory library's window "TPopInOutHis_F" through the form registry.
//
// IDs go into the lists' conditions as literals of the dialect, into the in/out window's statements
// as bound values.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

#include "shared/pickers/pickspec.h"
#include "shared/query/queryconditions.h"

namespace shared {

// "name" is the goods (client, supplier) name; "store" a store ID or empty.
void ShowClientHis(const QString& clientId, const QString& clientName);
void ShowSupplierHis(const QString& supplierId, const QString& supplierName);
void ShowGoodsInDentHis(const QString& id, const QString& name);
void ShowCnRecipeHis(const QString& id, const QString& name);
void ShowRecipeFeeHis(const QString& id, const QString& name);
void ShowWestRecipeHis(const QString& id, const QString& name);
void ShowGoodsInHis(const QString& id, const QString& name, const QString& store);
void ShowGoodsQuoteHis(const QString& id, const QString& name);
void ShowGoodsRepairHis(const QString& id, const QString& name);
void ShowGoodsOutHis(const QString& id, const QString& name, const QString& store);
// The two price histories keep the OK button: they hand back the chosen row.
PickedRow ShowSellPriceHis(const QString& clientId, const QString& id, const QString& text1, const QString& text2);
PickedRow ShowInPriceHis(const QString& id, const QString& text1, const QString& text2);
void ShowGoodsChkHis(const QString& id, const QString& name);
void ShowLatestStock(const QString& id, const QString& name);
void ShowHoldNum(const QString& id, const QString& name);
void ShowInOutHis(const QString& id, const QString& name, const QString& store = QString());

// The clinic's prescription lists of a goods item (views of the clinic records).
enum class RecipeHistory { Cn, Fee, West };
PickSpec RecipeHisSpec(RecipeHistory which, const QString& id, const PickEnv& env);

// What the in/out history window shows: its caption, the function caption that names its layout
// files and titles its exports, and its two statements (stock-in lines, outbound lines).
struct InOutHisPlan {
    QString caption;
    QString funcCaption;
    SqlTerm in;
    SqlTerm out;
    bool service = false;  // an "FW" item: no stock-in lines
};

struct InOutHisEnv {
    QString operatorName;
    bool ownInput = false;     // restriction VT: only the operator's own input
    bool ownSales = false;     // restriction XF: only the operator's own sales
    bool needInAudit = false;  // Need_InAudit = "Y"
    bool needAudit = false;    // NeedAudit = "Y"
    static InOutHisEnv current();
};

InOutHisPlan InOutHisSql(const QString& id, const QString& name, const QString& store, const InOutHisEnv& env);

// What the in/out history window offers its opener.
class InOutHistoryWindow {
public:
    virtual ~InOutHistoryWindow() = default;
    // Runs both statements; a failing one leaves its grid empty.
    virtual void OpenHistory(const InOutHisPlan& plan) = 0;
    virtual void ApplyColumnVisibility() = 0;
};

// The window of a history that opens a library's window ("ShowInOutHis"): its class and the grids
// whose layouts are loaded. Its library declares it in its registerX(); without it the history says
// its module is missing.
struct HistoryWindow {
    QString formClass;
    QStringList grids;
};
void DeclareHistoryWindow(const QString& name, const HistoryWindow& window);
QList<std::pair<QString, HistoryWindow>> HistoryWindows();

// Sets the hooks through which the core reaches these (the picker's latest stock).
void registerHistoryPopups();

} // namespace shared
