#pragma once
// Saved sales-outs reopened as the loader fills the draft in mode 'E': one line per saved row with
// its lot (columns 31, 33), store (26) and Order_ID (35).

#include "sales/outchange.h"
#include "sales/salesoutsaver.h"
#include "salesfixture.h"
#include "support/reopenedsale.h"

class OutChangeDb : public SalesDb {
protected:
    explicit OutChangeDb(const QString& edition = QStringLiteral("pradomi")) : SalesDb(edition) {}

    void SetUp() override
    {
        SalesDb::SetUp();
        addLot(5, "RK5", "G3", 10, "2008-02-05", "P3B", 8);
        addLot(6, "RK6", "G4", 10, "2008-01-05", "P4", 5);
    }

    QString saveNew(sales::SalesOutDraft d)
    {
        sales::SalesOutSaver saver;
        saver.clock = [] { return QDateTime(QDate(2008, 3, 12), QTime(9, 5, 0)); };
        EXPECT_TRUE(saver.save(d).ok()) << msgs.texts().join('|').toStdString();
        return d.outBaseNo;
    }

    // The saved document as the loader puts it into the form.
    static sales::SalesOutDraft loaded(const QString& no, const sales::SalesOutDraft& header) { return reopenedSale(no, header); }

    sales::OutChange::Outcome change(sales::SalesOutDraft& d, sales::OutChange* with = nullptr)
    {
        sales::OutChange own;
        sales::OutChange& c = with ? *with : own;
        c.clock = [] { return QDateTime(QDate(2008, 3, 13), QTime(10, 0, 0)); };
        return c.save(d);
    }

    // "goods lot quantity RowNo" of a document's rows.
    QStringList rowsOf(const QString& no)
    {
        return column("select Material_ID || ' ' || outList_No || ' ' || cast(PerOut_Num as integer) || ' ' || RowNo "
                      "from aOutMemo where OutBase_No = '" + no + "' order by RowNo");
    }
    QStringList outNums()
    {
        return column("select List_No || ' ' || cast(Out_Num as integer) from aAuditor where ComUnit_ID = '01' and "
                      "iBillType_ID = 1 order by List_No");
    }
};
