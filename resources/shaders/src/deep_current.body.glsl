// Blue light rippling through deep water as slow currents pass.
//@main
    vec2 uv = centered();
    vec2 p = uv * 3.0 + drift(3.0, 5.0);
    float c = 0.0;
    vec2 q = p;
    for (int i = 0; i < 4; ++i) {
        float fi = float(i);
        q += 0.45 * vec2(sin(q.y * 1.3 + cyc(12.0 + 3.0 * fi) + fi), cos(q.x * 1.1 - cyc(10.0 + 2.0 * fi) - fi));
        c += 1.0 / (1.0 + 9.0 * abs(sin(q.x + q.y)));
    }
    c /= 4.0;
    float depth = clamp(0.55 + uv.y * 0.6, 0.0, 1.0);
    vec3 col = mix(vec3(0.0, 0.02, 0.06), vec3(0.02, 0.12, 0.22), depth);
    col += vec3(0.2, 0.55, 0.75) * pow(c, 1.5) * (0.6 + 0.8 * depth) * (1.0 + 0.6 * aMid());
    col += vec3(0.05, 0.15, 0.2) * fbm(p * 0.5, 3) * 0.4;
