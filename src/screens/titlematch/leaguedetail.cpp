// leaguedetail.cpp -- the league details list and its pages: the tab table, the tab order and
// page states, result pages (mark and both scores), statistics pages (counts, rates, the three
// statistic rows with their labels and marks), winning streaks, name plates and the avatars'
// scene
//
// [SECTION] tab table   [SECTION] pure parts   [SECTION] page   [SECTION] list
#include "screens/titlematch/leaguedetail.h"

#include <algorithm>
#include <cstring>

#include "anim/core/track.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "game/game.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbmatrix.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/titlematch/leaguedetailstats.h"

namespace {

// ---- [SECTION] tab table

LeagueDetailTab g_tabs[LEAGUEDETAIL_TABS] = {
    {-1, 0, {0, 0}, 0}, {-1, 0, {0, 0}, 0}, {-1, 0, {0, 0}, 0}, {-1, 0, {0, 0}, 0}};
// Filled by LeagueDetail_SetPlayers and only read afterwards. The pages look players up here on
// each use, and an entry may be null. Nothing in this file deletes these pointers.
CPlayerData* g_players[4] = {};
// Tabs from front to back: entry 0 is the front tab, entry 1 the one behind it. All pages share
// it, so it must be up to date before any page's SetState runs.
int32_t g_order[3] = {0, 1, 2};

constexpr char kChart[] = "v2_leaguedetails/PXC/Wzv2_LeagueDetails";
constexpr char kTexture[] = "v2_leaguedetails/TEX/Wzv2_LeagueDetails";
constexpr const char* kBase[LEAGUEDETAIL_TABS] = {
    "v2_leaguedetails/PXA/LeagueDetails_Base_01", "v2_leaguedetails/PXA/LeagueDetails_Base_02",
    "v2_leaguedetails/PXA/LeagueDetails_Base_03", "v2_leaguedetails/PXA/LeagueDetails_Base_04"};
constexpr char kIcon[] = "v2_leaguedetails/PXA/LeagueDetails_icon_QuizGenre";
constexpr char kWinning[] = "v2_leaguedetails/PXA/LeagueDetails_Winning_L";
constexpr char kDetails[] = "v2_leaguedetails/PXA/LeagueDetails_Details_01";
constexpr char kCountNumber[] = "v2_leaguedetails/PXA/LeagueDetails_Number_00000_00000";
constexpr char kRateNumber[] = "v2_leaguedetails/PXA/LeagueDetails_Number_000_00_Lage";
constexpr char kStatNumber[] = "v2_leaguedetails/PXA/LeagueDetails_Number_000_00_Small";
constexpr char kScene[] = "v2_leaguedetails/VBD/camera_QuizSelect";
constexpr char kSceneResource[] = "v2_leaguedetails/VBR/camera_QuizSelect";

// Elements of the page frame by tab: the tab-rank icon, the quiz-type icon, the round mark, the
// own and the opponent's name plate.
constexpr int32_t kRankElement[4] = {22, 23, 22, 33};
constexpr int32_t kTypeElement[4] = {23, 24, 23, 34};
constexpr int32_t kRoundElement[4] = {24, 25, 24, 35};
constexpr int32_t kOwnPlateElement[4] = {25, 26, 25, 36};
constexpr int32_t kRivalPlateElement[4] = {26, 27, 26, 37};
// The opponent's character seat by tab.
constexpr int32_t kRivalChrSeat[4] = {2, 1, 3, 1};
// Selected around both the update and the drawing of the character tracks; the layer that was
// current is put back each time.
constexpr int32_t kCharacterLayer = 49;
// Taken off the y of the statistics texts, numbers and marks and of the name plates on the
// play-off page (tab 3); 0 is used on the other tabs.
constexpr float kPlayoffLift = 203.0f;
constexpr float kScoreStep = 44.0f, kOwnScoreX = 390.0f, kRivalScoreX = 634.0f, kScoreY = 654.0f;
// One clip holds every score glyph; the frame picks the digit, the minus or the suffix.
constexpr int32_t kScoreClip = 7;
// The statistics row panel's anchors (elements 11-25) and the mark positions (rows 1-3).
constexpr int32_t kFirstAnchor = 11;
// Per row, the own side's element, then the opponent's. The row's number is drawn at the same
// element, so a mark lands on the number of the side it favours.
constexpr int32_t kMarkElement[3][2] = {{17, 18}, {20, 21}, {23, 24}};
constexpr int32_t kLabelSize = 18; // about 0.56 of the font's full size

// Turns an element number into an index of m_fAnchor: element 11 is entry 0, element 25 is entry
// 14, the last.
int32_t Anchor(int32_t element) { return element - kFirstAnchor; }

// ---- [SECTION] pure parts

void Pose(CPartAnimWidget& w, int32_t clip, float frame, int32_t priority) { w.SetAnim(clip, 1, priority, frame, 1); }

// Sets several clips in turn on the same widget, so that a number made of one clip per digit takes
// its whole pose from one list.
void Poses(CPartAnimWidget& w, const LeaguePose* poses, int32_t n, int32_t priority)
{
    for (int32_t i = 0; i < n; ++i) {
        Pose(w, poses[i].clip, poses[i].frame, priority);
    }
}

// Draws the widget moved by a pure translation, for parts that are placed by coordinates and not
// attached to an element.
void DrawAt(CPartAnimWidget& w, float x, float y)
{
    jbMatrix at;
    jbIdentityMatrix(&at);
    jbTranslateMatrixXYZ(&at, &at, x, y, 0.0f);
    w.Draw(&at);
}

// Reads an element's current place in the widget's sprite. When the element has no values it
// returns false and leaves x and y as they were, so callers keep their earlier values.
bool FrameElement(const CPartAnimWidget& w, int32_t element, float* x, float* y)
{
    const SpriteElementValues* e = w.m_Sprite.GetElementValues(element);
    if (e == nullptr) {
        return false;
    }
    *x = e->x;
    *y = e->y;
    return true;
}

} // namespace

