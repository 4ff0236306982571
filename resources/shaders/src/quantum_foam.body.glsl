// Space at its finest grain: soft cells of light bubbling and shimmering.
vec2 cellPoint(vec2 c) {
    vec2 h = hash22(c);
    return c + 0.5 + 0.35 * vec2(sin(cyc(9.0) + h.x * TAU), cos(cyc(11.0) + h.y * TAU));
}
//@main
    vec2 uv = centered();
    vec2 p = uv * 9.0 + drift(1.0, 10.0);
    vec2 base = floor(p);
    float d1 = 9.0, d2 = 9.0;
    float id = 0.0;
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            vec2 c = base + vec2(i, j);
            float d = length(p - cellPoint(c));
            if (d < d1) {
                d2 = d1;
                d1 = d;
                id = hash12(c + 5.0);
            } else if (d < d2) {
                d2 = d;
            }
        }
    }
    float edge = d2 - d1;
    float glow = exp(-edge * 14.0);
    float breathe = 0.5 + 0.5 * sin(cyc(17.0) + id * TAU);
    vec3 tint = mix(vec3(0.35, 0.25, 0.9), vec3(0.2, 0.75, 0.85), id);
    vec3 col = vec3(0.01, 0.008, 0.03) + tint * glow * (0.35 + 0.3 * breathe) * (1.0 + 0.8 * aMid());
    col += tint * 0.1 * breathe * smoothstep(0.6, 0.0, d1);
