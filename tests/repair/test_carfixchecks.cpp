// The repair order's checks as one table in the order the operator meets them, what they complete
// in the draft, and the totals row of the service lines.
#include <functional>

#include "carfix_fixture.h"
#include "repair/carfixchecks.h"

namespace PRADOMI_TEST_FILE {

using repair::CarFixDraft;

// A row breaks a complete draft with change and names the fault expected from it. For a grid fault
// the target carries the row and column besides the control: Lines[1] is grid row 2, and the name,
// work item, repairer, warranty and remark sit in columns 2, 3, 4, 6 and 7.
struct Case {
    const char* name;
    std::function<void(CarFixDraft&)> change;
    MsgKind box;
    const char* text;
    FaultTarget target;
};

const QString k31 = QString(31, QChar(0x671F));  // 31 Chinese characters: 62 GBK bytes

// Rows that break two fields at once pin the order of the checks, so moving a check changes which
// fault comes back. The remark, for example, is reported before the warranty although its column 7
// stands after column 6.
const QList<Case> kCases = {
    {"client type empty", [](CarFixDraft& d) { d.ClientType_ID.clear(); }, MsgKind::Info, "客户类别不能为空！",
     {"eClientType_ID"}},
    {"client type unknown", [](CarFixDraft& d) { d.ClientType_ID = "99"; }, MsgKind::Error, "客户类别输入错误！",
     {"eClientType_ID"}},
    {"customer before company", [](CarFixDraft& d) { d.SendCar_Man = " "; d.CarCom_Name.clear(); }, MsgKind::Info,
     "客户不能为空！", {"eSendCar_Man"}},
    {"company", [](CarFixDraft& d) { d.CarCom_Name.clear(); d.Car_No.clear(); }, MsgKind::Info, "所在单位不能为空！",
     {"eCarCom_Name"}},
    {"car type", [](CarFixDraft& d) { d.Car_Type.clear(); }, MsgKind::Info, "车型不能为空！", {"eCar_Type"}},
    {"plate", [](CarFixDraft& d) { d.Car_No.clear(); }, MsgKind::Info, "车牌号不能为空！", {"eCar_No"}},
    {"telephone and mobile", [](CarFixDraft& d) { d.Mobile.clear(); d.Tel.clear(); }, MsgKind::Info,
     "电话/手机不能为空！", {"eTel"}},
    {"name over 120 bytes", [](CarFixDraft& d) { d.Lines[1].Material_Name = QString(61, QChar(0x540D)); },
     MsgKind::Warning, "配件名称超长，最长120位！", {"StringGrid1", 2, 2}},
    {"work over 100", [](CarFixDraft& d) { d.Lines[0].Work_Item = QString(101, 'w'); }, MsgKind::Warning,
     "维修项目超长，最长100位！", {"StringGrid1", 1, 3}},
    {"repairer over 20", [](CarFixDraft& d) { d.Lines[0].Fix_Man = QString(11, QChar(0x4EBA)); }, MsgKind::Warning,
     "维修人超长，最长20位！", {"StringGrid1", 1, 4}},
    {"remark before warranty", [](CarFixDraft& d) { d.Lines[0].Remark = QString(101, 'r'); d.Lines[0].KeepFix_Period = k31; },
     MsgKind::Warning, "备注超长，最长100位！", {"StringGrid1", 1, 7}},
    {"warranty of 31 Chinese characters", [](CarFixDraft& d) { d.Lines[1].KeepFix_Period = k31; }, MsgKind::Warning,
     "保修期超长，最长60位！", {"StringGrid1", 2, 6}},
    {"lengths before duplicates",
     [](CarFixDraft& d) { d.Lines << CarFixDb::line(3, "换机油", "1"); d.Lines[1].KeepFix_Period = k31; },
     MsgKind::Warning, "保修期超长，最长60位！", {"StringGrid1", 2, 6}},
    {"duplicate names", [](CarFixDraft& d) { d.Lines << CarFixDb::line(3, " 换机油 ", "1"); }, MsgKind::Info,
     "第1行和3行的     维修项目     重复，\r\n均为 换机油 ", {"StringGrid1", 3, 2}},
};

using CarFixChecks = CarFixDb;

TEST_F(CarFixChecks, RefusalsInOrder)
{
    // The draft is built anew for each row, so one row's change cannot reach the next. ASSERT_TRUE
    // ends the test at a row without a fault, because the lines after it read through the
    // optional.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        CarFixDraft d = draft();
        c.change(d);
        const std::optional<Fault> f = repair::CheckCarFix(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->text, QString::fromUtf8(c.text));
        EXPECT_EQ(f->box, c.box);
        EXPECT_EQ(f->target, c.target);
    }
    // Exactly 60 bytes pass; a blank line is not checked.
    CarFixDraft d = draft();
    d.Lines[0].KeepFix_Period = QString(30, QChar(0x671F));
    // The draft has two lines of its own, so Lines[2] is the one numbered 5. Its 200-character
    // remark passes because the name is empty, and the two empty names do not count as duplicates
    // of each other.
    d.Lines << CarFixDb::line(5, "", "") << CarFixDb::line(6, "", "");
    d.Lines[2].Remark = QString(200, 'x');
    EXPECT_FALSE(repair::CheckCarFix(d));
    EXPECT_EQ(msgs.texts(), QStringList());
}

