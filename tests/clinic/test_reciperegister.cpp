// The register of dispensed prescriptions on a clinic database: the save (one numbering over every
// unit, 处方单号 = the number, an empty age stored 0, a modification keeping the sales-out and its
// date), the checks, the list's filters (bound, "%", "_" and a quote taken literally) and the
// delete by unit and number; the dialog through the sales-out's hook under the real modal runner
// (the person boxes' recent-input lists, the refusals and the unsaved close); the query window
// offscreen (dates, names, every unit, the sales-out lines, modify, delete, rights, export).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "clinic/reciperegister.h"
#include "clinic/trecipe_f.h"
#include "clinic/trecipeqry_f.h"
#include "clinic_fixture.h"
#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/clinic.h"
#include "core/hooks/shared.h"
#include "core/savebatch.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"
#include "support/savedialog.h"

namespace PRADOMI_TEST_FILE {

using namespace clinic;

namespace {

RecipeEntry recipeEntry(const char* unit, const char* outNo, QDate date, const char* doctor, const char* patient,
                        const char* auditor = "赵审", const char* sender = "钱发")
{
    RecipeEntry e;
    e.ComUnit_ID = QString::fromLatin1(unit);
    e.OutBase_No = QString::fromLatin1(outNo);
    e.Recipe_Date = date;
    e.PerOut_Date = date;
    e.Recipe_Sour = QStringLiteral("医院");
    e.Fee_Type = QStringLiteral("自费");
    e.Sick_Name = QString::fromUtf8(patient);
    e.Sick_Sex = QStringLiteral("男");
    e.Sick_Age = QStringLiteral("40");
    e.Dr_Man = QString::fromUtf8(doctor);
    e.Audit_Man = QString::fromUtf8(auditor);
    e.Audit_Rlt = QStringLiteral("同意配方");
    e.Send_Man = QString::fromUtf8(sender);
    e.Recipe_Content = QStringLiteral("甘草/10克,");
    return e;
}

class RecipeRegister : public ClinicDb {
protected:
    void SetUp() override
    {
        ClinicDb::SetUp();
        SysPara.GoodsTitle = QStringLiteral("药品");
        TMVarsForms::NewFormTitle.clear();
    }

    // Four entries: 01 #1 (12-01, 王医生, 张三), 01 #2 (12-10, 李医生, O'Brien, 10%审, a_b),
    // 01 #3 (11-20, 王医生), 02 #4 (12-05, 王医生); sales-out lines of XS001 (two in 01, one in 02)
    // and XS002 (one in 01).
    void fourEntries()
    {
        const RecipeEntry rows[] = {recipeEntry("01", "XS001", QDate(2026, 12, 1), "王医生", "张三"),
                                    recipeEntry("01", "XS002", QDate(2026, 12, 10), "李医生", "O'Brien", "10%审", "a_b"),
                                    recipeEntry("01", "XS003", QDate(2026, 11, 20), "王医生", "王五"),
                                    recipeEntry("02", "XS001", QDate(2026, 12, 5), "王医生", "赵六")};
        for (const RecipeEntry& e : rows)
            ASSERT_TRUE(SaveRecipe(u'A', e).ok);
        ASSERT_EQ(write({"insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, OutList_No, RowNo, Material_ID, PerOut_Num, "
                         "Out_UnitPrice) values ('01', 1, 'XS001', '1', 1, 'C0000001', 10, 5)",
                         "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, OutList_No, RowNo, Material_ID, PerOut_Num, "
                         "Out_UnitPrice) values ('01', 2, 'XS001', '1', 2, 'C0000002', 3, 3.6)",
                         "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, OutList_No, RowNo, Material_ID, PerOut_Num, "
                         "Out_UnitPrice) values ('02', 3, 'XS001', '1', 1, 'W0000001', 1, 12.5)",
                         "insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, OutList_No, RowNo, Material_ID, PerOut_Num, "
                         "Out_UnitPrice) values ('01', 4, 'XS002', '2', 1, 'W0000001', 2, 25)"}),
                  QString());
    }

