// A grid of square cells waking as a slow scan line sweeps across them.
//@main
    vec2 uv = centered();
    float aspect = iResolution.x / iResolution.y;
    float scale = 12.0;
    vec2 p = uv * scale;
    vec2 cell = floor(p);
    vec2 f = fract(p) - 0.5;
    float px = scale * 1.5 / iResolution.y;
    float box = 1.0 - smoothstep(0.4 - px, 0.4, max(abs(f.x), abs(f.y)));
    float frame = box * smoothstep(0.34 - px, 0.34, max(abs(f.x), abs(f.y)));
    float span = aspect * scale + 8.0;
    float scan = mod(loopTime() * span / 20.0, span) - 0.5 * span + 4.0;
    float behind = scan - cell.x;
    float h = hash12(cell);
    float lit = behind >= 0.0 ? exp(-behind * (0.2 + 0.3 * h)) : 0.0;
    float idle = 0.08 + 0.08 * h * (0.5 + 0.5 * sin(cyc(20.0) + h * TAU));
    vec3 cool = vec3(0.15, 0.55, 0.8);
    vec3 col = vec3(0.01, 0.015, 0.025);
    col += cool * frame * (0.25 + 0.6 * lit);
    col += cool * box * (idle + 0.45 * lit * step(0.5, h)) * (1.0 + aBass());
    col += vec3(0.5, 0.8, 1.0) * exp(-abs(p.x - scan) * 3.0) * 0.12;
