// The drug care document without its window: the lists from stock (one table over the commands and
// stores), the stock-in import, the checks (one table with their messages and cursor), the save as
// one transaction with its numbering under the lock, and a saved document modified.
#include <QDate>
#include <gtest/gtest.h>

#include "clinic/medicaredraft.h"
#include "clinic/medicarelist.h"
#include "core/savebatch.h"
#include "medicare_fixture.h"
#include "support/otherworkstation.h"

namespace PRADOMI_TEST_FILE {

using clinic::CareListKind;
using clinic::CareListResult;
using clinic::MediCareDraft;
using shared::DocLine;
using shared::LineRole;

namespace {

// "goods batch stock face other handling careMan" per listed line.
QStringList shown(const shared::DocLines& lines)
{
    QStringList out;
    for (const DocLine& l : lines)
        out << QStringList{l.text(LineRole::GoodsId), l.text(LineRole::BatchNo), l.text(LineRole::RemainNum),
                           l.text(LineRole::FaceQuali), l.text(LineRole::OtherQuali), l.text(LineRole::DoDesc),
                           l.text(LineRole::CareMan)}
                   .join(QLatin1Char(' '));
    return out;
}

DocLine careLine(const QString& goods, const QString& name, const QString& batch, const QString& num)
{
    DocLine l;
    l.set(LineRole::GoodsId, goods)
        .set(LineRole::GoodsName, name)
        .set(LineRole::BatchNo, batch)
        .set(LineRole::ValidDate, QStringLiteral("2027-06-30"))
        .set(LineRole::RemainNum, num)
        .set(LineRole::FaceQuali, QStringLiteral("合格"))
        .set(LineRole::OtherQuali, QStringLiteral("合格"))
        .set(LineRole::DoDesc, QStringLiteral("合格"))
        .set(LineRole::CareMan, QStringLiteral("张三"))
        .set(LineRole::CheckMan, QStringLiteral("李四"))
        .set(LineRole::RowRemark, QStringLiteral("行备注"));
    return l;
}

class MediCareLogic : public MediCareDb {
protected:
    // A new document of store 1 dated date with n lines (goods C0000001, batches B1 …).
    static MediCareDraft draft(int n = 2, const QDate& date = QDate(2026, 12, 12))
    {
        MediCareDraft d;
        d.mode = QLatin1Char('A');
        d.unit = QStringLiteral("01");
        d.careNo = QStringLiteral("2026-001");
        d.careDate = date;
        d.store = QStringLiteral("1");
        d.storeName = QStringLiteral("1号药库");
        d.remark = QStringLiteral("月度养护");
        d.inputDate = QStringLiteral("2026-12-12");
        d.goodsWord = QStringLiteral("药品");
        for (int i = 1; i <= n; ++i) {
            DocLine l = careLine(QStringLiteral("C0000001"), QStringLiteral("甘草"), QStringLiteral("B%1").arg(i), QStringLiteral("5"));
            l.row = i;
            d.lines << l;
        }
        return d;
    }
    QString save(const MediCareDraft& d)
    {
        const SaveOutcome r = clinic::SaveMediCare(d);
        return r.ok ? r.no : QStringLiteral("<failed>");
    }
};

} // namespace

TEST_F(MediCareLogic, ListsTheInStockBatchesOfEachCommand)
{
    struct Case {
        const char* what;
        CareListKind kind;
        const char* value;
        int store;
        bool inAudit;
        CareListResult result;
        QStringList lines;
    };
    const QString c1 = QStringLiteral("C0000001 PH1 13 合格 合格 合格 护");
    const QString c2 = QStringLiteral("C0000002 PH6 2 合格 合格 合格 护");
    const QString w1 = QStringLiteral("W0000001 PH3 5 良好 合格 合格 护");
    const Case cases[] = {
        {"whole store", CareListKind::Store, "", 1, false, CareListResult::Listed, {c1, c2, w1}},
        {"audited lots only", CareListKind::Store, "", 1, true, CareListResult::Listed, {c1, c2}},
        {"big category", CareListKind::BigType, "02", 1, false, CareListResult::Listed, {w1}},
        {"medicine kind", CareListKind::MediKind, "中药饮片", 1, false, CareListResult::Listed, {c1}},
        {"OTC", CareListKind::OtcYes, "", 1, false, CareListResult::Listed, {c1}},
        {"not OTC, blank too", CareListKind::OtcNo, "", 1, false, CareListResult::Listed, {c2, w1}},
        {"goods kind", CareListKind::MateKind, "草药", 1, false, CareListResult::Listed, {c1}},
        {"self-defined kind", CareListKind::SelfDefKind, "常用", 1, false, CareListResult::Listed, {c1}},
        {"a kind with a quote", CareListKind::MateKind, "草'药", 1, false, CareListResult::NoStock, {}},
        {"other store", CareListKind::Store, "", 2, false, CareListResult::Listed,
         {"C0000001 PH7 8 合格 合格 合格 护", "C0000002 PH4 7 合格 合格 合格 护"}},
        {"only a batch without stock", CareListKind::Store, "", 3, false, CareListResult::AllZero, {}},
        {"only lots without batch", CareListKind::Store, "", 5, false, CareListResult::NoStock, {}},
    };
    for (const Case& c : cases) {
        clinic::CareListRequest r;
        r.unit = QStringLiteral("01");
        r.store = QString::number(c.store);
        r.kind = c.kind;
        r.value = QString::fromUtf8(c.value);
        r.inAudit = c.inAudit;
        r.careMan = QStringLiteral("护");
        const clinic::CareList list = clinic::ListInStockBatches(r);
        EXPECT_EQ(int(list.result), int(c.result)) << c.what;
        EXPECT_EQ(shown(list.lines), c.lines) << c.what;
    }
    EXPECT_EQ(msgs.texts(), QStringList());
}

TEST_F(MediCareLogic, ListedLinesCarryTheGoodsTextsAndTheirRows)
{
    clinic::CareListRequest r;
    r.unit = QStringLiteral("01");
    r.store = QStringLiteral("1");
    const clinic::CareList list = clinic::ListInStockBatches(r);
    ASSERT_EQ(list.lines.size(), 3);
    const DocLine& l = list.lines.first();
    EXPECT_EQ(QStringList({QString::number(l.row), l.text(LineRole::GoodsName), l.text(LineRole::GenName), l.text(LineRole::Unit),
                           l.text(LineRole::Pattern), l.text(LineRole::Origin), l.text(LineRole::ValidDate),
                           l.text(LineRole::CareMan), QString::number(list.lines.last().row)}),
              QStringList({"1", "甘草", "甘草片", "克", "片", "甘肃", "2027-06-30", "", "3"}));
}

TEST_F(MediCareLogic, AStockInDocumentGivesItsReceivedQuantities)
{
    const auto in = clinic::LinesOfStockIn(QStringLiteral("01"), QStringLiteral("RK0007"), QString(), QStringLiteral("检"));
    ASSERT_TRUE(in.has_value());
    EXPECT_EQ(in->store, "2");
    EXPECT_EQ(shown(in->lines), QStringList({"C0000001 PH7 12 合格 合格 合格 ", "C0000002  3 合格 合格 合格 "}));
    EXPECT_EQ(in->lines.last().text(LineRole::CheckMan), "检");
}

TEST_F(MediCareLogic, ChecksRefuseWithTheirMessageAndCursor)
{
    struct Case {
        const char* what;
        std::function<void(MediCareDraft&)> change;
        const char* message;
        const char* control;  // or the cell's row and column
        int row, col;
    };
    const QString ch10 = QStringLiteral("一二三四五六七八九十");
    const Case cases[] = {
        {"store", [](MediCareDraft& d) { d.store.clear(); }, "仓库不能为空！", "eStorePos_ID", 0, 0},
        {"number", [](MediCareDraft& d) { d.careNo.clear(); }, "养护单号不能为空！", "eCare_No", 0, 0},
        {"first goods", [](MediCareDraft& d) { d.lines[0].set(LineRole::GoodsId, QString()); }, "请双击光标所在处选择药品！", "", 1, 2},
        {"store name", [](MediCareDraft& d) { d.storeName.clear(); }, "仓库输入错误！", "eStorePos_ID", 0, 0},
        {"appearance of 11", [&](MediCareDraft& d) { d.lines[1].set(LineRole::FaceQuali, ch10 + QStringLiteral("一")); },
         "外观质量超长，最长10个汉字！", "", 2, 11},
        {"other quality of 21", [&](MediCareDraft& d) { d.lines[0].set(LineRole::OtherQuali, ch10 + ch10 + QStringLiteral("一")); },
         "其他质量问题超长，最长20个汉字！", "", 1, 12},
        {"handling", [&](MediCareDraft& d) { d.lines[0].set(LineRole::DoDesc, ch10 + QStringLiteral("x")); },
         "处理结果超长，最长10个汉字！", "", 1, 13},
        {"care man", [&](MediCareDraft& d) { d.lines[0].set(LineRole::CareMan, ch10 + QStringLiteral("x")); },
         "养护员超长，最长10个汉字！", "", 1, 14},
        {"checker", [&](MediCareDraft& d) { d.lines[1].set(LineRole::CheckMan, QString(21, QLatin1Char('a'))); },
         "检查人超长，最长10个汉字！", "", 2, 15},
        {"remark", [&](MediCareDraft& d) { d.lines[1].set(LineRole::RowRemark, QString(10, QChar(0x4E00)) + ch10 + ch10 + ch10 + ch10 + QStringLiteral("x")); },
         "备注超长，最长50个汉字！", "", 2, 16},
    };
    for (const Case& c : cases) {
        MediCareDraft d = draft();
        c.change(d);
        const std::optional<Fault> f = clinic::CheckMediCare(d);
        ASSERT_TRUE(f.has_value()) << c.what;
        EXPECT_EQ(f->text, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(f->target.control, QString::fromUtf8(c.control)) << c.what;
        EXPECT_EQ(f->target.row, c.row) << c.what;
        EXPECT_EQ(f->target.col, c.col) << c.what;
    }
    // What passes: 20 characters of other quality, a long remark in a hidden column; the stock
    // written back as a plain number.
    MediCareDraft d = draft();
    d.lines[0].set(LineRole::OtherQuali, ch10 + ch10).set(LineRole::RemainNum, QStringLiteral("1,200"));
    d.lines[1].set(LineRole::RowRemark, QString(60, QChar(0x4E00)));
    d.remarkShown = false;
    EXPECT_FALSE(clinic::CheckMediCare(d).has_value());
    EXPECT_EQ(d.lines[0].text(LineRole::RemainNum), "1200");
}

TEST_F(MediCareLogic, ANewDocumentIsStoredWholeUnderTheNextNumberOfItsYear)
{
    MediCareDraft d = draft(3);
    d.lines[1].set(LineRole::RemainNum, QStringLiteral("1,200"));
    d.lines << DocLine();  // an empty grid row is passed over
    EXPECT_EQ(save(d), "2026-001");
    EXPECT_EQ(column("select Care_No || ' ' || ListNo || ' ' || RowNo || ' ' || Batch_No || ' ' || cast(Care_Num as integer) || ' ' || "
                     "coalesce(Remark, '-') || ' ' || StorePos_ID || ' ' || cast(Input_Date as date) || ' ' || cast(Care_Date as date) "
                     "from gMediCare order by ListNo"),
              QStringList({"2026-001 1 1 B1 5 月度养护 1 2026-12-12 2026-12-12", "2026-001 2 2 B2 1200  1 2026-12-12 2026-12-12",
                           "2026-001 3 3 B3 5  1 2026-12-12 2026-12-12"}));
    EXPECT_EQ(one("select Face_Quali || Other_Quali || Do_Desc || Care_Man || Check_Man || Row_Remark from gMediCare where ListNo=1"),
              "合格合格合格张三李四行备注");
}

TEST_F(MediCareLogic, NumbersCountPerYearAndUnit)
{
    ASSERT_EQ(write({"insert into gMediCare (ComUnit_ID, ListNo, Care_No, Care_Date) values ('01', 7, '2026-009', '2026-05-01')",
                     "insert into gMediCare (ComUnit_ID, ListNo, Care_No, Care_Date) values ('02', 1, '2026-030', '2026-05-01')"}),
              QString());
    EXPECT_EQ(save(draft(1)), "2026-010");
    EXPECT_EQ(save(draft(1, QDate(2027, 1, 2))), "2027-001");
    MediCareDraft other = draft(1);
    other.unit = TDBVarUnit::CurComUnit_ID = QStringLiteral("02");
    EXPECT_EQ(save(other), "2026-031");
    EXPECT_EQ(column("select ComUnit_ID || ListNo || ' ' || Care_No from gMediCare where ListNo > 7 or ComUnit_ID = '02' "
                     "order by ComUnit_ID, ListNo"),
              QStringList({"018 2026-010", "019 2027-001", "021 2026-030", "022 2026-031"}));
}

TEST_F(MediCareLogic, AFailingLineStoresNothingOfALongDocument)
{
    MediCareDraft d = draft(120);
    d.lines[99].set(LineRole::BatchNo, QStringLiteral("BATCH-TOO-LONG-FOR-ITS-COLUMN"));
    EXPECT_EQ(save(d), "<failed>");
    EXPECT_EQ(count(QStringLiteral("gMediCare")), 0);
    EXPECT_FALSE(msgs.texts().isEmpty());
    d.lines[99].set(LineRole::BatchNo, QStringLiteral("B100"));
    EXPECT_EQ(save(d), "2026-001");
    EXPECT_EQ(one("select count(*) || ' ' || max(RowNo) || ' ' || max(ListNo) from gMediCare"), "120 120 120");
}

TEST_F(MediCareLogic, AModifiedDocumentUpdatesItsLinesAndAppendsNewOnes)
{
    ASSERT_EQ(save(draft(2)), "2026-001");
    MediCareDraft d = draft(2);
    d.mode = QLatin1Char('E');
    d.remark = QStringLiteral("复查");
    d.lines[0].set(LineRole::LineKey, QStringLiteral("1")).set(LineRole::FaceQuali, QStringLiteral("破损"));
    d.lines[1].set(LineRole::LineKey, QStringLiteral("2")).set(LineRole::CheckMan, QStringLiteral("王五"));
    // Only updates are sent for lines that were only edited.
    for (const SaveBatch::Statement& s : clinic::BuildMediCareBatch(d).statements())
        EXPECT_FALSE(s.sql.contains(QStringLiteral("insert"), Qt::CaseInsensitive)) << s.sql.toStdString();
    DocLine added = careLine(QStringLiteral("W0000001"), QStringLiteral("注射液"), QStringLiteral("PH3"), QStringLiteral("5"));
    added.row = 3;
    d.lines << added;
    EXPECT_EQ(save(d), "2026-001");
    EXPECT_EQ(column("select ListNo || ' ' || RowNo || ' ' || Care_No || ' ' || Face_Quali || ' ' || Check_Man || ' ' || "
                     "coalesce(Remark, '-') from gMediCare order by ListNo"),
              QStringList({"1 1 2026-001 破损 李四 复查", "2 2 2026-001 合格 王五", "3 3 2026-001 合格 李四"}));
}

TEST_F(MediCareLogic, TwoWorkstationsSavingAtOnceTakeTwoNumbers)
{
    OtherWorkstation other(QStringLiteral("select NEWNO from P_GETMAXNO_MEDICARE('01', '2026-12-12')"),
                           QStringLiteral("insert into gMediCare (ComUnit_ID, ListNo, Care_No, Care_Date, RowNo) "
                                          "values ('01', 1, '%1', '2026-12-12', 1)"),
                           QStringLiteral("P_NOLOCK"));
    ASSERT_TRUE(other.holding()) << other.error().toStdString();
    const MediCareDraft d = draft(1);
    const SaveOutcome r = clinic::SaveMediCare(d);
    other.join();
    EXPECT_TRUE(other.sawWaiting()) << "the save was not seen waiting on the numbering lock";
    EXPECT_EQ(other.number(), "2026-001");
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.no, "2026-002");
    EXPECT_EQ(column("select ListNo || ' ' || Care_No from gMediCare order by ListNo"),
              QStringList({"1 2026-001", "2 2026-002"}));
}

} // namespace PRADOMI_TEST_FILE
