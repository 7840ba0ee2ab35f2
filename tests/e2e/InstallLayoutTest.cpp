#include "hostapp/app/InstallLayout.h"
#include "platform/hostlib/LibLoader.h"
#include "tests/support/QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Folders laid out as a build tree or as an installed prefix, with empty stand-in files.
class InstallLayout : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    QString Touch(const QString& relative) {
        const QString path = root.filePath(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return path;
    }

    QString Module(const QString& folder) {
        return folder + "/" + PlatformLibraryName("RIviru.dll");
    }

    QTemporaryDir root;
    QString config = "/home/someone/.config/RIviru/tahost";
};

TEST_F(InstallLayout, BuildFolderKeepsEverythingBesideTahost) {
    const QString tahost = Touch("build/bin/tahost");
    Touch(Module("build/bin"));
    EXPECT_EQ(ModuleFolder(root.filePath("build/bin")), root.filePath("build/bin"));
    EXPECT_EQ(ModuleSettingsPath(tahost, config), tahost);
}

TEST_F(InstallLayout, InstalledPrefixUsesItsLibraryFolderAndTheUsersSettings) {
    const QString tahost = Touch("usr/bin/tahost");
    Touch(Module("usr/lib/riviru"));
    EXPECT_EQ(ModuleFolder(root.filePath("usr/bin")), root.filePath("usr/lib/riviru"));
    EXPECT_EQ(ModuleSettingsPath(tahost, config), config + "/tahost");
}

TEST_F(InstallLayout, ReadOnlyFolderTakesTheUsersSettings) {
    if (geteuid() == 0)
        GTEST_SKIP() << "every folder is writable for root";
    const QString tahost = Touch("portable/tahost");
    Touch(Module("portable"));
    ASSERT_TRUE(
        QFile::setPermissions(root.filePath("portable"), QFile::ReadOwner | QFile::ExeOwner));
    EXPECT_EQ(ModuleSettingsPath(tahost, config), config + "/tahost");
    QFile::setPermissions(root.filePath("portable"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
