// The stock-in window's header and commands offscreen: Enter through the header, key filters, the
// names beside the ID boxes, the supplier's term, the payable arithmetic, the staff boxes' recent
// lists, the audit fields, the tax for all lines, the help text, the close question, printing and
// the invoices of a saved line.
#include "inmemoentry_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include "core/hooks/reports.h"
#include "core/linegrid.h"
#include "core/listchooser.h"
#include "core/picker/tpopcode_f.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "purchasing/tinmemo_f.h"
#include "support/formdriver.h"
#include "support/globalsguard.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"

namespace PRADOMI_TEST_FILE {

using purchasing::TInMemo_F;
using shared::LineRole;

// Enter moves through the header as the form's order says; the number boxes drop foreign keys.
TEST_F(InMemoHeader, EnterChainAndKeyFilters)
{
    // The view settings are set before open(). With the bill number on, Enter in the supplier box
    // goes to it; PickedSupplierSetsTermAndDueDate leaves the setting alone, and there the same
    // key goes on to the payment method.
    SysPara.ViewInvoice_No = 'Y';
    SysPara.ViewChkMan = "Y";
    open();
    struct Case {
        const char* from;
        const char* to;  // empty: the grid's first entry cell
    };
    // Each pair is a single step tested on its own, not one walk through the window. Read together
    // they give routes such as supplier, bill number, payment method, then the grid.
    const Case chain[] = {
        {"eIn_Date", "eStorePos_ID"},   {"eSupplier_Com", "eInvoice_No"}, {"eStorePos_ID", "eInWare_No"},
        {"eInvoice_No", "eAmtMode_ID"}, {"eAmtMode_ID", ""},             {"eShouldPay_Date", "eTax_Rate"},
        {"esPay_EndDays", "eInRemark"}, {"eChange", "btnOK"},
    };
    for (const Case& c : chain) {
        SCOPED_TRACE(c.from);
        QWidget* from = child(c.from);
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Return);
        if (*c.to)
            EXPECT_TRUE(focusIn(child(c.to))) << qPrintable(w->focusWidget()->objectName());
        else {
            // Row 1 is the first goods line, and entry starts in its goods ID column. Both row and
            // column are checked, because focus on the grid alone would not show where typing
            // lands.
            EXPECT_TRUE(focusIn(w->StringGrid1));
            EXPECT_EQ(w->StringGrid1->currentRow(), 1);
            EXPECT_EQ(w->StringGrid1->currentColumn(), w->col(LineRole::GoodsId));
        }
    }
    // The supplier box's text is selected on the bill number.
    w->eInvoice_No->setText("FP01");
    // Arriving by Enter must leave the whole bill number selected, so that the next key typed
    // replaces FP01 instead of adding to it.
    w->eSupplier_Com->setFocus();
    QTest::keyClick(w->eSupplier_Com, Qt::Key_Return);
    EXPECT_EQ(w->eInvoice_No->selectedText(), "FP01");
    // Without a shown store the date goes on to the bill number.
    w->eStorePos_ID->setEnabled(false);
    // With the store box disabled, the date's Enter must pass over it; the first pair of the chain
    // above shows the same key stopping there when the box is usable.
    w->eIn_Date->setFocus();
    QTest::keyClick(w->eIn_Date, Qt::Key_Return);
    EXPECT_TRUE(focusIn(w->eInvoice_No));

    // The filter judges each key against the text so far. "-1a2.5." loses the letter and the
    // second point and leaves -12.5. The cash box also refuses the minus, so "-20.0.5" becomes
    // 20.05, and the term box takes digits only, so "1.5d-0" becomes 150.
    const struct {
        const char* box;
        const char* typed;
        const char* kept;
    } keys[] = {
        {"eReal_Amt", "-1a2.5.", "-12.5"},
        {"eOwe_Amt", "-3x.5", "-3.5"},
        {"eAmt", "-20.0.5", "20.05"},
        {"esPay_EndDays", "1.5d-0", "150"},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.box);
        auto* e = static_cast<QLineEdit*>(child(k.box));
        // A read-only line edit ignores typed keys, so the flag is lifted for every box before the
        // filter can be tried.
        e->setReadOnly(false);
        // The boxes may already hold a value, computed or preset; clearing it makes the final text
        // come from the typed keys alone.
        e->clear();
        e->setFocus();
        QTest::keyClicks(e, QString::fromLatin1(k.typed));
        EXPECT_EQ(e->text(), k.kept);
    }
}

