// The stock-in window offscreen: the three kinds from the menu, a new document's proposals, the
// rules over parameters and rights, the supplier picker, the main road to the saved lots, closing.
#include "inmemowindow_fixture.h"
#include "inmemocols.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "core/globals.h"
#include "core/inifile.h"
#include "core/linegrid.h"
#include "core/picker/tpopcode_f.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmain_f.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "purchasing/stockindraft.h"
#include "purchasing/tinmemo_f.h"
#include "shared/docentry/docentryrules.h"
#include "support/formdriver.h"
#include "support/globalsguard.h"
#include "support/menuwindows.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TInMemo_F;
using shared::LineRole;

// The helpers here work on what the fixture keeps: the window `w`, its `grid()`, the database `db`
// and the recorded messages `msgs`. Row 0 of the grid holds the titles, so the lines of a document
// start at row 1.
class InMemoWindow : public InMemoWindowTest {
public:
    bool colShown(int c) const { return !grid()->isColumnHidden(c); }
    // isVisibleTo() asks whether the control would show if the window were shown, so hidden
    // parents count but the state of the screen does not. A name that finds no child gives false
    // as well, so names in a list of hidden controls must be spelt exactly for their check to mean
    // anything.
    bool shown(const char* name) const
    {
        auto* c = w->findChild<QWidget*>(QString::fromLatin1(name));
        return c && c->isVisibleTo(w.get());
    }
    // A lot written before, the newest of the unit.
    void earlierLot()
    {
        // The write returns an error text, and an empty one means success. An ASSERT in a helper
        // leaves the helper alone, so after a failure here the calling test still runs on, without
        // the lot.
        ASSERT_EQ(sqlrows::write(db, {"insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, Material_ID, In_Num, "
                                      "In_Name, Chk_Man, Keep_Man, Acc_Man, Buy_Man, InRemark, Supplier_Com, In_Date) values "
                                      "('U1', 7, 'RK261201001', 1, '01010001', 5, '王五', '赵质', '钱库', '孙会', '李采', "
                                      "'上次说明', '0300001', '2026-12-01')"}),
                  QString());
    }
    // Types as a user does, through key events, so the window's own reaction to the input runs;
    // setCell() is used where that is not wanted. Return ends the entry and lets the window move
    // on: after a goods code the current cell is the quantity, so callers can go on typing without
    // choosing a cell.
    void typeCell(LineRole role, int row, const QString& text)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, w->col(role));
        QTest::keyClicks(grid(), text);
        QTest::keyClick(grid(), Qt::Key_Return);
    }
};

