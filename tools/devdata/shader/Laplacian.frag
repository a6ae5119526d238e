// Laplacian.frag -- post filter: edges (the Laplacian of the picture's brightness).
uniform sampler2D OrigPic;
uniform float Width;
uniform float Height;

void main()
{
    vec2 st = gl_TexCoord[0].st;
    vec4 c = texture2D(OrigPic, st);
    vec4 n = texture2D(OrigPic, st + vec2(Width, 0.0)) + texture2D(OrigPic, st - vec2(Width, 0.0)) +
             texture2D(OrigPic, st + vec2(0.0, Height)) + texture2D(OrigPic, st - vec2(0.0, Height));
    gl_FragColor = vec4(abs(n.rgb - 4.0 * c.rgb), c.a);
}
