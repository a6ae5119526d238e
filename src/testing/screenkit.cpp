// screenkit.cpp -- the shared test kit of screens and managers
#include "testing/screenkit.h"

#include <cxxabi.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/appmain.h"
#include "app/config/bookkeeping.h"
#include "app/config/config_internal_testing.h"
#include "app/config/configmgr.h"
#include "app/frametimer.h"
#include "app/services/credit.h"
#include "app/sysinfo.h"
#include "devices/cabinet.h"
#include "devices/iccardaccess.h"
#include "devices/iccardmgr.h"
#include "devices/iccardserial.h"
#include "devices/touchpanel.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "flow/gameservices.h"
#include "framework/file/vqfileserver.h"
#include "framework/platform/vqplatform.h"
#include "game/cgame.h"
#include "game/partysession_testing.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "host/frameclock.h"
#include "host/sysroot.h"
#include "hostsim/sim_icreader.h"
#include "hostsim/sim_touchpanel.h"
#include "hostsim/sim_window.h"
#include "netcmd/netcmd_testing.h"
#include "network/client/net_connect_thread.h"
#include "network/client/net_master_client.h"
#include "network/system/net_msg_header.h"
#include "platform/am_backup.h"
#include "platform/am_credit.h"
#include "program/registry.h"
#include "quizdata/touchreader.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "resource/databank.h"
#include "system/masterlink.h"
#include "system/netmgr.h"
#include "testing/stallnet.h"
#include "tools/devdata/touchareadata.h"

