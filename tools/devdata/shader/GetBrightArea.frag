// GetBrightArea.frag -- glare: what lies above the threshold, scaled.
uniform sampler2D OrigPic;
uniform float SpecThreshold;
uniform float adjustS;
uniform float adjustT;

void main()
{
    vec4 c = texture2D(OrigPic, gl_TexCoord[0].st * vec2(adjustS, adjustT));
    gl_FragColor = vec4(max(c.rgb - SpecThreshold, 0.0) / max(1.0 - SpecThreshold, 0.001), 1.0);
}
