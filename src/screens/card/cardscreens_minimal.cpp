// cardscreens_minimal.cpp -- the least of the card mode and entry screens: the card mode's guest
// play and card check, registration and server data, the name entry's default name; each shows
// its name and state as text
#include "screens/card/cardscreens.h"

#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "app/playlog/booklog.h"
#include "app/services/credit.h"
#include "devices/iccardmgr.h"
#include "game/game.h"
#include "game/player/playerdata.h"
#include "netcmd/serverload.h"
#include "netcmd/userid.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"
#include "screens/attract/advertise.h"
#include "screens/ingame/leastscreen.h"
#include "screens/ingame/standins.h"
#include "system/netmgr.h"

namespace {

// Frames of the count-down, of the message of a rejected card and of the exit.
constexpr float kCountFrames = 1259.4f;
constexpr float kMessageFrames = 180.0f;
constexpr float kExitFrames = 30.0f;
constexpr int32_t kRegisterFrames = 60;
constexpr int32_t kServerDataFrames = 60;

// The states of the card session this least form walks (the card mode's numbers and names).
enum CardModeState : int32_t {
    CM_START = 0,
    CM_EXIT2 = 3,
    CM_CARDCHECK = 8,
    CM_DISCHARGE_DATABROKEN = 17,
    CM_DISCHARGE_TRANSFERED = 18,
    CM_DISCHARGE_UNJUST = 21,
    CM_DISCHARGE_USED = 22,
    CM_DISCHARGE_CARDVERERR = 23,
    CM_RESETTRIAL = 44,
    CM_TIMEOUT = 45,
    CM_SETTING1 = 47,
    CM_USECARDDECIDE1 = 48,
    CM_USERINFOGET = 49,
    CM_END = 92,
};

struct StateText {
    int32_t state;
    const char* name;
    const char* message; // the message box of the state ("" none)
};
const StateText kStates[] = {
    {CM_START, "START", ""},
    {CM_EXIT2, "EXIT2", ""},
    {CM_CARDCHECK, "CARDCHECK", ""},
    {CM_DISCHARGE_DATABROKEN, "DISCHARGE_DATABROKEN", "2_001"},
    {CM_DISCHARGE_TRANSFERED, "DISCHARGE_TRANSFERED", "2_003"},
    {CM_DISCHARGE_UNJUST, "DISCHARGE_UNJUST", "2_004"},
    {CM_DISCHARGE_USED, "DISCHARGE_USED", "2_006"},
    {CM_DISCHARGE_CARDVERERR, "DISCHARGE_CARDVERERR", "2_027"},
    {CM_RESETTRIAL, "RESETTRIAL", "2_038"},
    {CM_TIMEOUT, "TIMEOUT", "2_005"},
    {CM_SETTING1, "SETTING1", ""},
    {CM_USECARDDECIDE1, "USECARDDECIDE1", ""},
    {CM_USERINFOGET, "USERINFOGET", "1_025"},
    {CM_END, "END", ""},
};

const StateText& TextOf(int32_t state)
{
    for (const StateText& t : kStates) {
        if (t.state == state) {
            return t;
        }
    }
    return kStates[0];
}

constexpr char kNewPlayer[] = "新規プレイヤー";

bool CardPresent(int32_t init, int32_t module) { return init == 0 && module != 0 && module != 1; }

// Minimal: the card mode without its panel, monitor, sprites, message boxes, transfers, password
// and mobile states, the card property from the server and the version conversions: its states
// from START to END as text. A card the card manager reports unusable is not ejected to the
// attract mode: its message shows, the card is released and the player goes on as a guest (the
// session's RESETTRIAL).
class CCardMode : public PnTask {
public:
    explicit CCardMode(PnTask* parent);
    ~CCardMode() override;
    void Update() override;
    void Draw() override;

private:
    void SetState(int32_t state);
    void Enter();
    void Frame();
    void FrameStart();
    void CheckCard();
    void StartGuestGame();
    void GoCardSetup();
    void HandOver(int32_t sequence);
    // The credit the play needs: true when it is paid for (the state waits otherwise).
    bool CreditReady() const { return Credit_IsFreePlay() != 0 || Credit_IsEnough(0, 0) == 2; }

