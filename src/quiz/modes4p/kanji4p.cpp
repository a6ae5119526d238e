// kanji4p.cpp -- the four-player kanji quiz: set-up, states 207-220 (rules, questions, answering,
// waiting, the reveal of the stacks, placing), the messages of the other cabinets, reactions,
// landing sounds, the question board, points and records
//
// [set-up] [states] [answering] [messages] [reactions] [drawing] [scoring] [records]
#include "quiz/modes4p/kanji4p.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/numeric.h"
#include "app/misc/random.h"
#include "app/playlog/booklog.h"
#include "devices/lamp.h"
#include "displays/chara/chara.h"
#include "displays/ingame/tutorial.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/charatouch.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/playlog.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizparts.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/panels/questionpanel.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"

using namespace Modes4P;

namespace {

constexpr int32_t kRow = 65;
constexpr int32_t kItemPointsGuide = 0, kItemSurvivalGuide = 1, kItemRules = 3, kItemStart = 4, kItemPass = 6;
constexpr int32_t kItemWait = 7, kItemBoard = 8;
constexpr int32_t kSlotChara = 70, kSlotGauge = 97, kSlotSurvivalPoint = 114;
constexpr int32_t kGaugeReset = 6296356, kGaugeLevel = 6296357;
constexpr float kTimeLow = 300.0f;
constexpr int32_t kCodeStart = 0, kCodeAnswer = 1, kCodeFinished = 2;
// Points of the placings 0-2 (normal battle).
constexpr int32_t kPlacePoints[3] = {15, 10, 5};

const char* const kStateNames[] = {"KANJI_RULE",   "KANJI_SETUP", "KANJI_START",   "KANJI_QUESTION", "KANJI_CORRECT",
                                   "KANJI_WRONG",  "KANJI_PASS",  "KANJI_NEXT",    "KANJI_WAIT",     "KANJI_TIMEUP",
                                   "KANJI_REVEAL", "KANJI_PAUSE", "KANJI_VERDICT", "KANJI_SCORE",    "KANJI_TUTORIAL"};

// The landing sound of stack place k, and the judgement sounds.
struct Sound {
    const char* path;
    int32_t column;
};
const Sound kLanding[8] = {{"se/k_tsumiage1.adx", 423}, {"se/k_tsumiage2.adx", 425}, {"se/k_tsumiage3.adx", 426},
                           {"se/k_tsumiage4.adx", 427}, {"se/k_tsumiage5.adx", 428}, {"se/k_tsumiage6.adx", 429},
                           {"se/k_tsumiage7.adx", 430}, {"se/k_tsumiage8.adx", 431}};

const float kNoRects[8] = {};
const float kTouchRects[8] = {225, 315, 960, 618, 0, 0, 0, 0};

// Reactions by type: fixed, picked by the seat's reaction index, or by a draw of three.
enum class Pick : uint8_t { Fixed, ByIndex, ByDraw };
struct ReactionRow {
    int32_t type;
    Pick pick;
    int32_t id[6];
};
const ReactionRow kReactions[] = {
    {0, Pick::Fixed, {1100}},
    {6, Pick::ByDraw, {3100, 3110, 3120, 3100, 3110, 3120}},
    {7, Pick::ByDraw, {3200, 3210, 3220, 3200, 3210, 3220}},
    {9, Pick::Fixed, {7100}},
    {10, Pick::Fixed, {7110}},
    {11, Pick::Fixed, {5300}},
    {12, Pick::ByIndex, {5100, 5100, 5200, 5400, 5400, 5500}},
    {15, Pick::Fixed, {8120}},
    {16, Pick::ByIndex, {6300, 6100, 6200, 6600, 6400, 6500}},
};

} // namespace

// ---- [set-up]

CQuiz4PKanji::CQuiz4PKanji(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial)
    : CQuiz4PBase(parent, questionId, seed, tutorial)
{
    m_Sprites.Create(kRow);
    m_bReading = GameMgr2_GetQuizGenre() == 0 && !m_iTutorial ? 1 : 0;
    CreateMembers();
    const bool rules = QuizMgr_GetQuizLevel() == 0 && GameMgr2_GetQuizNo() == 0 && !m_iTutorial;
    RequestState(rules ? KANJI4P_RULES : KANJI4P_SETUP, 0);
    if (m_iTutorial) {
        Tutorial_SetMessage("制限時間内に、より多くの漢字問題に\n正解することをめざすクイズです。");
        QuizFx_PlayVoice("system_mirk/600000062.adx", 798);
    }
}

