#pragma once
// Lunar calendar, solar terms and weekday names of TMVars (tmvars_lunar.cpp). The calendar's free
// functions are in core/lunar.h; years 1901-2050, else empty texts.

#include <QDate>
#include <QString>

class TMVarsLunar {
public:
    static QString SolarToLunarText(const QDate& date);
    static QString LunarDateText(const QDate& date);
    static QString LunarToSolar(const QDate& date);
    static QString WeekdayName(const QDate& date);
};
