// dspcamera.cpp -- the one-against-one quiz cameras (display types 18, 20, 21, 22, 23): cut
// numbers into the camera scenes, the avatars' reactions, stage layers and lighting
//
// [tables] [shared steps] [18 the quiz camera] [20 the event result] [21 buzzer] [22 split]
// [23 split count]
#include "anim/core/track.h"
#include "app/debuglog.h"
#include "app/display.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/hayaoshidsp.h"
#include "displays/quizscreen/internal/dspcameras.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "game/game.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "resource/databank.h"

namespace {

// DrawSplitTracks and StepSplitTracks send the own and board tracks to layer 49 and the rival's to
// layer 7. The number 7 is also the index of the render target that MakeSplitTarget creates.
constexpr int32_t kQuizLayer = 49, kSecondView = 7;
constexpr int32_t kElement = 1;

// ---- tables ----

// Reactions to a cut: its number without the last digit picks the row (the last row, 0, takes
// every cut); the acting avatar is the own one (seat 0) when the cut ends in 1. Female columns
// of 0 take the male value.
struct Reaction {
    // A row stands for ten cuts, because the search ignores the last digit: the row 5211 also
    // serves 5212, with the two avatars' roles swapped.
    int32_t cut;
    int32_t actingMale, otherMale, actingFemale, otherFemale;
};
constexpr Reaction kReactions[] = {
    {2101, 6, 0, 53, 0},  {2201, 7, 0, 54, 0}, {2301, 8, 0, 55, 0},   {3101, 14, 0, 0, 0},   {3301, 14, 0, 0, 0},
    {3201, 15, 0, 15, 0}, {3501, 0, 0, 0, 0},  {5101, 16, 0, 0, 0},   {5111, 17, 0, 58, 0},  {5201, 18, 0, 0, 0},
    {5301, 19, 0, 59, 0}, {5211, 18, 9, 0, 9}, {5221, 18, 10, 0, 56}, {5231, 18, 11, 0, 57}, {6101, 3, 0, 0, 0},
    {6201, 4, 0, 3, 0},   {6211, 4, 16, 3, 0}, {6221, 4, 12, 3, 0},   {6231, 4, 12, 3, 0},   {7101, 12, 0, 0, 0},
    {7111, 12, 0, 0, 0},  {7121, 12, 0, 0, 0}, {7201, 12, 0, 0, 0},   {7211, 12, 0, 0, 0},   {7221, 12, 0, 0, 0},
    {7301, 12, 0, 0, 0},  {7401, 12, 0, 0, 0}, {7501, 13, 0, 0, 0},   {8101, 9, 0, 9, 0},    {8201, 10, 0, 56, 0},
    {8301, 11, 0, 57, 0}, {8401, 1, 0, 0, 0},  {8501, 1, 0, 0, 0},    {0, 0, 0, 0, 0},
};
static_assert(sizeof kReactions / sizeof kReactions[0] == 34);

// The loop stops one short of the end, so the zero row is a fallback and not a candidate. Cut 5222
// becomes 522 and finds the row 5221; cut 1200 becomes 120, finds nothing and gets the zero row.
// New rows must go before the last one.
const Reaction& FindReaction(int32_t cut)
{
    constexpr int32_t n = int32_t(sizeof kReactions / sizeof kReactions[0]);
    for (int32_t i = 0; i < n - 1; i++) {
        if (kReactions[i].cut / 10 == cut / 10) {
            return kReactions[i];
        }
    }
    return kReactions[n - 1];
}

// The side class the stage backgrounds take from a cut: 1 or 2 for these, 0 for the rest.
constexpr int32_t kSideOne[] = {5101, 5111, 5201, 5211, 5221, 5231, 5301, 6102, 6202, 6212, 6222, 6232, 6302,
                                7101, 7111, 7121, 7201, 7211, 7221, 7301, 7401, 7501, 8102, 8202, 8302};
// The last digit alone does not give the side: in the 5000s and 7000s a final 1 is side one, while
// in the 6000s and 8000s a final 1 is side two.
constexpr int32_t kSideTwo[] = {5102, 5112, 5202, 5212, 5222, 5232, 5302, 6101, 6201, 6211, 6221, 6231, 6301,
                                7102, 7112, 7122, 7202, 7212, 7222, 7302, 7402, 7502, 8101, 8201, 8301};
template <size_t N>
bool In(const int32_t (&list)[N], int32_t v)
{
    for (int32_t x : list) {
        if (x == v) {
            return true;
        }
    }
    return false;
}
// Cut 5101 gives 1, 6101 gives 2, and 3101, which is in neither list, gives 0.
int32_t SideClass(int32_t cut) { return In(kSideOne, cut) ? 1 : In(kSideTwo, cut) ? 2 : 0; }

// The cuts that make both avatars react (and take the good-genre captions into account).
constexpr int32_t kReactionCuts[] = {1100, 1110, 1120, 1130, 1200, 1210, 1220, 1230, 1300,
                                     1310, 1320, 1330, 1400, 1410, 1420, 1430, 1500, 1600};
// The whole number must match, unlike the reaction rows: 1200 is a reaction cut, 1201 is not.
bool IsReactionCut(int32_t cut) { return In(kReactionCuts, cut); }
// The cuts that restart the quiz camera's overlay layer.
constexpr int32_t kOverlayCuts[] = {4701, 4702, 4801, 4802};
constexpr int32_t kOverlayLayer = 130;

// The quiz camera's layers for each running stage: the own camera's two, the rival camera's one.
struct StageCamLayers {
    // Both ends of the range are included. The match compares enum values, so stage types placed
    // between first and last take the same layers.
    int32_t first, last;
    int32_t own[2], rival;
};
constexpr StageCamLayers kStageCamLayers[] = {
    {DSP_STAGE00, DSP_STAGE00, {100, 110}, 100}, {DSP_STAGE01, DSP_STAGE01, {101, 111}, 101},
    {DSP_STAGE02, DSP_STAGE02, {102, 112}, 102}, {DSP_STAGE03, DSP_STAGE08, {101, 111}, 101},
    {DSP_STAGE12, DSP_STAGE12, {101, 111}, 101}, {DSP_STAGE09, DSP_STAGE11, {0, 0}, 0},
    {DSP_STAGE13, DSP_STAGE14, {0, 0}, 0},
};
// A row of zeros is still a match, so the caller then gets layer 0 and not a skipped stage; null
// comes back only for a type outside all rows.
const StageCamLayers* CamLayersOf(int32_t stageType)
{
    for (const StageCamLayers& r : kStageCamLayers) {
        if (stageType >= r.first && stageType <= r.last) {
            return &r;
        }
    }
    return nullptr;
}

// The buzzer cameras' reactions by cut family (the cut without its last digit), male and female.
struct CutEffect {
    int32_t family;
    int32_t male, female;
};
constexpr CutEffect kBuzzerEffects[] = {{1000, 6, 53}, {1100, 7, 54}, {1200, 8, 55}};

// The negative values go to ChrEffect_Play in place of an effect number: -2 is sent when a penalty
// is over, -1 by StopEffects, and a reaction cut sends both.
constexpr int32_t kPenaltyEffect = 69, kPenaltyEndEffect = -2, kStopEffects = -1, kGenreEffect = 5;
constexpr int32_t kBoardValue = 1000;

// The event result camera's values by result r: own and rival layers, layer 17, the result layer
// and its value at the start; own, rival and layer 17 at the change (100 + r).
struct TaikaiValues {
    // The result field is a layer number that differs by result (100 or 300), whereas own, rival
    // and pose are values written to layers fixed by the caller.
    int32_t own, rival, pose, result, resultValue;
    int32_t own2, rival2, pose2;
};
// Win and lose mirror each other, with 11 and 12 swapped at the start and 21 and 22 at the change.
// A result other than 0 or 1, -1 included, takes the third set, where both avatars get the same
// value.
const TaikaiValues& TaikaiOf(int32_t r)
{
    static constexpr TaikaiValues kWin = {11, 12, 1, 100, 1, 21, 22, 1};
    static constexpr TaikaiValues kLose = {12, 11, 2, 100, 2, 22, 21, 2};
    static constexpr TaikaiValues kOther = {13, 13, 0, 300, 1, 23, 23, 0};
    return r == 1 ? kWin : r == 0 ? kLose : kOther;
}

// The stop functions call this before they delete their tracks and models; keep that order.
void ClearMotions(int32_t seats)
{
    for (int32_t seat = 0; seat < seats; seat++) {
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
}

} // namespace

// ---- shared steps ----

namespace qcam {

// A 1 means female. With the tutorial rule, a running tutorial fixes the pair as own male and
// rival female without reading player data; otherwise a missing rival counts as male. The event
// result camera passes false and so always reads the players.
Sexes AvatarSexes(bool tutorialRule)
{
    if (tutorialRule && Tutorial_IsRunning()) {
        return {0, 1};
    }
    CPlayerData* rival = Game_GetRivalPlayerData();
    return {qscene::IsFemale(Game_GetCharaData(Game_GetMyPlayerDataSafe())),
            rival != nullptr ? qscene::IsFemale(Game_GetCharaData(rival)) : 0};
}

// The male effect comes before the female one in the arguments. For a female avatar, cut 5111
// plays 58, but cut 5101 has 0 in that column and falls back to the male 16.
void PlayCutEffect(int32_t seat, int32_t female, int32_t male, int32_t femaleEffect)
{
    ChrEffect_Play(seat, female && femaleEffect != 0 ? femaleEffect : male);
}

void StopEffects()
{
    ChrEffect_Play(0, kStopEffects);
    ChrEffect_Play(1, kStopEffects);
}

// A null track is accepted, so callers can pass the result of BindTrack straight on.
void StartLayers(CAnimTrack* track, std::initializer_list<int32_t> layers)
{
    if (track != nullptr) {
        for (int32_t l : layers) {
            track->SetLayerActive(l, 0);
        }
    }
}

// The layer argument is -1 here, where other calls name one layer.
void SetCut(CAnimTrack* track, int32_t value)
{
    if (track != nullptr) {
        track->SetElementValue(-1, kElement, value);
    }
}

} // namespace qcam

using namespace qcam;

// Gives the second view a target of the full render size and lets it look through viewport 0. The
// target has to exist before its environment is fetched. Each start that calls this is paired with
// SplitStop, which releases the target.
void ScrDspMgr::MakeSplitTarget()
{
    uint32_t w = 0, h = 0;
    Display_GetRenderSize(&w, &h);
    HyScreen* viewport = CameraMgr_GetViewport(0);
    if (viewport != nullptr) {
        viewport->SetViewport(0.0f, 0.0f, float(w), float(h));
        viewport->SetCenter(float(w) * 0.5f, float(h) * 0.5f);
    }
    DrawLayer_CreateTarget(kSecondView, int32_t(w), int32_t(h), 0);
    HyEnv* env = DrawLayer_Get(kSecondView);
    if (env != nullptr && viewport != nullptr) {
        // The pointer is shared, not copied: later changes to viewport 0's screen also reach the
        // second view.
        env->m_pScreen = viewport;
    }
    DrawLayer_ClearFlag();
}

void ScrDspMgr::ReleaseSplitTarget()
{
    DrawLayer_ReleaseTarget(kSecondView);
    DrawLayer_ClearFlag();
}

// The order of the array is fixed: own camera, rival camera, board. Entries can still be null,
// since the buzzer camera binds its tracks only when a cut for them arrives.
void ScrDspMgr::StepSplitTracks(CAnimTrack* const (&tracks)[3])
{
    qscene::UpdateIn(tracks[0], kQuizLayer);
    qscene::UpdateIn(tracks[1], kSecondView);
    qscene::UpdateIn(tracks[2], kQuizLayer);
}

// The layers must be the same as in StepSplitTracks, so that each track is drawn where it was
// updated.
void ScrDspMgr::DrawSplitTracks(CAnimTrack* const (&tracks)[3])
{
    qscene::DrawIn(tracks[0], kQuizLayer);
    qscene::DrawIn(tracks[1], kSecondView);
    qscene::DrawIn(tracks[2], kQuizLayer);
}

// Only state 1 counts; a slot in any other state is treated as not running.
bool ScrDspMgr::Runs(int32_t slot) const { return GetSlotState(slot) == 1; }

// The null check sits in the loop condition, so a missing track makes this do nothing. With only
// DSP_STAGE01 running, the own camera gets layers 101 and 111 and the rival camera gets 101.
void ScrDspMgr::StartStageCamLayers(CAnimTrack* track, bool rival)
{
    for (int32_t type = DSP_STAGE00; type <= DSP_STAGE14 && track != nullptr; type++) {
        const StageCamLayers* r = Runs(type) ? CamLayersOf(type) : nullptr;
        if (r == nullptr) {
            continue;
        }
        if (rival) {
            track->SetLayerActive(r->rival, 0);
        } else {
            track->SetLayerActive(r->own[0], 0);
            track->SetLayerActive(r->own[1], 0);
        }
    }
}

// A quiz-camera track's layers: base 6 and the avatar's.
namespace {
constexpr int32_t kCamBase = 6;
// Own layers are 1 and 2, rival layers 3 and 4, so both avatars fit in one track without a clash:
// a male player against a female rival uses 1 and 4.
int32_t OwnLayer(const Sexes& s) { return s.ownFemale ? 2 : 1; }
int32_t RivalLayer(const Sexes& s) { return s.rivalFemale ? 4 : 3; }
} // namespace

// ---- 18: the quiz camera ----

void ScrDspMgr::CamQzStart(ScrDspSlot* s)
{
    // In this slot argument -1 means that no cut is waiting. The update function resets it to -1
    // once a cut is used.
    s->m_aArg[0] = -1;
    m_iMyPenaltyFx = m_iRivalPenaltyFx = 0;
    ChrMgr_LoadMask(1);
    m_iMyTokuiShown = m_iRivalTokuiShown = m_iCamCutLock = 0;
    DrawLayer_ClearFlag();
    PostFilter_SetStrength(0.0f);
    const Sexes sexes = AvatarSexes(true);
    ChrMgr_SetCharacter(0, nullptr);
    ChrMgr_SetCharacter(1, nullptr);
    // CamQzStop keeps the model, so the build and the clearing of all four seats are skipped when
    // the camera starts again.
    if (m_pCamQzModel == nullptr) {
        ClearMotions(4);
        m_pCamQzModel = qscene::BuildModel("common", "camera_qz");
    }
    // The track does get bound anew at a restart, because both CamQzStop and the end of the track
    // delete it. Its avatar layers are chosen here, from the sexes known at this moment.
    if (m_pCamQzTrack == nullptr) {
        m_pCamQzTrack = qscene::BindTrack(m_pCamQzModel, 0);
        StartLayers(m_pCamQzTrack, {kCamBase, OwnLayer(sexes), RivalLayer(sexes)});
        StartStageCamLayers(m_pCamQzTrack, false);
    }
    ChrMgr_SetSeatLighting(6, -1);
}

// Acts on changes only: effect 69 plays once when a penalty begins and -2 is sent once when it
// ends. The shown flags remember the last state, so a penalty that lasts many frames does not
// restart its effect.
void ScrDspMgr::CamQzPenaltyReactions()
{
    const struct {
        int32_t penalty;
        int32_t* shown;
        int32_t seat;
    } sides[2] = {{HayaoshiCommonDsp_IsPenalty(), &m_iMyPenaltyFx, 0},
                  {HayaoshiCommonDsp_IsRivalPenalty(), &m_iRivalPenaltyFx, 1}};
    for (const auto& side : sides) {
        if (side.penalty && !*side.shown) {
            *side.shown = 1;
            ChrEffect_Play(side.seat, kPenaltyEffect);
        } else if (!side.penalty && *side.shown) {
            *side.shown = 0;
            ChrEffect_Play(side.seat, kPenaltyEndEffect);
        }
    }
}

// Steps a-e of a new cut: lighting, the cut lock, the stages' side class, the filter and the
// reactions with the good-genre captions. The genre-effect bits.
int32_t ScrDspMgr::CamQzTakeCut(ScrDspSlot* s)
{
    const int32_t c = s->m_aArg[0];
    // Cuts 1000 to 1999 take lighting 3 and the rest take 4, so 1200 gives 3 while 3101 and 0 give
    // 4.
    ChrMgr_SetSeatLighting(c / 1000 == 1 ? 3 : 4, -1);
    // The cut that sets the lock still plays; it is the next five updates that drop whatever cut
    // they find.
    if (c / 100 == 84 || c / 100 == 85) {
        m_iCamCutLock = 5;
    }
    // Running stages are told about each cut taken here, also when the class is 0, so an earlier
    // side does not stay in force.
    for (int32_t type = DSP_STAGE00; type <= DSP_STAGE14; type++) {
        if (Runs(type)) {
            RequestWord(type, SCRDSP_CHANGE, SideClass(c));
        }
    }
    const bool reaction = IsReactionCut(c);
    if (c == 0 || c == 1700 || reaction) {
        PostFilter_SetStrength(0.0f);
    }
    if (!reaction) {
        return 0;
    }
    if (!Runs(DSP_STAGE02) && !Runs(DSP_STAGE03) && !Runs(DSP_STAGE12)) {
        PostFilter_SetRate(1.0f);
    }
    ChrEffect_Play(0, kStopEffects);
    ChrEffect_Play(1, kStopEffects);
    ChrEffect_Play(0, kPenaltyEndEffect);
    ChrEffect_Play(1, kPenaltyEndEffect);
    // Bit 1 is the own caption and bit 2 the rival's. They must be gathered before the flags are
    // cleared below. With both shown the result is 3 and the cut becomes 1200, since the own side
    // is tested first.
    const int32_t f = (m_iMyTokuiShown ? 1 : 0) + (m_iRivalTokuiShown ? 2 : 0);
    if (m_iMyTokuiShown) {
        s->m_aArg[0] = 1200;
    } else if (m_iRivalTokuiShown) {
        s->m_aArg[0] = 1300;
    }
    // While the split camera runs the flags stay set: it receives the cut afterwards, reads them
    // itself in CamSplitUpdate and clears them there.
    if (!Runs(DSP_CAMERA_BUNKATU)) {
        m_iMyTokuiShown = m_iRivalTokuiShown = 0;
    }
    return f;
}

// The acting avatar's effect goes first. For cut 5222 the rival acts with 18 and the player's
// avatar answers with 10, or 56 if female. With otherToo false the second avatar is not touched.
void ScrDspMgr::PlayReactions(int32_t cut, bool otherToo, const Sexes& sexes)
{
    if (cut < 0 || cut > 9999) {
        DebugLog("QuizCamera: cut %d is not a cut number; no reaction", cut); // the last row's 0
    }
    const Reaction& r = FindReaction(cut);
    // A last digit other than 1 makes the rival the acting one, so cuts ending in 0 do too.
    const int32_t acting = cut % 10 == 1 ? 0 : 1;
    const int32_t female[2] = {sexes.ownFemale, sexes.rivalFemale};
    PlayCutEffect(acting, female[acting], r.actingMale, r.actingFemale);
    if (otherToo) {
        PlayCutEffect(1 - acting, female[1 - acting], r.otherMale, r.otherFemale);
    }
}

// Call this after PlayReactions. Reaction cuts find the zero row there, so both seats are sent
// effect 0 first and the genre effect must come last to remain.
void ScrDspMgr::PlayGenreEffects(int32_t f)
{
    if (f & 1) {
        ChrEffect_Play(0, kGenreEffect);
    }
    if (f & 2) {
        ChrEffect_Play(1, kGenreEffect);
    }
}

void ScrDspMgr::CamQzUpdate(ScrDspSlot* s)
{
    // Runs before the lock and the early returns, so penalties are shown even while cuts are
    // dropped or another camera is in charge.
    CamQzPenaltyReactions();
    int32_t f = 0;
    if (m_iCamCutLock > 0) {
        m_iCamCutLock--;
        s->m_aArg[0] = -1; // dropped
    } else if (s->m_aArg[0] != -1) {
        f = CamQzTakeCut(s);
    }
    // The split camera takes over the cut, already changed to 1200 or 1300 if a caption was shown.
    // This camera's own track is not advanced meanwhile.
    if (Runs(DSP_CAMERA_BUNKATU)) {
        if (s->m_aArg[0] != -1) {
            RequestWord(DSP_CAMERA_BUNKATU, SCRDSP_CHANGE, s->m_aArg[0]);
            s->m_aArg[0] = -1;
        }
        return;
    }
    if (Runs(DSP_CAMERA_BUNKATU_TUMIKASANE) || Runs(DSP_CAMERA_QZ_CHIKIN) || Runs(DSP_CAMERA_BUNKATU_CHIKIN)) {
        return; // the cut waits for them
    }
    // Read again here, because CamQzTakeCut may have replaced the number.
    const int32_t c = s->m_aArg[0];
    if (c != -1) {
        if (m_pCamQzTrack != nullptr) {
            // A cut outside the overlay list ends the overlay layer, so it lasts from 4701, 4702,
            // 4801 or 4802 until the next other cut.
            if (In(kOverlayCuts, c)) {
                m_pCamQzTrack->SetLayerActive(kOverlayLayer, 1);
            } else {
                m_pCamQzTrack->EndLayer(kOverlayLayer, 0);
            }
            m_pCamQzTrack->SetElementValue(-1, kElement, c);
        }
        PlayReactions(c, true, AvatarSexes(true));
        PlayGenreEffects(f);
        s->m_aArg[0] = -1;
    }
    if (m_pCamQzTrack != nullptr) {
        qscene::UpdateIn(m_pCamQzTrack, kQuizLayer);
        // Later null checks, here and in CamQzStart, rely on the pointer being cleared with the
        // deletion; the next start then binds a fresh track.
        if (m_pCamQzTrack->IsEnd()) {
            qscene::Delete(m_pCamQzTrack);
        }
    }
}

void ScrDspMgr::CamQzStop(ScrDspSlot*)
{
    ClearMotions(2);
    qscene::Delete(m_pCamQzTrack); // the model stays
    ChrMgr_ReleaseScene(1);
    PostFilter_Off();
    Glare_Off();
}

void ScrDspMgr::CamQzDraw(ScrDspSlot*)
{
    // The same four cameras that keep CamQzUpdate from advancing the track also keep it from being
    // drawn.
    if (Runs(DSP_CAMERA_BUNKATU) || Runs(DSP_CAMERA_BUNKATU_TUMIKASANE) || Runs(DSP_CAMERA_QZ_CHIKIN) ||
        Runs(DSP_CAMERA_BUNKATU_CHIKIN)) {
        return;
    }
    qscene::DrawIn(m_pCamQzTrack, kQuizLayer);
}

// ---- 20: the event VS result ----

void ScrDspMgr::CamTaikaiStart(ScrDspSlot* s)
{
    const Sexes sexes = AvatarSexes(false);
    const int32_t own = OwnLayer(sexes), rival = RivalLayer(sexes);
    // If the bank is not loaded the model stays null, no track is bound, and a later start can try
    // again.
    if (m_pCamTaikaiModel == nullptr && DataBankMgr_IsLoaded("vs_event_result")) {
        ClearMotions(2);
        m_pCamTaikaiModel = qscene::BuildModel("vs_event_result", "camera_taikai_vs_rst");
    }
    if (m_pCamTaikaiTrack == nullptr && m_pCamTaikaiModel != nullptr) {
        m_pCamTaikaiTrack = qscene::BindTrack(m_pCamTaikaiModel, 0);
        CAnimTrack* t = m_pCamTaikaiTrack;
        if (t != nullptr) {
            // The start argument is the result itself: 1 puts 11 on the own layer, 12 on the
            // rival's and 1 on layer 100, while 0 swaps the first two and puts 2 on layer 100.
            const TaikaiValues& v = TaikaiOf(s->m_aArg[0]);
            StartLayers(t, {5, own, rival, 17});
            t->SetElementValue(5, kElement, 10);
            t->SetElementValue(own, kElement, v.own);
            t->SetElementValue(rival, kElement, v.rival);
            t->SetElementValue(17, kElement, v.pose);
            t->SetLayerActive(v.result, 0);
            t->SetElementValue(v.result, kElement, v.resultValue);
        }
    }
    // Reset last, unlike in the other cameras' starts, because the result is read from it above.
    s->m_aArg[0] = -1;
}

void ScrDspMgr::CamTaikaiUpdate(ScrDspSlot* s)
{
    const int32_t c = s->m_aArg[0];
    if (c != -1) {
        // Only 100 and up is a change: 101 means result 1 and sets the own layer to 21 and the
        // rival's to 22. A bare 1 is used up without effect.
        if (c / 100 != 0 && m_pCamTaikaiTrack != nullptr) {
            const Sexes sexes = AvatarSexes(false);
            const TaikaiValues& v = TaikaiOf(c % 100);
            m_pCamTaikaiTrack->SetElementValue(5, kElement, 20);
            m_pCamTaikaiTrack->SetElementValue(OwnLayer(sexes), kElement, v.own2);
            m_pCamTaikaiTrack->SetElementValue(RivalLayer(sexes), kElement, v.rival2);
            m_pCamTaikaiTrack->SetElementValue(17, kElement, v.pose2);
        }
        s->m_aArg[0] = -1;
    }
    qscene::UpdateIn(m_pCamTaikaiTrack, kQuizLayer);
}

// The model goes too, unlike the quiz camera's, so the next start needs its bank loaded again.
void ScrDspMgr::CamTaikaiStop(ScrDspSlot*)
{
    ClearMotions(2);
    qscene::Delete(m_pCamTaikaiTrack);
    qscene::DeleteModel(m_pCamTaikaiModel);
}

void ScrDspMgr::CamTaikaiDraw(ScrDspSlot*) { qscene::DrawIn(m_pCamTaikaiTrack, kQuizLayer); }

// ---- 21: the buzzer cameras ----

void ScrDspMgr::CamHayaoshiStart(ScrDspSlot* s)
{
    s->m_aArg[0] = -1;
    if (m_pCamHayaoshiModel == nullptr && DataBankMgr_IsLoaded("quiz_hayaoshi")) {
        m_pCamHayaoshiModel = qscene::BuildModel("quiz_hayaoshi", "camera_hayaoshi_jibun");
    }
    // No track is bound at the start; CamHayaoshiUpdate does that at the first cut of each side.
    qscene::DeleteTracks(m_pCamHayaoshiTrack);
    MakeSplitTarget();
}

// Cut 1101 loses its last digit, matches family 1100 and plays 7, or 54 for a female avatar. A cut
// of no listed family plays nothing.
void ScrDspMgr::PlayBuzzerEffect(int32_t seat, int32_t cut, int32_t female)
{
    for (const CutEffect& e : kBuzzerEffects) {
        if (e.family == cut - cut % 10) {
            ChrEffect_Play(seat, female ? e.female : e.male);
        }
    }
}

void ScrDspMgr::CamHayaoshiUpdate(ScrDspSlot* s)
{
    const int32_t c = s->m_aArg[0];
    if (c != -1) {
        const Sexes sexes = AvatarSexes(true);
        // Each side has its own scene here, so the rival also uses layers 1 and 2, not the 3 and 4
        // of RivalLayer.
        const int32_t own = sexes.ownFemale ? 2 : 1, rival = sexes.rivalFemale ? 2 : 1;
        // One word carries two cuts, own in the low half and rival in the high half, and a zero
        // half leaves that side alone. 0x044D03E9 is 1001 for the player and 1101 for the rival.
        // The unsigned cast keeps the shift from spreading a sign bit.
        const int32_t e = c & 0xFFFF, r = int32_t(uint32_t(c) >> 16);
        CAnimTrack** t = m_pCamHayaoshiTrack;
        if (e != 0) {
            if (t[0] == nullptr) {
                t[0] = qscene::BindTrack(m_pCamHayaoshiModel, DataBankMgr_GetAnimIndex("camera_hayaoshi_jibun"));
                StartLayers(t[0], {own, kCamBase});
            }
            StartLayers(t[0], {kCamBase});
            SetCut(t[0], e);
            PlayBuzzerEffect(0, e, sexes.ownFemale);
            ChrMgr_SetSeatLighting(5, 0);
        }
        if (r != 0) {
            if (t[1] == nullptr) {
                t[1] = qscene::BindTrack(m_pCamHayaoshiModel, DataBankMgr_GetAnimIndex("camera_hayaoshi_aite"));
                StartLayers(t[1], {rival, kCamBase});
            }
            // The board follows the rival's side: it is bound with the rival's first cut and takes
            // the same value.
            if (t[2] == nullptr) {
                t[2] = qscene::BindTrack(m_pCamHayaoshiModel, DataBankMgr_GetAnimIndex("camera_hayaoshi_ita"));
            }
            SetCut(t[1], r);
            SetCut(t[2], r);
            PlayBuzzerEffect(1, r, sexes.rivalFemale);
            ChrMgr_SetSeatLighting(5, 1);
        }
        s->m_aArg[0] = -1;
    }
    StepSplitTracks(m_pCamHayaoshiTrack);
}

// One stop for all three split cameras, which pick their members by slot; a slot other than the
// two named uses the count quiz's. Tracks go before the models they were bound to, and the target
// goes last.
void ScrDspMgr::SplitStop(ScrDspSlot* s)
{
    ClearMotions(2);
    switch (SlotOf(s)) {
    case DSP_CAMERA_HAYAOSHI:
        qscene::DeleteTracks(m_pCamHayaoshiTrack);
        qscene::DeleteModel(m_pCamHayaoshiModel);
        break;
    case DSP_CAMERA_BUNKATU:
        qscene::DeleteTracks(m_pCamSplitTrack);
        qscene::DeleteModels(m_pCamSplitModel);
        break;
    default:
        qscene::DeleteTracks(m_pCamTsumiTrack);
        qscene::DeleteModels(m_pCamTsumiModel);
        break;
    }
    ReleaseSplitTarget();
}

void ScrDspMgr::SplitDraw(ScrDspSlot* s)
{
    switch (SlotOf(s)) {
    case DSP_CAMERA_HAYAOSHI: DrawSplitTracks(m_pCamHayaoshiTrack); break;
    case DSP_CAMERA_BUNKATU: DrawSplitTracks(m_pCamSplitTrack); break;
    default: DrawSplitTracks(m_pCamTsumiTrack); break;
    }
}

// ---- 22: the split quiz camera ----

void ScrDspMgr::BuildBoard(CModelObj*& board)
{
    // An existing board is kept. Motions are cleared only when a new one is really built, and
    // without the bank the pointer stays null.
    if (board == nullptr && DataBankMgr_IsLoaded("quiz_common")) {
        ClearMotions(2);
        board = qscene::BuildModel("quiz_common", "camera_bunkatu_ita");
    }
}

void ScrDspMgr::CamSplitStart(ScrDspSlot* s)
{
    s->m_aArg[0] = -1;
    m_iMyTokuiShown = m_iRivalTokuiShown = 0;
    BuildBoard(m_pCamSplitModel[0]);
    // This is a separate model from the one CamQzStart builds, so SplitStop can delete it without
    // touching the quiz camera. Both avatar tracks below are bound to it.
    if (m_pCamSplitModel[1] == nullptr) {
        m_pCamSplitModel[1] = qscene::BuildModel("common", "camera_qz");
    }
    qscene::DeleteTracks(m_pCamSplitTrack);
    const Sexes sexes = AvatarSexes(true);
    CAnimTrack** t = m_pCamSplitTrack;
    t[0] = qscene::BindTrack(m_pCamSplitModel[1], 0);
    StartLayers(t[0], {kCamBase, OwnLayer(sexes)});
    StartStageCamLayers(t[0], false);
    // The halves begin on the paired cuts 3101 and 3102, whose last digit names the side.
    SetCut(t[0], 3101);
    t[1] = qscene::BindTrack(m_pCamSplitModel[1], 0);
    StartLayers(t[1], {kCamBase, RivalLayer(sexes)});
    StartStageCamLayers(t[1], true);
    SetCut(t[1], 3102);
    t[2] = qscene::BindTrack(m_pCamSplitModel[0], 0);
    SetCut(t[2], kBoardValue);
    MakeSplitTarget();
}

void ScrDspMgr::CamSplitUpdate(ScrDspSlot* s)
{
    const int32_t c = s->m_aArg[0];
    if (c != -1) {
        int32_t f = 0;
        if (IsReactionCut(c)) {
            f = (m_iMyTokuiShown ? 1 : 0) + (m_iRivalTokuiShown ? 2 : 0);
            m_iMyTokuiShown = m_iRivalTokuiShown = 0;
        }
        // A final 1 moves only the own half and a final 2 only the rival's; other cuts move both.
        // So 5101 reaches track 0, 5102 track 1, and 1200 both.
        if (c % 10 != 2) {
            SetCut(m_pCamSplitTrack[0], c);
        }
        if (c % 10 != 1) {
            SetCut(m_pCamSplitTrack[1], c);
        }
        // The other avatar is included only for cuts in the 3000s; otherwise a cut for one half
        // leaves the reaction in the other half running.
        PlayReactions(c, (c / 1000) % 10 == 3, AvatarSexes(true));
        PlayGenreEffects(f);
        s->m_aArg[0] = -1;
    }
    StepSplitTracks(m_pCamSplitTrack);
}

// ---- 23: the split camera of the multiple-answer count quiz ----

void ScrDspMgr::CamTsumiStart(ScrDspSlot* s)
{
    s->m_aArg[0] = -1;
    BuildBoard(m_pCamTsumiModel[0]);
    if (m_pCamTsumiModel[1] == nullptr) {
        m_pCamTsumiModel[1] = qscene::BuildModel("quiz_tsumikasane", "camera_tumikasane");
    }
    qscene::DeleteTracks(m_pCamTsumiTrack);
    const Sexes sexes = AvatarSexes(true);
    CAnimTrack** t = m_pCamTsumiTrack;
    t[0] = qscene::BindTrack(m_pCamTsumiModel[1], 0);
    // Layer 100 is the one CamTsumiUpdate later writes the cuts to, so it must be started on both
    // tracks.
    StartLayers(t[0], {OwnLayer(sexes), 100});
    SetCut(t[0], 0);
    t[1] = qscene::BindTrack(m_pCamTsumiModel[1], 0);
    StartLayers(t[1], {RivalLayer(sexes), 100});
    SetCut(t[1], 0);
    t[2] = qscene::BindTrack(m_pCamTsumiModel[0], 0);
    SetCut(t[2], kBoardValue);
    MakeSplitTarget();
    StopEffects();
}

void ScrDspMgr::CamTsumiUpdate(ScrDspSlot* s)
{
    const int32_t c = s->m_aArg[0];
    if (c != -1) {
        // The high half belongs to seat 0 here, the reverse of the buzzer camera's packing.
        const int32_t halves[2] = {int32_t(uint32_t(c) >> 16), c & 0xFFFF};
        for (int32_t seat = 0; seat < 2; seat++) {
            const int32_t k = halves[seat];
            // The hundreds digit picks the lighting and the last digit the track: 1101 gives
            // lighting 4 and goes to track 0, 1002 gives lighting 3 and goes to track 1. The
            // lighting's seat comes from the half, not from that digit. A half ending in 0 changes
            // neither.
            const int32_t lighting = (k / 100) % 10 != 0 ? 4 : 3;
            const int32_t digit = k % 10;
            if ((digit == 1 || digit == 2) && m_pCamTsumiTrack[digit - 1] != nullptr) {
                m_pCamTsumiTrack[digit - 1]->SetElementValue(100, kElement, k);
            }
            if (digit != 0) {
                ChrMgr_SetSeatLighting(lighting, seat);
            }
        }
        StopEffects();
        s->m_aArg[0] = -1;
    }
    StepSplitTracks(m_pCamTsumiTrack);
}
