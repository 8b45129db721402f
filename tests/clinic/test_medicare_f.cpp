// The drug care window offscreen: the menu's main road from "整库选择&B" to F5 and printing, the
// list commands as one table (pickers, messages, cancelled pickers, the audit parameter, the
// persons filled and copied down, the care-man setting), a refused save, and the query's way back
// into a saved document (modify, browse, the goods dictionary).
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "clinic/medicarereopen.h"
#include "clinic/tmedicare_f.h"
#include "clinic/tmedicareqry_f.h"
#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/masterdata.h"
#include "core/hooks/reports.h"
#include "core/listchooser.h"
#include "core/tdbvar_setup.h"
#include "core/tmain_f.h"
#include "core/tmvars_forms.h"
#include "medicare_fixture.h"
#include "shared/launchers/editorlaunchers.h"
#include "shared/launchers/querylauncher.h"
#include "support/formdriver.h"
#include "support/hookstub.h"
#include "support/operatorrights.h"
#include "support/pickerchoice.h"

namespace PRADOMI_TEST_FILE {

using clinic::TMediCare_F;
using shared::LineRole;

namespace {

using PrintHook = HookStub<void(const QString&, const QString&, const QString&, const QString&, QChar)>;

class MediCareWindow : public MediCareDb {
protected:
    void SetUp() override
    {
        MediCareDb::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("王药师");
        SysPara.EditionNo = '1';
        SysPara.ScanBar = QStringLiteral("N");
        SysPara.ViewCreate_Addr = QStringLiteral("N");
        SysPara.SysModel = 0;
        SysPara.OriginTitle = QStringLiteral("产 地");
        print = std::make_unique<PrintHook>(hooks::reports::OpenPrintDlg,
                                            [this](const QString& kind, const QString& sql, const QString& no,
                                                   const QString& extra, QChar mode) {
                                                prints << QStringList{kind, sql, no, extra, QString(mode)};
                                            });
    }
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        own.reset();
        main.reset();
        print.reset();
        FormDriver::flushDeletes();
    }
    TMediCare_F* make()
    {
        if (w)
            w->btnOK->setEnabled(false);
        own.reset(new TMediCare_F);
        w = own.get();
        w->show();
        return w;
    }
    QTableWidget* grid() const { return w->StringGrid1; }
    // "goods batch stock face careMan checker" of every row holding goods.
    QStringList lines() const
    {
        QStringList out;
        for (int r = 1; r < grid()->rowCount(); ++r)
            if (!w->cell(LineRole::GoodsId, r).isEmpty())
                out << QStringList{w->cell(LineRole::GoodsId, r), w->cell(LineRole::BatchNo, r), w->cell(LineRole::RemainNum, r),
                                   w->cell(LineRole::FaceQuali, r), w->cell(LineRole::CareMan, r), w->cell(LineRole::CheckMan, r)}
                           .join(QLatin1Char(' '))
                           .trimmed();
        return out;
    }
    void enter(LineRole role, int row)
    {
        grid()->setFocus();
        grid()->setCurrentCell(row, w->col(role));
        QTest::keyClick(grid(), Qt::Key_Return);
    }

    std::unique_ptr<TMain_F> main;
    std::unique_ptr<TMediCare_F> own;
    QPointer<TMediCare_F> w;
    QList<QStringList> prints;
    std::unique_ptr<PrintHook> print;
};

} // namespace

