// Facets of clear ice sliding past each other in a cold current.
//@main
    vec2 uv = centered();
    vec2 p = uv * 5.0 + drift(2.0, 8.0);
    p.x += 0.6 * sin(p.y * 0.4 + cyc(5.0));
    vec2 base = floor(p);
    float d1 = 9.0, d2 = 9.0;
    vec2 id = vec2(0.0);
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            vec2 c = base + vec2(i, j);
            vec2 h = hash22(c);
            vec2 o = c + 0.5 + 0.38 * sin(h * TAU + vec2(cyc(6.0), cyc(5.0)));
            float d = length(p - o);
            if (d < d1) { d2 = d1; d1 = d; id = h; } else if (d < d2) { d2 = d; }
        }
    }
    float edge = d2 - d1;
    float facet = 0.5 + 0.5 * cos(id.x * TAU + cyc(8.0));
    vec3 ice = mix(vec3(0.06, 0.16, 0.26), vec3(0.35, 0.62, 0.78), facet * (0.6 + 0.4 * id.y));
    vec3 col = ice * (0.55 + 0.45 * smoothstep(0.0, 0.6, d1));
    col += vec3(0.6, 0.85, 1.0) * exp(-edge * 25.0) * 0.5 * (1.0 + aTreble());
    col *= 0.85;
