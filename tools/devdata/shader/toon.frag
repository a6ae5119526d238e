// toon.frag -- the avatars' outlines: a dark line where the depth (linear, from DepthVal0/1 and
// DepthZFar) or the colour identifiers change between a pixel and its neighbours one outline
// width away; nothing elsewhere. FRAMEMODE (the prefix line): 0 depth only, 1 identifiers only,
// 2 and 3 both (3 also the silhouette against the empty picture).
uniform sampler2D DepthPic;
uniform sampler2D TexColorIDPic;
uniform float ThresholdDepth;
uniform float ThresholdNormal;
uniform float ThresholdProfile;
uniform float CoordOffsetH;
uniform float CoordOffsetV;
uniform float FrameColorR;
uniform float FrameColorG;
uniform float FrameColorB;
uniform float FrameAlphaOffset;
uniform float DepthVal0;
uniform float DepthVal1;
uniform float DepthZFar;
uniform float TexOffset;

float Linear(float d)
{
    return DepthVal0 / max(DepthZFar - d * DepthVal1, 0.0001);
}

float Edge(vec2 at, vec2 step, float centreDepth, vec4 centreId)
{
    float d = texture2D(DepthPic, at + step).r;
    vec4 id = texture2D(TexColorIDPic, at + step);
    // Only where an avatar drew, here or there (the empty picture is cleared to alpha 0).
    if (id.a <= 0.0 && centreId.a <= 0.0) {
        return 0.0;
    }
    float edge = 0.0;
#if FRAMEMODE != 1
    if (abs(Linear(d) - Linear(centreDepth)) > ThresholdDepth) {
        edge = 1.0;
    }
#endif
#if FRAMEMODE != 0
    if (distance(id.rgb, centreId.rgb) > ThresholdNormal) {
        edge = 1.0;
    }
#endif
#if FRAMEMODE == 3
    if ((id.a > 0.0) != (centreId.a > 0.0)) {
        edge = 1.0;
    }
#endif
    return edge;
}

void main()
{
    vec2 at = gl_TexCoord[0].st;
    float d = texture2D(DepthPic, at).r;
    vec4 id = texture2D(TexColorIDPic, at);
    vec2 h = vec2(CoordOffsetH, 0.0);
    vec2 v = vec2(0.0, CoordOffsetV);
    float edge = max(max(Edge(at, h, d, id), Edge(at, -h, d, id)), max(Edge(at, v, d, id), Edge(at, -v, d, id)));
    if (edge < 0.5) {
        discard;
    }
    gl_FragColor = vec4(FrameColorR, FrameColorG, FrameColorB, clamp(FrameAlphaOffset + 0.3, 0.0, 1.0));
}
