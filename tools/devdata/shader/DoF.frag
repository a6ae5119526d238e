// DoF.frag -- post filter: the blurred picture outside the focus range of depths.
uniform sampler2D OrigPic;
uniform sampler2D OrigDepth;
uniform sampler2D BlurPic;
uniform float FocusDepthMin;
uniform float FocusDepthMax;
uniform float BlurRateNear;
uniform float BlurRateFar;

void main()
{
    vec2 st = gl_TexCoord[0].st;
    float z = texture2D(OrigDepth, st).r;
    float rate = z < FocusDepthMin ? BlurRateNear : (z > FocusDepthMax ? BlurRateFar : 0.0);
    gl_FragColor = mix(texture2D(OrigPic, st), texture2D(BlurPic, st), clamp(rate, 0.0, 1.0));
}
