// Analogue signal traces wavering across a dim scope screen.
//@main
    vec2 uv = centered();
    float aspect = iResolution.x / iResolution.y;
    vec3 col = vec3(0.01, 0.025, 0.02);
    vec2 g = abs(fract(uv * 5.0 + 0.5) - 0.5) / 5.0;
    float px = 1.2 / iResolution.y;
    col += vec3(0.03, 0.08, 0.05) * (1.0 - smoothstep(0.0, px * 1.5, min(g.x, g.y)));
    for (int i = 0; i < 3; ++i) {
        float fi = float(i);
        float x = uv.x;
        float y = (fi - 1.0) * 0.28;
        float amp = 0.06 + 0.04 * fi + 0.05 * aBass();
        float s = sin(x * (6.0 + 3.0 * fi) - cyc(30.0 + 10.0 * fi)) * amp;
        s += sin(x * (17.0 + 5.0 * fi) + cyc(47.0)) * amp * 0.3;
        s += (vnoise(vec2(x * 40.0, fi * 9.0) + drift(60.0, 1.0)) - 0.5) * 0.05 * (1.0 + 2.0 * aTreble());
        float d = abs(uv.y - y - s);
        col += vec3(0.3, 1.0, 0.55) * (0.0025 / (d + 0.0025) * 0.5 + exp(-d * 60.0) * 0.15);
    }
    col *= 0.9 + 0.1 * sin(gl_FragCoord.y * 2.0);
    col *= 1.0 - 0.25 * pow(abs(uv.x) / (0.5 * aspect), 4.0);
