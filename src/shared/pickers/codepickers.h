#pragma once
// Pickers of code dictionaries (payment methods, document kinds, units, colours, categories,
// stores, cities, partner categories, income and expense types, ...), the generic two-, three- and
// four-column pickers and PickCodeTable, which picks from a table named at run time. Each hands
// back the chosen row, read by field name (CodeResult.crFields holds it too: [0] the code, [1] the
// name).

#include <QString>
#include <QStringList>
#include <optional>

#include "shared/pickers/pickspec.h"

namespace shared {

PickSpec IdNamePickSpec(const QString& sql, const QString& keyField, const QString& nameField,
                        const QString& keyCaption, const QString& nameCaption, const QString& text);
PickSpec IdName3PickSpec(const QString& sql, const QStringList& fields, const QStringList& captions,
                         const QString& text);
// Four captioned columns, searching the first.
PickSpec By4ColsPickSpec(const QString& sql, const QString& text, const QStringList& captions,
                         const QStringList& fields);

PickedRow PickIdName(const QString& sql, const QString& keyField, const QString& nameField, const QString& keyCaption,
                const QString& nameCaption, const QString& text);
PickedRow PickIdName3(const QString& sql, const QString& field1, const QString& field2, const QString& field3,
                 const QString& caption1, const QString& caption2, const QString& caption3, const QString& text);
PickedRow PickBy4Cols(const QString& sql, const QString& keyField, const QString& text, const QStringList& captions,
                 const QStringList& fields);

// The family of code-table pickers, by their routine name ("PickAmtMode", ...): table part +
// condition + order part. Nothing for a name outside the family.
std::optional<PickSpec> CodePickSpec(const QString& picker, const QString& text, const QString& condition);
QStringList CodePickerNames();

PickSpec StorePickSpec(const PickEnv& env, const QString& condition);
PickSpec TinyTypePickSpec(const PickEnv& env, const QString& text, const QString& condition);
PickSpec CityPickSpec(const PickEnv& env, const QString& provinceId);
// What PickCodeTable opens for the table; nothing for a table outside its list.
std::optional<PickSpec> CodeTablePickSpec(const PickEnv& env, const QString& text, const QString& tableName);

PickedRow PickAmtMode(const QString& text, const QString& condition);
PickedRow PickBizType(const QString& text, const QString& condition);
PickedRow PickOutBillType(const QString& text, const QString& condition);
PickedRow PickInBillType(const QString& text, const QString& condition);
PickedRow PickTrafficMode(const QString& text, const QString& condition);
PickedRow PickCardType(const QString& text, const QString& condition);
PickedRow PickReagentType(const QString& text, const QString& condition);
PickedRow PickColor(const QString& text);
PickedRow PickMateKind(const QString& text, const QString& condition);
PickedRow PickSelfDefKind(const QString& text, const QString& condition);
PickedRow PickMediKind(const QString& text, const QString& condition);
PickedRow PickMateGroupName(const QString& text, const QString& condition);
PickedRow PickClientType(const QString& text, const QString& condition);
PickedRow PickCertifiType(const QString& text, const QString& condition);
PickedRow PickSupplyType(const QString& text, const QString& condition);
PickedRow PickMaterialUnit(const QString& text, const QString& condition);
PickedRow PickPayType(const QString& text, const QString& condition);
PickedRow PickEarnType(const QString& text);
PickedRow PickBigType(const QString& text, const QString& condition);
PickedRow PickMidType(const QString& text, const QString& condition);
// The middle categories of one big category.
PickedRow PickMidTypeOf(const QString& bigType, const QString& text);
PickedRow PickStore(const QString& text, const QString& condition);
PickedRow PickTinyType(const QString& text, const QString& condition);
PickedRow PickCity(const QString& provinceId, const QString& text);
PickedRow PickCodeTable(const QString& text, const QString& tableName);

} // namespace shared
