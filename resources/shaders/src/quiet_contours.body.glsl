// Fine topographic contour lines over a slowly breathing landscape.
//@main
    vec2 uv = centered();
    vec2 p = uv * 1.8 + drift(1.0, 8.0);
    p += 0.3 * vec2(sin(p.y * 1.3 + cyc(9.0)), cos(p.x * 1.1 - cyc(7.0)));
    float h = fbm(p, 5);
    float x = h * 16.0;
    float d = abs(fract(x + 0.5) - 0.5);
    float w = fwidth(x);
    float line = 1.0 - smoothstep(0.4 * w, 1.4 * w, d);
    float major = 1.0 - step(0.5, mod(floor(x + 0.5), 4.0));
    vec3 low = vec3(0.025, 0.04, 0.055);
    vec3 high = vec3(0.06, 0.10, 0.12);
    vec3 col = mix(low, high, smoothstep(0.2, 0.8, h));
    vec3 ink = vec3(0.30, 0.62, 0.66) * (0.45 + 0.55 * major) * (1.0 + 0.6 * aMid());
    col = mix(col, ink, line * 0.85);
