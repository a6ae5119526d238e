// modeselect.cpp -- the mode select screen
//
// [SECTION] tables: the modes, the sprites, the sounds
// [SECTION] construction, availability, destruction
// [SECTION] update: the states, the time limits, the touches, the sprites
// [SECTION] the buttons, the TV and its panels
// [SECTION] the start of the chosen mode
// [SECTION] draw
// [SECTION] free functions
#include "screens/entry/modeselect.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/config/configmgr.h"
#include "app/frametimer.h"
#include "app/misc/calendar.h"
#include "app/misc/draw.h"
#include "app/playlog/booklog.h"
#include "devices/touchpanel.h"
#include "displays/chara/chrtrunk.h"
#include "displays/chara/seats.h"
#include "displays/ingame/guide.h"
#include "displays/plates/nameplate.h"
#include "displays/widgets/generalbar.h"
#include "displays/widgets/modetv.h"
#include "game/game.h"
#include "graphicscore/jbmatrix.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/sofdecmgr.h"
#include "resource/soundmgr.h"
#include "screens/entry/entryservices.h"
#include "screens/events/eventstage.h"
#include "screens/gameover/gameover.h"
#include "screens/items/itemget.h"
#include "screens/notices/limitedspmatch.h"
#include "screens/notices/localevent.h"
#include "screens/notices/notices.h"
#include "system/netmgr.h"

namespace {

// ---- [SECTION] tables

struct ModeRow {
    const char* button; // the button's animation
    int32_t gameType;
    int32_t sequence;
};
// Rows stand in the order of the mode numbers: LoadLayout takes the button name by i -
// MSS_BUTTON0, so a moved row would give a button another mode's animation.
const ModeRow kModes[MODESEL_MODES] = {
    {"Wzv2_ModeSelect_WholeCountry", GAMETYPE_FOUR, GAMESEQ_TRAINING},
    {"Wzv2_ModeSelect_Doubles", GAMETYPE_DOUBLES, GAMESEQ_DOUBLESSTART},
    {"Wzv2_ModeSelect_Event", GAMETYPE_EVENT, GAMESEQ_EVENT},
    {"Wzv2_ModeSelect_Shop_2p", GAMETYPE_SHOP2P, GAMESEQ_STOREFIGHT},
    {"Wzv2_ModeSelect_Shop_4p", GAMETYPE_SHOP4P, GAMESEQ_TRAINING},
    {"Wzv2_ModeSelect_Com", GAMETYPE_FOUR, GAMESEQ_TRAINING},
    {"Wzv2_ModeSelect_StoreEvent_2P", GAMETYPE_SHOP2P, GAMESEQ_STOREFIGHT},
    {"Wzv2_ModeSelect_StoreEvent_4P", GAMETYPE_FOUR, GAMESEQ_TRAINING},
};
// The mode's background sound (row 2) and its column.
struct Background {
    const char* path;
    int32_t column;
};
// Indexed by mode number in SelectMode, so the order must match kModes. The store-event modes
// repeat the sounds of the shop pair: 414 for two players, 413 for four.
const Background kBackgrounds[MODESEL_MODES] = {
    {"se/502_tv_1and2round.adx", 148}, {"se/604_modebg_doubles.adx", 206}, {"se/415_modebg_ivent.adx", 73},
    {"se/414_modebg_local.adx", 72},   {"se/413_modebg_world.adx", 71},    {"se/413_modebg_world.adx", 71},
    {"se/414_modebg_local.adx", 72},   {"se/413_modebg_world.adx", 71},
};
// The ordinary buttons and the store-event ones.
constexpr int32_t kOrdinary[] = {0, 1, 2, 3, 4, 5};
constexpr int32_t kStoreEvent[] = {6, 7};

// Update waits until this bank is loaded before LoadLayout asks for charts, animations and
// textures from it.
constexpr char kBank[] = "v2_select";
constexpr char kChart[] = "v2_select/PXC/Wzv2_Select_All";
constexpr char kTexture[] = "v2_select/TEX/Wzv2_Select_All";
constexpr char kSpChart[] = "v2_select/PXC/Wzv3_SpecialGenre_Select";
constexpr char kSpTexture[] = "v2_select/TEX/Wzv3_SpecialGenre_Select";

constexpr int32_t kLayer = 61;
// An off-screen target: UpdateTouch creates it at the movie's size and plays the movie into it,
// and DrawTvScreen then draws its texture as a quad on the TV.
constexpr int32_t kMovieLayer = 41;
constexpr int32_t kMovieW = 448, kMovieH = 278;
constexpr int32_t kTvScreenElement = 1; // where the TV shows its movie
// A higher number lies further back. The buttons at 4998 are therefore in front of the TV, and the
// info panels at 5000 + 2 are behind its frame.
constexpr int32_t kTvPriority = 5000;

// The sprites: animation, priority (relative to the row named, or absolute), clips after loading.
struct SpriteRow {
    const char* anim; // null: the mode button of the row's mode
    bool special;     // the special-genre sheet
    int32_t priority;
    // The named row must stand earlier in the table, because LoadLayout reads its finished
    // priority while setting up this one.
    int32_t relativeTo; // -1 absolute
    int32_t clip;       // the clip it rests at, hidden
    int32_t firstClip;  // -1: evaluated at `clip` only; else first this clip
};
// The row order is the MSS_ numbering, and Draw walks it in ranges from one named sprite to
// another. A new row needs its number in the same place, and must fall inside one of those ranges
// to be drawn.
const SpriteRow kSpriteRows[MODESEL_SPRITES] = {
    {"Wzv2_ModeSelect_TV", false, kTvPriority, -1, 1, -1},
    {nullptr, false, 4998, -1, 4, -1},
    {nullptr, false, 4998, -1, 4, -1},
    {nullptr, false, 4998, -1, 4, -1},
    {nullptr, false, 4998, -1, 4, -1},
    {nullptr, false, 4998, -1, 4, -1},
    {nullptr, false, 4998, -1, 4, -1},
    {nullptr, false, 4998, -1, 4, -1},
    {nullptr, false, 4998, -1, 4, -1},
    {"Wzv2_CharaSelect_Kettei_Circle", false, 4998, -1, 4, -1},
    {"Wzv2_ModeSelect_GenteiInfo", false, 2, MSS_TV, 0, -1},
    {"Wzv2_ModeSelect_EventInfo", false, 2, MSS_TV, 0, -1},
    {"Wzv2_ModeSelect_ChallengeInfo", false, 2, MSS_TV, 0, -1},
    {"Wzv2_ModeSelect_StoreEventInfo", false, 2, MSS_TV, 0, -1},
    {"Wzv2_ModeSelect_Event_ButtonInfo", false, 3996, -1, 2, 0},
    {"Wzv2_ModeSelect_Event_Invitation", false, 1980, -1, 2, 0},
    {"Wzv2_ModeSelect_Event_YesButton", false, -2, MSS_INVITATION, 2, 0},
    {"Wzv2_ModeSelect__ComText", false, 1980, -1, 2, 0},
    {"Wzv2_ModeSelect_Taijin_Button", false, -2, MSS_TRIAL_TEXT, 4, 0},
    {"Wzv2_ModeSelect_Otamesi_Button", false, -2, MSS_TRIAL_TEXT, 4, 0},
    {"Wzv2_ModeSelect_Com_Not_Play", false, -2, MSS_TRIAL_TEXT, 2, 0},
    {"SpecialGenre_Select_Base", true, 1980, -1, 2, 0},
    {"SpecialGenre_Select_Base_No", true, -2, MSS_SPGENRE_BASE, 2, 0},
    {"SpecialGenre_Select_Base_Yes", true, -2, MSS_SPGENRE_BASE, 2, 0},
};
// The place on the invitation to which its yes button is attached, so that the button follows the
// invitation's own animation.
constexpr int32_t kInvitationYesElement = 52;
// The challenge info's text and picture places, the special-genre base's picture place.
constexpr int32_t kChallengeTextElement = 62, kChallengePictureElement = 92, kSpGenrePictureElement = 89;
constexpr float kEventButtonInfoShiftY = 98.0f;

// Frames of the states.
constexpr float kDecideFrames = 30.0f, kCloseFrames = 30.0f, kFadeFrames = 60.0f, kStartFrames = 60.0f;
// The closing state lasts 10 frames but the count runs 20, so the invitation's out clip starts
// when the next states are already running. UpdateSprites runs the count down whatever the state
// is.
constexpr float kInviteCloseFrames = 10.0f, kInviteCloseCount = 20.0f, kPanelDelay = 30.0f;
// Seconds at which the tick sounds begin: 10 for the mode choice, 15 for the two questions.
// UpdateTimer lowers the running count by one with each tick.
constexpr int32_t kChoiceCountDown = 10, kQuestionCountDown = 15;

// The port is not kept, so a sound started here cannot be stopped later; the mode's background
// keeps its own port in m_iBgPort for that.
void PlaySe(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }
void PlayVoice(const char* path, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortVoice(), path, 3, column, 512.0f, 0);
}
constexpr char kDecideSe[] = "se/20_Kettei.adx";
constexpr int32_t kDecideColumn = 22;

