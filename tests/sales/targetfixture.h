#pragma once
// Transfers and distributions to save and modify: stores 1 and 2 of unit "01", a transfer of
// G2 × 3 at 20 and G3 × 2 at 4.5 (batches P2, P3) from store 1 to store 2, the same distributed
// to branch B1.

#include "outchange_fixture.h"

class TargetDb : public OutChangeDb {
protected:
    void SetUp() override
    {
        OutChangeDb::SetUp();
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')",
                         "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 2, '二号库')"}),
                  QString());
    }
    static sales::SalesOutDraft transfer()
    {
        sales::SalesOutDraft d = sale();
        d.outKind = QLatin1Char('K');
        d.docTypeCode = "2";
        d.storePosId2 = "2";
        d.oRealAmt = "69";
        d.lines = {line("G2", "3", "20", "20"), line("G3", "2", "5", "4.5")};
        // The batches the lots carry, as the rows will show them when reopened.
        d.lines[0].set(sales::LineRole::BatchNo, "P2");
        d.lines[1].set(sales::LineRole::BatchNo, "P3");
        return d;
    }
    static sales::SalesOutDraft distribution()
    {
        sales::SalesOutDraft d = transfer();
        d.outKind = QLatin1Char('D');
        d.docTypeCode = "5";
        d.clientTypeId = "04";
        d.clientId2 = "B1";
        d.clientName = "东城分店";
        return d;
    }
};
