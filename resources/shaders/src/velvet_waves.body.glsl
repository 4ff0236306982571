// Soft velvet ribbons in plum and wine folding slowly over one another.
//@main
    vec2 uv = centered();
    float px = 1.5 / iResolution.y;
    vec3 col = vec3(0.03, 0.01, 0.03);
    float amp = 0.10 + 0.05 * aBass();
    for (int i = 0; i < 6; ++i) {
        float fi = float(i);
        float y = 0.55 - fi * 0.2;
        float wave = sin(uv.x * (1.2 + 0.15 * fi) + cyc(14.0 + 3.0 * fi) + fi * 1.7) * amp
                   + sin(uv.x * (2.7 - 0.2 * fi) - cyc(23.0 - 2.0 * fi) + fi) * amp * 0.45;
        float below = (y + wave) - uv.y;
        float mask = smoothstep(-px, px, below);
        float sheen = exp(-max(below, 0.0) * 7.0);
        vec3 base = mix(vec3(0.36, 0.05, 0.16), vec3(0.14, 0.05, 0.34), fi / 5.0);
        vec3 layer = base * (0.35 + 0.9 * sheen) + vec3(0.12, 0.06, 0.1) * pow(sheen, 6.0);
        col = mix(col, layer, mask);
    }
