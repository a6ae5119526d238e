// costumerecord.cpp -- character records against the catalogue: dressing in a costume with its
// head and hand, matching the head to the costume, the possession check of the mobile site's
// customisation, part-id conversions, resets and colour clamps, and the colours of several players
// in the plain default character
#include <cstring>
#include <initializer_list>

#include "displays/chara/costume.h"
#include "game/game.h"
#include "player/playerdata.h"

namespace {

// Lets the code address record fields by offset. The literal offsets below depend on the record's
// layout, so moving a field means changing each of them.
uint8_t* Bytes(CICCardChrData* r) { return reinterpret_cast<uint8_t*>(r); }

// 255 is -1 stored in a byte and means either sex: Suits(255, 1) holds, Suits(0, 1) does not.
bool Suits(uint8_t a, uint8_t b) { return a == b || a == 255 || b == 255; }
uint8_t DefaultColour(uint8_t sex) { return sex == 0 ? 1 : 6; }

// The ids of a possessed list: a 16-bit count, a 16-bit gap, then the ids.
bool InList(const void* list, int32_t id)
{
    // Negative ids are refused before the cast to 16 bits, which would turn -1 into 65535. A null
    // list possesses nothing.
    if (list == nullptr || id < 0) {
        return false;
    }
    const uint16_t* words = static_cast<const uint16_t*>(list);
    // The stored count is capped at OWNED_MAX, so an oversized count cannot carry the loop past
    // the ids.
    const int32_t count = words[0] < TitleLists::OWNED_MAX ? words[0] : TitleLists::OWNED_MAX;
    for (int32_t i = 0; i < count; i++) {
        if (words[2 + i] == uint16_t(id)) {
            return true;
        }
    }
    return false;
}

const TitleLists* OwnList()
{
    const CPlayerData* me = Game_GetMyPlayerData();
    // Without a player the list is null, which InList treats as empty.
    return me != nullptr ? &me->m_TitleLists : nullptr;
}
// InList starts reading ids at the third 16-bit word, byte 4. The assertion stops the build if
// Items moves away from there.
static_assert(offsetof(TitleLists, Items) == 4, "the possessed list as a 16-bit count, a gap and the ids");

// The ids of the costumes that start from the male default record.
bool StartsMale(int32_t id) { return id == 1000 || (id >= 1002 && id <= 1017) || (id >= 1111 && id <= 1113); }

// Finds the entry from the record's keys; null when they match no costume, so callers must test
// the result.
const CostumeEntry* CostumeOf(const CICCardChrData* r)
{
    const int32_t i = ChrCosMgr_GetCostumeIndexOfChrData(r);
    return i >= 0 ? ChrCosMgr_GetCostumeByIndex(i) : nullptr;
}

// The first head of a costume's keys whose sex suits test(head sex, costume sex).
const HeadEntry* HeadOf(const CostumeEntry& c, bool exact)
{
    int32_t n = 0;
    const HeadEntry* t = ChrCosMgr_GetHeadTable(&n);
    for (int32_t i = 0; t != nullptr && i < n; i++) {
        const HeadEntry& h = t[i];
        // With exact unset, a head of sex 255 fits a costume of either sex; with exact set, 255
        // matches only 255. When several heads share the keys, the first in the table wins.
        if ((exact ? h.sex == c.sex : Suits(h.sex, c.sex)) && h.type == c.type && h.version == c.version &&
            h.variation == c.variation && h.ranker == c.ranker) {
            // Points into the catalogue's own table, which lets ChrCosMgr_GetHeadIndexOfCostume
            // recover the index by subtraction.
            return &h;
        }
    }
    return nullptr;
}

const HandEntry* HandOf(const CostumeEntry& c, bool exact)
{
    int32_t n = 0;
    const HandEntry* t = ChrCosMgr_GetHandTable(&n);
    for (int32_t i = 0; t != nullptr && i < n; i++) {
        const HandEntry& h = t[i];
        // Unlike heads, hands have no ranker key to compare, so a ranker costume and its plain
        // form share a hand.
        if ((exact ? h.sex == c.sex : Suits(h.sex, c.sex)) && h.type == c.type && h.version == c.version &&
            h.variation == c.variation) {
            return &h;
        }
    }
    return nullptr;
}

// Writes the four keys but not the colour in byte 13, because the callers choose that colour
// differently.
void PutHead(uint8_t* b, const HeadEntry& h)
{
    b[8] = h.type;
    b[10] = h.version;
    b[11] = h.variation;
    b[7] = h.ranker;
}

void MatchHead(CICCardChrData* record, const void* list)
{
    const CostumeEntry* c = CostumeOf(record);
    const HeadEntry* h = c != nullptr ? HeadOf(*c, false) : nullptr;
    // A head that is missing from the catalogue or not possessed falls back to the reset head, so
    // the record never ends up with the costume's head unless it is in the list.
    if (h == nullptr || !InList(list, h->id)) {
        ChrCosMgr_ResetHead(record);
        return;
    }
    uint8_t* b = Bytes(record);
    PutHead(b, *h);
    // A head without a fixed colour follows the costume: with costume colour 3 in byte 6, the head
    // gets 3 as well.
    b[13] = h->fix_color != 0 ? h->default_color : b[6];
}

} // namespace

