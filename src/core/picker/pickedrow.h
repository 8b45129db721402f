#pragma once
// The row a picker hands back, read by the picker's field names: picked.text("Client_ID"). A
// name the picker does not list reads as empty and is reported (core/missingname.h), so a wrong
// name fails a test instead of quietly filling a box with nothing. A row that was not chosen
// still knows its names: the names are checked on every road.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class PickedRow {
public:
    // Nothing chosen and no names known (a picker that never opened).
    PickedRow() = default;
    // fields: the picker's names, values: the chosen row's text of each (same order, trimmed as the
    // picker hands them back); raw: the row's values as read, where known. source names the picker
    // in reports.
    PickedRow(const QString& source, const QStringList& fields, const QStringList& values, bool accepted,
              const QVariantList& raw = {});

    bool accepted() const { return m_accepted; }
    bool isEmpty() const { return !m_accepted; }
    explicit operator bool() const { return m_accepted; }

    // The field's text, trimmed; empty when nothing was chosen.
    QString text(const QString& field) const;
    // The field as a number (0 when empty or not a number).
    double num(const QString& field) const;
    // The field as a date (invalid when empty or not a date).
    QDate date(const QString& field) const;
    // True when the picker lists the field (no report either way).
    bool has(const QString& field) const;
    const QStringList& fields() const { return m_fields; }

private:
    int indexOf(const QString& field) const;

    QString m_source;
    QStringList m_fields;
    QStringList m_values;
    QVariantList m_raw;
    bool m_accepted = false;
};
