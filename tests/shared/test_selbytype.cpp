// The goods picker by category: the list it opens on, searches, groups and what each taking
// button hands back to the caller.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/picker/tpopcode_f.h"
#include "core/coderesult.h"
#include "core/tsyspara.h"
#include "shared/docentry/tselbytype_f.h"
#include "support/formdriver.h"
#include "support/scriptedmessages.h"
#include "launchers_fixture.h"
#include "pickers_fixture.h"

namespace PRADOMI_TEST_FILE {

using namespace shared;

namespace {

// Big categories 10 (the smallest) and 20; in 10 the goods A1, A2, A3 and the two pseudo goods;
// in 20 B1 and B2. Mnemonics holding "AB": A2 and B1. Group "常用组": B2 then A1.
const QStringList kRows = {
    "delete from aMaterial",
    "delete from cMaterialBigType",
    "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('20', '器械')",
    "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('10', '西药')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_BigType, MidType_ID, Material_TinyType, "
    "Cost_Price, Use_Flag) values ('10010002', '阿莫西林', 'AMXL', '10', '-', '01', 3.5, 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_BigType, MidType_ID, Material_TinyType, "
    "Cost_Price, Use_Flag) values ('10010001', '安倍', 'ABEI', '10', '-', '01', 2, 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_BigType, MidType_ID, Material_TinyType, "
    "Cost_Price, Use_Flag) values ('10010003', '维C', 'WC', '10', '-', '01', 1, 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_BigType, MidType_ID, Material_TinyType, "
    "Use_Flag) values ('10010008', '客户返利', 'KHFL', '10', '-', '01', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_BigType, MidType_ID, Material_TinyType, "
    "Use_Flag) values ('10010009', '运输费用', 'YSFY', '10', '-', '01', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_BigType, MidType_ID, Material_TinyType, "
    "Use_Flag) values ('20010001', '绷带', 'BDAB', '20', '-', '01', 'Y')",
    "insert into aMaterial (Material_ID, Material_Name, M_Abbr, Material_BigType, MidType_ID, Material_TinyType, "
    "Use_Flag) values ('20010002', '体温计', 'TWJ', '20', '-', '01', 'Y')",
    "insert into aMateGroup (MateGroup_Name, Material_ID) values ('常用组', '20010002')",
    "insert into aMateGroup (MateGroup_Name, Material_ID) values ('常用组', '10010001')",
};

// Tests the picker in two ways: directly as a window for its lists and messages, and through run
// for what a caller gets back. Both read goods by Material_ID in list order, so order is part of
// what is checked.
class SelByTypeTest : public PickerDatabaseTest {
protected:
    SelByTypeTest() : PickerDatabaseTest(kRows) {}

    // Reads the search result rather than the grid or the tree, so it works on either page. Values
    // are trimmed so that padded codes compare equal to the short literals.
    static QStringList listed(TSelByType_F* w)
    {
        QStringList ids;
        for (int r = 0; r < w->QSearch->rowCount(); ++r)
            ids << w->QSearch->value(r, QStringLiteral("Material_ID")).toString().trimmed();
        return ids;
    }

    // Shows the picker through the caller protocol; act drives the window while it is shown.
    SelByTypeResult run(const std::function<void(TSelByType_F*)>& act)
    {
        // Must exist before SelectGoodsByType is called, because its inspect hook is what drives
        // the picker while the call is in progress. act is captured by reference, which holds
        // since the call returns before run does.
        launchfix::ModalWindows modal;
        modal.inspect = [&](QWidget* w) {
            auto* picker = qobject_cast<TSelByType_F*>(w);
            ASSERT_NE(picker, nullptr);
            // The caller's filter must reach the window word for word, including its leading " and
            // ", as it is a fragment meant to extend a where clause.
            EXPECT_EQ(picker->BigTypeFilter, QStringLiteral(" and MaterialBigType_ID<>'FW' "));
            EXPECT_EQ(picker->windowTitle(), QStringLiteral("按类别选择"));
            // Shown explicitly before act, so that typing, clicks and visibility checks meet a
            // window that is on screen.
            picker->show();
            act(picker);
        };
        return SelectGoodsByType(nullptr, QStringLiteral("按类别选择"), QStringLiteral(" and MaterialBigType_ID<>'FW' "));
    }

