// The GSP registers on a pradomi database: the four registers as one table (boxes, limits, required
// box, first box, Enter order, hidden grid columns, picker columns, what a new record stores and
// its ListNo over the whole table); the temperature register's store, check times and idle F5;
// modify and delete, a record of another unit, a failing save keeping the typed record, the
// checker's recent-input list, the grid's export, and the menu rows opening each register ready for
// a new record.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <memory>

#include "clinic/gspregisters.h"
#include "clinic/tgspregister_f.h"
#include "core/formregistry.h"
#include "core/gbk.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "shared/pickers/pickspec.h"
#include "shared/pickers/valuelists.h"
#include "support/formdriver.h"
#include "support/menuwindows.h"
#include "support/operatorrights.h"
#include "support/otherworkstation.h"
#include "support/pickerchoice.h"
#include "support/savedialog.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using clinic::TGspRegister_F;

namespace {

class GspRegisters : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("药师甲");
        SysPara.EditionNo = '1';
        TMVarsFormat::SysDate = QStringLiteral("2026-12-12");
        TMVarsFormat::LogDate = QStringLiteral("2026-12-12");
        TMVarsFormat::LogDateValue = QDate(2026, 12, 12);
        // Another unit's records already hold ListNo 5 in every register.
        ASSERT_EQ(write({"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')",
                         "insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('02', '分店')",
                         "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 1, '药品库')",
                         "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('02', 2, '分店库')",
                         "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('M001', '阿莫西林', 'Y')",
                         "insert into gStoreRec (ComUnit_ID, ListNo, StorePos_ID, Mark_Date, M_Temprt) values ('02', 5, 2, '2026-12-01', 30)",
                         "insert into gTrainRec (ComUnit_ID, ListNo, Teach_Man) values ('02', 5, '外店老师')",
                         "insert into gEquipment (ComUnit_ID, ListNo, Equipment_Name) values ('02', 5, '分店冰箱')",
                         "insert into gNotQuaMedi (ComUnit_ID, ListNo, Material_ID) values ('02', 5, 'M001')"}),
                  QString());
    }
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        w.reset();
        main.reset();
    }

    TGspRegister_F* open(const char* cls)
    {
        w.reset(qobject_cast<TGspRegister_F*>(FormRegistry::create(QString::fromLatin1(cls), nullptr)));
        if (w) {
            w->show();
            QApplication::setActiveWindow(w.get());
        }
        return w.get();
    }
public:
    QLineEdit* edit(const char* column) const { return qobject_cast<QLineEdit*>(w->box(QString::fromLatin1(column))); }
protected:
    void enter(const char* column) { QTest::keyClick(w->box(QString::fromLatin1(column)), Qt::Key_Return); }
    void f5() { QTest::keyClick(w->btnAdd, Qt::Key_F5); }
    bool columnShown(const char* field) const
    {
        const int c = w->dxDBGrid1->columnIndex(QString::fromLatin1(field));
        return c >= 0 && w->dxDBGrid1->isColumnVisible(c);
    }
    QString write(const QStringList& statements) { return sqlrows::write(db, statements); }
    QString one(const QString& sql) { return sqlrows::text(db, sql); }

    SchemaDatabase db{QStringLiteral("pradomi")};
    ScriptedMessages msgs;
    std::unique_ptr<TGspRegister_F> w;
    std::unique_ptr<TMain_F> main;
};

struct RegisterCase {
    const char* cls;
    const char* first;                         // the box 新建 starts in
    const char* required;                      // F5 on an empty record ("": nothing is required)
    std::pair<const char*, int> limit;         // a box and its length
    std::pair<const char*, const char*> enter; // Enter in the first box goes to the second
    QStringList hidden;                        // grid columns never shown
    QStringList picker;                        // captions of the 修改 / 删除 picker
    std::function<void(GspRegisters*)> fill;   // the least a record needs
    const char* stored;                        // the new record of unit 01
    const char* expected;
};

} // namespace

