#pragma once
// A typed call from the core or shared into a routine that a subsystem library provides:
//
//     // core/hooks/purchasing.h, declared once:
//     inline Hook<void(const QVariantMap& row, QChar mode)> ReopenInMemo{"TDBVar.ReopenInMemo", "进货单"};
//     // the caller:
//     hooks::purchasing::ReopenInMemo(row, QLatin1Char('0'));
//     // the library's registerPurchasing():
//     hooks::purchasing::ReopenInMemo.set(&purchasing::ReopenInMemo);
//
// Calling a hook that nobody set is a missing module, never a silent no-op: the call is logged and
// the user is told "<caption>：此功能所属的模块尚未安装。"; the caller gets R{}. A hook declared
// HookBase::Absent::Silent is one whose absence is correct behaviour (its declaration says why);
// its caller still sees R{}.
//
// Tests replace a routine with a typed recording stub through set() and put the previous one back,
// or record every hook at once as text through record().

#include <functional>
#include <type_traits>
#include <utility>

#include <QList>
#include <QString>
#include <QStringList>

class HookBase {
public:
    enum class Absent { Report, Silent };

    HookBase(const char* name, const char* caption, Absent absent);
    HookBase(const HookBase&) = delete;
    HookBase& operator=(const HookBase&) = delete;

    // The routine's full name ("TDBVar.OpenQryBillIn") and what the user calls it.
    QString name() const { return QString::fromLatin1(m_name); }
    QString caption() const;
    bool silentWhenAbsent() const { return m_absent == Absent::Silent; }
    virtual bool isSet() const = 0;

    // Replaces the routine with one that appends "name" or "name(arg,...)" to calls (windows and
    // other pointers left out) and returns R{}; the returned function puts the previous one back.
    virtual std::function<void()> record(QStringList* calls) = 0;

    // Every hook of the program (core/hooks/*.h), by name.
    static QList<HookBase*> all();
    static HookBase* find(const QString& name);

    // The message an unset hook shows.
    static QString NotInstalledText(const QString& caption);

protected:
    virtual ~HookBase() = default;
    void reportMissing() const;

    template <typename T>
    static void appendArg(QStringList& out, const T& v)
    {
        using D = std::decay_t<T>;
        if constexpr (std::is_pointer_v<D>)
            return;
        else if constexpr (std::is_same_v<D, bool>)
            out << (v ? QStringLiteral("true") : QStringLiteral("false"));
        else if constexpr (std::is_constructible_v<QString, const D&>)
            out << QString(v);
        else
            out << QString();
    }

private:
    static QList<HookBase*>& registry();

    const char* m_name;
    const char* m_caption;
    Absent m_absent;
};

template <typename Signature>
class Hook;

template <typename R, typename... Args>
class Hook<R(Args...)> final : public HookBase {
public:
    using Function = std::function<R(Args...)>;

    explicit Hook(const char* name, const char* caption = nullptr, Absent absent = Absent::Report)
        : HookBase(name, caption, absent)
    {
    }

    // Installs the routine (an empty function removes it); returns the one it replaces.
    Function set(Function fn)
    {
        std::swap(m_fn, fn);
        return fn;
    }
    void reset() { m_fn = nullptr; }
    bool isSet() const override { return static_cast<bool>(m_fn); }

    R operator()(Args... args) const
    {
        if (m_fn)
            return m_fn(std::forward<Args>(args)...);
        reportMissing();
        if constexpr (!std::is_void_v<R>)
            return R{};
    }

    std::function<void()> record(QStringList* calls) override
    {
        Function previous = set([this, calls](Args... args) -> R {
            QStringList text;
            (appendArg(text, args), ...);
            *calls << (text.isEmpty() ? name() : name() + QLatin1Char('(') + text.join(QLatin1Char(',')) + QLatin1Char(')'));
            if constexpr (!std::is_void_v<R>)
                return R{};
        });
        return [this, previous] { set(previous); };
    }

private:
    Function m_fn;
};