// The three menu commands: each opens its window once under its key, a second command fronts it,
// closing removes the key by the caption.
TEST_F(InMemoWindow, TheMenuOpensEachKindOnce)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    struct Case {
        const char* item;
        const char* key;
        const char* title;
        QChar kind;
        const char* type;
        QChar mode;
        QStringList labels;  // lIn_Date, lInWare_No, lAmtMode_ID, lRemark
        bool hint;
    };
    // The return is the one kind with document type "2" and a visible hint. Opening stock shares
    // type "1" with a normal stock-in but starts idle in mode '0', where the other two begin a new
    // document in mode 'A' at once.
    const Case cases[] = {
        {"NBC", "InMemoNew_F", "入库", 'N', "1", 'A', {"入库日期", "入库单号", "付款方式", "说明"}, false},
        {"NBH", "InMemoDel_F", "采购退货", 'Y', "2", 'A', {"退货日期", "退货单号", "退货方式", "退货原因"}, true},
        {"NED", "InMemoQICHU_F", "期初库存", 'I', "1", '0', {"入库日期", "入库单号", "付款方式", "说明"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // A main window of its own for each kind keeps the subwindow list down to that kind, so a
        // size of 1 after two equal commands shows that the second opened nothing.
        TMain_F main;
        msgs.clear();
        main.RunCommand(QString::fromLatin1(c.item));
        main.RunCommand(QString::fromLatin1(c.item));
        const auto subs = main.MdiArea->subWindowList();
        ASSERT_EQ(subs.size(), 1);
        auto* f = qobject_cast<TInMemo_F*>(subs.first()->widget());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(main.FindOpenForm(QString::fromLatin1(c.key)), f);
        // The key list could hold the same text twice, so the count is checked as well as the
        // lookup: the second command must not add the key again.
        EXPECT_EQ(TMVarsForms::OpenForms.count(QString::fromLatin1(c.key)), 1);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(DBVar->InKind, c.kind);
        EXPECT_EQ(f->DocTypeCode, QString::fromLatin1(c.type));
        EXPECT_EQ(f->Mode, c.mode);
        QStringList labels;
        for (const char* l : {"lIn_Date", "lInWare_No", "lAmtMode_ID", "lRemark"})
            labels << f->findChild<QLabel*>(QString::fromLatin1(l))->text();
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(f->lRetireHint->isVisibleTo(f), c.hint);
        if (c.kind == u'I') {
            // value(0) gives an empty string when no message was shown, so a missing message fails
            // the comparison instead of reading past the end of the list.
            EXPECT_EQ(msgs.texts().value(0), "期初库存：指使用本软件前所有商品的原始库存！\n提示：所有商品的期初库存只需设置一次，以后的库存通过入库来增加！");
            EXPECT_EQ(f->btnAdd->text(), "单个&A");
            EXPECT_EQ(f->btnAllIni->text(), "全部&T");
            EXPECT_EQ(f->btnBigIni->text(), "按类别&B");
            EXPECT_TRUE(f->btnAllIni->isVisibleTo(f));
            EXPECT_TRUE(f->btnBigIni->isEnabled());
            EXPECT_EQ(f->pOprHint->text(), "录入请点击相应按钮");
            for (const char* hidden : {"btnPrintIn", "btnQuickPrint"})
                EXPECT_FALSE(f->findChild<QWidget*>(QString::fromLatin1(hidden))->isVisibleTo(f)) << hidden;
            EXPECT_FALSE(f->NIndent->isVisible());
            EXPECT_FALSE(f->NReceipt->isVisible());
            // 单个: the opening-stock supplier, fixed.
            f->btnAdd->click();
            // The click takes the idle window from mode '0' to 'A'. The supplier is then set by
            // the window and locked, and the query below checks that its row is in the database
            // too, not just its code in the edit.
            EXPECT_EQ(f->Mode, QLatin1Char('A'));
            EXPECT_EQ(f->pOprHint->text(), "单个录入期初库存");
            EXPECT_EQ(f->eSupplier_Com->text(), "qch001");
            EXPECT_FALSE(f->eSupplier_Com->isEnabled());
            EXPECT_FALSE(f->eSupplier_ComBtn->isVisibleTo(f));
            EXPECT_EQ(text("select SupplierCom_Name from cSupplierCom where SupplierCom_ID='qch001'"), "期初库存");
        } else {
            EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));
            EXPECT_FALSE(f->btnAllIni->isVisibleTo(f));
        }
        // The answer is queued before close() because the question comes up inside that call.
        msgs.answer(IDNO);  // the unsaved document is let go
        f->close();
        FormDriver::flushDeletes();
        EXPECT_FALSE(TMVarsForms::OpenForms.contains(QString::fromLatin1(c.key)));
    }
    // With an opening-stock lot the information is not shown again.
    earlierLot();
    // There is no where clause: the update turns the lot just written into an opening-stock lot,
    // which is what keeps the message away in the next run.
    ASSERT_EQ(sqlrows::write(db, {"update aAuditor set Supplier_Com='qch001'"}), QString());
    TMain_F main;
    msgs.clear();
    main.RunCommand(QStringLiteral("NED"));
    EXPECT_TRUE(msgs.shown.isEmpty());
    main.MdiArea->subWindowList().first()->widget()->close();
}

// Every control the menu rows name is on the registered windows exactly once.
TEST_F(InMemoWindow, MenuRowsFindTheirControls)
{
    // The function returns the problems it finds as a list, so comparing with an empty list prints
    // each of them when the test fails.
    EXPECT_EQ(menuWindowProblems(), QStringList());
}

// A reopened window has another caption and leaves the menu's keys alone.
TEST_F(InMemoWindow, ClosingRemovesTheKeyOfItsCaption)
{
    // The keys are planted by hand because open() does not go through the menu. Both windows below
    // are opened with kind 'N', so it is the caption that decides: "修改入库单" belongs to no key and
    // removes nothing, "采购退货" takes out "InMemoDel_F", and two keys remain.
    TMVarsForms::OpenForms = QStringList{"InMemoNew_F", "InMemoDel_F", "InMemoQICHU_F"};
    for (const char* title : {"修改入库单", "采购退货"}) {
        open(QLatin1Char('N'), title);
        // No answer is queued in this test. Disabling the save button before the close takes the
        // place of the IDNO that the menu test gives for its unsaved document.
        w->btnOK->setEnabled(false);
        w->close();
    }
    EXPECT_EQ(TMVarsForms::OpenForms, QStringList({"InMemoNew_F", "InMemoQICHU_F"}));
}

