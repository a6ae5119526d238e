// fastget.cpp -- the card-grab system: the board drawn from the question, the league's tables and
// the seed, the deal and pass of the cards on the dealt card, the grab effects, the question text,
// and the CPU's decision and reaction time
#include "quiz/rules/fastget.h"

#include <cstring>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/misc/namecheck.h"
#include "app/misc/random.h"
#include "app/misc/text.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphics/hybase.h"
#include "graphicscore/jbrandom.h"
#include "host/log/vqlog.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/dashcard.h"
#include "quiz/rules/internal/pickweight.h"
#include "quiz/submgr/internal/subparts.h"
#include "quizdata/question.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/sprite.h"
#include "render/text/fontprint.h"

namespace {

constexpr int32_t kChoiceMarks = 64;
constexpr int32_t kTextBytes = 64;
constexpr int32_t kNoQuestionLimit = 99;
constexpr float kLastCountAfter = 60.0f;

class CFastGetSystem : public PnTask {
public:
    explicit CFastGetSystem(PnTask* parent);
    ~CFastGetSystem() override;
    void Update() override;
    void Draw() override;
    void Build();
    void Dash(int32_t rival);

    CDashCard m_Card;
    int32_t m_iSeed = 0;
    CQuizQuestion* m_pQuestion = nullptr;
    int32_t m_iQuestionId = 0;
    char m_szQuestion[512] = {};
    char m_szCardText[FASTGET_CARDS][kTextBytes] = {};
    HyBase* m_pCardPicture[FASTGET_CARDS] = {}; // owned
    int32_t m_iCardChoice[FASTGET_CARDS] = {};
    int32_t m_bChoiceUsed[kChoiceMarks] = {};
    int32_t m_iCardNum = 0;
    int32_t m_iCardNo = 0;
    int32_t m_iCorrectNum = 0;
    int32_t m_bCardCorrect[FASTGET_CARDS] = {};
    float m_fTime = 0.0f;
    float m_fLastCount = 0.0f;
    int32_t m_bLastCountPlayed = 1;
    int32_t m_iCardRandom[FASTGET_CARDS] = {};
    int32_t m_iCpuRateCorrect = 0;
    int32_t m_iCpuRateWrong = 0;
    float m_fCpuTime = 0.0f;
    int32_t m_iCpuRateEarly = 0;
    float m_fCpuFactor = 1.0f;
    int32_t m_bCardActive = 0;
    CSprite m_Dash;
    int32_t m_iCardCredit[FASTGET_CARDS] = {};
};

CFastGetSystem* g_pFastGet;

CFastGetSystem::CFastGetSystem(PnTask* parent) : PnTask(parent)
{
    g_pFastGet = this;
    const uint8_t* rec = QuizMgr_GetCurIndexRecord();
    const int32_t b = rec != nullptr ? rec[9] : 0;
    m_fCpuFactor = b > 0 ? CpuParam_GetValue(b) : 1.0f;
    if (m_fCpuFactor <= 0.0f) {
        m_fCpuFactor = 1.0f;
    }
    m_iCpuRateCorrect = int32_t(float(CpuParam_GetInt(50)) * m_fCpuFactor);
    m_iCpuRateWrong = int32_t(float(CpuParam_GetInt(49)) / m_fCpuFactor);
    m_fCpuTime = CpuParam_GetFloat(51);
    m_iCpuRateEarly = CpuParam_GetInt(52);
    // A special CPU far ahead stops grabbing correct cards.
    if (QuizMgr_IsRivalSpecialCpu() && GameMgr_GetMyScore() - GameMgr_GetRivalScore() < -19) {
        m_iCpuRateCorrect = 0;
    }
    subparts::SetupHidden(&m_Dash, "quiz_fastget/PXC/Wz_Quiz_Hayatori", "quiz_fastget/PXA/Quiz_Hayatori_Dasshu",
                          "quiz_fastget/TEX/Wz_Quiz_Hayatori", 5000, 3);
}

CFastGetSystem::~CFastGetSystem()
{
    for (HyBase*& p : m_pCardPicture) {
        if (p != nullptr) {
            p->Release();
            p = nullptr;
        }
    }
    if (g_pFastGet == this) {
        g_pFastGet = nullptr;
    }
}

void CFastGetSystem::Update()
{
    m_Dash.UpdateScaled(1.0f);
    m_Dash.Evaluate(0);
    const float dt = FrameTimer_GetFrameDelta();
    m_fTime += dt;
    m_fLastCount += dt;
    if (m_fLastCount > kLastCountAfter && !m_bLastCountPlayed) {
        m_bLastCountPlayed = 1;
        QuizFx_PlaySe("se/LastCount.adx", 295);
    }
    m_Card.Update();
}

void CFastGetSystem::Draw()
{
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_Dash.Draw(nullptr);
    FontPrint_Reset();
    FontPrint_SetMaxColumns(37);
    FontPrint_SetOverflow(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetPriority(4996);
    const int32_t length = int32_t(strlen(m_szQuestion));
    const int32_t glyph = length > 24 ? 32 : 42;
    FontPrint_SetSize(glyph, glyph);
    FontPrint_Printf(512, length > 36 ? 184 : 198, "%s", m_szQuestion);
    FontPrint_SetSize(24, 24);
    FontPrint_SetColorF(1.0f, 1.0f, 0.2f, 1.0f);
    FontPrint_SetOverflow(0);
    FontPrint_Printf(512, 120, "%s", "以下の条件を満たすカードを取りなさい。");
    FontPrint_SetColorF(1.0f, 1.0f, 1.0f, 1.0f);
    m_Card.Draw();
}

void CFastGetSystem::Dash(int32_t rival)
{
    if (rival) {
        m_Card.GrabByRival();
    } else {
        m_Card.GrabBySelf();
    }
    QuizFx_PlaySe("se/Card_Dassyu.adx", 218);
    m_Dash.SetFrame(0.0f);
    m_Dash.SetVisible(1);
    m_Dash.ClearNextClip();
    m_Dash.SetAutoHide(0);
    m_Dash.SetPriority(3000);
    m_Dash.SetClip(rival ? 1 : 0);
    m_Dash.SetNextClip(3);
}

// The first index whose running sum of weights exceeds r; -1 when none does.
int32_t FirstAbove(const int32_t* w, int32_t count, int32_t r)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < count; i++) {
        sum += w[i];
        if (sum > r) {
            return i;
        }
    }
    return -1;
}

