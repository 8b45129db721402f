/*
 * Derives a PBKDF2-SHA256 key from the password and a fresh random salt, so the same password
 * gives a different text on each call, and an empty password gives an empty text.
 */
#include "support/quickpassword.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

QString quickPasswordHash(const QString& plain)
{
    if (plain.isEmpty())
        return {};
    constexpr int kIterations = 1000;
    QByteArray salt(16, Qt::Uninitialized);
    // Four 32-bit values fill exactly the 16 salt bytes; the two sizes must change together.
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(salt.data()), 4);
    const QByteArray hash =
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, plain.toUtf8(), salt, kIterations, 32);
    return QStringLiteral("pbkdf2$%1$%2$%3")
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}
