#pragma once
// The main window on a full-schema database of an edition, with the shared library's launchers and
// its placeholder query windows: an operator of a group holding chosen rights, scripted message
// boxes and a screen width of choice.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <memory>

#include "core/formregistry.h"
#include "core/grid/tquerymodel.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_forms.h"
#include "shared/launchers/querylauncher.h"
#include "shared/query/placeholderquery.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

class LauncherTest : public ::testing::Test {
public:
    // What was done to a placeholder window (see TQueryPlaceholder::calls).
    static QStringList calls(QWidget* w)
    {
        auto* p = qobject_cast<shared::TQueryPlaceholder*>(w);
        return p ? p->calls() : QStringList();
    }

protected:
    explicit LauncherTest(const QString& edition = QStringLiteral("pradomi")) : db(edition) {}

    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        TMVarsForms::OpenForms.clear();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        setOperator(QStringLiteral("ADMIN"));
        shared::SetLauncherScreenWidth(1024);
        main = std::make_unique<TMain_F>();
        main->resize(1000, 700);
        main->show();
        msgs.clear();
    }

    void TearDown() override
    {
        main.reset();
        FormDriver::flushDeletes();
        shared::SetLauncherScreenWidth(0);
        TMVarsForms::OpenForms.clear();
    }

    // An operator of a group holding the given rights (ADMIN holds them all).
    void setOperator(const QString& id, const QStringList& rights = {}) { ASSERT_TRUE(SetTestOperator(id, rights)); }
    void setRights(const QStringList& rights) { ASSERT_TRUE(SetGroupRights(CurOperator.Group_ID, rights)); }

    QList<QMdiSubWindow*> children() const { return main->MdiArea->subWindowList(); }
    static QMdiSubWindow* frame(QWidget* w) { return qobject_cast<QMdiSubWindow*>(w->parentWidget()); }
    // The newest child window.
    QWidget* newest() const { return children().isEmpty() ? nullptr : children().last()->widget(); }

    void closeWindow(QWidget* w)
    {
        frame(w)->close();
        FormDriver::flushDeletes();
    }
    void closeAll()
    {
        main->MdiArea->closeAllSubWindows();
        FormDriver::flushDeletes();
    }

    ScriptedMessages msgs;  // first: a failing database build must not block on a box
    SchemaDatabase db;
    std::unique_ptr<TMain_F> main;
};
