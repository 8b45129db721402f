#pragma once
// The stock-in window offscreen as the menu leaves it after 新建, for the tests of its header, the
// papers brought in and the spreadsheet import.

#include "stockin_fixture.h"

#include <QApplication>
#include <QPushButton>
#include <memory>

#include "core/tdbvar_unit.h"
#include "core/tmvars_forms.h"
#include "purchasing/tinmemo_f.h"

class InMemoHeader : public StockInTest {
public:
    void TearDown() override
    {
        if (w)
            w->btnOK->setEnabled(false);  // no close question
        w.reset();
    }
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
    // The boxes shown, line ends as "\n".
    QStringList shownTexts() const
    {
        QStringList t = msgs.texts();
        for (QString& s : t)
            s.replace("\r\n", "\n");
        return t;
    }
    QWidget* child(const QString& name) const { return w->findChild<QWidget*>(name); }
    // Whether the window's focus is in the control (an editable list's own edit included).
    bool focusIn(QWidget* c) const
    {
        QWidget* f = w->focusWidget();
        return f && (f == c || c->isAncestorOf(f));
    }
    // Two named lines (goods 1 and 2), quantities 2 and 4 at 5.
    void twoLines()
    {
        const char* ids[] = {"01010001", "01010002"};
        const char* names[] = {"阿莫西林", "布洛芬"};
        for (int r = 1; r <= 2; ++r) {
            w->setCell(shared::LineRole::GoodsId, r, QString::fromLatin1(ids[r - 1]));
            w->setCell(shared::LineRole::GoodsName, r, QString::fromUtf8(names[r - 1]));
            w->setCell(shared::LineRole::Num, r, QString::number(r * 2));
            w->setCell(shared::LineRole::UnitPrice, r, "5");
        }
        w->RecalcTotals();
    }

    std::unique_ptr<purchasing::TInMemo_F> w;
};
