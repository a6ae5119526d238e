// totalresultgp.cpp -- the total result by genre points: the values before and after the game, the
// scale, the count with its level-ups and skip, the parts and the info button, the states
#include "screens/gameover/totalresultgp.h"

#include <cmath>
#include <initializer_list>
#include <string>

#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbmatrix.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/gameover/gameresult.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/items/resultawards.h"

using namespace gameover;

namespace {

constexpr char kBank[] = "totalresult_gp";
constexpr char kChart[] = "totalresult_gp/PXC/Wzv2_TotalResult_GP";
constexpr char kTexture[] = "totalresult_gp/TEX/Wzv2_TotalResult_GP";
constexpr char kTouchGroup[] = "gameresult/v2_shortcut_button";
// Clip 9 is missing from the run because it belongs to the league marker below. The order matches
// thresholds, so entry k is the clip for threshold k.
constexpr int32_t kMarkerClips[9] = {3, 4, 5, 6, 7, 8, 10, 11, 12};
constexpr int32_t kLeagueMarkerClip = 9;
// The genre and scale anchors are the first of a run on the base part: genre g uses 40 + g (40 to
// 47) and scale label i uses 89 + i (89 to 91). The other three are single elements.
constexpr int32_t kGenreAnchor = 40, kScaleAnchor = 89, kLeagueAnchor = 92, kRateAnchor = 93, kMissAnchor = 94;
// Skip starts its search for the nearest level from 99999, the same number as kGainLimit. If the
// gain limit is raised, that start value must rise too, or one skip could stop short of the final
// values.
constexpr int32_t kPointsLimit = 1099998, kTermLimit = 99999, kGainLimit = 99999, kScaleLimit = 9999999;
constexpr float kGraphFrames = 300.0f;
constexpr float kShortWait = 60.0f, kLevelUpHold = 180.0f, kCloseWait = 18.0f, kInfoLimit = 300.0f;

std::string Anim(const char* name) { return std::string("totalresult_gp/PXA/") + name; }

void Setup(CSprite* s, const char* anim, int32_t clip, int32_t priority)
{
    SetupSprite(s, kChart, Anim(anim).c_str(), kTexture, clip, priority);
}

// One step of a shown value toward its target; true once it is there.
bool Toward(int32_t* v, int32_t target, int32_t step)
{
    // The remaining distance is tested before moving, so the value lands exactly on the target
    // instead of swinging around it. With a step of 10, 95 goes to 100 for a target of 100, and
    // 105 comes down to 100.
    if (*v < target) {
        *v = target - *v <= step ? target : *v + step;
    } else if (*v > target) {
        *v = *v - target <= step ? target : *v - step;
    }
    return *v == target;
}

// A part drawn at a point of the screen.
void DrawAt(CSprite* s, float x, float y)
{
    jbMatrix m, id;
    jbIdentityMatrix(&id);
    jbTranslateMatrixXYZ(&m, &id, x, y, 0.0f);
    s->Draw(&m);
}

// The x and y of element a moved by element b (either missing: 0).
float SumX(const SpriteElementValues* a, const SpriteElementValues* b)
{
    return (a != nullptr ? a->x : 0.0f) + (b != nullptr ? b->x : 0.0f);
}
float SumY(const SpriteElementValues* a, const SpriteElementValues* b)
{
    return (a != nullptr ? a->y : 0.0f) + (b != nullptr ? b->y : 0.0f);
}

// A genre's title plate stands on its column's element, moved by the title part's element (with
// that element's alpha and scale); without the element it keeps its place.
void PlacePlate(CTitlePlate* plate, const SpriteElementValues* column, const SpriteElementValues* at)
{
    if (at != nullptr) {
        // The alpha is the top byte of the element's colour, scaled to 0..1: 0x80 gives 128 / 255,
        // about 0.5.
        plate->m_fPlateAlpha = float(at->colour >> 24 & 0xFFu) / 255.0f;
        plate->SetPos(SumX(column, at), SumY(column, at), at->scaleX, at->scaleY);
    }
}

} // namespace

// Runs before the results are in: it takes the "before" values at once and only requests the bank,
// whose arrival Update polls for. The multipliers are told their genre and owner here because Draw
// uses m_iGenre to find their place.
CTotalResultGP::CTotalResultGP(PnTask* parent) : CScreenTask(parent)
{
    for (int32_t g = 0; g < 8; ++g) {
        multipliers[g].m_iGenre = g;
        multipliers[g].m_pOwner = this;
    }
    TouchArea_Init(&touch);
    TouchArea_SetGroup(&touch, kTouchGroup);
    ReadBefore();
    DataBankMgr_ReqLoad(kBank, 0, 0);
    if (const CPlayerData* p = Game_GetMyPlayerData()) {
        // The explanation is wanted while flag 1 is still unset on the player's card. The answer
        // is taken once, here, and later decides both the info button and the path out of the
        // graph state.
        explainNeeded = p->m_ICCardData.m_PlayerStatus.IsEtcDispFlag(1) == 0 ? 1 : 0;
    }
}

