#pragma once
// The declarations a library makes about its own windows for the generic steps of shared (how a
// saved document is reopened, what follows an editor's save, how a query window is launched),
// one registry per kind of declaration, keyed by the class or routine name. Each library declares
// its own in its registerX(); shared never names a member. A library that is not linked has no
// declaration, and the step says the module is missing.
//
//     shared::Declarations<shared::EditorOutcome>::declare(QStringLiteral("TStuff_F"), {...});
//     const shared::EditorOutcome* o = shared::Declarations<shared::EditorOutcome>::find(formClass);
//
// Declaring a name again replaces the declaration in its place. The registries are filled at
// start-up, before any window opens, and only read after that.

#include <QList>
#include <QString>
#include <utility>

namespace shared {

template <class T>
class Declarations {
public:
    using Entry = std::pair<QString, T>;

    static void declare(const QString& name, T declaration)
    {
        for (Entry& e : entries())
            if (e.first == name) {
                e.second = std::move(declaration);
                return;
            }
        entries().append({name, std::move(declaration)});
    }

    // nullptr when no linked library declared the name.
    static const T* find(const QString& name)
    {
        for (const Entry& e : entries())
            if (e.first == name)
                return &e.second;
        return nullptr;
    }

    // In the order declared: the structural tests walk every declaration.
    static const QList<Entry>& all() { return entries(); }

private:
    static QList<Entry>& entries()
    {
        static QList<Entry> list;
        return list;
    }
};

} // namespace shared
