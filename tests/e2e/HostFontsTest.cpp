#include "hostapp/app/HostLocale.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QGlyphRun>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

namespace {

// The face Qt draws 户 in with that font: the family's own, or the fallback it chose.
QString HanFace(const QFont& font) {
    QTextLayout layout(QStringLiteral("户"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return runs.isEmpty() ? QString() : runs.first().rawFont().familyName();
}

QString ShippedAlias() {
    return LoadFontAlias(FontAliasCandidates(QCoreApplication::applicationDirPath()));
}

// Each case runs in a process of its own (as tahost does, before any text is laid out).
TEST(HostFonts, HanTextTakesTheSimplifiedChineseFacesInEveryFamily) {
    ASSERT_FALSE(ShippedAlias().isEmpty()) << "the build puts the alias in bin/fonts";
    const struct {
        const char* what;
        QFont font;
        const char* face;
    } cases[] = {
        // Menus, tree, message boxes and Qt's own dialogs.
        {"the host widgets' font", QApplication::font(), "Noto Sans CJK SC"},
        {"sans-serif", QFont(QStringLiteral("sans-serif")), "Noto Sans CJK SC"},
        // The forms, the grid and the printout.
        {"宋体", QFont(QStringLiteral("宋体")), "Noto Serif CJK SC"},
        {"SimSun", QFont(QStringLiteral("SimSun")), "Noto Serif CJK SC"},
        {"NSimSun", QFont(QStringLiteral("NSimSun")), "Noto Serif CJK SC"},
        {"serif", QFont(QStringLiteral("serif")), "Noto Serif CJK SC"},
        {"monospace", QFont(QStringLiteral("monospace")), "Noto Sans Mono CJK SC"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HanFace(c.font), QString(c.face)) << c.what;
}

TEST(HostFonts, NoAliasOrABadOneLeavesTheSystemsConfiguration) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString bad = dir.filePath("bad.conf");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<fontconfig><alias>"); // cut short
    file.close();
    FcInit();
    FcConfig* before = FcConfigGetCurrent();

    EXPECT_EQ(LoadFontAlias({dir.filePath("missing.conf")}), QString());
    EXPECT_EQ(LoadFontAlias({bad}), QString());
    EXPECT_EQ(FcConfigGetCurrent(), before);
    EXPECT_FALSE(HanFace(QFont(QStringLiteral("sans-serif"))).isEmpty()) << "Han text still drawn";
}

TEST(HostFonts, TheFirstExistingCandidateIsTaken) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString shipped = FontAliasCandidates(QCoreApplication::applicationDirPath()).first();
    EXPECT_EQ(LoadFontAlias({dir.filePath("missing.conf"), shipped}), shipped);
    EXPECT_EQ(HanFace(QFont(QStringLiteral("宋体"))), QString("Noto Serif CJK SC"));
}

} // namespace
