#pragma once

#include <QLabel>

// A label that sets its lines as the dialogs were designed: one font size apart. Qt's own
// leading follows the font's line spacing, which for the CJK fallback fonts is half again as
// tall, so a two-line label would run into the row below it.
class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(const QString& text, QWidget* parent = nullptr);

    int LineStep() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList Lines() const;
};
