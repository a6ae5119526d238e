// prop_fuzz.cpp -- libFuzzer target: any text through the property-tree parser; an accepted tree
// must write out as text that parses again to the same text
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/prop/pnprop.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    PnPropParser parser;
    PnPropTree* tree = parser.Parse(text.c_str());
    if (!tree) {
        return 0;
    }
    int trailing = size & 1;
    PnString written = PnPropToText(tree, trailing);
    PnPropTree* again = parser.Parse(written.GetText());
    if (!again) {
        abort();
    }
    PnString rewritten = PnPropToText(again, trailing);
    if (std::string(written.GetText()) != rewritten.GetText()) {
        abort();
    }
    PnPropDelete(again);
    PnPropDelete(tree);
    return 0;
}
