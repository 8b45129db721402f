#pragma once
// A full-schema database with unit "U1" current (quotation prefix "BJ"), a login on 2026-12-14,
// operator 张三, customer category "01" with customer "0100001", business type "2", three goods
// "01010001" .. "01010003", with scripted message boxes.

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>

#include "core/companyinfor.h"
#include "core/gbk.h"
#include "core/setup.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tsyspara.h"
#include "presales/presalesdraft.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

// A file of the program folder (an ".emd" list) written as the program keeps them.
inline void WriteProgramFile(const QString& name, const QString& text)
{
    QFile f(Setup.AppPath + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(gbk::encode(text));
}

// The SQL Server statements a modified contract or reservation ends with, as batch text: its
// state from the sales-outs naming it and its delivered quantities (cond: its unit and number).
inline QString DeliveryStateText(const QString& table, const QString& doneCol, const QString& numCol, const QString& stateCol,
                                 const QString& cond)
{
    const QString set = "  update " + table + " set " + stateCol + "='%1' where 1=1" + cond;
    return "if not exists (select * from aOutMemo where 1=1 " + cond + ")" + set.arg('N') + " else if exists (select * from "
           + table + " where " + doneCol + "<" + numCol + cond + ")" + set.arg('G') + " else if exists (select * from " + table
           + " where " + doneCol + ">" + numCol + cond + ")" + set.arg('L') + " else" + set.arg('E') + " if (select sum("
           + doneCol + ") from " + table + " where 1=1 " + cond + ")=0" + set.arg('N').chopped(1) + "\n";
}

class PresalesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        TDBVarUnit::CurComUnit_ID = QStringLiteral("U1");
        TMVarsFormat::LogDate = QStringLiteral("2026-12-14");
        TMVarsFormat::LogDateValue = QDate(2026, 12, 14);
        TMVarsFormat::SysDate = QStringLiteral("2026-12-14");
        CurOperator.Operator_Name = QStringLiteral("张三");
        SysPara.GoodsTitle = QStringLiteral("商品");
        SysPara.OriginTitle = QStringLiteral("产地");
        SysPara.AgioTitle = QStringLiteral("折扣");
        CompanyInfor.PricePre = QStringLiteral("BJ");
        CompanyInfor.PriceFmt = QStringLiteral("YYMMDD001");
        ASSERT_EQ(sqlrows::write(db, {
            "insert into cComUnit (ComUnit_ID, ComUnit_Name, Price_Fmt) values ('U1', '总店', 'BJ;YYMMDD001')",
            "insert into aClient (ComUnit_ID, Client_ID, Client_Name, ClientType_ID) values ('U1', '0100001', '王五', '01')",
            "insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '药品')",
            "insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, MaterialTinyType_Name) values ('01', '-', '01', '西药')",
            "insert into cMaterialUnit (MaterialUnit_ID, MaterialUnit_Name) values ('01', '盒')",
            "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, "
            "Material_Pattern, Use_Flag, Retail_Price, M_Abbr) values ('01010001', '阿莫西林', '01', '-', '01', '01', '0.25g', 'Y', 10, 'AMXL')",
            "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, "
            "Material_Pattern, Use_Flag, Retail_Price, M_Abbr) values ('01010002', '布洛芬', '01', '-', '01', '01', '0.3g', 'Y', 8, 'BLF')",
            "insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, Material_Unit, "
            "Material_Pattern, Use_Flag, Retail_Price, M_Abbr) values ('01010003', '维生素C', '01', '-', '01', '01', '0.1g', 'Y', 3, 'WSSC')",
        }), QString());
        msgs.clear();
    }

    // A new quotation of n lines on the three goods in turn: quantity i, retail price 10, discount
    // 0.9, unit price 9.
    presales::PresalesDraft quotation(int n, const QString& remark = QStringLiteral("说明"))
    {
        presales::PresalesDraft d;
        d.unit = QStringLiteral("U1");
        d.date = QDate(2026, 12, 14);
        d.number = QStringLiteral("BJ261214001");
        d.clientTypeId = QStringLiteral("01");
        d.clientId2 = QStringLiteral("0100001");
        d.bizTypeId = QStringLiteral("2");
        d.dutyName = QStringLiteral("李四");
        d.remark = remark;
        d.inputMan = QStringLiteral("张三");
        d.inputDate = QDate(2026, 12, 14);
        const char* names[] = {"阿莫西林", "布洛芬", "维生素C"};
        double sum = 0, num = 0;
        for (int i = 1; i <= n; ++i) {
            presales::DocLine& l = d.row(i);
            l.set(presales::LineRole::GoodsId, QStringLiteral("0101000%1").arg((i - 1) % 3 + 1));
            l.set(presales::LineRole::GoodsName, QString::fromUtf8(names[(i - 1) % 3]));
            l.setNum(presales::LineRole::Num, i);
            l.set(presales::LineRole::RefPrice, QStringLiteral("10.00"));
            l.set(presales::LineRole::Agio, QStringLiteral("0.9"));
            l.set(presales::LineRole::UnitPrice, QStringLiteral("9.00"));
            sum += i * 9.0;
            num += i;
        }
        d.sumAmt = QString::number(sum, 'f', 2);
        d.numSum = QString::number(num);
        return d;
    }

    // The quotation as a modification reopens it, without lines (a test adds them keyed by List_No):
    // a later date, business type "1", another remark, by another operator.
    presales::PresalesDraft reopened(const QString& no)
    {
        presales::PresalesDraft d = quotation(0, QStringLiteral("改过"));
        d.mode = QLatin1Char('E');
        d.number = no;
        d.date = d.inputDate = QDate(2026, 12, 15);
        d.bizTypeId = QStringLiteral("1");
        d.inputMan = QStringLiteral("王二");
        return d;
    }

    QString text(const QString& sql) { return sqlrows::text(db, sql); }
    QStringList texts(const QString& sql) { return sqlrows::texts(db, sql); }

    ScriptedMessages msgs;
    SchemaDatabase db;
};
