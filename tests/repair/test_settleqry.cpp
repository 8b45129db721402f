// The settlement queries on a repair-shop database: the lean lists against the views, the whole
// delete and the line delete (recomputed amounts, the last line undoing all, the log lines, a
// failing procedure), and both windows offscreen: fields, columns, column rules, command states,
// the finance refusal, the plate condition, modify / browse / print / linked, the linked and the
// embedded use.
#include "settle_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

#include "core/formregistry.h"
#include "core/grid/tdatagrid.h"
#include "core/grid/tquerymodel.h"
#include "core/hooks/reports.h"
#include "core/tmain_f.h"
#include "core/tmvars_grid.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/form/fault.h"
#include "repair/settlementposter.h"
#include "repair/settleqry.h"
#include "repair/tqrybsettle_f.h"
#include "repair/tqrybsettlememo_f.h"
#include "shared/launchers/linkedbrowsers.h"
#include "shared/launchers/querylauncher.h"
#include "support/operatorrights.h"
#include "support/programfolder.h"
#include "support/hookstub.h"

namespace PRADOMI_TEST_FILE {

using repair::TQrybSettle_F;
using repair::TQrybSettleMemo_F;

// Settlements of unit 01: XS001 settles WX2612001 (parts rows 1-2, labour 3-4, should 440, received
// 300); XS002 the direct WX2612002 (two labour lines, should 50, received 30); XS003 without a
// repair order (plate 京C77777). Unit 02 has JS9.
class SettleQry : public SettleDb {
protected:
    // Builds the settlements as already posted, without running the posting. Global parameters and
    // the price right are set first, since windows created in the tests read them.
    void SetUp() override
    {
        SettleDb::SetUp();
        SysPara.AccDefAmt = QStringLiteral("N");
        SysPara.OriginTitle = QStringLiteral("产地");
        SysPara.FourDir = QStringLiteral("N");
        SysPara.HideAmtMode = QStringLiteral("N");
        SysPara.HideScore = QStringLiteral("N");
        CurOperator.Power_P2 = true;
        // The should and received amounts stand on row 1 of a settlement and are 0 on its other
        // rows: XS001 carries 2 × 30 + 200 + 100 + 80 = 440 there, XS002 40 + 10 = 50. Order
        // matters within the list: the amounts of XS002's sales-out are an update, so its row 1
        // has to be inserted before.
        ASSERT_EQ(write({
                      line("XS001", "01", 1, "P00001", 2, 30, 440, 300, "WX2612001", "京A12345", "2026-12-10"),
                      line("XS001", "01", 2, "P00002", 1, 200, 0, 0, "WX2612001", "京A12345", "2026-12-10"),
                      line("XS001", "01", 3, "FW0001", 1, 100, 0, 0, "WX2612001", "京A12345", "2026-12-10"),
                      line("XS001", "01", 4, "FW0002", 1, 80, 0, 0, "WX2612001", "京A12345", "2026-12-10"),
                      line("XS002", "01", 1, "FW0002", 1, 40, 50, 30, "WX2612002", "京B00001", "2026-12-11"),
                      line("XS002", "01", 2, "FW0001", 1, 10, 0, 0, "WX2612002", "京B00001", "2026-12-11"),
                      line("XS003", "01", 1, "FW0001", 1, 70, 70, 0, "", "京C77777", "2026-12-12"),
                      line("JS9", "02", 1, "FW0001", 1, 99, 99, 0, "WX9", "京A12345", "2026-12-10"),
                      "update bCarFix set CurState='S' where Fix_No in ('WX2612001', 'WX2612002')",
                      "update aOutMemo set CurState='S', OShould_Amt=440, OReal_Amt=300 where OutBase_No='XS001' and RowNo=1",
                      "update aOutMemo set CurState='S' where OutBase_No='XS001'",
                      outLine("XS001", 3, 13, "FW0001", 100, "WX2612001"),
                      outLine("XS001", 4, 14, "FW0002", 80, "WX2612001"),
                      outLine("XS002", 1, 21, "FW0002", 40, "WX2612002"),
                      outLine("XS002", 2, 22, "FW0001", 10, "WX2612002"),
                      "update aOutMemo set OShould_Amt=50, OReal_Amt=30 where OutBase_No='XS002' and RowNo=1",
                      receivable("XS001", 1, 440, 300),
                      receivable("XS002", 2, 50, 30),
                      "insert into aStorePos (ComUnit_ID, StorePos_ID, StorePos_Name) values ('01', 3, '配件库')",
                  }),
                  QString());
        // Stands in for running a modal window: the title is noted, the test's own hook may look
        // at or change the window, and 0 is returned at once.
        previous = FormRegistry::setModalRunner([this](QWidget* w) {
            shown << w->windowTitle();
            if (onShow)
                onShow(w);
            return 0;
        });
    }
    void TearDown() override
    {
        // The runner set in SetUp holds this fixture's pointer, so it must not stay installed
        // after the test.
        FormRegistry::setModalRunner(previous);
        SysPara.AccDefAmt.clear();
        SettleDb::TearDown();
    }

    // Builds the insert for one settlement row of the fixed client and store 3. Each arg call
    // fills the lowest markers left, so the calls must keep the order of the numbers. Marker 3
    // occurs twice, which makes the working time equal to the row number. The values are pasted as
    // text and may not contain a quote.
    static QString line(const char* no, const char* unit, int row, const char* goods, double qty, double price,
                        double should, double real, const char* fixNo, const char* car, const char* date)
    {
        return QStringLiteral("insert into bSettle (ComUnit_ID, Settle_No, RowNo, Material_ID, Settle_Num, UnitPrice, "
                              "OShould_Amt, OReal_Amt, Fix_No, Car_No, Settle_Date, Client_Name, ClientType_Name, StorePos_ID, "
                              "AmtMode_ID, Work_Time, Fix_Man, Fix_Per, Input_Date) values ('%1', '%2', %3, '%4', %5, %6, %7, %8, "
                              "'%9', '%10', '%11', '王小明', '个人客户', 3, 2, %3, '师傅甲', 10, '1900-01-01')")
            .arg(QLatin1String(unit), QLatin1String(no))
            .arg(row)
            .arg(QLatin1String(goods))
            .arg(qty)
            .arg(price)
            .arg(should)
            .arg(real)
            .arg(QLatin1String(fixNo), QString::fromUtf8(car), QLatin1String(date));
    }
    // Builds one settled sales-out row of unit 01. The quantity is fixed at 1, so the price is
    // also the line's amount.
    static QString outLine(const char* no, int row, int order, const char* goods, double price, const char* fixNo)
    {
        return QStringLiteral("insert into aOutMemo (ComUnit_ID, Order_ID, OutBase_No, RowNo, Material_ID, OStorePos_ID, "
                              "PerOut_Num, Out_UnitPrice, Fix_No, CurState, Settle_Date) values ('01', %1, '%2', %3, '%4', 3, 1, "
                              "%5, '%6', 'S', '2026-12-10')")
            .arg(order)
            .arg(QLatin1String(no))
            .arg(row)
            .arg(QLatin1String(goods))
            .arg(price)
            .arg(QLatin1String(fixNo));
    }
    // Builds the receivable of a settlement in unit 01, tied to it by OutListNo, the column the
    // tests search by.
    static QString receivable(const char* no, int order, double should, double real)
    {
        return QStringLiteral("insert into aShouldGet (ComUnit_ID, GetOrder_ID, OutListNo, EarnType_ID, sGet_Amt, sReal_Amt) "
                              "values ('01', %1, '%2', 1, %3, %4)")
            .arg(order)
            .arg(QLatin1String(no))
            .arg(should)
            .arg(real);
    }

