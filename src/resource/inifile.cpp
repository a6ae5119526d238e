// inifile.cpp -- the INI reader: the node pool, loading and parsing in place, lookups from the last
// hit, the standalone value read and the field splitter
#include "resource/inifile.h"

#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/heap/vqheap.h"
#include "host/clock.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"
#include "resource/wzmisc.h"

namespace {

// Turns INI text into linked lists of section and key nodes and answers lookups by name or by
// index. Load copies the whole text into one heap buffer, cuts it into NUL-terminated lines and
// has ParseLine hang pooled nodes on it whose names and values point into that buffer. Lookups
// start at the last hit kept in a cursor, and the typed getters pass through Lookup or Field,
// which record misses in flags. CIniList splits a single string the same way, while ReadValue
// scans a file directly without nodes. Nodes come from one process-wide pool, so it must outlive
// every loaded file and list.
char g_empty[1] = {0};
CIniNodePool* g_pool = nullptr;
IniTransferHook g_lock = nullptr;
IniTransferHook g_unlock = nullptr;
IniReadHook g_read = nullptr;

// Both counts are nodes per block, not limits: Take adds another block of the same size when the
// free list runs dry.
constexpr int32_t kSectionNodes = 1000;
constexpr int32_t kKeyNodes = 10000;
constexpr int32_t kTries = 3;
constexpr int64_t kEagainWaitUs = 100000;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// In place: leading blanks counted, trailing spaces cut, one pair of enclosing quotes dropped, the
// rest moved to the front.
void Trim(char* s)
{
    // Worked through for two blanks, "a b" in quotes and one trailing space: n is 2 and e drops
    // from 8 to 7, the quotes move them to 3 and 6, and the four bytes a, blank, b and NUL go to
    // the front.
    const size_t len = strlen(s);
    size_t n = 0;
    while (n < len && IsBlank(s[n])) {
        n++;
    }
    size_t e = len;
    while (e > 0 && s[e - 1] == ' ') {
        e--;
    }
    s[e] = 0;
    bool unquoted = false;
    // The e > n test comes before the subtraction because both are unsigned, and the length of at
    // least 2 keeps a lone quote from serving as both the opening and the closing one.
    if (n < len && e > 0 && e > n && e - n >= 2 && s[n] == '"' && s[e - 1] == '"') {
        n++;
        e--;
        s[e] = 0;
        unquoted = true;
    }
    if (n > 0 && e > n) {
        // The extra byte carries the NUL along; the ranges may overlap, hence memmove.
        memmove(s, s + n, e - n + 1);
    } else if (unquoted) {
        // Two quotes and nothing between them: an empty value.
        s[0] = 0;
    }
}

int SeekTries(FILE* fp, long off, int whence)
{
    for (int i = 0; i < kTries; i++) {
        if (fseek(fp, off, whence) == 0) {
            return 1;
        }
    }
    return 0;
}

} // namespace

// ---- the node pool ----

CIniNodePool::Block* CIniNodePool::NewBlock(int32_t count, uint32_t nodeSize)
{
    // The block header and its node array are two separate heap allocations, so the destructor
    // frees them separately.
    Block* b = static_cast<Block*>(VqHeapAlloc(sizeof(Block), 0));
    b->nodes = VqHeapAlloc(uint32_t(count) * nodeSize, 0);
    b->count = count;
    b->next = nullptr;
    // Each node's first word links the free list, in storage order.
    uint8_t* base = static_cast<uint8_t*>(b->nodes);
    for (int32_t i = 0; i < count; i++) {
        // The link shares storage with the node's first field, so a free node's m_pPool or m_pName
        // holds no usable value until TakeSection or TakeKey refills the node.
        void* next = (i + 1 < count) ? base + uint32_t(i + 1) * nodeSize : nullptr;
        memcpy(base + uint32_t(i) * nodeSize, &next, sizeof(next));
    }
    b->freeHead = b->nodes;
    return b;
}

CIniNodePool::CIniNodePool(int32_t sections, int32_t keys)
    : m_pSections(NewBlock(sections, sizeof(CIniSection))), m_pKeys(NewBlock(keys, sizeof(CIniKey)))
{
}

// Frees whole blocks whether or not their nodes were given back, so files and lists still holding
// nodes must be released before this runs.
CIniNodePool::~CIniNodePool()
{
    for (Block* chain : {m_pSections, m_pKeys}) {
        while (chain != nullptr) {
            Block* next = chain->next;
            VqHeapFree(chain->nodes, 0);
            VqHeapFree(chain, 0);
            chain = next;
        }
    }
}