    // Keeps the order of the returned records, so comparisons with it also check the order in
    // which goods are handed back.
    static QStringList ids(const SelByTypeResult& r)
    {
        QStringList out;
        for (const QVariantMap& m : r.records)
            out << m.value(QStringLiteral("Material_ID")).toString().trimmed();
        return out;
    }

    ScriptedMessages messages;
};

TEST_F(SelByTypeTest, OpensOnTheSmallestBigCategoryWithoutThePseudoGoods)
{
    TSelByType_F w;
    // Category 20 is inserted first, so getting 10 shows the choice goes by code and not by
    // insertion order.
    EXPECT_EQ(w.eMaterial_BigType->text(), QStringLiteral("10"));
    EXPECT_EQ(w.pMaterial_BigType_Name->text(), QStringLiteral("西药"));
    EXPECT_EQ(w.ResultKind, TSelByType_F::NoResult);
    // 10010002 is inserted before 10010001, so the list is sorted by code. The goods 10010008 and
    // 10010009 belong to category 10 as well but are left out.
    EXPECT_EQ(listed(&w), QStringList({"10010001", "10010002", "10010003"}));
    EXPECT_EQ(w.btnOK->text(), QStringLiteral("回带多行&O"));
    // The window is not shown in this test, so isVisible would be false regardless; isVisibleTo
    // tells whether the button would appear if its window did.
    EXPECT_FALSE(w.btnSelAll->isVisibleTo(&w));
}

TEST_F(SelByTypeTest, TypedMnemonicClearsTheCategoriesAndSearchesAll)
{
    TSelByType_F w;
    w.show();
    w.PageControlMode->setCurrentIndex(1);
    // Typed in lower case on purpose: the edit turns it into "AB", the case in which the mnemonics
    // are stored.
    ASSERT_TRUE(FormDriver::type(w.eM_Abbr, QStringLiteral("ab")));
    EXPECT_EQ(w.eM_Abbr->text(), QStringLiteral("AB"));
    EXPECT_EQ(w.eMaterial_BigType->text(), QString());
    EXPECT_EQ(w.pMaterial_BigType_Name->text(), QString());
    // The match may sit anywhere in the mnemonic: ABEI starts with AB and BDAB ends with it. One
    // is from category 10 and the other from 20, so the opening category no longer restricts the
    // search.
    EXPECT_EQ(listed(&w), QStringList({"10010001", "20010001"}));
    // The tree follows the list even while it is not the page shown.
    EXPECT_EQ(w.dxTreeList1->topLevelItemCount(), 2);
    EXPECT_EQ(w.dxTreeList1->topLevelItem(1)->text(0), QStringLiteral("20010001"));
}

TEST_F(SelByTypeTest, WhatEachTakingButtonHandsBack)
{
    // kind is what the caller branches on and ids what it receives; act is the user's part, run
    // while the window is shown.
    struct Case {
        const char* name;
        std::function<void(TSelByType_F*)> act;
        int kind;
        QStringList ids;
    };
    const QList<Case> cases = {
        {"page 1 takes every listed goods in list order", [](TSelByType_F* w) { w->btnOK->click(); },
         TSelByType_F::AllListed, {"10010001", "10010002", "10010003"}},
        {"page 2 takes exactly the ticked goods, in list order",
         [](TSelByType_F* w) {
             w->PageControlMode->setCurrentIndex(1);
             EXPECT_EQ(w->btnOK->text(), QStringLiteral("回带选中&O"));
             EXPECT_FALSE(w->btnSingle->isVisibleTo(w));
             // Ticked in reverse, row 2 before row 0, yet 10010001 is expected first: the result
             // follows the list, not the order of ticking.
             w->SetNodeChecked(2, true);
             w->SetNodeChecked(0, true);
             w->btnOK->click();
         },
         TSelByType_F::Ticked, {"10010001", "10010003"}},
        {"select all, then none, takes nothing ticked",
         [](TSelByType_F* w) {
             w->PageControlMode->setCurrentIndex(1);
             w->btnSelAll->click();
             // Proves that select all really ticked something; without it the empty result below
             // would also pass if that button did nothing.
             EXPECT_TRUE(w->NodeChecked(1));
             w->btnSelNone->click();
             w->btnOK->click();
         },
         TSelByType_F::NoResult, {}},
        {"a double click in the grid takes that goods",
         [](TSelByType_F* w) {
             // Emitting the signal by hand does not move the focus as a real double click would,
             // so the row is focused first. Row 1 is 10010002.
             w->dxDBGrid1->setFocusedCell(1, 0);
             QTableView* v = w->dxDBGrid1->view();
             emit v->doubleClicked(v->model()->index(1, 0));
         },
         TSelByType_F::OneGoods, {"10010002"}},
        {"a double click on a tree node takes that goods",
         [](TSelByType_F* w) {
             w->PageControlMode->setCurrentIndex(1);
             // Makes the node current first, for the same reason as in the grid: the emitted
             // signal alone selects nothing. Item 2 is 10010003.
             w->dxTreeList1->setCurrentItem(w->dxTreeList1->topLevelItem(2));
             emit w->dxTreeList1->itemDoubleClicked(w->dxTreeList1->topLevelItem(2), 0);
         },
         TSelByType_F::OneGoods, {"10010003"}},
        {"Enter in the mnemonic edit takes the current goods",
         [](TSelByType_F* w) { FormDriver::type(w->eM_Abbr, QStringLiteral("WC\n")); }, TSelByType_F::OneGoods,
         {"10010003"}},
        {"cancel takes nothing", [](TSelByType_F* w) { w->btnCancel->click(); }, TSelByType_F::NoResult, {}},
        {"the close box takes nothing", [](TSelByType_F* w) { w->reject(); }, TSelByType_F::NoResult, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A leftover name from an earlier pick. Taking goods without a group must wipe it, or the
        // caller would credit them to that group; after a cancel its value is not checked.
        CodeResult.crGroupName = QStringLiteral("stale");
        const SelByTypeResult r = run(c.act);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(ids(r), c.ids);
        if (c.kind != TSelByType_F::NoResult)
            EXPECT_EQ(CodeResult.crGroupName, QString());
    }
}

TEST_F(SelByTypeTest, GroupHandsBackItsGoodsAndName)
{
    const SelByTypeResult r = run([](TSelByType_F* w) {
        // The group picker opens inside the goods picker. The first function chooses the group in
        // it, the second makes the call that opens it, so the choice must be supplied before the
        // button handler runs.
        pickfix::withPicker([](TPopCode_F* p) { pickfix::choose(p, "MateGroup_Name", QStringLiteral("常用组")); },
                            [w] {
                                w->eMateGroup_NameBtnClick();
                                return true;
                            });
        EXPECT_EQ(w->eMateGroup_Name->text(), QStringLiteral("常用组"));
        w->btnOK->click();
    });
    EXPECT_EQ(r.kind, TSelByType_F::AllListed);
    // The group's goods come in the order they were added to it, 20010002 before 10010001, and
    // from both big categories, so neither the code order nor the opening category applies.
    EXPECT_EQ(ids(r), QStringList({"20010002", "10010001"}));
    EXPECT_EQ(CodeResult.crGroupName, QStringLiteral("常用组"));
}

TEST_F(SelByTypeTest, LowerCategoryPickersWantTheBigOneFirst)
{
    TSelByType_F w;
    // The picker opens with category 10 filled in, so it has to be emptied before the lower
    // pickers can object. Each of the two calls adds one message.
    w.eMaterial_BigType->clear();
    w.eMidType_IDBtnClick();
    w.eMaterial_TinyTypeBtnClick();
    EXPECT_EQ(messages.texts(), QStringList({"请先选择大类", "请先选择大类"}));
    // Taking buttons do nothing on an empty list.
    w.eM_Abbr->setText(QStringLiteral("NOSUCH"));
    w.btnOKClick();
    w.btnSingleClick();
    // Neither taking button may set a result without a goods to take, so the kind is still the one
    // the window was created with.
    EXPECT_EQ(w.ResultKind, TSelByType_F::NoResult);
}

} // namespace

} // namespace PRADOMI_TEST_FILE
