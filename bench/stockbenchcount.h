#pragma once
// The client library's execute and prepare entry points wrapped, so that a bench counts what the
// program sends (stockbenchprofile.h reads the counts). Included by one file of a bench, whose
// target sets ENABLE_EXPORTS and links the dl library: the SQL driver plugin must see the wrappers.
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <ibase.h>
#include <mutex>
#include <string>
#include <vector>

// The client library's execute and prepare entry points, wrapped to count what the program sends.
namespace {
std::atomic<long long> g_executes{0};
std::atomic<long long> g_prepares{0};

thread_local int g_depth = 0;

// The texts prepared while recording (recordPreparedTexts), for the plans of what a step sent.
std::atomic<bool> g_recording{false};
std::mutex g_textsLock;
std::vector<std::string> g_texts;  // the library's entry points call one another: count the outer call

template <class F>
F nextSymbol(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Runs the library's call, counted once however deep it goes.
template <class Call>
ISC_STATUS counted(std::atomic<long long>& counter, Call call)
{
    if (g_depth++ == 0)
        ++counter;
    const ISC_STATUS r = call();
    --g_depth;
    return r;
}
}  // namespace

long long countedStatements() { return g_executes.load(); }
long long countedPrepares() { return g_prepares.load(); }

void recordPreparedTexts(bool on)
{
    std::lock_guard<std::mutex> lock(g_textsLock);
    g_texts.clear();
    g_recording = on;
}

std::vector<std::string> preparedTexts()
{
    std::lock_guard<std::mutex> lock(g_textsLock);
    return g_texts;
}

extern "C" {
ISC_STATUS ISC_EXPORT isc_dsql_execute(ISC_STATUS* s, isc_tr_handle* tr, isc_stmt_handle* st, unsigned short d,
                                       const XSQLDA* in)
{
    static auto real = nextSymbol<decltype(&isc_dsql_execute)>("isc_dsql_execute");
    return counted(g_executes, [&] { return real(s, tr, st, d, in); });
}
ISC_STATUS ISC_EXPORT isc_dsql_execute2(ISC_STATUS* s, isc_tr_handle* tr, isc_stmt_handle* st, unsigned short d,
                                        const XSQLDA* in, const XSQLDA* out)
{
    static auto real = nextSymbol<decltype(&isc_dsql_execute2)>("isc_dsql_execute2");
    return counted(g_executes, [&] { return real(s, tr, st, d, in, out); });
}
ISC_STATUS ISC_EXPORT isc_dsql_execute_immediate(ISC_STATUS* s, isc_db_handle* db, isc_tr_handle* tr,
                                                 unsigned short len, const ISC_SCHAR* sql, unsigned short d,
                                                 const XSQLDA* in)
{
    static auto real = nextSymbol<decltype(&isc_dsql_execute_immediate)>("isc_dsql_execute_immediate");
    return counted(g_executes, [&] { return real(s, db, tr, len, sql, d, in); });
}
ISC_STATUS ISC_EXPORT isc_dsql_prepare(ISC_STATUS* s, isc_tr_handle* tr, isc_stmt_handle* st, unsigned short len,
                                       const ISC_SCHAR* sql, unsigned short d, XSQLDA* out)
{
    static auto real = nextSymbol<decltype(&isc_dsql_prepare)>("isc_dsql_prepare");
    if (g_recording && g_depth == 0 && sql) {
        std::lock_guard<std::mutex> lock(g_textsLock);
        g_texts.emplace_back(sql, len ? size_t(len) : std::strlen(sql));
    }
    return counted(g_prepares, [&] { return real(s, tr, st, len, sql, d, out); });
}
}
