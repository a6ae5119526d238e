// GaussH.frag -- horizontal Gauss blur, eight weights each side
#version 120
uniform sampler2D Texture0;
uniform float WIDTH;
uniform float HEIGHT;
uniform float WIDTH8;
uniform float HEIGHT8;
uniform float GaussFactor[8];
void main()
{
    vec2 uv = gl_TexCoord[0].st;
    vec4 sum = vec4(0.0);
    for (int k = 0; k < 8; ++k) {
        float o = (float(k) + 0.5) * WIDTH;
        sum += GaussFactor[k] * (texture2D(Texture0, uv + vec2(o, 0.0)) + texture2D(Texture0, uv - vec2(o, 0.0)));
    }
    gl_FragColor = sum;
}