// 新建: the business date, store "1", payment mode "1", tax "0.13", term "7", the next number
// (renewed with the date), the persons of the unit's newest lot.
TEST_F(InMemoWindow, ANewDocumentProposesItsDefaults)
{
    // The parameters and the earlier lot must be in place before open(), since the proposals are
    // made when the new document begins. ViewBuyMan is left out on purpose of the checks below:
    // the lot names 李采 as buyer, yet the field has to stay empty.
    SysPara.ViewChkMan = SysPara.ViewKeepMan = SysPara.ViewAccMan = "Y";
    earlierLot();
    open();
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eIn_Date->date(), QDate(2026, 12, 14));
    EXPECT_EQ(w->eStorePos_ID->text(), "1");
    EXPECT_EQ(w->eStorePos_Name->text(), "一号库");
    EXPECT_EQ(w->eAmtMode_ID->text(), "1");
    EXPECT_EQ(w->eAmtMode_Name->text(), "现金");
    EXPECT_EQ(w->eTax_Rate->currentText(), "0.13");
    EXPECT_EQ(w->esPay_EndDays->text(), "7");
    // The number is "RK", the date as yymmdd and a three-digit count within that day: 2026-12-14
    // gives RK261214001. The earlier lot's RK261201001 is of another day and does not raise the
    // count.
    EXPECT_EQ(w->eInWare_No->text(), "RK261214001");
    EXPECT_EQ(w->eIn_Name->text(), "王五");
    EXPECT_EQ(w->eChk_Man->text(), "赵质");
    EXPECT_EQ(w->eKeep_Man->text(), "钱库");
    EXPECT_EQ(w->eAcc_Man->text(), "孙会");
    EXPECT_TRUE(w->eBuy_Man->text().isEmpty()) << "a hidden person is not proposed";
    // The newest lot does have a remark, but it is proposed only under AutoRemarkIn, which has a
    // row of its own in NewDocumentRules.
    EXPECT_TRUE(w->eInRemark->text().isEmpty());
    EXPECT_FALSE(w->lRetireHint->isVisibleTo(w.get()));
    w->eIn_Date->setDate(QDate(2026, 12, 20));
    EXPECT_EQ(w->eInWare_No->text(), "RK261220001");
    // Idle, a date change proposes nothing.
    w->btnOK->setEnabled(false);
    // Cancelling stores the persons' names before it clears the edits; the two checks on eChk_Man
    // hold that order, as a field cleared first would leave nothing to store.
    w->btnCancelClick();
    EXPECT_EQ(w->Mode, QLatin1Char('0'));
    EXPECT_EQ(w->pOprHint->text(), "录入请点击新建");
    EXPECT_EQ(TMVarsFiles::ReadFirstLine(TDBVar::InputHisFile(w->eChk_Man)), "赵质") << "the persons' recent inputs kept";
    EXPECT_TRUE(w->eChk_Man->text().isEmpty());
    w->eIn_Date->setDate(QDate(2026, 12, 21));
    EXPECT_TRUE(w->eInWare_No->text().isEmpty());
}

