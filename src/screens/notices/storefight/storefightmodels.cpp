// storefightmodels.cpp -- the store-fight menu's 3D parts: the match stage and its poses, the seat
// scenes of the two players, the match title's camera and fire scenes, and the model hooks that
// step, update and queue them
#include <algorithm>

#include "anim/core/track.h"
#include "app/frametimer.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/costume.h"
#include "displays/quizscreen/scenemodel.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "resource/databank.h"
#include "screens/notices/storefight/storefightmenu.h"

namespace {

constexpr char kMatchBank[] = "storefight12ab";
constexpr char kTitleBank[] = "storefight12mt";
constexpr int32_t kNoLayer = 999;
constexpr int32_t kTitleLayer = 61, kStageLayer = 49, kFireLayer = 0;

// The stage layer values of the result poses 8-19 (own) and 20-31 (rival).
constexpr int32_t kResultPoseValues[12] = {201, 202, 203, 211, 212, 213, 221, 222, 223, 231, 232, 233};
// The title camera scene's design layer of each CPU level 0-18.
constexpr int32_t kCpuDesignLayers[19] = {20, 22, 23, 25, 26, 27, 28, 29, 30, 32, 33, 35, 36, 37, 38, 39, 40, 50, 60};

void Start(CAnimTrack* t, int32_t layer, int32_t value)
{
    if (t != nullptr) {
        t->SetLayerActive(layer, 1);
        t->SetElementValue(layer, 1, value);
    }
}
void Value(CAnimTrack* t, int32_t layer, int32_t value)
{
    if (t != nullptr) {
        t->SetElementValue(layer, 1, value);
    }
}
// The layers' running instances back to their start (their values forgotten); a layer that does
// not run is left off.
void Reset(CAnimTrack* t, std::initializer_list<int32_t> layers)
{
    for (int32_t l : layers) {
        if (t != nullptr && t->GetLayer(l) != nullptr) {
            t->SetLayerActive(l, 1);
        }
    }
}

// The stage layer of a player's character: first (1 or 3) for a character whose first character
// byte is 0, else second; none without the player.
int32_t CharacterLayer(CPlayerData* p, int32_t first)
{
    const CICCardChrData* c = p != nullptr ? Game_GetCharaData(p) : nullptr;
    if (c == nullptr) {
        return kNoLayer;
    }
    return c->Sex == 0 ? first : first + 1;
}

} // namespace

int32_t CStoreFightMenu::OwnStageLayer() const { return CharacterLayer(m_pOwn, 1); }
int32_t CStoreFightMenu::RivalStageLayer() const { return CharacterLayer(m_pRival, 3); }

void CStoreFightMenu::LoadMatchModel()
{
    if (m_pMatchModel != nullptr) {
        return;
    }
    qscene::DeleteTracks(m_pStageTracks);
    if (m_iMatchDataHeld == 0) {
        DataBankMgr_ReqLoad(kMatchBank, 0, 0);
        m_iMatchDataHeld = 1;
    }
    if (!DataBankMgr_IsLoaded(kMatchBank)) {
        DataBankMgr_Flush();
    }
    m_pMatchModel = qscene::BuildModel(kMatchBank, "Store_Match");
    // The model keeps its own copy of the scene data.
    DataBankMgr_ReqFree(kMatchBank, 0);
    m_iMatchDataHeld = 0;
    for (int32_t side = 0; side < 2; ++side) {
        m_pStageTracks[side] = qscene::BindTrack(m_pMatchModel, side);
    }
    const int32_t b = OwnStageLayer();
    Start(m_pStageTracks[0], b, 1);
    if (m_pStageTracks[0] != nullptr) {
        m_pStageTracks[0]->SetLayerActive(5, 1);
    }
}

void CStoreFightMenu::DeleteMatchModel()
{
    qscene::DeleteTracks(m_pStageTracks);
    qscene::DeleteModel(m_pMatchModel);
}

