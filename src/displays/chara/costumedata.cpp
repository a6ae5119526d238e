// costumedata.cpp -- the costume catalogue: costume35.ini read into fixed tables (delivered before
// shipped, the end guard, reloads on a new version), the ChrCosMgr_ lookups, the default records,
// the collection counts and the obtain texts
//
// [SECTION] file      costume35.ini: "Const" (version, deliver_ver, mobile_mode), then one section
//                     per entry: "Costume-nnnn", "AccessoryOutput-", "Accessory-", "AccessoryFile-",
//                     "Head-", "Hand-", "Glass-"; the run of a table starts at its "-0000" section
//                     and ends at the first section of another prefix; "EndCheck" (or
//                     "EndCheck31") "flag" must be non-zero, so a file cut short is refused.
// [SECTION] lookups   one template per lookup family, the five tables in one traits table
// [SECTION] records   the nine default records, counts, obtain texts
#include "displays/chara/costume.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/debuglog.h"
#include "displays/chara/chrscene.h"
#include "game/game.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "resource/inifile.h"

namespace {

// Keeps one costume catalogue behind g_cos and answers questions about it through free functions.
// Load checks a whole file first, then ReadRun walks each table's sections, passes them to that
// table's reader and packs the accepted entries from index 0. Accessories keep pointers into the
// output table, so outputs are read before them. The public lookups are thin wrappers over
// templates that reach a table through T, which needs g_cos to be set. Entries are handed out as
// pointers into the catalogue: ChrCosMgr_Destroy ends them, and a successful reload rewrites the
// tables under them.
CChrCosMgr* g_cos = nullptr;

// ---- file ----

void CopyName(char* out, size_t size, const char* value, const char* section)
{
    // The length is measured only to log a cut; snprintf does the cutting and always ends the text
    // with a zero. With size 32, a value of 31 bytes fits whole and one of 32 bytes loses its last
    // byte.
    const size_t n = strlen(value);
    if (n >= size) {
        DebugLog("[CChrCosMgr] %s: name cut to %d bytes", section, int32_t(size - 1));
    }
    snprintf(out, size, "%s", value);
}

// Keeps the low byte only: -1 in the file becomes 255, which SexSuits takes as any sex, and 256
// becomes 0. Keys that need -1 to mean none, such as pair_id, are therefore read with GetInt
// directly.
uint8_t Low8(CIniSection* s, const char* key) { return uint8_t(s->GetInt(key, 0) & 0xFF); }

// An id outside its kind's range is no part: the entry is skipped.
bool IdFits(int32_t id, int32_t kind, const char* section)
{
    // A section without an id key reads as 0, which lies in no range, so it is dropped here as
    // well.
    if (ChrCosMgr_GetPartKind(id) == kind) {
        return true;
    }
    DebugLog("[CChrCosMgr] %s: id %d is no part of its table, skipped", section, id);
    return false;
}

// Scans only the entries counted so far and returns the first with that id. The pointer leads into
// the catalogue's own output table, so it is good only as long as that table is neither refilled
// nor deleted.
const AccessoryOutputEntry* FindOutput(const CChrCosMgr& m, int32_t id)
{
    for (int32_t i = 0; i < m.m_iOutputCount; i++) {
        if (m.m_Output[i].id == id) {
            return &m.m_Output[i];
        }
    }
    return nullptr;
}

// The keys every wearable part's section starts with: its id (in its kind's range), name, sex,
// type, version, variation and new-mark id.
template <class Entry>
bool ReadPartKeys(CIniSection* s, int32_t kind, Entry& e)
{
    e.id = s->GetInt("id", 0);
    // The id is checked before anything else is filled in. On false the entry is half read and the
    // caller must drop it, as ReadRun does.
    if (!IdFits(e.id, kind, s->m_pName)) {
        return false;
    }
    CopyName(e.name, sizeof(e.name), s->GetString("name", ""), s->m_pName);
    e.sex = Low8(s, "sex");
    e.type = Low8(s, "type");
    e.version = Low8(s, "version");
    e.variation = Low8(s, "variation");
    e.newflag_id = s->GetInt("newflag_id", 0);
    return true;
}

// The colour keys of a coloured part.
template <class Entry>
void ReadColourKeys(CIniSection* s, Entry& e)
{
    // Both are kept as single bytes, so a value above 255 wraps: 257 is stored as 1.
    e.default_color = Low8(s, "default_color");
    e.fix_color = Low8(s, "fix_color");
}

bool ReadCostume(CChrCosMgr&, CIniSection* s, CostumeEntry& e)
{
    if (!ReadPartKeys(s, CHRCOS_COSTUME, e)) {
        return false;
    }
    e.ranker = Low8(s, "ranker");
    ReadColourKeys(s, e);
    e.selectable = s->GetInt("selectable", 0);
    e.get_titlelevel = Low8(s, "get_titlelevel");
    e.get_genre = s->GetInt("get_genre", 0);
    e.enable_alpha = Low8(s, "enable_alpha");
    // -1 marks a costume without a partner; PairIndex and IsPair test for exactly this value, so
    // the default must stay -1 and not 0.
    e.pair_id = s->GetInt("pair_id", -1);
    return true;
}

bool ReadOutput(CChrCosMgr&, CIniSection* s, AccessoryOutputEntry& e)
{
    // Output ids have no range of their own in ChrCosMgr_GetPartKind, so this reader checks none
    // and accepts every section.
    e.id = s->GetInt("id", 0);
    static const char* const kKeys[3][2] = {{"n0", "c0"}, {"n1", "c1"}, {"n2", "c2"}};
    for (int32_t i = 0; i < 3; i++) {
        e.items[i].file = s->GetInt(kKeys[i][0], 0);
        e.items[i].colour = s->GetInt(kKeys[i][1], 0);
    }
    // The section has keys for three pairs only; the fourth is set empty so that it never holds
    // leftover values.
    e.items[3] = AccessoryOutputPair{};
    e.mom = s->GetInt("mom", 0);
    e.flag = s->GetInt("flag", 0);
    return true;
}

bool ReadAccessory(CChrCosMgr& m, CIniSection* s, AccessoryEntry& e)
{
    if (!ReadPartKeys(s, CHRCOS_ACCESSORY, e)) {
        return false;
    }
    e.selectable = s->GetInt("selectable", 0);
    CopyName(e.abefilename, sizeof(e.abefilename), s->GetString("abefilename", ""), s->m_pName);
    static const char* const kOutputs[4] = {"m0_id", "m1_id", "m2_id", "m3_id"};
    for (int32_t i = 0; i < 4; i++) {
        // The file names outputs by id and the entry keeps the resolved pointer, or null when no
        // output has that id. A missing key looks up id 0. This works only if the output table is
        // already filled when accessories are read.
        e.outputs[i] = FindOutput(m, s->GetInt(kOutputs[i], 0));
    }
    e.rst0 = FindOutput(m, s->GetInt("rst0_id", 0));
    e.get_no = s->GetInt("get_no", 0);
    e.get_col = Low8(s, "get_col");
    e.get_titlelevel = Low8(s, "get_titlelevel");
    e.get_genre = Low8(s, "get_genre");
    e.get_mom = s->GetInt("get_mom", 0);
    return true;
}

bool ReadFile(CChrCosMgr&, CIniSection* s, AccessoryFileEntry& e)
{
    // The id is taken as it stands, with no range check, so every section of this run gives an
    // entry.
    e.id = s->GetInt("id", 0);
    CopyName(e.name, sizeof(e.name), s->GetString("name", ""), s->m_pName);
    return true;
}

bool ReadHead(CChrCosMgr&, CIniSection* s, HeadEntry& e)
{
    if (!ReadPartKeys(s, CHRCOS_HEAD, e)) {
        return false;
    }
    e.ranker = Low8(s, "ranker");
    ReadColourKeys(s, e);
    e.selectable = s->GetInt("selectable", 0);
    // Kept at full width, unlike the byte-sized keys around it, so values above 255 survive.
    e.head_change = s->GetInt("head_change", 0);
    e.enable_alpha = Low8(s, "enable_alpha");
    e.pair_id = s->GetInt("pair_id", -1);
    return true;
}

bool ReadHand(CChrCosMgr&, CIniSection* s, HandEntry& e)
{
    if (!ReadPartKeys(s, CHRCOS_HAND, e)) {
        return false;
    }
    ReadColourKeys(s, e);
    // Stored as one byte here, while the other wearable tables keep selectable at full width.
    e.selectable = Low8(s, "selectable");
    e.enable_alpha = Low8(s, "enable_alpha");
    e.pair_id = s->GetInt("pair_id", -1);
    return true;
}

bool ReadGlass(CChrCosMgr&, CIniSection* s, GlassEntry& e)
{
    if (!ReadPartKeys(s, CHRCOS_GLASS, e)) {
        return false;
    }
    ReadColourKeys(s, e);
    e.selectable = s->GetInt("selectable", 0);
    e.pair_id = s->GetInt("pair_id", -1);
    return true;
}

// One table's run of sections: from its "-0000" section on while the prefix holds (case kept)
// and the table has room.
template <class Entry>
void ReadRun(CIniFile& ini, CChrCosMgr& m, const char* first, const char* prefix, Entry* table, int32_t capacity,
             int32_t& count, bool (*read)(CChrCosMgr&, CIniSection*, Entry&), bool zeroFill)
{
    // The count is reset before the search, so a file without the first section leaves the table
    // empty by count, even though old entries may still lie in its memory.
    count = 0;
    ini.m_pCursor = nullptr; // the first section of that name in the file
    CIniSection* s = ini.FindSection(first);
    if (s == nullptr) {
        return;
    }
    // Clearing covers the whole capacity, not just the old count, so no entry of an earlier file
    // remains behind a shorter new run. The output table is loaded without this, so slots past its
    // count may hold old data.
    if (zeroFill) {
        memset(static_cast<void*>(table), 0, sizeof(Entry) * size_t(capacity));
    }
    // The prefix includes its hyphen, which keeps similar names apart: "Accessory-" matches
    // neither "AccessoryOutput-0000" nor "AccessoryFile-0000".
    const size_t n = strlen(prefix);
    for (; s != nullptr && strncmp(s->m_pName, prefix, n) == 0; s = s->m_pNext) {
        // Tested before the section is read, so table[count] below always lies inside the table.
        if (count >= capacity) {
            DebugLog("[CChrCosMgr] %s: more than %d sections, the rest ignored", prefix, capacity);
            break;
        }
        // A fresh zeroed entry for each section, so nothing carries over from a skipped one. A
        // skipped section takes no slot: if the second of three has a bad id, the first and third
        // land at indices 0 and 1. An index is therefore a table position and not the number in
        // the section name.
        Entry e{};
        if (read(m, s, e)) {
            table[count++] = e;
        }
    }
}

} // namespace

