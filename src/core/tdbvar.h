#pragma once
// TDBVar: the shared data-services object (current company unit, rights, parameters, dialect,
// numbering, stock arithmetic, log, ...). One class, methods spread over files by area.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QDate;
class SaveBatch;
class StagedFile;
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
    // Several keys at once: the file is read and written (and synced) once.
    struct AParaValue {
        QString section;
        QString key;
        QString value;
    };
    void WriteAPara(const QList<AParaValue>& values);
    // The same keys staged: written and synced beside another wait (a save's commit), put in
    // place with place(); null when "APara.ini" does not exist or already holds them.
    std::unique_ptr<StagedFile> StageAPara(const QList<AParaValue>& values);
    // Returns false when start-up must end (missing edition connection file).
    bool LoadLocalSetup();
    void SaveLocalSetup();
    bool SaveServerName();

    // ---- SQL dialect (tsqllang.cpp) ----
    // Fills the global SQLLang for the back-end of Setup.DBType.
    void SetSQLLang();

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
    // The same store as a statement of a save batch, values bound (several keys in one transaction).
    void AddParaUpsert(SaveBatch& batch, const QString& key, const QString& value) const;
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
    // Is the operator barred by the restriction code (XG, XV, XX, ...)? Then the rights message is
    // shown; restriction codes are otherwise refused silently by HasRight.
    bool RestrictedBy(const QString& code);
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
    // A read whose query failed answers nothing (std::nullopt, or false), never "0": the failure
    // has been shown, and a caller checking stock stops there.
    std::optional<QString> GetStockNum(const QString& goods, const QString& store);
    // GetStockNum for many goods with one grouped read: the texts in the order of `goods`.
    std::optional<QStringList> GetStockNums(const QStringList& goods, const QString& store);
    bool GetStockNumAmt(const QString& goods, const QString& store, QString& num, QString& amount);
    std::optional<QString> GetBatchStockNum(const QString& goods, const QString& store, const QString& batch);
    std::optional<QString> GetStockNumWhere(const QString& goods, const QString& store, const QString& where,
                                            const QString& batch);
    std::optional<QString> GetRowStockNum(const QString& goods, const QString& listNo, const QString& inWareNo);
    std::optional<QString> GetRowOutNum(const QString& goods, const QString& listNo, const QString& inWareNo);
    // Received minus issued in one store up to the end of the date ("YYYY-MM-DD"); the amount
    // (withAmounts) goes to *amount.
    std::optional<QString> GetStockAtDate(bool withAmounts, const QString& date, const QString& goods,
                                          const QString& store, const QString& listNo, const QString& inWareNo,
                                          const QString& batch, QString* amount = nullptr);
    // The texts the routines above run: the lots query (selectList over aAuditor) and the
    // received and issued queries of a date.
    QString StockNumSql(const QString& selectList, const QString& goods, const QString& store,
                        const QString& where, const QString& batch) const;
    QStringList StockAtDateSql(bool withAmounts, const QString& date, const QString& goods,
                               const QString& store, const QString& listNo, const QString& inWareNo,
                               const QString& batch) const;
    // Open reservations, plain number text; a reservation being edited ("预留单号", holdNo) does
    // not count against itself. Empty when reservations are not shown.
    std::optional<QString> GetHoldNum(const QString& goods, const QString& store, const QString& kindCaption,
                                      const QString& holdNo);
    std::optional<QString> GetLastSalePrice(const QString& client, const QString& goods);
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

    // ---- document numbering (tdbvar_numbering.cpp) ----
    // Each builder returns the piece of SQL a save batch starts with, as the dialect renders it
    // (TSQLLang::NumberSql). SQL Server: T-SQL that locks the document table, computes the next
    // number into its variable (@NewNo unless noted) and selects it. Firebird: " select * from
    // <numbering procedure>(...) " (the procedure takes the unit's numbering lock); the batch
    // appends " into RltNo;". Unit: the current one.
    // Loads CompanyInfor from the current unit's format columns (LoadCompanyInfor calls it); a unit
    // that is not there gives every kind its default. False when the read failed (the failure was
    // shown; CompanyInfor stays as it was).
    bool LoadNumberFormats();
    QString NewOutNoSql(const QDate& date);
    QString NewInNoSql(const QString& unit, bool withSelect, const QDate& date);
    QString NewInNo2Sql(const QString& unit, const QDate& date);  // @NewNoI
    QString NewPactNoSql(const QDate& date);
    // Empty (after a message when the client has no contract prefix) unless PactFmtClient is on.
    // A builder that reads a prefix returns empty when that read failed (the failure was shown).
    QString NewClientPactNoSql(const QString& clientId, const QDate& date);
    QString NewHoldNoSql(const QDate& date);
    QString NewPriceNoSql(const QDate& date);
    QString NewChkNoSql(const QDate& date);
    QString NewReceiptNoSql(const QDate& date);
    QString NewInDentNoSql(const QDate& date);
    QString NewFixNoSql(const QString& clientTypeName, const QDate& date);
    QString NewFixYearNoSql(const QDate& date);  // @YearNo
    QString NewMediCareNoSql(const QDate& date);
    QString NewClientNoSql(const QString& clientType, bool withSelect);
    QString NewCardNoSql(const QString& cardType, const QString& clientType);  // @CardNo
    QString NewSupplierNoSql(bool withSelect);
    QString NewSelfSupplyNoSql(const QString& supplyType, const QString& province, bool withSelect);  // @SelfNo
    // T-SQL on both back-ends (@MateID); Firebird batches number goods, colours and units through
    // P_NewMaterial_Mini, P_NEWCOLOR and P_NewMaterialUnit instead.
    QString NewMateIDSql(const QString& prefix);
    QString NewColorIDSql();
    QString NewMaterialUnitIDSql();
    // Advances the invoice list's print number (sPaEx InvoiceListPrintNo); false when it could not
    // be read or stored.
    bool NextInvoiceListPrintNo();

    // ---- records created on demand (tdbvar_ondemand.cpp) ----
    // Look a name up in the current unit and create the record when it is missing (number and row
    // in one transaction). The key, or empty when the name is blank or the record could not be
    // stored.
    QString FindOrAddClient(const QString& clientType, const QString& name);
    QString FindOrAddCarClient(const QString& clientType, const QString& name, const QString& tel,
                               const QString& carType, const QString& carNo, const QString& postAddr,
                               const QString& seller);
    QString FindOrAddSupplier(const QString& name);  // simple mode only
    QString FindOrAddServiceItem(const QString& name);
    QString FindOrAddColor(const QString& name);  // "0" when colours are hidden or the name is blank
    QString FindOrAddUnit(const QString& name);
    // The fixed rows the program relies on; false when a missing row could not be stored.
    bool EnsureOpeningSupplier(const QString& unit);
    bool EnsureWalkInClient();
    bool EnsureMainStore(const QString& unit);
    bool EnsureCategory(const QString& bigTypeId);
    bool EnsureServiceCategory();
};
