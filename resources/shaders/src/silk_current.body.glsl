// Emerald silk rippling in a slow current, catching a golden sheen on its folds.
//@main
    vec2 uv = centered();
    vec2 p = uv * 3.2;
    float fold = sin(p.x * 2.2 + 1.2 * sin(p.y * 1.4 + cyc(8.0)) + 0.6 * sin(p.y * 3.1 - cyc(11.0)) + cyc(5.0));
    float fold2 = sin(p.x * 4.3 - p.y * 1.2 + 0.8 * sin(p.y * 2.0 + cyc(9.0)) - cyc(12.0));
    float h = fold * 0.7 + fold2 * 0.3;
    float slope = cos(p.x * 2.2 + 1.2 * sin(p.y * 1.4 + cyc(8.0)) + cyc(5.0));
    float sheen = pow(0.5 + 0.5 * slope, 10.0);
    float shadow = 0.55 + 0.45 * h;
    vec3 base = shadow * mix(vec3(0.02, 0.12, 0.09), vec3(0.06, 0.35, 0.26), 0.5 + 0.5 * h);
    vec3 col = base + vec3(0.55, 0.45, 0.18) * sheen * 0.45 * (1.0 + 0.5 * aMid());