// Gives back what the constructor took: the touch area and the one load request for the bank.
CTotalResultGP::~CTotalResultGP()
{
    TouchArea_Destroy(&touch);
    DataBankMgr_ReqFree(kBank, 0);
}

// Fills the state the count starts from. The genre points come from the player's own arrays, while
// strongBefore and weakBefore come from the same card fields that ReadAfter reads again, so a
// change shows only if those fields are updated between the two calls. Without player data or game
// parameters a fixed set of values is used instead.
void CTotalResultGP::ReadBefore()
{
    const CPlayerData* p = Game_GetMyPlayerData();
    if (p != nullptr && g_pGameParam != nullptr) {
        const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
        leagueGroup = Clamp(s.GetLeagueGroup(), 0, 5);
        for (int32_t g = 0; g < 8; ++g) {
            termBefore[g] = p->m_aGenreGame[g];
            pointsBefore[g] = p->m_aGenreTotal[g];
            bestTerm[g] = int32_t(p->m_ServData.m_Genre[g].GPMax);
            levels[g] = NickNameMgr_GetGenreLevel(p, g);
        }
        leagueRate = GameParam_GetGP_LeagueKeisu(leagueGroup);
        missRate = GameParam_GetGP_PenaltyKeisu(leagueGroup);
        strongBefore = s.StrongGenre;
        weakBefore = s.WeakGenre;
        NickNameMgr_GetGenreThresholds(thresholds);
    } else {
        leagueGroup = 3;
        for (int32_t g = 0; g < 8; ++g) {
            pointsBefore[g] = 999999;
            termBefore[g] = bestTerm[g] = 0;
        }
        leagueRate = 12;
        missRate = 10;
        strongBefore = 7;
        weakBefore = 1;
        for (int32_t k = 0; k < 9; ++k) {
            thresholds[k] = 100 * (k + 1);
        }
    }
    // The shown values start equal to the stored ones, so the first graph stands at the state
    // before the game. Levels are held to 0..9 because they count the thresholds reached: 9 means
    // none is left, and a lower value is the index of the next one.
    for (int32_t g = 0; g < 8; ++g) {
        termBefore[g] = shownTerm[g] = Clamp(termBefore[g], 0, kTermLimit);
        pointsBefore[g] = shownPoints[g] = Clamp(pointsBefore[g], 0, kPointsLimit);
        bestTerm[g] = Clamp(bestTerm[g], 0, kTermLimit);
        levels[g] = Clamp(levels[g], 0, 9);
    }
    leagueRate = Clamp(leagueRate, 0, 999);
}

// Works out what the game added and opens the way for BuildLayout through resultReady. The shown
// values are still the old ones here, so the scale is placed straight on its targets to fit the
// starting graph; only the count makes it slide.
void CTotalResultGP::ReadAfter()
{
    const CPlayerData* p = Game_GetMyPlayerData();
    for (int32_t g = 0; g < 8; ++g) {
        // The gain is the record's new total less the total held in the player's array, so that
        // array must still have its value from before the game when this runs. A loss gives a
        // negative gain.
        gain[g] = p != nullptr ? int32_t(p->m_ServData.m_Genre[g].GPTotal) - p->m_aGenreTotal[g] : 100;
        gain[g] = Clamp(gain[g], -kGainLimit, kGainLimit);
    }
    strongAfter = p != nullptr ? p->m_ICCardData.m_PlayerStatus.StrongGenre : 2;
    weakAfter = p != nullptr ? p->m_ICCardData.m_PlayerStatus.WeakGenre : 5;
    ComputeScaleTargets();
    rangeMin = rangeMinTarget;
    rangeMax = rangeMaxTarget;
    resultReady = 1;
}

// Chooses a scale in steps of 500 that holds the bars with some margin. Example: with all genres
// at 1200 points and a term of 200, the lowest start is 1000, less 250 is 750, which rounds down
// to 500; the highest is 1200 plus 250, 1450, which gives 1500. The scale then runs from 500 to
// 1500.
void CTotalResultGP::ComputeScaleTargets()
{
    bool anyTerm = false;
    for (int32_t g = 0; g < 8; ++g) {
        // If no genre has points beyond its term, subtracting the term would leave nothing above
        // zero and pull the scale's lower end to 0, so the points alone are used for it.
        anyTerm = anyTerm || shownPoints[g] > shownTerm[g];
    }
    int32_t lo = shownPoints[0] + 1, hi = 0;
    for (int32_t g = 0; g < 8; ++g) {
        const int32_t v = anyTerm ? shownPoints[g] - shownTerm[g] : shownPoints[g];
        if (v < lo) {
            lo = v - 250;
        }
        if (hi < shownPoints[g]) {
            hi = shownPoints[g] + 250;
        }
    }
    rangeMaxTarget = Clamp((hi / 500) * 500 + 500, 0, kScaleLimit);
    rangeMinTarget = Clamp((lo / 500) * 500, 0, kScaleLimit);
    if (rangeMaxTarget == rangeMinTarget) {
        rangeMaxTarget += 500;
    }
}

