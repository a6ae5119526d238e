// databank.cpp -- the data-bank index (main and per-bank files), the bank tables, the name hash and
// every query and lookup
#include "resource/databank.h"

#include <strings.h>

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "framework/chunk/vqchunk.h"
#include "framework/file/vqfile.h"
#include "framework/file/vqfileserver.h"
#include "graphicscore/jbdebug.h"
#include "host/log/vqlog.h"
#include "resource/bankobjects.h"
#include "resource/internal/databank_mgr.h"
#include "resource/shaderlists.h"

using namespace databank;

namespace {

// The one index that the functions here work on. It is null before DataBankMgr_Init has finished
// and after DataBankMgr_Final, so the queries test it first and give their "nothing" result
// instead.
CDataBankMgr* g_mgr = nullptr;
// Kept apart from the index: neither Init nor Final touches it, so hooks set once stay in force
// when the index is built again.
DataBankHooks g_hooks = {};

constexpr uint32_t kTagWzNB = VqChunkTag("WzNB");
constexpr uint32_t kTagWzBI = VqChunkTag("WzBI");
constexpr uint32_t kTagWzBS = VqChunkTag("WzBS");
constexpr uint32_t kTagWzNT = VqChunkTag("WzNT");
constexpr uint32_t kTagWzCT = VqChunkTag("WzCT");
constexpr uint32_t kTagWzSB = VqChunkTag("WzSB");
constexpr uint32_t kTagWzAL = VqChunkTag("WzAL");
constexpr uint32_t kTagWzBO = VqChunkTag("WzBO");

// Bank indexes travel in 16 bits.
constexpr uint32_t kMaxBanks = 0x7FFF;

// Reads a 32-bit word at a byte offset, in the machine's own byte order. The memcpy allows offsets
// that are not multiples of 4, which occur because strides follow the length of the texts. The
// caller checks the bounds.
uint32_t Word(const uint8_t* p, uint32_t at)
{
    uint32_t w;
    memcpy(&w, p + at, 4);
    return w;
}

// The NUL-terminated text at p within n bytes, or null.
const char* TextIn(const uint8_t* p, uint32_t n)
{
    // The NUL must lie inside the n bytes, otherwise a later strcasecmp or hash would run on past
    // the record.
    return (n > 0 && memchr(p, 0, n) != nullptr) ? reinterpret_cast<const char*>(p) : nullptr;
}

// Back-to-back {stride, text} records: count of them from the start of data (size bytes); the
// texts, or false for a stride that leaves the records or a text without its NUL.
bool WalkStrides(const uint8_t* data, uint32_t size, uint32_t count, std::vector<const char*>* out)
{
    uint32_t at = 0;
    for (uint32_t i = 0; i < count; i++) {
        // The size test comes first because size - 8 would wrap round for a smaller block. Here at
        // never passes size, since each stride is held to the bytes that are left.
        if (size < 8 || at > size - 8) {
            return false;
        }
        const uint32_t stride = Word(data, at);
        // A stride counts its own 4 bytes, so 5 is the least that still holds a NUL. For example
        // "title" takes 6 bytes with its NUL, giving stride 10, and the next record starts 10
        // bytes further on.
        if (stride < 5 || stride > size - at) {
            return false;
        }
        const char* text = TextIn(data + at + 4, stride - 4);
        if (text == nullptr) {
            return false;
        }
        // The pointer leads into data, not to a copy, so data must outlive the list. After a false
        // return the list may still hold the texts found before the bad record, and the caller has
        // to drop them.
        out->push_back(text);
        at += stride;
    }
    return true;
}

// Sums each upper-cased character times 31 times its position counted from 1, wrapping at 32 bits.
// "ab" gives 65*31*1 + 66*31*2 = 6107, and so does "AB". The case folding has to stay in step with
// the strcasecmp in FindSlot: names equal there must land in the same slot.
uint32_t HashName(const char* name)
{
    uint32_t h = 0;
    for (uint32_t i = 0; name[i] != 0; i++) {
        const int c = toupper(static_cast<signed char>(name[i]));
        h += uint32_t(c) * 31u * (i + 1);
    }
    return h;
}

// Reads one index file into the manager. fileBank is -1 for the main file, otherwise the number of
// the bank the file belongs to. Tables that are kept are copied, so nothing in the manager points
// into the file's buffer.
struct IndexReader {
    CDataBankMgr* mgr;
    const char* file;
    int32_t fileBank;
    bool refused = false;
    // Set by the first bank table, even one that is then refused; from there on a bank count is no
    // longer accepted.
    bool tablesSeen = false;

