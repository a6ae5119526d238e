// rankingfile.cpp -- the ranking files: the five kinds' table, the record readers, the value
// rules, and the display manager's pro and pair tables
//
// [kinds]    the per-kind table: log name, sections, data node, files
// [values]   rate text, shop lines, face and eye frames
// [table]    RankingTable: reset, load, the section walk, the record readers, the clamp
// [manager]  RankingDspMgr: the weekly pro result and the pair ranking
#include "screens/ranking/rankingfile.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/sysinfo.h"
#include "game/events/eventparam.h"
#include "screens/notices/notices.h"
#include "screens/ranking/internal/rankingtree.h"

namespace ranking {

// ---- [kinds] ----

namespace {

// One row per ranking kind. children is the section count handed to RankingTree, and
// SetRanking_Data also reads it as a sign: a count of 3 means that the file has an id section
// beside its dates and data.
struct KindRow {
    const char* name;
    int32_t children;
    const char* resultFile;
    const char* interimFile;
};
// Indexed directly by the kind number, so the rows must stay in the order of the RANKING_
// constants. Two kinds read the same event files and differ in their section count; the store kind
// has one pattern in both columns, so the result flag changes nothing for it.
const KindRow kKinds[RANKING_KINDS] = {
    {"GENRE_RANKING", 9, "latestgenrerankresult.txt", "latestgenrerank.txt"},
    {"SP_GENRE_RANKING", 2, "latesteventresult.txt", "latestevent.txt"},
    {"EVENT_RANKING", 3, "latesteventresult.txt", "latestevent.txt"},
    {"SHOP_RANKING", 2, "latestrank_s%s.txt", "latestrank_s%s.txt"},
    {"CHALLENGE_RANKING", 3, "latestgenrerankresult_sp.txt", "latestgenrerank_sp.txt"},
};

// The index in this list is the slot RankingGenre_Slot returns (0 to 9), so reordering the names
// renumbers the slots.
const char* const kGenreNodes[] = {
    "RANKDATA_GENRE_SCIENCE",   "RANKDATA_GENRE_LANGUAGE", "RANKDATA_GENRE_SOCIETY", "RANKDATA_GENRE_ENTERTAINMENT",
    "RANKDATA_GENRE_ANIMEGAME", "RANKDATA_GENRE_SPORTS",   "RANKDATA_GENRE_FASHION", "RANKDATA_GENRE_HOBBY",
    "RANKDATA_GENRE_SPECIAL",   "RANKDATA_GENRE_NONE",
};

const char kExplanation[] = "・店舗内ランキングの対象となるのは最後にプレイした店舗です。\n"
                            "・店舗内ランキングは毎日一回更新です。\n"
                            "・1ヶ月間プレイされなかった場合、店舗内ランキングから除外されます。";
// The constructor copies the text with strcpy, which has no bound of its own. sizeof counts UTF-8
// bytes and the terminator, not characters, so a longer wording stops the build here instead of
// overrunning the field.
static_assert(sizeof(kExplanation) <= 512, "the explanation field");

const char kGenre[] = "GENRE RANKING";
const char kEvent[] = "GENRE EVENT RANKING";

template <class T>
T Clamped(T v, T lo, T hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

// The leading decimal integer of a text (optional sign, digits), 0 without one; saturated.
int64_t LeadingNumber(const char* s)
{
    int64_t sign = 1, v = 0;
    if (*s == '+' || *s == '-') {
        sign = *s == '-' ? -1 : 1;
        ++s;
    }
    for (; *s >= '0' && *s <= '9'; ++s) {
        v = v * 10 + (*s - '0');
        // Stopping just past 2^40 keeps the next multiplication by ten, and the factor of 100 in
        // KingRank_ParseRate, well inside 64 bits; the remaining digits are dropped.
        if (v > int64_t(1) << 40) {
            break;
        }
    }
    return sign * v;
}

} // namespace

const char* RankingKind_Name(int32_t kind) { return kind >= 0 && kind < RANKING_KINDS ? kKinds[kind].name : ""; }

void RankingKind_FileName(int32_t kind, int32_t result, const char* placeId, char* out, int32_t size)
{
    // An unknown kind gives an empty name. The terminator is written without a look at size, so
    // out must have room for at least one byte.
    if (kind < 0 || kind >= RANKING_KINDS) {
        out[0] = '\0';
        return;
    }
    // The place id is cut to 32 characters and a null id becomes an empty text. Leading zeros then
    // go: "00123" gives "latestrank_s123.txt", and an id of zeros alone gives "latestrank_s.txt".
    // The loop needs no length test because the terminator is not a '0'.
    char id[33] = {};
    snprintf(id, sizeof(id), "%s", placeId != nullptr ? placeId : "");
    const char* trimmed = id;
    while (*trimmed == '0') {
        ++trimmed;
    }
    const char* pattern = result ? kKinds[kind].resultFile : kKinds[kind].interimFile;
    // The pattern is ours, from the table; only the store kind's has the "%s".
    snprintf(out, size_t(size), pattern, trimmed);
}

// ---- [values] ----

int32_t KingRank_ParseRate(const char* text)
{
    // The text is gathered into a whole and a fraction part, eight characters each with a ninth
    // byte left zero as terminator. Hundredths are the unit of the result: "12.34" becomes 12 *
    // 100 + 34 = 1234.
    char whole[9] = {}, fraction[9] = {};
    int32_t wn = 0, fn = 0;
    bool inFraction = false;
    for (const char* c = text; *c != '\0'; ++c) {
        // Each further dot starts the fraction again, so only what follows the last one counts:
        // "1.2.34" gives 1 * 100 + 34 = 134.
        if (*c == '.') {
            inFraction = true;
            fn = 0;
            memset(fraction, 0, sizeof(fraction));
        } else if (!inFraction) {
            if (wn < 8) {
                whole[wn++] = *c;
            }
        } else if (fn < 8) {
            fraction[fn++] = *c;
        }
    }
    // Eight digits before the dot can reach 99999999 * 100, beyond 32 bits, so the sum is made in
    // 64 bits and limited before the cast.
    const int64_t v = LeadingNumber(whole) * 100 + LeadingNumber(fraction);
    return int32_t(Clamped<int64_t>(v, INT32_MIN, INT32_MAX));
}

void Ranking_SplitShop(const char* text, char* line1, char* line2)
{
    const char* first = strchr(text, '#');
    if (first == nullptr) {
        snprintf(line1, kTextBytes, "%s", text);
        line2[0] = '\0';
        return;
    }
    snprintf(line1, kTextBytes, "%.*s", int(first - text), text);
    snprintf(line2, kTextBytes, "%s", strrchr(text, '#') + 1);
}

namespace {
// Character c (0-9) and colour k (1-30) of a face icon, the out-of-range values at their defaults.
int32_t IconCharacter(int32_t character) { return character >= 1 && character <= 10 ? character - 1 : 0; }
// Ids 4001 to 4030 map to 1 to 30; everything else falls back to colour 1, so the frame formulas
// below stay in range for whatever the file holds.
int32_t IconColour(int32_t colourId) { return colourId >= 4001 && colourId <= 4030 ? colourId - 4000 : 1; }
} // namespace

// Ten characters lie side by side per colour, giving frames 0 to 299. Character 3 with colour 4002
// is 2 + 10 * (2 - 1) = 12.
int32_t Ranking_FaceFrame(int32_t character, int32_t colourId)
{
    return IconCharacter(character) + 10 * (IconColour(colourId) - 1);
}

// Laid out the other way round from the face: 30 colours in a row per character. Character 4 (c =
// 3) has a single frame, 270, for every colour, and the characters after it move down one block to
// close the gap. Character 5 with colour 4002 is 3 * 30 + 2 - 1 = 91; the highest of the blocks is
// 269.
int32_t Ranking_EyeFrame(int32_t character, int32_t colourId)
{
    const int32_t c = IconCharacter(character), k = IconColour(colourId);
    if (c == 3) {
        return 270;
    }
    return (c < 3 ? c : c - 1) * 30 + k - 1;
}

// ---- [table] ----

void RankingRecord::Reset(int32_t index)
{
    // Both positions start as the zero-based index. The record readers in this file do not write
    // m_iPos, so it keeps this value after a load, whereas the display manager's entries are
    // renumbered from 1 as they are read.
    m_iPos = m_iLastPos = index;
    // -1 stands for "no value"; Clamp uses the same -1 as its lower bound, so unset fields pass
    // through it unchanged.
    m_iMaxPt = m_iFloor = m_iRank = m_iGetPtRate = m_iPoint = -1;
    m_iPower = -1;
    strcpy(m_szName, "---");
    strcpy(m_szPlace, "---");
    strcpy(m_szShop, "---");
}

RankingTable::RankingTable()
{
    // ResetData does not touch the explanation, so writing it once here is enough for every later
    // load.
    ResetData();
    strcpy(explanation, kExplanation);
}

void RankingTable::ResetData()
{
    for (int32_t i = 0; i < RANKINGTABLE_RECORDS; ++i) {
        records[i].Reset(i);
    }
    // These values stand until a DATEDATA or ID section replaces them. A file without such a
    // section still loads, with this date and an id of -1.
    year = 2010;
    month = 7;
    day = 1;
    id = -1;
}

void RankingTable::GetDate(int32_t* y, int32_t* m, int32_t* d) const
{
    *y = year;
    *m = month;
    *d = day;
}

// Null is returned for an index outside 0 to 2, so callers must be ready for it.
HyTexture* RankingTable::GetTexture(int32_t i) const { return i >= 0 && i < 3 ? textures[i] : nullptr; }

// Resets, reads and parses the file, clamps the records, then sets the title and textures that
// belong to the kind. Returns 1 on success and 0 on each failure. shipped picks the "data+" prefix
// instead of "ranking+", and result picks the file column of kKinds.
int32_t RankingTable::Load(int32_t k, int32_t shipped, int32_t result)
{
    // Comes before the kind check, so even a call refused for its kind leaves no records of the
    // previous load behind.
    ResetData();
    shopName = nullptr;
    if (k < 0 || k >= RANKING_KINDS) {
        DebugLog("[RankingDspMgr] RANKINGDATA LOAD FAILD");
        return 0;
    }
    kind = k;
    shopName = SysInfo_GetShopName();
    Log(kKinds[kind].name, "RANKING_LOAD_START");
    placeId = SysInfo_GetPlaceId();
    char file[128];
    RankingKind_FileName(kind, result, placeId, file, sizeof(file));
    DebugLog("[RankingDspMgr] RANKING_FILENAME : %s", file);

    int allocFailed = 0;
    char* text = ReadText(shipped ? "data+" : "ranking+", file, &allocFailed);
    if (text == nullptr) {
        DebugLog(allocFailed ? "[RankingDspMgr] AddNullString Faild" : "[RankingDspMgr] CheckError Faild");
        DebugLog("[RankingDspMgr] RANKINGDATA LOAD FAILD");
        return 0;
    }
    // The tree over the text is local to SetRanking_Data and gone when it returns, so the text can
    // be released before the outcome is looked at, and is released on both paths.
    const int32_t ok = SetRanking_Data(text);
    ReleaseText(text);
    if (ok != 1) {
        DebugLog("[RankingDspMgr] SetRanking_Data Faild");
        DebugLog("[RankingDspMgr] RANKINGDATA LOAD FAILD");
        // What a broken file had filled goes: the screen shows nothing, and no later load of the
        // table starts from its numbers.
        ResetData();
        return 0;
    }
    // Needed after each successful parse: the readers check some fields and store others as they
    // stand in the file.
    Clamp();
    if (kind == RANKING_EVENT) {
        if (CEventParam* event = EventParamMgr_GetCurrentEvent()) {
            title = event->m_Conf.detail;
            for (int32_t i = 0; i < 3; ++i) {
                textures[i] = CEventParam::GetEventTexture(event, i);
            }
        }
    } else if (kind == RANKING_CHALLENGE) {
        // The file's id carries an offset of 100: id 103 asks for the description and textures of
        // volume 3. The id comes from the ID section, so this has to follow the parse.
        const int32_t volume = id - 100;
        SpChallenge_GetText(description, volume, 1, 0);
        title = description.GetText(); // empty without a description
        for (int32_t i = 0; i < 3; ++i) {
            textures[i] = SpChallenge_GetTexture(volume, i);
        }
    } else if (kind == RANKING_SHOP) {
        title = explanation;
    }
    Log(kKinds[kind].name, "RANKING_LOAD_SUCCSESS");
    return 1;
}

// Walks the sections in file order until the first data section, whose reader decides the result
// for the whole file. Whatever comes after that section is not looked at, so dates and id must
// stand before it.
int32_t RankingTable::SetRanking_Data(const char* text)
{
    const char* name = RankingKind_Name(kind);
    RankingTree tree(name, text, kKinds[kind].children);
    if (tree.Root() == nullptr) {
        return 0;
    }
    // True for the event and challenge kinds, whose files have three sections. For the others the
    // first section that is not a date is already the data.
    bool idSlot = kKinds[kind].children == 3;
    const int32_t sections = tree.Root()->GetChildCount();
    for (int32_t i = 0; i < sections; ++i) {
        const PnPropNode* section = tree.Section(i);
        if (section == nullptr) {
            return 0;
        }
        // Dates are recognised by name and do not use up the id slot, so DATEDATA may stand before
        // or after the ID section.
        if (IsNamed(section, "DATEDATA")) {
            int32_t date[1][3];
            if (!ReadDates(name, section, 1, date)) {
                return 0;
            }
            year = date[0][0];
            month = date[0][1];
            day = date[0][2];
            continue;
        }
        if (idSlot) {
            // The first other section is the id's slot; one of another name is passed over.
            idSlot = false;
            if (IsNamed(section, "ID") && !ReadId(name, section, &id)) {
                return 0;
            }
            continue;
        }
        switch (kind) {
        case RANKING_GENRE: return ReadGenreData(section);
        case RANKING_SP_GENRE:
        case RANKING_EVENT: return ReadEventData(section);
        case RANKING_SHOP: return ReadShopData(section);
        default: return ReadChallengeData(section);
        }
    }
    // Reached when the sections ran out without a data section; this counts as success and the
    // records keep their reset values.
    return 1;
}

namespace {

// A record node of the data node: named "PLDATA" with the kind word, or null after the message.
const PnPropNode* RecordNode(const char* name, const PnPropNode* data, int32_t i, const char* missing,
                             const char* kindWord, const char* notKind)
{
    // The node must be a symbol before its kind word and name are looked at. A null return makes
    // each caller give up the whole file, not just this record.
    const PnPropNode* entry = data->GetChild(i);
    if (entry == nullptr || entry->GetKind() != PNPROP_SYMBOL) {
        Log(name, "%s", missing);
        return nullptr;
    }
    if (!HasKind(entry, kindWord)) {
        Log(name, "%s", notKind);
        return nullptr;
    }
    if (!IsNamed(entry, "PLDATA")) {
        Log(name, "not PL_DATA");
        return nullptr;
    }
    return entry;
}

// Name and place (children 0 and 1) into the record.
int ReadNamePlace(const char* name, const PnPropNode* entry, RankingRecord* r)
{
    // A text that does not fit rejects the file; it is not shortened. The same holds for the place
    // below.
    if (!CopyText(r->m_szName, ValueAt(entry, 0))) {
        Log(name, "name string over");
        return 0;
    }
    if (!CopyText(r->m_szPlace, ValueAt(entry, 1))) {
        Log(name, "place string over");
        return 0;
    }
    return 1;
}

// A rate text of at most 8 bytes into the record.
int ReadRate(const char* name, const PnPropNode* value, const char* over, int32_t* out)
{
    // The length is checked before parsing. At most eight bytes get through, which is also what
    // KingRank_ParseRate keeps on each side of the dot, so no character is lost there. On failure
    // the output is untouched.
    const char* rate = TextOf(value);
    if (strlen(rate) > size_t(kRateChars)) {
        Log(name, "%s", over);
        return 0;
    }
    *out = KingRank_ParseRate(rate);
    return 1;
}

} // namespace

// Fills the caller's array, which must have room for 50 records. Child 3 goes to m_iMaxPt or
// m_iFloor by the flag. On a failure the records read so far stay filled, and RankingTable::Load
// clears them again.
int32_t ReadEventRecords(const PnPropNode* data, RankingRecord* records, int32_t floorIsMaxPt)
{
    const int32_t count = ChildCount(data);
    // An empty list is refused as well as one above 50, though both log the same message.
    if (count < 1 || count > 50) {
        Log(kEvent, "GENRERANKINGSP_DATA_CNT >= 50 [%d]", count);
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        const PnPropNode* e = RecordNode(kEvent, data, i, "pDateInfo broke3", "evrank", "not evrank");
        if (e == nullptr || !HasValues(kEvent, e, 7, "Child Size ERROR")) {
            return 0;
        }
        RankingRecord* r = &records[i];
        if (!ReadNamePlace(kEvent, e, r)) {
            return 0;
        }
        r->m_iLastPos = IntOf(ValueAt(e, 2));
        (floorIsMaxPt ? r->m_iMaxPt : r->m_iFloor) = IntOf(ValueAt(e, 3));
        r->m_iRank = IntOf(ValueAt(e, 4));
        r->m_iPower = IntOf(ValueAt(e, 5));
        if (!ReadRate(kEvent, ValueAt(e, 6), "correct string over", &r->m_iGetPtRate)) {
            return 0;
        }
        // A last position outside 0 to 1000 becomes -1 here, not the nearest bound: 1000 stays,
        // 1001 gives -1. Clamp alone would let it through, as its limit is 10000.
        if (r->m_iLastPos > 1000 || r->m_iLastPos < 0) {
            r->m_iLastPos = -1;
        }
        // Too high a rank falls to 0 rather than to 50, and the record is kept. Negative ranks
        // pass here and are raised to -1 by Clamp.
        if (r->m_iRank > 50) {
            r->m_iRank = 0;
            Log(kEvent, "illegal rank");
        }
        DebugLog("GENRE EVENT RANKING : DataLoad %i", i);
    }
    return 1;
}

int32_t RankingTable::ReadEventData(const PnPropNode* data)
{
    // Serves both event kinds, with child 3 going to m_iFloor. A section of another name fails the
    // load, unlike an unknown genre in ReadGenreData.
    return IsNamed(data, "RANKDATA_EVENT") ? ReadEventRecords(data, records, 0) : 0;
}

int32_t RankingGenre_Slot(const PnPropNode* data)
{
    for (int32_t k = 0; k < int32_t(sizeof(kGenreNodes) / sizeof(kGenreNodes[0])); ++k) {
        if (IsNamed(data, kGenreNodes[k])) {
            return k;
        }
    }
    // -1 means that the section's name is none of the genre names.
    return -1;
}

int32_t RankingTable::ReadGenreData(const PnPropNode* data)
{
    // An unknown genre name is not an error: 1 is returned without reading, so the load succeeds
    // with the records at their reset values.
    return RankingGenre_Slot(data) < 0 ? 1 : ReadGenreRecords(data, records);
}

// The caller's array must hold ten records. Like ReadEventRecords it stops at the first bad entry
// and leaves the earlier ones filled.
int32_t ReadGenreRecords(const PnPropNode* data, RankingRecord* records)
{
    const int32_t count = ChildCount(data);
    if (count > 10) {
        Log(kGenre, "GENRERANKING DATA CNT != 10 [%d]", count);
        return 0;
    }
    if (count == 0) {
        Log(kGenre, "NONPLAYER RANKING DATA");
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        const PnPropNode* e = RecordNode(kGenre, data, i, "pDateInfo broke2", "gnrank", "not gnrank");
        if (e == nullptr) {
            return 0;
        }
        RankingRecord* r = &records[i];
        if (!CopyText(r->m_szName, ValueAt(e, 0))) {
            Log(kGenre, "name string over");
            return 0;
        }
        // The place waits in a local buffer until the entry has proved to have exactly seven
        // values; the name has gone straight into the record by then.
        char place[kTextBytes];
        if (!CopyText(place, ValueAt(e, 1))) {
            Log(kGenre, "place string over");
            return 0;
        }
        if (!HasExactValues(kGenre, e, 7, "Child Size ERROR")) {
            return 0;
        }
        strcpy(r->m_szPlace, place);
        r->m_iLastPos = IntOf(ValueAt(e, 2));
        r->m_iMaxPt = IntOf(ValueAt(e, 3));
        r->m_iRank = IntOf(ValueAt(e, 4));
        r->m_iPower = IntOf(ValueAt(e, 5));
        if (!ReadRate(kGenre, ValueAt(e, 6), "correct string over", &r->m_iGetPtRate)) {
            return 0;
        }
        if (r->m_iLastPos < 0 || r->m_iLastPos > 1000) {
            r->m_iLastPos = -1;
        }
        if (r->m_iRank > 50) {
            r->m_iRank = 0;
            Log(kGenre, "illegal rank");
        }
        // These three limits cut only the upper end; negative values are left to
        // RankingTable::Clamp. The power limit of 999999 is also much tighter than the one there,
        // so it must stay here to have an effect.
        if (r->m_iMaxPt > 99999) {
            r->m_iMaxPt = 99999;
            Log(kGenre, "illegal m_iMaxPt");
        }
        if (r->m_iPower > 999999) {
            r->m_iPower = 999999;
            Log(kGenre, "illegal m_iPower");
        }
        // The rate is in hundredths, so 10000 is the text "100.00".
        if (r->m_iGetPtRate > 10000) {
            r->m_iGetPtRate = 10000;
            Log(kGenre, "illegal m_iGetPtRate");
        }
    }
    return 1;
}

int32_t RankingTable::ReadShopData(const PnPropNode* data) { return ReadTwoKinds(data, "RANKDATA", "twrank", 1); }

int32_t RankingTable::ReadChallengeData(const PnPropNode* data)
{
    return ReadTwoKinds(data, "RANKDATA_SPECIAL_GENRE", "gnrank", 0);
}

// Shared by the store and challenge kinds. They differ in section name, kind word, number of
// values and the child each field comes from, all chosen by the arguments; a mistaken shop flag
// would read fields from the wrong children.
int32_t RankingTable::ReadTwoKinds(const PnPropNode* data, const char* node, const char* kindWord, int32_t shop)
{
    if (!IsNamed(data, node)) {
        return 0;
    }
    const char* name = RankingKind_Name(kind);
    const int32_t count = ChildCount(data);
    if (count > 50) {
        Log(name, "RANKING DATA CNT > 50 [%d]", count);
        return 0;
    }
    if (count == 0) {
        Log(name, "NONPLAYER RANKING DATA");
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        const PnPropNode* e = RecordNode(name, data, i, "pDateInfo broke2", kindWord, "not twrank & gnrank");
        if (e == nullptr) {
            return 0;
        }
        // The store's records have exactly 21 values; the challenge's at least the 7 it reads.
        if (shop ? !HasExactValues(name, e, 21, "Child Size ERROR") : !HasValues(name, e, 7, "Child Size ERROR")) {
            return 0;
        }
        RankingRecord* r = &records[i];
        if (!ReadNamePlace(name, e, r)) {
            return 0;
        }
        // The challenge record has no shop text, so m_szShop keeps the "---" from Reset.
        if (shop && !CopyText(r->m_szShop, ValueAt(e, 2))) {
            Log(name, "shop string over");
            return 0;
        }
        if (!ReadRate(name, ValueAt(e, shop ? 4 : 6), "rate string over", &r->m_iGetPtRate)) {
            return 0;
        }
        if (shop) {
            r->m_iRank = IntOf(ValueAt(e, 6));
            // The rank decides where the power comes from, so it has to be read first: rank 39
            // takes child 3 as an unsigned number, rank 40 takes child 5 as a signed one. Both are
            // widened to the 64-bit field.
            r->m_iPower = r->m_iRank >= 40 ? int64_t(IntOf(ValueAt(e, 5))) : int64_t(UnsignedOf(ValueAt(e, 3)));
            r->m_iLastPos = IntOf(ValueAt(e, 20));
        } else {
            r->m_iRank = IntOf(ValueAt(e, 4));
            r->m_iPoint = IntOf(ValueAt(e, 3));
            // Below rank 40 a challenge record has no power and gets -1; its child 3 is kept as
            // points at every rank.
            r->m_iPower = r->m_iRank >= 40 ? int64_t(IntOf(ValueAt(e, 5))) : -1;
            r->m_iLastPos = IntOf(ValueAt(e, 2));
        }
    }
    return 1;
}

// Runs over the whole array, not just the records the file supplied; those at their reset values
// already lie within the ranges. Date and id are not touched.
void RankingTable::Clamp()
{
    for (RankingRecord& r : records) {
        r.m_iPos = Clamped(r.m_iPos, -1, 100);
        r.m_iLastPos = Clamped(r.m_iLastPos, -1, 10000);
        r.m_iMaxPt = Clamped(r.m_iMaxPt, -1, 99999);
        r.m_iFloor = Clamped(r.m_iFloor, -1, 99999);
        r.m_iRank = Clamped(r.m_iRank, -1, 100);
        // The upper bound has ten digits and exceeds 32 bits, hence the explicit int64_t.
        r.m_iPower = Clamped<int64_t>(r.m_iPower, -1, 9999999999LL);
        r.m_iGetPtRate = Clamped(r.m_iGetPtRate, -1, 10000);
        r.m_iPoint = Clamped(r.m_iPoint, -1, 99999);
    }
}

// ---- [manager] ----

namespace {

// sections is the number of sections SetRanking_Data walks, and dates the number of dates it
// expects inside DATEDATA.
struct ManagerFile {
    const char* name;
    const char* file;
    int32_t sections;
    int32_t dates;
};
// Row 0 is the pro result and row 1 the pair ranking. LoadAll, SetRanking_Data and the two list
// readers rely on these numbers. The pro file's eight sections are the dates, the id and six
// lists.
const ManagerFile kManagerFiles[2] = {
    {"PRO_RANKING_RESULT", "latestweeklyrankresult.txt", 8, 3},
    {"PAIR_RANKING", "latestpairrank.txt", 2, 1},
};

const char kDash4[] = "――――";
const char kDash3[] = "―――";

} // namespace

void RankingDspMgr::ClearPro()
{
    for (auto& table : m_Pro) {
        for (int32_t i = 0; i < RANKING_PRO_ENTRIES; ++i) {
            ProRankEntry& e = table[i];
            // Zeroing byte by byte is valid only while the entry is plain data; a member with a
            // constructor would be overwritten. It also leaves power at 0, which LoadAll takes as
            // an empty list.
            memset(&e, 0, sizeof(e));
            e.position = i;
            strcpy(e.name, kDash4);
            strcpy(e.shop1, kDash3);
        }
    }
    for (int32_t& flag : m_iProHasData) {
        flag = 0;
    }
    m_iProLoaded = 0;
}

void RankingDspMgr::ClearPair()
{
    for (int32_t i = 0; i < RANKING_PAIR_ENTRIES; ++i) {
        PairRankEntry& e = m_Pair[i];
        memset(&e, 0, sizeof(e));
        // Zero-based placeholders; a row supplied by the file gets i + 1 as its position in
        // ReadPairList.
        e.position = e.lastPosition = e.emblem = i;
        strcpy(e.name1, kDash4);
        strcpy(e.name2, kDash4);
        strcpy(e.shop1, kDash3);
    }
    m_iPairLoaded = 0;
    m_iPairHasData = 0;
}

void RankingDspMgr::ClearTables()
{
    ClearPro();
    ClearPair();
}

int32_t RankingDspMgr::LoadFile(int32_t fileKind)
{
    // Has to be set before SetRanking_Data, which takes its table row from this field and not from
    // an argument. fileKind indexes the table unchecked, so it must be 0 or 1.
    m_iFileKind = fileKind;
    const ManagerFile& f = kManagerFiles[fileKind];
    int allocFailed = 0;
    char* text = ReadText("ranking+", f.file, &allocFailed);
    if (text == nullptr) {
        DebugLog(allocFailed ? "[RankingDspMgr] AddNullString Faild" : "[RankingDspMgr] CheckError Faild");
    } else {
        const int32_t ok = SetRanking_Data(text);
        ReleaseText(text);
        if (ok == 1) {
            Log(f.name, "RANKING_LOAD_SUCCSESS");
            return 1;
        }
        DebugLog("[RankingDspMgr] SetRanking_Data Faild");
    }
    DebugLog("[RankingDspMgr] RANKINGDATA LOAD FAILD");
    return 0;
}

void RankingDspMgr::LoadAll()
{
    // Both tables are cleared first, then the files load independently: if one is absent or
    // broken, the other still gets its flags.
    ClearTables();
    if (LoadFile(0)) {
        m_iProLoaded = 1;
        for (int32_t t = 0; t < RANKING_PRO_TABLES; ++t) {
            // The first entry speaks for its list. A list that the file did not supply still has
            // power 0 from ClearPro and so counts as having no data.
            m_iProHasData[t] = m_Pro[t][0].power > 0;
        }
    } else {
        // The entries read before the rejection stay; without its flags the file counts as absent.
        for (int32_t& flag : m_iProHasData) {
            flag = 0;
        }
        m_iProLoaded = 0;
    }
    if (LoadFile(1)) {
        m_iPairLoaded = 1;
        // Either value of the first pair is enough, so a pair with grade 0 but a positive rate
        // still counts as data.
        m_iPairHasData = m_Pair[0].grade > 0 || m_Pair[0].rate > 0;
    } else {
        m_iPairLoaded = 0;
        m_iPairHasData = 0;
    }
}

// Unlike the walk in RankingTable, this one goes on after a data section, because the pro file has
// several lists. A section that is missing or fails to read rejects the file, with the entries
// already read left in place.
int32_t RankingDspMgr::SetRanking_Data(const char* text)
{
    const ManagerFile& f = kManagerFiles[m_iFileKind];
    const bool pro = m_iFileKind == 0;
    RankingTree tree(f.name, text, f.sections);
    if (tree.Root() == nullptr) {
        return 0;
    }
    // Lists are told apart by their order alone: the first one read fills m_Pro[0], the next
    // m_Pro[1], and so on. The count must restart for every file.
    m_iProList = 0;
    bool idSlot = pro;
    for (int32_t i = 0; i < f.sections; ++i) {
        const PnPropNode* section = tree.Section(i);
        if (section == nullptr) {
            return 0;
        }
        if (IsNamed(section, "DATEDATA")) {
            // Sized for the pro file's three dates; the pair file uses only the first row. A
            // larger dates value in kManagerFiles would need more room here and in the
            // destination.
            int32_t dates[3][3];
            if (!ReadDates(f.name, section, f.dates, dates)) {
                return 0;
            }
            RankDate* out = pro ? m_ProDate : &m_PairDate;
            for (int32_t k = 0; k < f.dates; ++k) {
                out[k] = {dates[k][0], dates[k][1], dates[k][2]};
            }
            continue;
        }
        // The pro file's first section that is not a date is taken as the id's place, even under
        // another name, and so does not count as a list.
        if (idSlot) {
            idSlot = false;
            if (IsNamed(section, "ID") && !ReadId(f.name, section, &m_iProId)) {
                return 0;
            }
            continue;
        }
        if (!pro) {
            if (!ReadPairList(section)) {
                return 0;
            }
            continue;
        }
        // Eight sections without dates hold seven lists: there are six tables, the seventh is
        // not read.
        if (m_iProList >= RANKING_PRO_TABLES) {
            Log(f.name, "childsize error [%d]", f.sections);
            continue;
        }
        if (!ReadProList(section)) {
            return 0;
        }
        ++m_iProList;
    }
    return 1;
}

int32_t RankingDspMgr::ReadProList(const PnPropNode* list)
{
    const char* name = kManagerFiles[0].name;
    const int32_t count = ChildCount(list);
    if (m_iProList < 0 || m_iProList >= RANKING_PRO_TABLES) {
        return 0; // six tables; SetRanking_Data reads no seventh list
    }
    ProRankEntry* table = m_Pro[m_iProList];
    // Surplus entries are ignored instead of rejecting the file, and a short or empty list leaves
    // the remaining rows with their dashes.
    for (int32_t i = 0; i < count && i < RANKING_PRO_ENTRIES; ++i) {
        const PnPropNode* e = list->GetChild(i);
        if (e == nullptr || e->GetKind() != PNPROP_SYMBOL) {
            Log("PRO RANKING", "pDateInfo broke2");
            return 0;
        }
        if (!HasKind(e, "wkrank")) {
            Log(name, "not wkrank");
            return 0;
        }
        if (!IsNamed(e, "PLDATA")) {
            Log(name, "not PL_DATA");
            return 0;
        }
        if (!HasExactValues(name, e, 21, "Child Size ERROR")) {
            return 0;
        }
        ProRankEntry& r = table[i];
        // Holds the raw text with its '#' marks until Ranking_SplitShop divides it into the
        // entry's two lines.
        char shop[kTextBytes];
        if (!CopyText(r.name, ValueAt(e, 0))) {
            Log(name, "name string over");
            return 0;
        }
        if (!CopyText(r.place, ValueAt(e, 1))) {
            Log(name, "place string over");
            return 0;
        }
        if (!CopyText(shop, ValueAt(e, 2))) {
            Log(name, "shop string over");
            return 0;
        }
        Ranking_SplitShop(shop, r.shop1, r.shop2);
        if (!ReadRate(name, ValueAt(e, 4), "rate string over", &r.rate)) {
            return 0;
        }
        r.position = i + 1;
        r.power = IntOf(ValueAt(e, 3));
        // One character number serves both icons, while the colours are separate: child 14 for the
        // face and child 15 for the eyes.
        const int32_t character = IntOf(ValueAt(e, 7));
        r.faceFrame = Ranking_FaceFrame(character, IntOf(ValueAt(e, 14)));
        r.eyeFrame = Ranking_EyeFrame(character, IntOf(ValueAt(e, 15)));
    }
    return 1;
}

int32_t RankingDspMgr::ReadPairList(const PnPropNode* list)
{
    const char* name = kManagerFiles[1].name;
    const int32_t count = ChildCount(list);
    for (int32_t i = 0; i < count && i < RANKING_PAIR_ENTRIES; ++i) {
        const PnPropNode* e = list->GetChild(i);
        if (e == nullptr || e->GetKind() != PNPROP_SYMBOL) {
            Log("PAIR RANKING", "pDateInfo broke2");
            return 0;
        }
        if (!HasKind(e, "prrank")) {
            Log(name, "not prrank");
            return 0;
        }
        if (!IsNamed(e, "PLDATA")) {
            Log(name, "not PL_DATA");
            return 0;
        }
        if (!HasExactValues(name, e, 19, "Child Size ERROR")) {
            return 0;
        }
        PairRankEntry& r = m_Pair[i];
        char shop[kTextBytes];
        // Ties each text to its child and message so that one loop copies all four. The shop goes
        // to the local buffer, as it still has to be split.
        const struct {
            char* out;
            int32_t child;
            const char* over;
        } texts[] = {{r.name1, 3, "name string over"},
                     {r.name2, 8, "name string over"},
                     {r.place, 17, "place string over"},
                     {shop, 16, "shop string over"}};
        for (const auto& t : texts) {
            if (!CopyText(t.out, ValueAt(e, t.child))) {
                Log(name, "%s", t.over);
                return 0;
            }
        }
        if (!ReadRate(name, ValueAt(e, 18), "rate string over", &r.rate)) {
            return 0;
        }
        Ranking_SplitShop(shop, r.shop1, r.shop2);
        r.position = i + 1;
        // The grade arrives in two parts, tens in child 14 and ones in child 15. The tens may
        // exceed 9: 16 and 9 make grade 169.
        r.grade = IntOf(ValueAt(e, 15)) + 10 * IntOf(ValueAt(e, 14));
        r.lastPosition = IntOf(ValueAt(e, 0));
        r.emblem = IntOf(ValueAt(e, 13));
        // The two members use the same layout five children apart: character, face colour and eye
        // colour are children 4, 5, 6 for the first and 9, 10, 11 for the second.
        const int32_t c1 = IntOf(ValueAt(e, 4)), c2 = IntOf(ValueAt(e, 9));
        r.faceFrame1 = Ranking_FaceFrame(c1, IntOf(ValueAt(e, 5)));
        r.eyeFrame1 = Ranking_EyeFrame(c1, IntOf(ValueAt(e, 6)));
        r.faceFrame2 = Ranking_FaceFrame(c2, IntOf(ValueAt(e, 10)));
        r.eyeFrame2 = Ranking_EyeFrame(c2, IntOf(ValueAt(e, 11)));
    }
    return 1;
}

} // namespace ranking
