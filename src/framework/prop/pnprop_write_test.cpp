// pnprop_write_test.cpp -- the property-tree writer: layout, comments, and parse -> write -> parse
#include <gtest/gtest.h>

#include <string>

#include "framework/prop/pnprop.h"
#include "framework/prop/prop_testing.h"
#include "testing/testing.h"

namespace {

// Builds property trees by hand or by parsing, turns them into text through one shared helper, and
// compares the result byte for byte. The layout and comment tests fix the exact whitespace, so a
// change of a single space in the writer fails them. The round-trip test instead compares tree
// outlines and then writes the second tree again, which shows that written text reads back to the
// same tree and is stable. The trailing argument selects where property comments go.
class PnPropWriteTest : public wztest::OwnHeapTest {};

// The copy takes GetLength() bytes while s still holds the block, so the result stays valid after
// s is gone.
std::string Text(const PnPropNode* node, int trailing = 0)
{
    PnString s = PnPropToText(node, trailing);
    return std::string(s.GetText(), size_t(s.GetLength()));
}

// The name is stored as a string value, but the symbol kind makes the writer print it without
// quotes. Returning the new node lets calls nest, as in the A and Bc pair below.
PnPropNode* AddSymbol(PnPropNode* parent, const char* name)
{
    PnPropNode* n = parent->AddChild();
    n->SetKind(PNPROP_SYMBOL);
    n->SetValue(PnPropValue(PnString(name), PNPROP_STRING));
    return n;
}

PnPropNode* AddValue(PnPropNode* parent, const PnPropValue& v)
{
    PnPropNode* n = parent->AddChild();
    n->SetKind(PNPROP_VALUE);
    n->SetValue(v);
    return n;
}

TEST_F(PnPropWriteTest, Layout)
{
    PnPropTree empty;
    EXPECT_EQ(Text(&empty), "");
    // A null node must give the empty string without a block, not an allocated block of length 0.
    EXPECT_EQ(PnPropToText(nullptr, 0).GetBlock(), nullptr);

    PnPropTree tree;
    PnPropNode* a = AddSymbol(&tree, "A");
    a->SetProperty("x", PnPropValue(PnString("1"), PNPROP_INT | PNPROP_UNCONVERTED));
    AddValue(a, PnPropValue(PnString("5"), PNPROP_INT | PNPROP_UNCONVERTED));
    // The indentation follows the name length: for "A" the property line has 1 + 2 = 3 spaces and
    // the closing parenthesis has 1. Children are indented by a tab instead.
    EXPECT_EQ(Text(&tree), "A(\n"
                           "   x = 1,\n"
                           " ) {\n"
                           "\t5,\n"
                           "},\n");

    // Unconverted text is written as it stands, so "1.50" keeps its two decimals, while the float
    // 2.5 comes out with six. The string type adds the quotes. The blank node is written as 0,
    // unlike the empty integer text, which leaves just its comma.
    PnPropTree values;
    AddValue(&values, PnPropValue(PnString("s t"), PNPROP_STRING | PNPROP_UNCONVERTED));
    AddValue(&values, PnPropValue(PnString("1.50"), PNPROP_REAL | PNPROP_UNCONVERTED));
    AddValue(&values, PnPropValue::MakeReal(2.5f));
    AddValue(&values, PnPropValue::MakeInt(-3));
    AddValue(&values, PnPropValue(PnString(), PNPROP_INT | PNPROP_UNCONVERTED)); // a lone comma
    values.AddChild();                                                           // a blank node
    EXPECT_EQ(Text(&values), "\"s t\",\n1.50,\n2.500000,\n-3,\n,\n0,\n");

    PnPropTree nested;
    PnPropNode* b = AddSymbol(AddSymbol(&nested, "A"), "Bc");
    AddValue(b, PnPropValue::MakeInt(1));
    // The property is set after the child was added, yet it must be written before it. Under one
    // tab, the two-letter name gives 4 spaces for the property and 2 for the parenthesis.
    b->SetProperty("k", PnPropValue(PnString("v"), PNPROP_STRING));
    AddSymbol(&nested, "Z");
    EXPECT_EQ(Text(&nested), "A {\n"
                             "\tBc(\n"
                             "\t    k = \"v\",\n"
                             "\t  ) {\n"
                             "\t\t1,\n"
                             "\t},\n"
                             "},\n"
                             "Z,\n");
}

TEST_F(PnPropWriteTest, Comments)
{
    // The prefix goes in front of the second and later lines, not the first, which the caller has
    // already indented. A newline at the end still opens one more, empty comment line.
    const struct {
        const char* comment;
        const char* prefix;
        const char* expect;
    } cases[] = {
        {"a\nb", "P", "// a\nP// b"},
        {"a\n", "P", "// a\nP// "},
        {"x", "", "// x"},
        {"\n", "\t", "// \n\t// "},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(PnPropFormatComment(PnString(c.comment), c.prefix).GetText(), c.expect) << c.comment;
    }

    PnPropTree tree;
    PnPropNode* outer = AddSymbol(&tree, "O");
    PnPropNode* ab = AddSymbol(outer, "AB");
    ab->SetComment(PnString("node\nnote"));
    ab->SetProperty("x", PnPropValue::MakeInt(1));
    ab->SetPropertyComment("x", "c1\nc2");
    ab->SetProperty("y", PnPropValue::MakeInt(2));
    // With trailing set, a property comment follows its value and its next line aligns below it: 4
    // spaces plus the 7 characters of "x = 1, " give 11. The node comment stays above the node in
    // both modes.
    EXPECT_EQ(Text(&tree, 1), "O {\n"
                              "\t// node\n"
                              "\t// note\n"
                              "\tAB(\n"
                              "\t    x = 1, // c1\n"
                              "\t           // c2\n"
                              "\t    y = 2,\n"
                              "\t  ),\n"
                              "},\n");
    EXPECT_EQ(Text(&tree, 0), "O {\n"
                              "\t// node\n"
                              "\t// note\n"
                              "\tAB(\n"
                              "\t    // c1\n"
                              "\t    // c2\n"
                              "\t    x = 1,\n"
                              "\t    y = 2,\n"
                              "\t  ),\n"
                              "},\n");
}

TEST_F(PnPropWriteTest, ParseWriteParseKeepsTheTree)
{
    // The inputs mix commas, doubled commas and plain spaces as separators, and include Shift-JIS
    // text whose second bytes are ASCII letters, so the written form differs from the source.
    const char* texts[] = {
        "A(b = 1, c = \"s\") { 3, }",
        "Pad(id=0 name=\"\x83\x70\x83\x62\x83\x68\") { Button(no=1 key=\"A\"), Button(no=2 key=\"B\"), Axis{-1, 1.25, "
        "+3} }",
        "1,,2 \"\" .5 9abc",
        "A{B{C{D{1}}}} E, F{}",
        "Rank(date=20240101) { Row(pos=1 score=12345 name=\"ABC\") { }, Row(pos=2 score=-0.5) }",
    };
    for (const char* text : texts) {
        for (int trailing = 0; trailing < 2; trailing++) {
            PnPropParser parser;
            PnPropTree* first = parser.Parse(text);
            ASSERT_NE(first, nullptr) << text;
            std::string written = Text(first, trailing);
            // The same parser is used again while the first tree is still needed for the
            // comparison, so a second parse must leave earlier trees intact.
            PnPropTree* second = parser.Parse(written.c_str());
            ASSERT_NE(second, nullptr) << written;
            EXPECT_EQ(wztest::Outline(second), wztest::Outline(first)) << written;
            // Equal outlines could hide differences in spelling; writing the second tree must
            // reproduce the text exactly.
            EXPECT_EQ(Text(second, trailing), written);
            PnPropDelete(first);
            PnPropDelete(second);
        }
    }

    // Comments set by a program survive too (they are skipped when read back).
    PnPropParser parser;
    PnPropTree* tree = parser.Parse("A(x=1){2}");
    ASSERT_NE(tree, nullptr);
    tree->GetChild(0)->SetComment(PnString("top"));
    // Each line of the comment needs its own slashes, or "more" would be read back as content.
    tree->GetChild(0)->SetPropertyComment("x", "about x\nmore");
    for (int trailing = 0; trailing < 2; trailing++) {
        std::string written = Text(tree, trailing);
        PnPropTree* back = parser.Parse(written.c_str());
        ASSERT_NE(back, nullptr) << written;
        EXPECT_EQ(wztest::Outline(back), "A(x=i:1){i:2}");
        PnPropDelete(back);
    }
    PnPropDelete(tree);
}

} // namespace
