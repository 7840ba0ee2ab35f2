#include "hostapp/app/HostLocale.h"
#include "tests/support/QtPrinters.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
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

// As the file dialog's 修改日期 column shows a file, once the dialog is up and has read it.
QString ShownDate(QFileDialog& dialog, const QString& file) {
    const auto* files = dialog.findChild<QFileSystemModel*>();
    if (!files)
        return QStringLiteral("<no file system model>");
    const QAbstractProxyModel* view = dialog.proxyModel(); // none: the views show the files
    QElapsedTimer guard; // the folder is read in a thread of the dialog's own
    guard.start();
    QModelIndex entry;
    do {
        QApplication::processEvents();
        entry = view ? view->mapFromSource(files->index(file)) : files->index(file);
    } while (!entry.isValid() && guard.elapsed() < 10000);
    return entry.siblingAtColumn(3).data().toString();
}

TEST(QtInChinese, TheFileDialogDatesItsEntriesInChinese) {
    ASSERT_TRUE(UseChineseLocale());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("认购.xlsx");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime when(QDate(2027, 1, 2), QTime(20, 13, 49));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
    file.close();

    for (int dialogs = 0; dialogs < 2; ++dialogs) { // every new dialog gets its view
        QFileDialog dialog(nullptr, QStringLiteral("导出到Excel文件"), dir.path());
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        EXPECT_EQ(ShownDate(dialog, path), "2027/1/2 20:13");
        const QAbstractProxyModel* view = dialog.proxyModel();
        dialog.hide();
        dialog.show();
        EXPECT_EQ(ShownDate(dialog, path), "2027/1/2 20:13");
        EXPECT_EQ(dialog.proxyModel(), view) << "shown again, it keeps its view";
    }
}

TEST(QtInChinese, QtsOwnTranslationsStillAnswerAndOtherTextsPassThrough) {
    ASSERT_TRUE(UseChineseLocale());
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "查找范围：");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Files of type:"), "文件类型：");
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder?"), "Folder?");
    EXPECT_EQ(QCoreApplication::translate("QOtherContext", "Folder"), "Folder");
}

} // namespace
