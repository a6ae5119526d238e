// lyn_testing.h -- .lyn fixtures for the font engine's tests: fonts written by the tools' writer
// into a temporary folder, opened the way the text renderer opens them
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "font/file/cgfont.h"
#include "testing/testing.h"
#include "tools/lyn/lynwriter.h"

namespace fonttest {

// A glyph drawing a w x h box at (x, y) with one stem each way.
inline LynGlyph BoxGlyph(uint16_t code, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t zone = 0)
{
    LynGlyph g;
    g.code = code;
    g.zoneSet = zone;
    g.advance = x + w + 10;
    g.stems = {{y, h, 0}, {x, w, 1}};
    g.path = {{LynCmd::kMove, {}, {}, {x, y}},
              {LynCmd::kLine, {}, {}, {x + w, y}},
              {LynCmd::kLine, {}, {}, {x + w, y + h}},
              {LynCmd::kLine, {}, {}, {x, y + h}},
              {LynCmd::kLine, {}, {}, {x, y}}};
    return g;
}

inline LynFont SmallFont(LynKind kind, const std::vector<LynGlyph>& glyphs, uint32_t encoding = 0)
{
    LynFont f;
    f.kind = kind;
    f.nameEncoding = encoding;
    f.family = encoding == 0 ? LynName8("TestSans") : LynName16(u"TestSans");
    f.second = encoding == 0 ? LynName8("Regular") : LynName16(u"Regular");
    f.unitsPerEm = kind == LynKind::kGrid ? 192 : 1000;
    f.verticalReference = kind == LynKind::kGrid ? 136 : 880;
    for (int i = 0; i < 15; ++i)
        f.stemWidths[i] = (i + 1) * 10;
    f.zones.assign(256, {80, 90});
    f.glyphs = glyphs;
    return f;
}

inline std::vector<uint8_t> Build(const LynFont& f)
{
    std::vector<uint8_t> bytes;
    std::string error;
    const bool built = LynBuild(f, &bytes, &error);
    EXPECT_TRUE(built) << error;
    return bytes;
}

inline uint32_t ReadWord(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

inline void PutWord(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    b[at] = uint8_t(v >> 24), b[at + 1] = uint8_t(v >> 16), b[at + 2] = uint8_t(v >> 8), b[at + 3] = uint8_t(v);
}

// Positions inside a written file: the body, a page's directory record and its index table.
inline size_t BodyAt(const std::vector<uint8_t>& b) { return ReadWord(b, 8); }
inline size_t DirectoryAt(const std::vector<uint8_t>& b, uint32_t page)
{
    return BodyAt(b) + ReadWord(b, BodyAt(b) + 4) + 8 * page;
}
inline size_t TableAt(const std::vector<uint8_t>& b, uint32_t page)
{
    return BodyAt(b) + ReadWord(b, DirectoryAt(b, page));
}

// Opens a font file as the text renderer does: the extension, a probe stream for the magic,
// the font class by magic, Open on the probe, which is then destroyed.
inline std::unique_ptr<CgFont> OpenFont(const std::string& path)
{
    CfPath p(path.c_str());
    char ext[8];
    p.GetExtension(ext);
    if (std::string(ext) != ".lyn") return nullptr;
    CfFile probe(p, 1);
    char magic[4] = {};
    probe.Open(false);
    int32_t n = 4;
    probe.Read(&n, magic);
    probe.Close();
    std::unique_ptr<CgFont> font;
    if (memcmp(magic, "FWJM", 4) == 0)
        font = std::make_unique<CgGridFont>(&probe);
    else if (memcmp(magic, "FWJ1", 4) == 0)
        font = std::make_unique<CgDeltaFont>(&probe);
    else
        return nullptr;
    font->Open(&probe);
    return font;
}

// Fonts as files in a temporary folder.
class FontFiles {
public:
    std::string Write(const std::vector<uint8_t>& bytes)
    {
        const std::string p = m_dir / ("f" + std::to_string(m_n++) + ".lyn");
        EXPECT_TRUE(LynWriteFile(p, bytes));
        return p;
    }
    std::unique_ptr<CgFont> Open(const std::vector<uint8_t>& bytes) { return OpenFont(Write(bytes)); }

private:
    wztest::TempDir m_dir;
    int m_n = 0;
};

} // namespace fonttest