    int32_t m_iState = CM_START;
    int32_t m_iStep = 0;
    int32_t m_iStateFrame = 0;
    float m_fCount = kCountFrames;
    int32_t m_bCounting = 1;
    float m_fTimer = 0.0f;
    int32_t m_iRwInit = 2;
    int32_t m_iRwState = 0;
    int32_t m_bNewCard = 0;
    int32_t m_bDecided = 0;
    int32_t m_iRest = 0;
    int32_t m_iCreditsSeen = 0;
    char m_szName[32] = {};
    const char* m_pReason = "";
    CPlayerData m_PlayerData;
    GetUerIdAc m_UserIdAssign;
    CServerUpdate m_ServerUpdate;
};

CCardMode::CCardMode(PnTask* parent) : PnTask(parent)
{
    strcpy(m_szName, kNewPlayer);
    const int32_t lock = IcCardMgr_RequestLock();
    DebugLog("CARD LOCK RESULT_id [%s]", lock != 0 ? "OK" : "NG");
    Enter();
}

CCardMode::~CCardMode() = default;

void CCardMode::SetState(int32_t state)
{
    m_iState = state;
    Enter();
}

// The entries of the states.
void CCardMode::Enter()
{
    m_iStateFrame = 0;
    m_iStep = 0;
    m_fTimer = 0.0f;
    switch (m_iState) {
    case CM_START:
        m_bCounting = 1;
        m_fCount = kCountFrames;
        m_PlayerData.Clear();
        m_PlayerData.m_ICCardData.Reset();
        break;
    case CM_CARDCHECK: m_bCounting = 0; break;
    case CM_RESETTRIAL: {
        Game_SetICCardUser(0);
        m_PlayerData.m_iCardKind = 0;
        const int32_t unlock = IcCardMgr_RequestUnlock();
        DebugLog("CARD UNLOCK1 RESULT [%s]", unlock != 0 ? "OK" : "NG");
        break;
    }
    case CM_TIMEOUT: m_bCounting = 0; break;
    case CM_EXIT2: {
        const int32_t unlock = IcCardMgr_RequestUnlock();
        DebugLog("CARD UNLOCK EXIT RESULT [%s]", unlock != 0 ? "OK" : "NG");
        ScreenFade_Start(SCREENFADE_OUT, 1, 8.0f);
        break;
    }
    case CM_USECARDDECIDE1:
        m_bCounting = 1;
        m_fCount = kCountFrames;
        m_iRest = IcCardMgr_GetRemainingPlays();
        break;
    case CM_SETTING1:
        DebugLog("--- ICCARD User Id Get!!! ---");
        Credit_Pay(0, 0);
        Game_SetICCardUser(1);
        m_PlayerData.Clear();
        m_PlayerData.m_iCardKind = 1;
        m_PlayerData.m_iAccessCode = 0;
        IcCardMgr_GetCardId(&m_PlayerData.m_iAccessCode);
        Game_SetMyPlayerData(&m_PlayerData);
        CConfigMgr::SetPlayStartTime();
        CConfigMgr::StartPlay(0);
        CConfigMgr::SetCardPlayer(0, -1);
        CConfigMgr::SetModeKind(1);
        m_PlayerData.m_iActive = 1;
        m_UserIdAssign.Init(&m_PlayerData);
        m_bCounting = 0;
        break;
    case CM_USERINFOGET:
        m_PlayerData.m_iCardKind = 1;
        m_PlayerData.m_iAccessCode = 0;
        IcCardMgr_GetCardId(&m_PlayerData.m_iAccessCode);
        m_ServerUpdate.Start(&m_PlayerData, 0);
        m_bCounting = 0;
        break;
    default: break;
    }
}

void CCardMode::Update()
{
    if (m_bCounting != 0 && m_fCount > 0.0f) {
        m_fCount -= FrameTimer_GetFrameDelta();
        if (m_fCount <= 0.0f) {
            m_fCount = 0.0f;
            if (m_iState == CM_START) {
                const int32_t unlock = IcCardMgr_RequestUnlock();
                DebugLog("CARD UNLOCK_START RESULT [%s]", unlock != 0 ? "OK" : "NG");
            }
            SetState(CM_TIMEOUT);
        } else if (Credit_GetCredits(0) != m_iCreditsSeen && Credit_IsEnough(0, 0) != 2) {
            m_fCount = kCountFrames; // a coin restarts the count-down
        }
        m_iCreditsSeen = Credit_GetCredits(0);
    }
    ++m_iStateFrame;
    m_iRwInit = IcCardMgr_GetInitState();
    if (m_iRwInit == 0) {
        m_iRwState = IcCardMgr_GetModuleState();
    }
    Frame();
}

void CCardMode::Frame()
{
    m_fTimer += FrameTimer_GetFrameDelta();
    switch (m_iState) {
    case CM_START: FrameStart(); break;
    case CM_CARDCHECK:
        if (!CardPresent(m_iRwInit, m_iRwState)) {
            SetState(CM_START); // the card went before it was read
        } else if (m_iRwState >= 6) {
            CheckCard();
        }
        break;
    case CM_DISCHARGE_DATABROKEN:
    case CM_DISCHARGE_TRANSFERED:
    case CM_DISCHARGE_UNJUST:
    case CM_DISCHARGE_USED:
    case CM_DISCHARGE_CARDVERERR:
        if (m_fTimer > kMessageFrames || (m_fTimer > kExitFrames && LeastScreen_Decided())) {
            SetState(CM_RESETTRIAL);
        }
        break;
    case CM_RESETTRIAL:
        if (m_iStep == 0 && (m_fTimer > kMessageFrames || (m_fTimer > kExitFrames && LeastScreen_Decided()))) {
            m_iStep = 1;
        }
        if (m_iStep == 1 && CreditReady()) {
            StartGuestGame();
            m_iStep = 2;
        }
        break;
    case CM_TIMEOUT:
        if (m_fTimer > kMessageFrames) {
            SetState(CM_EXIT2);
        }
        break;
    case CM_EXIT2:
        if (m_fTimer > kExitFrames && m_iStep == 0) {
            m_iStep = 1;
            Advertise_SetStartType(0);
            ModeControl_ReqMode(MODE_ATTRACT, 0);
        }
        break;
    case CM_USECARDDECIDE1:
        if (m_bDecided == 0 && m_iStateFrame > 30 && LeastScreen_Decided()) {
            m_bDecided = 1;
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/20_Kettei.adx", 2, 22, 512.0f, 0);
        }
        if (m_bDecided != 0 && CreditReady()) {
            m_bCounting = 0;
            GoCardSetup();
        }
        break;
    case CM_SETTING1:
        m_UserIdAssign.Update();
        if (m_iStep == 0 && m_iStateFrame > kRegisterFrames && m_UserIdAssign.GetResult() != 0) {
            if (m_UserIdAssign.GetResult() < 0) {
                DebugLog("UserID Assign Error!! ");
            }
            Game_SetMyPlayerData(&m_PlayerData);
            m_iStep = 1;
            HandOver(GAMESEQ_NAMEENTRY);
        }
        break;
    case CM_USERINFOGET:
        m_ServerUpdate.Update();
        if (m_iStep == 0 && m_iStateFrame > kServerDataFrames && m_ServerUpdate.GetResult() != 0) {
            const int32_t result = m_ServerUpdate.GetResult();
            if (result != 1) {
                DebugLog("User ServData Error!! ");
            }
            m_PlayerData.m_ICCardData.m_PlayerStatus.IncRest();
            Game_SetMyPlayerData(&m_PlayerData);
            Game_SetServerLoadError(result == -1 ? 1 : 0);
            // Minimal: the penalty write of the card comes with the card mode's write sequence;
            // the card is written at the end of the play.
            Credit_Pay(0, 0);
            CConfigMgr::SetPlayStartTime();
            CConfigMgr::StartPlay(0);
            CConfigMgr::SetCardPlayer(0, m_PlayerData.m_ICCardData.m_PlayerStatus.Birth_Year);
            CConfigMgr::SetModeKind(1);
            CConfigMgr::CountCardPlayByAge();
            m_iStep = 1;
            SetState(CM_END);
        }
        break;
    case CM_END:
        if (m_iStep == 0) {
            m_iStep = 1;
            HandOver(GAMESEQ_INFORMATION);
        }
        break;
    default: break;
    }
}

// START: a card in the reader is checked; the player's decision starts a guest play once the
// credit is there.
void CCardMode::FrameStart()
{
    switch (m_iStep) {
    case 0:
        if (CardPresent(m_iRwInit, m_iRwState)) {
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/IC_Card.adx", 2, 277, 512.0f, 0);
            SetState(CM_CARDCHECK);
        } else if (LeastScreen_Decided()) {
            const int32_t unlock = IcCardMgr_RequestUnlock();
            DebugLog("CARD UNLOCK1 RESULT [%s]", unlock != 0 ? "OK" : "NG");
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/20_Kettei.adx", 2, 22, 512.0f, 0);
            m_iStep = 3;
        }
        break;
    case 3:
        if (CreditReady()) {
            StartGuestGame();
            m_fCount = kCountFrames;
            m_iStep = 10000;
        }
        break;
    default: break;
    }
}

// The card the reader holds: rejected for what the card manager reports, else new or registered.
void CCardMode::CheckCard()
{
    m_bNewCard = 0;
    if (IcCardMgr_IsLockError()) {
        m_pReason = "LOCK ERROR";
        SetState(CM_DISCHARGE_UNJUST);
        return;
    }
    if (IcCardMgr_IsDataBroken()) {
        m_pReason = "DATA BROKEN";
        SetState(CM_DISCHARGE_DATABROKEN);
        return;
    }
    if (IcCardMgr_IsCardKindSpecial()) {
        m_pReason = "TRANSFERRED";
        SetState(CM_DISCHARGE_TRANSFERED);
        return;
    }
    if (IcCardMgr_GetRemainingPlays() == 0) {
        m_pReason = "NO PLAYS LEFT";
        SetState(CM_DISCHARGE_USED);
        return;
    }
    // Minimal: a card the manager reads as new stands for the one the property check reports new.
    if (IcCardMgr_IsNewCard()) {
        m_bNewCard = 1;
        SetState(CM_USECARDDECIDE1);
        return;
    }
    const uint8_t* image = IcCardMgr_ReadData(0, 0);
    CICCardData card;
    if (image != nullptr) {
        memcpy(static_cast<void*>(&card), image, sizeof card);
        card.UpdateVersion();
    }
    if (image == nullptr || card.IsValid() == 0) {
        // Minimal: the older editions' conversions are not built: they count as unknown.
        m_pReason = "UNKNOWN CARD DATA";
        SetState(CM_DISCHARGE_CARDVERERR);
        return;
    }
    Game_SetICCardUser(1);
    m_PlayerData.Clear();
    m_PlayerData.m_iActive = 1;
    m_PlayerData.m_ICCardData = card;
    memcpy(m_szName, card.m_PlayerStatus.Name, sizeof card.m_PlayerStatus.Name);
    m_szName[sizeof card.m_PlayerStatus.Name] = '\0';
    SetState(CM_USECARDDECIDE1);
}

void CCardMode::StartGuestGame()
{
    Credit_Pay(0, 0);
    m_PlayerData.PrepareGuest(0);
    Game_SetMyPlayerData(&m_PlayerData);
    CConfigMgr::SetPlayStartTime();
    CConfigMgr::StartPlay(0);
    CConfigMgr::SetModeKind(0);
    CConfigMgr::CountGameByAge();
    if (Credit_IsFreePlay() != 0) {
        CConfigMgr::CountPlayByHour();
    }
    Game_SetNextSequence(GAMESEQ_CHRSELECT);
    Game_GameStart();
    // Minimal: the continue count, the event stage flag and the mode TV come with their screens.
}

void CCardMode::GoCardSetup() { SetState(m_bNewCard != 0 ? CM_SETTING1 : CM_USERINFOGET); }

// The play starts with the card: the game flow takes over at the sequence.
void CCardMode::HandOver(int32_t sequence)
{
    Game_SetNextSequence(sequence);
    Game_GameStart();
}

void CCardMode::Draw()
{
    const StateText& t = TextOf(m_iState);
    LeastScreen_Print(0, "CARD MODE");
    LeastScreen_Print(1, "%s", t.name);
    switch (m_iState) {
    case CM_START:
        LeastScreen_Print(2, m_iStep == 0 ? "INSERT A CARD, OR TOUCH TO PLAY AS A GUEST" : "GUEST: INSERT COINS");
        LeastScreen_Print(3, "CREDIT %d", Credit_GetCredits(0));
        break;
    case CM_USECARDDECIDE1:
        LeastScreen_Print(2, "%s", m_szName);
        LeastScreen_Print(3, m_bDecided == 0 ? "TOUCH TO PLAY WITH THE CARD" : "INSERT COINS");
        LeastScreen_Print(4, "PLAYS LEFT %d", m_iRest);
        break;
    case CM_SETTING1: LeastScreen_Print(2, "ＩＣカードを登録しています。"); break;
    case CM_USERINFOGET:
    case CM_END: LeastScreen_Print(2, "%s", m_szName); break;
    case CM_RESETTRIAL: LeastScreen_Print(2, "%s", m_iStep == 0 ? "THE CARD CANNOT BE USED" : "GUEST PLAY"); break;
    default:
        if (t.message[0] != '\0') {
            LeastScreen_Print(2, "CARD ERROR %s: %s", t.message, m_pReason);
        }
        break;
    }
}

// ---- the name entry

// The name a time-out gives an empty name.
constexpr char kDefaultName[] = "ジグジグ";
constexpr float kNameEntryDelay = 30.0f;

struct NameEntryKind {
    const char* what; // "NAME", "BIRTHDAY" or both
    bool name;
};
const NameEntryKind kNameEntryKinds[5] = {
    {"NAME, THEN BIRTHDAY", true}, {"NAME", true},      {"BIRTHDAY", false},
    {"NAME, THEN BIRTHDAY", true}, {"BIRTHDAY", false},
};

// Minimal: the name entry without its keyboard, dialogs, prohibited-word check and birthday page:
// the decision (or the time limit) takes the default name, then the kind's next sequence.
class CV2Nameentry : public PnTask {
public:
    CV2Nameentry(PnTask* parent, int32_t kind) : PnTask(parent), m_iKind(kind < 0 || kind > 4 ? 0 : kind)
    {
        Game_AddRefAssetGroup(1);
    }
    ~CV2Nameentry() override { Game_ReleaseAssetGroup(1); }
    void Update() override
    {
        m_fTime += FrameTimer_GetFrameDelta();
        m_fLeft -= FrameTimer_GetFrameDelta();
        if (m_bDone == 0 && ((m_fTime > kNameEntryDelay && LeastScreen_Decided()) || m_fLeft < 0.0f)) {
            m_bDone = 1;
            if (kNameEntryKinds[m_iKind].name) {
                Game_SetMyName(kDefaultName);
            }
            NextSequence();
        }
    }
    void Draw() override
    {
        LeastScreen_Print(0, "NAME ENTRY");
        LeastScreen_Print(1, "%s", kNameEntryKinds[m_iKind].what);
        if (kNameEntryKinds[m_iKind].name) {
            LeastScreen_Print(2, "%s", m_bDone != 0 ? Game_GetMyName() : kDefaultName);
        }
        LeastScreen_Print(3, "TOUCH TO DECIDE %d", int32_t(m_fLeft > 0.0f ? m_fLeft / 60.0f : 0.0f));
    }

private:
    void NextSequence() const
    {
        switch (m_iKind) {
        case 0: {
            const int32_t s = Game_GetSequence();
            Game_SetNextSequence(s == GAMESEQ_MCNAMEENTRY     ? GAMESEQ_MCCHRSELECT
                                 : s == GAMESEQ_PASSNAMEENTRY ? GAMESEQ_PASSCHRSELECT
                                                              : GAMESEQ_CARDCHRSELECT);
            break;
        }
        case 1: Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, GAMESEQ_EXITGAME); break;
        case 2: Game_SetNextSequence(GAMESEQ_CARDCHRSELECT); break;
        case 3: Game_SetNextSequence(GAMESEQ_VER1CONV_CHAR); break;
        default: Game_SetNextSequence(GAMESEQ_VER2CONV_CHAR); break;
        }
    }

