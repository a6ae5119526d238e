// YUVCompose.vert -- the movie quad: position through the fixed matrices, colour and plane coordinates passed on
varying vec2 planeCoord;

void main()
{
    gl_Position = ftransform();
    gl_FrontColor = gl_Color;
    planeCoord = gl_MultiTexCoord0.xy;
}
