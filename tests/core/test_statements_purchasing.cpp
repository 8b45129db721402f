// The purchasing statements of each back-end, with their pieces filled, are the texts the
// purchasing files sent before they named them: one row per statement and pieces.
#include <gtest/gtest.h>

#include "core/statement.h"
#include "core/tsqllang.h"

namespace PRADOMI_TEST_FILE {

namespace {

// The give-back of a deleted stock-in line to its paper, as it was put together.
QString giveBack(bool fb, const QString& table, const QString& no)
{
    const QString pick = QStringLiteral("select ") + (fb ? QStringLiteral("first 1 ") : QStringLiteral("top 1 "))
                         + QStringLiteral("List_No from ") + table + QStringLiteral(" where ComUnit_ID=? and ") + no
                         + QStringLiteral("=? and Material_ID=? order by case when StorePos_ID=? then 0 else 1 end, "
                                          "case when Unit_Price=? then 0 else 1 end, RowNo");
    return QStringLiteral(" update ") + table
           + QStringLiteral(" set InI_Num=coalesce(InI_Num,0)-(?) where ComUnit_ID=? and List_No=(") + pick
           + QStringLiteral(") ");
}

// A fixed word of the stock-in list, as it was put together.
QString word(bool fb, const QString& text, int length)
{
    return fb ? QStringLiteral("cast('%1' as varchar(%2))").arg(text).arg(length) : QStringLiteral("N'%1'").arg(text);
}

}  // namespace

TEST(PurchasingStatements, SameTextsAsBefore)
{
    struct Case {
        const char* name;
        QStringList pieces;
        QString fb, ms;
    };
    const QString receipt = QStringLiteral("aReceipt"), order = QStringLiteral("aIndent");
    const QList<Case> cases = {
        {"BackNumUpdate", {}, QStringLiteral("execute procedure P_Back_Num_U(?, ?, ?, ?, ?)"),
         QStringLiteral(" exec P_Back_Num_U ?,?,?,?,? ")},
        {"StockInLineDelete", {}, QStringLiteral("execute procedure P_aAuditor_D('L', ?, ?, ?)"),
         QStringLiteral(" exec P_aAuditor_D 'L',?,?,? ")},
        {"StockInDocumentDelete", {}, QStringLiteral("execute procedure P_aAuditor_D('A', ?, 0, ?)"),
         QStringLiteral(" exec P_aAuditor_D 'A',?,0,? ")},
        {"PaperGiveBack", {receipt, QStringLiteral("Receipt_No")}, giveBack(true, receipt, QStringLiteral("Receipt_No")),
         giveBack(false, receipt, QStringLiteral("Receipt_No"))},
        {"PaperGiveBack", {order, QStringLiteral("InDent_No")}, giveBack(true, order, QStringLiteral("InDent_No")),
         giveBack(false, order, QStringLiteral("InDent_No"))},
        {"SupplierIdContains", {}, QStringLiteral("position(? in SupplierCom_ID)>0"),
         QStringLiteral("charindex(?, SupplierCom_ID)>0")},
    };
    QList<Case> all = cases;
    for (const char* w : {"通过", "不通过", "不需审", "未审核"}) {
        const QString t = QString::fromUtf8(w);
        all.append({"FixedWord", {t, QStringLiteral("3")}, word(true, t, 3), word(false, t, 3)});
    }
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        EXPECT_EQ(core::Statement(name, c.pieces, true), c.fb);
        EXPECT_EQ(core::Statement(name, c.pieces, false), c.ms);
    }
}

// The stock-in list's "no audit date" literal comes from the dialect's empty date.
TEST(PurchasingStatements, NoAuditDateLiteral)
{
    for (bool fb : {true, false}) {
        const TSQLLang l = TSQLLang::forBackEnd(fb);
        EXPECT_EQ(l.Quote(l.EmptyDate), fb ? QStringLiteral("'1900-01-01'") : QStringLiteral("''"));
    }
}

}  // namespace PRADOMI_TEST_FILE