int32_t CChrCosMgr::Load(const char* path)
{
    if (path == nullptr) {
        return 0;
    }
    // The file is opened and closed just to see whether it exists, so a missing file ends here
    // without the parser being started.
    if (FILE* fp = fopen(SysRoot_Path(path).c_str(), "rb")) {
        fclose(fp);
    } else {
        return 0;
    }
    CIniFile ini;
    if (!ini.LoadShared(path)) {
        ini.Release();
        return 0;
    }
    int32_t guard = ini.FindSection("EndCheck") != nullptr ? ini.GetInt("EndCheck", "flag", 0) : 0;
    // The second guard is consulted only when the first is missing or zero; either one with a
    // non-zero flag is enough.
    if (guard == 0 && ini.FindSection("EndCheck31") != nullptr) {
        guard = ini.GetInt("EndCheck31", "flag", 0);
    }
    if (guard == 0) {
        VqLogDebug("%s file is broken.", path);
        ini.Release();
        return 0;
    }
    // The first write to the catalogue. All refusals lie above this line, which is what lets a
    // failed Load leave the earlier version and tables intact; a new check that can fail belongs
    // before it.
    m_iVersion = ini.GetInt("Const", "version", 0);
    m_iDeliverVersion = ini.GetInt("Const", "deliver_ver", 0);
    // Only the first seven characters are compared, with case: "release" and "release2" both give
    // 1, while "Release" or a missing key gives 0.
    m_iReleaseMode = strncmp(ini.GetString("Const", "mobile_mode", ""), "release", 7) == 0 ? 1 : 0;

    ReadRun(ini, *this, "Costume-0000", "Costume-", m_Costume, CHRCOS_COSTUME_MAX, m_iCostumeCount, ReadCostume, true);
    // Must stay ahead of the accessory run: ReadAccessory searches this table up to its new count,
    // and in the other order it would resolve ids against the previous contents.
    ReadRun(ini, *this, "AccessoryOutput-0000", "AccessoryOutput-", m_Output, CHRCOS_OUTPUT_MAX, m_iOutputCount,
            ReadOutput, false);
    ReadRun(ini, *this, "Accessory-0000", "Accessory-", m_Accessory, CHRCOS_ACCESSORY_MAX, m_iAccessoryCount,
            ReadAccessory, true);
    ReadRun(ini, *this, "AccessoryFile-0000", "AccessoryFile-", m_File, CHRCOS_FILE_MAX, m_iFileCount, ReadFile, true);
    ReadRun(ini, *this, "Head-0000", "Head-", m_Head, CHRCOS_HEAD_MAX, m_iHeadCount, ReadHead, true);
    ReadRun(ini, *this, "Hand-0000", "Hand-", m_Hand, CHRCOS_HAND_MAX, m_iHandCount, ReadHand, true);
    ReadRun(ini, *this, "Glass-0000", "Glass-", m_Glass, CHRCOS_GLASS_MAX, m_iGlassCount, ReadGlass, true);
    ini.Release();
    return 1;
}

