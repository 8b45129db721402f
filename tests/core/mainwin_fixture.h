#pragma once
// The main window on a full-schema database, for the menu and opener tests: an operator, the
// current unit, scripted message boxes, modal windows recorded instead of shown, and the hooks of
// subsystem routines recording their calls.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QToolButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <memory>

#include "core/formregistry.h"
#include "core/globals.h"
#include "core/hook.h"
#include "core/placeholderform.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_sql.h"
#include "core/tsyspara.h"
#include "support/formdriver.h"
#include "support/qtprint.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/operatorrights.h"

// A modal window as the command showed it.
struct ModalSeen {
    QString formClass;
    QString title;
    QPointer<QWidget> window;
    QHash<QString, QVariant> properties;
};

class MainWinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        SysPara.PermitOut = QStringLiteral("Y");
        SysPara.GoodsTitle = QStringLiteral("商品");
        TDBVarUnit::CurComUnit_ID.clear();
        TDBVarUnit::InKind = QChar();
        TDBVarUnit::OutKind = QChar();
        TMVarsForms::OpenForms.clear();
        setOperator(QStringLiteral("ADMIN"));
        previousRunner = FormRegistry::setModalRunner([this](QWidget* w) {
            ModalSeen seen{w->property("formClass").toString(), w->windowTitle(), w, {}};
            for (const QByteArray& name : w->dynamicPropertyNames())
                seen.properties.insert(QString::fromLatin1(name), w->property(name.constData()));
            if (onModal)
                onModal(w);
            modals.append(seen);
            return 0;
        });
        for (HookBase* hook : HookBase::all())
            restoreHooks << hook->record(&calls);
        main = std::make_unique<TMain_F>();
        main->resize(1000, 700);
        main->show();
        msgs.clear();
        calls.clear();
    }

    void TearDown() override
    {
        main.reset();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        putBackHooks();
        FormRegistry::setModalRunner(previousRunner);
        if (MVars)
            TMVarsForms::OpenForms.clear();
        SysPara = TSysPara();
    }

    // The operator of a group holding the given rights (ADMIN needs none).
    void setOperator(const QString& id, const QStringList& rights = {}) { ASSERT_TRUE(SetTestOperator(id, rights)); }

    void chooseUnit(const QString& id = QStringLiteral("01"))
    {
        TMVarsSql::ExecSql(QStringLiteral("delete from cComUnit where ComUnit_ID=?"), {id});
        ASSERT_TRUE(TMVarsSql::ExecSql(QStringLiteral("insert into cComUnit(ComUnit_ID, ComUnit_Name) values(?, ?)"),
                                       {id, QStringLiteral("测试单位")}));
        TDBVarUnit::CurComUnit_ID = id;
    }

    void run(const QString& item)
    {
        main->RunCommand(item);
        QApplication::processEvents();
    }

    // A closed child goes first, its frame right after.
    static void flushDeletes() { FormDriver::flushDeletes(); }

    QList<QMdiSubWindow*> children() const { return main->MdiArea->subWindowList(); }

    // Closes every child window as the user would and lets them go.
    void closeAll()
    {
        for (QMdiSubWindow* sub : children())
            sub->close();
        flushDeletes();
    }

    ScriptedMessages msgs;  // first: a failing database build must not block on a box
    SchemaDatabase db;
    std::unique_ptr<TMain_F> main;
    QList<ModalSeen> modals;
    QStringList calls;
    std::function<void(QWidget*)> onModal;
    FormRegistry::ModalRunner previousRunner;
    // The routines as they were before the test recorded them.
    void putBackHooks()
    {
        for (const auto& restore : restoreHooks)
            restore();
        restoreHooks.clear();
    }
    QList<std::function<void()>> restoreHooks;
};
