/*
 * Checks when a list on show has to refresh because of a change someone else made. Each test sets
 * what a list shows, by family, type, books and period, against what is known of a change, and
 * asks ListConcerned for the verdict. A part left open on either side does not rule the list out,
 * while one known mismatch is enough to do so.
 */
#include "mainform/OthersChangeFilter.h"

#include <gtest/gtest.h>

namespace {

// The front list shows 认购 (TA type 13) of books 1 and 3 confirmed in January 2025.
const ShownRecords kShown{TAOthersChange::TAFamily, 13, "1,3", "20250101", "20250131"};

TEST(OthersChangeFilter, RefreshesOnlyForChangesTheListMayShow) {
    // Type 0, book 0 and AnyFamily mean unknown and match. The row with an empty date names book
    // 2, which is not in "1,3", so the known book still decides and the answer is false.
    const struct {
        const char* what;
        TAOthersChange change;
        bool concerned;
    } cases[] = {
        {"its type, book and date", {TAOthersChange::TAFamily, 13, 3, "20250115"}, true},
        {"first and last day", {TAOthersChange::TAFamily, 13, 1, "20250101"}, true},
        {"last day", {TAOthersChange::TAFamily, 13, 1, "20250131"}, true},
        {"another type", {TAOthersChange::TAFamily, 1, 1, "20250115"}, false},
        {"the cash type of the same code", {TAOthersChange::CashFamily, 13, 1, "20250115"}, false},
        {"a book not shown", {TAOthersChange::TAFamily, 13, 2, "20250115"}, false},
        {"a day before", {TAOthersChange::TAFamily, 13, 1, "20241231"}, false},
        {"a day after", {TAOthersChange::TAFamily, 13, 1, "20250201"}, false},
        {"type not known", {TAOthersChange::TAFamily, 0, 1, "20250115"}, true},
        {"family not known", {TAOthersChange::AnyFamily, 13, 1, "20250115"}, true},
        {"book not known", {TAOthersChange::TAFamily, 13, 0, "20250115"}, true},
        {"date not known", {TAOthersChange::TAFamily, 13, 2, ""}, false},
        {"nothing known", {}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListConcerned(kShown, c.change), c.concerned) << c.what;
}

TEST(OthersChangeFilter, AListThatDoesNotSayWhatItShowsIsAlwaysConcerned) {
    // Differs from kShown in family, type, book and date alike, so only a list that states nothing
    // can be concerned by it.
    const TAOthersChange elsewhere{TAOthersChange::CashFamily, 2, 9, "19991231"};
    EXPECT_FALSE(ListConcerned(kShown, elsewhere));
    EXPECT_TRUE(ListConcerned(ShownRecords{}, elsewhere));
    // Every book the user sees: an empty selection text.
    EXPECT_TRUE(
        ListConcerned({TAOthersChange::CashFamily, 2, "", "19990101", "19991231"}, elsewhere));
    // Blanks around the numbers are no obstacle: " 1, 3 " lacks book 9 and fails, while "8, 9"
    // below holds it and passes, the date 19991231 being the last day of the period.
    EXPECT_FALSE(ListConcerned({TAOthersChange::CashFamily, 2, " 1, 3 ", "19990101", "19991231"},
                               elsewhere));
    EXPECT_TRUE(
        ListConcerned({TAOthersChange::CashFamily, 2, "8, 9", "19990101", "19991231"}, elsewhere));
}

} // namespace
