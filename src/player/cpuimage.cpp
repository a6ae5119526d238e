// cpuimage.cpp -- card images of seats without a card: CPU opponents from their CPU row, guests,
// and made-up random players
//
// CPU columns read: 1 character digit, 3 area, 4 rank, 5 power, 69 guest style (above 0: the CPU
// poses as a guest), 71 made-up games, 72 first-place weight.
#include <cstdlib>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "app/misc/random.h"
#include "app/sysinfo.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/iccarddata.h"
#include "player/internal/playerutil.h"
#include "player/playerdata.h"
#include "player/playerservices.h"
#include "player/quizplaydata.h"

namespace {

// How many of the 100 made-up games of a CPU of rank r in league group g are good placings.
constexpr uint8_t kCpuHistoryLine[25][6] = {
    {30, 30, 30, 30, 30, 30}, {32, 32, 32, 32, 32, 32}, {35, 34, 34, 34, 33, 33}, {37, 37, 36, 36, 35, 35},
    {40, 39, 38, 37, 37, 36}, {42, 41, 40, 39, 39, 38}, {44, 43, 42, 41, 40, 40}, {47, 45, 44, 43, 42, 41},
    {49, 47, 46, 45, 44, 43}, {52, 50, 48, 47, 45, 44}, {54, 52, 50, 48, 47, 46}, {56, 54, 52, 50, 49, 48},
    {59, 56, 54, 52, 51, 49}, {61, 58, 56, 54, 52, 51}, {64, 61, 58, 56, 54, 52}, {66, 63, 60, 58, 56, 54},
    {68, 65, 62, 60, 57, 56}, {71, 67, 64, 61, 59, 57}, {73, 69, 66, 63, 61, 59}, {76, 71, 68, 65, 63, 60},
    {78, 74, 70, 67, 64, 62}, {80, 76, 72, 69, 66, 64}, {83, 78, 74, 71, 68, 65}, {85, 80, 76, 72, 69, 67},
    {88, 82, 78, 74, 71, 68}, // ranks 24-49
};
// Ranks from 24 up share the last row. Rank must not be negative and group must be 0 to 5;
// MakeCpuHistory turns away larger groups before it calls this.
int32_t CpuHistoryLine(int32_t rank, int32_t group) { return kCpuHistoryLine[rank < 24 ? rank : 24][group]; }

// Guest CPUs by the match league 0-4: chance of a made-up costume, number of accessory choices.
constexpr int32_t kCostumeChance[5] = {0, 30, 60, 90, 95};
// How many entries of kAccessories, counted from the front, a league may draw from: league 0 picks
// between 0 and 3023. No count may exceed that table's six.
constexpr int32_t kAccessoryChoices[5] = {2, 4, 6, 6, 6};
constexpr uint16_t kAccessories[6] = {0, 3023, 3010, 3038, 3004, 3029};
// Guest CPU titles by the match league 0-3 and the row's parity.
constexpr uint16_t kGuestTitle[4][2] = {{0, 0}, {501, 621}, {813, 841}, {813, 841}};

// Given names of made-up players (at most six full-width characters).
constexpr const char* kRandomNames[80] = {
    "アキラ",   "アユミ", "イサム",   "イズミ",   "ウタコ", "エイジ", "エミコ", "オサム", "カオル", "カズキ",
    "カナエ",   "キヨシ", "キョウコ", "ケンジ",   "コウタ", "サトル", "サヤカ", "シゲル", "シズカ", "ジュン",
    "ショウタ", "スミレ", "セイジ",   "タカシ",   "タクミ", "チアキ", "チヒロ", "ツヨシ", "トオル", "トモコ",
    "ナオキ",   "ナツミ", "ノゾミ",   "ノボル",   "ハジメ", "ハルカ", "ヒカル", "ヒロシ", "フミヤ", "マコト",
    "マサル",   "マドカ", "ミチル",   "ミノル",   "メグミ", "ユウキ", "ユカリ", "ヨウコ", "ヨシオ", "リョウ",
    "レイコ",   "ワタル", "アサミ",   "イクオ",   "ウメコ", "エリカ", "カツミ", "キミエ", "クニオ", "サブロウ",
    "シンジ",   "スグル", "タマキ",   "テツヤ",   "ナギサ", "ヒデキ", "ミサキ", "モモコ", "ヤスオ", "ユタカ",
    "リエコ",   "ルミコ", "アツシ",   "イチロウ", "オトハ", "コハル", "ソウタ", "ハヤト", "ミズホ", "ヨウスケ",
};
constexpr const char* kShortNames[2][6] = {{"6", "7", "8", "9", "A", "B"}, {"0", "1", "2", "3", "4", "5"}};

// Results index tables of n entries throughout this file, so they have to stay below n.
uint32_t Random(uint32_t n) { return jbRandomInt(n); }

void FillGuestCostume(CICCardChrData& c, int32_t league)
{
    const int32_t g = league < 0 ? 0 : league > 4 ? 4 : league;
    const int32_t defaultKind = 5 * int32_t(Random(2)) >= 5 ? 1 : 0;
    const CardChrServices& chr = CardChr_Services();
    // Laid down first, so that the early return below leaves a complete character.
    chr.getDefault(defaultKind, &c);
    if (!WzMisc::RandomPercent(kCostumeChance[g])) {
        return;
    }
    // One number serves body, head and hands, so the parts come from the same set.
    const uint8_t a = uint8_t(WzMisc::RandomRange(1, 8));
    c.Costume[1] = a;
    c.Costume[2] = c.Costume[3] = 0;
    c.Head[1] = a;
    c.Head2[0] = c.Head2[1] = 0;
    c.Hand[0] = a;
    c.Hand[1] = c.Hand[2] = 0;
    // Assigned from the right: ColorB keeps its default value and the other four take it over.
    c.CostumeColor = c.ColorA = c.HeadColor = c.HandColor = c.ColorB;
    c.Accessory = kAccessories[Random(uint32_t(kAccessoryChoices[g]))];
    int32_t costumeOk = 1, headOk = 1, handOk = 1;
    // The parts are judged together once all are filled in. A refused costume brings back the
    // whole default, while a refused head or hand resets that part alone.
    PlayerSvc().checkParts(&c, &costumeOk, &headOk, &handOk);
    if (!costumeOk) {
        chr.getDefault(defaultKind, &c);
        return;
    }
    if (!headOk) {
        c.HeadType = 1;
        c.Head[1] = c.Head2[0] = c.Head2[1] = 0;
        c.HeadColor = 0;
    }
    if (!handOk) {
        c.Hand[0] = c.Hand[1] = c.Hand[2] = 0;
        c.HandColor = 0;
    }
}

// Guests: while the weight lasts, mostly first places; then third places.
void MakeGuestHistory(PlayData& play, int32_t games, int32_t weight, int32_t group)
{
    for (int32_t i = 0; i < games; ++i) {
        int32_t code;
        if (weight > 0) {
            // The weight is both a countdown and a chance. Starting at 30, the first game is code
            // 3 in 70 of 100 cases, later ones more often, and after 30 games the code is 1. A
            // weight that starts negative gives code 0 throughout.
            code = int32_t(Random(100)) >= weight ? 3 : 2;
            --weight;
        } else {
            code = weight < 0 ? 0 : 1;
        }
        play.AddResult(code, group);
    }
}

// Ordinary CPUs: 100 games, good placings up to the rank's line, poor ones after.
void MakeCpuHistory(PlayData& play, int32_t rank, int32_t group)
{
    // Shifts the line by up to two games either way: a line of 30 yields between 28 and 32 good
    // placings. They are added first, so the newest games in the ring are the poor ones.
    const int32_t r = int32_t(Random(5));
    for (int32_t i = 0; i < 100; ++i) {
        // Has to be tested before the table is read, as it keeps the group inside the six columns.
        // Such CPUs get 100 games of code 0.
        if (rank >= 50 || group >= 6) {
            play.AddResult(0, 0);
        } else if (i + r - 2 < CpuHistoryLine(rank, group)) {
            play.AddResult(int32_t(Random(100)) >= 50 ? 3 : 2, group);
        } else {
            play.AddResult(int32_t(Random(100)) < 50 ? 0 : 1, group);
        }
    }
}

// "ゲスト%d" into a name field.
void GuestName(char* out, int32_t size, int32_t n) { StrFormat(out, size_t(size), "ゲスト%d", n); }

} // namespace

