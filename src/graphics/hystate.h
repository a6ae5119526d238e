// hystate.h -- the process-wide draw state words that model drawing hands the graphics core (the
// state flag pair, kept by the core with its setter jbSetStateFlags; draw words A and B; the mode
// field; the first-pass and object-draw words) and the per-frame draw statistics totals
#pragma once

#include <cstdint>

#include "graphicscore/jbmesh.h"
#include "graphicscore/jbstate.h"

// The current pair.
jbStateFlags HyGetStateFlags();

// Draw word A: bits 0-2 the pass bits of the draw groups drawn now, 0x100 / 0x200 restrict a draw
// to rigid / skinned groups. word = (word AND keep) OR set.
void HySetDrawWordA(uint32_t keep, uint32_t set);
uint32_t HyGetDrawWordA();
void HySetDrawWordB(uint32_t value);
uint32_t HyGetDrawWordB();
// Bits 16-17 first, 18-19 second (each masked to two bits); clears the companion word.
void HySetModeField(uint32_t first, uint32_t second);
uint32_t HyGetModeField(); // masked with 0xF0000
uint32_t HyGetModeCompanion();
void HySetFirstPassWord(uint32_t value);
uint32_t HyGetFirstPassWord();
void HySetObjectDrawWord(uint32_t value);
uint32_t HyGetObjectDrawWord();

// Draw statistics totals of the frame.
jbDrawStats* HyStatsGet(jbDrawStats* out); // out, or nothing for null
int32_t HyStatsGetCounter4();              // the fifth counter (vertices)
void HyStatsClear();
void HyAddStats(const jbDrawStats* drawn); // every draw pass adds what it drew; null adds nothing

// Draws the model's object with its node matrices under the matrix (null: identity), with draw word
// A and the state flag pair ORed with the current environment's draw modes 2 and 3 (GL only with a
// context current), and adds the draw's statistics.
struct HyModelData;
struct jbPoseBuffer;
void HyDrawObjectWithMatrices(const HyModelData* data, jbPoseBuffer* nodes, const jbMatrix* matrix);
