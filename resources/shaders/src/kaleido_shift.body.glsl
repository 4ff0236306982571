// Nested circles of an Apollonian gasket glowing softly as it turns.
//@main
    vec2 uv = centered();
    vec2 p = rot(cyc(1.0)) * uv * 0.75 + 0.04 * vec2(sin(cyc(2.0)), cos(cyc(3.0)));
    float scale = 1.0;
    float trap = 9.0;
    float depth = 0.0;
    for (int i = 0; i < 4; ++i) {
        p = -1.0 + 2.0 * fract(0.5 * p + 0.5);
        float r2 = dot(p, p);
        float k = 1.18 / r2;
        p *= k;
        scale *= k;
        float d = abs(length(p) - 1.0) / scale;
        if (d < trap) { trap = d; depth = float(i); }
    }
    float px = 1.5 / iResolution.y;
    float line = exp(-trap / (px + 0.002) * 0.8);
    float halo = exp(-trap * 40.0);
    vec3 tint = ramp(depth * 0.12 + cyc(3.0) / TAU, vec3(0.55, 0.5, 0.55), vec3(0.4), vec3(1.0), vec3(0.55, 0.65, 0.8));
    vec3 col = vec3(0.015, 0.012, 0.03) + tint * (line * 0.6 + halo * 0.25) * exp(-depth * 0.45) * (1.0 + 0.5 * aMid());
