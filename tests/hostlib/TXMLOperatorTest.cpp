/*
 * Edits attributes of a parsed XML document and compares the complete serialized text, so
 * attribute order, quoting and escaping are checked together. Paths start below the root: an empty
 * path means the root element itself, and the root's name is left out. SetElement returns false
 * and leaves the document as it was when it refuses, while GetElementAttr gives empty text when it
 * finds nothing. Several tests parse Xml() with a second operator to show that the written form
 * reads back.
 */
#include "platform/hostlib/TXMLOperator.h"

#include <gtest/gtest.h>

namespace {

TEST(TXMLOperator, SetsAttributesInCallOrder) {
    TXMLOperator xml("<Params/>");
    ASSERT_TRUE(xml.IsValid());
    ASSERT_TRUE(xml.SetElement("", {"lb", "ztbh"}, {"1", "2"}));
    ASSERT_TRUE(xml.SetElement("", {"fhzt"}, {"0"}));
    EXPECT_EQ(xml.Xml(), R"(<Params lb="1" ztbh="2" fhzt="0"/>)");
}

TEST(TXMLOperator, ReplacesAnExistingAttributeInPlace) {
    TXMLOperator xml("<Params/>");
    ASSERT_TRUE(xml.SetElement("", {"fhzt", "id"}, {"1", "7"}));
    ASSERT_TRUE(xml.SetElement("", {"id"}, {"8"}));
    // Mixes an existing name with a new one: fhzt is overwritten where it stands and x goes to the
    // end, giving fhzt, id, x.
    ASSERT_TRUE(xml.SetElement("", {"fhzt", "x"}, {"0", "y"}));
    EXPECT_EQ(xml.Xml(), R"(<Params fhzt="0" id="8" x="y"/>)");
    EXPECT_EQ(xml.GetElementAttr("", "id"), "8");
}

TEST(TXMLOperator, EscapesValues) {
    TXMLOperator xml("<Params/>");
    ASSERT_TRUE(xml.SetElement("", {"a", "b"}, {"1", "x\"<&"}));
    EXPECT_EQ(xml.Xml(), R"(<Params a="1" b="x&quot;&lt;&amp;"/>)");
    EXPECT_EQ(xml.GetElementAttr("", "b"), "x\"<&");
}

TEST(TXMLOperator, WritesGreaterThanAndApostropheAsThey) {
    // pugixml leaves '>' and '\'' alone inside double-quoted attribute values, which is
    // well-formed XML; the text read back is the value set.
    TXMLOperator xml("<Params/>");
    ASSERT_TRUE(xml.SetElement("", {"a"}, {"1>0 'q'"}));
    EXPECT_EQ(xml.Xml(), R"(<Params a="1>0 'q'"/>)");
    TXMLOperator again(xml.Xml());
    EXPECT_EQ(again.GetElementAttr("", "a"), "1>0 'q'");
}

TEST(TXMLOperator, KeepsChineseTextAndLineBreaks) {
    TXMLOperator xml("<Params/>");
    // XML readers turn a literal line feed in an attribute into a space, so this round trip needs
    // the break written as a character reference.
    ASSERT_TRUE(xml.SetElement("", {"vc_name"}, {"申购\n第二行"}));
    TXMLOperator again(xml.Xml());
    EXPECT_EQ(again.GetElementAttr("", "vc_name"), "申购\n第二行");
}

TEST(TXMLOperator, AValueCannotChangeTheStructure) {
    TXMLOperator xml("<Params/>");
    ASSERT_TRUE(xml.SetElement("", {"a"}, {"\"/><evil x=\""}));
    TXMLOperator again(xml.Xml());
    ASSERT_TRUE(again.IsValid());
    EXPECT_EQ(again.GetElementAttr("", "a"), "\"/><evil x=\"");
    EXPECT_EQ(again.GetElementAttr("evil", "x"), "");
}

TEST(TXMLOperator, RefusesNamesThatAreNotAttributeNames) {
    TXMLOperator xml("<Params a=\"1\"/>");
    const QStringList bad[] = {{"a b"}, {""}, {"1a"}, {"a=\"x\" b"}, {"xmlns"}, {"xmlns:p"}};
    for (const QStringList& names : bad) {
        // The valid name ok comes first, so a name checked only as it is written would leave ok
        // behind; the text compared afterwards shows that the whole list is checked before
        // anything changes.
        EXPECT_FALSE(xml.SetElement("", QStringList{"ok"} + names, {"1", "2"}))
            << names[0].toStdString();
    }
    EXPECT_EQ(xml.Xml(), R"(<Params a="1"/>)");
}

TEST(TXMLOperator, MismatchedNamesAndValuesChangeNothing) {
    TXMLOperator xml("<Params/>");
    EXPECT_FALSE(xml.SetElement("", {"a", "b"}, {"1"}));
    EXPECT_EQ(xml.Xml(), "<Params/>");
}

TEST(TXMLOperator, FindsElementsByPath) {
    TXMLOperator xml("<param><a><b k=\"v\"/></a><c/></param>");
    EXPECT_EQ(xml.GetElementAttr("a/b", "k"), "v");
    ASSERT_TRUE(xml.SetElement("a/b", {"n"}, {"2"}));
    ASSERT_TRUE(xml.SetElement("c", {"m"}, {"3"}));
    // Missing path steps are refused, not created, whether the first or the last one is absent.
    EXPECT_FALSE(xml.SetElement("a/x", {"n"}, {"2"}));
    EXPECT_FALSE(xml.SetElement("x/b", {"n"}, {"2"}));
    EXPECT_EQ(xml.Xml(), R"(<param><a><b k="v" n="2"/></a><c m="3"/></param>)");
    EXPECT_EQ(xml.GetElementAttr("a/x", "n"), "");
    EXPECT_EQ(xml.GetElementAttr("", "missing"), "");
}

TEST(TXMLOperator, DropsTheDeclarationAndKeepsTheRootName) {
    TXMLOperator xml("<?xml version=\"1.0\"?>\n<param ztbh='1,2'/>");
    ASSERT_TRUE(xml.IsValid());
    ASSERT_TRUE(xml.SetElement("", {"lb"}, {"13"}));
    EXPECT_EQ(xml.Xml(), R"(<param ztbh="1,2" lb="13"/>)");
}

TEST(TXMLOperator, InvalidTextIsReported) {
    // The last text is well-formed as far as it goes but has no root element.
    for (const char* text : {"", "not xml", "<a>", "<a></b>", "<?xml version=\"1.0\"?>"}) {
        TXMLOperator xml(QString::fromLatin1(text));
        EXPECT_FALSE(xml.IsValid()) << text;
        EXPECT_FALSE(xml.SetElement("", {"a"}, {"1"})) << text;
        EXPECT_EQ(xml.GetElementAttr("", "a"), "") << text;
    }
}

TEST(TXMLOperator, DoesNotExpandDeclaredEntities) {
    TXMLOperator xml("<!DOCTYPE p [<!ENTITY e \"boom\">]><p a=\"&e;\"/>");
    EXPECT_NE(xml.GetElementAttr("", "a"), "boom");
}

} // namespace
