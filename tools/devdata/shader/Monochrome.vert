// Monochrome.vert -- a full-screen pass: position, texture coordinates and colour as given.
void main()
{
    gl_Position = ftransform();
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
