// spotlight.h -- CSpotlightEffect: up to eight spotlights moved over a field by the reveal rate (a
// bouncing pair, a spiral that opens, or a wander along waypoints drawn from the shared generator);
// the owner draws the spots and the darkness, this task only moves them and sounds their bounces
//
//   m_pSpot = new CSpotlightEffect(this, 520, 260);  m_pSpot->SetupSpots(seed % 3);
//   every frame: m_pSpot->SetRate(rate);  draw each m_Spots[i] with active set (x, y, size)
//   m_pSpot->Kill();
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CSpotlightEffect;

struct SpotlightWaypoint {
    int32_t active;
    float time; // in reveal-rate units
    float x, y;
    float size;
};

struct SpotlightSpot {
    CSpotlightEffect* owner; // none: never moved
    int32_t active;          // the owners draw only active spots
    int32_t index;           // 0 or 1 within a pair: phase and mirror
    int32_t kind;            // 0 bouncing ball, 1 swing, 2 spiral, 3 wander
    float x, y;              // centre in field pixels from the field's top left
    float size;              // width and height of the spot texture
    int32_t dirX, dirY;      // last movement: 1 increasing, 2 decreasing, 0 none yet
    SpotlightWaypoint waypoints[100];
    float elapsed; // frame deltas summed over the SetRate calls
};

class CSpotlightEffect : public PnTask {
public:
    static constexpr int32_t SPOTS = 8;
    static constexpr int32_t WAYPOINTS = 100;

    CSpotlightEffect(PnTask* parent, int32_t width, int32_t height);

    // Kinds 0 and 1: spots 0 and 1; kinds 2 and 3: spot 0 alone; any other kind sets nothing up.
    // Kind 3 draws its waypoints from the shared generator here.
    void SetupSpots(int32_t kind);
    // Moves every active spot for the rate (0 question start, 1 fully revealed).
    void SetRate(float rate);
    // The bounce sound when a spot bounced since the last update.
    void Update() override;

    SpotlightSpot m_Spots[SPOTS] = {};
    float m_fWidth = 0.0f;
    float m_fHeight = 0.0f;
    int32_t m_bBound = 0;

private:
    void SetupSpot(SpotlightSpot* spot, int32_t kind, int32_t index);
    void MoveSpot(SpotlightSpot* spot, float rate);
};
