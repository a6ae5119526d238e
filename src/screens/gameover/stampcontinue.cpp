// stampcontinue.cpp -- the stamp-card continue: the card with the stamps held, the service stamps,
// the notices before the offer, the offer with its countdown and credit panel, the stamps a
// continue adds, the full card's bonus and the second card, and the continue's processing
#include "screens/gameover/stampcontinue.h"
#include "screens/screentask.h"

#include <algorithm>

#include "app/debuglog.h"
#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/misc/text.h"
#include "app/services/closetime.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "devices/touchpanel.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/seats.h"
#include "displays/ingame/guide.h"
#include "game/cgame.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "network/system/net_time.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/gameover/internal/continuesave.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/limitedspmatch.h"
#include "screens/notices/notices.h"
#include "system/netmgr.h"

using namespace gameover;

namespace {

// One chart and one texture serve the screen's sprites and the stamps; LoadLayout takes a separate
// pair for the first-play page alone.
constexpr char kChart[] = "continue/PXC/Wz_Continue_Stamp";
constexpr char kTexture[] = "continue/TEX/Wz_Continue_Stamp";
// Compared with the player's Rest in NoticeMode: 300 gives the limit notice, which ends the screen
// without an offer, 291 to 299 give the warning before the offer, and 290 gives neither.
constexpr int32_t kRestLimit = 300, kRestWarn = 290;
// The offer's countdown length in frames. CountdownStep counts up to it, so at one frame a step
// the tenth 60-frame mark is passed and 7 more frames run before the time is out.
constexpr float kCountdownEnd = 607.0f;

// The stamps voice at the offer, by the stamps a continue adds (0 none; above 5 the last).
struct Voice {
    const char* file;
    int32_t column;
};
// Indexed by the stamps a continue adds, cut to 6 by ShowOffer: 3 stamps take the row with column
// 96, 8 stamps take the last row. The null file of row 0 means that no voice is played.
const Voice kStampVoices[7] = {{nullptr, 0},
                               {"system_mirk/300000093.adx", 218},
                               {"system_mirk/200000094.adx", 95},
                               {"system_mirk/200000095.adx", 96},
                               {"system_mirk/300000094.adx", 219},
                               {"system_mirk/300000095.adx", 220},
                               {"system_mirk/300000096.adx", 221}};

// Clip 1 is the leaving clip of the sprites closed through here. It is restarted from frame 0 on
// every call, so a caller that may close a sprite twice needs a guard of its own, as CloseCredit
// has.
void Close(CSprite* s)
{
    s->SetClip(1);
    s->SetFrame(0.0f);
    s->SetAutoHide(1);
}

// Clip 0 is the entry and clip 2 is queued behind it. The service plate's callers clear that queue
// afterwards, because ServiceShown and ContinueShown wait for IsEnd on the entry clip.
void Enter(CSprite* s, int32_t priority)
{
    s->SetVisible(1);
    s->SetPriority(priority);
    s->SetClip(0);
    s->SetFrame(0.0f);
    s->SetNextClip(2);
}

void JumpToEnd(CSprite* s) { s->SetFrame(float(s->GetClipLength())); }

// The limited special match's period in the cells from firstClip on (the start's month, day and
// hour, 0, the end's month, day and hour, 0: the first count of them), its minimum league on
// leagueClip. Nothing without the match's settings.
void ShowPeriod(CSprite* s, int32_t firstClip, int32_t count, int32_t leagueClip)
{
    const auto* setting = reinterpret_cast<const LimitedSpMatchSetting*>(LimitedSpMatch_GetSetting());
    int32_t cells[8];
    // The cells are filled by the call in this test, so nothing may read them before it has
    // succeeded. On failure the sprite keeps the cells it had.
    if (setting == nullptr || !LimitedSpMatch_GetPeriodCells(cells)) {
        return;
    }
    // The count may be 8 at most, the size of the array. The card passes 7 from clip 11, filling
    // clips 11 to 17 with its league on 9; the bonus passes 8 from clip 3, filling 3 to 10 with
    // its league on 11.
    for (int32_t i = 0; i < count; ++i) {
        WzMisc::DrawSpriteCell(s, firstClip + i, cells[i]);
    }
    WzMisc::DrawSpriteCell(s, leagueClip, setting->MinLeague);
}

// A button's press: clip 3 once, nothing after it.
void Press(CSprite* s)
{
    // The queued clip and the loop go first so that clip 3 comes to an end: YesPressed and
    // NoPressed hold their states until IsEnd reports it, and both buttons may still have a clip
    // queued or a loop set from the offer.
    s->ClearNextClip();
    s->SetLoop(0);
    s->SetClip(3);
    s->SetFrame(0.0f);
}

} // namespace

// ---- the module functions

int32_t StampContinue_Create(PnTask* parent, int32_t isEvent, float basePriority)
{
    // The ordinary offer starts the character trunk with momentum 100 before the screen exists; an
    // event's offer leaves the trunk as it is.
    if (isEvent == 0) {
        ChrTrunkMgr_Start(-1);
        CChrTrunkMgr_SetMomentumID(100, -1, 0);
    }
    return CStampContinue::Create(parent, isEvent, basePriority) != nullptr ? 1 : 0;
}

// The result lives in the screen, so it has to be read before StampContinue_Kill; with no screen
// up the answer reads as No. NoLeft sets No, ContinueLeft sets continuing once the card has left,
// and StartPlay sets done after the save.
int32_t StampContinue_GetResult()
{
    return CStampContinue::Get() != nullptr ? CStampContinue::Get()->m_iResult : STAMPCONTINUE_NO;
}
PnTask* StampContinue_GetInstance() { return CStampContinue::Get(); }
CStampContinue* StampContinue_Get() { return CStampContinue::Get(); }

int32_t StampContinue_Kill()
{
    if (CStampContinue::Get() == nullptr) {
        return 0;
    }
    CStampContinue::Delete();
    return 1;
}

// Gives the stamps for one kind of grant. An event game reads its own table for all kinds;
// otherwise kinds 1, 2, 3 and 6 depend on the hour and the rest come from a fixed table. A kind
// outside 0 to 7 is logged and read as kind 0, so 12 gives the count of kind 0. Without game
// parameters the count is 0.
int32_t StampContinue_GetStampCount(int32_t kind)
{
    if (kind < 0 || kind > 7) {
        DebugLog("This value is out of range!! %d, %d, %d", kind, 0, 7);
        kind = 0;
    }
    const GameParam* p = g_pGameParam;
    int32_t n = 0;
    if (p == nullptr) {
        n = 0;
    } else if (Game_GetGameType() == GAMETYPE_EVENT) {
        n = p->StampNumEvent_Tbl[kind];
    } else if (kind == 1 || kind == 2 || kind == 3 || kind == 6) {
        // Turns a kind into the column of the hourly table: kind 3 at 21 o'clock reads column 2 of
        // hour 21. The zeros at 0, 4, 5 and 7 are fillers, since the condition above lets just 1,
        // 2, 3 and 6 reach this array.
        static const int32_t kColumns[8] = {0, 0, 1, 2, 0, 0, 5, 0};
        // The hour is taken at the time of the call, not from the screen's m_iHour, so two calls
        // on either side of a full hour can differ. The constructor therefore keeps the continue's
        // count in m_iStampsPerContinue for the whole screen.
        CNetTimeValue now;
        now.SetNow();
        n = GameParam_GetStampNumHour(now.GetLocalTm().hour, kColumns[kind]);
    } else {
        n = p->StampNum_Tbl[kind];
    }
    // A card holds ten stamps: a table asking for more is read as ten.
    if (n < 0 || n > kStampSlots) {
        DebugLog("[StampContinue] stamp count %d of kind %d clamped to 0..%d", n, kind, kStampSlots);
        n = std::clamp(n, 0, kStampSlots);
    }
    return n;
}

// ---- the screen

