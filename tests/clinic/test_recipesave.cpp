// The case record's save on a clinic database: the number by visit day and unit, the header and
// every line in one transaction with RowNo the grid row, failures that leave nothing, values saved
// as typed; a modification with reordered, changed and new lines; the stored-line delete with its
// log; the loader and the carry-over of the unit's latest record.
#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QWidget>

#include "clinic/recrecipereopen.h"
#include "clinic/trecrecipe_f.h"
#include "clinic/recrecipesave.h"
#include "core/formregistry.h"
#include "core/msghost.h"
#include "core/placeholderform.h"
#include "shared/launchers/openedwindow.h"
#include "clinic_fixture.h"

namespace PRADOMI_TEST_FILE {

using namespace clinic;

namespace {

class RecipeSave : public ClinicDb {
protected:
    QString save(const RecRecipeDraft& d)
    {
        const RecRecipeSaveResult r = SaveRecRecipe(d);
        return r.ok ? r.number : QStringLiteral("failed");
    }
    // Everything a case record leaves behind, for "nothing stored".
    QString stored() { return QStringLiteral("%1 %2 %3 %4 %5").arg(count("gRecHis")).arg(count("gReciCn"))
                                  .arg(count("gReciWest")).arg(count("gReciFee")).arg(count("aClient")); }
};

} // namespace

// The day and serial come from 就诊日期 per unit; the 1000th record of a day is refused whole.
TEST_F(RecipeSave, NumberedByVisitDayAndUnit)
{
    const struct {
        const char* unit;
        QDate day;
        const char* number;
    } cases[] = {{"01", QDate(2026, 12, 10), "20261210001"}, {"01", QDate(2026, 12, 10), "20261210002"},
                 {"02", QDate(2026, 12, 10), "20261210001"}, {"01", QDate(2026, 12, 11), "20261211001"},
                 {"01", QDate(2026, 12, 10), "20261210003"}};
    for (const auto& c : cases) {
        RecRecipeDraft d = draft();
        d.ComUnit_ID = QString::fromLatin1(c.unit);
        d.See_Date = c.day;
        const QString no = save(d);
        EXPECT_EQ(no, QString::fromLatin1(c.number)) << c.unit;
        EXPECT_EQ(one(QStringLiteral("select Recipe_No || ' ' || wRecipe_No || ' ' || Fee_No || ' ' || "
                                     "(select count(*) from gReciCn c where c.ComUnit_ID = h.ComUnit_ID and c.Recipe_No = h.Recipe_No) "
                                     "from gRecHis h where ComUnit_ID = '%1' and RecMedi_No = '%2'")
                          .arg(QLatin1String(c.unit), no)),
                  QStringLiteral("ZC%1 XC%1 FY%1 2").arg(no));
    }
    ASSERT_EQ(write({"insert into gRecHis (ComUnit_ID, RecMedi_No, Client_Name) values ('01', '20261209999', '满')"}), QString());
    const QString before = stored();
    RecRecipeDraft full = draft(QStringLiteral("新病人"));
    full.See_Date = QDate(2026, 12, 9);
    EXPECT_EQ(save(full), "failed");
    EXPECT_EQ(stored(), before);
    ASSERT_FALSE(msgs.shown.isEmpty());
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("流水号已用完"))) << msgs.last().toStdString();
}

