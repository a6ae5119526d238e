// jbstdshader.vert -- the standard shader's vertex stage. The graphics library puts the variant's
// switches in front (#define JBGLD_PROF_... and JBGLD_OPT_...): lighting by parallel lights,
// the texture coordinate sets of the base and decal textures, and vertex fog.

uniform int jbgluNumParallelLight;

varying vec4 jbvColor;
varying float jbvFog;

void main()
{
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    gl_Position = gl_ProjectionMatrix * eye;
    vec4 color = gl_Color;
#if JBGLD_OPT_LIGHTING
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    vec4 lit = gl_LightModel.ambient * gl_FrontMaterial.ambient + gl_FrontMaterial.emission;
    for (int i = 0; i < JBGLD_PROF_MAX_PARALLEL_LIGHT; ++i) {
        if (i < jbgluNumParallelLight) {
            vec3 l = normalize(gl_LightSource[i].position.xyz);
            lit += gl_LightSource[i].ambient * gl_FrontMaterial.ambient;
            lit += gl_LightSource[i].diffuse * gl_FrontMaterial.diffuse * max(dot(n, l), 0.0);
        }
    }
    color = vec4(lit.rgb, gl_FrontMaterial.diffuse.a) * gl_Color;
#endif
#if JBGLD_OPT_TEX_BASE >= 0
    gl_TexCoord[0] = gl_MultiTexCoord0;
#endif
#if JBGLD_OPT_TEX_DECAL >= 0
    gl_TexCoord[1] = gl_MultiTexCoord1;
#endif
    jbvColor = color;
    jbvFog = clamp((gl_Fog.end - length(eye.xyz)) * gl_Fog.scale, 0.0, 1.0);
}