// The rules a new document follows, one row each.
TEST_F(InMemoWindow, NewDocumentRules)
{
    earlierLot();
    // The right is given to the group once for the whole table; the rows then choose the operator.
    // That the ADMIN row still gets an open date with the business day shows that the right is not
    // applied to that operator.
    ASSERT_TRUE(SetGroupRights(QStringLiteral("CLERK"), {QStringLiteral("WA")}));
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void(TInMemo_F*)> check;
    };
    const Case cases[] = {
        {"StoreNull leaves the store empty", [] { SysPara.StoreNull = "Y"; },
         [](TInMemo_F* f) { EXPECT_TRUE(f->eStorePos_ID->text().isEmpty()); }},
        {"WA: today, locked, for an operator other than ADMIN",
         [] { ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK1"), {QStringLiteral("WA")})); },
         [](TInMemo_F* f) {
             // Today's real date is expected here, not the business date 2026-12-14 that the other
             // rows start from, so the two must differ for this row to tell them apart.
             EXPECT_EQ(f->eIn_Date->date(), QDate::currentDate());
             EXPECT_FALSE(f->eIn_Date->isEnabled());
         }},
        {"WA is not ADMIN's", [] { ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN"))); },
         [](TInMemo_F* f) {
             EXPECT_EQ(f->eIn_Date->date(), QDate(2026, 12, 14));
             EXPECT_TRUE(f->eIn_Date->isEnabled());
         }},
        {"AutoRemarkIn: the newest lot's remark", [] { SysPara.AutoRemarkIn = "Y"; },
         [](TInMemo_F* f) { EXPECT_EQ(f->eInRemark->text(), "上次说明"); }},
        {"HandleManIsOpr: the operator, locked", [] { SysPara.HandleManIsOpr = "Y"; },
         [](TInMemo_F* f) {
             EXPECT_EQ(f->eIn_Name->text(), CurOperator.Operator_Name);
             EXPECT_FALSE(f->eIn_Name->isEnabled());
         }},
        {"Need_InAudit: 未审核, locked", [] { SysPara.Need_InAudit = "Y"; },
         [](TInMemo_F* f) {
             EXPECT_EQ(f->eAudit_State->currentText(), "未审核");
             EXPECT_FALSE(f->eAudit_State->isEnabled());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The guard puts the globals back at the end of each pass, so a parameter set by one row,
        // such as StoreNull, does not reach the next. It has to be made before the operator's name
        // and c.set() change anything.
        GlobalsGuard keep;
        CurOperator.Operator_Name = QStringLiteral("张三");
        c.set();
        // The window is opened after c.set(), because the rules are applied when the document
        // begins; a parameter changed later would not be seen by these checks.
        open();
        c.check(w.get());
    }
}

// Header controls and grid columns by the parameters and rights; a column hidden by its rule stays
// hidden whatever "ACol.ini" holds.
TEST_F(InMemoWindow, VisibilityFollowsParametersAndRights)
{
    using namespace purchasing;
    // Columns are listed by number, worked out from the role with inCol(), and controls by object
    // name. A row names just what matters to it; anything left out is not checked.
    struct Case {
        const char* name;
        std::function<void()> set;
        QList<int> hiddenCols;
        QList<int> shownCols;
        QStringList hiddenControls;
        QStringList shownControls;
    };
    const Case cases[] = {
        {"defaults", [] {},
         {inCol(shared::LineRole::BarNo), inCol(shared::LineRole::FirstPrice), inCol(shared::LineRole::BatchNo), inCol(shared::LineRole::CreateDate), inCol(shared::LineRole::ValidDate), inCol(shared::LineRole::Origin), inCol(shared::LineRole::AuthorizeNo),
          inCol(shared::LineRole::StoreName), inCol(shared::LineRole::RemainNum), inCol(shared::LineRole::TaxRate), inCol(shared::LineRole::RowRemark), inCol(shared::LineRole::StoreId), inCol(shared::LineRole::LowestPrice), inCol(shared::LineRole::OldPrice),
          inCol(shared::LineRole::OldNum), inCol(shared::LineRole::LineKey)},
         {inCol(shared::LineRole::GoodsId), inCol(shared::LineRole::GoodsName), inCol(shared::LineRole::Num), inCol(shared::LineRole::UnitPrice), inCol(shared::LineRole::Amt), inCol(shared::LineRole::Color)},
         {"eInvoice_No", "pAudit", "pLow", "mSupplier_Com"},
         {"eStorePos_ID", "eTax_Rate", "eAmtMode_ID", "gbCharge", "eShould_Amt", "eReal_Amt", "eOwe_Amt", "eSupplier_Com"}},
        {"shown by parameters",
         [] {
             // Pointers to the parameters let one loop switch them all on. With stores per line
             // the StoreName column appears and the header's eStorePos_ID goes. StoreId, OldPrice,
             // OldNum and LineKey stay hidden as in the defaults row, so no parameter in this list
             // brings them out.
             for (QString* p : {&SysPara.ViewBatch_No, &SysPara.ViewCreate_Date, &SysPara.ViewValid_Date, &SysPara.ViewCreate_Addr,
                                &SysPara.AuthorNoOfIn, &SysPara.ViewHaveNum, &SysPara.ViewTax, &SysPara.ViewRow_Remark,
                                &SysPara.ViewFirstPrice, &SysPara.LowestBuyPrice, &SysPara.ScanBar, &SysPara.MutiStoreIn,
                                &SysPara.Need_InAudit, &SysPara.ViewBuyMan})
                 *p = "Y";
             SysPara.ViewInvoice_No = 'Y';
         },
         {inCol(shared::LineRole::StoreId), inCol(shared::LineRole::OldPrice), inCol(shared::LineRole::OldNum), inCol(shared::LineRole::LineKey)},
         {inCol(shared::LineRole::BarNo), inCol(shared::LineRole::FirstPrice), inCol(shared::LineRole::BatchNo), inCol(shared::LineRole::CreateDate), inCol(shared::LineRole::ValidDate), inCol(shared::LineRole::Origin), inCol(shared::LineRole::AuthorizeNo),
          inCol(shared::LineRole::StoreName), inCol(shared::LineRole::RemainNum), inCol(shared::LineRole::TaxRate), inCol(shared::LineRole::RowRemark), inCol(shared::LineRole::LowestPrice)},
         {"eStorePos_ID", "eChk_Man"},
         {"eInvoice_No", "pAudit", "pLow", "eBuy_Man", "btnTax"}},
        {"hidden by parameters",
         [] {
             for (QString* p : {&SysPara.HideColor, &SysPara.HideInTax, &SysPara.HideAmtMode, &SysPara.HideChargeIn})
                 *p = "Y";
         },
         {inCol(shared::LineRole::Color)}, {}, {"eTax_Rate", "btnTax", "eAmtMode_ID", "gbCharge"}, {}},
        {"without right P1",
         [] {
             // Both price parameters are switched on although the right is missing: the right has
             // to win, so first price and lowest price stay hidden along with the unit price and
             // the amounts. The quantity is still shown.
             CurOperator.Power_P1 = false;
             SysPara.ViewFirstPrice = SysPara.LowestBuyPrice = "Y";
         },
         {inCol(shared::LineRole::FirstPrice), inCol(shared::LineRole::UnitPrice), inCol(shared::LineRole::Amt), inCol(shared::LineRole::LowestPrice)}, {inCol(shared::LineRole::Num)},
         {"eShould_Amt", "lShould_Amt", "eReal_Amt", "eOwe_Amt", "gbCharge"}, {}},
        {"planned prices need P2 and P3",
         [] {
             // Both parameters are on but only P2 is granted, so the retail column shows and the
             // job price column, which needs P3, does not. The row relies on P3 being off at the
             // start.
             SysPara.ViewPreRetailPrice = SysPara.ViewPreJobPrice = "Y";
             CurOperator.Power_P2 = true;
         },
         {inCol(shared::LineRole::PreJobPrice)}, {inCol(shared::LineRole::PreRetailPrice)}, {}, {}},
        {"a return with batches hides the bar code",
         [] {
             // ScanBar alone would show the bar code, as the row "shown by parameters" does.
             // Together with batches on a return the batch column takes precedence.
             SysPara.ScanBar = SysPara.ViewBatch_No = "Y";
             DBVar->InKind = QLatin1Char('Y');
         },
         {inCol(shared::LineRole::BarNo)}, {inCol(shared::LineRole::BatchNo)}, {}, {}},
        {"simple mode", [] { SysPara.SysModel = 1; }, {inCol(shared::LineRole::GoodsId)}, {inCol(shared::LineRole::GoodsName)}, {"eSupplier_Com", "eSupplierCom_Name"},
         {"mSupplier_Com"}},
    };
    // Widths for every column, as if the user had saved them.
    {
        // The file is saved before the first window is built. Every key gets the width 77, those
        // of hidden columns too, so the hidden checks also prove that a saved width does not bring
        // a column back.
        IniFile ini(::Setup.AppPath + QStringLiteral("ACol.ini"));
        for (const QString& key : shared::DocWidthKeyOrder())
            ini.writeString("In", key, "77");
        ini.save();
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalsGuard keep;
        c.set();
        // Caption, parameters, rights and InKind are all set before the constructor runs, so the
        // window sees the row's state from its start. The click on btnAdd then begins a document,
        // and the checks look at that state and not at the idle one.
        TMVarsForms::NewFormTitle = QStringLiteral("入库");
        w.reset(new TInMemo_F);
        w->show();
        w->btnAdd->click();
        for (int col : c.hiddenCols)
            EXPECT_FALSE(colShown(col)) << col;
        for (int col : c.shownCols) {
            EXPECT_TRUE(colShown(col)) << col;
            EXPECT_EQ(grid()->columnWidth(col), 77) << col;
        }
        for (const QString& n : c.hiddenControls)
            EXPECT_FALSE(shown(n.toLatin1().constData())) << qPrintable(n);
        for (const QString& n : c.shownControls)
            EXPECT_TRUE(shown(n.toLatin1().constData())) << qPrintable(n);
    }
    // Removed so that the saved widths do not reach the window opened below or later tests that
    // share the path.
    QFile::remove(::Setup.AppPath + QStringLiteral("ACol.ini"));
    // The grid's columns by role, in their order, and their titles.
    SysPara.GoodsTitle = QStringLiteral("药品");
    // GoodsTitle is set ahead of open() because it becomes part of the titles: 药品 gives "药品编号" in
    // column 2. GridCell() takes the column first and then the row, here the title row 0.
    open();
    EXPECT_EQ(grid()->columnCount(), kInMemoColCount);
    // Compares the column the window looks up for a role with the one inCol() works out, so the
    // window and the tests that use inCol() cannot drift apart.
    for (LineRole role : kInMemoOrder)
        EXPECT_EQ(w->col(role), inCol(role)) << int(role);
    EXPECT_EQ(GridCell(grid(), 2, 0), "药品编号");
    EXPECT_EQ(GridCell(grid(), 7, 0), " 数量 ");
    EXPECT_EQ(GridCell(grid(), 28, 0), "入库序号");
}

// The supplier picker never offers the unit itself or the opening-stock supplier.
TEST_F(InMemoWindow, TheSupplierPickerLeavesOutTheUnitAndOpeningStock)
{
    // Both added suppliers have the status 使用 and the level 03, so neither is a stopped or unusual
    // record that could drop out for another reason. The term of 0300001 becomes 30 to differ from
    // the proposed "7".
    ASSERT_EQ(sqlrows::write(db, {
        "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, Supplier_Level, Code_Status, csPay_EndDays) values ('U1', 'U1', '总店', '03', '使用', 0)",
        "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, Supplier_Level, Code_Status, csPay_EndDays) values ('U1', 'qch001', '期初库存', '03', '使用', 0)",
        "update cSupplierCom set csPay_EndDays=30 where SupplierCom_ID='0300001'",
    }), QString());
    open();
    FormDriver p;
    // The handler has to be registered before the click, because the click does not return until
    // the picker is closed. LocateRow() also moves to the row it finds, and btnOKClick() then
    // takes that one.
    p.whenModal<TPopCode_F>([](TPopCode_F* pick) {
        EXPECT_EQ(pick->RowCount(), 1);
        EXPECT_FALSE(pick->LocateRow("SupplierCom_ID", "qch001"));
        EXPECT_FALSE(pick->LocateRow("SupplierCom_ID", "U1"));
        ASSERT_TRUE(pick->LocateRow("SupplierCom_ID", "0300001"));
        pick->btnOKClick();
    });
    w->eSupplier_ComBtnClick();
    // Shows that the picker really opened. Without this check a picker that never appeared would
    // skip the expectations inside the handler unnoticed.
    EXPECT_EQ(p.pendingModals(), 0);
    EXPECT_EQ(w->eSupplier_Com->text(), "0300001");
    EXPECT_EQ(w->eSupplierCom_Name->text(), "华康医药");
    EXPECT_EQ(w->esPay_EndDays->text(), "30");
}

// The main road: supplier, two goods by code with an empty row between, quantities, prices, F5.
TEST_F(InMemoWindow, MainRoadSavesTheLots)
{
    // Gives the unit a lot with List_No 41 on an earlier day. The saved lines must go on with 42
    // and 43, while the document number starts its own day at 001: the two counts are independent.
    ASSERT_EQ(sqlrows::write(db, {"insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, Material_ID, In_Num, "
                                  "In_Date) values ('U1', 41, 'RK261101001', 1, '01010003', 1, '2026-11-01')"}),
              QString());
    open();
    w->eSupplier_Com->setText("0300001");
    EXPECT_EQ(w->eSupplierCom_Name->text(), "华康医药");
    typeCell(LineRole::GoodsId, 1, "01010001");
    EXPECT_EQ(w->cell(LineRole::GoodsName, 1), "阿莫西林");
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::Num));
    QTest::keyClicks(grid(), "10");
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::UnitPrice));
    w->setCell(LineRole::UnitPrice, 1, "2");
    // Row 2 is left empty. The saved lots are still numbered 1 and 2 in aOrder_ID, so the gap in
    // the grid does not reach the table.
    typeCell(LineRole::GoodsId, 3, "01010002");
    EXPECT_EQ(w->cell(LineRole::GoodsName, 3), "布洛芬");
    // The quantity is typed without Return and must count all the same: 10 x 2 + 3 x 5 = 35.00.
    // Paying 35 then leaves 0.00 owed.
    QTest::keyClicks(grid(), "3");
    w->setCell(LineRole::UnitPrice, 3, "5");
    w->RecalcTotals();
    EXPECT_EQ(w->eShould_Amt->text(), "35.00");
    w->eReal_Amt->setText("35");
    EXPECT_EQ(w->eOwe_Amt->text(), "0.00");

    QTest::keyClick(w.get(), Qt::Key_F5);
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join('\n'));
    EXPECT_EQ(w->LastSavedNo, "RK261214001");
    // Each lot is joined into one string, so numbers compare as text and their trailing zeros
    // matter. The document's payable and paid amounts, 35 each, stand on the first line alone and
    // the second has 0; summing over the lines therefore gives the document's total once.
    EXPECT_EQ(texts("select aOrder_ID || ':' || List_No || ':' || Material_ID || ':' || In_Num || ':' || Should_Amt || ':' "
                    "|| Real_Amt || ':' || Audit_State || ':' || iBillType_ID || ':' || StorePos_ID || ':' || Supplier_Com "
                    "from aAuditor where InWare_No='RK261214001' order by aOrder_ID"),
              QStringList({"1:42:01010001:10.00000000000000:35.00000000000000:35.00000000000000:I:1:1:0300001",
                           "2:43:01010002:3.000000000000000:0.000000000000000:0.000000000000000:I:1:1:0300001"}));
    // UnitPrice_Tax is the typed price raised by the proposed tax rate of 0.13: 2 x 1.13 = 2.26
    // and 5 x 1.13 = 5.65. The payable of 35 above is made from the prices as typed.
    EXPECT_EQ(texts("select UnitPrice_Tax || ':' || Out_Date || ':' || Input_Date from aAuditor "
                    "where InWare_No='RK261214001' order by aOrder_ID"),
              QStringList({"2.260000000000000:1900-01-01 00:00:00.0000:2026-12-14 00:00:00.0000",
                           "5.650000000000000:1900-01-01 00:00:00.0000:2026-12-14 00:00:00.0000"}));
    // One payment row covers the whole document and is tied to it by InListNo, not one row for
    // each lot.
    EXPECT_EQ(texts("select PayType_ID || ':' || InListNo || ':' || sPay_Amt || ':' || pReal_Amt from aSupplierPay"),
              QStringList({"1:RK261214001:35.00000000000000:35.00000000000000"}));
    // The next document at once: supplier, store and date proposed, printing enabled.
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    // Number 001 of the day is now taken, so the next proposal is 002. The supplier is carried
    // over while the lines are cleared.
    EXPECT_EQ(w->eInWare_No->text(), "RK261214002");
    EXPECT_EQ(w->eSupplier_Com->text(), "0300001");
    EXPECT_EQ(w->eStorePos_ID->text(), "1");
    EXPECT_EQ(w->eIn_Date->date(), QDate(2026, 12, 14));
    EXPECT_TRUE(w->cell(LineRole::GoodsId, 1).isEmpty());
    EXPECT_TRUE(w->btnPrint->isEnabled());
    EXPECT_TRUE(w->btnQuickPrint->isEnabled());
    EXPECT_TRUE(w->btnOK->isEnabled());
}

