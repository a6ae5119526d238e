// mobilemission.cpp -- the mobile mission's condition texts, member tests, levels and rewards
#include "screens/flow/mobilemission.h"

#include <algorithm>

#include "app/misc/calendar.h"
#include "game/game.h"
#include "player/playerdata.h"

namespace {

// Holds the rules of a mobile mission: which members meet its condition, what text and colour
// describe it, and what levels and rewards follow. TestMember judges one player, GetMatchKind
// turns the own and the opposing player into a match kind, and GetGroup maps that to one of three
// win counters. Levels are not stored but derived from a counter and the threshold rows.
// SetPlayerLeague chooses the entry of the reward tables and has to run before rewards are given.
// Entry 0 of the text tables is a general word, so real targets count from 1.
const char* const kPrefs[48] = {"エリア", "愛知", "青森", "秋田",   "石川",   "茨城", "岩手", "愛媛",  "大分", "大阪",
                                "岡山",   "沖縄", "香川", "鹿児島", "神奈川", "岐阜", "京都", "熊本",  "群馬", "高知",
                                "埼玉",   "佐賀", "滋賀", "静岡",   "島根",   "千葉", "東京", "徳島",  "栃木", "鳥取",
                                "富山",   "長崎", "長野", "奈良",   "新潟",   "兵庫", "広島", "福井",  "福岡", "福島",
                                "北海道", "三重", "宮城", "宮崎",   "山形",   "山口", "山梨", "和歌山"};
const char* const kAreas[7] = {"エリア", "北海道・東北", "関東",      "北陸・信越・東海",
                               "近畿",   "中国・四国",   "九州・沖縄"};
const char* const kGenres[9] = {"得意ジャンル",     "自然科学",           "語学・文学",
                                "歴史・地理・社会", "エンターテイメント", "漫画・アニメ・ゲーム",
                                "スポーツ",         "グルメ・生活",       "趣味・雑学"};
// Each genre takes two entries, so genre number g (from 1) stands at 2g - 1 and 2g.
const char* const kGenreCharas[17] = {"得意ジャンル",
                                      "自然科学の男キャラ",
                                      "自然科学の女キャラ",
                                      "語学・文学の男キャラ",
                                      "語学・文学の女キャラ",
                                      "歴史・地理・社会の男キャラ",
                                      "歴史・地理・社会の女キャラ",
                                      "エンターテイメントの男キャラ",
                                      "エンターテイメントの女キャラ",
                                      "漫画・アニメ・ゲームの男キャラ",
                                      "漫画・アニメ・ゲームの女キャラ",
                                      "スポーツの男キャラ",
                                      "スポーツの女キャラ",
                                      "グルメ・生活の男キャラ",
                                      "グルメ・生活の女キャラ",
                                      "趣味・雑学の男キャラ",
                                      "趣味・雑学の女キャラ"};
struct Colour {
    const char* name;
    int32_t r, g, b;
};
const Colour kColours[11] = {{"色", 0, 0, 0},           {"Blue", 30, 93, 186},         {"Green", 30, 220, 186},
                             {"Red", 249, 62, 93},      {"Brown", 155, 94, 1},         {"Yellow", 249, 251, 0},
                             {"Pink", 248, 159, 217},   {"Orange", 248, 189, 1},       {"Light Blue", 93, 221, 248},
                             {"Purple", 217, 158, 248}, {"Light Brown", 236, 200, 124}};
// The mission's six areas of prefectures 1-47.
constexpr int32_t kPrefArea[47] = {3, 1, 1, 3, 2, 1, 5, 6, 4, 5, 6, 5, 6, 2, 3, 4, 6, 2, 5, 2, 6, 4, 3, 5,
                                   2, 2, 5, 2, 5, 3, 6, 3, 4, 3, 4, 5, 3, 6, 1, 1, 3, 1, 6, 1, 5, 2, 4};

// The first five thresholds are listed in t; every later one lies d above the one before.
struct Row {
    int32_t t[5];
    int32_t d;
};
constexpr Row kRows[27] = {
    {{1, 2, 3, 4, 5}, 1},     {{2, 4, 6, 8, 10}, 2},      {{3, 6, 9, 12, 15}, 3},   {{4, 8, 12, 16, 20}, 4},
    {{5, 10, 15, 20, 25}, 5}, {{6, 12, 18, 24, 30}, 6},   {{7, 14, 21, 28, 35}, 7}, {{8, 16, 24, 32, 40}, 8},
    {{9, 18, 27, 36, 45}, 9}, {{10, 20, 30, 40, 50}, 10}, {{1, 3, 5, 7, 9}, 2},     {{1, 4, 7, 10, 13}, 3},
    {{1, 5, 9, 13, 17}, 4},   {{2, 5, 8, 11, 14}, 3},     {{2, 6, 10, 14, 18}, 4},  {{2, 7, 12, 17, 22}, 5},
    {{3, 7, 11, 15, 19}, 4},  {{3, 8, 13, 18, 23}, 5},    {{3, 9, 18, 24, 30}, 6},  {{4, 9, 14, 19, 24}, 5},
    {{4, 10, 16, 22, 28}, 6}, {{4, 11, 18, 25, 32}, 7},   {{1, 3, 6, 10, 15}, 5},   {{2, 5, 9, 14, 20}, 6},
    {{3, 7, 12, 18, 25}, 7},  {{4, 9, 15, 22, 30}, 8},    {{5, 11, 18, 26, 35}, 9}};
// One line for rows 0-26 and one for rows 27-53; the sixth entry serves every level from the sixth
// on.
constexpr float kMultipliers[2][6] = {{1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f}, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 5.0f}};
// The 54 rows are the 27 threshold rows used twice, once with each line of multipliers, so this
// count must change together with the tables.
constexpr int32_t kRowCount = 54, kMaxLevel = 99;

