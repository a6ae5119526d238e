// pnprop.cpp -- the property tree: values and their lazy conversion, nodes, properties and editing
#include "framework/prop/pnprop.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "framework/text/vqstr.h"

// ---- values ----

const PnPropValue PnPropValue::Empty;

namespace {

// A null on either side matches nothing, not even another null, so the searches below can pass
// their arguments through unchecked.
bool SameText(const char* a, const char* b) { return a && b && VqStrCompare(a, b) == 0; }

// atoi with the overflow made explicit: out-of-range texts clamp to the nearest limit.
int32_t TextToInt(const char* text)
{
    // Parsing stops at the first character that is no decimal digit, so "12abc" gives 12 and a
    // text without leading digits gives 0. Where long has 32 bits, strtol clamps by itself and the
    // tests below never hold.
    long v = strtol(text, nullptr, 10);
    if (v > INT32_MAX) {
        return INT32_MAX;
    }
    if (v < INT32_MIN) {
        return INT32_MIN;
    }
    return int32_t(v);
}

float TextToFloat(const char* text) { return float(strtod(text, nullptr)); }

// Truncation toward zero; values outside the integer range clamp, NaN gives 0.
int32_t FloatToInt(float f)
{
    if (std::isnan(f)) {
        return 0;
    }
    // INT32_MAX has no exact float, so the test uses 2^31, the first float above the range. The
    // next lower float, 2147483520, still converts. Casting a value outside the range would be
    // undefined behaviour.
    if (f >= 2147483648.0f) {
        return INT32_MAX;
    }
    if (f <= -2147483648.0f) {
        return INT32_MIN;
    }
    return int32_t(f);
}

} // namespace

// The value starts without text and without the unconverted flag, so Resolve leaves the number
// alone and GetText writes the text when it is first asked for.
PnPropValue PnPropValue::MakeInt(int32_t v)
{
    PnPropValue r(PnString(), PNPROP_INT);
    r.m_number.i = v;
    return r;
}

PnPropValue PnPropValue::MakeReal(float v)
{
    PnPropValue r(PnString(), PNPROP_REAL);
    r.m_number.f = v;
    return r;
}

void PnPropValue::Resolve() const
{
    if (!(m_uType & PNPROP_UNCONVERTED)) {
        return;
    }
    // The flag goes first because the comparisons below need the bare type: with it set, an
    // integer would read 0x80000000 instead of 0. It also makes the conversion happen once per
    // assigned value. A string only loses the flag and has no number stored.
    m_uType &= ~PNPROP_UNCONVERTED;
    if (m_uType == PNPROP_INT) {
        m_number.i = TextToInt(m_text.GetText());
    } else if (m_uType == PNPROP_REAL) {
        m_number.f = TextToFloat(m_text.GetText());
    }
}

int32_t PnPropValue::GetInt() const
{
    Resolve();
    switch (m_uType) {
    case PNPROP_INT: return m_number.i;
    case PNPROP_REAL: return FloatToInt(m_number.f);
    // Strings are parsed anew on each call, as their number is not kept.
    case PNPROP_STRING: return TextToInt(m_text.GetText());
    default: return 0;
    }
}

float PnPropValue::GetFloat() const
{
    Resolve();
    switch (m_uType) {
    case PNPROP_INT: return float(m_number.i);
    case PNPROP_REAL: return m_number.f;
    case PNPROP_STRING: return TextToFloat(m_text.GetText());
    default: return 0.0f;
    }
}

void PnPropValue::FormatNumber() const
{
    if (m_uType == PNPROP_INT) {
        m_text.Format("%d", m_number.i);
    } else if (m_uType == PNPROP_REAL) {
        // "%f" writes six decimals, so 0.5 becomes 0.500000 and finer digits do not survive in the
        // text.
        m_text.Format("%f", double(m_number.f));
    }
}

const char* PnPropValue::GetText() const
{
    // An unconverted value still carries the flag, fails both comparisons and returns its text as
    // written. An empty integer from the parser therefore reads as an empty text before GetInt has
    // resolved it and as "0" afterwards.
    if (m_text.IsEmpty() && (m_uType == PNPROP_INT || m_uType == PNPROP_REAL)) {
        FormatNumber();
    }
    return m_text.GetText();
}

