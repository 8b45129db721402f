#pragma once
// The main window on a full-schema database of an edition, with the shared library's launchers and
// its placeholder query windows: an operator of a group holding chosen rights, scripted message
// boxes and a screen width of choice.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <functional>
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

// A keyed launcher as the menu or a business window calls it, and what opening it must show.
struct KeyedLaunchRow {
    const char* name;
    const char* formClass;
    const char* key;
    const char* right;
    QString caption;
    int grids;  // dxDBGrid1 .. N have their layouts loaded
    bool cv;
    bool restore;
};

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

    // The layouts a placeholder window loaded, and the names of grids 1 .. n.
    static QStringList layoutsOf(QWidget* w)
    {
        QStringList out;
        for (const QString& c : calls(w))
            if (c.startsWith(QLatin1String("layout:")))
                out << c.mid(7);
        return out;
    }
    static QStringList gridNames(int n)
    {
        QStringList out;
        for (int g = 1; g <= n; ++g)
            out << QStringLiteral("dxDBGrid") + QString::number(g);
        return out;
    }

    // A keyed launcher: opened under its right as its class with its caption, layouts and column
    // rules; a second call fronts it without the right (restored where the row says so); closed,
    // its key goes; without the right nothing opens and only the rights message shows.
    void checkKeyedLauncher(const KeyedLaunchRow& r, const std::function<void(QWidget*)>& open)
    {
        SCOPED_TRACE(r.name);
        const QString key = QString::fromLatin1(r.key);
        ASSERT_TRUE(open);
        setOperator(QStringLiteral("CLERK01"), {QString::fromLatin1(r.right)});
        open(nullptr);
        QWidget* w = main->FindOpenForm(key);
        ASSERT_NE(w, nullptr) << qPrintable(msgs.texts().join(QLatin1Char('|')));
        EXPECT_EQ(w->objectName(), QString::fromLatin1(r.formClass));
        EXPECT_EQ(w->windowTitle(), r.caption);
        EXPECT_TRUE(TMVarsForms::OpenForms.contains(key));
        EXPECT_EQ(layoutsOf(w), gridNames(r.grids));
        EXPECT_EQ(calls(w).contains(QStringLiteral("ApplyColumnVisibility")), r.cv);
        EXPECT_EQ(frame(w)->width(), 1022);

        setRights({});
        frame(w)->showMinimized();
        open(nullptr);
        EXPECT_EQ(children().size(), 1);
        EXPECT_EQ(main->MdiArea->activeSubWindow(), frame(w));
        EXPECT_EQ(frame(w)->isMinimized(), !r.restore);
        EXPECT_FALSE(frame(w)->isMaximized());
        EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.texts().join(QLatin1Char('|')));

        closeWindow(w);
        EXPECT_TRUE(children().isEmpty());
        EXPECT_FALSE(TMVarsForms::OpenForms.contains(key));
        if (r.right[0]) {
            open(nullptr);
            EXPECT_TRUE(children().isEmpty());
            EXPECT_EQ(msgs.texts(), QStringList({"权限不够，请与超级管理员联系！"}));
            EXPECT_FALSE(TMVarsForms::OpenForms.contains(key));
        }
        msgs.clear();
    }

    ScriptedMessages msgs;  // first: a failing database build must not block on a box
    SchemaDatabase db;
    std::unique_ptr<TMain_F> main;
};
