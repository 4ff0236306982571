// Blocks of broken signal cascading down in slow tiers with a colour split.
float blocks(vec2 uv, float offset) {
    float scale = 7.0;
    vec2 p = uv * vec2(scale, scale * 2.0);
    float colId = floor(p.x);
    float speed = 0.4 + floor(hash11(colId + 3.0) * 4.0) * 0.2;
    p.y += loopTime() * speed + offset;
    // Over one loop each column falls a whole number of 240-cell periods.
    p.y = mod(p.y, 240.0);
    vec2 cell = floor(p);
    vec2 f = fract(p);
    float h = hash12(cell);
    float w = 0.3 + 0.6 * hash12(cell + 9.0);
    return (0.5 + 0.5 * step(0.5, fract(f.y * 4.0))) * step(0.72, h) * step(0.06, f.y) * step(f.y, 0.94) * step(0.04, f.x) * step(f.x, w);
}
//@main
    vec2 uv = centered();
    float split = 0.004 + 0.004 * sin(cyc(24.0)) + 0.01 * aTreble();
    float r = blocks(uv + vec2(split, 0.0), 0.0);
    float g = blocks(uv, 0.0);
    float b = blocks(uv - vec2(split, 0.0), 0.0);
    vec3 col = vec3(0.02, 0.015, 0.03) + vec3(r * 0.75, g * 0.45, b * 0.85) * 0.55;
    col += vec3(0.2, 0.1, 0.3) * g * 0.2;
    col *= 0.9 + 0.1 * sin(gl_FragCoord.y * 1.5);
