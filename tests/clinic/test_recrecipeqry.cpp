// The case-record query offscreen: the menu's main road from the conditions to the record's three
// line lists, modifying, printing and deleting the focused record; the own-records restriction
// and the field list; the patient history handed back to the case record window, with its
// filters matched literally.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "clinic/recipegrid.h"
#include "clinic/recrecipeqry.h"
#include "clinic/trecrecipe_f.h"
#include "clinic/trecrecipeqry_f.h"
#include "core/coderesult.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/clinic.h"
#include "core/hooks/reports.h"
#include "core/linegrid.h"
#include "core/msghost.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "shared/launchers/querylauncher.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

namespace PRADOMI_TEST_FILE {

using clinic::RecHisPick;
using clinic::TRecRecipeQry_F;

namespace {

class RecRecipeQuery : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        CurOperator.Power_VT = false;
        SysPara.EditionNo = '1';
        SysPara.GoodsTitle = QStringLiteral("药品");
        SysPara.CheckedQryDate = QStringLiteral("N");
        SysPara.QryDateToday = QStringLiteral("N");
        TMVarsFormat::SysDate = QStringLiteral("2026-11-30");
        TMVarsFormat::LogDate = QStringLiteral("2026-11-30");
        TMVarsFormat::LogDateValue = QDate(2026, 11, 30);
        // Unit 01: 张三 in October and twice in November (one by another doctor), O'Neil, 李_四 and
        // 李A四; unit 02: another 张三. The November 张三 records carry lines.
        QStringList rows = {"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')",
                            "insert into aMaterial (Material_ID, Material_Name, Material_Pattern, Use_Flag) values "
                            "('Z001', '当归', '片', 'Y')",
                            "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('Z002', '甘草', 'Y')",
                            "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('X001', '注射液', 'Y')"};
        const auto rec = [&](const char* unit, const char* no, const char* date, const char* name, const char* abbr,
                             const char* card, const char* man) {
            rows << QStringLiteral("insert into gRecHis (ComUnit_ID, RecMedi_No, See_Date, Client_Name, Client_Abbr, "
                                   "Leaguer_Card, Input_Man, Post_Addr, Age, Recipe_No, wRecipe_No, Fee_No) values "
                                   "('%1', '%2', '%3', '%4', '%5', '%6', '%7', '东街', '30', 'ZC%2', 'XC%2', 'FY%2')")
                        .arg(QLatin1String(unit), QLatin1String(no), QLatin1String(date),
                             QString::fromUtf8(name).replace(QLatin1Char('\''), QStringLiteral("''")),
                             QLatin1String(abbr), QLatin1String(card), QString::fromUtf8(man));
        };
        rec("01", "20261020001", "2026-10-20", "张三", "ZS", "H01", "ADMIN");
        rec("01", "20261105001", "2026-11-05", "张三", "ZS", "H02", "医生乙");
        rec("01", "20261108001", "2026-11-08", "张三", "ZS", "H02", "ADMIN");
        rec("01", "20261106001", "2026-11-06", "O'Neil", "ON", "H03", "ADMIN");
        rec("01", "20261107001", "2026-11-07", "李_四", "LS", "H04", "ADMIN");
        rec("01", "20261107002", "2026-11-07", "李A四", "LA", "H05", "ADMIN");
        rec("02", "20261105001", "2026-11-05", "张三", "ZS", "H06", "ADMIN");
        int listNo = 0;
        const auto cn = [&](const char* no, int row, const char* goods, int perDose) {
            rows << QStringLiteral("insert into gReciCn (ComUnit_ID, List_No, Recipe_No, RowNo, Material_ID, Do_Num, "
                                   "Unit_Price, Ji_Num, Unit_Num) values ('01', %1, 'ZC%2', %3, '%4', %5, 0.5, 7, %6)")
                        .arg(++listNo)
                        .arg(QLatin1String(no))
                        .arg(row)
                        .arg(QLatin1String(goods))
                        .arg(perDose * 7)
                        .arg(perDose);
        };
        cn("20261105001", 1, "Z001", 10);
        cn("20261108001", 2, "Z002", 3);
        cn("20261108001", 1, "Z001", 5);
        for (const char* no : {"20261105001", "20261108001"}) {
            rows << QStringLiteral("insert into gReciWest (ComUnit_ID, List_No, wRecipe_No, RowNo, Material_ID, Do_Num, "
                                   "Sum_Num, Unit_Price, DoNum_Unit) values ('01', %1, 'XC%2', 1, 'X001', '5', 2, 12, 'ml')")
                        .arg(++listNo)
                        .arg(QLatin1String(no));
            rows << QStringLiteral("insert into gReciFee (ComUnit_ID, List_No, Fee_No, RowNo, Material_ID, Fee_Amt) values "
                                   "('01', %1, 'FY%2', 1, 'FW000000', 3)")
                        .arg(++listNo)
                        .arg(QLatin1String(no));
        }
        ASSERT_EQ(sqlrows::write(db, rows), QString());
    }
    void TearDown() override
    {
        main.reset();
        CurOperator.Power_VT = false;
    }

