// storefightvsresult.cpp -- the store fight's VS result: the round-1 scores and comment, after a
// later round both rounds' scores, the totals counted up over 40 frames, the outcome's mark,
// comment, voice, music, cheering and lamps; the six score panels and the two names
#include "screens/notices/storefight/storefightvsresult.h"

#include <algorithm>
#include <cstdlib>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/cabinet.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quizmgr.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// Round 1's own and rival scores, kept at file scope because the scene that shows them is gone by
// the time the later round's scene adds them to the totals. StartResult writes them when
// GameMgr_GetVsNo() is 0 and reads them back otherwise.
int32_t g_round1[2] = {};

constexpr char kBank[] = "storefight";
constexpr char kVsBank[] = "vs_result";
constexpr int32_t kResultRow = 10, kDigitsRow = 11, kMarksRow = 15;
constexpr int32_t kPtBase = 0, kRound1End = 1, kRound2End = 2;
constexpr int32_t kMarkWin = 7, kMarkLose = 8, kMarkDraw = 10;
constexpr int32_t kCommentSlot = 19;
constexpr int32_t kLayer = 61;
constexpr float kCountUpStep = 0.025f; // 40 frames
constexpr int32_t kCloseGap = 20, kWideGap = 80;
// Frames of the hits ("se/Hitting.adx"), a non-positive entry ends the schedule.
constexpr int32_t kHits[2][5] = {{27, 34, 0, 0, 0}, {5, 12, 19, 26, 0}};

struct Sound {
    const char* path;
    int32_t column;
};
constexpr Sound kHitting = {"se/Hitting.adx", 276}, kSlideIn = {"se/slide_in.adx", 498},
                kSlideOut = {"se/slide_out.adx", 499}, kGraph = {"se/Graph.adx", 268},
                kHit1st = {"se/Ochehit_1st.adx", 323}, kHit4th = {"se/Ochehit_4th.adx", 326},
                kCheerLoop = {"se/Kansei_Loop2.adx", 289}, kTimpani = {"se/TimpaniRoll.adx", 351},
                kCheerLong = {"se/Kansei_Long.adx", 288}, kZannen = {"se/11_Zannen.adx", 12};
constexpr Sound kVoiceWin = {"system_mirk/mirk_000000041.adx", 1313},
                kVoiceLose = {"system_mirk/mirk_000000042.adx", 1314},
                kVoiceDraw = {"system_mirk/mirk_000000062.adx", 1323};

// Returns the port so that the caller can keep it and stop a long sound later through StopPort;
// short hits ignore it.
int32_t Se(const Sound& s)
{
    const int32_t port = SoundMgr_GetPortSe();
    SoundMgr_PlayPort(port, s.path, 2, s.column, 512.0f, 0);
    return port;
}

void Voice(const Sound& s) { SoundMgr_PlayPort(SoundMgr_GetPortVoice(), s.path, 3, s.column, 512.0f, 0); }

// A negative port means nothing is playing. Setting it to -1 after the stop makes a second call
// harmless, and keeps a port number that has since gone to another sound from being stopped.
void StopPort(int32_t* port)
{
    if (*port >= 0) {
        SoundMgr_StopPort(*port);
        *port = -1;
    }
}

void Comment(int32_t code)
{
    const int32_t w[5] = {code, 0, 0, 0, 0};
    ScrDspMgr_Request(kCommentSlot, SCRDSP_CHANGE, w);
}

void Display(int32_t slot, int32_t action, int32_t word)
{
    const int32_t w[5] = {word, 0, 0, 0, 0};
    ScrDspMgr_Request(slot, action, w);
}

// Clip c once from frame 0 (a queued clip after it), shown.
void Play(CSprite* s, int32_t clip, int32_t next = -1, int32_t hide = 0)
{
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    // A clip queued by an earlier Play would otherwise still follow this one when no next clip is
    // given.
    s->ClearNextClip();
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetLoop(0);
    s->SetAutoHide(hide);
    if (next >= 0) {
        s->SetNextClip(next);
    }
}

} // namespace

