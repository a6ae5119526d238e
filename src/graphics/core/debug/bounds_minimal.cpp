// bounds_minimal.cpp -- the least of the bounding-volume debug drawing that the capability query calls
void jbBuildBoundsSphereLines();

// Minimal: the wire-sphere line table comes with the bounds debug drawing.
void jbBuildBoundsSphereLines() {}
