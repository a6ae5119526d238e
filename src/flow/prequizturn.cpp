// prequizturn.cpp -- the turn-change screen before each question of the turn quizzes: the side
// and turn flag from the question number, the survival quiz's announcement and turn marks, the
// bomb quiz's wait for the roulette's introduction and the doubles count quiz's pair marker
#include "flow/prequizturn.h"

#include "app/frametimer.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "quiz/submgr/bombroulette.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

using namespace dsp;

namespace {

constexpr int32_t kSurvival = 23, kBomb = 26, kPair = 33;
// The -1 ends the list for IsTurnType, so a new kind has to go in before it.
constexpr int32_t kTurnTypes[] = {kSurvival, kBomb, kPair, -1};
constexpr int32_t kSequenceTraining = 37; // the doubles game's own training quizzes
constexpr char kBank[] = "prequiz";
constexpr char kChart[] = "prequiz/PXC/Wzv2_PreQuiz";
constexpr char kTexture[] = "prequiz/TEX/Wzv2_PreQuiz";
constexpr const char* kAnims[2] = {"prequiz/PXA/Wzv2_PreQuiz_TurnAnnounce", "prequiz/PXA/Wzv2_PreQuiz_TurnChange"};
// The marker's resources lie outside kBank. This class neither requests nor frees them, so they
// must be loaded by the time Setup runs.
constexpr char kPairChart[] = "quiz_pair_tsumikasane/PXC/Wzv3_Quiz_Doubles_Tumi";
constexpr char kPairAnim[] = "quiz_pair_tsumikasane/PXA/Quiz_Doubles_Tumi_Turn";
constexpr char kPairTexture[] = "quiz_pair_tsumikasane/TEX/Wzv3_Quiz_Doubles_Tumi";
constexpr int32_t kPriority = 4000;
constexpr int32_t kLayer = 61;
// Upper bound on the wait for the roulette, in the units of FrameTimer_GetFrameDelta.
constexpr float kBombLimit = 1800.0f;
constexpr int32_t kPlateGroup = 1;
// Indices into m_aSprite; the first two also index kAnims, so the two orders must agree.
constexpr int32_t kAnnounce = 0, kChange = 1, kMarker = 2;

struct Sound {
    const char* path;
    int32_t column;
};
constexpr Sound kFirstVoice = {"system_mirk/400000140.adx", 468};
constexpr Sound kLaterVoice = {"system_mirk/400000141.adx", 469};
constexpr Sound kShine = {"se/426_reply_shine.adx", 83};
constexpr Sound kMove = {"se/427_reply_move.adx", 84};
void Voice(const Sound& s) { PlayVoice(s.path, s.column); }
void Se(const Sound& s) { PlaySe(s.path, s.column); }
void QueueSe(const Sound& s, float delay) { SoundMgr_QueueSe(s.path, 2, s.column, 0, delay); }

// The one screen that may exist. The constructor sets it; PreQuizTurnChange_Delete or the
// destructor clears it.
CPreQuizTurnChange* g_screen = nullptr;

bool IsTurnType(int32_t type)
{
    for (const int32_t* t = kTurnTypes; *t != -1; t++) {
        if (*t == type) {
            return true;
        }
    }
    return false;
}

// May be null for a seat without a plate, so each caller checks the result.
CNamePlateV2* Plate(int32_t member) { return ScrDspMgr_FindNamePlate(member, kPlateGroup); }

// A missing plate counts as ready; otherwise a seat without one would hold up the sequence for
// good.
bool PlatesReady()
{
    for (int32_t m = 0; m < 4; m++) {
        if (const CNamePlateV2* p = Plate(m); p != nullptr && !p->IsReady()) {
            return false;
        }
    }
    return true;
}

void RestartPlates(int32_t kind)
{
    for (int32_t m = 0; m < 4; m++) {
        // Plates already of the wanted kind are left alone, so they do not start their change
        // again.
        if (CNamePlateV2* p = Plate(m); p != nullptr && p->GetKind() != kind) {
            p->ChangeKind(kind);
        }
    }
}

// Plays clip 0 from its start with clip 2 queued behind it. Auto-hide is switched off because
// Close switches it on.
void Open(CSprite& s)
{
    s.SetVisible(1);
    s.ClearNextClip();
    s.SetAutoHide(0);
    Play(&s, 0, 0.0f, 1);
    s.SetNextClip(2);
}

// Plays the closing clip 1 once. The queued clip is dropped first, or clip 2 would follow the
// close. Visibility is not touched, so closing a sprite that was never opened does not show it.
void Close(CSprite& s)
{
    s.ClearNextClip();
    s.SetLoop(0);
    s.SetClip(1);
    s.SetAutoHide(1);
    s.SetFrame(0.0f);
}

// The doubles marker's clip from frame 0, evaluated and shown; the hold queued to loop after it.
void PlayMarker(CSprite& s, int32_t clip, bool holdAfter)
{
    Play(&s, clip, 0.0f, 0);
    s.Evaluate(0);
    if (holdAfter) {
        s.SetNextClip(2);
        s.SetNextClipLoop(1);
    }
    s.SetVisible(1);
}

void CommonSetup(CSprite& s, const char* anim, float pattern)
{
    s.Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(kTexture), 1, 1.0f, 5000);
    Bake(&s, 3, pattern);
    s.SetClip(2);
    s.SetFrame(0.0f);
    s.SetPriority(kPriority);
    s.Evaluate(0);
    // Stays hidden until Open shows it.
    s.SetVisible(0);
}

} // namespace

