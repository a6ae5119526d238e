// fourstartorder.cpp -- the round menu: its frame comes in, the three rounds' names follow one by
// one with a hit each, it stands until 180 frames or a skip, then leaves; and the table of the quiz
// types' descriptions
//
//   0 layout (or finished at once without its bank), 1 (90) names in, 2 (180 or skip) stand,
//   3 out, 4 finished
#include "screens/flow/fourstartorder.h"

#include <cstdio>
#include <cstring>

#include "app/frametimer.h"
#include "displays/ingame/guide.h"
#include "game/game.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/flowsprites.h"
#include "screens/notices/challengeevent.h"
#include "screens/notices/localevent.h"
#include "screens/notices/notices.h"
#include "screens/screentask.h"

namespace {

constexpr char kBank[] = "fourstart_intro";
constexpr char kSheet[] = "Wzv2_MatchComp";
constexpr int32_t kBase = 4998;
constexpr int32_t kLayer = 61;
constexpr int32_t kNoKind = 31; // the name sprite's frame for a round without a quiz kind
// The frame's elements where rounds 0-2 stand, and the name's element of its line.
constexpr int32_t kRoundElement[3] = {25, 29, 34};
constexpr int32_t kTextElement = 9;
// A round's name plays this clip once when the round counts for the special challenge; the
// challenge's rule asked in the menu's mode (a special-genre challenge marks no round).
constexpr int32_t kMarkClip = 3;
constexpr int32_t kChallengeMode = 9;

struct Description {
    int32_t kind;
    const char* text;
};
const Description kDescriptions[32] = {
    {0, "スタンダードな早押しクイズです"},
    {1, "複数ある正答を消しあうターン制のクイズです"},
    {2, "解答する早さを対戦者と競うクイズです"},
    {3, "ビジュアルが何かを答える早押しクイズです"},
    {4, "条件に合ったカードを取る早押しクイズです"},
    {5, "隠された問題文を推理するターン制のクイズです"},
    {6, "正解の数を競う多答クイズです"},
    {7, "９つのワードから答えを連想する早押しクイズです"},
    {10, "様々な出題方式の問題に答える早押しクイズです"},
    {16, "４人で戦うスタンダードな早押しクイズです"},
    {17, "対戦者とかぶらない正解を狙う多答クイズです"},
    {18, "数字にまつわる問題に答える近似値クイズです"},
    {19, "正解の数を競う多答クイズです"},
    {20, "９つのワードから答えを連想する早押しクイズです"},
    {21, "部分的なビジュアルから答えを導く早押しクイズです"},
    {22, "様々な出題方式の問題に答える早押しクイズです"},
    {23, "順番に解答をしていく多答クイズです"},
    {24, "対戦者と解答するスピードを競うクイズです"},
    {25, "対戦者の解答からウソつきを見破るクイズです"},
    {26, "誰に爆弾が止まるかを駆け引きするクイズです"},
    {27, "正解者で得点を山分けするクイズです"},
    {28, "４人で正解のカードを奪い合うクイズです"},
    {29, "時間内に解答できた正解の数を競う漢字クイズです"},
    {32, "相手ペアとかぶらない正解を狙う多答クイズです"},
    {33, "ペアの合計正解数を競う多答クイズです"},
    {34, "相手ペアと解答する早さを競うクイズです"},
    {35, "２つのワードをペアで答える早押しクイズです"},
    {36, "ペアで隠された問題文を推理するクイズです"},
    {37, "ペアで隠された漢字を推理するクイズです"},
    {38, "スタンダードな早押しクイズです"},
    {39, "様々な出題方式の問題に答える早押しクイズです"},
    {40, "９つのワードから答えを連想する早押しクイズです"},
};

// The quiz kinds a four-player round menu names: 0-7, 10 and 16-29.
bool IsMenuKind(int32_t k) { return (k >= 0 && k <= 7) || k == 10 || (k >= 16 && k <= 29); }

// Whether the timer passed n this frame.
bool Passed(float before, float now, float n) { return before <= n && n < now; }

} // namespace

