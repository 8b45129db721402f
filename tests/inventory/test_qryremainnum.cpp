// Other units' stock: the window the launcher opens under its class name, listing the current
// unit's transmitted snapshot without zero quantities and service items, its goods dictionary
// following the result, and "显示所有记录" listing every unit's rows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "inventory/tqryremainnum_f.h"
#include "shared/launchers/querylauncher.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using inventory::TQryRemainNum_F;

namespace {

// Seeds snapshots for two units so that each listing rule has a row that proves it: G1 is plain
// stock, G2 is negative, G3 is zero and FW1 is a service item. FW1 has no aMaterial row, yet the
// show-all listing must still return it. G2's name holds a quote, doubled here for the SQL
// literal.
QStringList fixtureRows()
{
    auto snap = [](const char* unit, const char* goods, double num) {
        return QStringLiteral("insert into aRemainNum (ComUnit_ID, End_Date, Material_ID, Remain_Num, Create_Man) "
                              "values ('%1', '2026-12-01', '%2', %3, '王五')")
            .arg(QLatin1String(unit), QLatin1String(goods)).arg(num);
    };
    return {
        "insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('02', '分店')",
        "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G1', '阿司匹林', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G2', 'O''Neil', 'Y')",
        "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('G3', '布洛芬', 'Y')",
        snap("01", "G1", 5),
        snap("01", "G2", -2),
        snap("01", "G3", 0),
        snap("01", "FW1", 4),
        snap("02", "G1", 9),
        snap("02", "G3", 0),
    };
}

// Turns the loaded rows into one comparable string such as "01:G1=5, 01:G2=-2". Sorting makes the
// result independent of the query's row order, so expected strings must be in text order, with FW1
// before G1.
QString listed(const TQryRemainNum_F* w)
{
    QStringList out;
    const TQueryModel* m = w->query();
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->value(r, QStringLiteral("ComUnit_ID")).toString() + QLatin1Char(':')
                   + m->value(r, QStringLiteral("Material_ID")).toString() + QLatin1Char('=')
                   + QString::number(m->value(r, QStringLiteral("Remain_Num")).toDouble());
    out.sort();
    return out.join(QStringLiteral(", "));
}

} // namespace

class OtherUnitsStock : public ::testing::Test {
protected:
    // The globals set here outlive a single test, so each one is reset before a window opens.
    // GoodsTitle supplies the "商品" that the column caption and the dictionary text are checked
    // for.
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        ASSERT_EQ(sqlrows::write(db, fixtureRows()), QString());
        SysPara = TSysPara();
        SysPara.GoodsTitle = QStringLiteral("商品");
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        TMVarsForms::OpenForms.clear();
        shared::SetLauncherScreenWidth(1280);
    }
    // Windows are closed and their pending deletes flushed here, while the fixture's database,
    // message and shell members still exist.
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TQryRemainNum_F*>(w))
                w->close();
        FormDriver::flushDeletes();
        shared::SetLauncherScreenWidth(0);
    }

    // Opens through the launcher, then finds the window by type among all widgets. It returns the
    // first match, so a window left over from an earlier test could be picked up instead; null
    // means none was opened.
    static TQryRemainNum_F* openWindow()
    {
        shared::OpenQryRemainNum();
        for (QWidget* x : QApplication::allWidgets())
            if (auto* w = qobject_cast<TQryRemainNum_F*>(x))
                return w;
        return nullptr;
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
    RecordingShell shell;
};

// The current unit's snapshot: zero quantities and service items never listed, a negative one
// listed; another current unit lists its own; a condition holding a quote narrows; "显示所有记录"
// lists every row of the unit.
TEST_F(OtherUnitsStock, ListsTheCurrentUnitsSnapshot)
{
    TQryRemainNum_F* w = openWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("其他单位库存查询"));
    EXPECT_EQ(w->dxDBGrid1->columnCaption(w->dxDBGrid1->columnIndex(QStringLiteral("Material_ID"))), QStringLiteral("商品号"));
    QAction* dictionary = w->item(QStringLiteral("NMaterial")).action();
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(w->gridMenu()->actions().constFirst(), dictionary);
    EXPECT_EQ(dictionary->text(), QStringLiteral("商品字典"));
    // No query has run yet, so there is no row whose goods could be opened.
    EXPECT_FALSE(dictionary->isEnabled());

    struct Case {
        const char* unit;
        const char* name;  // a condition on the goods name
        // Expected listing; an empty string also means the dictionary must be disabled.
        const char* rows;
    };
    const QList<Case> cases{
        {"01", "", "01:G1=5, 01:G2=-2"},
        {"02", "", "02:G1=9"},
        {"01", "O'Neil", "01:G2=-2"},
        {"03", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.unit) + " " + c.name);
        // The window was opened under unit 01 and is reused for each case, so this also proves
        // that the unit is read when the query runs.
        TDBVarUnit::CurComUnit_ID = QLatin1String(c.unit);
        // Without this, the O'Neil condition would carry over into the case for unit 03.
        w->conditions().Clear();
        if (*c.name) {
            shared::ConditionInput in;
            in.fieldName = QStringLiteral("Material_Name");
            in.caption = QStringLiteral("商品名称");
            in.kind = shared::FieldKind::Code;
            in.condition = QStringLiteral(" =");
            in.value = QString::fromUtf8(c.name);
            w->conditions().AddCondition(in);
        }
        ASSERT_TRUE(w->RunQuery());
        EXPECT_EQ(listed(w), QString::fromUtf8(c.rows));
        EXPECT_EQ(dictionary->isEnabled(), *c.rows != 0);
    }
    // The last case left unit 03 current. For unit 01, show-all adds the FW1 and zero G3 rows that
    // RunQuery leaves out.
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
    ASSERT_TRUE(w->ShowAllRecords());
    EXPECT_EQ(listed(w), QStringLiteral("01:FW1=4, 01:G1=5, 01:G2=-2, 01:G3=0"));
    EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('\n')));
}

// The dictionary opens the focused row's goods in the editor, a service item as one.
TEST_F(OtherUnitsStock, DictionaryOpensTheFocusedGoods)
{
    QStringList opened;
    // Records each call as mode, condition and kind run together, in place of opening an editor.
    HookStub editor(hooks::masterdata::EditGoods, [&](QChar mode, const QString& condition, QChar kind) {
        opened << QString(mode) + condition + QString(kind);
    });
    TQryRemainNum_F* w = openWindow();
    ASSERT_NE(w, nullptr);
    // RunQuery would drop FW1, so the full listing is needed to focus it.
    ASSERT_TRUE(w->ShowAllRecords());
    for (const char* id : {"G1", "FW1"}) {
        const int row = w->query()->locate(w->query()->fieldIndex(QStringLiteral("Material_ID")), QLatin1String(id));
        ASSERT_GE(row, 0);
        w->dxDBGrid1->setFocusedCell(row, 0);
        w->item(QStringLiteral("NMaterial")).action()->trigger();
    }
    // The first entry is "E", then " and Material_ID='G1' " with its trailing space, then "M"; the
    // service item differs in its kind, "F".
    EXPECT_EQ(opened.join(QLatin1Char(',')), QStringLiteral("E and Material_ID='G1' M,E and Material_ID='FW1' F"));
}

} // namespace PRADOMI_TEST_FILE