// ---- life cycle ----

void ChrCosMgr_Create()
{
    // A second call keeps the existing catalogue and reads no file; to force a fresh read, call
    // ChrCosMgr_Destroy first.
    if (g_cos != nullptr) {
        return;
    }
    g_cos = new CChrCosMgr();
    // The shipped file is tried only if the delivered one is missing or refused. The object stays
    // even when both fail, so a non-null catalogue does not prove that a file was read.
    if (!g_cos->Load(CHRCOS_DELIVERED_INI)) {
        g_cos->Load(CHRCOS_SHIPPED_INI);
    }
}

void ChrCosMgr_Destroy()
{
    // Deleting null does nothing, so this may be called before any create or twice in a row. Entry
    // pointers, table pointers and the image root table obtained earlier are dead afterwards.
    delete g_cos;
    g_cos = nullptr;
}

CChrCosMgr* ChrCosMgr_Get() { return g_cos; }

namespace {

// "Const" "version" of the first file that has it: 0 delivered, 1 shipped, -1 none.
int32_t ReadFileVersion(int32_t* value)
{
    static const char* const kFiles[2] = {CHRCOS_DELIVERED_INI, CHRCOS_SHIPPED_INI};
    for (int32_t i = 0; i < 2; i++) {
        char text[64] = {};
        // Only the version is looked at, not the end guard, so this can report a file that Load
        // goes on to refuse. A value that is not a number counts as version 0.
        if (CIniFile::ReadValue(kFiles[i], "Const", "Version", text, int32_t(sizeof(text)))) {
            *value = atoi(text);
            return i;
        }
    }
    *value = 0;
    return -1;
}

} // namespace

int32_t ChrCosMgr_Reload()
{
    if (g_cos == nullptr) {
        return 0;
    }
    int32_t version = 0;
    const int32_t file = ReadFileVersion(&version);
    // Any difference triggers a reload, a lower number included. With no readable version in
    // either file the value is 0, so a catalogue of version 5 passes this test although there is
    // nothing to load.
    if (version == g_cos->m_iVersion) {
        return 0;
    }
    // A refused file leaves the tables as they were; the pictures' roots are cleared all the same.
    if (file >= 0 && !g_cos->Load(file == 0 ? CHRCOS_DELIVERED_INI : CHRCOS_SHIPPED_INI)) {
        DebugLog("[CChrCosMgr] version %d not loaded, version %d kept", version, g_cos->m_iVersion);
    }
    // The roots are zeroed in place, so a table pointer from ChrCosMgr_GetImageRootTable stays
    // valid but now shows null entries.
    memset(static_cast<void*>(g_cos->m_ImageRoot), 0, sizeof(g_cos->m_ImageRoot));
    // 1 tells that the versions differed, not that new tables are in: it is also returned when the
    // file was refused and the old ones were kept.
    return 1;
}

