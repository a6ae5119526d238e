// charaflow_minimal.cpp -- the least of character select, the seats' avatars and effects, the character trunk
#include "screens/chara/charaflow.h"

#include "app/frametimer.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/player/playerdata.h"
#include "resource/soundmgr.h"
#include "screens/chara/chrscene.h"
#include "screens/ingame/leastscreen.h"
#include "screens/ingame/standins.h"

namespace {

constexpr float kChrSelectFrames = 1800.0f; // 30 s
constexpr float kChrSelectDelay = 30.0f;
constexpr float kChrSelectEnd = 60.0f;

// Minimal: the character select without its buttons, trunk, avatars, dialogs and sounds but the
// decision's: the decision (or the time limit) takes the default character of the mode (the boy
// without a card, the card's own character with one) and requests the mode's next sequence.
class CChrSelect : public PnTask {
public:
    CChrSelect(PnTask* parent, int32_t mode) : PnTask(parent), m_iMode(mode < 0 || mode > 5 ? 0 : mode)
    {
        Game_AddRefAssetGroup(0);
    }
    ~CChrSelect() override { Game_ReleaseAssetGroup(0); }
    void Update() override
    {
        const float dt = FrameTimer_GetFrameDelta();
        m_fTime += dt;
        m_fLeft -= dt;
        if (m_iStep == 0 && ((m_fTime > kChrSelectDelay && LeastScreen_Decided()) || m_fLeft < 0.0f)) {
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/20_Kettei.adx", 2, 22, 512.0f, 0);
            TakeCharacter();
            m_iStep = 1;
            m_fTime = 0.0f;
        } else if (m_iStep == 1 && m_fTime > kChrSelectEnd) {
            NextSequence();
            m_iStep = 2;
        }
    }
    void Draw() override
    {
        LeastScreen_Print(0, "CHARACTER SELECT");
        LeastScreen_Print(1, m_iStep == 0 ? "TOUCH TO DECIDE %d" : "DECIDED",
                          int32_t(m_fLeft > 0.0f ? m_fLeft / 60.0f : 0.0f));
    }

private:
    // Without a card the boy's default record goes into the own player's card image.
    void TakeCharacter() const
    {
        CPlayerData* me = Game_GetMyPlayerData();
        if (m_iMode == 0 && me != nullptr) {
            CICCardChrData record;
            ChrCosMgr_GetDefaultChrData(0, &record);
            me->SetChrData(record);
        }
    }
    void NextSequence() const
    {
        switch (m_iMode) {
        case 0:
        case 1:
            if (Game_IsICCardUser() != 0) {
                if (CPlayerData* me = Game_GetMyPlayerData()) {
                    me->m_ICCardData.m_PlayerStatus.IncRest();
                }
                Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, GAMESEQ_INFORMATION);
            } else {
                Game_SetNextSequence(GAMESEQ_INFORMATION);
            }
            break;
        case 2: Game_SetNextSequenceAfterSave(GAMESEQ_COMMITSERV, GAMESEQ_GAMEOVER2); break;
        case 3: Game_SetNextSequenceAfterSave(GAMESEQ_COMMITSERV, GAMESEQ_PASSEND); break;
        case 4: Game_SetNextSequence(GAMESEQ_VER1CONV_INFO); break;
        default: Game_SetNextSequence(GAMESEQ_VER2CONV_INFO); break;
        }
    }

    int32_t m_iMode;
    int32_t m_iStep = 0;
    float m_fTime = 0.0f;
    float m_fLeft = kChrSelectFrames;
};

} // namespace

// Minimal: the character select takes the mode's default character (see CChrSelect).
void ChrSelect_Create(PnTask* parent, int32_t mode) { new CChrSelect(parent, mode); }
// Minimal: nothing of its own yet.
void ChrTrunkMgr_Create(PnTask*, int32_t a) { StandIn_Report("ChrTrunkMgr_Create", a); }
// Minimal: nothing of its own yet.
void ChrTrunkMgr_Delete() { StandIn_Report("ChrTrunkMgr_Delete"); }
// Minimal: nothing of its own yet.
void ChrTrunk_Pause() {}
// Minimal: nothing of its own yet.
void ChrTrunk_Resume() {}