// A refusal focuses its field or cell, keeps the input and enables 保存 again.
TEST_F(InMemoWindow, ARefusalKeepsTheInputAndFocusesItsPlace)
{
    open();
    // This code is in no supplier row. The goods line is filled in correctly, so the supplier is
    // the one thing left to refuse.
    w->eSupplier_Com->setText("0399999");
    typeCell(LineRole::GoodsId, 1, "01010001");
    QTest::keyClicks(grid(), "4");
    w->btnOKClick();
    EXPECT_EQ(msgs.last(), "供应商输入错误！");
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(w->eSupplier_Com->text(), "0399999");
    // focusWidget() is asked of the window, which remembers its focus child even when it is not
    // the active window, as can happen offscreen.
    EXPECT_EQ(w->focusWidget(), w->eSupplier_Com);
    EXPECT_EQ(w->cell(LineRole::Num, 1), "4");
    // A quantity beyond the limit on line 3: its cell.
    w->eSupplier_Com->setText("0300001");
    typeCell(LineRole::GoodsId, 3, "01010002");
    // Fourteen nines against a limit of thirteen. The limit message comes first and the one naming
    // the field second; the messages are cleared before the save so that the list holds just this
    // attempt.
    w->setCell(LineRole::Num, 3, "99999999999999");
    msgs.clear();
    w->btnOKClick();
    EXPECT_EQ(msgs.texts(), QStringList({"数字越界，数字不能大于9999999999999", "数量录入错误！"}));
    EXPECT_TRUE(w->btnOK->isEnabled());
    // The row is the one in the grid, 3, although this is the second filled line: the empty row 2
    // is counted when the place is found.
    EXPECT_EQ(grid()->currentRow(), 3);
    EXPECT_EQ(grid()->currentColumn(), inCol(shared::LineRole::Num));
    EXPECT_EQ(w->cell(LineRole::Num, 3), "99999999999999");
    EXPECT_EQ(text("select count(*) from aAuditor"), "0");
}

