// The print dialog offscreen: the stock-in main road, the seven types' set-up, the options per
// style, the stores, tail notes and titles, keys and small handlers.
#include "printdialog_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QKeyEvent>
#include <QTest>

#include "core/hooks/reports.h"
#include "core/listchooser.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "printing/dialog/printstyles.h"
#include "printing/dialog/tbegindayrpt_f.h"
#include "printing/engine/reportmodel.h"
#include "support/recordingoutside.h"

namespace PRADOMI_TEST_FILE {

using printing::TBeginPrint_F;

namespace {

// Mode 'P' is given this text and the dispatched choices must return it unchanged as BaseSql, so
// both ends compare against the same constant, outer blanks included.
const QString kStockInSql = QStringLiteral(" select * from V_aAuditor where 1=1 ");

// Takes its whole set-up from PrintDialogTest and exists to give the tests below their suite name.
// GoogleTest builds a new fixture object for each TEST_F.
class PrintDialog : public PrintDialogTest {};

// Checks on single controls go through this rather than QWidget::isVisible(), which is false while
// any ancestor is hidden, for example for an edit on a tab page that is not in front.
bool visible(QWidget* w) { return printing::OwnVisible(w); }

} // namespace

// The stock-in main road: first use, the choices made, "返回&X" storing them, the next opening
// showing them, and mode 'P' printing without showing the dialog.
TEST_F(PrintDialog, StockInMainRoad)
{
    // Expected in three places: in the note editor once style five is chosen, in
    // StyleInZHHETail.emd after leaving, and in the choices handed to the builder.
    const QString tail = QStringLiteral("单据说明（白色联：财务  红色联：业务员  黄色联：供应商留存  蓝色联：仓库）");
    open(QStringLiteral("入库单"), QStringLiteral("RK001"), [&](TBeginPrint_F* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("打印入库单"));
        EXPECT_TRUE(visible(d->eStyleIn));
        EXPECT_EQ(d->eStyleIn->count(), 14);
        EXPECT_EQ(d->eStyleIn->currentText(), QStringLiteral("样式一"));
        EXPECT_EQ(d->eTitleIn->text(), QStringLiteral("进货清单"));
        // The title edit shows the first line of this list, so the order of the two lines matters.
        // After the dialog is left, the title typed below must have moved to the front.
        EXPECT_EQ(lines(QStringLiteral("TitleIn.emd")), (QStringList{"进货清单", "入库清单"}));
        EXPECT_EQ(d->eReport_Head->text(), QStringLiteral("本店"));
        EXPECT_EQ(d->eRowCount_Max->currentText(), QStringLiteral("17"));

        FormDriver drive(d);
        // Chosen before the other edits because the style decides the pages: stock-in opens on
        // "样式一", which has no tail page, and this choice has to bring the page together with its
        // note.
        choose(d->eStyleIn, QStringLiteral("样式五(页小计)"));
        EXPECT_TRUE(d->PageShown(d->tsTail));
        EXPECT_EQ(d->eTail->toPlainText(), tail);
        // The apostrophes here and in the report head are deliberate. Both values end up in
        // database columns, where an unescaped quote would end the SQL text early; they must come
        // back with the quote intact.
        d->eTitleIn->setText(QStringLiteral("O'Brien进货单"));
        d->eReport_Head->setText(QStringLiteral("本店'总部"));
        d->eService_Tel->setText(QStringLiteral("0571-8888"));
        // The row count can be set only while this box is ticked, so the click comes before the
        // "5". A workstation with nothing stored starts with the box unticked and the row count
        // disabled.
        EXPECT_TRUE(drive.click(QStringLiteral("cbMaxPrnRow")));
        EXPECT_TRUE(d->eRowCount_Max->isEnabled());
        d->eRowCount_Max->setCurrentText(QStringLiteral("5"));
        d->cbIsPaperLink->setChecked(true);
        d->cbSelfPageMargin->setChecked(true);
        d->eTopMargin->setText(QStringLiteral("7"));
        // Left empty while the other three margins get distinct values. The saved file then shows
        // both the replacement of an empty edit by 0 and the position of each margin.
        d->eBottomMargin->clear();
        d->eLeftMargin->setText(QStringLiteral("3.5"));
        d->eRightMargin->setText(QStringLiteral("4"));
        EXPECT_TRUE(drive.click(QStringLiteral("btnExit")));
    });
    EXPECT_EQ(shown, 1);
    // Leaving spreads the choices over several stores, and the checks follow them: unit data,
    // title and row count in database columns, one flag in sPara, switches in the [Prn] section,
    // and the styles, notes and margins in .emd files.
    EXPECT_EQ(unitColumn("Report_Head"), QStringLiteral("本店'总部"));
    EXPECT_EQ(unitColumn("Tel"), QStringLiteral("0571-8888"));
    EXPECT_EQ(unitColumn("Title_In"), QStringLiteral("O'Brien进货单"));
    EXPECT_EQ(unitColumn("RowCount_In"), QStringLiteral("5"));
    EXPECT_EQ(sqlrows::text(db, "select PF4 from sPara"), QStringLiteral("Y"));
    EXPECT_EQ(prn("PrnFW"), QStringLiteral("N"));
    EXPECT_EQ(prn("ViewInStorePos"), QStringLiteral("N"));
    EXPECT_EQ(prn("NotPrnNo"), QStringLiteral("N"));
    EXPECT_EQ(firstLine("StyleIn.emd"), QStringLiteral("样式五(页小计)"));
    EXPECT_EQ(firstLine("LinkPage.emd"), QStringLiteral("N"));
    EXPECT_EQ(firstLine("MaxPrnRow.emd"), QStringLiteral("Y"));
    EXPECT_EQ(firstLine("StyleInZHHETail.emd"), tail);
    // The line order is the format: the tick, then top, bottom, left and right. Here that is Y, 7,
    // 0 for the cleared bottom edit, 3.5 and 4. Swapping two lines would silently swap margins at
    // the next opening.
    EXPECT_EQ(TMVarsFiles::ReadTextFile(file("PageMaginIn.emd")), QStringLiteral("Y\n7\n0\n3.5\n4\n"));
    EXPECT_EQ(lines(QStringLiteral("TitleIn.emd")).first(), QStringLiteral("O'Brien进货单"));

    open(QStringLiteral("入库单"), QStringLiteral("RK001"), [&](TBeginPrint_F* d) {
        EXPECT_EQ(d->eStyleIn->currentText(), QStringLiteral("样式五(页小计)"));
        EXPECT_EQ(d->eTitleIn->text(), QStringLiteral("O'Brien进货单"));
        EXPECT_EQ(d->eReport_Head->text(), QStringLiteral("本店'总部"));
        EXPECT_EQ(d->eService_Tel->text(), QStringLiteral("0571-8888"));
        EXPECT_EQ(d->eRowCount_Max->currentText(), QStringLiteral("5"));
        EXPECT_TRUE(d->cbMaxPrnRow->isChecked());
        EXPECT_TRUE(d->cbIsPaperLink->isChecked());
        EXPECT_TRUE(d->cbSelfPageMargin->isChecked());
        // The bottom margin was left empty but returns as "0", because the replacement happened on
        // saving. The dialog shows what is stored, not what was last on screen.
        EXPECT_EQ(d->eTopMargin->text() + "|" + d->eBottomMargin->text() + "|" + d->eLeftMargin->text() + "|"
                      + d->eRightMargin->text(),
                  QStringLiteral("7|0|3.5|4"));
        EXPECT_EQ(d->eTail->toPlainText(), tail);
    });

