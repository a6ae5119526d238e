// animmodules.h -- the runtime's value module types: rotation and scale animators (20-31,
// 40-50), colour (200-207), camera (450-452, 612), fog, freeze and the empty module (401, 602,
// 374), the camera roll (550) and the parameter animators (700-712)
//
// Every type is a CAnimModule made by its create function and known by its type number, which
// the start-up registers from the list below. A parameter block shorter than the type reads, or
// a key or target list it cannot use, disables the module (flag 0x02): it stays in the chain and
// does nothing.
#pragma once

#include <cstdint>

#include "anim/core/module.h"

enum : uint32_t {
    ANIMMOD_TYPE_ROT_FIXED = 20, // "MRNO"; 21-30 follow the rule table, 31 "MRER"
    ANIMMOD_TYPE_ROT_RESET = 31,
    ANIMMOD_TYPE_SCALE_FIXED = 40, // "MSNO"; 41-50 follow the rule table
    ANIMMOD_TYPE_COLOUR_FIXED = 200,
    ANIMMOD_TYPE_COLOUR_SINE = 201,
    ANIMMOD_TYPE_COLOUR_RANDOM = 202,
    ANIMMOD_TYPE_COLOUR_RANDOM_SINE = 203,
    ANIMMOD_TYPE_COLOUR_KEYS = 204,
    ANIMMOD_TYPE_COLOUR_RANDOM_KEYS = 205,
    ANIMMOD_TYPE_COLOUR_BY_DISTANCE = 206,
    ANIMMOD_TYPE_COLOUR_BY_ANGLE = 207,
    ANIMMOD_TYPE_EMPTY = 374,
    ANIMMOD_TYPE_FOG = 401,
    ANIMMOD_TYPE_CAMERA_POSITION = 450,
    ANIMMOD_TYPE_CAMERA_TARGET = 451,
    ANIMMOD_TYPE_CAMERA_UP_ROLL = 452,
    ANIMMOD_TYPE_CAMERA_ROLL = 550,
    ANIMMOD_TYPE_MATRIX_FREEZE = 602,
    ANIMMOD_TYPE_CAMERA_FACING = 612,
    ANIMMOD_TYPE_PARAM_FIXED = 700, // 701-712 follow
    ANIMMOD_TYPE_PARAM_SPREAD = 712,
};

// Every type of this folder once, for the start-up to register.
const AnimModuleFactory* AnimModules_GetFactories(uint32_t* count);
// The end of a frame: the view slots the light modules took are free again (the start-up
// hands this to the render environments' end of frame).
void AnimModules_EndFrame();