CQuiz4PKanji::~CQuiz4PKanji()
{
    ReleaseTextures();
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        Request(kSlotGauge + p, kActStop);
        Request(kSlotChara + p, kActResume);
    }
    for (PnString& s : m_aCurrent) {
        s = nullptr;
    }
    m_Sprites.Release();
}

void CQuiz4PKanji::CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed)
{
    CreateMemberOf<CQuiz4PKanjiMember>(seat, position, isCpu, isSelf, seed);
}

int32_t CQuiz4PKanji::PassQuota() { return QuizMgr_GetParam(5, 0); }

void CQuiz4PKanji::ReleaseTextures()
{
    for (CTextTexture*& t : m_apTex) {
        WzMisc::FreeTextTexture(t);
    }
}

void CQuiz4PKanji::SetupQuestions()
{
    CAnswerPanelQuestion* holder = new CAnswerPanelQuestion(this);
    m_pPanel = holder;
    if (!m_iTutorial) {
        holder->LoadQuestion(m_iQuestionId, uint64_t(int64_t(m_iSeed)));
        holder->m_fReveal = 0.0f;
    } else {
        FillTutorialQuestion(&holder->m_Question);
    }
    PrepareQuestions(&holder->m_Question, m_iSeed, m_bReading, m_iTutorial, &m_Set);
    if (!Game_IsBattleSurvival()) {
        ShowClip(m_Sprites.GetSprite(kItemPointsGuide), 0, 2);
    } else if (CSprite* s = m_Sprites.GetSprite(kItemSurvivalGuide)) {
        WzMisc::DrawSpriteCell(s, 4, PassQuota() - 1);
        WzMisc::DrawSpriteCell(s, 5, 1);
        ShowClip(s, 0, 2);
        Request(kSlotSurvivalPoint, kActStart, GameMgr2_GetQuizPoint());
    }
}

void CQuiz4PKanji::Update()
{
    CQuiz4PBase::Update();
    ReceiveMessage();
    if (m_iLandingSound >= 0 && m_iLandingSound < KANJI4P_QUESTIONS) {
        QuizFx_PlaySe(kLanding[m_iLandingSound].path, kLanding[m_iLandingSound].column);
        if (m_iLandingJudge == 1) {
            QuizFx_PlaySe("se/475_kanji_correct.adx", 127);
        } else if (m_iLandingJudge == 0) {
            QuizFx_PlaySe("se/10_Fuseikai.adx", 11);
        }
    }
    m_iLandingSound = m_iLandingJudge = -1;
    CSprite* board = m_Sprites.GetSprite(kItemBoard);
    if (board != nullptr && board->GetClip() == 3) {
        board->SetLoop(0);
    }
    m_Sprites.Evaluate();
    m_Sprites.UpdateScaled(1.0f);
}

int32_t CQuiz4PKanji::OnEvent(int32_t type, int32_t a, int32_t b)
{
    if (type != 1) {
        return CQuiz4PBase::OnEvent(type, a, b);
    }
    // An answer time change adds a x 60 / 100 frames for any a: a change of 0 or less never refills.
    if (m_iTimeRunning && m_fTimeLeft > 0.0f) {
        const float frames = float(a) / 100.0f * 60.0f;
        m_fTimeLeft += frames;
        if (m_iSeqTimeoutRunning) {
            m_fSeqTimeoutElapsed -= frames;
        }
    }
    return 0;
}

// ---- [states]

