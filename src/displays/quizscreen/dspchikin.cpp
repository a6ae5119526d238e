// dspchikin.cpp -- the chicken-race cameras (display types 24 and 25): one camera for both
// avatars, or the split screen with the rival's camera in layer 7; cuts and their effects
#include "anim/core/track.h"
#include "displays/chara/chara.h"
#include "displays/quizscreen/internal/dspcameras.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "render/modules/modelobj.h"
#include "resource/databank.h"

namespace {

constexpr char kBank[] = "quiz_chickenrace";
constexpr char kScene[] = "camera_qz_chikin";
constexpr int32_t kQuizLayer = 49;
constexpr int32_t kCutLayer = 100;
constexpr int32_t kBoardValue = 1000;

// The effects of the cuts that show one avatar (the last digit: 1 own, 2 rival), male and female;
// a negative cut ends the table.
struct CutEffect {
    int32_t cut;
    int32_t male, female;
};
constexpr CutEffect kCutEffects[] = {
    {1001, 7, 54},  {1002, 7, 54},  {1101, 6, 53},  {1102, 6, 53}, {1201, 8, 55}, {1202, 8, 55}, {4001, 16, 16},
    {4002, 16, 16}, {4101, 12, 12}, {4102, 12, 12}, {5001, 3, 3},  {5002, 3, 3},  {-1, 0, 0},
};
// The split screen's high half is looked up in the first three rows only.
constexpr int32_t kHighHalfRows = 3;

// The row's effect on the avatar the cut shows (seat 0 for a last digit 1, seat 1 for 2), looked
// up in the first rows of the table.
void PlayCutEffect(int32_t cut, int32_t rows, const qcam::Sexes& sexes)
{
    for (int32_t i = 0; i < rows && kCutEffects[i].cut >= 0; i++) {
        const CutEffect& e = kCutEffects[i];
        if (e.cut != cut) {
            continue;
        }
        if (cut % 10 == 1) {
            qcam::PlayCutEffect(0, sexes.ownFemale, e.male, e.female);
        } else if (cut % 10 == 2) {
            qcam::PlayCutEffect(1, sexes.rivalFemale, e.male, e.female);
        }
        return;
    }
}
constexpr int32_t kAllRows = int32_t(sizeof kCutEffects / sizeof kCutEffects[0]);

void BuildCamera(CModelObj*& model)
{
    if (model == nullptr && DataBankMgr_IsLoaded(kBank)) {
        model = qscene::BuildModel(kBank, kScene);
    }
}

// A camera track of the model with its layers and cut 0; none without the model.
CAnimTrack* CameraTrack(CModelObj* model, std::initializer_list<int32_t> layers)
{
    CAnimTrack* t = qscene::BindTrack(model, 0);
    qcam::StartLayers(t, layers);
    qcam::SetCut(t, 0);
    return t;
}

} // namespace

// ---- 24: one camera ----

void ScrDspMgr::CamChikinStart(ScrDspSlot* s)
{
    s->m_aArg[0] = -1;
    BuildCamera(m_pCamChikinModel);
    qscene::Delete(m_pCamChikinTrack);
    const qcam::Sexes sexes = qcam::AvatarSexes(true);
    m_pCamChikinTrack = CameraTrack(m_pCamChikinModel, {sexes.ownFemale ? 2 : 1, sexes.rivalFemale ? 4 : 3, kCutLayer});
}

void ScrDspMgr::CamChikinUpdate(ScrDspSlot* s)
{
    if (s->m_aArg[0] != -1) {
        const int32_t c = s->m_aArg[0] & 0xFFFF;
        qcam::SetCut(m_pCamChikinTrack, c);
        qcam::StopEffects();
        PlayCutEffect(c, kAllRows, qcam::AvatarSexes(true));
        s->m_aArg[0] = -1;
    }
    qscene::UpdateIn(m_pCamChikinTrack, kQuizLayer);
}

void ScrDspMgr::CamChikinDraw(ScrDspSlot*) { qscene::DrawIn(m_pCamChikinTrack, kQuizLayer); }

void ScrDspMgr::CamChikinStop(ScrDspSlot*)
{
    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    ChrMgr_SetMotion(1, nullptr, 0.0f, 0.0f);
    qscene::Delete(m_pCamChikinTrack);
    qscene::DeleteModel(m_pCamChikinModel);
}

// ---- 25: the split screen ----

void ScrDspMgr::SplitChikinStart(ScrDspSlot* s)
{
    s->m_aArg[0] = -1;
    BuildBoard(m_pCamSplitChikinModel[0]);
    BuildCamera(m_pCamSplitChikinModel[1]);
    qscene::DeleteTracks(m_pCamSplitChikinTrack);
    const qcam::Sexes sexes = qcam::AvatarSexes(true);
    CAnimTrack** t = m_pCamSplitChikinTrack;
    t[0] = CameraTrack(m_pCamSplitChikinModel[1], {sexes.ownFemale ? 2 : 1, kCutLayer});
    t[1] = CameraTrack(m_pCamSplitChikinModel[1], {sexes.rivalFemale ? 4 : 3, kCutLayer});
    t[2] = qscene::BindTrack(m_pCamSplitChikinModel[0], 0);
    qcam::SetCut(t[2], kBoardValue);
    MakeSplitTarget();
    qcam::StopEffects();
}

void ScrDspMgr::SplitChikinUpdate(ScrDspSlot* s)
{
    const int32_t w = s->m_aArg[0];
    if (w != -1) {
        const qcam::Sexes sexes = qcam::AvatarSexes(true);
        // The high half, then the low one: each moves the camera its last digit names.
        const struct {
            int32_t cut, rows;
        } halves[2] = {{(w / 65536) & 0xFFFF, kHighHalfRows}, {w & 0xFFFF, kAllRows}};
        for (const auto& h : halves) {
            const int32_t digit = h.cut % 10;
            if (digit == 1 || digit == 2) {
                qcam::SetCut(m_pCamSplitChikinTrack[digit - 1], h.cut);
            }
            if (&h == &halves[0]) {
                qcam::StopEffects();
            }
            PlayCutEffect(h.cut, h.rows, sexes);
        }
        s->m_aArg[0] = -1;
    }
    StepSplitTracks(m_pCamSplitChikinTrack);
}

void ScrDspMgr::SplitChikinDraw(ScrDspSlot*) { DrawSplitTracks(m_pCamSplitChikinTrack); }

void ScrDspMgr::SplitChikinStop(ScrDspSlot*)
{
    qscene::DeleteTracks(m_pCamSplitChikinTrack);
    qscene::DeleteModels(m_pCamSplitChikinModel);
    ReleaseSplitTarget();
}