int32_t DrawWeighted(const int32_t* w, int32_t count)
{
    int32_t sum = 0;
    for (int32_t i = 0; i < count; i++) {
        sum += w[i];
    }
    return int32_t(jbRandomInt(uint32_t(sum > 0 ? sum : 1)));
}

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

void CFastGetSystem::Build()
{
    CQuizQuestion* q = m_pQuestion;
    // Only the choices the used marks cover take part, in the counts as on the cards.
    const int32_t choices = rulepick::CandidateCount(q);
    int32_t correctChoices = 0;
    for (int32_t i = 0; i < choices; i++) {
        correctChoices += (q->GetChoice(i)->m_uFlags & CQuizChoice::kCorrect) != 0 ? 1 : 0;
    }
    const int32_t maxCards = q == nullptr ? kNoQuestionLimit : choices - correctChoices + 1;
    DebugLog("[CFastGetSystem]PanelNum Max = %d", maxCards);
    const int32_t league = Game_GetGameLeague();
    int32_t w[FASTGET_CARDS] = {};
    for (int32_t i = 0; i < 7; i++) {
        w[2 + i] = GameParam_GetCardDashTotalNumRate(league, i);
    }
    const int32_t cards = FirstAbove(w, FASTGET_CARDS, DrawWeighted(w, FASTGET_CARDS));
    m_iCardNum = cards < 0 ? 1 : Clamp(cards, 0, maxCards < FASTGET_CARDS ? maxCards : FASTGET_CARDS);
    const int32_t maxCorrect = q == nullptr ? kNoQuestionLimit : correctChoices;
    VqLogDebug("AnswerNum Max = %d", maxCorrect);
    int32_t u[FASTGET_CARDS] = {};
    const int32_t column = Clamp(m_iCardNum, 2, 8) - 2;
    for (int32_t t = 1; t <= 3; t++) {
        u[t] = GameParam_GetCardDashCorrectNumRate(t - 1, column);
    }
    const int32_t correct = FirstAbove(u, Clamp(m_iCardNum + 1, 1, FASTGET_CARDS), DrawWeighted(u, 4));
    m_iCorrectNum = correct < 0 ? 1 : Clamp(correct, 0, maxCorrect);
    // The first card: made correct, kept wrong, or (a negative rate) like the others.
    int32_t left = m_iCorrectNum;
    int32_t firstWrong = 0;
    const int32_t a = GameParam_GetCardDashCAAppearRate(league);
    if (a >= 0 && m_iCardNum > 0) {
        if (WzMisc::RandomPercent(a)) {
            if (left > 0) {
                m_bCardCorrect[0] = 1;
                left--;
            }
        } else {
            firstWrong = 1;
        }
    }
    int32_t order[FASTGET_CARDS] = {};
    WzMisc::RandomIndexTable(order, m_iCardNum);
    for (int32_t i = 0; i < m_iCardNum && left > 0; i++) {
        const int32_t card = order[i];
        if (firstWrong && card == 0) {
            continue;
        }
        if (m_bCardCorrect[card]) {
            break;
        }
        m_bCardCorrect[card] = 1;
        left--;
    }
    for (int32_t c = 0; c < m_iCardNum; c++) {
        const uint32_t want = m_bCardCorrect[c] ? CQuizChoice::kCorrect : 0;
        int32_t free = 0;
        for (int32_t i = 0; i < choices; i++) {
            free += ((q->GetChoice(i)->m_uFlags & CQuizChoice::kCorrect) == want && !m_bChoiceUsed[i]) ? 1 : 0;
        }
        const int32_t k = int32_t(jbRandomInt(uint32_t(free)));
        int32_t chosen = 0;
        for (int32_t i = 0, seen = 0; i < choices; i++) {
            if ((q->GetChoice(i)->m_uFlags & CQuizChoice::kCorrect) == want && !m_bChoiceUsed[i] && seen++ == k) {
                chosen = i;
                break;
            }
        }
        const char* text =
            choices > 0 && q->GetChoice(chosen)->GetText() != nullptr ? q->GetChoice(chosen)->GetText() : "";
        DebugLog(m_bCardCorrect[c] ? "[CFastGetSystem]正解:%s" : "[CFastGetSystem]不正解:%s", text);
        if (chosen < kChoiceMarks) {
            m_bChoiceUsed[chosen] = 1;
        }
        m_iCardChoice[c] = chosen;
        if (choices > 0 && q->GetChoice(chosen)->m_iImageNo != -1) {
            m_pCardPicture[c] = QuizMgr_GetQuizImage(m_iQuestionId / 1000000, q->GetChoice(chosen)->m_iImageNo);
            m_iCardCredit[c] = q->GetChoice(chosen)->m_iValue;
        }
        strncpy(m_szCardText[c], text, kTextBytes - 1);
        m_iCardRandom[c] = int32_t(jbRandomInt(1000000000u));
    }
    const int32_t flags = q != nullptr ? q->m_iFlags : 0;
    m_Card.Init(m_iCardNum, QuizMgr_GetQuizLevel() == 0 ? 1 : 0, flags & 1, (flags >> 1) & 1);
    m_Card.SetCount(0);
}

} // namespace