void* CIniNodePool::Take(Block* first, uint32_t nodeSize)
{
    // One free list serves the whole chain and hangs on the first block. With 1000 section nodes
    // in use, the next request adds a second block of 1000 and hands out its first node.
    if (first->freeHead == nullptr) {
        // A new block goes right behind the first one; its nodes become the free list.
        Block* b = NewBlock(first->count, nodeSize);
        b->next = first->next;
        first->next = b;
        first->freeHead = b->freeHead;
        // The list now belongs to the first block; leaving a second head here would describe the
        // same nodes twice.
        b->freeHead = nullptr;
    }
    void* node = first->freeHead;
    void* next;
    memcpy(&next, node, sizeof(next));
    first->freeHead = next;
    return node;
}

CIniSection* CIniNodePool::TakeSection()
{
    // A taken node still carries the free-list link in its first word, so every field is reset
    // before it is handed out.
    auto* s = static_cast<CIniSection*>(Take(m_pSections, sizeof(CIniSection)));
    *s = CIniSection{this, g_empty, nullptr, nullptr, nullptr, nullptr, 0};
    return s;
}

CIniKey* CIniNodePool::TakeKey()
{
    auto* k = static_cast<CIniKey*>(Take(m_pKeys, sizeof(CIniKey)));
    *k = CIniKey{g_empty, g_empty, nullptr};
    return k;
}

// Pushes the node on the front of the free list, so the last one given back is the next one taken.
// The write destroys m_pPool, which the caller must have finished using.
void CIniNodePool::GiveSection(CIniSection* node)
{
    void* head = m_pSections->freeHead;
    memcpy(static_cast<void*>(node), &head, sizeof(head));
    m_pSections->freeHead = node;
}

void CIniNodePool::GiveKey(CIniKey* node)
{
    void* head = m_pKeys->freeHead;
    memcpy(static_cast<void*>(node), &head, sizeof(head));
    m_pKeys->freeHead = node;
}

int32_t CIniNodePool::GetSectionBlockCount() const
{
    int32_t n = 0;
    for (Block* b = m_pSections; b != nullptr; b = b->next) {
        n++;
    }
    return n;
}

int32_t CIniNodePool::GetKeyBlockCount() const
{
    int32_t n = 0;
    for (Block* b = m_pKeys; b != nullptr; b = b->next) {
        n++;
    }
    return n;
}

int32_t IniNodePool_Create()
{
    if (g_pool != nullptr) {
        return 0;
    }
    g_pool = new CIniNodePool(kSectionNodes, kKeyNodes);
    return 1;
}

int32_t IniNodePool_Destroy()
{
    if (g_pool == nullptr) {
        return 0;
    }
    delete g_pool;
    g_pool = nullptr;
    return 1;
}

CIniNodePool* IniNodePool_Get()
{
    // A reader used before the boot sequence made the pool (a tool, a test) gets one made now
    // instead of a crash.
    if (g_pool == nullptr) {
        IniNodePool_Create();
    }
    return g_pool;
}

void CIniFile_SetTransferHooks(IniTransferHook lock, IniTransferHook unlock)
{
    g_lock = lock;
    g_unlock = unlock;
}

IniTransferHook CIniFile_GetTransferLock() { return g_lock; }
IniTransferHook CIniFile_GetTransferUnlock() { return g_unlock; }

void CIniFile_SetReadHook(IniReadHook hook) { g_read = hook; }

// ---- keys and sections ----

namespace {

// Finds a name (case-insensitive) in a list from the cursor on, then from the list's start up to
// the cursor; a hit becomes the cursor, so reading a section's keys in order costs one step each.
template <class Node>
Node* FindFromCursor(Node* first, Node*& cursor, const char* name)
{
    // With duplicate names the cursor decides which node is hit: in A=1, B=2, A=3 a search for A
    // gives 1 right after loading, but 3 once B has been read.
    Node* start = cursor != nullptr ? cursor : first;
    for (Node* n = start; n != nullptr; n = n->m_pNext) {
        if (strcasecmp(n->m_pName, name) == 0) {
            return cursor = n;
        }
    }
    // The wrap-around stops at the starting node, so a miss compares each node once. The cursor
    // stays where it was on a miss.
    for (Node* n = first; n != nullptr && n != start; n = n->m_pNext) {
        if (strcasecmp(n->m_pName, name) == 0) {
            return cursor = n;
        }
    }
    return nullptr;
}

} // namespace

