/*
 * Drives another program's keyboard input on an X server, calling Xlib and XTest through function
 * pointers found at run time. All calls go through one table, filled on first use and shared by
 * the whole process; available() reports whether it is complete. The constructor opens a
 * connection, focusWindowOf() finds a window by process id and confirms that it took the focus,
 * and type() then sends key events, which the server delivers to whatever holds the focus. So
 * focus has to come first. Failures leave a text in m_error and return false.
 */
#include "support/xkeyboard.h"

#include <dlfcn.h>

#include <QDeadlineTimer>
#include <QThread>

namespace {

// The few Xlib and XTest calls used here, declared by hand for the 64-bit C interface: resource
// ids, atoms and key symbols are unsigned long, a key code one byte, Bool an int.
using Window = unsigned long;
using Atom = unsigned long;
using KeySym = unsigned long;
using ErrorHandler = int (*)(void* display, void* event);

constexpr int kTrue = 1;
constexpr int kFalse = 0;
// If the focused window stops being viewable, the server hands the focus to its parent.
constexpr int kRevertToParent = 2;
constexpr unsigned long kCurrentTime = 0;
constexpr Atom kCardinal = 6;  // the predefined atom CARDINAL
constexpr int kSuccess = 0;

// Usable only when loaded is true; otherwise some or all of the pointers are still null.
struct XCalls {
    void* (*OpenDisplay)(const char*) = nullptr;
    int (*CloseDisplay)(void*) = nullptr;
    Window (*DefaultRootWindow)(void*) = nullptr;
    int (*QueryTree)(void*, Window, Window*, Window*, Window**, unsigned int*) = nullptr;
    int (*Free)(void*) = nullptr;
    Atom (*InternAtom)(void*, const char*, int) = nullptr;
    int (*GetWindowProperty)(void*, Window, Atom, long, long, int, Atom, Atom*, int*, unsigned long*,
                             unsigned long*, unsigned char**) = nullptr;
    int (*SetInputFocus)(void*, Window, int, unsigned long) = nullptr;
    int (*GetInputFocus)(void*, Window*, int*) = nullptr;
    unsigned char (*KeysymToKeycode)(void*, KeySym) = nullptr;
    KeySym (*StringToKeysym)(const char*) = nullptr;
    int (*Sync)(void*, int) = nullptr;
    ErrorHandler (*SetErrorHandler)(ErrorHandler) = nullptr;
    int (*TestQueryExtension)(void*, int*, int*, int*, int*) = nullptr;
    int (*TestFakeKeyEvent)(void*, unsigned int, int, unsigned long) = nullptr;
    bool loaded = false;
};

// F is deduced from the table member, so each symbol is cast to exactly the signature declared
// there.
template <typename F>
bool bind(void* lib, const char* name, F& fn)
{
    fn = reinterpret_cast<F>(::dlsym(lib, name));
    return fn != nullptr;
}

const XCalls& x()
{
    // Initialised once, even with several threads calling. The libraries are never closed, so the
    // pointers stay valid until the process ends.
    static const XCalls calls = [] {
        XCalls c;
        void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        void* xtst = x11 ? ::dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL) : nullptr;
        if (!xtst)
            return c;
        // The chain stops at the first missing symbol, leaving loaded false and the later pointers
        // null.
        c.loaded = bind(x11, "XOpenDisplay", c.OpenDisplay) && bind(x11, "XCloseDisplay", c.CloseDisplay)
                   && bind(x11, "XDefaultRootWindow", c.DefaultRootWindow) && bind(x11, "XQueryTree", c.QueryTree)
                   && bind(x11, "XFree", c.Free) && bind(x11, "XInternAtom", c.InternAtom)
                   && bind(x11, "XGetWindowProperty", c.GetWindowProperty)
                   && bind(x11, "XSetInputFocus", c.SetInputFocus) && bind(x11, "XGetInputFocus", c.GetInputFocus)
                   && bind(x11, "XKeysymToKeycode", c.KeysymToKeycode)
                   && bind(x11, "XStringToKeysym", c.StringToKeysym) && bind(x11, "XSync", c.Sync)
                   && bind(x11, "XSetErrorHandler", c.SetErrorHandler)
                   && bind(xtst, "XTestQueryExtension", c.TestQueryExtension)
                   && bind(xtst, "XTestFakeKeyEvent", c.TestFakeKeyEvent);
        return c;
    }();
    return calls;
}

// A window that went away meanwhile, or one not on the screen yet, makes a request fail: Xlib's
// own handler would end the test process.
int ignoreErrors(void*, void*) { return 0; }