    // Mode 'P': never shown; "直接打印 F4" hands the choices to the style's builder.
    printing::OpenPrintDlg(QStringLiteral("入库单"), kStockInSql, QStringLiteral("RK001"), QString(), QLatin1Char('P'));
    // Still the two openings above. A count of 3 would mean that mode 'P' had put the dialog on
    // screen.
    EXPECT_EQ(shown, 2);
    // An ASSERT, because first() on an empty list is not allowed; without a dispatch the test has
    // to stop here.
    ASSERT_EQ(dispatched.size(), 1);
    // The builder goes by the stored style, which mode 'P' loaded without anyone choosing it.
    // "样式五" is the fifth entry of the stock-in list, so StyleIndex below is 4, counted from zero.
    EXPECT_EQ(dispatched.first().first.Builder, QStringLiteral("TDBVar.PrintInStyle5"));
    const printing::PrintChoices c = dispatched.first().second;
    EXPECT_TRUE(c.DirectPrint);
    // The wish to print directly travels inside the choices. The global flag must read false
    // afterwards, so that it does not carry over into a later print.
    EXPECT_FALSE(TDBVarUnit::DirectPrint);
    EXPECT_EQ(c.eType, QStringLiteral("入库单"));
    EXPECT_EQ(c.Style, QStringLiteral("样式五(页小计)"));
    EXPECT_EQ(c.StyleIndex, 4);
    EXPECT_EQ(c.eTitleIn, QStringLiteral("O'Brien进货单"));
    EXPECT_EQ(c.eRowCount_Max, QStringLiteral("5"));
    EXPECT_EQ(c.BaseSql, kStockInSql);
    EXPECT_EQ(c.DocNo, QStringLiteral("RK001"));
    // The tick and the tail note come from the stores written by the first opening, which shows
    // that the path without a visible dialog loads the same settings as the visible one.
    EXPECT_TRUE(c.cbMaxPrnRow);
    EXPECT_EQ(c.eTail, tail);
}

// Each type's caption, style list, default style and pages; an unknown type has no list.
TEST_F(PrintDialog, TypeSetup)
{
    // One row per document type. The texts are UTF-8 literals, while object and page names are
    // plain ASCII. In the last column "-" stands for no page shown, as with the drug-care record,
    // whose page control is hidden altogether.
    struct Case {
        const char* type;
        const char* no;
        const char* caption;
        const char* list;
        int count;
        const char* current;
        const char* pages;
    };
    const Case cases[] = {
        {"出库单", "XS001", "打印出库单", "eStyleOut", 37, "样式二(含产 地)", "tsPara tsTail tsHigh"},
        {"入库单", "RK001", "打印入库单", "eStyleIn", 14, "样式一", "tsPara tsPageMargin"},
        {"报修单", "F001", "打印报修单", "eStyleCarFix", 4, "样式二(维修委托书)", "tsTail tsPageMargin tsHigh"},
        {"结算单", "S001", "打印结算单", "eStyleSettle", 4, "样式二", "tsTail tsPageMargin tsHigh"},
        {"价签", "G1", "打印价签", "eStylePrice", 4, "成批彩打", "tsPageMargin tsPrice"},
        {"处方", "R001", "打印处方", "eStyleRecipe", 6, "样式一", "tsPara tsPageMargin"},
        {"养护单", "C001", "打印养护单", "eStyleMediCare", 3, "样式一", "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        open(QString::fromUtf8(c.type), QString::fromUtf8(c.no), [&](TBeginPrint_F* d) {
            EXPECT_EQ(d->windowTitle(), QString::fromUtf8(c.caption));
            auto* list = d->findChild<QComboBox*>(QString::fromLatin1(c.list));
            // The list is looked up by object name and compared with what StyleList() returns, so
            // a type wired to another type's list fails here even if the two lists hold similar
            // entries.
            EXPECT_EQ(d->StyleList(), list);
            // Every combo box whose name begins with eStyle is visited, and only the type's own
            // may be visible. The loop variable hides the fixture's hook of the same name inside
            // this statement.
            for (QComboBox* other : d->findChildren<QComboBox*>(QRegularExpression("^eStyle")))
                EXPECT_EQ(visible(other), other == list) << qPrintable(other->objectName());
            EXPECT_EQ(list->count(), c.count);
            EXPECT_EQ(list->currentText(), QString::fromUtf8(c.current));
            // The default is checked twice, against the literal in the table and against the
            // PrintStyles and DefaultStyleIndex pair. A change to the style tables that moves the
            // default therefore shows up in the line above, even though this one still agrees.
            EXPECT_EQ(list->currentText(), printing::PrintStyles(QString::fromUtf8(c.type)).value(
                                               printing::DefaultStyleIndex(QString::fromUtf8(c.type))));
            EXPECT_TRUE(visible(d->TitleBox()));
            EXPECT_EQ(pages(d), QString::fromLatin1(c.pages));
        });
    }

    // Sales-out in edition '1': the outpatient receipt before "自定义格式".
    SysPara.EditionNo = '1';
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        EXPECT_EQ(d->eStyleOut->count(), 38);
        // The extra entry goes in at index 36 and pushes "自定义格式" from 36 to 37, so the count rises
        // from 37 to 38. Positions serve as keys elsewhere, for the logo values for instance,
        // which is why the exact index is checked.
        EXPECT_EQ(d->eStyleOut->itemText(36), QStringLiteral("门诊收费专用收据(套打)"));
        EXPECT_EQ(d->eStyleOut->itemText(37), QStringLiteral("自定义格式"));
        EXPECT_EQ(d->eStyleOut->maxVisibleItems(), 35);
    });
    // Put back at once, so that the remaining openings of this test do not run with the edition
    // '1' list.
    SysPara.EditionNo = '3';

    // A stored price-label "样式一" opens on "成批彩打"; a stored style not in the list takes the default.
    writeFile(QStringLiteral("StylePrice.emd"), QStringLiteral("样式一"));
    writeFile(QStringLiteral("StyleIn.emd"), QStringLiteral("样式九十九"));
    open(QStringLiteral("价签"), QStringLiteral("G1"), [&](TBeginPrint_F* d) {
        // "样式一" is a real entry of the price-label list, as OtherTypesOptions chooses it. This is
        // therefore a rule for the type and not the fallback for an unknown style, which the
        // stock-in case below covers.
        EXPECT_EQ(d->eStylePrice->currentText(), QStringLiteral("成批彩打"));
    });
    open(QStringLiteral("入库单"), QStringLiteral("RK001"), [&](TBeginPrint_F* d) {
        EXPECT_EQ(d->eStyleIn->currentText(), QStringLiteral("样式一"));
    });

    // Settlements by client type under Settle_Vis; "大车" or "社会" wins over "政府".
    struct Settle {
        const char* vis;
        const char* client;
        const char* style;
    };
    // "政府大车" contains words of both groups and settles which wins. "散客" matches neither and keeps
    // the stored style. The last row repeats the first client with the parameter at "N", where the
    // name must have no effect.
    for (const Settle& s : {Settle{"Y", "市政府", "样式(政府)"}, Settle{"Y", "社会车辆", "样式(社会/大车)"},
                            Settle{"Y", "政府大车", "样式(社会/大车)"}, Settle{"Y", "散客", "样式一"},
                            Settle{"N", "市政府", "样式一"}}) {
        SysPara.Settle_Vis = QString::fromLatin1(s.vis);
        // Written anew on each pass, because leaving the dialog stores the style in use. Otherwise
        // "散客" would open on "样式(社会/大车)", left behind by the row before it.
        writeFile(QStringLiteral("StyleSettle.emd"), QStringLiteral("样式一"));
        open(QStringLiteral("结算单"), QStringLiteral("S001"), [&](TBeginPrint_F* d) {
            EXPECT_EQ(d->eStyleSettle->currentText(), QString::fromUtf8(s.style)) << s.client;
        }, QString::fromUtf8(s.client));
    }

    // A word that is none of the seven.
    open(QStringLiteral("盘点单"), QStringLiteral("PD1"), [&](TBeginPrint_F* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("打印盘点单"));
        // Code that takes the list from StyleList() has to allow for null: a type outside the
        // seven still gets a dialog, with a caption built from its name, but no list.
        EXPECT_EQ(d->StyleList(), nullptr);
        for (QComboBox* list : d->findChildren<QComboBox*>(QRegularExpression("^eStyle")))
            EXPECT_FALSE(visible(list));
    });
}