// An area number outside 1-47 becomes 0, which no valid prefecture target equals.
int32_t Pref(const CPlayerData* p)
{
    const int32_t a = p->m_ICCardData.m_PlayerStatus.AreaId;
    return a >= 1 && a <= 47 ? a : 0;
}

int32_t Female(const CPlayerData* p) { return p->m_ICCardData.m_ICChrData.Sex == 1 ? 1 : 0; }

bool GameTypeApplies() { return Game_GetGameType() == GAMETYPE_LEAGUE || Game_GetGameType() == GAMETYPE_REMATCH; }

} // namespace

// Keeps targets inside the text tables. The two team kinds accept every target, because membership
// there depends on the player and not on the target.
int32_t MobileMission_IsTargetInRange(int32_t kind, int32_t target)
{
    switch (kind) {
    case MISSION_PREF: return target >= 1 && target <= 47 ? 1 : 0;
    case MISSION_AREA: return target >= 1 && target <= 6 ? 1 : 0;
    case MISSION_GENRE_SEX: return target >= 1 && target <= 16 ? 1 : 0;
    case MISSION_GENRE: return target >= 1 && target <= 8 ? 1 : 0;
    case MISSION_CHARA:
    case MISSION_CLOTHES:
    case MISSION_HAIR: return target >= 1 && target <= 10 ? 1 : 0;
    case MISSION_EASTWEST:
    case MISSION_REDWHITE: return 1;
    default: return 0;
    }
}

const char* MobileMission_GetHeaderText(int32_t kind)
{
    static const char* const kHeaders[10] = {
        "",         "エリアが", "エリアが", "得意ジャンルが", "得意ジャンルが", "キャラクター", "服の色が",
        "髪の色が", "東西軍",   "紅白"};
    return kind >= 1 && kind <= 9 ? kHeaders[kind] : "";
}

const char* MobileMission_GetValueText(int32_t kind, int32_t target)
{
    // Comes before the lookups, as the target is used as an index without a further check. Valid
    // kinds without a value table fall through to the default text.
    if (MobileMission_IsTargetInRange(kind, target) == 0) {
        return "";
    }
    switch (kind) {
    case MISSION_PREF: return kPrefs[target];
    case MISSION_AREA: return kAreas[target];
    case MISSION_GENRE_SEX: return kGenreCharas[target];
    case MISSION_GENRE: return kGenres[target];
    case MISSION_CLOTHES:
    case MISSION_HAIR: return kColours[target].name;
    default: return "なし";
    }
}

void MobileMission_GetValueColour(int32_t kind, int32_t target, float rgba[4])
{
    // For other kinds, or a target out of range, entry 0 gives black. The three colours stay on a
    // scale of 0 to 255 while the alpha is 1.
    const bool colour =
        (kind == MISSION_CLOTHES || kind == MISSION_HAIR) && MobileMission_IsTargetInRange(kind, target);
    const Colour& c = kColours[colour ? target : 0];
    rgba[0] = float(c.r);
    rgba[1] = float(c.g);
    rgba[2] = float(c.b);
    rgba[3] = 1.0f;
}

