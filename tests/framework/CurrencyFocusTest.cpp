/*
 * Checks that a currency edit reached through a message, Tab or Shift+Tab has its whole text
 * selected, so that typed digits replace it. Each case sets the target's amount and arrives in its
 * own way on a shown SampleDialog; the shared body then checks focus, selection and the number
 * left after typing, in that order.
 */
#include "tests/framework/DlgFormFixture.h"

#include "tests/support/QtPrinters.h"

namespace {

// An amount the user comes to with the keyboard or through a message takes what is typed in
// place of what it shows: with the cursor after "0.00" its two decimals would refuse every key.
struct Arrival {
    // Becomes part of the test's name, so it must be unique and hold only ASCII letters, digits or
    // underscores.
    const char* name;
    const char* how;
    const char* target;
    double before;
    const char* shown; // selected on arrival
    std::function<void(SampleDialog&)> arrive;
};

void TypeKeys(QWidget* window, const QString& text) {
    // The focus widget is asked for again at every key, so typing follows the focus if it moves.
    // The character's code serves as the key code, which holds for digits and the full stop.
    for (const QChar ch : text)
        PressKey(window->focusWidget(), ch.unicode(), QString(ch));
}

void PressTab(QWidget* from, Qt::KeyboardModifiers modifiers) {
    from->setFocus(Qt::MouseFocusReason); // as clicked into, without a selection of its own
    // Qt reports Shift+Tab as Key_Backtab, not as Key_Tab with Shift held.
    QKeyEvent press(QEvent::KeyPress, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
    QApplication::sendEvent(from, &press);
    QKeyEvent release(QEvent::KeyRelease, modifiers ? Qt::Key_Backtab : Qt::Key_Tab, modifiers);
    QApplication::sendEvent(from, &release);
}

class CurrencyArrival : public DlgFormTest, public ::testing::WithParamInterface<Arrival> {};

TEST_P(CurrencyArrival, SelectsTheAmountSoThatTypingReplacesIt) {
    const Arrival& c = GetParam();
    dialog->show();
    // Focus events reach a widget only in the active window, so this comes before the arrival.
    QApplication::setActiveWindow(dialog.get());
    QApplication::processEvents();
    auto* amount = Get<TCurrencyEdit>(c.target);
    ASSERT_NE(amount, nullptr);
    amount->SetValue(c.before);
    c.arrive(*dialog);
    QApplication::processEvents();

    // Stops here if the focus is elsewhere, because the keys below would go into another control.
    ASSERT_EQ(dialog->focusWidget(), amount) << c.how;
    EXPECT_EQ(amount->selectedText(), c.shown) << c.how;
    TypeKeys(dialog.get(), "1234.5");
    EXPECT_DOUBLE_EQ(amount->Value(), 1234.5) << c.how;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CurrencyArrival,
    ::testing::Values(Arrival{"Message", "the required message", "edtSGJE", 0, "0.00",
                              [](SampleDialog& d) {
                                  // The quantity is filled so that the check passes over it and
                                  // stops at the amount, which is still 0.
                                  d.Field<TCurrencyEdit>("edtSGSL")->SetValue(5);
                                  EXPECT_FALSE(d.CheckRequired(d.Fields({"edtSGSL", "edtSGJE"})));
                              }},
                      Arrival{
                          "Tab", "Tab from the quantity", "edtSGJE", 20.5, "20.50",
                          [](SampleDialog& d) { PressTab(d.Field<TCurrencyEdit>("edtSGSL"), {}); }},
                      Arrival{"Backtab", "Shift+Tab from the amount", "edtSGSL", 0, "0.00",
                              [](SampleDialog& d) {
                                  PressTab(d.Field<TCurrencyEdit>("edtSGJE"), Qt::ShiftModifier);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