// The sales-out options per style (rebates, freight and the salesman shown by the parameters).
TEST_F(PrintDialog, SalesOutOptionsPerStyle)
{
    // All three are switched on before the opening, so that the table can list the options these
    // parameters would otherwise hold back, such as cbNotPrnTrafficFee and cbNotPrnClientPrice.
    SysPara.ViewTraffic = QStringLiteral("Y");
    SysPara.RidClientPrize = QStringLiteral("Y");
    SysPara.ViewSeller = QStringLiteral("Y");
    // The options column is compared as one string against a sorted list, so a new row needs its
    // names in ascending order, separated by single blanks: the "cb" names first, then those
    // beginning with "e".
    struct Case {
        const char* style;
        const char* options;
        const char* pages;
    };
    const Case cases[] = {
        {"样式一", "cbIsPaperLink cbLessPaper cbNonePrice cbNotPrnClientPrice cbNotPrnTrafficFee cbPrn_AgioPrice", "tsPara"},
        {"样式二(含产 地)", "cbIsPaperLink cbLessPaper cbNotPrnTel", "tsPara tsTail tsHigh"},
        {"样式三(含大类)", "cbIsPaperLink", "tsPara tsOther_AccNo"},
        {"样式四(出库小票)", "cbBigRptFont cbIsPaperLink", "tsPara tsHigh"},
        {"样式五(含欠款)", "cbIsPaperLink cbLessPaper cbViewClientAddrTel cbViewWareNo", "tsPara tsTail tsHigh"},
        {"样式六(销售出库单)",
         "cbHideRptSeller cbIsPaperLink cbPrn279 cbSetQuality cbViewAsShouHuo cbViewOutGenName cbViewOutReagentType "
         "cbViewStorePos eFaceQuality",
         "tsPara tsTail tsHigh tsSign"},
        {"样式八(含批号)", "cbHideRptAuthorizeNo cbHideRptRemark cbIsPaperLink", "tsPara tsHigh"},
        {"样式九(含有效期)", "cbHideAuditor cbIsPaperLink cbViewInvoice", "tsPara tsHigh"},
        {"样式十(含批号、零售价)", "cbHandleManSign cbHideRptSeller cbIsPaperLink cbPrnA4 cbViewOutBar_No", "tsPara tsHigh"},
        {"样式十五(销售单)", "cbHideRptFaceQuali cbInRptRealSaleAmt cbIsPaperLink cbNotPrnNo eRptSaleTaxRate",
         "tsPara tsTail tsHigh"},
        {"样式十八(同二)", "cbLessPaper cbNonePrice cbNotPrnClientPrice cbNotPrnTel cbNotPrnTrafficFee cbViewWareNo",
         "tsPara tsTail tsHigh"},
        {"样式二十(有效期)", "cbInRptRealSaleAmt cbIsPaperLink cbNotPrnAddr cbNotPrnTel cbViewReceiveMan eRptSaleTaxRate",
         "tsPara tsTail tsHigh"},
        {"样式二十一(提货人)", "cbAuthorNoEnd cbHideOutNo cbIsPaperLink cbViewClientAddrTel", "tsPara tsTail tsHigh"},
        {"发货凭证", "cbBigRptFont cbIsPaperLink cbNonePrice cbPrn279", "tsPara tsHigh"},
        {"发货单(含税)",
         "cbBigRptFont cbIsPaperLink cbNoneFlowCode cbNoneRealAmt cbNotPrnAddr cbNotPrnNo cbNotPrnTel cbPrnComAddr "
         "cbWareNoToAcc",
         "tsPara tsTail tsHigh"},
        {"样式七(货运方式)", "cbIsPaperLink cbNonePrice cbNotPrnClientPrice cbNotPrnTrafficFee", "tsPara"},
    };
    // These options are looked up by name, while the check boxes in HighBoxes are walked
    // separately below. A control found in neither place is not tested, and a name in both would
    // appear twice in the result.
    const QStringList watched = {"cbIsPaperLink", "cbLessPaper", "cbNonePrice", "cbNoneRealAmt", "cbNoneFlowCode",
                                 "cbNotPrnClientPrice", "cbNotPrnTrafficFee", "cbPrn_AgioPrice", "eRptSaleTaxRate",
                                 "eFaceQuality"};
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        // All styles are chosen in one opening on purpose. Each choice then has to hide what the
        // previous style had shown, which a new dialog per style would not test.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.style);
            choose(d->eStyleOut, QString::fromUtf8(c.style));
            QStringList shownOptions;
            for (const QString& name : watched)
                if (visible(d->Control(name)))
                    shownOptions << name;
            // as_const keeps the range loop from detaching the implicitly shared Qt container,
            // which a loop over a non-const one may do.
            for (QCheckBox* box : std::as_const(d->HighBoxes))
                if (visible(box))
                    shownOptions << box->objectName();
            shownOptions.sort();
            EXPECT_EQ(shownOptions.join(' '), QString::fromUtf8(c.options));
            EXPECT_EQ(pages(d), QString::fromLatin1(c.pages));
            EXPECT_FALSE(d->PageShown(d->tsPageMargin));
        }
        // The signature line of style six, filled only when empty.
        EXPECT_EQ(d->eOutSignMan->text(), QStringLiteral("保管：             复核员：              提货人："));

        choose(d->eStyleOut, QStringLiteral("智能样式"));
        // The element type is spelled out because the pointers have different widget classes and a
        // plain braced list could not be deduced.
        for (QWidget* w : std::initializer_list<QWidget*>{d->eTitleOut, d->lTitlePrint, d->GroupBoxPrintMode, d->eReport_Head,
                                                           d->eService_Tel})
            EXPECT_FALSE(visible(w)) << qPrintable(w->objectName());
        // NEditTitle is an action and not a widget, so its own isVisible() is asked instead of the
        // helper.
        EXPECT_FALSE(d->NEditTitle->isVisible());
        choose(d->eStyleOut, QStringLiteral("自定义格式"));
        EXPECT_EQ(pages(d), QStringLiteral("-"));
        // Returning to an ordinary style must bring back the title and the page that the two
        // special styles took away.
        choose(d->eStyleOut, QStringLiteral("样式一"));
        EXPECT_TRUE(visible(d->eTitleOut));
        EXPECT_EQ(pages(d), QStringLiteral("tsPara"));
    });

    // Several documents: the invoice list with its own tail note, and the list disabled.
    writeFile(QStringLiteral("StyleOutAmtTax.emd"), QStringLiteral("清单尾注"));
    // Several documents arrive as one string of quoted numbers, with a comma after each, the last
    // included. The dialog recognises this form and moves from a single sales-out document to the
    // invoice list, fixing the style so that it cannot be changed.
    open(QStringLiteral("出库单"), QStringLiteral("'XS001','XS002',"), [&](TBeginPrint_F* d) {
        EXPECT_EQ(d->eBillType_Name->text(), QStringLiteral("发票清单"));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("打印发票清单"));
        EXPECT_EQ(d->eStyleOut->currentText(), QStringLiteral("发票清单"));
        EXPECT_FALSE(d->eStyleOut->isEnabled());
        EXPECT_TRUE(d->PageShown(d->tsTail));
        EXPECT_EQ(d->eTail->toPlainText(), QStringLiteral("清单尾注"));
    });
}

