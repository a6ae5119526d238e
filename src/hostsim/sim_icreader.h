// sim_icreader.h -- a simulated IC-card reader/writer on a pseudo-terminal, and its cards
//
// The reader answers on the master side of a pty whose slave is linked at "/dev/tts/0" under the
// system root. It speaks the reader's command bytes and answers only while the line is set to the
// reader's own speed (19200 until it is told 0xB8 0xCF, then 38400) with 8 data bits, as read back
// from the slave (tcgetattr).
//
// Cards are files under the system root, "/var/lib/hostsim/iccard/<name>.card":
//   off  size  field
//     0     4  "WZIC"
//     4     1  card type (0xC9: 960 data bytes, 0x36: 1984, 0xFF: 4032)
//     5     3  zero
//     8     4  card id, big-endian (what a select reports)
//    12     4  zero
//    16    64  the card's blocks 0-7 (header)
//    80     n  data area (block 8 on), n from the type
// A file cut short in its data area reads as zeros where it ends, not as erased bytes: a card
// that was written and lost its end is a damaged card, never a fresh one.
// "/var/lib/hostsim/iccard/inserted" names the inserted cards, one a line, at most two. Inserting
// or pulling a card also sets bit 3 of player 2's second switch byte on JVS board 0 (the
// card-present switch), when that board exists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- cards ----
constexpr uint32_t SIMICCARD_NO_CODE = 0xFFFFFFFFu;
// A factory-fresh card: header with the "BMS 0000" marker, bytes 32-35 0xFF, the access code at
// 44-47 (big-endian), and a data area of 0xFF bytes. False when the file cannot be written.
bool SimIcCard_Make(const std::string& name, uint32_t cardId, uint8_t type = 0x36, uint32_t accessCode = 0);
bool SimIcCard_Exists(const std::string& name);
// A card name is 1-64 letters, digits, '_' and '-' (it names a file of the card folder).
bool SimIcCard_IsValidName(const std::string& name);
std::vector<uint8_t> SimIcCard_Header(const std::string& name);
void SimIcCard_SetHeader(const std::string& name, const std::vector<uint8_t>& header64);
std::vector<uint8_t> SimIcCard_Data(const std::string& name);
void SimIcCard_SetData(const std::string& name, uint32_t offset, const std::vector<uint8_t>& bytes);
// XORs one data-area byte with 0xFF.
void SimIcCard_Corrupt(const std::string& name, uint32_t offset);
bool SimIcCard_Insert(const std::string& name); // false when two are in, or no such card
void SimIcCard_Pull(const std::string& name);
void SimIcCard_PullAll();
std::vector<std::string> SimIcCard_Inserted();
// Every card of the card folder (a file NAME.card of a valid name), by name.
std::vector<std::string> SimIcCard_List();
// The card folder on this machine: the system root's /var/lib/hostsim/iccard.
std::string SimIcCard_Folder();

// ---- the reader ----
struct SimIcReaderFaults {
    bool silent = false;      // no replies at all
    int noise = 0;            // the next n replies start with a stray byte
    int badChecksum = 0;      // the next n read replies carry one flipped data byte
    int wrongPosition = 0;    // the next n position replies (0x8D, 0xCD) are one block short
    bool stuckStatus = false; // the write status (0xED) never reports ready
    int lostWrites = 0;       // the next n block writes are acknowledged and not stored
    bool startHighSpeed = false;
    bool refuseAccess = false; // 0x2D answers 0xCB 0x10 whatever the value
};

// Creates the pty and the link; threaded: a thread answers by itself (development build), else
// the test calls SimIcReader_Pump between frames. False when no pty can be had.
bool SimIcReader_Start(bool threaded = false);
void SimIcReader_Stop();
bool SimIcReader_IsRunning();
// Takes what the driver sent (waiting up to waitMs for a first byte, then briefly for the rest of
// a frame), answers it, and waits until the answer is readable on the slave. The number of frames
// answered or ignored.
int SimIcReader_Pump(int waitMs = 0);
void SimIcReader_SetFaults(const SimIcReaderFaults& faults);
SimIcReaderFaults SimIcReader_GetFaults();
// Faults from another process (wziccard fault): lines of "/var/lib/hostsim/iccard/faults", each
// "silent", "noise N", "checksum N", "position N", "stuck", "lostwrites N" or "clear" (all off),
// applied in order by the reader's next pump, which removes the file.
constexpr char SIMICREADER_FAULT_FILE[] = "/var/lib/hostsim/iccard/faults";
// Appends checked lines to the file; false (nothing written) when a line is not one of the above.
bool SimIcReader_QueueFaults(const std::string& lines);
// Applies fault lines to faults; false at the first line that is not one of the above.
bool SimIcReader_ParseFaults(const std::string& lines, SimIcReaderFaults* faults);
// The access value the reader accepts for a card id (0x2D); none: any.
void SimIcReader_SetAccessCheck(uint32_t (*check)(uint32_t cardId, uint8_t cardType));
// Every frame received, in order (with the ones ignored for a wrong line speed).
std::vector<std::vector<uint8_t>> SimIcReader_Frames();
void SimIcReader_ClearFrames();
int SimIcReader_Speed();         // 19200 or 38400
int SimIcReader_IgnoredFrames(); // frames dropped for a wrong speed or character size