// Each ID box shows its name, looked up on every change; an empty box empties it. 供货历史 follows
// the supplier.
TEST_F(InMemoHeader, NamesFollowTheIdBoxes)
{
    open();
    // Pointers to members let one loop drive different pairs of boxes. The second row uses an ID
    // with no supplier behind it, for which the name must stay empty rather than show an error
    // text.
    const struct {
        QLineEdit* TInMemo_F::*id;
        QLineEdit* TInMemo_F::*name;
        const char* value;
        const char* shown;
    } cases[] = {
        {&TInMemo_F::eSupplier_Com, &TInMemo_F::eSupplierCom_Name, "0300001", "华康医药"},
        {&TInMemo_F::eSupplier_Com, &TInMemo_F::eSupplierCom_Name, "0399999", ""},
        {&TInMemo_F::eStorePos_ID, &TInMemo_F::eStorePos_Name, "2", "二号库"},
        {&TInMemo_F::eAmtMode_ID, &TInMemo_F::eAmtMode_Name, "0", "欠款"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        (w.get()->*c.id)->setText(QString::fromLatin1(c.value));
        // The name is read straight after setText, with no Enter and no event loop in between, so
        // the lookup has to run within the text change itself.
        EXPECT_EQ((w.get()->*c.name)->text(), QString::fromUtf8(c.shown));
        (w.get()->*c.id)->clear();
        EXPECT_TRUE((w.get()->*c.name)->text().isEmpty());
    }
    // The loop's last step on the supplier box was to clear it, so the menu entry has to be hidden
    // here.
    EXPECT_FALSE(w->NSupHis->isVisible());
    // The leading space is deliberate: an ID with a blank before it still counts as a supplier for
    // the menu entry.
    w->eSupplier_Com->setText(" 0300001");
    EXPECT_TRUE(w->NSupHis->isVisible());
}

// A picked supplier brings its term; the due date is the working date plus the term, whatever the
// document date. Payment method "5" picked empties the paid amount.
TEST_F(InMemoHeader, PickedSupplierSetsTermAndDueDate)
{
    ASSERT_EQ(sqlrows::write(db, {"update cSupplierCom set csPay_EndDays=30 where SupplierCom_ID='0300001'",
                                  "update or insert into cAmtMode (AmtMode_ID, AmtMode_Name) values (5, '未付款') matching (AmtMode_ID)"}),
              QString());
    open();
    // 21 December less 7 days puts the working date at 14 December 2026, the base for the later
    // due date as well.
    EXPECT_EQ(w->eShouldPay_Date->text(), "2026-12-21") << "the new document's term of 7 days";
    w->eIn_Date->setDate(QDate(2026, 12, 1));
    FormDriver p;
    // The picker blocks inside the button's click, so its handler has to be registered before the
    // click. Each handler serves one picker, which is why every later pick registers its own.
    p.whenModal<TPopCode_F>([](TPopCode_F* pick) {
        ASSERT_TRUE(pick->LocateRow("SupplierCom_ID", "0300001"));
        pick->btnOKClick();
    });
    w->eSupplier_ComBtnClick();
    EXPECT_EQ(w->esPay_EndDays->text(), "30");
    // 14 December plus 30 days is 13 January. Counting from the document date, just moved to 1
    // December, would have given 31 December instead.
    EXPECT_EQ(w->eShouldPay_Date->text(), "2027-01-13");
    EXPECT_TRUE(focusIn(w->eAmtMode_ID)) << "Enter sent to the supplier box (bill number hidden)";

    twoLines();
    // The two lines come to 30.00, so paying 30.00 leaves nothing owed. Once method 5 empties the
    // paid box, the full 30.00 must be owed again.
    w->eReal_Amt->setText("30.00");
    p.whenModal<TPopCode_F>([](TPopCode_F* pick) {
        ASSERT_TRUE(pick->LocateRow("AmtMode_ID", "5"));
        pick->btnOKClick();
    });
    w->eAmtMode_IDBtnClick();
    EXPECT_EQ(w->eAmtMode_ID->text(), "5");
    EXPECT_TRUE(w->eReal_Amt->text().isEmpty());
    EXPECT_EQ(w->eOwe_Amt->text(), "30.00");
    EXPECT_TRUE(focusIn(w->StringGrid1));
    // A cancelled picker changes nothing.
    p.whenModal<TPopCode_F>([](TPopCode_F* pick) { pick->btnCancel->click(); });
    w->eAmtMode_IDBtnClick();
    EXPECT_EQ(w->eAmtMode_ID->text(), "5");
}

// A picked supplier renews the lowest past price of every named line from that supplier's lots.
TEST_F(InMemoHeader, PickedSupplierRefreshesTheLowestPrices)
{
    SysPara.LowestBuyPrice = "Y";
    // Two suppliers each have one lot of the same goods, at 2 from 0300001 and at 1.5 from
    // 0300002, so the price shown tells whose lots were read.
    ASSERT_EQ(sqlrows::write(db, {"insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name, Supplier_Level, "
                                  "Code_Status) values ('U1', '0300002', '远大医药', '03', '使用')",
                                  "insert into aAuditor (ComUnit_ID, List_No, aOrder_ID, InWare_No, Material_ID, StorePos_ID, "
                                  "In_Date, In_Num, Out_Num, Back_Num, Unit_Price, Audit_State, iBillType_ID, Supplier_Com) values "
                                  "('U1', 1, 1, 'RK1', '01010001', 1, '2026-11-01', 5, 0, 0, 2, 'I', 1, '0300001')",
                                  "insert into aAuditor (ComUnit_ID, List_No, aOrder_ID, InWare_No, Material_ID, StorePos_ID, "
                                  "In_Date, In_Num, Out_Num, Back_Num, Unit_Price, Audit_State, iBillType_ID, Supplier_Com) values "
                                  "('U1', 2, 1, 'RK2', '01010001', 1, '2026-11-02', 5, 0, 0, 1.5, 'I', 1, '0300002')"}),
              QString());
    open();
    const int lowest = w->col(LineRole::LowestPrice);
    // A hidden column could still hold values, so the test first makes sure the setting really
    // shows the lowest price.
    ASSERT_FALSE(w->StringGrid1->isColumnHidden(lowest));
    twoLines();
    FormDriver p;
    // The cheaper supplier comes first on purpose. The second pick has to raise the price from
    // 1.50 to 2.00, which fails if the old value is kept when lower or if all suppliers' lots are
    // searched.
    for (const auto& [supplier, price] : {std::pair{"0300002", "1.50"}, std::pair{"0300001", "2.00"}}) {
        SCOPED_TRACE(supplier);
        // The handler runs later, inside the button's click, so it carries its own copy of the ID.
        p.whenModal<TPopCode_F>([id = QString::fromLatin1(supplier)](TPopCode_F* pick) {
            ASSERT_TRUE(pick->LocateRow("SupplierCom_ID", id));
            pick->btnOKClick();
        });
        w->eSupplier_ComBtnClick();
        EXPECT_EQ(w->eSupplier_Com->text(), supplier);
        EXPECT_EQ(GridCell(w->StringGrid1, lowest, 1), price);
        EXPECT_EQ(GridCell(w->StringGrid1, lowest, 2), "") << "no lot of the goods";
    }
}

// The function menu: 供货历史 lists the supplier's supplies, 计算器 shows the calculator once.
TEST_F(InMemoHeader, FunctionMenuSupplyHistoryAndCalculator)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    ASSERT_EQ(sqlrows::write(db, {"insert into aAuditor (ComUnit_ID, List_No, aOrder_ID, InWare_No, Material_ID, StorePos_ID, "
                                  "In_Date, In_Num, Out_Num, Back_Num, Unit_Price, Audit_State, iBillType_ID, Supplier_Com) values "
                                  "('U1', 1, 1, 'RK1', '01010001', 1, '2026-11-01', 5, 0, 0, 2, 'I', 1, '0300001')"}),
              QString());
    open();
    w->eSupplier_Com->setText("0300001");
    ASSERT_TRUE(w->NSupHis->isVisible());
    QString title, sql;
    int rows = -1;
    FormDriver p;
    // Title, query and row count are copied out while the picker is open, so the checks after the
    // trigger need not touch the window. reject() ends it without a choice.
    p.whenModal<TPopCode_F>([&](TPopCode_F* pick) {
        title = pick->windowTitle();
        sql = pick->BaseSql;
        rows = pick->RowCount();
        pick->reject();
    });
    w->NSupHis->trigger();
    EXPECT_EQ(title, "0300001 华康医药 供货历史");
    EXPECT_TRUE(sql.contains("Supplier_Com='0300001'")) << qPrintable(sql);
    EXPECT_EQ(rows, 1);

    auto calculators = [] {
        QList<QWidget*> out;
        // The calculator is found by its class name among the top-level windows, so its header is
        // not needed here. Hidden windows are not counted.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->inherits("shared::TCaculator_F") && t->isVisible())
                out << t;
        return out;
    };
    // The second trigger must reuse the open calculator; two visible windows would fail the count
    // below.
    w->NCacu->trigger();
    w->NCacu->trigger();
    const QList<QWidget*> shown = calculators();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_FALSE(shown.first()->isModal());
    shown.first()->close();
    // Pending deletions are carried out first, so that the check on OpenForms sees the state after
    // the closed window is gone. A leftover entry would make the form look open still.
    FormDriver::flushDeletes();
    EXPECT_FALSE(TMVarsForms::OpenForms.contains(QStringLiteral("Caculator_F")));
}

