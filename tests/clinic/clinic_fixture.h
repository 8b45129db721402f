#pragma once
// A clinic database (pradomi) for the case-record logic: unit "01", the operator and dates as at
// login (business date 2026-12-12), Chinese and Western goods, the fixed fee items and a service
// item, and a complete new record to vary.

#include <QDate>
#include <gtest/gtest.h>

#include "clinic/recipecalc.h"
#include "clinic/recrecipedraft.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

class ClinicDb : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        TDBVarUnit::DocSaved = false;
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        CurOperator.Operator_Name = QStringLiteral("医生甲");
        TMVarsFormat::SysDate = QStringLiteral("2026-12-12");
        TMVarsFormat::LogDate = QStringLiteral("2026-12-12");
        TMVarsFormat::LogDateValue = QDate(2026, 12, 12);
        TMVarsFormat::NumFmt = QStringLiteral("0.##");
        TMVarsFormat::AmtFmtPlain = QStringLiteral("#####0.00");
        ASSERT_EQ(write({"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')",
                         "insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('02', '分店')",
                         "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '克')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_Pattern, Retail_Price, "
                         "Def_Num, Bar_No, Use_Flag) values ('C0000001', '甘草', '01', '片', 0.5, 10, '690001', 'Y')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_Pattern, Retail_Price, "
                         "Def_Num, Use_Flag) values ('C0000002', '当归', '01', '片', 1.2, 0, 'Y')",
                         "insert into aMaterial (Material_ID, Material_Name, Material_Unit, Material_Pattern, Retail_Price, "
                         "Use_Flag) values ('W0000001', '注射液', '01', '10mg/2ml', 12.5, 'Y')",
                         // The fixed fee items are seeded; the registration fee is priced here.
                         "update aMaterial set Retail_Price = 5 where Material_ID = 'FW000000'",
                         "insert into aMaterial (Material_ID, Material_Name, Retail_Price, Use_Flag) "
                         "values ('FW000009', '针灸', 30, 'Y')"}),
                  QString());
    }

    QString write(const QStringList& statements) { return sqlrows::write(db, statements); }
    QString one(const QString& sql) { return sqlrows::text(db, sql); }
    QStringList column(const QString& sql) { return sqlrows::texts(db, sql); }
    int count(const QString& table) { return one(QStringLiteral("select count(*) from ") + table).toInt(); }

public:
    static clinic::RecipeCalcOptions calcOptions()
    {
        clinic::RecipeCalcOptions o;
        o.regFeePrice = [] { return QStringLiteral("5"); };
        return o;
    }

    // A new visit of 张三 on 2026-12-10: two Chinese lines (7 doses of 10 and 3), one Western line
    // in grid row 2, the fixed fee rows and a service item; totals computed.
    static clinic::RecRecipeDraft draft(const QString& name = QStringLiteral("张三"))
    {
        using namespace clinic;
        RecRecipeDraft d;
        d.mode = QLatin1Char('A');
        d.RecMedi_No = QStringLiteral("20261212");
        d.See_Date = QDate(2026, 12, 10);
        d.See_Time = QTime(9, 30, 0);
        d.IsFirst = QStringLiteral("初诊");
        d.Client_Name = name;
        d.Client_Abbr = QStringLiteral("ZS");
        d.Sex = QStringLiteral("男");
        d.Age = QStringLiteral("40");
        d.Folk_Name = QStringLiteral("汉族");
        d.Wed_State = QStringLiteral("已婚");
        d.Tel = QStringLiteral("138");
        d.Post_Addr = QStringLiteral("城东路1号");
        d.CertifiType_ID = QStringLiteral("1");
        d.texts.Main_Info = QStringLiteral("咳嗽三天");
        d.texts.Drug_His = QStringLiteral("无");
        d.Doctor_Name = QStringLiteral("李医生");
        d.Ji_Num = QStringLiteral("7");
        d.Init_Diag = QStringLiteral("风寒");
        d.DocSaid = QStringLiteral("忌食辣");
        const auto cn = [](int row, const char* id, const char* name, const char* perDose, const char* price) {
            RecCnLine l;
            l.row = row;
            l.Material_ID = QString::fromUtf8(id);
            l.Material_Name = QString::fromUtf8(name);
            l.Unit_Num = QString::fromUtf8(perDose);
            l.Unit_Price = QString::fromUtf8(price);
            l.Usage = QStringLiteral("水煎服");
            return l;
        };
        d.cn = {cn(1, "C0000001", "甘草", "10", "0.5"), cn(2, "C0000002", "当归", "3", "1.2")};
        RecWestLine blank;
        blank.row = 1;
        RecWestLine w;
        w.row = 2;
        w.Material_ID = QStringLiteral("W0000001");
        w.Material_Name = QStringLiteral("注射液");
        w.Sum_Num = QStringLiteral("2");
        w.Do_Num = QStringLiteral("5");
        w.DoNum_Unit = QStringLiteral("ml");
        w.Usage = QStringLiteral("i.v.");
        w.Unit_Price = QStringLiteral("12.5");
        d.west = {blank, w};
        RecalcChineseTotals(d, calcOptions());
        RecalcWesternTotals(d, calcOptions());
        RecFeeLine s;
        s.row = 4;
        s.Material_ID = QStringLiteral("FW000009");
        s.Material_Name = QStringLiteral("针灸");
        s.Fee_Amt = QStringLiteral("30.00");
        d.fee.append(s);
        for (int i = 0; i < d.fee.size(); ++i)
            d.fee[i].row = i + 1;
        RecalcFeeTotal(d);
        return d;
    }

    ScriptedMessages msgs;
    SchemaDatabase db;
};
