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

    // True when start-up asked the program to end (missing connection file, wrong folder, ...).
    bool terminateRequested() const { return m_terminate; }

private:
    bool m_terminate = false;
    bool m_destroyed = false;
};

extern TDM_F* DM_F;