    int32_t m_iKind;
    float m_fTime = 0.0f;
    float m_fLeft = 10800.0f; // 180 s
    int32_t m_bDone = 0;
};

// ---- the mode select

struct ModeRow {
    const char* name;
    int32_t gameType;
    int32_t sequence;
};
// The eight modes (the touch ids and the book log's mode numbers).
const ModeRow kModes[8] = {
    {"NATIONAL", GAMETYPE_FOUR, GAMESEQ_TRAINING},
    {"DOUBLES", GAMETYPE_DOUBLES, GAMESEQ_DOUBLESSTART},
    {"EVENT", GAMETYPE_EVENT, GAMESEQ_EVENT},
    {"STORE 2P", GAMETYPE_SHOP2P, GAMESEQ_STOREFIGHT},
    {"STORE 4P", GAMETYPE_SHOP4P, GAMESEQ_TRAINING},
    {"COM", GAMETYPE_FOUR, GAMESEQ_TRAINING},
    {"STORE EVENT 2P", GAMETYPE_SHOP2P, GAMESEQ_STOREFIGHT},
    {"STORE EVENT 4P", GAMETYPE_FOUR, GAMESEQ_TRAINING},
};
// The store two-player match: without another cabinet waiting it is played against a CPU, and it
// needs no match server (the national, doubles and event modes do).
constexpr int32_t kModeStore2P = 3;
constexpr float kModeSelectFrames = 1800.0f;
constexpr float kModeDecideFrames = 30.0f;

