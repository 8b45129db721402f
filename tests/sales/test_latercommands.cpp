// Commands of the sales-out window whose modules come later say so when used, and the customer
// display is sent nothing unless switched on.
#include "outmemowindow_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

#include "core/formregistry.h"
#include "core/hook.h"
#include "core/setup.h"

namespace PRADOMI_TEST_FILE {

class LaterCommands : public OutMemoWindowDb {
protected:
    sales::TOutMemo_F* open()
    {
        main = std::make_unique<TMain_F>();
        main->RunCommand(QStringLiteral("NBD"));
        w = qobject_cast<sales::TOutMemo_F*>(main->FindOpenForm(QStringLiteral("OutMemoNew_F")));
        msgs.clear();
        return w.data();
    }
};

TEST_F(LaterCommands, EachSaysItsModuleIsNotInstalled)
{
    SysPara.SellerTitle = QStringLiteral("业务员");
    ASSERT_NE(open(), nullptr);
    // The seller's sales print through the report layouts.
    w->eCo_Seller->setText(QStringLiteral("王五"));
    const QList<std::pair<const char*, const char*>> cases = {
        {"NSaleMemo", "业务员销售明细"},
    };
    for (const auto& [name, caption] : cases) {
        SCOPED_TRACE(name);
        msgs.clear();
        if (auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name))) {
            b->setEnabled(true);
            b->click();
        } else if (auto* a = w->findChild<QAction*>(QString::fromLatin1(name))) {
            a->setEnabled(true);
            a->trigger();
        } else {
            ADD_FAILURE() << "no command " << name;
            continue;
        }
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(caption) + QStringLiteral("：此功能所属的模块尚未安装。")});
    }
}

TEST_F(LaterCommands, TheCustomerDisplayOnlyWhenSwitchedOn)
{
    ASSERT_NE(open(), nullptr);
    codes.clear();
    SysPara.UseClientScreen = QStringLiteral("N");
    w->RecalcTotals(false);
    EXPECT_EQ(codes, QStringList());
    SysPara.UseClientScreen = QStringLiteral("Y");
    w->RecalcTotals(false);
    EXPECT_EQ(codes, QStringList{"ZJ"});
    // Without the display program the operator is told, not left guessing.
    display.reset();
    msgs.clear();
    w->RecalcTotals(false);
    EXPECT_EQ(msgs.texts(), QStringList{::Setup.AppPath + QStringLiteral("doscreen.exe文件不存在,请将该文件拷贝到相应路径下")});
}

}  // namespace PRADOMI_TEST_FILE
