// tutorial.cpp -- the tutorial screen: its banks and set-up, the state table that frames one
// question of its quiz type in the TV frame, its effects on the quiz screen, the skip, the
// drawing, and the functions on the tutorial and the waiting screen
#include "screens/flow/tutorial.h"

#include <cmath>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "app/playlog/booklog.h"
#include "app/sysinfo.h"
#include "devices/cabinet.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/costume.h"
#include "displays/ingame/guide.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/answertable.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/gamemgr2.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizsound.h"
#include "quizdata/quizmgr.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/draw2d.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/notices/storefight.h"

namespace {

CV2Tutorial* g_pTutorial = nullptr;
CV2Waiting* g_pWaiting = nullptr;

constexpr char kPlateBank[] = "tutorial";
constexpr char kGroup[] = "v2_tutorial";
constexpr char kDoublesGroup[] = "v2_tutorial_doubles";
constexpr char kTouchGroup[] = "quiz/quiz_tutorial";
constexpr char kNamePlateBank[] = "nameplateV2_d";
constexpr int32_t kPlateRow = 89, kDemoPlateRow = 90, kWindowRow = 91, kDoublesWindowRow = 92;
constexpr int32_t kLivePriorityDrop = 3000;
constexpr uint16_t kLiveLayerPriority = 127;

// The waits of the state table (frames).
constexpr float kLoadFrames = 45.0f;
constexpr float kPrepareFrames = 82.0f, kOpenFrames = 120.0f, kDemoOpenFrames = 25.0f;
constexpr float kReadyFrames = 30.0f, kOverFrames = 40.0f, kClosingFrames = 30.0f, kClosedFrames = 30.0f;
constexpr float kLeaveFrames = 90.0f;

constexpr int32_t kSeRow = 2, kVoiceRow = 3;
constexpr int32_t kTutorialMusic = 117;

constexpr int32_t kSkipPriority = 2000;
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;

bool IsLive() { return SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE; }
bool IsDoublesType(int32_t t) { return t >= 32 && t <= 40; }

void PlaySe(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, kSeRow, column, 512.0f, 0);
}

void Slot(int32_t slot, int32_t action, int32_t value = 0)
{
    const int32_t words[5] = {value, 0, 0, 0, 0};
    ScrDspMgr_Request(slot, action, words);
}

void StopEffectPorts()
{
    for (int32_t port = 8; port <= 12; ++port) {
        SoundMgr_StopPort(port);
    }
}

// The start wait of the tutorial question by requested type (frames; other types 240).
struct StartWaitRow {
    int32_t type;
    float frames;
};
constexpr StartWaitRow kStartWaits[] = {{3, 300.0f},  {4, 300.0f}, {10, 300.0f}, {16, 300.0f}, {32, 300.0f},
                                        {35, 300.0f}, {2, 210.0f}, {24, 210.0f}, {22, 330.0f}};
constexpr float kDefaultStartWait = 240.0f;

float StartWait(int32_t type)
{
    for (const StartWaitRow& row : kStartWaits) {
        if (row.type == type) {
            return row.frames;
        }
    }
    return kDefaultStartWait;
}

bool HasTutorial(int32_t type)
{
    return (type >= 0 && type <= 10) || (type >= 16 && type <= 29) || (type >= 32 && type <= 40);
}

// Clip a, then clip b queued (looping), from frame 0, visible.
void PlayThen(CSprite* s, int32_t a, int32_t b)
{
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    s->SetAutoHide(0);
    s->SetLoop(0);
    s->SetClip(a);
    s->SetFrame(0.0f);
    s->SetNextClip(b);
}

void PlayOnce(CSprite* s, int32_t clip, int32_t hideAtEnd)
{
    if (s == nullptr) {
        return;
    }
    s->ClearNextClip();
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetLoop(0);
    s->SetAutoHide(hideAtEnd);
}

void Hide(CSprite* s)
{
    if (s != nullptr) {
        s->SetVisible(0);
    }
}

} // namespace