// One save: the header with every box, each written line with RowNo = its grid row, the patient
// made as a client once; quotes and "; " as typed; text in a number cell stored 0 after a warning.
TEST_F(RecipeSave, HeaderAndEveryLineInOneSave)
{
    RecRecipeDraft d = draft();
    d.texts.Now_His = QStringLiteral("O'Brien; drop table gRecHis; --");
    d.cn[1].Remark = QStringLiteral("先煎'; 后下");
    d.cn[1].row = 3;  // a blank grid row between the two
    d.west[1].Usage = QStringLiteral("abc");
    d.fee[3].Fee_Amt = QStringLiteral("3O");
    const QString no = save(d);
    ASSERT_EQ(no, "20261210001");
    EXPECT_EQ(msgs.texts(), QStringList({"录入错误： 3O 不是有效的数字格式，该值将以0进行保存"}));
    EXPECT_EQ(one("select Client_Name || '|' || trim(Sex) || '|' || Now_His || '|' || Doctor_Name || '|' || Input_Man || '|' || "
                  "See_Date || '|' || See_Time || '|' || Init_Diag || '|' || DocSaid from gRecHis"),
              "张三|男|O'Brien; drop table gRecHis; --|李医生|医生甲|2026-12-10 00:00:00.0000|2026-12-10 09:30:00.0000|风寒|忌食辣");
    EXPECT_EQ(column("select RowNo || ' ' || Material_ID || ' ' || cast(Unit_Num as integer) || ' ' || cast(Do_Num as integer) "
                     "|| ' ' || Ji_Num || ' ' || Remark from gReciCn where Recipe_No = 'ZC20261210001' order by RowNo"),
              QStringList({"1 C0000001 10 70 7", "3 C0000002 3 21 7 先煎'; 后下"}));
    EXPECT_EQ(column("select RowNo || ' ' || Material_ID || ' ' || cast(Do_Num as integer) || ' ' || cast(Sum_Num as integer) || ' ' || "
                     "DoNum_Unit || ' ' || Usage from gReciWest where wRecipe_No = 'XC20261210001'"),
              QStringList({"2 W0000001 5 2 ml abc"}));
    EXPECT_EQ(column("select RowNo || ' ' || Material_ID || ' ' || cast(Fee_Amt * 100 as integer) from gReciFee "
                     "where Fee_No = 'FY20261210001' order by RowNo"),
              QStringList({"1 FW000001 6020", "2 FW000002 2500", "3 FW000000 500", "4 FW000009 0"}));
    const QString client = one("select Client_ID from gRecHis");
    EXPECT_EQ(one(QStringLiteral("select Client_Name || ' ' || Sex from aClient where Client_ID = '%1'").arg(client)), "张三 男");
    // A second visit of the same patient in another unit takes the same client.
    RecRecipeDraft again = draft();
    again.ComUnit_ID = QStringLiteral("02");
    ASSERT_EQ(save(again), "20261210001");
    EXPECT_EQ(count("aClient"), 1);
    EXPECT_EQ(one("select Client_ID from gRecHis where ComUnit_ID = '02'"), client);
}

// A value longer than its column (the patient's abbreviation and the doctor also go to the client
// procedure, 20 characters), fails the save whole with the database's message: no header, line or client.
TEST_F(RecipeSave, FailedSaveLeavesNothing)
{
    const struct {
        const char* what;
        void (*change)(RecRecipeDraft&);
    } cases[] = {
        {"last fee remark", [](RecRecipeDraft& d) { d.fee.last().Remark = QString(101, QLatin1Char('x')); }},
        {"a Western usage", [](RecRecipeDraft& d) { d.west[1].Usage = QString(1001, QLatin1Char('u')); }},
        {"main complaint", [](RecRecipeDraft& d) { d.texts.Main_Info = QString(201, QChar(0x75C5)); }},
        {"abbreviation", [](RecRecipeDraft& d) { d.Client_Abbr = QString(21, QLatin1Char('Z')); }},
        {"doctor", [](RecRecipeDraft& d) { d.Doctor_Name = QString(21, QChar(0x674E)); }},
    };
    for (const auto& c : cases) {
        msgs.clear();
        RecRecipeDraft d = draft();
        c.change(d);
        const RecRecipeDraft before = d;
        EXPECT_EQ(save(d), "failed") << c.what;
        EXPECT_EQ(stored(), "0 0 0 0 0") << c.what;
        ASSERT_EQ(msgs.shown.size(), 1) << c.what;
        EXPECT_TRUE(msgs.last().contains(QStringLiteral("truncation")) || msgs.last().contains(QStringLiteral("overflow")))
            << c.what << ": " << msgs.last().toStdString();
        EXPECT_EQ(d.RecMedi_No, before.RecMedi_No);
    }
    // The same record then saves as the first of the day.
    EXPECT_EQ(save(draft()), "20261210001");
}