CStoreFightVsResult* StoreFightVsResult_Get() { return CStoreFightVsResult::Get(); }
// Gives 0 and 0 until a first round's result has started. The values then stay until the next
// first round overwrites them, whether or not a scene exists.
void StoreFightVsResult_GetRound1(int32_t* own, int32_t* rival)
{
    *own = g_round1[0];
    *rival = g_round1[1];
}

// The gap picks between two comments for the same outcome. 60 to 45 differs by 15, below
// kCloseGap, and gives 2011; 60 to 40 differs by exactly 20 and gives 2001.
int32_t CStoreFightVsResult::RoundComment(int32_t own, int32_t rival)
{
    if (own > rival) {
        return own - rival < kCloseGap ? 2011 : 2001;
    }
    if (own < rival) {
        return rival - own < kCloseGap ? 3011 : 3001;
    }
    return 4000;
}

// Here the codes ending in 11 stand for the wide gap, the reverse of RoundComment. 180 to 100
// differs by exactly 80 and gives 5011; 179 to 100 gives 5001.
int32_t CStoreFightVsResult::TotalComment(int32_t own, int32_t rival)
{
    if (own > rival) {
        return own - rival >= kWideGap ? 5011 : 5001;
    }
    if (own < rival) {
        return rival - own >= kWideGap ? 6011 : 6001;
    }
    return 7000;
}

// Its banks go in its destructor, after the sprites it releases there.
CStoreFightVsResult::CStoreFightVsResult(PnTask* parent) : CScreenTask(parent)
{
    DataBankMgr_ReqLoad(kBank, 0, 0);
    DataBankMgr_ReqLoad(kVsBank, 0, 0);
    DataBankMgr_Flush();
    Display(22, SCRDSP_STOP, 0);
    Display(21, SCRDSP_STOP, 0);
    ChrMgr_SetPerSeatLayer(0);
    QuizMgr_ReqCharaReaction(1, 0, 0, 0);
    // The name textures are made here but get their text in Phase1Pre, once the banks are in.
    for (CTextTexture& t : m_Names) {
        TextTexture_Init(&t, 400, 160);
    }
}

CStoreFightVsResult::~CStoreFightVsResult()
{
    DataBankMgr_ReqFree(kVsBank, 0);
    DataBankMgr_ReqFree(kBank, 0);
    for (CTextTexture& t : m_Names) {
        TextTexture_Release(&t);
    }
    Display(kCommentSlot, SCRDSP_STOP, 0);
    // Turns back on the per-seat layer that the constructor and PlayResultVoice turned off.
    ChrMgr_SetPerSeatLayer(1);
    ChrEffect_Play(0, -1);
    ChrEffect_Play(1, -1);
    PostFilter_Off();
    Glare_Off();
    // Stops the loop if the scene goes before the outcome, or the long cheer of a win. After a
    // defeat or a draw the port is already -1 and nothing happens.
    StopPort(&m_iCheerPort);
    Lamp_Stop();
    for (StoreFightScorePanel& p : m_Panels) {
        p.digits.Release();
    }
    m_Result.Release();
    m_Marks.Release();
}

void CStoreFightVsResult::Phase1Pre()
{
    // The banks were flushed in; one the queue could not finish at once is waited for, so the
    // boards are never made without their clips.
    if (m_iStarted != 0 || !DataBankMgr_IsLoaded(kBank) || !DataBankMgr_IsLoaded(kVsBank)) {
        return;
    }
    // Makes the set-up below run once, and opens Update and Draw, which return at once while it is
    // 0.
    m_iStarted = 1;
    m_Result.Create(kResultRow);
    m_Marks.Create(kMarksRow);
    // Must follow both Create calls, since it plays clips on the sprites of m_Result.
    StartResult();
    Display(18, SCRDSP_STOP, 0);
    Display(kCommentSlot, SCRDSP_START, 1000);
    const char* names[2] = {Game_GetMyName(), Game_GetRivalName()};
    for (int32_t i = 0; i < 2; ++i) {
        m_Names[i].colourA = m_Names[i].colourB = 0xFFFFFFFFu;
        // A missing name is drawn as an empty text, so both textures hold a valid string.
        TextTexture_SetText(&m_Names[i], 1, names[i] != nullptr ? names[i] : "", 40.0f);
    }
}

