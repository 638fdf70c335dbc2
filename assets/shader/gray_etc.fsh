// Grey drawing of ETC textures: ETC keeps no alpha, so it comes from the
// second texture (the alpha image packed beside the colour one).
#ifdef GL_ES
precision mediump float;
#endif

varying vec4 v_fragmentColor;
varying vec2 v_texCoord;

uniform sampler2D u_Texture0;
uniform sampler2D u_Texture1;

void main()
{
    vec4 texel = texture2D(u_Texture0, v_texCoord);
    float alpha = texture2D(u_Texture1, v_texCoord).r;
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = v_fragmentColor * vec4(grey, grey, grey, alpha);
}