// The clip from frame 0 with the next one queued (looping on).
void Play(CSprite& s, int32_t clip, int32_t next) { s.PlayFromStart(clip, next, 0); }
// The clip once from frame 0, staying at its end.
void PlayOnce(CSprite& s, int32_t clip) { Play(s, clip, -1); }
// The clip once from frame 0, hiding at its end.
void PlayOut(CSprite& s, int32_t clip)
{
    // Starting a clip is what brings a sprite up on this screen, so a hidden one is left alone;
    // otherwise a button that was never shown would appear just to leave.
    if (!s.IsVisible()) {
        return;
    }
    PlayOnce(s, clip);
    s.SetAutoHide(1);
}
void Hide(CSprite& s) { s.SetVisible(0); }

// Month and day of a yyyymmdd date.
int32_t MonthOf(int32_t date) { return (date % 10000) / 100; }
// For a date ending in 0315, % 100 leaves 15 here, while MonthOf reduces it to 315 and divides by
// 100 for 3.
int32_t DayOf(int32_t date) { return date % 100; }
// The weekday of a yyyymmdd date as the panels count it (Monday 0).
int32_t PanelWeekday(int32_t date) { return (WzMisc::GetDayOfWeek(date) + 6) % 7; }

// Sends one number to a part of the general bar. Part 2 gets the seconds left from UpdateTimer,
// and StartStep sends -1 to both parts.
void SendBar(int32_t part, int32_t command, int32_t value)
{
    const GeneralBarParam p(value);
    GeneralBar_SendCommand(part, command, &p);
}

// The invitation's first "%s" becomes the player's name; everything else stands as it is (the
// text is data: it is never a format).
std::string InvitationText(const char* text, const char* name)
{
    // A null text becomes an empty string, since building a std::string from a null pointer is
    // undefined.
    std::string out = text != nullptr ? text : "";
    const size_t at = out.find("%s");
    if (at != std::string::npos) {
        // Replaces just the two characters found: "To %s: %s" with the name ABC gives "To ABC:
        // %s". A name that itself holds "%s" is not searched again.
        out.replace(at, 2, name != nullptr ? name : "");
    }
    return out;
}

// The newest screen. Each constructor overwrites it, and a destructor clears it only while it
// still points at the screen being destroyed.
CV2ModeSelect* g_pModeSelect = nullptr;
// Negative means no forced mode. ModeSelect_SetForcedMode sets it before a screen is made, and
// that screen's constructor uses it up.
int32_t g_iForcedMode = -1;

} // namespace

// ---- [SECTION] construction, availability, destruction

CV2ModeSelect::CV2ModeSelect(PnTask* parent) : CPhaseTask(parent)
{
    TouchArea_Init(&m_Touch);
    g_pModeSelect = this;
    NamePlate_SetModeMonitorOpen(m_bButtonsUp);
    const CPlayerData* me = Game_GetMyPlayerData();
    // Set from rank 10 up; without a player it stays 0. Decided asks the trial question only when
    // it is 0, and StartChosenMode uses it to pick the kind of CPU battle.
    m_bRankFlag = me != nullptr && me->m_ICCardData.m_PlayerStatus.RankV3 >= 10 ? 1 : 0;
    // Must run before ComputeAvailability, which reads m_bLocalEvent. The stamp flags set here are
    // also needed by StartChosenMode, even on the forced path.
    InitEventInfo();
    ComputeAvailability();
    // Only the ordinary path takes the asset group and the name plate. m_bTookAssets records that,
    // so the destructor does not release a group the forced path never took.
    if (g_iForcedMode < 0) {
        ChrTrunkMgr_Start(-1);
        Game_AddRefAssetGroup(0);
        m_bTookAssets = 1;
        NamePlateTask_Release();
        NamePlateTask_CreateOwnPlate();
        return;
    }
    // A continue's forced mode starts at once; the screen never draws.
    m_iChosen = g_iForcedMode;
    // Works without the layout, as it touches no sprite. The forced mode is not checked against
    // m_Avail, and a number out of range falls back to the two-player shop mode.
    StartChosenMode();
    // Cleared after the start, so ModeSelect_GetForcedMode still gives the mode while it is being
    // started, and the next screen opens normally.
    g_iForcedMode = -1;
    Kill();
}

void CV2ModeSelect::InitEventInfo()
{
    CPlayerData* me = Game_GetMyPlayerData();
    m_bLocalEvent = LocalEventCtrl_GetActiveEvent() > 0 ? 1 : 0;
    // Set only with a player present, 16 stamps or more and no local event. StartChosenMode relies
    // on this: it reads the player's stamps without a null check once the flag is set.
    m_bStampSpecial = me != nullptr && PlayerData_GetStampNum(me) >= 16 && !m_bLocalEvent ? 1 : 0;
    // Ten event stamps buy the bonus start: StartChosenMode then adds 4 stage levels instead of 3
    // and uses the stamps up.
    m_bEventStampBonus = me != nullptr && me->GetEventStamp() >= 10 ? 1 : 0;
    m_iCountDown = kChoiceCountDown;
    if (CEventData* event = Game_GetEventData(); event != nullptr && event->m_pEvent != nullptr) {
        m_EventName = event->m_pEvent->m_Conf.title;
    }
}

void CV2ModeSelect::ComputeAvailability()
{
    // Everything starts unavailable and is then switched on. A local event returns early with at
    // most the two store-event modes, so the ordinary and store-event buttons are never offered
    // together.
    std::fill(std::begin(m_Avail), std::end(m_Avail), 0);
    if (m_bLocalEvent) {
        m_Avail[MODESEL_STOREEVENT2P] = LocalEventCtrl_GetStoreEventNo() > 0 ? 1 : 0;
        m_Avail[MODESEL_STOREEVENT4P] = LocalEventCtrl_GetEventNo() > 0 ? 1 : 0;
        return;
    }
    // Does not depend on the network state, which makes it the fallback when the modes below
    // cannot be offered.
    m_Avail[MODESEL_SHOP2P] = 1;
    // The remaining ordinary modes need this network state. Four of them also depend on the
    // national entry, while the event mode has a check of its own.
    if (NetMgr_GetNetStatus() == 2) {
        const int32_t n = Game_GetZenkokuEntry() != 0 ? 1 : 0;
        m_Avail[MODESEL_NATIONAL] = m_Avail[MODESEL_DOUBLES] = m_Avail[MODESEL_SHOP4P] = m_Avail[MODESEL_COM] = n;
        m_Avail[MODESEL_EVENT] = Game_IsEventEntryOk() != 0 ? 1 : 0;
    }
    if (LocalEventCtrl_GetActiveEvent() > 0) {
        m_Avail[MODESEL_EVENT] = m_Avail[MODESEL_COM] = 0;
        m_Avail[MODESEL_NATIONAL] = LocalEventCtrl_IsEventSet(0) != 0 ? 1 : 0;
        m_Avail[MODESEL_SHOP2P] = LocalEventCtrl_IsEventSet(1) != 0 ? 1 : 0;
    }
    // The COM button is never offered directly: the trial question leads there.
    m_Avail[MODESEL_COM] = 0;
    // Auto play drops the shop modes only if national play is on offer; without it, the two-player
    // shop mode has to remain as something to choose.
    if (CConfigMgr::GetAutoPlay() != 0 && m_Avail[MODESEL_NATIONAL]) {
        m_Avail[MODESEL_SHOP2P] = m_Avail[MODESEL_SHOP4P] = 0;
    }
}

