// dashcard_minimal.cpp -- the least of the card-grab quizzes' dealt card: its state (face text,
// credit, result, feint, drift and fly-off motion) and its parts' clips, without the face drawn
#include "quiz/rules/dashcard.h"

#include <cstring>

#include "app/frametimer.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/param/gameparam.h"
#include "quiz/data/quizmgr.h"
#include "quiz/modes/quizfx.h"
#include "render/layers/drawlayer.h"
#include "screens/flow/tutorial.h"

namespace {

constexpr int32_t kLayout = 37;
constexpr int32_t kBase = 0, kMark = 1, kBody = 2;
constexpr float kFeintAfter = 40.0f;
constexpr float kFlySpeed = 8.0f;
constexpr float kFeintDeckSpeed = 2.25f;

void Add(float* v, const float* d, float scale)
{
    for (int32_t i = 0; i < 3; i++) {
        v[i] += d[i] * scale;
    }
}

} // namespace

CDashCard::CDashCard() = default;

CDashCard::~CDashCard()
{
    m_pText = nullptr;
    m_pCredit = nullptr;
    m_Group.Release();
}

void CDashCard::Init(int32_t total, int32_t fourNumbers, int32_t pictureText, int32_t resultText)
{
    m_iTotal = total;
    m_bFourNum = fourNumbers;
    m_bPicText = pictureText;
    m_bResultText = resultText;
    m_Group.Create(kLayout);
    if (CSprite* s = m_Group.GetSprite(kBase)) {
        s->SetVisible(1);
        s->SetClip(2);
    }
}

// Minimal: no text texture is rendered for the face; the text and the credit line are kept.
void CDashCard::SetCard(int32_t questionId, int32_t random, int32_t credit, const char* text, HyBase* picture)
{
    m_iResult = 0;
    if (CSprite* s = m_Group.GetSprite(3)) {
        s->SetVisible(0);
    }
    m_pText = text != nullptr && text[0] != 0 ? text : nullptr;
    m_pCredit = nullptr;
    if (credit > 0) {
        char line[1024] = {};
        QuizMgr_GetCreditText(questionId / 1000000, credit, line);
        m_pCredit = line[0] != 0 ? line : nullptr;
    }
    m_pPicture = picture;
    // The random number is taken unsigned: a negative one must not give a negative direction.
    const uint32_t r = uint32_t(random);
    const int32_t rate = GameParam_GetCardDashFeintRate(picture != nullptr ? 1 : 0, Game_GetGameLeague());
    m_iFeint = (int32_t(r % 100u) >= rate || Tutorial_IsRunning()) ? 0 : int32_t(r % 2u) + 1;
    m_iMove = 1;
    m_fTime = 0.0f;
    m_iDir = int32_t(r % 3u);
    memset(m_vDeckOfs, 0, sizeof m_vDeckOfs);
    memset(m_vBodyOfs, 0, sizeof m_vBodyOfs);
}

// Minimal: the count is kept; the deck's and the number's cells are not posed.
void CDashCard::SetCount(int32_t n) { m_iCount = n; }

int32_t CDashCard::GetKindFrame() const { return m_iKind == 1 ? 2 : m_iKind == 2 ? 1 : GameMgr2_GetQuizNo() % 6 + 1; }

void CDashCard::GrabBySelf()
{
    if (CSprite* s = m_Group.GetSprite(kBody)) {
        s->SetClip(11);
        s->SetFrame(0.0f);
        s->SetSpeed(0.25f);
        s->SetLoop(0);
    }
}

void CDashCard::GrabByRival()
{
    if (CSprite* s = m_Group.GetSprite(kBody)) {
        s->SetClip(12);
        s->SetFrame(0.0f);
        s->SetSpeed(0.25f);
        s->SetLoop(0);
    }
}

void CDashCard::OpenMark()
{
    CSprite* s = m_Group.GetSprite(kMark);
    if (s != nullptr && !s->IsVisible()) {
        s->SetVisible(1);
        s->SetClip(0);
        s->SetFrame(0.0f);
        s->SetNextClip(2);
        s->SetAutoHide(0);
    }
}

void CDashCard::CloseMark()
{
    CSprite* s = m_Group.GetSprite(kMark);
    if (s != nullptr && s->IsVisible() && s->GetClip() != 1) {
        s->SetClip(1);
        s->SetFrame(0.0f);
        s->ClearNextClip();
        s->SetAutoHide(1);
    }
}

void CDashCard::PlayBaseClip3()
{
    CSprite* s = m_Group.GetSprite(kBase);
    if (s != nullptr && s->GetClip() != 3) {
        s->SetVisible(1);
        s->SetClip(3);
        s->SetFrame(0.0f);
        s->SetLoop(0);
    }
}

void CDashCard::PlayBaseClip4()
{
    CSprite* s = m_Group.GetSprite(kBase);
    if (s != nullptr && s->GetClip() != 4) {
        s->SetVisible(1);
        s->SetClip(4);
        s->SetFrame(0.0f);
        s->SetLoop(0);
    }
}

void CDashCard::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    const float d[3] = {m_iDir == 1   ? -4.0f
                        : m_iDir == 2 ? 4.0f
                                      : 0.0f,
                        m_iDir == 1 || m_iDir == 2 ? 0.0f : 3.0f, 0.0f};
    if (m_iMove != 0) {
        if (m_iFeint > 0 && m_fTime > kFeintAfter && d[1] == 0.0f) {
            // The card turns back (kind 1) or towards +y (kind 2).
            const float v[3] = {m_iFeint == 2 ? 0.0f : d[0], m_iFeint == 2 ? -4.0f : 0.0f, 0.0f};
            if (m_iMove == 3) {
                Add(m_vBodyOfs, v, -dt * kFlySpeed);
            }
            Add(m_vDeckOfs, v, -dt * kFeintDeckSpeed);
        } else {
            if (m_iMove == 3) {
                Add(m_vBodyOfs, d, dt * kFlySpeed);
            }
            Add(m_vDeckOfs, d, dt);
        }
        m_fTime += dt;
    }
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
}

// Minimal: the parts only; neither face text, picture nor credit line is drawn.
void CDashCard::Draw()
{
    if (!m_bDisp) {
        return;
    }
    DrawLayer_Select(QUIZ_DRAW_LAYER);
    m_Group.Draw();
}
