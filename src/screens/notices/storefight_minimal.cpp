// storefight_minimal.cpp -- the least of the store fight's menu, matching scene and result screen:
// their names, pages and states as text
#include "screens/notices/storefight.h"

#include "app/frametimer.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/param/gameparam.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"
#include "screens/ingame/leastscreen.h"
#include "screens/ingame/standins.h"

namespace {

// The lines of the menu, below those of the screens shown over it.
constexpr int32_t kMenuLine = 10;
// Frames a menu page shows before it is done, and the result screen.
constexpr float kPageFrames = 90.0f;
constexpr float kResultFrames = 180.0f;
constexpr float kDecideDelay = 30.0f;
constexpr float kConfirmFrames = 420.0f;
constexpr int32_t kPages = 17;
constexpr int32_t kPageTitle = 3;
constexpr int32_t kPageVs = 11;

const char* const kPageNames[kPages] = {
    "IDLE",         "MATCH STAGE",  "TITLE DATA",      "MATCH TITLE", "HANDICAP", "ROUND 1",
    "ROUND 2",      "ROUND 3",      "ROUND 3 DECIDED", "DECIDED",     "VS INTRO", "VS",
    "TOTAL RESULT", "CLASS CHANGE", "RIVAL LIST",      "CONTINUE",    "NEXT CPU",
};

// Minimal: the store-fight menu without its models, plates, windows, handicap and rival list: the
// current page as text; a page is done once it has shown a while. It stands under the game root
// (the parent of the sequence that makes it), so it lives through the whole store fight as the
// menu does.
class CStoreFightMenu : public PnTask {
public:
    explicit CStoreFightMenu(PnTask* parent) : PnTask(parent) {}
    ~CStoreFightMenu() override;
    void Update() override
    {
        m_fPageTime += FrameTimer_GetFrameDelta();
        if (m_iPage > 0 && m_fPageTime > kPageFrames) {
            m_aDone[m_iPage] = 1;
        }
    }
    void Draw() override
    {
        if (m_iPage == kPageVs) {
            // The VS's scores as the match managers hold them: the own player's, then the rival's.
            LeastScreen_Print(kMenuLine, "STORE FIGHT: VS %d - %d", GameMgr_GetMyScore(), GameMgr_GetRivalScore());
        } else if (m_iPage > 0) {
            LeastScreen_Print(kMenuLine, "STORE FIGHT: %s", kPageNames[m_iPage]);
        }
    }
    void SelectPage(int32_t page)
    {
        if (page < 0 || page >= kPages) {
            return;
        }
        m_iPage = page;
        m_aDone[page] = 0;
        m_fPageTime = 0.0f;
        if (page == kPageTitle) {
            ScreenFade_Start(SCREENFADE_IN, 1, 8.0f); // the match title comes in from white
        }
    }