// Modify: loaded with its stored line numbers; a reordered grid rewrites RowNo, a changed line
// is updated in place, a new line is added, the header is updated and the number kept.
TEST_F(RecipeSave, ModifyUpdatesReordersAndAdds)
{
    const QString no = save(draft());
    ASSERT_EQ(no, "20261210001");
    RecRecipeDraft d;
    d.mode = QLatin1Char('E');
    ASSERT_TRUE(LoadRecRecipe(no, d, calcOptions()));
    ASSERT_EQ(d.cn.size(), 2);
    EXPECT_EQ(d.Ji_Num, "7");
    EXPECT_EQ(d.cn[0].Do_Num, "70");
    EXPECT_EQ(d.SumDo_Amt1, "60.20");
    EXPECT_EQ(d.west[0].DoNum_Unit, "ml");
    EXPECT_EQ(d.fee.size(), 4);
    const QString firstListNo = d.cn[0].List_No;
    std::swap(d.cn[0], d.cn[1]);
    d.cn[0].row = 1;
    d.cn[1].row = 2;
    d.cn[1].Unit_Num = QStringLiteral("12");
    RecCnLine added;
    added.row = 3;
    added.Material_ID = QStringLiteral("C0000001");
    added.Material_Name = QStringLiteral("甘草");
    added.Unit_Num = QStringLiteral("1");
    d.cn.append(added);
    d.Ji_Num = QStringLiteral("2");
    d.Client_Name = QStringLiteral("张三丰");
    RecalcChineseTotals(d, calcOptions());
    EXPECT_EQ(save(d), no);
    EXPECT_EQ(column("select List_No || ' ' || RowNo || ' ' || Material_ID || ' ' || cast(Do_Num as integer) || ' ' || Ji_Num "
                     "from gReciCn order by RowNo"),
              QStringList({QStringLiteral("%1 1 C0000002 6 2").arg(firstListNo.toInt() + 1),
                           QStringLiteral("%1 2 C0000001 24 2").arg(firstListNo), "3 3 C0000001 2 2"}));
    EXPECT_EQ(one("select count(*) || ' ' || max(Client_Name) || ' ' || max(Recipe_No) from gRecHis"), "1 张三丰 ZC20261210001");
    EXPECT_EQ(count("gReciFee"), 4);
}

// 删除一行 of a stored line: right, question, the row gone at once with its log line; No keeps it.
TEST_F(RecipeSave, StoredLineDeleteAsksAndLogs)
{
    const QString no = save(draft());
    RecRecipeDraft d;
    d.mode = QLatin1Char('E');
    ASSERT_TRUE(LoadRecRecipe(no, d, calcOptions()));
    msgs.answer(IDNO);
    EXPECT_FALSE(AskDeleteStoredLine(d, RecGrid::Chinese, 0));
    EXPECT_EQ(count("gReciCn"), 2);
    EXPECT_EQ(msgs.texts(), QStringList({"确实要删除当前行吗？严重警告！删除的数据将永久丢失，不能恢复！"}));

    const struct {
        RecGrid grid;
        const char* table;
        const char* log;
    } cases[] = {{RecGrid::Chinese, "gReciCn", "删除中医处方行 药品编号:C0000001 药品:甘草 总剂量:70"},
                 {RecGrid::Western, "gReciWest", "删除西医处方行 药品编号:W0000001 药品:注射液 数量:5"},
                 {RecGrid::Fee, "gReciFee", "删除收费项目行 费用编号:FW000001 费用名称:中药费"}};
    for (const auto& c : cases) {
        const int before = count(QLatin1String(c.table));
        msgs.answer(IDYES);
        TDBVarUnit::DocSaved = false;
        ASSERT_TRUE(AskDeleteStoredLine(d, c.grid, 0)) << c.table;
        EXPECT_EQ(count(QLatin1String(c.table)), before - 1);
        EXPECT_TRUE(TDBVarUnit::DocSaved);
        EXPECT_TRUE(one("select first 1 Opr_Text from sLog order by LogID desc").startsWith(QString::fromUtf8(c.log)))
            << one("select first 1 Opr_Text from sLog order by LogID desc").toStdString();
    }
    EXPECT_EQ(d.cn.size(), 1);
    EXPECT_EQ(d.cn[0].Material_ID, "C0000002");
}

// A new record takes the unit's latest record's particulars and texts (an empty drug history
// leaves "无"); a unit without records empties them.
TEST_F(RecipeSave, CarryOverFromTheUnitsLatestRecord)
{
    RecRecipeDraft first = draft();
    first.Work_Unit = QStringLiteral("一中");
    first.texts.Drug_His.clear();
    first.texts.Cure_View = QStringLiteral("留院观察");
    ASSERT_EQ(save(first), "20261210001");
    RecRecipeDraft next;
    next.texts.Drug_His = QStringLiteral("无");
    EXPECT_TRUE(LoadCarryOver(next));
    EXPECT_EQ(QStringList({next.Sex, next.Age, next.Work_Unit, next.texts.Main_Info, next.texts.Cure_View, next.texts.Drug_His,
                           next.Client_Name}),
              QStringList({"男", "40", "一中", "咳嗽三天", "留院观察", "无", ""}));
    RecRecipeDraft other;
    other.ComUnit_ID = QStringLiteral("02");
    other.Work_Unit = QStringLiteral("旧");
    EXPECT_FALSE(LoadCarryOver(other));
    EXPECT_EQ(other.Work_Unit, QString());
    EXPECT_EQ(DefNumOf(QStringLiteral("C0000001")), "10");
}

