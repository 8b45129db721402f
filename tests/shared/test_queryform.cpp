// The query window on a test member over a small fixture view, offscreen: fields learned without
// rows, the query with unit, own-records and fixed filters, grid-menu searches, failures, the three
// ways of opening, documents with lines, bring-back, the picker and export hooks, and bad input.
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScreen>
#include <QCheckBox>

#include "core/formregistry.h"
#include "core/hooks/shared.h"
#include "core/tdbvar_unit.h"
#include "core/coderesult.h"
#include "core/tmvars_files.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "queryform_fixture.h"
#include "support/formdriver.h"
#include "support/recordingoutside.h"
#include "support/hookstub.h"
#include "support/qtprint.h"

namespace PRADOMI_TEST_FILE {

namespace {

using shared::SqlTerm;

void trigger(shared::TQueryForm& f, const char* action)
{
    QAction* a = f.gridMenu()->findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(a, nullptr) << action;
    a->trigger();
}

int rowOf(shared::TQueryForm& f, const QString& doc)
{
    for (int r = 0; r < f.query()->rowCount(); ++r)
        if (f.query()->value(r, QStringLiteral("Doc_No")).toString() == doc)
            return r;
    return -1;
}

TEST_F(QueryFormDb, LearnsFieldsWithoutRowsAndKeepsRuleHiddenColumnsHidden)
{
    TTestQry_F f;
    EXPECT_TRUE(f.query()->isOpen());
    EXPECT_EQ(f.query()->rowCount(), 0);
    EXPECT_TRUE(f.query()->sql().endsWith(QStringLiteral(" and 1=0 ")));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("测试查询"));

    // Hidden fields are not offered; declared names match the result's columns whatever their case.
    EXPECT_EQ(f.offeredCaptions(), QStringList({"单号", "姓名", "规格型号", "数量", "金额", "日期", "经办人", "经办人"}));
    EXPECT_EQ(f.query()->displayLabel(f.query()->fieldIndex(QStringLiteral("STUFF_NAME"))), QStringLiteral("姓名"));
    EXPECT_EQ(f.query()->displayFormat(f.query()->fieldIndex(QStringLiteral("Amt"))), TMVarsFormat::AmtFmtPlain);

    struct Pick {
        const char* caption;
        const char* field;
        shared::FieldKind kind;
        const char* editor;
        const char* condition;
        const char* hint;
    };
    const Pick picks[] = {
        {"数量", "Qty", shared::FieldKind::Number, "eInt", " >=", "（数字）"},       // integer declared as text
        {"金额", "Amt", shared::FieldKind::Number, "eInt", " >=", "（数字）"},       // float declared as real
        {"姓名", "stuff_name", shared::FieldKind::Text, "eString", "包含", "（字符）"},
        {"日期", "In_Date", shared::FieldKind::Date, "eDate", " =", "（日期）"},
        {"经办人", "Input_Man", shared::FieldKind::Code, "eCode", " =", "（代码）"},  // the first of one caption
    };
    for (const Pick& p : picks) {
        SCOPED_TRACE(p.caption);
        f.chooseField(QString::fromUtf8(p.caption));
        EXPECT_EQ(f.chosenFieldName(), QString::fromLatin1(p.field));
        EXPECT_EQ(f.chosenKind(), p.kind);
        EXPECT_FALSE(f.findChild<QWidget*>(QString::fromLatin1(p.editor))->isHidden());
        EXPECT_EQ(f.eCondition->currentText(), QString::fromUtf8(p.condition));
        EXPECT_EQ(f.lTypeHInt->text(), QString::fromUtf8(p.hint));
    }
    f.chooseField(QString());
    EXPECT_TRUE(f.eField->currentText().isEmpty());
    EXPECT_TRUE(f.lTypeHInt->text().isEmpty());
    EXPECT_TRUE(f.chosenFieldName().isEmpty());

    // Date range: not ticked, from the first of the month to the business date.
    EXPECT_FALSE(f.cbDate->isChecked());
    EXPECT_EQ(f.cbDate->text(), QStringLiteral("日期 从"));
    EXPECT_EQ(f.eBeginDate->date(), QDate(2024, 2, 1));
    EXPECT_EQ(f.eEndDate->date(), QDate(2024, 2, 14));
    SysPara.CheckedQryDate = QStringLiteral("Y");
    SysPara.QryDateToday = QStringLiteral("Y");
    TTestQry_F today;
    EXPECT_TRUE(today.cbDate->isChecked());
    EXPECT_EQ(today.eBeginDate->date(), QDate(2024, 2, 14));

