// pnprop_parse.cpp -- the property-tree text parser: character classes, tokens, blocks, symbols, properties
//
// Text format:
//   item      = symbol | value | ','
//   symbol    = identifier [ '(' { name '=' value } ')' ] ( '{' { item } '}' [','] | ',' | <the parent's '}'> )
//   value     = number [','] | '"' bytes without control characters '"' [',']
//   comments  = '//' to the end of the line, '/*' ... '*/'
// Every error is logged once, in Japanese, with its line number; the first one ends the parse.
#include "framework/prop/pnprop.h"

#include "host/log/vqlog.h"

namespace {

// All zero until PnPropInitCharTable has run. Parse calls it, but direct users of the character
// tests, PnPropReadWord or single tokens must do so first.
uint8_t g_classes[256];
bool g_classesBuilt = false;

// Messages, Shift-JIS at run time.
constexpr const char* kMsgIllegalChar = "不正な文字'%s'が含まれています。";
// Messages containing %s serve as the format of Error's second step, so each may hold at most that
// one placeholder.
constexpr const char* kMsgBadData = "誤ったデータ'%s'が使用されました";
constexpr const char* kMsgTreeBadChar = "ツリーの解釈中に不正な文字'%s'がありました。";
constexpr const char* kMsgTreeBad = "ツリーの書式が不正です";
constexpr const char* kMsgTooManyClose = "'}'の数が多すぎます。";
constexpr const char* kMsgUnclosed = "'}'が終端していません";
constexpr const char* kMsgSymbolBadChar = "シンボルの解釈中に不正な文字'%s'がありました。";
constexpr const char* kMsgSymbolBad = "シンボルの書式が不正です。";
constexpr const char* kMsgTwoLists = "プロパティリストが多重定義されています。";
constexpr const char* kMsgPropBadChar = "プロパティの解釈中に不正な文字'%s'がありました。";
constexpr const char* kMsgPropBad = "プロパティの書式が不正です。";
constexpr const char* kMsgNoEquals = "プロパティ'%s'が'='で結ばれていません。";
constexpr const char* kMsgBadPropData = "プロパティ'%s'のデータが不正です。";
// Our own: nesting deep enough to exhaust the stack is refused.
constexpr const char* kMsgTooDeep = "ツリーの階層が深すぎます。";

// The cast matters where char is signed: a byte from 0x80 up would otherwise give a negative
// index.
uint8_t ClassOf(char c) { return g_classes[uint8_t(c)]; }

} // namespace

void PnPropInitCharTable()
{
    if (g_classesBuilt) {
        return;
    }
    for (int c = 0; c < 256; c++) {
        uint8_t m = 0;
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') {
            m |= PNPROP_CLASS_IDSTART;
        }
        if (c >= '0' && c <= '9') {
            m |= PNPROP_CLASS_DIGIT;
        }
        // Tab, line feed, form feed and carriage return are also control characters below, so they
        // separate tokens but cannot stand inside a quoted string.
        if (c == 0x09 || c == 0x0A || c == 0x0C || c == 0x0D || c == 0x20) {
            m |= PNPROP_CLASS_SPACE;
        }
        if (c <= 0x1F || c == 0x7F) {
            m |= PNPROP_CLASS_CONTROL;
        }
        if (c == '+' || c == '-' || c == '.') {
            m |= PNPROP_CLASS_SIGN;
        }
        if (c == '"') {
            m |= PNPROP_CLASS_QUOTE;
        }
        // NUL counts as punctuation too, which lets NextToken return the end of the text like any
        // other one-character token.
        if (c == '{' || c == '}' || c == '(' || c == ')' || c == ',' || c == '=' || c == 0) {
            m |= PNPROP_CLASS_PUNCT;
        }
        g_classes[c] = m;
    }
    g_classesBuilt = true;
}