// Owed = should - paid (no separators); change = cash - paid (with separators), empty without cash.
TEST_F(InMemoHeader, OwedAndChange)
{
    open();
    // In the first row 1500 - 500 gives 1000.00 owed and 2000 - 500 gives 1,500.00 change. An
    // empty paid box counts as zero, as in row three, while empty cash leaves the change empty.
    // Overpaying gives a negative owed amount, 10 - 12 = -2.00.
    const struct {
        const char* should;
        const char* paid;
        const char* cash;
        const char* owed;
        const char* change;
    } cases[] = {
        {"1500", "500", "2000", "1000.00", "1,500.00"},
        {"1,500.00", "1,500.00", "", "0.00", ""},
        {"10", "", "5", "10.00", "5.00"},
        {"10", "12", "10", "-2.00", "-2.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.should);
        // The boxes are not cleared between rows, so each one must trigger a new calculation. Row
        // two relies on this: the change of 1,500.00 left by row one has to disappear when the
        // cash is emptied.
        w->eShould_Amt->setText(c.should);
        w->eReal_Amt->setText(c.paid);
        w->eAmt->setText(c.cash);
        EXPECT_EQ(w->eOwe_Amt->text(), c.owed);
        EXPECT_EQ(w->eChange->text(), c.change);
    }
}

// The handler and the four staff boxes: the text goes into its own list file first, then the list
// is offered and the choice taken.
TEST_F(InMemoHeader, StaffBoxesKeepRecentLists)
{
    // These settings bring in the four staff boxes and are set before the window opens; the
    // handler's box, eIn_Name, has none here.
    SysPara.ViewChkMan = SysPara.ViewKeepMan = SysPara.ViewAccMan = SysPara.ViewBuyMan = "Y";
    open();
    const char* boxes[] = {"eIn_Name", "eChk_Man", "eKeep_Man", "eAcc_Man", "eBuy_Man"};
    for (const char* name : boxes) {
        SCOPED_TRACE(name);
        auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(name));
        // The list file is named after the box without its leading "e", so eIn_Name keeps its list
        // in In_Name.emd.
        const QString file = ::Setup.AppPath + QString::fromLatin1(name + 1) + ".emd";
        // A file left by an earlier run would add its names to the offered list, which is compared
        // as a whole.
        QFile::remove(file);
        box->setText("周一");
        FormDriver p;
        QStringList offered;
        p.whenModal<TcListEdit_F>([&](TcListEdit_F* list) {
            for (int i = 0; i < list->ListBox1->count(); ++i)
                offered << list->ListBox1->item(i)->text();
            list->btnCancelClick();
        });
        w->findChild<QToolButton*>(QString::fromLatin1(name) + "Btn")->click();
        // Zero pending handlers proves that the list really came up; otherwise the handler, and
        // the cancel inside it, would never have run.
        EXPECT_EQ(p.pendingModals(), 0);
        // The list was cancelled, yet the file holds the name: storing the text does not depend on
        // a choice being made.
        EXPECT_EQ(TMVarsFiles::ReadFirstLine(file), "周一");
        EXPECT_EQ(offered, QStringList({"周一"}));
        EXPECT_EQ(box->text(), "周一") << "a cancelled list changes nothing";
    }
}

