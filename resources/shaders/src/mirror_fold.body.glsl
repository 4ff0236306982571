// Slow marbled colour folded through a turning six-way mirror.
//@main
    vec2 uv = centered();
    float r = length(uv);
    float a = atan(uv.y, uv.x) + cyc(2.0);
    float seg = TAU / 6.0;
    a = mod(a, seg);
    a = abs(a - 0.5 * seg);
    vec2 p = r * vec2(cos(a), sin(a));
    vec2 q = p * 2.5 + drift(3.0, 1.5);
    float n = fbm(q + 0.8 * vec2(fbm(q * 1.3 + drift(2.0, 0.5), 3), 0.0), 4);
    vec3 col = ramp(n * 1.3 + r * 0.3, vec3(0.45, 0.4, 0.45), vec3(0.35, 0.3, 0.35), vec3(1.0), vec3(0.0, 0.15, 0.3));
    col *= smoothstep(0.2, 0.75, n) * 0.55 + 0.1;
    col *= 0.85 + 0.25 * aMid() * n;
