/*
 * Decides from plain values and a column's role which cells of a document line may be entered,
 * which characters they take and whether a valid-until text may be saved. In the cell and key
 * rules the first case that matches answers, and a role that no case names is allowed. The
 * valid-until check hands back the completed text together with its verdict, so the caller can
 * show the one and act on the other.
 */
#include "shared/docentry/docentryrules.h"

#include <algorithm>

#include "core/globals.h"
#include "core/tmvars_format.h"
#include "shared/docentry/tdocentryform.h"

namespace shared {

bool DocCellSelectable(LineRole role, const DocCellState& s)
{
    using R = LineRole;
    // Tested before everything else, so a browsing or auditing window stays closed even in receive
    // mode.
    if (s.caption.contains(QStringLiteral("浏览")) || s.caption.contains(QStringLiteral("审核")))
        return false;
    // Receive mode is decided here alone: the rules on saved lines and received quantities below
    // do not apply to it.
    if (s.receive)
        return role == R::ThisNum || role == R::BatchNo || role == R::CreateDate || role == R::ValidDate;
    const auto any = [role](std::initializer_list<R> roles) { return std::find(roles.begin(), roles.end(), role) != roles.end(); };
    if (any({R::FirstPrice, R::AuthorizeNo, R::OldPrice, R::OldNum}))
        return false;  // shown only
    if (s.simple) {
        if (any({R::GoodsId, R::Amt, R::InINum, R::OddNum, R::RemainNum, R::LowestPrice}))
            return false;
        if (s.received && any({R::GoodsName, R::Unit, R::Pattern, R::Color, R::Origin}))
            return false;
    } else {
        if (any({R::GoodsName, R::Unit, R::Pattern, R::Color, R::Amt, R::Origin, R::InINum, R::OddNum, R::RemainNum,
                 R::LowestPrice}))
            return false;
        if (s.received && role == R::GoodsId)
            return false;
    }
    if (s.received && role == R::StoreName)
        return false;
    if (s.mode == u'E' && s.saved && any({R::GoodsId, R::BarNo, R::StoreName}))
        return false;
    return true;
}

bool DocKeyAccepted(LineRole role, QChar key, const QString& text, const DocKeyContext& k)
{
    using R = LineRole;
    switch (role) {
    case R::Num:
        return k.signedNum ? !TMVarsFormat::IsBadSignedNumKey(key, text) : !TMVarsFormat::IsBadNumKey(key, text);
    case R::UnitPrice:
    case R::TaxRate:
    case R::PreRetailPrice:
    case R::PreJobPrice:
        return !TMVarsFormat::IsBadNumKey(key, text);
    case R::ThisNum:
        // A sign is refused here whatever signedNum says; that flag counts for Num only.
        if (!(key.isDigit() || key == u'.'))
            return false;
        return !TMVarsFormat::IsBadNumKey(key, text);
    case R::StoreName:
        return false;  // chosen, never typed
    case R::GoodsId:
        return !k.hasName;
    case R::ValidDate:
        return ValidDateKeyAccepted(key, text);
    case R::CreateDate:
        if (!k.receive)
            return true;
        return k.dateKeys.contains(key) && text.size() <= 10;
    default:
        return true;
    }
}

bool ValidDateKeyAccepted(QChar key, const QString& text) { return key.isDigit() && text.size() <= 8; }

ValidUntilCheck CheckValidUntil(const QString& text, int row, bool not01)
{
    ValidUntilCheck c;
    c.value = text.trimmed();
    // "202812" becomes "20281201". This runs before the digit test, so six characters such as
    // "2028-1" are completed too and then refused for the '-'.
    if (!not01 && c.value.size() == 6)
        c.value += QStringLiteral("01");
    // Blank leaves the message empty, which counts as accepted: the date is optional here.
    if (c.value.isEmpty())
        return c;
    const QString where = QStringLiteral("第") + QString::number(row) + QStringLiteral("行：");
    const bool digits = std::all_of(c.value.cbegin(), c.value.cend(), [](QChar ch) { return ch.isDigit(); });
    if ((c.value.size() != 6 && c.value.size() != 8) || !digits) {
        c.message = where + QStringLiteral("有效期至必须6位或8位，4位年2位月，如：200506，或4位年2位月2位日，如：20050611\r\n");
        if (!not01)
            c.message += QStringLiteral(" 不输入日默认为1日，如：200506默认为20050601");
        return c;
    }
    // With not01 a six-digit value keeps its form, and only this copy gets a day, so that "202813"
    // can still be refused for its month.
    QString probe = c.value.size() == 6 ? c.value + QStringLiteral("01") : c.value;
    // While MVars is null, no non-empty date is accepted.
    if (!MVars || !TMVarsFormat::ExpandDateText(probe))
        c.message = where + QStringLiteral("有效期至的日期格式不正确，不是有效的日期范围");
    return c;
}

const QStringList& DocWidthKeyOrder()
{
    static const QStringList keys{"iBar_No", "iID", "iName", "iUnit", "iPattern", "iColor", "iCreate_Addr",
                                  "iBatch_No", "iTax_Rate", "iRow_Remark", "iInI_Num", "iOdd_Num", "iStorePos_Name",
                                  "iRemain_Num", "iLowest_BuyPrice", "iCreate_Date", "iValid_Date", "iNum",
                                  "iUnitPrice", "iAmt", "iFirst_Price", "iAuthorize_No", "iHaveNum",
                                  "iPre_RetailPrice", "iPre_JobPrice", "iFace_Quali", "iChk_Conclu"};
    return keys;
}

} // namespace shared
