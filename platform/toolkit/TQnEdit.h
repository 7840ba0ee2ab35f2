#pragma once

#include <QLineEdit>

#include <functional>

// A one-line text edit. MaxLength 0 means no limit. A key filter sees each typed character
// (backspace as "\b") before the edit does: clearing it swallows the key, changing it types
// the other character instead.
class TQnEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText NOTIFY Change)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
public:
    using KeyFilter = std::function<void(QChar& key)>;

    explicit TQnEdit(QWidget* parent = nullptr);

    QString Text() const { return text(); }
    void SetText(const QString& value) { setText(value); }
    int MaxLength() const { return limit; }
    void SetMaxLength(int value);
    void SetOnKeyPress(KeyFilter filter) { onKeyPress = std::move(filter); }

signals:
    void Change();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    int limit = 0;
    KeyFilter onKeyPress;
};
