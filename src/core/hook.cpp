#include "core/hook.h"

#include <QtGlobal>

#include "core/tmvars_msg.h"

// Filled by the hooks' constructors while the program starts; construct-on-first-use, since those
// run in no fixed order between files.
QList<HookBase*>& HookBase::registry()
{
    static QList<HookBase*> hooks;
    return hooks;
}

HookBase::HookBase(const char* name, const char* caption, Absent absent)
    : m_name(name), m_caption(caption), m_absent(absent)
{
    registry().append(this);
}

QString HookBase::caption() const
{
    return m_caption && *m_caption ? QString::fromUtf8(m_caption) : name();
}

QString HookBase::NotInstalledText(const QString& caption)
{
    return caption + QStringLiteral("：此功能所属的模块尚未安装。");
}

void HookBase::reportMissing() const
{
    if (m_absent == Absent::Silent)
        return;
    qWarning("%s: no module installed this routine", m_name);
#ifndef NDEBUG
    // A developer build says it loudly: a library's register function may have missed it.
    qCritical("%s called, but no library registered it", m_name);
#endif
    TMVarsMsg::ShowInfo(NotInstalledText(caption()));
}

HookBase* HookBase::find(const QString& name)
{
    for (HookBase* h : all())
        if (h->name() == name)
            return h;
    return nullptr;
}