uint8_t PnPropCharClass(uint8_t c) { return g_classes[c]; }
int PnPropIsControl(uint8_t c) { return (g_classes[c] & PNPROP_CLASS_CONTROL) != 0; }
int PnPropIsSpace(uint8_t c) { return (g_classes[c] & PNPROP_CLASS_SPACE) != 0; }
int PnPropIsPunct(uint8_t c) { return (g_classes[c] & PNPROP_CLASS_PUNCT) != 0; }
// 0xC8 joins letters, digits and signs (0x80 + 0x40 + 0x08), so 1.5e-3 is taken as one run.
int PnPropIsValueChar(uint8_t c) { return (g_classes[c] & 0xC8) != 0; }
// 0x4C joins digits, signs and the quote (0x40 + 0x08 + 0x04).
int PnPropIsValueStart(uint8_t c) { return (g_classes[c] & 0x4C) != 0; }
int PnPropIsIdentChar(uint8_t c) { return (g_classes[c] & 0xC0) != 0; }
int PnPropIsIdentStart(uint8_t c) { return (g_classes[c] & PNPROP_CLASS_IDSTART) != 0; }

// The first character is not checked, so a leading digit is accepted here; NextToken tests for an
// identifier start before calling. With no identifier character at the cursor, out becomes empty
// and the result is still 1.
int PnPropReadWord(const char*& cursor, PnString& out)
{
    const char* start = cursor;
    while (PnPropIsIdentChar(uint8_t(*cursor))) {
        cursor++;
    }
    out = PnString(start, int32_t(cursor - start));
    return 1;
}

// ---- tokens ----

void PnPropParser::SkipSpace(const char*& cursor)
{
    const char* c = cursor;
    for (;;) {
        while (ClassOf(*c) & PNPROP_CLASS_SPACE) {
            // Only the line feed counts, so a CR LF pair is one line.
            m_iLine += *c == '\n';
            c++;
        }
        if (c[0] == '/' && c[1] == '/') {
            c += 2;
            while (*c && *c != '\n') {
                c++;
            }
            continue; // the line feed is counted by the space loop
        }
        if (c[0] == '/' && c[1] == '*') {
            c += 2; // "/*/" does not close itself
            while (*c && !(c[0] == '*' && c[1] == '/')) {
                m_iLine += *c == '\n';
                c++;
            }
            // An unclosed comment stops at the NUL, and stepping two bytes on would leave the
            // text. The parser then simply meets the end of the text.
            if (*c) {
                c += 2;
            }
            continue;
        }
        break;
    }
    cursor = c;
}

int PnPropParser::ReadValue(const char*& cursor, PnString& text)
{
    const char* c = cursor;
    int token;
    if (*c == '"') {
        const char* start = ++c;
        // The NUL is a control character, so an unclosed string ends here at the latest. Bytes
        // from 0x80 up pass, and the second byte of a Shift-JIS character is never a quote or a
        // control code, so the scan by bytes holds.
        while (*c != '"' && !(ClassOf(*c) & PNPROP_CLASS_CONTROL)) {
            c++;
        }
        // Set before the closing quote is checked, so that the error message can show the bad
        // string.
        text = PnString(start, int32_t(c - start));
        if (*c != '"') {
            // The control byte goes with the bad string (not counted as a line), the end stays.
            cursor = *c ? c + 1 : c;
            return PNPROP_TOKEN_ERROR;
        }
        c++;
        token = PNPROP_TOKEN_STRING;
    } else {
        const char* start = c;
        bool point = false;
        while (PnPropIsValueChar(uint8_t(*c))) {
            point |= *c == '.';
            c++;
        }
        text = PnString(start, int32_t(c - start));
        // The point alone decides the type: -12 is an integer, 1.5e-3 a real. The characters are
        // not checked further, as conversion waits for the first read.
        token = point ? PNPROP_TOKEN_REAL : PNPROP_TOKEN_INT;
    }
    // The comma after a value belongs to it, even with spaces or comments in between. So "1,2"
    // gives two values, while in "1,,2" the second comma is left over and becomes an empty value
    // between them.
    SkipSpace(c);
    if (*c == ',') {
        c++;
    }
    cursor = c;
    return token;
}

