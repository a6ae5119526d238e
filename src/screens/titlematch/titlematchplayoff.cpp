// titlematchplayoff.cpp -- the play-off's title-match panel of a versus intro: win rates, the
// sides' titles and the titles at stake sliding in one after the other
//
//   [set-up]  win rates, titles at stake, each side's three titles
//   [start]   the panels, built when the screen leaves its wait
//   [phases]  in (30) -> side titles (to 150) -> a title slides in (6 + 240 each) -> out (60)
#include "screens/titlematch/titlematchplayoff.h"

#include "screens/titlematch/titlematch.h"

#include <algorithm>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "player/playerdata.h"
#include "player/profile.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/flowsprites.h"
#include "screens/flow/tutorial.h"
#include "screens/items/titlematchcheck.h"

namespace {

// Runs the panel as one screen task: construction takes a snapshot of the rates, side titles and
// stakes, Start builds the sprites from it, and Update then drives the phase table. The enter and
// step methods named in that table change m_iIndex, m_fSlideX and the camera cue, and the rest of
// Update turns that state into sprite poses and plate positions for Draw. m_uStake is read as a
// list that ends at its first zero or after its sixteenth entry. The start call only leaves a
// request, which Update acts on once the banks are in or the load limit has passed.
constexpr int32_t kLayout = 119;
constexpr int32_t kBaseItem = 0, kTitleNullItem = 1, kNumberItem = 2, kTextItem = 64, kFavoriteItem = 65;
// The side elements are two apart, one per plate: 62, 64 and 66 for the own side, 68, 70 and 72
// for the rival. The favourite marks follow at 74 and 75.
constexpr int32_t kHeadingElement = 9, kNumberElement = 10, kSideElement = 62, kFavoriteElement = 74;
constexpr int32_t kMarkAppearing = 1, kMarkLeaving = 6;
constexpr int32_t kSpriteLayer = 61, kStakeLayer = 62;
constexpr int32_t kSidePriority = 4020, kStakePriority = 3000;
constexpr float kInFrames = 30.0f, kNoSideStart = 102.0f, kSideFrames = 150.0f;
constexpr float kSlideWait = 6.0f, kTitleFrames = 240.0f, kOutFrames = 60.0f;
// At 48 a frame the way from 1280 to 512 takes 16 frames, a small part of the 240 a title is
// shown.
constexpr float kSlideFrom = 1280.0f, kSlideTo = 512.0f, kSlideStep = 48.0f, kSlideY = 400.0f;
constexpr char kHeading[] = "勝率（最新対人１００戦）";

const char* const kBanks[] = {"v2_titlematch", "titleplate_b", "titleplate_c"};

// Both ends belong to the range.
struct TitleRange {
    int32_t first, last, quizType;
};
constexpr TitleRange kRanges[] = {{10, 19, 0}, {31, 39, 4}, {40, 49, 7}, {50, 59, 10}, {151, 159, 2}};

// The count has to match kBanks; a bank added there without raising it would not be waited for.
bool AllLoaded() { return TitleMatch_BanksLoaded(kBanks, 3); }

// May give null; SetUp checks for it before it reads a side's rate or series.
CPlayerData* SideData(int32_t side) { return side == 0 ? Game_GetMyPlayerData() : Game_GetRivalPlayerData(); }

bool IsTitle(uint16_t id) { return id != 0; }

} // namespace

int32_t TitleMatchPlayoff_QuizTypeOfTitle(int32_t title)
{
    for (const TitleRange& r : kRanges) {
        if (title >= r.first && title <= r.last) {
            return r.quizType;
        }
    }
    return -1;
}