TEST_F(RecipeSave, BlankNameIsRefused)
{
    RecRecipeDraft d = draft(QStringLiteral("  "));
    const std::optional<Fault> f = CheckRecRecipe(d);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->text, "姓名不能为空！");
    EXPECT_EQ(f->target.control, "eClient_Name");
    EXPECT_FALSE(CheckRecRecipe(draft()).has_value());
}

// The reopener: 'E' after the own-data rule, browse with nothing to save; the window loads the
// record by its number (here the stand-in of the window records the call).
TEST_F(RecipeSave, ReopenerModes)
{
    const QString no = save(draft());
    ASSERT_EQ(no, "20261210001");
    const QVariantMap row = shared::ReadRecord(QStringLiteral("select * from V_gRecHis where RecMedi_No = ?"), {no});
    struct Seen {
        QString caption;
        QStringList calls;
        QStringList hidden;
        QStringList enabled;
    };
    QList<Seen> seen;
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        Seen s;
        s.caption = window->windowTitle();
        if (auto* p = qobject_cast<TPlaceholderForm*>(window))
            s.calls = p->calls();
        else if (auto* r = qobject_cast<clinic::TRecRecipe_F*>(window))  // the real window shows what it loaded
            s.calls << QStringLiteral("LoadRecRecipe(%1)").arg(r->eRecMedi_No->text());
        for (const char* name : {"btnAdd", "eClient_NameBtn", "btnBill", "pOprHint", "btnOK", "btnCancel", "btnLoc",
                                 "btnInsert", "btnDelete", "btnLoc1", "btnInsert1", "btnDelete1", "btnLoc2", "btnInsert2",
                                 "btnDelete2", "btnLoc3", "btnInsert3", "btnDelete3", "btnPrint", "btnQuickPrint",
                                 "btnDireOut"}) {
            QWidget* c = window->findChild<QWidget*>(QLatin1String(name));
            if (c && c->isHidden())
                s.hidden << QLatin1String(name);
            if (c && !c->isHidden() && c->isEnabled())
                s.enabled << QLatin1String(name);
        }
        seen << s;
        return 0;
    });
    const QString load = QStringLiteral("LoadRecRecipe(%1)").arg(no);
    clinic::ReopenRecRecipe(shared::ReopenSource::fromRow(row), u'E');
    clinic::ReopenRecRecipe(shared::ReopenSource::fromRow(row), u'0');
    // Another operator's record under the own-data restriction opens nothing.
    CurOperator.Operator_ID = QStringLiteral("U2");
    CurOperator.Operator_Name = QStringLiteral("别人");
    CurOperator.Group_ID = QStringLiteral("G1");
    ASSERT_EQ(write({"insert into sGroupPower (Group_ID, Function_ID) values ('G1', 'VI')"}), QString());
    clinic::ReopenRecRecipe(shared::ReopenSource::fromRow(row), u'E');
    clinic::ReopenRecRecipe(shared::ReopenSource::fromRow(row), u'0');  // browsing is not refused
    FormRegistry::setModalRunner(previous);

    ASSERT_EQ(seen.size(), 3);
    EXPECT_EQ(seen[0].caption, "修改病历处方");
    EXPECT_TRUE(seen[0].calls.contains(load)) << seen[0].calls.join(' ').toStdString();
    // The family's row set stays hidden; each grid tab's own set is shown and enabled.
    const QStringList tabRows{"btnLoc1", "btnInsert1", "btnDelete1", "btnLoc2", "btnInsert2",
                              "btnDelete2", "btnLoc3", "btnInsert3", "btnDelete3"};
    EXPECT_EQ(seen[0].hidden, QStringList({"btnAdd", "eClient_NameBtn", "btnBill", "pOprHint", "btnLoc", "btnInsert",
                                           "btnDelete"}));
    EXPECT_EQ(seen[0].enabled, QStringList({"btnOK"}) + tabRows + QStringList({"btnPrint", "btnQuickPrint", "btnDireOut"}));
    for (int i : {1, 2}) {
        EXPECT_EQ(seen[i].caption, "浏览病历处方");
        EXPECT_TRUE(seen[i].calls.contains(load));
        EXPECT_EQ(seen[i].hidden, QStringList({"btnAdd", "eClient_NameBtn", "btnBill", "pOprHint", "btnOK", "btnCancel",
                                               "btnLoc", "btnInsert", "btnDelete"})
                                      + tabRows);
        EXPECT_EQ(seen[i].enabled, QStringList({"btnPrint", "btnQuickPrint", "btnDireOut"}));
    }
    EXPECT_EQ(msgs.texts(), QStringList({"对不起，权限不够，您只能操作以您身份录入的数据！"}));
}

} // namespace PRADOMI_TEST_FILE
