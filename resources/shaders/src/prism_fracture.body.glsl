// A Julia set slowly changing shape, its fractured edge glowing in prism colours.
//@main
    vec2 uv = centered();
    vec2 z = uv * 1.9 * rot(cyc(2.0));
    float a = cyc(3.0);
    vec2 c = vec2(-0.79, 0.16) + vec2(0.03 * cos(a), 0.03 * sin(a));
    float smoothIt = 0.0;
    float trap = 9.0;
    for (int i = 0; i < 40; ++i) {
        z = vec2(z.x * z.x - z.y * z.y, 2.0 * z.x * z.y) + c;
        float m2 = dot(z, z);
        trap = min(trap, abs(z.x * z.y));
        if (m2 > 64.0) break;
        smoothIt += 1.0;
    }
    float m2 = dot(z, z);
    float it = smoothIt - log2(max(log2(max(m2, 1.0001)), 1e-4)) + 4.0;
    float inside = step(39.5, smoothIt);
    float t = clamp(it / 22.0, 0.0, 1.0);
    // A quiet lavender glow that rises towards the edge; the prism shows only
    // as a faint shift of hue along it, drifting slowly.
    float rise = pow(clamp(t * 1.3, 0.0, 1.0), 2.2);
    vec3 prism = 0.5 + 0.5 * cos(TAU * (t * 0.8 + vec3(0.0, 0.12, 0.24)) + cyc(4.0));
    vec3 glow = mix(vec3(0.42, 0.44, 0.7), prism, 0.3);
    vec3 col = vec3(0.015, 0.012, 0.035) + glow * rise * 0.55 * (1.0 + 0.4 * aMid());
    col = mix(col, vec3(0.02, 0.015, 0.04) + vec3(0.3, 0.25, 0.5) * exp(-trap * 25.0) * 0.15, inside);