TEST_F(GspRegisters, FourRegistersAsOneTable)
{
    const RegisterCase cases[] = {
        {"TgStoreRec_F", "StorePos_ID", "仓库编号不能为空！", {"MDo_Measure", 100}, {"Mark_Date", "StorePos_ID"},
         {"ComUnit_ID", "StorePos_ID", "ComUnit_Name"}, {"序号", "登记日期", "仓  库", "上午温度", "上午相对湿度"},
         [](GspRegisters* t) { t->edit("StorePos_ID")->setText(QStringLiteral("1")); },
         "select ListNo || '|' || StorePos_ID || '|' || Need_Temprt || '|' || cast(M_Temprt as integer) || '|' || "
         "cast(Mark_Date as date) || '|' || Input_Man || '|' || cast(Input_Date as date) from gStoreRec where ComUnit_ID = '01'",
         "6|1|0|0|2026-12-12|药师甲|2026-12-12"},
        {"TgTrainRec_F", "Begin_Time", "", {"Teach_Man", 30}, {"Begin_Time", "End_Time"}, {"ComUnit_ID", "ComUnit_Name"},
         {"序号", "开始时间", "结束时间", "授课人", "参加人员", "培训内容"},
         [](GspRegisters* t) { t->edit("Join_Man")->setText(QStringLiteral("张三, '李四' ")); },
         "select ListNo || '|' || Join_Man || '|' || cast(Begin_Time as date) || '|' || cast(End_Time as date) "
         "from gTrainRec where ComUnit_ID = '01'",
         "6|张三, '李四'|2026-12-12|2026-12-12"},
        {"TgEquipment_F", "Equipment_Name", "设备名称不能为空！", {"Duty_Man", 20}, {"Produce_Date", "Purchase_Rice"},
         {"ComUnit_ID", "ComUnit_Name"}, {"序号", "设备名称", "规格型号", "生产厂家", "责任人"},
         [](GspRegisters* t) {
             t->edit("Equipment_Name")->setText(QStringLiteral(" 冷藏柜 "));
             t->edit("Purchase_Rice")->setText(QStringLiteral("1,200"));
         },
         "select ListNo || '|' || Equipment_Name || '|' || cast(Purchase_Rice as integer) || '|' || cast(Produce_Date as date) "
         "|| '|' || cast(Used_Date as date) from gEquipment where ComUnit_ID = '01'",
         "6|冷藏柜|1200|2025-12-12|2027-01-01"},
        {"TgNotQuaMedi_F", "Material_ID", "药品编号不能为空！", {"Material_ID", 15}, {"Chk_Date", "Chk_Man"},
         {"ComUnit_ID", "Material_Unit", "ComUnit_Name"}, {"序号", "药品编号", "药品名称", "检验时间", "检验人", "不合格数量"},
         [](GspRegisters* t) { t->edit("Material_ID")->setText(QStringLiteral("M001")); },
         "select ListNo || '|' || Material_ID || '|' || cast(Material_Num as integer) || '|' || cast(Chk_Date as date) "
         "from gNotQuaMedi where ComUnit_ID = '01'",
         "6|M001|0|2026-12-12"},
    };
    for (const RegisterCase& c : cases) {
        SCOPED_TRACE(c.cls);
        msgs.clear();
        ASSERT_NE(open(c.cls), nullptr);
        EXPECT_EQ(w->objectName(), c.cls);
        EXPECT_EQ(w->pOprHint->text(), "录入请点击新建按钮");

        // The grid lists every unit's records, the unit columns hidden, even after 显示所有列.
        EXPECT_EQ(w->dxDBGrid1->model()->rowCount(), 1);
        for (const QString& field : c.hidden)
            EXPECT_FALSE(columnShown(field.toLatin1().constData())) << field.toStdString();
        w->pmdxGrid->findChild<QAction*>(QStringLiteral("NViewAllField"))->trigger();
        for (const QString& field : c.hidden)
            EXPECT_FALSE(columnShown(field.toLatin1().constData())) << field.toStdString();
        EXPECT_TRUE(columnShown("Input_Man"));

        const std::optional<shared::PickSpec> spec =
            shared::ValueListPickSpec(shared::CurrentPickEnv(), QLatin1String(w->gsp().picker), QString(), QString());
        ASSERT_TRUE(spec.has_value());
        EXPECT_EQ(spec->captions, c.picker);

        w->btnAdd->click();
        EXPECT_EQ(w->ch, u'A');
        EXPECT_EQ(w->pOprHint->text(), "新建记录");
        EXPECT_EQ(w->focusWidget(), w->box(QString::fromLatin1(c.first)));
        EXPECT_EQ(edit(c.limit.first)->maxLength(), c.limit.second);
        enter(c.enter.first);
        EXPECT_EQ(w->focusWidget(), w->box(QString::fromLatin1(c.enter.second)));

        if (*c.required) {
            f5();
            EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(c.required)});
            EXPECT_EQ(w->ch, u'A');
        }
        c.fill(this);
        f5();
        EXPECT_EQ(w->ch, u'0');
        EXPECT_EQ(w->pOprHint->text(), "录入请点击新建");
        EXPECT_FALSE(w->btnOK->isEnabled());
        EXPECT_EQ(one(QString::fromUtf8(c.stored)), QString::fromUtf8(c.expected));
        EXPECT_EQ(w->dxDBGrid1->model()->rowCount(), 2);
        w.reset();
    }
}

