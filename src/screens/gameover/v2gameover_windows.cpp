// v2gameover_windows.cpp -- what the game over's steps call: the branches of the end of play and of
// the service windows, the card offer's card window, the continue screens, the store continue, the
// password issue, the bonus window and the logo, and the ends
#include "screens/gameover/v2gameover.h"

#include <cstring>

#include "app/config/bookkeeping.h"
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/dialog/sysdialog.h"
#include "app/misc/text.h"
#include "app/modecontrol.h"
#include "app/services/closetime.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/seats.h"
#include "displays/widgets/modetv.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/render.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/attract/advertise.h"
#include "screens/card/makeiccard.h"
#include "screens/entry/entryservices.h"
#include "screens/entry/modeselect.h"
#include "screens/gameover/gameover.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/internal/v2gameover_parts.h"
#include "screens/notices/storefight.h"

using namespace gameover;
using namespace v2gameover;

namespace {

// What MakeICCard_ClassifyCard finds in the reader.
constexpr int32_t kCardNew = 1, kCardReading = 2, kCardRefused = 3, kCardUnreadable = 4;
// Two of the close-time states count as closed, the end of play and the forced end; other statuses
// read as still open.
bool IsCloseTime()
{
    const int32_t s = CloseTime_GetStatus();
    return s == CLOSETIME_PLAYEND || s == CLOSETIME_FORCEEND;
}
// Uses the null-tolerant getter, so a missing player record simply reads as not special. A
// non-zero SpPlayerId in the card's status is what marks the player.
bool IsSpecialPlayer()
{
    const CPlayerData* p = Game_GetMyPlayerDataSafe();
    return p != nullptr && p->m_ICCardData.m_PlayerStatus.SpPlayerId != 0;
}
bool IsNoContinueSequence() { return Game_GetSequence() == GAMESEQ_NOCONTGAMEOVER; }
bool IsAutoPlay() { return TouchPanel_GetMode() == 4; }

} // namespace

// ---- the branches

