// advertise_internal.h -- what the attract task's frame flow and its pages share
#pragma once

#include <cstdint>

#include "resource/soundmgr.h"

class CAnimTrack;
class CAdvertise;
class CSprite;
struct CTextTexture;

constexpr const char ADVERTISE_MARKER[] = "/var/tmp/warning";

using AdvSound = SoundCue;
constexpr AdvSound kAdvButtonSound = {"se/07_Button.adx", 2, 6};
constexpr AdvSound kAdvStartSound = {"se/01_Start.adx", 2, 0};
constexpr AdvSound kAdvSwitchSound = {"se/49_Switch.adx", 2, 145};
constexpr AdvSound kAdvCardSound = {"se/IC_Card.adx", 2, 277};
constexpr AdvSound kAdvLogoSound = {"se/603_adv_logo.adx", 2, 205};
constexpr AdvSound kAdvMonthSound = {"se/501_month.adx", 2, 147};
// The pages' rows: the frames after which a demo play gives up a tutorial that never ends, and the
// logo page's end.
constexpr float kAdvDemoGiveUpFrames = 3600.0f;
constexpr float kAdvLogoPageFrames = 1440.0f;

bool Advertise_IsLive();
// "logovga" on the LIVE, else "logo".
const char* Advertise_LogoGroup();
void Advertise_PlaySe(const AdvSound& s, int32_t force);
bool Advertise_MarkerExists();
void Advertise_MakeMarker();
// A sprite of "group/PXC/sheet", "group/PXA/anim", "group/TEX/sheet"; 0 (hidden, not set up)
// when the chart or the animation is missing.
int32_t Advertise_SetupSprite(CSprite* sprite, const char* group, const char* sheet, const char* anim, int32_t loop,
                              int32_t priority);
// Clip from frame 0, then next (-1: none queued).
void Advertise_PlayClip(CSprite* sprite, int32_t clip, int32_t next);

// The store-event code: "%04d" in font 1, size 50, on 256 x 64; its box and label.
void Advertise_MakeCodeTexture(CTextTexture** texture, int32_t code);
void Advertise_ReleaseCodeTexture(CTextTexture** texture);
void Advertise_DrawCodeBox(const CTextTexture* texture, bool live);

// The movie manager's scheduled movie active that many seconds from now (above 7: one).
int32_t Advertise_ScheduledMovieAt(int32_t seconds);
// The logo's track 2 reacts to a touch or the switch.
void Advertise_ReactLogo(CAnimTrack* track);
// The demo play's screens go (tutorial, answer table, the player terminal's item manager).
void Advertise_DeleteDemoScreens();
// Every page screen the task marks alive is killed (the destructor).
void Advertise_KillPageScreens(CAdvertise* task);