namespace wztest {

std::vector<HyPrimTrace> TracedDraw(int32_t layer, const std::function<void()>& draw)
{
    HyFrameReset();
    HyStreamReset();
    HyEnv* env = DrawLayer_Get(layer);
    if (env == nullptr) {
        ADD_FAILURE() << "no draw layer " << layer;
        return {};
    }
    env->EndFrame(); // the layer's room for this draw
    env->m_prims.clear();
    HyPrimSetTrace(1);
    draw();
    HyPrimSetTrace(0);
    std::vector<HyPrimTrace> prims;
    prims.swap(env->m_prims);
    return prims;
}

std::pair<int32_t, int32_t> DrawnAt(const SpriteRecorder& sprites, const CSprite& sprite)
{
    std::pair<int32_t, int32_t> at = {-1, -1};
    for (const SpriteDrawCall& c : sprites.Calls()) {
        float x = 0.0f, y = 0.0f;
        if (c.sprite == &sprite && sprite.GetDrawnElementPlace(0, &x, &y)) {
            at = {int32_t(std::lround(x + c.x)), int32_t(std::lround(y + c.y))};
        }
    }
    return at;
}

namespace {
// The course of the screen's phases (steps: false) or of the steps within its phases, as named below.
PhaseCourse Course(const PhaseRecorder& phases, const std::string& screen, const char* from, bool steps)
{
    PhaseCourse course;
    bool on = from == nullptr;
    for (const PhaseTraceCall& call : phases.Calls()) {
        int status = -1;
        char* demangled = abi::__cxa_demangle(call.screen, nullptr, nullptr, &status);
        std::string name = status == 0 ? demangled : call.screen;
        std::free(demangled);
        const size_t colons = name.rfind("::");
        if (colons != std::string::npos) {
            name.erase(0, colons + 2);
        }
        if (name != screen || (call.within != nullptr) != steps) {
            continue;
        }
        const std::string within = steps ? std::string(call.within) + ": " : "";
        if (on && call.left != kNoPhase) {
            course.emplace_back(within + call.leftName, int32_t(call.leftFrames));
        }
        on = on || (steps ? std::strcmp(call.within, from) == 0 : std::strcmp(call.enteredName, from) == 0);
    }
    return course;
}
} // namespace

PhaseCourse PhaseTrace(const PhaseRecorder& phases, const std::string& screen, const char* from)
{
    return Course(phases, screen, from, false);
}

PhaseCourse StepTrace(const PhaseRecorder& phases, const std::string& screen, const char* from)
{
    return Course(phases, screen, from, true);
}

bool PrintedAt(const std::vector<FontPrintCall>& prints, const std::string& text, int32_t x, int32_t y)
{
    return std::any_of(prints.begin(), prints.end(),
                       [&](const FontPrintCall& p) { return p.text == text && p.x == x && p.y == y; });
}

std::vector<FontPrintCall> TextRecorder::Prints() const
{
    std::vector<FontPrintCall> prints;
    for (const FontPrintCall& c : Calls()) {
        if (c.op == "print") {
            prints.push_back(c);
        }
    }
    return prints;
}

RecordingModeControl::RecordingModeControl(PnTaskSystem* system, int32_t mode) : CModeControl(system, nullptr)
{
    m_iMode = mode;
}

void RecordingModeControl::RequestMode(int32_t mode, int32_t subMode)
{
    ++m_iRequests;
    CModeControl::RequestMode(mode, subMode);
}

void RecordingModeControl::Enter(int32_t mode, int32_t subMode)
{
    m_iMode = mode;
    m_iSubMode = subMode;
    m_iChangeRequest = m_iReqMode = m_iReqSubMode = m_iRequests = 0;
}

int32_t PendingRequest(int32_t* mode, int32_t* subMode)
{
    CModeControl* mc = ModeControl_Get();
    if (mc == nullptr) {
        return 0;
    }
    if (mode != nullptr) {
        *mode = mc->m_iReqMode;
    }
    if (subMode != nullptr) {
        *subMode = mc->m_iReqSubMode;
    }
    return mc->m_iChangeRequest;
}

int32_t RequestCount()
{
    auto* mc = dynamic_cast<RecordingModeControl*>(ModeControl_Get());
    return mc != nullptr ? mc->m_iRequests : 0;
}

PnTask* ModeTask() { return ModeControl_Get() != nullptr ? ModeControl_Get()->m_pModeTask : nullptr; }

namespace {

std::vector<QueuedRequest> g_requests;
int32_t g_online = 1;
const NetCmdManagerPort kRecordingPort = {
    [](int32_t kind, void* record, int32_t itemType) {
        g_requests.push_back({kind, record, itemType});
        if (g_online == 0 && record != nullptr) {
            static_cast<int32_t*>(record)[0] = -1;
        }
        return g_online != 0 ? int32_t(1) : int32_t(-1);
    },
    [] { return g_online; },
    [](int32_t) {},
};

} // namespace

RequestRecorder::RequestRecorder() : m_old(NetCmd_SetManagerPort(&kRecordingPort))
{
    g_requests.clear();
    g_online = 1;
}

RequestRecorder::~RequestRecorder() { NetCmd_SetManagerPort(m_old); }

const std::vector<QueuedRequest>& RequestRecorder::Calls() const { return g_requests; }

void RequestRecorder::Clear() { g_requests.clear(); }

void* RequestRecorder::Last(int32_t kind) const
{
    for (auto it = g_requests.rbegin(); it != g_requests.rend(); ++it) {
        if (it->kind == kind) {
            return it->record;
        }
    }
    return nullptr;
}

void RequestRecorder::SetOnline(int32_t online) { g_online = online; }

namespace {

struct PendingAnswer {
    int32_t kind, number, button;
    int frames;
};
std::vector<PendingAnswer> g_answers;
int32_t g_answersGiven = 0;

int32_t AnswerBox(const CSysDialog* dialog)
{
    for (auto it = g_answers.begin(); it != g_answers.end(); ++it) {
        if (it->kind == dialog->kind && it->number == dialog->number) {
            if (--it->frames > 0) {
                return -1;
            }
            const int32_t button = it->button;
            g_answers.erase(it);
            ++g_answersGiven;
            return button;
        }
    }
    return -1;
}

} // namespace

DialogAnswerer::DialogAnswerer() : m_old(SysDialog_SetAnswerHook(AnswerBox))
{
    g_answers.clear();
    g_answersGiven = 0;
}

DialogAnswerer::~DialogAnswerer()
{
    SysDialog_SetAnswerHook(m_old);
    g_answers.clear();
}

void DialogAnswerer::Answer(int32_t kind, int32_t number, int32_t button, int frames)
{
    g_answers.push_back({kind, number, button, frames});
}

int32_t DialogAnswerer::Given() const { return g_answersGiven; }
int32_t DialogAnswerer::Waiting() const { return int32_t(g_answers.size()); }

QuitFlag::QuitFlag() { App_SetQuitTarget(&m_app); }
QuitFlag::~QuitFlag() { App_SetQuitTarget(nullptr); }

void SetFrameDelta(float delta)
{
    if (FrameTimer_Get() == nullptr) {
        FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
    }
    FrameTimer_Get()->m_iHold = 0;
    FrameClock_SetDelta(delta, int32_t(delta)); // whole frames, as the timer counts them
}

ScreenEnv::ScreenEnv(int64_t nowMicro, int32_t mode) : m_clock(nowMicro)
{
    // The services reach the screens and managers above them as in the game.
    Program_WireLinks();
    m_system = std::make_unique<PnTaskSystem>();
    m_controller = new RecordingModeControl(m_system.get(), mode);
    SetFrameDelta(1.0f);
    App_SetPlatformFlags(1, 1);
    reboot = 0;
    DrawLayer_Create();
    SysInfo_Create();
    SetBoard("ABCD12345678901", MACHINE_ROLE_DAREDAZUV);
    // The printer, without its glyph banks: it keeps its settings and reports to the text recorder.
    FontPrint_Init();
    // The screens' requests of the characters are read with the stand-ins' calls.
    ChrMgr_SetRequestHook([](const char* fn, int32_t a, int32_t b) { StandIn_Report(fn, a, b); });
}

void ScreenEnv::UseAnimation()
{
    if (AnimSystem_GetModuleRegistry() == nullptr) {
        AnimSystem_Init();
        m_animation = true;
    }
}

ScreenEnv::~ScreenEnv()
{
    EndGame();
    m_system.reset();
    if (m_store != nullptr) {
        NetMgr_Destroy();
        NetMgr_SetServerStatus(0);
        NetConnect_SetLocalAddress("");
        m_store.reset();
    }
    if (m_bookReport) {
        Bookkeeping_ResetState();
        NetMgr_SetServerStatus(0);
    }
    if (m_devices) {
        IcCardMgr_ResetLinks();
        IcCardSerial_Close();
        SimIcReader_Stop();
        CConfigMgr::Destroy();
    }
    m_banks.reset();
    m_cabinet.reset();
    if (m_animation) {
        AnimSystem_Final();
    }
    ChrMgr_SetRequestHook(nullptr);
    FontPrint_Final();
    SysInfo_Destroy();
    DrawLayer_Destroy();
    FrameTimer_Destroy();
    App_SetPlatformFlags(0, 0);
    reboot = 0;
}

void ScreenEnv::SetBoard(const char* mainBoardId, int32_t role)
{
    CSystemInfo* info = SysInfo_Get();
    strncpy(info->mainBoardId, mainBoardId, sizeof(info->mainBoardId) - 1);
    info->machineRole = role;
}

CabinetRig& ScreenEnv::UseCabinet(int boards, int32_t role, const HostSimJvsCapability* cap)
{
    if (m_cabinet == nullptr) {
        m_cabinet = std::make_unique<CabinetRig>(*this, boards, role, cap);
    }
    return *m_cabinet;
}

namespace {

// The program's device tasks, made from its own table of resident services.
const char* const kDeviceTasks[] = {"TouchPanel", "IcCardMgr", "Credit", "Lamp"};

void CreateServiceTask(const char* name, PnTask* parent)
{
    const ModeControlTables& t = Program_ModeTables();
    for (int32_t i = 0; i < t.serviceCount; ++i) {
        if (strcmp(t.services[i].name, name) == 0) {
            t.services[i].create(parent);
            return;
        }
    }
    ADD_FAILURE() << "no resident service task " << name;
}

} // namespace

void ScreenEnv::UseDevices()
{
    if (m_devices) {
        return;
    }
    UseCabinet().AttachPanel();
    CConfigMgr::Create(1024, 768);
    CConfigMgr::Reload();
    IcCardKeys_Reset();
    EXPECT_TRUE(SimIcReader_Start(false));
    SimIcReader_SetAccessCheck(IcCardAccessCode_AccessValue);
    for (const char* name : kDeviceTasks) {
        CreateServiceTask(name, m_controller);
    }
    m_devices = true;
    for (int i = 0; i < 600 && IcCardMgr_GetInitState() == ICCARD_INIT_BUSY; ++i) {
        Step();
    }
    EXPECT_EQ(IcCardMgr_GetInitState(), ICCARD_INIT_READY);
    ClearBookWrites();
}

void ScreenEnv::ClearRecords()
{
    m_sounds.Clear();
    m_sprites.Clear();
    m_texts.Clear();
    m_fades.Clear();
    m_requests.Clear();
    m_tracks.Clear();
    m_standIns.Clear();
    m_dialogs.Clear();
    m_tclDraws.Clear();
    m_files.Clear();
    m_cells.Clear();
    ClearBookWrites();
}

wzbank::TestBanks& ScreenEnv::UseBanks(const wzbank::Drive& drive)
{
    if (m_banks == nullptr) {
        m_banks = std::make_unique<wzbank::TestBanks>(drive);
    }
    return *m_banks;
}

void ScreenEnv::UseTouchAreas(const std::vector<QuizPack::TouchGroup>& groups)
{
    // "../../data/..." from the program's working directory <root>/run/bin; the reader takes the
    // system path.
    constexpr char kArchive[] = "/data/touchpanel/touchpanel.tpc";
    SysRoot_MakeDirs("/data/touchpanel/");
    ASSERT_TRUE(wzdev::WriteTouchAreas(m_root.Host(kArchive), groups));
    ASSERT_NE(TouchPanel_GetAreaArchive(), nullptr) << "the touch-panel manager (UseDevices) reads the archive";
    EXPECT_EQ(TouchAreaArchive_Load(TouchPanel_GetAreaArchive(), kArchive), 1);
}

namespace {

// The own record or a seat's as a card holding it: an active player of the name and sex.
void Seat(CPlayerData& p, int32_t type, const char* name, int32_t female)
{
    p.m_iActive = 1;
    p.m_iPlayerType = type;
    p.m_ICCardData.m_PlayerStatus.SetName(name);
    p.m_ICCardData.m_ICChrData.Sex = uint8_t(female);
}

} // namespace

CGame& ScreenEnv::UseGame(const GameState& state)
{
    EndGame();
    Game_InstallServices();
    // Where the game root puts it: under the mode's task, here the controller.
    m_game = new CGame(m_controller);
    CGame& g = *m_game;
    if (state.gameType >= 0) {
        g.m_GameType = state.gameType;
    }
    if (state.sequence >= 0) {
        g.m_Sequence = state.sequence;
    }
    if (state.myMemberNo >= 0) {
        g.m_MyMemberNo = state.myMemberNo;
        ptssntest::NoPartySession::EnsureIn(m_noParty);
    }
    if (state.rivalSeat >= 0) {
        g.m_RivalSeat = state.rivalSeat;
    }
    if (state.ownName != nullptr) {
        Seat(g.m_MyPlayerData, PLAYERTYPE_MINE, state.ownName, state.ownFemale);
    }
    bool seated = false;
    for (const GameSeat& seat : state.seats) {
        seated = seated || seat.type != 0;
    }
    for (int32_t i = 0; seated && i < 4; ++i) {
        const GameSeat& seat = state.seats[i];
        if (seat.type != 0) {
            Seat(g.m_Seat[i], seat.type, seat.name, seat.female);
            g.m_Seat[i].m_iMemberNo = i;
        } else {
            g.m_Seat[i].m_iActive = 0;
            g.m_Seat[i].m_iPlayerType = PLAYERTYPE_NONE;
        }
    }
    if (!state.runs) {
        g.OrTaskFlags(PNTASK_SKIP_P2); // its update runs the sequences; its children still run
    }
    return g;
}

void ScreenEnv::BookReportDue(uint16_t games)
{
    UseDevices();
    m_bookReport = true;
    Bookkeeping_ResetState();
    NetMgr_SetServerStatus(1);
    SysRoot_MakeDirs(BOOK_FOLDER);
    CConfigMgr& m = *CConfigMgr::Get();
    Bookkeeping_WriteFile(0); // the book's first day begins
    ASSERT_GE(m.m_pBook->start[2], 0) << "a book day begins from 07:00";
    m.m_pBook->games = games;
    m.m_pBookPrev->fileWritten = 1;
    m_clock.Advance(24LL * 3600 * 1000000);
    Bookkeeping_WriteFile(0); // the day changes
    Bookkeeping_WriteFile(0); // the report's delay is armed
    m_clock.Advance(1201LL * 1000000);
    ASSERT_EQ(m.m_pBookPrev->games, games);
    ASSERT_EQ(BookReport(1), "") << "not made before the next daily check";
}

std::string ScreenEnv::BookReport(int32_t kind)
{
    std::string packed;
    for (int i = 0;; ++i) {
        const std::string name =
            "bk_" + std::to_string(i) + "_" + SysInfo_GetMainBoardId() + "_" + std::to_string(kind) + ".bin";
        const std::string path = m_root.Host((std::string(BOOK_FOLDER) + name).c_str());
        if (!FileExists(path)) {
            break;
        }
        packed += ReadFile(path);
    }
    if (packed.empty()) {
        return "";
    }
    std::vector<char> text(BOOK_TEXT_SIZE + 1, '\0');
    uLongf n = BOOK_TEXT_SIZE;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(text.data()), &n, reinterpret_cast<const Bytef*>(packed.data()),
                         packed.size()),
              Z_OK);
    return text.data();
}