    // The settlement's state: its rows, the sales-out's row 1 amounts and state, the receivable.
    QStringList state(const char* no)
    {
        const QString n = QLatin1String(no);
        // Three entries in a fixed order, so that two snapshots taken before and after an action
        // compare as whole lists. A settlement without a receivable still gives an entry for it.
        QStringList out;
        out << column("select RowNo || ':' || Material_ID || ':' || OShould_Amt || '/' || OReal_Amt from bSettle "
                      "where Settle_No = '" + n + "' order by RowNo").join(QLatin1Char(' '));
        out << text("select OShould_Amt || '/' || OReal_Amt || ' ' || CurState from aOutMemo where OutBase_No = '" + n
                    + "' and RowNo = 1");
        out << text("select sGet_Amt || '/' || sReal_Amt from aShouldGet where OutListNo = '" + n + "'");
        return out;
    }
    // Sorted by logID, so that index 0 is the oldest entry and the lines can be matched to the
    // order of the deletes.
    QStringList logLines() { return column("select Opr_Text from sLog order by logID"); }
    // Reads one column of the rows a window has loaded, in list order. Trimming lets padded key
    // columns compare with plain literals.
    static QStringList values(const TQueryModel* q, const char* field)
    {
        QStringList out;
        for (int r = 0; r < q->rowCount(); ++r)
            out << q->value(r, QString::fromLatin1(field)).toString().trimmed();
        return out;
    }
    // Moves the focus to the row holding the value, which lets the window react as to a user's
    // move. The loop does not stop at a hit: in a list with several rows of one settlement the
    // focus ends on the last of them. Without a hit it stays where it was.
    static void focus(TDataGrid* g, TQueryModel* q, const char* field, const char* value)
    {
        for (int r = 0; r < q->rowCount(); ++r)
            if (q->value(r, QString::fromLatin1(field)).toString().trimmed() == QString::fromUtf8(value))
                g->setFocusedCell(r, 0);
    }

    // Titles of the modal windows in the order they were opened; tests clear it between steps.
    QStringList shown;
    // Runs while the modal window exists. A hook that captures a test's local variables must be
    // replaced or unused once they are gone.
    std::function<void(QWidget*)> onShow;
    FormRegistry::ModalRunner previous;
};

// The lean statements give what the views give, row for row and column for column.
TEST_F(SettleQry, ListsGiveTheViewsRows)
{
    // Turns a result into sorted text rows, each made of sorted NAME=value cells. Neither the
    // column order nor the row order of the two statements then matters, while a missing column, a
    // different value or a doubled row still shows.
    const auto read = [&](const QString& sql, const QVariantList& binds) {
        QSqlQuery q(TMVarsSql::Connection());
        EXPECT_TRUE(TMVarsSql::OpenSql(q, sql, binds)) << sql.toStdString();
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            const QSqlRecord r = q.record();
            for (int i = 0; i < r.count(); ++i)
                cells << r.fieldName(i).toUpper() + QLatin1Char('=') + q.value(i).toString();
            cells.sort();
            rows << cells.join(QLatin1Char('|'));
        }
        rows.sort();
        return rows;
    };
    const QVariantList unit{QStringLiteral("01")};
    // Despite its name a further condition, not a sort: the list statements must end where an
    // "and" can follow.
    const QString order = QStringLiteral(" and ComUnit_ID=? ");
    const QStringList memo = read(repair::SettleMemoListSql() + order, unit);
    // 4 + 2 + 1 rows of unit 01, JS9 of unit 02 left out. The assertion also keeps two empty
    // results from passing as equal below.
    ASSERT_EQ(memo.size(), 7);
    // The listed columns read as the view gives them.
    const QString memoColumns = QStringLiteral(
        "OutBase_No,Settle_Date,Settle_SignMan,ClientType_Name,Client_ID,Client_Name,Car_No,RowNo,Material_ID,Material_Name,"
        "MaterialUnit_Name,Material_Pattern,Settle_Num,Work_Price,Work_Time,Retail_Price,Out_Agio,Settle_Amt,UnitPrice,Fix_Man,"
        "Fix_Per,Fix_Prize,Row_Remark,Input_Date,Input_Man,Settle_Remark,Create_Addr,MaterialBigType_Name,MidType_Name,"
        "MaterialTinyType_Name,Fix_No,Car_Type,Car_KM,AmtMode_Name,OutFac_ChkMan,Settle_CashMan,StorePos_Name,Work_Man,"
        "PerOut_Date,Leaguer_Card");
    EXPECT_EQ(memo, read(QStringLiteral("select ") + memoColumns + QStringLiteral(" from V_bSettleMemo where ComUnit_ID=?"), unit));

    const QString docColumns = QStringLiteral(
        "Settle_Date,OutBase_No,ClientType_Name,Client_Name,Fix_No,OShould_Amt,OReal_Amt,Owe_Amt,Input_Date,Work_Man,"
        "Settle_SignMan,Car_Type,Car_No,Car_KM,Input_Man,AmtMode_Name,Leaguer_Card,StorePos_Name,OutFac_ChkMan,Settle_CashMan");
    const QStringList docs = read(repair::SettleDocumentListSql() + order, unit);
    // The document list has one row for a settlement, the one the view gives as RowNo 1, where the
    // amounts stand.
    EXPECT_EQ(docs, read(QStringLiteral("select ") + docColumns + QStringLiteral(" from V_bSettleMemo where RowNo=1 and ComUnit_ID=?"),
                         unit));
    EXPECT_EQ(docs.size(), 3);
    // Proves that the store's name is really looked up, through store 3 inserted in SetUp; two
    // equally empty columns would also have matched.
    EXPECT_TRUE(docs.join(QString()).contains(QStringLiteral("STOREPOS_NAME=配件库")));

