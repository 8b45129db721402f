#pragma once
// The editors and dialogs the openers show modally, seen while they are shown (they are freed
// afterwards), on a full-schema database with the test file's rows; the operator is ADMIN unless
// a test gives it a group with rights.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

#include "core/formregistry.h"
#include "core/placeholderform.h"
#include "core/operator.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"
#include "pickers_fixture.h"

namespace launchfix {

// Answers every modal window at once: inspect sees it first (and may set its result fields).
class ModalWindows {
public:
    ModalWindows()
    {
        m_previous = FormRegistry::setModalRunner([this](QWidget* w) {
            classes << w->property("formClass").toString();
            if (inspect)
                inspect(w);
            return 0;
        });
    }
    ~ModalWindows() { FormRegistry::setModalRunner(m_previous); }

    std::function<void(QWidget*)> inspect;
    QStringList classes;

private:
    FormRegistry::ModalRunner m_previous;
};

template <typename T = QWidget>
T* child(QWidget* w, const char* name)
{
    return w->findChild<T*>(QString::fromLatin1(name));
}

inline QString text(QWidget* w, const char* name)
{
    auto* e = child<QLineEdit>(w, name);
    return e ? e->text() : QStringLiteral("<none>");
}

inline QStringList calls(QWidget* w)
{
    auto* p = qobject_cast<TPlaceholderForm*>(w);
    return p ? p->calls() : QStringList();
}

// A placeholder registered for the class for the life of the scope, made by make (which may give
// it controls as the real window's loading would fill them). The placeholders it made go with it,
// so that no launcher keeps one for a later test.
class StandIn {
public:
    StandIn(const QString& cls, std::function<void(TPlaceholderForm*)> make = {}) : m_class(cls)
    {
        FormRegistry::registerForm(cls, [cls, make, made = m_made](QWidget* owner) {
            auto* p = new TPlaceholderForm(cls, QString(), owner);
            made->append(p);
            if (make)
                make(p);
            return p;
        });
    }
    ~StandIn()
    {
        FormRegistry::registerForm(m_class, {});
        for (const QPointer<QWidget>& p : *m_made)
            delete p.data();
    }

private:
    QString m_class;
    std::shared_ptr<QList<QPointer<QWidget>>> m_made = std::make_shared<QList<QPointer<QWidget>>>();
};

} // namespace launchfix

class LauncherDatabaseTest : public PickerDatabaseTest {
protected:
    explicit LauncherDatabaseTest(const QStringList& rows) : PickerDatabaseTest(rows) {}
    void SetUp() override
    {
        PickerDatabaseTest::SetUp();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
    }
    void TearDown() override { TMVarsForms::OpenForms.clear(); }

    // The operator W1 in group G1, which holds exactly these rights.
    void operatorWith(const QStringList& rights)
    {
        QStringList rows{QStringLiteral("delete from sGroupPower"), QStringLiteral("delete from sGroup"),
                         QStringLiteral("insert into sGroup(Group_ID,Group_Name) values('G1','柜台')")};
        for (const QString& r : rights)
            rows << QStringLiteral("insert into sGroupPower(Group_ID,Function_ID) values('G1','%1')").arg(r);
        ASSERT_EQ(sqlrows::write(db, rows), QString());
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("W1");
        CurOperator.Group_ID = QStringLiteral("G1");
    }

    ScriptedMessages msgs;
    launchfix::ModalWindows modal;
};
