#pragma once
// A pharmacy for the drug care document: unit "01" with stores 1 … 5 (unit "02" has a store 1 too),
// goods of three kinds and stock-in lots that exercise the list's rules. Store 1 lists, by goods
// and batch: C0000001 PH1 13 (two lots, appearance blank), C0000002 PH6 2 (IsODC blank), W0000001
// PH3 5 (appearance "良好", not audited); it also holds an empty-batch lot, a used-up batch, a
// service item and a batch whose two appearances cancel out. Store 2: C0000001 PH7 8 and
// C0000002 PH4 7. Store 3: only a batch whose stock is 0 ("没有库存记录"). Store 5: only lots
// without batch ("没有库存！"). Stock-in RK0007 (store 2) received 12 of C0000001 PH7 and 3 of
// C0000002 without batch; RK0009 (store 4) is a purchase return.

#include <QStringList>

#include "clinic_fixture.h"
#include "core/tsyspara.h"

class MediCareDb : public ClinicDb {
protected:
    void SetUp() override
    {
        ClinicDb::SetUp();
        if (HasFatalFailure())
            return;
        SysPara.GoodsTitle = QStringLiteral("药品");
        SysPara.Need_InAudit = QStringLiteral("N");
        ASSERT_EQ(write(fixtureRows()), QString());
    }

    static QString lot(int listNo, const char* doc, const char* goods, int store, const char* batch, const char* face,
                       double in, double out, const char* unit = "01", const char* audit = "V", int billType = 1)
    {
        return QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, Material_ID, StorePos_ID, "
                              "Batch_No, Valid_Date, Face_Quali, In_Num, Out_Num, Audit_State, iBillType_ID, In_Date) values "
                              "('%1', %2, '%3', %2, '%4', %5, '%6', '2027-06-30', '%7', %8, %9, '%10', %11, '2026-12-01')")
            .arg(QString::fromLatin1(unit))
            .arg(listNo)
            .arg(QString::fromLatin1(doc), QString::fromLatin1(goods))
            .arg(store)
            .arg(QString::fromLatin1(batch), QString::fromUtf8(face))
            .arg(in)
            .arg(out)
            .arg(QString::fromLatin1(audit))
            .arg(billType);
    }

    static QStringList fixtureRows()
    {
        QStringList s;
        for (int st = 1; st <= 5; ++st)
            s << QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', %1, '%1号药库')").arg(st);
        s << QStringLiteral("insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('02', 1, '分店药库')")
          << QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('01', '中药')")
          << QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('02', '西药')")
          << QStringLiteral("insert into cMediKind (MediKind_ID, MediKind_Name) values ('91', '中药饮片')")
          << QStringLiteral("insert into cMediKind (MediKind_ID, MediKind_Name) values ('92', '针剂')")
          << QStringLiteral("insert into cMateKind (MateKind_ID, MateKind_Name) values ('91', '草药')")
          << QStringLiteral("insert into cSelfDefKind (SelfDefKind_ID, SelfDefKind_Name) values ('91', '常用')")
          << QStringLiteral("update aMaterial set Material_BigType='01', Gen_Name='甘草片', IsODC='Y', MediKind_Name='中药饮片', "
                            "MateKind_Name='草药', SelfDefKind_Name='常用', Create_Addr='甘肃' where Material_ID='C0000001'")
          << QStringLiteral("update aMaterial set Material_BigType='01', IsODC=null where Material_ID='C0000002'")
          << QStringLiteral("update aMaterial set Material_BigType='02', IsODC='N', MediKind_Name='针剂' where Material_ID='W0000001'")
          << lot(1, "RK0001", "C0000001", 1, "PH1", "", 10, 2) << lot(2, "RK0001", "C0000001", 1, "PH1", "", 5, 0)
          << lot(3, "RK0002", "C0000001", 1, "PH2", "破损", 4, 4) << lot(4, "RK0002", "C0000002", 1, "", "", 9, 0)
          << lot(5, "RK0002", "W0000001", 1, "PH3", "良好", 6, 1, "01", "I")
          << lot(6, "RK0002", "FW000009", 1, "PH9", "", 3, 0) << lot(7, "RK0002", "C0000002", 1, "PH6", "", 2, 0)
          << lot(8, "RK0003", "W0000001", 1, "PH5", "甲", 5, 0) << lot(9, "RK0003", "W0000001", 1, "PH5", "乙", 0, 5)
          << lot(10, "RK0004", "C0000002", 2, "PH4", "", 7, 0) << lot(11, "RK0004", "C0000002", 2, "PH8", "", 1, 1)
          << lot(12, "RK0005", "W0000001", 3, "PH5", "甲", 5, 0) << lot(13, "RK0005", "W0000001", 3, "PH5", "乙", 0, 5)
          << lot(14, "RK0006", "C0000001", 5, "", "", 8, 0)
          << lot(1, "RK0001", "C0000001", 1, "PH1", "", 100, 0, "02")
          << lot(15, "RK0009", "C0000001", 4, "PH1", "", 1, 0, "01", "V", 2)
          << lot(16, "RK0007", "C0000001", 2, "PH7", "", 12, 4) << lot(17, "RK0007", "C0000002", 2, "", "", 3, 0);
        return s;
    }
};
