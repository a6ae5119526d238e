// quizobjgroup.cpp -- the round-result scene: its bank and model, the main track (layer 10) and
// the seats' tracks (base layer by seat and sex), advanced, queued and stepped in layer 49
#include "displays/quizscreen/quizobjgroup.h"

#include "app/debuglog.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "displays/quizscreen/screenhelpers.h"
#include "resource/databank.h"

namespace {

// Plays the round-result scene from one model shared by five tracks, the main one on layer 10 and
// one for each seat. The constructor loads the bank, builds the model and starts the layers, with
// no later retry. After that Update, Draw and Draw2 pass each frame on to all five tracks in layer
// 49, while the setters change the pause flags and element values of single tracks.
struct Scene {
    const char *bank, *name;
};
constexpr Scene kScenes[2] = {
    {"round_result_singles", "camera_vs_result_4P_Round"},
    {"round_result_doubles", "camera_vs_result_4P_Round_doubles"},
};
constexpr int32_t kLayer = 49, kMainLayer = 10, kElement = 1;

bool IsSeat(int32_t seat) { return seat >= 0 && seat < 4; }

} // namespace

CQuizObjGroup::CQuizObjGroup(PnTask* parent, int32_t doubles) : PnTask(parent), m_iDoubles(doubles)
{
    const Scene& scene = kScenes[m_iDoubles ? 1 : 0];
    DataBankMgr_ReqLoad(scene.bank, 0, 0);
    // The bank is tested only once, on the next line, so the load is flushed first; if the bank is
    // still not there, m_iLoaded stays 0 for good.
    DataBankMgr_Flush();
    if (DataBankMgr_IsLoaded(scene.bank)) {
        m_pModel = qscene::BuildModel(scene.bank, scene.name);
        m_iLoaded = m_pModel != nullptr ? 1 : 0;
    }
    // Without a model the holders have no track and every operation does nothing.
    m_pMainTrack = new CAnimTrackHolder(m_pModel, 0, nullptr);
    m_pMainTrack->StartLayer(kMainLayer, 0);
    for (int32_t seat = 0; seat < 4; seat++) {
        m_pSeatTrack[seat] = new CAnimTrackHolder(m_pModel, 0, nullptr);
        m_pSeatTrack[seat]->StartLayer(SeatLayer(seat), 0);
    }
}

CQuizObjGroup::~CQuizObjGroup()
{
    // The tracks go before the model they were made with.
    for (CAnimTrackHolder*& t : m_pSeatTrack) {
        qscene::Delete(t);
    }
    qscene::Delete(m_pMainTrack);
    qscene::DeleteModel(m_pModel);
    DataBankMgr_ReqFree(Bank(), 0);
    for (int32_t seat = 0; seat < 4; seat++) {
        ChrMgr_SetMotion(seat, nullptr, 0.0f, 0.0f);
    }
}

const char* CQuizObjGroup::Bank() const { return kScenes[m_iDoubles ? 1 : 0].bank; }

// Two layers a seat, male then female: seat 2 gives 5 or 6, and the four seats together take 1 to
// 8, clear of main layer 10. The sex is asked on each call, so a value reaches the layer started
// in the constructor only while the answer stays the same.
int32_t CQuizObjGroup::SeatLayer(int32_t seat) const { return 1 + 2 * seat + (ChrMgr_IsMale(seat) ? 0 : 1); }

void CQuizObjGroup::Update()
{
    QuizDrawScope layer(kLayer);
    m_pMainTrack->Update();
    for (CAnimTrackHolder* t : m_pSeatTrack) {
        t->Update();
    }
}

void CQuizObjGroup::Draw()
{
    QuizDrawScope layer(kLayer);
    m_pMainTrack->Draw();
    for (CAnimTrackHolder* t : m_pSeatTrack) {
        t->Draw();
    }
}

void CQuizObjGroup::Draw2()
{
    QuizDrawScope layer(kLayer);
    m_pMainTrack->Step();
    for (CAnimTrackHolder* t : m_pSeatTrack) {
        t->Step();
    }
}

void CQuizObjGroup::SetMainPause(int32_t flag) { m_pMainTrack->m_iSuspended = flag; }

void CQuizObjGroup::SetMainValue(int32_t value) { m_pMainTrack->SetElementValue(kMainLayer, kElement, value); }

void CQuizObjGroup::SetSeatPause(int32_t seat, int32_t flag)
{
    if (IsSeat(seat)) {
        m_pSeatTrack[seat]->m_iSuspended = flag;
    }
}

void CQuizObjGroup::SetSeatValue(int32_t seat, int32_t value)
{
    // Unlike SetSeatPause, which drops a wrong seat silently, this leaves a log line.
    if (!IsSeat(seat)) {
        DebugLog("QuizObjGroup: seat %d refused", seat);
        return;
    }
    m_pSeatTrack[seat]->SetElementValue(SeatLayer(seat), kElement, value);
}