    TRecRecipeQry_F* openFromMenu()
    {
        if (!main) {
            main = std::make_unique<TMain_F>();
            main->show();
        }
        main->RunCommand(QStringLiteral("N45"));
        return qobject_cast<TRecRecipeQry_F*>(main->FindOpenForm(QStringLiteral("RecRecipeQry_F")));
    }
    // The numbers the list shows, in its order.
    static QStringList listed(const TRecRecipeQry_F* w)
    {
        QStringList out;
        for (int r = 0; r < w->query()->rowCount(); ++r)
            out << w->query()->value(r, QStringLiteral("RecMedi_No")).toString().trimmed();
        return out;
    }
    static QString lines(const TDataGrid* grid, const char* field)
    {
        QStringList out;
        const TQueryModel* q = grid->model();
        for (int r = 0; q->isOpen() && r < q->rowCount(); ++r)
            out << q->value(r, QLatin1String(field)).toString().trimmed();
        return out.join(QLatin1Char(','));
    }
    QString one(const QString& sql) { return sqlrows::text(db, sql); }

    SchemaDatabase db{QStringLiteral("pradomi")};
    ScriptedMessages msgs;
    std::unique_ptr<TMain_F> main;
};

} // namespace

// The history pick's filters over the unit's records: the name, the abbreviation as typed or in
// capitals, the card; quotes, "%" and "_" stand for themselves.
TEST_F(RecRecipeQuery, HistoryFiltersMatchTheirTextLiterally)
{
    struct Case {
        RecHisPick which;
        const char* text;
        QStringList numbers;
    };
    const QStringList all{"20261020001", "20261105001", "20261106001", "20261107001", "20261107002", "20261108001"};
    const Case cases[] = {
        {RecHisPick::Name, "张三", {"20261020001", "20261105001", "20261108001"}},
        {RecHisPick::Name, "O'N", {"20261106001"}},
        {RecHisPick::Name, "_", {"20261107001"}},
        {RecHisPick::Name, "%", {}},
        {RecHisPick::Abbr, "zs", {"20261020001", "20261105001", "20261108001"}},
        {RecHisPick::Abbr, "l", {"20261107001", "20261107002"}},
        {RecHisPick::Card, "H02", {"20261105001", "20261108001"}},
        {RecHisPick::All, "", all},
    };
    for (const Case& c : cases) {
        const shared::SqlTerm s = clinic::RecHisPickSql(c.which, QString::fromUtf8(c.text), QStringLiteral("01"));
        TQueryModel q;
        ASSERT_TRUE(q.open(s.sql, s.values)) << c.text;
        QStringList got;
        for (int r = 0; r < q.rowCount(); ++r)
            got << q.value(r, QStringLiteral("RecMedi_No")).toString().trimmed();
        got.sort();
        EXPECT_EQ(got, c.numbers) << c.text;
    }
}