int32_t ChrCosMgr_GetFileVersion()
{
    int32_t version = 0;
    // Reads the files on every call and ignores the loaded catalogue, so the answer can differ
    // from m_iVersion until a reload.
    return ReadFileVersion(&version) < 0 ? -1 : version;
}

int32_t ChrCosMgr_IsFileVersionAtLeast(int32_t required)
{
    // A requirement of 0 passes without touching the files, even when there are none. Otherwise a
    // missing version counts as -1, so a requirement of 1 fails.
    return required == 0 || ChrCosMgr_GetFileVersion() >= required ? 1 : 0;
}

const char* ChrCosMgr_GetDeliverVerText()
{
    // One buffer shared by all calls: the next call overwrites the text, so copy it to keep it.
    // Version 12 gives "0012". Before a catalogue exists the text is "0000", and after a destroy
    // it still shows the last one written.
    static char text[8] = "0000";
    if (g_cos != nullptr) {
        snprintf(text, sizeof(text), "%04d", g_cos->m_iDeliverVersion);
    }
    return text;
}

int32_t ChrCosMgr_IsReleaseMode() { return g_cos != nullptr ? g_cos->m_iReleaseMode : 0; }

int32_t ChrCosMgr_IsMobileMode()
{
    const CPlayerData* me = Game_GetMyPlayerData();
    // Without player data the answer is 0, even if the catalogue itself is in release mode.
    if (me == nullptr) {
        return 0;
    }
    return me->m_iMobileUser != 0 || ChrCosMgr_IsReleaseMode() ? 1 : 0;
}

const char** ChrCosMgr_GetImageRootTable() { return g_cos != nullptr ? g_cos->m_ImageRoot : nullptr; }

int32_t ChrCosMgr_GetPartKind(int32_t id)
{
    struct Range {
        int32_t lo, hi, kind;
    };
    // Each range ends at 998, so 1999 and 3999 belong to no kind, while accessories run on through
    // 2999 into the 3000s. The readers use this table to accept ids, so changing a range also
    // changes which sections are loaded.
    static constexpr Range kRanges[] = {
        {1000, 1998, CHRCOS_COSTUME}, {2000, 3998, CHRCOS_ACCESSORY}, {4000, 4998, CHRCOS_COLOUR},
        {5000, 5998, CHRCOS_HEAD},    {6000, 6998, CHRCOS_HAND},      {7000, 7998, CHRCOS_GLASS},
    };
    for (const Range& r : kRanges) {
        if (id >= r.lo && id <= r.hi) {
            return r.kind;
        }
    }
    return CHRCOS_NONE;
}

// ---- lookups ----