TEST_F(MediCareWindow, MainRoadFromTheMenuToTheSavedDocument)
{
    TDBVarSetup::WriteAPara(QStringLiteral("LocalPara"), QStringLiteral("OprToCareMan"), QStringLiteral("Y"));
    main = std::make_unique<TMain_F>();
    main->show();
    main->RunCommand(QStringLiteral("NMediCare"));
    w = qobject_cast<TMediCare_F*>(main->FindOpenForm(QStringLiteral("MediCare_F")));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "药品养护");
    EXPECT_TRUE(w->cbOprToCareMan->isChecked());
    EXPECT_EQ(w->Mode, QLatin1Char('0'));
    for (QWidget* on : std::initializer_list<QWidget*>{w->btnAdd, w->btnAddBat, w->btnAddBig, w->eSelKind, w->btnLoadFromIn})
        EXPECT_TRUE(on->isEnabled()) << on->objectName().toStdString();
    for (QWidget* off : std::initializer_list<QWidget*>{grid(), w->eStorePos_ID, w->btnOK, w->btnInsert, w->btnDelete, w->btnPrintChk})
        EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
    EXPECT_TRUE(grid()->isColumnHidden(w->col(LineRole::Origin)));
    EXPECT_TRUE(grid()->isColumnHidden(w->col(LineRole::LineKey)));

    ChoosingInPicker("StorePos_ID", QStringLiteral("1"), [&] { w->btnAddBat->click(); });
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(w->pOprHint->text(), "整库检查");
    EXPECT_EQ(w->eCare_No->text(), "2026-001");
    EXPECT_EQ(w->eStorePos_Name->text(), "1号药库");
    EXPECT_EQ(lines(), QStringList({"C0000001 PH1 13 合格 王药师", "C0000002 PH6 2 合格 王药师", "W0000001 PH3 5 良好 王药师"}));
    EXPECT_EQ(w->cell(LineRole::GenName, 1), "甘草片");
    EXPECT_EQ(w->cell(LineRole::Origin, 1), "甘肃");  // loaded though its column is hidden
    EXPECT_EQ(w->eSumCare_Num->text(), "20");
    EXPECT_EQ(w->lSelID->text(), "共计：3 行");
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::FaceQuali));
    EXPECT_FALSE(w->btnAddBat->isEnabled());
    EXPECT_FALSE(w->eStorePos_ID->isEnabled());

    // Qualities edited; Enter on the checker fills line 1's and copies it down.
    w->setCell(LineRole::FaceQuali, 2, QStringLiteral("破损"));
    w->setCell(LineRole::DoDesc, 2, QStringLiteral("退货"));
    enter(LineRole::CheckMan, 1);
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(w->cell(LineRole::CheckMan, 1), "王药师");
    EXPECT_EQ(w->cell(LineRole::CheckMan, 2), "王药师");
    w->eRemark->setText(QStringLiteral("十二月养护"));
    QTest::keyClick(w, Qt::Key_F5);
    EXPECT_EQ(msgs.texts(), QStringList());
    EXPECT_EQ(column("select Care_No || ' ' || ListNo || ' ' || RowNo || ' ' || Material_ID || ' ' || Face_Quali || ' ' || "
                     "Do_Desc || ' ' || Care_Man || ' ' || coalesce(Check_Man, '') || ' ' || cast(Input_Date as date) || ' ' || "
                     "coalesce(Remark, '') from gMediCare order by ListNo"),
              QStringList({"2026-001 1 1 C0000001 合格 合格 王药师 王药师 2026-12-12 十二月养护",
                           "2026-001 2 2 C0000002 破损 退货 王药师 王药师 2026-12-12",
                           "2026-001 3 3 W0000001 良好 合格 王药师  2026-12-12"}));
    // The window stays open, idle, for the next document; its list printable.
    EXPECT_EQ(w->Mode, QLatin1Char('0'));
    EXPECT_EQ(lines(), QStringList());
    EXPECT_TRUE(w->btnAddBat->isEnabled());
    EXPECT_EQ(main->FindOpenForm(QStringLiteral("MediCare_F")), w.data());
    ASSERT_TRUE(w->btnPrintChk->isEnabled());
    w->btnPrintChk->click();
    EXPECT_EQ(prints, QList<QStringList>({{"养护单", " select * from V_gMediCare where 1=1 ", "2026-001", "", "V"}}));
    // The setting is written when the window closes.
    w->cbOprToCareMan->setChecked(false);
    w->close();
    EXPECT_EQ(TDBVarSetup::ReadAPara(QStringLiteral("LocalPara"), QStringLiteral("OprToCareMan"), QString()), "N");
}