// Under a caption with "审核" the state fills or empties the auditor and date; their buttons (and
// boxes) follow AuditManEdit and AuditDateEdit.
TEST_F(InMemoHeader, AuditFieldsFollowTheState)
{
    SysPara.Need_InAudit = "Y";
    struct Case {
        const char* title;
        const char* manEdit;
        const char* dateEdit;
        const char* state;
        const char* man;
        const char* date;
        bool manButton;
        bool dateButton;
    };
    // The last row has a caption without 审核: the state changes, but the old auditor and date stay.
    // In the row for 未审核 both edit settings are "Y" and the buttons are still hidden, so the state
    // outweighs the settings.
    const Case cases[] = {
        {"审核入库单", "Y", "N", "通过", "张三", "2026-12-14", true, false},
        {"审核入库单", "N", "Y", "不通过", "张三", "2026-12-14", false, true},
        {"审核入库单", "Y", "Y", "未审核", "", "", false, false},
        {"修改入库单", "Y", "Y", "通过", "旧人", "2026-01-01", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + c.state);
        SysPara.AuditManEdit = c.manEdit;
        SysPara.AuditDateEdit = c.dateEdit;
        open(QLatin1Char('N'), c.title);
        // A combo box gives no change signal when set to the text it already shows. Moving to 通过
        // first makes the later switch to 未审核 a real change.
        if (c.state == std::string("未审核"))
            w->eAudit_State->setCurrentText("通过");
        // The old values go in after the preparatory state change, which would otherwise overwrite
        // them. They show whether the tested change filled, emptied or left the fields.
        w->eAudit_Man->setText("旧人");
        w->eAudit_Date->setText("2026-01-01");
        w->eAudit_State->setCurrentText(c.state);
        EXPECT_EQ(w->eAudit_Man->text(), c.man);
        EXPECT_EQ(w->eAudit_Date->text(), c.date);
        if (QString::fromUtf8(c.title).contains("审核")) {
            // isVisibleTo() asks whether the button would show inside the window, so the answer
            // does not depend on the window itself being on screen.
            EXPECT_EQ(w->eAudit_ManBtn->isVisibleTo(w.get()), c.manButton);
            EXPECT_EQ(w->eAudit_Man->isEnabled(), c.manButton);
            EXPECT_EQ(w->eAudit_DateBtn->isVisibleTo(w.get()), c.dateButton);
            EXPECT_EQ(w->eAudit_Date->isEnabled(), c.dateButton);
        }
    }
}

