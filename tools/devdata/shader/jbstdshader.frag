// jbstdshader.frag -- the standard shader's fragment stage: vertex colour modulated by the base
// texture, the decal texture blended over it by its alpha, then fog when the profile asks for it.

uniform sampler2D jbgltexBase;
uniform sampler2D jbgltexDecal;
uniform float jbgluTexDecalAlpha;

varying vec4 jbvColor;
varying float jbvFog;

void main()
{
    vec4 color = jbvColor;
#if JBGLD_OPT_TEX_BASE >= 0
    color *= texture2D(jbgltexBase, gl_TexCoord[0].st);
#endif
#if JBGLD_OPT_TEX_DECAL >= 0
    vec4 decal = texture2D(jbgltexDecal, gl_TexCoord[1].st);
    color.rgb = mix(color.rgb, decal.rgb, decal.a * jbgluTexDecalAlpha);
#endif
#if JBGLD_PROF_FOG_MODEL > 0
    color.rgb = mix(gl_Fog.color.rgb, color.rgb, jbvFog);
#endif
    gl_FragColor = color;
}
