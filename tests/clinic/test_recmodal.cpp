// Case templates on a clinic database: the tree per unit, a template read whole (empty texts too),
// the checks (both names, the pair unique in the unit, a template keeping its own name, the same
// pair in another unit), the save through P_gRecModal with values as typed, and the delete.
#include <gtest/gtest.h>

#include "clinic/recmodal.h"
#include "clinic_fixture.h"

namespace PRADOMI_TEST_FILE {

using namespace clinic;

namespace {

RecModal modal(const char* dept, const char* name, const char* unit = "01")
{
    RecModal m;
    m.ComUnit_ID = QString::fromLatin1(unit);
    m.Obj_Type = QString::fromUtf8(dept);
    m.Modal_Name = QString::fromUtf8(name);
    for (int i = 0; i < RecTexts::kCount; ++i)
        m.texts.at(i) = QStringLiteral("%1-%2").arg(m.Modal_Name).arg(i);
    return m;
}

class RecModalLogic : public ClinicDb {};

} // namespace

TEST_F(RecModalLogic, TreePerUnitAndTemplatesReadWhole)
{
    const char* const rows[][3] = {{"内科", "感冒", "01"}, {"儿科", "发热", "01"}, {"内科", "胃痛", "01"},
                                   {"外科", "外伤", "02"}};
    for (const auto& r : rows)
        ASSERT_TRUE(SaveRecModal(modal(r[0], r[1], r[2]), u'A')) << r[1];
    EXPECT_EQ(LoadRecModalTree(QStringLiteral("01")),
              QList<RecModalBranch>({{QStringLiteral("儿科"), {QStringLiteral("发热")}},
                                     {QStringLiteral("内科"), {QStringLiteral("感冒"), QStringLiteral("胃痛")}}}));
    EXPECT_EQ(LoadRecModalTree(QStringLiteral("02")).size(), 1);
    EXPECT_EQ(column("select ComUnit_ID || ' ' || List_No from gRecModal order by ComUnit_ID, List_No"),
              QStringList({"01 1", "01 2", "01 3", "02 1"}));
    EXPECT_EQ(RecModalDepartments(true, QStringLiteral("01")), QStringList({"儿科", "内科"}));
    EXPECT_EQ(RecModalDepartments(false, QStringLiteral("01")).size(), 3);

    RecModal empty = modal("内科", "空白");
    empty.texts = RecTexts{};
    empty.texts.Cure_View = QStringLiteral("多喝水; 'O'");
    ASSERT_TRUE(SaveRecModal(empty, u'A'));
    const std::optional<RecModal> found = FindRecModal(QStringLiteral("内科"), QStringLiteral("空白"), QStringLiteral("01"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->List_No, 4);
    EXPECT_EQ(found->texts, empty.texts);
    // Applying it replaces every text of a record, the empty ones too.
    RecRecipeDraft d = draft();
    d.texts = found->texts;
    EXPECT_EQ(d.texts.Main_Info, QString());
    EXPECT_FALSE(FindRecModal(QStringLiteral("外科"), QStringLiteral("外伤"), QStringLiteral("01")).has_value());
}

TEST_F(RecModalLogic, ChecksBeforeSave)
{
    ASSERT_TRUE(SaveRecModal(modal("内科", "感冒"), u'A'));
    ASSERT_TRUE(SaveRecModal(modal("内科", "胃痛"), u'A'));
    const auto refusal = [](RecModal m, QChar mode, int listNo) {
        m.List_No = listNo;
        const std::optional<Fault> f = CheckRecModal(m, mode);
        return f ? f->text + QLatin1Char('@') + f->target.control : QString();
    };
    const struct {
        const char* what;
        RecModal m;
        QChar mode;
        int listNo;
        const char* result;
    } cases[] = {
        {"no department", modal("", "感冒"), u'A', 0, "科别不能为空！@eObj_Type"},
        {"no name", modal("内科", " "), u'A', 0, "名称不能为空！@eModal_Name"},
        {"duplicate", modal("内科", "感冒"), u'A', 0, "此科别此名称已存在！@eObj_Type"},
        {"new pair", modal("外科", "感冒"), u'A', 0, ""},
        {"own name kept", modal("内科", "感冒"), u'E', 1, ""},
        {"renamed onto another", modal("内科", "胃痛"), u'E', 1, "此科别此名称已存在！@eObj_Type"},
        {"other unit", modal("内科", "感冒", "02"), u'A', 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal(c.m, c.mode, c.listNo), QString::fromUtf8(c.result)) << c.what;
}

TEST_F(RecModalLogic, ModifyDeleteAndOverlongText)
{
    ASSERT_TRUE(SaveRecModal(modal("内科", "感冒"), u'A'));
    RecModal m = *FindRecModal(QStringLiteral("内科"), QStringLiteral("感冒"));
    m.Modal_Name = QStringLiteral("风寒感冒");
    m.texts.Main_Info = QStringLiteral("恶寒; 无汗");
    ASSERT_TRUE(SaveRecModal(m, u'E'));
    EXPECT_EQ(one("select List_No || ' ' || Modal_Name || ' ' || Main_Info from gRecModal"), "1 风寒感冒 恶寒; 无汗");

    RecModal longName = modal("内科", "x");
    longName.Modal_Name = QString(31, QLatin1Char('n'));
    EXPECT_FALSE(SaveRecModal(longName, u'A'));
    RecModal longText = modal("内科", "y");
    longText.texts.Cure_View = QString(201, QLatin1Char('t'));
    EXPECT_FALSE(SaveRecModal(longText, u'A'));
    EXPECT_EQ(msgs.shown.size(), 2);
    EXPECT_EQ(count("gRecModal"), 1);

    ASSERT_TRUE(DeleteRecModal(1));
    EXPECT_EQ(count("gRecModal"), 0);
}

} // namespace PRADOMI_TEST_FILE