void CQuiz4PKanji::InitState()
{
    const int32_t state = GetState();
    if (state >= KANJI4P_RULES && state <= KANJI4P_TUTORIAL) {
        DebugLog("[CQuiz4PKanji]%s_Init", kStateNames[state - KANJI4P_RULES]);
    }
    switch (state) {
    case KANJI4P_RULES:
        ShowClip(m_Sprites.GetSprite(kItemRules), 0, 1);
        QuizFx_PlaySe("se/441_angel.adx", 96);
        break;
    case KANJI4P_SETUP: SetupQuestions(); break;
    case KANJI4P_START:
        if (CSprite* s = m_Sprites.GetSprite(kItemStart)) {
            s->SetVisible(1);
            s->SetLoop(0);
        }
        QuizFx_PlaySe("se/470_wa_start.adx", 124);
        break;
    case KANJI4P_QUESTION: StartQuestion(); break;
    case KANJI4P_CORRECT: ShowOwnResult(KANJI4P_CORRECT_ANSWER); break;
    case KANJI4P_WRONG: ShowOwnResult(KANJI4P_WRONG_ANSWER); break;
    case KANJI4P_PASS: ShowOwnResult(KANJI4P_PASSED); break;
    case KANJI4P_NEXT: EnterNext(); break;
    case KANJI4P_WAITING: EnterWaiting(); break;
    case KANJI4P_TIMEUP: EnterTimeUp(); break;
    case KANJI4P_VERDICT:
        SendMemberEvent(9, 0, 0, 0);
        if (Won()) {
            Lamp_SetPattern(20);
            QuizFx_PlaySe("se/Win.adx", 366);
        } else {
            Lamp_SetPattern(15);
            QuizFx_PlaySe("se/Lose.adx", 306);
        }
        break;
    case KANJI4P_SCORE: ReportResult(); break;
    case KANJI4P_TUTORIAL:
        Tutorial_SetMessage("４人同時に解答を開始します。");
        QuizFx_PlayVoice("system_mirk/600000063.adx", 799);
        if (CSprite* s = m_Sprites.GetSprite(kItemStart)) {
            s->SetVisible(1);
            s->SetLoop(0);
        }
        QuizFx_PlaySe("se/470_wa_start.adx", 124);
        break;
    default: break;
    }
}

void CQuiz4PKanji::UpdateState()
{
    const float t = GetStateTime();
    switch (GetState()) {
    case KANJI4P_RULES:
        if (t > 240.0f) {
            RequestState(KANJI4P_SETUP, 0);
        }
        break;
    case KANJI4P_SETUP:
        if (t > 60.0f) {
            RequestState(m_iTutorial ? KANJI4P_TUTORIAL : KANJI4P_START, 0);
        }
        break;
    case KANJI4P_START:
        if (t > 60.0f) {
            RequestState(KANJI4P_QUESTION, 0);
        }
        break;
    case KANJI4P_QUESTION: UpdateAnswer(); break;
    case KANJI4P_CORRECT:
        if (t > 45.0f) {
            RequestState(KANJI4P_NEXT, 0);
        }
        break;
    case KANJI4P_WRONG:
        if (t > 105.0f) {
            RequestState(KANJI4P_NEXT, 0);
        }
        break;
    case KANJI4P_PASS:
        if (t > 5.0f) {
            RequestState(KANJI4P_NEXT, 0);
        }
        break;
    case KANJI4P_NEXT:
        if (t > 15.0f) {
            RequestState(KANJI4P_QUESTION, 0);
        }
        break;
    case KANJI4P_WAITING: {
        int32_t n = 0;
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            n += KMember(s) != nullptr && KMember(s)->m_iPhase != 3 ? 1 : 0;
        }
        if (CSprite* s = m_Sprites.GetSprite(kItemWait)) {
            WzMisc::DrawSpriteCell(s, 3, WzMisc::Clamp(n, 1, 3));
        }
        if (n == 0) {
            RequestState(KANJI4P_TIMEUP, 0);
        }
        break;
    }
    case KANJI4P_TIMEUP:
        if (t > 60.0f) {
            RequestState(KANJI4P_REVEAL, 0);
        }
        break;
    case KANJI4P_REVEAL:
        if (t > 20.0f) {
            SendMemberEvent(8, m_iSubStep, 0, 0);
            NextStep();
            bool done = m_iSubStep > 7;
            if (!done) {
                done = true;
                for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
                    done = done && (KMember(s) == nullptr || KMember(s)->m_iAnswered <= m_iSubStep);
                }
            }
            if (done) {
                RequestState(KANJI4P_PAUSE, 0);
            }
        }
        break;
    case KANJI4P_PAUSE:
        if (t > 150.0f) {
            RequestState(KANJI4P_VERDICT, 0);
        }
        break;
    case KANJI4P_VERDICT:
        if (t > 120.0f) {
            RequestState(KANJI4P_SCORE, 0);
        }
        break;
    case KANJI4P_SCORE: UpdateScore(); break;
    case KANJI4P_TUTORIAL: UpdateTutorial(); break;
    default: break;
    }
}

