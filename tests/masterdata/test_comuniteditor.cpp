// The company unit editor TcComUnitIn_F on a fresh database: next IDs, the "prefix;format"
// columns, the mirror customer and supplier rows in the unit's own save, the delete guard, the
// numbering options, the own-unit window of an empty database and the current unit.
#include "editors_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/companyinfor.h"
#include "core/savebatch.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "masterdata/comunitsave.h"
#include "masterdata/tccomunitin_f.h"
#include "shared/pickers_fixture.h"

namespace PRADOMI_TEST_FILE {

using masterdata::TcComUnitIn_F;

// Each test drives the real window through its buttons and then reads the tables back. The
// window's mode is kept in ch, which these tests see as 'D' for delete, 'E' for modify and '0'
// after a failed add, and btnOK acts on that mode.
class ComUnitEditor : public MasterEditorTest {
protected:
    // The level goes in as the UnitType property before any button is clicked. It ends up in
    // ComUnit_Level of a new unit, and "00" gives the own-unit window, whose Modify loads the
    // current unit without a picker.
    TcComUnitIn_F* unitWindow(const QString& level)
    {
        auto* w = open<TcComUnitIn_F>();
        w->setProperty("UnitType", level);
        return w;
    }
    // Finds a box by its object name. findChild returns null when no child of that type has the
    // name, and callers use the result directly, so the names must match the form exactly.
    QLineEdit* edit(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(QString::fromLatin1(name)); }
    QComboBox* box(QWidget* w, const char* name) { return w->findChild<QComboBox*>(QString::fromLatin1(name)); }
    // A new unit of the level saved through the window.
    void addUnit(TcComUnitIn_F* w, const QString& name)
    {
        // Add comes first because it proposes the ID and fills the defaults; only the name is
        // typed over them.
        w->btnAdd->click();
        FormDriver::type(w->eComUnit_Name, name);
        w->btnOK->click();
    }
};

// The proposal is the largest stored ID plus one, not a row count or the first gap: with 1, 2 and
// 9 stored it is 10, not 4 or 3. The card prefix starts out equal to the ID.
TEST_F(ComUnitEditor, NextUnitIdIsOneOnAnEmptyDatabaseAndFollowsTheLargestNumber)
{
    TcComUnitIn_F* w = unitWindow(QStringLiteral("02"));
    w->btnAdd->click();
    EXPECT_EQ(w->eComUnit_ID->text(), QStringLiteral("1"));
    EXPECT_EQ(w->eLeaguerCard_Pre->text(), QStringLiteral("1"));
    EXPECT_EQ(QApplication::focusWidget(), w->eComUnit_Name);
    // Leaves the first add unsaved, so the next click on Add has to work out its proposal again
    // from the rows inserted below.
    w->btnCancel->click();
    for (const char* id : {"1", "2", "9"})
        ASSERT_EQ(exec(QStringLiteral("insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('%1', 'U')").arg(QLatin1String(id))),
                  QString());
    w->btnAdd->click();
    EXPECT_EQ(w->eComUnit_ID->text(), QStringLiteral("10"));
    EXPECT_EQ(w->eLeaguerCard_Pre->text(), QStringLiteral("10"));
}

TEST_F(ComUnitEditor, FormatsAreStoredAsPrefixAndFormatAndLoadedWithTheirDefaults)
{
    TcComUnitIn_F* w = unitWindow(QStringLiteral("02"));
    w->btnAdd->click();
    FormDriver::type(w->eComUnit_Name, QStringLiteral("一分店"));
    // Entered in lower case on purpose: the stored column below has RK.
    edit(w, "eInWarePre")->setText(QStringLiteral("rk"));
    box(w, "eInWare_Fmt")->setCurrentText(QStringLiteral("YYMM-00001"));
    w->btnOK->click();
    EXPECT_EQ(value("select InWare_Fmt from cComUnit where ComUnit_ID='1'"), QStringLiteral("RK;YYMM-00001"));
    // This kind was left untouched. Its empty prefix still writes the separator, so the value
    // starts with ";" followed by the default format.
    EXPECT_EQ(value("select OutBase_Fmt from cComUnit where ComUnit_ID='1'"), QStringLiteral(";YYMM00001"));
    EXPECT_EQ(value("select ComUnit_Level from cComUnit where ComUnit_ID='1'"), QStringLiteral("02"));
    EXPECT_EQ(value("select RowCount_In from cComUnit where ComUnit_ID='1'"), QStringLiteral("6"));

    // Stored without ";", and empty: loaded as all format, and as the kind's default.
    ASSERT_EQ(exec("update cComUnit set InDent_Fmt='YYMMDD-001', InWare_Fmt='', OutBase_Fmt=null, Chk_Fmt='DD;YYMM00001' "
                   "where ComUnit_ID='1'"),
              QString());
    // The stored unit has level 02, yet the own-unit window loads it, because Modify goes by
    // CurComUnit_ID. That variable must therefore be set before the click.
    TcComUnitIn_F* own = unitWindow(QStringLiteral("00"));
    TDBVarUnit::CurComUnit_ID = QStringLiteral("1");
    own->btnModify->click();
    EXPECT_EQ(own->pOprHint->text(), QStringLiteral("编辑记录"));
    EXPECT_FALSE(own->eComUnit_ID->isEnabled());
    // Without a ";" the whole of YYMMDD-001 is taken as format and the prefix stays empty.
    EXPECT_EQ(edit(own, "eInDentPre")->text(), QString());
    EXPECT_EQ(box(own, "eInDent_Fmt")->currentText(), QStringLiteral("YYMMDD-001"));
    // The defaults differ by kind: the empty InWare_Fmt falls back to YYMMDD001, while the null
    // OutBase_Fmt falls back to YYMM00001.
    EXPECT_EQ(box(own, "eInWare_Fmt")->currentText(), QStringLiteral("YYMMDD001"));
    EXPECT_EQ(box(own, "eOutBase_Fmt")->currentText(), QStringLiteral("YYMM00001"));
    EXPECT_EQ(edit(own, "eChkPre")->text(), QStringLiteral("DD"));
    EXPECT_EQ(box(own, "eChk_Fmt")->currentText(), QStringLiteral("YYMM00001"));
}

TEST_F(ComUnitEditor, MirrorRowsFollowCreateRenameAndDelete)
{
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    // The ID '01' counts as the number 1, so the unit added next gets ID 2, the key used for its
    // mirror rows throughout this test.
    ASSERT_EQ(exec("insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '总店')"), QString());
    TcComUnitIn_F* w = unitWindow(QStringLiteral("04"));
    addUnit(w, QStringLiteral("上级公司"));
    // The mirror customer belongs to the current unit 01, not to the new unit, and takes the new
    // unit's ID as Client_ID and its level as ClientType_ID.
    EXPECT_EQ(value("select ComUnit_ID||'/'||ClientType_ID||'/'||Client_Name||'/'||C_Abbr||'/'||Audit_CState||'/'||Code_Status "
                    "from aClient where Client_ID='2'"),
              QStringLiteral("01/04/上级公司/SJGS/通过/使用"));
    EXPECT_EQ(value("select ComUnit_ID||'/'||Supplier_Level||'/'||SupplierCom_Name||'/'||S_Abbr||'/'||SupplySelf_ID||'/'||Input_Man "
                    "from cSupplierCom where SupplierCom_ID='2'"),
              QStringLiteral("01/04/上级公司/SJGS/0101001/系统管理员"));

    // Renamed in every unit, the supplier's name cut to 60 characters.
    ASSERT_EQ(exec("insert into aClient (ComUnit_ID, Client_ID, Client_Name) values ('9', '2', '上级公司')"), QString());
    // The batch is built from a record directly, without the window. The 70-character name fits
    // the customer's column but exceeds the 60 characters kept for the supplier.
    masterdata::ComUnitRecord r;
    r.id = QStringLiteral("2");
    r.name = QString(70, QChar(0x6C5F));
    r.abbr = QStringLiteral("J");
    r.level = QStringLiteral("04");
    ASSERT_TRUE(TMVarsSql::ExecSaveBatch(masterdata::ComUnitUpdateBatch(r)));
    // This batch is only turned into text and never run, so the 70-character name stays stored for
    // the checks below. The quote must come out doubled, or it would end the SQL literal early.
    masterdata::ComUnitRecord quoted = r;
    quoted.name = QStringLiteral("O'Neil");
    const QString text = masterdata::ComUnitUpdateBatch(quoted).text(false);
    EXPECT_TRUE(text.contains(QStringLiteral("'O''Neil'"))) << qPrintable(text);
    // Two rows match, one in unit 01 and the one inserted for unit 9, because the rename goes by
    // Client_ID whatever the owning unit.
    EXPECT_EQ(value("select count(*) from aClient where Client_ID='2' and char_length(Client_Name)=70"), QStringLiteral("2"));
    EXPECT_EQ(value("select char_length(SupplierCom_Name) from cSupplierCom where SupplierCom_ID='2'"), QStringLiteral("60"));

    // Deleted with its rows in every unit.
    pickfix::withPicker([](TPopCode_F* p) { pickfix::choose(p, "ComUnit_ID", QStringLiteral("2")); },
                        [w] {
                            w->btnDel->click();
                            return true;
                        });
    // Choosing a unit only puts the window in delete mode; the rows go when OK is clicked and
    // confirmed. The answer has to be queued before that click, since the question comes up during
    // it.
    ASSERT_EQ(w->ch, QLatin1Char('D'));
    msgs.answer(IDYES);
    w->btnOK->click();
    EXPECT_EQ(value("select count(*) from cComUnit where ComUnit_ID='2'"), QStringLiteral("0"));
    // The count is not limited to one unit, so it also covers the row of unit 9.
    EXPECT_EQ(value("select count(*) from aClient where Client_ID='2'"), QStringLiteral("0"));
    EXPECT_EQ(value("select count(*) from cSupplierCom where SupplierCom_ID='2'"), QStringLiteral("0"));
}

// The unit and its mirror rows land together or not at all.
TEST_F(ComUnitEditor, AFailedMirrorRowLeavesNoUnit)
{
    // The constraint makes only the supplier row of unit 7 fail, while the unit and customer rows
    // would be accepted on their own. Empty tables afterwards therefore show that the whole batch
    // was rolled back.
    ASSERT_EQ(exec("alter table cSupplierCom add constraint CK_TEST_NO7 check (SupplierCom_ID <> '7')"), QString());
    TcComUnitIn_F* w = unitWindow(QStringLiteral("02"));
    w->btnAdd->click();
    // Add would propose 1 here, so the ID is overwritten with the one the constraint rejects.
    w->eComUnit_ID->setText(QStringLiteral("7"));
    FormDriver::type(w->eComUnit_Name, QStringLiteral("七分店"));
    w->btnOK->click();
    EXPECT_FALSE(msgs.shown.isEmpty());
    // A failed add still ends the add mode, whereas a refused delete keeps 'D'.
    EXPECT_EQ(w->ch, QLatin1Char('0'));
    EXPECT_EQ(value("select count(*) from cComUnit"), QStringLiteral("0"));
    EXPECT_EQ(value("select count(*) from aClient"), QStringLiteral("0"));
}

TEST_F(ComUnitEditor, DeleteGuardRefusesAUnitInUseWithEachTablesMessage)
{
    struct Case {
        const char* row;
        QString message;
    };
    // Each row is the only use of unit 5 while its case runs, so the message can come only from
    // the check on that table.
    const QList<Case> cases{
        {"insert into aAuditor (ComUnit_ID, List_No, InWare_No) values ('5', 1, 'RK1')", QStringLiteral("此单位已被入库表使用，不能删除！")},
        {"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No) values ('5', 1, 'CK1')", QStringLiteral("此单位已被出库表使用，不能删除！")},
        {"insert into aIndent (ComUnit_ID, List_No) values ('5', 1)", QStringLiteral("此单位已被采购表使用，不能删除！")},
        {"insert into aOutPrice (ComUnit_ID, List_No) values ('5', 1)", QStringLiteral("此单位已被报价表使用，不能删除！")},
        {"insert into aPact (ComUnit_ID, List_No, Pact_No) values ('5', 1, 'HT1')", QStringLiteral("此单位已被合同表使用，不能删除！")},
    };
    ASSERT_EQ(exec("insert into cComUnit (ComUnit_ID, ComUnit_Name, ComUnit_Level) values ('5', '五分店', '02')"), QString());
    TcComUnitIn_F* w = unitWindow(QStringLiteral("02"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_EQ(exec(QString::fromUtf8(c.row)), QString());
        // Key, mode and the enabled button are set by hand to reach the state that choosing a unit
        // for deletion gives, without going through the picker.
        w->key = QStringLiteral("5");
        w->ch = QLatin1Char('D');
        w->btnOK->setEnabled(true);
        // Cleared for each case so that the count of one covers this refusal alone.
        msgs.clear();
        w->btnOK->click();
        ASSERT_EQ(msgs.shown.size(), 1);
        EXPECT_EQ(msgs.last(), c.message);
        EXPECT_EQ(w->ch, QLatin1Char('D'));
        EXPECT_EQ(value("select count(*) from cComUnit where ComUnit_ID='5'"), QStringLiteral("1"));
        // Takes the third space-separated word, for example aAuditor from "insert into aAuditor
        // (...". The table is emptied so that its row can't trigger the refusal in the next case.
        const QString table = QString::fromUtf8(c.row).section(QLatin1Char(' '), 2, 2);
        ASSERT_EQ(exec(QStringLiteral("delete from ") + table), QString());
    }
}

TEST_F(ComUnitEditor, NumberingOptionsAreStoredAsParameters)
{
    // The options are global and are set before the window opens, so that both groups are shown
    // and the card choice starts from the stored "Y".
    SysPara.ViewPact = QStringLiteral("Y");
    SysPara.CardTypePre = QStringLiteral("Y");
    TcComUnitIn_F* w = unitWindow(QStringLiteral("02"));
    w->btnAdd->click();
    EXPECT_TRUE(w->rbCardTypePre->isChecked());
    EXPECT_TRUE(w->rbPactFmt1->isChecked());
    w->rbPactFmtClient->click();
    // With the client numbering chosen, the pact prefix can't be entered.
    EXPECT_FALSE(edit(w, "ePactPre")->isEnabled());
    w->rbInput->click();
    FormDriver::type(w->eComUnit_Name, QStringLiteral("二分店"));
    w->btnOK->click();
    EXPECT_EQ(value("select Para_Name from sPaEx where Para_ID='PactFmtClient'"), QStringLiteral("Y"));
    EXPECT_EQ(value("select Para_Name from sPaEx where Para_ID='CardTypePre'"), QStringLiteral("I"));
    // The save updates the parameter in memory as well as its row in sPaEx.
    EXPECT_EQ(SysPara.CardTypePre, QStringLiteral("I"));

    // Hidden groups store nothing.
    SysPara.ViewPact = QStringLiteral("N");
    SysPara.HideScore = QStringLiteral("Y");
    TcComUnitIn_F* plain = unitWindow(QStringLiteral("02"));
    // The table is set to C while the value in memory is still I. If the hidden group were stored
    // after all, C would be overwritten and the check below would fail.
    ASSERT_EQ(exec("update sPaEx set Para_Name='C' where Para_ID='CardTypePre'"), QString());
    addUnit(plain, QStringLiteral("三分店"));
    EXPECT_EQ(value("select Para_Name from sPaEx where Para_ID='CardTypePre'"), QStringLiteral("C"));
}

TEST_F(ComUnitEditor, OwnUnitWindowOfAnEmptyDatabaseClosesOnlyWithANameAndItsUnitBecomesCurrent)
{
    TcComUnitIn_F* w = unitWindow(QStringLiteral("00"));
    w->btnAdd->click();
    // close() returns false because the window refuses to close while the name is empty.
    EXPECT_FALSE(w->close());
    EXPECT_EQ(msgs.last(), QStringLiteral("请先填写单位名称！"));
    EXPECT_TRUE(w->isVisible());

    w->eComUnit_Name->setText(QStringLiteral("本公司"));
    // OK is never clicked: closing with a name filled in saves the unit by itself.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(value("select ComUnit_Name||'/'||ComUnit_Level from cComUnit where ComUnit_ID='1'"), QStringLiteral("本公司/00"));
    // Here the mirror customer belongs to the new unit itself, as there is no other unit in the
    // database.
    EXPECT_EQ(value("select ComUnit_ID from aClient where Client_ID='1'"), QStringLiteral("1"));
    // The new unit becomes current both in the global variables and in the shell, which keeps its
    // own copy of the ID.
    EXPECT_EQ(TDBVarUnit::CurComUnit_ID, QStringLiteral("1"));
    EXPECT_EQ(shell.unitId, QStringLiteral("1"));
    EXPECT_EQ(TDBVarUnit::CurComUnit_Name, QStringLiteral("本公司"));
}

TEST_F(ComUnitEditor, EditingTheCurrentUnitReloadsItsNumberingAndShownName)
{
    // The row is inserted directly, with the prefix A, so that a reloaded RK can be told from the
    // old value.
    ASSERT_EQ(exec("insert into cComUnit (ComUnit_ID, ComUnit_Name, ComUnit_Level, InWare_Fmt) values ('1', '本公司', '00', 'A;YYMMDD001')"),
              QString());
    TDBVarUnit::CurComUnit_ID = QStringLiteral("1");
    TDBVarUnit::CurComUnit_Name = QStringLiteral("本公司");
    TcComUnitIn_F* w = unitWindow(QStringLiteral("00"));
    w->btnModify->click();
    ASSERT_EQ(w->ch, QLatin1Char('E'));
    w->eComUnit_Name->setText(QStringLiteral("新公司"));
    edit(w, "eInWarePre")->setText(QStringLiteral("RK"));
    w->btnOK->click();
    // The save must refresh each copy of the name, in the global variable and in two places of the
    // shell, and reload the numbering prefixes; otherwise the old values would stay in use after
    // the edit.
    EXPECT_EQ(TDBVarUnit::CurComUnit_Name, QStringLiteral("新公司"));
    EXPECT_EQ(shell.navigatorUnit, QStringLiteral("新公司"));
    EXPECT_EQ(shell.unitName, QStringLiteral("新公司"));
    EXPECT_EQ(CompanyInfor.InWarePre, QStringLiteral("RK"));
    // The own-unit window then offers Modify instead of Add.
    EXPECT_TRUE(w->btnAdd->isHidden());
    EXPECT_FALSE(w->btnModify->isHidden());
}

} // namespace PRADOMI_TEST_FILE