CStampContinue::CStampContinue(PnTask* parent, int32_t isEvent, float basePriority) : CScreenTask(parent)
{
    // Both touch areas are initialised before SetGroup fills them further down, and the destructor
    // destroys both.
    TouchArea_Init(&m_StampTouch);
    TouchArea_Init(&m_InfoTouch);
    m_bEvent = isEvent;
    m_fBase = basePriority;
    m_TitlePlate.Init();
    m_Now.SetNow();
    m_iHour = m_Now.GetLocalTm().hour;
    m_bLimitedSpOpen = LimitedSpMatch_IsOpen();
    SkipBar_Reset();
    SkipBar_Open(4000, kSkipX, kSkipY);
    // Kind 2 is the first continue and kind 3 any later one. The number is fixed here because the
    // offer's base, its voice, the event record and the stamps landed must all agree on it.
    m_iStampsPerContinue = StampContinue_GetStampCount(Game_GetContinueCount1() > 0 ? 3 : 2); // event continues
    TouchArea_SetGroup(&m_StampTouch, "stamp/stamp");
    TouchArea_SetGroup(&m_InfoTouch, "stamp/yes");
    CPlayerData* own = Game_GetMyPlayerData();
    if (own != nullptr) {
        // Kept as a pointer into the player's data, not as a copy. It need not end in a zero
        // within its 16 characters, which DrawName allows for.
        m_pName = own->m_ICCardData.m_PlayerStatus.Name;
        m_iStampCount = PlayerData_GetStampNum(own);
    }
    // The first play's service: the game's flag, raised when a four-player credit began on a card
    // that had never played four-player.
    m_bFirstPlayService = g_pGame != nullptr && g_pGame->m_FourFirstFlag != 0 && Game_GetGameType() != GAMETYPE_EVENT &&
                          m_iStampCount == 0;
    const int32_t* current = LimitedSpMatch_GetCurrent();
    // The special match's service applies while the player's history entry 0 is below the current
    // match's second value; it needs the match enabled, a player and a current match.
    m_bSpecialMatchKind = LimitedSpMatch_IsEnabled() != 0 && own != nullptr && current != nullptr &&
                          own->m_ICCardData.m_PlayData.GetHistory(0) < current[1];
    // A card already full starts again empty. This comes after the first-play test above, which
    // asks for 0 stamps: done earlier, a card of ten would pass as one that never held a stamp. In
    // an event the record gives up its stamps too, or ServiceCheck would count them as stamps to
    // add.
    if (m_iStampCount >= kStampSlots) {
        m_iStampCount = 0;
        if (m_bEvent != 0 && own != nullptr) {
            EventPlayerData& e = own->m_ServData.m_Event[0];
            e.AddStamps(-e.Stamp);
        }
    }
    m_iStampCount = std::clamp(m_iStampCount, 0, kStampSlots);
    // The notice is chosen once, here, and NoticeStep acts on the stored mode. A condition that
    // begins while the service stamps are landing does not change it.
    m_iMode = NoticeMode();
    if (m_bEvent != 0 && m_iMode == STAMPNOTICE_NONE) {
        SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "system_mirk/300000090.adx", kVoiceRow, 215, kPan, 0);
    }
    LoadLayout();
    // The preview is fetched for ordinary games alone. Its first entry decides later whether
    // ShowDayBonus and Draw show anything.
    if (Game_GetGameType() != GAMETYPE_EVENT && own != nullptr) {
        NickNameMgr_GetDayTitlePreview(own, m_aDayBonus);
    }
}

CStampContinue::~CStampContinue()
{
    // A dialog may still be up, since the screen can be killed in any state. The skip bar is
    // shared with other screens and was opened by this one, so it is closed here as well.
    CloseDialog(&m_pDialog);
    SkipBar_Close(0);
    m_TitlePlate.Release();
    TouchArea_Destroy(&m_StampTouch);
    TouchArea_Destroy(&m_InfoTouch);
}

// Picks one notice; the first condition that holds wins, so the order is the priority. The rest
// limit and the closing time stand first because they end the screen without an offer, while the
// others lead on to it: a player at 300 who is also offline gets the limit notice and no offer.
int32_t CStampContinue::NoticeMode() const
{
    const CPlayerData* own = Game_GetMyPlayerDataSafe();
    const int32_t rest = own != nullptr ? own->m_ICCardData.m_PlayerStatus.Rest : 0;
    const int32_t close = CloseTime_GetStatus();
    if (rest == kRestLimit) {
        return STAMPNOTICE_REST_LIMIT;
    }
    if (close == CLOSETIME_PLAYEND || close == CLOSETIME_FORCEEND) {
        return STAMPNOTICE_CLOSING_TIME;
    }
    if (RebootScheduler_IsCountdown() != 0) {
        return STAMPNOTICE_REBOOT;
    }
    if (RebootScheduler_IsMainteTime() != 0) {
        return STAMPNOTICE_MAINTENANCE;
    }
    // Online means net status 2 together with server status 1; either one missing gives the
    // offline notice.
    if (NetMgr_GetNetStatus() != 2 || NetMgr_GetServerStatus() != 1) {
        return STAMPNOTICE_OFFLINE;
    }
    if (Game_GetGameType() == GAMETYPE_EVENT && Game_IsICCardUser() != 0 && Game_IsEventOpen() == 0) {
        return STAMPNOTICE_EVENT_CLOSED;
    }
    // Reached with a rest other than 300, as the limit has returned above.
    if (rest > kRestWarn) {
        return STAMPNOTICE_REST_WARNING;
    }
    return STAMPNOTICE_NONE;
}

void CStampContinue::LoadLayout()
{
    const char* bonus = m_bEvent != 0           ? "continue/PXA/Continue_Stamp_Bonus"
                        : m_bLimitedSpOpen != 0 ? "continue/PXA/Continue_Stamp_Bonus_Gentei"
                                                : "continue/PXA/Continue_Stamp_Bonus_SPmatch";
    // The order must follow the SC_ indices, as entry i is loaded into sprite i. The card's
    // animation stands twice, for the first and the second card, and the bonus is the one entry
    // chosen by the kind of game.
    const char* const anims[SC_SPRITES] = {"continue/PXA/Continue_Stamp_Title",
                                           "continue/PXA/Continue_Stamp_Card",
                                           "continue/PXA/Continue_Stamp_Card",
                                           "continue/PXA/Continue_Stamp_Base",
                                           "continue/PXA/Continue_Stamp_ContinueBase",
                                           "continue/PXA/Continue_Stamp_Service",
                                           bonus,
                                           "continue/PXA/Continue_Stamp_Yes_Button",
                                           "continue/PXA/Continue_Stamp_No_Button",
                                           "continue/PXA/Continue_Stamp_Star",
                                           "continue/PXA/1stInfo_Stamp",
                                           "continue/PXA/Continue_Stamp_1DAY_Bonus"};
    for (int32_t i = 0; i < SC_SPRITES; ++i) {
        const bool info = i == SC_FIRSTINFO;
        CSprite& s = m_Sprites[i];
        s.Setup(DataBankMgr_GetPxc(info ? "continue/PXC/Wzv2_1stInfo_Stamp" : kChart), DataBankMgr_GetPxa(anims[i]),
                DataBankMgr_GetTex(info ? "continue/TEX/Wzv2_1stInfo_Stamp" : kTexture), 0, 1.0f, 5000);
        // Everything starts hidden; the steps show a sprite when its turn comes, and Draw skips
        // the hidden ones.
        s.SetVisible(0);
    }
    for (auto& card : m_Stamps) {
        for (Stamp& st : card) {
            st.sprite.Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa("continue/PXA/Continue_Stamp_Stamp"),
                            DataBankMgr_GetTex(kTexture), 0, 1.0f, 5000);
            st.sprite.SetVisible(0);
        }
    }
}

// Goes to a named state. GoOn instead follows the next state written in the current row, so a
// branch needs Next.
void CStampContinue::Next(int32_t state) { ChangePhase(kPhases, state); }

// Goes on without restarting the clock: the frames are read before GoOn and added to the new
// state's clock after it. TitleIn ending at 30 hands over 30, so ServiceCheck's 90 are reached 60
// frames later; a skip at 12 hands over 12.
void CStampContinue::CarryOn()
{
    const float frames = m_Phase.Frames();
    GoOn();
    m_Phase.Add(frames);
}

void CStampContinue::SkipOn()
{
    if (m_bSkip) {
        GoOn();
    }
}

// Replaces the dialog held in m_pDialog, which the screen owns. The done flag is cleared here and
// raised by StepSprites when the dialog finishes, and the notice waits watch that flag.
void CStampContinue::Box(int32_t kind, int32_t number, const char* text)
{
    CloseDialog(&m_pDialog);
    m_pDialog = new CSysDialog{};
    SysDialog_Open(m_pDialog, kind, number, 3000, text, 0);
    m_bDialogDone = 0;
}

// Brings card c in, with its design on clip 8: 0 ordinary, 1 event, 2 limited special match. An
// event wins over the limited match. The value clips are set first, so that clip 0 is the one left
// playing.
void CStampContinue::ShowCard(int32_t c)
{
    CSprite& card = m_Sprites[SC_CARD0 + c];
    card.SetVisible(1);
    // The priorities belong together: a card's stamps stand 40 or more below it, the first at base
    // + 2 with stamps at base - 40, the second at base - 400 with stamps at base - 440. Change
    // them as pairs, along with the names in Draw.
    card.SetPriority(int32_t(m_fBase) + (c == 0 ? 2 : -400));
    ValueClip(&card, 8, m_bEvent != 0 ? 1 : m_bLimitedSpOpen != 0 ? 2 : 0);
    if (m_bEvent == 0 && m_bLimitedSpOpen != 0) {
        WzMisc::DrawSpriteCell(&card, 10, 0);
        ShowPeriod(&card, 11, 7, 9);
    }
    card.SetClip(0);
    card.SetFrame(0.0f);
    card.SetNextClip(2);
}