    // Bound in the order of the question marks: the settlement number first, then the unit.
    const QStringList lines = read(repair::SettleLinesSql(), {QStringLiteral("XS001"), QStringLiteral("01")});
    EXPECT_EQ(lines, read(QStringLiteral("select RowNo, Material_ID, Material_Name, MaterialUnit_Name, Material_Pattern, Settle_Num, "
                                         "Work_Price, Work_Time, Retail_Price, Out_Agio, Settle_Amt, UnitPrice, Row_Remark, Fix_Man, "
                                         "Fix_Per, Fix_Prize, Settle_Remark, Create_Addr, MaterialBigType_Name, MidType_Name, "
                                         "MaterialTinyType_Name, Input_Man, Input_Date, Order_ID, Settle_No, ComUnit_ID "
                                         "from V_bSettle where Settle_No=? and ComUnit_ID=?"),
                          {QStringLiteral("XS001"), QStringLiteral("01")}));
    EXPECT_EQ(lines.size(), 4);
}

TEST_F(SettleQry, WholeDeleteUndoesTheSettlementAndLogsIt)
{
    // Taken before the delete, because the sales-out's rows must outlive the settlement.
    const QStringList outRows = column("select RowNo || ' ' || Material_ID from aOutMemo where OutBase_No='XS001' order by RowNo");
    const QStringList other = state("XS002");
    // The two amounts come back in the log line checked below.
    ASSERT_TRUE(repair::DeleteSettlement(QStringLiteral("01"), QStringLiteral("XS001"), QStringLiteral("440"), QStringLiteral("300")));
    EXPECT_EQ(text("select CurState from bCarFix where Fix_No='WX2612001'"), "O");
    // Grouping by the whole text folds equal rows into one. A list with a single entry therefore
    // shows that all four sales-out rows, not just row 1, have zero amounts, state O and the date
    // 1900-01-01.
    EXPECT_EQ(column("select OShould_Amt || '/' || OReal_Amt || ' ' || CurState || ' ' || Settle_Date from aOutMemo "
                     "where OutBase_No='XS001' group by 1"),
              QStringList{"0.000000000000000/0.000000000000000 O 1900-01-01 00:00:00.0000"});
    // The parts and labour lines stay issued; the settlement's rows and receivable are gone.
    EXPECT_EQ(column("select RowNo || ' ' || Material_ID from aOutMemo where OutBase_No='XS001' order by RowNo"), outRows);
    EXPECT_EQ(text("select count(*) from bSettle where Settle_No='XS001'"), "0");
    EXPECT_EQ(text("select count(*) from aShouldGet where OutListNo='XS001'"), "0");
    // Other settlements untouched.
    EXPECT_EQ(state("XS002"), other);
    // One line for the whole document, not one for each of its four rows.
    EXPECT_EQ(logLines().size(), 1);
    EXPECT_TRUE(logLines().value(0).startsWith(QStringLiteral("删除单据 结算单号:XS001 应收金额440 实收金额300")))
        << logLines().value(0).toStdString();
    EXPECT_EQ(msgs.texts(), QStringList());
}

// Line by line: the amounts and the receivable follow the remaining rows, the received amount drops
// by the line but not below 0, row 1 moves on with the settlement's amounts, the last line undoes all.
TEST_F(SettleQry, LineDeletesRecomputeAndTheLastUndoesAll)
{
    // The state expected after one delete: the settlement's rows as row:goods:should/received, the
    // sales-out's row 1 with its state, and the receivable, empty when it is gone.
    struct Case {
        const char* no;
        int row;
        const char* rows;
        const char* outRow1;
        const char* receivable;
    };
    // The cases run in order on one database, each starting from what the last one left. XS001
    // goes from 440/300 to 340/200 by the line of 100, to 280/140 by 2 × 30, to 200/60 by 80, and
    // then to nothing. For XS002 the line of 40 leaves 10 due, and 30 - 40 stops at 0 received.
    // After row 1 is deleted, row 2 takes its number, but row 4 keeps its own.
    const Case cases[] = {
        {"XS001", 3, "1:P00001:340/200 2:P00002:0/0 4:FW0002:0/0", "340/200 S", "340/200"},
        {"XS001", 1, "1:P00002:280/140 4:FW0002:0/0", "280/140 S", "280/140"},
        {"XS002", 1, "1:FW0001:10/0", "10/0 S", "10/0"},
        {"XS001", 4, "1:P00002:200/60", "200/60 S", "200/60"},
        {"XS001", 1, "", "0/0 O", ""},
    };
    for (const Case& c : cases) {
        // Quantity 1 and price 80 are passed for each case, though the deleted lines differ. The
        // amounts still come out right, so they are computed from the stored row; the two
        // arguments turn up in the log text.
        ASSERT_TRUE(repair::DeleteSettleLine(QStringLiteral("01"), QLatin1String(c.no), c.row, QStringLiteral("1"),
                                             QStringLiteral("80")))
            << c.no << " " << c.row;
        const QString n = QLatin1String(c.no);
        EXPECT_EQ(column("select RowNo || ':' || Material_ID || ':' || cast(OShould_Amt as integer) || '/' || "
                         "cast(OReal_Amt as integer) from bSettle where Settle_No = '" + n + "' order by RowNo")
                      .join(QLatin1Char(' ')),
                  QLatin1String(c.rows))
            << c.no << " " << c.row;
        // The sales-out's row 1 is still there when the settlement's last line is gone, now with
        // zero amounts and state O.
        EXPECT_EQ(text("select cast(OShould_Amt as integer) || '/' || cast(OReal_Amt as integer) || ' ' || CurState "
                       "from aOutMemo where OutBase_No = '" + n + "' and RowNo = 1"),
                  QLatin1String(c.outRow1));
        const QString get = text("select cast(sGet_Amt as integer) || '/' || cast(sReal_Amt as integer) from aShouldGet "
                                 "where OutListNo = '" + n + "'");
        EXPECT_EQ(get == QLatin1String("<none>") ? QString() : get, QLatin1String(c.receivable)) << c.no << " " << c.row;
    }
    // The order of XS001 is open again since its last line went; the order of XS002 stays settled,
    // because one of its lines remains.
    EXPECT_EQ(text("select CurState from bCarFix where Fix_No='WX2612001'"), "O");
    EXPECT_EQ(text("select CurState from bCarFix where Fix_No='WX2612002'"), "S");
    const QStringList log = logLines();
    // One log line for each of the five deletes, the last one included, although it undid the
    // whole settlement.
    ASSERT_EQ(log.size(), 5);
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("删除行 结算单号:XS001 数量：1 单价：80"))) << log[0].toStdString();
}

