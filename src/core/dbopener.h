#pragma once
// The seam through which a SQL Server session is opened (QODBC over FreeTDS). The program uses the
// real opener; tests install one of their own to drive the password retry chain as text.

#include <QString>

class IDbOpener {
public:
    virtual ~IDbOpener() = default;
    // Opens the program's connection with this ODBC connection string; error gets the server's text.
    virtual bool open(const QString& connectString, QString& error) = 0;
    // The administrator password dialog (mode 'S'); true when it verified and stored a password.
    // Sets quit when the user chose to end the program.
    virtual bool askAdminPassword(bool& quit) = 0;
    // Checks an administrator password against the server (the dialog's check).
    virtual bool verifyAdmin(const QString& server, const QString& password, QString& error) = 0;
};

// The opener in force (never null) and the way to replace it (nullptr restores the real one).
IDbOpener* dbOpener();
IDbOpener* setDbOpener(IDbOpener* opener);

// One value of an ODBC connection string: always in braces, "}" doubled, so no value can end its
// attribute or add another.
QString odbcValue(const QString& value);
// The QODBC (FreeTDS) connection string of a SQL Server database.
QString mssqlConnectString(const QString& server, const QString& database, const QString& user,
                           const QString& password);