int32_t ChrCosMgr_ApplyCostume(CICCardChrData* record, int32_t costumeId, int32_t keepIdentity)
{
    if (record == nullptr) {
        return 0;
    }
    uint8_t* b = Bytes(record);
    CICCardChrData start;
    if (keepIdentity) {
        // Keeps the sex and byte 1 of the old record; byte 1 is also copied to byte 9. They are
        // collected in start first, since the record is overwritten below.
        ChrCosMgr_GetDefaultChrData(b[0] == 0 ? 0 : 1, &start);
        uint8_t* s = Bytes(&start);
        s[0] = b[0];
        s[1] = b[1];
        s[9] = b[1];
    } else {
        // Without an identity to keep, the costume id chooses the sex: 1005 starts from the male
        // default, 1001 from the female one.
        ChrCosMgr_GetDefaultChrData(StartsMale(costumeId) ? 0 : 1, &start);
    }
    // The record is replaced before the catalogue and the id are checked, so a return of 0 still
    // leaves a default character behind, not the old one.
    memmove(record, &start, sizeof(start));
    if (ChrCosMgr_Get() == nullptr) {
        return 0;
    }
    const int32_t ci = ChrCosMgr_GetCostumeIndex(costumeId);
    if (ci < 0) {
        return 0;
    }
    const CostumeEntry& c = *ChrCosMgr_GetCostumeByIndex(ci);
    ChrCosMgr_SetChrDataCostume(ci, record);
    b[6] = c.default_color;
    // The head and hand of exact sex: the record's own.
    CostumeEntry keys = c;
    // The search uses the wearer's sex instead of the costume's. For a costume of sex 255 on a
    // record of sex 1, only parts of sex 1 match; if there are none, the default record's head or
    // hand stays.
    keys.sex = b[0];
    if (const HeadEntry* h = HeadOf(keys, true)) {
        PutHead(b, *h);
        b[13] = h->default_color;
    }
    if (const HandEntry* h = HandOf(keys, true)) {
        b[18] = h->type;
        b[19] = h->version;
        b[20] = h->variation;
        b[21] = h->default_color;
    }
    return 1;
}

void ChrCosMgr_MatchHeadToCostume(CICCardChrData* record, const void* possessed)
{
    if (record != nullptr) {
        MatchHead(record, possessed);
    }
}

void ChrCosMgr_MatchHeadToCostumeOwned(CICCardChrData* record)
{
    if (record != nullptr) {
        // When there is no local player the list is null, and the head is always reset.
        MatchHead(record, OwnList());
    }
}

