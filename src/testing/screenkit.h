// screenkit.h -- the shared test kit of screens and managers: a frame-stepped task tree under a
// recording mode controller, on the manual clock in a temporary system root, with the program's
// links; recorders of the sounds played, sprites drawn, sprite cells set, text printed, files
// opened, fades started, requests queued to the server and the test menus' grid texts; on demand
// the cabinet's devices (touch panel, switches, coins, the card reader, with recorders of card and
// bookkeeping writes), data banks and touch areas written for the test, a game in a given state,
// the stand-in store master answering the server transactions and the message boxes recorded and
// answered
//
//   wztest::ScreenEnv env;                    // mode 2 (attract), 2026-12-18 12:00 Japan time
//   env.UseBanks(drive);                      // the banks the screen loads (tools/databank)
//   env.UseDevices();                         // the simulated cabinet, its devices ready
//   Template_Create(env.Controller());        // the screen under test, where its creator puts it
//   env.Step(12);                             // 12 frames: I/O, phases 1-4, the sweep, +1/60 s each
//   env.Touch(512, 600); env.Step();          // the panel reports a touch, read in that frame
//   env.Texts().Prints().back().text          // what it printed
//   wztest::PendingRequest(&mode, &sub)       // the mode switch it asked for
//   env.UseGame(state);                       // a CGame in that state under the kit's tree
//   env.UseStoreMaster().master.OnCode(...);  // the server's answers, through the network manager
//   env.AnswerDialog(2, 67, 0);               // message 2_067 is answered with its first button
//
// The recorders listen on hooks of the subsystems' public interfaces (SoundMgr_SetPlayHook,
// CSprite_SetDrawHook, WzMisc::SetSpriteCellHook, FontPrint_SetHook, VqFileHandle_SetOpenHook,
// ScreenFade_SetHook, NetCmd_SetManagerPort), so they record the real managers as well as today's
// stand-ins. One recorder of a kind at a time; each restores the hook it replaced. Input goes
// through the simulated devices and the real drivers; what is stored is read back from the
// simulated card and backup memory.
// See docs/architecture.md, "Anatomy of a screen".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "anim/core/track.h"
#include "app/config/configrecords.h"
#include "app/dialog/sysdialog.h"
#include "app/misc/draw.h"
#include "app/modecontrol.h"
#include "displays/ingame/standins.h"
#include "framework/app/vqapp.h"
#include "framework/file/vqfile.h"
#include "graphics/hyprim.h"
#include "graphics/testkit/objects_testing.h"
#include "hostsim/master/fakemaster.h"
#include "hostsim/master/fakeplayerstore.h"
#include "netcmd/netport.h"
#include "render/sprites/screenfade.h"
#include "render/sprites/sprite.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"
#include "screens/screentask.h"
#include "testing/cabinetkit.h"
#include "testing/testing.h"
#include "testmode/tcl_draw.h"
#include "tools/databank/banktestkit.h"
#include "tools/quizpack/quizpackwriter.h"

class CGame;
namespace ptssntest {
class NoPartySession;
}

