// pairlist.cpp -- the pair list panel: the pair-mode record's counts, ratio and average, the pairs
// formed, and the balloon when one more pairing reaches the next partner bonus
#include <algorithm>

#include "displays/quizscreen/screenhelpers.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbdebug.h"
#include "player/playerdata.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/doubles/doublespages.h"

namespace {

constexpr char kBank[] = "doubles_result";
constexpr int32_t kRow = 12, kSprite = 40;
constexpr int32_t kLayer = 61;
constexpr float kShown = 40.0f, kBalloonFrames = 60.0f;
constexpr int32_t kSearchLimit = 100000;
constexpr int32_t kCountMax = 9999;

enum { CLIP_IN = 0, CLIP_OUT = 1, CLIP_BALLOON = 24, CLIP_BALLOON_NUMBER = 28 };
// The numbers' first clips and least places; the partner-kind labels.
struct Number {
    int32_t base, places;
};
constexpr Number kRatio{3, 3}, kCountB{8, 1}, kCountA{12, 1}, kAverage{16, 2}, kPairs{18, 1};
constexpr int32_t kLabelClips[2] = {23, 27};

void WriteNumber(CSprite* s, Number n, int32_t value)
{
    int32_t places = 1;
    for (int32_t v = value; v >= 10; v /= 10) {
        ++places;
    }
    places = std::max(places, n.places);
    int32_t div = 1;
    for (int32_t i = 0; i<places; ++i, div = div> INT32_MAX / 10 ? div : div * 10) {
        s->SetClip(n.base + i);
        s->SetFrame(float(value / div % 10));
        s->Evaluate(0);
    }
}

void Play(CSprite* s, int32_t clip)
{
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->Evaluate(0);
    s->SetSpeed(1.0f);
}

void ToEnd(CSprite* s, int32_t clip)
{
    s->SetClip(clip);
    s->SetFrame(float(s->GetClipLength()));
    s->Evaluate(0);
    s->SetSpeed(1.0f);
}

int32_t Clamp(int64_t v) { return int32_t(std::clamp<int64_t>(v, 0, kCountMax)); }

} // namespace

CPairList::CPairList(PnTask* parent) : CScreenTask(parent)
{
    m_Group.Init();
    ScreenFade_Set(4, 0, 8.0f);
    HoldBank(kBank);
    Statistics();
}

CPairList::~CPairList() { m_Group.Release(); }

// The counters of the server are clamped before they are summed, so that no sum overflows.
void CPairList::Statistics()
{
    const CPlayerData* p = Game_GetMyPlayerData();
    if (p == nullptr) {
        m_iSameShop = Game_IsPartnerSameShop();
    } else {
        const ServDoublesPlData& pl = p->m_ServData.m_DoublesPlData;
        const int64_t a = pl.PairWin, b = pl.PairLose;
        const int64_t c[4] = {pl.First, pl.Second, pl.Third, pl.Fourth};
        m_OtherPairNum = Clamp(pl.OutsidePair);
        m_FriendPairNum = Clamp(p->m_aPairModeWords[1]);
        m_FriendPairDebugNum = Clamp(p->m_aPairModeWords[0]);
        int64_t sum = 0, weighted = 0;
        for (int32_t i = 0; i < 4; ++i) {
            sum += c[i];
            weighted += 10 * (i + 1) * c[i];
        }
        m_iAverage = int32_t(std::clamp<int64_t>(weighted / std::max<int64_t>(1, sum), 0, 40));
        m_iSameShop = Game_IsPartnerSameShop();
        m_iRatio = a + b == 0 ? 0 : int32_t(float(a) * 10000.0f / float(a + b));
        m_iCountA = Clamp(a);
        m_iCountB = Clamp(b);
    }
    int32_t t[6];
    for (int32_t k = 0; k < 6; ++k) {
        t[k] = m_iSameShop != 0 ? GameParam_GetW_InnerPartnerBonus(0, k) : GameParam_GetW_OuterPartnerBonus(0, k);
    }
    const int64_t n = m_iSameShop != 0 ? m_FriendPairNum : m_OtherPairNum;
    m_iRemaining = -1;
    for (int32_t k = 0; k < kSearchLimit; ++k) {
        const int64_t threshold = k <= 5 ? t[k] : int64_t(k - 5) * t[5];
        if (n < threshold) {
            m_iRemaining = int32_t(std::min<int64_t>(threshold - n, INT32_MAX));
            break;
        }
    }
    m_iBalloon = m_iRemaining > 0 && m_iRemaining <= m_iBalloonDistance ? 1 : 0;
}

void CPairList::WriteNumbers(CSprite* s)
{
    WriteNumber(s, kRatio, m_iRatio);
    WriteNumber(s, kCountB, m_iCountB);
    WriteNumber(s, kCountA, m_iCountA);
    WriteNumber(s, kAverage, m_iAverage);
    WriteNumber(s, kPairs, m_iSameShop != 0 ? m_FriendPairNum : m_OtherPairNum);
    for (int32_t clip : kLabelClips) {
        s->SetClip(clip);
        s->SetFrame(m_iSameShop != 0 ? 1.0f : 0.0f);
        s->Evaluate(0);
    }
}

