// A field of glass shards floating apart and settling back together.
//@main
    vec2 uv = centered();
    vec2 p = uv * 4.0;
    vec2 base = floor(p);
    float d1 = 9.0, d2 = 9.0;
    vec2 id = vec2(0.0);
    vec2 seedPos = vec2(0.0);
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            vec2 c = base + vec2(i, j);
            vec2 o = c + hash22(c);
            float d = length(p - o);
            if (d < d1) { d2 = d1; d1 = d; id = hash22(c + 13.0); seedPos = o; } else if (d < d2) { d2 = d; }
        }
    }
    float open = 0.5 + 0.5 * sin(cyc(12.0) + id.x * 2.0);
    float gap = 0.02 + 0.1 * open * (1.0 + 0.5 * aBass());
    float edge = d2 - d1;
    float shard = smoothstep(gap, gap + 0.03, edge);
    float tilt = dot(p - seedPos, vec2(cos(id.y * TAU + cyc(7.0)), sin(id.y * TAU + cyc(7.0))));
    vec3 glass = mix(vec3(0.18, 0.25, 0.4), vec3(0.55, 0.6, 0.75), 0.5 + 0.5 * tilt);
    glass = mix(glass, vec3(0.45, 0.3, 0.55), id.x * 0.4);
    vec3 col = vec3(0.02, 0.02, 0.04) + glass * shard * 0.55;
    col += vec3(0.8, 0.85, 1.0) * exp(-abs(edge - gap - 0.03) * 60.0) * 0.25 * shard;
