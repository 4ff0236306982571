// Right-angled circuit paths flickering with soft charges under storm clouds.
//@main
    vec2 uv = centered();
    float scale = 6.0;
    vec2 p = uv * scale;
    float clouds = fbm(uv * 1.5 + drift(3.0, 2.0), 4);
    vec3 col = vec3(0.015, 0.015, 0.035) + vec3(0.08, 0.07, 0.16) * clouds;
    float px = 1.5 * scale / iResolution.y;
    for (int layer = 0; layer < 2; ++layer) {
        float fl = float(layer);
        vec2 q = p * (1.0 + fl) + fl * 3.3;
        vec2 cell = floor(q);
        vec2 f = fract(q);
        float h = hash12(cell + fl * 17.0);
        float hv = hash12(cell + 40.0 + fl);
        float lineH = abs(f.y - 0.5) + step(0.5, h) * 9.0;
        float lineV = abs(f.x - 0.5) + step(0.5, hv) * 9.0;
        float trace = 1.0 - smoothstep(0.03 * (1.0 + fl), 0.03 * (1.0 + fl) + px * (1.0 + fl), min(lineH, lineV));
        float node = 1.0 - smoothstep(0.08, 0.08 + px, length(f - 0.5));
        node *= step(0.5, max(1.0 - step(0.5, h), 1.0 - step(0.5, hv)));
        float charge = pow(0.5 + 0.5 * sin(cyc(30.0 + 10.0 * fl) + h * TAU * 3.0 + cell.x * 0.7), 12.0);
        vec3 c = mix(vec3(0.35, 0.45, 1.0), vec3(0.7, 0.5, 1.0), hv);
        col += c * (trace + node) * (0.12 + 0.8 * charge * (1.0 + aTreble())) * (1.0 - 0.5 * fl);
    }
