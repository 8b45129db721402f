#pragma once
// A finance database for the settlement engine and its windows: unit "01" (and "02"), customer C1
// (and C2) and supplier S1, the operator and dates set as at login; helpers that lay open
// documents (a sale's header lines with its receivable row, a stock-in's header line with its
// payable row) and prepayment rows on either side, and read the ledgers back.

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>

#include "core/operator.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_format.h"
#include "core/tmvars_forms.h"
#include "support/formdriver.h"
#include "support/openedwindows.h"
#include "finance/settlement.h"
#include "reports/tresultgrid_f.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

// Closes every window a launcher opened and forgets their keys.
inline void CloseLaunchedWindows()
{
    CloseOpenedWindows();
    TMVarsForms::OpenForms.clear();
}

class FinanceDb : public ::testing::Test {
protected:
    FinanceDb() = default;
    explicit FinanceDb(FirebirdServer* server) : db(QStringLiteral("pradomi"), server) {}

    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << db.error().toStdString();
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        CurOperator.Operator_ID = QStringLiteral("ADMIN");
        CurOperator.Operator_Name = QStringLiteral("ADMIN");
        TMVarsFormat::SysDate = QStringLiteral("2008-03-12");
        TMVarsFormat::LogDate = QStringLiteral("2008-03-10");
        TMVarsFormat::LogDateValue = QDate(2008, 3, 10);
        ASSERT_EQ(write({"insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('01', '本店')",
                         "insert into cComUnit (ComUnit_ID, ComUnit_Name) values ('02', '分店')",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name) values ('01', 'C1', '张三')",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name) values ('01', 'C2', '李四')",
                         "insert into aClient (ComUnit_ID, Client_ID, Client_Name) values ('01', '01', '本店')",
                         "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'S1', '甲厂')",
                         "insert into cSupplierCom (ComUnit_ID, SupplierCom_ID, SupplierCom_Name) values ('01', 'S2', '乙厂')"}),
                  QString());
    }

    // The result-grid windows a test left open, deleted.
    static void closeResultGrids()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget() && qobject_cast<reports::TResultGrid_F*>(w))
                w->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Text as it stands inside quotes.
    static QString quoted(QString t) { return t.replace(QLatin1Char('\''), QStringLiteral("''")); }

    QString write(const QStringList& statements) { return sqlrows::write(db, statements); }
    QStringList column(const QString& sql) { return sqlrows::texts(db, sql); }
    QString text(const QString& sql) { return sqlrows::text(db, sql); }

    static const finance::SettlementSide& side(finance::Side s) { return finance::SideOf(s); }

    // An open document of the partner with `lines` lines, its header line owing should − real, and
    // the ledger row the document itself wrote (received real; a zero-received placeholder when
    // real is 0), as a sale or a stock-in leaves them.
    void addDocument(finance::Side s, const QString& docNo, const QString& partner, double should, double real = 0,
                     const QString& unit = QStringLiteral("01"), int lines = 2, const QString& date = QStringLiteral("2008-03-01"))
    {
        const QString no = quoted(docNo);
        QStringList sql;
        for (int row = 1; row <= lines; ++row) {
            if (s == finance::Side::Receipt)
                sql << QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Client_ID2, "
                                      "OShould_Amt, OReal_Amt, AmtMode_ID, Input_Man, Co_Seller, Material_ID) values ('%1', "
                                      "(select coalesce(max(Order_ID), 0) + 1 from aOutMemo), '%2', %3, '%4', '%5', %6, %7, %8, "
                                      "'录入员', '业务甲', 'G1')")
                           .arg(unit, no)
                           .arg(row)
                           .arg(date, partner)
                           .arg(row == 1 ? should : 0)
                           .arg(row == 1 ? real : 0)
                           .arg(real == 0 ? 5 : 0);
            else
                sql << QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Supplier_Com, "
                                      "Should_Amt, Real_Amt, AmtMode_ID, Input_Man, Material_ID, In_Num, Out_Num, Back_Num) "
                                      "values ('%1', (select coalesce(max(List_No), 0) + 1 from aAuditor), '%2', %3, '%4', '%5', "
                                      "%6, %7, %8, '录入员', 'G1', 1, 0, 0)")
                           .arg(unit, no)
                           .arg(row)
                           .arg(date, partner)
                           .arg(row == 1 ? should : 0)
                           .arg(row == 1 ? real : 0)
                           .arg(real == 0 ? 5 : 0);
        }
        sql << ledgerRowSql(s, unit, partner, no, side(s).documentType, should, real, 0, QString(), QStringLiteral("null"));
        ASSERT_EQ(write(sql), QString());
    }

    // A prepayment row of the partner: received `real`, of which `consumed` already offset.
    void addPrepayment(finance::Side s, const QString& partner, double real, double consumed = 0,
                       const QString& unit = QStringLiteral("01"))
    {
        ASSERT_EQ(write({ledgerRowSql(s, unit, partner, QStringLiteral("-1"), side(s).prepaymentType, 0, real, consumed,
                                      QStringLiteral("N"), QStringLiteral("null"))}),
                  QString());
    }

    // A ledger row numbered max + 1 of the unit.
    QString ledgerRowSql(finance::Side s, const QString& unit, const QString& partner, const QString& docNo, int type,
                         double owed, double real, double offset, const QString& mark, const QString& number) const
    {
        const finance::SettlementSide& d = side(s);
        return QStringLiteral("insert into %1 (ComUnit_ID, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11) values ('%12', "
                              "(select coalesce(max(%2), 0) + 1 from %1 where ComUnit_ID = '%12'), '%13', '2008-03-01', %14, "
                              "%15, %16, '%17', %18, '%19', %20)")
            .arg(d.ledgerTable, d.ledgerId, d.ledgerPartner, d.ledgerDate, d.ledgerOwed, d.ledgerReal, d.ledgerRidAmt,
                 d.ledgerRidMark, d.ledgerType, d.ledgerDoc, d.headerNo, unit, partner)
            .arg(owed)
            .arg(real)
            .arg(offset)
            .arg(mark)
            .arg(type)
            .arg(docNo, number);
    }

    // The document's header line: "should real state".
    QString docState(finance::Side s, const QString& docNo, const QString& unit = QStringLiteral("01"))
    {
        const finance::SettlementSide& d = side(s);
        return text(QStringLiteral("select cast(%1 as numeric(12,2)) || ' ' || cast(%2 as numeric(12,2)) || ' ' || AmtMode_ID "
                                   "from %3 where %4 = '%5' and ComUnit_ID = '%6' and %7 = 1")
                        .arg(d.docShould, d.docReal, d.docTable, d.docNo, quoted(docNo), unit, d.docHead));
    }
    // The states of every line of the document, in line order.
    QStringList lineStates(finance::Side s, const QString& docNo)
    {
        const finance::SettlementSide& d = side(s);
        return column(QStringLiteral("select AmtMode_ID from %1 where %2 = '%3' and ComUnit_ID = '01' order by %4")
                          .arg(d.docTable, d.docNo, docNo, d.docHead));
    }
    // The ledger rows of the unit: "id doc type owed real offset mark number" in id order.
    QStringList ledger(finance::Side s, const QString& unit = QStringLiteral("01"))
    {
        const finance::SettlementSide& d = side(s);
        return column(QStringLiteral("select %1 || ' ' || %2 || ' ' || %3 || ' ' || cast(%4 as numeric(12,2)) || ' ' || "
                                     "cast(%5 as numeric(12,2)) || ' ' || cast(coalesce(%6, 0) as numeric(12,2)) || ' ' || "
                                     "trim(coalesce(%7, '')) || ' ' || coalesce(%8, 0) from %9 where ComUnit_ID = '%10' order by %1")
                          .arg(d.ledgerId, d.ledgerDoc, d.ledgerType, d.ledgerOwed, d.ledgerReal, d.ledgerRidAmt,
                               d.ledgerRidMark, d.headerNo, d.ledgerTable, unit));
    }
    // The payment headers of the unit: "number partner amount type" in number order.
    QStringList headers(finance::Side s, const QString& unit = QStringLiteral("01"))
    {
        const finance::SettlementSide& d = side(s);
        return column(QStringLiteral("select %1 || ' ' || %2 || ' ' || cast(%3 as numeric(12,2)) || ' ' || %4 from %5 "
                                     "where ComUnit_ID = '%6' order by %1")
                          .arg(d.headerNo, d.headerPartner, d.headerAmt, d.headerType, d.headerTable, unit));
    }

    SchemaDatabase db;
    ScriptedMessages messages;
};
