#pragma once
// The checks of a purchasing paper's receive mode as one table, run on any paper window in receive
// mode whose row 1 is 阿莫西林 0.25g with 1 left to receive and whose row 2 has more than 1 left
// (batch, production date and valid-until shown, goods valid 24 months, business date 2026-12-14).
// Each case refuses (window open, cursor on the cell, nothing written) or goes on to the question.

#include <gtest/gtest.h>

#include <QList>
#include <QPushButton>
#include <QStringList>

#include "core/msghost.h"
#include "shared/docentry/tdocentryform.h"
#include "support/scriptedmessages.h"

struct ReceiveCheckCase {
    const char* what;
    QList<QStringList> rows;  // per row: this-time quantity, batch, production date, valid-until
    QList<int> answers;       // fixed boxes
    QList<int> box3;          // the expiry question
    const char* message;      // the last box shown ("*": an error box first)
    int boxes;                // boxes shown in all; -1: not counted
    const char* validAfter;   // row 1's valid-until after the checks
};

inline const QList<ReceiveCheckCase>& ReceiveCheckCases()
{
    static const QList<ReceiveCheckCase> cases{
        {"above remaining", {{"2", "B", "", "20281031"}}, {}, {}, "入库数量不能大于剩余数量！", -1, "20281031"},
        {"nothing entered", {{""}}, {}, {}, "请输入本次入库数量！", -1, ""},
        {"batch empty", {{"1", "", "", "20281031"}}, {}, {}, "批号不能为空！", -1, "20281031"},
        {"batch too long", {{"1", "1234567890123456", "", "20281031"}}, {}, {}, "批号超长，最长15位！", -1, "20281031"},
        {"valid of 7", {{"1", "B", "", "2028103"}}, {}, {},
         "第1行：有效期至必须6位或8位，4位年2位月，如：200506，或4位年2位月2位日，如：20050611\r\n 不输入日默认为1日，如：200506默认为20050601", -1,
         "2028103"},
        {"valid of 6 gets day 1", {{"1", "B", "", "202810"}}, {IDNO}, {}, "", -1, "20281001"},
        {"not a date", {{"1", "B", "", "20281340"}}, {}, {}, "第1行：有效期至的日期格式不正确，不是有效的日期范围", -1, "20281340"},
        {"valid empty asked", {{"1", "B", "", ""}}, {IDNO}, {}, "有效期没有录入，继续保存吗？", -1, ""},
        {"expiring, no", {{"1", "B", "", "20270101"}}, {}, {3}, "阿莫西林 0.25g将要过期或已过期，保存吗？", -1, "20270101"},
        // two questions, then the confirmation
        {"expiring, yes each", {{"1", "B", "", "20270101"}, {"1", "B", "", "20270101"}}, {IDNO}, {1, 1}, "", 3, "20270101"},
        // one question, then the confirmation
        {"expiring, all yes", {{"1", "B", "", "20270101"}, {"1", "B", "", "20270101"}}, {IDNO}, {2}, "", 2, "20270101"},
        {"production date fills valid", {{"1", "B", "20261101", ""}}, {IDYES, IDNO}, {}, "", -1, "20281031"},
        {"bad production date", {{"1", "B", "2026x", "20281031"}}, {}, {}, "*", -1, "20281031"},
    };
    return cases;
}

// Rows 1.. with this-time quantity, batch, production date and valid-until.
inline void EnterReceiveRows(shared::TDocEntryForm* w, const QList<QStringList>& rows)
{
    using shared::LineRole;
    for (int r = 0; r < rows.size(); ++r) {
        w->setCell(LineRole::ThisNum, r + 1, rows[r].value(0));
        w->setCell(LineRole::BatchNo, r + 1, rows[r].value(1));
        w->setCell(LineRole::CreateDate, r + 1, rows[r].value(2));
        w->setCell(LineRole::ValidDate, r + 1, rows[r].value(3));
    }
}

// Enters the case into the shown window, answers the boxes, saves and checks what followed.
inline void RunReceiveCheckCase(shared::TDocEntryForm* w, const ReceiveCheckCase& c, ScriptedMessages& msgs)
{
    EnterReceiveRows(w, c.rows);
    msgs.clear();
    for (int a : c.answers)
        msgs.answer(a);
    for (int a : c.box3)
        msgs.answerBox3(a);
    w->btnOK->click();
    EXPECT_TRUE(w->isVisible());
    const QString expected = QString::fromUtf8(c.message);
    if (expected == QLatin1String("*"))
        EXPECT_EQ(msgs.shown.value(0).kind, MsgKind::Error);
    else if (!expected.isEmpty())
        EXPECT_EQ(msgs.last(), expected);
    if (c.boxes >= 0)
        EXPECT_EQ(msgs.shown.size(), c.boxes);
    EXPECT_EQ(w->cell(shared::LineRole::ValidDate, 1), QString::fromUtf8(c.validAfter));
}