    static QStringList listed(const TQueryModel* q, const char* field = "List_No")
    {
        QStringList out;
        if (!q->isOpen())
            return {QStringLiteral("<closed>")};
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->text(r, q->fieldIndex(QLatin1String(field))).trimmed();
        return out;
    }

    static void writeList(const char* file, const QString& text)
    {
        QFile f(::Setup.AppPath + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gbk::encode(text));
    }

    static QString firstOf(const char* file) { return TMVarsFiles::ReadFirstLine(::Setup.AppPath + QLatin1String(file)); }

    static QStringList persons(const TRecipe_F* w)
    {
        QStringList out;
        for (const QLineEdit* e : w->personBoxes())
            out << e->text();
        return out;
    }
};

} // namespace

// One numbering over every unit; the number is also 处方单号; an empty age is 0; a modification
// rewrites the texts and keeps the sales-out and its date; a quote is stored as typed.
TEST_F(RecipeRegister, SaveNumbersOverAllUnitsAndModifyKeepsTheSale)
{
    RecipeEntry a = recipeEntry("01", "XS001", QDate(2026, 12, 10), "王医生", "张三");
    a.Sick_Age.clear();
    EXPECT_EQ(BuildRecipeBatch(u'A', a).statements().size(), 1);
    const RecipeSaveResult first = SaveRecipe(u'A', a);
    const RecipeSaveResult second = SaveRecipe(u'A', recipeEntry("02", "XS009", QDate(2026, 12, 11), "李医生", "O'Brien"));
    ASSERT_TRUE(first.ok && second.ok);
    EXPECT_EQ(QStringList({first.listNo, second.listNo}), QStringList({"1", "2"}));
    EXPECT_EQ(column("select ComUnit_ID || ' ' || List_No || ' ' || Recipe_No || ' ' || OutBase_No || ' ' || Sick_Age || ' ' "
                     "|| Sick_Name from gRecipe order by List_No"),
              QStringList({"01 1 1 XS001 0 张三", "02 2 2 XS009 40 O'Brien"}));

    RecipeEntry m;
    ASSERT_TRUE(LoadRecipe(QStringLiteral("1"), QStringLiteral("01"), m));
    EXPECT_EQ(QStringList({m.Recipe_No, m.Sick_Age, m.Recipe_Date.toString(Qt::ISODate)}), QStringList({"1", "0", "2026-12-10"}));
    EXPECT_FALSE(LoadRecipe(QStringLiteral("2"), QStringLiteral("01"), m)) << "another unit's entry";
    m.Sick_Name = QStringLiteral("李四");
    m.OutBase_No = QStringLiteral("XS999");
    m.PerOut_Date = QDate(2020, 1, 1);
    const RecipeSaveResult modified = SaveRecipe(u'E', m);
    EXPECT_TRUE(modified.ok);
    EXPECT_EQ(modified.listNo, "1");
    EXPECT_EQ(one("select Sick_Name || ' ' || OutBase_No || ' ' || cast(PerOut_Date as date) from gRecipe where List_No = 1"),
              "李四 XS001 2026-12-10");
    EXPECT_EQ(count("gRecipe"), 2);
}

TEST_F(RecipeRegister, BlankPrescriptionRefused)
{
    const struct {
        const char* content;
        bool refused;
    } cases[] = {{"", true}, {"   \n  ", true}, {"甘草/10克,", false}};
    for (const auto& c : cases) {
        RecipeEntry e = recipeEntry("01", "XS1", QDate(2026, 12, 1), "", "");
        e.Recipe_Content = QString::fromUtf8(c.content);
        const std::optional<Fault> f = CheckRecipe(e);
        EXPECT_EQ(f.has_value(), c.refused) << c.content;
        if (f)
            EXPECT_EQ(QStringList({f->text, f->target.control}), QStringList({"处方内容不能为空！", "eRecipe_Content"}));
    }
    EXPECT_EQ(RecipeDateRefusal(QDate(2026, 12, 2), QDate(2026, 12, 1)), "起始日期不能大于截至日期！");
    EXPECT_EQ(RecipeDateRefusal(QDate(2026, 12, 1), QDate(2026, 12, 1)), QString());
}

// The filters are bound: a quote, "%" and "_" find only the entries holding them.
TEST_F(RecipeRegister, ListFiltersByUnitDateAndNames)
{
    fourEntries();
    const struct {
        const char* what;
        RecipeFilter filter;
        QStringList listed;
    } cases[] = {
        {"the month", {false, "01", {2026, 12, 1}, {2026, 12, 12}}, {"1", "2"}},
        {"November", {false, "01", {2026, 11, 1}, {2026, 11, 30}}, {"3"}},
        {"end day included", {false, "01", {2026, 12, 10}, {2026, 12, 10}}, {"2"}},
        {"doctor", {false, "01", {2026, 11, 1}, {2026, 12, 12}, "王"}, {"1", "3"}},
        {"quote", {false, "01", {2026, 12, 1}, {2026, 12, 12}, "", "'"}, {"2"}},
        {"percent", {false, "01", {2026, 12, 1}, {2026, 12, 12}, "", "", "%"}, {"2"}},
        {"underscore", {false, "01", {2026, 12, 1}, {2026, 12, 12}, "", "", "", "_"}, {"2"}},
        {"every unit", {true, "01", {2026, 12, 1}, {2026, 12, 1}, "nobody"}, {"1", "2", "3", "4"}},
    };
    for (const auto& c : cases) {
        const shared::SqlTerm s = RecipeListSql(c.filter);
        TQueryModel q;
        ASSERT_TRUE(q.open(s.sql, s.values)) << c.what;
        EXPECT_EQ(listed(&q), c.listed) << c.what;
    }
    TQueryModel lines;
    const shared::SqlTerm one = RecipeLinesSql(QStringLiteral("XS001"), QStringLiteral("01"));
    ASSERT_TRUE(lines.open(one.sql, one.values));
    EXPECT_EQ(listed(&lines, "Material_Name"), QStringList({"甘草", "当归"}));
    const shared::SqlTerm all = AllRecipeLinesSql(QStringLiteral("01"));
    ASSERT_TRUE(lines.open(all.sql, all.values));
    EXPECT_EQ(listed(&lines, "Order_ID"), QStringList({"1", "2", "4"}));

    // The delete takes the unit's entry by its number only.
    EXPECT_TRUE(DeleteRecipe(QStringLiteral("4"), QStringLiteral("01")));
    EXPECT_TRUE(DeleteRecipe(QStringLiteral("1"), QStringLiteral("01")));
    EXPECT_FALSE(DeleteRecipe(QStringLiteral("1 or 1=1"), QStringLiteral("01")));
    EXPECT_EQ(column("select List_No from gRecipe order by List_No"), QStringList({"2", "3", "4"}));
}

// 登记验方 through the hook, as the sales-out calls it with three goods lines: the dialog under the
// real modal runner, prepared from the document and the recent-input lists, saved once.
TEST_F(RecipeRegister, RegisterThroughTheHookAndModify)
{
    writeList("Dr_Man.emd", QStringLiteral("王医生\r\n旧医生\r\n"));
    writeList("Audit_Man.emd", QStringLiteral("赵审\r\n"));
    writeList("Send_Man.emd", QStringLiteral("钱发\r\n"));
    const QStringList lines{QStringLiteral("甘草/10/克,"), QStringLiteral("当归/3/克,"), QStringLiteral("注射液/1/支,")};
    FormDriver d;
    d.whenModal<TRecipe_F>([&](TRecipe_F* w) {
        EXPECT_EQ(QStringList({w->windowTitle(), w->eOutBase_No->text(), w->ePerOut_Date->text(),
                               w->eRecipe_Date->date().toString(Qt::ISODate), w->eRecipe_Sour->currentText(),
                               w->eSick_Sex->currentText(), w->eFee_Type->currentText(), w->eAudit_Rlt->currentText()}),
                  QStringList({"登记验方", "XS001", "2026-12-10", "2026-12-10", "医院", "男", "自费", "同意配方"}));
        EXPECT_EQ(w->eRecipe_Content->toPlainText().split(QLatin1Char('\n')), lines);
        EXPECT_EQ(persons(w), QStringList({"王医生", "赵审", "", "", "钱发"}));
        EXPECT_FALSE(w->eRecipe_No->isVisible());
        EXPECT_FALSE(w->eOutBase_No->isEnabled());
        EXPECT_TRUE(w->btnOK->isEnabled());
        FormDriver in(w);
        // Enter moves on from a one-line box; the age takes digits only.
        w->eSick_Name->setFocus();
        in.type("eSick_Name", QStringLiteral("张三\n"));
        EXPECT_EQ(QApplication::focusWidget(), w->eSick_Sex);
        in.type("eSick_Age", QStringLiteral("a"));
        EXPECT_EQ(w->eSick_Age->text(), QString());
        in.type("eCreate_Man", QStringLiteral("孙调"));
        in.click("btnOK");
    });
    QString listNo;
    EXPECT_TRUE(hooks::clinic::EditRecipe(u'A', QStringLiteral("XS001"), lines, listNo, QStringLiteral("2026-12-10")));
    EXPECT_EQ(listNo, "1");
    EXPECT_EQ(one("select Recipe_No || ' ' || Sick_Name || ' ' || Sick_Age || ' ' || Create_Man || ' ' || Dr_Man || ' ' "
                  "|| cast(Recipe_Date as date) from gRecipe"),
              "1 张三 0 孙调 王医生 2026-12-10");
    EXPECT_EQ(one("select Recipe_Content from gRecipe"), lines.join(QLatin1Char('\n')));
    EXPECT_EQ(firstOf("Create_Man.emd"), "孙调");

    // 修改处方: the stored entry, an age of 0 shown empty; the save rewrites it.
    d.whenModal<TRecipe_F>([&](TRecipe_F* w) {
        EXPECT_EQ(QStringList({w->windowTitle(), w->eRecipe_No->text(), w->eSick_Age->text(), w->eSick_Name->text()}),
                  QStringList({"修改处方", "1", "", "张三"}));
        EXPECT_TRUE(w->eRecipe_No->isVisible());
        w->eSick_Age->setText(QStringLiteral("7"));
        w->eRecipe_Content->setPlainText(QStringLiteral("当归/3/克,"));
        QTest::keyClick(w, Qt::Key_F5);
    });
    EXPECT_TRUE(hooks::clinic::EditRecipe(u'E', QStringLiteral("XS001"), {}, listNo, QStringLiteral("2026-12-10")));
    EXPECT_EQ(listNo, "1");
    EXPECT_EQ(one("select Sick_Age || ' ' || Recipe_Content from gRecipe"), "7 当归/3/克,");
    EXPECT_EQ(count("gRecipe"), 1);
}

// A document without lines: 保存 waits for content; spaces only are refused; closing with a
// prescription asks, Cancel keeps the dialog, No leaves it; the person boxes are remembered.
TEST_F(RecipeRegister, RefusalsAndTheUnsavedClose)
{
    FormDriver d;
    d.whenModal<TRecipe_F>([&](TRecipe_F* w) {
        EXPECT_FALSE(w->btnOK->isEnabled());
        w->eRecipe_Content->setPlainText(QStringLiteral("   "));
        EXPECT_TRUE(w->btnOK->isEnabled());
        FormDriver in(w);
        in.click("btnOK");
        EXPECT_EQ(msgs.texts(), QStringList({"处方内容不能为空！"}));
        EXPECT_TRUE(w->isVisible());
        EXPECT_TRUE(w->btnOK->isEnabled());
        for (QLineEdit* e : w->personBoxes())
            e->setText(e->objectName().mid(1) + QStringLiteral("甲"));
        w->eRecipe_Content->setPlainText(QStringLiteral("甘草/10克,"));
        msgs.answer(IDCANCEL);
        in.click("btnCancel");
        EXPECT_TRUE(w->isVisible());
        msgs.answer(IDNO);
        in.click("btnCancel");
        EXPECT_FALSE(w->isVisible());
    });
    QString listNo;
    EXPECT_FALSE(hooks::clinic::EditRecipe(u'A', QStringLiteral("XS001"), {}, listNo, QStringLiteral("2026-12-10")));
    EXPECT_EQ(listNo, QString());
    EXPECT_EQ(msgs.texts().mid(1), QStringList(2, QStringLiteral("数据尚未保存，要保存吗？")));
    EXPECT_EQ(count("gRecipe"), 0);
    EXPECT_EQ(QStringList({firstOf("Dr_Man.emd"), firstOf("Audit_Man.emd"), firstOf("Create_Man.emd"),
                           firstOf("Check_Man.emd"), firstOf("Send_Man.emd")}),
              QStringList({"Dr_Man甲", "Audit_Man甲", "Create_Man甲", "Check_Man甲", "Send_Man甲"}));
}

// 验方查询 offscreen: the month's entries of the unit, the names, every unit, the lines below, the
// commands on the focused entry, the refused rights and the export's date line.
TEST_F(RecipeRegister, QueryWindowMainRoad)
{
    fourEntries();
    std::unique_ptr<QWidget> made(FormRegistry::create(QStringLiteral("TRecipeQry_F"), nullptr));
    auto* w = qobject_cast<TRecipeQry_F*>(made.get());
    ASSERT_NE(w, nullptr);
    w->setWindowTitle(QStringLiteral("验方查询"));
    w->resize(1000, 600);
    w->show();
    FormDriver d(w);
    EXPECT_EQ(QStringList({w->eStartDate->date().toString(Qt::ISODate), w->eEndDate->date().toString(Qt::ISODate)}),
              QStringList({"2026-12-01", "2026-12-12"}));
    EXPECT_TRUE(w->query()->isEmpty());
    EXPECT_FALSE(w->btnSave->isEnabled());

    // Refused dates: nothing is read, for both variants.
    w->eStartDate->setDate(QDate(2026, 12, 20));
    d.click("btnOK");
    d.click("btnTotalRecipe");
    EXPECT_EQ(msgs.texts(), QStringList(2, QStringLiteral("起始日期不能大于截至日期！")));
    EXPECT_TRUE(w->query()->isEmpty());
    w->eStartDate->setDate(QDate(2026, 12, 1));

    d.click("btnOK");
    EXPECT_EQ(listed(w->query()), QStringList({"1", "2"}));
    EXPECT_TRUE(w->btnSave->isEnabled());
    // The lines of the focused entry's sales-out in this unit, with their sums.
    w->grid()->setFocusedCell(0, 0);
    EXPECT_EQ(listed(w->lowerQuery(), "Material_Name"), QStringList({"甘草", "当归"}));
    EXPECT_EQ(w->dxDBGrid2->footerText(w->dxDBGrid2->columnIndex(QStringLiteral("PerOut_Num"))).remove(QLatin1Char(' ')), "13");
    w->grid()->setFocusedCell(1, 0);
    EXPECT_EQ(listed(w->lowerQuery(), "Material_Name"), QStringList({"注射液"}));
    d.click("btnViewAllMemo");
    EXPECT_EQ(listed(w->lowerQuery(), "Order_ID"), QStringList({"1", "2", "4"}));

    ChoosingInPicker("Sick_Name", QStringLiteral("O'Brien"), [&] { d.click("eSick_NameBtn"); });
    EXPECT_EQ(w->eSick_Name->text(), "O'Brien");
    // A cancelled pick changes nothing.
    ChoosingInPickers({{"Sick_Name", QString()}}, [&] { d.click("eSick_NameBtn"); });
    EXPECT_EQ(w->eSick_Name->text(), "O'Brien");
    d.click("btnOK");
    EXPECT_EQ(listed(w->query()), QStringList({"2"}));
    d.click("btnTotalRecipe");
    EXPECT_EQ(listed(w->query()), QStringList({"1", "2", "3", "4"}));

    // 修改处方 on entry 3: saved, the list read again with entry 3 in focus.
    w->grid()->setFocusedCell(2, 0);
    d.whenModal<TRecipe_F>([&](TRecipe_F* e) {
        EXPECT_EQ(QStringList({e->windowTitle(), e->eOutBase_No->text(), e->eSick_Name->text()}),
                  QStringList({"修改处方", "XS003", "王五"}));
        e->eSick_Name->setText(QStringLiteral("王小五"));
        e->btnOK->click();
    });
    w->NModiRecipeClick();
    EXPECT_EQ(w->currentValue(QStringLiteral("List_No")), "3");
    EXPECT_EQ(w->currentValue(QStringLiteral("Sick_Name")), "王小五");

    // 删除处方: entry 3 goes, the cursor on the next; another unit's entry stays listed.
    msgs.answer(IDYES);
    w->NDelRecipeClick();
    EXPECT_EQ(listed(w->query()), QStringList({"1", "2", "4"}));
    EXPECT_EQ(w->currentValue(QStringLiteral("List_No")), "4");
    msgs.answer(IDYES);
    w->NDelRecipeClick();
    EXPECT_EQ(listed(w->query()), QStringList({"1", "2", "4"}));
    // The last entry deleted: the cursor on the first.
    w->eSick_Name->clear();
    d.click("btnOK");
    w->grid()->setFocusedCell(1, 0);
    msgs.answer(IDNO);
    w->NDelRecipeClick();
    EXPECT_EQ(listed(w->query()), QStringList({"1", "2"}));
    msgs.answer(IDYES);
    w->NDelRecipeClick();
    EXPECT_EQ(listed(w->query()), QStringList({"1"}));
    EXPECT_EQ(w->currentValue(QStringLiteral("List_No")), "1");
    EXPECT_EQ(msgs.texts().mid(2), QStringList(4, QStringLiteral("确实要删除当前处方吗？")));

    // The export's second title line is the date range.
    QStringList exported;
    HookStub excel(hooks::shared::GridToExcel, [&](TDataGrid* grid, const QString&, const QString&, const QString& subTitle,
                                                   const QString&, const QString& end) {
        exported << grid->objectName() + QLatin1Char(' ') + subTitle + QLatin1Char('|') + end;
        return true;
    });
    SavingAs(::Setup.AppPath + QStringLiteral("验方.xlsx"), [&] { d.click("btnSave"); });
    EXPECT_EQ(exported, QStringList({"dxDBGrid1 处方日期：2026-12-01 至 2026-12-12|    表格结束"}));

    // Without X1 and X2 only the rights message.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK01"), {QStringLiteral("WT")}));
    const int before = msgs.texts().size();
    w->NModiRecipeClick();
    w->NDelRecipeClick();
    EXPECT_EQ(msgs.texts().mid(before), QStringList(2, QStringLiteral("权限不够，请与超级管理员联系！")));
    EXPECT_EQ(count("gRecipe"), 2);
    EXPECT_EQ(d.pendingModals(), 0);
}

} // namespace PRADOMI_TEST_FILE
