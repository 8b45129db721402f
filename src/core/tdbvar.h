#pragma once
// TDBVar: the shared data-services object (current company unit, rights, parameters, dialect,
// numbering, stock arithmetic, log, ...). One class, methods spread over files by area.

#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

class TDBVar : public QObject {
    Q_OBJECT
public:
    explicit TDBVar(QObject* owner = nullptr);
    ~TDBVar() override;

    QString CurComUnit_ID;
    bool DocSaved = false;
    QChar InKind;
    QChar OutKind;

    // ---- local settings (tdbvar_setup.cpp) ----
    QString ReadHoldIni(const QString& key, const QString& def);
    QString ReadAPara(const QString& section, const QString& key, const QString& def);
    void WriteHoldIni(const QString& key, const QString& value);
    void WriteAPara(const QString& section, const QString& key, const QString& value);
    // Returns false when start-up must end (missing edition connection file).
    bool LoadLocalSetup();
    void SaveLocalSetup();
    bool SaveServerName();

    // ---- SQL dialect (tsqllang.cpp) ----
    // Fills the global SQLLang for the back-end of Setup.DBType.
    void SetSQLLang();
    static QString SubstrArgs(const QString& expr, const QString& start, const QString& length);
    static QString CastSql(const QString& expr, const QString& type);
    static QString DateToCharSql(int n, const QString& expr);
    static QString DatePartSql(const QString& part, const QString& expr);
    static QString LenFuncSql();
    static QString CastNumSql(const QString& expr);

    // ---- system parameters (tdbvar_para.cpp) ----
    QString BadMateMsg;  // goods word + "号输入错误或为禁用状态。"
    // Fills SysPara from sPaEx, sPara, "APara.ini" and the one-value files.
    void LoadSysPara();
    // The front-desk settings of "APara.ini" [Pos].
    void LoadPosSettings();
    // The display formats of MVars from AmtDigitNum and DigitNumOfNum.
    void SetNumFormats();
    // The statement that stores one sPaEx parameter (insert or replace), values quoted.
    QString ParaUpsertSql(const QString& key, const QString& value) const;
    // Compares the database's version stamp with the program's; true: the program must end.
    bool CheckDbVersion();
    // Stores one parameter where it is kept (sPaEx, sPara, "APara.ini" or its one-value file) and
    // assigns the field of SysPara. False when the name is unknown or the write failed.
    bool StoreSysPara(const QString& name, const QString& value);

    // ---- progress, busy indicator (progress.cpp; the windows install the sink) ----
    bool LoginHintOn = false;  // set while the login runs the schema upgrade
    void StepLoginProgress(int step);
    void EndLoginProgress();
    void ShowLoginHint(const QString& what);
    void StepBusy(int step);
    void SetBusyPos(int position);
    void EndBusy();

    // ---- rights, operator, company unit (tdbvar_rights.cpp) ----
    QString CurComUnit_Name;
    QString DefBatch_No;       // default batch number (business date "YYYYMMDD" when batches show)
    QString CurClientType_ID;
    QString LeaguerCard_Pre;   // member-card prefix of the current unit
    bool AutoInFlag = false;
    bool DirectPrint = false;
    // In-use filter appended to code-table queries.
    QString UseFlagSql = QStringLiteral("  and ( (Use_Flag = 'Y') or (Use_Flag = '使用') ) ");
    // Does the logged-in operator hold the right? A refused ordinary code shows its message once;
    // restriction and price codes are refused silently.
    bool HasRight(const QString& code);
    static bool IsRestrictionCode(const QString& code);
    static bool IsSilentCode(const QString& code);
    // May the operator change a row entered by that input man (rows keep the operator's name)?
    bool CheckOwnData(const QString& inputMan);
    // Fills CurOperator from V_sOperator and caches its eleven rights.
    void LoadOperator(const QString& operatorId);
    // Takes the first company unit when the main window shows none.
    void LoadCurComUnit();
    // The current unit's name and member-card prefix (the numbering formats follow elsewhere).
    void LoadCompanyInfor();
    // The main window's unit box: the ID box changed, the name box changed, its lookup pressed.
    void CurComUnitIDChanged(const QString& id);
    void CurComUnitNameChanged(const QString& name);
    void PickCurComUnit();
    // Marks reservations past their days as expired ('C'), when reservations are shown.
    void ExpireHolds();

