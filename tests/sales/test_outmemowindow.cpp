// The sales-out window offscreen against a real database: the main road from the menu through the
// saver, the kinds' set-ups, the failed save, the preview number, the debt-free panels and closing.
#include "outmemowindow_fixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include "core/formregistry.h"
#include "core/inifile.h"
#include "core/hooks/reports.h"
#include "core/hooks/sales.h"
#include "core/picker/tpopcode_f.h"
#include "core/tmain_f.h"
#include "core/msghost.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tdbvar_unit.h"
#include "core/operator.h"
#include "core/setup.h"
#include "sales/toutmemo_f.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/menuwindows.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"
#include "support/recordingoutside.h"
#include "support/otherworkstation.h"

namespace PRADOMI_TEST_FILE {

using sales::TOutMemo_F;

// Drives the sales-out window as a user would, from the menu command through keys, pickers and
// buttons to the rows in the database. open starts the main window if needed and finds the sales
// window under its key, leaving it in w, which turns null when the window is deleted. enterSale
// types the standard sale most cases begin with. Answers to message boxes have to be given before
// the action that asks, and a test that abandons an entry switches 保存 off first, since an enabled
// 保存 makes closing ask.
class OutMemoWindow : public OutMemoWindowDb {
public:
    void SetUp() override
    {
        OutMemoWindowDb::SetUp();
        // One product with the records that supply its unit and type names, and details for client
        // C1, whose record must exist already. G1 costs 3.50 and sells at 10, the figures behind
        // the amounts in the tests.
        ASSERT_EQ(write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')",
                         "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, "
                         "MaterialTinyType_Name) values ('01', '-', '01', '西药')",
                         "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
                         "Material_Unit, Material_Pattern, Use_Flag, Cost_Price, Retail_Price, Bar_No, M_Abbr) values "
                         "('G1', '阿莫西林', '01', '-', '01', '01', '0.25g', 'Y', 3.5, 10, '6901', 'AMXL')",
                         "update aClient set Leaguer_Card = 'K001', C_Seller = '王五', Code_Status = '使用' where Client_ID = 'C1'"}),
                  QString());
        // Several tests require that no message appeared at all, so anything from the set-up is
        // dropped here.
        msgs.clear();
    }

    // The window the menu command opened under its key.
    TOutMemo_F* open(const char* item, const char* key)
    {
        // Created at the first command and kept, so a test can set parameters beforehand and later
        // commands meet the same main window.
        if (!main)
            main = std::make_unique<TMain_F>();
        main->RunCommand(QString::fromLatin1(item));
        // Null when nothing is open under the key or it is another kind of window, which is why
        // callers assert on the result.
        w = qobject_cast<TOutMemo_F*>(main->FindOpenForm(QString::fromLatin1(key)));
        return w.data();
    }
    QTableWidget* grid() const { return w->StringGrid1; }
    // Cells are reached by role, so the tests hold even if the order of the columns changes.
    void go(sales::LineRole role, int row) { grid()->setCurrentCell(row, w->col(role)); }
    void key(int k) { QTest::keyClick(grid(), Qt::Key(k)); }
    QString cell(sales::LineRole role, int row = 1) const { return w->cell(role, row); }
    // The picker is modal and blocks inside the call, so the choice has to be arranged around the
    // call and cannot follow it.
    void choosing(const char* field, const QString& value, const std::function<void()>& call)
    {
        ChoosingInPicker(field, value, call);
    }
    // Client C1 and three of G1 on line 1.
    void enterSale()
    {
        // The client comes first, through its button, and brings the name, card and salesperson
        // that the main test compares.
        choosing("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
        go(sales::LineRole::GoodsId, 1);
        QTest::keyClicks(grid(), "G1");
        // Enter on the typed code opens the goods picker. After the choice the cursor is in the
        // quantity, where the next keys go.
        choosing("Material_ID", "G1", [&] { key(Qt::Key_Return); });
        // Takes out the quantity filled in by the choice; without this the 3 would be added to it
        // instead of replacing it.
        key(Qt::Key_Backspace);
        QTest::keyClicks(grid(), "3");
    }

};

