// sepackage.h -- the second half of the audio-port layer: SE packages ("ASPK" images of sounds with
// grouped variants), the voice records chosen by priority, effect players, the waveform table,
// the player map and the queue of 64-byte host commands. The objects live from Ar_Init to
// Ar_Finish (arport.h); the voice back end is a table of hooks that produce nothing by default.
#pragma once

#include <cstdint>

// ASPK image header (little-endian); the entry table starts at headerSize.
struct ArSePackageHeader {
    char tag[4]; // "ASPK"
    uint32_t bodySize;
    uint32_t headerSize;
    uint8_t unused[8];
    char name[16];
    uint32_t entryCount;
};
static_assert(sizeof(ArSePackageHeader) == 40, "ASPK header");

struct ArSeEntryHeader {
    uint16_t soundId;
    uint16_t unused;
    uint32_t waveId;
    uint16_t value;
    uint16_t subCount;
    uint32_t extraOffset; // from the entry's start; 0 none
};
static_assert(sizeof(ArSeEntryHeader) == 16, "ASPK entry");

struct ArSeSubEntry {
    uint16_t key; // low 5 bits: the group
    uint16_t unused;
    uint8_t word[3];
    uint8_t priority;
    uint32_t a, b; // handed to the voice back end
};
static_assert(sizeof(ArSeSubEntry) == 16, "ASPK sub-entry");

constexpr int32_t AR_SE_MAX_SLOTS = 128;
constexpr int32_t AR_SE_VOICES = 160;
constexpr int32_t AR_CMD_SIZE = 64;
constexpr int32_t AR_CMD_QUEUE = 320;
constexpr int32_t AR_CMD_AREA = 128;

constexpr int32_t AR_ERR_NO_PACKET = -0x40004;
constexpr int32_t AR_ERR_QUEUE_FULL = -0x10003;
constexpr int32_t AR_ERR_NO_WAVES = -0x80006;

// Registers a copy of an image of size bytes: the package id (never 0), or 0 when the image is no
// "ASPK" image, has no entries or more than 128, or a size or count reaches past its bytes.
uint32_t Ar_SetSePackage(const void* image, uint32_t size);
// id 0 removes every package (0); else the remaining count, or -1 for an unknown id.
int32_t Ar_RemoveSePackage(uint32_t id);
int32_t Ar_SelectSePackage(uint32_t id);
int32_t Ar_GetSePackageCount();

// Queries (id 0: the current package); 0 or null when the package or the sound is missing.
int32_t Ar_GetSePackageSlotCount(uint32_t id);
const uint32_t* Ar_FindSeExtra(uint32_t id, uint32_t soundId, uint32_t* count);
uint32_t Ar_GetSeValueA(uint32_t id, uint32_t soundId);
uint32_t Ar_GetSeValueB(uint32_t id, uint32_t soundId);
int32_t Ar_GetSeSubCount(uint32_t id, uint32_t soundId);
// Variant byte of (soundId, key) in the current package; -1 when missing.
int32_t Ar_GetSeVariantByte(uint32_t soundId, uint32_t key);

// A play request: the record index is -1 afterwards when nothing could play.
struct ArSeRequest {
    int32_t index;
    uint32_t voiceId;
    uint32_t soundId;
    uint32_t key;
};
void Ar_PlaySe(ArSeRequest* request);

// Voice records.
int32_t Ar_GetVoiceState(int32_t index);
int32_t Ar_GetVoiceStateById(int32_t index, uint32_t voiceId);
int32_t Ar_GetVoiceClass(int32_t index);
int32_t Ar_GetVoicePriority(int32_t index);
void Ar_StopVoice(int32_t index);
void Ar_StopAllVoices();
void Ar_StopVoicesByPriority(int32_t maxPriority);
void Ar_StopVoicesByClass(int32_t maxClass);
void Ar_SetMaxVoices(int32_t n);

// Waveforms by wave id.
int32_t Ar_AddWave(uint32_t waveId, int32_t value);
int32_t Ar_FindWave(uint32_t waveId); // -1 when missing
int32_t Ar_ClearWaves();              // -0x80006 without table

// Player map: (number, class) pairs; class 0 effect players, 2 ports.
int32_t Ar_MapPlayer(int32_t i, int32_t number, int32_t cls);
int32_t Ar_LookupPlayer(int32_t i);

// Effect players: volume of player i, and a sounding voice on one of the output's voice slots.
void Ar_SetPlayerVolume(int32_t i, float volume);
void Ar_SetPlayerHold(int32_t i, int32_t hold);
int32_t Ar_AddPlayerVoice(int32_t i, int32_t slot, int32_t baseFreq, uint8_t volume, int8_t pan, int16_t pitch);

// Host commands.
int32_t Ar_PostCommand(const void* packet);
int32_t Ar_FetchCommands();
// The command area after the last fetch.
int32_t Ar_GetCommandCount();
const uint8_t* Ar_GetCommand(int32_t i);
int32_t Ar_GetQueuedCommands();

void Ar_Start();
void Ar_Stop();
int32_t Ar_IsRunning();
void Ar_SetFrameStep(float step);
int32_t Ar_GetPlayingVoices();

// The voice back end: what a real output would do with the values. Each hook reports success
// (nonzero) or failure; null hooks count as success and produce nothing.
struct ArVoiceBackend {
    int32_t (*start)(int32_t record, const ArSeSubEntry* variant);
    int32_t (*stop)(int32_t record);
    int32_t (*slotStart)(int32_t slot);
    int32_t (*slotStop)(int32_t slot);
    int32_t (*slotSounding)(int32_t slot);
    void (*volume)(int32_t slot, int32_t value);
    void (*pan)(int32_t slot, int32_t value);
    void (*pitch)(int32_t slot, int32_t value);
};
void Ar_SetVoiceBackend(const ArVoiceBackend* backend); // null: the silent default