// A tab outside the table writes to tab 0, and a quiz type outside 0-40 is stored as -1. Null
// scores keep the earlier scores and hasScore. Must run before the list is built, since a page
// copies rivalSeat once, in Init.
void LeagueDetail_SetTab(int32_t tab, int32_t quizType, int32_t rivalSeat, const int32_t* scores)
{
    LeagueDetailTab& t = g_tabs[tab >= 0 && tab < LEAGUEDETAIL_TABS ? tab : 0];
    t.quizType = quizType >= 0 && quizType <= 40 ? quizType : -1;
    t.rivalSeat = rivalSeat;
    if (scores != nullptr) {
        t.score[0] = scores[0];
        t.score[1] = scores[1];
        t.hasScore = 1;
    }
}

// Takes the player data of all four seats at this moment. Must run before the list is built: its
// constructor already reads these entries for the own character, the numbers and the scene.
void LeagueDetail_SetPlayers()
{
    for (int32_t s = 0; s < 4; ++s) {
        g_players[s] = Game_GetSeatPlayerData(s);
    }
}

const LeagueDetailTab* LeagueDetail_GetTab(int32_t tab)
{
    return tab >= 0 && tab < LEAGUEDETAIL_TABS ? &g_tabs[tab] : nullptr;
}

const int32_t* LeagueDetail_GetOrder() { return g_order; }

// Fills five places from left to right: a spare place for the minus, hundreds, tens, units and the
// suffix. Returns the x offset of place 0 from the score's centre. For -45 the tens and units
// show, the minus moves into the hundreds place, and the offset is -118.
float LeagueDetail_ScoreParts(int32_t score, LeagueScorePart out[5])
{
    // Values beyond three digits show as 999, with the sign kept apart.
    const int32_t a = std::min(score < 0 ? -score : score, 999);
    const float digit[3] = {float(a / 100 % 10), float(a / 10 % 10), float(a % 10)};
    for (int32_t i = 0; i < 3; ++i) {
        out[1 + i] = {0, digit[i]};
    }
    out[0] = {0, LEAGUESCORE_MINUS};
    out[4] = {1, LEAGUESCORE_SUFFIX};
    // Digits above the highest non-zero one are hidden; a minus takes the place before the first.
    const int32_t places = a >= 100 ? 3 : a >= 10 ? 2 : 1;
    // Counts up from the units in place 3, so a score of 0 still shows one digit.
    for (int32_t p = 0; p < places; ++p) {
        out[3 - p].shown = 1;
    }
    if (score < 0) {
        // The place before the highest digit: place 2 for -5, place 1 for -45, place 0 for -450.
        // It overwrites the hidden zero there.
        out[3 - places] = {1, LEAGUESCORE_MINUS};
    }
    if (score >= 0) {
        // Each further digit moves the offset by 22, half of kScoreStep, which keeps the visible
        // places centred. For 45 around x 390 the tens stand at 346, the units at 390 and the
        // suffix at 434.
        return places == 1 ? -154.0f : places == 2 ? -132.0f : -110.0f;
    }
    return places == 1 ? -140.0f : places == 2 ? -118.0f : -96.0f;
}

// The pose value for one side's character: 1000 on a page without a result, 4000 for equal scores,
// else 2000 for the higher score and 3000 for the lower. With 30 to 20, side 0 gets 2000 and side
// 1 gets 3000.
int32_t LeagueDetail_Pose(int32_t isResult, int32_t own, int32_t rival, int32_t side)
{
    if (!isResult) {
        return 1000;
    }
    if (own == rival) {
        return 4000;
    }
    const bool higher = side == 0 ? own > rival : rival > own;
    return higher ? 2000 : 3000;
}

