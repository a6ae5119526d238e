// toon.vert -- the avatars' outline pass: a screen quad through the fixed matrices with its
// picture coordinates (no version line: the program's prefix line comes first)
void main()
{
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