const char* QuizType_GetDescription(int32_t kind)
{
    for (const Description& d : kDescriptions) {
        if (d.kind == kind) {
            return d.text;
        }
    }
    return "";
}

CFourStartOrder::CFourStartOrder(PnTask* parent) : CPhaseTask(parent) {}

CFourStartOrder::~CFourStartOrder()
{
    for (CSprite& s : m_Sprite) {
        s.SetAnimation(nullptr);
    }
}

void CFourStartOrder::BuildLayout()
{
    FlowSprite_SetUp(&m_Sprite[0], kBank, kSheet, "MatchComp_RoundMenu_Null", 0, kBase + m_iOffset[0]);
    for (int32_t r = 0; r < kRounds; ++r) {
        const int32_t kind = Game_GetVsQuizKind(r);
        m_iKind[r] = IsMenuKind(kind) ? kind : -1;
        std::snprintf(m_szText[r], sizeof m_szText[r], "%s", m_iKind[r] >= 0 ? QuizType_GetDescription(kind) : "");
        CSprite* s = &m_Sprite[r + 1];
        FlowSprite_SetUp(s, kBank, kSheet, "MatchComp_RoundMenu_Name", 1, kBase + m_iOffset[r + 1]);
        FlowSprite_EvaluateAt(s, 1, float(m_iKind[r] >= 0 ? m_iKind[r] : kNoKind));
        FlowSprite_EvaluateAt(s, 2, Game_GetVsRoundFlag(r) != 0 ? 1.0f : 0.0f);
        s->SetClip(0);
    }
    for (CSprite& s : m_Sprite) {
        s.SetFrame(0.0f);
        s.SetLoop(0);
        s.SetVisible(0);
    }
    m_bBuilt = true;
}

// The rounds that count for the special challenge the player entered slide their mark in once; not
// in a CPU battle of mode 2, a local event or a store match.
void CFourStartOrder::MarkChallengeRounds()
{
    if (Game_GetCpuBattle() == 2 || LocalEventCtrl_GetActiveEvent() != 0 || Game_GetGameType() == GAMETYPE_SHOP4P ||
        Game_GetSpChallengeEntry() == 0 || SpChallenge_IsOpen(0, 0) == 0) {
        return;
    }
    bool marked = false;
    for (int32_t r = 0; r < kRounds; ++r) {
        if (SpChallenge_IsChallengeQuiz(Game_GetVsQuizKind(r), kChallengeMode) != 0) {
            FlowSprite_PlayOnce(&m_Sprite[r + 1], kMarkClip, 0, 1);
            marked = true;
        }
    }
    if (marked) {
        FlowSound_PlaySe("se/slide_in.adx", 498);
    }
}

namespace {

// Each row: its phase, its name, the frames it holds, the phase after, what it does each frame and as
// its frames end. The menu's clock counted each frame before its step and waited for a time reached:
// the frames it reaches (AtFrames).
const ScreenPhase<CFourStartOrder> kPhases[] = {
    {ORDER_LOAD, "load", 0.0f, ORDER_OPEN, &CFourStartOrder::Load},
    {ORDER_OPEN, "open", AtFrames(90), ORDER_SHOWN, &CFourStartOrder::Open, nullptr, &CFourStartOrder::Marked},
    {ORDER_SHOWN, "shown", AtFrames(180), ORDER_CLOSE, &CFourStartOrder::Shown, nullptr, &CFourStartOrder::Closed},
    {ORDER_CLOSE, "close", 0.0f, ORDER_DONE, &CFourStartOrder::Close},
};

} // namespace

void CFourStartOrder::Update() { RunRows(kPhases); }

void CFourStartOrder::Load()
{
    if (DataBankMgr_IsLoaded(kBank) == 0) {
        ChangePhase(kPhases, ORDER_DONE);
        return;
    }
    BuildLayout();
    GoOn();
}

