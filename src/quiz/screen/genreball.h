// genreball.h -- the genre balls' set-up record, as the match managers fill it and the request
// queue hands it to the genre-ball display (the display itself, CGenreBallDsp, comes with its own
// source)
#pragma once

#include <cstdint>

constexpr int32_t GENREBALL_BALLS = 20;

struct GenreBallData {
    int32_t kind;                    // 0-2 match layouts, 3 the area layout
    int32_t round;                   // 1-6
    int32_t quizType;                // of the current quiz
    int32_t ballCount;               // 0-20
    int32_t genre[GENREBALL_BALLS];  // 0-8; other values (9) no genre
    int32_t colour[GENREBALL_BALLS]; // 0-7
    int32_t damage[GENREBALL_BALLS]; // 1-3, 0 none
    int32_t star[GENREBALL_BALLS];   // 1 or 2, 0 none
    int32_t areaNumber;              // 0-999
    int32_t areaKind;                // 1-4, else 0
};
static_assert(sizeof(GenreBallData) == 86 * 4, "86 words");
