// depth.vert -- the avatars' picture laid over the screen with its depth: a screen quad through
// the fixed matrices with its picture coordinates
void main()
{
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
