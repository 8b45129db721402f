#pragma once
// Document numbering (tdbvar_numbering.cpp).

#include <QString>

class QDate;

class TDBVarNumbering {
public:
    // Each builder returns the piece of SQL a save batch starts with, as the dialect renders it
    // (TSQLLang::NumberSql). SQL Server: T-SQL that locks the document table, computes the next
    // number into its variable (@NewNo unless noted) and selects it. Firebird: " select * from
    // <numbering procedure>(...) " (the procedure takes the unit's numbering lock); the batch
    // appends " into RltNo;". Unit: the current one.
    // Loads CompanyInfor from the current unit's format columns (LoadCompanyInfor calls it); a unit
    // that is not there gives every kind its default. False when the read failed (the failure was
    // shown; CompanyInfor stays as it was).
    static bool LoadNumberFormats();
    static QString NewOutNoSql(const QDate& date);
    static QString NewInNoSql(const QString& unit, bool withSelect, const QDate& date);
    static QString NewInNo2Sql(const QString& unit, const QDate& date);  // @NewNoI
    static QString NewPactNoSql(const QDate& date);
    // Empty (after a message when the client has no contract prefix) unless PactFmtClient is on.
    // A builder that reads a prefix returns empty when that read failed (the failure was shown).
    static QString NewClientPactNoSql(const QString& clientId, const QDate& date);
    static QString NewHoldNoSql(const QDate& date);
    static QString NewPriceNoSql(const QDate& date);
    static QString NewChkNoSql(const QDate& date);
    static QString NewReceiptNoSql(const QDate& date);
    static QString NewInDentNoSql(const QDate& date);
    static QString NewFixNoSql(const QString& clientTypeName, const QDate& date);
    static QString NewFixYearNoSql(const QDate& date);  // @YearNo
    static QString NewMediCareNoSql(const QDate& date);
    static QString NewClientNoSql(const QString& clientType, bool withSelect);
    static QString NewCardNoSql(const QString& cardType, const QString& clientType);  // @CardNo
    static QString NewSupplierNoSql(bool withSelect);
    static QString NewSelfSupplyNoSql(const QString& supplyType, const QString& province, bool withSelect);  // @SelfNo
    // T-SQL on both back-ends (@MateID); Firebird batches number goods, colours and units through
    // P_NewMaterial_Mini, P_NEWCOLOR and P_NewMaterialUnit instead.
    static QString NewMateIDSql(const QString& prefix);
    static QString NewColorIDSql();
    static QString NewMaterialUnitIDSql();
    // Advances the invoice list's print number (sPaEx InvoiceListPrintNo); false when it could not
    // be read or stored.
    static bool NextInvoiceListPrintNo();
};
