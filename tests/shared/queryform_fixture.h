/*
 * Builds a small database of five documents with their lines, and a concrete query window to run
 * over it. SetUp creates the data and then sets the process-wide unit, operator, date and
 * settings, so a test constructs its TTestQry_F in its own body, once those are in place. The
 * window hands its declaration to the base class and overrides the base's hooks, two of which
 * count their calls so that a test can see how often they ran.
 */
#pragma once
// A small view of business rows in two units by three operators, and a query window over it that
// declares what a member declares: fields with captions and kinds, a date range, the unit filter,
// VT and XF, a fixed filter, a column rule and a command that follows the result.
#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QPushButton>

#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "shared/query/tqueryform.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

class TTestQry_F : public shared::TQueryForm {
public:
    static shared::QueryDeclaration declare()
    {
        using shared::FieldKind;
        using shared::QueryField;
        shared::QueryDeclaration d;
        d.formName = QStringLiteral("TTestQry_F");
        // Ends in a true condition, so that further filters can be appended as and-clauses, the
        // form the fixed filter below has.
        d.baseSql = QStringLiteral(" select * from V_QryFix where 1=1 ");
        d.fields = {
            {QStringLiteral("Doc_No"), QStringLiteral("单号"), FieldKind::Text, true, QueryField::Count},
            {QStringLiteral("stuff_name"), QStringLiteral("姓名"), FieldKind::Text},
            {QStringLiteral("Material_Pattern"), QStringLiteral("规格型号"), FieldKind::Text},
            {QStringLiteral("Qty"), QStringLiteral("数量"), FieldKind::Text},
            {QStringLiteral("Amt"), QStringLiteral("金额"), FieldKind::Real, true, QueryField::Sum},
            {QStringLiteral("In_Date"), QStringLiteral("日期"), FieldKind::Date},
            {QStringLiteral("Input_Man"), QStringLiteral("经办人"), FieldKind::Code},
            {QStringLiteral("Co_Seller"), QStringLiteral("经办人"), FieldKind::Code},
            {QStringLiteral("Kind"), QStringLiteral("类别"), FieldKind::Text, false},
        };
        d.dateField = QStringLiteral("In_Date");
        d.dateWord = QStringLiteral("日期");
        d.variant = shared::QueryVariant::DateRange;
        // Kind is null in every row but D4. Without coalesce, comparing null with FW would be
        // unknown and drop those rows too; with it only D4 goes.
        d.fixedFilters = {QStringLiteral(" and coalesce(Kind,'')<>? "), {QStringLiteral("FW")}};
        return d;
    }

    explicit TTestQry_F(const shared::QueryDeclaration& d = declare(), QWidget* parent = nullptr) : TQueryForm(d, parent)
    {
        btnOpen = addCommand(QStringLiteral("btnOpen"), QStringLiteral("浏览"), [] {});
        btnOpen->setEnabled(false);
        // Comes last because UpdateCommandStates dereferences btnOpen, so the button has to exist
        // before that hook can run.
        FormCreate();
    }

    void ApplyColumnVisibility() override { hideColumn(QStringLiteral("Amt")); }
    void UpdateCommandStates() override
    {
        ++updates;
        btnOpen->setEnabled(query()->isOpen() && !query()->isEmpty());
    }
    void ShowDocumentLines() override
    {
        ++lineLoads;
        const int row = grid()->focusedRow();
        // With no focused row or a closed query, doc stays null and matches no line; the lower
        // query is still reopened, so the previous document's lines go. With D1 focused it lists
        // L1-a and L1-b.
        const QString doc = row >= 0 && query()->isOpen() ? query()->value(row, QStringLiteral("Doc_No")).toString() : QString();
        lowerQuery()->open(QStringLiteral("select Doc_No, Line_Text from aQryFixLine where Doc_No=? order by Line_Text"), {doc});
    }

    // Documents with lines / bring-back, as a member turns them on.
    TDataGrid* withLines() { return EnableDocumentLines(); }
    QPushButton* withBringBack() { return EnableBringBack(QStringLiteral("信息回带&G"), QStringLiteral("Doc_No")); }

    QPushButton* btnOpen = nullptr;
    int updates = 0;
    int lineLoads = 0;
};

class QueryFormDb : public ::testing::Test {
protected:
    // The rows of unit U1 whose Kind is not FW are D1, D2 and D3, their Amt adding up to 60.5; D5
    // belongs to U2. D4 and D5 have no lines. D2's name is stored as O'Neil, with a quote inside
    // the value.
    static constexpr const char* kSchema = R"(
create table aQryFix (ComUnit_ID varchar(15), Doc_No varchar(20), Stuff_Name varchar(30),
  Material_Pattern varchar(10), Qty integer, Amt double precision, In_Date date,
  Input_Man varchar(20), Co_Seller varchar(20), Kind varchar(2));
create view V_QryFix as select * from aQryFix;
create table aQryFixLine (Doc_No varchar(20), Line_Text varchar(20));
insert into aQryFix values ('U1', 'D1', 'abc', 'ABCDEFGHIJ', 5, 10.5, '2024-01-05', '张三', '李四', null);
insert into aQryFix values ('U1', 'D2', 'O''Neil', 'X1', 2, 20, '2024-01-20', '王五', '李四', null);
insert into aQryFix values ('U1', 'D3', 'xyz', 'X2', 7, 30, '2024-02-03', '张三', '赵六', null);
insert into aQryFix values ('U1', 'D4', 'svc', 'FW1', 1, 40, '2024-02-04', '张三', '李四', 'FW');
insert into aQryFix values ('U2', 'D5', 'abc', 'ABC', 3, 50, '2024-01-06', '张三', '李四', null);
insert into aQryFixLine values ('D1', 'L1-a');
insert into aQryFixLine values ('D1', 'L1-b');
insert into aQryFixLine values ('D2', 'L2-a');
insert into aQryFixLine values ('D3', 'L3-a');
)";

    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(TestDatabase::scriptOptions(QStringLiteral("queryform"), QString::fromUtf8(kSchema)));
        ASSERT_TRUE(db->ok()) << db->error().toStdString();
        ::Setup.SysPath = db->folder().dataPath() + QStringLiteral("sys");
        QDir().mkpath(::Setup.SysPath);
        TDBVarUnit::CurComUnit_ID = QStringLiteral("U1");
        CurOperator.Operator_ID = QStringLiteral("T1");
        CurOperator.Operator_Name = QStringLiteral("张三");
        CurOperator.Power_VT = false;
        CurOperator.Power_XF = false;
        // A fixed log date keeps results independent of the day of the run; D3 and D4 fall in its
        // month, the others in January.
        TMVarsFormat::LogDateValue = QDate(2024, 2, 14);
        TMVarsForms::NewFormTitle = QStringLiteral("测试查询");
        SysPara.CheckedQryDate = QStringLiteral("N");
        SysPara.QryDateToday = QStringLiteral("N");
    }

    // The document numbers of the grid's rows, in order.
    static QStringList docs(shared::TQueryForm& f)
    {
        QStringList out;
        for (int r = 0; r < f.query()->rowCount(); ++r)
            out << f.query()->value(r, QStringLiteral("Doc_No")).toString();
        // Sorted as text, so expected lists can be written D1, D2, D3 whatever the grid's order;
        // the result says nothing about that order.
        out.sort();
        return out;
    }

    // Exists before SetUp builds the database and, being declared ahead of db, outlives it.
    ScriptedMessages boxes;
    std::unique_ptr<TestDatabase> db;
};
