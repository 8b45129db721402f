#pragma once
// TDBVar: the shared data-services object (current company unit, rights, parameters, dialect,
// numbering, stock arithmetic, log, ...). Each area a logic file uses is a static base in its own
// light header (tdbvar_<area>.h), which such a file includes instead of this one; windows keep
// reaching all of it through DBVar. What stays here is the windows' own: the dialect set-up, the
// main menu and the recent-input lists.

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/tdbvar_guards.h"
#include "core/tdbvar_numbering.h"
#include "core/tdbvar_ondemand.h"
#include "core/tdbvar_oplog.h"
#include "core/tdbvar_para.h"
#include "core/tdbvar_progress.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_stock.h"
#include "core/tdbvar_unit.h"

class QWidget;

class TDBVar : public QObject,
               public TDBVarUnit,
               public TDBVarSetup,
               public TDBVarPara,
               public TDBVarProgress,
               public TDBVarOpLog,
               public TDBVarStock,
               public TDBVarGuards,
               public TDBVarNumbering,
               public TDBVarOnDemand {
    Q_OBJECT
public:
    // The bases' fields are the run's, not the object's: a new TDBVar starts them from their
    // defaults (the data module makes one per run; tests make fresh ones).
    explicit TDBVar(QObject* owner = nullptr);
    ~TDBVar() override;

    // ---- SQL dialect (tsqllang.cpp) ----
    // Fills the global SQLLang for the back-end of Setup.DBType.
    void SetSQLLang();

    // ---- main menu set-up (tdbvar_menu.cpp) ----
    // Shows the main window's items that the edition, the parameters and the operator allow.
    void SetupMainMenu();

    // ---- recent-input lists (recentinput.cpp; file formats in core/recentinput.h) ----
    static QString InputHisFile(const QWidget* box);
    // Remembers a visible box's text; false (after an error box) when the file cannot be written.
    bool SaveInputHis(QWidget* box);
    void PickInputHis(QWidget* box);
    bool SaveKeyedInputHis(QWidget* box, const QString& key);
    void PickKeyedInputHis(QWidget* box, const QString& key);
    // The editable chooser (TcListEdit_F), modal; the choice in CodeResult.crFields[0].
    void ShowInputHisList(const QString& caption, const QStringList& items, const QString& fileName,
                          const QString& currentText);
};