// ---- [SECTION] page

CV2LeagueDetailPage::~CV2LeagueDetailPage()
{
    // The tracks were made from the model, so they go before it.
    ModelObj_DeleteTrack(m_pTrack[0]);
    ModelObj_DeleteTrack(m_pTrack[1]);
    ModelObj_Delete(m_pModel);
    m_Plate[0].Release();
    m_Plate[1].Release();
}

// Side 0 is the own player, any other side the opponent. A seat outside 0-3 gives null, which
// every caller has to handle.
const CPlayerData* CV2LeagueDetailPage::Player(int32_t side) const
{
    const int32_t seat = side == 0 ? m_iOwnSeat : m_iRivalSeat;
    return seat >= 0 && seat < 4 ? g_players[seat] : nullptr;
}

void CV2LeagueDetailPage::Init(int32_t tab, int32_t listType, float priorityBase, int32_t ownSeat)
{
    m_iTab = tab;
    m_iListType = listType;
    m_fPriority = priorityBase;
    m_iOwnSeat = ownSeat;
    m_iRivalSeat = g_tabs[tab].rivalSeat;
    // The chart and texture are set once, ahead of the Setup calls below, which name only the
    // animation.
    PartAnimWidget_SetCellChart(kChart);
    PartAnimWidget_SetTexture(kTexture);
    m_Frame.Setup(kBase[tab], -1, -1);
    for (CPartAnimWidget* w : {&m_RankIcon, &m_TypeIcon, &m_RoundMark}) {
        w->Setup(kIcon, -1, -1);
    }
    m_ResultMark.Setup(kDetails, -1, -1);
    for (auto& side : m_Score) {
        for (CPartAnimWidget& w : side) {
            w.Setup(kDetails, -1, -1);
        }
    }
    for (int32_t s = 0; s < 2; ++s) {
        m_Counts[s].Setup(kCountNumber, -1, -1);
        m_WinRates[s].Setup(kRateNumber, -1, -1);
        m_FinalRates[s].Setup(kRateNumber, -1, -1);
        m_StreakPanel[s].Setup(kWinning, -1, -1);
        for (CPartAnimWidget& d : m_StreakDigit[s]) {
            d.Setup(kWinning, -1, -1);
        }
    }
    for (CPartAnimWidget& w : m_StatNums) {
        w.Setup(kStatNumber, -1, -1);
    }
    m_StatPanel.Setup(kDetails, -1, -1);
    for (CPartAnimWidget& w : m_Marks) {
        w.Setup(kDetails, -1, -1);
    }
    const int32_t seats[2] = {m_iOwnSeat, m_iRivalSeat};
    for (int32_t s = 0; s < 2; ++s) {
        m_Plate[s].Init(8);
        m_Plate[s].SetPlayer(Game_MemberNoToPos(seats[s]), 0, 0);
        m_Plate[s].SetPriority(int32_t(m_fPriority - 20.0f));
    }
}

// Applies a page state and everything that depends on the tab order: frame clip, priorities, icons
// and the opponent's seat flag. It also renews the no-data flags that ShowNumbers reads. g_order
// must already hold the new order.
void CV2LeagueDetailPage::SetState(int32_t state)
{
    const CPlayerData* own = Player(0);
    const CPlayerData* rival = Player(1);
    m_iNoDataOwn = own == nullptr || own->m_iSummaryValid == 0 ? 1 : 0;
    m_iNoDataRival = rival == nullptr || rival->m_iSummaryValid == 0 ? 1 : 0;
    // The play-off page counts as front whatever the order says.
    m_iFront = m_iTab == g_order[0] || m_iListType == LEAGUEDETAIL_PLAYOFF ? 1 : 0;
    m_iState = state;
    const bool loops = state == LEAGUEPAGE_FRONT || state == LEAGUEPAGE_BACK || state == LEAGUEPAGE_STAYING;
    // The front page's frame gets the base less 4, the second's the base less 2, and the last
    // keeps the base. A base of 1000 gives 996, 998 and 1000.
    const float priority = m_iFront ? m_fPriority - 4.0f : m_iTab == g_order[1] ? m_fPriority - 2.0f : m_fPriority;
    // The state's value doubles as the clip number, except that a staying page uses clip 3. Coming
    // and going do not loop, because Update waits for their end.
    m_Frame.SetAnim(state == LEAGUEPAGE_STAYING ? 3 : state, loops ? 1 : 0, int32_t(priority), 0.0f, 1);
    const float rankFrame = m_iListType == LEAGUEDETAIL_PLAYOFF ? 3.0f : float(std::min(m_iTab, 2));
    m_RankIcon.SetAnim(m_iFront ? 2 : 3, 1, int32_t(m_fPriority - 110.0f), rankFrame, 1);
    m_RankIcon.m_Sprite.AttachTo(&m_Frame.m_Sprite, kRankElement[m_iTab]);
    const int32_t type = g_tabs[m_iTab].quizType;
    // An unknown type (-1) would be a negative frame, so it shows frame 0.
    m_TypeIcon.SetAnim(m_iFront ? 4 : 5, 1, int32_t(m_fPriority - 100.0f), float(std::max(type, 0)), 1);
    m_TypeIcon.m_Sprite.AttachTo(&m_Frame.m_Sprite, kTypeElement[m_iTab]);
    ChrMgr_SetSeatFlag(kRivalChrSeat[m_iTab], m_iFront ? 0 : 1);
}

