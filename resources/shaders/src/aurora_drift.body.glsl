// Green and teal aurora curtains swaying above a dark mountain horizon.
//@main
    vec2 uv = centered();
    float px = 1.5 / iResolution.y;
    vec3 col = mix(vec3(0.0, 0.012, 0.03), vec3(0.01, 0.035, 0.06), clamp(0.5 - uv.y, 0.0, 1.0));
    col += vec3(0.8, 0.9, 1.0) * starField(uv, 55.0) * 0.7;
    for (int i = 0; i < 3; ++i) {
        float fi = float(i);
        float x = uv.x * (0.8 + 0.25 * fi) + fi * 3.7;
        float base = -0.1 + 0.13 * fi + 0.1 * sin(x * 1.4 + cyc(9.0 + 2.0 * fi))
                   + 0.12 * (vnoise(vec2(x * 1.2, fi * 4.0) + drift(5.0, 1.2)) - 0.5);
        float h = uv.y - base;
        float rays = vnoise(vec2(x * 11.0, fi * 5.0) + drift(12.0 + fi, 1.5));
        float curtain = h > 0.0 ? exp(-h * (3.0 + 3.0 * (1.0 - rays))) : exp(h * 40.0);
        vec3 c = mix(vec3(0.1, 0.85, 0.45), vec3(0.25, 0.35, 0.95), clamp(h * 2.2 + fi * 0.15, 0.0, 1.0));
        col += c * curtain * (0.25 + 0.5 * rays) * 0.55 * (1.0 + 0.6 * aMid());
    }
    float ridge = -0.36 + 0.07 * fbm(vec2(uv.x * 2.5, 1.0), 2) + 0.03 * sin(uv.x * 1.3);
    col = mix(col, vec3(0.004, 0.008, 0.012), smoothstep(px, -px, uv.y - ridge));
