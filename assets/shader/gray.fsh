// Grey drawing: the texel's luminance, keeping its alpha, tinted by the
// vertex colour.
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_Texture0;

void main()
{
    vec4 texel = texture2D(u_Texture0, v_texCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = v_fragmentColor * vec4(grey, grey, grey, texel.a);
}
