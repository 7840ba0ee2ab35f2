/*
 * Lays out and paints multi-line text itself with a tighter line distance; a single line is left
 * to QLabel. sizeHint and paintEvent share LineStep and must agree on it, or the last line would
 * be cut off.
 */
#include "platform/toolkit/TLabel.h"

#include <QPainter>

#include <algorithm>

TLabel::TLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

QStringList TLabel::Lines() const {
    return text().split(QLatin1Char('\n'));
}

int TLabel::LineStep() const {
    // pixelSize() is -1 for a font sized in points, which is then converted: 9 points at 96 dpi
    // are 12 pixels, so the step is 13.
    const int size = font().pixelSize() > 0 ? font().pixelSize()
                                            : qRound(font().pointSizeF() * logicalDpiY() / 72.0);
    return size + 1;
}

QSize TLabel::sizeHint() const {
    const QStringList lines = Lines();
    if (lines.size() < 2)
        return QLabel::sizeHint();
    const QFontMetrics metrics(font());
    int width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    // Two lines with a step of 13 and a font height of 15 need 13 + 15 = 28 pixels.
    return QSize(width, LineStep() * (int(lines.size()) - 1) + metrics.height());
}

QSize TLabel::minimumSizeHint() const {
    return sizeHint();
}

void TLabel::paintEvent(QPaintEvent* event) {
    const QStringList lines = Lines();
    if (lines.size() < 2) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const int lineHeight = QFontMetrics(font()).height();
    for (int i = 0; i < lines.size(); ++i)
        painter.drawText(QRect(0, i * LineStep(), width(), lineHeight),
                         int(alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop, lines[i]);
}
