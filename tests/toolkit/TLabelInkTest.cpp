#include "platform/toolkit/TLabel.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <QRect>

#include <vector>

namespace {

// The dark pixels of a picture drawn black on white, and the box around them.
struct Ink {
    QImage dark; // one bit a pixel, as a mask
    long count = 0;
    QRect box;
};

Ink InkOf(const QImage& image) {
    Ink ink;
    ink.dark = QImage(image.size(), QImage::Format_Mono);
    ink.dark.fill(0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                ink.dark.setPixel(x, y, 1);
                ++ink.count;
                ink.box |= QRect(x, y, 1, 1);
            }
    return ink;
}

// Pixels dark in both; the pictures share their top left corner.
long Shared(const Ink& a, const Ink& b) {
    const QRect both = a.box & b.box;
    long shared = 0;
    for (int y = both.top(); y <= both.bottom(); ++y)
        for (int x = both.left(); x <= both.right(); ++x)
            shared += a.dark.pixelIndex(x, y) && b.dark.pixelIndex(x, y) ? 1 : 0;
    return shared;
}

QImage WhiteCanvas(QSize logical, qreal scale) {
    QImage image(logical * scale, QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::white);
    return image;
}

// The label at its own size (all its parent lets it paint), as a screen of that scale shows it.
Ink Shown(const QString& text, const QFont& font, qreal scale) {
    TLabel label(text);
    label.setFont(font);
    label.adjustSize();
    QImage image = WhiteCanvas(label.size(), scale);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return InkOf(image);
}

// One line as plain text in a box with room all round: the ink it must show.
Ink Alone(const QString& line, const QFont& font, qreal scale) {
    const QFontMetrics metrics(font);
    const QSize room(metrics.horizontalAdvance(line) + 40, 3 * metrics.height());
    QImage image = WhiteCanvas(room, scale);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(20, metrics.height()), room), Qt::AlignLeft | Qt::AlignTop, line);
    painter.end();
    return InkOf(image);
}

// The labels as the dialogs place them, on screens of 96 ppi and of twice that. Each line must
// come out whole (as much ink, as wide and as tall as alone) and on no pixel of another line.
TEST(TLabelInk, EveryLineOfATwoLineLabelIsWholeAtOneAndTwoTimesScale) {
    const char* faces[] = {"Noto Serif CJK SC", "Noto Sans CJK SC", "Noto Sans CJK JP"};
    const char* texts[] = {"返还本金\n并收益分配", "pos机划款\n手续费", "募集户\n认购期利息"};
    for (const char* face : faces) {
        QFont font{QString::fromUtf8(face)};
        font.setPixelSize(12);
        for (const qreal scale : {1.0, 2.0}) {
            for (const char* text : texts) {
                const QStringList lines = QString::fromUtf8(text).split(u'\n');
                const Ink label = Shown(lines.join(u'\n'), font, scale);
                std::vector<Ink> parts;
                for (int i = 0; i < lines.size(); ++i) {
                    SCOPED_TRACE(QStringLiteral("%1 at %2×, line %3 of %4")
                                     .arg(QString::fromUtf8(face))
                                     .arg(scale)
                                     .arg(lines[i], QString::fromUtf8(text))
                                     .toStdString());
                    QStringList only(lines.size(), QString());
                    only[i] = lines[i]; // the others blank, so the line keeps its place
                    parts.push_back(Shown(only.join(u'\n'), font, scale));
                    const Ink& part = parts.back();
                    const Ink whole = Alone(lines[i], font, scale);
                    ASSERT_GT(whole.count, 0);
                    EXPECT_EQ(part.box.size(), whole.box.size()) << "cut";
                    EXPECT_NEAR(double(part.count), double(whole.count), 0.005 * whole.count);
                    for (size_t j = 0; j + 1 < parts.size(); ++j)
                        EXPECT_EQ(Shared(parts[j], part), 0) << "runs into line " << j;
                }
                EXPECT_EQ(label.count, [&] {
                    long sum = 0;
                    for (const Ink& part : parts)
                        sum += part.count;
                    return sum;
                }());
            }
        }
    }
}

} // namespace