    // A refused table of banks empties the index; a refused common-texture table only itself.
    void Refuse(const char* what, bool fatal = true)
    {
        VqPrint("databank index %s: %s refused\n", file, what);
        refused = refused || fatal;
    }

    // Takes one chunk: the word at 4 is the payload's size and the word at 8 its offset from the
    // chunk's start. Order matters, because later chunks are checked against the counts that
    // earlier ones set. Unknown tags fall through without effect.
    void Chunk(const uint8_t* chunk)
    {
        const uint32_t tag = VqChunkGetTag(chunk);
        const uint8_t* p = chunk + Word(chunk, 8);
        const uint32_t size = Word(chunk, 4);
        const bool main = fileBank < 0;
        // The bank tables belong to the main file and the entry names to a bank's own file. WzSB
        // indexes m_entryNames with fileBank, which would be -1 in the main file. WzAL and WzBO
        // are taken from either.
        switch (tag) {
        case kTagWzNB:
        case kTagWzBI:
        case kTagWzBS:
        case kTagWzNT:
        case kTagWzCT:
            if (!main) {
                VqPrint("databank index %s: chunk out of place skipped\n", file);
                return;
            }
            break;
        case kTagWzSB:
            if (main) {
                VqPrint("databank index %s: chunk out of place skipped\n", file);
                return;
            }
            break;
        default: break;
        }
        if (tag == kTagWzNB) {
            // The bank tables are read against the count: a count after them would leave banks
            // without names or kinds.
            if (size < 4 || Word(p, 0) > kMaxBanks || tablesSeen) {
                return Refuse("WzNB");
            }
            mgr->m_iBankCount = int32_t(Word(p, 0));
            // Sizes both tables to the count, so the later chunks can index them by bank number.
            // The defaults stand for a bank that no later table describes.
            mgr->m_descs.assign(size_t(mgr->m_iBankCount), Desc{0, 0, "", 1});
            mgr->m_entryNames.assign(size_t(mgr->m_iBankCount), EntryNames{});
        } else if (tag == kTagWzBI) {
            tablesSeen = true;
            const uint32_t n = uint32_t(mgr->m_iBankCount);
            // Dividing the size avoids the overflow that multiplying the count could bring. Each
            // bank has 16 bytes, so 3 banks need at least 48; further bytes are ignored. The third
            // word of a record is not read.
            if (size / 16 < n) {
                return Refuse("WzBI");
            }
            for (uint32_t i = 0; i < n; i++) {
                Desc& d = mgr->m_descs[i];
                d.group = Word(p, i * 16);
                d.shaderKind = Word(p, i * 16 + 4);
                d.modelFlag = Word(p, i * 16 + 12);
            }
        } else if (tag == kTagWzBS) {
            tablesSeen = true;
            // The names in m_descs point into this copy, so it must not change once they are set.
            mgr->m_bankNames.assign(p, p + size);
            std::vector<const char*> names;
            if (!WalkStrides(mgr->m_bankNames.data(), size, uint32_t(mgr->m_iBankCount), &names)) {
                mgr->m_bankNames.clear();
                return Refuse("WzBS");
            }
            for (size_t i = 0; i < names.size(); i++) {
                // The name makes the bank's file names: it stays inside the data folder.
                if (!VqFileServerNameStaysInside(names[i])) {
                    // Banks named earlier in this loop still point into the copy cleared here.
                    // That is why this refusal has to stay fatal: Init then throws the whole
                    // manager away.
                    mgr->m_bankNames.clear();
                    return Refuse("WzBS (name)");
                }
                mgr->m_descs[i].name = names[i];
            }
        } else if (tag == kTagWzNT) {
            if (size < 4) {
                return Refuse("WzNT");
            }
            mgr->m_uCommonCount = Word(p, 0);
        } else if (tag == kTagWzCT) {
            // The WzNT count has to come first; without it the table is passed over, and Init
            // drops a count that is left without its table.
            if (mgr->m_uCommonCount == 0) {
                return;
            }
            // Tested before the resize, so a huge count cannot ask for more memory than the
            // chunk's own size justifies.
            if (size / 4 < mgr->m_uCommonCount) {
                mgr->m_uCommonCount = 0;
                return Refuse("WzCT (short)", false);
            }
            mgr->m_commonBank.resize(mgr->m_uCommonCount);
            for (uint32_t i = 0; i < mgr->m_uCommonCount; i++) {
                const int32_t b = int32_t(Word(p, i * 4));
                // Each slot must name an existing bank, so WzNB has to come before this chunk. One
                // bad index drops the whole table, and with the count at 0 the slot queries answer
                // -1 or null.
                if (b < 0 || b >= mgr->m_iBankCount) {
                    mgr->m_commonBank.clear();
                    mgr->m_uCommonCount = 0;
                    return Refuse("WzCT (bank index)", false);
                }
                mgr->m_commonBank[i] = b;
            }
        } else if (tag == kTagWzSB) {
            EntryNames& en = mgr->m_entryNames[size_t(fileBank)];
            // The entry names, and later the hash slots, point into this copy, so it must stay
            // unchanged for as long as the manager lives.
            en.copy.assign(p, p + size);
            en.names.clear();
            // The payload is a count followed by stride records. The count is bounded before the
            // walk: a payload of 20 bytes may claim 2 names at most. On refusal this bank keeps no
            // names, and its entries cannot be found by path.
            if (size < 4 || Word(p, 0) > size / 8 ||
                !WalkStrides(en.copy.data() + 4, size - 4, Word(p, 0), &en.names)) {
                en.copy.clear();
                en.names.clear();
                return Refuse("WzSB");
            }
        } else if (tag == kTagWzAL) {
            NamedList list;
            list.copy.assign(p, p + size);
            list.bank = fileBank;
            const uint8_t* c = list.copy.data();
            // The first word gives the offset of the first record. Each record is {stride, value,
            // text}; a stride of 0 ends the list, as does having fewer than 4 bytes left.
            uint32_t at = size >= 4 ? Word(c, 0) : size;
            while (size >= 4 && at <= size - 4) {
                const uint32_t stride = Word(c, at);
                if (stride == 0) {
                    break;
                }
                // Stride and value take 8 bytes, so 9 is the least that leaves room for a NUL.
                // "walk" needs 5 bytes with its NUL, which makes a stride of 13.
                const char* name = (stride >= 9 && stride <= size - at) ? TextIn(c + at + 8, stride - 8) : nullptr;
                if (name == nullptr) {
                    // Returning before the push drops this list as a whole; lists taken earlier
                    // stay.
                    return Refuse("WzAL", false);
                }
                list.records.push_back({int32_t(Word(c, at + 4)), name});
                at += stride;
            }
            // Moved, not copied: the record names point into list.copy, and a copied list would
            // still point into the one about to be destroyed.
            mgr->m_named.push_back(std::move(list));
        } else if (tag == kTagWzBO) {
            ObjectList list;
            list.copy.assign(p, p + size);
            const uint8_t* c = list.copy.data();
            // The first word is the offset of the name count, and the owner's text starts at 4.
            // With an offset of 12, the count is at 12 and the first name record at 16.
            const uint32_t o = size >= 4 ? Word(c, 0) : 0;
            list.owner = size > 4 ? TextIn(c + 4, size - 4) : nullptr;
            // The order of these tests matters. A non-null owner proves size is above 4, so size -
            // 4 cannot wrap, and the offset is checked before the count is read through it.
            if (list.owner == nullptr || o > size - 4 || Word(c, o) > (size - o) / 8 ||
                !WalkStrides(c + o + 4, size - o - 4, Word(c, o), &list.names)) {
                return Refuse("WzBO", false);
            }
            mgr->m_objects.push_back(std::move(list));
        }
    }