void CStoreFightMenu::SetMatchPose(int32_t pose)
{
    LoadMatchModel();
    m_iLastPose = pose < 0 || pose > SF_NO_POSE ? 0 : pose;
    pose = m_iLastPose;
    CAnimTrack* own = m_pStageTracks[0];
    CAnimTrack* rival = m_pStageTracks[1];
    const int32_t b = OwnStageLayer(), a = RivalStageLayer();
    const bool both = own != nullptr && rival != nullptr;
    if (pose == 0 || pose == 1 || pose == SF_NO_POSE) {
        const int32_t v = pose == SF_NO_POSE ? 0 : pose + 1;
        Value(own, -1, v);
        Value(rival, -1, v);
        if (pose != SF_NO_POSE) {
            ChrMgr_ResetAlpha(0);
            ChrMgr_ResetAlpha(1);
        }
    } else if (pose == 2) {
        Reset(rival, {3, 4});
        Start(rival, Game_GetRivalCharaNo() < 5 ? 3 : 4, 1);
        ChrMgr_ResetAlpha(1);
    } else if (pose == 3) {
        Reset(rival, {3, 4});
    } else if (pose == 4) {
        Value(rival, a, 3);
        ChrMgr_LowerAlpha(1);
    } else if (pose == 5 || pose == 32) {
        Value(own, b, pose == 5 ? 4 : 241);
    } else if (pose == 6) {
        Value(rival, a, 4);
    } else if (pose == 7) {
        if (both) {
            Start(m_pSeatTracks[0], b, 1);
            Start(m_pSeatTracks[1], a, 1);
            Start(m_pFireTracks[0], 6, 0);
            Start(m_pFireTracks[1], 5, 0);
        }
        ChrMgr_ResetAlpha(0);
        ChrMgr_ResetAlpha(1);
    } else if (pose >= 8 && pose <= 31) {
        // Poses 8-19 play the own result, 20-31 the rival's: the character layer's value, the
        // side's extra layers (11-13 or 21-23 own, 31-33 or 41-43 rival) on the first three.
        const bool ownSide = pose <= 19;
        const int32_t i = ownSide ? pose - 8 : pose - 20;
        CAnimTrack* t = ownSide ? own : rival;
        const int32_t layer = ownSide ? b : a;
        const int32_t extra = ownSide ? (b == 1 ? 11 : 21) : (a == 3 ? 31 : 41);
        if (both) {
            Start(t, layer, kResultPoseValues[i]);
            if (i < 3) {
                Start(t, extra + i, 10);
            } else if (i == 11) {
                Value(t, extra + 2, 20);
            }
        }
        ChrMgr_ResetAlpha(0);
        ChrMgr_ResetAlpha(1);
    } else if (pose == 33) {
        Reset(rival, {3, 4});
        Start(rival, a, 221);
    } else if (pose == 34) {
        Reset(rival, {31, 41, 32, 42, 33, 43});
    }
}

void CStoreFightMenu::LoadMotionSets()
{
    CPlayerData* players[2] = {m_pOwn, m_pRival};
    for (int32_t seat = 0; seat < 2; ++seat) {
        m_pMotionSets[seat] = nullptr;
        const CICCardChrData* c = players[seat] != nullptr ? Game_GetCharaData(players[seat]) : nullptr;
        const AccessoryEntry* first = ChrCosMgr_GetAccessoryByIndex(0);
        if (c == nullptr || first == nullptr) {
            continue;
        }
        m_pMotionSets[seat] = first->outputs[seat];
        const int32_t index = ChrCosMgr_GetAccessoryIndex(int32_t(c->Accessory));
        const AccessoryEntry* own = index >= 0 ? ChrCosMgr_GetAccessoryByIndex(index) : nullptr;
        if (own != nullptr && own->outputs[seat] != nullptr) {
            m_pMotionSets[seat] = own->outputs[seat];
        }
    }
}

