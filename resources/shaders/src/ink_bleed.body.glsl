// Indigo ink bleeding slowly into damp paper.
//@main
    vec2 uv = centered();
    vec2 p = uv * 1.5;
    float spread = 0.5 + 0.5 * sin(cyc(6.0));
    vec2 w = vec2(fbm(p * 2.0 + drift(2.0, 1.0), 4), fbm(p * 2.0 + 5.0 - drift(3.0, 1.0), 4));
    float n = fbm(p + 1.2 * w + drift(1.0, 2.0), 4);
    float ink = smoothstep(0.48 - 0.06 * spread, 0.62, n);
    float edge = exp(-abs(n - 0.5 + 0.03 * spread) * 40.0);
    float fibre = vnoise(uv * vec2(160.0, 40.0)) * 0.04;
    vec3 paper = vec3(0.56, 0.52, 0.45) - fibre;
    vec3 inkCol = mix(vec3(0.13, 0.14, 0.32), vec3(0.05, 0.05, 0.16), smoothstep(0.55, 0.8, n));
    vec3 col = mix(paper, inkCol, ink);
    col = mix(col, vec3(0.2, 0.22, 0.45), edge * 0.35 * (1.0 + aMid()));