    // Loads the file and passes each of its chunks to Chunk in stored order. A missing file is
    // logged but not marked as refused, so a bank without an index file simply has no entry names.
    // A file that is no chunk container does count as refused.
    void Read()
    {
        VqFileHandle handle("data+", file);
        handle.ReadAll(nullptr, 0, 0);
        auto* buf = static_cast<uint8_t*>(handle.GetBuffer());
        const int32_t size = handle.GetSize();
        if (handle.IsError() || buf == nullptr || size <= 0) {
            VqPrint("databank index %s: missing\n", file);
            return;
        }
        if (!VqChunkContainerLoad(buf, uint32_t(size))) {
            VqPrint("databank index %s: not a chunk container\n", file);
            refused = true;
            return;
        }
        const uint32_t lists = VqChunkContainerGetListCount(buf);
        for (uint32_t l = 0; l < lists; l++) {
            const uint32_t n = VqChunkContainerGetListSize(buf, l);
            for (uint32_t i = 0; i < n; i++) {
                if (const void* chunk = VqChunkContainerGetChunk(buf, l, i)) {
                    Chunk(static_cast<const uint8_t*>(chunk));
                }
            }
        }
    }
};

// Builds the table from path to {bank, entry} over the names of all banks. It runs after every
// index file is read, since the number of names fixes both the table's size and the modulus.
void BuildHash(CDataBankMgr* m)
{
    int32_t n = 0;
    for (const EntryNames& en : m->m_entryNames) {
        n += int32_t(en.names.size());
    }
    m->m_iPrimary = n;
    m->m_iOverflowCap = n > 0 ? n - 1 : 0;
    m->m_iOverflowUsed = 0;
    // With n names there are n primary slots and n - 1 for overflow, which is enough even if all
    // names share one hash: one takes the primary slot and the rest the overflow. For 3 names that
    // makes 5 slots, with overflow at 3 and 4. Slots link by pointer, so the vector must not be
    // resized later.
    m->m_slots.assign(n > 0 ? size_t(2 * n - 1) : 0, Slot{0, 0, nullptr, 0, nullptr});
    for (int32_t b = 0; b < m->m_iBankCount; b++) {
        const EntryNames& en = m->m_entryNames[size_t(b)];
        for (size_t j = 0; j < en.names.size(); j++) {
            Slot* s = &m->m_slots[HashName(en.names[j]) % uint32_t(n)];
            if (s->used) {
                // New slots go to the end of the chain, so for a name that occurs twice the lower
                // bank, then the lower entry, is found first.
                while (s->next != nullptr) {
                    s = s->next;
                }
                Slot* o = &m->m_slots[size_t(n + m->m_iOverflowUsed++)];
                s->next = o;
                s = o;
            }
            *s = Slot{b, int32_t(j), nullptr, 1, en.names[j]};
        }
    }
}

const Slot* FindSlot(const char* path)
{
    // An index without names has no slots, and the modulus below would divide by zero.
    if (g_mgr == nullptr || path == nullptr || g_mgr->m_iPrimary == 0) {
        return nullptr;
    }
    for (const Slot* s = &g_mgr->m_slots[HashName(path) % uint32_t(g_mgr->m_iPrimary)]; s != nullptr; s = s->next) {
        // A primary slot that no name hashed to has a null name, so it is skipped before the
        // comparison.
        if (s->name != nullptr && strcasecmp(s->name, path) == 0) {
            return s;
        }
    }
    return nullptr;
}

// The entry at a path when its bank is loaded.
const Entry* FindLoaded(const char* path)
{
    const Slot* s = FindSlot(path);
    if (s == nullptr) {
        return nullptr;
    }
    const Bank& b = g_mgr->m_banks[size_t(s->bank)];
    // The slot's entry number comes from the index file and entryCount from the bank itself, so
    // the number is checked again before it is used.
    if (StateOf(b) != DATABANK_LOADED || s->entry >= b.entryCount) {
        return nullptr;
    }
    return &b.entries[s->entry];
}

const Bank* LoadedBank(int32_t bank)
{
    if (g_mgr == nullptr || !g_mgr->Valid(bank) || StateOf(g_mgr->m_banks[size_t(bank)]) != DATABANK_LOADED) {
        return nullptr;
    }
    return &g_mgr->m_banks[size_t(bank)];
}

const Entry* EntryAt(int32_t bank, int32_t index)
{
    const Bank* b = LoadedBank(bank);
    return (b != nullptr && index >= 0 && index < b->entryCount) ? &b->entries[index] : nullptr;
}

const Instance* InstanceAt(int32_t bank, int32_t index)
{
    const Bank* b = LoadedBank(bank);
    return (b != nullptr && index >= 0 && uint32_t(index) < b->instanceCount) ? &b->instances[index] : nullptr;
}

// The bank is in the high half and the index in the low half: 0x00030005 is bank 3, index 5.
int32_t PackedBank(uint32_t packed) { return int32_t(packed >> 16); }
int32_t PackedIndex(uint32_t packed) { return int32_t(packed & 0xFFFF); }

// fileBank: -2 any list, else only lists of that file.
int32_t FindNamed(const char* name, int32_t fileBank, int32_t* value)
{
    if (g_mgr == nullptr || name == nullptr) {
        return 1;
    }
    // Lists from the main file carry bank -1, which is why "any list" needs a number of its own,
    // -2. The first match in reading order wins, and value is left untouched when nothing matches.
    for (const NamedList& l : g_mgr->m_named) {
        if (fileBank != -2 && l.bank != fileBank) {
            continue;
        }
        for (const NamedValue& r : l.records) {
            if (strcasecmp(r.name, name) == 0) {
                *value = r.value;
                return 0;
            }
        }
    }
    return 1;
}

} // namespace

