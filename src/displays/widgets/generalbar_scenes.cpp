// generalbar_scenes.cpp -- the general bar's parts drawn from layout-animation scenes: the
// advertisement logo (0), the screen title (1), the countdown (2), the set screen (3) and the
// sprite test (13)
#include <algorithm>
#include <cmath>
#include <string>

#include "anim/core/track.h"
#include "anim/draw/animmath.h"
#include "app/frametimer.h"
#include "displays/ingame/attractstate.h"
#include "displays/widgets/internal/generalbarparts.h"
#include "graphics/hyattr.h"
#include "graphics/hyenv.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "render/sprites/draw2d.h"
#include "resource/databank.h"

namespace {

constexpr int32_t kOverlayLayer = 62;
constexpr int32_t kScreenLayer = 49;
constexpr int32_t kTitleLight = 3;
constexpr int32_t kPlainLight = 0;
constexpr float kTitleLightValue = 4.0f;
constexpr float kLightTolerance = 0.01f;
constexpr uint16_t kSceneRaise = 80;
constexpr uint16_t kSetScreenRaise = 10;
constexpr int32_t kCloseAfterUpdates = 5;
// The sum of time is compared with a strict greater-than, so a countdown that has run exactly 30
// is still hidden.
constexpr float kTimerHiddenFrames = 30.0f;
constexpr float kSettleFrames = 300.0f;
constexpr int32_t kLogoLayers[GENERALBAR_LOGO_LAYERS] = {47, 7, 8, 9, 10};
constexpr int32_t kLogoFirst = 0, kLogoSecond = 1;
constexpr int32_t kLogoCopies = 1;      // value bit 0: four copies more
constexpr int32_t kLogoSecondScene = 2; // value bit 1: the second scene is drawn
constexpr int32_t kLogoChange = 256;
constexpr uint32_t kLogoQuadColour = 0xFFFFFFu;

// ---- shared steps ----

HyEnv* SelectIdentity(int32_t layer)
{
    HyEnv* env = DrawLayer_Select(layer);
    if (env != nullptr) {
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        env->LoadMatrix(&identity);
    }
    return env;
}

// The layer's draw priority raised by the amount while the scope lives.
class RaisedPriority {
public:
    RaisedPriority(HyEnv* env, uint16_t raise) : m_pEnv(env)
    {
        // A null environment turns both ends of the scope into nothing, so callers can pass the
        // result of a layer lookup unchecked.
        if (m_pEnv != nullptr) {
            m_uSaved = m_pEnv->GetAttr()->m_priority;
            m_pEnv->GetAttr()->m_priority = uint16_t(m_uSaved + raise);
        }
    }
    ~RaisedPriority()
    {
        if (m_pEnv != nullptr) {
            m_pEnv->GetAttr()->m_priority = m_uSaved;
        }
    }
    RaisedPriority(const RaisedPriority&) = delete;
    RaisedPriority& operator=(const RaisedPriority&) = delete;

private:
    HyEnv* m_pEnv;
    uint16_t m_uSaved = 0;
};

void StartLayer(CAnimTrack* track, int32_t layer, int32_t restart)
{
    if (track != nullptr) {
        track->SetLayerActive(layer, restart);
    }
}

void Element(CAnimTrack* track, int32_t layer, int32_t value)
{
    if (track != nullptr) {
        track->SetElementValue(layer, 1, value);
    }
}

// Needs a track that is not null, unlike StartLayer and Element, so callers test it first. The
// matrix written is the track's own, apart from the one SelectIdentity loads into the layer.
void IdentityInto(CAnimTrack* track)
{
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    AnimMatrix_Copy(&track->m_env.matrix, &identity);
}

int32_t CameraScene() { return DataBankMgr_GetAnimIndexInBank("v2_generalbar", "camer_Generalbar_GameSpr"); }

// A scene track under light set 3 on the overlay layer: the update (identity matrix, frame
// delta), the step and the draw (raised priority) of the title and countdown parts.
void UpdateLit(CAnimTrack* track)
{
    DrawLayer_Select(kOverlayLayer);
    if (track == nullptr) {
        return;
    }
    // Each path that applies light set 3 ends by applying set 0. With the null return placed
    // above, no path leaves set 3 on the layer for whatever is drawn next.
    LightSet_Apply(kOverlayLayer, kTitleLight);
    IdentityInto(track);
    track->Update(FrameTimer_GetFrameDelta());
    LightSet_Apply(kOverlayLayer, kPlainLight);
}

void StepLit(CAnimTrack* track)
{
    DrawLayer_Select(kOverlayLayer);
    if (track != nullptr) {
        LightSet_Apply(kOverlayLayer, kTitleLight);
        track->Step();
        LightSet_Apply(kOverlayLayer, kPlainLight);
    }
}

void DrawLit(CAnimTrack* track)
{
    HyEnv* env = DrawLayer_Select(kOverlayLayer);
    RaisedPriority raised(env, kSceneRaise);
    LightSet_Apply(kOverlayLayer, kTitleLight);
    HyDrawModel(track);
    LightSet_Apply(kOverlayLayer, kPlainLight);
}

// Jumps a fresh track to the end of its opening animation.
void Settle(CAnimTrack* track)
{
    DrawLayer_Select(kOverlayLayer);
    if (track == nullptr) {
        return;
    }
    LightSet_Apply(kOverlayLayer, kTitleLight);
    // One update of 300 frames carries forward only the layers started before the call. BuildTimer
    // depends on that when it starts layer 5 after settling a number of 10 or more, which leaves
    // layer 5 still to play.
    track->Update(kSettleFrames);
    track->Step();
    LightSet_Apply(kOverlayLayer, kPlainLight);
}

// ---- part 0: the advertisement logo ----

CAnimTrack* NewLogoTrack(CGeneralBar& bar, int32_t scene, bool withFirstLayer)
{
    CAnimTrack* t = ModelObj_NewTrack(bar.m_pLogoModel, scene);
    // Only the tracks of entry 0 get layer 1, at value 0. All tracks get layer 2 at value 1, which
    // LogoUpdate later turns to 2 on the first scene's tracks when a change is asked.
    if (withFirstLayer) {
        StartLayer(t, 1, 0);
        Element(t, 1, 0);
    }
    StartLayer(t, 2, 0);
    Element(t, 2, 1);
    return t;
}

// Builds just what is still null, so a call that finds tracks in place keeps them running and adds
// the missing ones.
void LogoOpen(CGeneralBar& bar, GeneralBarPart& part)
{
    if (bar.m_pLogoModel == nullptr) {
        bar.m_pLogoModel = ModelObj_FromData(AdvLogoParam_GetData(2), AdvLogoParam_GetData(3), nullptr);
    }
    for (int32_t scene : {kLogoFirst, kLogoSecond}) {
        if (bar.m_pLogoTracks[0][scene] == nullptr) {
            bar.m_pLogoTracks[0][scene] = NewLogoTrack(bar, scene, true);
        }
    }
    if (part.param.value & kLogoCopies) {
        for (int32_t copy = 1; copy < GENERALBAR_LOGO_LAYERS; ++copy) {
            for (int32_t scene : {kLogoFirst, kLogoSecond}) {
                if (bar.m_pLogoTracks[copy][scene] == nullptr) {
                    bar.m_pLogoTracks[copy][scene] = NewLogoTrack(bar, scene, false);
                }
            }
        }
    }
}

void LogoUpdate(CGeneralBar& bar, GeneralBarPart& part)
{
    // Taken once: the value drops to 0, so the next update does not ask again and LogoDraw goes to
    // the first scene.
    if (part.param.value == kLogoChange) {
        part.param.value = 0;
        for (auto& pair : bar.m_pLogoTracks) {
            Element(pair[kLogoFirst], 2, 2);
        }
    }
    for (int32_t i = 0; i < GENERALBAR_LOGO_LAYERS; ++i) {
        if (DrawLayer_Get(kLogoLayers[i]) == nullptr) {
            continue;
        }
        SelectIdentity(kLogoLayers[i]);
        // Both scenes advance though one is drawn, which keeps the hidden one in time for a switch
        // of bit 1.
        for (CAnimTrack* t : bar.m_pLogoTracks[i]) {
            if (t != nullptr) {
                IdentityInto(t);
                t->Update(FrameTimer_GetFrameDelta());
            }
        }
    }
    DrawLayer_Select(kScreenLayer);
}

void LogoDraw(CGeneralBar& bar, GeneralBarPart& part)
{
    const int32_t scene = (part.param.value & kLogoSecondScene) ? kLogoSecond : kLogoFirst;
    for (int32_t i = 0; i < GENERALBAR_LOGO_LAYERS; ++i) {
        HyEnv* env = DrawLayer_Get(kLogoLayers[i]);
        if (env == nullptr) {
            continue;
        }
        SelectIdentity(kLogoLayers[i]);
        const uint16_t saved = env->GetAttr()->m_priority;
        // Halved, where RaisedPriority adds. The old number is kept because doubling would lose
        // the odd one: 101 becomes 50.
        env->GetAttr()->m_priority = uint16_t(saved / 2);
        if (bar.m_pLogoTracks[i][scene] != nullptr) {
            HyDrawModel(bar.m_pLogoTracks[i][scene]);
        }
        env->GetAttr()->m_priority = saved;
    }
    // A one-pixel quad of colour 0xFFFFFF (no alpha, so nothing to be seen) on the screen layer:
    // the screen target, where the logo's layer 47 draws, is laid over the picture only in a frame
    // in which the screen layer has something to draw.
    DrawLayer_Select(kScreenLayer);
    Draw2D_FillRect(0, 0, 1, 1, kLogoQuadColour, 0);
}

void LogoStep(CGeneralBar& bar, GeneralBarPart&)
{
    for (int32_t i = 0; i < GENERALBAR_LOGO_LAYERS; ++i) {
        if (DrawLayer_Get(kLogoLayers[i]) == nullptr) {
            continue;
        }
        SelectIdentity(kLogoLayers[i]);
        for (CAnimTrack* t : bar.m_pLogoTracks[i]) {
            if (t != nullptr) {
                t->Step();
            }
        }
    }
    DrawLayer_Select(kScreenLayer);
}

void LogoClose(CGeneralBar& bar, GeneralBarPart&)
{
    // Tracks go before the model they were made from. LogoOpen builds only into null pointers, so
    // after a close they have to be null for the next open to build anew.
    for (auto& pair : bar.m_pLogoTracks) {
        ModelObj_DeleteTrack(pair[kLogoSecond]);
        ModelObj_DeleteTrack(pair[kLogoFirst]);
    }
    ModelObj_Delete(bar.m_pLogoModel);
}

// ---- part 1: the screen title ----

constexpr int32_t kTitleKinds = 33;

// The value is packed: the low byte holds the title number plus hundreds that choose the frame
// layer, the second byte the month. 3186 is 12 * 256 + 114: kind 114 starts frame layer 30, title
// 14 starts layer 1014, and month 12 puts 120 into layer 2200.
void TitleOpen(CGeneralBar& bar, GeneralBarPart& part)
{
    if (bar.m_pCamera == nullptr) {
        GeneralBar_CloseSelf(bar, 1);
        return;
    }
    const int32_t v = part.param.value;
    const int32_t k = v & 0xFF;
    ModelObj_DeleteTrack(bar.m_pTitleTrack);
    bar.m_pTitleTrack = ModelObj_NewTrack(bar.m_pCamera, CameraScene());
    CAnimTrack* t = bar.m_pTitleTrack;
    // The test for 8 comes first, so 8, 108 and 208 all take layer 40. Otherwise 3 takes 20 and
    // 103 takes 30.
    StartLayer(t, k % 100 == 8 ? 40 : k < 100 ? 20 : 30, 0);
    const int32_t title = k % 100;
    if (title < kTitleKinds) {
        StartLayer(t, title < 24 ? 1000 + title : 1001 + title, 1); // there is no layer 1024
    }
    if (title == 14 || title == 15) {
        // Hundreds are dropped, then the result is held to 1 to 12: 0 gives 1, and 113 gives 13,
        // then 12.
        const int32_t month = std::clamp(((v >> 8) & 0xFF) % 100, 1, 12);
        StartLayer(t, 2000, 1);
        Element(t, 2000, title);
        StartLayer(t, 2200, 1);
        Element(t, 2200, 10 * month);
    }
    float light[3];
    LightSet_GetAmbient(kTitleLight, &light[0], &light[1], &light[2]);
    const bool own =
        std::all_of(light, light + 3, [](float c) { return std::fabs(c - kTitleLightValue) > kLightTolerance; });
    // Saved only when all three components differ from 4.0. Opening again while the title's own
    // 4.0 is in place therefore keeps the earlier saved value instead of overwriting it.
    if (own) {
        std::copy(light, light + 3, bar.m_fSavedLight);
    }
    LightSet_SetAmbient(kTitleLight, kTitleLightValue, kTitleLightValue, kTitleLightValue);
    bar.m_iTitleShown = v;
    bar.m_iTitleUpdates = 0;
}

void TitleUpdate(CGeneralBar& bar, GeneralBarPart& part)
{
    // Counted before the test below, so a close is dropped in updates 1 to 5 and taken from the
    // sixth on.
    ++bar.m_iTitleUpdates;
    if (part.param.value != bar.m_iTitleShown) {
        // A dropped close is not remembered: the shown value is written back, so whoever wants the
        // title gone must send -1 again.
        if (part.param.value == -1) {
            if (bar.m_iTitleUpdates > kCloseAfterUpdates) {
                GeneralBar_CloseSelf(bar, 1);
                return;
            }
            part.param.value = bar.m_iTitleShown; // a close asked by the screen being replaced
        }
        bar.m_iTitleShown = part.param.value; // recorded; the scene stays
    }
    UpdateLit(bar.m_pTitleTrack);
}

void TitleDraw(CGeneralBar& bar, GeneralBarPart&)
{
    DrawLayer_Select(kOverlayLayer);
    if (bar.m_pTitleTrack == nullptr) {
        return;
    }
    const int32_t remembered = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(bar.m_iTitleLayer);
    HyEnv* overlay = DrawLayer_Get(kOverlayLayer);
    {
        RaisedPriority raised(overlay, kSceneRaise);
        LightSet_Apply(kOverlayLayer, kTitleLight);
        HyDrawModel(bar.m_pTitleTrack);
        LightSet_Apply(kOverlayLayer, kPlainLight);
    }
    DrawLayer_Select(remembered);
}

void TitleStep(CGeneralBar& bar, GeneralBarPart&) { StepLit(bar.m_pTitleTrack); }

void TitleClose(CGeneralBar& bar, GeneralBarPart&)
{
    float* saved = bar.m_fSavedLight;
    if (saved[0] >= 0.0f && saved[1] >= 0.0f && saved[2] >= 0.0f) {
        float light[3];
        LightSet_GetAmbient(kTitleLight, &light[0], &light[1], &light[2]);
        // Given back only while the set still stands at 4.0 within 0.01. A set changed to 2.0 in
        // the meantime stays at 2.0.
        if (std::all_of(light, light + 3, [](float c) { return std::fabs(c - kTitleLightValue) <= kLightTolerance; })) {
            LightSet_SetAmbient(kTitleLight, saved[0], saved[1], saved[2]);
        }
    }
    std::fill(saved, saved + 3, -1.0f);
    ModelObj_DeleteTrack(bar.m_pTitleTrack);
}

// ---- part 2: the countdown ----

// Open steps 2-6: the timer track built afresh for the number.
void BuildTimer(CGeneralBar& bar, int32_t n)
{
    ModelObj_DeleteTrack(bar.m_pTimerTrack);
    // Records the length the number had when built: 0 for one digit, 1 for two, 2 from 100 up.
    // Counting down leaves it alone.
    bar.m_iTimerDigitMode = 0;
    bar.m_pTimerTrack = ModelObj_NewTrack(bar.m_pCamera, CameraScene());
    CAnimTrack* t = bar.m_pTimerTrack;
    StartLayer(t, 1, 0);
    if (n > 9) {
        StartLayer(t, 10, 0);
    }
    if (n > 99) {
        StartLayer(t, 100, 0);
    }
    // Each layer gets its digit plus one, wrapped at 10. For the ones this is the value
    // TimerUpdate sets on counting down by one to that digit. 60 puts 1, 7 and 1 into layers 1, 10
    // and 100.
    Element(t, 1, (n + 1) % 10);
    Element(t, 10, (n / 10 + 1) % 10);
    Element(t, 100, (n / 100 + 1) % 10);
    Settle(t);
    if (n > 99) {
        StartLayer(t, 5, 0);
        Element(t, 5, 100);
        bar.m_iTimerDigitMode = 2;
    } else if (n < 10) {
        StartLayer(t, 5, 0);
        Element(t, 5, 10);
        StartLayer(t, 4, 0);
        Element(t, 4, 100);
        // Settled a second time so that layers 4 and 5, started after the first call, are carried
        // forward as well.
        Settle(t);
    } else {
        StartLayer(t, 5, 0);
        Element(t, 5, 10);
        bar.m_iTimerDigitMode = 1;
    }
}

void TimerOpen(CGeneralBar& bar, GeneralBarPart& part)
{
    bar.m_iTimerShown = 0;
    if (bar.m_pCamera == nullptr) {
        GeneralBar_CloseSelf(bar, 2);
        return;
    }
    const int32_t n = part.param.value;
    BuildTimer(bar, n);
    bar.m_iTimerShown = n;
    bar.m_iTimerUpdates = 0;
    bar.m_fTimerTime = 0.0f;
}

// The digit of x at the place (1, 10, 100).
int32_t Digit(int32_t x, int32_t place) { return (x / place) % 10; }

void TimerUpdate(CGeneralBar& bar, GeneralBarPart& part)
{
    const int32_t o = bar.m_iTimerShown;
    int32_t c = part.param.value;
    bar.m_fTimerTime += FrameTimer_GetFrameDelta();
    ++bar.m_iTimerUpdates;
    if (c != o && c == -1) {
        if (bar.m_iTimerUpdates > kCloseAfterUpdates) {
            GeneralBar_CloseSelf(bar, 2);
            return;
        }
        c = o;
        part.param.value = o;
    }
    CAnimTrack* t = bar.m_pTimerTrack;
    if (c < o) {
        // Dropping to one digit is tested first, so a jump from 100 to 9 takes this branch alone.
        // The value of layer 4 follows the length at building: 10 for a number built with three
        // digits, 100 for one built with two.
        if (o > 9 && c < 10) {
            StartLayer(t, 4, 1);
            Element(t, 4, bar.m_iTimerDigitMode == 2 ? 10 : 100);
        } else if (o >= 100 && c < 100) {
            StartLayer(t, 4, 1);
            Element(t, 4, 100);
        }
        // Only digits that change are touched, and each receives the old digit: 25 to 24 puts 5
        // into layer 1 and leaves the tens.
        if (Digit(c, 1) != Digit(o, 1)) {
            Element(t, 1, o % 10);
        }
        if (Digit(c, 10) != Digit(o, 10)) {
            // A leading 1 that disappears takes 10 instead of 1: 10 to 9 puts 10 here, while 20 to
            // 19 puts 2.
            Element(t, 10, (c < 10 && o / 10 == 1) ? 10 : Digit(o, 10));
        }
        if (Digit(c, 100) != Digit(o, 100)) {
            Element(t, 100, (c < 100 && o / 100 == 1) ? 10 : Digit(o, 100));
        }
    } else if (c > o) {
        BuildTimer(bar, c);
    }
    bar.m_iTimerShown = c;
    // Reads the member again because BuildTimer may have replaced the track that t points to.
    UpdateLit(bar.m_pTimerTrack);
}

void TimerDraw(CGeneralBar& bar, GeneralBarPart&)
{
    DrawLayer_Select(kOverlayLayer);
    if (bar.m_fTimerTime > kTimerHiddenFrames && bar.m_pTimerTrack != nullptr) {
        DrawLit(bar.m_pTimerTrack);
    }
}

void TimerStep(CGeneralBar& bar, GeneralBarPart&) { StepLit(bar.m_pTimerTrack); }

void TimerClose(CGeneralBar& bar, GeneralBarPart&) { ModelObj_DeleteTrack(bar.m_pTimerTrack); }

// ---- parts 3 and 13: the set screen and the sprite test, scenes of "common" ----

HyEnv* SelectScreen()
{
    HyEnv* env = DrawLayer_Select(kScreenLayer);
    if (env != nullptr) {
        env->LoadMatrix(&HyBaseMatrix);
    }
    return env;
}

// Model and track are references, so the results land in the bar's own fields, and one already set
// is kept. For "setscreen" the model comes from common/VBD/setscreen and common/VBR/setscreen, the
// animation from the bare name.
void BuildCommonScene(CModelObj*& model, CAnimTrack*& track, const char* name)
{
    const std::string vbd = std::string("common/VBD/") + name, vbr = std::string("common/VBR/") + name;
    if (model == nullptr) {
        model = ModelObj_FromBank(vbd.c_str(), vbr.c_str(), "common");
    }
    if (track == nullptr) {
        track = ModelObj_NewTrack(model, DataBankMgr_GetAnimIndex(name));
    }
}

void SetScreenOpen(CGeneralBar& bar, GeneralBarPart&)
{
    BuildCommonScene(bar.m_pSetScreenModel, bar.m_pSetScreenTrack, "setscreen");
    bar.m_iSetScreenDone = 0;
}

// The value steers the part. 0 advances the track by one frame, marks it done and closes on the
// next update; a positive value holds the scene still with a step of 0 until the value changes; a
// negative one closes in this update.
void SetScreenUpdate(CGeneralBar& bar, GeneralBarPart& part)
{
    if (part.param.value < 0) {
        bar.m_iSetScreenDone = 1;
    } else if (!bar.m_iSetScreenDone) {
        SelectScreen();
        if (bar.m_pSetScreenTrack != nullptr) {
            bar.m_pSetScreenTrack->Update(part.param.value == 0 ? 1.0f : 0.0f);
        }
        bar.m_iSetScreenDone = part.param.value == 0 ? 1 : 0;
        return;
    }
    ModelObj_DeleteTrack(bar.m_pSetScreenTrack);
    GeneralBar_CloseSelf(bar, 3);
}

void SetScreenDraw(CGeneralBar& bar, GeneralBarPart&)
{
    RaisedPriority raised(SelectScreen(), kSetScreenRaise);
    if (bar.m_pSetScreenTrack != nullptr) {
        HyDrawModel(bar.m_pSetScreenTrack);
    }
}

void SetScreenStep(CGeneralBar& bar, GeneralBarPart&)
{
    SelectScreen();
    if (bar.m_pSetScreenTrack != nullptr) {
        bar.m_pSetScreenTrack->Step();
    }
}

void SetScreenClose(CGeneralBar& bar, GeneralBarPart&)
{
    ModelObj_DeleteTrack(bar.m_pSetScreenTrack);
    ModelObj_Delete(bar.m_pSetScreenModel);
}

void SprTestOpen(CGeneralBar& bar, GeneralBarPart& part)
{
    part.param.value = -1;
    BuildCommonScene(bar.m_pSprTestModel, bar.m_pSprTestTrack, "sprtest");
}

// The value is not read and there is no way to close from here, so the part stays until it is
// closed from outside.
void SprTestUpdate(CGeneralBar& bar, GeneralBarPart&)
{
    SelectIdentity(kOverlayLayer);
    if (bar.m_pSprTestTrack != nullptr) {
        bar.m_pSprTestTrack->Update(FrameTimer_GetFrameDelta());
    }
}

void SprTestDraw(CGeneralBar& bar, GeneralBarPart&)
{
    SelectIdentity(kOverlayLayer);
    if (bar.m_pSprTestTrack != nullptr) {
        HyDrawModel(bar.m_pSprTestTrack);
    }
}

void SprTestStep(CGeneralBar& bar, GeneralBarPart&)
{
    SelectIdentity(kOverlayLayer);
    if (bar.m_pSprTestTrack != nullptr) {
        bar.m_pSprTestTrack->Step();
    }
}

void SprTestClose(CGeneralBar& bar, GeneralBarPart&)
{
    ModelObj_DeleteTrack(bar.m_pSprTestTrack);
    ModelObj_Delete(bar.m_pSprTestModel);
}

// Column order is open, close, update, draw, step. The row number equals the part number for 0 to
// 3, and row 4 is part 13.
const GeneralBarHandlers kScenes[] = {
    {LogoOpen, LogoClose, LogoUpdate, LogoDraw, LogoStep},
    {TitleOpen, TitleClose, TitleUpdate, TitleDraw, TitleStep},
    {TimerOpen, TimerClose, TimerUpdate, TimerDraw, TimerStep},
    {SetScreenOpen, SetScreenClose, SetScreenUpdate, SetScreenDraw, SetScreenStep},
    {SprTestOpen, SprTestClose, SprTestUpdate, SprTestDraw, SprTestStep},
};

} // namespace

// Accepts 0 to 3 and 13. There is no range test, so callers must keep other parts away.
const GeneralBarHandlers& GeneralBar_SceneHandlers(int32_t part) { return kScenes[part == 13 ? 4 : part]; }

void GeneralBar_ReleaseScenes(CGeneralBar& bar)
{
    GeneralBarPart unused{};
    LogoClose(bar, unused);
    // Deletes the track alone, where TitleClose would also write to light set 3.
    ModelObj_DeleteTrack(bar.m_pTitleTrack);
    ModelObj_DeleteTrack(bar.m_pTimerTrack);
    SetScreenClose(bar, unused);
    SprTestClose(bar, unused);
}