int32_t CV2GameOver::Branch()
{
    // The tests below run from first to last and the first match names the next phase, so their
    // order is their priority. Without a player record no later test is reached and the card offer
    // follows.
    if (Game_GetMyPlayerData() == nullptr) {
        return GAMEOVER_CARD_OFFER_TIMER;
    }
    // With m_bCom set, the game type is not looked at: close time, a limit card and a barred
    // continue lead to the logo in that order, and what remains goes to the store continue.
    if (m_bCom) {
        if (IsCloseTime()) {
            Bar(4, GENERALBAR_OPEN);
            return GAMEOVER_LOGO_WAIT;
        }
        if (IsLimitCard()) {
            Box(1, 15);
            return GAMEOVER_LOGO_WAIT;
        }
        if (IsNoContinueSequence() || IsSpecialPlayer()) {
            StoreFightMenu_ClosePageParts();
            return GAMEOVER_LOGO_WAIT;
        }
        // The return value is dropped on purpose of flow: with or without a box, the next phase
        // here is the store timer.
        RebootNotice();
        return GAMEOVER_STORE_TIMER;
    }
    switch (m_iGameType) {
    case GAMETYPE_SHOP2P:
        // A running store event is tested ahead of close time, so it goes to the logo without
        // opening the close-time bar.
        if (LocalEventCtrl_GetStoreEventNo() > 0) {
            StoreFightMenu_ClosePageParts();
            return GAMEOVER_LOGO_WAIT;
        }
        if (IsCloseTime()) {
            Bar(4, GENERALBAR_OPEN);
            StoreFightMenu_ClosePageParts();
            return GAMEOVER_LOGO_WAIT;
        }
        if (IsLimitCard()) {
            Box(1, 15);
            StoreFightMenu_ClosePageParts();
            return GAMEOVER_LOGO_WAIT;
        }
        if (IsNoContinueSequence() || IsSpecialPlayer()) {
            StoreFightMenu_ClosePageParts();
            return GAMEOVER_LOGO_WAIT;
        }
        // Tested before auto play, so an open notice sends even an auto-playing card user to the
        // store timer instead of straight to the continue's end.
        if (RebootNotice()) {
            return GAMEOVER_STORE_TIMER;
        }
        if (IsAutoPlay() && IsCardUser()) {
            StoreFightMenu_ClosePageParts();
            return GAMEOVER_CONTINUE_END;
        }
        return GAMEOVER_STORE_TIMER;
    case GAMETYPE_SHOP4P:
    case GAMETYPE_DOUBLES:
        // These two types test neither the limit card nor the special player. For example, a
        // special player outside close time in an ordinary sequence still reaches the doubles
        // continue.
        if (IsCloseTime()) {
            Bar(4, GENERALBAR_OPEN);
            return GAMEOVER_LOGO_WAIT;
        }
        if (IsNoContinueSequence()) {
            return GAMEOVER_LOGO_WAIT;
        }
        return IsAutoPlay() && IsCardUser() ? GAMEOVER_CONTINUE_END : GAMEOVER_DOUBLES_CREATE;
    default:
        // Runs before the tests of this case, so it takes effect whichever phase is returned
        // below.
        ChrTrunkMgr_Start(-1);
        if (IsNoContinueSequence()) {
            // With no continue to come, the characters and parts of seats 0 to 3 are taken down
            // before the logo.
            for (int32_t seat = 0; seat < 4; ++seat) {
                ChrMgr_ClearCharacter(seat);
                ChrMgr_SetPartsVisible(seat, 0);
            }
            return GAMEOVER_LOGO_WAIT;
        }
        if (IsSpecialPlayer()) {
            return GAMEOVER_LOGO_WAIT;
        }
        // Card users get a continue screen. Event games go straight to loading it, other types set
        // the momentum and pass through the delay phase first; players without a card are offered
        // one.
        if (IsCardUser()) {
            if (m_iGameType == GAMETYPE_EVENT) {
                return GAMEOVER_CONTINUE_LOAD;
            }
            CChrTrunkMgr_SetMomentumID(6, -1, 0);
            return GAMEOVER_CONTINUE_DELAY;
        }
        return GAMEOVER_CARD_OFFER_TIMER;
    }
}

// The reboot countdown's or the maintenance's box before the store continue; true when one opened.
bool CV2GameOver::RebootNotice()
{
    // The countdown comes first: when maintenance time holds as well, just box 31 opens and the
    // function returns before the second test.
    if (RebootScheduler_IsCountdown() != 0) {
        Box(1, 31);
        return true;
    }
    if (RebootScheduler_IsMainteTime() != 0) {
        Box(1, 28, SysDialog_FormatAmPm());
        return true;
    }
    return false;
}

int32_t CV2GameOver::ServiceBranch()
{
    // Picks the phase for the service windows. The store types have more ways to end at the logo,
    // since the store event and close time are tested for them alone.
    const bool card = IsCardUser();
    if (m_iGameType == GAMETYPE_SHOP2P || m_iGameType == GAMETYPE_SHOP4P || m_iGameType == GAMETYPE_DOUBLES) {
        if (LocalEventCtrl_GetStoreEventNo() > 0 || IsCloseTime() || IsNoContinueSequence()) {
            return GAMEOVER_LOGO_HOLD;
        }
        // Doubles with neither partner nor member flag get the notice, whether or not a card is in
        // use, because this test precedes the card test.
        if (m_iGameType == GAMETYPE_DOUBLES && m_bPartner == 0 && m_bMember == 0) {
            return GAMEOVER_NOTICE;
        }
        // A card user with the member flag goes to the bonus and one without it to the invitation.
        // Without a card the store types hold the logo, where other types offer a password at the
        // end of this function.
        return card ? (m_bMember != 0 ? GAMEOVER_BONUS : GAMEOVER_INVITE) : GAMEOVER_LOGO_HOLD;
    }
    if (IsNoContinueSequence()) {
        return GAMEOVER_LOGO_HOLD;
    }
    return card ? (m_bMember != 0 ? GAMEOVER_BONUS : GAMEOVER_INVITE) : GAMEOVER_PASS_OFFER;
}