// Another workstation adding a record of another unit holds the numbering lock: this insert waits
// for it and takes the next number of the one sequence instead of the same one.
TEST_F(GspRegisters, TwoWorkstationsAddingAtOnceTakeTwoNumbers)
{
    OtherWorkstation other(QStringLiteral("execute block returns (n integer) as begin execute procedure P_NOLOCK('*', 'GTRAINREC'); "
                                          "select coalesce(max(ListNo), 0) + 1 from gTrainRec into n; suspend; end"),
                           QStringLiteral("insert into gTrainRec (ComUnit_ID, ListNo, Teach_Man) values ('02', %1, '另一台')"),
                           QStringLiteral("P_NOLOCK"));
    ASSERT_TRUE(other.holding()) << other.error().toStdString();
    clinic::GspRecord r;
    r.mode = QLatin1Char('A');
    r.unit = QStringLiteral("01");
    r.values = {{QStringLiteral("Teach_Man"), QStringLiteral("本台")}, {QStringLiteral("Begin_Time"), QDate(2026, 12, 1)}};
    r.inputDate = QDate(2026, 12, 12);
    r.inputMan = QStringLiteral("药师甲");
    int listNo = 0;
    EXPECT_TRUE(clinic::SaveGspRecord(*clinic::GspRegisterOf(QStringLiteral("TgTrainRec_F")), r, &listNo));
    other.join();
    EXPECT_TRUE(other.sawWaiting()) << "the insert was not seen waiting on the numbering lock";
    EXPECT_EQ(listNo, 7);
    EXPECT_EQ(sqlrows::texts(db, QStringLiteral("select ListNo || ' ' || ComUnit_ID || ' ' || Teach_Man from gTrainRec order by ListNo")),
              QStringList({"5 02 外店老师", "6 02 另一台", "7 01 本台"}));
}

