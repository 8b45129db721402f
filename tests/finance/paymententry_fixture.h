#pragma once
// The payment-entry windows over the finance database: each side's names, the window opened from
// its menu row, a partner chosen in the real picker with the amount typed into the dialog, and the
// list's check column clicked as the operator does.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <functional>

#include "core/formregistry.h"
#include "core/hooks/finance.h"
#include "core/picker/tpopcode_f.h"
#include "core/tmvars_forms.h"
#include "finance/paymentwindows.h"
#include "finance_fixture.h"
#include "shared/launchers/querylauncher.h"
#include "support/formdriver.h"

struct PaymentSide {
    finance::Side side;
    const char* key;            // "SupplyIn_F"
    const char* partnerField;   // the picker's code field
    const char* partner;        // "C1"
    const char* partnerName;
    std::function<void()> open; // the menu row's hook
};

inline QList<PaymentSide> PaymentSides()
{
    return {{finance::Side::Receipt, "SupplyIn_F", "Client_ID", "C1", "张三", [] { hooks::finance::OpenSupplyIn(); }},
            {finance::Side::Payment, "GoAmt_F", "SupplierCom_ID", "S1", "甲厂", [] { hooks::finance::OpenGoAmt(); }}};
}

class PaymentEntryTest : public FinanceDb {
protected:
    using W = finance::TPaymentEntry_F;

    void SetUp() override
    {
        FinanceDb::SetUp();
        // The pickers list partners in use.
        ASSERT_EQ(write({"update aClient set Code_Status = '使用'", "update cSupplierCom set Code_Status = '使用'"}), QString());
    }

    void TearDown() override
    {
        // Deleting one window may take others it owns along.
        QList<QPointer<W>> open;
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<W*>(t))
                open << w;
        for (const QPointer<W>& w : open)
            if (w) {
                w->btnOK->setEnabled(false);  // no close question
                delete w.data();
            }
        FormDriver::flushDeletes();
        TMVarsForms::OpenForms.clear();
        FinanceDb::TearDown();
    }

    // The menu's window of the side, found by its key.
    W* openFromMenu(const PaymentSide& s)
    {
        s.open();
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->property("openKey").toString() == QLatin1String(s.key))
                return qobject_cast<W*>(t);
        return nullptr;
    }

    // The partner chosen in the picker (the unit itself must not be listed) with the amount
    // answered in the dialog (choice 2: cancelled).
    void choosePartner(W* w, const PaymentSide& s, const QString& amount, int choice = 1, bool* unitListed = nullptr)
    {
        messages.answerInput(choice, amount);
        FormDriver p;
        p.whenModal<TPopCode_F>([&](TPopCode_F* pick) {
            if (unitListed)
                *unitListed = pick->LocateRow(QString::fromLatin1(s.partnerField), QStringLiteral("01"));
            if (!pick->LocateRow(QString::fromLatin1(s.partnerField), QString::fromLatin1(s.partner))) {
                ADD_FAILURE() << s.partner;
                pick->reject();
                return;
            }
            pick->btnOKClick();
        });
        w->PickPartner();
    }

    // The node of the document, or -1.
    static int nodeOf(W* w, const QString& docNo)
    {
        for (int i = 0; i < w->NodeCount(); ++i)
            if (w->NodeText(i, QStringLiteral("业务单号")) == docNo)
                return i;
        return -1;
    }
    // Clicks the check column of the document's node.
    static void mark(W* w, const QString& docNo, bool on = true)
    {
        const int node = nodeOf(w, docNo);
        ASSERT_GE(node, 0) << qPrintable(docNo);
        const int col = w->dxTreeList1->columnCount() - (w->declaration().sellerColumn ? 2 : 1);
        w->dxTreeList1->topLevelItem(node)->setCheckState(col, on ? Qt::Checked : Qt::Unchecked);
    }
    // The grid's dated rows: "doc received".
    static QStringList rows(W* w)
    {
        QStringList out;
        for (int r = 1; r < w->StringGrid1->rowCount(); ++r)
            if (!w->cell(W::ColDate, r).isEmpty())
                out << w->cell(W::ColDoc, r) + QLatin1Char(' ') + w->cell(W::ColReal, r);
        return out;
    }
};

// Saved entries reopened: the modal runner shows each reopened entry window and hands it to onShow
// instead of running a loop (save disabled afterwards: no close question).
class ReopenedEntryTest : public PaymentEntryTest {
protected:
    void SetUp() override
    {
        PaymentEntryTest::SetUp();
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            auto* entry = qobject_cast<W*>(w);
            EXPECT_NE(entry, nullptr);
            if (entry) {
                ++shownCount;
                entry->show();
                if (onShow)
                    onShow(entry);
                entry->btnOK->setEnabled(false);
            }
            return 0;
        });
        shared::SetLauncherScreenWidth(1024);
        TDBVarUnit::DocSaved = false;
    }
    void TearDown() override
    {
        FormRegistry::setModalRunner(previous);
        shared::SetLauncherScreenWidth(0);
        PaymentEntryTest::TearDown();
    }

    // 500 over D1 (100) and D2 (250): two document rows and a prepayment row of 150, saved headless.
    int saved(const PaymentSide& s)
    {
        addDocument(s.side, "D1", s.partner, 100);
        addDocument(s.side, "D2", s.partner, 250);
        const auto docs = finance::ReadOpenDocuments(s.side, s.partner);
        EXPECT_TRUE(docs && docs->size() == 2);
        if (!docs || docs->size() != 2)
            return 0;
        finance::Allocation a(500, false, *docs, TMVarsFormat::LogDateValue, CurOperator.Operator_Name);
        for (int i = 0; i < 2; ++i)
            a.toggle(i, true);
        finance::SettlementDraft d = finance::DraftOf(s.side, s.partner, a);
        d.partnerName = s.partnerName;
        d.date = TMVarsFormat::LogDateValue;
        d.amount = 500;
        d.remark = QStringLiteral("首付");
        d.operatorName = CurOperator.Operator_Name;
        d.inputDate = TMVarsFormat::SysDate;
        const finance::SettlementOutcome out = finance::SaveSettlement(d);
        EXPECT_TRUE(out.ok) << qPrintable(out.message);
        return out.number;
    }

    std::function<void(W*)> onShow;
    int shownCount = 0;
    FormRegistry::ModalRunner previous;
};
