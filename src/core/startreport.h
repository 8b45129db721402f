#pragma once
// With the environment variable PRADOMI_REPORT_START set, the program writes the line
// "login window shown" to its standard output once the login window has been shown and painted:
// the start-up benchmark and the tests that start the program wait for it.

class QWidget;

void ReportWhenShown(QWidget* window);
