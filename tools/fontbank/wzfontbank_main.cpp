// wzfontbank_main.cpp -- wzfontbank: writes the glyph banks "font" and "font_mini" from an outline font
//
//   wzfontbank FONTFILE OUTDIR
#include <cstdio>
#include <string>

#include "tools/fontbank/glyphpages.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: wzfontbank FONTFILE OUTDIR\n");
        return 2;
    }
    std::string error;
    if (!wzfont::WriteGlyphBanks(argv[1], argv[2], &error)) {
        fprintf(stderr, "wzfontbank: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
