// The SQL analyser: what runs for a statement, the hidden password columns, the result grid and
// text, and its files in the data folder.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "admin/commands.h"
#include "admin/sqlfix.h"
#include "admin/tsqlfix_f.h"
#include "admin_fixture.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/tmvars_files.h"
#include "core/tonlyinputpwd_f.h"
#include "dialoganswer.h"
#include "support/formdriver.h"

namespace PRADOMI_TEST_FILE {

namespace {

namespace sqlfix = admin::sqlfix;

// The analyser with a statement typed and run.
struct Analyser {
    admin::TSqlFix_F w;
    FormDriver d{&w};
    Analyser() { w.show(); }
    void run(const QString& statement)
    {
        w.mSql->setPlainText(statement);
        d.click(QStringLiteral("sbOpen"));
    }
    QStringList shownColumns() const
    {
        QStringList out;
        for (int c = 0; c < w.dxDBGrid1->columnCount(); ++c)
            if (w.dxDBGrid1->isColumnVisible(c))
                out << w.dxDBGrid1->column(c).fieldName.toUpper();
        return out;
    }
};

}  // namespace

// A statement with "select" and not "create" is opened; the others run as typed on Firebird when
// alone, as one execute block when several; password columns by name.
TEST(SqlAnalyser, WhatRunsAndWhatIsHidden)
{
    struct Case {
        const char* statement;
        bool opens;
        const char* firebird;  // the text executed on Firebird
    };
    const QList<Case> cases{
        {"select * from aClient", true, nullptr},
        {"SELECT 1 from rdb$database", true, nullptr},
        {"create view V_T as select * from aClient", false, "create view V_T as select * from aClient"},
        {"create table T1 (ID integer);", false, "create table T1 (ID integer)"},
        {"update aClient set Remark='a;b' where Client_ID in (select Client_ID from aClient)", true,
         "update aClient set Remark='a;b' where Client_ID in (select Client_ID from aClient)"},
        {"insert into T1 values (1); update T1 set ID=2", false,
         "EXECUTE BLOCK AS  begin insert into T1 values (1); update T1 set ID=2; end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const QString s = QString::fromLatin1(c.statement);
        EXPECT_EQ(sqlfix::OpensRows(s), c.opens);
        if (c.firebird)
            EXPECT_EQ(sqlfix::ExecutedText(s, true), QString::fromLatin1(c.firebird));
        EXPECT_EQ(sqlfix::ExecutedText(s, false), s);
    }
    for (const char* hidden : {"Pwd", "PWD", "password", "My_PassWord", "PASSWORD2"})
        EXPECT_TRUE(sqlfix::HiddenColumn(QString::fromLatin1(hidden))) << hidden;
    for (const char* shown : {"Operator_ID", "Pwd_Hint", "pass"})
        EXPECT_FALSE(sqlfix::HiddenColumn(QString::fromLatin1(shown))) << shown;
    EXPECT_EQ(QFileInfo(sqlfix::WorkFile()).absolutePath(), QFileInfo(TMVarsFiles::GetWinDir()).absoluteFilePath());
    EXPECT_EQ(QFileInfo(sqlfix::PrintFile()).fileName(), QStringLiteral("报表（kit）.xlsx"));
}

// A select: the rows in the read-only grid and as text, the count, "命令成功！"; Pwd and password
// columns never shown.
TEST(SqlAnalyser, ASelectShowsItsRowsWithoutPasswords)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(MVars->ExecSql(QStringLiteral("insert into sOperator (Operator_ID, Operator_Name, Pwd) values ('T1', '甲', 'h$secret')")));
    Analyser an;
    an.run(QStringLiteral("select Operator_ID, Operator_Name, Pwd, 'x' as Old_Password from sOperator where Operator_ID='T1'"));
    EXPECT_EQ(a.msgs.last(), QStringLiteral("命令成功！"));
    EXPECT_EQ(an.w.pRecordCount->text(), QStringLiteral(" 记录数：1"));
    EXPECT_EQ(an.shownColumns(), QStringList({"OPERATOR_ID", "OPERATOR_NAME"}));
    EXPECT_EQ(an.w.dxDBGrid1->model()->flags(an.w.dxDBGrid1->model()->index(0, 0)) & Qt::ItemIsEditable, Qt::NoItemFlags);
    const QString text = an.w.mResultText->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("T1\t甲"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("secret")));
    EXPECT_TRUE(text.endsWith(QStringLiteral(" 记录数：1")));
    EXPECT_EQ(an.w.PageControl1->currentWidget(), an.w.TabSheetText);
    EXPECT_TRUE(QFileInfo::exists(sqlfix::WorkFile()));