// Fills the slots from the left and leaves the rest 0, which the panel takes as no plate. The
// return value tells only whether favourites were used, so 0 can still come with filled slots.
int32_t TitleMatchPlayoff_PickSideTitles(const PlayoffSideInput& in, int32_t quizType, int32_t slots[3])
{
    for (int32_t i = 0; i < PLAYOFF_SIDE_SLOTS; ++i) {
        slots[i] = 0;
    }
    if (in.player == nullptr) {
        return 0;
    }
    if (in.favoritesAllowed && (in.series[0] != 0 || in.series[1] != 0 || in.series[2] != 0)) {
        int32_t filled = 0;
        for (int32_t n : in.series) {
            if (n == 0) {
                continue;
            }
            // Counts down so that the first hit is the highest held title: series 4 with 42 and 45
            // held tries 49 to 46, then takes 45. A series with nothing held uses no slot, and the
            // next one moves up.
            for (int32_t t = 10 * n + 9; t >= 10 * n; --t) {
                if (in.player->HasTitle(uint16_t(t))) {
                    slots[filled++] = t;
                    break;
                }
            }
        }
        // With none of the series held, the slots are still all 0 and the choice falls through to
        // the quiz type's title.
        if (filled > 0) {
            return 1;
        }
    }
    // Goes upwards without stopping, so a later hit overwrites an earlier one and the highest held
    // title stays: 13 and 17 held for quiz type 0 leave 17.
    for (const TitleRange& r : kRanges) {
        for (int32_t t = r.first; t <= r.last; ++t) {
            if (r.quizType == quizType && in.player->HasTitle(uint16_t(t))) {
                slots[0] = t;
            }
        }
    }
    // At most slot 0 is taken here, so the fifth id always finds room. The loop after it checks
    // the space itself: {101, 102, 103, 104, 105} after title 157 gives 157, 105, 101.
    if (in.versus != nullptr) {
        int32_t filled = slots[0] != 0 ? 1 : 0;
        if (in.versus[4] != 0) {
            slots[filled++] = in.versus[4];
        }
        for (int32_t i = 0; i < 4 && filled < PLAYOFF_SIDE_SLOTS; ++i) {
            if (in.versus[i] != 0) {
                slots[filled++] = in.versus[i];
            }
        }
    }
    return 0;
}

// Returns how many entries of out are set, four at most (9999). Entries past the count are left
// unwritten, so callers must stop there.
int32_t TitleMatchPlayoff_RatePoses(int32_t v, PlayoffRatePose out[4])
{
    if (v >= 10000) {
        out[0] = {5, 0.0f};
        return 1;
    }
    if (v < 0) {
        out[0] = {6, 0.0f};
        return 1;
    }
    int32_t count = 0;
    out[count++] = {1, float(v % 10)};
    // Goes on while the rate reaches the next place, so no leading zeros are posed but inner ones
    // are: 305 gives clip 1 at 5, clip 2 at 0 and clip 3 at 3.
    for (int32_t clip = 2, place = 10; clip <= 4 && v >= place; ++clip, place *= 10) {
        out[count++] = {clip, float(v / place % 10)};
    }
    return count;
}

// ---- [set-up]

CV2TitleMatchPlayoff::CV2TitleMatchPlayoff(PnTask* parent) : CScreenTask(parent)
{
    // The data is read here, not at the start, so what changes in the players' data between
    // creation and start does not show in the panel.
    SetUp();
    for (const char* b : kBanks) {
        HoldBank(b);
    }
}

CV2TitleMatchPlayoff::~CV2TitleMatchPlayoff()
{
    for (CTitlePlate& p : m_SidePlate) {
        p.Release();
    }
    for (CTitlePlate& p : m_StakePlate) {
        p.Release();
    }
    m_Sprites.Release();
}