    // The member's column rule survives "显示所有列"; the hidden field's column never shows.
    f.ApplyColumnVisibility();
    ASSERT_TRUE(f.RunQuery());
    trigger(f, "NViewAllField");
    const int amt = f.grid()->columnIndex(QStringLiteral("Amt"));
    EXPECT_FALSE(f.grid()->isColumnVisible(amt));
    EXPECT_EQ(f.grid()->column(amt).minWidth, 16);
    EXPECT_FALSE(f.grid()->isColumnVisible(f.grid()->columnIndex(QStringLiteral("Kind"))));
    EXPECT_TRUE(f.grid()->isColumnVisible(f.grid()->columnIndex(QStringLiteral("Qty"))));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(QLatin1Char('\n'));
}

TEST_F(QueryFormDb, RunQueryAppendsUnitOwnRecordsAndFixedFilters)
{
    struct Row {
        bool vt, xf;
        const char* name;
        QStringList docs;
    };
    const Row rows[] = {
        {false, false, "张三", {"D1", "D2", "D3"}},  // unit U1, FW rows left out by the fixed filter
        {true, false, "张三", {"D1", "D3"}},         // VT: Input_Man is the operator's name
        {false, true, "李四", {"D1", "D2"}},         // XF: Co_Seller is the operator's name
        {true, true, "张三", {}},                    // both: nobody's rows, an empty grid
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CurOperator.Power_VT = r.vt;
        CurOperator.Power_XF = r.xf;
        CurOperator.Operator_Name = QString::fromUtf8(r.name);
        TTestQry_F f;
        ASSERT_TRUE(f.RunQuery());
        EXPECT_EQ(docs(f), r.docs);
        EXPECT_EQ(f.btnOpen->isEnabled(), !r.docs.isEmpty());
        EXPECT_EQ(f.grid()->footerText(f.grid()->columnIndex(QStringLiteral("Doc_No"))), QString::number(r.docs.size()));
    }
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(QLatin1Char('\n'));
}

TEST_F(QueryFormDb, ConditionsSearchesRestartAndFailingStatement)
{
    TTestQry_F f;
    f.show();
    FormDriver d(&f);
    // Typed lower case, upper-cased by the editor, finds 'abc' stored in lower case.
    f.chooseField(QStringLiteral("姓名"));
    ASSERT_TRUE(d.type(QStringLiteral("eString"), QStringLiteral("abc")));
    EXPECT_EQ(f.eString->text(), QStringLiteral("ABC"));
    ASSERT_TRUE(d.click(QStringLiteral("bAppend")));
    EXPECT_EQ(docs(f), QStringList({"D1"}));
    EXPECT_EQ(f.eSql->item(0)->text(), QStringLiteral("并且 (姓名 包含 'ABC')"));
    EXPECT_TRUE(f.bBack->isEnabled());

    // A quote in the value finds its row; a pattern longer than the column is no error.
    f.ClearConditions();
    f.chooseField(QStringLiteral("姓名"));
    f.eString->setText(QStringLiteral("O'NEIL"));
    ASSERT_TRUE(d.click(QStringLiteral("bAppend")));
    EXPECT_EQ(docs(f), QStringList({"D2"}));
    f.ClearConditions();
    f.chooseField(QStringLiteral("规格型号"));
    f.eString->setText(QStringLiteral("ABCDEFGHIJ"));
    ASSERT_TRUE(d.click(QStringLiteral("bAppend")));
    EXPECT_EQ(docs(f), QStringList({"D1"}));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(QLatin1Char('\n'));

    // Grid-menu search narrows the open statement only; the next query starts from the lists.
    f.ClearConditions();
    f.chooseField(QString());
    ASSERT_TRUE(f.RunQuery());
    f.grid()->setFocusedCell(rowOf(f, QStringLiteral("D1")), f.grid()->columnIndex(QStringLiteral("Input_Man")));
    trigger(f, "NSearchSel");
    EXPECT_EQ(docs(f), QStringList({"D1", "D3"}));
    EXPECT_TRUE(f.conditions().isEmpty());
    ASSERT_TRUE(d.click(QStringLiteral("bAppend")));
    EXPECT_EQ(docs(f), QStringList({"D1", "D2", "D3"}));
    EXPECT_EQ(f.query()->sql(), f.QuerySql().sql);

    // A value the engine refuses: the failed read's box, lists and commands as they were.
    const int updates = f.updates;
    f.chooseField(QStringLiteral("数量"));
    ASSERT_TRUE(d.type(QStringLiteral("eInt"), QStringLiteral("-")));
    ASSERT_TRUE(d.click(QStringLiteral("bAppend")));
    ASSERT_FALSE(boxes.shown.isEmpty());
    EXPECT_TRUE(boxes.last().contains(QStringLiteral("conversion error"))) << boxes.last();
    EXPECT_EQ(f.conditions().count(), 1);
    EXPECT_EQ(f.eSql->count(), 1);
    EXPECT_EQ(f.updates, updates);
    EXPECT_TRUE(f.btnOpen->isEnabled());
    EXPECT_EQ(f.query()->rowCount(), 0);
    // "撤销条件&Z" removes it, and the query runs again.
    ASSERT_TRUE(d.click(QStringLiteral("bBack")));
    EXPECT_FALSE(f.bBack->isEnabled());
    ASSERT_TRUE(f.RunQuery());
    EXPECT_EQ(docs(f), QStringList({"D1", "D2", "D3"}));
}

TEST_F(QueryFormDb, ShowAllRecordsKeepsUnitAndOwnRecordsOnly)
{
    CurOperator.Power_VT = true;
    TTestQry_F f;
    f.chooseField(QStringLiteral("规格型号"));
    f.eString->setText(QStringLiteral("X"));
    f.AddCondition();
    ASSERT_TRUE(f.RunQuery());
    EXPECT_EQ(docs(f), QStringList({"D3"}));
    trigger(f, "NAllRec");
    // Conditions and the fixed filter gone (D1, D4 back); other units and operators stay out.
    EXPECT_EQ(docs(f), QStringList({"D1", "D3", "D4"}));
    EXPECT_EQ(f.conditions().count(), 1);
}

TEST_F(QueryFormDb, ThreeWaysOfOpening)
{
    {
        // MDI child from a launcher: width, layout, look and column rules.
        auto* f = new TTestQry_F;
        f->PrepareMdiChild();
        EXPECT_EQ(TMVarsForms::CurFuncCaption, QStringLiteral("测试查询"));
        EXPECT_EQ(f->width(), QGuiApplication::primaryScreen()->geometry().width() - 2);
        EXPECT_FALSE(f->grid()->property("layoutFile").toString().isEmpty());
        EXPECT_EQ(f->grid()->column(f->grid()->columnIndex(QStringLiteral("Amt"))).minWidth, 16);
        EXPECT_TRUE(f->testAttribute(Qt::WA_DeleteOnClose));
        const QString file = f->grid()->property("layoutFile").toString();
        f->grid()->setColumnVisible(f->grid()->columnIndex(QStringLiteral("Qty")), false);
        f->show();
        f->close();  // saves the layout and frees itself
        EXPECT_TRUE(QFile::exists(file));
        TTestQry_F again;
        again.PrepareMdiChild();
        EXPECT_FALSE(again.grid()->isColumnVisible(again.grid()->columnIndex(QStringLiteral("Qty"))));
    }
    {
        // Linked view: filters and the unit term on the base SQL, queried, shown modally.
        QStringList seen;
        auto previous = FormRegistry::setModalRunner([&](QWidget* w) {
            seen = docs(*static_cast<shared::TQueryForm*>(w));
            return 1;
        });
        shared::QueryDeclaration decl = TTestQry_F::declare();
        decl.unitFilter = false;
        TTestQry_F f(decl);
        EXPECT_EQ(f.ShowLinked({QStringLiteral(" and Doc_No in (?, ?) "), {QStringLiteral("D2"), QStringLiteral("D5")}}), 1);
        FormRegistry::setModalRunner(previous);
        EXPECT_EQ(seen, QStringList({"D2"}));
        EXPECT_TRUE(f.baseSql().sql.contains(QStringLiteral(" and ComUnit_ID=? ")));
        EXPECT_EQ(f.grid()->column(f.grid()->columnIndex(QStringLiteral("Amt"))).minWidth, 16);
    }
    {
        // Embedded in a host's panel: no condition panel, the host's filters.
        QWidget host;
        auto* panel = new QFrame(&host);
        auto* f = new TTestQry_F;
        f->EmbedIn(panel, {QStringLiteral(" and Input_Man=? "), {QStringLiteral("王五")}});
        EXPECT_EQ(f->parentWidget(), panel);
        EXPECT_TRUE(f->Panel1->isHidden());
        EXPECT_EQ(docs(*f), QStringList({"D2"}));
    }
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(QLatin1Char('\n'));
}

TEST_F(QueryFormDb, DocumentsWithLinesAndBringBack)
{
    TTestQry_F f;
    TDataGrid* lower = f.withLines();
    ASSERT_EQ(lower, f.lowerGrid());
    EXPECT_EQ(lower->objectName(), QStringLiteral("dxDBGrid2"));
    ASSERT_TRUE(f.RunQuery());
    auto linesDoc = [&] {
        QStringList out;
        for (int r = 0; r < f.lowerQuery()->rowCount(); ++r)
            out << f.lowerQuery()->value(r, QStringLiteral("Line_Text")).toString();
        return out;
    };
    auto focusedDoc = [&] { return f.query()->value(f.grid()->focusedRow(), QStringLiteral("Doc_No")).toString(); };
    const QMap<QString, QStringList> lines{{"D1", {"L1-a", "L1-b"}}, {"D2", {"L2-a"}}, {"D3", {"L3-a"}}};
    EXPECT_EQ(linesDoc(), lines.value(focusedDoc()));
    // Focus change and a search reload the lines.
    const int loads = f.lineLoads;
    f.grid()->setFocusedCell(rowOf(f, QStringLiteral("D2")), 0);
    EXPECT_GT(f.lineLoads, loads);
    EXPECT_EQ(linesDoc(), lines.value(QStringLiteral("D2")));
    f.grid()->setFocusedCell(rowOf(f, QStringLiteral("D3")), f.grid()->columnIndex(QStringLiteral("Stuff_Name")));
    trigger(f, "NSearchSel");
    EXPECT_EQ(docs(f), QStringList({"D3"}));
    EXPECT_EQ(linesDoc(), lines.value(QStringLiteral("D3")));

    // Bring-back: the focused document's number in crFields[0], the flag set, the window closed.
    TTestQry_F pick;
    pick.withBringBack();
    ASSERT_TRUE(pick.RunQuery());
    pick.show();
    pick.grid()->setFocusedCell(rowOf(pick, QStringLiteral("D3")), 0);
    CodeResult.crFields.clear();
    TDBVarUnit::AutoInFlag = false;
    FormDriver d(&pick);
    ASSERT_TRUE(d.click(QStringLiteral("btnBringBack")));
    ASSERT_FALSE(CodeResult.crFields.isEmpty());
    EXPECT_EQ(CodeResult.crFields[0], QStringLiteral("D3"));
    EXPECT_TRUE(TDBVarUnit::AutoInFlag);
    EXPECT_FALSE(pick.isVisible());
}

TEST_F(QueryFormDb, PickerAndExportGoThroughTheirRoutines)
{
    TTestQry_F f;
    f.show();
    FormDriver d(&f);
    QStringList picked;
    QStringList answer{QStringLiteral("Z3"), QStringLiteral("张三")};
    HookStub pickStub(hooks::shared::PickFieldValue, [&](const QString& field, const QString& typed) {
        picked << field + QLatin1Char('|') + typed;
        if (!answer.isEmpty())
            CodeResult.crFields = answer;
    });
    f.chooseField(QStringLiteral("经办人"));
    ASSERT_TRUE(d.click(QStringLiteral("btnCode")));
    EXPECT_EQ(picked, QStringList({"Input_Man|"}));
    EXPECT_EQ(f.eCode->text(), QStringLiteral("Z3"));
    EXPECT_EQ(f.pCode_Name->text(), QStringLiteral("张三"));
    // Cancelled: nothing changes.
    answer.clear();
    ASSERT_TRUE(d.click(QStringLiteral("btnCode")));
    EXPECT_EQ(picked.last(), QStringLiteral("Input_Man|Z3"));
    EXPECT_EQ(f.eCode->text(), QStringLiteral("Z3"));
    EXPECT_EQ(f.pCode_Name->text(), QStringLiteral("张三"));
    // The condition compares the picked name.
    ASSERT_TRUE(d.click(QStringLiteral("bAppend")));
    EXPECT_EQ(f.eSql->item(0)->text(), QStringLiteral("并且 (经办人  = '张三')"));
    EXPECT_EQ(docs(f), QStringList({"D1", "D3"}));

    struct Export {
        QString file, title, sub, info, end;
    };
    QList<Export> exports;
    HookStub excelStub(hooks::shared::GridToExcel, [&](TDataGrid* grid, const QString& file, const QString& title,
                                                       const QString& sub, const QString& info, const QString& end) {
        EXPECT_EQ(grid, f.grid());
        exports.append({file, title, sub, info, end});
        QFile out(file);
        return out.open(QIODevice::WriteOnly);
    });
    RecordingOutside programs;
    const QStringList& printed = programs.printed;
    trigger(f, "NPrint");
    ASSERT_EQ(exports.size(), 1);
    EXPECT_EQ(exports[0].file, TMVarsFiles::JoinPath(::Setup.SysPath, QStringLiteral("vQuery.xlsx")));
    EXPECT_EQ(exports[0].title, TMVarsForms::CurFuncCaption);
    EXPECT_EQ(exports[0].title, QStringLiteral("测试查询"));
    EXPECT_TRUE(exports[0].sub.isEmpty() && exports[0].info.isEmpty());
    EXPECT_EQ(exports[0].end, QStringLiteral("   表格结束"));
    EXPECT_EQ(printed, QStringList({exports[0].file}));

    const QString chosen = db->folder().file(QStringLiteral("out.xlsx"));
    d.whenModal<QFileDialog>([&](QFileDialog* dlg) {
        EXPECT_EQ(dlg->defaultSuffix(), QStringLiteral("xlsx"));
        dlg->selectFile(chosen);
        QMetaObject::invokeMethod(dlg, "accept");
    });
    trigger(f, "NSaveExcel");
    ASSERT_EQ(exports.size(), 2);
    EXPECT_EQ(exports[1].file, chosen);
    EXPECT_EQ(exports[1].title, QStringLiteral("测试查询"));
    EXPECT_EQ(exports[1].end, QStringLiteral("    表格结束"));
}

TEST_F(QueryFormDb, BadInputInTheEditors)
{
    TTestQry_F f;
    f.show();
    FormDriver d(&f);
    // The field list takes no typing.
    ASSERT_TRUE(d.type(QStringLiteral("eField"), QStringLiteral("单")));
    EXPECT_TRUE(f.eField->currentText().isEmpty());
    // eInt: digits, one '.', one '-', at most 9 characters.
    f.chooseField(QStringLiteral("数量"));
    ASSERT_TRUE(d.type(QStringLiteral("eInt"), QStringLiteral("1a2-3-4.5.6")));
    EXPECT_EQ(f.eInt->text(), QStringLiteral("12-34.56"));
    ASSERT_TRUE(d.type(QStringLiteral("eInt"), QStringLiteral("123456789012")));
    EXPECT_EQ(f.eInt->text(), QStringLiteral("123456789"));
    EXPECT_EQ(f.eFloat->maxLength(), 10);
    // An empty number becomes 0 in the editor and the condition.
    f.eInt->clear();
    ASSERT_TRUE(d.click(QStringLiteral("bAppend")));
    EXPECT_EQ(f.eInt->text(), QStringLiteral("0"));
    EXPECT_EQ(f.eSql->item(0)->text(), QStringLiteral("并且 (数量  >= 0)"));
    EXPECT_EQ(docs(f), QStringList({"D1", "D2", "D3"}));
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(QLatin1Char('\n'));

    // "删除所选条件" needs a selected entry; deleting the last one this way leaves "撤销条件&Z"
    // enabled, and a click on it then only disables it.
    QAction* deleteOne = f.pmListBox->findChild<QAction*>(QStringLiteral("NDOne"));
    f.eSql->setCurrentRow(-1);
    deleteOne->trigger();
    EXPECT_EQ(f.eSql->count(), 1);
    f.eSql->setCurrentRow(0);
    deleteOne->trigger();
    EXPECT_EQ(f.eSql->count(), 0);
    EXPECT_TRUE(f.conditions().isEmpty());
    EXPECT_TRUE(f.bBack->isEnabled());
    ASSERT_TRUE(d.click(QStringLiteral("bBack")));
    EXPECT_FALSE(f.bBack->isEnabled());
}

} // namespace

} // namespace PRADOMI_TEST_FILE