CV2Tutorial::CV2Tutorial(PnTask* parent, int32_t quizType, int32_t demo)
    : CPhaseTask(parent), m_iRequestedType(quizType), m_iDemo(demo),
      m_pszGroup(IsDoublesType(quizType) ? kDoublesGroup : kGroup), m_fStartWait(StartWait(quizType)),
      m_iMusicStarted(demo)
{
    m_State.quizType = quizType == 39 || quizType == 40 ? 38 : quizType;
    g_pTutorial = this;
    Tutorial_Attach(&m_State);
    Tutorial_AttachLesson(&m_Lesson);
    TouchArea_Init(&m_Touch);
    if (m_iDemo == 0) {
        CConfigMgr::StartTutorialTimer(quizType);
        if (Game_GetGameType() == GAMETYPE_FOUR) {
            CConfigMgr::CountTutorialQuizKind(quizType);
        }
    }
    DataBankMgr_SetFlag(0, 0);
    QuizMgr_LoadQuizBanks(m_State.quizType);
    DataBankMgr_ReqLoad(kPlateBank, 0, 0);
    DataBankMgr_ReqLoad(m_pszGroup, 0, 0);
    DataBankMgr_ReqFlag(0, 1, 0);
    Slot(80, SCRDSP_START);
    m_iSavedSeatLayer = ChrMgr_GetPerSeatLayer();
    if (m_iSavedSeatLayer >= 0 && m_iSavedSeatLayer <= 10) {
        ChrMgr_SetPerSeatLayer(1);
    }
}

CV2Tutorial::~CV2Tutorial()
{
    Tutorial_DetachLesson(&m_Lesson);
    DataBankMgr_ReqFree(kPlateBank, 0);
    DataBankMgr_ReqFree(m_pszGroup, 0);
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_SetExpression(seat, 0);
    }
    Lamp_Stop();
    Tutorial_Detach(&m_State);
    // Not on the screen base: the tutorial is asked for while a killed one still stands (its
    // creator refuses then, its finish flag is read until it is destroyed).
    if (g_pTutorial == this) {
        g_pTutorial = nullptr;
    }
    SkipBar_Close(0);
    GuideMgr_SetErrorEnable(1);
    StopEffectPorts();
    ChrMgr_SetPerSeatLayer(m_iSavedSeatLayer);
    // The match goes on with its own tables (the lesson's have no monitors and no players' parts).
    if (m_iTablesTaken) {
        TableDspMgr_RestoreMatchTables();
    }
    m_Plates.Release();
    m_Windows.Release();
    TouchArea_Destroy(&m_Touch);
}

void CV2Tutorial::Kill()
{
    m_iReady = 0;
    QuizMgr_QuizEnd();
    QuizMgr_DeleteSubObject();
    QuizMgr_FreeQuizBanks();
    CameraMgr_SetInset(0, 0, 0);
    DataBankMgr_ReqFree(kPlateBank, 0);
    PnTask::Kill();
}

void CV2Tutorial::SetUp()
{
    if (Game_GetGameType() == GAMETYPE_SHOP2P) {
        StoreFightMenu_SelectPage(0);
    }
    TouchArea_SetGroup(&m_Touch, kTouchGroup);
    m_Plates.Create(m_iDemo != 0 ? kDemoPlateRow : kPlateRow);
    m_Windows.Create(IsDoublesType(m_iRequestedType) ? kDoublesWindowRow : kWindowRow);
    if (IsLive()) {
        for (int32_t i = 0; i < m_Windows.m_iCount; ++i) {
            CSprite* s = m_Windows.GetSprite(i);
            s->SetPriority(s->GetPriority() - kLivePriorityDrop);
        }
    }
    EffectFrameIn();
    if (m_iDemo != 0) {
        ScreenFade_Start(3, 1, 8.0f);
    }
    QuizMgr_CreateSubObject(m_State.quizType);
    m_Lesson.Bind(TextBase(), m_Plates.GetSprite(3), m_Plates.GetSprite(5));
    for (int32_t i = 0; i < TUTORIAL_HANDS; ++i) {
        m_Lesson.SetHand(i, new CTutorialHand(this, m_Windows.GetSprite(1 + i)));
    }
    m_Lesson.m_Message.clear();
    m_Lesson.m_PrevMessage.clear();
    Lamp_SetSelectColor(1);
    m_iReady = 1;
}