// atoi stops at the first character that does not fit: "12abc" gives 12 and "abc" gives 0. A key
// that exists with such a value therefore yields 0, not the caller's default.
int32_t CIniKey::GetInt() const { return int32_t(atoi(m_pValue)); }
float CIniKey::GetFloat() const { return float(atof(m_pValue)); }

CIniKey* CIniSection::FindKey(const char* key)
{
    return key == nullptr ? nullptr : FindFromCursor(m_pFirstKey, m_pKeyCursor, key);
}

const char* CIniSection::GetString(const char* key, const char* def)
{
    CIniKey* k = FindKey(key);
    return k != nullptr ? k->m_pValue : def;
}

int32_t CIniSection::GetInt(const char* key, int32_t def)
{
    CIniKey* k = FindKey(key);
    return k != nullptr ? k->GetInt() : def;
}

float CIniSection::GetFloat(const char* key, int32_t def)
{
    CIniKey* k = FindKey(key);
    return k != nullptr ? k->GetFloat() : float(def);
}

CIniKey* CIniSection::GetKeyAt(int32_t i)
{
    CIniKey* k = m_pFirstKey;
    for (int32_t n = 0; k != nullptr && n < i; n++) {
        k = k->m_pNext;
    }
    return i < 0 ? nullptr : k;
}

// ---- CIniFile ----

void CIniFile::Init()
{
    m_pCurrent = m_pFirst = m_pLast = m_pCursor = nullptr;
    m_iSectionCount = 0;
    m_iNotFound = 0;
    m_iNotFoundSticky = 0;
    m_pText = nullptr;
}

// Can be called repeatedly, because Init leaves null lists and a null buffer behind.
void CIniFile::Release()
{
    for (CIniSection* s = m_pFirst; s != nullptr;) {
        CIniSection* next = s->m_pNext;
        for (CIniKey* k = s->m_pFirstKey; k != nullptr;) {
            // The successor is read while the node is still owned; after GiveKey the pool may hand
            // the node to someone else.
            CIniKey* nk = k->m_pNext;
            s->m_pPool->GiveKey(k);
            k = nk;
        }
        // The section goes last, since its keys are returned through s->m_pPool and GiveSection
        // overwrites that field.
        s->m_pPool->GiveSection(s);
        s = next;
    }
    if (m_pText != nullptr) {
        VqHeapFree(m_pText, 0);
    }
    Init();
}

// Stores the name pointer without copying, so the name must live as long as the section: it is
// either g_empty or a spot in m_pText. The new section becomes both the current one, which
// receives the following keys, and the search cursor.
CIniSection* CIniFile::AppendSection(const char* name)
{
    CIniSection* s = IniNodePool_Get()->TakeSection();
    s->m_pName = name;
    if (m_pLast != nullptr) {
        m_pLast->m_pNext = s;
    } else {
        m_pFirst = s;
    }
    m_pLast = s;
    m_iSectionCount++;
    m_pCurrent = s;
    m_pCursor = s;
    return s;
}

