#pragma once

#include <QColor>
#include <QString>

// The logged-in operator, with the eleven rights cached at login.
struct TsOperator {
    QString Operator_ID;    // as typed at login ("ADMIN" is the super user)
    QString Operator_Name;  // trimmed, at most its first 10 characters
    QString Group_ID;
    QString Group_Name;
    QString ImeName;
    QColor GridColor;
    bool Power_P2 = false;  // retail price
    bool Power_P1 = false;  // purchase price
    bool Power_P3 = false;  // wholesale price
    bool Power_P4 = false;  // lowest sales price
    bool Power_P5 = false;  // discount
    bool Power_P6 = false;  // profit
    bool Power_VT = false;  // restrictions
    bool Power_XF = false;
    bool Power_WO = false;
    bool Power_WN = false;
    bool Power_WM = false;
};

extern TsOperator CurOperator;
