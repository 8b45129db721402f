// Price labels on TRptPos_F: sheets of labels three or two to a row from the price-label list's
// query through the print dialog (empty positions of the last sheet without title and frame), the
// options, the name fonts, the auditor file, and the single label of the goods catalogue on its
// own small page with the stored margins.
#include "builders_fixture.h"

#include <QFile>
#include <QRadioButton>

#include "core/hooks/reports.h"
#include "printing/builders/trptpos_f.h"
#include "printing/register.h"
#include "printing_fixture.h"
#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

const QString kListSql = QStringLiteral("select * from V_aMateSel where SelType_ID='JQ' order by RowNo ");

class RptPosLabels : public BuilderTest {
protected:
    void SetUp() override
    {
        BuilderTest::SetUp();
        QStringList sql;
        for (int i = 10; i <= 22; ++i)
            sql << QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_Unit, Use_Flag, Retail_Price, "
                                  "SelfDef_No, Material_Pattern, Create_Addr) values ('M%1', '商品%1', '01', 'Y', %1, 'ZD%1', "
                                  "'规格%1', '产地%1')")
                       .arg(i);
        sql << "update aMaterial set Job_Price=Retail_Price-1, Bar_No='69' || Material_ID, Gen_Name='通' || Material_ID "
               "where Material_ID starting with 'M'";
        write(sql);
    }

    // The goods M1..Mn on the print list, in this order.
    void listGoods(int n)
    {
        QStringList sql = {"delete from aMateSel"};
        for (int i = 1; i <= n; ++i)
            sql << QStringLiteral("insert into aMateSel (SelType_ID, RowNo, Material_ID) values ('JQ', %1, 'M%1')").arg(i);
        write(sql);
    }

    // The list printed through the dialog in a style, three or two to a row.
    void printList(const QString& style, bool three, const std::function<void(TBeginPrint_F*)>& more = {})
    {
        open(QStringLiteral("价签"), QString(), [&](TBeginPrint_F* d) {
            choose(d->eStylePrice, style);
            (three ? d->rbPrice_Three : d->rbPrice_Two)->setChecked(true);
            d->eTitlePrice->setText(QStringLiteral("仁和大药房"));
            if (more)
                more(d);
            d->btnOK->click();
        }, QString(), kListSql);
        ASSERT_NE(TRptPos_F::Of(LastLayout()), nullptr) << qPrintable(msgs.texts().join(" / "));
    }

    // A page as rows of positions: the goods number of a label ("1" for 商品1), "." for an empty
    // position (no name, its frame and title out of the page); rows joined by "/".
    static QString sheet(int page, const QStringList& positions)
    {
        QStringList rows;
        QStringList row;
        QHash<QString, bool> frameDrawn, titleDrawn;
        for (const TDrawOp& o : pages().Pages.at(page - 1).Ops) {
            for (const QString& n : positions) {
                if (o.Name == QStringLiteral("shpFrame") + n) {
                    if (n == positions.first() && !row.isEmpty())
                        rows << row.join(QLatin1Char(',')), row.clear();
                    frameDrawn[n] = o.Drawn;
                } else if (o.Name == QStringLiteral("lTitle") + n) {
                    titleDrawn[n] = o.Drawn && o.Text == QStringLiteral("仁和大药房");
                } else if (o.Name == QStringLiteral("lMaterial_Name") + n) {
                    const bool filled = !o.Text.isEmpty();
                    row << (filled && frameDrawn[n] && titleDrawn[n] ? QString(o.Text).remove(QStringLiteral("商品"))
                            : !filled && !frameDrawn[n] && !titleDrawn[n] ? QStringLiteral(".")
                                                                          : QStringLiteral("?"));
                }
            }
        }
        rows << row.join(QLatin1Char(','));
        return rows.join(QLatin1Char('/'));
    }
    static QStringList three() { return {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}; }
    static QStringList two() { return {QStringLiteral("6"), QStringLiteral("7")}; }
    static QStringList drawnTexts(int page, const QString& name)
    {
        QStringList out;
        for (const TDrawOp& o : pages().Pages.at(page - 1).Ops)
            if (o.Name == name && o.Drawn && !o.Text.isEmpty())
                out << o.Text;
        return out;
    }
};