CDataBankMgr* DataBankMgr_Get() { return g_mgr; }
const DataBankHooks& DataBankMgr_Hooks() { return g_hooks; }
// Copies the table, so the caller's struct need not live on; null clears every hook.
void DataBankMgr_SetHooks(const DataBankHooks* hooks) { g_hooks = hooks != nullptr ? *hooks : DataBankHooks{}; }

// Formats into a fixed buffer, so text beyond 511 characters is cut off. One trailing newline is
// removed for the hook only; VqPrint gets the line as it was formatted.
void DataBankMgr_DebugLog(const char* fmt, ...)
{
    char line[512];
    va_list ap;
    va_start(ap, fmt);
    vsnprintf(line, sizeof(line), fmt, ap);
    va_end(ap);
    if (g_hooks.debugLog != nullptr) {
        size_t n = strlen(line);
        if (n > 0 && line[n - 1] == '\n') {
            line[n - 1] = 0;
        }
        g_hooks.debugLog(line);
    } else {
        // Passed through "%s" so that a percent sign in the finished text is not read as a format
        // again.
        VqPrint("%s", line);
    }
}

// Builds the index in a local manager and publishes it in g_mgr only at the end, so queries made
// meanwhile see no index. The main file comes first because it gives the bank names from which the
// other file names are made; the hash follows once all names are in. A second call discards the
// previous index and starts again.
void DataBankMgr_Init()
{
    if (g_mgr != nullptr) {
        DataBankMgr_Final();
    }
    auto* m = new CDataBankMgr;
    IndexReader main{m, "wzbininfo.bin", -1};
    main.Read();
    if (main.refused) {
        // A damaged main index gives no banks rather than banks with half their tables.
        VqPrint("databank index wzbininfo.bin: empty index\n");
        delete m;
        m = new CDataBankMgr;
    }
    // A count without its table (a damaged tag, or the table before the count) names slots that
    // no bank fills.
    if (m->m_commonBank.size() != m->m_uCommonCount) {
        main.Refuse("WzCT (missing)", false);
        m->m_commonBank.clear();
        m->m_uCommonCount = 0;
    }
    for (int32_t i = 0; i < m->m_iBankCount; i++) {
        char name[600];
        // A bank named "title" is read from "wzbininfo_title.bin". A name too long for the buffer
        // is cut, not overrun.
        snprintf(name, sizeof(name), "wzbininfo_%s.bin", m->m_descs[size_t(i)].name);
        IndexReader bank{m, name, i};
        bank.Read();
    }
    // Both tables start empty and get their full size here, so the slot and bank checks in the
    // queries are enough to index them.
    m->m_commonTex.assign(m->m_uCommonCount, nullptr);
    m->m_banks.assign(size_t(m->m_iBankCount), Bank{0, nullptr, 0, nullptr, 0, nullptr});
    BuildHash(m);
    for (int32_t i = 0; i < m->m_iBankCount; i++) {
        m->m_banks[size_t(i)].shader = ShaderMgr_GetParamList(int32_t(m->m_descs[size_t(i)].shaderKind));
    }
    g_mgr = m;
}

