// cardscreens_minimal.cpp -- the least of the entry screens: the name entry's default name, the
// mode select
#include "screens/card/cardmode.h"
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

// Minimal: nothing of its own yet.
void Passentry_Create(PnTask*) { StandIn_Report("Passentry_Create"); }
// Minimal: nothing of its own yet.
void Reissue_Create(PnTask*) { StandIn_Report("Reissue_Create"); }
// Minimal: the name entry takes the default name (see CV2Nameentry).
void NameEntry_Create(PnTask* parent, int32_t kind) { new CV2Nameentry(parent, kind); }
// Minimal: nothing of its own yet.
void EntrySelect_ResetWord(int32_t) {}

// Minimal: the mode select takes the store two-player match (see CV2ModeSelect).
void ModeSelect_Create(PnTask* parent) { new CV2ModeSelect(parent); }