// ---- the card offer's card window

void CV2GameOver::CardStep()
{
    if (!NextFrame()) {
        return;
    }
    // The timer is switched on first and switched off again below while a card is being read or
    // has been turned down, so an idle reader leaves the countdown running.
    m_bTimerOn = 1;
    const int32_t check = MakeICCard_ClassifyCard();
    if (check == kCardNew) {
        TakeNewCard();
        GoOn();
    } else if (check == kCardReading) {
        // The reading state can last many frames; the flag lets the sound play on the first of
        // them and holds it back afterwards.
        if (m_bCardSound == 0) {
            PlaySe("se/IC_Card.adx", 277);
            m_bCardSound = 1;
        }
        m_bTimerOn = 0;
        SetTouch(0);
    } else if (check == kCardRefused || check == kCardUnreadable) {
        // Both failures share one path and differ in the message alone, 35 for refused and 36 for
        // unreadable. The unlock is requested before moving to the phase that waits on the lock.
        Box(2, check == kCardRefused ? 35 : 36);
        IcCardMgr_RequestUnlock();
        m_bTimerOn = 0;
        SetTouch(0);
        ChangePhase(kPhases, GAMEOVER_CARD_WAIT_LOCK);
    }
}

// Turns the current player into a card user. The flag in the game is set ahead of the null check,
// while the record's fields and the issue count need a player record.
void CV2GameOver::TakeNewCard()
{
    Game_SetICCardUser(1);
    CPlayerData* own = Game_GetMyPlayerData();
    if (own == nullptr) {
        return;
    }
    own->m_iCardKind = 1;
    own->m_ICCardData.m_PlayerStatus.CardType = 1;
    uint32_t word = 0, id = 0;
    // A failed read from the reader stores 0 in place of the value, so zero in these fields also
    // stands for nothing read.
    own->m_iProfWord0 = IcCardMgr_GetSlotValue(&word, 0) != 0 ? int32_t(word) : 0;
    own->m_iAccessCode = IcCardMgr_GetCardId(&id) != 0 ? id : 0;
    own->m_iActive = 1;
    CConfigMgr::CountCardIssue();
}

// The window goes through its closing animation helper, while the cancel button and the digits are
// hidden directly.
void CV2GameOver::CloseWait()
{
    CloseWindow(&m_Sprites[GO_WAIT]);
    m_Sprites[GO_CANCEL].SetVisible(0);
    m_Sprites[GO_WAIT_DIGITS].SetVisible(0);
}

// ---- the continue screens of ordinary and event games

void CV2GameOver::OpenContinue()
{
    RebootScheduler_UpdateMainteTime();
    RebootScheduler_UpdateCountdown();
    // Loads are requested here and StartContinue waits for them. The names must agree with those
    // it tests and those PollContinue frees; a bank missing from one list would stall the wait or
    // stay loaded.
    DataBankMgr_ReqLoad("continue", 0, 0);
    DataBankMgr_ReqLoad("titleplate_a", 0, 0);
    // Event games use the stamp screen, which needs the two banks above and no map or defeated
    // characters.
    if (m_iGameType == GAMETYPE_EVENT) {
        return;
    }
    DataBankMgr_ReqLoad("continue_map", 0, 0);
    DataBankMgr_ReqLoad("mapstamp", 0, 0);
    DataBankMgr_Flush();
    MapStamp_SetupDefeated();
    // Defeated entry i goes to character slot i + 1, so entries 0 and 1 fill slots 1 and 2 and
    // slot 0 is left alone. An entry without a player record leaves its slot unchanged.
    for (int32_t i = 0; i < MapStamp_GetDefeatedCount(); ++i) {
        if (CPlayerData* p = Game_GetMemberPlayerData(MapStamp_GetDefeatedMember(i))) {
            ChrMgr_SetCustomData(i + 1, &p->m_ICCardData.m_ICChrData);
            ChrMgr_SetCharacter(i + 1, nullptr);
        }
    }
}

