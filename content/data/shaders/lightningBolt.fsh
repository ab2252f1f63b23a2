precision mediump float;

uniform sampler2D u_texture;
uniform float u_opacity;

varying vec2 v_texCoord;
varying vec4 v_color;

void main() {
    // The root keeps a fading bolt bright enough to read as deadly.
    gl_FragColor = texture2D(u_texture, v_texCoord) * v_color * sqrt(u_opacity);
}
