// chrmodeltask.cpp -- the league VS's character models: the seats' versus scenes loaded through the
// character manager, one model and track each, updated, drawn and stepped on layer 49
#include "screens/items/chrmodeltask.h"

#include <initializer_list>

#include "anim/core/track.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume.h"
#include "displays/quizscreen/scenemodel.h"
#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/modules/modelobj.h"

namespace {

constexpr int32_t kVersusScene = 2;      // the character manager's two-player versus scene
constexpr int32_t kSecondLayerStep = 10; // the second character layer above the first

// The players the versus scene marks: a champion, a top-10 player, a ranker, one shown as a CPU.
// An unknown national place answers -1, which marks no one.
int32_t RankerFlag(const CPlayerData& p)
{
    return p.IsChampion() > 0 || p.IsTop10() > 0 || p.IsRanker() > 0 || p.GetShownPlayerType() == PLAYERTYPE_CPU ? 1
                                                                                                                 : 0;
}

// The seat's loads requested: the accessory's item models, then the versus scene; 1 when all are in.
int32_t RequestSeat(const CPlayerData& p, int32_t seat)
{
    int32_t loaded = 1;
    const int32_t accessory = p.m_ICCardData.m_ICChrData.Accessory;
    const int32_t index = ChrCosMgr_GetAccessoryIndex(accessory);
    const AccessoryEntry* entry = index >= 0 ? ChrCosMgr_GetAccessoryByIndex(index) : nullptr;
    if (entry != nullptr && entry->outputs[0] != nullptr) {
        for (const AccessoryOutputPair& item : entry->outputs[0]->items) {
            loaded &= ChrMgr_LoadSceneMotion(item.file, int8_t(item.colour & 0xFF), seat) != 0 ? 1 : 0;
        }
    }
    loaded &= ChrMgr_LoadSeatMotion(kVersusScene, seat, accessory, RankerFlag(p)) != 0 ? 1 : 0;
    return loaded;
}

} // namespace

int32_t CChrModelTask::FirstCharaLayer(int32_t track, int32_t charaNo) { return track * 2 + (charaNo >= 5 ? 2 : 1); }

CChrModelTask::CChrModelTask(PnTask* parent) : CScreenTask(parent) {}

CChrModelTask::~CChrModelTask()
{
    for (int32_t i = 0; i < CHRMODEL_SEATS; ++i) {
        qscene::Delete(m_apTrack[i]);
        qscene::DeleteModel(m_apModel[i]);
    }
}

int32_t CChrModelTask::Build()
{
    const CPlayerData* players[CHRMODEL_SEATS] = {Game_GetMyPlayerData(), Game_GetRivalPlayerData()};
    int32_t loaded = 1;
    for (int32_t seat = 0; seat < CHRMODEL_SEATS; ++seat) {
        if (players[seat] != nullptr) {
            loaded &= RequestSeat(*players[seat], seat);
        }
    }
    if (loaded == 0) {
        m_fLoadFrames += FrameTimer_GetFrameDelta();
        if (m_fLoadFrames < CHRMODEL_LOAD_LIMIT_FRAMES) {
            return 0;
        }
        DebugLog("ChrModelTask : the seats' scenes did not load in %d frames, shown without them",
                 int32_t(CHRMODEL_LOAD_LIMIT_FRAMES));
    }
    m_aiFirstLayer[0] = FirstCharaLayer(0, Game_GetMyCharaNo());
    m_aiFirstLayer[1] = FirstCharaLayer(1, Game_GetRivalCharaNo());
    for (int32_t seat = 0; seat < CHRMODEL_SEATS; ++seat) {
        const void* vbd = ChrMgr_GetSceneCameraSub(seat);
        const void* vbr = ChrMgr_GetSceneCamera(seat);
        if (loaded == 0 || vbd == nullptr || vbr == nullptr) {
            continue; // this seat is not shown
        }
        m_apModel[seat] = qscene::BuildModelFrom(vbd, vbr, nullptr, "the seat's versus scene");
        m_apTrack[seat] = qscene::BindTrack(m_apModel[seat], 0);
        if (m_apTrack[seat] == nullptr) {
            qscene::DeleteModel(m_apModel[seat]);
        }
    }
    SetElementValue(0);
    ChrMgr_ReleaseMotions();
    return 1;
}

void CChrModelTask::SetElementValue(int32_t value)
{
    for (int32_t i = 0; i < CHRMODEL_SEATS; ++i) {
        CAnimTrack* t = m_apTrack[i];
        if (t == nullptr) {
            continue;
        }
        const int32_t first = m_aiFirstLayer[i], second = first + kSecondLayerStep;
        for (int32_t layer : {CHRMODEL_BACK_LAYER, first, second}) {
            t->SetLayerActive(layer, 1);
        }
        t->SetElementValue(CHRMODEL_BACK_LAYER, 1, value);
        t->SetElementValue(second, 1, value);
        t->SetElementValue(first, 1, 1);
    }
}

void CChrModelTask::Update()
{
    if (!m_iBuilt) {
        m_iBuilt = Build();
    }
    QuizDrawScope scope(CHRMODEL_DRAW_LAYER);
    const float dt = FrameTimer_GetFrameDelta();
    for (CAnimTrack* t : m_apTrack) {
        if (t == nullptr) {
            continue;
        }
        t->Update(dt);
        if (t->IsEnd()) {
            break; // the other track waits for the next frame
        }
    }
}

void CChrModelTask::Draw()
{
    for (CAnimTrack* t : m_apTrack) {
        qscene::DrawIn(t, CHRMODEL_DRAW_LAYER);
    }
}

void CChrModelTask::Draw2()
{
    QuizDrawScope scope(CHRMODEL_DRAW_LAYER);
    for (CAnimTrack* t : m_apTrack) {
        if (t != nullptr) {
            t->Step();
        }
    }
}

// ---- [free functions]

CChrModelTask* ChrModelTask_Get() { return CChrModelTask::Get(); }

void ChrModelTask_Create(PnTask* parent) { CChrModelTask::Create(parent); }

void ChrModelTask_Delete() { CChrModelTask::Delete(); }

void ChrModelTask_SetElementValue(int32_t value)
{
    if (CChrModelTask* task = CChrModelTask::Get()) {
        task->SetElementValue(value);
    }
}