TEST_F(MediCareWindow, ListCommandsAsOneTable)
{
    struct Case {
        const char* what;
        QList<std::pair<const char*, QString>> picks;  // the pickers in turn; "" cancels
        std::function<void(TMediCare_F*)> run;
        const char* listChoice;  // the yes/no chooser's answer, or nullptr
        const char* hint;        // nullptr: nothing started
        QStringList lines;
        QStringList messages;
    };
    const auto bat = [](TMediCare_F* f) { f->btnAddBat->click(); };
    const auto big = [](TMediCare_F* f) { f->btnAddBig->click(); };
    const auto kind = [](int i) { return [i](TMediCare_F* f) { f->eSelKindChosen(i); }; };
    const Case cases[] = {
        {"big category", {{"StorePos_ID", "1"}, {"MaterialBigType_ID", "02"}}, big, nullptr, "按大类检查",
         {"W0000001 PH3 5 良好"}, {}},
        {"big category cancelled", {{"StorePos_ID", "1"}, {"MaterialBigType_ID", ""}}, big, nullptr, nullptr, {}, {}},
        {"medicine kind", {{"MediKind_Name", "中药饮片"}, {"StorePos_ID", "1"}}, kind(1), nullptr, "药品分类",
         {"C0000001 PH1 13 合格"}, {}},
        {"kind cancelled", {{"MediKind_Name", ""}}, kind(1), nullptr, nullptr, {}, {}},
        {"not OTC", {{"StorePos_ID", "1"}}, kind(2), "否", "是否OTC", {"C0000002 PH6 2 合格", "W0000001 PH3 5 良好"}, {}},
        {"goods kind", {{"MateKind_Name", "草药"}, {"StorePos_ID", "1"}}, kind(3), nullptr, "商品分类", {"C0000001 PH1 13 合格"}, {}},
        {"self-defined kind", {{"SelfDefKind_Name", "常用"}, {"StorePos_ID", "1"}}, kind(4), nullptr, "自设分类",
         {"C0000001 PH1 13 合格"}, {}},
        {"store cancelled", {{"StorePos_ID", ""}}, bat, nullptr, nullptr, {}, {}},
        {"no batch in stock", {{"StorePos_ID", "5"}}, bat, nullptr, "整库检查", {}, {"没有库存！"}},
        {"every batch at zero", {{"StorePos_ID", "3"}}, bat, nullptr, nullptr, {}, {"没有库存记录"}},
    };
    for (const Case& c : cases) {
        make();
        msgs.clear();
        FormDriver d;
        if (c.listChoice)
            d.whenModal<TcListBox_F>([&](TcListBox_F* box) {
                EXPECT_EQ(box->windowTitle(), "是 or 否");
                box->ListBox1->setCurrentItem(box->ListBox1->findItems(QString::fromUtf8(c.listChoice), Qt::MatchExactly).value(0));
                box->btnOKClick();
            });
        ChoosingInPickers(c.picks, [&] { c.run(w); });
        QStringList shown;
        for (const QString& l : lines())
            shown << l.section(QLatin1Char(' '), 0, 3);
        EXPECT_EQ(shown, c.lines) << c.what;
        EXPECT_EQ(msgs.texts(), c.messages) << c.what;
        EXPECT_EQ(w->eSelKind->currentIndex(), 0) << c.what;
        if (c.hint) {
            EXPECT_EQ(w->pOprHint->text(), QString::fromUtf8(c.hint)) << c.what;
            // "没有库存！" leaves the list commands available.
            EXPECT_EQ(w->btnAddBat->isEnabled(), c.lines.isEmpty()) << c.what;
        } else {
            EXPECT_EQ(w->Mode, QLatin1Char('0')) << c.what;
            EXPECT_TRUE(w->btnAddBat->isEnabled()) << c.what;
            EXPECT_FALSE(w->btnOK->isEnabled()) << c.what;
        }
    }
    // The big category's name is shown.
    make();
    ChoosingInPickers({{"StorePos_ID", "1"}, {"MaterialBigType_ID", "02"}}, [&] { w->btnAddBig->click(); });
    EXPECT_EQ(w->lBigType->text(), "大类名称：西药");
}

TEST_F(MediCareWindow, AuditedStockOnlyUnderNeedInAudit)
{
    SysPara.Need_InAudit = QStringLiteral("Y");
    make();
    ChoosingInPicker("StorePos_ID", QStringLiteral("1"), [&] { w->btnAddBat->click(); });
    EXPECT_EQ(lines(), QStringList({"C0000001 PH1 13 合格", "C0000002 PH6 2 合格"}));
}

