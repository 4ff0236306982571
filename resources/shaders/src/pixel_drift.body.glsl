// Big soft pixels drifting through a slowly shifting palette.
//@main
    vec2 uv = centered();
    float scale = 14.0;
    vec2 p = uv * scale;
    vec2 cell = floor(p);
    vec2 f = fract(p) - 0.5;
    vec2 c = (cell + 0.5) / scale;
    float n = fbm(c * 1.2 + drift(3.0, 2.0), 4);
    float q = floor(n * 6.0) / 6.0;
    float h = hash12(cell);
    float wob = 0.5 + 0.5 * sin(cyc(15.0) + h * TAU);
    vec3 colA = ramp(q + 0.1 * wob, vec3(0.35, 0.3, 0.45), vec3(0.25, 0.2, 0.3), vec3(1.0, 1.0, 1.0), vec3(0.6, 0.75, 0.9));
    float px = scale * 1.5 / iResolution.y;
    float tile = 1.0 - smoothstep(0.44 - px, 0.44, max(abs(f.x), abs(f.y)));
    vec3 col = vec3(0.02, 0.02, 0.03) + colA * tile * (0.55 + 0.25 * wob) * (1.0 + 0.5 * aBass() * step(0.7, h));
