#pragma once
// The conditions of a query window, kept apart from its widgets: each condition is SQL text with
// "?" placeholders and the values bound to them, and the same condition in words for the list the
// user sees (index for index). Nothing typed is ever pasted into the SQL text.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace shared {

// A piece of SQL with the values of its placeholders, in order.
struct SqlTerm {
    QString sql;
    QVariantList values;

    bool isEmpty() const { return sql.isEmpty(); }
    SqlTerm& operator+=(const SqlTerm& other)
    {
        sql += other.sql;
        values += other.values;
        return *this;
    }
    bool operator==(const SqlTerm& other) const { return sql == other.sql && values == other.values; }
};

// Field kinds (a field's Tag), each with its value editor.
enum class FieldKind { Text = 0, Code = 1, Date = 2, Number = 3, Real = 4 };

// How a member builds its conditions beyond the common steps.
enum class QueryVariant {
    NoDateRange,          // no date range, no car plate
    DateRange,            // the member's date column
    DateRangeFirstOrTight,// date range; a first or-condition shows "  并且(" (two blanks, no blank before "(")
    EndDatePlusOne,       // the day after the end date is the upper bound in the SQL
    NumbersUnquoted,      // numbers from eInt/eFloat compared as bare numbers
    DisabledGoodsHidden,  // no date range; the "已禁用的商品不显示" tick adds " and Use_Flag='Y' "
    OrMergeInWords,       // the or-merge of TaHoldQry_F / TRecRecipeQry_F
    DateRangeCarPlate,    // date range and the car-plate box
    CarPlate,             // no date range; the car-plate box, read with or without a chosen field
};

// One condition: SQL (with placeholders) and values, and its words.
struct QueryCondition {
    SqlTerm term;
    QString words;
};

// What the condition panel holds when "增加条件" or "查询&Q" is pressed.
struct ConditionInput {
    // Date range (members with one): tick, column, the caption of cbDate (date word + " 从") and
    // of lEndDate ("到"), and the two dates.
    bool dateTicked = false;
    QString dateField;
    QString dateCaption;
    QString endCaption = QStringLiteral("到");
    QDate beginDate;
    QDate endDate;

    // The chosen field (empty: none), its caption and kind (the visible editor), and the texts of
    // eCondition, of the value editor (for a code field the picked name) and of eRelation.
    QString fieldName;
    QString caption;
    FieldKind kind = FieldKind::Text;
    bool editorVisible = true;
    QString condition;
    QString value;
    QString relation = QStringLiteral("并且");

    // Car plate (DateRangeCarPlate): shown and its text.
    bool carPlateVisible = false;
    QString carPlate;
    // "已禁用的商品不显示" (DisabledGoodsHidden): ticked, and the box's caption (the goods word in it).
    bool disabledGoodsTicked = false;
    QString disabledGoodsCaption = QStringLiteral("已禁用的商品不显示");
};

class QueryConditions {
public:
    // firebird: the dialect of the active back-end (trim function, case-insensitive text).
    explicit QueryConditions(QueryVariant variant = QueryVariant::NoDateRange, bool firebird = true);

    void setVariant(QueryVariant variant) { m_variant = variant; }
    QueryVariant variant() const { return m_variant; }
    void setFirebird(bool firebird) { m_firebird = firebird; }

    // Adds what the input describes. valueWritten: the value the number editor must show after
    // the call ("0" for an empty number), else left alone. Returns true when the list changed.
    bool AddCondition(const ConditionInput& input, QString* valueWritten = nullptr);

    // "撤销条件&Z", "删除所选条件", "清空所有条件".
    void RemoveLast();
    void RemoveAt(int index);
    void Clear();

    int count() const { return int(m_list.size()); }
    bool isEmpty() const { return m_list.isEmpty(); }
    const QueryCondition& at(int index) const { return m_list[index]; }
    QStringList words() const;
    // Every condition in order, as they follow the base SQL.
    SqlTerm sql() const;
    // Horizontal scroll width the shown list asks for after an or-merge (6 × its words' length).
    int scrollWidth() const { return m_scrollWidth; }

    // Pieces, also used by the windows: the placeholder of a text value (so that a bound LIKE
    // pattern is never held to the column's length) and a date as the program writes it.
    static QString TextParam(const QString& value);
    static QString DateText(const QDate& date);

private:
    bool hasWords(const QString& words) const;
    bool hasTerm(const SqlTerm& term) const;
    bool addCarPlate(const ConditionInput& in);
    void append(const SqlTerm& term, const QString& words);

    QList<QueryCondition> m_list;
    QueryVariant m_variant;
    bool m_firebird;
    int m_scrollWidth = 0;
};

} // namespace shared