    int32_t m_iPage = 0;
    float m_fPageTime = 0.0f;
    int32_t m_aDone[kPages] = {};
    int32_t m_iStarted = 0;
};

CStoreFightMenu* g_pMenu = nullptr;

CStoreFightMenu::~CStoreFightMenu()
{
    if (g_pMenu == this) {
        g_pMenu = nullptr;
    }
}

// The scene's waiting time: the six two-player matching times (seconds) less 6.3 s.
float WaitingFrames()
{
    float seconds = -6.3f;
    if (g_pGameParam != nullptr) {
        for (int32_t i = 0; i < 6; ++i) {
            seconds += float(g_pGameParam->PartyJoinTimeOutShop_Tbl[0][i]);
        }
    }
    return seconds * 60.0f;
}

// Minimal: the store-fight scene without its sprites, docking and beeps: the waiting time as
// text, the player's stop (a touch or the A button, or the time running out) and the match
// confirmation, which a decision or 420 frames accept.
class CStoreFightScene : public PnTask {
public:
    explicit CStoreFightScene(PnTask* parent) : PnTask(parent), m_fCountDown(WaitingFrames()) {}
    ~CStoreFightScene() override;
    void Update() override
    {
        const float dt = FrameTimer_GetFrameDelta();
        m_fTimer += dt;
        switch (m_iState) {
        case 2:
            m_fCountDown -= dt;
            if (m_iWaiting != 0 && (m_fCountDown <= 0.0f || (m_fTimer > kDecideDelay && LeastScreen_Decided()))) {
                Kettei();
                m_iWaiting = 0; // the game flow cancels the matching: a CPU rival
            }
            break;
        case 4:
            if (m_fTimer > kConfirmFrames || (m_fTimer > kDecideDelay && LeastScreen_Decided())) {
                Kettei();
                m_iAnswer = 1;
                m_iState = 5;
            }
            break;
        default: break;
        }
    }
    void Draw() override
    {
        LeastScreen_Print(0, "STORE FIGHT");
        switch (m_iState) {
        case 2:
            LeastScreen_Print(1, m_iWaiting != 0 ? "WAITING FOR A RIVAL %d" : "PLAY AGAINST THE CPU",
                              int32_t(m_fCountDown > 0.0f ? m_fCountDown / 60.0f : 0.0f));
            if (m_iWaiting != 0) {
                LeastScreen_Print(2, "TOUCH TO PLAY AGAINST THE CPU");
            }
            break;
        case 4: {
            const char* rival = Game_GetRivalName();
            LeastScreen_Print(1, "%s", rival != nullptr && rival[0] != '\0' ? rival : "対戦者");
            LeastScreen_Print(2, "との対戦でよろしいですか？");
            break;
        }
        default: LeastScreen_Print(1, "MATCHED"); break;
        }
    }
    static void Kettei() { SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/20_Kettei.adx", 2, 22, 512.0f, 0); }

    float m_fTimer = 0.0f;
    int32_t m_iState = 2;
    float m_fCountDown;
    int32_t m_iWaiting = 1;
    int32_t m_iAnswer = 0;
};

CStoreFightScene* g_pScene = nullptr;

CStoreFightScene::~CStoreFightScene()
{
    if (g_pScene == this) {
        g_pScene = nullptr;
    }
}

// Minimal: the store-fight VS result without its windows: the VS's scores for a few seconds.
class CStoreFightResult : public PnTask {
public:
    explicit CStoreFightResult(PnTask* parent) : PnTask(parent) {}
    ~CStoreFightResult() override;
    void Update() override { m_fTimer += FrameTimer_GetFrameDelta(); }
    void Draw() override
    {
        LeastScreen_Print(0, "STORE FIGHT RESULT");
        LeastScreen_Print(1, "%d - %d", GameMgr_GetMyScore(), GameMgr_GetRivalScore());
    }
    float m_fTimer = 0.0f;
};

CStoreFightResult* g_pResult = nullptr;

CStoreFightResult::~CStoreFightResult()
{
    if (g_pResult == this) {
        g_pResult = nullptr;
    }
}

} // namespace

// Minimal: the menu's pages as text (see CStoreFightMenu), one menu at a time.
void StoreFightMenu_Create(PnTask* parent)
{
    if (g_pMenu == nullptr && parent != nullptr) {
        g_pMenu = new CStoreFightMenu(parent->GetParent() != nullptr ? parent->GetParent() : parent);
    }
}
// Minimal: the menu ends with the game over.
void StoreFightMenu_Delete()
{
    if (g_pMenu != nullptr) {
        g_pMenu->Kill();
        g_pMenu = nullptr;
    }
}
// Minimal: reported only; the menu has no plates yet.
void StoreFightMenu_ClosePlate(int32_t side, int32_t) { StandIn_Report("StoreFightMenu_ClosePlate", side); }
// Minimal: reported only.
void StoreFightMenu_ClosePageParts() { StandIn_Report("StoreFightMenu_ClosePageParts"); }
// Minimal: ready once made (without a menu nothing is waited for).
int32_t StoreFightMenu_IsReady() { return 1; }
void StoreFightMenu_SelectPage(int32_t page)
{
    if (g_pMenu != nullptr) {
        g_pMenu->SelectPage(page);
    }
}
// Minimal: reported only; the scene has no stage animations yet.
void StoreFightMenu_SetStageMode(int32_t mode) { StandIn_Report("StoreFightMenu_SetStageMode", mode); }
// Minimal: done once shown a while; without the menu, done.
int32_t StoreFightMenu_IsPageDone(int32_t page)
{
    return g_pMenu == nullptr || page < 0 || page >= kPages || g_pMenu->m_aDone[page] != 0 ? 1 : 0;
}
// Minimal: no handicaps until the handicap request exists.
int32_t StoreFightMenu_GetHandicap(int32_t, int32_t) { return 0; }
// Minimal: see StoreFightMenu_GetHandicap.
int32_t StoreFightMenu_GetRivalHandicap(int32_t, int32_t) { return 0; }
// Minimal: no special rules until the menu's pairing data exist.
int32_t StoreFightMenu_HasSpecialRule(int32_t vs) { return StandIn_Answer("StoreFightMenu_HasSpecialRule", 0, vs); }
// Minimal: nothing to show.
void StoreFightMenu_ShowSpecialRule(int32_t) {}
// Minimal: reported only; the total result is its page.
void StoreFightMenu_ShowFinalResult(int32_t r0, int32_t r1, int32_t r2)
{
    StandIn_Report("StoreFightMenu_ShowFinalResult", r0, r1, r2);
}
// Minimal: nothing to log until the menu's pairing data exist.
void StoreFightMenu_LogVsStart() {}
// Minimal: nothing to show.
void StoreFightMenu_ShowRecord(int32_t, const CPlayerData*) {}
// Minimal: nothing to show.
void StoreFightMenu_Command(int32_t) {}
// Minimal: nothing to clear.
void StoreFightMenu_ClearSide(int32_t) {}
void StoreFightMenu_SetStarted(int32_t flag)
{
    if (g_pMenu != nullptr) {
        g_pMenu->m_iStarted = flag;
    }
}
int32_t StoreFightMenu_IsStarted() { return g_pMenu != nullptr ? g_pMenu->m_iStarted : 0; }
// Minimal: no store match is selected until the menu's match list exists.
int32_t StoreFightMenu_GetSelection() { return -1; }
// Minimal: nothing to show.
void StoreFightMenu_SetRecords(const CPlayerData*, const CPlayerData*) {}
// Minimal: the card's store-fight record comes with the menu's pairing data.
void StoreFightMenu_ApplyResult() {}
// Minimal: the pedestal stands.
int32_t StoreFightMenu_GetPedestalState() { return 1; }
// Minimal: nothing to time out.
void StoreFightMenu_TimeOut() {}

// Minimal: the matching scene as text (see CStoreFightScene), one at a time.
void StoreFightScene_Create(PnTask* parent)
{
    if (g_pScene == nullptr) {
        g_pScene = new CStoreFightScene(parent);
    }
}
// Minimal: ready once made (without a scene nothing is waited for).
int32_t StoreFightScene_IsReady() { return 1; }
void StoreFightScene_ShowConfirm()
{
    if (g_pScene != nullptr) {
        g_pScene->m_iWaiting = 0;
        g_pScene->m_iState = 4;
        g_pScene->m_fTimer = 0.0f;
    }
}
void StoreFightScene_ShowWait()
{
    if (g_pScene != nullptr) {
        g_pScene->m_fCountDown = 0.0f;
        g_pScene->m_iState = 2;
        g_pScene->m_fTimer = 0.0f;
    }
}
// Without a scene: waiting, the player's answer 1, the matching time running (a flow test's
// script answers in the player's place).
int32_t StoreFightScene_IsWaiting() { return g_pScene != nullptr ? g_pScene->m_iWaiting : 1; }
int32_t StoreFightScene_GetAnswer()
{
    return StandIn_Answer("StoreFightScene_GetAnswer", g_pScene != nullptr ? g_pScene->m_iAnswer : 1);
}
int32_t StoreFightScene_HasMatchingTime() { return g_pScene == nullptr || g_pScene->m_fCountDown > 0.0f ? 1 : 0; }
// The waiting time left, in seconds.
int32_t StoreFightScene_GetMatchingTime()
{
    const int32_t left =
        g_pScene != nullptr && g_pScene->m_fCountDown > 0.0f ? int32_t(g_pScene->m_fCountDown / 60.0f) : 0;
    return StandIn_Answer("StoreFightScene_GetMatchingTime", left);
}
// Minimal: the docking presentation comes with the scene's sprites.
void StoreFightScene_SetAccepted(int32_t) {}
void StoreFightScene_Restart()
{
    if (g_pScene != nullptr) {
        g_pScene->m_fCountDown -= 60.0f;
        g_pScene->m_fTimer = 0.0f;
        g_pScene->m_iState = 2;
        g_pScene->m_iWaiting = 1;
        g_pScene->m_iAnswer = 0;
    }
}
void StoreFightScene_Delete()
{
    if (g_pScene != nullptr) {
        g_pScene->Kill();
        g_pScene = nullptr;
    }
}
// Minimal: the VS result as text (see CStoreFightResult).
void StoreFightResult_Create(PnTask* parent)
{
    if (g_pResult == nullptr) {
        g_pResult = new CStoreFightResult(parent);
    }
}
int32_t StoreFightResult_IsGone()
{
    if (g_pResult != nullptr && g_pResult->m_fTimer > kResultFrames) {
        g_pResult->Kill();
        g_pResult = nullptr;
    }
    return g_pResult == nullptr ? 1 : 0;
}

// Minimal: reported only; the marks come with the store-fight menu.
void StoreFightMenu_PlayHandicapMarks() { StandIn_Report("StoreFightMenu_PlayHandicapMarks"); }
// Minimal: reported only.
void StoreFightMenu_HideHandicapMarks() { StandIn_Report("StoreFightMenu_HideHandicapMarks"); }