// Maps a value linearly onto the 300 frames of the graph clips. On a scale of 500 to 1500, 1200
// gives 700 / 1000 * 300 = frame 210. The result is not clamped: a threshold below the scale gives
// a negative frame and one above it more than 300. An empty span gives 0 rather than a division by
// zero.
float CTotalResultGP::GraphFrame(int32_t v) const
{
    const int32_t span = rangeMax - rangeMin;
    return span != 0 ? float(v - rangeMin) / float(span) * kGraphFrames : 0.0f;
}

// A threshold the title table lacks (0) is no level at all.
int32_t CTotalResultGP::CountStep()
{
    // One frame of the count: returns 0 while values still move, 1 once they have arrived and 2
    // when a genre has just reached a level, with levelUpGenre and levelUpIndex set for LevelUp.
    bool done = true;
    for (int32_t g = 0; g < 8; ++g) {
        // Toward stands before done on purpose. With the operands swapped, the first unfinished
        // value would short-circuit the rest, and the genres would count one after another instead
        // of together.
        done = Toward(&shownPoints[g], pointsBefore[g] + gain[g], 1) && done;
        done = Toward(&shownTerm[g], termBefore[g] + gain[g], 1) && done;
    }
    done = Toward(&rangeMax, rangeMaxTarget, 10) && done;
    done = Toward(&rangeMin, rangeMinTarget, 10) && done;
    for (int32_t g = 0; g < 8; ++g) {
        for (int32_t j = 0; j < 9; ++j) {
            // The level is raised before returning, so the same threshold is not reported twice.
            // One level-up is reported per call; if two genres arrive together, the second still
            // has j >= levels and is found when the count resumes. Example: at level 2, reaching
            // thresholds[2] gives level 3 and index 2.
            if (thresholds[j] > 0 && shownPoints[g] >= thresholds[j] && j >= levels[g]) {
                levels[g] = j + 1;
                levelUpGenre = g;
                levelUpIndex = j;
                return 2;
            }
        }
    }
    // The new targets come after the movement, so the scale follows the points by a frame at 10 a
    // step. A level-up returns before this point and leaves the targets as they were until the
    // count goes on.
    ComputeScaleTargets();
    StartGainClips();
    return done ? 1 : 0;
}

// Jumps the count ahead, but no further than the nearest level-up still to come, so that skipping
// does not swallow its announcement. CountStep must run afterwards to report that level or the
// end.
void CTotalResultGP::Skip()
{
    int32_t d = 99999;
    for (int32_t g = 0; g < 8; ++g) {
        // A genre at level 9 has no next threshold, and levels[g] would index past the nine
        // entries.
        if (levels[g] >= 9) {
            continue;
        }
        const int32_t t = thresholds[levels[g]];
        const int32_t distance = t - shownPoints[g];
        // A threshold counts only if it lies ahead and the final points will reach it; otherwise
        // it would stop the skip at a level the player does not get.
        if (t > 0 && distance > 0 && distance < d && pointsBefore[g] + gain[g] >= t) {
            d = distance;
        }
    }
    // Genres move by the same limit d, and less if they arrive sooner. Example: one genre is at
    // 950 with 1000 as its next threshold and 1200 as its end, so d is 50. It lands on 1000, a
    // genre with 120 left to gain moves 50, and one with 80 left to lose moves -50.
    for (int32_t g = 0; g < 8; ++g) {
        const int32_t rest = pointsBefore[g] + gain[g] - shownPoints[g];
        int32_t step = 0;
        if (gain[g] > 0) {
            step = rest < d ? rest : d;
        } else if (gain[g] < 0) {
            step = rest > -d ? rest : -d;
        }
        // Points and term move by the same step, which keeps their difference, the start of the
        // bar's term part, where it was.
        shownPoints[g] += step;
        shownTerm[g] += step;
    }
    ComputeScaleTargets();
    rangeMin = rangeMinTarget;
    rangeMax = rangeMaxTarget;
    StartGainClips();
}

void CTotalResultGP::StartGainClips()
{
    for (CSprite& n : gains) {
        // CountStep calls this frame after frame, so a number already in clip 4 is passed over;
        // otherwise its clip would be set back to frame 0 and never finish.
        if (n.IsVisible() != 0 && n.GetClip() != 4) {
            n.ClearNextClip();
            n.SetLoop(0);
            n.SetClip(4);
            n.SetFrame(0.0f);
            n.SetAutoHide(1);
        }
    }
}