namespace {

// Where each table lives in the catalogue, its count and its cap (the scan cap of the finds).
template <class E>
struct Span {
    E* at;
    int32_t count;
    int32_t cap;
};
// The unused pointer parameter only selects the overload by entry type. A new table needs its own
// overload here before the templates below can serve it.
Span<CostumeEntry> SpanOf(CChrCosMgr& m, const CostumeEntry*)
{
    return {m.m_Costume, m.m_iCostumeCount, CHRCOS_COSTUME_MAX};
}
Span<AccessoryEntry> SpanOf(CChrCosMgr& m, const AccessoryEntry*)
{
    return {m.m_Accessory, m.m_iAccessoryCount, CHRCOS_ACCESSORY_MAX};
}
Span<HeadEntry> SpanOf(CChrCosMgr& m, const HeadEntry*) { return {m.m_Head, m.m_iHeadCount, CHRCOS_HEAD_MAX}; }
Span<HandEntry> SpanOf(CChrCosMgr& m, const HandEntry*) { return {m.m_Hand, m.m_iHandCount, CHRCOS_HAND_MAX}; }
Span<GlassEntry> SpanOf(CChrCosMgr& m, const GlassEntry*) { return {m.m_Glass, m.m_iGlassCount, CHRCOS_GLASS_MAX}; }
Span<AccessoryFileEntry> SpanOf(CChrCosMgr& m, const AccessoryFileEntry*)
{
    return {m.m_File, m.m_iFileCount, CHRCOS_FILE_MAX};
}

// Dereferences g_cos without a test, so every template below checks for the catalogue before it
// calls this.
template <class E>
Span<E> T() // the catalogue exists
{
    return SpanOf(*g_cos, static_cast<const E*>(nullptr));
}

// -1 means there is no catalogue, 0 an empty table; a caller must not treat the two alike.
template <class E>
int32_t CountOf()
{
    return g_cos != nullptr ? T<E>().count : -1;
}

template <class E>
int32_t IndexOf(int32_t id)
{
    if (g_cos == nullptr) {
        return -1;
    }
    const E* t = T<E>().at;
    for (int32_t i = 0; i < T<E>().count; i++) {
        if (t[i].id == id) {
            return i;
        }
    }
    return -1;
}

// Only the catalogue is checked. The caller must pass an index from 0 to below the count, as
// IndexOf or a loop over the count gives.
template <class E>
const E* ByIndex(int32_t index)
{
    return g_cos != nullptr ? &T<E>().at[index] : nullptr;
}

// ReadRun stops at the capacity, so after a load this equals the count; the limit is a second
// guard for scans and for the count given to callers.
template <class E>
int32_t Capped()
{
    const int32_t n = T<E>().count;
    return n < T<E>().cap ? n : T<E>().cap;
}

// Returns the first entry with the id, so of two sections with the same id the earlier wins. Null
// means either no such entry or no catalogue.
template <class E>
const E* Find(int32_t id, bool capped = true)
{
    if (g_cos == nullptr) {
        return nullptr;
    }
    const E* t = T<E>().at;
    const int32_t n = capped ? Capped<E>() : T<E>().count;
    for (int32_t i = 0; i < n; i++) {
        if (t[i].id == id) {
            return &t[i];
        }
    }
    return nullptr;
}

template <class E>
const E* TableOf(int32_t* count)
{
    // The count is left unwritten on this path, so a caller should look at the pointer before
    // using it.
    if (g_cos == nullptr) {
        return nullptr;
    }
    if (count != nullptr) {
        *count = Capped<E>();
    }
    return T<E>().at;
}

// 255 is a wildcard on either side: entry 0 suits sex 0 or 255, and entry 255 suits every sex.
bool SexSuits(uint8_t entry, uint8_t sex) { return entry == sex || entry == 255 || sex == 255; }

template <class E>
int32_t ForSex(int32_t index, int32_t sex)
{
    if (index < 0 || g_cos == nullptr || index >= T<E>().count) {
        return 0;
    }
    // The sex is narrowed to a byte before comparing, so a caller's -1 becomes 255 and suits every
    // entry.
    return SexSuits(T<E>().at[index].sex, uint8_t(sex)) ? 1 : 0;
}

// The index is checked before its pair_id is read: an index equal to the count is no entry.
template <class E>
int32_t PairIndex(int32_t index, int32_t sex)
{
    if (g_cos == nullptr || index < 0) {
        return -1;
    }
    const int32_t n = T<E>().count;
    if (n <= 0 || index > n - 1) {
        return -1;
    }
    const E* t = T<E>().at;
    const int32_t pair = t[index].pair_id;
    if (pair == -1) {
        return -1;
    }
    // Takes the first entry of the pair that suits the sex, which may be the given one. With entry
    // 0 (sex 0) and entry 1 (sex 1) both of pair 7, index 0 gives 1 for sex 1, but 0 for sex 0 or
    // 255.
    for (int32_t i = 0; i < n; i++) {
        if (SexSuits(t[i].sex, uint8_t(sex)) && t[i].pair_id == pair) {
            return i;
        }
    }
    return -1;
}

template <class E>
int32_t IsPair(int32_t a, int32_t b)
{
    if (g_cos == nullptr) {
        return 0;
    }
    const int32_t n = T<E>().count;
    if (a < 0 || b < 0 || a >= n || b >= n) {
        return 0;
    }
    const E* t = T<E>().at;
    // Two entries without a pair both hold -1, hence the first test: without it they would count
    // as partners. An index compared with itself gives 1 if it has a pair id.
    return t[a].pair_id != -1 && t[a].pair_id == t[b].pair_id ? 1 : 0;
}

// The record is handled as raw bytes so that one template can serve all families by offset; the
// key offsets below depend on the record's exact layout.
const uint8_t* Bytes(const CICCardChrData* r) { return reinterpret_cast<const uint8_t*>(r); }
uint8_t* Bytes(CICCardChrData* r) { return reinterpret_cast<uint8_t*>(r); }

// The record bytes of a family's keys: type, version, variation, ranker (-1: none).
struct RecordKeys {
    int32_t type, version, variation, ranker;
};
// In field order: type in byte 3, version in 4, variation in 5 and ranker in 2. Byte 0 holds the
// sex and is compared separately.
constexpr RecordKeys kCostumeKeys = {3, 4, 5, 2};
constexpr RecordKeys kHeadKeys = {8, 10, 11, 7};
constexpr RecordKeys kHandKeys = {18, 19, 20, -1};
constexpr RecordKeys kGlassKeys = {22, 23, 24, -1};

// The choice is made at compile time, so the templates also build for entry types that have no
// ranker field; those give 0.
template <class E>
uint8_t RankerOf(const E& e)
{
    if constexpr (requires { e.ranker; }) {
        return e.ranker;
    } else {
        return 0;
    }
}

template <class E>
int32_t IndexOfChrData(const CICCardChrData* record, const RecordKeys& k)
{
    if (g_cos == nullptr || record == nullptr) {
        return -1;
    }
    const uint8_t* b = Bytes(record);
    const E* t = T<E>().at;
    for (int32_t i = 0; i < T<E>().count; i++) {
        const E& e = t[i];
        // The entry's 255 matches any record, but a 255 in the record matches only an entry of
        // 255, unlike in SexSuits. The ranker is compared only for families whose keys name a byte
        // for it.
        if ((e.sex == 255 || e.sex == b[0]) && e.type == b[k.type] && e.version == b[k.version] &&
            e.variation == b[k.variation] && (k.ranker < 0 || RankerOf(e) == b[k.ranker])) {
            return i;
        }
    }
    return -1;
}

// The counterpart of IndexOfChrData: it writes the same key bytes that are compared there. The sex
// byte and the colours are left alone, so the caller must choose an entry that suits the record's
// sex for the lookup to find it again. A bad index leaves the record unchanged.
template <class E>
void SetChrData(int32_t index, CICCardChrData* record, const RecordKeys& k)
{
    if (index < 0 || record == nullptr || g_cos == nullptr || index >= T<E>().count) {
        return;
    }
    const E& e = T<E>().at[index];
    uint8_t* b = Bytes(record);
    b[k.type] = e.type;
    b[k.version] = e.version;
    b[k.variation] = e.variation;
    if (k.ranker >= 0) {
        b[k.ranker] = RankerOf(e);
    }
}

} // namespace

