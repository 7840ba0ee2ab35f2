/*
 * Checks how the FHZT edit form arranges its controls, above all its last row, which holds a
 * period edit and a trust group combo. Each test builds a form from the scripted host's data, then
 * compares control places with expected ones, and in the layout tests the form's height too. The
 * layout depends on the book's setup, so one test also changes the book in an open form and
 * expects the row to return.
 */
#include "platform/hostlib/TqnComboBook.h"
#include "platform/toolkit/TqnComboBoxValue.h"
#include "tests/business/TAOtherTypes.h"

#include <QLabel>

namespace {

class FHZT : public TATest {
protected:
    // Hides the base method of the same name and passes it the period switch as the text "1" or
    // "0".
    std::unique_ptr<TTAEditForm> NewDialogOnBook1(bool periodShown, bool trustGroups) {
        return TATest::NewDialogOnBook1("JJZCFEKMSFFQ", periodShown ? "1" : "0", trustGroups);
    }
};

// Left place of the last row. The trust group also stands here when the period is hidden, so both
// expectations share this constant.
constexpr Place kPeriodHome{88, 256, 24, 260};
constexpr Place kTrustHome{408, 256, 344, 260};

struct LayoutCase {
    const char* name;
    bool periodShown;
    bool trustGroups;
    int height;
    Place period, trust;
};

// The window shrinks only when the last row is empty; a hidden period gives its place to
// the trust group.
TEST_P(FHZT, HidesTheLastRowsItemsAndShrinksOnlyWhenBothAreGone) {
    const QList<LayoutCase> cases{
        {"AllShown", true, true, 372, kPeriodHome, kTrustHome},
        {"NoPeriod", false, true, 372, kHidden, kPeriodHome},
        {"NoTrustGroups", true, false, 372, kPeriodHome, kHidden},
        {"Neither", false, false, 322, kHidden, kHidden},
    };
    for (const LayoutCase& c : cases) {
        // Set on every pass before the form is built, so that no case depends on what an earlier
        // one left in the host.
        host.trustGroups[1] = {{"7", "分组七"}};
        const std::unique_ptr<TTAEditForm> dialog = NewDialogOnBook1(c.periodShown, c.trustGroups);
        EXPECT_EQ(dialog->height(), c.height) << c.name;
        EXPECT_EQ(PlaceOf(*dialog, "edtqc"), c.period) << c.name;
        EXPECT_EQ(PlaceOf(*dialog, "cbbSjly"), c.trust) << c.name;
    }
}

// Starts from the shrunk layout and changes the book in the same form, so the height must grow
// back from 322 to 372 through the picker's change, not through construction.
TEST_P(FHZT, ABookThatHidesNothingPutsTheLastRowBack) {
    const std::unique_ptr<TTAEditForm> dialog = NewDialogOnBook1(false, false);
    Get<TqnComboBook>(*dialog, "cbZT")->SetValue("3");
    EXPECT_EQ(dialog->height(), 372);
    EXPECT_EQ(PlaceOf(*dialog, "edtqc"), kPeriodHome);
    EXPECT_EQ(PlaceOf(*dialog, "cbbSjly"), kTrustHome);
    EXPECT_EQ(Get<TqnComboBoxValue>(*dialog, "cbbSjly")->Items(), QStringList{"分组九"});
}

TEST_P(FHZT, StandsInTwelveDeclaredPlaces) {
    const std::unique_ptr<TTAEditForm> dialog = Dialog();
    const QList<std::pair<QString, Place>> places{
        {"cbZT", {88, 64, 24, 68}},      {"cbJJDM", {408, 64, 344, 68}},
        {"dtpYWRQ", {88, 96, 24, 100}},  {"dtpQRRQ", {408, 96, 344, 100}},
        {"edtSGSL", {88, 144, 24, 148}}, {"edtSGJE", {408, 144, 344, 148}},
        {"cbJG", {88, 176, 24, 180}},    {"cbbSYR", {408, 176, 344, 180}},
        {"cbFelb", {88, 224, 24, 228}},  {"edtfejb", {408, 224, 344, 228}},
        {"edtqc", kPeriodHome},          {"cbbSjly", kTrustHome},
    };
    for (const auto& [control, place] : places)
        EXPECT_EQ(PlaceOf(*dialog, control), place) << control.toStdString();
    // A null result means that the form never created the control; a merely hidden one would still
    // be found and fail here.
    for (const char* absent : {"edtHKSXF", "edtMjhlx", "edtBghlx", "cbbLxgs", "cbbSgfs"})
        EXPECT_EQ(dialog->findChild<QWidget*>(absent), nullptr) << absent;
    EXPECT_EQ(LabelOf(*dialog, "edtSGSL")->text(), "再投数量*");
    EXPECT_EQ(LabelOf(*dialog, "edtSGJE")->text(), "再投金额*");
}

INSTANTIATE_TEST_SUITE_P(Type, FHZT, ::testing::Values(OtherTypeCase("FHZT")), CaseName);

} // namespace