// Needs the loaded bank and the levels from ReadBefore. The totals, gains, terms and multipliers
// are not attached to the base: Draw gives them their position itself.
void CTotalResultGP::BuildLayout()
{
    Setup(&base, "TotalResult_JP_Base", 2, 5000);
    for (int32_t i = 0; i < 3; ++i) {
        Setup(&scaleLabels[i], "TotalResult_JP_Pt_Num_03", 0, 4994);
        scaleLabels[i].AttachTo(&base, kScaleAnchor + i);
    }
    ValueClip(&scaleLabels[2], 5, 0);
    for (int32_t g = 0; g < 8; ++g) {
        Setup(&bars[g], "TotalResult_JP_Graph", 1, 4988);
        ValueClip(&bars[g], 0, 0);
        ValueClip(&bars[g], 2, 0);
        Setup(&barBases[g], "TotalResult_JP_Pt_Base", 0, 4994);
        Setup(&strongWeak[g], "TotalResult_JP_TokuiNigate", 0, 4984);
        Setup(&titleParts[g], "TotalResult_JP_NickName", 2, 4000);
        for (CSprite* s : {&bars[g], &barBases[g], &strongWeak[g], &titleParts[g]}) {
            s->AttachTo(&base, kGenreAnchor + g);
        }
        Setup(&totals[g], "TotalResult_JP_Pt_Num_03", 0, 4986);
        Setup(&gains[g], "TotalResult_JP_Pt_Num_02", 0, 4986);
        Setup(&terms[g], "TotalResult_JP_Pt_Num_01", 5, 4986);
        SetupSprite(&multipliers[g], kChart, Anim("TotalResult_JP_Bairitsu_Genre").c_str(), kTexture, 3, 4994);
        ValueClip(&multipliers[g], 3, g);
        // The assignment inside the call stores the level in the multiplier as well as choosing
        // its frame, so the two start out equal.
        ValueClip(&multipliers[g], 4, multipliers[g].m_iLevel = levels[g]);
    }
    Setup(&leagueMark, "TotalResult_JP_League", 0, 4994);
    leagueMark.AttachTo(&base, kLeagueAnchor);
    Setup(&leagueRateNumber, "TotalResult_JP_Bairitsu", 0, 4990);
    leagueRateNumber.AttachTo(&base, kRateAnchor);
    Setup(&infoButton, "TotalResult_JP_Button", 2, 5000);
    Setup(&infoWindow, "TotalResult_JP_Info", 2, 3600);
    Setup(&missRateNumber, "TotalResult_JP_Bairitsu_gotou", 0, 4994);
    missRateNumber.AttachTo(&base, kMissAnchor);
    // The layout is built before the graph state runs, so these parts are kept from drawing until
    // GraphStep enables them.
    for (int32_t g = 0; g < 8; ++g) {
        for (CSprite* s : {&bars[g], &barBases[g], &totals[g], &gains[g], &terms[g]}) {
            s->SetDrawEnable(0);
        }
    }
    for (CSprite& s : scaleLabels) {
        s.SetDrawEnable(0);
    }
}

// Waits for three things that may come in different orders: the bank, the result from ReadAfter
// and the start call. The layout can be built before the start, but the states do not step until
// both are there. The state steps first, so clips it sets are advanced in the same frame.
void CTotalResultGP::Update()
{
    if (DataBankMgr_IsLoaded(kBank) == 0) {
        return;
    }
    if (layoutLoaded == 0 && resultReady != 0) {
        BuildLayout();
        layoutLoaded = 1;
    }
    if (started == 0 || layoutLoaded == 0) {
        return;
    }
    StepState();
    AdvanceParts();
    if (infoButton.IsVisible() != 0) {
        StepInfoButton();
    }
}

// ---- the states
//
// Each state with its frames and the state after; the runner counts the frame after the step. What
// a state does as its frames end is its leave; a state of "next frame" goes on in the frame after
// the one it was entered in. The graph's hold chooses the state after in its step, the strong and
// weak genres hold as long as the info button added (a row's frames are one number), the count and
// the explanation end on their own events (GP_KILLED: the screen killed itself).

