/*
 * Turns the system parameters, the admin flag and one passed-in visibility into show and hide
 * entries, check marks and captions, without touching a menu itself. The numbered steps only
 * append entries, so a later step overrides an earlier one for the same item. Whoever applies the
 * list must go through it from front to back, which ends in the state that isVisible reports. Step
 * 6 reads a result back and so has to follow the steps that set its item.
 */
#include "core/menu/menusetup.h"

#include "core/tsyspara.h"

namespace menu {

bool MenuSetup::isVisible(const QString& item, bool fallback) const
{
    // Searching from the back makes the entry added last win: NInSys set to false in step 2 and to
    // true in step 4 counts as shown.
    for (auto it = visible.crbegin(); it != visible.crend(); ++it)
        if (it->first == item)
            return it->second;
    return fallback;
}

MenuSetup menuSetupFor(const TSysPara& p, bool admin, bool nbaVisible)
{
    MenuSetup m;
    const auto set = [&m](std::initializer_list<const char*> items, bool shown) {
        for (const char* item : items)
            m.visible.append({QString::fromLatin1(item), shown});
    };
    // Only an exact "Y" counts: an empty or lower-case value keeps the "View" items hidden and
    // leaves the items of the "Hide" switches shown.
    const auto yes = [](const QString& v) { return v == QLatin1String("Y"); };
    const char edition = p.EditionNo;
    const bool gspEdition = edition == '1' || edition == '3' || edition == '5';

    // 1. The unit selector: head office with branches, or a remote warehouse.
    const bool remote = p.ComDivMode == QLatin1String("K");
    set({"lCurComUnit_ID", "eCurComUnit_ID", "NAA0"}, !remote);
    set({"NAA"}, remote);

    // 2. One switch each.
    set({"NWarnClientEnd"}, !yes(p.HideScore));
    set({"NOutSYS", "NInSys"}, admin);
    set({"NFix", "NCarCareWarn", "NVY", "NVU"}, edition == '4');
    set({"NOperator"}, admin);
    set({"NPower", "NClearDB", "NOprDiv", "NGroup"}, admin);
    set({"NRestore", "NDBStruct", "N3"}, admin);
    set({"NChangeCasher", "NPosOut"}, !yes(p.HideCharge));
    set({"NSaleInvoice"}, yes(p.SaleInvoiceNum));
    set({"NValidDateWarn"}, yes(p.ViewValid_Date));
    set({"NVD"}, yes(p.ViewHold));
    set({"NP"}, yes(p.ViewPact));
    set({"NVL", "NVM"}, yes(p.ViewReceipt));
    set({"NVP", "N25"}, yes(p.ViewSeller));
    set({"NEE", "N6", "NCK"}, !yes(p.HideStuff));
    set({"NClient"}, !yes(p.HideClient));
    set({"NClientScoreQry"}, !yes(p.HideScore));
    set({"NMateFlow"}, yes(p.ViewMateFlow));
    set({"N17", "NCC"}, nbaVisible);
    set({"NQryRemoteLog"}, false);
    set({"NGSP"}, gspEdition);
    set({"NDoorRec", "NRecRecipe"}, edition == '1');
    // Only hides: for the editions 1, 3 and 5 no entry is added, so both items keep the state they
    // had.
    if (!gspEdition)
        set({"NSGspWarn", "NCGspWarn"}, false);

    // 3. Check marks and captions.
    const bool skin = p.SoftSkinStyle == QLatin1String("0");
    // Exactly one of the two gets the mark: "0" checks NXPStyle, any other text, the empty one
    // included, NWindowsStyle.
    m.checked.insert(QStringLiteral("NXPStyle"), skin);
    m.checked.insert(QStringLiteral("NWindowsStyle"), !skin);
    m.captions.insert(QStringLiteral("NCF"), p.GoodsTitle + QStringLiteral("查询"));
    m.captions.insert(QStringLiteral("NUnSalableWarn"), QStringLiteral("滞销") + p.GoodsTitle + QStringLiteral("预警"));
    m.captions.insert(QStringLiteral("NMateBad"), p.GoodsTitle + QStringLiteral("报损"));

    // 4. Both sides of each data exchange: branch shops, or a remote warehouse.
    if (p.ComDivMode == QLatin1String("M")) {
        set({"NOutSYS"}, admin);
        set({"NInSys", "NEB", "NEF", "NEG", "NEH", "NEA"}, true);
        set({"NX5", "NX6", "NX7", "NX8"}, false);
    } else {
        set({"NOutSYS", "NInSys", "NEB", "NEF", "NEG", "NEH", "NEA"}, false);
        set({"NX5", "NX6", "NQryRemoteLog", "NX7", "NX8"}, true);
    }

    // 5. The GSP-only edition keeps the first clinic item only.
    if (edition == '3') {
        set({"NDoorRec", "NPreBook"}, true);
        set({"NRecRecipe", "N45", "NRecModal", "NRecipe"}, false);
    }

    // 6. The hand-over tool button follows its menu item.
    m.changeCasherButton = m.isVisible(QStringLiteral("NChangeCasher"));
    // With HideCharge "Y" step 2 hides NChangeCasher, so the width here is 156.
    m.panel3Width = m.changeCasherButton ? 186 : 156;

    // 7. The navigator.
    m.hideNavi = yes(p.HideNavi);
    return m;
}

} // namespace menu
