// Posterization.frag -- Divs levels per channel
#version 120
uniform sampler2D OrigPic;
uniform float Divs;
void main()
{
    vec4 c = texture2D(OrigPic, gl_TexCoord[0].st);
    float d = max(Divs, 1.0);
    gl_FragColor = vec4(floor(c.rgb * d) / d, c.a);
}
