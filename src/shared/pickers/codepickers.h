#pragma once
// Pickers of code dictionaries (payment methods, document kinds, units, colours, categories,
// stores, cities, partner categories, income and expense types, ...), the generic two-, three- and
// four-column pickers and PickCodeTable, which picks from a table named at run time. The chosen
// row comes back in CodeResult.crFields: [0] the code, [1] the name.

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

bool PickIdName(const QString& sql, const QString& keyField, const QString& nameField, const QString& keyCaption,
                const QString& nameCaption, const QString& text);
bool PickIdName3(const QString& sql, const QString& field1, const QString& field2, const QString& field3,
                 const QString& caption1, const QString& caption2, const QString& caption3, const QString& text);
bool PickBy4Cols(const QString& sql, const QString& keyField, const QString& text, const QStringList& captions,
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

bool PickAmtMode(const QString& text, const QString& condition);
bool PickBizType(const QString& text, const QString& condition);
bool PickOutBillType(const QString& text, const QString& condition);
bool PickInBillType(const QString& text, const QString& condition);
bool PickTrafficMode(const QString& text, const QString& condition);
bool PickCardType(const QString& text, const QString& condition);
bool PickReagentType(const QString& text, const QString& condition);
bool PickColor(const QString& text);
bool PickMateKind(const QString& text, const QString& condition);
bool PickSelfDefKind(const QString& text, const QString& condition);
bool PickMediKind(const QString& text, const QString& condition);
bool PickMateGroupName(const QString& text, const QString& condition);
bool PickClientType(const QString& text, const QString& condition);
bool PickCertifiType(const QString& text, const QString& condition);
bool PickSupplyType(const QString& text, const QString& condition);
bool PickMaterialUnit(const QString& text, const QString& condition);
bool PickPayType(const QString& text, const QString& condition);
bool PickEarnType(const QString& text);
bool PickBigType(const QString& text, const QString& condition);
bool PickMidType(const QString& text, const QString& condition);
// The middle categories of one big category.
bool PickMidTypeOf(const QString& bigType, const QString& text);
bool PickStore(const QString& text, const QString& condition);
bool PickTinyType(const QString& text, const QString& condition);
bool PickCity(const QString& provinceId, const QString& text);
bool PickCodeTable(const QString& text, const QString& tableName);

} // namespace shared