namespace wztest {

// Every call a hook of a subsystem reports, in order, while the recorder lives.
template <class Call, class Hook, Hook (*SetHook)(Hook)>
class HookRecorder {
public:
    HookRecorder() : m_old(SetHook(Record)) { Store().clear(); }
    ~HookRecorder() { SetHook(m_old); }
    HookRecorder(const HookRecorder&) = delete;
    HookRecorder& operator=(const HookRecorder&) = delete;
    const std::vector<Call>& Calls() const { return Store(); }
    void Clear() { Store().clear(); }

private:
    static std::vector<Call>& Store()
    {
        static std::vector<Call> calls;
        return calls;
    }
    static void Record(const Call& call) { Store().push_back(call); }
    Hook m_old;
};

using SoundRecorder = HookRecorder<SoundPlayCall, SoundPlayHook, SoundMgr_SetPlayHook>;
using SpriteRecorder = HookRecorder<SpriteDrawCall, SpriteDrawHook, CSprite_SetDrawHook>;
// Where the sprite's element 0 stood the last time the recorder saw it drawn (through its
// attachment and matrix, moved by the draw's parent), in whole pixels; (-1, -1) when it was not.
std::pair<int32_t, int32_t> DrawnAt(const SpriteRecorder& sprites, const CSprite& sprite);
// The primitives one draw queues on the draw layer, traced (the frame's buffers and the layer's
// room emptied first, as at a frame's start: the kit renders no frame).
std::vector<HyPrimTrace> TracedDraw(int32_t layer, const std::function<void()>& draw);
using FadeRecorder = HookRecorder<ScreenFadeCall, ScreenFadeHook, ScreenFade_SetHook>;
// What the layout-animation tracks were asked (layers started, suspended, ended, element values).
using TrackRecorder = HookRecorder<AnimTrackCall, AnimTrackCallHook, AnimTrack_SetCallHook>;
// The files opened through a file handle (device text, name), in order.
using FileRecorder = HookRecorder<VqFileOpenCall, VqFileOpenHook, VqFileHandle_SetOpenHook>;
// The cells the screens set with WzMisc::DrawSpriteCell (sprite, clip, frame), in order.
using CellRecorder = HookRecorder<WzMisc::SpriteCellCall, WzMisc::SpriteCellHook, WzMisc::SetSpriteCellHook>;
// What the test menus drew on their character grid (cell, text, colour, alignment, flags).
using TclDrawRecorder = HookRecorder<TclDrawCall, TclDrawHook, TclDraw_SetHook>;
// What the least forms of subsystems not built yet were called with (displays/ingame/standins.h).
using StandInRecorder = HookRecorder<StandInCall, StandInHook, StandIn_SetHook>;
// The message boxes opened (app/dialog/sysdialog.h), found in the definition file or not.
using DialogRecorder = HookRecorder<SysDialogCall, SysDialogHook, SysDialog_SetHook>;
// Every phase change of the screens' and pages' runners (screens/screentask.h), in order.
using PhaseRecorder = HookRecorder<PhaseTraceCall, PhaseTraceHook, ScreenPhase_SetTraceHook>;
// The course of a screen (its class's name, namespaces left out) as the recorder saw it: each phase
// it left, by its row's name, with the whole frames it spent in it, in order; from the first phase
// named `from` on when one is given (nothing when it never entered it).
using PhaseCourse = std::vector<std::pair<std::string, int32_t>>;
PhaseCourse PhaseTrace(const PhaseRecorder& phases, const std::string& screen, const char* from = nullptr);
// The same for the steps within its phases: each step it left, named "<phase>: <step>" by the rows'
// names, with the whole frames it spent in it; from the first step within the phase named `from` on.
PhaseCourse StepTrace(const PhaseRecorder& phases, const std::string& screen, const char* from = nullptr);

// Answers message boxes in the player's place while it lives: a box of the kind and number is
// answered once it has been updated the frames given with its window up, by pressing its button
// (0 the first, 1 the second; a box without buttons starts closing). Each answer serves one box.
class DialogAnswerer {
public:
    DialogAnswerer();
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer&) = delete;
    DialogAnswerer& operator=(const DialogAnswerer&) = delete;
    void Answer(int32_t kind, int32_t number, int32_t button, int frames = 1);
    // The answers given so far, and those still waiting for their box.
    int32_t Given() const;
    int32_t Waiting() const;

private:
    SysDialogAnswerHook m_old;
};

// A seat of the game UseGame makes: the player type (PLAYERTYPE_HUMAN, PLAYERTYPE_CPU; 0 an empty
// seat) with the player's name and sex on its card record.
struct GameSeat {
    int32_t type = 0;
    const char* name = "";
    int32_t female = 0;
};
// The state of that game; a field left at -1 (or null) keeps what the game starts with, and so do
// the seats while none is given (once one is, the others are empty). runs: the game's sequences run with the frames;
// otherwise it holds still in this state, as a screen that reads the game meets it.
struct GameState {
    int32_t gameType = -1;         // GAMETYPE_*
    int32_t sequence = -1;         // GAMESEQ_*, entered without its entry work
    int32_t myMemberNo = -1;       // the own party member
    int32_t rivalSeat = -1;        // the one-against-one rival's seat
    const char* ownName = nullptr; // the own player's card record (null: the game's empty one)
    int32_t ownFemale = 0;
    GameSeat seats[4];
    bool runs = false;
};
// The game as it starts, its sequences running with the frames.
inline GameState RunningGame()
{
    GameState s;
    s.runs = true;
    return s;
}

// The stand-in store master (hostsim/master) with its player store: the records it keeps by user
// id, and scripts for the commands the store does not answer.
struct StoreMaster {
    CFakeStoreMaster master;
    CFakePlayerStore players{master};
};