void CV2TitleMatchPlayoff::SetUp()
{
    m_iQuizType = GameMgr_GetQuizKind();
    CPlayerData* own = SideData(0);
    CPlayerData* rival = SideData(1);
    for (int32_t side = 0; side < 2; ++side) {
        const CPlayerData* d = SideData(side);
        // Without player data or with a quiz type outside 0 to 10 the rate keeps its initial -1,
        // which RatePoses turns into the no-record clip.
        if (d != nullptr && m_iQuizType >= 0 && m_iQuizType <= 10) {
            m_iWinRate[side] = Summary_GetWinRate(d->m_Summary, m_iQuizType);
        }
    }
    NickNameMgr_CheckTitleMatch2P(own, rival, m_uStake, 0);
    const int32_t type = Game_GetGameType();
    for (int32_t side = 0; side < 2; ++side) {
        PlayoffSideInput in{SideData(side), {}, type == GAMETYPE_LEAGUE || type == GAMETYPE_REMATCH, nullptr};
        if (in.player != nullptr) {
            PlayerData_GetFavoriteSeries(in.player, in.series);
        }
        // in.versus points into this local array, which lasts for one pass of the loop;
        // PickSideTitles copies the ids it picks into m_iSide, so nothing refers to it afterwards.
        uint16_t versus[5] = {};
        if (own != nullptr && rival != nullptr) {
            // The other side's data goes in: the rival's for the own side and the own for the
            // rival's. Unless both players are there, versus stays null and the side gets no
            // versus titles.
            NickNameMgr_GetVersusTitles(side == 0 ? rival : own, side, versus);
            in.versus = versus;
        }
        m_iFavorites[side] = TitleMatchPlayoff_PickSideTitles(in, m_iQuizType, m_iSide[side]);
        for (int32_t slot : m_iSide[side]) {
            // One flag for both sides: a single title on either is enough for the full side-title
            // phase.
            m_iHasSideTitles |= slot != 0 ? 1 : 0;
        }
    }
}

// ---- [start]

void CV2TitleMatchPlayoff::Start()
{
    m_Sprites.Create(kLayout);
    CSprite* base = Item(kBaseItem);
    CSprite* null = Item(kTitleNullItem);
    // Update has already entered the coming-in phase, so leaving here costs only the pictures; the
    // phases still run and the intro still sees an end.
    if (base == nullptr || null == nullptr) {
        return;
    }
    // Frame 0 when the own rate is higher, 1 when the rival's is, 2 when they are equal. No record
    // counts as -1, so even a rate of 0 is ahead of it.
    const int32_t ahead = m_iWinRate[0] > m_iWinRate[1] ? 0 : m_iWinRate[0] < m_iWinRate[1] ? 1 : 2;
    base->SetVisible(1);
    FlowSprite_EvaluateAt(base, 3, float(ahead));
    FlowSprite_EvaluateAt(base, 0, 0.0f);
    FlowSprite_PlayOnce(base, 0);
    m_aMark[kBaseItem] = kMarkAppearing;
    null->SetVisible(1);
    FlowSprite_EvaluateAt(null, 3, 0.0f);
    FlowSprite_EvaluateAt(null, 0, 0.0f);
    FlowSprite_PlayOnce(null, 0);
    m_aMark[kTitleNullItem] = kMarkAppearing;
    for (int32_t side = 0; side < 2; ++side) {
        CSprite* n = Item(kNumberItem + side);
        const int32_t v = m_iWinRate[side];
        n->SetVisible(1);
        n->AttachTo(base, kNumberElement + side);
        PlayoffRatePose poses[4];
        const int32_t count = TitleMatchPlayoff_RatePoses(v, poses);
        for (int32_t k = 0; k < count; ++k) {
            FlowSprite_EvaluateAt(n, poses[k].clip, poses[k].frame);
        }
        FlowSprite_EvaluateAt(n, 0, 0.0f);
        FlowSprite_PlayOnce(n, 0);
        m_aMark[kNumberItem + side] = kMarkAppearing;
        CSprite* fav = Item(kFavoriteItem + side);
        fav->AttachTo(null, kFavoriteElement + side);
        FlowSprite_EvaluateAt(fav, 3, float(side));
        // Stays hidden until ShowSideTitles opens it for a side that shows favourites.
        fav->SetVisible(0);
    }
    Item(kTextItem)->SetVisible(0);
}