// Stock-in, prescription, price-label and drug-care options.
TEST_F(PrintDialog, OtherTypesOptions)
{
    open(QStringLiteral("入库单"), QStringLiteral("RK001"), [&](TBeginPrint_F* d) {
        choose(d->eStyleIn, QStringLiteral("样式十一(零散数)"));
        EXPECT_TRUE(d->PageShown(d->tsInHigh));
        EXPECT_TRUE(d->PageShown(d->tsSign));
        for (QCheckBox* box : std::as_const(d->InHighBoxes))
            EXPECT_TRUE(visible(box)) << qPrintable(box->objectName());
        EXPECT_FALSE(visible(d->cbIsPaperLink));
        // The same edit serves sales-out style six, but stock-in fills it with its own four
        // signers. The text depends on the type as well as on the style.
        EXPECT_EQ(d->eOutSignMan->text(), QStringLiteral("验收员：               保管员：               业务员：               财务："));
        // Chosen straight after style eleven, which shows all of InHighBoxes. This style must take
        // boxes away until two are left, and must drop the signature page while keeping tsInHigh.
        choose(d->eStyleIn, QStringLiteral("样式三(入库通知单)"));
        EXPECT_TRUE(d->PageShown(d->tsInHigh));
        EXPECT_FALSE(d->PageShown(d->tsSign));
        QStringList shownBoxes;
        for (QCheckBox* box : std::as_const(d->InHighBoxes))
            if (visible(box))
                shownBoxes << box->objectName();
        shownBoxes.sort();
        EXPECT_EQ(shownBoxes, (QStringList{"cbConcludeNull", "cbViewInStorePos"}));
        EXPECT_FALSE(visible(d->cbLessPaper));
        choose(d->eStyleIn, QStringLiteral("样式六(零售价)"));
        EXPECT_TRUE(visible(d->cbLessPaper));
        EXPECT_TRUE(visible(d->cbIsPaperLink));
        EXPECT_FALSE(d->PageShown(d->tsInHigh));
    });
    open(QStringLiteral("处方"), QStringLiteral("R001"), [&](TBeginPrint_F* d) {
        // The heading is the shop's name followed by a fixed word, "本店" and "专用处方". The price
        // label below uses the name alone.
        EXPECT_EQ(d->eTitleRecipe->text(), QStringLiteral("本店专用处方"));
        EXPECT_FALSE(visible(d->eDiagnosis));
        choose(d->eStyleRecipe, QStringLiteral("样式五(注射单)"));
        EXPECT_TRUE(visible(d->eDiagnosis));
        EXPECT_TRUE(visible(d->eMediMan));
        // The diagnosis edit stays from the injection style, but eMediMan has to go, which
        // separates the two conditions.
        choose(d->eStyleRecipe, QStringLiteral("样式四(处方笺)"));
        EXPECT_TRUE(visible(d->eDiagnosis));
        EXPECT_FALSE(visible(d->eMediMan));
        EXPECT_TRUE(visible(d->gbLogo));
        EXPECT_TRUE(visible(d->cbNonePrice));
    });
    open(QStringLiteral("价签"), QStringLiteral("G1"), [&](TBeginPrint_F* d) {
        EXPECT_EQ(d->eTitlePrice->text(), QStringLiteral("本店"));
        // The size group belongs to "成批彩打", on which the type opens. Choosing "样式一" removes it,
        // and the title command stays hidden there.
        EXPECT_TRUE(visible(d->gbPriceSize));
        choose(d->eStylePrice, QStringLiteral("样式一"));
        EXPECT_FALSE(visible(d->gbPriceSize));
        EXPECT_FALSE(d->NEditTitle->isVisible());
    });
    open(QStringLiteral("养护单"), QStringLiteral("C001"), [&](TBeginPrint_F* d) {
        EXPECT_EQ(d->eTitleMediCare->text(), QStringLiteral("药品养护记录单"));
        // With no page to show, the whole page control goes, and the two layout commands go with
        // it.
        EXPECT_FALSE(visible(d->PageControl1));
        EXPECT_FALSE(d->NSelfRpt->isVisible());
        EXPECT_FALSE(d->NIntelligentRpt->isVisible());
    });
}