CV2ModeSelect::~CV2ModeSelect()
{
    // Not on the screen base: its creator makes a new one while one is still up.
    if (g_pModeSelect == this) {
        g_pModeSelect = nullptr;
        // Inside the test on purpose: an older screen going away must not report the monitor
        // closed while a newer one is using it.
        NamePlate_SetModeMonitorOpen(0);
    }
    SpChallenge_ReleaseTexture(-1);
    HideInfoPanels();
    ChrTrunkMgr_End();
    // A screen made for a forced mode took no group, and releasing one here would unbalance the
    // count.
    if (m_bTookAssets) {
        Game_ReleaseAssetGroup(0);
    }
    StopBackground();
    ModeTV_Delete();
    TouchArea_Destroy(&m_Touch);
}

// ---- [SECTION] update

void CV2ModeSelect::Update()
{
    // Until the bank is in memory nothing runs, so the states do not count frames and no time
    // limit starts.
    if (!DataBankMgr_IsLoaded(kBank)) {
        return;
    }
    // The layout takes a whole update of its own; the first state begins in the one after.
    if (!m_bLoaded) {
        LoadLayout();
        return;
    }
    RunRows(kPhases);
    // The order matters. The time limit comes before the touches, so when both fall in one frame
    // the time-out wins: it has already set the answer or turned the touches off. The sprites come
    // last, so clips started this frame are evaluated before Draw.
    UpdateTimer();
    UpdateTouch();
    UpdateSprites();
}

// Sets up each sprite from its table row, leaves it hidden at its resting clip, and then makes the
// few adjustments the table cannot express.
void CV2ModeSelect::LoadLayout()
{
    for (int32_t i = 0; i < MODESEL_SPRITES; ++i) {
        const SpriteRow& r = kSpriteRows[i];
        char anim[96];
        // Rows without a name are mode buttons: the one at MSS_BUTTON0 + 1 gets
        // v2_select/PXA/Wzv2_ModeSelect_Doubles. snprintf cuts a name that does not fit in 96
        // bytes, so a longer one would not be found.
        snprintf(anim, sizeof anim, "v2_select/PXA/%s", r.anim != nullptr ? r.anim : kModes[i - MSS_BUTTON0].button);
        // The limited-match panel, for example, gets the TV's 5000 + 2 = 5002, and the
        // invitation's yes button 1980 - 2 = 1978.
        const int32_t priority = r.relativeTo < 0 ? r.priority : m_Sprites[r.relativeTo].GetPriority() + r.priority;
        CSprite& s = m_Sprites[i];
        s.Setup(DataBankMgr_GetPxc(r.special ? kSpChart : kChart), DataBankMgr_GetPxa(anim),
                DataBankMgr_GetTex(r.special ? kSpTexture : kTexture), 1, 1.0f, priority);
        // These rows have their first clip evaluated at frame 0 and then the resting clip, in that
        // order, so the resting clip has the last word.
        if (r.firstClip >= 0) {
            s.SetClip(r.firstClip);
            s.SetFrame(0.0f);
            s.Evaluate(0);
        }
        s.SetClip(r.clip);
        s.SetFrame(0.0f);
        s.Evaluate(0);
        // Sprites stay hidden until a state starts one of their clips.
        Hide(s);
    }
    // The store-event buttons carry their kind in cell clip 11.
    WzMisc::DrawSpriteCell(&Button(MODESEL_STOREEVENT2P), 11, 0);
    // The value is 0 on the two-player button and 1 on the four-player one, matching the variant
    // ShowInfoPanel draws on the store-event panel.
    WzMisc::DrawSpriteCell(&Button(MODESEL_STOREEVENT4P), 11, 1);
    // Shifts the event button's info by 98 in y on top of the matrix it already has, so the rest
    // of its placement is kept.
    jbMatrix m;
    m_Sprites[MSS_EVENT_BUTTON_INFO].GetMatrix(&m);
    const jbVector shift = {0.0f, kEventButtonInfoShiftY, 0.0f};
    jbMatrix moved;
    jbTranslateMatrix(&moved, &m, &shift);
    m_Sprites[MSS_EVENT_BUTTON_INFO].SetMatrix(&moved);
    m_Sprites[MSS_INVITATION_YES].AttachTo(&m_Sprites[MSS_INVITATION], kInvitationYesElement);
    // Set last, since Draw tests only this flag before it uses the sprites.
    m_bLoaded = 1;
}

// Kind and group belong together: UpdateTouch looks for area names that exist in the group loaded
// for that kind. A null group leaves the old areas in place, which does no harm with
// MODESEL_TOUCH_NONE because nothing is tested then.
void CV2ModeSelect::SetTouch(int32_t kind, const char* group)
{
    m_iTouchKind = kind;
    if (group != nullptr) {
        TouchArea_SetGroup(&m_Touch, group);
    }
}

// ---- [SECTION] the states
//
// Each state with its frames and the state after; the runner counts the frame after the step,
// before the time limit and the touches (a state they decide on starts counting in the frame after).
// A state that opens a window does so as it is left, in the frame after it was entered; the decided
// state and the first check choose the state after in their steps. The four waits hold the time
// limit (30 seconds), the bar's seconds read from their frames; an answer ends one early, and the
// time-out's own work (the default choice, the first button) is the time limit's, after the count.

const ScreenPhase<CV2ModeSelect> CV2ModeSelect::kPhases[] = {
    {MODESEL_INVITE_CHECK, "invite check", kNextFrame, MODESEL_INVITE_CHECK, &CV2ModeSelect::InviteCheck},
    {MODESEL_INVITE_OPEN, "invite open", kNextFrame, MODESEL_INVITE_WAIT, nullptr, nullptr, &CV2ModeSelect::OpenInvite},
    {MODESEL_INVITE_WAIT, "invite wait", MODESEL_CHOICE_FRAMES, MODESEL_INVITE_CLOSE, &CV2ModeSelect::InviteWait,
     nullptr, &CV2ModeSelect::InviteAnswered},
    {MODESEL_INVITE_CLOSE, "invite close", kInviteCloseFrames, MODESEL_OPEN, &CV2ModeSelect::CloseInvite, nullptr,
     &CV2ModeSelect::InviteClosed},
    {MODESEL_OPEN, "open", kNextFrame, MODESEL_SELECT, nullptr, nullptr, &CV2ModeSelect::OpenSelect},
    {MODESEL_SELECT, "select", MODESEL_CHOICE_FRAMES, MODESEL_DECIDED, nullptr},
    {MODESEL_DECIDED, "decided", kDecideFrames, MODESEL_DECIDED, &CV2ModeSelect::Decided},
    {MODESEL_TRIAL_OPEN, "trial open", kNextFrame, MODESEL_TRIAL_WAIT, nullptr, nullptr, &CV2ModeSelect::OpenTrial},
    {MODESEL_TRIAL_WAIT, "trial wait", MODESEL_CHOICE_FRAMES, MODESEL_TRIAL_CLOSE, &CV2ModeSelect::TrialWait},
    {MODESEL_TRIAL_CLOSE, "trial close", kCloseFrames, MODESEL_FADE, nullptr, nullptr, &CV2ModeSelect::CloseTrial},
    {MODESEL_SPGENRE_OPEN, "spgenre open", kNextFrame, MODESEL_SPGENRE_WAIT, nullptr, nullptr,
     &CV2ModeSelect::OpenSpGenre},
    {MODESEL_SPGENRE_WAIT, "spgenre wait", MODESEL_CHOICE_FRAMES, MODESEL_SPGENRE_CLOSE, &CV2ModeSelect::SpGenreWait},
    {MODESEL_SPGENRE_CLOSE, "spgenre close", kCloseFrames, MODESEL_FADE, nullptr, nullptr,
     &CV2ModeSelect::CloseSpGenre},
    {MODESEL_FADE, "fade", kFadeFrames, MODESEL_START, nullptr, nullptr, &CV2ModeSelect::FadeOut},
    {MODESEL_START, "start", kStartFrames, MODESEL_START, &CV2ModeSelect::StartStep},
};