    // ---- operation log, function caption, status texts (tdbvar_oplog.cpp) ----
    // One sLog row per line of MVars->OpLogLines.
    void WriteOpLog(const QString& action);
    void SetFuncCaption(const QString& caption);
    void ShowFuncCaption(const QString& text);
    void RestoreFuncCaption(const QString& caption);
    void CloseFuncCaption();
    void ClearFuncCaption(const QString& caption);
    void ShowOperatorPanel();
    void ShowSysModel();
    void ShowServerPanel();
    void ShowComUnitName();
    void LockMainWindow();
    void UnlockMainWindow();
    // True (after its message) when a single-instance window other than "SysIni_F" is open.
    bool OtherChildFormsOpen();
    void TogglePanelMax(class QWidget* panel, class QLabel* label, int normalTop, int fullHeight,
                        int normalHeight);
    void InitQueryForm(int kind);
    void TraceLog(const QString& text);

    // ---- stock quantities, reservations, payment states (tdbvar_stock.cpp) ----
    // All in the current company unit; quantities as quantity text ("0" when none), amounts as
    // plain money text. Service goods ("FW...") carry no stock and are answered without a query.
    // Values are quoted into the SQL; `where` of GetStockNumWhere is the caller's own condition.
    QString GetStockNum(const QString& goods, const QString& store);
    void GetStockNumAmt(const QString& goods, const QString& store, QString& num, QString& amount);
    QString GetBatchStockNum(const QString& goods, const QString& store, const QString& batch);
    QString GetStockNumWhere(const QString& goods, const QString& store, const QString& where,
                             const QString& batch);
    QString GetRowStockNum(const QString& goods, const QString& listNo, const QString& inWareNo);
    QString GetRowOutNum(const QString& goods, const QString& listNo, const QString& inWareNo);
    // Received minus issued in one store up to the end of the date ("YYYY-MM-DD"); the amount
    // (withAmounts) goes to *amount.
    QString GetStockAtDate(bool withAmounts, const QString& date, const QString& goods,
                           const QString& store, const QString& listNo, const QString& inWareNo,
                           const QString& batch, QString* amount = nullptr);
    // Open reservations, plain number text; a reservation being edited ("预留单号", holdNo) does
    // not count against itself. Empty when reservations are not shown.
    QString GetHoldNum(const QString& goods, const QString& store, const QString& kindCaption,
                       const QString& holdNo);
    QString GetLastSalePrice(const QString& client, const QString& goods);
    QString LastSalePriceSql(const QString& client, const QString& goods) const;
    // The statement (for the caller's batch) that sets the payment code of a document's lines.
    QString OutPayStateSql(const QString& docNo, const QString& amount, const QString& paid) const;
    QString InPayStateSql(const QString& docNo, const QString& amount, const QString& paid) const;
    // SQL Server only: blank bill types of stock-in ('I') or sales-out lines get their default.
    void FillDefaultBillTypes(QChar kind);
    static QString DefaultBillTypesSql(QChar kind);  // empty on Firebird
    static QString RemainNumTableSql();              // empty on Firebird

    // ---- reference guards and system codes (tdbvar_guards.cpp) ----
    // True (after the guard's own warning) when a business row refers to the key: the delete must
    // not go ahead. `extra` is the caller's own condition appended to each query (e.g. the unit);
    // the key is quoted.
    bool StoreInUse(const QString& id, const QString& extra = QString());
    bool SupplierInUse(const QString& id, const QString& extra = QString());
    bool ClientInUse(const QString& id, const QString& extra = QString());
    bool ComUnitInUse(const QString& id, const QString& extra = QString());
    bool GoodsInUse(const QString& id, const QString& extra = QString());
    bool EarnTypeInUse(const QString& id, const QString& extra = QString());
    bool PayTypeInUse(const QString& id, const QString& extra = QString());
    bool CodeInUse(const QString& table, const QString& code);
    struct InUseCheck {
        QString sql;      // select count(*) ...
        QString message;  // shown when the count is not 0
    };
    QList<InUseCheck> GoodsInUseChecks(const QString& id, const QString& extra) const;
    // False (after a warning) for the codes the program itself relies on.
    bool CanEditCode(const QString& table, const QString& code);
    // The own-records restrictions XB (entered by the operator) and XD (the operator's client).
    bool CanEditClient(const QString& clientId, const QString& extra = QString());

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