TEST_F(CarFixChecks, CompletionsAndTheDateQuestion)
{
    CarFixDraft d = draft();
    d.Car_KM.clear();
    d.FixMode_ID.clear();
    // An empty telephone is filled from the mobile number; the refusal in the table above needs
    // both to be empty.
    d.Tel.clear();
    d.Lines[0].Work_Fee = "1,200.50";
    // The check writes its completions into the draft it is given, so the expectations below read
    // d itself. The fee loses its thousands separator there: "1,200.50" becomes "1200.50".
    ASSERT_FALSE(repair::CheckCarFix(d));
    EXPECT_EQ(d.Car_KM, "0");
    EXPECT_EQ(d.FixMode_ID, "0");
    EXPECT_EQ(d.Tel, "13900000001");
    EXPECT_EQ(d.ClientType_Name, "个人客户");
    EXPECT_EQ(d.Lines[0].Work_Fee, "1200.50");

    // An order date after the business date is asked about; No refuses without a further box.
    d.UpCar_Date = QDate(2026, 12, 13);
    // The answer is set before the call, because the question is put while CheckCarFix runs.
    msgs.answer(IDNO);
    const std::optional<Fault> no = repair::CheckCarFix(d);
    ASSERT_TRUE(no);
    // A fault without a box still means refused: a caller must stop the save but show nothing
    // more.
    EXPECT_FALSE(no->box.has_value());
    EXPECT_EQ(msgs.last(), "报修日期 大于 系统日期2026-12-12，保存吗？");
    msgs.answer(IDYES);
    EXPECT_FALSE(repair::CheckCarFix(d));
}

TEST(CarFixTotals, FeesWithSeparatorsAndTheLimit)
{
    auto l = [](const char* id, const char* name, const char* fee) { return CarFixDb::line(1, name, fee, id); };
    // The fee is 1200 + 30.5 = 1230.5: the 99 of the line without an id and the 7 of the line
    // without a name stay out, while the item count is still 3.
    auto t = repair::RecalcTotals({l("FW1", "换机油", "1,200.00"), l("FW2", "洗车", "30.5"), l("", "未选", "99"),
                                   l("FW3", "", "7")});
    ASSERT_TRUE(t);
    EXPECT_DOUBLE_EQ(t->fee, 1230.5);
    EXPECT_EQ(t->items, 3);
    // Thirteen nines are accepted and fourteen refused. A fee that is not a number gives the same
    // empty result, so callers have to test it before reading the totals.
    EXPECT_FALSE(repair::RecalcTotals({l("FW1", "换机油", "99999999999999")}));
    EXPECT_TRUE(repair::RecalcTotals({l("FW1", "换机油", "9999999999999")}));
    EXPECT_FALSE(repair::RecalcTotals({l("FW1", "换机油", "abc")}));
}

} // namespace PRADOMI_TEST_FILE
