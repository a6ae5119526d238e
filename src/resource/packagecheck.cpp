// packagecheck.cpp -- reads a tar package's member headers and refuses any member that could land
// outside the unpacking folder
//
// Tar member header (512 bytes, ustar):  off size field
//                                          0 100 name (NUL-padded)
//                                        124  12 size, octal text
//                                        148   8 checksum, octal text
//                                        156   1 type: '0' or NUL file, '5' folder (others refused)
//                                        257   6 "ustar" magic (or absent on old archives)
//                                        345 155 prefix, joined to the name with "/"
// The member's data follows in 512-byte blocks; two zero blocks end the archive.
#include "resource/packagecheck.h"

#include <cstdio>
#include <string>
#include <vector>

#include "host/log/vqlog.h"

namespace {

constexpr uint64_t kBlock = 512;

bool ZeroBlock(const uint8_t* b)
{
    for (uint64_t i = 0; i < kBlock; i++) {
        if (b[i] != 0) {
            return false;
        }
    }
    return true;
}

// An octal field; false when it holds anything but octal digits, spaces and NULs.
bool Octal(const uint8_t* f, int32_t n, uint64_t* out)
{
    uint64_t v = 0;
    bool digits = false;
    for (int32_t i = 0; i < n; i++) {
        const uint8_t c = f[i];
        if (c >= '0' && c <= '7') {
            if (v > (UINT64_MAX >> 3)) {
                return false;
            }
            v = v * 8 + uint64_t(c - '0');
            digits = true;
        } else if (c != ' ' && c != 0) {
            return false;
        }
    }
    *out = v;
    return digits;
}

std::string Field(const uint8_t* f, int32_t n)
{
    int32_t len = 0;
    while (len < n && f[len] != 0) {
        len++;
    }
    return std::string(reinterpret_cast<const char*>(f), size_t(len));
}

bool ChecksumOk(const uint8_t* h)
{
    uint64_t stored = 0;
    if (!Octal(h + 148, 8, &stored)) {
        return false;
    }
    uint64_t sum = 0;
    for (uint64_t i = 0; i < kBlock; i++) {
        sum += (i >= 148 && i < 156) ? uint8_t(' ') : h[i];
    }
    return sum == stored;
}

// A relative path whose parts are never "..".
bool PathInside(const std::string& path)
{
    if (path.empty() || path[0] == '/') {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

} // namespace

int32_t Package_ImageStaysInside(const uint8_t* data, uint64_t size)
{
    uint64_t at = 0;
    int32_t members = 0;
    while (at + kBlock <= size) {
        const uint8_t* h = data + at;
        if (ZeroBlock(h)) {
            return members > 0 ? 1 : 0; // the end marker; an empty archive installs nothing
        }
        if (!ChecksumOk(h)) {
            return 0;
        }
        const uint8_t type = h[156];
        if (type != '0' && type != 0 && type != '5') {
            return 0;
        }
        std::string name = Field(h, 100);
        const std::string prefix = Field(h + 345, 155);
        if (Field(h + 257, 5) == "ustar" && !prefix.empty()) {
            name = prefix + "/" + name;
        }
        if (!PathInside(name)) {
            return 0;
        }
        uint64_t bytes = 0;
        if (!Octal(h + 124, 12, &bytes) || bytes > size) {
            return 0;
        }
        const uint64_t blocks = (bytes + kBlock - 1) / kBlock;
        if (blocks > (size - at) / kBlock) {
            return 0; // the member's data is cut
        }
        at += kBlock * (1 + blocks);
        members++;
    }
    return 0; // no end marker: cut
}

int32_t Package_MembersStayInside(const char* hostPath)
{
    FILE* fp = fopen(hostPath, "rb");
    if (fp == nullptr) {
        VqLogDebug("[Package] %s cannot be read\n", hostPath);
        return 0;
    }
    std::vector<uint8_t> bytes;
    uint8_t buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0) {
        bytes.insert(bytes.end(), buf, buf + n);
    }
    fclose(fp);
    const int32_t ok = Package_ImageStaysInside(bytes.data(), bytes.size());
    if (!ok) {
        VqLogDebug("[Package] %s holds a member outside its folder or is broken; not unpacked\n", hostPath);
    }
    return ok;
}
