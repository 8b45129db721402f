// The Debian package made by tools/make-deb.sh from the built tree: its payload, its Depends, and no
// maintainer scripts.

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "installer/editions.h"
#include "installer_fixture.h"

namespace PRADOMI_TEST_FILE {

using namespace installer_test;

// The runtime list of tools/install-deps.sh.
QStringList runtimePackages()
{
    // The script is read as text and not run. The pattern takes everything up to the first closing
    // bracket, across line breaks, so a bracket or a comment inside the list would change the
    // result. An unreadable script gives an empty list.
    const QString script = readText(QStringLiteral(PRADOMI_SOURCE_DIR "/tools/install-deps.sh"));
    const auto m = QRegularExpression(QStringLiteral("RUNTIME_PKGS=\\(([^)]*)\\)")).match(script);
    return m.captured(1).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

TEST(Package, DebianPackageHoldsThePayloadAndDepends)
{
    // A fresh folder, so the single package found below can only come from this run.
    QTemporaryDir out;
    QString made;
    ASSERT_EQ(runTool(QStringLiteral("bash"), {QStringLiteral(PRADOMI_SOURCE_DIR "/tools/make-deb.sh")}, &made,
                      {QStringLiteral("BUILD_DIR=" PRADOMI_BINARY_DIR), QStringLiteral("SKIP_BUILD=1"),
                       QStringLiteral("OUT_DIR=") + out.path()}),
              0)
        << made.toStdString();
    const QStringList debs = QDir(out.path()).entryList({QStringLiteral("*.deb")});
    ASSERT_EQ(debs.size(), 1) << made.toStdString();
    const QString deb = out.path() + QLatin1Char('/') + debs.first();

    QString depends;
    ASSERT_EQ(runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--field"), deb, QStringLiteral("Depends")}, &depends), 0);
    // Names, order and separator must all agree with the script's list: a and b become "a, b".
    EXPECT_EQ(depends.trimmed(), runtimePackages().join(QStringLiteral(", ")));
    // Keeps the comparison above from passing with both sides empty.
    EXPECT_TRUE(depends.contains(QStringLiteral("libfbclient2")));

    QString contents;
    ASSERT_EQ(runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--contents"), deb}, &contents), 0);
    // "mode owner size date time path[ -> target]" per line: path and target kept.
    QStringList entries;
    for (const QString& line : contents.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        // A plain entry has six fields, a link eight. Joining from the sixth on turns a link's
        // line into "./usr/lib/pradomi/Setup_pradomi -> installer".
        if (f.size() >= 6) {
            EXPECT_EQ(f.at(1), QStringLiteral("root/root")) << line.toStdString();
            entries << f.mid(5).join(QLatin1Char(' '));
        }
    }
    const QString lib = QStringLiteral("./usr/lib/pradomi/");
    // The list is searched for whole entries, so a link would not match here: it would carry its
    // target as well. Both programs must therefore be packed as themselves.
    EXPECT_TRUE(entries.contains(lib + QStringLiteral("pradomi")));
    EXPECT_TRUE(entries.contains(lib + QStringLiteral("installer")));
    // The codes come from the installer's own list, so an edition added there must also appear in
    // the package. Link targets are relative, each resolved from the folder that holds the link.
    for (const QString& code : installer::EditionCodes()) {
        SCOPED_TRACE(code.toStdString());
        EXPECT_TRUE(entries.contains(lib + QStringLiteral("Setup_") + code + QStringLiteral(" -> installer")));
        EXPECT_TRUE(entries.contains(lib + QStringLiteral("FB_") + code + QLatin1Char('/') + code + QStringLiteral(" -> ../pradomi")));
        EXPECT_TRUE(entries.contains(lib + QStringLiteral("FB_") + code + QStringLiteral("/APara.ini")));
        EXPECT_TRUE(entries.contains(lib + QStringLiteral("FB_") + code + QLatin1Char('/') + code + QStringLiteral(".ini")));
        // The closing slash marks a folder entry, so Data must be packed even when it has nothing
        // in it.
        EXPECT_TRUE(entries.contains(lib + QStringLiteral("FB_") + code + QStringLiteral("/Data/")));
        EXPECT_TRUE(entries.contains(QStringLiteral("./usr/share/applications/pradomi-setup-") + code + QStringLiteral(".desktop")));
    }
    // No database: the program makes it at its first start.
    EXPECT_TRUE(entries.filter(QStringLiteral(".fdb")).isEmpty());

    // The control part holds no maintainer scripts.
    QTemporaryDir control;
    // Unpacks the control files only; nothing gets installed.
    ASSERT_EQ(runTool(QStringLiteral("dpkg-deb"), {QStringLiteral("--control"), deb, control.path()}), 0);
    for (const char* script : {"preinst", "postinst", "prerm", "postrm", "config"})
        EXPECT_FALSE(QFileInfo::exists(control.path() + QLatin1Char('/') + QLatin1String(script))) << script;
}

}  // namespace PRADOMI_TEST_FILE