// Does nothing until the banks it needs are loaded, so it can be called repeatedly. Creating the
// screen and changing the phase happen together, which keeps a second call from creating it again.
void CV2GameOver::StartContinue()
{
    const bool loaded = DataBankMgr_IsLoaded("continue") != 0 && DataBankMgr_IsLoaded("titleplate_a") != 0;
    if (m_iGameType == GAMETYPE_EVENT) {
        if (loaded) {
            StampContinue_Create(this, 1, 5000.0f);
            ChangePhase(kPhases, GAMEOVER_CONTINUE_POLL);
        }
    } else if (loaded && DataBankMgr_IsLoaded("continue_map") != 0 && DataBankMgr_IsLoaded("mapstamp") != 0) {
        ContinueMap_Create(this);
        ChangePhase(kPhases, GAMEOVER_CONTINUE_POLL);
    }
}

void CV2GameOver::PollContinue()
{
    if (!NextFrame()) {
        return;
    }
    if (m_iGameType == GAMETYPE_EVENT) {
        const int32_t r = StampContinue_GetResult();
        // Other results mean the screen is still running, and polling goes on. Once answered, the
        // screen is killed before the banks it was started with are released.
        if (r == STAMPCONTINUE_NO || r == STAMPCONTINUE_DONE) {
            StampContinue_Kill();
            DataBankMgr_ReqFree("continue", 0);
            DataBankMgr_ReqFree("titleplate_a", 0);
            ChangePhase(kPhases, r == STAMPCONTINUE_DONE ? GAMEOVER_TO_SELECT : GAMEOVER_NO_CONTINUE);
        }
        return;
    }
    if (ContinueMap_IsEnd() != 0) {
        for (const char* bank : {"continue", "titleplate_a", "continue_map", "mapstamp"}) {
            DataBankMgr_ReqFree(bank, 0);
        }
        // An answer of exactly 1 leads to the mode selection; other values count as no continue.
        ChangePhase(kPhases, ContinueMap_IsContinued() == 1 ? GAMEOVER_TO_SELECT : GAMEOVER_NO_CONTINUE);
    }
}

// ---- the store continue

void CV2GameOver::OpenStore()
{
    if (m_bCom) {
        Bar(1, GENERALBAR_OPEN);
    }
    CSprite& window = m_Sprites[GO_STORE_WINDOW];
    window.SetVisible(1);
    ValueClip(&window, 3, Credit_GetPlayCost(1)); // a continue's price
    OpenWindow(&window);
    CSprite& yes = m_Sprites[GO_STORE_YES];
    OpenWindow(&yes, false);
    // The follow-up clip shows whether the credits suffice: 2 when they do, 3 when they fall
    // short. StoreCreditStep plays clip 2 later if enough credits arrive.
    yes.SetNextClip(CreditEnough() ? 2 : 3);
    OpenWindow(&m_Sprites[GO_STORE_NO]);
    if (!CreditEnough()) {
        CSprite& coins = m_Sprites[GO_STORE_COINS];
        OpenWindow(&coins, false);
        // The coin prompt has two forms. With no credits it starts on clip 0 and goes to 2; with
        // some but too few it starts on 3 and goes to 5.
        const bool none = Credit_GetCredits(0) == 0;
        coins.SetClip(none ? 0 : 3);
        coins.SetNextClip(none ? 2 : 5);
    }
}

void CV2GameOver::StoreCreditStep()
{
    if (Credit_IsTextChanged() == 0) {
        return;
    }
    // A change in the credit text restarts the countdown even if the credits are still short. At
    // 60 per second, as the password timer divides it, 600 is ten seconds.
    m_fTimer = 600.0f;
    CSprite& coins = m_Sprites[GO_STORE_COINS];
    if (CreditEnough()) {
        CloseCoins();
        PlayClip(&m_Sprites[GO_STORE_YES], 2, 1);
    } else if (coins.GetClip() == 2) {
        // A prompt resting on the no-credits clip 2 passes through clip 6 and settles on 5, the
        // form for too few credits. A prompt on another clip is left as it is.
        PlayClip(&coins, 6, coins.GetLoop());
        coins.SetNextClip(5);
    }
}

