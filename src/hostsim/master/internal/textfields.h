// textfields.h -- the number fields of the stand-in store's text files (fakeweekly.h, fakecards.h):
// words separated by blanks, decimal or hexadecimal with 0x, each within the range it lands in
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace fakestore {

inline bool Number(std::istringstream& in, long long lo, long long hi, long long* out)
{
    std::string word;
    if (!(in >> word)) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(word.c_str(), &end, 0);
    if (errno != 0 || end == word.c_str() || *end != '\0' || v < lo || v > hi) {
        return false;
    }
    *out = v;
    return true;
}

inline bool Int(std::istringstream& in, int32_t* out, long long lo = INT32_MIN, long long hi = INT32_MAX)
{
    long long v = 0;
    if (!Number(in, lo, hi, &v)) {
        return false;
    }
    *out = int32_t(v);
    return true;
}

inline bool Unsigned(std::istringstream& in, uint32_t* out)
{
    long long v = 0;
    if (!Number(in, 0, UINT32_MAX, &v)) {
        return false;
    }
    *out = uint32_t(v);
    return true;
}

// Nothing more on the line.
inline bool Ends(std::istringstream& in)
{
    std::string rest;
    return !(in >> rest);
}

// Each line of the text with its comment ("#" on) cut off and its first word read: read(what, in)
// reads the rest and says whether the line held; the lines that did not are named in *errors.
template <class Read>
void ForEachLine(const std::string& text, std::string* errors, Read read)
{
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        const size_t hash = line.find('#');
        if (hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream in(line);
        std::string what;
        if ((in >> what) && !read(what, in) && errors != nullptr) {
            *errors += "line " + std::to_string(n) + ": " + what + " not read\n";
        }
    }
}

} // namespace fakestore
