// A field of glass shards floating apart and settling back together.
//@main
    vec2 uv = centered();
    // Shards radiate from a point of impact: wedges cut across by staggered
    // rings, larger further out as in broken glass.
    vec2 q = uv - vec2(-0.1, 0.05);
    float r = length(q);
    float open = 0.5 + 0.5 * sin(cyc(10.0));
    // The whole field spreads outwards and back: shards move apart.
    float spread = 1.0 + 0.12 * open * (1.0 + 0.5 * aBass());
    float rs = r / spread;
    const float N = 17.0;
    float a = (atan(q.y, q.x) / TAU + 0.5) * N + 0.1 * sin(cyc(1.0));
    float wedge = mod(floor(a), N);
    float lr = log(rs + 0.02) * 2.4 + hash11(wedge + 3.0);
    float ring = floor(lr);
    vec2 id = hash22(vec2(wedge, ring) + 5.0);
    // Distances to the shard's borders, in screen units.
    float da = min(fract(a), 1.0 - fract(a)) * TAU * r / N;
    float dr = min(fract(lr), 1.0 - fract(lr)) * (rs + 0.02) / 2.4;
    float d = min(da, dr);
    float gap = 0.002 + 0.012 * open * smoothstep(0.0, 0.6, r);
    float px = 1.5 / iResolution.y;
    float shard = smoothstep(gap, gap + px, d);
    // Each shard tilts on its own: a sheen slides across it.
    vec2 dir = vec2(cos(id.y * TAU + cyc(5.0)), sin(id.y * TAU + cyc(5.0)));
    float sheen = 0.5 + 0.5 * sin(dot(q, dir) * 9.0 + id.x * TAU);
    vec3 glass = mix(vec3(0.16, 0.22, 0.36), vec3(0.55, 0.62, 0.78), sheen * (0.4 + 0.6 * id.x));
    glass = mix(glass, vec3(0.42, 0.3, 0.55), id.y * 0.35);
    vec3 col = vec3(0.015, 0.015, 0.03) + glass * shard * 0.5 * smoothstep(1.4, 0.2, r);
    // Sharp bright cracks along the edges of each shard.
    col += vec3(0.85, 0.9, 1.0) * exp(-(d - gap) / px * 0.8) * 0.35 * shard;