// The procedure's arguments are values: the line number a number, a quote in the number doubled on
// SQL Server, where the batch is sent as text.
TEST_F(SettleQry, DeleteCallsBindTheirArguments)
{
    // The settlement number holds a quote on purpose: pasted unescaped, it would end the literal
    // early.
    const SaveBatch line = repair::SettleLineDeleteBatch(QStringLiteral("01"), QStringLiteral("X'1"), 3);
    ASSERT_FALSE(line.statements().isEmpty());
    EXPECT_EQ(line.statements().first().sql, QStringLiteral(" EXECUTE PROCEDURE  P_bSettle_D (?,?,?,?)"));
    // L stands for a single line here, and the row number is bound as the number 3; the number
    // with the quote is bound unchanged.
    EXPECT_EQ(line.statements().first().values, (QVariantList{QStringLiteral("L"), QStringLiteral("01"), 3, QStringLiteral("X'1")}));
    // SQLLang is global, so it is kept and put back straight after the text is built; the later
    // tests need the Firebird form again.
    const TSQLLang fb = SQLLang;
    SQLLang = TSQLLang::forBackEnd(false);
    const QString ms = repair::SettleDeleteBatch(QStringLiteral("01"), QStringLiteral("X'1")).text(false);
    SQLLang = fb;
    // The whole delete uses the same procedure with A and row 0, and the quote inside the number
    // comes out doubled.
    EXPECT_TRUE(ms.contains(QStringLiteral("exec  P_bSettle_D 'A','01',0,'X''1'"))) << ms.toStdString();
}

// A procedure that fails changes nothing, writes no log line and is reported.
TEST_F(SettleQry, AFailingProcedureChangesAndLogsNothing)
{
    ASSERT_EQ(write({"create exception E_NO_DEL 'no delete'"}), QString());
    // The trigger names the exception, so the exception has to be created first. It fires before
    // any delete on bSettle and makes the procedure fail from the inside, after the call itself
    // was accepted.
    ASSERT_EQ(write({"create trigger T_NO_DEL for bSettle before delete as begin exception E_NO_DEL; end"}), QString());
    const QStringList before = state("XS001");
    EXPECT_FALSE(repair::DeleteSettlement(QStringLiteral("01"), QStringLiteral("XS001"), QStringLiteral("440"), QStringLiteral("300")));
    // XS003 has a single line, so here the line delete takes the path that would undo the whole
    // settlement.
    EXPECT_FALSE(repair::DeleteSettleLine(QStringLiteral("01"), QStringLiteral("XS003"), 1, QStringLiteral("1"), QStringLiteral("70")));
    // One message for each failed call, carrying the database's own error name.
    EXPECT_EQ(msgs.shown.size(), 2);
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("E_NO_DEL"))) << msgs.last().toStdString();
    EXPECT_EQ(state("XS001"), before);
    EXPECT_EQ(text("select count(*) from bSettle where Settle_No='XS003'"), "1");
    // Also covers the order of work: a log line written ahead of a failing procedure would be left
    // here.
    EXPECT_EQ(logLines(), QStringList());
}

TEST_F(SettleQry, WindowsDeclareTheirFieldsAndColumns)
{
    // Both titles go into the captions and must be set before the windows are built. They differ
    // from the usual words, so a caption that ignores them is noticed.
    SysPara.GoodsTitle = QStringLiteral("商品");
    SysPara.OriginTitle = QStringLiteral("品牌");
    TQrybSettle_F doc;
    // The fields offered for conditions are fewer than the grid's columns: the member card is a
    // hidden column below and is not offered here.
    EXPECT_EQ(doc.offeredCaptions(),
              QStringList({"结算单号", "结算日期", "客户类别", "客户", "应收金额", "实收金额", "未收款", "报修单号", "车牌号", "车型",
                           "行驶里程(KM)", "主修工", "制单人", "录入时间", "录入人", "付款方式", "仓库", "出厂检验员", "收款人"}));
    // Marks the hidden columns, so that one list checks order, caption and visibility together.
    const auto captions = [](const TDataGrid* g) {
        QStringList out;
        for (int c = 0; c < g->columnCount(); ++c)
            out << g->column(c).caption + (g->isColumnVisible(c) ? QString() : QStringLiteral("(hidden)"));
        return out;
    };
    EXPECT_EQ(captions(doc.grid()),
              QStringList({"结算单号", "结算日期", "客户类别", "客户", "应收金额", "实收金额", "未收款", "报修单号", "车牌号", "车型",
                           "行驶里程(KM)", "主修工", "制单人", "出厂检验员", "收款人", "录入时间", "付款方式", "录入人", "仓库",
                           "会员卡号(hidden)"}));
    // The goods title gives 商品号 and 商品名称, the origin title 品牌. The middle class is hidden because
    // SetUp sets FourDir to N.
    EXPECT_EQ(captions(doc.dxDBGrid2),
              QStringList({"行号", "商品号", "商品名称", "单位", "规格型号", "数量", "工时定额", "工时", "工时费", "折扣", "金额", "单价",
                           "行备注", "维修人", "维修提成%", "维修提成金额", "说明", "品牌", "大类", "中类(hidden)", "小类", "出库顺序号"}));
    // The footers already show a count of 0 before the first query.
    EXPECT_EQ(doc.grid()->column(0).footerFormat, QStringLiteral("记录数 0"));
    EXPECT_EQ(doc.dxDBGrid2->column(doc.dxDBGrid2->columnIndex(QStringLiteral("Material_Name"))).footerFormat,
              QStringLiteral("记录数：0"));
    // isHidden is asked and not isVisible, because the window is never shown and its children
    // would then count as invisible anyway.
    EXPECT_TRUE(doc.btnPrintBan->isHidden());
    for (const char* name : {"NHideField", "NFixCol", "NViewFixCol"})
        EXPECT_FALSE(doc.item(QString::fromLatin1(name)).isVisible()) << name;

    TQrybSettleMemo_F memo;
    const QStringList memoColumns = captions(memo.grid());
    // The detail window keeps 配件编号 and 配件名称 although the goods title is 商品; only the lower grid of
    // the other window follows the title.
    EXPECT_EQ(memoColumns.mid(0, 12), QStringList({"结算单号", "车牌号", "客户类别", "结算日期", "制单人", "客户编号", "客户", "行号",
                                                   "配件编号", "配件名称", "单位", "规格型号"}));
    EXPECT_EQ(memoColumns.size(), 40);
    // Likewise the origin caption stays 产地 here while the parameter says 品牌.
    EXPECT_EQ(memoColumns.value(27), QStringLiteral("产地"));
    EXPECT_FALSE(memo.btnPrintBan->isHidden());
    EXPECT_FALSE(memo.offeredCaptions().contains(QStringLiteral("中类")));
    EXPECT_TRUE(memo.offeredCaptions().contains(QStringLiteral("会员卡号")));
    // The detail window has neither the whole delete nor the stock command, so their actions must
    // not exist at all, rather than be disabled.
    EXPECT_FALSE(memo.findChild<QAction*>(QStringLiteral("NDel")));
    EXPECT_FALSE(memo.findChild<QAction*>(QStringLiteral("NRemainNum")));
}