void ScreenEnv::EndGame()
{
    if (m_game == nullptr) {
        return;
    }
    if (g_pGame == m_game) {
        m_game->KillChildren();
        m_game->Kill();
        m_system->SweepKilled();
    }
    m_game = nullptr;
    m_noParty.reset();
    Game_RemoveServices();
}

namespace {

// A command code the game never sends: the store master echoes it, so its answer tells that every
// answer sent before it has arrived.
constexpr int kProbeCode = 250;
static_assert(kProbeCode == 250, "the probe's layouts below name it");

} // namespace

StoreMaster& ScreenEnv::UseStoreMaster()
{
    if (m_store != nullptr) {
        return *m_store;
    }
    m_store = std::make_unique<StoreMaster>();
    CFakeStoreMaster& master = m_store->master;
    master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 1)}}); // the link's status probe
    master.OnCode(kProbeCode, {{kProbeCode, ""}});
    NetMgr_SetServerStatus(1); // as after the login
    NetMgr_Create();
    // The kit's cabinet is a host of its own, as a store's cabinets are (its number 1 + 1).
    NetConnect_SetLocalAddress(kCabinetAddress);
    NetMgr_SetMasterAddress("127.0.0.1", master.Port(), 1);
    // The connect and the master's answer to the status probe end by themselves (the kernel and
    // the master's thread answer them), so each is waited for as long as it takes; an attempt that
    // failed is tried again at once (the clock moved past the link's retry delay), a few at most.
    CNetMasterLink& link = *NetMgr_GetLink();
    bool up = netcmdtest::LinkUp(link, m_clock, [] { NetMgr_Update(); });
    netcmdtest::WaitFor([&] {
        NetMgr_Update();
        return !up || NetMgr_IsOnline() == 1 || link.GetState() != NETLINK_ONLINE;
    });
    up = NetMgr_IsOnline() == 1;
    EXPECT_TRUE(up) << "the link to the store master comes up";
    SyncStoreMaster();
    return *m_store;
}

