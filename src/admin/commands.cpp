/*
 * Handles what happens when the main window closes, and carries out its backup, restore, skin,
 * background, home page and import commands. On closing, FormCloseQuery runs the automatic backup,
 * the log shrinking and the audit refresh before AskExitBackup may keep the window open. The
 * import handlers let the user pick a file through ChooseFile, ask for confirmation and pass the
 * path to the exchange functions; a cancelled choice comes back as an empty string and ends the
 * command. Settings are shared through the globals Setup, SysPara, PrnInfor and DBVar, so a change
 * made by one command is seen by the next.
 */
#include "admin/commands.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "admin/backup.h"
#include "admin/exchange.h"
#include "core/formregistry.h"
#include "core/globals.h"
#include "core/hooks/admin.h"
#include "core/hooks/shared.h"
#include "core/operator.h"
#include "core/outside.h"
#include "core/prninfor.h"
#include "core/setup.h"
#include "core/statement.h"
#include "core/tdbvar.h"
#include "core/tmain_f.h"
#include "core/tmvars_files.h"
#include "core/tmvars_msg.h"
#include "core/tmvars_sql.h"
#include "core/tonlyinputpwd_f.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace admin {
namespace {

// Setup.AppPath is joined to the name directly, so it has to end with a separator. AutoBackup
// writes its two notes under the same scheme.
QString emdValue(const QString& name) { return TMVarsFiles::ReadFirstLine(Setup.AppPath + name + QStringLiteral(".emd")); }

QString backupFilter()
{
    // For an extension "abc" this gives "abc文件(*.abc)|*.abc", the text|pattern form that
    // ChooseFile splits.
    const QString ext = PrnInfor.BakFileExt;
    return ext + QStringLiteral("文件(*.") + ext + QStringLiteral(")|*.") + ext;
}

bool isAdminOperator() { return CurOperator.Operator_ID == QLatin1String("ADMIN"); }

// The right, the file and the question of an exchange import; the chosen file, or empty.
QString chooseImportFile(const QString& right, const QString& ext, const QString& filter)
{
    if (!DBVar->HasRight(right))
        return {};
    const QString file = ChooseFile(false, filter, Setup.BakPath);
    // A file of another kind is ignored without a word.
    if (file.isEmpty() || !file.contains(ext))
        return {};
    // The question comes last, when the right and the kind of file have already been checked, so
    // callers can treat a non-empty result as confirmed.
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要将文件 ") + file + QStringLiteral(" 导入本数据库吗？")) == IDNO)
        return {};
    return file;
}

void repaintMain(TMain_F* main)
{
    // Hiding and showing the window makes it draw itself again with the changed background.
    main->hide();
    main->show();
}

void setSkin(const QString& style, const QString& question)
{
    // The new style is kept in memory and in the ini before the restart question, so it also holds
    // when the user declines to restart now. The handlers' checks against SysPara.SoftSkinStyle
    // then see the new value at once.
    SysPara.SoftSkinStyle = style;
    DBVar->WriteHoldIni(QStringLiteral("SoftSkinStyle"), style);
    if (TMVarsMsg::AskYesNo(question) == IDYES)
        outside()->restartProgram();
}

QString homePage() { return Setup.BackBmpLink.trimmed().isEmpty() ? TMVarsFiles::MakerSite : Setup.BackBmpLink; }

}  // namespace

// ---- shut-down ----

QString AutoBackupFile()
{
    QString file = Setup.AutoBakPath + QStringLiteral("/自动备份") + Setup.DBName + QLatin1Char('.') + PrnInfor.BakFileExt;
    // The folder may end with a slash: "D:/bak/" would give "D:/bak//自动备份…", and cleanPath folds
    // the double slash into one. The name holds no date, so each automatic backup of a database
    // goes to the same path.
    return QDir::cleanPath(file);
}

bool AutoBackup()
{
    // An empty folder setting turns the automatic backup off, and a workstation that is not the
    // server does not run it.
    if (Setup.AutoBakPath.isEmpty() || !TMVarsFiles::IsLocalServer())
        return false;
    QString n;
    // The count comes back as text, hence the comparison with "0". A failed query and a database
    // without aOutMemo rows both skip the backup, so an empty database is not written to the path
    // of the previous backup.
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select count(*) from aOutMemo "), n) || n == QLatin1String("0"))
        return false;
    const QString file = AutoBackupFile();
    if (!BackupDatabase(file, false))
        return false;
    // Time and path are noted after a successful backup, so the exit question does not show a
    // failed attempt as the last one.
    TMVarsFiles::WriteTextFile(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                               Setup.AppPath + QStringLiteral("LastAutoBakDate.emd"));
    TMVarsFiles::WriteTextFile(file, Setup.AppPath + QStringLiteral("LastAutoBakPath.emd"));
    return true;
}

