/*
 * Describes the four registers as plain data and turns one typed record into the statements that
 * store it. makeRegisters builds the descriptions once, GspRegisters hands out that single list,
 * and the other functions take an entry from it instead of knowing any register by name. On a
 * save, GspSaveBatch walks the register's boxes, boundValue converts what was typed by the box's
 * kind, and SaveGspRecord runs the finished batch. Writing goes to the register's table, but
 * loading goes through its view, which adds names such as the store's. A row is addressed by
 * ListNo together with the company unit.
 */
#include "clinic/gspregisters.h"

#include <QDateTime>

#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tmvars_sql.h"
#include "shared/launchers/openedwindow.h"

namespace clinic {

namespace {

using K = GspKind;

// The numbering lock of a register's ListNo: one sequence for the whole table.
const QString kGspLockUnit = QStringLiteral("*");
const char* const kCelsius = "。C";
const char* const kPercent = "％";

QList<GspRegister> makeRegisters()
{
    // These pairs are grid captions for columns that have no box, shared so that the registers
    // word them alike.
    const std::pair<const char*, const char*> listNo{"ListNo", "序号"};
    const std::pair<const char*, const char*> inputMan{"Input_Man", "录入人"};
    const std::pair<const char*, const char*> inputDate{"Input_Date", "录入日期"};
    const std::pair<const char*, const char*> unitId{"ComUnit_ID", "单位编号"};
    const std::pair<const char*, const char*> unitName{"ComUnit_Name", "单位名称"};
    // Six boxes for one half of the day. The labels of the temperature and humidity boxes are the
    // same in both halves, so the captions carry the morning or afternoon wording that tells the
    // grid columns apart.
    const auto measures = [](bool morning) {
        const char* const m[] = {"MRec_Time", "M_Temprt", "M_Humid", "MDo_Measure", "MDoed_Temprt", "MDoed_Humid"};
        const char* const a[] = {"ARec_Time", "A_Temprt", "A_Humid", "ADo_Measure", "ADoed_Temprt", "ADoed_Humid"};
        // Each box copies a pointer to a string literal, not to the local array, so the column
        // names stay valid after the lambda returns.
        const char* const* c = morning ? m : a;
        return QList<GspBox>{
            {.column = c[0], .kind = K::Time, .label = morning ? "上午检查时间" : "下午检查时间"},
            {.column = c[1], .kind = K::Number, .label = "检查温度", .caption = morning ? "上午温度" : "下午温度",
             .zeroShownEmpty = true, .unit = kCelsius},
            {.column = c[2], .kind = K::Number, .label = "检查湿度",
             .caption = morning ? "上午相对湿度%" : "下午相对湿度%", .zeroShownEmpty = true, .unit = kPercent},
            {.column = c[3], .label = "如超标采取措施", .caption = morning ? "养护措施(上午)" : "养护措施(下午)", .limit = 100},
            {.column = c[4], .kind = K::Number, .label = "采取措施后温度",
             .caption = morning ? "措施后温度(上午)" : "措施后温度(下午)", .zeroShownEmpty = true, .unit = kCelsius},
            {.column = c[5], .kind = K::Number, .label = "采取措施后湿度",
             .caption = morning ? "措施后湿度(上午)%" : "措施后湿度(下午)%", .zeroShownEmpty = true, .unit = kPercent},
        };
    };
    const GspBox remark{.column = "Remark", .label = "备注", .limit = 200};
    // The grid columns of a register whose view adds only the unit's name.
    const QStringList unitColumns{QStringLiteral("ComUnit_ID"), QStringLiteral("ComUnit_Name")};
    const QList<std::pair<const char*, const char*>> recordColumns{listNo, inputMan, inputDate, unitId, unitName};

    // The five texts are positional: form class, table, view, picker, first box. All are const
    // char*, so a swapped pair would still compile.
    GspRegister store{"TgStoreRec_F", "gStoreRec", "V_gStoreRec", "PickGspStoreRec", "StorePos_ID"};
    // Enter goes from the date to the store and on to the temperature; a box without enterTo
    // passes to the next control.
    store.boxes = {
        {.column = "Mark_Date", .kind = K::Date, .label = "登记日期", .enterTo = "StorePos_ID"},
        {.column = "StorePos_ID", .kind = K::Store, .label = "仓   库", .caption = "仓库编号", .limit = 8,
         .enterTo = "Need_Temprt", .required = "仓库编号", .zeroShownEmpty = true},
        {.column = "Need_Temprt", .kind = K::NumText, .label = "适应温度", .limit = 30, .zeroShownEmpty = true,
         .unit = kCelsius},
        {.column = "Need_Humid", .kind = K::NumText, .label = "适应湿度", .caption = "适应湿度%", .limit = 30,
         .zeroShownEmpty = true, .unit = kPercent},
    };
    // The order of appending is the screen order and also the column order of the save: 4 boxes
    // above, 6 for the morning, 6 for the afternoon and the remark make 17.
    store.boxes << measures(true) << measures(false) << remark;
    // The store code is hidden because the grid shows StorePos_Name from gridOnly in its place.
    store.hidden = {QStringLiteral("ComUnit_ID"), QStringLiteral("StorePos_ID"), QStringLiteral("ComUnit_Name")};
    store.gridOnly = {listNo, {"StorePos_Name", "仓库"}, inputMan, inputDate, unitId, unitName};
    // Only this register has Time boxes. boundValue passes their values on unchanged, so the
    // record date must already be in them when the batch is built.
    store.checkTimesFollowDate = true;

    GspRegister train{"TgTrainRec_F", "gTrainRec", "V_gTrainRec", "PickGspTrainRec", "Begin_Time"};
    train.boxes = {
        {.column = "Begin_Time", .kind = K::Date, .label = "培训开始时间", .caption = "培训开始日期"},
        {.column = "End_Time", .kind = K::Date, .label = "培训结束时间", .caption = "培训结束日期"},
        {.column = "Teach_Man", .label = "授课人", .limit = 30},
        {.column = "Join_Man", .label = "参加人员", .limit = 100, .trimmed = true},
        {.column = "Train_Content", .label = "培训内容", .limit = 200},
        {.column = "Check_Result", .label = "考核结果", .limit = 100},
        remark,
    };
    // The unit columns are hidden here and still captioned through recordColumns: hiding and
    // captioning are separate lists.
    train.hidden = unitColumns;
    train.gridOnly = recordColumns;

    GspRegister equipment{"TgEquipment_F", "gEquipment", "V_gEquipment", "PickGspEquipment", "Equipment_Name"};
    // Default dates count from the login date: 365 days before it for production, the day itself
    // for purchase, 20 days after it for first use.
    equipment.boxes = {
        {.column = "Equipment_Name", .label = "设备名称", .limit = 100, .required = "设备名称", .trimmed = true},
        {.column = "Pattern", .label = "规格型号", .limit = 30, .trimmed = true},
        {.column = "Factory_Name", .label = "生产厂家", .limit = 100},
        {.column = "Produce_Date", .kind = K::Date, .label = "生产日期", .defaultDays = -365, .enterTo = "Purchase_Rice"},
        {.column = "Purchase_Date", .kind = K::Date, .label = "购置日期", .enterTo = "Used_Date"},
        {.column = "Purchase_Rice", .kind = K::Number, .label = "购置价格", .unit = "元"},
        {.column = "Used_Date", .kind = K::Date, .label = "启用日期", .defaultDays = 20, .enterTo = "Use_Place"},
        {.column = "Use_Place", .label = "使用地点", .limit = 100},
        {.column = "Purpose", .label = "用途", .limit = 100},
        {.column = "Duty_Man", .label = "责任人", .limit = 20},
        remark,
    };
    equipment.hidden = unitColumns;
    equipment.gridOnly = recordColumns;

    GspRegister notQua{"TgNotQuaMedi_F", "gNotQuaMedi", "V_gNotQuaMedi", "PickGspNotQuaMedi", "Material_ID"};
    notQua.boxes = {
        {.column = "Material_ID", .kind = K::Goods, .label = "药品编号", .limit = 15, .required = "药品编号"},
        {.column = "Chk_Date", .kind = K::Date, .label = "检验时间", .caption = "检验日期"},
        {.column = "Chk_Man", .kind = K::History, .label = "检验人", .limit = 20},
        {.column = "Material_Num", .kind = K::Number, .label = "不合格数量", .zeroShownEmpty = true},
        {.column = "NotQua_Reason", .label = "不合格原因", .limit = 200},
        {.column = "Done_Mode", .label = "处理方式", .limit = 200},
        {.column = "Done_Instance", .label = "处理情况", .limit = 200},
        remark,
    };
    // The measuring unit's code is hidden for good and its name is shown, while the columns of
    // firstHidden can be brought back by the user.
    notQua.hidden = {QStringLiteral("ComUnit_ID"), QStringLiteral("Material_Unit"), QStringLiteral("ComUnit_Name")};
    notQua.gridOnly = {listNo, {"Material_Name", "药品名称"}, {"MaterialUnit_Name", "计量单位"}, {"Gen_Name", "通用名称"},
                       {"Authorize_No", "批准文号"}, inputMan, inputDate, {"Material_Pattern", "规格型号"},
                       {"Create_Date", "生产日期"}, unitId, unitName, {"Material_Unit", "计量单位编号"}};
    notQua.firstHidden = {QStringLiteral("Material_Pattern"), QStringLiteral("Create_Date")};

    return {store, train, equipment, notQua};
}

// Each table gives its own lock name, for example "gTrainRec" gives "GTRAINREC", so numbering one
// register does not wait for another.
QString lockKind(const GspRegister& reg) { return QString::fromLatin1(reg.table).toUpper(); }

// The value a box's text or date is written as.
QVariant boundValue(const GspBox& box, const QVariant& typed)
{
    // The kind alone decides the stored type. The limit and required word of a box are not looked
    // at here, so such checks belong before the batch is built.
    switch (box.kind) {
    // Empty text binds 0 and "1,200" binds 1200.
    case K::Number: {
        double v = 0;
        GspNumber(typed.toString(), v);
        return v;
    }
    // The column holds text, so the typed form is kept as it is, commas included; only an empty
    // box is replaced.
    case K::NumText: {
        const QString t = typed.toString().trimmed();
        return t.isEmpty() ? QStringLiteral("0") : t;
    }
    // "08" binds the integer 8. Text that is no integer gives an invalid QVariant, not 0, which
    // could be taken for a store code.
    case K::Store: {
        bool ok = false;
        const int code = typed.toString().trimmed().toInt(&ok);
        return ok ? QVariant(code) : QVariant();
    }
    case K::Date:
    case K::Time:
        return typed;
    // Texts are trimmed on every save; the box's trimmed flag concerns loading only.
    default:
        return typed.toString().trimmed();
    }
}

} // namespace

// Ignores case, since a column's spelling may differ between a result set and the description. The
// pointer leads into boxes and is valid only while that list is unchanged.
const GspBox* GspRegister::box(const QString& column) const
{
    for (const GspBox& b : boxes)
        if (column.compare(QLatin1String(b.column), Qt::CaseInsensitive) == 0)
            return &b;
    return nullptr;
}

// Ends in conditions that are true, so further " and ..." terms can be appended directly. No
// company unit is restricted here.
QString GspRegister::gridSql() const
{
    return QStringLiteral(" select * from ") + QLatin1String(view) + QStringLiteral(" where 1=1  and 1=1 ");
}

// Built on the first call and kept until the program ends, so references and pointers to its
// entries may be stored.
const QList<GspRegister>& GspRegisters()
{
    static const QList<GspRegister> registers = makeRegisters();
    return registers;
}

// Matches the class name exactly, case included, unlike the column search of GspRegister::box.
const GspRegister* GspRegisterOf(const QString& formClass)
{
    for (const GspRegister& r : GspRegisters())
        if (formClass == QLatin1String(r.formClass))
            return &r;
    return nullptr;
}

// Text that is no integer returns an empty name without a query. The unit is part of the condition
// because a store is looked up within its unit.
QString GspStoreName(const QString& code, const QString& unit)
{
    bool ok = false;
    const int id = code.trimmed().toInt(&ok);
    if (!ok)
        return {};
    QString name;
    TMVarsSql::GetSqlValue(QStringLiteral(" select StorePos_Name from aStorePos where StorePos_ID=? and ComUnit_ID=? "),
                           {id, unit}, name);
    return name;
}

QString GspGoodsName(const QString& code)
{
    if (code.trimmed().isEmpty())
        return {};
    QString name;
    TMVarsSql::GetSqlValue(QStringLiteral(" select Material_Name from aMaterial where Material_ID=? "), {code.trimmed()}, name);
    return name;
}

bool GspNumber(const QString& text, double& value)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty()) {
        value = 0;
        return true;
    }
    bool ok = false;
    value = t.toDouble(&ok);
    return ok;
}