TEST_F(OutMemoWindow, MainRoadSavesThroughTheSaverAndStartsTheNext)
{
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    // The same pointer must come back; the sub-window count and the key's single entry below
    // confirm that no second window was made.
    EXPECT_EQ(open("NBD", "OutMemoNew_F"), w) << "a second command fronts the open window";
    EXPECT_EQ(main->MdiArea->subWindowList().size(), 1);
    EXPECT_EQ(TMVarsForms::OpenForms.count(QStringLiteral("OutMemoNew_F")), 1);
    EXPECT_EQ(w->windowTitle(), "销售出库");
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->pOprHint->text(), "新建记录");
    EXPECT_EQ(w->eStorePos_ID->text(), "1");
    EXPECT_EQ(w->eStorePos_Name->text(), "一号库");
    EXPECT_EQ(w->eAmtMode_ID->text(), "1");
    EXPECT_EQ(w->eAmtMode_Name->text(), "现金");
    EXPECT_EQ(w->eOut_Date->date(), QDate(2008, 3, 10));
    // Kept to compare with the number really saved. It is made of the business date, 080310, and a
    // running number starting at 001.
    const QString preview = w->eOutBase_No->text();
    EXPECT_EQ(preview, "XS080310-001");
    EXPECT_FALSE(w->lRetireHint->isVisibleTo(w));

    enterSale();
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(w->eClient_Name->text(), "张三");
    EXPECT_EQ(w->eLeaguer_Card->text(), "K001");
    EXPECT_EQ(w->eCo_Seller->text(), "王五");
    // What one goods choice fills in from the product's records, with the store taken from the
    // header. The amount is 3 × 10.00 = 30.00.
    for (auto [col, text] : {std::pair{sales::LineRole::BarNo, "6901"}, std::pair{sales::LineRole::GoodsName, "阿莫西林"},
                             std::pair{sales::LineRole::Pattern, "0.25g"}, std::pair{sales::LineRole::Unit, "盒"},
                             std::pair{sales::LineRole::RefPrice, "10.00"}, std::pair{sales::LineRole::PriceBefore, "10.00"},
                             std::pair{sales::LineRole::CostPrice, "3.50"}, std::pair{sales::LineRole::StoreId, "1"},
                             std::pair{sales::LineRole::Num, "3"}, std::pair{sales::LineRole::Amt, "30.00"}})
        EXPECT_EQ(cell(col), QString::fromUtf8(text)) << int(col);
    EXPECT_EQ(w->eOShould_Amt->text(), "30.00");
    EXPECT_EQ(w->eOReal_Amt->text(), "30.00");
    EXPECT_EQ(w->eNumSum->text(), "3");
    EXPECT_EQ(w->lSelID->text(), "共计：1 行");
    EXPECT_TRUE(w->btnOK->isEnabled());

    // Drops the codes noted while opening and typing, so that positions in the list count from the
    // save.
    codes.clear();
    // The key must run the same save as the button that the other tests click.
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(count("select count(*) from aOutMemo where OutBase_No = 'XS080310-001' and Client_ID2 = 'C1' "
                    "and Material_ID = 'G1'"),
              1);
    EXPECT_EQ(one("select sum(PerOut_Num) from aOutMemo where OutBase_No = 'XS080310-001'"), "3");
    EXPECT_EQ(w->LastSavedNo, preview);
    EXPECT_TRUE(TDBVarUnit::DocSaved);
    // Just the order is fixed here: ZJ and SX come first, ZL some time later and QL directly
    // behind it. A missing code gives index -1 and fails the check.
    EXPECT_EQ(codes.mid(0, 2), (QStringList{"ZJ", "SX"}));
    EXPECT_TRUE(codes.indexOf("ZL") > 1 && codes.indexOf("QL") == codes.indexOf("ZL") + 1) << qPrintable(codes.join(','));
    // The next document: last client, store and date; the lines cleared; print buttons enabled.
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->eClient_ID2->text(), "C1");
    EXPECT_EQ(w->eStorePos_ID->text(), "1");
    EXPECT_EQ(w->eOut_Date->date(), QDate(2008, 3, 10));
    // The save used up 001, so the next preview is 002.
    EXPECT_EQ(w->eOutBase_No->text(), "XS080310-002");
    EXPECT_EQ(cell(sales::LineRole::GoodsId), "");
    EXPECT_TRUE(w->btnPrint->isEnabled());
    EXPECT_TRUE(w->btnPrintBan->isEnabled());
    QStringList printed;
    // Stands in for the print dialog and notes the kind, query and number it is asked for.
    HookStub print(hooks::reports::OpenPrintDlg,
                   [&](const QString& kind, const QString& sql, const QString& no, const QString&, QChar) {
                       printed << kind << sql << no;
                   });
    // The window already shows the next document, yet the statement printed must be for the saved
    // one, 001 and not 002.
    w->btnPrintBan->click();
    EXPECT_EQ(printed, (QStringList{"结算单", " select * from V_aOutMemo where 1=1 ", "XS080310-001"}));

    // Nothing typed since: the window closes without a question and frees its key.
    w->close();
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("OutMemoNew_F")));
    w = nullptr;
}

TEST_F(OutMemoWindow, AReopenedWindowGoesIdleAfterItsSave)
{
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    // Set by hand to put the window in the state of one reopened for an existing document. After
    // its save it does not begin another: the mode becomes 0 and 新建 has to be clicked.
    w->Reopened = true;
    enterSale();
    w->btnOK->click();
    EXPECT_EQ(w->Mode, QLatin1Char('0'));
    EXPECT_EQ(w->pOprHint->text(), "录入请点击新建");
    EXPECT_TRUE(w->btnAdd->isEnabled());
    EXPECT_FALSE(w->btnOK->isEnabled());
    EXPECT_TRUE(TDBVarUnit::DocSaved);
}