TEST_F(MediCareWindow, ImportFromAStockInDocument)
{
    make();
    msgs.answer(IDNO);
    ChoosingInPicker("InWare_No", QStringLiteral("RK0007"), [&] { w->btnLoadFromIn->click(); });
    EXPECT_EQ(msgs.texts(), QStringList({"确实要将入库单 RK0007 的数据直接导入吗？"}));
    EXPECT_EQ(w->Mode, QLatin1Char('0'));
    msgs.clear();
    msgs.answer(IDYES);
    ChoosingInPicker("InWare_No", QStringLiteral("RK0007"), [&] { w->btnLoadFromIn->click(); });
    EXPECT_EQ(w->pOprHint->text(), "从入库单导入");
    EXPECT_EQ(w->eStorePos_ID->text(), "2");
    EXPECT_EQ(w->eCare_No->text(), "2026-001");
    // The received quantities, the line without batch kept; the checker filled.
    EXPECT_EQ(lines(), QStringList({"C0000001 PH7 12 合格  王药师", "C0000002  3 合格  王药师"}));
    EXPECT_TRUE(w->btnOK->isEnabled());
}

TEST_F(MediCareWindow, SinglePickAppendsOnEnterInTheLastRow)
{
    make();
    ChoosingInPicker("StorePos_ID", QStringLiteral("1"), [&] { w->btnAdd->click(); });
    EXPECT_EQ(w->pOprHint->text(), "单个养护");
    EXPECT_TRUE(w->btnInsert->isVisible());
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::GoodsId));
    grid()->setCurrentCell(1, w->col(LineRole::GoodsId));
    ChoosingInPicker("Batch_No", QStringLiteral("PH3"), [&] { w->PickBatchForRow(); });
    EXPECT_EQ(lines(), QStringList({"W0000001 PH3 5 合格"}));
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::FaceQuali));
    grid()->setRowCount(2);
    enter(LineRole::CheckMan, 1);
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::GoodsId));
    // In list mode Enter stops at the last line.
    make();
    ChoosingInPicker("StorePos_ID", QStringLiteral("2"), [&] { w->btnAddBat->click(); });
    enter(LineRole::CheckMan, 2);
    EXPECT_EQ(grid()->rowCount(), 3);
    EXPECT_EQ(grid()->currentRow(), 2);
}

TEST_F(MediCareWindow, ARefusedSaveKeepsTheLinesAndTheCursorOnTheCell)
{
    make();
    ChoosingInPicker("StorePos_ID", QStringLiteral("1"), [&] { w->btnAddBat->click(); });
    w->setCell(LineRole::FaceQuali, 2, QStringLiteral("一二三四五六七八九十一"));
    w->setCell(LineRole::OtherQuali, 1, QStringLiteral("一二三四五六七八九十一二三四五六七八九十"));
    w->btnOK->click();
    EXPECT_EQ(msgs.texts(), QStringList({"外观质量超长，最长10个汉字！"}));
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(grid()->currentColumn(), w->col(LineRole::FaceQuali));
    EXPECT_TRUE(w->btnOK->isEnabled());
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_EQ(count(QStringLiteral("gMediCare")), 0);
    // A failing statement keeps lines and mode too.
    msgs.clear();
    w->setCell(LineRole::FaceQuali, 2, QStringLiteral("合格"));
    w->setCell(LineRole::BatchNo, 3, QStringLiteral("BATCH-TOO-LONG-FOR-ITS-COLUMN"));
    w->btnOK->click();
    EXPECT_FALSE(msgs.texts().isEmpty());
    EXPECT_EQ(count(QStringLiteral("gMediCare")), 0);
    EXPECT_EQ(lines().size(), 3);
    EXPECT_EQ(w->Mode, QLatin1Char('A'));
    EXPECT_TRUE(w->btnOK->isEnabled());
}

