// GlareCompose.frag -- glare: the blurred bright areas, drawn additively over the screen.
uniform sampler2D Glare;
uniform sampler2D OrigPic;
uniform float Width;
uniform float Height;

void main()
{
    gl_FragColor = vec4(texture2D(Glare, gl_TexCoord[0].st).rgb, 1.0) * gl_Color;
}
