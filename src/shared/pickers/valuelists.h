#pragma once
// Lists of the distinct values already used in a text column (sellers, doctors, models, places of
// production, ...) and pickers of single records of some registers. Each hands back the chosen
// row, read by field name (CodeResult.crFields holds it too).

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

PickedRow PickCoSeller(const QString& text, const QString& condition);
PickedRow PickClientSeller(const QString& text, const QString& condition);
PickedRow PickClientProperty(const QString& text, const QString& condition);
PickedRow PickRecipeDoctor(const QString& text, const QString& condition);
PickedRow PickRecipePatient(const QString& text, const QString& condition);
PickedRow PickRecipeAuditMan(const QString& text, const QString& condition);
PickedRow PickRecipeSendMan(const QString& text, const QString& condition);
PickedRow PickMaterialPattern(const QString& text, const QString& condition);
PickedRow PickCreateAddr(const QString& text, const QString& condition);
PickedRow PickWareNo(const QString& text, const QString& condition);
PickedRow PickFixMan(const QString& text, const QString& condition);
PickedRow PickCarPreOrder(const QString& text, const QString& condition);
PickedRow PickClientVisit(const QString& text, const QString& condition);
PickedRow PickGspTrainRec(const QString& text, const QString& condition);
PickedRow PickGspNotQuaMedi(const QString& text, const QString& condition);
PickedRow PickGspStoreRec(const QString& text, const QString& condition);
PickedRow PickGspEquipment(const QString& text, const QString& condition);
PickedRow PickSupplierPayDoc(const QString& text);
PickedRow PickGoodsPackUnit(const QString& text, const QString& condition);

// The client-visit query window, one instance, as an MDI child of the main window (right WU on the
// first opening); fromForm, when it is not the main window, moves to the top left corner.
void OpenClientVisitQry(QWidget* fromForm);

} // namespace shared
