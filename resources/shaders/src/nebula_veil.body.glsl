// Two sets of luminous threads weaving over and under each other like a veil.
//@main
    vec2 uv = centered();
    vec2 q = rot(0.35 + 0.08 * sin(cyc(3.0))) * uv;
    float freq = 7.0;
    float xa = q.x * freq + 1.0 * sin(q.y * 2.3 + cyc(11.0)) + 0.3 * sin(q.y * 5.1 - cyc(7.0));
    float xb = q.y * freq + 1.0 * sin(q.x * 1.9 - cyc(13.0)) + 0.3 * sin(q.x * 4.3 + cyc(5.0));
    float ida = floor(xa + 0.5), idb = floor(xb + 0.5);
    float da = abs(xa - ida), db = abs(xb - idb);
    float wa = exp(-da * da * 45.0), wb = exp(-db * db * 45.0);
    float aOnTop = mod(ida + idb, 2.0);
    float top = mix(wb, wa, aOnTop), under = mix(wa, wb, aOnTop);
    vec3 ca = vec3(0.55, 0.35, 0.85), cb = vec3(0.25, 0.45, 0.9);
    vec3 cTop = mix(cb, ca, aOnTop), cUnder = mix(ca, cb, aOnTop);
    float veil = fbm(uv * 1.3 + drift(3.0, 3.0), 4);
    float fade = smoothstep(0.25, 0.75, veil);
    vec3 col = vec3(0.02, 0.015, 0.05) + vec3(0.12, 0.05, 0.2) * veil * veil;
    vec3 threads = cUnder * under * (1.0 - 0.85 * top) + cTop * top;
    col += threads * (0.15 + 0.55 * fade) * (1.0 + 0.5 * aMid());