int32_t ChrCosMgr_CheckChrDataPossessed(CICCardChrData* record, const void* possessed, int32_t adjustHead)
{
    if (record == nullptr) {
        return 1;
    }
    const uint8_t* b = Bytes(record);
    const int32_t ci = ChrCosMgr_GetCostumeIndexOfChrData(record);
    const int32_t hi = ChrCosMgr_GetHeadIndexOfChrData(record);
    const int32_t ni = ChrCosMgr_GetHandIndexOfChrData(record);
    const int32_t gi = ChrCosMgr_GetGlassIndexOfChrData(record);
    const AccessoryEntry* a = ChrCosMgr_FindAccessory(record->Accessory);
    // All five parts must resolve to catalogue entries first; the lookups by index below rely on
    // this.
    if (ci < 0 || hi < 0 || ni < 0 || gi < 0 || a == nullptr) {
        return 0;
    }
    const CostumeEntry& c = *ChrCosMgr_GetCostumeByIndex(ci);
    const HeadEntry& h = *ChrCosMgr_GetHeadByIndex(hi);
    const HandEntry& n = *ChrCosMgr_GetHandByIndex(ni);
    const GlassEntry& g = *ChrCosMgr_GetGlassByIndex(gi);
    const uint8_t sex = b[0];
    if (!Suits(c.sex, sex) || !Suits(h.sex, sex) || !Suits(n.sex, sex) || !Suits(g.sex, sex) || !Suits(a->sex, sex)) {
        return 0;
    }
    // Possession is tested by catalogue id, the same numbers that the possessed list holds.
    const int32_t parts[5] = {c.id, h.id, n.id, g.id, a->id};
    for (int32_t id : parts) {
        if (!InList(possessed, id)) {
            return 0;
        }
    }
    // A part with a fixed colour needs no colour of its own in the list. Bytes 12 and 17 are
    // always required. Colour 3 is looked up as part 4003.
    const struct {
        bool needed;
        uint8_t colour;
    } colours[5] = {
        {c.fix_color == 0, b[6]}, {h.fix_color == 0, b[13]}, {true, b[12]}, {n.fix_color == 0, b[21]}, {true, b[17]}};
    for (const auto& col : colours) {
        if (col.needed && !InList(possessed, 4000 + col.colour)) {
            return 0;
        }
    }
    // Runs after every check has passed, so the verdict concerns the record as it came in. The
    // head may then be changed or reset, and the result is still 1.
    if (adjustHead && !ChrCosMgr_IsReleaseMode()) {
        MatchHead(record, possessed);
    }
    return 1;
}

void ChrCosMgr_SetChrDataFromPartIds(CICCardChrData* record, const ChrCosPartIdSet* set)
{
    if (record == nullptr || set == nullptr) {
        return;
    }
    const int32_t* id = set->ids;
    ChrCosMgr_SetChrDataCostume(ChrCosMgr_GetCostumeIndex(id[0]), record);
    ChrCosMgr_SetChrDataHead(ChrCosMgr_GetHeadIndex(id[2]), record);
    ChrCosMgr_SetChrDataHand(ChrCosMgr_GetHandIndex(id[4]), record);
    ChrCosMgr_SetChrDataGlass(ChrCosMgr_GetGlassIndex(id[8]), record);
    uint8_t* b = Bytes(record);
    // (id set slot, record byte) of the colours.
    static constexpr int32_t kColours[6][2] = {{1, 6}, {3, 13}, {6, 12}, {5, 21}, {9, 25}, {7, 17}};
    // Colour ids start at 4000: 4007 in slot 7 stores 7 in byte 17.
    for (const auto& c : kColours) {
        b[c[1]] = uint8_t((id[c[0]] - 4000) & 0xFF);
    }
    // An accessory id that the catalogue does not know leaves the record's accessory as it was.
    if (ChrCosMgr_FindAccessory(id[10]) != nullptr) {
        record->Accessory = uint16_t(id[10]);
    }
}

int32_t ChrCosMgr_GetChrDataPartIds(const CICCardChrData* record, int32_t* costume, int32_t* head, int32_t* hand)
{
    if (ChrCosMgr_Get() == nullptr || record == nullptr) {
        // Returns 1 here without writing any output, so callers should initialise their variables.
        return 1;
    }
    const int32_t ci = ChrCosMgr_GetCostumeIndexOfChrData(record);
    const int32_t hi = ChrCosMgr_GetHeadIndexOfChrData(record);
    const int32_t ni = ChrCosMgr_GetHandIndexOfChrData(record);
    // Each output may be null. An unmatched costume reports the basic one of the record's sex,
    // 1000 or 1001, while an unmatched head or hand reports 0.
    if (costume != nullptr) {
        *costume = ci >= 0 ? ChrCosMgr_GetCostumeByIndex(ci)->id : record->Sex == 0 ? 1000 : 1001;
    }
    if (head != nullptr) {
        *head = hi >= 0 ? ChrCosMgr_GetHeadByIndex(hi)->id : 0;
    }
    if (hand != nullptr) {
        *hand = ni >= 0 ? ChrCosMgr_GetHandByIndex(ni)->id : 0;
    }
    // Depends on all three lookups, including those whose output pointer was null. A fallback id
    // therefore comes with a return of 0.
    return ci >= 0 && hi >= 0 && ni >= 0 ? 1 : 0;
}