// 病历处方查询 opens once; a visit-date range and a name condition list the month's records with the
// last in focus and its lines below; a key moves to the other record and its lines; 修改&E saves
// through the case record window and the lines follow; 打印处方&P; 删除当前病历处方 removes the
// record whole with its log line. 查询/修改&F of the case record window fronts the same window.
TEST_F(RecRecipeQuery, MainRoadFromTheMenuToTheRecordAndItsLines)
{
    TRecRecipeQry_F* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "病历处方单据查询");
    EXPECT_EQ(w->pQry->maximumHeight(), 121);
    EXPECT_TRUE(w->pClientSel->isHidden());
    EXPECT_EQ(openFromMenu(), w);
    for (const char* name : {"NHideField", "NFixCol", "NViewFixCol"})
        EXPECT_FALSE(w->item(QLatin1String(name)).isVisible()) << name;
    EXPECT_TRUE(w->item(QStringLiteral("NColumnSet")).isVisible());

    // Changing a date ticks the range.
    EXPECT_FALSE(w->cbDate->isChecked());
    w->eBeginDate->setDate(QDate(2026, 11, 2));
    w->eEndDate->setDate(QDate(2026, 11, 29));
    EXPECT_TRUE(w->cbDate->isChecked());
    w->chooseField(QStringLiteral("姓名"));
    w->eCondition->setCurrentText(QStringLiteral("包含"));
    w->eString->setText(QStringLiteral("张"));
    w->bAppend->click();
    EXPECT_EQ(w->conditions().words(),
              QStringList({"(就诊日期 从2026-11-02到2026-11-29)", "并且 (姓名 包含 '张')"}));
    QStringList rows = listed(w);
    std::sort(rows.begin(), rows.end());
    ASSERT_EQ(rows, QStringList({"20261105001", "20261108001"}));
    const int last = w->query()->rowCount() - 1;
    EXPECT_EQ(w->dxDBGrid1->focusedRow(), last);
    const auto linesOf = [&](const QString& no) {
        return no == "20261108001" ? QStringList{"Z001,Z002", "X001", "FW000000"} : QStringList{"Z001", "X001", "FW000000"};
    };
    const auto shown = [&] {
        return QStringList{lines(w->dxDBGrid2, "Material_ID"), lines(w->dxDBGrid3, "Material_ID"),
                           lines(w->dxDBGrid4, "Material_ID")};
    };
    EXPECT_EQ(shown(), linesOf(w->currentValue(QStringLiteral("RecMedi_No"))));
    EXPECT_TRUE(w->btnUpdate->isEnabled());

    // A key on the list: the other record and its lines.
    w->dxDBGrid1->view()->setFocus();
    QTest::keyClick(w->dxDBGrid1->view(), Qt::Key_Up);
    EXPECT_EQ(w->dxDBGrid1->focusedRow(), last - 1);
    EXPECT_EQ(shown(), linesOf(w->currentValue(QStringLiteral("RecMedi_No"))));

    // 修改&E on 20261108001: its first Chinese line at 4 a dose is saved, and shown.
    w->dxDBGrid1->setFocusedCell(w->query()->locate(w->query()->fieldIndex(QStringLiteral("RecMedi_No")),
                                                    QStringLiteral("20261108001")),
                                 0);
    QStringList titles;
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        auto* e = qobject_cast<clinic::TRecRecipe_F*>(window);
        EXPECT_NE(e, nullptr);
        if (!e)
            return 0;
        e->show();
        titles << e->windowTitle();
        SetGridCell(e->StringGrid1, clinic::cncol::UnitNum, 1, QStringLiteral("4"));
        e->btnOKClick();
        return 0;
    });
    w->btnUpdate->click();
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(titles, QStringList({"修改病历处方"}));
    EXPECT_EQ(one("select cast(Do_Num as integer) from gReciCn where Recipe_No='ZC20261108001' and RowNo=1"), "28");
    EXPECT_EQ(w->currentValue(QStringLiteral("RecMedi_No")), "20261108001");
    EXPECT_EQ(lines(w->dxDBGrid2, "Do_Num"), "28,21");

    // 打印处方&P: the print dialog shown over the record's number.
    QList<QStringList> prints;
    {
        HookStub<void(const QString&, const QString&, const QString&, const QString&, QChar)> print(
            hooks::reports::OpenPrintDlg, [&](const QString& kind, const QString& sql, const QString& no, const QString& extra,
                                              QChar mode) { prints << QStringList{kind, sql, no, extra, QString(mode)}; });
        w->btnPrint->click();
    }
    EXPECT_EQ(prints, QList<QStringList>({{"处方", "", "20261108001", "", "V"}}));

    // 删除当前病历处方: asked (No keeps it), then the header and its three lists go, logged.
    const QString count = "select (select count(*) from gRecHis where ComUnit_ID='01' and RecMedi_No='20261108001') || '/' || "
                          "(select count(*) from gReciCn where Recipe_No='ZC20261108001') || '/' || "
                          "(select count(*) from gReciWest where wRecipe_No='XC20261108001') || '/' || "
                          "(select count(*) from gReciFee where Fee_No='FY20261108001') from rdb$database";
    msgs.answer(IDNO);
    w->runCommand(QStringLiteral("NDel"));
    EXPECT_EQ(one(count), "1/2/1/3");  // the save wrote the three fixed fee rows
    msgs.clear();
    msgs.answer(IDYES);
    w->runCommand(QStringLiteral("NDel"));
    EXPECT_EQ(msgs.texts(), QStringList({"确实要删除本病历处方单据吗？严重警告！删除的数据将永久丢失，不能恢复！"}));
    EXPECT_EQ(one(count), "0/0/0/0");
    EXPECT_EQ(one("select count(*) from sLog where Opr_Text starting with '删除病历处方 病历号:20261108001'"), "1");
    EXPECT_EQ(one("select count(*) from gRecHis where RecMedi_No='20261105001'"), "2");
    EXPECT_EQ(listed(w), QStringList({"20261105001"}));
    EXPECT_EQ(shown(), linesOf(QStringLiteral("20261105001")));

    // The case record window's 查询/修改&F fronts the open query.
    main->RunCommand(QStringLiteral("NRecRecipe"));
    auto* rec = qobject_cast<clinic::TRecRecipe_F*>(main->FindOpenForm(QStringLiteral("RecRecipe_F")));
    ASSERT_NE(rec, nullptr);
    rec->btnBill->click();
    EXPECT_EQ(main->FindOpenForm(QStringLiteral("RecRecipeQry_F")), w);
    rec->btnOK->setEnabled(false);
}