// Stamps a .. b - 1 of card c appear one after another.
void CStampContinue::StampStep(int32_t c, int32_t a, int32_t b)
{
    // Both ends are cut to the ten slots, and an empty or reversed range shows nothing. Slots 3 to
    // 5 get the delays 3, 18 and 33. The first delay is 3 and not 0 because ShowStamp takes 0 as
    // already landed, which would leave out the landing's sound and the card's reaction.
    a = std::clamp(a, 0, kStampSlots);
    b = std::clamp(b, 0, kStampSlots);
    for (int32_t i = a, k = 0; i < b; ++i, ++k) {
        ShowStamp(&m_Stamps[c][i], c, float(k * 15 + 3));
    }
}

// A stamp of card c appears in the game's design, landing once its delay has run out (with none,
// as already landed).
void CStampContinue::ShowStamp(Stamp* st, int32_t c, float delay)
{
    st->active = 1;
    st->landed = delay > 0.0f ? 0 : 1;
    st->delay = delay;
    st->sprite.SetVisible(1);
    st->sprite.SetPriority(int32_t(m_fBase) - (c == 0 ? 40 : 440));
    WzMisc::DrawSpriteCell(&st->sprite, 4, m_bEvent != 0 ? 1 : 0);
    st->sprite.SetClip(0);
    st->sprite.SetFrame(0.0f);
}

// Hurries the stamps still waiting. The delay becomes a tiny positive number because StepSprites
// lands a stamp at the moment its delay passes from above 0 to 0 or less; a plain 0 would skip
// that branch, with its sound and the card's clip 7. As StepSprites follows Step in Update, they
// land in the same frame.
void CStampContinue::LandPending(int32_t c)
{
    for (Stamp& st : m_Stamps[c]) {
        if (st.active != 0 && st.landed == 0) {
            st.delay = 0.001f;
        }
    }
}

// Called from CreditStep, from a No and from CloseOffer, so one offer can reach it more than once.
// The flag keeps a later call from starting the closing clip again, and a panel that was not
// shown, as in free play, stays hidden.
void CStampContinue::CloseCredit()
{
    if (m_bContinueBaseClosing == 0) {
        m_bContinueBaseClosing = 1;
        if (m_Sprites[SC_CONTINUEBASE].IsVisible() != 0) {
            Close(&m_Sprites[SC_CONTINUEBASE]);
        }
    }
}

// The next day title's notice beside the offer: its bonus, the title it rewards on a plate.
void CStampContinue::ShowDayBonus()
{
    if (m_aDayBonus[0] <= 0) {
        return;
    }
    PlayVoice("se/GP_Levelup.adx", 254);
    CSprite& d = m_Sprites[SC_DAYBONUS];
    d.SetVisible(1);
    d.SetPriority(int32_t(m_fBase) - 100);
    // Clips 5 to 9 are put to cell 10 before the number is drawn. Below rank 40 it starts on clip
    // 5 with 5 places; from 40 on it starts on clip 7 with 3, so clips 5 and 6 keep cell 10.
    for (int32_t cell = 5; cell <= 9; ++cell) {
        WzMisc::DrawSpriteCell(&d, cell, 10);
    }
    const CPlayerData* own = Game_GetMyPlayerData();
    const bool high = own != nullptr && own->m_ICCardData.m_PlayerStatus.RankV3 >= 40;
    WzMisc::DrawSpriteCell(&d, 4, high ? 1 : 0);
    WzMisc::DrawNumber(&d, high ? 7 : 5, m_aDayBonus[2], high ? 3 : 5);
    const bool plate = m_aDayBonus[1] > 0;
    if (plate) {
        // The sprite has not been stepped since it was shown, so it is evaluated here to give
        // element 48 its place before the plate is put there. Without that element the plate goes
        // to 0, 0.
        d.Evaluate(0);
        m_TitlePlate.Set(m_aDayBonus[1], 0, int32_t(m_fBase) - 120, 1, 0);
        const SpriteElementValues* at = d.GetElementValues(48);
        m_TitlePlate.SetPos(at != nullptr ? at->x : 0.0f, at != nullptr ? at->y : 0.0f, 1.0f, 1.0f);
        m_TitlePlate.FadeIn(0);
    }
    WzMisc::DrawSpriteCell(&d, 3, plate ? 0 : 1);
    const bool licence = own != nullptr && own->HasLicence() != 0 && own->m_iLicenceAtStart >= 2;
    // Clip 10 depends on the licence and the plate: 0 without a licence held at level 2 or more at
    // the start, 1 with one but no title plate, 2 with both.
    WzMisc::DrawSpriteCell(&d, 10, licence ? (plate ? 2 : 1) : 0);
    d.SetClip(0);
    d.SetFrame(0.0f);
    d.SetNextClip(2);
}

// The notice's text ("yokoku") at element 50, in the alpha of element 3.
void CStampContinue::DrawDayBonusText()
{
    CSprite& d = m_Sprites[SC_DAYBONUS];
    d.Evaluate(0);
    PrintDayNotice(d, m_aDayBonus[0], int32_t(m_fBase) - 120);
}

// Sets up everything the player decides on: the card and title in their offer clips, the base with
// its two buttons, the credit panel if credits are missing, and the voice. CreditStep keeps the
// panel and the Yes button up to date afterwards.
void CStampContinue::ShowOffer()
{
    CSprite& card = m_Sprites[SC_CARD0 + m_iCurrentCard];
    JumpToEnd(&card);
    card.SetClip(3);
    card.SetFrame(0.0f);
    CSprite& title = m_Sprites[SC_TITLE];
    title.SetClip(3);
    title.SetFrame(0.0f);
    title.SetClip(4);
    // The title shows the countdown from now on, but CountdownStep lets the time run in
    // STAMPSTATE_DECIDE alone, so the 30 frames of OfferShown cost the player nothing.
    m_bCountdownRunning = 1;
    CSprite& base = m_Sprites[SC_BASE];
    base.SetVisible(1);
    base.SetPriority(int32_t(m_fBase));
    ValueClip(&base, 3, m_iStampsPerContinue);
    ValueClip(&base, 4, StampContinue_GetStampCount(6) > 0 ? 1 : 0);
    base.SetClip(0);
    base.SetFrame(0.0f);
    base.SetNextClip(2);
    // The credit panel.
    const bool free = Credit_IsFreePlay() != 0;
    // 2 means enough for a continue, 1 some credit but too little, 0 none; free play counts as 2.
    // With 2 no panel is shown and Yes works at once.
    const int32_t enough = free ? 2 : Credit_IsEnough(0, 1);
    if (enough == 2) {
        m_bCreditDone = 1;
    } else {
        m_bCreditWasNone = enough == 0 ? 1 : 0;
        CSprite& panel = m_Sprites[SC_CONTINUEBASE];
        // The count the panel's refresh shows from state 40 on (not one fewer while it comes in).
        const int32_t missing = ContinueOffer_CreditsMissing();
        if (missing > 0) {
            ValueClip(&panel, 3, missing);
        }
        panel.SetVisible(1);
        panel.SetPriority(int32_t(m_fBase) - 20);
        ValueClip(&panel, 4, enough == 1 ? 1 : 0);
        panel.SetClip(0);
        panel.SetFrame(0.0f);
        panel.SetNextClip(2);
        m_bPanelVoice = 1;
    }
    for (int32_t i : {SC_YES, SC_NO}) {
        CSprite& b = m_Sprites[i];
        b.SetVisible(1);
        b.SetPriority(int32_t(m_fBase) - 40);
        // The buttons hang on elements 47 and 48 of the base and so follow its slide-in.
        b.AttachTo(&base, i == SC_YES ? 47 : 48);
    }
    CSprite& yes = m_Sprites[SC_YES];
    // Without enough credit Yes plays its entry into clip 4 and stays disabled until CreditStep
    // enables it with clip 2. No is usable either way, once its lock has run out.
    if (enough == 2) {
        m_bYesEnabled = 1;
        yes.SetClip(2);
        yes.SetLoop(1);
    } else {
        yes.SetClip(0);
        yes.SetNextClip(4);
        yes.SetLoop(0);
    }
    CSprite& no = m_Sprites[SC_NO];
    no.SetClip(0);
    no.SetNextClip(2);
    PlaySe("se/slide_in.adx", 498);
    const Voice& v = kStampVoices[std::min(m_iStampsPerContinue, 6)];
    if (v.file != nullptr) {
        PlayVoice(v.file, v.column);
    }
}