// Picks the course of the whole scene. Mode 0 shows a single round and stores its scores; mode 1
// takes the stored ones as round 1 and the game's current ones as round 2. m_iMode then selects
// the hit schedule, the step table and the panel places.
void CStoreFightVsResult::StartResult()
{
    CConfigMgr::CountVsEnd();
    const int32_t own = GameMgr_GetMyScore(), rival = GameMgr_GetRivalScore();
    if (GameMgr_GetVsNo() == 0) {
        m_iMode = 0;
        Play(m_Result.GetSprite(kRound1End), 0, 2);
        m_aRound[0] = own;
        m_aRound[2] = rival;
        g_round1[0] = own;
        g_round1[1] = rival;
        // State 2 is a panel's entrance, which LayOut turns into state 1 when its clip has run. A
        // panel left in state 0 is not drawn.
        for (int32_t i : {0, 1}) {
            m_Panels[i].state = 2;
            m_Panels[i].clock = 0.0f;
        }
        SoundMgr_PlayBgm(97);
        Se(kSlideIn);
    } else {
        m_iMode = 1;
        for (int32_t seat : {0, 1}) {
            ChrEffect_Play(seat, -1);
            ChrEffect_Play(seat, -2);
        }
        Play(m_Result.GetSprite(kPtBase), 0, 2);
        // m_aRound holds own round 1, own round 2, rival round 1, rival round 2, so indices 0 and
        // 2 form one round and 1 and 3 the other.
        m_aRound[0] = g_round1[0];
        m_aRound[2] = g_round1[1];
        m_aRound[1] = own;
        m_aRound[3] = rival;
        Play(m_Result.GetSprite(kRound2End), 0);
        for (int32_t i : {4, 5}) {
            m_Panels[i].state = 2;
            m_Panels[i].clock = 0.0f;
        }
        // Both ports are kept because these sounds run across several steps: FinalRound2Count
        // stops the timpani, PlayResultVoice the cheering.
        m_iCheerPort = Se(kCheerLoop);
        m_iTimpaniPort = Se(kTimpani);
    }
    // own and rival are the scores of the round just played, not the totals, so a round won counts
    // even if the fight is lost in the end.
    if (QuizMgr_CheckGameKind() != 0 && own > rival) {
        CConfigMgr::CountWinQuizKind(GameMgr_GetQuizKind());
    }
    for (StoreFightScorePanel& p : m_Panels) {
        p.digits.Create(kDigitsRow);
    }
}

// Starts a blend that Update carries out. m_fCountUp is the weight of the start value and falls
// from 1 to 0, so a count from 60 to 100 shows 80 halfway. m_aShown is set at once so that the
// total panels do not show an older value first.
void CStoreFightVsResult::StartCountUp(int32_t ownFrom, int32_t rivalFrom, int32_t ownTo, int32_t rivalTo)
{
    m_fCountUp = 1.0f;
    m_aFrom[0] = ownFrom;
    m_aFrom[1] = rivalFrom;
    m_aTo[0] = ownTo;
    m_aTo[1] = rivalTo;
    m_aShown[0] = ownFrom;
    m_aShown[1] = rivalFrom;
}

