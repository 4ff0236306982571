// A black hole's accretion disc winding light into the dark at its centre.
//@main
    vec2 uv = centered();
    float px = 1.5 / iResolution.y;
    float r = length(uv) + 1e-4;
    float a = atan(uv.y, uv.x);
    float b = a + 0.32 / (r + 0.04);
    vec2 q = rot(cyc(18.0)) * (vec2(cos(b), sin(b)) * r);
    float n = fbm(q * 5.0 + 11.0, 4);
    float streak = 0.5 + 0.5 * cos(b * 4.0 - cyc(30.0) + n * 3.0);
    float disc = smoothstep(0.13, 0.17, r) * exp(-(r - 0.16) * 2.5);
    float heat = exp(-(r - 0.16) * 5.0);
    vec3 hot = mix(vec3(0.55, 0.12, 0.35), vec3(1.0, 0.7, 0.4), clamp(heat, 0.0, 1.0));
    vec3 col = vec3(0.015, 0.008, 0.03);
    col += hot * disc * (0.35 + 1.3 * n * streak) * (1.0 + 0.5 * aBass());
    col += vec3(1.0, 0.8, 0.6) * exp(-abs(r - 0.14) / (1.5 * px + 0.004)) * 0.5;
    col *= smoothstep(0.12, 0.13 + px, r);
