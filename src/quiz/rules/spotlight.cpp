// spotlight.cpp -- the spotlight mover: set-up of the spots (the wander's waypoints from the shared
// generator), their motion as a pure function of the reveal rate, and the bounce sound
#include "quiz/rules/spotlight.h"

#include <cmath>

#include "app/frametimer.h"
#include "app/misc/random.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/revealfx.h"
#include "quizdata/quizmgr.h"

namespace {

// Moves spotlights over a field. SetupSpots prepares the spots of one kind, then SetRate, meant
// for one call a frame, has MoveSpot work out centre and size from the rate alone, so the same
// rate gives the same place. What does carry over between calls is the last direction and the
// summed frame time, which serve to detect bounces. A bounce sets a shared flag that Update turns
// into one sound, however many spots turned since the last update.
constexpr int32_t kBoundColumn = 506;
constexpr float kQuietFrames = 10.0f; // no bounce sound while the spots start
constexpr int32_t kWideSpotKind = 10; // the quiz kind whose bouncing spots start larger
constexpr int32_t kStepTries = 10000;
constexpr float kStep = 200.0f;
constexpr int32_t kWanderPoints = 11; // waypoints 0-10 wander, 11 and 12 open
constexpr int32_t kFullCircle = 65535;

// Equal positions keep the old direction, so a spot that stands still for a frame is not taken for
// a turn.
int32_t NewDirection(float before, float after, int32_t direction)
{
    return before > after ? 2 : before < after ? 1 : direction;
}

} // namespace

CSpotlightEffect::CSpotlightEffect(PnTask* parent, int32_t width, int32_t height)
    : PnTask(parent), m_fWidth(float(width)), m_fHeight(float(height))
{
}

void CSpotlightEffect::SetupSpot(SpotlightSpot* spot, int32_t kind, int32_t index)
{
    *spot = SpotlightSpot{};
    spot->owner = this;
    spot->active = 1;
    spot->index = index;
    spot->kind = kind;
    if (kind != 3) {
        return;
    }
    const float w = m_fWidth, h = m_fHeight;
    SpotlightWaypoint* p = spot->waypoints;
    // Keeps the centre 32 pixels off the edges. The field has to be larger than 64 both ways, as
    // the range is cast to unsigned.
    p[0].x = float(jbRandomInt(uint32_t(int32_t(w - 64.0f))) + 32);
    p[0].y = float(jbRandomInt(uint32_t(int32_t(h - 64.0f))) + 32);
    for (int32_t i = 1; i < kWanderPoints; i++) {
        // Steps of 200 pixels in a random direction; the first that stays inside the margin.
        const float margin = i < 5 ? 32.0f : 64.0f;
        float x = p[i - 1].x, y = p[i - 1].y;
        // Each try draws an angle from the shared generator, so the number of draws varies with
        // the steps that land outside. If no try fits, the last one stands.
        for (int32_t t = 0; t < kStepTries; t++) {
            const int32_t angle = WzMisc::RandomRange(0, kFullCircle); // a 16-bit angle
            x = p[i - 1].x + kStep * jbCos(angle);
            y = p[i - 1].y + kStep * jbSin(angle);
            if (x >= margin && x <= w - margin && y >= margin && y <= h - margin) {
                break;
            }
        }
        p[i].x = x;
        p[i].y = y;
    }
    for (int32_t i = 0; i < kWanderPoints; i++) {
        p[i].active = 1;
        // Times run from 0 to 0.5 in steps of 0.05 and must ascend, because MoveSpot takes the
        // first waypoint at or past the rate.
        p[i].time = float(i) / 20.0f;
        p[i].size = i < 5 ? 64.0f : 128.0f;
    }
    // The same centre twice: from 0.6 to 0.8 the spot stands still and only grows, from 128 to 910
    // on a field 520 wide.
    p[11] = {1, 0.6f, w * 0.25f, h * 0.75f, 128.0f};
    p[12] = {1, 0.8f, w * 0.25f, h * 0.75f, w * 1.75f};
}

void CSpotlightEffect::SetupSpots(int32_t kind)
{
    switch (kind) {
    case 0:
    case 1:
        SetupSpot(&m_Spots[0], kind, 0);
        SetupSpot(&m_Spots[1], kind, 1);
        break;
    case 2:
    case 3: SetupSpot(&m_Spots[0], kind, 0); break;
    default: break;
    }
}