// Minimal: the mode select without its TV, movies, buttons, invitation and questions: the modes
// the network state allows as text; the decision (or the time limit) takes the store two-player
// match, the one this cabinet plays against a CPU without a match server.
class CV2ModeSelect : public PnTask {
public:
    explicit CV2ModeSelect(PnTask* parent) : PnTask(parent)
    {
        Game_AddRefAssetGroup(0);
        const int32_t net = NetMgr_GetNetStatus();
        m_Avail[kModeStore2P] = 1;
        if (net == 2) {
            const int32_t national = Game_GetZenkokuEntry();
            m_Avail[0] = m_Avail[1] = m_Avail[4] = national;
            m_Avail[2] = Game_IsEventEntryOk();
        }
        // The COM button is never offered directly (the trial question leads there).
        m_Avail[5] = 0;
    }
    ~CV2ModeSelect() override { Game_ReleaseAssetGroup(0); }
    void Update() override
    {
        m_fTime += FrameTimer_GetFrameDelta();
        m_fLeft -= FrameTimer_GetFrameDelta();
        if (m_iChosen < 0 && ((m_fTime > kModeDecideFrames && LeastScreen_Decided()) || m_fLeft < 0.0f)) {
            m_iChosen = kModeStore2P;
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/20_Kettei.adx", 2, 22, 512.0f, 0);
            StartChosenMode();
        }
    }
    void Draw() override
    {
        LeastScreen_Print(0, "MODE SELECT");
        if (m_iChosen < 0) {
            LeastScreen_Print(1, "TOUCH TO PLAY %s %d", kModes[kModeStore2P].name,
                              int32_t(m_fLeft > 0.0f ? m_fLeft / 60.0f : 0.0f));
        } else {
            LeastScreen_Print(1, "MODE: %s", kModes[m_iChosen].name);
        }
        int32_t line = 2;
        for (int32_t m = 0; m < 8; ++m) {
            if (m_Avail[m] != 0) {
                LeastScreen_Print(line++, "%s", kModes[m].name);
            }
        }
    }

private:
    // Minimal: the mode's counters and fade come with the screen; the game type and sequence.
    void StartChosenMode() const
    {
        BookLog_WritePlayerRecord(m_iChosen);
        Game_SetGameType(kModes[m_iChosen].gameType);
        Game_SetNextSequence(kModes[m_iChosen].sequence);
    }

