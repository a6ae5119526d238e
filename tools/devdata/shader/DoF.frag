// DoF.frag -- sharp picture inside the focus range, blurred outside
#version 120
uniform sampler2D OrigPic;
uniform sampler2D OrigDepth;
uniform sampler2D BlurPic;
uniform float FocusDepthMin;
uniform float FocusDepthMax;
uniform float BlurRateNear;
uniform float BlurRateFar;
void main()
{
    vec2 uv = gl_TexCoord[0].st;
    float z = texture2D(OrigDepth, uv).r;
    float near = clamp((FocusDepthMin - z) * BlurRateNear, 0.0, 1.0);
    float far = clamp((z - FocusDepthMax) * BlurRateFar, 0.0, 1.0);
    gl_FragColor = mix(texture2D(OrigPic, uv), texture2D(BlurPic, uv), max(near, far));
}