void CSpotlightEffect::SetRate(float rate)
{
    for (SpotlightSpot& s : m_Spots) {
        if (s.active) {
            MoveSpot(&s, rate);
        }
    }
}

void CSpotlightEffect::MoveSpot(SpotlightSpot* spot, float r)
{
    if (spot->owner == nullptr) {
        return;
    }
    spot->elapsed += FrameTimer_GetFrameDelta();
    const float w = m_fWidth, h = m_fHeight;
    switch (spot->kind) {
    case 0:
    case 1: {
        const float s = 128.0f * r + (QuizMgr_GetQuizKind() == kWideSpotKind ? 64.0f : 32.0f);
        const float wr = w - s, hr = h - s;
        // Back and forth across the free width, the second spot mirroring the first.
        const int32_t period = int32_t(2.0f * wr);
        // For width 520, rate 0.5 and size 96, the free width is 424 and the period 848: 800 folds
        // back to 48, so the centres are 96 and 424.
        float t = period > 0 ? float(int32_t(1600.0f * r) % period) : 0.0f;
        if (t > wr) {
            t = 2.0f * wr - t;
        }
        const float x = (spot->index == 0 ? t : wr - t) + s / 2.0f;
        float y;
        if (spot->kind == 0) {
            y = hr - std::fabs(RevealFx::CosDeg(1440.0f * r + 90.0f * float(spot->index))) * hr;
        } else {
            y = hr - (RevealFx::CosDeg(2880.0f * r + 180.0f * float(spot->index)) + 1.0f) * 0.5f * hr;
        }
        y += s / 2.0f;
        const int32_t dirX = NewDirection(spot->x, x, spot->dirX);
        const int32_t dirY = spot->kind == 0 ? NewDirection(spot->y, y, spot->dirY) : spot->dirY;
        // The first movement changes the direction from 0, which would otherwise count as a
        // bounce.
        if (spot->elapsed > kQuietFrames &&
            (dirX != spot->dirX || (spot->kind == 0 && dirY != spot->dirY && dirY == 1))) {
            m_bBound = 1;
        }
        spot->dirX = dirX;
        spot->dirY = dirY;
        spot->x = x;
        spot->y = y;
        spot->size = s;
        break;
    }
    case 2:
        if (r < 0.6f) {
            const float q = 1.0f - r / 0.6f;
            // Three degrees per pixel of width: 520 wide starts at 1560 degrees and unwinds to 0
            // while the radius shrinks to the centre.
            const float angle = 0.75f * w * q * 4.0f;
            spot->x = w / 2.0f + RevealFx::CosDeg(angle) * q * w / 2.0f;
            spot->y = h / 2.0f + RevealFx::SinDeg(angle) * q * h / 2.0f;
            spot->size = 48.0f;
        } else {
            spot->x = w / 2.0f;
            spot->y = h / 2.0f;
            spot->size = (r - 0.6f) / 0.4f * 800.0f + 48.0f;
        }
        break;
    case 3: {
        const SpotlightWaypoint* last = nullptr;
        for (const SpotlightWaypoint& p : spot->waypoints) {
            if (!p.active) {
                continue;
            }
            if (last == nullptr && r <= p.time) {
                last = &p;
                break;
            }
            if (last != nullptr && r <= p.time) {
                const float span = p.time - last->time;
                // Two waypoints with the same time would divide by zero; the later one is taken
                // instead.
                const float t = span > 0.0f ? (r - last->time) / span : 1.0f;
                spot->x = last->x + (p.x - last->x) * t;
                spot->y = last->y + (p.y - last->y) * t;
                spot->size = last->size + (p.size - last->size) * t;
                return;
            }
            last = &p;
        }
        // Reached at or before the first waypoint's time and past the last one's: the spot holds
        // that waypoint.
        if (last != nullptr) {
            spot->x = last->x;
            spot->y = last->y;
            spot->size = last->size;
        }
        break;
    }
    default: break;
    }
}

void CSpotlightEffect::Update()
{
    if (m_bBound) {
        m_bBound = 0;
        QuizFx_PlaySe("se/spot_bound.adx", kBoundColumn);
    }
}
