// Deep space clouded with dark cherry nebulae and quiet, twinkling stars.
//@main
    vec2 uv = centered();
    vec2 p = uv * 1.4 + drift(2.0, 4.0);
    float n = fbm(p, 5);
    float m = fbm(p * 2.1 + n * 1.6 + drift(3.0, 1.5), 4);
    float dens = smoothstep(0.3, 0.85, m * (0.6 + 0.8 * n));
    vec3 col = vec3(0.012, 0.004, 0.012);
    col += vec3(0.32, 0.02, 0.09) * dens;
    col += vec3(0.55, 0.12, 0.25) * pow(dens, 3.0) * (0.6 + 0.6 * aBass());
    col += vec3(0.10, 0.03, 0.12) * smoothstep(0.4, 0.7, n);
    float s = starField(uv + drift(2.0, 0.3), 42.0) + 0.6 * starField(uv * 1.7 + 3.1, 42.0);
    col += vec3(1.0, 0.85, 0.9) * s * (1.0 - 0.6 * dens) * (1.0 + aTreble());
