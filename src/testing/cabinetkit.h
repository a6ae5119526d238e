// cabinetkit.h -- the screen kit's simulated cabinet: the base board's JVS boards with the platform
// up, the touch panel and the IC-card reader on their lines, and card data areas as the card
// manager writes them (tests only; part of wz_screenkit)
//
//   wztest::ScreenEnv env;
//   wztest::CabinetRig cab(env);              // one JVS board, the platform brought up as main does
//   cab.Buttons(0x02); cab.Frame();           // the A button, read in one frame of the program's I/O
//
// ScreenEnv::UseDevices builds on it for screen tests; the devices' own tests use the parts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The rigs' users reach the devices, the simulated ones and the platform through these.
#include "app/appmain.h"
#include "app/errors/errormgr.h"
#include "app/sysinfo.h"
#include "devices/iccardaccess.h"
#include "devices/iccardserial.h"
#include "devices/jvsio.h"
#include "devices/touchserial.h"
#include "framework/platform/vqplatform.h"
#include "hostsim/hostsim_testing.h"
#include "hostsim/sim_icreader.h"
#include "hostsim/sim_touchpanel.h"

namespace wztest {

class ScreenEnv;

constexpr int64_t kFrameUs = 16683;

// The simulated base board with its JVS boards, in the system root and on the clock of the
// ScreenEnv it is made in; the platform brought up as main does and the error manager made. The
// touch panel joins on its line when attached, served from the driver's set-up waits.
class CabinetRig {
public:
    explicit CabinetRig(ScreenEnv& env, int boards = 1, int32_t role = MACHINE_ROLE_DAREDAZUV,
                        const HostSimJvsCapability* cap = nullptr);
    ~CabinetRig();
    CabinetRig(const CabinetRig&) = delete;
    CabinetRig& operator=(const CabinetRig&) = delete;

    bool AttachPanel();
    // Frames of the program's I/O: coin blocker and latch, the output command, the platform's
    // send, the time of a frame, the platform's collect.
    void Frame(int n = 1, int64_t frameUs = kFrameUs);
    // The first player's switch byte 0 of board 0 (the one serving side 0) and the system byte;
    // the second player's bytes are kept.
    void Buttons(uint8_t byte0, uint8_t system = 0);
    // The error index queued last, or -1; the number queued.
    int32_t LastError() const;
    int32_t QueuedErrors() const;
};

// The cabinet's switches a player or the operator presses.
enum CabinetSwitch { SWITCH_A, SWITCH_B, SWITCH_SERVICE, SWITCH_TEST };
// The switch bytes with these held: player 1's byte 0 and the system byte of board 0.
void SwitchBytes(uint32_t heldMask, uint8_t* player0, uint8_t* system);

// The reader on its pseudo-terminal with the card keys reset, stepped by the test: its own
// simulated cabinet (system root, clock) unless another one is made after it.
class IcCardRig {
public:
    explicit IcCardRig(bool reader = true);
    ~IcCardRig();
    IcCardRig(const IcCardRig&) = delete;
    IcCardRig& operator=(const IcCardRig&) = delete;

    // Lets the reader answer whatever was sent since sentBefore frames.
    static void Answer(uint32_t sentBefore);
    // One frame of the reader layers: poll, operation step, the reader's answer.
    static void Frame();
    // Frames until the operation is idle (or the limit); the frames taken.
    static int RunOperation(int limit = 4000);
    // Opens the port and initialises the reader.
    static void Ready();
    // A card with its access code and an optional data area.
    static void MakeCard(const std::string& name, uint32_t id, uint8_t type = 0x36,
                         const std::vector<uint8_t>& data = {});
    // The command byte of every frame the reader received.
    static std::vector<uint8_t> CommandsSent();

private:
    SimCabinet m_cabinet;
};

// The trailer kind of an ordinary card (the card manager's write type 0).
constexpr uint8_t CARD_KIND_ORDINARY = 7;
// The 1984-byte data area the card manager writes for an image (or for the up to 984 bytes of a
// write): the bytes, status byte, check byte, the mirror and the trailer.
std::vector<uint8_t> CardBlock(const std::vector<uint8_t>& image, uint8_t status = 0,
                               uint8_t kind = CARD_KIND_ORDINARY);
// The data versions a card may hold: the current 2.8, 2.7 (upgraded in place), the second
// edition's 1.89 and the first edition's 0.61 and 0.62.
enum CardVersion { CARD_V28, CARD_V27, CARD_V189, CARD_V061, CARD_V062 };
// A card image of that version with a name, the plays left and the update number: 2.8 and 2.7
// playable (Possible set) with a female character 1; 1.89 with the name, the plays left and a
// male character 1 where the second edition keeps them (no update number); 0.6x with the plays
// left only.
std::vector<uint8_t> CardImage(const char* name = "PLAYER", uint16_t rest = 10, uint16_t updateNum = 3,
                               CardVersion version = CARD_V28);

} // namespace wztest
