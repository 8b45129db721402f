#pragma once
// A small sales book on the full-schema database for the report centre's sales, customer and
// staff reports: units "01" 本店 and "02" 分店, stores 1 一号库 and 2 二号库 of 本店, classes 西药
// (XY), 中药 (ZY) and 服务 (FW); goods "A001" and "0012" sold on commission beside "12" (whose
// stock must never count for "0012"), "G1" and the service "FW01"; May 2024 sales with audited and
// unaudited lines, a transfer, a return, a service line, freight, two sellers, two input operators
// at different hours, lines outside May, a March whose net quantity is zero and in June "G2", named,
// classed and sized as "G1". The expected rows
// of each report are written in the tests beside the cases.

#include <QString>
#include <QStringList>
#include <functional>

#include <gtest/gtest.h>

#include "printing/engine/report.h"
#include "reports/rptrun.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace salesfixture {

// Writes the book; empty when done, else the failing statement's error.
QString Build();

// A run of the named report over 本店 for May 2024 (dates shown), maker 张三, report date
// 2024-06-01, the Firebird dialect, goods word 商品 and seller word 业务员; no option shown unless
// adjust shows it. The pieces are built from the snapshot as adjusted (and SysPara as it stands).
reports::RptRun SalesRun(const QString& report, const std::function<void(reports::RptSnapshot&)>& adjust = {});

// The rows of a statement, each as its fields' trimmed texts joined by "|" (numbers as they read,
// dates as "YYYY-MM-DD"); "error" when the database refused it.
QStringList Rows(const reports::SqlPiece& statement, const QStringList& fields);
// The rows' values of the fields as Rows gives them.
QStringList Texts(const printing::TDataRows& rows, const QStringList& fields);

// The sales lines joined to the goods (b), class (c) and unit (e), as a plain statement reads them.
extern const QString kJoinedLines;

// A report beside the plain statement that groups the joined lines over the same run.
struct JoinedCase {
    const char* report;
    QStringList fields;
    std::function<reports::SqlPiece(const reports::RptRun&)> joined;
};

// The book written, ADMIN with every price right, no audit demanded, ViewSeller and ViewTraffic "N".
class SalesBook : public ::testing::Test {
protected:
    void SetUp() override;

    // The report's rows as the run reads them: its work-table batch run first when it has one.
    QStringList rowsOf(const reports::RptRun& run, const QStringList& fields);
    // The run dispatched with the preview caught: the report previewed (nullptr when none was).
    const printing::TReport* shown(reports::RptRun& run);
    // Each report's rows equal its plain statement's (neither empty) under the first options without
    // audit and under the second with NeedAudit "Y".
    void expectSameRowsAsJoined(const QList<JoinedCase>& cases, const std::function<void(reports::RptSnapshot&)>& plain,
                                const std::function<void(reports::RptSnapshot&)>& everything);
    // Whether an item prints on page 1 (false: moved off the page, or absent).
    static bool drawn(const printing::TReport& report, const QString& item);

    SchemaDatabase db;
    ScriptedMessages msgs;
    QStringList focused;  // what the runs put the focus on
};

} // namespace salesfixture
