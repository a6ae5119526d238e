// Solarization.frag -- channels above their threshold inverted
#version 120
uniform sampler2D OrigPic;
uniform float ThresholdR;
uniform float ThresholdG;
uniform float ThresholdB;
void main()
{
    vec4 c = texture2D(OrigPic, gl_TexCoord[0].st);
    vec3 t = vec3(ThresholdR, ThresholdG, ThresholdB);
    gl_FragColor = vec4(mix(c.rgb, 1.0 - c.rgb, step(t, c.rgb)), c.a);
}