// The requests queued to the server (NetCmd_Queue) while the recorder lives: it stands in for the
// network manager's door and answers "queued" (online); the records stay the callers'. A network manager
// made later takes the door over.
struct QueuedRequest {
    int32_t kind;
    void* record;
    int32_t itemType;
};
class RequestRecorder {
public:
    RequestRecorder();
    ~RequestRecorder();
    RequestRecorder(const RequestRecorder&) = delete;
    RequestRecorder& operator=(const RequestRecorder&) = delete;
    const std::vector<QueuedRequest>& Calls() const;
    void Clear();
    // The record of the last request of a kind, or null.
    void* Last(int32_t kind) const;
    // What NetCmd_IsOnline answers (1 unless set); offline a request is recorded and fails at once,
    // as without a network manager.
    void SetOnline(int32_t online);

private:
    const NetCmdManagerPort* m_old;
};

// A write the card manager finished, as the inserted card holds it afterwards.
struct CardWrite {
    std::string card;           // the card's name in the simulated reader's folder
    std::vector<uint8_t> image; // the image's 980 bytes
    uint8_t status;             // the status byte
    uint8_t kind;               // the trailer's kind byte (7 normal, 35-37 marked, 255 blank)
    bool intact;                // check byte and mirror agree with the image
};

// The printer's resets, scales and prints; Prints() only the prints.
class TextRecorder : public HookRecorder<FontPrintCall, FontPrintHook, FontPrint_SetHook> {
public:
    std::vector<FontPrintCall> Prints() const;
};
// Whether one of the prints is the text at (x, y) (whole pixels).
bool PrintedAt(const std::vector<FontPrintCall>& prints, const std::string& text, int32_t x, int32_t y);

// The real mode controller with its switching held back: requests stay pending until the test looks
// at them, and each one is counted. It registers itself as the controller.
class RecordingModeControl : public CModeControl {
public:
    RecordingModeControl(PnTaskSystem* system, int32_t mode);
    void Phase1Pre() override {}
    void RequestMode(int32_t mode, int32_t subMode) override;
    // Enters a mode as a finished switch would leave it; forgets requests.
    void Enter(int32_t mode, int32_t subMode);

    int32_t m_iRequests = 0;
};

// The pending request of the controller (0 when none; either pointer may be null), the number of
// requests a recording controller saw, and the current mode task.
int32_t PendingRequest(int32_t* mode, int32_t* subMode);
int32_t RequestCount();
PnTask* ModeTask();

// An application object for the quit flag (App_RequestQuit), registered for the life of the object.
class QuitFlag {
public:
    QuitFlag();
    ~QuitFlag();
    QuitFlag(const QuitFlag&) = delete;
    QuitFlag& operator=(const QuitFlag&) = delete;
    int32_t IsSet() const { return m_app.IsQuitRequested(); }
    void Clear() { m_app.m_iQuit = 0; }

private:
    VqAppBase m_app{"test", 640, 480, 640, 480, 60, 0, nullptr};
};

// The frame timer reports this delta and its whole frames (the timer is made when missing).
void SetFrameDelta(float delta);

class ScreenEnv {
public:
    // A player terminal (role 2) with the platform up, in the mode given, at the time given.
    explicit ScreenEnv(int64_t nowMicro = JapanMicro(2026, 12, 18, 12, 0, 0), int32_t mode = MODE_ATTRACT);
    ~ScreenEnv();
    ScreenEnv(const ScreenEnv&) = delete;
    ScreenEnv& operator=(const ScreenEnv&) = delete;

