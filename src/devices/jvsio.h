// jvsio.h -- the JVS I/O board as the game reaches it: the output bytes (frame LED, A-button lamp,
// coin acceptor, card solenoid), the coin blocker, the switches, platform bring-up and tear-down and
// the per-frame hardware check
#pragma once

#include <cstdint>

struct VqPlatformState;
struct VqPlatformNode;

// Bits of an output byte (both sides alike; only side 0's byte reaches the board).
constexpr uint8_t JVSIO_OUT_BLUE = 0x02;
constexpr uint8_t JVSIO_OUT_LAMP = 0x04; // A-button lamp
constexpr uint8_t JVSIO_OUT_RED = 0x08;
constexpr uint8_t JVSIO_OUT_GREEN = 0x10;
constexpr uint8_t JVSIO_OUT_COIN = 0x20;     // set: coins accepted
constexpr uint8_t JVSIO_OUT_SOLENOID = 0x40; // IC-card solenoid
constexpr uint8_t JVSIO_OUT_COLOURS = 0x1A;

// Creates the object when there is none; either way resets it (outputs 0, coins blocked).
void JvsIo_Create();
// Platform start-up, stage 1 then the devices (stage 3), then the I/O exchange is enabled.
void JvsIo_WaitPlatformReady();
// Coins blocked (forced), outputs sent while I/O is up, platform devices closed, object deleted.
void JvsIo_Destroy();
// Per-tick I/O work from the I/O group: the coin blocker, not forced, then the latch.
void JvsIo_Update();
void JvsIo_UpdateCoinBlocker(int32_t force);
// Queues side 0's latched byte as a general-purpose output command on side 0's board; the
// platform's send carries it out.
void JvsIo_SendOutputs();
// The platform's result of the last JvsIo_SendOutputs (0 when nothing was sent).
int32_t JvsIo_GetLastSendResult();

// A side outside 0..1 addresses side 0. Without JvsIo_Create these do nothing (0).
void JvsIo_SetOutputByte(int32_t side, uint8_t value);
uint8_t JvsIo_GetOutputByte(int32_t side);
void JvsIo_SetLampBit(int32_t side);
void JvsIo_ClearLampBit(int32_t side);
// Colour value 0..7 (bit 0 red, 1 green, 2 blue; only the low three bits count); the new byte.
uint8_t JvsIo_SetLampColor(int32_t side, int32_t colour);
void JvsIo_ClearLampColor(int32_t side);
// The output test page's own switch of the coin acceptor.
void JvsIo_SetCoinBlock(int32_t block);
int32_t JvsIo_IsCoinBlocked();

// The platform's test-mode word (nonzero while the test menus run: every board is served and
// coins are not counted); stored only while the platform is ready.
void JvsIo_SetPlatformTestMode(int32_t value);
// The platform information block while the platform is ready, or always with force != 0.
VqPlatformState* JvsIo_GetPlatformInfo(int32_t force);
// The board record serving side 0 or 1; null unless the platform is ready.
VqPlatformNode* JvsIo_GetPlayerBoard(int32_t side);
// 1 when TEST / SERVICE was newly pressed this frame.
int32_t JvsIo_IsTestSwitch();
int32_t JvsIo_IsServiceSwitch();
// Per-frame check of the I/O board: may queue error 0 ("ERROR 11") or 1 ("ERROR 12").
void JvsIo_CheckHardware();
// The result of the last check: 1 pass, 0 fail.
int32_t JvsIo_GetLastCheck();

// The separate steps of JvsIo_WaitPlatformReady.
int32_t JvsIo_StartPlatform();
int32_t JvsIo_SetupDevices();
int32_t JvsIo_EnableIo();
void JvsIo_Finish();

// The lamp controller's colour events (type 0..6 for the seconds given), for the card manager.
void Lamp_SetEvent(int32_t type, float seconds);

// Test hooks: how often the check ran; and, for tests of the floors above that run no simulated
// board, a fixed check result (1 pass, 0 fail, both without raising an error; -1: the real check).
int32_t JvsIo_GetCheckCount();
void JvsIo_ResetCheckCount();
void JvsIo_SetCheckOverride(int32_t result);

void JvsIo_SetCreditHold(uint32_t word);
uint32_t JvsIo_GetCreditHold();