void CQuiz4PKanji::ExitState()
{
    switch (GetState()) {
    case KANJI4P_RULES:
        if (CSprite* s = m_Sprites.GetSprite(kItemRules)) {
            ShowClip(s, 2);
            s->SetAutoHide(1);
        }
        break;
    case KANJI4P_START:
        SendMemberEvent(3, 0, 0, 0);
        StartTimeLimit(float(GetAnswerTime()) * 60.0f / 100.0f, 1, 1, -1);
        CharaTouch_SetMode(1, 0);
        QuizMgr_SetAnswerType(6);
        break;
    case KANJI4P_WAITING:
        if (CSprite* s = m_Sprites.GetSprite(kItemWait)) {
            if (s->GetClip() == 2) {
                ShowClip(s, 1);
                s->ClearNextClip();
                s->SetAutoHide(1);
            } else {
                s->SetVisible(0);
            }
        }
        break;
    default: break;
    }
}

// ---- [answering]

void CQuiz4PKanji::ShowOwnResult(int32_t result)
{
    // By result: the key panel's command, the judge effect and the lamp of a wrong and a correct
    // answer; a pass shows its mark.
    struct Look {
        int32_t keys, effect, lamp;
    };
    static const Look kLooks[2] = {{14, QJUDGE_WRONG_B, 15}, {13, QJUDGE_CORRECT_B, 14}};
    if (result == KANJI4P_PASSED) {
        if (CSprite* s = m_Sprites.GetSprite(kItemPass)) {
            s->SetPriority(4000);
            ShowClip(s, s->GetClip());
            s->SetAutoHide(1);
        }
    } else {
        const Look& look = kLooks[result == KANJI4P_CORRECT_ANSWER ? 1 : 0];
        if (m_pKeys != nullptr) {
            m_pKeys->Command(look.keys, 0, 0);
        }
        PlayJudgeEffect(look.effect, 0, 0, 0);
        Lamp_SetPattern(look.lamp);
    }
    if (Own() != nullptr) {
        Own()->OnEvent(5, result, 0, 0);
    }
}

void CQuiz4PKanji::StartQuestion()
{
    m_iQuestion++;
    const int32_t q = WzMisc::Clamp(m_iQuestion, 0, KANJI4P_QUESTIONS - 1);
    if (!m_iTutorial) {
        ChrMgr_SetTouchExclusion(kTouchRects);
        SendMessage(kCodeStart, m_iQuestion, 0, 0, 0);
    }
    m_aCurrent[0] = m_Set.shown[q];
    m_aCurrent[1] = m_Set.hints[q];
    m_aCurrent[2] = m_Set.before[q];
    m_aCurrent[3] = m_Set.after[q];
    if (m_pKeys != nullptr) {
        m_pKeys->Kill();
    }
    m_pKeys = new CAnswerPanelTyping(this);
    // The keys depend on the record alone (the seed of the quiz + question index goes with them).
    m_pKeys->SetKeyRecord(&m_Set.keys[q], m_Set.before[q].GetText(), m_Set.after[q].GetText());
    if (Own() != nullptr) {
        Own()->OnEvent(4, m_iQuestion + 1, 0, 0);
    }
    if (m_fTimeLeft < kTimeLow && m_iTimeRunning) {
        m_iSubStepDone = 1;
        CharaAction(Own() != nullptr ? Own()->m_iSeat : 0, 7);
    } else {
        CharaAction(Own() != nullptr ? Own()->m_iSeat : 0, 6);
    }
    ReleaseTextures();
    static const struct {
        int32_t text, width, height;
        float size;
    } kTex[4] = {{0, 1024, 64, 64.0f}, {2, 512, 40, 40.0f}, {3, 512, 40, 40.0f}, {1, 1024, 24, 24.0f}};
    for (int32_t i = 0; i < 4; i++) {
        m_apTex[i] = new CTextTexture;
        TextTexture_Init(m_apTex[i], kTex[i].width, kTex[i].height);
        const char* text = m_aCurrent[kTex[i].text].GetText();
        TextTexture_SetText(m_apTex[i], 0, text != nullptr ? text : "", kTex[i].size);
    }
    if (CSprite* s = m_Sprites.GetSprite(kItemBoard)) {
        WzMisc::DrawSpriteCell(s, 4, GameMgr2_GetQuizNo() + 1);
        WzMisc::DrawSpriteCell(s, 5, m_iQuestion + 1);
        ShowClip(s, 0, 2);
    }
    QuizFx_PlaySe("se/473_rollup.adx", 126);
    for (int32_t c : {0, 4, 6, 8}) {
        m_pKeys->Command(c, 0, 0);
    }
}