    void SetBoard(const char* mainBoardId, int32_t role);
    // The base board's JVS boards with the platform up (made once; the devices' own tests).
    CabinetRig& UseCabinet(int boards = 1, int32_t role = MACHINE_ROLE_DAREDAZUV,
                           const HostSimJvsCapability* cap = nullptr);
    // The cabinet as a screen meets it: the JVS board, the configuration manager on backup memory,
    // the touch panel and the card reader on their lines and the program's device tasks (touch
    // panel, card manager, credit, lamps), until the reader is ready. From then on every frame
    // runs the program's I/O around the task phases.
    void UseDevices();
    // Data banks on the "data+" drive, written for the test; every frame serves the request queue.
    wzbank::TestBanks& UseBanks(const wzbank::Drive& drive);
    // The touch-area archive of these groups (tools/devdata/touchareadata.h) at the system's
    // "../../data/touchpanel/touchpanel.tpc", read by the touch-panel manager's reader in place of
    // the groups it had (UseDevices first).
    void UseTouchAreas(const std::vector<QuizPack::TouchGroup>& groups);
    // The game (CGame) under the kit's tree in this state, with the game's entries of the lower
    // floors' tables installed as the game root installs them; it replaces a game made before.
    // EndGame deletes it (the kit does at its end).
    CGame& UseGame(const GameState& state = {});
    void EndGame();
    // The address the kit's cabinet links from: a loopback address of its own.
    static constexpr const char* kCabinetAddress = "127.0.0.2";
    // The network manager linked to the stand-in store master on 127.0.0.1, from kCabinetAddress,
    // in place of the request recorder's door (made once; the link is up on return). Every frame
    // runs the manager's update and ends once the master has answered what the cabinet sent in it,
    // so a transaction's request queued in one frame finds its answer at the next frame's update.
    StoreMaster& UseStoreMaster();
    // UseStoreMaster, then frames until the network manager calls the store network usable
    // (status 2: the link up, the server type known, logged in).
    StoreMaster& UseOnlineStore();
    // The next box of the kind and number is answered (DialogAnswerer).
    void AnswerDialog(int32_t kind, int32_t number, int32_t button, int frames = 1)
    {
        m_answers.Answer(kind, number, button, frames);
    }
    // The controller is in this mode, as a finished switch leaves it; requests are forgotten.
    void SetMode(int32_t mode, int32_t subMode = 0) { m_controller->Enter(mode, subMode); }
    RecordingModeControl* Controller() { return m_controller; }
    int32_t IsQuitRequested() const { return m_quit.IsSet(); }
    // Frames of the task tree: phases 1-4 and the kill sweep, then the clock moves on 1/60 s.
    // With the devices up a frame first reads the board and the panel, and after the phases
    // serves the banks, the bookkeeping, the credit and the card reader.
    void Step(int frames = 1);

    // ---- input through the devices (UseDevices) ----
    // The panel reports a touch at the screen point (within its 4096 steps) from the next frame
    // on, held until Release.
    void Touch(float x, float y);
    // A held touch moves to the point (a drag: no new press).
    void MoveTouch(float x, float y);
    void Release();
    // The mouse's click on the window pixel (press and release at once, hostsim/sim_window.h): the
    // panel reports it as a quick tap, begun in the next frame, held in the one after and released
    // in the third.
    void Click(float x, float y);
    // The switch is held for that many frames of the board's reading.
    void Press(CabinetSwitch sw, int frames = 1);
    // A coin in the first slot.
    void Coin();
    // The operator's free-play setting of the credit (on or off), at once.
    void FreePlay(bool on = true);
    // The operator's credit settings price a play of that kind (0 a game, 1 a continue) at that many
    // credits: the credit library starts again with them, the credits in and the counters kept (two
    // frames pass for its first reading of the coin counters).
    void PriceAPlay(int32_t kind, int32_t credits);
    // A card holding the image (an empty image: a factory-fresh card) goes into the reader; out.
    void InsertCard(const std::vector<uint8_t>& image, uint32_t cardId = 0x100);
    // A second card, factory-fresh, beside the one inserted ("kit2": a new card to transfer to).
    void InsertNewCard(uint32_t cardId = 0x200);
    void RemoveCard();

    // ---- what was stored (UseDevices) ----
    // The card manager's finished writes; the bookkeeping record each time it reached backup
    // memory (the last one is what the cabinet keeps).
    const std::vector<CardWrite>& CardWrites() const { return m_cardWrites; }
    const std::vector<BookkeepingData>& BookWrites() const { return m_bookWrites; }
    void ClearBookWrites()
    {
        m_bookWrites.clear();
        m_bookBytes.clear();
    }
    // Every recorder's record and the bookkeeping writes, emptied (what a fuzz input left behind).
    void ClearRecords();

    // ---- the day's book report (UseDevices) ----
    // A day change whose report is due: the book's day begins at the clock's time (07:00 to 22:59)
    // with that many games, the day before it already reported; the clock moves on a day, the
    // daily check changes the day and arms the report's delay, and the clock moves past the
    // longest delay (1200 s). The next daily check makes the previous day's report.
    void BookReportDue(uint16_t games);
    // The pieces of the report of that kind (1 the daily, 0 the temporary) under the board's id in
    // the book folder, joined and inflated: its text ("" while its first piece is missing).
    std::string BookReport(int32_t kind);

