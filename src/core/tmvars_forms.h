#pragma once
// What the windows share through TMVars, for files that need only these:
// TMVarsForms::NewFormTitle, TMVarsForms::SetupFormLook(this). The window bookkeeping (title of the
// next window, open windows, function caption, report fields; TMVars's constructor starts them
// afresh), form look, focus and control switching by tag (tmvars_focus.cpp; see core/formlook.h),
// and the print preview (tmvars_preview.cpp).

#include <QString>
#include <QStringList>

class QWidget;
class TPrintEngine;

class TMVarsForms {
public:
    // ---- fields ----
    static inline QString NewFormTitle;
    static inline QStringList UseFlagList;
    static inline QStringList YesNoList;
    static inline QStringList OpenForms;
    static inline QStringList OpLogLines;
    static inline QString CurFuncCaption;
    static inline QString RptMaker;
    static inline QString RptDate;

    static void RemoveOpenForm(const QString& key);  // tmvars_files.cpp

    // ---- form look, focus, control switching by tag ----
    // Standard set-up from every form's constructor: select-all on entry for edits, the operator's
    // input method for "imeName" "0", plain frames for grids and the group-by box for tag 0.
    static void SetupFormLook(QWidget* form);
    // Nothing for a missing or hidden control, or a disabled "btnAdd"; else enables and focuses it.
    static void SetFocusSelect(QWidget* control, bool select);
    static void FocusControl(QWidget* control, bool focus, bool select);
    // Tab from the control inside its outermost window; false when nothing can take the focus.
    static bool FocusNext(QWidget* control);
    static QWidget* GetTopParent(QWidget* control);
    // Switch the controls whose "tag" property equals tag (kinds of controls: core/formlook.h).
    static void DisableControls(QWidget* form, bool clear, int tag);
    static void EnableControls(QWidget* form, bool clear, int tag);
    static void DisableEdit(QWidget* control, bool clear);
    static void SetCheckBoxes(QWidget* form, bool enabled, bool tick);
    static void HideCheckBoxes(QWidget* form, bool visible);
    static bool AnyChecked(QWidget* form, int tag);

    // ---- print preview ----
    // Adapt the engine's page to the paper code (core/pagesetup.h) and open the preview window:
    // a maximised MDI child of the main window, or a modeless window filling its parent.
    static void ShowPreviewMdi(TPrintEngine& engine, const QString& paperCode);
    static void ShowPreview(TPrintEngine& engine, const QString& paperCode);
    // The name of a layout paper size number (1 Letter ... 27 Custom); otherwise for other numbers.
    static QString PaperSizeName(int size, const QString& otherwise = QString());
};
