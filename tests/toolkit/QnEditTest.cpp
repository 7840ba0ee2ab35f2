/*
 * Tests the edit's key filter together with its length limit, and the properties that mirror its
 * methods. Typed characters pass through the filter before they reach the text, and the filter can
 * let a key through, change it or drop it. Text set by code does not need typing and reports its
 * changes through the Change signal.
 */
#include "KeyInput.h"

#include "platform/toolkit/TQnEdit.h"

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {
// The period and share-level filters of the dialogs.
void DigitsOnly(QChar& key) {
    // QChar(8) is the backspace character; without this exception the user could not delete.
    // Setting the key to a null QChar drops it.
    if (!(key.isDigit() || key == QChar(8)))
        key = QChar();
}
void LettersOnly(QChar& key) {
    const bool letter = (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
    if (!(letter || key == QChar(8)))
        key = QChar();
}
// Changes the key instead of refusing it, so the edit must insert what the filter leaves behind:
// "ab" becomes "AB".
void Upper(QChar& key) {
    key = key.toUpper();
}
} // namespace

TEST(QnEdit, FiltersAndLimits) {
    // A maxLength of 0 sets no limit and is read back as 0. With a limit of 4, "123456" stops at
    // "1234"; with LettersOnly and a limit of 1, "1Ab" loses the 1 to the filter and the b to the
    // limit.
    struct Case {
        const char* name;
        int maxLength;
        TQnEdit::KeyFilter filter;
        QString start, typed, result;
    } cases[] = {
        {"period digits", 4, DigitsOnly, "", "1a2b", "12"},
        {"period length", 4, DigitsOnly, "", "123456", "1234"},
        {"level letter", 1, LettersOnly, "", "1Ab", "A"},
        {"no filter", 0, nullptr, "", "a1-'", "a1-'"},
        {"changed key", 0, Upper, "", "ab", "AB"},
    };
    for (const Case& c : cases) {
        QWidget window;
        auto* edit = new TQnEdit(&window);
        edit->SetMaxLength(c.maxLength);
        edit->SetOnKeyPress(c.filter);
        edit->SetText(c.start);
        ASSERT_TRUE(ShowActive(&window));
        edit->setFocus();
        TypeText(edit, c.typed);
        EXPECT_EQ(edit->Text(), c.result) << c.name;
        EXPECT_EQ(edit->MaxLength(), c.maxLength) << c.name;
    }
}

TEST(QnEdit, BackspaceReachesTheFilterAndPassesWhenAllowed) {
    QWidget window;
    auto* edit = new TQnEdit(&window);
    QList<QChar> seen;
    edit->SetOnKeyPress([&](QChar& key) {
        seen.append(key);
        DigitsOnly(key);
    });
    edit->SetText("12");
    ASSERT_TRUE(ShowActive(&window));
    edit->setFocus();
    // Puts the cursor behind the 2, so that backspace removes it and leaves "1".
    edit->end(false);
    PressKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->Text(), "1");
    EXPECT_EQ(seen, QList<QChar>{QChar(8)});
    PressKey(edit, Qt::Key_Left); // not a character: the filter does not see it
    EXPECT_EQ(seen.size(), 1);
}

TEST(QnEdit, ChangeAndProperties) {
    TQnEdit edit;
    int changes = 0;
    QObject::connect(&edit, &TQnEdit::Change, [&] { ++changes; });
    edit.SetText("1");
    edit.setProperty("Text", "22");
    EXPECT_EQ(edit.Text(), "22");
    // One change from SetText and one from the property, so both ways of writing raise the signal.
    EXPECT_EQ(changes, 2);
    edit.SetMaxLength(0);
    edit.SetText(QString(40000, 'x'));
    // 32767 is the default maximum of QLineEdit, so the 40000 characters are cut there.
    EXPECT_EQ(edit.Text().size(), 32767); // no limit of its own beyond the edit's
    edit.setProperty("ReadOnly", true);
    EXPECT_TRUE(edit.isReadOnly());
}
