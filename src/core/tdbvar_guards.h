#pragma once
// Reference guards and system codes (tdbvar_guards.cpp).

#include <QList>
#include <QString>

class TDBVarGuards {
public:
    // True (after the guard's own warning) when a business row refers to the key: the delete must
    // not go ahead. `extra` is the caller's own condition appended to each query (e.g. the unit);
    // the key is quoted.
    static bool StoreInUse(const QString& id, const QString& extra = QString());
    static bool SupplierInUse(const QString& id, const QString& extra = QString());
    static bool ClientInUse(const QString& id, const QString& extra = QString());
    static bool ComUnitInUse(const QString& id, const QString& extra = QString());
    static bool GoodsInUse(const QString& id, const QString& extra = QString());
    static bool EarnTypeInUse(const QString& id, const QString& extra = QString());
    static bool PayTypeInUse(const QString& id, const QString& extra = QString());
    static bool CodeInUse(const QString& table, const QString& code);
    struct InUseCheck {
        QString sql;      // select count(*) ...
        QString message;  // shown when the count is not 0
    };
    static QList<InUseCheck> GoodsInUseChecks(const QString& id, const QString& extra);
    // False (after a warning) for the codes the program itself relies on.
    static bool CanEditCode(const QString& table, const QString& code);
    // The own-records restrictions XB (entered by the operator) and XD (the operator's client).
    static bool CanEditClient(const QString& clientId, const QString& extra = QString());
};
