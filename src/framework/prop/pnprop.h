// pnprop.h -- the property tree: symbols with properties and children, values, its text parser and writer
//
// A tree is a root node "ROOT" whose children are symbols (a name, an optional property list and
// children) or plain values (integer, real or string). Readers parse a whole text with
// PnPropParser::Parse, walk the tree by child index, test symbol names and read properties by name.
// Reading the children by index in order costs one step each; a reader of a long list may as well
// follow GetFirstChild and GetNext. Whoever receives a tree owns it and deletes it with PnPropDelete.
//
//   PnPropInitCharTable();
//   PnPropParser parser;
//   PnPropTree* tree = parser.Parse(text);      // null after a logged error
//   PnPropNode* pad = tree ? tree->FindChild("PAD", 0) : nullptr;
//   int button = pad ? pad->GetProperty("button").GetInt() : 0;
//   PnPropDelete(tree);
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"

// Value types; the flag marks a value whose text has not yet been converted to its number.
enum { PNPROP_INT = 0, PNPROP_REAL = 1, PNPROP_STRING = 2 };
constexpr uint32_t PNPROP_UNCONVERTED = 0x80000000u;

// Node kinds.
enum { PNPROP_VALUE = 0, PNPROP_SYMBOL = 1, PNPROP_ROOT = 2, PNPROP_BLANK = -2 };

// A value: its text as written (or a symbol's name), its number once converted, and its type.
// Reads convert lazily, so the conversion state is mutable behind const reads.
class PnPropValue {
public:
    PnPropValue() = default;
    PnPropValue(const PnString& text, uint32_t type) : m_text(text), m_uType(type) {}
    static PnPropValue MakeInt(int32_t v);
    static PnPropValue MakeReal(float v);

    // The shared empty value that reads of a missing property return.
    static const PnPropValue Empty;

    // The text; a converted number without text is first formatted into it.
    const char* GetText() const;
    const PnString& GetString() const { return m_text; }
    int32_t GetInt() const;
    float GetFloat() const;
    void Resolve() const;
    void FormatNumber() const;
    // The text as the writer prints it: a string between double quotes.
    PnString GetOutputText() const;

    uint32_t GetType() const { return m_uType; }
    int32_t GetNumberInt() const { return m_number.i; }
    float GetNumberFloat() const { return m_number.f; }

private:
    mutable PnString m_text;
    mutable union {
        int32_t i;
        float f;
    } m_number = {0};
    mutable uint32_t m_uType = PNPROP_STRING;
};
static_assert(sizeof(PnPropValue) == 12, "text, number, type");

// One property of a node.
struct PnPropEntry {
    PnString name;
    PnPropValue value;
    PnString comment;
    PnPropEntry* next = nullptr;
};

class PnPropTree;

class PnPropNode {
public:
    PnPropNode() = default;
    // Deletes the children, unlinks itself from its parent and siblings, frees its properties.
    virtual ~PnPropNode();
    PnPropNode(const PnPropNode&) = delete;
    PnPropNode& operator=(const PnPropNode&) = delete;

    int32_t GetKind() const { return m_iKind; }
    void SetKind(int32_t kind) { m_iKind = kind; }
    const PnPropValue& GetValue() const { return m_value; }
    void SetValue(const PnPropValue& v) { m_value = v; }
    const char* GetText() const { return m_value.GetText(); }
    const PnString& GetComment() const { return m_comment; }
    void SetComment(const PnString& c) { m_comment = c; }

    // ---- navigation ----
    PnPropNode* GetChild(int32_t index) const;
    PnPropNode* GetNext() const { return m_pNext; }
    PnPropNode* GetPrev() const { return m_pPrev; }
    PnPropNode* GetParent() const { return m_pParent; }
    PnPropNode* GetFirstChild() const { return m_pFirstChild; }
    PnPropNode* GetLastChild() const { return m_pLastChild; }
    int32_t GetChildCount() const;
    PnPropNode* FindChild(const char* text, int32_t n) const;
    PnPropNode* FindNextSibling(const char* text) const;
    int32_t CountChildren(const char* text) const;

    // ---- properties ----
    const PnPropValue& GetProperty(const char* name) const;
    const PnPropValue& GetProperty(const char* name, const PnPropValue& def) const;
    const PnPropValue& GetPropertyAt(int32_t index) const;
    const PnPropValue& GetPropertyAt(int32_t index, const PnPropValue& def) const;
    const char* GetPropertyName(int32_t index) const;
    int32_t GetPropertyCount() const;
    int HasProperty(const char* name) const;
    void SetProperty(const PnString& name, const PnPropValue& value);
    void SetProperty(const char* name, const PnPropValue& value);
    void RemoveProperty(const char* name);
    const char* GetPropertyComment(int32_t index) const;
    const char* GetPropertyComment(const char* name) const;
    void SetPropertyComment(int32_t index, const char* comment);
    void SetPropertyComment(const char* name, const char* comment);
    void SetPropertyComment(const char* name, const PnString& comment);
    const PnPropEntry* GetFirstProperty() const { return m_pFirstProp; }