const ScreenPhase<CTotalResultGP> CTotalResultGP::kPhases[] = {
    {GP_START, "start", kNextFrame, GP_GRAPH, nullptr},
    {GP_GRAPH, "graph", kNextFrame, GP_GRAPH_SHOWN, nullptr, nullptr, &CTotalResultGP::GraphStep},
    {GP_GRAPH_SHOWN, "graph shown", kShortWait, GP_GRAPH_SHOWN, &CTotalResultGP::GraphShown},
    {GP_GAINS_WAIT, "gains wait", kShortWait, GP_GAINS, nullptr},
    {GP_GAINS, "gains", kNextFrame, GP_GAINS_SHOWN, nullptr, nullptr, &CTotalResultGP::ShowGains},
    {GP_GAINS_SHOWN, "gains shown", kShortWait, GP_COUNT_START, nullptr},
    {GP_COUNT_START, "count start", kNextFrame, GP_COUNT, nullptr, nullptr, &CTotalResultGP::StartCount},
    {GP_COUNT, "count", 0.0f, GP_COUNT_END, &CTotalResultGP::CountStepState},
    {GP_COUNT_END, "count end", kNextFrame, GP_COUNTED, nullptr, nullptr, &CTotalResultGP::EndCount},
    {GP_COUNTED, "counted", kShortWait, GP_STRONG_WEAK, nullptr},
    {GP_STRONG_WEAK, "strong weak", kNextFrame, GP_STRONG_WEAK_SHOWN, nullptr, nullptr,
     &CTotalResultGP::StrongWeakStep},
    {GP_STRONG_WEAK_SHOWN, "strong weak shown", 0.0f, GP_CLOSE, &CTotalResultGP::StrongWeakShown},
    {GP_CLOSE, "close", kNextFrame, GP_CLOSING, nullptr, nullptr, &CTotalResultGP::CloseStep},
    {GP_CLOSING, "closing", kCloseWait, GP_CLOSING, &CTotalResultGP::ClosingStep},
    {GP_LEVEL_UP, "level up", kNextFrame, GP_LEVEL_UP_SHOWN, nullptr, nullptr, &CTotalResultGP::LevelUp},
    {GP_LEVEL_UP_SHOWN, "level up shown", kLevelUpHold, GP_LEVEL_UP_END, nullptr},
    {GP_LEVEL_UP_END, "level up end", kNextFrame, GP_COUNT_START, nullptr, nullptr, &CTotalResultGP::EndLevelUp},
    {GP_EXPLAIN_OPEN, "explain open", kNextFrame, GP_EXPLAIN, nullptr, nullptr, &CTotalResultGP::OpenExplain},
    {GP_EXPLAIN, "explain", 0.0f, GP_EXPLAIN_CLOSE, &CTotalResultGP::ExplainShown},
    {GP_EXPLAIN_CLOSE, "explain close", 0.0f, GP_GAINS_WAIT, &CTotalResultGP::CloseExplain},
};

// ShowGraph sets the clips and values first and drawing is enabled after, so the parts do not
// appear with what they were set up with.
void CTotalResultGP::GraphStep()
{
    ShowGraph();
    for (int32_t g = 0; g < 8; ++g) {
        for (CSprite* s : {&bars[g], &barBases[g], &strongWeak[g], &totals[g], &gains[g], &terms[g]}) {
            s->SetDrawEnable(1);
        }
    }
    for (CSprite& s : scaleLabels) {
        s.SetDrawEnable(1);
    }
}

// The row names itself as the next state because the choice is made here: with an explanation due
// the count waits for it, otherwise the gains follow. buttonState 1 lets the info button take
// touches from now on.
void CTotalResultGP::GraphShown()
{
    if (RowOver()) {
        buttonState = 1;
        ChrTrunkMgr_SetTouchMode(explainNeeded != 0 ? 0 : 1);
        ChangePhase(kPhases, explainNeeded != 0 ? GP_EXPLAIN_OPEN : GP_GAINS_WAIT);
    }
}

// Entered at the start of the count and again after a level-up, so the sound gets a port each
// time. The port is kept because LevelUp's path and EndCount have to stop this sound.
void CTotalResultGP::StartCount()
{
    timeCountPort = SoundMgr_GetPortSe();
    SoundMgr_PlayPort(timeCountPort, "se/Time_Count.adx", kSeRow, 348, kPan, 0);
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
}

void CTotalResultGP::CountStepState()
{
    int32_t r = CountStep();
    // The skip is looked at only while the count is still going. A skip leaves r at 0, so the
    // level-up or the end it jumped to is picked up by CountStep in the next frame.
    if (r == 0 && SkipBar_CheckSkip() != 0) {
        Skip();
    }
    if (r == 2) {
        // The counting sound would otherwise run on through the 180 frames of the announcement;
        // StartCount begins it anew afterwards.
        SoundMgr_StopPort(timeCountPort);
        ChangePhase(kPhases, GP_LEVEL_UP);
    } else if (r == 1) {
        GoOn();
    }
}

void CTotalResultGP::EndCount()
{
    SoundMgr_StopPort(timeCountPort);
    SkipBar_Close(0);
}

void CTotalResultGP::StrongWeakStep()
{
    for (int32_t g = 0; g < 8; ++g) {
        CSprite& s = strongWeak[g];
        s.ClearNextClip();
        s.SetAutoHide(0);
        int32_t frame = 0;
        // The strong genre is tested first, so it wins if both indices are the same. The sound
        // plays only if the strong genre changed with this game; a new weak genre is silent.
        if (g == strongAfter) {
            frame = 1;
            if (strongAfter != strongBefore) {
                PlaySe("se/Genre_Good.adx", 265);
            }
        } else if (g == weakAfter) {
            frame = 2;
        }
        ValueClip(&s, 1, frame);
        s.SetClip(0);
        s.SetFrame(0.0f);
        s.SetLoop(1);
    }
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
}

void CTotalResultGP::StrongWeakShown()
{
    // The time spent with the info window open is added, so reading it does not cost viewing time:
    // 90 frames of it make the hold 150. With the cap of 300 on extraWait, the hold is at most
    // 360.
    if (m_Phase.Frames() > kShortWait + extraWait) {
        GoOn();
    }
}

