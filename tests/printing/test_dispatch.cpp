// The OK handler of the print dialog, the dispatch table over every style of every type, and the
// builder frame's variants (right, query forms, titles, logo, brand, page gap, margins, failures).
#include "builders_fixture.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/hook.h"
#include "core/prninfor.h"
#include "printing/dialog/printstyles.h"

namespace PRADOMI_TEST_FILE {

using namespace printing;

// Neither suite adds members to its fixture. Dispatch covers the way from the dialog's input to
// the chosen builder, Frame what a builder then does with query, layout and preview.
class Dispatch : public PrintDialogTest {};
class Frame : public BuilderTest {};

// Ends in a condition that is true for every row, so that form A can append " and InWare_No=? ..."
// to it directly.
const QString kAuditorSql = QStringLiteral(" select * from V_aAuditor where 1=1 ");

// The builder and its arguments for every style of every type.
TEST_F(Dispatch, TableOverEveryStyle)
{
    // One set of choices serves all cases. The loops change just the type, the style and its
    // index, so differing arguments come from the dispatch table and not from the input.
    PrintChoices c;
    // Marker texts: an expected list shows which choice was passed and at which place. 出库单 with
    // 样式三 takes subtitle, an empty statement, number and account text, in that order.
    c.BaseSql = QStringLiteral("BASE");
    c.DocNo = QStringLiteral("N1");
    c.eSubTitle = QStringLiteral("副标题");
    c.eOther_AccNo = QStringLiteral("账号");
    struct Case {
        const char* type;
        QString style;
        int index;
        const char* builder;
        QStringList args;
    };
    // With "plain" the builder receives the base statement of the choices; with "own" an empty
    // text stands in its place although BaseSql is set.
    const QStringList plain = {"BASE", "N1"}, own = {"", "N1"};
    // The bracketed words, blank included, equal the SysPara.OriginTitle set before the loop.
    // Change both together.
    const QString origin = QStringLiteral("样式二(含产 地)");
    // The index is the style's position in its type's list, not in this table. Two styles may
    // share a builder and differ by the last argument: 样式六 gives "X" and 样式十六 gives "C" to
    // PrintOutStyle6. An unlisted style (样式九十九) or type (合同) expects an empty builder name and no
    // arguments.
    const QList<Case> cases = {
        {"入库单", "样式一", 0, "TDBVar.PrintInStyle1", plain},
        {"入库单", origin, 1, "TDBVar.PrintInStyle2", plain},
        {"入库单", "样式三(入库通知单)", 2, "TZlVar.PrintInStyle3", {"BASE", "N1", "3"}},
        {"入库单", "样式八(验收)", 7, "TZlVar.PrintInStyle3", {"BASE", "N1", "8"}},
        {"入库单", "样式五(页小计)", 4, "TDBVar.PrintInStyle5", plain},
        {"入库单", "供应商销售单", 12, "TDBVar.PrintSupplierSales", plain},
        {"入库单", "自定义格式", 13, "TBeginPrint_F.PrintCustomFormat", {"P"}},
        {"出库单", "样式一", 0, "TDBVar.PrintOutStyle1", own},
        {"出库单", origin, 1, "TDBVar.PrintOutStyle2", own},
        {"出库单", "样式二(含空白线)", 2, "TDBVar.PrintOutStyle2Blank", {"", "N1", "2"}},
        {"出库单", "样式三(含大类)", 3, "TDBVar.PrintOutStyle3", {"副标题", "", "N1", "账号"}},
        {"出库单", "样式六(销售出库单)", 6, "TZlVar.PrintOutStyle6", {"", "N1", "X"}},
        {"出库单", "样式十二(页小计)", 12, "TDBVar.PrintOutStyle12", own},
        {"出库单", "样式十六(财务)", 16, "TZlVar.PrintOutStyle6", {"", "N1", "C"}},
        {"出库单", "样式十七(消费单)", 17, "TDBVar.PrintOutStyle17", plain},
        {"出库单", "样式十八(同二)", 18, "TDBVar.PrintOutStyle18", plain},
        {"出库单", "样式十九(件数)", 19, "TDBVar.PrintOutStyle19", plain},
        {"出库单", "样式二十九(注册证)", 29, "TZlVar.PrintOutStyle29", own},
        {"出库单", "门诊收费专用收据(套打)", 37, "TDBVar.PrintOutpatientReceipt", own},
        {"出库单", "样式九十九", 50, "", {}},
        {"报修单", "样式二(维修委托书)", 1, "TDBVar.PrintFixStyle2", plain},
        {"结算单", "样式(政府)", 3, "TDBVar.PrintSettleStyle4", plain},
        {"价签", "样式一", 0, "TDBVar.PrintPriceLabels", {"样式一", "", "N1"}},
        {"价签", "成批彩打", 1, "TDBVar.PrintPriceLabels", {"成批彩打", "BASE", "N1"}},
        {"价签", "彩打(含通用名)", 2, "TDBVar.PrintPriceLabels", {"彩打(含通用名)", "BASE", "N1"}},
        {"价签", "自定义格式", 3, "TBeginPrint_F.PrintCustomFormat", {"P"}},
        {"处方", "样式二(临床诊断)", 1, "TZlVar.PrintRecipeStyle1", {"", "N1", "2"}},
        {"处方", "样式六(调配者)", 5, "TZlVar.PrintRecipeStyle6", {"", "N1"}},
        {"养护单", "样式三(自动换行)", 2, "TZlVar.PrintCareRecord", {"BASE", "N1", "3"}},
        {"合同", "样式一", 0, "", {}},
    };
    // Set before the first DispatchCall, because the expected name of 样式二 contains this
    // parameter's text.
    SysPara.OriginTitle = QStringLiteral("产 地");
    for (const Case& k : cases) {
        c.eType = QString::fromUtf8(k.type);
        c.Style = k.style;
        c.StyleIndex = k.index;
        // Builder name and argument list are compared as one value, so a right builder with
        // swapped arguments fails too.
        EXPECT_EQ(DispatchCall(c), (TBuilderCall{QString::fromLatin1(k.builder), k.args})) << k.type << " " << qPrintable(k.style);
    }
    // Every listed style of the seven types reaches a builder.
    for (const PrintDocType& t : PrintDocTypes()) {
        // Here name and index come from the same list, as in the dialog. A style added to
        // PrintStyles without a row in the dispatch table therefore fails here, even if nobody
        // extends the case table above.
        const QStringList styles = PrintStyles(t.word);
        for (int i = 0; i < styles.size(); ++i) {
            c.eType = t.word;
            c.Style = styles[i];
            c.StyleIndex = i;
            EXPECT_FALSE(DispatchCall(c).Builder.isEmpty()) << qPrintable(t.word) << " " << qPrintable(styles[i]);
        }
    }
}

// "智能样式" without right B2 shows the refusal only: no builder is called.
TEST_F(Dispatch, RefusedIntelligentStyle)
{
    // Without a recorder the test looks at the stubbed builders themselves. Their call list is
    // emptied first, since calls left by earlier tests would make the final check fail.
    SetBuilderRecorder(nullptr);
    StubbedBuilderCalls().clear();
    PrintChoices c;
    c.eType = QStringLiteral("出库单");
    c.DocNo = QStringLiteral("XS1");
    // B1 is granted and B2 is not, so the refusal can be traced to the one missing right. The
    // messages are cleared afterwards, which leaves those of DispatchPrint alone to be compared.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B1")}));
    msgs.clear();
    c.Style = QStringLiteral("智能样式");
    DispatchPrint(c);
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！"}));
    EXPECT_TRUE(StubbedBuilderCalls().isEmpty());
}

// CheckInput as one table: the first missing item's message, its control focused, nothing stored
// or printed; blanks count as a title; direct mode too.
TEST_F(Dispatch, CheckInput)
{
    // An empty message marks the row where the input is complete and exactly one dispatch is
    // expected.
    struct Case {
        const char* type;
        const char* blank;  // the box emptied
        const char* message;
        bool direct;
    };
    for (const Case& k : {Case{"入库单", "eTitleIn", "标题不能为空！", false}, Case{"出库单", "eTitleOut", "标题不能为空！", true},
                          Case{"入库单", "eStyleIn", "样式不能为空！", false}, Case{"出库单", "eRowCount_Max", "每页最大行数不能为空！", false},
                          Case{"养护单", "eRowCount_Max", "每页最大行数不能为空！", false}, Case{"入库单", "", "", false}}) {
        // Both logs gather over several openings, so they are emptied before each case.
        msgs.clear();
        dispatched.clear();
        open(QString::fromUtf8(k.type), QStringLiteral("RK001"), [&](TBeginPrint_F* d) {
            const QString blank = QString::fromLatin1(k.blank);
            // click() emits the clicked signal like a user's click, which setChecked() would not
            // do. The row count is thus tested with its mode switched on through the dialog's own
            // handlers.
            if (!d->cbMaxPrnRow->isChecked())
                d->cbMaxPrnRow->click();
            // The name may belong to a line edit or to a combo box. Both are looked up by type,
            // and the one that does not match is skipped.
            if (auto* box = d->findChild<QLineEdit*>(blank))
                box->clear();
            // Index -1 means no selection in Qt, which is how a combo box is emptied without
            // removing its entries.
            if (auto* list = d->findChild<QComboBox*>(blank))
                list->setCurrentIndex(-1);
            if (k.direct)
                d->btnPrint->click();
            else
                d->btnOK->click();
            // Holds after a refusal as well as after a dispatch: the handler must not leave the
            // button disabled.
            EXPECT_TRUE(d->btnOK->isEnabled());
            if (*k.message) {
                EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(k.message)}) << k.type << k.blank;
                // QWidget::focusWidget() names the child that last took the focus even if the
                // window is not active, so the check does not depend on the window system
                // activating the dialog.
                EXPECT_EQ(d->focusWidget() ? d->focusWidget()->objectName() : QString(), blank);
                EXPECT_TRUE(dispatched.isEmpty());
            } else {
                EXPECT_EQ(dispatched.size(), 1);
            }
        });
    }
    // Blanks are a title.
    dispatched.clear();
    open(QStringLiteral("入库单"), QStringLiteral("RK001"), [&](TBeginPrint_F* d) {
        d->eTitleIn->setText(QStringLiteral("  "));
        d->btnOK->click();
    });
    EXPECT_EQ(dispatched.size(), 1);
}

