// dspquizset.cpp -- the four-player and doubles stage displays: the quiz set shared by the seat
// motion displays (types 70-73: a motion number per seat, its reaction effect and expression, the
// survival battle's reaction scene) and the stage cue display (74: camera kinds to the stages,
// camera motions of the set, lighting), the cut-in camera of type 69, and the avatars' reaction
// table the seat cameras use too
#include "app/debuglog.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrsurvival.h"
#include "displays/quizscreen/internal/dsp4p.h"
#include "displays/quizscreen/quizcutincamera.h"
#include "displays/quizscreen/quizsetmodel.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/drawlayer.h"

namespace {

constexpr int32_t kNone = -1;
constexpr int32_t kGameDoubles = 7;
constexpr int32_t kSetLighting = 7, kCueLighting = 6;
constexpr int32_t kNoExpression = 15;
constexpr int32_t kKindKeepingEffects = 27; // the quiz kind whose cues leave the avatars' effects

// The avatars' reactions: code, effect, female effect (0: the effect for both); the end row 0.
struct Reaction {
    int16_t code, effect, female;
};
constexpr Reaction kReactions[] = {
    {2100, 6, 53},  {2200, 7, 54},  {2300, 8, 55},  {2400, 6, 53},  {2500, 7, 54},  {3100, 25, 0},  {3110, 25, 0},
    {3120, 25, 0},  {3200, 24, 0},  {3210, 24, 0},  {3220, 24, 0},  {3400, 22, 0},  {3410, 22, 0},  {3420, 22, 0},
    {3500, 23, 0},  {3510, 23, 0},  {3520, 23, 0},  {4700, 3, 0},   {4911, 3, 0},   {5100, 16, 0},  {5110, 17, 58},
    {5200, 18, 0},  {5300, 19, 59}, {5400, 16, 0},  {5500, 18, 0},  {5600, 19, 59}, {5700, 13, 0},  {6100, 3, 0},
    {6110, 20, 60}, {6200, 4, 0},   {6300, 3, 0},   {6310, 21, 61}, {6400, 3, 0},   {6410, 20, 60}, {6500, 3, 0},
    {6600, 3, 0},   {6610, 21, 61}, {6700, 3, 0},   {7100, 13, 0},  {7110, 12, 0},  {7120, 12, 0},  {7200, 12, 0},
    {7300, 12, 0},  {7400, 28, 0},  {8100, 9, 0},   {8110, 20, 60}, {8120, 21, 61}, {8200, 10, 56}, {8300, 27, 0},
    {8400, 29, 0},  {8600, 30, 0},  {8601, 30, 0},  {9100, 13, 10}, {9200, 12, 0},  {9300, 9, 0},   {9400, 26, 62},
    {9930, 33, 35}, {9931, 41, 43}, {9932, 34, 36}, {9933, 42, 44}, {9934, 32, 31}, {9935, 39, 40}, {9936, 38, 37},
    {9937, 45, 46}, {0, 0, 0},
};
static_assert(sizeof kReactions / sizeof kReactions[0] == 65, "64 rows and the end row");

// The pair motions 10012 and 10013 resolved by the seat's and its partner's sexes: the result
// for side 0 and side 1 of the pair.
struct PairMotion {
    int32_t motion;
    int32_t maleFemale[2], femaleMale[2], sameSex[2];
};
constexpr PairMotion kPairMotions[] = {
    {10012, {9934, 9935}, {9936, 9937}, {9930, 9933}},
    {10013, {9936, 9937}, {9934, 9935}, {9932, 9931}},
};

int32_t ResolvePairMotion(int32_t seat, int32_t motion)
{
    for (const PairMotion& p : kPairMotions) {
        if (p.motion != motion) {
            continue;
        }
        const int32_t side = seat & 1;
        const bool male = ChrMgr_IsMale(seat) != 0, partnerMale = ChrMgr_IsMale(seat ^ 1) != 0;
        if (male == partnerMale) {
            return p.sameSex[side];
        }
        return male ? p.maleFemale[side] : p.femaleMale[side];
    }
    return motion;
}

// The stages' camera kind of a cue.
struct CueKind {
    int32_t from, to, kind;
};
constexpr CueKind kCueKinds[] = {
    {0, 0, 11},       {1200, 1201, 11}, {8000, 8001, 11}, {8100, 8101, 11}, {9001, 9002, 11},
    {1000, 1000, 12}, {4000, 4000, 12}, {9000, 9000, 12}, {1101, 1103, 13},
};
constexpr int32_t kPlainCueKind = 10;

int32_t CueKindOf(int32_t v)
{
    for (const CueKind& k : kCueKinds) {
        if (v >= k.from && v <= k.to) {
            return k.kind;
        }
    }
    return kPlainCueKind;
}

// The set's camera step of a cue: a camera group, or a focus on seat cue - first in a mode.
enum CueStep { CUE_GROUP_10, CUE_GROUP_19, CUE_GROUP_20, CUE_FOCUS };
struct CueAction {
    int32_t from, to;
    CueStep step;
    int32_t mode; // of a focus
};
constexpr CueAction kCueActions[] = {
    {8000, 8001, CUE_GROUP_20, 0}, {8100, 8101, CUE_GROUP_20, 0}, {9000, 9002, CUE_GROUP_19, 0},
    {10000, 10003, CUE_FOCUS, 0},  {10004, 10007, CUE_FOCUS, 2},  {10008, 10011, CUE_FOCUS, 1},
};

void PlayCue(CQuizSetModel* set, int32_t c)
{
    for (const CueAction& a : kCueActions) {
        if (c < a.from || c > a.to) {
            continue;
        }
        switch (a.step) {
        case CUE_GROUP_20: set->PlayMainLayer20(c); return;
        case CUE_GROUP_19: set->PlayMainLayer19(c); return;
        case CUE_FOCUS: set->StartSeatCue(c - a.from, a.mode); return;
        default: break;
        }
    }
    set->PlayMainLayer10(c);
}

bool StopsEffects(int32_t c) { return c == 1000 || (c >= 1100 && c <= 1103) || c == 4000; }

int32_t CueLighting(int32_t c)
{
    if (c == 0 || c == 1000 || c == 1200 || c == 1201 || c == 3000) {
        return kSetLighting;
    }
    return c >= 1100 && c <= 1103 ? kCueLighting : -1;
}

void ClearMotion(int32_t seat) { ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f); }

} // namespace

