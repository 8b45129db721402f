#pragma once
// TDM_F: the data module. Its create handler builds the working context of the program: the global
// service objects, the local settings, the title, the dialect and the database connection.

#include <QObject>

class TDM_F : public QObject {
    Q_OBJECT
public:
    explicit TDM_F(QObject* parent = nullptr);  // runs ACDMCreate
    ~TDM_F() override;                           // runs DataModuleDestroy

    void ACDMCreate();
    void DataModuleDestroy();
    bool CheckRunPath();

    // ---- schema upgrade (tdm_f_upgrade.cpp) ----
    // Brings the database to the program's structure version; true when it already was there or
    // every step succeeded and the version was stored.
    bool UpgradeSchema();
    // The menu command: runs the whole chain again after asking, whatever the stored version.
    void UpgradeSchemaOnRequest();
    bool CreateTablesMS();
    bool UpgradeTablesMS();
    bool CreateViewsMS();
    bool UpgradeTablesFB();
    bool CreateViewsFB();
    // The Firebird view step's first two parts (viewinstall.cpp).
    bool CreateStockViewsFB();
    bool CreateMoreViewsFB();

    // True when start-up asked the program to end (missing connection file, wrong folder, ...).
    bool terminateRequested() const { return m_terminate; }

private:
    bool m_terminate = false;
    bool m_destroyed = false;
};

extern TDM_F* DM_F;
