// Clouds of crimson ink billowing slowly through dark water.
//@main
    vec2 uv = centered();
    vec2 p = uv * 1.4;
    vec2 w = vec2(fbm(p + drift(4.0, 0.7), 4), fbm(p + vec2(8.3, 2.8) - drift(3.0, 0.7), 4));
    float n = fbm(p * 1.2 + 1.8 * w + drift(1.0, 1.5), 5);
    float dens = smoothstep(0.35, 0.8, n);
    vec3 col = vec3(0.015, 0.005, 0.01);
    col += vec3(0.3, 0.015, 0.04) * dens;
    col += vec3(0.5, 0.1, 0.1) * pow(dens, 3.0) * w.y * (1.0 + 0.5 * aMid());
    col += vec3(0.12, 0.0, 0.04) * smoothstep(0.4, 0.9, w.x);
