#pragma once

#include <QLineEdit>

// A numeric edit. Out of focus it shows its value through the display format; in focus it
// shows the plain number, or with FormatOnEditing keeps the thousands separators while the
// user types. Typing accepts digits, one decimal point with at most DecimalPlaces digits
// after it, and a minus sign unless the range is non-negative; a key that would take the
// value above the maximum is refused. The minimum is applied when editing ends, and only
// when the user typed.
//
// The range follows the currency edit's rules: MinValue and MaxValue both 0 set no range;
// MaxValue 0 with a MinValue sets only a lower bound, MinValue 0 with a MaxValue only an
// upper one. The range limits what the user types, never a value set by code: a stored
// amount outside it is shown and given back as it is (the display rounds it).
// Focus by Tab or by code selects the text, so typing replaces it; so does a click that
// enters an edit holding 0 (its "0.00" is a placeholder, not digits to type into). A decimal
// point typed where the text has one already selects the decimals, so the digits that
// follow replace them instead of landing in the integer part.
class TCurrencyEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE SetValue NOTIFY Change)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE SetDecimalPlaces)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE SetDisplayFormat)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(bool FormatOnEditing READ FormatOnEditing WRITE SetFormatOnEditing)
    Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
    Q_PROPERTY(QString Text READ Text)
public:
    explicit TCurrencyEdit(QWidget* parent = nullptr);

    double Value() const { return value; }
    void SetValue(double newValue);
    int DecimalPlaces() const { return decimals; }
    void SetDecimalPlaces(int places); // 0 to 15
    QString DisplayFormat() const { return displayFormat; }
    void SetDisplayFormat(const QString& format);
    double MaxValue() const { return maxValue; }
    void SetMaxValue(double limit);
    double MinValue() const { return minValue; }
    void SetMinValue(double limit);
    bool FormatOnEditing() const { return formatOnEditing; }
    void SetFormatOnEditing(bool on);
    QString Text() const { return text(); }

    // The value kept into the range.
    double Bounded(double candidate) const;
    // Whether a typed text (thousands separators allowed) is a number this edit takes.
    bool AcceptsText(const QString& typed) const;

signals:
    void Change();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Show();
    QString DisplayText() const;
    QString EditText() const;
    void Edited(const QString& typed);
    void Store(double newValue);

    double value = 0;
    int decimals = 2;
    QString displayFormat = QStringLiteral(",0.00;-,0.00");
    double maxValue = 0;
    double minValue = 0;
    bool formatOnEditing = false;
    bool editing = false;
    bool userTyped = false;      // since the edit took the focus
    bool enteredByClick = false; // until that click's button is released
};
