// appinput.h -- the game's input: two pads (ports 0 and 1), one keyboard client, the mouse record
//
// AppInput_Create runs at boot, AppInput_Update once per frame after the framework's servers,
// AppInput_Destroy at shut-down (before the servers go). The pads are made again on the third
// update, once the pad server has read its devices, and from then on take no keyboard keys.
#pragma once

#include <cstdint>

class VqPadClient;
class VqKeyboardClient;
class VqMouseClient;

constexpr int APP_INPUT_PAD_COUNT = 2;

// Bits of the four edge bytes: button 0 left, 1 right, 2 middle of the mouse client.
struct AppMouse {
    VqMouseClient* pClient;
    int32_t ready;    // 1 when the client exists
    int32_t inside;   // 1 when the last sample lay on the screen
    float pos[3];     // last sample on the screen
    float prevPos[3]; // pos of the frame before
    float move[3];    // the client's movement at the last sample on the screen
    uint8_t down, pressed, released, repeat;
};

int32_t AppInput_Create();
void AppInput_Update();
// One mouse sample into the record; 0 without a mouse client.
int32_t AppInput_UpdateMouse(AppMouse* mouse);
// Deletes and makes again the clients of ports 0 and 1 with the game's settings.
void AppInput_CreatePads();
void AppInput_Destroy();

VqPadClient* AppInput_GetPad(int port); // null outside 0-1
VqKeyboardClient* AppInput_GetKeyboard();
AppMouse* AppInput_GetMouse();
