/*
 * Proposes the next number for customers, suppliers and member cards as a fixed stem plus a
 * zero-padded serial. The Propose functions build the stem and conditions, proposeWith reads the
 * largest number in use, and nextPartnerSerial adds one. An empty result means no number can be
 * proposed. Nothing is reserved here: a proposal holds only until another row takes that number.
 * For cards, CardRuleFor comes first and its rule drives both ProposeCardNo and CardSerial.
 */
#include "masterdata/partnernumbers.h"

#include <QVariantList>

#include "core/statement.h"
#include "core/tdbvar_unit.h"
#include "core/tmvars_sql.h"
#include "core/tsqllang.h"

namespace masterdata {

namespace {

// The next serial after `last` (empty: the first), padded; empty when it outgrows its width.
QString nextPartnerSerial(const QString& last, int digits)
{
    // With 6 digits, "000041" gives "000042", while "999999" gives seven characters and so an
    // empty result. A tail that is not a number also ends empty.
    bool isNumber = false;
    const qlonglong n = last.trimmed().isEmpty() ? 1 : last.trimmed().toLongLong(&isNumber) + 1;
    if (!last.trimmed().isEmpty() && !isNumber)
        return {};
    const QString s = QString::number(n);
    return s.size() > digits ? QString() : s.rightJustified(digits, QLatin1Char('0'));
}

QString proposeWith(const QString& table, const QString& column, const QString& stem, int digits,
                    const QString& extraWhere, const QVariantList& extraValues, bool everyUnit)
{
    const QString right = QStringLiteral("right(") + column + QLatin1Char(',') + QString::number(digits) + QLatin1Char(')');
    // Stem and total length are both fixed, so among zero-padded serials text order equals number
    // order and the largest text is the latest number.
    const QString starts = core::Statement(QStringLiteral("PartnerNoStarts"), {column, QString::number(stem.size())});
    const QString length = core::Statement(QStringLiteral("PartnerNoLength"), {column});
    QString sql;
    QVariantList values;
    if (everyUnit) {
        sql = QStringLiteral("select max(") + column + QStringLiteral(") from ") + table + QStringLiteral(" where ") + starts
              + QStringLiteral(" and ") + length + extraWhere;
        values = {stem, stem.size() + digits};
    } else {
        // The descending key on (ComUnit_ID, column) gives the largest at once.
        sql = QStringLiteral("select ") + SQLLang.TopWord + QStringLiteral(" 1 ") + right + QStringLiteral(" from ") + table
              + QStringLiteral(" where ComUnit_ID=? and ") + starts + QStringLiteral(" and ") + length + extraWhere
              + QStringLiteral(" order by ComUnit_ID desc, ") + column + QStringLiteral(" desc");
        // The values follow the order of the question marks: unit, stem, total length, then those
        // of extraWhere, which therefore has to stay behind the others.
        values = {TDBVarUnit::CurComUnit_ID, stem, stem.size() + digits};
    }
    values += extraValues;
    QString last;
    if (!TMVarsSql::GetSqlValue(sql, values, last))
        return {};
    // max() returned the whole number here, whereas the other query already cut out the serial.
    if (everyUnit)
        last = last.right(digits);
    const QString serial = nextPartnerSerial(last, digits);
    return serial.isEmpty() ? QString() : stem + serial;
}

} // namespace

QString ProposeSerial(const QString& table, const QString& column, const QString& stem, int digits,
                      const QString& extraWhere, bool everyUnit)
{
    return proposeWith(table, column, stem, digits, extraWhere, {}, everyUnit);
}

// For type "01" and a largest number "01000041" the result is "01000042". An excluded ID could
// otherwise fit the pattern: "matebad001" has the length of type "mate" plus six, and its tail
// "bad001" would end the proposal.
QString ProposeClientNo(const QString& clientType)
{
    const QString type = clientType.trimmed();
    if (type.isEmpty())
        return {};
    // The walk-in and bad-goods customers keep IDs of their own.
    return proposeWith(QStringLiteral("aClient"), QStringLiteral("Client_ID"), type, 6,
                       QStringLiteral(" and ClientType_ID=? and Client_ID<>'gr001' and Client_ID<>'matebad001'"), {type},
                       false);
}

// Seven characters in all: after "0300012" comes "0300013".
QString ProposeSupplierNo()
{
    return proposeWith(QStringLiteral("cSupplierCom"), QStringLiteral("SupplierCom_ID"), QStringLiteral("03"), 5,
                       QStringLiteral(" and Supplier_Level='03'"), {}, false);
}

// Three digits allow 999 numbers for a pair of type and province within the unit; after that the
// result is empty.
QString ProposeSelfSupplyNo(const QString& supplyType, const QString& province)
{
    return proposeWith(QStringLiteral("cSupplierCom"), QStringLiteral("SupplySelf_ID"), supplyType + province, 3,
                       QStringLiteral(" and SupplyType_ID=? and Province_ID=?"), {supplyType, province}, false);
}

CardRule CardRuleFor(const QString& cardTypePre, const QString& unitPrefix, const QString& cardType,
                     const QString& clientType)
{
    CardRule r;
    if (cardTypePre == QLatin1String("I")) {
        r.direct = true;
        r.serialLength = 15;
    } else if (cardTypePre == QLatin1String("Y")) {
        r.middle = cardType;
        if (cardType.size() == 2) {
            // A two-character type takes the place of the unit prefix's last character: "012" with
            // "05" gives "0105", with "5" it gives "0125". Units differing only in that character
            // share the prefix, so the serial is counted over every unit.
            r.prefix = unitPrefix.left(qMax(0, unitPrefix.size() - 1)) + cardType;
            r.everyUnit = true;
        } else {
            r.prefix = unitPrefix + cardType;
        }
    } else if (cardTypePre == QLatin1String("C")) {
        r.middle = clientType;
        r.prefix = unitPrefix + clientType;
    } else {
        r.prefix = unitPrefix;
    }
    return r;
}

QString ProposeCardNo(const CardRule& rule)
{
    // Direct cards have no serial to count up, so nothing is proposed.
    if (rule.direct)
        return {};
    return proposeWith(QStringLiteral("aClient"), QStringLiteral("Leaguer_Card"), rule.prefix, 6, QString(), {},
                       rule.everyUnit);
}

// Changes serial in place: a longer entry keeps its last six characters, so "0125000042" becomes
// "000042", and "42" is refused. Digits are not checked. A direct card stays as typed and may be
// empty.
bool CardSerial(const CardRule& rule, QString& serial)
{
    if (rule.direct)
        return serial.size() <= rule.serialLength;
    // This six must match the serial width that ProposeCardNo passes.
    if (serial.size() > 6)
        serial = serial.right(6);
    return serial.size() == 6;
}

} // namespace masterdata