PnString PnPropValue::GetOutputText() const
{
    // Called for its side effect: a number without text gets it here, before m_text is used below.
    GetText();
    // The flag is masked out because a parsed string keeps it until something resolves the value.
    if ((m_uType & ~PNPROP_UNCONVERTED) == PNPROP_STRING) {
        PnString quoted("\"");
        quoted.Append(m_text);
        quoted.Append("\"", 1);
        return quoted;
    }
    return m_text;
}

// ---- nodes ----

PnPropTree::PnPropTree()
{
    m_iKind = PNPROP_ROOT;
    m_value = PnPropValue(PnString("ROOT"), PNPROP_STRING);
}

// Children go first, each taking itself out of this node's list; then this node leaves its own
// parent, so deleting a node anywhere leaves the tree consistent.
PnPropNode::~PnPropNode()
{
    while (m_pFirstChild) {
        // The child's destructor calls Detach, which moves m_pFirstChild on to the next child;
        // that is what ends this loop.
        delete m_pFirstChild;
    }
    m_pLastChild = nullptr;
    Detach();
    while (m_pFirstProp) {
        PnPropEntry* e = m_pFirstProp;
        m_pFirstProp = e->next;
        delete e;
    }
}

// A node without parent or siblings passes through unchanged, so the destructor can call this on a
// node that was already taken out.
void PnPropNode::Detach()
{
    if (m_pNext) {
        m_pNext->m_pPrev = m_pPrev;
    }
    if (m_pPrev) {
        m_pPrev->m_pNext = m_pNext;
    }
    if (m_pParent) {
        // The cursor may point at this very node or at one whose index is about to drop, so it is
        // dropped on any removal, even of the last child.
        m_pParent->m_pCursor = nullptr;
        if (m_pParent->m_pFirstChild == this) {
            m_pParent->m_pFirstChild = m_pNext;
        }
        if (m_pParent->m_pLastChild == this) {
            m_pParent->m_pLastChild = m_pPrev;
        }
    }
    // LinkChild expects a node without old links, and a second Detach must find nothing to unlink.
    m_pNext = m_pPrev = m_pParent = nullptr;
}

void PnPropNode::LinkChild(PnPropNode* child, PnPropNode* before)
{
    child->m_pParent = this;
    if (!before) {
        // Appending changes no existing index, so the cursor stays valid on this path. The parser
        // adds all its nodes this way.
        child->m_pPrev = m_pLastChild;
        child->m_pNext = nullptr;
        if (m_pLastChild) {
            m_pLastChild->m_pNext = child;
        } else {
            m_pFirstChild = child;
        }
        m_pLastChild = child;
        return;
    }
    m_pCursor = nullptr; // the children from `before` on move up one index
    child->m_pNext = before;
    child->m_pPrev = before->m_pPrev;
    if (before->m_pPrev) {
        before->m_pPrev->m_pNext = child;
    } else {
        m_pFirstChild = child;
    }
    before->m_pPrev = child;
}

PnPropNode* PnPropNode::GetChild(int32_t index) const
{
    if (index < 0) {
        return nullptr;
    }
    // From the remembered child when that is nearer than the first one.
    PnPropNode* c = m_pFirstChild;
    int32_t at = 0;
    // With the cursor at 10, index 7 is 3 steps back against 7 from the front, so the cursor is
    // used; index 4 is 6 steps back against 4, so the walk starts at the first child. For an index
    // beyond the cursor the difference is negative and the cursor wins.
    if (m_pCursor && m_iCursor - index < index) {
        c = m_pCursor;
        at = m_iCursor;
    }
    for (; c && at < index; at++) {
        c = c->m_pNext;
    }
    for (; c && at > index; at--) {
        c = c->m_pPrev;
    }
    // An index past the end returns null and leaves the remembered child as it was.
    if (c) {
        m_pCursor = c;
        m_iCursor = index;
    }
    return c;
}

// The count is not stored, so each call walks the whole list; keep it out of loop conditions over
// long lists.
int32_t PnPropNode::GetChildCount() const
{
    int32_t n = 0;
    for (PnPropNode* c = m_pFirstChild; c; c = c->m_pNext) {
        n++;
    }
    return n;
}

PnPropNode* PnPropNode::FindChild(const char* text, int32_t n) const
{
    if (n < 0) {
        return nullptr;
    }
    for (PnPropNode* c = m_pFirstChild; c; c = c->m_pNext) {
        // n drops only on a match, because the right side is not evaluated otherwise. For children
        // A, B, A a search for A with n = 1 returns the third child.
        if (SameText(c->GetText(), text) && n-- == 0) {
            return c;
        }
    }
    return nullptr;
}

