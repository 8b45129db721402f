// The parameter dialog's device tests reach the front desk's drawer and display routines: the
// drawer port (a file) receives the pulse and the typed extra line, the display program is started
// with the typed amount.

#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTabWidget>

#include "admin/paramodel.h"
#include "admin/tspara_f.h"
#include "core/setup.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_setup.h"
#include "core/tsyspara.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/recordingoutside.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"

namespace PRADOMI_TEST_FILE {

TEST(DeviceTestButtons, ReachTheDrawerAndTheDisplay)
{
    SchemaDatabase db;
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    ScriptedMessages msgs;
    ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
    TDBVarPara::LoadSysPara();
    const QString port = db.folder().file(QStringLiteral("lpt1.bin"));
    TDBVarSetup::WriteAPara(QStringLiteral("Ports"), QStringLiteral("LPT1"), port);
    SysPara.CashBoxPort = QStringLiteral("LPT1");
    SysPara.CashBoxCMD = QStringLiteral("stored");
    SysPara.NPForBox = QStringLiteral("N");
    SysPara.UseClientScreen = QStringLiteral("N");
    db.folder().writeBytes(QStringLiteral("doscreen.exe"), "#!/bin/true\n");
    RecordingOutside shell;

    admin::TsPara_F w;
    w.show();
    auto* cash = w.findChild<QPushButton*>(QStringLiteral("btnOpenCashBox"));
    ASSERT_NE(cash, nullptr);
    // The device page to the front, as the operator would bring it.
    for (QWidget* p = cash; p; p = p->parentWidget())
        if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (tabs->indexOf(p) >= 0)
                tabs->setCurrentWidget(p);
    w.model().setText(QStringLiteral("eCashBoxCMD"), QStringLiteral("chr(27)+chr(112)"));
    w.model().setOn(QStringLiteral("cbCashBoxNotNullLine"), true);
    FormDriver d(&w);
    ASSERT_TRUE(d.click(cash));
    QFile f(port);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\x1B\x70\x00\x12\x16\r\nchr(27)+chr(112)\r\n", 25));
    EXPECT_EQ(SysPara.CashBoxCMD, QStringLiteral("stored"));

    msgs.answerInput(1, QStringLiteral("88.5"));
    ASSERT_TRUE(d.click(QStringLiteral("BitBtn1")));
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("请输入要显示的金额       ")});
    ASSERT_EQ(shell.started.size(), 1);
    EXPECT_EQ(shell.started[0].program, ::Setup.AppPath + QStringLiteral("doscreen.exe"));
    EXPECT_EQ(shell.started[0].arguments, (QStringList{QStringLiteral("2"), QStringLiteral("88.50")}));
}

}  // namespace PRADOMI_TEST_FILE
