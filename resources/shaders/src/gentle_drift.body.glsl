// Calm electric filaments with soft pulses of light travelling along them.
//@main
    vec2 uv = centered();
    vec3 col = vec3(0.006, 0.01, 0.025);
    for (int i = 0; i < 3; ++i) {
        float fi = float(i);
        vec2 q = rot(0.25 * fi - 0.25) * uv;
        float n = fbm(vec2(q.x * 1.8 + fi * 7.0, fi * 3.1) + drift(20.0 + 3.0 * fi, 0.9), 2) - 0.5;
        float d = abs(q.y - (fi - 1.0) * 0.26 - n * 0.5);
        float core = 0.0022 / (d + 0.003);
        float halo = 0.05 * exp(-d * 12.0);
        float travel = 0.5 + 0.5 * cos(q.x * 2.5 - cyc(50.0 + 10.0 * fi) + fi * 2.0);
        float pulse = 0.3 + 0.9 * pow(travel, 8.0) * (1.0 + 1.5 * aBass());
        col += vec3(0.25, 0.55, 1.0) * (core + halo) * pulse;
    }
    col = tone(col * 1.2);