CPreQuizTurnChange::CPreQuizTurnChange(PnTask* parent, int32_t quizKind, int32_t quizNo)
    : PnTask(parent), m_iQuizKind(quizKind), m_iQuizNo(quizNo)
{
    g_screen = this;
    if (quizNo <= 0) {
        Game_SetDoublesTurn(0);
    } else {
        // Questions come in twos, and the turn flag is set when the turn index and the question
        // number are both odd or both even. Questions 1, 2, 3 and 4 thus give flags 0, 1, 1, 0 and
        // sides 0, 1, 0, 1, and question 5 begins the same round again.
        m_iTurnIndex = (quizNo - 1) / 2;
        const bool oddTurn = (m_iTurnIndex & 1) != 0, oddQuiz = (quizNo & 1) != 0;
        m_iSide = oddQuiz ? 0 : 1;
        Game_SetDoublesTurn(oddTurn == oddQuiz ? 1 : 0);
    }
    // The bomb quiz draws none of these sprites. The destructor tests the same condition, so each
    // load request is matched by one free.
    if (m_iQuizKind != kBomb) {
        DataBankMgr_ReqLoad(kBank, 0, 0);
    }
}

CPreQuizTurnChange::~CPreQuizTurnChange()
{
    if (m_iQuizKind != kBomb) {
        DataBankMgr_ReqFree(kBank, 0);
    }
    // After PreQuizTurnChange_Delete a new screen may already be registered, and this one must not
    // clear it.
    if (g_screen == this) {
        g_screen = nullptr;
    }
}

void CPreQuizTurnChange::SetState(int32_t state)
{
    m_iState = state;
    // The other sequences time each state from 0. The bomb quiz keeps one running clock, because
    // kBombLimit covers its whole wait.
    if (m_iQuizKind != kBomb) {
        m_fTime = 0.0f;
    }
}

void CPreQuizTurnChange::Setup()
{
    m_iStarted = 1;
    if (m_iQuizKind == kBomb) {
        // The roulette is introduced before question 0 only; for later questions the screen is
        // done at once, and state 1 keeps StepBomb from opening the plates.
        if (m_iQuizNo != 0) {
            m_iDone = 1;
            m_iState = 1;
            return;
        }
        BombRouletteSubMgr_StartDraw(0);
        RestartPlates(5);
        m_iState = 0;
        return;
    }
    const float pattern = m_iQuizKind == kSurvival || m_iQuizKind == kPair ? 0.0f : 1.0f;
    CommonSetup(m_aSprite[kAnnounce], kAnims[kAnnounce], pattern);
    CommonSetup(m_aSprite[kChange], kAnims[kChange], pattern);
    if (m_iQuizKind == kPair) {
        CSprite& s = m_aSprite[kMarker];
        s.Setup(DataBankMgr_GetPxc(kPairChart), DataBankMgr_GetPxa(kPairAnim), DataBankMgr_GetTex(kPairTexture), 1,
                1.0f, 5000);
        // Clip 0 has to be selected before its length is read for the value baked below; clip 2 is
        // selected again afterwards.
        s.SetClip(0);
        Bake(&s, 0, float(s.GetClipLength()));
        Bake(&s, 3, 0.0f);
        const bool side = m_iSide != 0;
        // 0 when the pair's turn differs from the side of this question, 1 when they agree: on
        // side 1, a pair turn of 0 bakes 0.0 and a pair turn of 1 bakes 1.0.
        Bake(&s, 5, (Game_GetPairTurn(0) != 0) != side ? 0.0f : 1.0f);
        Bake(&s, 6, (Game_GetPairTurn(2) != 0) != side ? 0.0f : 1.0f);
        s.SetClip(2);
        s.SetFrame(0.0f);
        s.SetPriority(kPriority);
        s.Evaluate(0);
        // Unlike the other two sprites the marker is visible from the start, resting on clip 2.
        s.SetVisible(1);
    }
    m_fTime = 0.0f;
}