// The print-mode fallback, the print flags and the busy state.
TEST_F(Dispatch, PrintModeFlagsAndBusy)
{
    // "link" is the state expected of cbLinkPage after OK, in the dialog and in the dispatched
    // choices.
    struct Case {
        const char* style;
        const char* ticked;  // cbMaxPrnRow, cbLessPaper or none
        bool link;
    };
    // With no mode ticked the handler falls back to cbLinkPage. A ticked cbMaxPrnRow or
    // cbLessPaper is kept for 样式一, but 样式十二 ends on cbLinkPage although cbLessPaper was ticked.
    for (const Case& k : {Case{"样式一", "", true}, Case{"样式一", "cbMaxPrnRow", false}, Case{"样式一", "cbLessPaper", false},
                          Case{"样式十二(页小计)", "cbLessPaper", true}}) {
        dispatched.clear();
        open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
            choose(d->eStyleOut, QString::fromUtf8(k.style));
            // Auto-exclusive buttons refuse to untick the last ticked one. Exclusivity goes off
            // first, otherwise the state "none ticked" could not be set up.
            d->cbMaxPrnRow->setAutoExclusive(false);
            d->cbLessPaper->setAutoExclusive(false);
            d->cbLinkPage->setAutoExclusive(false);
            d->cbMaxPrnRow->setChecked(QLatin1String(k.ticked) == QLatin1String("cbMaxPrnRow"));
            d->cbLessPaper->setChecked(QLatin1String(k.ticked) == QLatin1String("cbLessPaper"));
            // Unticked explicitly, so that a tick found after OK was set by the handler.
            d->cbLinkPage->setChecked(false);
            d->cbNonePrice->setChecked(true);
            d->btnOK->click();
            EXPECT_EQ(d->cbLinkPage->isChecked(), k.link) << k.style << " " << k.ticked;
        });
        // Stops the test before first() is called on an empty list.
        ASSERT_EQ(dispatched.size(), 1);
        EXPECT_EQ(dispatched.first().second.cbLinkPage, k.link);
        EXPECT_TRUE(PrnInfor.NonePrice);
        EXPECT_FALSE(PrnInfor.A4Reprint);
    }
    dispatched.clear();
    open(QStringLiteral("出库单"), QStringLiteral("XS001"), [&](TBeginPrint_F* d) {
        // Two styles are confirmed in one dialog. The second OK must put A4Reprint back to false,
        // so the flag has to be assigned on every run and not just raised.
        choose(d->eStyleOut, QStringLiteral("样式七(货运方式)"));
        d->btnOK->click();
        EXPECT_TRUE(PrnInfor.A4Reprint);
        choose(d->eStyleOut, QStringLiteral("样式一"));
        d->btnOK->click();
        EXPECT_FALSE(PrnInfor.A4Reprint);
    });
}