int32_t ChrCosMgr_GetCostumeCount() { return CountOf<CostumeEntry>(); }
int32_t ChrCosMgr_GetCostumeIndex(int32_t id) { return IndexOf<CostumeEntry>(id); }
const CostumeEntry* ChrCosMgr_GetCostumeByIndex(int32_t index) { return ByIndex<CostumeEntry>(index); }
const CostumeEntry* ChrCosMgr_FindCostume(int32_t id) { return Find<CostumeEntry>(id); }
const CostumeEntry* ChrCosMgr_GetCostumeTable(int32_t* count) { return TableOf<CostumeEntry>(count); }
int32_t ChrCosMgr_IsCostumeForSex(int32_t index, int32_t sex) { return ForSex<CostumeEntry>(index, sex); }
int32_t ChrCosMgr_GetCostumePairIndex(int32_t index, int32_t sex) { return PairIndex<CostumeEntry>(index, sex); }
int32_t ChrCosMgr_IsCostumePair(int32_t a, int32_t b) { return IsPair<CostumeEntry>(a, b); }
int32_t ChrCosMgr_GetCostumeIndexOfChrData(const CICCardChrData* r)
{
    return IndexOfChrData<CostumeEntry>(r, kCostumeKeys);
}
void ChrCosMgr_SetChrDataCostume(int32_t index, CICCardChrData* r) { SetChrData<CostumeEntry>(index, r, kCostumeKeys); }

int32_t ChrCosMgr_GetAccessoryCount() { return CountOf<AccessoryEntry>(); }
int32_t ChrCosMgr_GetAccessoryIndex(int32_t id) { return IndexOf<AccessoryEntry>(id); }
const AccessoryEntry* ChrCosMgr_GetAccessoryByIndex(int32_t index) { return ByIndex<AccessoryEntry>(index); }
const AccessoryEntry* ChrCosMgr_FindAccessory(int32_t id) { return Find<AccessoryEntry>(id); }
const AccessoryEntry* ChrCosMgr_GetAccessoryTable(int32_t* count) { return TableOf<AccessoryEntry>(count); }
int32_t ChrCosMgr_IsAccessoryForSex(int32_t index, int32_t sex) { return ForSex<AccessoryEntry>(index, sex); }

int32_t ChrCosMgr_GetHeadCount() { return CountOf<HeadEntry>(); }
int32_t ChrCosMgr_GetHeadIndex(int32_t id) { return IndexOf<HeadEntry>(id); }
const HeadEntry* ChrCosMgr_GetHeadByIndex(int32_t index) { return ByIndex<HeadEntry>(index); }
const HeadEntry* ChrCosMgr_FindHead(int32_t id) { return Find<HeadEntry>(id); }
const HeadEntry* ChrCosMgr_GetHeadTable(int32_t* count) { return TableOf<HeadEntry>(count); }
int32_t ChrCosMgr_IsHeadForSex(int32_t index, int32_t sex) { return ForSex<HeadEntry>(index, sex); }
int32_t ChrCosMgr_GetHeadPairIndex(int32_t index, int32_t sex) { return PairIndex<HeadEntry>(index, sex); }
int32_t ChrCosMgr_IsHeadPair(int32_t a, int32_t b) { return IsPair<HeadEntry>(a, b); }
int32_t ChrCosMgr_GetHeadIndexOfChrData(const CICCardChrData* r) { return IndexOfChrData<HeadEntry>(r, kHeadKeys); }
void ChrCosMgr_SetChrDataHead(int32_t index, CICCardChrData* r) { SetChrData<HeadEntry>(index, r, kHeadKeys); }

int32_t ChrCosMgr_GetHandCount() { return CountOf<HandEntry>(); }
int32_t ChrCosMgr_GetHandIndex(int32_t id) { return IndexOf<HandEntry>(id); }
const HandEntry* ChrCosMgr_GetHandByIndex(int32_t index) { return ByIndex<HandEntry>(index); }
const HandEntry* ChrCosMgr_FindHand(int32_t id) { return Find<HandEntry>(id); }
const HandEntry* ChrCosMgr_GetHandTable(int32_t* count) { return TableOf<HandEntry>(count); }
int32_t ChrCosMgr_IsHandForSex(int32_t index, int32_t sex) { return ForSex<HandEntry>(index, sex); }
int32_t ChrCosMgr_GetHandPairIndex(int32_t index, int32_t sex) { return PairIndex<HandEntry>(index, sex); }
int32_t ChrCosMgr_IsHandPair(int32_t a, int32_t b) { return IsPair<HandEntry>(a, b); }
int32_t ChrCosMgr_GetHandIndexOfChrData(const CICCardChrData* r) { return IndexOfChrData<HandEntry>(r, kHandKeys); }
void ChrCosMgr_SetChrDataHand(int32_t index, CICCardChrData* r) { SetChrData<HandEntry>(index, r, kHandKeys); }