void FastGetSystem_Create(PnTask* parent)
{
    if (g_pFastGet == nullptr) {
        new CFastGetSystem(parent);
    }
}
void FastGetSystem_Delete()
{
    if (g_pFastGet != nullptr) {
        g_pFastGet->Kill();
        g_pFastGet = nullptr;
    }
}
void FastGetSystem_SetQuestionId(int32_t id)
{
    if (g_pFastGet != nullptr) {
        g_pFastGet->m_iQuestionId = id;
    }
}
void FastGetSystem_SetQuestion(CQuizQuestion* question, int32_t seed)
{
    CFastGetSystem* s = g_pFastGet;
    if (s == nullptr) {
        return;
    }
    s->m_pQuestion = question;
    const char* text = question != nullptr && question->GetText() != nullptr ? question->GetText() : "";
    if (!WzMisc::TrimSelectQuestion(text, s->m_szQuestion, int32_t(sizeof(s->m_szQuestion)))) {
        WzMisc::RemoveNewlines(text, s->m_szQuestion, int32_t(sizeof(s->m_szQuestion)));
    }
    s->m_iSeed = seed;
    jbSetRandomSeed(uint64_t(int64_t(seed)));
    s->Build();
}
void FastGetSystem_ResetTimer()
{
    if (g_pFastGet != nullptr) {
        g_pFastGet->m_fTime = 0.0f;
    }
}
void FastGetSystem_NextCard()
{
    CFastGetSystem* s = g_pFastGet;
    if (s == nullptr) {
        return;
    }
    if (s->m_iCardNo >= 0 && s->m_iCardNo < s->m_iCardNum) {
        VqLogDebug("NumChange  %d->%d", s->m_iCardNo, s->m_iCardNo + 1);
        s->m_fLastCount = 0.0f;
        s->m_bLastCountPlayed = 0;
        s->m_iCardNo++;
    }
    const int32_t c = s->m_iCardNo - 1;
    if (c >= 0 && c < FASTGET_CARDS) {
        s->m_Card.SetCount(c);
        s->m_Card.SetCard(s->m_iQuestionId, s->m_iCardRandom[c], s->m_iCardCredit[c], s->m_szCardText[c],
                          s->m_pCardPicture[c]);
    }
}
void FastGetSystem_PassCard()
{
    CFastGetSystem* s = g_pFastGet;
    if (s == nullptr || s->m_iCardNo < 0 || s->m_iCardNo > s->m_iCardNum) {
        return;
    }
    QuizFx_PlaySe("se/slide_in.adx", 498);
    if (s->m_iCardNo == s->m_iCardNum) {
        VqLogDebug("NumChange  %d->%d", s->m_iCardNo, s->m_iCardNo + 1);
        s->m_iCardNo++;
        QuizFx_PlaySe("se/End.adx", 238);
    }
    s->m_Card.SetCount(s->m_iCardNo);
    s->m_Card.StartFly();
}
void FastGetSystem_DashSelf()
{
    if (g_pFastGet != nullptr) {
        g_pFastGet->Dash(0);
    }
}
void FastGetSystem_DashRival()
{
    if (g_pFastGet != nullptr) {
        g_pFastGet->Dash(1);
    }
}
void FastGetSystem_SetResult(int32_t result)
{
    if (g_pFastGet != nullptr) {
        g_pFastGet->m_Card.SetResult(result);
    }
}
int32_t FastGetSystem_GetCardNo() { return g_pFastGet != nullptr ? g_pFastGet->m_iCardNo : 0; }
int32_t FastGetSystem_IsCurrentCorrect()
{
    const CFastGetSystem* s = g_pFastGet;
    return s != nullptr && s->m_iCardNo >= 1 && s->m_iCardNo <= s->m_iCardNum ? s->m_bCardCorrect[s->m_iCardNo - 1] : 0;
}
int32_t FastGetSystem_IsAllCardsDone()
{
    return g_pFastGet != nullptr && g_pFastGet->m_iCardNo > g_pFastGet->m_iCardNum ? 1 : 0;
}
void FastGetSystem_SetCardActive(int32_t value)
{
    if (g_pFastGet != nullptr) {
        g_pFastGet->m_bCardActive = value;
    }
}
void FastGetSystem_ClearCardActive() { FastGetSystem_SetCardActive(0); }
int32_t FastGetSystem_IsCardActive() { return g_pFastGet != nullptr ? g_pFastGet->m_bCardActive : 1; }
int32_t FastGetSystem_CpuWillGrab()
{
    if (g_pFastGet == nullptr) {
        return 0;
    }
    const int32_t rate = FastGetSystem_IsCurrentCorrect() ? g_pFastGet->m_iCpuRateCorrect : g_pFastGet->m_iCpuRateWrong;
    return int32_t(jbRandomInt(100)) < rate ? 1 : 0;
}
float FastGetSystem_GetCpuTime()
{
    if (g_pFastGet == nullptr) {
        return 2.0f;
    }
    const float base = int32_t(jbRandomInt(100)) < g_pFastGet->m_iCpuRateEarly ? g_pFastGet->m_fCpuTime - 0.5f
                                                                               : g_pFastGet->m_fCpuTime - 0.2f;
    return base + jbRandomFloat(0.4f);
}
int32_t FastGetSystem_FilterValue(int32_t value) { return g_pFastGet != nullptr ? value : 0; }
int32_t FastGetSystem_GetCardNum() { return g_pFastGet != nullptr ? g_pFastGet->m_iCardNum : 0; }
int32_t FastGetSystem_GetCorrectNum() { return g_pFastGet != nullptr ? g_pFastGet->m_iCorrectNum : 0; }
const char* FastGetSystem_GetCardText(int32_t i)
{
    return g_pFastGet != nullptr && i >= 0 && i < FASTGET_CARDS ? g_pFastGet->m_szCardText[i] : "";
}
int32_t FastGetSystem_IsCardCorrect(int32_t i)
{
    return g_pFastGet != nullptr && i >= 0 && i < FASTGET_CARDS ? g_pFastGet->m_bCardCorrect[i] : 0;
}
CDashCard* FastGetSystem_GetCard() { return g_pFastGet != nullptr ? &g_pFastGet->m_Card : nullptr; }
