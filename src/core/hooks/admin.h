#pragma once
// Routines of the admin library: parameters, data clearing, backup and restore, data exchange,
// the query analyser, the shut-down prompt and the login window's connection and repair tools.
// Filled by admin::registerAdmin().

#include <QChar>
#include <QString>

#include "core/hook.h"

class QWidget;
class TMain_F;

namespace hooks::admin {

inline Hook<void()> EditSysParams{"TDBVar.EditSysParams", "参数设置"};
// The front desk's "参数设置": the parameter dialog reduced to its device page, no right check.
inline Hook<void()> EditPosParams{"TDBVar.EditPosParams", "参数设置"};
inline Hook<void(const QString& caption, QChar mode)> OpenClearDB{"TDBVar.OpenClearDB", "数据清理(清库)"};
inline Hook<void()> ExportSysTables{"TDBVar.ExportSysTables", "导出系统表"};
// The code maintenance shell's buttons: import, export and clearing of the code tables.
inline Hook<bool()> ImportCodes{"TDBVar.ImportCodes", "代码导入"};
inline Hook<void()> ExportCodes{"TDBVar.ExportCodes", "代码导出"};
inline Hook<bool()> ClearCodes{"TDBVar.ClearCodes", "清除代码"};
// A client's points set to zero (right XM, asked first); true when cleared.
inline Hook<bool(const QString& client)> ClearClientScore{"TDBVar.ClearClientScore", "客户积分清零"};

// True: the main window may close. Silent when absent, and the caller then lets the window close:
// the prompt belongs to the backup module, and without it there is nothing to ask.
inline Hook<bool(TMain_F* main)> FormCloseQuery{"TMain_F.FormCloseQuery", "退出系统", HookBase::Absent::Silent};

// The audit-state refresh (kind 0: suppliers and customers), offered when the program closes.
inline Hook<void(int kind)> RefreshAuditStates{"TDBVar.RefreshAuditStates", "刷新审核状态"};

// Main-window commands.
inline Hook<void(TMain_F* main)> NBakClick{"TMain_F.NBakClick", "数据库备份"};
inline Hook<void(TMain_F* main)> NRestoreClick{"TMain_F.NRestoreClick", "恢复数据库"};
inline Hook<void(TMain_F* main)> NQryAnalyZerClick{"TMain_F.NQryAnalyZerClick", "查询分析器"};
inline Hook<void(TMain_F* main)> NEBClick{"TMain_F.NEBClick", "将分部数据汇总"};
inline Hook<void(TMain_F* main)> NEGClick{"TMain_F.NEGClick", "从总部接收进货数据"};
inline Hook<void(TMain_F* main)> NX6Click{"TMain_F.NX6Click", "导入远端仓库数据"};
inline Hook<void(TMain_F* main)> NX8Click{"TMain_F.NX8Click", "导入总部财务数据"};
inline Hook<void(TMain_F* main)> NInFromOtherClick{"TMain_F.NInFromOtherClick", "从其他系列导入数据"};

// The login window's server connection settings (TServerLink_F, modal), database repair and
// configuration tool.
inline Hook<void(QWidget* parent)> ShowServerLink{"TServerLink_F", "服务器连接设置"};
inline Hook<void(QWidget* login)> RepairDatabase{"Tlog_F.RepairDatabase", "系统修复"};
inline Hook<void(QWidget* login)> ConfigTool{"Tlog_F.ConfigTool", "配置工具"};

} // namespace hooks::admin