int32_t CIniFile::Load(const char* pathOrText, int32_t mode)
{
    // The old contents go first, so a failed load leaves the object empty rather than with its
    // previous data. The argument must not point into this object's own text, which is freed here.
    Release();
    if (pathOrText == nullptr) {
        return 0;
    }
    if (mode == 1) {
        FILE* fp = fopen(SysRoot_Path(pathOrText).c_str(), "rb");
        if (fp == nullptr) {
            VqPrint("[CIniFile] File open error (%s)\n", pathOrText);
            perror(nullptr);
            return 0;
        }
        long size = SeekTries(fp, 0, SEEK_END) ? ftell(fp) : -1;
        if (!SeekTries(fp, 0, SEEK_SET)) {
            size = -1;
        }
        // Covers a failed seek, a failed ftell and an empty file alike. An empty text in mode 0,
        // by contrast, loads successfully with just the unnamed section.
        if (size < 1) {
            fclose(fp);
            return 0;
        }
        m_pText = static_cast<char*>(VqHeapAlloc(uint32_t(size) + 1, 0));
        bool whole = false;
        for (int attempt = 0; attempt < kTries && !whole; attempt++) {
            // A failed read may have moved the position, so each retry starts over from the
            // beginning of the file and the buffer.
            if (attempt > 0 && !SeekTries(fp, 0, SEEK_SET)) {
                break;
            }
            // Asks for one item of the full size, so the result is 1 only when every byte arrived;
            // a short read counts as 0.
            const size_t got = (g_read != nullptr ? g_read : fread)(m_pText, size_t(size), 1, fp);
            if (got == 1) {
                whole = true;
                break;
            }
            VqPrint("ファイルが読み込めません%d\n", 1);
            if (ferror(fp)) {
                const int err = errno;
                if (err != EAGAIN) {
                    VqPrint("CIniFile ferror %d \n", err);
                    break;
                }
                VqPrint("CIniFile ferror EAGAIN \n");
                // The error flag would otherwise persist and make the next attempt look failed
                // too. A short read without an error retries at once, without the wait.
                clearerr(fp);
                Clock_SleepMicro(kEagainWaitUs);
            }
        }
        fclose(fp);
        // Three short reads, a hard error or a lost position: the file is not parsed half-read.
        if (!whole) {
            VqHeapFree(m_pText, 0);
            m_pText = nullptr;
            return 0;
        }
        // The parse loop and all string handling stop at this NUL, for which the buffer was
        // allocated one byte larger.
        m_pText[size] = 0;
    } else {
        const size_t n = strlen(pathOrText);
        m_pText = static_cast<char*>(VqHeapAlloc(uint32_t(n) + 1, 0));
        memcpy(m_pText, pathOrText, n + 1);
    }

    // Keys ahead of the first header need a home, so an unnamed section always comes first and
    // ParseLine never meets a null m_pCurrent. It counts too: a text with only [A] has two
    // sections, and GetSectionAt(1) is A.
    AppendSection(g_empty);
    char* p = m_pText;
    while (*p != 0) {
        char* line = p;
        while (*p != 0 && *p != '\r' && *p != '\n') {
            p++;
        }
        if (*p != 0) {
            *p++ = 0;
            // Skipping the whole run of line ends handles CR LF and blank lines together. p is
            // already past the line when ParseLine starts cutting it up.
            while (*p == '\r' || *p == '\n') {
                p++;
            }
        }
        ParseLine(line);
    }
    // Parsing used this as the target for keys. Cleared, it makes lookups with a null section miss
    // until SelectSection picks one.
    m_pCurrent = nullptr;
    return 1;
}

void CIniFile::ParseLine(char* line)
{
    char* p = line;
    while (IsBlank(*p)) {
        p++;
    }
    if (*p == '#' || *p == ';' || *p == 0) {
        return;
    }
    if (*p == '[') {
        char* name = p + 1;
        char* close = strchr(name, ']');
        if (close != nullptr) {
            *close = 0;
        }
        Trim(name);
        CIniSection* found = FindSection(name);
        // A header that repeats an earlier name reopens that section, so later keys are appended
        // to it instead of forming a second section.
        if (found != nullptr) {
            m_pCurrent = found;
        } else {
            AppendSection(name);
        }
        return;
    }
    char* key = p;
    bool second = false;
    for (char* q = key; *q != 0; q++) {
        // The first "=" splits the line and later ones stay in the value: a=b=c gives key a with
        // value b=c. A line without one adds no key.
        if (*q == '=' && !second) {
            *q = 0;
            char* value = q + 1;
            Trim(key);
            Trim(value);
            // Duplicate keys are not merged; each line gets its own node at the end of the
            // section's list, which keeps GetKeyAt in file order.
            CIniKey* k = m_pCurrent->m_pPool->TakeKey();
            k->m_pName = key;
            k->m_pValue = value;
            if (m_pCurrent->m_pLastKey != nullptr) {
                m_pCurrent->m_pLastKey->m_pNext = k;
            } else {
                m_pCurrent->m_pFirstKey = k;
            }
            m_pCurrent->m_pLastKey = k;
            m_pCurrent->m_iKeyCount++;
            return;
        }
        // Marks the next byte as the second half of a Shift-JIS character, so it is not examined
        // as "=". The !second part keeps such a second byte from being mistaken for another lead
        // byte.
        second = !second && WzMisc::IsSjisLead(uint8_t(*q));
    }
}

bool CIniFile::IsPresent(const char* path) { return path != nullptr && access(SysRoot_Path(path).c_str(), R_OK) == 0; }

// Load reports failure through its return value, so the unlock hook also runs after a failed load.
int32_t CIniFile::LoadShared(const char* path)
{
    if (g_lock != nullptr) {
        g_lock();
    }
    const int32_t r = Load(path, 1);
    if (g_unlock != nullptr) {
        g_unlock();
    }
    return r;
}