void CStoreFightVsResult::PlayResultVoice()
{
    // The shown values are the final totals by now: FinalRound2Count goes on only when the
    // count-up has reached 0, where Update sets them to the exact end values.
    const int32_t own = m_aShown[0], rival = m_aShown[1];
    m_iOutcome = own > rival ? SFVS_WIN : own < rival ? SFVS_LOSE : SFVS_DRAW;
    ChrMgr_SetPerSeatLayer(0);
    ChrMgr_SetSeatLighting(5, -1);
    CSprite* mark = m_Marks.GetSprite(m_iOutcome == SFVS_WIN    ? kMarkWin
                                      : m_iOutcome == SFVS_LOSE ? kMarkLose
                                                                : kMarkDraw);
    Play(mark, 0, 2);
    if (mark != nullptr) {
        // Keeps the queued clip 2 from looping, so the mark plays it once. The matrix below moves
        // the mark 256 to the right.
        mark->SetNextClipLoop(0);
        jbMatrix base;
        jbIdentityMatrix(&base);
        const jbVector at = {256.0f, 0.0f, 0.0f};
        jbMatrix moved;
        jbTranslateMatrix(&moved, &base, &at);
        mark->SetMatrix(&moved);
    }
    // The looping cheer has to stop before the switch, because a win stores its own cheer in the
    // same variable and would otherwise lose the loop's port.
    StopPort(&m_iCheerPort);
    Comment(TotalComment(own, rival));
    switch (m_iOutcome) {
    case SFVS_WIN:
        Voice(kVoiceWin);
        SoundMgr_PlayBgm(43);
        m_iCheerPort = Se(kCheerLong);
        Lamp_SetPattern(20);
        // Highlight 1 marks the winner's total and 2 the loser's; LayOut turns them into clips 5
        // and 6. A draw sets neither, so both totals keep their looping clip 2.
        m_Panels[4].highlight = 1;
        m_Panels[5].highlight = 2;
        Play(m_Result.GetSprite(kPtBase), 3);
        break;
    case SFVS_LOSE:
        Voice(kVoiceLose);
        Se(kZannen);
        Lamp_SetSelectColor(2);
        SoundMgr_PlayBgm(24);
        m_Panels[4].highlight = 2;
        m_Panels[5].highlight = 1;
        Play(m_Result.GetSprite(kPtBase), 4);
        break;
    default:
        Voice(kVoiceDraw);
        SoundMgr_PlayBgm(94);
        Lamp_SetSelectColor(2);
        break;
    }
}

// Each step: the frames it holds, the step after and what it does as they end. The first step of
// each round was entered before the first update, whose frame the scene's clock counts: it goes on
// once its frames are reached (AtFrames); the others go on once more than their frames have passed.
// A count-up goes on at its end; the round-1 scores stay shown on the scene's clock (m_iTimer), which
// runs on from the start of their count-up.
const ScreenPhase<CStoreFightVsResult> CStoreFightVsResult::kRound1Steps[] = {
    {SFVS_ROUND1_OPEN, "open", AtFrames(40), SFVS_ROUND1_PANELS, nullptr, nullptr, &CStoreFightVsResult::Round1Open},
    {SFVS_ROUND1_PANELS, "panels", 60.0f, SFVS_ROUND1_SHOW, nullptr, nullptr, &CStoreFightVsResult::Round1Panels},
    {SFVS_ROUND1_SHOW, "show", 240.0f, SFVS_ROUND1_LEAVE, nullptr, nullptr, &CStoreFightVsResult::Round1Show},
    {SFVS_ROUND1_LEAVE, "leave", 20.0f, SFVS_ROUND1_LEAVE, &CStoreFightVsResult::Round1Leave},
};
// Timed rows do their work in the last function, when their frames are over. The count and shown
// rows have 0 frames and a function that is asked while they run and calls GoOn itself. The fade
// names itself as its successor, because FinalFade ends the scene with Kill.
const ScreenPhase<CStoreFightVsResult> CStoreFightVsResult::kFinalSteps[] = {
    {SFVS_FINAL_OPEN, "open", AtFrames(90), SFVS_FINAL_ROUND1_IN, nullptr, nullptr, &CStoreFightVsResult::FinalOpen},
    {SFVS_FINAL_ROUND1_IN, "round 1 in", 20.0f, SFVS_FINAL_ROUND1_COUNT, nullptr, nullptr,
     &CStoreFightVsResult::FinalRound1In},
    {SFVS_FINAL_ROUND1_COUNT, "round 1 count", 0.0f, SFVS_FINAL_ROUND1_SHOWN, &CStoreFightVsResult::FinalRound1Count},
    {SFVS_FINAL_ROUND1_SHOWN, "round 1 shown", 0.0f, SFVS_FINAL_ROUND2_IN, &CStoreFightVsResult::FinalRound1Shown},
    {SFVS_FINAL_ROUND2_IN, "round 2 in", 20.0f, SFVS_FINAL_ROUND2_COUNT, nullptr, nullptr,
     &CStoreFightVsResult::FinalRound2In},
    {SFVS_FINAL_ROUND2_COUNT, "round 2 count", 0.0f, SFVS_FINAL_TOTAL_SHOWN, &CStoreFightVsResult::FinalRound2Count},
    {SFVS_FINAL_TOTAL_SHOWN, "total shown", 150.0f, SFVS_FINAL_OUTCOME, nullptr, nullptr,
     &CStoreFightVsResult::FinalTotalShown},
    {SFVS_FINAL_OUTCOME, "outcome", 400.0f, SFVS_FINAL_FADE, nullptr, nullptr, &CStoreFightVsResult::FinalOutcome},
    {SFVS_FINAL_FADE, "fade", 0.0f, SFVS_FINAL_FADE, &CStoreFightVsResult::FinalFade},
};