bool CStoreFightMenu::MotionSetsLoaded()
{
    bool loaded = true;
    for (int32_t seat = 0; seat < 2; ++seat) {
        if (m_pMotionSets[seat] == nullptr) {
            continue;
        }
        for (const AccessoryOutputPair& m : m_pMotionSets[seat]->items) {
            loaded &= ChrMgr_LoadSceneMotion(m.file, int8_t(m.colour & 0xFF), seat) != 0;
        }
    }
    return loaded;
}

bool CStoreFightMenu::BuildSeatModels(int32_t kind)
{
    CPlayerData* players[2] = {m_pOwn, m_pRival};
    bool loaded = true;
    for (int32_t seat = 0; seat < 2; ++seat) {
        CPlayerData* p = players[seat];
        const CICCardChrData* c = p != nullptr ? Game_GetCharaData(p) : nullptr;
        const int32_t ranked = p != nullptr && (p->IsChampion() > 0 || p->IsTop10() > 0 || p->IsRanker() > 0 ||
                                                p->GetShownPlayerType() == PLAYERTYPE_CPU)
                                   ? 1
                                   : 0;
        loaded &= ChrMgr_LoadSeatMotion(kind, seat, c != nullptr ? int32_t(c->Accessory) : 0, ranked) != 0;
    }
    if (!loaded) {
        return false;
    }
    DeleteSeatModels();
    for (int32_t seat = 0; seat < 2; ++seat) {
        const void* vbd = ChrMgr_GetSceneCameraSub(seat);
        const void* vbr = ChrMgr_GetSceneCamera(seat);
        if (vbd != nullptr && vbr != nullptr) {
            m_pSeatModels[seat] = qscene::BuildModelFrom(vbd, vbr, nullptr, "the store fight's seat scene");
            m_pSeatTracks[seat] = qscene::BindTrack(m_pSeatModels[seat], 0);
        }
    }
    return true;
}

void CStoreFightMenu::DeleteSeatModels()
{
    qscene::DeleteTracks(m_pSeatTracks);
    qscene::DeleteModels(m_pSeatModels);
}

void CStoreFightMenu::BuildTitleModels()
{
    DeleteTitleModels();
    m_pTitleModel = qscene::BuildModel(kTitleBank, "camera_store_matchtitle");
    m_pTitleTrack = qscene::BindTrack(m_pTitleModel, 0);
    m_pFireModel = qscene::BuildModel(kTitleBank, "camera_Store_Match_Fire");
    for (CAnimTrack*& t : m_pFireTracks) {
        t = qscene::BindTrack(m_pFireModel, 0);
    }
    if (m_pFireTracks[0] != nullptr) {
        m_pFireTracks[0]->SetLayerActive(6, 1);
    }
    if (m_pFireTracks[1] != nullptr) {
        m_pFireTracks[1]->SetLayerActive(5, 1);
    }
}

void CStoreFightMenu::DeleteTitleModels()
{
    qscene::Delete(m_pTitleTrack);
    qscene::DeleteModel(m_pTitleModel);
    qscene::DeleteTracks(m_pFireTracks);
    qscene::DeleteModel(m_pFireModel);
}

void CStoreFightMenu::TitleCameraLayers(int32_t value)
{
    CAnimTrack* t = m_pTitleTrack;
    if (t == nullptr) {
        return;
    }
    if (value == 10) {
        Start(t, 9, 10);
    }
    const auto set = [&](int32_t layer, int32_t v) {
        if (value == 10) {
            Start(t, layer, v);
        } else {
            Value(t, layer, v);
        }
    };
    if (HumanRival()) {
        if (value == 10) {
            set(10 + std::clamp(m_iMeetingKind, 0, 4), value);
        }
        return;
    }
    const int32_t level = std::clamp(m_iCpuLevel, 0, 18), left = 18 - level;
    set(kCpuDesignLayers[level], value);
    set(100, value);
    set(1000, value + left % 10);
    set(1010, value + left / 10);
}

