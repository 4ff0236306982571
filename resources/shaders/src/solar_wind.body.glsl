// Golden streams of solar wind pouring out from a sun just beyond the edge.
//@main
    vec2 uv = centered();
    vec2 sun = vec2(-0.5 * iResolution.x / iResolution.y - 0.08, 0.1);
    vec2 d = uv - sun;
    float r = length(d);
    float ang = d.y / r;
    float lr = log(r + 0.05) * 2.0;
    float s = loopTime() * 0.02;
    float f1 = fract(s), f2 = fract(s + 0.5);
    float n1 = fbm(vec2(ang * 7.0, lr - f1 * 4.0), 4);
    float n2 = fbm(vec2(ang * 7.0 + 9.0, lr - f2 * 4.0 + 5.0), 4);
    float streams = mix(n1, n2, abs(1.0 - 2.0 * f1));
    float fine = 0.5 + 0.5 * sin(ang * 90.0 + streams * 6.0);
    float glow = exp(-r * 1.1);
    vec3 gold = mix(vec3(1.0, 0.62, 0.22), vec3(0.9, 0.3, 0.12), smoothstep(0.3, 2.0, r));
    vec3 col = vec3(0.02, 0.008, 0.006);
    col += gold * glow * (0.15 + 1.3 * pow(streams, 2.5) * (0.7 + 0.3 * fine)) * (1.0 + 0.6 * aBass());
    col += vec3(1.0, 0.75, 0.35) * exp(-r * 6.0) * 0.6;