void CStoreFightVsResult::Round1Open()
{
    Se(kSlideIn);
    m_Panels[0].state = m_Panels[1].state = 2;
    Comment(RoundComment(m_aRound[0], m_aRound[2]));
}

// Clip 3 marks a round won and clip 4 a round lost; equal scores leave the board as it is.
void CStoreFightVsResult::Round1Panels()
{
    const int32_t own1 = m_aRound[0], rival1 = m_aRound[2];
    if (own1 != rival1) {
        Play(m_Result.GetSprite(kRound1End), own1 > rival1 ? 3 : 4);
    }
}

void CStoreFightVsResult::Round1Show()
{
    Play(m_Result.GetSprite(kRound1End), 1);
    Se(kSlideOut);
}

// Waits for the row's 20 frames and also for any screen fade still running, so the scene does not
// disappear in the middle of one.
void CStoreFightVsResult::Round1Leave()
{
    if (RowOver() && ScreenFade_IsDone()) {
        SoundMgr_FadeOutBgm(60.0f);
        Kill();
    }
}

void CStoreFightVsResult::FinalOpen()
{
    Play(m_Result.GetSprite(kRound2End), 3);
    // From here Draw fades the two names in.
    m_iNamesOn = 1;
    Se(kSlideIn);
    m_Panels[0].state = m_Panels[1].state = 2;
}

void CStoreFightVsResult::FinalRound1In()
{
    const int32_t own1 = m_aRound[0], rival1 = m_aRound[2];
    if (own1 != rival1) {
        Play(m_Result.GetSprite(kRound2End), own1 > rival1 ? 4 : 5);
    }
    StartCountUp(0, 0, own1, rival1);
    // FinalRound1Shown measures its 120 frames from this point, not from the end of the count.
    // With 40 frames spent counting, the finished scores stand for about 80 more.
    m_iTimer = 0;
    // With both scores 0 there is nothing to count, so the closing hit sounds at once and the
    // graph sound is left out. FinalRound1Count tests the same condition so that the hit is not
    // played twice. The count-up itself still takes its 40 frames.
    if (own1 != 0 || rival1 != 0) {
        m_iGraphPort = Se(kGraph);
    } else {
        Se(kHit4th);
    }
}

void CStoreFightVsResult::FinalRound1Count()
{
    if (m_fCountUp <= 0.0f) {
        StopPort(&m_iGraphPort);
        if (m_aRound[0] != 0 || m_aRound[2] != 0) {
            Se(kHit4th);
        }
        GoOn();
    }
}

void CStoreFightVsResult::FinalRound1Shown()
{
    if (m_iTimer > 120) {
        Play(m_Result.GetSprite(kRound2End), 6);
        Se(kSlideIn);
        m_Panels[2].state = m_Panels[3].state = 2;
        GoOn();
    }
}