void CTotalResultGP::CloseStep()
{
    // StepInfoButton acts on 1 and 2 only, so 3 shuts off touches while the screen closes.
    buttonState = 3;
    SkipBar_Close(0);
    Hide(&base);
    for (CSprite* s : {&scaleLabels[0], &scaleLabels[1], &scaleLabels[2], &leagueMark, &leagueRateNumber,
                       &missRateNumber, &infoWindow}) {
        s->SetVisible(0);
    }
    for (int32_t g = 0; g < 8; ++g) {
        multipliers[g].SetVisible(0);
        for (CSprite* s : {&bars[g], &barBases[g], &totals[g], &gains[g], &terms[g]}) {
            s->SetDrawEnable(0);
        }
    }
    for (CSprite& s : scaleLabels) {
        s.SetDrawEnable(0);
    }
    Hide(&infoButton);
    CV2GameResult_CloseParts();
    ChrTrunkMgr_SetTouchMode(0);
}

void CTotalResultGP::ClosingStep()
{
    // The task lives on through the 18 frames of closing, so the parts still advance and draw. The
    // kill comes after that.
    if (RowOver()) {
        Kill();
        ChangePhase(kPhases, GP_KILLED);
    }
}

void CTotalResultGP::EndLevelUp()
{
    for (int32_t g = 0; g < 8; ++g) {
        Hide(&titleParts[g]);
        platesA[g].FadeOut(0);
        platesB[g].FadeOut(0);
    }
}

void CTotalResultGP::OpenExplain()
{
    // The pointer is both the guard against a second page and what ExplainShown polls. The page is
    // a task under this screen, so CloseExplain ends it with Kill and clears the pointer.
    if (explainPage == nullptr) {
        explainPage = new CResultExplain(this, 2);
    }
    SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
}

void CTotalResultGP::ExplainShown()
{
    if (explainPage == nullptr || explainPage->m_Phase.Phase() == RESULTEXPLAIN_ENDED) {
        GoOn();
    }
}

void CTotalResultGP::CloseExplain()
{
    if (explainPage != nullptr) {
        explainPage->Kill();
        explainPage = nullptr;
    }
    SkipBar_Close(0);
    GoOn();
}

void CTotalResultGP::StepState() { RunRows(kPhases); }

void CTotalResultGP::ShowGraph()
{
    BeginShow(&base);
    for (int32_t k = 0; k < 9; ++k) {
        ValueClip(&base, kMarkerClips[k], int32_t(GraphFrame(thresholds[k])));
    }
    // In league group 0, or at a rate of exactly 10, the league's mark and rate are not shown, nor
    // is the miss rate, which depends on them.
    const bool multiplied = leagueGroup != 0 && leagueRate != 10;
    ValueClip(&base, kLeagueMarkerClip, multiplied ? 1 : 0);
    base.SetClip(0);
    base.SetFrame(0.0f);
    base.SetLoop(0);
    base.SetNextClip(2);
    for (int32_t g = 0; g < 8; ++g) {
        BeginShow(&barBases[g]);
        barBases[g].SetLoop(0);
        ValueClip(&barBases[g], 0, 0);
        BeginShow(&strongWeak[g]);
        ValueClip(&strongWeak[g], 1, g == strongBefore ? 1 : g == weakBefore ? 2 : 0);
        strongWeak[g].SetClip(0);
        strongWeak[g].SetFrame(0.0f);
    }
    if (multiplied) {
        BeginShow(&leagueMark);
        ValueClip(&leagueMark, 0, leagueGroup);
        BeginShow(&leagueRateNumber);
        Digits(&leagueRateNumber, leagueRate, 3, 0);
        if (missRate != 0) {
            BeginShow(&missRateNumber);
            Digits(&missRateNumber, missRate, 3, 0);
        }
    }
    for (CGenreMultiplier& m : multipliers) {
        BeginShow(&m);
        Appear(&m);
    }
    // Puts the current values into the bars and labels at once, before AdvanceParts first
    // evaluates them.
    DrawGraph();
    // A player who is about to get the full explanation is not offered the info button.
    if (explainNeeded == 0) {
        BeginShow(&infoButton);
        infoButton.SetLoop(0);
        Appear(&infoButton);
    }
}

void CTotalResultGP::ShowGains()
{
    for (int32_t g = 0; g < 8; ++g) {
        // A genre without a change gets neither a number nor the sound. The number holds still
        // until the count: AdvanceParts moves it only in clip 4, which StartGainClips sets.
        if (gain[g] == 0) {
            continue;
        }
        SoundMgr_PlaySeMax("se/412_results.adx", kSeRow, 70, 1);
        CSprite& n = gains[g];
        n.SetVisible(1);
        n.ClearNextClip();
        n.SetAutoHide(0);
        Digits(&n, gain[g], 4, 0);
        ValueClip(&n, 5, gain[g] < 0 ? 1 : 0);
        n.SetLoop(0);
    }
}