// Watches the credit during the decision until there is enough, then closes the panel and enables
// Yes for good. Once m_bCreditDone is set it does nothing more, so the panel cannot come back
// during this offer.
void CStampContinue::CreditStep()
{
    if (m_bCreditDone != 0) {
        return;
    }
    const int32_t enough = Credit_IsFreePlay() != 0 ? 2 : Credit_IsEnough(0, 1);
    CSprite& panel = m_Sprites[SC_CONTINUEBASE];
    if (enough == 2) {
        m_bCreditDone = 1;
        CloseCredit();
        if (m_bYesEnabled == 0) {
            m_bYesEnabled = 1;
            CSprite& yes = m_Sprites[SC_YES];
            yes.ClearNextClip();
            yes.SetClip(2);
            yes.SetFrame(0.0f);
            yes.SetLoop(0);
        }
        return;
    }
    // Setting a value clip disturbs the clip being played, so clip and frame are noted here and
    // put back at the end; otherwise the panel's animation would be broken off each frame.
    const int32_t clip = panel.GetClip();
    const float frame = panel.GetFrame();
    // The panel changes its text once, when the first credit arrives after an offer that began
    // with none.
    if (enough == 1 && m_bCreditWasNone != 0) {
        m_bCreditWasNone = 0;
        ValueClip(&panel, 4, 1);
    }
    const int32_t missing = ContinueOffer_CreditsMissing();
    if (missing > 0) {
        ValueClip(&panel, 3, missing);
    }
    panel.SetClip(clip);
    panel.SetFrame(frame);
}

// One frame of the countdown; true when it ran out in this frame.
bool CStampContinue::CountdownStep()
{
    // Past the end this returns false, so the time-out is reported in a single frame. Update
    // passes it straight to Step, where Decide takes it as a No.
    if (m_bCountdownRunning == 0 || m_Phase.Phase() != STAMPSTATE_DECIDE || m_fCountdown >= kCountdownEnd) {
        return false;
    }
    // A change in the credit gives the player the full time again, and the ticks start over with
    // it.
    if (Credit_IsTextChanged() != 0) {
        m_iCountdownSecond = 0;
        m_fCountdown = 0.0f;
    }
    m_fCountdown += FrameTimer_GetFrameDelta();
    if (m_fCountdown >= kCountdownEnd) {
        m_fCountdown = kCountdownEnd;
        return true;
    }
    // One tick at most for each 60-frame mark. The first frame only raises the second from 0 to 1;
    // the marks past 60 to 300 play the first sound, those past 360 to 540 the second, and the one
    // past 600 is silent.
    if (m_fCountdown > float(m_iCountdownSecond * 60)) {
        if (m_iCountdownSecond >= 1 && m_iCountdownSecond <= 5) {
            PlaySe("se/count_down1.adx", 388);
        } else if (m_iCountdownSecond >= 6 && m_iCountdownSecond <= 9) {
            PlaySe("se/count_down2.adx", 389);
        }
        ++m_iCountdownSecond;
    }
    return false;
}

// The order matters: the countdown and the credit are settled before Step decides on them, and the
// sprites move last, so what a state has just shown is stepped and evaluated before it is drawn.
void CStampContinue::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    // The bonus's sound keeps its own delay: it runs on through the bonus's phases and past the
    // skips that move their clock or end them.
    if (m_fBonusSoundDelay > 0.0f) {
        m_fBonusSoundDelay -= dt;
        if (m_fBonusSoundDelay <= 0.0f) {
            PlaySe("se/bonus_stamp.adx", 372);
            if (m_bEvent != 0) {
                PlayVoice("system_mirk/200000084.adx", 84);
            } else if (m_bLimitedSpOpen != 0) {
                PlayVoice("system_mirk/500000025.adx", 570);
            } else {
                PlayVoice("system_mirk/500000024.adx", 569);
            }
            m_fBonusSoundDelay = 0.0f;
        }
    }
    const bool skip = SkipBar_CheckSkip() != 0;
    const bool timeout = CountdownStep();
    // The time is written on clip 5 in every frame of the countdown, after which clip 3 is put
    // back at the frame it had. Decide clears the flag before it starts the title's clip 6, which
    // this block would otherwise overwrite.
    if (m_bCountdownRunning != 0) {
        CSprite& title = m_Sprites[SC_TITLE];
        const float frame = title.GetFrame();
        ValueClip(&title, 5, int32_t(m_fCountdown));
        title.SetClip(3);
        title.SetFrame(frame);
        title.Evaluate(0);
    }
    if (m_Phase.Phase() == STAMPSTATE_DECIDE) {
        CreditStep();
    }
    // Yes counts its lock down from the moment it is enabled, No from the start of the decision.
    // Decide ignores a touch while the lock is above 0, so a tap made too early does not decide.
    if (m_bYesEnabled != 0 && m_fYesLock >= 0.0f) {
        m_fYesLock -= dt;
    }
    if (m_Phase.Phase() == STAMPSTATE_DECIDE && m_fNoLock >= 0.0f) {
        m_fNoLock -= dt;
    }
    Step(skip, timeout);
    StepSprites(dt);
}

// Moves the sprites, lands the stamps whose delay runs out, and runs the dialog. The cards are
// stepped before the stamps, so a landing can start clip 7 on its card without that clip being
// advanced in the same frame.
void CStampContinue::StepSprites(float dt)
{
    for (int32_t i = SC_TITLE; i <= SC_NO; ++i) {
        m_Sprites[i].UpdateScaled(1.0f);
        m_Sprites[i].Evaluate(0);
    }
    m_Sprites[SC_FIRSTINFO].UpdateScaled(1.0f);
    m_Sprites[SC_FIRSTINFO].Evaluate(0);
    bool landed = false;
    for (int32_t c = 0; c < 2; ++c) {
        for (Stamp& st : m_Stamps[c]) {
            if (st.active == 0) {
                continue;
            }
            if (st.delay > 0.0f) {
                st.delay -= dt;
                if (st.delay <= 0.0f && st.landed == 0) {
                    st.landed = 1;
                    landed = true;
                    CSprite& card = m_Sprites[SC_CARD0 + c];
                    card.SetClip(7);
                    card.SetFrame(0.0f);
                }
            }
            if (st.delay <= 0.0f) {
                st.sprite.UpdateScaled(1.0f);
                st.sprite.Evaluate(0);
            }
        }
    }
    // One sound for the frame however many stamps land in it, as when LandPending releases several
    // together.
    if (landed) {
        PlaySe("se/conti_aori.adx", 385);
    }
    for (int32_t i : {SC_STAR, SC_DAYBONUS}) {
        m_Sprites[i].UpdateScaled(1.0f);
        m_Sprites[i].Evaluate(0);
    }
    m_TitlePlate.Update();
    // Raises the flag the dialog waits look at. Step has already run in this frame, so the waiting
    // state moves on in the next one.
    if (m_pDialog != nullptr && SysDialog_Update(m_pDialog) != 0) {
        m_bDialogDone = 1;
        CloseDialog(&m_pDialog);
    }
}

// ---- the state table