// Values with their store, key and default: loaded as stored, saved where they belong.
TEST_F(PrintDialog, Stores)
{
    // Emd means a file of its own, named after the key with ".emd" added; Prn means an entry in
    // the [Prn] section. The lambda further down turns the row's value into the matching read.
    enum Store { Emd, Prn };
    // One control can have different keys by type: cbNonePrice is kept as NonePriceOut or
    // NonePriceIn, and cbIsOutSignMan as IsOutSignMan or IsInSignMan11. A tick made for sales-out
    // must not turn up in stock-in.
    struct Case {
        const char* type;
        const char* style;  // chosen first (empty: the default)
        const char* control;
        Store store;
        const char* key;
    };
    const Case cases[] = {
        {"出库单", "", "cbPrnFW", Prn, "PrnFW"},
        {"出库单", "样式一", "cbNonePrice", Emd, "NonePriceOut"},
        {"入库单", "", "cbNonePrice", Emd, "NonePriceIn"},
        {"出库单", "样式一", "cbPrn_AgioPrice", Emd, "Prn_AgioPrice"},
        {"出库单", "样式十八(同二)", "cbNotPrnClientPrice", Emd, "NotPrnClientPrice"},
        {"出库单", "样式十八(同二)", "cbNotPrnTrafficFee", Emd, "NotPrnTrafficFee"},
        {"报修单", "样式二(维修委托书)", "cbPrnWorkFee", Emd, "PrnWorkFee"},
        {"出库单", "样式一", "cbLessPaper", Emd, "LessPaper"},
        {"出库单", "", "cbNotPrnMateMemo", Prn, "NotPrnMateMemo"},
        {"出库单", "", "cbNotPrnNo", Prn, "NotPrnNo"},
        {"出库单", "", "cbWareNoToAcc", Prn, "WareNoToAcc"},
        {"出库单", "", "cbViewReceiveMan", Prn, "ViewReceiveMan20"},
        {"出库单", "", "cbIsOutSignMan", Prn, "IsOutSignMan"},
        {"入库单", "", "cbIsOutSignMan", Prn, "IsInSignMan11"},
        {"入库单", "", "cbViewOKNum", Prn, "ViewOKNum"},
    };
    // Needed for the rows that set cbNotPrnTrafficFee and cbNotPrnClientPrice, which depend on
    // these parameters.
    SysPara.ViewTraffic = QStringLiteral("Y");
    SysPara.RidClientPrize = QStringLiteral("Y");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.control);
        const QString no = QString::fromUtf8(c.type) == QStringLiteral("入库单") ? QStringLiteral("RK001") : QStringLiteral("XS001");
        const QString key = QString::fromLatin1(c.key);
        // Read after the dialog has closed, since the values reach their store on leaving. The
        // lambda looks at the store when it is called, not when it is defined.
        auto stored = [&] { return c.store == Emd ? firstLine(key + QStringLiteral(".emd")) : prn(key); };
        open(QString::fromUtf8(c.type), no, [&](TBeginPrint_F* d) {
            // An empty style keeps the default. Otherwise the style comes first, so that the
            // control is tested in a style that offers it.
            if (*c.style)
                choose(d->StyleList(), QString::fromUtf8(c.style));
            auto* box = d->findChild<QAbstractButton*>(QString::fromLatin1(c.control));
            // Inside a lambda a failed ASSERT leaves only the lambda, not the test. It still
            // protects the lines after it from a null pointer, while the checks behind the opening
            // go on running.
            ASSERT_TRUE(box);
            // Holds because no two rows share a key and store. A repeated pair would fail here, as
            // its first pass leaves "Y" behind.
            EXPECT_FALSE(box->isChecked());
            box->setChecked(true);
        });
        EXPECT_EQ(stored(), QStringLiteral("Y"));
        open(QString::fromUtf8(c.type), no, [&](TBeginPrint_F* d) {
            if (*c.style)
                choose(d->StyleList(), QString::fromUtf8(c.style));
            EXPECT_TRUE(d->findChild<QAbstractButton*>(QString::fromLatin1(c.control))->isChecked());
        });
    }

    // A new workstation ticks no print mode.
    QFile::remove(file("LinkPage.emd"));
    // The files have to go because earlier openings wrote them; the table above left LessPaper.emd
    // at "Y", which would tick the box.
    QFile::remove(file("MaxPrnRow.emd"));
    QFile::remove(file("LessPaper.emd"));
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        EXPECT_FALSE(d->cbMaxPrnRow->isChecked());
        EXPECT_FALSE(d->cbLinkPage->isChecked());
        EXPECT_FALSE(d->cbLessPaper->isChecked());
        EXPECT_FALSE(d->eRowCount_Max->isEnabled());
    });
}

