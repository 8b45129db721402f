#pragma once
// The start every inventory test shares: the fixture's rows written into the schema database and
// a session of unit "01" whose goods word is "商品" (parameters otherwise at their defaults).

#include <gtest/gtest.h>

#include <QStringList>

#include "core/tdbvar_unit.h"
#include "core/tsyspara.h"
#include "support/schemadatabase.h"
#include "support/sqlrows.h"

inline void StartInventorySession(const SchemaDatabase& db, const QStringList& rows)
{
    ASSERT_TRUE(db.ok()) << qPrintable(db.error());
    ASSERT_EQ(sqlrows::write(db, rows), QString());
    SysPara = TSysPara();
    SysPara.GoodsTitle = QStringLiteral("商品");
    TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
}
