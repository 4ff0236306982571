// Glossy black liquid with a faint oil-slick shimmer on its slow ripples.
//@main
    vec2 uv = centered();
    vec2 p = uv * 1.6 + drift(1.0, 3.0);
    float e = 0.06;
    float h = fbm(p, 3);
    float hx = fbm(p + vec2(e, 0.0), 3);
    float hy = fbm(p + vec2(0.0, e), 3);
    vec3 n = normalize(vec3(h - hx, h - hy, e * 0.9));
    vec3 light = normalize(vec3(cos(cyc(4.0)), sin(cyc(4.0)), 1.2));
    float specular = pow(max(dot(reflect(-light, n), vec3(0.0, 0.0, 1.0)), 0.0), 24.0);
    float rim = 1.0 - n.z;
    vec3 irid = 0.5 + 0.5 * cos(TAU * (h * 3.0 + vec3(0.0, 0.33, 0.67)) + cyc(6.0));
    vec3 col = vec3(0.02, 0.02, 0.025) + irid * rim * rim * 0.5 + vec3(0.7, 0.72, 0.8) * specular * 0.45 * (1.0 + aBass());