// Each state does its first work in the frame after the change (FirstStep), and its frames count
// from the change's frame; every state first looks for the panel's sprite and goes on at once
// without it.
const ScreenPhase<CPairList> CPairList::kStates[] = {
    {PAIRLIST_LOAD, "load", 0.0f, PAIRLIST_SHOW, &CPairList::Load},
    {PAIRLIST_SHOW, "show", kShown, PAIRLIST_SHOW, &CPairList::Show},
    {PAIRLIST_BALLOON, "balloon", kBalloonFrames, PAIRLIST_WAIT, &CPairList::Balloon},
    {PAIRLIST_END, "end", 0.0f, PAIRLIST_SLIDE_OUT, &CPairList::Ended},
    {PAIRLIST_SLIDE_OUT, "slide out", &CPairList::SlideOutFrames, PAIRLIST_DONE, &CPairList::SlideOut, nullptr,
     &CPairList::EndSlideOut},
    {PAIRLIST_WAIT, "wait", 0.0f, PAIRLIST_WAIT, nullptr},
    {PAIRLIST_DONE, "done", 0.0f, PAIRLIST_DONE, &CPairList::Done},
};

CSprite* CPairList::Panel() { return m_iGroupCreated != 0 ? m_Group.GetSprite(kSprite) : nullptr; }

// The group made once the bank is in; on in the next frame.
void CPairList::Load()
{
    if (m_iGroupCreated != 0) {
        GoOn();
    } else if (DataBankMgr_IsLoaded(kBank)) {
        m_Group.Create(kRow);
        m_iGroupCreated = 1;
    }
}

// The figures written and the panel played in; ready after 40 frames, and without a balloon due
// on to the wait by itself.
void CPairList::Show()
{
    CSprite* s = Panel();
    if (s == nullptr) {
        m_iReady = 1;
        ChangePhase(kStates, PAIRLIST_WAIT);
    } else if (FirstStep()) {
        s->SetVisible(1);
        WriteNumbers(s);
        Play(s, CLIP_IN);
    } else if (RowOver()) {
        m_iReady = 1;
        if (m_iBalloon == 0) {
            ToEnd(s, CLIP_IN);
            ChangePhase(kStates, PAIRLIST_WAIT);
        }
    }
}

void CPairList::Balloon()
{
    CSprite* s = Panel();
    if (s == nullptr || m_iBalloon == 0) {
        GoOn();
    } else if (FirstStep()) {
        s->SetClip(CLIP_BALLOON_NUMBER);
        s->SetFrame(float(m_iRemaining - 1));
        s->Evaluate(0);
        Play(s, CLIP_BALLOON);
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/602_fukidashi.adx", 2, 204, 512.0f, 0);
    } else if (RowOver()) {
        ToEnd(s, CLIP_BALLOON); // the row goes on to the wait
    }
}

// The clip played from the first step, then more than its length counted from the change (at least
// a frame after the first); without a panel the frame after the change.
void CPairList::SlideOut()
{
    if (FirstStep()) {
        CSprite* s = Panel();
        if (s != nullptr) {
            Play(s, CLIP_OUT);
        }
        m_fSlideFrames = s != nullptr ? std::max(float(s->GetClipLength()), 1.0f) : kNextFrame;
    }
}

float CPairList::SlideOutFrames() const { return m_fSlideFrames; }

void CPairList::EndSlideOut()
{
    if (CSprite* s = Panel()) {
        ToEnd(s, CLIP_OUT);
    }
}

void CPairList::Done()
{
    if (!FirstStep()) {
        m_iDone = 1;
    }
}

void CPairList::Update()
{
    RunRows(kStates);
    if (m_iGroupCreated != 0) {
        m_Group.Evaluate();
        m_Group.UpdateScaled(1.0f);
    }
}

void CPairList::StartBalloon()
{
    if (m_iBalloonStarted == 0) {
        m_iBalloonStarted = 1;
        EnterCounted(kStates, PAIRLIST_BALLOON);
    }
}

void CPairList::StartEnd()
{
    if (m_iEndStarted == 0) {
        m_iEndStarted = 1;
        EnterCounted(kStates, PAIRLIST_END);
    }
}

void CPairList::Draw()
{
    if (m_iGroupCreated != 0) {
        const QuizDrawScope scope(kLayer);
        m_Group.Draw();
    }
    jbDebugPrintf(0, 650, "m_FriendPairNum = %d", m_FriendPairNum);
    jbDebugPrintf(0, 670, "m_OtherPairNum = %d", m_OtherPairNum);
    jbDebugPrintf(0, 690, "m_FriendPairDebugNum = %d", m_FriendPairDebugNum);
}

CPairList* PairList_Create(PnTask* parent)
{
    CPairList* list = CPairList::Get();
    return list != nullptr ? list : CPairList::Create(parent);
}

int32_t PairList_IsEnd() { return CPairList::IsDone() ? 1 : 0; }

int32_t PairList_IsReady() { return CPairList::Get() == nullptr ? 1 : CPairList::Get()->m_iReady; }

void PairList_StartBalloon(CPairList* list)
{
    if (list != nullptr) {
        list->StartBalloon();
    }
}

void PairList_StartEnd(CPairList* list)
{
    if (list != nullptr) {
        list->StartEnd();
    }
}

void PairList_Kill()
{
    if (CPairList* list = CPairList::Get()) {
        list->Kill();
    }
}
