/*
 * Turns passwords into self-describing hash texts and checks typed ones against them or against
 * older plain values. A login check reads the stored value, lets verify decide, and on a plain
 * match stores the hash and then has the old bytes cleared from an embedded database.
 * hashPlainPasswords does the same rewriting for the whole table but leaves the call of
 * forgetPlainText to its caller. The database work runs over the shared MVars connection.
 */
#include "core/password.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>

#include "core/dbrebuild.h"
#include "core/globals.h"
#include "core/setup.h"
#include "core/tmvars.h"

namespace password {

namespace {

// These values shape new hashes only. verify takes the iteration count, the salt and the hash
// length from the stored text, so changing them here leaves existing hashes usable.
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
const QLatin1String kScheme("pbkdf2");

QByteArray derive(const QString& plain, const QByteArray& salt, int iterations, int length)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt,
                                              iterations, quint64(length));
}

// Comparison whose time does not depend on where the first difference is.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // verify derives exactly as many bytes as the stored hash holds, so the lengths agree for its
    // calls.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool parse(const QString& stored, Parsed& out)
{
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    out.iterations = parts[1].toInt(&ok);
    // The count comes from the table, and the upper bound limits how long one check can run. A
    // text refused here is treated by verify as a plain value.
    if (!ok || out.iterations < 1 || out.iterations > 10000000)
        return false;
    const auto decode = [](const QString& s, QByteArray& bytes) {
        // Without the abort option Qt would skip characters that are not base64 and still return
        // bytes.
        auto r = QByteArray::fromBase64Encoding(s.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!r || r.decoded.isEmpty())
            return false;
        bytes = r.decoded;
        return true;
    };
    return decode(parts[2], out.salt) && decode(parts[3], out.hash);
}

} // namespace

QString hash(const QString& plain)
{
    if (plain.isEmpty())
        return QString();
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // fillRange writes 32-bit words, 16 / 4 = 4 of them, so kSaltBytes must stay a multiple of 4
    // or the tail would remain uninitialised.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    const QByteArray h = derive(plain, salt, kIterations, kHashBytes);
    return kScheme + QLatin1Char('$') + QString::number(kIterations) + QLatin1Char('$')
           + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$') + QString::fromLatin1(h.toBase64());
}

bool isHashed(const QString& stored)
{
    Parsed p;
    return parse(stored, p);
}

bool verify(const QString& typed, const QString& stored, bool* needsRehash)
{
    if (needsRehash)
        *needsRehash = false;
    Parsed p;
    if (parse(stored, p))
        return sameBytes(derive(typed, p.salt, p.iterations, int(p.hash.size())), p.hash);
    // An older plain value, compared as the program always compared it: stored value trimmed,
    // letter case significant.
    const QString plain = stored.trimmed();
    if (plain != typed)
        return false;
    // An empty stored value matches an empty typed one but needs no rewrite, because hash("") is
    // empty again.
    if (needsRehash)
        *needsRehash = !plain.isEmpty();
    return true;
}

bool checkOperatorPassword(const QString& operatorId, const QString& typed)
{
    QSqlQuery q(MVars->Connection());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select Pwd from sOperator where Operator_ID=?")))
        return false;
    q.addBindValue(operatorId);
    if (!q.exec() || !q.next())
        return false;
    const QString stored = q.value(0).toString();
    // Ends the read before the update below touches the same row.
    q.finish();
    bool rehash = false;
    if (!verify(typed, stored, &rehash))
        return false;
    // The login result does not depend on the rewrite: if the write fails, the plain value is
    // still stored and the next login tries again.
    if (rehash && storeOperatorPassword(operatorId, typed))
        forgetPlainText();
    return true;
}

bool storeOperatorPassword(const QString& operatorId, const QString& plain)
{
    return MVars->ExecSql(QStringLiteral("update sOperator set Pwd=? where Operator_ID=?"),
                          {hash(plain), operatorId});
}

bool forgetPlainText()
{
    // True here means that no rebuild was due.
    if (!Setup.isFirebird() || !TMVars::IsEmbeddedServerName(Setup.ServerName))
        return true;
    return dbrebuild::RebuildEmbedded();
}

bool hashPlainPasswords(int* rewritten)
{
    if (rewritten)
        *rewritten = 0;
    // The rows are collected first and written after the query has ended, so no update runs while
    // the select is still open.
    QList<QPair<QString, QString>> plain;  // operator, password as a login compares it
    {
        QSqlQuery q(MVars->Connection());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("select Operator_ID, Pwd from sOperator")))
            return false;
        while (q.next()) {
            const QString stored = q.value(1).toString();
            // Hashing the trimmed text keeps logins working: a stored " ab " was matched by typing
            // "ab", and its hash must be too.
            if (!isHashed(stored) && !stored.trimmed().isEmpty())
                plain.append({q.value(0).toString(), stored.trimmed()});
        }
        q.finish();
    }
    for (const auto& [id, pwd] : plain) {
        // Stops at the first failed write; rewritten then holds the number of rows done before it.
        if (!storeOperatorPassword(id, pwd))
            return false;
        if (rewritten)
            ++*rewritten;
    }
    return true;
}

} // namespace password