void CV2ModeSelect::InviteCheck()
{
    // The row names itself as its successor, so the state goes on only through one of the two
    // changes below.
    if (!RowOver()) {
        return;
    }
    CEventData* event = Game_GetEventData();
    CPlayerData* me = Game_GetMyPlayerData();
    // The null checks come first, as the later conditions call through both pointers. The
    // invitation appears only outside a local event, with mail pending, the event open, and the
    // player entered with a nonzero entry word.
    if (!m_bLocalEvent && event != nullptr && me != nullptr && event->IsMailPending() && event->IsEventOpen() &&
        event->CheckEntry(me) && me->GetEntryWord() != 0) {
        m_Invitation = event->m_pEvent->m_Conf.mailmes;
        event->MarkCardEvent();
        ChangePhase(kPhases, MODESEL_INVITE_OPEN);
    } else {
        ChangePhase(kPhases, MODESEL_OPEN);
    }
}

void CV2ModeSelect::OpenInvite()
{
    PlaySe("se/461_event_invitation.adx", 116);
    PlayVoice("system_mirk/500000011.adx", 556);
    // Clip 0 plays once and clip 2 follows in a loop; the questions open with the same pair, and
    // their panels leave with clip 1.
    Play(m_Sprites[MSS_INVITATION], 0, 2);
    Play(m_Sprites[MSS_INVITATION_YES], 0, 2);
    // Touches count from here on, together with the start of the wait, so an answer cannot arrive
    // before the invitation is up.
    SetTouch(MODESEL_TOUCH_INVITATION, "modeselect/eventinfo");
}

void CV2ModeSelect::InviteWait()
{
    const float d = FrameTimer_GetFrameDelta();
    // With a frame delta of 1 this adds 0.1 a frame, so the text goes from 0 to 1 in ten frames.
    // The clamp keeps a long frame from overshooting.
    if (m_fTextAlpha <= 1.0f) {
        m_fTextAlpha = std::clamp(m_fTextAlpha + d / 10.0f, 0.0f, 1.0f);
    }
    // The touch and the time limit set the answer after this step has run, so the wait ends in the
    // following update.
    if (m_iInviteAnswer != 0) {
        GoOn();
    }
}

// Runs as the wait is left and starts the count that UpdateSprites runs down before playing the
// out clips.
void CV2ModeSelect::InviteAnswered() { m_fInviteClose = kInviteCloseCount; }

void CV2ModeSelect::CloseInvite()
{
    const float d = FrameTimer_GetFrameDelta();
    // Takes the text away at the rate it came in: ten frames at 0.1, the length of this state, so
    // it is gone before the out clips start.
    if (m_fTextAlpha > 0.0f) {
        m_fTextAlpha = std::clamp(m_fTextAlpha - d / 10.0f, 0.0f, 1.0f);
    }
}

void CV2ModeSelect::InviteClosed() { SetTouch(MODESEL_TOUCH_NONE, nullptr); }

void CV2ModeSelect::OpenSelect()
{
    SendBar(1, GENERALBAR_OPEN, 105);
    // Opens the seconds display at the whole limit, 1800 / 60 = 30. UpdateTimer sends the falling
    // value from then on.
    SendBar(2, GENERALBAR_OPEN, int32_t(MODESEL_CHOICE_FRAMES / 60.0f));
    PlayVoice("system_mirk/700000206.adx", 1064);
    ShowModeButtons();
    GuideMgr_FadeIn(5);
}

void CV2ModeSelect::Decided()
{
    if (!RowOver()) {
        return;
    }
    // The special challenge is asked first, so while it is open a low-ranked player gets that
    // question and not the trial one. Both belong to national play only.
    if (m_iChosen == MODESEL_NATIONAL && SpChallenge_IsOpen() != 0) {
        ChangePhase(kPhases, MODESEL_SPGENRE_OPEN);
    } else if (m_iChosen == MODESEL_NATIONAL && !m_bRankFlag) {
        ChangePhase(kPhases, MODESEL_TRIAL_OPEN);
    } else {
        // With no question to ask the buttons leave now. Otherwise they stay up behind the
        // question, and CloseTrial or CloseSpGenre calls Close.
        Close();
        ChangePhase(kPhases, MODESEL_FADE);
    }
}

void CV2ModeSelect::OpenTrial()
{
    // The mode choice has used the count up or part of it, and the question has a fresh 30
    // seconds, so the ticks must be armed again.
    m_iCountDown = kQuestionCountDown;
    Play(m_Sprites[MSS_TRIAL_TEXT], 0, 2);
    Play(m_Sprites[MSS_VERSUS_BUTTON], 0, 4);
    Play(m_Sprites[MSS_TRIAL_BUTTON], 0, 4);
    SetTouch(MODESEL_TOUCH_TRIAL, "modeselect/v2_otameshi_select");
}

void CV2ModeSelect::TrialWait()
{
    if (m_iAnswer != 0) {
        // Answer 2 turns national play into the COM mode, the way to that mode from this screen;
        // answer 1 leaves the choice as it was.
        if (m_iAnswer == 2) {
            m_iChosen = MODESEL_COM;
        }
        GoOn();
    }
}

// Runs at the end of its state, so the clip of the pressed button has 30 frames to play before
// everything leaves.
void CV2ModeSelect::CloseTrial()
{
    for (int32_t s : {MSS_TRIAL_TEXT, MSS_VERSUS_BUTTON, MSS_TRIAL_BUTTON}) {
        PlayOut(m_Sprites[s], 1);
    }
    Close();
}

void CV2ModeSelect::OpenSpGenre()
{
    m_iCountDown = kQuestionCountDown;
    // Fetched again because the info panel may never have been shown, and HideInfoPanels clears
    // the pointer each time.
    m_pChallengePicture = SpChallenge_GetTexture(0);
    Play(m_Sprites[MSS_SPGENRE_BASE], 0, 2);
    Play(m_Sprites[MSS_SPGENRE_NO], 0, 2);
    Play(m_Sprites[MSS_SPGENRE_YES], 0, 2);
    BakeChallengeCells(m_Sprites[MSS_SPGENRE_BASE]);
    SetTouch(MODESEL_TOUCH_SPGENRE, "modeselect/modeselect3");
}

void CV2ModeSelect::SpGenreWait()
{
    if (m_iAnswer != 0) {
        // Yes and the time-out both give answer 1 and enter the challenge; no gives 2 and stores
        // 0. Written in either case, so an earlier entry does not linger.
        Game_SetSpChallengeEntry(m_iAnswer != 2 ? 1 : 0);
        GoOn();
    }
}

void CV2ModeSelect::CloseSpGenre()
{
    for (int32_t s : {MSS_SPGENRE_BASE, MSS_SPGENRE_NO, MSS_SPGENRE_YES}) {
        PlayOut(m_Sprites[s], 1);
    }
    Close();
}

// Called as the fade state is left, so its 60 frames pass first and leave the TV and the buttons
// time to go. The screen then fades during the start state.
void CV2ModeSelect::FadeOut()
{
    ScreenFade_Start(2, 1, 12.0f);
    // Music can still be playing here if the time ran out with no button touched, since SelectMode
    // is what stops it. The two-player shop mode lets it play on.
    if (m_iChosen != MODESEL_SHOP2P) {
        SoundMgr_FadeOutBgm(180.0f);
    }
}

void CV2ModeSelect::StartStep()
{
    // Once: the book log's line and the counters are the play's, whatever the flow takes.
    if (RowOver() && !m_bStarted) {
        // The row leads back to itself, so its time can be over in several updates before the
        // sequence change takes the screen down. Setting the flag first keeps the start to one
        // pass.
        m_bStarted = 1;
        SendBar(1, GENERALBAR_CHANGE, -1);
        SendBar(2, GENERALBAR_CHANGE, -1);
        StartChosenMode();
    }
    // the game flow kills the screen with the sequence change
}

