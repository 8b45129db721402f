/*
 * Gives a test the print dialog on a freshly seeded database, with no user and no printing. SetUp
 * puts two lambdas into global hooks, the modal runner and the builder recorder, and TearDown puts
 * the earlier ones back. open hands the test's function over through inspect; the print entry runs
 * the dialog through the modal runner, which shows it, calls that function and closes it, all
 * before open returns. What the dialog sent to the builders is then read from dispatched, while
 * the small helpers read back files, settings and unit columns.
 */
#pragma once
// The print dialog over a full-schema database: unit "01" ("本店", short name "本店简"), stock-in
// RK001 (入库单) and RK002 (采购退货单), sales-out XS001 (出库单) and XS002 (销售退货单), a
// stock-in RK009 of unit "02"; ADMIN with both price rights; scripted message boxes. The dialog
// opens through the print entry; while it is modal the test's function gets it (shown offscreen).
// The builders' calls are recorded in `dispatched` instead of run.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QTabWidget>
#include <functional>

#include "core/formregistry.h"
#include "core/listchooser.h"
#include "core/operator.h"
#include "core/tdbvar_setup.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_files.h"
#include "core/tsyspara.h"
#include "printing/dialog/printentry.h"
#include "printing/dialog/printsettings.h"
#include "printing/dialog/tbeginprint_f.h"
#include "printing/dispatch/printdispatch.h"
#include "support/formdriver.h"
#include "support/operatorrights.h"
#include "support/schemadatabase.h"
#include "support/scriptedmessages.h"
#include "support/sqlrows.h"

