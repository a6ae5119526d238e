// Solarization.vert -- a full-screen pass: position through the fixed matrices, texture unit 0's coordinates
#version 120
void main()
{
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
    gl_TexCoord[0] = gl_MultiTexCoord0;
    gl_FrontColor = gl_Color;
}