void CQuiz4PKanji::UpdateAnswer()
{
    CQuiz4PKanjiMember* own = Own();
    if (m_fTimeLeft < kTimeLow && !m_iSubStepDone) {
        m_iSubStepDone = 1;
        CharaAction(own != nullptr ? own->m_iSeat : 0, 7);
    }
    if (m_pKeys == nullptr || own == nullptr) {
        return;
    }
    if (!m_pKeys->m_bDecided) {
        if (IsTimeUp()) {
            m_pKeys->Command(7, 0, 0);
            m_pKeys->Command(1, 0, 0);
            RequestState(KANJI4P_WAITING, 0);
        }
        return;
    }
    const float t = GetStateTime();
    own->m_iReaction = t < 90.0f ? 2 : t < 240.0f ? 1 : 0;
    const int32_t judge = m_pKeys->Judge();
    const int32_t keys = m_pKeys->GetSelect();
    own->SetAnswer(m_iQuestion, keys, judge == JUDGE_CORRECT ? 1 : 0, judge == JUDGE_PASSED ? 1 : 0);
    const int32_t result = judge == JUDGE_PASSED    ? KANJI4P_PASSED
                           : judge == JUDGE_CORRECT ? KANJI4P_CORRECT_ANSWER
                                                    : KANJI4P_WRONG_ANSWER;
    RequestState(result == KANJI4P_PASSED           ? KANJI4P_PASS
                 : result == KANJI4P_CORRECT_ANSWER ? KANJI4P_CORRECT
                                                    : KANJI4P_WRONG,
                 0);
    SendMessage(kCodeAnswer, m_iQuestion, result, own->m_iReaction, keys);
}

void CQuiz4PKanji::EnterNext()
{
    if ((!IsTimeUp() || m_iTutorial) && m_iQuestion < KANJI4P_QUESTIONS - 1) {
        if (CSprite* s = m_Sprites.GetSprite(kItemBoard)) {
            s->SetVisible(1);
            s->SetLoop(0);
            s->SetFrame(0.0f);
            s->SetClip(1);
            s->ClearNextClip();
        }
        QuizFx_PlaySe("se/472_unroll.adx", 125);
        if (m_pKeys != nullptr) {
            m_pKeys->Command(7, 0, 0);
            m_pKeys->Command(1, 0, 0);
        }
    } else {
        if (m_pKeys != nullptr) {
            m_pKeys->Command(7, 0, 0);
            m_pKeys->Command(1, 0, 0);
        }
        RequestState(KANJI4P_WAITING, 0);
    }
}

void CQuiz4PKanji::EnterWaiting()
{
    QuizMgr_SetAnswerType(0);
    if (Own() != nullptr) {
        Own()->SetPhase(3);
    }
    if (!m_iTutorial) {
        CharaAction(Own() != nullptr ? Own()->m_iSeat : 0, 0);
        SendMessage(kCodeFinished, m_iQuestion, 0, 0, 0);
        ChrMgr_SetTouchExclusion(kNoRects);
    }
    StopTimeLimit();
    if (CSprite* s = m_Sprites.GetSprite(kItemBoard)) {
        s->SetVisible(1);
        s->SetFrame(0.0f);
        s->ClearNextClip();
        if (s->GetClip() == 1) {
            s->SetClip(3);
            s->SetLoop(0);
        } else {
            s->SetClip(1);
            s->SetNextClip(3);
        }
    }
    if (!m_iTutorial) {
        ShowClip(m_Sprites.GetSprite(kItemWait), 0, 2);
    }
    QuizFx_PlayVoice("system_mirk/600000119.adx", 855);
}