StoreMaster& ScreenEnv::UseOnlineStore()
{
    StoreMaster& store = UseStoreMaster();
    for (int i = 0; i < 600 && NetMgr_GetNetStatus() != 2; ++i) {
        Step();
    }
    EXPECT_EQ(NetMgr_GetNetStatus(), 2) << "the store network usable";
    return store;
}

// The probe goes behind what the cabinet sent; its answer comes behind the master's answers.
void ScreenEnv::SyncStoreMaster()
{
    CNetMasterLink* link = NetMgr_GetLink();
    int id = 0;
    if (link == nullptr || link->Send(&id, NET_LAYOUT_HEADER "250E") != 1) {
        return; // offline: nothing is on its way
    }
    // The master answers on its own thread: as long as it takes, unless it dropped the link.
    CFakeStoreMaster& master = m_store->master;
    netcmdtest::WaitFor([&] { return link->HasReply(id) != 0 || !master.IsConnected(); });
    EXPECT_NE(link->HasReply(id), 0) << "the store master answers";
    link->Recv(id, NET_LAYOUT_HEADER "250E");
}

void ScreenEnv::Step(int frames)
{
    for (int i = 0; i < frames; i++) {
        wztest::StallNet_Progress(); // a frame stepped: the run goes on
        // As the program's frame start: last frame's draw lists are spent.
        hytest::StartFrame();
        if (m_devices) {
            ReadDevices();
        }
        if (m_store != nullptr) {
            // As the program's frame: the network manager before the task phases. What it sends
            // is answered after it, so the answer is taken on the next frame, never on this one.
            {
                const auto hold = m_store->master.Hold();
                NetMgr_Update();
            }
            SyncStoreMaster();
        }
        m_system->ExecPhase1();
        m_system->ExecPhase2();
        m_system->ExecPhase3();
        m_system->ExecPhase4();
        m_system->SweepKilled();
        if (m_banks != nullptr) {
            // The request queue, then the file server's part of the service group.
            DataBankMgr_Process();
            VqFileServerUpdate();
        }
        if (m_devices) {
            ServeDevices();
            RecordStores();
        } else {
            m_clock.Advance(16667);
        }
    }
}