// Null means the section chosen by SelectSection. A search by name moves only the cursor and
// leaves that choice alone.
CIniSection* CIniFile::FindSection(const char* section)
{
    return section == nullptr ? m_pCurrent : FindFromCursor(m_pFirst, m_pCursor, section);
}

int32_t CIniFile::SelectSection(const char* section)
{
    if (section == nullptr) {
        return m_pCurrent != nullptr ? 1 : 0;
    }
    // An unknown name clears the selection, so later null-section lookups miss instead of reading
    // from the previously selected section.
    m_pCurrent = FindSection(section);
    return m_pCurrent != nullptr ? 1 : 0;
}

CIniKey* CIniFile::FindKey(const char* section, const char* key)
{
    CIniSection* s = FindSection(section);
    return s != nullptr ? s->FindKey(key) : nullptr;
}

int32_t CIniFile::HasKey(const char* section, const char* key) { return FindKey(section, key) != nullptr ? 1 : 0; }

// m_iNotFound describes the latest lookup only, while m_iNotFoundSticky stays set until Init runs,
// through Release or the next Load. FindKey and HasKey bypass both flags.
CIniKey* CIniFile::Lookup(const char* section, const char* key)
{
    CIniKey* k = FindKey(section, key);
    if (k != nullptr) {
        m_iNotFound = 0;
    } else {
        m_iNotFound = 1;
        m_iNotFoundSticky = 1;
    }
    return k;
}

const char* CIniFile::GetString(const char* section, const char* key, const char* def)
{
    CIniKey* k = Lookup(section, key);
    return k != nullptr ? k->m_pValue : def;
}

int32_t CIniFile::GetInt(const char* section, const char* key, int32_t def)
{
    CIniKey* k = Lookup(section, key);
    return k != nullptr ? k->GetInt() : def;
}

float CIniFile::GetFloat(const char* section, const char* key, int32_t def)
{
    CIniKey* k = Lookup(section, key);
    return k != nullptr ? k->GetFloat() : float(def);
}

// The base goes straight to strtol: the value 0x10 reads as 16 with base 16 or 0, but as 0 with
// base 10.
long CIniFile::GetLong(const char* section, const char* key, long def, int32_t base)
{
    CIniKey* k = Lookup(section, key);
    return k != nullptr ? strtol(k->m_pValue, nullptr, base) : def;
}

unsigned long CIniFile::GetULong(const char* section, const char* key, unsigned long def, int32_t base)
{
    CIniKey* k = Lookup(section, key);
    return k != nullptr ? strtoul(k->m_pValue, nullptr, base) : def;
}

CIniSection* CIniFile::GetSectionAt(int32_t i)
{
    if (i < 0) {
        return nullptr;
    }
    CIniSection* s = m_pFirst;
    for (int32_t n = 0; s != nullptr && n < i; n++) {
        s = s->m_pNext;
    }
    return s;
}

CIniKey* CIniFile::GetKeyAt(int32_t i, int32_t j)
{
    CIniSection* s = GetSectionAt(i);
    return s != nullptr ? s->GetKeyAt(j) : nullptr;
}

int32_t CIniFile::GetKeyCount(const char* section)
{
    CIniSection* s = FindSection(section);
    return s != nullptr ? s->m_iKeyCount : 0;
}

int32_t CIniFile::GetKeyCountAt(int32_t i)
{
    CIniSection* s = GetSectionAt(i);
    return s != nullptr ? s->m_iKeyCount : 0;
}