void DataBankMgr_Final()
{
    if (g_mgr == nullptr) {
        return;
    }
    g_mgr->CloseHandle();
    delete g_mgr;
    g_mgr = nullptr;
}

// ---- bank queries ----

int32_t DataBankMgr_GetBankCount() { return g_mgr != nullptr ? g_mgr->m_iBankCount : 0; }

// Compares names without regard to case, in bank order. It returns -1 for null, for no index and
// for an unknown name; callers pass that number on as "no bank".
int32_t DataBankMgr_FindBank(const char* name)
{
    if (g_mgr == nullptr || name == nullptr) {
        return -1;
    }
    for (int32_t i = 0; i < g_mgr->m_iBankCount; i++) {
        if (strcasecmp(g_mgr->m_descs[size_t(i)].name, name) == 0) {
            return i;
        }
    }
    return -1;
}

const char* DataBankMgr_GetBankName(int32_t bank)
{
    return (g_mgr != nullptr && g_mgr->Valid(bank)) ? g_mgr->m_descs[size_t(bank)].name : nullptr;
}

int32_t DataBankMgr_GetBankGroup(int32_t bank)
{
    return (g_mgr != nullptr && g_mgr->Valid(bank)) ? int32_t(g_mgr->m_descs[size_t(bank)].group) : -1;
}