// A refused right creates no layout and shows only its message.
TEST_F(Frame, RefusedRight)
{
    // The document exists and has lines, so a missing layout cannot be explained by missing data.
    stockInDoc(QStringLiteral("RK1"), 2);
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK0001"), {QStringLiteral("B2")}));
    // KeptLayouts() may already hold layouts of earlier builders, so the count is compared with
    // its value before the calls.
    const int made = int(KeptLayouts().size());
    PrintInStyle1(choices(), kAuditorSql, QStringLiteral("RK1"));
    PrintInStyle5(choices(), kAuditorSql, QStringLiteral("RK1"));
    EXPECT_EQ(int(KeptLayouts().size()), made);
    // One message per builder and nothing else, such as a second message about missing records.
    EXPECT_EQ(msgs.texts(), (QStringList{"权限不够，请与超级管理员联系！", "权限不够，请与超级管理员联系！"}));
    EXPECT_TRUE(previews().isEmpty());
}

// Form A binds the number and unit (a quote in the number changes nothing); form B with its
// filter; a statement the database rejects stops the builder after the logged error.
TEST_F(Frame, QueryForms)
{
    TBuilderRow a;
    a.Query = TQueryForm::A;
    a.NumberColumn = QStringLiteral("InWare_No");
    a.Tail = QStringLiteral(" order by List_No");
    const TBuilderSql sa = BuilderSql(a, choices(), kAuditorSql, QStringLiteral("RK'1"));
    // The two blanks before "order by" are expected: one ends the condition, the other begins the
    // tail.
    EXPECT_EQ(sa.Sql, kAuditorSql + QStringLiteral(" and InWare_No=? and ComUnit_ID=?  order by List_No"));
    // The quote stays in the bound value undoubled, because it never becomes part of the
    // statement's text.
    EXPECT_EQ(sa.Values, (QVariantList{"RK'1", "01"}));
    TBuilderRow b;
    b.Query = TQueryForm::B;
    // Plain columns appear in the select list and again in "group by"; the summed ones appear in
    // the select list alone.
    b.Columns = QStringList{"Material_ID", "Out_UnitPrice"};
    b.SumColumns = QStringList{"sum(PerOut_Num) as PerOut_Num"};
    const TBuilderSql sb = BuilderSql(b, choices(), QString(), QStringLiteral("XS1"));
    // Start and end are compared, and the filter inside the brackets is left open. "order by 1"
    // refers to min(RowNo), so grouped lines keep the order of their first row.
    EXPECT_TRUE(sb.Sql.startsWith(QStringLiteral(" select min(RowNo) as RowNo,Material_ID,Out_UnitPrice,sum(PerOut_Num) as PerOut_Num "
                                                 "from V_aOutMemo where OutBase_No=? and ComUnit_ID=? and PerOut_Num<>0  and (")));
    EXPECT_TRUE(sb.Sql.endsWith(QStringLiteral(") group by Material_ID,Out_UnitPrice order by 1 ")));

    stockInDoc(QStringLiteral("RK'1"), 2);
    PrintInStyle1(choices(), kAuditorSql, QStringLiteral("RK'1"));
    EXPECT_EQ(pages().text(1, "lInWare_No"), QStringLiteral("入库单号：RK'1"));
    // Closed here, or the check further down for no preview after the failed statement would find
    // this one.
    closePreviews();

    const int made = int(KeptLayouts().size());
    msgs.clear();
    // The view does not exist, so the failure comes from the database and not from the right or
    // from an empty result.
    PrintInStyle1(choices(), QStringLiteral(" select * from V_aNoSuchView where 1=1 "), QStringLiteral("RK'1"));
    EXPECT_FALSE(msgs.shown.isEmpty());
    EXPECT_TRUE(previews().isEmpty());
    // Unlike a refused right, a failed query comes after the layout was created: one more is kept,
    // but it was never prepared.
    EXPECT_EQ(int(KeptLayouts().size()), made + 1);
    EXPECT_FALSE(LastLayout()->Report.Prepared());
}