// The store's name follows its code; a code of no store is refused; changing the date resets both
// check times; F5 in the idle window checks the store; a stored 0 shows as an empty box.
TEST_F(GspRegisters, TemperatureRegisterStoreTimesAndIdleF5)
{
    ASSERT_NE(open("TgStoreRec_F"), nullptr);
    f5();
    EXPECT_EQ(msgs.texts(), QStringList({"仓库编号不能为空！"}));
    EXPECT_EQ(w->ch, u'0');

    msgs.clear();
    w->btnAdd->click();
    auto* date = qobject_cast<QDateEdit*>(w->box(QStringLiteral("Mark_Date")));
    date->setDate(QDate(2026, 3, 5));
    for (const char* time : {"MRec_Time", "ARec_Time"})
        EXPECT_EQ(qobject_cast<QDateTimeEdit*>(w->box(QString::fromLatin1(time)))->date(), QDate(2026, 3, 5)) << time;

    edit("StorePos_ID")->setText(QStringLiteral("2"));  // another unit's store
    EXPECT_EQ(w->namePanel(QStringLiteral("StorePos_ID"))->text(), "");
    f5();
    EXPECT_EQ(msgs.texts(), QStringList({"仓库输入错误！"}));
    edit("StorePos_ID")->setText(QStringLiteral("1"));
    EXPECT_EQ(w->namePanel(QStringLiteral("StorePos_ID"))->text(), "药品库");
    // The number boxes take the keys of a signed number only; a sign behind the digits is refused.
    QTest::keyClicks(edit("A_Temprt"), QStringLiteral("a-1.5x-"));
    EXPECT_EQ(edit("A_Temprt")->text(), "-1.5");
    edit("M_Temprt")->setText(QStringLiteral("2-"));
    f5();
    EXPECT_EQ(msgs.last(), "检查温度录入错误！");
    EXPECT_EQ(w->focusWidget(), edit("M_Temprt"));
    edit("M_Temprt")->setText(QStringLiteral("-2.5"));
    edit("Need_Humid")->setText(QStringLiteral("45-75"));
    f5();
    EXPECT_EQ(w->ch, u'0');
    EXPECT_EQ(one("select M_Temprt || '|' || Need_Humid || '|' || cast(MRec_Time as date) from gStoreRec where ComUnit_ID = '01'"),
              "-2.500000000000000|45-75|2026-03-05");

    ChoosingInPicker("ListNo", QStringLiteral("6"), [&] { w->btnModify->click(); });
    EXPECT_EQ(w->ch, u'E');
    EXPECT_EQ(edit("M_Temprt")->text(), "-2.5");
    EXPECT_EQ(edit("A_Temprt")->text(), "-1.5");
    EXPECT_EQ(edit("ADoed_Temprt")->text(), "");
    EXPECT_EQ(w->namePanel(QStringLiteral("StorePos_ID"))->text(), "药品库");
    EXPECT_EQ(date->date(), QDate(2026, 3, 5));
}

// 修改 and 删除 through the picker: an update of the unit's record only; another unit's record loads
// nothing and changes nothing; No to the delete question keeps the record.
TEST_F(GspRegisters, ModifyDeleteAndAnotherUnitsRecord)
{
    ASSERT_NE(open("TgTrainRec_F"), nullptr);
    w->btnAdd->click();
    edit("Teach_Man")->setText(QStringLiteral("王老师"));
    w->btnOK->click();
    ASSERT_EQ(one("select Teach_Man from gTrainRec where ListNo = 6"), "王老师");

    ChoosingInPicker("ListNo", QStringLiteral("6"), [&] { w->btnModify->click(); });
    EXPECT_EQ(w->pOprHint->text(), "修改记录");
    EXPECT_EQ(edit("Teach_Man")->text(), "王老师");
    edit("Teach_Man")->setText(QStringLiteral("李老师"));
    w->btnOK->click();
    EXPECT_EQ(one("select Teach_Man || '|' || count(*) from gTrainRec where ListNo = 6 group by Teach_Man"), "李老师|1");

    ChoosingInPicker("ListNo", QStringLiteral("5"), [&] { w->btnModify->click(); });
    EXPECT_EQ(edit("Teach_Man")->text(), "");
    edit("Teach_Man")->setText(QStringLiteral("改别人的"));
    w->btnOK->click();
    EXPECT_EQ(one("select Teach_Man from gTrainRec where ListNo = 5"), "外店老师");

    msgs.answer(IDNO);
    ChoosingInPicker("ListNo", QStringLiteral("6"), [&] { w->btnDel->click(); });
    EXPECT_EQ(w->pOprHint->text(), "删除记录");
    EXPECT_FALSE(edit("Teach_Man")->isEnabled());
    w->btnOK->click();
    EXPECT_EQ(msgs.last(), "确实要删除这条记录吗？");
    EXPECT_EQ(w->ch, u'0');
    EXPECT_EQ(one("select count(*) from gTrainRec"), "2");
    msgs.answer(IDYES);
    ChoosingInPicker("ListNo", QStringLiteral("6"), [&] { w->btnDel->click(); });
    w->btnOK->click();
    EXPECT_EQ(one("select list(ComUnit_ID || ListNo) from gTrainRec"), "025");
}

