// saveplay.cpp -- the end-of-game save of the result screens and their closing countdown
#include "screens/gameover/internal/saveplay.h"

#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "devices/iccardmgr.h"
#include "displays/ingame/guide.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "netcmd/servercommit.h"
#include "player/playerdata.h"
#include "screens/gameover/gameresult.h"
#include "screens/gameover/internal/resultkit.h"
#include "system/netmgr.h"

namespace gameover {

namespace {
// Runs the end-of-game save, a server commit followed by the IC card write, and the closing
// countdown. PlayerDataSave chains both stages in one step machine, while the free functions offer
// them as separate start and poll calls that report failures in dialogs. A failed commit does not
// stop PlayerDataSave from writing the card. The countdown keeps no state here: its caller owns
// the remaining frames and the next second to tick, and must open it before stepping it.
constexpr float kCountdownFrames = 600.0f;
// The same span in seconds. StepCountdown divides by 60, and 600 / 60 = 10, so the two constants
// have to change together.
constexpr int32_t kCountdownSeconds = 10;
} // namespace

PlayerDataSave::PlayerDataSave() : m_pCommit(new CServerCommit()) {}
PlayerDataSave::~PlayerDataSave() { delete m_pCommit; }

// Only rearms the machine; the commit itself begins in the next Update.
void PlayerDataSave::Start()
{
    m_iStep = STEP_START;
    m_iError = 0;
    m_iResult = PLAYERSAVE_RUNNING;
}

// Takes one step a call and, once ended, repeats the final result without further work.
int32_t PlayerDataSave::Update()
{
    if (m_iResult != PLAYERSAVE_RUNNING) {
        return m_iResult;
    }
    CPlayerData* p = Game_GetMyPlayerData();
    // An error of 0 keeps the one noted earlier: after a failed commit (2) a good card write calls
    // end(0), and the save still counts as failed.
    const auto end = [this](int32_t error) {
        m_iError = error != 0 ? error : m_iError;
        m_iResult = m_iError != 0 ? PLAYERSAVE_FAILED : PLAYERSAVE_SAVED;
        Game_SetResultBusy(0);
        return m_iResult;
    };
    switch (m_iStep) {
    case STEP_START:
        if (p == nullptr) {
            return end(1);
        }
        Game_SetResultBusy(1);
        NetMgr_SetMode(2);
        m_pCommit->Start(p, Game_GetGameType(), 0, nullptr);
        m_iStep = STEP_COMMIT;
        break;
    case STEP_COMMIT:
        if (m_pCommit->GetState() != 100) {
            m_pCommit->Update();
            const int32_t r = m_pCommit->GetResult();
            if (r == 0) {
                break;
            }
            // The error is noted and the card stage follows all the same. Two-player shop games do
            // not note it in the card data.
            if (r < 0) {
                m_iError = 2;
                if (p != nullptr && Game_GetGameType() != GAMETYPE_SHOP2P) {
                    p->m_ICCardData.m_NetError.AddError(2);
                }
            }
        }
        IcCardMgr_ResetSave();
        m_iStep = STEP_CARD;
        break;
    default: { // STEP_CARD
        const int32_t r = IcCardMgr_ProcessSave();
        if (r == 0) {
            return end(0);
        }
        // 4 means that commit and card both failed, 3 the card alone. Results other than 0, 1 and
        // 3 keep the step waiting.
        if (r == 1 || r == 3) {
            return end(m_iError == 2 ? 4 : 3);
        }
        break;
    }
    }
    return m_iResult;
}

void StartCommit(CServerCommit* commit)
{
    GuideMgr_FadeIn(8);
    NetMgr_SetMode(2);
    if (CPlayerData* p = Game_GetMyPlayerData()) {
        commit->Start(p, Game_GetGameType(), 0, nullptr);
    }
}

// Returns 1 once there is nothing more to wait for, after a failure too; the failure shows in the
// dialog and the noted error, not in the return value.
int32_t PollCommit(CServerCommit* commit, CSysDialog** dialog)
{
    if (commit->GetState() == 100) {
        return 1; // never started, or finished at its start: nothing to wait for
    }
    commit->Update();
    const int32_t result = commit->GetResult();
    if (result == 0) {
        return 0;
    }
    if (result < 0) {
        CPlayerData* p = Game_GetMyPlayerData();
        OpenDialog(dialog, 2, p != nullptr && p->m_iHasMobileProperty != 0 ? 61 : 16);
        if (p != nullptr && Game_GetGameType() != GAMETYPE_SHOP2P) {
            p->m_ICCardData.m_NetError.AddError(2);
        }
    }
    return 1;
}

void StartCardSave()
{
    GuideMgr_FadeIn(9);
    if (Game_GetMyPlayerData() != nullptr) {
        IcCardMgr_ResetSave();
    }
}

int32_t PollCardSave(CSysDialog** dialog, bool marked)
{
    const int32_t r = IcCardMgr_ProcessSave();
    if (r == 0) {
        PlaySe("se/save_end.adx", 482);
        return 1;
    }
    if (r != 1 && r != 3) {
        return 0;
    }
    FailCardSave(dialog, marked);
    return 1;
}

// When marked, the failure is also recorded in the game, and a pending map stamp reward holds back
// the sound and the box. The backup is attempted in either case.
void FailCardSave(CSysDialog** dialog, bool marked)
{
    if (marked) {
        Game_SetCardSaveFailed(1);
    }
    if (!marked || GameResult_IsMapStampRewardPending() == 0) {
        PlaySe("se/save_not_end.adx", 483);
        OpenDialog(dialog, 2, 68);
    }
    BackUpUnsavedCard();
}

void BackUpUnsavedCard()
{
    uint32_t id = 0;
    IcCardMgr_GetCardId(&id);
    CPlayerData* p = Game_GetMyPlayerData();
    // 0xFFFFFFFF: no card in the reader, so no id to keep the backup under.
    if (id != 0 && id != 0xFFFFFFFFu && (IcCardMgr_GetSaveStep() == 2 || p != nullptr)) {
        CICCardData image;
        if (IcCardMgr_GetSaveStep() == 2) {
            // At save step 2 the image is taken from the card manager's buffer as raw bytes, so it
            // must pass IsValid before it is kept; otherwise the player's own card data is copied.
            std::memcpy(static_cast<void*>(&image), IcCardMgr_GetWriteBuffer(), sizeof image);
            // What the card manager holds is kept only as a card the player data would take.
            if (image.IsValid() == 0) {
                DebugLog("SaveCardBackup: the write buffer of card %u is no card image: not kept", unsigned(id));
                return;
            }
        } else {
            image = p->m_ICCardData;
        }
        CConfigMgr::SaveCardBackup(&image, id, 0);
    }
}

void OpenCountdown(float* remain, int32_t* second)
{
    *remain = kCountdownFrames;
    *second = kCountdownSeconds;
    const GeneralBarParam message{109};
    GeneralBar_SendCommand(1, GENERALBAR_OPEN, &message);
    const GeneralBarParam seconds{kCountdownSeconds};
    GeneralBar_SendCommand(2, GENERALBAR_OPEN, &seconds);
}

int32_t StepCountdown(float* remain, int32_t* second)
{
    *remain -= FrameTimer_GetFrameDelta();
    // The fraction is cut off: 599 frames left show as 9 seconds.
    const GeneralBarParam seconds{int32_t(*remain / 60.0f)};
    GeneralBar_SendCommand(2, GENERALBAR_CHANGE, &seconds);
    // Ticks as the remaining time reaches a whole second: at once for 10 (600 >= 599), next at 540
    // frames. The second sound plays from 3 down to 0, after which *second is -1 and the ticks
    // stop.
    if (*second >= 0 && 60 * *second >= int32_t(*remain)) {
        if (*second > 3) {
            PlaySe("se/count_down1.adx", 388);
        } else {
            PlaySe("se/count_down2.adx", 389);
        }
        *second -= 1;
    }
    return *remain < 0.0f ? 1 : 0;
}

} // namespace gameover
