// hylight.h -- lights (HyLight: one light record of the graphics core plus its kind) and light
// states (HyLightState: the ambient light and eight slot lights a primitive captures)
#pragma once

#include <cstdint>

#include "graphics/hybase.h"
#include "graphicscore/jblight.h"

constexpr uint32_t HY_TAG_HLIT = VqTag("HLIT");

// Light kinds.
constexpr int32_t HYLIGHT_AMBIENT = 0;
constexpr int32_t HYLIGHT_PARALLEL = 2;
constexpr int32_t HYLIGHT_PARALLEL_SPECULAR = 3;
constexpr int32_t HYLIGHT_POINT = 4;
constexpr int32_t HYLIGHT_POINT_SPECULAR = 5;
constexpr int32_t HYLIGHT_POINT_VARIANT = 6;
constexpr int32_t HYLIGHT_SPOT = 7;

// A light description: a type word and its data words.
struct HyLightDesc {
    uint32_t type;
    const uint32_t* data;
};

class HyLightMotion;

class HyLight : public HyBase {
public:
    explicit HyLight(const void* image = nullptr, uint32_t imageBytes = 0);

    // The light motion's light evaluated at the motion's current frame becomes this light's
    // description: 1, or 0 when either object lacks its payload or the work buffer cannot be had.
    int32_t ApplyMotion(const HyLightMotion* motion);

    void SetAmbient(const float colour[4]);
    void SetParallel(const float direction[3], const float colour[4]);
    void SetParallelSpecular(const float direction[3], const float colour[4], const float specular[4]);
    void SetPoint(const float position[3], const float colour[4], float start, float end);
    void SetPointSpecular(const float position[3], const float colour[4], const float specular[4], float start,
                          float end);
    void SetPointVariant(const float position[3], const float colour[4], float start, float end);
    void SetSpot(const float position[3], const float axis[3], const float colour[4], float a, float b, int32_t param1,
                 int32_t param2);

    int32_t GetKind() const { return m_iKind; }
    void SetKind(int32_t kind) { m_iKind = kind; }
    float GetIntensity() const { return m_record.intensity; }
    void SetIntensity(float v) { m_record.intensity = v; }
    float GetFalloffStart() const { return m_record.start; }
    float GetFalloffEnd() const { return m_record.end; }
    void SetFalloffStart(float v); // negative values become 0; the square follows
    void SetFalloffEnd(float v);
    void SetFalloff(float start, float end);
    void GetPosition(float out[3]) const;
    void SetPosition(const float v[3]);
    void GetDirection(float out[3]) const; // the negated position
    void SetDirection(const float v[3]);
    void GetSpotAxis(float out[3]) const;
    void SetSpotAxis(const float v[3]);
    int32_t GetSpotParam1() const { return m_record.inner; }
    void SetSpotParam1(int32_t v) { m_record.inner = v; }
    int32_t GetSpotParam2() const { return m_record.outer; }
    void SetSpotParam2(int32_t v) { m_record.outer = v; }
    void GetDiffuse(float out[4]) const;
    void SetDiffuse(const float v[4]); // each component clamped to 0 ... 1
    void GetSpecular(float out[4]) const;
    void SetSpecular(const float v[4]);
    // 1, or 0 for a type not listed (the light unchanged).
    int32_t SetFromDescription(const HyLightDesc* desc);
    const jbLightRecord* GetRecord() const { return &m_record; }
    jbLightRecord* GetRecord() { return &m_record; }

    jbLightRecord m_record;
    uint32_t m_uReserved = 0;
    int32_t m_iKind = HYLIGHT_PARALLEL;

private:
    void Begin(uint32_t recordType, int32_t kind, const float colour[4]);
};

struct HyLightState {
    uint32_t enableMask = 1023; // bit 0 the ambient light, bits 2-9 slots 0-7
    HyLight* ambient = nullptr;
    HyLight* reserved = nullptr;
    HyLight* slots[8] = {};
    int32_t numbers[8] = {};

    // Stores the light; by its kind sets the record type (parallel and point lights without their
    // own specular colour lose it).
    void SetLight(int32_t slot, HyLight* light);
    void SetAmbientLight(HyLight* light) { ambient = light; }
    void SetReservedLight(HyLight* light) { reserved = light; }
    int32_t AssignNumbers(); // the next free core light number
    void Apply(const jbMatrix* view, uint32_t mask) const;
    void ApplyEnables(uint32_t mask) const;
};

int32_t HyLightsOff();