// Three to a row: labels left to right, then down; the last sheet completed with empty rows; 21
// goods one full sheet, 22 a second sheet with goods 22 alone; an empty list one sheet of empty
// positions.
TEST_F(RptPosLabels, SheetsThreeToARow)
{
    const QString empty = QStringLiteral(".,.,.");
    struct Case {
        int goods;
        int pages;
        QString lastPage;
    };
    const QList<Case> cases = {
        {0, 1, QStringList(7, empty).join('/')},
        {4, 1, QStringList{"1,2,3", "4,.,.", empty, empty, empty, empty, empty}.join('/')},
        {19, 1, QStringList{"1,2,3", "4,5,6", "7,8,9", "10,11,12", "13,14,15", "16,17,18", "19,.,."}.join('/')},
        {21, 1, QStringList{"1,2,3", "4,5,6", "7,8,9", "10,11,12", "13,14,15", "16,17,18", "19,20,21"}.join('/')},
        {22, 2, QStringList{"22,.,.", empty, empty, empty, empty, empty, empty}.join('/')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.goods);
        listGoods(c.goods);
        printList(QStringLiteral("成批彩打"), true);
        const TRptPos_F& f = *TRptPos_F::Of(LastLayout());
        EXPECT_EQ(LastLayout()->Builder, QStringLiteral("TDBVar.PrintPriceLabels"));
        EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepPriceLblBat"));
        EXPECT_EQ(f.RowsPerPage, 21);
        EXPECT_EQ(f.PageCount, c.pages);
        ASSERT_EQ(pages().count(), c.pages);
        EXPECT_EQ(sheet(c.pages, three()), c.lastPage);
        EXPECT_EQ(pages().PageMm, QSizeF(210, 297));
        if (c.goods == 22) {
            EXPECT_EQ(sheet(1, three()).count(QLatin1Char('.')), 0);
            EXPECT_EQ(LastLayout()->Report.Def.Title, QStringLiteral("价签连续打印"));
            writePng(QStringLiteral("rptpos-labels-three"));
        }
        closePreviews();
        FormDriver::flushDeletes();
    }
}

// Two to a row: (1, 2), (3, empty), three empty rows; "不打印会员价" takes the member price and
// its caption off every label; "审核员:" with the name the dialog keeps in MatePriceMan.emd.
TEST_F(RptPosLabels, SheetTwoToARowWithoutMemberPrice)
{
    listGoods(3);
    for (bool noneJobPrice : {false, true}) {
        SCOPED_TRACE(noneJobPrice);
        printList(QStringLiteral("成批彩打"), false, [&](TBeginPrint_F* d) {
            d->cbNoneJobPrice->setChecked(noneJobPrice);
            d->eMatePriceMan->setText(QStringLiteral("赵审"));
        });
        EXPECT_EQ(firstLine(QStringLiteral("MatePriceMan.emd")), QStringLiteral("赵审"));
        EXPECT_EQ(LastLayout()->Report.Def.Name, QStringLiteral("QuickRepPriceLbl2"));
        ASSERT_EQ(pages().count(), 1);
        EXPECT_EQ(sheet(1, two()), QStringLiteral("1,2/3,./.,./.,./.,."));
        EXPECT_EQ(TRptPos_F::Of(LastLayout())->BlankRows, 3);
        const QStringList member = drawnTexts(1, QStringLiteral("lJob_Price60")) + drawnTexts(1, QStringLiteral("lJob_Price70"));
        const QStringList memberPrice = drawnTexts(1, QStringLiteral("lJob_Price6")) + drawnTexts(1, QStringLiteral("lJob_Price7"));
        if (noneJobPrice) {
            EXPECT_TRUE(member.isEmpty());
            EXPECT_TRUE(memberPrice.isEmpty());
            writePng(QStringLiteral("rptpos-labels-two"));
        } else {
            EXPECT_EQ(member, QStringList(3, QStringLiteral("会员价:")));
            EXPECT_EQ(memberPrice, (QStringList{"10.00", "12.00", "11.00"}));
        }
        EXPECT_EQ(drawnTexts(1, QStringLiteral("lMatePriceMan6")) + drawnTexts(1, QStringLiteral("lMatePriceMan7")),
                  QStringList(3, QStringLiteral("审核员:赵审")));
        EXPECT_EQ(drawnTexts(1, QStringLiteral("lRetail_Price6")), (QStringList{"11.00", "13.00"}));
        EXPECT_EQ(drawnTexts(1, QStringLiteral("lLevel7")), QStringList{QStringLiteral("等级:合格")});
        closePreviews();
        FormDriver::flushDeletes();
    }
}

