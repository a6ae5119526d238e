// Plain copy: the picture under the quad's colour.
uniform sampler2D sampler1;
varying vec2 uv;
void main()
{
    gl_FragColor = texture2D(sampler1, uv) * gl_Color;
}