// The column rules hide for good: 显示所有列 brings none of them back.
TEST_F(SettleQry, ColumnRulesByParametersAndThePriceRight)
{
    // The parameter values of one run and the fields expected to stay hidden in the document grid,
    // its lines and the detail grid.
    struct Case {
        bool p2;
        const char* fourDir;
        const char* hideAmtMode;
        const char* hideScore;
        QStringList docHidden;
        QStringList lineHidden;
        QStringList memoHidden;
    };
    // The first case allows everything, the second restricts everything. In the second, the
    // missing price right hides amounts in the document window's two grids but not in the detail
    // grid, where the middle class, the payment mode and the member card go instead.
    const Case cases[] = {
        {true, "Y", "N", "N", {"Leaguer_Card"}, {}, {}},
        {false, "N", "Y", "Y", {"OShould_Amt", "OReal_Amt", "Owe_Amt", "Leaguer_Card"},
         {"Work_Price", "Retail_Price", "Settle_Amt", "UnitPrice", "MidType_Name"}, {"MidType_Name", "AmtMode_Name", "Leaguer_Card"}},
    };
    // Asks for all columns first and lists what is still hidden, so a column that was merely
    // switched off would come back and fail the test.
    const auto hidden = [](TDataGrid* g) {
        TMVarsGrid::ViewAllField(g);
        QStringList out;
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->isColumnVisible(c))
                out << g->column(c).fieldName;
        return out;
    };
    for (const Case& c : cases) {
        CurOperator.Power_P2 = c.p2;
        SysPara.FourDir = QLatin1String(c.fourDir);
        SysPara.HideAmtMode = QLatin1String(c.hideAmtMode);
        SysPara.HideScore = QLatin1String(c.hideScore);
        TQrybSettle_F doc;
        // The rules are applied by a call of their own, not by the constructor; whoever opens the
        // window has to make it.
        doc.ApplyColumnVisibility();
        QStringList docHidden = hidden(doc.grid());
        // The hidden field stays out of the grid as the family leaves it.
        if (!docHidden.contains(QStringLiteral("Leaguer_Card")))
            docHidden << QStringLiteral("Leaguer_Card");
        // Compared as sets, since the card may have been added at the end; the next two lists must
        // also match in column order.
        EXPECT_EQ(QSet<QString>(docHidden.begin(), docHidden.end()), QSet<QString>(c.docHidden.begin(), c.docHidden.end()));
        EXPECT_EQ(hidden(doc.dxDBGrid2), c.lineHidden) << c.p2;
        TQrybSettleMemo_F memo;
        memo.ApplyColumnVisibility();
        EXPECT_EQ(hidden(memo.grid()), c.memoHidden) << c.p2;
    }
}

TEST_F(SettleQry, CommandStatesFollowRowsRepairOrderAndServiceLines)
{
    // Built without running a query, so the commands are first checked with no row to act on.
    TQrybSettle_F doc;
    const QStringList rowItems{"btnEditSettle", "btnPrintBan", "NEditSettle", "NViewSettle", "NOutInfor", "NCarFix",
                               "NRemainNum", "NMaterial", "NInHis", "NOutHis", "NInOutHis"};
    for (const QString& name : rowItems)
        EXPECT_FALSE(doc.item(name).isEnabled()) << name.toStdString();
    ASSERT_TRUE(doc.RunQuery());
    EXPECT_EQ(values(doc.query(), "OutBase_No"), QStringList({"XS001", "XS002", "XS003"}));
    // The last settlement is focused: no repair order, 报修信息 off.
    EXPECT_EQ(doc.currentDocument(QStringLiteral("OutBase_No")), QStringLiteral("XS003"));
    EXPECT_FALSE(doc.item(QStringLiteral("NCarFix")).isEnabled());
    EXPECT_TRUE(doc.item(QStringLiteral("btnEditSettle")).isEnabled());
    focus(doc.grid(), doc.query(), "OutBase_No", "XS001");
    EXPECT_TRUE(doc.item(QStringLiteral("NCarFix")).isEnabled());
    // Moving the focus read the lines of XS001 again, in row order, without a further call.
    EXPECT_EQ(values(doc.lowerQuery(), "Material_ID"), QStringList({"P00001", "P00002", "FW0001", "FW0002"}));
    EXPECT_EQ(doc.lowerQuery()->value(0, QStringLiteral("Material_Name")).toString(), QStringLiteral("机油滤清器"));
    // Service lines have no stock and no history.
    for (const auto& [goods, stock] : {std::pair{"P00002", true}, std::pair{"FW0001", false}}) {
        focus(doc.dxDBGrid2, doc.lowerQuery(), "Material_ID", goods);
        // No menu opens offscreen, so the popup handler is called directly; it sets the states
        // from the focused line.
        doc.PopupMenu1Popup();
        EXPECT_EQ(doc.item(QStringLiteral("NRemainNum")).isEnabled(), stock) << goods;
        EXPECT_EQ(doc.findChild<QMenu*>(QStringLiteral("NHistory"))->menuAction()->isEnabled(), stock) << goods;
    }
    // An empty result disables the commands and closes the lines.
    doc.AppendBaseFilter({QStringLiteral(" and OutBase_No=? "), {QStringLiteral("NONE")}});
    ASSERT_TRUE(doc.RunQuery());
    for (const QString& name : rowItems)
        EXPECT_FALSE(doc.item(name).isEnabled()) << name.toStdString();
    // The lines of the last settlement must not stay behind under an empty list.
    EXPECT_FALSE(doc.lowerQuery()->isOpen());

    TQrybSettleMemo_F memo;
    ASSERT_TRUE(memo.RunQuery());
    EXPECT_EQ(memo.query()->rowCount(), 7);
    // The focused row at the end is enough to enable these, without a move of the focus.
    for (const char* name : {"btnEditSettle", "btnPrintBan", "NEditSettle", "NViewSettle", "NOutInfor", "NMaterial"})
        EXPECT_TRUE(memo.item(QString::fromLatin1(name)).isEnabled()) << name;
}

