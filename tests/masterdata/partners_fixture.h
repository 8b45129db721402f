#pragma once
// A full-schema database with unit "U1" (card prefix "VIP") current, a dated login, an operator
// and scripted message boxes: the ground of the customer and supplier editor tests.

#include <gtest/gtest.h>

#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

class PartnerTest : public ::testing::Test {
protected:
    explicit PartnerTest(const QString& edition = QStringLiteral("pradomi")) : db(edition) {}
    PartnerTest(const QString& edition, FirebirdServer* server) : db(edition, server) {}

    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        TDBVarUnit::CurComUnit_ID = QStringLiteral("U1");
        TDBVarUnit::LeaguerCard_Pre = QStringLiteral("VIP");
        TMVarsFormat::LogDate = QStringLiteral("2026-12-14");
        TMVarsFormat::SysDate = QStringLiteral("2026-12-14");
        CurOperator.Operator_Name = QStringLiteral("张三");
        ASSERT_TRUE(exec("insert into cComUnit (ComUnit_ID, ComUnit_Name, LeaguerCard_Pre) values ('U1', '总店', 'VIP')"));
        msgs.clear();
    }

    bool exec(const QString& sql) { return TMVarsSql::ExecSql(sql); }
    QString value(const QString& sql, const QVariantList& values = {})
    {
        QString v;
        TMVarsSql::GetSqlValue(sql, values, v);
        return v;
    }

    ScriptedMessages msgs;
    SchemaDatabase db;
};
