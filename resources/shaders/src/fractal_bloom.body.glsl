// A flower of petals within petals unfolding slowly from its centre.
//@main
    vec2 uv = centered();
    float r = length(uv);
    float a = atan(uv.y, uv.x);
    vec3 col = vec3(0.02, 0.012, 0.03);
    float scale = 1.0;
    for (int i = 0; i < 4; ++i) {
        float fi = float(i);
        float petals = 5.0 + fi * 3.0;
        float turn = cyc(3.0 + fi) * (mod(fi, 2.0) * 2.0 - 1.0);
        float shape = 0.5 + 0.5 * cos(a * petals + turn);
        float radius = (0.42 - 0.09 * fi) * (0.75 + 0.25 * shape) * (1.0 + 0.05 * sin(cyc(10.0) + fi) + 0.04 * aBass());
        float px = 1.5 / iResolution.y;
        float petal = 1.0 - smoothstep(radius - px, radius + px, r);
        float vein = pow(shape, 4.0) * smoothstep(0.0, radius, r);
        vec3 c = ramp(fi * 0.22 + 0.05 * sin(cyc(2.0)), vec3(0.5, 0.35, 0.45), vec3(0.35, 0.25, 0.3), vec3(1.0), vec3(0.95, 0.1, 0.25));
        col = mix(col, c * (0.35 + 0.4 * vein + 0.3 * (1.0 - r / radius)), petal);
    }
    col += vec3(0.9, 0.7, 0.4) * exp(-r * 25.0) * 0.4;
