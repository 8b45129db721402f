// Papers brought into a stock-in: a purchase order through "订货单查询" and a supplier receipt
// through "供应商回执单查询" (the test's runner hands back the number as the query's bring-back
// command does), what remains to be received as the quantities, the paper's number saved on every
// line and the order's received quantities raised; the paper browsed from ePaper_No's button.
#include "inmemoentry_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>

#include "core/coderesult.h"
#include "core/formregistry.h"
#include "core/linegrid.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "purchasing/inbringin.h"
#include "purchasing/treceiptqry_f.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using purchasing::InPaperKind;
using shared::LineRole;

class InBringIn : public InMemoHeader {
public:
    void SetUp() override
    {
        InMemoHeader::SetUp();
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Power_P1 = true;
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        InMemoHeader::TearDown();
    }
    // An order of three lines (1, 2, 3 at 2.00): line 2 received 1, line 3 received in full; tax
    // 0.13, 0.13 and 0.16.
    QString partlyReceivedOrder()
    {
        const QString no = purchasing::SaveNewInDent(order(3));
        EXPECT_FALSE(no.isEmpty());
        EXPECT_EQ(sqlrows::write(db, {"update aIndent set InI_Num=1 where RowNo=2", "update aIndent set InI_Num=3 where RowNo=3",
                                      "update aIndent set Tax_Rate=0.16 where RowNo=3"}),
                  QString());
        return no;
    }
    // Receipt HZ001: one line of 5 (2 received) of goods 01010002 in store 2 at 3.00, tax 0.06.
    void addReceipt()
    {
        ASSERT_EQ(sqlrows::write(db, {QStringLiteral(
                      "insert into aReceipt (ComUnit_ID, List_No, RowNo, Receipt_No, Material_ID, StorePos_ID, In_Num, "
                      "InI_Num, Unit_Price, Tax_Rate, SupplierCom_ID, Handle_Man, Receipt_Date, Deliver_Date) values "
                      "('U1', 1, 1, 'HZ001', '01010002', 2, 5, 2, 3, 0.06, '0300001', '赵六', '2026-12-14', '2026-12-14')")}),
                  QString());
    }
    // The choosing query is shown: recorded (class, caption, whether the bring-back command shows)
    // and answered with the number.
    void handBack(const QString& number)
    {
        previous = FormRegistry::setModalRunner([this, number](QWidget* win) {
            auto* back = win->findChild<QWidget*>("btnGetInfor");
            shown << QString::fromLatin1(win->metaObject()->className()) + "|" + win->windowTitle() + "|"
                         + (back && back->isVisibleTo(win) ? "back" : "-");
            if (!number.isEmpty()) {
                CodeResult.crFields = QStringList{number};
                TDBVarUnit::AutoInFlag = true;
            }
            return 0;
        });
    }

    QStringList shown;
    FormRegistry::ModalRunner previous;
};

// The order's lines as stock-in rows: what remains to come, a line received in full with an empty
// quantity, the prices, the store, the tax as a number without zero.
TEST_F(InBringIn, OrderLinesReadAsWhatRemains)
{
    const QString no = partlyReceivedOrder();
    const purchasing::InPaperBringIn b = purchasing::ReadInPaper(InPaperKind::Indent, "U1", no);
    EXPECT_EQ(b.number, no);
    EXPECT_EQ(b.supplierId, "0300001");
    EXPECT_EQ(b.supplierName, "华康医药");
    EXPECT_EQ(b.handleMan, "李四");
    EXPECT_EQ(b.storeId, "1");
    EXPECT_EQ(b.taxRate, TMVarsFormat::FormatNum(0.14));
    QStringList rows;
    for (const shared::DocLine& l : b.lines)
        rows << QStringList{l.text(LineRole::GoodsId), l.text(LineRole::GoodsName), l.text(LineRole::Num),
                            l.text(LineRole::UnitPrice), l.text(LineRole::TaxRate), l.text(LineRole::StoreId),
                            l.text(LineRole::StoreName)}
                    .join('|');
    EXPECT_EQ(rows, QStringList({"01010001|阿莫西林|" + TMVarsFormat::FormatNum(1.0) + "|2.00|0.13|1|一号库",
                                 "01010002|布洛芬|" + TMVarsFormat::FormatNum(1.0) + "|2.00|0.13|1|一号库",
                                 "01010003|维生素C||2.00|0.16|1|一号库"}));
    EXPECT_TRUE(purchasing::ReadInPaper(InPaperKind::Indent, "U2", no).lines.isEmpty()) << "another unit's";
}