void CV2Tutorial::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    if (m_iReady == 0) {
        if (m_iGaveUp != 0) {
            return;
        }
        m_fLoadTimer += dt;
        if (DataBankMgr_GetFlag(0) == 0) {
            // Banks that never come in end the tutorial as skipped, so its manager goes on.
            if (m_fLoadTimer > SCREEN_LOAD_LIMIT_FRAMES) {
                DebugLog("CV2Tutorial: banks not in after %d frames, the tutorial ends",
                         int32_t(SCREEN_LOAD_LIMIT_FRAMES));
                m_iGaveUp = 1;
                m_iSkipped = 1;
                m_iDisplayClosed = 1;
                m_State.finished = 1;
                m_Phase.Go(TUT_STATE_IDLE); // set: the preparation's leave would open the quiz
                if (m_iDemo == 0) {
                    CConfigMgr::EndTutorialTimer(0);
                }
            }
            return;
        }
        if (m_fLoadTimer <= kLoadFrames) {
            return;
        }
        SetUp();
        // The state clock counts each frame before the state's step: the set-up frame counts in state 0
        // (the screen is in it from its construction).
        m_Phase.Elapsed(0.0f);
    }
    m_fElapsed += dt;
    if (m_iDemo == 0) {
        if (TouchPanel_IsTrigger() && m_iSkipAllowed != 0 && m_Phase.Phase() <= TUT_STATE_QUIZ) {
            m_iSkipNow = m_iSkipped = 1;
        }
        if (SkipBar_CheckSkip() != 0) {
            m_iSkipNow = m_iSkipped = 1;
            StopEffectPorts();
            SkipBar_Close(0);
        }
    }
    if (m_iSkipNow != 0) {
        m_iSkipNow = 0;
        QuizMgr_QuizEnd();
        QuizRunningOn(); // what the state left does as it ends is not done
        PlaySe("se/Skip.adx", 346);
        BookLog_Printf("-ED %.2f", double(m_fElapsed / 60.0f));
    }
    if (m_iMusicStarted == 0) {
        m_iMusicStarted = 1;
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(kTutorialMusic);
        SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/mirk_100000196.adx", kVoiceRow, 1412, 512.0f, 0);
    }
    RunRows(kStates);
    m_Lesson.Update(dt);
}

// The states 0-7 of the lesson (8, idle, has no row): the frames each holds, counted each frame
// before its step (one to one; "at n" rows wait for n frames reached), the state after, and what a
// state does as it ends. The start wait is the quiz type's; the question's end and the end request
// are the steps'.
const ScreenPhase<CV2Tutorial> CV2Tutorial::kStates[] = {
    {TUT_STATE_PREPARE, "prepare", AtFrames(kOpenFrames), TUT_STATE_READY, &CV2Tutorial::StepPrepare, nullptr,
     &CV2Tutorial::OpenQuiz},
    {TUT_STATE_READY, "ready", AtFrames(kReadyFrames), TUT_STATE_WAIT, nullptr, nullptr,
     &CV2Tutorial::GetQuestionReady},
    {TUT_STATE_WAIT, "wait", 0.0f, TUT_STATE_QUIZ, &CV2Tutorial::StepWait},
    {TUT_STATE_QUIZ, "quiz", 0.0f, TUT_STATE_OVER, &CV2Tutorial::StepQuiz},
    {TUT_STATE_OVER, "over", kOverFrames, TUT_STATE_CLOSING, &CV2Tutorial::StepOver, nullptr, &CV2Tutorial::EndQuiz},
    {TUT_STATE_CLOSING, "closing", kClosingFrames, TUT_STATE_CLOSED, nullptr, nullptr, &CV2Tutorial::CloseFrame},
    {TUT_STATE_CLOSED, "closed", kClosedFrames, TUT_STATE_CLOSED, &CV2Tutorial::StepClosed, nullptr,
     &CV2Tutorial::EffectLeave},
    {TUT_STATE_LEAVING, "leaving", kLeaveFrames, TUT_STATE_IDLE, &CV2Tutorial::StepLeaving, nullptr,
     &CV2Tutorial::Finish},
};

