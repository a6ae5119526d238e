// teamicon.h -- CTeamIconV2: a team's emblem on its emblem frame, two DDS pictures read from the
// shipped team folder and drawn as two quads centred on one point
//
//   CTeamIconV2 icon; icon.SetData(emblem, frame);
//   each frame: icon.Load(); icon.SetAlpha(a); icon.SetPriority(p); icon.SetScale(1, 1); icon.Draw(&xy);
//   icon.Release();
#pragma once

#include <cstdint>

class HyTexture;
class VqFileHandle;

// One quad of the icon as Draw puts it on the screen.
struct TeamIconQuad {
    int32_t picture; // 0 emblem, 1 frame
    float x, y, w, h;
    int32_t order;
    uint32_t colour; // 0xAARRGGBB
};

class CTeamIconV2 {
public:
    CTeamIconV2() = default;
    ~CTeamIconV2() { Release(); }
    CTeamIconV2(const CTeamIconV2&) = delete;
    CTeamIconV2& operator=(const CTeamIconV2&) = delete;

    // The numbers of the card (185 and 187 show emblem 72); a number out of range fails the icon.
    // An icon that was used before gives its pictures back first.
    void SetData(uint16_t emblem, uint8_t frame);
    void Release();
    // One step of the two reads; once a frame.
    void Load();
    void SetAlpha(float alpha) { m_fAlpha = alpha; }
    void SetPriority(int32_t priority) { m_iPriority = priority; }
    void SetScale(float x, float y)
    {
        m_fScaleX = x;
        m_fScaleY = y;
    }
    // Centred on xy (x, y); a null position draws nothing.
    void Draw(const float* xy);
    bool IsReady() const { return m_bLoaded != 0 && m_bError == 0; }
    // The quads Draw would draw at xy (emblem, then frame): how many (0-2).
    int32_t Quads(const float* xy, TeamIconQuad out[2]) const;
    // The file names of the two pictures under the team folder.
    void FileName(int32_t which, char* out, int32_t size) const;

    uint16_t m_usEmblem = 0;
    uint8_t m_ucFrame = 0;
    int32_t m_bError = 0;
    int32_t m_bLoaded = 0;
    HyTexture* m_pTex[2] = {};
    VqFileHandle* m_pFile[2] = {};
    float m_fAlpha = 0.0f;
    int32_t m_iPriority = 0;
    float m_fScaleX = 1.0f, m_fScaleY = 1.0f;
};

// One picture of the team folder ("a+", ../../data/team) read in whole: its first call opens the file,
// the next ones wait for the read; 1 once the texture is made (the handle freed), 0 while pending, -1
// when the file cannot be read or is no picture (the handle freed, nothing made).
int32_t TeamPicture_Read(const char* name, VqFileHandle** file, HyTexture** texture);
