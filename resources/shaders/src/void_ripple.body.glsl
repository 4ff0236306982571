// Faint rings of light spreading through an empty void and crossing each other.
//@main
    vec2 uv = centered();
    vec3 col = vec3(0.006, 0.006, 0.016);
    float total = 0.0;
    for (int i = 0; i < 3; ++i) {
        float fi = float(i);
        vec2 c = 0.45 * vec2(sin(cyc(2.0 + fi) + fi * 2.1) * iResolution.x / iResolution.y, cos(cyc(3.0 - fi * 0.0) + fi * 1.3) * 0.6);
        float r = length(uv - c);
        float wave = 0.5 + 0.5 * sin(r * 26.0 - cyc(60.0 + 12.0 * fi));
        total += pow(wave, 8.0) * exp(-r * 1.5) * smoothstep(0.0, 0.15, r);
    }
    col += vec3(0.35, 0.5, 0.95) * total * 0.45 * (1.0 + 0.8 * aBass()) + vec3(0.5, 0.6, 1.0) * pow(total, 3.0) * 0.15;
