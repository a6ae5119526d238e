// continuesave.cpp -- a continue's card write and server-data reload, the guest after a card that
// cannot be written, and the continued play's start in the game and the bookkeeping
#include "screens/gameover/internal/continuesave.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/config/bookkeeping.h"
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/services/credit.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/costume.h"
#include "displays/widgets/itemmgr.h"
#include "game/cgame.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/sprites/toucharea.h"
#include "resource/soundmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/gameover/gameover.h"
#include "screens/gameover/internal/resultkit.h"

namespace gameover {

namespace {

constexpr int32_t kCardImageSize = 980;
constexpr int32_t kGuestMomentum = 101;
constexpr int32_t kContinueBgm = 40;

// Passes the live player record to the card manager, so every change meant for the card has to be
// made in m_ICCardData before this runs.
void WriteImage(CPlayerData* own)
{
    IcCardMgr_WriteData(reinterpret_cast<const uint8_t*>(&own->m_ICCardData), kCardImageSize, 0, 0);
}

} // namespace

// Starts a continue's save: raises the play count, requests the card write and begins the server
// load, leaving ContinueSave_Step to follow both. Without a game or an own player it returns false
// with nothing changed, and no dialog is opened.
bool ContinueSave_Start(ContinueSave* save, CSysDialog** box)
{
    CPlayerData* own = Game_GetMyPlayerData();
    if (g_pGame == nullptr || own == nullptr) {
        return false;
    }
    // Raised once here and before the image goes out, so the retries in ContinueSave_Step rewrite
    // the same count instead of raising it again.
    own->m_ICCardData.m_PlayerStatus.IncRest();
    if (save->form == SAVE_GAMEOVER) {
        DebugLog("---- V2_GameOver GetServData ----");
        save->serverData.Start(own);
    }
    Game_AddPenalty();
    WriteImage(own);
    save->retries = kSaveRetries;
    OpenDialog(box, 1, 25);
    // The game over started its load ahead of the penalty and the write; the other forms start
    // theirs after both. The two conditions exclude each other, so the load starts once.
    if (save->form != SAVE_GAMEOVER) {
        DebugLog("---- ContDsp GetServData ----");
        save->serverData.Start(own);
    }
    return true;
}

// Called repeatedly until it returns something other than SAVE_RUNNING. The server load comes
// first and the card's state is judged after it; a written card ends in SAVE_WRITTEN, a card out
// of retries in SAVE_FAILED.
int32_t ContinueSave_Step(ContinueSave* save, CSysDialog** box)
{
    const int32_t lock = IcCardMgr_GetLockState();
    if (save->serverData.GetResult() == 0) {
        save->serverData.Update();
    }
    // A card write that has already finished or failed still waits here until the server load has
    // a result, be it success or error.
    if (save->serverData.GetResult() == 0) {
        return SAVE_RUNNING;
    }
    CPlayerData* own = Game_GetMyPlayerData();
    switch (lock) {
    case 0:
        // Reached once per save, after the write has gone through, so neither a retry nor a failed
        // card counts a game.
        if (own != nullptr) {
            own->m_ICCardData.m_PlayerStatus.CountRegularGame();
        }
        // A server error replaces the progress dialog with a message but the save still counts as
        // written. Without an error SAVE_STAMP leaves the dialog open, so its caller has to deal
        // with it.
        if (Game_GetServerLoadError() != 0) {
            OpenDialog(box, 2, 15);
        } else if (save->form != SAVE_STAMP) {
            CloseDialog(box);
        }
        CConfigMgr::IncCardCounter(0);
        return SAVE_WRITTEN;
    case 1:
    case 3:
        // Each failure uses up one retry and writes again: with 2 retries left, the card gets two
        // more writes before the failure is final. A missing player skips the retries.
        if (save->retries > 0 && own != nullptr) {
            --save->retries;
            WriteImage(own);
            return SAVE_RUNNING;
        }
        if (save->form == SAVE_GAMEOVER) {
            ContinueSave_BackUp(box);
        }
        // The stamp-card continue counts only what the card module reported (a missing card
        // manager is no failed write); the game over counts both.
        if (lock == 1 || save->form == SAVE_GAMEOVER) {
            CConfigMgr::IncCardCounter(1);
        }
        return SAVE_FAILED;
    default: return SAVE_RUNNING; // 2: the card is busy
    }
}

// Keeps the card's data in the configuration when the card could not be written. With no usable id
// from either source nothing is stored, but the message still appears.
void ContinueSave_BackUp(CSysDialog** box)
{
    // A card the manager has given up on has no id there any more (all ones): the card's id as the
    // play read it stands for it.
    CPlayerData* own = Game_GetMyPlayerData();
    uint32_t id = 0;
    if (IcCardMgr_GetCardId(&id) == 0 || id == 0xFFFFFFFFu) {
        id = own != nullptr ? own->m_iAccessCode : 0;
    }
    if (id != 0 && own != nullptr) {
        CConfigMgr::SaveCardBackup(&own->m_ICCardData, id, 0);
    }
    OpenDialog(box, 2, 67);
}

// Turns the card player into a guest for the continued play: drops the card user state, asks for
// the card's unlock and replaces the player's record with a default character.
void ContinueSave_MakeGuest(ContinueSave* save, CSysDialog** box)
{
    CPlayerData* own = Game_GetMyPlayerData();
    if (own == nullptr) {
        return;
    }
    Game_SetICCardUser(0);
    const int32_t unlocked = IcCardMgr_RequestUnlock();
    if (save->form != SAVE_GAMEOVER) {
        DebugLog("CARD UNLOCK1 RESULT [%s]", unlocked != 0 ? "OK" : "NG");
    }
    // Read from the outgoing record before it is replaced below. Sex 1 gives 1 and so momentum
    // value 1001; any other value gives 0 and 1000.
    const int32_t second = own->m_ICCardData.m_ICChrData.GetData()->Sex == 1 ? 1 : 0;
    auto guest = std::make_unique<CPlayerData>();
    guest->Clear();
    CICCardChrData look;
    std::memset(&look, 0, sizeof look);
    ChrCosMgr_GetDefaultChrData(second, &look);
    CChrTrunkMgr_SetMomentumID(kGuestMomentum, second != 0 ? 1001 : 1000, 0);
    guest->PrepareGuest(look.Sex == 1 ? 1 : 0);
    if (save->form != SAVE_GAMEOVER) {
        ChrMgr_SetCustomData(0, &look);
        ChrMgr_SetCharacter(0);
    }
    guest->SetChrData(look);
    Game_SetMyPlayerData(guest.get());
    Bookkeeping_CountGuestContinue();
    OpenDialog(box, 2, 38);
}

// Starts the next play for card players and guests alike. It reads the game's current player and
// card user state, so ContinueSave_MakeGuest has to come first when the card was lost.
void ContinueSave_StartPlay(int32_t form, int32_t freeContinue)
{
    Game_ContinueStart(freeContinue);
    // The finished play is closed and the bookkeeping checked for writing before ContinuePlay
    // opens the next segment.
    CConfigMgr::EndPlay(0);
    Bookkeeping_CheckWrite();
    // The next segment of the same credit: counted as a continue, not as a first play.
    CConfigMgr::ContinuePlay(0);
    if (form == SAVE_GAMEOVER && freeContinue != 0) {
        if (Game_GetGameType() == GAMETYPE_DOUBLES) {
            CConfigMgr::CountDoublesGameOverA(0);
        } else if (Game_GetGameType() == GAMETYPE_SHOP4P) {
            CConfigMgr::CountDoublesGameOverB(0);
        }
    }
    if (Credit_IsFreePlay() != 0) {
        CConfigMgr::CountPlayByHour();
    }
    CPlayerData* own = Game_GetMyPlayerData();
    if (Game_IsICCardUser() != 0 && own != nullptr) {
        CConfigMgr::SetCardPlayer(0, own->m_ICCardData.m_PlayerStatus.Birth_Year);
        CConfigMgr::SetCardFlag(1);
    } else {
        CConfigMgr::SetCardFlag(0);
    }
    CConfigMgr::CountGameByAge();
    if (form != SAVE_GAMEOVER) {
        if (Game_GetGameType() != GAMETYPE_EVENT) {
            for (int32_t seat = 0; seat < 4; ++seat) {
                const CPlayerData* s = Game_GetSeatPlayerData(seat);
                if (s != nullptr && s->m_iPlayerType == PLAYERTYPE_CPU && s->m_iFakeCpu == 1) {
                    Bookkeeping_CountFakeCpuPlay(); // once for the match
                    break;
                }
            }
        }
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(kContinueBgm);
    }
    Continue_SetContinued();
    ItemMgr_CheckDeadLine();
}

// Counts down by one each time the timer's clip ends and returns true at zero. From 11, the first
// end gives 10 with the first sound; 3 down to 0 use the second, so zero is heard too. The timer
// is not restarted at zero, so the caller should stop stepping then.
bool ContinueOffer_CountdownStep(CSprite* timer, int32_t* countdown)
{
    if (timer->IsEnd() == 0) {
        return false;
    }
    --*countdown;
    if (*countdown >= 4 && *countdown <= 10) {
        PlaySe("se/count_down1.adx", 388);
    } else if (*countdown <= 3) {
        PlaySe("se/count_down2.adx", 389);
    }
    if (*countdown <= 0) {
        return true;
    }
    ContinueOffer_RestartCountdown(timer, countdown, *countdown);
    return false;
}

void ContinueOffer_RestartCountdown(CSprite* timer, int32_t* countdown, int32_t start)
{
    *countdown = start;
    Digits(timer, *countdown, 2, 2); // the digits are switch clips: then the timer's own clip
    timer->SetClip(4);
    timer->SetFrame(0.0f);
}

// Clamped at zero: a price of 1 with no credits gives 1, while 3 credits against it give 0 rather
// than -2.
int32_t ContinueOffer_CreditsMissing()
{
    constexpr int32_t kContinueKind = 1;
    return std::max(Credit_GetPlayCost(kContinueKind) - Credit_GetCredits(0), 0);
}

// Returns 0 while undecided, 1 for an accepted YES and 2 for NO. The take callback runs only on a
// YES hit, and its result decides whether the YES counts.
int32_t ContinueOffer_Decide(CTouchArea* touch, const std::function<bool()>& take)
{
    if (TouchArea_HitTest(touch) == 0) {
        return 0;
    }
    if (TouchArea_IsHit(touch, "YES") != 0) {
        if (take()) {
            return 1;
        }
        // A refused YES drops the touch and reports no decision, so the offer stays open for
        // another try.
        TouchPanel_Release(1);
        return 0;
    }
    return TouchArea_IsHit(touch, "NO") != 0 ? 2 : 0;
}

} // namespace gameover
