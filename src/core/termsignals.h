#pragma once
// SIGTERM and SIGINT end the program cleanly: the signal handler only writes a byte to a pipe; the
// event loop reads it, ends every running loop (modal windows included) with exit code 0, and the
// start-up code then closes the windows and the connection.
//
// The Firebird client library puts its own SIGTERM/SIGINT handlers in place on its first attach,
// and those never end the process: every database attach takes the two signals back.

// Installs the handlers and the pipe watch; call once a QApplication exists.
void InstallTerminationSignals();
// After a database attach: puts our handlers back if InstallTerminationSignals ran; else nothing.
void ReclaimTerminationSignals();
// True once SIGTERM or SIGINT arrived and the event loop saw it.
bool TerminationRequested();
