/*
 * Checks the parts of the type engine that need no open dialog: the declaration checker, the
 * parsing of offered ids, the quantity format, the key filters and a text helper. Each business
 * type's real declaration must pass the checker without a fault, and spoilt copies of one
 * declaration show what it finds. The remaining tests are tables of inputs with their expected
 * results, mostly edge cases.
 */
#include "business/engine/RecordIds.h"
#include "business/engine/ShareDecimals.h"
#include "business/engine/TAControls.h"
#include "business/engine/TADeclCheck.h"
#include "business/engine/TARequest.h"
#include "tests/business/TATypeCases.h"

#include <QVariantList>

namespace {

class TypeDecl : public ::testing::TestWithParam<TATypeCase> {};

TEST_P(TypeDecl, IsSoundAndNamesItsBusinessType) {
    const TATypeDecl& type = GetParam().type();
    // An empty list means the declaration is sound.
    EXPECT_EQ(CheckTypeDecl(type), QStringList());
    EXPECT_EQ(type.Business().code, GetParam().code);
    EXPECT_EQ(type.Business().lb, GetParam().lb);
    EXPECT_EQ(type.dialog.displayName, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Types, TypeDecl, ::testing::ValuesIn(TATypeCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(OtherTypes, TypeDecl, ::testing::ValuesIn(OtherTATypeCases()), CaseName);

TEST(TADeclCheck, FindsUndeclaredControlsWrongKindsAndAMissingBookPair) {
    TATypeDecl type = TACase("SG").type();
    // Four separate faults follow: the book pair goes missing, a required field and a move name
    // undeclared controls, and a quantity edit is read as a date. The count of 4 holds only if
    // each is reported once.
    type.dialog.pairs.removeFirst();
    type.dialog.required.append("edtNone");
    type.dialog.request.append({"sgsl2", TADecl::DateText("edtSGSL")});
    type.dialog.setup.trustGroups->moves.append(TAMove{"cbbSgfs", "edtGone"});
    const QStringList faults = CheckTypeDecl(type);
    EXPECT_EQ(faults.size(), 4) << faults.join("\n").toStdString();
    EXPECT_TRUE(faults.join("\n").contains("edtNone"));
    EXPECT_TRUE(faults.join("\n").contains("edtGone"));
}

TEST(TADeclCheck, FindsAnUnknownCodeAndDuplicateNames) {
    TATypeDecl type = TACase("SG").type();
    type.code = "XX";
    // Repeats the last control, which adds one duplicate name to the unknown code and makes two
    // faults.
    type.dialog.controls.append(type.dialog.controls.last());
    EXPECT_EQ(CheckTypeDecl(type).size(), 2);
}

struct SelectsCase {
    const char* name;
    QVariant selects;
    QList<int> ids;
};

class ActionSelects : public ::testing::TestWithParam<SelectsCase> {};

TEST_P(ActionSelects, ReadTheOfferedIds) {
    // The first element is a count and the ids follow it: {2, 7, 9, null, null} gives 7 and 9, and
    // the spare slots are ignored. A count beyond the slots, as in {3, 7, 9}, or an id that is no
    // whole number gives an empty list rather than a partial one.
    EXPECT_EQ(ParseActionSelects(GetParam().selects), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ActionSelects,
    ::testing::Values(SelectsCase{"Null", QVariant(), {}},
                      SelectsCase{"Single", QVariantList{1, 7}, {7}},
                      SelectsCase{
                          "SlotsLeftEmpty", QVariantList{2, 7, 9, QVariant(), QVariant()}, {7, 9}},
                      SelectsCase{"WholeDoubles", QVariantList{2.0, 7.0, 9.0}, {7, 9}},
                      SelectsCase{"ZeroCount", QVariantList{0, QVariant()}, {}},
                      SelectsCase{"CountBeyondSlots", QVariantList{3, 7, 9}, {}},
                      SelectsCase{"IdNotANumber", QVariantList{1, "x"}, {}},
                      SelectsCase{"IdFraction", QVariantList{1, 7.5}, {}},
                      SelectsCase{"NotAList", QVariant(5), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordIds, AreWholeNumbersOnly) {
    int id = 0;
    EXPECT_TRUE(RecordIdOf(QVariant(qlonglong(12)), id));
    EXPECT_EQ(id, 12);
    EXPECT_TRUE(RecordIdOf(QVariant("13"), id));
    EXPECT_EQ(id, 13);
    // 2.5 has a fraction, and 1e12 is whole but does not fit an int.
    for (const QVariant& bad : {QVariant(), QVariant("a"), QVariant(2.5), QVariant(1e12)})
        EXPECT_FALSE(RecordIdOf(bad, id)) << bad.toString().toStdString();
}

TEST(ShareDecimals, BuildTheQuantityFormat) {
    // The part after the semicolon formats negative numbers. With no decimals the point itself
    // stays in the format.
    EXPECT_EQ(ShareDisplayFormat(2), "#,##0.00;-#,##0.00");
    EXPECT_EQ(ShareDisplayFormat(0), "#,##0.;-#,##0.");
    EXPECT_EQ(ShareDisplayFormat(4), "#,##0.0000;-#,##0.0000");
}

TEST(ShareDecimals, FallBackToTwoWhenTheParameterIsNoDecimalCount) {
    TAHost host;
    // Spaces around a number are accepted, so " 3 " gives 3. Text, an empty value, -1 and 16 all
    // fall back to 2.
    const QList<std::pair<const char*, int>> cases{{"0", 0}, {"4", 4},  {" 3 ", 3}, {"abc", 2},
                                                   {"", 2},  {"-1", 2}, {"16", 2}};
    for (const auto& [text, decimals] : cases) {
        host.SetParam(5, "JCSZ_ZCFEXSWS", text);
        EXPECT_EQ(ShareDecimals(5), decimals) << text;
    }
}

TEST(KeyFilters, LetLettersOrDigitsAndBackspaceThrough) {
    const QList<std::tuple<QChar, bool, bool>> keys{
        {u'a', true, false},  {u'Z', true, false},  {u'5', false, true},   {u'\b', true, true},
        {u' ', false, false}, {u'-', false, false}, {u'中', false, false}, {u'Ａ', false, false}};
    for (const auto& [key, letter, digit] : keys) {
        // The handlers change the key in place, and a refused key becomes the null character. The
        // second handler therefore needs a fresh copy. The full-width letter is refused too, so
        // only ASCII letters pass.
        QChar typed = key;
        edtfejbKeyPress(typed);
        EXPECT_EQ(typed, letter ? key : QChar()) << int(key.unicode());
        typed = key;
        edtqcKeyPress(typed);
        EXPECT_EQ(typed, digit ? key : QChar()) << int(key.unicode());
    }
}

TEST(TextAfterFirstSpace, KeepsAllWithoutASpace) {
    EXPECT_EQ(TextAfterFirstSpace("X02 代销 银行"), "代销 银行");
    EXPECT_EQ(TextAfterFirstSpace("直销"), "直销");
    EXPECT_EQ(TextAfterFirstSpace(""), "");
}

} // namespace
