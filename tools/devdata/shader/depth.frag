// depth.frag -- the avatars' colours (OrigPic) where they drew, with the depth they had (the
// quad's own texture, unit 0): the avatars meet the scene's depth; the empty picture (cleared to
// alpha 0, or to the far depth) is left out
uniform sampler2D OrigPic;
uniform sampler2D DepthPic;
void main()
{
    vec2 at = gl_TexCoord[0].st;
    float d = texture2D(DepthPic, at).r;
    vec4 c = texture2D(OrigPic, at);
    if (d >= 1.0 || c.a <= 0.0) {
        discard;
    }
    gl_FragDepth = d;
    gl_FragColor = c;
}