// Builds the result or the statistics side of the page, then the streaks and the scene. SetState
// must have run first, as the numbers need its no-data flags.
void CV2LeagueDetailPage::BuildLayout()
{
    const LeagueDetailTab& t = g_tabs[m_iTab];
    // The list type serves as the number of rounds played: with type 2, tabs 0 and 1 are results
    // and tab 2 is the next round. A played tab that was given no score falls back to the
    // statistics page.
    const bool played = m_iListType <= 3 && m_iTab < m_iListType && t.hasScore;
    const bool next = m_iListType <= 2 && m_iTab == m_iListType;
    m_iResult = played ? 1 : 0;
    if (played || next) {
        m_RoundMark.SetAnim(played ? 0 : 1, 1, int32_t(m_fPriority - 20.0f), 0.0f, 1);
        m_RoundMark.m_Sprite.AttachTo(&m_Frame.m_Sprite, kRoundElement[m_iTab]);
    } else {
        m_RoundMark.Hide();
    }
    if (played) {
        const int32_t own = t.score[0], rival = t.score[1];
        // The mark is seen from the own side: clip 4 for a higher score, 6 for equal ones, 5 for a
        // lower one.
        m_ResultMark.SetAnim(own > rival ? 4 : own == rival ? 6 : 5, 0, int32_t(m_fPriority - 60.0f), 0.0f, 1);
        const int32_t scores[2] = {own, rival};
        for (int32_t s = 0; s < 2; ++s) {
            LeagueScorePart parts[5];
            LeagueDetail_ScoreParts(scores[s], parts);
            for (int32_t i = 0; i < 5; ++i) {
                m_Score[s][i].SetAnim(kScoreClip, 1, int32_t(m_fPriority - 70.0f), parts[i].frame, 1);
                if (parts[i].shown) {
                    m_Score[s][i].Show();
                } else {
                    m_Score[s][i].Hide();
                }
            }
        }
    } else {
        // The clip has to be set before the anchors are read below, since the element places come
        // from the panel's current pose. Quiz type 1 has a panel clip of its own.
        m_StatPanel.SetAnim(t.quizType == 1 ? 2 : 3, 1, int32_t(m_fPriority - 50.0f), 0.0f, 1);
        m_StatPanel.Pause();
        m_iBuilt = 1;
        ShowNumbers();
        RefreshStats();
        for (int32_t a = 0; a < 15; ++a) {
            // The places are kept once here; DrawStats works from the copies and does not ask the
            // panel again.
            FrameElement(m_StatPanel, kFirstAnchor + a, &m_fAnchor[a][0], &m_fAnchor[a][1]);
        }
    }
    m_iBuilt = 1;
    for (int32_t s = 0; s < 2; ++s) {
        m_StreakPanel[s].SetAnim(s, 1, int32_t(m_fPriority - 60.0f), 0.0f, 1);
    }
    RefreshStreaks();
    BuildScene();
}

