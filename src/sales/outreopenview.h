#pragma once
// OutReopenView: a saved document in the sales-out window, owned by the window. It sets the window
// up for the mode ('0' browse, 'E', 'V', 'F', 'Q'), makes the grid menu items only those modes show
// or hide, and fills the header, lines, client, payments and points through the loader.

#include <QChar>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace sales {

class TOutMemo_F;
struct OutMemoLoaded;
struct OutSavedHead;
struct OutControlStep;

class OutReopenView {
public:
    explicit OutReopenView(TOutMemo_F& form) : f(form) {}

    // The saved document of the caller's row (V_aOutMemo fields by name) set up for the mode and
    // filled; the window's Loaded tells whether it could be read.
    void LoadSaved(const QVariantMap& row, const QString& mode);
    // The grid menu items only the modes of a saved document show or hide, made on first use.
    void EnsureControls();
    void ShowCarFields(bool visible);
    // The controls, captions and enabled states of a reopened document for the mode.
    void SetupMode(QChar mode, const QString& kindName);
    // Steps on controls by name (a grid menu item where no control has the name).
    void ApplyControlSteps(const QList<OutControlStep>& steps);
    // The header boxes from the document's row (the audit pickers only in an audit window).
    void FillSavedHeader(const OutSavedHead& head, bool auditPickers);
    // The document of the number field through the loader with the reopener's rules or the
    // window's own; false when it could not be read.
    bool FillSavedDocument(QChar mode, bool reopened, OutMemoLoaded& loaded);

private:
    void fillPayments(const OutMemoLoaded& loaded);
    void fillPoints(const OutMemoLoaded& loaded);
    TOutMemo_F& f;
};

}  // namespace sales
