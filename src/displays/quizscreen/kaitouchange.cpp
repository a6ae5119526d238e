// kaitouchange.cpp -- the answer-format announcement: its captions' set-ups and runs (entry, a
// hold of 60 or 120 frames, exit), the single and the fill-in sequences, and the one instance
#include "displays/quizscreen/kaitouchange.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "displays/quizscreen/dsphelpers.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

// Announces a new answer format with captions that each enter, hold and exit. A task requests the
// data bank when constructed and polls it every update, setting captions up once it has loaded.
// The technical caption comes first, and its done flag lets the format caption run, together with
// the information panel in the fill-in sequence. When the last caption is done the task kills
// itself, and its destructor clears the single instance pointer, which is what callers wait for.
constexpr char kBank[] = "kaitou_change";
constexpr char kChart[] = "kaitou_change/PXC/Wzv3_Quiz_KaitouChange";
constexpr char kTexture[] = "kaitou_change/TEX/Wzv3_Quiz_KaitouChange";
constexpr char kTechAnim[] = "kaitou_change/PXA/Wz_Quiz_Techinical_QuizPatChangeText";
constexpr char kPatAnim[] = "kaitou_change/PXA/Wzv3_Quiz__KaitouChange_PatText";
constexpr char kInfoAnim[] = "kaitou_change/PXA/Wzv3_Quiz_KaitouChage_AnaumeInfo";
constexpr int32_t kPriority = 3000;
constexpr float kTechHold = 60.0f, kPatHold = 120.0f, kInfoHold = 120.0f;
constexpr int32_t kClipEnter = 0, kClipExit = 1, kClipHold = 2, kClipPattern = 3;

CKaitouChange* g_instance = nullptr;

bool BankLoaded() { return DataBankMgr_IsLoaded(kBank) != 0; }

} // namespace

// ---- one caption ----

void CKaitouChangePart::Setup(const char* anim)
{
    sprite.Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(kTexture), 1, 1.0f, 5000);
}

void CKaitouChangePart::SetupTechText()
{
    Setup(kTechAnim);
    dsp::Play(&sprite, kClipEnter, 0.0f, 0);
    sprite.SetPriority(kPriority);
    m_iStarted = 1;
    dsp::PlaySe("se/r_kaito.adx", 460);
}

void CKaitouChangePart::SetupPatText(int32_t pattern)
{
    Setup(kPatAnim);
    // The pattern number selects the wording through clip 3: kind 2 bakes that clip at 2.0. The
    // entry clip is then started on top.
    dsp::Bake(&sprite, kClipPattern, float(pattern));
    dsp::Play(&sprite, kClipEnter, 0.0f, 0);
    sprite.SetPriority(kPriority);
    m_iStarted = 1;
    dsp::PlaySe("se/quiz_hyoji.adx", 459);
}

void CKaitouChangePart::SetupAnaumeInfo()
{
    Setup(kInfoAnim);
    dsp::Play(&sprite, kClipEnter, 0.0f, 0);
    sprite.SetPriority(kPriority);
    m_iStarted = 1;
}

// Only raises the run flag and plays the voice, so it may be called before the bank has loaded;
// the caption appears after its set-up.
void CKaitouChangePart::StartWithVoice()
{
    dsp::PlayVoice("system_mirk/700000159.adx", 1017);
    m_iRun = 1;
}

// Moves a caption from entry to hold to exit, then marks it done. Nothing advances until the run
// flag is set, so a caption can be set up early and wait at the start of its entry.
void CKaitouChangePart::Run(float holdLimit, bool loopHold)
{
    if (m_iDone || m_iRun == 0) {
        return;
    }
    const float dt = FrameTimer_GetFrameDelta();
    sprite.Update(dt);
    if (sprite.IsEnd()) {
        if (sprite.GetClip() == kClipEnter) {
            dsp::Play(&sprite, kClipHold, 0.0f, loopHold ? 1 : 0);
        } else if (sprite.GetClip() == kClipExit) {
            m_iDone = 1;
        } else if (sprite.GetClip() == kClipHold && !loopHold) {
            // The hold therefore lasts as long as the limit says, however short its clip is.
            sprite.SetFrame(0.0f); // a hold that does not loop starts again
        }
    }
    if (sprite.GetClip() == kClipHold) {
        m_fHoldTime += dt;
        // The comparison is strict: with a delta of 1 and a limit of 60, the exit starts on the
        // 61st counted frame. Once the exit clip plays, the hold time no longer grows.
        if (m_fHoldTime > holdLimit) {
            dsp::Play(&sprite, kClipExit, 0.0f, 0);
        }
    }
    sprite.Evaluate(0);
}

void CKaitouChangePart::UpdateTechText()
{
    if (m_iDone || m_iRun == 0) {
        sprite.Evaluate(0); // waiting, the caption keeps its pattern evaluated
        return;
    }
    Run(kTechHold, false);
}