// 设置&3: the header tax into every named line, after this form's refusals.
TEST_F(InMemoHeader, TaxForAllLines)
{
    SysPara.ViewTax = "Y";
    open();
    twoLines();
    // Both limits are excluded: 0 and 1 are refused just like text that is no number. The
    // oversized number brings two messages in a fixed order, first the range message and then the
    // input error. Every refusal leaves the lines at 0.13.
    const struct {
        const char* tax;
        QStringList messages;
        const char* line;
    } cases[] = {
        {"abc", {"税率输入错误！"}, "0.13"},
        {"0", {"税率只能在0到1之间！"}, "0.13"},
        {"1", {"税率只能在0到1之间！"}, "0.13"},
        {"99999999999999", {"数字越界，数字不能大于9999999999999", "税率输入错误！"}, "0.13"},
        {"0.06", {"当前单据的所有税率都将被设置为0.06，继续吗？"}, "0.06"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tax);
        // Both lines go back to 0.13 for every case, so a value left by another case cannot pass
        // for a result.
        w->setCell(LineRole::TaxRate, 1, "0.13");
        w->setCell(LineRole::TaxRate, 2, "0.13");
        w->eTax_Rate->setCurrentText(c.tax);
        msgs.clear();
        // The expected line value marks the one accepted case. Only that case asks a question, and
        // its Yes has to be queued before the click, because the question is answered while the
        // click is running.
        const bool asked = QString::fromUtf8(c.line) == "0.06";
        if (asked)
            msgs.answer(IDYES);
        w->btnTax->click();
        EXPECT_EQ(shownTexts(), c.messages);
        EXPECT_EQ(w->cell(LineRole::TaxRate, 1), c.line);
        EXPECT_EQ(w->cell(LineRole::TaxRate, 2), c.line);
        // Row 3 has no goods, so the tax must not be written there even after the Yes.
        EXPECT_TRUE(w->cell(LineRole::TaxRate, 3).isEmpty());
        if (c.messages.size() == 1 && !asked)
            EXPECT_TRUE(focusIn(w->eTax_Rate));
    }
}

