// GetBrightArea.frag -- what lies above the threshold
#version 120
uniform sampler2D OrigPic;
uniform float SpecThreshold;
uniform float adjustS;
uniform float adjustT;
void main()
{
    vec4 c = texture2D(OrigPic, gl_TexCoord[0].st * vec2(adjustS, adjustT));
    gl_FragColor = vec4(max(c.rgb - vec3(SpecThreshold), 0.0), 1.0);
}