// Each row its state, its frames and the state after them; a step goes on sooner (a skip, a touch)
// or elsewhere (a branch, a wait by the stamps shown or for an animation or a dialog), and a leave
// does the work due as its state ends. The screen counted its clock before its step and waited for
// "at n frames": its rows hold AtFrames(n).
const ScreenPhase<CStampContinue> CStampContinue::kPhases[] = {
    {STAMPSTATE_OPEN_CARD, "OpenCard", 0.0f, STAMPSTATE_TITLE_IN, &CStampContinue::OpenCard},
    {STAMPSTATE_TITLE_IN, "TitleIn", AtFrames(30), STAMPSTATE_SERVICE_CHECK, &CStampContinue::TitleIn},
    // On the clock of the title's slide-in: 90 frames from the title's.
    {STAMPSTATE_SERVICE_CHECK, "ServiceCheck", AtFrames(90), STAMPSTATE_ADD_SERVICE, &CStampContinue::ServiceCheck},
    {STAMPSTATE_SERVICE_VOICE, "ServiceVoice", AtFrames(60), STAMPSTATE_SERVICE_SHOWN, &CStampContinue::ServiceVoice},
    {STAMPSTATE_SERVICE_SHOWN, "ServiceShown", 0.0f, STAMPSTATE_ADD_SERVICE, &CStampContinue::ServiceShown},
    {STAMPSTATE_ADD_SERVICE, "AddServiceStamps", 0.0f, STAMPSTATE_SERVICE_STAMPED, &CStampContinue::AddServiceStamps},
    {STAMPSTATE_SERVICE_STAMPED, "ServiceStamped", &CStampContinue::ServiceStampedFrames, STAMPSTATE_SERVICE_STAMPED,
     &CStampContinue::ServiceStamped},
    {STAMPSTATE_FIRST_INFO, "FirstInfoShown", AtFrames(600), STAMPSTATE_FIRST_INFO_CLOSE,
     &CStampContinue::FirstInfoShown, nullptr, &CStampContinue::FirstInfoTaken},
    {STAMPSTATE_FIRST_INFO_CLOSE, "CloseFirstInfo", AtFrames(60), STAMPSTATE_SERVICE_CLOSED, nullptr, nullptr,
     &CStampContinue::CloseFirstInfo},
    {STAMPSTATE_SERVICE_CLOSED, "ServiceClosed", AtFrames(30), STAMPSTATE_NOTICE, &CStampContinue::SkipOn, nullptr,
     &CStampContinue::ServiceClosed},
    {STAMPSTATE_NOTICE, "NoticeStep", 0.0f, STAMPSTATE_NOTICE_WAIT, &CStampContinue::NoticeStep},
    {STAMPSTATE_NOTICE_WAIT, "NoticeWait", 0.0f, STAMPSTATE_OPEN_OFFER, &CStampContinue::NoticeWait},
    {STAMPSTATE_GUEST_NOTICE_WAIT, "GuestNoticeWait", 0.0f, STAMPSTATE_GUEST_END, &CStampContinue::GuestNoticeWait},
    {STAMPSTATE_OPEN_OFFER, "OpenOffer", 0.0f, STAMPSTATE_OFFER_SHOWN, &CStampContinue::OpenOffer},
    {STAMPSTATE_OFFER_SHOWN, "OfferShown", AtFrames(30), STAMPSTATE_DECIDE, &CStampContinue::OfferShown},
    {STAMPSTATE_DECIDE, "DecideStep", 0.0f, STAMPSTATE_YES_PRESSED, &CStampContinue::DecideStep},
    {STAMPSTATE_YES_PRESSED, "YesPressed", 0.0f, STAMPSTATE_YES_CLOSE_OFFER, &CStampContinue::YesPressed},
    {STAMPSTATE_YES_CLOSE_OFFER, "YesCloseOffer", AtFrames(60), STAMPSTATE_CONTINUE_VOICE, nullptr, nullptr,
     &CStampContinue::YesCloseOffer},
    {STAMPSTATE_CONTINUE_VOICE, "ContinueVoice", AtFrames(60), STAMPSTATE_CONTINUE_SHOWN,
     &CStampContinue::ContinueVoice},
    {STAMPSTATE_CONTINUE_SHOWN, "ContinueShown", 0.0f, STAMPSTATE_CONTINUE_STAMPS, &CStampContinue::ContinueShown},
    {STAMPSTATE_CONTINUE_STAMPS, "ContinueStamps", 0.0f, STAMPSTATE_CONTINUE_STAMPED, &CStampContinue::ContinueStamps},
    {STAMPSTATE_CONTINUE_STAMPED, "ContinueStamped", &CStampContinue::ContinueStampedFrames,
     STAMPSTATE_CONTINUE_STAMPED, &CStampContinue::ContinueStamped},
    {STAMPSTATE_CONTINUE_HOLD, "ContinueHold", AtFrames(30), STAMPSTATE_CONTINUE_LEAVE, nullptr},
    {STAMPSTATE_CONTINUE_LEAVE, "ContinueLeave", 0.0f, STAMPSTATE_CONTINUE_LEFT, &CStampContinue::ContinueLeave},
    {STAMPSTATE_CONTINUE_LEFT, "ContinueLeft", AtFrames(60), STAMPSTATE_PROCESS, nullptr, nullptr,
     &CStampContinue::ContinueLeft},
    {STAMPSTATE_NO_PRESSED, "NoPressed", 0.0f, STAMPSTATE_NO_CLOSE_OFFER, &CStampContinue::NoPressed},
    {STAMPSTATE_NO_CLOSE_OFFER, "NoCloseOffer", AtFrames(60), STAMPSTATE_NO_LEAVE, nullptr, nullptr,
     &CStampContinue::CloseOffer},
    {STAMPSTATE_NO_LEAVE, "NoLeave", AtFrames(30), STAMPSTATE_NO_LEFT, nullptr, nullptr, &CStampContinue::LeaveCard},
    {STAMPSTATE_NO_LEFT, "NoLeft", AtFrames(60), STAMPSTATE_PROCESS, nullptr, nullptr, &CStampContinue::NoLeft},
    {STAMPSTATE_GUEST_END, "GuestEnd", AtFrames(60), STAMPSTATE_PROCESS, nullptr, nullptr, &CStampContinue::NoLeft},
    {STAMPSTATE_PROCESS, "Process", 0.0f, STAMPSTATE_SAVE, &CStampContinue::Process},
    {STAMPSTATE_SAVE, "Save", 0.0f, STAMPSTATE_SAVING, &CStampContinue::Save},
    {STAMPSTATE_SAVING, "Saving", 0.0f, STAMPSTATE_START_PLAY, &CStampContinue::Saving},
    {STAMPSTATE_START_PLAY, "StartPlay", AtFrames(60), STAMPSTATE_DONE, nullptr, nullptr, &CStampContinue::StartPlay},
    {STAMPSTATE_BACK_UP, "BackUp", 0.0f, STAMPSTATE_BACK_UP_SHOWN, &CStampContinue::BackUp},
    {STAMPSTATE_BACK_UP_SHOWN, "BackUpShown", 0.0f, STAMPSTATE_MAKE_GUEST, &CStampContinue::BackUpShown},
    {STAMPSTATE_MAKE_GUEST, "MakeGuest", 0.0f, STAMPSTATE_GUEST_WAIT, &CStampContinue::MakeGuest},
    {STAMPSTATE_GUEST_WAIT, "GuestWait", AtFrames(240), STAMPSTATE_START_PLAY, nullptr},
    {STAMPSTATE_DONE, "Done", 0.0f, STAMPSTATE_DONE, nullptr}, // the creator kills the screen
    {STAMPSTATE_CARD_FULL, "CardFull", 0.0f, STAMPSTATE_BONUS_SHOWN, &CStampContinue::CardFull},
    {STAMPSTATE_BONUS_SHOWN, "BonusShown", AtFrames(180), STAMPSTATE_BONUS_HOLD, &CStampContinue::BonusShown},
    {STAMPSTATE_BONUS_HOLD, "BonusHold", AtFrames(600), STAMPSTATE_CARD_TURN, &CStampContinue::SkipOn, nullptr,
     &CStampContinue::BonusHold},
    {STAMPSTATE_CARD_TURN, "CardTurn", AtFrames(30), STAMPSTATE_SECOND_CARD_IN, nullptr, nullptr,
     &CStampContinue::CardTurn},
    {STAMPSTATE_SECOND_CARD_IN, "SecondCardIn", AtFrames(30), STAMPSTATE_SECOND_CARD, &CStampContinue::SkipOn, nullptr,
     &CStampContinue::SecondCardIn},
    {STAMPSTATE_SECOND_CARD, "SecondCard", AtFrames(65), STAMPSTATE_SECOND_STAMPS, &CStampContinue::SkipOn, nullptr,
     &CStampContinue::SecondCard},
    {STAMPSTATE_SECOND_STAMPS, "SecondStamps", AtFrames(40), STAMPSTATE_SECOND_STAMPED, &CStampContinue::SkipOn},
    {STAMPSTATE_SECOND_STAMPED, "SecondStamped", &CStampContinue::SecondStampedFrames, STAMPSTATE_SECOND_STAMPED,
     &CStampContinue::SecondStamped},
};

// Runs the current row of the table. The skip and the time-out are kept in members because steps
// and leaves take no arguments; a leave can thus tell a skip from a row that ran its time. The
// usual path is card, service stamps, notice, offer and decision, then the continue's stamps and
// its save, with a detour through the full card wherever ten is reached.
void CStampContinue::Step(bool skip, bool timeout)
{
    m_bSkip = skip;
    m_bTimeout = timeout;
    RunRows(kPhases);
}

void CStampContinue::OpenCard()
{
    CSprite& title = m_Sprites[SC_TITLE];
    title.SetVisible(1);
    title.SetPriority(int32_t(m_fBase));
    ValueClip(&title, 7, m_bEvent != 0 ? 1 : m_bLimitedSpOpen != 0 ? 2 : 0);
    title.SetClip(0);
    title.SetFrame(0.0f);
    title.SetNextClip(2);
    ShowCard(0);
    PlaySe("se/Joho_Open.adx", 285);
    // Stamps already held appear with delay 0, as landed, so they make no landing sound.
    for (int32_t i = 0; i < m_iStampCount; ++i) {
        ShowStamp(&m_Stamps[0][i], 0, 0.0f);
    }
    GoOn();
}

// The title slides in; the card's clock runs on into the service's check.
void CStampContinue::TitleIn()
{
    if (RowOver() || m_bSkip) {
        PlaySe("se/slide_in.adx", 498);
        CarryOn();
    }
}

