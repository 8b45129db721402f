#pragma once
// SQL Server texts against their golden files in tests/sales/golden; statements one per line in
// the file for reading. A text that changes on purpose is written anew with SALES_WRITE_GOLDEN=1
// and reviewed.

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline QString salesGoldenPath(const QString& name)
{
    return QStringLiteral(PRADOMI_SOURCE_DIR "/tests/sales/golden/") + name + QStringLiteral(".sql");
}

inline void expectSalesGolden(const QString& name, const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("  "), QStringLiteral("\n "));
    const QString path = salesGoldenPath(name);
    if (qEnvironmentVariableIsSet("SALES_WRITE_GOLDEN")) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(shown.toUtf8());
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()), shown) << name.toStdString();
}