void CKaitouChangePart::UpdatePatText() { Run(kPatHold, true); }
void CKaitouChangePart::UpdateAnaumeInfo() { Run(kInfoHold, false); }

void CKaitouChangePart::Draw()
{
    // Before its set-up the sprite has no chart or texture yet, and a caption waiting for its turn
    // must stay hidden.
    if (m_iStarted && !m_iDone && m_iRun != 0) {
        sprite.Draw(nullptr);
    }
}

// ---- the announcement ----

CKaitouChange::CKaitouChange(PnTask* parent) : PnTask(parent) { DataBankMgr_ReqLoad(kBank, 0, 0); }

// The derived class's captions are already destroyed when this body runs, so the bank is released
// after their sprites. The pointer is cleared only by the task that holds it.
CKaitouChange::~CKaitouChange()
{
    if (g_instance == this) {
        g_instance = nullptr;
    }
    DataBankMgr_ReqFree(kBank, 0);
}

void CKaitouChange::Begin(CKaitouChangePart& tech, int32_t voice)
{
    if (voice != 0) {
        tech.StartWithVoice();
    } else {
        tech.m_iDone = 1; // no voice: the technical caption is never shown
    }
}

// Set-up and first update fall on different frames, because the set-up branch does not go on to
// the update.
void CKaitouChange::StepTech(CKaitouChangePart& tech)
{
    if (!tech.m_iStarted) {
        if (BankLoaded()) {
            tech.SetupTechText();
        }
    } else if (!tech.m_iDone) {
        tech.UpdateTechText();
    }
}

// The run value doubles as the pattern number, so 0 means not yet allowed to start. Once the
// caption is done this keeps returning true on later calls, which the fill-in sequence relies on
// while its panel is still running.
bool CKaitouChange::StepPattern(CKaitouChangePart& pattern)
{
    if (!pattern.m_iStarted) {
        if (BankLoaded() && pattern.m_iRun != 0) {
            pattern.SetupPatText(pattern.m_iRun);
        }
        return false;
    }
    if (pattern.m_iDone) {
        return true;
    }
    if (pattern.m_iRun != 0) {
        pattern.UpdatePatText();
    }
    return pattern.m_iDone != 0;
}

CKaitouChangeSingle::CKaitouChangeSingle(PnTask* parent, int32_t kind, int32_t voice)
    : CKaitouChange(parent), m_iKind(kind)
{
    // Called here and not in the base constructor, because the caption is a member of this class
    // and does not exist until the base is built.
    Begin(m_tech, voice);
}

void CKaitouChangeSingle::Update()
{
    StepTech(m_tech);
    if (m_tech.m_iDone) {
        // Repeated every frame after the technical caption is done; the value does not change, so
        // this is harmless.
        m_pattern.SetRun(m_iKind);
    }
    if (StepPattern(m_pattern)) {
        Kill();
    }
}

void CKaitouChangeSingle::Draw()
{
    m_tech.Draw();
    m_pattern.Draw();
}

CKaitouChangeAnaume::CKaitouChangeAnaume(PnTask* parent, int32_t voice) : CKaitouChange(parent)
{
    Begin(m_tech, voice);
}

// The format caption and the panel are released on the same frame. After a voiced start the panel
// is already set up and advances at once, while the format caption spends that frame on its set-up
// and so runs one frame behind.
void CKaitouChangeAnaume::Update()
{
    StepTech(m_tech);
    if (m_tech.m_iDone) {
        m_pattern.SetRun(3);
        m_info.SetRun(1);
    }
    const bool patternDone = StepPattern(m_pattern);
    if (!m_info.m_iStarted) {
        if (BankLoaded()) {
            m_info.SetupAnaumeInfo(); // set up at once, shown once it runs
        }
    } else if (!m_info.m_iDone && m_info.m_iRun != 0) {
        m_info.UpdateAnaumeInfo();
    }
    // Both must be done, as the two captions use different animations and need not end together.
    if (patternDone && m_info.m_iDone) {
        Kill();
    }
}

void CKaitouChangeAnaume::Draw()
{
    m_tech.Draw();
    m_pattern.Draw();
    m_info.Draw();
}

// A second request is dropped, not queued, until the running announcement has been deleted. An
// unknown kind creates nothing, so KaitouChange_IsFinished answers 1 straight away.
void KaitouChange_Create(PnTask* parent, int32_t kind, int32_t voice)
{
    if (g_instance != nullptr) {
        return;
    }
    switch (kind) {
    case 1:
    case 2: g_instance = new CKaitouChangeSingle(parent, kind, voice); break;
    case 3: g_instance = new CKaitouChangeAnaume(parent, voice); break;
    default: DebugLog("KaitouChange: no announcement of kind %d", kind); break;
    }
}

// Kill alone does not make this true; the destructor has to run first.
int32_t KaitouChange_IsFinished() { return g_instance == nullptr ? 1 : 0; }

CKaitouChange* KaitouChange_Get() { return g_instance; }