    // ---- editing ----
    PnPropNode* AddChild();
    PnPropNode* InsertChild(int32_t index);
    void RemoveChildAt(int32_t index);
    void RemoveChild(const char* text, int32_t n);
    // Moves every child of source before this node's child at index, then deletes source.
    void MoveChildren(PnPropNode* source, int32_t index);
    // Fills a fresh node with source's kind, value, properties and a deep copy of its children.
    void CopyFrom(const PnPropNode& source);

    // Appends node and its children as text at depth (tabs) to out.
    static void WriteText(PnString& out, const PnPropNode* node, int32_t depth, int trailingComments);

    // Links a node that has no parent in before `before` (null: at the end).
    void LinkChild(PnPropNode* child, PnPropNode* before);
    // Unlinks this node from its parent and siblings; the parent's first and last child follow.
    void Detach();

protected:
    int32_t m_iKind = PNPROP_BLANK;
    PnPropValue m_value;
    PnString m_comment;
    PnPropNode* m_pNext = nullptr;
    PnPropNode* m_pPrev = nullptr;
    PnPropNode* m_pParent = nullptr;
    PnPropNode* m_pFirstChild = nullptr;
    PnPropNode* m_pLastChild = nullptr;
    PnPropEntry* m_pFirstProp = nullptr;

private:
    PnPropEntry* FindEntry(const char* name) const;
    PnPropEntry* EntryAt(int32_t index) const;

    // The child GetChild found last and its index, so that reading the children in order takes one
    // step each; forgotten whenever a child is inserted before the end or leaves.
    mutable PnPropNode* m_pCursor = nullptr;
    mutable int32_t m_iCursor = 0;
};

// The root: kind 2, text "ROOT".
class PnPropTree : public PnPropNode {
public:
    PnPropTree();
    ~PnPropTree() override = default;
};

PnPropTree* PnPropDetachAsTree(PnPropNode* node);
PnPropTree* PnPropCloneAsTree(const PnPropNode* node);
PnPropTree* PnPropCloneTree(const PnPropNode* node);
void PnPropDelete(PnPropNode* node);

// ---- text parser ----

// Character classes of the parser.
constexpr uint8_t PNPROP_CLASS_IDSTART = 0x80;
constexpr uint8_t PNPROP_CLASS_DIGIT = 0x40;
constexpr uint8_t PNPROP_CLASS_SPACE = 0x20;
constexpr uint8_t PNPROP_CLASS_CONTROL = 0x10;
constexpr uint8_t PNPROP_CLASS_SIGN = 0x08;
constexpr uint8_t PNPROP_CLASS_QUOTE = 0x04;
constexpr uint8_t PNPROP_CLASS_PUNCT = 0x02;

void PnPropInitCharTable();
uint8_t PnPropCharClass(uint8_t c);
int PnPropIsControl(uint8_t c);
int PnPropIsSpace(uint8_t c);
int PnPropIsPunct(uint8_t c);
int PnPropIsValueChar(uint8_t c);
int PnPropIsValueStart(uint8_t c);
int PnPropIsIdentChar(uint8_t c);
int PnPropIsIdentStart(uint8_t c);

// Copies the run of identifier characters at the cursor into out and moves the cursor past it.
int PnPropReadWord(const char*& cursor, PnString& out);

// Tokens.
enum {
    PNPROP_TOKEN_ERROR = -1,
    PNPROP_TOKEN_END = 0,
    PNPROP_TOKEN_IDENT = 1001,
    PNPROP_TOKEN_INT = 2000,
    PNPROP_TOKEN_REAL = 2001,
    PNPROP_TOKEN_STRING = 2002,
};

// Deepest nesting of blocks a text may have; deeper texts are refused.
constexpr int32_t PNPROP_MAX_DEPTH = 200;

// One parse. Every error is logged once with its line number and ends the parse with no tree.
class PnPropParser {
public:
    PnPropTree* Parse(const char* text);
    int32_t GetLine() const { return m_iLine; }

    // Internal steps, public for tests of single tokens.
    int NextToken(const char*& cursor, PnString& text);
    int ReadValue(const char*& cursor, PnString& text);
    void SkipSpace(const char*& cursor);

private:
    enum BlockResult { FAIL = 0, DONE = 1, CLOSED = 2 };
    int ParseBlock(const char*& cursor, PnPropNode* node, int32_t depth);
    int ParseSymbol(const char*& cursor, const PnString& name, PnPropNode* parent, int32_t depth);
    int ParsePropertyList(const char*& cursor, PnPropNode* node);
    // Logs "(line):message" with the argument put into the message's %s.
    void Error(const char* message, const char* arg);
    // The message with the token text, or the other message when the token text is empty.
    void TokenError(const char* withText, const char* whenEmpty, const PnString& token);

    int32_t m_iLine = 1;
};

// ---- text writer ----

PnString PnPropToText(const PnPropNode* node, int trailingComments);
// The comment as "// " lines joined by a line feed and prefix.
PnString PnPropFormatComment(const PnString& comment, const char* prefix);