int32_t DataBankMgr_GetBankShaderKind(int32_t bank)
{
    return (g_mgr != nullptr && g_mgr->Valid(bank)) ? int32_t(g_mgr->m_descs[size_t(bank)].shaderKind) : -1;
}

int32_t DataBankMgr_GetBankModelFlag(int32_t bank)
{
    // The answer for a bank out of range is 1, the same value a bank has by default, and not the
    // -1 of the queries beside it.
    return (g_mgr != nullptr && g_mgr->Valid(bank)) ? int32_t(g_mgr->m_descs[size_t(bank)].modelFlag) : 1;
}

const int32_t* DataBankMgr_GetBankShader(int32_t bank)
{
    return (g_mgr != nullptr && g_mgr->Valid(bank)) ? g_mgr->m_banks[size_t(bank)].shader : nullptr;
}

// Only the pointer is stored, so the list must stay alive while the bank refers to it. Returns 1
// when set and 0 for a bank out of range, the reverse of the find functions, where 0 means found.
int32_t DataBankMgr_SetBankShader(int32_t bank, const int32_t* list)
{
    if (g_mgr == nullptr || !g_mgr->Valid(bank)) {
        return 0;
    }
    g_mgr->m_banks[size_t(bank)].shader = list;
    return 1;
}

int32_t DataBankMgr_IsLoaded(const char* name)
{
    const int32_t b = DataBankMgr_FindBank(name);
    // An unknown name counts as loaded, so a loop that waits for the bank ends instead of running
    // for ever.
    return b < 0 ? 1 : DataBankMgr_IsLoadedIndex(b);
}

int32_t DataBankMgr_IsLoadedIndex(int32_t bank) { return LoadedBank(bank) != nullptr ? 1 : 0; }

int32_t DataBankMgr_GetBankState(int32_t bank)
{
    return (g_mgr != nullptr && g_mgr->Valid(bank)) ? StateOf(g_mgr->m_banks[size_t(bank)]) : -1;
}

int32_t DataBankMgr_GetRefCount(int32_t bank)
{
    return (g_mgr != nullptr && g_mgr->Valid(bank)) ? RefOf(g_mgr->m_banks[size_t(bank)]) : -1;
}

int32_t DataBankMgr_CountLoaded()
{
    int32_t n = 0;
    for (int32_t i = 0; i < DataBankMgr_GetBankCount(); i++) {
        n += DataBankMgr_IsLoadedIndex(i);
    }
    return n;
}

int32_t DataBankMgr_GetEntryCount(int32_t bank)
{
    const Bank* b = LoadedBank(bank);
    return b != nullptr ? b->entryCount : 0;
}

int32_t DataBankMgr_GetInstanceCount(int32_t bank)
{
    const Bank* b = LoadedBank(bank);
    return b != nullptr ? int32_t(b->instanceCount) : 0;
}

int32_t DataBankMgr_GetCommonTexCount() { return g_mgr != nullptr ? int32_t(g_mgr->m_uCommonCount) : 0; }

int32_t DataBankMgr_GetCommonTexBank(int32_t slot)
{
    return (g_mgr != nullptr && slot >= 0 && uint32_t(slot) < g_mgr->m_uCommonCount) ? g_mgr->m_commonBank[size_t(slot)]
                                                                                     : -1;
}

HyBase* DataBankMgr_GetCommonTex(int32_t slot)
{
    return (g_mgr != nullptr && slot >= 0 && uint32_t(slot) < g_mgr->m_uCommonCount) ? g_mgr->m_commonTex[size_t(slot)]
                                                                                     : nullptr;
}

