// battlenametitle.cpp -- the special battles' 3D title: four files read straight from the shipped
// "quizname" folder, the title and camera scenes built once both pairs are in, the voice at 10
// frames, the close at 180 and the end at 200 (kind 2: silent, done at 140)
#include "displays/quizscreen/battlenametitle.h"

#include <cstdio>

#include "anim/core/track.h"
#include "anim/draw/animmath.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/internal/scenemodel.h"
#include "framework/file/vqfile.h"
#include "framework/file/vqfileserver.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbmatrix.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"

namespace {

// Plays a timed 3D title made of two animated scenes, one for the title and one for the camera.
// The constructor starts four reads, Update polls them through Load until both scenes have a
// track, and from then on a small state machine runs on the frame clock. Update and Draw each
// select the same draw layer, let Prepare set it up, and put the previous layer back at the end.
// m_iDone is set at the end of the sequence and also when a read fails.
constexpr char kDevice[] = "a+";
constexpr char kFolder[] = "../../data/quizname";
// The first three names are indexed by battle kind. The fourth is the camera that all kinds share,
// so kCamera must follow if a name is added before it.
constexpr const char* kNames[4] = {"QuizName_b01_SurvivalBattle", "QuizName_b02_SouatariBattle", "QuizName_b03_Tokuban",
                                   "QuizName_b00_Camera_Battle"};
constexpr int32_t kCamera = 3;
constexpr int32_t kLayer = 62;
constexpr int32_t kTitleLayer = 100, kCameraLayer = 10;
constexpr int32_t kSilentKind = 2;

struct Voice {
    const char* path;
    int32_t column;
};
// Two rows are enough, because kind 2 takes the silent branch of Update and does not reach this
// table.
constexpr Voice kVoices[2] = {{"system_mirk/700000005.adx", 863}, {"system_mirk/700000006.adx", 864}};

// Counted in frames and compared with m_fTime. kHoldAt has two uses: it ends the opening of kinds
// 0 and 1 and finishes kind 2.
constexpr float kVoiceAt = 10.0f, kHoldAt = 140.0f, kCloseAt = 180.0f, kDoneAt = 200.0f;

// Returns with the read still running; the caller owns the handle and has to wait for it before
// using the buffer.
VqFileHandle* Open(const char* base, const char* ext)
{
    char name[256];
    snprintf(name, sizeof name, "%s.%s", base, ext);
    // The drive is assigned just before each open that uses it.
    VqFileServerAssign(kDevice, VQFS_DEVICE_HOST, kFolder, VQFS_MODE_STD);
    auto* h = new VqFileHandle(kDevice, name, 0);
    h->ReadAllAsync(nullptr, 0, 0);
    return h;
}

// Takes the pointer by reference so that it is null afterwards; LoadPair and the destructor rely
// on that to tell a closed file from an open one.
void Close(VqFileHandle*& h)
{
    delete h;
    h = nullptr;
}

} // namespace

const char* BattleNameTitle_Name(int32_t index) { return index >= 0 && index < 4 ? kNames[index] : nullptr; }

CBattleNameTitle::CBattleNameTitle(int32_t kind)
{
    if (kind < 0 || kind > 2) {
        DebugLog("BattleNameTitle: battle kind %d shows kind 0", kind);
        kind = 0; // the kind comes from the party: never past the table
    }
    m_iKind = kind;
    m_pTitleModelFile = Open(kNames[kind], "vbd");
    m_pTitleMotionFile = Open(kNames[kind], "vbr");
    m_pCameraModelFile = Open(kNames[kCamera], "vbd");
    m_pCameraMotionFile = Open(kNames[kCamera], "vbr");
}

// The tracks were bound to the models, so they go first. Files whose pair was not built are still
// open and are closed here.
CBattleNameTitle::~CBattleNameTitle()
{
    qscene::Delete(m_pTitleTrack);
    qscene::Delete(m_pCameraTrack);
    qscene::DeleteModel(m_pTitleModel);
    qscene::DeleteModel(m_pCameraModel);
    for (VqFileHandle** h : {&m_pTitleModelFile, &m_pTitleMotionFile, &m_pCameraModelFile, &m_pCameraMotionFile}) {
        Close(*h);
    }
}

// Turns one model file and its motion file into a scene object. It does nothing once the object
// exists or the files are closed, so it can be called on every poll.
void CBattleNameTitle::LoadPair(VqFileHandle*& model, VqFileHandle*& motion, CModelObj*& object)
{
    if (object != nullptr || model == nullptr || motion == nullptr) {
        return;
    }
    if (model->IsBusy() || motion->IsBusy()) {
        // A failure in one file ends the title at once instead of waiting for the other read.
        if (model->IsError() || motion->IsError()) {
            m_iDone = 1;
        }
        return;
    }
    if (model->IsError() || motion->IsError()) {
        m_iDone = 1;
        return;
    }
    // The build reads both buffers, so the handles are closed only after it. With both handles
    // null, the pair is not built a second time.
    object = qscene::BuildModelFrom(model->GetBuffer(), motion->GetBuffer(), nullptr, "the battle name title");
    Close(model);
    Close(motion);
}

