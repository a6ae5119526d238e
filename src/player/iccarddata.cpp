// iccarddata.cpp -- the IC-card image: fresh and reset values, the version rule, older cards
#include "player/iccarddata.h"

#include <cstring>

#include "app/debuglog.h"
#include "gameparam/gameparam.h"

namespace {

// Name of a fresh card: "ＴＯＶＩ" in the cabinet's Shift-JIS.
constexpr char kFreshName[] = "ＴＯＶＩ";
// PlayerStatus::Reset copies this whole array, terminator included, into Name, so a longer name
// must fail the build rather than run into Birth_Month.
static_assert(sizeof(kFreshName) <= sizeof(PlayerStatus::Name));

// The costume manager's default records 0 and 1 (the others differ only in its tables).
void BuiltInDefault(int32_t kind, CICCardChrData* out)
{
    // A kind outside 0-8 leaves the caller's record as it was, so the caller must not count on it
    // being filled.
    if (out == nullptr || kind < 0 || kind > 8) {
        return;
    }
    // Kind 1 gives colour 6 and Sex 1. Kinds 0 and 2-8 share the other record, with colour 1 and
    // Sex 0.
    const uint8_t colour = kind == 1 ? 6 : 1;
    memset(out, 0, sizeof(*out));
    out->Sex = kind == 1 ? 1 : 0;
    out->CharaType = 1;
    out->CostumeColor = colour;
    out->HeadType = 1;
    out->ColorA = colour;
    out->ColorB = colour;
    out->HandColor = 1;
    out->Accessory = 2000;
}

// Without the costume tables only the keep-flag start is made: the sex's default record with
// the record's sex and character type kept.
int32_t BuiltInApplyCostume(CICCardChrData* record, int32_t, int32_t keepFlag)
{
    // The costume id is ignored, and with keepFlag 0 the record stays untouched. BuiltInDefault
    // clears the whole record, so Sex and CharaType must be saved first. A record with Sex 1 and
    // CharaType 3 comes back with colours 6, HeadType 3 and Accessory 2000.
    if (record != nullptr && keepFlag) {
        const uint8_t sex = record->Sex;
        const uint8_t type = record->CharaType;
        BuiltInDefault(sex != 0 ? 1 : 0, record);
        record->Sex = sex;
        record->CharaType = type;
        record->HeadType = type;
    }
    return 0;
}

// Without the costume tables no value finds a part and no record passes the check.
void NoCustomValues(CICCardChrData*, const int32_t*) {}
// This 0 sends SetCustomData on to applyCostume, which puts the default costume in place.
int32_t NoCustomCheck(CICCardChrData*, const void*, int32_t) { return 0; }
int32_t NoEntries(const CICCardChrData*, int32_t*) { return 0; }

// The initialisers are positional and must follow the member order of CardChrServices.
constexpr CardChrServices kBuiltIn = {BuiltInDefault, BuiltInApplyCostume, NoCustomValues, NoCustomCheck, NoEntries};
CardChrServices g_services = kBuiltIn;
const CardChrServices* g_chr = &g_services;

// Joins two bytes low byte first, whatever the alignment of p: bytes 0x59, 0x00 give 89.
uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Item-status bits a 1.89 card carries over.
constexpr int kOldItemBits[] = {8, 9, 12, 13, 14, 16, 17, 18, 19, 20, 21, 22, 23, 24};

// Byte offsets inside an image of version 1.89.
enum Old189 : int {
    OLD_REST = 78,
    OLD_BIRTH_YEAR = 88,
    OLD_NAME = 252,
    OLD_BIRTH_MONTH = 268,
    OLD_BIRTH_DAY = 269,
    OLD_LEAGUE = 271,
    OLD_RANK = 276,
    OLD_ITEM_BITS = 286,
    OLD_SEX = 616,
    OLD_CHARA_TYPE = 617,
    OLD_FIGHT_ENTRIES = 668,
    OLD_FIGHT_WIN = 866,
    OLD_FIGHT_LOSE = 868,
    OLD_FIGHT_DRAW = 870,
};
constexpr int OLD_VER0_REST = 8;

} // namespace

// The pointers are copied, so the caller's table may go away after the call. A null entry goes
// back to the built-in function, not to the one installed before. References from CardChr_Services
// see the change, as the table stays at the same address.
void CardChr_SetServices(const CardChrServices* services)
{
    const CardChrServices& s = services != nullptr ? *services : kBuiltIn;
    g_services.getDefault = s.getDefault != nullptr ? s.getDefault : kBuiltIn.getDefault;
    g_services.applyCostume = s.applyCostume != nullptr ? s.applyCostume : kBuiltIn.applyCostume;
    g_services.setCustomValues = s.setCustomValues != nullptr ? s.setCustomValues : kBuiltIn.setCustomValues;
    g_services.checkCustom = s.checkCustom != nullptr ? s.checkCustom : kBuiltIn.checkCustom;
    g_services.findEntries = s.findEntries != nullptr ? s.findEntries : kBuiltIn.findEntries;
}
const CardChrServices& CardChr_Services() { return *g_chr; }