// A statement that fails keeps the operation open with what was typed; the next try saves it.
TEST_F(GspRegisters, AFailingSaveKeepsTheTypedRecord)
{
    ASSERT_EQ(write({"alter table gEquipment add constraint CK_GSP_TEST check (Duty_Man <> 'X')"}), QString());
    ASSERT_NE(open("TgEquipment_F"), nullptr);
    w->btnAdd->click();
    edit("Equipment_Name")->setText(QStringLiteral("温湿度计"));
    edit("Duty_Man")->setText(QStringLiteral("X"));
    w->btnOK->click();
    EXPECT_EQ(msgs.shown.size(), 1);
    EXPECT_EQ(w->ch, u'A');
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(edit("Equipment_Name")->text(), "温湿度计");
    EXPECT_EQ(one("select count(*) from gEquipment"), "1");
    edit("Duty_Man")->setText(QStringLiteral("赵"));
    w->btnOK->click();
    EXPECT_EQ(one("select ListNo || Duty_Man from gEquipment where ComUnit_ID = '01'"), "6赵");
}

// The checker comes from "Chk_Man.emd"; saving and 取消 keep the typed name in the list.
TEST_F(GspRegisters, CheckerFromItsRecentInputList)
{
    {
        QFile f(::Setup.AppPath + QStringLiteral("Chk_Man.emd"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(gbk::encode(QStringLiteral("张检验\r\n")));
    }
    const auto list = [] {
        QFile f(::Setup.AppPath + QStringLiteral("Chk_Man.emd"));
        return f.open(QIODevice::ReadOnly) ? gbk::decode(f.readAll()) : QString();
    };
    ASSERT_NE(open("TgNotQuaMedi_F"), nullptr);
    w->btnAdd->click();
    EXPECT_EQ(edit("Chk_Man")->text(), "张检验");
    EXPECT_EQ(w->namePanel(QStringLiteral("Material_ID"))->text(), "");
    edit("Material_ID")->setText(QStringLiteral("M001"));
    EXPECT_EQ(w->namePanel(QStringLiteral("Material_ID"))->text(), "阿莫西林");
    edit("Chk_Man")->setText(QStringLiteral("李检验"));
    w->btnOK->click();
    EXPECT_TRUE(list().contains(QStringLiteral("李检验")));
    w->btnAdd->click();
    edit("Chk_Man")->setText(QStringLiteral("王检验"));
    w->btnCancel->click();
    EXPECT_TRUE(list().contains(QStringLiteral("王检验")));
    EXPECT_EQ(one("select Chk_Man from gNotQuaMedi where ComUnit_ID = '01'"), "李检验");
}

// 存成 EXCEL 文件 writes the grid's rows as .xlsx.
TEST_F(GspRegisters, GridExportsToXlsx)
{
    ASSERT_NE(open("TgEquipment_F"), nullptr);
    const QString file = ::Setup.AppPath + QStringLiteral("设备.xlsx");
    SavingAs(file, [this] { w->pmdxGrid->findChild<QAction*>(QStringLiteral("NSaveExcel"))->trigger(); });
    EXPECT_TRUE(QFile::exists(file));
}

// The menu rows open each register in 新建, the temperature register without its store code column.
TEST_F(GspRegisters, MenuRowsOpenEachRegisterForANewRecord)
{
    main = std::make_unique<TMain_F>();
    const std::pair<const char*, const char*> rows[] = {
        {"N10", "gStoreRec_F"}, {"N11", "gTrainRec_F"}, {"N12", "gEquipment_F"}, {"N15", "gNotQuaMedi_F"}};
    for (const auto& [item, key] : rows) {
        SCOPED_TRACE(item);
        main->RunCommand(QString::fromLatin1(item));
        QPointer<TGspRegister_F> r = qobject_cast<TGspRegister_F*>(main->FindOpenForm(QString::fromLatin1(key)));
        ASSERT_FALSE(r.isNull());
        EXPECT_EQ(r->ch, u'A');
        EXPECT_TRUE(r->btnOK->isEnabled());
        if (QLatin1String(item) == QLatin1String("N10")) {
            const int c = r->dxDBGrid1->columnIndex(QStringLiteral("StorePos_ID"));
            EXPECT_FALSE(r->dxDBGrid1->isColumnVisible(c));
        }
        r->btnOK->setEnabled(false);
    }
    EXPECT_EQ(menuWindowProblems(main.get()), QStringList());
}

} // namespace PRADOMI_TEST_FILE
