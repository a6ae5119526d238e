// chrnames.cpp -- file names of the avatars' parts: the family prefix (zp/zz, m/w), the model number,
// the version letter, the variation, then the part's own folder and file tails
//
// Every name is "<stem><folder>/<stem><tail>" with the stem "%s%02d%c_v%03d" (prefix, model number,
// 'a' + version, variation); the tables below give each kind's record bytes and tails.
#include "displays/chara/chrnames.h"

#include <cstdio>

#include "app/lookup/filelocator.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume.h"

namespace {

constexpr int32_t kNameSize = 256;

// Face type index -> face model number.
constexpr uint8_t kFaceTable[48] = {0,  0,  0,  0,  0, 0, 0,  0,  0,  0,  0,  11, 0,  1,  2,  3,
                                    4,  5,  6,  7,  8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                                    20, 21, 22, 23, 0, 1, 2,  3,  4,  5,  6,  7,  8,  9,  10, 11};

// A name's four stem values.
struct Stem {
    char prefix[4];
    int32_t number;
    char letter;
    int32_t variation;
};

Stem MakeStem(int32_t sex, int32_t ranker, int32_t type, int32_t version, int32_t variation)
{
    Stem s{};
    snprintf(s.prefix, sizeof(s.prefix), "%s%c", ranker > 0 ? "zz" : "zp", sex == 1 ? 'w' : 'm');
    s.number = ranker > 0 ? ranker - 1 : type;
    s.letter = char('a' + version);
    s.variation = variation;
    return s;
}

int32_t Compose(char* out, const Stem& s, const char* folder, const char* tail, const char* file = "")
{
    const int32_t n = snprintf(out, kNameSize, "%s%02d%c_v%03d%s/%s%s%02d%c_v%03d%s", s.prefix, s.number, s.letter,
                               s.variation, folder, file, s.prefix, s.number, s.letter, s.variation, tail);
    return n < kNameSize ? n : kNameSize - 1;
}

// A record value a name uses: byte 9 above 6 is written as 1, byte 14 goes through the face table.
int32_t RecordValue(const uint8_t* b, int32_t byte)
{
    if (byte == 9) {
        return b[9] > 6 ? 1 : b[9];
    }
    if (byte == 14) {
        return b[14] < sizeof(kFaceTable) ? kFaceTable[b[14]] : 0;
    }
    return b[byte];
}

// An avatar part kind: the ranker byte (-1 none), the stem's bytes, the folder with its value and
// the tail with its two values (-1: none).
struct PartName {
    int32_t ranker, type, version, variation;
    const char* folder;
    int32_t folderValue;
    const char* tail;
    int32_t v1, v2;
};
constexpr PartName kPartNames[CHR_FILE_KINDS] = {
    {2, 3, 4, 5, "_body", -1, "_body.lno", -1, -1},
    {2, 3, 4, 5, "_body", -1, "_c%02d_body.ddmz", 6, -1},
    {7, 8, 10, 11, "_at", -1, "_at_%02d.lno", 9, -1},
    {7, 8, 10, 11, "_at", -1, "_c%02d_c%02d_at.ddmz", 12, 13},
    {7, 8, 10, 11, "_at", -1, "_at2_%02d.lno", 9, -1},
    {7, 8, 10, 11, "_at", -1, "_c%02d_c%02d_at2.ddmz", 12, 13},
    {-1, 14, 15, 16, "_kao_%02d", 1, "_kao_%02d.lno", 1, -1},
    {-1, 14, 15, 16, "_kao_%02d", 1, "_c%02d_kao_%02d.ddmz", 17, 1},
    {-1, 18, 19, 20, "_te", -1, "_te.lno", -1, -1},
    {-1, 18, 19, 20, "_te", -1, "_c%02d_te.ddmz", 21, -1},
    {-1, 22, 23, 24, "_meg", -1, "_meg_%02d.lno", 1, -1},
    {-1, 22, 23, 24, "_meg", -1, "_c%02d_meg.ddmz", 25, -1},
};

} // namespace

int32_t ChrMgr_GetAvatarPartName(char* out, int32_t kind, const CICCardChrData* record)
{
    if (out == nullptr || record == nullptr || kind < 0 || kind >= CHR_FILE_KINDS) {
        return 0;
    }
    const uint8_t* b = reinterpret_cast<const uint8_t*>(record);
    const PartName& p = kPartNames[kind];
    const Stem s =
        MakeStem(b[0], p.ranker >= 0 ? b[p.ranker] : 0, RecordValue(b, p.type), b[p.version], b[p.variation]);
    char folder[16];
    char tail[32];
    snprintf(folder, sizeof(folder), p.folder, p.folderValue >= 0 ? RecordValue(b, p.folderValue) : 0);
    snprintf(tail, sizeof(tail), p.tail, p.v1 >= 0 ? RecordValue(b, p.v1) : 0, p.v2 >= 0 ? RecordValue(b, p.v2) : 0);
    return Compose(out, s, folder, tail);
}