// The tracks the model hooks run, in their order, each with its draw layer: the title camera; the
// stage (not under pose 35), the seats and the first fire; the second fire.
int32_t CStoreFightMenu::ModelTracks(PlacedTrack out[SF_MODEL_TRACKS]) const
{
    int32_t n = 0;
    out[n++] = {m_pTitleTrack, kTitleLayer};
    if (m_iLastPose != SF_NO_POSE) {
        out[n++] = {m_pStageTracks[0], kStageLayer};
        out[n++] = {m_pStageTracks[1], kStageLayer};
    }
    out[n++] = {m_pSeatTracks[0], kStageLayer};
    out[n++] = {m_pSeatTracks[1], kStageLayer};
    out[n++] = {m_pFireTracks[0], kStageLayer};
    out[n++] = {m_pFireTracks[1], kFireLayer};
    return n;
}

namespace {
// The trunk's phase each operation of RunModels rides on (0 step: its second draw, 1 update, 2
// draw), by the task flag that skips it; the draw goes on while the trunk is paused.
constexpr uint32_t kTrunkPhaseSkip[3] = {PNTASK_SKIP_P4, PNTASK_SKIP_P2, 0};

// The parts move in the character trunk's beat: once a frame for each trunk display that runs
// that phase (its update only with its scene's bank in; none while the trunk is paused).
int32_t TrunkBeats(int32_t op)
{
    const uint32_t skip = kTrunkPhaseSkip[op];
    int32_t beats = 0;
    for (int32_t i = 0; i < 2; ++i) {
        const CChrTrunkMgr* t = ChrTrunkMgr_Get(i);
        if (t != nullptr && !t->IsKilled() && (t->GetTaskFlags() & skip) == 0 &&
            (op != 1 || DataBankMgr_IsLoaded(CHRTRUNK_BANK))) {
            ++beats;
        }
    }
    return beats;
}
} // namespace

void CStoreFightMenu::RunModels(int32_t op)
{
    for (int32_t beat = TrunkBeats(op); beat > 0; --beat) {
        RunModelsOnce(op);
    }
}

void CStoreFightMenu::RunModelsOnce(int32_t op)
{
    if (m_iGroupsCreated == 0) {
        return;
    }
    PlacedTrack tracks[SF_MODEL_TRACKS];
    const int32_t n = ModelTracks(tracks);
    for (int32_t i = 0; i < n; ++i) {
        CAnimTrack* t = tracks[i].track;
        if (t == nullptr) {
            continue;
        }
        const QuizDrawScope scope(tracks[i].layer);
        if (op == 0) {
            t->Step();
        } else if (op == 1) {
            t->Update(FrameTimer_GetFrameDelta());
        } else if (t == m_pTitleTrack) {
            // The title camera draws under its own render state with the title's lights.
            HyEnv* env = DrawLayer_Select(kTitleLayer);
            uint32_t saved = 0;
            if (env != nullptr) {
                env->UniqueAttr();
                saved = env->GetAttr()->m_uFlags;
                env->GetAttr()->SetFlags(0, 0);
            }
            LightSet_Apply(kTitleLayer, 4);
            HyDrawModel(t);
            LightSet_Apply(kTitleLayer, 0);
            if (env != nullptr) {
                env->UniqueAttr();
                env->GetAttr()->SetFlags(0, saved);
            }
        } else {
            HyDrawModel(t);
        }
    }
}

void StoreFightMenu_StepModels()
{
    if (CStoreFightMenu* m = StoreFightMenu_Get()) {
        m->RunModels(0);
    }
}
void StoreFightMenu_UpdateModels()
{
    if (CStoreFightMenu* m = StoreFightMenu_Get()) {
        m->RunModels(1);
    }
}
void StoreFightMenu_DrawModels()
{
    if (CStoreFightMenu* m = StoreFightMenu_Get()) {
        m->RunModels(2);
    }
}