// The search starts after this node, so FindChild with 0 followed by repeated calls visits all
// children of one name in order.
PnPropNode* PnPropNode::FindNextSibling(const char* text) const
{
    for (PnPropNode* c = m_pNext; c; c = c->m_pNext) {
        if (SameText(c->GetText(), text)) {
            return c;
        }
    }
    return nullptr;
}

int32_t PnPropNode::CountChildren(const char* text) const
{
    int32_t n = 0;
    for (PnPropNode* c = m_pFirstChild; text && c; c = c->m_pNext) {
        n += SameText(c->GetText(), text);
    }
    return n;
}

// ---- properties ----

PnPropEntry* PnPropNode::FindEntry(const char* name) const
{
    for (PnPropEntry* e = m_pFirstProp; name && e; e = e->next) {
        if (SameText(e->name.GetText(), name)) {
            return e;
        }
    }
    return nullptr;
}

// A negative index gives the first entry. GetPropertyAt and GetPropertyName accept that, while the
// comment functions refuse negative indexes before calling.
PnPropEntry* PnPropNode::EntryAt(int32_t index) const
{
    PnPropEntry* e = m_pFirstProp;
    for (; e && index > 0; index--) {
        e = e->next;
    }
    return e;
}

const PnPropValue& PnPropNode::GetProperty(const char* name) const { return GetProperty(name, PnPropValue::Empty); }

// The result is a reference to the stored value or to def itself, so def must live as long as the
// result is used, and removing the property ends the reference too.
const PnPropValue& PnPropNode::GetProperty(const char* name, const PnPropValue& def) const
{
    PnPropEntry* e = FindEntry(name);
    return e ? e->value : def;
}

const PnPropValue& PnPropNode::GetPropertyAt(int32_t index) const { return GetPropertyAt(index, PnPropValue::Empty); }

const PnPropValue& PnPropNode::GetPropertyAt(int32_t index, const PnPropValue& def) const
{
    PnPropEntry* e = EntryAt(index);
    return e ? e->value : def;
}

const char* PnPropNode::GetPropertyName(int32_t index) const
{
    PnPropEntry* e = EntryAt(index);
    return e ? e->name.GetText() : nullptr;
}

int32_t PnPropNode::GetPropertyCount() const
{
    int32_t n = 0;
    for (PnPropEntry* e = m_pFirstProp; e; e = e->next) {
        n++;
    }
    return n;
}

int PnPropNode::HasProperty(const char* name) const { return FindEntry(name) != nullptr; }

void PnPropNode::SetProperty(const PnString& name, const PnPropValue& value)
{
    if (PnPropEntry* e = FindEntry(name.GetText())) {
        // A replaced value keeps the property's place in the list and its comment.
        e->value = value;
        return;
    }
    auto* e = new PnPropEntry;
    e->name = name;
    e->value = value;
    // Walking the links instead of the entries lets an empty list and a filled one end in the same
    // assignment. New names go to the end, so the order of setting is the order of reading.
    PnPropEntry** link = &m_pFirstProp;
    while (*link) {
        link = &(*link)->next;
    }
    *link = e;
}

void PnPropNode::SetProperty(const char* name, const PnPropValue& value) { SetProperty(PnString(name), value); }

void PnPropNode::RemoveProperty(const char* name)
{
    for (PnPropEntry** link = &m_pFirstProp; name && *link; link = &(*link)->next) {
        PnPropEntry* e = *link;
        if (SameText(e->name.GetText(), name)) {
            *link = e->next;
            delete e;
            // The names set through SetProperty are unique, so the first match is the only one;
            // the loop step must not run after the unlinking, as *link may now be null.
            return;
        }
    }
}

const char* PnPropNode::GetPropertyComment(int32_t index) const
{
    PnPropEntry* e = index < 0 ? nullptr : EntryAt(index);
    return e ? e->comment.GetText() : nullptr;
}

const char* PnPropNode::GetPropertyComment(const char* name) const
{
    PnPropEntry* e = FindEntry(name);
    return e ? e->comment.GetText() : nullptr;
}

void PnPropNode::SetPropertyComment(int32_t index, const char* comment)
{
    if (PnPropEntry* e = index < 0 ? nullptr : EntryAt(index)) {
        e->comment = comment;
    }
}