// Only under VT is the operator's own input listed (the name bound); the field list offers the
// visible labels, each entered as text, and a quote in a condition finds its record.
TEST_F(RecRecipeQuery, OwnInputUnderVTAndTheFieldList)
{
    TRecRecipeQry_F* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->offeredCaptions().size(), 41);
    EXPECT_EQ(w->offeredCaptions().mid(0, 4), QStringList({"病历号", "就诊日期", "出/复诊", "姓名"}));
    EXPECT_EQ(w->offeredCaptions().last(), "就诊时间");
    for (const QString& caption : w->offeredCaptions()) {
        w->chooseField(caption);
        EXPECT_EQ(w->chosenKind(), shared::FieldKind::Text) << caption.toStdString();
    }

    struct Case {
        bool vt;
        const char* name;
        QStringList numbers;
    };
    const Case cases[] = {
        {false, "医生乙", {"20261020001", "20261105001", "20261106001", "20261107001", "20261107002", "20261108001"}},
        {true, "医生乙", {"20261105001"}},
        {true, "ADMIN", {"20261020001", "20261106001", "20261107001", "20261107002", "20261108001"}},
    };
    for (const Case& c : cases) {
        CurOperator.Power_VT = c.vt;
        CurOperator.Operator_Name = QString::fromUtf8(c.name);
        ASSERT_TRUE(w->RunQuery());
        QStringList got = listed(w);
        got.sort();
        EXPECT_EQ(got, c.numbers) << c.vt << c.name;
        EXPECT_EQ(w->QuerySql().sql.contains(QStringLiteral("Input_Man=?")), c.vt);
    }
    CurOperator.Power_VT = false;
    w->chooseField(QStringLiteral("姓名"));
    w->eCondition->setCurrentText(QStringLiteral(" ="));
    w->eString->setText(QStringLiteral("O'NEIL"));
    w->bAppend->click();
    EXPECT_EQ(listed(w), QStringList({"20261106001"}));
    EXPECT_EQ(msgs.texts(), QStringList());
}

// The line grids' menu acts on the grid it opened over: 库存数量 names the medicine with its
// pattern (a fee by its name alone), 处方历史 is that grid's history, 商品信息 is the goods word's
// dictionary or the service items.
TEST_F(RecRecipeQuery, LineMenuActsOnItsGrid)
{
    TRecRecipeQry_F* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    w->cbDate->setChecked(false);
    w->chooseField(QStringLiteral("病历号"));
    w->eCondition->setCurrentText(QStringLiteral(" ="));
    w->eString->setText(QStringLiteral("20261105001"));
    w->bAppend->click();
    ASSERT_EQ(listed(w), QStringList({"20261105001"}));
    struct Case {
        TDataGrid* grid;
        const char* stock;
        const char* history;
        const char* goods;
    };
    const Case cases[] = {
        {w->dxDBGrid2, "Z001 当归片： 最新库存", "Z001 当归 中医处方历史", "药品字典"},
        {w->dxDBGrid3, "X001 注射液： 最新库存", "X001 注射液 西医处方历史", "药品字典"},
        {w->dxDBGrid4, "FW000000 挂号费： 最新库存", "FW000000 挂号费 处方费用历史", "服务项目"},
    };
    const auto run = [&](const char* name) {
        return CaptionOfListOpenedBy([&] { w->findChild<QAction*>(QLatin1String(name))->trigger(); });
    };
    for (const Case& c : cases) {
        w->setDetailGrid(c.grid);
        emit w->pmDetail->aboutToShow();
        EXPECT_EQ(w->findChild<QAction*>(QStringLiteral("NGoods"))->text(), QString::fromUtf8(c.goods));
        EXPECT_EQ(run("NStock"), QString::fromUtf8(c.stock));
        EXPECT_EQ(run("NRecipeHis"), QString::fromUtf8(c.history));
    }
}