void CTotalResultGP::LevelUp()
{
    const int32_t g = levelUpGenre, j = levelUpIndex;
    PlaySe("se/09_Yorokobi.adx", 10);
    PlaySe("se/Levelup.adx", 301);
    BeginShow(&titleParts[g]);
    titleParts[g].SetLoop(0);
    Appear(&titleParts[g]);
    int32_t ids[9];
    NickNameMgr_GetGenreTitleIds(g, ids);
    // Two plates of the same title are used, at priorities 4010 and 3998. Draw places them on
    // different elements of the title part and gives the second a blend override.
    platesA[g].Set(ids[j], 1, 4010, 1, 0);
    platesA[g].FadeIn(0);
    platesB[g].Set(ids[j], 1, 3998, 1, 0);
    platesB[g].FadeIn(0);
    CGenreMultiplier& m = multipliers[g];
    // Only the stored level changes now. The visible multiplier takes it over in AdvanceParts,
    // once clip 1 has ended.
    m.m_iLevel = j + 1;
    m.ClearNextClip();
    m.SetClip(1);
    m.SetFrame(0.0f);
    m.SetLoop(0);
}

// Carries the counted values into the sprites. It runs once from ShowGraph and then with each
// Draw, so CountStep and Skip need only change the numbers.
void CTotalResultGP::DrawGraph()
{
    if (base.GetClip() == 2) {
        // The frame is read before the marker clips are set and put back after, so the base's loop
        // goes on where it was. While the base is still in its opening clip the markers keep what
        // ShowGraph gave them.
        const float frame = base.GetFrame();
        for (int32_t k = 0; k < 9; ++k) {
            ValueClip(&base, kMarkerClips[k], int32_t(GraphFrame(thresholds[k])));
        }
        base.SetClip(2);
        base.SetFrame(frame);
        base.SetLoop(1);
    }
    for (int32_t i = 0; i < 3; ++i) {
        scaleLabels[i].SetVisible(1);
        // Lower end, middle and upper end of the scale: 500, 1000 and 1500 for a range of 500 to
        // 1500.
        Digits(&scaleLabels[i], rangeMin + i * ((rangeMax - rangeMin) / 2), 7, 0);
        scaleLabels[i].SetFrame(0.0f);
        scaleLabels[i].SetLoop(0);
    }
    for (int32_t g = 0; g < 8; ++g) {
        CSprite& b = bars[g];
        b.SetVisible(1);
        const int32_t target = pointsBefore[g] + gain[g];
        ValueClip(&b, 2, int32_t(GraphFrame(shownPoints[g])));
        // This clip takes the lower of the shown and the final points. In a gain it equals clip 2;
        // in a loss, shown 1000 on the way to 900, it already stands at 900 while clip 2 comes
        // down to it.
        ValueClip(&b, 1, int32_t(GraphFrame(shownPoints[g] < target ? shownPoints[g] : target)));
        ValueClip(&b, 3, 0);
        ValueClip(&b, 0, int32_t(GraphFrame(shownPoints[g] - shownTerm[g])));
        ValueClip(&b, 3, 0);
        b.SetLoop(1);
        // The numbers are shown with their bar (set up hidden, nothing else shows them).
        totals[g].SetVisible(1);
        terms[g].SetVisible(1);
        Digits(&totals[g], shownPoints[g], 7, 0);
        // The best term stands until the current one passes it: with a best of 400 and a term
        // counting from 350 to 420, the number starts to move only after 400.
        Digits(&terms[g], shownTerm[g] > bestTerm[g] ? shownTerm[g] : bestTerm[g], 5, 0);
        ValueClip(&terms[g], 5, 1);
    }
}

void CTotalResultGP::AdvanceParts()
{
    for (CSprite* s : {&base, &scaleLabels[0], &scaleLabels[1], &scaleLabels[2]}) {
        s->Evaluate(0);
        s->UpdateScaled(1.0f);
    }
    for (int32_t g = 0; g < 8; ++g) {
        for (CSprite* s : {&bars[g], &barBases[g], &strongWeak[g], &titleParts[g]}) {
            s->Evaluate(0);
            s->UpdateScaled(1.0f);
        }
        platesA[g].Update();
        platesB[g].Update();
        if (gains[g].GetClip() == 4) {
            gains[g].UpdateScaled(1.0f);
        }
        CGenreMultiplier& m = multipliers[g];
        m.UpdateScaled(1.0f);
        // The level-up clip has run out: the multiplier now changes to its new level and goes back
        // to looping.
        if (m.GetClip() == 1 && m.IsEnd() != 0) {
            ValueClip(&m, 4, m.m_iLevel);
            m.SetVisible(1);
            Appear(&m);
            m.SetLoop(1);
        }
        m.Evaluate(0);
    }
    for (CSprite* s : {&infoButton, &infoWindow}) {
        s->Evaluate(0);
        s->UpdateScaled(1.0f);
    }
}

