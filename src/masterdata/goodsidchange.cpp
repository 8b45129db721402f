/*
 * Moves a goods item to a new category code. A serial is proposed under the new prefix, the new
 * code is checked, and a list of updates is built that rewrites the code in the tables naming the
 * item. The GoodsIdChange value carries the old code and the new parts through all of it, and
 * newId() puts the new code together. The update statements find their rows by the old code, so
 * their order within the item's own table matters. CheckGoodsIdChange has to be called by the user
 * of this code, because RunGoodsIdChange does not call it.
 */
#include "masterdata/goodsidchange.h"

#include <QSqlQuery>

#include "core/tmvars_format.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"
#include "core/tsyspara.h"

namespace masterdata {

namespace {

bool isMedicineEdition(char edition) { return edition == '1' || edition == '3' || edition == '5'; }

// Exactly four ASCII digits. The fixed length is what lets NextGoodsSerial compare serials as
// text: "0099" sorts before "0100" just as the numbers do.
bool allDigitSerial(const QString& s)
{
    if (s.size() != 4)
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

} // namespace

QString NextGoodsSerial(const QString& prefix)
{
    // Every code of the prefix, read through the key: a category holds a few thousand items at most.
    QSqlQuery q(TMVarsSql::Connection());
    QString largest;
    if (TMVarsSql::OpenSql(q, QStringLiteral("select Material_ID from aMaterial where Material_ID starting with ?"), {prefix})) {
        while (q.next()) {
            // Under prefix "0102" the code "01020015" yields "0015". A code with fewer than four
            // characters after the prefix is dropped by allDigitSerial.
            const QString serial = q.value(0).toString().trimmed().mid(prefix.size(), 4);
            if (allDigitSerial(serial) && serial > largest)
                largest = serial;
        }
    }
    q.finish();
    // No numeric serial under the prefix means the category starts at "0001".
    if (largest.isEmpty())
        return QStringLiteral("0001");
    QString next;
    return TMVarsFormat::NextNumberText(largest, next) ? next : QStringLiteral("0001");
}

std::optional<Fault> CheckGoodsIdChange(const GoodsIdChange& c)
{
    // The category boxes are checked before the serial and the assembled code, so the first fault
    // returned points at the box that causes it.
    if (c.big.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("请选择新大类！"), QStringLiteral("eMaterial_BigType"));
    if (c.fourDir && c.mid.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("请选择新中类！"), QStringLiteral("eMidType_ID"));
    if (c.tiny.trimmed().isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("请选择新小类！"), QStringLiteral("eMaterial_TinyType"));
    const QString serialBox = QStringLiteral("eOrderID_N");
    if (c.serial.size() != 4)
        return ControlFault(MsgKind::Info, QStringLiteral("新顺序号必须为4位！"), serialBox);
    const QString id = c.newId().trimmed();
    if (id.isEmpty())
        return ControlFault(MsgKind::Info, QStringLiteral("新编号不能为空！"), serialBox);
    // The serial is known to be four characters by now, so a wrong length here comes from the
    // category parts: they must add up to four characters, or to six in the four-level catalogue.
    if (!c.fourDir && id.size() != 8)
        return ControlFault(MsgKind::Info, QStringLiteral("新编号必须为8位！"), serialBox);
    if (c.fourDir && id.size() != 10)
        return ControlFault(MsgKind::Info, QStringLiteral("新编号必须为10位！"), serialBox);
    if (id == c.oldId.trimmed())
        return ControlFault(MsgKind::Info, QStringLiteral("新旧编号一样了，请重新输入新顺序号！"), serialBox);
    // The view also supplies the category names, so the message can tell which item holds the code
    // and where it sits.
    QSqlQuery q(TMVarsSql::Connection());
    if (TMVarsSql::OpenSql(q,
                           QStringLiteral("select Material_ID,Material_Name,MaterialBigType_Name,MaterialTinyType_Name "
                                          "from V_aMaterial where Material_ID=?"),
                           {id})
        && q.next()) {
        const QString owner = q.value(2).toString().trimmed() + QLatin1Char(' ') + q.value(3).toString().trimmed()
            + QLatin1Char(' ') + q.value(1).toString().trimmed();
        q.finish();
        return ControlFault(MsgKind::Warning, QStringLiteral("已有(") + owner + QStringLiteral(")的编号与新编号重复！"), serialBox);
    }
    q.finish();
    return std::nullopt;
}

QStringList GoodsIdTables(char edition)
{
    // The business tables first; then the invoices, the goods flow, the paid commissions and the
    // goods selections, which name the item too and would otherwise be left with a lost code.
    QStringList t{QStringLiteral("aAuditor"),   QStringLiteral("aCheck"),      QStringLiteral("aCraft"),
                  QStringLiteral("aOutMemo"),   QStringLiteral("aHold"),       QStringLiteral("aIndent"),
                  QStringLiteral("aMateGroup"), QStringLiteral("aOutPrice"),   QStringLiteral("aPact"),
                  QStringLiteral("aReceipt"),   QStringLiteral("aRemainNum"),  QStringLiteral("aSaleInvoice"),
                  QStringLiteral("aBuyInvoice"), QStringLiteral("aMateFlow"),  QStringLiteral("rSalePrize"),
                  QStringLiteral("aMateSel")};
    // The edition adds its own tables to the common ones, so a change of code reaches the tables
    // that edition uses.
    if (edition == '4')
        t << QStringLiteral("bCarSubFix") << QStringLiteral("bSettle");
    if (isMedicineEdition(edition))
        t << QStringLiteral("gMediCare") << QStringLiteral("gNotQuaMedi") << QStringLiteral("gReciCn")
          << QStringLiteral("gReciWest") << QStringLiteral("gReciFee");
    return t;
}

QStringList GoodsIdChangeStatements(const GoodsIdChange& c, char edition, const TSQLLang& lang)
{
    // The shared tail of the updates: rows are matched by the old code, and the separator is
    // included so that the statements can be joined as they are.
    const QString w = QStringLiteral(" where Material_ID=") + lang.Quote(c.oldId) + QLatin1Char(' ') + lang.StmtSep;
    const QString newId = lang.Quote(c.newId());
    auto set = [&](const QString& table, const char* column, const QString& value) {
        return QStringLiteral(" update ") + table + QStringLiteral(" set ") + QLatin1String(column) + QLatin1Char('=')
            + value + w;
    };
    const QStringList tables = GoodsIdTables(edition);
    // aRemainNum is at index 10, so beforeGoods is 11 and the goods table comes between aRemainNum
    // and aSaleInvoice. The split hangs on that name being in the list: without it indexOf gives
    // -1 and the goods table would be updated first.
    QStringList out;
    // aMaterial follows the lines of the documents, as the original order had it.
    const int beforeGoods = int(tables.indexOf(QStringLiteral("aRemainNum"))) + 1;
    for (int i = 0; i < beforeGoods; ++i)
        out << set(tables[i], "Material_ID", newId);
    const QString goods = QStringLiteral("aMaterial");
    // The category columns are set while the row still has its old code. Material_ID must come
    // last of these, since after it the where clause no longer matches the item.
    out << set(goods, "Material_BigType", lang.Quote(c.big));
    if (c.fourDir)
        out << set(goods, "MidType_ID", lang.Quote(c.mid));
    out << set(goods, "Material_TinyType", lang.Quote(c.tiny));
    out << set(goods, "Material_ID", newId);
    for (int i = beforeGoods; i < tables.size(); ++i)
        out << set(tables[i], "Material_ID", newId);
    return out;
}

bool RunGoodsIdChange(const GoodsIdChange& c)
{
    // Joined with an empty string because each statement already ends with its separator.
    return TMVarsSql::ExecSqlTran(GoodsIdChangeStatements(c, SysPara.EditionNo, SQLLang).join(QString()));
}

} // namespace masterdata
