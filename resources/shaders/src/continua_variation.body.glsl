// Nested bands of colour flowing continuously into one another.
//@main
    vec2 uv = centered();
    vec2 p = uv * 1.5;
    p += 0.35 * vec2(sin(p.y * 2.1 + cyc(6.0)), sin(p.x * 1.7 - cyc(5.0)));
    p += 0.2 * vec2(sin(p.y * 3.3 - cyc(9.0)), sin(p.x * 2.9 + cyc(8.0)));
    float field = length(p - vec2(0.3 * sin(cyc(2.0)), 0.2 * cos(cyc(3.0)))) + 0.3 * sin(p.x * 1.2 + p.y * 0.8);
    float bands = field * 5.0 - cyc(16.0) / TAU;
    float idx = floor(bands);
    float f = fract(bands);
    vec3 a = ramp(idx * 0.125, vec3(0.45, 0.4, 0.5), vec3(0.3, 0.3, 0.35), vec3(1.0), vec3(0.1, 0.35, 0.6));
    vec3 b = ramp((idx + 1.0) * 0.125, vec3(0.45, 0.4, 0.5), vec3(0.3, 0.3, 0.35), vec3(1.0), vec3(0.1, 0.35, 0.6));
    float fw = fwidth(bands);
    vec3 col = mix(a, b, smoothstep(1.0 - fw * 1.5, 1.0, f));
    col *= 0.6 + 0.4 * smoothstep(0.0, 0.6, f) * (1.0 + 0.3 * aMid());
    col = mix(vec3(dot(col, vec3(0.3, 0.5, 0.2))), col, 0.7) * 0.6;
