#pragma once
// A small GSP book on the full-schema database: units "01" 本店 and "02" 分店; class 西药 (XY) with
// middle class 片剂 (P1) and small class 素片 (S1), the service class 服务 (FW); goods G1 阿莫西林
// (XY/P1/S1, dosage form 胶囊), G2 维生素 (XY, no middle class) and FW1 代煎 (FW); supplier SP1
// 华东医药 (seller 钱八) in both units. May 2024 stock-in and sales-out lines, audited and not,
// with returns, the other unit's lines and lines outside May, as listed in gspfixture.cpp.

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/hooks/reports.h"
#include "reports/rptpieces.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace gspfixture {

// Writes the book; empty when done, else the failing statement.
QString Build();

// The request of a kind over 本店 for May 2024: maker 张三, report date 2024-06-01, acceptance
// person 孙验, title 药品购进验收记录, certificate 零头, paper "A3".
hooks::reports::GspRecordRequest Request(const QString& kind);

// The book written; ADMIN; the current unit 本店; goods word 药品; every GSP parameter "N".
class GspBook : public ::testing::Test {
protected:
    void SetUp() override;

    SchemaDatabase db;
    ScriptedMessages msgs;
};

} // namespace gspfixture