// The process id a window's owner put on it (_NET_WM_PID); -1 when none.
qint64 windowPid(void* d, Window w, Atom pidAtom)
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads one 32-bit item from offset 0 without deleting the property. A window lacking the
    // property still gives success, but with no data, hence the second test.
    if (x().GetWindowProperty(d, w, pidAtom, 0, 1, kFalse, kCardinal, &type, &format, &count, &after, &data)
            != kSuccess
        || !data)
        return -1;
    // 32-bit items come back as longs.
    const qint64 pid = (type == kCardinal && format == 32 && count == 1) ? qint64(*reinterpret_cast<long*>(data)) : -1;
    x().Free(data);
    return pid;
}

}  // namespace

bool XKeyboard::available() { return x().loaded; }

XKeyboard::XKeyboard(const QString& display)
{
    if (!available()) {
        m_error = QStringLiteral("libX11.so.6 or libXtst.so.6 cannot be loaded");
        return;
    }
    // The handler belongs to the process, not to this connection, and stays in place after the
    // object is gone.
    x().SetErrorHandler(&ignoreErrors);
    m_display = x().OpenDisplay(display.toLocal8Bit().constData());
    if (!m_display) {
        m_error = QStringLiteral("cannot open display ") + display;
        return;
    }
    int ev = 0, err = 0, major = 0, minor = 0;
    if (!x().TestQueryExtension(m_display, &ev, &err, &major, &minor)) {
        m_error = QStringLiteral("the X server has no XTest extension");
        // Closed and nulled here so that ok() is false and the destructor does not close it a
        // second time.
        x().CloseDisplay(m_display);
        m_display = nullptr;
    }
}

XKeyboard::~XKeyboard()
{
    if (m_display)
        x().CloseDisplay(m_display);
}

bool XKeyboard::focusWindowOf(qint64 pid, int timeoutMs)
{
    if (!m_display)
        return false;
    const Atom pidAtom = x().InternAtom(m_display, "_NET_WM_PID", kFalse);
    const QDeadlineTimer deadline(timeoutMs);
    // Each pass fetches the window list anew, so a program still starting up is found once its
    // window appears. Only direct children of the root window are examined.
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        bool focused = false;
        if (x().QueryTree(m_display, x().DefaultRootWindow(m_display), &root, &parent, &children, &count)) {
            // Bottom to top: the topmost comes last.
            for (unsigned int i = count; i-- > 0 && !focused;) {
                if (windowPid(m_display, children[i], pidAtom) != pid)
                    continue;
                // A window that is not on the screen refuses the focus.
                x().SetInputFocus(m_display, children[i], kRevertToParent, kCurrentTime);
                // A refused focus request returns no failure here, and ignoreErrors swallows the
                // error. Success is therefore judged by asking the server which window holds the
                // focus now.
                x().Sync(m_display, kFalse);
                Window now = 0;
                int revert = 0;
                x().GetInputFocus(m_display, &now, &revert);
                focused = now == children[i];
            }
            if (children)
                x().Free(children);
        }
        if (focused)
            return true;
        // Checked after the attempt, so even a timeout of 0 tries once.
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("process %1 shows no window on the screen").arg(pid);
            return false;
        }
        QThread::msleep(100);
    }
}

bool XKeyboard::type(const QString& text)
{
    if (!m_display)
        return false;
    for (const QChar c : text) {
        // Only characters typed without Shift are accepted, because the lookup below yields a key
        // code and no modifiers. A refusal does not take back earlier keys: for "a-b" the a has
        // already been sent, and b is never reached.
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
        if (!plain && c != QLatin1Char('\n')) {
            m_error = QStringLiteral("cannot type \"%1\"").arg(c);
            return false;
        }
        // Key symbol names: "7" for the digit 7, "Return" for a line break.
        const QByteArray name = c == QLatin1Char('\n') ? QByteArray("Return") : QByteArray(1, char(c.unicode()));
        const unsigned char code = x().KeysymToKeycode(m_display, x().StringToKeysym(name.constData()));
        // Zero means that the server's current keyboard mapping has no such key.
        if (code == 0) {
            m_error = QStringLiteral("no key for \"%1\"").arg(QString::fromLatin1(name));
            return false;
        }
        x().TestFakeKeyEvent(m_display, code, kTrue, 0);
        x().TestFakeKeyEvent(m_display, code, kFalse, 0);
    }
    // Sends the buffered events and waits until the server has processed them; the receiving
    // program may still have to read them.
    x().Sync(m_display, kFalse);
    return true;
}
