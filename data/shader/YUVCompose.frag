// YUVCompose.frag -- one picture from the movie's three planes (studio-range BT.601 Y, Cr, Cb)
uniform sampler2D YTexture;
uniform sampler2D CrTexture;
uniform sampler2D CbTexture;
varying vec2 planeCoord;

void main()
{
    float y = 1.164 * (texture2D(YTexture, planeCoord).r - 0.0625);
    float cr = texture2D(CrTexture, planeCoord).r - 0.5;
    float cb = texture2D(CbTexture, planeCoord).r - 0.5;
    vec3 rgb = vec3(y + 1.596 * cr, y - 0.813 * cr - 0.391 * cb, y + 2.018 * cb);
    gl_FragColor = vec4(clamp(rgb, 0.0, 1.0), 1.0) * gl_Color;
}
