// Veins of magma swelling and easing with a slow heartbeat.
//@main
    vec2 uv = centered();
    vec2 p = uv * 2.0 + drift(1.0, 3.0);
    float n = fbm(p + 0.5 * vec2(fbm(p * 1.3 + drift(4.0, 0.6), 3), 0.0), 5);
    float ridge = 1.0 - abs(n - 0.5) * 2.0;
    float beat = 0.5 + 0.5 * sin(cyc(100.0));
    beat = beat * beat * (1.0 + 0.8 * aBass());
    float vein = pow(ridge, 6.0 - 2.0 * beat);
    vec3 col = vec3(0.05, 0.008, 0.006) + vec3(0.7, 0.1, 0.03) * vein * (0.6 + 0.3 * beat);
    col += vec3(1.0, 0.5, 0.1) * pow(ridge, 20.0) * (0.4 + 0.4 * beat);