bool CBattleNameTitle::Load()
{
    // Both pairs are polled on every call, so a slow title does not hold up the camera.
    LoadPair(m_pTitleModelFile, m_pTitleMotionFile, m_pTitleModel);
    LoadPair(m_pCameraModelFile, m_pCameraMotionFile, m_pCameraModel);
    if (m_pTitleModel == nullptr || m_pCameraModel == nullptr) {
        return false;
    }
    if (m_pTitleTrack == nullptr) {
        // A track the heap cannot hold stays null and nothing is bound.
        m_pTitleTrack = qscene::BindTrack(m_pTitleModel, 0);
        if (m_pTitleTrack != nullptr) {
            m_pTitleTrack->SetLayerActive(kTitleLayer, 1);
            // Element 1 stays at 0 from here until Update sets it to 1 at the close; the camera's
            // layer is used the same way.
            m_pTitleTrack->SetElementValue(kTitleLayer, 1, 0);
        }
    }
    if (m_pCameraTrack == nullptr) {
        m_pCameraTrack = qscene::BindTrack(m_pCameraModel, 0);
        if (m_pCameraTrack != nullptr) {
            m_pCameraTrack->SetLayerActive(kCameraLayer, 1);
            m_pCameraTrack->SetElementValue(kCameraLayer, 1, 0);
        }
    }
    return m_pTitleTrack != nullptr && m_pCameraTrack != nullptr;
}

// Pushes one attribute level on the layer. Each caller has to pop it before it leaves, as Update
// and Draw do, or the levels would pile up frame by frame.
void CBattleNameTitle::Prepare()
{
    HyEnv* env = DrawLayer_Get(kLayer);
    if (env != nullptr) {
        env->PushAttr();
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        env->LoadMatrix(&identity);
    }
    LightSet_Apply(kLayer, 4);
}

void CBattleNameTitle::Update()
{
    // Load is no longer called once it has succeeded, so the step to the opening state happens
    // once.
    if (!m_iReady) {
        m_iReady = Load() ? 1 : 0;
        if (m_iReady) {
            m_iState = BATTLENAME_OPENING;
        }
    }
    const float t0 = m_fTime;
    const float dt = FrameTimer_GetFrameDelta();
    // The clock also runs while the files are still being read.
    m_fTime += dt;
    if (m_iKind == kSilentKind) {
        if (m_iState == BATTLENAME_OPENING && m_fTime >= kHoldAt) {
            m_iState = BATTLENAME_FINISHED;
            m_iDone = 1;
        }
    } else {
        // One call moves at most one state on, even if a long frame passes two of the times; the
        // next Update takes the next step.
        switch (m_iState) {
        case BATTLENAME_OPENING:
            // True only in the frame that crosses the mark, so the voice starts once. With a delta
            // of 3, going from 8 to 11 plays it, and the next frame begins at 11 and does not.
            if (t0 < kVoiceAt && kVoiceAt <= m_fTime) {
                dsp::PlayVoice(kVoices[m_iKind].path, kVoices[m_iKind].column);
            }
            if (m_fTime >= kHoldAt) {
                m_iState = BATTLENAME_HOLDING;
            }
            break;
        case BATTLENAME_HOLDING:
            if (m_fTime >= kCloseAt) {
                m_iState = BATTLENAME_CLOSING;
                if (m_pTitleTrack != nullptr) {
                    m_pTitleTrack->SetElementValue(kTitleLayer, 1, 1);
                }
                if (m_pCameraTrack != nullptr) {
                    m_pCameraTrack->SetElementValue(kCameraLayer, 1, 1);
                }
            }
            break;
        case BATTLENAME_CLOSING:
            if (m_fTime >= kDoneAt) {
                m_iState = BATTLENAME_FINISHED;
                m_iDone = 1;
            }
            break;
        default: break;
        }
    }
    const int32_t saved = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    Prepare();
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    for (CAnimTrack* t : {m_pTitleTrack, m_pCameraTrack}) {
        if (t != nullptr) {
            // The matrix is put back to identity before each update, so nothing carries over from
            // the frame before.
            AnimMatrix_Copy(&t->m_env.matrix, &identity);
            t->Update(dt);
        }
    }
    // Pops the level pushed by Prepare, under the same null test, so pushes and pops stay paired.
    if (HyEnv* env = DrawLayer_Get(kLayer)) {
        env->PopAttr();
    }
    DrawLayer_Select(saved);
}

void CBattleNameTitle::Draw()
{
    const int32_t saved = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    Prepare();
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    // The tracks may still be null while the files load, so each is drawn only if it exists.
    if (m_pTitleTrack != nullptr) {
        AnimMatrix_Copy(&m_pTitleTrack->m_env.matrix, &identity);
        m_pTitleTrack->Step();
        HyDrawModel(m_pTitleTrack);
    }
    if (m_pCameraTrack != nullptr) {
        AnimMatrix_Copy(&m_pCameraTrack->m_env.matrix, &identity);
        m_pCameraTrack->Update(FrameTimer_GetFrameDelta());
        m_pCameraTrack->Step();
        HyDrawModel(m_pCameraTrack);
    }
    if (HyEnv* env = DrawLayer_Get(kLayer)) {
        env->PopAttr();
    }
    DrawLayer_Select(saved);
}
