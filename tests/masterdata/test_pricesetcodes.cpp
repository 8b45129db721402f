// Batch price editing loads a category by its codes whatever they hold: a quote, a code that reads
// as SQL, a comment mark. Each category holds one goods item and loads exactly that row, by big,
// middle and small category, and the pickers' conditions are valid SQL over the code tables.
#include "goods_fixture.h"

#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "core/linegrid.h"
#include "core/tsqllang.h"
#include "masterdata/priceset.h"
#include "masterdata/tpriceset_f.h"

namespace PRADOMI_TEST_FILE {

using namespace masterdata;

namespace {

// The window with its category pickers answered by one code, the conditions they were given kept.
class CodePriceSet : public TPriceSet_F {
public:
    QString code;
    QList<QPair<QChar, QString>> asked;

protected:
    bool pick(QChar kind, const QString& condition, QString& id, QString& name) override
    {
        asked.append({kind, condition});
        id = code;
        name = QStringLiteral("类") + code;
        return true;
    }
};

QString lit(const QString& v) { return quoteSqlLiteral(v, true); }

} // namespace

class PriceSetCodes : public GoodsTest {
protected:
    void SetUp() override
    {
        GoodsTest::SetUp();
        goods(QStringLiteral("YP010001"));  // a row of another category that must never come along
        goods(QStringLiteral("YP020001"), QStringLiteral("YP"), QStringLiteral("02"));
    }

    // Big, middle and small category all `code`, one goods item `id` in it.
    void category(const QString& code, const QString& id)
    {
        write({QStringLiteral("insert into cMaterialBigType (MaterialBigType_ID, MaterialBigType_Name) values (%1, %1)").arg(lit(code)),
               QStringLiteral("insert into cMidType (MaterialBigType_ID, MidType_ID, MidType_Name) values (%1, %1, %1)").arg(lit(code)),
               QStringLiteral("insert into cMaterialTinyType (MaterialBigType_ID, MidType_ID, MaterialTinyType_ID, "
                              "MaterialTinyType_Name) values (%1, %1, %1, %1)")
                   .arg(lit(code)),
               QStringLiteral("insert into aMaterial (Material_ID, Material_Name, Material_BigType, MidType_ID, Material_TinyType, "
                              "Use_Flag) values (%1, %1, %2, %2, %2, 'Y')")
                   .arg(lit(id), lit(code))});
    }
};

TEST_F(PriceSetCodes, EachCodeLoadsItsOneRow)
{
    const struct {
        const char* code;
        const char* id;
    } codes[] = {{"A'B", "G1"}, {"'OR'", "G2"}, {"'--", "G3"}};
    for (const auto& c : codes)
        category(QString::fromUtf8(c.code), QString::fromUtf8(c.id));

    const struct {
        const char* button;
        bool fourDir;
        const char* hint;
    } ways[] = {{"btnAddBig", false, "按大类"}, {"btnMid", true, "按中类"}, {"btnTiny", true, "按小类"}, {"btnTiny", false, "按小类"}};
    for (const auto& c : codes) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(c.code) + " " + way.button + (way.fourDir ? " four levels" : ""));
            SysPara.FourDir = way.fourDir ? QStringLiteral("Y") : QStringLiteral("N");
            msgs.clear();
            CodePriceSet w;
            w.code = QString::fromUtf8(c.code);
            w.findChild<QPushButton*>(QString::fromLatin1(way.button))->click();
            EXPECT_TRUE(msgs.shown.isEmpty()) << qPrintable(msgs.last());
            EXPECT_EQ(w.pOprHint->text(), QString::fromUtf8(way.hint));
            EXPECT_EQ(w.lRowCount->text(), QStringLiteral("共计：1 行"));
            EXPECT_EQ(GridCell(w.StringGrid1, kPsId, 1), QString::fromUtf8(c.id));
            // The middle and small pickers list the categories under the chosen code, and only them.
            for (const auto& [kind, condition] : w.asked) {
                if (kind == QLatin1Char('M'))
                    EXPECT_EQ(sqlrows::text(db, QStringLiteral("select count(*) from cMidType where 1=1 ") + condition), "1");
                if (kind == QLatin1Char('T'))
                    EXPECT_EQ(sqlrows::text(db, QStringLiteral("select count(*) from cMaterialTinyType where 1=1 ") + condition),
                              "1");
            }
        }
    }
}

} // namespace PRADOMI_TEST_FILE
