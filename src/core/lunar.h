#pragma once
// Chinese lunar calendar for 1901-2050: the free functions of the calendar. Dates outside the
// tables give the documented fallbacks and never read past them.

#include <QString>

struct LunarMonthLength {
    int days = 0;      // 29 or 30
    int leapDays = 0;  // days of the leap month that follows this month, 0 when none
};

struct LunarDate {
    int year = 0;  // 0: outside the years the tables cover
    int month = 0; // a leap month carries the number of the month it follows
    int day = 0;
    bool leap = false;
    bool isValid() const { return year != 0; }
};

// Month m of lunar year y; a year before the tables gives 30 days, no leap month.
LunarMonthLength LunarMonthDays(int year, int month);
int LunarYearDays(int year);
int LeapMonthOf(int year);
// n: whole days from 1901-01-01.
LunarDate DaysToLunar(int days);
QString LunarYearName(int year);
QString LunarMonthName(int month, bool firstMonthWord);
QString LunarDayName(int day);
// 1 to 24 when the solar date is a solar term, else 0.
int SolarTermNo(int year, int month, int day);
// The name of solar term 1 to 24, empty otherwise.
QString SolarTermName(int no);