TEST_F(OutMemoWindow, AFailedSaveKeepsTheEntryAndSaveEnabled)
{
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    choosing("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
    // Line 1 left empty: the save is refused, the entry stays as typed.
    go(sales::LineRole::GoodsId, 2);
    choosing("Material_ID", "G1", [&] { key(Qt::Key_Return); });
    codes.clear();
    w->btnOK->click();
    EXPECT_EQ(msgs.last(), "请双击光标所在处选择商品！");
    // A refused save must leave no row behind, and the checks after it make sure that the typed
    // entry, the mode and the enabled 保存 remain for another try.
    EXPECT_EQ(count("select count(*) from aOutMemo"), 0);
    EXPECT_EQ(cell(sales::LineRole::GoodsId, 2), "G1");
    EXPECT_EQ(w->eClient_ID2->text(), "C1");
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_TRUE(w->btnOK->isEnabled());
    // These two codes appear in a successful save, so their absence shows that the refusal came
    // before that point.
    EXPECT_FALSE(codes.contains("ZL"));
    EXPECT_FALSE(codes.contains("QL"));
}

TEST_F(OutMemoWindow, ThePreviewNumberHoldsNoNumberingLock)
{
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    EXPECT_EQ(w->eOutBase_No->text(), "XS080310-001");
    // Another workstation numbers and saves a sales-out meanwhile without waiting on this window.
    OtherWorkstation other(QStringLiteral("select NEWNO from P_GETMAXNO_OUT('01', '2008-03-10')"),
                           QStringLiteral("insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) "
                                          "values ('01', '%1', '另一台', '01')"),
                           QStringLiteral("P_GETMAXNO_OUT"));
    ASSERT_TRUE(other.holding()) << qPrintable(other.error());
    other.join();
    EXPECT_FALSE(other.sawWaiting());
    // The other side gets 001 as well. The preview shows the next number without using it, so it
    // can differ from the number finally saved.
    EXPECT_EQ(other.number(), "XS080310-001");
}

TEST_F(OutMemoWindow, DamageAndTransferSetUps)
{
    ASSERT_NE(open("NMateBad", "OutMemoBao_F"), nullptr);
    EXPECT_EQ(w->DocTypeCode, "3");
    // A damage write-off has a fixed client in place of a customer; its name is shown read-only
    // and the usual client field is hidden.
    EXPECT_EQ(w->eClient_ID2->text(), "matebad001");
    EXPECT_EQ(w->mClient_Name->text(), "商品报损");
    EXPECT_TRUE(w->mClient_Name->isReadOnly());
    EXPECT_TRUE(w->mClient_Name->isVisibleTo(w));
    EXPECT_FALSE(w->eClient_ID2->isVisibleTo(w));
    // The money columns, the same numbers that the rule table hides for document type 3.
    for (int c : {9, 10, 11, 12, 13, 14, 15, 17, 27, 28, 29})
        EXPECT_TRUE(grid()->isColumnHidden(c)) << c;
    EXPECT_FALSE(w->eOShould_Amt->isVisibleTo(w));
    // Starting a second document must find the fixed client already there and not insert it again,
    // so the count stays at 1.
    w->btnCancel->click();
    w->btnAdd->click();
    EXPECT_EQ(count("select count(*) from aClient where Client_ID = 'matebad001'"), 1);
    // Closing would otherwise ask about the started document.
    w->btnOK->setEnabled(false);
    w->close();
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("OutMemoBao_F")));

    ASSERT_NE(open("NBL", "OutMemoKu_F"), nullptr);
    EXPECT_EQ(w->OutKind, QLatin1Char('K'));
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lStorePos_ID"))->text(), "源仓库");
    // The target store takes the place of the client, so the second store field shows while
    // client, type and salesperson are hidden.
    EXPECT_TRUE(w->eStorePos_ID2->isVisibleTo(w));
    EXPECT_FALSE(w->eClient_ID2->isVisibleTo(w));
    EXPECT_FALSE(w->eClientType_ID->isVisibleTo(w));
    EXPECT_FALSE(w->eCo_Seller->isVisibleTo(w));
    grid()->setCurrentCell(1, w->col(sales::LineRole::Num));
    // The line store and column 26 are hidden for a transfer, and the cursor must not get into
    // them by key either.
    for (int c : {23, 26})
        EXPECT_FALSE(w->CellSelectable(c, 1)) << c;
}

