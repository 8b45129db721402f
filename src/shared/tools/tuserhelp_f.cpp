/*
 * Shows the operation manual as an HTML page in a window with back, forward and close buttons.
 * NHelpClick checks that the file exists and asks the shell for leave, then opens the window under
 * a fixed key; the destructor takes that same key off the open forms.
 */
#include "shared/tools/tuserhelp_f.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "core/globals.h"
#include "core/tdbvar_oplog.h"
#include "core/shell.h"
#include "core/tmvars_files.h"
#include "core/tmvars_forms.h"
#include "core/tmvars_msg.h"
#include "core/setup.h"
#include "shared/tools/keyedchild.h"

namespace shared {

namespace {
const char* const kUserHelpKey = "UserHelp_F";
}

TUserHelp_F::TUserHelp_F(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("UserHelp_F"));
    setWindowTitle(TMVarsForms::NewFormTitle);
    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setOpenExternalLinks(true);
    auto button = [this](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    btnBack = button("btnBack", QStringLiteral("后退&B"));
    btnForward = button("btnForward", QStringLiteral("前进&F"));
    btnExit = button("btnExit", QStringLiteral("返回&X"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnBack);
    buttons->addWidget(btnForward);
    buttons->addStretch();
    buttons->addWidget(btnExit);
    auto* column = new QVBoxLayout(this);
    column->addWidget(WebBrowser1, 1);
    column->addLayout(buttons);
    connect(btnBack, &QPushButton::clicked, this, &TUserHelp_F::btnBackClick);
    connect(btnForward, &QPushButton::clicked, this, &TUserHelp_F::btnForwardClick);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
}

TUserHelp_F::~TUserHelp_F()
{
    // Each clean-up step runs only while its global object exists, so the window may also be
    // destroyed without them.
    if (MVars)
        TMVarsForms::RemoveOpenForm(QString::fromLatin1(kUserHelpKey));
    if (DBVar)
        TDBVarOpLog::CloseFuncCaption();
}

// Without history the browser stays where it is.
void TUserHelp_F::btnBackClick()
{
    WebBrowser1->backward();
    // After a step back there may be a page ahead, so forward is offered again.
    btnForward->setEnabled(true);
}

void TUserHelp_F::btnForwardClick()
{
    WebBrowser1->forward();
    btnForward->setEnabled(false);
}

// With ExeName "Abc" this gives "AbcHelp.htm" in AppPath; whether the file exists is left to the
// caller.
QString ManualFile() { return TMVarsFiles::JoinPath(Setup.AppPath, Setup.ExeName + QStringLiteral("Help.htm")); }

void NHelpClick(TMain_F*)
{
    const QString file = ManualFile();
    if (!QFile::exists(file)) {
        TMVarsMsg::ShowInfo(file + QStringLiteral("文件不存在，请从安装盘中复制此文件到可执行程序的目录下！"));
        return;
    }
    if (!shell()->unitChosenFor(QStringLiteral("NHelp")))
        return;
    // Both refusals return above this line, so the lock is matched by the unlock at the end.
    shell()->lockPainting();
    ShowKeyedChild(QString::fromLatin1(kUserHelpKey), [file] {
        // The constructor reads NewFormTitle for its window title, so it must be set before the
        // window is created.
        TMVarsForms::NewFormTitle = AppTitle() + QStringLiteral("操作手册");
        auto* help = new TUserHelp_F;
        // The manual files are UTF-8; the browser takes a page without a charset as UTF-8.
        help->WebBrowser1->setSource(QUrl::fromLocalFile(file), QTextDocument::HtmlResource);
        return help;
    });
    shell()->unlockPainting();
}

} // namespace shared