int32_t DataBankMgr_IsFreeingAll() { return (g_mgr != nullptr && g_mgr->m_iFreeingAll) ? 1 : 0; }

// ---- entries and instances ----

HyBase* DataBankMgr_GetEntry(int32_t bank, int32_t index)
{
    const Entry* e = EntryAt(bank, index);
    return e != nullptr ? e->object : nullptr;
}
HyBase* DataBankMgr_GetEntry(uint32_t packed) { return DataBankMgr_GetEntry(PackedBank(packed), PackedIndex(packed)); }

int32_t DataBankMgr_GetEntryKind(int32_t bank, int32_t index)
{
    const Entry* e = EntryAt(bank, index);
    return e != nullptr ? e->kind : 0;
}
int32_t DataBankMgr_GetEntryKind(uint32_t packed)
{
    return DataBankMgr_GetEntryKind(PackedBank(packed), PackedIndex(packed));
}

HyObject* DataBankMgr_GetInstance(int32_t bank, int32_t index)
{
    const Instance* i = InstanceAt(bank, index);
    return i != nullptr ? i->instance : nullptr;
}
HyObject* DataBankMgr_GetInstance(uint32_t packed)
{
    return DataBankMgr_GetInstance(PackedBank(packed), PackedIndex(packed));
}

int32_t DataBankMgr_GetInstanceModelEntry(int32_t bank, int32_t index)
{
    const Instance* i = InstanceAt(bank, index);
    return i != nullptr ? i->model : -1;
}
int32_t DataBankMgr_GetInstanceModelEntry(uint32_t packed)
{
    return DataBankMgr_GetInstanceModelEntry(PackedBank(packed), PackedIndex(packed));
}

int32_t DataBankMgr_GetInstanceTexTableEntry(int32_t bank, int32_t index)
{
    const Instance* i = InstanceAt(bank, index);
    return i != nullptr ? i->table : -1;
}

HyObject* DataBankMgr_NewInstance(int32_t bank, int32_t index)
{
    const Instance* i = InstanceAt(bank, index);
    return (i != nullptr && i->instance != nullptr) ? BankObject_Copy(i->instance) : nullptr;
}
HyObject* DataBankMgr_NewInstance(uint32_t packed)
{
    return DataBankMgr_NewInstance(PackedBank(packed), PackedIndex(packed));
}

// ---- lookups by path ----

DataBankObject::operator HyTexture*() const
{
    // The cast is valid only for objects that are textures, so the kind decides; other kinds give
    // null even though the object exists.
    const bool texture = m_iKind == BANK_KIND_HTEX || m_iKind == BANK_KIND_HTSF || m_iKind == BANK_KIND_HDDM ||
                         m_iKind == BANK_KIND_HTTB;
    return texture ? static_cast<HyTexture*>(m_pObject) : nullptr;
}

DataBankObject DataBankMgr_GetTex(const char* path)
{
    const Entry* e = FindLoaded(path);
    return e != nullptr ? DataBankObject(e->object, e->kind) : DataBankObject(nullptr, BANK_KIND_NONE);
}

CBankCellChart* DataBankMgr_GetPxc(const char* path)
{
    const Entry* e = FindLoaded(path);
    // The kind is tested before the cast, because a path can name an entry of any kind and the
    // cast itself checks nothing.
    return (e != nullptr && e->object != nullptr && e->kind == BANK_KIND_HPXC)
               ? static_cast<CPxcContainer*>(e->object)->GetChart()
               : nullptr;
}

CSpriteScene* DataBankMgr_GetPxa(const char* path)
{
    const Entry* e = FindLoaded(path);
    return (e != nullptr && e->object != nullptr && e->kind == BANK_KIND_HPXA)
               ? static_cast<CPxaContainer*>(e->object)->GetScene()
               : nullptr;
}

// Answers from the index alone, so it works before the bank is loaded. Either output pointer may
// be null.
int32_t DataBankMgr_FindEntry(const char* path, int32_t* bank, int32_t* entry)
{
    const Slot* s = FindSlot(path);
    if (s == nullptr) {
        return 1;
    }
    if (bank != nullptr) {
        *bank = s->bank;
    }
    if (entry != nullptr) {
        *entry = s->entry;
    }
    return 0;
}

