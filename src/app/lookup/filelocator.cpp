// filelocator.cpp -- the two-prefix lookup
#include "app/lookup/filelocator.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "host/sysroot.h"

namespace {

// A name from delivered data must stay below the directory it is looked up in.
bool StaysInside(const char* name)
{
    if (name[0] == '/') {
        return false;
    }
    for (const char* part = name; *part;) {
        const char* end = strchr(part, '/');
        const size_t n = end ? size_t(end - part) : strlen(part);
        if (n == 2 && part[0] == '.' && part[1] == '.') {
            return false;
        }
        part += n;
        if (*part == '/') {
            ++part;
        }
    }
    return true;
}

// The directory and the name joined ("%s%s"), cut to 255 bytes; 1 when the file can be read.
bool Readable(const char* prefix, const char* name)
{
    char path[256];
    snprintf(path, sizeof(path), "%s%s", prefix, name);
    return access(SysRoot_Path(path).c_str(), R_OK) == 0;
}

} // namespace

WzFileLocator::WzFileLocator(const char* prefix1, const char* prefix2, const char* value1, const char* value2)
    : m_pPrefix1(prefix1), m_pPrefix2(prefix2), m_pValue1(value1), m_pValue2(value2)
{
}

const char* WzFileLocator::Find(const char* name) const
{
    if (name == nullptr || m_pPrefix1 == nullptr || !StaysInside(name)) {
        return nullptr;
    }
    if (Readable(m_pPrefix1, name)) {
        return m_pValue1;
    }
    if (m_pPrefix2 == nullptr) {
        return nullptr;
    }
    return Readable(m_pPrefix2, name) ? m_pValue2 : nullptr;
}
