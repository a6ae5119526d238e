// Sepia.frag -- post filter: towards a sepia tone by Rate.
uniform sampler2D OrigPic;
uniform float Rate;

void main()
{
    vec4 c = texture2D(OrigPic, gl_TexCoord[0].st);
    float y = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(mix(c.rgb, y * vec3(1.07, 0.74, 0.43), Rate), c.a);
}