// 删除当前单据 and 删除当前行 with the finance switch: refused with money received under AccDefAmt "Y",
// otherwise asked and done, the list read again.
TEST_F(SettleQry, DeletesFromTheWindowsByFinanceSwitchAndAnswer)
{
    // The switch, the settlement, the user's answer, whether the settlement is gone afterwards,
    // and the one message expected.
    struct Case {
        const char* accDefAmt;
        const char* no;
        int answer;
        bool deleted;
        const char* message;
    };
    // XS001 has 300 received, so Y refuses it without asking. XS003 has 0 received and is only
    // asked about. With N even XS002, with 30 received, may go. The refused answer for XS002 comes
    // before the accepted one, as the database is shared by the cases and the row must still
    // exist.
    const Case cases[] = {
        {"Y", "XS001", IDYES, false, "此单据已被财务结算，不能删除"},
        {"Y", "XS003", IDYES, true, "确实要删除本单据吗？严重警告！删除的数据将永久丢失，不能恢复！"},
        {"N", "XS002", IDNO, false, "确实要删除本单据吗？严重警告！删除的数据将永久丢失，不能恢复！"},
        {"N", "XS002", IDYES, true, "确实要删除本单据吗？严重警告！删除的数据将永久丢失，不能恢复！"},
    };
    for (const Case& c : cases) {
        SysPara.AccDefAmt = QLatin1String(c.accDefAmt);
        // A new window for each case reads the parameter and the list as they now are.
        TQrybSettle_F doc;
        ASSERT_TRUE(doc.RunQuery());
        focus(doc.grid(), doc.query(), "OutBase_No", c.no);
        msgs.clear();
        // The answer has to be queued before the click, because the question is asked and answered
        // inside it.
        msgs.answer(c.answer);
        doc.NDelClick();
        EXPECT_EQ(msgs.texts(), QStringList{QString::fromUtf8(c.message)}) << c.accDefAmt << c.no;
        // The window's own list must agree with the table checked next, which shows that it was
        // read again after the delete.
        EXPECT_EQ(values(doc.query(), "OutBase_No").contains(QLatin1String(c.no)), !c.deleted) << c.no;
        EXPECT_EQ(text("select count(*) from bSettle where Settle_No='" + QLatin1String(c.no) + "'") == QLatin1String("0"), c.deleted);
    }

    // A line of the lower grid, then the memo window's line; the last line takes the document along.
    SysPara.AccDefAmt = QStringLiteral("Y");
    {
        TQrybSettle_F doc;
        ASSERT_TRUE(doc.RunQuery());
        focus(doc.grid(), doc.query(), "OutBase_No", "XS001");
        // The same finance rule guards the line delete: with 300 received the message comes in
        // place of the question.
        msgs.clear();
        doc.NDelRowClick();
        EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("此单据已被财务结算，不能删除")});
    }
    SysPara.AccDefAmt = QStringLiteral("N");
    TQrybSettleMemo_F memo;
    ASSERT_TRUE(memo.RunQuery());
    // XS001 has four rows in this list, and the focus ends on the last of them, so one of its
    // lines is deleted and not the document.
    focus(memo.grid(), memo.query(), "OutBase_No", "XS001");
    msgs.clear();
    msgs.answer(IDYES);
    memo.NDelRowClick();
    EXPECT_EQ(msgs.texts(), QStringList{QStringLiteral("确实要删除当前行吗？警告！删除的数据将永久丢失！")});
    // The cases above removed XS002 and XS003, so only the remaining three lines of XS001 are
    // listed.
    EXPECT_EQ(memo.query()->rowCount(), 3);
    EXPECT_EQ(text("select count(*) from bSettle where Settle_No='XS001'"), "3");
}

// Enter in 车牌号 adds its condition once, bound and joined by "and", with or without a field
// condition and beside the date range.
TEST_F(SettleQry, PlateConditionOnceWithOrWithoutAFieldCondition)
{
    TQrybSettle_F doc;
    // Typed in lower case while the stored plate is 京A12345, so the match must ignore case.
    doc.eCar_No->setText(QStringLiteral("京a1"));
    // The signal is sent directly, as no key reaches a field offscreen; it both adds the condition
    // and runs the query.
    emit doc.eCar_No->returnPressed();
    EXPECT_EQ(doc.eSql->count(), 1);
    EXPECT_EQ(doc.eSql->item(0)->text(), QStringLiteral("并且 (车牌号 包含 京a1)"));
    EXPECT_EQ(values(doc.query(), "OutBase_No"), QStringList{"XS001"});
    // A second Enter with the same plate must not add it again, neither to the list nor to the
    // bound values.
    emit doc.eCar_No->returnPressed();
    EXPECT_EQ(doc.eSql->count(), 1);
    EXPECT_EQ(doc.conditions().sql().values.size(), 1);

    // A plate that would break a pasted statement is a value like any other.
    TQrybSettleMemo_F memo;
    memo.eCar_No->setText(QStringLiteral("京C7' or '1'='1"));
    memo.bAppend->click();
    // The whole text is looked for as a plate and none contains it. Pasted into the statement, its
    // always-true part would have listed rows.
    EXPECT_EQ(memo.query()->rowCount(), 0);
    EXPECT_EQ(msgs.texts(), QStringList());
    // Otherwise the earlier plate condition would still narrow the next query to nothing.
    memo.ClearConditions();
    // Beside a field condition (an or is still joined by and) and the date range.
    memo.eCar_No->setText(QStringLiteral("京"));
    memo.chooseField(QStringLiteral("行号"));
    memo.eCondition->setCurrentText(QStringLiteral(" >="));
    memo.eInt->setText(QStringLiteral("2"));
    // The relation chosen for the field condition is "or". Applied to the plate as well, it would
    // let in rows outside the other conditions.
    memo.eRelation->setCurrentText(QStringLiteral("或者"));
    memo.cbDate->setChecked(true);
    memo.eBeginDate->setDate(QDate(2026, 12, 10));
    memo.eEndDate->setDate(QDate(2026, 12, 11));
    memo.bAppend->click();
    // One entry each for the field, the plate and the date range, all added by a single click.
    EXPECT_EQ(memo.eSql->count(), 3);
    EXPECT_TRUE(memo.conditions().sql().sql.contains(QStringLiteral(" and (upper(Car_No) like cast(?")))
        << memo.conditions().sql().sql.toStdString();
    QStringList rows = values(memo.query(), "RowNo");
    rows.sort();
    // Rows 2, 3 and 4 of XS001 and row 2 of XS002. XS003 is out twice over, with only a row 1 and
    // a date of the 12th.
    EXPECT_EQ(rows, QStringList({"2", "2", "3", "4"}));
}