// The result says whether the window may close, not whether a backup was made: Cancel in the
// question is what gives false. Answering No, lacking permission or cancelling the file dialog
// still lets the program end.
bool AskExitBackup()
{
    if (!TMVarsFiles::IsLocalServer())
        return true;
    QString text = QStringLiteral("备份数据库吗？") + QStringLiteral("\n上次手工备份时间：") + emdValue(QStringLiteral("LastBakDate"))
                   + QStringLiteral("\n上次手工备份路径：") + emdValue(QStringLiteral("LastBakPath"));
    if (SysPara.AutoBakDB == QLatin1String("Y"))
        text += QStringLiteral("\n上次自动备份时间：") + emdValue(QStringLiteral("LastAutoBakDate"))
                + QStringLiteral("\n上次自动备份路径：") + emdValue(QStringLiteral("LastAutoBakPath"));
    text += QStringLiteral("\n提示：备份数据库可防止数据丢失，如重装系统，可用备份的文件恢复数据。");
    const int answer = messageHost()->messageBox(MsgKind::AskYesNoCancel, QStringLiteral("询问"), text);
    if (answer == IDCANCEL)
        return false;
    if (answer != IDYES)
        return true;
    // XU works as a prohibition: an operator who has it may not back up. NBakClick reads it the
    // same way, whereas the import commands need their right to be present.
    if (DBVar->HasRight(QStringLiteral("XU"))) {
        TMVarsMsg::ShowInfo(QStringLiteral("没有备份权限，请与超级管理员联系！"));
        return true;
    }
    const QString file = ChooseFile(true, backupFilter(), Setup.BakPath,
                                    DBVar->CurComUnit_Name + QLatin1Char('(')
                                        + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
                                        + QStringLiteral(")备份.") + PrnInfor.BakFileExt);
    if (!file.isEmpty())
        BackupDatabase(file, true);
    return true;
}

bool FormCloseQuery(TMain_F*)
{
    // Runs before the exit question so that its text already shows the time and path of this
    // backup. The result is not used; a skipped or failed automatic backup does not hold up
    // closing.
    if (SysPara.AutoBakDB == QLatin1String("Y"))
        AutoBackup();
    ShrinkLogMS();
    if ((SysPara.SupplierMustAudit == QLatin1String("Y") || SysPara.ClientMustAudit == QLatin1String("Y"))
        && TMVarsMsg::AskYesNo(QStringLiteral("刷新供应商及客户的审核状态吗？\n注：供应商及客户设置为需审核时，需时常刷新其有效状态，证照过期的自动为未审核！"))
               == IDYES)
        hooks::admin::RefreshAuditStates(0);
    // With NotHintBakDB set to "Y" the window closes without the backup question; otherwise
    // AskExitBackup decides.
    if (SysPara.NotHintBakDB != QLatin1String("Y"))
        return AskExitBackup();
    return true;
}

// ---- dialogs ----