// The panel's reports and the board's switches reach the drivers as the program's frame reads
// them: the panel first, then the board's answer (the I/O read that ends the program's frame), so
// the board's touch switch of a touch the panel reported comes in the same frame; the frame's
// time passes while the board answers.
void ScreenEnv::ReadDevices()
{
    HostSim_WindowFrame(); // as the program's frame begins: the window's tap, its next report
    if (m_touch != 0) {
        static const int kStatus[] = {0, 1, 2, 4}; // began, held, released
        HostSim_TouchPanelTouch(kStatus[m_touch], m_touchX, m_touchY, 30);
        m_touch = m_touch == 1 ? 2 : m_touch == 3 ? 0 : m_touch;
    }
    HostSim_TouchPanelService();
    TouchPanel_Poll();
    uint8_t player0 = 0, system = 0;
    SwitchBytes(m_switches, &player0, &system);
    m_cabinet->Buttons(player0, system);
    m_cabinet->Frame(1, 16667);
    for (int s = 0; s < 4; ++s) {
        if ((m_switches & (1u << s)) && --m_switchFrames[s] <= 0) {
            m_switches &= ~(1u << s);
        }
    }
}

// The I/O group's bookkeeping and credit, and the reader's answer to what the card manager sent.
void ScreenEnv::ServeDevices()
{
    CConfigMgr::UpdatePlayTime();
    Credit_Update();
    IcCardRig::Answer(m_readerFrames);
    m_readerFrames = IcCardSerial_GetFramesSent();
}