// The totals go on from where round 1 left them: an own 60 followed by 45 counts from 60 to 105.
// As in round 1, two zero scores play the hit here in place of the graph sound.
void CStoreFightVsResult::FinalRound2In()
{
    const int32_t own1 = m_aRound[0], own2 = m_aRound[1], rival1 = m_aRound[2], rival2 = m_aRound[3];
    if (own2 != rival2) {
        Play(m_Result.GetSprite(kRound2End), own2 > rival2 ? 7 : 8);
    }
    StartCountUp(own1, rival1, own1 + own2, rival1 + rival2);
    if (own2 != 0 || rival2 != 0) {
        m_iGraphPort = Se(kGraph);
    } else {
        Se(kHit1st);
    }
}

// The drum roll ends together with the count, just before the closing hit.
void CStoreFightVsResult::FinalRound2Count()
{
    if (m_fCountUp <= 0.0f) {
        StopPort(&m_iGraphPort);
        StopPort(&m_iTimpaniPort);
        if (m_aRound[1] != 0 || m_aRound[3] != 0) {
            Se(kHit1st);
        }
        GoOn();
    }
}

void CStoreFightVsResult::FinalTotalShown()
{
    PlayResultVoice();
    // State 3 makes LayOut play the leaving clip 1, and the clock is reset so that it starts at
    // its first frame. Panels 4 and 5, the totals, stay with the highlights PlayResultVoice has
    // just given them.
    for (int32_t i = 0; i < 4; ++i) {
        m_Panels[i].state = 3;
        m_Panels[i].clock = 0.0f;
    }
    Play(m_Result.GetSprite(kRound2End), 1, -1, 1);
}

void CStoreFightVsResult::FinalOutcome() { ScreenFade_Start(2, 0, 12.8f); }

void CStoreFightVsResult::FinalFade()
{
    if (ScreenFade_IsDone()) {
        ScreenFade_Start(5, 0, 8.0f);
        Kill();
    }
}

// The order matters. The count-up runs before the steps, which test its end; the boards are
// evaluated before PlacePanels, which reads their elements; and the panels are placed before
// LayOut uses their anchors and values.
void CStoreFightVsResult::Update()
{
    if (m_iStarted == 0) {
        return;
    }
    const float dt = FrameTimer_GetFrameDelta();
    m_iTimer += int32_t(dt);
    if (m_fCountUp > 0.0f) {
        // The float steps leave a residue after 40 of them; a count-up lasts 40 frames.
        m_fCountUp = m_fCountUp - kCountUpStep * dt;
        m_fCountUp = m_fCountUp < 1e-4f ? 0.0f : m_fCountUp;
        for (int32_t i = 0; i < 2; ++i) {
            // Fractions are cut off: counting from 0 to 57 shows 28 halfway. At weight 0 the
            // result is exactly the end value.
            m_aShown[i] = int32_t(float(m_aFrom[i]) * m_fCountUp + float(m_aTo[i]) * (1.0f - m_fCountUp));
        }
    } else {
        m_fCountUp = 0.0f;
    }
    m_fHitClock += dt;
    const int32_t* hits = kHits[m_iMode];
    // At most one hit sounds per update. The index is tested before the table is read, and a 0
    // entry holds it there for good, so round 1 hits at frames 27 and 34 and then stays silent.
    if (m_iHitIndex < 5 && hits[m_iHitIndex] > 0 && m_fHitClock >= float(hits[m_iHitIndex])) {
        Se(kHitting);
        m_iHitIndex += 1;
    }
    if (m_iMode == 0) {
        RunRows(kRound1Steps);
    } else {
        RunRows(kFinalSteps);
    }
    m_Result.UpdateScaled(1.0f);
    m_Result.Evaluate();
    m_Marks.UpdateScaled(1.0f);
    m_Marks.Evaluate();
    PlacePanels();
    for (StoreFightScorePanel& p : m_Panels) {
        LayOut(p);
        // Evaluated before the update, unlike the boards above, so that the glyphs appear at the
        // frame LayOut has just set from the panel's clock.
        p.digits.Evaluate();
        p.digits.UpdateScaled(1.0f);
    }
}

