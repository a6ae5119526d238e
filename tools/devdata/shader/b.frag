// b.frag -- the render-buffer script's plain copy: the picture times the vertex colour.
uniform sampler2D OrigPic;

void main()
{
    gl_FragColor = texture2D(OrigPic, gl_TexCoord[0].st) * gl_Color;
}