void PnPropNode::SetPropertyComment(const char* name, const char* comment)
{
    if (PnPropEntry* e = FindEntry(name)) {
        e->comment = comment;
    }
}

void PnPropNode::SetPropertyComment(const char* name, const PnString& comment)
{
    if (PnPropEntry* e = FindEntry(name)) {
        e->comment = comment;
    }
}

// ---- editing ----

namespace {

// A placeholder for the caller to fill: the parser sets kind and value straight after AddChild.
PnPropNode* NewBlank()
{
    auto* n = new PnPropNode;
    n->SetKind(PNPROP_BLANK);
    n->SetValue(PnPropValue(PnString(), PNPROP_INT));
    return n;
}

} // namespace

PnPropNode* PnPropNode::AddChild()
{
    PnPropNode* n = NewBlank();
    LinkChild(n, nullptr);
    return n;
}

PnPropNode* PnPropNode::InsertChild(int32_t index)
{
    PnPropNode* n = NewBlank();
    // An index past the end makes GetChild return null, which LinkChild takes as "append". The
    // same happens with an empty list.
    LinkChild(n, index <= 0 ? m_pFirstChild : GetChild(index));
    return n;
}

// Negative indexes mean the first child; an index past the end deletes null, which does nothing.
void PnPropNode::RemoveChildAt(int32_t index) { delete GetChild(index < 0 ? 0 : index); }

void PnPropNode::RemoveChild(const char* text, int32_t n) { delete FindChild(text, n < 0 ? 0 : n); }

void PnPropNode::MoveChildren(PnPropNode* source, int32_t index)
{
    // Moving a node's children into the node itself or below it would make a cycle.
    for (const PnPropNode* p = this; p; p = p->m_pParent) {
        if (p == source) {
            return;
        }
    }
    if (!source) {
        return;
    }
    // The position is looked up once and stays fixed, so the order is kept: moving A and B before
    // X gives A X, then A B X. If source is itself the child at index, its children end up in its
    // place.
    PnPropNode* before = index <= 0 ? m_pFirstChild : GetChild(index);
    while (PnPropNode* c = source->m_pFirstChild) {
        c->Detach();
        LinkChild(c, before);
    }
    // Source has no children left by now, so only the node and its properties go; the caller's
    // pointer is dead afterwards.
    delete source;
}

void PnPropNode::CopyFrom(const PnPropNode& source)
{
    m_iKind = source.m_iKind;
    m_value = source.m_value;
    // The end of the list is found once, then link follows each copy. Names are not looked up,
    // which is why the target has to be a fresh node.
    PnPropEntry** link = &m_pFirstProp;
    while (*link) {
        link = &(*link)->next;
    }
    for (const PnPropEntry* e = source.m_pFirstProp; e; e = e->next) {
        auto* copy = new PnPropEntry;
        copy->name = e->name;
        copy->value = e->value;
        copy->comment = e->comment;
        *link = copy;
        link = &copy->next;
    }
    for (const PnPropNode* c = source.m_pFirstChild; c; c = c->m_pNext) {
        // The child is linked in before it is filled, so the partial copy is owned by the tree at
        // each step of the recursion.
        AddChild()->CopyFrom(*c);
    }
}

PnPropTree* PnPropDetachAsTree(PnPropNode* node)
{
    if (!node) {
        return nullptr;
    }
    // The node itself moves, so it must leave its old parent before LinkChild overwrites its
    // links. The new tree then owns it.
    node->Detach();
    auto* tree = new PnPropTree;
    tree->LinkChild(node, nullptr);
    return tree;
}

PnPropTree* PnPropCloneAsTree(const PnPropNode* node)
{
    if (!node) {
        return nullptr;
    }
    auto* tree = new PnPropTree;
    // The root keeps its "ROOT" value and gets the copy as its single child.
    tree->AddChild()->CopyFrom(*node);
    return tree;
}

PnPropTree* PnPropCloneTree(const PnPropNode* node)
{
    if (!node) {
        return nullptr;
    }
    auto* tree = new PnPropTree;
    // Here the copy replaces the root's own kind and value, so cloning a symbol gives a tree whose
    // top node is that symbol.
    tree->CopyFrom(*node);
    return tree;
}

void PnPropDelete(PnPropNode* node) { delete node; }