// Ties each panel to an element of a board sprite, so the digits follow the board's movement,
// visibility and colour without clips of their own for it.
void CStoreFightVsResult::PlacePanels()
{
    struct Place {
        int32_t panel, sprite, element;
        int32_t value;
    };
    auto place = [this](const Place& p) {
        StoreFightScorePanel& panel = m_Panels[p.panel];
        panel.value = p.value;
        CSprite* s = m_Result.GetSprite(p.sprite);
        const SpriteElementValues* v = s != nullptr ? s->GetElementValues(p.element) : nullptr;
        const SpriteElementState* st = s != nullptr ? s->GetElementState(p.element) : nullptr;
        // Without the element the panel is hidden for this update; its state and clock are kept,
        // so it can go on when the element is back.
        if (v == nullptr || st == nullptr) {
            panel.shown = 0;
            return;
        }
        panel.anchor[0] = v->x;
        panel.anchor[1] = v->y;
        panel.shown = st->visible != 0 && s->IsVisible() ? 1 : 0;
        for (int32_t c = 0; c < 4; ++c) {
            // Unpacks the colour from the lowest byte up into floats from 0 to 1; a byte of 0x80
            // becomes about 0.5.
            panel.colour[c] = float((st->colour >> (8 * c)) & 0xFF) / 255.0f;
        }
    };
    if (m_iMode == 0) {
        place({0, kRound1End, 26, m_aRound[0]});
        place({1, kRound1End, 27, m_aRound[2]});
        return;
    }
    place({0, kRound2End, 16, m_aRound[0]});
    place({1, kRound2End, 17, m_aRound[2]});
    place({2, kRound2End, 25, m_aRound[1]});
    place({3, kRound2End, 26, m_aRound[3]});
    // The totals take m_aShown, the running values of the count-up, while the round panels above
    // show fixed scores.
    place({4, kPtBase, 9, m_aShown[0]});
    place({5, kPtBase, 18, m_aShown[1]});
}

