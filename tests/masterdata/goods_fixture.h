#pragma once
// A full-schema database with the goods editor's code tables filled: big category YP with small
// categories 01 and 02 (and middle 03 for the four-level cases), units 01 "支" and 02 "盒", kinds,
// and scripted message boxes.

#include <gtest/gtest.h>

#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

class GoodsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        ASSERT_TRUE(operatorWith(QStringLiteral("ADMIN")));
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.OriginTitle = QStringLiteral("产 地");
        SysPara.FourDir = QStringLiteral("N");
        TMVarsFormat::SysDate = QStringLiteral("2026-12-14");
        write({"insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('YP', '药品')",
               "insert into cMidType (MaterialBigType_ID, MidType_ID, MidType_Name) values ('YP', '03', '西药')",
               "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
               "values ('YP', '-', '01', '片剂')",
               "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) "
               "values ('YP', '-', '02', '针剂')",
               "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '支')",
               "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('02', '盒')"});
        msgs.clear();
    }

    // The operator with exactly these rights (ADMIN: all), the cached price rights included.
    static bool operatorWith(const QString& id, const QStringList& rights = {})
    {
        if (!SetTestOperator(id, rights))
            return false;
        const bool all = id == QLatin1String("ADMIN");
        CurOperator.Power_P1 = all || rights.contains("P1");
        CurOperator.Power_P2 = all || rights.contains("P2");
        CurOperator.Power_P3 = all || rights.contains("P3");
        CurOperator.Power_P4 = all || rights.contains("P4");
        return true;
    }

    void write(const QStringList& statements)
    {
        const QString error = sqlrows::write(db, statements);
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    }

    // A goods row of category big/small with the given ID.
    void goods(const QString& id, const QString& big = QStringLiteral("YP"), const QString& small = QStringLiteral("01"),
               const QString& mid = QStringLiteral("-"))
    {
        write({QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, "
                              "Material_TinyType, Use_Flag) values ('%1', '%1', '%2', '%3', '%4', 'Y')")
                   .arg(id, big, mid, small)});
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
};
