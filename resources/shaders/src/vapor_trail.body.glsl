// Soft vapour trails fanning out across a dusky sky.
//@main
    vec2 uv = centered();
    vec3 col = mix(vec3(0.25, 0.12, 0.2), vec3(0.05, 0.06, 0.16), smoothstep(-0.5, 0.5, uv.y));
    for (int i = 0; i < 4; ++i) {
        float fi = float(i);
        vec2 q = rot(-0.35 + 0.25 * fi) * uv;
        float y = q.y - (fi - 1.5) * 0.2 - 0.06 * sin(q.x * 2.0 + cyc(4.0 + fi) + fi);
        float spread = 0.015 + 0.05 * smoothstep(0.8, -0.8, q.x + sin(cyc(3.0) + fi) * 0.3);
        float puff = 0.7 + 0.6 * vnoise(vec2(q.x * 8.0, fi * 7.0) + drift(10.0 + fi, 1.0));
        float trail = exp(-y * y / (spread * spread)) * puff * (0.35 / (1.0 + spread * 20.0));
        col += vec3(0.9, 0.75, 0.8) * trail * (1.0 + 0.4 * aVol());
    }