void CV2TitleMatchPlayoff::ShowSideTitles()
{
    CSprite* null = Item(kTitleNullItem);
    if (null == nullptr) {
        return;
    }
    FlowSprite_EvaluateAt(null, 4, 0.0f);
    FlowSprite_PlayOnce(null, 4);
    m_aMark[kTitleNullItem] = kMarkAppearing;
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t i = 0; i < PLAYOFF_SIDE_SLOTS; ++i) {
            if (m_iSide[side][i] != 0) {
                // The two sides share one array, three plates each: the rival's second title is 1
                // * 3 + 1 = 4. Update and Draw take k apart again with the same 3.
                CTitlePlate& p = m_SidePlate[side * PLAYOFF_SIDE_SLOTS + i];
                p.Set(m_iSide[side][i], 1, kSidePriority, 1, 0);
                p.FadeIn(0);
            }
        }
        if (m_iFavorites[side] != 0) {
            CSprite* fav = Item(kFavoriteItem + side);
            FlowSprite_EvaluateAt(fav, 3, float(side));
            FlowSprite_Open(fav, 0, 2);
        }
    }
    CSprite* text = Item(kTextItem);
    FlowSprite_EvaluateAt(text, 0, 0.0f);
    FlowSprite_PlayOnce(text, 0, 2, 1);
    m_aMark[kTextItem] = kMarkAppearing;
}

// Also reached when ShowSideTitles was not called, as in a league game without any titles; the
// checks on slots, favourites and the caption's visibility then leave those parts alone.
void CV2TitleMatchPlayoff::HideSideTitles()
{
    CSprite* null = Item(kTitleNullItem);
    if (null == nullptr) {
        return;
    }
    FlowSprite_EvaluateAt(null, 5, 0.0f);
    FlowSprite_PlayOnce(null, 5);
    m_aMark[kTitleNullItem] = kMarkLeaving;
    for (int32_t side = 0; side < 2; ++side) {
        for (int32_t i = 0; i < PLAYOFF_SIDE_SLOTS; ++i) {
            if (m_iSide[side][i] != 0) {
                m_SidePlate[side * PLAYOFF_SIDE_SLOTS + i].FadeOut(0);
            }
        }
        if (m_iFavorites[side] != 0) {
            CSprite* fav = Item(kFavoriteItem + side);
            fav->SetVisible(1);
            FlowSprite_Close(fav, 1);
            fav->Evaluate(1);
        }
    }
    CSprite* text = Item(kTextItem);
    if (text->IsVisible()) {
        text->ClearNextClip();
        FlowSprite_EvaluateAt(text, 1, 0.0f);
        FlowSprite_PlayOnce(text, 1);
        m_aMark[kTextItem] = kMarkLeaving;
    }
}

bool CV2TitleMatchPlayoff::Skipped()
{
    // When skipping is not allowed the skip bar is not even asked.
    if (!m_iSkipAllowed || SkipBar_CheckSkip() == 0) {
        return false;
    }
    FlowSound_PlaySe("se/Skip.adx", 346);
    SkipBar_Close(0);
    return true;
}

// ---- [phases]

