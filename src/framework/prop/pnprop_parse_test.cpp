// pnprop_parse_test.cpp -- the property-tree parser: accepted texts and their trees, malformed texts
// and the exact Shift-JIS lines they log
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/prop/pnprop.h"
#include "framework/prop/prop_testing.h"
#include "testing/testing.h"

namespace {

// Feeds short texts to PnPropParser and checks three things: the tree that comes back, drawn as an
// outline string, the numbers read from it, and the log. Parse hands the caller a root to release
// with PnPropDelete, or null after logging at least one message. The accepted, malformed and token
// tables make a new parser and log capture for each row, so one row's messages cannot leak into
// the next. The last test goes below Parse and drives NextToken and the character-class functions
// directly.
class PnPropParseTest : public wztest::OwnHeapTest {};

// What the log receives for one parser message: the warning prefix, the line, and the log's own
// line feed after the message's.
std::string Line(int line, const std::string& message)
{
    return "00000000/(" + std::to_string(line) + "行目):" + message + "\n\n";
}

TEST_F(PnPropParseTest, AcceptedTexts)
{
    // In an outline, i:, r: and s: mark integer, real and string values followed by their text, a
    // bare word is a symbol, parentheses hold properties and braces hold children. A value takes
    // one comma after it as its own, so in "1,,2" the first comma belongs to the 1 and the second
    // stands alone and yields a blank integer, giving "i:1 i: i:2". A property named twice keeps
    // the later value.
    const struct {
        const char* text;
        const char* outline;
    } cases[] = {
        {"", ""},
        {"  \t\r\n\f", ""},
        {"// only a comment\n/* and\nanother */", ""},
        {"/* never closed", ""},
        {"// to the end", ""},
        {"A,", "A"},
        {"_a9_ ,", "_a9_"},
        {"1 2.5 \"x\"", "i:1 r:2.5 s:x"},
        {"1,,2", "i:1 i: i:2"},
        {",", "i:"},
        {"A(b = 1, c = \"s\") { 3, }", "A(b=i:1 c=s:s){i:3}"},
        {"A(b=1 c=2.0),", "A(b=i:1 c=r:2.0)"},
        {"A{} B{}", "A B"},
        {"A{1} B{2},", "A{i:1} B{i:2}"},
        {"A{B{C{1}}}", "A{B{C{i:1}}}"},
        {"A{B}", "A{B}"}, // a bare symbol closed by its parent's '}'
        {"A(b=1 b=\"two\"),", "A(b=s:two)"},
        {"A(b=1)\n{\n x(y=-2){ \"s\" } z, }", "A(b=i:1){x(y=i:-2){s:s} z}"},
        {"9abc - 1e5 .5 +3", "i:9abc i:- i:1e5 r:.5 i:+3"},
        {"1.2.3", "r:1.2.3"},
        {"\"\"", "s:"},
        {"\"a/b // c\"", "s:a/b // c"},
        {"/*/ 1 */ 2", "i:2"}, // the opening star does not close the comment
        {"1/**/2//x\n3", "i:1 i:2 i:3"},
        {"\"\x83\x65\x83\x58\x83\x67\" // \x83\x52\x83\x81\x83\x93\x83\x67", "s:\x83\x65\x83\x58\x83\x67"},
    };
    for (const auto& c : cases) {
        wztest::LogCapture log;
        PnPropParser parser;
        PnPropTree* tree = parser.Parse(c.text);
        // ASSERT rather than EXPECT, because the lines below dereference the tree; the log text is
        // printed to show why the parser refused.
        ASSERT_NE(tree, nullptr) << c.text << "\n" << log.Text();
        EXPECT_EQ(wztest::Outline(tree), c.outline) << c.text;
        EXPECT_EQ(log.Text(), "") << c.text;
        EXPECT_EQ(tree->GetKind(), PNPROP_ROOT);
        EXPECT_STREQ(tree->GetText(), "ROOT");
        PnPropDelete(tree);
    }
}

TEST_F(PnPropParseTest, ParsedValuesReadAsNumbers)
{
    PnPropParser parser;
    // The string takes the first of the two commas after it, so the second becomes the blank value
    // at index 5 and A lands at index 6. Having no point, 1e5 is an integer token: its conversion
    // stops at the e, so it reads as 1 even through GetFloat, while .5 is a real and keeps its
    // fraction.
    PnPropTree* tree = parser.Parse("9abc - 1e5 .5 \"15\" ,, A(n=-7 r=2.75),");
    ASSERT_NE(tree, nullptr);
    const struct {
        int index;
        int32_t i;
        float f;
    } cases[] = {{0, 9, 9.0f}, {1, 0, 0.0f}, {2, 1, 1.0f}, {3, 0, 0.5f}, {4, 15, 15.0f}, {5, 0, 0.0f}};
    for (const auto& c : cases) {
        const PnPropValue& v = tree->GetChild(c.index)->GetValue();
        EXPECT_EQ(v.GetInt(), c.i) << c.index;
        EXPECT_EQ(v.GetFloat(), c.f) << c.index;
    }
    EXPECT_EQ(tree->GetChild(4)->GetValue().GetType(), uint32_t(PNPROP_STRING)); // converted on every read
    PnPropNode* a = tree->FindChild("A", 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetProperty("n").GetInt(), -7);
    EXPECT_EQ(a->GetProperty("r").GetFloat(), 2.75f);
    EXPECT_EQ(a->GetProperty("r").GetInt(), 2);
    PnPropDelete(tree);
}

TEST_F(PnPropParseTest, MalformedTextsLogTheirLines)
{
    struct Message {
        int line;
        std::string text;
    };
    const struct {
        const char* text;
        std::vector<Message> messages;
    } cases[] = {
        {"A", {{1, "シンボルの解釈中に不正な文字''がありました。"}}},
        {"A B,", {{1, "シンボルの解釈中に不正な文字'B'がありました。"}}},
        {"A \"\"", {{1, "シンボルの書式が不正です。"}}},
        {"A(b=1)", {{1, "シンボルの解釈中に不正な文字''がありました。"}}},
        {"A =", {{1, "シンボルの解釈中に不正な文字'='がありました。"}}},
        {"}", {{1, "'}'の数が多すぎます。"}}},
        {"A }", {{1, "'}'の数が多すぎます。"}}},
        {"A,\n\n}", {{3, "'}'の数が多すぎます。"}}},
        {"A {", {{1, "'}'が終端していません"}}},
        {"A {\n B {\n 1,\n }\n", {{5, "'}'が終端していません"}}},
        {"A(b=1)(c=2)", {{1, "プロパティリストが多重定義されています。"}}},
        {"A()()", {{1, "プロパティリストが多重定義されています。"}}},
        {"A(b 1)", {{1, "プロパティ'b'が'='で結ばれていません。"}}},
        {"A(b = c)", {{1, "プロパティ'b'のデータが不正です。"}}},
        {"A(b = )", {{1, "プロパティ'b'のデータが不正です。"}}},
        {"A(1)", {{1, "プロパティの解釈中に不正な文字'1'がありました。"}}},
        {"A(\"\" = 1)", {{1, "プロパティの書式が不正です。"}}},
        {"A(b=1", {{1, "プロパティの解釈中に不正な文字''がありました。"}}},
        {"#", {{1, "不正な文字'#'が含まれています。"}, {1, "ツリーの解釈中に不正な文字'#'がありました。"}}},
        {"1\n2\n*", {{3, "不正な文字'*'が含まれています。"}, {3, "ツリーの解釈中に不正な文字'*'がありました。"}}},
        {"/x", {{1, "不正な文字'/'が含まれています。"}, {1, "ツリーの解釈中に不正な文字'/'がありました。"}}},
        {"50%", {{1, "不正な文字'%'が含まれています。"}, {1, "ツリーの解釈中に不正な文字'%'がありました。"}}},
        {"\x82\xa0",
         {{1, "不正な文字'\x82'が含まれています。"}, {1, "ツリーの解釈中に不正な文字'\x82'がありました。"}}},
        {"\"abc\n1", {{1, "誤ったデータ'abc'が使用されました"}, {1, "ツリーの解釈中に不正な文字'abc'がありました。"}}},
        {"\"abc", {{1, "誤ったデータ'abc'が使用されました"}, {1, "ツリーの解釈中に不正な文字'abc'がありました。"}}},
        {"\"\n", {{1, "誤ったデータ''が使用されました"}, {1, "ツリーの書式が不正です"}}},
        {"A(b=\"x\ty\")", {{1, "誤ったデータ'x'が使用されました"}, {1, "プロパティ'b'のデータが不正です。"}}},
        {"{", {{1, "ツリーの解釈中に不正な文字'{'がありました。"}}},
        {")", {{1, "ツリーの解釈中に不正な文字')'がありました。"}}},
        // A value's trailing spaces and comments are read before the next token is judged.
        {"1 // one\n\n)", {{3, "ツリーの解釈中に不正な文字')'がありました。"}}},
        {"A(b=1 /*\n*/ =)", {{2, "プロパティの解釈中に不正な文字'='がありました。"}}},
    };
    for (const auto& c : cases) {
        wztest::LogCapture log;
        PnPropParser parser;
        PnPropTree* tree = parser.Parse(c.text);
        EXPECT_EQ(tree, nullptr) << c.text;
        // Does nothing when the parse failed as expected; if a text is wrongly accepted, this
        // keeps its tree from leaking.
        PnPropDelete(tree);
        std::string expect;
        for (const auto& m : c.messages) {
            expect += Line(m.line, m.text);
        }
        EXPECT_EQ(log.Text(), expect) << c.text;
    }
}

TEST_F(PnPropParseTest, MessagesAreShiftJisBytes)
{
    wztest::LogCapture log;
    PnPropParser parser;
    // Compared with raw bytes, so this check does not depend on how the compiler encodes the
    // Japanese literals used in the other tests.
    EXPECT_EQ(parser.Parse("A,\n\n}"), nullptr);
    // "(3行目):'}'の数が多すぎます。" in Shift-JIS.
    const unsigned char want[] = {0x28, 0x33, 0x8d, 0x73, 0x96, 0xda, 0x29, 0x3a, 0x27, 0x7d, 0x27,
                                  0x82, 0xcc, 0x90, 0x94, 0x82, 0xaa, 0x91, 0xbd, 0x82, 0xb7, 0x82,
                                  0xac, 0x82, 0xdc, 0x82, 0xb7, 0x81, 0x42, '\n', '\n'};
    EXPECT_EQ(log.Text(), "00000000/" + std::string(reinterpret_cast<const char*>(want), sizeof(want)));
    log.Clear();
    EXPECT_EQ(parser.Parse("\"abc"), nullptr);
    // "誤ったデータ'abc'が使用されました"
    const unsigned char bad[] = {0x8c, 0xeb, 0x82, 0xc1, 0x82, 0xbd, 0x83, 0x66, 0x81, 0x5b, 0x83,
                                 0x5e, 0x27, 0x61, 0x62, 0x63, 0x27, 0x82, 0xaa, 0x8e, 0x67, 0x97,
                                 0x70, 0x82, 0xb3, 0x82, 0xea, 0x82, 0xdc, 0x82, 0xb5, 0x82, 0xbd};
    // Searched for instead of compared whole, because the tree level logs a second message after
    // this one.
    EXPECT_NE(log.Text().find(std::string(reinterpret_cast<const char*>(bad), sizeof(bad))), std::string::npos);
}

TEST_F(PnPropParseTest, DeepNestingIsRefused)
{
    std::string ok, deep;
    for (int i = 0; i < PNPROP_MAX_DEPTH; i++) {
        ok += "A{";
    }
    ok += std::string(PNPROP_MAX_DEPTH, '}');
    // ok nests exactly PNPROP_MAX_DEPTH blocks and must pass; one more block around it makes
    // PNPROP_MAX_DEPTH + 1, the smallest depth that is refused.
    deep = "A{" + ok + "}";
    PnPropParser parser;
    PnPropTree* tree = parser.Parse(ok.c_str());
    EXPECT_NE(tree, nullptr);
    PnPropDelete(tree);
    wztest::LogCapture log;
    EXPECT_EQ(parser.Parse(deep.c_str()), nullptr);
    EXPECT_EQ(log.Text(), Line(1, "ツリーの階層が深すぎます。"));
}

TEST_F(PnPropParseTest, Tokens)
{
    // The tokenizer and class functions are called here without going through Parse, so the table
    // they look characters up in is set up first.
    PnPropInitCharTable();
    const struct {
        const char* text;
        int token;
        std::string tokenText;
        // Bytes the cursor moves, including skipped spaces and comments. Number and string tokens
        // also take one following comma: "  12,x" is two spaces, two digits and the comma, 5 in
        // total. An identifier leaves the next character alone, so "abc_1(" stops at 5 before the
        // parenthesis, and an error token does not move the cursor.
        int consumed;
    } cases[] = {
        {"abc_1(", PNPROP_TOKEN_IDENT, "abc_1", 5},
        {"  12,x", PNPROP_TOKEN_INT, "12", 5},
        {"-.5 ,", PNPROP_TOKEN_REAL, "-.5", 5},
        {"\"q\" // c\n ,", PNPROP_TOKEN_STRING, "q", 11},
        {"=", '=', "=", 1},
        {"", PNPROP_TOKEN_END, std::string(1, '\0'), 0},
        {"   ", PNPROP_TOKEN_END, std::string(1, '\0'), 3},
        {"\v", PNPROP_TOKEN_ERROR, "\v", 0}, // vertical tab is no space
    };
    for (const auto& c : cases) {
        wztest::LogCapture log;
        PnPropParser parser;
        PnString text;
        const char* cursor = c.text;
        EXPECT_EQ(parser.NextToken(cursor, text), c.token) << c.text;
        // Built with an explicit length because the end token's text is a single NUL byte, which a
        // plain C-string comparison would take for no text.
        EXPECT_EQ(std::string(text.GetText(), size_t(text.GetLength())), c.tokenText) << c.text;
        EXPECT_EQ(cursor - c.text, c.consumed) << c.text;
    }
    EXPECT_EQ(PnPropIsSpace('\v'), 0);
    EXPECT_NE(PnPropIsControl('\v'), 0);
    EXPECT_NE(PnPropIsPunct(0), 0);
    EXPECT_EQ(PnPropCharClass(0xA0), 0);
    const char* word = "ab9-x";
    PnString out;
    // The word pointer is passed by reference and is left on the first character that is not part
    // of the word, here the minus.
    EXPECT_EQ(PnPropReadWord(word, out), 1);
    EXPECT_STREQ(out.GetText(), "ab9");
    EXPECT_STREQ(word, "-x");
}

} // namespace
