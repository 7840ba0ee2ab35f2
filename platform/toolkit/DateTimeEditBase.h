#pragma once

#include <QDateTimeEdit>

// The date pickers' common part: a date-time edit with a drop-down calendar that can show
// a blank field while it keeps its value, and a read-only switch. Subclasses say when the
// field is blank and raise Change.
class DateTimeEditBase : public QDateTimeEdit {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
public:
    static inline const QString StandardDateFormat = QStringLiteral("yyyy-MM-dd");
    static inline const QString StandardTimeFormat = QStringLiteral("HH:mm:ss");

    bool ReadOnly() const { return isReadOnly(); }
    virtual void SetReadOnly(bool value) { setReadOnly(value); }

protected:
    explicit DateTimeEditBase(QWidget* parent);

    void SetBlank(bool blank);
    bool Blank() const { return blank; }
    // A new display format that keeps the value (Qt's own re-reads it from the old text).
    void SetFormatKeepingValue(const QString& format);
    // Sets the value without it counting as the user's change.
    void SetByCode(const QDateTime& value);
    bool SettingByCode() const { return byCode; }

    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QString textFromDateTime(const QDateTime& value) const override;
    QValidator::State validate(QString& input, int& pos) const override;

private:
    void Redisplay();

    bool blank = false;
    bool byCode = false;
    bool partFilled = false; // the last key filled a part and Qt moved on to the next
};