SaveBatch GspSaveBatch(const GspRegister& reg, const GspRecord& record)
{
    const QString table = QLatin1String(reg.table);
    SaveBatch b;
    // A delete needs only the number and the unit, so it returns before the typed values are
    // touched.
    if (record.mode == QLatin1Char('D')) {
        b.add(QStringLiteral(" delete from ") + table + QStringLiteral(" where ListNo=? and ComUnit_ID=? "),
              {record.listNo, record.unit});
        return b;
    }
    QStringList columns;
    QVariantList values;
    // Names and values grow in step, and their order ties each placeholder to its column. Every
    // box is written, so a column absent from record.values is not left alone: a Number becomes 0
    // and a text becomes empty. The record must therefore be complete, also for an update.
    for (const GspBox& box : reg.boxes) {
        columns << QLatin1String(box.column);
        values << boundValue(box, record.values.value(QLatin1String(box.column)));
    }
    if (record.mode == QLatin1Char('A')) {
        // The lock must come before the number is read; otherwise two workstations could read the
        // same maximum and insert the same ListNo.
        b.add(core::Statement(QStringLiteral("NumberLock"), {lockKind(reg)}), {kGspLockUnit});
        // An empty table gives 0+1 = 1 and a largest number of 41 gives 42. Once the highest
        // record is deleted, its number is given out again.
        b.addNumber(core::Statement(QStringLiteral("ReadInSave"),
                                    {QStringLiteral("coalesce(max(ListNo),0)+1"), table}));
        // The four extra marks are for ComUnit_ID, ListNo, Input_Date and Input_Man. The
        // temperature register has 17 boxes, so 21 marks, and chopped(1) removes the last comma.
        const QString marks = QStringLiteral("?,").repeated(columns.size() + 4);
        b.add(QStringLiteral(" insert into ") + table + QStringLiteral("(ComUnit_ID,ListNo,") + columns.join(QLatin1Char(','))
                  + QStringLiteral(",Input_Date,Input_Man) values(") + marks.chopped(1) + QLatin1Char(')'),
              QVariantList{record.unit, SaveBatch::number()} + values + QVariantList{record.inputDate, record.inputMan});
    } else {
        // join puts "=?," between the columns and the text after it supplies the last "=?".
        // Input_Date and Input_Man are not set, so a modified record keeps who entered it and
        // when.
        b.add(QStringLiteral(" update ") + table + QStringLiteral(" set ") + columns.join(QStringLiteral("=?,"))
                  + QStringLiteral("=? where ListNo=? and ComUnit_ID=? "),
              values + QVariantList{record.listNo, record.unit});
    }
    return b;
}

bool SaveGspRecord(const GspRegister& reg, const GspRecord& record, int* listNo)
{
    QString no;
    if (!TMVarsSql::ExecSaveBatch(GspSaveBatch(reg, record), &no))
        return false;
    // Only a new record draws a number; after an update, a delete or a failure the caller's listNo
    // is unchanged.
    if (listNo && record.mode == QLatin1Char('A'))
        *listNo = no.trimmed().toInt();
    return true;
}

QVariantMap ReadGspRecord(const GspRegister& reg, int listNo, const QString& unit)
{
    return shared::ReadRecord(QStringLiteral(" select * from ") + QLatin1String(reg.view)
                                  + QStringLiteral(" where ListNo=? and ComUnit_ID=? "),
                              {listNo, unit});
}

} // namespace clinic
