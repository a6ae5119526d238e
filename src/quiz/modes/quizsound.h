// quizsound.h -- the standard quiz sounds (button, correct, wrong, question) and scene music,
// with the special variants of sound items and special event play
//
//   QuizSe_PlayVs(QUIZSE_CORRECT, 1);   // the own player's correct sound, on a new effect port
//   QuizBgm_Play(3);                     // scene 3's music
#pragma once

#include <cstdint>

class CPlayerData;

enum QuizSeKind : int32_t {
    QUIZSE_BUTTON = 0,
    QUIZSE_BUTTON2 = 1,
    QUIZSE_CORRECT = 2,
    QUIZSE_CORRECT_PLAIN = 3, // never changed by items
    QUIZSE_CORRECT_KANJI = 4,
    QUIZSE_WRONG = 5,
    QUIZSE_QUESTION = 6,
    QUIZSE_NONE = 7, // a file only in special event play
};

// How a sound is played: restart one of maxCopies playing copies, refuse past maxCopies, or
// (any other value) a new effect port.
enum QuizSeMethod : int32_t { QUIZSE_PLAIN = 0, QUIZSE_RESTART = 1, QUIZSE_MAX = 2 };

// One row of the sound tables: a file under the sound mount with its volume-table entry.
struct QuizSeRow {
    const char* file; // null: no sound
    int32_t row;
    int32_t column;
};

// The row a kind plays for a player (null: none), after the event and item rules.
const QuizSeRow* QuizSe_Choose(int32_t kind, const CPlayerData* player);

// For the player at display position 0 (the own position), at display position 0-3, the
// two-player form (own 1: the own player's items, 0: the rival's) and the four-player form
// (own 1: the own player's items, 0: no items).
void QuizSe_Play(int32_t kind, int32_t method = QUIZSE_PLAIN, int32_t maxCopies = 0);
void QuizSe_PlayFor(int32_t kind, int32_t position, int32_t method = QUIZSE_PLAIN, int32_t maxCopies = 0);
void QuizSe_PlayVs(int32_t kind, int32_t own, int32_t method = QUIZSE_PLAIN, int32_t maxCopies = 0);
void QuizSe_PlaySeat(int32_t kind, int32_t own, int32_t method = QUIZSE_PLAIN, int32_t maxCopies = 0);

// The music number of a scene 0-9 (0: none), and playing it; music 38 plays at 0.85 and 37 at
// 0.9 of the music port's volume.
int32_t QuizBgm_Choose(int32_t scene);
void QuizBgm_Play(int32_t scene);