int32_t ChrCosMgr_GetGlassCount() { return CountOf<GlassEntry>(); }
int32_t ChrCosMgr_GetGlassIndex(int32_t id) { return IndexOf<GlassEntry>(id); }
const GlassEntry* ChrCosMgr_GetGlassByIndex(int32_t index) { return ByIndex<GlassEntry>(index); }
// Scans by the plain count instead of the capped one; after a load both cover the same entries.
const GlassEntry* ChrCosMgr_FindGlass(int32_t id) { return Find<GlassEntry>(id, false); }
int32_t ChrCosMgr_IsGlassForSex(int32_t index, int32_t sex) { return ForSex<GlassEntry>(index, sex); }
int32_t ChrCosMgr_GetGlassPairIndex(int32_t index, int32_t sex) { return PairIndex<GlassEntry>(index, sex); }
int32_t ChrCosMgr_IsGlassPair(int32_t a, int32_t b) { return IsPair<GlassEntry>(a, b); }
int32_t ChrCosMgr_GetGlassIndexOfChrData(const CICCardChrData* r) { return IndexOfChrData<GlassEntry>(r, kGlassKeys); }
void ChrCosMgr_SetChrDataGlass(int32_t index, CICCardChrData* r) { SetChrData<GlassEntry>(index, r, kGlassKeys); }

int32_t ChrCosMgr_GetAccessoryFileCount() { return CountOf<AccessoryFileEntry>(); }
int32_t ChrCosMgr_GetAccessoryFileIndex(int32_t id) { return IndexOf<AccessoryFileEntry>(id); }
const AccessoryFileEntry* ChrCosMgr_GetAccessoryFileByIndex(int32_t index)
{
    return ByIndex<AccessoryFileEntry>(index);
}
const AccessoryFileEntry* ChrCosMgr_FindAccessoryFile(int32_t id) { return Find<AccessoryFileEntry>(id); }
const AccessoryFileEntry* ChrCosMgr_GetAccessoryFileTable(int32_t* count) { return TableOf<AccessoryFileEntry>(count); }
const AccessoryOutputEntry* ChrCosMgr_FindAccessoryOutput(int32_t id)
{
    // Outputs have no SpanOf overload, so this uses the same search that resolves the accessories'
    // ids during loading.
    return g_cos != nullptr ? FindOutput(*g_cos, id) : nullptr;
}

// ---- default records, counts, obtain texts ----

namespace {

constexpr uint8_t kDefaultRecords[9][28] = {
    {0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 208, 7},
    {1, 1, 0, 0, 0, 0, 6, 0, 0, 1, 0, 0, 6, 0, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 0, 208, 7},
    {0, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 208, 7},
    {1, 1, 0, 0, 1, 0, 1, 0, 0, 1, 0, 0, 6, 0, 0, 0, 0, 6, 0, 0, 0, 1, 0, 0, 0, 0, 208, 7},
    {0, 1, 0, 10, 0, 0, 1, 0, 0, 1, 0, 0, 13, 0, 0, 0, 0, 13, 0, 0, 0, 1, 10, 0, 0, 13, 208, 7},
    {0, 1, 0, 10, 0, 0, 10, 0, 0, 1, 0, 0, 13, 0, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0, 13, 208, 7},
    {1, 1, 0, 10, 0, 0, 10, 0, 0, 1, 0, 0, 13, 0, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0, 13, 208, 7},
    {0, 2, 0, 10, 0, 0, 10, 0, 0, 2, 0, 0, 13, 0, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0, 13, 208, 7},
    {1, 2, 0, 10, 0, 0, 10, 0, 0, 2, 0, 0, 13, 0, 0, 0, 0, 1, 0, 0, 0, 1, 10, 0, 0, 13, 208, 7},
};

// The sex must be equal here, with no wildcard: an entry of 255 is not counted for a player of sex
// 0 or 1. Both totals below use these two tests, which keeps the owned count comparable with the
// obtainable one.
bool CostumeCounts(const CostumeEntry& e, uint8_t sex) { return e.sex == sex && e.get_genre != 9 && e.ranker == 0; }
bool AccessoryCounts(const AccessoryEntry& e, uint8_t sex) { return e.sex == sex && e.get_genre != 9; }

} // namespace

void ChrCosMgr_GetDefaultChrData(int32_t index, void* out28)
{
    if (out28 == nullptr || index < 0 || index >= 9) {
        return;
    }
    // The caller's buffer must have room for 28 bytes. With an index outside 0 to 8 it is left as
    // it was, so it should be initialised beforehand.
    memmove(out28, kDefaultRecords[index], 28);
}

int32_t ChrCosMgr_CountObtainable()
{
    CPlayerData* me = Game_GetMyPlayerData();
    if (me == nullptr || g_cos == nullptr) {
        return 0;
    }
    // The sex comes from the player's card record, so the total changes with it. Only costumes and
    // accessories are counted; heads, hands and face parts are not.
    const uint8_t sex = me->m_ICCardData.m_ICChrData.Sex;
    int32_t n = 0;
    for (int32_t i = 0; i < g_cos->m_iCostumeCount; i++) {
        n += CostumeCounts(g_cos->m_Costume[i], sex) ? 1 : 0;
    }
    for (int32_t i = 0; i < g_cos->m_iAccessoryCount; i++) {
        n += AccessoryCounts(g_cos->m_Accessory[i], sex) ? 1 : 0;
    }
    return n;
}