// The period cells of the special challenge (the question's base and the challenge panel).
void CV2ModeSelect::BakeChallengeCells(CSprite& s)
{
    SpChallengeInfo info{};
    // Without challenge data the cells keep what they had.
    if (SpChallenge_GetInfo(0, &info) == 0) {
        return;
    }
    // Pairs of cell and value. The times go in whole, with 0 in the cell after each. In the
    // weekday cells Monday is 0, so a day that GetDayOfWeek counts as 0 becomes (0 + 6) % 7 = 6.
    const int32_t cells[][2] = {
        {3, MonthOf(info.StartDate)},       {4, DayOf(info.StartDate)},       {5, info.StartTime}, {6, 0},
        {7, MonthOf(info.EndDate)},         {8, DayOf(info.EndDate)},         {9, info.EndTime},   {10, 0},
        {11, PanelWeekday(info.StartDate)}, {12, PanelWeekday(info.EndDate)},
    };
    for (const auto& c : cells) {
        WzMisc::DrawSpriteCell(&s, c[0], c[1]);
    }
}

void CV2ModeSelect::UpdateTimer()
{
    const int32_t s = m_Phase.Phase();
    if (s != MODESEL_INVITE_WAIT && s != MODESEL_SELECT && s != MODESEL_TRIAL_WAIT && s != MODESEL_SPGENRE_WAIT) {
        return;
    }
    const float left = MODESEL_CHOICE_FRAMES - m_Phase.Frames(); // each wait starts with its 30 seconds
    // The invitation's wait shows no seconds and has no ticks; running out of time simply counts
    // as an answer.
    if (s == MODESEL_INVITE_WAIT) {
        if (RowOver()) {
            m_iInviteAnswer = 1;
        }
        return;
    }
    // Cuts to whole seconds: 1799 frames left already show 29, and the last 59 frames show 0.
    SendBar(2, GENERALBAR_CHANGE, int32_t(left / 60.0f));
    // With the count at 10 the first tick comes at 600 frames left, the next at 540, and the last
    // at 0, after which -1 stops them. At most one tick plays per frame, so after a long frame the
    // missed ones follow in the next updates.
    if (m_iCountDown >= 0 && int32_t(left) <= m_iCountDown * 60) {
        // Counts from 4 up use the first sound; 3, 2, 1 and 0 use the second.
        if (m_iCountDown >= 4) {
            PlaySe("se/count_down1.adx", 388);
        } else {
            PlaySe("se/count_down2.adx", 389);
        }
        --m_iCountDown;
    }
    if (!RowOver()) {
        return;
    }
    if (s == MODESEL_SELECT) {
        // A mode touched but not confirmed is kept. Otherwise a local event falls to its
        // two-player mode if offered, else the four-player one, and an ordinary day to national
        // play if offered, else the two-player shop mode.
        if (m_iChosen < 0) {
            m_iChosen = m_bLocalEvent ? (m_Avail[MODESEL_STOREEVENT2P] ? MODESEL_STOREEVENT2P : MODESEL_STOREEVENT4P)
                                      : (m_Avail[MODESEL_NATIONAL] ? MODESEL_NATIONAL : MODESEL_SHOP2P);
        }
        Decide();
    } else if (s == MODESEL_TRIAL_WAIT && m_iAnswer == 0) {
        // A time-out plays the same sound and clip as a touch on the versus button and gives the
        // same answer, so TrialWait need not tell them apart.
        PlaySe(kDecideSe, kDecideColumn);
        PlayOnce(m_Sprites[MSS_VERSUS_BUTTON], 8);
        m_iAnswer = 1;
    } else if (s == MODESEL_SPGENRE_WAIT && m_iAnswer == 0) {
        // Running out of time here means yes, so the challenge is entered.
        PlaySe(kDecideSe, kDecideColumn);
        PlayOnce(m_Sprites[MSS_SPGENRE_YES], 3);
        m_iAnswer = 1;
    }
}

void CV2ModeSelect::Decide()
{
    PlaySe(kDecideSe, kDecideColumn);
    CChrTrunkMgr_SetMomentumID(102, -1, 0);
    ChrTrunkMgr_SetBusy(0);
    PlayOnce(m_Sprites[MSS_DECIDE], 8);
    // Ends the mode touches at once, so the choice cannot change during the 30 frames of the
    // decided state, and a touch in the same frame as a time-out is ignored.
    SetTouch(MODESEL_TOUCH_NONE, nullptr);
    ChangePhase(kPhases, MODESEL_DECIDED);
}

void CV2ModeSelect::UpdateTouch()
{
    switch (m_iTouchKind) {
    case MODESEL_TOUCH_MODES: {
        if (!TouchArea_HitTest(&m_Touch)) {
            return;
        }
        int32_t m = -1;
        // The id comes from the touch data, so its range is checked before it indexes m_Avail.
        if (TouchArea_GetHitId(&m_Touch, "button", &m) && m >= 0 && m < MODESEL_MODES) {
            if (!m_Avail[m]) {
                // The COM button is not drawn when it is not offered: no sound for it then.
                TouchPanel_Release(m != MODESEL_COM || m_Sprites[MSS_BUTTON0 + m].IsVisible() ? 1 : 0);
                return;
            }
            // A second touch on the chosen mode does nothing; otherwise its sounds, clips and
            // movie would start over.
            if (m == m_iChosen) {
                return;
            }
            SelectMode(m);
            // Takes down the previous mode's panel and stops its movie before the new one begins,
            // and must therefore come before ShowInfoPanel and the movie start.
            HideInfoPanels();
            // The challenge panel comes before the limited-match one when both are open, and marks
            // the open match in a cell of its own.
            if (m == MODESEL_NATIONAL && SpChallenge_IsOpen() != 0) {
                ShowInfoPanel(1, 1);
                PlaySe("se/447_limited_item.adx", 102);
            } else if (m == MODESEL_NATIONAL && LimitedSpMatch_IsOpen() != 0) {
                ShowInfoPanel(1, 0);
                PlaySe("se/447_limited_item.adx", 102);
            } else if (m == MODESEL_EVENT) {
                ShowInfoPanel(0, 0);
            } else if (m == MODESEL_STOREEVENT2P || m == MODESEL_STOREEVENT4P) {
                // The variant is 0 for the two-player mode and 1 for the four-player one.
                ShowInfoPanel(0, m - MODESEL_STOREEVENT2P);
            } else {
                // Modes without a panel show their movie. The target must exist before the movie
                // plays into it, and the mode number picks the movie; m_bMovieOn then lets
                // DrawTvScreen use the target's texture.
                DrawLayer_CreateTarget(kMovieLayer, kMovieW, kMovieH, 0);
                SofdecMgr_Play(0, m, 1, 3, kMovieLayer, kMovieW, kMovieH);
                SofdecMgr_Start(0);
                m_bMovieOn = 1;
            }
        } else if (TouchArea_IsHit(&m_Touch, "decide")) {
            // Decide needs a chosen mode; without one the touch is refused and the screen stays as
            // it is.
            if (m_iChosen < 0) {
                TouchPanel_Release(1);
            } else {
                Decide();
            }
        }
        return;
    }
    case MODESEL_TOUCH_TRIAL:
    case MODESEL_TOUCH_SPGENRE:
        // The first answer stands: later touches are dropped until the wait's step takes it in the
        // next update.
        if (m_iAnswer != 0 || !TouchArea_HitTest(&m_Touch)) {
            return;
        }
        PlaySe(kDecideSe, kDecideColumn);
        if (m_iTouchKind == MODESEL_TOUCH_TRIAL) {
            // The versus area gives 1 and the trial area 2, the values TrialWait reads. The names
            // must match the areas of the touch group that OpenTrial loads.
            if (TouchArea_IsHit(&m_Touch, "KESTREL")) {
                PlayOnce(m_Sprites[MSS_VERSUS_BUTTON], 8);
                m_iAnswer = 1;
            } else if (TouchArea_IsHit(&m_Touch, "LOCAL")) {
                PlayOnce(m_Sprites[MSS_TRIAL_BUTTON], 8);
                m_iAnswer = 2;
            }
        } else if (TouchArea_IsHit(&m_Touch, "yes")) {
            PlayOnce(m_Sprites[MSS_SPGENRE_YES], 3);
            m_iAnswer = 1;
        } else if (TouchArea_IsHit(&m_Touch, "no")) {
            PlayOnce(m_Sprites[MSS_SPGENRE_NO], 3);
            m_iAnswer = 2;
        }
        return;
    case MODESEL_TOUCH_INVITATION: {
        if (m_iInviteAnswer != 0) {
            return;
        }
        // Tested before the trigger check so that the hit test runs on each pass, whichever of the
        // two ends up answering.
        const bool hit = TouchArea_HitTest(&m_Touch) != 0;
        if (hit || TouchPanel_IsTrigger()) {
            // Any hit or any new touch answers the invitation.
            PlaySe(kDecideSe, kDecideColumn);
            PlayOnce(m_Sprites[MSS_INVITATION_YES], 4);
            m_iInviteAnswer = 1;
        }
        return;
    }
    default: return;
    }
}

