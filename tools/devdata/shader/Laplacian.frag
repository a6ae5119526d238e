// Laplacian.frag -- edges
#version 120
uniform sampler2D OrigPic;
uniform float Width;
uniform float Height;
void main()
{
    vec2 uv = gl_TexCoord[0].st;
    vec4 c = texture2D(OrigPic, uv);
    vec4 e = 4.0 * c - texture2D(OrigPic, uv + vec2(Width, 0.0)) - texture2D(OrigPic, uv - vec2(Width, 0.0))
           - texture2D(OrigPic, uv + vec2(0.0, Height)) - texture2D(OrigPic, uv - vec2(0.0, Height));
    gl_FragColor = vec4(abs(e.rgb), c.a);
}