void CV2Tutorial::QuizRunningOn()
{
    const float frames = m_Phase.Frames();
    m_Phase.Go(TUT_STATE_QUIZ); // set, the frames carried on: no leave of the state left runs
    m_Phase.Add(frames);
}

// Two parts: the quiz screen prepared (at once in a demo), then the TV frame open (a demo's sooner).
void CV2Tutorial::StepPrepare()
{
    const float t = m_Phase.Frames();
    if (m_iPhasePart == 0) {
        if (t >= kPrepareFrames || m_iDemo != 0) {
            EffectPrepareQuiz();
            m_iPhasePart = 1;
        }
    } else if (m_iDemo != 0 && t >= kDemoOpenFrames) {
        GoOn();
    }
}

void CV2Tutorial::OpenQuiz()
{
    EffectOpenQuiz();
    EffectShowTextBase();
    if (m_iDemo == 0) {
        BookLog_Printf("!TUT %d", GameMgr_GetQuizKind());
    }
    CameraMgr_SetInset(1, 0, 0);
}

// The question drawn and readied.
void CV2Tutorial::GetQuestionReady()
{
    if (m_iDemo != 0) {
        ScreenFade_Start(1, 1, 32.0f);
        m_iBlackScreen = 0;
    }
    QuizMgr_ReqCharaReaction(0, 0, 0, 0);
    QuizSe_Play(6, 0, 1);
    const int32_t q = QuizMgr_LotQuiz(m_State.quizType, -1, 9, 0, -1, -1);
    QuizMgr_QuizGetReady(q, QuizMgr_GetRandomSeed(), m_State.quizType, -1, 1);
    if (m_iDemo == 0) {
        BookLog_Printf("!TUT %d", GameMgr_GetQuizKind());
    }
}

// The start wait, or the lesson's advance.
void CV2Tutorial::StepWait()
{
    if (m_Phase.Frames() >= m_fStartWait || m_Lesson.m_iAdvanceRequest != 0) {
        m_Lesson.m_iAdvanceRequest = 0;
        QuizMgr_QuizStart();
        QuizRunningOn();
    }
}

void CV2Tutorial::StepQuiz()
{
    if (!QuizMgr_IsQuizEnd()) {
        return;
    }
    if (m_iDemo != 0) {
        ScreenFade_Start(2, 1, 8.0f);
    } else {
        EffectQuizOver();
        BookLog_Printf("!TEND %.2f", double(m_fElapsed / 60.0f));
    }
    GoOn();
}

// A demo goes on once its fade is done, straight to the leave.
void CV2Tutorial::StepOver()
{
    if (m_iDemo != 0 && (ScreenFade_IsDone() || RowOver())) {
        ChangePhase(kStates, TUT_STATE_LEAVING);
    }
}

// Either way out of the quiz over.
void CV2Tutorial::EndQuiz()
{
    QuizMgr_QuizEnd();
    QuizMgr_DeleteSubObject();
    if (m_iClosingStarted == 0) {
        EffectStartClosing();
    }
}

void CV2Tutorial::CloseFrame()
{
    EffectCloseFrame();
    m_iDisplayClosed = 1;
}

// Waits for the end request (a demo does not).
void CV2Tutorial::StepClosed()
{
    if (RowOver() && (m_iEndRequested != 0 || m_iDemo != 0)) {
        ChangePhase(kStates, TUT_STATE_LEAVING);
    }
}

void CV2Tutorial::StepLeaving()
{
    if (m_iDemo != 0) {
        GoOn();
    }
}

void CV2Tutorial::Finish() { m_State.finished = 1; }

// ---- the effects on the quiz screen, as the states reach them

bool CV2Tutorial::TwoPlayerType() const { return m_iRequestedType >= 0 && m_iRequestedType <= 15; }

// The TV frame comes in with its quiz type (a demo starts black).
void CV2Tutorial::EffectFrameIn()
{
    if (IsLive()) {
        return;
    }
    if (CSprite* w = Window()) {
        w->SetClip(7);
        w->SetFrame(float(m_iRequestedType));
        w->Evaluate(1);
        PlayOnce(w, 0, 0);
        w->SetVisible(1);
    }
    if (m_iDemo != 0) {
        m_iBlackScreen = 1;
    } else {
        PlaySe("se/384_tv_frame_in.adx", 53);
    }
}

