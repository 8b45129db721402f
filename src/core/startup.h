#pragma once
// The program's start-up order: application title, splash window, data module, login window, then
// the message loop while a main window is open.

// Runs start-up once a QApplication exists and the program path is set; returns the exit code.
int RunStartup();