// 修改&M and 浏览结算单 reopen the settlement window (here its placeholder) on the row's repair
// order; a saved modification reads the list again on the same settlement. 打印结算单&B and 关联.
TEST_F(SettleQry, ModifyBrowsePrintAndLinkedDocuments)
{
    TQrybSettle_F doc;
    ASSERT_TRUE(doc.RunQuery());
    // Not the last row, which a fresh query focuses; so the check after the reload can tell
    // whether the position was kept.
    focus(doc.grid(), doc.query(), "OutBase_No", "XS002");
    QString fixNo;
    // Notes which repair order the opened window was given, then sets DocSaved as a real save
    // would; the caller looks at it after the window closes.
    onShow = [&](QWidget* w) {
        if (auto* e = w->findChild<QLineEdit*>(QStringLiteral("eFix_No")))
            fixNo = e->text();
        TDBVarUnit::DocSaved = true;
    };
    doc.NEditSettleClick();
    doc.NViewSettleClick();
    EXPECT_EQ(shown, QStringList({"修改结算单", "浏览结算单"}));
    EXPECT_EQ(fixNo, QStringLiteral("WX2612002"));
    // The list was read again and the focus returned to XS002 instead of falling on XS003.
    EXPECT_EQ(doc.currentDocument(QStringLiteral("OutBase_No")), QStringLiteral("XS002"));
    EXPECT_EQ(doc.lowerQuery()->rowCount(), 2);

    // Refused when the menu item is hidden (an opener without modification).
    shown.clear();
    // The handler itself looks at the item's visibility, so the command is refused even when
    // called past the menu, as by the toolbar button.
    doc.item(QStringLiteral("NEditSettle")).setVisible(false);
    doc.NEditSettleClick();
    EXPECT_EQ(shown, QStringList());

    QStringList printed;
    // Takes the place of the print dialog as long as the object lives and keeps the arguments it
    // is called with.
    HookStub print(hooks::reports::OpenPrintDlg,
                   [&](const QString& kind, const QString& sql, const QString& number, const QString& extra, QChar mode) {
                       printed << kind << sql << number << extra << QString(mode);
                   });
    doc.btnPrintBanClick();
    // The statement carries no condition for the document; the number travels separately, followed
    // by the client type and the mode V.
    EXPECT_EQ(printed, QStringList({"结算单", " select * from V_aOutMemo where 1=1 ", "XS002", "个人客户", "V"}));

    // The old hook would go on setting DocSaved for the linked windows, which are only to be
    // looked at.
    onShow = {};
    shown.clear();
    doc.NCarFixClick();
    doc.NOutInforClick();
    // The parts issue's window belongs to sales, which this program lacks: it says so.
    EXPECT_EQ(shown, QStringList({" 关联 WX2612002 报修信息"}));
    EXPECT_TRUE(msgs.last().contains(QStringLiteral("尚未安装"))) << msgs.last().toStdString();
}

// The linked browser lists the one settlement without 关联; the embedded use reads its period.
TEST_F(SettleQry, LinkedAndEmbeddedUse)
{
    // Both start with values that fail the checks, so a hook that never met the right window is
    // noticed.
    int rows = -1;
    bool linkShown = true;
    // The linked window exists only during the call, so what is to be checked is copied out here.
    onShow = [&](QWidget* w) {
        if (auto* q = qobject_cast<TQrybSettle_F*>(w)) {
            rows = q->query()->rowCount();
            linkShown = q->item(QStringLiteral("NLink")).isVisible();
        }
    };
    shared::ShowLinkedSettle(QStringLiteral("XS001"));
    EXPECT_EQ(shown, QStringList{" 关联 XS001 结算信息"});
    EXPECT_EQ(rows, 1);
    EXPECT_FALSE(linkShown);

    QWidget host;
    auto* doc = new TQrybSettle_F;
    // The caller's condition names PerOut_Date, while the seeded rows have their dates in
    // Settle_Date. XS002 of the 11th and XS003 of the 12th come out, and XS001 of the 10th does
    // not.
    doc->EmbedIn(&host, {QStringLiteral(" and PerOut_Date between ? and ? "), {QDate(2026, 12, 11), QDate(2026, 12, 12)}});
    EXPECT_EQ(values(doc->query(), "OutBase_No"), QStringList({"XS002", "XS003"}));
    // Embedded, only the upper grid is left: the panel, the lines and the splitter are hidden by
    // EmbedIn.
    EXPECT_TRUE(doc->Panel1->isHidden());
    EXPECT_TRUE(doc->dxDBGrid2->isHidden());
    EXPECT_TRUE(doc->SplitterVertical->isHidden());
}

// The menu's launchers: 结算单据查询 shows 打印结算单&B and gives 修改结算单 / 浏览结算单 the button's
// visibility, applies the column rules, and starts with an empty grid; 结算明细查询 likewise.
TEST_F(SettleQry, LaunchersOpenTheWindowsEmpty)
{
    // Set before the launchers run, since they apply the column rules while opening.
    CurOperator.Power_P2 = false;
    // Fixes the screen width the launchers reckon with, so the result does not depend on the
    // machine; the 0 at the end takes it back.
    shared::SetLauncherScreenWidth(1024);
    // The launchers put their windows into the main form, which therefore has to exist first and
    // is asked for them by name.
    auto main = std::make_unique<TMain_F>();
    shared::OpenQrybSettle();
    auto* doc = qobject_cast<TQrybSettle_F*>(main->FindOpenForm(QStringLiteral("QrybSettle_F")));
    ASSERT_NE(doc, nullptr) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(doc->windowTitle(), QStringLiteral("结算单据查询"));
    // The constructor leaves this button hidden; the launcher shows it, and the two menu items
    // follow it.
    EXPECT_FALSE(doc->btnPrintBan->isHidden());
    EXPECT_TRUE(doc->item(QStringLiteral("NEditSettle")).isVisible());
    EXPECT_TRUE(doc->item(QStringLiteral("NViewSettle")).isVisible());
    // Either a query never opened or one opened without rows counts as an empty start.
    EXPECT_TRUE(!doc->query()->isOpen() || doc->query()->isEmpty()) << doc->query()->rowCount();
    // Without the price right the launcher has already hidden the amount, with no extra call from
    // the test.
    EXPECT_FALSE(doc->grid()->isColumnVisible(doc->grid()->columnIndex(QStringLiteral("OShould_Amt"))));
    shared::OpenQrybSettleMemo();
    auto* memo = qobject_cast<TQrybSettleMemo_F*>(main->FindOpenForm(QStringLiteral("QrybSettleMemo_F")));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->windowTitle(), QStringLiteral("结算明细查询"));
    EXPECT_TRUE(!memo->query()->isOpen() || memo->query()->isEmpty()) << memo->query()->rowCount();
    // The detail window keeps its amounts whatever the price right.
    EXPECT_TRUE(memo->grid()->isColumnVisible(memo->grid()->columnIndex(QStringLiteral("Settle_Amt"))));
    main.reset();
    shared::SetLauncherScreenWidth(0);
}

// Without XP the deletes, without VJ the modification are refused with the rights message.
TEST_F(SettleQry, RefusedRightsChangeNothing)
{
    // An operator with the single right CJ, which is enough to list but covers neither deleting
    // nor modifying.
    ASSERT_TRUE(SetTestOperator(QStringLiteral("CLERK01"), {QStringLiteral("CJ")}));
    TQrybSettle_F doc;
    ASSERT_TRUE(doc.RunQuery());
    focus(doc.grid(), doc.query(), "OutBase_No", "XS002");
    // A yes is ready for each of the two deletes. If the rights check were missing, the rows would
    // really go and the count below would tell.
    msgs.answer(IDYES);
    msgs.answer(IDYES);
    doc.NDelClick();
    doc.NDelRowClick();
    doc.NEditSettleClick();
    // Three refusals and no question: the right is checked before the user is asked to confirm.
    EXPECT_EQ(msgs.texts(), QStringList(3, QStringLiteral("权限不够，请与超级管理员联系！")));
    EXPECT_EQ(shown, QStringList());
    EXPECT_EQ(text("select count(*) from bSettle where Settle_No='XS002'"), "2");
    // Browsing needs no right.
    doc.NViewSettleClick();
    EXPECT_EQ(shown, QStringList{"浏览结算单"});
}