// The help box per kind.
TEST_F(InMemoHeader, HelpTextPerKind)
{
    // This part is common to all kinds; the kind passed to open() decides which tail follows it.
    // The text is compared in full, so spaces and line breaks count.
    const QString head = "录入新数据时，请先点击 新建 按钮！\nF1：              光标跳入找零计算\nF2：              弹出代码选择框\n"
                         "F5：              保存\nAlt + Insert：插入一行\nAlt + Delete：删除一行\n\n找零 ＝ 收款 － 实付金额\n"
                         "应付款日期 ＝ 入库日期 ＋ 付款期限\n";
    const struct {
        QChar kind;
        const char* title;
        QString tail;
    } cases[] = {
        {'N', "入库", ""},
        {'Y', "采购退货", "换货时请先退货，然后再新建所需要的货物。\n退货时数量必须录入负数。"},
        {'I', "期初库存",
         "\n期初库存：指使用本软件前所有商品的原始库存！\n注：已有的期初库存可通过点击[查询/修改]按钮来查看和修改！\n"
         "提示：所有商品的期初库存只需设置一次，以后的库存通过入库来增加！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        open(c.kind, c.title);
        // Messages shown while opening are dropped, so the two counted below are one from the
        // button and one from the menu entry.
        msgs.clear();
        w->btnHelp->click();
        w->NHelp->trigger();
        ASSERT_EQ(msgs.shown.size(), 2);
        EXPECT_EQ(msgs.shown[0].caption, "帮助");
        EXPECT_EQ(shownTexts(), QStringList({head + c.tail, head + c.tail}));
    }
}

// The close question: Yes saves and keeps the window, No closes unsaved, Cancel keeps the entry.
TEST_F(InMemoHeader, CloseQuestion)
{
    // Only Yes writes a lot, and it still refuses the close: the window stays open with the
    // document saved. The count is kept as text because the query helper's result is compared as
    // text.
    const struct {
        int answer;
        bool closed;
        const char* lots;
    } cases[] = {{IDCANCEL, false, "0"}, {IDNO, true, "0"}, {IDYES, false, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Every case starts from empty tables, so the count afterwards is exactly what that case
        // saved.
        ASSERT_EQ(sqlrows::write(db, {"delete from aAuditor", "delete from aSupplierPay"}), QString());
        open();
        w->eSupplier_Com->setText("0300001");
        w->setCell(LineRole::GoodsId, 1, "01010001");
        w->setCell(LineRole::GoodsName, 1, "阿莫西林");
        w->setCell(LineRole::Num, 1, "3");
        w->setCell(LineRole::UnitPrice, 1, "2");
        // The cells were filled by code, so the totals are brought up to date explicitly. 3 at 2
        // makes 6, and the paid amount set next matches it.
        w->RecalcTotals();
        w->eReal_Amt->setText("6");
        // The flag starts as true so that the check after No proves that closing resets it. The
        // question must come up in spite of the flag.
        TDBVarUnit::DocSaved = true;
        msgs.clear();
        msgs.answer(c.answer);
        // close() returns false when the window refuses to close, which covers both Cancel and
        // Yes.
        const bool closed = w->close();
        EXPECT_EQ(msgs.texts().value(0), "数据尚未保存，要保存吗？");
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(w->isVisible(), !c.closed);
        EXPECT_EQ(text("select count(*) from aAuditor"), c.lots);
        if (c.answer == IDNO)
            EXPECT_FALSE(TDBVarUnit::DocSaved);
    }
}

// 预览打印&P, 直接打印&K and 打印价签 go to the print dialog with the document just saved ('A') or
// the number shown.
TEST_F(InMemoHeader, PrintingCallsThePrintDialog)
{
    // The stub writes into this list through a reference, so the list is declared first and
    // outlives it.
    QStringList calls;
    HookStub stub(hooks::reports::OpenPrintDlg,
                  [&](const QString& kind, const QString& sql, const QString& no, const QString& extra, QChar mode) {
                      calls << kind + "|" + sql + "|" + no + "|" + extra + "|" + mode;
                  });
    open();
    // The two numbers differ so that each recorded call shows its source: 009 is the document just
    // saved, 010 the one in the box.
    w->LastSavedNo = "RK261214009";
    w->eInWare_No->setText("RK261214010");
    // click() does nothing on a disabled button, so it is enabled by hand because no real save has
    // run here.
    w->btnPrint->setEnabled(true);
    w->btnPrint->click();
    w->btnQuickPrint->click();
    msgs.clear();
    // No lot exists yet under the saved number, so the labels are refused with a message and no
    // print call is recorded. After lot() adds one, the same command goes through.
    w->NPrintLabel->trigger();
    EXPECT_EQ(msgs.texts(), QStringList({"请保存后再打印价签"}));
    ASSERT_EQ(lot(5, "RK261214009", 1, 1, "B1", "2026-12-14", 3), QString());
    w->NPrintLabel->trigger();
    // Modify mode prints the number shown.
    w->Mode = QLatin1Char('E');
    w->btnPrint->click();
    // With the number emptied in modify mode, quick print must not call the dialog at all; the
    // list below therefore ends with the preview of 010.
    w->eInWare_No->clear();
    w->btnQuickPrint->click();
    // The last field tells the commands apart: V for preview and labels, P for direct printing.
    // The whole list is compared, so an extra, missing or reordered call fails.
    EXPECT_EQ(calls, QStringList({
                         "入库单| select * from V_aAuditor where 1=1 |RK261214009||V",
                         "入库单| select * from V_aAuditor where 1=1 |RK261214009||P",
                         "价签|select * from V_aAuditor where InWare_No='RK261214009' and ComUnit_ID='U1' order by Material_ID "
                         "|RK261214009||V",
                         "入库单| select * from V_aAuditor where 1=1 |RK261214010||V",
                     }));
}

// 浏览采购开票信息 in modify mode opens the saved line's invoices, read-only.
TEST_F(InMemoHeader, SavedLineInvoices)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    open();
    w->Mode = QLatin1Char('E');
    w->eInWare_No->setText("RK261214001");
    w->setCell(LineRole::GoodsId, 1, "01010001");
    w->setCell(LineRole::GoodsName, 1, "阿莫西林");
    w->setCell(LineRole::UnitPrice, 1, "2.50");
    w->setCell(LineRole::LineKey, 1, "42");
    // The menu works on the current line, so the cursor is put on the row that carries the key 42.
    w->StringGrid1->setCurrentCell(1, w->col(LineRole::Num));
    // The entries are shown or hidden when the menu is about to open. Sending the signal by hand
    // runs that step without a popup waiting for input.
    emit w->PopupMenu1->aboutToShow();
    EXPECT_TRUE(w->NInvoiceNum->isVisible());
    QStringList shown;
    // The replacement runner notes the window's title and returns at once, so the invoice window
    // never blocks the test.
    const auto previous = FormRegistry::setModalRunner([&](QWidget* win) {
        shown << win->windowTitle();
        return 0;
    });
    w->NInvoiceNum->trigger();
    // The runner is shared beyond this test and refers to the local list, so the previous one is
    // put back before the list goes out of scope.
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(shown, QStringList({"浏览采购开票信息"}));
    // Not in a new document.
    w->Mode = QLatin1Char('A');
    // Changing the mode alone does not update the entry; the signal has to be sent again for the
    // visibility to be worked out anew.
    emit w->PopupMenu1->aboutToShow();
    EXPECT_FALSE(w->NInvoiceNum->isVisible());
}

} // namespace PRADOMI_TEST_FILE