// Loads the scene and makes one track per side, posed by the result. It does nothing when a model
// exists, and a failed load leaves the page without tracks. m_iResult must be set before this
// runs.
void CV2LeagueDetailPage::BuildScene()
{
    if (m_pModel != nullptr) {
        return;
    }
    m_pModel = ModelObj_FromBank(kScene, kSceneResource, nullptr);
    const LeagueDetailTab& t = g_tabs[m_iTab];
    for (int32_t i = 0; i < 2 && m_pModel != nullptr; ++i) {
        const CPlayerData* p = Player(i);
        // The opponent's track binds the rival slot to the opponent's seat, with its character.
        if (i == 1) {
            // The alias must stand while NewTrack runs, so that the track binds to the opponent's
            // seat. It goes back to 0 before anything can leave this pass of the loop.
            ChrMgr_SetSeatAlias(m_iRivalSeat);
            if (p != nullptr) {
                ChrMgr_SetCustomData(m_iRivalSeat, &p->m_ICCardData.m_ICChrData);
            }
        }
        m_pTrack[i] = ModelObj_NewTrack(m_pModel, m_iListType == LEAGUEDETAIL_PLAYOFF ? 1 : 0);
        ChrMgr_SetSeatAlias(0);
        if (m_pTrack[i] == nullptr) {
            continue;
        }
        // The first byte of the character data decides, with 0 taken as male; a side without
        // player data is treated as male too.
        const bool male = p == nullptr || reinterpret_cast<const uint8_t*>(&p->m_ICCardData.m_ICChrData)[0] == 0;
        m_pTrack[i]->ClearLayerFlag(i + 5);
        // Own side: layer 1 or 2 along with 5. Opponent: layer 3 or 4 along with 6. A male
        // opponent, for example, has the flags of layers 6 and 3 cleared.
        m_pTrack[i]->ClearLayerFlag(male ? 2 * i + 1 : 2 * i + 2);
        const int32_t pose = LeagueDetail_Pose(m_iResult, t.score[0], t.score[1], i);
        for (int32_t layer = 1; layer <= 6; ++layer) {
            m_pTrack[i]->SetElementValue(layer, 1, pose);
        }
    }
}

// Reads both sides' statistics into m_fStats, entries 0-2 for the own side and 3-5 for the
// opponent, and puts each row's mark beside the side it favours. ShowNumbers formats these stored
// values and does not read them again.
void CV2LeagueDetailPage::RefreshStats()
{
    const int32_t type = g_tabs[m_iTab].quizType;
    LeagueDetail_ReadStats(Player(0), Player(1), type, m_iTab, m_iOwnSeat, m_iRivalSeat, m_fStats);
    for (int32_t r = 0; r < 3; ++r) {
        const int32_t clip = LeagueDetail_StatMark(type, r, m_fStats[r], m_fStats[3 + r]);
        m_iMarkClip[r] = clip;
        // Clip 0 means no mark in this row. DrawStats tests the stored clip as well, so the mark's
        // old place is not used.
        if (clip == 0) {
            m_Marks[r].Hide();
            continue;
        }
        const int32_t side = clip == LEAGUE_MARK_OWN ? 0 : 1;
        FrameElement(m_StatPanel, kMarkElement[r][side], &m_fMarkPos[r][0], &m_fMarkPos[r][1]);
        m_Marks[r].SetAnim(clip, 1, int32_t(m_fPriority - 80.0f), 0.0f, 1);
        m_Marks[r].Show();
    }
}

// Called every frame, but poses the digits only when a streak has changed. Streaks stop at 999,
// and a missing player counts as 0.
void CV2LeagueDetailPage::RefreshStreaks()
{
    for (int32_t s = 0; s < 2; ++s) {
        const CPlayerData* p = Player(s);
        const int32_t streak = p != nullptr ? std::min<int32_t>(p->m_ICCardData.m_PlayData.ChampContiNum, 999) : 0;
        if (streak == m_iStreak[s]) {
            continue;
        }
        m_iStreak[s] = streak;
        const int32_t digits[3] = {streak / 100, streak / 10 % 10, streak % 10};
        for (int32_t d = 0; d < 3; ++d) {
            // Clips 6-15 are the digits 0-9, attached to elements 10-12 of the streak panel.
            // Leading zeros are shown: 47 gives clips 6, 10 and 13.
            m_StreakDigit[s][d].SetAnim(6 + digits[d], 1, int32_t(m_fPriority - 60.0f), 0.0f, 1);
            m_StreakDigit[s][d].m_Sprite.AttachTo(&m_StreakPanel[s].m_Sprite, 10 + d);
        }
    }
}

// Poses all number widgets of the statistics page. Wins, losses and rates are read afresh from the
// player data, while the three statistic rows use the values RefreshStats stored.
void CV2LeagueDetailPage::ShowNumbers()
{
    const int32_t priority = int32_t(m_fPriority - 200.0f);
    const CPlayerData* sides[2] = {Player(0), Player(1)};
    const int32_t noData[2] = {m_iNoDataOwn, m_iNoDataRival};
    const LeagueStatRow* rows = LeagueDetail_StatRows(g_tabs[m_iTab].quizType);
    for (int32_t s = 0; s < 2; ++s) {
        const int32_t wins = sides[s] != nullptr ? sides[s]->SumHumanWins() : 0;
        const int32_t losses = sides[s] != nullptr ? sides[s]->SumHumanLosses() : 0;
        LeaguePose poses[11];
        // The inner call fills poses and returns how many it wrote. It finishes before Poses
        // starts, so the one buffer can serve every number in turn.
        Poses(m_Counts[s], poses, LeagueDetail_CountPoses(wins, losses, poses), priority);
        Poses(m_WinRates[s], poses, LeagueDetail_RatePoses(LeagueDetail_HumanWinRate(wins, losses), poses), priority);
        const int32_t final = sides[s] != nullptr ? sides[s]->m_ICCardData.m_PlayData.GetRecentRate(100) : 0;
        Poses(m_FinalRates[s], poses, LeagueDetail_RatePoses(final, poses), priority);
        for (int32_t r = 0; r < 3; ++r) {
            // Same layout as m_fStats: the opponent's second row is 3 * 1 + 1 = 4.
            CPartAnimWidget& w = m_StatNums[3 * s + r];
            if (rows[r].label == nullptr) {
                w.Hide();
                continue;
            }
            w.Show();
            Poses(w, poses, LeagueDetail_StatPoses(int32_t(m_fStats[3 * s + r]), noData[s], rows[r].unitClip, poses),
                  priority);
        }
    }
}