// What the posting writes and the deletes leave agree at every step: the sales-out's row-1 should
// amount, the receivable and the list's row 1 equal the settlement lines' sum (AccDefAmt not "Y").
class SettleInvariant : public SettleDb {
protected:
    // Starts from the unsettled order, so the settlement is made by the posting itself and not by
    // inserts as above. The parameters fix how amounts are computed and keep the finance rule off.
    void SetUp() override
    {
        SettleDb::SetUp();
        ASSERT_EQ(write({"insert into aClient (ComUnit_ID, Client_ID, ClientType_ID, Client_Name) values ('01', 'C001', '01', '王小明')"}),
                  QString());
        SysPara.RealSettle = QStringLiteral("N");
        SysPara.AccDefAmt = QStringLiteral("N");
        SysPara.OutArith = QStringLiteral("F");
        SysPara.SysModel = 0;
    }
    // The parameters are global, and the posting in other tests would otherwise go on using these
    // values.
    void TearDown() override
    {
        SysPara.RealSettle.clear();
        SysPara.AccDefAmt.clear();
        SysPara.OutArith.clear();
        SettleDb::TearDown();
    }

    // Takes a draft the way to the database: totals, check, save. The totals come first because
    // the tests change labour lines directly and the stored sums would be out of date. A refusal
    // is shown as a message and gives an empty number, which fails the caller's comparison.
    QString post(repair::SettlementDraft& d)
    {
        EXPECT_EQ(repair::RecalcTotals(d, true, {false, false}), QString());
        repair::SettlementPoster poster(QStringLiteral("01"));
        if (const std::optional<Fault> f = poster.check(d)) {
            ShowFault(*f);
            return {};
        }
        return poster.save(d).number;
    }
    // A labour line with a name, a fee and a workman but no goods number, as if typed by hand.
    static repair::SettleLabourLine labour(const char* name, const char* fee)
    {
        repair::SettleLabourLine l;
        l.Material_Name = QString::fromUtf8(name);
        l.Work_Fee = QLatin1String(fee);
        l.Fix_Man = QStringLiteral("师傅丙");
        return l;
    }
    // Lines' sum / sales-out row 1 / receivable / the list's row 1, each to the fen.
    QString amounts(const QString& no)
    {
        // Gives a dash for a missing row as well as for the empty sum over no rows, so that "gone"
        // reads differently from an amount of 0.
        const auto money = [&](const QString& sql) {
            const QString v = text(sql);
            return v.isEmpty() || v == QLatin1String("<none>") ? QStringLiteral("-") : v;
        };
        // The agreement shows as four equal figures in a row, and a mismatch tells at once which
        // place is off.
        return money("select cast(sum(Settle_Num * UnitPrice) as numeric(12,2)) from bSettle where Settle_No='" + no + "'")
            + QLatin1Char(' ') + money("select cast(OShould_Amt as numeric(12,2)) from aOutMemo where OutBase_No='" + no + "' and RowNo=1")
            + QLatin1Char(' ') + money("select cast(sum(sGet_Amt) as numeric(12,2)) from aShouldGet where OutListNo='" + no + "'")
            + QLatin1Char(' ') + money("select cast(OShould_Amt as numeric(12,2)) from bSettle where Settle_No='" + no + "' and RowNo=1");
    }

    TempProgramFolder folder;
};

TEST_F(SettleInvariant, SettleModifyLineDeleteWholeDelete)
{
    repair::SettlementDraft d;
    d.EditMode = QLatin1Char('A');
    ASSERT_TRUE(repair::LoadOrder(d, QStringLiteral("01"), QStringLiteral("WX2612001")));
    // Drops the unnamed lines at the end, so that the new one follows the last real line without a
    // gap.
    while (!d.Labour.isEmpty() && !d.Labour.last().named())
        d.Labour.removeLast();
    d.Labour << labour("洗车", "50");
    const QString no = post(d);
    ASSERT_EQ(no, QStringLiteral("XS001")) << msgs.texts().join(QLatin1Char('|')).toStdString();
    // Parts 2 × 30 + 200, labour 100 + 80 + 50.
    EXPECT_EQ(amounts(no), QStringLiteral("490 490 490 490"));

    repair::SettlementDraft e;
    e.EditMode = QLatin1Char('E');
    // The settlement to modify is found through its repair order, not through its own number.
    e.Fix_No = QStringLiteral("WX2612001");
    ASSERT_TRUE(repair::LoadSettle(e, QLatin1Char('E'), QStringLiteral("01")));
    // Guards the index 0 used next, and shows that the added line was stored and read back.
    ASSERT_GE(e.Labour.size(), 3);
    e.Labour[0].Work_Fee = QStringLiteral("150");
    while (!e.Labour.isEmpty() && !e.Labour.last().named())
        e.Labour.removeLast();
    // 490 becomes 570: the first fee goes from 100 to 150, and 30 is added for the new line.
    e.Labour << labour("抛光", "30");
    // The received amount stays as it was: the save asks, and is told to go on.
    msgs.answer(IDYES);
    // A modification keeps the settlement's number instead of taking a new one.
    ASSERT_EQ(post(e), no) << msgs.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(amounts(no), QStringLiteral("570 570 570 570"));

    // A labour line, then row 1 (a part): the rest carries the settlement.
    const QString labourRow = text("select RowNo from bSettle where Settle_No='XS001' and Material_ID='FW0002'");
    ASSERT_TRUE(repair::DeleteSettleLine(QStringLiteral("01"), no, labourRow.toInt(), QStringLiteral("1"), QStringLiteral("80")));
    // 570 - 80 for the deleted labour line.
    EXPECT_EQ(amounts(no), QStringLiteral("490 490 490 490"));
    ASSERT_TRUE(repair::DeleteSettleLine(QStringLiteral("01"), no, 1, QStringLiteral("2"), QStringLiteral("30")));
    // 490 - 2 × 30. Row 1 held the amounts, so equal figures here mean that another line has taken
    // over its place.
    EXPECT_EQ(amounts(no), QStringLiteral("430 430 430 430"));

    ASSERT_TRUE(repair::DeleteSettlement(QStringLiteral("01"), no, QStringLiteral("430"), QStringLiteral("430")));
    // The settlement's rows and the receivable are gone, while the sales-out's row 1 stays with 0
    // due.
    EXPECT_EQ(amounts(no), QStringLiteral("- 0 - -"));
    EXPECT_EQ(text("select CurState from bCarFix where Fix_No='WX2612001'"), "O");
    // The one question of the whole run came from the modification, where 570 due met the 490
    // received earlier.
    EXPECT_EQ(msgs.texts(), QStringList{"应收合计与实收合计不相等，确实要保存吗？"});
}

} // namespace PRADOMI_TEST_FILE