// The blocks share one set of stores and globals and run in this order. The lost price rights and
// RptManIsOpr stay in force to the end, and APara.ini is removed last because the logo block
// before it still reads the [Prn] section.
TEST_F(PrintDialog, StoreEdgeCases)
{
    // A sales return: the unit's short name and its bill type; no title or rows to cComUnit.
    open(QStringLiteral("出库单"), QStringLiteral("XS002"), [&](TBeginPrint_F* d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("打印销售退货单"));
        // For a return the title is made of the unit's short name and the bill type, "本店简" and
        // "销售退货单", though the dialog was opened with the type "出库单".
        EXPECT_EQ(d->eTitleOut->text(), QStringLiteral("本店简销售退货单"));
        d->eRowCount_Max->setCurrentText(QStringLiteral("8"));
    });
    // The row count was changed to 8 and still must not arrive. A return would otherwise replace
    // the title and rows kept for ordinary sales-out documents.
    EXPECT_EQ(unitColumn("Title_Out"), QString());
    EXPECT_EQ(unitColumn("RowCount_Out"), QString());
    EXPECT_EQ(unitColumn("Report_Head"), QString());

    // Without the price rights "不打印价格" is ticked and cannot be unticked.
    CurOperator.Power_P1 = false;
    open(QStringLiteral("入库单"), QStringLiteral("RK001"), [&](TBeginPrint_F* d) {
        EXPECT_TRUE(d->cbNonePrice->isChecked());
        EXPECT_FALSE(d->cbNonePrice->isEnabled());
    });
    // Power_P1 is already gone here and the sales-out box is still free. P1 governs stock-in and
    // P2 sales-out, so the two rights have to be tested apart.
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) { EXPECT_TRUE(d->cbNonePrice->isEnabled()); });
    CurOperator.Power_P2 = false;
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        EXPECT_TRUE(d->cbNonePrice->isChecked());
        EXPECT_FALSE(d->cbNonePrice->isEnabled());
    });

    // The report maker is the operator whatever RptMan.emd holds.
    writeFile(QStringLiteral("RptMan.emd"), QStringLiteral("张三"));
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        EXPECT_EQ(d->eRptMan->text(), QStringLiteral("张三"));
    });
    // Up to this point the name from the file was shown. With the parameter set, the operator's
    // name takes its place and the edit is disabled, so that it cannot be typed over.
    SysPara.RptManIsOpr = QStringLiteral("Y");
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        EXPECT_EQ(d->eRptMan->text(), QStringLiteral("管理员"));
        EXPECT_FALSE(d->eRptMan->isEnabled());
    });

    // Margins: an empty edit is stored "0", one that is no number "0" after the message; a file of
    // fewer lines gives empty edits.
    open(QStringLiteral("处方"), QStringLiteral("R001"), [&](TBeginPrint_F* d) {
        d->eTopMargin->clear();
        // setText bypasses the handling of typed keys, so the malformed value reaches the check
        // made on saving.
        d->eLeftMargin->setText(QStringLiteral("1-2"));
    });
    // Traced through: N for the unticked box, 0 for the cleared top, 10 for the untouched bottom,
    // 0 for "1-2", 5 for the untouched right margin. The margins are stored even though the box is
    // off.
    EXPECT_EQ(TMVarsFiles::ReadTextFile(file("PageMaginRecipe.emd")), QStringLiteral("N\n0\n10\n0\n5\n"));
    EXPECT_TRUE(msgs.texts().contains(QStringLiteral("录入错误： 1-2 不是有效的数字格式，该值将以0进行保存")));
    writeFile(QStringLiteral("PageMaginFix.emd"), QStringLiteral("Y\n8"));
    open(QStringLiteral("报修单"), QStringLiteral("F001"), [&](TBeginPrint_F* d) {
        EXPECT_TRUE(d->cbSelfPageMargin->isChecked());
        EXPECT_EQ(d->eTopMargin->text(), QStringLiteral("8"));
        EXPECT_EQ(d->eBottomMargin->text(), QString());
        EXPECT_EQ(d->eRightMargin->text(), QString());
    });

    // Logo values by style position: position 5's are not seen by position 6.
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        choose(d->eStyleOut, QStringLiteral("样式五(含欠款)"));
        d->eRptLogoPath->setText(QStringLiteral("/logo/五.bmp"));
        d->rbPageFoot->setChecked(true);
        d->eImgLeftMargin->setText(QStringLiteral("12"));
        // Must come before the next choice. The logo edits are refilled whenever the style
        // changes, so values not yet saved under position 5 would be replaced by those of position
        // 6.
        d->SaveLogoSettings();
        choose(d->eStyleOut, QStringLiteral("样式六(销售出库单)"));
        EXPECT_EQ(d->eRptLogoPath->text(), QString());
        EXPECT_TRUE(d->rbPageHead->isChecked());
        EXPECT_EQ(d->eImgLeftMargin->text(), QStringLiteral("0"));
        choose(d->eStyleOut, QStringLiteral("样式五(含欠款)"));
        EXPECT_EQ(d->eRptLogoPath->text(), QStringLiteral("/logo/五.bmp"));
        EXPECT_TRUE(d->rbPageFoot->isChecked());
    });
    // The number in the key is the zero-based index in the sales-out list. "样式五" has index 5
    // there, unlike index 4 in the stock-in list, because the sales-out list has two entries for
    // style two.
    EXPECT_EQ(prn("RptLogoPath5"), QStringLiteral("/logo/五.bmp"));
    // "1" stands for the logo in the page foot, the radio button ticked above. A position with
    // nothing stored falls back to the page head.
    EXPECT_EQ(prn("ImgLogoParent5"), QStringLiteral("1"));

    // Without "APara.ini" the [Prn] values fall back to their defaults.
    ASSERT_TRUE(QFile::remove(file("APara.ini")));
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        d->cbPrnFW->setChecked(true);
        d->High(QStringLiteral("cbNotPrnNo"))->setChecked(true);
    });
    // Saving does not create the file. The two ticks made above are therefore lost, and the next
    // opening shows both boxes unticked and the tax rate at its default of 3.
    EXPECT_FALSE(QFile::exists(file("APara.ini")));
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        EXPECT_FALSE(d->cbPrnFW->isChecked());
        EXPECT_FALSE(d->High(QStringLiteral("cbNotPrnNo"))->isChecked());
        EXPECT_EQ(d->eRptSaleTaxRate->text(), QStringLiteral("3"));
    });
}

