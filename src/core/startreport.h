#pragma once
// With the environment variable PRADOMI_REPORT_START set, the program writes a line to its standard
// output once a window has been shown and painted: "login window shown" for the login window,
// "main window shown" for the main window when the main loop takes over after the login. The
// start-up benchmark and the tests that start the program wait for them.

class QWidget;

// The line goes out after the window's next paint (one is asked for, in case it was painted before).
void ReportWhenShown(QWidget* window, const char* line = "login window shown");