void CICCardData::MakeCpu(int32_t row)
{
    PlayerStatus& s = m_PlayerStatus;
    const int32_t area = CpuParam_GetRowValue(row, 3);
    const bool guest = CpuParam_GetRowValue(row, 69) > 0;
    const int32_t league = QuizStat_Game().gameLeague();
    // The second remainder brings negative values into 0 to 47: -1 becomes 47.
    s.AreaId = uint16_t(((area % 48) + 48) % 48);
    static constexpr uint8_t kLeagueOfMatch[6] = {0, 2, 5, 8, 11, 14};
    s.League = league >= 1 && league <= 5 ? kLeagueOfMatch[league] : 0;

    if (guest) {
        // Not a random draw: the same row, date value and area give the same guest number, 1 to
        // 100. The sum is 64-bit so that the products cannot overflow.
        const int64_t mix = int64_t(row) * 41 + int64_t(WzMisc::GetUintDate()) * 48 + int64_t(area) * 33;
        char name[16];
        GuestName(name, sizeof(name), int32_t(((mix % 100) + 100) % 100) + 1);
        s.SetName(name);
    } else if (const char* name = CpuParam_GetRowName(row)) {
        s.SetName(name);
    }

    if (guest) {
        FillGuestCostume(m_ICChrData, league);
    } else {
        // The digit packs sex and type: 8 gives sex 1 and type 4, which GetCharaNo turns back into
        // 8.
        const int32_t d = uint8_t(CpuParam_GetRowValue(row, 1)) % 10;
        CardChr_Services().getDefault(4, &m_ICChrData);
        m_ICChrData.CostumeColor = 10;
        m_ICChrData.Sex = d >= 5 ? 1 : 0;
        m_ICChrData.CharaType = m_ICChrData.HeadType = uint8_t(d % 5 + 1);
    }

    // Wrapped to 0 to 49 for the card, whereas MakeCpuHistory below receives the unwrapped byte
    // and so can still see a rank of 50 or more.
    s.RankV3 = uint8_t(((CpuParam_GetRowValue(row, 4) % 50) + 50) % 50);
    s.Power = uint32_t(CpuParam_GetRowValue(row, 5));
    s.Exp = 0;

    const CPlayerData* own = PlayerSvc().myPlayerData();
    // Made-up games are booked under the local player's league group, or group 0 when there is no
    // such player.
    const int32_t group = own != nullptr ? own->m_ICCardData.m_PlayerStatus.GetLeagueGroup() : 0;
    if (guest) {
        MakeGuestHistory(m_PlayData, CpuParam_GetRowValue(row, 71), CpuParam_GetRowValue(row, 72), group);
        // The title table has four rows, so match league 4 and above, and negative ones, use the
        // last.
        const int32_t l = league >= 0 && league <= 3 ? league : 3;
        Title_NowTitle = kGuestTitle[l][row > 0 && row % 2 == 1 ? 1 : 0];
    } else {
        MakeCpuHistory(m_PlayData, uint8_t(CpuParam_GetRowValue(row, 4)), group);
    }
}

void CICCardData::SetGuestIdentity()
{
    const char* region = SysInfo_GetRegion0();
    // The region is read as decimal text; a missing or non-numeric one gives area 0.
    const int32_t area = region != nullptr ? int32_t(strtol(region, nullptr, 10)) : 0;
    DebugLog("area id %s,%d", region != nullptr ? region : "", area);
    char name[64];
    GuestName(name, sizeof(name), int32_t(Random(100)) + 1);
    m_PlayerStatus.SetIdentity(0, 0, uint16_t(area), name);
}

void PlayerStatus::MakeRandom(int32_t useNameList, int32_t sex)
{
    League = 0;
    AreaId = uint16_t(Random(47) + 1);
    RankV3 = uint8_t(Random(40));
    // Drawn against the rank-up figure of the rank chosen just above, so RankV3 must be set first.
    Exp = Random(uint32_t(GameParam_GetRankUpExp(RankV3)));
    if (useNameList) {
        // The 80 must match the length of the name table.
        SetName(kRandomNames[Random(80)]);
    } else {
        SetRandomName(sex);
    }
}

void PlayerStatus::SetRandomName(int32_t sex) { SetName(kShortNames[sex == 1 ? 1 : 0][Random(6)]); }
