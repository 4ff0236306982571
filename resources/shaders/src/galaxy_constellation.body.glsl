// Drifting stars joined by faint constellation lines that come and go across a galactic band.
vec2 starAt(vec2 cell, vec2 sway) {
    vec2 h = hash22(cell) - 0.5;
    return cell + 0.5 + 0.6 * h + 0.16 * (sway * h.x + sway.yx * h.y * vec2(-1.0, 1.0));
}
float segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
//@main
    vec2 uv = centered();
    float scale = 5.0;
    vec2 p = uv * scale + drift(2.0, 6.0);
    vec2 base = floor(p);
    float px = scale * 1.2 / iResolution.y;
    float lines = 0.0, stars = 0.0;
    vec2 sway = vec2(cos(cyc(5.0)), sin(cyc(5.0)));
    // Stars stay inside their cells, so the 3x3 stars around the pixel and
    // the links of the 2x2 cells below and left of it cover everything drawn here.
    vec2 st[9];
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            vec2 s = starAt(base + vec2(i - 1, j - 1), sway);
            st[j * 3 + i] = s;
            float d2 = dot(p - s, p - s);
            stars += (0.4 + 0.6 * hash12(base + vec2(i - 1, j - 1) + 71.0)) * exp(-d2 / (px * px * 4.0));
        }
    }
    for (int j = 0; j < 2; ++j) {
        for (int i = 0; i < 2; ++i) {
            vec2 c = base + vec2(i - 1, j - 1);
            float h = hash12(c + 71.0);
            vec2 s = st[j * 3 + i];
            float showR = smoothstep(0.45, 0.75, 0.5 + 0.5 * sin(cyc(7.0) + h * TAU));
            float showU = smoothstep(0.55, 0.85, 0.5 + 0.5 * sin(cyc(6.0) + h * 19.0));
            lines += showR * exp(-segment(p, s, st[j * 3 + i + 1]) / px);
            lines += showU * exp(-segment(p, s, st[j * 3 + i + 3]) / px);
        }
    }
    float band = exp(-pow(dot(uv, vec2(0.45, 0.89)) * 3.0, 2.0));
    float dust = fbm(uv * 2.5 + drift(2.0, 2.0), 3);
    vec3 col = vec3(0.01, 0.012, 0.035) + vec3(0.12, 0.1, 0.25) * band * dust;
    col += vec3(0.35, 0.5, 0.85) * lines * 0.35 * (1.0 + aMid());
    col += vec3(0.9, 0.92, 1.0) * stars * (1.0 + 0.5 * aTreble());
    col += vec3(0.9, 0.9, 1.0) * starField(uv * 2.0 + 0.37, 40.0) * 0.5 * (0.4 + band);