void CStampContinue::ServiceCheck()
{
    // The clock includes the title's frames, and a skip is taken from 65 on, so the title and card
    // have time to come in.
    if (!RowOver() && !(m_bSkip && m_Phase.Frames() >= 65.0f)) {
        return;
    }
    GuideMgr_FadeOut();
    if (m_bFirstPlayService != 0 || m_bSpecialMatchKind != 0) {
        const int32_t n = StampContinue_GetStampCount(m_bSpecialMatchKind != 0 ? 7 : 0);
        CSprite& service = m_Sprites[SC_SERVICE];
        Enter(&service, int32_t(m_fBase) - 160);
        ValueClip(&service, 2, m_bSpecialMatchKind != 0 ? 2 : 0);
        ValueClip(&service, 3, n);
        service.SetClip(0);
        service.ClearNextClip();
        m_iStampsToAdd = n;
        GuideMgr_FadeIn(1);
        Next(STAMPSTATE_SERVICE_VOICE);
    } else {
        // An event record may hold more stamps than the card shows; the difference lands now. A
        // negative difference is raised to 0 in AddServiceStamps.
        if (m_bEvent != 0 && Game_GetMyPlayerData() != nullptr) {
            m_iStampsToAdd = Game_GetMyPlayerData()->m_ServData.m_Event[0].Stamp - m_iStampCount;
        }
        Next(STAMPSTATE_ADD_SERVICE);
    }
}

void CStampContinue::ServiceVoice()
{
    if (RowOver() || m_bSkip) {
        if (!m_bSkip) {
            PlaySe("se/service_stamp.adx", 491);
            PlayVoice(m_bFirstPlayService != 0 ? "system_mirk/200000092.adx" : "system_mirk/500000028.adx",
                      m_bFirstPlayService != 0 ? 93 : 573);
        }
        GoOn();
    }
    // With a skip, GoOn has already moved to STAMPSTATE_SERVICE_SHOWN and this call moves on
    // again, so one skip passes both states. Without one, the plate's clip ending early can also
    // end the wait before its 60 frames.
    ServiceShown(); // the check of the next state runs in this one too
}

void CStampContinue::ServiceShown()
{
    CSprite& service = m_Sprites[SC_SERVICE];
    if (service.IsEnd() != 0 || m_bSkip) {
        JumpToEnd(&service);
        GuideMgr_FadeOut();
        Next(STAMPSTATE_ADD_SERVICE);
    }
}

void CStampContinue::AddServiceStamps()
{
    GuideMgr_FadeIn(1);
    m_iStampsToAdd = std::max(m_iStampsToAdd, 0);
    // The slots stop at ten but the count does not: 8 held and 4 added fill slots 8 and 9 and
    // leave the count at 12, and SecondCard puts the other 2 on the next card.
    StampStep(0, m_iStampCount, std::min(m_iStampCount + m_iStampsToAdd, kStampSlots));
    m_iStampCount += m_iStampsToAdd;
    GoOn();
}

// The stamps' waits: 15 frames a stamp landed and 30, reached.
float CStampContinue::ServiceStampedFrames() const { return AtFrames(float(m_iStampsToAdd * 15 + 30)); }
// Uses the stamps that fit on the current card, not all that were added: 2 shown wait 60 frames.
float CStampContinue::ContinueStampedFrames() const { return AtFrames(float(m_iShown * 15 + 30)); }
// The 150 frames rule up to 8 stamps, where 8 * 15 + 30 is 150 as well; 9 stamps wait 165.
float CStampContinue::SecondStampedFrames() const
{
    return AtFrames(std::max(float(m_iStampsBefore * 15 + 30), 150.0f));
}

// Held by the stamps it lands (or a skip).
void CStampContinue::ServiceStamped()
{
    if (!RowOver() && !m_bSkip) {
        return;
    }
    LandPending(0);
    GuideMgr_FadeOut();
    if (m_bFirstPlayService != 0) {
        CSprite& info = m_Sprites[SC_FIRSTINFO];
        Enter(&info, int32_t(m_fBase) - 600);
        PlaySe("se/Kikon.adx", 294);
        Next(STAMPSTATE_FIRST_INFO);
        return;
    }
    if (m_bSpecialMatchKind != 0) {
        Close(&m_Sprites[SC_SERVICE]);
    }
    // The full card's states are shared, so the state to come back to is noted first. On that path
    // SecondCard sets m_iStampsBefore; on the other it is set here, since ContinueStamps starts
    // from it.
    if (m_iStampCount >= kStampSlots) {
        m_iReturnState = STAMPSTATE_NOTICE;
        Next(STAMPSTATE_CARD_FULL);
    } else {
        m_iStampsBefore = m_iStampCount;
        Next(STAMPSTATE_NOTICE);
    }
}

// A touch closes the page before its frames have passed.
void CStampContinue::FirstInfoShown()
{
    int32_t id = -1;
    const bool yes =
        TouchArea_HitTest(&m_InfoTouch) != 0 && TouchArea_GetHitId(&m_InfoTouch, "yes", &id) != 0 && id == 0;
    if (yes || TouchPanel_IsTrigger() != 0) {
        GoOn();
    }
}

// A leave, so it runs after a touch and equally when the 600 frames are over. The closing row then
// gives clip 3 its 60 frames before CloseFirstInfo takes the page away.
void CStampContinue::FirstInfoTaken()
{
    PlaySe("se/20_Kettei.adx", 22);
    CSprite& info = m_Sprites[SC_FIRSTINFO];
    JumpToEnd(&info);
    info.SetClip(3);
    info.SetFrame(0.0f);
}

void CStampContinue::CloseFirstInfo()
{
    Close(&m_Sprites[SC_FIRSTINFO]);
    GuideMgr_FadeIn(1);
}

void CStampContinue::ServiceClosed()
{
    GuideMgr_FadeOut();
    Close(&m_Sprites[SC_SERVICE]);
    // The stamps of a continue are added from this count on.
    m_iStampsBefore = m_iStampCount;
}

void CStampContinue::NoticeWait()
{
    if (m_bDialogDone != 0) {
        Next(STAMPSTATE_OPEN_OFFER);
    }
}

// After a closing-time or rest-limit notice there is no offer: the guest's end leads to NoLeft and
// the result No.
void CStampContinue::GuestNoticeWait()
{
    if (m_bDialogDone != 0) {
        Next(STAMPSTATE_GUEST_END);
    }
}

void CStampContinue::OpenOffer()
{
    ShowDayBonus();
    ShowOffer();
    GoOn();
}

// The credit panel's sound once 10 frames have passed since it came in.
void CStampContinue::OfferShown()
{
    // The flag is cleared as the sound starts, so it plays once, and it is set just when a panel
    // was shown.
    if (m_bPanelVoice != 0 && m_Phase.Frames() >= 10.0f) {
        m_bPanelVoice = 0;
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), "motion/Motion_30.adx", 1, 29, kPan, 0);
    }
}

void CStampContinue::DecideStep() { Decide(m_bTimeout); }

// The notices before the offer: the dialog each opens and the state that waits for it (a notice of
// the system's plays its sound); none: the offer.
namespace {
// mode is what NoticeMode returned, number the dialog opened, amPm adds a formatted time as its
// text, and next is the state that waits for the dialog: NOTICE_WAIT leads to the offer,
// GUEST_NOTICE_WAIT to the end.
struct NoticeRow {
    int32_t mode, number;
    bool amPm, sound;
    int32_t next;
};
constexpr NoticeRow kNotices[] = {
    {STAMPNOTICE_REBOOT, 31, false, true, STAMPSTATE_NOTICE_WAIT},
    {STAMPNOTICE_MAINTENANCE, 29, true, true, STAMPSTATE_NOTICE_WAIT},
    {STAMPNOTICE_OFFLINE, 61, false, true, STAMPSTATE_NOTICE_WAIT},
    {STAMPNOTICE_EVENT_CLOSED, 60, false, true, STAMPSTATE_NOTICE_WAIT},
    {STAMPNOTICE_REST_WARNING, 14, false, false, STAMPSTATE_NOTICE_WAIT},
    {STAMPNOTICE_CLOSING_TIME, 16, false, false, STAMPSTATE_GUEST_NOTICE_WAIT},
    {STAMPNOTICE_REST_LIMIT, 15, false, false, STAMPSTATE_GUEST_NOTICE_WAIT},
};
} // namespace

