// noroot.h -- a test program's system root until a test sets one of its own: a place where nothing
// can be written
//
// A test writes only into a folder it made (a ScopedSysRoot, a TempDir). The build's system root,
// data and share (build/<preset>/sysroot, data, share) are what the run command and the roads
// start from, and the build's root is every program's default: a test that forgot its root would
// write there. So every test program starts with its root, and WZ_SYSROOT for the processes its
// tests start, pointed at a file of a temporary folder of its own, <folder>/"no-root-a-test-sets-
// its-own": every folder below it fails to be made (for the superuser too, whom a read-only folder
// would not stop), so such a test fails at its first write, naming that path; reads find nothing,
// as on a fresh machine. At the end the folder goes.
#pragma once

namespace wztest {

void NoRoot_Start();
void NoRoot_Stop();

} // namespace wztest
