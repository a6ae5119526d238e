// appinput.cpp -- the game's pad, keyboard and mouse clients with the game's settings
#include "app/input/appinput.h"

#include "app/display.h"
#include "framework/input/vqkeyboard.h"
#include "framework/input/vqmouse.h"
#include "framework/input/vqpadclient.h"

namespace {

constexpr int16_t kStickDeadZone = 32; // channels 0-3
constexpr int kStickChannels = 4;
constexpr float kPadRepeatDelay = 30.0f;
constexpr float kPadRepeatInterval = 4.0f;
constexpr int32_t kKeyRepeatDelay = 30;
constexpr int32_t kKeyRepeatInterval = 4;
constexpr int32_t kPadMode = 1;
// Updates after boot before the pads are made again.
constexpr int32_t kPadRemakeCountdown = 3;

// Keeps bits 0-31 of a 64-bit pad mask; higher bits are dropped, so they have to go in an entry's
// separate high word.
constexpr uint32_t Lo(uint64_t bits) { return uint32_t(bits); }

// Each row gives source bits, low word then high word, and the alias bits they make. One source
// bit is enough: A or C alone makes VQ_PAD_ALIAS_BX. The high word counts from bit 32, so 0x500
// stands for bits 40 and 42. The table is handed over without a length, so the zero row must stay
// last.
const VqPadAlias kGameAliases[] = {
    {Lo(VQ_PAD_A | VQ_PAD_C), 0, Lo(VQ_PAD_ALIAS_BX), 0}, {Lo(VQ_PAD_B), 0, Lo(VQ_PAD_ALIAS_AY), 0},
    {Lo(VQ_PAD_L), 0x500, Lo(VQ_PAD_ALIAS_L), 0}, // L2, bit 42
    {Lo(VQ_PAD_R), 0xA00, Lo(VQ_PAD_ALIAS_R), 0}, // R2, bit 43
    {Lo(VQ_PAD_UP), 0x1, Lo(VQ_PAD_ALIAS_UP), 0}, // pad or first stick only
    {Lo(VQ_PAD_DOWN), 0x2, Lo(VQ_PAD_ALIAS_DOWN), 0},     {Lo(VQ_PAD_LEFT), 0x4, Lo(VQ_PAD_ALIAS_LEFT), 0},
    {Lo(VQ_PAD_RIGHT), 0x8, Lo(VQ_PAD_ALIAS_RIGHT), 0},   {0, 0, 0, 0},
};

// X key codes of the standard PC key map: pad 0 on the letters and arrows, pad 1 on the
// editing block and the keypad.
const VqPadKeyMap kPadKeys[APP_INPUT_PAD_COUNT][15] = {
    {
        {25, Lo(VQ_PAD_A)},
        {53, Lo(VQ_PAD_B)},
        {38, Lo(VQ_PAD_C)},
        {40, Lo(VQ_PAD_X)},
        {26, Lo(VQ_PAD_Y)},
        {24, Lo(VQ_PAD_Z)},
        {46, Lo(VQ_PAD_L)},
        {27, Lo(VQ_PAD_R)},
        {98, Lo(VQ_PAD_UP)},
        {104, Lo(VQ_PAD_DOWN)},
        {100, Lo(VQ_PAD_LEFT)},
        {102, Lo(VQ_PAD_RIGHT)},
        {36, Lo(VQ_PAD_START)},
        {22, Lo(VQ_PAD_SELECT)},
        {0, 0},
    },
    {
        {107, Lo(VQ_PAD_A)},
        {103, Lo(VQ_PAD_B)},
        {105, Lo(VQ_PAD_C)},
        {106, Lo(VQ_PAD_X)},
        {97, Lo(VQ_PAD_Y)},
        {99, Lo(VQ_PAD_Z)},
        {79, Lo(VQ_PAD_L)},
        {81, Lo(VQ_PAD_R)},
        {80, Lo(VQ_PAD_UP)},
        {88, Lo(VQ_PAD_DOWN)},
        {83, Lo(VQ_PAD_LEFT)},
        {85, Lo(VQ_PAD_RIGHT)},
        {112, Lo(VQ_PAD_START)},
        {82, Lo(VQ_PAD_SELECT)},
        {0, 0},
    },
};

// Owned here. The clients are replaced on the third update, so a pointer from AppInput_GetPad must
// not be kept across it.
VqPadClient* g_pPad[APP_INPUT_PAD_COUNT] = {};
VqKeyboardClient* g_pKeyboard = nullptr;
int32_t g_iPadCountdown = 0;
AppMouse g_mouse = {};

// Only sets bits, so the caller has to clear the byte first. Setting bit 2 in 0x01 gives 0x05.
void SetBit(uint8_t& byte, int bit, int on)
{
    if (on) {
        byte = uint8_t(byte | 1u << bit);
    }
}

} // namespace

