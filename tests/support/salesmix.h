#pragma once
// Sales-outs saved and changed from one workstation, as the sales form does it (SalesOutSaver for a
// new sale, OutChange for a reopened one), on the lots of goods "M00".."M<n-1>" of unit '01' and
// warehouse 1. Header-only: the program that includes it links the sales library.
//
// Every second save after the first is a change of one of this workstation's earlier sales: its
// first line grows by 3 (its own lot, then first in first out over the others: new rows), its
// second line shrinks by 1, and a line is added. Saves and changes thus draw on the same lots.

#include <QRandomGenerator>

#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "sales/outchange.h"
#include "sales/salesoutsaver.h"
#include "support/reopenedsale.h"
#include "support/salesdraft.h"
#include "support/salesouts.h"
#include "support/sqlrows.h"

namespace salesmix {

inline QString goods(int g) { return QStringLiteral("M%1").arg(g, 2, 10, QLatin1Char('0')); }

// The unit, a client, and lotsPerGoods lots of each goods item holding inNum each (In_Date one
// day apart), as statements for sqlrows::write.
inline QStringList setup(int goodsCount, int lotsPerGoods, double inNum)
{
    QStringList s{QStringLiteral("insert into cComUnit (ComUnit_ID, ComUnit_Name, OutBase_Fmt) values ('01', '本店', 'XS;YYMMDD-0001')"),
                  QStringLiteral("insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('01', 'C1', '张三', '01')")};
    int listNo = 0;
    for (int lot = 0; lot < lotsPerGoods; ++lot)
        for (int g = 0; g < goodsCount; ++g) {
            ++listNo;
            s << QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, "
                                "Out_Num, Back_Num, Unit_Price, StorePos_ID, Batch_No, iBillType_ID, Audit_State) values "
                                "('01', %1, 'RK%2', %3, '%4', '%5', %6, 0, 0, 3, 1, 'B%2', 1, 'V')")
                     .arg(listNo)
                     .arg(lot)
                     .arg(g + 1)
                     .arg(QDate(2008, 1, 1).addDays(lot).toString(Qt::ISODate), goods(g))
                     .arg(inNum);
        }
    return s;
}

inline sales::DocLine line(const QString& code, int qty)
{
    return salesdraft::line(code, QString::number(qty), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("10"));
}

inline sales::SalesOutDraft header()
{
    sales::SalesOutDraft d = salesdraft::header();
    d.oRealAmt = QStringLiteral("0");
    d.amt = QStringLiteral("0");
    return d;
}

// Saves `saves` documents (new sales and changes, as above) of `lines` lines on goods drawn from
// the first goodsCount items; the tally counts new sales and changes alike.
inline salesouts::Tally run(int saves, int lines, int goodsCount, const QString& man, quint32 seed)
{
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    CurOperator.Operator_ID = man;
    CurOperator.Operator_Name = man;
    TMVarsFormat::SysDate = QStringLiteral("2008-03-12");
    TMVarsFormat::LogDate = QStringLiteral("2008-03-10");
    TMVarsFormat::LogDateValue = QDate(2008, 3, 10);
    QRandomGenerator rnd(seed);
    QStringList mine;
    const auto someGoods = [&] { return goods(int(rnd.bounded(goodsCount))); };
    return salesouts::countSaves(saves, [&](int s, QString& why) {
        if (s % 2 == 1 && !mine.isEmpty()) {
            const QString no = mine.at(int(rnd.bounded(mine.size())));
            sales::SalesOutDraft d = reopenedSale(no, header());
            if (d.lines.isEmpty()) {
                why = QStringLiteral("reopened ") + no + QStringLiteral(" without lines");
                return false;
            }
            d.lines[0].set(sales::LineRole::Num, QString::number(d.lines[0].text(sales::LineRole::Num).toDouble() + 3));
            if (d.lines.size() > 1 && d.lines[1].text(sales::LineRole::Num).toDouble() >= 1)
                d.lines[1].set(sales::LineRole::Num, QString::number(d.lines[1].text(sales::LineRole::Num).toDouble() - 1));
            d.lines.append(line(someGoods(), 1 + int(rnd.bounded(3))));
            sales::OutChange c;
            return c.save(d) == sales::OutChange::Outcome::Saved;
        }
        sales::SalesOutDraft d = header();
        for (int l = 0; l < lines; ++l)
            d.lines.append(line(someGoods(), 1 + int(rnd.bounded(3))));
        sales::SalesOutSaver saver;
        if (!saver.save(d).ok())
            return false;
        mine << d.outBaseNo;
        return true;
    });
}

// What a run must leave: line keys unique per unit, and every lot's out quantity the sum of the
// lines drawn on it. Each query counts the faults.
inline const char* const kDuplicateOrderIds =
    "select count(*) from (select Order_ID from aOutMemo where ComUnit_ID = '01' group by Order_ID having count(*) > 1)";
inline const char* const kLotsUnlikeLines =
    "select count(*) from aAuditor a where abs(coalesce(a.Out_Num, 0) - coalesce((select sum(m.PerOut_Num) from aOutMemo m "
    "where m.ComUnit_ID = a.ComUnit_ID and m.outList_No = a.List_No and m.OutInWare_No = a.InWare_No), 0)) > 0.000001";

}  // namespace salesmix