// Titles T0, T1, T2; the logo in header or footer at its pixel position, a missing file drawing
// nothing; the brand label.
TEST_F(Frame, TitlesLogoAndBrand)
{
    salesOutDoc(QStringLiteral("XS1"), {{"M1", 1, 10}});
    stockInDoc(QStringLiteral("RK1"), 1);
    PrnBrandText = QStringLiteral("www.example.cn");
    PrintChoices c = choices(QStringLiteral("出库单"));
    const QString logo = tmp.filePath(QStringLiteral("logo.png"));
    // 40 pixels wide, so the drawn width can be worked out below.
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(logo));
    c.eRptLogoPath = logo;
    c.eImgLeftMargin = QStringLiteral("377");
    c.eImgTopMargin = QStringLiteral("0");
    PrintOutStyle1(c, QString(), QStringLiteral("XS1"));
    EXPECT_EQ(pages().text(1, "lTitle"), QStringLiteral("销售清单"));  // T0
    EXPECT_EQ(pages().text(1, "lWWWO1"), QStringLiteral("www.example.cn"));
    const TDrawOp* pic = op(1, "RptLogo");
    ASSERT_NE(pic, nullptr);
    // 3.77 pixels count as one millimetre: 377 / 3.77 = 100 mm, added to the 5 mm at which an
    // offset of 0 would begin. The 40 pixel width becomes about 10.6 mm in the same way.
    EXPECT_NEAR(pic->Box.left(), 5 + 100, 0.01);
    EXPECT_NEAR(pic->Box.top(), 5, 0.01);
    EXPECT_NEAR(pic->Box.width(), 40 / 3.77, 0.01);
    closePreviews();
    // The same offsets now count from the footer, so the logo must land far down the page.
    c.rbPageHead = false;
    PrintOutStyle1(c, QString(), QStringLiteral("XS1"));
    EXPECT_GT(op(1, "RptLogo")->Box.top(), 100);
    closePreviews();
    c.eRptLogoPath = tmp.filePath(QStringLiteral("none.png"));
    PrintOutStyle1(c, QString(), QStringLiteral("XS1"));
    EXPECT_EQ(op(1, "RptLogo"), nullptr);
    closePreviews();

    c.eTitleOut = QStringLiteral("本店销售单");
    PrintOutStyle12(c, QString(), QStringLiteral("XS1"));
    EXPECT_EQ(pages().text(1, "lTitleOut"), QStringLiteral("本店销售单"));  // T1: the name is there
    closePreviews();
    c.eTitleIn = QStringLiteral("本店入库单");
    PrintInStyle5(c, kAuditorSql, QStringLiteral("RK1"));
    // T2 puts the unit name in front without looking for it, so a typed title that has it already
    // shows it twice. T1 above left the same kind of title alone.
    EXPECT_EQ(pages().text(1, "lTitleIn"), QStringLiteral("本店本店入库单"));  // T2
    // A global text; left set, it would print the brand label in later tests.
    PrnBrandText.clear();
}