void CV2ModeSelect::UpdateSprites()
{
    const float d = FrameTimer_GetFrameDelta();
    CSprite& tv = m_Sprites[MSS_TV];
    // Clip 5 is the TV's way out, started by HideModeButtons; it is held at frame 63 and goes no
    // further.
    if (tv.GetClip() == 5 && tv.GetFrame() > 63.0f) {
        tv.SetFrame(63.0f);
    }
    if (m_fInviteClose > 0.0f) {
        m_fInviteClose -= d;
        // At a frame delta of 1, twenty steps take the count from 20 to 0. The test is against 1
        // and the count is then zeroed, so the out clips start once.
        if (m_fInviteClose < 1.0f) {
            m_fInviteClose = 0.0f;
            PlayOut(m_Sprites[MSS_INVITATION], 1);
            PlayOut(m_Sprites[MSS_INVITATION_YES], 1);
        }
    }
    for (CSprite& s : m_Sprites) {
        s.Evaluate(0);
        s.UpdateScaled(1.0f);
    }
}

// ---- [SECTION] the buttons, the TV and its panels

void CV2ModeSelect::ShowModeButtons()
{
    PlaySe("se/391_modetv_on.adx", 57);
    const int32_t tvMode = ModeTV_GetMode();
    // The way in depends on the mode the TV was last in, clip 0 after mode 4, clip 8 after mode 6
    // and clip 6 otherwise, so it has to be read before the next line overwrites it.
    Play(m_Sprites[MSS_TV], tvMode == 4 ? 0 : tvMode == 6 ? 8 : 6, 1);
    ModeTV_SetMode(11, 0.0f);
    const auto comeIn = [this](int32_t m) {
        // Offered buttons come in with 0 and rest at 4; the others come in with 2 and rest at 5.
        // HideModeButtons tells them apart by these clips.
        if (m_Avail[m]) {
            Play(Button(m), 0, 4);
        } else {
            Play(Button(m), 2, 5);
        }
    };
    if (m_bLocalEvent) {
        for (int32_t m : kStoreEvent) {
            comeIn(m);
        }
    } else {
        // The national button's mark: 2 for a full stamp card while the limited match is open, 1
        // for a full card alone, 0 for neither.
        const int32_t mark = m_bStampSpecial && LimitedSpMatch_IsOpen() != 0 ? 2 : m_bStampSpecial ? 1 : 0;
        WzMisc::DrawSpriteCell(&Button(MODESEL_NATIONAL), 11, mark);
        for (int32_t m : kOrdinary) {
            // Unlike the others, the COM button has no unavailable look: if not offered it stays
            // hidden, and UpdateTouch tests for that before it answers a touch on it.
            if (m == MODESEL_COM) {
                if (m_Avail[m]) {
                    Play(Button(m), 0, 4);
                }
                continue;
            }
            comeIn(m);
        }
    }
    // Comes in with the unavailable look, as no mode is chosen yet; SelectMode switches it over on
    // the first choice.
    Play(m_Sprites[MSS_DECIDE], 2, 5);
    CEventData* event = Game_GetEventData();
    CPlayerData* me = Game_GetMyPlayerData();
    // Shown only while the event is open and the player has not entered it.
    if (event != nullptr && me != nullptr && event->IsEventOpen() && !event->CheckEntry(me)) {
        Play(m_Sprites[MSS_EVENT_BUTTON_INFO], 0, 2);
    }
    NamePlateTask_SetOwnPlate(122.0f, 596.0f, 1, 5000);
    SetTouch(MODESEL_TOUCH_MODES, m_bLocalEvent ? "modeselect/v2_modeselect_localevent" : "modeselect/v2_modeselect");
}

void CV2ModeSelect::HideModeButtons()
{
    m_bButtonsUp = 0;
    NamePlate_SetModeMonitorOpen(0);
    PlaySe("se/392_modetv_out.adx", 58);
    PlayOnce(m_Sprites[MSS_TV], 5);
    const auto playOut = [this](int32_t m) {
        CSprite& b = Button(m);
        // Read before PlayOut changes the clip. A button in its unavailable look (2 or 5) leaves
        // with 3, any other with 1. The hidden COM button is skipped by PlayOut.
        const int32_t clip = b.GetClip();
        PlayOut(b, clip == 2 || clip == 5 ? 3 : 1);
    };
    if (m_bLocalEvent) {
        for (int32_t m : kStoreEvent) {
            playOut(m);
        }
    } else {
        for (int32_t m : kOrdinary) {
            playOut(m);
        }
    }
    for (int32_t s : {MSS_DECIDE, MSS_EVENT_BUTTON_INFO, MSS_COM_NOT_PLAY}) {
        PlayOut(m_Sprites[s], 1);
    }
    NamePlateTask_CloseAll();
    SetTouch(MODESEL_TOUCH_NONE, nullptr);
    StopBackground();
}

// Shared by the three ways out of the choice, each of which calls it just before the fade.
// HideInfoPanels also stops the movie, so the TV goes out without one.
void CV2ModeSelect::Close()
{
    GuideMgr_FadeOut();
    HideModeButtons();
    HideInfoPanels();
}

void CV2ModeSelect::StopBackground()
{
    // -1 means nothing is playing. Resetting it makes a second call harmless, as happens when the
    // screen closes and is then destroyed.
    if (m_iBgPort >= 0) {
        SoundMgr_StopPort(m_iBgPort);
        m_iBgPort = -1;
    }
}

void CV2ModeSelect::SelectMode(int32_t m)
{
    m_iChosen = m;
    SoundMgr_PlaySeRestart("se/19_Sentaku_Touch.adx", 2, 21, 1);
    SoundMgr_PlaySeRestart("se/391_modetv_on.adx", 2, 57, 1);
    Play(m_Sprites[MSS_TV], 3, 2);
    CSprite& decide = m_Sprites[MSS_DECIDE];
    // Clip 4 is the button's resting state once a mode is chosen, so changing the choice does not
    // bring it in again.
    if (decide.GetClip() != 4) {
        Play(decide, 6, 4);
    }
    SoundMgr_StopBgm();
    // The port of the previous mode's sound must be stopped before m_iBgPort is overwritten, or
    // that sound could no longer be reached.
    StopBackground();
    m_iBgPort = SoundMgr_GetPortSe();
    SoundMgr_PlayPort(m_iBgPort, kBackgrounds[m].path, 2, kBackgrounds[m].column, 512.0f, 0);
    const bool storeEvent = m == MODESEL_STOREEVENT2P || m == MODESEL_STOREEVENT4P;
    for (int32_t other = 0; other < MODESEL_MODES; ++other) {
        // True for buttons of the same family as the chosen one, so a store-event choice does not
        // touch the ordinary buttons, nor the reverse.
        const bool sameSet = (other == MODESEL_STOREEVENT2P || other == MODESEL_STOREEVENT4P) == storeEvent;
        if (other == m) {
            // The chosen button plays 8 and loops 9. Other offered and visible ones go back to 4,
            // which undoes the previous choice; unavailable ones keep their look.
            Play(Button(other), 8, 9);
        } else if (sameSet && m_Avail[other] && Button(other).IsVisible()) {
            Play(Button(other), 4, 4);
        }
    }
}

