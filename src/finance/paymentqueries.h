#pragma once
// The saved receipts (aComeAmt) and payments (aGoAmt) as their query windows list them
// (tpaymentquery.h): one description per settlement side: the view, fields and footers, the kind
// words of the view's type column, the right that modifies an entry and the words of the grid
// menu's commands.

#include <QString>
#include <QStringList>

#include "finance/settlement.h"
#include "shared/query/tqueryform.h"

namespace finance {

struct PaymentQuerySide {
    Side side = Side::Receipt;
    QString formName;       // TQryCome_F / TQryGoAmt_F
    QString keyField;       // ComeNo / GoNo
    QString typeField;      // Come_Type / Go_Type: the view's kind word
    QString moneyKind;      // "经营收入" / "经营支出": entries of money
    QString offsetKind;     // "预收款" / "预付款": entries that offset prepayments
    QString offsetItem;     // "仅显示预收款抵消业务明细" / "仅显示预付款抵消业务明细"
    QString modifyRight;    // VR / W3
    QString sellerField;    // shown only under ViewSeller (C_Seller); empty: none
};

const PaymentQuerySide& PaymentQuerySideOf(Side side);

// The window's view, fields (condition list and grid order, captions, kinds, footers), date range
// and own-records rules.
shared::QueryDeclaration PaymentQueryDeclaration(Side side);

// The kind filter of a run: the entries whose type word is kind.
shared::SqlTerm PaymentKindFilter(Side side, const QString& kind);

// The ledger rows one entry wrote, as the income or expense query's link mode takes them.
shared::SqlTerm PaymentLinkCondition(Side side, const QString& number);

} // namespace finance