void CQuiz4PKanji::EnterTimeUp()
{
    QuizFx_PlaySe("se/478_timeup.adx", 130);
    if (!m_iTutorial) {
        CharaTouch_SetMode(0, 0);
    }
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        Request(kSlotChara + p, kActPause);
        Request(kSlotGauge + p, kActStart);
        RequestReaction(kSlotGauge + p, kActData, kGaugeReset);
        CharaTouch_SetSeatEnable(p, 1);
    }
    const CQuiz4PKanjiMember* own = Own();
    if (own != nullptr) {
        Request(kSlotGauge + own->m_iPos, kActData, kGaugeLevel + own->m_iCorrect * 9 / 8);
    }
    SendMemberEvent(7, 0, 0, 0);
}

// ---- [messages]

void CQuiz4PKanji::SendMessage(int32_t code, int32_t b4, int32_t b5, int32_t b6, int32_t keys)
{
    QuizComm msg;
    msg.m_Code = uint8_t(code);
    msg.m_ValueA = int32_t(uint32_t(b4 & 0xFF) | uint32_t(b5 & 0xFF) << 8 | uint32_t(b6 & 0xFF) << 16);
    msg.m_ValueB = keys;
    msg.Send();
}

int32_t CQuiz4PKanji::ApplyReceived(const QuizComm& msg)
{
    if (msg.m_Sender > 3 || msg.m_Sender == Quiz_GetMyMemberId()) {
        return 0;
    }
    CQuiz4PKanjiMember* c = KMember(msg.m_Sender);
    if (c == nullptr) {
        return 0;
    }
    const int32_t b4 = msg.m_ValueA & 0xFF, b5 = (msg.m_ValueA >> 8) & 0xFF;
    const int32_t b6 = int32_t(int8_t((msg.m_ValueA >> 16) & 0xFF));
    DebugLog("[CQuiz4PKanji] recv %d from %d", msg.m_Code, msg.m_Sender);
    switch (msg.m_Code) {
    case kCodeStart:
        c->SetPhase(2);
        c->OnEvent(4, b4 + 1, 0, 0);
        CharaAction(msg.m_Sender, 6);
        return 1;
    case kCodeAnswer:
        // A question index outside 0-7 or a result outside 0-2 answers nothing.
        if (b4 >= KANJI4P_QUESTIONS || b5 > KANJI4P_PASSED) {
            return 0;
        }
        c->m_iReaction = b6;
        c->OnEvent(5, b5, 0, 0);
        c->SetAnswer(b4, msg.m_ValueB, b5 == KANJI4P_CORRECT_ANSWER ? 1 : 0, b5 == KANJI4P_PASSED ? 1 : 0);
        return 1;
    case kCodeFinished: c->SetPhase(3); return 1;
    default: return 0;
    }
}

void CQuiz4PKanji::ReceiveMessage()
{
    if (m_iTutorial) {
        return;
    }
    QuizComm m;
    if (m.Receive()) {
        ApplyReceived(m);
    }
}

// ---- [reactions]

void CQuiz4PKanji::CharaAction(int32_t seat, int32_t type)
{
    const CQuiz4PKanjiMember* m = KMember(seat);
    if (m == nullptr || m->m_iAbsent) {
        return;
    }
    int32_t code = -1;
    if (Game_IsBattleSurvival() && m->m_iEliminated) {
        if (type >= 9 && type <= 11) {
            code = WzMisc::RandomPercent(50) ? 3740 : 3750;
        }
    } else {
        for (const ReactionRow& r : kReactions) {
            if (r.type != type) {
                continue;
            }
            const int32_t* id = r.id;
            code = r.pick == Pick::Fixed ? id[0]
                   : r.pick == Pick::ByIndex
                       ? Quiz_PickReaction(m->m_iReaction, id[0], id[1], id[2], id[3], id[4], id[5])
                       : Quiz_PickReaction(int32_t(jbRandomInt(3)), id[0], id[1], id[2], id[3], id[4], id[5]);
        }
    }
    if (code >= 0) {
        Request(kSlotChara + m->m_iPos, kActData, code);
    }
}

