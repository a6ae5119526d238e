// a.frag -- post filter: the picture shifted sideways by Ofs.
uniform sampler2D OrigPic;
uniform float Ofs;

void main()
{
    gl_FragColor = texture2D(OrigPic, gl_TexCoord[0].st + vec2(Ofs, 0.0));
}