int32_t ChrCosMgr_CountObtainablePossessed()
{
    CPlayerData* me = Game_GetMyPlayerData();
    if (me == nullptr || g_cos == nullptr) {
        return 0;
    }
    const TitleLists& l = me->m_TitleLists;
    // The stored number is limited to 0..OWNED_MAX before it bounds the loop, so a bad value
    // cannot lead the reads past the end of Items.
    const int32_t owned = l.ItemPossessNum < 0                       ? 0
                          : l.ItemPossessNum > TitleLists::OWNED_MAX ? TitleLists::OWNED_MAX
                                                                     : l.ItemPossessNum;
    const uint8_t sex = me->m_ICCardData.m_ICChrData.Sex;
    int32_t n = 0;
    for (int32_t i = 0; i < owned; i++) {
        const int32_t id = l.Items[i];
        // These ranges are slightly wider than the part kinds. An id of 1999 passes here, but no
        // loaded entry has it, so Find gives null and nothing is added. Each list slot is counted
        // on its own, so an id listed twice adds two.
        if (id >= 1000 && id <= 1999) {
            const CostumeEntry* e = Find<CostumeEntry>(id);
            n += e != nullptr && CostumeCounts(*e, sex) ? 1 : 0;
        } else if (id >= 2000 && id <= 3999) {
            const AccessoryEntry* e = Find<AccessoryEntry>(id);
            n += e != nullptr && AccessoryCounts(*e, sex) ? 1 : 0;
        }
    }
    return n;
}

void ChrCosMgr_GetPartComment(int32_t id, char* out, int32_t size)
{
    if (out != nullptr && size > 0) {
        // ChrCosMgr_GetObtainText leaves the buffer untouched for an unknown id; emptying it first
        // means the caller then gets an empty text instead of old contents.
        out[0] = '\0';
    }
    ChrCosMgr_GetObtainText(id, out, size);
}

void ChrCosMgr_GetObtainText(int32_t id, char* buffer, int32_t size)
{
    if (buffer == nullptr || size <= 0) {
        return;
    }
    const char* name = nullptr;
    const char* word = nullptr;
    switch (ChrCosMgr_GetPartKind(id)) {
    case CHRCOS_COSTUME:
        word = "コスチューム";
        name = Find<CostumeEntry>(id) != nullptr ? Find<CostumeEntry>(id)->name : nullptr;
        break;
    case CHRCOS_ACCESSORY:
        word = "小道具";
        name = Find<AccessoryEntry>(id) != nullptr ? Find<AccessoryEntry>(id)->name : nullptr;
        break;
    case CHRCOS_HEAD:
        word = "頭パーツ";
        name = Find<HeadEntry>(id) != nullptr ? Find<HeadEntry>(id)->name : nullptr;
        break;
    case CHRCOS_HAND:
        word = "手パーツ";
        name = Find<HandEntry>(id) != nullptr ? Find<HandEntry>(id)->name : nullptr;
        break;
    case CHRCOS_GLASS:
        word = "顔パーツ";
        name = Find<GlassEntry>(id, false) != nullptr ? Find<GlassEntry>(id, false)->name : nullptr;
        break;
    // Ids outside the five kinds, the colour range 4000 to 4998 included, end here with the buffer
    // unwritten.
    default: return;
    }
    // A part missing from the catalogue gets no text at all, even if the obtain file has a section
    // for it.
    if (name == nullptr) {
        return;
    }
    CIniFile ini;
    if (FILE* fp = fopen(SysRoot_Path(CHRCOS_OBTAIN_INI).c_str(), "rb")) {
        fclose(fp);
        char section[16];
        // The kind check leaves only four-digit ids, so the longest name, such as "COST-2000",
        // takes 10 bytes with its end and fits.
        snprintf(section, sizeof(section), "COST-%04d", id);
        CIniSection* s = ini.LoadFile(CHRCOS_OBTAIN_INI) ? ini.FindSection(section) : nullptr;
        // The four lines are taken by position and not by key name, so their order in the file is
        // the order shown. Any other number of keys leads to the general text below.
        if (s != nullptr && s->m_iKeyCount == 4) {
            const CIniKey* k[4] = {s->GetKeyAt(0), s->GetKeyAt(1), s->GetKeyAt(2), s->GetKeyAt(3)};
            bool present = true;
            // One empty or missing value rejects the whole section, so a text with blank lines is
            // never built from it.
            for (const CIniKey* key : k) {
                present = present && key != nullptr && key->m_pValue != nullptr && key->m_pValue[0] != '\0';
            }
            if (present) {
                snprintf(buffer, size_t(size), "%s\n%s\n%s\n%s", k[0]->m_pValue, k[1]->m_pValue, k[2]->m_pValue,
                         k[3]->m_pValue);
                return;
            }
        }
    }
    // Used when the file, its section or one of its four lines is missing. It puts the kind's word
    // on the first line and the catalogue name in the second; a text longer than the buffer is cut
    // but still ended.
    snprintf(buffer, size_t(size), "%s\n「%s」を獲得しました。", word, name);
}

const AccessoryEntry* ChrMgr_GetCostumePoseTable(int32_t* count)
{
    const AccessoryEntry* table = ChrCosMgr_GetAccessoryTable(count);
    // The table lookup leaves the count unwritten without a catalogue; setting 0 here lets a
    // caller loop over the result without testing the pointer.
    if (table == nullptr && count != nullptr) {
        *count = 0;
    }
    return table;
}