// A local event has a single panel and ignores the kind. Otherwise kind 0 is the event panel, and
// kind 1 is the limited match with variant 0 or the special challenge with variant 1.
void CV2ModeSelect::ShowInfoPanel(int32_t kind, int32_t variant)
{
    m_bMovieOn = 0;
    const auto comeIn = [](CSprite& s) {
        Play(s, 0, 2);
        s.SetDelay(kPanelDelay);
    };
    if (m_bLocalEvent) {
        CSprite& s = m_Sprites[MSS_STOREEVENT_INFO];
        comeIn(s);
        WzMisc::DrawSpriteCell(&s, 3, variant);
        return;
    }
    if (kind == 0) {
        CSprite& s = m_Sprites[MSS_EVENT_INFO];
        comeIn(s);
        m_fTextAlpha = -2.0f;
        // The current event's first and last day, and the hour and minute its entries open and
        // close (hhmm).
        if (const CEventData* event = Game_GetEventData(); event != nullptr && event->m_pEvent != nullptr) {
            const EventConf& c = event->m_pEvent->m_Conf;
            // For a time of 1030, / 100 gives the hour 10 and % 100 the minute 30 for the cells
            // below.
            const int32_t from = int32_t(c.entryFrom), to = int32_t(c.entryTo);
            const int32_t cells[][2] = {
                {3, MonthOf(int32_t(c.start))},
                {4, DayOf(int32_t(c.start))},
                {5, MonthOf(int32_t(c.end))},
                {6, DayOf(int32_t(c.end))},
                {7, from / 100},
                {8, from % 100},
                {9, to / 100},
                {10, to % 100},
            };
            for (const auto& cell : cells) {
                WzMisc::DrawSpriteCell(&s, cell[0], cell[1]);
            }
        }
        return;
    }
    if (variant == 0) {
        CSprite& s = m_Sprites[MSS_GENTEI_INFO];
        comeIn(s);
        // Filled by LimitedSpMatch_GetPeriodCells and drawn into cells 3 to 10. Without a setting
        // or a period the panel still appears, with its cells untouched.
        int32_t period[8];
        if (const int32_t* words = LimitedSpMatch_GetSetting();
            words != nullptr && LimitedSpMatch_GetPeriodCells(period)) {
            for (int32_t i = 0; i < 8; ++i) {
                WzMisc::DrawSpriteCell(&s, 3 + i, period[i]);
            }
            WzMisc::DrawSpriteCell(&s, 11, reinterpret_cast<const LimitedSpMatchSetting*>(words)->MinLeague);
        }
        return;
    }
    CSprite& s = m_Sprites[MSS_CHALLENGE_INFO];
    comeIn(s);
    BakeChallengeCells(s);
    WzMisc::DrawSpriteCell(&s, 11, LimitedSpMatch_IsOpen());
    m_pChallengePicture = SpChallenge_GetTexture(0);
    m_ChallengeText = SpChallenge_GetDescription(0);
}

void CV2ModeSelect::HideInfoPanels()
{
    // Hidden at once, with no out clip, because a new panel may come up in the same frame.
    for (int32_t s : {MSS_GENTEI_INFO, MSS_EVENT_INFO, MSS_CHALLENGE_INFO, MSS_STOREEVENT_INFO}) {
        Hide(m_Sprites[s]);
    }
    // DrawChallenge draws no picture while this is null, on the panel or on the question.
    m_pChallengePicture = nullptr;
    SofdecMgr_Stop(0);
    m_bMovieOn = 0;
}

// ---- [SECTION] the start of the chosen mode

void CV2ModeSelect::StartChosenMode()
{
    // Anything outside the table becomes the two-player shop mode, so the log line and the switch
    // below see a valid number. A forced mode can reach this without having been checked.
    const int32_t m = m_iChosen < 0 || m_iChosen >= MODESEL_MODES ? MODESEL_SHOP2P : m_iChosen;
    BookLog_WritePlayerRecord(m);
    const bool continuing = Continue_IsContinued() != 0;
    // The mode select's counters: the first play's or the continue's row of the mode.
    const auto count = [continuing](void (*first)(), void (*again)()) { (continuing ? again : first)(); };
    CPlayerData* me = Game_GetMyPlayerData();
    const auto fade = [] { ScreenFade_Start(3, 2, 8.0f); };
    // The common end of national play, COM play and the four-player store event, which all go on
    // to the training sequence.
    const auto nationalTail = [&] {
        if (me != nullptr && me->IsTeamMember()) {
            CConfigMgr::CountTeamPlay();
        }
        Game_SetEventModeFlag(0);
        fade();
        Game_SetNextSequence(GAMESEQ_TRAINING);
    };
    switch (m) {
    case MODESEL_NATIONAL:
    case MODESEL_COM:
        Game_MarkNationalPlay();
        CConfigMgr::SetPlayKind(0);
        // Ordinary counters and no stamps spent, either without a full card or for a COM play by a
        // player of rank 10 or above. Otherwise the limited match is drawn and 16 stamps are paid.
        if (!m_bStampSpecial || (m == MODESEL_COM && m_bRankFlag)) {
            count(CConfigMgr::CountNationalFirst, CConfigMgr::CountNationalContinue);
        } else {
            LimitedSpMatch_Draw();
            const int32_t stamps = PlayerData_GetStampNum(me);
            // Guards the subtraction, so the number cannot go below zero: 20 stamps leave 4.
            if (stamps > 15) {
                PlayerData_SetStampNum(me, stamps - 16);
            }
            count(CConfigMgr::CountStampFirst, CConfigMgr::CountStampContinue);
        }
        Game_SetGameType(GAMETYPE_FOUR);
        if (m == MODESEL_COM) {
            // Players of rank 10 or above get kind 2, others kind 1. From this screen COM is
            // reached through the trial question, asked only below that rank; a forced mode can
            // bring either.
            Game_SetCpuBattle(m_bRankFlag ? 2 : 1);
            CConfigMgr::CountComPlay(Game_GetContinueKind() != 0 ? 1 : 0);
        }
        Continue_SetEntryKind(0);
        nationalTail();
        break;
    case MODESEL_DOUBLES:
        CConfigMgr::SetPlayKind(4);
        fade();
        Game_SetGameType(GAMETYPE_DOUBLES);
        Continue_SetEntryKind(1);
        Game_SetNextSequence(GAMESEQ_DOUBLESSTART);
        break;
    case MODESEL_EVENT:
        Game_SetEventPlay(1);
        if (me != nullptr) {
            EventBonus_Clear();
            // The bonus was settled when the screen was made. The stamps are used here, and the
            // counters further down go by the same flag, so payment and count agree.
            if (m_bEventStampBonus) {
                EventBonus_Set();
                PlayerData_AddEventStageLevel(me, 4);
                me->UseEventStamps();
            } else {
                PlayerData_AddEventStageLevel(me, 3);
            }
        }
        TaikaiContinue_SetCarry(0);
        if (m_bEventStampBonus) {
            count(CConfigMgr::CountEventStampFirst, CConfigMgr::CountEventStampContinue);
        } else {
            count(CConfigMgr::CountEventFirst, CConfigMgr::CountEventContinue);
        }
        CConfigMgr::ResetEventRounds();
        CConfigMgr::SetPlayKind(3);
        if (me != nullptr && me->IsTeamMember()) {
            CConfigMgr::CountTeamEventPlay();
        }
        Game_SetGameType(GAMETYPE_EVENT);
        Game_SetEventModeFlag(1);
        fade();
        Game_SetNextSequence(GAMESEQ_EVENT);
        break;
    case MODESEL_SHOP2P:
        // A store fight is a local two-player play, a guest's as a card player's (whose card
        // mode set it so already): the guest's kind would count it as a national one.
        CConfigMgr::SetPlayKind(1);
        count(CConfigMgr::CountShop2PFirst, CConfigMgr::CountShop2PContinue);
        fade();
        Game_SetGameType(GAMETYPE_SHOP2P);
        Continue_SetEntryKind(2);
        Game_SetNextSequence(GAMESEQ_STOREFIGHT);
        break;
    case MODESEL_SHOP4P:
        CConfigMgr::SetPlayKind(5);
        fade();
        Game_SetGameType(GAMETYPE_SHOP4P);
        Continue_SetEntryKind(2);
        Game_SetNextSequence(GAMESEQ_TRAINING);
        break;
    case MODESEL_STOREEVENT2P:
        // The same game and sequence as the two-player shop mode, but without adding to that
        // mode's first-play and continue counters.
        CConfigMgr::SetPlayKind(1);
        fade();
        Game_SetGameType(GAMETYPE_SHOP2P);
        Continue_SetEntryKind(2);
        Game_SetNextSequence(GAMESEQ_STOREFIGHT);
        break;
    // The number was limited above and each other mode has its case, so only the four-player store
    // event arrives here. It plays as national but leaves the stamps and the national counters
    // alone.
    default: // MODESEL_STOREEVENT4P
        Game_MarkNationalPlay();
        Game_SetGameType(GAMETYPE_FOUR);
        CConfigMgr::SetPlayKind(0);
        Continue_SetEntryKind(0);
        nationalTail();
        break;
    }
}

