// placepictures.h -- the pictures of a picture question's places, as the avoid and count boards
// share them (only src/quiz/rules/*.cpp include this): each place's picture and credit line taken
// from its choice and released with the board, the picture-select layout (row 71) opened, picked
// and drawn, and an answer's picture drawn with its credit line
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"

class CQuizQuestion;
class CSpriteGroup;
class HyBase;

namespace rulepick {

// Row 71's items: the board (0), its text window (1), a place's frame (2 + i) and button
// (11 + i), the decide button (20); the board's element 26 + i is where place i sits.
constexpr int32_t PICSEL_FRAME = 2, PICSEL_BUTTON = 11, PICSEL_DECIDE = 20, PICSEL_ITEMS = 21, PICSEL_PLACE = 26;

// The picture (a reference the board releases) and the credit line of one chosen choice: the
// choice's image of its own quiz file (or the question's), the credit text its value names.
void LoadPlacePicture(CQuizQuestion* question, int32_t choice, HyBase** picture, PnString* credit);
void ReleasePlacePicture(HyBase** picture);

// Every place of a board, into the slots' picture and credit members; chosen[i] is the choice
// place i holds.
template <class Slot>
void LoadPlacePictures(CQuizQuestion* question, const int32_t* chosen, Slot* slots, int32_t n, HyBase* Slot::*picture,
                       PnString Slot::*credit)
{
    for (int32_t s = 0; s < n; s++) {
        LoadPlacePicture(question, chosen[s], &(slots[s].*picture), &(slots[s].*credit));
    }
}
template <class Slot>
void ReleasePlacePictures(Slot* slots, int32_t n, HyBase* Slot::*picture)
{
    for (int32_t s = 0; s < n; s++) {
        ReleasePlacePicture(&(slots[s].*picture));
    }
}

// The layout opened: the board and its text window posed once at their cells (clip 3 frame
// boardCell3, clip 4 frame boardCell4; the window clip 3 frame windowCell3), then playing in;
// each place's frame and button playing in on the board's place.
void OpenPictureLayout(CSpriteGroup* layout, int32_t places, int32_t boardCell3, int32_t boardCell4,
                       int32_t windowCell3);
// A place's look picked (button pressed then held, frame pressed) or, off, back to idle.
void ShowPicturePicked(CSpriteGroup* layout, int32_t place, int32_t on);

// The places' pictures on the layout (each while its frame shows), 180 x 90 at the button's
// element 6 on the place, with the button's alpha; with bit 0 of the question's flags the
// place's text 32 below (tinted: white with that alpha).
using PlaceTextFn = const char* (*)(const void* owner, int32_t place);
using PlacePictureFn = HyBase* (*)(const void* owner, int32_t place);
void DrawPicturePlaces(CSpriteGroup* layout, int32_t places, const CQuizQuestion* question, PlacePictureFn picture,
                       PlaceTextFn text, const void* owner, int32_t tintText);

// An answer's picture centred at (x, y), 180 x 90 at the priority, white or (wrong) grey 0xC0, with
// the alpha 0-255; its credit line (scale 0.5, 25 columns cut, priority 4998) at its top left.
void DrawAnswerPicture(float x, float y, HyBase* picture, const char* credit, int32_t wrong, uint32_t alpha,
                       int32_t priority);

} // namespace rulepick