    int32_t m_Avail[8] = {};
    int32_t m_iChosen = -1;
    float m_fTime = 0.0f;
    float m_fLeft = kModeSelectFrames;
};

} // namespace

// Minimal: the card mode screen walks its session as text (see CCardMode).
void CardMode_Create(PnTask* parent)
{
    StandIn_Report("CardMode_Create");
    new CCardMode(parent);
}
// Minimal: nothing of its own yet.
void Passentry_Create(PnTask*) { StandIn_Report("Passentry_Create"); }
// Minimal: nothing of its own yet.
void Reissue_Create(PnTask*) { StandIn_Report("Reissue_Create"); }
// Minimal: the name entry takes the default name (see CV2Nameentry).
void NameEntry_Create(PnTask* parent, int32_t kind) { new CV2Nameentry(parent, kind); }
// Minimal: nothing of its own yet.
void MakeICCard_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void ConvEndMessage_Create(PnTask*, int32_t) {}
// Minimal: nothing of its own yet: 1.
int32_t ConvEndMessage_IsDone() { return 1; }
// Minimal: nothing of its own yet.
void ConvEndMessage_Delete() {}
// Minimal: nothing of its own yet.
void EntrySelect_ResetWord(int32_t) {}

// Minimal: the mode select takes the store two-player match (see CV2ModeSelect).
void ModeSelect_Create(PnTask* parent) { new CV2ModeSelect(parent); }