int32_t CIniFile::ReadValue(const char* path, const char* section, const char* key, char* out, int32_t size)
{
    if (path == nullptr) {
        return 0;
    }
    FILE* fp = fopen(SysRoot_Path(path).c_str(), "r");
    if (fp == nullptr) {
        VqPrint("[CIniFile] File open error (%s)\n", path);
        perror(nullptr);
        return 0;
    }
    char line[4096];
    bool inSection = false;
    while (fgets(line, sizeof(line), fp) != nullptr) {
        char* p = line;
        while (IsBlank(*p)) {
            p++;
        }
        if (*p == '[') {
            char* name = p + 1;
            size_t n = strcspn(name, "] \t");
            name[n] = 0;
            // Every header reassigns this, so leaving the section turns matching off and a later
            // header of the same name turns it on again. A null section matches nothing.
            inSection = section != nullptr && strcasecmp(name, section) == 0;
            continue;
        }
        if (!inSection || *p == '#' || *p == ';') {
            continue;
        }
        const size_t n = strcspn(p, " \t=");
        // The delimiter is remembered before being overwritten: if it was already the NUL,
        // stepping past it would leave the string, so value stays on it and reads as empty.
        const char end = p[n];
        p[n] = 0;
        if (key == nullptr || strcasecmp(p, key) != 0) {
            continue;
        }
        char* value = end != 0 ? p + n + 1 : p + n;
        value[strcspn(value, "\r\n")] = 0;
        // For "Speed = 10" the name ends at the blank, value starts at "= 10", and this loop skips
        // on to "10".
        while (*value == ' ' || *value == '\t' || *value == '=') {
            value++;
        }
        Trim(value);
        // A buffer of size 0 or less has no room for the NUL the rule writes: nothing goes there.
        if (out != nullptr && size >= 1) {
            size_t keep = strlen(value);
            // Cuts the value to fit: with size 4, "12345" is stored as "123" plus the NUL. The
            // result is still 1, as it is when out is null, so a call can merely test for the key.
            if (keep > size_t(size) - 1) {
                keep = size_t(size) - 1;
            }
            memcpy(out, value, keep);
            out[keep] = 0;
        }
        fclose(fp);
        return 1;
    }
    fclose(fp);
    return 0;
}

// ---- CIniList ----

void CIniList::Init()
{
    m_pFirst = m_pLast = nullptr;
    m_iCount = 0;
    m_iNotFound = 0;
    m_iNotFoundSticky = 0;
    m_pText = nullptr;
}

void CIniList::Clear()
{
    for (CIniKey* k = m_pFirst; k != nullptr;) {
        CIniKey* next = k->m_pNext;
        IniNodePool_Get()->GiveKey(k);
        k = next;
    }
    if (m_pText != nullptr) {
        VqHeapFree(m_pText, 0);
    }
    Init();
}

int32_t CIniList::Split(const char* text, char separator)
{
    // Frees the previous buffer before text is read, so text must not be a field of this same
    // list.
    Clear();
    if (text == nullptr || separator == 0) {
        return 0;
    }
    const size_t n = strlen(text);
    m_pText = static_cast<char*>(VqHeapAlloc(uint32_t(n) + 1, 0));
    memcpy(m_pText, text, n + 1);

    auto add = [this](char* field) {
        // The field is already NUL-terminated here, either by the overwritten separator or by the
        // end of the buffer, so trimming cannot reach into the next one.
        Trim(field);
        CIniKey* k = IniNodePool_Get()->TakeKey();
        k->m_pValue = field;
        if (m_pLast != nullptr) {
            m_pLast->m_pNext = k;
        } else {
            m_pFirst = k;
        }
        m_pLast = k;
        m_iCount++;
    };
    char* start = m_pText;
    char* p = m_pText;
    while (*p != 0) {
        // Both bytes of a double-byte character are skipped together, since its second byte may
        // equal the separator. A lead byte with nothing after it ends the scan, and the rest still
        // becomes the last field.
        if (WzMisc::IsSjisLead(uint8_t(*p))) {
            if (p[1] == 0) {
                break;
            }
            p += 2;
            continue;
        }
        if (*p == separator) {
            *p = 0;
            add(start);
            start = p + 1;
        }
        p++;
    }
    // The piece after the last separator is always a field, even if empty: "a,,b" gives three
    // fields, "a," gives two and an empty text gives one.
    add(start);
    return m_iCount;
}

// Sets the miss flags for the typed getters; GetAt leaves them untouched. An empty field does
// exist, so GetText returns its empty value and not the default.
CIniKey* CIniList::Field(int32_t i)
{
    CIniKey* k = GetAt(i);
    if (k != nullptr) {
        m_iNotFound = 0;
    } else {
        m_iNotFound = 1;
        m_iNotFoundSticky = 1;
    }
    return k;
}

CIniKey* CIniList::GetAt(int32_t i)
{
    if (i < 0) {
        return nullptr;
    }
    CIniKey* k = m_pFirst;
    for (int32_t n = 0; k != nullptr && n < i; n++) {
        k = k->m_pNext;
    }
    return k;
}

const char* CIniList::GetText(int32_t i, const char* def)
{
    CIniKey* k = Field(i);
    return k != nullptr ? k->m_pValue : def;
}

int32_t CIniList::GetInt(int32_t i, int32_t def)
{
    CIniKey* k = Field(i);
    return k != nullptr ? k->GetInt() : def;
}

float CIniList::GetFloat(int32_t i, int32_t def)
{
    CIniKey* k = Field(i);
    return k != nullptr ? k->GetFloat() : float(def);
}