// Without XR or XS, 修改&E and 删除当前病历处方 show only the refusal.
TEST_F(RecRecipeQuery, RefusedRightsShowOnlyTheirMessage)
{
    ASSERT_TRUE(SetTestOperator(QStringLiteral("OPR01"), {"XT"}));
    TRecRecipeQry_F* w = openFromMenu();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->RunQuery());
    int opened = 0;
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget*) { return ++opened, 0; });
    w->btnUpdate->click();
    w->runCommand(QStringLiteral("NDel"));
    FormRegistry::setModalRunner(previous);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(msgs.texts().size(), 2);
    for (const QString& t : msgs.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("确实要"))) << t.toStdString();
    EXPECT_EQ(one("select count(*) from gRecHis"), "7");
}

// The case record window's name button: the history of the typed name at once over the full width,
// its filters while typing, 全部显示&A, the two hand-backs, the double click's question, the
// warning of an empty list and 返回&X.
TEST_F(RecRecipeQuery, HistoryPickHandsBackTheFocusedRecord)
{
    CurOperator.Power_VT = true;  // the history shows every record of the name
    CurOperator.Operator_Name = QStringLiteral("ADMIN");
    shared::SetLauncherScreenWidth(1280);
    using Step = std::function<void(TRecRecipeQry_F*)>;
    Step step;
    const FormRegistry::ModalRunner previous = FormRegistry::setModalRunner([&](QWidget* window) {
        auto* w = qobject_cast<TRecRecipeQry_F*>(window);
        EXPECT_NE(w, nullptr);
        if (w)
            step(w);
        return 0;
    });
    const auto pick = [&](const QString& name, Step s) {
        step = std::move(s);
        QChar action = QLatin1Char('?');
        const QString no = hooks::clinic::PickRecRecipeHis(name, action);
        return no + QLatin1Char('/') + (action.isNull() ? QString() : QString(action));
    };

    EXPECT_EQ(pick(QStringLiteral("张三"),
                   [&](TRecRecipeQry_F* w) {
                       w->show();
                       EXPECT_EQ(w->windowTitle(), "病历处方历史查询");
                       EXPECT_EQ(w->width(), 1280);
                       EXPECT_FALSE(w->pQry->isVisible());
                       EXPECT_TRUE(w->pClientSel->isVisible());
                       EXPECT_FALSE(w->item(QStringLiteral("NDel")).isVisible());
                       QStringList got = listed(w);
                       got.sort();
                       EXPECT_EQ(got, QStringList({"20261020001", "20261105001", "20261108001"}));
                       // While typing: the abbreviation in either case, the card; then every record.
                       w->eClient_Abbr->setText(QStringLiteral("l"));
                       EXPECT_EQ(listed(w).size(), 2);
                       w->eLeaguer_Card->setText(QStringLiteral("H03"));
                       EXPECT_EQ(listed(w), QStringList({"20261106001"}));
                       w->btnAllRec->click();
                       EXPECT_EQ(listed(w).size(), 6);
                       w->eClient_Name->setText(QStringLiteral("O'N"));
                       ASSERT_EQ(listed(w), QStringList({"20261106001"}));
                       w->btnGetRec->click();
                   }),
              "20261106001/H");
    EXPECT_EQ(CodeResult.crFields.value(0), "20261106001");

    // A double click asks first; Yes hands the record back with its prescriptions.
    EXPECT_EQ(pick(QStringLiteral("李_"),
                   [&](TRecRecipeQry_F* w) {
                       ASSERT_EQ(listed(w), QStringList({"20261107001"}));
                       msgs.answer(IDNO);
                       w->RecordDoubleClicked();
                       EXPECT_TRUE(w->ChosenNo.isEmpty());
                       msgs.answer(IDYES);
                       w->RecordDoubleClicked();
                   }),
              "20261107001/A");
    EXPECT_EQ(msgs.texts(), QStringList({"确实要回带当前处方吗？", "确实要回带当前处方吗？"}));

    // Nothing listed: both hand-backs warn; 返回&X hands back nothing.
    msgs.clear();
    EXPECT_EQ(pick(QStringLiteral("无此人"),
                   [&](TRecRecipeQry_F* w) {
                       EXPECT_TRUE(listed(w).isEmpty());
                       w->btnGetRecipe->click();
                       w->btnGetRec->click();
                       w->btnReturn->click();
                   }),
              "/");
    EXPECT_EQ(msgs.texts(), QStringList({"请查询出记录后再回带!", "请查询出记录后再回带!"}));
    EXPECT_EQ(CodeResult.crFields.value(0), "");
    FormRegistry::setModalRunner(previous);
    shared::SetLauncherScreenWidth(0);
}

} // namespace PRADOMI_TEST_FILE