void CV2LeagueDetailPage::SetQuizType(int32_t quizType)
{
    // Stored first, because RefreshStats below reads the type from the table. The number widgets
    // follow at the next Update, through ShowNumbers.
    g_tabs[m_iTab].quizType = quizType >= 0 && quizType <= 40 ? quizType : -1;
    m_TypeIcon.SetAnim(m_iFront ? 4 : 5, 1, int32_t(m_fPriority - 100.0f), float(std::max(quizType, 0)), 1);
    m_StatPanel.SetAnim(quizType == 1 ? 2 : 3, 1, int32_t(m_fPriority - 50.0f), 0.0f, 1);
    RefreshStats();
}

void CV2LeagueDetailPage::Update()
{
    RefreshStreaks();
    if (IsStatsPage()) {
        ShowNumbers();
    }
    m_Frame.Update(1.0f);
    // Runs before the early return for pages behind, since a page on its way out is no longer the
    // front one and still has to settle into its back state.
    if ((m_iState == LEAGUEPAGE_COMING || m_iState == LEAGUEPAGE_GOING) && m_Frame.IsEnd()) {
        SetState(m_iState == LEAGUEPAGE_COMING ? LEAGUEPAGE_FRONT : LEAGUEPAGE_BACK);
    }
    for (CPartAnimWidget* w : {&m_RankIcon, &m_TypeIcon, &m_RoundMark}) {
        w->Update(1.0f);
    }
    // Pages behind stop here: their streaks, scores, statistics, name plates and character tracks
    // do not advance until they come to the front.
    if (!m_iFront) {
        return;
    }
    for (int32_t s = 0; s < 2; ++s) {
        m_StreakPanel[s].Update(1.0f);
        for (CPartAnimWidget& d : m_StreakDigit[s]) {
            d.Update(1.0f);
        }
    }
    if (m_iResult) {
        m_ResultMark.Update(1.0f);
        for (auto& side : m_Score) {
            for (CPartAnimWidget& w : side) {
                w.Update(1.0f);
            }
        }
    } else {
        m_StatPanel.Update(1.0f);
        for (CPartAnimWidget& w : m_Marks) {
            w.Update(1.0f);
        }
    }
    m_Plate[0].Update();
    m_Plate[1].Update();
    const int32_t layer = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kCharacterLayer);
    const float dt = FrameTimer_GetFrameDelta();
    for (int32_t i = 0; i < 2; ++i) {
        if (m_pTrack[i] != nullptr) {
            // Each track is updated under the alias it was created with: the opponent's seat for
            // track 1, and 0 for the own side. The reset after the loop keeps the alias from
            // reaching other character code.
            ChrMgr_SetSeatAlias(i == 1 ? m_iRivalSeat : 0);
            m_pTrack[i]->Update(dt);
        }
    }
    ChrMgr_SetSeatAlias(0);
    DrawLayer_Select(layer);
}

// Draws the result mark and both scores. The offset is worked out again from the table's scores,
// the same ones BuildLayout posed the parts with.
void CV2LeagueDetailPage::DrawScores()
{
    const float x0[2] = {kOwnScoreX, kRivalScoreX};
    const int32_t scores[2] = {g_tabs[m_iTab].score[0], g_tabs[m_iTab].score[1]};
    m_ResultMark.Draw(nullptr);
    for (int32_t s = 0; s < 2; ++s) {
        LeagueScorePart parts[5];
        const float o = LeagueDetail_ScoreParts(scores[s], parts);
        for (int32_t i = 0; i < 5; ++i) {
            // Hidden parts still take up their 44 units, which the offset from
            // LeagueDetail_ScoreParts allows for.
            DrawAt(m_Score[s][i], x0[s] + o + kScoreStep * float(i), kScoreY);
        }
    }
}

