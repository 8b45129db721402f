#pragma once
// The program's start-up order: application title, splash window, data module, login window, then
// the message loop while a main window is open.

// Runs start-up once a QApplication exists and the program path is set; returns the exit code.
int RunStartup();

// Loads Qt's own Chinese texts ("qtbase_zh_CN" from Qt's translation folder), so that standard
// dialogs and message boxes label their buttons in Chinese. Done once; false when the file is missing.
bool InstallQtTranslation();
