#pragma once
// A typed stub on a hook for the life of a scope, the previous routine put back at its end:
//     HookStub stub(hooks::purchasing::ReopenInMemo, [&](const QVariantMap& row, QChar mode) { ... });

#include <utility>

#include "core/hook.h"

template <typename Signature>
class HookStub {
public:
    HookStub(Hook<Signature>& hook, typename Hook<Signature>::Function fn)
        : m_hook(hook), m_previous(hook.set(std::move(fn)))
    {
    }
    ~HookStub() { m_hook.set(std::move(m_previous)); }
    HookStub(const HookStub&) = delete;
    HookStub& operator=(const HookStub&) = delete;

private:
    Hook<Signature>& m_hook;
    typename Hook<Signature>::Function m_previous;
};
