// attractpages.h -- the advert icon slideshow of the attract's advert pages: today's kind-1
// delivered pictures one after another, full screen, with fades
//
//   AdIcon_Create(attract);                         // the list of today's pictures taken
//   each frame: if (AdIcon_IsFinished()) AdIcon_Kill(); else if (AdIcon_IsDone()) ...
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "screens/notices/picture.h"

class HyTexture;

// The slideshow's states: 0 start, 5 the next picture, 10 its file read, 11-13 fade in, shown,
// fade out, 20 the end's wait, 21 finished.
class CAdIcon : public PnTask {
public:
    explicit CAdIcon(PnTask* parent);
    ~CAdIcon() override;
    void Update() override;
    void Draw() override;

    void AdvanceTimer(float dt) { m_fTimer += dt; }
    void NextState() { SetState(m_iState + 1); }
    void SetState(int32_t state)
    {
        m_iState = state;
        m_fTimer = 0.0f;
    }
    int32_t GetState() const { return m_iState; }
    float GetTimer() const { return m_fTimer; }
    int32_t IsFinished() const { return m_iFinished; }
    int32_t IsDone() const { return m_iDone; }
    // Ends the current wait: 10000 frames on the timer.
    void SkipWait() { m_fTimer += 10000.0f; }

    float m_fTimer = 0.0f;
    int32_t m_iState = 0;
    int32_t m_iReady = 0;
    int32_t m_iFinished = 0;
    HyTexture* m_pTexture = nullptr;
    int32_t m_iIndex = 0;
    PictureEntry m_Pictures[PICTURE_MAX];
    int32_t m_iDone = 0;
    CSprite m_Icon;

private:
    void SetupIcon();
    void UpdateIcon(float dt);
    void ReleaseTexture();
};

void AdIcon_Create(PnTask* parent);
// 1 when the slideshow has ended; 0 without one.
int32_t AdIcon_IsFinished();
// 1 once its last picture is leaving (the page fades out); 1 without one.
int32_t AdIcon_IsDone();
void AdIcon_Kill();
CAdIcon* AdIcon_Get();
