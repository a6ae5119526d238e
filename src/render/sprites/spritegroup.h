// spritegroup.h -- CSpriteGroup: the sprites of one row of the built-in layout table, made with one
// call from the row's texture, cell chart and per-item clips, driven and drawn together
//
//   group.Create(2);                 // once the row's asset group is loaded
//   each frame: group.UpdateScaled(1.0f); group.Evaluate(); group.Draw();
//   group.Release();                 // before the bank is freed: the sprites point into it
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"

constexpr int32_t SPRITEGROUP_LAYOUTS = 147;

// One item of a row: the cell animation of one sprite and its start settings.
struct SpriteGroupItem {
    const char* group; // the row's group (not read)
    const char* clipPath;
    int32_t visible;
    int32_t draw;
    int32_t loop;
    float speed;
    int32_t priority;
};

struct SpriteGroupRow {
    const SpriteGroupItem* items; // null: the row's clips are not in this table
    int32_t count;
    const char* group;
    const char* texturePath;
    const char* chartPath;
};

// Row n of the table; null outside 0-146.
const SpriteGroupRow* SpriteGroup_GetRow(int32_t layout);

class CSpriteGroup {
public:
    CSpriteGroup() { Init(); }
    ~CSpriteGroup() { Release(); }
    CSpriteGroup(const CSpriteGroup&) = delete;
    CSpriteGroup& operator=(const CSpriteGroup&) = delete;

    void Init();
    // Builds the sprites of row layout (replacing any); a layout outside 0-146 changes nothing.
    void Create(int32_t layout);
    // Sets every sprite up again from the stored row (the paths looked up anew).
    void Rebind();
    void Release();
    // Sprite i; null outside 0 ... count - 1 or without sprites.
    CSprite* GetSprite(int32_t i);
    void Update(float dt);
    void UpdateScaled(float factor);
    void Evaluate();
    void Draw();
    void DrawWithMatrix(const jbMatrix* m);

    int32_t m_iEnabled = 1;
    int32_t m_iVisible = 1;
    int32_t m_iCreated = 0;
    CSprite* m_pSprites = nullptr;
    const char* m_pszGroup = nullptr;
    const char* m_pszTexture = nullptr;
    const char* m_pszChart = nullptr;
    const SpriteGroupItem* m_pItems = nullptr;
    int32_t m_iCount = 0;
};
