// Glittering dust streaming along a slow, curving trail through the dark.
//@main
    vec2 uv = centered();
    float path = 0.2 * sin(uv.x * 1.5 + cyc(4.0)) + 0.07 * sin(uv.x * 3.7 - cyc(7.0));
    float off = uv.y - path;
    float trail = exp(-off * off * 30.0);
    vec3 col = vec3(0.012, 0.01, 0.03);
    col += mix(vec3(0.25, 0.1, 0.3), vec3(0.35, 0.22, 0.15), 0.5 + 0.5 * sin(uv.x * 1.3 + cyc(3.0))) * trail * 0.45;
    col += vec3(0.6, 0.45, 0.5) * exp(-off * off * 400.0) * 0.12;
    for (int i = 0; i < 3; ++i) {
        float fi = float(i);
        float scale = 24.0 + 12.0 * fi;
        vec2 p = vec2(uv.x * scale - loopTime() * (1.0 + 0.5 * fi) * scale / 24.0, off * scale * 1.5 + fi * 0.37);
        // Over one loop every layer moves a whole number of 300-cell periods.
        p.x = mod(p.x, 300.0);
        vec2 cell = floor(p);
        vec2 h = hash22(cell + fi * 31.0);
        vec2 f = fract(p) - 0.25 - 0.5 * h;
        float rc = scale * 1.4 / iResolution.y;
        float sparkle = 0.6 + 0.4 * sin(cyc(90.0 + 10.0 * fi) + h.y * TAU);
        float on = smoothstep(0.82, 1.0, h.x);
        float speck = exp(-dot(f, f) / (rc * rc));
        float tail = step(0.0, f.x) * exp(-f.x / (rc * 8.0)) * exp(-f.y * f.y / (rc * rc * 0.5));
        col += mix(vec3(1.0, 0.85, 0.6), vec3(0.75, 0.8, 1.0), fi * 0.5) * on * (speck + 0.35 * tail) * sparkle * trail * 1.4;
    }
    col += vec3(0.9, 0.9, 1.0) * starField(uv + 0.5, 45.0) * 0.4;
    col *= 1.0 + 0.4 * aTreble();