TEST_F(MediCareWindow, TheQueryReopensASavedDocument)
{
    make();
    ChoosingInPicker("StorePos_ID", QStringLiteral("1"), [&] { w->btnAddBat->click(); });
    w->btnOK->click();
    ASSERT_EQ(count(QStringLiteral("gMediCare")), 3);
    // A line checked on another day is not listed by the date range of the login day.
    ASSERT_EQ(write({"insert into gMediCare (ComUnit_ID, ListNo, Care_No, Care_Date, RowNo, Material_ID) "
                     "values ('01', 9, '2026-000', '2026-11-02', 1, 'C0000001')"}),
              QString());
    TMVarsFormat::LogDateValue = QDate(2026, 12, 12);
    SysPara.CheckedQryDate = QStringLiteral("Y");
    SysPara.QryDateToday = QStringLiteral("Y");
    auto q = std::make_unique<clinic::TMediCareQry_F>();
    q->show();
    EXPECT_EQ(q->QuerySql().sql.contains(QStringLiteral("ComUnit_ID")), true);
    q->bAppend->click();
    EXPECT_EQ(q->query()->rowCount(), 3);
    EXPECT_TRUE(q->BtnInmemo->isEnabled());

    QChar seen;
    QStringList shownLines;
    const auto previous = FormRegistry::setModalRunner([&](QWidget* win) {
        auto* f = qobject_cast<TMediCare_F*>(win);
        EXPECT_NE(f, nullptr);
        if (!f)
            return 0;
        f->show();
        w = f;
        seen = f->Mode;
        shownLines = lines();
        if (f->Mode == u'E') {
            EXPECT_EQ(f->windowTitle(), "修改养护记录");
            EXPECT_EQ(f->eCare_No->text(), "2026-001");
            EXPECT_FALSE(f->btnAddBat->isVisibleTo(f));
            EXPECT_FALSE(f->CellSelectable(f->col(LineRole::GoodsId), 1));
            EXPECT_TRUE(f->CellSelectable(f->col(LineRole::FaceQuali), 1));
            f->StringGrid1->setCurrentCell(1, f->col(LineRole::FaceQuali));
            f->btnDeleteClick();
            EXPECT_EQ(msgs.texts(), QStringList({"已保存过，不能删除！"}));
            f->setCell(LineRole::FaceQuali, 1, QStringLiteral("霉变"));
            f->btnOK->click();
        } else {
            EXPECT_EQ(f->windowTitle(), "浏览养护记录");
            EXPECT_FALSE(f->CellSelectable(f->col(LineRole::FaceQuali), 1));
            EXPECT_FALSE(f->btnOK->isVisibleTo(f));
            f->btnOK->setEnabled(false);
        }
        w = nullptr;
        return 0;
    });
    msgs.clear();
    q->dxDBGrid1->setFocusedCell(0, 0);
    emit q->dxDBGrid1->view()->doubleClicked(q->dxDBGrid1->model()->index(0, 1));
    EXPECT_EQ(msgs.texts(), QStringList({"已保存过，不能删除！"}));
    EXPECT_EQ(seen, QLatin1Char('E'));
    EXPECT_EQ(shownLines.size(), 3);
    EXPECT_EQ(one("select Face_Quali || ' ' || Care_No || ' ' || RowNo from gMediCare where ListNo=1"), "霉变 2026-001 1");
    EXPECT_EQ(count(QStringLiteral("gMediCare")), 4);  // nothing inserted by the modify
    EXPECT_EQ(q->currentValue(QStringLiteral("Care_No")), "2026-001");

    seen = QChar();
    q->runCommand(QStringLiteral("NinView"));
    EXPECT_EQ(seen, QLatin1Char('0'));
    FormRegistry::setModalRunner(previous);

    // The goods dictionary: kind 'F' for a service item's number.
    ASSERT_EQ(write({"update gMediCare set Material_ID='FW000009' where ListNo=3"}), QString());
    q->bAppend->click();
    QStringList edited;
    HookStub<void(QChar, const QString&, QChar)> stub(hooks::masterdata::EditGoods,
                                                      [&](QChar mode, const QString& condition, QChar kind) {
                                                          edited << QString(mode) + condition + kind;
                                                      });
    for (const char* listNo : {"1", "3"}) {
        q->dxDBGrid1->setFocusedCell(q->query()->locate(q->query()->fieldIndex("ListNo"), QString::fromLatin1(listNo)), 1);
        q->item(QStringLiteral("NMaterial")).action()->trigger();
    }
    EXPECT_EQ(edited, QStringList({"E and Material_ID='C0000001' M", "E and Material_ID='FW000009' F"}));

}

} // namespace PRADOMI_TEST_FILE
