// Drifting stars joined by faint constellation lines that come and go across a galactic band.
vec2 starAt(vec2 cell) {
    vec2 h = hash22(cell);
    return cell + 0.2 + 0.6 * h + 0.08 * vec2(sin(cyc(5.0) + h.x * TAU), cos(cyc(4.0) + h.y * TAU));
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
    for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
            vec2 c = base + vec2(i, j);
            vec2 s = starAt(c);
            float h = hash12(c + 71.0);
            float d = length(p - s);
            stars += (0.4 + 0.6 * h) * (exp(-d * d / (px * px * 4.0)) + 0.08 * exp(-d * 6.0));
            vec2 right = starAt(c + vec2(1.0, 0.0));
            vec2 up = starAt(c + vec2(0.0, 1.0));
            float showR = smoothstep(0.45, 0.75, 0.5 + 0.5 * sin(cyc(7.0) + h * TAU));
            float showU = smoothstep(0.55, 0.85, 0.5 + 0.5 * sin(cyc(6.0) + h * 19.0));
            lines += showR * exp(-segment(p, s, right) / px) + showU * exp(-segment(p, s, up) / px);
        }
    }
    float band = exp(-pow(dot(uv, vec2(0.45, 0.89)) * 3.0, 2.0));
    float dust = fbm(uv * 2.5 + drift(2.0, 2.0), 4);
    vec3 col = vec3(0.01, 0.012, 0.035) + vec3(0.12, 0.1, 0.25) * band * dust;
    col += vec3(0.35, 0.5, 0.85) * lines * 0.35 * (1.0 + aMid());
    col += vec3(0.9, 0.92, 1.0) * stars * (1.0 + 0.5 * aTreble());
    col += vec3(0.9, 0.9, 1.0) * starField(uv * 2.0 + 0.37, 40.0) * 0.5 * (0.4 + band);
