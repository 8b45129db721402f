// The sales-out's seller and bill number, as long as their boxes take, are stored whole: in every
// row of the document (rows added by a change copy row 1's header inside the procedure), in its
// receivable and as the customer's default seller. One character more is refused whole.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "outchange_fixture.h"
#include "sales/toutmemo_f.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using namespace sales;

namespace {

class SellerWidths : public OutChangeDb {
protected:
    void SetUp() override
    {
        OutChangeDb::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        ASSERT_EQ(write({"insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '一号库')"}), QString());
    }
    QStringList distinctOf(const char* column, const QString& no)
    {
        return this->column(QStringLiteral("select distinct %1 from aOutMemo where OutBase_No = '%2'").arg(QLatin1String(column), no));
    }
};

TEST_F(SellerWidths, TheLongestSellerAndBillNumberTheBoxesTakeAreStoredWhole)
{
    int sellerBox = 0, billBox = 0;
    {
        TOutMemo_F f;
        sellerBox = f.eCo_Seller->maxLength();
        billBox = f.eInvoice_No->maxLength();
        f.btnOK->setEnabled(false);  // no close question
    }
    ASSERT_EQ(sellerBox, 20);
    ASSERT_EQ(billBox, 20);
    const QString seller(sellerBox, QChar(0x533B));  // 医: a prescription's doctor
    const QString bill(billBox, QChar(0x7968));      // 票

    SalesOutDraft s = sale();
    s.coSeller = seller;
    s.invoiceNo = bill;
    const QString no = saveNew(s);
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(distinctOf("Co_Seller", no), QStringList{seller});
    EXPECT_EQ(distinctOf("Invoice_No", no), QStringList{bill});
    EXPECT_EQ(column("select Cs_Seller from aShouldGet where OutListNo = '" + no + "'"), QStringList{seller});
    EXPECT_EQ(one("select C_Seller from aClient where Client_ID = 'C1'"), seller);

    // A change adds a line: the new row takes the stored header, seller whole.
    SalesOutDraft d = loaded(no, s);
    d.lines.append(line("G4", "2"));
    ASSERT_EQ(change(d), OutChange::Outcome::Saved) << msgs.texts().join('|').toStdString();
    EXPECT_EQ(count("select count(*) from aOutMemo where OutBase_No = '" + no + "' and Material_ID = 'G4'"), 1);
    EXPECT_EQ(distinctOf("Co_Seller", no), QStringList{seller});
    EXPECT_EQ(column("select Cs_Seller from aShouldGet where OutListNo = '" + no + "'"), QStringList{seller});
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
}

TEST_F(SellerWidths, ALongerSellerIsRefusedAndNothingIsSaved)
{
    SalesOutDraft s = sale();
    s.coSeller = QString(21, QChar(0x533B));
    SalesOutSaver saver;
    EXPECT_FALSE(saver.save(s).ok());
    ASSERT_FALSE(msgs.shown.isEmpty());
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("执行失败，请检查输入的数据格式是否正确？"))) << qPrintable(msgs.last());
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
    EXPECT_EQ(count("select count(*) from aShouldGet"), 0);
    EXPECT_EQ(count("select count(*) from aAuditor where Out_Num <> 0"), 0);
}

}  // namespace

}  // namespace PRADOMI_TEST_FILE
