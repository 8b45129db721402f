#pragma once
// The master-data editors on a fresh full-schema database: scripted answers, a recording shell for
// the current unit, reads of what the database holds.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "core/coderesult.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "core/tsyspara.h"
#include "masterdata/register.h"
#include "support/formdriver.h"
#include "support/recordingshell.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlreader.h"

class MasterEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        masterdata::registerMasterData();
        SysPara = TSysPara();
        TDBVarUnit::CurComUnit_ID.clear();
        TDBVarUnit::CurComUnit_Name.clear();
        CurOperator = TsOperator();
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        CurOperator.Operator_Name = QStringLiteral("系统管理员");
        CodeResult = TCodeResult();
        TMVarsFormat::SysDate = QStringLiteral("2026-03-10");
        TMVarsForms::NewFormTitle = QStringLiteral("编辑");
    }
    void TearDown() override { FormDriver::flushDeletes(); }

    QString value(const QString& sql) const { return SqlReader(db).value(sql); }
    QString exec(const QString& sql) const { return SqlReader(db).exec(sql); }

    // A window shown offscreen, deleted at the end of the test.
    template <typename W>
    W* open()
    {
        auto* w = new W;
        m_windows.emplace_back(w);
        w->show();
        QApplication::processEvents();
        return w;
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
    RecordingShell shell;

private:
    std::vector<std::unique_ptr<QWidget>> m_windows;
};
