/*
 * Tests how a change is narrowed to the books and dates it touches, and how such a scope travels
 * as a topic text. Scopes are derived from the audit snapshots before and after a change;
 * ScopeTopic writes one as text and ParseScopeTopic reads it back or refuses it.
 */
#include "hostapp/store/ChangeScope.h"
#include "tests/store/StoreFixture.h"

namespace {

// Rows of an audit snapshot: book and confirmation date of each version.
QString Versions(std::initializer_list<std::pair<int, const char*>> rows) {
    QStringList objects;
    for (const auto& [book, date] : rows)
        objects.append(QString(R"({"l_id":7,"l_ztbh":%1,"d_qrrq":"%2","l_sgsl":5})")
                           .arg(book)
                           .arg(QLatin1String(date)));
    return "[" + objects.join(',') + "]";
}

TEST(ChangeScopeTest, ARecordsChangeTouchesTheBooksAndDatesOfItsVersionsBeforeAndAfter) {
    // Book 0 and an empty date stand for the whole type, the fallback when the snapshots do not
    // yield usable versions.
    const ChangeScope type{"TA", 13, 0, ""};
    const struct {
        const char* what;
        QString before;
        QString after;
        QList<ChangeScope> scopes;
    } cases[] = {
        {"added", "", Versions({{1, "20250103"}}), {{"TA", 13, 1, "20250103"}}},
        {"pending modification to another book and day",
         Versions({{1, "20250103"}}),
         Versions({{1, "20250103"}, {2, "20250210"}}),
         {{"TA", 13, 1, "20250103"}, {"TA", 13, 2, "20250210"}}},
        {"deletion verified", Versions({{3, "20241231"}}), "", {{"TA", 13, 3, "20241231"}}},
        {"not an array", "{}", Versions({{1, "20250103"}}), {type}},
        {"a version without its date", "", R"([{"l_ztbh":1}])", {type}},
        {"nothing before or after", "", "", {type}},
    };
    // A version found on both sides counts once: the pending modification has book 1 before and
    // books 1 and 2 after, three rows but two scopes. One unreadable side is enough for the
    // fallback, even if the other reads well.
    for (const auto& c : cases)
        EXPECT_EQ(ScopesOfRecordChange("TA", 13, c.before, c.after), c.scopes) << c.what;
}

TEST(ChangeScopeTest, TopicsReadBackAndStrangeOnesAreRefused) {
    // Open parts have to survive the round trip too, down to a scope with nothing set.
    for (const ChangeScope& scope :
         {ChangeScope{"TA", 13, 1, "20250103"}, ChangeScope{"cash", 2, 0, ""}, ChangeScope{}}) {
        const std::optional<ChangeScope> read = ParseScopeTopic(ScopeTopic(scope));
        ASSERT_TRUE(read) << ScopeTopic(scope);
        EXPECT_EQ(*read, scope);
    }
    // A topic needs exactly four parts, a numeric type, a book not below 0 and a date of eight
    // digits: "2025013" has seven, and "2025-1-3" has eight characters but not all digits.
    for (const char* strange : {"", "13", "TA|13|1", "TA|13|1|20250103|x", "TA|x|1|20250103",
                                "TA|13|-1|20250103", "TA|13|1|2025013", "TA|13|1|2025-1-3"})
        EXPECT_FALSE(ParseScopeTopic(strange)) << strange;
}

} // namespace
