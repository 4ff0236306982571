// Dark molten currents carrying slow orange embers.
//@main
    vec2 uv = centered();
    vec2 p = uv * 1.6 + drift(2.0, 6.0);
    vec2 w = vec2(fbm(p + drift(5.0, 0.8), 4), fbm(p + vec2(5.2, 1.3) - drift(4.0, 0.8), 4));
    float n = fbm(p + 2.2 * w, 4);
    float vein = 1.0 - abs(n - 0.55) * 6.0;
    float heat = clamp(vein, 0.0, 1.0) * smoothstep(0.35, 0.75, w.x) * 0.8;
    vec3 col = vec3(0.03, 0.008, 0.004) + vec3(0.6, 0.16, 0.03) * heat + vec3(1.0, 0.55, 0.15) * pow(heat, 3.0) * 0.7;
    vec2 sp = uv * 14.0 + vec2(0.0, -loopTime() * 0.6);
    sp.y = mod(sp.y, 720.0);
    vec2 cell = floor(sp);
    vec2 h = hash22(cell);
    vec2 f = fract(sp) - 0.5 - 0.3 * (h - 0.5) - 0.15 * vec2(sin(cyc(40.0) + h.y * TAU), 0.0);
    float rc = 14.0 * 1.6 / iResolution.y;
    float ember = smoothstep(0.85, 1.0, h.x) * exp(-dot(f, f) / (rc * rc)) * (0.5 + 0.5 * sin(cyc(70.0) + h.y * 20.0));
    col += vec3(1.0, 0.6, 0.2) * ember * (1.0 + aTreble());
    col *= 1.0 + 0.3 * aBass();
