// wzafs_main.cpp -- packs files into an AFS archive of the kit: wzafs OUT.afs FILE...
#include <cstdio>

#include "tools/kit/kitwriters.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: wzafs OUT.afs FILE...\n");
        return 2;
    }
    std::vector<KitBytes> members;
    for (int i = 2; i < argc; i++) {
        KitBytes b;
        if (!WzReadFile(argv[i], &b)) {
            fprintf(stderr, "wzafs: cannot read %s\n", argv[i]);
            return 1;
        }
        members.push_back(b);
    }
    KitBytes afs = WzAfsBuild(members);
    if (afs.empty() || !WzWriteFile(argv[1], afs)) {
        fprintf(stderr, "wzafs: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