// Tail-note keys and defaults; blanks replaced where the type says so; recent lists and the title.
TEST_F(PrintDialog, TailNotesAndTitles)
{
    // The keys follow no pattern that could be derived from the style names, so the table spells
    // them out. They also name the note files: changing one would cut a workstation off from the
    // note it has stored.
    struct Case {
        const char* type;
        const char* style;
        const char* key;
        bool hasDefault;
    };
    const Case cases[] = {
        {"出库单", "样式二(含产 地)", "StyleOut2Tail", true},     {"出库单", "样式二(含空白线)", "StyleOut2LineTail", true},
        {"出库单", "样式十八(同二)", "StyleOutTail18Line", true}, {"出库单", "样式五(含欠款)", "StyleOutTailOwnAmt", false},
        {"出库单", "样式六(销售出库单)", "StyleOutTail6Sale", false}, {"出库单", "样式十二(页小计)", "StyleOutZHHETail", true},
        {"出库单", "样式十三(销售送货单)", "StyleOutTailXSSHD", false}, {"出库单", "样式十五(销售单)", "StyleOutTailSaleList", true},
        {"出库单", "样式十六(财务)", "StyleOutTail16Acc", false},   {"出库单", "样式十七(消费单)", "StyleOutTailXFD", true},
        {"出库单", "样式十九(件数)", "StyleOutTail_19", false},     {"出库单", "样式二十五(件数)", "StyleOutTail_25", false},
        {"出库单", "样式二十九(注册证)", "StyleOutTail_29", false}, {"出库单", "发货单(含税)", "StyleOutTail_fhdhs", false},
        {"出库单", "发票清单", "StyleOutAmtTax", false},           {"入库单", "样式五(页小计)", "StyleInZHHETail", true},
        {"入库单", "样式九(存储)", "StyleIn9KeepTail", false},     {"入库单", "样式十(进货单)", "StyleIn10Tail", false},
        {"入库单", "样式十一(零散数)", "StyleIn11Tail", false},     {"入库单", "入库调价单", "StyleInTJTail", false},
        {"报修单", "样式一(报修单)", "StyleFix1", true},           {"报修单", "样式二(维修委托书)", "StyleFix2", true},
        {"报修单", "样式三(机动车维修委托书)", "StyleFix3", true},  {"结算单", "样式一", "Style1Tail", true},
        {"结算单", "样式二", "Style1Tail2", true},                 {"结算单", "样式(社会/大车)", "StyleGovBigTail", true},
        {"结算单", "样式(政府)", "StyleGovBigTail", true},
    };
    // Asks the lookup directly, without a dialog. Both government and large-vehicle settlements
    // lead to StyleGovBigTail, so a note changed under one of these styles appears under the other
    // too.
    for (const Case& c : cases) {
        const auto note = printing::TailNoteFor(QString::fromUtf8(c.type), QString::fromUtf8(c.style));
        ASSERT_TRUE(note) << c.style;
        EXPECT_EQ(note->key, QString::fromLatin1(c.key)) << c.style;
        EXPECT_EQ(!note->defaultText.isEmpty(), c.hasDefault) << c.style;
    }
    const auto fix = printing::TailNoteFor(QStringLiteral("报修单"), QStringLiteral("样式二(维修委托书)"));
    EXPECT_EQ(fix->defaultText.split('\n').size(), 3);
    const auto gov = printing::TailNoteFor(QStringLiteral("结算单"), QStringLiteral("样式(政府)"));
    // Written as a count because a run of 24 blanks cannot be checked by eye. The blanks keep the
    // signature on the same line, set apart from the text, so their number is part of the layout.
    EXPECT_EQ(gov->defaultText.split('\n').value(0),
              QStringLiteral("注：根据汽车维修行业管理部门的规定：") + QString(24, ' ') + QStringLiteral("制单人签字："));
    EXPECT_EQ(printing::TailNoteFor(QStringLiteral("结算单"), QStringLiteral("样式一"))->defaultText,
              QStringLiteral("纯正配件、专业维修、上门服务、免费救援。") + QString(14, ' ') + QStringLiteral("***欢迎您再次光临***"));
    // Styles without a note give an empty result. The repair style tested here is chosen again
    // below, where the tail page disappears.
    EXPECT_FALSE(printing::TailNoteFor(QStringLiteral("出库单"), QStringLiteral("样式一")));
    EXPECT_FALSE(printing::TailNoteFor(QStringLiteral("报修单"), QStringLiteral("外出委托施工单")));

    // Blanks: replaced for a repair style, kept for sales-out style 2.
    writeFile(QStringLiteral("StyleFix1.emd"), QStringLiteral("   "));
    writeFile(QStringLiteral("StyleOut2Tail.emd"), QStringLiteral("   "));
    // Repair orders open on "样式二(维修委托书)" by default. Without this stored style the dialog would
    // read StyleFix2, and the blanks in StyleFix1.emd would not be tested.
    writeFile(QStringLiteral("StyleCarFix.emd"), QStringLiteral("样式一(报修单)"));
    open(QStringLiteral("报修单"), QStringLiteral("F001"), [&](TBeginPrint_F* d) {
        EXPECT_EQ(d->eTail->toPlainText(), QStringLiteral("郑重提示：车中贵重物品请在交车前拿走，如有遗失，概不负责！"));
        EXPECT_EQ(d->PageControl1->currentWidget(), d->tsTail);
        choose(d->eStyleCarFix, QStringLiteral("外出委托施工单"));
        EXPECT_FALSE(d->PageShown(d->tsTail));
    });
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        // Sales-out opens on "样式二(含产 地)", whose key is StyleOut2Tail, so the three blanks written
        // above are what must appear.
        EXPECT_EQ(d->eTail->toPlainText(), QStringLiteral("   "));
        // Style 25 reads and writes its own key.
        writeFile(QStringLiteral("StyleOutTail_25.emd"), QStringLiteral("第一行\n第二行"));
        // The file was written while the dialog was already open, so the note has to be read at
        // the moment the style is chosen and not kept from the opening.
        choose(d->eStyleOut, QStringLiteral("样式二十五(件数)"));
        EXPECT_EQ(d->eTail->toPlainText(), QStringLiteral("第一行\n第二行"));
        d->eTail->setPlainText(QStringLiteral("改过的尾注"));
    });
    // Leaving saves the editor under the key of the style then in use. The new single line
    // replaces both old ones, and a line end is added.
    EXPECT_EQ(TMVarsFiles::ReadTextFile(file("StyleOutTail_25.emd")), QStringLiteral("改过的尾注\n"));

    // The drop-down buttons: the box's text remembered, then a choice from its list.
    writeFile(QStringLiteral("SubTitle.emd"), QStringLiteral("甲"));
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        FormDriver drive(d);
        for (const char* name : {"eTitleOut", "eRptMan", "eMatePriceMan", "eDiagnosis", "eMediMan", "eSubTitle"}) {
            SCOPED_TRACE(name);
            auto* box = d->findChild<QLineEdit*>(QString::fromLatin1(name));
            box->setText(QStringLiteral("新的"));
            // Set up before the trigger, because the trigger opens a modal list and the lines
            // after it need that list to be closed again.
            drive.whenModal<TcListEdit_F>([](TcListEdit_F* w) {
                EXPECT_EQ(w->ListBox1->item(0)->text(), QStringLiteral("新的"));
                w->ListBox1->setCurrentRow(w->ListBox1->count() - 1);
                w->btnOK->click();
            });
            // The names follow one scheme: the edit's name plus "Btn" is its action, and the name
            // without its leading "e" is the file, as in eSubTitle, eSubTitleBtn and SubTitle.emd.
            // A new edit has to keep to it to fit this loop.
            box->findChild<QAction*>(QString::fromLatin1(name) + QStringLiteral("Btn"))->trigger();
            const QStringList remembered = lines(QString::fromLatin1(name).mid(1) + QStringLiteral(".emd"));
            EXPECT_EQ(remembered.first(), QStringLiteral("新的"));
            // The last entry was picked, so the box need not keep what was typed. For eSubTitle
            // the list becomes "新的", "甲" and the box ends on "甲"; where nothing else is
            // remembered, first and last are the same.
            EXPECT_EQ(box->text(), remembered.last());
        }
        // "修改标题" puts the cursor into the type's title.
        d->eRptMan->setFocus();
        d->eTitleOut->setText(QStringLiteral("出库清单"));
        d->NEditTitle->trigger();
        // focusWidget() is asked rather than hasFocus(), since the latter also needs the window to
        // be the active one. The focus was put on another edit first, so that the move can be
        // seen.
        EXPECT_EQ(d->focusWidget(), d->eTitleOut);
        EXPECT_EQ(d->eTitleOut->selectedText(), QStringLiteral("出库清单"));
    });
}

