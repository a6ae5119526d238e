// Posterization.frag -- post filter: each channel in Divs steps.
uniform sampler2D OrigPic;
uniform float Divs;

void main()
{
    vec4 c = texture2D(OrigPic, gl_TexCoord[0].st);
    float d = max(Divs, 1.0);
    gl_FragColor = vec4(floor(c.rgb * d + 0.5) / d, c.a);
}
