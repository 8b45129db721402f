#pragma once
// What the sales, customer and staff reports share: their statements read the sales-out lines
// (aOutMemo a) grouped first in a derived table g, joining the goods (b) inside only when a
// condition names them, and join the names of the goods, class, unit and store to the groups
// after; and their layouts shown through the run's layout frame.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "printing/builders/statlayout.h"
#include "reports/rptrun.h"

namespace reports {

// " left join aMaterial b on a.Material_ID=b.Material_ID " when the filter names the goods (b.),
// else empty: over a year of lines the join costs more than the grouping.
QString SalesGoodsJoin(const SqlPiece& filter);
// The names joined to the groups g by g.Material_ID: goods b, big class c, unit e.
QString SalesNameJoins();
// A statement that joins SalesNameJoins' names to its groups, read in parts: groups gives its
// groups (with their Material_ID) in the statement's order, the names are read once and joined to
// them in the model; columns are the statement's. Where the parts cannot be read the statement is
// read itself. False: the read failed (shown).
bool ReadSalesNamed(const SqlPiece& statement, const SqlPiece& groups, const QStringList& columns, printing::TDataRows& rows);
// The store name f joined to the groups by g.OStorePos_ID and g.ComUnit_ID.
QString SalesStoreJoin();
// " having(cast(sum(...) as numeric(18,digits)))<>0 " over the quantity expression.
QString SalesQtyHaving(const TSQLLang& lang, const QString& sumExpr = QStringLiteral("sum(a.PerOut_Num)"));
// That having's test made in code: whether a summed quantity is left out (it casts to 0, or is
// null); none when the digits are no number the cast takes.
std::optional<bool> SalesQtyRoundsToZero(const TSQLLang& lang, const QVariant& quantity);

// A row's show: the layout of spec (made when run: it reads the goods word) opened over the row's
// statement with the heading the run gives, adjusted by before.
using SalesHeading = std::function<printing::TStatHeading(const RptRun& run, const ReportRow& row)>;
using SalesBefore = std::function<void(printing::TLayoutPrint&)>;
std::function<bool(RptRun&, const ReportRow&)> SalesLayoutShow(printing::TStatLayoutSpec (*spec)(),
                                                                 SalesHeading heading = {}, SalesBefore before = {});

} // namespace reports