// Draws the statistics page from the stored anchors. The panel is drawn without dy; the numbers,
// marks and labels over it are raised by dy.
void CV2LeagueDetailPage::DrawStats(float dy)
{
    m_StatPanel.Draw(nullptr);
    const auto at = [&](CPartAnimWidget& w, int32_t element) {
        DrawAt(w, m_fAnchor[Anchor(element)][0], m_fAnchor[Anchor(element)][1] - dy);
    };
    for (int32_t s = 0; s < 2; ++s) {
        at(m_Counts[s], 11 + s);
        // Counts and win rates share an anchor; the final rates stand at elements 14 and 15.
        at(m_WinRates[s], 11 + s);
        at(m_FinalRates[s], 14 + s);
        for (int32_t r = 0; r < 3; ++r) {
            at(m_StatNums[3 * s + r], kMarkElement[r][s]);
        }
    }
    for (int32_t r = 0; r < 3; ++r) {
        if (m_iMarkClip[r] != 0) {
            DrawAt(m_Marks[r], m_fMarkPos[r][0], m_fMarkPos[r][1] - dy);
        }
    }
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetColor(255, 255, 255, 255);
    FontPrint_SetSize(kLabelSize, kLabelSize);
    FontPrint_SetPriority(int32_t(m_fPriority - 80.0f));
    const auto label = [&](int32_t element, float dx, const char* text) {
        const float* a = m_fAnchor[Anchor(element)];
        // The text goes in as an argument of "%s", so a percent sign in a label is printed and not
        // read as a format.
        FontPrint_PrintfF(a[0] + dx, a[1] - dy + 2.0f, "%s", text);
    };
    const LeagueStatRow* rows = LeagueDetail_StatRows(g_tabs[m_iTab].quizType);
    for (int32_t r = 0; r < 3; ++r) {
        if (rows[r].label != nullptr) {
            // The row labels stand at elements 19, 22 and 25, each right after its row's two
            // number elements.
            FontPrint_PrintfF(m_fAnchor[Anchor(19 + 3 * r)][0], m_fAnchor[Anchor(19 + 3 * r)][1] - dy, "%s",
                              rows[r].label);
        }
    }
    label(13, 0.0f, "　２人対戦勝率（対人）");
    label(16, -68.0f, "決勝進出率");
    label(16, 86.0f, "（最新100プレイ）");
}

void CV2LeagueDetailPage::Draw()
{
    const float dy = m_iTab == 3 ? kPlayoffLift : 0.0f;
    m_Frame.Draw(nullptr);
    m_RankIcon.Draw(nullptr);
    m_TypeIcon.Draw(nullptr);
    m_RoundMark.Draw(nullptr);
    // The streaks and the page's contents are drawn for the front page only; frame, icons, name
    // plates and characters are drawn for pages behind as well.
    if (m_iFront) {
        for (int32_t s = 0; s < 2; ++s) {
            m_StreakPanel[s].Draw(nullptr);
            for (CPartAnimWidget& d : m_StreakDigit[s]) {
                d.Draw(nullptr);
            }
        }
        if (m_iResult) {
            DrawScores();
        } else {
            DrawStats(dy);
        }
    }
    const int32_t elements[2] = {kOwnPlateElement[m_iTab], kRivalPlateElement[m_iTab]};
    for (int32_t s = 0; s < 2; ++s) {
        float xy[2] = {0.0f, 0.0f};
        // A plate is drawn only if the frame has its element at this moment. An element at (0, 0)
        // puts the plate at (512, 384), or at (512, 181) on the play-off page.
        if (FrameElement(m_Frame, elements[s], &xy[0], &xy[1])) {
            xy[0] += 512.0f;
            xy[1] += 384.0f - dy;
            m_Plate[s].Draw(xy);
        }
    }
    const int32_t layer = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kCharacterLayer);
    for (CAnimTrack* t : m_pTrack) {
        if (t != nullptr) {
            HyDrawModel(t);
            // Stepped after drawing and for pages behind too, although Update leaves their tracks
            // alone.
            t->Step();
        }
    }
    DrawLayer_Select(layer);
}

// ---- [SECTION] list

