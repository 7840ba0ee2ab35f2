/*
 * Compares the exact text of request documents and attribute values with literal strings, so
 * attribute order, escaping and number form all count. The builders run while the parameter tables
 * are generated, and each test body merely compares the finished text with its expectation.
 */
#include "business/common/RequestDocuments.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

struct DocumentCase {
    const char* what;
    QString text;
    const char* expected;
};

class RequestDocuments : public ::testing::TestWithParam<DocumentCase> {};

// Both sides are compared as UTF-8 strings, and the case's description is printed on a mismatch.
TEST_P(RequestDocuments, StandInTheirOrder) {
    EXPECT_EQ(GetParam().text.toStdString(), GetParam().expected) << GetParam().what;
}

// The order of this list is itself expected in the documents: lb goes before these attributes and
// id after them.
const RequestAttributes kFields{{"ztbh", "3"}, {"jjdm", "J01"}, {"fhzt", "1"}, {"sgje", "12.5"}};

// With verification off the item request drops Action whatever the mode; with it on, Verify asks
// with "View" just as viewing does. The date offset travels as a day count from 1899-12-30, so
// 2024-01-01 becomes 45292 and the start day itself 0. A field that repeats lb replaces its value
// and adds no second attribute.
INSTANTIATE_TEST_SUITE_P(
    Conventions, RequestDocuments,
    ::testing::Values(
        DocumentCase{"item, verification off", ItemRequest(5, false, EditMode::Verify),
                     R"(<Params id="5"/>)"},
        DocumentCase{"item, view", ItemRequest(5, true, EditMode::View),
                     R"(<Params id="5" Action="View"/>)"},
        DocumentCase{"item, verify", ItemRequest(5, true, EditMode::Verify),
                     R"(<Params id="5" Action="View"/>)"},
        DocumentCase{"item, edit", ItemRequest(5, true, EditMode::Edit),
                     R"(<Params id="5" Action="Edit"/>)"},
        DocumentCase{"add", AddRequest(1, kFields),
                     R"(<Params lb="1" ztbh="3" jjdm="J01" fhzt="1" sgje="12.5"/>)"},
        DocumentCase{"edit", EditRequest(0, kFields, 42),
                     R"(<Params lb="0" ztbh="3" jjdm="J01" fhzt="1" sgje="12.5" id="42"/>)"},
        DocumentCase{"verify", VerifyRequest(42), R"(<Params id="42"/>)"},
        DocumentCase{"delete, verification on", DeleteRequest(true, 42),
                     R"(<Params fhzt="1" id="42"/>)"},
        DocumentCase{"delete, verification off", DeleteRequest(false, 42),
                     R"(<Params fhzt="0" id="42"/>)"},
        DocumentCase{"undo", UndoRequest(7), R"(<Params id="7"/>)"},
        DocumentCase{"fund codes", BookRequest("3"), R"(<Params ztbh="3"/>)"},
        DocumentCase{"date offset", DateOffsetRequest("3", QDate(2024, 1, 1)),
                     R"(<Params FundID="3" Date="45292" Offset="-1"/>)"},
        DocumentCase{"date offset at day 0", DateOffsetRequest("3", QDate(1899, 12, 30)),
                     R"(<Params FundID="3" Date="0" Offset="-1"/>)"},
        DocumentCase{"escaped values", AddRequest(1, {{"syr", R"(A&B "q" <x>)"}}),
                     R"(<Params lb="1" syr="A&amp;B &quot;q&quot; &lt;x>"/>)"},
        DocumentCase{"a repeated name keeps its first place", AddRequest(1, {{"lb", "9"}}),
                     R"(<Params lb="9"/>)"}));

struct ValueCase {
    QString text;
    const char* expected;
};

class ValueForms : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueForms, AreTheTravellingTexts) {
    EXPECT_EQ(GetParam().text.toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Conventions, ValueForms,
    ::testing::Values(ValueCase{IntValue(-12), "-12"}, ValueCase{NumberValue(1000), "1000"},
                      ValueCase{NumberValue(0.1), "0.1"},
                      ValueCase{NumberValue(999999999999.99), "999999999999.99"},
                      ValueCase{DateValue(QDate(2024, 3, 5)), "20240305"},
                      ValueCase{DateValue(QDate(1899, 12, 30)), "18991230"},
                      ValueCase{SwitchValue(true), "1"}, ValueCase{SwitchValue(false), "0"}));

} // namespace
