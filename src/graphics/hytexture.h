// hytexture.h -- texture objects: HyTexSetFile (one texture unit, usable as a one-entry texture
// list) and HyTexture (a texture set: units with the texture list that models and primitives bind)
//
// Both share units through the units' reference counts; a unit outlives every object but the last
// that holds it. Images come with their length: nothing is read past it.
#pragma once

#include <cstdint>

#include "graphics/hybase.h"
#include "graphics/hytexunit.h"

constexpr uint32_t HY_TAG_HTSF = VqTag("HTSF");
constexpr uint32_t HY_TAG_HTEX = VqTag("HTEX");

constexpr uint32_t HYTEX_LOADED = 0x20000000u; // flag bit 29: every image loaded

// Texture format codes of the size-and-format constructor (the creation kinds of hytexunit.h).
constexpr uint32_t HYTEX_FORMAT_RGBA = 0xF2000004u;
constexpr uint32_t HYTEX_FORMAT_PLANE = 0xF2000010u;
constexpr uint32_t HYTEX_FORMAT_TARGET = 0xF5000000u;
constexpr uint32_t HYTEX_FORMAT_DEPTH = 0xF7000000u;

class HyTexture;

class HyTexSetFile : public HyBase {
public:
    // No unit: an identity for callers that only pass the object on.
    HyTexSetFile();
    // A unit of the size and format (pixels: a DDS image of bytes, or null); unusable without a
    // texture system.
    HyTexSetFile(int32_t width, int32_t height, uint32_t format, const void* pixels, uint32_t bytes = 0);
    // Borrows unit index of a set; unusable when the set has no such unit.
    HyTexSetFile(HyTexture* set, int32_t index);
    // A unit from an image in memory (a DDS file or an image chunk).
    HyTexSetFile(const void* image, uint32_t bytes);
    ~HyTexSetFile() override;

    uint32_t GetGLName() const;
    int32_t Bind(int32_t arg) const;
    HyTexUnit* GetUnit() const { return m_pUnit; }
    const jbTexListEntry* GetEntry() const { return &m_entry; }

    HyTexUnit* m_pUnit = nullptr;
    int32_t m_iListCount = 0;
    jbTexListEntry* m_pListEntries = nullptr;
    jbTexListEntry m_entry = {};

private:
    void Adopt(HyTexUnit* unit);
};

class HyTexture : public HyBase {
public:
    // An empty set: an identity for callers that only pass the object on.
    HyTexture();
    // A set from an image container: a single image ("DDS ", "DSCK", "PVRT", after "GBIX") or an
    // archive ("PVMH", "DDM ") of several.
    HyTexture(const void* image, uint32_t bytes);
    // A set from single-texture objects; one without a unit makes the set unusable.
    HyTexture(HyTexSetFile* const* objects, int32_t count);
    // A set from an "HTTB" texture table picking units of a default set or of a sets array.
    HyTexture(const void* table, uint32_t bytes, HyTexture* defaultSet, HyTexture* const* sets, int32_t setCount);
    ~HyTexture() override;

    int32_t GetCount() const { return m_iCount; }
    HyTexUnit* GetUnit(int32_t i) const { return i >= 0 && i < m_iCount && m_ppUnits ? m_ppUnits[i] : nullptr; }
    jbTexList* GetTexList() const { return m_pTexList; }
    bool IsAllLoaded() const { return m_iAllLoaded != 0; }

    int32_t m_iCount = 0;
    HyTexUnit** m_ppUnits = nullptr;
    jbTexList* m_pTexList = nullptr;
    int32_t m_iAllLoaded = 0; // HyBindTexList: every unit's record is in the list

private:
    bool Allocate(int32_t count);
};

// The texture system's units, in its list order (newest first).
HyTexUnit* HyTexSystem_GetUnit(int32_t n);
int32_t HyTexSystem_GetUnitCount();
HyTexUnit* HyTexUnit_Next(HyTexUnit* unit, int32_t n);
void HyTexSystem_ResetGlobals();
int32_t HyTexObjectsInit();

// The GL name word of a texture object's record.
const uint32_t* HyTexGetName(const HyTexSetFile* texture);
