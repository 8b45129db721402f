/*
 * Fills a test database with lots and saves sales-out documents against them through the stored
 * procedure P_AOUTMEMO_I. The procedures have to be installed and the lots filled before a save
 * can draw on them. A document is built either as literal SQL text (documentBatch) or as a batch
 * with bound values (documentSave). Both forms pass the same constants in the same places, so a
 * change to one call has to be made in the other. The outcome of a run travels as a Tally, which
 * can be written to one line of text and read back.
 */
#include "support/salesouts.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlQuery>

#include "core/coderesult.h"
#include "core/dbtransaction.h"
#include "core/procinstall.h"
#include "core/schema/installlist.h"
#include "core/tmvars_sql.h"
#include "support/scriptedmessages.h"

namespace salesouts {

bool installProcs() { return installProcs({QStringLiteral("P_aAuditor_I"), QStringLiteral("P_AOUTMEMO_I")}); }

bool installProcs(const QStringList& names)
{
    for (const QString& name : names) {
        // A procedure that is already there is left as it is, so a changed text does not replace
        // it.
        if (installlist::fbObjectExists(QStringLiteral("PROCEDURE"), name))
            continue;
        const QString text = procinstall::procedureText(schema::Dialect::Firebird, name);
        // The first name with no text or a failing script ends the run, and later names are not
        // tried.
        if (text.isEmpty() || !TMVarsSql::ExecScript(text))
            return false;
    }
    return true;
}

QString goodsCode(int goods) { return QStringLiteral("G%1").arg(goods, 5, 10, QLatin1Char('0')); }

bool fillLots(int goods, int lotsPerGoods, double inNum)
{
    QSqlDatabase db = TMVarsSql::Connection();
    // All lots go in under one transaction, and the early returns leave before its commit.
    DbTransaction tx(db);
    QSqlQuery q(db);
    if (!q.prepare(QStringLiteral(
            "insert into aAuditor (ComUnit_ID, List_No, InWare_No, aOrder_ID, In_Date, Material_ID, In_Num, "
            "Out_Num, Back_Num, Unit_Price, StorePos_ID, Batch_No, iBillType_ID, Audit_State, Out_Date, "
            "Should_Amt, Real_Amt) values ('01', ?, ?, ?, ?, ?, ?, 0, 0, 3.5, 1, ?, 1, 'V', "
            "'1900-01-01', 0, 0)")))
        return false;
    int listNo = 0;
    for (int lot = 0; lot < lotsPerGoods; ++lot) {
        for (int g = 0; g < goods; ++g) {
            // The number runs on across lots: with 3 goods, the first item of the second lot gets
            // List_No 4 and InWare_No RK0001.
            ++listNo;
            q.addBindValue(listNo);
            q.addBindValue(QStringLiteral("RK%1").arg(lot, 4, 10, QLatin1Char('0')));
            q.addBindValue(g + 1);
            q.addBindValue(QDate(2008, 1, 1).addDays(lot).toString(Qt::ISODate));
            q.addBindValue(goodsCode(g));
            q.addBindValue(inNum);
            q.addBindValue(QStringLiteral("B%1").arg(lot));
            if (!q.exec())
                return false;
        }
    }
    q.finish();
    return tx.commit();
}

QString lineCall(const QString& no, const QString& goods, double qty, const QString& inputMan)
{
    // The document number goes in without added quotes, because it may be the variable :RltNo,
    // which each call fills for the next.
    return QStringLiteral("select CUR_NO from P_AOUTMEMO_I('F','01','%1','',%2,%3,'2008-03-10',12.5,'01','',"
                          "15,1,'%4','李四','C1',1,'2008-03-10',0,'','',0,'','1900-01-01',0,0) into RltNo;\n")
        .arg(goods, no)
        .arg(qty)
        .arg(inputMan);
}

QString documentBatch(const QStringList& goods, const QList<double>& qtys, const QString& inputMan)
{
    QString all;
    // A missing quantity counts as 1: two goods with quantities {2} give 2 for the first line and
    // 1 for the second.
    for (int l = 0; l < goods.size(); ++l)
        all += lineCall(l == 0 ? quoted(QString()) : QStringLiteral(":RltNo"), goods[l], qtys.value(l, 1), inputMan);
    return all;
}

SaveBatch documentSave(const QStringList& goods, const QList<double>& qtys, const QString& inputMan)
{
    static const QString call = QStringLiteral(
        "select CUR_NO from P_AOUTMEMO_I('F','01',?,'',?,?,'2008-03-10',12.5,'01','',"
        "15,1,?,'李四','C1',1,'2008-03-10',0,'','',0,'','1900-01-01',0,0)");
    SaveBatch b;
    for (int l = 0; l < goods.size(); ++l) {
        // SaveBatch::number() stands where the text form has :RltNo, so the first call must be the
        // one added with addNumber.
        const QVariantList values{goods[l], l == 0 ? QVariant(QString("")) : SaveBatch::number(), qtys.value(l, 1), inputMan};
        if (l == 0)
            b.addNumber(call, values);
        else
            b.add(call, values);
    }
    return b;
}

QString quoted(const QString& no) { return QLatin1Char('\'') + no + QLatin1Char('\''); }

QString Tally::toText() const
{
    // The message is filled in last, so that a %1 inside it is not taken for a placeholder, and
    // its line breaks become spaces to keep the text on one line.
    return QStringLiteral("saved %1 rejected %2 seconds %3 from %4 to %5 message %6")
        .arg(saved).arg(rejected).arg(seconds, 0, 'f', 3).arg(startedMs).arg(endedMs).arg(QString(lastMessage).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

Tally Tally::fromText(const QString& text)
{
    const QStringList w = text.split(QLatin1Char(' '));
    Tally t;
    // The labels and numbers take words 0 to 10, and the message is whatever follows. Text of
    // another shape gives a tally of zeros.
    if (w.size() < 11 || w[0] != QLatin1String("saved"))
        return t;
    t.saved = w[1].toInt();
    t.rejected = w[3].toInt();
    t.seconds = w[5].toDouble();
    t.startedMs = w[7].toLongLong();
    t.endedMs = w[9].toLongLong();
    t.lastMessage = w.mid(11).join(QLatin1Char(' '));
    return t;
}

Tally saveDocuments(int docs, int lines, int goods, const QString& inputMan, quint32 seed)
{
    // The same seed and arguments draw the same goods and quantities again.
    QRandomGenerator rnd(seed);
    return countSaves(docs, [&](int, QString&) {
        QStringList codes;
        QList<double> qtys;
        for (int l = 0; l < lines; ++l) {
            codes << goodsCode(int(rnd.bounded(goods)));
            qtys << 1 + rnd.bounded(3);
        }
        // A save counts only if the executor succeeded and also left a new document number in
        // CodeResult.
        return TMVarsSql::ExecSqlGetNo(documentBatch(codes, qtys, inputMan)) && !CodeResult.crNewNo.isEmpty();
    });
}

}  // namespace salesouts
