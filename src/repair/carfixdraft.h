#pragma once
// A repair order as plain data: what the repair-order window shows and the checks and the save
// read. Header fields carry their bCarFix column names; texts are as typed (the checks normalise
// the mileage, the repair mode and the fees). The window fills it, checks and saver take it.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

namespace repair {

// The accessory check boxes CheckBox1..CheckBox34 (大灯 .. 右后商标).
constexpr int kCheckItemCount = 34;

// One grid row of the service lines (columns 1..8).
struct CarFixLine {
    int row = 0;             // grid row, 1 = first line (the line's RowNo on SQL Server)
    QString Material_ID;     // 1 项目编号 (hidden): the 'FW' service item
    QString Material_Name;   // 2 维修项目: the item's name
    QString Work_Item;       // 3 施工内容
    QString Fix_Man;         // 4 维修人
    QString Work_Fee;        // 5 维修费/工时费, as typed ("1,200.00")
    QString KeepFix_Period;  // 6 保修期
    QString Remark;          // 7 备注
    QString IsConSign;       // 8 是否委托施工: "Y" or empty

    // A line the save writes: a name was entered.
    bool named() const { return !Material_Name.trimmed().isEmpty(); }
};

struct CarFixDraft {
    // The window's state: 'A' new, 'E' modify, '0' idle, any other letter browse.
    QChar EditMode = QLatin1Char('0');
    bool Reopened = false;       // opened by the reopener (the window closes after a save)
    QString OrigFix_ID;          // Fix_ID of the loaded order
    QString OrigSendCar_Man;     // customer name of the loaded order as shown
    QString CurStateWord;        // eCurState of a loaded order: "报修", "已领料", "已结算"

    QString ComUnit_ID;          // empty: the current unit
    QString Fix_No;              // the preview (new) or the loaded number
    QString FixYear_No;
    QString Client_IDF;          // customer ID (filled by the save's customer resolution)
    QString SendCar_Man;         // 客户
    QString FixMode_ID;          // 维修方式 code, as typed ("" is saved 0)
    QString FixMode_Name;
    QString ClientType_ID;       // 客户类别
    QString ClientType_Name;
    QString CarCom_Name;         // 所在单位
    QString CarCom_Abbr;         // 简码
    QString Car_Type;
    QString Car_No;
    QString Tel;                 // 联系电话
    QString Mobile;              // 手机
    QString Car_Color;
    QString Post_Addr;
    QString GetCar_Man;          // 联系人
    QDate GetCar_Date;           // 取车日期
    QDate UpCar_Date;            // 报修日期
    QDate GoCar_Date;            // 进厂日期
    QDate Return_Date;           // 回厂日期
    QString Recept_Man;          // 接待员
    QString Check_Man;           // 检验员
    QString Send_Man;            // 车间派工
    QString Work_Man;            // 施工人员
    QString Car_KM;              // 行驶里程, as typed ("" is saved 0)
    QString Engine_No;
    QString VIN_No;
    QString Live_Oil;            // 存油
    QString Remark;              // 说明
    QString InnerFace;           // 内外观
    bool IsCareWarn = false;     // 保养预警
    std::array<bool, kCheckItemCount> CheckItems{};  // CheckBox1 first

    // Who saves and when (empty: the logged-in operator, the business and real dates at login).
    QString Input_Man;
    QDate LogDate;               // the business date (TMVars.LogDateValue)
    QDateTime Input_Date;        // creation time of a new order

    QList<CarFixLine> Lines;

    // FollowSlave: one "1"/"0" per check box, CheckBox1 first, always 34 characters.
    QString GetCheckItems() const;
    // Box n is ticked when the string has n characters and character n is "1"; boxes beyond a
    // shorter string keep their state.
    void SetCheckItems(const QString& flags);
};

} // namespace repair
