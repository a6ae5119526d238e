// doublespages.h -- the doubles pages of the game result: the pair information page, the
// first-information pages the doubles result inserts (the pair page, the affinity page) and the
// pair list panel with its partner-bonus balloon
//
//   PairInfo_Create(result);     each frame: if (PairInfo_IsEnd()) PairInfo_Kill();
//   DoublesFirstInfo_Create(doublesResult, 0 pair / 1 affinity);   DoublesFirstInfo_IsEnd / _Kill
//   CPairList* list = PairList_Create(result);   if (list->m_iReady && list->m_iBalloon) PairList_StartBalloon(list);
//   PairList_StartEnd(list);  ... PairList_IsEnd() ... PairList_Kill();
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

// The pages' states (the base's phase, their own entry timer): the sprite loaded, its slide-in and its stand, then each
// page's own.
enum DoublesPageState : int32_t {
    DOUBLESPAGE_LOAD = 0,
    DOUBLESPAGE_SLIDE_IN = 1,
    DOUBLESPAGE_STAND = 2,
    PAIRINFO_SLIDE_OUT = 3,
    PAIRINFO_END = 4,
    FIRSTINFO_STATE_DECIDED = 3,
    FIRSTINFO_STATE_OUT = 4,
    FIRSTINFO_STATE_END = 5,
};

// The pair list's state timer: -1000 marks a state just entered, whose entry runs on the next
// update and sets the timer to 0.
struct CDoublesPage {
    static constexpr float kEntered = -1000.0f;
};

// A one-sprite page, the one of its kind (T): its bank is freed at its kill. Its states' frames are
// its rows'; what a state does first runs in the frame after the one it was entered in.
template <class T>
class CDoublesSpritePage : public CScreenTask<T> {
public:
    CDoublesSpritePage(PnTask* parent, const char* bank);
    void Draw() override;

    CSprite m_Sprite;
    int32_t m_iSpriteReady = 0;

protected:
    // The first step in the current state (once: the frame after the one it was entered in).
    bool Entry();
    // The current state's first step has run (its entry, or the load's set-up).
    bool Entered() const { return m_iEntered == this->m_Phase.Phase(); }
    // A skip or a button: the current state's frames are over at once.
    void CutShort() { this->m_Phase.Add(kCutShort); }
    // State 0: the sprite set up once the bank is in (its clock starts anew there).
    bool Load(const char* chart, const char* anim, const char* texture);
    void ClipToEnd(int32_t clip);
    void Advance();
    // The last state: the skip bar closed (animated) at its entry, done on the next frame.
    void End();
    const char* m_pBank;

private:
    static constexpr float kCutShort = 1000.0f;
    int32_t m_iEntered = -1; // the state whose first step has run
};

class CPairInfo : public CDoublesSpritePage<CPairInfo> {
public:
    explicit CPairInfo(PnTask* parent);
    void Update() override;
    int32_t m_iSkipShown = 0;

private:
    // the states' steps, in the order of their table
    void Loading();
    void SlideIn();
    void EndSlideIn();
    void Stand();
    void SlideOut();
    void EndSlideOut();
    void OpenSkipBar();
    static const ScreenPhase<CPairInfo> kStandSteps[2];
    static const ScreenPhase<CPairInfo> kStates[5];
};
CPairInfo* PairInfo_Create(PnTask* parent);
int32_t PairInfo_IsEnd();
void PairInfo_Kill();

enum DoublesFirstInfoKind { FIRSTINFO_PAIR = 0, FIRSTINFO_AFFINITY = 1 };
class CDoublesFirstInfo : public CDoublesSpritePage<CDoublesFirstInfo> {
public:
    CDoublesFirstInfo(PnTask* parent, int32_t kind);
    ~CDoublesFirstInfo() override;
    void Update() override;
    int32_t m_iKind = 0;
    CTouchArea m_Touch;

private:
    void PlayClip(int32_t clip, int32_t loop);
    // the states' steps, in the order of their table
    void Loading();
    void SlideIn();
    void EndSlideIn();
    void Stand();
    void ClipOut(int32_t clip);
    void Decided();
    void Out();
    static const ScreenPhase<CDoublesFirstInfo> kStates[6];
};
CDoublesFirstInfo* DoublesFirstInfo_Create(PnTask* parent, int32_t kind);
int32_t DoublesFirstInfo_IsEnd();
void DoublesFirstInfo_Kill();
extern template class CDoublesSpritePage<CPairInfo>;
extern template class CDoublesSpritePage<CDoublesFirstInfo>;

// The pair list's states: the bank loaded, the figures shown, the balloon, the end asked for, the
// slide out, the wait for the creator, done.
enum PairListState : int32_t {
    PAIRLIST_LOAD = 0,
    PAIRLIST_SHOW = 1,
    PAIRLIST_BALLOON = 2,
    PAIRLIST_END = 3,
    PAIRLIST_SLIDE_OUT = 4,
    PAIRLIST_WAIT = 5,
    PAIRLIST_DONE = 6,
};

// The one pair list up (the game result makes its own, and kills it); its bank is held by the base.
class CPairList : public CScreenTask<CPairList> {
public:
    explicit CPairList(PnTask* parent);
    ~CPairList() override;
    void Update() override;
    void Draw() override;
    void StartBalloon();
    void StartEnd();

    int32_t m_iReady = 0;
    int32_t m_iBalloonStarted = 0;
    CSpriteGroup m_Group;
    int32_t m_iGroupCreated = 0;
    int32_t m_iBalloon = 0; // the balloon is due
    int32_t m_iCountA = 0, m_iCountB = 0;
    int32_t m_iRatio = 0;
    int32_t m_iAverage = 0;
    int32_t m_FriendPairNum = 0;
    int32_t m_OtherPairNum = 0;
    int32_t m_iRemaining = -1;
    int32_t m_iBalloonDistance = 1;
    int32_t m_FriendPairDebugNum = 0;
    int32_t m_iEndStarted = 0;
    int32_t m_iSameShop = 0;
    float m_fSlideFrames = 0.0f; // the slide-out's clip, as its first step played it

private:
    void Statistics();
    void WriteNumbers(CSprite* s);
    CSprite* Panel();
    void Load();
    void Show();
    void Balloon();
    void SlideOut();
    float SlideOutFrames() const;
    void EndSlideOut();
    void Ended() { GoOn(); } // the end goes on to the slide-out in its first step
    void Done();

    static const ScreenPhase<CPairList> kStates[7];
};
CPairList* PairList_Create(PnTask* parent);
int32_t PairList_IsEnd();
int32_t PairList_IsReady();
void PairList_StartBalloon(CPairList* list);
void PairList_StartEnd(CPairList* list);
void PairList_Kill();
// The game result's names.
inline void PairList_ShowBalloon(CPairList* list) { PairList_StartBalloon(list); }
inline void PairList_Proceed(CPairList* list) { PairList_StartEnd(list); }
inline void CPairInfo_Create(PnTask* parent) { PairInfo_Create(parent); }
inline void PairInfo_Delete() { PairInfo_Kill(); }