// ---- [drawing]

void CQuiz4PKanji::Draw()
{
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    CQuiz4PBase::Draw();
    const CSprite* board = m_Sprites.GetSprite(kItemBoard);
    if (board != nullptr && board->GetClip() == 2) {
        DrawBoard();
    }
    FontPrint_Reset();
    FontPrint_SetPriority(4998);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetMaxColumns(35);
    FontPrint_SetSize(36, 36);
    FontPrint_SetOverflow(0);
    float dy = 0.0f;
    if (const CQuizWindow* w = ScrDspMgr_GetQuizWindow()) {
        const float k = w->GetScale();
        FontPrint_SetScale(k * 1.125f, k * 1.125f);
        dy = -(1.0f - k) * 20.0f;
    }
    FontPrint_Printf(512, int32_t(104.0f + dy), "%s",
                     m_Set.instruction.GetText() != nullptr ? m_Set.instruction.GetText() : "");
    m_Sprites.Draw();
}

void CQuiz4PKanji::DrawBoard()
{
    const CSprite* board = m_Sprites.GetSprite(kItemBoard);
    const float depth = -1.01f - float(board->GetPriority() - 2) * 0.0001f;
    CTextTexture* shown = m_apTex[0];
    CTextTexture* before = m_apTex[1];
    CTextTexture* after = m_apTex[2];
    if (shown != nullptr && before != nullptr && after != nullptr) {
        const float wb = float(before->textWidth), wm = float(shown->textWidth), wa = float(after->textWidth);
        const float gb = wb > 0.0f ? 4.0f : 0.0f, ga = wa > 0.0f ? 4.0f : 0.0f;
        float total = wb + wm + wa + gb + ga;
        total = total > 0.0f ? total : 1.0f;
        const float s = WzMisc::ClampF(410.0f / total, 0.0f, 1.0f);
        const float x0 = ElementX(board, 16) - total * s / 2.0f, y = ElementY(board, 16);
        for (CTextTexture* t : {before, shown, after}) {
            t->scaleX = t->scaleY = s;
        }
        before->colourA = before->colourB = 0x80000000u;
        after->colourA = after->colourB = 0x80000000u;
        shown->colourA = shown->colourB = 0xFF000000u;
        const float side = float((shown->textHeight - before->textHeight) / 2);
        TextTexture_Draw(before, x0, y + side, depth, 0, 1, 0);
        const float xm = x0 + (wb + gb) * s;
        TextTexture_Draw(shown, xm, y, depth, 0, 1, 0);
        TextTexture_Draw(after, xm + (wm + ga) * s, y + float((shown->textHeight - after->textHeight) / 2), depth, 0, 1,
                         0);
        if (m_aCurrent[2].GetText() != nullptr || m_aCurrent[3].GetText() != nullptr) {
            WzMisc::DrawTexQuad(xm, y + 2.0f + float(shown->textHeight) / 2.0f, wm * s, 6.0f, nullptr,
                                board->GetPriority() - 2, 0xFFFF0000u, 0);
        }
    }
    if (CTextTexture* hint = m_apTex[3]) {
        const float s = hint->textWidth > 0 ? WzMisc::ClampF(410.0f / float(hint->textWidth), 0.0f, 1.0f) : 1.0f;
        hint->scaleX = hint->scaleY = s;
        hint->colourA = hint->colourB = 0xFF000000u;
        TextTexture_Draw(hint, ElementX(board, 17), ElementY(board, 17), depth, 1, 1, 0);
    }
}

// ---- [scoring]

