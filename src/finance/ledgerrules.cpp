#include "finance/ledgerrules.h"

#include <QDate>
#include <QVariant>
#include <algorithm>

#include "core/savebatch.h"
#include "core/statement.h"
#include "core/tdbvar_numbering.h"
#include "core/tmvars_pinyin.h"

namespace finance {

const char* const kLenderMark = "借入款项";
const char* const kBorrowerMark = "借出款项";

namespace {

// The rules of one document, side-generic: the amount due onto the smallest document row, the
// mirror onto the header line, the lines' state from the mirror.
void restoreDocument(SaveBatch& b, const SettlementSide& s, const QString& unit, const QString& doc)
{
    // Only the rows whose value changes are written: an update writes a new record version
    // even when the value stays, and with forced writes every changed page costs a disk write.
    const QString rows = QStringLiteral(" where %1=%2 and ComUnit_ID=? and %3=?")
                             .arg(s.ledgerType, QString::number(s.documentType), s.ledgerDoc);
    const QString first = QStringLiteral("(select min(%1) from %2 where %3=%4 and ComUnit_ID=? and %5=?)")
                              .arg(s.ledgerId, s.ledgerTable, s.ledgerType, QString::number(s.documentType), s.ledgerDoc);
    const QString docShould = QStringLiteral("(select %1 from %2 where %3=? and ComUnit_ID=? and %4=1)")
                                  .arg(s.docShould, s.docTable, s.docNo, s.docHead);
    b.add(QStringLiteral("update %1 set %2=0").arg(s.ledgerTable, s.ledgerOwed) + rows
              + QStringLiteral(" and (%1<>0 or %1 is null) and %2>").arg(s.ledgerOwed, s.ledgerId) + first,
          {unit, doc, unit, doc});
    b.add(QStringLiteral("update %1 set %2=").arg(s.ledgerTable, s.ledgerOwed) + docShould + rows
              + QStringLiteral(" and %1=").arg(s.ledgerId) + first
              + QStringLiteral(" and %1 is distinct from ").arg(s.ledgerOwed) + docShould,
          {doc, unit, unit, doc, unit, doc, doc, unit});

    // The mirror: what the document's rows received (paid) in all. A document without any row
    // keeps its own.
    const QString ledgerRows = QStringLiteral(" from %1 where ComUnit_ID=? and %2=?").arg(s.ledgerTable, s.ledgerDoc);
    const QString sum = QStringLiteral("(select sum(%1)").arg(s.ledgerReal) + ledgerRows + QLatin1Char(')');
    b.add(QStringLiteral("update %1 set %2=").arg(s.docTable, s.docReal) + sum
              + QStringLiteral(" where %1=? and ComUnit_ID=? and %2=1 and exists (select 1").arg(s.docNo, s.docHead)
              + ledgerRows + QStringLiteral(") and %1 is distinct from ").arg(s.docReal) + sum,
          {unit, doc, doc, unit, unit, doc, unit, doc});

    // The state of every line from the header line's amount due and mirror (0 part, 5 none,
    // 1 in full, only from 0 or 5).
    const QString head = QStringLiteral("select 1 from %1 h where h.%2=? and h.ComUnit_ID=? and h.%3=1 and ")
                             .arg(s.docTable, s.docNo, s.docHead);
    const QString real = QStringLiteral("h.") + s.docReal;
    const QString should = QStringLiteral("h.") + s.docShould;
    const QString differs = QStringLiteral("(abs(%1-%2)>0.000001 and %1<>0)").arg(real, should);
    const QString lines = QStringLiteral("update %1 set AmtMode_ID=%2 where %3=? and ComUnit_ID=?");
    const QVariantList keys{doc, unit, doc, unit};
    b.add(lines.arg(s.docTable, QStringLiteral("0"), s.docNo)
              + QStringLiteral(" and AmtMode_ID is distinct from 0 and exists (") + head + differs + QLatin1Char(')'),
          keys);
    b.add(lines.arg(s.docTable, QStringLiteral("5"), s.docNo) + QStringLiteral(" and AmtMode_ID is distinct from 5 and exists (")
              + head + QStringLiteral("%1<=0.000001 and not %2)").arg(real, differs),
          keys);
    b.add(lines.arg(s.docTable, QStringLiteral("1"), s.docNo) + QStringLiteral(" and (AmtMode_ID=0 or AmtMode_ID=5) and exists (")
              + head + QStringLiteral("%1>0.000001 and abs(%1-%2)<=0.000001)").arg(real, should),
          keys);
}

QVariant dateValue(const QString& text)
{
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    return d.isValid() ? QVariant(d) : QVariant(QDate::currentDate());
}

} // namespace

void RestoreDocuments(SaveBatch& b, Side side, const QString& unit, QStringList docs)
{
    const SettlementSide& s = SideOf(side);
    for (QString& d : docs)
        d = d.trimmed();
    docs.removeAll(QString());
    docs.removeAll(QStringLiteral("-1"));
    std::sort(docs.begin(), docs.end());
    docs.erase(std::unique(docs.begin(), docs.end()), docs.end());
    for (const QString& doc : docs)
        restoreDocument(b, s, unit, doc);
}

void AddCounterpart(SaveBatch& b, Side side, const Counterpart& c)
{
    const bool lender = side == Side::Receipt;
    // The supplier's name column holds 60 characters: a longer client name is found and stored cut.
    const QString name = lender ? c.partnerName.trimmed().left(60) : c.partnerName.trimmed();
    const QString abbr = TMVarsPinyin::PinyinCode8(name);
    const QString numbering = lender ? TDBVarNumbering::NewSupplierNoSql(false)
                                     : TDBVarNumbering::NewClientNoSql(QStringLiteral("03"), false);
    b.add(core::Statement(lender ? QStringLiteral("LedgerLender") : QStringLiteral("LedgerBorrower"), {numbering}),
          {c.unit, name, abbr, dateValue(c.inputDate), c.partnerId.trimmed(),
           QString::fromUtf8(lender ? kLenderMark : kBorrowerMark)});
}

RowLock RowLockOf(const LoadedLedgerRow& r)
{
    if (r.paymentNo > 0)
        return RowLock::Settled;
    if (r.offset > 0.000001)
        return RowLock::Consumed;
    return RowLock::Free;
}

QString RowLockMessage(Side side, RowLock lock)
{
    const SettlementSide& s = SideOf(side);
    switch (lock) {
    case RowLock::Settled:
        return QStringLiteral("当前行由") + s.caption + QStringLiteral("生成，不能删除或修改金额！");
    case RowLock::Consumed:
        return QStringLiteral("当前行的") + s.prepaymentWord + QStringLiteral("已被抵消，不能删除或修改金额！");
    case RowLock::Free:
        break;
    }
    return QString();
}

} // namespace finance