// The table follows the order of kPrefs: prefecture 26 (東京) reads index 25 and gives area 2 (関東).
int32_t MobileMission_GetPrefArea(int32_t pref) { return pref >= 1 && pref <= 47 ? kPrefArea[pref - 1] : 0; }

// Level n counts from 0, so n = 0 is the threshold of the first level. An invalid row or level
// gives threshold 0 and multiplier 0, which callers have to tell apart from a real threshold;
// those are all above 0.
int32_t MobileMission_GetThreshold(int32_t row, int32_t n, float* multiplier)
{
    if (row < 0 || row >= kRowCount || n < 0) {
        *multiplier = 0.0f;
        return 0;
    }
    // Row 30 uses thresholds 3 (4, 8, 12, 16, 20, then steps of 4) with the second multipliers.
    // For n = 7 that is 20 + 3 * 4 = 32 and a multiplier of 5.
    const Row& r = kRows[row % 27];
    const float* m = kMultipliers[row / 27];
    *multiplier = m[std::min(n, 5)];
    return n < 5 ? r.t[n] : r.t[4] + (n - 4) * r.d;
}

void CMobileMission::SetPlayerLeague(CPlayerData* p)
{
    // Limits the index into the reward tables to 7; no player counts as league 0. The call also
    // clears the once-only mark, so GivePlayReward can pay again.
    league = p != nullptr ? std::min<int32_t>(p->m_ICCardData.m_PlayerStatus.League, 7) : 0;
    playRewardGiven = 0;
    rewardsApply = 1;
}

// The first value says how the condition is met: 1 for the area and genre kinds, 2 or 3 for the
// side in east against west, 4 or 5 for the side in red against white, 0 for not at all. CPU
// players never count.
MissionTest CMobileMission::TestMember(const CPlayerData* member) const
{
    if (member == nullptr || active == 0 || member->GetShownPlayerType() == PLAYERTYPE_CPU) {
        return {0, 0};
    }
    const int32_t p = Pref(member);
    const int32_t s = member->m_ICCardData.m_PlayerStatus.StrongGenre;
    switch (kind) {
    case MISSION_PREF: return {p == target ? 1 : 0, p};
    case MISSION_AREA: return {MobileMission_GetPrefArea(p) == target ? 1 : 0, p};
    // With genre 3, a member whose Sex is 1 has number 2 * 3 + 1 = 7 and others have 8.
    case MISSION_GENRE_SEX: return {2 * s + (Female(member) != 0 ? 1 : 2) == target ? 1 : 0, s};
    // The stored genre counts from 0 and the target from 1.
    case MISSION_GENRE: return {s + 1 == target ? 1 : 0, p};
    case MISSION_EASTWEST: return {WzMisc::GetPrefSide(p) == 1 ? 2 : 3, p};
    case MISSION_REDWHITE: return {Female(member) != 0 ? 5 : 4, p};
    default: return {0, p};
    }
}

// For the area and genre kinds the opponent alone decides. For the team kinds the result is the
// own side, and only against the other side: 2 against 3 gives 2, 2 against 2 gives 0.
int32_t CMobileMission::GetMatchKind(const CPlayerData* own, const CPlayerData* opponent) const
{
    if (opponent == nullptr || opponent->GetShownPlayerType() == PLAYERTYPE_CPU) {
        return 0;
    }
    const MissionTest theirs = TestMember(opponent);
    if (kind >= MISSION_PREF && kind <= MISSION_GENRE) {
        return theirs.met == 1 ? 1 : 0;
    }
    if (kind == MISSION_EASTWEST || kind == MISSION_REDWHITE) {
        const MissionTest mine = TestMember(own);
        return mine.met != theirs.met ? mine.met : 0;
    }
    return 0;
}

// The first side of either team kind shares counter 2 and the second side counter 3.
int32_t CMobileMission::GetGroup(int32_t matchKind)
{
    switch (matchKind) {
    case 1: return 1;
    case 2:
    case 4: return 2;
    case 3:
    case 5: return 3;
    default: return 0;
    }
}

int32_t CMobileMission::GetGroupCount(int32_t matchKind) const
{
    const int32_t g = GetGroup(matchKind);
    // Group 0 has no counter and must not reach the index g - 1.
    return g == 0 ? 0 : std::clamp(baseCount[g - 1] + won[g - 1], 0, 999);
}