// ---- [SECTION] draw

void CV2ModeSelect::Draw()
{
    if (!m_bLoaded) {
        return;
    }
    // The caller's layer is put back at the end, so later drawing does not land on this one.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    // The four loops cover each row once but not in table order: the event info and the invitation
    // go before the TV's info panels, and the questions come last.
    for (int32_t i = MSS_TV; i <= MSS_DECIDE; ++i) {
        m_Sprites[i].Draw(nullptr);
    }
    for (int32_t i = MSS_EVENT_BUTTON_INFO; i <= MSS_INVITATION_YES; ++i) {
        m_Sprites[i].Draw(nullptr);
    }
    for (int32_t i = MSS_GENTEI_INFO; i <= MSS_STOREEVENT_INFO; ++i) {
        m_Sprites[i].Draw(nullptr);
    }
    for (int32_t i = MSS_TRIAL_TEXT; i < MODESEL_SPRITES; ++i) {
        m_Sprites[i].Draw(nullptr);
    }
    DrawTexts();
    DrawTvScreen();
    DrawLayer_Select(old);
}

// While the TV shows a mode (clip 2), its screen at element 1: the mode's movie over a black
// ground, both behind the TV's frame.
void CV2ModeSelect::DrawTvScreen()
{
    CSprite& tv = m_Sprites[MSS_TV];
    float x = 0.0f, y = 0.0f;
    // Clip 2 is what SelectMode queues after the change clip, so the picture appears only once
    // that clip is over. The element's place also gives the position.
    if (!tv.IsVisible() || tv.GetClip() != 2 || !tv.GetElementPlace(kTvScreenElement, &x, &y)) {
        return;
    }
    if (m_bMovieOn) {
        WzMisc::DrawTargetTexQuad(x, y, float(kMovieW), float(kMovieH), DrawLayer_GetTexture(kMovieLayer),
                                  tv.GetPriority() + 2, 0xFFFFFFFFu, 0);
    }
    // Drawn with or without a movie, so the screen is black until one runs. At 5000 + 10 it lies
    // behind the movie at 5002.
    WzMisc::DrawRect(int32_t(x), int32_t(y), kMovieW, kMovieH, 0xFF000000u, tv.GetPriority() + 10);
}

void CV2ModeSelect::DrawTexts()
{
    if (m_Sprites[MSS_INVITATION].IsVisible()) {
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetHAlign(1);
        // The ramp can lie outside 0 to 1, so it is clamped before scaling; 0.5 gives 127.
        FontPrint_SetColor(0, 0, 0, int32_t(255.0f * std::clamp(m_fTextAlpha, 0.0f, 1.0f)));
        FontPrint_SetPriority(m_Sprites[MSS_INVITATION].GetPriority() - 2);
        FontPrint_SetMaxColumns(50);
        // The name is passed as an argument and not as the format, so a percent sign in it is
        // printed as it is.
        FontPrint_Printf(506, 304, "%s", Game_GetMyName());
        FontPrint_SetScale(0.8f, 0.8f);
        FontPrint_Printf(516, 398, "%s", InvitationText(m_Invitation.GetText(), Game_GetMyName()).c_str());
    }
    DrawChallenge();
}

// The special challenge's description and picture on its info panel (after the panel's alpha ramp),
// and its picture on the special-genre question's base.
void CV2ModeSelect::DrawChallenge()
{
    // The alpha is the top byte of the colour: 0x80FFFFFF gives 0x80.
    const auto alphaOf = [](const SpriteElementValues* v) { return (v->colour >> 24) & 0xFFu; };
    float x = 0.0f, y = 0.0f;
    CSprite& info = m_Sprites[MSS_CHALLENGE_INFO];
    if (info.IsVisible()) {
        // Adds 1/16 a frame at a delta of 1. The value only decides whether the text and picture
        // are drawn at all; their opacity comes from element 6, so they fade with the panel.
        m_fTextAlpha = std::min(1.0f, m_fTextAlpha + FrameTimer_GetFrameDelta() * 0.0625f);
        const SpriteElementValues* e6 = info.GetElementValues(6);
        if (m_fTextAlpha > 0.0f && e6 != nullptr && info.GetElementPlace(kChallengeTextElement, &x, &y)) {
            FontPrint_Reset();
            FontPrint_SetFont(1);
            FontPrint_SetHAlign(1);
            FontPrint_SetVAlign(1);
            FontPrint_SetSize(36, 36);
            FontPrint_SetColor(255, 255, 255, int32_t(alphaOf(e6)));
            FontPrint_SetPriority(2000);
            // Follows the scale of element 6, so the text grows and shrinks with the panel's
            // animation.
            FontPrint_SetScale(0.65f * e6->scaleX, 0.65f * e6->scaleY);
            FontPrint_SetMaxColumns(40);
            FontPrint_PrintfF(x, y + 1.0f, "%s", m_ChallengeText.GetText() != nullptr ? m_ChallengeText.GetText() : "");
        }
        if (m_fTextAlpha > 0.0f && m_pChallengePicture != nullptr && e6 != nullptr &&
            info.GetElementPlace(kChallengePictureElement, &x, &y)) {
            const SpriteElementValues* at = info.GetElementValues(kChallengePictureElement);
            // White with the panel's alpha in the top byte: the picture keeps its own colours and
            // fades along with the panel.
            WzMisc::DrawTexQuad(x, y, 256.0f * at->scaleX, 80.0f * at->scaleY, m_pChallengePicture, 4000,
                                (alphaOf(e6) << 24) | 0xFFFFFFu, 0);
        }
    }
    CSprite& base = m_Sprites[MSS_SPGENRE_BASE];
    const SpriteElementValues* e0 = base.GetElementValues(0);
    if (base.IsVisible() && m_pChallengePicture != nullptr && e0 != nullptr &&
        base.GetElementPlace(kSpGenrePictureElement, &x, &y)) {
        // Two in front of the base, at 1980 - 2 = 1978, with the alpha of the base's element 0 so
        // that both fade together.
        WzMisc::DrawTexQuad(x, y, 411.0f, 130.0f, m_pChallengePicture, base.GetPriority() - 2,
                            (alphaOf(e0) << 24) | 0xFFFFFFu, 0);
    }
}

// ---- [SECTION] free functions

void ModeSelect_Create(PnTask* parent) { new CV2ModeSelect(parent); }
// Takes effect when the next screen is constructed; one already up does not look at it again.
void ModeSelect_SetForcedMode(int32_t mode) { g_iForcedMode = mode; }
int32_t ModeSelect_GetForcedMode() { return g_iForcedMode; }
// Gives 0 with no screen up, and also from HideModeButtons on, although the screen itself lives on
// through the fade and the start.
int32_t ModeSelect_IsButtonsUp() { return g_pModeSelect != nullptr && g_pModeSelect->m_bButtonsUp ? 1 : 0; }
int32_t ModeSelect_IsChallengeAsked()
{
    // True only during the wait for an answer, not while the question opens or closes.
    return g_pModeSelect != nullptr && g_pModeSelect->m_Phase.Phase() == MODESEL_SPGENRE_WAIT ? 1 : 0;
}
// Null while no screen is up. The screen can be destroyed between frames, so the pointer should be
// asked for anew and not kept.
CV2ModeSelect* ModeSelect_Get() { return g_pModeSelect; }
