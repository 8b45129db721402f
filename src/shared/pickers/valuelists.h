#pragma once
// Lists of the distinct values already used in a text column (sellers, doctors, models, places of
// production, ...) and pickers of single records of some registers. The chosen row comes back in
// CodeResult.crFields.

#include <QString>
#include <QStringList>
#include <optional>

#include "shared/pickers/pickspec.h"

class QWidget;

namespace shared {

// The picker of that routine name ("PickCoSeller", ..., "PickGoodsPackUnit"); nothing for another
// name. The current unit of PickSupplierPayDoc is quoted; it ignores the condition.
std::optional<PickSpec> ValueListPickSpec(const PickEnv& env, const QString& picker, const QString& text,
                                          const QString& condition);
QStringList ValueListPickerNames();

bool PickCoSeller(const QString& text, const QString& condition);
bool PickClientSeller(const QString& text, const QString& condition);
bool PickClientProperty(const QString& text, const QString& condition);
bool PickRecipeDoctor(const QString& text, const QString& condition);
bool PickRecipePatient(const QString& text, const QString& condition);
bool PickRecipeAuditMan(const QString& text, const QString& condition);
bool PickRecipeSendMan(const QString& text, const QString& condition);
bool PickMaterialPattern(const QString& text, const QString& condition);
bool PickCreateAddr(const QString& text, const QString& condition);
bool PickWareNo(const QString& text, const QString& condition);
bool PickFixMan(const QString& text, const QString& condition);
bool PickCarPreOrder(const QString& text, const QString& condition);
bool PickClientVisit(const QString& text, const QString& condition);
bool PickGspTrainRec(const QString& text, const QString& condition);
bool PickGspNotQuaMedi(const QString& text, const QString& condition);
bool PickGspStoreRec(const QString& text, const QString& condition);
bool PickGspEquipment(const QString& text, const QString& condition);
bool PickSupplierPayDoc(const QString& text);
bool PickGoodsPackUnit(const QString& text, const QString& condition);

// The client-visit query window, one instance, as an MDI child of the main window (right WU on the
// first opening); fromForm, when it is not the main window, moves to the top left corner.
void OpenClientVisitQry(QWidget* fromForm);

} // namespace shared