TEST_F(OutMemoWindow, ReturnsTakeNegativeQuantities)
{
    ASSERT_NE(open("NBI", "OutMemoDel_F"), nullptr);
    EXPECT_EQ(w->OutKind, QLatin1Char('Y'));
    // The quantity offered is negative from the start, matching the rule that a return is entered
    // with a minus.
    EXPECT_EQ(w->DefaultQtyText, "-1");
    EXPECT_EQ(w->eoBizType_ID->text(), "5");
    EXPECT_FALSE(w->eoBizType_ID->isEnabled());
    EXPECT_EQ(w->findChild<QLabel*>(QStringLiteral("lOut_Date"))->text(), "退货日期");
    go(sales::LineRole::Num, 1);
    // The minus is refused in an ordinary sale's quantity; here the signed entry has to get
    // through the grid's key check.
    QTest::keyClicks(grid(), "-2");
    EXPECT_EQ(cell(sales::LineRole::Num), "-2");
}

TEST_F(OutMemoWindow, ClosingAsksWhileUnsaved)
{
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    enterSale();
    // 取消 in the question keeps the window open and its key taken; the second round answers no and
    // closes without saving.
    msgs.answer(IDCANCEL);
    w->close();
    EXPECT_EQ(msgs.last(), "数据尚未保存，要保存吗？");
    EXPECT_TRUE(TMVarsForms::OpenForms.contains(QStringLiteral("OutMemoNew_F")));
    msgs.answer(IDNO);
    w->close();
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("OutMemoNew_F")));
    // The flag must stay false after an abandoned entry, as it tells others that a document was
    // saved.
    EXPECT_FALSE(TDBVarUnit::DocSaved);
    w = nullptr;
}

TEST_F(OutMemoWindow, TheToolBarCaptionStillFreesTheSaleKey)
{
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    // The rules map this caption to the same key as 销售出库. Were the key left behind, the menu would
    // go on taking the closed window for an open one.
    w->setWindowTitle(QStringLiteral("出    库"));
    w->btnOK->setEnabled(false);
    w->close();
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("OutMemoNew_F")));
    w = nullptr;
}

TEST_F(OutMemoWindow, AutoDiscountBecomesTheParameterOnlyForItsHolders)
{
    // Both parameters are set before the window opens. The tick is carried into the stored
    // parameter when the window closes.
    SysPara.OutViewAgio = QStringLiteral("Y");
    SysPara.CacuAgio = QStringLiteral("N");
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    w->cbCacuAgio->setChecked(true);
    w->btnOK->setEnabled(false);
    w->close();
    EXPECT_EQ(one("select Para_Name from sPaEx where Para_ID = 'CacuAgio'"), "Y");

    // The first half changed the stored value, and the one in memory may have followed, so both go
    // back to N before the second operator tries.
    ASSERT_TRUE(write({"update sPaEx set Para_Name = 'N' where Para_ID = 'CacuAgio'"}).isEmpty());
    SysPara.CacuAgio = QStringLiteral("N");
    // This operator may sell but lacks the right to change the parameter, so the same tick lasts
    // just for the window and the stored N survives.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK"), {QStringLiteral("BD"), QStringLiteral("P2")}));
    CurOperator.Power_P2 = true;
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    w->cbCacuAgio->setChecked(true);
    w->btnOK->setEnabled(false);
    w->close();
    EXPECT_EQ(one("select Para_Name from sPaEx where Para_ID = 'CacuAgio'"), "N");
    w = nullptr;
}

TEST_F(OutMemoWindow, RowsGrowAndDeleteByTheRules)
{
    SysPara.ViewRow_Remark = QStringLiteral("Y");
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    // Row 0 is the header, so the last line's index is one less than the row count.
    const int last = grid()->rowCount() - 1;
    go(sales::LineRole::RowRemark, last);
    // Enter in the remark ends the line. On the last line this has to add one first: the count
    // goes from last + 1 to last + 2 and the cursor moves on to the new row.
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->rowCount(), last + 2);
    EXPECT_EQ(grid()->currentRow(), last + 1);
    // The same key on the new last row, now with X4 set, must change neither the cursor nor the
    // count.
    w->X4 = true;
    go(sales::LineRole::RowRemark, last + 1);
    key(Qt::Key_Return);
    EXPECT_EQ(grid()->currentRow(), last + 1) << "an X4 operator adds no line";
    EXPECT_EQ(grid()->rowCount(), last + 2);
    w->X4 = false;

    w->Mode = QLatin1Char('E');
    w->setCell(sales::LineRole::GoodsName, 1, QStringLiteral("阿莫西林"));
    // A line key in modifying mode marks the line as already saved. Such a line cannot be removed,
    // and the message points to setting its quantity to 0 instead.
    w->setCell(sales::LineRole::LineKey, 1, QStringLiteral("5"));
    go(sales::LineRole::Num, 1);
    w->btnDelete->setEnabled(true);
    w->btnDeleteRowClick();
    EXPECT_EQ(msgs.last(), "已出过库，不能删除！（如需删除，可将其数量改为0）");
    w->Mode = QLatin1Char('A');
}

