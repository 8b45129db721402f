/*
 * Holds the one shell pointer, which falls back to a headless object.
 */
#include "core/shell.h"

namespace {
IShell g_headless;
IShell* g_shell = &g_headless;
}

IShell* shell() { return g_shell; }

IShell* setShell(IShell* s)
{
    IShell* old = g_shell;
    g_shell = s ? s : &g_headless;
    return old;
}
