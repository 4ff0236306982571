// Folded, rotated copies of space spiralling into a fractal vortex.
//@main
    vec2 uv = centered();
    vec2 p = uv * 1.6;
    float glow = 0.0;
    float scale = 1.0;
    for (int i = 0; i < 7; ++i) {
        float fi = float(i);
        p = abs(p) - vec2(0.55, 0.35);
        p = rot(0.6 + 0.12 * sin(cyc(4.0) + fi * 0.5) + cyc(3.0)) * p;
        p *= 1.3;
        scale *= 1.3;
        float d = abs(length(p) - 0.4) / scale;
        glow += exp(-d * 90.0) * (0.5 + 0.5 * sin(fi * 0.9 + cyc(10.0)));
    }
    float r = length(uv);
    vec3 tint = mix(vec3(0.2, 0.5, 1.0), vec3(0.85, 0.35, 0.9), 0.5 + 0.5 * sin(r * 4.0 - cyc(8.0)));
    vec3 col = vec3(0.015, 0.01, 0.035) + tint * glow * 0.22 * (1.0 + 0.5 * aBass());
    col = tone(col * 1.3);
