// YUVCompose.frag -- movies: the luminance and the two chroma planes into RGB (ITU-R BT.601).
uniform sampler2D YTexture;
uniform sampler2D CrTexture;
uniform sampler2D CbTexture;

void main()
{
    vec2 st = gl_TexCoord[0].st;
    float y = 1.164 * (texture2D(YTexture, st).r - 0.0625);
    float cr = texture2D(CrTexture, st).r - 0.5;
    float cb = texture2D(CbTexture, st).r - 0.5;
    vec3 rgb = vec3(y + 1.596 * cr, y - 0.813 * cr - 0.391 * cb, y + 2.018 * cb);
    gl_FragColor = vec4(clamp(rgb, 0.0, 1.0), 1.0) * gl_Color;
}
