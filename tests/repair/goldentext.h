#pragma once
// A SQL Server text against its golden file tests/repair/golden/<name>.sql, shown with a line
// break before every double blank; with REPAIR_WRITE_GOLDEN set the file is written instead.

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

inline void ExpectGoldenText(const char* name, const QString& text)
{
    QString shown = text;
    shown.replace(QStringLiteral("  "), QStringLiteral("\n "));
    const QString path = QStringLiteral(PRADOMI_SOURCE_DIR "/tests/repair/golden/") + QLatin1String(name) + ".sql";
    QFile f(path);
    if (qEnvironmentVariableIsSet("REPAIR_WRITE_GOLDEN")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(shown.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), shown.toStdString()) << name;
}
