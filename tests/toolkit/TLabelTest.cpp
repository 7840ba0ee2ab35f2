/*
 * Checks the layout and text handling of TLabel: tighter line spacing for two-line captions, an
 * unchanged size for one-line ones, and text kept as plain text.
 */
#include "platform/toolkit/TLabel.h"

#include <QFont>

#include <gtest/gtest.h>

namespace {

QFont DialogFont() {
    QFont font(QStringLiteral("宋体"));
    font.setPixelSize(12);
    return font;
}

} // namespace

TEST(TLabel, TwoLinesFitTheThirtyTwoPixelRowsOfTheDialogs) {
    TLabel label(QStringLiteral("pos机划款\n手续费"));
    label.setFont(DialogFont());
    label.adjustSize();
    EXPECT_EQ(label.LineStep(), 13);
    // Placed 4 pixels below its input, it must end before the next row's input at +32.
    EXPECT_LE(4 + label.height(), 32 + 4);
    // The baseline of the second line, one step plus the ascent, must also stay within 32 pixels.
    EXPECT_LT(label.LineStep() + QFontMetrics(label.font()).ascent(), 32);
}

TEST(TLabel, OneLineKeepsTheLabelsOwnSize) {
    TLabel plain(QStringLiteral("申购数量*"));
    QLabel reference(QStringLiteral("申购数量*"));
    plain.setFont(DialogFont());
    // Both labels need the same font, since the size hint is computed from it.
    reference.setFont(DialogFont());
    EXPECT_EQ(plain.sizeHint(), reference.sizeHint());
}

TEST(TLabel, TextIsReadAsWritten) {
    TLabel label(QStringLiteral("募集户\n认购期利息"));
    EXPECT_EQ(label.text(), QStringLiteral("募集户\n认购期利息"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText) << "a label text never turns into markup";
}