// The frame and the rounds come in; the hits as the phase passes 20, 40 and 60 frames.
void CFourStartOrder::Open()
{
    const float t = m_Phase.Frames();
    const float before = t - FrameTimer_GetFrameDelta();
    CSprite* frame = &m_Sprite[0];
    if (FirstStep()) {
        const int32_t type = Game_GetGameType();
        FlowSprite_EvaluateAt(frame, 3,
                              type == GAMETYPE_SHOP4P || type == GAMETYPE_DOUBLES ? 2.0f
                              : type == GAMETYPE_LEAGUE                           ? 1.0f
                                                                                  : 0.0f);
        FlowSprite_Open(frame, 0, -1);
        frame->SetLoop(0);
        for (int32_t r = 1; r <= kRounds; ++r) {
            FlowSprite_Open(&m_Sprite[r], 0, -1);
        }
        return;
    }
    if (Passed(before, t, 20.0f)) {
        FlowSound_PlaySe("se/Ochehit_4th.adx", 326);
    }
    if (Passed(before, t, 40.0f)) {
        FlowSound_PlaySe("se/Ochehit_3rd.adx", 325);
    }
    if (Passed(before, t, 60.0f)) {
        FlowSound_PlaySe("se/Ochehit_2nd.adx", 324);
    }
}

void CFourStartOrder::Marked() { MarkChallengeRounds(); }

// The menu stands its frames or until a skip.
void CFourStartOrder::Shown()
{
    CSprite* frame = &m_Sprite[0];
    if (FirstStep()) {
        frame->ClearNextClip();
        frame->SetClip(2);
        frame->SetFrame(0.0f);
        frame->SetLoop(0);
        SkipBar_Open(2000, 932.0f, 688.0f);
        GuideMgr_FadeIn(1);
    } else if (SkipBar_CheckSkip() != 0) {
        GoOn();
    }
}

void CFourStartOrder::Closed()
{
    SkipBar_Close(0);
    GuideMgr_FadeOut();
}

void CFourStartOrder::Close()
{
    CSprite* frame = &m_Sprite[0];
    if (FirstStep()) {
        FlowSprite_Close(frame, 1);
        frame->SetLoop(0);
    } else if (frame->IsEnd() != 0 || frame->IsVisible() == 0) {
        GoOn();
    }
}

void CFourStartOrder::Draw()
{
    if (!m_bBuilt) {
        return;
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    const float dt = FrameTimer_GetFrameDelta();
    CSprite* frame = &m_Sprite[0];
    float alpha[kRounds] = {};
    float at[kRounds][2] = {};
    for (int32_t i = 0; i < 4; ++i) {
        CSprite* s = &m_Sprite[i];
        jbMatrix m;
        jbIdentityMatrix(&m);
        if (i > 0) {
            const SpriteElementValues* e = frame->GetElementValues(kRoundElement[i - 1]);
            if (e != nullptr) {
                at[i - 1][0] = e->x;
                at[i - 1][1] = e->y;
                alpha[i - 1] = float(e->colour >> 24) / 255.0f;
                jbTranslateMatrixXYZ(&m, &m, e->x, e->y, 0.0f);
            }
            s->SetAlpha(alpha[i - 1]);
        } else {
            s->SetAlpha(1.0f);
        }
        s->Evaluate(0);
        s->Update(dt);
        s->SetPriority(kBase + m_iOffset[i]);
        s->SetMatrix(&m);
        s->Draw(nullptr);
    }
    if (frame->GetClip() == 0 && frame->IsEnd() != 0) {
        frame->SetClip(2);
        frame->SetFrame(0.0f);
        frame->SetLoop(1);
    }
    FontPrint_SetFont(1);
    FontPrint_SetSize(18, 18);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetPriority(kBase - 254);
    for (int32_t r = 0; r < kRounds; ++r) {
        if (m_Sprite[r + 1].IsVisible() == 0) {
            continue;
        }
        const SpriteElementValues* e = m_Sprite[r + 1].GetElementValues(kTextElement);
        FontPrint_SetColor(0, 0, 0, int32_t(alpha[r] * 255.0f));
        FontPrint_PrintfF(at[r][0] + (e != nullptr ? e->x : 0.0f), at[r][1] + (e != nullptr ? e->y : 0.0f), "%s",
                          m_szText[r]);
    }
    DrawLayer_Select(old);
}