// The quiz screen's slots and characters for the lesson.
void CV2Tutorial::EffectPrepareQuiz()
{
    m_iQuizPrepared = 1;
    if (m_iDemo != 0) {
        ChrEffect_Create(this);
    }
    if (TwoPlayerType()) {
        PrepareTwoPlayerQuiz();
    } else {
        PrepareFourPlayerQuiz();
    }
}

void CV2Tutorial::PrepareTwoPlayerQuiz()
{
    Slot(76, SCRDSP_PAUSE);
    Slot(18, SCRDSP_START);
    const int32_t gt = Game_GetGameType();
    Slot(gt == GAMETYPE_EVENT ? 30 : gt == GAMETYPE_REMATCH ? 27 : Game_IsBattleType2() ? 38 : 26, SCRDSP_START);
    for (int32_t slot : {79, 67, 68}) {
        Slot(slot, SCRDSP_START);
    }
    Slot(67, SCRDSP_CHANGE);
    Slot(68, SCRDSP_CHANGE);
    for (int32_t seat = 0; seat < 2; ++seat) {
        uint8_t record[28] = {};
        ChrCosMgr_GetDefaultChrData(5 + seat, record);
        ChrMgr_SetCustomData(seat, record);
        ChrMgr_SetCharacter(seat);
    }
}

void CV2Tutorial::PrepareFourPlayerQuiz()
{
    const int32_t type = m_iRequestedType;
    if (m_iDemo == 0) {
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    } else {
        DataBankMgr_Flush();
    }
    if (IsDoublesType(type)) {
        // The lesson may run outside a doubles game: the stage is built for pairs all the same.
        Slot(39, SCRDSP_START);
        ScrDspMgr_SetSetModelDirty();
    } else {
        Slot(36, SCRDSP_START);
    }
    for (int32_t slot : {74, 70, 71, 72, 73, 77}) {
        Slot(slot, SCRDSP_START);
    }
    ChrMgr_SetCharacter(2);
    ChrMgr_SetCharacter(3);
    TableDspMgr_DeleteTables();
    TableDspMgr_NewTables_TEST(IsDoublesType(type) ? 3 : 1, 0, 0, 0, 0, 0);
    m_iTablesTaken = m_iDemo == 0 ? 1 : 0;
}

// The TV frame opens on the question's window; the skip is allowed.
void CV2Tutorial::EffectOpenQuiz()
{
    m_iSkipAllowed = 1;
    if (m_iDemo == 0 && TwoPlayerType()) {
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
    }
    if (!IsLive()) {
        PlayThen(Window(), 3, 2);
        if (CSprite* f = TvFrame()) {
            f->SetVisible(1);
        }
    }
    ChrEffect_Play(0, -3);
    CameraMgr_SetInset(1, 0, 0);
    m_State.quizShown = 1;
    Slot(67, SCRDSP_START);
    Slot(68, SCRDSP_START);
    if (CQuizWindow* qw = ScrDspMgr_GetQuizWindow()) {
        qw->SetPriority(7000);
        qw->Request(QUIZWIN_OPEN);
    }
    if (m_iDemo != 0 && Window() != nullptr) {
        Window()->JumpToEnd();
    }
}

void CV2Tutorial::EffectShowTextBase() { PlayThen(TextBase(), 0, 2); }

// The question over: no skip, the lesson's windows go.
void CV2Tutorial::EffectQuizOver()
{
    m_iSkipAllowed = 0;
    Tutorial_HideAll();
    SkipBar_Close(0);
    if (!IsLive()) {
        PlayOnce(Window(), 4, 0);
        PlayOnce(TextBase(), 1, 1);
        Hide(TvFrame());
    }
}

void CV2Tutorial::EffectStartClosing()
{
    m_iClosingStarted = 1;
    for (int32_t seat = 0; seat < 4; ++seat) {
        ChrMgr_SetExpression(seat, 0);
    }
}

