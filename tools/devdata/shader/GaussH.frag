// GaussH.frag -- horizontal Gauss pass: eight weights over texel steps of WIDTH on both sides.
uniform sampler2D Texture0;
uniform float WIDTH;
uniform float HEIGHT;
uniform float WIDTH8;
uniform float HEIGHT8;
uniform float GaussFactor[8];

void main()
{
    vec2 st = gl_TexCoord[0].st;
    vec4 sum = texture2D(Texture0, st) * GaussFactor[0];
    for (int i = 1; i < 8; ++i) {
        vec2 d = vec2(WIDTH * float(i), 0.0);
        sum += (texture2D(Texture0, st + d) + texture2D(Texture0, st - d)) * GaussFactor[i];
    }
    gl_FragColor = sum;
}