void AppInput_CreatePads()
{
    for (int port = 0; port < APP_INPUT_PAD_COUNT; port++) {
        delete g_pPad[port];
        VqPadClient* pad = new VqPadClient(port);
        pad->SetMode(kPadMode);
        for (int ch = 0; ch < kStickChannels; ch++) {
            pad->m_aAxis[ch].deadZone = kStickDeadZone;
        }
        pad->m_fRepeatDelay = kPadRepeatDelay;
        pad->m_fRepeatInterval = kPadRepeatInterval;
        pad->m_pAliases = kGameAliases;
        g_pPad[port] = pad;
    }
}

int32_t AppInput_Create()
{
    AppInput_CreatePads();
    // Two updates bring this to 1 and the third to 0, which makes the pads again without the keys
    // attached below.
    g_iPadCountdown = kPadRemakeCountdown;

    delete g_pKeyboard;
    g_pKeyboard = new VqKeyboardClient;
    g_pKeyboard->SetRepeat(kKeyRepeatDelay, kKeyRepeatInterval);

    delete g_mouse.pClient;
    g_mouse = AppMouse{};
    g_mouse.pClient = new VqMouseClient;
    g_mouse.ready = 1;

    int32_t result = 0;
    for (int port = 0; port < APP_INPUT_PAD_COUNT; port++) {
        result = g_pPad[port]->AttachKeyboard(kPadKeys[port]);
    }
    return result;
}

void AppInput_Update()
{
    AppInput_UpdateMouse(&g_mouse);
    // At 0 the first test stops the decrement, so the pads are made again once per
    // AppInput_Create.
    if (g_iPadCountdown > 0 && --g_iPadCountdown == 0) {
        AppInput_CreatePads();
    }
}

int32_t AppInput_UpdateMouse(AppMouse* mouse)
{
    // Copied even when no new position follows, so pos equals prevPos while the pointer stays off
    // the screen.
    for (int i = 0; i < 3; i++) {
        mouse->prevPos[i] = mouse->pos[i];
    }
    VqMouseClient* client = mouse->pClient;
    if (client) {
        float pos[3];
        client->GetPosition(pos);
        const float move[3] = {float(client->GetDeltaX()), float(client->GetDeltaY()), float(client->GetDeltaZ())};
        int32_t w = 0, h = 0;
        Display_GetScreenSize(&w, &h);
        mouse->inside = client->GetX() >= 0 && client->GetX() < w && client->GetY() >= 0 && client->GetY() < h;
        // Off the screen, pos and move keep their old values, but the client goes on tracking:
        // after a sample at -1,5 a return to 0,0 gives a move of 1,-5, whatever pos still held.
        if (mouse->inside) {
            for (int i = 0; i < 3; i++) {
                mouse->pos[i] = pos[i];
                mouse->move[i] = move[i];
            }
        }
    }
    // Cleared before the client test so that a record without a client reports no buttons, and
    // because SetBit never clears.
    mouse->down = mouse->pressed = mouse->released = mouse->repeat = 0;
    if (!client) {
        return 0;
    }
    for (int b = 0; b < VQ_MOUSE_BUTTONS; b++) {
        SetBit(mouse->down, b, client->IsDown(b));
        SetBit(mouse->pressed, b, client->IsPressed(b));
        SetBit(mouse->released, b, client->IsReleased(b));
        SetBit(mouse->repeat, b, client->IsRepeat(b));
    }
    return 1;
}

void AppInput_Destroy()
{
    for (VqPadClient*& pad : g_pPad) {
        delete pad;
        pad = nullptr;
    }
    delete g_pKeyboard;
    g_pKeyboard = nullptr;
    delete g_mouse.pClient;
    g_mouse = AppMouse{};
    // Without this, an update after shut-down could make the pads again.
    g_iPadCountdown = 0;
}

VqPadClient* AppInput_GetPad(int port) { return port >= 0 && port < APP_INPUT_PAD_COUNT ? g_pPad[port] : nullptr; }

VqKeyboardClient* AppInput_GetKeyboard() { return g_pKeyboard; }

// The record is static, so this pointer stays valid across AppInput_Destroy and AppInput_Create;
// only the contents change.
AppMouse* AppInput_GetMouse() { return &g_mouse; }