// Keys and the small handlers.
TEST_F(PrintDialog, KeysAndHandlers)
{
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        // F4 prints directly, wherever the focus is (the style list would otherwise drop down).
        QTest::keyClick(d->eStyleOut, Qt::Key_F4);
        ASSERT_EQ(dispatched.size(), 1);
        EXPECT_TRUE(dispatched.first().second.DirectPrint);
        QTest::keyClick(d->eRptMan, Qt::Key_P, Qt::AltModifier);
        // A second dispatch from the same opening: printing leaves the dialog open. Alt+P takes
        // the same road as F4 but without the direct-print flag.
        ASSERT_EQ(dispatched.size(), 2);
        EXPECT_FALSE(dispatched.last().second.DirectPrint);
        EXPECT_TRUE(d->isVisible());

        // The rows and quality lists take no typing.
        d->eRowCount_Max->setCurrentText(QStringLiteral("17"));
        // setCurrentText worked just before, so what is refused is the keyboard and not the change
        // itself.
        QTest::keyClicks(d->eRowCount_Max, QStringLiteral("5"));
        EXPECT_EQ(d->eRowCount_Max->currentText(), QStringLiteral("17"));
        choose(d->eStyleOut, QStringLiteral("样式六(销售出库单)"));
        // The quality list is enabled by this box. Were it still disabled, the key event below
        // would change nothing for the wrong reason.
        d->High(QStringLiteral("cbSetQuality"))->setChecked(true);
        EXPECT_TRUE(d->eFaceQuality->isEnabled());
        // Built by hand because the QTest key helpers work with Latin-1 characters. The event
        // carries the Chinese character as its text, much as an input method might deliver it.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("合"));
        QApplication::sendEvent(d->eFaceQuality, &typed);
        EXPECT_EQ(d->eFaceQuality->currentText(), QString());

        // Margins and the tax rate: signed numbers; the logo position: digits and '-'.
        d->eTopMargin->clear();
        QTest::keyClicks(d->eTopMargin, QStringLiteral("-1a.5.x"));
        // Traced through: "-" and "1" pass, "a" is dropped, the first "." and "5" pass, the second
        // "." and "x" are dropped. The logo position below takes no decimal point at all, so
        // "-3.a4" becomes "-34".
        EXPECT_EQ(d->eTopMargin->text(), QStringLiteral("-1.5"));
        d->eImgLeftMargin->clear();
        QTest::keyClicks(d->eImgLeftMargin, QStringLiteral("-3.a4"));
        EXPECT_EQ(d->eImgLeftMargin->text(), QStringLiteral("-34"));
        d->eRptSaleTaxRate->setText(QStringLiteral("abc"));
        // The leave handler is called directly, with text that typing could not have produced. It
        // reports the wrong rate but leaves the text in place, so that the user can correct it.
        d->eRptSaleTaxRateExit();
        EXPECT_EQ(msgs.last(), QStringLiteral("税率(%)不正确"));
        EXPECT_EQ(d->eRptSaleTaxRate->text(), QStringLiteral("abc"));

        // Alt+L pops the menu; "设计智能样式..." is refused under Y5 only.
        QTest::keyClick(d->eRptMan, Qt::Key_L, Qt::AltModifier);
        EXPECT_TRUE(d->PopupMenu_Act->isVisible());
        // Closed before the next key, so that an open menu does not stand in the way of Alt+X.
        d->PopupMenu_Act->hide();

        // Alt+X leaves.
        QTest::keyClick(d->eRptMan, Qt::Key_X, Qt::AltModifier);
        EXPECT_FALSE(d->isVisible());
    });
    open(QStringLiteral("入库单"), QStringLiteral("RK001"), [&](TBeginPrint_F* d) {
        QTest::keyClick(d->eTitleIn, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(firstLine("StyleIn.emd"), QStringLiteral("样式一"));  // Esc stores as "返回&X" does

    // The logo file dialog stores at once; a cancelled one changes nothing.
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        // This hook receives dialogs other than the print dialog and supplies their result. The
        // later ones capture locals by reference, so it has to be reset to nullptr before those go
        // out of scope.
        other = [](QWidget* w) {
            auto* fd = qobject_cast<QFileDialog*>(w);
            EXPECT_TRUE(fd);
            return int(QDialog::Rejected);
        };
        // The same scheme as in StoreEdgeCases: the key ends in the index of the current style.
        const QString key = QStringLiteral("RptLogoPath%1").arg(d->eStyleOut->currentIndex());
        const QString before = prn(key);
        d->findChild<QAction*>(QStringLiteral("eRptLogoPathBtn"))->trigger();
        EXPECT_EQ(prn(key), before);
        EXPECT_EQ(d->eRptLogoPath->text(), QString());
        const QString picture = file("logo.bmp");
        writeFile(QStringLiteral("logo.bmp"), QStringLiteral("x"));
        other = [&](QWidget* w) {
            auto* fd = qobject_cast<QFileDialog*>(w);
            fd->setDirectory(QFileInfo(picture).absolutePath());
            fd->selectFile(QStringLiteral("logo.bmp"));
            // The result is both set on the dialog and returned, so whichever of the two is asked
            // for says Accepted.
            fd->setResult(QDialog::Accepted);
            return int(QDialog::Accepted);
        };
        d->findChild<QAction*>(QStringLiteral("eRptLogoPathBtn"))->trigger();
        EXPECT_EQ(d->eRptLogoPath->text(), picture);
        // Read while the print dialog is still open, which shows that the path is stored on
        // picking and does not wait for the dialog to be left.
        EXPECT_EQ(prn(key), picture);
        other = nullptr;
    });

    // "控制面板": the configured program, else the print dialog.
    {
        // Takes down program starts so that the test can inspect them; the surrounding block
        // limits its lifetime to this case.
        RecordingOutside outsideCalls;
        QString dialogClass;
        open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
            other = [&](QWidget* w) {
                dialogClass = QString::fromLatin1(w->metaObject()->className());
                return 0;
            };
            d->NCtrPanel->trigger();
            EXPECT_EQ(dialogClass, QStringLiteral("QPrintDialog"));
            // Written between the two triggers with the dialog open, so the setting must be looked
            // up on each use. The command is split at the blank into the program and one argument.
            TDBVarSetup::WriteAPara(QStringLiteral("Prn"), QStringLiteral("CtrPanel"), QStringLiteral("system-config-printer --show"));
            d->NCtrPanel->trigger();
            // One start after two triggers: the first opened the Qt dialog and started nothing.
            ASSERT_EQ(outsideCalls.started.size(), 1);
            EXPECT_EQ(outsideCalls.started.first().program, QStringLiteral("system-config-printer"));
            EXPECT_EQ(outsideCalls.started.first().arguments, QStringList{"--show"});
            other = nullptr;
        });
    }

    // "设计智能样式..." opens the configurable layout's designer, refused under the restriction Y5.
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        QString designer;
        other = [&](QWidget* w) {
            // Title and document number are joined so that one comparison covers both, the right
            // designer and the document passed on to it. Returning 0 closes it as rejected.
            designer = w->windowTitle() + QLatin1Char(' ') + w->property("DocNo").toString();
            return 0;
        };
        d->NIntelligentRpt->trigger();
        other = nullptr;
        EXPECT_EQ(designer, QStringLiteral("设置智能样式-销售出库单 XS001"));
    });
    ASSERT_TRUE(SetTestOperator(QStringLiteral("PRN01"), {"Y5", "B2"}));
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        // Emptied first, so that last() can only be a message from the trigger that follows.
        msgs.clear();
        d->NIntelligentRpt->trigger();
        EXPECT_EQ(msgs.last(), QStringLiteral("权限不够，请与超级管理员联系！"));
    });
}

// The daily sales report's dialog with its flag, and rich-text lines.
TEST_F(PrintDialog, DailyReportAndRichText)
{
    for (bool omit : {true, false}) {
        // Starts as the opposite of the expected value. If the report dialog did not come up, the
        // hook would not run and the check after the call would fail instead of passing by chance.
        bool seen = !omit;
        other = [&](QWidget* w) {
            auto* r = qobject_cast<printing::TBeginDayRpt_F*>(w);
            EXPECT_TRUE(r);
            EXPECT_EQ(r->windowTitle(), QStringLiteral("打印销售日报"));
            EXPECT_EQ(r->OmitZeroRows(), omit);
            // The flag is read a second time from the choices, since the dialog could show it
            // correctly and still hand on another value.
            seen = r->Choices().OmitZero;
            return 0;
        };
        hooks::reports::ShowDailySalesReport(omit);
        EXPECT_EQ(seen, omit);
    }
    other = nullptr;
    printing::TReportItem rich;
    rich.Kind = printing::ItemKind::RichText;
    printing::AddRichTextLine(rich, QStringLiteral("地址:"));
    printing::AddRichTextLine(rich, QStringLiteral("预约电话:"));
    // The line end goes between the two lines: none before the first, although the item starts out
    // empty, and none after the last.
    EXPECT_EQ(rich.Text, QStringLiteral("地址:\n预约电话:"));
}

} // namespace PRADOMI_TEST_FILE
