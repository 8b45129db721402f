#pragma once
// The current company unit, the document kind a menu command chose, and the operator's rights
// (tdbvar_rights.cpp). Static: one per run, reset when the data module makes TDBVar; windows reach
// it through DBVar, logic files as TDBVarUnit::.

#include <QChar>
#include <QString>

class TDBVarUnit {
protected:
    static QString DefaultUseFlagSql()
    {
        return QStringLiteral("  and ( (Use_Flag = 'Y') or (Use_Flag = '使用') ) ");
    }

public:
    static inline QString CurComUnit_ID;
    static inline QString CurComUnit_Name;
    static inline bool DocSaved = false;
    static inline QChar InKind;
    static inline QChar OutKind;
    static inline QString DefBatch_No;       // default batch number (business date "YYYYMMDD" when batches show)
    static inline QString CurClientType_ID;
    static inline QString LeaguerCard_Pre;   // member-card prefix of the current unit
    static inline bool AutoInFlag = false;
    static inline bool DirectPrint = false;
    // In-use filter appended to code-table queries.
    static inline QString UseFlagSql = DefaultUseFlagSql();

    // Does the logged-in operator hold the right? A refused ordinary code shows its message once;
    // restriction and price codes are refused silently.
    static bool HasRight(const QString& code);
    // Is the operator barred by the restriction code (XG, XV, XX, ...)? Then the rights message is
    // shown; restriction codes are otherwise refused silently by HasRight.
    static bool RestrictedBy(const QString& code);
    static bool IsRestrictionCode(const QString& code);
    static bool IsSilentCode(const QString& code);
    // May the operator change a row entered by that input man (rows keep the operator's name)?
    static bool CheckOwnData(const QString& inputMan);
    // Fills CurOperator from V_sOperator and caches its eleven rights.
    static void LoadOperator(const QString& operatorId);
    // Takes the first company unit when the main window shows none.
    static void LoadCurComUnit();
    // The current unit's name and member-card prefix (the numbering formats follow elsewhere).
    static void LoadCompanyInfor();
    // The main window's unit box: the ID box changed, the name box changed, its lookup pressed.
    static void CurComUnitIDChanged(const QString& id);
    static void CurComUnitNameChanged(const QString& name);
    static void PickCurComUnit();
    // Marks reservations past their days as expired ('C'), when reservations are shown.
    static void ExpireHolds();

protected:
    static void ResetUnitFields()
    {
        CurComUnit_ID.clear();
        CurComUnit_Name.clear();
        DocSaved = false;
        InKind = QChar();
        OutKind = QChar();
        DefBatch_No.clear();
        CurClientType_ID.clear();
        LeaguerCard_Pre.clear();
        AutoInFlag = false;
        DirectPrint = false;
        UseFlagSql = DefaultUseFlagSql();
    }
};