// Each phase: the frames it waits, the phase after, its step and what it does as it is entered. A
// phase's time is the frames counted in it before this frame (the coming in's: with this one, as it
// starts in the frame that counts first), so a wait to a time of T is one of more than T - 1 frames
// (the coming in's T - 2). The side titles and a title at stake go on to the next title's slide, or
// out once no title is left.
const ScreenPhase<CV2TitleMatchPlayoff> CV2TitleMatchPlayoff::kPhases[5] = {
    {PLAYOFF_IN, "in", kInFrames - 2.0f, PLAYOFF_SIDE_TITLES, nullptr},
    {PLAYOFF_SIDE_TITLES, "side titles", kSideFrames - 1.0f, PLAYOFF_SLIDE_WAIT, &CV2TitleMatchPlayoff::ShowSides,
     &CV2TitleMatchPlayoff::EnterSides},
    {PLAYOFF_SLIDE_WAIT, "slide wait", kSlideWait - 1.0f, PLAYOFF_STAKE, nullptr},
    {PLAYOFF_STAKE, "title at stake", kTitleFrames - 1.0f, PLAYOFF_SLIDE_WAIT, &CV2TitleMatchPlayoff::ShowStake,
     &CV2TitleMatchPlayoff::EnterStake},
    {PLAYOFF_OUT, "out", kOutFrames - 1.0f, PLAYOFF_END, nullptr},
    // PLAYOFF_WAIT: Update starts the panel; PLAYOFF_END: none, the intro deletes it.
};

float CV2TitleMatchPlayoff::Time() const { return m_Phase.Frames(); }

// Adds the difference to the running count, so Frames() reads the given time afterwards: at 40, a
// move to 150 adds 110.
void CV2TitleMatchPlayoff::SkipTo(float time) { m_Phase.Add(time - m_Phase.Frames()); }

// Without side titles to show their time starts at 102.
void CV2TitleMatchPlayoff::EnterSides()
{
    if (m_iHasSideTitles) {
        ShowSideTitles();
    } else {
        // Leaves 150 - 102 = 48 frames of the phase, during which no side plates are shown.
        SkipTo(kNoSideStart);
    }
}

void CV2TitleMatchPlayoff::ShowSides()
{
    if (Skipped()) {
        // 150 lies past the phase's wait of 149, so the RowOver check below lets the phase end in
        // this same frame.
        SkipTo(kSideFrames);
    }
    if (!RowOver()) {
        return;
    }
    // m_iIndex is still 0 here, so this asks whether there is any title at stake.
    if (IsTitle(m_uStake[m_iIndex])) {
        FlowSound_PlayVoice("system_mirk/mirk_100000028.adx", 1391);
        GoOn();
        HideSideTitles();
    } else {
        // Leaves the table's order, which would go on to the slide wait. The camera cue is not
        // touched on this path and stays 0.
        ChangePhase(kPhases, PLAYOFF_OUT);
        const int32_t type = Game_GetGameType();
        // In other games the side titles are not told to leave and are still drawn while the panel
        // goes out.
        if (type == GAMETYPE_LEAGUE || type == GAMETYPE_REMATCH) {
            HideSideTitles();
        }
    }
}

void CV2TitleMatchPlayoff::EnterStake()
{
    FlowSound_PlaySe("se/VS_Genre.adx", 361);
    const int32_t i = m_iIndex;
    if (IsTitle(m_uStake[i])) {
        m_StakePlate[i].Set(m_uStake[i], 2, kStakePriority, 1, 0);
        // A value other than 0 sets the slide going in Update. That code runs after the phases, so
        // the plate already stands at 1280 - 48 = 1232 at the end of this frame, given a frame
        // delta of 1.
        m_fSlideX = kSlideFrom;
        m_iSlideIndex = i;
        m_StakePlate[i].SetPos(kSlideFrom, kSlideY, 1.0f, 1.0f);
        m_StakePlate[i].FadeIn(0);
    }
    // The title before stays up through the slide wait and fades only now, as its successor comes
    // in.
    if (i > 0) {
        m_StakePlate[i - 1].FadeOut(0);
    }
    m_iCameraCue = PLAYOFF_CUE_IN;
}