int PnPropParser::NextToken(const char*& cursor, PnString& text)
{
    SkipSpace(cursor);
    uint8_t cls = ClassOf(*cursor);
    if (cls & PNPROP_CLASS_IDSTART) {
        PnPropReadWord(cursor, text);
        return PNPROP_TOKEN_IDENT;
    }
    // Signs and the point also start a value, so -5 and .5 need no digit in front.
    if (cls & (PNPROP_CLASS_DIGIT | PNPROP_CLASS_SIGN | PNPROP_CLASS_QUOTE)) {
        int token = ReadValue(cursor, text);
        if (token < 0) {
            Error(kMsgBadData, text.GetText());
        }
        return token;
    }
    if (cls & PNPROP_CLASS_PUNCT) {
        // The end of the text is a one-byte token holding the NUL; the cursor stays on it.
        text = PnString(cursor, 1);
        char c = *cursor;
        if (c) {
            cursor++;
        }
        // Punctuation is returned as its character code, at most 255, which cannot meet the token
        // numbers from 1001 up; the NUL gives 0, the same as PNPROP_TOKEN_END.
        return uint8_t(c);
    }
    text = PnString(cursor, 1);
    Error(kMsgIllegalChar, text.GetText());
    return PNPROP_TOKEN_ERROR;
}

// ---- structure ----

void PnPropParser::Error(const char* message, const char* arg)
{
    // Two steps: the line prefix around the message, then the argument into the message, so a
    // '%' in the quoted input prints as itself.
    PnString format;
    format.Format("(%d行目):%s\n", m_iLine, message);
    PnString line;
    line.Format(format.GetText(), arg ? arg : "");
    // The finished line goes in as an argument, because a '%' from the input would otherwise be
    // read as a format again.
    VqLogWarning("%s", line.GetText());
}

void PnPropParser::TokenError(const char* withText, const char* whenEmpty, const PnString& token)
{
    if (token.GetLength() == 0) {
        Error(whenEmpty, nullptr);
    } else {
        Error(withText, token.GetText());
    }
}

namespace {

// This relies on the integer, real and string tokens being consecutive, 2000 to 2002.
bool IsValueToken(int t) { return t >= PNPROP_TOKEN_INT && t <= PNPROP_TOKEN_STRING; }

PnPropValue ParsedValue(const PnString& text, int token)
{
    // Subtracting 2000 turns the token into the value type, so both enumerations must keep the
    // same order: 2001 becomes 1, a real. The flag leaves the conversion to the first read and
    // keeps the text as written.
    return PnPropValue(text, uint32_t(token - PNPROP_TOKEN_INT) | PNPROP_UNCONVERTED);
}

} // namespace

// Depth 0 is the whole text and ends at the NUL; a deeper block ends at its '}'. Nested blocks
// come back here through ParseSymbol.
int PnPropParser::ParseBlock(const char*& cursor, PnPropNode* node, int32_t depth)
{
    for (;;) {
        PnString tok;
        int t = NextToken(cursor, tok);
        if (t == PNPROP_TOKEN_IDENT) {
            int r = ParseSymbol(cursor, tok, node, depth);
            if (r == FAIL) {
                return FAIL;
            }
            if (r == CLOSED) {
                // The symbol had no block of its own and has already consumed this block's brace,
                // so the brace is handled here as if just read. In "A { B }" it is B that meets
                // the '}', and A's block ends.
                t = '}';
            } else {
                continue;
            }
        }
        if (IsValueToken(t)) {
            // Nodes are linked into the tree as soon as they are read, so a later error needs no
            // cleanup here: Parse deletes the root with all of them.
            PnPropNode* child = node->AddChild();
            child->SetKind(PNPROP_VALUE);
            child->SetValue(ParsedValue(tok, t));
            continue;
        }
        switch (t) {
        case ',': {
            PnPropNode* child = node->AddChild();
            child->SetKind(PNPROP_VALUE);
            // A comma with no value before it stands for an empty value, so the children after it
            // keep their positions.
            child->SetValue(PnPropValue(PnString(), PNPROP_INT | PNPROP_UNCONVERTED));
            continue;
        }
        case '}':
            if (depth > 0) {
                return DONE;
            }
            Error(kMsgTooManyClose, nullptr);
            return FAIL;
        case PNPROP_TOKEN_END:
            if (depth == 0) {
                return DONE;
            }
            Error(kMsgUnclosed, nullptr);
            return FAIL;
        default: TokenError(kMsgTreeBadChar, kMsgTreeBad, tok); return FAIL;
        }
    }
}

