#pragma once
// TSysPara: the system parameters (one instance, SysPara).

#include <QString>

struct TSysPara {
    QString OrigAppTitle;
    QString AppTitle;
    QString IsApp_Title;
    QString SoftSkinStyle;
};

extern TSysPara SysPara;