// --- records --------------------------------------------------------------------------------

void PlayerStatus::Reset()
{
    // The memset below would wipe StartLeague, the one field meant to outlive a reset.
    const uint8_t startLeague = StartLeague;
    memset(this, 0, sizeof(*this));
    StartLeague = startLeague;
    AreaId = 26;
    Possible = 1;
    memcpy(Name, kFreshName, sizeof(kFreshName));
    StrongGenre = 9;
    WeakGenre = 9;
    const uint32_t expLow = uint32_t(Exp);
    ExpMax = ExpMax > expLow ? ExpMax : expLow;
}

void PlayData::Reset()
{
    memset(this, 0, sizeof(*this));
    // All ones puts code 7 in each of the 100 positions (20 words of five), which is no result
    // code; zero would read as a game with result 0.
    for (int i = 0; i < 20; ++i) {
        History0[i] = 0xFFFF;
        Attribute0[i] = 0xFFFF;
    }
    LastRanking = 0xFFFFFFFF;
}

void ICDiffItem::Reset() { memset(this, 0, sizeof(*this)); }

void Matching::Reset()
{
    // Group is set here because ResetHistory leaves it alone.
    Group = 9;
    ResetHistory();
}

CNetErrorLog::CNetErrorLog() { memset(this, 0, sizeof(*this)); }

void CNetErrorLog::Reset()
{
    // Unlike the constructor, this leaves the pad byte as it was.
    Num = 0;
    BehindNum = 0;
    memset(Days, 0, sizeof(Days));
}

void CEventStat::Reset() { memset(this, 0, sizeof(*this)); }

void CICCardChrData::Reset()
{
    memset(this, 0, sizeof(*this));
    CardChr_Services().getDefault(0, this);
}

void CICCardChrData::InitNoCard()
{
    // Bypasses the installed services, so colours, HeadType and Accessory stay 0 here, unlike
    // after Reset.
    memset(this, 0, sizeof(*this));
    Sex = 0;
    CharaType = 1;
}

void StoreFight::Reset()
{
    memset(this, 0, sizeof(*this));
    for (Entry& e : Entries) {
        // 0xFFFF is eight 2-bit codes of 3, "none"; a zeroed history would read as eight losses.
        e.History = NO_HISTORY;
    }
    VsCpuHistory = NO_HISTORY;
}

void RestData::Reset() { memset(this, 0, sizeof(*this)); }

// --- the image ------------------------------------------------------------------------------

CICCardData::CICCardData()
{
    // Must come before Reset, which carries StartLeague and a Matching bit over from the memory it
    // finds; without the clearing those would be indeterminate.
    memset(static_cast<void*>(this), 0, sizeof(*this));
    Reset();
}

void CICCardData::ResetRecords()
{
    m_PlayerStatus.Reset();
    m_ICChrData.Reset();
    Title_NowTitle = 0;
    Training_Level = Training_CorrectCnt = Training_CorrectCntTimes = 0;
    Training_CorrectCntMax = Training_QuizCnt = 0;
    Training_QuizID = 0xFFFFFFFF;
    Training_QuizSeed = 0xFFFFFFFF;
    m_ICDiffItem.Reset();
    m_PlayData.Reset();
    m_Matching.Reset();
    m_NetError.Reset();
    m_StoreFight.Reset();
    m_EventStat.Reset();
    m_RestData.Reset();
}

void CICCardData::Reset()
{
    MajorVer = 2;
    MinorVer = 8;
    ResetRecords();
}

// A 2.7 image fails here until UpdateVersion has raised it.
int CICCardData::IsValid() const { return m_PlayerStatus.Possible != 0 && MajorVer == 2 && MinorVer == 8 ? 1 : 0; }

int CICCardData::UpdateVersion()
{
    if (m_PlayerStatus.Possible == 0 || MajorVer != 2 || MinorVer != 7) {
        return 0;
    }
    // Only the number changes; the records of a 2.7 image are taken over as they stand.
    MinorVer = 8;
    return 1;
}

int CICCardData::IsVersion189() const { return MajorVer == 1 && MinorVer == 89 ? 1 : 0; }
int CICCardData::IsVersion06x() const { return MajorVer == 0 && (MinorVer == 61 || MinorVer == 62) ? 1 : 0; }
int CICCardData::IsVersion061() const { return MajorVer == 0 && MinorVer == 61 ? 1 : 0; }
int CICCardData::IsNewerThan061() const { return MajorVer != 0 || MinorVer > 61 ? 1 : 0; }