CV2LeagueDetailList::CV2LeagueDetailList(int32_t listType, float priorityBase, int32_t layer, int32_t ownSeat)
    : m_iListType(listType), m_fPriority(priorityBase), m_iLayer(layer)
{
    struct Start {
        int32_t order[3];
        int32_t states[3];
    };
    // Tab order and the states of pages 0-2 for each opening. The last row is the play-off, where
    // tab 3 leads the order and page 1 is the one that starts in front.
    static constexpr Start kStarts[4] = {
        {{0, 1, 2}, {LEAGUEPAGE_FRONT, LEAGUEPAGE_BACK, LEAGUEPAGE_BACK}},
        {{1, 0, 2}, {LEAGUEPAGE_BACK, LEAGUEPAGE_FRONT, LEAGUEPAGE_BACK}},
        {{2, 1, 0}, {LEAGUEPAGE_BACK, LEAGUEPAGE_BACK, LEAGUEPAGE_FRONT}},
        {{3, 0, 2}, {LEAGUEPAGE_BACK, LEAGUEPAGE_FRONT, LEAGUEPAGE_BACK}},
    };
    // Types 0-2 open on the tab of the same number. Type 3, with all rounds played, opens on the
    // last tab like type 2, and a negative type opens on tab 0.
    const int32_t row = listType == LEAGUEDETAIL_PLAYOFF  ? 3
                        : std::clamp(listType, 0, 3) == 3 ? 2
                                                          : std::clamp(listType, 0, 3);
    // Must come before the pages are set up, since SetState reads the order to find the front
    // page.
    std::copy(std::begin(kStarts[row].order), std::end(kStarts[row].order), g_order);
    if (CPlayerData* own = ownSeat >= 0 && ownSeat < 4 ? g_players[ownSeat] : nullptr) {
        // The own character always goes into slot 0, whatever the player's seat, which matches the
        // alias 0 used for the own track.
        ChrMgr_SetCustomData(0, &own->m_ICCardData.m_ICChrData);
        ChrMgr_SetCharacter(0);
    }
    for (int32_t p = 0; p < 3; ++p) {
        if (listType == LEAGUEDETAIL_PLAYOFF && p != 1) {
            continue; // only page 1 shows: the play-off page
        }
        const int32_t tab = listType == LEAGUEDETAIL_PLAYOFF ? 3 : p;
        m_Page[p].Init(tab, listType, priorityBase, ownSeat);
        // State before layout: BuildLayout shows numbers that depend on the no-data flags SetState
        // works out.
        m_Page[p].SetState(kStarts[row].states[p]);
        m_Page[p].BuildLayout();
    }
}

CV2LeagueDetailList::~CV2LeagueDetailList()
{
    // The body of a destructor runs before the members are destroyed, so both motions are let go
    // while the pages' tracks still exist.
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
}

// Brings a tab to the front and returns 1. Returns 0 without sound or change on the play-off list,
// for a tab outside 0-2 and for the tab already in front.
int32_t CV2LeagueDetailList::SelectTab(int32_t tab)
{
    if (m_iListType == LEAGUEDETAIL_PLAYOFF || tab < 0 || tab > 2 || tab == g_order[0]) {
        return 0;
    }
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/20_Kettei.adx", 2, 22, 512.0f, 0);
    const int32_t oldFront = g_order[0], oldSecond = g_order[1];
    // The old front moves to second place, and the old second moves back only if the last tab was
    // chosen. From 0, 1, 2, choosing 2 gives 2, 0, 1, while choosing 1 gives 1, 0, 2.
    if (tab == g_order[1]) {
        g_order[1] = oldFront;
    } else if (tab == g_order[2]) {
        g_order[2] = oldSecond;
        g_order[1] = oldFront;
    }
    g_order[0] = tab;
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
    // The chosen page comes, the old front goes and the third stays. Choosing 2 while 0 is in
    // front gives going, staying, coming for pages 0 to 2.
    const int32_t states[3] = {
        tab == 0        ? LEAGUEPAGE_COMING
        : oldFront != 0 ? LEAGUEPAGE_STAYING
                        : LEAGUEPAGE_GOING,
        tab == 1        ? LEAGUEPAGE_COMING
        : oldFront == 1 ? LEAGUEPAGE_GOING
                        : LEAGUEPAGE_STAYING,
        tab == 2                         ? LEAGUEPAGE_COMING
        : oldFront == 0 || oldFront == 1 ? LEAGUEPAGE_STAYING
                                         : LEAGUEPAGE_GOING,
    };
    for (int32_t p = 0; p < 3; ++p) {
        // All three are set again, the staying one too, because its place in the order and so its
        // priority may have changed.
        m_Page[p].SetState(states[p]);
    }
    return 1;
}

void CV2LeagueDetailList::SetPlayoffQuizType(int32_t quizType)
{
    // The play-off uses page 1 alone; on other lists the call does nothing.
    if (m_iListType == LEAGUEDETAIL_PLAYOFF) {
        m_Page[1].SetQuizType(quizType);
    }
}

void CV2LeagueDetailList::Update()
{
    for (int32_t p = 0; p < 3; ++p) {
        if (m_iListType != LEAGUEDETAIL_PLAYOFF || p == 1) {
            m_Page[p].Update();
        }
    }
}

void CV2LeagueDetailList::Draw()
{
    // Each page switches to the character layer and back to the layer it found, so this one
    // selection holds for all pages. It is still selected on return.
    DrawLayer_Select(m_iLayer);
    for (int32_t p = 0; p < 3; ++p) {
        if (m_iListType != LEAGUEDETAIL_PLAYOFF || p == 1) {
            m_Page[p].Draw();
        }
    }
}
