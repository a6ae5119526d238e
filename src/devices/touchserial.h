// touchserial.h -- the touch panel's serial driver: buffered non-blocking ports, the touch device
// that frames the panel's 10-byte packets, decodes its reports and runs one command at a time, and
// the set-up that brings the panel to its final speed
#pragma once

#include <cstdint>

constexpr int32_t TOUCHSERIAL_PACKET = 10;
constexpr int32_t TOUCHSERIAL_MAX_PACKETS = 10;
constexpr int32_t TOUCHSERIAL_ASSEMBLY = 512;
constexpr int32_t TOUCHSERIAL_PORTS = 16;
constexpr int32_t TOUCHSERIAL_DEVICES = 4;

// Touch flags of a device.
constexpr uint8_t TOUCH_BEGAN = 0x01;
constexpr uint8_t TOUCH_HELD = 0x02;
constexpr uint8_t TOUCH_RELEASED = 0x04;

// Command results.
constexpr int32_t TOUCHCMD_DONE = 0;
constexpr int32_t TOUCHCMD_BUSY = 1;
constexpr int32_t TOUCHCMD_TIMEOUT = 4;
constexpr int32_t TOUCHCMD_RECV_ERROR = 5;

struct CSerialPort {
    int32_t index = -1;
    int32_t fd = -1;
    uint8_t* rx = nullptr;
    int32_t rxCapacity = 0;
    int32_t received = 0;
    int32_t consumed = 0;
    uint8_t* tx = nullptr;
    int32_t txCapacity = 0;
    int32_t pending = 0;
    int32_t bytesWritten = 0;
    int32_t bytesRead = 0;
    int32_t debugLevel = 0;
};

// Line settings of TouchSerial_OpenPort.
struct TouchSerialLine {
    int32_t speed;    // 0..4 = 2400, 4800, 9600, 19200, 38400; 5 or more keeps the speed
    int32_t dataBits; // 0: 8, 1: 7
    int32_t parity;   // 0 none, 1 even, 2 odd
    int32_t twoStop;
};

struct CTouchDevice {
    int32_t recvError = 0; // 0 none, 1 receive overflow, 2 packet overflow
    int32_t ackCodes[4] = {};
    int32_t result = TOUCHCMD_DONE;
    int32_t packetCount = 0;
    uint8_t packets[TOUCHSERIAL_MAX_PACKETS][TOUCHSERIAL_PACKET] = {};
    uint8_t reportPair[2] = {};
    uint8_t reportValues[2] = {};
    uint8_t modeByte = 0;
    uint8_t reportedMode = 0;
    uint8_t dValues[2] = {};
    uint8_t pValue = 0;
    float rawX = 0, rawY = 0, z = 0;
    float pos[3] = {};
    int32_t releaseCountdown = 0;
    uint8_t flags = 0;
    uint8_t previousFlags = 0;
    int32_t state = 0; // 0 idle, 1 queued, 2 sending, 3 awaiting the reply
    float replyTimeout = 0.2f;
    int64_t replyTimer = 0;
    float elapsedMs = 0;
    uint8_t command[TOUCHSERIAL_PACKET] = {};
    uint8_t sending[TOUCHSERIAL_PACKET] = {};
    uint8_t expected = 0;
    int32_t initStep = 0;
    int32_t ready = 0; // 0 not set up, 1 verifying at the final speed, 2 ready
    uint8_t assembly[TOUCHSERIAL_ASSEMBLY] = {};
    int32_t assembled = 0;
    CSerialPort port;
    uint8_t txBuffer[512] = {};
    uint8_t rxBuffer[512] = {};
    int64_t initTimer = 0;
};

// ---- ports ----
void TouchSerial_InitPort(CSerialPort* port, uint8_t* tx, int32_t txSize, uint8_t* rx, int32_t rxSize);
int32_t TouchSerial_OpenPort(CSerialPort* port, int32_t index, const TouchSerialLine& line);
void TouchSerial_ClosePort(CSerialPort* port);
void TouchSerial_PumpPort(CSerialPort* port);
int32_t TouchSerial_Write(CSerialPort* port, const uint8_t* bytes, int32_t count);
uint8_t TouchSerial_ReadByte(CSerialPort* port);
void TouchSerial_ClearRx(CSerialPort* port);

// ---- packets ----
// Fills bytes 0 and 9 ('U' and the checksum) of a packet whose bytes 1..8 are set.
void TouchSerial_Seal(uint8_t packet[TOUCHSERIAL_PACKET]);
uint8_t TouchSerial_Checksum(const uint8_t* packet);
// The reset command 'R', '0' + (n mod 3).
void TouchSerial_MakeReset(uint8_t packet[TOUCHSERIAL_PACKET], int32_t n);

// ---- devices ----
// Takes a free device entry and sets the panel up; 1 ready, 0 failed (a failed entry stays taken
// until its owner deletes it).
// slot (when given) receives the device's slot, a failed set-up's too (it keeps its entry), or -1
// when every slot is taken.
int32_t TouchSerial_Setup(int32_t port, int32_t speed, int32_t* slot = nullptr);
// The same, ending with the "TouchPanelSetup Port" line.
int32_t TouchSerial_SetupPair(int32_t port, int32_t speed);
void TouchSerial_Poll();
CTouchDevice* TouchSerial_GetDevice(int32_t index);
void TouchSerial_DeleteDevice(int32_t index);
// One stage of the set-up sequence (from the device's init step); 1 done, 0 failed.
int32_t TouchSerial_Command(CTouchDevice* device, int32_t speed);
// Queues a command whose bytes 1.. are given (up to 8); the reply letter completing it, 0: none.
// 0 when the device is not idle.
int32_t TouchSerial_Queue(CTouchDevice* device, const uint8_t* body, int32_t count, uint8_t reply);
// Queues one of the five fixed commands (0..4) without a reply.
int32_t TouchSerial_QueueFixed(CTouchDevice* device, int32_t index);
// One device pass: receive parse, error report, framing, packets, touch state, command machine.
void TouchSerial_DevicePass(CTouchDevice* device);
// Slots 0 position (returns Z), 1 began, 2 held, 3 released (position only when the bit is set),
// 4 nothing.
int32_t TouchSerial_Query(const CTouchDevice* device, int32_t slot, float out[3]);

// Called at every millisecond of the set-up's waits (tests serve their simulated panel there).
void TouchSerial_SetWaitHook(void (*hook)());