    ScopedSysRoot& Root() { return m_root; }
    ScopedManualClock& Clock() { return m_clock; }
    SoundRecorder& Sounds() { return m_sounds; }
    SpriteRecorder& Sprites() { return m_sprites; }
    TextRecorder& Texts() { return m_texts; }
    FadeRecorder& Fades() { return m_fades; }
    RequestRecorder& Requests() { return m_requests; }
    TrackRecorder& Tracks() { return m_tracks; }
    StandInRecorder& StandIns() { return m_standIns; }
    DialogRecorder& Dialogs() { return m_dialogs; }
    DialogAnswerer& DialogAnswers() { return m_answers; }
    TclDrawRecorder& TclDraws() { return m_tclDraws; }
    FileRecorder& Files() { return m_files; }
    CellRecorder& Cells() { return m_cells; }
    // The layout-animation runtime as the program starts it, until the kit goes (after the task
    // tree, whose tracks live in its heap).
    void UseAnimation();

private:
    void ReadDevices();
    void ServeDevices();
    void RecordStores();
    void RecordCardWrite(const std::string& card, const std::vector<uint8_t>& data);
    void SyncStoreMaster();

    ScopedSysRoot m_root;
    ScopedManualClock m_clock;
    hytest::ObjectManagerScope m_objects; // the draw layers' targets are deleted with it
    hytest::FrameAreasScope m_areas;      // what the screens queue lives there, as in the program
    QuitFlag m_quit;
    SoundRecorder m_sounds;
    SpriteRecorder m_sprites;
    TextRecorder m_texts;
    FadeRecorder m_fades;
    RequestRecorder m_requests;
    TrackRecorder m_tracks;
    StandInRecorder m_standIns;
    DialogRecorder m_dialogs;
    DialogAnswerer m_answers;
    TclDrawRecorder m_tclDraws;
    FileRecorder m_files;
    CellRecorder m_cells;
    bool m_animation = false;
    std::unique_ptr<CabinetRig> m_cabinet;
    std::unique_ptr<wzbank::TestBanks> m_banks;
    std::unique_ptr<PnTaskSystem> m_system;
    RecordingModeControl* m_controller = nullptr;
    bool m_devices = false;
    bool m_bookReport = false; // the daily check's link and delays were set (BookReportDue)
    CGame* m_game = nullptr;
    // A session holding no party beside a game with an own member number of its own (as the game
    // root's session before a join), so that number stands.
    std::unique_ptr<ptssntest::NoPartySession> m_noParty;
    std::unique_ptr<StoreMaster> m_store;
    // Input state: the touch (0 none, 1 begins, 2 held, 3 released), the held switches and frames.
    int m_touch = 0;
    int m_touchX = 0, m_touchY = 0;
    uint32_t m_switches = 0;
    int m_switchFrames[4] = {};
    uint32_t m_readerFrames = 0;
    // What was stored: whether a card write was under way, the writes, the book records.
    bool m_cardWriting = false;
    std::vector<CardWrite> m_cardWrites;
    std::map<std::string, std::vector<uint8_t>> m_cardsSeen; // the inserted cards' bytes, last seen
    int32_t m_cardSequence = 1;                              // the card manager's sequence state
    std::vector<BookkeepingData> m_bookWrites;
    std::vector<uint8_t> m_bookBytes; // the book record's bytes, last looked at (none: look again)
};

// Free play while it lives (ScreenEnv::FreePlay), paid play again at its end.
class FreePlayScope {
public:
    explicit FreePlayScope(ScreenEnv& env) : m_env(env) { env.FreePlay(true); }
    ~FreePlayScope() { m_env.FreePlay(false); }
    FreePlayScope(const FreePlayScope&) = delete;
    FreePlayScope& operator=(const FreePlayScope&) = delete;

private:
    ScreenEnv& m_env;
};

// A screen's state: its phase on the screen base (m_Phase), else its own state number (m_iState).
template <typename Screen>
int32_t StateOf(const Screen& screen)
{
    if constexpr (requires { screen.m_Phase; }) {
        return screen.m_Phase.Phase();
    } else {
        return screen.m_iState;
    }
}

} // namespace wztest
