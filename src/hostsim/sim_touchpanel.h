// sim_touchpanel.h -- the simulated touch panel on a pseudo-terminal pair
//
// The slave side is linked at "/dev/tts/1" under the system root, where the game's driver opens
// it. The panel speaks 10-byte packets ('U', letter, seven parameter bytes, checksum 0xAA + the
// sum of bytes 0..8) and hears and answers only while the line runs at its own speed: 9600 baud
// after power-on, 19200 after SETBAUD with code 6. Touch reports ('T') go out when a test (or the
// development build's operator) touches it.
//
// The panel is served by HostSim_TouchPanelService: the tests call it from the driver's wait hook
// and between polls, so everything runs on one thread and on the manual clock; the development
// build serves it from a thread of its own.
#pragma once

#include <cstdint>
#include <vector>

// Makes the pair and the link; false when no pseudo-terminal could be had.
bool HostSim_TouchPanelAttach();
// Removes the link and closes the pair (stops the thread first).
void HostSim_TouchPanelDetach();
// Reads what the host sent and answers it.
void HostSim_TouchPanelService();
// The development build: a thread that serves the panel every millisecond until stopped.
void HostSim_TouchPanelStartThread();
void HostSim_TouchPanelStopThread();

// The panel's speed as its baud code (5 = 9600, 6 = 19200).
int HostSim_TouchPanelBaudCode();
void HostSim_TouchPanelSetBaudCode(int code);

struct HostSimTouchFaults {
    bool silent = false;     // answers nothing and reports nothing
    int noise = 0;           // this many noise bytes before every packet it sends
    int checkBaudCode = 0;   // nonzero: CHECKBAUD answers this code instead of its own
    bool ignoreMode = false; // set mode and mode request go unanswered
    bool ignoreMask = false; // only the mode request goes unanswered
};
void HostSim_TouchPanelSetFaults(const HostSimTouchFaults& faults);

// A touch report: status (1 began, 2 held, 4 released), X and Y 0..4095, Z.
void HostSim_TouchPanelTouch(int status, int x, int y, int z);
// A finger on the panel at (x, y) until it is lifted: a began report, then held reports for as
// long as it stays, as a real panel streams them (the development build's thread sends one every
// 10 ms; the driver takes a touch without reports for 10 frames as released); a press while the
// finger is down moves it. The lift sends the released report.
void HostSim_TouchPanelPress(int x, int y);
void HostSim_TouchPanelLift();
// The lift of the window's mouse, whose click is a finger's quick tap: the driver takes only a
// frame's last report, and a real tap lasts frames, reported began, held, released. So the reports
// of a tap go out one at a time, each once the driver has read the line (in a frame of its own):
// a touch the driver has seen only begin gets a held report before its release, so that a screen
// testing the held touch takes the tap as one testing its begin does; while reports wait the
// finger holds still (no held reports of the stream), and a press meanwhile joins them (a new
// touch after a lift, a move before it). HostSim_TouchPanelLiftIfRead sends the next report that
// waits once the line is read (the development build's thread asks every millisecond, the frame
// at its start); true when a lift went out.
void HostSim_TouchPanelLiftOnceRead();
bool HostSim_TouchPanelLiftIfRead();
// One held report of the finger that is down (the thread's 10 ms stream), unless the line still
// holds four reports the driver has not read: a starved program's frame then finds the finger's
// reports, not more than its driver takes in one frame. True when a report went out.
bool HostSim_TouchPanelStream();
// The program's frame: the finger that is down has a held report on the line for the frame's
// read, once the driver has read what the line held (none then waits). A program on the frame
// clock runs a frame in less than the stream's 10 ms when it draws nothing, and the driver takes
// a touch it has no held report of in the frame after its begin as begun and not held. True when a
// report went out.
bool HostSim_TouchPanelFrameReport();
// Whether the finger is down as the driver has read the line: the last began or released report
// the driver has taken (reports still unread count not). The simulated I/O board reports its touch
// switch from this, so that a frame sees the switch and the panel's report of one touch together.
bool HostSim_TouchPanelFingerSeen();
// Raw bytes onto the line (at whatever speed).
void HostSim_TouchPanelSendRaw(const std::vector<uint8_t>& bytes);
// A sealed packet of the letter and parameter bytes (up to 7).
std::vector<uint8_t> HostSim_TouchPanelPacket(uint8_t letter, const std::vector<uint8_t>& params);
// The commands the panel understood, in order (whole packets).
std::vector<std::vector<uint8_t>> HostSim_TouchPanelCommands();
// Bytes the panel heard at a speed other than its own (and so dropped).
int HostSim_TouchPanelGarbled();