// The window is open only while the button is held: 1 waits for a touch, 2 holds the window until
// the touch ends or leaves the button, then returns to 1.
void CTotalResultGP::StepInfoButton()
{
    if (buttonState == 1) {
        if (TouchArea_HitTest(&touch) && TouchArea_IsHit(&touch, "BUTTON")) {
            PlaySe("se/19_Sentaku_Touch.adx", 21);
            PlaySe("se/Window_Hanyou.adx", 368);
            infoButton.SetClip(3);
            infoButton.SetFrame(0.0f);
            infoButton.SetNextClip(4);
            BeginShow(&infoWindow);
            Appear(&infoWindow);
            buttonState = 2;
        }
    } else if (buttonState == 2) {
        // Not reset on closing, so several looks add up until the cap; StrongWeakShown waits that
        // much longer.
        extraWait += FrameTimer_GetFrameDelta();
        extraWait = extraWait > kInfoLimit ? kInfoLimit : extraWait;
        if (!(TouchArea_HitTestBegin(&touch) && TouchArea_IsHit(&touch, "BUTTON"))) {
            infoButton.SetClip(5);
            infoButton.SetFrame(0.0f);
            infoButton.SetNextClip(2);
            Hide(&infoWindow);
            buttonState = 1;
        }
    }
}

void CTotalResultGP::Draw()
{
    if (started == 0 || layoutLoaded == 0) {
        return;
    }
    // The current layer is remembered and selected again at the end, so what is drawn after this
    // screen does not depend on it.
    const int32_t old = DrawLayer_GetCurrentIndex();
    base.Draw(nullptr);
    DrawGraph();
    for (CSprite& s : scaleLabels) {
        s.Draw(nullptr);
    }
    for (int32_t g = 0; g < 8; ++g) {
        bars[g].Draw(nullptr);
        barBases[g].Draw(nullptr);
        titleParts[g].Draw(nullptr);
        strongWeak[g].Draw(nullptr);
        const SpriteElementValues* anchor = base.GetElementValues(kGenreAnchor + g);
        // The plates take their place and alpha from the elements of this frame, so placing must
        // come before their Draw.
        PlacePlate(&platesA[g], anchor, titleParts[g].GetElementValues(3));
        platesA[g].Draw();
        PlacePlate(&platesB[g], anchor, titleParts[g].GetElementValues(4));
        platesB[g].SetBlendOverride(1);
        platesB[g].Draw();
        const SpriteElementValues* top = bars[g].GetElementValues(2);
        if (anchor != nullptr && top != nullptr) {
            float x = anchor->x + top->x;
            const float y = anchor->y + top->y;
            // The logarithm has no value for zero or less, so such points get the fixed offset of
            // 15.
            if (shownPoints[g] <= 0) {
                x += 15.0f;
            } else {
                // Counts the digits, 1200 giving 4, at 15 units each. If they fit between the
                // scale's edge and the bar's end, the number goes left of the end, otherwise
                // right. With the edge at 300, an end at 500 leaves 440 and gives x = 485; an end
                // at 340 leaves only 280 and gives x = 400.
                const int32_t n = int32_t(std::log10(double(shownPoints[g])) + 1);
                const SpriteElementValues* edge = base.GetElementValues(kScaleAnchor);
                x += edge != nullptr && x - 15.0f * float(n) >= edge->x ? -15.0f : 15.0f * float(n);
            }
            DrawAt(&totals[g], x, y);
            DrawAt(&gains[g], x, y);
        }
        const SpriteElementValues* termAt = barBases[g].GetElementValues(2);
        DrawAt(&terms[g], SumX(anchor, termAt), SumY(anchor, termAt));
        const SpriteElementValues* markAt = base.GetElementValues(kGenreAnchor + multipliers[g].m_iGenre);
        DrawAt(&multipliers[g], SumX(markAt, nullptr), SumY(markAt, nullptr));
    }
    infoButton.Draw(nullptr);
    missRateNumber.Draw(nullptr);
    leagueMark.Draw(nullptr);
    leagueRateNumber.Draw(nullptr);
    infoWindow.Draw(nullptr);
    DrawLayer_Select(old);
}

void TotalResultGP_Create(PnTask* parent) { CTotalResultGP::Create(parent); }
// Does nothing if the screen does not exist. Together with TotalResultGP_Start it releases the
// screen; the two may come in either order, since Update checks for both.
void TotalResultGP_SetResult()
{
    if (CTotalResultGP* screen = CTotalResultGP::Get()) {
        screen->ReadAfter();
    }
}
void TotalResultGP_Start()
{
    if (CTotalResultGP* screen = CTotalResultGP::Get()) {
        screen->started = 1;
    }
}
// The end is told by the screen being gone, so this also answers 1 before TotalResultGP_Create has
// been called.
int32_t TotalResultGP_IsEnd() { return CTotalResultGP::Get() == nullptr ? 1 : 0; }
CTotalResultGP* TotalResultGP_Get() { return CTotalResultGP::Get(); }
