// Goods batch entry at its size: a workbook of 4,000 goods (name, model, 20 units, prices)
// imported into the grid and saved as one transaction through the window, as a user does.
// Goals: import under 3 s, save under 5 s. Embedded database.
#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "benchsupport.h"
#include "core/globals.h"
#include "core/tdbvar.h"
#include "core/tmvars.h"
#include "core/tsyspara.h"
#include "masterdata/register.h"
#include "masterdata/twarebat_f.h"
#include "shared/register.h"
#include "shared/tools/xlsxbook.h"
#include "support/schemadatabase.h"

namespace {

constexpr int kGoods = 4000;

bool writeGoodsBook(const QString& file)
{
    XlsxBook book(file, true);
    const QStringList titles{"商品名称", "规格型号", "单位", "颜色", "注册商标", "柜组/货位", "进货价", "零售价", "批发价"};
    for (int c = 0; c < titles.size(); ++c)
        book.text(1, c + 1, titles.at(c));
    for (int i = 1; i <= kGoods; ++i) {
        const int r = i + 1;
        book.text(r, 1, QStringLiteral("批量商品%1").arg(i));
        book.text(r, 2, QStringLiteral("%1ml").arg(i % 50 * 10));
        book.text(r, 3, QStringLiteral("单位%1").arg(i % 20));
        book.text(r, 4, QStringLiteral("白"));
        book.text(r, 5, QStringLiteral("商标"));
        book.text(r, 6, QStringLiteral("A%1").arg(i % 9));
        book.number(r, 7, 10 + i % 7);
        book.number(r, 8, 20 + i % 7);
        book.number(r, 9, 18 + i % 7);
    }
    QString error;
    return book.save(error);
}

} // namespace

int main(int argc, char** argv)
{
    BenchDatabase<SchemaDatabase> b(argc, argv);
    if (!b.ready())
        return 1;
    shared::registerShared();
    masterdata::registerMasterData();
    DBVar->CurComUnit_ID = QStringLiteral("01");
    MVars->SysDate = MVars->LogDate = QStringLiteral("2026-12-14");
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.HideColor = QStringLiteral("N");
    SysPara.EditionNo = '2';
    CurOperator.Power_P1 = CurOperator.Power_P2 = CurOperator.Power_P3 = CurOperator.Power_P4 = true;
    MVars->ExecSql(QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values ('BH', '百货')"));
    MVars->ExecSql(QStringLiteral("insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, "
                                  "MaterialTinyType_Name) values ('BH', '-', '01', '日用')"));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("goods.xlsx"));
    if (!writeGoodsBook(file)) {
        std::fprintf(stderr, "the workbook could not be written\n");
        return 1;
    }
    masterdata::TWareBat_F w;
    w.setProperty("OpenMode", QStringLiteral("M"));
    w.setProperty("NewBigType", QStringLiteral("BH"));
    w.setProperty("NewMidType", QStringLiteral("-"));
    w.setProperty("NewTinyType", QStringLiteral("01"));
    w.show();

    b.msgs.answer(IDYES);
    QElapsedTimer t;
    t.start();
    w.ImportFile(file);
    const double importS = t.nsecsElapsed() / 1e9;
    std::printf("import of %d goods into the grid: %.2f s (%d rows)\n", kGoods, importS, w.StringGrid1->rowCount() - 1);

    w.StringGrid1Enter();
    b.msgs.answer(IDYES);  // save into the category
    b.msgs.answer(IDYES);  // titles checked
    t.restart();
    w.btnOKClick();
    const double saveS = t.nsecsElapsed() / 1e9;
    QString saved, last;
    MVars->GetSqlValue(QStringLiteral("select count(*) from aMaterial"), saved);
    MVars->GetSqlValue(QStringLiteral("select max(Material_ID) from aMaterial"), last);
    std::printf("check, codes, units and save of %s goods in one transaction: %.2f s (last %s)\n", qPrintable(saved), saveS,
                qPrintable(last));
    for (const ShownMessage& m : b.msgs.shown)
        if (m.kind != MsgKind::AskYesNo)
            std::printf("message: %s\n", qPrintable(m.text.left(200)));
    std::printf("goals: import under 3 s: %s; save under 5 s: %s\n", importS < 3 ? "met" : "NOT met",
                saveS < 5 && saved.toInt() == kGoods ? "met" : "NOT met");
    return 0;
}
