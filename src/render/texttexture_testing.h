// texttexture_testing.h -- fonts of our writer for the text texture tests: digits as boxes, CR and
// LF without width, written where the renderers look for them ("../../data/lyn" from the working
// folder the fixture moves into)
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "font/lyn_testing.h"
#include "testing/testing.h"

namespace wztest {

using fonttest::BoxGlyph;

// A glyph of no width and no outline (CR and LF).
inline LynGlyph Blank(uint16_t code)
{
    LynGlyph g;
    g.code = code;
    return g;
}

// Grid fonts (192 units, 8-bit coordinates) get boxes 40 wide and 130 high at x 10 (advance 60).
inline std::vector<LynGlyph> GridGlyphs()
{
    std::vector<LynGlyph> g;
    for (char c = '0'; c <= '9'; c++) {
        g.push_back(BoxGlyph(uint16_t(c), 10, 0, 40, 130));
    }
    return g;
}

// Delta fonts (1000 units): digits are boxes digitWidth wide and 700 high at x 50 (400 wide: advance
// 460, 23 pixels at size 50), 'X' like a digit, CR and LF blank, and boxes for the extra codes.
inline std::vector<LynGlyph> Glyphs(int32_t digitWidth, const std::vector<uint16_t>& extra = {})
{
    std::vector<LynGlyph> g;
    for (char c = '0'; c <= '9'; c++) {
        g.push_back(BoxGlyph(uint16_t(c), 50, 0, digitWidth, 700));
    }
    g.push_back(BoxGlyph('X', 50, 0, 400, 700));
    g.push_back(Blank(13));
    g.push_back(Blank(10));
    for (uint16_t c : extra) {
        g.push_back(BoxGlyph(c, 50, 0, 400, 700));
    }
    return g;
}

// A temporary folder holding the two fonts, the working folder two levels below it while alive.
class FontFolder {
public:
    FontFolder()
    {
        for (const char* d : {"data", "data/lyn", "run", "run/bin"}) {
            ::mkdir((m_dir / d).c_str(), 0755);
        }
        EXPECT_NE(getcwd(m_oldCwd, sizeof(m_oldCwd)), nullptr);
        EXPECT_EQ(chdir((m_dir / "run/bin").c_str()), 0);
    }
    ~FontFolder() { EXPECT_EQ(chdir(m_oldCwd), 0); }
    const TempDir& Dir() const { return m_dir; }
    // Font 0 of the delta kind, font 1 of the grid kind.
    void Write(uint32_t encoding = 0, const std::vector<uint16_t>& extra = {})
    {
        WriteFont(0, fonttest::SmallFont(LynKind::kDelta, Glyphs(400, extra), encoding));
        WriteFont(1, fonttest::SmallFont(LynKind::kGrid, GridGlyphs(), encoding));
    }
    void WriteFont(int i, const LynFont& f)
    {
        const char* name = i == 0 ? "Lyn1KMatisseV-B-U.lyn" : "Lyn1KNewRodin-B-U.lyn";
        EXPECT_TRUE(LynWriteFile(m_dir / (std::string("data/lyn/") + name), fonttest::Build(f)));
    }

private:
    TempDir m_dir;
    char m_oldCwd[4096] = {};
};

} // namespace wztest
