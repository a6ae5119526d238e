// sofdecmgr.h -- the movie manager: four channels of movie players, the advertisement and
// time-signal choice of the movie configuration "sfd35.ini", and the picture drawn as one quad
// whose three planes the "YUVCompose" program mixes
//
//   SofdecMgr_SetHooks(&hooks);  SofdecMgr_LoadShader();  SofdecMgr_Create(serviceParent);
//   SofdecMgr_CheckConfig();
//   SofdecMgr_Play(0, SofdecMgr_SelectAdv(), 1, 0, 64, 0, 0);  SofdecMgr_Start(0);
//   while (SofdecMgr_IsPlaying(0)) ...;  SofdecMgr_Stop(0);
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "graphics/hyenv.h"
#include "graphics/hyprim.h"

class PnSfdPlayer;

constexpr int32_t SOFDEC_CHANNELS = 4;
constexpr int32_t SOFDEC_ENTRIES = 8;
constexpr int32_t SOFDEC_MOVIES = 16;
constexpr int32_t SOFDEC_MOVIE_DUMMY = 7;
constexpr int32_t SOFDEC_MOVIE_ADV = 8; // 8-15: entries "adv0" ... "adv7"
constexpr uint32_t SOFDEC_WORK_SIZE = 0x1000000;
constexpr int32_t SOFDEC_DEFAULT_LAYER = 64;
// Updates a failed player is given in the playing state before the channel counts as ended.
constexpr int32_t SOFDEC_FAIL_TRIES = 3;

enum { SOFDEC_IDLE = 0, SOFDEC_STARTING = 1, SOFDEC_READY = 2, SOFDEC_PLAYING = 3 };

// What the manager needs of the floors above it; the program fills it. Null members: window
// 1024 x 768, advertise sound on, offset date off (and 0), place 0, group 0, no program (0), no
// layer environment (the current one), the machine's clock for now. The picture advances by the
// frame's delta (host/frameclock.h).
struct SofdecHooks {
    void (*GetWindowSize)(int32_t* width, int32_t* height);
    uint32_t (*GetAdvertiseSound)();
    uint32_t (*GetOffsetDateOn)();
    int32_t (*GetOffsetDate)(int32_t i); // 0 days, 1 hours, 2 minutes
    int32_t (*GetPlace)();               // prefecture 1-47, 0 unknown
    int32_t (*GetGroupId)();
    uint32_t (*LoadProgram)(const char* name);
    HyEnv* (*GetLayerEnv)(int32_t layer);
    int64_t (*GetNow)(); // the program's calendar in seconds, before the offset date
};
void SofdecMgr_SetHooks(const SofdecHooks* hooks); // null: the defaults
const SofdecHooks& SofdecMgr_Hooks();

// One delivered movie of the configuration.
struct SofdecEntry {
    int32_t downVersion;
    char fileName[255]; // a plain name inside the delivered folder, or empty
    int32_t size;
    int32_t start[5]; // year, month, day, hour, minute
    int32_t end[5];
    int32_t place[64];
    int32_t group[5];
    int32_t jihou[32]; // time-signal times hhmmss
};

struct SofdecChannel {
    PnSfdPlayer* player;
    int32_t state;
    int32_t startFlag;
    int32_t startParam;
    int32_t movie;
    float position; // 30-per-second frames
    int32_t lastConcat;
    int32_t playsWanted;
    HyPrimVertex quad[4];
    int32_t failTries;
};

// The shader-state block of the picture, as the primitives draw it (vertex format 21): the program,
// "YTexture" on unit 0, two further samplers "CrTexture" and "CbTexture" on units 4 and 5 (the
// primitive's texture stages 0 and 1); all else 0.
using SofdecShaderState = HyPrimShaderState;

class SofdecMgr : public PnTask {
public:
    explicit SofdecMgr(PnTask* parent);
    ~SofdecMgr() override;
    void Update() override;
    void Draw() override;

    void Play(int32_t channel, int32_t movie, int32_t startParam, int32_t placement, int32_t layer, int32_t width,
              int32_t height);
    void Start(int32_t channel);
    void Stop(int32_t channel);
    bool IsPlaying(int32_t channel) const;
    int32_t SelectAdv() const;
    int32_t SelectTimeSignal(int32_t secondsAhead) const;
    int32_t GetMissingDownload() const;
    void CheckConfig();
    // A system path (absolute ones under the system root); 0 loaded, 1 no file, -1 unreadable.
    int32_t LoadConfig(const char* path);

    SofdecChannel m_channels[SOFDEC_CHANNELS];
    int32_t m_layers[SOFDEC_CHANNELS];
    SofdecShaderState m_shader;
    int32_t m_iVersion = 0;
    int32_t m_iPlace = 0;
    int32_t m_iGroup = 0;
    SofdecEntry m_entries[SOFDEC_ENTRIES];

private:
    void StopAll();
    void DrawBackground(int32_t channel);
    void DrawPicture(int32_t channel);
    // The entry's file in the delivered folder has its stated size.
    bool HasFile(const SofdecEntry& e) const;
    bool PassesShop(const SofdecEntry& e) const;
    int32_t Choose(int32_t secondsAhead, bool timeSignal) const;
};

SofdecMgr* SofdecMgr_Get();
// The channel's work area (0-3), null before its first movie; its pages go back once its player is gone.
const uint8_t* SofdecMgr_GetWorkArea(int32_t channel);
void SofdecMgr_Create(PnTask* parent);
void SofdecMgr_Play(int32_t channel, int32_t movie, int32_t startParam, int32_t placement, int32_t layer, int32_t width,
                    int32_t height);
void SofdecMgr_Start(int32_t channel);
int32_t SofdecMgr_Stop(int32_t channel);
bool SofdecMgr_IsPlaying(int32_t channel);
void SofdecMgr_SetVolumeLevel(int32_t level);
int32_t SofdecMgr_GetVolume();
int32_t SofdecMgr_SelectAdv();
int32_t SofdecMgr_SelectTimeSignal(int32_t secondsAhead);
int32_t SofdecMgr_GetMissingDownload();
void SofdecMgr_CheckConfig();
const char* SofdecMgr_GetVersionText();
// The version line's name of the same ("S", the six digits beside the data versions).
inline constexpr auto& DataBank_GetVersionText = SofdecMgr_GetVersionText;
void SofdecMgr_LoadShader();
void SofdecMgr_FreeShader();
uint32_t SofdecMgr_GetProgram();
// Tests: no manager's leftovers (volume 0, no program, version "000000").
void SofdecMgr_ResetGlobals();

// The configuration's two copies and the delivered-movie drive.
constexpr const char* SOFDEC_INI_SHIPPED = "../../data/conf/sfd35.ini";
constexpr const char* SOFDEC_INI_DELIVERED = "/home/disk1//share/conf//sfd35.ini";
constexpr const char* SOFDEC_DRIVE = "sofdec+";
constexpr const char* SOFDEC_DRIVE_DELIVERED = "sofdec2+";