int32_t ChrCosMgr_IsSameCostumePair(const CICCardChrData* a, const CICCardChrData* b)
{
    const CostumeEntry* ca = CostumeOf(a);
    const CostumeEntry* cb = CostumeOf(b);
    // The test against -1 is needed because two costumes without a pair would otherwise compare
    // equal. Costumes sharing pair_id 1 count as the same only if their colours match too.
    return ca != nullptr && cb != nullptr && ca->pair_id != -1 && ca->pair_id == cb->pair_id &&
                   a->CostumeColor == b->CostumeColor
               ? 1
               : 0;
}

int32_t ChrCosMgr_GetHeadIndexOfCostume(int32_t costumeIndex)
{
    if (costumeIndex < 0 || costumeIndex >= ChrCosMgr_GetCostumeCount()) {
        return -1;
    }
    const HeadEntry* h = HeadOf(*ChrCosMgr_GetCostumeByIndex(costumeIndex), false);
    // Subtracting the first entry's address turns the pointer into a table index.
    return h != nullptr ? int32_t(h - ChrCosMgr_GetHeadByIndex(0)) : -1;
}

int32_t ChrCosMgr_GetHandIndexOfCostume(int32_t costumeIndex)
{
    if (costumeIndex < 0 || costumeIndex >= ChrCosMgr_GetCostumeCount()) {
        return -1;
    }
    const HandEntry* h = HandOf(*ChrCosMgr_GetCostumeByIndex(costumeIndex), false);
    return h != nullptr ? int32_t(h - ChrCosMgr_GetHandByIndex(0)) : -1;
}

int32_t ChrCosMgr_GetGlassIndexOfCostume(int32_t costumeIndex)
{
    if (costumeIndex < 0 || costumeIndex >= ChrCosMgr_GetCostumeCount()) {
        return -1;
    }
    const CostumeEntry& c = *ChrCosMgr_GetCostumeByIndex(costumeIndex);
    for (int32_t i = 0; i < ChrCosMgr_GetGlassCount(); i++) {
        const GlassEntry& g = *ChrCosMgr_GetGlassByIndex(i);
        // Glasses are matched without regard to sex or ranker, and the first match is used.
        if (g.type == c.type && g.version == c.version && g.variation == c.variation) {
            return i;
        }
    }
    return -1;
}

// ---- resets and clamps ----

namespace {

// Hands the record back, null included, so that calls can be nested: the inner one zeroes the keys
// and the outer one sets the colour.
CICCardChrData* Fill(CICCardChrData* record, std::initializer_list<int32_t> bytes, int32_t value)
{
    if (record != nullptr) {
        for (int32_t at : bytes) {
            Bytes(record)[at] = uint8_t(value);
        }
    }
    return record;
}

} // namespace

CICCardChrData* ChrCosMgr_ResetCostume(CICCardChrData* r)
{
    // Null is tested here although Fill accepts it, because r->Sex is read before Fill is entered.
    return r != nullptr ? Fill(Fill(r, {2, 3, 4, 5}, 0), {6}, DefaultColour(r->Sex)) : r;
}
// Byte 9, between the head keys, is left alone; ChrCosMgr_ApplyCostume fills it from byte 1.
CICCardChrData* ChrCosMgr_ResetHead(CICCardChrData* r) { return Fill(r, {7, 8, 10, 11, 13}, 0); }
CICCardChrData* ChrCosMgr_ResetHand(CICCardChrData* r) { return Fill(Fill(r, {18, 19, 20}, 0), {21}, 1); }
CICCardChrData* ChrCosMgr_ResetGlass(CICCardChrData* r) { return Fill(r, {22, 23, 24, 25}, 0); }
CICCardChrData* ChrCosMgr_ResetAccessory(CICCardChrData* r)
{
    if (r != nullptr) {
        r->Accessory = 2000;
    }
    return r;
}
CICCardChrData* ChrCosMgr_ResetColourB(CICCardChrData* r)
{
    return r != nullptr ? Fill(Fill(r, {14, 15, 16}, 0), {17}, DefaultColour(r->Sex)) : r;
}
CICCardChrData* ChrCosMgr_FixColours(CICCardChrData* r)
{
    if (r != nullptr) {
        for (int32_t at : {6, 17, 25, 12, 13}) {
            // Colours 0 to 31 are kept. A value of 32 becomes 1 for sex 0 and 6 otherwise.
            if (Bytes(r)[at] > 31) {
                Bytes(r)[at] = DefaultColour(r->Sex);
            }
        }
    }
    return r;
}

