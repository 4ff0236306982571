// Cooling crust drifting over a molten core that glows through its cracks.
vec2 crackDist(vec2 p) {
    vec2 base = floor(p);
    // One slow rotation shared by all cell centres keeps the loop cheap.
    vec2 sway = 0.5 * vec2(cos(cyc(3.0)), sin(cyc(3.0)));
    float d1 = 9.0, d2 = 9.0;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            vec2 c = base + vec2(i, j);
            vec2 h = hash22(c) - 0.5;
            float d = length(p - c - 0.5 - 0.6 * h - 0.3 * (sway * h.x + sway.yx * h.y * vec2(-1.0, 1.0)));
            if (d < d1) { d2 = d1; d1 = d; } else if (d < d2) { d2 = d; }
        }
    }
    return vec2(d1, d2 - d1);
}
//@main
    vec2 uv = centered();
    vec2 p = uv * 4.0 + drift(1.0, 4.0);
    p += 0.15 * vec2(sin(p.y * 1.7), sin(p.x * 1.9));
    vec2 v = crackDist(p);
    float heat = fbm(uv * 2.0 + drift(3.0, 1.5), 2);
    float crack = exp(-v.y * (12.0 - 5.0 * heat));
    float glow = 0.5 + 0.5 * sin(cyc(20.0) + heat * 6.0);
    vec3 crust = vec3(0.06, 0.035, 0.03) * (0.6 + 0.8 * v.x);
    vec3 lava = mix(vec3(0.7, 0.12, 0.02), vec3(1.0, 0.55, 0.12), heat);
    vec3 col = crust + lava * crack * (0.55 + 0.35 * glow) * (1.0 + 0.5 * aBass());
