#pragma once
// A small stock-in list for the data-grid tests: one table with text, number and date columns.
#include <gtest/gtest.h>

#include <memory>

#include <QSqlQuery>
#include <QWidget>

#include "core/dbtransaction.h"
#include "core/grid/tdatagrid.h"
#include "support/scriptedmessages.h"
#include "support/testdatabase.h"

class GridDb : public ::testing::Test {
protected:
    static constexpr const char* kSchema = R"(
create table InList (In_No varchar(20), Material_Name varchar(60), StorePos_Name varchar(20),
  In_Num double precision, In_Amt double precision, In_Date date, RowNo integer);
insert into InList values ('RK001', '阿莫西林', '一号库', 10, 125.5, '2026-01-05', 1);
insert into InList values ('RK001', '布洛芬', '一号库', 4, 40, '2026-01-05', 2);
insert into InList values ('RK002', 'O''Neil 棉签', '二号库', 2.5, 1000.25, null, 1);
insert into InList values ('RK003', '维生素C_100%', '二号库', 1, 3, '2026-02-01', 1);
insert into InList values ('RK004', '碘伏', '三号库', 6, 18, '2026-03-09', 1);
)";

    void SetUp() override
    {
        TestDatabase::Options o = TestDatabase::scriptOptions(QStringLiteral("datagrid"), QString::fromUtf8(kSchema));
        db = std::make_unique<TestDatabase>(o);
        ASSERT_TRUE(db->ok()) << db->error().toStdString();
    }

    // Transactions of this connection still open (the one asking included).
    long long openTransactions() const
    {
        QSqlDatabase c = db->db();
        DbTransaction tx(c);
        QSqlQuery q(c);
        long long n = -1;
        if (q.exec(QStringLiteral("select count(*) from mon$transactions where mon$attachment_id = current_connection"))
            && q.next())
            n = q.value(0).toLongLong();
        q.finish();
        q.clear();
        tx.commit();
        return n;
    }

    std::unique_ptr<TestDatabase> db;
};

// The list's query as a stock-in query form opens it.
inline const QString kInList = QStringLiteral(
    "select In_No, Material_Name, StorePos_Name, In_Num, In_Amt, In_Date from InList where 1=1 order by In_No, RowNo");

// A stock-in query form with one grid (not shown).
struct GridForm {
    QWidget window;
    TDataGrid* grid;
    explicit GridForm(const QString& gridName = QStringLiteral("dxDBGrid1"))
    {
        window.setObjectName(QStringLiteral("TInQuery_F"));
        grid = new TDataGrid(gridName, &window);
    }
    int col(const char* field) const { return grid->columnIndex(QString::fromLatin1(field)); }
};
