#include "hostapp/app/HostLocale.h"
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each case runs in a process of its own: the translators stay installed once there.
TEST(QtInChinese, TheFileDialogNamesAFolderInChinese) {
    ASSERT_TRUE(UseChineseLocale()) << "Qt's zh_CN translations (qt6-translations-l10n)";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("账套"));
    // What the dialog's type column shows (files get their kind from the MIME database).
    EXPECT_EQ(QFileIconProvider().type(QFileInfo(dir.filePath("账套"))), "文件夹");
}

TEST(QtInChinese, TheKindsQtLeavesUntranslatedReadChinese) {
    ASSERT_TRUE(UseChineseLocale());
    const struct {
        const char* source;
        const char* disambiguation;
        const char* chinese;
    } cases[] = {
        {"Folder", "All other platforms", "文件夹"},
        {"File", "All other platforms", "文件"},
        {"%1 File", "%1 is a file name suffix, for example txt", "%1 文件"},
        {"Drive", nullptr, "驱动器"},
        {"Shortcut", "All other platforms", "快捷方式"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            QCoreApplication::translate("QAbstractFileIconProvider", c.source, c.disambiguation),
            QString::fromUtf8(c.chinese))
            << c.source;
}

TEST(QtInChinese, QtsOwnTranslationsStillAnswerAndOtherTextsPassThrough) {
    ASSERT_TRUE(UseChineseLocale());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "查找范围：");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Files of type:"), "文件类型：");
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder?"), "Folder?");
    EXPECT_EQ(QCoreApplication::translate("QOtherContext", "Folder"), "Folder");
}

} // namespace