    // The files: text, HTML and the spreadsheet where the user chose, the print file in the data folder.
    const QString dir = TMVarsFiles::GetWinDir();
    {
        DialogAnswer txt(dir + QStringLiteral("/r.Txt"));
        an.w.N_TXTClick();
        EXPECT_EQ(QFileInfo(txt.folder).absoluteFilePath(), QFileInfo(dir).absoluteFilePath());
    }
    EXPECT_FALSE(readAll(dir + QStringLiteral("/r.Txt")).contains("secret"));
    EXPECT_TRUE(QString::fromUtf8(readAll(dir + QStringLiteral("/r.Txt"))).contains(QStringLiteral("甲")));
    {
        DialogAnswer html(dir + QStringLiteral("/r.Html"));
        an.w.N_HTMLClick();
    }
    const QString page = QString::fromUtf8(readAll(dir + QStringLiteral("/r.Html")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td>甲</td>")));
    EXPECT_FALSE(page.contains(QLatin1String("secret")));
    {
        DialogAnswer xlsx(dir + QStringLiteral("/r.xlsx"));
        an.w.N_EXCELClick();
    }
    EXPECT_TRUE(QFileInfo::exists(dir + QStringLiteral("/r.xlsx")));
    an.w.NPrintClick();
    EXPECT_EQ(a.outside.printed, QStringList({sqlfix::PrintFile()}));
    EXPECT_TRUE(QFileInfo::exists(sqlfix::PrintFile()));
}

// Other statements: DDL and a two-statement block run on Firebird; an update with a sub-query
// takes effect and ends in "执行完毕！"; a faulty statement says "Sql出错！" with the database's text.
TEST(SqlAnalyser, OtherStatementsRun)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    Analyser an;
    an.run(QStringLiteral("create table TFix (ID integer, Note varchar(10));"));
    EXPECT_FALSE(a.msgs.last().contains(QStringLiteral("出错")));
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from rdb$relations where rdb$relation_name='TFIX'")), 1);
    an.run(QStringLiteral("insert into TFix values (1, 'a'); insert into TFix values (2, 'b');"));
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TFix")), 2);
    EXPECT_EQ(an.w.eSqlHint->toPlainText().left(5), QStringLiteral("影响行数："));

    a.msgs.clear();
    an.run(QStringLiteral("update TFix set Note='z' where ID in (select max(ID) from TFix)"));
    EXPECT_EQ(a.msgs.texts(), QStringList({"执行完毕！"}));
    EXPECT_EQ(a.db->number(QStringLiteral("select count(*) from TFix where Note='z' and ID=2")), 1);

    an.run(QStringLiteral("select * from NoSuchTable"));
    EXPECT_EQ(a.msgs.last(), QStringLiteral("Sql出错！"));
    EXPECT_FALSE(an.w.eSqlHint->toPlainText().isEmpty());
    an.run(QStringLiteral("delete from NoSuchTable"));
    EXPECT_EQ(a.msgs.last(), QStringLiteral("Sql出错！"));
    EXPECT_EQ(an.w.mSql->toPlainText(), QStringLiteral("delete from NoSuchTable"));
}

// The analyser opens only after its access code: a wrong code or a cancelled prompt opens nothing.
TEST(SqlAnalyser, OpensAfterTheAccessCode)
{
    AdminDb a;
    ASSERT_TRUE(a.ok()) << a.error;
    struct Case {
        const char* typed;  // nullptr: cancel
        bool opens;
    };
    for (const Case& c : {Case{"qoz", true}, Case{"QOZ", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(c.typed ? c.typed : "cancel");
        FormDriver modal;
        bool opened = false;
        modal.whenModal<TOnlyInputPWD_F>([&c](TOnlyInputPWD_F* pwd) {
            if (!c.typed) {
                pwd->btnCancelClick();
                return;
            }
            pwd->ePassword->setText(QString::fromLatin1(c.typed));
            pwd->btnOKClick();
            if (!pwd->Passed)
                pwd->btnCancelClick();
        });
        if (c.opens)
            modal.whenModal<admin::TSqlFix_F>([&opened](admin::TSqlFix_F* w) {
                opened = w->windowTitle() == QStringLiteral("分析器 V1.01");
                w->reject();
            });
        admin::NQryAnalyZerClick(nullptr);
        EXPECT_EQ(opened, c.opens);
    }
}

}  // namespace PRADOMI_TEST_FILE
