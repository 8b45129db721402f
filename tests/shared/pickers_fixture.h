#pragma once
// The picker window opened by a picker routine, answered offscreen: the step sees the window with
// its rows loaded, then chooses (btnOKClick) or closes it.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSqlQuery>
#include <QStringList>
#include <functional>

#include "core/grid/tquerymodel.h"
#include "core/picker/tpopcode_f.h"
#include "core/tmvars_sql.h"
#include "support/formdriver.h"
#include "support/sqlrows.h"
#include "support/schemadatabase.h"
#include "core/tsyspara.h"
#include "core/coderesult.h"
#include "core/operator.h"
#include "core/tdbvar_unit.h"

namespace pickfix {

// Runs call while a watcher answers the picker window with step (which must close it); call
// answers whether a row was chosen (a bool or the picker's row).
template <typename Call>
bool withPicker(const std::function<void(TPopCode_F*)>& step, const Call& call)
{
    FormDriver d;
    d.whenModal<TPopCode_F>([step](TPopCode_F* w) {
        step(w);
        if (w->isVisible()) {
            ADD_FAILURE() << "the picker was left open";
            w->reject();
        }
    });
    const bool r = bool(call());
    EXPECT_EQ(d.pendingModals(), 0) << "no picker window opened";
    return r;
}

// The values of a column over the listed rows, trimmed.
inline QStringList column(TPopCode_F* w, const char* field)
{
    QStringList out;
    for (int r = 0; r < w->RowCount(); ++r)
        out << w->Query->value(r, QString::fromLatin1(field)).toString().trimmed();
    return out;
}

// Chooses the listed row whose field holds value.
inline void choose(TPopCode_F* w, const char* field, const QString& value)
{
    ASSERT_TRUE(w->LocateRow(QString::fromLatin1(field), value)) << field << " " << qPrintable(value);
    w->btnOKClick();
}

// The statement runs on the connected database (an error is shown and recorded, not raised).
inline bool runs(const QString& sql)
{
    QSqlQuery q(TMVarsSql::Connection());
    return TMVarsSql::OpenSql(q, sql);
}

inline QString cr(int i) { return CodeResult.crFields.value(i); }

} // namespace pickfix

// A full-schema database holding a test file's rows, with the settings the lists read set to plain
// values (the globals come back after each test).
class PickerDatabaseTest : public ::testing::Test {
protected:
    explicit PickerDatabaseTest(const QStringList& rows, const QString& edition = QStringLiteral("pradomi"))
        : db(edition), m_rows(rows)
    {
    }
    void SetUp() override
    {
        ASSERT_TRUE(db.ok()) << qPrintable(db.error());
        ASSERT_EQ(sqlrows::write(db, m_rows), QString());
        SysPara = TSysPara();
        SysPara.GoodsTitle = QStringLiteral("商品");
        TDBVarUnit::CurComUnit_ID = QStringLiteral("01");
        CurOperator = TsOperator();
        CodeResult = TCodeResult();
    }
    SchemaDatabase db;

private:
    QStringList m_rows;
};