void CPreQuizTurnChange::Update()
{
    // Setup fetches the sprites' data from the bank, so nothing starts and the clock stands still
    // until it is loaded.
    if (m_iQuizKind != kBomb && !DataBankMgr_IsLoaded(kBank)) {
        return;
    }
    if (!m_iStarted) {
        Setup();
    }
    switch (m_iQuizKind) {
    case kBomb: StepBomb(); break;
    case kPair: StepPair(); break;
    default: StepSurvival(); break;
    }
    // Added after the step, so a state entered in this frame sees a time above 0 in the next one;
    // that is what the tests against 0.0f wait for.
    m_fTime += FrameTimer_GetFrameDelta();
}

// Runs states 0 to 6: change the plates, wait for them and announce, hold, mark the new turn,
// hold, close, finish. States 2, 5 and 6 are in StepShared.
void CPreQuizTurnChange::StepSurvival()
{
    const bool later = m_iQuizNo != 0;
    switch (m_iState) {
    case 0:
        if (m_fTime > 0.0f) {
            RestartPlates(4);
            SetState(1);
        }
        break;
    case 1:
        if (PlatesReady()) {
            Voice(later ? kLaterVoice : kFirstVoice);
            Open(m_aSprite[later ? kChange : kAnnounce]);
            GameMgr2_ResetPlateEffects(-1);
            SetState(2);
        }
        break;
    case 3:
        if (m_fTime > 0.0f) {
            // The seat whose turn it is, kept within 0 to 3 even for a negative number: question 6
            // gives 2, and -1 would give 3.
            const int32_t turn = ((m_iQuizNo % 4) + 4) % 4;
            // The focus moves from the previous turn's value to the new seat's position; before
            // question 0 there is no previous one, hence -1.
            const int32_t pair[2] = {later ? ScrDspMgr_GetTurnValue() : -1, Game_MemberNoToPos2(turn)};
            ScrDspMgr_RequestP(DSP_KAITOUKEN_FOCUS, SCRDSP_START, pair);
            for (int32_t b = 0; b < 4; b++) {
                if (CNamePlateV2* p = Plate(b)) {
                    // Counts seats from the one on turn: with turn 2, seats 2, 3, 0 and 1 get 0,
                    // 1, 2 and 3.
                    p->ShowTurnOrder((b - turn + 4) % 4, later ? 2 : 0);
                }
            }
            if (later) {
                Se(kShine);
                QueueSe(kMove, 30.0f);
                QueueSe(kShine, 60.0f);
            } else {
                QueueSe(kMove, 90.0f);
                QueueSe(kShine, 120.0f);
            }
            SetState(4);
        }
        break;
    case 4:
        // The first announcement holds long enough for its sounds queued at 90 and 120; later
        // turns move on after 30.
        if (m_fTime > (later ? 30.0f : 150.0f)) {
            SetState(5);
        }
        break;
    default: StepShared(); break;
    }
    for (int32_t i = 0; i < 2; i++) {
        m_aSprite[i].UpdateScaled(1.0f);
        m_aSprite[i].Evaluate(0);
    }
}

// The steps the survival and the doubles sequences share: the hold after the announcement, the
// close and the wait for it.
void CPreQuizTurnChange::StepShared()
{
    switch (m_iState) {
    case 2:
        if (m_fTime > 60.0f) {
            SetState(3);
        }
        break;
    case 5:
        if (m_fTime > 0.0f) {
            // Both are closed without asking which one was opened, as Close leaves a hidden sprite
            // hidden.
            Close(m_aSprite[kAnnounce]);
            Close(m_aSprite[kChange]);
            SetState(6);
        }
        break;
    case 6:
        // Leaves the closing clip 30 units to play before PreQuizTurnChange_IsDone reports the
        // end.
        if (m_fTime > 30.0f) {
            m_iDone = 1;
        }
        break;
    default: break;
    }
}