void CStampContinue::NoticeStep()
{
    // The row is found by its mode, not by its place, so the table's order does not matter.
    // STAMPNOTICE_NONE has no row and goes straight to the offer; a new notice needs a row here as
    // well as its test in NoticeMode.
    const NoticeRow* row = nullptr;
    for (const NoticeRow& r : kNotices) {
        if (r.mode == m_iMode) {
            row = &r;
        }
    }
    if (row == nullptr) {
        Next(STAMPSTATE_OPEN_OFFER);
        return;
    }
    Box(1, row->number, row->amPm ? SysDialog_FormatAmPm() : nullptr);
    if (row->sound) {
        PlaySe("se/Kikon.adx", 294);
    }
    Next(row->next);
}

void CStampContinue::Decide(bool timeout)
{
    int32_t id = -1;
    if (TouchArea_HitTest(&m_StampTouch) != 0) {
        TouchArea_GetHitId(&m_StampTouch, "stamp", &id);
    }
    // A time-out is a No whatever the locks say, and it wins over a touch on Yes in the same
    // frame.
    const bool no = (id == 1 && m_fNoLock <= 0.0f) || timeout;
    const bool yes = !no && id == 0 && m_bYesEnabled != 0 && m_fYesLock <= 0.0f;
    if (!no && !yes) {
        return;
    }
    Close(&m_Sprites[SC_DAYBONUS]);
    m_TitlePlate.FadeOut(0);
    // Stopped before the title's clip is changed, or Update would put clip 3 back in the next
    // frame.
    m_bCountdownRunning = 0;
    m_Sprites[SC_TITLE].SetClip(6);
    m_Sprites[SC_TITLE].SetFrame(0.0f);
    if (no) {
        Press(&m_Sprites[SC_NO]);
        PlaySe("se/Cancel.adx", 217);
        CloseCredit();
        Next(STAMPSTATE_NO_PRESSED);
        return;
    }
    PlaySe("se/20_Kettei.adx", 22);
    CPlayerData* own = Game_GetMyPlayerData();
    // The event record receives its stamps at the decision, while the card on screen catches up in
    // ContinueStamps. This uses the same number the offer showed.
    if (m_bEvent != 0 && own != nullptr) {
        EventPlayerData& e = own->m_ServData.m_Event[0];
        e.AddStamps(m_iStampsPerContinue);
        own->MarkChanged(SERV_EVENT); // a held event record is to be committed
    }
    Press(&m_Sprites[SC_YES]);
    CChrTrunkMgr_SetMomentumID(105, -1, 0);
    // The credit is paid here, and the state changes right after, so a second touch cannot pay
    // again.
    Credit_Pay(0, 1);
    Next(STAMPSTATE_YES_PRESSED);
}

// ---- after the decision: Yes

void CStampContinue::YesPressed()
{
    if (m_Sprites[SC_YES].IsEnd() != 0) {
        Next(STAMPSTATE_YES_CLOSE_OFFER);
    }
}

// The offer closes and the stamps a continue adds are announced.
void CStampContinue::YesCloseOffer()
{
    // This is a leave, run when the row's 60 frames are over; the pressed button and the offer
    // stay up until then.
    CloseOffer();
    CSprite& service = m_Sprites[SC_SERVICE];
    Enter(&service, int32_t(m_fBase) - 160);
    service.ClearNextClip();
    // The plate's wording on clip 2: 1 for a continue, where ServiceCheck uses 0 for the first
    // play and 2 for the special match.
    ValueClip(&service, 2, 1);
    ValueClip(&service, 3, m_iStampsPerContinue);
    service.SetClip(0);
    GuideMgr_FadeIn(1);
}

void CStampContinue::ContinueVoice()
{
    if (RowOver() || m_bSkip) {
        if (!m_bSkip) {
            PlayVoice("system_mirk/200000093.adx", 94);
            PlaySe("se/Levelup_Logo.adx", 302);
        }
        GoOn();
    }
    ContinueShown(); // the check of the next state runs in this one too
}

void CStampContinue::ContinueShown()
{
    CSprite& service = m_Sprites[SC_SERVICE];
    if (service.IsEnd() != 0 || m_bSkip) {
        JumpToEnd(&service);
        GuideMgr_FadeOut();
        Next(STAMPSTATE_CONTINUE_STAMPS);
    }
}

void CStampContinue::ContinueStamps()
{
    GuideMgr_FadeIn(1);
    // What fits on this card. With 8 held and 3 added it is 2: slots 8 and 9 are stamped, the
    // count later becomes 11, and the one left over goes onto the second card.
    m_iShown =
        m_iStampsBefore + m_iStampsPerContinue > kStampSlots ? kStampSlots - m_iStampsBefore : m_iStampsPerContinue;
    StampStep(m_iCurrentCard, m_iStampsBefore, std::min(m_iStampsBefore + m_iStampsPerContinue, kStampSlots));
    GoOn();
}

// The stamps landed (held by the stamps shown): a full card shows its bonus first.
void CStampContinue::ContinueStamped()
{
    if (!RowOver() && !m_bSkip) {
        return;
    }
    GuideMgr_FadeOut();
    Close(&m_Sprites[SC_SERVICE]);
    LandPending(m_iCurrentCard);
    // Computed from the count before the continue and allowed past ten; SecondCard needs the
    // excess.
    m_iStampCount = m_iStampsBefore + m_iStampsPerContinue;
    if (m_iStampCount >= kStampSlots) {
        m_iReturnState = STAMPSTATE_CONTINUE_HOLD;
        Next(STAMPSTATE_CARD_FULL);
    } else {
        Next(STAMPSTATE_CONTINUE_HOLD);
    }
}

void CStampContinue::ContinueLeave()
{
    LeaveCard();
    GoOn();
}

void CStampContinue::ContinueLeft() { m_iResult = STAMPCONTINUE_CONTINUING; }

// ---- after the decision: No (and a guest's end after its notice)

void CStampContinue::NoPressed()
{
    if (m_Sprites[SC_NO].IsEnd() != 0) {
        Next(STAMPSTATE_NO_CLOSE_OFFER);
    }
}

// Ends both the refused offer and the guest's end after a notice.
void CStampContinue::NoLeft() { m_iResult = STAMPCONTINUE_NO; }

// The offer closes after the decision: the card turns, the buttons, the base and the credit panel go.
void CStampContinue::CloseOffer()
{
    PlaySe("se/slide_in.adx", 498);
    CSprite& current = m_Sprites[SC_CARD0 + m_iCurrentCard];
    current.SetClip(4);
    current.SetFrame(0.0f);
    for (int32_t i : {SC_YES, SC_NO, SC_BASE}) {
        Close(&m_Sprites[i]);
    }
    CloseCredit();
}

// A skip puts the first card and its stamps at their ends (once).
void CStampContinue::SkipFirstCard()
{
    JumpToEnd(&m_Sprites[SC_CARD0]);
    for (Stamp& st : m_Stamps[0]) {
        JumpToEnd(&st.sprite);
    }
    m_bSkipDone = 1;
}

// Title and the current card leave, its stamps with them.
void CStampContinue::LeaveCard()
{
    Close(&m_Sprites[SC_TITLE]);
    Close(&m_Sprites[SC_CARD0 + m_iCurrentCard]);
    for (Stamp& st : m_Stamps[m_iCurrentCard]) {
        st.sprite.SetClip(3);
        // The stamps' leaving clip is entered at frame 55 here, while CardTurn plays the same clip
        // from its start.
        st.sprite.SetFrame(55.0f);
    }
    PlaySe("se/slide_out.adx", 499);
}

// ---- the continue's processing once accepted: the card's save (a failed one backs up and goes
// on as a guest), then the play

void CStampContinue::Process()
{
    // After a No nothing moves on from here: the screen rests in this state until its creator has
    // read the result and killed it. The card user is noted before Save calls Game_ContinueEnd.
    if (m_iResult == STAMPCONTINUE_CONTINUING) {
        m_bCardUser = Game_IsICCardUser();
        Next(STAMPSTATE_SAVE);
    }
}

void CStampContinue::Save()
{
    Game_ContinueEnd();
    // A guest has no card to write and goes straight to the play, as does a save that does not
    // start.
    if (m_bCardUser == 0 || g_pGame == nullptr) {
        Next(STAMPSTATE_START_PLAY);
    } else {
        m_Save.form = SAVE_STAMP;
        Next(ContinueSave_Start(&m_Save, &m_pDialog) ? STAMPSTATE_SAVING : STAMPSTATE_START_PLAY);
    }
}

void CStampContinue::Saving()
{
    // Polled each frame; while the save is neither written nor failed the state simply stays.
    switch (ContinueSave_Step(&m_Save, &m_pDialog)) {
    case SAVE_WRITTEN: Next(STAMPSTATE_START_PLAY); break;
    case SAVE_FAILED: Next(STAMPSTATE_BACK_UP); break;
    default: break;
    }
}

void CStampContinue::StartPlay()
{
    CloseDialog(&m_pDialog);
    ContinueSave_StartPlay(SAVE_STAMP, 0);
    // Set last, when the play has been started, as it tells the creator that the screen is
    // finished.
    m_iResult = STAMPCONTINUE_DONE;
}