QString ChooseFile(bool save, const QString& filter, const QString& folder, const QString& proposed)
{
    // "text(*.x)|*.x|..." : the texts carry their patterns.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Even positions hold the texts and odd ones the bare patterns.
    // "图片文件(*.jpg)|*.jpg|(*.bmp)|*.bmp" leaves "图片文件(*.jpg)" and "(*.bmp)", from whose brackets Qt
    // takes the patterns.
    for (int i = 0; i < parts.size(); i += 2)
        filters << parts[i];
    QFileDialog dlg(Main_F, QString(), folder);
    dlg.setObjectName(save ? QStringLiteral("SaveDialog1") : QStringLiteral("OpenDialog1"));
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening insists on an existing file.
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setNameFilters(filters);
    if (!proposed.isEmpty())
        dlg.selectFile(proposed);
    if (FormRegistry::runModal(&dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

QString ProposedBackupName(const QDate& day)
{
    // With Bak31Day the name carries just the day of the month: the 5th gives "05", so names come
    // round again each month and a unit has at most 31 of them. Otherwise the full date keeps each
    // day's name distinct.
    const QString stamp = SysPara.Bak31Day == QLatin1String("Y") ? day.toString(QStringLiteral("dd"))
                                                                : day.toString(QStringLiteral("yyyy-MM-dd"));
    return DBVar->CurComUnit_Name + stamp + QStringLiteral("备份.") + PrnInfor.BakFileExt;
}

// ---- backup and restore ----

void NBakClick(TMain_F*)
{
    if (!TMVarsFiles::IsLocalServer()) {
        TMVarsMsg::ShowWarning(QStringLiteral("对不起，客户端不能执行此操作，请在服务器上进行备份！"));
        return;
    }
    if (DBVar->HasRight(QStringLiteral("XU"))) {
        TMVarsMsg::ShowInfo(QStringLiteral("没有备份权限，请与超级管理员联系！"));
        return;
    }
    const QString file = ChooseFile(true, backupFilter(), Setup.BakPath, ProposedBackupName(QDate::currentDate()));
    if (!file.isEmpty())
        BackupDatabase(file, true);
}

void NRestoreClick(TMain_F* main)
{
    if (!isAdminOperator())
        return;
    if (!TMVarsFiles::IsLocalServer()) {
        TMVarsMsg::ShowWarning(QStringLiteral("对不起，客户端不能执行此操作，请在服务器上进行恢复！"));
        return;
    }
    // The data warning is asked only once ConfirmOthersClosed has agreed, and both come before the
    // file is chosen.
    if (!TMVarsFiles::ConfirmOthersClosed()
        || TMVarsMsg::AskWarning(QStringLiteral("警告！此操作将会替换当前数据库中的数据，当前数据库中的数据将丢失！继续吗？")) == IDNO)
        return;
    const QString file = ChooseFile(false, backupFilter(), Setup.BakPath);
    if (file.isEmpty() || !RestoreDatabase(file, true))
        return;
    // What was loaded at login belongs to the replaced database. The current unit, parameters,
    // menu and edition are therefore set up again, and this happens only after a successful
    // restore.
    if (main)
        main->eCurComUnit_ID->clear();
    DBVar->LoadCurComUnit();
    hooks::shared::ApplyParas();
    DBVar->ShowSysModel();
    DBVar->SetupMainMenu();
    hooks::shared::ApplyEdition();
}

// ---- workstation tools ----

void N21Click(TMain_F*)
{
    // A missing folder is created but not opened; the next click opens it. mkdir makes one level,
    // so the parent folder must exist.
    if (!QFileInfo(Setup.BakPath).isDir())
        QDir().mkdir(Setup.BakPath);
    else
        TMVarsFiles::OpenDocument(Setup.BakPath);
}

void NXPStyleClick(TMain_F*)
{
    // Style "0" is the XP look, and any other value counts as the Windows one. Each of the two
    // commands does nothing when its own look is already set.
    if (!Setup.SkinFlag || SysPara.SoftSkinStyle == QLatin1String("0"))
        return;
    setSkin(QStringLiteral("0"), QStringLiteral("设置完毕，[XP风格] 需要重新启动才生效，重新启动吗？"));
}

void NWindowsStyleClick(TMain_F*)
{
    if (!Setup.SkinFlag || SysPara.SoftSkinStyle != QLatin1String("0"))
        return;
    setSkin(QStringLiteral("1"), QStringLiteral("设置完毕，[Windows经典风格] 需要重新启动才生效，重新启动吗？"));
}

void NSelBackClick(TMain_F* main)
{
    const QString file = ChooseFile(false, QStringLiteral("图片文件(*.jpg)|*.jpg|(*.bmp)|*.bmp"), Setup.BakPath);
    if (file.isEmpty())
        return;
    // The picture area is stretched over the whole window before the picture is loaded.
    main->Image1->setGeometry(0, 0, main->width(), main->height());
    main->Image1->setAutoFillBackground(true);
    Setup.BackBmp = file;
    main->Image1->setPixmap(QPixmap(file));
    main->Image1->setVisible(true);
    repaintMain(main);
}

void NCancelBackClick(TMain_F* main)
{
    main->Image1->setVisible(false);
    Setup.BackBmp.clear();
    repaintMain(main);
}

void NSetHomePageClick(TMain_F*)
{
    QString value = homePage();
    if (TMVarsMsg::InputBox(QStringLiteral("请输入首页网址：           "), value, QLatin1Char(' '), 0) != 1)
        return;
    // A blank entry falls back to the default site, so the link does not become empty.
    Setup.BackBmpLink = value.trimmed().isEmpty() ? TMVarsFiles::MakerSite : value;
}

void NLinkHomeClick(TMain_F*)
{
    Setup.BackBmpLink = homePage();
    TMVarsFiles::OpenLink(Setup.BackBmpLink);
}

void NQryAnalyZerClick(TMain_F* main)
{
    TOnlyInputPWD_F pwd(main);
    pwd.Mode = 2;
    pwd.lHint->setText(QStringLiteral("input password!"));
    // Cleared before the dialog runs: closing it without a successful entry leaves the flag false
    // and the tool stays shut.
    pwd.Passed = false;
    FormRegistry::runModal(&pwd);
    if (!pwd.Passed)
        return;
    QWidget* w = FormRegistry::create(QStringLiteral("TSqlFix_F"), main);
    if (!w)
        return;
    FormRegistry::runModal(w);
    delete w;
}

// ---- exchange imports ----

void NEBClick(TMain_F*)
{
    const QString ext = PrnInfor.DataFileExt;
    const QString file = chooseImportFile(QStringLiteral("EB"), ext,
                                          ext + QStringLiteral("文件(*.") + ext + QStringLiteral(")|*.") + ext);
    if (!file.isEmpty())
        ImportExchangeFile(false, ext, file);
}

void NX6Click(TMain_F*)
{
    const QString ext = core::ForEngine(QStringLiteral("efo"), QStringLiteral("eo"));
    const QString file = chooseImportFile(QStringLiteral("X6"), ext,
                                          QStringLiteral("给总部财务的文件(*.") + ext + QStringLiteral(")|*.") + ext);
    if (file.isEmpty())
        return;
    // Service goods count one unit a line.
    TMVarsSql::ExecSqlTran(QStringLiteral("update aOutMemo set PerOut_Num=1 where substring(")
                           + SQLLang.SubstrArgs(QStringLiteral("Material_ID"), QStringLiteral("1"), QStringLiteral("2"))
                           + QStringLiteral(")='FW' and PerOut_Num<>1"));
    ImportExchangeFile(false, ext, file);
}

void NX8Click(TMain_F*)
{
    const QString ext = core::ForEngine(QStringLiteral("efk"), QStringLiteral("ek"));
    const QString file = chooseImportFile(QStringLiteral("X8"), ext,
                                          QStringLiteral("给远端仓库的文件(*.") + ext + QStringLiteral(")|*.") + ext);
    if (!file.isEmpty())
        ImportExchangeFile(false, ext, file);
}

void NEGClick(TMain_F* main)
{
    QString fmt;
    if (!TMVarsSql::GetSqlValue(QStringLiteral("select InWare_Fmt from cComUnit where ComUnit_ID=") + SQLLang.Quote(DBVar->CurComUnit_ID)
                                    + QLatin1Char(' '),
                                fmt))
        return;
    // The prefix is the part before the first semicolon: "AB;x" gives "AB" and goes on, while ";x"
    // gives nothing and stops here. After setting a prefix the user has to start the command
    // again.
    if (fmt.section(QLatin1Char(';'), 0, 0).trimmed().isEmpty()) {
        if (TMVarsMsg::AskYesNo(QStringLiteral("为了避免与总部的入库单号重复，请您先设置入库单号前缀\n"
                                               "提示：在单位信息中设置，不能与总部的入库单号前缀重复，设置吗？"))
                == IDYES
            && main)
            main->NAAClick();
        return;
    }
    if (!DBVar->HasRight(QStringLiteral("EG")))
        return;
    const QString ext = PrnInfor.DistFileExt;
    const QString file = ChooseFile(false, ext + QStringLiteral("文件(*.") + ext + QStringLiteral(")|*.") + ext, Setup.BakPath);
    if (file.isEmpty() || !file.contains(ext))
        return;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要接收入库数据吗？文件：") + file) == IDNO)
        return;
    // The backup is an offer: the import goes on whether it is declined, refused or cancelled.
    if (TMVarsMsg::AskYesNo(QStringLiteral("建议您先备份数据库，备份吗？")) == IDYES)
        NBakClick(main);
    ImportExchangeFile(true, ext, file);
    DBVar->EnsureOpeningSupplier(DBVar->CurComUnit_ID);
    DBVar->EnsureMainStore(DBVar->CurComUnit_ID);
}

void NInFromOtherClick(TMain_F*)
{
    if (!isAdminOperator()) {
        TMVarsMsg::ShowInfo(QStringLiteral("对不起，只有以超级管理员登录才能使用此功能！"));
        return;
    }
    if (TMVarsMsg::AskWarning(QStringLiteral("严重警告！当前数据库的所有信息将被整个清除，且无法恢复，确实要导入新数据吗？")) == IDNO)
        return;
    // The same extension as kEditionFileExt, which WriteEditionFiles gives its files. One run
    // takes one file, so a set is imported by repeating the command, the basic file first.
    const QString ext = QStringLiteral("zlvt");
    const QString file = ChooseFile(false, QStringLiteral("软件系列转换文件文件(*.") + ext + QStringLiteral(")|*.") + ext,
                                    Setup.BakPath);
    if (file.isEmpty() || !file.contains(ext))
        return;
    if (TMVarsMsg::AskYesNo(QStringLiteral("确实要将文件 ") + file + QStringLiteral(" 导入本数据库吗？")) == IDNO)
        return;
    if (RunScriptFile(file))
        TMVarsMsg::ShowInfo(QStringLiteral("当前文件导入完毕！\n注：所有文件都导入完毕后必须重新登录本系统才能刷新数据！"));
    else
        TMVarsMsg::ShowError(QStringLiteral("数据导入失败！"));
}

}  // namespace admin