// The label texts: "彩打(含通用名)" puts the generic name after the number; a goods item without
// its own number shows its goods number; the name's font by its GBK bytes; without
// MatePriceMan.emd the auditor line is "审核员:" alone.
TEST_F(RptPosLabels, LabelTextsAndFonts)
{
    write({"update aMaterial set SelfDef_No='A001', Gen_Name='阿莫西林' where Material_ID='M1'",
           "update aMaterial set SelfDef_No=null, Material_Name='阿莫西林胶囊零点二五克装' where Material_ID='M2'"});
    listGoods(2);
    QFile::remove(file(QStringLiteral("MatePriceMan.emd")));
    printList(QStringLiteral("彩打(含通用名)"), true);
    EXPECT_TRUE(TRptPos_F::Of(LastLayout())->WithGenName);
    EXPECT_EQ(pages().texts(1, QStringLiteral("lSelfDef_No3")).value(0), QStringLiteral("A001 通用名:阿莫西林"));
    EXPECT_EQ(pages().texts(1, QStringLiteral("lSelfDef_No4")).value(0), QStringLiteral("M2 通用名:通M2"));
    EXPECT_EQ(pages().texts(1, QStringLiteral("lMaterialUnit_Name3")).value(0), QStringLiteral("单位:盒 规格:规格1"));
    EXPECT_EQ(pages().texts(1, QStringLiteral("lCreate_Addr3")).value(0), QStringLiteral("产地:产地1"));
    EXPECT_EQ(pages().texts(1, QStringLiteral("lBar_No3")).value(0), QStringLiteral("条码:69M1"));
    EXPECT_EQ(fontOf(1, QStringLiteral("lMaterial_Name3"), 0), 12);
    EXPECT_EQ(fontOf(1, QStringLiteral("lMaterial_Name4"), 0), 10);
    closePreviews();
    FormDriver::flushDeletes();

    printList(QStringLiteral("成批彩打"), false);
    EXPECT_EQ(pages().texts(1, QStringLiteral("lSelfDef_No6")).value(0), QStringLiteral("A001"));
    EXPECT_EQ(pages().texts(1, QStringLiteral("lSelfDef_No7")).value(0), QStringLiteral("M2"));
    EXPECT_EQ(fontOf(1, QStringLiteral("lMaterial_Name7"), 0), 12);
    EXPECT_EQ(drawnTexts(1, QStringLiteral("lMatePriceMan6")), QStringList{QStringLiteral("审核员:")});

    // The table of sizes at its edges.
    struct Size {
        int bytes;
        double three, two;
    };
    for (const Size& s : QList<Size>{{20, 12, 12}, {21, 11, 12}, {24, 10, 12}, {26, 9, 12}, {27, 8, 11}, {30, 8, 10},
                                     {32, 8, 9}, {33, 8, 8}}) {
        const QString name(s.bytes, QLatin1Char('a'));
        EXPECT_EQ(PriceLabelNameSize(name, true), s.three) << s.bytes;
        EXPECT_EQ(PriceLabelNameSize(name, false), s.two) << s.bytes;
    }
}

