/*
 * Checks the translation of a library name into the platform's file name, and the lookup of
 * functions by library and function name. GetLibProcAddress searches the install folder of the
 * current ScriptedHost, which the fixture points at the test program's own folder, so qnCommon has
 * to be there. Every refusal or failure must come back as a null pointer.
 */
#include "platform/hostlib/LibLoader.h"

#include "tests/support/ScriptedHost.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct NameCase {
    QString library;
    QString platformName;
};

class LibraryName : public ::testing::TestWithParam<NameCase> {};

TEST_P(LibraryName, NamesThePlatformsFile) {
    EXPECT_EQ(PlatformLibraryName(GetParam().library), GetParam().platformName);
}

#if defined(Q_OS_WIN)
// Windows names stay as they are, including the case of the extension.
INSTANTIATE_TEST_SUITE_P(Table, LibraryName,
                         ::testing::Values(NameCase{"qnCommon.dll", "qnCommon.dll"},
                                           NameCase{"qnLib.DLL", "qnLib.DLL"}));
#elif !defined(Q_OS_MACOS)
// The extension is dropped in either case and the name wrapped, so "qnLib.DLL" becomes
// "libqnLib.so"; a name already in that form is not wrapped again.
INSTANTIATE_TEST_SUITE_P(Table, LibraryName,
                         ::testing::Values(NameCase{"qnCommon.dll", "libqnCommon.so"},
                                           NameCase{"qnLib.DLL", "libqnLib.so"},
                                           NameCase{"libqnfaLib.so", "libqnfaLib.so"}));
#endif

class LibLoaderTest : public ::testing::Test {
protected:
    LibLoaderTest() { host.installFolder = QCoreApplication::applicationDirPath(); }
    ScriptedHost host;
};

TEST_F(LibLoaderTest, FindsAFunctionOfAnInstalledLibrary) {
    EXPECT_NE(GetLibProcAddress("qnCommon.dll", "FillDictionaryToItems"), nullptr);
    EXPECT_NE(GetLibProcAddress("qnCommon.dll", "GetDatabaseDate"), nullptr);
}

// An empty and a null function name must be answered like an unknown one, even though the library
// itself is found.
TEST_F(LibLoaderTest, MissingFunctionIsNull) {
    EXPECT_EQ(GetLibProcAddress("qnCommon.dll", "NoSuchFunction"), nullptr);
    EXPECT_EQ(GetLibProcAddress("qnCommon.dll", ""), nullptr);
    EXPECT_EQ(GetLibProcAddress("qnCommon.dll", nullptr), nullptr);
}

TEST_F(LibLoaderTest, MissingLibraryIsNull) {
    EXPECT_EQ(GetLibProcAddress("qnMissing.dll", "FillDictionaryToItems"), nullptr);
}

TEST_F(LibLoaderTest, LibraryOutsideTheInstallFolderIsNotFound) {
    // The newer host takes over from the fixture's. Earlier tests may have loaded qnCommon into
    // this process, and that copy must not be found either.
    ScriptedHost elsewhere; // its install folder is an empty temporary folder
    EXPECT_EQ(GetLibProcAddress("qnCommon.dll", "FillDictionaryToItems"), nullptr);
}

TEST_F(LibLoaderTest, FileThatIsNoLibraryIsNull) {
    ScriptedHost elsewhere;
    // This is the file name that "qnFake.dll" turns into where libraries are named lib*.so, so
    // there the loader meets a real file with unusable content.
    QFile fake(elsewhere.TempPath("libqnFake.so"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a library");
    fake.close();
    EXPECT_EQ(GetLibProcAddress("qnFake.dll", "FillDictionaryToItems"), nullptr);
}

TEST_F(LibLoaderTest, NamesWithAPathAreRefused) {
    const QString bin = QCoreApplication::applicationDirPath();
    // Last part of the program folder. For a folder ending in "/bin" the first name below is
    // "../bin/libqnCommon.so", which leads back to the installed file, so null comes from refusing
    // the path and not from a missing library.
    const QString folder = bin.section('/', -1);
    for (const QString& name :
         {QString("../" + folder + "/libqnCommon.so"), QString("./libqnCommon.so"),
          bin + "/libqnCommon.so", QString("..\\" + folder + "\\libqnCommon.so"), QString(".."),
          QString("")})
        EXPECT_EQ(GetLibProcAddress(name, "FillDictionaryToItems"), nullptr) << name.toStdString();
}

// A relative folder would make the result depend on the working directory, so "." and an empty
// folder give null.
TEST_F(LibLoaderTest, RelativeInstallFolderIsRefused) {
    host.installFolder = ".";
    EXPECT_EQ(GetLibProcAddress("qnCommon.dll", "FillDictionaryToItems"), nullptr);
    host.installFolder = "";
    EXPECT_EQ(GetLibProcAddress("qnCommon.dll", "FillDictionaryToItems"), nullptr);
}

} // namespace
