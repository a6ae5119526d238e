// rankingtree.cpp -- the ranking readers' shared steps: whole-file read, parse, sections, dates, ids
#include "screens/ranking/internal/rankingtree.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/file/vqfile.h"
#include "host/log/vqlog.h"
#include "screens/ranking/rankevent.h"

namespace ranking {

// The message is built first, in 512 bytes; a longer one is cut, and the name is put in front
// afterwards.
void Log(const char* name, const char* fmt, ...)
{
    char message[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(message, sizeof(message), fmt, ap);
    va_end(ap);
    VqLogDebug("%s : %s", name, message);
}

char* ReadText(const char* drive, const char* file, int* allocFailed)
{
    *allocFailed = 0;
    VqFileHandle handle(drive, file, 0);
    if (handle.ReadAll(nullptr, 0, 0) == 0 || handle.IsError() || handle.GetBuffer() == nullptr) {
        return nullptr;
    }
    const int32_t size = handle.GetSize();
    // Two bytes more than the file, all zero: a file of 100 bytes gets 102, so the text ends in
    // NULs even when the file has none. The copy is needed because the buffer is reached through
    // handle, which goes at the return.
    char* text = static_cast<char*>(calloc(size_t(size) + 2, 1));
    if (text == nullptr) {
        *allocFailed = 1;
        return nullptr;
    }
    memcpy(text, handle.GetBuffer(), size_t(size));
    return text;
}

void ReleaseText(char* text) { free(text); }

// A failure leaves m_pRoot null, so Root() returning null is the sign to look for. After a wrong
// child count the tree itself is still held, and the destructor frees it. m_pszName keeps the
// caller's pointer, so the name has to outlive the object.
RankingTree::RankingTree(const char* name, const char* text, int32_t children) : m_pszName(name)
{
    PnPropInitCharTable();
    PnPropParser parser;
    m_pTree = parser.Parse(text);
    if (m_pTree == nullptr) {
        Log(name, "data broke");
        return;
    }
    const PnPropNode* root = m_pTree->GetFirstChild();
    // Nodes of other kinds in front of the first named node are passed over.
    while (root != nullptr && root->GetKind() != PNPROP_SYMBOL) {
        root = root->GetNext();
    }
    if (root == nullptr) {
        Log(name, "pRankInfo broke");
        return;
    }
    const int32_t count = root->GetChildCount();
    if (children >= 0 && count != children) {
        Log(name, "childsize error [%d]", count);
        return;
    }
    m_pRoot = root;
}

// The nodes handed out by Root and Section lie in this tree and must not be used after it.
RankingTree::~RankingTree() { PnPropDelete(m_pTree); }

// May be called after a failed parse: m_pRoot is null then, and the call logs and returns null.
const PnPropNode* RankingTree::Section(int32_t i) const
{
    const PnPropNode* section = m_pRoot != nullptr ? m_pRoot->GetChild(i) : nullptr;
    if (section == nullptr) {
        Log(m_pszName, "pRankChild broke");
        return nullptr;
    }
    if (section->GetKind() != PNPROP_SYMBOL) {
        Log(m_pszName, "illegal datatype");
        return nullptr;
    }
    return section;
}

// Gives "" instead of null, so IsNamed can compare a missing node too.
const char* NodeName(const PnPropNode* node)
{
    return node != nullptr && node->GetKind() == PNPROP_SYMBOL ? node->GetText() : "";
}

int IsNamed(const PnPropNode* node, const char* name) { return strcmp(NodeName(node), name) == 0; }

int32_t ChildCount(const PnPropNode* node) { return node != nullptr ? node->GetChildCount() : 0; }

// entry must not be null; ReadDates and ReadId test it before they call this.
int HasKind(const PnPropNode* entry, const char* kind)
{
    return strcmp(entry->GetProperty("KIND").GetText(), kind) == 0;
}

// n counts all children, not only values: with a value, a named node and a value, index 1 gives
// null and index 2 the second value.
const PnPropNode* ValueAt(const PnPropNode* entry, int32_t n)
{
    const PnPropNode* v = entry != nullptr ? entry->GetChild(n) : nullptr;
    return v != nullptr && v->GetKind() == PNPROP_VALUE ? v : nullptr;
}

// Children after the first "least" ones are not looked at; HasExactValues adds the check of the
// count.
int HasValues(const char* name, const PnPropNode* entry, int32_t least, const char* message)
{
    for (int32_t i = 0; i < least; ++i) {
        if (ValueAt(entry, i) == nullptr) {
            Log(name, "%s", message);
            return 0;
        }
    }
    return 1;
}

int HasExactValues(const char* name, const PnPropNode* entry, int32_t n, const char* message)
{
    if (ChildCount(entry) != n) {
        Log(name, "%s", message);
        return 0;
    }
    return HasValues(name, entry, n, message);
}

int32_t IntOf(const PnPropNode* value) { return value != nullptr ? value->GetValue().GetInt() : 0; }

const char* TextOf(const PnPropNode* value) { return value != nullptr ? value->GetText() : ""; }

// strtoull stops at the first character that is no digit, so "12a" gives 12; an empty text gives
// 0, and a number too large gives the greatest value of the type.
uint64_t UnsignedOf(const PnPropNode* value) { return strtoull(TextOf(value), nullptr, 10); }

// A text of 127 bytes and its NUL fill the field; one of 128 is refused whole, not cut.
int CopyText(char* out, const PnPropNode* value)
{
    const char* text = TextOf(value);
    const size_t n = strlen(text);
    if (n >= size_t(kTextBytes)) {
        return 0;
    }
    memcpy(out, text, n + 1);
    return 1;
}

// Entries are written as they pass, so after a failure at entry 1 dates[0] is already filled.
// Year, month and day are not checked for their range here.
int ReadDates(const char* name, const PnPropNode* section, int32_t count, int32_t (*dates)[3])
{
    const int32_t found = ChildCount(section);
    if (found != count) {
        Log(name, "childsize error_2 [%d]", found);
        return 0;
    }
    for (int32_t k = 0; k < count; ++k) {
        const PnPropNode* date = section->GetChild(k);
        if (date == nullptr || date->GetKind() != PNPROP_SYMBOL) {
            Log(name, "pDateInfo broke");
            return 0;
        }
        if (!HasKind(date, "date")) {
            Log(name, "illegal string");
            return 0;
        }
        if (!IsNamed(date, "DATE")) {
            Log(name, "illegal symbol");
            return 0;
        }
        // A date of fewer than three values is no date.
        if (!HasValues(name, date, 3, "pDateInfo broke")) {
            return 0;
        }
        for (int32_t i = 0; i < 3; ++i) {
            dates[k][i] = IntOf(ValueAt(date, i));
        }
    }
    return 1;
}

int ReadId(const char* name, const PnPropNode* section, int32_t* id, const char* missingEntry)
{
    const int32_t found = ChildCount(section);
    if (found != 1) {
        Log(name, "childsize error_2_id [%d]", found);
        return 0;
    }
    const PnPropNode* entry = section->GetChild(0);
    if (entry == nullptr || entry->GetKind() != PNPROP_SYMBOL) {
        Log(name, "%s", missingEntry);
        return 0;
    }
    if (!HasKind(entry, "id")) {
        Log(name, "illegal string");
        return 0;
    }
    if (!IsNamed(entry, "ID")) {
        Log(name, "illegal symbol");
        return 0;
    }
    if (!HasValues(name, entry, 1, missingEntry)) {
        return 0;
    }
    *id = IntOf(ValueAt(entry, 0));
    return 1;
}

// Reads into a local first, which is why a refused section leaves the shared date alone.
int ReadRankDate(const char* name, const PnPropNode* section)
{
    int32_t date[1][3];
    if (!ReadDates(name, section, 1, date)) {
        return 0;
    }
    g_iRankYear = date[0][0];
    g_iRankMonth = date[0][1];
    g_iRankDay = date[0][2];
    return 1;
}

} // namespace ranking
