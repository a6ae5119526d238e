// texttexture.h -- text rendered once into a texture with the outline fonts and drawn as one quad
//
// Two shared renderers (font 0 "Lyn1KMatisseV-B-U.lyn", font 1 "Lyn1KNewRodin-B-U.lyn") are made at
// boot; each screen owns its CTextTexture records:
//
//   CTextTexture* t = new CTextTexture;  TextTexture_Init(t, 256, 64);
//   TextTexture_SetText(t, 0, "1234", 50.0f);          // when the text changes
//   TextTexture_Draw(t, 512, 384, -1.5f, 1, 1, 0);       // every frame
//   TextTexture_Release(t);  delete t;
#pragma once

#include <cstdint>
#include <string>

class CgFont;
class HyTexSetFile;

constexpr int32_t TEXTTEX_DDS_HEADER = 128;
constexpr int32_t TEXTTEX_WIDE_MAX = 255;
constexpr const char* TEXTRENDERER_FONTS[2] = {"../../data/lyn/Lyn1KMatisseV-B-U.lyn",
                                               "../../data/lyn/Lyn1KNewRodin-B-U.lyn"};

class CTextRenderer {
public:
    CTextRenderer() = default;
    ~CTextRenderer();
    CTextRenderer(const CTextRenderer&) = delete;
    CTextRenderer& operator=(const CTextRenderer&) = delete;

    // Opens the font of m_path; throws the font engine's exceptions, or the int -1 for another magic.
    void OpenFont();
    // Codes of a Shift-JIS text; a lead byte just before the end ends the text.
    void SetCodesSJIS(const char* text);
    // UTF-16 units after the mark 0xFEFF, at most 255, up to the 0; none without the mark.
    void SetCodesWide(const uint16_t* units);
    // Renders the codes into W x H pixels (B, G, R, A; row 0 the bottom) of row pitch bytes and
    // gives the text's extent. Failures leave what was drawn.
    void Render(uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, int32_t* textWidth, int32_t* textHeight);

    CgFont* m_pFont = nullptr;
    int32_t m_iSize = 18;
    uint8_t m_switches[4] = {1, 1, 0, 0};
    int32_t m_iFontKind = 0;
    uint16_t* m_pCodes = nullptr; // element 0: 0 Shift-JIS, 0xFEFF UTF-16
    int32_t m_iCodeCount = -1;
    std::string m_path;
    uint16_t m_dpiX = 0, m_dpiY = 0;

private:
    void FreeCodes();
    // The codes as the font indexes its glyphs.
    uint16_t FontCode(uint16_t code) const;
};

struct CTextTexture {
    HyTexSetFile* texture = nullptr;
    uint8_t* image = nullptr;
    std::string* text = nullptr;
    uint32_t colourA = 0xFFFFFFFFu;
    uint32_t colourB = 0xFFFFFFFFu;
    int32_t mode = 0;
    int32_t width = 0, height = 0;
    int32_t textWidth = 0, textHeight = 0;
    float size = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
};

// 1 created, 0 when the pair exists or a font could not be opened (logged; text textures then
// draw nothing).
int32_t TextRenderer_Init();
// 1 destroyed, 0 without a pair.
int32_t TextRenderer_Final();
CTextRenderer* TextRenderer_Get(int32_t font);

void TextTexture_Init(CTextTexture* t, int32_t width, int32_t height);
void TextTexture_SetText(CTextTexture* t, int32_t font, const char* text, float size);
void TextTexture_SetTextWide(CTextTexture* t, int32_t font, const uint16_t* units, float size);
// hAlign / vAlign: 0 left / top, 1 centre, 2 right / bottom; angle in 16-bit units.
void TextTexture_Draw(const CTextTexture* t, float x, float y, float depth, int32_t hAlign, int32_t vAlign,
                      int32_t angle);
void TextTexture_Release(CTextTexture* t);
