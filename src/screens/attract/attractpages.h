// attractpages.h -- the advert icon slideshow of the attract's advert pages: today's kind-1
// delivered pictures one after another, full screen, with fades
//
//   AdIcon_Create(attract);                         // the list of today's pictures taken
//   each frame: if (AdIcon_IsFinished()) AdIcon_Kill(); else if (AdIcon_IsDone()) ...
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "screens/notices/picture.h"
#include "screens/screentask.h"

class HyTexture;

// The slideshow's states: its start, the next picture, its file read, fade in, shown, fade out,
// the end's wait and finished.
enum AdIconState : int32_t {
    ADICON_START = 0,
    ADICON_NEXT = 5,
    ADICON_READ = 10,
    ADICON_FADE_IN = 11,
    ADICON_SHOWN = 12,
    ADICON_FADE_OUT = 13,
    ADICON_END_WAIT = 20,
    ADICON_FINISHED = 21,
};

// The state and its timer are m_Phase (the frames since the last change, counted after the state's
// step); its done flag is the base's m_iDone, set with finished.
class CAdIcon : public CScreenTask<CAdIcon> {
public:
    explicit CAdIcon(PnTask* parent);
    ~CAdIcon() override;
    void Update() override;
    void Draw() override;

    // The frame's delta on the timer (the runner counts each frame so).
    void AdvanceTimer() { m_Phase.Elapsed(0.0f); }
    void NextState() { m_Phase.Next(); }
    void SetState(int32_t state) { ChangePhase(kStates, state); }
    int32_t GetState() const { return m_Phase.Phase(); }
    float GetTimer() const { return m_Phase.Frames(); }
    int32_t IsFinished() const { return m_iFinished; }
    // Ends the current wait: 10000 frames on the timer.
    void SkipWait() { m_Phase.Add(10000.0f); }

    int32_t m_iReady = 0;
    int32_t m_iFinished = 0;
    HyTexture* m_pTexture = nullptr;
    int32_t m_iIndex = 0;
    PictureEntry m_Pictures[PICTURE_MAX];
    CSprite m_Icon;

private:
    void Started() { GoOn(); } // the start goes on to the first picture in its first step
    void SetupIcon();
    void UpdateIcon(float dt);
    void ReleaseTexture();
    // The states' steps, and what the waits do as they end.
    void NextPicture();
    void ReadPicture();
    void FadeIn();
    float ShownFrames() const;
    void Show();
    void FadeOut();
    void WaitForEnd();
    static const ScreenPhase<CAdIcon> kStates[7];
};

void AdIcon_Create(PnTask* parent);
// 1 when the slideshow has ended; 0 without one.
int32_t AdIcon_IsFinished();
// 1 once its last picture is leaving (the page fades out); 1 without one.
int32_t AdIcon_IsDone();
void AdIcon_Kill();
CAdIcon* AdIcon_Get();
