#pragma once
// The stock-in window offscreen on the stock-in database: opened as the menu leaves it, closed
// without the unsaved-data question.

#include "stockin_fixture.h"

#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "purchasing/tinmemo_f.h"

class InMemoWindowTest : public StockInTest {
public:
    void SetUp() override
    {
        StockInTest::SetUp();
        TDBVarUnit::InKind = QLatin1Char('N');
    }
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        w.reset();
    }
    // A window as the menu leaves it: caption, kind, type, 新建 pressed.
    purchasing::TInMemo_F* open(QChar kind = QLatin1Char('N'), const char* title = "入库")
    {
        TMVarsForms::NewFormTitle = QString::fromUtf8(title);
        TDBVarUnit::InKind = kind;
        w.reset(new purchasing::TInMemo_F);
        w->setProperty("InMode", kind == u'Y' ? "2" : "1");
        w->show();
        w->btnAdd->click();
        return w.get();
    }
    QTableWidget* grid() const { return w->StringGrid1; }

    std::unique_ptr<purchasing::TInMemo_F> w;
};