void CQuiz4PKanji::UpdateScore()
{
    const float t = GetStateTime();
    const bool survival = Game_IsBattleSurvival() != 0;
    const int32_t quota = PassQuota();
    auto rank = [this](int32_t s) {
        const CQuiz4PKanjiMember* m = KMember(s);
        return m == nullptr || m->m_iCorrect == 0 ? 3 : m->m_iPlacing;
    };
    switch (m_iSubStep) {
    case 0:
        if (t <= 20.0f) {
            return;
        }
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            const CQuiz4PKanjiMember* m = KMember(s);
            if (m == nullptr) {
                continue;
            }
            const int32_t r = rank(s);
            if (survival) {
                if (r < quota) {
                    CharaAction(s, 9 + std::min(r, 2));
                }
            } else if (r < 3) {
                GameMgr2_AddScore(s, kPlacePoints[r], 0, 1);
                CharaAction(s, 9 + r);
                if (m->m_iSelf) {
                    RecordAnswerStat(0, kPlacePoints[r], 0);
                }
            }
        }
        NextStep();
        break;
    case 1:
        if (t <= 50.0f) {
            return;
        }
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            CQuiz4PKanjiMember* m = KMember(s);
            if (m == nullptr) {
                continue;
            }
            if (!survival && rank(s) >= 3) {
                CharaAction(s, 15);
            } else if (survival && rank(s) >= quota) {
                m->LosePoints(GameMgr2_GetQuizPoint(), 0.0f);
            }
        }
        NextStep();
        break;
    case 2:
        if (survival) {
            if (t > 120.0f) {
                Finish();
                NextStep();
            }
            return;
        }
        if (t <= 85.0f) {
            return;
        }
        if (!GameMgr2_IsFinalRound()) {
            for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
                if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(s, 1)) {
                    plate->Close();
                }
            }
        }
        NextStep();
        break;
    case 3:
        if (t > 100.0f) {
            Finish();
            NextStep();
        }
        break;
    default: break;
    }
}

// ---- [records]

bool CQuiz4PKanji::Won() const
{
    const CQuiz4PKanjiMember* own = Own();
    const int32_t limit = Game_IsBattleSurvival() ? PassQuota() : 3;
    return own != nullptr && own->m_iPlacing < limit && own->m_iCorrect > 0;
}

void CQuiz4PKanji::ReportResult()
{
    SendMemberEvent(10, 0, 0, 0);
    for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
        RequestReaction(kSlotGauge + p, kActStop, 0);
        RequestReaction(kSlotChara + p, kActResume, 0);
    }
    CharaTouch_ClearSeats();
    if (!GameMgr2_IsFinalRound() && !Game_IsBattleSurvival()) {
        for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
            if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(s, 1)) {
                plate->Open();
            }
        }
    }
    CPlayerData* me = Game_GetMyPlayerData();
    const CQuiz4PKanjiMember* own = Own();
    if (m_iTutorial || me == nullptr || Tutorial_IsRunning() || own == nullptr) {
        return;
    }
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        if (const CQuiz4PKanjiMember* m = KMember(s)) {
            BookLog_Printf("-R %s,%d,%d,%d,%d,%d,%d", SeatLetter(s), m->m_iPos, s, m->m_iPlacing, m->m_iAnswered,
                           m->m_iCorrect, m->m_iPasses);
        }
    }
    const int32_t kind = QuizMgr_GetQuizKind();
    const int32_t perfect = own->m_iCorrect == KANJI4P_QUESTIONS ? 10 : 0;
    me->RecordQuizResult(kind, 0, Won() ? 1 : 0, -1, -1, -1);
    me->RecordQuizResult(kind, 22, own->m_iAnswered, own->m_iCorrect, own->m_iPasses, own->m_iPlacing + perfect);
    const int64_t r = GameMgr2_GetRound() + 1, q = GameMgr2_GetQuizNo() + 1;
    for (int32_t s = 0; s < QUIZ4P_SEATS; s++) {
        const CQuiz4PKanjiMember* m = KMember(s);
        if (m == nullptr) {
            continue;
        }
        const int64_t p = m->m_iPos + 1;
        PlayLog().AddRecordLL(1501, r, q, p, m->m_iCorrect);
        PlayLog().AddRecordLL(1502, r, q, p, m->m_iAnswered);
        PlayLog().AddRecordLL(1503, r, q, p, m->m_iPasses);
        PlayLog().AddRecordLL(1504, r, q, p, m->m_iPlacing + 1);
        if (m->m_iCorrect == KANJI4P_QUESTIONS && !Game_IsBattleSurvival()) {
            PlayLog().AddRecordLL(1505, r, q, p, 0);
        }
    }
}