int32_t CMobileMission::GetLevel(int32_t matchKind) const
{
    // An invalid row returns threshold 0 for every level, so without this test the loop below
    // would run to level 99.
    if (active == 0 || levelRow < 0 || levelRow >= kRowCount) {
        return 0;
    }
    const int32_t count = GetGroupCount(matchKind);
    int32_t level = 0;
    float m = 0.0f;
    // Counts the thresholds reached. Row 10 (1, 3, 5, 7, 9) with 6 wins passes 1, 3 and 5, which
    // is level 3.
    while (level < kMaxLevel && MobileMission_GetThreshold(levelRow, level, &m) <= count) {
        ++level;
    }
    return level;
}

int32_t CMobileMission::GetToNextLevel(int32_t matchKind) const
{
    const int32_t count = GetGroupCount(matchKind);
    float m = 0.0f;
    for (int32_t n = 0; n < kMaxLevel + 1; ++n) {
        const int32_t t = MobileMission_GetThreshold(levelRow, n, &m);
        // A count exactly on a threshold gives 0. In row 10, 6 wins are 1 short of 7, and 7 wins
        // give 0.
        if (t >= count) {
            return std::clamp(t - count, 0, 9999);
        }
    }
    return 0;
}

int32_t CMobileMission::GetLevelBonus(int32_t matchKind) const
{
    const int32_t count = GetGroupCount(matchKind);
    float m = 0.0f;
    for (int32_t n = 0; n < kMaxLevel + 1; ++n) {
        const int32_t t = MobileMission_GetThreshold(levelRow, n, &m);
        // Pays only on the win that lands on a threshold. In row 10, 7 wins are the fourth
        // threshold, so a level reward of 50 becomes 50 * 1.6 = 80; 8 wins give nothing.
        if (t == count && t > 0) {
            return std::clamp(int32_t(float(levelReward[league]) * m), 0, 9999);
        }
        // Thresholds rise, so once one is above the count no later one can equal it; 0 marks an
        // invalid row.
        if (t > count || t == 0) {
            break;
        }
    }
    return 0;
}

int32_t CMobileMission::GetPoint(int32_t i) const { return i >= 0 && i < 2 ? std::clamp(points[i], 0, 9999) : 0; }

int32_t CMobileMission::GetPointSum() const { return std::min(GetPoint(0) + GetPoint(1), 9999); }

// A needPoint other than 0 also asks for points in the second entry; with 0 the points are not
// looked at.
int32_t CMobileMission::AppliesToMember(const CPlayerData* member, int32_t needPoint) const
{
    return member != nullptr && member->m_iMobileUser != 0 && active != 0 &&
                   MobileMission_IsTargetInRange(kind, target) != 0 && rewardsApply != 0 && GameTypeApplies() &&
                   (needPoint == 0 || points[1] != 0)
               ? 1
               : 0;
}

void CMobileMission::GivePlayReward(const CPlayerData* own)
{
    if (playRewardGiven != 0 || own == nullptr || own->m_iMobileUser == 0) {
        return;
    }
    // Set only after the player has passed the check above, so a call without a mobile user does
    // not use up the one reward.
    playRewardGiven = 1;
    const bool met = rewardsApply != 0 && GameTypeApplies() && TestMember(own).met == 1;
    const int32_t reward = met ? metPlayReward[league] : playReward[league];
    playRewards[0] += reward;
    playRewards[1] += reward;
}

// Every call counts as played, but only a match with a kind of 1-5 is counted, and only a win
// there moves a counter and pays.
void CMobileMission::RecordMatch(int32_t hasWon, const CPlayerData* own, const CPlayerData* opponent)
{
    ++played;
    const int32_t k = GetMatchKind(own, opponent);
    if (k < 1 || k > 5) {
        return;
    }
    ++counted;
    if (hasWon == 0) {
        return;
    }
    // Read before the win is added, as the level is derived from the counter. In row 10, going
    // from 6 to 7 wins raises it from 3 to 4.
    const int32_t before = GetLevel(k);
    ++won[GetGroup(k) - 1];
    levelsGained += std::max(GetLevel(k) - before, 0);
    // The bonus compares the threshold with the new count, so it has to come after the increment.
    const int32_t reward = winReward[league] + GetLevelBonus(k);
    winRewards += reward;
    winLevelRewards += reward;
}