void ChrCosMgr_VaryDefaultColours()
{
    CPlayerData* players[4] = {Game_GetMyPlayerData(), Game_GetPlayerDataByPos2(1), Game_GetPlayerDataByPos2(2),
                               Game_GetPlayerDataByPos2(3)};
    CICCardChrData copies[4] = {};
    for (int32_t i = 0; i < 4; i++) {
        if (players[i] != nullptr) {
            copies[i] = players[i]->m_ICCardData.m_ICChrData;
            // The copies all carry accessory 2000 during the comparison, so the accessory a player
            // really wears does not affect it.
            copies[i].Accessory = 2000;
        }
    }
    static constexpr uint8_t kTriples[2][4] = {{1, 2, 7, 9}, {6, 2, 7, 9}};
    for (int32_t pass = 0; pass < 2; pass++) {
        CICCardChrData def;
        ChrCosMgr_GetDefaultChrData(pass, &def);
        int32_t equal = 0;
        for (int32_t i = 0; i < 4; i++) {
            // The whole record is compared, so one differing byte is enough to leave a player's
            // colours alone.
            if (players[i] == nullptr || memcmp(&copies[i], &def, sizeof(def)) != 0) {
                continue;
            }
            // The index counts matching players, not seats, and the first match keeps its colour.
            // Three male defaults end up with 1, 2 and 7. With four players equal is at most 3
            // here, inside the row.
            if (equal > 0) {
                const uint8_t c = kTriples[pass][equal];
                copies[i].CostumeColor = c;
                copies[i].ColorA = c;
                copies[i].ColorB = c;
            }
            equal++;
        }
    }
    for (int32_t i = 0; i < 4; i++) {
        if (players[i] != nullptr) {
            // The real accessory must be fetched before the next line overwrites the player's
            // record, or the placeholder 2000 would be saved.
            copies[i].Accessory = players[i]->m_ICCardData.m_ICChrData.Accessory;
            players[i]->m_ICCardData.m_ICChrData = copies[i];
        }
    }
}

// ---- the card image's services ----

namespace {

void ServiceDefault(int32_t kind, CICCardChrData* out) { ChrCosMgr_GetDefaultChrData(kind, out); }
void ServiceValues(CICCardChrData* record, const int32_t values[11])
{
    ChrCosPartIdSet set;
    // Copies as many ids as the set holds, in slot order from the costume in 0 to the accessory in
    // 10.
    memcpy(set.ids, values, sizeof(set.ids));
    ChrCosMgr_SetChrDataFromPartIds(record, &set);
}
int32_t ServiceCheck(CICCardChrData* record, const void* possessions, int32_t adjustHead)
{
    return ChrCosMgr_CheckChrDataPossessed(record, possessions, adjustHead);
}
int32_t ServiceEntries(const CICCardChrData* record, int32_t ids[4])
{
    const int32_t c = ChrCosMgr_GetCostumeIndexOfChrData(record);
    const int32_t h = ChrCosMgr_GetHeadIndexOfChrData(record);
    const int32_t n = ChrCosMgr_GetHandIndexOfChrData(record);
    const int32_t g = ChrCosMgr_GetGlassIndexOfChrData(record);
    // A missing glass is tolerated and reported as 0, but without a costume, head or hand the
    // result is 0 and ids stays unwritten.
    if (c < 0 || h < 0 || n < 0) {
        return 0;
    }
    ids[0] = ChrCosMgr_GetCostumeByIndex(c)->id;
    ids[1] = ChrCosMgr_GetHeadByIndex(h)->id;
    ids[2] = ChrCosMgr_GetHandByIndex(n)->id;
    ids[3] = g >= 0 ? ChrCosMgr_GetGlassByIndex(g)->id : 0;
    return 1;
}

// Filled by position, so the order must follow the members of CardChrServices.
constexpr CardChrServices kServices = {ServiceDefault, ChrCosMgr_ApplyCostume, ServiceValues, ServiceCheck,
                                       ServiceEntries};

} // namespace

// The table is a constant with static lifetime; callers may keep the pointer and must not free it.
const CardChrServices* ChrCosMgr_GetCardServices() { return &kServices; }