void CV2TitleMatchPlayoff::ShowStake()
{
    if (Skipped()) {
        SkipTo(kTitleFrames);
    }
    if (!RowOver()) {
        return;
    }
    // Counted up before the test, so a skip cuts one title and the next still gets its own slide
    // and time. After the sixteenth the index is 16, and the bound must be tested first to keep
    // m_uStake[16] from being read.
    ++m_iIndex;
    if (m_iIndex < PLAYOFF_STAKES && IsTitle(m_uStake[m_iIndex])) {
        GoOn();
    } else {
        ChangePhase(kPhases, PLAYOFF_OUT);
        m_iCameraCue = PLAYOFF_CUE_OUT;
    }
}

// The order matters: phases first, as they may start a slide or fade, then the sprites are
// evaluated, and only then are positions and alpha read from their elements. Reading earlier would
// use the last frame's layout.
void CV2TitleMatchPlayoff::Update()
{
    if (!m_iLoaded) {
        // A group that never comes in must not hold the versus intro: after the common limit the
        // screen goes on without its parts.
        if (!AllLoaded()) {
            m_fWaited += FrameTimer_GetFrameDelta();
            if (m_fWaited <= SCREEN_LOAD_LIMIT_FRAMES) {
                return;
            }
            DebugLog("[TitleMatchPlayoff] groups not in after %d frames, going on without them",
                     int32_t(SCREEN_LOAD_LIMIT_FRAMES));
        }
        // Set after a time-out too, so the banks are not asked for again.
        m_iLoaded = 1;
    }
    if (m_Phase.Phase() == PLAYOFF_WAIT) {
        // A start requested while the banks were loading is kept in the flag and taken up here.
        if (!m_iStartRequested) {
            return;
        }
        ChangePhase(kPhases, PLAYOFF_IN);
        Start();
    }
    const float dt = FrameTimer_GetFrameDelta();
    RunRows(kPhases);
    m_Sprites.UpdateScaled(1.0f);
    m_Sprites.Evaluate();
    // 0 means that no title has slid in yet. The value rests at 512 afterwards, so the plate named
    // by m_iSlideIndex keeps being placed there; the max stops a long frame from carrying it past.
    if (m_fSlideX != 0.0f) {
        m_fSlideX = std::max(kSlideTo, m_fSlideX - kSlideStep * dt);
        m_StakePlate[m_iSlideIndex].SetPos(m_fSlideX, kSlideY, 1.0f, 1.0f);
    }
    // Goes over the whole list, so the title before can finish its fade while the current one
    // slides.
    for (int32_t i = 0; i < PLAYOFF_STAKES; ++i) {
        if (IsTitle(m_uStake[i])) {
            m_StakePlate[i].Update();
        }
    }
    CSprite* null = Item(kTitleNullItem);
    // Matches the condition in Draw: during a title at stake the side plates are neither moved nor
    // drawn.
    if (m_Phase.Phase() != PLAYOFF_STAKE && null != nullptr) {
        for (int32_t k = 0; k < 2 * PLAYOFF_SIDE_SLOTS; ++k) {
            if (m_iSide[k / PLAYOFF_SIDE_SLOTS][k % PLAYOFF_SIDE_SLOTS] == 0) {
                continue;
            }
            // The plates follow the layout's own motion: k = 4, the rival's second title, reads
            // element 62 + 2 * 4 = 70.
            const SpriteElementValues* at = null->GetElementValues(kSideElement + 2 * k);
            m_SidePlate[k].SetPos(at != nullptr ? at->x : 0.0f, at != nullptr ? at->y : 0.0f, 1.0f, 1.0f);
            m_SidePlate[k].Update();
        }
    }
    if (const CSprite* base = Item(kBaseItem)) {
        const SpriteElementValues* e = base->GetElementValues(0);
        // The top byte of the colour is the alpha: 0x80 gives 128 / 255, about 0.5. The numbers
        // take it over and so fade together with the base.
        const float alpha = e != nullptr ? float(e->colour >> 24) / 255.0f : 1.0f;
        Item(kNumberItem)->SetAlpha(alpha);
        Item(kNumberItem + 1)->SetAlpha(alpha);
    }
}