TEST_F(OutMemoWindow, TheHundredRowWarningOffersThreeWays)
{
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    // Makes row 101 available without typing a hundred lines.
    grid()->setRowCount(102);
    go(sales::LineRole::GoodsId, 101);
    // Choosing to stop must end the call before the picker opens; nothing is prepared here that
    // would close one.
    msgs.answerBox3(2);  // 停止录入
    w->PickGoodsForRow();
    ASSERT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(msgs.shown.last().caption, "警告！");
    // The answer is remembered in NoRowWarning, so the question belongs to this window and is not
    // repeated.
    msgs.answerBox3(1);  // 不再提醒: on to the picker, never asked again
    FormDriver p;
    // Cancels the picker that opens this time; it has to be arranged before the call, which blocks
    // until the picker is gone.
    p.whenModal<TPopCode_F>([](TPopCode_F* pick) { pick->reject(); });
    w->PickGoodsForRow();
    EXPECT_TRUE(w->NoRowWarning);
    EXPECT_EQ(cell(sales::LineRole::GoodsId, 101), "") << "a cancelled picker changes nothing";
}

TEST_F(OutMemoWindow, ClientPanelsFollowTheChoice)
{
    SysPara.ViewClientOwe = QStringLiteral("Y");
    SysPara.OutHisBuyAmt = QStringLiteral("Y");
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    // A saved sale to C1 on account leaves a debt.
    enterSale();
    // 30.00 due less 10 paid leaves 20.00 owed. The difference is what makes the save ask, hence
    // the answer given below.
    w->eOReal_Amt->setText(QStringLiteral("10"));
    EXPECT_EQ(w->eOwe_Amt->text(), "20.00");
    msgs.answer(IDYES);  // 应收金额与实收金额不相等，确实要保存吗？
    w->btnOK->click();
    ASSERT_EQ(w->LastSavedNo, "XS080310-001");
    // The next document keeps the last client, so the client is emptied and chosen again to make
    // the panels read the debt just saved.
    w->eClient_ID2->clear();
    EXPECT_FALSE(w->pClientOwe->isVisibleTo(w));
    choosing("Client_ID", "C1", [&] { w->eClient_ID2BtnClick(); });
    EXPECT_TRUE(w->pClientOwe->isVisibleTo(w));
    // One open document, and purchases counted at the full 30.00, not at the 10 that were paid.
    EXPECT_EQ(w->lOweCount->text(), "共 1 次");
    EXPECT_EQ(w->eBuyAmtSum->text(), "30.00");
    // The debt list's menu reopens the row's document: collecting, then browsing.
    EXPECT_TRUE(w->NModify->isEnabled());
    EXPECT_TRUE(w->NViewOutMemo->isEnabled());
    QList<QPair<QString, QChar>> reopened;
    {
        // Limited to this block, so the real hook is back for the rest of the test.
        HookStub<void(const QVariantMap&, QChar)> reopen(hooks::sales::ReopenOutMemo,
                                                         [&](const QVariantMap& row, QChar mode) {
                                                             reopened.append({row.value("OutBase_No").toString(), mode});
                                                         });
        w->dbgClientOwe->setCurrentCell(1, 0);
        // Collecting reopens with mode Q and browsing with 0; both take the document from the row
        // selected in the list.
        w->NModify->trigger();
        w->NViewOutMemo->trigger();
    }
    EXPECT_EQ(reopened, (QList<QPair<QString, QChar>>{{"XS080310-001", QLatin1Char('Q')}, {"XS080310-001", QLatin1Char('0')}}));
    // 积分查询 shows the points query, then reads the client's balance again.
    w->eBeginBalance->setText(QStringLiteral("99"));
    QStringList modals;
    // The points query is modal, so it is answered at once and its caption noted. The lambda
    // refers to local variables, and the former runner is put back right after the click.
    const FormRegistry::ModalRunner before = FormRegistry::setModalRunner([&](QWidget* window) {
        modals << window->windowTitle();
        return 0;
    });
    w->btnScoreQry->click();
    FormRegistry::setModalRunner(before);
    EXPECT_EQ(modals, QStringList{"客户积分查询"});
    EXPECT_EQ(w->eBeginBalance->text(), "30.00") << "the points of the sale of 30.00";
    // A client without Agio_Rate takes the stored total discount.
    EXPECT_EQ(w->eTotalOut_Agio->text(), "1.0");
    // Points: balance and running balance.
    w->eIndividual_Integral->setText(QStringLiteral("10"));
    w->eIntegral_Consume->setText(QStringLiteral("4"));
    // 10 points gained less 4 spent give 6.00.
    EXPECT_EQ(w->eBalance_Integral->text(), "6.00");
    // The type picker offers only the types of the kind; a changed type empties the client.
    w->eClientType_ID->clear();
    // The type field was emptied first, so this choice is a change and the client chosen before no
    // longer fits it.
    choosing("ClientType_ID", "03", [&] { w->eClientType_IDBtnClick(); });
    EXPECT_EQ(w->eClient_ID2->text(), "");
    // Unpaid empties the real amount.
    w->eAmtMode_ID->setText(QStringLiteral("5"));
    // Called directly to test the rule alone: payment method 5 is the unpaid one, and a received
    // amount would contradict it.
    w->ClearRealAmtWhenUnpaid();
    EXPECT_EQ(w->eOReal_Amt->text(), "");
}