int CICCardData::ConvertFrom189(const void* oldImage)
{
    if (oldImage == nullptr) {
        return 0;
    }
    // The old bytes may be this very image (the card is read in place before it is converted).
    uint8_t old[IC_CARD_IMAGE_SIZE];
    // Reads the full 980 bytes, so the caller's buffer must be at least that long.
    memcpy(old, oldImage, sizeof(old));
    // Tested before Reset, so a refused image leaves this object unchanged.
    if (Le16(old) != 1 || Le16(old + 2) != 89) {
        return 0;
    }
    Reset();
    PlayerStatus& s = m_PlayerStatus;
    s.Rest = Le16(old + OLD_REST);
    memcpy(s.Name, old + OLD_NAME, sizeof(s.Name));
    s.Birth_Year = Le16(old + OLD_BIRTH_YEAR);
    s.Birth_Month = old[OLD_BIRTH_MONTH];
    s.Birth_Day = old[OLD_BIRTH_DAY];

    CICCardChrData chr;
    memset(&chr, 0, sizeof(chr));
    chr.Sex = old[OLD_SEX];
    chr.CharaType = old[OLD_CHARA_TYPE];
    // Only sex and character type come from the old card; the costume is the default for that sex.
    // The result is ignored, so the record is stored even when the service answers 0.
    CardChr_Services().applyCostume(&chr, chr.Sex == 0 ? 1000 : 1001, 1);
    m_ICChrData = chr;

    const uint8_t rank = old[OLD_RANK];
    // Ranks 0-9 stay, 10-19 become 10 and higher ones become 12: 7 gives 7, 15 gives 10, 23 gives
    // 12.
    s.RankV3 = rank < 10 ? rank : rank < 20 ? 10 : 12;
    // Exp is derived from the new rank, not read from the old card. Rank 10 looks up index 9; rank
    // 0 would look up -1, so it keeps the Exp of 0 from the reset.
    if (s.RankV3 > 0) {
        s.Exp = uint64_t(int64_t(GameParam_GetRankUpExp(s.RankV3 - 1)));
    }
    if (old[OLD_LEAGUE] >= 7) {
        s.League = 1;
        s.StartLeague = 1;
    }

    StoreFight& f = m_StoreFight;
    // The old card's single set of counts seeds both the running and the overall totals.
    f.WinNum = f.AllWinNum = Le16(old + OLD_FIGHT_WIN);
    f.LoseNum = f.AllLoseNum = Le16(old + OLD_FIGHT_LOSE);
    f.DrawNum = f.AllDrawNum = Le16(old + OLD_FIGHT_DRAW);
    // The eight 24-byte entries are copied raw, replacing the empty histories from Reset, so this
    // relies on Entry keeping its stored layout.
    memcpy(f.Entries, old + OLD_FIGHT_ENTRIES, sizeof(f.Entries));

    for (int bit : kOldItemBits) {
        // Bit 14, for example, is mask 0x40 of byte 1, read from old offset 287. Bits not in the
        // list stay clear.
        if (old[OLD_ITEM_BITS + bit / 8] & (1 << (bit % 8))) {
            s.ItemStatus[bit / 8] = uint8_t(s.ItemStatus[bit / 8] | (1 << (bit % 8)));
        }
    }
    return 1;
}

int CICCardData::ConvertFromVer0(const void* oldImage)
{
    const uint8_t* old = static_cast<const uint8_t*>(oldImage);
    // Only the major version is tested, so any 0.x image is accepted, and Rest is all that is
    // carried over.
    if (old == nullptr || Le16(old) != 0) {
        return 0;
    }
    const uint16_t rest = Le16(old + OLD_VER0_REST); // read before the reset: old may be this image
    Reset();
    m_PlayerStatus.Rest = rest;
    return 1;
}

// --- customisation ------------------------------------------------------------------------

int32_t CICCardChrData::SetCustomData(const int32_t values[11], const void* possessions, int32_t checkFlag)
{
    if (values == nullptr || possessions == nullptr) {
        return 0;
    }
    DebugLog("[CICCardChrData] SetCustomData data %d/%d/%d/%d/%d/%d/%d/%d/%d/%d/%d", values[0], values[1], values[2],
             values[3], values[4], values[5], values[6], values[7], values[8], values[9], values[10]);
    const CardChrServices& s = CardChr_Services();
    // The values go into this record before they are checked, so a failed check does not bring the
    // earlier costume back.
    s.setCustomValues(this, values);
    // The flag is inverted: checkFlag 0 asks for the strict check. A nonzero answer is returned as
    // it is and skips the fallback.
    if (const int32_t r = s.checkCustom(this, possessions, checkFlag ? 0 : 1)) {
        return r;
    }
    // Sex is read after setCustomValues, so the fallback follows the value the record holds by
    // then.
    return s.applyCostume(this, Sex == 0 ? 1000 : 1001, 1);
}

void CICCardChrData::ToCustomData(int32_t out[11]) const
{
    int32_t ids[4] = {};
    // On failure out is not written at all, so the caller should fill it beforehand if it reads it
    // regardless.
    if (!CardChr_Services().findEntries(this, ids)) {
        return;
    }
    // Colours are sent as ids from 4000 up, so a stored 6 becomes 4006. A glasses id of 0 is sent
    // as 7000, and Accessory goes out unchanged.
    const int32_t values[11] = {ids[0],
                                CostumeColor + 4000,
                                ids[1],
                                HeadColor + 4000,
                                ids[2],
                                HandColor + 4000,
                                ColorA + 4000,
                                ColorB + 4000,
                                ids[3] != 0 ? ids[3] : 7000,
                                GlassColor + 4000,
                                Accessory};
    memcpy(out, values, sizeof(values));
}