int PnPropParser::ParseSymbol(const char*& cursor, const PnString& name, PnPropNode* parent, int32_t depth)
{
    PnPropNode* sym = parent->AddChild();
    sym->SetKind(PNPROP_SYMBOL);
    // A name is text already, so it is stored without the unconverted flag.
    sym->SetValue(PnPropValue(name, PNPROP_STRING));
    bool hasList = false;
    for (;;) {
        PnString tok;
        int t = NextToken(cursor, tok);
        switch (t) {
        case '(':
            if (hasList) {
                Error(kMsgTwoLists, nullptr);
                return FAIL;
            }
            hasList = true;
            if (!ParsePropertyList(cursor, sym)) {
                return FAIL;
            }
            continue;
        case '{':
            // The top level is 0, so 200 blocks may be nested and the 201st is refused. Each level
            // costs a ParseBlock and a ParseSymbol call on the stack.
            if (depth + 1 > PNPROP_MAX_DEPTH) {
                Error(kMsgTooDeep, nullptr);
                return FAIL;
            }
            // ParseBlock returns FAIL or DONE but never CLOSED, so testing for zero is enough.
            if (!ParseBlock(cursor, sym, depth + 1)) {
                return FAIL;
            }
            // The comma after the block is taken here; left in place, the parent block would read
            // it as an empty value.
            SkipSpace(cursor);
            if (*cursor == ',') {
                cursor++;
            }
            return DONE;
        case ',': return DONE;
        // This brace belongs to the parent's block and is already consumed, so the parent has to
        // be told.
        case '}': return CLOSED;
        // The end of the text lands here too, so a last symbol without a block needs a comma after
        // it.
        default: TokenError(kMsgSymbolBadChar, kMsgSymbolBad, tok); return FAIL;
        }
    }
}

// ReadValue swallows an optional comma after each value, so "(a=1 b=2)" and "(a=1, b=2)" read the
// same. A comma before the first name is an error, as a name or ')' is expected there.
int PnPropParser::ParsePropertyList(const char*& cursor, PnPropNode* node)
{
    for (;;) {
        PnString name;
        int t = NextToken(cursor, name);
        if (t == ')') {
            return 1;
        }
        if (t != PNPROP_TOKEN_IDENT) {
            TokenError(kMsgPropBadChar, kMsgPropBad, name);
            return 0;
        }
        PnString tok;
        if (NextToken(cursor, tok) != '=') {
            Error(kMsgNoEquals, name.GetText());
            return 0;
        }
        t = NextToken(cursor, tok);
        // A bare identifier is no value; text has to be quoted.
        if (!IsValueToken(t)) {
            Error(kMsgBadPropData, name.GetText());
            return 0;
        }
        // A repeated name overwrites the earlier value: "(a=1 a=2)" leaves one property with 2.
        node->SetProperty(name, ParsedValue(tok, t));
    }
}

PnPropTree* PnPropParser::Parse(const char* text)
{
    PnPropInitCharTable();
    // Starting the count again lets one parser object read several texts in turn.
    m_iLine = 1;
    auto* tree = new PnPropTree;
    // A null text is parsed as an empty one and gives a root without children, so a null result
    // always means an error.
    const char* cursor = text ? text : "";
    if (!ParseBlock(cursor, tree, 0)) {
        PnPropDelete(tree);
        return nullptr;
    }
    return tree;
}