TEST_F(OutMemoWindow, EnterMovesAlongTheHeader)
{
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    w->btnAdd->click();
    bool toGrid = false;
    // Asks where Enter would lead without moving the focus. Null means that Enter is passed on as
    // Tab, and toGrid tells that the way leads into the lines.
    const auto target = [&](QWidget* from) { return w->HeaderEnterTarget(from, toGrid); };
    EXPECT_EQ(target(w->eOut_Date), w->eStorePos_ID);
    // Controls are locked and hidden one by one to see the way around them, and restored before
    // the next question, as all questions share one window.
    w->eStorePos_ID->setEnabled(false);
    EXPECT_EQ(target(w->eOut_Date), w->eInvoice_No) << "a locked store is skipped";
    w->eStorePos_ID->setEnabled(true);
    EXPECT_EQ(target(w->eInvoice_No), w->eAmtMode_ID);
    w->eAmtMode_ID->setVisible(false);
    target(w->eInvoice_No);
    EXPECT_TRUE(toGrid) << "without a payment method the invoice number leads into the grid";
    w->eAmtMode_ID->setVisible(true);
    // With the parameter on, the client leads to the salesperson, provided that field shows; with
    // it off, to the total discount.
    SysPara.SellerFromStuff = QStringLiteral("Y");
    w->eCo_Seller->setVisible(false);
    EXPECT_EQ(target(w->eClient_ID2), nullptr) << "a hidden salesperson passes Enter on";
    w->eCo_Seller->setVisible(true);
    EXPECT_EQ(target(w->eClient_ID2), w->eCo_Seller);
    SysPara.SellerFromStuff = QStringLiteral("N");
    EXPECT_EQ(target(w->eClient_ID2), w->eTotalOut_Agio);
    EXPECT_EQ(target(w->eIntegral_Consume), w->eOReal_Amt);
    EXPECT_EQ(target(w->eEndBalance), w->eOReal_Amt);
    EXPECT_EQ(target(w->eIndividual_Integral), nullptr) << "the other points fields pass Enter on as Tab";
    EXPECT_EQ(target(w->eStorePos_ID2), w->eInvoice_No);
    w->eTraffic_Fee->setEnabled(false);
    EXPECT_EQ(target(w->eTrafficMode_ID), w->eTrafficMode_ID) << "no freight field: the cursor stays";
    // An empty amount lets Enter pass on; with 50 typed the entry counts as finished and Enter
    // leads to 保存.
    w->eAmt->clear();
    EXPECT_EQ(target(w->eAmt), nullptr);
    w->eAmt->setText(QStringLiteral("50"));
    EXPECT_EQ(target(w->eAmt), w->btnOK);
    // A real key press takes the same way.
    w->eOut_Name->setFocus();
    QTest::keyClick(w->eOut_Name, Qt::Key_Return);
    // focusWidget names the child that was last given the focus inside the window, so it answers
    // even when the window is not active on a screen.
    EXPECT_EQ(w->focusWidget(), w->eOutRemark);
}

// 设置列宽 keeps the sales columns' widths in section Out, the discount and price columns too.
TEST_F(OutMemoWindow, ColumnWidthsAreKeptUnderOut)
{
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    // Two unlike widths, so that a mix-up of the two columns or a default value would show.
    grid()->setColumnWidth(w->col(sales::LineRole::UnitPrice), 97);
    grid()->setColumnWidth(w->col(sales::LineRole::Num), 55);
    // The question comes up inside the click handler, so the answer is given beforehand.
    msgs.answer(IDYES);
    w->NSetColWidthClick();
    EXPECT_EQ(msgs.last(), "列宽保存完毕！");
    // Read back from the file itself: the keys in it are names of their own and not the column
    // titles, so changing them would lose widths already saved.
    const IniFile ini(w->ColumnWidthFile());
    EXPECT_EQ(ini.readString("Out", "iOut_UnitPrice"), "97");
    EXPECT_EQ(ini.readString("Out", "iNum"), "55");
    // Removed so that windows in later tests do not open with these widths.
    QFile::remove(w->ColumnWidthFile());
}

// The discount column is drawn navy while CacuAgio derives it, black otherwise.
TEST_F(OutMemoWindow, DerivedDiscountIsDrawnNavy)
{
    for (const auto& [cacu, colour] : {std::pair{"Y", QColor(0, 0, 128)}, std::pair{"N", QColor(Qt::black)}}) {
        // Set before the window is built. Here it is created directly, without the menu, because
        // just the grid's set-up matters.
        SysPara.CacuAgio = QString::fromLatin1(cacu);
        TOutMemo_F f;
        f.SetupOutMemoGrid();
        // Asserted first, since an empty grid cell may have no item and the next line reads its
        // colour.
        ASSERT_NE(f.StringGrid1->item(1, f.col(sales::LineRole::Agio)), nullptr);
        EXPECT_EQ(f.StringGrid1->item(1, f.col(sales::LineRole::Agio))->foreground().color(), colour) << cacu;
        f.btnOK->setEnabled(false);
    }
}

