// Pale wisps of smoke rising and unfurling against the dark.
//@main
    vec2 uv = centered();
    float s = loopTime() * 0.025;
    float f1 = fract(s), f2 = fract(s + 0.5);
    vec2 p = uv * vec2(1.6, 1.0);
    vec2 bend = vec2(0.35 * sin(uv.y * 2.0 + cyc(5.0)), 0.0);
    float n1 = fbm(p + bend + vec2(0.0, -f1 * 3.0) + 0.8 * vec2(fbm(p * 1.5 + vec2(0.0, -f1 * 3.0), 3), 0.0), 4);
    float n2 = fbm(p + bend + vec2(4.0, -f2 * 3.0 + 7.0) + 0.8 * vec2(fbm(p * 1.5 + vec2(4.0, -f2 * 3.0), 3), 0.0), 4);
    float n = mix(n1, n2, abs(1.0 - 2.0 * f1));
    float wisps = smoothstep(0.38, 0.72, n);
    float rise = smoothstep(-0.6, 0.4, uv.y) * 0.5 + 0.5;
    vec3 col = vec3(0.03, 0.035, 0.045) + vec3(0.55, 0.58, 0.62) * wisps * rise * 0.8 * (1.0 + 0.4 * aMid());
