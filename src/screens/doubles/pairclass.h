// pairclass.h -- CDoublesPairClass: a doubles pair's class badge (grade frame, class name, class or
// top-class level) in one of five layouts, a member object its owner updates and draws
//
//   CDoublesPairClass badge;                         // the owner requests "doubles_pair_class"
//   if (!set) set = badge.Set(1, cls, level, relationship, 4858);   // 0 until the bank is in
//   badge.Open(0);  each frame: badge.Update(); badge.SetPos(x, y, 1, 1); badge.Draw(nullptr);
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"

enum DoublesPairClassKind {
    PAIRCLASS_INTEGRATED = 0, // the integrated result
    PAIRCLASS_VS = 1,         // the versus intro
    PAIRCLASS_ROUND = 2,      // a round result
    PAIRCLASS_GRADE_UP = 3,
    PAIRCLASS_GRADE_DOWN = 4,
};

// The normalised values of a badge and the value-clip cells its parts are stamped with.
struct PairClassCells {
    int32_t kind = 0, cls = 0, level = 0, relationship = 0;
    int32_t valuePart = 1; // 0: the class part is not used (no relationship)
    struct Cell {
        int32_t part, clip, frame;
    } cells[8] = {};
    int32_t count = 0;
};

class CDoublesPairClass {
public:
    // The cells of Set's values: kind outside 0-4 is 0; a negative relationship means none (class
    // and level 0, cell 42); normal levels outside 0-9 are 0; a top-class level is stored + 1 (1
    // outside 0-9998); a relationship above 5 is 5.
    static PairClassCells Cells(int32_t kind, int32_t cls, int32_t level, int32_t relationship);

    static constexpr int32_t kParts = 3;
    static constexpr int32_t kNoName = 42; // cell of a pair without a relationship

    CDoublesPairClass() = default;
    CDoublesPairClass(const CDoublesPairClass&) = delete;
    CDoublesPairClass& operator=(const CDoublesPairClass&) = delete;

    int32_t Set(int32_t kind, int32_t cls, int32_t level, int32_t relationship, int32_t priority);
    void Open(int32_t toEnd);
    void Close(int32_t hideNow);
    void Update();
    void Draw(const jbMatrix* parent);
    void SetPriority(int32_t priority);
    void SetPos(float x, float y, float scaleX, float scaleY);

    int32_t m_iKind = 0;
    int32_t m_iClass = 0;
    int32_t m_iLevel = 0;
    int32_t m_iRelationship = 0;
    int32_t m_iSet = 0;
    int32_t m_iOpen = 0; // 0 none, 1 opened, 2 closed
    float m_fX = 0.0f, m_fY = 0.0f;
    float m_fScaleX = 1.0f, m_fScaleY = 1.0f;
    struct Part {
        CSprite sprite;
        int32_t inUse = 0;
    } m_Parts[kParts];
};

// The other subsystems' names of the badge.
using CPairClassDisp = CDoublesPairClass;
using CPairClassIcon = CDoublesPairClass;
