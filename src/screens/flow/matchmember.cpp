// matchmember.cpp -- the matched-members screen: the player's values read at construction, the
// parts built once the four banks are in, the count-up, the windows and parts the states show, the
// sound cues and the draw; the state table and its steps are in matchmember_states.cpp
#include "screens/flow/matchmember.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/ingame/guide.h"
#include "displays/plates/oldnameplate.h"
#include "displays/quizscreen/screenhelpers.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/licence.h"
#include "player/playerdata.h"
#include "render/modules/modelobj.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/flowsprites.h"
#include "screens/flow/internal/matchmember_parts.h"
#include "screens/flow/mobilemission.h"
#include "screens/flow/skipbar.h"
#include "screens/items/nameplatetask.h"

using namespace matchmember;

namespace {

// The constructor requests these four, Update waits until each is loaded and the destructor hands
// each back, so a bank added to the list is covered by all three. Parts may be set up from them
// only after that wait.
constexpr const char* kBanks[4] = {"matchmember", "protest", "nameplate_a", "mobile_mission"};
constexpr char kMain[] = "matchmember", kMainSheet[] = "Wz_MatchComp";
constexpr char kExam[] = "protest", kExamSheet[] = "Wz_ProAnswerTest";
constexpr char kMission[] = "mobile_mission", kMissionSheet[] = "Wz_Mobile_Mission_M";
constexpr int32_t kLayer = 61, kModelLayer = 49;
constexpr int32_t kMusic = 59;

// Where each place's digits hang on the points base, and their pitch.
constexpr int32_t kDigitElement[4] = {18, 15, 12, 9};
// Draw shifts digit j left by j times the pitch, so digit 0 is the units and sits on the element
// itself. Places 0 and 1 use the small figures, 2 and 3 the large ones, which is why the pitch
// changes there.
constexpr float kDigitPitch[4] = {17.0f, 17.0f, 22.0f, 22.0f};
// The got numbers' and the exam marker's elements of the exam window, by exam round.
constexpr int32_t kExamElement[5] = {20, 22, 24, 26, 28};

void SetUp(CSprite* s, const char* bank, const char* sheet, const char* anim, int32_t clip, int32_t priority)
{
    FlowSprite_SetUp(s, bank, sheet, anim, clip, priority);
}

// The class part's animation and the clip that follows the league clip, by the highest league.
const char* ClassAnim(int32_t maxLeague)
{
    return maxLeague <= 2   ? "MatchComp_Class3"
           : maxLeague == 3 ? "MatchComp_Class4"
           : maxLeague == 4 ? "MatchComp_Class5"
                            : "MatchComp_Class6";
}
// The three clip choices go with the animation ClassAnim picks and must change together with it.
// For a highest league of 4 that is MatchComp_Class5, set up on clip 5, followed by clip 6 and
// closed by clip 5. For 2 or less they are 4, 4 and 3.
int32_t ClassClip(int32_t maxLeague) { return maxLeague <= 2 ? 4 : maxLeague + 1; }
int32_t ClassFollowClip(int32_t maxLeague) { return maxLeague >= 3 && maxLeague <= 5 ? maxLeague + 2 : 4; }
int32_t ClassCloseClip(int32_t maxLeague) { return maxLeague >= 3 && maxLeague <= 5 ? maxLeague + 1 : 3; }
// The points base's clip by the class band (the second set with presentation kind 3).
int32_t BandClip(int32_t cls, int32_t kind) { return (cls < 10 ? 2 : cls < 20 ? 3 : 4) + (kind == 3 ? 3 : 0); }

// Returns false and leaves x and y untouched when the sprite has no values for the element, so
// callers skip the part.
bool Place(const CSprite& s, int32_t element, float* x, float* y)
{
    const SpriteElementValues* v = s.GetElementValues(element);
    if (v == nullptr) {
        return false;
    }
    *x = v->x;
    *y = v->y;
    return true;
}

} // namespace

// Gives the frame for decimal position j, counted from the units. A negative value gets the sign,
// frame 11, one position past its highest figure: for -45 the log10 of 450 rounds down to 2, so j
// = 0, 1, 2 give 5, 4 and 11. Positions beyond the number give 0 and are left out by DigitDrawn.
int32_t CMatchMember::DigitFrame(int32_t value, int32_t j)
{
    // Widened before taking the absolute value, because the lowest 32-bit integer has no positive
    // counterpart in 32 bits.
    const int64_t a = std::llabs(int64_t(value));
    if (value < 0 && j == int32_t(std::floor(std::log10(double(a) * 10.0)))) {
        return 11;
    }
    int64_t p = 1;
    for (int32_t k = 0; k < j; ++k) {
        p *= 10;
    }
    return int32_t((a / p) % 10);
}

// Suppresses leading zeros while keeping the units, so 0 still shows one figure. A negative value
// gets one position more, for the sign DigitFrame puts there: with -45, j = 2 passes since 450 >=
// 100, and j = 3 fails since 450 < 1000. The two functions must agree on that position.
bool CMatchMember::DigitDrawn(int32_t value, int32_t j)
{
    int64_t p = 1;
    for (int32_t k = 0; k < j; ++k) {
        p *= 10;
    }
    const int64_t a = std::llabs(int64_t(value));
    return j == 0 || (value < 0 ? a * 10 >= p : p <= a);
}