// A finished card write as the card holds it; the bookkeeping record when backup memory changed.
void ScreenEnv::RecordCardWrite(const std::string& card, const std::vector<uint8_t>& data)
{
    if (data.size() < size_t(ICCARD_BLOCK_SIZE)) {
        return;
    }
    CardWrite w;
    w.card = card;
    w.image.assign(data.begin(), data.begin() + ICCARD_IMAGE_SIZE);
    w.status = data[ICCARD_STATUS_BYTE];
    w.kind = data[ICCARD_BLOCK_SIZE - 3];
    uint8_t x = 0;
    for (int k = 0; k < ICCARD_CHECK_BYTE; ++k) {
        x ^= data[size_t(k)];
    }
    w.intact = x == data[ICCARD_CHECK_BYTE] && memcmp(data.data(), data.data() + ICCARD_MIRROR, ICCARD_MIRROR) == 0;
    m_cardWrites.push_back(std::move(w));
}

void ScreenEnv::RecordStores()
{
    // Once no write runs, or a step of a write sequence has finished (the module stays writing
    // from one step to the next): every card whose bytes changed since they were last seen was
    // written (a write may begin and end between two looks); a write that ended and changed
    // nothing is noted for the first card.
    const std::vector<std::string> in = SimIcCard_Inserted();
    const bool writing = IcCardMgr_GetLockState() == 2;
    const int32_t sequence = IcCardMgr_GetSequenceState();
    const bool stepDone = sequence >= 3 && sequence != m_cardSequence;
    m_cardSequence = sequence;
    if (!writing || stepDone) {
        bool changed = false;
        for (const std::string& name : in) {
            std::vector<uint8_t> data = SimIcCard_Data(name);
            const auto seen = m_cardsSeen.find(name);
            if (seen != m_cardsSeen.end() && seen->second != data) {
                RecordCardWrite(name, data);
                changed = true;
            }
            m_cardsSeen[name] = std::move(data);
        }
        if (!changed && m_cardWriting && !writing && !in.empty()) {
            RecordCardWrite(in[0], SimIcCard_Data(in[0]));
        }
    }
    m_cardWriting = writing;

    CConfigMgr* config = CConfigMgr::Get();
    if (config == nullptr || !config->m_iLoaded) {
        return;
    }
    // The record is checked (its CRC over all its bytes) only when its bytes changed since the last look.
    const amBackupRecord* book = &config->m_Records[2 * CONFIG_REC_BOOK];
    BookkeepingData stored;
    if (book->size != int32_t(sizeof stored) || amBackupRead(book->device, book->start, &stored, sizeof stored) != 0) {
        return;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(&stored);
    if (m_bookBytes.size() == sizeof stored && memcmp(m_bookBytes.data(), bytes, sizeof stored) == 0) {
        return;
    }
    m_bookBytes.assign(bytes, bytes + sizeof stored);
    if (amBackupRecordCheckValid(book, &stored) != 0) {
        return;
    }
    if (m_bookWrites.empty() || memcmp(&m_bookWrites.back(), &stored, sizeof(stored)) != 0) {
        m_bookWrites.push_back(stored);
    }
}

void ScreenEnv::Touch(float x, float y)
{
    MoveTouch(x, y);
    m_touch = 1;
}

void ScreenEnv::MoveTouch(float x, float y)
{
    // The driver maps the panel's 0..4095 onto 1024 x 768 pixels.
    m_touchX = int(std::lround(x * 4095.0f / 1024.0f));
    m_touchY = int(std::lround(y * 4095.0f / 768.0f));
}

void ScreenEnv::Release()
{
    if (m_touch != 0) {
        m_touch = 3;
    }
}

void ScreenEnv::Click(float x, float y)
{
    HostSim_WindowPointer(int(x), int(y), true);
    HostSim_WindowPointer(int(x), int(y), false);
}

void ScreenEnv::Press(CabinetSwitch sw, int frames)
{
    m_switches |= 1u << sw;
    m_switchFrames[sw] = frames;
}

void ScreenEnv::Coin() { HostSim_JvsSetCoin(0, 0, uint16_t(HostSim_JvsGetCoin(0, 0) + 1)); }

void ScreenEnv::FreePlay(bool on)
{
    amCreditConfig config = {};
    amCreditGetConfig(&config);
    config.freePlay = on ? 1 : 0;
    amCreditInit(&config, nullptr, nullptr);
    VqPlatformGetState()->creditConfig.config = config;
}

void ScreenEnv::PriceAPlay(int32_t kind, int32_t credits)
{
    VqPlatformState* s = VqPlatformGetState();
    s->creditConfig.config.cost[kind] = uint8_t(credits);
    amCreditPlayer players[AM_CREDIT_PLAYERS] = {};
    amCreditGetPlayerCredits(players);
    amCreditCounters counters = {};
    amCreditGetCounters(&counters);
    amCreditInit(&s->creditConfig.config, players, &counters);
    amCreditSetNodeAssign(0x20, 0);
    Step(2); // the library's first reading of the coin counters counts no coin
}

void ScreenEnv::InsertCard(const std::vector<uint8_t>& image, uint32_t cardId)
{
    RemoveCard();
    m_cardsSeen.erase("kit");
    IcCardRig::MakeCard("kit", cardId, 0x36, image.empty() ? std::vector<uint8_t>{} : CardBlock(image));
    EXPECT_TRUE(SimIcCard_Insert("kit"));
}

void ScreenEnv::InsertNewCard(uint32_t cardId)
{
    m_cardsSeen.erase("kit2");
    IcCardRig::MakeCard("kit2", cardId);
    EXPECT_TRUE(SimIcCard_Insert("kit2"));
}

void ScreenEnv::RemoveCard()
{
    SimIcCard_PullAll();
    m_cardsSeen.clear();
}

} // namespace wztest