// The goods catalogue's "套打": the stored 价签 margins loaded, then the single label of the goods
// item on its 103.54 x 75.87 mm page; an item that is not there prints an empty label.
TEST_F(RptPosLabels, SingleLabelFromTheCatalogue)
{
    registerPrinting();
    writeFile(QStringLiteral("PageMaginPrice.emd"), QStringLiteral("Y\n4\n5\n6\n7"));
    writeFile(QStringLiteral("MatePriceMan.emd"), QStringLiteral("钱审\n旧名"));
    write({"update aMaterial set SelfDef_No=null where Material_ID='M3'"});
    hooks::reports::LoadPageMargins(QStringLiteral("价签"));
    hooks::reports::PrintPriceLabels(QStringLiteral("M3"), QStringLiteral("样式一"));
    const TLayoutPrint& p = *LastLayout();
    EXPECT_EQ(p.Report.Def.Name, QStringLiteral("QuickRepPriceLabel"));
    EXPECT_EQ(p.Report.Def.Title, QStringLiteral("商品价格标签"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().PageMm, QSizeF(103.54, 75.87));
    const TPageSetup& page = p.Report.Def.Page;
    EXPECT_EQ(QList<double>({page.TopMarginMm, page.BottomMarginMm, page.LeftMarginMm, page.RightMarginMm}),
              QList<double>({4, 5, 6, 7}));
    EXPECT_EQ(pages().text(1, QStringLiteral("lSelfDef_No")), QStringLiteral("M3"));
    EXPECT_EQ(pages().text(1, QStringLiteral("lMaterial_Name2")), QStringLiteral("商品3"));
    EXPECT_EQ(pages().text(1, QStringLiteral("lMaterialUnit_Name2")), QStringLiteral("盒"));
    EXPECT_EQ(pages().text(1, QStringLiteral("lMaterial_Pattern")), QStringLiteral("规格3"));
    EXPECT_EQ(pages().text(1, QStringLiteral("lCreate_Addr")), QStringLiteral("产地3"));
    EXPECT_EQ(pages().text(1, QStringLiteral("lRetail_Price")), QStringLiteral("13.00"));
    EXPECT_EQ(pages().text(1, QStringLiteral("lMatePriceMan")), QStringLiteral("钱审"));
    EXPECT_EQ(pages().text(1, QStringLiteral("lQuality")), QStringLiteral("合格"));
    writePng(QStringLiteral("rptpos-label-single"));
    closePreviews();
    FormDriver::flushDeletes();

    // A goods number that is bound, not pasted, and finds nothing: one empty label.
    hooks::reports::PrintPriceLabels(QStringLiteral("M3' or '1'='1"), QStringLiteral("样式一"));
    ASSERT_EQ(pages().count(), 1);
    EXPECT_EQ(pages().text(1, QStringLiteral("lMaterial_Name2")), QString());
    EXPECT_EQ(pages().text(1, QStringLiteral("lQuality")), QStringLiteral("合格"));
}

// Right WL refused: its message only, nothing printed.
TEST_F(RptPosLabels, RefusedRight)
{
    listGoods(2);
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK01"), {QStringLiteral("B2")}));
    KeptLayouts().clear();
    PrintPriceLabels(choices(QStringLiteral("价签")), QStringLiteral("成批彩打"), kListSql, QString());
    EXPECT_EQ(LastLayout(), nullptr);
    EXPECT_EQ(msgs.texts().size(), 1);
    EXPECT_TRUE(previews().isEmpty());
}

} // namespace PRADOMI_TEST_FILE
