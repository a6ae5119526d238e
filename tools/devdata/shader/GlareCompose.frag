// GlareCompose.frag -- the blurred glare added over the picture
#version 120
uniform sampler2D Glare;
uniform sampler2D OrigPic;
uniform float Width;
uniform float Height;
void main()
{
    vec2 uv = gl_TexCoord[0].st;
    vec2 texel = vec2(Width, Height) * 0.5;
    vec4 g = 0.25 * (texture2D(Glare, uv + texel) + texture2D(Glare, uv - texel)
                     + texture2D(Glare, uv + vec2(texel.x, -texel.y)) + texture2D(Glare, uv + vec2(-texel.x, texel.y)));
    // Drawn additively over the picture: what is already bright takes less glare.
    gl_FragColor = vec4(g.rgb * (vec3(1.0) - 0.5 * texture2D(OrigPic, uv).rgb), 1.0);
}
