// Beams of dispersed light sweeping through a prism in slow rainbow fans.
//@main
    vec2 uv = centered();
    vec3 col = vec3(0.015, 0.012, 0.03);
    for (int i = 0; i < 3; ++i) {
        float fi = float(i);
        vec2 origin = vec2((fi - 1.0) * 0.35 * iResolution.x / iResolution.y, -0.65);
        vec2 d = uv - origin;
        float ang = atan(d.x, d.y) - 0.35 * sin(cyc(4.0 + fi) + fi * 2.0);
        float spread = 0.45;
        float t = ang / spread + 0.5;
        float beam = smoothstep(0.0, 0.12, t) * smoothstep(1.0, 0.88, t);
        vec3 spectrum = clamp(abs(fract(t * 0.9 + vec3(0.0, 0.67, 0.33)) * 6.0 - 3.0) - 1.0, 0.0, 1.0);
        float fade = exp(-length(d) * 1.1);
        float shimmer = 0.8 + 0.2 * sin(length(d) * 20.0 - cyc(40.0 + 10.0 * fi));
        col += spectrum * beam * fade * shimmer * 0.35 * (1.0 + 0.5 * aTreble());
    }
