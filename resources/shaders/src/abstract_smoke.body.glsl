// Pastel smoke curling and folding into itself.
//@main
    vec2 uv = centered();
    vec2 p = uv * 1.3;
    vec2 w1 = vec2(fbm(p + drift(3.0, 1.0), 4), fbm(p + vec2(3.1, 7.7) + drift(2.0, 1.2), 4));
    float n = fbm(p * 1.4 + 2.5 * w1 + drift(1.0, 2.0), 5);
    vec3 a = vec3(0.55, 0.35, 0.65), b = vec3(0.25, 0.55, 0.65), c = vec3(0.85, 0.55, 0.45);
    vec3 smoke = mix(a, b, w1.x);
    smoke = mix(smoke, c, smoothstep(0.5, 0.8, w1.y) * 0.6);
    float dens = smoothstep(0.3, 0.8, n);
    vec3 col = vec3(0.04, 0.035, 0.06) + smoke * dens * 0.7 * (1.0 + 0.4 * aMid());