int32_t dsp4p::ReactionEffect(int32_t code, int32_t male)
{
    for (const Reaction& r : kReactions) {
        if (r.code == 0 || r.code == code) {
            return !male && r.female != 0 ? r.female : r.effect;
        }
    }
    return 0;
}

void ScrDspMgr::ChangeRunningStages(int32_t word0)
{
    for (int32_t stage : {DSP_STAGE09, DSP_STAGE10, DSP_STAGE11, DSP_STAGE13, DSP_STAGE14}) {
        if (Runs(stage)) {
            RequestWord(stage, SCRDSP_CHANGE, word0);
        }
    }
}

// ---- the cut-in camera (69) ----

void ScrDspMgr::CutInStart(ScrDspSlot*)
{
    // Two cameras would shoot into the same targets, and the older one's teardown would take them
    // from the newer one: the running camera ends first.
    if (m_pCutInCamera != nullptr) {
        m_pCutInCamera->Release();
        m_pCutInCamera->Kill();
    }
    m_pCutInCamera = new CQuiz4PCutInCamera(this, Game_GetGameType() == kGameDoubles ? 1 : 0);
}

void ScrDspMgr::CutInStop(ScrDspSlot*)
{
    if (m_pCutInCamera != nullptr) {
        m_pCutInCamera->Release(); // its targets go now, not when the sweep comes
        m_pCutInCamera->Kill();
        m_pCutInCamera = nullptr;
    }
}

// ---- the seat motions (70-73) and the stage cues (74) ----

void ScrDspMgr::SeatMotionStart(ScrDspSlot* s)
{
    const int32_t type = SlotOf(s);
    const int32_t seat = type == DSP_QUIZ_SET ? -1 : type - DSP_SEAT_MOTION_0;
    s->m_aArg[0] = kNone;
    ChrMgr_LoadMask(1);
    m_iCamCutLock = 0; // the quiz camera's work words
    m_iMyPenaltyFx = 0;
    m_iRivalPenaltyFx = 0;
    DrawLayer_ClearFlag();
    PostFilter_SetStrength(0.0f);
    if (seat < 0) {
        for (int32_t n = 0; n < 4; n++) {
            ChrMgr_SetCharacter(n, nullptr);
            ClearMotion(n);
        }
    } else {
        ClearMotion(seat);
    }
    if (m_pSetModel == nullptr) {
        m_pSetModel = new CQuizSetModel(this, Game_GetGameType() == kGameDoubles || m_iSetModelDirty ? 1 : 0);
    }
    m_iSetModelDirty = 0;
    ChrMgr_SetSeatLighting(kSetLighting, seat);
}

void ScrDspMgr::SeatMotionStop(ScrDspSlot*)
{
    for (int32_t slot = DSP_SEAT_MOTION_0; slot <= DSP_QUIZ_SET; slot++) {
        if (m_aSlot[slot].m_iActive) {
            return;
        }
    }
    if (m_pSetModel != nullptr) {
        m_pSetModel->Release();
        m_pSetModel->Kill();
        m_pSetModel = nullptr;
    }
    m_iSetModelDirty = 0;
    ChrMgr_ReleaseScene(1);
    PostFilter_Off();
    Glare_Off();
}

void ScrDspMgr::SeatMotionUpdate(ScrDspSlot* s)
{
    if (s->m_aArg[0] == kNone) {
        return;
    }
    const int32_t seat = SlotOf(s) - DSP_SEAT_MOTION_0;
    const int32_t motion = ResolvePairMotion(seat, s->m_aArg[0] & 0xFFFF);
    const int32_t male = ChrMgr_IsMale(seat);
    if (m_pSetModel != nullptr) {
        m_pSetModel->SetSeatValue(seat, motion);
    }
    ChrEffect_Play(seat, dsp4p::ReactionEffect(motion, male));
    const int32_t expression = ChrMgr_GetMotionExpression(motion, male);
    if (expression != kNoExpression) {
        ChrMgr_PlayExpression(seat, expression);
    }
    // The survival battle's reactions (3700-3799) play their scene on the seat's avatar; without
    // the survival task (every other match) nothing plays.
    ChrMotion_PlayMotion(seat, ChrMotion_GetMotionIndex(motion, male));
    s->m_aArg[0] = kNone;
}

void ScrDspMgr::QuizSetUpdate(ScrDspSlot* s)
{
    const int32_t v = s->m_aArg[0];
    if (v == kNone) {
        return;
    }
    const int32_t c = v & 0xFFFF;
    ChangeRunningStages(CueKindOf(v));
    if (m_pSetModel != nullptr) {
        PlayCue(m_pSetModel, c);
    }
    if (StopsEffects(c) && GameMgr2_GetQuizKind() != kKindKeepingEffects) {
        for (int32_t seat = 0; seat < 4; seat++) {
            ChrEffect_Play(seat, -1);
            ChrEffect_Play(seat, -2);
        }
    }
    if (const int32_t preset = CueLighting(c); preset >= 0) {
        ChrMgr_SetSeatLighting(preset, -1);
    }
    s->m_aArg[0] = kNone;
}