void CPreQuizTurnChange::StepBomb()
{
    // Opens the plates once, as soon as all of them are ready; state 1 prevents a repeat.
    if (m_iState == 0 && PlatesReady()) {
        for (int32_t m = 0; m < 4; m++) {
            if (CNamePlateV2* p = Plate(m)) {
                p->Open();
            }
        }
        m_iState = 1;
    }
    // Tested apart from the plates, so a plate that never gets ready cannot block the game beyond
    // the limit.
    if (m_fTime > kBombLimit || BombRouletteSubMgr_IsDrawDone()) {
        m_iDone = 1;
    }
}

// Same states as the survival sequence, but the marker depends on the side. On side 1 it plays
// clip 3 with the announcement and clip 4 after the hold; on side 0 of a later question only clip
// 3. Before question 0 clip 3 waits until the announcement has been held.
void CPreQuizTurnChange::StepPair()
{
    const bool later = m_iQuizNo != 0;
    CSprite& marker = m_aSprite[kMarker];
    switch (m_iState) {
    case 0:
        if (m_fTime > 0.0f) {
            SetState(1);
        }
        break;
    case 1:
        if (PlatesReady()) {
            if (later) {
                if (m_iSide == 1) {
                    Voice(kLaterVoice);
                    Open(m_aSprite[kChange]);
                }
                PlayMarker(marker, 3, true);
                Se(kShine);
            } else {
                Voice(kFirstVoice);
                Open(m_aSprite[kAnnounce]);
            }
            SetState(2);
        }
        break;
    case 3:
        if (m_fTime > 0.0f) {
            if (!later) {
                PlayMarker(marker, 3, true);
                Se(kShine);
            } else if (m_iSide == 1) {
                PlayMarker(marker, 4, false);
                Se(kMove);
            }
            SetState(4);
        }
        break;
    case 4:
        // The condition covers the whole choice of value: question 0 and side 1, such as question
        // 2, hold for 150, while question 3 on side 0 goes on in the next frame.
        if (m_fTime > (m_iSide == 1 || !later ? 150.0f : 0.0f)) {
            SetState(5);
        }
        break;
    default: StepShared(); break;
    }
    for (CSprite& s : m_aSprite) {
        s.UpdateScaled(1.0f);
        s.Evaluate(0);
    }
}

void CPreQuizTurnChange::Draw()
{
    // Until Setup has run the sprites have no chart or texture to draw.
    if (!m_iStarted) {
        return;
    }
    const int32_t saved = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    if (m_iQuizKind != kBomb) {
        m_aSprite[kAnnounce].Draw(nullptr);
        m_aSprite[kChange].Draw(nullptr);
        if (m_iQuizKind == kPair) {
            m_aSprite[kMarker].Draw(nullptr);
        }
    }
    // The layer is global state, so the caller's choice is put back.
    DrawLayer_Select(saved);
}

void PreQuizTurnChange_Create(PnTask* parent)
{
    const int32_t game = Game_GetGameType();
    // Decides which manager is asked for the kind and number: the doubles game's own training
    // counts as a single-player game and reads GameMgr.
    const bool four = game == GAMETYPE_FOUR || game == GAMETYPE_SHOP4P ||
                      (game == GAMETYPE_DOUBLES && Game_GetSequence() != kSequenceTraining);
    const int32_t kind = four ? GameMgr2_GetQuizKind() : GameMgr_GetQuizKind();
    const int32_t no = four ? GameMgr2_GetQuizNo() : GameMgr_GetQuizNo();
    if (IsTurnType(kind)) {
        // A screen that still exists is kept with its old question number, so it has to be deleted
        // before the next question can get one.
        if (g_screen == nullptr) {
            new CPreQuizTurnChange(parent, kind, no);
        }
        return;
    }
    // A screen left from a turn quiz would otherwise go on deciding what PreQuizTurnChange_IsDone
    // answers.
    PreQuizTurnChange_Delete();
}

// No screen counts as done, so a caller that waits on this is not held up by other quiz kinds.
int32_t PreQuizTurnChange_IsDone() { return g_screen != nullptr ? g_screen->m_iDone : 1; }

void PreQuizTurnChange_Delete()
{
    if (g_screen != nullptr) {
        g_screen->Kill();
        // Cleared here rather than left to the destructor, so that PreQuizTurnChange_Create can
        // make the next screen at once.
        g_screen = nullptr;
    }
}

CPreQuizTurnChange* PreQuizTurnChange_Get() { return g_screen; }
