// filelocator.h -- WzFileLocator: which of two directories holds a file (delivered before shipped)
//
// The costume code keeps one with "/home/disk1//share/costume/" and "../../data/costume/" and
// the virtual-drive prefixes "deli_chr+" and "chara+", and asks it which drive to open a
// costume file through. Nothing is cached: every call tests the file system again.
#pragma once

class WzFileLocator {
public:
    // Directories end in a slash; the second may be null. None of the four is owned.
    WzFileLocator(const char* prefix1, const char* prefix2, const char* value1, const char* value2);

    // value1 when the file is readable under the first directory, else value2 when it is under
    // the second, else null. A name that could leave the directories (an absolute path or a ".."
    // part) gives null.
    const char* Find(const char* name) const;

    const char* m_pPrefix1;
    const char* m_pPrefix2;
    const char* m_pValue1;
    const char* m_pValue2;
};
