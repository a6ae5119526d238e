// oldnameplate.h -- CNamePlate: the earlier player name plate of layout group "nameplate_a" (name,
// prefecture, shop or team name, face, class mark with the experience digits, team emblem on its
// frame and one status icon); the matched-members screen shows its four players with it
//
//   CNamePlate* p = new CNamePlate(0, member, 4000, 61);   // the owner keeps "nameplate_a" loaded
//   each frame: p->Update(); p->DrawAt(x, y);
//   delete p;
#pragma once

#include <cstdint>

#include "graphicscore/jbvector.h"

class CPlayerData;
class CSprite;
class CTitlePlate;
class HyTexture;
class VqFileHandle;

enum : int32_t {
    OLDPLATE_OWN = 0,    // own-player frame
    OLDPLATE_LAYER2 = 1, // plate layer 2
    OLDPLATE_MAIN = 2,   // plate layer 1, the main plate
    OLDPLATE_FACE = 3,
    OLDPLATE_LAYER3 = 4,
    OLDPLATE_CLASS = 5, // class mark
    OLDPLATE_CPU = 6,
    OLDPLATE_MATCH = 7,
    OLDPLATE_SPECIAL = 8,
    OLDPLATE_DIGIT0 = 9, // six digits 9-14
    OLDPLATE_MISSION_BACK = 15,
    OLDPLATE_MISSION_FRONT = 16,
    OLDPLATE_PARTS = 17,
};
// Updates a plate waits for its layout group before it logs that it gives up.
constexpr int32_t OLDPLATE_LOAD_LIMIT = 3600;

// One emblem or frame quad as the plate draws it.
struct OldPlateQuad {
    int32_t picture; // 0 emblem, 1 frame
    float x, y, w, h;
    int32_t order;
};

class CNamePlate {
public:
    CNamePlate(int16_t kind, int16_t member, int32_t priority, int32_t layer);
    ~CNamePlate();
    CNamePlate(const CNamePlate&) = delete;
    CNamePlate& operator=(const CNamePlate&) = delete;

    void SetPlayerData();
    void Update();
    void Open();
    // Stores the position, selects the plate's draw layer and, once built, draws parts and texts.
    void Draw(float x, float y);
    void Draw(const jbVector& point);
    void DrawAt(float x, float y) { Draw(x, y); }
    void DrawAtPoint(const jbVector& point) { Draw(point); }
    int32_t IsClosed() const { return m_bClosed; }
    void OpenTitle();
    // "a#b" shows "ab"; 22 bytes or more "a\nb".
    static void FormatShopName(char* text, int32_t size);
    // The emblem and frame quads the draw puts down at the plate's position this frame (0-2).
    int32_t EmblemQuads(OldPlateQuad out[2]) const;
    CSprite* Part(int32_t slot) const { return slot >= 0 && slot < OLDPLATE_PARTS ? m_pParts[slot] : nullptr; }
    // Digit i (0-5) is shown for the shown number.
    static bool DigitShown(int32_t i, int32_t shown);

    int32_t m_iKind = 0;
    uint32_t m_uClass = 0;
    int32_t m_iCharaNo = 0;
    int32_t m_iFaceRow = 0;
    char m_szName[128] = {};
    char m_szPref[128] = {};
    char m_szShop[128] = {};
    int32_t m_bHasTeam = 0;
    char m_szTeam[128] = {};
    float m_fTextTimer = 0.0f;
    int32_t m_iEmblem = 0;
    int32_t m_iEmblemFrame = 0;
    HyTexture* m_pTex[2] = {};
    VqFileHandle* m_pFile[2] = {};
    int32_t m_iLoadStep = 0;
    int32_t m_bAutoOpen = 1;
    uint16_t m_usUpdates = 0;
    int32_t m_iFaceFrame = 0;
    int32_t m_iPlayerType = 0;
    int32_t m_iExp = 0;
    int32_t m_bOwn = 0;
    int32_t m_iLicence = 0;
    int32_t m_bSpecial = 0;
    int32_t m_iMission = 0;
    float m_vPos[4] = {};
    int32_t m_iLayer = 61;
    int32_t m_iPriority = 5000;
    CPlayerData* m_pPlayer = nullptr;
    int32_t m_bBuilt = 0;
    CSprite* m_pParts[OLDPLATE_PARTS] = {};
    int32_t m_bClosed = 0;
    uint16_t m_usTitle = 0;
    CTitlePlate* m_pTitlePlate = nullptr; // kind 1 only
    int32_t m_iShown = 0;
    int32_t m_iBankWaits = 0; // the shown number of the six class digits

private:
    void LoadTeamIcon();
    void Build();
    void UpdateParts();
    void DrawParts();
    void DrawTexts();
    bool TeamPhase() const;
};