// Opening stock stays idle after a save; a return shows its hint.
TEST_F(InMemoWindow, OpeningStockIsIdleAfterASave)
{
    TMVarsForms::NewFormTitle = QStringLiteral("期初库存");
    w.reset(new TInMemo_F);
    // InKind must be 'I' before btnAdd begins the document. The test enters no supplier; the
    // qch001 read back from the saved lot comes from the window.
    DBVar->InKind = QLatin1Char('I');
    w->show();
    w->btnAdd->click();
    typeCell(LineRole::GoodsId, 1, "01010001");
    QTest::keyClicks(grid(), "6");
    w->btnOKClick();
    EXPECT_EQ(msgs.texts(), QStringList());  // the paid amount followed the payable
    EXPECT_EQ(text("select Supplier_Com || ':' || In_Num || ':' || iBillType_ID from aAuditor"), "qch001:6.000000000000000:1");
    // A normal stock-in goes straight on in mode 'A' after F5. Opening stock falls back to '0'
    // with saving disabled, and the user has to choose the next entry with btnAdd.
    EXPECT_EQ(w->Mode, QLatin1Char('0'));
    EXPECT_FALSE(w->btnOK->isEnabled());
    EXPECT_TRUE(w->btnAdd->isEnabled());
}

// In simple mode the opening-stock supplier reads "期初库存" and cannot be changed.
TEST_F(InMemoWindow, OpeningStockInSimpleMode)
{
    // Set before open(), since the mode decides which supplier edit is shown. The name stands in
    // mSupplier_Com while the code is still kept in eSupplier_Com, and both have to agree.
    SysPara.SysModel = 1;
    open(QLatin1Char('I'), "期初库存");
    EXPECT_TRUE(w->mSupplier_Com->isVisibleTo(w.get()));
    EXPECT_EQ(w->mSupplier_Com->text(), "期初库存");
    EXPECT_FALSE(w->mSupplier_Com->isEnabled());
    EXPECT_EQ(w->eSupplier_Com->text(), "qch001");
}

// A purchase return takes negative quantities; a stock-in refuses the minus sign.
TEST_F(InMemoWindow, ReturnQuantitiesAreTypedNegative)
{
    // The same keys "-5" go to both kinds. For 'Y' the cell reads "-5"; for 'N' the minus is
    // dropped but the digit is kept, giving "5", so the refusal concerns the one key and not the
    // whole input.
    for (const auto& [kind, typed] : {std::pair{'Y', "-5"}, std::pair{'N', "5"}}) {
        SCOPED_TRACE(kind);
        open(QLatin1Char(kind), kind == 'Y' ? "采购退货" : "入库");
        typeCell(LineRole::GoodsId, 1, "01010001");
        // Without emptying the cell the proposed "-1" would be mixed up with the typed keys. The
        // text is read back without Return, so it is the filtering during typing that is checked.
        w->setCell(LineRole::Num, 1, QString());  // a return line proposes "-1"
        QTest::keyClicks(grid(), "-5");
        EXPECT_EQ(w->cell(LineRole::Num, 1), typed);
    }
}

} // namespace PRADOMI_TEST_FILE
