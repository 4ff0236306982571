// Columns of ones and zeros falling softly like green rain.
float glyph(vec2 f, float one) {
    f = f * 2.0 - 1.0;
    float zero = abs(length(f * vec2(1.6, 1.0)) - 0.62) - 0.12;
    float bar = max(abs(f.x) - 0.12, abs(f.y) - 0.7);
    return one > 0.5 ? bar : zero;
}
//@main
    vec2 uv = centered();
    float cols = 36.0;
    vec2 grid = vec2(cols, cols * 0.6);
    vec2 p = uv * grid;
    float colId = floor(p.x);
    float hc = hash11(colId);
    float speed = 1.0 + floor(hc * 4.0) * 0.5;
    float y = p.y + loopTime() * speed;
    float cellY = mod(floor(y), 60.0);
    vec2 f = vec2(fract(p.x), fract(y));
    float px = 2.0 * grid.y / iResolution.y;
    float dropHead = mod(loopTime() * speed * 2.0 + hc * 200.0, 60.0);
    float trailPos = mod(dropHead - (p.y + 0.5 * grid.y) + 480.0, 60.0);
    float trail = exp(-trailPos * 0.12);
    float one = step(0.5, hash12(vec2(colId, cellY)));
    float d = glyph(f, one);
    float ink = 1.0 - smoothstep(-px * 0.5, px, d * 0.5);
    vec3 col = vec3(0.0, 0.02, 0.01);
    col += vec3(0.2, 0.85, 0.4) * ink * (0.06 + 0.6 * trail) * (1.0 + 0.5 * aMid());
    col += vec3(0.6, 1.0, 0.7) * ink * exp(-trailPos * 1.5) * 0.4;
