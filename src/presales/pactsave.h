#pragma once
// The sales contract (aPact) as a member of the pre-sales family: its twenty grid columns, its
// header texts (supplier side, place, name, transport and the twelve clauses), the numbering by
// the unit's format or the customer's contract prefix, the delivered quantity a new line starts
// with, and the state statement a modification ends with.

#include <QString>
#include <QStringList>

#include "presales/presalescheck.h"
#include "presales/presalesdraft.h"

namespace presales {

// The contract's grid columns (column 0 holds the row numbers).
namespace pactcol {
inline constexpr int BarNo = 1, GoodsId = 2, Name = 3, Pattern = 4, Unit = 5, Color = 6, Stock = 7, Num = 8,
                     RetailPrice = 9, Agio = 10, UnitPrice = 11, Amt = 12, FitPrice = 13, Origin = 14,
                     DeliverDate = 15, DeliverNum = 16, OddNum = 17, RowRemark = 18, ListNo = 19, Count = 20;
}  // namespace pactcol

// The roles of those columns: the delivery date travels as ValidDate, the delivered quantity as
// InINum, the remaining one as OddNum.
LineRole PactRoleOfColumn(int column);
int PactColumnOfRole(LineRole role);

const PresalesMember& PactMember();

// The header columns the contract writes on every line besides the family's, in their order.
const QStringList& PactHeaderColumns();
// The fifteen texts remembered from one contract to the next, by their boxes' names.
const QStringList& PactRememberedBoxes();

// A new contract's draft: the member and its header columns, all empty.
PresalesDraft NewPactDraft();
QString PactText(const PresalesDraft& d, const QString& column);
void SetPactText(PresalesDraft& d, const QString& column, const QString& text);

// The dialect's empty date of a blank delivery date on Firebird.
inline constexpr char kPactEmptyDate[] = "1900-01-01";

// The contract's checks in their order: the family's with 需方 before 合同编号, the transport
// values normalised, each line's delivery date among its checks (before its repeats), and the
// stock question last.
namespace check {
inline constexpr char PactTraffic[] = "transport mode and fee";
inline constexpr char PactStock[] = "stock question";
}  // namespace check
QList<PresalesCheck> PactChecks();
std::optional<Fault> ValidatePact(PresalesDraft& d, const PresalesCheckView& v);

// "第" + row + "行，" + name + " " + pattern + " 库存不足，确实要生成合同吗？"
QString PactStockQuestion(int row, const DocLine& line);

}  // namespace presales
