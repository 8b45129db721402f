/*
 * Manages account sets as files: the running database is backed up to a set file or replaced from
 * one. Each button's handler first checks that this is the server computer; creating and switching
 * also need the other users confirmed as closed and save the current set before they change
 * anything. After the data or its unit name has changed, reloadUnit brings the program's cached
 * unit and parameters in line with the database.
 */
#include "admin/tztao_f.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "admin/accountsets.h"
#include "admin/backup.h"
#include "admin/commands.h"
#include "core/globals.h"
#include "core/hooks/shared.h"
#include "core/msghost.h"
#include "core/setup.h"
#include "core/tdbvar.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_unit.h"
#include "core/tmain_f.h"
#include "core/tmvars_files.h"
#include "core/tmvars_msg.h"

namespace admin {

namespace {

// Builds a caption and pattern pair for ChooseFile; an extension abc would give
// "abc文件(*.abc)|*.abc".
QString setFilter()
{
    const QString ext = accountsets::SetExt();
    return ext + QStringLiteral("文件(*.") + ext + QStringLiteral(")|*.") + ext;
}

// The server computer alone runs the set commands; verb: "备份", "新建" or "切换".
bool onServer(const char* verb)
{
    // On refusal the operator has already been warned when false comes back, so callers simply
    // return.
    if (TMVarsFiles::IsLocalServer())
        return true;
    TMVarsMsg::ShowWarning(QStringLiteral("对不起，客户端不能执行此操作，请在服务器上进行") + QString::fromUtf8(verb)
                           + QStringLiteral("！"));
    return false;
}

// To be called once the database holds its new content, since it loads the current unit from there
// and then applies the parameters. The main window may not exist, hence the test before its unit
// field is cleared.
void reloadUnit()
{
    if (Main_F)
        Main_F->eCurComUnit_ID->clear();
    TDBVarUnit::LoadCurComUnit();
    hooks::shared::ApplyParas();
}

QPushButton* ztButton(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

} // namespace

TZTao_F::TZTao_F(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TZTao_F"));
    setWindowTitle(QStringLiteral("帐套管理"));
    accountsets::SetFolder();
    auto* top = new QVBoxLayout(this);
    // Puts the lines in column 0 from row 0 down and the button beside the first. The returned
    // layout lets the caller add a path label below: three lines fill rows 0 to 2, so rowCount()
    // gives row 3.
    const auto box = [&](const QString& title, const QStringList& lines, QPushButton* button) {
        auto* g = new QGroupBox(title, this);
        auto* l = new QGridLayout(g);
        int row = 0;
        for (const QString& t : lines)
            l->addWidget(new QLabel(t, g), row++, 0);
        l->addWidget(button, 0, 1);
        top->addWidget(g);
        return l;
    };
    QPushButton* btnNew = ztButton("btnNew", QStringLiteral("新建帐套..."), this);
    QGridLayout* newBox = box(QStringLiteral("以当前数据为模板新建一个帐套"),
                              {QStringLiteral("步骤："), QStringLiteral("1、新建一个帐套，如帐套2"),
                               QStringLiteral("2、点击[切换帐套]按钮可在原帐套和帐套2之间进行切换")},
                              btnNew);
    lNewZTPath = new QLabel(QStringLiteral("帐套路径：") + Setup.AppPath + QStringLiteral("ZT"), this);
    lNewZTPath->setObjectName(QStringLiteral("lNewZTPath"));
    newBox->addWidget(lNewZTPath, newBox->rowCount(), 0);
    QPushButton* btnChange = ztButton("btnChange", QStringLiteral("切换帐套..."), this);
    box(QStringLiteral("在不同帐套之间进行切换"), {}, btnChange);
    QPushButton* btnBak = ztButton("btnBak", QStringLiteral("备份当前帐套"), this);
    QGridLayout* bakBox = box(QStringLiteral("备份当前正在使用的帐套"),
                              {QStringLiteral("1、要经常对各帐套进行备份，建议将帐套备份到"), QStringLiteral("系统盘以外的磁盘，如D盘/E盘等"),
                               QStringLiteral("2、如帐套数据损坏，只需将备份的帐套文件复制到")},
                              btnBak);
    // Finishes the sentence begun by the last line of the box. The folder name is joined straight
    // onto AppPath, so the path reads properly only if AppPath ends with a separator.
    lZTPath = new QLabel(Setup.AppPath + QStringLiteral("ZT目录下，再切换到该帐套即可"), this);
    lZTPath->setObjectName(QStringLiteral("lZTPath"));
    bakBox->addWidget(lZTPath, bakBox->rowCount(), 0);
    QPushButton* btnExit = ztButton("btnExit", QStringLiteral("返回&X"), this);
    top->addWidget(btnExit, 0, Qt::AlignRight);
    connect(btnBak, &QPushButton::clicked, this, &TZTao_F::btnBakClick);
    connect(btnNew, &QPushButton::clicked, this, &TZTao_F::btnNewClick);
    connect(btnChange, &QPushButton::clicked, this, &TZTao_F::btnChangeClick);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TZTao_F::btnBakClick()
{
    if (!onServer("备份"))
        return;
    // The unit's name is the proposed file name, passed through SafeFileName because a unit name
    // may hold characters that a file name cannot.
    const QString file = ChooseFile(true, setFilter(), QStringLiteral("d:\\"),
                                    accountsets::SafeFileName(TDBVarUnit::CurComUnit_Name) + QLatin1Char('.') + accountsets::SetExt());
    if (!file.isEmpty())
        BackupDatabase(file, true);
}

// The new set is the running database itself under a new unit name, which is then copied to its
// set file. The operator therefore works in the new set afterwards.
void TZTao_F::btnNewClick()
{
    if (!onServer("新建") || !TMVarsFiles::ConfirmOthersClosed())
        return;
    // Has to run before the rename, while the unit still bears its old name. It has already
    // happened if the operator then cancels the name prompt.
    accountsets::SaveCurrentSet();
    QString name = TDBVarUnit::CurComUnit_Name;
    // Asks until the name is accepted. A refused name stays in the variable, so the next prompt
    // starts from it; any result other than 1 leaves without renaming.
    for (;;) {
        if (TMVarsMsg::InputBox(QStringLiteral("帐套名"), name, QLatin1Char(' '), 0) != 1)
            return;
        const QString refusal = accountsets::NewNameRefusal(name);
        if (refusal.isEmpty())
            break;
        TMVarsMsg::ShowWarning(refusal);
    }
    TDBVarUnit::CurComUnit_Name = name;
    if (!accountsets::RenameUnit(TDBVarUnit::CurComUnit_ID, name)) {
        TMVarsMsg::ShowError(QStringLiteral("新建失败，请重试"));
        return;
    }
    // Comes after the rename so that the copy in the set file carries the new unit name.
    if (!BackupDatabase(accountsets::SetFile(name), false))
        return;
    reloadUnit();
    TMVarsMsg::ShowInfo(QStringLiteral("新建成功！为了区分各帐套，单位信息中的单位名已改为：") + name);
}

void TZTao_F::btnChangeClick()
{
    if (!onServer("切换") || !TMVarsFiles::ConfirmOthersClosed())
        return;
    // The restore replaces the running data, so the current set is saved first. If no file is
    // chosen, that save is all that has happened.
    accountsets::SaveCurrentSet();
    const QString file = ChooseFile(false, setFilter(), accountsets::SetFolder());
    if (file.isEmpty() || !RestoreDatabase(file, false))
        return;
    reloadUnit();
    // Another set may bring different settings, so the system mode, menu and edition are applied
    // again. A new set skips this because its data differs from the old in the unit name alone.
    TDBVarOpLog::ShowSysModel();
    DBVar->SetupMainMenu();
    hooks::shared::ApplyEdition();
    TMVarsMsg::ShowInfo(QStringLiteral("帐套切换成功！"));
}

} // namespace admin
