#pragma once
// SIGTERM and SIGINT end the program cleanly: the signal handler only writes a byte to a pipe; the
// event loop reads it, ends every running loop (modal windows included) with exit code 0, and the
// start-up code then closes the windows and the connection.
//
// The Firebird client library puts its own SIGTERM/SIGINT handlers in place on its first attach,
// and those never end the process: every database attach takes the two signals back.
//
// Qt's X11 plug-in calls exit() from inside the event loop when the display goes away ("The X11
// connection broke"). exit() would then run every static destructor and the database engine's
// own shut-down with the connection still open, and no signal could cut that short. Such an exit,
// one the program did not reach through its own end, closes the database connection and ends the
// process at once instead; a signal that arrives while the program is ending, or a second one that
// the event loop did not take yet, ends it at once too.

// Installs the handlers and the pipe watch; call once a QApplication exists.
void InstallTerminationSignals();
// After a database attach: puts our handlers back if InstallTerminationSignals ran; else nothing.
void ReclaimTerminationSignals();
// True once SIGTERM or SIGINT arrived and the event loop saw it.
bool TerminationRequested();

// What an exit() from inside the running program does before the process ends at once (closes the
// database connection); set once with InstallTerminationSignals' caller.
void SetEndAtOnceCleanup(void (*cleanup)());
// The program reached its own end: exit() from here on runs the usual clean-up.
void MarkOrderlyEnd();
