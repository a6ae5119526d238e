// Monotone filter: the quad's texture coordinate goes to the fragment stage.
varying vec2 uv;
void main()
{
    uv = gl_MultiTexCoord0.xy;
    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