void CV2TitleMatchPlayoff::Draw()
{
    // The sprites are created only as this phase is left.
    if (m_Phase.Phase() == PLAYOFF_WAIT) {
        return;
    }
    DrawLayer_Select(kSpriteLayer);
    m_Sprites.Draw();
    if (const CSprite* base = Item(kBaseItem)) {
        const SpriteElementValues* at = base->GetElementValues(kHeadingElement);
        const SpriteElementValues* e = base->GetElementValues(0);
        FontPrint_SetFont(1);
        FontPrint_SetSize(18, 18);
        FontPrint_SetHAlign(1);
        FontPrint_SetColor(255, 255, 255, e != nullptr ? int32_t(e->colour >> 24) : 255);
        FontPrint_SetPriority(kStakePriority);
        const char* name = QuizMgr_GetQuizKindName(m_iQuizType);
        // An unknown quiz type may have no name; a null pointer must not reach %s.
        FontPrint_PrintfF(at != nullptr ? at->x : 0.0f, at != nullptr ? at->y : 0.0f, "%s %s",
                          name != nullptr ? name : "", kHeading);
        // The alignment is shared font state, so it is put back for whoever prints next.
        FontPrint_SetHAlign(0);
    }
    if (m_Phase.Phase() != PLAYOFF_STAKE) {
        for (int32_t k = 0; k < 2 * PLAYOFF_SIDE_SLOTS; ++k) {
            if (m_iSide[k / PLAYOFF_SIDE_SLOTS][k % PLAYOFF_SIDE_SLOTS] != 0) {
                m_SidePlate[k].Draw();
            }
        }
    }
    DrawLayer_Select(kStakeLayer);
    // Once the panel goes out the plates are no longer drawn; the last title needs no fade of its
    // own.
    if (m_Phase.Phase() == PLAYOFF_SLIDE_WAIT || m_Phase.Phase() == PLAYOFF_STAKE) {
        for (int32_t i = 0; i < PLAYOFF_STAKES; ++i) {
            if (IsTitle(m_uStake[i])) {
                m_StakePlate[i].Draw();
            }
        }
    }
    DrawLayer_Select(kSpriteLayer);
}

// ---- the call interface

int32_t TitleMatchPlayoff_Create(PnTask* parent) { return CV2TitleMatchPlayoff::Create(parent) != nullptr ? 1 : 0; }

// Returns 0 when there is no panel to start. Otherwise it only stores the request, and the phase
// changes in Update.
int32_t TitleMatchPlayoff_Start(int32_t skipAllowed)
{
    CV2TitleMatchPlayoff* s = CV2TitleMatchPlayoff::Get();
    if (s == nullptr) {
        return 0;
    }
    s->m_iStartRequested = 1;
    s->m_iSkipAllowed = skipAllowed;
    return 1;
}

// Gives a lasting value, not a one-time event: 0 before the first title at stake, then the same
// cue from frame to frame until the end cue replaces it.
int32_t TitleMatchPlayoff_GetCameraCue()
{
    const CV2TitleMatchPlayoff* s = CV2TitleMatchPlayoff::Get();
    return s != nullptr ? s->m_iCameraCue : 0;
}

// Without a panel this is 0 as well, so the end has to be read before the panel is deleted.
int32_t TitleMatchPlayoff_IsEnd()
{
    const CV2TitleMatchPlayoff* s = CV2TitleMatchPlayoff::Get();
    return s != nullptr && s->m_Phase.Phase() > PLAYOFF_OUT ? 1 : 0;
}

int32_t TitleMatchPlayoff_Delete()
{
    if (CV2TitleMatchPlayoff::Get() == nullptr) {
        return 0;
    }
    CV2TitleMatchPlayoff::Delete();
    return 1;
}

CV2TitleMatchPlayoff* TitleMatchPlayoff_Get() { return CV2TitleMatchPlayoff::Get(); }