TEST_F(OutMemoWindow, TheFrontDeskOpensModalAndBorderless)
{
    // open is not used here: the front desk runs modally and is gone when the command returns, so
    // the checks have to be made inside the runner.
    main = std::make_unique<TMain_F>();
    QStringList seen;
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        auto* f = qobject_cast<TOutMemo_F*>(window);
        if (!f)
            return 0;
        // Noted here and compared after the command. Were the runner never reached, the list would
        // stay empty and the test fail instead of passing unseen.
        seen << f->eClient_ID2->text() << f->eClient_Name->text() << QString::number(f->StringGrid1->rowCount());
        EXPECT_EQ(f->IsPos, QLatin1Char('Y'));
        EXPECT_TRUE(f->windowFlags() & Qt::FramelessWindowHint);
        // Cast to a common type because the list mixes buttons and panels.
        for (QWidget* hidden : {static_cast<QWidget*>(f->btnAdd), static_cast<QWidget*>(f->btnCancel),
                                static_cast<QWidget*>(f->pScore), static_cast<QWidget*>(f->btnQry),
                                static_cast<QWidget*>(f->btnPrintBan), static_cast<QWidget*>(f->pOprHint)})
            EXPECT_FALSE(hidden->isVisibleTo(f)) << qPrintable(hidden->objectName());
        EXPECT_TRUE(f->pCharge->isVisibleTo(f));
        f->btnOK->setEnabled(false);
        return 0;
    });
    main->RunCommand(QStringLiteral("NPosOut"));
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(seen, (QStringList{"gr001", "普通个人客户", "56"}));
    // Run modally, the front desk must not leave the ordinary sale window's key taken.
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("OutMemoNew_F")));
}

// The front desk prints its receipt after a save (PrintPOSAfterSave) to the receipt printer's port,
// and with PrnByNotepad into "mytinypage.txt" in the backup folder, which the desktop then prints.
TEST_F(OutMemoWindow, TheFrontDeskReceipt)
{
    QTemporaryDir bak;
    ::Setup.BakPath = bak.path();
    SysPara.PrintPOSAfterSave = QStringLiteral("Y");
    SysPara.LPTPort = QStringLiteral("LPT1");
    // Notes what would be sent to the desktop for printing, so that nothing leaves the test.
    RecordingOutside desk;
    QStringList receipts;
    // Keeps the first five arguments as one text. For a file target it also writes the file, so
    // there is something at that path when it is handed on for printing.
    HookStub receipt(hooks::sales::PrintReceipt,
                     [&](const QString& target, const QString& no, const QString& mode, const QString& num,
                         const QString& real, const QString&, const QString&, const QString&) {
                         receipts << QStringList{target, no, mode, num, real}.join(QLatin1Char('|'));
                         if (target.endsWith(QStringLiteral(".txt")))
                             TMVarsFiles::WriteTextFile(QStringLiteral("小票"), target);
                     });
    main = std::make_unique<TMain_F>();
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        // The window is put into the fixture's pointer because enterSale and the cell helpers work
        // on it.
        w = qobject_cast<TOutMemo_F*>(window);
        if (!w)
            return 0;
        enterSale();
        // With PrintPOSAfterSave on, the save alone must produce the receipt, once, with the
        // number just saved.
        w->btnOKClick();
        EXPECT_EQ(receipts.size(), 1);
        const QString saved = w->LastSavedNo;
        EXPECT_FALSE(saved.isEmpty());
        EXPECT_EQ(receipts.value(0), QStringLiteral("LPT1|%1|现金|3|30.00").arg(saved));

        // Switched on after the first receipt, so the same document is printed both ways and just
        // the target differs: the port first, then the file.
        SysPara.PrnByNotepad = QStringLiteral("Y");
        w->btnPrnPos->click();
        const QString file = TMVarsFiles::JoinPath(bak.path(), QStringLiteral("mytinypage.txt"));
        EXPECT_EQ(receipts.value(1), QStringLiteral("%1|%2|现金|3|30.00").arg(file, saved));
        // The file goes to the desktop once; the first receipt, sent to the port, must not appear
        // here.
        EXPECT_EQ(desk.printed, QStringList{file});
        EXPECT_TRUE(w->btnPrnPos->isEnabled());
        w->btnOK->setEnabled(false);
        return 0;
    });
    main->RunCommand(QStringLiteral("NPosOut"));
    FormRegistry::setModalRunner(previous);
    // Counted again after the window is gone: one from the save, one from the button, none from
    // closing. It also proves that the runner was reached.
    EXPECT_EQ(receipts.size(), 2);
}