class PrintDialogTest : public ::testing::Test {
protected:
    // A database of the edition given (lower-case edition code).
    explicit PrintDialogTest(const QString& edition = QStringLiteral("pradomi")) : db(edition) {}

    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        TDBVarUnit::CurComUnit_Name = QStringLiteral("本店");
        ASSERT_TRUE(SetTestOperator(QStringLiteral("ADMIN")));
        CurOperator.Operator_Name = QStringLiteral("管理员");
        CurOperator.Power_P1 = true;
        CurOperator.Power_P2 = true;
        SysPara.OriginTitle = QStringLiteral("产 地");
        SysPara.SellerTitle = QStringLiteral("业务员");
        SysPara.EditionNo = '3';
        SysPara.PrnPageGap = QStringLiteral("N");
        // XS001 holds quantities 2 and 3 of G1 plus one FW01 line, so grouping by goods gives a
        // single G1 line of 5, a figure the custom format test relies on. Changing these rows
        // changes such counts with them.
        write({"insert into cComUnit (ComUnit_ID, ComUnit_Name, Com_Short) values ('01', '本店', '本店简')",
               "insert into cComUnit (ComUnit_ID, ComUnit_Name, Com_Short) values ('02', '分店', '分店简')",
               "insert into aMaterial (Material_ID, Material_Name, Use_Flag, Retail_Price) values ('G1', '阿莫西林', 'Y', 12)",
               "insert into aMaterial (Material_ID, Material_Name, Use_Flag) values ('FW01', '上门服务', 'Y')",
               stockIn("01", 1, "RK001", 1, 10), stockIn("01", 2, "RK001", 1, 5), stockIn("01", 3, "RK002", 2, 1),
               stockIn("02", 1, "RK009", 1, 7), salesOut("01", 1, "XS001", 1, 1, "G1", 2),
               salesOut("01", 2, "XS001", 2, 1, "G1", 3), salesOut("01", 3, "XS001", 3, 1, "FW01", 1),
               salesOut("01", 4, "XS002", 1, 4, "G1", -1)});
        // The runner works synchronously: it calls show instead of starting an event loop, so
        // inspect has finished by the time the result 0 is returned.
        previousRunner = FormRegistry::setModalRunner([this](QWidget* w) {
            // Windows of another class go to other, whose return value becomes their modal result;
            // without such a handler they count as closed with 0, unshown.
            auto* dlg = qobject_cast<printing::TBeginPrint_F*>(w);
            if (!dlg)
                return other ? other(w) : 0;
            ++shown;
            dlg->show();
            if (inspect)
                inspect(dlg);
            // The test's function may already have closed the dialog, by a button for example, so
            // reject is kept for one still open.
            if (dlg->isVisible())
                dlg->reject();
            return 0;
        });
        // The builders' calls are recorded here, not run.
        previousRecorder = printing::SetBuilderRecorder(
            [this](const printing::TBuilderCall& call, const printing::PrintChoices& c) { dispatched.append({call, c}); });
        msgs.clear();
    }

    void TearDown() override
    {
        // Both lambdas capture this, and googletest destroys the fixture object after the test, so
        // a hook left in place would call into a dead object.
        FormRegistry::setModalRunner(previousRunner);
        printing::SetBuilderRecorder(previousRecorder);
    }

    static QString stockIn(const char* unit, int listNo, const char* no, int billType, double num)
    {
        // QString::arg fills the lowest-numbered placeholder left, so the chain follows %1 to %5
        // and not the parameter order: num goes before billType. stockIn("01", 3, "RK002", 2, 1)
        // writes In_Num 1 and iBillType_ID 2.
        return QStringLiteral("insert into aAuditor (ComUnit_ID, List_No, InWare_No, In_Date, Material_ID, In_Num, Out_Num, "
                              "Unit_Price, StorePos_ID, iBillType_ID, Audit_State) values ('%1', %2, '%3', "
                              "'2026-12-14', 'G1', %4, 0, 3.5, 1, %5, 'V')")
            .arg(QLatin1String(unit)).arg(listNo).arg(QLatin1String(no)).arg(num).arg(billType);
    }

    static QString salesOut(const char* unit, int order, const char* no, int row, int billType, const char* goods, double num)
    {
        // The bill type goes in last, as %7, although it is the fifth parameter. salesOut("01", 4,
        // "XS002", 1, 4, "G1", -1) gives row 1, type 4 and quantity -1.
        return QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, PerOut_Date, Material_ID, "
                              "PerOut_Num, Out_UnitPrice, Retail_Price, oBillType_ID, OStorePos_ID) values ('%1', %2, "
                              "'%3', %4, '2026-12-14', '%5', %6, 12, 15, %7, 1)")
            .arg(QLatin1String(unit)).arg(order).arg(QLatin1String(no)).arg(row).arg(QLatin1String(goods)).arg(num)
            .arg(billType);
    }

    void write(const QStringList& statements)
    {
        const QString error = sqlrows::write(db, statements);
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
    }

    // The print entry in mode 'V'; fn runs while the dialog is modal.
    void open(const QString& type, const QString& no, std::function<void(printing::TBeginPrint_F*)> fn,
              const QString& clientType = QString(), const QString& sql = QString())
    {
        // Set for this one call and cleared after it: fn may capture the caller's locals by
        // reference, so it must not run for a later dialog.
        inspect = std::move(fn);
        printing::OpenPrintDlg(type, sql, no, clientType, QLatin1Char('V'));
        inspect = nullptr;
    }

    QString file(const QString& name) { return db.folder().file(name); }
    QString firstLine(const QString& name) { return TMVarsFiles::ReadFirstLine(file(name)); }
    QStringList lines(const QString& name) { return ReadListFile(file(name)); }
    QString prn(const QString& key) const { return TDBVarSetup::ReadAPara(QStringLiteral("Prn"), key, QStringLiteral("<none>")); }
    void writeFile(const QString& name, const QString& text) { TMVarsFiles::WriteTextFile(text, file(name)); }
    QString unitColumn(const QString& column) const
    {
        return sqlrows::text(db, QStringLiteral("select %1 from cComUnit where ComUnit_ID='01'").arg(column));
    }

    // Names of the pages whose tabs show ("-" when the page control is hidden).
    static QString pages(printing::TBeginPrint_F* d)
    {
        // "-" differs from the empty string, which comes back when the page control shows but its
        // tabs are all hidden.
        if (!printing::OwnVisible(d->PageControl1))
            return QStringLiteral("-");
        QStringList shownPages;
        for (int i = 0; i < d->PageControl1->count(); ++i) {
            if (d->PageControl1->isTabVisible(i))
                shownPages << d->PageControl1->widget(i)->objectName();
        }
        return shownPages.join(QLatin1Char(' '));
    }

    static void choose(QComboBox* list, const QString& text)
    {
        const int i = list->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        list->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt keeps for a user's choice, so it is
        // emitted by hand to reach handlers connected to that signal.
        emit list->activated(i);
    }

    SchemaDatabase db;
    ScriptedMessages msgs;
    std::function<void(printing::TBeginPrint_F*)> inspect;
    std::function<int(QWidget*)> other;
    int shown = 0;
    FormRegistry::ModalRunner previousRunner;
    QList<std::pair<printing::TBuilderCall, printing::PrintChoices>> dispatched;
    printing::TBuilderRecorder previousRecorder;
};
