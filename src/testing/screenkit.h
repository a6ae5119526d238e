// screenkit.h -- the shared test kit of screens and managers: a frame-stepped task tree under a
// recording mode controller, on the manual clock in a temporary system root, with the program's
// links, and recorders of the sounds played, sprites drawn, text printed and fades started
//
//   wztest::ScreenEnv env;                    // mode 2 (attract), 2026-12-18 12:00 Japan time
//   HwInit_Create(env.Controller());          // the screen under test, where its creator puts it
//   env.Step(12);                             // 12 frames: phases 1-4, the kill sweep, +1/60 s each
//   env.Texts().Prints().back().text          // what it printed
//   env.PendingRequest(&mode, &sub)           // the mode switch it asked for
//
// The recorders listen on hooks of the subsystems' public interfaces (SoundMgr_SetPlayHook,
// CSprite_SetDrawHook, FontPrint_SetHook, ScreenFade_SetHook), so they record the real managers as
// well as today's stand-ins. One recorder of a kind at a time; each restores the hook it replaced.
// See docs/architecture.md, "Anatomy of a screen".
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/modecontrol.h"
#include "framework/app/vqapp.h"
#include "graphics/objects/testkit/objects_testing.h"
#include "render/sprites/screenfade.h"
#include "render/sprites/sprite.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"
#include "testing/testing.h"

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
using FadeRecorder = HookRecorder<ScreenFadeCall, ScreenFadeHook, ScreenFade_SetHook>;

// The printer's resets, scales and prints; Prints() only the prints.
class TextRecorder : public HookRecorder<FontPrintCall, FontPrintHook, FontPrint_SetHook> {
public:
    std::vector<FontPrintCall> Prints() const;
};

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

// The frame timer reports this delta (the timer is made when missing).
void SetFrameDelta(float delta);

class ScreenEnv {
public:
    // A player terminal (role 2) with the platform up, in the mode given, at the time given.
    explicit ScreenEnv(int64_t nowMicro = JapanMicro(2026, 12, 18, 12, 0, 0), int32_t mode = MODE_ATTRACT);
    ~ScreenEnv();
    ScreenEnv(const ScreenEnv&) = delete;
    ScreenEnv& operator=(const ScreenEnv&) = delete;

    void SetBoard(const char* mainBoardId, int32_t role);
    // The controller is in this mode, as a finished switch leaves it; requests are forgotten.
    void SetMode(int32_t mode, int32_t subMode = 0) { m_controller->Enter(mode, subMode); }
    RecordingModeControl* Controller() { return m_controller; }
    int32_t IsQuitRequested() const { return m_quit.IsSet(); }
    // Frames of the task tree: phases 1-4 and the kill sweep, then the clock moves on 1/60 s.
    void Step(int frames = 1);

    ScopedSysRoot& Root() { return m_root; }
    ScopedManualClock& Clock() { return m_clock; }
    SoundRecorder& Sounds() { return m_sounds; }
    SpriteRecorder& Sprites() { return m_sprites; }
    TextRecorder& Texts() { return m_texts; }
    FadeRecorder& Fades() { return m_fades; }

private:
    ScopedSysRoot m_root;
    ScopedManualClock m_clock;
    hytest::ObjectManagerScope m_objects; // the draw layers' targets are deleted with it
    QuitFlag m_quit;
    SoundRecorder m_sounds;
    SpriteRecorder m_sprites;
    TextRecorder m_texts;
    FadeRecorder m_fades;
    std::unique_ptr<PnTaskSystem> m_system;
    RecordingModeControl* m_controller = nullptr;
};

} // namespace wztest