int32_t DataBankMgr_LoadEntry(const char* path)
{
    const Entry* e = FindLoaded(path);
    return (e != nullptr && e->object != nullptr) ? e->object->Load() : 0;
}

// Gives the entry's position within its own bank but not which bank that is. If several banks have
// the name, the first one counts; FindEntry gives both numbers.
int32_t DataBankMgr_FindEntryName(const char* name)
{
    if (g_mgr == nullptr || name == nullptr) {
        return -1;
    }
    for (const EntryNames& en : g_mgr->m_entryNames) {
        for (size_t j = 0; j < en.names.size(); j++) {
            if (strcasecmp(en.names[j], name) == 0) {
                return int32_t(j);
            }
        }
    }
    return -1;
}

// ---- named values and model objects ----

int32_t DataBankMgr_FindAnimIndex(const char* name, int32_t* value) { return FindNamed(name, -2, value); }

// A name that is not found gives the value of the last successful call, not an error. After a hit
// with 7, a miss returns 7 again. Use FindAnimIndex to tell the two apart.
int32_t DataBankMgr_GetAnimIndex(const char* name)
{
    int32_t v = 0;
    if (g_mgr != nullptr && FindNamed(name, -2, &v) == 0) {
        g_mgr->m_iLastAnim = v;
    }
    return g_mgr != nullptr ? g_mgr->m_iLastAnim : 0;
}

int32_t DataBankMgr_FindAnimIndexInBank(const char* bankName, const char* name, int32_t* value)
{
    // An unknown bank name becomes -1, the number carried by the main file's lists, so the search
    // then covers those.
    return FindNamed(name, DataBankMgr_FindBank(bankName), value);
}

// Remembers its last hit separately from DataBankMgr_GetAnimIndex, so the two do not disturb each
// other.
int32_t DataBankMgr_GetAnimIndexInBank(const char* bankName, const char* name)
{
    int32_t v = 0;
    if (g_mgr != nullptr && DataBankMgr_FindAnimIndexInBank(bankName, name, &v) == 0) {
        g_mgr->m_iLastAnimInBank = v;
    }
    return g_mgr != nullptr ? g_mgr->m_iLastAnimInBank : 0;
}

// The index is the name's position in its list. Both outputs are written only on a match and must
// not be null. The bank can still be -1 with a result of 0, when no bank has the owner's name.
int32_t DataBankMgr_FindObjectName(const char* name, int32_t* bank, int32_t* index)
{
    if (g_mgr == nullptr || name == nullptr) {
        return 1;
    }
    for (const ObjectList& l : g_mgr->m_objects) {
        for (size_t i = 0; i < l.names.size(); i++) {
            if (strcasecmp(l.names[i], name) == 0) {
                *index = int32_t(i);
                *bank = DataBankMgr_FindBank(l.owner);
                return 0;
            }
        }
    }
    return 1;
}

HyObject* DataBankMgr_NewInstanceByName(const char* name)
{
    int32_t bank = -1, index = -1;
    // The position in the name list is used as the instance number, so the list's order has to
    // match the bank's instances. The bank must be loaded, otherwise the result is null.
    return DataBankMgr_FindObjectName(name, &bank, &index) == 0 ? DataBankMgr_NewInstance(bank, index) : nullptr;
}

void DataBankMgr_DrawBankList()
{
    if (g_mgr == nullptr || g_mgr->m_banks.empty()) {
        return;
    }
    const bool live = g_hooks.machineRole != nullptr && g_hooks.machineRole() == 1;
    const int32_t x = live ? 320 : 640;
    int32_t line = live ? 9 : 5;
    int32_t count = 0;
    for (int pass = 0; pass < 2; pass++) {
        for (int32_t i = 0; i < g_mgr->m_iBankCount; i++) {
            const int32_t s = StateOf(g_mgr->m_banks[size_t(i)]);
            const bool show = pass == 0 ? (s == DATABANK_LOADED || s == DATABANK_LOADING) : s == DATABANK_RELEASED;
            if (show) {
                jbDebugPrintf(x, 8 * line++, "%d : %s", s, g_mgr->m_descs[size_t(i)].name);
                count++;
            }
        }
    }
    // Drawn last because the count is known only after both passes; its position lies above the
    // first row.
    jbDebugPrintf(live ? 320 : 640, live ? 64 : 24, "==== Entry Bank List ==== %d", count);
}
