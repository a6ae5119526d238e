// a.frag -- red and blue shifted by Ofs
#version 120
uniform sampler2D OrigPic;
uniform float Ofs;
void main()
{
    vec2 uv = gl_TexCoord[0].st;
    vec4 r = texture2D(OrigPic, uv + vec2(Ofs, 0.0));
    vec4 b = texture2D(OrigPic, uv - vec2(Ofs, 0.0));
    vec4 c = texture2D(OrigPic, uv);
    gl_FragColor = vec4(r.r, c.g, b.b, c.a);
}
