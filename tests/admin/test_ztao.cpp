// Account sets: their files in "ZT", a new set from the current data, the switch through the
// restore (the program starts again), and the server computer alone running them.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "admin/accountsets.h"
#include "admin/tztao_f.h"
#include "admin_fixture.h"
#include "core/formregistry.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "dialoganswer.h"
#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

namespace {

namespace sets = admin::accountsets;

class AccountSets : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(a.ok()) << a.error;
        ::Setup.AppPath = a.db->folder().file(QStringLiteral("prog")) + QLatin1Char('/');
        QDir().mkpath(::Setup.AppPath);
        ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("delete from cComUnit")));
        ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '总店')")));
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        TDBVarUnit::CurComUnit_Name = QStringLiteral("总店");
        w = std::make_unique<admin::TZTao_F>();
        w->show();
        d = std::make_unique<FormDriver>(w.get());
    }
    QString unitName() const { return TMVarsSql::SqlText(QStringLiteral("select ComUnit_Name from cComUnit where ComUnit_ID='01'"), {}); }

    AdminDb a;
    std::unique_ptr<admin::TZTao_F> w;
    std::unique_ptr<FormDriver> d;
};

}  // namespace

// A set name becomes a file in the set folder whatever it holds.
TEST(AccountSetNames, SafeFileNames)
{
    const QList<QPair<QString, QString>> cases{
        {"总店", "总店"},
        {"A/B", "A_B"},
        {"..\\..\\win", "______win"},
        {"../x", "___x"},
        {"a:b*c?", "a_b_c_"},
        {"  ", "_"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(sets::SafeFileName(name), file) << name.toStdString();
}

// New set: the current set saved first (so the proposed name is refused once), a dotted name
// refused, then the unit renamed (bound: a quote stays a quote) and the new set's file written.
TEST_F(AccountSets, ANewSetFromTheCurrentData)
{
    EXPECT_EQ(w->lNewZTPath->text(), QStringLiteral("帐套路径：") + ::Setup.AppPath + QStringLiteral("ZT"));
    a.msgs.answer(IDYES);  // other computers closed
    a.msgs.answerInput(1, QStringLiteral("总店"));
    a.msgs.answerInput(1, QStringLiteral("帐套.2"));
    a.msgs.answerInput(1, QStringLiteral("O'Neil店"));
    ASSERT_TRUE(d->click(QStringLiteral("btnNew")));
    EXPECT_EQ(a.msgs.texts(), QStringList({"请先关闭其他计算机中使用的本软件，否则会出现数据错误！继续吗？", "帐套名",
                                          "此帐套名已存在！请另起帐套名", "帐套名", "帐套名中不能包含小数点", "帐套名",
                                          "新建成功！为了区分各帐套，单位信息中的单位名已改为：O'Neil店"}));
    EXPECT_TRUE(QFileInfo::exists(::Setup.AppPath + QStringLiteral("ZT/总店.ztf")));
    EXPECT_TRUE(QFileInfo::exists(::Setup.AppPath + QStringLiteral("ZT/O'Neil店.ztf")));
    EXPECT_EQ(unitName(), QStringLiteral("O'Neil店"));

    // Cancelled at the name: nothing renamed.
    a.msgs.clear();
    a.msgs.answer(IDYES);
    a.msgs.answerInput(0);
    ASSERT_TRUE(d->click(QStringLiteral("btnNew")));
    EXPECT_EQ(unitName(), QStringLiteral("O'Neil店"));
}

// A unit name with separators is saved inside the set folder; the backup goes where the user chose.
TEST_F(AccountSets, UnsafeUnitNamesStayInTheSetFolder)
{
    TDBVarUnit::CurComUnit_Name = QStringLiteral("../A/B");
    ASSERT_TRUE(sets::SaveCurrentSet());
    EXPECT_TRUE(QFileInfo::exists(::Setup.AppPath + QStringLiteral("ZT/___A_B.ztf")));
    EXPECT_FALSE(QFileInfo::exists(::Setup.AppPath + QStringLiteral("A/B.ztf")));
    {
        DialogAnswer answer(::Setup.BakPath + QStringLiteral("/set.ztf"));
        ASSERT_TRUE(d->click(QStringLiteral("btnBak")));
        EXPECT_EQ(answer.proposed, QStringLiteral("___A_B.ztf"));
    }
    EXPECT_EQ(a.msgs.last(), QStringLiteral("备份成功！"));
    EXPECT_TRUE(QFileInfo::exists(::Setup.BakPath + QStringLiteral("/set.ztf")));
}

// Switching saves the set in use first, then restores the chosen one and starts again.
TEST_F(AccountSets, SwitchingRestoresAndStartsAgain)
{
    ASSERT_TRUE(docTableWithRow(QStringLiteral("first")));
    ASSERT_TRUE(sets::SaveCurrentSet());
    const QString first = sets::SetFile(QStringLiteral("总店"));
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("insert into TDoc (ID, Note) values (2, 'later')")));
    const QString other = ::Setup.AppPath + QStringLiteral("ZT/旧帐套.ztf");
    ASSERT_TRUE(QFile::copy(first, other));
    {
        a.msgs.answer(IDYES);
        DialogAnswer answer(other);
        ASSERT_TRUE(d->click(QStringLiteral("btnChange")));
        EXPECT_EQ(QFileInfo(answer.folder).absoluteFilePath(), QFileInfo(sets::SetFolder()).absoluteFilePath());
    }
    EXPECT_EQ(a.outside.restarts, 1);
    ASSERT_TRUE(a.reconnect());
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TDoc")), 1);
    // The set in use was saved with its later row before the switch.
    EXPECT_GT(QFileInfo(first).size(), 0);
}

// On a workstation whose server is another computer none of the three runs.
TEST_F(AccountSets, OnlyTheServerComputer)
{
    ::Setup.ServerName = QStringLiteral("192.0.2.7");
    const QList<QPair<const char*, QString>> cases{
        {"btnBak", QStringLiteral("对不起，客户端不能执行此操作，请在服务器上进行备份！")},
        {"btnNew", QStringLiteral("对不起，客户端不能执行此操作，请在服务器上进行新建！")},
        {"btnChange", QStringLiteral("对不起，客户端不能执行此操作，请在服务器上进行切换！")},
    };
    for (const auto& [button, text] : cases) {
        a.msgs.clear();
        ASSERT_TRUE(d->click(QString::fromLatin1(button)));
        EXPECT_EQ(a.msgs.texts(), QStringList({text}));
    }
    EXPECT_EQ(QDir(sets::SetFolder()).entryList(QDir::Files), QStringList());
    EXPECT_EQ(a.outside.restarts, 0);
}

}  // namespace PRADOMI_TEST_FILE
