#pragma once
// The main window's shut-down query and its workstation commands: backup and restore, the backup
// folder, skins, background picture, home page, the SQL analyser and the exchange-file imports.

#include <QDate>
#include <QString>

class TMain_F;

namespace admin {

// TMain_F.FormCloseQuery: true when the window may close.
bool FormCloseQuery(TMain_F* main);
bool AutoBackup();
bool AskExitBackup();
// The file of the automatic backup.
QString AutoBackupFile();

// The name the backup dialog proposes on that day.
QString ProposedBackupName(const QDate& day);
// A file chosen in an open (save false) or save dialog; filter in the "text|pattern|..." form;
// empty when cancelled.
QString ChooseFile(bool save, const QString& filter, const QString& folder, const QString& proposed = {});

void NBakClick(TMain_F* main);
void NRestoreClick(TMain_F* main);
void N21Click(TMain_F* main);
void NXPStyleClick(TMain_F* main);
void NWindowsStyleClick(TMain_F* main);
void NSelBackClick(TMain_F* main);
void NCancelBackClick(TMain_F* main);
void NSetHomePageClick(TMain_F* main);
void NLinkHomeClick(TMain_F* main);
void NQryAnalyZerClick(TMain_F* main);
void NEBClick(TMain_F* main);
void NX6Click(TMain_F* main);
void NX8Click(TMain_F* main);
void NEGClick(TMain_F* main);
void NInFromOtherClick(TMain_F* main);

}  // namespace admin