// 采购订单: the order query as chooser, the lines replacing those typed, the header from the first
// line, the paper shown; the save names the order on every line and raises its received quantities.
TEST_F(InBringIn, OrderBroughtInAndSaved)
{
    const QString no = partlyReceivedOrder();
    SysPara.ViewPreRetailPrice = "Y";
    CurOperator.Power_P2 = true;
    SysPara.PreRetailType = "入库单价*系数";
    SysPara.PreRetailPara = "1.5";
    open();
    w->setCell(LineRole::GoodsId, 5, "01010002");
    w->setCell(LineRole::GoodsName, 5, "布洛芬");
    w->eStorePos_ID->setText("2");
    w->eIn_Name->setText("王五");
    handBack(no);
    w->NIndent->trigger();
    EXPECT_EQ(shown, QStringList({"purchasing::TInDentQry_F|订货单查询|back"}));
    EXPECT_EQ(w->StringGrid1->rowCount(), 4);
    EXPECT_EQ(w->cell(LineRole::GoodsId, 3), "01010003");
    EXPECT_TRUE(w->cell(LineRole::Num, 3).isEmpty());
    EXPECT_EQ(w->cell(LineRole::PreRetailPrice, 3), "3.00") << "preset prices";
    EXPECT_EQ(GridCell(w->StringGrid1, 0, 2), "2");
    EXPECT_EQ(w->ePaper_No->text(), no);
    EXPECT_EQ(w->lPaper_No->text(), "采购订单");
    EXPECT_EQ(w->ePaper_NoBtn->toolTip(), "点击浏览采购订单详情");
    EXPECT_TRUE(w->pPaper->isVisibleTo(w.get()));
    EXPECT_EQ(w->eSupplier_Com->text(), "0300001");
    EXPECT_EQ(w->eStorePos_ID->text(), "1");
    EXPECT_EQ(w->eIn_Name->text(), "李四");
    EXPECT_EQ(w->eTax_Rate->currentText(), TMVarsFormat::FormatNum(0.14));
    EXPECT_EQ(w->eShould_Amt->text(), "4.00");
    EXPECT_TRUE(w->btnOK->isEnabled());

    w->setCell(LineRole::Num, 3, "2");
    w->RecalcTotals();
    w->eReal_Amt->setText(w->eShould_Amt->text());
    msgs.clear();
    w->btnOKClick();
    EXPECT_EQ(text("select count(*) from aAuditor"), "3") << qPrintable(msgs.texts().join('\n'));
    EXPECT_EQ(texts("select distinct Indent_No from aAuditor"), QStringList({no}));
    EXPECT_EQ(texts("select cast(InI_Num as integer) from aIndent order by RowNo"), QStringList({"1", "2", "5"}));
}

// 供应商回执单: the receipt query (a stand-in until it is built) hands back a number the same way;
// without the right, or with nothing handed back, nothing changes.
TEST_F(InBringIn, ReceiptBroughtIn)
{
    const QString order = partlyReceivedOrder();
    ASSERT_NO_FATAL_FAILURE(addReceipt());
    open();
    handBack(QString());
    w->NReceipt->trigger();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_TRUE(w->cell(LineRole::GoodsId, 1).isEmpty()) << "nothing handed back";
    FormRegistry::setModalRunner(previous);
    shown.clear();
    handBack("HZ001");
    w->NReceipt->trigger();
    EXPECT_EQ(shown.value(0).section('|', 1), "供应商回执单查询|back");
    EXPECT_EQ(w->StringGrid1->rowCount(), 2);
    EXPECT_EQ(w->cell(LineRole::Num, 1), TMVarsFormat::FormatNum(3.0));
    EXPECT_EQ(w->cell(LineRole::StoreId, 1), "2");
    EXPECT_EQ(w->eIn_Name->text(), "赵六");
    EXPECT_EQ(w->lPaper_No->text(), "供应商回执单");
    EXPECT_EQ(w->ePaper_NoBtn->toolTip(), "点击浏览供应商回执单详情");
    EXPECT_EQ(w->eTax_Rate->currentText(), TMVarsFormat::FormatNum(0.06));
    Q_UNUSED(order);

    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK1"), {}));
    FormRegistry::setModalRunner(previous);
    shown.clear();
    handBack("HZ001");
    w->NIndent->trigger();
    EXPECT_TRUE(shown.isEmpty()) << "right CM";
}

// End to end with the real receipt query in its pick mode: the receipt chosen there and handed back
// with 信息回带&G is taken over by the stock-in window.
TEST_F(InBringIn, ReceiptHandedBackByTheReceiptQuery)
{
    ASSERT_NO_FATAL_FAILURE(addReceipt());
    open();
    previous = FormRegistry::setModalRunner([this](QWidget* win) {
        auto* q = qobject_cast<purchasing::TReceiptQry_F*>(win);
        if (!q)
            return 0;
        shown << win->windowTitle();
        EXPECT_TRUE(q->RunQuery());
        const int row = q->query()->locate(q->query()->fieldIndex("Receipt_No"), QStringLiteral("HZ001"));
        EXPECT_GE(row, 0);
        q->grid()->setFocusedCell(row, 1);
        msgs.answer(IDYES);
        q->btnGetInfor->click();
        return 0;
    });
    w->NReceipt->trigger();
    EXPECT_EQ(shown, QStringList{"供应商回执单查询"});
    EXPECT_EQ(msgs.texts().value(0), "确实要将 HZ001 回带吗？");
    EXPECT_EQ(w->cell(LineRole::GoodsId, 1), "01010002");
    EXPECT_EQ(w->cell(LineRole::Num, 1), TMVarsFormat::FormatNum(3.0));
    EXPECT_EQ(w->ePaper_No->text(), "HZ001");
    EXPECT_EQ(w->eIn_Name->text(), "赵六");
}

// ePaper_No's button browses the paper; nothing without right BR.
TEST_F(InBringIn, PaperButtonBrowsesTheSource)
{
    const QString no = partlyReceivedOrder();
    open();
    handBack(no);
    w->NIndent->trigger();
    FormRegistry::setModalRunner(previous);
    QStringList opened;
    previous = FormRegistry::setModalRunner([&](QWidget* win) {
        opened << QString::fromLatin1(win->metaObject()->className()) + "|" + win->property("OpenMode").toString() + "|"
                      + win->windowTitle();
        if (auto* ok = win->findChild<QPushButton*>("btnOK"))
            ok->setEnabled(false);
        return 0;
    });
    w->ePaper_NoBtn->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].startsWith("purchasing::TInDent_F|0|")) << qPrintable(opened[0]);
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK1"), {}));
    w->ePaper_NoBtn->click();
    EXPECT_EQ(opened.size(), 1);
}

} // namespace PRADOMI_TEST_FILE
