// Customer batch entry at its size: a workbook of 10,000 customers (names, telephone numbers as
// numbers, addresses, 30 provinces with 3 cities each, a date, a discount) imported into the grid
// and saved as one transaction, through the window as a user does. Goals: import under 3 s, save
// under 10 s. Embedded database.
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "benchsupport.h"
#include "masterdata/partnerbatch.h"
#include "masterdata/register.h"
#include "masterdata/tpartnerbat_f.h"
#include "shared/register.h"
#include "shared/tools/sheetreader.h"
#include "shared/tools/xlsxbook.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kClients = 10000;

// Writes the titles into row 1 and customer i into row i + 1, so the last of the 10,000 stands in
// row 10,001. Returns false when the book cannot be saved.
bool writeBook(const QString& file)
{
    XlsxBook book(file, true);
    // The order fixes the column numbers used below: the title at index c goes to column c + 1, so
    // 省份名称 at index 15 is column 16. Columns without a value in the loop, such as 手机号 and Email,
    // stay blank under their titles.
    const QStringList titles{"客户名称", "客户属性", "会员卡号", "通讯地址", "邮编", "电话", "手机号", "传真", "Email",
                             "身份证号", "性别", "生日", "入/续会起始日期", "入/续会终止日期", "开始合作日期", "省份名称", "城市名称"};
    for (int c = 0; c < titles.size(); ++c)
        book.text(1, c + 1, titles.at(c));
    for (int i = 1; i <= kClients; ++i) {
        const int r = i + 1;
        book.text(r, 1, QStringLiteral("批量客户%1").arg(i));
        book.text(r, 2, QStringLiteral("零售"));
        book.text(r, 3, QStringLiteral("C%1").arg(i, 6, 10, QLatin1Char('0')));
        book.text(r, 4, QStringLiteral("人民路%1号").arg(i));
        book.number(r, 5, 100000 + i % 1000);
        // The .0 makes this a double, which holds an eleven-digit number exactly; customer 1 gets
        // 13800000001. Being a number cell, it makes the import turn a number back into a
        // telephone text.
        book.number(r, 6, 13800000000.0 + i);
        book.text(r, 10, QStringLiteral("1101011990%1").arg(i, 8, 10, QLatin1Char('0')));
        book.text(r, 11, i % 2 ? QStringLiteral("男") : QStringLiteral("女"));
        // Days run from 01 to 28 and then start again, so each is a valid date: i = 27 gives
        // 1990-01-28 and i = 28 gives 1990-01-01.
        book.text(r, 12, QStringLiteral("1990-01-%1").arg(1 + i % 28, 2, 10, QLatin1Char('0')));
        book.text(r, 16, QStringLiteral("省份%1").arg(i % 30));
        book.text(r, 17, QStringLiteral("城市%1-%2").arg(i % 30).arg(i % 3));
    }
    QString error;
    return book.save(error);
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> b(argc, argv);
    if (!b.start(QStringLiteral("U1"), QDate(2026, 12, 14)))
        return 1;
    shared::registerShared();
    masterdata::registerMasterData();
    // The directory and the workbook in it are deleted when dir is destroyed, so dir has to
    // outlive the import through the window further down.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("customers.xlsx"));
    if (!writeBook(file)) {
        std::fprintf(stderr, "the workbook could not be written\n");
        return 1;
    }
    {
        // The parts of the import: the workbook read alone, then laid into a table.
        QElapsedTimer part;
        part.start();
        shared::SheetReader reader;
        QString error;
        reader.open(file, error);
        // Adding up the cells makes the loop ask for every row, titles included, and gives a count
        // to print beside the time.
        int cells = 0;
        for (int r = 1; r <= kClients + 1; ++r)
            cells += int(reader.row(r).size());
        const double readS = part.nsecsElapsed() / 1e9;
        part.restart();
        shared::BatchTable table;
        // The rows are asked of the reader again through the callback, so this second figure
        // includes row(n) but not the opening of the file.
        shared::ImportBatchRows(table, masterdata::ClientBatchColumns(masterdata::ClientBatchOptions::current()), 10000,
                                [&](int n) { return reader.row(n); });
        std::printf("reading the workbook: %.2f s (%d cells); laying it into a table: %.2f s\n", readS, cells,
                    part.nsecsElapsed() / 1e9);
    }
    masterdata::TClientBat_F w;
    w.eClientType_ID->setText(QStringLiteral("01"));
    w.eClientType_Name->setText(QStringLiteral("个人"));
    w.show();

    // The two queries look at aClient itself, so the outcome can be read from the table and not
    // just from the window.
    const BatchBenchFigures f =
        importAndSaveBatch(b, w, file, "10,000 customers", QStringLiteral("select count(*) from aClient"),
                           QStringLiteral("select max(Client_ID) from aClient"));
    // Speed alone does not meet the save goal: f.saved must equal kClients too, so a quick save of
    // 9,999 customers prints NOT met. The exit code stays 0 either way; 1 is kept for a failed
    // preparation.
    std::printf("goals: import under 3 s: %s; save under 10 s: %s\n", f.importS < 3 ? "met" : "NOT met",
                f.saveS < 10 && f.saved == kClients ? "met" : "NOT met");
    return 0;
}