void CV2GameOver::CloseCoins()
{
    CSprite& coins = m_Sprites[GO_STORE_COINS];
    // CloseStore calls this without knowing whether the prompt was opened or has gone, so a hidden
    // one is skipped.
    if (coins.IsVisible() == 0) {
        return;
    }
    // The closing clip depends on the clip now showing, 2 giving 1 and others 4, so it is read
    // before CloseWindow and applied after it.
    const int32_t clip = coins.GetClip() == 2 ? 1 : 4;
    CloseWindow(&coins);
    coins.SetClip(clip);
}

void CV2GameOver::CloseStore()
{
    if (m_bCom) {
        Bar(1, GENERALBAR_CHANGE, -1);
    }
    for (int32_t i : {GO_STORE_WINDOW, GO_STORE_YES, GO_STORE_NO}) {
        CloseWindow(&m_Sprites[i]);
    }
    CloseCoins();
}

// ---- the password issue

void CV2GameOver::OpenPasswordWindow()
{
    OpenWindow(&m_Sprites[GO_PASS_WINDOW]);
    OpenWindow(&m_Sprites[GO_PASS_MESSAGE]);
    OpenWindow(&m_Sprites[GO_END], false);
    m_Sprites[GO_END].SetNextClip(1);
    CSprite& timer = m_Sprites[GO_PASS_TIMER];
    timer.SetVisible(1);
    // The timer counts frames and the window shows whole seconds, rounded down: 600 shows 10 and
    // 599 shows 9.
    ValueClip(&timer, 0, int32_t(m_fTimer / 60.0f));
    PlayClip(&timer, 1, 1);
}

// Stays in the phase while the outcome is 0. Both success and failure end in GoOn, so a failed
// issue shows its message and still moves the flow forward.
void CV2GameOver::PasswordStep()
{
    int32_t outcome = 0; // 1 issued, -1 failed
    if (Game_GetMyPlayerData() == nullptr) {
        outcome = -1;
    } else {
        m_Password.Update();
        // Both the result and the step must match; a positive result at another step keeps
        // waiting.
        if (m_Password.m_iResult == 1 && m_Password.m_iStep == 4) {
            // The password is the player's alone: shown, never written to a log.
            char issued[17] = {};
            // Sixteen bytes go into a zeroed buffer of 17, so the last byte remains the terminator
            // that the full-width conversion relies on.
            std::memcpy(issued, m_Password.GetPassword(), 16);
            WzMisc::ToFullWidth(issued, m_szPassword, sizeof m_szPassword, 0);
            CConfigMgr::CountPasswordEntry();
            outcome = 1;
        } else if (m_Password.m_iResult < 0) {
            DebugLog("[CV2GameOver]IssuePasswd Failure ");
            outcome = -1;
        }
    }
    if (outcome == 0) {
        return;
    }
    CSprite& message = m_Sprites[GO_PASS_MESSAGE];
    if (outcome > 0) {
        // The queued clip is dropped first, so that it cannot follow the success message, which
        // starts from its first frame and hides itself at the end.
        message.ClearNextClip();
        message.SetClip(1);
        message.SetFrame(0.0f);
        message.SetAutoHide(1);
        CSprite& plate = m_Sprites[GO_PASS_PLATE];
        OpenWindow(&plate, false);
        plate.SetNextClip(1);
    } else {
        PlayClip(&message, 3, 1);
    }
    GoOn();
}

// ---- the bonus window and the logo

