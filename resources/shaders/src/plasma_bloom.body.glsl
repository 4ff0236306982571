// Soft plasma blooming in rose, violet and peach.
//@main
    vec2 uv = centered();
    vec2 p = uv * 2.6;
    float v = sin(p.x * 1.3 + cyc(11.0));
    v += sin(p.y * 1.7 - cyc(9.0));
    v += sin((p.x + p.y) * 1.1 + cyc(7.0));
    vec2 c = p + vec2(sin(cyc(5.0)) * 1.5, cos(cyc(4.0)) * 1.0);
    v += sin(length(c) * 2.6 - cyc(13.0) - 2.0 * aBass());
    v *= 0.25;
    float t = 0.5 + 0.5 * sin(v * PI * 1.5);
    vec3 col = mix(vec3(0.12, 0.04, 0.2), vec3(0.55, 0.15, 0.38), smoothstep(0.0, 0.55, t));
    col = mix(col, vec3(0.85, 0.5, 0.42), smoothstep(0.6, 1.0, t) * 0.8);
    col *= 0.85;