// Only starts the bank loads; nothing here may depend on their data. The player values and the
// text textures are prepared at once, while the sprites and models wait for Build. Guide errors
// stay disabled until the destructor enables them again.
CMatchMember::CMatchMember(PnTask* parent) : CScreenTask(parent)
{
    for (const char* bank : kBanks) {
        DataBankMgr_ReqLoad(bank, 0, 0);
    }
    GuideMgr_SetErrorEnable(0);
    ReadPlayer();
    SkipBar_Reset();
    TouchArea_Init(&m_Touch);
    TouchArea_SetGroup(&m_Touch, "matching/matchmember");
}

CMatchMember::~CMatchMember()
{
    for (int32_t seat = 0; seat < 2; ++seat) {
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
    // The models were made from the matchmember bank, so they and the plates are deleted before
    // the banks are handed back.
    ModelObj_Delete(m_pMapModel);
    ModelObj_Delete(m_pTrophyModel);
    for (CNamePlate*& p : m_pPlates) {
        delete p;
        p = nullptr;
    }
    for (const char* bank : kBanks) {
        DataBankMgr_ReqFree(bank, 0);
    }
    // These are made during construction, not in Build, so they exist even if the screen is
    // deleted before its banks arrive. Each texture is released before its object is deleted.
    for (CTextTexture** t : {&m_pHeaderText, &m_pValueText}) {
        if (*t != nullptr) {
            TextTexture_Release(*t);
            delete *t;
            *t = nullptr;
        }
    }
    TouchArea_Destroy(&m_Touch);
    GuideMgr_SetErrorEnable(1);
}

// Without local player data the class, league, licence and points members keep the values they
// had; the music change, the text textures and the league cap still happen.
void CMatchMember::ReadPlayer()
{
    SoundMgr_StopBgm();
    SoundMgr_PlayBgm(kMusic);
    const CPlayerData* own = Game_GetLocalPlayerData();
    if (own != nullptr) {
        const PlayerStatus& s = own->m_ICCardData.m_PlayerStatus;
        m_iClass = s.RankV3;
        m_league = s.League;
        m_iLicence = s.Licence;
        int32_t* e = m_iExp;
        // Below kGrandClass the points depend on the league row alone; from there on the class and
        // the CPU count enter the lookup as well. The clamp keeps the row within 0 to 16 in both
        // cases.
        if (m_iClass < kGrandClass) {
            GameParam_GetPRExpValues(g_pGameParam, std::clamp(m_league, 0, 16), &e[0], &e[1], &e[2], &e[3]);
        } else {
            GameParam_GetPRExpByRank(g_pGameParam, m_iClass, std::clamp(m_league, 0, 16), &e[0], &e[1], &e[2], &e[3],
                                     Game_GetCpuNum());
        }
        // The expected totals: the league row's place values (one row on for a league master) and
        // the base value.
        m_iPlayerBase = own->m_iExpBase;
        int32_t expected[4] = {};
        // The clamp comes after the master's extra row, so a master in league 16 stays on row 16.
        const int32_t row = std::clamp(m_league + (s.LeagueMaster != 0 ? 1 : 0), 0, 16);
        GameParam_GetPRExpValues(g_pGameParam, row, &expected[0], &expected[1], &expected[2], &expected[3]);
        for (int32_t i = 0; i < kPlaces; ++i) {
            expected[i] += m_iPlayerBase;
            m_iExpBase[i] = m_iExp[i];
            // m_iExpAdd is what is still to be counted and runs to zero, while m_iExpAddTotal
            // stays fixed. CountUpStep takes its step size from the total and gets the end value
            // from m_iExpBase plus the total, so neither of those may change during the count.
            m_iExpAdd[i] = m_iExpAddTotal[i] = expected[i] - m_iExp[i];
        }
    }
    m_iKind = m_iLeagueInfo = m_bCountUp = 0;
    for (int32_t i = 0; i < 5; ++i) {
        m_iWinHistory[i] = 0;
        if (m_iLicence > 1) {
            DebugLog("m_iWinHistory[%d]:%d", i, m_iWinHistory[i]);
        }
    }
    m_iWinHistorySum = 0;
    for (int32_t i = 0; i < m_iLicence - 1 && i < 5; ++i) {
        m_iWinHistorySum += m_iWinHistory[i];
    }
    BuildTexts();
    // Held to 0 to 5, the range the class part's animation and clip choices are written for.
    m_iMaxLeague = std::clamp(GameParam_GetLeagueRangeHigh(), 0, 5);
    if (m_league > m_iMaxLeague) {
        DebugLog("*-----------------------------------------*");
        DebugLog("| ERROR                                   |");
        DebugLog("| m_league > m_iMaxLeague                 |");
        DebugLog("*-----------------------------------------*");
        // Lowered because ShowClass uses the league directly as a clip number of the class part.
        // The points above were already looked up with the uncapped league.
        m_league = m_iMaxLeague;
    }
}

// Both textures are always created, but text is set only for mission kinds 1 to 9; for other kinds
// they stay without text. The mission values must therefore be in m_iMission before this runs.
void CMatchMember::BuildTexts()
{
    m_pHeaderText = new CTextTexture;
    m_pValueText = new CTextTexture;
    TextTexture_Init(m_pHeaderText, 832, 26);
    TextTexture_Init(m_pValueText, 1792, 56);
    const int32_t kind = m_iMission[2], target = m_iMission[3];
    MobileMission_GetValueColour(kind, target, m_fValueColour);
    if (kind >= 1 && kind <= 9) {
        TextTexture_SetText(m_pHeaderText, 1, MobileMission_GetHeaderText(kind), 26.0f);
        TextTexture_SetText(m_pValueText, 1, MobileMission_GetValueText(kind, target), 56.0f);
    }
}

// Runs once, from Update, after the four banks are in. A parent such as m_ExpBase is set up before
// the parts that hang on it, and the built flag goes up last, since it opens the updating and
// drawing of everything made here.
void CMatchMember::Build()
{
    SetUp(&m_PlatePos, kMain, kMainSheet, "MatchComp_NamePlate_Pos", 0, 5000);
    SetUp(&m_Class, kMain, kMainSheet, ClassAnim(m_iMaxLeague), ClassClip(m_iMaxLeague), 5000);
    SetUp(&m_ExpBase, kMain, kMainSheet, "MatchComp_ExpBase", BandClip(m_iClass, m_iKind), 5000);
    SetUp(&m_ClassDigit, kMain, kMainSheet, "MatchComp_ExpBase_Answer", 0, 5000 - 2);
    // Each class band has its own value clip. Classes 0 to 9 run backwards, so class 0 takes frame
    // 9 and class 9 frame 0; classes 10 to 19 run forwards, so class 14 takes frame 4; from 20 on
    // there is a single picture.
    if (m_iClass < 10) {
        FlowSprite_EvaluateAt(&m_ClassDigit, 2, float(9 - m_iClass));
    } else if (m_iClass < 20) {
        FlowSprite_EvaluateAt(&m_ClassDigit, 3, float(m_iClass % 10));
    } else {
        FlowSprite_EvaluateAt(&m_ClassDigit, 4, 0.0f);
    }
    // Back to the opening clip after the value clip was used to pick the picture.
    m_ClassDigit.SetClip(0);
    m_ClassDigit.AttachTo(&m_ExpBase, 5);
    for (int32_t i = 0; i < kPlaces; ++i) {
        for (int32_t j = 0; j < kDigits; ++j) {
            CSprite& d = m_ExpDigits[i][j];
            // The priority grows by 2 with each position, so the units have 3990 and the tens
            // 3992.
            SetUp(&d, kMain, kMainSheet, i < 2 ? "MatchComp_ExpBsse_NumberS" : "MatchComp_ExpBsse_NumberL", 0,
                  3990 + 2 * j);
            d.AttachTo(&m_ExpBase, kDigitElement[i]);
        }
    }
    EvaluateDigits();
    SetUp(&m_LeagueInfo, kMain, kMainSheet, "MatchComp_LeagueInfo", 2, 4988);
    for (CSprite* s : {&m_LeagueDigits[0], &m_LeagueDigits[1], &m_LeagueDigits[2], &m_LeagueUnit}) {
        SetUp(s, kMain, kMainSheet, "MatchComp_LeagueInfo_Number", 3, 4988 - 2);
        s->AttachTo(&m_LeagueInfo, 14);
    }
    SetUp(&m_Bg, kMain, kMainSheet, "MatchComp_BG", 2, 6000);
    SetUp(&m_Flash, kMain, kMainSheet, "MatchComp_LeagMaster_Flash", 0, 5000 - 2);
    SetUp(&m_ExamWindow, kExam, kExamSheet, "ProAnswerTest_Window", 2, 5000);
    SetUp(&m_ExamNow, kExam, kExamSheet, "ProAnswetTest_Now", 2, 5000 - 2);
    for (int32_t i = 0; i < 2; ++i) {
        SetUp(&m_ExamTarget[i], kExam, kExamSheet, "ProAnswerTest_TagetNumber", 2, 5000 - 2);
        m_ExamTarget[i].AttachTo(&m_ExamWindow, 30 + i);
    }
    for (int32_t i = 0; i < 5; ++i) {
        SetUp(&m_ExamGot[i], kExam, kExamSheet, "ProAnswerTest_GetNumber", 7, 5000 - 2);
        m_ExamGot[i].AttachTo(&m_ExamWindow, kExamElement[i]);
    }
    SetUp(&m_MissionTitle, kMission, kMissionSheet, "Wz_Mobile_Mission_Map_Title", 2, 4000);
    SetUp(&m_MissionInfo, kMission, kMissionSheet, "Wz_Mobile_Mission_Map_infomation", 2, 4000);
    SetUp(&m_MissionYes, kMission, kMissionSheet, "Wz_Mobile_Mission_Map_Button_Yes", 2, 4000 - 2);
    m_MissionYes.AttachTo(&m_MissionInfo, 47);
    for (int32_t i = 0; i < kPlaces; ++i) {
        SetUp(&m_MissionBack[i], kMission, kMissionSheet, "Mission_NamePlateA_BACK", 1, 3992);
        SetUp(&m_MissionFront[i], kMission, kMissionSheet, "Mission_NamePlateA_FRONT", 1, 3988);
    }
    m_pMapModel = ModelObj_FromBank("matchmember/VBD/camera_match_comp", "matchmember/VBR/camera_match_comp", kMain);
    m_pTrophyModel = ModelObj_FromBank("matchmember/VBD/camera_trophy", "matchmember/VBR/camera_trophy", kMain);
    m_bBuilt = 1;
}

// Puts the current points into the digit sprites, one frame of clip 2 for each figure. Build calls
// it for the first values and CountUpStep after each change.
void CMatchMember::EvaluateDigits()
{
    for (int32_t i = 0; i < kPlaces; ++i) {
        // Draw forms the same sum to decide which positions show. If the two differed, the sign or
        // the leading figures would be wrong.
        const int32_t v = m_iPlayerBase + m_iExp[i];
        if (v < 0) {
            DebugLog("temp:%d", v);
        }
        for (int32_t j = 0; j < kDigits; ++j) {
            CSprite& d = m_ExpDigits[i][j];
            // Picking the figure moves the sprite to clip 2, so its own clip and frame are kept
            // and put back. Otherwise each count step would break off the animation the digits are
            // playing.
            const int32_t clip = d.GetClip();
            const float frame = d.GetFrame();
            FlowSprite_EvaluateAt(&d, 2, float(DigitFrame(v, j)));
            d.SetClip(clip);
            d.SetFrame(frame);
        }
    }
}

// Moves every place one step towards its expected value. It returns true only on a call that finds
// nothing left in any place, so the end is reported after the call that made the last change, not
// by it.
bool CMatchMember::CountUpStep()
{
    bool finished = true;
    if (m_iClass >= kGrandClass) {
        ++m_iLimitFeverSkip;
        DebugLog("m_iLimitFeverSkip%d", m_iLimitFeverSkip);
        // In the grand classes only every tenth call counts, by one point a place. The calls
        // between return false, so waiting is not taken for the end, and even a count with nothing
        // to add takes ten calls to finish.
        if (m_iLimitFeverSkip % 10 != 0) {
            return false;
        }
        m_iLimitFeverSkip = 0;
        for (int32_t i = 0; i < kPlaces; ++i) {
            if (m_iExpAdd[i] > 0) {
                ++m_iExp[i];
                --m_iExpAdd[i];
                finished = false;
            } else if (m_iExpAdd[i] < 0) {
                --m_iExp[i];
                ++m_iExpAdd[i];
                finished = false;
            } else {
                m_iExp[i] = m_iExpBase[i] + m_iExpAddTotal[i];
            }
            DebugLog("%d,m_iExp%d,m_iExpAdd%d", i, m_iExp[i], m_iExpAdd[i]);
        }
    } else {
        for (int32_t i = 0; i < kPlaces; ++i) {
            // The step is a sixtieth of the total, at least 1 so that small totals still move. A
            // total of 303 gives step 5: sixty calls cover 300 and the next one the last 3. A
            // total of 119 gives step 1 and takes 119 calls.
            const int32_t step = std::max(std::abs(m_iExpAddTotal[i]) / 60, 1);
            int32_t& rest = m_iExpAdd[i];
            if (rest > 0) {
                // The last step is cut to what remains, so the count cannot overshoot and swing
                // back. The negative branch does the same with the signs turned.
                const int32_t d = rest > step ? step : rest;
                m_iExp[i] += d;
                rest -= d;
                finished = false;
            } else if (rest < 0) {
                const int32_t d = -rest > step ? step : -rest;
                m_iExp[i] -= d;
                rest += d;
                finished = false;
            } else {
                m_iExp[i] = m_iExpBase[i] + m_iExpAddTotal[i];
            }
            DebugLog("%d,m_iExp%d,m_iExpAdd%d", i, m_iExp[i], m_iExpAdd[i]);
        }
    }
    // The digit sprites are not set up before Build; until then only the numbers move.
    if (m_bBuilt != 0) {
        EvaluateDigits();
    }
    return finished;
}

// Does nothing until all banks are in, then spends one whole frame on Build. After that the order
// matters: the states run first, the sprites advance next, and the sound cues read the frames just
// reached.
void CMatchMember::Update()
{
    for (const char* bank : kBanks) {
        if (DataBankMgr_IsLoaded(bank) == 0) {
            return;
        }
    }
    if (m_bBuilt == 0) {
        Build();
        return;
    }
    RunRows(kPhases, [&] { CheckTouch(); });
    UpdateSprites(FrameTimer_GetFrameDelta());
    SoundCues();
}

// Works only while one of the two windows is up. A skip on the skip bar counts the same as
// touching Yes, and the bar is then closed.
void CMatchMember::CheckTouch()
{
    if (m_Phase.Phase() != MATCHMEMBER_EXPLAIN && m_Phase.Phase() != MATCHMEMBER_MISSION) {
        return;
    }
    bool yes = TouchArea_HitTest(&m_Touch) != 0 && TouchArea_IsHit(&m_Touch, "yes") != 0;
    if (!yes && SkipBar_CheckSkip() != 0) {
        SkipBar_Close(0);
        yes = true;
    }
    if (yes) {
        // Adding one relies on the state that follows each window standing directly after it in
        // the state list.
        ChangePhase(kPhases, m_Phase.Phase() + 1); // the window's leave presses Yes, as its time-out does
    }
}

void CMatchMember::PressYes()
{
    FlowSprite_PlayOnce(&m_MissionYes, 3);
    // Cleared after the press clip is started, so the button stays on show at the clip's end until
    // CloseWindow takes it away.
    m_MissionYes.SetAutoHide(0);
    FlowSound_PlaySe("se/20_Kettei.adx", 22);
}

// Zero opens the window on its first picture, any other value on the mission's. Both use clip 3 to
// choose the picture before the opening clip starts.
void CMatchMember::OpenWindow(int32_t mission)
{
    FlowSound_PlaySe("se/yoro_window.adx", 516);
    if (mission == 0) {
        FlowSprite_EvaluateAt(&m_MissionInfo, 3, 0.0f);
    } else {
        const int32_t kind = m_iMission[2];
        const float frame = kind == 5 ? 2.0f : kind == 8 ? 3.0f : kind == 9 ? 4.0f : 1.0f;
        // Kinds 5, 8 and 9 have pictures of their own and leave the text flag as it is; the other
        // kinds share frame 1 and turn on the texts DrawConditionTexts lays over the window.
        m_bConditionText = kind == 5 || kind == 8 || kind == 9 ? m_bConditionText : 1;
        FlowSprite_EvaluateAt(&m_MissionInfo, 3, frame);
        // Targets count from 1 and frames from 0, so target 3 takes frame 2.
        FlowSprite_EvaluateAt(&m_MissionInfo, 4, float(m_iMission[3] - 1));
    }
    FlowSprite_Open(&m_MissionInfo, 0, 2);
    FlowSprite_Open(&m_MissionYes, 0, 2);
}

void CMatchMember::CloseWindow()
{
    FlowSprite_Close(&m_MissionInfo, 1);
    FlowSprite_Close(&m_MissionYes, 1);
    SkipBar_Close(0);
}

// Makes one plate for each place, looking up which member stands there. The old plate is deleted
// first, so a second call replaces the plates without leaking them. A place without player data
// falls back to area 1.
void CMatchMember::ShowPlates()
{
    NamePlateTask_CreatePlates(); // the overlay's missing plates first
    for (int32_t p = 0; p < kPlaces; ++p) {
        const int32_t member = Game_PosToMemberNo(p);
        delete m_pPlates[p];
        m_pPlates[p] = new CNamePlate(0, int16_t(member), 4000, kLayer);
        const CPlayerData* pd = Game_GetMemberPlayerData(member);
        m_iArea[p] = pd != nullptr ? pd->m_iAreaId : 1;
    }
    // Restarted by hand from clip 0, frame 0: Draw takes the plates' positions from this sprite,
    // and SoundCues times the entry sounds by its frame.
    m_PlatePos.SetVisible(1);
    m_PlatePos.SetLoop(0);
    m_PlatePos.SetClip(0);
    m_PlatePos.SetFrame(0.0f);
    for (int32_t p = 0; p < kPlaces; ++p) {
        // Places 0 to 3 use model layers 31 to 34, with the area added to 100; area 13 in place 0
        // sets layer 31 to 113.
        ModelLayer(m_pMapModel, 31 + p, 100 + m_iArea[p]);
    }
}

// Rank 0 means no mark for that place. Marks are advanced and drawn only where a plate exists, so
// ShowPlates has to come first.
void CMatchMember::ShowMarks()
{
    FlowSound_PlaySe("se/check_point1.adx", 376);
    FlowSprite_Open(&m_MissionTitle, 5, 5);
    for (int32_t i = 0; i < kPlaces; ++i) {
        const int32_t r = m_iMissionRank[i];
        if (r == 0) {
            continue;
        }
        FlowSprite_Open(&m_MissionBack[i], 0, 1);
        // Clip 2 picks the rank and clip 3 the place: rank 2 in place 0 takes frame 1 of each.
        FlowSprite_EvaluateAt(&m_MissionFront[i], 2, float(r - 1));
        FlowSprite_EvaluateAt(&m_MissionFront[i], 3, float(i + 1));
        FlowSprite_Open(&m_MissionFront[i], 0, 1);
    }
}

void CMatchMember::ShowClass()
{
    // The league is itself the opening clip: league 3 with a highest league of 4 plays clip 3 and
    // then clip 6.
    FlowSprite_Open(&m_Class, m_league, ClassFollowClip(m_iMaxLeague));
    const int32_t band = BandClip(m_iClass, m_iKind);
    FlowSprite_EvaluateAt(&m_ExpBase, band, 0.0f);
    FlowSprite_Open(&m_ExpBase, 0, band);
    for (CSprite* s : {&m_ClassDigit}) {
        s->SetVisible(1);
        s->SetLoop(0);
        s->SetClip(0);
        s->SetFrame(0.0f);
    }
    // All positions start together at frame 0, including those too high for the number; Draw
    // leaves those out, so a figure gained during the count appears in step with the rest.
    for (auto& place : m_ExpDigits) {
        for (CSprite& d : place) {
            d.SetVisible(1);
            d.SetLoop(0);
            d.SetClip(0);
            d.SetFrame(0.0f);
        }
    }
    FlowSprite_Open(&m_Bg, 0, 2);
    // Starts the second group of cues in SoundCues, timed by the class part.
    m_bClassShown = 1;
}

void CMatchMember::ShowExam()
{
    FlowSound_PlaySe("se/Window_Hanyou.adx", 368);
    FlowSprite_Open(&m_ExamWindow, 0, 2);
    // The marker hangs on the current round's element: licence 3 gives index 2, element 24.
    // Licences outside 1 to 5 go to the nearest end.
    m_ExamNow.AttachTo(&m_ExamWindow, kExamElement[std::clamp(m_iLicence, 1, 5) - 1]);
    FlowSprite_Open(&m_ExamNow, 0, 2);
    // The target: the games the examination needs (from its contents in the game parameters);
    // then the results got so far.
    // Each number shows before its value clip is evaluated: a hidden sprite evaluates nothing.
    const int32_t target = Licence_NeededGames(GameParam_GetLicenceTestContents(m_iLicence - 1));
    const int32_t targets[2] = {target, m_iWinHistorySum};
    for (int32_t i = 0; i < 2; ++i) {
        m_ExamTarget[i].SetVisible(1);
        FlowSprite_EvaluateAt(&m_ExamTarget[i], 3, float(targets[i]));
        FlowSprite_Open(&m_ExamTarget[i], 0, 2);
    }
    // Only rounds before the current one have a number: licence 3 shows two, on elements 20 and
    // 22, next to the marker on 24.
    for (int32_t i = 0; i < m_iLicence - 1 && i < 5; ++i) {
        CSprite& g = m_ExamGot[i];
        g.SetVisible(1);
        FlowSprite_EvaluateAt(&g, 7, float(m_iWinHistory[i]));
        g.SetLoop(0);
        g.SetClip(0);
        g.SetFrame(0.0f);
    }
}

// Opens the panel for kinds 1 and 2 only; any other kind returns before a sprite is touched. Kind
// 1 shows the league after the player's, kind 2 the player's own.
void CMatchMember::ShowLeagueInfo()
{
    if (m_iKind == 1) {
        FlowSound_PlaySe("se/yoro_window.adx", 516);
        if (m_league >= 0 && m_league <= 4) {
            PlayLeagueVoice(m_league + 1); // leagues 0-4 announce the next one's voice
        }
        FlowSprite_EvaluateAt(&m_LeagueInfo, 3, float(m_league + 1));
    } else if (m_iKind == 2) {
        FlowSound_PlaySe("se/window_hyouji.adx", 515);
        // League 0 has no voice here; the panel still opens.
        if (m_league >= 1) {
            PlayLeagueVoice(m_league);
        }
        FlowSprite_EvaluateAt(&m_LeagueInfo, 4, float(m_league));
    } else {
        return;
    }
    FlowSprite_Open(&m_LeagueInfo, 0, 2);
    int32_t p = 1;
    for (CSprite& d : m_LeagueDigits) {
        // Splits the number from the units up: 120 gives 0, 2 and 1. Draw hides the leading zeros.
        FlowSprite_EvaluateAt(&d, 0, float((m_iLeagueInfo / p) % 10));
        FlowSprite_Open(&d, 1, 3);
        p *= 10;
    }
    // Frame 10 follows the figures 0 to 9 on the same clip and holds the unit.
    FlowSprite_EvaluateAt(&m_LeagueUnit, 0, 10.0f);
    FlowSprite_Open(&m_LeagueUnit, 1, 3);
}

// Closes the parts with the clip that belongs to each kind of sprite and sends the models and the
// general bar their closing values. The information window and its button are left to CloseWindow.
void CMatchMember::SlideOut()
{
    FlowSound_PlaySe("se/slide_out.adx", 499);
    for (CSprite* s : {&m_ExamWindow, &m_ExamNow, &m_ExamTarget[0], &m_ExamTarget[1]}) {
        FlowSprite_Close(s, 1);
    }
    for (CSprite& g : m_ExamGot) {
        FlowSprite_Close(&g, 6);
    }
    for (CSprite* s : {&m_PlatePos, &m_ExpBase, &m_ClassDigit, &m_Bg}) {
        FlowSprite_Close(s, 1);
    }
    for (auto& place : m_ExpDigits) {
        for (CSprite& d : place) {
            FlowSprite_Close(&d, 1);
        }
    }
    FlowSprite_Close(&m_Class, ClassCloseClip(m_iMaxLeague));
    FlowSprite_Close(&m_LeagueInfo, 1);
    for (CSprite* s : {&m_LeagueUnit, &m_LeagueDigits[0], &m_LeagueDigits[1], &m_LeagueDigits[2]}) {
        FlowSprite_Close(s, 2);
    }
    FlowSprite_Close(&m_MissionTitle, 1);
    ModelValue(m_pMapModel, 30, 200);
    for (int32_t l = 31; l <= 34; ++l) {
        ModelValue(m_pMapModel, l, 0);
    }
    // Kind 3 uses a second set of trophy layers: league 2 addresses 12 and 42 normally, but 42 and
    // 92 with kind 3.
    const int32_t k3 = m_iKind == 3 ? 1 : 0;
    ModelValue(m_pTrophyModel, 20, 102);
    ModelValue(m_pTrophyModel, m_league + 10 + 30 * k3, 102);
    ModelValue(m_pTrophyModel, m_league + 40 + 50 * k3, 102);
    const GeneralBarParam close(-1);
    GeneralBar_SendCommand(1, 3, &close);
}

void CMatchMember::UpdateSprites(float dt)
{
    // The sprites advance by the frame delta through UpdateScaled; the models take it as it is.
    CSprite* plain[] = {&m_PlatePos,        &m_Class,           &m_ExpBase,         &m_ClassDigit,    &m_LeagueInfo,
                        &m_LeagueDigits[0], &m_LeagueDigits[1], &m_LeagueDigits[2], &m_LeagueUnit,    &m_Bg,
                        &m_Flash,           &m_ExamWindow,      &m_ExamNow,         &m_ExamTarget[0], &m_ExamTarget[1],
                        &m_MissionTitle,    &m_MissionInfo,     &m_MissionYes};
    for (CSprite* s : plain) {
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
    }
    for (CSprite& g : m_ExamGot) {
        g.UpdateScaled(1.0f);
        g.Evaluate(0);
    }
    for (auto& place : m_ExpDigits) {
        for (CSprite& d : place) {
            d.UpdateScaled(1.0f);
            // Clip 2 holds the figures, one per frame, so evaluating it at the running frame would
            // replace the figure EvaluateDigits chose.
            if (d.GetClip() != 2) {
                d.Evaluate(0);
            }
        }
    }
    for (int32_t i = 0; i < kPlaces; ++i) {
        // The marks belong to the plates and advance only where a plate has been made.
        if (m_pPlates[i] != nullptr) {
            m_pPlates[i]->Update();
            m_MissionBack[i].UpdateScaled(1.0f);
            m_MissionBack[i].Evaluate(0);
            m_MissionFront[i].UpdateScaled(1.0f);
            m_MissionFront[i].Evaluate(0);
        }
    }
    QuizDrawScope layer(kModelLayer);
    for (CModelObj* m : {m_pMapModel, m_pTrophyModel}) {
        if (m != nullptr) {
            m->Update(dt);
        }
    }
}

// Plays each cue once, when the frame has passed its mark; m_bSound remembers which have sounded,
// 0 to 11 for the plates and 12 to 14 for the class part.
void CMatchMember::SoundCues()
{
    // The plates' entry: a plate sound, the line's start and its stop, four times over.
    if (m_PlatePos.IsVisible() != 0 && m_PlatePos.GetClip() == 0) {
        const float f = m_PlatePos.GetFrame();
        static const float kCues[4][3] = {{10, 13, 30}, {40, 43, 60}, {70, 73, 90}, {100, 103, 115}};
        for (int32_t n = 0; n < 12; ++n) {
            // Cue 4, for example, is group 1, kind 1: the second line's start, past frame 43.
            const int32_t group = n / 3, kind = n % 3;
            if (m_bSound[n] != 0 || f <= kCues[group][kind]) {
                continue;
            }
            m_bSound[n] = 1;
            if (kind == 0) {
                FlowSound_PlaySe("se/np_hyouji.adx", 451);
            } else if (kind == 1) {
                // The port is kept so that the stop cue ends this very sound.
                m_iCountPort = SoundMgr_GetPortSe();
                SoundMgr_PlayPort(m_iCountPort, "se/Heikin.adx", 2, 275, 512.0f, 0);
            } else {
                SoundMgr_StopPort(m_iCountPort);
            }
            // After a long frame several cues may be due; they then follow on successive frames in
            // table order, so a line's start still comes before its stop.
            break; // one cue a frame
        }
    }
    if (m_bClassShown != 0) {
        const float f = m_Class.GetFrame();
        // The comparison is strict, so the cue at 0 waits until the clip has moved.
        static const float kClassCues[3] = {0.0f, 15.0f, 50.0f};
        for (int32_t n = 0; n < 3; ++n) {
            if (m_bSound[12 + n] != 0 || f <= kClassCues[n]) {
                continue;
            }
            m_bSound[12 + n] = 1;
            if (n < 2) {
                FlowSound_PlaySe("se/slide_in.adx", 498);
            } else {
                FlowSound_PlaySe("se/Class.adx", 220);
            }
            break;
        }
    }
}

void CMatchMember::DrawConditionTexts()
{
    // The texts are not part of the window sprite, so they take the alpha of its element 0 to fade
    // along with it. Without a state for that element they are opaque.
    const SpriteElementState* a = m_MissionInfo.GetElementState(0);
    const float alpha = a != nullptr ? float((a->colour >> 24) & 0xFF) / 255.0f : 1.0f;
    const float depth = float(m_MissionInfo.GetPriority() - 2);
    struct Text {
        CTextTexture* t;
        int32_t element;
        float width;
        const float* rgb;
    };
    static const float kBlack[3] = {0.0f, 0.0f, 0.0f};
    const Text texts[2] = {{m_pHeaderText, 48, 416.0f, kBlack}, {m_pValueText, 49, 448.0f, m_fValueColour}};
    for (const Text& t : texts) {
        float x = 0.0f, y = 0.0f;
        if (t.t == nullptr || !m_MissionInfo.GetElementPlace(t.element, &x, &y)) {
            continue;
        }
        // Text wider than its field is squeezed, so 832 in a field of 416 gets scale 0.5; narrower
        // text is never stretched. The width test also avoids dividing by zero for an empty text.
        t.t->scaleX = t.t->textWidth > 0 ? std::min(1.0f, t.width / float(t.t->textWidth)) : 1.0f;
        t.t->scaleY = 1.0f;
        // Packs red in the lowest byte and alpha in the highest, which expects colour parts
        // between 0 and 1.
        const uint32_t c = uint32_t(t.rgb[0] * 255.0f) | uint32_t(t.rgb[1] * 255.0f) << 8 |
                           uint32_t(t.rgb[2] * 255.0f) << 16 | uint32_t(alpha * 255.0f) << 24;
        t.t->colourA = t.t->colourB = c;
        TextTexture_Draw(t.t, x, y, depth, 1, 1, 0);
    }
}

void CMatchMember::Draw()
{
    if (m_bBuilt == 0) {
        return;
    }
    {
        QuizDrawScope layer(kLayer);
        for (CSprite* s : {&m_Bg, &m_LeagueInfo, &m_LeagueUnit}) {
            if (s->IsVisible() != 0) {
                s->Draw(nullptr);
            }
        }
        for (int32_t i = 0; i < 3; ++i) {
            CSprite& d = m_LeagueDigits[i];
            // Leading zeros are left out but the units always show: 45 draws two figures, 0 draws
            // one.
            if (d.IsVisible() != 0 && (i == 0 || std::pow(10.0, i) <= m_iLeagueInfo)) {
                d.Draw(nullptr);
            }
        }
        for (CSprite* s : {&m_Class, &m_ExpBase, &m_Flash, &m_ClassDigit}) {
            if (s->IsVisible() != 0) {
                s->Draw(nullptr);
            }
        }
        for (int32_t i = 0; i < kPlaces; ++i) {
            const int32_t v = m_iPlayerBase + m_iExp[i];
            for (int32_t j = 0; j < kDigits; ++j) {
                CSprite& d = m_ExpDigits[i][j];
                if (d.IsVisible() == 0 || !DigitDrawn(v, j)) {
                    continue;
                }
                jbMatrix m;
                jbIdentityMatrix(&m);
                // Element 12 of the matrix is the x shift, negative because higher positions lie
                // to the left: in place 2, position 3 moves 66 units left of the units figure.
                m.m[12] = -kDigitPitch[i] * float(j);
                d.Draw(&m);
            }
        }
        for (CSprite* s :
             {&m_ExamGot[0], &m_ExamGot[1], &m_ExamGot[2], &m_ExamGot[3], &m_ExamGot[4], &m_ExamTarget[0],
              &m_ExamTarget[1], &m_ExamWindow, &m_ExamNow, &m_MissionTitle, &m_MissionInfo, &m_MissionYes}) {
            if (s->IsVisible() != 0) {
                s->Draw(nullptr);
            }
        }
        for (int32_t p = 0; p < kPlaces; ++p) {
            float x = 0.0f, y = 0.0f;
            // No plate, or no position for it this frame, means the marks are skipped too, as they
            // are drawn at the plate's position.
            if (m_pPlates[p] == nullptr || !Place(m_PlatePos, p, &x, &y)) {
                continue;
            }
            m_pPlates[p]->DrawAt(x, y);
            jbMatrix m;
            jbIdentityMatrix(&m);
            m.m[12] = x;
            m.m[13] = y;
            for (CSprite* s : {&m_MissionBack[p], &m_MissionFront[p]}) {
                if (s->IsVisible() != 0) {
                    s->Draw(&m);
                }
            }
        }
        if (m_MissionInfo.IsVisible() != 0 && m_bConditionText != 0) {
            DrawConditionTexts();
        }
    }
    {
        QuizDrawScope layer(kModelLayer);
        for (CModelObj* m : {m_pMapModel, m_pTrophyModel}) {
            if (m != nullptr) {
                m->Draw();
            }
        }
    }
    if (m_MissionTitle.IsVisible() != 0) {
        QuizDrawScope layer(kLayer);
        const char* texts[2] = {m_szTitle, m_szSub};
        for (int32_t i = 0; i < 2; ++i) {
            float x = 0.0f, y = 0.0f;
            if (!m_MissionTitle.GetElementPlace(56 + i, &x, &y)) {
                continue;
            }
            FontPrint_SetFont(1);
            FontPrint_SetSize(32, 32);
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetColor(255, 255, 255, 255);
            FontPrint_SetMaxColumns(41);
            FontPrint_SetOverflow(0);
            FontPrint_SetPriority(m_MissionTitle.GetPriority() - 2);
            FontPrint_Draw(FontPrint_Get(), x, y, 0.0f, texts[i]); // printed as it is, never as a format
        }
        // Clears the settings made for the title, so later printing does not inherit its font,
        // size and alignment.
        FontPrint_Reset();
    }
}

// Steps the two models under the model layer, apart from drawing them in Draw; the sprites need
// nothing here.
void CMatchMember::Draw2()
{
    if (m_bBuilt == 0) {
        return;
    }
    QuizDrawScope layer(kModelLayer);
    for (CModelObj* m : {m_pMapModel, m_pTrophyModel}) {
        if (m != nullptr) {
            m->Step();
        }
    }
}

int32_t MatchMember_Create(PnTask* parent) { return CMatchMember::Create(parent) != nullptr ? 1 : 0; }

// Returns 1 only if there was a screen to delete, so a repeated call does no harm.
int32_t MatchMember_Delete()
{
    if (CMatchMember::Get() == nullptr) {
        return 0;
    }
    CMatchMember::Delete();
    return 1;
}

// Returns 0 both while the screen is running and when there is none, so a caller that waits on
// this must have created the screen first.
int32_t MatchMember_IsEnd()
{
    const CMatchMember* screen = CMatchMember::Get();
    return screen != nullptr ? screen->m_bDone : 0;
}

CMatchMember* MatchMember_Get() { return CMatchMember::Get(); }