TEST_F(OutMemoWindow, NewDocumentDefaultsFollowTheOptions)
{
    // The file holds the client type offered for a new document. 02 is a branch type, which an
    // ordinary sale does not offer, so it is replaced by 01.
    TMVarsFiles::WriteTextFile(QStringLiteral("02"), TMVarsFiles::JoinPath(::Setup.AppPath, QStringLiteral("ClientType_ID.emd")));
    SysPara.NoOutNoIni = QStringLiteral("Y");
    SysPara.HandleManIsOpr = QStringLiteral("Y");
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    EXPECT_EQ(w->eOutBase_No->text(), "") << "no preview with NoOutNoIni";
    EXPECT_EQ(w->eClientType_ID->text(), "01") << "a branch type becomes 01 on a sale";
    // HandleManIsOpr fills in the operator as the handler and locks the field.
    EXPECT_EQ(w->eOut_Name->text(), "ADMIN");
    EXPECT_FALSE(w->eOut_Name->isEnabled());
    // 取消 asks only while 保存 is enabled.
    w->btnCancel->click();
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(w->pOprHint->text(), "录入请点击新建");
    w->btnAdd->click();
    w->btnOK->setEnabled(true);
    // An enabled 保存 is not enough to be asked; something must have been typed since the document
    // was started.
    w->eInvoice_No->setText(QStringLiteral("FP1"));  // only typed input asks
    // Answering no keeps the entry and mode A. The second answer, yes, drops it and leaves the
    // window idle, with nothing marked as saved.
    msgs.answer(IDNO);
    w->btnCancel->click();
    EXPECT_EQ(msgs.last(), "确实要放弃当前录入的数据吗？");
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    msgs.answer(IDYES);
    w->btnCancel->click();
    EXPECT_EQ(w->Mode, QLatin1Char('0'));
    EXPECT_FALSE(TDBVarUnit::DocSaved);

    // Hidden clients: the walk-in client, made by the first save that names it (test_outmemoflow).
    SysPara.HideClient = QStringLiteral("Y");
    // The option is read when a document is started, so it takes effect in the open window with
    // the next 新建.
    w->btnAdd->click();
    EXPECT_EQ(w->eClient_ID2->text(), "gr001");
    EXPECT_EQ(w->eClientType_ID->text(), "01");
    EXPECT_EQ(count("select count(*) from aClient where Client_ID = 'gr001'"), 0) << "新建 writes nothing";
}

// A new document takes the unit's last remark under AutoRemarkOut; an operator holding WB (not
// ADMIN) sells on today's date only.
TEST_F(OutMemoWindow, AutoRemarkAndTheLockedDate)
{
    // An earlier document of the same unit, from which the remark is taken.
    ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, OutRemark) "
                     "values ('01', 7, 'XS0007', 1, 'G1', '月底对账')"}),
              QString());
    SysPara.AutoRemarkOut = QStringLiteral("Y");
    // Three days back, so that the business date and today's date cannot be mistaken for each
    // other below.
    TMVarsFormat::LogDateValue = QDate::currentDate().addDays(-3);
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    EXPECT_EQ(w->eOutRemark->toPlainText(), "月底对账");
    EXPECT_EQ(w->eOut_Date->date(), TMVarsFormat::LogDateValue) << "ADMIN keeps the business date";
    EXPECT_TRUE(w->eOut_Date->isEnabled());

    // The window is already open, so the new operator's right shows just after the present
    // document is dropped and another begun.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("0001"), {"BD", "WB"}));
    w->btnCancel->click();
    msgs.answer(IDYES);
    w->btnAdd->click();
    EXPECT_EQ(w->eOut_Date->date(), QDate::currentDate());
    EXPECT_FALSE(w->eOut_Date->isEnabled());
}

TEST_F(OutMemoWindow, APrescriptionSaleClosesAfterItsSave)
{
    ASSERT_NE(open("NBD", "OutMemoNew_F"), nullptr);
    // The caption alone makes this a prescription sale. After the save the window closes instead
    // of preparing the next document.
    w->setWindowTitle(QStringLiteral("处方直接销售出库"));
    enterSale();
    w->btnOK->click();
    EXPECT_EQ(count("select count(*) from aOutMemo"), 1);
    // A closed window is deleted later, from the event loop; running the pending deletions now
    // lets the pointer below turn null.
    FormDriver::flushDeletes();
    EXPECT_TRUE(w.isNull());
}

TEST_F(OutMemoWindow, MenuRowsFindTheirControlsOnTheWindow)
{
    main = std::make_unique<TMain_F>();
    // Compared with an empty list, not just counted, so a failure prints the problems found.
    EXPECT_EQ(menuWindowProblems(main.get()), QStringList());
}

}  // namespace PRADOMI_TEST_FILE