namespace {

// The sex a neutral head, hand or glasses picture takes: seat 0's, male only when its record says so.
int32_t SeatZeroSex()
{
    const uint8_t* r = ChrMgr_GetCustomDataPtr(0);
    return r != nullptr && r[0] == 0 ? 0 : 1;
}

// The stem of a table entry: its sex (a neutral entry of kinds 3-5 takes seat 0's) and ranker.
template <class E>
Stem EntryStem(const E& e, int32_t ranker, bool neutralBySeat)
{
    int32_t sex = e.sex;
    if (neutralBySeat && e.type == 0 && e.version == 0 && e.variation == 0) {
        sex = SeatZeroSex();
    }
    return MakeStem(sex, ranker, e.type, e.version, e.variation);
}

int32_t Clip(int32_t n) { return n < kNameSize ? n : kNameSize - 1; }

} // namespace

int32_t ChrMgr_GetPartTextureName(char* out, int32_t kind, int32_t partId, int32_t setFlag)
{
    if (out == nullptr) {
        return kind;
    }
    out[0] = '0';
    switch (kind) {
    case 0: {
        const int32_t i = ChrCosMgr_GetCostumeIndex(partId);
        if (i < 0) {
            return i;
        }
        const CostumeEntry& e = *ChrCosMgr_GetCostumeByIndex(i);
        return Compose(out, EntryStem(e, e.ranker, false), "_body", setFlag != 0 ? "_set.dds" : "_body.dds", "cs_");
    }
    case 1: {
        const int32_t i = ChrCosMgr_GetAccessoryIndex(partId);
        if (i < 0) {
            return i;
        }
        const AccessoryEntry& e = *ChrCosMgr_GetAccessoryByIndex(i);
        return Clip(snprintf(out, kNameSize, "%s/cs_%s_c%02d.dds", e.abefilename, e.abefilename, e.get_col));
    }
    case 3: {
        const int32_t i = ChrCosMgr_GetHeadIndex(partId);
        if (i < 0) {
            return i;
        }
        const HeadEntry& e = *ChrCosMgr_GetHeadByIndex(i);
        return Compose(out, EntryStem(e, e.ranker, true), "_at", "_at.dds", "cs_");
    }
    case 4: {
        const int32_t i = ChrCosMgr_GetHandIndex(partId);
        if (i < 0) {
            return i;
        }
        return Compose(out, EntryStem(*ChrCosMgr_GetHandByIndex(i), 0, true), "_te", "_te.dds", "cs_");
    }
    case 5: {
        const int32_t i = ChrCosMgr_GetGlassIndex(partId);
        if (i < 0) {
            return i;
        }
        return Compose(out, EntryStem(*ChrCosMgr_GetGlassByIndex(i), 0, true), "_meg", "_meg.dds", "cs_");
    }
    default: return kind;
    }
}

int32_t ChrMgr_GetPartModelName(char* out, int32_t kind, int32_t partId)
{
    if (out == nullptr) {
        return kind;
    }
    out[0] = '\0';
    switch (kind) {
    case 0: {
        const int32_t i = ChrCosMgr_GetAccessoryIndex(partId);
        if (i < 0) {
            return i;
        }
        const AccessoryEntry& e = *ChrCosMgr_GetAccessoryByIndex(i);
        return Clip(snprintf(out, kNameSize, "%s/%s_c%02d.ddm", e.abefilename, e.abefilename, e.get_col));
    }
    case 1: {
        const int32_t i = ChrCosMgr_GetCostumeIndex(partId);
        if (i < 0) {
            return i;
        }
        const CostumeEntry& e = *ChrCosMgr_GetCostumeByIndex(i);
        return Compose(out, EntryStem(e, e.ranker, false), "_body", "_body.ddm");
    }
    case 2: {
        const int32_t i = ChrCosMgr_GetHeadIndex(partId);
        if (i < 0) {
            return i;
        }
        const HeadEntry& e = *ChrCosMgr_GetHeadByIndex(i);
        return Compose(out, EntryStem(e, e.ranker, false), "_at", "_at.ddm");
    }
    case 3: {
        const int32_t i = ChrCosMgr_GetHandIndex(partId);
        if (i < 0) {
            return i;
        }
        return Compose(out, EntryStem(*ChrCosMgr_GetHandByIndex(i), 0, false), "_te", "_te.ddm");
    }
    case 4: {
        const int32_t i = ChrCosMgr_GetGlassIndex(partId);
        if (i < 0) {
            return i;
        }
        return Compose(out, EntryStem(*ChrCosMgr_GetGlassByIndex(i), 0, false), "_meg", "_meg.ddm");
    }
    default: return kind;
    }
}

const char* ChrMgr_ResolveCostumeMount(const char* name)
{
    const WzFileLocator roots(CHR_COSTUME_DELIVERED_DIR, CHR_COSTUME_SHIPPED_DIR, CHR_COSTUME_DELIVERED_DRIVE,
                              CHR_COSTUME_SHIPPED_DRIVE);
    return roots.Find(name);
}
