// Facets of clear ice sliding past each other in a cold current.
//@main
    vec2 uv = centered();
    // The current runs along a slight slant; each lane of shards slides at
    // its own pace against its neighbours.
    vec2 p = rot(0.35) * uv * vec2(2.2, 6.5) + drift(2.0, 10.0) * vec2(1.0, 0.15);
    float lane = floor(p.y);
    float lh = hash11(lane + 7.0);
    p.x += 1.5 * sin(cyc(3.0 + floor(lh * 4.0)) + lh * TAU);
    // Slanted cuts across the lane make long shards of varying length.
    float f = fract(p.y);
    float slant = 0.6 * (hash11(lane + 31.0) - 0.5);
    float sx = p.x + slant * f;
    float piece = floor(sx);
    float ph = hash12(vec2(piece, lane));
    // Each shard is two facets either side of a ridge along its length.
    float ridgeY = 0.35 + 0.3 * ph;
    float facetSide = step(ridgeY, f);
    float shade = 0.5 + 0.5 * cos(ph * TAU + facetSide * 2.2 + cyc(4.0));
    vec3 ice = mix(vec3(0.05, 0.13, 0.22), vec3(0.38, 0.64, 0.8), shade * (0.55 + 0.45 * ph));
    // Bright edges: the lane borders, the cuts and a finer ridge line.
    float pxy = 6.5 * 1.5 / iResolution.y, pxx = 2.2 * 1.5 / iResolution.y;
    float edgeY = min(f, 1.0 - f) / pxy;
    float edgeX = min(fract(sx), 1.0 - fract(sx)) / (pxx * 1.3);
    float edge = exp(-min(edgeY, edgeX) * 0.7);
    float ridge = exp(-abs(f - ridgeY) / pxy) * 0.4;
    vec3 col = ice * 0.6;
    col += vec3(0.6, 0.85, 1.0) * (edge * 0.45 + ridge * 0.25) * (1.0 + aTreble());
