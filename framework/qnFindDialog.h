#pragma once

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TqnComboBoxValue;

// One entry of the find dialog's scope list: a column title and its grid position as text,
// or "<全部>" with "All".
struct TFindScope {
    QString title;
    QString value;
    bool operator==(const TFindScope&) const = default;
};

// Dialog units of a font: a horizontal unit is a quarter of the average width of the 52
// Latin letters, a vertical unit an eighth of the character height.
class TDialogUnits {
public:
    explicit TDialogUnits(const QFont& font);
    int X(int units) const;
    int Y(int units) const;
    int AverageCharWidth() const { return averageWidth; }
    int CharHeight() const { return height; }

private:
    int averageWidth;
    int height;
};

// The modal find dialog of a list frame: what to find, where, and a 查找 button that runs the
// frame's find callback and leaves the dialog open. Laid out in dialog units of the font it
// is given (the main window's), centred on the screen.
class TqnFindDialog : public QDialog {
    Q_OBJECT
public:
    using TFindEvent = std::function<void(TqnFindDialog& dialog)>;

    TqnFindDialog(QWidget* parent, const QFont& font);

    void SetScopes(const QList<TFindScope>& scopes);
    QString ScopeValue() const; // "" when nothing is chosen
    // Chooses the entry with that value; answers false (and chooses none) when none has it.
    bool SetScopeValue(const QString& value);
    QString FindText() const;
    void SetFindText(const QString& text);
    void SetOnFind(TFindEvent handler) { onFind = std::move(handler); }

    QLabel* lblFind;
    QLineEdit* edtFind;
    QLabel* lblScope;
    TqnComboBoxValue* cbScope;
    QPushButton* btnFind;
    QPushButton* btnCancel;

private:
    void LayOut(const TDialogUnits& units);
    void CentreOnScreen();
    void FindClick();

    TFindEvent onFind;
};
