#pragma once
// The four GSP registers (warehouse temperature and humidity, staff training, equipment and
// facilities, non-conforming drugs) as data: each register's table, view, boxes with their limits,
// required box, first box, Enter order, always-hidden grid columns and picker, read by the one
// register window (tgspregister_f.h). The save of one record is built here from the typed values
// and run as one save; a new record's ListNo (largest over the whole table + 1, all units) is taken
// inside it under the numbering lock.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

class SaveBatch;

namespace clinic {

enum class GspKind {
    Text,     // a text box (limit: its column's length)
    Date,     // a date box; its default is the login date + defaultDays
    Time,     // a check time of day, stored with the record's date
    Number,   // a signed number kept in a float column; empty is written 0
    NumText,  // a signed number kept as text; empty is written "0"
    Store,    // the store code of the unit with its name panel (StorePos_Name)
    Goods,    // the goods number with its name panel (Material_Name)
    History,  // a text box with its recent-input list (".emd" after the column)
};

struct GspBox {
    const char* column;
    GspKind kind = GspKind::Text;
    const char* label = "";    // the window's label
    const char* caption = "";  // the grid caption (empty: the label)
    int limit = 0;
    int defaultDays = 0;       // dates: days after the login date
    const char* enterTo = "";  // the column whose box Enter goes to (empty: the next control)
    const char* required = ""; // the word of "<word>不能为空！" when the box must be filled
    bool trimmed = false;      // trimmed when a record is loaded
    bool zeroShownEmpty = false;  // a stored 0 is shown as an empty box
    const char* unit = "";     // the unit label after the box

    QString name() const { return QLatin1Char('e') + QLatin1String(column); }
    bool numeric() const { return kind == GspKind::Number || kind == GspKind::NumText; }
};

struct GspRegister {
    const char* formClass;
    const char* table;
    const char* view;
    const char* picker;      // the register picker of 修改 and 删除 (ValueListPickSpec's name)
    const char* firstBox;    // the column of the box a new or modified record starts in
    QList<GspBox> boxes;     // in screen order
    QStringList hidden;      // grid columns never shown
    QStringList firstHidden; // grid columns hidden until 显示所有列
    QList<std::pair<const char*, const char*>> gridOnly;  // view columns with their captions
    bool checkTimesFollowDate = false;  // the check times take the record date

    const GspBox* box(const QString& column) const;
    // The grid's statement: the view's design text and " and 1=1 ".
    QString gridSql() const;
};

// The four registers in menu order.
const QList<GspRegister>& GspRegisters();
// The register of the window class (nullptr when none).
const GspRegister* GspRegisterOf(const QString& formClass);

// The store's name in the unit, the goods item's name (empty when none or not a code).
QString GspStoreName(const QString& code, const QString& unit);
QString GspGoodsName(const QString& code);

// A typed number as stored: commas dropped, empty read as 0; false for text that is no number.
bool GspNumber(const QString& text, double& value);

// One record as the save takes it: by column, texts as typed, dates as QDate, check times as
// QDateTime.
struct GspRecord {
    QChar mode;          // 'A' new, 'E' modify, 'D' delete
    QString unit;        // the current company unit
    int listNo = 0;      // of the record modified or deleted
    QVariantMap values;  // by column
    QDate inputDate;     // the login business date (new records)
    QString inputMan;    // the operator's name (new records)
};

// The record's save: a new one numbered under the lock, an update or a delete of the unit's row.
SaveBatch GspSaveBatch(const GspRegister& reg, const GspRecord& record);
// Runs it as one save; a new record's number comes back in listNo. False after the failure was shown.
bool SaveGspRecord(const GspRegister& reg, const GspRecord& record, int* listNo = nullptr);

// The record of the unit as the window loads it (empty when none: another unit's or missing).
QVariantMap ReadGspRecord(const GspRegister& reg, int listNo, const QString& unit);

} // namespace clinic
