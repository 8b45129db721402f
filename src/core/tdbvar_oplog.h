#pragma once
// Operation log, and the function caption, status texts and current unit that the shell shows
// (tdbvar_oplog.cpp).

class QLabel;
class QString;
class QWidget;

class TDBVarOpLog {
public:
    // One sLog row per line of MVars->OpLogLines.
    static void WriteOpLog(const QString& action);
    static void SetFuncCaption(const QString& caption);
    static void ShowFuncCaption(const QString& text);
    static void RestoreFuncCaption(const QString& caption);
    static void CloseFuncCaption();
    static void ClearFuncCaption(const QString& caption);
    static void ShowOperatorPanel();
    static void ShowSysModel();
    static void ShowServerPanel();
    static void ShowComUnitName();
    static void LockMainWindow();
    static void UnlockMainWindow();
    // True (after its message) when a single-instance window other than "SysIni_F" is open.
    static bool OtherChildFormsOpen();
    static void TogglePanelMax(QWidget* panel, QLabel* label, int normalTop, int fullHeight, int normalHeight);
    static void InitQueryForm(int kind);
    static void TraceLog(const QString& text);
};
