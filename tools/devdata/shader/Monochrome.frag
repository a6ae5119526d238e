// Monochrome.frag -- grey by luminance, mixed in by Rate
#version 120
uniform sampler2D OrigPic;
uniform float Rate;
void main()
{
    vec4 c = texture2D(OrigPic, gl_TexCoord[0].st);
    float y = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(mix(c.rgb, vec3(y), Rate), c.a);
}
