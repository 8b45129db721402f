#pragma once
// A case record as plain data: the header, the eleven history and examination texts and the three
// line lists (Chinese-medicine, Western-medicine and fee lines) as the case record window shows
// them. The window (or a test) fills it; the arithmetic (recipecalc.h) and the save
// (recrecipesave.h) take it. Texts are as typed; numbers are checked where they are used.

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

namespace clinic {

// The eleven texts of a case record, also the body of a case template (gRecModal). Fields carry
// their column names.
struct RecTexts {
    QString Main_Info;   // 主诉
    QString Now_His;     // 现病史
    QString Old_His;     // 既往史
    QString Drug_His;    // 药物过敏史
    QString Person_His;  // 个人史
    QString Wed_His;     // 婚育史
    QString Month_His;   // 月经史
    QString Family_His;  // 家庭史
    QString Body_Chk;    // 体格检查
    QString Assis_Chk;   // 辅助检查
    QString Cure_View;   // 治疗意见

    static constexpr int kCount = 11;
    // The column names in the template procedure's order (主诉, 现病史, 既往史, 药物过敏史, ...).
    static const QStringList& columns();
    // The text of column i of columns() (0 <= i < kCount).
    QString& at(int i);
    const QString& at(int i) const;

    bool operator==(const RecTexts&) const = default;
};

// One row of the Chinese-medicine grid StringGrid1 (columns 1..12).
struct RecCnLine {
    int row = 0;                // grid row, 1 = first line (saved as RowNo)
    QString List_No;            // 1 序号 (hidden): the stored line number, empty for a new line
    QString ScanNo;             // 2 条码号 / 自设编号
    QString Material_ID;        // 3 goods number
    QString Material_Name;      // 4 goods name
    QString Unit_Num;           // 5 单剂量: quantity per dose
    QString Do_Num;             // 6 总剂量 = per dose x doses
    QString Usage;              // 7 用法/用量
    QString Unit_Price;         // 8 单价
    QString Amount;             // 9 金额 = total x price
    QString Remark;             // 10 备注
    QString Material_Pattern;   // 11 规格型号
    QString MaterialUnit_Name;  // 12 单位

    // A line the totals count: a name was entered.
    bool named() const { return !Material_Name.trimmed().isEmpty(); }
    // A line the save writes: goods number and name both entered.
    bool saved() const { return named() && !Material_ID.trimmed().isEmpty(); }
    bool stored() const { return !List_No.trimmed().isEmpty(); }
};

// One row of the Western-medicine grid StringGrid2 (columns 1..13).
struct RecWestLine {
    int row = 0;                // grid row (saved as RowNo)
    QString List_No;            // 1 序号 (hidden)
    QString ScanNo;             // 2
    QString Material_ID;        // 3
    QString Material_Name;      // 4
    QString Sum_Num;            // 5 总剂量: the total quantity
    QString Do_Num;             // 6 单剂量: the single dose (text)
    QString DoNum_Unit;         // 7 单剂量单位
    QString Usage;              // 8 用法(用量)
    QString Unit_Price;         // 9 单价
    QString Amount;             // 10 金额 = total x price
    QString Remark;             // 11 备注
    QString Material_Pattern;   // 12 规格型号
    QString MaterialUnit_Name;  // 13 单位

    bool named() const { return !Material_Name.trimmed().isEmpty(); }
    bool saved() const { return named() && !Material_ID.trimmed().isEmpty(); }
    bool stored() const { return !List_No.trimmed().isEmpty(); }
};

// One row of the fee grid StringGrid3 (columns 1..6). Rows 1 to 3 are the fixed fee rows.
struct RecFeeLine {
    int row = 0;            // grid row (saved as RowNo)
    QString List_No;        // 1 序号 (hidden)
    QString ScanNo;         // 2
    QString Material_ID;    // 3 费用编号
    QString Material_Name;  // 4 费用名称
    QString Fee_Amt;        // 5 金额
    QString Remark;         // 6 备注

    bool named() const { return !Material_Name.trimmed().isEmpty(); }
    bool saved() const { return named() && !Material_ID.trimmed().isEmpty(); }
    bool stored() const { return !List_No.trimmed().isEmpty(); }
};

struct RecRecipeDraft {
    // 'A' new record, 'E' modify a saved one, '0' idle or browse.
    QChar mode = QLatin1Char('A');

    // Header (gRecHis columns).
    QString ComUnit_ID;      // empty: the current unit
    QString RecMedi_No;      // 病历号: the placeholder (new) or the saved number
    QDate See_Date;          // 就诊日期
    QTime See_Time;          // the clock time of the save (null: now)
    QString IsFirst;         // 初/复诊
    QString Client_Name;     // 姓名
    QString Client_Abbr;     // 姓名简码
    QString Sex;             // 性别
    QString Age;             // 年龄
    QString Folk_Name;       // 民族
    QString Wed_State;       // 婚姻状况
    QString Metier_ID;       // 职业 code
    QString EduDegree_ID;    // 学历 code
    QString Work_Unit;       // 工作单位
    QString Tel;             // 电话
    QString Post_Addr;       // 住址
    QString PostNo;          // 邮编
    QString CertifiType_ID;  // 证件类型 code, as typed (saved as a number)
    QString IDcard;          // 证件号
    RecTexts texts;          // the eleven texts
    QString Doctor_Name;     // 医师
    QString Leaguer_Card;    // 会员卡号
    QString Client_ID;       // read by the loader; the save resolves the patient itself

    // Prescription tabs.
    QString Recipe_No;   // 处方编号 (Chinese): "ZC" + number
    QString wRecipe_No;  // 处方编号 (Western): "XC" + number
    QString Fee_No;      // 费用单号: "FY" + number
    QString Ji_Num;      // 剂(服)数
    QString Init_Diag;   // 初步诊断 (Chinese)
    QString DocSaid;     // 医嘱 (Chinese)
    QString wInit_Diag;  // 初步诊断 (Western)
    QString wDocSaid;    // 医嘱 (Western)

    // Totals as shown (recipecalc.h fills them).
    QString SumDo_Amt1;   // 总金额 (Chinese)
    QString SumDo_Num1;   // 总剂量合计 (Chinese)
    QString Sum_Num2;     // 总剂量合计 (Western)
    QString SumDo_Amt2;   // 总金额 (Western)
    QString SumFee_Amt3;  // 费用合计

    // Who saves and when (empty: the logged-in operator, the real date at login).
    QString Input_Man;
    QDateTime Input_Date;

    QList<RecCnLine> cn;
    QList<RecWestLine> west;
    QList<RecFeeLine> fee;
};

} // namespace clinic