void CStampContinue::BackUp()
{
    ContinueSave_BackUp(&m_pDialog);
    // An earlier notice may have left the flag raised, which would let BackUpShown go on before
    // this dialog was read.
    m_bDialogDone = 0;
    Next(STAMPSTATE_BACK_UP_SHOWN);
}

void CStampContinue::BackUpShown()
{
    if (m_bDialogDone != 0) {
        Next(STAMPSTATE_MAKE_GUEST);
    }
}

void CStampContinue::MakeGuest()
{
    // From here the player continues without a card. The guest's wait of 240 frames then joins the
    // same StartPlay as a written save.
    m_bCardUser = 0;
    ContinueSave_MakeGuest(&m_Save, &m_pDialog);
    m_bDialogDone = 0;
    Next(STAMPSTATE_GUEST_WAIT);
}

// ---- the full card's bonus and the second card, then back to the state that filled the card

void CStampContinue::CardFull()
{
    PlaySe("se/GP_Levelup.adx", 254);
    CSprite& current = m_Sprites[SC_CARD0 + m_iCurrentCard];
    current.SetClip(5);
    current.SetFrame(0.0f);
    CSprite& star = m_Sprites[SC_STAR];
    star.SetVisible(1);
    star.SetPriority(int32_t(m_fBase) - 120);
    star.SetClip(0);
    star.SetFrame(0.0f);
    CSprite& bonus = m_Sprites[SC_BONUS];
    bonus.SetVisible(1);
    bonus.SetPriority(int32_t(m_fBase) - 100);
    bonus.SetLoop(0);
    if (m_bEvent != 0) {
        ValueClip(&bonus, 3, 1);
        bonus.SetClip(0);
        bonus.SetFrame(0.0f);
    } else {
        if (m_bLimitedSpOpen != 0) {
            ShowPeriod(&bonus, 3, 8, 11);
        }
        bonus.SetClip(0);
        bonus.SetFrame(0.0f);
        bonus.SetNextClip(2);
    }
    // Counted down in Update and not by the phase clock, so the sound and voice still come after
    // 90 frames when a skip shortens the bonus.
    m_fBonusSoundDelay = 90.0f;
    GuideMgr_FadeIn(1);
    GoOn();
}

// A skip moves the bonus to its 180th frame and the clock to where the next frame ends the wait.
void CStampContinue::BonusShown()
{
    if (m_bSkip && m_Phase.Frames() < 180.0f) {
        // A skip at frame 40 adds 139, which puts the clock at 179. The row then ends through its
        // own time rather than by a jump here.
        m_Phase.Add(179.0f - m_Phase.Frames());
        m_Sprites[SC_BONUS].SetFrame(180.0f);
    }
}

void CStampContinue::BonusHold()
{
    GuideMgr_FadeOut();
    JumpToEnd(&m_Sprites[SC_STAR]);
    JumpToEnd(&m_Sprites[SC_CARD0 + m_iCurrentCard]);
    Close(&m_Sprites[SC_BONUS]);
}

void CStampContinue::CardTurn()
{
    CSprite& current = m_Sprites[SC_CARD0 + m_iCurrentCard];
    current.SetClip(6);
    current.SetFrame(0.0f);
    for (Stamp& st : m_Stamps[0]) {
        st.sprite.SetClip(3);
        st.sprite.SetFrame(0.0f);
    }
    // The second card comes in while the first turns away. m_iCurrentCard stays as it is until
    // SecondCard, when the new card is in place.
    ShowCard(1);
    GuideMgr_FadeIn(1);
}

void CStampContinue::SecondCardIn()
{
    if (!m_bSkip) {
        PlaySe("se/slide_in.adx", 498);
    }
}

void CStampContinue::SecondCard()
{
    GuideMgr_FadeOut();
    if (m_bSkip) {
        JumpToEnd(&m_Sprites[SC_CARD1]);
        SkipFirstCard();
    }
    // From now on the offer, the continue's stamps and the leaving act on the second card.
    m_iCurrentCard = 1;
    // Only what one more card holds steps onto it: the count beyond ten is never written
    // past the card's ten slots.
    const int32_t beyond = std::clamp(m_iStampCount - kStampSlots, 0, kStampSlots);
    // A count of 13 puts 3 stamps on the new card, and a count of exactly 10 leaves it empty.
    StampStep(1, 0, beyond);
    m_iStampsBefore = beyond;
    GuideMgr_FadeIn(1);
}

// Held by the stamps it lands, at least 150 frames.
void CStampContinue::SecondStamped()
{
    if (!RowOver() && !m_bSkip) {
        return;
    }
    GuideMgr_FadeOut();
    if (m_bSkip && m_bSkipDone == 0) {
        SkipFirstCard();
    }
    LandPending(1);
    // The second card moves from base - 400 to base - 42, near the offer's priorities, and its
    // stamps go to base - 44 so that they keep a number below their card's.
    m_Sprites[SC_CARD1].SetPriority(int32_t(m_fBase) - 42);
    for (Stamp& st : m_Stamps[1]) {
        st.sprite.SetPriority(int32_t(m_fBase) - 44);
    }
    // The ten stamps of the full card are dropped from the count, which now tells what the second
    // card holds, before the state that filled the card is resumed.
    m_iStampCount = m_iStampsBefore;
    Next(m_iReturnState);
}

// ---- drawing

void CStampContinue::Draw()
{
    // The layer chosen before is put back at the end, so a new early return in between would leave
    // later drawing on this screen's layer.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kResultLayer);
    for (int32_t i = SC_TITLE; i <= SC_NO; ++i) {
        if (m_Sprites[i].IsVisible() != 0) {
            m_Sprites[i].Draw(nullptr);
        }
    }
    for (int32_t c = 0; c < 2; ++c) {
        const CSprite& card = m_Sprites[SC_CARD0 + c];
        const int32_t nameElement = m_bEvent != 0 ? 71 : 72;
        const SpriteElementValues* scale = card.GetElementValues(nameElement);
        const SpriteElementValues* fade = card.GetElementValues(1);
        for (int32_t i = 0; i < kStampSlots; ++i) {
            Stamp& st = m_Stamps[c][i];
            // Slots 0 to 9 sit on elements 73 to 82 of the card, so the stamps follow it as it
            // moves. A stamp still waiting for its delay is not drawn.
            const SpriteElementValues* anchor = card.GetElementValues(73 + i);
            if (st.active == 0 || st.delay > 0.0f || anchor == nullptr) {
                continue;
            }
            jbMatrix identity, moved, m;
            jbIdentityMatrix(&identity);
            jbTranslateMatrixXYZ(&moved, &identity, anchor->x, anchor->y, 1.0f);
            jbScaleMatrix(&m, &moved, scale != nullptr ? scale->scaleX : 1.0f, scale != nullptr ? scale->scaleY : 1.0f,
                          1.0f);
            if (fade != nullptr) {
                // The top byte of the colour of the card's element 1 is its alpha: 0x80 gives 128
                // / 255, about 0.5. The stamps thus fade together with their card.
                st.sprite.SetAlpha(float((fade->colour >> 24) & 0xFF) / 255.0f);
            }
            st.sprite.Draw(&m);
        }
    }
    for (int32_t i : {SC_FIRSTINFO, SC_STAR, SC_DAYBONUS}) {
        if (m_Sprites[i].IsVisible() != 0) {
            m_Sprites[i].Draw(nullptr);
        }
    }
    m_TitlePlate.Draw();
    DrawName(0, int32_t(m_fBase) - 20);
    if (m_Sprites[SC_CARD1].IsVisible() != 0) {
        DrawName(1, int32_t(m_fBase) - 420);
    }
    DrawDialog(m_pDialog);
    if (m_Sprites[SC_DAYBONUS].IsVisible() != 0 && m_aDayBonus[0] != 0) {
        DrawDayBonusText();
    }
    DrawLayer_Select(old);
}

void CStampContinue::DrawName(int32_t c, int32_t priority)
{
    const CSprite& card = m_Sprites[SC_CARD0 + c];
    const SpriteElementValues* at = card.GetElementValues(m_bEvent != 0 ? 71 : 72);
    if (card.IsVisible() == 0 || at == nullptr || m_pName == nullptr) {
        return;
    }
    // One character more than is copied, so the text ends in a zero even when all 16 are used.
    char name[17] = {};
    for (int32_t i = 0; i < 16 && m_pName[i] != 0; ++i) {
        name[i] = m_pName[i];
    }
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(2);
    FontPrint_SetColor(0, 0, 0, 255);
    FontPrint_SetPriority(priority);
    FontPrint_SetScale(at->scaleX, at->scaleY);
    FontPrint_Printf(int32_t(at->x), int32_t(at->y), "%s", name);
}
