#pragma once
// Lots and client fed to the SQL Server builders through their probe seam, as the database would
// answer.

#include <optional>

#include "sales/tzlvar_alloc.h"

class FedProbes : public sales::LotProbes {
public:
    QList<sales::StockLot> withStock;
    QList<sales::StockLot> all;
    QList<sales::StockLot> afterSystemLot;
    bool systemLotStored = true;
    int systemLots = 0;
    std::optional<double> h = 0;  // nothing: the read failed
    std::optional<double> g = 0;
    std::optional<QStringList> client;

    std::optional<QList<sales::StockLot>> lots(const sales::AllocLine&, bool stock, bool, bool) override
    {
        if (stock)
            return withStock;
        return systemLots > 0 ? afterSystemLot : all;
    }
    bool addSystemLot(const sales::AllocLine&, bool) override
    {
        ++systemLots;
        return systemLotStored;
    }
    std::optional<double> lotRemain(const sales::AllocLine&, bool, bool) override { return h; }
    std::optional<double> stockNum(const sales::AllocLine&, bool) override { return g; }
    std::optional<QStringList> clientSnapshot(const QString&, const QString&) override { return client; }
};

