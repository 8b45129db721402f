#pragma once
// The libraries a test executable runs with. Each test folder defines this function in its
// register.cpp: it calls the registerX() of the library under test and of those it builds on, as
// the program does at start-up (tests/core/register.cpp registers nothing: the core has no hooks
// to fill). A test that needs a routine of a library that is not linked sets a recording stub on
// its hook (core/hooks) and puts the previous routine back.
void registerLibraries();