// The TV frame closes: the match's slots back, the tutorial's time and kind counted.
void CV2Tutorial::EffectCloseFrame()
{
    const int32_t type = m_iRequestedType;
    if (!IsLive()) {
        PlayThen(Window(), 5, 6);
        if (Window() != nullptr) {
            Window()->SetNextClipLoop(0);
        }
    }
    m_State.quizShown = 0;
    Tutorial_HideAll();
    if (type >= 16 && type <= 31 && GameMgr2_GetRound() == 0) {
        ChrEffect_Play(0, 70);
    }
    PlaySe("se/388_tv_frame_out.adx", 54);
    if (TwoPlayerType()) {
        ScrDspMgr_Clear();
    }
    Slot(74, SCRDSP_CHANGE);
    for (int32_t slot = 70; slot <= 73; ++slot) {
        Slot(slot, SCRDSP_CHANGE, 1100);
    }
    for (int32_t slot : {80, 67, 68, 93, 94, 95, 96}) {
        Slot(slot, SCRDSP_STOP);
    }
    CConfigMgr::EndTutorialTimer(m_iSkipped == 0 ? 1 : 0);
    if (Game_GetGameType() == GAMETYPE_FOUR && m_iSkipped == 0) {
        CConfigMgr::CountTvFrameQuizKind(type);
    }
    ChrEffect_Play(0, -1);
    ChrEffect_Play(1, -1);
    ChrEffect_Play(0, -2);
    ChrEffect_Play(1, -2);
    CameraMgr_SetInset(0, 0, 0);
}

void CV2Tutorial::EffectLeave() { PlayOnce(Window(), 1, 1); }

void CV2Tutorial::UpdatePost()
{
    if (m_iReady == 0) {
        return;
    }
    const float dt = FrameTimer_GetFrameDelta();
    for (CSpriteGroup* g : {&m_Plates, &m_Windows}) {
        g->Evaluate();
        g->Update(dt);
    }
}

void CV2Tutorial::Draw()
{
    if (m_iReady == 0) {
        return;
    }
    const bool live = IsLive();
    const int32_t old = DrawLayer_GetCurrentIndex();
    if (m_iBlackScreen != 0) {
        DrawLayer_Select(64);
        Draw2D_FillRect(0, 0, 1024, 768, 0xFF000000u, 4002);
        DrawLayer_Select(old);
        return;
    }
    DrawLayer_Select(live ? 61 : 62);
    m_Plates.Draw();
    m_Windows.Draw();
    // The state's clock as its step read it (this frame not counted).
    m_Lesson.Draw(m_Phase.Frames() - FrameTimer_GetFrameDelta(), live ? 1 : 0);
    if (live) {
        // The LIVE overlay layer leaves with a render state of its own at the base draw priority.
        if (HyEnv* env = DrawLayer_Select(61)) {
            env->UniqueAttr();
            env->GetAttr()->m_priority = kLiveLayerPriority;
        }
    }
    DrawLayer_Select(old);
}

// ---- the waiting screen

CV2Waiting::CV2Waiting(PnTask* parent, int32_t withMusic) : CPhaseTask(parent)
{
    g_pWaiting = this;
    DataBankMgr_ReqLoad("v2_waiting", 0, 0);
    DataBankMgr_Flush();
    m_Group.Create(123);
    PlayThen(m_Group.GetSprite(0), 0, 2);
    if (withMusic != 0) {
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(kTutorialMusic);
    }
    if (Game_GetGameType() == GAMETYPE_SHOP2P) {
        StoreFightMenu_SelectPage(0);
    }
}

CV2Waiting::~CV2Waiting()
{
    m_Group.Release();
    DataBankMgr_ReqFree("v2_waiting", 0);
    // Not on the screen base, as the tutorial: the creator refuses while a killed one stands.
    if (g_pWaiting == this) {
        g_pWaiting = nullptr;
    }
    if (Game_GetGameType() == GAMETYPE_SHOP2P) {
        ScreenFade_Start(1, 0, 21.25f);
    } else {
        ScreenFade_Start(4, 0, 8.0f);
    }
}