// The glyphs of a panel: minus, hundreds, tens, ones, unit mark; centred on the anchor.
void CStoreFightVsResult::LayOut(StoreFightScorePanel& p)
{
    CSprite* glyphs[5];
    // Hidden first, so that a glyph the current value does not need is not left over from an
    // earlier one.
    for (int32_t i = 0; i < 5; ++i) {
        glyphs[i] = p.digits.GetSprite(i);
        if (glyphs[i] != nullptr) {
            glyphs[i]->SetVisible(0);
        }
    }
    // Returning here also leaves the clock alone: an entrance set while the board element is still
    // hidden waits and plays from its start when the element appears.
    if (p.shown == 0 || p.state == 0 || glyphs[0] == nullptr) {
        return;
    }
    // Three digits are the most a panel can show, so -1200 appears as -999.
    const int32_t n = std::min(std::abs(p.value), 999);
    const bool minus = p.value < 0;
    // Leading zeros are dropped, but the ones digit and the unit mark are shown for any value, so
    // 0 reads as 0 with its mark. Cells 10 and 11 are the minus and the unit mark.
    const bool show[5] = {minus, n > 99, n > 9, true, true};
    const int32_t cells[5] = {10, n / 100 % 10, n / 10 % 10, n % 10, 11};
    const float grow = p.large != 0 ? 36.0f : 30.0f, pitch = p.large != 0 ? 72.0f : 60.0f;
    // w is how far left of the anchor the row starts, growing by half a pitch per shown glyph. For
    // 45 in a small panel it is -30 + 3 * 30 = 60, which puts the three glyphs at -46, 14 and 74
    // from the anchor. A minus starts from a larger value to make room for itself.
    float w = minus ? (p.large != 0 ? 26.0f : 18.0f) : -30.0f;
    for (int32_t i = 1; i < 5; ++i) {
        w += show[i] ? grow : 0.0f;
    }
    int32_t clip = 0, loop = 0;
    switch (p.state) {
    case 1:
        clip = p.highlight == 1 ? 5 : p.highlight == 2 ? 6 : 2;
        // A highlight plays once and holds; the plain clip 2 loops.
        loop = p.highlight == 0 ? 1 : 0;
        break;
    case 2: clip = 0; break;
    default: clip = 1; break;
    }
    int32_t k = 0;
    for (int32_t i = 0; i < 5; ++i) {
        CSprite* s = glyphs[i];
        if (!show[i] || s == nullptr) {
            continue;
        }
        // The glyph's cell by its digit clip, evaluated shown (a hidden sprite is not evaluated).
        WzMisc::DrawSpriteCell(s, p.large != 0 ? 3 : 4, cells[i]);
        // Set after DrawSpriteCell, which chooses the digit through a clip of its own and would
        // otherwise leave that one in place.
        s->SetClip(clip);
        s->SetLoop(loop);
        s->SetFrame(p.clock);
        s->SetVisible(1);
        s->SetColor(p.colour);
        jbMatrix base;
        jbIdentityMatrix(&base);
        const jbVector at = {p.anchor[0] + 14.0f - w + float(k) * pitch, p.anchor[1], 0.0f};
        jbMatrix moved;
        jbTranslateMatrix(&moved, &base, &at);
        s->SetMatrix(&moved);
        // Counts shown glyphs only, so a skipped hundreds or minus leaves no hole in the row.
        ++k;
    }
    // The ones digit decides when the entrance is over because it is shown for any value. The
    // clock restarts at 0, so the next clip begins at its first frame in the following update.
    if (p.state == 2 && glyphs[3] != nullptr && p.clock >= float(glyphs[3]->GetClipLength())) {
        p.state = 1;
        p.clock = 0.0f;
    } else {
        p.clock += FrameTimer_GetFrameDelta();
    }
}

void CStoreFightVsResult::Draw()
{
    if (m_iStarted == 0) {
        return;
    }
    // The caller's layer is selected again at the end, so later drawing does not land on this
    // scene's layer.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Result.Draw();
    m_Marks.Draw();
    for (int32_t i = 0; i < 6; ++i) {
        // Panels 4 and 5, the totals, use the large glyphs; LayOut reads this flag for their size,
        // pitch and digit clip.
        m_Panels[i].large = i >= 4 ? 1 : 0;
        m_Panels[i].digits.Draw();
    }
    const float dt = FrameTimer_GetFrameDelta();
    m_fNamesAlpha =
        m_iNamesOn != 0 ? std::min(1.0f, m_fNamesAlpha + 0.025f * dt) : std::max(0.0f, m_fNamesAlpha - 0.025f * dt);
    // m_fNamesAlpha moves by 0.025 a frame, 40 frames for a full fade, and is held between 0 and 1
    // so that the value fits one byte: 0.5 gives 127. It goes into the top byte over white.
    const uint32_t alpha = uint32_t(m_fNamesAlpha * 255.0f);
    for (int32_t i = 0; i < 2; ++i) {
        m_Names[i].colourA = m_Names[i].colourB = (alpha << 24) | 0x00FFFFFFu;
    }
    TextTexture_Draw(&m_Names[0], 30.0f, 60.0f, -1.31f, 0, 1, 0);
    TextTexture_Draw(&m_Names[1], 994.0f, 60.0f, -1.31f, 2, 1, 0);
    DrawLayer_Select(old);
}

void StoreFightVsResult_Create(PnTask* parent)
{
    // One scene at a time: a second create keeps the first.
    if (parent != nullptr) {
        CStoreFightVsResult::Create(parent);
    }
}

// Gives 1 before the scene is created and again once it is gone, which is how a caller can tell
// that the result is over.
int32_t StoreFightVsResult_IsAbsent() { return CStoreFightVsResult::Get() == nullptr ? 1 : 0; }
