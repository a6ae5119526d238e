// Sepia.frag -- sepia tone, mixed in by Rate
#version 120
uniform sampler2D OrigPic;
uniform float Rate;
void main()
{
    vec4 c = texture2D(OrigPic, gl_TexCoord[0].st);
    float y = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    vec3 sepia = vec3(y * 1.07, y * 0.74, y * 0.43);
    gl_FragColor = vec4(mix(c.rgb, clamp(sepia, 0.0, 1.0), Rate), c.a);
}