void CV2GameOver::OpenBonus()
{
    PlaySe("se/slide_in.adx", 498);
    OpenWindow(&m_Sprites[GO_BONUS]);
    // In a row, entry 0 picks the clip value, entry 2 is the four-digit number and entry 1 a
    // two-digit one. The two-digit number is drawn for kinds up to 3 and left out above that.
    for (int32_t i = 0; i < m_iRowCount; ++i) {
        CSprite& row = m_Sprites[GO_ROW0 + i];
        row.SetVisible(1);
        ValueClip(&row, 0, m_Rows[i][0]);
        Digits(&row, m_Rows[i][2], 4, 1);
        if (m_Rows[i][0] <= 3) {
            Digits(&row, m_Rows[i][1], 2, 5);
        }
    }
    if (m_iStreakKind > 1) {
        CSprite& streak = m_Sprites[GO_STREAK];
        streak.SetVisible(1);
        // Streak kinds 2, 3 and 4 give values 0, 1 and 2, and 5 or more share value 3. Kinds below
        // 2 show no streak.
        ValueClip(&streak, 0, m_iStreakKind >= 5 ? 3 : m_iStreakKind - 2);
        Digits(&streak, m_iStreakValue, 2, 1);
    }
    m_Sprites[GO_TOTAL].SetVisible(1);
    Digits(&m_Sprites[GO_TOTAL], m_iBonusTotal, 7, 0);
}

void CV2GameOver::ShowLogo()
{
    PlaySe("se/GameOver_Logo.adx", 257);
    PlaySe("se/390_modetv_in.adx", 56);
    // With a partner the choice rests on both having cards: logo 3 if so, else logo 2. Alone, a
    // card user gets logo 1 and others logo 2.
    const int32_t logo = m_bPartner != 0 ? (m_bBothCardUsers != 0 ? GO_LOGO3 : GO_LOGO2)
                         : IsCardUser()  ? GO_LOGO1
                                         : GO_LOGO2;
    CSprite& s = m_Sprites[logo];
    s.SetVisible(1);
    s.SetClip(0);
    s.SetFrame(0.0f);
    s.SetAutoHide(0);
    s.SetNextClip(1);
}

void CV2GameOver::HideLogo()
{
    PlaySe("se/392_modetv_out.adx", 58);
    // Goes over the three logos instead of working out again which one was shown. Clearing the
    // queued clip keeps ShowLogo's clip 1 from following the closing clip 3.
    for (int32_t i : {GO_LOGO1, GO_LOGO2, GO_LOGO3}) {
        CSprite& s = m_Sprites[i];
        s.ClearNextClip();
        PlayClip(&s, 3, 1);
        s.SetAutoHide(1);
    }
}

// ---- the ends

void CV2GameOver::EndGame()
{
    ModeTV_Delete();
    DrawLayer_BeginFrame();
    // The play is ended and closed in the configuration before the bookkeeping is checked for
    // writing, and the attract mode is requested last, after the game itself has ended.
    CConfigMgr::EndPlay(0);
    CConfigMgr::ClosePlay();
    Bookkeeping_CheckWrite();
    Game_GameEnd();
    Advertise_SetStartType(0);
    ModeControl_ReqMode(MODE_ATTRACT, 0);
}

void CV2GameOver::ToModeSelect()
{
    // The group result matters for doubles and four-player store games, where it adds to that
    // type's continue count and forces mode 1 or 4. Other results leave the mode unforced, and
    // every path ends at the selection sequence.
    const int32_t r = DoublesContinue_GetResult();
    if (m_iGameType == GAMETYPE_DOUBLES && r == DOUBLESCONTINUE_GROUP) {
        Game_AddDoublesContinue();
        ModeSelect_SetForcedMode(1);
    } else if (m_iGameType == GAMETYPE_SHOP4P && r == DOUBLESCONTINUE_GROUP) {
        Game_AddShop4PContinue();
        ModeSelect_SetForcedMode(4);
    } else if (m_iGameType == GAMETYPE_SHOP2P) {
        SoundMgr_StopBgm();
        SoundMgr_PlayBgm(40);
    }
    Game_SetNextSequence(GAMESEQ_SELECT);
}