// O2 with the page gap: the preview opens on "C22" with the title label's text; margins apply after
// Prepare, so the length rule read the design margins.
TEST_F(Frame, PageGapAndMargins)
{
    stockInDoc(QStringLiteral("RK10"), 10);
    SysPara.PrnPageGap = QStringLiteral("Y");
    PrintChoices c = choices();
    c.cbMaxPrnRow = false;
    c.cbLinkPage = true;
    c.cbSelfPageMargin = true;
    // One margin of each kind: a whole number, a text that is no number, a fraction and nothing.
    // They are expected as 20, 0, 3.5 and 0.
    c.eTopMargin = QStringLiteral("20");
    c.eBottomMargin = QStringLiteral("abc");
    c.eLeftMargin = QStringLiteral("3.5");
    c.eRightMargin = QString();
    PrintInStyle1(c, kAuditorSql, QStringLiteral("RK10"));
    ASSERT_EQ(previews().size(), 1);
    // The design's vertical margins add up to 15 mm and the typed ones to 20, so applying them
    // before Prepare would change the length.
    EXPECT_EQ(lengthMm(), 117);  // from the design's 5 and 10 mm
    const TPageSetup& page = LastLayout()->Report.Def.Page;
    EXPECT_EQ(page.TopMarginMm, 20);
    EXPECT_EQ(page.BottomMarginMm, 0);
    EXPECT_EQ(page.LeftMarginMm, 3.5);
    EXPECT_EQ(page.RightMarginMm, 0);
    // The prepared pages carry their own copy of the margins, which must be updated along with the
    // definition.
    EXPECT_EQ(previews().first()->Pages().MarginsMm[0], 20);
    EXPECT_EQ(LastLayout()->Report.Def.Title, QStringLiteral("入库清单"));
    SysPara.PrnPageGap = QStringLiteral("N");
}

} // namespace PRADOMI_TEST_FILE
