#pragma once
// Records created on demand (tdbvar_ondemand.cpp).

#include <QString>

class TDBVarOnDemand {
public:
    // Look a name up in the current unit and create the record when it is missing (number and row
    // in one transaction). The key, or empty when the name is blank or the record could not be
    // stored.
    static QString FindOrAddClient(const QString& clientType, const QString& name);
    static QString FindOrAddCarClient(const QString& clientType, const QString& name, const QString& tel,
                                      const QString& carType, const QString& carNo, const QString& postAddr,
                                      const QString& seller);
    static QString FindOrAddSupplier(const QString& name);  // simple mode only
    static QString FindOrAddServiceItem(const QString& name);
    static QString FindOrAddColor(const QString& name);  // "0" when colours are hidden or the name is blank
    static QString FindOrAddUnit(const QString& name);
    // The fixed rows the program relies on; false when a missing row could not be stored.
    static bool EnsureOpeningSupplier(const QString& unit);
    static bool EnsureWalkInClient();
    static bool EnsureMainStore(const QString& unit);
    static bool EnsureCategory(const QString& bigTypeId);
    static bool EnsureServiceCategory();
};