void CV2Waiting::Update()
{
    m_Group.Evaluate();
    m_Group.Update(1.0f);
    RunRows(kPhases);
}

// The closing counts from the end request, made between two frames: more than 180 frames after it
// is its 181st update (179 here, the runner counting after the step); a window hidden ends it
// sooner.
const ScreenPhase<CV2Waiting> CV2Waiting::kPhases[3] = {
    {WAITING_HELD, "held", 0.0f, WAITING_CLOSING, nullptr},
    {WAITING_CLOSING, "closing", 179.0f, WAITING_FINISHED, &CV2Waiting::Closing, nullptr, &CV2Waiting::Finish},
    {WAITING_FINISHED, "finished", 0.0f, WAITING_FINISHED, nullptr},
};

void CV2Waiting::Closing()
{
    const CSprite* w = m_Group.GetSprite(0);
    if (w == nullptr || !w->IsVisible()) {
        GoOn();
    }
}

void CV2Waiting::Finish() { m_iFinished = 1; }

void CV2Waiting::RequestEnd()
{
    if (m_iEndRequested != 0) {
        return;
    }
    if (CSprite* w = m_Group.GetSprite(0)) {
        if (w->GetClip() == 0 && w->GetFrame() < 20.0f) {
            w->SetVisible(0);
        } else {
            PlayOnce(w, 1, 1);
            w->SetVisible(1);
        }
    }
    m_iEndRequested = 1;
    ChangePhase(kPhases, WAITING_CLOSING);
}

void CV2Waiting::Draw()
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(61);
    m_Group.Draw();
    DrawLayer_Select(old);
}

// ---- the functions

void Tutorial_Create(PnTask* parent, int32_t quizType, int32_t demo, int32_t waitingOnly, int32_t withMusic)
{
    if (g_pTutorial != nullptr || g_pWaiting != nullptr) {
        return;
    }
    if (waitingOnly != 0) {
        new CV2Waiting(parent, withMusic);
        return;
    }
    if (!HasTutorial(quizType)) {
        new CV2Tutorial(parent, Game_GetGameType() == GAMETYPE_FOUR || quizType > 15 ? 18 : 0, demo);
        return;
    }
    if (quizType == 23 && ModeControl_GetMode() != MODE_GAME) {
        DataBankMgr_ReqLoad(kNamePlateBank, 0, 0);
        DataBankMgr_Flush();
        for (int32_t slot = 86; slot <= 89; ++slot) {
            Slot(slot, SCRDSP_START);
        }
        for (int32_t member = 0; member < 4; ++member) {
            if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(member, 1)) {
                plate->ChangeKind(4);
            }
        }
    }
    new CV2Tutorial(parent, quizType, demo);
}

void Tutorial_Kill()
{
    if (ModeControl_GetMode() != MODE_GAME) {
        DataBankMgr_ReqFree(kNamePlateBank, 0);
        for (int32_t slot = 86; slot <= 89; ++slot) {
            Slot(slot, SCRDSP_STOP);
        }
    }
    if (g_pTutorial != nullptr) {
        g_pTutorial->Kill();
    }
    if (g_pWaiting != nullptr) {
        g_pWaiting->Kill();
    }
}

int32_t Tutorial_IsFinished()
{
    if (g_pTutorial != nullptr) {
        return g_pTutorial->m_State.finished;
    }
    return g_pWaiting != nullptr ? g_pWaiting->m_iFinished : 1;
}

int32_t Tutorial_IsDisplayClosed() { return g_pTutorial != nullptr ? g_pTutorial->m_iDisplayClosed : 1; }

int32_t Tutorial_IsReady()
{
    return g_pTutorial == nullptr || g_pTutorial->m_iReady != 0 || g_pTutorial->m_iGaveUp != 0 ? 1 : 0;
}

void Tutorial_RequestEnd()
{
    if (g_pTutorial != nullptr) {
        g_pTutorial->m_iEndRequested = 1;
    }
    if (g_pWaiting != nullptr) {
        g_pWaiting->RequestEnd();
    }
}

CV2Tutorial* Tutorial_Get() { return g_pTutorial; }
CV2Waiting* Waiting_Get() { return g_pWaiting; }
